#pragma once
// The stock documents window opened as a user opens it: through its warehouse chooser, with a
// warehouse chosen there.

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"

#include "testing/responder.h"

#include <fb/query.h>

#include <QCoreApplication>
#include <QDialog>

namespace magazyn {

// Opens the documents window (frmDokXQ) on the warehouse `iMagazyn` chosen in its chooser;
// false when the chooser never showed.
inline bool otworzDokumenty(int iMagazyn)
{
    auto wybor = testenv::whenDialogShown([iMagazyn](QDialog *d) {
        DMM->queMagazyny->locate(QStringLiteral("ID"), iMagazyn);
        qobject_cast<TfrmWyborMagazynuModalny *>(d)->vWybierz();
    });
    CMaterialowka::vDokumentyMDI();
    for (int i = 0; i < 20 && !wybor.fired(); ++i)
        QCoreApplication::processEvents();
    return wybor.fired();
}

} // namespace magazyn
