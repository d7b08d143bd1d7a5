// The administration database's upgrade run by itself: from the oldest installations on, a
// stopped or killed run finished by the next one with the same schema and rows, a version row
// without a value, and a stop that says where and why.
//
// The kill cases start this binary again as a child that runs the upgrade and kills itself with
// SIGKILL at the point the case names; the hook below does the child's part before main.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/tests/starabazaadmin.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

const char kChildFlag[] = "--kelm-admin-upgrade-child";
const QString kHasloAdmina = QStringLiteral("Stare-8");

QStringList ownArguments()
{
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray &a : f.readAll().split('\0'))
        args << QString::fromLocal8Bit(a);
    return args;
}

struct Polaczenie {
    explicit Polaczenie(const QString &sciezka)
    {
        db.setDatabaseName(sciezka);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
        db.setDefaultTransaction(&tr);
        tr.setDefaultDatabase(&db);
        db.open();
    }
    ~Polaczenie()
    {
        try {
            if (tr.inTransaction())
                tr.commit();
            db.close();
        } catch (const std::exception &) {
            db.forceClose();
        }
    }
    fb::Database db;
    fb::Transaction tr;
};

// The upgrade as the console's first login runs it: from the version the database records.
WynikAktualizacjiAdmin aktualizuj(const QString &sciezka, const OpcjeAktualizacjiAdmin &opcje = {})
{
    Polaczenie p(sciezka);
    p.tr.start();
    const QString od = sWersjaBazyAdmin(p.db, p.tr);
    p.tr.commit();
    return aktualizujBazeAdmin(p.db, p.tr, od, opcje);
}

// The child: <database> <version> <statement, -1 for after the version record> <committed 0/1>.
int dzieckoAktualizacji(const QStringList &args)
{
    if (args.size() < 4)
        return 2;
    testenv::prepareProcess();
    const QString wersja = args[1];
    const int instrukcja = args[2].toInt();
    const bool zatwierdzona = args[3] == QLatin1String("1");
    OpcjeAktualizacjiAdmin opcje;
    opcje.poInstrukcji = [&](const QString &w, int i, bool z) {
        if (w == wersja && i == instrukcja && z == zatwierdzona)
            std::raise(SIGKILL);
    };
    opcje.poKroku = [&](const QString &w) {
        if (w == wersja && instrukcja < 0)
            std::raise(SIGKILL);
    };
    const WynikAktualizacjiAdmin w = aktualizuj(args[0], opcje);
    std::printf("%s\n", w.bPrzerwana ? qPrintable(w.sKomunikat()) : "not killed");
    return 3;
}

struct ChildHook {
    ChildHook()
    {
        const QStringList args = ownArguments();
        const qsizetype at = args.indexOf(QString::fromLatin1(kChildFlag));
        if (at < 0)
            return;
        const int rc = dzieckoAktualizacji(args.mid(at + 1));
        std::fflush(stdout);
        std::_Exit(rc);
    }
} childHook;

QStringList wiersze(Polaczenie &p, const QString &select)
{
    QStringList out;
    fb::Sql s(&p.db, &p.tr);
    s.setSql(select);
    s.execQuery();
    for (; !s.eof(); s.next()) {
        QStringList pola;
        for (int i = 0; i < s.fieldCount(); ++i)
            pola << (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString().trimmed());
        out << pola.join(QLatin1Char(' '));
    }
    s.close();
    return out;
}

// What two runs must agree on, one fact a line: domains, columns with their types, keys and
// their rules, indexes, generators, grants, and the rows the scripts write. Names the engine
// makes up (RDB$..., INTEG_...) count as no name: a killed transaction uses some up.
QStringList obrazBazy(const QString &sciezka)
{
    Polaczenie p(sciezka);
    QStringList out;
    auto dopisz = [&](const char *rodzaj, const QString &select) {
        for (const QString &w : wiersze(p, select))
            out << QLatin1String(rodzaj) + QLatin1Char(' ') + w;
    };
    dopisz("domain", QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, COALESCE(RDB$CHARACTER_LENGTH, RDB$FIELD_LENGTH), "
        "COALESCE(RDB$CHARACTER_SET_ID, -1), COALESCE(RDB$COLLATION_ID, -1), COALESCE(RDB$NULL_FLAG, 0) "
        "FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"));
    dopisz("column", QStringLiteral(
        "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(R.RDB$FIELD_NAME), R.RDB$FIELD_POSITION, "
        "IIF(R.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '-', TRIM(R.RDB$FIELD_SOURCE)), F.RDB$FIELD_TYPE, "
        "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), COALESCE(R.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS T ON T.RDB$RELATION_NAME = R.RDB$RELATION_NAME WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0"));
    dopisz("constraint", QStringLiteral(
        "SELECT IIF(RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '-', TRIM(RDB$CONSTRAINT_NAME)), "
        "TRIM(RDB$CONSTRAINT_TYPE), TRIM(RDB$RELATION_NAME), "
        "IIF(RDB$INDEX_NAME STARTING WITH 'RDB$', '-', TRIM(RDB$INDEX_NAME)) FROM RDB$RELATION_CONSTRAINTS "
        "WHERE RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' "
        "AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"));
    dopisz("foreign key", QStringLiteral(
        "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$UPDATE_RULE), TRIM(RDB$DELETE_RULE) FROM RDB$REF_CONSTRAINTS"));
    dopisz("index", QStringLiteral(
        "SELECT IIF(I.RDB$INDEX_NAME STARTING WITH 'RDB$', '-', TRIM(I.RDB$INDEX_NAME)), TRIM(I.RDB$RELATION_NAME), "
        "COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_INACTIVE, 0), "
        "(SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
        "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"));
    dopisz("generator", QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    dopisz("grant", QStringLiteral(
        "SELECT TRIM(RDB$USER), TRIM(RDB$PRIVILEGE), TRIM(RDB$RELATION_NAME), COALESCE(TRIM(RDB$FIELD_NAME), '') "
        "FROM RDB$USER_PRIVILEGES WHERE RDB$USER <> 'SYSDBA' AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
        "AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"));
    dopisz("version", QStringLiteral("SELECT SKROT, NAZWA, TYP, AKTYWNY, WARTOSC, PAR_STRING FROM AD_PARAMETRY WHERE ID = 0"));
    dopisz("right", QStringLiteral("SELECT ID, NUMER, SYSTEM, AKTYWNY, NAZWA, ZMIENIL, DATA_ZMIANY FROM AD_UPRAWNIENIA"));
    dopisz("operator", QStringLiteral("SELECT ID, OPIS, SQL_SYMBOL, STRING, \"DATE\", NUM FROM AD_FILTR_RELACJA"));
    dopisz("office", QStringLiteral("SELECT ID, NAZWA, WOJEWODZTWO, MIEJSCOWOSC, DODAL FROM AD_URZAD_SKARBOWY"));
    dopisz("user", QStringLiteral("SELECT ID, LOGIN, HASLO FROM AD_UZYTKOWNICY"));
    out.sort();
    return out;
}

std::string tekst(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// The administration database of the oldest installations, made once per test binary.
QString staraBaza()
{
    static QTemporaryDir folder;
    static QString sciezka;
    if (sciezka.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("stara.fdb"));
        if (!QFile::copy(testenv::installationTemplate(false).adminDb, cel))
            return {};
        QFile::setPermissions(cel, QFile::ReadOwner | QFile::WriteOwner);
        starabaza::vCofnijDoNajstarszej(cel, kHasloAdmina);
        sciezka = cel;
    }
    return sciezka;
}

// The oldest database upgraded in one uninterrupted run.
const QStringList &obrazPoPelnejAktualizacji()
{
    static QTemporaryDir folder;
    static QStringList obraz;
    if (obraz.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("pelna.fdb"));
        QFile::copy(staraBaza(), cel);
        QFile::setPermissions(cel, QFile::ReadOwner | QFile::WriteOwner);
        const WynikAktualizacjiAdmin w = aktualizuj(cel);
        EXPECT_FALSE(w.bPrzerwana) << qPrintable(w.sKomunikat());
        obraz = obrazBazy(cel);
    }
    return obraz;
}

QString kopiaStarej(const testenv::TempFolder &folder)
{
    return testenv::copyDatabase(staraBaza(), folder, QStringLiteral("admin.fdb"));
}

TEST(AdminUpgrade, TheOldestDatabaseRunsEveryScriptAndEndsAtTheLastVersion)
{
    testenv::TempFolder folder;
    const QString sciezka = kopiaStarej(folder);
    QStringList kroki;
    OpcjeAktualizacjiAdmin opcje;
    opcje.poKroku = [&](const QString &w) { kroki << w; };
    const WynikAktualizacjiAdmin w = aktualizuj(sciezka, opcje);
    ASSERT_FALSE(w.bPrzerwana) << qPrintable(w.sKomunikat());
    EXPECT_EQ(kroki, wersjeAktualizacjiAdmin());
    EXPECT_EQ(w.wykonane, wersjeAktualizacjiAdmin());

    Polaczenie p(sciezka);
    EXPECT_EQ(sWersjaBazyAdmin(p.db, p.tr), sWersjaDocelowaAdmin());
    // The password column now holds a hash; the clear text is still there for the first login.
    const QStringList haslo = wiersze(p, QStringLiteral(
        "SELECT TRIM(R.RDB$FIELD_SOURCE), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'AD_UZYTKOWNICY' AND R.RDB$FIELD_NAME = 'HASLO'"));
    EXPECT_EQ(haslo, QStringList{QStringLiteral("STR_SIZE_128 128")});
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")), QStringList{kHasloAdmina});
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT LIST(ID) FROM (SELECT ID FROM AD_UPRAWNIENIA WHERE ID > 20 ORDER BY ID)")),
              QStringList{QStringLiteral("21,22,23")});
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT COUNT(*) FROM RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME STARTING WITH "
                                        "'FK_AD_FIRMA_' AND RDB$DELETE_RULE = 'SET NULL'")),
              QStringList{QStringLiteral("3")});
    // The VAT registers' windows are in the rights catalogue, so they can be granted.
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM IN ('TfrmSlownikRejestrow', "
                                        "'TfrmGrupyRejestru', 'TfrmTypRejestru', 'TfrmREParametry', 'TfrmRejestrVatZak', "
                                        "'TfrmRejestrVatSprz', 'TfrmTresc')")),
              QStringList{QStringLiteral("7")});
    // So are the inventories, which refuse everyone but the administrator otherwise.
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM = 'TfrmInwentaryzacja'")),
              QStringList{QStringLiteral("1")});
    // And the stock month closing, posting run, posting table and completeness check.
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM IN ('TfrmZamkniecieMC', "
                                        "'TfrmDekretacja', 'TfrmTabDekrety', 'TfrmKontrolna_XQ')")),
              QStringList{QStringLiteral("4")});
    // The two statement choosers, each under a name of its own.
    EXPECT_EQ(wiersze(p, QStringLiteral("SELECT TRIM(FORM) || ' ' || TRIM(NAZWA) FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM STARTING WITH "
                                        "'TfrmWyborZestawien' ORDER BY FORM")),
              (QStringList{QStringLiteral("TfrmWyborZestawien Zestawienia VAT"),
                           QStringLiteral("TfrmWyborZestawienXQ Zestawienia magazynowe")}));
}

// A version row without a value (or with an empty one) reads as the oldest version: the whole
// list runs, instead of the first script failing on a row that is already there, for ever.
TEST(AdminUpgrade, AVersionRowWithoutAValueIsReadAsTheOldest)
{
    for (const char *wartosc : {"NULL", "''", "'  '"}) {
        SCOPED_TRACE(wartosc);
        testenv::TempFolder folder;
        const QString sciezka = kopiaStarej(folder);
        {
            Polaczenie p(sciezka);
            fb::executeImmediate(p.db, p.tr,
                                 QStringLiteral("INSERT INTO AD_PARAMETRY (ID, AKTYWNY, SKROT, NAZWA, WARTOSC, TYP, PAR_STRING) "
                                                "VALUES (0, 1, 'WERSJA', 'WERSJA', %1, 's', %1)")
                                     .arg(QLatin1String(wartosc)));
            p.tr.commit();
            EXPECT_EQ(sWersjaBazyAdmin(p.db, p.tr), QStringLiteral("4.0.10.01"));
        }
        const WynikAktualizacjiAdmin w = aktualizuj(sciezka);
        EXPECT_FALSE(w.bPrzerwana) << qPrintable(w.sKomunikat());
        EXPECT_EQ(obrazBazy(sciezka), obrazPoPelnejAktualizacji());
    }
}

// A stop names the version, the statement and the engine's error, keeps the version of the
// last completed script, and the next run (the cause removed) completes.
TEST(AdminUpgrade, AFailingStatementIsReportedAndTheNextRunFinishes)
{
    testenv::TempFolder folder;
    const QString sciezka = kopiaStarej(folder);
    {
        // A table of that name without its NOT NULL key column: the script keeps the table and
        // cannot give it its key.
        Polaczenie p(sciezka);
        fb::executeImmediate(p.db, p.tr, QStringLiteral("CREATE TABLE AD_JEDNOSTKA_BUDZETOWA (ID INTEGER)"));
        p.tr.commit();
    }
    const WynikAktualizacjiAdmin w = aktualizuj(sciezka);
    ASSERT_TRUE(w.bPrzerwana);
    EXPECT_EQ(w.sWersjaBledu, QStringLiteral("4.1.12.02"));
    EXPECT_TRUE(w.sInstrukcja.contains(QStringLiteral("ADD CONSTRAINT PK_AD_JEDNOSTKA_BUDZETOWA"))) << qPrintable(w.sInstrukcja);
    EXPECT_FALSE(w.sBlad.isEmpty());
    EXPECT_TRUE(w.sKomunikat().startsWith(QStringLiteral("Aktualizacja bazy administracyjnej do wersji 4.1.12.02 została przerwana.")));
    EXPECT_TRUE(w.sKomunikat().contains(w.sInstrukcja));
    EXPECT_TRUE(w.sKomunikat().contains(w.sBlad));
    EXPECT_EQ(w.wykonane.back(), QStringLiteral("4.1.10.22"));
    {
        Polaczenie p(sciezka);
        EXPECT_EQ(sWersjaBazyAdmin(p.db, p.tr), QStringLiteral("4.1.10.22"));
        fb::executeImmediate(p.db, p.tr, QStringLiteral("DROP TABLE AD_JEDNOSTKA_BUDZETOWA"));
        p.tr.commit();
    }
    const WynikAktualizacjiAdmin dalej = aktualizuj(sciezka);
    EXPECT_FALSE(dalej.bPrzerwana) << qPrintable(dalej.sKomunikat());
    EXPECT_EQ(dalej.wykonane.front(), QStringLiteral("4.1.12.02"));
    EXPECT_EQ(obrazBazy(sciezka), obrazPoPelnejAktualizacji());
}

TEST(AdminUpgrade, AMissingScriptStopsTheRunAndSaysWhich)
{
    testenv::TempFolder folder;
    const QString sciezka = kopiaStarej(folder);
    // Every script but one, from a folder.
    QDir skrypty(folder.path());
    ASSERT_TRUE(skrypty.mkdir(QStringLiteral("skrypty")));
    skrypty.cd(QStringLiteral("skrypty"));
    for (const QString &w : wersjeAktualizacjiAdmin()) {
        const QString nazwa = sNazwaSkryptuAktualizacjiAdmin(w);
        if (w != QStringLiteral("4.1.02.26")) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(":/skrypty/") + nazwa, skrypty.filePath(nazwa + QStringLiteral(".sql"))));
        }
    }
    OpcjeAktualizacjiAdmin opcje;
    opcje.sFolderSkryptow = skrypty.path();
    const WynikAktualizacjiAdmin w = aktualizuj(sciezka, opcje);
    ASSERT_TRUE(w.bPrzerwana);
    EXPECT_EQ(w.sWersjaBledu, QStringLiteral("4.1.02.26"));
    EXPECT_TRUE(w.sKomunikat().contains(QStringLiteral("Brak skryptu T_410226."))) << qPrintable(w.sKomunikat());
    Polaczenie p(sciezka);
    EXPECT_EQ(sWersjaBazyAdmin(p.db, p.tr), QStringLiteral("4.1.01.05"));
}

struct PunktPrzerwania {
    const char *nazwa;
    const char *wersja;
    int instrukcja; // -1: right after the version record
    bool zatwierdzona;
};

class AdminUpgradeKilled : public ::testing::TestWithParam<PunktPrzerwania> {};

// A process killed anywhere in the run leaves a database the next run brings to the same
// schema and rows as an uninterrupted run; no key is lost between its drop and its new form.
TEST_P(AdminUpgradeKilled, TheNextRunEndsAsAnUninterruptedOne)
{
    const PunktPrzerwania c = GetParam();
    testenv::TempFolder folder;
    const QString sciezka = kopiaStarej(folder);

    QProcess dziecko;
    dziecko.setProcessChannelMode(QProcess::MergedChannels);
    dziecko.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kChildFlag), sciezka, QString::fromLatin1(c.wersja), QString::number(c.instrukcja),
                   c.zatwierdzona ? QStringLiteral("1") : QStringLiteral("0")});
    ASSERT_TRUE(dziecko.waitForFinished(120000));
    ASSERT_EQ(dziecko.exitStatus(), QProcess::CrashExit) << dziecko.readAll().toStdString();

    const WynikAktualizacjiAdmin w = aktualizuj(sciezka);
    EXPECT_FALSE(w.bPrzerwana) << qPrintable(w.sKomunikat());
    const QStringList obraz = obrazBazy(sciezka);
    EXPECT_EQ(obraz, obrazPoPelnejAktualizacji()) << tekst(obraz);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AdminUpgradeKilled,
    ::testing::Values(PunktPrzerwania{"versionRowWritten", "4.0.10.28", 0, true},
                      PunktPrzerwania{"rightsDeletedNoneAdded", "4.0.10.28", 2, true},
                      PunktPrzerwania{"domainWithoutColumns", "4.0.11.06", 0, true},
                      PunktPrzerwania{"versionRecorded", "4.1.01.05", -1, false},
                      PunktPrzerwania{"tableWithoutKey", "4.1.01.05", 1, true},
                      PunktPrzerwania{"foreignKeyNotCommitted", "4.1.01.05", 3, false},
                      PunktPrzerwania{"budgetTableBeforeItsGenerator", "4.1.12.02", 2, true},
                      PunktPrzerwania{"communeKeyReplacedNotCommitted", "4.1.16.26", 1, false},
                      PunktPrzerwania{"taxOfficesHalfWritten", "4.1.16.26", 30, true},
                      PunktPrzerwania{"passwordWidenedVersionNotRecorded", "4.1.17.05", 0, true}),
    [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
