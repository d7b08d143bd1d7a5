#pragma once
// Shows one laid-out page at a time, zoomed, on a coloured background with scroll bars. The
// page store stays its owner's; the widget only reads it.
//
// Keys: the arrows scroll; PgDn and PgUp scroll by a screen and, at the page's bottom or top,
// go on to the next page's top or the previous page's bottom; Home and End show the first and
// the last page.

#include <QAbstractScrollArea>

namespace report {

class PageStore;

class PreviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Page };

    explicit PreviewWidget(QWidget *parent = nullptr);

    void setPages(const PageStore *pages); // null: nothing shown
    const PageStore *pages() const { return m_pages; }
    // Pages were added to the store (a report still being laid out).
    void pagesChanged();

    int pageNumber() const { return m_page; }  // 1-based, 1 without pages
    int pageCount() const;                     // at least 1
    // Ignored below 1 or above the page count; a change scrolls to the top left.
    void setPageNumber(int n);

    // Zoom in percent of the page's size at 96 per inch.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    void fitToWidth();
    void fitToPage();
    Fit fit() const { return m_fit; }

    // Scroll ranges the owner asks for at a set zoom; the page's zoomed size counts where it is
    // larger, so no zoom hides a part of the page. A fitted zoom and (0, 0) follow the page alone.
    void setScrollRanges(int horizontal, int vertical);

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void updateScrollBars();
    QSizeF pageSize() const;
    qreal scale() const { return m_zoom / 100.0; }

    const PageStore *m_pages = nullptr;
    int m_page = 1;
    int m_zoom = 100;
    Fit m_fit = Fit::None;
    int m_fixedH = 0, m_fixedV = 0;
};

} // namespace report
