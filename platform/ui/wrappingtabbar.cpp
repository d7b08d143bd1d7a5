/*
 * Draws a tab bar in several rows and finds the clicked tab in them. One calculation of the tabs'
 * rectangles serves painting, hit testing and row counting, so they agree whenever they use the
 * same width. Nothing is cached: the rectangles are worked out afresh from the tabs' size hints. A
 * resize that changes the needed height, or a change of the tabs, tells the parent to ask for the
 * size again.
 */
#include "wrappingtabbar.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace ui {

WrappingTabBar::WrappingTabBar(QWidget *parent) : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingTabBar::rowHeight() const
{
    int height = 0;
    // Every row gets the height of the tallest visible tab; without visible tabs it is 0.
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            height = std::max(height, tabSizeHint(i).height());
    return height;
}

QList<QRect> WrappingTabBar::places(int width) const
{
    QList<QRect> out;
    const int height = rowHeight();
    int x = 0;
    int y = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) {
            // The empty rectangle keeps positions in the list equal to tab indexes.
            out << QRect();
            continue;
        }
        const int w = tabSizeHint(i).width();
        // At width 200, tabs of 80, 90 and 60 put the third on a second row, since 170 + 60 is
        // over 200. The test on x lets a tab wider than the bar stay where it is instead of
        // leaving an empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += height;
        }
        out << QRect(x, y, w, height);
        x += w;
    }
    return out;
}

int WrappingTabBar::layoutWidth() const
{
    // The page control sizes the bar from its hint, so the bar's own width may still be the old
    // one when the hint is asked for.
    if (auto *pages = qobject_cast<const QTabWidget *>(parentWidget()))
        return pages->width();
    return width();
}

QRect WrappingTabBar::tabPlace(int index) const
{
    const QList<QRect> all = places(width());
    return index >= 0 && index < all.size() ? all[index] : QRect();
}

int WrappingTabBar::tabPlaceAt(const QPoint &pos) const
{
    const QList<QRect> all = places(width());
    for (int i = 0; i < all.size(); ++i)
        if (all[i].contains(pos))
            return i;
    return -1;
}

int WrappingTabBar::rowCountFor(int width) const
{
    int rows = 0;
    // Tops start at 0 and never decrease, so each new top is a new row, and -1 makes the first one
    // count.
    int lastTop = -1;
    for (const QRect &r : places(width))
        if (r.isValid() && r.top() != lastTop) {
            lastTop = r.top();
            ++rows;
        }
    return rows;
}

int WrappingTabBar::heightForWidth(int width) const
{
    return rowCountFor(width) * rowHeight();
}

QSize WrappingTabBar::sizeHint() const
{
    int oneRow = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            oneRow += tabSizeHint(i).width();
    // Before there is a width, all tabs are taken to fit in one row.
    const int width = layoutWidth() > 0 ? layoutWidth() : oneRow;
    return {oneRow, heightForWidth(width)};
}

QSize WrappingTabBar::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            widest = std::max(widest, tabSizeHint(i).width());
    // The bar may get as narrow as its widest tab, but not lower than its rows need.
    return {widest, sizeHint().height()};
}

void WrappingTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QList<QRect> all = places(width());
    // The chosen tab last, over its neighbours' edges.
    const auto draw = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // The style option arrives with the rectangle of the toolkit's own layout, so it is
        // replaced by the wrapped one.
        option.rect = all[i];
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < all.size(); ++i)
        if (all[i].isValid() && i != currentIndex())
            draw(i);
    // The current index is -1 when there are no tabs, and the current tab may be hidden.
    if (currentIndex() >= 0 && currentIndex() < all.size() && all[currentIndex()].isValid())
        draw(currentIndex());
}

void WrappingTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int i = tabPlaceAt(event->position().toPoint());
    // A click on a disabled tab or beside the tabs changes nothing but is still taken.
    if (i >= 0 && isTabEnabled(i))
        setCurrentIndex(i);
    event->accept();
}

// The toolkit's own handling finds tabs where one row would put them: a drag or a release
// would land on another tab than the one under the mouse.
void WrappingTabBar::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void WrappingTabBar::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void WrappingTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    // Asking only when the height is wrong lets the exchange with the parent end once the rows
    // fit.
    if (heightForWidth(width()) != height())
        updateGeometry();
    update();
}

void WrappingTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
}

WrappingTabWidget::WrappingTabWidget(QWidget *parent) : QTabWidget(parent)
{
    // Set here because a tab widget's bar must be replaced before pages are added.
    setTabBar(new WrappingTabBar(this));
}

// The cast relies on the constructor having put a bar of this type in place.
WrappingTabBar *WrappingTabWidget::wrappingBar() const { return static_cast<WrappingTabBar *>(tabBar()); }

} // namespace ui
