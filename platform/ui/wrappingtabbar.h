#pragma once
// Tabs that go on in further rows when they do not fit the bar's width, instead of hiding the
// last ones behind scroll arrows: every tab is in sight and takes a click. The bar is a QTabBar
// for everything but where it draws its tabs (indexes, texts, keys and signals are the
// toolkit's); WrappingTabWidget is a page control with such a bar.

#include <QTabBar>
#include <QTabWidget>

namespace ui {

class WrappingTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit WrappingTabBar(QWidget *parent = nullptr);

    // Where tab `index` stands at the bar's width (its row counted), an empty rectangle for a
    // hidden one or an index outside the tabs.
    QRect tabPlace(int index) const;
    // The tab shown at `pos`, -1 for none.
    int tabPlaceAt(const QPoint &pos) const;
    // Rows the tabs take at `width` (0 without tabs).
    int rowCountFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;

private:
    QList<QRect> places(int width) const;
    int rowHeight() const;
    // The width the rows are laid in: the page control's when the bar is one's.
    int layoutWidth() const;
};

class WrappingTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit WrappingTabWidget(QWidget *parent = nullptr);
    WrappingTabBar *wrappingBar() const;
};

} // namespace ui
