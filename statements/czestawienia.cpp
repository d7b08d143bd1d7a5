#include "czestawienia.h"

#include "tdmz.h"
#include "tfrmalgorytm.h"

#include "corelib/cdane.h"

#include <ui/messagebox.h>

CZestawienia::CZestawienia()
{
    new TDMZ(nullptr);
}

CZestawienia::~CZestawienia()
{
    delete DMZ;
    DMZ = nullptr;
}

void CZestawienia::vAlgorytmyMDI(QObject *)
{
    if (!DMZ || !dmMain || !dmMain->bPrawoPodgladu(QStringLiteral("TfrmAlgorytm")))
        return;
    try {
        if (frmAlgorytm && !frmAlgorytm->bWybor) {
            frmAlgorytm->bringToFront();
            return;
        }
        auto *okno = new TfrmAlgorytm(nullptr, false, 0, 0);
        dmMain->vWczytajGrid(okno->grdAlg, QStringLiteral("TfrmAlgorytm"), false);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("CZestawienia::vAlgorytmyMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
