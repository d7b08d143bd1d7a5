#include "tdmm2.h"

#include "corelib/cdane.h"

#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/messagebox.h>

TDMM2 *DMM2 = nullptr;

TDMM2::TDMM2(QObject *owner)
    : QObject(owner)
{
    vUtworz(dmMain ? dmMain->dbGlowna : nullptr, dmMain ? dmMain->tsnGlowna : nullptr);
}

TDMM2::TDMM2(QObject *owner, fb::Transaction *transakcja, fb::Database *baza)
    : QObject(owner)
{
    vUtworz(baza, transakcja);
}

TDMM2::~TDMM2()
{
    if (DMM2 == this)
        DMM2 = nullptr;
}

void TDMM2::vUtworz(fb::Database *baza, fb::Transaction *transakcja)
{
    setObjectName(QStringLiteral("DMM2"));
    queParametry = new fb::Query(this);
    queParametry->setObjectName(QStringLiteral("queParametry"));
    queParametry->setSql({QStringLiteral("select ID, INDEKS_MASKA, CZY_KM from XQ_PARAMETRY")});
    DMM2 = this;
    if (!dmMain || !baza || !transakcja)
        return;
    dmMain->vPrzydzielDane(queParametry, baza, transakcja, false);
    try {
        queParametry->open();
        if (!queParametry->isEmpty())
            sMaskaIndeksu = queParametry->fieldByName(QStringLiteral("INDEKS_MASKA")).asString();
        queParametry->close();
    } catch (const std::exception &e) {
        queParametry->close();
        ui::showMessage(QStringLiteral(" DMM2->TDMM2() \n\n") + fb::errorText(e));
    }
}
