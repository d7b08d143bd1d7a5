/*
 * Opens the order list and the transfer parameters on demand, reusing each window while its
 * pointer is set. Both openers do nothing while DMP is null, so the module object has to exist
 * before either is called.
 */
#include "cprzelew.h"

#include "tdmp.h"
#include "tfrmparametryprzelewow.h"
#include "tfrmprzelewy.h"

#include "corelib/session/uprawnienia.h"

#include <ui/mdi.h>
#include <ui/messagebox.h>

CPrzelew::CPrzelew()
{
    DMP = new TDMP(nullptr);
}

CPrzelew::CPrzelew(int)
    : CPrzelew()
{
}

CPrzelew::~CPrzelew()
{
    // The windows are deleted before DMP, so the data module still exists while their destructors
    // run.
    delete frmPrzelewy;
    delete frmParametryPrzelewow;
    delete DMP;
    DMP = nullptr;
}

void CPrzelew::vPrzelewyMDI(QWidget *)
{
    if (!DMP || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmPrzelewy")))
        return;
    if (!frmPrzelewy)
        frmPrzelewy = new TfrmPrzelewy(nullptr, false);
    frmPrzelewy->showAsMdiChild(ui::MdiMainWindow::current());
}

void CPrzelew::vParametryPrzelewyMDI(QWidget *)
{
    if (!DMP)
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    // Tested before the count of open windows, which would otherwise include this window and block
    // its own showing.
    if (frmParametryPrzelewow) {
        frmParametryPrzelewow->showAsMdiChild(glowne);
        return;
    }
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmParametryPrzelewow")))
        return;
    frmParametryPrzelewow = new TfrmParametryPrzelewow(nullptr, false);
    frmParametryPrzelewow->showAsMdiChild(glowne);
}
