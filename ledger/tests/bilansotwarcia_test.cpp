// The next year's opening balance: balances carried per analytic account or summed, open
// settlement items with their data, the refusals made before anything is written, and a run
// that fails or whose process is killed leaving month 0 of the next year as it was.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "rozrachunki_fixture.h"
#include "testing/dbfixture.h"
#include "testing/pictures.h"

#include <fb/database.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/windowpicture.h>
#include <fb/transaction.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLineEdit>
#include <sys/formats.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <signal.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// The opening balance is dated the first day of the year after ksiegi::kRok. This constant
// supplies both document dates in parametry(), and the posting text's neighbouring date and the
// wizard's proposed date are compared with it.
const QDate kNowyRok(ksiegi::kRok + 1, 1, 1);

// A choice is a list of items closed by semicolons, each an account number followed by a mode
// letter: "401A;" carries every analytic account of 401 by itself, "401S;" carries one sum on 401.
// The second list holds the off-balance accounts and may be left out.
CJVAdmin::ParametryBO parametry(const QString &bilansowe, const QString &pozabilansowe = {})
{
    CJVAdmin::ParametryBO p;
    p.sNumer = QStringLiteral("BO/00001");
    p.sOpis = QStringLiteral(" Dokument bilans otwarcia rok %1").arg(ksiegi::kRok + 1);
    p.sUzytkownik = QStringLiteral("ADMIN");
    p.tWprowadzenia = p.tDokumentu = QDateTime(kNowyRok, QTime(0, 0));
    p.sKontaBilansowe = bilansowe;
    p.sKontaPozabilansowe = pozabilansowe;
    return p;
}

// The books of the closing year and a next year's database holding the same chart, without
// the transfer rule (its postings are not what is carried here).
class BilansOtwarcia : public ::testing::Test {
protected:
    // Must stay declared before r: members are initialised in declaration order and r is built
    // from k.
    Ksiegi k;
    rozrachunki::Konta r{k};
    QString nast;

    // The accounts are added before the file is copied, so both years start from the same chart;
    // what is changed later through wNast() touches the copy alone. A failed copy is a fatal
    // failure in SetUp, so the test body does not run.
    void SetUp() override
    {
        k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        k.konto(QStringLiteral("402"));
        k.konto(QStringLiteral("403"));
        nast = k.folder.path() + QStringLiteral("/nastepny.fdb");
        ASSERT_TRUE(QFile::copy(k.inst.companyDb, nast));
        // QFile::copy takes the source's permissions along, so owner read and write are set
        // explicitly before the first statement changes the copy.
        QFile::setPermissions(nast, QFile::ReadOwner | QFile::WriteOwner);
        // The new chart lacks 403.
        wNast(QStringLiteral("DELETE FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '403'"));
        dmMain->dbNast->setDatabaseName(nast);
        dmMain->dbNast->open();
    }
    // The transaction is ended before its connection is closed. Tests that close dbNast themselves
    // open it again before they finish, so this meets the state SetUp left.
    void TearDown() override
    {
        dmMain->tsnNast->setActive(false);
        dmMain->dbNast->close();
    }

    // Goes by the file's path and not through dbNast and tsnNast, so the tests prepare and inspect
    // the next year from outside the transaction used by the code under test.
    void wNast(const QString &sql, const QVariantList &p = {}) { testenv::runStatement(nast, sql, p); }
    // Each row comes back as one string with its columns joined by spaces and a null column
    // written as "null", for example "401-12 null 100.00". The expected lists rely on this form.
    QStringList wierszeNast(const QString &sql, const QVariantList &p = {})
    {
        QStringList w;
        testenv::runStatement(nast, sql, p, &w);
        return w;
    }
    // A booked document of March with its postings.
    int ksiegowy(const QList<QStringList> &dekrety)
    {
        // Each inner list is debit symbol, credit symbol, amount; an empty symbol makes a
        // one-sided posting, as with 990. Positions count from 1.
        const int id = k.dokument(3, 5);
        int lp = 0;
        for (const QStringList &d : dekrety)
            k.dekret(id, ++lp, d[0], d[1], d[2]);
        // The booked flag is set straight in the table once the postings are in. Without it the
        // balances would not be carried, as the unbooked document in the first test shows.
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {id});
        return id;
    }
    // Returns the id of the new document, or 0 when the run was refused or failed; the reason is
    // then found in k.boxes. The bars and the label live only for the call.
    int utworz(const CJVAdmin::ParametryBO &p)
    {
        QProgressBar pgb1, pgb2;
        QLabel status;
        return dmFinanse->objAdmin->iUtworzBilansOtwarciaRoku(dmMain->dbNast, dmMain->tsnNast, p, &pgb1, &pgb2, &status);
    }
    // The opening balance's postings: side, symbol, account found, amount.
    QStringList dekretyBO()
    {
        // The symbol is checked as well as the id because an account missing from the new chart is
        // written with id 0: by the id alone, "WN 403 0 7.00" would be taken for a credit posting.
        return wierszeNast(QStringLiteral(
            "SELECT IIF(COALESCE(ID_KONTO_WN, 0) <> 0 OR NAZWA_WN IS NOT NULL, 'WN ' || NAZWA_WN || ' ' || ID_KONTO_WN, "
            "'MA ' || NAZWA_MA || ' ' || ID_KONTO_MA), KWOTA FROM JV_DEKRETY WHERE ID_OKRESU = 0 ORDER BY LP"));
    }
    // Everything of month 0 in the next year.
    QStringList miesiacZerowy()
    {
        // The ids are part of the snapshot, so a month 0 that was deleted and rebuilt with equal
        // contents still counts as changed. Comparing two snapshots therefore proves that nothing
        // was replaced.
        QStringList o = wierszeNast(QStringLiteral("SELECT 'dok', ID, NUMER_DOK, SUMA_WINIEN, SUMA_MA FROM JV_DOKUMENTY WHERE ID_OKRESU = 0 ORDER BY ID"));
        o << wierszeNast(QStringLiteral("SELECT 'dek', ID, LP, NAZWA_WN, NAZWA_MA, KWOTA, TRESC FROM JV_DEKRETY WHERE ID_OKRESU = 0 ORDER BY ID"));
        // The settlement items are read without a month filter, so an item added or lost anywhere
        // in the next year's table shows up in the comparison.
        o << wierszeNast(QStringLiteral("SELECT 'roz', ID, ID_KONTO, KWOTA_WN, KWOTA_MA, RACH_PAR FROM JV_ROZRACHUNKI ORDER BY ID"));
        return o;
    }
    // Looks the account up in the next year's chart, since that is where the postings must point.
    // Gives the id as text, or an empty string when the symbol is not there.
    QString idNast(const QString &symbol)
    {
        return wierszeNast(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {symbol}).value(0);
    }
};

TEST_F(BilansOtwarcia, CarriesBookedBalancesPerAnalyticAccountOrSummed)
{
    // 401-12 has 100.00 on debit and 401-13 has 30.00 on credit, so 401 as a whole stands at 70.00
    // debit. 402 has 20.00 on both sides and drops out. 490 takes part in the postings but is in
    // neither choice, so no row is expected for it.
    ksiegowy({{"401-12", "490", "100.00"}, {"490", "401-13", "30.00"}, {"402", "490", "20.00"}, {"490", "402", "20.00"},
              {"403", "490", "7.00"}, {"990", "", "15.00"}});
    // Not booked: not carried.
    const int otwarty = k.dokument(3, 5);
    // If this posting were carried, 401-12 would show 105.00 instead of 100.00 and the sum on 401
    // would be 75.00 instead of 70.00.
    k.dekret(otwarty, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("5.00"));

    const QString s401 = idNast(QStringLiteral("401")), s12 = idNast(QStringLiteral("401-12")),
                  s13 = idNast(QStringLiteral("401-13")), s990 = idNast(QStringLiteral("990"));
    struct Przypadek {
        const char *nazwa;
        QString bilansowe, pozabilansowe;
        QStringList dekrety;
    };
    // The cases run one after another on the same database, so the second also proves that the
    // first one's document is replaced. "403a;" shows that a lower-case mode letter is accepted,
    // and the unclosed "40" at the end of the second choice adds no row.
    const Przypadek przypadki[] = {
        {"per analytic account; equal turnovers give nothing; an account the new chart lacks gets id 0",
         QStringLiteral("401A;402A;403a;"), QStringLiteral("990A;"),
         {QStringLiteral("WN 401-12 %1 100.00").arg(s12), QStringLiteral("MA 401-13 %1 30.00").arg(s13),
          QStringLiteral("WN 403 0 7.00"), QStringLiteral("WN 990 %1 15.00").arg(s990)}},
        {"summed on the synthetic account; text after the last item is ignored", QStringLiteral("401S;402S;40"), QString(),
         {QStringLiteral("WN 401 %1 70.00").arg(s401)}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Clears the messages of the previous case, as a successful run must show none.
        k.boxes.clear();
        const int id = utworz(parametry(p.bilansowe, p.pozabilansowe));
        ASSERT_GT(id, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        // A second run replaces the first one as a whole: one document in month 0.
        EXPECT_EQ(wierszeNast(QStringLiteral("SELECT ID, RODZAJ_ID, NUMER_DOK, ZAKSIEGOWANY, DODAL FROM JV_DOKUMENTY WHERE ID_OKRESU = 0")),
                  QStringList{QStringLiteral("%1 4 BO/00001 0 ADMIN").arg(id)});
        EXPECT_EQ(dekretyBO(), p.dekrety);
    }
    // The last case left one posting, the sum on 401, so a single row is expected. Its text joins
    // "konta" and the symbol without a space, and its operation date is the first day of the new
    // year.
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT TRESC, CAST(DATA_OP_GOSP AS DATE) FROM JV_DEKRETY WHERE ID_OKRESU = 0")),
              QStringList{QStringLiteral("Bilans otwarcia konta401 %1").arg(kNowyRok.toString(Qt::ISODate))});
}

TEST_F(BilansOtwarcia, OpenItemsKeepBillDueDateParagraphAndSource)
{
    // Long enough to overflow the posting text. The prefix "Bilans otwarcia konta : 201-00001"
    // takes 33 characters, so with these 250 the text would reach 283; the carried one is expected
    // to be cut to 255.
    const QString dlugi(250, QLatin1Char('x'));
    // F/1 is posted before F/2 but falls due ten days later, 20 March against 10 March. The
    // expected order is thus the reverse of the posting order, which tells sorting by due date
    // from sorting by position.
    const int f1 = r.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("F/1"),
                            QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 20));
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210', TRESC = ? WHERE ID = ?"), {dlugi, f1});
    r.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("20.00"), QStringLiteral("F/2"),
             QDate(ksiegi::kRok, 3, 2), QDate(ksiegi::kRok, 3, 10));
    // A settled pair is not carried.
    const int p1 = r.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("F/3"));
    const int p2 = r.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("10.00"), QStringLiteral("F/3"));
    // Both items carry the same bill F/3 and the same 10.00 on opposite sides. Once paired nothing
    // is left open, so 201-00002 must not appear among the postings.
    r.paruj({r.pozycja(p1, r.b), r.pozycja(p2, r.b)}, QDate(ksiegi::kRok, 3, 5));
    // The source document's number has to come back in DOK_PIERW of the carried items, next to the
    // position of the source posting in LP_PIERW.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/7' WHERE ID = ?"), {r.dok});

    // The choice is empty, yet two postings are expected: open settlement items are carried
    // without being named in the choice.
    ASSERT_GT(utworz(parametry(QString())), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString a = idNast(QStringLiteral("201-00001"));
    // Ordered by due date within the account.
    EXPECT_EQ(wierszeNast(QStringLiteral(
                  "SELECT IIF(ID_KONTO_WN <> 0, 'WN', 'MA'), COALESCE(ID_KONTO_WN, 0) + COALESCE(ID_KONTO_MA, 0), KWOTA, NR_RACH, "
                  "CAST(DATA_PLATNOSCI AS DATE), DOK_PIERW, LP_PIERW, COALESCE(PARAGRAF, '-'), CHAR_LENGTH(TRESC) "
                  "FROM JV_DEKRETY WHERE ID_OKRESU = 0 ORDER BY LP")),
              (QStringList{QStringLiteral("MA %1 20.00 F/2 %2-03-10 PK/7 2 - 39").arg(a).arg(ksiegi::kRok),
                           QStringLiteral("WN %1 50.00 F/1 %2-03-20 PK/7 1 4210 255").arg(a).arg(ksiegi::kRok)}));
    // The carried text is the prefix, the account symbol and the source posting's own text
    // "Dekret", with no space before the last part: 24 + 9 + 6 characters, the 39 expected above.
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT TRESC FROM JV_DEKRETY WHERE ID_OKRESU = 0 AND NR_RACH = 'F/2'")),
              QStringList{QStringLiteral("Bilans otwarcia konta : 201-00001Dekret")});
    // The next year's items arise from the postings.
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT RACH_PAR, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? ORDER BY RACH_PAR"), {a}),
              (QStringList{QStringLiteral("F/1 50.00 0.00"), QStringLiteral("F/2 0.00 20.00")}));
}

TEST_F(BilansOtwarcia, RefusedBeforeAnythingIsWritten)
{
    ksiegowy({{"401-12", "490", "100.00"}});
    // A first opening balance is made so that each refusal has something to preserve; with an
    // empty month 0 a wrongly deleted document would go unnoticed.
    ASSERT_GT(utworz(parametry(QStringLiteral("401A;"))), 0);
    // Puts a document of another kind into month 0: kind 5, where the opening balance has 4. The
    // %1 left open is the locked flag.
    const QString sInny = QStringLiteral(
        "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_WPROWADZENIA, "
        "DODAL, DATA_DODANIA, ZABLOKOWANY) VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), 0, 5, 'PK/9', 1, '1', 1, CURRENT_TIMESTAMP, "
        "'T', CURRENT_TIMESTAMP, %1)");
    // One refusal: a statement that brings about the obstacle, one that takes it away, the answer
    // given to the message box and the exact text expected in it.
    struct Przypadek {
        const char *nazwa;
        QString przygotuj, cofnij;
        Button odpowiedz;
        QString tekst;
    };
    // The order matters. The third case inserts PK/9 locked and its undo only unlocks it, so the
    // document is still there for the fourth case, which prepares nothing itself. The first three
    // answer Yes to show that agreeing does not get past those refusals.
    const Przypadek przypadki[] = {
        {"month 0 closed", QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 0"),
         QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0 WHERE ID = 0"), Button::Yes,
         QStringLiteral("Miesiąc zerowy w nowym roku jest już zamknięty.")},
        {"no BO code", QStringLiteral("UPDATE JV_KODY_DOK SET KOD = 'BX' WHERE KOD = 'BO'"),
         QStringLiteral("UPDATE JV_KODY_DOK SET KOD = 'BO' WHERE KOD = 'BX'"), Button::Yes,
         QStringLiteral("W bazie nowego roku brak kodu dokumentu \"BO\".\nNie można utworzyć bilansu otwarcia.")},
        {"a locked document", sInny.arg(1), QStringLiteral("UPDATE JV_DOKUMENTY SET ZABLOKOWANY = 0 WHERE NUMER_DOK = 'PK/9'"),
         Button::Yes,
         QStringLiteral("W miesiącu zerowym nowego roku są dokumenty zablokowane:\nPK/9\nNie można zastąpić bilansu otwarcia.")},
        {"another document (the one unlocked above), answered No", QString(), QString(), Button::No,
         QStringLiteral("W miesiącu zerowym nowego roku są także inne dokumenty:\nPK/9\nZostaną usunięte razem z poprzednim "
                        "bilansem otwarcia. Kontynuować?")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!p.przygotuj.isEmpty())
            wNast(p.przygotuj);
        // Taken after the preparation, so that the inserted PK/9 belongs to the state that must
        // survive.
        const QString stan = miesiacZerowy().join(QLatin1Char('\n'));
        k.boxes.clear();
        k.boxes.setFallback(p.odpowiedz);
        EXPECT_EQ(utworz(parametry(QStringLiteral("401A;"))), 0);
        // Exactly one message: the run has to stop at the first obstacle without going on to a
        // further question.
        ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.last().text, p.tekst);
        // Commits whatever the refused run may have left pending in its transaction. Without this
        // an unfinished deletion or insertion would stay invisible to miesiacZerowy() and the
        // comparison would pass wrongly.
        dmMain->tsnNast->commitRetaining();
        EXPECT_EQ(miesiacZerowy().join(QLatin1Char('\n')), stan);
        if (!p.cofnij.isEmpty())
            wNast(p.cofnij);
    }
    // Answered Yes, the other document goes with the old opening balance.
    k.boxes.setFallback(Button::Yes);
    // PK/9 is still in month 0 and no longer locked, so this run meets the same question as the
    // fourth case. Afterwards only the new BO/00001 may be left.
    EXPECT_GT(utworz(parametry(QStringLiteral("401A;"))), 0);
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID_OKRESU = 0")), QStringList{QStringLiteral("BO/00001")});
}

TEST_F(BilansOtwarcia, AFailedStepLeavesMonthZeroAsItWasAndSaysSo)
{
    // Two postings are needed so that the failure comes in the middle: 401-12 on debit passes the
    // trigger below and 401-13 on credit is refused, by which time the run already has work to
    // undo.
    ksiegowy({{"401-12", "490", "100.00"}, {"490", "401-13", "30.00"}});
    ASSERT_GT(utworz(parametry(QStringLiteral("401A;"))), 0);
    const QStringList przed = miesiacZerowy();
    // The next year refuses one of the postings.
    wNast(QStringLiteral("CREATE EXCEPTION E_TEST_BO 'odmowa testu'"));
    // Firebird asks for the USAGE privilege on an exception, so the grant keeps a missing right
    // from replacing the message 'odmowa testu' that is looked for later.
    wNast(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_BO TO PUBLIC"));
    // Fires on the credit symbol 401-13 alone, so other postings go in unhindered.
    wNast(QStringLiteral("CREATE TRIGGER T_TEST_BO FOR JV_DEKRETY BEFORE INSERT AS BEGIN "
                         "IF (NEW.NAZWA_MA = '401-13') THEN EXCEPTION E_TEST_BO; END"));
    k.boxes.clear();
    EXPECT_EQ(utworz(parametry(QStringLiteral("401A;"))), 0);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd tworzenia BO na nowy rok"));
    EXPECT_TRUE(k.boxes.last().text.startsWith(
        QStringLiteral("Bilans otwarcia nie został utworzony, miesiąc zerowy nowego roku pozostał bez zmian.")))
        << k.boxes.last().text.toStdString();
    // The database's own message must reach the user after the general sentence, so that the cause
    // of the failure can be seen.
    EXPECT_TRUE(k.boxes.last().text.contains(QStringLiteral("odmowa testu"))) << k.boxes.last().text.toStdString();
    // As with the refusals, a commit here would bring to light anything the failed run had not
    // rolled back.
    dmMain->tsnNast->commitRetaining();
    EXPECT_EQ(miesiacZerowy(), przed);
    // An unknown mode is a failure too, not a silent stop.
    wNast(QStringLiteral("DROP TRIGGER T_TEST_BO"));
    k.boxes.clear();
    // The trigger is gone by now, so the unknown letter X is the one cause left for a failure. The
    // message quotes the whole item, number and letter.
    EXPECT_EQ(utworz(parametry(QStringLiteral("401X;"))), 0);
    EXPECT_TRUE(k.boxes.last().text.contains(QStringLiteral("Nieznany sposób przeniesienia konta \"401X\"."))) << k.boxes.last().text.toStdString();
    dmMain->tsnNast->commitRetaining();
    EXPECT_EQ(miesiacZerowy(), przed);
}

// The child: makes the opening balance between the two databases named in the environment and
// stops at the point named there (status text, bar, value); the parent kills it.
const char *const kBazy = "KELM_TEST_BO_BAZY";
// The stopping point is written as the status text, a vertical bar, the number of the progress
// bar, a colon and its value. An empty value means that the child runs to its end.
const char *const kPunkt = "KELM_TEST_BO_PUNKT";

// The DISABLED_ prefix makes GoogleTest skip this in an ordinary run. It is executed only when
// dziecko() starts the same program again with the flag for disabled tests and a filter naming
// this one.
TEST(BilansOtwarciaDziecko, DISABLED_Dziecko)
{
    const QStringList bazy = qEnvironmentVariable(kBazy).split(QLatin1Char('|'));
    // The closing year's database comes first and the next year's second. With the variable unset
    // the split gives a single empty part, so the child ends here.
    ASSERT_EQ(bazy.size(), 2);
    const QString punkt = qEnvironmentVariable(kPunkt);
    testenv::Responder boxes;
    // Nobody sits at the child process, so any question has to be answered by itself for the run
    // to go on.
    boxes.setFallback(Button::Yes);
    testenv::Connection c(bazy[0]), n(bazy[1]);
    c.tr.start();
    n.tr.start();
    // Built directly on the child's own connections and transactions, without dmMain and
    // dmFinanse, so that all the work on the next year hangs on a process that can be killed.
    CJVAdmin admin(nullptr, &c.db, &c.tr);
    QProgressBar pgb1, pgb2;
    QLabel status;
    // Called from the bars' valueChanged signals, which Qt delivers directly within the same
    // thread. The run therefore stands still inside setValue, its transaction still open, while
    // getchar waits.
    auto sprawdz = [&](int pasek, int v) {
        if (status.text() + QStringLiteral("|%1:%2").arg(pasek).arg(v) == punkt) {
            std::fputs("STOP\n", stdout);
            // Standard output is buffered when it goes to a pipe. Without the flush the parent
            // would not see the marker while the child waits, and both would stand still.
            std::fflush(stdout);
            std::getchar(); // the parent kills the process here
        }
    };
    QObject::connect(&pgb1, &QProgressBar::valueChanged, [&](int v) { sprawdz(1, v); });
    QObject::connect(&pgb2, &QProgressBar::valueChanged, [&](int v) { sprawdz(2, v); });
    const int id = admin.iUtworzBilansOtwarciaRoku(&n.db, &n.tr, parametry(QStringLiteral("401A;")), &pgb1, &pgb2, &status);
    // Printed for failures too, as "WYNIK 0", so the parent can tell a run that ended without a
    // document from one that did not get this far.
    std::printf("WYNIK %d\n", id);
    std::fflush(stdout);
}

// Runs the child on the given databases and returns all its output. With a stopping point it waits
// for "STOP" and kills the process; without one it waits for the result and lets the child finish.
QByteArray dziecko(const QString &bazy, const QString &punkt)
{
    QProcess p;
    // Starts from the parent's environment and adds the two variables, so the child keeps the
    // settings the parent was started with.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBazy), bazy);
    env.insert(QLatin1String(kPunkt), punkt);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=BilansOtwarciaDziecko.DISABLED_Dziecko")});
    EXPECT_TRUE(p.waitForStarted());
    const bool zabij = !punkt.isEmpty();
    QByteArray wyjscie;
    const QByteArray znak = zabij ? QByteArray("STOP\n") : QByteArray("WYNIK");
    // Output may arrive in pieces, so it is gathered until the marker is complete. The loop also
    // ends when the child exits early, and the caller then finds the marker missing.
    while (!wyjscie.contains(znak) && p.state() == QProcess::Running)
        if (p.waitForReadyRead(120000))
            wyjscie += p.readAllStandardOutput();
    // A child already gone has no process id, and kill(0) would end the whole process group.
    if (zabij && p.processId() > 0)
        ::kill(pid_t(p.processId()), SIGKILL);
    EXPECT_TRUE(p.waitForFinished(60000));
    // Reading stopped as soon as the marker was seen, which may be before the number after "WYNIK"
    // had come. The rest is fetched once the process has ended, and its error output is added to
    // help explain a failure.
    wyjscie += p.readAllStandardOutput();
    return wyjscie + p.readAllStandardError();
}

TEST_F(BilansOtwarcia, AKilledRunLeavesMonthZeroAsItWasAndARerunCompletes)
{
    ksiegowy({{"401-12", "490", "100.00"}, {"490", "401-13", "30.00"}});
    r.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("F/1"));
    // Made with 401 summed, while the child carries it per analytic account. The old contents (one
    // posting of 70.00) and the new ones (100.00 and 30.00) thus cannot be confused.
    ASSERT_GT(utworz(parametry(QStringLiteral("401S;"))), 0);
    const QStringList przed = miesiacZerowy();
    // Ends the parent's own transaction and connection on the next year, so that they do not stand
    // in the way of the child processes working on the same file.
    dmMain->tsnNast->setActive(false);
    dmMain->dbNast->close();
    const QString bazy = k.inst.companyDb + QLatin1Char('|') + nast;
    // The points go from the preparation, through a chosen account and a settlement account, to
    // the final write. Each must match the status text letter by letter, spaces and spelling
    // included, or the child runs to its end and the check for "STOP" fails.
    for (const char *punkt : {"Przygotowanie bilansu otawrcia |1:1", "Tworzenie bilansu otwarcia konta 401|2:2",
                              "Tworzenie bilansu otwarcia konta 201-00001|2:1", "Zapis bilansu otwarcia nowego roku |1:1"}) {
        SCOPED_TRACE(punkt);
        const QByteArray w = dziecko(bazy, QString::fromUtf8(punkt));
        ASSERT_TRUE(w.contains("STOP\n")) << w.toStdString();
        // Compared with the same snapshot after each kill, so leftovers of an earlier kill would
        // be noticed as well.
        EXPECT_EQ(miesiacZerowy(), przed);
    }
    // An empty stopping point matches no status, so this run completes. It also shows that the
    // four killed runs left nothing behind that blocks a new one.
    const QByteArray w = dziecko(bazy, QString());
    ASSERT_TRUE(w.contains("WYNIK ")) << w.toStdString();
    EXPECT_FALSE(w.contains("WYNIK 0")) << w.toStdString();
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT NAZWA_WN, NAZWA_MA, KWOTA FROM JV_DEKRETY WHERE ID_OKRESU = 0 ORDER BY LP")),
              (QStringList{QStringLiteral("401-12 null 100.00"), QStringLiteral("null 401-13 30.00"),
                           QStringLiteral("201-00001 null 50.00")}));
    dmMain->dbNast->open();
}

// --- the wizard ----------------------------------------------------------------------------

QCheckBox *wiersz(TfrmKelmAdmin &o, Ksiegi &k, const QString &numer)
{
    // The row's check box is found by its object name, "chb" followed by the account's id in the
    // closing year. An account that is not offered gives nullptr.
    return o.findChild<QCheckBox *>(QStringLiteral("chb%1").arg(k.idKonta(numer)));
}
QRadioButton *tryb(TfrmKelmAdmin &o, Ksiegi &k, const QString &numer, char litera)
{
    // The mode buttons are named in the same way: "rg", the mode letter, then the account's id.
    return o.findChild<QRadioButton *>(QStringLiteral("rg%1%2").arg(QLatin1Char(litera)).arg(k.idKonta(numer)));
}

TEST_F(BilansOtwarcia, WizardNeedsTheNextYearsDatabase)
{
    dmMain->tsnNast->setActive(false);
    dmMain->dbNast->close();
    TfrmKelmAdmin o(nullptr);
    o.actZamknijRok->trigger();
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd zamknięcia roku."));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral(" Nie można nawiązać połączenia z bazą danych na następny rok."));
    EXPECT_FALSE(o.bKreator);
    EXPECT_TRUE(o.pgcKreator->isHidden());
    dmMain->dbNast->open();
}

TEST_F(BilansOtwarcia, WizardProposesTheSavedChoiceAndBuildsTheChoiceFromTheRows)
{
    k.sql(QStringLiteral("INSERT INTO JV_ZAMKNIJ_ROK (ID, PAR_PRZENIES, DODAL, DATA_DODANIA) VALUES (5, '490S;', 'T', CURRENT_TIMESTAMP)"));
    // The saved choice is one string for both kinds of account. The wizard has to part it: 401 and
    // 402 go to the first list, the off-balance 990 to the second. The entry with ID 5 must lose
    // to this one.
    k.sql(QStringLiteral("INSERT INTO JV_ZAMKNIJ_ROK (ID, PAR_PRZENIES, DODAL, DATA_DODANIA) VALUES (6, '401A;402S;990S;', 'T', CURRENT_TIMESTAMP)"));
    // Without the BO code in the next year the wizard still opens, but shows the document kind as
    // "NIEZNANY" and the number as "IN/00000".
    wNast(QStringLiteral("UPDATE JV_KODY_DOK SET KOD = 'BX' WHERE KOD = 'BO'"));
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    o.actZamknijRok->trigger();
    ASSERT_TRUE(o.bKreator) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o.lblTytul->text(), QStringLiteral("WYBÓR SPOSOBU ZAMKNIĘCIA ROKU"));
    // The newest saved choice, in the order of the rows; settlement accounts are never offered.
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("401A;402S;"));
    EXPECT_EQ(o.strKonta[1].edtWybor->text(), QStringLiteral("990S;"));
    EXPECT_TRUE(wiersz(o, k, QStringLiteral("401"))->isChecked());
    EXPECT_TRUE(tryb(o, k, QStringLiteral("402"), 'S')->isChecked());
    EXPECT_EQ(wiersz(o, k, QStringLiteral("201")), nullptr);
    EXPECT_EQ(wiersz(o, k, QStringLiteral("130"))->text(), QStringLiteral("130  -  Konto 130"));
    EXPECT_EQ(o.edtTypDok->text(), QStringLiteral("NIEZNANY"));
    EXPECT_EQ(o.edtNumerDok->text(), QStringLiteral("IN/00000"));
    EXPECT_EQ(o.edtOpis->text(), QStringLiteral(" Dokument bilans otwarcia rok %1").arg(ksiegi::kRok + 1));
    EXPECT_EQ(o.dtpDokumentu->date(), kNowyRok);

    // A class digit works only while its page is shown.
    o.strKonta[0].klasy[1]->click();
    // The click came while the start page was shown, so the choice stays as proposed.
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("401A;402S;"));
    o.actDalej->trigger();
    EXPECT_EQ(o.lblTytul->text(), QStringLiteral("WYBÓR KONT BILANSOWYCH"));
    // The digit is a toggle and the ineffective click above changed its state, so it is set back
    // first. The next click then ticks class 1 and adds 130A, placed before 401A because the text
    // follows the order of the rows.
    o.strKonta[0].klasy[1]->setChecked(false);
    o.strKonta[0].klasy[1]->click();
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("130A;401A;402S;"));
    // Ticked beforehand so that the click unticks it. That takes 401 and 402 out together and
    // leaves only 130A.
    o.strKonta[0].klasy[4]->setChecked(true);
    o.strKonta[0].klasy[4]->click();
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("130A;"));
    // "Syntetycznie" on an unticked row ticks it.
    tryb(o, k, QStringLiteral("490"), 'S')->click();
    EXPECT_TRUE(wiersz(o, k, QStringLiteral("490"))->isChecked());
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("130A;490S;"));

    // After a change of the main tab, leaving the parameters page creates nothing.
    o.actDalej->trigger();
    // The first step leads to the off-balance accounts and the second to the parameters.
    o.actDalej->trigger();
    EXPECT_EQ(o.lblTytul->text(), QStringLiteral("PARAMETRY NOWEGO BILANSU OTWARCIA"));
    o.pgAdmin->setCurrentWidget(o.tbsOdksieguj);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    k.boxes.clear();
    o.actDalej->trigger();
    // The wizard still moves on to the last page, but with no question asked and no document made.
    EXPECT_EQ(o.pgcKreator->currentIndex(), 4);
    EXPECT_EQ(k.boxes.count(), 0);
    EXPECT_EQ(wierszeNast(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID_OKRESU = 0")), QStringList{QStringLiteral("0")});
}

TEST_F(BilansOtwarcia, WizardMakesTheOpeningBalanceShowsItAndKeepsTheChoice)
{
    ksiegowy({{"401-12", "490", "100.00"}, {"490", "401-13", "30.00"}});
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    o.actZamknijRok->trigger();
    ASSERT_TRUE(o.bKreator);
    EXPECT_EQ(o.edtTypDok->text(), QStringLiteral("BO - Bilans otwarcia"));
    o.actDalej->trigger();
    // Picks the summed mode through the radio button alone, which ticks the row as well. The
    // expected result is one debit posting of 100.00 - 30.00 = 70.00.
    tryb(o, k, QStringLiteral("401"), 'S')->click();
    o.actDalej->trigger();
    o.actDalej->trigger();
    // Replaces the proposed description, to show that the user's text is what reaches the
    // document.
    o.edtOpis->setText(QStringLiteral("Otwarcie"));
    k.boxes.clear();
    k.boxes.answer(Button::No); // the dictionaries' conversion is not wanted here
    o.actDalej->trigger();
    ASSERT_GT(o.iDokumentBO, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The first text is compared with itself, as its beginning varies with the database. What this
    // checks is that exactly two messages came, the second one announcing success.
    EXPECT_EQ(k.boxes.texts(), (QStringList{k.boxes.boxes()[0].text, QStringLiteral("Utworzono bilans otwarcia nowego roku.")}));
    EXPECT_EQ(k.boxes.boxes()[0].caption, QStringLiteral("Potwierdzenie aktualizacji."));
    // The question names both databases and both years (the next one not registered: by its file).
    EXPECT_TRUE(k.boxes.boxes()[0].text.endsWith(QStringLiteral("] do bazy [nastepny.fdb] na przełomie lat %1/%2??")
                                                     .arg(ksiegi::kRok)
                                                     .arg(ksiegi::kRok + 1)))
        << k.boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(o.lblTytul->text(), QStringLiteral("BILANS OTWARCIA NOWEGO ROKU"));
    EXPECT_EQ(o.edtBONumer->text(), QStringLiteral("BO/00001"));
    EXPECT_EQ(o.edtBOOpis->text(), QStringLiteral("Otwarcie"));
    EXPECT_EQ(o.edtBOWn->text(), QStringLiteral("70,00"));
    EXPECT_EQ(o.edtBOMa->text(), QStringLiteral("0,00"));
    EXPECT_EQ(o.edtBODokumentu->text(), sys::dateToStr(kNowyRok)) << "in the session's date format";
    EXPECT_FALSE(o.grdBO->isHidden());
    EXPECT_EQ(o.queBO->recordCount(), 1);
    EXPECT_EQ(o.queBO->fieldByName(QStringLiteral("NAZWA_WN")).asString(), QStringLiteral("401"));
    // The choice is kept in the closing year's database, and only after success; the refused runs
    // further down expect that table to be empty.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT FIRST 1 PAR_PRZENIES, DODAL FROM JV_ZAMKNIJ_ROK ORDER BY ID DESC")),
              QStringList{QStringLiteral("401S; ADMIN")});

    // The next start proposes it.
    o.actZamknijRok->trigger();
    EXPECT_EQ(o.strKonta[0].edtWybor->text(), QStringLiteral("401S;"));
}

// A next year's database at an older version (made but not yet logged into): the wizard
// stops before the conversion and the opening balance, says which versions differ and what to
// do, writes nothing into the next year and keeps no choice; the parameters page stays for a
// second try.
TEST_F(BilansOtwarcia, WizardStopsAtANextYearOfAnOlderVersionAndWritesNothing)
{
    ksiegowy({{"401-12", "490", "100.00"}});
    wNast(QStringLiteral("UPDATE KL_PARAMETRY SET WERSJA = '4.1.16.29' WHERE ID = 0"));
    const QStringList przed = miesiacZerowy();
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    o.actZamknijRok->trigger();
    o.actDalej->trigger();
    tryb(o, k, QStringLiteral("401"), 'S')->click();
    o.actDalej->trigger();
    o.actDalej->trigger();
    k.boxes.clear();
    o.actDalej->trigger();
    EXPECT_EQ(o.iDokumentBO, 0);
    // A single message means that the question about converting the dictionaries was not asked
    // either.
    ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd zamknięcia roku."));
    const QString &t = k.boxes.last().text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Baza danych następnego roku [nastepny.fdb] ma wersję [4.1.16.29], a baza bieżąca wersję [")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Zaloguj się raz programem JV do bazy [nastepny.fdb] na rok %1").arg(ksiegi::kRok + 1)));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Zamknięcie roku przerwano: w bazie następnego roku niczego nie zapisano.")));
    EXPECT_EQ(miesiacZerowy(), przed);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZAMKNIJ_ROK")).toInt(), 0);
    // Index 3 is the parameters page: the wizard did not move on to the page showing the new
    // document.
    EXPECT_EQ(o.pgcKreator->currentIndex(), 3);
    EXPECT_TRUE(o.bKreator);
}

TEST_F(BilansOtwarcia, WizardRefusedByAClosedMonthZeroShowsNoSuccessAndKeepsNoChoice)
{
    wNast(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 0"));
    TfrmKelmAdmin o(nullptr);
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    o.actZamknijRok->trigger();
    // Three steps lead from the start page to the parameters page, with the proposed values left
    // as they are.
    for (int i = 0; i < 3; ++i)
        o.actDalej->trigger();
    k.boxes.clear();
    // Answers the question about the dictionaries, which comes first; the refusal is therefore the
    // second message. A total of two rules out a success message after it.
    k.boxes.answer(Button::No);
    o.actDalej->trigger();
    EXPECT_EQ(o.iDokumentBO, 0);
    EXPECT_EQ(k.boxes.texts().value(1), QStringLiteral("Miesiąc zerowy w nowym roku jest już zamknięty."));
    EXPECT_EQ(k.boxes.count(), 2);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ZAMKNIJ_ROK")).toInt(), 0);
}

// The wizard's pages as a person sees them (scripts/pictures.sh).
KELM_PICTURE(ZamkniecieRokuObrazy, Kreator)
{
    // There is no fixture here, so the books, the copy of the database and the open connection are
    // set up by hand, and the transaction and connection are closed at the end.
    Ksiegi k;
    rozrachunki::Konta r(k);
    k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
    const QString nast = k.folder.path() + QStringLiteral("/nastepny.fdb");
    QFile::copy(k.inst.companyDb, nast);
    QFile::setPermissions(nast, QFile::ReadOwner | QFile::WriteOwner);
    const int d = k.dokument(3, 5);
    k.dekret(d, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("1250.00"));
    k.dekret(d, 2, QStringLiteral("490"), QStringLiteral("401-13"), QStringLiteral("310.40"));
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {d});
    r.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("99.99"), QStringLiteral("FV/12/2026"));
    dmMain->dbNast->setDatabaseName(nast);
    dmMain->dbNast->open();
    ui::WindowPictures obrazy(testenv::pictureFolder());
    TfrmKelmAdmin o(nullptr);
    o.show();
    o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
    o.actZamknijRok->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("zamkniecie-roku-start"));
    o.actDalej->trigger();
    o.strKonta[0].klasy[4]->click();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("zamkniecie-roku-bilansowe"));
    o.actDalej->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("zamkniecie-roku-pozabilansowe"));
    o.actDalej->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("zamkniecie-roku-parametry"));
    k.boxes.setFallback(Button::No);
    // No goes to the question about the dictionaries and Ok to the message after it; a further box
    // would get the fallback No.
    k.boxes.answer(Button::No).answer(Button::Ok);
    o.actDalej->trigger();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("zamkniecie-roku-nowy-bo"));
    o.hide();
    dmMain->tsnNast->setActive(false);
    dmMain->dbNast->close();
}

} // namespace
