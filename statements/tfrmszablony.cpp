/*
 * Manages print templates and the printouts made from them: the main window shows both lists, and
 * further windows edit a template's columns, its rows, one row, or one printout. They share the
 * data module's queries and find their record through the current row of queSzablony and
 * queWydruki, so these must be positioned before a child window is built. A child opens on a
 * disabled owner; its closing enables the owner and refreshes it. Algorithm symbols are looked up
 * in queAlgorytm, which is reloaded for the template's set whenever another window may have
 * changed it.
 */
#include "tfrmszablony.h"

#include "okna.h"
#include "procedurki.h"
#include "szablony.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"
#include "wydrukszablonu.h"
#include "wydrukizestawien.h"

#include "bases/qzbazy.h"
#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include "corelib/cdane.h"
#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/windowkeys.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// Lets the scroll callback on queSzablony reach the open window, and tells it when there is none.
TfrmSzablony *frmSzablony = nullptr;
TfrmWydrukiWiersze *frmWydrukiWiersze = nullptr;

namespace {

// The rights of every window here are asked under this one name.
const QString kKlasa = QStringLiteral("TfrmSzablony");

// The button takes the action's object name, so both go by the same one.
QToolButton *przycisk(QWidget *rodzic, QAction *a)
{
    auto *b = ui::named(new QToolButton(rodzic), a->objectName());
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QAction *akcja(QWidget *w, const char *nazwa, const QString &tekst, const QKeySequence &k = {}, const QString &podp = {})
{
    return ui::namedAction(w, QString::fromLatin1(nazwa), tekst, k, podp);
}

// The algorithms of one set for the symbol look-ups of the rows.
void vAlgorytmyZestawu(int iIdTypu, const QString &sPorzadek = QStringLiteral("ORDER BY ID"))
{
    fb::Query *a = DMZ->queAlgorytm;
    a->close();
    a->sql()[1] = QStringLiteral(" where ID_TYP =") + QString::number(iIdTypu);
    a->sql()[2] = sPorzadek;
    a->open();
    // Reads the set to its end at once, so that searches and the record count work on the complete
    // set.
    a->fetchAll();
}

// Opens the rows of one template or printout. For template 7 the statement ends in "where
// ID_SZABLONU=7 order by NR_POZ, ID"; the ID keeps rows with the same position in a steady order.
// The first arg call fills the table and the key together, the second fills the number.
void vOtworzWiersze(fb::Query *q, const QString &sTabela, const QString &sKlucz, int id)
{
    q->close();
    q->setSql({QStringLiteral("select * from %1 where %2=%3 order by NR_POZ, ID").arg(sTabela, sKlucz).arg(id)});
    q->open();
}

// Tells whether a window may close. A row not being edited needs no question; "No" cancels the
// edit, and any answer other than "Yes" or "No" keeps the window.
bool bPytanie(QWidget *okno, fb::DataSet *q, const QString &sPytanie, const std::function<bool()> &zapisz)
{
    if (!q->isEditing())
        return true;
    switch (ui::question(okno, QString(), sPytanie, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // A save that reports success is not enough: the row must also have left the edit state,
        // or closing would abandon it.
        return zapisz() && !q->isEditing();
    case ui::MessageBox::Button::No:
        q->cancel();
        return true;
    default:
        return false;
    }
}

// A gauge following a long piece of work, repainted at each step since the work holds the
// event loop.
zestawienia::Postep postepNa(ui::Gauge *g)
{
    return [g](int iZrobione, int iWszystkie) {
        // A total of 0 becomes a range of 1, so the gauge is not given an empty range.
        g->setMaximum(std::max(iWszystkie, 1));
        g->setProgress(iZrobione);
        g->repaint();
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The templates and their printouts

TfrmSzablony::TfrmSzablony(QObject *) : ui::MdiChild(kKlasa)
{
    ui::helpAction(this, QStringLiteral("HTML/J_V.html"));
    frmSzablony = this;
    setCaption(QStringLiteral("Szablony wydruków"));
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DMZ->dscSzablony);
    QList<ui::GridColumn> k = {ui::GridColumn(QStringLiteral("NAZWA_SZABLONU"), QStringLiteral("Nazwa Szablonu"), 160),
                               ui::GridColumn(QStringLiteral("LICZBA_KOLUMN"), QStringLiteral("Ile kolumn"), 60)};
    // The nine column names live in numbered fields, NAZWAK1 to NAZWAK9, and the captions are
    // numbered to match.
    for (int i = 1; i <= 9; ++i)
        k << ui::GridColumn(QStringLiteral("NAZWAK%1").arg(i), QStringLiteral("Kolumna%1").arg(i), 100);
    for (const char *p : {"ID", "ID_TYPU", "ORIENTACJA", "TYP_nazwa"})
        k << ui::GridColumn(QString::fromLatin1(p));
    DBGrid1->setColumns(k);
    DBGrid2 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DMZ->dscWydruki);
    DBGrid2->setColumns({ui::GridColumn(QStringLiteral("DATA"), QStringLiteral("Za okres"), 80),
                         ui::GridColumn(QStringLiteral("TYTUL"), QStringLiteral("Tytuł wydruku"), 200)});
    btnNowySzablon = akcja(this, "btnNowySzablon", QStringLiteral("Nowy szablon"));
    btnKolumny = akcja(this, "btnKolumny", QStringLiteral("KOLUMNY"));
    btnWiersze = akcja(this, "btnWiersze", QStringLiteral("WIERSZE"));
    btnKasujSzablon = akcja(this, "btnKasujSzablon", QStringLiteral("Kasuj szablon"));
    PowielSZABLON_ALGORYTM1 = akcja(this, "PowielSZABLON_ALGORYTM1", QStringLiteral("Powiel SZABLON-ALGORYTM"));
    btnDodajWydruk = akcja(this, "btnDodajWydruk", QStringLiteral("Nowy wydruk"), QKeySequence(Qt::Key_Insert),
                           QStringLiteral("Twórz nowy wydruk na podstawie szablonu"));
    btnUsunWydruk = akcja(this, "btnUsunWydruk", QStringLiteral("Kasuj wydruk"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                          QStringLiteral("Skasuj wybrany wydruk"));
    btnWybierzWydruk = akcja(this, "btnWybierzWydruk", QStringLiteral("Wybierz"), {}, QStringLiteral("Wybierz wydruk"));
    actZamknij = akcja(this, "actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(btnNowySzablon, &QAction::triggered, this, [this] { btnNowySzablonClick(); });
    connect(btnKolumny, &QAction::triggered, this, [this] { btnKolumnyClick(); });
    connect(btnWiersze, &QAction::triggered, this, [this] { btnWierszeClick(); });
    connect(btnKasujSzablon, &QAction::triggered, this, [this] { btnKasujSzablonClick(); });
    connect(PowielSZABLON_ALGORYTM1, &QAction::triggered, this, [this] { PowielSZABLON_ALGORYTM1Click(); });
    connect(btnDodajWydruk, &QAction::triggered, this, [this] { btnDodajWydrukClick(); });
    connect(btnUsunWydruk, &QAction::triggered, this, [this] { btnUsunWydrukClick(); });
    connect(btnWybierzWydruk, &QAction::triggered, this, [this] { btnWybierzWydrukClick(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { btnWierszeClick(); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { btnWybierzWydrukClick(); });
    // The menu names the two editors by what they describe; the buttons keep their short captions.
    auto *pmiKolumny = ui::named(new QAction(QStringLiteral("KOLUMNY-opis"), this), QStringLiteral("pmiKolumny"));
    auto *pmiWiersze = ui::named(new QAction(QStringLiteral("WIERSZE-opis"), this), QStringLiteral("pmiWiersze"));
    // The menu entries trigger the button actions, so a handler, with its checks, is reached by
    // one path from both places.
    connect(pmiKolumny, &QAction::triggered, btnKolumny, &QAction::trigger);
    connect(pmiWiersze, &QAction::triggered, btnWiersze, &QAction::trigger);
    for (QAction *a : {btnNowySzablon, pmiKolumny, pmiWiersze, btnKasujSzablon, PowielSZABLON_ALGORYTM1})
        DBGrid1->addAction(a);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {btnDodajWydruk, btnUsunWydruk, btnWybierzWydruk})
        DBGrid2->addAction(a);
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);

    pnlCzekaj = ui::named(new QLabel(this), QStringLiteral("pnlCzekaj"));
    pnlCzekaj->hide();
    cgGenerowanie = ui::named(new ui::Gauge(this), QStringLiteral("cgGenerowanie"));
    cgGenerowanie->hide();
    auto *lewy = new QWidget(this);
    auto *l = new QVBoxLayout(lewy);
    auto *pl = new QHBoxLayout;
    for (QAction *a : {btnNowySzablon, btnKolumny, btnWiersze, btnKasujSzablon})
        pl->addWidget(przycisk(lewy, a));
    pl->addStretch(1);
    l->addLayout(pl);
    l->addWidget(DBGrid1, 1);
    auto *prawy = new QWidget(this);
    auto *p = new QVBoxLayout(prawy);
    p->addWidget(new QLabel(QStringLiteral("W y d r u k i      w/g  wybranego szablonu:"), prawy));
    auto *pp = new QHBoxLayout;
    for (QAction *a : {btnDodajWydruk, btnUsunWydruk, btnWybierzWydruk})
        pp->addWidget(przycisk(prawy, a));
    pp->addStretch(1);
    p->addLayout(pp);
    p->addWidget(DBGrid2, 1);
    auto *podzial = new QSplitter(this);
    podzial->addWidget(lewy);
    podzial->addWidget(prawy);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(podzial, 1);
    uklad->addWidget(pnlCzekaj);
    uklad->addWidget(cgGenerowanie);
    resize(720, 570);
    // Opened last, when the grids and the notice exist for the data to show in.
    vOtworzDane();
}

TfrmSzablony::~TfrmSzablony()
{
    if (frmSzablony == this)
        frmSzablony = nullptr;
    // The query belongs to the data module and can outlive this window, so the callback is taken
    // off it. The module itself may already be gone at this point.
    if (DMZ)
        DMZ->queSzablony->afterScroll = nullptr;
}

// Opens what is not open yet; queries another window has already opened are used as they stand.
void TfrmSzablony::vOtworzDane()
{
    if (!DMZ->queTyp->active())
        DMZ->queTyp->open();
    if (!DMZ->queSzablony->active())
        DMZ->queSzablony->open();
    // The printout list follows the current template while this window exists.
    DMZ->queSzablony->afterScroll = [](fb::DataSet &) {
        if (frmSzablony)
            frmSzablony->vPokazWydruki();
    };
    // Needed once by hand: the callback was set after the opening, so it has not run for the
    // template that is current now.
    vPokazWydruki();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// The value 0 stands for no template, whether the query is closed or empty, and the handlers below
// test for it.
int TfrmSzablony::iBiezacySzablon() const
{
    fb::Query *q = DMZ->queSzablony;
    return q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

// The statement is rebuilt and reopened for the current template, so the position in the printout
// list is lost at each call. Without a template it asks for the printouts of template 0.
void TfrmSzablony::vPokazWydruki()
{
    fb::Query *w = DMZ->queWydruki;
    w->close();
    w->setSql({QStringLiteral(" select * from ZE_WYDRUKI where ID_SZABLONU=") + QString::number(iBiezacySzablon())});
    w->open();
}

// Reads the templates again and returns to one of them. A first argument of 0 means the template
// that is current now; a second of 0 means no particular printout.
void TfrmSzablony::vOdswiez(int iIdSzablonu, int iIdWydruku)
{
    fb::Query *q = DMZ->queSzablony;
    // Worked out before the close, as a closed query has no current row to ask.
    const int id = iIdSzablonu ? iIdSzablonu : iBiezacySzablon();
    q->close();
    q->open();
    if (id)
        q->locate(QStringLiteral("ID"), id);
    // Must come before the search for the printout, because it reopens queWydruki and would undo
    // that position.
    vPokazWydruki();
    if (iIdWydruku)
        DMZ->queWydruki->locate(QStringLiteral("ID"), iIdWydruku);
}

void TfrmSzablony::btnNowySzablonClick()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    // The editor's closing enables the list again.
    setEnabled(false);
    zestawienia::vPokaz(new TfrmSzablonyDane(this, 0), mainWindow());
}

void TfrmSzablony::btnKolumnyClick()
{
    if (!iBiezacySzablon()) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    setEnabled(false);
    // Mode 1 edits the current row in place, which is why an empty list is turned away above.
    zestawienia::vPokaz(new TfrmSzablonyDane(this, 1), mainWindow());
}

// No right to change is asked for here, so the rows can be looked at without it; the handlers that
// change rows ask for themselves.
void TfrmSzablony::btnWierszeClick()
{
    if (!iBiezacySzablon()) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    setEnabled(false);
    auto *w = new TfrmSzablonyWiersze(this);
    zestawienia::vPokaz(w, mainWindow());
    // Loads the rows at once. The activation hooked up in showEvent may run the same method again,
    // which does no harm as it reads everything afresh.
    w->FormActivate();
}

void TfrmSzablony::btnKasujSzablonClick()
{
    if (!iBiezacySzablon()) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    if (!zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"),
                     QStringLiteral("Wybrany szablon zostanie usunięty wraz z wydrukami\ndo niego przypisanymi\n\n  Usunąć wybrany "
                                    "szablon  ?")))
        return;
    try {
        // The question has just said that the printouts go with the template, so their list is
        // closed before the delete and does not stay on rows that disappear.
        DMZ->queWydruki->close();
        DMZ->queSzablony->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    // Runs after success and failure alike, since the printout list was closed in both cases.
    vOdswiez();
}

// Copies the current template together with its algorithms. The copy comes with a new algorithm
// type, whose description the closing message asks the user to change.
void TfrmSzablony::PowielSZABLON_ALGORYTM1Click()
{
    const int id = iBiezacySzablon();
    if (!id || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    pnlCzekaj->setText(QStringLiteral("Trwa Powielanie szablonu..."));
    pnlCzekaj->show();
    // Painted at once, because the copying that follows holds the event loop.
    pnlCzekaj->repaint();
    const zestawienia::Wynik w = zestawienia::powielSzablon(id);
    pnlCzekaj->hide();
    if (!w.ok()) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie powielono szablonu.\n") + w.sBlad);
        return;
    }
    // The list of types was read before the copy, so it is reopened to take in the new one.
    DMZ->queTyp->close();
    DMZ->queTyp->open();
    vOdswiez(w.iId);
    ui::showMessage(this, QStringLiteral("Powielono szablon \nUtworzono Nowy Typ z Numerem kolejnym\nZmien opis Typu Algorytmu "));
}

// Generates a printout from the current template and opens it straight away.
void TfrmSzablony::btnDodajWydrukClick()
{
    const int id = iBiezacySzablon();
    if (!id) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    pnlCzekaj->setText(QStringLiteral("Trwa generowanie parametrów wydruku..."));
    pnlCzekaj->show();
    pnlCzekaj->repaint();
    cgGenerowanie->setProgress(0);
    cgGenerowanie->show();
    const zestawienia::Wynik w = zestawienia::generujWydruk(id, postepNa(cgGenerowanie));
    cgGenerowanie->hide();
    pnlCzekaj->hide();
    if (!w.ok()) {
        ui::showMessage(this, w.sBlad);
        ui::showMessage(this, QStringLiteral("Błąd podczas generownia wydruku na podstawie szablonu"));
        return;
    }
    // Puts both lists on the new printout before its window is built, because that window takes
    // its IDs from the current rows of queSzablony and queWydruki.
    vOdswiez(id, w.iId);
    setEnabled(false);
    zestawienia::vPokaz(new TfrmWydrukiWiersze(this), mainWindow());
}

void TfrmSzablony::btnUsunWydrukClick()
{
    fb::Query *w = DMZ->queWydruki;
    if (!w->active() || w->isEmpty()) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    if (!zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany wydruk  ?")))
        return;
    try {
        w->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        // Read again after a failure, so the list shows what the database still holds.
        vPokazWydruki();
    }
}

// Opening a printout asks for no right; its window locks the heading itself for a user who may not
// change it.
void TfrmSzablony::btnWybierzWydrukClick()
{
    fb::Query *w = DMZ->queWydruki;
    // Nothing to open in an empty list.
    if (!w->active() || w->isEmpty()) {
        ui::showMessage(this, QStringLiteral("Brak danych"));
        return;
    }
    setEnabled(false);
    zestawienia::vPokaz(new TfrmWydrukiWiersze(this), mainWindow());
}

void TfrmSzablony::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Taken off before the queries close, so that nothing happening in queSzablony can reopen
    // queWydruki through it.
    DMZ->queSzablony->afterScroll = nullptr;
    DMZ->queSzabWiersze->close();
    DMZ->queWydruki->close();
    DMZ->queSzablony->close();
    if (frmSzablony == this)
        frmSzablony = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The template's header and columns

TfrmSzablonyDane::TfrmSzablonyDane(TfrmSzablony *owner, int iTryb_)
    : ui::MdiChild(QStringLiteral("TfrmSzablonyDane")), iTryb(iTryb_), m_owner(owner)
{
    setOwnerForm(owner);
    fb::Query *q = DMZ->queSzablony;
    if (!DMZ->queTyp->active())
        DMZ->queTyp->open();
    // The row is put into edit or append before the linked edits are made, and it stays in that
    // state until a save or a cancel ends it. Mode 1 changes the current template; otherwise a new
    // row is appended.
    if (iTryb == 1) {
        setCaption(QStringLiteral("Szablony-Zmiana"));
        q->edit();
    } else {
        setCaption(QStringLiteral("Szablony-Dopis"));
        q->append();
        // A new template starts as portrait (0) with all nine columns on the current year (1),
        // including those not shown yet, so a column added later already has a year.
        q->fieldByName(QStringLiteral("ORIENTACJA")).setValue(0);
        for (int i = 1; i <= 9; ++i)
            q->fieldByName(QStringLiteral("JAKABAZA%1").arg(i)).setValue(1);
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    setCaption(QStringLiteral("Szablony - kolumny"));

    cmbTyp = ui::named(new QComboBox(this), QStringLiteral("cmbTyp"));
    const int iTyp = q->fieldByName(QStringLiteral("ID_TYPU")).asInteger();
    // Every set, wherever another window left the shared query.
    fb::Query *t = DMZ->queTyp;
    // idTypow runs parallel to the combo box: entry i of the list is the set with ID idTypow[i].
    // The two have to be filled in the same loop and order.
    for (t->first(); !t->eof(); t->next()) {
        cmbTyp->addItem(t->fieldByName(QStringLiteral("NAZWA")).asString());
        idTypow << t->fieldByName(QStringLiteral("ID")).asInteger();
    }
    DMZ->queTyp->first();
    // An ID that is not among the sets gives index -1, which leaves the box without a choice.
    cmbTyp->setCurrentIndex(int(idTypow.indexOf(iTyp)));
    // The signal comes only from the user's choice, so the index set above writes nothing to the
    // row.
    connect(cmbTyp, &QComboBox::activated, this, [this](int i) {
        fb::Query *s = DMZ->queSzablony;
        if (i >= 0 && i < idTypow.size() && s->isEditing())
            s->fieldByName(QStringLiteral("ID_TYPU")).setValue(idTypow[i]);
    });
    edtNazwa = ui::named(new QLineEdit(this), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(30);
    ui::FieldLink::attach(edtNazwa, DMZ->dscSzablony, QStringLiteral("NAZWA_SZABLONU"));
    edtLiczbaKolumn = ui::named(new QLineEdit(this), QStringLiteral("edtLiczbaKolumn"));
    edtLiczbaKolumn->setMaximumWidth(50);
    ui::FieldLink::attach(edtLiczbaKolumn, DMZ->dscSzablony, QStringLiteral("LICZBA_KOLUMN"));
    // Leaving the column count shows or hides the column panels to match.
    connect(edtLiczbaKolumn, &QLineEdit::editingFinished, this, [this] { vPokazKolumny(); });
    rgOrientacja = ui::named(new ui::RadioGroup(QStringLiteral("Orientacja"), {QStringLiteral("Portret"), QStringLiteral("Pejzaż")}, 0,
                                                this),
                             QStringLiteral("rgOrientacja"));
    rgOrientacja->setValues({0, 1});
    ui::FieldLink::attach(rgOrientacja, DMZ->dscSzablony, QStringLiteral("ORIENTACJA"));
    auto *kolumny = new QGridLayout;
    for (int i = 1; i <= 9; ++i) {
        auto *p = ui::named(new QWidget(this), QStringLiteral("pnl%1").arg(i));
        auto *v = new QVBoxLayout(p);
        v->setContentsMargins(1, 1, 1, 1);
        v->addWidget(new QLabel(QStringLiteral("%1.").arg(i), p));
        auto *e = ui::named(new QLineEdit(p), QStringLiteral("edtNazwaK%1").arg(i));
        e->setMaxLength(25);
        ui::FieldLink::attach(e, DMZ->dscSzablony, QStringLiteral("NAZWAK%1").arg(i));
        auto *r = ui::named(new ui::RadioGroup(QStringLiteral("Za rok:"), {QStringLiteral("Ubiegły"), QStringLiteral("Bieżący")}, 1, p),
                            QStringLiteral("rgRok%1").arg(i));
        // The stored value is not the item's index: "Ubiegły" stores -1 and "Bieżący" stores 1.
        r->setValues({-1, 1});
        ui::FieldLink::attach(r, DMZ->dscSzablony, QStringLiteral("JAKABAZA%1").arg(i));
        v->addWidget(e);
        v->addWidget(r);
        kolumny->addWidget(p, 0, i - 1);
        // These lists count from 0, so column 1 is at index 0 and column 9 at index 8.
        pnl << p;
        edtNazwaK << e;
        rgRok << r;
    }
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Typ algorytmów"), cmbTyp);
    formularz->addRow(QStringLiteral("Nazwa szablonu"), edtNazwa);
    formularz->addRow(QStringLiteral("Liczba kolumn"), edtLiczbaKolumn);
    actZapisz = akcja(this, "actZapisz", QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = akcja(this, "actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] {
        // The window also closes after a save that reported failure if the row is no longer
        // edited, as nothing is left here to correct.
        if (bZapisz() || !DMZ->queSzablony->isEditing())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // Cancelled first, so that canClose finds no edit in progress and asks nothing.
        if (DMZ->queSzablony->isEditing())
            DMZ->queSzablony->cancel();
        close();
    });
    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    // The panel has to accept focus, as bSprawdzDane moves it there to end the typing in the
    // edits.
    pnlDol->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout(pnlDol);
    dol->addStretch(1);
    auto *zapisz = przycisk(pnlDol, actZapisz), *anuluj = przycisk(pnlDol, actAnuluj);
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{zapisz, "D_ZAPISZ"}, {anuluj, "D_ANULUJ"}});
    dol->addWidget(zapisz);
    dol->addWidget(anuluj);
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addLayout(formularz);
    gora->addWidget(rgOrientacja);
    uklad->addLayout(gora);
    uklad->addLayout(kolumny);
    uklad->addWidget(pnlDol);
    setMinimumSize(700, 270);
    // The first call fits the panels to the count already in the row; a new row with no count
    // shows column 1 alone.
    vPokazKolumny();
    // Enter walks the fields; Esc stays the cancel of the record.
    ui::installWindowKeys(this, {.escapeCloses = false});
}

// Fits the window to the number of columns typed.
void TfrmSzablonyDane::vPokazKolumny()
{
    // Brings the text still in the edits into the row, so the count read next is the one on the
    // screen.
    ui::FieldLink::updateAll(DMZ->queSzablony);
    const int n = DMZ->queSzablony->fieldByName(QStringLiteral("LICZBA_KOLUMN")).asInteger();
    // Index i is column i + 1, and index 0 is left out so that column 1 stays visible. With a
    // count of 3, indexes 1 and 2 are shown and 3 to 8 hidden.
    for (int i = 1; i < 9; ++i)
        pnl[i]->setVisible(i + 1 <= n);
    // Each column gets 100 pixels, with 700 as the least: 3 columns give 700, 9 give 900. The
    // height can stay larger than 270 but not go below it.
    resize(std::max(700, 100 * n), std::max(height(), 270));
}

bool TfrmSzablonyDane::bSprawdzDane()
{
    fb::Query *q = DMZ->queSzablony;
    // Moving the focus ends the typing in progress; updateAll then writes the linked edits into
    // the row that is tested below.
    pnlDol->setFocus();
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    if (q->fieldByName(QStringLiteral("ID_TYPU")).isNull())
        bledy.dodaj(QStringLiteral(".Brak typu Algorytmu !\n"));
    if (q->fieldByName(QStringLiteral("NAZWA_SZABLONU")).asString().isEmpty())
        bledy.dodaj(QStringLiteral(".Brak opisu szablonu !\n"));
    const int n = q->fieldByName(QStringLiteral("LICZBA_KOLUMN")).asInteger();
    // The row has fields for nine columns, so 1 to 9 pass, while 0 and 10 are refused.
    if (n <= 0 || n >= 10)
        bledy.dodaj(QStringLiteral(".Nieprawidłowa liczba kolumn   ( 1-9) !\n"));
    const fb::Field &o = q->fieldByName(QStringLiteral("ORIENTACJA"));
    if (o.isNull() || (o.asInteger() != 0 && o.asInteger() != 1))
        bledy.dodaj(QStringLiteral(".Brak wstawionej orientacji wydruku !\n"));
    if (!bledy.bPokaz(this, QStringLiteral(" Błędy: \n")))
        return false;
    // Advice only: three or more columns in portrait are still saved.
    if (n > 2 && o.asInteger() == 0)
        ui::MessageBox::show(this, QStringLiteral("Uwaga !! "), QStringLiteral("Liczba kolumn > 2 zalecana Orientacja ->Pejzaż"));
    return true;
}

// With no edit in progress there is nothing to save and the answer is true. A false answer means a
// refused check or an exception, which has been shown to the user by then.
bool TfrmSzablonyDane::bZapisz()
{
    fb::Query *q = DMZ->queSzablony;
    if (!q->isEditing())
        return true;
    try {
        if (!bSprawdzDane())
            return false;
        DMZ->vZapiszWiersz(q, QStringLiteral("GEN_ZE_SZABLONY_ID"), true);
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        return false;
    }
}

bool TfrmSzablonyDane::canClose()
{
    return bPytanie(this, DMZ->queSzablony, QStringLiteral("Czy Zapisać zmiany w definicji szablonu ?"), [this] { return bZapisz(); });
}

void TfrmSzablonyDane::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (m_owner) {
        m_owner->setEnabled(true);
        // Hands over the row that is current now, so the list lands on the template just saved.
        // After a cancelled addition it is whichever row the query returned to, and 0 if there is
        // none.
        m_owner->vOdswiez(DMZ->queSzablony->active() && !DMZ->queSzablony->isEmpty()
                              ? DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger()
                              : 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The template's rows

TfrmSzablonyWiersze::TfrmSzablonyWiersze(TfrmSzablony *owner) : ui::MdiChild(QStringLiteral("TfrmSzablonyWiersze")), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Szablony - wiersze"));
    // Both IDs are kept from the opening on, so later reloads do not depend on where queSzablony
    // stands by then.
    iIdSzablonu = DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger();
    iIdTypu = DMZ->queSzablony->fieldByName(QStringLiteral("ID_TYPU")).asInteger();
    lblZestaw = ui::named(new QLabel(DMZ->queSzablony->fieldByName(QStringLiteral("TYP_nazwa")).asString(), this),
                          QStringLiteral("lblZestaw"));
    grdPozycje = ui::named(new ui::DBGrid(this), QStringLiteral("grdPozycje"));
    grdPozycje->setDataSource(DMZ->dscSzabWiersze);
    QList<ui::GridColumn> k = {ui::GridColumn(QStringLiteral("NR_POZ"), QStringLiteral("Poz."), 50),
                               ui::GridColumn(QStringLiteral("POGRUBIENIE_calc"), QStringLiteral("Pogrubienie"), 60),
                               ui::GridColumn(QStringLiteral("NAZWA_POZYCJI_CZ1"), QStringLiteral("Symbol"), 60),
                               ui::GridColumn(QStringLiteral("NAZWA_POZYCJI_CZ2"), QStringLiteral("Opis wiersza"), 260)};
    // Shows the symbols, Alg1 to Alg9, rather than the algorithm IDs the row stores in ID_ALG1 to
    // ID_ALG9.
    for (int i = 1; i <= 9; ++i)
        k << ui::GridColumn(QStringLiteral("Alg%1").arg(i), QStringLiteral("K%1").arg(i), 45);
    grdPozycje->setColumns(k);
    btnDodaj = akcja(this, "btnDodaj", QStringLiteral("Nowy wiersz"), QKeySequence(Qt::Key_Insert));
    btnModyfikuj = akcja(this, "btnModyfikuj", QStringLiteral("Modyfikuj wiersz"), QKeySequence(Qt::Key_F2));
    btnUsun = akcja(this, "btnUsun", QStringLiteral("Kasuj wiersz"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    WstawAlgorytmZKolumny1 = akcja(this, "WstawAlgorytmZKolumny1", QStringLiteral("Wstaw algorytm z kolumny"));
    actZamknij = akcja(this, "actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(btnDodaj, &QAction::triggered, this, [this] { btnDodajClick(); });
    connect(btnModyfikuj, &QAction::triggered, this, [this] { btnModyfikujClick(); });
    connect(btnUsun, &QAction::triggered, this, [this] { btnUsunClick(); });
    connect(WstawAlgorytmZKolumny1, &QAction::triggered, this, [this] { WstawAlgorytmZKolumny1Click(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(grdPozycje, &QAbstractItemView::doubleClicked, this, [this] { btnModyfikujClick(); });
    // The copying of a column is reached from this context menu only; the bar below gets the other
    // three actions.
    for (QAction *a : {btnDodaj, btnModyfikuj, btnUsun, WstawAlgorytmZKolumny1})
        grdPozycje->addAction(a);
    grdPozycje->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *pasek = new QHBoxLayout;
    for (QAction *a : {btnDodaj, btnModyfikuj, btnUsun})
        pasek->addWidget(przycisk(this, a));
    pasek->addWidget(lblZestaw);
    pasek->addStretch(1);
    pnlCzekaj = ui::named(new QLabel(this), QStringLiteral("pnlCzekaj"));
    pnlCzekaj->hide();
    cgGenerowanie = ui::named(new ui::Gauge(this), QStringLiteral("cgGenerowanie"));
    cgGenerowanie->hide();
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(grdPozycje, 1);
    uklad->addWidget(pnlCzekaj);
    uklad->addWidget(cgGenerowanie);
    resize(900, 600);
}

// Hooks up the activation once, at the first showing that has a main window.
void TfrmSzablonyWiersze::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Reloads everything on each activation and after a child window closes, so it must be possible to
// run it repeatedly. Faults end in a message here and do not leave the method.
void TfrmSzablonyWiersze::FormActivate()
{
    try {
        // Loaded before the rows, because the rows' symbol columns are looked up in this set.
        vAlgorytmyZestawu(iIdTypu);
        vOtworzWiersze(DMZ->queSzabWiersze, QStringLiteral("ZE_SZABLONY_WIERSZE"), QStringLiteral("ID_SZABLONU"), iIdSzablonu);
        // A template without rows gets them generated from the algorithms of its set. This also
        // happens after the last row has been deleted, at the next activation.
        if (DMZ->queSzabWiersze->isEmpty())
            vUtworzWiersze();
        else if (iIdWiersza)
            DMZ->queSzabWiersze->locate(QStringLiteral("ID"), iIdWiersza);
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// Generates the first rows of a template. The notice and gauge are repainted by hand, as the work
// holds the event loop.
void TfrmSzablonyWiersze::vUtworzWiersze()
{
    pnlCzekaj->setText(QStringLiteral("Tworzenie wierszy na podstawie algorytmów"));
    pnlCzekaj->show();
    pnlCzekaj->repaint();
    cgGenerowanie->setProgress(0);
    cgGenerowanie->show();
    const zestawienia::Wynik w = zestawienia::utworzWiersze(iIdSzablonu, iIdTypu, postepNa(cgGenerowanie));
    pnlCzekaj->hide();
    cgGenerowanie->hide();
    if (!w.ok())
        ui::error(this, QStringLiteral("Błąd"), w.sBlad);
    // The open cursor was read while the template was still empty, so it is reopened to show the
    // new rows; after a failure it shows what there is.
    vOtworzWiersze(DMZ->queSzabWiersze, QStringLiteral("ZE_SZABLONY_WIERSZE"), QStringLiteral("ID_SZABLONU"), iIdSzablonu);
}

void TfrmSzablonyWiersze::btnDodajClick()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    fb::Query *q = DMZ->queSzabWiersze;
    // Keeps the row to return to if the editor is cancelled. A successful save replaces it with
    // the ID of the saved row.
    iIdWiersza = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    setEnabled(false);
    zestawienia::vPokaz(new TfrmSzablonyWierszeDane(this, 0), mainWindow());
}

void TfrmSzablonyWiersze::btnModyfikujClick()
{
    fb::Query *q = DMZ->queSzabWiersze;
    // Handed over before any right is asked for, because btnDodajClick asks the same question
    // itself.
    if (q->isEmpty()) {
        btnDodajClick();
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    iIdWiersza = q->fieldByName(QStringLiteral("ID")).asInteger();
    setEnabled(false);
    zestawienia::vPokaz(new TfrmSzablonyWierszeDane(this, 1), mainWindow());
}

void TfrmSzablonyWiersze::btnUsunClick()
{
    fb::Query *q = DMZ->queSzabWiersze;
    if (q->isEmpty() || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral(" Usunąć wybrany wiersz z szablonu")))
        return;
    try {
        q->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // Undoes the delete while keeping the transaction's context for the other open cursors.
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

void TfrmSzablonyWiersze::WstawAlgorytmZKolumny1Click()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    // The small window's closing enables this one and reloads its rows.
    setEnabled(false);
    zestawienia::vPokaz(new TfrmSzablonyWierszeWstaw(this), mainWindow(), {}, true);
}

void TfrmSzablonyWiersze::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // The row cursor is closed here, but queAlgorytm stays open with this template's set.
    DMZ->queSzabWiersze->close();
    if (m_owner)
        m_owner->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// One row of a template

TfrmSzablonyWierszeDane::TfrmSzablonyWierszeDane(TfrmSzablonyWiersze *owner, int iTryb_)
    : ui::MdiChild(QStringLiteral("TfrmSzablonyWierszeDane")), iTryb(iTryb_), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Przypisanie Algorytmu dla wybranej Pozycji"));
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    fb::Query *q = DMZ->queSzabWiersze;
    // Without an owner there is no set to ask for, and type 0 is used instead.
    if (!DMZ->queAlgorytm->active())
        vAlgorytmyZestawu(owner ? owner->iIdTypu : 0);
    if (iTryb == 0) {
        q->append();
        q->fieldByName(QStringLiteral("ID_SZABLONU")).setValue(owner ? owner->iIdSzablonu : 0);
        // The value 0 in ID_ALG1 to ID_ALG9 means that the column has no algorithm. It is set for
        // all nine, also those the template does not show.
        for (int i = 1; i <= 9; ++i)
            q->fieldByName(QStringLiteral("ID_ALG%1").arg(i)).setValue(0);
        q->fieldByName(QStringLiteral("POGRUBIENIE")).setValue(0);
    } else {
        q->edit();
    }
    edtPozycja = ui::named(new QLineEdit(this), QStringLiteral("edtPozycja"));
    ui::FieldLink::attach(edtPozycja, DMZ->dscSzabWiersze, QStringLiteral("NR_POZ"));
    edtSymbol = ui::named(new QLineEdit(this), QStringLiteral("edtSymbol"));
    edtSymbol->setMaxLength(10);
    ui::FieldLink::attach(edtSymbol, DMZ->dscSzabWiersze, QStringLiteral("NAZWA_POZYCJI_CZ1"));
    edtOpis = ui::named(new QLineEdit(this), QStringLiteral("edtOpis"));
    edtOpis->setMaxLength(60);
    ui::FieldLink::attach(edtOpis, DMZ->dscSzabWiersze, QStringLiteral("NAZWA_POZYCJI_CZ2"));
    rgCzcionka = ui::named(new ui::RadioGroup(QStringLiteral("Czcionka"), {QStringLiteral("Normalna "), QStringLiteral("Pogrubiona ")},
                                              0, this),
                           QStringLiteral("rgCzcionka"));
    rgCzcionka->setValues({0, 1});
    ui::FieldLink::attach(rgCzcionka, DMZ->dscSzabWiersze, QStringLiteral("POGRUBIENIE"));
    auto *kolumny = new QGridLayout;
    // Taken from the template's current row, so queSzablony must still stand on the template whose
    // row is edited.
    const int iKolumn = DMZ->queSzablony->fieldByName(QStringLiteral("LICZBA_KOLUMN")).asInteger();
    for (int i = 1; i <= 9; ++i) {
        auto *p = ui::named(new QWidget(this), QStringLiteral("pnl%1").arg(i));
        auto *v = new QVBoxLayout(p);
        v->addWidget(new QLabel(QStringLiteral("%1.").arg(i), p));
        v->addWidget(ui::named(new QLabel(DMZ->queSzablony->fieldByName(QStringLiteral("NAZWAK%1").arg(i)).asString(), p),
                               QStringLiteral("p%1").arg(i)));
        auto *e = ui::named(new QLineEdit(p), QStringLiteral("edtAlg%1").arg(i));
        e->setMaxLength(4);
        // These edits are not linked to a field: they show the looked-up symbol, while the row
        // stores an ID. The change from one to the other is made in edtAlgExit and FormActivate.
        e->setText(q->fieldByName(QStringLiteral("Alg%1").arg(i)).asString());
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, i] { edtAlgExit(i); });
        v->addWidget(e);
        // Column 1 is shown whatever the count says; with a count of 4, panels 5 to 9 are hidden
        // but still exist.
        p->setVisible(i == 1 || i <= iKolumn);
        kolumny->addWidget(p, 0, i - 1);
        edtAlg << e;
    }
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Pozycja"), edtPozycja);
    formularz->addRow(QStringLiteral("Symbol:"), edtSymbol);
    formularz->addRow(QStringLiteral("Opis wiersza"), edtOpis);
    actZapisz = akcja(this, "actZapisz", QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = akcja(this, "actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] {
        // Closes after a good save, and also when the save failed but left no edit behind.
        if (bZapisz() || !DMZ->queSzabWiersze->isEditing())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // The edit is dropped before closing, so canClose has no reason to ask.
        if (DMZ->queSzabWiersze->isEditing())
            DMZ->queSzabWiersze->cancel();
        close();
    });
    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    pnlDol->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout(pnlDol);
    dol->addStretch(1);
    dol->addWidget(przycisk(pnlDol, actZapisz));
    dol->addWidget(przycisk(pnlDol, actAnuluj));
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addLayout(formularz);
    gora->addWidget(rgCzcionka);
    uklad->addLayout(gora);
    uklad->addLayout(kolumny);
    uklad->addWidget(pnlDol);
    setMinimumSize(700, 260);
    resize(std::max(700, 100 * iKolumn), 260);
    ui::installWindowKeys(this, {.escapeCloses = false});
}

// A mouse press in a symbol edit opens the algorithm picker and is not passed on, so typing a
// symbol means reaching the edit from the keyboard.
bool TfrmSzablonyWierszeDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < edtAlg.size(); ++i)
            if (obiekt == edtAlg[i]) {
                // The list counts from 0 and the columns from 1, so a press in edtAlg[2] picks for
                // column 3.
                edtAlgClick(i + 1);
                return true;
            }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Turns the symbol typed for column n into the algorithm's ID in the row. An unknown symbol is
// reported and leaves the column without an algorithm.
void TfrmSzablonyWierszeDane::edtAlgExit(int n)
{
    fb::Query *q = DMZ->queSzabWiersze;
    // A nonzero iKolumna means the picker is open for a column. The loss of focus that it causes
    // must not check the text, since the pick will replace it.
    if (!q->isEditing() || n < 1 || n > 9 || iKolumna)
        return;
    QLineEdit *e = edtAlg[n - 1];
    const QString s = e->text();
    fb::Field &pole = q->fieldByName(QStringLiteral("ID_ALG%1").arg(n));
    // Leaving a cell unchanged asks nothing.
    if (s == q->fieldByName(QStringLiteral("Alg%1").arg(n)).asString() && !s.isEmpty())
        return;
    fb::Query *a = DMZ->queAlgorytm;
    bool bJest = false;
    // The search goes on past symbols that merely begin with the text, because this set is in ID
    // order. If A10 comes before A1, typing "A1" passes A10 and still finds A1.
    for (a->first(); !a->eof(); a->next())
        if (a->fieldByName(QStringLiteral("SYMBOL")).asString().startsWith(s)) {
            bJest = !s.isEmpty() && a->fieldByName(QStringLiteral("SYMBOL")).asString() == s;
            if (bJest)
                break;
        }
    if (bJest) {
        pole.setValue(a->fieldByName(QStringLiteral("ID")).asInteger());
        return;
    }
    // An empty edit over a column with no algorithm is fine. Emptying a column that had one gets
    // past this line, so the message appears and the binding is dropped.
    if (s.isEmpty() && (pole.isNull() || pole.asInteger() == 0))
        return;
    ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Brak takiego algorytmu "));
    // Column 2 goes back to null and the others to 0; the test above takes both as having no
    // algorithm.
    if (n == 2)
        pole.clear();
    else
        pole.setValue(0);
    e->clear();
}

// Opens the picker on the algorithm the column has now and remembers the column, which
// FormActivate needs to place the result.
void TfrmSzablonyWierszeDane::edtAlgClick(int n)
{
    iKolumna = n;
    // A result left from an earlier pick would otherwise be applied if this one is abandoned.
    Tag = 0;
    setEnabled(false);
    const int iId = DMZ->queSzabWiersze->fieldByName(QStringLiteral("ID_ALG%1").arg(n)).asInteger();
    zestawienia::vPokaz(new TfrmAlgorytm(this, true, iId, m_owner ? m_owner->iIdTypu : 0), mainWindow());
}

void TfrmSzablonyWierszeDane::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

void TfrmSzablonyWierszeDane::FormActivate()
{
    // Copied and zeroed first, so that edtAlgExit checks typed text again and a later activation
    // does not apply the same pick a second time.
    const int n = iKolumna;
    iKolumna = 0;
    // The picker shares queAlgorytm's set; the rows' look-ups need it again.
    if (m_owner)
        vAlgorytmyZestawu(m_owner->iIdTypu);
    // Either no picker was open or it was closed without a choice; the column keeps what it had.
    if (n < 1 || Tag <= 0)
        return;
    fb::Query *q = DMZ->queSzabWiersze;
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("ID_ALG%1").arg(n)).setValue(Tag);
    // Storing the ID makes the row's look-up field give the symbol. This works only because the
    // set was reloaded above.
    edtAlg[n - 1]->setText(q->fieldByName(QStringLiteral("Alg%1").arg(n)).asString());
}

// The position is the one thing required: a row with no algorithm in any column is accepted.
bool TfrmSzablonyWierszeDane::bSprawdzDane()
{
    fb::Query *q = DMZ->queSzabWiersze;
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    if (q->fieldByName(QStringLiteral("NR_POZ")).isNull())
        bledy.dodaj(QStringLiteral(".Brak pozycji !\n"));
    return bledy.bPokaz(this, QStringLiteral(" Błędy: \n"));
}

bool TfrmSzablonyWierszeDane::bZapisz()
{
    fb::Query *q = DMZ->queSzabWiersze;
    // Has to come first: the edit that loses the focus runs edtAlgExit, which settles its ID
    // before the row is checked and posted.
    pnlDol->setFocus();
    if (!q->isEditing())
        return false;
    try {
        if (!bSprawdzDane())
            return false;
        DMZ->vZapiszWiersz(q, QStringLiteral("GEN_ZE_SZABLONY_WIERSZE_ID"), true);
        // The owner then returns to this row when it reloads, also when the row is new and got its
        // ID during the save.
        if (m_owner)
            m_owner->iIdWiersza = q->fieldByName(QStringLiteral("ID")).asInteger();
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        return false;
    }
}

bool TfrmSzablonyWierszeDane::canClose()
{
    return bPytanie(this, DMZ->queSzabWiersze, QStringLiteral("Czy Zapisać zmiany w wierszach szablonu ?"),
                    [this] { return bZapisz(); });
}

void TfrmSzablonyWierszeDane::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (m_owner) {
        m_owner->setEnabled(true);
        // Called directly, so the rows are read again and the cursor goes to iIdWiersza without
        // waiting for an activation.
        m_owner->FormActivate();
    }
}

// ---------------------------------------------------------------------------------------------
// A column's algorithms copied into another

TfrmSzablonyWierszeWstaw::TfrmSzablonyWierszeWstaw(TfrmSzablonyWiersze *owner)
    : ui::MdiChild(QStringLiteral("TfrmSzablonyWierszeWstaw")), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Powielanie kolumn"));
    Edit1 = ui::named(new QLineEdit(this), QStringLiteral("Edit1"));
    Edit2 = ui::named(new QLineEdit(this), QStringLiteral("Edit2"));
    actZapisz = akcja(this, "actZapisz", QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = akcja(this, "actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] { btnZapiszClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Wstaw algorytm z kolumny :"), Edit1);
    formularz->addRow(QStringLiteral("do kolumny :"), Edit2);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(przycisk(this, actZapisz));
    dol->addWidget(przycisk(this, actAnuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(formularz);
    uklad->addLayout(dol);
    resize(330, 160);
}

// Passes the two column numbers on as typed; kopiujKolumne has the say on whether they are usable.
// The window closes after a fault as well, so another try starts from the menu again.
void TfrmSzablonyWierszeWstaw::btnZapiszClick()
{
    if (m_owner) {
        const zestawienia::Wynik w = zestawienia::kopiujKolumne(m_owner->iIdSzablonu, Edit1->text(), Edit2->text());
        if (!w.ok())
            ui::error(this, QStringLiteral("Błąd"), w.sBlad);
    }
    close();
}

void TfrmSzablonyWierszeWstaw::closing()
{
    // Closed so that no row from before the copying stays on show; the owner's FormActivate opens
    // it again with the new contents.
    DMZ->queSzabWiersze->close();
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->FormActivate();
    }
}

// ---------------------------------------------------------------------------------------------
// One printout

TfrmWydrukiWiersze::TfrmWydrukiWiersze(TfrmSzablony *owner) : ui::MdiChild(QStringLiteral("TfrmWydrukiWiersze")), m_owner(owner)
{
    frmWydrukiWiersze = this;
    setOwnerForm(owner);
    setCaption(DMZ->queSzablony->fieldByName(QStringLiteral("NAZWA_SZABLONU")).asString());
    edtData = ui::named(new QLineEdit(this), QStringLiteral("edtData"));
    ui::FieldLink::attach(edtData, DMZ->dscWydruki, QStringLiteral("DATA"));
    edtTytul = ui::named(new QLineEdit(this), QStringLiteral("edtTytul"));
    edtTytul->setMaxLength(30);
    ui::FieldLink::attach(edtTytul, DMZ->dscWydruki, QStringLiteral("TYTUL"));
    rgOrientacja = ui::named(new ui::RadioGroup(QStringLiteral("Orientacja"), {QStringLiteral("Portret"), QStringLiteral("Pejzaż")}, 0,
                                                this),
                             QStringLiteral("rgOrientacja"));
    rgOrientacja->setValues({0, 1});
    ui::FieldLink::attach(rgOrientacja, DMZ->dscWydruki, QStringLiteral("ORIENTACJA"));
    grdPozycje = ui::named(new ui::DBGrid(this), QStringLiteral("grdPozycje"));
    grdPozycje->setDataSource(DMZ->dscWydrWiersze);
    QList<ui::GridColumn> k = {ui::GridColumn(QStringLiteral("NR_POZ"), QStringLiteral("Poz."), 45),
                               ui::GridColumn(QStringLiteral("NAZWA_POZYCJI_CZ1"), QStringLiteral("Symbol"), 50),
                               ui::GridColumn(QStringLiteral("NAZWA_POZYCJI_CZ2"), QStringLiteral("Opis wiersza"), 250),
                               ui::GridColumn(QStringLiteral("Alg1"), QStringLiteral("K1"), 45)};
    // The nine amounts are in WARTOSC1 to WARTOSC9; bEdytujWartosc reads the column number from
    // the end of such a name.
    for (int i = 1; i <= 9; ++i)
        k << ui::GridColumn(QStringLiteral("WARTOSC%1").arg(i), QStringLiteral("Wartość %1").arg(i), 90);
    grdPozycje->setColumns(k);
    grdPozycje->installEventFilter(this);
    // The amount edit is a child of the grid's viewport, because visualRect gives a cell's place
    // in the viewport's coordinates.
    edtWartosc = ui::named(new QLineEdit(grdPozycje->viewport()), QStringLiteral("edtWartosc"));
    edtWartosc->setAlignment(Qt::AlignRight);
    edtWartosc->hide();
    // Both the grid and the edit are watched: keys in the grid open the edit, and Enter or Esc in
    // the edit ends it.
    edtWartosc->installEventFilter(this);
    btnPobierz = akcja(this, "btnPobierz", QStringLiteral("Pobierz"), {}, QStringLiteral("Pobiera wartości z kont"));
    btnWydruk = akcja(this, "btnWydruk", QStringLiteral("Wydruk"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      QStringLiteral("Pobiera wartości z kont"));
    actZamknij = akcja(this, "actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(btnPobierz, &QAction::triggered, this, [this] { btnPobierzClick(); });
    connect(btnWydruk, &QAction::triggered, this, [this] { btnWydrukClick(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    pnlCzekaj = ui::named(new QWidget(this), QStringLiteral("pnlCzekaj"));
    lblCzekaj = new QLabel(pnlCzekaj);
    cgNaliczanie = ui::named(new ui::Gauge(pnlCzekaj), QStringLiteral("cgNaliczanie"));
    auto *c = new QVBoxLayout(pnlCzekaj);
    c->addWidget(lblCzekaj);
    c->addWidget(cgNaliczanie);
    pnlCzekaj->hide();
    auto *pasek = new QHBoxLayout;
    auto *pobierz = przycisk(this, btnPobierz), *wydruk = przycisk(this, btnWydruk);
    ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{pobierz, 34}, {wydruk, 11}});
    pasek->addWidget(pobierz);
    pasek->addWidget(wydruk);
    pasek->addWidget(new QLabel(QStringLiteral("Za okres:"), this));
    pasek->addWidget(edtData);
    pasek->addWidget(new QLabel(QStringLiteral("Tytuł:"), this));
    pasek->addWidget(edtTytul, 1);
    pasek->addWidget(rgOrientacja);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(pnlCzekaj);
    uklad->addWidget(grdPozycje, 1);
    resize(900, 600);
    // Without the right to change, the printout is shown and printed, its heading not edited.
    if (dmMain && uprawnieniaMain()->iPobierzUprawnienieOkna(kKlasa) < 1) {
        edtData->setReadOnly(true);
        edtTytul->setReadOnly(true);
        rgOrientacja->setEnabled(false);
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    vOtworzWiersze();
}

// Takes its IDs from the current rows of queSzablony and queWydruki, then opens the rows of that
// printout. Run again after a fetch, it also puts queAlgorytm back into ID order.
void TfrmWydrukiWiersze::vOtworzWiersze()
{
    iIdSzablonu = DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger();
    iIdTypu = DMZ->queSzablony->fieldByName(QStringLiteral("ID_TYPU")).asInteger();
    iIdWydruku = DMZ->queWydruki->fieldByName(QStringLiteral("ID")).asInteger();
    vAlgorytmyZestawu(iIdTypu);
    ::vOtworzWiersze(DMZ->queWydrWiersze, QStringLiteral("ZE_WYDRUKI_WIERSZE"), QStringLiteral("ID_WYDRUKU"), iIdWydruku);
    // Affects the display only: two decimal places are shown, while the amounts themselves carry
    // up to four.
    for (int i = 1; i <= 9; ++i)
        if (fb::Field *f = DMZ->queWydrWiersze->findField(QStringLiteral("WARTOSC%1").arg(i)))
            f->displayFormat = QStringLiteral("### ### ##0.00");
}

// Saves the date, title and orientation if they were changed; true also when there was nothing to
// save.
bool TfrmWydrukiWiersze::bZapiszNaglowek()
{
    fb::Query *w = DMZ->queWydruki;
    // Must come before the test for editing, because text still in an edit may not have reached
    // the row yet.
    ui::FieldLink::updateAll(w);
    if (!w->isEditing())
        return true;
    try {
        // Called without a generator name: the printout's row already exists and keeps its ID.
        DMZ->vZapiszWiersz(w);
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        return false;
    }
}

// Computes the algorithms for the printout's month and stores the amounts. The previous year is
// computed first when a column needs it, then the current one, and wstawWartosci writes both into
// the rows.
void TfrmWydrukiWiersze::btnPobierzClick()
{
    // The fetch writes the computed values into the printout.
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    // An amount being typed and the heading are stored first; if either is refused the fetch does
    // not start, and the typed text stays.
    if (!bZapiszWiersze() || !bZapiszNaglowek())
        return;
    fb::Query *w = DMZ->queWydruki;
    const QDate data = w->fieldByName(QStringLiteral("DATA")).asDate();
    if (w->fieldByName(QStringLiteral("DATA")).isNull() || !data.isValid()) {
        ui::showMessage(this, QStringLiteral("Brak wstawionego okresu"));
        return;
    }
    pnlCzekaj->show();
    fb::Query *a = DMZ->queAlgorytm;
    try {
        // The computation walks the set in symbol order, so it is reopened that way; the error
        // paths below that reload it return it to ID order.
        vAlgorytmyZestawu(iIdTypu, QStringLiteral(" ORDER BY SYMBOL ASC"));
        a->fetchAll();
        // An empty set still gets a range of 1.
        cgNaliczanie->setMaximum(std::max(a->recordCount(), 1));
        cgNaliczanie->setProgress(0);
        fb::Database *dbPop = dmMain ? sesjaMain()->dbPop : nullptr;
        const bool bUbiegly = zestawienia::bCzyRokUbiegly(iIdWydruku);
        if (bUbiegly && (!dbPop || !dbPop->connected())) {
            // The first year of a company has no previous year: its columns are 0 and the
            // current year is still fetched, rather than nothing at all.
            DMZ->WartosciAlgorytmowPop.clear();
            ui::warning(this, QStringLiteral("Uwaga"),
                        QStringLiteral("Brak połączenia z bazą poprzedniego roku obrachunkowego.\n"
                                       "Kolumny za rok ubiegły otrzymają wartość 0."));
        } else if (bUbiegly) {
            lblCzekaj->setText(QStringLiteral("Trwa pobieranie danych poprzedniego roku"));
            lblCzekaj->repaint();
            // The -1 stands for the previous year, as in the template's year choice. That year is
            // taken up to month 12, while the current one below stops at the month of DATA, so a
            // date of 31 May gives month 5.
            if (!zestawienia::iWyliczAlgorytmy(-1, 12, 2)) {
                pnlCzekaj->hide();
                // The faults collected during the computation, if there are any, are put one per
                // line above the general message.
                ui::showMessage(this, (DMZ->bledyObliczen.isEmpty() ? QString() : DMZ->bledyObliczen.join(QLatin1Char('\n')) +
                                                                                       QLatin1Char('\n')) +
                                          QStringLiteral("Błąd podczas obliczania algorytmów"));
                vAlgorytmyZestawu(iIdTypu);
                return;
            }
        }
        lblCzekaj->setText(QStringLiteral("Proszę czekać ... trwa pobieranie danych "));
        lblCzekaj->repaint();
        if (!zestawienia::iWyliczAlgorytmy(1, data.month(), 2, postepNa(cgNaliczanie))) {
            pnlCzekaj->hide();
            ui::showMessage(this, QStringLiteral("Błąd podczas obliczania algorytmów"));
            vAlgorytmyZestawu(iIdTypu);
            return;
        }
    } catch (const std::exception &e) {
        pnlCzekaj->hide();
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    lblCzekaj->setText(QStringLiteral("Trwa wstawianie wyliczonych kwot..."));
    lblCzekaj->repaint();
    cgNaliczanie->setProgress(0);
    const zestawienia::Wynik wynik = zestawienia::wstawWartosci(iIdWydruku, iIdTypu, postepNa(cgNaliczanie));
    pnlCzekaj->hide();
    // Reopened before the result is examined, so the grid shows what is stored after a failure
    // too.
    vOtworzWiersze();
    if (!wynik.ok()) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), wynik.sBlad);
        return;
    }
    QApplication::beep();
    QApplication::beep();
}

// Collects the printout into a plain structure and hands it to the portrait or landscape report.
// The amount being typed and the heading are saved first, because the data is read back from the
// queries.
void TfrmWydrukiWiersze::btnWydrukClick()
{
    if (!bZapiszWiersze() || !bZapiszNaglowek())
        return;
    fb::Query *w = DMZ->queWydruki;
    const int n = w->fieldByName(QStringLiteral("LICZBA_KOLUMN")).asInteger();
    const bool bPejzaz = w->fieldByName(QStringLiteral("ORIENTACJA")).asInteger() == 1;
    // Advice only; the preview follows in the orientation chosen.
    if (n > 2 && !bPejzaz)
        ui::MessageBox::show(this, QStringLiteral("Uwaga !! "), QStringLiteral("Liczba kolumn > 2 zalecana Orientacja ->Pejzaż"));
    zestawienia::DaneWydruku d;
    try {
        d.sTytul = w->fieldByName(QStringLiteral("TYTUL")).asString();
        const QDate data = w->fieldByName(QStringLiteral("DATA")).asDate();
        d.sData = data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        // The printout keeps its own column count, which may differ from the template's, so the
        // report gets both.
        d.iKolumnWydruku = n;
        d.iKolumnSzablonu = DMZ->queSzablony->fieldByName(QStringLiteral("LICZBA_KOLUMN")).asInteger();
        // The headings come from the template as it is now, so a column renamed later changes the
        // heading of older printouts.
        for (int i = 1; i <= 9; ++i)
            d.naglowki << DMZ->queSzablony->fieldByName(QStringLiteral("NAZWAK%1").arg(i)).asString();
        fb::Query *q = DMZ->queWydrWiersze;
        for (q->first(); !q->eof(); q->next()) {
            zestawienia::WierszWydruku r;
            r.sCz1 = q->fieldByName(QStringLiteral("NAZWA_POZYCJI_CZ1")).asString();
            r.sCz2 = q->fieldByName(QStringLiteral("NAZWA_POZYCJI_CZ2")).asString();
            r.bPogrubiony = q->fieldByName(QStringLiteral("POGRUBIENIE")).asInteger() == 1;
            for (int i = 1; i <= 9; ++i) {
                const fb::Field &v = q->fieldByName(QStringLiteral("WARTOSC%1").arg(i));
                // An empty amount becomes 0 with four decimal places.
                r.wartosci[i - 1] = v.isNull() ? sys::Decimal(0, 4) : v.asDecimal();
                // Lets the report tell an amount of 0 in a computed column from a column without
                // an algorithm.
                r.bAlgorytm[i - 1] = q->fieldByName(QStringLiteral("ID_ALG%1").arg(i)).asInteger() > 0;
            }
            d.wiersze << r;
        }
        // The loop walked the grid's own cursor, so it is brought back from the end to the first
        // row.
        q->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    zestawienia::vPodglad(this, bPejzaz ? zestawienia::raportSzablonu2(d) : zestawienia::raportSzablonu1(d), 40);
}

// Opens the amount edit over the current cell. The answer tells the event filter whether the key
// has been used up: false outside the amount columns or with no rows, so that the grid handles the
// key.
bool TfrmWydrukiWiersze::bEdytujWartosc(const QString &sPoczatek)
{
    fb::Query *q = DMZ->queWydrWiersze;
    const QString sPole = grdPozycje->columnFieldName(grdPozycje->currentIndex().column());
    if (!q->active() || q->isEmpty() || !sPole.startsWith(QLatin1String("WARTOSC")))
        return false;
    // Typing a value changes the printout: refused, and the key taken, without the right.
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return true;
    // "WARTOSC" has seven letters, so what follows them is the column: WARTOSC3 gives 3.
    m_iKolumna = sPole.mid(7).toInt();
    // The row is remembered by ID, since the cursor may stand elsewhere by the time the amount is
    // saved.
    m_iIdWiersza = q->fieldByName(QStringLiteral("ID")).asInteger();
    const fb::Field &f = q->fieldByName(sPole);
    QString sWartosc;
    if (!f.isNull()) {
        const sys::Decimal d = f.asDecimal();
        // Two places are used when they lose nothing: 12.3400 is shown from its rounded value,
        // while 12.3456 keeps all four places and is not cut by a save.
        sWartosc = (d == d.rounded(2) ? d.rounded(2) : d).toString(QLatin1Char(','));
    }
    edtWartosc->setText(sPoczatek.isEmpty() ? sWartosc : sPoczatek);
    edtWartosc->setGeometry(grdPozycje->visualRect(grdPozycje->currentIndex()));
    edtWartosc->show();
    edtWartosc->setFocus();
    // When a digit opened the edit, it is left unselected; otherwise the next digit typed would
    // replace it.
    if (sPoczatek.isEmpty())
        edtWartosc->selectAll();
    return true;
}

// Ends the typing without touching the row. With column and row back at 0, bZapiszWiersze has
// nothing to save.
void TfrmWydrukiWiersze::vPorzucWartosc()
{
    edtWartosc->hide();
    m_iKolumna = m_iIdWiersza = 0;
    grdPozycje->setFocus();
}

// Stores the amount being typed, if there is one; true also means that no edit was open. After
// false the edit stays open with its text.
bool TfrmWydrukiWiersze::bZapiszWiersze()
{
    if (!edtWartosc->isVisible() || m_iKolumna < 1 || m_iKolumna > 9)
        return true;
    const QString sTekst = edtWartosc->text().trimmed();
    // An emptied edit counts as 0, while text that cannot be read as a number gives no value and
    // is refused below.
    std::optional<sys::Decimal> v = sTekst.isEmpty() ? std::optional<sys::Decimal>(sys::Decimal(0, 4)) : sys::Decimal::parse(sTekst);
    // Rounding to four places must change nothing: 1.2345 passes, 1.23456 would become 1.2346 and
    // is refused.
    if (!v || v->rounded(4) != *v) {
        ui::error(this, QStringLiteral("Błąd danych"),
                  QStringLiteral("Nieprawidłowa kwota: \"%1\".\nKwota może mieć najwyżej 4 miejsca po przecinku.").arg(sTekst));
        edtWartosc->setFocus();
        return false;
    }
    fb::Query *q = DMZ->queWydrWiersze;
    try {
        // Goes back to the row on which the edit was opened, in case the cursor has moved since.
        if (q->fieldByName(QStringLiteral("ID")).asInteger() != m_iIdWiersza)
            q->locate(QStringLiteral("ID"), m_iIdWiersza);
        q->edit();
        q->fieldByName(QStringLiteral("WARTOSC%1").arg(m_iKolumna)).setAsDecimal(v->rescaled(4));
        DMZ->vZapiszWiersz(q);
    } catch (const std::exception &e) {
        // The row must not stay in edit after a failure; the typed text survives in edtWartosc for
        // another try.
        if (q->isEditing())
            q->cancel();
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
        edtWartosc->setFocus();
        return false;
    }
    vPorzucWartosc();
    return true;
}

// Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes the key arrive as
// an ordinary key press, so Esc does not reach the window's closing action.
bool TfrmWydrukiWiersze::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const auto typ = zdarzenie->type();
    if (typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride)
        return ui::MdiChild::eventFilter(obiekt, zdarzenie);
    auto *k = static_cast<QKeyEvent *>(zdarzenie);
    const bool bEnter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (obiekt == edtWartosc && (bEnter || k->key() == Qt::Key_Escape)) {
        // The window's Esc closes it; here it only drops the typed value.
        zdarzenie->accept();
        // The same key arrives twice, as the override and as the press; the work is done on the
        // press only.
        if (typ == QEvent::KeyPress) {
            if (bEnter)
                bZapiszWiersze();
            else
                vPorzucWartosc();
        }
        return true;
    }
    if (obiekt == grdPozycje && typ == QEvent::KeyPress) {
        const QString t = k->text();
        // A digit, a minus or a comma opens the edit and becomes its first character, replacing
        // the old amount. Enter and F2 open it with the amount as it stands.
        const bool bCyfra = t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('-') || t[0] == QLatin1Char(','));
        if ((bEnter || k->key() == Qt::Key_F2 || bCyfra) && bEdytujWartosc(bCyfra ? t : QString()))
            return true;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Asks about an open amount edit only. The heading needs no answer: it is saved on the way out,
// and a failure there keeps the window open.
bool TfrmWydrukiWiersze::canClose()
{
    if (edtWartosc->isVisible()) {
        switch (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w wydruku ?"), ui::MessageBox::Icon::Question,
                                     ui::MessageBox::Buttons::YesNoCancel)) {
        case ui::MessageBox::Button::Yes:
            if (!bZapiszWiersze())
                return false;
            break;
        case ui::MessageBox::Button::No:
            vPorzucWartosc();
            break;
        default:
            return false;
        }
    }
    return bZapiszNaglowek();
}

void TfrmWydrukiWiersze::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    DMZ->queWydrWiersze->close();
    if (m_owner) {
        m_owner->setEnabled(true);
        // Reopens the owner's lists on this template and printout, so a changed date or title
        // shows at once.
        m_owner->vOdswiez(iIdSzablonu, iIdWydruku);
    }
    if (frmWydrukiWiersze == this)
        frmWydrukiWiersze = nullptr;
}
