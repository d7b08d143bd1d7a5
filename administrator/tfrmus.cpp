/*
 * Shows the rows of AD_URZAD_SKARBOWY from the data module's shared queUS, with adding, changing,
 * deleting and, when bWybor is set, choosing one. The statement is kept as three lines (select,
 * condition, order): the constructor writes them, actSQLExecute empties the condition and reads
 * again, and a title click has the order line replaced first. Keys typed in the grid or the search
 * box go through eventFilter to a quick search in the column m_lista.sSzukana. A choice reaches
 * the parent widget through its "Tag" property, set in done.
 */
#include "tfrmus.h"

#include "tdmsql.h"
#include "tfrmusdane.h"

#include <fb/error.h>
#include <fb/query.h>
#include <ui/quicksearch.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace adm {

QPointer<TfrmUS> frmUS;

namespace {

const QString kLinia0 = QStringLiteral("SELECT a.* FROM AD_URZAD_SKARBOWY a");
const QString kLinia2 = QStringLiteral("ORDER BY a.NAZWA COLLATE PXW_PLK");

// ID of the row queUS stands on, or -1 when the query is closed or empty, or the field is absent
// or NULL. Callers take a negative value as "no current row".
int iBiezaceId()
{
    fb::Query *q = dmSql->queUS;
    if (!q->active() || q->isEmpty())
        return -1;
    fb::Field *f = q->findField(QStringLiteral("ID"));
    return f && !f->isNull() ? f->asInteger() : -1;
}

} // namespace

TfrmUS::TfrmUS(QWidget *owner, bool bTrybWyboru) : QDialog(owner), bWybor(bTrybWyboru)
{
    // Matches the order in kLinia2, so the first display and the first quick search both work on
    // NAZWA.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NAZWA");
    frmUS = this;
    setObjectName(QStringLiteral("frmUS"));
    setWindowTitle(QStringLiteral("Urzędy skarbowe "));
    setFixedSize(750, 500);
    auto *l = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie : ")));
    edtTekst = ui::named(new QLineEdit, QStringLiteral("edtTekst"));
    gora->addWidget(edtTekst, 1);
    btnCzysc = ui::named(new QToolButton, QStringLiteral("btnCzysc"));
    btnCzysc->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    gora->addWidget(btnCzysc);
    l->addLayout(gora);

    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
                         ui::GridColumn(QStringLiteral("NIP"), QStringLiteral("NIP"), 100),
                         ui::GridColumn(QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo"), 120),
                         ui::GridColumn(QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 110),
                         ui::GridColumn(QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 110),
                         ui::GridColumn(QStringLiteral("KOD_POCZT"), QStringLiteral("Kod poczt."), 70),
                         ui::GridColumn(QStringLiteral("ULICA"), QStringLiteral("Ulica"), 120),
                         ui::GridColumn(QStringLiteral("BUDYNEK"), QStringLiteral("Budynek"), 60),
                         ui::GridColumn(QStringLiteral("LOKAL"), QStringLiteral("Lokal"), 50),
                         ui::GridColumn(QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 150)});
    grdGrid->setDataSource(dmSql->dscUS);
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                       const ui::GridDrawState &stan) {
        dmSql->vKolory(grdGrid, p, r, k, stan, iDataCol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, QString());
    };
    connect(grdGrid, &ui::DBGrid::titleClicked, this, [this](int c) { vKliknietoTytul(c); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { actWybierzExecute(); });
    // The data source belongs to the data module, not to this window. With the grid as the context
    // object the connection ends when the grid is destroyed.
    connect(dmSql->dscUS, &fb::DataSource::dataChanged, grdGrid, [this] { dmSql->OnDataChange(dmSql->dscUS, grdGrid); });
    l->addWidget(grdGrid, 1);

    // Adding the action to the window is what makes its shortcut work; F5 and Esc have no button
    // or menu entry here that would do it.
    auto akcja = [this](const QString &nazwa, const QString &tekst, const QKeySequence &klawisz) {
        auto *a = ui::named(new QAction(tekst, this), nazwa);
        if (!klawisz.isEmpty())
            a->setShortcut(klawisz);
        addAction(a);
        return a;
    };
    actDodaj = akcja(QStringLiteral("actDodaj"), QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert));
    actZmien = akcja(QStringLiteral("actZmien"), QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2));
    actUsun = akcja(QStringLiteral("actUsun"), QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actWybierz = akcja(QStringLiteral("actWybierz"), QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10));
    actAnuluj = akcja(QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actOdswiez = akcja(QStringLiteral("actOdswiez"), QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    actCzysc = akcja(QStringLiteral("actCzysc"), QStringLiteral("Czyść"), {});
    actSQL = akcja(QStringLiteral("actSQL"), QStringLiteral("SQL"), {});
    // Covers F10, the button and the menu. Double click and Enter call actWybierzExecute directly,
    // so that method tests bWybor itself.
    actWybierz->setEnabled(bWybor);
    connect(actDodaj, &QAction::triggered, this, [this] { vEdytor(false); });
    connect(actZmien, &QAction::triggered, this, [this] { vEdytor(true); });
    connect(actUsun, &QAction::triggered, this, [this] { actUsunExecute(); });
    connect(actWybierz, &QAction::triggered, this, [this] { actWybierzExecute(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { reject(); });
    // The list reads committed rows: the statement run again shows other users' changes.
    connect(actOdswiez, &QAction::triggered, this, [this] { actSQLExecute(); });
    connect(actCzysc, &QAction::triggered, this, [this] { actCzyscExecute(); });
    connect(actSQL, &QAction::triggered, this, [this] { actSQLExecute(); });
    connect(btnCzysc, &QToolButton::clicked, actCzysc, &QAction::trigger);

    auto przycisk = [](const QString &nazwa, QAction *a, const QString &podpowiedz) {
        // The tooltip is set after the default action, because setDefaultAction replaces the
        // button's tooltip with the action's own.
        auto *b = ui::named(new QToolButton, nazwa);
        b->setDefaultAction(a);
        b->setToolTip(podpowiedz);
        b->setMinimumWidth(96);
        return b;
    };
    btnWybierz = przycisk(QStringLiteral("btnWybierz"), actWybierz, QStringLiteral("Ctrl+W - Wybierz"));
    btnDodaj = przycisk(QStringLiteral("btnDodaj"), actDodaj, QStringLiteral("Ins - Dodaj"));
    btnUsun = przycisk(QStringLiteral("btnUsun"), actUsun, QStringLiteral("Ctrl+Del - Usuń"));
    btnModyfikuj = przycisk(QStringLiteral("btnModyfikuj"), actZmien, QStringLiteral("F2 - Edytuj"));
    l->addLayout(ui::keyedButtonRow({{btnWybierz, "F10"}, {btnDodaj, "Ins"}, {btnUsun, "Ctrl+Del"}, {btnModyfikuj, "F2"}}));

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popMenu"));
    menu->addAction(actDodaj);
    menu->addAction(actZmien);
    menu->addAction(actUsun);
    menu->addAction(actWybierz);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(grdGrid->viewport()->mapToGlobal(p)); });

    grdGrid->installEventFilter(this);
    edtTekst->installEventFilter(this);
    // The query is shared, so the full statement is set again and no order left by an earlier
    // window remains. If opening fails, the window stays with a closed query, and iBiezaceId then
    // answers -1 to the commands.
    try {
        fb::Query *q = dmSql->queUS;
        q->close();
        q->setSql(QStringList{kLinia0, QStringLiteral(" WHERE a.ID IS NOT NULL"), kLinia2});
        q->open();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), QStringLiteral("frmUS->actSQLExecute(...) \n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
    }
    edtTekst->clear();
}

TfrmUS::~TfrmUS()
{
    // The child widgets are deleted only in the base class destructor, after the members that
    // eventFilter uses are gone, so the filters come off here.
    grdGrid->removeEventFilter(this);
    edtTekst->removeEventFilter(this);
    if (frmUS == this)
        frmUS = nullptr;
}

// Accepting and rejecting both pass through here. In choosing mode the parent is enabled again and
// gets the answer before the dialog ends: with the row of ID 17 chosen "Tag" becomes 17, after Esc
// it becomes 0. The ID is read from queUS, which must still stand on the chosen row.
void TfrmUS::done(int r)
{
    if (bWybor && parentWidget()) {
        parentWidget()->setEnabled(true);
        parentWidget()->setProperty("Tag", bWybrany ? iBiezaceId() : 0);
    }
    QDialog::done(r);
}

// The typed text, the condition built from it and the box are emptied together, since the next key
// continues from sSzukanyTekst and not from what the box shows. The search column and the order
// stay.
void TfrmUS::actCzyscExecute()
{
    sSzukanyTekst.clear();
    sWarunekSzukania.clear();
    edtTekst->clear();
}

// Runs the statement again. iRelokacja names the row to return to and bRelokacja asks for the
// return; vKliknietoTytul sets both before it sorts. They are reset only after a successful read,
// so after a failure the next run still has them.
void TfrmUS::actSQLExecute()
{
    fb::Query *q = dmSql->queUS;
    if (iRelokacja < 0)
        iRelokacja = iBiezaceId();
    // The grid is detached while the query closes and reopens. It is attached again after the
    // catch, so a failed read does not leave the source without its query.
    dmSql->dscUS->setDataSet(nullptr);
    try {
        q->close();
        QStringList &sql = q->sql();
        while (sql.size() < 3)
            sql << QString();
        sql[1].clear();
        q->open();
        if (bRelokacja && iRelokacja >= 0)
            q->locate(QStringLiteral("ID"), iRelokacja);
        bRelokacja = false;
        iRelokacja = -1;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), QStringLiteral("frmUS->actSQLExecute(...) \n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
    }
    dmSql->dscUS->setDataSet(q);
    grdGrid->selectCurrentRow();
}

// Sorts by the given grid column and moves the quick search to it. The index may be out of range,
// as eventFilter passes the grid's selected index unchecked.
void TfrmUS::vKliknietoTytul(int iDataCol)
{
    fb::Query *q = dmSql->queUS;
    if (iDataCol < 0 || iDataCol >= grdGrid->dataColumnCount() || !q->active())
        return;
    const QString pole = grdGrid->dataColumnAt(iDataCol).fieldName;
    fb::Field *f = q->findField(pole);
    if (!f)
        return;
    // Noted before the sorting, because reading the list again loses the current row.
    iRelokacja = iBiezaceId();
    bRelokacja = true;
    actCzyscExecute();
    m_lista.okno = this;
    // 2 is the index of the order line, where the constructor put kLinia2.
    m_lista.vLiniaSortowania(q, 2);
    // actSQLExecute says why the list could not be read.
    const bool bPosortowano = m_lista.bSortuj(
        pole, [&] { return std::optional<QString>(ui::ListCore::sKlauzula(f, pole, m_lista.bRosnaco)); },
        ui::ListCore::przeczytajBezKomunikatu([this] { actSQLExecute(); }),
        grdGrid->dataColumnAt(iDataCol).title);
    // The search column follows only a sort that succeeded; after a failure it stays as it was.
    if (bPosortowano) {
        m_lista.sSzukana = pole;
        grdGrid->setSelectedIndex(iDataCol);
    }
    grdGrid->repaintCells();
}

// Changing needs a current row, while adding also works on an empty list.
void TfrmUS::vEdytor(bool bZmiana)
{
    if (bZmiana && iBiezaceId() < 0)
        return;
    TfrmUSDane edytor(this, bZmiana);
    setEnabled(false);
    edytor.exec();
    // Has to come before setFocus, because a disabled widget does not take the keyboard.
    setEnabled(true);
    activateWindow(); // the keyboard comes back to the list, not to the closed editor
    grdGrid->setFocus();
}

// Any answer but Yes leaves the row alone. A failed delete is reported and the window stays open.
void TfrmUS::actUsunExecute()
{
    if (iBiezaceId() < 0)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany urząd skarbowy ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        dmSql->vUsunWiersz(dmSql->queUS);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(),
                             QStringLiteral("Nie usunięto urzędu skarbowego.\n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
    }
}

void TfrmUS::actWybierzExecute()
{
    if (!bWybor || iBiezaceId() < 0)
        return;
    // Set before accept, which runs done at once; done would otherwise report 0 to the parent.
    bWybrany = true;
    accept();
}

// Gives the grid and the search box the same typing behaviour. The box never edits its own text: a
// key changes sSzukanyTekst, which is then written to the box, and returning true keeps the key
// from being entered twice.
bool TfrmUS::eventFilter(QObject *obj, QEvent *event)
{
    if (obj != grdGrid && obj != edtTekst)
        return QDialog::eventFilter(obj, event);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Plain Delete clears the search; with Ctrl it is left for the delete action's shortcut.
        if (k->key() == Qt::Key_Delete && !(k->modifiers() & Qt::ControlModifier)) {
            actCzyscExecute();
            return true;
        }
        if (obj == grdGrid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            actWybierzExecute();
            return true;
        }
        // Arrows and function keys carry no text and go on to the widget, as do Ctrl and Alt
        // combinations.
        if (k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = k->text().at(0);
        // Of the control characters only Backspace (8) belongs to the search. Tab (9) and Escape
        // (27) pass on, while "A" (65) is searched for.
        if (c.unicode() < 32 && c.unicode() != 8)
            return false;
        if (ui::quickSearchKey(sSzukanyTekst, sWarunekSzukania, m_lista.sSzukana, c, grdGrid))
            dmSql->GridLocate(grdGrid, m_lista.sSzukana, sSzukanyTekst, m_lista.bRosnaco);
        edtTekst->setText(sSzukanyTekst);
        return true;
    }
    if (event->type() == QEvent::KeyRelease && obj == grdGrid) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Kept because vNawigacjaGrida is handed sSzukana itself; the old value is needed for the
        // sort state and for the comparison below.
        const QString poprzednia = m_lista.sSzukana;
        const int klawisz = k->key();
        if (!k->isAutoRepeat() && (k->modifiers() & Qt::ShiftModifier)
            && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down || klawisz == Qt::Key_Left || klawisz == Qt::Key_Right)) {
            dmSql->vNawigacjaGrida(klawisz, k->modifiers(), grdGrid, m_lista.sSzukana);
            // The sort starts from the column searched before and from bRosnaco false, whatever
            // the last title click left there.
            m_lista.bRosnaco = false;
            m_lista.sSortuj = poprzednia;
            vKliknietoTytul(grdGrid->selectedIndex());
        }
        // Matters when vKliknietoTytul returned before its own clearing, for example with no
        // column selected: text typed for the old column must not continue in the new one.
        if (m_lista.sSzukana != poprzednia && !sSzukanyTekst.isEmpty())
            actCzyscExecute();
    }
    return QDialog::eventFilter(obj, event);
}

} // namespace adm
