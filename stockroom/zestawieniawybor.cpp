/*
 * Builds a group of radio buttons whose ids are their positions in the given list, so indeks and
 * ustaw need no translation, and places a window's frame from the event loop.
 */
#include "zestawieniawybor.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace zestawienia {

Wybor::Wybor(QWidget *parent, const QString &sNazwa, const QString &sTytul, const QStringList &pozycje, int iDomyslna)
    : QGroupBox(sTytul, parent), m_grupa(new QButtonGroup(this))
{
    setObjectName(sNazwa);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(6, 2, 6, 2);
    uklad->setSpacing(0);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *b = new QRadioButton(pozycje[i], this);
        m_grupa->addButton(b, i);
        uklad->addWidget(b);
    }
    ustaw(iDomyslna);
    connect(m_grupa, &QButtonGroup::idClicked, this, &Wybor::zmieniony);
}

void vUlozWObszarze(ui::MdiChild *okno, const QPoint &pozycja, const QSize &rozmiar)
{
    // The window is the timer's context, so the call is dropped if it is destroyed first.
    QTimer::singleShot(0, okno, [okno, pozycja, rozmiar] {
        QMdiSubWindow *ramka = okno->subWindow();
        if (!ramka)
            return;
        // The difference between frame and window is added, so the window itself gets the
        // requested size.
        ramka->resize(rozmiar + (ramka->size() - okno->size()));
        ramka->move(pozycja);
    });
}

int Wybor::indeks() const
{
    return m_grupa->checkedId();
}

void Wybor::ustaw(int i)
{
    if (QAbstractButton *b = m_grupa->button(i)) {
        b->setChecked(true);
        // idClicked reports only the user's clicks, so a choice made in code is announced here.
        emit zmieniony(i);
    }
}

} // namespace zestawienia
