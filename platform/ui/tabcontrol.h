#pragma once
// A bar of tabs that wraps to further rows when the tabs do not fit its width, one tab per
// open window. Setting the tabs or the selection from code emits nothing; a user's choice
// (click, or Ctrl+Tab / Ctrl+Shift+Tab while it has the focus) emits `changed`.

#include <QStringList>
#include <QWidget>
#include <functional>

class QPainter;

namespace ui {

class TabControl : public QWidget {
    Q_OBJECT
public:
    // Every row of tabs is this high.
    static constexpr int rowHeight = 25;
    // Space left and right of a tab's text, and the narrowest tab.
    static constexpr int tabPadding = 12;
    static constexpr int minimumTabWidth = 40;

    explicit TabControl(QWidget *parent = nullptr);

    int count() const { return int(m_tabs.size()); }
    QString tabText(int index) const;
    const QStringList &tabs() const { return m_tabs; }
    int addTab(const QString &text);
    void clear();

    // -1 when no tab is selected; an index outside the tabs selects none.
    int tabIndex() const { return m_index; }
    void setTabIndex(int index);

    // Rows the tabs take at the current width (at least 1, 0 without tabs); the caller
    // sizes the bar from it.
    int rowCount() const;
    // Rows the tabs would take at the given width.
    int rowCountFor(int width) const;
    // The rectangle of a tab at the current width (for painting and clicks).
    QRect tabRect(int index) const;
    // The tab under a point, -1 for none.
    int tabAt(const QPoint &pos) const;
    // Width of a tab with that text in the control's font.
    int tabWidth(const QString &text) const;

    // Draws one tab in place of the default drawing (the main window paints its own colours).
    std::function<void(QPainter &painter, int index, const QRect &rect, bool selected)> onDrawTab;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<QRect> layoutTabs(int width) const;
    void tabsChanged();
    void choose(int index);
    QStringList m_tabs;
    int m_index = -1;
    int m_hover = -1;
};

} // namespace ui
