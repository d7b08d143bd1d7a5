// The cost-allocation run: one document per active algorithm dated in the fiscal year, the
// postings its positions find, the totals brought to the amount to allocate on both sides,
// and the transfer rules flagged for the run skipped in its own transaction only, whatever
// fails.

#include "testing/ksiegi.h"

#include "ledger/admin/rozliczeniekosztow.h"

#include "corelib/session/sesja.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/transaction.h>

#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using namespace rozliczenie;

// The fixture's chart with 100.00 on 501-12 and 50.00 on 501-13 in March, the fixture's rule
// 401-aa → 501-aa flagged for the run and a rule 490 → 130 that is not.
struct Koszty : Ksiegi {
    Koszty()
    {
        konto(QStringLiteral("501-13"), idKonta(QStringLiteral("501")));
        // The flag is set on the rules that exist now, without a WHERE, so the 490 rule has to be
        // inserted after it to stay unflagged.
        sql(QStringLiteral("UPDATE JV_PRZENIESIENIE SET WYLACZ_5_NA_4 = 1"));
        sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, DODAL, DATA_DODANIA, "
                           "AKTYWNY, WYLACZ_5_NA_4) VALUES (GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1), '490', 'MA', '130', 'MA', "
                           "'TEST', CURRENT_TIMESTAMP, 1, 0)"));
        const int dok = dokument(3);
        dekret(dok, 1, QStringLiteral("501-12"), QString(), QStringLiteral("100.00"));
        dekret(dok, 2, QStringLiteral("501-13"), QString(), QStringLiteral("50.00"));
        // Booking matters: unbooked postings are left out of the allocation, so without this line
        // the run would find neither the 100.00 nor the 50.00.
        zaksieguj(dok);
        // The run works in a transaction of its own, which can see these rows once they are
        // committed; the retaining form keeps the session's transaction usable for the statements
        // that follow.
        sesjaMain()->tsnGlowna->commitRetaining();
    }

    // The ID is drawn first so that it can be returned for pozycja. LICZNIK and MIANOWNIK are the
    // same 'K1' in the algorithms made here, so the amount to allocate is steered by KSIEGOWAC,
    // its operator and its value.
    int algorytm(const QString &nazwa, const QString &ksiegowac = {}, const QString &oper = QStringLiteral("brak"),
                 const QVariant &wart = {}, int aktywny = 1)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_ALG_ROZL_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA, LICZNIK, LICZNIK_OPER, "
                           "MIANOWNIK, MIANOWNIK_OPER, KSIEGOWAC, KSIEGOWAC_OPER, KSIEGOWAC_WART) "
                           "VALUES (?, ?, ?, 'TEST', CURRENT_TIMESTAMP, 'K1', 'brak', 'K1', 'brak', ?, ?, ?)"),
            {id, nazwa, aktywny, ksiegowac, oper, wart});
        return id;
    }
    // An empty wskaznik is stored as NULL, which leaves the position without an indicator account.
    void pozycja(int alg, int lp, const QString &konto, const QString &typ, const QString &wyjscie, const QString &strona,
                 const QVariant &kwota = {}, int liczWskaznik = 0, const QString &wskaznik = {})
    {
        sql(QStringLiteral("INSERT INTO JV_ALG_ROZL_POZ (ID, ID_ALG_ROZL, AKTYWNY, LP, KONTO, TYP_OPER, KWOTA, KONTO_WYJSCIE, "
                           "STRONA_WYJSCIE, DODAL, DATA_DODANIA, KONTO_WSKAZNIK, LICZ_WSKAZNIK) VALUES "
                           "(GEN_ID(GEN_JV_ALG_ROZL_POZ_ID, 1), ?, 1, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP, ?, ?)"),
            {alg, lp, konto, typ, kwota, wyjscie, strona, wskaznik.isEmpty() ? QVariant() : QVariant(wskaznik), liczWskaznik});
    }
    // The date handed over is 2 April while the default period is 3: the document's expected date
    // of 31 March therefore has to come from the period and not from this argument.
    WynikRozliczenia rozlicz(const QList<int> &alg, int okres = 3, const std::function<void(const QString &)> &postep = {})
    {
        return rozliczKoszty(sesjaMain()->dbGlowna, alg, okres, ksiegi::kRok, QDateTime(QDate(ksiegi::kRok, 4, 2), QTime(0, 0)),
                             postep);
    }
    // A NULL account reads as '-' and an empty one as nothing, which tells the two kinds of
    // posting apart: the run's own debit gives '401-12 - 100.00', the credit a transfer rule adds
    // gives ' 130 150.00'.
    QStringList dekretyDokumentu(int dok)
    {
        return wiersze(QStringLiteral("SELECT COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA FROM JV_DEKRETY "
                                      "WHERE ID_DOKUMENTU = ? ORDER BY LP"),
                       {dok});
    }
    QStringList reguly()
    {
        return wiersze(QStringLiteral("SELECT KONTO_WE, AKTYWNY, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE ORDER BY ID"));
    }
    // Counts by description, so algorithms in these tests need names that begin with 'Alg',
    // capital included; the foreign document 'obcy' is not counted.
    int dokumentowRozliczenia()
    {
        return wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE OPIS STARTING WITH 'Alg'")).toInt();
    }
};

// The state the constructor leaves, as account, active, flagged. Comparing with it after a run
// shows that skipping the flagged rule did not reach the stored rows.
const QStringList kRegulyPrzed{QStringLiteral("401-aa 1 1"), QStringLiteral("490 1 0")};

TEST(RozliczenieKosztow, PostsPerAccountAndSummedWithTheFlaggedRuleSkippedOnlyInTheRun)
{
    Koszty k;
    const int alg = k.algorytm(QStringLiteral("Alg 501"));
    // EF stands for the digits of the account found: 501-12 gives 401-12 and 501-13 gives 401-13.
    // The next position names 501 itself and gets the sum of both, 100.00 + 50.00 = 150.00.
    k.pozycja(alg, 1, QStringLiteral("501-EF"), QStringLiteral("MW"), QStringLiteral("401-EF"), QStringLiteral("WN"));
    k.pozycja(alg, 2, QStringLiteral("501"), QStringLiteral("MW"), QStringLiteral("490"), QStringLiteral("MA"));
    // A type that reads nothing posts nothing.
    k.pozycja(alg, 3, QStringLiteral("501"), QStringLiteral("BR"), QStringLiteral("490"), QStringLiteral("WN"));
    k.algorytm(QStringLiteral("Alg nieaktywny"), {}, QStringLiteral("brak"), {}, 0);

    // Another user posting while the run's transaction is open still gets the flagged rule.
    int obcy = -1;
    QStringList linie;
    const WynikRozliczenia w = k.rozlicz({alg}, 3, [&](const QString &s) {
        linie << s;
        // The first progress line comes while the run is at work; the guard keeps later lines from
        // adding a second document. The foreign document lies in period 4, so its 7.00 stays out
        // of the March figures.
        if (obcy < 0) {
            const QDateTime d(QDate(ksiegi::kRok, 4, 10), QTime(0, 0));
            obcy = dmFinanse->iDodajDokumentJV(nullptr, 4, -1, 5, QString(), 0, d, d, QStringLiteral("obcy"), QString());
            dmFinanse->iDodajDekret(nullptr, obcy, QStringLiteral("401-12"), QString(), 7, QString(), d, QDateTime(), QString(),
                                    0, QString());
        }
    });
    ASSERT_EQ(w.algorytmy.size(), 1);
    const WynikAlgorytmu &a = w.algorytmy.first();
    ASSERT_GT(a.iDokument, 0) << a.sBlad.toStdString();
    // The flagged rule 401-aa → 501-aa worked for the foreign document: its 401-12 brought a
    // posting on 501-12. In the run's own document below no such row follows 401-12 or 401-13.
    EXPECT_EQ(k.dekretyDokumentu(obcy), (QStringList{"401-12 - 7.00", "501-12  7.00"}));
    // 501-12 and 501-13 each to its 401 account, their sum to 490, whose rule still applies.
    EXPECT_EQ(k.dekretyDokumentu(a.iDokument),
              (QStringList{"401-12 - 100.00", "401-13 - 50.00", "- 490 150.00", " 130 150.00"}));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_OKRESU, CAST(DATA_DOKUMENTU AS DATE), OPIS, IMPORT_INFO FROM JV_DOKUMENTY "
                                       "WHERE ID = ?"),
                        {a.iDokument}),
              QStringList{QStringLiteral("3 %1-03-31 Alg 501 ARK [3]").arg(ksiegi::kRok)});
    EXPECT_EQ(k.reguly(), kRegulyPrzed);
    // Two accounts matched by the pattern and one summed position; the BR position leaves no item.
    ASSERT_EQ(w.pozycje.size(), 3);
    EXPECT_EQ(w.pozycje[0].KontoWejscie, QStringLiteral("501-12"));
    EXPECT_EQ(w.pozycje[2].KontoWejscie, QStringLiteral("501"));
    EXPECT_EQ(linie.first(), QStringLiteral("Przeliczanie : Alg 501"));
    EXPECT_TRUE(linie.value(1).startsWith(QStringLiteral("Dodano dokument ") + a.sNumerDok + QStringLiteral(" WN = ")))
        << linie.value(1).toStdString();
    EXPECT_EQ(linie.last(), QStringLiteral("Zakończono rozliczenie kosztów."));
}

// What is not booked yet may still change: it reaches neither the variables nor the positions.
// The log names each indicator account with the variable's running value and each account
// compared with an input pattern.
TEST(RozliczenieKosztow, OnlyBookedPostingsAreAllocated)
{
    Koszty k;
    // Without rules the document holds the algorithm's own postings and nothing derived from them.
    k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
    k.konto(QStringLiteral("501-14"), k.idKonta(QStringLiteral("501")));
    const int niezaksiegowany = k.dokument(3);
    // Were unbooked postings counted, 501-12 would give 120.00 and 501-14 a row of its own.
    k.dekret(niezaksiegowany, 1, QStringLiteral("501-12"), QString(), QStringLiteral("20.00"));
    k.dekret(niezaksiegowany, 2, QStringLiteral("501-14"), QString(), QStringLiteral("5.00"));
    const int alg = k.algorytm(QStringLiteral("Alg zaksięgowane"), QStringLiteral("K1"));
    k.pozycja(alg, 1, QStringLiteral("501-EF"), QStringLiteral("MW"), QStringLiteral("401-EF"), QStringLiteral("WN"), {}, 0,
              QStringLiteral("501-1*"));
    k.pozycja(alg, 2, QStringLiteral("501"), QStringLiteral("MW"), QStringLiteral("490"), QStringLiteral("MA"));
    const WynikRozliczenia w = k.rozlicz({alg});
    ASSERT_EQ(w.algorytmy.size(), 1);
    ASSERT_GT(w.algorytmy.first().iDokument, 0) << w.algorytmy.first().sBlad.toStdString();
    EXPECT_EQ(k.dekretyDokumentu(w.algorytmy.first().iDokument),
              (QStringList{"401-12 - 100.00", "401-13 - 50.00", "- 490 150.00"}));
    ASSERT_FALSE(w.pozycje.isEmpty());
    // K1 is summed over the indicator pattern 501-1*: 100.00 + 50.00 = 150.00, without the
    // unbooked 20.00 and 5.00.
    EXPECT_EQ(w.pozycje.first().KwotaRozliczenia.toString(), QStringLiteral("150.00"));

    QFile plik(dmMain->sSciezkaInstalacji + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
               + QStringLiteral(".txt"));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << plik.fileName().toStdString();
    // The log is written in Windows-1250, so the bytes must be decoded before the Polish words can
    // be compared.
    const QString log = QStringDecoder("Windows-1250").decode(plik.readAll());
    for (const char *linia : {" : [dARKOBliczSumeLP 501-12]100,00\r\n", " : [dARKOBliczSumeLP 501-13]150,00\r\n",
                              " : [bARKSprawdzKONTO]Porównuję 501-12 oraz 501-EF\r\n",
                              " : [bARKSprawdzKONTO]Porównuję 501-13 oraz 501-EF\r\n"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linia))) << linia << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("501-14"))) << log.toStdString();
}

// Both sides equal but not the amount to allocate: the last posting of each side takes the
// difference, so the document stays balanced at that amount.
TEST(RozliczenieKosztow, TheTotalsReachTheAmountToAllocateOnBothSides)
{
    struct Przypadek {
        const char *ksiegowac, *oper;
        double wart;
        QStringList dekrety;
    };
    // K1 is 100.00 here and the positions give 100.00 a side. With * 1.2 the target is 120.00 and
    // 20.00 is added to the posting of either side; with / 3 it is 33.33 and 66.67 is taken off.
    // An empty KSIEGOWAC leaves the totals as they are.
    const Przypadek przypadki[] = {
        {"K1", "brak", 0, {"401-12 - 100.00", "- 490 100.00"}},
        {"K1", "*", 1.2, {"401-12 - 120.00", "- 490 120.00"}},
        {"", "brak", 0, {"401-12 - 100.00", "- 490 100.00"}},
        {"K1", "/", 3, {"401-12 - 33.33", "- 490 33.33"}},
    };
    for (const Przypadek &p : przypadki) {
        // New books for each case keep the documents and rules of the previous one out.
        Koszty k;
        k.sql(QStringLiteral("DELETE FROM JV_PRZENIESIENIE"));
        const int alg = k.algorytm(QStringLiteral("Alg"), QLatin1String(p.ksiegowac), QLatin1String(p.oper), p.wart);
        k.pozycja(alg, 1, QStringLiteral("501-12"), QStringLiteral("MW"), QStringLiteral("401-12"), QStringLiteral("WN"), {}, 0,
                  QStringLiteral("501-12"));
        k.pozycja(alg, 2, QStringLiteral("501-12"), QStringLiteral("MW"), QStringLiteral("490"), QStringLiteral("MA"));
        const WynikRozliczenia w = k.rozlicz({alg});
        ASSERT_EQ(w.algorytmy.size(), 1);
        ASSERT_GT(w.algorytmy.first().iDokument, 0) << w.algorytmy.first().sBlad.toStdString();
        EXPECT_EQ(k.dekretyDokumentu(w.algorytmy.first().iDokument), p.dekrety) << p.ksiegowac << p.oper;
        // The items keep the amounts their positions gave.
        EXPECT_EQ(w.pozycje.value(0).Kwota.toString(), QStringLiteral("100.00"));
    }
}

// A closed month, a posting the ledger refuses and an expression with spaces: each algorithm
// stands or falls alone, nothing of a failed one is left and the rules never change.
TEST(RozliczenieKosztow, AFailedAlgorithmLeavesNothingAndTheOthersRun)
{
    Koszty k;
    // The first position could be posted on its own, while the amount of the second is too large
    // for the ledger. The count of postings on 401-12 further down shows that the good half did
    // not stay behind.
    const int zaDuzo = k.algorytm(QStringLiteral("Alg za duży"));
    k.pozycja(zaDuzo, 1, QStringLiteral("501-12"), QStringLiteral("MW"), QStringLiteral("401-12"), QStringLiteral("WN"));
    k.pozycja(zaDuzo, 2, QStringLiteral("501-12"), QStringLiteral("MW"), QStringLiteral("490"), QStringLiteral("MA"),
              QStringLiteral("1000000000000.00"));
    // K1 is 50.00, from 501-13, so K1 + K1 asks for 100.00. The document has a debit side alone
    // and keeps its 50.00, while the item still reports 100.00 as the amount to allocate.
    const int spacje = k.algorytm(QStringLiteral("Alg spacje"), QStringLiteral(" K1 + K1 "));
    k.pozycja(spacje, 1, QStringLiteral("501-13"), QStringLiteral("MW"), QStringLiteral("401-13"), QStringLiteral("WN"), {}, 0,
              QStringLiteral("501-13"));
    // Stored past the editor's check, an expression the check refuses still never stops the run.
    const int zlyWzor = k.algorytm(QStringLiteral("Alg zły wzór"), QStringLiteral("-K1++S(1"));
    k.pozycja(zlyWzor, 1, QStringLiteral("501-12"), QStringLiteral("MW"), QStringLiteral("401-13"), QStringLiteral("MA"));
    const WynikRozliczenia w = k.rozlicz({zaDuzo, spacje, zlyWzor});
    ASSERT_EQ(w.algorytmy.size(), 3);
    ASSERT_GT(w.algorytmy[2].iDokument, 0) << w.algorytmy[2].sBlad.toStdString();
    EXPECT_EQ(k.dekretyDokumentu(w.algorytmy[2].iDokument), QStringList{"- 401-13 100.00"});
    // Results come in the order of the algorithms given; a failed one keeps its place, with
    // document -1 and the reason in sBlad.
    EXPECT_EQ(w.algorytmy[0].iDokument, -1);
    EXPECT_TRUE(w.algorytmy[0].sBlad.startsWith(QStringLiteral("Dokument nie został utworzony."))) << w.algorytmy[0].sBlad.toStdString();
    ASSERT_GT(w.algorytmy[1].iDokument, 0) << w.algorytmy[1].sBlad.toStdString();
    EXPECT_EQ(k.dekretyDokumentu(w.algorytmy[1].iDokument), QStringList{"401-13 - 50.00"});
    EXPECT_EQ(k.dokumentowRozliczenia(), 2);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE NAZWA_WN = '401-12'")).toInt(), 0);
    // The failed algorithm contributes no items, so the first one here belongs to 'Alg spacje'.
    ASSERT_EQ(w.pozycje.size(), 2);
    EXPECT_EQ(w.pozycje[0].KwotaRozliczenia.toString(), QStringLiteral("100.00"));
    EXPECT_EQ(k.reguly(), kRegulyPrzed);

    // With the month closed, the algorithm that has just succeeded fails, and the number of
    // documents stays at 2.
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 3"));
    const WynikRozliczenia z = k.rozlicz({spacje});
    ASSERT_EQ(z.algorytmy.size(), 1);
    EXPECT_EQ(z.algorytmy[0].iDokument, -1);
    EXPECT_FALSE(z.algorytmy[0].sBlad.isEmpty());
    EXPECT_TRUE(z.pozycje.isEmpty());
    EXPECT_EQ(k.dokumentowRozliczenia(), 2);
    EXPECT_EQ(k.reguly(), kRegulyPrzed);
}

TEST(RozliczenieKosztow, TheDocumentDateIsTheMonthsLastDayInTheFiscalYear)
{
    EXPECT_EQ(dDataDokumentu(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(dDataDokumentu(2023, 2), QDate(2023, 2, 28));
    EXPECT_EQ(dDataDokumentu(2023, 12), QDate(2023, 12, 31));
    // Month 0 yields 1 January instead of an invalid date.
    EXPECT_EQ(dDataDokumentu(2023, 0), QDate(2023, 1, 1));
    EXPECT_EQ(sKwota(sys::Decimal(-123456789, 2)), QStringLiteral("-1 234 567,89"));
}

} // namespace
