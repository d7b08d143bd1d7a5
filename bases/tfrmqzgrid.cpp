/*
 * Lists the rows of a record editor's dataset and shows that editor, hidden between uses, for
 * adding and changing. A derived window hands the editor over through vPodlaczDane; until then
 * frmDane is null and the row actions return at once. Adding and changing check the user's right,
 * prepare the dataset, then disable the list and show the editor over it. As a picker (bWybor) the
 * list passes the current ID to its owner while closing. iAktywacja tells FormActivate whether the
 * next activation should focus the grid, apply the filter or do nothing.
 */
#include "tfrmqzgrid.h"

#include "tfrmqzdane.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The destructor clears this pointer when it refers to the window being destroyed, so it does not
// dangle.
TfrmQZGrid *frmQZGrid = nullptr;

namespace {

const QColor kSzary(0xE2, 0xE2, 0xE2);

} // namespace

// bWybor is set before the body runs because vInicjuj decides from it whether the choose button is
// shown. vBuduj must come before both resize, which uses the minimum size set there, and vInicjuj,
// which works on the widgets.
TfrmQZGrid::TfrmQZGrid(QWidget *owner, bool choice, const QString &klasa)
    : ui::MdiChild(klasa), bWybor(choice), m_owner(owner)
{
    // Only an owner that is itself an MDI child becomes the owner form; any other widget is just
    // remembered in m_owner.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    vBuduj();
    move(0, 0);
    resize(minimumSize());
    vInicjuj();
    lstWydruk = new QStringList;
}

TfrmQZGrid::~TfrmQZGrid()
{
    // The editor lives in a frame of its own while it has been shown; the list owns it.
    delete frmDane.data();
    // Null after a normal close, since vZamknij has already deleted the list; this covers a window
    // destroyed without being closed.
    delete lstWydruk;
    if (frmQZGrid == this)
        frmQZGrid = nullptr;
}

// Everything is put together in dependency order: actions, the bars that show them, the splitters
// with the grid, the context menu, and finally the m_obsluga hooks, which need the grid, the
// search box and the filter button.
void TfrmQZGrid::vBuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSzary);
    setPalette(pal);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPointSize(8);
    setFont(czcionka);
    setMinimumSize(792, 600);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    QStringLiteral("Ctrl+Del - Usuń"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10),
                       QStringLiteral("Ctrl+W - Wybierz"));
    actOdswiez = akcja("actOdswiez", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      QStringLiteral("Ctrl+P - Drukuj"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actSQL = akcja("actSQL", QStringLiteral("SQL"), {});
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F),
                     QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Filtr włącz / wyłącz"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actDrzewko = akcja("actDrzewko", QStringLiteral("Drzewko"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));

    connect(actDodaj, &QAction::triggered, this, [this] { vDodaj(); });
    connect(actUsun, &QAction::triggered, this, [this] { vUsun(); });
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    // F5 refreshes through dmMain with the dataset and its data source, whereas actSQL below asks
    // the editor itself to read again.
    connect(actOdswiez, &QAction::triggered, this, [this] {
        if (frmDane && dmMain)
            dmMain->vOdswiezDane(frmDane->queDane, frmDane->dscDane);
    });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actSQL, &QAction::triggered, this, [this] {
        if (frmDane)
            frmDane->vOdswiez();
    });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(sSzukana, sSzukana);
    });
    connect(actFiltr, &QAction::triggered, this, [this] { vWybierzFiltr(); });
    connect(actFiltrOn, &QAction::triggered, this, [this] { vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { vPokazFiltr(); });
    connect(actHelp, &QAction::triggered, this, [this] { vHelp(); });
    connect(actDrzewko, &QAction::triggered, this, [this] { vDrzewko(); });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *popup = dmMain ? dmMain->PobierzPopUp() : nullptr;

    // Bottom bar: the key labels above the tool bar, on the right.
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(50);
    pnlPrawy = ui::named(new QWidget(pnlBottom), QStringLiteral("pnlPrawy"));
    const qz::PrzyciskKlawisza wybierz = qz::przycisk(pnlPrawy, actWybierz, QStringLiteral("btnWybierz"),
                                                      QStringLiteral("lblWybierz"), QStringLiteral("F10"), przyciski, 4);
    const qz::PrzyciskKlawisza drukuj = qz::przycisk(pnlPrawy, actDrukuj, QStringLiteral("btnDrukuj"),
                                                     QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11);
    const qz::PrzyciskKlawisza dodaj = qz::przycisk(pnlPrawy, actDodaj, QStringLiteral("btnDodaj"),
                                                    QStringLiteral("lblDodaj"), QStringLiteral("Ins"), przyciski, 2);
    const qz::PrzyciskKlawisza usun = qz::przycisk(pnlPrawy, actUsun, QStringLiteral("btnUsun"),
                                                   QStringLiteral("lblUsun"), QStringLiteral("Ctrl+Del"), przyciski, 1);
    const qz::PrzyciskKlawisza zmien = qz::przycisk(pnlPrawy, actZmien, QStringLiteral("btnZmien"),
                                                    QStringLiteral("lblZmien"), QStringLiteral("F2"), przyciski, 3);
    btnWybierz = wybierz.przycisk;
    lblWybierz = wybierz.etykieta;
    btnDrukuj = drukuj.przycisk;
    lblDrukuj = drukuj.etykieta;
    btnDodaj = dodaj.przycisk;
    lblDodaj = dodaj.etykieta;
    btnUsun = usun.przycisk;
    lblUsun = usun.etykieta;
    btnZmien = zmien.przycisk;
    lblZmien = zmien.etykieta;
    btnWybierz->setToolTip(QStringLiteral("Ctrl+W - Wybierz"));
    tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {wybierz, drukuj, dodaj, usun, zmien});
    tlbToolbar->setParent(pnlPrawy);
    auto *prawy = new QHBoxLayout(pnlPrawy);
    prawy->setContentsMargins(0, 0, 0, 0);
    prawy->addWidget(tlbToolbar);
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(0, 0, 4, 0);
    // The stretch takes the free width, which keeps the buttons at the right edge.
    dol->addStretch(1);
    dol->addWidget(pnlPrawy);

    // Quick-search bar.
    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    lblSzukaj = pasek.lblSzukaj;
    edtTekst = pasek.edtTekst;
    btnCzysc = pasek.btnCzysc;
    btnFiltr = pasek.btnFiltr;
    btnFiltrOn = pasek.btnFiltrOn;
    btnShowFilter = pasek.btnShowFilter;
    btnHelp = pasek.btnHelp;

    // Client: left panel, the grid and the preview panel under it.
    pnlClient = ui::named(new QWidget(this), QStringLiteral("pnlClient"));
    // Two splitters are nested: the outer one sets pnlLeft beside the inner one, and the inner one
    // sets the grid above pnlPodglad.
    splLeft = ui::named(new QSplitter(Qt::Horizontal, pnlClient), QStringLiteral("splLeft"));
    pnlLeft = ui::named(new QWidget, QStringLiteral("pnlLeft"));
    pnlLeft->setMinimumWidth(168);
    splBottom = ui::named(new QSplitter(Qt::Vertical), QStringLiteral("splBottom"));
    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->fixedColor = ui::WinColor(14869218);
    pnlPodglad = ui::named(new QWidget, QStringLiteral("pnlPodglad"));
    pnlPodglad->setMinimumHeight(100);
    splBottom->addWidget(grdGrid);
    splBottom->addWidget(pnlPodglad);
    // Index 0 is the grid, so added height goes to the rows and not to the preview.
    splBottom->setStretchFactor(0, 1);
    splLeft->addWidget(pnlLeft);
    splLeft->addWidget(splBottom);
    // Index 1 is the inner splitter, so added width goes to the grid's side while the left panel
    // keeps its own.
    splLeft->setStretchFactor(1, 1);
    auto *srodek = new QVBoxLayout(pnlClient);
    srodek->setContentsMargins(0, 0, 0, 0);
    srodek->addWidget(splLeft);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlTop);
    uklad->addWidget(pnlClient, 1);
    uklad->addWidget(pnlBottom);

    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    auto pozycja = [&](QAction *a, int iObraz) {
        if (popup && !popup->icon(iObraz).isNull())
            a->setIcon(popup->icon(iObraz));
        PopUp->addAction(a);
    };
    pozycja(actDodaj, 0);
    pozycja(actUsun, 1);
    pozycja(actZmien, 2);
    PopUp->addAction(actWybierz);
    pozycja(actDrukuj, 3);
    PopUp->addSeparator();
    pozycja(actOdswiez, 7);
    pozycja(actKolumny, 5);
    pozycja(actFiltr, 6);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k); });
    // Enter on a row and a double click do the same: choose in a picker, otherwise open the row
    // for change.
    m_obsluga.klawisze.enter = [this] { bWybor ? vWybierz() : vZmien(); };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) { vKliknietoTytul(k); };
    // The first callback opens the filter chooser; the second writes the condition line and reads
    // the rows again.
    m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { vWybierzFiltr(); }, [this] { vOdswiez(); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!isVisible())
            return;
        bWybor ? vWybierz() : vZmien();
    });
    m_obsluga.vPodlaczEdycje();
}

// Sets the starting state on widgets that vBuduj has already created. frmDane stays null until a
// derived window connects its editor.
void TfrmQZGrid::vInicjuj()
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    frmDane = nullptr;
    grdGrid->setVisible(true);
    vZerujListe();
    edtTekst->clear();
    // Below -99, which FormActivate takes as the first activation.
    iAktywacja = -1000;
    // Choosing is offered only in a picker.
    btnWybierz->setVisible(bWybor);
    lblWybierz->setVisible(bWybor);
    // Hiding the button does not stop F10 or the menu entry, because both belong to the action; so
    // the action is disabled as well.
    actWybierz->setEnabled(bWybor);
}

void TfrmQZGrid::vUstawOkno() {}

// Connects the editor whose rows the list shows; from then on the list owns it and deletes it in
// the destructor. The editor is hidden and told its grid before the query is opened. A failed
// opening shows a message but keeps the connection, and the statement still goes to dmMain
// afterwards.
void TfrmQZGrid::vPodlaczDane(TfrmQZDane *dane)
{
    frmDane = dane;
    if (!dane)
        return;
    dane->hide();
    dane->grdLista = grdGrid;
    grdGrid->setDataSource(dane->dscDane);
    try {
        if (!dane->queDane->active())
            dane->queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    if (dmMain)
        dmMain->vUpdateSQL(this, dane->queDane->sql());
}

fb::Query *TfrmQZGrid::queFiltrowana()
{
    return frmDane ? frmDane->queDane : nullptr;
}

// Runs at each showing, but the set-up behind the flag happens once. Without a main window the
// flag stays false, so the set-up waits for a later showing.
void TfrmQZGrid::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        // The tab is registered once the window is shown: its component name is unique by then.
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
        // The window may already be the active one by the time the handler is connected, and that
        // activation would go unnoticed; it is made up for here.
        if (mainWindow()->activeMdiChild() == this)
            FormActivate();
    }
}

// Acts on the reason left in iAktywacja: -1000 from vInicjuj focuses the grid, 100 from
// vWybierzFiltr applies the filter in Tag, and 1 from vPokazDane or 0 does nothing. The reset to 0
// makes each reason count once.
void TfrmQZGrid::FormActivate()
{
    if (iAktywacja < -99)
        grdGrid->setFocus();
    else if (iAktywacja == 100)
        vFiltr();
    iAktywacja = 0;
}

// The right is checked before append, so a refused user leaves no half-made row in the dataset. If
// append throws, the list has not been disabled yet and can simply return.
void TfrmQZGrid::vDodaj()
{
    if (!frmDane || !qz::bMaPrawo(this, formClassName(), qz::Prawo::DopisEdycja))
        return;
    try {
        frmDane->queDane->append();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    vPokazDane();
}

// Follows the same path as vDodaj and asks for the same right, but opens the current row instead
// of a new one.
void TfrmQZGrid::vZmien()
{
    if (!frmDane || !qz::bMaPrawo(this, formClassName(), qz::Prawo::DopisEdycja))
        return;
    try {
        frmDane->vUstawEdycje();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    vPokazDane();
}

// The right is asked for only when there is a row to delete, and the question to the user comes
// after it.
void TfrmQZGrid::vUsun()
{
    if (!frmDane)
        return;
    fb::Query *q = frmDane->queDane;
    if (!q->active() || q->isEmpty() || !qz::bMaPrawo(this, formClassName(), qz::Prawo::Usuwanie))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Usunąć?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes) {
        try {
            qz::vUsunWiersz(q);
        } catch (const std::exception &e) {
            ui::MessageBox::show(this, QStringLiteral("Usuwanie"),
                                 QStringLiteral("Nie można usunąć rekordu.\n\n") + TdmMain::sOpisBledu(e),
                                 ui::MessageBox::Icon::Error);
            // The delete did not go through, so the rows are read again to match the table.
            frmDane->vOdswiez();
        }
    }
    // Done for Yes and No alike, since the question box has taken the activation from the list.
    activateWindow();
    grdGrid->setFocus();
}

// Only closes the window: the chosen ID is handed over by vZamknij, which closing() calls.
void TfrmQZGrid::vWybierz()
{
    if (bWybor)
        close();
}

void TfrmQZGrid::vDrukuj()
{
    m_obsluga.vDrukuj(frmDane ? frmDane->queDane : nullptr, lstWydruk);
}

void TfrmQZGrid::vPodglad() {}

// Finds the grid's own column for a field by comparing names exactly, letter case included; the
// first match wins and null means there is none. The pointer leads into the grid's collection, so
// it should not be kept across a re-read that may rebuild the columns.
ui::GridColumn *TfrmQZGrid::kolumnaPola(const QString &sPole)
{
    for (int i = 0; i < grdGrid->dataColumnCount(); ++i)
        if (grdGrid->dataColumnAt(i).fieldName == sPole)
            return grdGrid->column(i);
    return nullptr;
}

// Without a sort order the search column is left as it was.
void TfrmQZGrid::vUstawSzukanie(ui::GridColumn *kolumna)
{
    if (sSortowanie.isEmpty() || !kolumna)
        return;
    m_obsluga.vUstawSzukanie(*kolumna, pnlTop);
}

std::optional<QString> TfrmQZGrid::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    return qz::sLiniaKolumny(*this, grdGrid->dataSet(), kolumna);
}

// Changes the text of one statement line only; the rows follow at the next re-read.
void TfrmQZGrid::vUstawLinie(int iLinia, const QString &sTekst)
{
    if (!frmDane)
        return;
    bWpiszLinie(frmDane->queDane->sql(), iLinia, sTekst);
}

void TfrmQZGrid::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna || !frmDane)
        return;
    const ui::GridColumn k = *kolumna; // the collection may be rebuilt by the re-read
    if (!qz::bKliknietoTytul(*this, this, frmDane->queDane, 2, k, [&] { return sLiniaSortowania(k); },
                             [this] { vOdswiez(); }))
        return;
    // After the re-read the passed pointer may be stale, so the column is looked up again by its
    // field name. If the grid no longer has it, the copy taken before the re-read stands in.
    ui::GridColumn *wKolekcji = kolumnaPola(k.fieldName);
    ui::GridColumn kopia = k;
    vUstawSzukanie(wKolekcji ? wKolekcji : &kopia);
}

// Shows the editor on the row that the caller has already put into edit or insert state, with the
// list disabled meanwhile.
void TfrmQZGrid::vPokazDane()
{
    if (!frmDane)
        return;
    iAktywacja = 1;
    // The focused control is noted before the list is disabled, since disabling takes the focus
    // away; the editor gives it back when it is hidden.
    if (QWidget *f = focusWidget(); f && isAncestorOf(f))
        frmDane->fokusWlasciciela = f;
    setEnabled(false);
    frmDane->vZerujZapisano();
    try {
        frmDane->vPokazOkno(mainWindow());
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    // The editor opens over the middle of its list, kept inside the working area.
    QMdiSubWindow *ramka = frmDane ? frmDane->subWindow() : nullptr;
    // Without a frame for both windows and an MDI area there is nothing to centre on, and the
    // editor stays where it appeared.
    if (!ramka || !subWindow() || !ramka->mdiArea())
        return;
    const QRect obszar = ramka->mdiArea()->viewport()->rect();
    // Half the editor's size is taken from the centre of the list. With the centre at (600, 400)
    // and an editor of 500 by 300, the corner lands at (350, 250).
    QPoint p = subWindow()->geometry().center() - QPoint(ramka->width() / 2, ramka->height() / 2);
    // Keeps the editor inside the area: in one 1000 wide, a 500 wide editor may start from 0 to
    // 500, so -50 becomes 0. The inner max stops the upper limit from going negative when the
    // editor is larger than the area; std::clamp requires the lower limit not to exceed the upper.
    p.setX(std::clamp(p.x(), 0, std::max(0, obszar.width() - ramka->width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, obszar.height() - ramka->height())));
    ramka->move(p);
}


void TfrmQZGrid::vZapiszGrid()
{
    if (dmMain)
        dmMain->vZapiszGrid(grdGrid, formClassName());
}

void TfrmQZGrid::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

void TfrmQZGrid::vDrzewko() {}

// The work of closing. A picker writes its current ID, or 0 without an editor, to the owner's Tag
// before it enables the owner, so the result is there once the owner can be used again. The grid
// is saved in both modes.
void TfrmQZGrid::vZamknij()
{
    if (bWybor && m_owner) {
        qz::vUstawTag(m_owner, frmDane ? qz::iIDBiezacy(frmDane->queDane, 0) : 0);
        m_owner->setEnabled(true);
    }
    vZapiszGrid();
    delete lstWydruk;
    // Cleared so that the destructor's delete finds null and does not free the list twice.
    lstWydruk = nullptr;
}

// vZamknij comes first, while the editor and the grid still exist. The tab is removed next, and
// only a picker whose owner is an MDI child then has dmMain look up the owner's tab. m_owner is a
// QPointer, so an owner destroyed earlier reads as null here.
void TfrmQZGrid::closing()
{
    vZamknij();
    if (dmMain) {
        dmMain->vRemoveWindowTab(this);
        if (auto *o = qobject_cast<ui::MdiChild *>(m_owner.data()); bWybor && o && o->isMdiChild())
            dmMain->vFindWindowTab(o);
    }
}

// Tag holds the ID of the chosen filter, so the same filter can be applied again without asking.
void TfrmQZGrid::vFiltr()
{
    m_obsluga.vFiltr(Tag);
}

// Tag is stored first because vFiltr reads it. Setting iAktywacja from 100 to 0 stops the
// following FormActivate from applying the filter a second time.
void TfrmQZGrid::vFiltrWybrany(int iIdFiltra)
{
    Tag = iIdFiltra;
    iAktywacja = 0;
    vFiltr();
}

void TfrmQZGrid::vWybierzFiltr()
{
    // The chooser works on whatever dataset the window filters (its editor's, or its own list).
    if (!queFiltrowana() || !dmMain)
        return;
    // Set before the chooser runs, so an activation that follows already finds the mark.
    iAktywacja = 100;
    dmMain->vUserFilterRun(this);
}

void TfrmQZGrid::vPrzelaczFiltr()
{
    m_obsluga.vPrzelaczFiltr();
}

void TfrmQZGrid::vPokazFiltr()
{
    m_obsluga.vPokazFiltr();
}

void TfrmQZGrid::vOdswiez()
{
    if (!isVisible() || !frmDane)
        return;
    vUstawLinie(1, m_filtr.sLiniaWarunku());
    frmDane->vOdswiez();
}

void TfrmQZGrid::vCzysc()
{
    m_obsluga.vCzysc();
}

void TfrmQZGrid::vPokazLewyPanel(bool bPokaz)
{
    pnlLeft->setVisible(bPokaz);
}

void TfrmQZGrid::vPokazPodglad(bool bPokaz)
{
    pnlPodglad->setVisible(bPokaz);
}

// Events go to m_obsluga first, and one it has handled does not reach the base class.
bool TfrmQZGrid::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (m_obsluga.bObsluz(obiekt, zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}
