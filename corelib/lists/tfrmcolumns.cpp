/*
 * Shows a dialog listing columns, used either to arrange the columns of a grid or to pick the
 * fields to export to a delimited text file. The constructor used decides the mode; it builds the
 * widgets first and then fills the list from the grid or straight from a data set. Each item
 * carries the index of its column or field, and later steps go by that index, not by the row. When
 * arranging, edits reach the grid at once, while the m_wypelnianie counter stops item changes made
 * by the code from being taken for the user's. When exporting, the ticked items become title and
 * field pairs that bZapiszPlik writes out. The functions at the end run the dialog modally.
 */
#include "tfrmcolumns.h"

#include "corelib/cdane.h"

#include <fb/dataset.h>
#include <sys/codepage.h>
#include <ui/dialogparts.h>
#include <ui/filedialog.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/wincolor.h>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

// Set by vZbuduj to the newest dialog and cleared in the destructor.
TfrmColumns *frmColumns = nullptr;

namespace {

// vWypelnij leaves out columns shown under this title. The test is on the title after its
// fallbacks, so a column with another title of its own is listed whatever its field is called.
const QString kRowSt = QStringLiteral("ROW_ST");
// Row height in pixels. The delegate draws with it and vDopasujWysokosc sizes the window by it, so
// both have to use the same value.
constexpr int kWysokoscPozycji = 18;

// Cuts through the first dot: "K.NAZWA" gives "NAZWA", and a name with no dot is returned as it
// is. bChroniona compares the result with the grid's field names.
QString bezAliasu(const QString &s)
{
    const int kropka = int(s.indexOf(QLatin1Char('.')));
    return kropka >= 0 ? s.mid(kropka + 1) : s;
}

// Takes the column's own title, then the field's label, then the field name. The list and the
// export header both use it, so the file carries the titles the user saw.
QString tytulKolumny(const ui::DBGrid *grid, const ui::GridColumn &k)
{
    if (!k.title.isEmpty())
        return k.title;
    const fb::Field *pole = grid && grid->dataSet() ? grid->dataSet()->findField(k.fieldName) : nullptr;
    return pole ? pole->label() : k.fieldName;
}

// A value as one field of a delimited line.
QString poleLinii(const QString &s, const QString &sSeparator)
{
    // Quotes are needed when the value holds the separator, a quote or a line break. The empty
    // separator is ruled out first because every string contains the empty string, and so every
    // value would be quoted.
    const bool bCytuj = (!sSeparator.isEmpty() && s.contains(sSeparator)) || s.contains(QLatin1Char('"'))
                        || s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
    if (!bCytuj)
        return s;
    QString q = s;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. The value 5" comes out as "5""".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

// Alternating rows, the selected one maroon (silver without the focus) in white bold, the
// protected columns underlined and struck through, a black line under each item.
class TfrmColumns::Malarz : public QStyledItemDelegate {
public:
    // The dialog is the parent because a view does not take ownership of its delegate. The pointer
    // kept gives paint() the list's focus and the protected columns.
    explicit Malarz(TfrmColumns *okno) : QStyledItemDelegate(okno), m_okno(okno) {}

    // The base class paint is not called, so whatever an item shows has to be drawn here.
    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        const QRect r = opcje.rect;
        const bool bWybrany = opcje.state & QStyle::State_Selected;
        QColor tlo = indeks.row() % 2 == 0 ? QColor(Qt::white) : ui::toQColor(16119285);
        // The colour depends on the list's focus, which is no part of the item, so eventFilter
        // repaints the list when the focus comes or goes.
        if (bWybrany)
            tlo = m_okno->chlColumns->hasFocus() ? ui::toQColor(ui::wincolor::clMaroon) : ui::toQColor(ui::wincolor::clSilver);
        p->save();
        p->fillRect(r, tlo);
        // The check box takes a square as wide as the row is high, and the text starts 5 pixels
        // after it: 23 pixels from the left in a row of 18.
        const QRect pole(r.left(), r.top(), r.height(), r.height());
        dmMain->vRysujCheckbox(*p, pole, indeks.data(Qt::CheckStateRole).toInt() == Qt::Checked);
        QFont f = opcje.font;
        f.setBold(bWybrany);
        if (m_okno->bChroniona(indeks.row())) {
            f.setUnderline(true);
            f.setStrikeOut(true);
        }
        p->setFont(f);
        p->setPen(bWybrany ? Qt::white : Qt::black);
        const QRect tekst = r.adjusted(r.height() + 5, 0, 0, 0);
        p->drawText(tekst, Qt::AlignVCenter | Qt::AlignLeft, indeks.data().toString());
        // The pen is white after a selected row's text, so it has to be set back or the line below
        // would be white too.
        p->setPen(Qt::black);
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        // The fixed height gives each row the same size, which setUniformItemSizes in vZbuduj
        // relies on.
        return QSize(QStyledItemDelegate::sizeHint(opcje, indeks).width() + kWysokoscPozycji, kWysokoscPozycji);
    }

private:
    TfrmColumns *m_okno;
};

// Arranging mode. The two names mark columns the user may not untick; an empty name protects
// nothing.
TfrmColumns::TfrmColumns(QWidget *wlasciciel, const QString &sKolumna1, const QString &sKolumna2, ui::DBGrid *grid)
    : QDialog(wlasciciel), m_grid(grid), m_wlasciciel(wlasciciel), m_kolumna1(bezAliasu(sKolumna1)),
      m_kolumna2(bezAliasu(sKolumna2))
{
    vZbuduj();
    vWypelnij();
}

// Export of a grid's columns. m_eksport is set in the initialiser list because vZbuduj already
// reads it to choose the page and the buttons.
TfrmColumns::TfrmColumns(QWidget *wlasciciel, ui::DBGrid *grid)
    : QDialog(wlasciciel), m_grid(grid), m_wlasciciel(wlasciciel), m_eksport(true)
{
    vZbuduj();
    vWypelnij();
}

// Export straight from a data set, with no grid involved; btnEksportClick then takes titles and
// names from the fields.
TfrmColumns::TfrmColumns(QWidget *wlasciciel, fb::DataSet *zbior)
    : QDialog(wlasciciel), m_zbior(zbior), m_wlasciciel(wlasciciel), m_eksport(true)
{
    vZbuduj();
    vWypelnijPola();
}

TfrmColumns::~TfrmColumns()
{
    // A newer dialog may have taken the pointer over, and then it must not be cleared.
    if (frmColumns == this)
        frmColumns = nullptr;
}

// Has to run before either fill method, since both use the widgets made here. The list's
// itemChanged signal is connected here as well, so filling already happens with the handler
// attached.
void TfrmColumns::vZbuduj()
{
    frmColumns = this;
    setObjectName(QStringLiteral("frmColumns"));
    setWindowTitle(QStringLiteral("Lista kolumn ........"));
    setWindowFlag(Qt::Tool);
    setMinimumWidth(190);
    setMaximumWidth(250);

    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actHelp = ui::helpAction(this, QStringLiteral("HTML/Obsluga/Kolumny.html"));
    actOpen = ui::namedAction(this, QStringLiteral("actOpen"), QStringLiteral("Ctrl+O"), QKeySequence(QStringLiteral("Ctrl+O")),
                              QStringLiteral("Ctrl+O - wybierz plik"));
    actUp = ui::namedAction(this, QStringLiteral("actUp"), QStringLiteral("◄"), {}, QStringLiteral("Przesuń kolumnę w lewo"));
    actDown = ui::namedAction(this, QStringLiteral("actDown"), QStringLiteral("►"), {}, QStringLiteral("Przesuń kolumnę w prawo"));
    actPrzywroc = ui::namedAction(this, QStringLiteral("actPrzywroc"), QStringLiteral("&Przywróć domyślne"));
    // Cancelling only closes the dialog. Changes already applied to the grid are not rolled back.
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);
    connect(actOpen, &QAction::triggered, this, &TfrmColumns::actOpenExecute);
    connect(actUp, &QAction::triggered, this, &TfrmColumns::actUpExecute);
    connect(actDown, &QAction::triggered, this, &TfrmColumns::actDownExecute);
    connect(actPrzywroc, &QAction::triggered, this, &TfrmColumns::actPrzywrocExecute);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->setSpacing(4);

    auto *pnlGora = ui::named(new QWidget(this), QStringLiteral("pnlGora"));
    auto *gora = new QVBoxLayout(pnlGora);
    gora->setContentsMargins(0, 0, 0, 0);
    gora->setSpacing(2);
    auto *rzad1 = new QHBoxLayout;
    btnUp = ui::named(new QToolButton(pnlGora), QStringLiteral("btnUp"));
    btnUp->setDefaultAction(actUp);
    btnDown = ui::named(new QToolButton(pnlGora), QStringLiteral("btnDown"));
    btnDown->setDefaultAction(actDown);
    chbAll = ui::named(new QCheckBox(QStringLiteral("Zaznacz wszystkie"), pnlGora), QStringLiteral("chbAll"));
    btnHelp = ui::pictureButton(QStringLiteral("btnHelp"), actHelp, dmMain ? dmMain->PobierzFiltry() : nullptr, 5);
    btnHelp->setParent(pnlGora);
    rzad1->addWidget(btnUp);
    rzad1->addWidget(btnDown);
    rzad1->addWidget(chbAll);
    rzad1->addStretch();
    rzad1->addWidget(btnHelp);
    // Together with the outer margin of 4 this puts the help button 8 pixels from the window's
    // edge.
    rzad1->addSpacing(8 - 4);
    gora->addLayout(rzad1);
    btnPrzywroc = ui::named(new QPushButton(pnlGora), QStringLiteral("btnPrzywroc"));
    btnPrzywroc->setText(actPrzywroc->text());
    connect(btnPrzywroc, &QPushButton::clicked, actPrzywroc, &QAction::trigger);
    gora->addWidget(btnPrzywroc);
    uklad->addWidget(pnlGora);
    // clicked comes only from the user's action, not from setChecked() in code.
    connect(chbAll, &QCheckBox::clicked, this, &TfrmColumns::chbAllClick);

    chlColumns = ui::named(new QListWidget(this), QStringLiteral("chlColumns"));
    chlColumns->setItemDelegate(new Malarz(this));
    chlColumns->setUniformItemSizes(true);
    QFont f = chlColumns->font();
    f.setPointSize(10);
    chlColumns->setFont(f);
    chlColumns->installEventFilter(this);
    uklad->addWidget(chlColumns, 1);
    // itemChanged reports text as well as check state, and changes made by code as well as by the
    // user. Code that alters items therefore raises m_wypelnianie around the change.
    connect(chlColumns, &QListWidget::itemChanged, this, &TfrmColumns::chlColumnsChanged);
    connect(chlColumns, &QListWidget::currentRowChanged, this, [this](int) { chlColumns->viewport()->update(); });

    pgTyp = ui::named(new QStackedWidget(this), QStringLiteral("pgTyp"));
    tbsKolumny = ui::named(new QWidget, QStringLiteral("tbsKolumny"));
    auto *kol = new QHBoxLayout(tbsKolumny);
    kol->setContentsMargins(0, 0, 0, 0);
    edtName = ui::named(new QLineEdit(tbsKolumny), QStringLiteral("edtName"));
    btnZastosuj = ui::named(new QPushButton(QStringLiteral("Zastosuj"), tbsKolumny), QStringLiteral("btnZastosuj"));
    kol->addWidget(edtName, 1);
    kol->addWidget(btnZastosuj);
    // textEdited, unlike textChanged, is not sent for setText(), so loading a title into the edit
    // does not write it back to the column.
    connect(edtName, &QLineEdit::textEdited, this, &TfrmColumns::edtNameChange);
    connect(btnZastosuj, &QPushButton::clicked, this, &TfrmColumns::btnZastosujClick);

    tbsExcel = ui::named(new QWidget, QStringLiteral("tbsExcel"));
    auto *exc = new QVBoxLayout(tbsExcel);
    exc->setContentsMargins(0, 0, 0, 0);
    exc->setSpacing(2);
    exc->addWidget(new QLabel(QStringLiteral("Ścieżka pliku excel"), tbsExcel));
    auto *sciezka = new QHBoxLayout;
    edtSciezka = ui::named(new QLineEdit(tbsExcel), QStringLiteral("edtSciezka"));
    btnOpen = ui::pictureButton(QStringLiteral("btnOpen"), actOpen, dmMain ? dmMain->PobierzSrednie() : nullptr, 3);
    sciezka->addWidget(edtSciezka, 1);
    sciezka->addWidget(btnOpen);
    sciezka->addWidget(new QLabel(QStringLiteral("Ctrl+O"), tbsExcel));
    exc->addLayout(sciezka);
    auto *sep = new QHBoxLayout;
    sep->addWidget(new QLabel(QStringLiteral("Separator danych"), tbsExcel));
    edtSeparator = ui::named(new QLineEdit(tbsExcel), QStringLiteral("edtSeparator"));
    edtSeparator->setMaximumWidth(40);
    sep->addWidget(edtSeparator);
    sep->addStretch();
    btnEksport = ui::named(new QPushButton(QStringLiteral("&Eksport"), tbsExcel), QStringLiteral("btnEksport"));
    sep->addWidget(btnEksport);
    exc->addLayout(sep);
    connect(btnEksport, &QPushButton::clicked, this, &TfrmColumns::btnEksportClick);
    pgTyp->addWidget(tbsKolumny);
    pgTyp->addWidget(tbsExcel);
    uklad->addWidget(pgTyp);

    // Moving and restoring columns act on the grid's layout and have no place in an export.
    btnPrzywroc->setVisible(!m_eksport);
    btnUp->setVisible(!m_eksport);
    btnDown->setVisible(!m_eksport);
    if (m_eksport) {
        pgTyp->setCurrentWidget(tbsExcel);
        edtSciezka->clear();
        edtSeparator->setText(QStringLiteral(";"));
        setWindowTitle(QStringLiteral(" Wybór pól eksportowwanych do Excela."));
    } else {
        pgTyp->setCurrentWidget(tbsKolumny);
        setWindowTitle(QStringLiteral(" Wybór widocznych pól."));
    }
    // The page control takes only the height of its page.
    tbsKolumny->setSizePolicy(QSizePolicy::Preferred, m_eksport ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    // A stacked widget takes the largest size hint of its pages, but a page with an ignored policy
    // does not count. The page not in use is therefore the ignored one.
    tbsExcel->setSizePolicy(QSizePolicy::Preferred, m_eksport ? QSizePolicy::Preferred : QSizePolicy::Ignored);
}

// Gives the index stored when the list was filled, or -1 for a row that does not exist. It can
// differ from the row: with a skipped ROW_ST column at index 0, row 0 holds index 1.
int TfrmColumns::iKolumna(int iWiersz) const
{
    const QListWidgetItem *item = chlColumns->item(iWiersz);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Exports protect nothing, since there a tick only selects a field. The range test also catches
// the -1 from iKolumna before the grid is asked for the column.
bool TfrmColumns::bChroniona(int iWiersz) const
{
    if (m_eksport || !m_grid)
        return false;
    const int k = iKolumna(iWiersz);
    if (k < 0 || k >= m_grid->dataColumnCount())
        return false;
    const QString pole = m_grid->dataColumnAt(k).fieldName;
    return !pole.isEmpty() && (pole == m_kolumna1 || pole == m_kolumna2);
}

// Rebuilds the list from the grid's present columns, so it also refreshes the stored indexes after
// a move or a reset. The current row goes back to the first one, and callers that want another
// must select it afterwards.
void TfrmColumns::vWypelnij()
{
    // The items are created inside the list, so setting their check state and data sends
    // itemChanged. The raised counter makes chlColumnsChanged ignore it.
    ++m_wypelnianie;
    chlColumns->clear();
    if (m_grid) {
        for (int i = 0; i < m_grid->dataColumnCount(); ++i) {
            const ui::GridColumn k = m_grid->dataColumnAt(i);
            const QString sTytul = tytulKolumny(m_grid, k);
            if (sTytul == kRowSt)
                continue;
            auto *item = new QListWidgetItem(sTytul, chlColumns);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(k.visible ? Qt::Checked : Qt::Unchecked);
            // The index counts skipped columns too, so it still fits the grid when the row does
            // not.
            item->setData(Qt::UserRole, i);
        }
    }
    --m_wypelnianie;
    vDopasujWysokosc();
    if (chlColumns->count() > 0) {
        chlColumns->setCurrentRow(0);
        edtName->setText(chlColumns->item(0)->text());
    }
    chlColumns->setFocus();
}

// Lists the fields of the data set by label. They start unticked, so the user picks what to
// export.
void TfrmColumns::vWypelnijPola()
{
    ++m_wypelnianie;
    chlColumns->clear();
    if (m_zbior) {
        for (int i = 0; i < m_zbior->fieldCount(); ++i) {
            const fb::Field *pole = m_zbior->field(i);
            auto *item = new QListWidgetItem(pole->label(), chlColumns);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(Qt::UserRole, i);
        }
    }
    --m_wypelnianie;
    vDopasujWysokosc();
    if (chlColumns->count() > 0)
        chlColumns->setCurrentRow(0);
    chlColumns->setFocus();
}

void TfrmColumns::vDopasujWysokosc()
{
    // The dialog is not shown yet, so the layout is brought up to date before size hints are read.
    layout()->activate();
    const QWidget *gora = findChild<QWidget *>(QStringLiteral("pnlGora"));
    // Room for the rows and two spare ones, plus the upper panel, the page and 20 pixels. Ten
    // items need 12 * 18 = 216 pixels for rows; forty would need 756, so the window stops at 600
    // and the list scrolls.
    const int h = (chlColumns->count() + 2) * kWysokoscPozycji + (gora ? gora->sizeHint().height() : 0)
                  + pgTyp->sizeHint().height() + 20;
    const int wysokosc = std::clamp(h, 100, 600);
    setMinimumHeight(std::min(wysokosc, 600));
    setMaximumHeight(600);
    resize(std::clamp(sizeHint().width(), 190, 250), wysokosc);
    // The owner's centre is turned into screen coordinates because move() on a window expects
    // them. Without an owner the position is left alone.
    if (m_wlasciciel) {
        const QPoint srodek = m_wlasciciel->mapToGlobal(m_wlasciciel->rect().center());
        move(srodek - QPoint(width() / 2, height() / 2));
    }
}

// Takes a column index, not a row. If no item holds it, the current row stays as it is.
void TfrmColumns::vZaznacz(int iKol)
{
    for (int i = 0; i < chlColumns->count(); ++i)
        if (iKolumna(i) == iKol) {
            chlColumns->setCurrentRow(i);
            return;
        }
}

// Carries a tick over to the grid at once. While the code itself changes items, and in export
// mode, it does nothing.
void TfrmColumns::chlColumnsChanged(QListWidgetItem *item)
{
    if (m_wypelnianie || !item || m_eksport || !m_grid)
        return;
    const int iWiersz = chlColumns->row(item);
    ui::GridColumn *k = m_grid->column(iKolumna(iWiersz));
    if (!k)
        return;
    // The item already has its new state when the signal arrives, so this tells whether anything
    // is still ticked after the user's change.
    bool bCos = false;
    for (int i = 0; i < chlColumns->count(); ++i)
        bCos = bCos || chlColumns->item(i)->checkState() == Qt::Checked;
    if (bChroniona(iWiersz) || !bCos) {
        // The two protected columns and the last visible one stay shown.
        ++m_wypelnianie;
        // Putting the tick back sends itemChanged again, and without the counter this method would
        // call itself. Unticking the only ticked item ends here: bCos is false, the tick returns
        // and the grid's column stays visible.
        item->setCheckState(Qt::Checked);
        --m_wypelnianie;
        if (!k->visible) {
            k->visible = true;
            m_grid->columnsChanged();
        }
        return;
    }
    k->visible = item->checkState() == Qt::Checked;
    m_grid->columnsChanged();
    // edtNameChange writes to the current item, so the ticked item is made current before its
    // title goes into the edit.
    chlColumns->setCurrentItem(item);
    edtName->setText(item->text());
}

// Up in the list is left in the grid. With index 3 the column moves to 2, the list is refilled
// because the stored indexes no longer fit, and the item now holding 2 is selected.
void TfrmColumns::actUpExecute()
{
    const int w = chlColumns->currentRow();
    if (w <= 0 || !m_grid)
        return;
    const int k = iKolumna(w);
    m_grid->moveColumn(k, k - 1);
    vWypelnij();
    vZaznacz(k - 1);
}

// The mirror of actUpExecute: the last row cannot go further, and the selection follows the column
// to k + 1.
void TfrmColumns::actDownExecute()
{
    const int w = chlColumns->currentRow();
    if (w < 0 || w >= chlColumns->count() - 1 || !m_grid)
        return;
    const int k = iKolumna(w);
    m_grid->moveColumn(k, k + 1);
    vWypelnij();
    vZaznacz(k + 1);
}

void TfrmColumns::chbAllClick()
{
    const bool bWszystkie = chbAll->isChecked();
    // Keeps chlColumnsChanged from running for each item; the grid is told once, after the loops.
    ++m_wypelnianie;
    for (int i = 0; i < chlColumns->count(); ++i)
        chlColumns->item(i)->setCheckState(bWszystkie ? Qt::Checked : Qt::Unchecked);
    --m_wypelnianie;
    if (m_grid) {
        for (int i = 0; i < chlColumns->count(); ++i)
            if (ui::GridColumn *k = m_grid->column(iKolumna(i)))
                k->visible = bWszystkie;
        m_grid->columnsChanged();
    }
    // The caption names what the next click will do.
    chbAll->setText(bWszystkie ? QStringLiteral("Odznacz wszystkie") : QStringLiteral("Zaznacz wszystkie"));
}

void TfrmColumns::edtNameChange(const QString &sTekst)
{
    QListWidgetItem *item = chlColumns->currentItem();
    if (!item)
        return;
    // setText() on the item sends itemChanged, which must not be taken for a change of its tick.
    ++m_wypelnianie;
    item->setText(sTekst);
    --m_wypelnianie;
    if (m_grid && !m_eksport) {
        if (ui::GridColumn *k = m_grid->column(iKolumna(chlColumns->row(item)))) {
            k->title = sTekst;
            m_grid->columnsChanged();
        }
    }
}

// The grid already shows the changes; this hands it to vZapiszGrid together with the class name of
// the active child window, or an empty name when there is none.
void TfrmColumns::btnZastosujClick()
{
    if (m_eksport || !m_grid)
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    ui::MdiChild *aktywne = glowne ? glowne->activeMdiChild() : nullptr;
    dmMain->vZapiszGrid(m_grid, aktywne ? aktywne->formClassName() : QString());
    accept();
}

void TfrmColumns::actPrzywrocExecute()
{
    if (m_eksport || !m_grid)
        return;
    // Any answer other than Yes leaves the columns as they are.
    if (ui::MessageBox::show(this, QStringLiteral("Kolumny domyślne"), QStringLiteral("Przywrócić ustawienia domyślne kolumn ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    m_grid->restoreDefaultColumns();
    // Titles, ticks and stored indexes in the list describe the columns before the reset, so the
    // list is rebuilt.
    vWypelnij();
}

void TfrmColumns::actOpenExecute()
{
    // The action is created in both modes, but a path is wanted only for an export.
    if (!m_eksport)
        return;
    // The dialog opens at the path already entered, otherwise at sSciezkaInstalacji, or with no
    // starting path when dmMain is null.
    const QString start = edtSciezka->text().isEmpty() ? (dmMain ? dmMain->sSciezkaInstalacji : QString()) : edtSciezka->text();
    const QString plik = ui::chooseFileToSave(
        this, QStringLiteral("Plik eksportu"), start,
        QStringLiteral("Pliki tekstowe (*.txt);;Pliki CVS (*.cvs);;Wszystkie pliki (*)"),
        QFileDialog::DontConfirmOverwrite);
    if (!plik.isEmpty())
        edtSciezka->setText(plik);
}

void TfrmColumns::btnEksportClick()
{
    if (!isVisible())
        return;
    const QString sSciezka = edtSciezka->text();
    QList<Kolumna> kolumny;
    // The grid's data set is used when there is a grid, otherwise the one given to the
    // constructor.
    fb::DataSet *zbior = m_grid ? m_grid->dataSet() : m_zbior.data();
    for (int i = 0; i < chlColumns->count(); ++i) {
        if (chlColumns->item(i)->checkState() != Qt::Checked)
            continue;
        const int k = iKolumna(i);
        if (m_grid) {
            const ui::GridColumn c = m_grid->dataColumnAt(k);
            // The title goes into the header line and the field name later finds the value.
            kolumny.append({tytulKolumny(m_grid, c), c.fieldName});
        } else if (m_zbior && k < m_zbior->fieldCount()) {
            kolumny.append({m_zbior->field(k)->label(), m_zbior->field(k)->fieldName()});
        }
    }
    const QString sTytul = QStringLiteral("Przeniesienie do Excela");
    if (bZapiszPlik(sSciezka, edtSeparator->text(), zbior, kolumny))
        ui::MessageBox::show(this, sTytul, QStringLiteral("Zakończono tworzenie pliku ") + sSciezka + QStringLiteral(" ."),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::Ok);
    else
        ui::MessageBox::show(this, sTytul, QStringLiteral("Próba utworzenia pliku ") + sSciezka + QStringLiteral(" nie powiodła się."),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::Ok);
}

// Writes a header and one line per row in code page 1250 with CRLF ends. A separator follows each
// field, the last included, so titles A and B with ";" give "A;B;". Without an active data set
// only the header is written. On failure it returns false and puts the reason in sBlad if the
// caller passed one; the target file is replaced only by the commit at the end.
bool TfrmColumns::bZapiszPlik(const QString &sSciezka, const QString &sSeparator, fb::DataSet *zbior,
                              const QList<Kolumna> &kolumny, QString *sBlad)
{
    auto blad = [&](const QString &s) {
        if (sBlad)
            *sBlad = s;
        return false;
    };
    if (sSciezka.trimmed().isEmpty())
        return blad(QStringLiteral("Nie podano nazwy pliku."));
    QSaveFile plik(sSciezka);
    if (!plik.open(QIODevice::WriteOnly))
        return blad(plik.errorString());
    const QString crlf = QStringLiteral("\r\n");
    QString bufor;
    bufor.reserve(1 << 17);
    // Text gathers until there are 65536 characters and is then converted and written in one go;
    // bKoniec forces out the rest. A write shorter than the converted text counts as a failure.
    auto wypisz = [&](bool bKoniec) {
        if (!bKoniec && bufor.size() < (1 << 16))
            return true;
        const QByteArray bajty = sys::toCp1250(bufor);
        bufor.clear();
        return plik.write(bajty) == bajty.size();
    };
    for (const Kolumna &k : kolumny)
        bufor += poleLinii(k.sTytul, sSeparator) + sSeparator;
    bufor += crlf;
    try {
        if (zbior && zbior->active()) {
            std::vector<fb::Field *> pola;
            // Fields are looked up once, before the rows. One that is not found stays in the list
            // as null, so the values after it remain under their own titles.
            for (const Kolumna &k : kolumny)
                pola.push_back(zbior->findField(k.sPole));
            // Has to come before the rows are counted, so that the count includes those not loaded
            // until now.
            if (!zbior->unidirectional())
                zbior->fetchAll();
            const int n = zbior->displayRowCount();
            for (int r = 0; r < n; ++r) {
                zbior->visitRow(r, [&] {
                    for (fb::Field *pole : pola) {
                        // A null value or a missing field adds no text, but its separator is still
                        // written: 1, null and 3 give "1;;3;".
                        if (pole && !pole->isNull())
                            bufor += poleLinii(pole->asString(), sSeparator);
                        bufor += sSeparator;
                    }
                });
                bufor += crlf;
                if (!wypisz(false))
                    return blad(plik.errorString());
            }
        }
    } catch (const std::exception &e) {
        // Reading the data failed halfway, so the partial output is dropped and an existing file
        // at the path keeps its content.
        plik.cancelWriting();
        return blad(TdmMain::sOpisBledu(e));
    }
    if (!wypisz(true))
        return blad(plik.errorString());
    // The last lines may still sit in the buffer, and a failure to write them out would not stop
    // commit() from renaming the short file into place.
    if (!plik.flush())
        return blad(plik.errorString());
    // Only here does the finished temporary file take the place of the target.
    if (!plik.commit())
        return blad(plik.errorString());
    return true;
}

bool TfrmColumns::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == chlColumns) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(zdarzenie);
            if (QListWidgetItem *item = chlColumns->currentItem())
                edtName->setText(item->text());
            // Enter jumps from the list to the title edit with the text selected, ready to be
            // typed over. Returning true keeps the key from the list and the dialog. In export
            // mode that edit is on the hidden page, so the key passes on.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !m_eksport) {
                edtName->setFocus();
                edtName->selectAll();
                return true;
            }
        } else if (zdarzenie->type() == QEvent::FocusIn || zdarzenie->type() == QEvent::FocusOut) {
            // The selected row is maroon or silver depending on the focus and has to be redrawn.
            chlColumns->viewport()->update();
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// --- launchers ------------------------------------------------------------------------------

namespace {

// findChild looks through nested widgets too, so the grid may sit inside panels or tabs. A null
// window gives null.
ui::DBGrid *pierwszaSiatka(QWidget *okno)
{
    return okno ? okno->findChild<ui::DBGrid *>() : nullptr;
}

// Null both without a main window and when no child window is active.
ui::MdiChild *aktywneOkno()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    return glowne ? glowne->activeMdiChild() : nullptr;
}

} // namespace

// Does nothing unless the active window has a grid. exec() returns only when the dialog closes, so
// the dialog can live on the stack.
void TdmMain::vColumnList(const QString &sPole1, const QString &sPole2)
{
    ui::MdiChild *okno = aktywneOkno();
    ui::DBGrid *grid = pierwszaSiatka(okno);
    if (!grid)
        return;
    TfrmColumns kolumny(okno, sPole1, sPole2, grid);
    kolumny.exec();
}

// The same route as vColumnList, but the constructor without field names puts the dialog in export
// mode.
void TdmMain::vListaExcel()
{
    ui::MdiChild *okno = aktywneOkno();
    ui::DBGrid *grid = pierwszaSiatka(okno);
    if (!grid)
        return;
    TfrmColumns kolumny(okno, grid);
    kolumny.exec();
}

// Needs no grid and no active window. With no window open the dialog has no owner and is not
// centred on one.
void TdmMain::vListaExcel(fb::DataSet *zbior)
{
    if (!zbior)
        return;
    TfrmColumns kolumny(aktywneOkno(), zbior);
    kolumny.exec();
}
