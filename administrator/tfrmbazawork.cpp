/*
 * Lets the user pick one row of AD_BAZY, leaving out the identifiers the caller passes in. The
 * constructor builds the grid, turns the list of identifiers into a condition and opens the query
 * on the shared administration connection and transaction. Double click, F10 and Enter all end in
 * actWybierzExecute, which accepts the dialog. The caller then reads iWybrane while the dialog
 * still exists, because the answer comes from the current row of the query.
 */
#include "tfrmbazawork.h"

#include "tdmsql.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TfrmBazaWork> frmBazaWork;

TfrmBazaWork::TfrmBazaWork(QWidget *owner, const QString &sPomin) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBazaWork"));
    setWindowTitle(QStringLiteral("Wybór bazy danych do uprawnień"));
    queBazaWork = new fb::Query(dmSql->dbAdmin, dmSql->tsnTransakcja, this);
    queBazaWork->setObjectName(QStringLiteral("queBazaWork"));
    dscBazaWork = new fb::DataSource(this);
    dscBazaWork->setDataSet(queBazaWork);
    grdUprBaza = ui::named(new ui::DBGrid, QStringLiteral("grdUprBaza"));
    grdUprBaza->setDataSource(dscBazaWork);
    grdUprBaza->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50, false},
                            {QStringLiteral("ROK"), QStringLiteral("Rok"), 60},
                            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 250},
                            {QStringLiteral("HOST"), QStringLiteral("Nazwa Hosta"), 150},
                            {QStringLiteral("SCIEZKA"), QStringLiteral("Ścieżka do pliku"), 350}});
    // Sorted by year and name; the name is the marked column.
    grdUprBaza->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iDataCol, ui::GridColumn *k,
                                          const ui::GridDrawState &stan) {
        dmSql->vKolory(grdUprBaza, p, r, k, stan, iDataCol, true, QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), QString());
    };
    connect(dscBazaWork, &fb::DataSource::dataChanged, grdUprBaza,
            [this] { dmSql->OnDataChange(dscBazaWork, grdUprBaza); });
    grdUprBaza->setSortMarker({2, true});
    // Needed for Enter, which eventFilter catches before the grid handles it.
    grdUprBaza->installEventFilter(this);
    connect(grdUprBaza, &QAbstractItemView::doubleClicked, this, &TfrmBazaWork::actWybierzExecute);

    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);
    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10),
                                 QStringLiteral("F10 - Wybierz"));
    connect(actWybierz, &QAction::triggered, this, &TfrmBazaWork::actWybierzExecute);
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, nullptr, 8);
    for (QToolButton *b : {btnAnuluj, btnWybierz})
        b->setMinimumSize(96, 24);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grdUprBaza, 1);
    uklad->addLayout(ui::keyedButtonRow({{btnAnuluj, "Esc"}, {btnWybierz, "F10"}}));
    resize(860, 420);

    // Only numbers go into the statement: the identifiers come from the database, and any
    // other text is dropped.
    QStringList pomin{QStringLiteral("-1")};
    // Parts that are not whole numbers are skipped: "3, x,7" gives "-1,3,7". The leading -1 keeps
    // the list from being empty, as "NOT IN ()" is not valid SQL.
    for (const QString &s : sPomin.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (ok)
            pomin << QString::number(id);
    }
    // An error is reported but does not leave the constructor: the dialog still opens, with an
    // inactive query for which iWybrane returns -1.
    try {
        queBazaWork->setSql({QStringLiteral("SELECT ID, NAZWA, HOST, ROK, SCIEZKA FROM AD_BAZY"),
                             QStringLiteral("WHERE ID NOT IN (") + pomin.join(QLatin1Char(',')) + QLatin1Char(')'),
                             QStringLiteral("ORDER BY ROK, NAZWA")});
        queBazaWork->open();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("frmBazaWork->FormCreate(...)\n\n") + ui::failureText(e));
    }
}

TfrmBazaWork::~TfrmBazaWork()
{
    if (frmBazaWork == this)
        frmBazaWork = nullptr;
}

int TfrmBazaWork::iWybrane() const
{
    // Covers a query that failed to open as well as an empty result; fieldByName is reached only
    // with a row to read.
    if (!queBazaWork->active() || queBazaWork->isEmpty())
        return -1;
    return queBazaWork->fieldByName(QStringLiteral("ID")).asInteger();
}

// Accepts even when the list is empty, so the caller has to check iWybrane for -1 after an
// accepted dialog.
void TfrmBazaWork::actWybierzExecute()
{
    accept();
}

bool TfrmBazaWork::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdUprBaza && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actWybierzExecute();
            // Returning true stops the key here, so neither the grid nor the dialog reacts to it a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}
