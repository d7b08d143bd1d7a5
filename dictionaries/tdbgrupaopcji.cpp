/*
 * Binds a radio group to a dataset field through a field link, with one stored value for each
 * item.
 */
#include "tdbgrupaopcji.h"

#include <ui/fieldlink.h>

#include <QLayout>

#include <algorithm>

TDBGrupaOpcji::TDBGrupaOpcji(const QString &sTytul, const QStringList &pozycje, const QVariantList &wartosci,
                             int iKolumny, QWidget *parent)
    : ui::RadioGroup(sTytul, pozycje, std::max(1, iKolumny), parent)
{
    layout()->setContentsMargins(8, 4, 8, 4);
    setValues(wartosci);
}

void TDBGrupaOpcji::vPodlacz(fb::DataSource *zrodlo, const QString &sPole)
{
    ui::FieldLink::attach(this, zrodlo, sPole);
}

void TDBGrupaOpcji::setItemIndex(int i)
{
    // An index outside the items, such as -1 or 3 in a group of three, goes back to the field's
    // value and chooses nothing.
    if (i < 0 || i >= count())
        vPokazPole();
    else
        ui::RadioGroup::setItemIndex(i);
}

void TDBGrupaOpcji::vPokazPole()
{
    if (ui::FieldLink *l = ui::FieldLink::of(this))
        l->reset();
}
