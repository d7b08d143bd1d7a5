/*
 * Drives the two import pages of the database wizard, TfrmKontr for counterparties and then TfrmJV
 * for accounting data, and wires a CKonwersja to the console. On Dalej a page hides itself, brings
 * the main window's status page forward and runs its import through bUruchom in one transaction.
 * Success leads to the next page, in the end frmSukces; failure brings the same page back for
 * another try. The main window is disabled while the wizard runs, so each way out has to enable it
 * again. The pages share dmSql, whose numbering setting can be changed by the accounting import.
 */
#include "tfrmkonwersja.h"

#include "konwersja.h"
#include "tdmsql.h"
#include "tfrmmain.h"
#include "tfrmsukces.h"

#include <ui/filedialog.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// QPointer turns null when the page is destroyed, so a test of the pointer tells whether a page
// can be reused or has to be created.
QPointer<TfrmKontr> frmKontr;
QPointer<TfrmJV> frmJV;

namespace {

// The button is returned without a parent; the caller's layout has to take it over.
QToolButton *przyciskFolderu(const QString &nazwa)
{
    auto *b = ui::named(new QToolButton, nazwa);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Wybierz katalog"));
    return b;
}

// An empty result means that no folder was chosen, and the path already in the edit is kept.
void vWybierzFolder(QWidget *okno, QLineEdit *edt)
{
    const QString folder = ui::chooseOrMakeFolder(okno, QStringLiteral("Wybierz katalog"), edt->text());
    if (!folder.isEmpty())
        edt->setText(folder);
}

// Without a main window there is nothing to show, and the import runs all the same.
void vPokazStatus(TfrmMain *m)
{
    if (!m)
        return;
    m->show();
    m->raise();
    m->pgAdministrator->setVisible(true);
    m->vPokazStroneInstalacji(true);
}

// Runs one page's conversion in one transaction; false (reported) when it failed. The page
// comes back after a failure: nothing of it was stored, so the files can be mended and the
// page run again, or the wizard left with Anuluj.
bool bUruchom(WizardPage *strona, TfrmMain *m, const std::function<void(CKonwersja &)> &praca, const QString &sFolder)
{
    // Each attempt gets a fresh CKonwersja, so a repeated run starts without anything collected by
    // the failed one, such as its list of missing files. The object lives only inside this
    // function, so praca must copy out whatever the page needs later.
    CKonwersja k(dmSql->dbBaza, dmSql->tsnBaza, sFolder, dmSql->iKodowanie);
    vPodlaczKonwersje(k, m);
    QString blad;
    if (bWTransakcji(dmSql->tsnBaza, [&] { praca(k); }, &blad))
        return true;
    // The status line and the log are written before the box, which waits for the user.
    dmSql->vDodajStatus(QStringLiteral("Konwersja przerwana, baza danych pozostała bez zmian z tego etapu."));
    dmSql->vDopiszLogImportu(blad);
    // The main window stays disabled while the wizard runs: the box belongs to the page.
    strona->vPokazNad(m);
    ui::MessageBox::show(strona, QStringLiteral("Błąd konwersji"),
                         blad + QStringLiteral("\n\nDane z tego etapu nie zostały zapisane. Po poprawieniu plików "
                                               "można ponowić konwersję przyciskiem Dalej albo ją przerwać przyciskiem Anuluj."),
                         ui::MessageBox::Icon::Error);
    return false;
}

} // namespace

// The year, user and numbering are copied once, at the time of the call. A caller that needs
// another year sets it afterwards, as actBilansExecute does, and a numbering changed by the import
// has to be copied back by hand. The callbacks use the global dmSql, so it must outlive the
// conversion.
void vPodlaczKonwersje(CKonwersja &k, TfrmMain *main)
{
    k.sUzytkownik = dmSql->sUzytkownik;
    k.iRok = dmSql->iRok;
    k.iNumeracja = dmSql->iNumeracja;
    k.status = [](const QString &s) { dmSql->vDodajStatus(s); };
    k.log = [](const QString &s) { dmSql->vDopiszLogImportu(s); };
    // Events are processed during a conversion, so the progress callback holds a guarded pointer
    // and does nothing once the window is gone.
    QPointer<TfrmMain> m(main);
    k.postep = [m](int poz, int max) {
        if (m && m->cgPostep) {
            // A maximum of 0 would turn the bar into a busy indicator, so it is raised to 1, and
            // the position is capped at the maximum. With poz 3 and max 0 the bar shows 1 of 1;
            // with poz 7 and max 5 it shows 5 of 5.
            m->cgPostep->setMaximum(std::max(1, max));
            m->cgPostep->setValue(std::min(poz, std::max(1, max)));
        }
    };
    // Lets the windows repaint during a long import while clicks and keys wait in the queue, so
    // that the user cannot start another action in the middle of a transaction.
    k.odswiez = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Over the active window: the wizard's page while it runs, the main window otherwise.
    k.pytanie = [](const QString &s) {
        // Only Yes confirms; any other way of leaving the box counts as a refusal.
        return ui::question(QApplication::activeWindow(), QStringLiteral("Potwierdzenie."), s) == ui::MessageBox::Button::Yes;
    };
}

// --- counterparties ---------------------------------------------------------------------------

TfrmKontr::TfrmKontr(TfrmMain *owner) : WizardPage(QStringLiteral("frmKontr"), false), m_main(owner)
{
    setWindowTitle(QStringLiteral("Tworzenie bazy , import kontrahentów"));
    // The flags ask for no close button, but a close request can still come from the system;
    // closeEvent treats it as Anuluj.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    lblWelcome->setText(QStringLiteral("Ustawienia importu kontrahentów"));
    // The explanation's sentences as one wrapped item each: the page's list shows four lines.
    setExplanation({QStringLiteral("Wybierz katalogu z aktualną kartoteką kontrahentów , a następnie wynbierz odpowiednie opcje."),
                    QStringLiteral("Wciśnij przycisk Dalej, aby kontynuować lub Anuluj aby przerwać konwersję")});
    auto *lbl = ui::named(new QLabel(QStringLiteral("Katalog dostępu do kontrahentów : ")), QStringLiteral("lblFolderKontr"));
    edtFolderKontr = ui::named(new QLineEdit, QStringLiteral("edtFolderKontr"));
    btnKontrSciezka = przyciskFolderu(QStringLiteral("btnKontrSciezka"));
    chbGrupy = ui::named(new QCheckBox(QStringLiteral("Zaimportuj grupy kontrahentów")), QStringLiteral("chbGrupy"));
    chbOdbiorcy = ui::named(new QCheckBox(QStringLiteral("Zaimportuj odbiorców")), QStringLiteral("chbOdbiorcy"));
    auto *grid = new QGridLayout;
    grid->addWidget(lbl, 0, 0, 1, 2);
    grid->addWidget(edtFolderKontr, 1, 0);
    grid->addWidget(btnKontrSciezka, 1, 1);
    grid->addWidget(chbGrupy, 2, 0, 1, 2);
    grid->addWidget(chbOdbiorcy, 3, 0, 1, 2);
    body()->addLayout(grid);
    body()->addStretch();
    btnDalej = ui::named(new QPushButton(QStringLiteral("Dalej >>")), QStringLiteral("btnDalej"));
    Button5 = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("Button5"));
    buttonRow()->addWidget(btnDalej);
    buttonRow()->addWidget(Button5);
    setDefaultButton(btnDalej);
    connect(btnDalej, &QPushButton::clicked, this, &TfrmKontr::btnDalejClick);
    connect(Button5, &QPushButton::clicked, this, &TfrmKontr::Button5Click);
    connect(btnKontrSciezka, &QToolButton::clicked, this, &TfrmKontr::btnKontrSciezkaClick);
    centreOnScreen();
}

// Clears the global only if it points to this page, so that a replacement is not lost.
TfrmKontr::~TfrmKontr()
{
    if (frmKontr == this)
        frmKontr = nullptr;
}

void TfrmKontr::btnKontrSciezkaClick() { vWybierzFolder(this, edtFolderKontr); }

// An empty folder skips the import and the wizard goes on. Missing files are not a failure either:
// with two entries in slBrakujace the status says that files are lacking, and the next page still
// opens. Only an import that bUruchom reports as failed stops here.
void TfrmKontr::btnDalejClick()
{
    dmSql->vDodajStatus(QStringLiteral("Import kontrahentów "));
    hide();
    vPokazStatus(m_main);
    const bool grupy = chbGrupy->isChecked(), odbiorcy = chbOdbiorcy->isChecked();
    const QString folder = edtFolderKontr->text().trimmed();
    bool ok = true;
    if (!folder.isEmpty()) {
        int brak = 0;
        ok = bUruchom(this, m_main, [&](CKonwersja &k) {
            k.vImportKontrahentow(grupy, odbiorcy);
            // Copied inside the lambda because k is gone once bUruchom returns. The lambda runs
            // before that return, so the captured references are still valid.
            brak = int(k.slBrakujace.size());
        }, folder);
        if (ok)
            dmSql->vDodajStatus(brak == 0 ? QStringLiteral("Import kontrahentów ... OK")
                                          : QStringLiteral("Import kontrahentów ... brak plików kontrahentów"));
    } else {
        dmSql->vDodajStatus(QStringLiteral("Import kontrahentów ... nie wskazano katalogu"));
    }
    // bUruchom has already shown this page again together with the reason.
    if (!ok)
        return;
    // An accounting page that still exists is reused with the settings it had when it was hidden.
    if (!frmJV)
        frmJV = new TfrmJV(m_main);
    frmJV->vPokazNad(m_main);
}

// The page is only hidden and keeps its entries. Enabling the main window is essential here: it is
// disabled for the length of the wizard and would otherwise stay unusable.
void TfrmKontr::Button5Click()
{
    hide();
    if (m_main) {
        m_main->iTrybInstalacji = 0;
        m_main->setEnabled(true);
    }
}

// Closing the window counts as cancelling, otherwise the main window would stay disabled with no
// page in sight.
void TfrmKontr::closeEvent(QCloseEvent *event)
{
    Button5Click();
    event->accept();
}

// --- accounting data ---------------------------------------------------------------------------

TfrmJV::TfrmJV(TfrmMain *owner) : WizardPage(QStringLiteral("frmJV"), false), m_main(owner)
{
    setWindowTitle(QStringLiteral("Tworzenie bazy , import JV"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    lblWelcome->setText(QStringLiteral("Ustawienia importu JV"));
    setExplanation({QStringLiteral("Wybierz katalogu z aktualną kartoteką dostępu do systemu JV, a następnie wybierz "
                                   "odpowiednie opcje."),
                    QStringLiteral("Wciśnij przycisk Dalej, aby kontynuować lub Anuluj aby przerwać konwersję")});
    auto *lbl = ui::named(new QLabel(QStringLiteral("Katalog dostępu do JV : ")), QStringLiteral("lblFolderJV"));
    edtFolderJV = ui::named(new QLineEdit, QStringLiteral("edtFolderJV"));
    btnJVSciezka = przyciskFolderu(QStringLiteral("btnJVSciezka"));
    rdbNumerCiagla = ui::named(new QRadioButton(QStringLiteral("Numeracja ciągła")), QStringLiteral("rdbNumerCiagla"));
    rdbNumeracjaDok = ui::named(new QRadioButton(QStringLiteral("Numeracja w ramach rodzaju dok.")), QStringLiteral("rdbNumeracjaDok"));
    chbPK = ui::named(new QCheckBox(QStringLiteral("Plan kont")), QStringLiteral("chbPK"));
    lblKonto = ui::named(new QLabel(QStringLiteral("Konta pozabilansowe")), QStringLiteral("lblKonto"));
    edtKonto = ui::named(new QLineEdit, QStringLiteral("edtKonto"));
    chbParagrafy = ui::named(new QCheckBox(QStringLiteral("Działy, paragrafy")), QStringLiteral("chbParagrafy"));
    lblPar = ui::named(new QLabel(QStringLiteral("Konta paragrafowe")), QStringLiteral("lblPar"));
    edtPar = ui::named(new QLineEdit, QStringLiteral("edtPar"));
    chbDok = ui::named(new QCheckBox(QStringLiteral("Zaimportuj dokumenty księgowe i dekrety")), QStringLiteral("chbDok"));
    chbSepKontr = ui::named(new QCheckBox(QStringLiteral("Wstaw separator przed kontrahentem")), QStringLiteral("chbSepKontr"));
    chbZadanie = ui::named(new QCheckBox(QStringLiteral("Zaimportuj słownik wydziałów ")), QStringLiteral("chbZadanie"));
    auto *grid = new QGridLayout;
    grid->addWidget(lbl, 0, 0, 1, 3);
    grid->addWidget(edtFolderJV, 1, 0, 1, 2);
    grid->addWidget(btnJVSciezka, 1, 2);
    grid->addWidget(rdbNumerCiagla, 2, 0);
    grid->addWidget(rdbNumeracjaDok, 2, 1, 1, 2);
    grid->addWidget(chbPK, 3, 0);
    grid->addWidget(lblKonto, 3, 1);
    grid->addWidget(edtKonto, 3, 2);
    grid->addWidget(chbParagrafy, 4, 0);
    grid->addWidget(lblPar, 4, 1);
    grid->addWidget(edtPar, 4, 2);
    grid->addWidget(chbDok, 5, 0, 1, 3);
    grid->addWidget(chbSepKontr, 6, 0, 1, 3);
    grid->addWidget(chbZadanie, 7, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    body()->addLayout(grid);
    body()->addStretch();
    btnDalej = ui::named(new QPushButton(QStringLiteral("Dalej >>")), QStringLiteral("btnDalej"));
    Button5 = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("Button5"));
    buttonRow()->addWidget(btnDalej);
    buttonRow()->addWidget(Button5);
    setDefaultButton(btnDalej);
    connect(btnDalej, &QPushButton::clicked, this, &TfrmJV::btnDalejClick);
    connect(Button5, &QPushButton::clicked, this, &TfrmJV::Button5Click);
    connect(btnJVSciezka, &QToolButton::clicked, this, &TfrmJV::btnJVSciezkaClick);
    // toggled also fires when code changes the box, so the extra fields follow the box either way.
    connect(chbPK, &QCheckBox::toggled, this, &TfrmJV::chbPKClick);
    connect(chbParagrafy, &QCheckBox::toggled, this, &TfrmJV::chbParagrafyClick);

    rdbNumeracjaDok->setChecked(true);
    chbParagrafy->setChecked(false);
    edtKonto->clear();
    edtPar->clear();
    // Both boxes start unticked, so toggled has not fired for them; these direct calls hide the
    // account fields at the start.
    chbPKClick();
    chbParagrafyClick();
    centreOnScreen();
}

TfrmJV::~TfrmJV()
{
    if (frmJV == this)
        frmJV = nullptr;
}

void TfrmJV::btnJVSciezkaClick() { vWybierzFolder(this, edtFolderJV); }

// Only the visibility changes. Text typed before unticking stays in the edit and still goes into
// sPozabilansowe, next to a bPlanKont of false.
void TfrmJV::chbPKClick()
{
    lblKonto->setVisible(chbPK->isChecked());
    edtKonto->setVisible(chbPK->isChecked());
}

void TfrmJV::chbParagrafyClick()
{
    lblPar->setVisible(chbParagrafy->isChecked());
    edtPar->setVisible(chbParagrafy->isChecked());
}

// Copies the page into an OpcjeKonwersjiJV and runs the conversion only if the chart of accounts
// or the documents are ticked. With neither, the wizard goes straight to its last page. A failed
// run returns early, leaving the main window disabled because this page is back on screen.
void TfrmJV::btnDalejClick()
{
    hide();
    vPokazStatus(m_main);
    OpcjeKonwersjiJV o;
    o.bNumeracjaWRodzaju = rdbNumeracjaDok->isChecked();
    o.bPlanKont = chbPK->isChecked();
    o.sPozabilansowe = edtKonto->text();
    o.bParagrafy = chbParagrafy->isChecked();
    o.sParagrafowe = edtPar->text().trimmed();
    o.bDokumenty = chbDok->isChecked();
    o.bSeparatorKontr = chbSepKontr->isChecked();
    o.bZadania = chbZadanie->isChecked();
    if (o.bPlanKont || o.bDokumenty) {
        // The numbering is copied back only after vKonwertujJV has returned, as an exception skips
        // the assignment, and only when the chart of accounts was imported. It must happen here,
        // while k still exists.
        if (!bUruchom(this, m_main, [&](CKonwersja &k) {
                k.vKonwertujJV(o);
                if (o.bPlanKont)
                    dmSql->iNumeracja = k.iNumeracja;
            }, edtFolderJV->text().trimmed()))
            return;
    }
    // The imports are over, so the main window is released before the last page appears.
    if (m_main)
        m_main->setEnabled(true);
    // A success page left in bTrybAdmin mode is not reused. Deleting it at once sets the guarded
    // pointer to null, so the next test creates a new page for the wizard.
    if (frmSukces && frmSukces->bTrybAdmin)
        delete frmSukces.data();
    if (!frmSukces)
        frmSukces = new TfrmSukces(m_main);
    frmSukces->vPokazNad(m_main);
}

// Leaves the wizard as the counterparties page does and also brings the main window to the front.
// Nothing is undone here: counterparties imported by the previous page were committed in their own
// transaction.
void TfrmJV::Button5Click()
{
    hide();
    if (m_main) {
        m_main->iTrybInstalacji = 0;
        m_main->setEnabled(true);
        m_main->raise();
    }
}

// Takes the same way out as Anuluj, so the main window is enabled again.
void TfrmJV::closeEvent(QCloseEvent *event)
{
    Button5Click();
    event->accept();
}
