/*
 * Runs two windows over one shared query, DMZ->queBilans: a list of balance sheets with their
 * date, lock, totals and version, and an editor for the row the list stands on. The list opens the
 * editor in append or edit mode and disables itself until the editor closes. The editor lays out
 * numbered positions on four pages, each amount linked to a column of that row, and can fill them
 * from calculated algorithms. Which algorithm feeds which position is kept through
 * DMZ->queBilansPar, whose filter line is rewritten before each use. Edits stay pending in the
 * query until they are saved or cancelled, and canClose asks about a pending one.
 */
#include "tfrmbilans.h"

#include "okna.h"
#include "pozycjebilansu.h"
#include "procedurki.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"
#include "tfrmbilanspar.h"
#include "wydrukbilansu.h"
#include "wydrukizestawien.h"

#include "bases/qzbazy.h"
#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include "corelib/cdane.h"
#include <sys/formats.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Both pointers are set by the constructors and cleared in closing() and in the destructors, but
// only while they still point at the window going away, so a newer window's pointer is not wiped
// by an older one.
TfrmBilans *frmBilans = nullptr;
TfrmBilansDane *frmBilansDane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmBilans");

// The button takes its text, tooltip and enabled state from the action and triggers it, so
// disabling an action such as actPobierz disables its button as well.
QToolButton *przycisk(QWidget *rodzic, QAction *a, const QString &nazwa)
{
    auto *b = ui::named(new QToolButton(rodzic), nazwa);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The list

TfrmBilans::TfrmBilans(QObject *) : ui::MdiChild(kKlasa)
{
    ui::helpAction(this, QStringLiteral("HTML/J_V.html"));
    frmBilans = this;
    setCaption(QStringLiteral("Zestawienie-Bilans"));
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DMZ->dscBilans);
    DBGrid1->setColumns({ui::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80),
                         ui::GridColumn(QStringLiteral("OpisBlokada"), QStringLiteral("Blokada"), 70),
                         ui::GridColumn(QStringLiteral("AKTYWA"), QStringLiteral("Aktywa"), 100),
                         ui::GridColumn(QStringLiteral("PASYWA"), QStringLiteral("Pasywa"), 100),
                         ui::GridColumn(QStringLiteral("WERSJA"), QStringLiteral("Wersja"), 50)});
    // The actions belong to the grid and their shortcuts work only while the focus is in the grid
    // or its children. The tooltip falls back to the action's text when none is given.
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &k, const QString &podp = {}) {
        auto *a = new QAction(tekst, DBGrid1);
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(podp.isEmpty() ? tekst : podp);
        DBGrid1->addAction(a);
        return a;
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Nowa Deklracja"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins"));
    actModyfikuj = akcja("actModyfikuj", QStringLiteral("Zmiana"), QKeySequence(Qt::Key_F2), QStringLiteral("F2"));
    actUsun = akcja("actUsun", QStringLiteral("Kasowanie deklaracji"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    QStringLiteral("Ctrl-Del"));
    Zablokuj = akcja("Zablokuj", QStringLiteral("Zablokuj zmiany w wybranej deklracji"), {});
    Odblokuj1 = akcja("Odblokuj1", QStringLiteral("Odblokuj"), {});
    // The grid's own actions become its context menu, in the order they were added, so a new
    // akcja() call also adds a menu entry.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    btnDodajBilans = przycisk(this, actDodaj, QStringLiteral("btnDodajBilans"));
    btnModyfikujBilans = przycisk(this, actModyfikuj, QStringLiteral("btnModyfikujBilans"));
    btnUsunBilans = przycisk(this, actUsun, QStringLiteral("btnUsunBilans"));
    // The shared list's faces 1, 2 and 3, by their names in the library.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow,
                        {{btnUsunBilans, "D_USUN"}, {btnDodajBilans, "D_DODAJ"}, {btnModyfikujBilans, "D_ZMIEN"}});
    // Shortcut, toolbar button and context menu all end in the same action, so one connection for
    // each action covers the three ways in.
    connect(actDodaj, &QAction::triggered, this, [this] { btnDodajBilansClick(); });
    connect(actModyfikuj, &QAction::triggered, this, [this] { btnModyfikujBilansClick(); });
    connect(actUsun, &QAction::triggered, this, [this] { btnUsunBilansClick(); });
    connect(Zablokuj, &QAction::triggered, this, [this] { vUstawBlokade(1); });
    connect(Odblokuj1, &QAction::triggered, this, [this] { vUstawBlokade(0); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { btnModyfikujBilansClick(); });
    auto *pasek = ui::named(new QWidget(this), QStringLiteral("tlbBilans"));
    // Each button's key stands above it.
    QHBoxLayout *p = ui::keyedButtonRow({{btnUsunBilans, "Ctrl-Del"}, {btnDodajBilans, "Ins"}, {btnModyfikujBilans, "F2"}});
    p->setContentsMargins(0, 0, 0, 0);
    pasek->setLayout(p);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pasek);
    uklad->addWidget(DBGrid1, 1);
    resize(400, 500);
    vInicjuj();
}

TfrmBilans::~TfrmBilans()
{
    if (frmBilans == this)
        frmBilans = nullptr;
}

// Called at the end of the constructor. The query is opened only if it is closed, because it is
// shared and may already be in use. The window tab needs the main data module and is left out when
// dmMain is null, the same test closing() makes before removing it.
void TfrmBilans::vInicjuj()
{
    if (!DMZ->queBilans->active())
        DMZ->queBilans->open();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// A closed query counts as empty, so callers can use this as the one guard before reading fields
// of the current row.
bool TfrmBilans::bPusta() const
{
    return !DMZ->queBilans->active() || DMZ->queBilans->isEmpty();
}

void TfrmBilans::btnDodajBilansClick()
{
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    // The list stays disabled while the editor is open, since both work on the current row of the
    // same query and moving in the list would move the editor too. TfrmBilansDane::closing()
    // enables it again.
    setEnabled(false);
    zestawienia::vPokaz(new TfrmBilansDane(this, 0), mainWindow());
}

void TfrmBilans::btnModyfikujBilansClick()
{
    if (bPusta()) {
        ui::showMessage(this, QStringLiteral("Dopisz deklarację"));
        return;
    }
    // A user who may only look opens it too, to read and print it; the editor refuses the writes.
    setEnabled(false);
    // Mode 1 makes the editor take the row the query already stands on; mode 0 in
    // btnDodajBilansClick makes it append one.
    zestawienia::vPokaz(new TfrmBilansDane(this, 1), mainWindow());
}

// The checks run from the cheapest to the one that asks the user: an existing row, no lock, the
// right to delete, then confirmation. A locked balance has to be unlocked before it can be
// deleted.
void TfrmBilans::btnUsunBilansClick()
{
    fb::Query *q = DMZ->queBilans;
    if (bPusta()) {
        ui::showMessage(this, QStringLiteral("Brak bilansu"));
        return;
    }
    if (q->fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1) {
        ui::showMessage(this, QStringLiteral("Bilans zablokowany"));
        return;
    }
    if (!zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć deklarację Bilans ?")))
        return;
    try {
        q->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // After a failed delete the transaction is rolled back but kept usable, and the query is
        // reopened so that the grid shows the rows as the database has them.
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        q->close();
        q->open();
    }
}

// Writes 1 to lock or 0 to unlock the current row and posts at once, with no editor involved. The
// same BLOKADA value is what btnUsunBilansClick and the editor's bZablokowany() test.
void TfrmBilans::vUstawBlokade(int iBlokada)
{
    fb::Query *q = DMZ->queBilans;
    // Nothing to lock in an empty list.
    if (bPusta() || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    try {
        q->edit();
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(iBlokada);
        q->post();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // The exception may come before or after post() has ended the edit, so the edit is
        // cancelled only if it is still open, and this is done before the rollback.
        if (q->isEditing())
            q->cancel();
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
}

void TfrmBilans::closing()
{
    // Closing the list closes the shared queries as well, so an editor must not outlive it: its
    // fields are read from queBilans.
    DMZ->queBilans->close();
    DMZ->queBilansPar->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmBilans == this)
        frmBilans = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The editor

TfrmBilansDane::TfrmBilansDane(TfrmBilans *lista, int iTryb_)
    : ui::MdiChild(QStringLiteral("TfrmBilansDane")), iTryb(iTryb_), m_lista(lista)
{
    // The constructor first puts queBilans on the right row, then builds the widgets and links
    // them to it, and only at the end applies the lock and the user's rights, which need both the
    // row and the widgets.
    frmBilansDane = this;
    setOwnerForm(lista);
    fb::Query *q = DMZ->queBilans;
    if (!q->active())
        q->open();
    if (!DMZ->queRok->active())
        DMZ->queRok->open();
    // The periods are fetched in full and rewound, because the loop filling the combo box starts
    // from wherever the query stands.
    DMZ->queRok->fetchAll();
    DMZ->queRok->first();
    if (iTryb == 0) {
        setCaption(QStringLiteral("BILANS Dopis"));
        // The new row exists only in the query until vZapisz() stores it. Its period is preset to
        // 1 but DATA is not set here, so bSprawdzDane() holds up the save until a period is
        // picked.
        q->append();
        q->fieldByName(QStringLiteral("ID_OKRESU")).setValue(1);
        q->fieldByName(QStringLiteral("KOREKTA")).setValue(1);
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(0);
        q->fieldByName(QStringLiteral("WERSJA")).setValue(1);
    } else {
        setCaption(QStringLiteral("BILANS Zmiana"));
    }

    PageControl1 = ui::named(new QTabWidget(this), QStringLiteral("PageControl1"));
    edtData = ui::named(new QLineEdit(this), QStringLiteral("edtData"));
    edtData->setReadOnly(true);
    edtData->setFixedWidth(90);
    ui::FieldLink::attach(edtData, DMZ->dscBilans, QStringLiteral("DATA"));
    DBLookupComboBox1 = ui::named(new QComboBox(this), QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMaxVisibleItems(12);
    // Each entry carries a list of two numbers, the period ID at index 0 and the year at index 1.
    // DBLookupComboBox1Click() relies on that order.
    for (fb::Query *r = DMZ->queRok; !r->eof(); r->next())
        DBLookupComboBox1->addItem(r->fieldByName(QStringLiteral("NAZWA")).asString(),
                                   QList<QVariant>{r->fieldByName(QStringLiteral("ID")).asInteger(),
                                                   r->fieldByName(QStringLiteral("ROK")).asInteger()});
    DMZ->queRok->first();
    const int iOkres = q->fieldByName(QStringLiteral("ID_OKRESU")).asInteger();
    for (int i = 0; i < DBLookupComboBox1->count(); ++i)
        if (DBLookupComboBox1->itemData(i).toList().value(0).toInt() == iOkres)
            DBLookupComboBox1->setCurrentIndex(i);
    // The activated signal comes from a user's choice only, so selecting the stored period in the
    // loop above neither starts an edit nor rewrites DATA.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Click(); });

    ParametryPopMenu = new QAction(QStringLiteral("Parametry do wybranej pozycji"), this);
    ParametryPopMenu->setObjectName(QStringLiteral("ParametryPopMenu"));
    connect(ParametryPopMenu, &QAction::triggered, this, [this] { ParametryPozycjaClick(); });
    PopupPozycji = new QMenu(this);
    ui::keepAccessLetters(PopupPozycji);
    PopupPozycji->addAction(ParametryPopMenu);

    // Builds a row of two read-only totals in the given grid. The first pair built is remembered
    // in edtAktywa and edtPasywa, which the dataChanged handler below refreshes.
    auto razem = [this](QGridLayout *g, int wiersz) {
        edtAktywa = edtAktywa ? edtAktywa : nullptr;
        auto *a = new QLineEdit(this);
        a->setReadOnly(true);
        ui::FieldLink::attach(a, DMZ->dscBilans, QStringLiteral("AKTYWA"));
        auto *p = new QLineEdit(this);
        p->setReadOnly(true);
        ui::FieldLink::attach(p, DMZ->dscBilans, QStringLiteral("PASYWA"));
        a->setFixedWidth(130);
        p->setFixedWidth(130);
        a->setAlignment(Qt::AlignRight);
        p->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QStringLiteral("Razem aktywa"), this), wiersz, 0);
        g->addWidget(a, wiersz, 1);
        g->addWidget(new QLabel(QStringLiteral("Razem pasywa"), this), wiersz, 2);
        g->addWidget(p, wiersz, 3);
        if (!edtAktywa) {
            edtAktywa = a;
            edtPasywa = p;
            a->setObjectName(QStringLiteral("edtAktywa"));
            p->setObjectName(QStringLiteral("edtPasywa"));
        }
    };
    // One page of the editor: the tab's name and two side-by-side columns, each with an inclusive
    // range of position numbers and a title.
    struct Strona {
        const char *nazwa;
        int od1, do1, od2, do2;
        const char *tytul1, *tytul2;
    };
    // Numbers up to 66 are the assets and those from 101 the liabilities. A number added here gets
    // its own field, so sKolumnaPozycji() must give a column for it and the ranges must not
    // overlap.
    const Strona strony[] = {{"Aktywa(1-2)", 1, 18, 19, 35, "A k t y w a  (1)  ", "A k t y w a  (2)"},
                             {"Aktywa (3-4)", 36, 48, 49, 66, "A k t y w a  (3)", "A k t y w a  (4)"},
                             {"Pasywa (1-2)", 101, 118, 119, 132, "P a s y w a  (1)", "P a s y w a  (2)"},
                             {"Pasywa (3-4)", 133, 151, 152, 156, "P a s y w a  (3)", "P a s y w a  (4)"}};
    // The hash keeps pointers to the elements of pozycjeBilansu(), not copies, so that list has to
    // stay in place while the pages are being built.
    QHash<int, const zestawienia::PozycjaBilansu *> poPozycji;
    for (const zestawienia::PozycjaBilansu &p : zestawienia::pozycjeBilansu())
        poPozycji.insert(p.iPozycja, &p);
    for (const Strona &s : strony) {
        auto *strona = new QWidget;
        auto *g = new QGridLayout(strona);
        g->setVerticalSpacing(1);
        g->addWidget(new QLabel(QString::fromUtf8(s.tytul1), strona), 0, 0, 1, 3);
        g->addWidget(new QLabel(QString::fromUtf8(s.tytul2), strona), 0, 3, 1, 3);
        for (int kolumna = 0; kolumna < 2; ++kolumna) {
            const int od = kolumna == 0 ? s.od1 : s.od2, doo = kolumna == 0 ? s.do1 : s.do2;
            for (int n = od; n <= doo; ++n) {
                // A number without a definition gives a null pointer. It still gets an amount
                // field, only with an empty description, which is why p is tested before each use.
                const zestawienia::PozycjaBilansu *p = poPozycji.value(n);
                auto *opis = new QLabel(p ? p->sOpis : QString(), strona);
                if (p && p->rodzaj != zestawienia::PozycjaBilansu::Rodzaj::Zwykla) {
                    QFont f = opis->font();
                    f.setBold(true);
                    opis->setFont(f);
                    if (p->rodzaj == zestawienia::PozycjaBilansu::Rodzaj::Grupa)
                        opis->setStyleSheet(QStringLiteral("color: navy"));
                }
                // Object names follow the number: position 12 becomes DBEdit12 and position 112
                // becomes P112. The widget name is not the column name, which comes from
                // sKolumnaPozycji().
                auto *edyta = ui::named(new QLineEdit(strona),
                                        n > 100 ? QStringLiteral("P%1").arg(n) : QStringLiteral("DBEdit%1").arg(n));
                edyta->setAlignment(Qt::AlignRight);
                edyta->setFixedWidth(110);
                // This property is how eventFilter() recognises an amount field and learns its
                // position; without it a right click would bring up the line edit's ordinary menu.
                edyta->setProperty("pozycja", n);
                edyta->installEventFilter(this);
                ui::FieldLink::attach(edyta, DMZ->dscBilans, zestawienia::sKolumnaPozycji(n));
                edyty.insert(n, edyta);
                // Row 0 holds the titles, so the first position of a column lands in row 1: for
                // the range 19 to 35, position 19 gives 19 - 19 + 1 = 1 and position 35 gives 17.
                // Each column of positions takes three grid columns, 0 to 2 and 3 to 5.
                const int w = n - od + 1;
                g->addWidget(opis, w, kolumna * 3);
                g->addWidget(new QLabel(n > 100 ? QString::number(n) : QStringLiteral("%1.").arg(n), strona), w, kolumna * 3 + 1);
                g->addWidget(edyta, w, kolumna * 3 + 2);
            }
        }
        // The longest range, 133 to 151, fills rows 1 to 19, so row 20 is free to take up the
        // spare height and keep the rows together at the top. A longer range would need a higher
        // number here.
        g->setRowStretch(20, 1);
        auto *przewijana = new QScrollArea;
        przewijana->setWidget(strona);
        przewijana->setWidgetResizable(true);
        PageControl1->addTab(przewijana, QString::fromUtf8(s.nazwa));
    }

    actPobierz = ui::namedAction(this, QStringLiteral("actPobierz"), QStringLiteral("Pobierz dane"), {},
                                 QStringLiteral("Pobiera wartości z kont"));
    actParametry = ui::namedAction(this, QStringLiteral("actParametry"), QStringLiteral("Parametry"), {},
                                   QStringLiteral("Parametry do wstawiania wartości z dekretówW"));
    actAlgorytmy = ui::namedAction(this, QStringLiteral("actAlgorytmy"), QStringLiteral("Algorytmy"), {},
                                   QStringLiteral("Parametry do wstawiania wartości z dekretówW"));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                QStringLiteral("Ctrl_P"));
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl_S"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc"));
    btnPobierz = przycisk(this, actPobierz, QStringLiteral("btnPobierz"));
    btnParametry = przycisk(this, actParametry, QStringLiteral("btnParametry"));
    btnAlgorytmy = przycisk(this, actAlgorytmy, QStringLiteral("btnAlgorytmy"));
    btnDrukuj = przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"));
    btnZapisz = przycisk(this, actZapisz, QStringLiteral("btnZapisz"));
    btnAnuluj = przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"));
    connect(actPobierz, &QAction::triggered, this, [this] { btnPobierzClick(); });
    connect(actParametry, &QAction::triggered, this, [this] { btnParametryClick(); });
    connect(actAlgorytmy, &QAction::triggered, this, [this] { btnAlgorytmyClick(); });
    connect(actDrukuj, &QAction::triggered, this, [this] { btnDrukujClick(); });
    // The lock and the right to change are checked again at the moment of saving, because the
    // shortcut leads here too. The window closes only after a successful save; otherwise the user
    // stays with the data on screen.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (!bZablokowany() && zestawienia::bPrawoZmiany(this, kKlasa) && vZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // Cancelling first leaves no pending edit, so canClose() lets the window go without asking
        // about saving.
        if (DMZ->queBilans->isEditing())
            DMZ->queBilans->cancel();
        close();
    });
    Image1 = ui::named(new QLabel(QStringLiteral("🔒 Zablokowany"), this), QStringLiteral("Image1"));
    pnlCzekaj = ui::named(new QWidget(this), QStringLiteral("pnlCzekaj"));
    cgNaliczanie = ui::named(new ui::Gauge(pnlCzekaj), QStringLiteral("cgNaliczanie"));
    auto *czekaj = new QVBoxLayout(pnlCzekaj);
    czekaj->addWidget(new QLabel(QStringLiteral("Proszę czekać ...  trwa pobieranie danych !!!"), pnlCzekaj));
    czekaj->addWidget(cgNaliczanie);
    pnlCzekaj->hide();
    auto *dol = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnPobierz), static_cast<QWidget *>(btnParametry),
                       static_cast<QWidget *>(btnAlgorytmy), static_cast<QWidget *>(Image1)})
        dol->addWidget(w);
    dol->addStretch(1);
    for (QToolButton *b : {btnDrukuj, btnZapisz, btnAnuluj})
        dol->addWidget(b);
    // The date, the month and the totals stay in sight whatever page is shown.
    auto *sumy = new QHBoxLayout;
    sumy->addWidget(new QLabel(QStringLiteral("Bilans na dzień:"), this));
    sumy->addWidget(edtData);
    sumy->addWidget(DBLookupComboBox1);
    sumy->addStretch(1);
    auto *g = new QGridLayout;
    razem(g, 0);
    sumy->addLayout(g);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1, 1);
    uklad->addLayout(sumy);
    uklad->addWidget(pnlCzekaj);
    uklad->addLayout(dol);

    // The totals follow a typed or computed amount at once (their links hear only of their own field).
    connect(DMZ->dscBilans, &fb::DataSource::dataChanged, this, [this](fb::Field *) {
        fb::Query *b = DMZ->queBilans;
        if (!b->active() || !edtAktywa)
            return;
        edtAktywa->setText(b->fieldByName(QStringLiteral("AKTYWA")).displayText());
        edtPasywa->setText(b->fieldByName(QStringLiteral("PASYWA")).displayText());
    });
    // Read-only covers both a locked row and a user without the right to change, while the padlock
    // label shows only for the lock. Printing, parameters and algorithms stay available in either
    // case.
    const bool bBlokada = bTylkoPodglad();
    Image1->setVisible(bZablokowany());
    btnZapisz->setVisible(!bBlokada);
    btnAnuluj->setVisible(!bBlokada);
    btnPobierz->setVisible(!bBlokada);
    actPobierz->setEnabled(!bZablokowany());
    DBLookupComboBox1->setEnabled(!bBlokada);
    // Disabling a page disables the amount fields inside it, while the tabs themselves can still
    // be switched.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->setEnabled(!bBlokada);
    PageControl1->setCurrentIndex(0);
    resize(980, 620);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    vZestaw();
}

TfrmBilansDane::~TfrmBilansDane()
{
    if (frmBilansDane == this)
        frmBilansDane = nullptr;
}

// Reads the current row each time instead of keeping a copy, so queBilans must be open and on the
// edited row.
bool TfrmBilansDane::bZablokowany() const
{
    return DMZ->queBilans->fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1;
}

// A right below 1 for the list window's class means looking only. The key is kKlasa, the list's
// name, so both windows share one permission. Without dmMain only the lock counts.
bool TfrmBilansDane::bTylkoPodglad() const
{
    return bZablokowany() || (dmMain && uprawnieniaMain()->iPobierzUprawnienieOkna(kKlasa) < 1);
}

// Takes the ID of the first row in queTyp whose TYP is 1 and leaves 0 when there is none. The
// result filters the algorithms and is passed to the windows opened from here, so it is refreshed
// again on activation and before a calculation.
void TfrmBilansDane::vZestaw()
{
    iIdZestawu = 0;
    fb::Query *t = DMZ->queTyp;
    if (!t->active())
        t->open();
    for (t->first(); !t->eof(); t->next())
        if (t->fieldByName(QStringLiteral("TYP")).asInteger() == 1) {
            iIdZestawu = t->fieldByName(QStringLiteral("ID")).asInteger();
            break;
        }
}

// The Gregorian rule: 2024 is a leap year, 1900 is not because it divides by 100 but not by 400,
// and 2000 is.
bool TfrmBilansDane::bRokPrzestepny(int iRok)
{
    return (iRok % 4 == 0 && iRok % 100 != 0) || iRok % 400 == 0;
}

// February 2024 gives 28 + 1 = 29. A month outside 1 to 12 gives 0, which the caller takes as a
// sign to leave the date alone.
int TfrmBilansDane::iDniMiesiaca(int iRok, int iMiesiac)
{
    static const int dni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (iMiesiac < 1 || iMiesiac > 12)
        return 0;
    return dni[iMiesiac - 1] + (iMiesiac == 2 && bRokPrzestepny(iRok) ? 1 : 0);
}

// The period ID doubles as the month number, and the balance date becomes the last day of that
// month: ID 2 with year 2023 gives 28 February 2023. With nothing selected the list is empty and
// the method returns before reading it.
void TfrmBilansDane::DBLookupComboBox1Click()
{
    const QList<QVariant> d = DBLookupComboBox1->currentData().toList();
    if (d.size() < 2 || bTylkoPodglad())
        return;
    const int iMiesiac = d[0].toInt(), iRok = d[1].toInt();
    fb::Query *q = DMZ->queBilans;
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("ID_OKRESU")).setValue(iMiesiac);
    const int iDni = iDniMiesiaca(iRok, iMiesiac);
    if (iDni > 0)
        q->fieldByName(QStringLiteral("DATA")).setValue(QDate(iRok, iMiesiac, iDni));
}

// Loads the pairs of position and algorithm symbol into Parametry, which sSymbolPozycji() and
// dWartoscPozycji() search, so it must run before either. It closes queBilansPar at both ends, so
// it must not run while an edit of that query is waiting for its result.
void TfrmBilansDane::vWczytajParametry()
{
    Parametry.clear();
    fb::Query *q = DMZ->queBilansPar;
    q->close();
    // Item 6 of the SQL text is the slot for the filter, shared with sOpisAlgorytmuPozycji(). Each
    // user writes its own condition before opening, and a line inserted earlier in the statement
    // would shift the slot.
    q->sql()[6] = QStringLiteral(" and a.ID >0");
    q->open();
    for (q->first(); !q->eof(); q->next())
        Parametry << qMakePair(q->fieldByName(QStringLiteral("POZYCJA")).asInteger(),
                               q->fieldByName(QStringLiteral("SYMBOL_opis")).asString());
    q->close();
}

// The first pair for the position wins if there are several. A position without an algorithm gives
// a single space.
QString TfrmBilansDane::sSymbolPozycji(int iPozycja) const
{
    for (const auto &p : Parametry)
        if (p.first == iPozycja)
            return p.second;
    return QStringLiteral(" ");
}

// The algorithm's number is read from the three characters after the first one of its symbol:
// "X012" gives "012", then 12, and the value stored under 12 is returned with four decimals. A
// position without a parameter, a symbol with no number there or an algorithm without a value all
// give zero.
sys::Decimal TfrmBilansDane::dWartoscPozycji(int iPozycja) const
{
    for (const auto &p : Parametry)
        if (p.first == iPozycja) {
            bool ok = false;
            const int n = p.second.mid(1, 3).toInt(&ok);
            return ok ? DMZ->WartosciAlgorytmow.value(n, sys::Decimal(0, 4)).rescaled(4) : sys::Decimal(0, 4);
        }
    return sys::Decimal(0, 4);
}

// Calculates the algorithms and writes the results into the pending row without posting it, so the
// user can still look them over, correct them or cancel.
void TfrmBilansDane::btnPobierzClick()
{
    if (bZablokowany() || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    pnlCzekaj->show();
    // Draws the waiting panel right away; an ordinary update would wait for the event loop, which
    // gets control back only after this method ends.
    pnlCzekaj->repaint();
    fb::Query *q = DMZ->queBilans;
    int iWynik = 0;
    try {
        ui::FieldLink::updateAll(q);
        vZestaw();
        fb::Query *a = DMZ->queAlgorytm;
        a->close();
        // The set's ID goes straight into the statement, so vZestaw() has to come first. Items 1
        // and 2 of the SQL are fixed slots for the condition and the order, replaced while the
        // query is closed.
        a->sql()[1] = QStringLiteral(" where ID_TYP =") + QString::number(iIdZestawu);
        a->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
        a->open();
        vWczytajParametry();
        // Moving to the last row makes recNo() equal to the number of algorithms, which becomes
        // the gauge's full scale.
        a->last();
        cgNaliczanie->setMaximum(a->recNo());
        cgNaliczanie->setProgress(0);
        iWynik = zestawienia::iWyliczAlgorytmy(1, q->fieldByName(QStringLiteral("ID_OKRESU")).asInteger(), 2);
        if (iWynik) {
            if (!q->isEditing())
                q->edit();
            // One pass fills both sides: n = 5 puts position 5 into A5 and position 105 into P5.
            // All 69 pairs are written, so amounts typed by hand are replaced, with zero where a
            // position has no algorithm.
            for (int n = 1; n <= 69; ++n) {
                q->fieldByName(QStringLiteral("A%1").arg(n)).setAsDecimal(dWartoscPozycji(n));
                q->fieldByName(QStringLiteral("P%1").arg(n)).setAsDecimal(dWartoscPozycji(n + 100));
            }
        }
    } catch (const std::exception &e) {
        pnlCzekaj->hide();
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    pnlCzekaj->hide();
    if (!iWynik) {
        ui::showMessage(this, QStringLiteral("Błąd podczas obliczania algorytmów"));
        return;
    }
    // These messages come after the amounts have been filled in: they warn about the result but do
    // not undo it.
    if (!DMZ->bledyObliczen.isEmpty())
        ui::warning(this, QStringLiteral("Uwaga"), DMZ->bledyObliczen.join(QLatin1Char('\n')));
    QApplication::beep();
    QApplication::beep();
}

// Leaves queBilansPar open on the row of the current position, which ParametryPozycjaClick() then
// edits. The text "----" means that no row exists, and the caller compares against exactly that
// text.
QString TfrmBilansDane::sOpisAlgorytmuPozycji()
{
    fb::Query *q = DMZ->queBilansPar;
    q->close();
    q->sql()[6] = QStringLiteral(" AND  a.POZYCJA = ") + QString::number(DMZ->iBiezacaPozycja);
    q->open();
    if (q->isEmpty())
        return QStringLiteral("----");
    return q->fieldByName(QStringLiteral("SYMBOL_opis")).asString() + QStringLiteral("  -  ") +
           q->fieldByName(QStringLiteral("NAZWA_opis")).asString();
}

void TfrmBilansDane::vUstawMenuPozycji()
{
    try {
        ParametryPopMenu->setText(QString::number(DMZ->iBiezacaPozycja) + QStringLiteral(".  pozycja ---> Algorytm : ") +
                                  sOpisAlgorytmuPozycji());
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// A right click on an amount field makes its position the current one before the menu is built,
// since the menu's caption and its command both read iBiezacaPozycja. Returning true stops the
// line edit from showing its own menu as well.
bool TfrmBilansDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::ContextMenu) {
        if (auto *e = qobject_cast<QLineEdit *>(obiekt); e && e->property("pozycja").isValid()) {
            DMZ->iBiezacaPozycja = e->property("pozycja").toInt();
            e->setFocus();
            vUstawMenuPozycji();
            PopupPozycji->popup(static_cast<QContextMenuEvent *>(zdarzenie)->globalPos());
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Starts a change that FormActivate() finishes: the parameter row is left in edit or append mode
// while the user picks an algorithm in another window. A current position of 0 or less, such as
// the -1 set by btnParametryClick(), means that there is none to assign to.
void TfrmBilansDane::ParametryPozycjaClick()
{
    if (DMZ->iBiezacaPozycja <= 0 || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    fb::Query *q = DMZ->queBilansPar;
    int iAlgorytm = 0;
    try {
        // The call is needed for more than its text, because it filters the query to this
        // position, and the edit() below acts on the row it found.
        const QString sOpis = sOpisAlgorytmuPozycji();
        if (sOpis != QLatin1String("----")) {
            q->edit();
            iAlgorytm = q->fieldByName(QStringLiteral("ID_ALGORYTMU")).asInteger();
        } else {
            q->append();
            // The new row takes its key from a database generator. Generators stand outside
            // transactions, so abandoning the choice leaves a gap in the numbers.
            q->fieldByName(QStringLiteral("ID")).setValue(
                generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_ZE_BILANS_PAR_ID,1) AS ILE FROM RDB$DATABASE")));
            q->fieldByName(QStringLiteral("POZYCJA")).setValue(DMZ->iBiezacaPozycja);
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    // Tag is where FormActivate() looks for the chosen algorithm's ID. Clearing it first makes a
    // window closed without a choice count as a cancellation instead of repeating the previous
    // choice.
    Tag = 0;
    bWyborAlgorytmu = true;
    setEnabled(false);
    auto *p = new TfrmAlgorytm(this, true, iAlgorytm, iIdZestawu);
    zestawienia::vPokaz(p, mainWindow());
}

void TfrmBilansDane::btnParametryClick()
{
    DMZ->iBiezacaPozycja = -1;
    setEnabled(false);
    zestawienia::vPokaz(new TfrmBilansPar(this, iIdZestawu), mainWindow(), QPoint(100, 0));
}

void TfrmBilansDane::btnAlgorytmyClick()
{
    setEnabled(false);
    zestawienia::vPokaz(new TfrmAlgorytm(this, true, 0, iIdZestawu), mainWindow());
}

// Activation is hooked up on the first show that finds a main window, and m_aktywacja keeps later
// shows from adding a second handler that would run FormActivate() twice.
void TfrmBilansDane::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Runs whenever the editor is activated. Normally it only refreshes the set's ID; after
// ParametryPozycjaClick() it completes or drops the pending parameter row. The flag is cleared
// before anything else so that a later activation does not handle the same choice again.
void TfrmBilansDane::FormActivate()
{
    if (!bWyborAlgorytmu) {
        vZestaw();
        return;
    }
    bWyborAlgorytmu = false;
    fb::Query *q = DMZ->queBilansPar;
    if (!q->isEditing())
        return;
    if (Tag < 1) {
        q->cancel();
        return;
    }
    try {
        q->fieldByName(QStringLiteral("ID_ALGORYTMU")).setValue(Tag);
        q->post();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        if (q->isEditing())
            q->cancel();
        sesjaMain()->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e));
    }
}

// Gathers everything the report needs into d before the preview opens, so any reading error is
// shown here and no preview follows. The amounts come from the current row, including changes not
// yet saved.
void TfrmBilansDane::btnDrukujClick()
{
    fb::Query *q = DMZ->queBilans;
    zestawienia::DaneBilansu d;
    try {
        ui::FieldLink::updateAll(q);
        d.bSymbole = ui::question(this, QString(), QStringLiteral("Czy na wydruku pokazać symbole algorytmów ?"),
                                  ui::MessageBox::Buttons::YesNo, ui::MessageBox::Button::No) == ui::MessageBox::Button::Yes;
        if (d.bSymbole) {
            vWczytajParametry();
            for (const zestawienia::PozycjaBilansu &p : zestawienia::pozycjeBilansu())
                d.symbole.insert(p.iPozycja, sSymbolPozycji(p.iPozycja));
        }
        const QDate data = q->fieldByName(QStringLiteral("DATA")).asDate();
        d.sData = sys::dateToStr(data); // the installation's date format
        for (const zestawienia::PozycjaBilansu &p : zestawienia::pozycjeBilansu()) {
            const fb::Field &f = q->fieldByName(zestawienia::sKolumnaPozycji(p.iPozycja));
            // Empty amounts are left out of the map instead of being entered as zero, so the
            // report can tell the two apart.
            if (!f.isNull())
                d.kwoty.insert(p.iPozycja, f.asDecimal());
        }
        d.aktywa = q->fieldByName(QStringLiteral("AKTYWA")).asDecimal();
        d.pasywa = q->fieldByName(QStringLiteral("PASYWA")).asDecimal();
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    zestawienia::vPodglad(this, zestawienia::raportBilansu(d), 40);
}

// Gathers the errors into a list and returns what bPokaz() reports; false makes vZapisz() stop.
// The only condition is DATA, which this class sets when a period is chosen.
bool TfrmBilansDane::bSprawdzDane()
{
    fb::Query *q = DMZ->queBilans;
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    if (q->fieldByName(QStringLiteral("DATA")).isNull())
        bledy.dodaj(QStringLiteral(".Nie wybrano okresu Bilansu!\n"));
    return bledy.bPokaz(this, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"));
}

// True means that nothing stands in the way of closing, and that includes a row with no pending
// edit. A failed check or an exception gives false after the user has been told, so callers need
// no message of their own.
bool TfrmBilansDane::vZapisz()
{
    fb::Query *q = DMZ->queBilans;
    if (!q->isEditing())
        return true;
    try {
        if (!bSprawdzDane())
            return false;
        DMZ->vZapiszWiersz(q, QStringLiteral("GEN_ZE_Bilans_ID"), true);
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "),
                             QStringLiteral("Błąd podczas zapisu\n") + CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
}

bool TfrmBilansDane::canClose()
{
    fb::Query *q = DMZ->queBilans;
    if (!q->isEditing())
        return true;
    switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w Bilansie ?"), ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // The answer depends on whether the edit has really ended, not on vZapisz()'s result: if
        // the row is still being edited after a failed save, the window stays open.
        vZapisz();
        return !q->isEditing();
    case ui::MessageBox::Button::No:
        // Dropping the edit also discards a row appended for a new balance, as it was never
        // posted.
        q->cancel();
        return true;
    default:
        return false;
    }
}

// Gives the list back to the user and leaves queBilans open, because the list is still showing it;
// TfrmBilans::closing() closes that query.
void TfrmBilansDane::closing()
{
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    DMZ->queAlgorytm->close();
    if (frmBilansDane == this)
        frmBilansDane = nullptr;
}
