/*
 * Gathers where a new database goes, on which host, and with which engine folder and passwords,
 * then has it created. The constructors build the page through vZbuduj, and btnDalejClick checks
 * the entries before anything is touched. It then hides the page and branches on bTrybAdmin:
 * bUtworzInstalacje followed by the success page, or bUtworzFirmowa followed by the conversion
 * page. When creation fails the page comes back with its entries kept. The password, path, host
 * and last error are shared with the rest of the program through dmSql, which must exist by the
 * time creation starts.
 */
#include "tfrmbaza.h"

#include "instalacja.h"
#include "konfiguracja.h"
#include "tdmsql.h"
#include "tfrmmain.h"
#include "tfrmkonwersja.h"
#include "tfrmsukces.h"

#include <fb/client.h>
#include <ui/filedialog.h>
#include <ui/application.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>

#include <algorithm>

QPointer<TfrmBaza> frmBaza;

// Without an owner the page falls back on the global frmMain. The mode decides the proposed file
// name, the heading and which of the optional fields are visible.
TfrmBaza::TfrmBaza(TfrmMain *owner, bool bTryb)
    : WizardPage(QStringLiteral("frmBaza"), bTryb), m_main(owner ? owner : frmMain.data())
{
    // Comes first because everything below writes to widgets that vZbuduj creates.
    vZbuduj();
    const QString folder = dmSql ? dmSql->sSciezkaInstalacji : QString();
    if (bTrybAdmin) {
        edtBaza->setText(QDir(folder).filePath(QStringLiteral("admin.gdb")));
        lblWelcome->setText(QStringLiteral("Ustawienia administracyjnej bazy danych"));
    } else {
        edtBaza->setText(QDir(folder).filePath(QStringLiteral("baza.gdb")));
        lblWelcome->setText(QStringLiteral("Ustawienia bazy danych na rok ") + QString::number(dmSql ? dmSql->iRok : 0));
    }
    // Start data only matter for a company database; the first password of ADMIN only for
    // a new administration database.
    chbPrzegraj->setVisible(!bTrybAdmin);
    // Ticked in both modes, though hidden for an administration database; only bUtworzFirmowa
    // reads it.
    chbPrzegraj->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{lblHasloAdmina, lblHasloAdminaPowtorz, edtHasloAdmina,
                                                      edtHasloAdminaPowtorz})
        w->setVisible(bTrybAdmin);
}

// This form is fixed to company mode and proposes no path. edtBaza starts empty, so btnDalejClick
// refuses to go on until a path is entered.
TfrmBaza::TfrmBaza(TfrmMain *owner)
    : WizardPage(QStringLiteral("frmBaza"), false), m_main(owner ? owner : frmMain.data())
{
    vZbuduj();
}

TfrmBaza::~TfrmBaza()
{
    // Clears the global only if it still names this page, so a page registered later under the
    // same pointer is left alone.
    if (frmBaza == this)
        frmBaza = nullptr;
}

QString TfrmBaza::sDomyslnyFolderFirebird()
{
    return fb::Client::systemEngineFolder();
}

// Creates the widgets, lays them out and connects them. The order matters at the end: the signals
// are connected before the stored password is filled in, so that edtHasloChange passes it on to
// dmSql.
void TfrmBaza::vZbuduj()
{
    setWindowTitle(QStringLiteral("Tworzenie bazy , lokalizacja"));
    lblWelcome->setText(QStringLiteral("Ustawienia bazy danych FIREBIRD"));
    setExplanation({
        QStringLiteral("Wskaż, gdzie znajduje się serwer baz danych,"),
        QStringLiteral("a następnie lokalizację tworzonej bazy danych."),
        QStringLiteral("\"Dalej\" kontynuuje, \"Anuluj\" przerywa tworzenie."),
    });

    rdbLokalna = ui::named(new QRadioButton(QStringLiteral("Lokalna")), QStringLiteral("rdbLokalna"));
    rdbSieciowa = ui::named(new QRadioButton(QStringLiteral("Sieciowa")), QStringLiteral("rdbSieciowa"));
    // Set before the toggled signal is connected, so no slot runs here; the call to
    // vUstawHost(true) further down brings the host field into line.
    rdbLokalna->setChecked(true);
    edtHost = ui::named(new QLineEdit, QStringLiteral("edtHost"));
    chbPrzegraj = ui::named(new QCheckBox(QStringLiteral("Wprowadź dane startowe")), QStringLiteral("chbPrzegraj"));
    QFont bold = chbPrzegraj->font();
    bold.setBold(true);
    chbPrzegraj->setFont(bold);
    edtBaza = ui::named(new QLineEdit, QStringLiteral("edtBaza"));
    btnSciezka = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnSciezka"));
    edtFirebird = ui::named(new QLineEdit(sDomyslnyFolderFirebird()), QStringLiteral("edtFirebird"));
    btnFirebird = ui::named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnFirebird"));
    edtHaslo = ui::named(new QLineEdit, QStringLiteral("edtHaslo"));
    edtHaslo->setEchoMode(QLineEdit::Password);
    edtHasloAdmina = ui::named(new QLineEdit, QStringLiteral("edtHasloAdmina"));
    edtHasloAdminaPowtorz = ui::named(new QLineEdit, QStringLiteral("edtHasloAdminaPowtorz"));
    for (QLineEdit *e : {edtHasloAdmina, edtHasloAdminaPowtorz})
        e->setEchoMode(QLineEdit::Password);
    // These texts are kept at least one character shorter than the text length of the
    // configuration record. The limit also cuts text set by the program, not only what is typed.
    for (QLineEdit *e : {edtHost, edtBaza, edtFirebird})
        e->setMaxLength(RekordKonfiguracji::iDlugoscTekstu - 1);

    // Three columns: label, entry field, browse button. Fields without a browse button span the
    // last two columns.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Rodzaj bazy danych : ")), 0, 0);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rdbLokalna);
    kinds->addWidget(rdbSieciowa);
    kinds->addStretch();
    grid->addLayout(kinds, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa hosta")), 1, 0);
    grid->addWidget(edtHost, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka tworzonej bazy danych")), 2, 0, 1, 3);
    grid->addWidget(edtBaza, 3, 0, 1, 2);
    grid->addWidget(btnSciezka, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ścieżka do pliku gsec.exe Firebird")), 4, 0, 1, 3);
    grid->addWidget(edtFirebird, 5, 0, 1, 2);
    grid->addWidget(btnFirebird, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hasło administratora baz danych")), 6, 0);
    grid->addWidget(edtHaslo, 6, 1, 1, 2);
    grid->addWidget(chbPrzegraj, 7, 0, 1, 3);
    lblHasloAdmina = ui::named(new QLabel(QStringLiteral("Hasło użytkownika ADMIN")), QStringLiteral("lblHasloAdmina"));
    lblHasloAdminaPowtorz = ui::named(new QLabel(QStringLiteral("Powtórz hasło ADMIN")), QStringLiteral("lblHasloAdminaPowtorz"));
    grid->addWidget(lblHasloAdmina, 8, 0);
    grid->addWidget(edtHasloAdmina, 8, 1, 1, 2);
    grid->addWidget(lblHasloAdminaPowtorz, 9, 0);
    grid->addWidget(edtHasloAdminaPowtorz, 9, 1, 1, 2);
    // The labels keep their whole text; the entry fields take what is left.
    grid->setColumnStretch(1, 1);
    // The password rows have label and field side by side, so their labels get a minimum width
    // equal to their size hint. Hidden widgets have a size hint too, so this works before the mode
    // decides what is shown.
    for (int wiersz : {6, 8, 9})
        if (QLayoutItem *etykieta = grid->itemAtPosition(wiersz, 0))
            if (QWidget *w = etykieta->widget())
                w->setMinimumWidth(w->sizeHint().width());
    body()->addLayout(grid);
    body()->addStretch();

    btnDalej = ui::named(new QPushButton(QStringLiteral("&Dalej >>")), QStringLiteral("btnDalej"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("btnAnuluj"));
    buttonRow()->addWidget(btnDalej);
    buttonRow()->addWidget(btnAnuluj);

    // One dialog serves the whole life of the page; as a child of the page it is deleted with it.
    dlgBaza = ui::named(new QFileDialog(this, QStringLiteral("Wskaż lokalizację bazy danych")),
                        QStringLiteral("dlgBaza"));
    dlgBaza->setNameFilters({QStringLiteral("Pliki baz danych (*.gdb *.GDB)"), QStringLiteral("Wszystkie pliki (*)")});
    // A name typed without an extension gets one: "baza" is returned as "baza.gdb".
    dlgBaza->setDefaultSuffix(QStringLiteral("gdb"));
    // Save mode, because the file to be named usually does not exist yet and an open dialog would
    // not accept it.
    dlgBaza->setAcceptMode(QFileDialog::AcceptSave);
    // The dialog does not ask about an existing file, since for an installation
    // bZgodaNaZastapienie puts that question later, also for paths typed by hand.
    dlgBaza->setOption(QFileDialog::DontConfirmOverwrite);
    ui::fitFileDialog(dlgBaza);

    setDefaultButton(btnDalej);
    connect(btnDalej, &QPushButton::clicked, this, &TfrmBaza::btnDalejClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmBaza::btnAnulujClick);
    // The two radio buttons exclude each other, so listening to one of them covers a change in
    // either direction.
    connect(rdbLokalna, &QRadioButton::toggled, this, &TfrmBaza::rdbLokalnaClick);
    connect(edtHaslo, &QLineEdit::textChanged, this, &TfrmBaza::edtHasloChange);
    connect(btnSciezka, &QPushButton::clicked, this, &TfrmBaza::btnSciezkaClick);
    connect(btnFirebird, &QPushButton::clicked, this, &TfrmBaza::btnFirebirdClick);

    vUstawHost(true);
    // Fires edtHasloChange when the stored password is not empty, which copies it to dmSql without
    // the user typing anything.
    edtHaslo->setText(TdmSql::sHasloSysdbaUstawienie());
    centreOnScreen();
}

// For a local database the host is locked and shows "localhost", which is for display only:
// btnDalejClick passes an empty host in that case. For a network database the field is emptied and
// tinted with the tooltip colour to invite an entry, so a host typed earlier is lost when the user
// switches to local and back.
void TfrmBaza::vUstawHost(bool bLokalna)
{
    QPalette pal = edtHost->palette();
    if (bLokalna) {
        edtHost->setEnabled(false);
        pal.setColor(QPalette::Base, Qt::white);
        edtHost->setText(QStringLiteral("localhost"));
    } else {
        edtHost->setEnabled(true);
        pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        edtHost->clear();
    }
    edtHost->setPalette(pal);
}

void TfrmBaza::rdbLokalnaClick()
{
    vUstawHost(rdbLokalna->isChecked());
}

// Runs at each change of the text, so dmSql holds the current password even before "Dalej" is
// pressed.
void TfrmBaza::edtHasloChange()
{
    if (dmSql)
        dmSql->sHasloSysdba = edtHaslo->text();
}

void TfrmBaza::btnSciezkaClick()
{
    dlgBaza->setDirectory(ui::dialogFolder(edtBaza->text(), dmSql ? dmSql->sSciezkaInstalacji : QString()));
    // Clears the file name left from the previous use, as the dialog object is reused.
    dlgBaza->selectFile(QString());
    if (dlgBaza->exec() == QDialog::Accepted && !dlgBaza->selectedFiles().isEmpty())
        edtBaza->setText(QDir::toNativeSeparators(dlgBaza->selectedFiles().constFirst()));
}

void TfrmBaza::btnFirebirdClick()
{
    const QString folder = ui::chooseOrMakeFolder(this, QStringLiteral("Ścieżka do pliku gsec.exe Firebird"),
                                                             ui::dialogFolder(edtFirebird->text()));
    // An empty result means no folder was chosen, and the earlier entry stays.
    if (!folder.isEmpty())
        edtFirebird->setText(QDir::toNativeSeparators(folder));
}

// Gives control back to the main window: the installation mode is reset and the window enabled
// again before its first-run choice is shown. The page is only hidden, not deleted.
void TfrmBaza::btnAnulujClick()
{
    hide();
    if (m_main) {
        m_main->iTrybInstalacji = 0;
        m_main->setEnabled(true);
        m_main->vPokazPierwszeUruchomienie();
    }
}

// Closing the window counts as "Anuluj"; otherwise the main window could stay disabled with
// nothing left to enable it.
void TfrmBaza::closeEvent(QCloseEvent *event)
{
    btnAnulujClick();
    event->accept();
}

// Checks the fields from top to bottom, then creates. Messages for the host, path and empty engine
// folder add up, while a missing local folder or an empty password replaces what was gathered.
// With both the path and the password empty, for instance, only the password message is shown and
// edtHaslo gets the focus.
void TfrmBaza::btnDalejClick()
{
    const bool bLokalna = rdbLokalna->isChecked();
    QString bledy;
    QWidget *focus = nullptr;
    if (!bLokalna && edtHost->text().isEmpty())
        bledy += QStringLiteral("Nazwa hosta nie może być pusta!!\n");
    if (edtBaza->text().isEmpty()) {
        focus = edtBaza;
        bledy += QStringLiteral("Ścieżka dostępu do bazy danych nie może być pusta!!");
    }
    if (edtFirebird->text().isEmpty()) {
        bledy += QStringLiteral("Ścieżka do pliku gsec.exe Firebird nie może być pusta!!");
        // Only a local engine folder can be looked up on this machine; for a network database any
        // text that is not empty is accepted.
        focus = edtFirebird;
    } else if (bLokalna && !QDir(edtFirebird->text()).exists()) {
        bledy = QStringLiteral("Ścieżka do serwera baz danych Firebird nie istnieje!!");
        focus = edtFirebird;
    }
    if (edtHaslo->text().isEmpty()) {
        bledy = QStringLiteral("Hasło administratora baz danych nie może być puste!!");
        focus = edtHaslo;
    }
    // The ADMIN password is looked at only when the rest is in order, because its messages
    // overwrite bledy.
    if (bledy.isEmpty() && bTrybAdmin) {
        if (edtHasloAdmina->text().isEmpty()) {
            bledy = QStringLiteral("Hasło użytkownika ADMIN nie może być puste!!");
            focus = edtHasloAdmina;
        } else if (edtHasloAdmina->text() != edtHasloAdminaPowtorz->text()) {
            bledy = QStringLiteral("Powtórzone hasło użytkownika ADMIN różni się od pierwszego!!");
            focus = edtHasloAdminaPowtorz;
        }
    }
    if (!bledy.isEmpty()) {
        // Null when the host is the only thing missing, as that check sets no focus.
        if (focus)
            focus->setFocus();
        ui::showMessage(this, bledy);
        return;
    }

    // The entries are accepted from here on, and dmSql is used without a null check by this method
    // and by those it calls.
    dmSql->vNowyZnacznikCzasu();
    hide();
    if (m_main) {
        m_main->raise();
        m_main->pgAdministrator->show();
        m_main->vPokazStroneInstalacji(true);
        // Paints at once, since creation runs inside this slot and the event loop does not get its
        // turn before it ends.
        m_main->repaint();
    }

    const QString host = bLokalna ? QString() : edtHost->text();
    const QString sciezka = edtBaza->text();
    bool bUdane = false;
    if (bTrybAdmin) {
        bUdane = bUtworzInstalacje(bLokalna, host, sciezka);
        if (bUdane)
            vUtworzAdministracyjna(bLokalna, host, sciezka);
    } else {
        bUdane = bUtworzFirmowa(bLokalna, host, sciezka);
    }
    // Only failure is handled here; on success the page that follows has already been shown by the
    // branch above.
    if (!bUdane) {
        vPokazNad(m_main);
        if (m_main)
            m_main->pgAdministrator->hide();
    }
}

// Asks up to three questions in turn: about the state of the installation folder, the
// administration file and the company file. The first "no" ends it with false. Nothing is deleted
// or written here, so refusing leaves everything as it was.
bool TfrmBaza::bZgodaNaZastapienie(bool bLokalna, const QString &sSciezkaAdmin, const QString &sSciezkaFirmy)
{
    auto pytaj = [this](const QString &tekst) {
        return ui::MessageBox::show(this, QStringLiteral(" Ostrzeżenie !!"), tekst, ui::MessageBox::Icon::Warning,
                                    ui::MessageBox::Buttons::YesNo)
               == ui::MessageBox::Button::Yes;
    };
    const QString folder = dmSql->sSciezkaInstalacji;
    QString opis;
    const StanInstalacji stan = stanInstalacji(folder, &opis);
    if (stan == StanInstalacji::Niedokonczona
        && !pytaj(opis + QStringLiteral("\nCzy usunąć jego pozostałości i utworzyć instalację od nowa?")))
        return false;
    if (stan == StanInstalacji::Gotowa) {
        // A configuration that leads to a database is never replaced without a word.
        RekordKonfiguracji stary;
        QString bladOdczytu;
        QString tekst;
        // A configuration that cannot be read still leads to a question, with the reading error in
        // place of the database it points to.
        if (!bWczytajKonfiguracje(dmSql->sPlikKonfiguracji, &stary, &bladOdczytu))
            tekst = bladOdczytu + QStringLiteral("\nUtworzenie nowej instalacji zastąpi ten plik. Czy kontynuować?");
        else
            tekst = QStringLiteral("Plik konfiguracyjny %1 wskazuje bazę administracyjną %2%3.\nUtworzenie nowej instalacji "
                                   "zastąpi ten plik. Czy kontynuować?")
                        .arg(QDir::toNativeSeparators(dmSql->sPlikKonfiguracji), stary.sPolaczenie(),
                             stary.bSieciowa == 0 && QFileInfo::exists(stary.sBazaAdmin) ? QStringLiteral(", która istnieje")
                                                                                        : QString());
        if (!pytaj(tekst))
            return false;
    }
    // Paths on another host cannot be tested from here, so existing files are asked about only for
    // a local database.
    if (bLokalna)
        for (const QString &plik : {sSciezkaAdmin, sSciezkaFirmy})
            if (QFileInfo::exists(plik)
                && !pytaj(QStringLiteral("Wskazany plik lokalizacji bazy danych <") + plik
                          + QStringLiteral("> istnieje.\nCzy chcesz go zastąpić")))
                return false;
    return true;
}

// Derives the company path, fills the options, gets the user's consent and runs utworzInstalacje.
// The connection data in dmSql change only after success, so a refusal or an error leaves the
// earlier ones in force.
bool TfrmBaza::bUtworzInstalacje(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    // The company database for the year stands beside the administration database.
    const QString sciezkaAdmin = bLokalna ? QFileInfo(sSciezka).absoluteFilePath() : sSciezka;
    // Cuts after the last separator of either kind, as a path on another host is taken as typed
    // and may use backslashes. With "/dane/admin.gdb" the last slash is at 5, left(6) gives
    // "/dane/", and for 2024 the company file is "/dane/firma2024.fdb". Without a separator -1 + 1
    // gives 0, the folder is empty and the bare file name remains.
    QString folderBaz = sciezkaAdmin.left(std::max(sciezkaAdmin.lastIndexOf(QLatin1Char('/')),
                                                   sciezkaAdmin.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QString sciezkaFirmy = folderBaz + QStringLiteral("firma%1.fdb").arg(dmSql->iRok);
    OpcjeInstalacji opcje;
    opcje.iRok = dmSql->iRok;
    opcje.sHost = sHost;
    opcje.sHasloSysdba = edtHaslo->text();
    opcje.sSciezkaAdmin = sciezkaAdmin;
    opcje.sSciezkaFirmy = sciezkaFirmy;
    opcje.sHasloAdministratora = edtHasloAdmina->text();
    opcje.sFolderFirebird = edtFirebird->text();
    opcje.sFolderSkryptow = dmSql->sFolderSkryptow;
    opcje.bZapiszSciezkeInstalacji = true;
    opcje.bZapiszHasloSysdba = true;
    opcje.postep = [](const QString &linia) { dmSql->vDodajStatus(linia); };
    if (!bZgodaNaZastapienie(bLokalna, sciezkaAdmin, sciezkaFirmy))
        return false;
    // Set only after the user has agreed; must not move above the question.
    opcje.bZastap = true;
    QString blad;
    WynikInstalacji wynik;
    if (!utworzInstalacje(dmSql->sSciezkaInstalacji, opcje, &blad, &wynik)) {
        // Kept in dmSql as well as shown, and cleared again by the next successful installation.
        dmSql->sBladTworzenia = blad;
        ui::MessageBox::show(this, QStringLiteral("Błąd"), QStringLiteral("Nie utworzono instalacji.\n\n") + blad,
                             ui::MessageBox::Icon::Error);
        return false;
    }
    dmSql->sBladTworzenia.clear();
    // From now on dmSql refers to the company database, not to the administration one entered on
    // the page.
    dmSql->sSciezkaBazy = sciezkaFirmy;
    dmSql->bBazaLokalna = bLokalna;
    dmSql->sHostBazy = sHost;
    if (m_main)
        m_main->panelStatusu(2)->setText(wynik.sBazaFirmy);
    return true;
}

// Creates nothing itself: the databases exist by now, and this hands their location to the success
// page and shows it.
void TfrmBaza::vUtworzAdministracyjna(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    hide();
    // A success page left from company mode cannot be reused. Deleting it sets the QPointer to
    // null, so the next test creates a fresh one.
    if (frmSukces && !frmSukces->bTrybAdmin)
        delete frmSukces.data();
    if (!frmSukces)
        frmSukces = new TfrmSukces(this, true);
    frmSukces->sHostWyniku = bLokalna ? QString() : sHost;
    frmSukces->sSciezkaWyniku = sSciezka;
    frmSukces->sFirebirdWyniku = edtFirebird->text();
    frmSukces->vPokazNad(m_main);
}

// Creates a single company database, and on success its accounting year too, then opens the
// conversion page. On failure it returns false and btnDalejClick brings this page back.
bool TfrmBaza::bUtworzFirmowa(bool bLokalna, const QString &sHost, const QString &sSciezka)
{
    const bool bUdane = dmSql->bUtworzBazeFirmy(bLokalna, edtHaslo->text(), sHost, sSciezka, chbPrzegraj->isChecked());
    if (bUdane) {
        // Needs the database that was just created, so it runs only after success.
        dmSql->vUtworzRokObrachunkowy(dmSql->iRok);
        if (m_main)
            m_main->panelStatusu(2)->setText(dmSql->dbBaza->databaseName());
        hide();
        // What the DOS edition kept comes next: its counterparties, then its accounting data.
        if (!frmKontr)
            frmKontr = new TfrmKontr(m_main);
        frmKontr->vPokazNad(m_main);
    }
    // Stored after failure too, unlike in bUtworzInstalacje, so dmSql then holds the location that
    // was last tried.
    dmSql->sSciezkaBazy = sSciezka;
    dmSql->bBazaLokalna = bLokalna;
    dmSql->sHostBazy = bLokalna ? QString() : sHost;
    return bUdane;
}
