#pragma once
// A bar of tabs that wraps to further rows when the tabs do not fit its width, one tab per
// open window. Setting the tabs or the selection from code emits nothing; a user's choice
// (click, or Ctrl+Tab / Ctrl+Shift+Tab while it has the focus) emits `changed`.

#include <QStringList>
#include <QWidget>

namespace ui {

class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    int count() const { return int(m_tabs.size()); }
    QString tabText(int index) const;
    const QStringList &tabs() const { return m_tabs; }
    int addTab(const QString &text);
    void clear();

    // -1 when no tab is selected.
    int tabIndex() const { return m_index; }
    void setTabIndex(int index);

    // Rows the tabs take at the current width (at least 1, 0 without tabs); the caller
    // sizes the bar from it.
    int rowCount() const;
    // Rows the tabs would take at the given width.
    int rowCountFor(int width) const;
    // The rectangle of a tab at the current width (for painting and clicks).
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QRect> layoutTabs(int width) const;
    QStringList m_tabs;
    int m_index = -1;
};

} // namespace ui
