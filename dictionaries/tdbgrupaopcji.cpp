#include "tdbgrupaopcji.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TDBGrupaOpcji::TDBGrupaOpcji(const QString &sTytul, const QStringList &pozycje, const QVariantList &wartosci,
                             int iKolumny, QWidget *parent)
    : QGroupBox(sTytul, parent), m_wartosci(wartosci)
{
    m_grupa = new QButtonGroup(this);
    auto *siatka = new QGridLayout(this);
    siatka->setContentsMargins(8, 4, 8, 4);
    const int kolumny = std::max(1, iKolumny);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *r = new QRadioButton(pozycje[i], this);
        m_grupa->addButton(r, i);
        siatka->addWidget(r, i / kolumny, i % kolumny);
    }
    connect(m_grupa, &QButtonGroup::idClicked, this, [this](int i) {
        if (m_pokazywanie)
            return;
        fb::Field *f = pole();
        if (f && i >= 0 && i < m_wartosci.size() && m_zrodlo && m_zrodlo->edit())
            f->setValue(m_wartosci[i]);
        emit kliknieto();
    });
}

void TDBGrupaOpcji::vPodlacz(fb::DataSource *zrodlo, const QString &sPole)
{
    m_zrodlo = zrodlo;
    m_sPole = sPole;
    connect(zrodlo, &fb::DataSource::dataChanged, this, [this](fb::Field *f) {
        if (!f || f->fieldName().compare(m_sPole, Qt::CaseInsensitive) == 0)
            vPokazPole();
    });
    vPokazPole();
}

fb::Field *TDBGrupaOpcji::pole() const
{
    if (!m_zrodlo || !m_zrodlo->dataSet() || !m_zrodlo->dataSet()->active())
        return nullptr;
    return m_zrodlo->dataSet()->findField(m_sPole);
}

int TDBGrupaOpcji::itemIndex() const
{
    return m_grupa->checkedId();
}

void TDBGrupaOpcji::setItemIndex(int i)
{
    if (i < 0 || i >= m_grupa->buttons().size()) {
        vPokazPole();
        return;
    }
    m_grupa->button(i)->click();
}

void TDBGrupaOpcji::vPokazPole()
{
    m_pokazywanie = true;
    int wybrany = -1;
    if (fb::Field *f = pole(); f && !f->isNull()) {
        const QString s = f->asString().trimmed();
        for (int i = 0; i < m_wartosci.size(); ++i)
            if (m_wartosci[i].toString() == s)
                wybrany = i;
    }
    // An exclusive group cannot show "none" while one of its buttons is checked.
    m_grupa->setExclusive(false);
    for (QAbstractButton *b : m_grupa->buttons())
        b->setChecked(m_grupa->id(b) == wybrany);
    m_grupa->setExclusive(true);
    m_pokazywanie = false;
}
