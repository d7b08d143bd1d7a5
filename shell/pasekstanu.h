#pragma once
// The main window's status bar: a row of panels of set widths, each with one text, and a
// click signal carrying the panel under the pointer.

#include <QStringList>
#include <QList>
#include <QWidget>

namespace shell {

class PasekStanu : public QWidget {
    Q_OBJECT
public:
    explicit PasekStanu(const QList<int> &szerokosci, QWidget *parent = nullptr);

    int count() const { return int(m_teksty.size()); }
    QString text(int panel) const { return m_teksty.value(panel); }
    // Sets a panel's text; a panel too narrow for it grows to the text's width plus 25 pixels.
    void setText(int panel, const QString &tekst);
    int width(int panel) const { return m_szerokosci.value(panel); }
    void setWidth(int panel, int szerokosc);
    using QWidget::width;
    // Every panel as wide as its text plus 25 pixels.
    void vDopasujSzerokosci();
    // The panel whose span holds x: from the widths of the panels before it up to, but not
    // including, that sum plus its own width; -1 right of the last panel.
    int panelAt(int x) const;

    QSize sizeHint() const override;

signals:
    // Any mouse button pressed over a panel; `ekran` is the position in screen coordinates.
    void panelClicked(int panel, const QPoint &ekran);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList m_teksty;
    QList<int> m_szerokosci;
};

} // namespace shell
