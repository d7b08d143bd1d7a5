/*
 * Keeps the algorithm sets in one window with two modes, browsing and editing, over the query
 * DMZ->queTyp and its data source, which are shared with the rest of the program. Adding or
 * changing a set puts the query into insert or edit state, and vEdycja then switches the controls
 * to match. Saving runs bSprawdzDane, takes an ID for a new row and hands the write to
 * DMZ->bZapiszTyp; cancelling drops the row. Because the edit lives in the shared query, canClose
 * settles an unfinished one before the window goes away. DMZ must exist before the window is
 * created.
 */
#include "tfrmtypyalgorytmow.h"

#include "okna.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include "corelib/cdane.h"
#include <ui/dialogparts.h>
#include <fb/dataset.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rights are asked under the algorithms window's class, so whoever may change or delete there may
// do the same with the sets here.
const QString kKlasa = QStringLiteral("TfrmAlgorytm");

} // namespace

// Opens the shared query only if it is not active yet, builds the controls and starts in browsing
// mode. The grid and both edit fields hang on the same data source, so the fields show the grid's
// current row.
TfrmTypyAlgorytmow::TfrmTypyAlgorytmow(QWidget *owner, bool bWlaczWlasciciela)
    : ui::MdiChild(QStringLiteral("TfrmTypyAlgorytmow")), m_owner(owner), m_bWlacz(bWlaczWlasciciela)
{
    setCaption(QStringLiteral("Słownik"));
    if (!DMZ->queTyp->active())
        DMZ->queTyp->open();
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DMZ->dscTyp);
    DBGrid1->setColumns({ui::GridColumn(QStringLiteral("TYP"), QString(), 40),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa zestawu"), 220),
                         ui::GridColumn(QStringLiteral("ID"), QString(), 40)});
    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    edtTyp = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtTyp"));
    edtTyp->setToolTip(QStringLiteral("1 - oznacza zestaw BILANSu"));
    edtTyp->setMaximumWidth(60);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    // The field itself stops input at 30 characters, so bSprawdzDane only has to look for a
    // missing name.
    edtNazwa->setMaxLength(30);
    ui::FieldLink::attach(edtTyp, DMZ->dscTyp, QStringLiteral("TYP"));
    ui::FieldLink::attach(edtNazwa, DMZ->dscTyp, QStringLiteral("NAZWA"));
    auto *formularz = new QFormLayout(pnlDane);
    formularz->addRow(QStringLiteral("Nr"), edtTyp);
    formularz->addRow(QStringLiteral("Nazwa Zestawu algorytmów"), edtNazwa);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QString &podpowiedz, const QKeySequence &k = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, k, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj"), QStringLiteral("Dodaj nową pozycję"), QKeySequence(Qt::Key_Insert));
    actUsun = akcja("actUsun", QStringLiteral("Usuń"), QStringLiteral("Usuń pozycje"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actModyfikuj = akcja("actModyfikuj", QStringLiteral("Zmień"), QStringLiteral("Zmień pozycję"), QKeySequence(Qt::Key_F2));
    actZapisz = akcja("actZapisz", QStringLiteral("Zapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = akcja("actAnulujEdycje", QStringLiteral("Anuluj"), QStringLiteral("Zapisz"));
    actZamknij = akcja("actZamknij", QStringLiteral("Zamknij"), QString(), QKeySequence(Qt::Key_Escape));
    // Each button takes its text, enabled state and click from its action, so the connections
    // below serve both the button and the shortcut.
    auto przycisk = [this](QAction *a, const char *nazwa) {
        auto *b = ui::named(new QToolButton(this), QString::fromLatin1(nazwa));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btnDodaj = przycisk(actDodaj, "btnDodaj");
    btnUsun = przycisk(actUsun, "btnUsun");
    btnModyfikuj = przycisk(actModyfikuj, "btnModyfikuj");
    btnZapisz = przycisk(actZapisz, "btnZapisz");
    btnAnuluj = przycisk(actAnuluj, "btnAnuluj");
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnDodaj, "D_DODAJ"},
                                                  {btnUsun, "D_USUN"},
                                                  {btnModyfikuj, "D_ZMIEN"},
                                                  {btnZapisz, "D_ZAPISZ_PLIK"},
                                                  {btnAnuluj, "D_ANULUJ"}});
    connect(actDodaj, &QAction::triggered, this, [this] { btnDodajClick(); });
    connect(actUsun, &QAction::triggered, this, [this] { btnUsunClick(); });
    connect(actModyfikuj, &QAction::triggered, this, [this] { btnModyfikujClick(); });
    // The result can be ignored here: after a failed save vEdycja(false) is not reached, and the
    // edit fields stay on screen for another try.
    connect(actZapisz, &QAction::triggered, this, [this] { vZapisz(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { btnAnulujClick(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });

    auto *przyciski = new QHBoxLayout;
    // All five buttons share one row, but vEdycja shows either the first three or the last two.
    for (QToolButton *b : {btnDodaj, btnUsun, btnModyfikuj, btnZapisz, btnAnuluj})
        przyciski->addWidget(b);
    przyciski->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(przyciski);
    uklad->addWidget(DBGrid1, 1);
    uklad->addWidget(pnlDane);
    vEdycja(false);
    resize(420, 360);
    // Enter walks the fields of a set being added or changed; Esc is the window's close.
    ui::installWindowKeys(this, {.escapeCloses = false, .enterWhen = [] { return DMZ && DMZ->queTyp->isEditing(); }});
}

// Shows the controls of one mode. It does not touch the query, so callers change the query's state
// first and then call this. The actions are switched as well as the buttons, because a shortcut
// such as Insert does not depend on its button being visible. The grid is disabled during an edit
// so that the user cannot move to another row in it.
void TfrmTypyAlgorytmow::vEdycja(bool bEdycja)
{
    pnlDane->setVisible(bEdycja);
    btnZapisz->setVisible(bEdycja);
    btnAnuluj->setVisible(bEdycja);
    btnDodaj->setVisible(!bEdycja);
    btnUsun->setVisible(!bEdycja);
    btnModyfikuj->setVisible(!bEdycja);
    actZapisz->setEnabled(bEdycja);
    actDodaj->setEnabled(!bEdycja);
    actUsun->setEnabled(!bEdycja);
    actModyfikuj->setEnabled(!bEdycja);
    DBGrid1->setEnabled(!bEdycja);
}

// Does nothing while a row is being edited, so a second call cannot disturb the unfinished one.
// The right to change is checked before the query enters insert state.
void TfrmTypyAlgorytmow::btnDodajClick()
{
    if (DMZ->queTyp->isEditing() || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    DMZ->queTyp->append();
    vEdycja(true);
    edtTyp->setFocus();
}

// Works like btnDodajClick, but also needs a current row, so an empty list is left alone.
void TfrmTypyAlgorytmow::btnModyfikujClick()
{
    if (DMZ->queTyp->isEditing() || DMZ->queTyp->isEmpty() || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    DMZ->queTyp->edit();
    vEdycja(true);
    edtTyp->setFocus();
}

// Returns true when the row may be saved. The messages are gathered first and shown together, so a
// row with neither number nor name reports both at once.
bool TfrmTypyAlgorytmow::bSprawdzDane()
{
    fb::Query *q = DMZ->queTyp;
    pnlDane->setFocus();
    // Moves the typed text into the query's fields; without it the checks below would read the
    // values from before the typing.
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    if (q->fieldByName(QStringLiteral("TYP")).isNull())
        bledy.dodaj(QStringLiteral(".Brak Typu !\n"));
    if (q->fieldByName(QStringLiteral("NAZWA")).isNull() || q->fieldByName(QStringLiteral("NAZWA")).asString().isEmpty())
        bledy.dodaj(QStringLiteral(".Brak nazwy !\n"));
    return bledy.bPokaz(this, QStringLiteral(" Błędy: \n"));
}

bool TfrmTypyAlgorytmow::vZapisz()
{
    fb::Query *q = DMZ->queTyp;
    // With no edit open there is nothing to save, and that counts as success.
    if (!q->isEditing())
        return true;
    try {
        if (!bSprawdzDane())
            return false;
        // Only an inserted row gets an ID; a changed one keeps its own, so algorithms that refer
        // to it by ID_TYP stay attached. Generator values are not returned by a rollback: if 12
        // was taken and the write then failed, a retry still in insert state takes 13 or higher,
        // so gaps in ID are normal.
        if (q->state() == fb::DataSetState::Insert)
            q->fieldByName(QStringLiteral("ID")).setValue(
                generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_ZE_ALGORYTMY_TYPY_ID,1) AS ILE FROM RDB$DATABASE")));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral(" Błąd !! "), CTeksty::sOpisBledu(e));
        return false;
    }
    if (!DMZ->bZapiszTyp()) {
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd podczas zapisu"), ui::MessageBox::Icon::Error);
        return false;
    }
    vEdycja(false);
    return true;
}

// The cancel action stays enabled while browsing, so the state check here makes it harmless then.
void TfrmTypyAlgorytmow::btnAnulujClick()
{
    if (!DMZ->queTyp->isEditing())
        return;
    DMZ->queTyp->cancel();
    vEdycja(false);
}

// Deletes the current set only when no algorithm belongs to it. With 3 rows in ZE_ALGORYTM under
// its ID the user is told to remove them first; with 0 the confirmation follows. A failed count
// stops the deletion too.
void TfrmTypyAlgorytmow::btnUsunClick()
{
    fb::Query *q = DMZ->queTyp;
    if (q->isEditing() || q->isEmpty() || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    int iAlgorytmow = 0;
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = ?"));
        s.params()[0].setValue(id);
        s.execQuery();
        iAlgorytmow = s.field(0).asInteger();
        s.close();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        return;
    }
    if (iAlgorytmow > 0) {
        ui::error(this, QStringLiteral("Uwaga !"), QStringLiteral("Najpierw usuń algorytmy tego zestawu "));
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany zestaw(typ)?")))
        return;
    try {
        q->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // After a failed delete the main transaction is rolled back first, and then the query is
        // reopened, so the grid is read again from the database instead of keeping the state left
        // by the error.
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        q->close();
        q->open();
    }
}

// Closes at once when nothing is being edited; otherwise the user saves, drops the changes or
// stays.
bool TfrmTypyAlgorytmow::canClose()
{
    fb::Query *q = DMZ->queTyp;
    if (!q->isEditing())
        return true;
    switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w Słowniku zestawów ?"),
                         ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        vZapisz();
        // The query's state decides, not the result of vZapisz: if the row is still being edited
        // after a failed check, the window stays open with the typed values.
        return !q->isEditing();
    case ui::MessageBox::Button::No:
        // The query outlives this window, so the edit has to be cancelled here or it would remain
        // open for its other users. The controls need no switching back, as the window is closing.
        q->cancel();
        return true;
    default:
        return false;
    }
}

void TfrmTypyAlgorytmow::closing()
{
    // m_owner becomes null by itself if the owner is destroyed first, so it is tested before use.
    // The owner is enabled again only when the caller asked for it in the constructor.
    if (m_bWlacz && m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // A list closed first (every window closed at once) reads nothing again: its datasets stay
    // closed, as the balance sheet needs them.
    if (auto *lista = qobject_cast<TfrmAlgorytm *>(m_owner.data()); lista && !lista->isClosed())
        lista->FormActivate();
}
