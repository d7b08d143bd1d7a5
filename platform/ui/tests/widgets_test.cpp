// Image lists, gauges and the wrapping window-tab bar, driven offscreen.
#include "qtprint.h"

#include <ui/gauge.h>
#include <ui/imagelist.h>
#include <ui/tabcontrol.h>
#include <ui/wrappingtabbar.h>

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The picture has no alpha channel of its own, so any transparency must come from the mask colour
// given to add(). The same picture is added twice, with and without a mask, to compare the two.
TEST(ImageList, BlackMaskMakesBlackPixelsTransparentAndKeepsTheRest)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(3, 4, qRgb(200, 10, 10));
    // One step away from the mask colour, so the match has to be exact and not within a tolerance.
    picture.setPixel(5, 5, qRgb(1, 0, 0)); // nearly black stays

    ui::ImageList popUp(16, 16);
    popUp.setTransparentDrawing(true);
    EXPECT_EQ(popUp.add(picture, QColor(Qt::black)), 0);
    EXPECT_EQ(popUp.add(picture), 1);
    ASSERT_EQ(popUp.count(), 2);

    const QImage masked = popUp.image(0);
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
    // qRgb() carries full alpha, so this checks that the pixel is opaque as well as its colour.
    EXPECT_EQ(masked.pixel(3, 4), qRgb(200, 10, 10));
    EXPECT_EQ(qAlpha(masked.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(popUp.image(1).pixel(0, 0)), 255) << "without a mask every pixel stays";
    EXPECT_FALSE(popUp.pixmap(0).isNull());
    EXPECT_FALSE(popUp.icon(1).isNull());
}

// Pictures are brought to the list's size as they are added. Here 48 x 11 becomes 96 x 22, twice
// as large each way.
TEST(ImageList, PicturesTakeTheListsSizeAndIndexesStayCounted)
{
    ui::ImageList buttons(96, 22);
    QImage small(48, 11, QImage::Format_RGB32);
    small.fill(qRgb(10, 20, 30));
    EXPECT_EQ(buttons.add(small), 0);
    // An empty picture still takes an index and is stored as a transparent one of the list's size;
    // otherwise the next picture would get 1 and later indexes would be off by one.
    EXPECT_EQ(buttons.add(QImage()), 1) << "a missing picture keeps its place";
    EXPECT_EQ(buttons.add(QPixmap::fromImage(small)), 2);
    EXPECT_EQ(buttons.image(0).size(), QSize(96, 22));
    // The point lies outside the original 48 x 11, so its colour shows that the picture was
    // stretched and not just placed in a corner.
    EXPECT_EQ(buttons.image(0).pixel(50, 15), qRgb(10, 20, 30));
    EXPECT_EQ(buttons.image(1).size(), QSize(96, 22));
    EXPECT_EQ(qAlpha(buttons.image(1).pixel(0, 0)), 0);
    // Three entries are held, so 3 is one past the end; that and a negative index give null
    // results.
    EXPECT_TRUE(buttons.pixmap(3).isNull());
    EXPECT_TRUE(buttons.image(-1).isNull());
    buttons.clear();
    EXPECT_EQ(buttons.count(), 0);
}

// Both ways of moving the gauge clamp to 0 and 100: 90 plus 20 would be 110 and stops at 100, 10
// minus 30 would be -20 and stops at 0.
TEST(Gauge, ProgressStaysWithinTheRange)
{
    struct Case { const char *name; int start; int set; int add; int expected; };
    const Case cases[] = {
        {"inside", 0, 42, 0, 42},      {"below", 0, -5, 0, 0},     {"above", 0, 150, 0, 100},
        {"adds", 0, 30, 25, 55},       {"adds past the end", 0, 90, 20, 100},
        {"takes away past zero", 0, 10, -30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Gauge g;
        EXPECT_EQ(g.progress(), 0);
        g.setProgress(c.set);
        // Zero in the table means that nothing is added, so those cases test setProgress() alone.
        if (c.add)
            g.addProgress(c.add);
        EXPECT_EQ(g.progress(), c.expected);
    }
    ui::Gauge g;
    g.setForeColor(QColor(177, 177, 58));
    EXPECT_EQ(g.foreColor(), QColor(177, 177, 58));
}

class Tabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabs.resize(600, ui::TabControl::rowHeight);
        tabs.show();
    }
    // Width of a tab as the bar lays it out: text in the bar's font plus the padding.
    int widthOf(const QString &text) const
    {
        // Repeats the bar's own formula, a minimum width or the text plus padding on both sides,
        // so a change to the layout has to be made here too.
        return std::max(ui::TabControl::minimumTabWidth,
                        QFontMetrics(tabs.font()).horizontalAdvance(text) + 2 * ui::TabControl::tabPadding);
    }
    ui::TabControl tabs;
};

// Six tabs of equal width w make the row count easy to work out: at 3w - 1 only two fit in a row,
// which gives three rows. At w / 2 none fits whole, yet each row still takes one, which gives six.
TEST_F(Tabs, TabsWrapIntoRowsByWidth)
{
    EXPECT_EQ(tabs.rowCountFor(600), 0);
    const QString text = QStringLiteral("Plan kont");
    for (int i = 0; i < 6; ++i)
        tabs.addTab(text);
    const int w = widthOf(text);
    struct Case { const char *name; int width; int rows; };
    const Case cases[] = {
        {"all fit", 6 * w, 1},
        {"one pixel short", 6 * w - 1, 2},
        {"three a row", 3 * w, 2},
        {"just under three", 3 * w - 1, 3},
        {"two a row", 2 * w, 3},
        {"one a row", w, 6},
        {"narrower than a tab", w / 2, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tabs.rowCountFor(c.width), c.rows);
    }

    // The rows follow from the width, even though the bar is only one row high here. With two tabs
    // a row, index 3 is second in the second row, at (w, 25), and index 4 starts the third, at (0,
    // 50); three rows of 25 make 75.
    tabs.resize(2 * w, ui::TabControl::rowHeight);
    EXPECT_EQ(tabs.rowCount(), 3);
    EXPECT_EQ(tabs.rowCount(), tabs.rowCountFor(2 * w)) << "stable for one width";
    EXPECT_EQ(tabs.tabRect(0), QRect(0, 0, w, 25));
    EXPECT_EQ(tabs.tabRect(3), QRect(w, 25, w, 25));
    EXPECT_EQ(tabs.tabRect(4), QRect(0, 50, w, 25));
    EXPECT_EQ(tabs.heightForWidth(2 * w), 75);
}

TEST_F(Tabs, LongerTextsMakeWiderTabsAndShortOnesKeepTheMinimum)
{
    tabs.addTab(QStringLiteral("A"));
    tabs.addTab(QStringLiteral("Dziennik księgowań - bieżący miesiąc"));
    tabs.addTab(QString());
    EXPECT_EQ(tabs.tabRect(0).width(), ui::TabControl::minimumTabWidth);
    EXPECT_EQ(tabs.tabRect(1).width(), widthOf(tabs.tabText(1)));
    // The second tab starts where the first ends, with no gap between them.
    EXPECT_EQ(tabs.tabRect(1).left(), ui::TabControl::minimumTabWidth);
    EXPECT_EQ(tabs.tabRect(2).width(), ui::TabControl::minimumTabWidth);
    // There are three tabs, so index 3 is out of range and gives a null rectangle.
    EXPECT_TRUE(tabs.tabRect(3).isNull());
}

// The changed signal is for the user's choices: a click on another tab emits it once, while adding
// tabs, setting the index and clearing do not. The running count is checked after each group of
// steps.
TEST_F(Tabs, AClickChoosesATabAndCodeChangesStayQuiet)
{
    QSignalSpy changed(&tabs, &ui::TabControl::changed);
    EXPECT_EQ(tabs.addTab(QStringLiteral("Plan kont")), 0);
    EXPECT_EQ(tabs.addTab(QStringLiteral("Kontrahenci")), 1);
    EXPECT_EQ(tabs.addTab(QStringLiteral("Dokumenty")), 2);
    // Adding tabs chooses none of them; the index stays at -1 until code or a click sets it.
    EXPECT_EQ(tabs.tabIndex(), -1);
    tabs.setTabIndex(0);
    EXPECT_EQ(tabs.tabIndex(), 0);
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(2).center());
    EXPECT_EQ(tabs.tabIndex(), 2);
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(2).center());
    EXPECT_EQ(changed.count(), 1) << "the chosen tab again is no change";
    // The point is near the right edge of the 600 pixel bar, past the end of the three tabs.
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, QPoint(590, 5));
    EXPECT_EQ(tabs.tabIndex(), 2) << "a click beside the tabs";
    EXPECT_EQ(changed.count(), 1);

    // An index past the last tab clears the choice and is not clamped to the last tab.
    tabs.setTabIndex(7);
    EXPECT_EQ(tabs.tabIndex(), -1);
    tabs.setTabIndex(1);
    tabs.clear();
    EXPECT_EQ(tabs.tabIndex(), -1);
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_EQ(tabs.rowCount(), 0);
    EXPECT_EQ(changed.count(), 1);
}

// From index 1 the keys go to 2, wrap to 0, and go back to 2: three moves and three signals, so
// the keyboard counts as the user's choice just as a click does.
TEST_F(Tabs, CtrlTabCyclesBothWays)
{
    QSignalSpy changed(&tabs, &ui::TabControl::changed);
    for (const char *t : {"Jeden", "Dwa", "Trzy"})
        tabs.addTab(QString::fromLatin1(t));
    tabs.setTabIndex(1);
    tabs.setFocus();
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.tabIndex(), 2);
    QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.tabIndex(), 0) << "wraps to the first";
    // Qt reports Shift+Tab as Backtab, so the way back is sent as that key with both modifiers.
    QTest::keyClick(&tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.tabIndex(), 2) << "and back to the last";
    EXPECT_EQ(changed.count(), 3);
    // A plain arrow must neither move the choice nor emit the signal.
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.tabIndex(), 2);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(Tabs, TheChosenTabIsPaintedHighlighted)
{
    tabs.addTab(QStringLiteral("Jeden"));
    tabs.addTab(QStringLiteral("Dwa"));
    tabs.setTabIndex(1);
    const QImage shot = tabs.grab().toImage();
    // Sampled 4 pixels in from the tab's corner, to read its background and not its edge or text.
    const QPoint inFirst = tabs.tabRect(0).topLeft() + QPoint(4, 4);
    const QPoint inSecond = tabs.tabRect(1).topLeft() + QPoint(4, 4);
    EXPECT_EQ(QColor(shot.pixel(inSecond)), tabs.palette().color(QPalette::Highlight));
    EXPECT_EQ(QColor(shot.pixel(inFirst)), tabs.palette().color(QPalette::Button));

    // A window that paints its own tabs gets each tab's place and whether it is chosen.
    QList<std::tuple<int, QRect, bool>> drawn;
    // Once set, the callback replaces the bar's own painting, as the colours sampled below show.
    // It is called once for each tab, in index order.
    tabs.onDrawTab = [&](QPainter &p, int index, const QRect &r, bool selected) {
        drawn.append({index, r, selected});
        p.fillRect(r, selected ? QColor(177, 177, 58) : QColor(63, 108, 147));
    };
    const QImage own = tabs.grab().toImage();
    // Must stop the test on a wrong count, as the next lines index the list.
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0], std::make_tuple(0, tabs.tabRect(0), false));
    EXPECT_EQ(drawn[1], std::make_tuple(1, tabs.tabRect(1), true));
    EXPECT_EQ(QColor(own.pixel(inSecond)), QColor(177, 177, 58));
    EXPECT_EQ(QColor(own.pixel(inFirst)), QColor(63, 108, 147));
}

} // namespace

// A page control narrower than its tabs shows them on more rows, every one of them in sight and
// chosen by a click where it stands, with no scroll arrows; wide enough, on one row again.
TEST(WrappingTabs, TabsTooManyForTheWidthGoOnInAnotherRowAndTakeClicksThere)
{
    ui::WrappingTabWidget pages;
    for (const char *t : {"PLAN", "ZAANGAŻOWANIE", "WYKONANIE", "ZOBOWIĄZANIA", "KOSZTY"})
        pages.addTab(new QLabel(QString::fromUtf8(t)), QString::fromUtf8(t));
    pages.resize(300, 400);
    pages.show();
    // Lets the layout settle after show(), so that the bar's width and height below are the final
    // ones.
    QCoreApplication::processEvents();
    ui::WrappingTabBar *bar = pages.wrappingBar();
    // The rest makes sense only if 300 pixels are too few for one row, so the test stops here
    // otherwise.
    ASSERT_GT(bar->rowCountFor(bar->width()), 1);
    EXPECT_EQ(bar->height(), bar->heightForWidth(bar->width())) << "the bar is as high as its rows";
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabPlace(i))) << qPrintable(bar->tabText(i));
    for (QWidget *arrow : bar->findChildren<QWidget *>())
        EXPECT_FALSE(arrow->isVisible()) << "no scroll arrows";
    // Both sides are in the coordinates of the page control, so the page's top can be compared
    // with the bar's last row directly.
    EXPECT_GT(pages.currentWidget()->mapTo(&pages, QPoint(0, 0)).y(), bar->geometry().bottom()) << "the page starts under the last row";

    const int last = bar->count() - 1;
    ASSERT_GT(bar->tabPlace(last).top(), 0) << "the last tab stands in a later row";
    // The first page is current to begin with, so this click and the next one each have to change
    // the page.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabPlace(last).center());
    EXPECT_EQ(pages.currentIndex(), last);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabPlace(1).center());
    EXPECT_EQ(pages.currentIndex(), 1);

    // Growing again must undo the wrapping: the row count goes back to one and the bar gives up
    // the height of the extra rows.
    pages.resize(2000, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->rowCountFor(bar->width()), 1);
    EXPECT_EQ(bar->height(), bar->heightForWidth(bar->width()));
}
