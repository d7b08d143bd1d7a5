// Dataset and statement helpers of the session, the wait window, and the key handlers of
// generated entry fields.

#include "testing/sesja.h"

#include "corelib/session/tfrmczekaj.h"

#include "testing/responder.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <ui/gauge.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the session's data module against a real Firebird database, together with the wait window
// and the key rules of entry fields. The fixture builds a small table before the data module
// connects to it, so the tests start from the same two rows. Calls go through dmMain on its shared
// transaction, while results are read back through the session's own helpers, which see only
// committed work. Message boxes are caught by a responder, so a test can count them and read their
// text. The key rules are static functions from an input state to an outcome and are checked with
// tables. Windows close by deferred deletion, so the pending deletions must be delivered by hand
// before a test checks that a window is gone.
void usunZamknieteOkna()
{
    // Naming the event type matters: Qt delivers a deferred deletion posted at the current loop
    // level only when asked for that type. The null receiver covers all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A session with the company database connected on dbGlowna, and a table of the test's own.
class Zbiory : public ::testing::Test {
protected:
    Zbiory() : s(true, false) {}

    void SetUp() override
    {
        // Each column serves a kind of field tested below: KWOTA an exact decimal with two places,
        // CZAS a date with time, DZIEN a date alone. NAZWA holds only 20 characters, which the
        // failed posting of an edited row relies on.
        s.firma(QStringLiteral("CREATE TABLE T_PROBA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(20), "
                               "KWOTA NUMERIC(15,2), ILOSC INTEGER, CZAS TIMESTAMP, DZIEN DATE)"));
        // A new generator stands at 0, so the first step of 1 yields 1. The generator test counts
        // on nothing else having drawn a number.
        s.firma(QStringLiteral("CREATE GENERATOR GEN_T_PROBA"));
        // The session works under the application account.
        s.firma(QStringLiteral("GRANT ALL ON T_PROBA TO PUBLIC"));
        s.firma(QStringLiteral("GRANT USAGE ON GENERATOR GEN_T_PROBA TO PUBLIC"));
        // Row 1 carries a date before 1900 on purpose, as the date mask must show it empty. Its
        // amount 1234.5 is long enough to show the thousands blank.
        s.firma(QStringLiteral("INSERT INTO T_PROBA (ID, NAZWA, KWOTA, ILOSC, CZAS, DZIEN) "
                               "VALUES (1, 'Pierwszy', 1234.5, 7, '1899-12-31 00:00:00', '2010-05-12')"));
        // Row 2 has an ordinary date and no DZIEN. Tests that order by ID can move here to compare
        // a normal CZAS with the empty one of row 1.
        s.firma(QStringLiteral("INSERT INTO T_PROBA (ID, NAZWA, KWOTA, ILOSC, CZAS) VALUES (2, 'Drugi', -3, 1, '2010-05-12 10:30:00')"));
        s.utworzDane();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null dmMain. TearDown still runs.
        ASSERT_NE(dmMain, nullptr);
        dmMain->dbGlowna->setDatabaseName(s.inst.companyDb);
        dmMain->dbGlowna->open();
        // The tests run their statements in this shared transaction and need it active; the check
        // keeps from starting it a second time.
        if (!dmMain->tsnGlowna->inTransaction())
            dmMain->tsnGlowna->start();
    }

    void TearDown() override
    {
        // A failed opening leaves its wait window alive, and it must not reach the next test
        // through the global pointer. Deleting a null pointer does nothing, so tests without a
        // window need no check.
        delete frmCzekaj;
        usunZamknieteOkna();
    }

    // Returns a query that is neither bound nor open and has no parent, so the caller owns it. The
    // object name is part of the contract: run-time fields are named after it, as queProbaID.
    std::unique_ptr<fb::Query> zapytanie(const QString &sql)
    {
        auto q = std::make_unique<fb::Query>();
        q->setObjectName(QStringLiteral("queProba"));
        q->setSql(sql);
        return q;
    }

    // Declared before the session, so it is constructed first and destroyed last. Boxes raised
    // while the session starts or shuts down are therefore caught too; swapping the two members
    // would lose that.
    testenv::Responder boxes;
    sesja::Sesja s;
};

// ---- binding and timing

TEST_F(Zbiory, PrzydzielDaneBindsOpensAndTimes)
{
    auto q = zapytanie(QStringLiteral("SELECT * FROM T_PROBA ORDER BY ID"));
    // The last argument asks for the opening at once. Tag then holds how long it took in whole
    // seconds, at least 1, and vUruchomDane later decides from it whether to show the wait window.
    dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, true);
    EXPECT_TRUE(q->active());
    EXPECT_EQ(q->database(), dmMain->dbGlowna);
    EXPECT_EQ(q->transaction(), dmMain->tsnGlowna);
    EXPECT_GE(q->Tag, 1) << "a fast opening still counts one second";
    EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Pierwszy"));

    // Without opening: closed, rebound, the time of the last opening kept.
    q->Tag = 7;
    // The query is still open on the other database when it is rebound. Tag was set to 7 by hand,
    // so finding 7 afterwards shows that a binding without an opening writes no time.
    dmMain->vPrzydzielDane(q.get(), dmMain->dbRodzic, dmMain->tsnRodzic, false);
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->database(), dmMain->dbRodzic);
    EXPECT_EQ(q->transaction(), dmMain->tsnRodzic);
    EXPECT_EQ(q->Tag, 7);
}

TEST_F(Zbiory, PrzydzielDaneSwallowsAFailedOpening)
{
    auto q = zapytanie(QStringLiteral("SELECT * FROM T_NIE_MA"));
    // No table T_NIE_MA exists, so the opening fails on the server. The error goes neither to the
    // caller nor into a box, which leaves active() as the way to tell; vUruchomDane, by contrast,
    // lets the error through.
    EXPECT_NO_THROW(dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, true));
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->Tag, 0);
    EXPECT_EQ(boxes.count(), 0);
}

// One row of the threshold table: the seconds remembered from the last opening, the threshold in
// seconds, and whether the window is expected.
struct PrzypadekCzekania {
    const char *nazwa;
    int tag;
    int prog;
    bool okno;
};

// The wait window shows while the dataset opens only when its last opening was slower than
// the threshold; the dataset keeps the longer of the two times.
TEST_F(Zbiory, UruchomDaneShowsTheWaitWindowAboveTheThreshold)
{
    // The comparison is strict: 3 against a threshold of 2 shows the window, 2 against 2 does not,
    // and 3 against 5 does not. A dataset never timed has 0 and opens without a window.
    const PrzypadekCzekania przypadki[] = {
        {"tag_3", 3, 2, true},
        {"tag_2", 2, 2, false},
        {"tag_0", 0, 2, false},
        {"tag_3_threshold_5", 3, 5, false},
    };
    for (const PrzypadekCzekania &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto q = zapytanie(QStringLiteral("SELECT * FROM T_PROBA"));
        // Bound but left closed, so that the opening under test is the one made by vUruchomDane
        // and the Tag set below is the only earlier time it can see.
        dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->iProgCzekania = p.prog;
        q->Tag = p.tag;
        bool bOkno = false;
        // The window is gone again by the time vUruchomDane returns, so its visibility has to be
        // sampled from inside the call. This hook runs just before the dataset opens, when the
        // window must already be up.
        q->beforeOpen = [&](fb::DataSet &) { bOkno = frmCzekaj && frmCzekaj->isVisible(); };
        dmMain->vUruchomDane(q.get());
        EXPECT_TRUE(q->active());
        EXPECT_EQ(bOkno, p.okno);
        EXPECT_EQ(frmCzekaj, nullptr) << "the window goes once the dataset is open";
        // The larger of the old and the new time is kept. A Tag of 3 stays at least 3 after a
        // quick opening, and a Tag of 0 rises to at least 1.
        EXPECT_GE(q->Tag, std::max(p.tag, 1));
    }
}

TEST_F(Zbiory, UruchomDaneLeavesAnOpenDatasetOpen)
{
    auto q = zapytanie(QStringLiteral("SELECT * FROM T_PROBA"));
    dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, true);
    // Moving to row 2 leaves a trace: a reopened query would stand on row 1 again. Together with
    // the counter in beforeOpen this catches both a reopening and a lost position.
    q->next();
    int otwarcia = 0;
    q->beforeOpen = [&](fb::DataSet &) { ++otwarcia; };
    q->Tag = 0;
    dmMain->vUruchomDane(q.get());
    EXPECT_EQ(otwarcia, 0);
    EXPECT_EQ(q->recNo(), 2) << "not reopened";
    // Even when there is nothing to open the time is recorded, with the same minimum of one
    // second, so the 0 set above does not survive the call.
    EXPECT_GE(q->Tag, 1);
    q->Tag = 9;
    dmMain->vUruchomDane(q.get());
    EXPECT_EQ(q->Tag, 9) << "the longer time stays";
}

TEST_F(Zbiory, UruchomDaneFailureLeavesTheWaitWindowToCloseByItself)
{
    auto q = zapytanie(QStringLiteral("SELECT * FROM T_NIE_MA"));
    dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // The threshold is not set in this test, so the window appears only because the session's
    // starting threshold lies below 3.
    q->Tag = 3;
    // The error reaches the caller and skips the removal of the window that follows a successful
    // opening. The window's running timer is then what closes it.
    EXPECT_THROW(dmMain->vUruchomDane(q.get()), fb::Error);
    ASSERT_NE(frmCzekaj, nullptr);
    EXPECT_TRUE(frmCzekaj->MyTimer->isActive());
    // Ticks are called by hand to avoid waiting for real time. Thirty steps fill the gauge of a
    // three-second window at 100 ms and the 31st closes it; the loop also ends early if the
    // pointer is cleared.
    for (int i = 0; i < 31 && frmCzekaj; ++i)
        frmCzekaj->tick();
    usunZamknieteOkna();
    EXPECT_EQ(frmCzekaj, nullptr);
}

// ---- the wait window

TEST(Czekaj, GaugeStepsAndClosingAfterTheLastStep)
{
    // Three expected seconds with a tick every 100 ms give 3000 / 100 = 30 steps. The QPointer
    // turns null when the window is destroyed, which makes the deletion visible without touching
    // freed memory.
    QPointer<TfrmCzekaj> okno = new TfrmCzekaj(nullptr, 3, 100);
    // The window does not need to come from vUruchomDane for this. The global is set by hand so
    // that the end of the test can check that the dying window clears it.
    frmCzekaj = okno;
    okno->show();
    EXPECT_EQ(okno->iKroki(), 30);
    EXPECT_EQ(okno->MyTimer->interval(), 100);
    EXPECT_TRUE(okno->MyTimer->isActive());
    QList<int> odczyty;
    for (int i = 0; i < 4; ++i) {
        okno->tick();
        odczyty << okno->cgQuery->progress();
    }
    // Progress is worked out anew from the tick number and cut down to a whole number: 100 * 1 /
    // 30 = 3, then 6, 10 and 13. Adding a rounded step of 3 each time would give 3, 6, 9, 12 and
    // never fill the gauge.
    EXPECT_EQ(odczyty, (QList<int>{3, 6, 10, 13}));
    for (int i = 4; i < 30; ++i)
        okno->tick();
    EXPECT_EQ(okno->cgQuery->progress(), 100);
    // Flushing deletions here gives the check below its meaning. Had the 30th tick already closed
    // the window, it would be destroyed now and the pointer would be null.
    usunZamknieteOkna();
    ASSERT_TRUE(okno) << "still open after 30 ticks";
    okno->tick(); // the 31st
    usunZamknieteOkna();
    EXPECT_FALSE(okno) << "closing frees the window";
    EXPECT_EQ(frmCzekaj, nullptr);
}

TEST(Czekaj, WithoutAnExpectedTimeTheWindowStaysUntilItsCreatorRemovesIt)
{
    QPointer<TfrmCzekaj> okno = new TfrmCzekaj(nullptr, 0, 100);
    okno->show();
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Prosze czekać trwa pobieranie danych"));
    EXPECT_EQ(okno->Label1->text(), QStringLiteral(" Proszę czekać , trwa pobieranie danych"));
    // Shown and left to the event loop, no timer starts that would close it.
    QCoreApplication::processEvents();
    // An expected time of 0 means unknown: there are no steps to count, so the timer must stay off
    // even after the window is shown and events are processed.
    EXPECT_FALSE(okno->MyTimer->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(okno);
    EXPECT_TRUE(okno->isVisible());
    // With no timer running, removal is up to whoever created the window; here the test plays that
    // part.
    delete okno.data();
}

// ---- statements

TEST_F(Zbiory, PobierzGenerator)
{
    // GEN_ID steps the generator and returns the new value, so two calls give 1 and 2. Firebird
    // does not take such steps back on rollback, so a number once drawn is used up.
    EXPECT_EQ(dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_T_PROBA, 1) AS ILE FROM RDB$DATABASE")), 1);
    EXPECT_EQ(dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_T_PROBA, 1) AS ILE FROM RDB$DATABASE")), 2);
    EXPECT_EQ(dmMain->iPobierzGenerator(QStringLiteral("SELECT 0 AS ILE FROM RDB$DATABASE")), 0);
    // Negative results are raised to 0. That keeps -1 free to mean failure, which the call on the
    // unknown generator below returns along with a box.
    EXPECT_EQ(dmMain->iPobierzGenerator(QStringLiteral("SELECT -5 AS ILE FROM RDB$DATABASE")), 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_NIE_MA, 1) AS ILE FROM RDB$DATABASE")), -1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral(" dmMain->iPobierzGenerator(...) \n\n")));
    // Said in Polish with its code; the engine's words (the generator's name) go to the log.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("kod błędu 335544343"))) << boxes.last().text.toStdString();
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("GEN_NIE_MA"))) << boxes.last().text.toStdString();
}

TEST_F(Zbiory, WykonajIBSQLCommitsOnlyWhenAsked)
{
    dmMain->vWykonajIBSQL(QStringLiteral("UPDATE T_PROBA SET NAZWA = 'Zmieniony' WHERE ID = 1"), true);
    // Read outside the shared transaction, so the new name can be seen only because the call
    // committed it.
    EXPECT_EQ(s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM T_PROBA WHERE ID = 1")).toString(), QStringLiteral("Zmieniony"));
    // Committing with retention keeps the same transaction running, so the next statement can
    // follow without a new start.
    EXPECT_TRUE(dmMain->tsnGlowna->inTransaction()) << "committed retaining";

    dmMain->vWykonajIBSQL(QStringLiteral("UPDATE T_PROBA SET NAZWA = 'Niezatwierdzony' WHERE ID = 2"), false);
    // The update did run in the shared transaction, but the outside reader still gets the old name
    // as long as nobody commits.
    EXPECT_EQ(s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM T_PROBA WHERE ID = 2")).toString(), QStringLiteral("Drugi"));
    // Drops the pending change, which would otherwise hold row 2 and could be committed by later
    // work in the same transaction.
    dmMain->tsnGlowna->rollback();
    EXPECT_EQ(boxes.count(), 0);

    const QString zle = QStringLiteral("UPDATE T_NIE_MA SET X = 1");
    // A failed statement does not throw; the caller learns of it only from the box, which quotes
    // the whole statement and then the server's message.
    dmMain->vWykonajIBSQL(zle, true);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral(" ERROR EXECUTING QUERY :\n") + zle
                                             + QStringLiteral("\n\n WITH MESSAGE :\n")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("T_NIE_MA")));
}

// A piece of work in the shared transaction lands whole or not at all, and a row being edited
// is posted with it; a failure leaves the transaction usable and the row in editing.
TEST_F(Zbiory, WorkInTheSharedTransactionLandsWholeOrNotAtAll)
{
    // Looks a name up by ID outside the shared transaction, so each check below tells what was
    // committed rather than what is pending.
    const auto nazwa = [this](int id) {
        return s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM T_PROBA WHERE ID = ?"), {id}).toString();
    };
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction *tr = dmMain->tsnGlowna;
    // The callback does the work and the helper commits once it returns normally, so both updates
    // become visible together.
    CSesja::vWJednostce(tr, [&] {
        fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE T_PROBA SET NAZWA = 'Raz' WHERE ID = 1"));
        fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE T_PROBA SET NAZWA = 'Dwa' WHERE ID = 2"));
    });
    EXPECT_EQ(nazwa(1), QStringLiteral("Raz"));
    EXPECT_EQ(nazwa(2), QStringLiteral("Dwa"));

    // On a failing statement Firebird undoes that statement alone, so the first update would stay
    // pending. The helper has to roll back the whole unit before it passes the exception on.
    EXPECT_THROW(CSesja::vWJednostce(tr,
                                     [&] {
                                         fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE T_PROBA SET NAZWA = 'Trzy' WHERE ID = 1"));
                                         fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE T_NIE_MA SET X = 1"));
                                     }),
                 std::exception);
    EXPECT_EQ(nazwa(1), QStringLiteral("Raz")) << "the first step went back with the failed second";
    EXPECT_TRUE(tr->inTransaction());

    auto q = zapytanie(QStringLiteral("SELECT ID, NAZWA, KWOTA FROM T_PROBA WHERE ID = 2"));
    // A query can be edited only with statements to write its rows. These are built for T_PROBA
    // from the listed columns, leaving the key ID out of the list.
    q->setUpdateObject(CSesja::updTabeli(q.get(), QStringLiteral("updProba"), QStringLiteral("T_PROBA"),
                                         {QStringLiteral("NAZWA"), QStringLiteral("KWOTA")}));
    dmMain->vPrzydzielDane(q.get(), db, tr, true);
    q->edit();
    q->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Zapisany"));
    // Posts the row still in editing and commits it in one step; the caller does not post first.
    CSesja::vZapiszWiersz(q.get(), tr);
    EXPECT_EQ(nazwa(2), QStringLiteral("Zapisany"));

    q->edit();
    // The text has 33 characters and the column takes 20, so the server refuses the row.
    q->fieldByName(QStringLiteral("NAZWA")).setValue(QStringLiteral("Za długa nazwa, ponad dwadzieścia"));
    EXPECT_THROW(CSesja::vZapiszWiersz(q.get(), tr), std::exception);
    EXPECT_EQ(q->state(), fb::DataSetState::Edit) << "the typed row stays to be mended";
    EXPECT_EQ(nazwa(2), QStringLiteral("Zapisany"));
    // The failed row is still in editing and has to be given up before the query goes away.
    q->cancel();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Zbiory, StatementObjectsStandOnTheirFirstRow)
{
    // The first argument picks the database: true for dbGlowna, false for dbRodzic, as the second
    // object shows. The statement comes back already executed and on its first row. Although
    // dmMain is its parent, owning it by unique_ptr is sound, because a QObject deleted early
    // takes itself off its parent's list.
    std::unique_ptr<fb::Sql> glowna(dmMain->objUtworzTIBSQL(true, QStringLiteral("SELECT ID, NAZWA FROM T_PROBA ORDER BY ID")));
    ASSERT_NE(glowna, nullptr);
    EXPECT_EQ(glowna->parent(), dmMain);
    EXPECT_EQ(glowna->database(), dmMain->dbGlowna);
    ASSERT_FALSE(glowna->eof());
    EXPECT_EQ(glowna->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Pierwszy"));

    std::unique_ptr<fb::Sql> admin(dmMain->ibStworzIBSQL(false, QStringLiteral("SELECT LOGIN FROM AD_UZYTKOWNICY WHERE ID = 0"), true));
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->database(), dmMain->dbRodzic);
    EXPECT_EQ(admin->transaction(), dmMain->tsnRodzic);
    EXPECT_FALSE(admin->eof());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Zbiory, StatementObjectsReportServerErrors)
{
    // A failure gives a null pointer after the box, so callers have to test the result before
    // using it.
    EXPECT_EQ(dmMain->objUtworzTIBSQL(true, QStringLiteral("SELECT * FROM T_NIE_MA")), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Podczas wykonywania tej operacji wystąpił następujący błąd \n\n"
                                                "Nieokreślony błąd składni SQL : Nieznana tabela "));
    // ID 1 is already there from SetUp, so the insert breaks the primary key and brings up the
    // message for a violated index rather than the one for an unknown table.
    EXPECT_EQ(dmMain->ibStworzIBSQL(true, QStringLiteral("INSERT INTO T_PROBA (ID) VALUES (1)"), true), nullptr);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Podczas wykonywania tej operacji wystąpił następujący błąd \n\n"
                                                "Naruszuno index tabeli"));
    // The last argument governs only the box; the result is null whether or not the error is
    // shown.
    EXPECT_EQ(dmMain->ibStworzIBSQL(true, QStringLiteral("SELECT * FROM T_NIE_MA"), false), nullptr);
    EXPECT_EQ(boxes.count(), 2) << "quiet when not asked to show it";
    EXPECT_TRUE(dmMain->findChildren<fb::Sql *>().isEmpty()) << "the failed objects are freed";
}

// ---- run-time fields

struct PrzypadekPola {
    char litera;
    fb::FieldType typ;
};

TEST_F(Zbiory, StworzPoleByTypeLetter)
{
    auto q = zapytanie(QStringLiteral("SELECT ID, NAZWA, KWOTA, CZAS, ILOSC FROM T_PROBA ORDER BY ID"));
    // The letters choose the field type: i integer, s string, d decimal, t timestamp, v a field
    // with no fixed type. They are passed in lower case, and the columns follow the order of the
    // SELECT.
    const std::pair<const char *, PrzypadekPola> przypadki[] = {
        {"ID", {'i', fb::FieldType::Integer}},
        {"NAZWA", {'s', fb::FieldType::String}},
        {"KWOTA", {'d', fb::FieldType::Decimal}},
        {"CZAS", {'t', fb::FieldType::Timestamp}},
        {"ILOSC", {'v', fb::FieldType::Unknown}},
    };
    for (const auto &[nazwa, p] : przypadki) {
        SCOPED_TRACE(nazwa);
        fb::Field *pole = dmMain->StworzPole(q.get(), QString::fromLatin1(nazwa), p.litera);
        ASSERT_NE(pole, nullptr);
        EXPECT_EQ(pole->type(), p.typ);
        // The name joins the query's object name and the column, giving queProbaID for ID, so the
        // query needs its name before fields are created.
        EXPECT_EQ(pole->name, QStringLiteral("queProba") + QString::fromLatin1(nazwa));
        EXPECT_EQ(pole->index(), q->fieldCount() - 1) << "added last";
    }
    // An unknown letter yields null and adds nothing, which is why the count stays at the five
    // fields made above.
    EXPECT_EQ(dmMain->StworzPole(q.get(), QStringLiteral("DZIEN"), 'x'), nullptr);
    EXPECT_EQ(q->fieldCount(), 5);

    // The fields were made while the query was closed; opening now fills these same fields from
    // the columns of the statement.
    dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, true);
    ASSERT_TRUE(q->active());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ILOSC")).value().toInt(), 7) << "a variant field takes the value as it comes";
    // The decimal is compared as digits and places: 1234.5 in a NUMERIC(15,2) column is 123450
    // with 2 places, exact and without any floating point.
    EXPECT_EQ(q->fieldByName(QStringLiteral("KWOTA")).asDecimal(), sys::Decimal(123450, 2));
}

TEST_F(Zbiory, TypedFieldsAndClearing)
{
    auto q = zapytanie(QStringLiteral("SELECT ID, NAZWA, KWOTA FROM T_PROBA ORDER BY ID"));
    EXPECT_EQ(dmMain->StworzPoleInteger(q.get(), QStringLiteral("ID"))->type(), fb::FieldType::Integer);
    EXPECT_EQ(dmMain->StworzPoleString(q.get(), QStringLiteral("NAZWA"))->type(), fb::FieldType::String);
    // One format goes to both display and editing, while 15 and 2 become the precision and the
    // number of places.
    fb::Field *kwota = dmMain->StworzPoleNumeric(q.get(), QStringLiteral("KWOTA"), QString(), QStringLiteral("### ##0.00"), 15, 2);
    EXPECT_EQ(kwota->type(), fb::FieldType::Decimal);
    EXPECT_EQ(kwota->displayFormat, QStringLiteral("### ##0.00"));
    EXPECT_EQ(kwota->editFormat, QStringLiteral("### ##0.00"));
    EXPECT_EQ(kwota->precision, 15);
    EXPECT_EQ(kwota->scale, 2);
    q->setDatabase(dmMain->dbGlowna);
    q->open();
    // A blank in the mask groups the thousands and the point is shown as the decimal comma, so
    // 1234.5 reads 1 234,50.
    EXPECT_EQ(q->fieldByName(QStringLiteral("KWOTA")).displayText(), QStringLiteral("1 234,50"));

    // Closes the query as well as removing its fields. The column is looked up by name after the
    // reopening instead of through the earlier pointer, since the query builds a new set of
    // fields.
    dmMain->WyczyscPola(q.get());
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->fieldCount(), 0);
    q->open();
    EXPECT_EQ(q->fieldCount(), 3) << "the statement's own fields again";
    EXPECT_TRUE(q->fieldByName(QStringLiteral("KWOTA")).displayFormat.isEmpty());
}

// ---- copies of update objects and queries

TEST_F(Zbiory, CopiesOfUpdateObjectsAndQueries)
{
    // Owns the copies made below and frees them at the end of the test; the templates live on the
    // stack and stay separate.
    QObject wlasciciel;
    fb::UpdateSql wzor;
    wzor.deleteSql = {QStringLiteral("DELETE FROM T_PROBA"), QStringLiteral("WHERE ID = :OLD_ID")};
    wzor.insertSql = {QStringLiteral("INSERT INTO T_PROBA (ID) VALUES (:ID)")};
    wzor.modifySql = {QStringLiteral("UPDATE T_PROBA SET NAZWA = :NAZWA"), QStringLiteral("WHERE ID = :OLD_ID")};
    wzor.refreshSql = {QStringLiteral("SELECT * FROM T_PROBA WHERE ID = :ID")};
    fb::UpdateSql *upd = dmMain->updStworzUpdate(&wlasciciel, &wzor, QStringLiteral("updKopia"));
    EXPECT_EQ(upd->parent(), &wlasciciel);
    EXPECT_EQ(upd->objectName(), QStringLiteral("updKopia"));
    EXPECT_EQ(upd->deleteSql, wzor.deleteSql);
    EXPECT_EQ(upd->insertSql, wzor.insertSql);
    EXPECT_EQ(upd->modifySql, wzor.modifySql);
    EXPECT_EQ(upd->refreshSql, wzor.refreshSql);

    fb::Query wzorQ(dmMain->dbGlowna, dmMain->tsnGlowna);
    wzorQ.setSql(QStringList{QStringLiteral("SELECT * FROM T_PROBA"), QStringLiteral("ORDER BY ID")});
    fb::Query *zamknieta = dmMain->queStworzQuery(&wlasciciel, &wzorQ, QStringLiteral("queKopia"), false);
    EXPECT_EQ(zamknieta->parent(), &wlasciciel);
    EXPECT_EQ(zamknieta->objectName(), QStringLiteral("queKopia"));
    EXPECT_EQ(zamknieta->sql(), wzorQ.sql());
    EXPECT_EQ(zamknieta->database(), dmMain->dbGlowna);
    EXPECT_EQ(zamknieta->transaction(), dmMain->tsnGlowna);
    EXPECT_FALSE(zamknieta->active());
    EXPECT_EQ(zamknieta->updateObject(), nullptr);
    // Opening applies to the copy alone. The template lends its text, database and transaction but
    // stays closed.
    fb::Query *otwarta = dmMain->queStworzQuery(&wlasciciel, &wzorQ, QStringLiteral("queKopia2"), true);
    EXPECT_TRUE(otwarta->active());
    EXPECT_FALSE(wzorQ.active());
}

// ---- masks

TEST_F(Zbiory, NumberAndDateMasks)
{
    auto q = zapytanie(QStringLiteral("SELECT ID, KWOTA, CZAS, DZIEN FROM T_PROBA ORDER BY ID"));
    dmMain->vPrzydzielDane(q.get(), dmMain->dbGlowna, dmMain->tsnGlowna, true);
    ASSERT_TRUE(q->active());
    // An empty mask selects the default one for display. The edit format is #0.00 whichever mask
    // is given, as the second call with #0.000 shows.
    dmMain->vPodstawMaskaDouble(q.get(), QString());
    fb::Field &kwota = q->fieldByName(QStringLiteral("KWOTA"));
    EXPECT_EQ(kwota.displayFormat, QStringLiteral("### ### ### ### ##0.00"));
    EXPECT_EQ(kwota.editFormat, QStringLiteral("#0.00"));
    // Unused # places print nothing, so the long mask adds no leading blanks to 1 234,50.
    EXPECT_EQ(kwota.displayText(), QStringLiteral("1 234,50"));
    // Only the column with decimal places is given a number mask; the integer key and the
    // timestamp are left alone.
    EXPECT_TRUE(q->fieldByName(QStringLiteral("ID")).displayFormat.isEmpty());
    EXPECT_TRUE(q->fieldByName(QStringLiteral("CZAS")).displayFormat.isEmpty());
    dmMain->vPodstawMaskaDouble(q.get(), QStringLiteral("#0.000"));
    EXPECT_EQ(kwota.displayFormat, QStringLiteral("#0.000"));
    EXPECT_EQ(kwota.editFormat, QStringLiteral("#0.00"));

    dmMain->vPodstawMaskaTime(q.get());
    fb::Field &czas = q->fieldByName(QStringLiteral("CZAS"));
    EXPECT_EQ(czas.displayFormat, dmMain->PobierzFormatDaty());
    EXPECT_EQ(czas.editMask, dmMain->PobierzMaska());
    EXPECT_TRUE(bool(czas.onGetText));
    // The display format alone could not blank a value, so this comes from the onGetText handler.
    // Row 1 holds 1899-12-31, which is shown as nothing.
    EXPECT_EQ(czas.displayText(), QString()) << "a date before 1900 shows empty";
    q->next();
    // The same field object now shows row 2; its 10:30 is left out because the format holds the
    // date only.
    EXPECT_EQ(czas.displayText(), QStringLiteral("12/05/2010"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("DZIEN")).displayFormat, dmMain->PobierzFormatDaty());
    EXPECT_TRUE(kwota.editMask.isEmpty());
    EXPECT_EQ(kwota.displayFormat, QStringLiteral("#0.000"));
}

// ---- the window's statement record

class ZapisSQL : public Zbiory {
protected:
    // Counts the rows of a window class across all users, so one row for each of two users gives
    // 2.
    int iWiersze(const QString &klasa)
    {
        return s.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE FORM = ?"), {klasa}).toInt();
    }
    // Picks the row by class and user together; the default 0 is the user the session works as
    // until a test switches it.
    QString sTekst(const QString &klasa, int uzytkownik = 0)
    {
        return s.adminWartosc(QStringLiteral("SELECT SQL FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = ?"),
                              {klasa, uzytkownik}).toString();
    }
    // Looks up by class alone, so it suits only tests in which the class has a single row.
    QString sNazwa(const QString &klasa)
    {
        return s.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_FORM WHERE FORM = ?"), {klasa}).toString();
    }
};

TEST_F(ZapisSQL, WrittenOnceForAWindowAndUser)
{
    ui::MdiChild okno(QStringLiteral("TfrmTestowy"));
    okno.setCaption(QStringLiteral("Lista testowa"));
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT *"), QStringLiteral("FROM T_PROBA")});
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmTestowy")), 1);
    // Each line is joined with a blank in front of it, which is where the leading blank of the
    // stored text comes from.
    EXPECT_EQ(sTekst(QStringLiteral("TfrmTestowy")), QStringLiteral(" SELECT * FROM T_PROBA"));
    // The stored name is the caption, an arrow and the class name.
    EXPECT_EQ(sNazwa(QStringLiteral("TfrmTestowy")), QStringLiteral("Lista testowa -> TfrmTestowy"));

    // A second window of the class carries another component name; the row is the class's.
    okno.setObjectName(QStringLiteral("frmTestowy_2"));
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT ID FROM T_PROBA")});
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmTestowy")), 1);
    EXPECT_EQ(sTekst(QStringLiteral("TfrmTestowy")), QStringLiteral(" SELECT * FROM T_PROBA")) << "never overwritten";

    // Another user gets a row of his own.
    const int inny = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("haslo123"));
    // Switching the session's user is enough: the same window and class now find no row for this
    // user, so a second one is written.
    dmMain->UstalUzytkownikID(inny);
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT ID FROM T_PROBA")});
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmTestowy")), 2);
    EXPECT_EQ(sTekst(QStringLiteral("TfrmTestowy"), inny), QStringLiteral(" SELECT ID FROM T_PROBA"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ZapisSQL, LongCaptionIsCutToFortyCharacters)
{
    const QString podpis = QString(50, QLatin1Char('x'));
    ui::MdiChild okno(QStringLiteral("TfrmDlugi"));
    okno.setCaption(podpis);
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
    // The caption of 50 characters with the arrow and class name would make 63. The cut to 40
    // leaves nothing of the class name.
    EXPECT_EQ(sNazwa(QStringLiteral("TfrmDlugi")), podpis.left(40));
}

TEST_F(ZapisSQL, RowWithoutTextGetsIt)
{
    // The start data has the counterparty list's row without a statement.
    ASSERT_EQ(iWiersze(QStringLiteral("TfrmKontrahent")), 1);
    ASSERT_TRUE(s.adminWartosc(QStringLiteral("SELECT SQL FROM AD_FORM WHERE FORM = 'TfrmKontrahent'")).isNull());
    ui::MdiChild okno(QStringLiteral("TfrmKontrahent"));
    okno.setCaption(QStringLiteral("Kontrahenci"));
    // The row exists but its text is null, so the call fills it in. The name lacks the arrow and
    // class name that a new row would get, which shows that only the text was written.
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT * FROM KL_KONTAKT")});
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmKontrahent")), 1);
    EXPECT_EQ(sTekst(QStringLiteral("TfrmKontrahent")), QStringLiteral(" SELECT * FROM KL_KONTAKT"));
    EXPECT_EQ(sNazwa(QStringLiteral("TfrmKontrahent")), QStringLiteral("Kontrahenci")) << "the name stays";
}

TEST_F(ZapisSQL, FailuresAreReportedAndNothingIsStored)
{
    ui::MdiChild okno(QStringLiteral("TfrmTestowy"));
    okno.setCaption(QStringLiteral("Lista testowa"));
    // A user that does not exist breaks the row's foreign key when it is written.
    dmMain->UstalUzytkownikID(999);
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral(" ERROR IN POST DATA queGrid \n dmMain->vUpdateSQL(...) +\n\n")))
        << boxes.last().text.toStdString();
    // The form transaction must not stay open after the failed post, or the refused row would
    // still be pending in it.
    EXPECT_FALSE(dmMain->tsnForm->inTransaction()) << "rolled back";
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmTestowy")), 0);

    // The administration database gone: the reading fails.
    dmMain->UstalUzytkownikID(0);
    dmMain->dbRodzic->close();
    // With the connection closed the call fails before it gets to writing, and the box has a
    // different heading from the failed post. The row count can still be read because the test's
    // helper does not depend on dbRodzic.
    dmMain->vUpdateSQL(&okno, {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("dmMain->vUpdateSQL(...) \n\n"))) << boxes.last().text.toStdString();
    EXPECT_EQ(iWiersze(QStringLiteral("TfrmTestowy")), 0);
}

// ---- key handlers

struct PrzypadekKlawisza {
    const char *nazwa;
    const char *tekst;
    int kursor;
    char16_t znak; // u'\b' Backspace, 0 Delete
    // The text as the rule returns it, before the edit acts. For an accepted digit it equals the
    // starting text, since the edit inserts the character itself afterwards.
    const char *wynik;
    int kursorPo;
    bool przyjety; // the key goes on to the edit
};

// Builds the key press a rule would receive. For Latin letters and digits Qt's key code equals the
// upper-case character, so 'a' gives the code of A. Delete carries no character, so only its key
// code tells it apart, and no selection is set.
ui::KeyInput wejscie(const PrzypadekKlawisza &p)
{
    ui::KeyInput in;
    in.text = QString::fromUtf8(p.tekst);
    in.caret = p.kursor;
    if (p.znak == u'\b') {
        in.ch = QLatin1Char('\b');
        in.key = Qt::Key_Backspace;
    } else if (p.znak == 0) {
        in.key = Qt::Key_Delete;
    } else {
        in.ch = QChar(p.znak);
        in.key = int(QChar(p.znak).toUpper().unicode());
    }
    return in;
}

// Runs one rule over a table. The rules share a signature and keep no state, so a plain function
// pointer will do and the rows do not affect one another; the trace names the failing row.
void sprawdz(const PrzypadekKlawisza *przypadki, std::size_t n, ui::KeyOutcome (*regula)(const ui::KeyInput &))
{
    for (std::size_t i = 0; i < n; ++i) {
        const PrzypadekKlawisza &p = przypadki[i];
        SCOPED_TRACE(p.nazwa);
        const ui::KeyOutcome w = regula(wejscie(p));
        EXPECT_EQ(w.text, QString::fromUtf8(p.wynik));
        EXPECT_EQ(w.caret, p.kursorPo);
        EXPECT_EQ(w.accepted, p.przyjety);
    }
}

TEST(Klawisze, Numeric)
{
    // A separator is not inserted where the caret stands: .0 is added at the end, so 12 with the
    // caret at 1 becomes 12.0 with the caret at 4. A second separator only moves the caret to 3,
    // just behind the point. A minus goes to the front from any place and shifts the caret by one;
    // a second one moves the caret to 1.
    const PrzypadekKlawisza przypadki[] = {
        {"digit", "12", 2, u'3', "12", 2, true},
        {"comma_appends_point_zero", "12", 2, u',', "12.0", 4, false},
        {"point_appends_point_zero", "12", 1, u'.', "12.0", 4, false},
        {"second_point_moves_caret", "12.0", 4, u',', "12.0", 3, false},
        {"minus_in_front", "12.0", 4, u'-', "-12.0", 5, false},
        {"second_minus_moves_caret", "-12.0", 4, u'-', "-12.0", 1, false},
        {"letter", "12", 2, u'a', "12", 2, false},
        {"backspace", "12", 2, u'\b', "12", 2, true},
        {"delete_goes_to_the_edit", "12", 0, 0, "12", 0, true},
        {"blank", "12", 2, u' ', "12", 2, false},
    };
    sprawdz(przypadki, std::size(przypadki), &TdmMain::NumericKeyPress);
}

TEST(Klawisze, FloatAndAmount)
{
    // Here a separator does go in at the caret, as a point: 1234 with the caret at 2 becomes 12.34
    // with the caret at 3. When there is a point already, either separator just moves the caret
    // behind it, to 3 in 12.5.
    const PrzypadekKlawisza przypadki[] = {
        {"comma_becomes_point_at_caret", "12", 2, u',', "12.", 3, false},
        {"point_inside", "1234", 2, u'.', "12.34", 3, false},
        {"second_point_refused", "12.5", 4, u'.', "12.5", 3, false},
        {"second_comma_refused", "12.5", 1, u',', "12.5", 3, false},
        {"digit", "12.5", 4, u'0', "12.5", 4, true},
        {"minus", "12.5", 2, u'-', "-12.5", 3, false},
        {"letter", "12.5", 2, u'x', "12.5", 2, false},
        {"backspace", "12.5", 4, u'\b', "12.5", 4, true},
    };
    sprawdz(przypadki, std::size(przypadki), &TdmMain::FloatKeyPress);
    // The amount rule must agree with the float rule on every row, so both share the table; a
    // change to one alone shows up here.
    sprawdz(przypadki, std::size(przypadki), &TdmMain::KwotaKeyPress);
}

TEST(Klawisze, TextFieldsPassTheKeysNumberFieldsRewriteOrRefuse)
{
    // Keys a number field rewrites (a separator) or refuses (a letter, a Polish letter, a
    // minus in the middle) reach a text field's edit untouched.
    const PrzypadekKlawisza przypadki[] = {
        {"comma", "12", 2, u',', "12", 2, true},
        {"point", "12", 1, u'.', "12", 1, true},
        {"polish_letter", "12", 2, u'ż', "12", 2, true},
        {"letter", "12", 0, u'x', "12", 0, true},
        {"minus", "12", 1, u'-', "12", 1, true},
    };
    for (const PrzypadekKlawisza &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const ui::KeyOutcome liczba = TdmMain::FloatKeyPress(wejscie(p));
        // Guards the table itself. Each key must be one that a number field changes or refuses,
        // otherwise passing it through a text field would prove nothing.
        EXPECT_FALSE(liczba.accepted && liczba.text == QString::fromUtf8(p.tekst)) << "a number field takes it as it is";
    }
    sprawdz(przypadki, std::size(przypadki), &TdmMain::StringKeyPress);
}

TEST(Klawisze, DateTemplate)
{
    // The text always keeps ten places, with separators at 2 and 5, and a digit overwrites the
    // place at the caret. Typing 2 at place 1 fills the day and takes the caret over the separator
    // to 3. Backspace clears the place before the caret, but behind a separator it only moves:
    // from 3 to 1, with the day kept. Delete clears the place at the caret and moves forward, from
    // 4 to 6 across a separator.
    const PrzypadekKlawisza przypadki[] = {
        {"first_digit", "**-**-****", 0, u'1', "1*-**-****", 1, false},
        {"second_digit_jumps_the_separator", "1*-**-****", 1, u'2', "12-**-****", 3, false},
        {"month_second_digit_jumps", "12-0*-****", 4, u'5', "12-05-****", 6, false},
        {"digit_on_separator_changes_nothing", "12-**-****", 2, u'3', "12-**-****", 2, false},
        {"digit_at_end_changes_nothing", "12-05-2010", 10, u'3', "12-05-2010", 10, false},
        {"backspace_over_separator_leaves_the_day", "12-**-****", 3, u'\b', "12-**-****", 1, false},
        {"backspace_clears_the_place_before", "12-05-2010", 10, u'\b', "12-05-201*", 9, false},
        {"backspace_at_start", "12-**-****", 0, u'\b', "12-**-****", 0, false},
        {"letter_refused", "12-**-****", 3, u'a', "12-**-****", 3, false},
        {"short_text_filled_from_template", "12", 2, u'\b', "1*-**-****", 1, false},
        {"delete_clears_the_place", "12-05-2010", 0, 0, "*2-05-2010", 1, false},
        {"delete_jumps_the_separator", "12-05-2010", 4, 0, "12-0*-2010", 6, false},
        {"delete_at_end", "12-05-2010", 10, 0, "12-05-2010", 10, false},
    };
    // No row is accepted, not even a valid digit: the rule edits the text itself, and letting the
    // edit insert the character as well would enter it twice.
    sprawdz(przypadki, std::size(przypadki), &TdmMain::DateKeyPress);
}

TEST(Klawisze, DateTypedFromTheStart)
{
    ui::KeyInput in;
    in.text = QStringLiteral("**-**-****");
    // Each outcome is fed back as the next input, as an edit would do. The caret goes 1, 3, 4, 6,
    // 7, 8, 9, 10, stepping over the separators, so eight digits fill the ten places.
    for (const char c : QByteArray("12052010")) {
        in.ch = QLatin1Char(c);
        in.key = c;
        const ui::KeyOutcome w = TdmMain::DateKeyPress(in);
        in.text = w.text;
        in.caret = w.caret;
    }
    EXPECT_EQ(in.text, QStringLiteral("12-05-2010"));
    EXPECT_EQ(in.caret, 10);

    // Delete with a selection empties the whole date.
    in.selectionStart = 0;
    // The caret is at the end, where Delete without a selection changes nothing, so it is the
    // selection that causes the clearing.
    in.selectionLength = 10;
    in.ch = QChar();
    in.key = Qt::Key_Delete;
    EXPECT_EQ(TdmMain::DateKeyPress(in).text, QStringLiteral("**-**-****"));
}

TEST(Klawisze, DateCompletedOnLeaving)
{
    // Today's date is passed in, which keeps the results independent of the clock.
    const QDate dzis(2011, 3, 3);
    EXPECT_EQ(TdmMain::DateEditExit(QStringLiteral("15-**-****"), dzis), QStringLiteral("15-03-2011"));
    EXPECT_EQ(TdmMain::DateEditExit(QStringLiteral("**-**-****"), dzis), QStringLiteral("**-**-****"));
    // Gaps are filled place by place from today, 03-03-2011: 0* takes the 3 of the month, and 19**
    // takes the last two digits of 2011, giving 1911. A date with no digit typed is left empty, as
    // the check above shows.
    EXPECT_EQ(TdmMain::DateEditExit(QStringLiteral("15-0*-19**"), dzis), QStringLiteral("15-03-1911"));
    EXPECT_EQ(TdmMain::DateEditExit(QStringLiteral("01-02-2000"), dzis), QStringLiteral("01-02-2000"));
}

TEST(Klawisze, AttachedByDomainLetter)
{
    QLineEdit data;
    // The letter chooses the rule, and d also prepares the edit: it puts in the empty template and
    // limits the length to its ten places.
    TdmMain::vPodlaczKlawisze(&data, 'd');
    EXPECT_EQ(data.text(), QStringLiteral("**-**-****"));
    EXPECT_EQ(data.maxLength(), 10);
    EXPECT_EQ(data.width(), 80);
    // Setting text leaves a QLineEdit's caret at the end, where the date rule ignores digits, so
    // typing has to begin from place 0.
    data.setCursorPosition(0);
    QTest::keyClicks(&data, QStringLiteral("1205"));
    EXPECT_EQ(data.text(), QStringLiteral("12-05-****"));
    // The handler fills the year from the real clock. Reading it before and after the event lets
    // the test pass even when the year turns in between.
    const QString rokPrzed = QDate::currentDate().toString(QStringLiteral("yyyy"));
    QFocusEvent wyjscie(QEvent::FocusOut);
    QApplication::sendEvent(&data, &wyjscie);
    const QString rokPo = QDate::currentDate().toString(QStringLiteral("yyyy"));
    EXPECT_TRUE(data.text() == QStringLiteral("12-05-") + rokPrzed || data.text() == QStringLiteral("12-05-") + rokPo)
        << data.text().toStdString();
    data.selectAll();
    QTest::keyClick(&data, Qt::Key_Delete);
    EXPECT_EQ(data.text(), QStringLiteral("**-**-****"));

    QLineEdit liczba;
    TdmMain::vPodlaczKlawisze(&liczba, 'n');
    // Letter n applies the numeric rule: 1 and 2 go in, a is refused, and the comma adds .0 at the
    // end.
    QTest::keyClicks(&liczba, QStringLiteral("12a,"));
    EXPECT_EQ(liczba.text(), QStringLiteral("12.0"));

    QLineEdit kwota;
    TdmMain::vPodlaczKlawisze(&kwota, 'v');
    // The first comma becomes a point at the caret, 5 follows it, and the second comma is refused
    // because a point is already there.
    QTest::keyClicks(&kwota, QStringLiteral("12,5,"));
    EXPECT_EQ(kwota.text(), QStringLiteral("12.5"));

    QLineEdit ulamek;
    TdmMain::vPodlaczKlawisze(&ulamek, 'f');
    // The minus is accepted into an empty field and x is dropped without moving the caret, so 2
    // and 5 land behind the point.
    QTest::keyClicks(&ulamek, QStringLiteral("-3.x25"));
    EXPECT_EQ(ulamek.text(), QStringLiteral("-3.25"));

    QLineEdit tekst;
    TdmMain::vPodlaczKlawisze(&tekst, 's');
    // Keys that the number rules would rewrite or refuse reach a text field just as typed,
    // including a minus at the end.
    QTest::keyClicks(&tekst, QStringLiteral("a,1-"));
    EXPECT_EQ(tekst.text(), QStringLiteral("a,1-"));
}

} // namespace
