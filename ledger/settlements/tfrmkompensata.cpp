/*
 * Shows the register of compensations and carries out what can be done from it. The constructor
 * sets up the frame's fields, actions and columns and then starts the frame, which works with the
 * query text supplied here. Opening a row disables the register and leaves a code in iKodPowrotu;
 * when the register becomes active again, that code makes it reload. Deleting rereads the row's
 * state from the database before it asks anything. The launchers at the end open the register on
 * its own or over an owner, which stays disabled until the register closes.
 */
#include "tfrmkompensata.h"
#include "ckompensata.h"

#include "tfrmkompensatadane.h"

#include "ledger/core/otworzokno.h"
#include "ledger/core/tdmfinanse.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "printouts/tdmrep.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>

// Points to the register constructed last; the destructor clears it only if it still points to the
// window being destroyed.
TfrmKompensata *frmKompensata = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmKompensata");

// Switches off the frame's options that make no sense for compensations and keeps the preview and
// the condition line.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = o.bKsiegowanie = o.bBilans = o.bKodyDok = o.bSyntetyczne = false;
    o.bPodglad = true;
    o.bLiniaWarunku = true;
    return o;
}

} // namespace

// bOdblokuj says that closing has to enable the owner again; the owner itself is put into
// wlasciciel by the launcher after construction.
TfrmKompensata::TfrmKompensata(bool bOdblokuj) : TfrmZestawienieJV(kKlasa, opcje()), bOdblokujWlasciciela(bOdblokuj)
{
    frmKompensata = this;
    setCaption(QStringLiteral("Stworzone kompensaty"));
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY NAZWA");
    sPoleSortowania = QStringLiteral("NAZWA");
    sSzukana = sPoleSortowania;
    sPolaCheckbox = QStringLiteral("ZAKSIEGOWANY,");
    actPodglad->setToolTip(QStringLiteral("F2 - Edytuj"));
    // Without the main data module there is no image list, and the buttons get a null one.
    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    actDodaj = ui::namedAction(this, QStringLiteral("actDodaj"), QStringLiteral("Dodaj kompensatę"),
                               QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń kompensatę"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    connect(actDodaj, &QAction::triggered, this, [this] {
        // The new compensation starts in its own window through the ledger module, so nothing is
        // added to this list here.
        if (isVisible() && dmFinanse)
            dmFinanse->vKompensataRozlMDI(nullptr);
    });
    // The list is rebuilt only after a deletion that went through; a refusal or a "no" leaves the
    // rows and the position alone.
    connect(actUsun, &QAction::triggered, this, [this] {
        if (isVisible() && queData->active() && !queData->isEmpty()
            && bUsunKompensate(queData->fieldByName(QStringLiteral("ID")).asInteger()))
            vPrzebuduj();
    });
    const QList<qz::PrzyciskKlawisza> dodatkowe{
        qz::przycisk(pnlBottom, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"), QStringLiteral("Ctrl+Del"),
                     przyciski, 1),
        qz::przycisk(pnlBottom, actDodaj, QStringLiteral("btnDodaj"), QStringLiteral("lblDodaj"), QStringLiteral("Ins"),
                     przyciski, 2)};
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbRejestr"), dodatkowe)) {
        pasek->setParent(pnlBottom);
        // The bar goes in at index 1, after the first item of the bottom panel's layout; with
        // another kind of layout it only becomes the panel's child.
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    vPozycjeMenu({actDodaj, actUsun, actPodglad, actOdswiez});
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                         {QStringLiteral("ID_DOKUMENT"), QStringLiteral("Id dokumentu"), 40, false},
                         {QStringLiteral("ID_KONTR"), QStringLiteral("Id kontrah."), 40, false},
                         {QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 70},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 180},
                         {QStringLiteral("NUMER"), QStringLiteral("Numer kompensaty"), 110},
                         {QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięgowany"), 80},
                         {QStringLiteral("DATA_KOMPENSATA"), QStringLiteral("Data kompensaty"), 90},
                         {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70},
                         {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90},
                         {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70},
                         {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90},
                         {QStringLiteral("SKROT"), QStringLiteral("Skrót"), 120},
                         {QStringLiteral("PELNA"), QStringLiteral("Nazwa pełna"), 200},
                         {QStringLiteral("DOK"), QStringLiteral("DOK"), 100},
                         {QStringLiteral("OKRES"), QStringLiteral("Okres"), 80}});
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { vPodglad(); });
    // Starts the frame last, when the order, the actions and the columns are in place. The call
    // belongs in this constructor, because the overrides of this class are not reachable while the
    // base constructor runs.
    vUruchom();
}

TfrmKompensata::~TfrmKompensata()
{
    if (frmKompensata == this)
        frmKompensata = nullptr;
}

// The owner is enabled only when it was disabled for this register. The QPointer turns null if the
// owner has been destroyed meanwhile, so the test covers that too.
void TfrmKompensata::closing()
{
    TfrmZestawienieJV::closing();
    if (bOdblokujWlasciciela && wlasciciel)
        wlasciciel->setEnabled(true);
}

// The joins are wrapped as X so that conditions and ordering can use aliases such as DOK or OKRES
// like plain columns. The document and its period are left joins, because a compensation not yet
// posted has neither and must still be listed. The counterparty is an inner join, so a row without
// one does not appear.
QString TfrmKompensata::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM (SELECT K.*, E.SKROT, E.PELNA, E.KOD_JV, DD.NUMER_DOK AS DOK, O.NAZWA AS OKRES, "
                          "DD.ID_OKRESU AS OKRES_ID FROM JV_KOMPENSATA K JOIN KL_KONTAKT E ON E.ID = K.ID_KONTR "
                          "LEFT JOIN JV_DOKUMENTY DD ON DD.ID = K.ID_DOKUMENT "
                          "LEFT JOIN JV_ROK_OBRACHUNKOWY O ON O.ID = DD.ID_OKRESU) X");
}

// The name returned has to be a column of the query in sWywolanie, which is why that query carries
// OKRES_ID although the grid has no column for it.
QString TfrmKompensata::sKolumnaKolejnosci(const QString &sPole) const
{
    // Periods follow one another by number, not by the alphabet of their names.
    return sPole == QLatin1String("OKRES") ? QStringLiteral("OKRES_ID") : sPole;
}

// Refuses in a fixed order: missing or posted compensation, missing right, answer other than yes.
// Returns true only when the deletion has gone through, which is what the caller's rebuild depends
// on.
bool TfrmKompensata::bUsunKompensate(int iId)
{
    if (!dmMain)
        return false;
    // The state is read from the table rather than taken from the grid, whose row may be older
    // than a posting made in another window.
    auto h = CSesja::sqlOtworz(queData->database(), queData->transaction(),
                                QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_KOMPENSATA WHERE ID = ?"), {iId}, false);
    if (!h || h->eof())
        return false;
    if (h->field(0).asInteger() != 0) {
        ui::MessageBox::show(this, QStringLiteral("Błąd."),
                             QStringLiteral("Nie można usunąć wybranej kompensaty.\n Najpierw usuń dokument księgowy!."),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    // Closes the query before the dialogs, so no cursor stays open while the user decides.
    h.reset();
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return false;
    if (ui::MessageBox::show(this, QStringLiteral("Potwierdzenie."), QStringLiteral("Usunąć wybraną kompensatę?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    try {
        kompensata::vUsunZatwierdz(queData->database(), queData->transaction(), iId);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd."),
                             QStringLiteral("Nie można usunąć wybranej kompensaty.\n\n") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    return true;
}

// Opens the current compensation and disables the register; the data window enables it again in
// its closing().
void TfrmKompensata::vPodglad()
{
    if (!isVisible() || !queData->active() || queData->isEmpty())
        return;
    // Tells FormActivate to reload the list on return, whether or not anything was changed.
    iKodPowrotu = 1;
    auto *dane = new TfrmKompensataDane(this, true, queData->fieldByName(QStringLiteral("DATA_KOMPENSATA")).asDateTime(),
                                        queData->fieldByName(QStringLiteral("ID_KONTR")).asInteger(),
                                        queData->fieldByName(QStringLiteral("ID")).asInteger(), queData);
    setEnabled(false);
    dane->showAsMdiChild(mainWindow());
    if (QMdiSubWindow *ramka = dane->subWindow())
        ramka->move(0, 0);
}

// Handles Enter before the frame does and swallows it, so the grid does not react to the same key
// as well. The pad's Enter is accepted by masking its modifier.
bool TfrmKompensata::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdGrid && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            vPodglad();
            return true;
        }
    }
    return TfrmZestawienieJV::eventFilter(obiekt, zdarzenie);
}

// Runs on each activation, but reloads only after vPodglad has set the code to 1. The starting
// value of -1 keeps the first activation from loading the list a second time.
void TfrmKompensata::FormActivate()
{
    // A posting or renaming in the data window shows at once.
    if (iKodPowrotu == 1)
        vPrzebuduj();
    iKodPowrotu = 0;
    TfrmZestawienieJV::FormActivate();
}

// The parameter list is emptied first, so nothing from an earlier printout remains, and holds just
// its end marker: this list has no parameters to print.
void TfrmKompensata::vDrukuj()
{
    if (!lstParametryWydruku)
        return;
    lstParametryWydruku->clear();
    *lstParametryWydruku << QStringLiteral("PARAMS_END");
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

// --- launchers ---------------------------------------------------------------------------

namespace {

// A null owner gives an independent register; any other is disabled for as long as the register is
// open.
void vOtworzRejestr(QWidget *wlasciciel, const char *sLauncher)
{
    TfrmKompensata *okno = nullptr;
    vOtworzOkno<TfrmKompensata>(kKlasa, QString::fromLatin1(sLauncher), okno,
                    [wlasciciel] {
                        // Disabling the owner sits inside the function that makes the window, next
                        // to the two values closing() needs, so an owner is not locked without a
                        // register that can unlock it.
                        auto *o = new TfrmKompensata(wlasciciel != nullptr);
                        if (wlasciciel) {
                            o->wlasciciel = wlasciciel;
                            wlasciciel->setEnabled(false);
                        }
                        return o;
                    },
                    wlasciciel);
}

} // namespace

void TdmFinanse::vKompensataMDI(QObject *) { vOtworzRejestr(nullptr, "vKompensataMDI"); }
void TdmFinanse::vKompensataModal(QWidget *wlasciciel) { vOtworzRejestr(wlasciciel, "vKompensataModal"); }
