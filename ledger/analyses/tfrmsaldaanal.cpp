/*
 * Lists the balances of analytic accounts in a window run by TfrmZestawienieJV. The constructor
 * sets messages and columns, moves the list of synthetic accounts onto a tab page and finally
 * starts the base form with vUruchom. sWywolanie supplies the query, whose three parameters are
 * bound outside this class.
 */
#include "tfrmsaldaanal.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QLayout>
#include <QListWidget>
#include <QTabWidget>

TfrmSaldaAnal *frmSaldaAnal = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bSyntetyczne = true;
    return o;
}

} // namespace

TfrmSaldaAnal::TfrmSaldaAnal() : TfrmZestawienieJV(QStringLiteral("TfrmSaldaAnal"), opcje())
{
    setCaption(QStringLiteral(" Zestawienie sald kont analitycznych "));
    sKomunikatOtwarcia = QStringLiteral(" Otwarcie sald kont analitycznych -> obroty roczne .\n");
    sKomunikatPrzebudowy = QStringLiteral("frmSaldaAnal->actSQL(...) \n\n");
    sKomunikatSortowania = QStringLiteral("frmSaldaAnal->TitleClick() \n\n");
    grdGrid->setColumns({{QStringLiteral("KONTO"), QStringLiteral("Symbol"), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("SALDO_WN"), QStringLiteral("Saldo WN"), 90},
                         {QStringLiteral("SALDO_MA"), QStringLiteral("Saldo MA"), 90},
                         {QStringLiteral("PERSALDO_WN"), QStringLiteral("Persaldo WN"), 90},
                         {QStringLiteral("PERSALDO_MA"), QStringLiteral("Persaldo MA"), 90},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 75}});
    // The synthetic accounts stand on a page of their own. Its caption has no access letter:
    // Alt+K opens the main window's "Kartoteki".
    pgFiltr = ui::named(new QTabWidget(pnlLeft), QStringLiteral("pgFiltr"));
    // replaceWidget hands the old layout item to the caller, who has to delete it; the list widget
    // survives and goes into the tab below. If the list is not in the layout, the result is null
    // and the delete does nothing.
    if (QLayout *lewy = pnlLeft->layout())
        delete lewy->replaceWidget(lstSynt, pgFiltr);
    pgFiltr->addTab(lstSynt, QStringLiteral("&Konta synt."));
    vUruchom();
}

TfrmSaldaAnal::~TfrmSaldaAnal()
{
    // A newer window may have taken over the pointer, so it is cleared just when it still points
    // here.
    if (frmSaldaAnal == this)
        frmSaldaAnal = nullptr;
}

QString TfrmSaldaAnal::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_SALDA_KONT_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)");
}
