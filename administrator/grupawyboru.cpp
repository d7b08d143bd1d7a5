/*
 * Lays radio buttons out in a grid and gives each its list position as its id in an exclusive
 * button group, so the checked id serves as the item index.
 */
#include "grupawyboru.h"

#include <ui/mdi.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

GrupaWyboru::GrupaWyboru(const QString &sNazwa, const QString &sTytul, const QStringList &elementy, int iKolumny,
                         QWidget *parent)
    : QGroupBox(sTytul, parent), m_grupa(new QButtonGroup(this))
{
    setObjectName(sNazwa);
    auto *uklad = new QGridLayout(this);
    uklad->setContentsMargins(8, 4, 8, 4);
    // Keeps the divisor below at 1 or more; with 3 columns, item 4 lands in row 1, column 1.
    const int kolumny = qMax(1, iKolumny);
    for (int i = 0; i < elementy.size(); ++i) {
        auto *p = new QRadioButton(elementy[i], this);
        p->setObjectName(sNazwa + QStringLiteral("_") + QString::number(i));
        m_grupa->addButton(p, i);
        m_przyciski << p;
        uklad->addWidget(p, i / kolumny, i % kolumny);
    }
    // idClicked fires for user clicks but not for setChecked, so setItemIndex emits zmiana itself.
    connect(m_grupa, &QButtonGroup::idClicked, this, [this](int i) { emit zmiana(i); });
}

int GrupaWyboru::itemIndex() const
{
    return m_grupa->checkedId();
}

void GrupaWyboru::setItemIndex(int i)
{
    if (i == itemIndex())
        return;
    if (i < 0 || i >= m_przyciski.size()) {
        // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted
        // while clearing.
        m_grupa->setExclusive(false);
        for (QRadioButton *p : m_przyciski)
            p->setChecked(false);
        m_grupa->setExclusive(true);
    } else {
        m_przyciski[i]->setChecked(true);
    }
    // Read back from the group, so an out-of-range i is reported as -1.
    emit zmiana(itemIndex());
}
