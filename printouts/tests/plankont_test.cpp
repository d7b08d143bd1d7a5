// The chart of accounts (W1, W2) and the opening balance (W3, W4): the balance-sheet accounts
// first, the off-balance ones on a page of their own under their own label, sums from zero.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Holds two balance-sheet groups, 130 with two accounts and 201 with one, and two off-balance
// groups, 990 and 991, with one account each. One opening document posts within the two kinds but
// never across them, so each kind balances by itself.
class PlanKontTest : public Wydruki {
protected:
    void SetUp() override
    {
        // konto returns an id that serves as the parent of the accounts below it. The nested calls
        // further down work the same way: the synthetic account is created first, as the argument
        // of its analytic one. The third argument 0 marks an account as off-balance.
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        d.konto(QStringLiteral("201-01"), d.konto(QStringLiteral("201")));
        d.konto(QStringLiteral("990-01"), d.konto(QStringLiteral("990"), 0, 0), 0);
        d.konto(QStringLiteral("991-01"), d.konto(QStringLiteral("991"), 0, 0), 0);
        s.firma(QStringLiteral("UPDATE JV_PLANKONT SET ROZRACHUNKOWE = 1, DATA_ZALOZENIA = '2010-01-04' WHERE NAZWA_WYSWIETLANA = '201-01'"));
        const int bo = d.dokument(0, QStringLiteral("BO/1"));
        // Turnovers of the balance-sheet accounts are 100 + 50 + 30 = 180 on each side. The
        // balances are 70 and 50 debit on 130-01 and 130-02, together 120, against 150 - 30 = 120
        // credit on 201-01. The off-balance posting adds 20 to each side of its own section.
        d.dekret(bo, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("100.00"));
        d.dekret(bo, 2, QStringLiteral("130-02"), QStringLiteral("201-01"), QStringLiteral("50.00"));
        d.dekret(bo, 3, QStringLiteral("201-01"), QStringLiteral("130-01"), QStringLiteral("30.00"));
        d.dekret(bo, 4, QStringLiteral("990-01"), QStringLiteral("991-01"), QStringLiteral("20.00"));
        zaloguj();
    }
};

TEST_F(PlanKontTest, TheChartPrintsEveryAccountWithItsFlagsOrTheSyntheticAccountsOnly)
{
    // The condition on DODAL keeps the chart to rows marked TEST, so other accounts in the table
    // cannot disturb the expected lines.
    TfrmPlanKont okno(QStringLiteral("SELECT * FROM JV_PLANKONT WHERE ID > 0 AND DODAL = 'TEST' ORDER BY NAZWA_WYSWIETLANA"));
    // Both forms print from the same open query; the choice between all accounts and the synthetic
    // ones is left to the form.
    for (const int numer : {1, 2}) {
        SCOPED_TRACE(numer);
        const Wynik w = drukuj(&okno, okno.query, {QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, numer, plik("w1.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("PLAN KONT %1 %2").arg(testenv::kInstallationYear).arg(numer == 1 ? "ANALITYCZNIE" : "SYNTETYCZNIE")))
            << t.toStdString();
        // The second flag is the balance-sheet one: TAK for 130, NIE for 990, which was created
        // with 0. The first is the settlement flag, set in SetUp for 201-01 alone.
        EXPECT_TRUE(ma(t, QStringLiteral("130\\s+Konto 130\\s+NIE\\s+TAK\\s+NIE")));
        EXPECT_TRUE(ma(t, QStringLiteral("990\\s+Konto 990\\s+NIE\\s+NIE\\s+NIE")));
        // Comparing with the form number checks both directions at once: the analytic account must
        // be there in form 1 and must be missing in form 2.
        EXPECT_EQ(t.contains(QStringLiteral("Konto 130-01")), numer == 1);
        // The settlement account opened on 4 January, flags as words.
        EXPECT_EQ(ma(t, QStringLiteral("201-01\\s+Konto 201-01\\s+\\S*2010\\s+TAK\\s+TAK\\s+NIE")), numer == 1) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST_F(PlanKontTest, TheOffBalanceAccountsOfTheOpeningBalanceStartAPageOfTheirOwnWithSumsFromZero)
{
    // The two patterns hold the four figures after "Razem" on each page: debit and credit
    // turnovers, then debit and credit balances. For form 4 the balances may be any numbers; only
    // the turnovers are fixed.
    struct Przypadek { int numer; const char *tytul; QString razemBilansowe, razemPozabilansowe; };
    const Przypadek przypadki[] = {
        {3, "BILANS OTWARCIA KONT ANALITYCZNYCH NA DZIEŃ", QStringLiteral("180,00\\s+180,00\\s+120,00\\s+120,00"),
         QStringLiteral("20,00\\s+20,00\\s+20,00\\s+20,00")},
        {4, "BILANS OTWARCIA KONT SYNTETYCZNYCH NA DZIEŃ", QStringLiteral("180,00\\s+180,00\\s+[\\d ,]+\\s+[\\d ,]+"),
         QStringLiteral("20,00\\s+20,00\\s+[\\d ,]+\\s+[\\d ,]+")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.numer);
        TfrmDokumenty okno(QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID"));
        const Wynik w = drukuj(&okno, okno.query, {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("PARAMS_END")}, p.numer,
                               plik("w3.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        // Pages of the text are separated by form feeds. Empty parts are skipped, so a feed after
        // the last page does not count as a third one.
        const QStringList strony = w.tekst.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(strony.size(), 2) << w.tekst.toStdString();
        EXPECT_TRUE(strony[0].contains(QString::fromUtf8(p.tytul) + QStringLiteral(" %1.01.01").arg(testenv::kInstallationYear)));
        EXPECT_TRUE(strony[0].contains(QStringLiteral("KONTA BILANSOWE")));
        // The bare word is searched for here. The label "KONTA BILANSOWE" is not contained in
        // "KONTA POZABILANSOWE", so the two labels cannot be mistaken for each other.
        EXPECT_FALSE(strony[0].contains(QStringLiteral("POZABILANSOWE")));
        EXPECT_TRUE(ma(strony[0], QStringLiteral("Razem\\s+") + p.razemBilansowe)) << strony[0].toStdString();
        EXPECT_TRUE(strony[1].contains(QStringLiteral("KONTA POZABILANSOWE")));
        // The carried-forward line of the second page must be zero: the 180 and 120 of the
        // balance-sheet page may not run on into the off-balance sums.
        EXPECT_TRUE(ma(strony[1], QStringLiteral("Z przeniesienia\\s+0,00\\s+0,00\\s+0,00\\s+0,00"))) << strony[1].toStdString();
        EXPECT_TRUE(ma(strony[1], QStringLiteral("Razem\\s+") + p.razemPozabilansowe));
        // The closing line belongs to the whole printout, not to each section, so it appears once
        // and on the last page.
        EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
        EXPECT_TRUE(strony[1].contains(QStringLiteral("KONIEC WYDRUKU")));
        if (p.numer == 3) {
            // 130's two accounts summed; 201 has one account and no summary.
            EXPECT_TRUE(ma(strony[0], QStringLiteral("Podsumowanie : 130\\s+150,00\\s+30,00\\s+120,00\\s+0.00"))) << strony[0].toStdString();
            EXPECT_FALSE(strony[0].contains(QStringLiteral("Podsumowanie : 201")));
        }
    }
}

// An opening balance of off-balance accounts only is labelled as what it is.
TEST_F(PlanKontTest, AnOpeningBalanceOfOffBalanceAccountsOnlyIsNeverLabelledBalanceSheet)
{
    // Leaves just the posting of 990-01 against 991-01, so no balance-sheet account has an amount.
    s.firma(QStringLiteral("DELETE FROM JV_DEKRETY WHERE NAZWA_WN <> '990-01'"));
    dmMain->tsnGlowna->commitRetaining();
    for (const int numer : {3, 4}) {
        SCOPED_TRACE(numer);
        TfrmDokumenty okno(QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID"));
        const Wynik w = drukuj(&okno, okno.query, {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("PARAMS_END")}, numer,
                               plik("w3b.pdf"));
        ASSERT_TRUE(w.podglad);
        if (w.tekst.isNull())
            return;
        // A single page shows that no empty balance-sheet section was printed ahead of the
        // off-balance one.
        EXPECT_EQ(w.stronyPdf, 1);
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("KONTA POZABILANSOWE"))) << w.tekst.toStdString();
        EXPECT_FALSE(w.tekst.contains(QStringLiteral("KONTA BILANSOWE")));
    }
}

} // namespace
