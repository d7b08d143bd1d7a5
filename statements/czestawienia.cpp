/*
 * Creates and deletes the data module of the statements windows and opens three of those windows
 * inside the main window. Each launcher checks the data module, the session and the view right
 * first, then raises an open window or builds a new one and hands it to zestawienia::vPokaz.
 * Exceptions stop here and become a message box.
 */
#include "czestawienia.h"

#include "okna.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"
#include "tfrmbilans.h"
#include "tfrmszablony.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/query.h>
#include <ui/messagebox.h>

CZestawienia::CZestawienia()
{
    // No member keeps the object; the destructor and the launchers reach the module through the
    // global DMZ.
    new TDMZ(nullptr);
}

CZestawienia::~CZestawienia()
{
    delete DMZ;
    // The launchers test DMZ, so clearing it makes any call after logout return quietly instead of
    // using a deleted module.
    DMZ = nullptr;
}

void CZestawienia::vAlgorytmyMDI(QObject *)
{
    if (!DMZ || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmAlgorytm")))
        return;
    try {
        // A window opened with bWybor set is not raised here; the launcher goes on and builds an
        // ordinary one.
        if (frmAlgorytm && !frmAlgorytm->bWybor) {
            frmAlgorytm->bringToFront();
            return;
        }
        auto *okno = new TfrmAlgorytm(nullptr, false, 0, 0);
        oknaMain()->vWczytajGrid(okno->grdAlg, QStringLiteral("TfrmAlgorytm"), false);
        zestawienia::vPokaz(okno, ui::MdiMainWindow::current());
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("CZestawienia::vAlgorytmyMDI(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}

void CZestawienia::vBilansMDI(QObject *)
{
    if (!DMZ || !dmMain)
        return;
    // The balance sheet shares the algorithm datasets with the algorithms window.
    if (DMZ->queAlg->active() || frmAlgorytm) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Zamknij okno z Algorytmami "));
        return;
    }
    // Asked after the conflict test, so the request to close the algorithms window appears whether
    // or not the user has this right.
    if (!uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmBilans")))
        return;
    try {
        if (frmBilans) {
            frmBilans->bringToFront();
            return;
        }
        auto *okno = new TfrmBilans(nullptr);
        zestawienia::vPokaz(okno, ui::MdiMainWindow::current(), QPoint(10, 10));
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("CZestawienia::vBilansMDI(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}

void CZestawienia::vSzablonyWydrukiMDI(QObject *aplikacja)
{
    if (!DMZ || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmSzablony")))
        return;
    try {
        if (frmSzablony) {
            frmSzablony->bringToFront();
            return;
        }
        auto *okno = new TfrmSzablony(aplikacja);
        oknaMain()->vWczytajGrid(okno->DBGrid1, QStringLiteral("TfrmSzablony"), false);
        zestawienia::vPokaz(okno, ui::MdiMainWindow::current());
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("CZestawienia::vSzablonyWydrukiMDI(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}
