/*
 * Lays out, paints and handles input for a tab bar that wraps into rows. Tab rectangles are not
 * stored: painting, hit testing and row counts all recompute them through layoutTabs, so they
 * agree for the same width and font. Code selects through setTabIndex, silently, while clicks and
 * keys go through choose, which emits changed. Changes to the tab list or the font pass through
 * tabsChanged, which drops the hover and asks for new geometry.
 */
#include "tabcontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace ui {

TabControl::TabControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and the hover colour would
    // not follow the mouse.
    setMouseTracking(true); // hot tracking
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString TabControl::tabText(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index] : QString();
}

// Returns the new tab's index and leaves the selection alone, so even the first tab added is not
// selected.
int TabControl::addTab(const QString &text)
{
    m_tabs.append(text);
    tabsChanged();
    return count() - 1;
}

void TabControl::clear()
{
    m_tabs.clear();
    m_index = -1;
    tabsChanged();
}

void TabControl::setTabIndex(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    if (index == m_index)
        return;
    m_index = index;
    update();
}

int TabControl::tabWidth(const QString &text) const
{
    // A text 10 pixels wide needs 34 with its padding and gets the minimum of 40; one of 50 gets
    // 74.
    return std::max(minimumTabWidth, fontMetrics().horizontalAdvance(text) + 2 * tabPadding);
}

QList<QRect> TabControl::layoutTabs(int width) const
{
    // Tabs flow left to right; one that does not fit after others starts the next row. A tab
    // wider than the whole bar takes a row of its own, cut to the bar's width.
    QList<QRect> rects;
    rects.reserve(m_tabs.size());
    int x = 0, row = 0;
    for (const QString &text : m_tabs) {
        int w = tabWidth(text);
        // With width 100 and tabs of 40, 50 and 60, the first two end at 90 and the third opens
        // row 1. The test x > 0 keeps an overwide first tab from leaving an empty row above it.
        if (x > 0 && x + w > width) {
            ++row;
            x = 0;
        }
        // A width of zero or less does not cut the tabs, so their rectangles stay non-empty, one
        // tab to a row.
        if (width > 0)
            w = std::min(w, width);
        rects.append(QRect(x, row * rowHeight, w, rowHeight));
        x += w;
    }
    return rects;
}

int TabControl::rowCountFor(int width) const
{
    const QList<QRect> rects = layoutTabs(width);
    // Rows only grow along the list, so the last tab is in the lowest one: a top of 50 gives 50 /
    // 25 + 1 = 3 rows.
    return rects.isEmpty() ? 0 : rects.last().top() / rowHeight + 1;
}

int TabControl::rowCount() const
{
    return rowCountFor(width());
}

QRect TabControl::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return layoutTabs(width()).at(index);
}

int TabControl::tabAt(const QPoint &pos) const
{
    const QList<QRect> rects = layoutTabs(width());
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(pos))
            return i;
    return -1;
}

int TabControl::heightForWidth(int width) const
{
    // An empty bar still keeps the height of one row.
    return std::max(1, rowCountFor(width)) * rowHeight;
}

QSize TabControl::sizeHint() const
{
    int total = 0;
    for (const QString &text : m_tabs)
        total += tabWidth(text);
    // The width asks for all tabs side by side, but the height is that of the rows at the current
    // width.
    return QSize(std::max(total, minimumTabWidth), std::max(1, rowCount()) * rowHeight);
}

QSize TabControl::minimumSizeHint() const
{
    return QSize(minimumTabWidth, rowHeight);
}

void TabControl::tabsChanged()
{
    // The old hover index may now mean another tab or none; the next mouse move finds it again.
    m_hover = -1;
    updateGeometry();
    update();
}

void TabControl::choose(int index)
{
    // A click beside the tabs arrives as -1 and ends here, as does one on the selected tab, so
    // changed means a real change.
    if (index < 0 || index >= count() || index == m_index)
        return;
    m_index = index;
    update();
    emit changed();
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QList<QRect> rects = layoutTabs(width());
    for (int i = 0; i < rects.size(); ++i) {
        const QRect r = rects[i];
        const bool selected = i == m_index;
        p.save();
        // The clip confines the drawing, onDrawTab's included, to its own tab; save and restore
        // keep clip, pen and other painter state from reaching the next one.
        p.setClipRect(r);
        if (onDrawTab) {
            onDrawTab(p, i, r, selected);
        } else {
            // Button-style tabs: the chosen one pressed in the highlight colour.
            const QRect face = r.adjusted(1, 1, -1, -1);
            QColor fill = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button);
            if (!selected && i == m_hover)
                fill = palette().color(QPalette::Midlight);
            p.fillRect(face, fill);
            p.setPen(palette().color(QPalette::Mid));
            // A one-pixel outline reaches one pixel beyond the rectangle's right and bottom, hence
            // the shrinking.
            p.drawRect(face.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
            p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, m_tabs[i]);
            if (selected && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = face.adjusted(2, 2, -2, -2);
                focus.backgroundColor = fill;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
            }
        }
        p.restore();
    }
}

void TabControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        choose(tabAt(event->position().toPoint()));
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TabControl::mouseMoveEvent(QMouseEvent *event)
{
    const int hover = tabAt(event->position().toPoint());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TabControl::leaveEvent(QEvent *event)
{
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TabControl::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool back = event->key() == Qt::Key_Backtab
                      || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        if (count() > 0) {
            // With nothing selected, the start is picked so that the step lands on an end: for 4
            // tabs, forward gives (3 + 1) % 4 = 0 and back gives (0 + 3) % 4 = 3. Adding count - 1
            // steps back without a negative remainder.
            const int from = m_index < 0 ? (back ? 0 : count() - 1) : m_index;
            choose((from + (back ? count() - 1 : 1)) % count());
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void TabControl::changeEvent(QEvent *event)
{
    // Tab widths come from the font, so a new font can change the number of rows.
    if (event->type() == QEvent::FontChange)
        tabsChanged();
    QWidget::changeEvent(event);
}

} // namespace ui
