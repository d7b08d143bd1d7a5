/*
 * Keeps a form's constructor arguments in members and publishes the newest instance through the
 * global frmDekretDane. Construction overwrites that pointer and destruction clears it. The three
 * static methods give a null pointer, closing is always allowed, and events pass to the base
 * class.
 */
#include "tfrmdekretdane.h"

#include <fb/datasource.h>
#include <fb/query.h>

TfrmDekretDane *frmDekretDane = nullptr;

TfrmDekretDane::TfrmDekretDane(ui::MdiChild *owner, bool bEdycja, fb::DataSet *naglowek, fb::Query *dekrety,
                               fb::DataSource *zrodlo)
    : ui::MdiChild(QStringLiteral("TfrmDekretDane")), bTrybEdycji(bEdycja), m_owner(owner), m_naglowek(naglowek),
      m_dekrety(dekrety), m_zrodlo(zrodlo)
{
    frmDekretDane = this;
    setOwnerForm(owner);
}

TfrmDekretDane::~TfrmDekretDane()
{
    // If a second form was built meanwhile, the global points to it and must survive this one.
    if (frmDekretDane == this)
        frmDekretDane = nullptr;
}

TfrmDekretDane *TfrmDekretDane::pDodajZmien(ui::MdiChild *, int, bool, fb::DataSet *, fb::Query *, fb::DataSource *)
{
    return nullptr;
}

TfrmDekretDane *TfrmDekretDane::pKlonuj(ui::MdiChild *, fb::DataSet *, fb::Query *, fb::DataSource *)
{
    return nullptr;
}

TfrmDekretDane *TfrmDekretDane::pRozrachunek(ui::MdiChild *, fb::Query *, fb::DataSource *) { return nullptr; }

bool TfrmDekretDane::canClose() { return true; }

void TfrmDekretDane::closing() {}

bool TfrmDekretDane::eventFilter(QObject *obj, QEvent *event) { return ui::MdiChild::eventFilter(obj, event); }
