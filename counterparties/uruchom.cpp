// The data module's launchers: the list window, the pickers and the counterparty card.
#include "tdmkontr.h"

#include "tedycjakontrahenta.h"
#include "tfrmkontrahent.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

namespace {

// One key for both the view right and the grid loading, so the list and the pickers share them.
const QString kKlasa = QStringLiteral("TfrmKontrahent");

// Needs both data modules and the user's right to view the register. A refusal is silent: the
// launchers just return, the pickers with a null pointer.
bool bMoznaOtworzyc()
{
    if (!dmMain || !dmKontr)
        return false;
    if (!dmMain->bPrawoPodgladu(kKlasa))
        return false;
    return true;
}

// Shows a finished window in the main window and sets up its search controls. Whatever affects the
// narrowing box must be done before this call, because its visibility is settled here from its
// checked state.
void vPokazOkno(TfrmKontrahent *okno)
{
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow()) {
        // Changing the flags of a Qt window hides it, hence the show() at the end of this block.
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::WindowMinMaxButtonsHint);
        ramka->move(0, 0);
        // The frame's borders are added to the wanted content size: with a frame of 410 x 330
        // around content of 400 x 300, the result is 910 x 630.
        ramka->resize(ramka->size() - okno->size() + QSize(900, 600));
        ramka->show();
    }
    dmMain->vAddWindowTab(okno);
    dmMain->vGenerateControls(okno->pnlTop, okno->grdGrid, okno->grdGrid->dataColumnAt(2), okno->m_lista.sPolaCheckbox);
    // The search controls shown, the narrowing box stays only where a picker's narrowing ticked it.
    okno->chbPodpowiedz->setVisible(okno->chbPodpowiedz->isChecked());
    okno->grdGrid->setFocus();
}

// Creates a picker for the owner without showing it, so that the caller can still position or
// narrow it first.
TfrmKontrahent *nowyWybor(QWidget *owner)
{
    auto *okno = new TfrmKontrahent(owner, true);
    dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
    return okno;
}

} // namespace

// Opens the register as a plain list, with no owner and not in choice mode.
void TdmKontr::KontrahentMDI(QObject *)
{
    try {
        if (!bMoznaOtworzyc())
            return;
        auto *okno = new TfrmKontrahent(nullptr, false);
        dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
        vPokazOkno(okno);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmKontr->KontrahentMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Opens the picker and returns at once, leaving the owner disabled to imitate a modal window. Null
// means that nothing was opened; after an exception the owner is enabled again.
QWidget *TdmKontr::KontrahentModalne(QWidget *owner, int id)
{
    try {
        if (!bMoznaOtworzyc())
            return nullptr;
        TfrmKontrahent *okno = nowyWybor(owner);
        if (id > 0) {
            // The ID is remembered in the window as well as located now; if the open list has no
            // such row, the cursor goes to the first one.
            okno->iIDStartowe = id;
            if (okno->queData->active() && !okno->queData->locate(QStringLiteral("ID"), id))
                okno->queData->first();
        }
        if (owner)
            owner->setEnabled(false);
        vPokazOkno(okno);
        return okno;
    } catch (const std::exception &e) {
        if (owner)
            owner->setEnabled(true);
        ui::showMessage(QStringLiteral("dmKontr->KontrahentModalne(...) \n\n") + TdmMain::sOpisBledu(e));
        return nullptr;
    }
}

QWidget *TdmKontr::KontrahentModalneTekst(QWidget *owner, const QString &sKolumna, const QString &sTekst)
{
    try {
        if (!bMoznaOtworzyc())
            return nullptr;
        TfrmKontrahent *okno = nowyWybor(owner);
        // Must precede vPokazOkno, which hides the narrowing box unless it is already ticked.
        okno->vZawez(sKolumna, sTekst);
        if (owner)
            owner->setEnabled(false);
        vPokazOkno(okno);
        return okno;
    } catch (const std::exception &e) {
        if (owner)
            owner->setEnabled(true);
        ui::showMessage(QStringLiteral("dmKontr->KontrahentModalneTekst(...) \n\n") + TdmMain::sOpisBledu(e));
        return nullptr;
    }
}

// Opens the card of a single counterparty on a query of its own, without the list. The query, data
// source and update object belong to the data module and are replaced on each call, so they serve
// one card at a time.
QWidget *TdmKontr::vKontrahentDane(QWidget *owner, int id, bool bBank)
{
    if (!dmMain)
        return nullptr;
    try {
        delete m_queK;
        delete m_dscK;
        delete m_updK;
        m_queK = new fb::Query(this);
        m_queK->setObjectName(QStringLiteral("queK"));
        m_dscK = new fb::DataSource(this);
        m_dscK->setObjectName(QStringLiteral("dscK"));
        m_dscK->setDataSet(m_queK);
        m_updK = dmMain->updStworzUpdate(this, updKontr, QStringLiteral("updK"));
        m_queK->setUpdateObject(m_updK);
        dmMain->vPrzydzielDane(m_queK, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        m_queK->setSql(QStringLiteral("SELECT  * FROM KL_KONTAKT WHERE ID = ?"));
        m_queK->params()[0].setValue(id);
        m_queK->open();
        dmMain->vPodstawMaskaDouble(m_queK, QString());
        dmMain->vPodstawMaskaTime(m_queK);
        // No such row, or one with an ID that is not positive, gives null; the owner has not been
        // disabled yet, so nothing needs undoing.
        if (m_queK->isEmpty() || m_queK->fieldByName(QStringLiteral("ID")).asInteger() <= 0)
            return nullptr;
        auto *karta = new TEdycjaKontrahenta(owner, m_queK->fieldByName(QStringLiteral("ID_GRUPA")).asInteger(), true, m_queK,
                                             m_dscK);
        if (owner)
            owner->setEnabled(false);
        // The bank choice is switched on before the card is shown.
        if (bBank)
            karta->vUstawWyborBanku();
        karta->vPokaz();
        return karta;
    } catch (const std::exception &e) {
        if (owner)
            owner->setEnabled(true);
        ui::showMessage(QStringLiteral("dmKontr->vKontrahentDane(...) \n\n") + TdmMain::sOpisBledu(e));
        return nullptr;
    }
}
