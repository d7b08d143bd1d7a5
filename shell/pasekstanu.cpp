/*
 * Draws a row of framed text panels side by side and turns a mouse press into the index of the
 * panel under it. Texts and widths sit in two parallel lists; painting, hit testing and the size
 * hint each add up the widths from the left, so they agree on where a panel begins.
 */
#include "pasekstanu.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

PasekStanu::PasekStanu(const QList<int> &szerokosci, QWidget *parent)
    : QWidget(parent), m_szerokosci(szerokosci)
{
    // One empty text per width keeps both lists the same length, so an index checked against
    // count(), which counts the texts, is valid for the widths too.
    for (int i = 0; i < szerokosci.size(); ++i)
        m_teksty << QString();
    setFixedHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PasekStanu::setText(int panel, const QString &tekst)
{
    if (panel < 0 || panel >= count())
        return;
    m_teksty[panel] = tekst;
    // A panel is never narrower than its text: a cut "Przedzi" or "15/12/2" tells nothing.
    const int potrzebna = QFontMetrics(font()).horizontalAdvance(tekst) + 25;
    // The width only grows here: a shorter or empty text leaves the panel as wide as it was.
    if (!tekst.isEmpty() && m_szerokosci[panel] < potrzebna) {
        m_szerokosci[panel] = potrzebna;
        updateGeometry();
    }
    update();
}

void PasekStanu::setWidth(int panel, int szerokosc)
{
    if (panel < 0 || panel >= count())
        return;
    m_szerokosci[panel] = szerokosc;
    update();
}

void PasekStanu::vDopasujSzerokosci()
{
    const QFontMetrics fm(font());
    for (int i = 0; i < count(); ++i)
        m_szerokosci[i] = fm.horizontalAdvance(m_teksty[i]) + 25;
    update();
}

int PasekStanu::panelAt(int x) const
{
    // With widths 100 and 60, x = 99 gives panel 0, x = 100 gives panel 1 and x = 160 gives -1.
    int poczatek = 0;
    for (int i = 0; i < count(); ++i) {
        if (x >= poczatek && x < poczatek + m_szerokosci[i])
            return i;
        poczatek += m_szerokosci[i];
    }
    return -1;
}

QSize PasekStanu::sizeHint() const
{
    int w = 0;
    for (int s : m_szerokosci)
        w += s;
    return {w, 26};
}

void PasekStanu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        const QRect r(x, 0, m_szerokosci[i], height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 1, -2, -2));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_teksty[i]);
        x += m_szerokosci[i];
    }
}

void PasekStanu::mousePressEvent(QMouseEvent *event)
{
    const int panel = panelAt(int(event->position().x()));
    if (panel >= 0)
        emit panelClicked(panel, event->globalPosition().toPoint());
    // QWidget's own handler ignores the press, so it still travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

} // namespace shell
