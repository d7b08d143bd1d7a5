// Database error texts from real engine errors, the refusal for a dataset being edited, and
// the daily log as it lands on disk.

#include "testing/sesja.h"

#include "testing/dbfixture.h"
#include "testing/fbserver.h"
#include "testing/responder.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/codepage.h>
#include <sys/settings.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Provokes database errors and compares the text TdmMain::sPobierzWyjatekSQL makes of each, then
// reads back the files vZapisLog writes. BledyBazy gives each of its tests a database copied from
// a template of this script, where blad runs one statement, rolls back and returns the caught
// fb::Error. Errors that are hard to provoke are built by hand from codes and engine lines.
// SesjaZDziennikiem points dmMain->sSciezkaInstalacji at a temporary folder before anything is
// logged, since that field decides where the log lands. The tests lean on the rows below: document
// 1 is open, document 2 is closed by STAN = 1, and the sum stands 0.01 under its limit.
const char *kSchemat = R"SQL(
CREATE TABLE T_DOKUMENT (ID INTEGER NOT NULL PRIMARY KEY, NUMER VARCHAR(20), STAN INTEGER);
CREATE UNIQUE INDEX T_DOKUMENT_NUMER ON T_DOKUMENT (NUMER);
CREATE TABLE T_POZYCJA (ID INTEGER NOT NULL PRIMARY KEY, DOKUMENT_ID INTEGER,
  CONSTRAINT FK_POZYCJA_DOKUMENT FOREIGN KEY (DOKUMENT_ID) REFERENCES T_DOKUMENT (ID));
CREATE EXCEPTION E_ZAMKNIETY 'Dokument jest zamknięty, zmiana niemożliwa';
SET TERM ^ ;
CREATE TRIGGER T_DOKUMENT_BU FOR T_DOKUMENT BEFORE UPDATE AS
BEGIN
  IF (OLD.STAN = 1) THEN EXCEPTION E_ZAMKNIETY;
  IF (NEW.STAN = 2) THEN EXCEPTION E_ZAMKNIETY 'Pierwsza linia' || ASCII_CHAR(10) || 'druga linia';
END^
SET TERM ; ^
INSERT INTO T_DOKUMENT (ID, NUMER, STAN) VALUES (1, 'FV/1', 0);
INSERT INTO T_DOKUMENT (ID, NUMER, STAN) VALUES (2, 'FV/2', 1);
CREATE DOMAIN T_KWOTA AS NUMERIC(15,2) DEFAULT 0 CHECK (VALUE BETWEEN -9999999999999.99 AND 9999999999999.99);
CREATE TABLE T_KWOTY (ID INTEGER NOT NULL PRIMARY KEY, KWOTA T_KWOTA);
CREATE TABLE T_SUMA (ID INTEGER NOT NULL PRIMARY KEY, SUMA T_KWOTA);
SET TERM ^ ;
CREATE TRIGGER T_KWOTY_AI FOR T_KWOTY AFTER INSERT AS
BEGIN
  UPDATE T_SUMA SET SUMA = SUMA + NEW.KWOTA WHERE ID = 1;
END^
SET TERM ; ^
INSERT INTO T_SUMA (ID, SUMA) VALUES (1, 9999999999999.98);
)SQL";

// A session whose installation folder takes the program's day's log, and what a day's file holds.
struct SesjaZDziennikiem {
    // A constructor cannot use the ASSERT macros, which return from the function, so the result of
    // mkpath is kept in bFolder for the test to check.
    SesjaZDziennikiem() : instalacja(s.folder.file(QStringLiteral("kelm"))), bFolder(QDir().mkpath(instalacja))
    {
        dmMain->sSciezkaInstalacji = instalacja;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // that need a line check isEmpty first or compare the whole content.
    QByteArray zawartosc(const QString &plik) const
    {
        QFile f(instalacja + QStringLiteral("/log/") + plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The name is built from the date at the moment of the call, for example 20110303.txt for 3
    // March 2011.
    QByteArray dzisiejszy() const { return zawartosc(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")); }

    // The order of these members matters: the responder is in place before the session starts and
    // outlives it, instalacja is built from s.folder, and bFolder comes from making the folder
    // instalacja names.
    testenv::Responder boxes;
    sesja::Sesja s;
    const QString instalacja;
    const bool bFolder; // the folder made
};

class BledyBazy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works on its own copy, so what one test commits, such as new tables or
        // amounts, is not seen by another.
        sciezka = testenv::copyDatabase(testenv::templateFromScript(QStringLiteral("bledy"), QString::fromUtf8(kSchemat)),
                                        folder);
    }

    // The error the engine raises for a statement.
    fb::Error blad(const QString &sql, const QVariantList &wartosci = {})
    {
        // A fresh connection for each statement, closed on return, so that no transaction state
        // passes from one case to the next.
        testenv::Connection c(sciezka);
        try {
            fb::executeImmediate(c.db, c.tr, sql, wartosci);
        } catch (const fb::Error &e) {
            // The rollback comes before the return, so a table of cases can use the same ID again
            // and again and the order of its rows does not matter.
            c.tr.rollback();
            return e;
        }
        c.tr.rollback();
        // A function that returns a value cannot use FAIL, so the failure is recorded and an empty
        // error is returned; the caller's own comparison then runs on that empty error.
        ADD_FAILURE() << "no error from: " << sql.toStdString();
        return fb::Error(QString());
    }

    testenv::TempFolder folder;
    QString sciezka;
};

struct PrzypadekBledu {
    const char *nazwa;
    const char *sql;
    // Usually the whole expected text; in the test of amounts it is only the figure, which is put
    // into a shared sentence.
    const char *tekst;
};

// Shared by two cases, because storing such a character and searching for it must give the same
// advice.
const char *const kZnakSpozaStrony = "Tekst zawiera znak, którego baza danych nie może zapisać ani wyszukać (spoza "
                                     "polskiej strony kodowej Windows-1250, na przykład cyrylicę albo emotikonę). Usuń "
                                     "ten znak i powtórz operację.";

TEST_F(BledyBazy, TextsOfRealErrors)
{
    // The lengths in the expected texts can be counted. The literal 'FV/' with 30 digits has 33
    // characters, and the update joins 30 digits to the stored 'FV/1', which gives 34. Any update
    // of document 2 is refused because its STAN is 1, while document 1 is refused only when the
    // new STAN is 2.
    const PrzypadekBledu przypadki[] = {
        // A trigger's refusal reaches the user in its own words.
        {"user_exception", "UPDATE T_DOKUMENT SET NUMER = 'X' WHERE ID = 2",
         "Dokument jest zamknięty, zmiana niemożliwa"},
        // A message given by the trigger, even one of several lines, comes whole.
        {"user_exception_multiline", "UPDATE T_DOKUMENT SET STAN = 2 WHERE ID = 1", "Pierwsza linia\ndruga linia"},
        {"unknown_table", "SELECT * FROM T_NIE_MA", "Nieokreślony błąd składni SQL : Nieznana tabela "},
        {"primary_key", "INSERT INTO T_DOKUMENT (ID, NUMER) VALUES (1, 'FV/9')", "Naruszuno index tabeli"},
        {"unique_index", "INSERT INTO T_DOKUMENT (ID, NUMER) VALUES (9, 'FV/1')", "Naruszono klucz główny"},
        {"foreign_key", "INSERT INTO T_POZYCJA (ID, DOKUMENT_ID) VALUES (1, 77)",
         "Naruszono klucz obcy odwołujący się do tej tabeli."},
        // A text longer than its column says so, whichever way the engine reports it.
        {"too_long_literal", "INSERT INTO T_DOKUMENT (ID, NUMER) VALUES (9, 'FV/123456789012345678901234567890')",
         "Tekst jest za długi dla pola bazy danych (dopuszczalna długość 20, podano 33)"},
        {"too_long_in_update", "UPDATE T_DOKUMENT SET NUMER = NUMER || '123456789012345678901234567890' WHERE ID = 1",
         "Tekst jest za długi dla pola bazy danych (dopuszczalna długość 20, podano 34)"},
        // A letter the database's code page has no place for was told as a number out of range.
        {"cyrillic_stored", "INSERT INTO T_DOKUMENT (ID, NUMER) VALUES (9, 'Жук')", kZnakSpozaStrony},
        {"emoji_searched", "SELECT COUNT(*) FROM T_DOKUMENT WHERE NUMER = 'FV\U0001F600'", kZnakSpozaStrony},
    };
    for (const PrzypadekBledu &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The statements hold Cyrillic, an emoji and Polish letters as UTF-8, so a Latin-1
        // conversion would send other characters to the engine.
        const fb::Error e = blad(QString::fromUtf8(p.sql));
        // The engine's own message is printed on a mismatch, since the translated text alone does
        // not show which error was raised.
        EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e), QString::fromUtf8(p.tekst)) << e.message().toStdString();
    }
}

// An amount beyond what an amount column holds, written straight or by a trigger's sum, is
// named with its figures; one that fits is stored.
TEST_F(BledyBazy, AnAmountBeyondTheColumnIsNamedWithItsFigures)
{
    // The sentence is the same for each case; only %1 changes, and it shows the amount with a
    // decimal comma although the SQL writes a point.
    const QString tekst = QStringLiteral("Kwota %1 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem i 2 po "
                                         "przecinku).");
    // The limit is 9999999999999.99, so 10000000000000.00 is the first amount above it. In the
    // last case the inserted 0.02 itself fits, but 9999999999999.98 + 0.02 = 10000000000000.00
    // does not, and the text must name the sum, not the inserted amount.
    const PrzypadekBledu przypadki[] = {
        {"one_grosz_above", "INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, 10000000000000.00)", "10000000000000,00"},
        {"one_grosz_below", "INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, -10000000000000.00)", "-10000000000000,00"},
        {"sixteen_digits", "INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, 12345678901234.56)", "12345678901234,56"},
        // The sum stands a grosz below the limit: two more pass it inside the trigger.
        {"a_triggers_sum", "INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, 0.02)", "10000000000000,00"},
    };
    for (const PrzypadekBledu &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fb::Error e = blad(QString::fromUtf8(p.sql));
        EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e), tekst.arg(QLatin1String(p.tekst))) << e.message().toStdString();
    }
    // The accepted amounts go through one connection and are kept. The first lifts the sum from
    // 9999999999999.98 to exactly 9999999999999.99, the highest value allowed; the second takes
    // the same figure away and leaves 0.00. ID 1 is still free because the refused inserts were
    // rolled back.
    testenv::Connection c(sciezka);
    fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, 0.01)"));
    fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO T_KWOTY (ID, KWOTA) VALUES (2, -9999999999999.99)"));
    // The sum is read below through a call that gets only the path of the database, so the work
    // must be committed first.
    c.tr.commit();
    // The cast to text lets the amount be compared digit by digit, with no rounding through a
    // floating-point number.
    EXPECT_EQ(testenv::runStatement(sciezka, QStringLiteral("SELECT CAST(SUMA AS VARCHAR(30)) FROM T_SUMA")).toString(),
              QStringLiteral("0.00"));
}

TEST_F(BledyBazy, ATooLongBoundValueIsNotReportedAsAnUnknownTable)
{
    // The engine wraps a bound value's truncation in the general statement error, the code the
    // table gives to an unknown table.
    const fb::Error e = blad(QStringLiteral("UPDATE T_DOKUMENT SET NUMER = ? WHERE ID = 1"),
                             {QStringLiteral("FV/123456789012345678901234567890")});
    // Pins the code on purpose: it is the same one an unknown table gives, so the right text can
    // come only from looking at the engine's lines as well.
    EXPECT_EQ(e.errorCode(), 335544569) << e.message().toStdString();
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e),
              QStringLiteral("Tekst jest za długi dla pola bazy danych (dopuszczalna długość 20, podano 33)"));

    // Another statement error under that code names no table either: the engine's own lines.
    const fb::Error kolumna = blad(QStringLiteral("SELECT NIE_MA FROM T_DOKUMENT"));
    EXPECT_EQ(kolumna.errorCode(), 335544569);
    // Both sides are needed: the text must not speak of a table, and it must still carry the name
    // of the missing column so that the cause can be found.
    EXPECT_FALSE(TdmMain::sPobierzWyjatekSQL(kolumna).contains(QLatin1String("Nieznana tabela")));
    EXPECT_TRUE(TdmMain::sPobierzWyjatekSQL(kolumna).contains(QLatin1String("NIE_MA")));
}

// Holds the engine to the number and order of message lines that telling the errors apart depends
// on. If an engine upgrade changes them, this test shows the cause, while the tests of the final
// texts show only the result.
TEST_F(BledyBazy, EngineMessageShapesTheTextsRelyOn)
{
    // A named exception: "exception N", its name, its message, the place.
    const fb::Error wyjatek = blad(QStringLiteral("UPDATE T_DOKUMENT SET NUMER = 'X' WHERE ID = 2"));
    ASSERT_EQ(wyjatek.lines().size(), 4) << wyjatek.message().toStdString();
    EXPECT_TRUE(wyjatek.lines().at(0).startsWith(QLatin1String("exception ")));
    EXPECT_EQ(wyjatek.lines().at(1), QStringLiteral("E_ZAMKNIETY"));
    EXPECT_EQ(wyjatek.lines().at(2), QStringLiteral("Dokument jest zamknięty, zmiana niemożliwa"));

    const fb::Error tabela = blad(QStringLiteral("SELECT * FROM T_NIE_MA"));
    EXPECT_EQ(tabela.errorCode(), 335544569);
    // Five lines here, against two for the key violation below: an unknown table is reported at
    // greater length than a broken key.
    EXPECT_EQ(tabela.lines().size(), 5) << tabela.message().toStdString();

    const fb::Error klucz = blad(QStringLiteral("INSERT INTO T_DOKUMENT (ID, NUMER) VALUES (1, 'FV/9')"));
    EXPECT_EQ(klucz.errorCode(), 335544665);
    EXPECT_EQ(klucz.lines().size(), 2) << klucz.message().toStdString();
}

// Another user's change of the same row: the user reads a Polish sentence saying so, the
// engine's codes and text go to the day's log.
TEST_F(BledyBazy, ChangeMeetingAnotherUsersChangeIsToldInPolish)
{
    // Created before the first conflict and kept for both rounds, so the log goes to the temporary
    // folder and the day's file gathers the lines of each round.
    const SesjaZDziennikiem dziennik;
    ASSERT_TRUE(dziennik.bFolder);
    const QStringList czekanie[] = {
        // The other change not yet committed, this one not waiting: the lock conflict.
        {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")},
        // The other change committed after this snapshot began: the update conflict.
        {QStringLiteral("concurrency"), QStringLiteral("wait")},
    };
    for (const QStringList &parametry : czekanie) {
        SCOPED_TRACE(parametry.join(QLatin1Char(' ')).toStdString());
        testenv::Connection druga(sciezka);
        // Isolation and waiting are fixed when a transaction starts, so the parameters must be set
        // before start.
        druga.tr.setParams(parametry);
        druga.tr.start();
        // This read comes before the other connection touches the row, so in the concurrency round
        // the snapshot is certainly older than the other change.
        fb::executeImmediate(druga.db, druga.tr, QStringLiteral("SELECT COUNT(*) FROM T_DOKUMENT"));
        {
            testenv::Connection pierwsza(sciezka);
            // Setting NUMER to itself changes no value but still writes a new version of the row,
            // and that is enough to conflict. Document 1 is open, so the trigger lets the update
            // through.
            fb::executeImmediate(pierwsza.db, pierwsza.tr, QStringLiteral("UPDATE T_DOKUMENT SET NUMER = NUMER WHERE ID = 1"));
            // In the concurrency round the second transaction waits for locks. Both connections
            // run in this one thread, so an uncommitted change here would leave the update below
            // waiting without end.
            if (parametry.contains(QStringLiteral("concurrency")))
                pierwsza.tr.commit();
            try {
                fb::executeImmediate(druga.db, druga.tr, QStringLiteral("UPDATE T_DOKUMENT SET NUMER = 'B' WHERE ID = 1"));
                // Ends the whole test, not just this round, because FAIL returns from the
                // function.
                FAIL() << "the second change must conflict";
            } catch (const fb::Error &e) {
                const QString tekst = TdmMain::sPobierzWyjatekSQL(e);
                EXPECT_EQ(tekst, QStringLiteral("Rekord jest właśnie zmieniany przez innego użytkownika. Zaczekaj, aż "
                                                "zakończy zmiany, i spróbuj ponownie."))
                    << e.message().toStdString();
                const QByteArray zapis = dziennik.dzisiejszy();
                ASSERT_FALSE(zapis.isEmpty());
                // The code is taken from the caught error and not written as a constant, because
                // the two rounds reach the conflict by different ways.
                EXPECT_TRUE(zapis.contains(QStringLiteral("[Konflikt zmian]IB code error: %1").arg(e.errorCode()).toLatin1()));
            }
            // Only the nowait round still has an open transaction here; in the other one the
            // commit has already ended it.
            if (pierwsza.tr.active())
                pierwsza.tr.rollback();
        }
        druga.tr.rollback();
    }
    // A save that found its row changed since it was read is the program's own finding, no
    // engine code: its text stands alone.
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(fb::RowChangedError(QStringLiteral("DOK_FS"))),
              QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały zapisane."));
}

// Every refusal the engine gives reaches the user as a Polish sentence naming its cause; the
// engine's codes and words go to the day's log, never to the user.
TEST_F(BledyBazy, EngineErrorsReachTheUserInPolishAndTheirWordsTheLog)
{
    const SesjaZDziennikiem dziennik;
    ASSERT_TRUE(dziennik.bFolder);
    {
        testenv::Connection c(sciezka);
        // Each statement is committed on its own, so the domain is in place before the table that
        // uses it, and the connections blad opens later see both.
        for (const char *ddl : {"CREATE DOMAIN T_DODATNIA AS INTEGER CHECK (VALUE > 0)",
                                "CREATE TABLE T_ILOSCI (ID INTEGER NOT NULL PRIMARY KEY, ILOSC T_DODATNIA, "
                                "NAZWA VARCHAR(10) NOT NULL, CENA INTEGER, CONSTRAINT T_ILOSCI_CENA CHECK (CENA < 100))"}) {
            fb::executeImmediate(c.db, c.tr, QString::fromUtf8(ddl));
            c.tr.commit();
        }
    }
    // Each row breaks exactly one rule: -5 fails VALUE > 0, NULL fails NOT NULL, and 500 fails
    // CENA < 100. NUMERIC(4,0) is kept in a 16-bit number whose top is 32767, so 123456 goes past
    // it. RDB$DATABASE holds a single row, which makes it a handy source for a bare expression.
    const PrzypadekBledu przypadki[] = {
        {"a domain's check", "INSERT INTO T_ILOSCI (ID, ILOSC, NAZWA) VALUES (1, -5, 'a')",
         "Wartość -5 nie spełnia warunków pola ILOSC (tabela T_ILOSCI)."},
        {"not null", "INSERT INTO T_ILOSCI (ID, ILOSC, NAZWA) VALUES (1, 5, NULL)",
         "Pole NAZWA (tabela T_ILOSCI) musi mieć wartość."},
        {"a table's check", "INSERT INTO T_ILOSCI (ID, ILOSC, NAZWA, CENA) VALUES (1, 5, 'a', 500)",
         "Wiersz nie spełnia warunku T_ILOSCI_CENA tabeli T_ILOSCI."},
        {"an amount's sum past its column", "INSERT INTO T_KWOTY (ID, KWOTA) VALUES (1, 0.02)",
         "Kwota 10000000000000,00 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem i 2 po przecinku)."},
        {"division by zero", "SELECT 1 / 0 FROM RDB$DATABASE", "Obliczenie w bazie danych dzieli przez zero."},
        {"a number past its type", "SELECT CAST(123456 AS NUMERIC(4,0)) FROM RDB$DATABASE",
         "Wynik obliczenia w bazie danych wykracza poza zakres liczby."},
        {"a text that is no number", "SELECT CAST('abc' AS INTEGER) FROM RDB$DATABASE",
         "Wartość „abc” nie jest liczbą ani datą, której wymaga baza danych."},
    };
    for (const PrzypadekBledu &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fb::Error e = blad(QString::fromUtf8(p.sql));
        EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e), QString::fromUtf8(p.tekst)) << e.message().toStdString();
    }
    // A code of no sentence of its own is still said in Polish, with its code.
    const fb::Error inny({335544334}, -413, QStringLiteral("conversion error from string \"x\""));
    // Built by hand with two lines of engine text, so that the user's sentence can be compared
    // whole while the engine's words are looked for in the log.
    const fb::Error obcy({335544779}, -802, QStringLiteral("some refusal\nof the engine"));
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(obcy),
              QStringLiteral("Baza danych odmówiła wykonania operacji (kod błędu 335544779, kod SQL -802). Opis błędu "
                             "zapisano w dzienniku programu."));
    // The English word "error" stands in the first message, so finding it in the result would mean
    // that the engine's text had passed through to the user.
    for (const fb::Error &e : {inny, obcy})
        EXPECT_FALSE(TdmMain::sPobierzWyjatekSQL(e).contains(QLatin1String("error"))) << e.message().toStdString();
    const QByteArray zapis = dziennik.dzisiejszy();
    ASSERT_FALSE(zapis.isEmpty());
    // The heading has Polish letters whose bytes depend on the encoding: ł is C5 82 in UTF-8 but
    // B3 in code page 1250. Either form is accepted, as this check is about the words; the exact
    // bytes are checked in the Log tests.
    EXPECT_TRUE(zapis.contains("[Błąd bazy danych]IB code error: 335544779 SQL code: -802 some refusal")
                || zapis.contains(sys::toCp1250(QStringLiteral("[Błąd bazy danych]IB code error: 335544779 SQL code: -802 some refusal"))))
        << zapis.toStdString();
    // These words come from the refused inserts in the loop, so errors with a sentence of their
    // own are logged too, not only the one with the general text.
    EXPECT_TRUE(zapis.contains("validation error for column")) << zapis.toStdString();
}

TEST(Bledy, MissingDatabaseFile)
{
    testenv::TempFolder folder;
    fb::Database baza;
    // The temporary folder is new and nothing makes this file in it, so opening must fail.
    baza.setDatabaseName(folder.file(QStringLiteral("brak.fdb")));
    baza.setParams({QStringLiteral("user_name=SYSDBA")});
    try {
        baza.open();
        FAIL() << "a missing file must not open";
    } catch (const fb::Error &e) {
        EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e), QStringLiteral("Baza nie istnieje")) << e.message().toStdString();
    }
}

// The engine's input-output error on a full disk or a damaged file read as "Baza nie istnieje".
TEST(Bledy, AFullDiskAndADamagedFileAreToldApartFromAMissingOne)
{
    struct Przypadek {
        const char *nazwa;
        // The engine's message as it would arrive, its lines separated by line feeds.
        const char *silnik;
        const char *tekst;
    };
    const Przypadek przypadki[] = {
        {"full disk", "I/O error during \"write\" operation for file \"/d/firma.fdb\"\nError while trying to write to file\n"
                      "No space left on device\nDatabase: /d/firma.fdb",
         "Brak miejsca na dysku: baza danych nie może zapisać zmian. Zwolnij miejsce na dysku i powtórz operację."},
        {"damaged file", "I/O error during \"read\" operation for file \"/d/firma.fdb\"\nError while trying to read from file",
         "Plik bazy danych jest uszkodzony albo nieczytelny. Odtwórz bazę z kopii zapasowej."},
        {"missing file", "I/O error during \"open\" operation for file \"/d/brak.fdb\"\nError while trying to open file\n"
                         "No such file or directory",
         "Baza nie istnieje"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The codes are the same in all three cases, so only the wording of the engine's lines can
        // separate a full disk, a damaged file and a missing one.
        const fb::Error e({fb::codes::io_error, 335544734}, -902, QString::fromUtf8(p.silnik));
        EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e), QString::fromUtf8(p.tekst));
    }
}

// The codes the statements above cannot raise: a refused change of the structure, a server
// that does not answer, and a refused login.
TEST_F(BledyBazy, TextsOfRealRefusals)
{
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(blad(QStringLiteral("CREATE TABLE T_DOKUMENT (ID INTEGER)"))),
              QStringLiteral("Użytkownik bazy danych nie posiada uprawnień do wykonania operacji"));

    // Tries to open a database and returns the refusal by value, so the error outlives the
    // connection object. A connection that succeeds is recorded as a failure and gives an empty
    // error.
    auto polaczenie = [](const QString &nazwa, const QString &haslo) {
        fb::Database baza;
        baza.setDatabaseName(nazwa);
        baza.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + haslo});
        try {
            baza.open();
        } catch (const fb::Error &e) {
            return e;
        }
        ADD_FAILURE() << "the connection must be refused: " << nazwa.toStdString();
        return fb::Error(QString());
    };
    // Port 1 of this computer: nothing listens there.
    const fb::Error siec = polaczenie(QStringLiteral("127.0.0.1/1:/brak/firma.fdb"), QStringLiteral("x"));
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(siec), QStringLiteral("Błąd w połączeniu sieciowym")) << siec.message().toStdString();

    // May be null; the test then ends quietly, with the checks above already made and only the
    // refused login left out.
    testenv::FirebirdServer *serwer = testenv::loopbackServer();
    if (!serwer)
        return;
    const fb::Error login = polaczenie(serwer->databaseName(QStringLiteral("brak.fdb")), QStringLiteral("zle-haslo"));
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(login), QStringLiteral("Niepoprawny login lub hasło")) << login.message().toStdString();
}

TEST(Bledy, LongMessageOfAnotherCodeIsAnUnspecifiedSyntaxError)
{
    const QString tresc = QStringLiteral("jeden\ntwa\ntrzy\ncztery");
    // Four lines under SQL code -413 get the syntax prefix in front of the general sentence. The
    // same engine code with -802 and two lines, in the test of the user's texts above, gets the
    // sentence without it.
    const fb::Error e({335544779}, -413, tresc);
    EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e),
              QStringLiteral("Nieokreślony błąd składni SQL : Baza danych odmówiła wykonania operacji (kod błędu 335544779, "
                             "kod SQL -413). Opis błędu zapisano w dzienniku programu."));
    // Line feeds in a row make no empty lines: three real lines are still a short message.
    const fb::Error krotki({335544779}, -413, QStringLiteral("jeden\n\n\ntwa\ntrzy\n"));
    EXPECT_FALSE(TdmMain::sPobierzWyjatekSQL(krotki).startsWith(QLatin1String("Nieokreślony")));
}

TEST(Bledy, RefusalForADatasetBeingEdited)
{
    // Declared before the session, so it is ready to take message boxes for as long as the session
    // lives.
    testenv::Responder boxes;
    sesja::Sesja s;
    dmMain->sErrorOtwartyZbior(QStringLiteral("FILTRY SYSTEMOWE"));
    // The expected text is exact, with its leading space and the space before the last exclamation
    // mark.
    EXPECT_EQ(boxes.last().text, QStringLiteral(" Zbiór FILTRY SYSTEMOWE znajduje się w trybie edycji lub dopisu! "
                                                "Operacja nie możliwa do wykonania !"));
}

// ---- the daily log

// JV started in its folder without InstallPath in the settings wrote no daily log (its folder was
// built from the setting alone): the log goes where the installation is found.
TEST(Dziennik, WithoutTheInstallPathSettingTheLogGoesWhereTheInstallationIsFound)
{
    sesja::Sesja s(true, false);
    {
        // The setting is removed here and the current folder changed below, both before
        // utworzDane, so that what it sets up has only the current folder to go by.
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
        r.deleteValue(QStringLiteral("InstallPath"));
    }
    // Remembers the current folder when it is created, so it must stand before setCurrent. Its
    // destructor puts the folder back even when an ASSERT leaves the test early, and as it is
    // declared after s it runs first, so the process has left the session's folder before s is
    // torn down.
    const struct Powrot {
        QString sFolder = QDir::currentPath();
        ~Powrot() { QDir::setCurrent(sFolder); }
    } powrot;
    ASSERT_TRUE(QDir::setCurrent(s.inst.folder));
    s.utworzDane();
    dmMain->vZapisLog(QStringLiteral("Start"), QStringLiteral("bez ustawienia folderu"));
    QFile f(s.inst.folder + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_TRUE(f.readAll().contains("[Start]bez ustawienia folderu"));
}

// Each test gets a new object and with it an empty install folder, so whole files can be compared
// without lines left by another test.
class Log : public ::testing::Test, protected SesjaZDziennikiem {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(bFolder); }
};

TEST_F(Log, LineInCodePage1250WithCrLf)
{
    // The moment is given, so both the name of the file and the time at the start of the line are
    // known in advance.
    dmMain->vZapisLog(QStringLiteral("Eksport"), QStringLiteral("Zażółć gęślą jaźń"),
                      QDateTime(QDate(2011, 3, 3), QTime(7, 5, 9)));
    // An empty first argument leaves out the square brackets altogether; the text follows the time
    // directly.
    dmMain->vZapisLog(QString(), QStringLiteral("Koniec"), QDateTime(QDate(2011, 3, 3), QTime(17, 45, 0)));
    // The bytes for ś (9C), ź (9F) and ą (B9) tell code page 1250 from ISO 8859-2, which places
    // these three letters elsewhere. The exact comparison also proves that the second call adds to
    // the file and does not replace the first line.
    const QByteArray oczekiwane = QByteArray("07:05:09 : [Eksport]Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n"
                                             "17:45:00 : Koniec\r\n");
    EXPECT_EQ(zawartosc(QStringLiteral("20110303.txt")), oczekiwane);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Log, LineFeedInsideTheTextIsWrittenAsCrLf)
{
    dmMain->vZapisLog(QStringLiteral("A"), QStringLiteral("jeden\ndwa"), QDateTime(QDate(2011, 3, 3), QTime(1, 2, 3)));
    // The second line of the text has no time of its own, so a reader of the log must take a line
    // without one as a continuation.
    EXPECT_EQ(zawartosc(QStringLiteral("20110303.txt")), QByteArray("01:02:03 : [A]jeden\r\ndwa\r\n"));
}

TEST_F(Log, EachDayHasItsOwnFile)
{
    // The two moments are two seconds apart across the end of a year, so day, month and year all
    // have to change in the file's name.
    dmMain->vZapisLog(QString(), QStringLiteral("przed"), QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59)));
    dmMain->vZapisLog(QString(), QStringLiteral("po"), QDateTime(QDate(2011, 1, 1), QTime(0, 0, 1)));
    EXPECT_EQ(zawartosc(QStringLiteral("20101231.txt")), QByteArray("23:59:59 : przed\r\n"));
    EXPECT_EQ(zawartosc(QStringLiteral("20110101.txt")), QByteArray("00:00:01 : po\r\n"));
}

TEST_F(Log, CallWithoutAMomentWritesTodaysFile)
{
    // The date is taken before and after the call because midnight may pass between them; the line
    // is then in one of the two files. On any other run both names are the same.
    const QDate przed = QDate::currentDate();
    dmMain->vZapisLog(QStringLiteral("Test"), QStringLiteral("teraz"));
    const QDate po = QDate::currentDate();
    const QByteArray a = zawartosc(przed.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    const QByteArray b = zawartosc(po.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    const QByteArray linia = a.isEmpty() ? b : a;
    // Eight characters are the time HH:mm:ss. The exact size also shows that the file holds this
    // one line and nothing else, and it is fatal because the time is cut from the front below.
    ASSERT_EQ(linia.size(), 8 + QByteArray(" : [Test]teraz\r\n").size()) << linia.toStdString();
    EXPECT_TRUE(linia.endsWith(" : [Test]teraz\r\n")) << linia.toStdString();
    EXPECT_TRUE(QTime::fromString(QString::fromLatin1(linia.left(8)), QStringLiteral("HH:mm:ss")).isValid());
}

TEST_F(Log, UnwritableFolderDropsTheLineSilently)
{
    const QDateTime chwila(QDate(2011, 3, 3), QTime(7, 5, 9));
    // The install folder is a file: no log folder can be made under it.
    const QString plik = s.folder.file(QStringLiteral("plik"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    dmMain->sSciezkaInstalacji = plik;
    dmMain->vZapisLog(QString(), QStringLiteral("nic"), chwila);
    // The size is still the single byte written above, so the failed attempt did not add its line
    // to the file that stands in the way.
    EXPECT_EQ(QFileInfo(plik).size(), 1);

    // A missing install folder is not made.
    const QString brak = s.folder.file(QStringLiteral("brak"));
    dmMain->sSciezkaInstalacji = brak;
    dmMain->vZapisLog(QString(), QStringLiteral("nic"), chwila);
    EXPECT_FALSE(QFileInfo::exists(brak));

    // The day's file cannot be opened.
    dmMain->sSciezkaInstalacji = instalacja;
    // A folder takes the name of the day's file, so opening it for writing fails although the log
    // folder itself exists.
    ASSERT_TRUE(QDir().mkpath(instalacja + QStringLiteral("/log/20110303.txt")));
    dmMain->vZapisLog(QString(), QStringLiteral("nic"), chwila);
    EXPECT_TRUE(QFileInfo(instalacja + QStringLiteral("/log/20110303.txt")).isDir());
    // Covers all three attempts: a log line that cannot be written is given up without a message
    // box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Log, ReadOnlyInstallFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; as root its own entry runs it as nobody";
    const QString tylkoOdczyt = s.folder.file(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(tylkoOdczyt));
    // Without the write permission the folder can be entered and read, but nothing can be made in
    // it, so the log folder cannot appear.
    QFile::setPermissions(tylkoOdczyt, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    dmMain->sSciezkaInstalacji = tylkoOdczyt;
    dmMain->vZapisLog(QString(), QStringLiteral("nic"), QDateTime(QDate(2011, 3, 3), QTime(7, 5, 9)));
    // Not fatal on purpose: the line after it must run even when this check fails, to give the
    // write permission back so that the temporary folder can be cleared away.
    EXPECT_FALSE(QFileInfo::exists(tylkoOdczyt + QStringLiteral("/log")));
    QFile::setPermissions(tylkoOdczyt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
