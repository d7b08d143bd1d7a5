#include "tfrmmain.h"
#include "aktualizacjaadmin.h"

#include "cbaza.h"
#include "tdmsql.h"
#include "tfrmbaza.h"
#include "tfrmloguj.h"
#include "tfrmkonwersja.h"
#include "tfrmsukces.h"
#include "tfrmsysdba.h"
#include "tfrmwelcome.h"
#include "tfrmwyborbazy.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <sys/help.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/helpwindow.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

QPointer<TfrmMain> frmMain;

namespace {

// Colours as the window's design gives them (0x00BBGGRR).
QColor colour(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QStringList parametrySysdba(const QString &sHaslo)
{
    QStringList p{QStringLiteral("user_name=SYSDBA")};
    if (!sHaslo.isEmpty())
        p << QStringLiteral("password=") + sHaslo;
    p << QStringLiteral("lc_ctype=WIN1250");
    return p;
}

const int kStronaInstalacji = 5;

// Why the last connection check failed, in the engine's words.
QString g_sBladSprawdzenia;

// What stands in the way of an administration database that exists, told as what it is.
QString sOpisUszkodzenia(const QString &blad)
{
    const QString b = blad.toLower();
    if (b.contains(QLatin1String("not a valid database")) || b.contains(QLatin1String("unsupported on-disk structure")))
        return QStringLiteral("Plik nie jest bazą danych Firebird albo jest uszkodzony.");
    if (b.contains(QLatin1String("lock")) || b.contains(QLatin1String("already opened"))
        || b.contains(QLatin1String("shutdown")))
        return QStringLiteral("Baza danych jest zablokowana przez inny program albo zamknięta do konserwacji.");
    if (b.contains(QLatin1String("network")) || b.contains(QLatin1String("unavailable"))
        || b.contains(QLatin1String("connection")))
        return QStringLiteral("Serwer bazy danych jest nieosiągalny.");
    if (b.contains(QLatin1String("i/o error")) || b.contains(QLatin1String("read")) || b.contains(QLatin1String("permission")))
        return QStringLiteral("Plik bazy danych jest uszkodzony (na przykład obcięty) albo brak uprawnień do jego odczytu.");
    return QStringLiteral("Baza danych nie daje się otworzyć.");
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfrmMain::TfrmMain(QWidget *owner, Start start) : QMainWindow(owner)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    sWersjaProgramu = QStringLiteral("4.1.16.26");
    setWindowTitle(QStringLiteral("Administrator systemu KELM SQL [") + sWersjaProgramu + QStringLiteral("]"));
    vZbudujOkno();
    if (dmSql)
        connect(dmSql, &TdmSql::statusDodany, this, [this](const QString &linia) { vDodajStatus(this, lstStatus, linia); });
    qApp->installEventFilter(this);
    pgAdministrator->setCurrentWidget(tbsUzytkownicy);
    vUkryjStroneInstalacji();
    pgAdministrator->hide();
    if (start == Start::Connect)
        vStart();
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    delete frmLoguj.data();
    delete frmWyborBazy.data();
    delete frmWelcome.data();
    delete frmBaza.data();
    delete frmKontr.data();
    delete frmJV.data();
    delete frmSukces.data();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::vZbudujOkno()
{
    setFixedSize(800, 660);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour(14869218));
    setPalette(pal);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);

    // Quick search bar.
    auto *top = new QHBoxLayout;
    top->addWidget(ui::named(new QLabel(QStringLiteral("Szybkie wyszukiwanie : ")), QStringLiteral("lblSzukaj")));
    edtTekst = ui::named(new QLineEdit, QStringLiteral("edtTekst"));
    top->addWidget(edtTekst, 1);
    btnCzysc = ui::named(new QToolButton, QStringLiteral("btnCzysc"));
    btnCzysc->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    btnHelp = ui::named(new QToolButton, QStringLiteral("btnHelp"));
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnHelp->setToolTip(QStringLiteral("F1 - pomoc"));
    top->addWidget(btnCzysc);
    top->addWidget(btnHelp);
    layout->addLayout(top);
    // F1 and the help button show the console's page of the local help.
    actHelp = ui::named(new QAction(QStringLiteral("Pomoc"), this), QStringLiteral("actHelp"));
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actHelp);
    connect(actHelp, &QAction::triggered, this,
            [this] { ui::HelpWindow::showTopic(this, sys::helpFolder(), QStringLiteral("html/Admin.html")); });
    connect(btnHelp, &QToolButton::clicked, actHelp, &QAction::trigger);

    // Pages.
    pgAdministrator = ui::named(new QTabWidget, QStringLiteral("pgAdministrator"));
    auto sheet = [this](const QString &name, const QString &caption) {
        auto *w = ui::named(new QWidget, name);
        pgAdministrator->addTab(w, caption);
        return w;
    };
    tbsUzytkownicy = sheet(QStringLiteral("tbsUzytkownicy"), QStringLiteral("&Użytkownicy"));
    {
        auto *l = new QVBoxLayout(tbsUzytkownicy);
        l->addWidget(ui::named(new QGroupBox(QStringLiteral(" Użytkownicy")), QStringLiteral("grpUzytkownicy")));
    }
    tbsUstawienia = sheet(QStringLiteral("tbsUstawienia"), QStringLiteral("U&stawienia"));
    tbsBazy = sheet(QStringLiteral("tbsBazy"), QStringLiteral("&Bazy danych"));
    tbsOkno = sheet(QStringLiteral("tbsOkno"), QStringLiteral("&Okna w systemie"));
    tbsFirma = sheet(QStringLiteral("tbsFirma"), QStringLiteral("Dane &firmowe"));
    tbsInstall = sheet(QStringLiteral("tbsInstall"), QStringLiteral("&Eksport / tworzenie"));
    {
        auto *l = new QVBoxLayout(tbsInstall);
        lblStatusTytul = ui::named(new QLabel(QStringLiteral("Operacje zakończone sukcesem")), QStringLiteral("lblStatusTytul"));
        lblStatusTytul->setAutoFillBackground(true);
        QPalette tp = lblStatusTytul->palette();
        tp.setColor(QPalette::Window, colour(13794376));
        tp.setColor(QPalette::WindowText, Qt::white);
        lblStatusTytul->setPalette(tp);
        QFont bold = lblStatusTytul->font();
        bold.setBold(true);
        lblStatusTytul->setFont(bold);
        l->addWidget(lblStatusTytul);
        lstStatus = ui::named(new QListWidget, QStringLiteral("lstStatus"));
        QPalette lp = lstStatus->palette();
        lp.setColor(QPalette::Text, colour(0x008000));
        lstStatus->setPalette(lp);
        l->addWidget(lstStatus, 1);
        pnlBottom = ui::named(new QWidget, QStringLiteral("pnlBottom"));
        auto *g = new QGridLayout(pnlBottom);
        cgPostep = ui::named(new QProgressBar, QStringLiteral("cgPostep"));
        cgPostepTemp = ui::named(new QProgressBar, QStringLiteral("cgPostepTemp"));
        g->addWidget(new QLabel(QStringLiteral("Postęp : ")), 0, 0);
        g->addWidget(cgPostep, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Postęp : ")), 1, 0);
        g->addWidget(cgPostepTemp, 1, 1);
        l->addWidget(pnlBottom);
    }
    layout->addWidget(pgAdministrator, 1);

    // What an empty window offers when no installation is open.
    pnlPierwszeUruchomienie = ui::named(new QWidget, QStringLiteral("pnlPierwszeUruchomienie"));
    {
        auto *l = new QVBoxLayout(pnlPierwszeUruchomienie);
        auto *opis = ui::named(new QLabel(QStringLiteral("Nie połączono z bazą administracyjną.\nUtwórz nową instalację "
                                                         "albo wskaż istniejącą bazę administracyjną.")),
                               QStringLiteral("lblPierwszeUruchomienie"));
        opis->setAlignment(Qt::AlignCenter);
        btnNowaInstalacja = ui::named(new QPushButton(QStringLiteral("&Utwórz nową instalację...")),
                                      QStringLiteral("btnNowaInstalacja"));
        btnWskazBaze = ui::named(new QPushButton(QStringLiteral("&Wskaż istniejącą bazę...")), QStringLiteral("btnWskazBaze"));
        auto *przyciski = new QHBoxLayout;
        przyciski->addStretch();
        przyciski->addWidget(btnNowaInstalacja);
        przyciski->addWidget(btnWskazBaze);
        przyciski->addStretch();
        l->addStretch();
        l->addWidget(opis);
        l->addLayout(przyciski);
        l->addStretch();
        connect(btnNowaInstalacja, &QPushButton::clicked, this, [this] { actNowaAdminExecute(); });
        connect(btnWskazBaze, &QPushButton::clicked, this, [this] {
            vPokazPierwszeUruchomienie(false);
            actOknoParametrowExecute();
            if (!dmSql->bZalogowany && !m_bKoniec)
                vPokazPierwszeUruchomienie();
        });
    }
    pnlPierwszeUruchomienie->hide();
    layout->addWidget(pnlPierwszeUruchomienie, 1);

    // Toolbar with its key labels.
    pnlPrawy = ui::named(new QWidget, QStringLiteral("pnlPrawy"));
    auto *bottom = new QGridLayout(pnlPrawy);
    tlbToolbar = ui::named(new QToolBar, QStringLiteral("tlbToolbar"));
    auto tool = [this](const QString &name) {
        auto *b = ui::named(new QToolButton, name);
        b->setFixedSize(96, 22);
        tlbToolbar->addWidget(b);
        return b;
    };
    btnZapas = tool(QStringLiteral("btnZapas"));
    btnDodaj = tool(QStringLiteral("btnDodaj"));
    btnUsun = tool(QStringLiteral("btnUsun"));
    btnZmien = tool(QStringLiteral("btnZmien"));
    lblZapas = ui::named(new QLabel, QStringLiteral("lblZapas"));
    lblDodaj = ui::named(new QLabel(QStringLiteral("Ins")), QStringLiteral("lblDodaj"));
    lblUsun = ui::named(new QLabel(QStringLiteral("Ctrl+Del")), QStringLiteral("lblUsun"));
    lblZmien = ui::named(new QLabel(QStringLiteral("F2")), QStringLiteral("lblZmien"));
    int col = 0;
    for (QLabel *l : {lblZapas, lblDodaj, lblUsun, lblZmien}) {
        l->setFixedWidth(96);
        l->setAlignment(Qt::AlignCenter);
        bottom->addWidget(l, 0, col++);
    }
    bottom->addWidget(tlbToolbar, 1, 0, 1, 4);
    bottom->setColumnStretch(4, 1);
    // At the bottom also while no page is shown.
    layout->addWidget(pnlPrawy, 0, Qt::AlignBottom);

    setCentralWidget(central);

    auto *bar = ui::named(new QStatusBar, QStringLiteral("stbStatus"));
    // The database path and the date in panels of at least 200 pixels; a path longer than that
    // widens its panel to show it whole. The third panel holds a new company database's path
    // only after a creation, and the fourth nothing: they give up their room.
    for (int i = 0; i < 4; ++i) {
        m_panele[i] = ui::named(new QLabel, QStringLiteral("pnlStatus%1").arg(i));
        m_panele[i]->setMinimumWidth(i < 2 ? 200 : 0);
        m_panele[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        bar->addWidget(m_panele[i], i < 3 ? 0 : 1);
    }
    setStatusBar(bar);

    popMenu = ui::named(new QMenu(this), QStringLiteral("popMenu"));
    ui::keepAccessLetters(popMenu);
    auto item = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        auto *a = ui::named(new QAction(caption, this), name);
        if (!key.isEmpty())
            a->setShortcut(key);
        popMenu->addAction(a);
        return a;
    };
    mmiDodaj = item(QStringLiteral("mmiDodaj"), QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert));
    mmiUsun = item(QStringLiteral("mmiUsun"), QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mmiZmien = item(QStringLiteral("mmiZmien"), QStringLiteral("Zmień / modyfikuj"), QKeySequence(Qt::Key_F2));
    mmiNewDB = item(QStringLiteral("mmiNewDB"), QStringLiteral("Nowa baza"), {});
    mmiGrid = item(QStringLiteral("mmiGrid"), QStringLiteral("Przywróć ustawienia domyślne gridu"), {});
    pmiBilans = item(QStringLiteral("pmiBilans"), QStringLiteral("Dograj &bilans otwarcia"),
                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popMenu->popup(mapToGlobal(p)); });

    tmInstall = new QTimer(this);
    tmInstall->setObjectName(QStringLiteral("tmInstall"));
    tmInstall->setInterval(1000);
    connect(tmInstall, &QTimer::timeout, this, [this] {
        if (pgAdministrator->currentWidget() == tbsInstall) {
            tbsInstall->repaint();
            lstStatus->repaint();
            pnlBottom->repaint();
        }
    });

    vZbudujStrony();
    vZbudujStroneFirmy();
}

QLabel *TfrmMain::panelStatusu(int i) const
{
    return (i >= 0 && i < 4) ? m_panele[i] : nullptr;
}

void TfrmMain::vStart()
{
    show();
    sys::setShortDateFormat(QStringLiteral("yyyy/mm/dd"));
    QFile plik(dmSql->sPlikKonfiguracji);
    if (plik.open(QIODevice::ReadOnly)) {
        plik.close();
        actPodlaczAdminExecute();
        if (m_bKoniec || !dmSql->bZalogowany)
            return;
        if (dmSql->dbAdmin->testConnected()) {
            vPrzygotujOkno();
            iTrybInstalacji = 0;
            vUstawSortowanie();
            grdUzytkownicy->setFocus();
            update();
        } else {
            ui::MessageBox::show(this, QStringLiteral("Komunikat"),
                                 QStringLiteral("Nie można nawiąząć połączenia z bazą danych ") + dmSql->dbAdmin->databaseName()
                                     + QStringLiteral("!!\nProgram zostanie zamknięty!!\n\n"));
            vZakonczProgram();
        }
        return;
    }
    actBrakConfigExecute();
}

void TfrmMain::vPokazZapas(bool bPokaz)
{
    lblZapas->setVisible(bPokaz);
    for (QAction *a : tlbToolbar->actions())
        if (tlbToolbar->widgetForAction(a) == btnZapas)
            a->setVisible(bPokaz);
}

void TfrmMain::vPrzygotujOkno()
{
    sSzukanyTekst.clear();
    sWarunekSzukania.clear();
    edtTekst->clear();
    vPokazZapas(false);
    mmiNewDB->setVisible(false);
    mmiGrid->setVisible(false);
}

void TfrmMain::vPokazPierwszeUruchomienie(bool bPokaz)
{
    pnlPierwszeUruchomienie->setVisible(bPokaz && !(dmSql && dmSql->bZalogowany));
}

void TfrmMain::vZakonczProgram()
{
    m_bKoniec = true;
    for (QWidget *w : {static_cast<QWidget *>(frmWelcome.data()), static_cast<QWidget *>(frmBaza.data()),
                       static_cast<QWidget *>(frmKontr.data()), static_cast<QWidget *>(frmJV.data()),
                       static_cast<QWidget *>(frmSukces.data())})
        if (w)
            w->hide();
    // Ends a running event loop through the last window closing; before the loop runs the
    // program's start looks at koniecProgramu().
    close();
}

// --- configuration -------------------------------------------------------------------------

QString TfrmMain::sPobierzSciezkeKonfiguracji()
{
    RekordKonfiguracji rekord;
    QString bladOdczytu;
    if (bWczytajKonfiguracje(dmSql->sPlikKonfiguracji, &rekord, &bladOdczytu)) {
        rKonfiguracja = rekord;
    } else {
        // A file that is there but cannot be read is damaged, not missing: say so first.
        if (QFile::exists(dmSql->sPlikKonfiguracji))
            ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                 bladOdczytu + QStringLiteral("\nWskaż bazę administracyjną, aby zapisać go od nowa."),
                                 ui::MessageBox::Icon::Warning);
        if (!frmWyborBazy)
            frmWyborBazy = new TfrmWyborBazy(parentWidget());
        if (frmWyborBazy->exec() == QDialog::Accepted) {
            rKonfiguracja = RekordKonfiguracji();
            rKonfiguracja.sHost = frmWyborBazy->edtHost->text();
            rKonfiguracja.sFirebird = frmWyborBazy->edtFirebird->text();
            rKonfiguracja.sArchiwum = QStringLiteral("Archiwum");
            rKonfiguracja.sBazaAdmin = frmWyborBazy->edtAdmin->text();
            rKonfiguracja.bSieciowa = frmWyborBazy->cmbRodzaj->currentIndex() == 1 ? 1 : 0;
            QString blad;
            if (!bZapiszKonfiguracje(dmSql->sPlikKonfiguracji, rKonfiguracja, &blad))
                ui::error(this, QStringLiteral("Ostrzeżenie"),
                          QStringLiteral("Nie zapisano pliku konfiguracji ") + dmSql->sPlikKonfiguracji
                              + QStringLiteral(".\n\n") + blad);
        }
        delete frmWyborBazy.data();
        update();
    }
    return rKonfiguracja.sPolaczenie();
}

// --- connection and login --------------------------------------------------------------------

bool TfrmMain::bSprawdzPolaczenie(const QString &sNazwaBazy, const QString &sFirebird)
{
    QString folder = sFirebird;
    g_sBladSprawdzenia.clear();
    for (int proba = 0; proba < 2; ++proba) {
        bool bUtworzono = false;
        bool bWynik = false;
        {
            fb::Database test;
            test.setDatabaseName(sNazwaBazy);
            QStringList p{QStringLiteral("user_name=KELM")};
            const QString haslo = TdmSql::sHasloAplikacji();
            if (!haslo.isEmpty())
                p << QStringLiteral("password=") + haslo;
            p << QStringLiteral("lc_ctype=WIN1250");
            test.setParams(p);
            try {
                test.open();
                bWynik = test.testConnected();
                test.close();
            } catch (const fb::Error &e) {
                test.forceClose();
                g_sBladSprawdzenia = ui::failureText(e);
                // The server does not know the application's account: create it as SYSDBA.
                if (e.hasCode(fb::codes::login) && !folder.isEmpty()) {
                    TfrmSYSDBA okno(this);
                    if (okno.exec() == QDialog::Accepted) {
                        try {
                            fb::Database sysdba;
                            sysdba.setDatabaseName(sNazwaBazy);
                            sysdba.setParams(parametrySysdba(okno.edtHaslo->text()));
                            sysdba.open();
                            sysdba.close();
                            dmSql->vUstawPolaczenieAdmin(sNazwaBazy);
                            dmSql->bDodajUzytkownikaSerwera(folder, okno.edtHaslo->text());
                            bUtworzono = true;
                        } catch (const std::exception &) {
                        }
                    }
                }
            } catch (const std::exception &e) {
                test.forceClose();
                g_sBladSprawdzenia = ui::failureText(e);
            }
        }
        if (!bUtworzono)
            return bWynik;
        folder.clear();
    }
    return false;
}

void TfrmMain::actPodlaczAdminExecute()
{
    // Every refused password or cancelled login starts a new attempt from the beginning.
    for (;;) {
        if (m_bKoniec)
            return;
        if (dmSql->dbAdmin->connected())
            dmSql->vRozlaczAdmin();
        const QString nazwa = sPobierzSciezkeKonfiguracji();
        dmSql->vUstawPolaczenieAdmin(nazwa);
        if (dmSql->bZalogowany)
            return;
        try {
            if (!bSprawdzPolaczenie(nazwa, rKonfiguracja.sFirebird)) {
                // Creation is offered only for a database that is really absent.
                QString host, sciezka;
                fb::Database::splitName(nazwa, &host, &sciezka);
                const bool bBrak = host.isEmpty() ? !QFileInfo::exists(sciezka)
                                                  : g_sBladSprawdzenia.contains(QLatin1String("No such file"));
                if (bBrak) {
                    actBrakBazyExecute();
                } else {
                    ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                         QStringLiteral("Nie można otworzyć bazy administracyjnej %1.\n%2\n\n%3")
                                             .arg(nazwa, sOpisUszkodzenia(g_sBladSprawdzenia), g_sBladSprawdzenia),
                                         ui::MessageBox::Icon::Error);
                    vPokazPierwszeUruchomienie();
                }
                return;
            }
            try {
                dmSql->dbAdmin->open();
            } catch (const fb::Error &e) {
                ui::showConnectionFailure(this, e);
                vZakonczProgram();
                return;
            }
            // A schema newer than this console knows would be changed blindly: refused by name.
            QString sNowsza;
            if (bBazaNowszaNizProgram(&sNowsza)) {
                ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), sNowsza, ui::MessageBox::Icon::Error);
                vZakonczProgram();
                return;
            }
            const bool bAktualizacja = bWymaganaAktualizacja();
            if (!frmLoguj)
                frmLoguj = new TfrmLoguj(this, bAktualizacja);
            if (frmLoguj->exec() == QDialog::Accepted) {
                bool ok = bSprawdzHasloAdministratora(frmLoguj->edtHaslo->text());
                if (ok && bAktualizacja) {
                    const QString haslo = frmLoguj->edtSysdba->text();
                    ok = bPolaczJakoSysdba(dmSql->dbAdmin->databaseName(), haslo);
                    if (ok) {
                        // The upgrade changes the schema, which needs the server administrator;
                        // the session goes on as SYSDBA.
                        dmSql->vRozlaczAdmin();
                        dmSql->dbAdmin->setParams(parametrySysdba(haslo));
                        dmSql->dbAdmin->open();
                        iAktualizujBazeAdmin();
                        // An older database's clear-text password is stored as a hash only
                        // once the upgrade has widened its column.
                        ok = bSprawdzHasloAdministratora(frmLoguj->edtHaslo->text());
                    }
                }
                if (ok) {
                    pgAdministrator->show();
                    actUdaneLogowanieExecute();
                    delete frmLoguj.data();
                    return;
                }
                ui::MessageBox::show(this, QStringLiteral("Komunikat"),
                                     QStringLiteral("Logowanie nie powiodło się, niepoprawne hasło!!\n..."),
                                     ui::MessageBox::Icon::Warning);
                continue;
            }
            if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie!!"),
                                     QStringLiteral("Czy na pewno chcesz zakończyć pracę z programem?"),
                                     ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                == ui::MessageBox::Button::Yes) {
                vZakonczProgram();
                return;
            }
        } catch (const std::exception &e) {
            ui::MessageBox::show(this, QStringLiteral("Komunikat"),
                                 QStringLiteral("Nie można nawiąząć połączenia z bazą danych!!\nProgram zostanie zamknięty!!\n\n")
                                     + ui::failureText(e),
                                 ui::MessageBox::Icon::Error);
            vZakonczProgram();
            return;
        }
    }
}

bool TfrmMain::bSprawdzHasloAdministratora(const QString &sHaslo)
{
    return dmSql->bSprawdzHasloAdministratora(sHaslo);
}

bool TfrmMain::bPolaczJakoSysdba(const QString &sNazwaBazy, const QString &sHaslo)
{
    dmSql->bZalogowany = false;
    try {
        fb::Database db;
        db.setDatabaseName(sNazwaBazy);
        db.setParams(parametrySysdba(sHaslo));
        db.open();
        dmSql->bZalogowany = db.connected();
        db.close();
    } catch (const std::exception &) {
        dmSql->bZalogowany = false;
    }
    return dmSql->bZalogowany;
}

void TfrmMain::actUdaneLogowanieExecute()
{
    fb::Database *db = dmSql->dbAdmin;
    if (!db->connected())
        db->open();
    pnlPierwszeUruchomienie->hide();
    panelStatusu(0)->setText(db->databaseName());
    panelStatusu(1)->setText(sys::dateToStr(QDate::currentDate()));
    for (fb::Query *q : {dmSql->queBazy, dmSql->queUprawnienia, dmSql->queUzytkownicy, dmSql->queFirma, dmSql->queWybor,
                         dmSql->queUS, dmSql->queParametry, dmSql->queFormy}) {
        q->close();
        q->setDatabase(db);
        q->setTransaction(dmSql->tsnTransakcja);
        if (q != dmSql->queWybor)
            q->open();
    }
    // Every way into a session (start-up, the settings window, the wizard's end) fills the
    // company page and the state of the pages from the open database.
    vWczytajDaneFirmy();
    vWczytajUrzadSkarbowy();
    vEdycjaDanychFirmy(false, kolorInfo());
    actPrzelaczeniePageExecute();
}

void TfrmMain::actBrakConfigExecute()
{
    const auto odp = ui::MessageBox::show(
        this, QStringLiteral("Ostrzeżenie"),
        QStringLiteral("Nie można odnaleźć pliku config.kcf. Czy chcesz utworzyć struktury bazy administracyjnej?\n\nUWAGA!!\n"
                       "Wybierając opcję NIE zostaniesz poproszony o wskazanie pliku bazy danych!"),
        ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo);
    if (odp == ui::MessageBox::Button::Yes)
        actNowaAdminExecute();
    else
        actOknoParametrowExecute();
}

void TfrmMain::actBrakBazyExecute()
{
    const auto odp = ui::MessageBox::show(
        this, QStringLiteral("Ostrzeżenie"),
        QStringLiteral("Nie można odnaleźć pliku %1.Czy chcesz utworzyć struktury bazy administracyjnej?Wybierając opcję NIE "
                       "zostaniesz poproszony o wskazanie pliku bazy danych!")
            .arg(dmSql->dbAdmin->databaseName()),
        ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo);
    if (odp == ui::MessageBox::Button::Yes)
        actNowaAdminExecute();
    else
        actOknoParametrowExecute();
}

void TfrmMain::actNowaAdminExecute()
{
    if (frmWelcome && !frmWelcome->bTrybAdmin)
        delete frmWelcome.data();
    if (!frmWelcome)
        frmWelcome = new TfrmWelcome(this, true);
    pnlPierwszeUruchomienie->hide();
    setEnabled(false);
    frmWelcome->vPokazNad(this);
}

void TfrmMain::actOknoParametrowExecute()
{
    if (!frmWyborBazy)
        frmWyborBazy = new TfrmWyborBazy(this);
    if (frmWyborBazy->exec() == QDialog::Accepted) {
        const QString nazwa = sPobierzSciezkeKonfiguracji();
        dmSql->vUstawPolaczenieAdmin(nazwa);
        delete frmWyborBazy.data();
        actPodlaczAdminExecute();
    }
    delete frmWyborBazy.data();
    update();
    if (!dmSql->bZalogowany && !m_bKoniec)
        vPokazPierwszeUruchomienie();
}

// --- administration database upgrade ----------------------------------------------------------

const QStringList &TfrmMain::wersjeAktualizacji()
{
    return wersjeAktualizacjiAdmin();
}

QString TfrmMain::sNazwaSkryptuAktualizacji(const QString &sWersja)
{
    return sNazwaSkryptuAktualizacjiAdmin(sWersja);
}

bool TfrmMain::bBazaNowszaNizProgram(QString *sKomunikat)
{
    try {
        const QString wersja = ::sWersjaBazyAdmin(*dmSql->dbAdmin, *dmSql->tsnTransakcja);
        if (wersja <= sWersjaDocelowaAdmin())
            return false;
        *sKomunikat = QStringLiteral("Baza administracyjna %1 jest w wersji %2, nowszej niż ten program (obsługuje "
                                     "wersje do %3).\nUżyj nowszej wersji programu Administrator albo sprawdź w pliku "
                                     "konfiguracyjnym, czy wskazuje właściwą bazę. Program zostanie zamknięty.")
                          .arg(dmSql->dbAdmin->databaseName(), wersja, sWersjaDocelowaAdmin());
        return true;
    } catch (const std::exception &) {
        // An unreadable version is the upgrade's to report.
        return false;
    }
}

bool TfrmMain::bWymaganaAktualizacja()
{
    if (!dmSql->dbAdmin->connected())
        return false;
    try {
        // No version, or an empty one, reads as the oldest, so the whole list runs.
        const QString wersja = ::sWersjaBazyAdmin(*dmSql->dbAdmin, *dmSql->tsnTransakcja);
        if (wersja < sWersjaDocelowaAdmin()) {
            sWersjaBazyAdmin = wersja;
            return true;
        }
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

int TfrmMain::iAktualizujBazeAdmin()
{
    // One box for the whole run: a line per version reached, then why it stopped, if it did.
    const WynikAktualizacjiAdmin wynik =
        ::aktualizujBazeAdmin(*dmSql->dbAdmin, *dmSql->tsnTransakcja, sWersjaBazyAdmin);
    QStringList linie;
    for (const QString &wersja : wynik.wykonane)
        linie << QStringLiteral("AKTUALIZACJA DO ") + wersja;
    if (wynik.bPrzerwana) {
        if (!linie.isEmpty())
            linie << QString();
        linie << wynik.sKomunikat();
        ui::MessageBox::show(this, QStringLiteral("Informacja o aktualizacji"), linie.join(QLatin1Char('\n')),
                             ui::MessageBox::Icon::Warning);
    } else if (!linie.isEmpty()) {
        ui::MessageBox::show(this, ui::applicationCaption(), linie.join(QLatin1Char('\n')),
                             ui::MessageBox::Icon::Information);
    }
    return 1;
}

// --- the page "Eksport / tworzenie" ---------------------------------------------------------

void TfrmMain::vPokazStroneInstalacji(bool bZZakladka)
{
    // A sheet whose tab is hidden can still be the current one, once the tab is hidden first.
    pgAdministrator->setTabVisible(kStronaInstalacji, bZZakladka);
    pgAdministrator->setCurrentIndex(kStronaInstalacji);
    tmInstall->start();
}

void TfrmMain::vUkryjStroneInstalacji()
{
    tmInstall->stop();
    if (pgAdministrator->currentIndex() == kStronaInstalacji)
        pgAdministrator->setCurrentIndex(0);
    pgAdministrator->setTabVisible(kStronaInstalacji, false);
}

void TfrmMain::FormActivate()
{
    update();
    pgAdministrator->setTabVisible(kStronaInstalacji, false);
    if (iTrybInstalacji == 201)
        vPokazStroneInstalacji(false);
    lstStatus->update();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmMain::eventFilter(QObject *obj, QEvent *event)
{
    if (grdUzytkownicy && bZdarzenieKonsoli(obj, event))
        return true;
    // A wheel turn over the program while a grid of this window has the focus moves the grid's
    // row as the arrow keys do; the wheel event itself goes on as usual.
    if (event->type() == QEvent::Wheel && obj->isWidgetType()) {
        // One wheel turn reaches several widgets (the copies scroll areas forward to their scroll
        // bars, the parents of a widget that ignores it): act on it once.
        static const QEvent *ostatni = nullptr;
        static quint64 ostatniCzas = 0;
        auto *we = static_cast<QWheelEvent *>(event);
        if (event != ostatni || we->timestamp() != ostatniCzas) {
            ostatni = event;
            ostatniCzas = we->timestamp();
            auto *grid = qobject_cast<QAbstractItemView *>(focusWidget());
            if (grid && grid->objectName().startsWith(QLatin1String("grd"))) {
                const int delta = we->angleDelta().y();
                QKeyEvent key(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(grid, &key);
            }
        }
    }
    return QMainWindow::eventFilter(obj, event);
}

// ---------------------------------------------------------------------------------------------

void vDodajStatus(TfrmMain *main, QListWidget *list, const QString &sLinia)
{
    if (main)
        main->tbsInstall->repaint();
    list->addItem(sLinia);
    list->setCurrentRow(list->count() - 1);
    list->scrollToItem(list->item(list->count() - 1));
    list->repaint();
    if (main)
        main->tbsInstall->repaint();
}
