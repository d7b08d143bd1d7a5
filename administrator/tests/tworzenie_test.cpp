// Creation of the administration and company databases from the real creation scripts,
// the application account's rights, failure reporting and the non-interactive path.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/cbaza.h"
#include "administrator/instalacja.h"
#include "administrator/konfiguracja.h"
#include "administrator/okresy.h"
#include "administrator/tdmsql.h"

#include "testing/dbfixture.h"
#include "testing/fbserver.h"
#include "testing/installation.h"
#include "testing/responder.h"
#include "testing/testenv.h"

#include <fb/catalogue.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <sys/codepage.h>
#include <sys/process.h>
#include <sys/settings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

QVariant scalar(testenv::Connection &c, const QString &select)
{
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(select);
    sql.execQuery();
    return sql.field(0).value();
}

int count(testenv::Connection &c, const QString &table, const QString &where = {})
{
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)).toInt();
}

qint64 generator(testenv::Connection &c, const QString &name)
{
    return scalar(c, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name)).toLongLong();
}

// An environment variable set for one test.
class EnvVar {
public:
    EnvVar(const char *name, const QString &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~EnvVar() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Every table readable, every procedure executable and every generator callable by the
// application account; failures as "object: engine text".
QStringList rightsMissing(fb::Database &db, fb::Transaction &tr)
{
    QStringList missing;
    fb::Catalogue cat(db, tr);
    auto attempt = [&](const QString &what, const QString &statement) {
        try {
            fb::Sql sql(&db, &tr);
            sql.setSql(statement);
            sql.execQuery();
            sql.close();
        } catch (const fb::Error &e) {
            // A procedure may refuse NULL arguments once its body is written; only a refused
            // right counts here.
            if (e.hasCode(fb::codes::no_priv) || e.message().contains(QLatin1String("no permission")))
                missing << what + QStringLiteral(": ") + e.message();
        }
    };
    for (const QString &t : cat.tables() + cat.views())
        attempt(t, QStringLiteral("SELECT FIRST 1 * FROM ") + fb::quoteIdentifier(t));
    for (const QString &g : cat.generators())
        attempt(g, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(fb::quoteIdentifier(g)));
    fb::Sql procs(&db, &tr);
    procs.setSql(QStringLiteral("SELECT P.RDB$PROCEDURE_NAME, P.RDB$PROCEDURE_TYPE, "
                                "(SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS A WHERE A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
                                "AND A.RDB$PARAMETER_TYPE = 0) FROM RDB$PROCEDURES P WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0"));
    std::vector<std::tuple<QString, int, int>> list;
    for (procs.execQuery(); !procs.eof(); procs.next())
        list.emplace_back(procs.field(0).asString().trimmed(), procs.field(1).asInteger(), procs.field(2).asInteger());
    procs.close();
    for (const auto &[name, type, inputs] : list) {
        QStringList nulls;
        for (int i = 0; i < inputs; ++i)
            nulls << QStringLiteral("NULL");
        const QString args = inputs ? QLatin1Char('(') + nulls.join(QStringLiteral(", ")) + QLatin1Char(')') : QString();
        attempt(name, type == 1 ? QStringLiteral("SELECT FIRST 1 * FROM %1%2").arg(fb::quoteIdentifier(name), args)
                                : QStringLiteral("EXECUTE PROCEDURE %1%2").arg(fb::quoteIdentifier(name), args));
    }
    return missing;
}

// ---------------------------------------------------------------------------------------------
// The administration database

TEST(AdminDatabase, TablesGeneratorsAndFirstRows)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    RekordKonfiguracji rekord;
    ASSERT_TRUE(bWczytajKonfiguracje(inst.configFile, &rekord));
    EXPECT_EQ(rekord.sPolaczenie(), inst.adminDb);
    testenv::Connection c(inst.adminDb);
    fb::Catalogue cat(c.db, c.tr);
    const QStringList expectedTables = {
        "AD_BACKUP", "AD_BAZA_WORK", "AD_BAZY", "AD_FILTR", "AD_FILTR_POZ", "AD_FILTR_RELACJA", "AD_FIRMA", "AD_FORM",
        "AD_FORM_WORK", "AD_PARAMETRY", "AD_PIECZATKA", "AD_UPRAWNIENIA", "AD_UPRAWNIENIA_WORK", "AD_URZAD_SKARBOWY",
        "AD_UZYTKOWNICY", "KL_GMINA", "KL_POWIAT", "KL_WOJEWODZTWO"};
    EXPECT_EQ(cat.tables(), expectedTables);
    EXPECT_EQ(cat.domains().size(), 20);
    EXPECT_TRUE(cat.procedures().isEmpty());
    EXPECT_TRUE(cat.triggers().isEmpty());

    // Start values; the seeded rows carry ids below them. The one registered company
    // database took the first id of GEN_AD_BAZY_ID.
    const std::map<QString, qint64> starts = {
        {"GEN_AD_BACKUP_ID", 500}, {"GEN_AD_BAZA_WORK_ID", 100}, {"GEN_AD_BAZY_ID", 101}, {"GEN_AD_FILTR_ID", 2000},
        {"GEN_AD_FILTR_POZ_ID", 2000}, {"GEN_AD_FIRMA_ID", 0}, {"GEN_AD_FORM_ID", 100}, {"GEN_AD_FORM_WORK_ID", 0},
        {"GEN_AD_PIECZATKA_ID", 0}, {"GEN_AD_UPRAWNIENIA_ID", 1500}, {"GEN_AD_UPRAWNIENIA_WORK_ID", 0},
        {"GEN_AD_URZAD_SKARBOWY_ID", 2000}, {"GEN_AD_UZYTKOWNICY_ID", 100}, {"GEN_KL_GMINA_ID", 0},
        {"GEN_KL_POWIAT_ID", 0}, {"GEN_KL_WOJEWODZTWO_ID", 0}};
    EXPECT_EQ(cat.generators().size(), int(starts.size()));
    for (const auto &[name, value] : starts)
        EXPECT_EQ(generator(c, name), value) << name.toStdString();

    // Rows given in full, by count.
    const std::map<QString, int> full = {{"AD_UZYTKOWNICY", 1}, {"AD_FORM", 57}, {"AD_UPRAWNIENIA", 22},
                                         {"AD_PARAMETRY", 13}, {"AD_FILTR_RELACJA", 12}, {"KL_WOJEWODZTWO", 18},
                                         {"AD_FIRMA", 1}, {"AD_BAZY", 1}};
    for (const auto &[table, rows] : full)
        EXPECT_EQ(count(c, table), rows) << table.toStdString();
    // Rows a register supplies: at least the placeholders the lookups start with.
    for (const char *table : {"AD_URZAD_SKARBOWY", "AD_FILTR", "AD_FILTR_POZ", "KL_POWIAT", "KL_GMINA"})
        EXPECT_GE(count(c, QString::fromLatin1(table)), 2) << table;
    EXPECT_EQ(count(c, QStringLiteral("AD_FORM"), QStringLiteral("UZYTKOWNIK_ID = 0 AND (WYSOKOSC <> 600 OR SZEROKOSC <> 900)")), 0);
    EXPECT_EQ(count(c, QStringLiteral("AD_FORM"), QStringLiteral("ID IN (17, 32)")), 0);

    fb::Sql admin(&c.db, &c.tr);
    admin.setSql(QStringLiteral("SELECT LOGIN, HASLO, AKTYWNY, OPIS FROM AD_UZYTKOWNICY WHERE ID = 0"));
    admin.execQuery();
    ASSERT_FALSE(admin.eof());
    EXPECT_EQ(admin.fieldByName(QStringLiteral("LOGIN")).asString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(admin.fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 1);
    EXPECT_EQ(admin.fieldByName(QStringLiteral("OPIS")).asString(), QStringLiteral("Administrator systemu"));
    const QString stored = admin.fieldByName(QStringLiteral("HASLO")).asString();
    EXPECT_TRUE(TdmSql::bJestSkrotem(stored)) << stored.toStdString();
    EXPECT_TRUE(TdmSql::bHasloZgodne(stored, testenv::installationAdminPassword()));
    EXPECT_FALSE(TdmSql::bHasloZgodne(stored, QStringLiteral("admin")));
    admin.close();

    EXPECT_EQ(scalar(c, QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0")).toString(), QStringLiteral("4.1.10.22"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT PAR_STRING FROM AD_PARAMETRY WHERE ID = 0 AND SKROT = 'WERSJA'")).toString(),
              QStringLiteral("4.1.10.22"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NAZWA FROM AD_UPRAWNIENIA WHERE NUMER = 106")).toString(),
              QStringLiteral("Wykonywanie operacji księgowycg poza okresem obrachunkowym"));
    // A new right continues above the seeded ones.
    EXPECT_GT(scalar(c, QStringLiteral("SELECT GEN_ID(GEN_AD_UPRAWNIENIA_ID, 1) FROM RDB$DATABASE")).toLongLong(),
              scalar(c, QStringLiteral("SELECT MAX(ID) FROM AD_UPRAWNIENIA")).toLongLong());

    fb::Sql baza(&c.db, &c.tr);
    baza.setSql(QStringLiteral("SELECT SCIEZKA, ROK, AKTYWNY, SIECIOWA FROM AD_BAZY"));
    baza.execQuery();
    EXPECT_EQ(baza.field(0).asString(), inst.companyDb);
    EXPECT_EQ(baza.field(1).asInteger(), testenv::kInstallationYear);
    EXPECT_EQ(baza.field(2).asInteger(), 1);
    EXPECT_EQ(baza.field(3).asInteger(), 0);
}

TEST(AdminDatabase, ApplicationAccountHasItsRightsEmbedded)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    testenv::Connection kelm(inst.adminDb, QStringLiteral("KELM"));
    EXPECT_EQ(rightsMissing(kelm.db, kelm.tr), QStringList());
}

// ---------------------------------------------------------------------------------------------
// The company database

class CompanyDatabase : public ::testing::TestWithParam<bool> {};

TEST_P(CompanyDatabase, ObjectsSeedsAndPeriods)
{
    const bool startData = GetParam();
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, startData);
    testenv::Connection c(inst.companyDb);
    fb::Catalogue cat(c.db, c.tr);
    EXPECT_EQ(cat.tables().size(), 103);
    EXPECT_EQ(cat.procedures().size(), 52);
    EXPECT_EQ(cat.triggers().size(), 22);
    EXPECT_EQ(cat.exceptions().size(), 6);
    EXPECT_EQ(cat.domains().size(), 38);
    // The start data adds the numbering generators KD_101 .. KD_119.
    EXPECT_EQ(cat.generators().size(), startData ? 124 : 105);
    QStringList indexes;
    for (const auto &i : cat.indexes(QStringLiteral("JV_DEKRETY")))
        indexes << i.name;
    EXPECT_TRUE(indexes.contains(QStringLiteral("JV_DEKRETY_NAZWA_MA")));
    EXPECT_TRUE(indexes.contains(QStringLiteral("JV_DEKRETY_NAZWA_WN")));

    // T_START_PARAM, with and without start data.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString(), QStringLiteral("4.1.12.02"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT KOD_KONTR_DLUGOSC FROM KL_PARAMETRY WHERE ID = 0")).toInt(), 5);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0")).toInt(), -1);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NUMER FROM JV_PLANKONT WHERE ID = 0")).toString(), QStringLiteral("0"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NAZWA FROM KL_KONTAKT_GRUPA WHERE ID = 0")).toString(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT KOD_JV FROM KL_KONTAKT WHERE ID = 0")).toString(), QStringLiteral("00000"));
    EXPECT_EQ(count(c, QStringLiteral("KL_SLOWNIKI")), 7);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NAZWA FROM KL_SLOWNIKI WHERE ID = 4")).toString(), QStringLiteral("Miejsca kosztów"));
    EXPECT_EQ(count(c, QStringLiteral("JV_KODY_DOK"), QStringLiteral("ID < 100")), 7);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT OPIS FROM JV_KODY_DOK WHERE ID = 2")).toString(), QStringLiteral("Faktura sprzedaży"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT SYSTEMOWY FROM JV_KODY_DOK WHERE ID = 7")).toInt(), 0);
    EXPECT_EQ(count(c, QStringLiteral("RE_PARAMETRY"), QStringLiteral("ID = 1")), 1);
    EXPECT_EQ(count(c, QStringLiteral("XQ_PARAMETRY"), QStringLiteral("ID = 1")), 1);

    // The start-data scripts.
    EXPECT_EQ(count(c, QStringLiteral("JV_KODY_DOK"), QStringLiteral("ID > 100")), startData ? 16 : 0);
    // Both sets of rates: to 2010 and from 2011.
    EXPECT_EQ(count(c, QStringLiteral("RE_STAWKI_VAT")), startData ? 10 : 0);
    EXPECT_EQ(count(c, QStringLiteral("KL_WALUTY")), startData ? 10 : 0);
    EXPECT_EQ(count(c, QStringLiteral("FAK_SP_ZAPLATY")), startData ? 5 : 0);
    EXPECT_EQ(count(c, QStringLiteral("FAK_SP_ROZLICZENIA")), startData ? 4 : 0);
    EXPECT_EQ(count(c, QStringLiteral("FAK_ASORTYMENT"), QStringLiteral("ID = 0 AND GR_ASORTYMENT = 0")), startData ? 1 : 0);
    if (startData) {
        EXPECT_GT(count(c, QStringLiteral("JV_DZIAL")), 0);
        EXPECT_GT(count(c, QStringLiteral("JV_PARAGRAFY")), 0);
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT INDEKS_MASKA FROM XQ_PARAMETRY WHERE ID = 1")).toString(),
                  QStringLiteral("999-999-999999"));
    }

    // The thirteen periods of the year.
    fb::Sql okresy(&c.db, &c.tr);
    okresy.setSql(QStringLiteral("SELECT ID, NAZWA, OPIS, ROK, ZAKSIEGOWANY, ZAVATOWANY, DODAL FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    okresy.execQuery();
    const QStringList names = {"2010", "Styczeń 2010", "Luty 2010", "Marzec 2010", "Kwiecień 2010", "Maj 2010",
                               "Czerwiec 2010", "Lipiec 2010", "Sierpień 2010", "Wrzesień 2010", "Październik 2010",
                               "Listopad 2010", "Grudzień 2010"};
    for (int i = 0; i < 13; ++i, okresy.next()) {
        ASSERT_FALSE(okresy.eof()) << i;
        EXPECT_EQ(okresy.field(0).asInteger(), i);
        EXPECT_EQ(okresy.field(1).asString(), names[i]);
        EXPECT_EQ(okresy.field(2).asString(), i == 0 ? QStringLiteral("2010 (miesiąc zerowy)") : names[i]);
        EXPECT_EQ(okresy.field(3).asInteger(), 2010);
        EXPECT_EQ(okresy.field(4).asInteger(), 0);
        EXPECT_EQ(okresy.field(5).asInteger(), 0);
        EXPECT_EQ(okresy.field(6).asString(), QStringLiteral("ADMIN"));
    }
    EXPECT_TRUE(okresy.eof());
    okresy.close();

    // Every generator of a table continues above the ids the scripts seeded; the one-row
    // parameter tables never get a second row.
    for (const QString &table : cat.tables()) {
        const QString gen = QStringLiteral("GEN_") + table + QStringLiteral("_ID");
        if (!cat.generators().contains(gen) || !cat.columnExists(table, QStringLiteral("ID"))
            || table.endsWith(QLatin1String("_PARAMETRY")))
            continue;
        const QVariant max = scalar(c, QStringLiteral("SELECT MAX(ID) FROM ") + table);
        if (max.isNull())
            continue;
        EXPECT_GT(scalar(c, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(gen)).toLongLong(), max.toLongLong())
            << gen.toStdString();
    }
}

TEST_P(CompanyDatabase, ApplicationAccountHasItsRightsEmbedded)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, GetParam());
    testenv::Connection kelm(inst.companyDb, QStringLiteral("KELM"));
    EXPECT_EQ(rightsMissing(kelm.db, kelm.tr), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Administrator, CompanyDatabase, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "withStartData" : "withoutStartData"; });

TEST(CompanyDatabase2, PeriodsAreLaidOutAgainTheSameWay)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, false);
    TdmSql m;
    m.bPokazujKomunikaty = false;
    m.dbBaza->setDatabaseName(inst.companyDb);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
    m.vUtworzRokObrachunkowy(2024);
    m.vUtworzRokObrachunkowy(2024);
    m.tsnBaza->commit();
    m.dbBaza->close();
    testenv::Connection c(inst.companyDb);
    EXPECT_EQ(count(c, QStringLiteral("JV_ROK_OBRACHUNKOWY")), 13);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT MIN(ID) || '-' || MAX(ID) FROM JV_ROK_OBRACHUNKOWY")).toString(), QStringLiteral("0-12"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 10")).toString(),
              QStringLiteral("Październik 2024"));
    EXPECT_EQ(count(c, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID >= 0")), 0);
}

TEST(Periods, PolishNames)
{
    const QList<OkresRoku> o = okresyRoku(1999);
    ASSERT_EQ(o.size(), 13);
    EXPECT_EQ(o[0].sNazwa, QStringLiteral("1999"));
    EXPECT_EQ(o[0].sOpis, QStringLiteral("1999 (miesiąc zerowy)"));
    EXPECT_EQ(o[8].sNazwa, QStringLiteral("Sierpień 1999"));
    EXPECT_EQ(o[12].sOpis, QStringLiteral("Grudzień 1999"));
    EXPECT_TRUE(sNazwaMiesiaca(0).isEmpty());
    EXPECT_TRUE(sNazwaMiesiaca(13).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Failures, questions and the non-interactive path, with small scripts of the test's own

class SmallScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(scripts());
        write(QStringLiteral("T_ADMIN"), QStringLiteral(
            "CREATE DATABASE 'x'\nDEFAULT CHARACTER SET WIN1250;\n"
            "/****  Tables  ****/\n"
            "CREATE TABLE AD_UZYTKOWNICY (ID INTEGER NOT NULL, LOGIN VARCHAR(8), HASLO VARCHAR(128));\n"
            "CREATE TABLE AD_BAZY (ID INTEGER NOT NULL, NAZWA VARCHAR(40), SCIEZKA VARCHAR(60), ROK INTEGER, AKTYWNY INTEGER,\n"
            "  SIECIOWA INTEGER, HOST VARCHAR(40), DODAL VARCHAR(10), DATA_DODANIA TIMESTAMP, SPRAWDZ_BAZA INTEGER);\n"
            "CREATE GENERATOR GEN_AD_BAZY_ID;\n"));
        write(QStringLiteral("T_START_ADMIN"), QStringLiteral("// AD_UZYTKOWNICY\nINSERT INTO AD_UZYTKOWNICY VALUES (0, 'ADMIN', NULL);\n"));
        write(QStringLiteral("T_WZOR"), QStringLiteral(
            "DEFAULT CHARACTER SET WIN1250;\n"
            "CREATE TABLE JV_DEKRETY (ID INTEGER, NAZWA_MA VARCHAR(10), NAZWA_WN VARCHAR(10));\n"
            "CREATE TABLE JV_DOKUMENTY (ID INTEGER);\n"
            "CREATE GENERATOR GEN_JV_ROK_OBRACHUNKOWY_ID;\n"
            "CREATE TABLE JV_ROK_OBRACHUNKOWY (ID INTEGER, NAZWA VARCHAR(30), OPIS VARCHAR(255), ROK INTEGER,\n"
            "  ZAKSIEGOWANY INTEGER, ZAVATOWANY INTEGER, DODAL VARCHAR(10), DATA_DODANIA TIMESTAMP);\n"));
        write(QStringLiteral("T_START_PARAM"), QStringLiteral("// nothing\n"));
        for (const char *s : {"T_START_WZOR", "T_START_PARAGRAF", "T_START_FAK"})
            write(QString::fromLatin1(s), QStringLiteral("// nothing\n"));
        m.sFolderSkryptow = scripts();
        m.sHasloAdministratoraStartowe = QStringLiteral("x");
        m.vUstawSciezkeInstalacji(folder.path());
    }
    QString scripts() const { return folder.file(QStringLiteral("scripts")); }
    void write(const QString &name, const QString &text)
    {
        QFile f(scripts() + QLatin1Char('/') + name + QStringLiteral(".sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QString log() const
    {
        QFile f(m.sPlikLoguImportu());
        return f.open(QIODevice::ReadOnly) ? sys::fromCp1250(f.readAll()) : QString();
    }

    testenv::TempFolder folder;
    TdmSql m;
};

// The first failing statement ends the creation: its own text is shown (not what later
// statements say about what it did not make), the log is named and the half-made file goes.
TEST_F(SmallScripts, FailingStatementMakesTheCreationFailWithTheLogShown)
{
    write(QStringLiteral("T_WZOR"), QStringLiteral(
        "DEFAULT CHARACTER SET WIN1250;\n"
        "CREATE TABLE JV_DEKRETY (ID INTEGER, NAZWA_MA VARCHAR(10), NAZWA_WN VARCHAR(10));\n"
        "CREATE TABLE BAD_ONE (X NO_SUCH_DOMAIN);\n"
        "CREATE VIEW V_BAD AS SELECT X FROM BAD_ONE;\n"));
    testenv::Responder boxes;
    boxes.setFallback(testenv::Button::Ok);
    const QString path = folder.file(QStringLiteral("firma.fdb"));
    EXPECT_FALSE(m.bUtworzBazeFirmy(true, QString(), QString(), path, true));
    EXPECT_EQ(m.iBledyTworzenia, 1);
    EXPECT_TRUE(m.sBladTworzenia.contains(m.sPlikLoguImportu())) << m.sBladTworzenia.toStdString();
    EXPECT_TRUE(m.sBladTworzenia.contains(QLatin1String("NO_SUCH_DOMAIN"))) << m.sBladTworzenia.toStdString();
    EXPECT_TRUE(m.sBladTworzenia.contains(QLatin1String("CREATE TABLE BAD_ONE"))) << m.sBladTworzenia.toStdString();
    EXPECT_EQ(m.slStatus, QStringList{QStringLiteral("Tworzenie bazy danych .......... FAILED")});
    EXPECT_FALSE(m.dbBaza->connected());
    EXPECT_FALSE(QFileInfo::exists(path)) << "the half-made database is removed";
    const QString written = log();
    EXPECT_TRUE(written.contains(QLatin1String("CREATE TABLE BAD_ONE (X NO_SUCH_DOMAIN);"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QLatin1String("V_BAD"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Tworzenie bazy danych  nie powiodło się .......... FAILED")));
    // No grant report for a database that failed: the failure with the end of the log.
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
    EXPECT_TRUE(boxes.last().text.contains(QLatin1String("NO_SUCH_DOMAIN"))) << boxes.last().text.toStdString();
}

TEST_F(SmallScripts, NonInteractiveFailureNamesTheLog)
{
    write(QStringLiteral("T_START_ADMIN"), QStringLiteral("// AD_UZYTKOWNICY\nINSERT INTO AD_UZYTKOWNICY VALUES (0, 'ADMIN', NULL);\n"
                                                          "INSERT INTO NO_SUCH_TABLE VALUES (1);\n"));
    OpcjeInstalacji opcje;
    opcje.sFolderSkryptow = scripts();
    opcje.sHasloAdministratora = QStringLiteral("x");
    QString error;
    WynikInstalacji wynik;
    EXPECT_FALSE(utworzInstalacje(folder.file(QStringLiteral("inst")), opcje, &error, &wynik));
    EXPECT_TRUE(error.contains(wynik.sPlikLogu)) << error.toStdString();
    EXPECT_TRUE(wynik.slStatus.contains(QStringLiteral("Tworzenie danych startowych .......... FAILED")));
    QFile f(wynik.sPlikLogu);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
    // Nothing claims an installation that is not there.
    EXPECT_FALSE(QFileInfo::exists(wynik.sPlikKonfiguracji));
}

TEST_F(SmallScripts, WithoutAFirstAdministratorPasswordNothingIsCreated)
{
    EnvVar none("KELM_ADMIN_PASSWORD", QString());
    m.sHasloAdministratoraStartowe.clear();
    m.bPokazujKomunikaty = false;
    const QString path = folder.file(QStringLiteral("admin.fdb"));
    EXPECT_FALSE(m.bUtworzAdmin(true, QString(), QString(), path, QString()));
    EXPECT_TRUE(m.sBladTworzenia.contains(QLatin1String("KELM_ADMIN_PASSWORD")));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SmallScripts, ExistingFileIsReplacedOnlyWhenTheAnswerIsYes)
{
    const QString path = folder.file(QStringLiteral("admin.fdb"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    {
        testenv::Responder boxes;
        boxes.answer(testenv::Button::No);
        EXPECT_FALSE(m.bUtworzAdmin(true, QString(), QString(), path, QString()));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral(" Ostrzeżenie !!"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Wskazany plik lokalizacji bazy danych <") + path
                                         + QStringLiteral("> istnieje.\nCzy chcesz go zastąpić"));
        EXPECT_EQ(QFileInfo(path).size(), 14);
    }
    testenv::Responder boxes;
    boxes.answer(testenv::Button::Yes);
    boxes.setFallback(testenv::Button::Ok);
    EXPECT_TRUE(m.bUtworzAdmin(true, QString(), QString(), path, QString())) << m.sBladTworzenia.toStdString();
    EXPECT_EQ(m.slStatus, QStringList({"Tworzenie bazy danych .......... OK", "NADAWANIE UPRAWNIEŃ .......... OK",
                                       "Tworzenie danych startowych .......... OK"}));
    EXPECT_TRUE(m.dbAdmin->connected());
    m.vRozlaczAdmin();
    // Owner and group only.
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    EXPECT_FALSE(p & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    testenv::Connection c(path);
    EXPECT_TRUE(TdmSql::bHasloZgodne(scalar(c, QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString(),
                                     QStringLiteral("x")));
}

// Both kinds of database are made with the page size the server gives a database that asks
// for none.
TEST_F(SmallScripts, BothDatabasesTakeTheServersPageSize)
{
    const auto pageSize = [](const QString &path) {
        testenv::Connection c(path);
        return scalar(c, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt();
    };
    const QString plain = folder.file(QStringLiteral("plain.fdb"));
    {
        fb::Database db;
        db.setDatabaseName(plain);
        db.createDatabase(0);
    }
    testenv::Responder boxes;
    boxes.setFallback(testenv::Button::Ok);
    const QString admin = folder.file(QStringLiteral("admin.fdb"));
    const QString company = folder.file(QStringLiteral("firma.fdb"));
    ASSERT_TRUE(m.bUtworzAdmin(true, QString(), QString(), admin, QString())) << m.sBladTworzenia.toStdString();
    m.vRozlaczAdmin();
    ASSERT_TRUE(m.bUtworzBazeFirmy(true, QString(), QString(), company, false)) << m.sBladTworzenia.toStdString();
    m.dbBaza->close();
    const int serverDefault = pageSize(plain);
    EXPECT_EQ(pageSize(admin), serverDefault);
    EXPECT_EQ(pageSize(company), serverDefault);
}

TEST(Passwords, HashesAndOlderClearTexts)
{
    const QString h = TdmSql::sSkrotHasla(QStringLiteral("Zażółć1"));
    EXPECT_TRUE(TdmSql::bJestSkrotem(h));
    EXPECT_NE(h, TdmSql::sSkrotHasla(QStringLiteral("Zażółć1"))); // salted
    struct Case { QString stored, typed; bool ok; };
    const Case cases[] = {
        {h, QStringLiteral("Zażółć1"), true},
        {h, QStringLiteral("zażółć1"), false}, // exact case
        {h, QString(), false},
        {QStringLiteral("tajne"), QStringLiteral("tajne"), true}, // an older database's clear text
        {QStringLiteral("tajne"), QStringLiteral("TAJNE"), false},
        {QString(), QString(), false}, // no password stored opens nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(TdmSql::bHasloZgodne(c.stored, c.typed), c.ok) << c.stored.toStdString() << " / " << c.typed.toStdString();
}

TEST(Passwords, FirstAdministratorPasswordComesFromTheEnvironmentOrTheStoredHash)
{
    testenv::TempFolder folder;
    {
        EnvVar env("KELM_ADMIN_PASSWORD", QStringLiteral("z-env"));
        EXPECT_TRUE(TdmSql::bHasloZgodne(TdmSql::sHashHaslaAdministratora(), QStringLiteral("z-env")));
    }
    EnvVar none("KELM_ADMIN_PASSWORD", QString());
    EXPECT_TRUE(TdmSql::sHashHaslaAdministratora().isEmpty());
    const QString stored = TdmSql::sSkrotHasla(QStringLiteral("z-ustawien"));
    sys::Registry reg(sys::Root::LocalMachine);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
    reg.writeString(QStringLiteral("HasloAdministratora"), stored);
    EXPECT_EQ(TdmSql::sHashHaslaAdministratora(), stored);
}

TEST(NonInteractive, CommandLineCreatesAnInstallation)
{
    testenv::TempFolder folder;
    const QString target = folder.file(QStringLiteral("demo"));
    const sys::ProcessResult r = sys::runProcess(
        testenv::binaryFolder() + QStringLiteral("/Administrator"),
        {QStringLiteral("--create-installation"), target, QStringLiteral("--year"), QStringLiteral("2011"),
         QStringLiteral("--no-start-data"), QStringLiteral("--user"), QStringLiteral("KSIEGOWA")},
        {{QStringLiteral("KELM_ADMIN_PASSWORD"), QStringLiteral("demo-haslo")},
         {QStringLiteral("KELM_USER_PASSWORD"), QStringLiteral("Ksieg-1")}},
        QString(), 120000);
    ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString() << r.stdErr.toStdString() << r.stdOut.toStdString();
    EXPECT_TRUE(r.stdOut.contains("Tworzenie danych startowych .......... OK"));
    RekordKonfiguracji rekord;
    ASSERT_TRUE(bWczytajKonfiguracje(target + QStringLiteral("/config.kcf"), &rekord));
    EXPECT_EQ(rekord.sPolaczenie(), target + QStringLiteral("/admin.fdb"));
    EXPECT_EQ(rekord.bSieciowa, 0);
    for (const char *file : {"/admin.fdb", "/firma2011.fdb"}) {
        const QFileDevice::Permissions p = QFileInfo(target + QLatin1String(file)).permissions();
        EXPECT_TRUE(p & QFileDevice::ReadOwner) << file;
        EXPECT_FALSE(p & (QFileDevice::ReadOther | QFileDevice::WriteOther)) << file;
    }
    sys::Registry reg(sys::Root::CurrentUser);
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
    EXPECT_EQ(reg.readString(QStringLiteral("InstallPath")), target);
    testenv::Connection c(target + QStringLiteral("/firma2011.fdb"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toString(), QStringLiteral("Styczeń 2011"));
    EXPECT_EQ(count(c, QStringLiteral("RE_STAWKI_VAT")), 0);

    // The administration database is at the console's version, with the ordinary user who may
    // open the company database.
    testenv::Connection a(target + QStringLiteral("/admin.fdb"));
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0")).toString(), sWersjaDocelowaAdmin());
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f "
                                       "ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = 'AD_BACKUP' "
                                       "AND r.RDB$FIELD_NAME = 'SCIEZKA'")).toInt(), 255);
    EXPECT_TRUE(TdmSql::bHasloZgodne(scalar(a, QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE LOGIN = 'KSIEGOWA'")).toString(),
                                     QStringLiteral("Ksieg-1")));
    EXPECT_EQ(count(a, QStringLiteral("AD_BAZA_WORK"),
                    QStringLiteral("UZYTKOWNIK_ID = (SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = 'KSIEGOWA')")), 1);
    // It may approve stock documents and run inventories, as the stockroom's clerk must.
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT LIST(P, ' ') FROM (SELECT u.NUMER || ':' || w.AKTYWNY AS P FROM AD_UPRAWNIENIA_WORK w "
                                       "JOIN AD_UPRAWNIENIA u ON u.ID = w.UPRAWNIENIE_ID WHERE w.UZYTKOWNIK_ID = "
                                       "(SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = 'KSIEGOWA') ORDER BY u.NUMER)")).toString(),
              QStringLiteral("1500:1 1510:1"));
    // Added on a day, as the console's editors date what they add: the console's lists show
    // the day, not a time of day beside it.
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY WHERE CAST(DATA_DODANIA AS TIME) <> '00:00:00'")).toInt(), 0);
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT COUNT(*) FROM AD_BAZY WHERE CAST(DATA_DODANIA AS TIME) <> '00:00:00'")).toInt(), 0);

    for (const QStringList &bad : {QStringList{QStringLiteral("--create-installation")},
                                   QStringList{QStringLiteral("--create-installation"), target, QStringLiteral("--year"),
                                               QStringLiteral("20x1")}}) {
        const sys::ProcessResult e = sys::runProcess(testenv::binaryFolder() + QStringLiteral("/Administrator"), bad, {}, QString(), 60000);
        EXPECT_EQ(e.exitCode, 2) << bad.join(QLatin1Char(' ')).toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Against a server on loopback

TEST(ServerCreation, AccountIsAddedAndHasItsRightsOverTcp)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    if (!server)
        return;
    testenv::TempFolder folder;
    EnvVar app("KELM_APP_PASSWORD", server->appPassword());
    // Start from a server without the account, so the creation has to add it.
    {
        fb::Database db;
        db.setDatabaseName(server->databaseName(QStringLiteral("drop-kelm.fdb")));
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        QFile::remove(server->localPath(QStringLiteral("drop-kelm.fdb")));
        db.createDatabase();
        fb::Transaction tr(&db);
        try {
            fb::executeImmediate(db, tr, QStringLiteral("DROP USER KELM"));
            tr.commit();
        } catch (const fb::Error &) {
            tr.rollback();
        }
        db.dropDatabase();
    }
    OpcjeInstalacji opcje;
    opcje.sHost = server->host();
    opcje.sHasloSysdba = server->sysdbaPassword();
    opcje.sSciezkaAdmin = server->localPath(QStringLiteral("admin-srv.fdb"));
    opcje.sSciezkaFirmy = server->localPath(QStringLiteral("firma-srv.fdb"));
    opcje.bDaneStartowe = false;
    opcje.bZastap = true;
    opcje.sHasloAdministratora = QStringLiteral("srv");
    QFile::remove(opcje.sSciezkaAdmin);
    QFile::remove(opcje.sSciezkaFirmy);
    QString error;
    WynikInstalacji wynik;
    ASSERT_TRUE(utworzInstalacje(folder.file(QStringLiteral("inst")), opcje, &error, &wynik)) << error.toStdString();
    EXPECT_TRUE(wynik.slStatus.contains(QStringLiteral("Dodanie użytkownika KELM .......... ")));
    RekordKonfiguracji rekord;
    ASSERT_TRUE(bWczytajKonfiguracje(wynik.sPlikKonfiguracji, &rekord));
    EXPECT_EQ(rekord.bSieciowa, 1);
    EXPECT_EQ(rekord.sPolaczenie(), wynik.sBazaAdmin);

    for (const QString &name : {wynik.sBazaAdmin, wynik.sBazaFirmy}) {
        testenv::Connection kelm(name, QStringLiteral("KELM"), server->appPassword());
        EXPECT_EQ(rightsMissing(kelm.db, kelm.tr), QStringList()) << name.toStdString();
    }
    // The server checks the password.
    EXPECT_THROW(testenv::Connection(wynik.sBazaAdmin, QStringLiteral("KELM"), QStringLiteral("wrong")), fb::Error);
    {
        // The account's description is Polish, letters and all, as the server's tools list it.
        fb::Database db;
        db.setDatabaseName(wynik.sBazaAdmin);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword(),
                      QStringLiteral("lc_ctype=UTF8")});
        db.open();
        fb::Transaction tr(&db);
        fb::Sql sql(&db, &tr);
        sql.setSql(QStringLiteral("SELECT TRIM(SEC$FIRST_NAME) || ' ' || TRIM(SEC$MIDDLE_NAME) || ' ' || TRIM(SEC$LAST_NAME) "
                                  "FROM SEC$USERS WHERE SEC$USER_NAME = 'KELM'"));
        sql.execQuery();
        ASSERT_FALSE(sql.eof());
        EXPECT_EQ(sql.field(0).asString(), QStringLiteral("Konto programów KELM"));
        sql.close();
        tr.commit();
    }

    // A second installation on the same server finds the account there: no error.
    opcje.sSciezkaAdmin = server->localPath(QStringLiteral("admin-srv2.fdb"));
    opcje.sSciezkaFirmy = server->localPath(QStringLiteral("firma-srv2.fdb"));
    QFile::remove(opcje.sSciezkaAdmin);
    QFile::remove(opcje.sSciezkaFirmy);
    EXPECT_TRUE(utworzInstalacje(folder.file(QStringLiteral("inst2")), opcje, &error)) << error.toStdString();
}

namespace {

// A database on the test server opens: it is there.
bool jestNaSerwerze(testenv::FirebirdServer &server, const QString &plik)
{
    try {
        testenv::Connection c(server.databaseName(plik), testenv::FirebirdServer::sysdbaUser(), server.sysdbaPassword());
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

OpcjeInstalacji opcjeSerwera(testenv::FirebirdServer &server, const QString &admin, const QString &firma)
{
    OpcjeInstalacji opcje;
    opcje.sHost = server.host();
    opcje.sHasloSysdba = server.sysdbaPassword();
    opcje.sSciezkaAdmin = server.localPath(admin);
    opcje.sSciezkaFirmy = server.localPath(firma);
    opcje.bDaneStartowe = false;
    opcje.sHasloAdministratora = QStringLiteral("srv");
    QFile::remove(opcje.sSciezkaAdmin);
    QFile::remove(opcje.sSciezkaFirmy);
    return opcje;
}

} // namespace

// A script that fails on the server: the creation stops there and says why in the engine's own
// words, names its log, and leaves no database on the server, so the next run just works.
TEST(ServerCreation, AFailedCreationShowsItsCauseLeavesNothingAndCanBeRunAgain)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    if (!server)
        return;
    testenv::TempFolder folder;
    EnvVar app("KELM_APP_PASSWORD", server->appPassword());
    const QString skrypty = folder.file(QStringLiteral("skrypty"));
    QDir().mkpath(skrypty);
    for (const char *nazwa : {"T_ADMIN", "T_START_ADMIN", "T_WZOR", "T_START_PARAM", "T_START_WZOR", "T_START_PARAGRAF",
                              "T_START_FAK"})
        ASSERT_TRUE(QFile::copy(CBaza::sSciezkaZasobu(QString::fromLatin1(nazwa)),
                                skrypty + QLatin1Char('/') + QString::fromLatin1(nazwa) + QStringLiteral(".sql")));
    // The company script's first statement names a character set the server does not have;
    // everything after it fails for want of what it should have made.
    {
        QFile f(skrypty + QStringLiteral("/T_WZOR.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        f.close();
        const int i = t.indexOf(QLatin1String("CREATE DOMAIN"));
        ASSERT_GE(i, 0);
        t.insert(i, QStringLiteral("CREATE DOMAIN ZZ_TEKST AS VARCHAR(8) CHARACTER SET NO_SUCH_SET;\n"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
    }
    OpcjeInstalacji opcje = opcjeSerwera(*server, QStringLiteral("admin-blad.fdb"), QStringLiteral("firma-blad.fdb"));
    opcje.sFolderSkryptow = skrypty;
    QString error;
    WynikInstalacji wynik;
    ASSERT_FALSE(utworzInstalacje(folder.file(QStringLiteral("inst")), opcje, &error, &wynik));
    // The box names the database and the log; the engine's words are in the log.
    EXPECT_TRUE(error.contains(QStringLiteral("firma-blad.fdb nie powiodło się"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("Dynamic SQL Error"))) << error.toStdString();
    EXPECT_TRUE(error.contains(wynik.sPlikLogu)) << error.toStdString();
    {
        QFile log(wynik.sPlikLogu);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << wynik.sPlikLogu.toStdString();
        EXPECT_TRUE(log.readAll().contains("NO_SUCH_SET")) << wynik.sPlikLogu.toStdString();
    }
    EXPECT_FALSE(error.contains(QLatin1String("Table unknown"))) << error.toStdString();
    EXPECT_TRUE(wynik.slStatus.contains(QStringLiteral("Tworzenie bazy danych .......... FAILED")));
    EXPECT_FALSE(jestNaSerwerze(*server, QStringLiteral("admin-blad.fdb")));
    EXPECT_FALSE(jestNaSerwerze(*server, QStringLiteral("firma-blad.fdb")));
    EXPECT_EQ(stanInstalacji(folder.file(QStringLiteral("inst"))), StanInstalacji::Brak);

    opcje.sFolderSkryptow.clear();
    EXPECT_TRUE(utworzInstalacje(folder.file(QStringLiteral("inst")), opcje, &error, &wynik)) << error.toStdString();
    EXPECT_TRUE(jestNaSerwerze(*server, QStringLiteral("admin-blad.fdb")));
}

// A run cut off after it made its databases on the server is replaced with --replace, which
// drops them over the connection; a database of the same name it did not make stays, and the
// message says what to remove on the server.
TEST(ServerCreation, ReplaceDropsOnlyWhatAnUnfinishedCreationMade)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    if (!server)
        return;
    testenv::TempFolder folder;
    EnvVar app("KELM_APP_PASSWORD", server->appPassword());
    const QString inst = folder.file(QStringLiteral("inst"));
    OpcjeInstalacji opcje = opcjeSerwera(*server, QStringLiteral("admin-przerwana.fdb"), QStringLiteral("firma-przerwana.fdb"));
    QString error;
    {
        OpcjeInstalacji przerwana = opcje;
        przerwana.zatrzymaj = [](const QString &krok) { return krok == QLatin1String("bazy na miejscu"); };
        EXPECT_FALSE(utworzInstalacje(inst, przerwana, &error));
    }
    ASSERT_TRUE(jestNaSerwerze(*server, QStringLiteral("admin-przerwana.fdb")));
    ASSERT_EQ(stanInstalacji(inst), StanInstalacji::Niedokonczona);

    EXPECT_FALSE(utworzInstalacje(inst, opcje, &error));
    EXPECT_TRUE(error.contains(QLatin1String("--replace"))) << error.toStdString();

    opcje.bZastap = true;
    QStringList linie;
    opcje.postep = [&](const QString &l) { linie << l; };
    ASSERT_TRUE(utworzInstalacje(inst, opcje, &error)) << error.toStdString();
    EXPECT_EQ(linie.filter(QStringLiteral("pozostałej po niedokończonym tworzeniu .......... OK")).size(), 2)
        << linie.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stanInstalacji(inst), StanInstalacji::Gotowa);

    // Someone's own database where a new installation's company database would go.
    const QString obca = server->localPath(QStringLiteral("obca.fdb"));
    QFile::remove(obca);
    {
        fb::Database db;
        db.setDatabaseName(server->databaseName(QStringLiteral("obca.fdb")));
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        db.createDatabase();
        db.close();
    }
    OpcjeInstalacji druga = opcjeSerwera(*server, QStringLiteral("admin-druga.fdb"), QStringLiteral("nic.fdb"));
    druga.sSciezkaFirmy = obca;
    druga.bZastap = true;
    EXPECT_FALSE(utworzInstalacje(folder.file(QStringLiteral("druga")), druga, &error));
    EXPECT_TRUE(error.contains(obca)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Usuń plik"))) << error.toStdString();
    EXPECT_TRUE(jestNaSerwerze(*server, QStringLiteral("obca.fdb")));
    EXPECT_FALSE(jestNaSerwerze(*server, QStringLiteral("admin-druga.fdb")));
}

// The server killed while it wrote the company database leaves a file no database opens from:
// the retry names it in Polish, where it stands and what to do, and after it is removed the
// creation goes through. A server that does not answer is said as the login says it.
TEST(ServerCreation, ADamagedLeftoverIsNamedInPolishAndAStoppedServerIsSaid)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    if (!server)
        return;
    testenv::TempFolder folder;
    EnvVar app("KELM_APP_PASSWORD", server->appPassword());
    const QString inst = folder.file(QStringLiteral("inst"));
    OpcjeInstalacji opcje = opcjeSerwera(*server, QStringLiteral("admin-uszk.fdb"), QStringLiteral("firma-uszk.fdb"));
    QString error;
    {
        OpcjeInstalacji przerwana = opcje;
        przerwana.zatrzymaj = [](const QString &krok) { return krok == QLatin1String("bazy na miejscu"); };
        EXPECT_FALSE(utworzInstalacje(inst, przerwana, &error));
    }
    ASSERT_EQ(stanInstalacji(inst), StanInstalacji::Niedokonczona);
    // What a killed server leaves: the file's first pages written, the rest never.
    {
        QFile f(opcje.sSciezkaFirmy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(3 * 8192, '\x5a'));
    }
    opcje.bZastap = true;
    EXPECT_FALSE(utworzInstalacje(inst, opcje, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Baza danych ") + opcje.sSciezkaFirmy + QStringLiteral(" na serwerze ")
                                 + server->host() + QStringLiteral(", którą pozostawiło niedokończone tworzenie")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Usuń plik ") + opcje.sSciezkaFirmy + QStringLiteral(" na serwerze ")
                               + server->host()))
        << error.toStdString();
    for (const char *angielski : {"internal", "consistency", "not a valid database", "file"})
        EXPECT_FALSE(error.contains(QLatin1String(angielski))) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(opcje.sSciezkaFirmy)) << "a file the server cannot open is not touched";

    ASSERT_TRUE(QFile::remove(opcje.sSciezkaFirmy));
    ASSERT_TRUE(utworzInstalacje(inst, opcje, &error)) << error.toStdString();
    EXPECT_EQ(stanInstalacji(inst), StanInstalacji::Gotowa);

    // No server listens on this port.
    OpcjeInstalacji bezSerwera = opcjeSerwera(*server, QStringLiteral("admin-brak.fdb"), QStringLiteral("firma-brak.fdb"));
    bezSerwera.sHost = QStringLiteral("127.0.0.1/1");
    EXPECT_FALSE(utworzInstalacje(folder.file(QStringLiteral("bez")), bezSerwera, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Serwer 127.0.0.1/1 nie odpowiada"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("Unable to complete network request"))) << error.toStdString();
}

} // namespace
