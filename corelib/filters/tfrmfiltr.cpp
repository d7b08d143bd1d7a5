/*
 * Shows the filters stored in AD_FILTR in a grid, beside a tree of the windows they belong to, and
 * starts adding, changing and deleting them. The list lives in one shared query, dmMain->queFiltr,
 * run in the transaction tsnFiltr: the constructor prepares both, actSQLExecute fills the list and
 * closing rolls back. A tree choice or a title click changes m_klasa or m_lista and then goes
 * through actSQLExecute, which builds the statement anew and returns to the remembered row. The
 * launchers must connect the data-change handlers, create the window and show it before they run
 * the first query.
 */
#include "tfrmfiltr.h"

#include "corelib/cdane.h"
#include "tfrmfiltrdane.h"
#include "tfrmfiltrpoz.h"
#include "tfrmfiltrwybor.h"

#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The list now open, or null. The launchers set it, closing and the destructor clear it, and the
// data-change handlers test it before they touch the grid.
TfrmFiltr *frmFiltr = nullptr;

namespace {
const QColor kTlo(226, 226, 226);
}

// --- what the filter windows share ------------------------------------------------------

QString TfrmFiltr::sZapytanieFiltrow(bool bKlasa)
{
    // The inner join leaves out a filter whose ID_FORMY matches no row of AD_FORM. The aliases a
    // and b are part of the contract, because vKliknietoTytul builds its ORDER BY with them.
    QString s = QStringLiteral("SELECT a.*, b.NAZWA AS OKNO FROM AD_FILTR a JOIN AD_FORM b ON a.ID_FORMY = b.ID");
    // The parameter exists only in this variant, so a caller may set FORM only when it passed
    // true.
    if (bKlasa)
        s += QStringLiteral(" WHERE b.FORM = :FORM");
    return s;
}

void TfrmFiltr::vPrzygotujQueFiltr()
{
    fb::Query *q = dmMain ? dmMain->queFiltr : nullptr;
    // The presence of OKNO marks the preparation as done, so a later call leaves the query, its
    // statement and its open state alone.
    if (!q || q->findField(QStringLiteral("OKNO")))
        return;
    q->close();
    fb::Field *okno = q->addField(QStringLiteral("OKNO"), fb::FieldType::String, fb::FieldKind::Data, 40);
    okno->displayLabel = QStringLiteral("Okno wywołania");
    okno->readOnly = true;
    // Every statement of the filter list carries the window's name from now on.
    q->setSql(QStringList{sZapytanieFiltrow(false), QStringLiteral("ORDER BY a.ID")});
}

// Returns true only when the data module's deletion ran without an exception. No current row,
// existing conditions and an error all give false, the last two after a message. The caller must
// make sure that dmMain exists.
bool TfrmFiltr::vUsunFiltr(QWidget *okno)
{
    fb::Query *q = dmMain->queFiltr;
    if (!q->active() || q->isEmpty() || q->fieldByName(QStringLiteral("ID")).isNull())
        return false;
    const int iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    try {
        // The conditions are counted in the list's own database and transaction, so the count sees
        // the same state of the data as the deletion that follows. With 3 conditions the user gets
        // the warning and nothing is deleted; with 0 the deletion goes ahead.
        auto liczba = TdmMain::sqlOtworz(q->database(), q->transaction(),
                                         QStringLiteral("SELECT COUNT(*) FROM AD_FILTR_POZ WHERE ID_FILTR = ?"), {iId}, false);
        if (liczba && liczba->field(0).asInteger() > 0) {
            ui::MessageBox::show(okno, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Filtru „%1” nie można usunąć, ponieważ ma zdefiniowane warunki.\n"
                                                "Usuń najpierw jego warunki w oknie edycji filtru (\"Usuń wszystkie\") i zapisz zmiany.")
                                     .arg(q->fieldByName(QStringLiteral("NAZWA")).asString()),
                                 ui::MessageBox::Icon::Warning);
            return false;
        }
        dmMain->vUsunFiltr();
        return true;
    } catch (const std::exception &blad) {
        ui::MessageBox::show(okno, QStringLiteral("Błąd"),
                             QStringLiteral("Filtr nie został usunięty.\n\n") + TdmMain::sOpisBledu(blad),
                             ui::MessageBox::Icon::Error);
        // The user already knows of the failed deletion, so a second failure while the list is
        // refreshed is dropped.
        try {
            q->refresh();
        } catch (...) {
        }
        return false;
    }
}

void TfrmFiltr::vPodlaczZmianyDanych()
{
    // The property on dmMain makes this a one-time step. Both launchers call it at every opening,
    // and without the mark a second opening would connect the handlers again and run OnDataChange
    // twice for one change.
    if (!dmMain || dmMain->property("filtryPodlaczone").toBool())
        return;
    dmMain->setProperty("filtryPodlaczone", true);
    // The handlers capture no window and look at the global pointers when the signal comes. They
    // can therefore outlive any list or editor, as long as a closing window clears its pointer.
    QObject::connect(dmMain->dscFiltr, &fb::DataSource::dataChanged, dmMain, [] {
        if (frmFiltr)
            dmMain->OnDataChange(dmMain->dscFiltr, frmFiltr->grdGrid);
        if (frmFiltrWybor)
            dmMain->OnDataChange(dmMain->dscFiltr, frmFiltrWybor->grdGrid);
    });
    QObject::connect(dmMain->dscFiltrPoz, &fb::DataSource::dataChanged, dmMain, [] {
        if (frmFiltrDane)
            dmMain->OnDataChange(dmMain->dscFiltrPoz, frmFiltrDane->grdGrid);
    });
}

// --- launchers ----------------------------------------------------------------------------

namespace {

// Tests whether a list may be opened, in a fixed order. A right below 0 refuses without a message,
// an open filter editor refuses with one, and an open list leaves the decision to
// bWygenerujNaNowo. Level 0 is enough to look at the list, while adding and changing need 1 and
// deleting needs 3.
bool bMoznaOtworzyc()
{
    if (!dmMain || dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltr")) < 0)
        return false;
    if (frmFiltrDane) {
        dmMain->sErrorOtwartyZbior(QStringLiteral("FILTRY SYSTEMOWE"));
        return false;
    }
    if (frmFiltr && !dmMain->bWygenerujNaNowo(frmFiltr, QStringLiteral(" FILTRY SYSTEMOWE ")))
        return false;
    return true;
}

} // namespace

void TdmMain::vFiltrMDI(QObject *)
{
    if (!bMoznaOtworzyc())
        return;
    TfrmFiltr::vPodlaczZmianyDanych();
    frmFiltr = new TfrmFiltr;
    vWczytajGrid(frmFiltr->grdGrid, QStringLiteral("TfrmFiltr"), false);
    frmFiltr->showAsMdiChild(ui::MdiMainWindow::current());
    // The constructor only sets the statement and leaves the query closed, so the grid has no rows
    // until this call.
    frmFiltr->actSQLExecute();
}

// Opens the list in choice mode. It is not a blocking dialog: the call returns at once, and the
// chosen identifier arrives later through poWyborze, when the list closes.
void TdmMain::vFiltrModalne(ui::MdiChild *wlasciciel, int iIdFiltra, std::function<void(int)> poWyborze)
{
    if (!bMoznaOtworzyc())
        return;
    TfrmFiltr::vPodlaczZmianyDanych();
    frmFiltr = new TfrmFiltr(true, std::move(poWyborze));
    frmFiltr->setOwnerForm(wlasciciel);
    vWczytajGrid(frmFiltr->grdGrid, QStringLiteral("TfrmFiltr"), false);
    // Disabling the owner is what makes the list behave as modal. closing enables it again through
    // ownerForm, so setOwnerForm has to come first.
    if (wlasciciel)
        wlasciciel->setEnabled(false);
    frmFiltr->showAsMdiChild(ui::MdiMainWindow::current());
    frmFiltr->actSQLExecute();
    // The search needs the opened query, so it follows actSQLExecute. An identifier that is not in
    // the list, for example that of a deleted filter, leads to the first row.
    if (!queFiltr->locate(QStringLiteral("ID"), iIdFiltra))
        queFiltr->first();
}

// --- the window ---------------------------------------------------------------------------

TfrmFiltr::TfrmFiltr(bool bWybor, std::function<void(int)> poWyborze)
    : ui::MdiChild(QStringLiteral("TfrmFiltr")), m_wybor(bWybor), m_poWyborze(std::move(poWyborze))
{
    // A child widget does not paint its palette's window colour by itself, so without this the
    // grey background would not show.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kTlo);
    setPalette(paleta);
    setMinimumSize(898, 599);
    m_lista.sSortuj = QStringLiteral("NAZWA");

    actDodaj = ui::namedAction(this, QStringLiteral("actDodaj"), QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("&Modyfikuj"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("Ctrl+W - Wybierz"));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actOdswiez = ui::namedAction(this, QStringLiteral("actOdswiez"), QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    actDrzewko = ui::namedAction(this, QStringLiteral("actDrzewko"), QStringLiteral("Drzewko"), QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(actDodaj, &QAction::triggered, this, &TfrmFiltr::actDodajExecute);
    connect(actZmien, &QAction::triggered, this, &TfrmFiltr::actZmienExecute);
    connect(actUsun, &QAction::triggered, this, &TfrmFiltr::actUsunExecute);
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    connect(actOdswiez, &QAction::triggered, this, &TfrmFiltr::actSQLExecute);
    connect(actDrzewko, &QAction::triggered, this, &TfrmFiltr::actDrzewkoExecute);
    // Choosing and printing have nothing attached in this window: in choice mode the filter
    // current at closing is the choice.

    treeForm = ui::named(new QTreeWidget, QStringLiteral("treeForm"));
    TdmMain::vRysujDrzewkoPrzez(treeForm);
    treeForm->setHeaderHidden(true);
    treeForm->setMinimumWidth(150);
    treeForm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A window's name is never cut: the column takes its longest name and a narrow tree scrolls.
    treeForm->header()->setStretchLastSection(false);
    treeForm->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(treeForm, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) { vWybierzWezel(w); });

    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("ID_FORMY"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 50),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 159),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 250),
                         ui::GridColumn(QStringLiteral("TEKST"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("OKNO"), QStringLiteral("Okno wywołania"), 150),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QString(), 64, false),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QString(), 64, false)});
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (dmMain)
            dmMain->vKolory(grdGrid, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSortuj, QStringLiteral("AKTYWNY"));
    };
    connect(grdGrid, &ui::DBGrid::titleClicked, this, &TfrmFiltr::vKliknietoTytul);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, &TfrmFiltr::actZmienExecute);
    // The window sees the grid's key presses before the grid does, which lets eventFilter take
    // over Enter.
    grdGrid->installEventFilter(this);

    auto *dzielnik = m_dzielnik = new QSplitter;
    dzielnik->addWidget(treeForm);
    dzielnik->addWidget(grdGrid);
    // A provisional split, replaced in showEvent once the real font and widths are known.
    dzielnik->setSizes({250, 640});
    dzielnik->setStretchFactor(1, 1);

    auto pomoc = ui::helpButton(this, dmMain ? dmMain->PobierzFiltry() : nullptr, QStringLiteral("HTML/Wydruki.html"));
    actHelp = pomoc.action;
    btnHelp = pomoc.button;
    auto *gora = new QHBoxLayout;
    gora->addStretch();
    gora->addWidget(btnHelp);
    gora->setContentsMargins(0, 4, 8, 4);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, przyciski, 4);
    btnDrukuj = ui::pictureButton(QStringLiteral("btnDrukuj"), actDrukuj, przyciski, 11);
    btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, przyciski, 2);
    btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, przyciski, 1);
    btnModyfikuj = ui::pictureButton(QStringLiteral("btnModyfikuj"), actZmien, przyciski, 3);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addLayout(gora);
    uklad->addWidget(dzielnik, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnWybierz, "F10"}, {btnDrukuj, "Ctrl+P"}, {btnDodaj, "Ins"},
                                         {btnUsun, "Ctrl+Del"}, {btnModyfikuj, "F2"}}));

    PopUp = new QMenu(this);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    for (QAction *a : {actDodaj, actUsun, actZmien, actWybierz})
        PopUp->addAction(a);
    PopUp->addSeparator();
    if (dmMain && dmMain->PobierzPopUp()) {
        actDodaj->setIcon(dmMain->PobierzPopUp()->icon(0));
        actUsun->setIcon(dmMain->PobierzPopUp()->icon(1));
        actZmien->setIcon(dmMain->PobierzPopUp()->icon(2));
        actWybierz->setIcon(dmMain->PobierzPopUp()->icon(4));
    }
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    if (dmMain) {
        try {
            // A transaction still open from earlier use is rolled back, so its uncommitted changes
            // are lost, and the list begins in a new one.
            if (dmMain->tsnFiltr->inTransaction())
                dmMain->tsnFiltr->rollback();
            dmMain->tsnFiltr->start();
        } catch (const std::exception &blad) {
            ui::showMessage(this, TdmMain::sOpisBledu(blad));
        }
        dmMain->queFiltr->close();
        // The first call ever also installs a statement with its own ORDER BY. The plain statement
        // set next replaces it, so the first opening and later ones start alike.
        vPrzygotujQueFiltr();
        dmMain->queFiltr->setSql(sZapytanieFiltrow(false));
        grdGrid->setDataSource(dmMain->dscFiltr);
    }
    vBuildTree();
    setCaption(QStringLiteral("Wybierz zdefiniuj filtr dla : "));
    resize(898, 599);
    if (dmMain)
        dmMain->vAddWindowTab(this);
    grdGrid->setFocus();
}

TfrmFiltr::~TfrmFiltr()
{
    // The comparison protects a newer list that has taken over the pointer. After a normal close
    // the pointer has already been cleared, so this serves a window destroyed without closing.
    if (frmFiltr == this)
        frmFiltr = nullptr;
}

void TfrmFiltr::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    // A window can be shown many times. Measuring only at the first showing keeps a split the user
    // has since dragged.
    if (m_zmierzonoDrzewo)
        return;
    m_zmierzonoDrzewo = true;
    // Measured once shown, in the font the tree is shown in: at least its 250 pixels, wide enough
    // for the longest window name, but never more than two fifths of the window.
    treeForm->resizeColumnToContents(0);
    // Suppose the longest name takes 300 pixels, the frame 1 on each side and the scroll bar 16:
    // the need is 300 + 2 + 16 + 4 = 322. In a splitter 898 wide the limit is 898 * 2 / 5 = 359,
    // so the tree gets 322 and the grid 576. A need of 422 would be cut to 359, and one of 122
    // raised to 250.
    const int iPotrzeba = treeForm->columnWidth(0) + 2 * treeForm->frameWidth()
                          + treeForm->verticalScrollBar()->sizeHint().width() + 4;
    const int iCalosc = m_dzielnik->width();
    // The lower bound is applied last and wins: in a splitter 500 wide two fifths are 200, yet the
    // tree still gets 250.
    const int iDrzewo = std::max(250, std::min(iPotrzeba, iCalosc * 2 / 5));
    if (iCalosc > iDrzewo)
        m_dzielnik->setSizes({iDrzewo, iCalosc - iDrzewo});
}

void TfrmFiltr::vBuildTree()
{
    // The tree nodes hold indexes into m_klasy, so the list and the tree must be emptied and
    // filled together.
    m_klasy.clear();
    // Clearing the tree and setting the current item would otherwise emit currentItemChanged and
    // could run a query from a half-built tree.
    treeForm->blockSignals(true);
    treeForm->clear();
    auto *korzen = new QTreeWidgetItem(treeForm, {QStringLiteral("Wszystkie")});
    // -1 lies outside m_klasy, so the root gives an empty class, which means the filters of all
    // windows.
    korzen->setData(0, Qt::UserRole, -1);
    treeForm->setCurrentItem(korzen);
    if (dmMain) {
        try {
            // The windows are read through dbRodzic and tsnRodzic, apart from the filter list's
            // transaction. DISTINCT works on the pair, so two classes with the same NAZWA make two
            // nodes, while repeated equal pairs make one.
            auto sql = TdmMain::sqlOtworz(dmMain->dbRodzic, dmMain->tsnRodzic,
                                          QStringLiteral("SELECT DISTINCT NAZWA, FORM FROM AD_FORM ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("NAZWA")),
                                          {}, false);
            if (!sql)
                throw fb::Error(QStringLiteral("Nie można odczytać listy okien."));
            for (; !sql->eof(); sql->next()) {
                auto *w = new QTreeWidgetItem(korzen, {sql->field(0).asString()});
                // The index is the size before the class is appended: the first window gets 0 and
                // its class lands at position 0. Swapping the two steps would shift every node to
                // the next class.
                w->setData(0, Qt::UserRole, int(m_klasy.size()));
                m_klasy << sql->field(1).asString();
            }
        } catch (const std::exception &blad) {
            // An error ends here, so the nodes read so far stay and the signals are still switched
            // on again below.
            ui::showMessage(this, QStringLiteral("frmFiltr->vBuildTree() \n\n") + TdmMain::sOpisBledu(blad));
        }
    }
    treeForm->expandAll();
    treeForm->blockSignals(false);
}

void TfrmFiltr::vWybierzWezel(QTreeWidgetItem *wezel)
{
    // Selection changes before the window is shown are ignored, because the launcher runs the
    // first query itself.
    if (!isVisible())
        return;
    const int i = wezel ? wezel->data(0, Qt::UserRole).toInt() : -1;
    // A missing node, the root and an index out of range all fall back to the empty class.
    m_klasa = i >= 0 && i < m_klasy.size() ? m_klasy.at(i) : QString();
    actSQLExecute();
}

// The one place where the list is filled: it puts the statement together from the chosen class and
// the sort line, opens the query and returns to the remembered row. Errors are shown and not
// passed on, so a caller that needs the outcome has to check whether the query is active.
void TfrmFiltr::actSQLExecute()
{
    if (!dmMain)
        return;
    fb::Query *q = dmMain->queFiltr;
    // 0 means that no row has been asked for, and then the current one is kept. If the editor has
    // handed over 17 while the grid stands on 5, the 17 stays and is looked up after opening.
    if (m_zapamietany == 0 && q->active() && !q->isEmpty())
        m_zapamietany = q->fieldByName(QStringLiteral("ID")).asInteger();
    // The grid is detached while the query closes and reopens, so it does not follow the steps
    // between. It is attached again after the try block, and so also after an error.
    grdGrid->setDataSource(nullptr);
    try {
        q->close();
        QStringList linie{sZapytanieFiltrow(!m_klasa.isEmpty())};
        if (!m_lista.sSortowanie.isEmpty())
            linie << m_lista.sSortowanie;
        q->setSql(linie);
        // The parameter comes from the statement just set and the query needs its value on
        // opening, so this belongs between setSql and open.
        if (!m_klasa.isEmpty())
            q->paramByName(QStringLiteral("FORM")).setValue(m_klasa);
        q->open();
        if (m_zapamietany > 0)
            q->locate(QStringLiteral("ID"), m_zapamietany);
        // Reached only on success. After an error the identifier is kept, and the next run that
        // works still returns to that row.
        m_zapamietany = 0;
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltr->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    grdGrid->setDataSource(dmMain->dscFiltr);
}

void TfrmFiltr::vKliknietoTytul(int iKolumna)
{
    fb::Field *pole = grdGrid->columnField(grdGrid->visibleColumn(iKolumna));
    if (!pole)
        return;
    fb::Query *q = dmMain->queFiltr;
    // The current row replaces any identifier left from before, so after sorting the list stays on
    // the filter the user sees now.
    if (q->active() && !q->isEmpty())
        m_zapamietany = q->fieldByName(QStringLiteral("ID")).asInteger();
    const QString sPole = pole->fieldName();
    // Both joined tables have a NAZWA, so each sort column needs its table's alias. OKNO is just a
    // name given in the SELECT and is sorted by its source, b.NAZWA.
    const QString sWyrazenie = sPole == QLatin1String("OKNO") ? QStringLiteral("b.NAZWA") : QStringLiteral("a.") + sPole;
    // Text sorts upper-cased in its column's own collation, not in the lists' Polish one.
    const bool bTekst = pole->type() == fb::FieldType::String;
    m_lista.okno = this;
    if (m_lista.bSortuj(
            sPole,
            [&]() -> std::optional<QString> {
                // The direction is read when bSortuj calls this, not at the click, so a direction
                // it has changed by then counts. Ascending NAZWA gives " ORDER BY UPPER(a.NAZWA)
                // ASC", and descending ID gives " ORDER BY a.ID DESC".
                const QString sKierunek = m_lista.bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
                return bTekst ? QStringLiteral(" ORDER BY UPPER(") + sWyrazenie + QLatin1Char(')') + sKierunek
                              : QStringLiteral(" ORDER BY ") + sWyrazenie + sKierunek;
            },
            [this, q] {
                actSQLExecute();
                // actSQLExecute keeps its errors to itself, so an open query is the sign that the
                // new order worked.
                return q->active();
            }))
        grdGrid->setSelectedIndex(iKolumna);
}

void TfrmFiltr::actDrzewkoExecute()
{
    if (grdGrid->hasFocus())
        treeForm->setFocus();
    else
        grdGrid->setFocus();
}

bool TfrmFiltr::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdGrid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (!m_wybor)
                actZmienExecute();
            // Enter is consumed in both modes. In choice mode it does nothing, so it neither opens
            // the editor nor reaches the grid.
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

void TfrmFiltr::vOtworzEdytor(bool bZmiana)
{
    // Only one editor may exist at a time, whichever window opened it.
    if (!dmMain || frmFiltrDane)
        return;
    fb::Query *q = dmMain->queFiltr;
    // Changing needs a current filter with an identifier; adding also works on an empty list.
    if (bZmiana && (!q->active() || q->isEmpty() || q->fieldByName(QStringLiteral("ID")).isNull()))
        return;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltr")) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    QTreeWidgetItem *wezel = treeForm->currentItem();
    const int i = wezel ? wezel->data(0, Qt::UserRole).toInt() : -1;
    // The class is taken from the tree node by the same rule as in vWybierzWezel. At the root the
    // editor receives an empty class.
    const QString sKlasa = i >= 0 && i < m_klasy.size() ? m_klasy.at(i) : QString();
    m_edytor = new TfrmFiltrDane(this, QString(), sKlasa, bZmiana ? 1 : 0);
    // The global pointer blocks a second editor and a new list, and directs changes in the
    // conditions to this editor's grid.
    frmFiltrDane = m_edytor;
    connect(m_edytor, &TfrmFiltrDane::zakonczony, this, &TfrmFiltr::vPoEdytorze);
    // The list is disabled so that the user cannot move to another row of the shared query while
    // the editor is open.
    setEnabled(false);
    m_edytor->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // Attached again once shown, so the grid fills its whole height.
    m_edytor->grdGrid->setDataSource(nullptr);
    m_edytor->grdGrid->setDataSource(dmMain->dscFiltrPoz);
}

void TfrmFiltr::vPoEdytorze(int iIdFiltra)
{
    m_edytor = nullptr;
    // Set before the query runs, so a filter just added becomes the current row. With 0
    // actSQLExecute keeps the row that was current.
    m_zapamietany = iIdFiltra;
    actSQLExecute();
    grdGrid->setFocus();
}

void TfrmFiltr::actUsunExecute()
{
    if (!dmMain)
        return;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltr")) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    fb::Query *q = dmMain->queFiltr;
    if (!q->active() || q->isEmpty())
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany zapisany filtr ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // The result is not needed, since a refusal or an error has already been reported to the user
    // there.
    vUsunFiltr(this);
}

void TfrmFiltr::closing()
{
    // The identifier is read before the rollback below ends the transaction that the list was read
    // in. 0 stands for a closed or empty list.
    const int iId = dmMain && dmMain->queFiltr->active() && !dmMain->queFiltr->isEmpty()
                        ? dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger()
                        : 0;
    if (dmMain) {
        dmMain->vRemoveWindowTab(this);
        try {
            if (dmMain->tsnFiltr->inTransaction())
                dmMain->tsnFiltr->rollback();
        } catch (const std::exception &) {
            // Nothing of the list is left to keep.
        }
    }
    // The pointer is cleared before the callback, so code run from there no longer finds this
    // closing window as the open list.
    if (frmFiltr == this)
        frmFiltr = nullptr;
    if (m_wybor) {
        // The owner is enabled before the callback, which can then work with a window that accepts
        // input and focus.
        if (ownerForm())
            ownerForm()->setEnabled(true);
        // The callback runs however the window was closed, Escape included, and receives 0 when
        // there was no current filter.
        if (m_poWyborze)
            m_poWyborze(iId);
    }
}
