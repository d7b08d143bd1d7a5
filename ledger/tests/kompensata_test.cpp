// Compensations: the counterparties with offsettable balances and their open items, the next
// number, a compensation created whole (a process killed during the creation leaves nothing),
// the amount check, and the posting into a document: each line on the opposite side of its
// item's account, the header linked only when every posting went in.

#include "testing/ksiegi.h"

#include "ledger/settlements/ckompensata.h"
#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

using ksiegi::Ksiegi;

// Gives each test one counterparty with one analytic account under synthetic 200 and one under
// 210, plus a document for the postings that open items. The helpers read the database apart from
// the testenv::Connection the tests hand to the kompensata functions, so work done on c.tr has to
// be committed before stan() or wiersze() can show it.
struct Kompensaty : Ksiegi {
    int kontr = 0, nal = 0, zob = 0, nalK = 0, zobK = 0, dok = 0;

    // The order matters: the analytic accounts need the ids of the counterparty and of their
    // parent accounts, so those are created first.
    Kompensaty()
    {
        kontr = kontrahent(QStringLiteral("00007"), QStringLiteral("Kowalski"));
        nal = konto(QStringLiteral("200"), 0, 1);
        zob = konto(QStringLiteral("210"), 0, 1);
        nalK = analityczne(QStringLiteral("200-00007"), nal, kontr);
        zobK = analityczne(QStringLiteral("210-00007"), zob, kontr);
        dok = dokument();
    }
    // Adds the account under nad, then ties it to counterparty k through SLOWNIK_ID; the returned
    // id is the account's, not the counterparty's.
    int analityczne(const QString &symbol, int nad, int k)
    {
        const int id = konto(symbol, nad, 1);
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {k, id});
        return id;
    }
    // The settlement item the posting gave on the account.
    int pozycja(const QString &wn, const QString &ma, const QString &kwota, const QString &rach)
    {
        const int d = dekret(dok, 1, wn, ma, kwota, rach);
        // MIN gives one row even when nothing matches, so a posting that opened no item comes back
        // as 0 instead of an item id.
        return wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {d}).toInt();
    }
    // With iKontr -1 the procedure lists counterparties, with a counterparty's id it lists that
    // one's open items. The as-at moment is a day ahead, so items of today are inside it. Note
    // that typ comes before iKontr in the SQL parameters but after it here.
    QStringList wykaz(int iKontr, int typ = 0)
    {
        return wiersze(QStringLiteral("SELECT ID, SALDO_NAL, SALDO_ZOB, PERSALDO, ID_ROZ, NAL, ZOB, KWOTA_WN, KWOTA_MA "
                                      "FROM JV_KOMPENSATA_WYKAZ(?, ?, ?, CURRENT_TIMESTAMP + 1, ?)"),
                       {nal, zob, typ, iKontr});
    }
    // Snapshot for comparing before and after: headers and lines in full, ordered by ID so that
    // equal contents give equal lists, and the postings by their count only.
    QStringList stan()
    {
        QStringList s = wiersze(QStringLiteral("SELECT ID, ID_DOKUMENT, ID_KONTR, NAZWA, NUMER, ZAKSIEGOWANY FROM JV_KOMPENSATA ORDER BY ID"));
        s << wiersze(QStringLiteral("SELECT ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, KWOTA_WN, KWOTA_MA, ZOBOWIAZANIE, UWAGI "
                                    "FROM JV_KOMPENSATA_POZ ORDER BY ID"));
        s << wiersze(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY"));
        return s;
    }
};

// The amounts must be valid decimal text, because the parse result is dereferenced unchecked. n
// and z mark the line as receivable or liability, and exactly one of them is 1 in the lines built
// here.
PozycjaKompensaty linia(int roz, int n, const char *wn, const char *ma, int z)
{
    return {roz, n, *sys::Decimal::parse(QString::fromLatin1(wn)), *sys::Decimal::parse(QString::fromLatin1(ma)), z, QString()};
}

// Counting starts from the lowest number in use, not from 1: 00003 and 00004 give 00005, while
// 00001, 00002 and 00004 give 00003. Texts that are not plain numbers are ignored, and five digits
// are a minimum width, so 99999 is followed by 100000.
TEST(Kompensata, TheNextNumberIsTheFirstGapAfterTheLowest)
{
    struct Przypadek {
        QStringList numery;
        const char *oczekiwany;
    } przypadki[] = {
        {{}, "00001"},
        {{"A/1", "kompensata"}, "00001"},
        {{"00001", "00002", "00004"}, "00003"},
        {{"00003", "00004"}, "00005"},
        {{"09999"}, "10000"},
        {{"99999"}, "100000"},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(kompensata::sNastepnyNumer(p.numery), QString::fromLatin1(p.oczekiwany)) << p.numery.join(',').toStdString();
}

TEST(Kompensata, TheListHoldsCounterpartiesWithBothBalances)
{
    Kompensaty k;
    // -100.00 on the receivables, 30.00 on the liabilities: listed, persaldo -130.00.
    k.pozycja(QString(), QStringLiteral("200-00007"), QStringLiteral("100.00"), QStringLiteral("W/1"));
    // The receivables balance is debit less credit, 0 - 100.00 = -100.00; the liabilities balance
    // is credit less debit, 30.00. Persaldo is the first less the second: -100.00 - 30.00 =
    // -130.00.
    k.pozycja(QString(), QStringLiteral("210-00007"), QStringLiteral("30.00"), QStringLiteral("Z/1"));
    // Another counterparty with a receivable alone: not listed.
    const int inny = k.kontrahent(QStringLiteral("00008"), QStringLiteral("Nowak"));
    // The second counterparty gets both accounts, so what keeps it off the list is the missing
    // liability balance and not a missing account.
    k.analityczne(QStringLiteral("200-00008"), k.nal, inny);
    k.analityczne(QStringLiteral("210-00008"), k.zob, inny);
    k.pozycja(QStringLiteral("200-00008"), QString(), QStringLiteral("100.00"), QStringLiteral("F/1"));
    EXPECT_EQ(k.wykaz(-1), QStringList{QStringLiteral("%1 -100.00 30.00 -130.00 null 0 0 null null").arg(k.kontr)});
    // Items of the as-at day count, whatever their time of day; those of a later day do not.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID FROM JV_KOMPENSATA_WYKAZ(?, ?, 0, CURRENT_DATE, -1)"), {k.nal, k.zob}),
              QStringList{QString::number(k.kontr)});
    EXPECT_TRUE(k.wiersze(QStringLiteral("SELECT ID FROM JV_KOMPENSATA_WYKAZ(?, ?, 0, CURRENT_DATE - 1, -1)"), {k.nal, k.zob}).isEmpty());
    // By payment date an item without one does not count.
    EXPECT_TRUE(k.wykaz(-1, 1).isEmpty());
    // Item mode: the counterparty's open items, flagged by account.
    const QStringList pozycje = k.wykaz(k.kontr);
    // An assertion that stops the test, since the next lines index both entries.
    ASSERT_EQ(pozycje.size(), 2);
    // Only the last four columns are compared: the receivable and liability flags, then debit and
    // credit. The credit of 100.00 on account 200 therefore reads "1 0 0.00 100.00".
    EXPECT_TRUE(pozycje[0].endsWith(QStringLiteral("1 0 0.00 100.00"))) << pozycje[0].toStdString();
    EXPECT_TRUE(pozycje[1].endsWith(QStringLiteral("0 1 0.00 30.00"))) << pozycje[1].toStdString();
}

TEST(Kompensata, ACompensationIsCreatedWholeAndPostedOppositeToItsItems)
{
    Kompensaty k;
    const int fv = k.pozycja(QStringLiteral("200-00007"), QString(), QStringLiteral("150.00"), QStringLiteral("FV/1"));
    const int fz = k.pozycja(QString(), QStringLiteral("210-00007"), QStringLiteral("150.00"), QStringLiteral("FZ/1"));
    testenv::Connection c(k.inst.companyDb);
    const QList<PozycjaKompensaty> linie{linia(fv, 1, "150.00", "0", 0), linia(fz, 0, "0", "150.00", 1)};
    const int id = kompensata::iUtworz(&c.db, &c.tr, k.kontr, QStringLiteral("00001"), QStringLiteral("Marzec"),
                                       QDateTime(QDate(ksiegi::kRok, 3, 15), QTime()), QStringLiteral("ADMIN"), linie);
    // iUtworz leaves the commit to its caller. Committing here also keeps the compensation out of
    // reach of the rollback that follows the refused calls.
    c.tr.commit();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(kompensata::bKwotyPozycji(&c.db, &c.tr, id));
    // A used number and totals that do not balance are refused.
    EXPECT_THROW(kompensata::iUtworz(&c.db, &c.tr, k.kontr, QStringLiteral("00001"), QString(), QDateTime(), QString(), linie),
                 BladDekretu);
    // 00002 is still free, so the difference of 0.01 between the totals is the only ground for
    // refusal.
    EXPECT_THROW(kompensata::iUtworz(&c.db, &c.tr, k.kontr, QStringLiteral("00002"), QString(), QDateTime(), QString(),
                                     {linia(fv, 1, "150.00", "0", 0), linia(fz, 0, "0", "149.99", 1)}),
                 BladDekretu);
    c.tr.rollback();

    // A fresh document, because k.dok already holds the postings that opened the items and the
    // query below has to find the compensation's postings alone.
    const int nowy = k.dokument();
    const int n = kompensata::iZaksieguj(&c.db, &c.tr, id, nowy, QDateTime(QDate(ksiegi::kRok, 3, 15), QTime()),
                                         QStringLiteral("ADMIN"));
    c.tr.commit();
    EXPECT_EQ(n, 2);
    // FV/1 was opened by a debit on 200-00007 and is settled by a credit there; FZ/1 goes the
    // other way round. Each posting keeps its item's NR_RACH.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA, NR_RACH, TRESC "
                                       "FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                        {nowy}),
              (QStringList{QStringLiteral("- 200-00007 150.00 FV/1 Kompensata rozrachunków."),
                           QStringLiteral("210-00007 - 150.00 FZ/1 Kompensata rozrachunków.")}));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT ID_DOKUMENT || ' ' || ZAKSIEGOWANY FROM JV_KOMPENSATA WHERE ID = ?"), {id}).toString(),
              QStringLiteral("%1 1").arg(nowy));
    // Deleting the document unlinks the compensation again.
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {nowy});
    // COALESCE is needed because joining a null to text makes the whole result null in SQL.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENT, 0) || ' ' || ZAKSIEGOWANY FROM JV_KOMPENSATA WHERE ID = ?"), {id})
                  .toString(),
              QStringLiteral("0 0"));
}

TEST(Kompensata, AnAmountAboveItsItemFailsTheCheckAndARefusedPostingLinksNothing)
{
    Kompensaty k;
    const int fv = k.pozycja(QStringLiteral("200-00007"), QString(), QStringLiteral("40.00"), QStringLiteral("FV/2"));
    const int fz = k.pozycja(QString(), QStringLiteral("210-00007"), QStringLiteral("50.00"), QStringLiteral("FZ/2"));
    testenv::Connection c(k.inst.companyDb);
    // Lines written straight: -50 against a debit of 40 (absolute values are compared).
    k.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA VALUES (1, NULL, ?, '', 'X', 0, CURRENT_DATE, 'T', CURRENT_DATE, NULL, NULL)"),
          {k.kontr});
    k.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (1, 1, ?, 1, -50, 0, 0, NULL)"), {fv});
    k.sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ VALUES (2, 1, ?, 0, 0, 50, 1, NULL)"), {fz});
    EXPECT_FALSE(kompensata::bKwotyPozycji(&c.db, &c.tr, 1));
    k.sql(QStringLiteral("UPDATE JV_KOMPENSATA_POZ SET KWOTA_WN = 40 WHERE ID = 1"));
    c.tr.commit();
    EXPECT_TRUE(kompensata::bKwotyPozycji(&c.db, &c.tr, 1));

    // The second posting is refused: the first goes with it and the header stays unposted.
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'Odmowa dekretu'"));
    // The liability line is posted to the debit side, so this condition hits the second posting
    // and lets the receivable's through first.
    k.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BI FOR JV_DEKRETY ACTIVE BEFORE INSERT POSITION 99 AS BEGIN "
                         "IF (NEW.NAZWA_WN = '210-00007') THEN EXCEPTION TEST_ODMOWA; END"));
    const int nowy = k.dokument();
    const QStringList przed = k.stan();
    // Starts a new transaction on c, one that can see the trigger and the new document.
    c.tr.commit();
    {
        // The inner block ends the savepoint before the commit below.
        fb::Savepoint sp(c.tr);
        EXPECT_ANY_THROW(kompensata::iZaksieguj(&c.db, &c.tr, 1, nowy, QDateTime(), QStringLiteral("ADMIN")));
    }
    // Committing instead of rolling back gives the comparison its force: anything the refused run
    // had left behind would now be permanent and show up in stan().
    c.tr.commit();
    EXPECT_EQ(k.stan(), przed);
}

// The child: creates a compensation of the two items in the database named in the environment
// and stops before the commit; the parent kills it there.
const char *const kBazaDziecka = "KELM_TEST_KOMPENSATA_BAZA";

// The DISABLED_ prefix keeps this out of ordinary runs; the parent test starts it by name. Without
// the environment variable it stops at the first assertion.
TEST(Kompensata, DISABLED_Dziecko)
{
    const QString baza = qEnvironmentVariable(kBazaDziecka);
    ASSERT_FALSE(baza.isEmpty());
    testenv::Connection c(baza);
    // Order set by the parent: counterparty, receivable item, liability item.
    const QStringList ids = qEnvironmentVariable("KELM_TEST_KOMPENSATA_POZ").split(QLatin1Char(','));
    const int id = kompensata::iUtworz(&c.db, &c.tr, ids[0].toInt(), QStringLiteral("00009"), QStringLiteral("Dziecko"),
                                       QDateTime::currentDateTime(), QStringLiteral("ADMIN"),
                                       {linia(ids[1].toInt(), 1, "10.00", "0", 0), linia(ids[2].toInt(), 0, "0", "10.00", 1)});
    std::printf("STOP %d\n", id);
    // Output to a pipe is buffered, so without the flush the parent would go on waiting for the
    // marker.
    std::fflush(stdout);
    std::getchar(); // the parent kills the process here
}

TEST(Kompensata, AProcessKilledDuringTheCreationLeavesEverythingAsItWas)
{
    Kompensaty k;
    const int fv = k.pozycja(QStringLiteral("200-00007"), QString(), QStringLiteral("10.00"), QStringLiteral("FV/3"));
    const int fz = k.pozycja(QString(), QStringLiteral("210-00007"), QStringLiteral("10.00"), QStringLiteral("FZ/3"));
    const QStringList przed = k.stan();
    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBazaDziecka), k.inst.companyDb);
    env.insert(QStringLiteral("KELM_TEST_KOMPENSATA_POZ"), QStringLiteral("%1,%2,%3").arg(k.kontr).arg(fv).arg(fz));
    dziecko.setProcessEnvironment(env);
    // The same test program is started again; the filter picks the child alone, and it would still
    // be skipped without the flag for disabled tests.
    dziecko.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Kompensata.DISABLED_Dziecko")});
    ASSERT_TRUE(dziecko.waitForStarted());
    QByteArray wyjscie;
    // Output is gathered because the marker may arrive in pieces; the loop also ends if the child
    // exits early.
    while (!wyjscie.contains("STOP") && dziecko.state() == QProcess::Running)
        if (dziecko.waitForReadyRead(120000))
            wyjscie += dziecko.readAllStandardOutput();
    // The id is 0 once the child has ended, and kill with 0 would signal the parent's own process
    // group.
    if (dziecko.processId() > 0)
        ::kill(pid_t(dziecko.processId()), SIGKILL);
    EXPECT_TRUE(dziecko.waitForFinished(60000));
    ASSERT_TRUE(wyjscie.contains("STOP")) << (wyjscie + dziecko.readAllStandardError()).toStdString();
    // Without a compensation written before the kill, the unchanged state below would prove
    // nothing.
    EXPECT_FALSE(wyjscie.contains("STOP 0")) << "the child should have written its compensation";
    EXPECT_EQ(k.stan(), przed);
}

} // namespace
