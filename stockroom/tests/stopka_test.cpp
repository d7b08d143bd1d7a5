// The footer of every stock printout: the version caption at the left margin, the printout's code
// and the print date ending at the right margin, both in the bottom margin of the page.

#include "corelib/printing/cpieczatka.h"

#include <report/report.h>
#include <sys/formats.h>

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StopkaMagazynu, FooterLabelsStandInTheBottomMarginEndingAtTheRightMargin)
{
    struct Przypadek {
        QPageLayout::Orientation orientacja;
        int gora, prawyKoniec;
    } przypadki[] = {{QPageLayout::Portrait, 1090, 756}, {QPageLayout::Landscape, 761, 1085}};
    for (const Przypadek &p : przypadki) {
        CPieczatka pieczatka(nullptr, nullptr, QStringLiteral("Norvik - XQ ver. 4.1"), QStringLiteral("yyyy-mm-dd"),
                             QStringLiteral("www.przyklad.pl"));
        report::Report rep;
        rep.orientation = p.orientacja;
        pieczatka.vWstawStopke(&rep, QStringLiteral(" ( M5.2 ) "), QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
        ASSERT_EQ(rep.pageControls().size(), 2u);
        const auto *lewa = static_cast<report::Label *>(rep.pageControls()[0]);
        const auto *prawa = static_cast<report::Label *>(rep.pageControls()[1]);
        EXPECT_EQ(lewa->caption, QStringLiteral("Norvik - XQ ver. 4.1   www.przyklad.pl"));
        EXPECT_EQ(prawa->caption, QStringLiteral(" ( M5.2 )  - Drukowano dnia 2026-03-07")) << "two blanks before the dash";
        EXPECT_EQ(int(lewa->left), 38);
        EXPECT_EQ(int(lewa->top), p.gora);
        EXPECT_EQ(int(prawa->top), p.gora);
        EXPECT_NEAR(prawa->left + report::textWidth(prawa->font, prawa->caption) + 1, p.prawyKoniec, 1.0);
    }
}

// A date left empty prints today; a version text without "ver." keeps its first seven characters,
// and an empty address leaves the caption followed by three blanks.
TEST(StopkaMagazynu, TodayForNoDateAndTheVersionCaption)
{
    CPieczatka pieczatka(nullptr, nullptr, QStringLiteral("Magazyn testowy"), QStringLiteral("yyyy-mm-dd"));
    report::Report rep;
    pieczatka.vWstawStopke(&rep, QStringLiteral(" ( M101 ) "), QDateTime());
    ASSERT_EQ(rep.pageControls().size(), 2u);
    EXPECT_EQ(static_cast<report::Label *>(rep.pageControls()[0])->caption, QStringLiteral("Magazyn   "));
    EXPECT_EQ(static_cast<report::Label *>(rep.pageControls()[1])->caption,
              QStringLiteral(" ( M101 )  - Drukowano dnia ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace
