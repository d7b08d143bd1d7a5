/*
 * The list and the editor both work on the data module's queBilansPar: the list opens it, the
 * editor edits or appends a row in it, and the list reads it again once the editor closes.
 * queAlgorytm holds the algorithms of one set and serves the editor's look-ups from symbol to ID
 * and back. An algorithm picked in the algorithms window is taken over in the editor's
 * FormActivate, from a positive Tag. Closing the list closes both shared queries, so the editor
 * needs the list open beneath it.
 */
#include "tfrmbilanspar.h"

#include "okna.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"

#include "bases/qzbazy.h"
#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include "corelib/cdane.h"
#include <ui/dialogparts.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rights are asked under the name of the balance-sheet list, so whoever may change balance sheets
// may change the bindings too.
const QString kKlasa = QStringLiteral("TfrmBilans");

QToolButton *przycisk(QWidget *rodzic, QAction *a, const QString &nazwa)
{
    auto *b = ui::named(new QToolButton(rodzic), nazwa);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void vZestawAlgorytmow(int iIdZestawu)
{
    fb::Query *a = DMZ->queAlgorytm;
    a->close();
    a->sql()[1] = QStringLiteral("where ID_TYP =") + QString::number(iIdZestawu);
    a->sql()[2] = QStringLiteral("order by SYMBOL");
    a->open();
}

} // namespace

TfrmBilansPar::TfrmBilansPar(QWidget *owner, int iIdZestawu_)
    : ui::MdiChild(QStringLiteral("TfrmBilansPar")), iIdZestawu(iIdZestawu_), m_owner(owner)
{
    setCaption(QStringLiteral("Parametry bilansu"));
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DMZ->dscBilansPar);
    DBGrid1->setColumns({ui::GridColumn(QStringLiteral("POZYCJA"), QStringLiteral("Pozycja"), 60),
                         ui::GridColumn(QStringLiteral("SYMBOL_opis"), QStringLiteral("Algorytm"), 60),
                         ui::GridColumn(QStringLiteral("NAZWA_opis"), QStringLiteral("Nazwa algorytmu"), 260),
                         ui::GridColumn(QStringLiteral("ID"), QString(), 40)});
    // The actions belong to the grid and answer their keys only while the focus is in it or its
    // children; the grid also builds its context menu from them. actZamknij is made on the window
    // instead and stays out of that menu.
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &k) {
        auto *a = new QAction(tekst, DBGrid1);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
        return a;
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert));
    actModyfikuj = akcja("actModyfikuj", QStringLiteral("Modyfikuj"), QKeySequence(Qt::Key_F2));
    actUsun = akcja("actUsun", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    btnDodaj = przycisk(this, actDodaj, QStringLiteral("btnDodaj"));
    btnModyfikuj = przycisk(this, actModyfikuj, QStringLiteral("btnModyfikuj"));
    btnUsun = przycisk(this, actUsun, QStringLiteral("btnUsun"));
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnModyfikuj, "D_ZMIEN"}, {btnDodaj, "D_DODAJ"}, {btnUsun, "D_USUN"}});
    connect(actDodaj, &QAction::triggered, this, [this] { btnDodajClick(); });
    connect(actModyfikuj, &QAction::triggered, this, [this] { btnModyfikujClick(); });
    connect(actUsun, &QAction::triggered, this, [this] { btnUsunClick(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { btnModyfikujClick(); });
    auto *pasek = new QHBoxLayout;
    for (QToolButton *b : {btnModyfikuj, btnDodaj, btnUsun})
        pasek->addWidget(b);
    pasek->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(new QLabel(QStringLiteral("Wykaz algorytmów składjących się na pozycję:"), this));
    uklad->addWidget(DBGrid1, 1);
    resize(520, 600);
    vWczytajDane();
}

// Fills the algorithm set first, then the bindings, and puts the window among the tabs.
void TfrmBilansPar::vWczytajDane()
{
    vZestawAlgorytmow(iIdZestawu);
    fb::Query *q = DMZ->queBilansPar;
    q->close();
    q->sql()[6] = QStringLiteral(" AND  a.POZYCJA > 0 ");
    q->open();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

void TfrmBilansPar::btnDodajClick()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    // Without this mark FormActivate returns at once and the list is not read again after the
    // editor.
    bPowrot = true;
    zestawienia::vPokaz(new TfrmBilansParDane(this, 0, iIdZestawu), mainWindow(), {}, true);
}

void TfrmBilansPar::btnModyfikujClick()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    bPowrot = true;
    // With no row to edit, an empty list turns the change into an addition (mode 0).
    zestawienia::vPokaz(new TfrmBilansParDane(this, DMZ->queBilansPar->isEmpty() ? 0 : 1, iIdZestawu), mainWindow(), {}, true);
}

void TfrmBilansPar::btnUsunClick()
{
    fb::Query *q = DMZ->queBilansPar;
    if (!q->active() || q->isEmpty() || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję w parametrach?")))
        return;
    try {
        q->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // The retaining rollback undoes the delete but keeps the transaction's context, so the
        // rest of the session can go on with its open cursors.
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// The activation is hooked up at the first showing that finds a main window; m_aktywacja keeps
// later showings from hooking it up twice.
void TfrmBilansPar::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Acts once per opened editor: the flag is cleared first, then the bindings are read again and the
// cursor goes back to the row it stood on.
void TfrmBilansPar::FormActivate()
{
    if (!bPowrot)
        return;
    bPowrot = false;
    fb::Query *q = DMZ->queBilansPar;
    // The ID must be read before the close. 0 stands for a closed or empty list, and then no row
    // is searched for.
    const int id = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    q->close();
    q->sql()[6] = QStringLiteral(" AND  a.POZYCJA > 0 ");
    q->open();
    if (id)
        q->locate(QStringLiteral("ID"), id);
}

// The owner may already be gone, hence the guarded pointer. Both queries are shared, so code that
// needs them after this has to open them itself, as the editor does when it finds queAlgorytm
// inactive.
void TfrmBilansPar::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    DMZ->queAlgorytm->close();
    DMZ->queBilansPar->close();
}

// ---------------------------------------------------------------------------------------------

TfrmBilansParDane::TfrmBilansParDane(TfrmBilansPar *owner, int iTryb_, int iIdZestawu_)
    : ui::MdiChild(QStringLiteral("TfrmBilansParDane")), iTryb(iTryb_), iIdZestawu(iIdZestawu_), m_owner(owner)
{
    setCaption(QStringLiteral("Przypisanie Algorytmu dla wybranej Pozycji"));
    setOwnerForm(owner);
    if (!DMZ->queAlgorytm->active())
        vZestawAlgorytmow(iIdZestawu);
    edtPozycja = ui::named(new QLineEdit(this), QStringLiteral("edtPozycja"));
    // A position set beforehand in iBiezacaPozycja cannot be typed over; 0 or less leaves the edit
    // open for typing.
    edtPozycja->setEnabled(DMZ->iBiezacaPozycja <= 0);
    ui::FieldLink::attach(edtPozycja, DMZ->dscBilansPar, QStringLiteral("POZYCJA"));
    edtAlg = ui::named(new QLineEdit(this), QStringLiteral("edtAlg"));
    edtAlg->setMaxLength(4);
    edtNazwa = ui::named(new QLineEdit(this), QStringLiteral("edtNazwa"));
    edtNazwa->setReadOnly(true);
    fb::Query *q = DMZ->queBilansPar;
    if (iTryb == 1) {
        q->edit();
        vPokazAlgorytm(q->fieldByName(QStringLiteral("ID_ALGORYTMU")).asInteger());
    } else {
        q->append();
        // With iBiezacaPozycja 12 the new row starts with POZYCJA 12 while the edit above is
        // disabled, so the binding can only go to that position.
        if (DMZ->iBiezacaPozycja > 0)
            q->fieldByName(QStringLiteral("POZYCJA")).setValue(DMZ->iBiezacaPozycja);
    }
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actAlgorytm = ui::namedAction(this, QStringLiteral("actAlgorytm"), QStringLiteral("..."));
    actAlgorytm->setIconText(QStringLiteral("...")); // a button takes the icon text, which drops the dots
    btnAlgorytm = przycisk(this, actAlgorytm, QStringLiteral("btnAlgorytm"));
    connect(actZapisz, &QAction::triggered, this, [this] {
        // A refused or failed save leaves the window open with the row still edited.
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // Cancelled before close(), because canClose asks its question only while the row is being
        // edited.
        if (DMZ->queBilansPar->isEditing())
            DMZ->queBilansPar->cancel();
        close();
    });
    connect(actAlgorytm, &QAction::triggered, this, [this] { btnAlgorytmClick(); });
    connect(edtAlg, &QLineEdit::editingFinished, this, [this] { edtAlgExit(); });
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Pozycja"), edtPozycja);
    auto *alg = new QHBoxLayout;
    alg->addWidget(edtAlg);
    alg->addWidget(btnAlgorytm);
    alg->addWidget(edtNazwa, 1);
    formularz->addRow(QStringLiteral("Algorytm"), alg);
    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    // The panel must accept focus: bSprawdzDane moves it here to make the edits finish.
    pnlDol->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout(pnlDol);
    dol->addStretch(1);
    auto *zapisz = przycisk(pnlDol, actZapisz, QStringLiteral("btnZapisz"));
    auto *anuluj = przycisk(pnlDol, actAnuluj, QStringLiteral("btnAnuluj"));
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{zapisz, "D_ZAPISZ"}, {anuluj, "D_ANULUJ"}});
    dol->addWidget(zapisz);
    dol->addWidget(anuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(formularz);
    uklad->addWidget(pnlDol);
    resize(520, 163);
}

// Shows the algorithm of the given ID and notes its symbol as already checked, so that leaving the
// edit untouched starts no search. An ID of 0 or one outside the loaded set empties both edits and
// the note.
void TfrmBilansParDane::vPokazAlgorytm(int iId)
{
    fb::Query *a = DMZ->queAlgorytm;
    if (iId > 0 && a->locate(QStringLiteral("ID"), iId)) {
        edtAlg->setText(a->fieldByName(QStringLiteral("SYMBOL")).asString());
        edtNazwa->setText(a->fieldByName(QStringLiteral("NAZWA")).asString());
        m_sSprawdzony = edtAlg->text();
    } else {
        m_sSprawdzony.clear();
        edtAlg->clear();
        edtNazwa->clear();
    }
}

void TfrmBilansParDane::edtAlgExit()
{
    fb::Query *q = DMZ->queBilansPar;
    if (!q->isEditing())
        return;
    const QString s = edtAlg->text();
    // Leaving the edit again without a change asks nothing again.
    if (s == m_sSprawdzony)
        return;
    // Noted before the search, so a refused text is reported once and not again at each further
    // loss of focus.
    m_sSprawdzony = s;
    fb::Query *a = DMZ->queAlgorytm;
    // The first symbol of the set that begins with the text, taken only when it is the text.
    bool bJest = false;
    // With A1 and A10 in symbol order, "A1" stops at A1 and is taken; "A" also stops at A1,
    // differs from it and is refused.
    for (a->first(); !a->eof(); a->next())
        if (a->fieldByName(QStringLiteral("SYMBOL")).asString().startsWith(s)) {
            bJest = !s.isEmpty() && a->fieldByName(QStringLiteral("SYMBOL")).asString() == s;
            break;
        }
    if (bJest) {
        q->fieldByName(QStringLiteral("ID_ALGORYTMU")).setValue(a->fieldByName(QStringLiteral("ID")).asInteger());
        edtNazwa->setText(a->fieldByName(QStringLiteral("NAZWA")).asString());
    } else {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Brak takiego algorytmu "));
        edtNazwa->clear();
        // The field goes back to null, which bSprawdzDane then reports as no algorithm.
        q->fieldByName(QStringLiteral("ID_ALGORYTMU")).clear();
    }
}

void TfrmBilansParDane::btnAlgorytmClick()
{
    bWybor = true;
    // Zeroed so that a pick from an earlier visit is not applied when this one ends without a
    // choice.
    Tag = 0;
    setEnabled(false);
    zestawienia::vPokaz(new TfrmAlgorytm(this, true, 0, iIdZestawu), mainWindow());
}

void TfrmBilansParDane::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Takes over a pick, and only on the first activation after btnAlgorytmClick. A Tag of 0 keeps the
// binding as it was.
void TfrmBilansParDane::FormActivate()
{
    if (!bWybor)
        return;
    bWybor = false;
    if (Tag <= 0)
        return;
    // vPokazAlgorytm searches this query, so it has to be open again before the picked ID is
    // shown.
    if (!DMZ->queAlgorytm->active())
        vZestawAlgorytmow(iIdZestawu);
    fb::Query *q = DMZ->queBilansPar;
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("ID_ALGORYTMU")).setValue(Tag);
    vPokazAlgorytm(Tag);
}

bool TfrmBilansParDane::bSprawdzDane()
{
    fb::Query *q = DMZ->queBilansPar;
    // Moving the focus ends the typing in edtAlg, so edtAlgExit settles ID_ALGORYTMU before it is
    // tested; updateAll then brings the typed position into its field. A position of 199 passes,
    // 200 is refused.
    pnlDol->setFocus();
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    const fb::Field &p = q->fieldByName(QStringLiteral("POZYCJA"));
    if (p.isNull())
        bledy.dodaj(QStringLiteral(".Brak pozycji !\n"));
    else if (p.asInteger() >= 200)
        bledy.dodaj(QStringLiteral(".Za duza pozycja !\n"));
    if (q->fieldByName(QStringLiteral("ID_ALGORYTMU")).isNull())
        bledy.dodaj(QStringLiteral(".Brak algorytmu !\n"));
    return bledy.bPokaz(this, QStringLiteral(" Błędy: \n"));
}

bool TfrmBilansParDane::bZapisz()
{
    fb::Query *q = DMZ->queBilansPar;
    if (!q->isEditing())
        return false;
    try {
        if (!bSprawdzDane())
            return false;
        DMZ->vZapiszWiersz(q, QStringLiteral("GEN_ZE_BILANS_PAR_ID"));
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        return false;
    }
}

bool TfrmBilansParDane::canClose()
{
    fb::Query *q = DMZ->queBilansPar;
    if (!q->isEditing())
        return true;
    switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w Parametrach ?"),
                         ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // The window closes only if the save went through; after a refusal the row stays open for
        // correction.
        return bZapisz();
    case ui::MessageBox::Button::No:
        q->cancel();
        return true;
    default:
        return false;
    }
}

void TfrmBilansParDane::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (m_owner) {
        m_owner->setEnabled(true);
        // Called directly, so the list is read again without waiting for an activation; bPowrot is
        // used up here and a later activation does nothing more.
        m_owner->FormActivate();
    }
}
