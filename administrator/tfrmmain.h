#pragma once
// Administrator's main window: finds and opens the administration database, logs the
// built-in administrator in (upgrading the administration database when it is older than
// the program), and holds the console's pages. Database creation and conversion report
// their progress on the page "Eksport / tworzenie".

#include "konfiguracja.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Connect: the start-up of the program (connection, login, first-run questions).
    // WindowOnly: the window alone, for a caller that connects later.
    enum class Start { Connect, WindowOnly };

    explicit TfrmMain(QWidget *owner = nullptr, Start start = Start::Connect);
    ~TfrmMain() override;

    // --- state ------------------------------------------------------------------------------
    QString sWersjaProgramu;          // "4.1.16.26"
    QString sWersjaBazyAdmin;         // version of the administration database as read
    RekordKonfiguracji rKonfiguracja; // the window's copy of config.kcf
    int iTrybInstalacji = 0;          // 0 normal, 200 a creation started here, 201 one finished
    QString sSzukanyTekst;
    QString sWarunekSzukania;

    // --- components ---------------------------------------------------------------------------
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    QToolButton *btnHelp = nullptr;

    QTabWidget *pgAdministrator = nullptr;
    QWidget *tbsUzytkownicy = nullptr;
    QWidget *tbsUstawienia = nullptr;
    QWidget *tbsBazy = nullptr;
    QWidget *tbsOkno = nullptr;
    QWidget *tbsFirma = nullptr;
    QWidget *tbsInstall = nullptr;

    QLabel *lblStatusTytul = nullptr;
    QListWidget *lstStatus = nullptr;
    QWidget *pnlBottom = nullptr;
    QProgressBar *cgPostep = nullptr;
    QProgressBar *cgPostepTemp = nullptr;

    QWidget *pnlPrawy = nullptr;
    QToolBar *tlbToolbar = nullptr;
    QToolButton *btnZapas = nullptr;
    QToolButton *btnDodaj = nullptr;
    QToolButton *btnUsun = nullptr;
    QToolButton *btnZmien = nullptr;
    QLabel *lblZapas = nullptr;
    QLabel *lblDodaj = nullptr;
    QLabel *lblUsun = nullptr;
    QLabel *lblZmien = nullptr;

    QMenu *popMenu = nullptr;
    QAction *mmiDodaj = nullptr;
    QAction *mmiUsun = nullptr;
    QAction *mmiZmien = nullptr;
    QAction *mmiNewDB = nullptr;
    QAction *mmiGrid = nullptr;
    QAction *pmiBilans = nullptr;

    QTimer *tmInstall = nullptr;

    // The four panels of the status bar (0: the administration database, 1: today's date,
    // 2: the company database created last).
    QLabel *panelStatusu(int i) const;

    // --- connection and login ---------------------------------------------------------------
    // One connection and login attempt, repeated until the administrator is logged in, the
    // program is to end, or the first-run path takes over.
    void actPodlaczAdminExecute();
    // The administration database's connection string from config.kcf (asking for the
    // settings when the file cannot be read).
    QString sPobierzSciezkeKonfiguracji();
    bool bSprawdzHasloAdministratora(const QString &sHaslo);
    bool bPolaczJakoSysdba(const QString &sNazwaBazy, const QString &sHaslo);
    void actUdaneLogowanieExecute();
    void actBrakConfigExecute();
    void actBrakBazyExecute();
    void actNowaAdminExecute();
    void actOknoParametrowExecute();
    void vPrzygotujOkno();
    // Without a login (the wizard or the settings window cancelled) the window offers to
    // create an installation or to point at an existing one; hidden once logged in.
    void vPokazPierwszeUruchomienie(bool bPokaz = true);
    QWidget *pnlPierwszeUruchomienie = nullptr;
    QPushButton *btnNowaInstalacja = nullptr;
    QPushButton *btnWskazBaze = nullptr;

    // --- administration database upgrade ------------------------------------------------------
    bool bWymaganaAktualizacja();
    int iAktualizujBazeAdmin();
    // The upgrade steps in order: each version's script is the resource "T_" + its digits.
    static const QStringList &wersjeAktualizacji();
    static QString sNazwaSkryptuAktualizacji(const QString &sWersja);

    // --- the page "Eksport / tworzenie" -------------------------------------------------------
    // Shows the status page as the current sheet, with or without its tab.
    void vPokazStroneInstalacji(bool bZZakladka);
    void vUkryjStroneInstalacji();

    // True once the program is to end (a refused start, or the user chose to quit).
    bool koniecProgramu() const { return m_bKoniec; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vZbudujOkno();
    void vStart();
    void FormActivate();
    bool bSprawdzPolaczenie(const QString &sNazwaBazy, const QString &sFirebird);
    void vZakonczProgram();

    QLabel *m_panele[4] = {};
    bool m_bKoniec = false;
};

// Appends a progress line to the status list and scrolls to it.
void vDodajStatus(TfrmMain *main, QListWidget *list, const QString &sLinia);

extern QPointer<TfrmMain> frmMain;
