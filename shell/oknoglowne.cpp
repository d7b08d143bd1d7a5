#include "oknoglowne.h"

#include "pasekstanu.h"
#include "taboutbox.h"
#include "tfrmwelcome.h"
#include "ustawienia.h"

#include <corelib/cdane.h>
#include <corelib/session/bledybazy.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <schemaupdate/cupdate.h>

#include <fb/database.h>
#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <sys/installation.h>
#include <sys/settings.h>
#include <ui/accesskeys.h>
#include <ui/dialogparts.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>
#include <ui/tabcontrol.h>
#include <ui/termination.h>
#include <ui/failures.h>

#include <QStyle>
#include <QMdiSubWindow>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace shell {

namespace {

using Icon = ui::MessageBox::Icon;
using Buttons = ui::MessageBox::Buttons;
using Button = ui::MessageBox::Button;

// The administrator's special right of operations on backups.
constexpr int kPrawoKopii = 12;

QColor kolor(int r, int g, int b) { return QColor(r, g, b); }

} // namespace

// --- construction -----------------------------------------------------------------------

OknoGlowne::OknoGlowne(ProfilProgramu profil, QWidget *owner)
    : ui::MdiMainWindow(owner), m_profil(std::move(profil))
{
    setObjectName(QStringLiteral("MainForm"));
    vUtworzSkladniki();
    vUtworzMenu();

    // A new user starts from the machine's settings.
    try {
        CRejestrWindows rejestr(m_profil.sKluczProgramu, m_profil.kopiowaneWartosci, m_profil.bSiejWejscieOstatniaData);
        rejestr.vKopiujUstawienia();
    } catch (const std::exception &) {
    }
    // Nobody is logged in and the administration database is not open yet.
    bWejscieOstatniaData = false;
    tabWindowControl->clear();
    dane = nullptr;
    iStanLogowania = 0;
    vUstawMenu(false);
    try {
        tsnAdmin->setActive(false);
        dbAdmin->close();
    } catch (const std::exception &) {
        dbAdmin->forceClose();
    }
    StatusBar->setText(0, QStringLiteral(" Nieokreślony użytkownik "));
    // Without a session the login connects first, then opens the login window.
    actLogowanieExecute();
    // The first activation only brings the login window to the front.
    iStanLogowania = 1;
    pnlOkno->clear();
    // A program already ending keeps the reason it ends without a question.
    if (!m_bZakonczony)
        bBrakPolaczenia = false;
}

OknoGlowne::~OknoGlowne()
{
    delete frmWelcome;
    // Objects left by a teardown that failed belong to a session that is gone; deleting them
    // now could touch freed data modules.
    for (auto &m : m_moduly)
        (void)m.release();
    delete dane;
    dane = nullptr;
}

void OknoGlowne::vUtworzSkladniki()
{
    setWindowTitle(m_profil.sNazwa);
    setMinimumSize(m_profil.minimalnyRozmiar);
    {
        QPalette p = mdiArea()->palette();
        mdiArea()->setBackground(kolor(38, 89, 135));
        mdiArea()->setPalette(p);
    }

    pnlOkno = ui::named(new QLabel, QStringLiteral("pnlOkno"));
    pnlOkno->setFixedHeight(30);
    pnlOkno->setAutoFillBackground(true);
    {
        QPalette p = pnlOkno->palette();
        p.setColor(QPalette::Window, kolor(2, 62, 122));
        p.setColor(QPalette::WindowText, Qt::white);
        pnlOkno->setPalette(p);
        QFont f = pnlOkno->font();
        f.setPixelSize(16);
        pnlOkno->setFont(f);
    }
    pnlOkno->setAlignment(Qt::AlignCenter);

    pnlWindowControl = ui::named(new QFrame, QStringLiteral("pnlWindowControl"));
    pnlWindowControl->setMinimumHeight(30);
    pnlWindowControl->setAutoFillBackground(true);
    {
        QPalette p = pnlWindowControl->palette();
        p.setColor(QPalette::Window, kolor(38, 89, 145));
        pnlWindowControl->setPalette(p);
    }
    tabWindowControl = ui::named(new ui::TabControl(pnlWindowControl), QStringLiteral("tabWindowControl"));
    tabWindowControl->setMinimumHeight(25);
    tabWindowControl->setToolTip(QStringLiteral("Przejdź do wybranego okna"));
    tabWindowControl->setFocusPolicy(Qt::NoFocus);
    {
        QFont f = tabWindowControl->font();
        f.setBold(true);
        tabWindowControl->setFont(f);
    }
    tabWindowControl->onDrawTab = [this](QPainter &p, int i, const QRect &r, bool wybrana) {
        tabOknoDrawTab(p, i, r, wybrana);
    };
    connect(tabWindowControl, &ui::TabControl::changed, this, &OknoGlowne::tabOknoChange);
    auto *ukladTab = new QVBoxLayout(pnlWindowControl);
    ukladTab->setContentsMargins(2, 2, 2, 2);
    ukladTab->addWidget(tabWindowControl);

    StatusBar = ui::named(new PasekStanu({300, 200, 200, 50, 50}), QStringLiteral("StatusBar"));
    StatusBar->setText(0, QStringLiteral(" Nieokreślony użytkownik "));
    StatusBar->setText(1, QStringLiteral("admin"));
    StatusBar->setText(2, QStringLiteral("Baza danych programu"));
    StatusBar->setText(3, QStringLiteral("Przedzial obrachunkowy"));
    connect(StatusBar, &PasekStanu::panelClicked, this, &OknoGlowne::StatusBarMouseDown);

    // The MDI area stays the client; the two bars sit above it and the status bar below.
    QMdiArea *obszar = mdiArea();
    QWidget *stary = takeCentralWidget();
    Q_UNUSED(stary);
    auto *klient = new QWidget;
    klient->setObjectName(QStringLiteral("pnlKlient"));
    auto *uklad = new QVBoxLayout(klient);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlOkno);
    uklad->addWidget(pnlWindowControl);
    uklad->addWidget(obszar, 1);
    uklad->addWidget(StatusBar);
    setCentralWidget(klient);

    pnlProgress = ui::named(new QFrame(obszar), QStringLiteral("pnlProgress"));
    pnlProgress->setFrameShape(QFrame::Box);
    pnlProgress->setAutoFillBackground(true);
    {
        QPalette p = pnlProgress->palette();
        p.setColor(QPalette::Window, kolor(226, 226, 226));
        pnlProgress->setPalette(p);
    }
    cgBiblioteka = ui::named(new ui::Gauge, QStringLiteral("cgBiblioteka"));
    cgTemp = ui::named(new ui::Gauge, QStringLiteral("cgTemp"));
    cgBiblioteka->setForeColor(kolor(177, 177, 58));
    cgTemp->setForeColor(kolor(177, 177, 58));
    lblComment = ui::named(new QLabel, QStringLiteral("lblComment"));
    auto *ukladPostepu = new QVBoxLayout(pnlProgress);
    ukladPostepu->addWidget(new QLabel(QStringLiteral("Logowanie udane. Trwa ładowanie systemu ........")));
    ukladPostepu->addWidget(new QLabel(QStringLiteral("Ładowanie bibliotek :")));
    ukladPostepu->addWidget(cgBiblioteka);
    ukladPostepu->addWidget(new QLabel(QStringLiteral("Postęp otwierania :")));
    ukladPostepu->addWidget(cgTemp);
    ukladPostepu->addWidget(lblComment);
    pnlProgress->resize(380, 170);
    pnlProgress->hide();

    dbAdmin = new fb::Database(this);
    dbAdmin->setObjectName(QStringLiteral("dbAdmin"));
    dbAdmin->setParams(TdmMain::parametryAplikacji());
    tsnAdmin = new fb::Transaction(dbAdmin, this);
    tsnAdmin->setObjectName(QStringLiteral("tsnAdmin"));
    // Each login window reads the users and databases as they are now.
    tsnAdmin->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                         QStringLiteral("read")});
    dbAdmin->setDefaultTransaction(tsnAdmin);
}

QAction *OknoGlowne::dodajAkcje(QMenu *menu, const QString &sNazwa, const QString &sTekst, const QKeySequence &klawisz,
                               std::function<void()> wywolanie)
{
    auto *a = new QAction(sTekst, this);
    a->setObjectName(sNazwa);
    if (!klawisz.isEmpty()) {
        a->setShortcut(klawisz);
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
    addAction(a);
    if (menu)
        menu->addAction(a);
    if (wywolanie) {
        connect(a, &QAction::triggered, this, [wywolanie] { wywolanie(); });
    } else {
        // Its library is not part of this build: the item is there, it does nothing.
        m_niedostepne.insert(a);
        a->setEnabled(false);
    }
    m_akcje.insert(sNazwa, a);
    return a;
}

void OknoGlowne::vUtworzMenu()
{
    QMenuBar *pasek = menuBar();
    pasek->setObjectName(QStringLiteral("MainMenu1"));
    // Menus by their path ("&Kartoteki/&Bankowe"), made as the table first names them.
    QHash<QString, QMenu *> menu;
    std::function<QMenu *(const QString &)> menuDla = [&](const QString &sciezka) -> QMenu * {
        if (sciezka.isEmpty())
            return nullptr;
        if (QMenu *m = menu.value(sciezka))
            return m;
        const int ukosnik = sciezka.lastIndexOf(QLatin1Char('/'));
        QMenu *m = nullptr;
        if (ukosnik < 0) {
            m = pasek->addMenu(sciezka);
            m_menu.insert(sciezka, m);
        } else {
            m = menuDla(sciezka.left(ukosnik))->addMenu(sciezka.mid(ukosnik + 1));
        }
        menu.insert(sciezka, m);
        return m;
    };

    for (const PozycjaMenu &p : m_profil.menu) {
        QMenu *m = menuDla(p.sMenu);
        switch (p.rodzaj) {
        case PozycjaMenu::Rodzaj::Separator:
            m->addSeparator();
            break;
        case PozycjaMenu::Rodzaj::Napis:
        case PozycjaMenu::Rodzaj::Nieczynna:
            m->addAction(p.sTekst)->setEnabled(p.rodzaj == PozycjaMenu::Rodzaj::Napis);
            break;
        case PozycjaMenu::Rodzaj::Akcja: {
            std::function<void()> wywolanie;
            if (p.uruchom)
                wywolanie = [this, uruchom = p.uruchom] { uruchom(*this); };
            QAction *a = dodajAkcje(m, p.sAkcja, p.sTekst, p.klawisz, wywolanie);
            if (p.bZaznaczana) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            break;
        }
        }
    }
    // Captions without an access letter, or sharing one at their level, get a free one.
    ui::assignAccessLetters(pasek);
}

bool OknoGlowne::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return ui::MdiMainWindow::event(e);
}

// --- connection and login ------------------------------------------------------------------

void OknoGlowne::actLogowanieExecute()
{
    if (dane)
        vPokazLogowanie();
    else
        act_PodlaczExecute();
}

QString OknoGlowne::sPobierzSciezkeAdmin()
{
    QString folder = QDir::currentPath();
    try {
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        if (uzytkownik.openKeyReadOnly(kKluczKelm) && uzytkownik.valueExists(QStringLiteral("InstallPath"))) {
            folder = uzytkownik.readString(QStringLiteral("InstallPath"));
        } else {
            sys::Registry maszyna(sys::Root::LocalMachine);
            if (maszyna.openKeyReadOnly(kKluczKelm)) {
                folder = maszyna.readString(QStringLiteral("InstallPath"));
                sys::Registry zapis(sys::Root::CurrentUser);
                if (zapis.openKey(kKluczKelm, true) && !zapis.valueExists(QStringLiteral("InstallPath")))
                    zapis.writeString(QStringLiteral("InstallPath"), folder);
            }
        }
    } catch (const std::exception &) {
        // An unreadable settings file leaves the folder found so far.
    }
    try {
        sys::Registry program(sys::Root::CurrentUser);
        if (program.openKeyReadOnly(m_profil.sKluczProgramu)) {
            if (program.readString(QStringLiteral("PasekNaw")).toUpper() == QLatin1String("FALSE")) {
                akcja(QStringLiteral("actPasekNaw"))->setChecked(false);
                pnlOkno->hide();
            }
            if (program.readString(QStringLiteral("PasekOkno")).toUpper() == QLatin1String("FALSE")) {
                akcja(QStringLiteral("actPasekOkno"))->setChecked(false);
                pnlWindowControl->hide();
            }
        }
    } catch (const std::exception &) {
    }

    // Administrator's creation keeps this marker in the folder until the installation is whole;
    // databases of an unfinished one are not worked on.
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("tworzenie.niedokonczone")))) {
        ui::error(this, QStringLiteral("Komunikat"),
                  QStringLiteral("Tworzenie instalacji w folderze %1 nie zostało dokończone, więc jej bazy danych nie "
                                 "mogą być używane.\nUruchom program Administrator, aby utworzyć instalację ponownie. "
                                 "Program zostanie zamknięty.")
                      .arg(QDir::toNativeSeparators(folder)));
        return {};
    }
    if (!rekordKonfiguracji.bWczytaj(QDir(folder).filePath(QStringLiteral("config.kcf")))) {
        ui::error(this, QStringLiteral("Komunikat"),
                  QStringLiteral("Nie znaleziono pliku konfiguracyjnego config.kcf.\nUruchom program Administrator SQL, aby "
                                 "rozwiązać problem!.Program zostanie zamknięty!!"));
        return {};
    }
    return rekordKonfiguracji.sPolaczenie();
}

QString OknoGlowne::sPobierzOstatniegoUzytkownika()
{
    try {
        sys::Registry r(sys::Root::CurrentUser);
        if (r.openKeyReadOnly(kKluczKelm))
            return r.readString(QStringLiteral("Uzytkownik"));
    } catch (const std::exception &) {
    }
    return {};
}

QString OknoGlowne::sPobierzOstatniaBaze()
{
    try {
        sys::Registry r(sys::Root::CurrentUser);
        if (r.openKeyReadOnly(kKluczKelm))
            return r.readString(m_profil.sWartoscBazy);
    } catch (const std::exception &) {
    }
    return {};
}

QDateTime OknoGlowne::dPobierzOstatniaDate()
{
    sys::Registry r(sys::Root::CurrentUser);
    if (!r.openKeyReadOnly(m_profil.sKluczProgramu))
        return QDateTime(QDate::currentDate(), QTime(0, 0));
    const QDateTime data = r.readDateTime(QStringLiteral("LastData"));
    bWejscieOstatniaData = false;
    if (r.valueExists(QStringLiteral("WejscieOstatniaData"))
        && r.readString(QStringLiteral("WejscieOstatniaData")) == QLatin1String("1"))
        bWejscieOstatniaData = true;
    return data;
}

namespace {

// Any database opens as the administration database; one of another kind (a company
// database named in the configuration) is told apart by the users' table before the login
// window meets its absence. The engine's error goes to the caller.
void vSprawdzRodzajBazyAdmin(fb::Database *db)
{
    fb::Transaction odczyt(db);
    odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                      QStringLiteral("read")});
    odczyt.setDefaultAction(fb::Transaction::Action::Rollback);
    fb::Sql sql(db, &odczyt);
    sql.setSql(QStringLiteral("SELECT FIRST 1 ID FROM AD_UZYTKOWNICY"));
    sql.execQuery();
    sql.close();
}

} // namespace

void OknoGlowne::act_PodlaczExecute()
{
    // A connection the server dropped under the last session is let go: this one is made anew.
    if (dbAdmin->connected() && !dbAdmin->testConnected())
        dbAdmin->forceClose();
    // The administration database and what the login window proposes come from the settings.
    dbAdmin->setDatabaseName(sPobierzSciezkeAdmin());
    sOstatniUzytkownik = sPobierzOstatniegoUzytkownika();
    sOstatniaBaza = sPobierzOstatniaBaze();
    try {
        dOstatniaData = dPobierzOstatniaDate();
    } catch (const std::exception &) {
        dOstatniaData = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
    // A database that cannot be reached ends the program before any session exists.
    if (!TdmMain::MyFileExists(dbAdmin->databaseName(), tsnAdmin)) {
        // A refused password and a server that is down are told apart; the engine's words go
        // to the daily log.
        const QString sPowod = sPowodBrakuPolaczenia(dbAdmin->databaseName());
        ui::MessageBox::show(this, QStringLiteral("System zostanie zamknięty"),
                             QStringLiteral("System nie może nawiązać połączenia z bazą danych i zostanie zamknięty.\n"
                                            "Uruchom program Administrator aby zmienić ustawienia globalnej bazy danych systemu.")
                                 + (sPowod.isEmpty() ? QString() : QStringLiteral("\n") + sPowod),
                             Icon::None);
        bBrakPolaczenia = true;
        close();
        return;
    }
    try {
        if (!dbAdmin->connected())
            dbAdmin->open();
        vSprawdzRodzajBazyAdmin(dbAdmin);
        if (!dane)
            dane = new CDane(-1, -1, dbAdmin->databaseName(), rekordKonfiguracji.sFirebird(),
                             rekordKonfiguracji.sArchiwum(), m_profil.sPrefiksWersji);
        // With the session in place the login action now opens the login window.
        repaint();
        actLogowanieExecute();
    } catch (const fb::Error &e) {
        // A file that is damaged or no administration database is named as such.
        const QString sPlik = rekordKonfiguracji.bSieciowa() ? rekordKonfiguracji.sBazaAdmin() : dbAdmin->databaseName();
        const QString sKomunikat = sKomunikatPlikuBazy(e, sPlik, RodzajBazy::Administracyjna);
        if (!sKomunikat.isEmpty())
            ui::error(this, QStringLiteral("Komunikat"), sKomunikat + QStringLiteral("\nProgram zostanie zamknięty."));
        else
            ui::showConnectionFailure(this, e);
        vZakoncz();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("act_PodlaczExecute() \n\n") + ui::failureText(e));
        if (!dbAdmin->connected()) {
            ui::error(this, QStringLiteral("Błąd otwarcia pliku."),
                      QStringLiteral("Nie można ustanowić połączenia z bazą danych %1 .\nProblemem może być brak pracujacego "
                                     "serwera baz danych, niepoprawna nazwa użytkownika lub hasło.Możliwy jest też brak "
                                     "pliku.\nUruchom program Administrator SQL, aby rozwiązać problem.")
                          .arg(dbAdmin->databaseName()));
            actWyjscieExecute();
        }
    }
}

void OknoGlowne::vZakoncz()
{
    // The program ends without its closing question.
    bBrakPolaczenia = true;
    close();
}

void OknoGlowne::vPokazLogowanie()
{
    if (frmWelcome)
        return;
    iStanLogowania = 1000;
    auto *okno = new TfrmWelcome(this, sOstatniUzytkownik, sOstatniaBaza, dOstatniaData, bWejscieOstatniaData);
    iUzytkownikID = -1;
    iBazaID = -1;
    sHaslo.clear();
    okno->setEnabled(true);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void OknoGlowne::FormActivate()
{
    if (m_bWAktywacji || m_bZakonczony)
        return;
    if (!isMaximized() && isVisible())
        showMaximized();
    if (dane && dmMain)
        dmMain->vUstalTabOkno();
    // Right after start-up the login window stays in front of the main window, with the keyboard.
    if (iStanLogowania == 1) {
        if (frmWelcome) {
            frmWelcome->raise();
            frmWelcome->activateWindow();
        }
        iStanLogowania = 0;
    }
    // Only once the login window is gone: while it is open there is no result to take.
    if (iStanLogowania == 1000 && !frmWelcome) {
        const int wynik = iTag;
        // The login opens dialogs of its own; their closing activates this window again.
        iStanLogowania = 0;
        iTag = 0;
        m_bWAktywacji = true;
        if (pnlProgress->parentWidget()) {
            const QRect r = pnlProgress->parentWidget()->rect();
            pnlProgress->move(r.center() - pnlProgress->rect().center());
        }
        if (wynik < 1) {
            if (dmMain)
                dmMain->UstalZalogowany(false);
        } else {
            if (dmMain)
                dmMain->UstalZalogowany(true);
            bLogowanie(iBazaID, iUzytkownikID, iRok, iMiesiac);
        }
        if (dane && dmMain) {
            dmMain->UstalWysokosc(mdiArea()->height() - 31);
            dmMain->UstalSzerokosc(mdiArea()->width() - 4);
        }
        m_bWAktywacji = false;
    }
}

bool OknoGlowne::bLogowanie(int iBaza, int iUzytkownik, int iRokPracy, int iMiesiacPracy)
{
    if (!dane || !dmMain || !dbAdmin->testConnected())
        return false;
    dmMain->UstalBazaID(iBaza);
    dmMain->UstalUzytkownikID(iUzytkownik);
    // A failed check ends the session, so the next login connects again from the start.
    const bool bHaslo = dmMain->vPobierzUzytkownika(sHaslo, true);
    sHaslo.clear();
    if (!bHaslo) {
        vUstawMenu(false);
        ui::information(this, QStringLiteral("Ostrzeżenie"),
                        QStringLiteral("Logowanie do systemu nie powiodło się. Niepoprawna nazwa użytkownika lub hasło"));
        delete dane;
        dane = nullptr;
        return false;
    }
    dmMain->UstalZalogowany(true);
    bool bZalogowany = false;
    try {
        dmMain->vPobierzFirme(0);
        dmMain->vPobierzBaze();
        dmMain->UstalProgramData(dDataPracy);
        // A user without a first name or surname leaves no blank of the missing one.
        QStringList osoba{dmMain->PobierzUzytkownikImie().trimmed(), dmMain->PobierzUzytkownikNazwisko().trimmed()};
        osoba.removeAll(QString());
        StatusBar->setText(0, dmMain->PobierzUzytkownik() + QLatin1Char('<') + osoba.join(QLatin1Char(' '))
                                  + QLatin1Char('>'));
        StatusBar->setText(1, dmMain->dbRodzic->databaseName());
        StatusBar->setText(2, dmMain->dbGlowna->databaseName());
        StatusBar->setText(4, sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));
        dmMain->dbGlowna->close();
        bZalogowany = bZaloguj(iRokPracy, iMiesiacPracy);
        // The status bar names a session only while there is one to name.
        if (!bZalogowany)
            vStatusPoWylogowaniu();
        if (bZalogowany && dmMain) {
            try {
                sys::Registry r(sys::Root::CurrentUser);
                if (r.openKey(kKluczKelm, false)) {
                    r.writeString(QStringLiteral("Uzytkownik"), dmMain->PobierzUzytkownik());
                    r.writeString(m_profil.sWartoscBazy, sBaza);
                }
                sys::Registry program(sys::Root::CurrentUser);
                if (program.openKey(m_profil.sKluczProgramu, m_profil.bTworzKluczPrzyLogowaniu))
                    program.writeDateTime(QStringLiteral("LastData"), dDataPracy);
            } catch (const std::exception &) {
            }
        }
    } catch (const std::exception &e) {
        // The session stays; the login window comes back for another try.
        ui::showMessage(this, QStringLiteral(" Nie można ustanowić połączenia z bazą danych : ")
                                  + (dmMain ? dmMain->dbGlowna->databaseName() : QString()) + QLatin1Char('\n')
                                  + ui::failureText(e));
        actLogowanieExecute();
    }
    return true;
}

bool OknoGlowne::bZaloguj(int iRokPracy, int iMiesiacPracy)
{
    try {
        TdmMain *m = dmMain;
        // The session closes and the login window opens again; no library runs on a schema
        // older than the program.
        auto przerwij = [this] {
            vPrzerwijLogowanie();
            actLogowanieExecute();
            return false;
        };
        // An administration database older than the program needs is upgraded by Administrator.
        QString sPowod;
        if (!m->bBazaAdminAktualna(&sPowod)) {
            ui::warning(this, QStringLiteral("Informacja o aktualizacji"), sPowod);
            return przerwij();
        }
        m->dbGlowna->open();
        m->tsnGlowna->start();
        if (!m->dbPop->databaseName().isEmpty()) {
            m->dbPop->open();
            m->tsnPop->start();
        }
        if (!m->dbNast->databaseName().isEmpty()) {
            m->dbNast->open();
            m->tsnNast->start();
        }
        // The company database is brought up to the program's version before anything uses it.
        auto aktualizacja = std::make_unique<CUpdate>(this, sys::applicationPassword(), m->dbGlowna->databaseName(),
                                                      TdmMain::ProgramVersionInfo());
        const int iKroki = aktualizacja->iLiczbaAktualizacji;
        // An unreachable database or an unreadable version has had its own message.
        if (aktualizacja->stan() == CUpdate::Stan::BrakPolaczenia || aktualizacja->stan() == CUpdate::Stan::BrakWersji) {
            aktualizacja.reset();
            return przerwij();
        }
        auto bezKopii = [&] {
            aktualizacja.reset();
            ui::warning(this, QStringLiteral("Informacja o aktualizacji"),
                        QStringLiteral("Nie wykonano kopii bazy danych, więc baza nie została zaktualizowana.\n"
                                       "Logowanie zostało przerwane. Zaloguj się ponownie i wykonaj kopię bazy danych."));
            vPrzerwijLogowanie();
            return false;
        };
        // The schema another workstation upgraded meanwhile is read by a fresh connection.
        auto polaczPonownie = [m] {
            if (m->tsnGlowna->active())
                m->tsnGlowna->commit();
            m->dbGlowna->close();
            m->dbGlowna->open();
            m->tsnGlowna->start();
        };
        if (aktualizacja->bCzekala())
            polaczPonownie();
        QString sHasloSysdba;
        if (iKroki > 0) {
            sHasloSysdba = m->sOknoSysdba(this);
            // A cancelled password dialog ends here: the backup would only ask for it again.
            if (sHasloSysdba.isEmpty())
                return bezKopii();
            // One workstation upgrades at a time; what another one did meanwhile is not done
            // again, and no second backup is written beside its own.
            if (!aktualizacja->bZablokuj(sHasloSysdba)) {
                aktualizacja.reset();
                return przerwij();
            }
            if (aktualizacja->bCzekala())
                polaczPonownie();
        }
        if (iKroki > 0 && aktualizacja->iLiczbaAktualizacji > 0) {
            // No upgrade without a backup made and recorded just before it.
            if (m->iUtworzKopieBazyDanych(true, sHasloSysdba) != 1)
                return bezKopii();
            const int iWynik = aktualizacja->iAktualizuj(sHasloSysdba);
            // The server administrator's connection failed (its message is shown) or a step
            // stopped: the database stays older than the program.
            if (iWynik < 0 || aktualizacja->bPrzerwana()) {
                if (iWynik > 0)
                    ui::warning(this, QStringLiteral("Informacja o aktualizacji"),
                                aktualizacja->sWynikiAktualizacji
                                    + QStringLiteral("\nAktualizacja bazy danych nie została zakończona, więc program nie "
                                                     "może z niej korzystać. Logowanie zostało przerwane.\nSzczegóły "
                                                     "błędu zapisano w pliku ")
                                    + aktualizacja->sPlikBledow()
                                    + QStringLiteral(".\nPo usunięciu przyczyny zaloguj się ponownie."));
                aktualizacja.reset();
                return przerwij();
            }
            if (iWynik > 0) {
                ui::warning(this, QStringLiteral("Informacja o aktualizacji"), aktualizacja->sWynikiAktualizacji);
                polaczPonownie();
            }
        } else if (iKroki <= 0) {
            m->iUtworzKopieBazyDanych(false, QString());
        }
        // A database older than the upgrades know cannot be used by this program.
        const bool bZaStara = iKroki < 0;
        if (bZaStara)
            ui::warning(this, QStringLiteral("Informacja o aktualizacji"), QStringLiteral("WERSJA NIŻSZA OD WERSJI STARTOWEJ"));
        aktualizacja.reset();
        if (m_profil.bKonwersjaPrzedModulami)
            m->vAktualizacjaBazaModalne(this, false);
        m->vPobierzParametry(true);
        if (bZaStara) {
            // No module objects, menus logged out, nothing handed over; Logowanie starts again.
            pnlProgress->hide();
            return false;
        }
        // The libraries load one after the other while the panel shows how far loading has got.
        pnlProgress->show();
        pnlProgress->raise();
        pnlProgress->repaint();
        for (const OpisModulu &opis : m_profil.moduly) {
            if (!opis.utworz)
                continue;
            if (opis.iProcent >= 0)
                cgBiblioteka->setProgress(opis.iProcent);
            lblComment->setText(opis.sKomentarz);
            pnlProgress->repaint();
            auto &miejsce = m_moduly[std::size_t(opis.slot)];
            // An object a failed teardown left behind is not deleted under a new session.
            (void)miejsce.release();
            miejsce = opis.utworz(opis.bZPostepem ? cgTemp : nullptr);
            if (opis.poUtworzeniu)
                opis.poUtworzeniu(*this);
            if (opis.iProcentPo >= 0)
                cgBiblioteka->setProgress(opis.iProcentPo);
        }
        // An upgrade may have left the company database closed.
        if (!m->dbGlowna->connected()) {
            m->dbGlowna->setDatabaseName(m->PobierzSciezke());
            m->dbGlowna->open();
            m->tsnGlowna->start();
        }
        m->vUstalOkresJV(iRokPracy, iMiesiacPracy);
        StatusBar->setText(3, m->PobierzNazweOkresuJV());
        StatusBar->setText(4, sys::formatDateTime(m->PobierzFormatDaty(), m->PobierzProgramData()));
        StatusBar->vDopasujSzerokosci();
        if (!m_profil.bKonwersjaPrzedModulami)
            m->vAktualizacjaBazaModalne(this, false);
        // What the login read is over; nothing of it stays open while the user works.
        m->vZakonczBezczynneTransakcje();
        QApplication::restoreOverrideCursor();
        pnlProgress->hide();
        vUstawMenu(m->PobierzZalogowany());
        // From here the session drives the window tabs, the caption panel and the message hook.
        m->UstalTabOkno(tabWindowControl);
        m->UstalCurrentPanel(pnlOkno);
        m->vZainstalujAppMessage();
        return true;
    } catch (const std::exception &e) {
        const QString sKomunikat =
            dmMain ? sKomunikatPlikuBazy(e, dmMain->dbGlowna->databaseName(), RodzajBazy::Firmy) : QString();
        if (!sKomunikat.isEmpty()) {
            ui::error(this, QStringLiteral("Komunikat"), sKomunikat);
            vPrzerwijLogowanie();
        } else {
            ui::showMessage(this, QStringLiteral(" MainForm->bZaloguj(...) \n\n") + ui::failureText(e));
        }
    }
    return false;
}

void OknoGlowne::vPrzerwijLogowanie()
{
    pnlProgress->hide();
    vUstawMenu(false);
    vStatusPoWylogowaniu();
    if (dmMain) {
        dmMain->UstalOkresJV(-1);
        dmMain->UstalZalogowany(false);
    }
    act_ZniszczObiekty();
    delete dane;
    dane = nullptr;
}

// --- menus, tabs, status bar ------------------------------------------------------------------

void OknoGlowne::vUstawMenu(bool bZalogowany)
{
    auto ustaw = [this](QAction *a, bool b) {
        if (a)
            a->setEnabled(b && bDostepna(a));
    };
    for (const QString &nazwa : m_profil.akcjeZalogowanego)
        ustaw(akcja(nazwa), bZalogowany);
    for (const QString &tytul : m_profil.menuZalogowanego) {
        if (QMenu *m = menu(tytul))
            m->menuAction()->setEnabled(bZalogowany);
    }
    ustaw(akcja(QStringLiteral("actLogowanie")), !bZalogowany);
    repaint();
}

void OknoGlowne::tabOknoChange()
{
    if (dane && dmMain)
        dmMain->vUstalTabOkno();
}

void OknoGlowne::tabOknoDrawTab(QPainter &p, int i, const QRect &r, bool bWybrana)
{
    QFont f = tabWindowControl->font();
    f.setBold(bWybrana);
    p.setFont(f);
    p.fillRect(r, bWybrana ? kolor(177, 177, 58) : kolor(63, 108, 147));
    p.setPen(Qt::white);
    const QString tekst = tabWindowControl->tabText(i);
    const QFontMetrics fm(f);
    const int x = r.left() + (r.width() - fm.horizontalAdvance(tekst)) / 2;
    const int y = r.top() + (r.height() - fm.height()) / 2;
    p.drawText(QPoint(x, y + fm.ascent()), tekst);
}

void OknoGlowne::StatusBarMouseDown(int iPanel, const QPoint &ekran)
{
    if (!dane || !dmMain)
        return;
    if (iPanel == 3 || iPanel == 4) {
        if (dmMain->bZmianaOkresuDomyslnego(ekran.x(), ekran.y()) && dmMain) {
            StatusBar->setText(3, dmMain->PobierzNazweOkresuJV());
            StatusBar->setText(4, sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));
            StatusBar->vDopasujSzerokosci();
        }
    } else if (iPanel == 0 || iPanel == 1) {
        dmMain->bZmianaHasla(ekran.x(), ekran.y());
    }
}

void OknoGlowne::vOdnowPasek()
{
    // The caption panel always lies above the tab panel.
    auto *uklad = qobject_cast<QVBoxLayout *>(centralWidget()->layout());
    if (!uklad)
        return;
    uklad->removeWidget(pnlOkno);
    uklad->removeWidget(pnlWindowControl);
    uklad->insertWidget(0, pnlWindowControl);
    uklad->insertWidget(0, pnlOkno);
}

void OknoGlowne::actPasekNawExecute()
{
    if (!isVisible())
        return;
    QAction *a = akcja(QStringLiteral("actPasekNaw"));
    a->setChecked(!a->isChecked());
    pnlOkno->setVisible(a->isChecked());
    vOdnowPasek();
    pnlOkno->repaint();
}

void OknoGlowne::actPasekOknoExecute()
{
    if (!isVisible())
        return;
    QAction *a = akcja(QStringLiteral("actPasekOkno"));
    a->setChecked(!a->isChecked());
    pnlWindowControl->setVisible(a->isChecked());
    vOdnowPasek();
    pnlWindowControl->repaint();
}

void OknoGlowne::vPrzywrocBaze()
{
    if (!dane || !dmMain)
        return;
    // The backup services go to a server only when the database lies on one.
    // Replacing the books with a backup is the administrator's: the special right of
    // operations on backups.
    const QString sOdmowa = dmMain->sPobierzUprawnienieSpecjalne(kPrawoKopii);
    if (!sOdmowa.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"),
                             sOdmowa + QStringLiteral("\n\nPrzywrócenie bazy danych z kopii wymaga uprawnienia "
                                                      "\"Operacje na kopiach zapasowych dokumentów\"."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    const QString sHost = dmMain->sHostKopii();
    const QString sPlik = dmMain->sPlikBazy;
    const QString sHasloSysdba = dmMain->sOknoSysdba(this);
    if (sHasloSysdba.isEmpty())
        return;
    // Nobody may work in the database while it is replaced.
    bWyloguj();
    try {
        TfrmBackupRestore okno(this, false, sHasloSysdba, false, sPlik, sHost);
        okno.exec();
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
    actLogowanieExecute();
}

void OknoGlowne::actOProgramieExecute()
{
    if (dane && dmMain) {
        dmMain->vOProgramieModalne(this);
        return;
    }
    TAboutBox::vPokaz(m_profil.sNazwa);
}

void OknoGlowne::actPomocExecute()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QString());
    else
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Plik pomocy nie mógł zostać załadowany. Spróbuj uruchomić "
                                            "pomoc systemu KELM JV z Menu Start->Programy->Kelm->Pomoc"),
                             ui::MessageBox::Icon::Warning);
}

QString sBibliotekaSesji()
{
    return QStringLiteral("corelib");
}

bool OknoGlowne::bOtwarteOkno(const QStringList &klasy) const
{
    for (const QString &k : klasy)
        if (findMdiChild(k))
            return true;
    return false;
}

void OknoGlowne::Temp1Click()
{
    if (!dane || !dmMain)
        return;
    ui::showMessage(this, QString::number(dmMain->dbGlowna->transactions().size()));
}

// --- logout and shut-down ---------------------------------------------------------------------

void OknoGlowne::vStatusPoWylogowaniu()
{
    StatusBar->setText(0, QStringLiteral("Nieznany"));
    StatusBar->setText(1, dbAdmin->databaseName());
    StatusBar->setText(2, QStringLiteral("Nieokrślona baza danych"));
    StatusBar->setText(3, QString());
    StatusBar->setText(4, QString());
}

bool OknoGlowne::bWyloguj()
{
    if (!dane)
        return false;
    vZamknijSesje();
    ui::information(this, QStringLiteral("Wylogowany"), QStringLiteral("Zostałeś wylogowany z systemu "));
    return true;
}

void OknoGlowne::vZamknijSesje()
{
    if (!dane)
        return;
    vUstawMenu(false);
    vStatusPoWylogowaniu();
    if (dmMain) {
        dmMain->UstalOkresJV(-1);
        dmMain->UstalZalogowany(false);
    }
    act_ZniszczObiekty();
    if (dane) {
        delete dane;
        dane = nullptr;
    }
}

void OknoGlowne::vKoniecNaSygnal()
{
    ui::endOnTerminationSignals([] {
        if (auto *okno = qobject_cast<OknoGlowne *>(ui::MdiMainWindow::current()))
            okno->vZamknijSesje();
    });
}

void OknoGlowne::act_ZniszczObiekty()
{
    if (!dane)
        return;
    // Every window is closed and freed once; one that refuses to close goes all the same,
    // so the loop ends. The newest first: a window opened from another (an editor from its
    // list) works on the other's rows, which must outlive it.
    QList<QPointer<ui::MdiChild>> okna;
    const QList<ui::MdiChild *> otwarte = mdiChildrenInOpeningOrder();
    for (auto it = otwarte.crbegin(); it != otwarte.crend(); ++it)
        okna.append(*it);
    for (const QPointer<ui::MdiChild> &okno : okna) {
        if (!okno)
            continue;
        const QString sTytul = okno->caption();
        try {
            okno->close();
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("Błąd podczas zamykania okna : ") + sTytul + QStringLiteral("\n\n")
                                      + ui::failureText(e));
        }
        if (okno) {
            QMdiSubWindow *ramka = okno->subWindow();
            delete okno.data();
            delete ramka;
        }
    }
    // The module objects go in a fixed order, the session last; a failure names the library
    // and leaves the rest for the next teardown.
    QString sBiblioteka;
    try {
        for (Slot s : m_profil.kolejnoscUsuwania) {
            auto &miejsce = m_moduly[std::size_t(s)];
            if (!miejsce)
                continue;
            for (const OpisModulu &o : m_profil.moduly)
                if (o.slot == s)
                    sBiblioteka = o.sBiblioteka;
            miejsce->vUsun();
            miejsce.reset();
        }
        sBiblioteka = sBibliotekaSesji();
        delete dane;
        dane = nullptr;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas zamykania modulu : ") + sBiblioteka + QStringLiteral("\n\n")
                                  + ui::failureText(e));
    }
}

void OknoGlowne::actWyjscieExecute()
{
    close();
}

void OknoGlowne::closeEvent(QCloseEvent *event)
{
    // Saved before the question, so the switches hold even when the user stays.
    try {
        sys::Registry r(sys::Root::CurrentUser);
        if (r.openKey(m_profil.sKluczProgramu, false)) {
            r.writeString(QStringLiteral("PasekNaw"),
                          akcja(QStringLiteral("actPasekNaw"))->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
            r.writeString(QStringLiteral("PasekOkno"),
                          akcja(QStringLiteral("actPasekOkno"))->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        }
    } catch (const std::exception &) {
    }
    // A program that cannot reach its database ends without asking.
    if (!bBrakPolaczenia
        && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                QStringLiteral(" Czy na pewno chcesz zakończyć działanie programu ?"), Icon::Warning,
                                Buttons::YesNo)
               != Button::Yes) {
        event->ignore();
        return;
    }
    act_ZniszczObiekty();
    delete frmWelcome;
    event->accept();
    m_bZakonczony = true;
    emit zakonczony();
}

void OknoGlowne::WindowMinimizeItemClick()
{
    for (QMdiSubWindow *w : mdiArea()->subWindowList())
        w->showMinimized();
}

void OknoGlowne::WindowArrangeItemClick()
{
    const QList<QMdiSubWindow *> okna = mdiArea()->subWindowList(QMdiArea::CreationOrder);
    const int krok = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    QPoint miejsce(0, 0);
    for (QMdiSubWindow *w : okna) {
        if (w->isMinimized() || w->isMaximized())
            w->showNormal();
        // Each window stays whole inside the area as long as the area is large enough; past its
        // edge the steps start again from the top left corner.
        const QSize obszar = mdiArea()->viewport()->size();
        if (miejsce.x() + w->width() > obszar.width() || miejsce.y() + w->height() > obszar.height())
            miejsce = QPoint(0, 0);
        w->move(miejsce);
        w->raise();
        miejsce += QPoint(krok, krok);
    }
    if (!okna.isEmpty())
        mdiArea()->setActiveSubWindow(okna.last());
}

void OknoGlowne::Zamknijwszystkie1Click() { closeAllChildren(); }

} // namespace shell
