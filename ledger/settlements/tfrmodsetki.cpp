/*
 * Shows the interest rates in a grid that runs on the query of its own editor window, and deletes
 * and prints through that same query. The constructor calls vUstawOkno, which creates the editor,
 * attaches it and takes the starting sort order from the editor's SQL, so the editor has to come
 * first. Deleting asks the database which entry is the last before it asks the user. The two
 * launchers at the end open the window from the menu or over a calling window.
 */
#include "tfrmodsetki.h"
#include "zapisodsetek.h"

#include "tfrmodsetkidane.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "dictionaries/uruchamianie.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

#include <QLineEdit>

// Points to the window created last; the constructor sets it and the destructor clears it.
TfrmOdsetki *frmOdsetki = nullptr;

namespace {
const QString kKlasa = QStringLiteral("TfrmOdsetki");
}

TfrmOdsetki::TfrmOdsetki(QWidget *owner, bool bWybor) : TfrmQZGrid(owner, bWybor, kKlasa)
{
    frmOdsetki = this;
    setCaption(QStringLiteral("Tabela odsetek."));
    setMinimumSize(750, 500);
    // Choosing is a picker's item only; the export stands beside the column list.
    actWybierz->setVisible(this->bWybor);
    PopUp->insertAction(actFiltr, actExcel);
    // Del deletes the current rate too, after the same question; in the search field it stays
    // the field's own key.
    actUsun->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Delete)});
    // A virtual call made in a constructor runs this class's version, so an override in a derived
    // class would not be reached from here.
    vUstawOkno();
}

TfrmOdsetki::~TfrmOdsetki()
{
    // A newer window may have taken the pointer over, and closing the older one must not clear it.
    if (frmOdsetki == this)
        frmOdsetki = nullptr;
}

TfrmOdsetkiDane *TfrmOdsetki::dane() const
{
    // The cast is unchecked and relies on vUstawOkno attaching a TfrmOdsetkiDane and no other
    // editor. A null pointer stays null.
    return static_cast<TfrmOdsetkiDane *>(frmDane.data());
}

void TfrmOdsetki::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // The editor's constructor sets the SQL of queDane and tries to open it; both vPodlaczDane and
    // the reading of the sort line below depend on that.
    auto *edytor = new TfrmOdsetkiDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QString(), 40, false),
                         ui::GridColumn(QStringLiteral("DATA_OD"), QStringLiteral("Data od"), 100),
                         ui::GridColumn(QStringLiteral("DATA_DO"), QStringLiteral("Data do"), 100),
                         ui::GridColumn(QStringLiteral("STAWKA"), QStringLiteral("Stawka w %"), 100),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 250),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90, false),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90, false)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("DATA_OD");
    // Index 2 is the third line of the editor's SQL, "ORDER BY DATA_OD", which agrees with the
    // search column and the ascending order set above. Adding a line before it in the editor would
    // shift this index.
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox.clear();
    sTekst.clear();
    sUserTekst.clear();
    vCzysc();
    iAktywacja = -1000;
}

void TfrmOdsetki::vUsun()
{
    // The right to delete is asked last, so nothing happens, not even that question, when no row
    // is there to delete.
    fb::Query *q = frmDane ? frmDane->queDane : nullptr;
    if (!q || !q->active() || q->isEmpty() || !qz::bMaPrawo(this, formClassName(), qz::Prawo::Usuwanie))
        return;
    const int iID = q->fieldByName(QStringLiteral("ID")).asInteger();
    // An entry in the middle would leave a gap that every later save then fails on.
    auto ostatni = TdmMain::sqlOtworz(q->database(), q->transaction(),
                                      QStringLiteral("SELECT FIRST 1 ID FROM JV_ODSETKI ORDER BY DATA_OD DESC, ID DESC"), {},
                                      false);
    // With entries starting 2023-01-01 and 2024-01-01 only the second gets past this test. Where
    // two share a start date, the higher ID counts as the last.
    if (ostatni && !ostatni->eof() && ostatni->field(0).asInteger() != iID) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Usunąć można tylko ostatnią stawkę odsetkową (o najpóźniejszej dacie "
                                            "początku), aby w tabeli nie powstała przerwa."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // The lookup is let go before the question, so it is not held while the user decides.
    ostatni.reset();
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną stawkę odsetkową ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        // Should the deletion throw, the editor is refreshed after the message, so that the grid
        // shows the rows as the table has them.
        odsetki::vUsunStawke(q);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Nie można usunąć stawki odsetkowej.\n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        frmDane->vOdswiez();
    }
    grdGrid->setFocus();
}

void TfrmOdsetki::vDrukuj()
{
    if (!lstWydruk || !frmDane)
        return;
    // No parameters of this list's own come before the PARAMS_END mark; the sort order and the
    // user filter follow it.
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    if (dmMain) {
        dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
        if (m_filtr.iId > 0)
            if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
                *lstWydruk << *filtr;
    }
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, frmDane->queDane, lstWydruk);
}

void TfrmOdsetki::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QStringLiteral("Html/Kartoteki.html"));
}

// --- launchers ---------------------------------------------------------------------------

void TdmFinanse::vOdsetkiMDI(QObject *)
{
    kartoteka::otworz<TfrmOdsetki>("vOdsetkiMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmFinanse::vOdsetkiModalne(QWidget *wlasciciel)
{
    kartoteka::otworz<TfrmOdsetki>("vOdsetkiModalne", kKlasa, wlasciciel, {}, wlasciciel, true);
}
