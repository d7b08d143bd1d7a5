#include "tfrmwydruk.h"

#include "tdmrep.h"

#include <corelib/printing/cpieczatka.h>

#include <fb/query.h>
#include <ui/messagebox.h>

TfrmWydruk::TfrmWydruk(QWidget *owner, bool bPoziomo) : TfrmWydrukBaza(owner, bPoziomo)
{
    if (dmRep) {
        queRep->setDatabase(dmRep->dbYear);
        queRep->setTransaction(dmRep->tsnYear);
    }
}

void TfrmWydruk::vPrzygotujDane(fb::Query *callerQuery)
{
    if (callerQuery && dmRep)
        dmRep->PrepareMainDataSet(rep(), queRep, callerQuery);
    vPoliczRekordy();
}

bool TfrmWydruk::bLiniePionowe()
{
    const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Linie wydruku."),
                                          QStringLiteral("Wydruk z liniami pionowymi?"), ui::MessageBox::Icon::Question,
                                          ui::MessageBox::Buttons::YesNo);
    if (odp != ui::MessageBox::Button::Yes)
        return false;
    if (dmRep && dmRep->pieczatka())
        dmRep->pieczatka()->vWstawLinie(bndData, true, false);
    return true;
}
