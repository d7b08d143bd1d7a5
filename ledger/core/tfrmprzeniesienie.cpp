/*
 * Shows the account transfer rules of JV_PRZENIESIENIE in an MDI list where they are added,
 * edited, deleted, sorted, filtered and printed, or picked for another window. TdmFinanse checks
 * the view right, then builds and shows the list; in the modal variant the caller stays disabled
 * until closing() hands it an ID in its Tag. The editor and the filter chooser are separate
 * windows whose results come back later: iAktywacja records which was started, Tag carries the ID,
 * and FormActivate() acts on the pair. Filter and sort changes end in actSQLExecute(), which
 * reopens the query.
 */
#include "tfrmprzeniesienie.h"
#include "corelib/lists/cstanlisty.h"

#include "tdmfinanse.h"
#include "tfrmprzeniesieniedane.h"

#include "bases/qzbazy.h"
#include "corelib/lists/klawiszesiatki.h"
#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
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
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// The most recently built window. closing() and the destructor clear it after comparing it with
// this, so an older window going away cannot wipe the pointer to a newer one.
TfrmPrzeniesienie *frmPrzeniesienie = nullptr;

namespace {

// One key for several things: the access rights, the saved grid layout and the name passed to the
// MdiChild base. Changing it would detach users' stored layouts and rights from this window.
const QString kKlasa = QStringLiteral("TfrmPrzeniesienie");
const QColor kTlo(0xE2, 0xE2, 0xE2);

// Both openers call this first. vPokazListe() uses dmMain without testing it, so a new way of
// opening the list has to pass through here too.
bool bMoznaOtworzyc()
{
    if (!dmMain)
        return false;
    if (!dmMain->bPrawoPodgladu(kKlasa))
        return false;
    return true;
}

// The grid layout is loaded before the window appears, under the same key that closing() saves it
// with. Focus goes to the grid last, so the keyboard works on the list at once.
void vPokazListe(TfrmPrzeniesienie *okno)
{
    dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(0, 0);
    okno->grdGrid->setFocus();
}

} // namespace

void TdmFinanse::vPrzeniesienieMDI(QObject *)
{
    if (!bMoznaOtworzyc())
        return;
    // The constructor opens the query, so a database error surfaces here as an exception and is
    // reported instead of escaping into the menu handler.
    try {
        vPokazListe(new TfrmPrzeniesienie(nullptr, false));
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("vPrzeniesienieMDI"), e);
    }
}

// Modality is imitated: the caller is disabled while the list is open and this method returns at
// once. The caller gets its answer from closing(), not from a return value.
void TdmFinanse::vPrzeniesienieModalne(QWidget *wywolujacy)
{
    if (!bMoznaOtworzyc())
        return;
    try {
        auto *okno = new TfrmPrzeniesienie(wywolujacy, true);
        // Disabled after the constructor has succeeded, so a failure to read the rules leaves the
        // caller usable.
        if (wywolujacy)
            wywolujacy->setEnabled(false);
        vPokazListe(okno);
    } catch (const std::exception &e) {
        // Showing the list can fail after the caller was disabled; without this it would stay
        // locked with no window left to release it.
        if (wywolujacy)
            wywolujacy->setEnabled(true);
        vPokazBlad(QStringLiteral("vPrzeniesienieModalne"), e);
    }
}

// The order matters: the query and data source exist before vZbuduj() binds the grid to them, and
// bWybor is already set when vZbuduj() decides whether to offer the choice button. The query is
// opened after the controls are ready.
TfrmPrzeniesienie::TfrmPrzeniesienie(QWidget *wywolujacy, bool bWyborOkna)
    : ui::MdiChild(kKlasa), bWybor(bWyborOkna), m_wywolujacy(wywolujacy)
{
    frmPrzeniesienie = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(wywolujacy))
        setOwnerForm(o);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // Sorting and quick search both start on KONTO_WE, which matches the ORDER BY of the first
    // statement below.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("KONTO_WE");
    // Columns handed to vGenerateControls() as check box fields when a title click rebuilds the
    // search controls.
    m_lista.sPolaCheckbox = QStringLiteral("AKTYWNY,WYLACZ_5_NA_4");
    lstWydruk = new QStringList;
    queData = ui::named(new fb::Query(this), QStringLiteral("queData"));
    dscData = ui::named(new fb::DataSource(this), QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    // The statement is kept as separate lines because the condition and the order are later
    // replaced by index. The empty line reserves the place of WHERE; dropping it would shift ORDER
    // BY to another index.
    queData->setSql(QStringList{QStringLiteral("SELECT * FROM JV_PRZENIESIENIE"), QString(),
                                QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KONTO_WE"))});
    vZbuduj();
    if (dmMain) {
        dmMain->vPrzydzielDane(queData, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->vPodstawMaskaDouble(queData, QString());
        dmMain->vPodstawMaskaTime(queData);
        if (dmFinanse && dmFinanse->updPrzeniesienie) {
            updOwnPrzeniesienie = dmMain->updStworzUpdate(this, dmFinanse->updPrzeniesienie, QStringLiteral("updOwnPrzeniesienie"));
            queData->setUpdateObject(updOwnPrzeniesienie);
        }
        queData->open();
        dmMain->vUpdateSQL(this, queData->sql());
    }
    setCaption(QStringLiteral("Przeniesienia księgowe."));
    setMinimumSize(750, 500);
    resize(750, 500);
}

TfrmPrzeniesienie::~TfrmPrzeniesienie()
{
    delete lstWydruk;
    lstWydruk = nullptr;
    if (frmPrzeniesienie == this)
        frmPrzeniesienie = nullptr;
}

// Builds the actions first, since the search strip, the bottom buttons and the popup are all wired
// to them, and lays the finished panels out at the end.
void TfrmPrzeniesienie::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTlo);
    setPalette(pal);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    // Deleting takes Ctrl+Del as a window-wide key. Plain Delete is left out because in the search
    // field it clears the criterion; for the grid it is handled in eventFilter().
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("Ctrl+W - Wybierz"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actOdswiez = akcja("actOdswiez", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actSQL = akcja("actSQL", QStringLiteral("SQL"), {});
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Włącz / wyłącz filtr"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - Włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));

    connect(actDodaj, &QAction::triggered, this, [this] { vPokazDane(true); });
    connect(actZmien, &QAction::triggered, this, [this] { vPokazDane(false); });
    connect(actUsun, &QAction::triggered, this, [this] { bUsun(); });
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actOdswiez, &QAction::triggered, this, [this] { actSQLExecute(); });
    connect(actSQL, &QAction::triggered, this, [this] { actSQLExecute(); });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    connect(actFiltr, &QAction::triggered, this, [this] {
        if (!dmMain)
            return;
        // Set before the chooser starts, so that the activation following its closing knows that
        // Tag holds a filter ID and not a rule ID.
        iAktywacja = 100;
        dmMain->vUserFilterRun(this);
    });
    connect(actFiltrOn, &QAction::triggered, this, [this] { vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { m_obsluga.vPokazFiltr(); });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("Html/Kartoteki.html"));
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });

    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    edtTekst = pasek.edtTekst;
    btnFiltrOn = pasek.btnFiltrOn;
    edtTekst->installEventFilter(this);

    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setColumns({{QStringLiteral("KONTO_WE"), QStringLiteral("Konto wejściowe"), 150},
                         {QStringLiteral("WE_WN"), QStringLiteral("Strona"), 45},
                         {QStringLiteral("KONTO_WY_1"), QStringLiteral("Konto wyjściowe 1"), 150},
                         {QStringLiteral("WY_1_WN"), QStringLiteral("Strona 1"), 55},
                         {QStringLiteral("KONTO_WY_2"), QStringLiteral("Konto wyjściowe 2"), 150},
                         {QStringLiteral("WY_2_WN"), QStringLiteral("Strona 2"), 55},
                         {QStringLiteral("KONTO_WY_3"), QStringLiteral("Konto wyjściowe 3"), 150},
                         {QStringLiteral("WY_3_WN"), QStringLiteral("Strona 3"), 55},
                         {QStringLiteral("KONTO_WY_4"), QStringLiteral("Konto wyjściowe 4"), 150},
                         {QStringLiteral("WY_4_WN"), QStringLiteral("Strona 4"), 55},
                         {QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 55},
                         {QStringLiteral("WYLACZ_5_NA_4"), QStringLiteral("Wyłącz z 5 na 4"), 95},
                         {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70},
                         {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90},
                         {QStringLiteral("ID"), QStringLiteral("ID"), 40}});
    grdGrid->setDataSource(dscData);
    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); },
                             CObslugaListy::Strzalka::NaSortowanej);
    m_obsluga.vPodlaczEdycje();
    // A double click, like Enter below, depends on the mode: it picks the row when the window
    // serves as a chooser and opens the editor otherwise.
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? vWybierz() : vPokazDane(false); });
    // The visibility test skips the changes signalled while the constructor opens the query,
    // before the window is on screen.
    connect(dscData, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscData, grdGrid);
    });
    m_obsluga.klawisze.enter = [this] { bWybor ? vWybierz() : vPokazDane(false); };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) {
        if (k)
            vKliknietoTytul(k->fieldName);
    };

    // Bottom bar: the key labels above the picture buttons, on the right.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza wybierz = qz::przycisk(this, actWybierz, QStringLiteral("btnWybierz"), QStringLiteral("lblWybierz"),
                                                      QStringLiteral("F10"), przyciski, 4);
    btnWybierz = wybierz.przycisk;
    lblWybierz = wybierz.etykieta;
    QWidget *pasekDol = qz::pasekPrzyciskow(
        QStringLiteral("tlbToolbar"),
        {wybierz,
         qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"), QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11),
         qz::przycisk(this, actDodaj, QStringLiteral("btnDodaj"), QStringLiteral("lblDodaj"), QStringLiteral("Ins"), przyciski, 2),
         qz::przycisk(this, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"), QStringLiteral("Ctrl+Del"), przyciski, 1),
         qz::przycisk(this, actZmien, QStringLiteral("btnModyfikuj"), QStringLiteral("lblModyfikuj"), QStringLiteral("F2"), przyciski, 3)});
    auto *pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(0, 0, 4, 0);
    dol->addStretch(1);
    dol->addWidget(pasekDol);

    // The popup: its Delete key acts before the grid's own, so Delete in the grid deletes.
    ui::ImageList *obrazyMenu = dmMain ? dmMain->PobierzPopUp() : nullptr;
    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    // Popup items are actions of their own that trigger the window's action, so their key and
    // picture can differ from it: pmiUsun shows Delete while actUsun has Ctrl+Del. An image number
    // of -1, as for pmiExcel, means no picture.
    auto pozycja = [&](const char *nazwa, const QString &tekst, QAction *a, const QKeySequence &klawisz, int iObraz) {
        QAction *m = PopUp->addAction(tekst);
        m->setObjectName(QLatin1String(nazwa));
        m->setShortcut(klawisz);
        // Qt can leave shortcuts out of context menus depending on platform and style, so showing
        // them is requested explicitly.
        m->setShortcutVisibleInContextMenu(true);
        if (obrazyMenu && iObraz >= 0 && !obrazyMenu->icon(iObraz).isNull())
            m->setIcon(obrazyMenu->icon(iObraz));
        connect(m, &QAction::triggered, a, &QAction::trigger);
        return m;
    };
    pozycja("pmiDodaj", QStringLiteral("&Dodaj"), actDodaj, QKeySequence(Qt::Key_Insert), 0);
    pozycja("pmiUsun", QStringLiteral("&Usuń"), actUsun, QKeySequence(Qt::Key_Delete), 1);
    pozycja("pmiZmien", QStringLiteral("&Zmień"), actZmien, QKeySequence(Qt::Key_F2), 2);
    pmiWybierz = pozycja("pmiWybierz", QStringLiteral("&Wybierz"), actWybierz, QKeySequence(Qt::Key_F10), 4);
    pozycja("pmiDrukuj", QStringLiteral("Drukuj"), actDrukuj, QKeySequence(Qt::CTRL | Qt::Key_P), 3);
    PopUp->addSeparator();
    pozycja("pmiKolumny", QStringLiteral("Lista kolumn"), actKolumny, QKeySequence(Qt::CTRL | Qt::Key_L), 5);
    pozycja("pmiExcel", QStringLiteral("Przeniesienie do Excela"), actExcel, QKeySequence(Qt::CTRL | Qt::Key_E), -1);
    pozycja("pmiFiltr", QStringLiteral("Filtr"), actFiltr, QKeySequence(Qt::CTRL | Qt::Key_F), 6);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    // Hiding the button, label and menu item is not enough: a shortcut works without a visible
    // button, so the action is disabled as well and F10 does nothing outside choice mode.
    btnWybierz->setVisible(bWybor);
    lblWybierz->setVisible(bWybor);
    pmiWybierz->setVisible(bWybor);
    actWybierz->setEnabled(bWybor);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pnlTop);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(pnlBottom);
}

// Gives 0 when there is no current row; the edit and delete methods treat values up to 0 as
// nothing to work on.
int TfrmPrzeniesienie::iBiezaceId() const
{
    return qz::iIDBiezacy(queData, 0);
}

void TfrmPrzeniesienie::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    // Show events repeat, so the flag keeps the tab and the activation handler from being
    // registered twice. It is not set while there is no main window, which lets a later show event
    // try again.
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        // The tab is registered once the window is shown: its component name is unique by then.
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Runs on activation and finishes what another window left pending. With iAktywacja 1 and Tag 57
// the list is refreshed and placed on rule 57; with 100 the Tag is taken as a filter ID. At 0 it
// just makes sure that the query is open.
void TfrmPrzeniesienie::FormActivate()
{
    grdGrid->setVisible(true);
    try {
        // A reload that failed leaves the query closed; the next activation tries to open it
        // again.
        if (!queData->active())
            queData->open();
        if (iAktywacja == 1 && Tag > 0 && dmMain) {
            grdGrid->viewport()->update();
            // Back on the saved rule, wherever the order puts it.
            dmMain->vOdswiezDane(queData, dscData, QStringLiteral("ID"), QString::number(Tag));
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    if (iAktywacja == 100)
        vFiltr();
    // Cleared even after an error, so that an ordinary return to the window does not repeat the
    // refresh or the filter.
    iAktywacja = 0;
}

// Opens the editor for a new rule or for the current one and returns without waiting for it. The
// outcome is picked up in FormActivate().
void TfrmPrzeniesienie::vPokazDane(bool bNowy)
{
    if (!bNowy && iBiezaceId() <= 0)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    iAktywacja = 1;
    // Zero stands for nothing saved. A Tag left from an earlier edit or filter would otherwise
    // make FormActivate() jump to an unrelated record.
    Tag = 0;
    TfrmPrzeniesienieDane *dane = nullptr;
    try {
        dane = new TfrmPrzeniesienieDane(this, !bNowy, queData, dscData);
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    // The list is locked once the editor exists; if its constructor throws, the method has already
    // returned and the list stays usable.
    setEnabled(false);
    dane->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    QMdiSubWindow *ramka = dane->subWindow();
    if (ramka) {
        ramka->adjustSize();
        if (subWindow() && ramka->mdiArea()) {
            const QRect obszar = ramka->mdiArea()->viewport()->rect();
            // Centres the editor over the list, then keeps it inside the MDI area. Over a list at
            // x 0 and 750 wide, an editor 600 wide starts at 374 - 300 = 74; in an area 640 wide
            // that is cut to 640 - 600 = 40.
            QPoint p = subWindow()->geometry().center() - QPoint(ramka->width() / 2, ramka->height() / 2);
            // The inner max gives 0 when the editor is wider than the area. It then sits at the
            // left edge, and std::clamp is not given an upper bound below the lower one, which is
            // undefined behaviour.
            p.setX(std::clamp(p.x(), 0, std::max(0, obszar.width() - ramka->width())));
            p.setY(std::clamp(p.y(), 0, std::max(0, obszar.height() - ramka->height())));
            ramka->move(p);
        }
    }
    if (dmMain)
        dmMain->vAddWindowTab(dane);
    if (QLineEdit *pierwszy = dane->edtZnak(0, 0))
        pierwszy->setFocus();
}

// Returns false when there is no row, the right is missing, the user declines or the deletion
// throws. The question names the input account, so the user can check which rule is meant.
bool TfrmPrzeniesienie::bUsun()
{
    if (iBiezaceId() <= 0)
        return false;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return false;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Czy na pewno usunąć przeniesienie konta ") + queData->fieldByName(QStringLiteral("KONTO_WE")).asString()
                                 + QStringLiteral(" ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    try {
        if (dmFinanse)
            dmFinanse->vUsunPrzeniesienie(queData);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"),
                             QStringLiteral("Nie można usunąć przeniesienia.\n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    grdGrid->setFocus();
    return true;
}

// Marks the close as a choice. The ID itself is read in closing(), so the query has to stay on the
// chosen row until then.
void TfrmPrzeniesienie::vWybierz()
{
    if (!bWybor)
        return;
    iWynik = 2;
    close();
}

// Reloads the list with the current filter. A caller that wants to come back to a row sets bPowrot
// and iIDPowrotu beforehand, as the title click does; both are used up by a successful reload.
void TfrmPrzeniesienie::actSQLExecute()
{
    if (iIDPowrotu < 1)
        iIDPowrotu = iBiezaceId();
    // The grid is detached while the query closes, reopens and moves, so it does not follow the
    // intermediate states. It is attached again at the end on the error path too, since the
    // handler does not return.
    grdGrid->setDataSource(nullptr);
    try {
        queData->close();
        // With the filter off the line becomes empty instead of being removed, which keeps the
        // index of the ORDER BY line valid.
        queData->sql()[kLiniaWarunku] = m_lista.m_filtr.bWlaczony() ? QStringLiteral(" WHERE  ") + m_lista.m_filtr.sWarunek : QString();
        queData->open();
        if (bPowrot) {
            fb::LocateOptions o;
            o.caseInsensitive = true;
            queData->locate(QStringLiteral("ID"), iIDPowrotu, o);
            bPowrot = false;
            iIDPowrotu = 0;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    iIDPowrotu = 0;
    grdGrid->setDataSource(dscData);
}

// Sorts by the clicked column and makes it the searched one. The current ID is noted first,
// because the reload closes the query and the same rule lies elsewhere in the new order.
void TfrmPrzeniesienie::vKliknietoTytul(const QString &sPole)
{
    if (sPole.isEmpty() || !queData->active())
        return;
    const int iId = iBiezaceId();
    const fb::Field *pole = queData->findField(sPole);
    vCzysc();
    m_lista.okno = this;
    m_lista.vLiniaSortowania(queData, kLiniaSortowania);
    // The first lambda builds the order clause, reading bRosnaco when it is called and not at the
    // click. The second rereads the data and returns to the noted row. If bSortuj() reports
    // failure, the searched column stays as it was.
    if (!m_lista.bSortuj(
            sPole, [&]() -> std::optional<QString> { return m_lista.sKlauzula(pole, sPole, m_lista.bRosnaco); },
            ui::ListCore::przeczytajBezKomunikatu([this, iId] {
                bPowrot = true;
                iIDPowrotu = iId;
                actSQLExecute();
            })))
        return;
    m_lista.sSzukana = sPole;
    // Grid columns can be reordered, so the index is looked up by field name. The search controls
    // are then rebuilt to suit the column that was found.
    for (int i = 0; i < grdGrid->dataColumnCount(); ++i) {
        if (grdGrid->dataColumnAt(i).fieldName == sPole) {
            grdGrid->setSelectedIndex(i);
            if (dmMain)
                dmMain->vGenerateControls(pnlTop, grdGrid, grdGrid->dataColumnAt(i), m_lista.sPolaCheckbox);
            break;
        }
    }
}

void TfrmPrzeniesienie::vDrukuj()
{
    // The list lives as long as the window, so the previous printout's lines are dropped first.
    // The sort description and, for a chosen filter, its description follow the marker.
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, m_lista.sSortuj, m_lista.bRosnaco);
    if (m_lista.m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_lista.m_filtr.iId))
            *lstWydruk << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstWydruk);
}

void TfrmPrzeniesienie::vCzysc()
{
    m_obsluga.vCzysc();
}

// Takes the filter ID from Tag, so Tag must be set before the call. The icon is updated before the
// reload and thus shows the new state even if the query fails.
void TfrmPrzeniesienie::vFiltr()
{
    m_lista.m_filtr.vUstaw(Tag, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    m_obsluga.vIkonaFiltra();
    actSQLExecute();
}

// Direct delivery of the chosen filter. iAktywacja is cleared so that the next activation does not
// apply the same filter a second time.
void TfrmPrzeniesienie::vFiltrWybrany(int iIdFiltra)
{
    Tag = iIdFiltra;
    iAktywacja = 0;
    vFiltr();
}

void TfrmPrzeniesienie::vPrzelaczFiltr()
{
    // A true result means that the chooser has to be opened first; its outcome arrives later, so
    // nothing is reloaded here. Otherwise the switch is already made, and the icon and data just
    // have to follow it.
    if (m_lista.m_filtr.bPrzelacz()) {
        iAktywacja = 100;
        if (dmMain)
            dmMain->vUserFilterRun(this);
        return;
    }
    m_obsluga.vIkonaFiltra();
    actSQLExecute();
}

// The order of the tests decides who gets a key: Delete in the grid comes first, then the shared
// list handling, then Delete in the search field. Returning true stops the event from reaching the
// control.
bool TfrmPrzeniesienie::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdGrid && zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // The popup's Delete item acts before the grid's own keys.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            bUsun();
            return true;
        }
    }
    if (m_obsluga.bObsluz(obiekt, zdarzenie))
        return true;
    if (obiekt == edtTekst && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete) {
        vCzysc();
        return true;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmPrzeniesienie::closing()
{
    // A caller waiting for a choice gets the current ID after vWybierz(), which sets iWynik to 2,
    // and 0 after a plain close. The Tag is written before the caller is enabled, so the result is
    // in place when it becomes active.
    if (bWybor && m_wywolujacy) {
        qz::vUstawTag(m_wywolujacy, iWynik == 2 ? iBiezaceId() : 0);
        m_wywolujacy->setEnabled(true);
    }
    if (dmMain) {
        dmMain->vRemoveWindowTab(this);
        dmMain->vZapiszGrid(grdGrid, kKlasa);
    }
    delete lstWydruk;
    // The destructor deletes the list as well; the null makes that second delete harmless.
    lstWydruk = nullptr;
    if (frmPrzeniesienie == this)
        frmPrzeniesienie = nullptr;
}
