// The report form base: page sums with carry-forward and running total, the end marker, empty
// data, suppressed zero rows, yes/no columns and the vertical-lines question.
#include "wydruki.h"

#include "okna.h"

#include "testing/responder.h"

#include <report/report.h>
#include <sys/formats.h>

#include <gtest/gtest.h>
#include <map>

using namespace testenv;
using namespace wydruki;

namespace {

// Lays out a sample report form over numbered rows in memory and checks the texts that land on its
// pages. Most tests open a query window, build a form over that window's query and run the form's
// report through an Engine into a PageStore. The helpers then read a page from two independent
// sides: the amounts printed in its sum rows, and the sum worked out again from the row names
// standing on it. The fixture logs in before it creates the printout module.
struct Stopka { QString przeniesienie, strona, razem; };

// The three sum rows of a page: the amount on the line of each caption.
Stopka stopka(const report::Page &p)
{
    // Finds the caption by its exact text, so the trailing space in "Suma strony " matters, then
    // takes the first text in item order that starts right of it with a top less than 0.5 away. A
    // caption that is not on the page gives a null string, which equals no expected amount, so a
    // lost sum row fails the test.
    auto kwotaObok = [&p](const QString &napis) {
        for (const report::Item &a : p.items) {
            if (a.kind != report::Item::Kind::Text || a.text != napis)
                continue;
            for (const report::Item &b : p.items)
                if (b.kind == report::Item::Kind::Text && qAbs(b.rect.top() - a.rect.top()) < 0.5
                    && b.rect.left() > a.rect.right())
                    return b.text;
        }
        return QString();
    };
    return {kwotaObok(QStringLiteral("Z przeniesienia")), kwotaObok(QStringLiteral("Suma strony ")),
            kwotaObok(QStringLiteral("Razem"))};
}

// The sum of the amounts of the rows that printed on the page, counted from their names.
sys::Decimal sumaWierszy(const report::Page &p)
{
    sys::Decimal s;
    for (const QString &t : teksty(p))
        if (t.startsWith(QLatin1String("Pozycja "))) {
            // The row number cut from the name gives the amount: "Pozycja 7" becomes 701 with two
            // decimals, 7.01. Multiples of five add nothing because wiersze gives them the amount
            // 0.
            const int n = t.mid(8).toInt();
            if (n % 5 != 0)
                s += sys::Decimal(n * 100 + 1, 2);
        }
    return s;
}

QString kwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d); }

class TfrmWydrukTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.zalogujAdmina());
        modul = std::make_unique<CRep>(nullptr);
    }
    // Members are destroyed in reverse order, so the printout module goes before the responder and
    // the session.
    sesja::Sesja s;
    Responder responder;
    std::unique_ptr<CRep> modul;
};

TEST_F(TfrmWydrukTest, CarriedForwardEqualsTheTotalOfEarlierPagesAndTheEndMarkerPrintsOnce)
{
    TfrmPrezentacjaKonto okno(wiersze(200));
    auto *forma = new TfrmProba(&okno, okno.query);
    EXPECT_EQ(forma->parent(), &okno);
    EXPECT_EQ(forma->sKlasaWlasciciela, QStringLiteral("TfrmPrezentacjaKonto"));
    EXPECT_EQ(forma->iIloscRekordow, 200);
    EXPECT_EQ(forma->rep()->title, QStringLiteral("ZESTAWIENIE PRÓBNE 2010"));

    std::vector<QStringList> pierwszy;
    // The same report object runs twice, so its sums must start again from zero: otherwise the
    // first page of the second pass would open with the total of the first.
    for (int przebieg = 0; przebieg < 2; ++przebieg) { // the preview, then a print
        SCOPED_TRACE(przebieg);
        report::PageStore strony;
        report::Engine(*forma->rep(), strony).run();
        // With three pages at least one is neither first nor last: it carries a sum in and must
        // not show the end marker.
        ASSERT_GE(strony.count(), 3);
        sys::Decimal razem;
        int wierszy = 0;
        for (int i = 0; i < strony.count(); ++i) {
            const report::Page &p = *strony.page(i);
            const Stopka f = stopka(p);
            const sys::Decimal strona = sumaWierszy(p);
            // Compared before this page's sum is added: if the earlier pages hold rows 1 to 3,
            // this page must open with 6,03.
            EXPECT_EQ(f.przeniesienie, kwota(razem)) << "strona " << i + 1;
            razem += strona;
            EXPECT_EQ(f.strona, kwota(strona)) << "strona " << i + 1;
            EXPECT_EQ(f.razem, kwota(razem)) << "strona " << i + 1;
            EXPECT_EQ(teksty(p).contains(QStringLiteral("KONIEC WYDRUKU")), i == strony.count() - 1) << i;
            EXPECT_TRUE(teksty(p).contains(QStringLiteral("Kwota"))) << i;
            wierszy += int(teksty(p).filter(QStringLiteral("Pozycja ")).size());
            if (przebieg == 0)
                pierwszy.push_back(teksty(p));
            else
                EXPECT_EQ(teksty(p), pierwszy[std::size_t(i)]) << "strona " << i + 1;
        }
        EXPECT_EQ(wierszy, 200);
    }
}

TEST_F(TfrmWydrukTest, EmptyDataPrintsOnePageWithHeadersZeroSumsAndTheEndMarker)
{
    TfrmPrezentacjaKonto okno(wiersze(0));
    auto *forma = new TfrmProba(&okno, okno.query);
    EXPECT_EQ(forma->iIloscRekordow, 0);
    report::PageStore strony;
    report::Engine(*forma->rep(), strony).run();
    ASSERT_EQ(strony.count(), 1);
    const QStringList t = teksty(*strony.page(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Nazwa")));
    EXPECT_TRUE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
    // With no rows the sums must still print as 0,00; a blank or missing amount would not match.
    const Stopka f = stopka(*strony.page(0));
    EXPECT_EQ(f.przeniesienie, QStringLiteral("0,00"));
    EXPECT_EQ(f.strona, QStringLiteral("0,00"));
    EXPECT_EQ(f.razem, QStringLiteral("0,00"));
}

TEST_F(TfrmWydrukTest, ZeroRowsAreNeitherPrintedNorSummedAndFlagsPrintAsWords)
{
    TfrmPrezentacjaKonto okno(wiersze(10));
    auto *forma = new TfrmProba(&okno, okno.query, true);
    report::PageStore strony;
    report::Engine(*forma->rep(), strony).run();
    ASSERT_EQ(strony.count(), 1);
    const QStringList t = teksty(*strony.page(0));
    EXPECT_EQ(t.filter(QStringLiteral("Pozycja ")).size(), 8);
    EXPECT_FALSE(t.contains(QStringLiteral("Pozycja 5")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pozycja 10")));
    // 1..9 without 5, each with 0,01.
    EXPECT_EQ(stopka(*strony.page(0)).razem, QStringLiteral("40,08"));
    // Whole texts are counted, case included, so the heading "Tak/nie" does not add to either
    // count. Row 10 is even too, but its zero amount has removed it.
    EXPECT_EQ(t.count(QStringLiteral("TAK")), 4); // rows 2, 4, 6, 8
    EXPECT_EQ(t.count(QStringLiteral("NIE")), 4);
}

TEST_F(TfrmWydrukTest, VerticalLinesAreDrawnOnlyWhenTheUserAsksForThem)
{
    TfrmPrezentacjaKonto okno(wiersze(3));
    struct Gateway : TfrmProba {
        using TfrmProba::TfrmProba;
        using TfrmWydruk::bLiniePionowe;
    };
    auto liczLinie = [](report::Band *b) {
        int n = 0;
        for (report::Control *c : b->controls())
            n += c->isShape() ? 1 : 0;
        return n;
    };
    auto *nie = new Gateway(&okno, okno.query);
    // The answer is set before the call because bLiniePionowe asks the question itself and returns
    // the outcome.
    responder.answer(Button::No);
    EXPECT_FALSE(nie->bLiniePionowe());
    EXPECT_EQ(liczLinie(nie->bndData), 0);
    EXPECT_EQ(responder.last().caption, QStringLiteral("Linie wydruku."));
    EXPECT_EQ(responder.last().text, QStringLiteral("Wydruk z liniami pionowymi?"));

    // A second form is needed because the lines are added to the form's own data band, so each
    // count starts from a fresh one.
    auto *tak = new Gateway(&okno, okno.query);
    responder.answer(Button::Yes);
    EXPECT_TRUE(tak->bLiniePionowe());
    EXPECT_EQ(liczLinie(tak->bndData), 5); // one after each of the five fields
}

TEST_F(TfrmWydrukTest, TheReportHandedToThePreviewKeepsItsSumsAndLeavesTheFormAlive)
{
    TfrmPrezentacjaKonto okno(wiersze(3));
    // QPointer turns null when the form is deleted, which lets the check after the reset see
    // whether the form went with the report.
    QPointer<TfrmProba> forma = new TfrmProba(&okno, okno.query);
    std::unique_ptr<report::Report> r(forma->takeReport());
    EXPECT_EQ(forma->rep(), nullptr);
    // The sums and the end marker still work on the report the form no longer holds.
    report::PageStore strony;
    report::Engine(*r, strony).run();
    ASSERT_EQ(strony.count(), 1);
    EXPECT_EQ(stopka(*strony.page(0)).razem, QStringLiteral("6,03"));
    EXPECT_TRUE(teksty(*strony.page(0)).contains(QStringLiteral("KONIEC WYDRUKU")));
    r.reset(); // as the preview does when it closes
    ASSERT_TRUE(forma);
    // The form's rows must stay open too: destroying the report may not close the query it was
    // reading.
    EXPECT_TRUE(forma->queRep->active());
}

} // namespace
