// The default period window and the version window of the session.

#include "corelib/cdane.h"
#include "tfrmoprogramie.h"
#include "tfrmzmianaokresu.h"

#include <fb/error.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/application.h>
#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Each points at the one open window of its kind, or is null. The launchers at the foot of each
// section test them before creating a window, and the destructors clear them.
TfrmZmianaOkresu *frmZmianaOkresu = nullptr;
TfrmOProgramie *frmOProgramie = nullptr;

namespace {

} // namespace

// ---------------------------------------------------------------------------------------
// Default period window

TfrmZmianaOkresu::TfrmZmianaOkresu(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmZmianaOkresu"));
    setWindowTitle(QStringLiteral("Zmiana domyślnego okresu"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The window can be built without a session: the buttons then get null image lists, and the
    // date and the period list stay unfilled.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    const ui::ActionButton pomoc = ui::helpButton(this, filtry, QStringLiteral("HTML/wstep.html"));
    actZapisz = zapisz.action;
    actAnuluj = anuluj.action;
    actHelp = pomoc.action;
    btnZapisz = zapisz.button;
    btnAnuluj = anuluj.button;
    btnHelp = pomoc.button;
    // Only saving writes to the session. Cancelling goes to reject, which leaves the session's
    // date and period as they were.
    connect(actZapisz, &QAction::triggered, this, &TfrmZmianaOkresu::actZapiszExecute);
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);

    auto *pasek = new QHBoxLayout;
    pasek->setContentsMargins(0, 0, 8, 0);
    pasek->addWidget(btnZapisz);
    pasek->addWidget(btnAnuluj);
    pasek->addStretch(1);
    pasek->addWidget(btnHelp);

    dtpData = ui::named(new ui::DateEdit, QStringLiteral("dtpData"));
    // The session's date format, the one the status bar shows.
    cmbOkres = ui::named(new QComboBox, QStringLiteral("cmbOkres"));
    cmbOkres->setEditable(false);
    cmbOkres->setMinimumWidth(200);

    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Domyślna data "), dtpData);
    pola->addRow(QStringLiteral("Domyślny okres "), cmbOkres);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addLayout(pola);

    // These three values serve twice: they set what the window first shows, and actZapiszExecute
    // puts them back when saving fails. They must be read before vWypelnijOkresy, which selects
    // the entry for m_okres.
    if (dmMain) {
        m_data = dmMain->PobierzProgramData();
        m_nazwaOkresu = dmMain->PobierzNazweOkresuJV();
        m_okres = dmMain->PobierzOkresJV();
    }
    if (m_data.isValid())
        dtpData->setDate(m_data.date());
    vWypelnijOkresy();
}

TfrmZmianaOkresu::~TfrmZmianaOkresu()
{
    if (frmZmianaOkresu == this)
        frmZmianaOkresu = nullptr;
}

// Each entry carries the period's name as text and its ID as item data, and the current period is
// found by that ID. With IDs 1, 2 and 3 loaded, m_okres 2 selects index 1, while m_okres 0 gives
// -1 and selects nothing.
void TfrmZmianaOkresu::vWypelnijOkresy()
{
    if (!dmMain)
        return;
    std::unique_ptr<fb::Sql> sql = TdmMain::sqlOtworz(
        dmMain->dbGlowna, dmMain->tsnGlowna,
        QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"), {}, true);
    if (!sql)
        return;
    // A read that fails partway shows a message and keeps the entries already added; the current
    // period is still looked up among them.
    try {
        while (!sql->eof()) {
            cmbOkres->addItem(sql->field(1).asString(), sql->field(0).asInteger());
            sql->next();
        }
    } catch (const fb::Error &e) {
        ui::showMessage(QStringLiteral("Podczas wykonywania tej operacji wystąpił następujący błąd \n\n")
                        + TdmMain::sPobierzWyjatekSQL(e));
    }
    // No entry is chosen for a period the list does not hold (period 0, "all"), so saving
    // without choosing one keeps it.
    cmbOkres->setCurrentIndex(cmbOkres->findData(m_okres));
}

// Finds the chosen period by its name and stores its ID and name, then stores the date at
// midnight, so 15 March becomes 15 March 00:00. When the query cannot be opened, neither the date
// nor the period is touched.
void TfrmZmianaOkresu::actZapiszExecute()
{
    try {
        std::unique_ptr<fb::Sql> sql = TdmMain::sqlOtworz(
            dmMain->dbGlowna, dmMain->tsnGlowna,
            QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE NAZWA = :NAZWA ORDER BY ID"),
            {cmbOkres->currentText()}, true);
        if (sql) {
            if (!sql->eof()) {
                dmMain->UstalOkresJV(sql->field(0).asInteger());
                dmMain->UstalNazweOkresuJV(sql->field(1).asString());
            }
            // With no period chosen (or an empty list) the date still changes; the period stays.
            dmMain->UstalProgramData(QDateTime(dtpData->date(), QTime(0, 0)));
        }
    } catch (...) {
        // The failure may come after some of the values were already set, so all three go back
        // together; otherwise a new period could stay paired with the old name or date.
        dmMain->UstalProgramData(m_data);
        dmMain->UstalOkresJV(m_okres);
        dmMain->UstalNazweOkresuJV(m_nazwaOkresu);
    }
    // Reached after success and failure alike, so an Accepted result tells that saving was
    // pressed, not that the values changed.
    done(QDialog::Accepted);
}

void TfrmZmianaOkresu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *glowne = parentWidget())
        ui::centreOn(this, glowne);
}

// Runs the period window modally and returns true when it was accepted. It returns false when
// working windows are open, when a period window is already up, or when the user cancels.
bool TdmMain::bZmianaOkresuDomyslnego(int, int)
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::warning(glowne, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!."));
        return false;
    }
    // exec runs its own event loop, so this method can be entered again while the first window is
    // still waiting; the second call ends here.
    if (frmZmianaOkresu)
        return false;
    auto *okno = new TfrmZmianaOkresu(glowne);
    frmZmianaOkresu = okno;
    // The result is taken before the window is deleted, as nothing may be read from it afterwards.
    const bool tak = okno->exec() == QDialog::Accepted;
    delete okno;
    frmZmianaOkresu = nullptr;
    return tak;
}

// ---------------------------------------------------------------------------------------
// Version window

TfrmOProgramie::TfrmOProgramie(QObject *owner)
    : ui::MdiChild(QStringLiteral("TfrmOProgramie")), m_owner(owner)
{
    setCaption(QStringLiteral(" Ustawienia ogólne systemu KELM JV"));
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;

    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    const ui::ActionButton pomoc = ui::helpButton(this, filtry, QStringLiteral("HTML/Kartoteki/KontrDane.html"));
    actAnuluj = anuluj.action;
    actHelp = pomoc.action;
    btnAnuluj = anuluj.button;
    btnHelp = pomoc.button;
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);

    lblWersjaBaza = ui::named(new QLabel, QStringLiteral("lblWersjaBaza"));
    lblWersjaProg = ui::named(new QLabel, QStringLiteral("lblWersjaProg"));
    auto *gora = new QHBoxLayout;
    gora->setContentsMargins(0, 0, 8, 0);
    gora->addWidget(btnAnuluj);
    gora->addSpacing(16);
    gora->addWidget(new QLabel(QStringLiteral("Wersja bazy danych : ")));
    gora->addWidget(lblWersjaBaza);
    gora->addSpacing(16);
    gora->addWidget(new QLabel(QStringLiteral("Wersja programu ")));
    gora->addWidget(lblWersjaProg);
    gora->addStretch(1);
    gora->addWidget(btnHelp);

    // One query feeds the grid and both memos through dscAkt, so the memos follow the grid's
    // current record. The data source has to exist before the grid and the memo links are given
    // it.
    queAkt = new fb::Query(this);
    queAkt->setObjectName(QStringLiteral("queAkt"));
    dscAkt = new fb::DataSource(this);
    dscAkt->setObjectName(QStringLiteral("dscAkt"));
    dscAkt->setDataSet(queAkt);

    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 64, true},
                         {QStringLiteral("WERSJA"), QStringLiteral("Wersja bazy danych"), 180, true},
                         {QStringLiteral("DATA_AKT"), QStringLiteral("Data aktualizacji"), 191, true}});
    grdGrid->setDataSource(dscAkt);

    // Makes a read-only memo tied to one field of the history. The link is not stored in a member;
    // the destructor finds it again through ui::FieldLink::of.
    auto memo = [this](const QString &nazwa, const QString &pole) {
        auto *m = ui::named(new QPlainTextEdit, nazwa);
        m->setReadOnly(true);
        (new ui::FieldLink(m, dscAkt, pole))->setReadOnly(true);
        return m;
    };
    memOpisZmian = memo(QStringLiteral("memOpisZmian"), QStringLiteral("OPIS_ZMIAN"));
    memOpisBlad = memo(QStringLiteral("memOpisBlad"), QStringLiteral("OPIS_BLAD"));
    auto *informacje = ui::named(new QGroupBox(QStringLiteral("Informacje o obiekcie")), QStringLiteral("grpInformacje"));
    auto *opisy = new QHBoxLayout(informacje);
    auto *lewy = new QVBoxLayout;
    lewy->addWidget(new QLabel(QStringLiteral("Operacje zakończone sukcesem")));
    lewy->addWidget(memOpisZmian);
    auto *prawy = new QVBoxLayout;
    prawy->addWidget(new QLabel(QStringLiteral("Operacje zakończone niepowodzeniem")));
    prawy->addWidget(memOpisBlad);
    opisy->addLayout(lewy);
    opisy->addLayout(prawy);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(informacje);

    setMinimumSize(900, 600);
    resize(900, 600);

    // Loading comes last because it needs the query, and the version labels, to exist already.
    vOtworzHistorie();
    vPokazWersje();
}

TfrmOProgramie::~TfrmOProgramie()
{
    // Covers a window destroyed without closing() having run; after a normal close the flag is
    // already down and this does nothing. It comes first because removing the tab reads the
    // window's name and owner.
    vUsunZakladke();
    // The controls let go of the history before it goes.
    grdGrid->setDataSource(nullptr);
    for (QPlainTextEdit *m : {memOpisZmian, memOpisBlad}) {
        if (ui::FieldLink *l = ui::FieldLink::of(m))
            l->setDataSource(nullptr);
    }
    queAkt->close();
    // Without this the next vOProgramieModalne would try to bring a deleted window to the front.
    if (frmOProgramie == this)
        frmOProgramie = nullptr;
}

// Loads the upgrade history with the highest ID first. All columns are fetched, since the memos
// show OPIS_ZMIAN and OPIS_BLAD, which are not grid columns.
void TfrmOProgramie::vOtworzHistorie()
{
    if (!dmMain)
        return;
    dmMain->vPrzydzielDane(queAkt, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    queAkt->setSql(QStringLiteral("SELECT * FROM KL_AKTUALIZACJA ORDER BY ID DESC"));
    try {
        queAkt->open();
        // The display masks are set after the open and are skipped when it throws.
        dmMain->vPodstawMaskaDouble(queAkt, QString());
        dmMain->vPodstawMaskaTime(queAkt);
    } catch (const std::exception &) {
        // A database made before the upgrade history existed has no such table: the window
        // shows an empty history.
    }
}

// The program's version needs no session and is set before the check. The database's version comes
// from the row with ID 0; without that row its label stays empty.
void TfrmOProgramie::vPokazWersje()
{
    lblWersjaProg->setText(TdmMain::ProgramVersionInfo());
    if (!dmMain)
        return;
    try {
        fb::Sql sql(dmMain->dbGlowna, dmMain->tsnGlowna);
        sql.setSql(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0"));
        sql.execQuery();
        if (!sql.eof())
            lblWersjaBaza->setText(sql.field(0).asString());
        sql.close();
    } catch (const std::exception &) {
        // The label keeps what it held.
    }
}

// Shows the window first, then registers its tab. m_zakladka keeps a repeated call from
// registering it again.
void TfrmOProgramie::pokaz(ui::MdiMainWindow *main)
{
    showAsMdiChild(main);
    if (QMdiSubWindow *ramka = subWindow())
        ramka->move(10, 10);
    if (dmMain && !m_zakladka) {
        dmMain->vAddWindowTab(this);
        m_zakladka = true;
    }
}

void TfrmOProgramie::closing()
{
    // The cast yields null for an owner that is not a widget, and there is then nothing to enable.
    if (auto *wlasciciel = qobject_cast<QWidget *>(m_owner.data()))
        wlasciciel->setEnabled(true);
    vUsunZakladke();
}

// Called from both closing() and the destructor. The flag lets vRemoveWindowTab run once per
// registration, which matters because that call also ends the session's idle transactions.
void TfrmOProgramie::vUsunZakladke()
{
    if (m_zakladka && dmMain)
        dmMain->vRemoveWindowTab(this);
    m_zakladka = false;
}

// Keeps to one version window: when it is already open it is brought forward and the new
// wlasciciel is ignored. The window is shown as an MDI child, not through exec.
void TdmMain::vOProgramieModalne(QObject *wlasciciel)
{
    if (frmOProgramie) {
        frmOProgramie->bringToFront();
        return;
    }
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (!glowne)
        return;
    try {
        // If the constructor throws, the pointer is not assigned and stays null, so a later call
        // can try again.
        frmOProgramie = new TfrmOProgramie(wlasciciel);
        frmOProgramie->pokaz(glowne);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vOProgramieModalne(...) \n\n") + ui::failureText(e));
    }
}
