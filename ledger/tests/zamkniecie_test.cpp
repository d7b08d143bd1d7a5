// Closing and reopening months: the refusals, journal numbers per document code and in one
// continuous journal, the working month moving on and back, the account states rebuilt, and
// a close that fails or whose process is killed leaving the books exactly as they were.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "testing/dbfixture.h"

#include <fb/sql.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <signal.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

const QDateTime kDataProgramu(QDate(ksiegi::kRok, 3, 31), QTime(0, 0));

// A booked document of the period with its code, number and postings 130 / 490 (accounts no
// transfer rule doubles).
int ksiegowy(Ksiegi &k, int okres, int kod, const QString &numer, int indeks, const QStringList &kwoty)
{
    const int id = k.dokument(okres, kod);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ?, INDEKS_RDOK = ? WHERE ID = ?"), {numer, indeks, id});
    int lp = 1;
    for (const QString &kwota : kwoty)
        k.dekret(id, lp++, QStringLiteral("130"), QStringLiteral("490"), kwota);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {id});
    return id;
}

// Months before okres closed straight in the tables, okres the working month.
void roboczy(Ksiegi &k, int okres, int numerRdok)
{
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID < ?, 1, 0)"), {okres});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = ?, MIESIAC_ZAMK = ?, NUMER_RDOK = ? WHERE ID = 0"),
          {okres, okres - 1, numerRdok});
}

int zamknij(QProgressBar *postep = nullptr)
{
    return dmFinanse->objAdmin->iZamknijMiesiac(postep, QStringLiteral("ADMIN"), kDataProgramu);
}

// Journal numbers of the postings: "document number/LP=journal" in the order given.
QStringList dzienniki(Ksiegi &k, int okres)
{
    return k.wiersze(QStringLiteral("SELECT d.NUMER_DOK || '/' || k.LP || '=' || COALESCE(k.NR_DZIENNIKA, 0) FROM JV_DEKRETY k "
                                    "JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU WHERE k.ID_OKRESU = ? ORDER BY d.NUMER_DOK, k.LP"),
                     {okres});
}

QString parametry(Ksiegi &k)
{
    return k.wiersze(QStringLiteral("SELECT MIES_ROB_JV, MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0")).value(0);
}

// Everything a close may change.
QStringList obraz(Ksiegi &k)
{
    QStringList o;
    o << k.wiersze(QStringLiteral("SELECT 'okres', ID, ZAKSIEGOWANY, DATA_ZAMKNIECIA, ZMIENIL FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    o << k.wiersze(QStringLiteral("SELECT 'param', MIES_ROB_JV, MIESIAC_ZAMK FROM JV_PARAMETRY"));
    o << k.wiersze(QStringLiteral("SELECT 'dok', ID, ZAKSIEGOWANY, NR_DZIENNIKA FROM JV_DOKUMENTY ORDER BY ID"));
    o << k.wiersze(QStringLiteral("SELECT 'dek', ID, NR_DZIENNIKA FROM JV_DEKRETY ORDER BY ID"));
    o << k.wiersze(QStringLiteral("SELECT 'stan', ID_KONTO, ID_OKRES, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA "
                                  "FROM JV_STANKONT ORDER BY ID_KONTO, ID_OKRES"));
    return o;
}

TEST(ZamkniecieMiesiaca, RefusedWhileADocumentIsUnbookedOrNoMonthIsOpenToClose)
{
    Ksiegi k;
    roboczy(k, 3, 1);
    ksiegowy(k, 3, 5, QStringLiteral("PK/1"), 1, {QStringLiteral("10.00")});
    const int otwarty = k.dokument(3, 5);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/2' WHERE ID = ?"), {otwarty});
    const QString nazwa = k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();

    struct Przypadek {
        const char *nazwa;
        QString przygotuj;
        QString tekst;
    };
    const Przypadek przypadki[] = {
        {"a document not booked", QString(), QStringLiteral("W okresie [%1] występują niezaksięgowane dokumenty").arg(nazwa)},
        {"the year closed", QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = -1, MIESIAC_ZAMK = 12"),
         QStringLiteral("Nie ma miesiąca który można zamknąć!")},
        {"a working month already closed", QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 1, MIESIAC_ZAMK = 2"),
         QStringLiteral("Miesiąc [%1] jest już zamknięty.")
             .arg(k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 1")).toString())},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!p.przygotuj.isEmpty())
            k.sql(p.przygotuj);
        const QStringList przed = obraz(k);
        k.boxes.clear();
        EXPECT_EQ(zamknij(), 0);
        ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd zamknięcia miesiąca."));
        EXPECT_EQ(k.boxes.last().text, p.tekst);
        EXPECT_EQ(obraz(k), przed);
    }
}

TEST(ZamkniecieMiesiaca, JournalsPerCodeContinueFromTheCodesHighestNumber)
{
    Ksiegi k;
    roboczy(k, 2, 1);
    // February: two PK documents (numbered in document-number order) and one FZ.
    ksiegowy(k, 2, 5, QStringLiteral("PK/2"), 2, {QStringLiteral("1.00"), QStringLiteral("2.00")});
    ksiegowy(k, 2, 5, QStringLiteral("PK/1"), 1, {QStringLiteral("3.00")});
    ksiegowy(k, 2, 1, QStringLiteral("FZ/1"), 3, {QStringLiteral("4.00")});
    EXPECT_EQ(zamknij(), 4);
    EXPECT_EQ(dzienniki(k, 2), (QStringList{"FZ/1/1=1", "PK/1/1=1", "PK/2/1=2", "PK/2/2=3"}));
    EXPECT_EQ(parametry(k), QStringLiteral("3 2"));
    EXPECT_EQ(k.boxes.texts().value(0),
              QStringLiteral("Zamknięto miesiąc %1.\nNadano numery dzienników 4 dekretom")
                  .arg(k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 2")).toString()));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ZAKSIEGOWANY, CAST(DATA_ZAMKNIECIA AS DATE), ZMIENIL FROM JV_ROK_OBRACHUNKOWY "
                                       "WHERE ID = 2")),
              QStringList{QStringLiteral("1 %1-03-31 ADMIN").arg(ksiegi::kRok)});

    // March: PK goes on from 3, FS is used for the first time and starts at 1.
    ksiegowy(k, 3, 5, QStringLiteral("PK/3"), 4, {QStringLiteral("5.00")});
    ksiegowy(k, 3, 2, QStringLiteral("FS/1"), 5, {QStringLiteral("6.00"), QStringLiteral("7.00")});
    ksiegowy(k, 3, 1, QStringLiteral("FZ/2"), 6, {QStringLiteral("8.00")});
    EXPECT_EQ(zamknij(), 4);
    EXPECT_EQ(dzienniki(k, 3), (QStringList{"FS/1/1=1", "FS/1/2=2", "FZ/2/1=2", "PK/3/1=4"}));
    EXPECT_EQ(parametry(k), QStringLiteral("4 3"));
}

TEST(ZamkniecieMiesiaca, OneContinuousJournalFollowsTheDocumentIndex)
{
    Ksiegi k;
    roboczy(k, 2, 0);
    ksiegowy(k, 2, 5, QStringLiteral("PK/1"), 2, {QStringLiteral("1.00")});
    ksiegowy(k, 2, 1, QStringLiteral("FZ/1"), 1, {QStringLiteral("2.00"), QStringLiteral("3.00")});
    EXPECT_EQ(zamknij(), 3);
    EXPECT_EQ(dzienniki(k, 2), (QStringList{"FZ/1/1=1", "FZ/1/2=2", "PK/1/1=3"}));
    ksiegowy(k, 3, 5, QStringLiteral("PK/2"), 3, {QStringLiteral("1.00")});
    EXPECT_EQ(zamknij(), 1);
    EXPECT_EQ(dzienniki(k, 3), QStringList{"PK/2/1=4"});
}

TEST(ZamkniecieMiesiaca, TheOpeningBalanceMayBeClosedWithoutNumbers)
{
    Ksiegi k;
    roboczy(k, 0, 1);
    ksiegowy(k, 0, 4, QStringLiteral("BO/1"), 1, {QStringLiteral("1.00")});
    k.boxes.answer(Button::No);
    EXPECT_EQ(zamknij(), 1);
    EXPECT_EQ(k.boxes.texts().value(0), QStringLiteral("Czy chcesz nadać numery dzienników w Bilansie otwarcia?"));
    EXPECT_EQ(k.boxes.texts().value(1).section(QLatin1Char('\n'), 1), QStringLiteral("Nie nadawano numerów dzienników dekretom"));
    EXPECT_EQ(dzienniki(k, 0), QStringList{"BO/1/1=0"});
    EXPECT_EQ(parametry(k), QStringLiteral("1 0"));
    EXPECT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(0));
}

TEST(ZamkniecieMiesiaca, TheLastMonthClosesTheYearAndReopensFromIt)
{
    Ksiegi k;
    roboczy(k, 12, 1);
    EXPECT_EQ(zamknij(), 0); // a month without postings numbers none
    // Nothing posted up to it: no account state to write, and the close is no failure.
    EXPECT_EQ(k.boxes.texts().last(), QStringLiteral("WYGENEROWANO NA NOWO 0 REKORDÓW STANU KONT!"));
    EXPECT_FALSE(k.boxes.texts().join(QLatin1Char('|')).contains(QLatin1String("NIE POWIODŁO")));
    EXPECT_EQ(parametry(k), QStringLiteral("-1 12"));
    EXPECT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(12));
    EXPECT_EQ(dmFinanse->objAdmin->iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
    EXPECT_EQ(parametry(k), QStringLiteral("12 11"));
    EXPECT_TRUE(dmFinanse->objAdmin->bMiesiacOtwarty(12));
}

TEST(OtwarcieMiesiaca, TheLastCloseIsUndoneAndTheMonthNumberedAnewWhenClosedAgain)
{
    Ksiegi k;
    roboczy(k, 2, 1);
    const int luty = ksiegowy(k, 2, 5, QStringLiteral("PK/1"), 1, {QStringLiteral("1.00"), QStringLiteral("2.00")});
    ASSERT_EQ(zamknij(), 2);
    ksiegowy(k, 3, 5, QStringLiteral("PK/2"), 2, {QStringLiteral("3.00")});
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NR_DZIENNIKA = 7 WHERE ID_OKRESU = 3"));
    ASSERT_EQ(zamknij(), 1);
    ASSERT_EQ(parametry(k), QStringLiteral("4 3"));

    EXPECT_EQ(dmFinanse->objAdmin->iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
    EXPECT_EQ(parametry(k), QStringLiteral("3 2"));
    EXPECT_TRUE(dmFinanse->objAdmin->bMiesiacOtwarty(3));
    EXPECT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(2));
    EXPECT_EQ(dzienniki(k, 3), QStringList{"PK/2/1=0"});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(NR_DZIENNIKA) FROM JV_DOKUMENTY WHERE ID_OKRESU = 3")).toInt(), 0);
    EXPECT_EQ(dzienniki(k, 2), (QStringList{"PK/1/1=1", "PK/1/2=2"})); // the earlier month keeps its numbers
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {luty}).toInt(), 1);

    // A posting added to the reopened month is numbered with it.
    const int nowy = ksiegowy(k, 3, 5, QStringLiteral("PK/3"), 3, {QStringLiteral("4.00")});
    Q_UNUSED(nowy);
    EXPECT_EQ(zamknij(), 2);
    EXPECT_EQ(dzienniki(k, 3), (QStringList{"PK/2/1=3", "PK/3/1=4"}));

    // Nothing closed: month 0 counts as the one to reopen and nothing else moves.
    roboczy(k, 0, 1);
    EXPECT_EQ(dmFinanse->objAdmin->iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
    EXPECT_EQ(parametry(k), QStringLiteral("0 -1"));
}

TEST(ZamkniecieMiesiaca, TheAccountStatesDescribeEveryClosedMonth)
{
    Ksiegi k;
    roboczy(k, 0, 1);
    ksiegowy(k, 0, 4, QStringLiteral("BO/1"), 1, {QStringLiteral("100.00")});
    k.boxes.answer(Button::Yes);
    ASSERT_EQ(zamknij(), 1);
    ksiegowy(k, 1, 5, QStringLiteral("PK/1"), 2, {QStringLiteral("10.50"), QStringLiteral("0.25")});
    ASSERT_EQ(zamknij(), 2);
    ASSERT_EQ(zamknij(), 0); // February without postings
    EXPECT_EQ(k.boxes.texts().last(), QStringLiteral("WYGENEROWANO NA NOWO 6 REKORDÓW STANU KONT!"));
    const int wn = k.idKonta(QStringLiteral("130")), ma = k.idKonta(QStringLiteral("490"));
    auto stan = [&](int konto) {
        return k.wiersze(QStringLiteral("SELECT ID_OKRES, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA FROM JV_STANKONT "
                                        "WHERE ID_KONTO = ? ORDER BY ID_OKRES"),
                         {konto});
    };
    // The opening balance rides on every row; a month without postings still carries the running sums.
    EXPECT_EQ(stan(wn), (QStringList{"0 100.00 0.00 100.00 0.00 100.00 0.00", "1 100.00 0.00 10.75 0.00 110.75 0.00",
                                     "2 100.00 0.00 0.00 0.00 110.75 0.00"}));
    EXPECT_EQ(stan(ma), (QStringList{"0 0.00 100.00 0.00 100.00 0.00 100.00", "1 0.00 100.00 0.00 10.75 0.00 110.75",
                                     "2 0.00 100.00 0.00 0.00 0.00 110.75"}));
    // Reopening February rebuilds them up to January.
    ASSERT_EQ(dmFinanse->objAdmin->iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
    EXPECT_EQ(stan(wn).size(), 2);
}

TEST(ZamkniecieMiesiaca, AFailureAfterTheNumberingLeavesTheMonthAsItWas)
{
    Ksiegi k;
    roboczy(k, 3, 1);
    ksiegowy(k, 3, 5, QStringLiteral("PK/1"), 1, {QStringLiteral("1.00"), QStringLiteral("2.00")});
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_STOP 'Parametry zablokowane'"));
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_STOP TO PUBLIC"));
    k.sql(QStringLiteral("CREATE TRIGGER TEST_STOP_PARAMETRY FOR JV_PARAMETRY BEFORE UPDATE AS BEGIN EXCEPTION TEST_STOP; END"));
    const QStringList przed = obraz(k);
    EXPECT_EQ(zamknij(), 0);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd zamknięcia miesiąca."));
    EXPECT_TRUE(k.boxes.last().text.contains(QStringLiteral("Parametry zablokowane"))) << k.boxes.last().text.toStdString();
    // Committing the session afterwards must not bring half a close in.
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(obraz(k), przed);
    EXPECT_TRUE(dmFinanse->objAdmin->bMiesiacOtwarty(3));
}

// The child: closes the working month of the database named in the environment and stops
// when the progress reaches its end, which is just before the commit; the parent kills it.
const char *const kBazaDziecka = "KELM_TEST_ZAMKNIJ_BAZE";

TEST(ZamkniecieMiesiaca, DISABLED_Dziecko)
{
    const QString baza = qEnvironmentVariable(kBazaDziecka);
    ASSERT_FALSE(baza.isEmpty());
    testenv::Responder boxes;
    boxes.setFallback(Button::Yes);
    testenv::Connection c(baza);
    c.tr.start();
    CJVAdmin admin(nullptr, &c.db, &c.tr);
    QProgressBar postep;
    const bool bZatrzymaj = qEnvironmentVariable("KELM_TEST_ZAMKNIJ_ZATRZYMAJ") == QLatin1String("1");
    QObject::connect(&postep, &QProgressBar::valueChanged, [&](int v) {
        if (v > 0 && v == postep.maximum() && bZatrzymaj) {
            std::fputs("STOP\n", stdout);
            std::fflush(stdout);
            std::getchar(); // the parent kills the process here
        }
    });
    const int n = admin.iZamknijMiesiac(&postep, QStringLiteral("ADMIN"), kDataProgramu);
    std::printf("WYNIK %d\n", n);
    std::fflush(stdout);
}

QByteArray uruchomDziecko(const QString &baza, bool zatrzymaj, bool zabij)
{
    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kBazaDziecka), baza);
    env.insert(QStringLiteral("KELM_TEST_ZAMKNIJ_ZATRZYMAJ"), zatrzymaj ? QStringLiteral("1") : QStringLiteral("0"));
    dziecko.setProcessEnvironment(env);
    dziecko.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=ZamkniecieMiesiaca.DISABLED_Dziecko")});
    EXPECT_TRUE(dziecko.waitForStarted());
    QByteArray wyjscie;
    const QByteArray znak = zatrzymaj ? QByteArray("STOP\n") : QByteArray("WYNIK");
    while (!wyjscie.contains(znak) && dziecko.state() == QProcess::Running)
        if (dziecko.waitForReadyRead(120000))
            wyjscie += dziecko.readAllStandardOutput();
    // A child already gone has no process id, and kill(0) would end the whole process group.
    if (zabij && dziecko.processId() > 0)
        ::kill(pid_t(dziecko.processId()), SIGKILL);
    EXPECT_TRUE(dziecko.waitForFinished(60000));
    wyjscie += dziecko.readAllStandardOutput();
    if (zabij) {
        EXPECT_EQ(dziecko.exitStatus(), QProcess::CrashExit);
    }
    return wyjscie + dziecko.readAllStandardError();
}

TEST(ZamkniecieMiesiaca, AKilledCloseLeavesTheMonthExactlyAsItWas)
{
    Ksiegi k;
    roboczy(k, 3, 1);
    ksiegowy(k, 3, 5, QStringLiteral("PK/1"), 1, {QStringLiteral("1.00"), QStringLiteral("2.00")});
    ksiegowy(k, 3, 1, QStringLiteral("FZ/1"), 2, {QStringLiteral("3.00")});
    const QStringList przed = obraz(k);

    const QByteArray wyjscie = uruchomDziecko(k.inst.companyDb, true, true);
    ASSERT_TRUE(wyjscie.contains("STOP\n")) << wyjscie.toStdString();
    EXPECT_EQ(obraz(k), przed);

    // The same child left to finish does close the month: the stop was past all the work.
    const QByteArray koniec = uruchomDziecko(k.inst.companyDb, false, false);
    ASSERT_TRUE(koniec.contains("WYNIK 3")) << koniec.toStdString();
    EXPECT_EQ(parametry(k), QStringLiteral("4 3"));
    EXPECT_EQ(dzienniki(k, 3), (QStringList{"FZ/1/1=1", "PK/1/1=1", "PK/1/2=2"}));
}

} // namespace

namespace {

// Journal numbers of a close as they were given before the close kept them per month: each
// journal's next number from every posting of the year, the month's postings in their order.
std::map<int, int> dziennikiPelne(Ksiegi &k, int okres, bool bRodzaj)
{
    std::map<int, int> nastepny;
    if (bRodzaj) {
        for (const QString &w : k.wiersze(QStringLiteral("SELECT d.RODZAJ_ID, MAX(k.NR_DZIENNIKA) FROM JV_DEKRETY k "
                                                         "JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU GROUP BY d.RODZAJ_ID"))) {
            const QStringList c = w.split(QLatin1Char(' '));
            nastepny[c[0].toInt()] = c[1].toInt() + 1;
        }
    } else {
        nastepny[0] = k.wartosc(QStringLiteral("SELECT COALESCE(MAX(NR_DZIENNIKA), 0) FROM JV_DEKRETY")).toInt() + 1;
    }
    const QString kolejnosc =
        bRodzaj ? QStringLiteral("SELECT k.ID, d.RODZAJ_ID FROM JV_DEKRETY k JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU "
                                 "JOIN JV_KODY_DOK c ON c.ID = d.RODZAJ_ID WHERE k.ID_OKRESU = ? "
                                 "ORDER BY c.KOD COLLATE PXW_PLK, c.ID, d.NUMER_DOK, d.ID, k.LP, k.ID")
                : QStringLiteral("SELECT k.ID, 0 FROM JV_DEKRETY k JOIN JV_DOKUMENTY d ON d.ID = k.ID_DOKUMENTU "
                                 "WHERE k.ID_OKRESU = ? ORDER BY d.INDEKS_RDOK, d.ID, k.LP, k.ID");
    std::map<int, int> wynik;
    for (const QString &w : k.wiersze(kolejnosc, {okres})) {
        const QStringList c = w.split(QLatin1Char(' '));
        int &nr = nastepny[c[1].toInt()];
        if (nr <= 0)
            nr = 1;
        wynik[c[0].toInt()] = nr++;
    }
    return wynik;
}

std::map<int, int> dziennikiMiesiaca(Ksiegi &k, int okres)
{
    std::map<int, int> wynik;
    for (const QString &w : k.wiersze(QStringLiteral("SELECT ID, NR_DZIENNIKA FROM JV_DEKRETY WHERE ID_OKRESU = ?"), {okres})) {
        const QStringList c = w.split(QLatin1Char(' '));
        wynik[c[0].toInt()] = c[1].toInt();
    }
    return wynik;
}

QStringList stany(Ksiegi &k, bool zIdentyfikatorem)
{
    return k.wiersze(QStringLiteral("SELECT %1ID_KONTO, ID_OKRES, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA "
                                    "FROM JV_STANKONT ORDER BY ID_KONTO, ID_OKRES")
                         .arg(zIdentyfikatorem ? QStringLiteral("ID, ") : QString()));
}

// Month after month of several codes and accounts, in both numbering modes: the journal
// numbers are those the whole year's numbering gives, the states those of a rebuild of every
// month, and from the second close on the earlier months' states are carried, not rebuilt.
TEST(ZamkniecieMiesiaca, TheCloseOfAMonthGivesWhatTheWholeYearsRebuildGives)
{
    for (const int rodzaj : {1, 0}) {
        SCOPED_TRACE(rodzaj ? "a journal per code" : "one continuous journal");
        Ksiegi k;
        k.konto(QStringLiteral("401"));
        k.konto(QStringLiteral("760"));
        roboczy(k, 1, rodzaj);
        // The opening month closed before, with postings the states start from.
        k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0 WHERE ID = 0"));
        ksiegowy(k, 0, 4, QStringLiteral("BO/1"), 1, {QStringLiteral("100.00"), QStringLiteral("3.10")});
        k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 0"));
        int indeks = 10;
        for (int okres = 1; okres <= 4; ++okres) {
            SCOPED_TRACE(QStringLiteral("month %1").arg(okres).toStdString());
            // Codes in an order unlike their names, documents unlike their numbers, an account
            // that has postings only in the first month.
            ksiegowy(k, okres, 5, QStringLiteral("PK/%1").arg(20 - okres), indeks--, {QStringLiteral("1.00"), QStringLiteral("2.50")});
            ksiegowy(k, okres, 1, QStringLiteral("FZ/%1").arg(okres), indeks--, {QStringLiteral("4.00")});
            if (okres != 3)
                ksiegowy(k, okres, 2, QStringLiteral("FS/%1").arg(okres), indeks--, {QStringLiteral("0.01"), QStringLiteral("7.00")});
            ksiegowy(k, okres, 5, QStringLiteral("PK/%1").arg(okres), indeks--, {QStringLiteral("9.99")});
            if (okres == 1) {
                const int d = k.dokument(okres, 5);
                k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/50', INDEKS_RDOK = ? WHERE ID = ?"), {indeks--, d});
                k.dekret(d, 1, QStringLiteral("401"), QStringLiteral("760"), QStringLiteral("55.55"));
                k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {d});
            }
            const std::map<int, int> oczekiwane = dziennikiPelne(k, okres, rodzaj == 1);
            const QStringList wczesniejsze = k.wiersze(QStringLiteral("SELECT ID FROM JV_STANKONT WHERE ID_OKRES < ? ORDER BY ID"), {okres});
            k.boxes.clear();
            ASSERT_EQ(zamknij(), int(oczekiwane.size())) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dziennikiMiesiaca(k, okres), oczekiwane);
            if (okres > 1) {
                EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID FROM JV_STANKONT WHERE ID_OKRES < ? ORDER BY ID"), {okres}),
                          wczesniejsze);
            }
            const QStringList poZamknieciu = stany(k, false);
            const QString komunikat = k.boxes.texts().last();
            k.sql(QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(?)"), {okres});
            EXPECT_EQ(poZamknieciu, stany(k, false));
            EXPECT_EQ(komunikat, QStringLiteral("WYGENEROWANO NA NOWO %1 REKORDÓW STANU KONT!").arg(poZamknieciu.size()));
        }
        // Reopening the last month and closing it again numbers it as before.
        const std::map<int, int> przed = dziennikiMiesiaca(k, 4);
        ASSERT_EQ(dmFinanse->objAdmin->iOtworzMiesiac(nullptr, QStringLiteral("ADMIN")), 1);
        ASSERT_GT(zamknij(), 0);
        EXPECT_EQ(dziennikiMiesiaca(k, 4), przed);
    }
}

} // namespace
