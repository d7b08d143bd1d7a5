// The printouts of the list of postings on accounts: entries with group and synthetic subtotals
// (W13, W32) and one line an account (W15), a two-sided synthetic account showing both balances.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Prints lists of account postings from a small set of books and compares the subtotals in the
// text with sums that can be worked out by hand. SetUp enters five postings, each with one debit
// and one credit account, and then logs in; drukujListe opens the list's query and hands it to the
// print together with the texts describing it. The postings add up to 205.00, so both sides of a
// grand total must show that amount. The tests vary the printout number, the sort column and the
// summation switch over the same data.
class WykazDekretowTest : public Wydruki {
protected:
    void SetUp() override
    {
        // The parent is created first because its ID is passed to the accounts under it; this link
        // is separate from the shared prefix in their codes.
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        d.konto(QStringLiteral("201-01"), d.konto(QStringLiteral("201")));
        const int k202 = d.konto(QStringLiteral("202"), 0, 1, 1); // two-sided
        d.konto(QStringLiteral("202-01"), k202);
        d.konto(QStringLiteral("202-02"), k202);
        const int d1 = d.dokument(1, QStringLiteral("RK/1/01"));
        d.dekret(d1, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("100.00"), QStringLiteral("Wpłata"));
        d.dekret(d1, 2, QStringLiteral("130-02"), QStringLiteral("201-01"), QStringLiteral("40.00"));
        d.dekret(d1, 3, QStringLiteral("202-01"), QStringLiteral("130-01"), QStringLiteral("30.00"));
        d.dekret(d1, 4, QStringLiteral("201-01"), QStringLiteral("202-02"), QStringLiteral("25.00"));
        const int d2 = d.dokument(2, QStringLiteral("RK/1/02"));
        d.dekret(d2, 1, QStringLiteral("130-01"), QStringLiteral("202-01"), QStringLiteral("10.00"));
        zaloguj();
    }
    // The list window's two lines of SQL and its list: condition, range, filter, summation,
    // then the sort caption and column.
    Wynik drukujListe(int numer, const QString &kolumna, const QString &sumowanie, const char *nazwa)
    {
        TfrmWykazDekretow okno;
        // The sort column goes both into ORDER BY and into the texts given to the print, so the
        // row order and the announced sort agree. Document number and LP settle the order among
        // rows with the same key.
        okno.query->setSql({QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE BILANSOWE=1"),
                            QStringLiteral("ORDER BY ") + kolumna + QStringLiteral(", NUMER_DOK, LP")});
        // The condition is itself a piece of SQL text passed as a parameter value, set before the
        // query opens. The same text leads the params below.
        okno.query->paramByName(QStringLiteral("par")) = QStringLiteral(" a.ID>0 ");
        okno.query->open();
        // The list is read by position: four entries up to PARAMS_END, the sort caption and column
        // up to SORT_END, then one closing text.
        const QStringList params{QStringLiteral(" a.ID>0 "), QStringLiteral(" Wszystkie dokumenty "), QStringLiteral("bez filtra"),
                                 sumowanie, QStringLiteral("PARAMS_END"), QStringLiteral("Sortowanie wg : Konto"), kolumna,
                                 QStringLiteral("SORT_END"), QStringLiteral("Dekrety WSZYSTKIE")};
        return drukuj(&okno, okno.query, params, numer, s.folder.file(QString::fromLatin1(nazwa)));
    }
};

TEST_F(WykazDekretowTest, EntriesCloseEachAccountGroupAndEachSyntheticAccountWithItsSubtotal)
{
    for (const int numer : {13, 32}) {
        SCOPED_TRACE(numer);
        const Wynik w = drukujListe(numer, QStringLiteral("KONTO"), QStringLiteral("1"), "w13.pdf");
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        // The checks below need the text of the PDF. When it is null the test ends here for all
        // the numbers in the loop, with only the preview confirmed.
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("ZESTAWIENIE DEKRETÓW NA KONTACH %1").arg(testenv::kInstallationYear))) << t.toStdString();
        // These texts were passed in mixed case, so finding them in capitals shows that the print
        // converts them.
        EXPECT_TRUE(t.contains(QStringLiteral("WSZYSTKIE DOKUMENTY")));
        EXPECT_TRUE(t.contains(QStringLiteral("BEZ FILTRA")));
        // Three rows of 130-01; the single row of 130-02 has no subtotal of its own.
        EXPECT_TRUE(ma(t, QStringLiteral("RAZEM W RAMACH \\[ 130-01 \\]\\s+") + liczby({"110.00", "30.00"}))) << t.toStdString();
        // A plain search, so the brackets stand as they are; in the patterns given to ma they are
        // escaped. The next check makes sure the account itself did print.
        EXPECT_FALSE(t.contains(QStringLiteral("RAZEM W RAMACH [ 130-02 ]")));
        EXPECT_TRUE(t.contains(QStringLiteral("Konto 130-02")));
        // The two printouts differ in the caption of the synthetic subtotal. For 130 the debits
        // are 110.00 + 40.00 = 150.00 and the credits 30.00, which leaves 120.00 on the debit
        // side.
        const QString synt = numer == 13 ? QStringLiteral("W RAMACH KONTA SYNTETYCZNEGO ") : QStringLiteral("RAZEM ");
        // One-sided 130: the net of its accounts; two-sided 202: both sides as they are.
        EXPECT_TRUE(ma(t, synt + QStringLiteral("130\\s+") + liczby({"150.00", "30.00"}) + QStringLiteral("[\\s\\S]*?SALDO MA\\s+")
                              + liczby({"120.00", "0.00"})))
            << t.toStdString();
        // 202-01 has 30.00 - 10.00 = 20.00 on debit and 202-02 has 25.00 on credit. Netting the
        // two would leave 5.00 on credit and hide both balances.
        EXPECT_TRUE(ma(t, synt + QStringLiteral("202\\s+") + liczby({"30.00", "35.00"}) + QStringLiteral("[\\s\\S]*?SALDO MA\\s+")
                              + liczby({"20.00", "25.00"})));
        // 201 has a single account below it and still gets its synthetic subtotal here, unlike in
        // the one-line-an-account printout.
        EXPECT_TRUE(ma(t, synt + QStringLiteral("201\\s+")));
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + liczby({"205.00", "205.00"})));
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST_F(WykazDekretowTest, SortedByAnotherColumnTheGroupsFollowItAndNoSyntheticSubtotalPrints)
{
    // Summation stays switched on, so the missing synthetic subtotals come from the sort column
    // alone.
    const Wynik w = drukujListe(13, QStringLiteral("NUMER_DOK"), QStringLiteral("1"), "w13n.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    // Eight sides of the first document, two of the second.
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("RAZEM W RAMACH \\[ RK/1/01 \\]\\s+") + liczby({"195.00", "195.00"}))) << w.tekst.toStdString();
    // Each posting gives a debit row and a credit row under the same document, so both sides of a
    // document's subtotal are equal.
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("RAZEM W RAMACH \\[ RK/1/02 \\]\\s+") + liczby({"10.00", "10.00"})));
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("W RAMACH KONTA SYNTETYCZNEGO")));
}

TEST_F(WykazDekretowTest, SumsPrintOneLineAnAccountWithItsNetBalance)
{
    struct Przypadek { const char *nazwa; const char *sumowanie; bool syntetyczne; };
    for (const Przypadek &p : {Przypadek{"z sumami syntetycznymi", "1", true}, Przypadek{"bez", "0", false}}) {
        SCOPED_TRACE(p.nazwa);
        const Wynik w = drukujListe(15, QStringLiteral("KONTO"), QString::fromLatin1(p.sumowanie), "w15.pdf");
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("Zestawienie sum dekretów na kontach ROK %1").arg(testenv::kInstallationYear)));
        // 130-01 has three entries, yet its name may appear only once: the entries are folded into
        // one line.
        EXPECT_EQ(t.count(QStringLiteral("Konto 130-01")), 1) << t.toStdString();
        EXPECT_TRUE(ma(t, QStringLiteral("130-01\\s+Konto 130-01\\s+") + liczby({"110.00", "30.00", "80.00", "0.00"})));
        // The balance stands on the heavier side: 140.00 - 25.00 = 115.00 on credit, with zero on
        // debit.
        EXPECT_TRUE(ma(t, QStringLiteral("201-01\\s+Konto 201-01\\s+") + liczby({"25.00", "140.00", "0.00", "115.00"})));
        // One pattern serves both cases: it must be found with summation "1" and must be absent
        // with "0".
        EXPECT_EQ(ma(t, QStringLiteral("W RAMACH SYNTETYCZNEGO 130\\s+") + liczby({"150.00", "30.00", "120.00", "0.00"})),
                  p.syntetyczne);
        EXPECT_EQ(ma(t, QStringLiteral("W RAMACH SYNTETYCZNEGO 202\\s+") + liczby({"30.00", "35.00", "20.00", "25.00"})),
                  p.syntetyczne);
        // 201 has one account: no subtotal.
        EXPECT_FALSE(t.contains(QStringLiteral("W RAMACH SYNTETYCZNEGO 201")));
        // The balances add up account by account: 80.00 + 40.00 + 20.00 on debit and 115.00 +
        // 25.00 on credit, 140.00 each. Subtotal lines must not enter the total, so it is the same
        // in both cases.
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + liczby({"205.00", "205.00", "140.00", "140.00"}))) << t.toStdString();
    }
}

} // namespace
