// The balance printouts: synthetic balances (W6) without all-zero accounts, analytic net
// balances (W14) summed a synthetic account by the two-sided rule, and balances by day (W21).
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// All the tests print from one small ledger. SetUp posts it and logs in, drukujSalda opens a
// ledger procedure in a list window's query and prints it, and the tests compare the printed text
// with sums that follow from the entries below. Changing one entry therefore moves the expected
// figures of several tests.
class SaldaTest : public Wydruki {
protected:
    void SetUp() override
    {
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        d.konto(QStringLiteral("201-01"), d.konto(QStringLiteral("201")));
        const int k202 = d.konto(QStringLiteral("202"), 0, 1, 1); // two-sided
        d.konto(QStringLiteral("202-01"), k202, 1, 1);
        d.konto(QStringLiteral("202-02"), k202, 1, 1);
        d.konto(QStringLiteral("300")); // never posted to
        const int bo = d.dokument(1, QStringLiteral("RK/1/01"));
        d.dekret(bo, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("10.00"));
        const int m = d.dokument(3, QStringLiteral("RK/1/03"));
        // By the end of period 3, 130-01 stands at 135 debit: 10 + 100 + 5 debit less a credit of
        // -20. 130-02 stands at 30 credit, and 201-01 at 100 credit: 10 + 100 + 15 + 5 credit less
        // 30 debit.
        d.dekret(m, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("100.00"));
        d.dekret(m, 2, QStringLiteral("201-01"), QStringLiteral("130-02"), QStringLiteral("30.00"));
        // A reversal: the two-sided account's debit balance goes below zero.
        d.dekret(m, 3, QStringLiteral("202-01"), QStringLiteral("130-01"), QStringLiteral("-20.00"));
        d.dekret(m, 4, QStringLiteral("202-02"), QStringLiteral("201-01"), QStringLiteral("15.00"));
        // The 15 puts this document on a later day than the period's other one, which gives the
        // balances by day their second row.
        const int p = d.dokument(3, QStringLiteral("RK/2/03"), QStringLiteral("Późniejszy"), 15);
        d.dekret(p, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("5.00"));
        zaloguj();
    }
    // The window class is a template parameter because the list of printouts offered depends on
    // the caller's class; numer is the printout's number, the one its footer shows as W(numer).
    template <class Okno> Wynik drukujSalda(const QString &procedura, int okres, int numer, const char *nazwa)
    {
        Okno okno;
        okno.query->setSql(QStringLiteral("SELECT * FROM %1(:OKRES,:KSIEG,:TYP_DOK)").arg(procedura));
        okno.query->paramByName(QStringLiteral("OKRES")) = okres;
        // The synthetic test sums the procedure with the same -1 and NULL, so the printout and the
        // expected totals cover the same postings.
        okno.query->paramByName(QStringLiteral("KSIEG")) = -1;
        okno.query->paramByName(QStringLiteral("TYP_DOK")).clear();
        okno.query->open();
        // Both sections of the parameter list are empty here, but their end marks are still
        // passed.
        return drukuj(&okno, okno.query, {QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, numer,
                      s.folder.file(QString::fromLatin1(nazwa)));
    }
};

TEST_F(SaldaTest, SyntheticBalancesLeaveOutAllZeroAccountsAndSumTheFourColumns)
{
    const Wynik w = drukujSalda<TfrmSaldaSynt>(QStringLiteral("JV_SALDA_KONT_SYNTETYCZNYCH"), 3, 6, "w6.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    // The content checks need the extracted text; by this point the preview itself has been
    // checked.
    if (w.tekst.isNull())
        return;
    const QString marzec = s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("KSIĘGA GŁÓWNA - Wykaz sald kont syntetycznych w okresie ") + marzec))
        << w.tekst.toStdString();
    // Account 300 is in the plan of accounts but has no postings, so its balances are all zero and
    // its row must be missing.
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("Konto 300")));
    // The totals are those of the accounts' balances as the ledger computes them.
    QStringList sumy;
    for (const char *k : {"SALDO_WN", "SALDO_MA", "PERSALDO_WN", "PERSALDO_MA"})
        sumy << s.firmaWartosc(QStringLiteral("SELECT CAST(SUM(%1) AS VARCHAR(30)) FROM JV_SALDA_KONT_SYNTETYCZNYCH(3, -1, NULL)")
                                   .arg(QString::fromLatin1(k)))
                    .toString();
    // The sums must follow the label in the order of the loop above: debit and credit balance,
    // then the two PERSALDO columns.
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Razem\\s+") + liczby(sumy))) << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("W(6) - Drukowano dnia")));
}

TEST_F(SaldaTest, AnalyticBalancesSumEachSyntheticAccountByTheTwoSidedRule)
{
    // The answer is queued before printing, because the question comes up while the printout is
    // being made.
    responder.answer(testenv::Button::No); // no vertical lines
    const Wynik w = drukujSalda<TfrmSaldaAnal>(QStringLiteral("JV_SALDA_KONT_ANALITYCZNYCH"), 3, 14, "w14.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(responder.texts().contains(QStringLiteral("Wydruk z liniami pionowymi?")));
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("KSIĘGA GŁÓWNA - Zestawienie sald kont analitycznych w okresie")));
    // The row shows the reversal as it came; its sum counts it on the credit side.
    EXPECT_TRUE(ma(t, QStringLiteral("Konto 202-01\\s+") + liczby({"-20.00", "0.00"}))) << t.toStdString();
    // One-sided 130: 135 debit of 130-01 against 30 credit of 130-02, netted.
    EXPECT_TRUE(ma(t, QStringLiteral("PODSUMOWANIE KONTA 130\\s+105,00\\s+0.00\\s+PERSALDO WN : 105,00")))
        << t.toStdString();
    // Two-sided 202: the reversal's 20 on the credit side, both sides shown.
    EXPECT_TRUE(ma(t, QStringLiteral("PODSUMOWANIE KONTA 202\\s+15,00\\s+20,00\\s+PERSALDO MA : 5,00")));
    // 201 has one analytic account: no summary line, its balance still in the totals.
    EXPECT_FALSE(t.contains(QStringLiteral("PODSUMOWANIE KONTA 201")));
    // Debit is 135 of 130-01 plus 15 of 202-02; credit is 30 of 130-02, 20 of the reversal and 100
    // of 201-01. With the reversal left as a debit of -20, both sides would come to 130.
    EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + liczby({"150.00", "150.00"})));
    EXPECT_TRUE(ma(t, QStringLiteral("Syntetycznie\\s+") + liczby({"150.00", "150.00"})));
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

TEST_F(SaldaTest, BalancesByDayStartFromTheOpeningBalanceAndCloseWithTheMonthsTurnovers)
{
    TfrmSaldoMiesiac okno;
    okno.query->setSql(QStringLiteral("SELECT * FROM JV_KONTO_SALDO_MIESIAC(:KONTO_START,:KONTO_KONIEC,:OKRES) ORDER BY DZIEN"));
    // Compared as text, the range from 130 to 130-99 takes in 130-01 and 130-02 and leaves out 201
    // and 202.
    okno.query->paramByName(QStringLiteral("KONTO_START")) = QStringLiteral("130");
    okno.query->paramByName(QStringLiteral("KONTO_KONIEC")) = QStringLiteral("130-99");
    okno.query->paramByName(QStringLiteral("OKRES")) = 3;
    okno.query->open();
    const Wynik w = drukuj(&okno, okno.query, {QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, 21, s.folder.file(QStringLiteral("w21.pdf")));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("Salda wybranych kont na dzień miesiąca %1").arg(testenv::kInstallationYear))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SALDO POCZĄTKOWE WN 10,00")));
    // The 10th: 100 debit, 30 - 20 credit; the 15th: 5 debit.
    EXPECT_TRUE(ma(t, liczby({"100.00", "10.00", "100.00", "0.00"})));
    // The second pattern accepts a row whose zero columns are printed blank.
    EXPECT_TRUE(ma(t, liczby({"5.00", "0.00", "105.00", "0.00"})) || ma(t, QStringLiteral("5,00\\s+105,00")));
    // The turnovers are 100 + 5 debit and 10 credit. The closing balance is 10 + 105 - 10 = 105,
    // so the opening 10 counts in the balance but not in the turnovers.
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM\\s+") + liczby({"105.00", "10.00", "105.00", "0.00"}))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

} // namespace
