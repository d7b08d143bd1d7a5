#pragma once
// The launchers of the ledger's statement and register windows: after the view right a new
// window at every call, its layout loaded, shown at the main window's top left with the grid
// focused. A window made over an owner (which it disables while it lives) gives the owner back
// when it cannot be shown; the failure names the launcher.

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <functional>

template <class T>
void vOtworzOkno(const QString &sKlasa, const QString &sOperacja, T *&globalny, const std::function<T *()> &utworz,
                 QWidget *wlasciciel = nullptr)
{
    if (!dmMain || !uprawnieniaMain()->bPrawoPodgladu(sKlasa, wlasciciel))
        return;
    try {
        T *okno = utworz();
        globalny = okno;
        oknaMain()->vWczytajGrid(okno->grdGrid, sKlasa, true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        if (wlasciciel)
            wlasciciel->setEnabled(true);
        ui::showMessage(QStringLiteral("dmFinanse->") + sOperacja + QStringLiteral("(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}
