/*
 * Shows one page of a page store, zoomed, with the scroll bar values as the reading position. The
 * page number, the zoom and the fit mode are the shared state: the setters change them,
 * updateScrollBars derives the bar ranges from them, and paintEvent reads page, scale and bar
 * values afresh at each repaint. A fitted zoom is worked out again on each resize, while setZoom
 * drops the fit. The widget keeps no decoded page; it asks the store whenever it needs one.
 */
#include "previewwidget.h"

#include "page.h"
#include "render.h"

#include <QPainter>
#include <QScrollBar>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace report {

namespace {
// Counted on both sides in the fitted zooms, the scroll ranges and the painting; these must agree,
// or a fitted page would start to scroll.
constexpr int kBorder = 10; // background shown around the page
}

PreviewWidget::PreviewWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(25);
    verticalScrollBar()->setSingleStep(25);
}

void PreviewWidget::setPages(const PageStore *pages)
{
    m_pages = pages;
    m_page = 1;
    updateScrollBars();
    viewport()->update();
    emit pageChanged(m_page);
}

void PreviewWidget::pagesChanged()
{
    updateScrollBars();
    viewport()->update();
}

int PreviewWidget::pageCount() const
{
    return std::max(1, m_pages ? m_pages->count() : 0);
}

void PreviewWidget::setPageNumber(int n)
{
    if (n < 1 || n > pageCount() || n == m_page)
        return;
    m_page = n;
    updateScrollBars(); // pages of one report may differ in size
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
}

QSizeF PreviewWidget::pageSize() const
{
    if (m_pages) {
        if (auto p = m_pages->page(m_page - 1))
            return p->size;
    }
    // A4 at 96 per inch: 210 mm is 793.7 px and 297 mm is 1122.5 px.
    return QSizeF(794, 1123);
}

void PreviewWidget::setZoom(int percent)
{
    m_fit = Fit::None;
    m_zoom = std::clamp(percent, 10, 800);
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::fitToWidth()
{
    const QSizeF s = pageSize();
    // Cutting off the fraction keeps page and borders inside the viewport: 1000 px and a 794 px
    // page give 980 * 100 / 794 = 123.
    m_zoom = std::max(10, int((viewport()->width() - 2 * kBorder) * 100 / s.width()));
    m_fit = Fit::Width;
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::fitToPage()
{
    const QSizeF s = pageSize();
    const qreal zw = (viewport()->width() - 2 * kBorder) * 100 / s.width();
    const qreal zh = (viewport()->height() - 2 * kBorder) * 100 / s.height();
    m_zoom = std::max(10, int(std::min(zw, zh)));
    m_fit = Fit::Page;
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::setScrollRanges(int horizontal, int vertical)
{
    m_fixedH = horizontal;
    m_fixedV = vertical;
    updateScrollBars();
}

// A range is what sticks out of the viewport: 794 px at 100 percent plus borders is 814, so a 600
// px viewport scrolls from 0 to 214.
void PreviewWidget::updateScrollBars()
{
    const QSizeF s = pageSize() * scale();
    // A zoom fitted to the screen scrolls over the page alone, so a whole page needs no scrolling.
    const bool fixed = m_fit == Fit::None;
    const int contentW = std::max(fixed ? m_fixedH : 0, int(std::ceil(s.width())) + 2 * kBorder);
    const int contentH = std::max(fixed ? m_fixedV : 0, int(std::ceil(s.height())) + 2 * kBorder);
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PreviewWidget::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (m_fit == Fit::Width)
        fitToWidth();
    else if (m_fit == Fit::Page)
        fitToPage();
    else
        updateScrollBars();
}

void PreviewWidget::keyPressEvent(QKeyEvent *e)
{
    QScrollBar *v = verticalScrollBar();
    // Keypad keys carry this modifier; without the mask PgDn on the numeric keypad would go to the
    // base class.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        // A page that fits has a maximum of 0, so the key turns the page at once.
        if (v->value() < v->maximum())
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else
            setPageNumber(m_page + 1);
        break;
    case Qt::Key_PageUp:
        if (v->value() > v->minimum()) {
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
        } else if (m_page > 1) {
            // Read on backwards: the previous page from its bottom.
            setPageNumber(m_page - 1);
            // setPageNumber has already set the new page's range and gone to its top, so maximum()
            // is the new page's bottom.
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_Home:
        setPageNumber(1);
        break;
    case Qt::Key_End:
        setPageNumber(pageCount());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const QSizeF s = pageSize() * scale();
    qreal x = kBorder - horizontalScrollBar()->value();
    if (s.width() + 2 * kBorder < viewport()->width())
        x = (viewport()->width() - s.width()) / 2;
    const qreal y = kBorder - verticalScrollBar()->value();
    const QRectF pageRect(x, y, s.width(), s.height());
    painter.fillRect(pageRect.translated(3, 3), QColor(0, 0, 0, 90));
    // Drawn before the page is looked up, so a blank sheet stays when there is none.
    painter.fillRect(pageRect, Qt::white);
    if (!m_pages)
        return;
    auto page = m_pages->page(m_page - 1);
    if (!page)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moving before scaling keeps x and y in viewport pixels; the clip set afterwards is in page
    // pixels.
    painter.translate(x, y);
    painter.scale(scale(), scale());
    painter.setClipRect(QRectF(QPointF(0, 0), page->size));
    paintPage(painter, *page);
}

} // namespace report
