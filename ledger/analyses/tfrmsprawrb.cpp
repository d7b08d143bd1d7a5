/*
 * Keeps the list of RB 27 or RB 28 reports and starts adding, changing, deleting, booking, export
 * and printing from it. The radio group decides the kind; iRodzaj turns it into 0 or 1, which
 * selects the table and is passed on to the report window and to ZapisSprawozdaniaRB. Adding and
 * changing open a TfrmSprawRBDane window, disable this one and set bOdswiez, and FormActivate
 * reloads the list once frmSprawRBDane is null again. Deleting and booking go through
 * ZapisSprawozdaniaRB and reload at once.
 */
#include "tfrmsprawrb.h"
#include "zapissprawozdaniarb.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "tfrmsprawrbdane.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

TfrmSprawRB *frmSprawRB = nullptr;

namespace {

// The name goes straight into SQL text, since a table name cannot be a query parameter. vEksport
// appends "_POZ" to it, so kind 0 reads its lines from JV_SPRAW_RB27_POZ.
QString sTabela(int iRodzaj)
{
    return iRodzaj == 0 ? QStringLiteral("JV_SPRAW_RB27") : QStringLiteral("JV_SPRAW_RB28");
}

} // namespace

TfrmSprawRB::TfrmSprawRB() : TfrmQZZest(nullptr, false, QStringLiteral("TfrmSprawRB"))
{
    sTematPomocy = QStringLiteral("HTML/J_V/SprawRB.html");
    // No query of its own: queData is another pointer to the base form's queDane.
    queData = queDane;
    queData->setObjectName(QStringLiteral("queData"));
    setCaption(QStringLiteral(" SprawozdanieRB "));
    tabTop->hide();
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    vPokazInfo(false);
    rgSpraw = rgSelect1;
    rgSpraw->setObjectName(QStringLiteral("rgSpraw"));
    // Drops whatever connections the group already has to this window, so that a click runs just
    // the handler connected below. It has to come before that connect, or it would remove the new
    // one too.
    rgSpraw->disconnect(this);
    rgSpraw->setTitle(QStringLiteral(" Rodzaj sprawozdania "));
    rgSpraw->vUstawPozycje({QStringLiteral("RB 27"), QStringLiteral("RB 28")}, 2);
    // Index 1 is RB 28, the kind the window opens with. It is set before the handler is connected,
    // so it starts no refresh.
    rgSpraw->setItemIndex(1);
    rgSpraw->show();
    rgSelect2->hide();
    pnlRadioGroup->show();
    connect(rgSpraw, &TQZGrupaWyboru::kliknieto, this, [this] {
        if (!isVisible())
            return;
        // A sort chosen by clicking a title does not carry over to the other kind; the list goes
        // back to the order of periods.
        sSortowanie = QStringLiteral("ORDER BY R.ID");
        vOdswiez();
    });

    // F2 (and Enter, a double click) changes the report through the spare action.
    actZmien = actTemp1;
    actZmien->setText(QStringLiteral("Zmien sprawozdanie"));
    actZmien->setShortcut(QKeySequence(Qt::Key_F2));
    actZmien->setToolTip(QStringLiteral("F2 - Zmien sprawozdanie"));
    lblTemp1->setText(QStringLiteral("F2"));
    btnTemp1->show();
    lblTemp1->show();
    pmiTemp1->setText(actZmien->text());
    pmiTemp1->setVisible(true);
    // Adding uses the second spare action in the same way; vTemp2 passes it on to vNowa.
    actNowa = actTemp2;
    actNowa->setText(QStringLiteral("Nowe sprawozdanie"));
    actNowa->setShortcut(QKeySequence(Qt::Key_Insert));
    actNowa->setToolTip(QStringLiteral("Ins - Nowe sprawozdanie"));
    lblTemp2->setText(QStringLiteral("Ins"));
    btnTemp2->show();
    lblTemp2->show();
    pmiTemp2->setText(actNowa->text());
    pmiTemp2->setVisible(true);
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń sprawozdanie"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actZaksieguj = ui::namedAction(this, QStringLiteral("actZaksieguj"), QStringLiteral("Zaksięguj sprawozdanie"),
                                   QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(actUsun, &QAction::triggered, this, [this] { vUsun(); });
    connect(actZaksieguj, &QAction::triggered, this, [this] { vZaksieguj(); });
    actBestia = ui::namedAction(this, QStringLiteral("actBestia"), QStringLiteral("Generowanie SJOBestia"),
                                QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(actBestia, &QAction::triggered, this, [this] { vBestia(); });
    // The menu in the order the window has always shown it; closing is Esc's.
    PopUp->clear();
    // QMenu::clear deletes actions that the menu itself owns and no other widget shows, so the
    // actions put back here must be owned elsewhere.
    PopUp->addActions({pmiTemp2, pmiTemp1, actUsun, actDrukuj, actZaksieguj, actOdswiez, actBestia});
    PopUp->addSeparator();
    PopUp->addActions({actKolumny, actExcel, actFiltr});
    // Deleting has its button beside adding and changing.
    const qz::PrzyciskKlawisza usun = qz::przycisk(pnlBottom, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"),
                                                   QStringLiteral("Ctrl+Del"), dmMain ? dmMain->PobierzPrzyciski() : nullptr, 1);
    btnUsun = usun.przycisk;
    actUsun->setToolTip(QStringLiteral("Ctrl+Del - Usuń sprawozdanie"));
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbUsun"), {usun})) {
        // The parent is set first, so pnlBottom owns the bar even if its layout is not a
        // QHBoxLayout and the insertion is skipped.
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    // Pictures on the two buttons: the texts stay in their hints.
    if (ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr) {
        for (auto [przycisk, iObraz] : {std::pair<QToolButton *, int>{btnTemp1, 3}, {btnTemp2, 2}}) {
            const QIcon ikona = obrazy->icon(iObraz);
            // A button without a picture keeps its text; switched to icon only, it would be blank.
            if (ikona.isNull())
                continue;
            przycisk->defaultAction()->setIcon(ikona);
            przycisk->setIcon(ikona);
            // The icon size is taken from the picture itself, so the button does not scale it.
            przycisk->setIconSize(obrazy->pixmap(iObraz).size());
            przycisk->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // Export here means the lines of the selected report, not the list. Earlier connections of
    // this action to the window are removed, otherwise they would run alongside vEksport.
    disconnect(actExcel, nullptr, this, nullptr);
    connect(actExcel, &QAction::triggered, this, [this] { vEksport(); });

    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                         {QStringLiteral("ID_OKRESU"), QStringLiteral("Okres"), 40, false},
                         {QStringLiteral("OKRES"), QStringLiteral("Okres "), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa sprawozdania"), 296},
                         {QStringLiteral("DATA_POWSTANIA"), QStringLiteral("Data powstania"), 90},
                         {QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięgowany"), 80}});
    sPolaCheckbox = QStringLiteral("ZAKSIEGOWANY,");
    sSzukana = QStringLiteral("OKRES");
    // Must be set before the first vOdswiez, which puts it into the query; R is the alias of the
    // period table there.
    sSortowanie = QStringLiteral("ORDER BY R.ID");
    m_pozycje = new fb::Query(this);
    vOdswiez();
    if (dmMain) {
        // Comes after vOdswiez because that call gives queData the SQL text passed here.
        dmMain->vUpdateSQL(this, queData->sql());
        // Takes 100 less than the size reported by dmMain, but not below the window's minimum.
        // With a minimum width of 800, a reported 1024 gives 924, while 850 gives 800 and not 750.
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
    }
}

TfrmSprawRB::~TfrmSprawRB()
{
    if (frmSprawRB == this)
        frmSprawRB = nullptr;
}

// Anything but index 0, including -1 for no choice, counts as kind 1, in step with sTabela.
int TfrmSprawRB::iRodzaj() const
{
    return rgSpraw->itemIndex() == 0 ? 0 : 1;
}

// Rebuilds the whole query from the chosen kind and sSortowanie and opens it again. Callers change
// the sort or the kind first and then call this.
void TfrmSprawRB::vOdswiez()
{
    queData->disableControls();
    try {
        queData->close();
        // The period name comes from a plain join, so a report whose ID_OKRESU matches no period
        // does not appear in the list.
        queData->setSql({QStringLiteral("select S.*,r.NAZWA AS OKRES from ") + sTabela(iRodzaj()) +
                             QStringLiteral(" S,JV_ROK_OBRACHUNKOWY R"),
                         QStringLiteral("where s.ID_OKRESU= r.ID"),
                         sSortowanie.isEmpty() ? QStringLiteral("ORDER BY R.ID") : sSortowanie});
        qz::vOtworzZMaskami(queData);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmSprawRB->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    // Stands after the catch so that the controls are enabled again when opening the query fails
    // as well.
    queData->enableControls();
}

void TfrmSprawRB::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna || !isVisible())
        return;
    // Works on a copy, so the field name stays valid whatever the calls below do to the grid's
    // columns.
    const ui::GridColumn k = *kolumna;
    bKliknieto(k.fieldName, sSzukana);
    // The field's type tells sPorzadek whether the column holds text. With the query closed there
    // is no field, and the column is treated as not text.
    const fb::Field *f = queData->active() ? queData->findField(k.fieldName) : nullptr;
    // OKRES is an alias for the period's name; sorting by R.ID puts the periods in the order of
    // their numbers instead of alphabetically. Other columns belong to the report table and get
    // the prefix S, as in S.NAZWA.
    if (k.fieldName == QLatin1String("OKRES"))
        sSortowanie = QStringLiteral("ORDER BY ") + sPorzadek(QStringLiteral("R.ID"), false);
    else
        sSortowanie = QStringLiteral("ORDER BY ") + sPorzadek(QStringLiteral("S.") + k.fieldName, f && f->type() == fb::FieldType::String);
    vUstawSzukanie(const_cast<ui::GridColumn *>(&k));
    vOdswiez();
}

// Compares the user's right to this window with the level asked for, and shows the refusal itself,
// so callers simply return. A right of 1 passes level 1 but fails level 3. Without dmMain the
// answer is false, which lets vUsun and vZaksieguj use dmMain after this check without testing it
// again.
bool TfrmSprawRB::bPrawo(int iPoziom)
{
    // Creating and changing need the right to add and change, deleting and booking the right to delete.
    if (dmMain && dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmSprawRB")) >= iPoziom)
        return true;
    ui::error(this, QStringLiteral("Brak uprawnień"),
              dmMain ? (iPoziom >= 3 ? dmMain->sBrakUsuwania : dmMain->sBrakDopisuEdycji) : QString());
    return false;
}

void TfrmSprawRB::vTemp1()
{
    vZmien();
}

void TfrmSprawRB::vTemp2()
{
    vNowa();
}

// Opens the report window for a new report: -1 stands in place of an ID, and the current row's ID
// goes along as iWzor.
void TfrmSprawRB::vNowa()
{
    if (!isVisible() || !bPrawo(1) || !dmMain)
        return;
    // Asks FormActivate for a reload, as the list does not learn directly what the report window
    // saved.
    bOdswiez = true;
    const int iWzor = qz::iIDBiezacy(queData, 0);
    auto *okno = new TfrmSprawRBDane(this, dmMain->dbGlowna, dmMain->tsnGlowna, iRodzaj(), -1, false, iWzor);
    frmSprawRBDane = okno;
    // The list takes no input from here on, so a second report window cannot be started from it.
    setEnabled(false);
    okno->vPokaz(ui::MdiMainWindow::current());
    dmMain->vAddWindowTab(okno);
}

// Opens the report window on the current row. The right is tested after the checks for a row, so
// an empty list ends quietly instead of with a message about rights.
void TfrmSprawRB::vZmien()
{
    if (!isVisible() || !queData->active() || queData->isEmpty() || !bPrawo(1) || !dmMain)
        return;
    bOdswiez = true;
    const int iId = queData->fieldByName(QStringLiteral("ID")).asInteger();
    auto *okno = new TfrmSprawRBDane(this, dmMain->dbGlowna, dmMain->tsnGlowna, iRodzaj(), iId, true, iId);
    frmSprawRBDane = okno;
    setEnabled(false);
    okno->vPokaz(ui::MdiMainWindow::current());
    dmMain->vAddWindowTab(okno);
}

// Goes through the row, the right, the user's consent and the booking state in that order, and
// deletes when all four allow it.
void TfrmSprawRB::vUsun()
{
    if (!isVisible() || !queData->active() || queData->isEmpty() || queData->fieldByName(QStringLiteral("ID")).isNull())
        return;
    if (!bPrawo(3))
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdź usunięcie."), QStringLiteral("Usunąć wybrane sprawozdanie ?")))
        return;
    // A report with a non-zero ZAKSIEGOWANY is refused here, even though the user has just
    // confirmed.
    if (queData->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() != 0) {
        ui::error(this, QStringLiteral("Potwierdź usunięcie."), QStringLiteral("Sprawozdanie jest już zaksięgowane. Nie można usunąć."));
        return;
    }
    try {
        ZapisSprawozdaniaRB(dmMain->dbGlowna, dmMain->tsnGlowna, iRodzaj()).vUsun(queData->fieldByName(QStringLiteral("ID")).asInteger());
        // Reached just when the deletion did not throw; after an error the list stays as it was.
        dmMain->vOdswiezDane(queData, dscDane);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Potwierdź usunięcie."),
                  QStringLiteral("Sprawozdanie nie zostało usunięte.\n\n") + TdmMain::sOpisBledu(e));
    }
}

// Books the current report after confirmation. A report already booked is passed over without a
// message, unlike in vUsun. Booking needs level 3, the same as deleting.
void TfrmSprawRB::vZaksieguj()
{
    if (!isVisible() || !queData->active() || queData->isEmpty() || queData->fieldByName(QStringLiteral("ID")).isNull() ||
        queData->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() != 0)
        return;
    if (!bPrawo(3))
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdź operację"),
                     QStringLiteral("Zaksięgować wybrane sprawozdanie ") + queData->fieldByName(QStringLiteral("NAZWA")).asString()))
        return;
    try {
        ZapisSprawozdaniaRB(dmMain->dbGlowna, dmMain->tsnGlowna, iRodzaj())
            .vZaksieguj(queData->fieldByName(QStringLiteral("ID")).asInteger());
        dmMain->vOdswiezDane(queData, dscDane);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Potwierdź operację"),
                  QStringLiteral("Sprawozdanie nie zostało zaksięgowane.\n\n") + TdmMain::sOpisBledu(e));
    }
}

void TfrmSprawRB::vBestia()
{
    if (!isVisible())
        return;
    ui::MessageBox::show(this, QStringLiteral("Informacja SJO Besti@"), QStringLiteral("Import SJOBesti@ będzie dostępny od 05.2011."),
                         ui::MessageBox::Icon::Information, ui::MessageBox::Buttons::Ok);
}

// Sends the lines of the current report to dmMain's Excel export through the separate query
// m_pozycje, so the list and its current row stay untouched.
void TfrmSprawRB::vEksport()
{
    if (!isVisible() || !dmMain || !queData->active() || queData->isEmpty())
        return;
    try {
        // The query is reused and stays open after an export, so it is closed before it gets new
        // SQL.
        m_pozycje->close();
        m_pozycje->setDatabase(dmMain->dbGlowna);
        m_pozycje->setTransaction(dmMain->tsnGlowna);
        m_pozycje->setSql({QStringLiteral("SELECT * FROM ") + sTabela(iRodzaj()) + QStringLiteral("_POZ WHERE ID_SPRAW = :ID")});
        m_pozycje->paramByName(QStringLiteral("ID")).setAsInteger(queData->fieldByName(QStringLiteral("ID")).asInteger());
        m_pozycje->open();
        dmMain->vListaExcel(m_pozycje);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

// Fills lstWydruk with kind, report ID and period, then the marker PARAMS_END and the period once
// more. For an RB 28 report with ID 15 in period 3 that is 1, 15, 3, PARAMS_END, 3. Without a row
// the ID and both period entries are empty strings, so the positions do not shift.
void TfrmSprawRB::vBudujParametryWydruku()
{
    lstWydruk->clear();
    const bool bWiersz = queData->active() && !queData->isEmpty();
    const QString sId = bWiersz ? queData->fieldByName(QStringLiteral("ID")).asString() : QString();
    const QString sOkres = bWiersz ? queData->fieldByName(QStringLiteral("ID_OKRESU")).asString() : QString();
    *lstWydruk << QString::number(iRodzaj()) << sId << sOkres << QStringLiteral("PARAMS_END") << sOkres;
}

void TfrmSprawRB::vDrukuj()
{
    // Every printout of this list prints the chosen report: with none there is nothing to print.
    if (!queData->active() || queData->isEmpty()) {
        ui::showMessage(this, QStringLiteral("Lista sprawozdań jest pusta: nie ma sprawozdania do wydruku."));
        return;
    }
    // The list keeps the values of an earlier printout until it is rebuilt, so this must precede
    // the selection window.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstWydruk);
}

void TfrmSprawRB::FormActivate()
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // While the report window is still open the flag stays set, and the reload waits for a later
    // activation. It is cleared after the reload, so ordinary activations do not query the
    // database again.
    if (bOdswiez && dmMain && !frmSprawRBDane) {
        dmMain->vOdswiezDane(queData, dscDane);
        bOdswiez = false;
    }
    // The grid takes the focus when iAktywacja is below -99; the reset to 0 leaves the focus alone
    // on later activations until something lowers the value again.
    if (iAktywacja < -99)
        grdGrid->setFocus();
    iAktywacja = 0;
}
