// The launchers of the year presentation, the aggregated presentation, the journals and the
// budget statement.
#include "ledger/core/tdmfinanse.h"

#include "tfrmdzienniki.h"
#include "tfrmprezentacjaagrfast.h"
#include "tfrmprezentacjabudzet.h"
#include "tfrmprezentacjarok.h"
#include "tfrmprezentacjastanow.h"
#include "tfrmsprawrb.h"

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

#include <functional>

namespace {

// After the view right: a new window at every call, its layout loaded, at the top left.
template <class T>
void vOtworz(const QString &sKlasa, const QString &sOperacja, T *&globalny, const std::function<T *()> &utworz)
{
    if (!dmMain || !dmMain->bPrawoPodgladu(sKlasa))
        return;
    try {
        T *okno = utworz();
        globalny = okno;
        dmMain->vWczytajGrid(okno->grdGrid, sKlasa, true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmFinanse->") + sOperacja + QStringLiteral("(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

} // namespace

void TdmFinanse::vPrezentacjaAgrFastMDI(QObject *)
{
    vOtworz<TfrmPrezentacjaAgrFast>(QStringLiteral("TfrmPrezentacjaAgrFast"), QStringLiteral("vPrezentacjaAgrFastMDI"),
                                    frmPrezentacjaAgrFast, [] { return new TfrmPrezentacjaAgrFast(nullptr); });
}

void TdmFinanse::vPrezentacjaStanowRokMDI(QObject *)
{
    vOtworz<TfrmPrezentacjaRok>(QStringLiteral("TfrmPrezentacjaRok"), QStringLiteral("vPrezentacjaStanowRokMDI"),
                                frmPrezentacjaRok, [] { return new TfrmPrezentacjaRok; });
}

void TdmFinanse::vDziennikiMDI(QObject *)
{
    vOtworz<TfrmDzienniki>(QStringLiteral("TfrmDzienniki"), QStringLiteral("vDziennikiMDI"), frmDzienniki,
                           [] { return new TfrmDzienniki; });
}

void TdmFinanse::vPrezentacjaBudzetMDI(QObject *)
{
    vOtworz<TfrmPrezentacjaBudzet>(QStringLiteral("TfrmPrezentacjaBudzet"), QStringLiteral("vPrezentacjaBudzetMDI"),
                                   frmPrezentacjaBudzet, [] { return new TfrmPrezentacjaBudzet(nullptr); });
}

void TdmFinanse::vSprawozdanieRBMDI(QObject *)
{
    vOtworz<TfrmSprawRB>(QStringLiteral("TfrmSprawRB"), QStringLiteral("vSprawozdanieRBMDI"), frmSprawRB,
                         [] { return new TfrmSprawRB; });
}

void TdmFinanse::vPrezentacjaStanowMDI(QObject *)
{
    vOtworz<TfrmPrezentacjaStanow>(QStringLiteral("TfrmPrezentacjaStanow"), QStringLiteral("vPrezentacjaStanowMDI"),
                                   frmPrezentacjaStanow, [] { return new TfrmPrezentacjaStanow; });
}
