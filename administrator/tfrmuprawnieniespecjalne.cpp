/*
 * Lists the AD_UPRAWNIENIA rows that a user has no AD_UPRAWNIENIA_WORK row for and hands back the
 * ID of the one picked. The system box, the title clicks and Shift with the left or right arrow
 * lead to vOtworz, which builds the whole statement anew from the box and from the sort state in
 * m_lista. A choice by F10, Enter or double click ends in actWybierzExecute, which stores iWybrane
 * before it accepts. The dialog itself writes nothing to the database.
 */
#include "tfrmuprawnieniespecjalne.h"

#include "tdmsql.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TfrmUprawnienieSpecjalne> frmUprawnienieSpecjalne;

namespace {

// Entry 0 of the system box. vOtworz recognises it by its index, not by this text.
const QString kWszystkie = QStringLiteral("WSZYSTKIE");
// Two uses depend on this list: it limits what may be put into ORDER BY, and a name's position in
// it is the grid column that gets the sort marker. Keep it in the same order as setColumns in the
// constructor.
const QStringList kKolumny{QStringLiteral("ID"), QStringLiteral("SYSTEM"), QStringLiteral("NUMER"),
                           QStringLiteral("AKTYWNY"), QStringLiteral("NAZWA"), QStringLiteral("OPIS"),
                           QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")};

} // namespace

TfrmUprawnienieSpecjalne::TfrmUprawnienieSpecjalne(QWidget *owner, int iUzytkownikId)
    : QDialog(owner), m_iUzytkownik(iUzytkownikId)
{
    // Needed before vOtworz runs at the end of the constructor: the name goes straight into ORDER
    // BY, and an empty one would break the statement.
    m_lista.sSortuj = QStringLiteral("ID");
    setObjectName(QStringLiteral("frmUprawnienieSpecjalne"));
    setWindowTitle(QStringLiteral("Wybierz uprawnienie specjalne "));
    cmbSystem = ui::named(new QComboBox, QStringLiteral("cmbSystem"));
    cmbSystem->addItem(kWszystkie);
    try {
        fb::Sql sql(dmSql->dbAdmin, dmSql->tsnTransakcja);
        sql.setSql(QStringLiteral("SELECT DISTINCT SYSTEM FROM AD_UPRAWNIENIA WHERE SYSTEM IS NOT NULL ORDER BY SYSTEM"));
        for (sql.execQuery(); !sql.eof(); sql.next())
            cmbSystem->addItem(sql.field(0).asString());
        sql.close();
    } catch (const std::exception &) {
        // Only "WSZYSTKIE" then; the list works without the filter.
    }
    // Done before the connect below, because a change signalled here would run vOtworz while
    // queData is not yet created. Both -1 and 0 mean no filter.
    cmbSystem->setCurrentIndex(-1);
    connect(cmbSystem, &QComboBox::currentIndexChanged, this, &TfrmUprawnienieSpecjalne::cmbSystemChange);

    queData = new fb::Query(dmSql->dbAdmin, dmSql->tsnTransakcja, this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setDataSet(queData);
    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->setDataSource(dscData);
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50},
                         {QStringLiteral("SYSTEM"), QStringLiteral("Podsystem"), 70},
                         {QStringLiteral("NUMER"), QStringLiteral("Numer"), 60},
                         {QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 60},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 400},
                         {QStringLiteral("OPIS"), QStringLiteral("Opis"), 200},
                         {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 120},
                         {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 120}});
    // The sort column is passed twice, as this list has no separate search column.
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                       const ui::GridDrawState &stan) {
        dmSql->vKolory(grdGrid, p, r, k, stan, iDataCol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSortuj, QString());
    };
    connect(dscData, &fb::DataSource::dataChanged, grdGrid, [this] { dmSql->OnDataChange(dscData, grdGrid); });
    // Column 0 is ID, the column set as the first sort above.
    grdGrid->setSortMarker({0, true});
    grdGrid->installEventFilter(this);
    connect(grdGrid, &ui::DBGrid::titleClicked, this,
            [this](int kolumna) { vKliknietoTytul(grdGrid->dataColumnAt(kolumna).fieldName); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, &TfrmUprawnienieSpecjalne::actWybierzExecute);

    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);
    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10),
                                 QStringLiteral("F10 - Wybierz"));
    connect(actWybierz, &QAction::triggered, this, &TfrmUprawnienieSpecjalne::actWybierzExecute);
    btnZapisz = ui::pictureButton(QStringLiteral("btnZapisz"), actWybierz, nullptr, 8);
    for (QToolButton *b : {btnAnuluj, btnZapisz})
        b->setMinimumSize(96, 24);

    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("System ")));
    gora->addWidget(cmbSystem);
    gora->addStretch();
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(grdGrid, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnAnuluj, "Esc"}, {btnZapisz, "F10"}}));
    resize(820, 480);
    // Comes last, since it needs the system box and queData.
    vOtworz();
}

TfrmUprawnienieSpecjalne::~TfrmUprawnienieSpecjalne()
{
    if (frmUprawnienieSpecjalne == this)
        frmUprawnienieSpecjalne = nullptr;
}

// Reads the list again with the current filter and order. A failure is reported here and goes no
// further, so callers get no result to test; queData may then be closed, which actWybierzExecute
// allows for.
void TfrmUprawnienieSpecjalne::vOtworz()
{
    // Index 0 (all) and -1 (nothing picked) both give an empty string and so no SYSTEM condition;
    // index 2 gives the text of the second system read.
    const QString system = cmbSystem->currentIndex() > 0 ? cmbSystem->currentText() : QString();
    // The IS NOT NULL in the subquery matters: a single NULL among its results would make NOT IN
    // unknown for the rows it does not match, and the list would come out empty.
    QStringList linie{QStringLiteral("SELECT * FROM AD_UPRAWNIENIA"),
                      QStringLiteral("WHERE ID NOT IN (SELECT UPRAWNIENIE_ID FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = "
                                     ":UZYTKOWNIK AND UPRAWNIENIE_ID IS NOT NULL)")
                          + (system.isEmpty() ? QString() : QStringLiteral(" AND SYSTEM = :SYSTEM")),
                      // The column comes from the grid's own list.
                      QStringLiteral("ORDER BY ") + m_lista.sSortuj + (m_lista.bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))};
    try {
        queData->close();
        queData->setSql(linie);
        queData->paramByName(QStringLiteral("UZYTKOWNIK")).setValue(m_iUzytkownik);
        // Must follow the same test as the condition above, because the parameter exists only when
        // the condition was added.
        if (!system.isEmpty())
            queData->paramByName(QStringLiteral("SYSTEM")).setValue(system);
        queData->open();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("frmUprawnienieSpecjalne->vOtworz(...)\n\n") + ui::failureText(e));
    }
}

void TfrmUprawnienieSpecjalne::cmbSystemChange()
{
    vOtworz();
}

// Sorts by a column, from a title click or from the keyboard in eventFilter. A name outside
// kKolumny changes nothing, which keeps other text out of the statement.
void TfrmUprawnienieSpecjalne::vKliknietoTytul(const QString &sPole)
{
    if (!kKolumny.contains(sPole))
        return;
    m_lista.okno = this;
    // vOtworz builds the order from the sort column and says why it could not read the list.
    m_lista.bSortuj(sPole, [] { return std::optional<QString>(QString()); },
                    ui::ListCore::przeczytajBezKomunikatu([this] { vOtworz(); }));
    // Taken from m_lista and not from sPole, so the marker shows the order the list core holds
    // after bSortuj. NUMER, for example, gives column 2.
    grdGrid->setSortMarker({int(kKolumny.indexOf(m_lista.sSortuj)), m_lista.bRosnaco});
    grdGrid->repaintCells();
}

// An empty or closed list also ends in Accepted, with iWybrane at -1, so a caller has to test the
// ID as well as the dialog's result.
void TfrmUprawnienieSpecjalne::actWybierzExecute()
{
    if (!queData->active() || queData->isEmpty()) {
        iWybrane = -1;
    } else {
        iWybrane = queData->fieldByName(QStringLiteral("ID")).asInteger();
    }
    accept();
}

bool TfrmUprawnienieSpecjalne::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdGrid && event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Acts on the release and skips auto-repeat, so holding the keys down does not read the
        // list over and over.
        if (!k->isAutoRepeat() && (k->modifiers() & Qt::ShiftModifier)
            && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
            QString pole = m_lista.sSortuj;
            dmSql->vNawigacjaGrida(k->key(), k->modifiers(), grdGrid, pole);
            if (pole != m_lista.sSortuj) {
                // The sort state is emptied first, so bSortuj starts from no column and not from
                // the one sorted before.
                m_lista.bRosnaco = false;
                m_lista.sSortuj = QString();
                vKliknietoTytul(pole);
            }
        }
        return false;
    }
    if (obj == grdGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed here, so neither the grid nor the dialog handles it a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actWybierzExecute();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}
