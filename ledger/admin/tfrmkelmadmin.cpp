/*
 * Runs the accounting administration dialog: booking and unbooking documents, closing and
 * reopening a month, and regenerating account balances, with further tabs for checks. The booking
 * tab rests on one query, queDokKsieg, and on iZaznaczenia, which holds a 0 or 1 for the row of
 * the same index in that query's result. Month, direction and sort order rebuild the query, and a
 * rebuild clears the marks, because they belong to row positions and not to documents. The month
 * tab keeps its state in two read-only edits whose empty text means there is nothing to close or
 * reopen. Switching tabs loads the chosen tab's data again from the database.
 */
#include "tfrmkelmadmin.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "ledger/core/cjvadmin.h"
#include "oknomodalne.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/wincolor.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer turns null by itself when the dialog is destroyed, so a closed window leaves no
// dangling pointer here.
QPointer<TfrmKelmAdmin> frmKelmAdmin;

namespace {

// Used for the window background and for the odd rows of the mark column. The tab style sheet in
// the constructor spells the same shade as text, so change both together.
const QColor kSzary(0xE2, 0xE2, 0xE2);

// The SQL-wait cursor for the length of one operation.
struct Klepsydra {
    // Qt keeps override cursors on a stack, so this push needs exactly one pop. The destructor
    // does it on an early return or an exception too.
    Klepsydra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Klepsydra() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TdmFinanse::vAdministratorJV(QWidget *owner)
{
    vOtworzModalnie(frmKelmAdmin, owner, QStringLiteral("TfrmKelmAdmin"),
                    QStringLiteral("Należy zamknąć wszystkie okna w programie przed urochomieniem administratora JV."));
}

// The order of the steps matters: actions come first because the tab builders copy their texts to
// buttons, the query and data source come before the grid that is attached to them, and the first
// loads run once the tabs have created the widgets they fill.
TfrmKelmAdmin::TfrmKelmAdmin(QWidget *owner) : QDialog(owner)
{
    ui::helpAction(this, QStringLiteral("HTML/J_V.html"));
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NUMER_DOK");
    setObjectName(QStringLiteral("frmKelmAdmin"));
    setWindowTitle(QStringLiteral("Administrator systemu JV"));
    setModal(true);
    resize(1000, 640);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, kSzary);
        setPalette(p);
        setAutoFillBackground(true);
    }

    actZaksiegujDokumenty = ui::namedAction(this, QStringLiteral("actZaksiegujDokumenty"), QStringLiteral("Wykonaj operację"));
    actSQLDokKsieg = ui::namedAction(this, QStringLiteral("actSQLDokKsieg"), QString());
    actZamknijMiesiac = ui::namedAction(this, QStringLiteral("actZamknijMiesiac"), QStringLiteral("Zamknięcie miesiąca"));
    actCofZamknijMiesiac = ui::namedAction(this, QStringLiteral("actCofZamknijMiesiac"), QString(), QKeySequence(Qt::CTRL | Qt::Key_L));
    actGenerujStanKont = ui::namedAction(this, QStringLiteral("actGenerujStanKont"), QStringLiteral("&Generuj stan kont"));
    actZamknijRok = ui::namedAction(this, QStringLiteral("actZamknijRok"), QStringLiteral("Zamknięcie roku"));
    actDalej = ui::namedAction(this, QStringLiteral("actDalej"), QString(), QKeySequence(Qt::CTRL | Qt::Key_D));
    actKontrolaJV = ui::namedAction(this, QStringLiteral("actKontrolaJV"), QStringLiteral("Wykonaj kontrolę"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    actPKParagraf = ui::namedAction(this, QStringLiteral("actPKParagraf"), QStringLiteral("&Wykonaj"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QString(), QKeySequence(Qt::Key_Escape));
    connect(actZaksiegujDokumenty, &QAction::triggered, this, &TfrmKelmAdmin::actZaksiegujDokumentyExecute);
    connect(actSQLDokKsieg, &QAction::triggered, this, &TfrmKelmAdmin::actSQLDokKsiegExecute);
    connect(actZamknijMiesiac, &QAction::triggered, this, &TfrmKelmAdmin::actZamknijMiesiacExecute);
    connect(actCofZamknijMiesiac, &QAction::triggered, this, &TfrmKelmAdmin::actCofZamknijMiesiacExecute);
    connect(actGenerujStanKont, &QAction::triggered, this, &TfrmKelmAdmin::actGenerujStanKontExecute);
    connect(actZamknijRok, &QAction::triggered, this, &TfrmKelmAdmin::actZamknijRokExecute);
    connect(actDalej, &QAction::triggered, this, &TfrmKelmAdmin::actDalejExecute);
    connect(actKontrolaJV, &QAction::triggered, this, &TfrmKelmAdmin::actKontrolaJVExecute);
    connect(actPKParagraf, &QAction::triggered, this, &TfrmKelmAdmin::actPKParagrafExecute);
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);

    queDokKsieg = new fb::Query(this);
    queDokKsieg->setObjectName(QStringLiteral("queDokKsieg"));
    dscDokKsieg = new fb::DataSource(this);
    dscDokKsieg->setObjectName(QStringLiteral("dscDokKsieg"));
    dscDokKsieg->setDataSet(queDokKsieg);

    pgAdmin = ui::named(new QTabWidget(this), QStringLiteral("pgAdmin"));
    // name() gives the colour as #rrggbb text, the form that the style sheet takes in place of %1.
    const QString sAktywna = ui::toQColor(ui::wincolor::clMaroon).name();
    pgAdmin->setStyleSheet(QStringLiteral("QTabBar::tab { background: #E2E2E2; color: black; padding: 5px 14px; }"
                                          "QTabBar::tab:selected { background: %1; color: white; font-weight: bold; }")
                               .arg(sAktywna));
    // The pages are built without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    tbsOdksieguj = zakladkaKsiegowanie();
    tbsZamkMies = zakladkaMiesiac();
    tbsKontrola = zakladkaKontrola();
    tbsPKParagraf = zakladkaPKParagraf();
    tbsOdksieguj->setObjectName(QStringLiteral("tbsOdksieguj"));
    tbsZamkMies->setObjectName(QStringLiteral("tbsZamkMies"));
    tbsKontrola->setObjectName(QStringLiteral("tbsKontrola"));
    tbsPKParagraf->setObjectName(QStringLiteral("tbsPKParagraf"));
    pgAdmin->addTab(tbsOdksieguj, QStringLiteral("Księgowanie "));
    pgAdmin->addTab(tbsZamkMies, QStringLiteral("Zamknięcie miesiąca"));
    pgAdmin->addTab(tbsKontrola, QStringLiteral("Kontorola JV"));
    pgAdmin->addTab(tbsPKParagraf, QStringLiteral("Kontrola PlanKont<->Paragraf"));

    pnlProgress = ui::named(new QFrame(this), QStringLiteral("pnlProgress"));
    pnlProgress->setFrameShape(QFrame::StyledPanel);
    auto *dol = new QHBoxLayout(pnlProgress);
    lblProgress = ui::named(new QLabel(QStringLiteral("Ładowanie dekretów i dokumentów"), pnlProgress), QStringLiteral("lblProgress"));
    pgbProgress = ui::named(new QProgressBar(pnlProgress), QStringLiteral("pgbProgress"));
    pgbProgress->setValue(0);
    dol->addWidget(lblProgress);
    dol->addWidget(pgbProgress, 1);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(6, 6, 6, 6);
    uklad->addWidget(pgAdmin, 1);
    uklad->addWidget(pnlProgress);

    // The year comes from the row with ID 0. Without a connection or such a row iRok keeps the
    // value it had.
    if (dmMain && dmMain->dbGlowna && dmMain->tsnGlowna) {
        try {
            auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0"));
            if (s->open() && !s->eof())
                iRok = s->field(0).asInteger();
        } catch (const std::exception &) {
            // The year serves the year close only.
        }
    }
    // The tab signal is connected last. The first addTab already emits currentChanged, and
    // pgAdminChange would then touch pnlProgress before it is created. As the slot misses this
    // first selection, the two loads are called by hand.
    pgAdmin->setCurrentWidget(tbsOdksieguj);
    vWczytajKsiegowanie();
    vCzytajMiesiace();
    connect(pgAdmin, &QTabWidget::currentChanged, this, &TfrmKelmAdmin::pgAdminChange);
}

TfrmKelmAdmin::~TfrmKelmAdmin()
{
    // Child objects are deleted only after this body, so the query closes while the grid and data
    // source attached to it still exist.
    queDokKsieg->close();
}

// Builds the booking tab: conditions on the left, the document grid and the direction on the
// right. It only creates and connects; vWczytajKsiegowanie fills the lists.
QWidget *TfrmKelmAdmin::zakladkaKsiegowanie()
{
    auto *w = new QWidget;
    auto *warunki = ui::named(new QGroupBox(QStringLiteral(" Warunki księgowania "), w), QStringLiteral("grpWarunki"));
    warunki->setFixedWidth(260);
    auto *lw = new QVBoxLayout(warunki);
    lw->addWidget(new QLabel(QStringLiteral("Miesiąc"), warunki));
    cmbMiesiac = ui::named(new QComboBox(warunki), QStringLiteral("cmbMiesiac"));
    lw->addWidget(cmbMiesiac);
    chbOdksieguj = ui::named(new QCheckBox(QStringLiteral("Zaznacz/ odznacz wszystkie"), warunki), QStringLiteral("chbOdksieguj"));
    lw->addWidget(chbOdksieguj);
    chlRodzaj = ui::named(new QListWidget(warunki), QStringLiteral("chlRodzaj"));
    lw->addWidget(chlRodzaj, 1);

    grdDokKsieg = ui::named(new ui::DBGrid(w), QStringLiteral("grdDokKsieg"));
    // The first column is bound to ID only to have a field; its cells are painted as check boxes
    // from iZaznaczenia and the number is not shown.
    grdDokKsieg->setColumns({{QStringLiteral("ID"), QStringLiteral("*"), 40},
                             {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dokumentu"), 120},
                             {QStringLiteral("SUMA_WINIEN"), QStringLiteral("Suma WN"), 75},
                             {QStringLiteral("SUMA_MA"), QStringLiteral("Suma MA"), 75},
                             {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 70},
                             {QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("Data wpr."), 70},
                             {QStringLiteral("DATA_KSIEGOWANIA"), QStringLiteral("Data księg."), 70},
                             {QStringLiteral("OPIS"), QStringLiteral("Opis"), 500}});
    grdDokKsieg->setDataSource(dscDokKsieg);
    grdDokKsieg->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (kol == 0) {
            // The row is checked against both ends of the array, so a row painted when the marks
            // are shorter than the grid shows as unmarked. An unmarked row 2 is white and row 3
            // grey (3 % 2 = 1); a marked one is green in either case.
            const bool bZaznaczony = s.row >= 0 && s.row < iZaznaczenia.size() && iZaznaczenia[s.row] == 1;
            p.fillRect(r, bZaznaczony ? QColor(Qt::green) : (s.row % 2 ? kSzary : QColor(Qt::white)));
            if (dmMain)
                dmMain->vRysujCheckbox(p, r, bZaznaczony);
            return;
        }
        if (dmMain)
            dmMain->vKolory(grdDokKsieg, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, QString());
    };
    connect(grdDokKsieg, &ui::DBGrid::titleClicked, this, &TfrmKelmAdmin::grdDokKsiegTitleClick);
    // Only a double click in the mark column counts. The row to toggle is taken from the query's
    // current record, not from the index passed here.
    connect(grdDokKsieg, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (grdDokKsieg->dataColumn(i.column()) == 0)
            vPrzelaczZaznaczenie();
    });
    connect(dscDokKsieg, &fb::DataSource::dataChanged, this, [this] {
        if (dmMain)
            dmMain->OnDataChange(dscDokKsieg, grdDokKsieg);
    });

    rgDokKsieg = ui::named(new QGroupBox(QStringLiteral(" Rodzaj operacji "), w), QStringLiteral("rgDokKsieg"));
    auto *lr = new QHBoxLayout(rgDokKsieg);
    rbKsiegowanie = ui::named(new QRadioButton(QStringLiteral("Księgowanie"), rgDokKsieg), QStringLiteral("rbKsiegowanie"));
    rbOdksiegowanie = ui::named(new QRadioButton(QStringLiteral(" "), rgDokKsieg), QStringLiteral("rbOdksiegowanie"));
    rbOdksiegowanie->setToolTip(QStringLiteral("Odksięgowanie"));
    rbKsiegowanie->setChecked(true);
    lr->addWidget(rbKsiegowanie);
    lr->addWidget(rbOdksiegowanie);
    // The text is copied from the action once, so a later change of the action's text would not
    // reach the button.
    auto *btn = ui::named(new QPushButton(actZaksiegujDokumenty->text(), w), QStringLiteral("btnZaksiegujDokumenty"));
    btn->setMinimumWidth(btn->sizeHint().width() + 24);
    connect(btn, &QPushButton::clicked, actZaksiegujDokumenty, &QAction::trigger);

    auto *prawa = new QVBoxLayout;
    prawa->addWidget(grdDokKsieg, 1);
    auto *dolny = new QHBoxLayout;
    dolny->addWidget(rgDokKsieg);
    dolny->addStretch(1);
    dolny->addWidget(btn);
    prawa->addLayout(dolny);
    auto *l = new QHBoxLayout(w);
    l->addWidget(warunki);
    l->addLayout(prawa, 1);

    connect(cmbMiesiac, &QComboBox::currentIndexChanged, this, [this] { actSQLDokKsiegExecute(); });
    // One connection serves both directions: radio buttons with the same parent exclude each
    // other, so choosing either one toggles this one, and the query runs once and not twice.
    connect(rbKsiegowanie, &QRadioButton::toggled, this, [this] { actSQLDokKsiegExecute(); });
    connect(chlRodzaj, &QListWidget::itemChanged, this, [this] { vZaznaczWgRodzajow(); });
    // Uses clicked, which setChecked does not emit, so the reset in vWczytajKsiegowanie does not
    // come through here. The list is blocked because each item changed would otherwise walk the
    // whole result: 30 kinds would mean 30 walks in place of the single one at the end.
    connect(chbOdksieguj, &QCheckBox::clicked, this, [this](bool bWszystkie) {
        const QSignalBlocker b(chlRodzaj);
        for (int i = 0; i < chlRodzaj->count(); ++i)
            chlRodzaj->item(i)->setCheckState(bWszystkie ? Qt::Checked : Qt::Unchecked);
        vZaznaczWgRodzajow();
    });
    return w;
}

// Builds the month tab: the two month names, the buttons of the three operations and, below them,
// the year-close wizard.
QWidget *TfrmKelmAdmin::zakladkaMiesiac()
{
    auto *w = new QWidget;
    auto *f = new QFormLayout;
    edtMiesiacRob = ui::named(new QLineEdit(w), QStringLiteral("edtMiesiacRob"));
    edtMiesiacZamk = ui::named(new QLineEdit(w), QStringLiteral("edtMiesiacZamk"));
    for (QLineEdit *e : {edtMiesiacRob, edtMiesiacZamk}) {
        e->setReadOnly(true);
        e->setFixedWidth(220);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        e->setPalette(p);
    }
    f->addRow(QStringLiteral("Miesiąc roboczy"), edtMiesiacRob);
    f->addRow(QStringLiteral("Ostatni zamknięty okres"), edtMiesiacZamk);
    auto *przyciski = new QHBoxLayout;
    for (QAction *a : {actZamknijMiesiac, actZamknijRok, actGenerujStanKont}) {
        auto *b = new QPushButton(a->text(), w);
        // Drops the three letters "act" from the action's name, so actZamknijRok gives
        // btnZamknijRok. An action added to this list must keep that prefix.
        b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
        b->setMinimumWidth(b->sizeHint().width() + 24);
        // The enabled state is copied once, when the tab is built; the button does not follow the
        // action afterwards.
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    auto *l = new QVBoxLayout(w);
    l->addLayout(f);
    l->addLayout(przyciski);
    l->addWidget(kreatorRoku(), 1);
    // Below the buttons stays empty until the year close is started.
    l->addStretch(0);
    return w;
}

bool TfrmKelmAdmin::bKsiegowanie() const
{
    return rbKsiegowanie->isChecked();
}

// Brings the booking tab back to its starting state: booking direction, no kinds ticked, months
// and kinds read anew. Without a connection the lists stay empty and no query runs.
void TfrmKelmAdmin::vWczytajKsiegowanie()
{
    m_lista.bRosnaco = true;
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NUMER_DOK");
    // The blockers last to the end of the method. Without them, clearing and filling the month
    // list would run the document query at intermediate states, when the combo box and iOkresyId
    // may not match yet; the call on the last line runs it once instead.
    const QSignalBlocker b1(cmbMiesiac), b2(rbKsiegowanie), b3(chlRodzaj);
    rbKsiegowanie->setChecked(true);
    cmbMiesiac->clear();
    iOkresyId.clear();
    chlRodzaj->clear();
    iKodyId.clear();
    chbOdksieguj->setChecked(false);
    if (!dmMain || !dmMain->dbGlowna)
        return;
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT ID, OPIS FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 0"));
        for (; s->open() && !s->eof(); s->next()) {
            // iOkresyId and the combo box grow together, so the index in the list is the index of
            // the ID. iKodyId is paired with chlRodzaj in the same way below; sorting or filtering
            // one of a pair alone would select wrong records.
            iOkresyId << s->field(0).asInteger();
            cmbMiesiac->addItem(s->field(1).asString());
        }
        // Prefers the period that PobierzOkresJV gives, if it is among the unbooked ones. With IDs
        // 5, 6, 7 the period 6 selects index 1, while 9 is not found and selects index 0; an empty
        // list selects -1.
        const int i = int(iOkresyId.indexOf(dmMain->PobierzOkresJV()));
        cmbMiesiac->setCurrentIndex(i >= 0 ? i : (iOkresyId.isEmpty() ? -1 : 0));
        s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                             QStringLiteral("SELECT ID, KOD, OPIS FROM JV_KODY_DOK ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD")));
        for (; s->open() && !s->eof(); s->next()) {
            iKodyId << s->field(0).asInteger();
            auto *p = new QListWidgetItem(s->field(1).asString() + QStringLiteral(" - ") + s->field(2).asString(), chlRodzaj);
            p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
            p->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        // After a failure the lists keep what was read up to then, and the document query below is
        // still run.
        ui::showMessage(this, ui::failureText(e));
    }
    // Closed first, so that the connection and transaction are not exchanged under an open result.
    queDokKsieg->close();
    queDokKsieg->setDatabase(dmMain->dbGlowna);
    queDokKsieg->setTransaction(dmMain->tsnGlowna);
    actSQLDokKsiegExecute();
}

// Reads the documents of the chosen month and direction and starts with no marks. The statement is
// kept as four lines: select, condition, an empty one and the order.
void TfrmKelmAdmin::actSQLDokKsiegExecute()
{
    if (!dmMain || !dmMain->dbGlowna)
        return;
    // The order line is carried over from the previous statement, which is how a sort chosen by a
    // title click survives a change of month. A statement that does not have four lines yet gets
    // the order by document number.
    const QString sPorzadek = queDokKsieg->sql().size() == 4 ? queDokKsieg->sql().at(3)
                                                            : QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("NUMER_DOK"));
    // With no month selected the condition gets -1, so the statement stays valid SQL.
    const int iOkres = cmbMiesiac->currentIndex() >= 0 ? iOkresyId.value(cmbMiesiac->currentIndex(), -1) : -1;
    // Booking lists only documents that are complete, not blocked and not yet booked; the opposite
    // direction lists the booked ones, whatever their other two flags say.
    const QString sWarunek = bKsiegowanie()
                                 ? QStringLiteral("WHERE ID_OKRESU = %1 AND KOMPLETNY = 1 AND ZABLOKOWANY = 0 AND ZAKSIEGOWANY = 0").arg(iOkres)
                                 : QStringLiteral("WHERE ID_OKRESU = %1 AND ZAKSIEGOWANY = 1").arg(iOkres);
    // The grid is detached so that it does not follow the jump to the last row and back. The catch
    // lets execution go on, so the line after it attaches the grid again after a failure too.
    grdDokKsieg->setDataSource(nullptr);
    try {
        queDokKsieg->close();
        queDokKsieg->setSql(QStringList{QStringLiteral("SELECT * FROM JV_DOKUMENTY"), sWarunek, QString(), sPorzadek});
        queDokKsieg->open();
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(queDokKsieg, QString());
            dmMain->vPodstawMaskaTime(queDokKsieg);
        }
        // Going to the last row first makes the query fetch the result, so the count that sizes
        // iZaznaczenia covers all rows.
        queDokKsieg->last();
        iWiersze = queDokKsieg->recordCount();
        iZaznaczenia = QVector<int>(iWiersze, 0);
        iZaznaczone = 0;
        queDokKsieg->first();
    } catch (const std::exception &e) {
        // The count and the marks are emptied together, so the loops over iZaznaczenia then do
        // nothing.
        iWiersze = 0;
        iZaznaczenia.clear();
        iZaznaczone = 0;
        ui::showMessage(this, ui::failureText(e));
    }
    grdDokKsieg->setDataSource(dscDokKsieg);
}

// Sorts by the clicked column. Only the order line of the statement changes here;
// actSQLDokKsiegExecute rebuilds the others and keeps this one.
void TfrmKelmAdmin::grdDokKsiegTitleClick(int iKolumna)
{
    const QString sPole = grdDokKsieg->dataColumnAt(iKolumna).fieldName;
    // The mark column has nothing to sort by. The field name goes into the SQL as text, so only a
    // plain identifier may pass.
    if (iKolumna == 0 || sPole.isEmpty() || !fb::isPlainIdentifier(sPole))
        return;
    m_lista.bKliknieto(sPole);
    m_lista.sSzukana = sPole;
    const fb::Field *f = queDokKsieg->findField(sPole);
    const bool bTekst = f && f->type() == fb::FieldType::String;
    QStringList sql = queDokKsieg->sql();
    // Index 3 must exist before it is written, and the reload keeps the order only when there are
    // exactly four lines.
    while (sql.size() < 4)
        sql << QString();
    sql[3] = QStringLiteral("ORDER BY ") + m_lista.sPorzadek(sPole, bTekst);
    queDokKsieg->setSql(sql);
    grdDokKsieg->setSelectedIndex(iKolumna);
    {
        // The reload clears the marks, so the ticks of the kinds go too, or they would show a
        // choice that no row carries. Blocked, because marking rows that are about to be read
        // again would be wasted work.
        const QSignalBlocker b(chlRodzaj);
        for (int i = 0; i < chlRodzaj->count(); ++i)
            chlRodzaj->item(i)->setCheckState(Qt::Unchecked);
    }
    actSQLDokKsiegExecute();
}

void TfrmKelmAdmin::vPrzelaczZaznaczenie()
{
    // recNo counts from 1 and the marks from 0, so record 3 is index 2. An empty result falls
    // outside the bounds and nothing changes.
    const int i = queDokKsieg->recNo() - 1;
    if (i < 0 || i >= iZaznaczenia.size())
        return;
    iZaznaczenia[i] = iZaznaczenia[i] ? 0 : 1;
    // Keeps the running count equal to the number of ones in iZaznaczenia; the booking run takes
    // its progress range from it.
    iZaznaczone += iZaznaczenia[i] ? 1 : -1;
    // The marks are not part of the query's data, so changing one notifies nobody and the grid
    // must be told to repaint.
    grdDokKsieg->viewport()->update();
}

// Sets each row's mark anew from the ticked kinds, so marks made by double click are overwritten.
// With no kind ticked all rows end unmarked.
void TfrmKelmAdmin::vZaznaczWgRodzajow()
{
    QList<int> rodzaje;
    for (int i = 0; i < chlRodzaj->count(); ++i)
        if (chlRodzaj->item(i)->checkState() == Qt::Checked)
            rodzaje << iKodyId.value(i);
    const int iBiezacy = queDokKsieg->recNo();
    iZaznaczone = 0;
    try {
        // Holds back the grid while the loop walks the records. Both the normal path and the catch
        // must call enableControls, or the grid would stay frozen.
        queDokKsieg->disableControls();
        queDokKsieg->first();
        for (int i = 0; i < iZaznaczenia.size() && !queDokKsieg->eof(); ++i, queDokKsieg->next()) {
            iZaznaczenia[i] = rodzaje.contains(queDokKsieg->fieldByName(QStringLiteral("RODZAJ_ID")).asInteger()) ? 1 : 0;
            iZaznaczone += iZaznaczenia[i];
        }
        // Returns to the record that was current before the walk, so marking by kind does not move
        // the user's position.
        if (iBiezacy > 0)
            queDokKsieg->setRecNo(iBiezacy);
        queDokKsieg->enableControls();
    } catch (const std::exception &) {
        queDokKsieg->enableControls();
    }
    grdDokKsieg->viewport()->update();
}

// Books or unbooks the marked documents one by one, reports how many changed and reads the list
// again. The direction is read once at the start and holds for the whole run.
void TfrmKelmAdmin::actZaksiegujDokumentyExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    if (!dmMain || !queDokKsieg->active())
        return;
    const bool bKsieguj = bKsiegowanie();
    const int iBiezacy = queDokKsieg->recNo();
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so with nothing marked the
    // upper end is 1.
    pgbProgress->setRange(0, qMax(iZaznaczone, 1));
    pgbProgress->setValue(0);
    pnlProgress->show();
    // The IDs are gathered before the first change, so the run itself no longer depends on the
    // query's position or on its rows.
    QList<int> dokumenty;
    queDokKsieg->first();
    for (int i = 0; i < iZaznaczenia.size() && !queDokKsieg->eof(); ++i, queDokKsieg->next())
        if (iZaznaczenia[i])
            dokumenty << queDokKsieg->fieldByName(QStringLiteral("ID")).asInteger();
    int iWykonane = 0;
    const QString sUzytkownik = dmMain->PobierzUzytkownik();
    for (int id : dokumenty) {
        pgbProgress->setValue(pgbProgress->value() + 1);
        // The try is inside the loop, so one failing document does not stop those after it. Only
        // calls that return true are counted: 5 marked with 1 failing and 1 unchanged reports 3.
        try {
            const bool bZmieniony = CJVAdmin::bZmienZaksiegowanie(dmMain->dbGlowna, dmMain->tsnGlowna, id, bKsieguj, sUzytkownik,
                                                                  dmMain->PobierzProgramData());
            if (bZmieniony)
                ++iWykonane;
        } catch (const std::exception &) {
            // A document the rules refuse keeps its mark; the run goes on.
        }
    }
    if (bKsieguj)
        lblProgress->setText(QStringLiteral("Księgowanie dokumentów "));
    ui::warning(this, QStringLiteral("Potwierdzenie"),
                (bKsieguj ? QStringLiteral("Ilość zaksięgowanych dokumentów : ") : QStringLiteral("Ilość wykonanych operacji : "))
                    + QString::number(iWykonane));
    pnlProgress->hide();
    actSQLDokKsiegExecute();
    // The booked rows have left the list, so the old position may lie past its end: from record 10
    // with 7 rows left it goes to 7. An empty list is left alone.
    if (iBiezacy > 0 && iWiersze > 0)
        queDokKsieg->setRecNo(qMin(iBiezacy, iWiersze));
}

// Fills the two month names, which are also the conditions of closing and reopening: an edit left
// empty makes the matching operation refuse. Both are cleared first, so no failure leaves an old
// name standing.
void TfrmKelmAdmin::vCzytajMiesiace()
{
    edtMiesiacRob->clear();
    edtMiesiacZamk->clear();
    if (!dmMain || !dmMain->dbGlowna)
        return;
    try {
        // The period table is joined twice, as r for the working month and as z for the last
        // closed one. The left joins keep the parameter row even when one of them is missing.
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral(
            "SELECT r.NAZWA, r.DODAL, z.NAZWA, p.MIES_ROB_JV, p.MIESIAC_ZAMK FROM JV_PARAMETRY p "
            "LEFT JOIN JV_ROK_OBRACHUNKOWY r ON r.ID = p.MIES_ROB_JV LEFT JOIN JV_ROK_OBRACHUNKOWY z ON z.ID = p.MIESIAC_ZAMK "
            "WHERE p.ID = 0"));
        if (!s->open() || s->eof())
            return;
        // A null or negative ID means no month, while 0 is accepted. The working month must also
        // have DODAL filled in, or its name is not shown and it cannot be closed.
        if (!s->field(3).isNull() && s->field(3).asInteger() >= 0 && !s->field(1).asString().isEmpty())
            edtMiesiacRob->setText(s->field(0).asString());
        if (!s->field(4).isNull() && s->field(4).asInteger() >= 0)
            edtMiesiacZamk->setText(s->field(2).asString());
    } catch (const std::exception &) {
        // The fields stay empty; closing then says there is no month to close.
    }
}

void TfrmKelmAdmin::actZamknijMiesiacExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    if (edtMiesiacRob->text().isEmpty()) {
        ui::error(this, QStringLiteral("Błąd."), QStringLiteral("Nie ma miesiąca który można zamknąć!"));
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Zamknięcie miesiąca."),
                     QStringLiteral("Zamknięcie miesiąca uniemożliwi edycję dokumentów w nim zawartych. Kontynuować?")))
        return;
    if (!dmFinanse || !dmFinanse->objAdmin)
        return;
    // Copied before the run, so the message names the month that was closed and not the one that
    // follows it.
    const QString sNazwa = edtMiesiacRob->text();
    int iWynik = 0;
    {
        // The block ends before any message, so the wait cursor is gone when the user has to
        // answer a window.
        Klepsydra k;
        pnlProgress->show();
        lblProgress->setText(QStringLiteral("Zamknięcie miesiąca"));
        iWynik = dmFinanse->objAdmin->iZamknijMiesiac(pgbProgress, dmMain->PobierzUzytkownik(), dmMain->PobierzProgramData());
    }
    // Only a result above 0 is reported as a closed month. The names are read again in either
    // case, so the tab shows what the database holds after the attempt.
    if (iWynik > 0) {
        ui::warning(this, QStringLiteral("Miesiąc zamknięty."), QStringLiteral("Miesiąc [%1] zamknięty poprawnie").arg(sNazwa));
    }
    vCzytajMiesiace();
}

void TfrmKelmAdmin::actCofZamknijMiesiacExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    // Reopening has to pass bOknoAwaria as well as the right to edit, a step that closing does not
    // have.
    if (!dmMain || !dmMain->bOknoAwaria(this))
        return;
    if (edtMiesiacZamk->text().isEmpty()) {
        ui::error(this, QStringLiteral("Błąd."), QStringLiteral("Nie ma miesiąca który można otworzyć!"));
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Otwarcie miesiąca."),
                     QStringLiteral("Czy chcesz przywrócić poprzednio zamknięty miesiąc. Kontynuować?")))
        return;
    if (!dmFinanse || !dmFinanse->objAdmin)
        return;
    int iWynik = 0;
    {
        Klepsydra k;
        iWynik = dmFinanse->objAdmin->iOtworzMiesiac(pgbProgress, dmMain->PobierzUzytkownik());
    }
    if (iWynik > 0) {
        // Here the names are read before the message, the reverse of closing: the text takes the
        // reopened month from edtMiesiacRob, which holds it only after this reading.
        vCzytajMiesiace();
        ui::warning(this, QStringLiteral("Miesiąc otwarty."), QStringLiteral("Miesiąc [%1] został otwarty.").arg(edtMiesiacRob->text()));
    }
}

void TfrmKelmAdmin::actGenerujStanKontExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    if (!ui::confirm(this, QStringLiteral("Generowanie stanu kont."), QStringLiteral("Czy chcesz wygenerować na nowo stany i obroty kont?")))
        return;
    if (!dmFinanse || !dmFinanse->objAdmin)
        return;
    int iWynik = 0;
    {
        Klepsydra k;
        iWynik = dmFinanse->objAdmin->iGenerujStanKont(dmMain->dbGlowna, dmMain->tsnGlowna);
    }
    // A negative result means failure; 0 and above is the number of records generated, so 0 is
    // still reported as done.
    if (iWynik < 0)
        ui::error(this, QStringLiteral("Generowanie stanu kont zakończone."), QStringLiteral("GENEROWANIE STANU KONT NIE POWIODŁO SIĘ!"));
    else
        ui::warning(this, QStringLiteral("Generowanie stanu kont zakończone."),
                    QStringLiteral("WYGENEROWANO NA NOWO %1 REKORDÓW STANU KONT!").arg(iWynik));
}

// Ignores the index and compares page pointers, so the tabs can be reordered without changes here.
// Returning to the booking tab starts it afresh, which loses its marks and ticked kinds.
void TfrmKelmAdmin::pgAdminChange(int)
{
    // The wizard stops: its pages stay, but leaving the parameters page creates nothing.
    pnlTytul->hide();
    bKreator = false;
    // The booking run hides this panel when it ends; changing the tab brings it back.
    pnlProgress->show();
    QWidget *w = pgAdmin->currentWidget();
    if (w == tbsOdksieguj)
        vWczytajKsiegowanie();
    else if (w == tbsZamkMies)
        vCzytajMiesiace();
    else if (w == tbsKontrola)
        vResetKontroli();
    else if (w == tbsPKParagraf)
        vWypelnijPKParagraf();
}
