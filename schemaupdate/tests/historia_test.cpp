// The company database's version history: a database made by the creation scripts (4.1.12.02)
// and upgraded through every step due has exactly the current schema, which the reference
// scripts in schema/reference describe; the data the steps carry over survives them.

#include "schemaupdate/cupdate.h"
#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kProgram = QStringLiteral("4.1.17.05");

QString folderWzorca()
{
    // The reference scripts live in the source tree, next to this test's folder.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../schema/reference"));
}

QString tekstPliku(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + sciezka).toStdString());
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Statements of a script written for the interactive tool: ';' (or the SET TERM terminator)
// at a line's end closes one; comment lines between statements and the tool's own SET
// commands are left out.
QStringList instrukcjeSkryptu(const QString &tekst)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*(\\S+)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString biezaca;
    bool bKomentarz = false;
    for (const QString &linia : tekst.split(QLatin1Char('\n'))) {
        const QString t = linia.trimmed();
        if (biezaca.isEmpty()) {
            if (bKomentarz) {
                bKomentarz = !t.contains(QLatin1String("*/"));
                continue;
            }
            if (t.isEmpty() || t.startsWith(QLatin1String("--")))
                continue;
            if (t.startsWith(QLatin1String("/*"))) {
                bKomentarz = !t.contains(QLatin1String("*/"));
                continue;
            }
            const auto m = setTerm.match(t);
            if (m.hasMatch()) {
                QString nowy = m.captured(1);
                if (nowy.endsWith(terminator) && nowy.size() > terminator.size())
                    nowy.chop(terminator.size());
                terminator = nowy;
                continue;
            }
            if (t.startsWith(QLatin1String("SET SQL DIALECT"), Qt::CaseInsensitive)
                || t.startsWith(QLatin1String("SET NAMES"), Qt::CaseInsensitive))
                continue;
        }
        if (t.endsWith(terminator)) {
            biezaca += linia.left(linia.lastIndexOf(terminator));
            out << biezaca;
            biezaca.clear();
        } else {
            biezaca += linia + QLatin1Char('\n');
        }
    }
    if (!biezaca.trimmed().isEmpty())
        out << biezaca;
    return out;
}

void wykonaj(fb::Database &db, const QStringList &instrukcje, const QString &plik)
{
    fb::Transaction tr(&db);
    for (const QString &tekst : instrukcje) {
        try {
            fb::Sql sql(&db, &tr);
            sql.setSql(tekst);
            sql.execQuery();
            sql.close();
            tr.commit();
        } catch (const std::exception &e) {
            throw std::runtime_error((plik + ": " + QString::fromUtf8(e.what()) + "\n" + tekst).toStdString());
        }
    }
}

// The current schema from the reference scripts. Their keys refer across groups, so every
// table comes first, then every primary key and unique constraint, then the other keys and
// indexes, then the code.
QString bazaWzorcowa()
{
    return testenv::templateDatabase(QStringLiteral("historia-wzorzec"), [](fb::Database &db) {
        const QDir dir(folderWzorca());
        auto pliki = [&](const QString &wzor) {
            QStringList l = dir.entryList({wzor}, QDir::Files, QDir::Name);
            if (l.isEmpty())
                throw std::runtime_error(("no reference scripts " + wzor).toStdString());
            return l;
        };
        auto uruchom = [&](const QString &plik) {
            wykonaj(db, instrukcjeSkryptu(tekstPliku(dir.filePath(plik))), plik);
        };
        uruchom(QStringLiteral("domains.sql"));
        for (const QString &p : pliki(QStringLiteral("*_tables.sql")))
            uruchom(p);
        QStringList klucze, reszta;
        for (const QString &p : pliki(QStringLiteral("*_keys.sql")))
            for (const QString &i : instrukcjeSkryptu(tekstPliku(dir.filePath(p))))
                (i.contains(QLatin1String("PRIMARY KEY")) || i.contains(QLatin1String(" UNIQUE (")) ? klucze : reszta) << i;
        wykonaj(db, klucze, QStringLiteral("keys"));
        wykonaj(db, reszta, QStringLiteral("keys"));
        for (const QString &p : pliki(QStringLiteral("*_code.sql")))
            uruchom(p);
    });
}

QStringList wiersze(fb::Database &db, fb::Transaction &tr, const QString &select)
{
    fb::Sql s(&db, &tr);
    s.setSql(select);
    QStringList out;
    for (s.execQuery(); !s.eof(); s.next()) {
        QStringList pola;
        for (int i = 0; i < s.fieldCount(); ++i)
            pola << (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString().trimmed());
        out << pola.join(QLatin1Char(' '));
    }
    return out;
}

QString bezBialychZnakow(QString s)
{
    static const QRegularExpression biale(QStringLiteral("\\s+"));
    return s.replace(biale, QStringLiteral(" ")).trimmed();
}

// What the comparison looks at, one line per fact, sorted. The columns carry their order, not
// their raw positions; domains of the engine's own (RDB$nnn) count as no domain.
QStringList obrazSchematu(const QString &sciezka, const QSet<QString> &zTrescia)
{
    testenv::Connection c(sciezka);
    fb::Catalogue k(c.db, c.tr);
    QStringList out;
    for (const QString &d : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, COALESCE(RDB$CHARACTER_LENGTH, RDB$FIELD_LENGTH), "
             "COALESCE(RDB$FIELD_PRECISION, 0), RDB$FIELD_SCALE, COALESCE(RDB$NULL_FLAG, 0), "
             "COALESCE(CAST(RDB$DEFAULT_SOURCE AS VARCHAR(200)), ''), "
             "COALESCE(CAST(RDB$VALIDATION_SOURCE AS VARCHAR(300)), '') "
             "FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")))
        out << QStringLiteral("domain ") + bezBialychZnakow(d);
    EXPECT_EQ(k.domains().size(), std::count_if(out.begin(), out.end(), [](const QString &l) {
                  return l.startsWith(QLatin1String("domain "));
              }));
    for (const QString &t : k.tables()) {
        out << QStringLiteral("table ") + t;
        std::vector<fb::ColumnDescription> kol = k.columns(t);
        std::sort(kol.begin(), kol.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
        int nr = 0;
        for (const fb::ColumnDescription &d : kol)
            out << QStringLiteral("column %1.%2 #%3 %4 %5(%6,%7,%8) %9 %10")
                       .arg(t, d.name)
                       .arg(++nr)
                       .arg(d.domain.startsWith(QLatin1String("RDB$")) ? QStringLiteral("-") : d.domain, d.typeName)
                       .arg(d.length)
                       .arg(d.precision)
                       .arg(d.scale)
                       .arg(d.nullable ? QStringLiteral("null") : QStringLiteral("not-null"),
                            bezBialychZnakow(d.defaultSource));
        out << QStringLiteral("primary key %1 (%2)").arg(t, k.primaryKey(t).join(QLatin1Char(',')));
        for (const fb::IndexDescription &i : k.indexes(t))
            out << QStringLiteral("index %1 %2 (%3)%4%5%6")
                       .arg(t, i.name, i.fields.join(QLatin1Char(',')))
                       .arg(i.unique ? QStringLiteral(" unique") : QString(),
                            i.descending ? QStringLiteral(" descending") : QString(),
                            i.active ? QString() : QStringLiteral(" inactive"));
    }
    for (const QString &f : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$RELATION_NAME), TRIM(U.RDB$RELATION_NAME), "
             "TRIM(R.RDB$UPDATE_RULE), TRIM(R.RDB$DELETE_RULE) "
             "FROM RDB$RELATION_CONSTRAINTS C "
             "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
             "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ")))
        out << QStringLiteral("foreign key ") + f;
    for (const QString &u : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME), TRIM(RDB$INDEX_NAME) "
             "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'UNIQUE'")))
        out << QStringLiteral("unique ") + u;
    for (const QString &p : k.procedures()) {
        out << QStringLiteral("procedure ") + p;
        for (const fb::ProcedureParameter &par : k.procedureParameters(p))
            out << QStringLiteral("parameter %1 %2 %3").arg(p, par.output ? QStringLiteral("out") : QStringLiteral("in"), par.name);
        if (zTrescia.contains(p))
            out << QStringLiteral("procedure body %1: %2").arg(p, bezBialychZnakow(k.procedureSource(p)));
    }
    // The readers give a parameter's kind of type only; its size and scale come from here.
    for (const QString &p : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(P.RDB$PROCEDURE_NAME), P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
             "TRIM(P.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), "
             "COALESCE(F.RDB$FIELD_PRECISION, 0), F.RDB$FIELD_SCALE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0) "
             "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
             "JOIN RDB$PROCEDURES R ON R.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("parameter type ") + p;
    for (const QString &t : k.triggers()) {
        out << QStringLiteral("trigger %1 %2").arg(t, k.triggerActive(t) ? QStringLiteral("active") : QStringLiteral("inactive"));
        if (zTrescia.contains(t)) {
            fb::Sql s(&c.db, &c.tr);
            s.setSql(QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"));
            s.params()[0].setValue(t);
            s.execQuery();
            out << QStringLiteral("trigger body %1: %2").arg(t, bezBialychZnakow(s.field(0).asString()));
        }
    }
    for (const QString &t : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE "
             "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("trigger on ") + t;
    // The numbering generators of document codes (KD_<id>) come with the codes of the start
    // data, not with the schema.
    static const QRegularExpression licznikKodu(QStringLiteral("^KD_[1-9][0-9][0-9]+$"));
    for (const QString &g : k.generators())
        if (!licznikKodu.match(g).hasMatch())
            out << QStringLiteral("generator ") + g;
    for (const QString &e : k.exceptions())
        out << QStringLiteral("exception ") + e;
    out.sort();
    return out;
}

// Lines one per row, for readable failures.
std::string tekst(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

QStringList roznica(const QStringList &a, const QStringList &b)
{
    const QSet<QString> sb(b.begin(), b.end());
    QStringList out;
    for (const QString &l : a)
        if (!sb.contains(l))
            out << l;
    return out;
}

// Procedures and triggers that the steps after 4.1.12.02 (re)define: the steps carry their
// current text, so it must be the reference's.
QSet<QString> obiektyKrokow()
{
    static const QRegularExpression definicja(
        QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?(?:PROCEDURE|TRIGGER)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QSet<QString> out;
    for (const QString &zasob : QDir(CUpdate::sPrefiksZasobow()).entryList()) {
        if (zasob < QLatin1String("UPD_411220"))
            continue;
        QStringList linie;
        if (!schemaupdate::wczytajSkrypt(QString(), zasob, &linie))
            continue;
        auto it = definicja.globalMatch(linie.join(QLatin1Char('\n')));
        while (it.hasNext())
            out.insert(it.next().captured(1).toUpper());
    }
    return out;
}

QString plikTekstowy(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A company database as the versions before the first step left it: no version table yet.
QString bazaStara(const testenv::TempFolder &folder)
{
    static const QString wzor = testenv::templateDatabase(QStringLiteral("historia-start"), [](fb::Database &db) {
        const QString plik = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("historia_start.sql"));
        wykonaj(db, instrukcjeSkryptu(tekstPliku(plik)), plik);
    });
    return testenv::copyDatabase(wzor, folder, QStringLiteral("stara.fdb"));
}

// Where an old database rightly differs from a new one: the history switches the document
// check trigger on, the creation script makes it switched off until its body is written.
QStringList bezZnanychRoznic(QStringList l)
{
    l.removeAll(QStringLiteral("trigger JV_DOKUMENTY_AIU0_KONTROLA active"));
    l.removeAll(QStringLiteral("trigger JV_DOKUMENTY_AIU0_KONTROLA inactive"));
    return l;
}

// A new company database from the creation scripts, at the creation version.
struct NowaBaza {
    testenv::TempFolder folder;
    testenv::Installation inst = testenv::copyInstallation(folder);
    QString logBledow = folder.file(QStringLiteral("update.txt"));

    schemaupdate::WynikAktualizacji aktualizuj()
    {
        return schemaupdate::aktualizujBaze(inst.companyDb, QString(), QString(), kProgram, logBledow);
    }
};

TEST(HistoriaSchematu, TheCreationScriptsStartAtTheCreationVersion)
{
    NowaBaza b;
    testenv::Connection c(b.inst.companyDb);
    EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("4.1.12.02")});
}

TEST(HistoriaSchematu, ANewDatabaseUpgradedHasTheCurrentSchema)
{
    NowaBaza b;
    const schemaupdate::WynikAktualizacji w = b.aktualizuj();
    ASSERT_FALSE(w.bBledy) << plikTekstowy(b.logBledow).toStdString();
    EXPECT_EQ(w.sWersjaPrzed, QStringLiteral("4.1.12.02"));
    EXPECT_EQ(w.iDoWykonania, 28);
    EXPECT_EQ(w.iWykonane, 28);
    EXPECT_EQ(w.sRaport.count(QStringLiteral(" wykonana poprawnie.\n")), 28) << w.sRaport.toStdString();
    EXPECT_FALSE(QFile::exists(b.logBledow)) << plikTekstowy(b.logBledow).toStdString();
    {
        testenv::Connection c(b.inst.companyDb);
        EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
                  QStringList{QStringLiteral("4.1.17.04")});
        const QStringList log = wiersze(
            c.db, c.tr, QStringLiteral("SELECT WERSJA, IIF(OPIS_BLAD IS NULL, 'ok', 'errors') FROM KL_AKTUALIZACJA ORDER BY ID"));
        ASSERT_EQ(log.size(), 28);
        EXPECT_EQ(log.first(), QStringLiteral("4.1.12.20 ok"));
        EXPECT_EQ(log.last(), QStringLiteral("4.1.17.04 ok"));
        EXPECT_EQ(log.filter(QStringLiteral(" errors")), QStringList());
    }

    const QSet<QString> zTrescia = obiektyKrokow();
    EXPECT_GE(zTrescia.size(), 40);
    const QStringList wynik = obrazSchematu(b.inst.companyDb, zTrescia);
    const QStringList wzor = obrazSchematu(bazaWzorcowa(), zTrescia);
    EXPECT_EQ(tekst(roznica(wynik, wzor)), "") << "in the upgraded database only";
    EXPECT_EQ(tekst(roznica(wzor, wynik)), "") << "in the reference only";

    // Nothing is left for a second run.
    const schemaupdate::WynikAktualizacji drugi = b.aktualizuj();
    EXPECT_EQ(drugi.iDoWykonania, 0);
    EXPECT_EQ(drugi.iWykonane, 0);
    EXPECT_FALSE(drugi.bBledy);
}

void wstaw(fb::Database &db, fb::Transaction &tr, const QString &sql, const QVariantList &wartosci = {});
QStringList zapytanie(const QString &sciezka, const QString &select);

// A database older than the first step goes through steps 1 to 127 to the schema of the
// creation scripts, and on through the rest to the current one.
TEST(HistoriaSchematu, AnOldDatabaseGoesThroughTheWholeHistory)
{
    NowaBaza nowa;
    const QString stara = bazaStara(nowa.folder);
    {
        testenv::Connection c(stara);
        wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_KONTAKT_GRUPA (ID, NAZWA, ID_NAD) VALUES (0, 'Wszystkie', 0)"));
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, BANK_KONTO, NAZWA_BANKU, "
                             "DODAL, DATA_DODANIA) VALUES (5, 0, 1, 0, 'Dostawca', '00005', '12 3456', 'Bank Spółdzielczy', "
                             "'TEST', CURRENT_TIMESTAMP)"));
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, DODAL, DATA_DODANIA) "
                             "VALUES (6, 0, 1, 0, 'Bez konta', '00006', 'TEST', CURRENT_TIMESTAMP)"));
        c.tr.commit();
    }
    const QString log = nowa.folder.file(QStringLiteral("stara.txt"));
    const schemaupdate::WynikAktualizacji w =
        schemaupdate::aktualizujBaze(stara, QString(), QString(), QStringLiteral("4.1.12.02"), log);
    ASSERT_FALSE(w.bBledy) << plikTekstowy(log).toStdString();
    EXPECT_EQ(w.iWykonane, 127);
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("4.1.12.02")});

    const QSet<QString> zTrescia = obiektyKrokow();
    const QStringList przed = obrazSchematu(stara, zTrescia);
    const QStringList tworzona = obrazSchematu(nowa.inst.companyDb, zTrescia);
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(przed, tworzona))), "") << "in the upgraded old database only";
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(tworzona, przed))), "") << "in the new database only";

    // The bank account moved to the counterparty's accounts; the accounting parameters moved
    // to their own table with the values the steps gave them.
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT ID_KONTR, DOMYSLNE, KONTO, NAZWA FROM KL_BANK_KONTO")),
              QStringList{QStringLiteral("5 1 12 3456 Bank Spółdzielczy")});
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT MIES_ROB_JV, MIESIAC_ZAMK, NUMER_RDOK, POKAZ_PARAGRAF, STANDART_ZNAK_JV, "
                                             "SEPARATOR_PRZED_KONTR, AKT_KONTR_PK_RAZEM FROM JV_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("1 0 1 1 0 0 0")});

    const schemaupdate::WynikAktualizacji dalej = schemaupdate::aktualizujBaze(stara, QString(), QString(), kProgram, log);
    ASSERT_FALSE(dalej.bBledy) << plikTekstowy(log).toStdString();
    EXPECT_EQ(dalej.iWykonane, 28);
    const QStringList po = obrazSchematu(stara, zTrescia);
    const QStringList wzor = obrazSchematu(bazaWzorcowa(), zTrescia);
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(po, wzor))), "") << "in the upgraded old database only";
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(wzor, po))), "") << "in the reference only";
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT COUNT(*) FROM KL_AKTUALIZACJA")), QStringList{QStringLiteral("155")});
}

void wstaw(fb::Database &db, fb::Transaction &tr, const QString &sql, const QVariantList &wartosci)
{
    fb::executeImmediate(db, tr, sql, wartosci);
}

// Rows of a 4.1.12.02 database that the steps convert: counterparty settlement accounts in
// the forms the chart conversion and the ledger write, standard texts naming accounts by
// identifier, four-place amounts, invoice names with a continuation and long descriptions.
void wstawDane(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    auto kontrahent = [&](int id, const char *kod) {
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, DODAL, DATA_DODANIA) "
                             "VALUES (?, 0, 0, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QStringLiteral("Kontrahent %1").arg(id), QLatin1String(kod)});
    };
    kontrahent(15, "00015");
    kontrahent(16, "00016");
    kontrahent(17, "01000");
    auto konto = [&](int id, const char *symbol, QVariant numer, int rozrachunkowe, QVariant slownikId) {
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                             "SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, DODAL, DATA_DODANIA) "
                             "VALUES (?, 1000, 0, ?, ?, ?, 2, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QStringLiteral("Konto %1").arg(id), QLatin1String(symbol), numer, slownikId, rozrachunkowe});
    };
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                         "ROZRACHUNKOWE, DODAL, DATA_DODANIA) VALUES (1000, 0, 1, 'Rozrachunki', '201', '201', 2, 1, "
                         "'TEST', CURRENT_TIMESTAMP)"));
    konto(1001, "201-00015", QVariant(), 1, 15);       // bound, as the chart conversion writes it
    konto(1002, "201-01-00015", QStringLiteral("01"), 1, 15); // bound, with an analytic part
    konto(1003, "201-0100016", QStringLiteral("01"), 1, 16);  // bound, without the separator
    konto(1004, "201-00016", QStringLiteral("00016"), 1, -1); // not bound yet
    konto(1005, "201-00099", QStringLiteral("00099"), 1, 0);  // no such counterparty
    konto(1006, "202-00015", QVariant(), 1, 999);      // bound to a counterparty that is gone
    konto(1007, "130-00015", QVariant(), 0, -1);       // no settlement account
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, ID_KONTO_WN, ID_KONTO_MA) "
                                     "VALUES (101, 1, 'Zapłata', 1001, 1004)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, ID_KONTO_WN, ID_KONTO_MA) "
                                     "VALUES (102, 2, 'Jednostronny', 1002, NULL)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, STAWKA, DODAL, DATA_DODANIA) "
                                     "VALUES (1, '2010-01-01', 2.3449, 'TEST', CURRENT_TIMESTAMP)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, STAWKA, DODAL, DATA_DODANIA) "
                                     "VALUES (2, '2010-02-01', -1.2367, 'TEST', CURRENT_TIMESTAMP)"));
    const QString opis = QString(60, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO FAK_ASORTYMENT (ID, GR_ASORTYMENT, NAZWA, NAZWA_CD, JEDNOSTKA, STAWKA_VAT, CENA, OPIS) "
                         "VALUES (50, 0, 'Usługa', ' serwisowa ', (SELECT MIN(ID) FROM KL_JEDNOSTKI), 1, 12.34, ?)"),
          {opis});
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO FAK_FAKTURY_POZYCJE (ID, NAZWA, NAZWA_CD, CENA, CENA_PO_RABACIE, ILOSC, NETTO, OPIS) "
                         "VALUES (60, 'Abonament', NULL, 9.99, 8.5, 2.5, 19.98, 'krótki opis')"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, DATA_DODANIA) "
                                     "VALUES (1, '11 1111', 'Bank A', 1, CURRENT_TIMESTAMP)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, DATA_DODANIA) "
                                     "VALUES (2, '22 2222', 'Bank B', 4, CURRENT_TIMESTAMP)"));
    c.tr.commit();
}

QStringList zapytanie(const QString &sciezka, const QString &select)
{
    testenv::Connection c(sciezka);
    return wiersze(c.db, c.tr, select);
}

TEST(HistoriaSchematu, TheStepsCarryTheDataOver)
{
    NowaBaza b;
    wstawDane(b.inst.companyDb);
    const schemaupdate::WynikAktualizacji w = b.aktualizuj();
    ASSERT_FALSE(w.bBledy) << plikTekstowy(b.logBledow).toStdString();
    const QString &db = b.inst.companyDb;

    // Accounts bound to an existing counterparty keep their binding and number whatever their
    // symbol's form; the others are bound by the code after the synthetic part.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, SLOWNIK_ID, COALESCE(NUMER, '<null>'), TEMP_NW FROM JV_PLANKONT "
                                           "WHERE ID > 1000 ORDER BY ID")),
              (QStringList{QStringLiteral("1001 15 <null> 201-00015"), QStringLiteral("1002 15 01 201-01-00015"),
                           QStringLiteral("1003 16 01 201-0100016"), QStringLiteral("1004 16 <null> 201-00016"),
                           QStringLiteral("1005 0 00099 201-00099"), QStringLiteral("1006 15 <null> 202-00015"),
                           QStringLiteral("1007 -1 <null> 130-00015")}));
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ROZ_SYNT_KARTOTEKA, PRZENIES_4_NA_130, WYSWIETL_ZATWIERDZIL_SPRAWDZIL, "
                                           "NUMER_OKRES, SPOSOB_KSIEGOWANIA FROM JV_PARAMETRY")),
              QStringList{QStringLiteral("0 0 0 0 0")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT NALEZ_ZOB FROM JV_PLANKONT")), QStringList{QStringLiteral("0")});

    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, TRESC, KONTO_WN, KONTO_MA FROM JV_DEKRETY_TRESC ORDER BY ID")),
              (QStringList{QStringLiteral("101 Zapłata 201-00015 201-00016"),
                           QStringLiteral("102 Jednostronny 201-01-00015 <null>")}));

    // Ledger amounts to two places, negative ones too.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT STAWKA FROM JV_ODSETKI ORDER BY ID")),
              (QStringList{QStringLiteral("2.34"), QStringLiteral("-1.24")}));

    // Invoices: the name's continuation joins the name, prices keep their value at four
    // places, descriptions keep their first 100 characters.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT NAZWA, COALESCE(NAZWA_CD, '<null>'), CENA, CHAR_LENGTH(OPIS), "
                                           "SUBSTRING(OPIS FROM 99 FOR 2) FROM FAK_ASORTYMENT WHERE ID = 50")),
              QStringList{QStringLiteral("Usługa serwisowa <null> 12.3400 100 bb")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT NAZWA, CENA, CENA_PO_RABACIE, ILOSC, NETTO, OPIS "
                                           "FROM FAK_FAKTURY_POZYCJE WHERE ID = 60")),
              QStringList{QStringLiteral("Abonament 9.9900 8.5000 2.5000 19.98 krótki opis")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT OKRES_Z_DATY, OKRES_VAT_Z_DATY, CIENIOWANIE FROM FAK_USTAWIENIA")),
              QStringList{QStringLiteral("2 1 0")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, POLE FROM FAK_DATY ORDER BY ID")),
              (QStringList{QStringLiteral("1 DATA_WYSTAWIENIA"), QStringLiteral("2 DATA_SPRZEDAZY"),
                           QStringLiteral("3 DATA_ZAPLATY")}));

    // Bank schemes: the four of the table and one for a bank on a procedure without a row.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, NAZWA, AKTYWNY FROM KL_BANK_SCHEMAT ORDER BY ID")),
              (QStringList{QStringLiteral("0 BRAK 1"), QStringLiteral("1 ELIXIR 1"), QStringLiteral("2 VIDEOTEL 1"),
                           QStringLiteral("3 VIDEOTEL(2) 1"), QStringLiteral("4 PROCEDURA 4 1")}));
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, PROCEDURA FROM KL_BANKI ORDER BY ID")),
              (QStringList{QStringLiteral("1 1"), QStringLiteral("2 4")}));
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT GEN_ID(GEN_KL_BANK_SCHEMAT_ID, 0) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("10")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID FROM KL_BANK_KONTO WHERE ID = 0")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT CIENIOWANIE, DRUKOWAC_KP FROM XQ_KODY_DOK")),
              QStringList{QStringLiteral("1 1")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT SPB_LICZENIA_CENY FROM KL_MAGAZYNY")),
              QStringList{QStringLiteral("0")});

    // The application's account may use what the steps create.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE) FROM RDB$USER_PRIVILEGES "
                                           "WHERE RDB$USER = 'KELM' AND RDB$RELATION_NAME IN ('KL_GENERATOR', "
                                           "'KL_ROZBIJ_PO_ZNAKU', 'JV_PREZENTACJA_BUDZET', 'PR_PRZELEWY_GRUPOWANIE', "
                                           "'GEN_JV_SCHEMAT_BUDZET_ID', 'GEN_KL_BANK_SCHEMAT_ID') ORDER BY 1")),
              (QStringList{QStringLiteral("GEN_JV_SCHEMAT_BUDZET_ID G"), QStringLiteral("GEN_KL_BANK_SCHEMAT_ID G"),
                           QStringLiteral("JV_PREZENTACJA_BUDZET X"), QStringLiteral("KL_GENERATOR X"),
                           QStringLiteral("KL_ROZBIJ_PO_ZNAKU X"), QStringLiteral("PR_PRZELEWY_GRUPOWANIE X")}));
    for (const char *tabela : {"JV_SCHEMAT_BUDZET", "FAK_DATY", "KL_BANK_SCHEMAT"})
        EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'KELM' "
                                               "AND RDB$RELATION_NAME = '%1' AND RDB$PRIVILEGE IN ('S', 'I', 'U', 'D')")
                                    .arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("4")})
            << tabela;
}

} // namespace
