// The year-turn conversion: dictionaries of the current year's database copied into the next
// year's, generators aligned, next year's invoices moved, and the stops that must write nothing.

#include "testing/sesja.h"

#include "corelib/session/konwersja.h"
#include "corelib/session/tfrmaktualizacjabaza.h"

#include "testing/aktualna.h"
#include "testing/dbfixture.h"
#include "testing/responder.h"

#include <fb/sql.h>
#include <sys/decimal.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using testenv::Button;
using testenv::Icon;

// Runs one statement on the database file through the test helper, apart from the session's
// connections. It sees only what the conversion has committed, and what it writes is there for a
// login that follows.
QVariant wartosc(const QString &baza, const QString &sql, const QVariantList &p = {})
{
    return testenv::runStatement(baza, sql, p);
}

// Joins the rows into one string so that a failed comparison prints readable lines. An empty list
// gives an empty string.
std::string tekst(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// For statements whose result is of no interest: inserts, generator settings and schema changes.
void wykonaj(const QString &baza, const QString &sql, const QVariantList &p = {})
{
    wartosc(baza, sql, p);
}

// Every row of a select, its columns joined with '|' (null as "~").
QStringList wierszeBazy(const QString &baza, const QString &sql)
{
    // A connection and transaction of its own, so rows the conversion has written but not
    // committed do not appear in the result.
    testenv::Connection c(baza);
    fb::Sql q(&c.db, &c.tr);
    q.setSql(sql);
    QStringList out;
    for (q.execQuery(); !q.eof(); q.next()) {
        QStringList w;
        for (int i = 0; i < q.fieldCount(); ++i)
            w << (q.field(i).isNull() ? QStringLiteral("~") : q.field(i).asString());
        out << w.join(QLatin1Char('|'));
    }
    c.tr.commit();
    return out;
}

// GEN_ID with a step of 0 reads the value without moving it. The name is placed in the text
// because SQL takes no parameter for an identifier; RDB$DATABASE is used since it holds exactly
// one row.
qint64 generator(const QString &baza, const QString &nazwa)
{
    return wartosc(baza, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(nazwa)).toLongLong();
}

// The table name is likewise part of the statement text, so only names written in the tests may be
// passed.
int ile(const QString &baza, const QString &tabela)
{
    return wartosc(baza, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

// Looks for a box with exactly this caption and text anywhere in the recorded order. Boxes shown
// before or after it do not matter.
bool pokazano(const testenv::Responder &boxes, const QString &tytul, const QString &tekst)
{
    for (const testenv::RecordedBox &b : boxes.boxes())
        if (b.caption == tytul && b.text == tekst)
            return true;
    return false;
}

// The procedure a schema upgrade adds: lists the covered generators, setting each on the way.
const char *const kProceduraGeneratorow = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE KL_GENERATOR (NOWA_WART INTEGER)
RETURNS (GEN_NAME VARCHAR(60), WARTOSC INTEGER)
AS
DECLARE VARIABLE NOWA BIGINT;
BEGIN
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE RDB$GENERATOR_NAME STARTING WITH 'GEN' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        AND RDB$GENERATOR_NAME NOT IN ('GEN_JV_DEKRETY_ID', 'GEN_JV_DOKUMENTY_ID', 'GEN_JV_ROZRACHUNKI_ID',
                                       'GEN_JV_STANKONT_ID')
      ORDER BY 1 INTO :GEN_NAME
  DO BEGIN
    EXECUTE STATEMENT 'SELECT GEN_ID(' || GEN_NAME || ', 0) FROM RDB$DATABASE' INTO :WARTOSC;
    IF (NOWA_WART > 0) THEN
      EXECUTE STATEMENT 'SELECT GEN_ID(' || GEN_NAME || ', ' || (NOWA_WART - WARTOSC) || ') FROM RDB$DATABASE' INTO :NOWA;
    SUSPEND;
  END
END^
SET TERM ; ^
GRANT EXECUTE ON PROCEDURE KL_GENERATOR TO KELM;
)";

// Two years of one company: the session's database (2010, with start data) is the source and
// a next year's database made without start data is registered as its SCIEZKA_NAST.
class Konwersja : public ::testing::Test {
protected:
    // Declared first so that it outlives the two paths, whose files belong to the session's
    // folders.
    sesja::Sesja s;
    // The current year's company database, the one the conversion reads.
    QString zrodlo;
    // The next year's database, which the conversion writes.
    QString nast;

    // Prepares both files and their registration before any login. Tests that alter the schema do
    // so between this and zaloguj, while the session does not yet hold the company databases open.
    void SetUp() override
    {
        zrodlo = s.inst.companyDb;
        // The template without start data leaves dictionaries such as KL_WALUTY empty, so a first
        // run has whole tables to bring.
        nast = testenv::copyDatabase(testenv::installationTemplate(false).companyDb, s.folder,
                                     QStringLiteral("firma2011.fdb"));
        // The column comes with a later schema upgrade.
        wykonaj(nast, QStringLiteral("ALTER TABLE KL_PARAMETRY ADD GENERATOR_START INTEGER"));
        wykonaj(nast, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = 2011"));
        // SCIEZKA_NAST ties the source to its next year's database. SPRAWDZ_BAZA = 1 makes the
        // log-in question appear; the last test sets it to 0 and expects none.
        s.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ?, SPRAWDZ_BAZA = 1 WHERE ID = ?"), {nast, s.bazaId()});
        // The next year's database also needs an entry of its own, from which the question takes
        // the name "Firma 2011" and the year 2011.
        s.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), 'Firma 2011', ?, 2011, 1, 0, 'ADMIN', CURRENT_TIMESTAMP)"),
                {nast});
        // The session's administration transaction is a snapshot: start it after the changes.
        s.utworzDane();
    }

    // Call it after the schema and data are prepared. It also checks that the login opened dbNast,
    // the target handed to YearTurn.
    void zaloguj()
    {
        ASSERT_TRUE(s.zalogujAdmina());
        ASSERT_TRUE(dmMain->dbNast->connected());
    }

    // Runs the conversion on the session's two connections without a view object, so its messages
    // appear as real boxes and the caller needs a Responder. With wszystkie set, pozycje may stay
    // empty; paczka is the number of rows between commits.
    YearTurn::Result konwertuj(bool wszystkie, const QStringList &pozycje = {}, int paczka = 1000)
    {
        YearTurn run(*dmMain->dbGlowna, *dmMain->dbNast);
        run.bWszystkie = wszystkie;
        run.slZaznaczone = pozycje;
        run.iPaczka = paczka;
        return run.vKonwertujBazy();
    }

    // Reads today's log, for example log/20240302.txt on 2 March 2024. A missing file gives an
    // empty string, so a search in it fails instead of passing unnoticed.
    QString dziennik() const
    {
        QFile f(QDir(s.inst.folder).filePath(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                             + QStringLiteral(".txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The tests look only for plain ASCII parts of the log, so the decoding of Polish letters
        // has no effect on them.
        return QString::fromLatin1(f.readAll());
    }

    // The lowest register type present, used so that register 1 refers to an existing type
    // whatever identifiers the start data has.
    int typRejestru() { return wartosc(zrodlo, QStringLiteral("SELECT MIN(ID) FROM RE_TYPY_REJESTRU")).toInt(); }

    // A register, the next year's periods and three purchase invoices: VAT periods 13 and 14
    // belong to the next year, 12 does not.
    void faktury()
    {
        // A new company database may hold its seeded register 1 already.
        wykonaj(zrodlo, QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, OPIS) "
                                       "SELECT 1, 1, ?, 'Zakupy' FROM RDB$DATABASE "
                                       "WHERE NOT EXISTS (SELECT 1 FROM RE_REJESTRY WHERE ID = 1)"),
                {typRejestru()});
        // Periods 13 and 14 are entered in the source with the year 2011, as the old year's
        // database already holds the first two periods of the next one.
        for (int okres = 13; okres <= 14; ++okres)
            wykonaj(zrodlo, QStringLiteral("INSERT INTO JV_ROK_OBRACHUNKOWY (ID, NAZWA, ROK, DODAL, DATA_DODANIA) "
                                           "VALUES (?, ?, 2011, 'ADMIN', CURRENT_TIMESTAMP)"),
                    {okres, QStringLiteral("Okres %1").arg(okres)});
        // The entry time is fixed so that the copied DATA_DODANIA can be compared exactly. All
        // invoices use register 1, inserted above.
        const QString fz = QStringLiteral(
            "INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, NETTO, DODAL, DATA_DODANIA) "
            "VALUES (?, ?, ?, 1, ?, ?, 'ADMIN', TIMESTAMP '2010-12-30 10:11:12')");
        // The unscaled integer 12345678901 with four decimals is 1234567.8901. Building amounts
        // this way keeps floating point out of the test data.
        wykonaj(zrodlo, fz, {501, 13, 13, QStringLiteral("FZ/501"), QVariant::fromValue(sys::Decimal(12345678901, 4))});
        wykonaj(zrodlo, fz, {502, 12, 12, QStringLiteral("FZ/502"), QVariant::fromValue(sys::Decimal(1, 4))});
        // The value -5 with four decimals is -0.0005, which checks both the sign and the last
        // decimal place.
        wykonaj(zrodlo, fz, {503, 14, 14, QStringLiteral("FZ/503"), QVariant::fromValue(sys::Decimal(-5, 4))});
        const QString poz = QStringLiteral("INSERT INTO RE_FZ (ID, ID_FAKTURY, NETTO, VAT) VALUES (?, ?, ?, ?)");
        wykonaj(zrodlo, poz, {1, 501, QVariant::fromValue(sys::Decimal(12345678901, 4)), QVariant::fromValue(sys::Decimal(1, 4))});
        // This gives 9999999999.9999, an amount a passage through fewer digits would round, with a
        // null VAT that has to stay null.
        wykonaj(zrodlo, poz, {2, 501, QVariant::fromValue(sys::Decimal(99999999999999, 4)), QVariant()});
        wykonaj(zrodlo, poz, {3, 502, QVariant::fromValue(sys::Decimal(1, 4)), QVariant()});
        // 7 with two decimals is 0.07. The column has four, so it is read back as 0.0700.
        wykonaj(zrodlo, poz, {4, 503, QVariant::fromValue(sys::Decimal(7, 2)), QVariant()});
        wykonaj(zrodlo, QStringLiteral("INSERT INTO DOK_FS (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, DODAL, "
                                       "DATA_DODANIA) VALUES (601, 13, 13, 1, 'FS/601', 'ADMIN', CURRENT_TIMESTAMP)"));
        wykonaj(zrodlo, QStringLiteral("INSERT INTO RE_FS (ID, ID_FAKTURY, NETTO) VALUES (1, 601, 10.5)"));
    }
};

// Checks the choice of tables without any data: each case sets the options of a run and asks it
// about every catalogue entry in turn.
TEST(KonwersjaKatalog, GroupsChooseTheirModulesTables)
{
    struct Przypadek {
        const char *nazwa;
        bool wszystkie;
        QStringList pozycje;
        QStringList tabele; // empty: none; "*": every table
        bool faktury;
    };
    // Invoices are chosen apart from tables: "FAKTURY_VAT" selects no table, and a group of tables
    // does not switch invoices on. The setting for everything does both.
    const std::vector<Przypadek> przypadki = {
        {"wszystkie", true, {}, {QStringLiteral("*")}, true},
        {"kontrahenci", false, {QStringLiteral("Kontrahenci(KK)")},
         {QStringLiteral("KL_KONTAKT_GRUPA"), QStringLiteral("KL_KONTAKT"), QStringLiteral("KL_ADRES"),
          QStringLiteral("KL_BANK_KONTO"), QStringLiteral("KL_NAMIARK"), QStringLiteral("KL_ODBIORCA")},
         false},
        {"faktury same", false, {QStringLiteral("FAKTURY_VAT")}, {}, true},
        {"przelewy i zestawienia", false, {QStringLiteral("Przelewy(PR)"), QStringLiteral("Zestawienia(ZE)")},
         {QStringLiteral("PR_PRZELEWY"), QStringLiteral("PR_PRZELEWY_ZREALIZOWANE"), QStringLiteral("PR_WYSTAWIONE"),
          QStringLiteral("ZE_ALGORYTMY_TYPY"), QStringLiteral("ZE_ALGORYTM"), QStringLiteral("ZE_ALGORYTM_SKLAD"),
          QStringLiteral("ZE_BILANS_PAR"), QStringLiteral("ZE_SZABLONY"), QStringLiteral("ZE_SZABLONY_WIERSZE"),
          QStringLiteral("ZE_WYDRUKI"), QStringLiteral("ZE_WYDRUKI_WIERSZE")},
         false},
        {"nic", false, {}, {}, false},
    };
    // A table added to the catalogue changes this number, and also the 62 expected further on in
    // this file for the selection and for the table progress bar.
    ASSERT_EQ(YearTurn::catalogue().size(), 62u);
    // Left unconnected on purpose. Choosing tables needs no database, and the run at the end of
    // each case must then return NotConnected.
    fb::Database a, b;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        YearTurn run(a, b);
        run.bWszystkie = p.wszystkie;
        run.slZaznaczone = p.pozycje;
        QStringList wybrane;
        // Names are gathered in catalogue order and compared as a list, so the order within a
        // group is checked too, for instance KL_KONTAKT_GRUPA before KL_KONTAKT.
        for (const YearTurn::Entry &e : YearTurn::catalogue())
            if (run.bWybrana(CTabelaItem(QString::fromLatin1(e.table), QString::fromLatin1(e.key), QString::fromLatin1(e.module))))
                wybrane << QString::fromLatin1(e.table);
        // The star stands for the whole catalogue, for which the count is enough.
        if (p.tabele == QStringList{QStringLiteral("*")})
            EXPECT_EQ(wybrane.size(), 62);
        else
            EXPECT_EQ(wybrane, p.tabele);
        EXPECT_EQ(run.bFaktury(), p.faktury);
        // Without connected databases a run does nothing at all.
        EXPECT_EQ(run.vKonwertujBazy(), YearTurn::Result::NotConnected);
    }
}

// The first run into a fresh next year's database: the start value from the source's highest
// generator, the target's generators set to it, dictionaries with their own identifiers,
// document-code generators created and raised, next year's invoices moved with exact amounts.
class KonwersjaPierwsza : public Konwersja, public ::testing::WithParamInterface<bool> {};

TEST_P(KonwersjaPierwsza, CopiesDictionariesAlignsGeneratorsAndMovesInvoices)
{
    // The same expectations must hold with and without the KL_GENERATOR procedure, so the run has
    // to cope with schemas that lack it.
    const bool procedura = GetParam();
    if (procedura) {
        // Both connections live only in this block and are closed before the session logs in.
        testenv::Connection z(zrodlo), n(nast);
        testenv::runScript(z.db, QString::fromLatin1(kProceduraGeneratorow));
        testenv::runScript(n.db, QString::fromLatin1(kProceduraGeneratorow));
    }
    // The highest value among the covered generators in the source, from which the start value
    // 47000 expected below is derived. The 99000 set next lies outside them; if it counted, the
    // start value would be far higher.
    wykonaj(zrodlo, QStringLiteral("SET GENERATOR GEN_KL_WALUTY_ID TO 45210"));
    // Ledger generators outside the covered ones keep their values in both databases.
    wykonaj(zrodlo, QStringLiteral("SET GENERATOR GEN_JV_DOKUMENTY_ID TO 99000"));
    // A value unlike the source's 99000, so that copying it or raising it to the start value would
    // both be noticed.
    wykonaj(nast, QStringLiteral("SET GENERATOR GEN_JV_DOKUMENTY_ID TO 17"));
    // A generator whose name does not begin with GEN. It is expected to take the source's 57, not
    // the common start value.
    wykonaj(zrodlo, QStringLiteral("SET GENERATOR KOD_KONTR_KOD TO 57"));
    wykonaj(nast, QStringLiteral("SET GENERATOR KOD_KONTR_KOD TO 0"));
    // The next year's documents already use code 1 three times; its generator lags.
    for (int i = 1; i <= 3; ++i)
        wykonaj(nast, QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                     "DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, 1, 1, ?, 'x', ?, CURRENT_TIMESTAMP, "
                                     "'ADMIN', CURRENT_TIMESTAMP)"),
                {i, i, i});
    faktury();
    // Taken before the run, so the comparison afterwards is with what the source held at the
    // start.
    const QStringList walutyZrodla = wierszeBazy(zrodlo, QStringLiteral("SELECT ID, SYMBOL, OPIS FROM KL_WALUTY ORDER BY ID"));
    const QStringList kodyZrodla = wierszeBazy(zrodlo, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK ORDER BY ID"));
    const QStringList kodyCelu = wierszeBazy(nast, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK ORDER BY ID"));
    // The table must be empty here, or the check that it arrives whole with its identifiers would
    // prove less.
    ASSERT_EQ(ile(nast, QStringLiteral("KL_WALUTY")), 0);
    zaloguj();

    testenv::Responder boxes;
    // Any question the run asks is answered No, so an unforeseen one cannot hold up the test.
    boxes.setFallback(Button::No);
    EXPECT_EQ(konwertuj(true), YearTurn::Result::Done) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();

    // From 45210 the start value becomes 47000, a whole thousand that leaves more than 1000
    // numbers free above the old year's last one. New rows of the next year therefore do not meet
    // identifiers brought from the old.
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Generator start."),
                         QStringLiteral("Uaktualniono pozycję startową generatora do wartości 47000!")));
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT GENERATOR_START FROM KL_PARAMETRY"))), tekst(QStringList{QStringLiteral("47000")}));
    EXPECT_EQ(generator(nast, QStringLiteral("GEN_KL_WALUTY_ID")), 47000);
    // This generator was not set by the test. It still reaches 47000, because all covered
    // generators get the common start value and not one derived from their own.
    EXPECT_EQ(generator(nast, QStringLiteral("GEN_KL_KONTAKT_ID")), 47000);
    EXPECT_EQ(generator(nast, QStringLiteral("GEN_JV_DOKUMENTY_ID")), 17);
    EXPECT_EQ(generator(zrodlo, QStringLiteral("GEN_JV_DOKUMENTY_ID")), 99000);

    // A table the target lacked entirely arrives whole, with the source's identifiers.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, SYMBOL, OPIS FROM KL_WALUTY ORDER BY ID"))), tekst(walutyZrodla));
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, SYMBOL FROM KL_JEDNOSTKI ORDER BY ID"))), tekst(wierszeBazy(zrodlo, QStringLiteral("SELECT ID, SYMBOL FROM KL_JEDNOSTKI ORDER BY ID"))));
    // The target's own document codes stay; the source's other codes arrive by their key.
    QStringList kodyOczekiwane = kodyCelu;
    // Codes without their identifiers. Section 1 onwards of "5|FZ" is "FZ", so a code counts as
    // present even when the two databases number it differently.
    QStringList kodyCeluTylko;
    for (const QString &w : kodyCelu)
        kodyCeluTylko << w.section(QLatin1Char('|'), 1);
    for (const QString &w : kodyZrodla)
        if (!kodyCeluTylko.contains(w.section(QLatin1Char('|'), 1)))
            kodyOczekiwane << w;
    // Both lists are sorted as text, because rows added at the end of the expected list would not
    // stand in the order of their identifiers.
    kodyOczekiwane.sort();
    QStringList kodyPo = wierszeBazy(nast, QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK ORDER BY ID"));
    kodyPo.sort();
    EXPECT_EQ(kodyPo, kodyOczekiwane);
    // Makes sure that some code really arrived; with equal sets in both databases the comparison
    // above would pass without any copying.
    EXPECT_GT(kodyPo.size(), kodyCelu.size());

    // Generators: the counterparty code from the source, a KD_ generator for every code, the
    // used code raised to its number of documents.
    EXPECT_EQ(generator(nast, QStringLiteral("KOD_KONTR_KOD")), 57);
    for (const QString &w : kodyPo) {
        // The generator is named after the row's identifier, so the code with ID 1 has KD_1. The
        // list read after the run is used, which covers the target's own codes and those just
        // copied.
        const QString nazwa = QStringLiteral("KD_") + w.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(wartosc(nast, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {nazwa}).toInt(), 1)
            << nazwa.toStdString();
    }
    // Three documents with RODZAJ_ID 1 were entered in the target, so KD_1 must stand at 3 and the
    // next document gets number 4.
    EXPECT_EQ(generator(nast, QStringLiteral("KD_1")), 3) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    bool generatory = false;
    // Only the beginning is compared, as the number of changed generators follows it.
    for (const testenv::RecordedBox &b : boxes.boxes())
        generatory |= b.text.startsWith(QStringLiteral("AKTUALIZACJA WYKONANA LICZBA GENERATORÓW W KTÓRYCH NASTĄPIŁY ZMIANY "));
    EXPECT_TRUE(generatory);

    // Invoices of VAT periods 13 and 14 with their lines, periods moved back a year, amounts exact.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, ID_OKRESU, ID_OKRESU_VAT, NR_FAKTURY, NETTO, DATA_DODANIA FROM DOK_FZ ORDER BY ID"))), tekst((QStringList{QStringLiteral("501|0|1|FZ/501|1234567.8901|2010-12-30T10:11:12.000Z"),
                           QStringLiteral("503|1|2|FZ/503|-0.0005|2010-12-30T10:11:12.000Z")})));
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, ID_FAKTURY, NETTO, VAT FROM RE_FZ ORDER BY ID"))), tekst((QStringList{QStringLiteral("1|501|1234567.8901|0.0001"), QStringLiteral("2|501|9999999999.9999|~"),
                           QStringLiteral("4|503|0.0700|~")})));
    // The two periods shift differently: for 13 the ID_OKRESU becomes 0 and the ID_OKRESU_VAT
    // becomes 1. The purchases show the same, 14 turning into 1 and 2.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, ID_OKRESU, ID_OKRESU_VAT FROM DOK_FS"))), tekst(QStringList{QStringLiteral("601|0|1")}));
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Sukces."), QStringLiteral("PRZENIOSIONO 3 FAKTUR oraz 4 POZYCJI!")));

    // The summary counts the tables and rows that arrived.
    bool podsumowanie = false;
    for (const testenv::RecordedBox &b : boxes.boxes())
        if (b.caption == QStringLiteral("Aktualizacja.")
            && b.text.startsWith(QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY "))) {
            podsumowanie = true;
            EXPECT_EQ(b.icon, Icon::Warning);
            // The exact totals depend on the start data, so the test only rules out a summary of
            // zero tables and zero rows.
            EXPECT_NE(b.text, QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY 0\n\nLICZBA REKORDÓW 0"));
        }
    EXPECT_TRUE(podsumowanie);
    EXPECT_TRUE(dziennik().contains(QStringLiteral("[KONWERSJA]AKTUALIZACJA WYKONANA LICZBA TABEL"))) << dziennik().toStdString();
}

// Runs the test once without the procedure and once with it.
INSTANTIATE_TEST_SUITE_P(Generatory, KonwersjaPierwsza, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             // Gives the two runs readable names in place of the indexes 0 and 1.
                             return i.param ? std::string("ZProcedura") : std::string("BezProcedury");
                         });

// A second run after both years went on: only rows with a new key arrive, keyless tables
// receive nothing, invoices already moved are skipped, nothing is duplicated.
TEST_F(Konwersja, SecondRunCopiesOnlyMissingKeys)
{
    const QString adresat = QStringLiteral(
        "INSERT INTO KL_ADRESAT (ID, NAZWA, MIEJSCOWOSC, POCZTA, KOD_POCZT, DODAL, DATA_DODANIA) "
        "VALUES (?, ?, 'Kraków', 'Kraków', '30-001', 'ADMIN', CURRENT_TIMESTAMP)");
    // The addressee table is the keyless one here: the first run fills it while it is empty in the
    // target, and the second must leave it alone.
    wykonaj(zrodlo, adresat, {1, QStringLiteral("Pierwszy")});
    faktury();
    zaloguj();
    {
        // This Responder ends with the block, so the boxes of the first run are not counted among
        // those of the second.
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        ASSERT_EQ(konwertuj(true), YearTurn::Result::Done);
    }
    const qint64 start = wartosc(nast, QStringLiteral("SELECT GENERATOR_START FROM KL_PARAMETRY WHERE ID = 0")).toLongLong();
    // Other tests in this file set a generator to get a known value. Here it comes from the start
    // data, so only its shape is checked: a whole thousand, at least 2000.
    ASSERT_GE(start, 2000);
    ASSERT_EQ(start % 1000, 0);

    const QStringList tabele = {QStringLiteral("KL_WALUTY"), QStringLiteral("KL_KONTAKT_GRUPA"), QStringLiteral("KL_KONTAKT"),
                                QStringLiteral("JV_KODY_DOK"), QStringLiteral("KL_JEDNOSTKI"), QStringLiteral("RE_REJESTRY"),
                                QStringLiteral("KL_SLOWNIKI"), QStringLiteral("DOK_FZ"), QStringLiteral("RE_FZ")};
    // Row counts after the first run, against which the second is measured.
    QMap<QString, int> przed;
    for (const QString &t : tabele)
        przed[t] = ile(nast, t);
    // Both years went on: a new currency and addressee in the old year, the new year's own currency.
    wykonaj(zrodlo, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (60, 'CHF', 'frank')"));
    // A new identifier but a symbol already in use. The key is the symbol, so this row must not
    // arrive.
    wykonaj(zrodlo, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (61, 'EUR', 'euro drugi raz')"));
    // Missing in the target, yet it must stay out: without a key the run cannot tell a new row
    // from one it has already copied.
    wykonaj(zrodlo, adresat, {2, QStringLiteral("Drugi")});
    // The first run left the generator at the start value, so this row gets start + 1, the number
    // expected further down.
    wykonaj(nast, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (GEN_ID(GEN_KL_WALUTY_ID, 1), 'JPY', 'jen')"));

    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    ASSERT_EQ(konwertuj(true), YearTurn::Result::Done);
    // The start value is already stored in the target, so it must not be announced as set a second
    // time.
    EXPECT_FALSE(pokazano(boxes, QStringLiteral("Generator start."),
                          QStringLiteral("Uaktualniono pozycję startową generatora do wartości ") + QString::number(start) + QLatin1Char('!')));
    // Of the three rows added to the source only CHF passes: EUR is known by its key and the
    // addressee's table has none. Hence one table and one record.
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Aktualizacja."),
                         QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY 1\n\nLICZBA REKORDÓW 1")))
        << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, SYMBOL FROM KL_WALUTY WHERE ID >= 60 ORDER BY ID"))), tekst((QStringList{QStringLiteral("60|CHF"), QString::number(start + 1) + QStringLiteral("|JPY")})));
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT NAZWA FROM KL_ADRESAT ORDER BY ID"))), tekst(QStringList{QStringLiteral("Pierwszy")}));
    // KL_WALUTY grows by 2, by the copied CHF and the JPY entered in the target itself. The other
    // tables must keep their counts.
    for (const QString &t : tabele)
        EXPECT_EQ(ile(nast, t), przed[t] + (t == QStringLiteral("KL_WALUTY") ? 2 : 0)) << t.toStdString();
    for (const testenv::RecordedBox &b : boxes.boxes())
        EXPECT_NE(b.caption, QStringLiteral("Sukces.")) << "invoices already moved must not count";
}

// An algorithm's symbol is unique within its set: a set the old year added after the first run
// arrives with every algorithm, also those whose symbols another set has in the new year.
TEST_F(Konwersja, ASecondRunBringsASetsAlgorithmsWhateverSymbolsOtherSetsHave)
{
    // Set numbers from 901 up keep the test's own sets apart from those of the start data; the
    // final query selects them with TYP > 900.
    const QString typ = QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (?, ?, ?)");
    const QString alg = QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER) "
                                       "VALUES (GEN_ID(GEN_ZE_ALGORYTM_ID, 1), ?, ?, ?, 1, 1, 1)");
    wykonaj(zrodlo, typ, {901, 901, QStringLiteral("ZESTAW PIERWSZY")});
    wykonaj(zrodlo, alg, {901, QStringLiteral("B001"), QStringLiteral("pierwszy B001")});
    zaloguj();
    {
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        ASSERT_EQ(konwertuj(true), YearTurn::Result::Done);
    }
    // Confirms that the new year already has symbol B001 under set 901, the clash the second run
    // has to get past.
    ASSERT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT NAZWA FROM ZE_ALGORYTM WHERE ID_TYP = 901"))), "pierwszy B001");

    wykonaj(zrodlo, typ, {902, 902, QStringLiteral("ZESTAW DRUGI")});
    // B001 repeats the symbol of the other set and B002 is new. If the symbol alone were the key,
    // only B002 would arrive.
    for (const char *symbol : {"B001", "B002"})
        wykonaj(zrodlo, alg, {902, QString::fromLatin1(symbol), QStringLiteral("drugi ") + QString::fromLatin1(symbol)});
    // Its print template: a table without a key, which a second run leaves as the new year has it.
    wykonaj(zrodlo, QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN) "
                                   "VALUES (GEN_ID(GEN_ZE_SZABLONY_ID, 1), 902, 'Szablon drugi', 1)"));
    // Under the first set again: already there, it stays as the new year has it.
    wykonaj(nast, QStringLiteral("UPDATE ZE_ALGORYTM SET NAZWA = 'zmieniony w nowym roku' WHERE ID_TYP = 901"));
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    // Only this group is run, which also shows that the tables of a set can be brought without the
    // rest of the dictionaries.
    ASSERT_EQ(konwertuj(false, {QStringLiteral("Zestawienia(ZE)")}), YearTurn::Result::Done);
    // The sets are joined in by ID_TYP, so the result also proves that the copied algorithms refer
    // to the right set in the target.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT t.NAZWA, a.SYMBOL, a.NAZWA FROM ZE_ALGORYTM a "
                                                     "JOIN ZE_ALGORYTMY_TYPY t ON t.ID = a.ID_TYP WHERE t.TYP > 900 "
                                                     "ORDER BY t.TYP, a.SYMBOL"))),
              tekst({QStringLiteral("ZESTAW PIERWSZY|B001|zmieniony w nowym roku"), QStringLiteral("ZESTAW DRUGI|B001|drugi B001"),
                     QStringLiteral("ZESTAW DRUGI|B002|drugi B002")}));
    EXPECT_EQ(wartosc(nast, QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY WHERE ID_TYPU = 902")).toInt(), 0);
}

// Both years' databases made by creation and every upgrade step, as a company has them: after
// a first run, a second one finds nothing to bring, changes no row of any table it covers and
// moves no invoice again.
class KonwersjaAktualna : public Konwersja {
protected:
    // Replaces the base SetUp without calling it. GENERATOR_START is not added here, as the
    // upgrade steps have already created it.
    void SetUp() override
    {
        // The session's data objects have to go before the company database file beneath them is
        // replaced; utworzDane builds them again at the end.
        s.usunDane();
        zrodlo = s.inst.companyDb;
        testenv::podstawBazeAktualna(zrodlo);
        // Both years start from the same prepared database, so they agree in version and schema,
        // which the run requires.
        nast = testenv::copyDatabase(testenv::bazaAktualna(), s.folder, QStringLiteral("firma2011.fdb"));
        wykonaj(nast, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = 2011"));
        s.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ?, SPRAWDZ_BAZA = 1 WHERE ID = ?"), {nast, s.bazaId()});
        s.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), 'Firma 2011', ?, 2011, 1, 0, 'ADMIN', CURRENT_TIMESTAMP)"),
                {nast});
        s.utworzDane();
    }

    // Every row of every covered table of the next year's database, and its generators.
    QStringList stan()
    {
        QStringList out;
        for (const YearTurn::Entry &e : YearTurn::catalogue()) {
            const QString t = QString::fromLatin1(e.table);
            // Ordering by the first column gives a repeatable sequence, so two snapshots can be
            // compared row by row. The table name in front shows where a difference lies.
            for (const QString &w : wierszeBazy(nast, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t)))
                out << t + QLatin1Char(':') + w;
        }
        // Takes in all user generators, also those outside the common start value such as KD_ and
        // KOD_KONTR_KOD.
        for (const QString &g : wierszeBazy(nast, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
            out << g + QLatin1Char('=') + QString::number(generator(nast, g));
        return out;
    }
};

TEST_F(KonwersjaAktualna, ASecondRunOnDatabasesOfTheCurrentSchemaChangesNothing)
{
    // A row the start data lacks, so the first run has something known to bring.
    wykonaj(zrodlo, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (60, 'CHF', 'frank')"));
    faktury();
    zaloguj();
    {
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        ASSERT_EQ(konwertuj(true), YearTurn::Result::Done) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
        EXPECT_TRUE(pokazano(boxes, QStringLiteral("Sukces."), QStringLiteral("PRZENIOSIONO 3 FAKTUR oraz 4 POZYCJI!")))
            << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    }
    // If the first run had copied nothing, an unchanged state after the second would mean little.
    ASSERT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT SYMBOL FROM KL_WALUTY WHERE ID = 60"))), "CHF");
    // Taken after the first run, so it holds all that the second one could wrongly alter.
    const QStringList poPierwszym = stan();

    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    ASSERT_EQ(konwertuj(true), YearTurn::Result::Done) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Aktualizacja."),
                         QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY 0\n\nLICZBA REKORDÓW 0")))
        << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    for (const testenv::RecordedBox &b : boxes.boxes()) {
        EXPECT_NE(b.caption, QStringLiteral("Sukces.")) << "no invoice moves twice";
        EXPECT_NE(b.caption, QStringLiteral("Generator start.")) << qPrintable(b.text);
    }
    const QStringList poDrugim = stan();
    EXPECT_EQ(poDrugim.size(), poPierwszym.size());
    QStringList rozne;
    // Goes only as far as the shorter list. A difference in length is reported by the check above,
    // and the pairs that differ are still listed.
    for (int i = 0; i < std::min(poDrugim.size(), poPierwszym.size()); ++i)
        if (poDrugim[i] != poPierwszym[i])
            rozne << poPierwszym[i] + QStringLiteral(" -> ") + poDrugim[i];
    EXPECT_EQ(rozne, QStringList{});
}

// A run that stops inside a table keeps the rows committed so far; the next run brings the
// rest by key, each row once, although the target commits only every few rows.
TEST_F(Konwersja, StoppedRunResumesWithoutDuplicates)
{
    // A view that takes the place of the window and breaks the run from inside, by throwing from a
    // status message at a chosen record.
    struct Przerwanie : YearTurnView {
        void statusText(const QString &s) override
        {
            // The message names the table and the record, so the stop comes at the sixth currency
            // and in no other table.
            if (s.startsWith(QStringLiteral("KL_WALUTY [")) && s.contains(QStringLiteral("REKORD : [6]")))
                throw std::runtime_error("przerwano");
        }
        // Keeps the log lines, among which the test looks for the text of the exception.
        void logLine(const QString &s) override { linie << s; }
        // Boxes are swallowed, so this block needs no Responder.
        void showBox(const QString &, const QString &, ui::MessageBox::Icon) override {}
        QStringList linie;
    };
    zaloguj();
    {
        Przerwanie widok;
        YearTurn run(*dmMain->dbGlowna, *dmMain->dbNast, &widok);
        run.slZaznaczone = {QStringLiteral("Słowniki(KL)")};
        // With a commit every 4 rows the stop at record 6 falls inside the second batch, when row
        // 5 is written but its batch is not full.
        run.iPaczka = 4;
        // The exception must not leave the run: the result is still Done and the reason goes to
        // the log.
        ASSERT_EQ(run.vKonwertujBazy(), YearTurn::Result::Done);
        EXPECT_TRUE(widok.linie.contains(QStringLiteral("przerwano")));
    }
    // Five rows: the batch of 4 and the fifth one, which has to be committed when the table is
    // left. The sixth was announced but not yet written.
    EXPECT_EQ(ile(nast, QStringLiteral("KL_WALUTY")), 5);
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    ASSERT_EQ(konwertuj(false, {QStringLiteral("Słowniki(KL)")}, 4), YearTurn::Result::Done);
    // The first five must be recognised by their key and the others added, which gives the
    // source's list with no row repeated.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, SYMBOL FROM KL_WALUTY ORDER BY ID"))),
              tekst(wierszeBazy(zrodlo, QStringLiteral("SELECT ID, SYMBOL FROM KL_WALUTY ORDER BY ID"))));
}

// An invoice whose line the target refuses does not arrive without it; once the line is
// accepted a run of the invoices alone brings the invoice whole.
TEST_F(Konwersja, InvoiceArrivesWithAllItsLinesOrNotAtAll)
{
    faktury();
    // A limit of the target's own that the largest line of FZ/501 exceeds, lifted later
    // without touching the metadata while the session is connected.
    wykonaj(nast, QStringLiteral("CREATE TABLE T_LIMIT (L NUMERIC(15,4))"));
    // One million lies below both lines of FZ/501 (1234567.8901 and 9999999999.9999) and above the
    // 0.07 of FZ/503, so only the first invoice is refused.
    wykonaj(nast, QStringLiteral("INSERT INTO T_LIMIT (L) VALUES (1000000)"));
    // The session's connections work as KELM and need to read the table when the constraint is
    // checked.
    wykonaj(nast, QStringLiteral("GRANT SELECT ON T_LIMIT TO KELM"));
    // The limit is read from a table, so it can later be raised by a plain UPDATE, with no change
    // to the constraint.
    wykonaj(nast, QStringLiteral("ALTER TABLE RE_FZ ADD CONSTRAINT C_LIMIT CHECK (NETTO IS NULL OR NETTO < (SELECT MAX(L) FROM T_LIMIT))"));
    zaloguj();
    {
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        // The registers are brought together with the invoices, since each invoice names register
        // 1. The later run can then do without them.
        ASSERT_EQ(konwertuj(false, {QStringLiteral("Rejestry VAT(RE)"), QStringLiteral("FAKTURY_VAT")}), YearTurn::Result::Done);
        bool odrzucona = false;
        // The box for a refused line begins with this text. What follows varies, so only the
        // beginning is compared.
        for (const testenv::RecordedBox &b : boxes.boxes())
            odrzucona |= b.text.startsWith(QStringLiteral("Przenoszenie POZ : "));
        EXPECT_TRUE(odrzucona) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
        // FZ/503 and FS/601 arrive with one line each. FZ/501 is left out of both counts.
        EXPECT_TRUE(pokazano(boxes, QStringLiteral("Sukces."), QStringLiteral("PRZENIOSIONO 2 FAKTUR oraz 2 POZYCJI!")));
    }
    // FZ/501 must be missing altogether. If its header had stayed, the next run would take the
    // invoice for one already moved and its lines would never come.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID FROM DOK_FZ ORDER BY ID"))), tekst({QStringLiteral("503")}));
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID FROM RE_FZ ORDER BY ID"))), tekst({QStringLiteral("4")}));

    wykonaj(nast, QStringLiteral("UPDATE T_LIMIT SET L = 99999999999"));
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    // No table group is chosen, so the summary of tables reads zero while the invoices are still
    // moved.
    ASSERT_EQ(konwertuj(false, {QStringLiteral("FAKTURY_VAT")}), YearTurn::Result::Done);
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Aktualizacja."),
                         QStringLiteral("AKTUALIZACJA WYKONANA LICZBA TABEL W KTÓRYCH NASTĄPIŁY ZMIANY 0\n\nLICZBA REKORDÓW 0")));
    // Only FZ/501 with its two lines is left to move. The invoices from the first run are not
    // counted again.
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Sukces."), QStringLiteral("PRZENIOSIONO 1 FAKTUR oraz 2 POZYCJI!")))
        << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, ID_FAKTURY, NETTO FROM RE_FZ ORDER BY ID"))),
              tekst({QStringLiteral("1|501|1234567.8901"), QStringLiteral("2|501|9999999999.9999"), QStringLiteral("4|503|0.0700")}));
}

// A row whose identifier the target has taken (outside key mode) gets the target's next
// generator value; binary blobs copy and only the columns both tables have are named.
TEST_F(Konwersja, TakenIdentifierTakesTheGeneratorAndBinaryBlobsCopy)
{
    // Added to both databases, so the blob is among the columns they share and must be copied.
    for (const QString &baza : {zrodlo, nast})
        wykonaj(baza, QStringLiteral("ALTER TABLE KL_WALUTY ADD LOGO BLOB SUB_TYPE 0"));
    wykonaj(zrodlo, QStringLiteral("ALTER TABLE KL_WALUTY ADD TYLKO_ZRODLO INTEGER"));
    // The run cannot name this column in its insert, so the target's default "cel" must appear in
    // the copied rows. The column added to the source alone must be passed over without an error.
    wykonaj(nast, QStringLiteral("ALTER TABLE KL_WALUTY ADD TYLKO_CEL VARCHAR(5) DEFAULT 'cel'"));
    // A start value that is already stored, so the run has none to work out.
    wykonaj(nast, QStringLiteral("UPDATE KL_PARAMETRY SET GENERATOR_START = 2000"));
    // Already beyond the start value of 2000. The identifier 2101 expected below shows that the
    // run does not move it back.
    wykonaj(nast, QStringLiteral("SET GENERATOR GEN_KL_WALUTY_ID TO 2100"));
    wykonaj(nast, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (2005, 'JPY', 'jen')"));
    // The same identifier as the target's JPY but another symbol: a new row that cannot keep its
    // number.
    wykonaj(zrodlo, QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS, TYLKO_ZRODLO) VALUES (2005, 'CHF', 'frank', 7)"));
    QByteArray logo;
    // 70000 bytes running through all 256 values: zero bytes would cut the data short if it were
    // treated as text, and the length exceeds the 65535 bytes one blob segment can hold.
    for (int i = 0; i < 70000; ++i)
        logo.append(char(i % 256));
    wykonaj(zrodlo, QStringLiteral("UPDATE KL_WALUTY SET LOGO = ? WHERE SYMBOL = 'PLN'"), {logo});
    zaloguj();

    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    ASSERT_EQ(konwertuj(false, {QStringLiteral("Słowniki(KL)")}), YearTurn::Result::Done);
    for (const testenv::RecordedBox &b : boxes.boxes())
        EXPECT_NE(b.caption, QStringLiteral("Generator start.")) << "a stored start value is used as it stands";
    // CHF moves from 2005 to 2101, one past the generator's 2100, while JPY keeps its number.
    EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT ID, SYMBOL, TYLKO_CEL FROM KL_WALUTY WHERE ID >= 2000 ORDER BY ID"))), tekst((QStringList{QStringLiteral("2005|JPY|cel"), QStringLiteral("2101|CHF|cel")})));
    EXPECT_EQ(wartosc(nast, QStringLiteral("SELECT LOGO FROM KL_WALUTY WHERE SYMBOL = 'PLN'")).toByteArray(), logo);
    // A row whose identifier is free keeps it, even when it is 0. The generator is used only in
    // case of a clash.
    EXPECT_EQ(wartosc(nast, QStringLiteral("SELECT ID FROM KL_WALUTY WHERE SYMBOL = 'PLN'")).toInt(), 0);
    // Only the dictionaries group ran: no counterparties, no invoices.
    EXPECT_EQ(ile(nast, QStringLiteral("KL_KONTAKT")), 1);
}

// Every stop comes before anything is written: the box tells why and the log keeps it.
struct Stop {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    // WritesNothing also uses it to tell the cases apart.
    const char *nazwa;
    // Brings the two databases into the state that must stop the run. It is a plain function
    // pointer, so the lambdas in the table cannot capture anything.
    void (*przygotuj)(const QString &zrodlo, const QString &nast);
    // The complete text of the expected box, in UTF-8.
    const char *tekst;
};

const Stop kStopy[] = {
    {"RozneWersje",
     [](const QString &zrodlo, const QString &nast) {
         wykonaj(zrodlo, QStringLiteral("UPDATE KL_PARAMETRY SET WERSJA = '4.1.16.26 '"));
         wykonaj(nast, QStringLiteral("UPDATE KL_PARAMETRY SET WERSJA = '4.1.17.04'"));
     },
     "NIEZGODNE WERSJE BAZ DANYCH : \n\n Wersja źródła [4.1.16.26]\n Wersja celu [4.1.17.04]"
     "\n\n Należy zaktualizować bazy do tej samej wersji!!"},
    {"WersjaNieczytelna",
     [](const QString &, const QString &nast) { wykonaj(nast, QStringLiteral("DELETE FROM KL_PARAMETRY")); },
     "NIEZGODNE WERSJE BAZ DANYCH : \n\n Nie można określić wersji jednej z baz danych."
     "\n\n Należy zaktualizować bazy do tej samej wersji!!"},
    {"BrakGeneratorStart",
     [](const QString &, const QString &nast) { wykonaj(nast, QStringLiteral("ALTER TABLE KL_PARAMETRY DROP GENERATOR_START")); },
     "BRAK ZDEFINIOWANEGO POLA GENERATOR_START TABELI KL_PARAMETRY!!"},
};

// Joins the two-database fixture with a parameter, so each stop gets freshly prepared databases.
class KonwersjaStop : public Konwersja, public ::testing::WithParamInterface<Stop> {};

TEST_P(KonwersjaStop, WritesNothing)
{
    // Comes before the login because one case drops a column, a schema change to make before the
    // session is connected.
    GetParam().przygotuj(zrodlo, nast);
    // Were the run to go on in spite of the stop, this value would raise the target's generators
    // and show up in the check below.
    wykonaj(zrodlo, QStringLiteral("SET GENERATOR GEN_KL_WALUTY_ID TO 45210"));
    faktury();
    const qint64 przed = generator(nast, QStringLiteral("GEN_KL_WALUTY_ID"));
    zaloguj();
    testenv::Responder boxes;
    // A commit after every row means that anything written before the stop would be permanent and
    // visible to the checks.
    EXPECT_NE(konwertuj(true, {}, 1), YearTurn::Result::Done);
    // Exactly one box: neither a summary nor the message about the start value may follow the
    // stop.
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QStringLiteral("\n--\n")).toStdString();
    // The caption is the same for all stops, also for the missing column. The cases are told apart
    // by the text.
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Niezgodne wersje baz danych."));
    EXPECT_EQ(boxes.last().text, QString::fromUtf8(GetParam().tekst));
    EXPECT_EQ(boxes.last().icon, Icon::Error);
    EXPECT_EQ(ile(nast, QStringLiteral("KL_WALUTY")), 0);
    EXPECT_EQ(ile(nast, QStringLiteral("DOK_FZ")), 0);
    EXPECT_EQ(generator(nast, QStringLiteral("GEN_KL_WALUTY_ID")), przed);
    // In the excepted case the column itself has been dropped, so selecting it would fail.
    if (QString::fromLatin1(GetParam().nazwa) != QStringLiteral("BrakGeneratorStart")) {
        // Asks for stored values only. The list is empty both when the value is null and when the
        // parameter row has been deleted.
        EXPECT_EQ(tekst(wierszeBazy(nast, QStringLiteral("SELECT GENERATOR_START FROM KL_PARAMETRY WHERE GENERATOR_START IS NOT NULL"))), tekst(QStringList()));
    }
    EXPECT_TRUE(dziennik().contains(QStringLiteral("[KONWERSJA]Niezgodne wersje baz danych."))) << dziennik().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stopy, KonwersjaStop, ::testing::ValuesIn(kStopy),
                         [](const ::testing::TestParamInfo<Stop> &i) { return std::string(i.param.nazwa); });

// The question at log-in names both databases and years; the window runs the checked groups
// and closes itself.
TEST_F(Konwersja, QuestionOpensTheWindowWhichRunsTheCheckedGroups)
{
    zaloguj();
    const QString nazwa = s.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY WHERE ID = ?"), {s.bazaId()}).toString();
    testenv::Responder boxes;
    // The Yes answers the opening question, which has to be the first box. Later questions get No.
    boxes.answer(Button::Yes);
    boxes.setFallback(Button::No);
    QStringList log;
    // The texts are copied out inside the handler, because the window no longer exists when
    // vAktualizacjaBazaModalne returns.
    QString etykieta;
    // Registered before the modal call, which does not return until the window has closed.
    auto okno = testenv::whenDialogShown(QStringLiteral("frmAktualizacjaBaza"), [&](QDialog *d) {
        auto *f = qobject_cast<TfrmAktualizacjaBaza *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Konwersja bazy danych na przełomie roku"));
        EXPECT_TRUE(f->bDoNastepnego());
        EXPECT_FALSE(f->bZPoprzedniego());
        ASSERT_EQ(f->chlKat->count(), 10);
        // Called directly so that the window is in its activated state before the label is read.
        f->FormActivate();
        etykieta = f->lblStatus->text();
        f->chlKat->item(3)->setCheckState(Qt::Checked); // Kontrahenci(KK)
        // The bars follow the run: the table bar reaches the last of the 62 tables, the record
        // bar the rows of a table.
        int tabela = 0, rekord = 0;
        // Keeps the highest value seen, since a bar that restarts for each table would say little
        // by its final position. The connections must be made before the run starts.
        QObject::connect(f->pgbTabela, &QProgressBar::valueChanged, [&](int v) { tabela = std::max(tabela, v); });
        QObject::connect(f->pgbStatus, &QProgressBar::valueChanged, [&](int v) { rekord = std::max(rekord, v); });
        // The whole conversion runs inside this call, so the bars and the list can be examined on
        // the next lines.
        f->actKopiuj->trigger();
        // Only one group is checked, yet the bar reaches 62: it advances over skipped tables as
        // well.
        EXPECT_EQ(tabela, 62);
        EXPECT_GE(rekord, 1);
        for (int i = 0; i < f->lstStatus->count(); ++i)
            log << f->lstStatus->item(i)->text();
    });
    // The second argument is the force flag. It is off here, so the question appears only because
    // SetUp set SPRAWDZ_BAZA to 1.
    dmMain->vAktualizacjaBazaModalne(nullptr, false);
    EXPECT_TRUE(okno.fired());
    EXPECT_EQ(frmAktualizacjaBaza, nullptr);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Potwierdzenie aktualizacji."));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Czy chcesz dokonać aktualizacji bazy [") + nazwa
                                         + QStringLiteral("] do bazy [Firma 2011] na przełomie lat 2010/2011??"));
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Question);
    EXPECT_TRUE(pokazano(boxes, QStringLiteral("Aktualizacja baz danych."),
                         QStringLiteral("Wybierz odpowiednie grupy tabel do aktualizacji po czym naciśnij\nprzycisk na dole.")));
    EXPECT_EQ(etykieta, QStringLiteral("WCIŚNIJ PRZYCISK PONIŻEJ ABY AKTUALIZOWAĆ DANE"));
    // The pair of checks shows that the list names only tables of the chosen group: KL_KONTAKT
    // belongs to it and KL_WALUTY does not.
    EXPECT_TRUE(log.contains(QStringLiteral("KONWERSJA TABELI [ KL_KONTAKT ]"))) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("KONWERSJA TABELI [ KL_WALUTY ]")));
    EXPECT_EQ(ile(nast, QStringLiteral("KL_WALUTY")), 0);
    // The KK group brings the counterparty's bank account of the start data.
    EXPECT_EQ(ile(nast, QStringLiteral("KL_BANK_KONTO")), ile(zrodlo, QStringLiteral("KL_BANK_KONTO")));

    // Without the database's flag and without force nothing is asked.
    s.admin(QStringLiteral("UPDATE AD_BAZY SET SPRAWDZ_BAZA = 0 WHERE ID = ?"), {s.bazaId()});
    // Removes the boxes of the first part, so the final count covers only the second call.
    boxes.clear();
    // The administration data must be opened anew, or the session would go on reading the old flag
    // from its snapshot.
    s.utworzDane();
    zaloguj();
    dmMain->vAktualizacjaBazaModalne(nullptr, false);
    // Zero boxes means that neither the question nor any message of a run appeared.
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
