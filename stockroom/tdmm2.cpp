/*
 * Both constructors end in vUtworz, which makes the parameter query, publishes the object as DMM2,
 * builds the stamp object and reads the item-code mask once. The query is closed straight after
 * that read, so sMaskaIndeksu is a copy from construction time. The two printing methods pass the
 * report on to objPieczatka, adding the database number or an empty date.
 */
#include "tdmm2.h"

#include "corelib/session/sesja.h"
#include "corelib/printing/cpieczatka.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDateTime>

TDMM2 *DMM2 = nullptr;

TDMM2::TDMM2(QObject *owner)
    : QObject(owner)
{
    vUtworz(dmMain ? sesjaMain()->dbGlowna : nullptr, dmMain ? sesjaMain()->tsnGlowna : nullptr);
}

TDMM2::TDMM2(QObject *owner, fb::Transaction *transakcja, fb::Database *baza)
    : QObject(owner)
{
    vUtworz(baza, transakcja);
}

TDMM2::~TDMM2()
{
    objPieczatka.reset();
    // A module that DMM2 no longer points to must not clear the pointer of the one published after
    // it.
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
    objPieczatka = std::make_unique<CPieczatka>(dmMain ? sesjaMain()->dbRodzic : nullptr, dmMain ? sesjaMain()->tsnRodzic : nullptr,
                                                QStringLiteral("Norvik - XQ ver. 4.1"),
                                                dmMain ? sesjaMain()->PobierzFormatDaty() : QString(), CPieczatka::sStopkaInstalacji());
    // Without a session, database or transaction the mask stays empty, but DMM2 and objPieczatka
    // are already set.
    if (!dmMain || !baza || !transakcja)
        return;
    sesjaMain()->vPrzydzielDane(queParametry, baza, transakcja, false);
    try {
        queParametry->open();
        if (!queParametry->isEmpty())
            sMaskaIndeksu = queParametry->fieldByName(QStringLiteral("INDEKS_MASKA")).asString();
        queParametry->close();
    } catch (const std::exception &e) {
        // A failed read is shown, not rethrown: construction completes with an empty mask.
        queParametry->close();
        ui::showMessage(QStringLiteral(" DMM2->TDMM2() \n\n") + ui::failureText(e));
    }
}

void TDMM2::vWstawPieczatke(report::Report *rep, int iLewy, int iProg)
{
    objPieczatka->vWstawPieczatke(rep, iLewy, iProg, dmMain ? sesjaMain()->PobierzBazaID() : 0);
}

void TDMM2::vWstawStopke(report::Report *rep, const QString &sKod)
{
    objPieczatka->vWstawStopke(rep, sKod, QDateTime());
}
