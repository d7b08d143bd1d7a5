#pragma once
// Administrator's main window: finds and opens the administration database, logs the
// built-in administrator in (upgrading the administration database when it is older than
// the program), and holds the console's pages. Database creation and conversion report
// their progress on the page "Eksport / tworzenie".

#include "konfiguracja.h"

#include <ui/listcore.h>

#include <QColor>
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
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

namespace ui {
class DBGrid;
}
namespace fb {
class Query;
class DataSource;
}

// One of the console's grids: its list core (sort and search columns, check-box columns
// "A,B,") and how its order is written.
struct SortowanieGridu {
    ui::ListCore lista;
    int iLiniaSortu = 1;      // index of the statement's ORDER BY line
    bool bPrefiksy = false;   // columns written as "F." + column, LOGIN as "U.LOGIN"
};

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
    QAction *actHelp = nullptr;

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
    QAction *actTemp2 = nullptr;
    QAction *actTempPomoc = nullptr; // F8

    QTimer *tmInstall = nullptr;

    // --- pages, grids and actions (konsola.cpp) --------------------------------------------
    ui::DBGrid *grdUzytkownicy = nullptr;
    ui::DBGrid *grdParametry = nullptr;
    ui::DBGrid *grdBazy = nullptr;
    ui::DBGrid *grdFormy = nullptr;
    SortowanieGridu sortUzytkownicy, sortParametry, sortBazy, sortFormy;
    QAction *actNowaBaza = nullptr;   // Ctrl+Shift+Ins
    QAction *actSystemGrid = nullptr; // Ctrl+Shift+Del

    void vUstawSortowanie();
    void actDodajExecute();
    void actUsunExecute();
    void actZmienExecute();
    void actNowaBazaExecute();
    void actSystemGridExecute();
    void actClearGridExecute();
    // The opening balance of the DOS edition into the selected company database (its opening
    // month open), and the check of the voivodeship names through the Latin-2 letters.
    void actBilansExecute();
    void actTemp2Execute();
    // The check of a DOS letter table (litery.dbf in a chosen folder) into the import log.
    void actTempPomocExecute();
    void actCzyscExecute();
    void actPrzelaczeniePageExecute();
    void vOknoUzytkownika(int id, bool bNowy);
    void vOknoBazy(int id, bool bNowy);
    void vOknoParametru();
    void vOknoFormy();
    bool bUsunUzytkownika();
    bool bUsunBaze();
    bool bUsunUstawieniaOkna();
    // Sorts a grid by one of its data columns as a click on its title does.
    void vKliknietoTytul(ui::DBGrid *grid, int iDataCol);
    ui::DBGrid *grdStrony() const;        // the grid of the active page, or null
    SortowanieGridu *sortowanie(ui::DBGrid *grid);

    // --- company page (danefirmy.cpp) -----------------------------------------------------
    QWidget *pnlFirmaGora = nullptr;
    QGroupBox *gbxPieczatka = nullptr;
    QToolButton *btnPieczatka = nullptr;
    QGroupBox *gbxStacja = nullptr;
    QRadioButton *rbtStacjaLokalna = nullptr;
    QRadioButton *rbtStacjaSieciowa = nullptr;
    QLineEdit *edtStacjaFirebird = nullptr;
    QLineEdit *edtStacjaBaza = nullptr;
    QToolButton *btnStacja = nullptr;
    QTabWidget *pgFirma = nullptr;
    QWidget *tbsFirma1 = nullptr;
    QWidget *tbsFirma2 = nullptr;
    QToolButton *btnFirmaZmien = nullptr;
    QToolButton *btnFirmaZapisz = nullptr;
    QToolButton *btnFirmaAnuluj = nullptr;
    QLineEdit *edtNIP = nullptr, *edtSkrot = nullptr, *edtRegon = nullptr, *edtNazwa = nullptr;
    QGroupBox *rgpOsobaFizyczna = nullptr; // " Osoba fizyczna ": Tak = 1, Nie = 0
    QRadioButton *rbtOsobaTak = nullptr, *rbtOsobaNie = nullptr;
    QLineEdit *edtDataRejestracji = nullptr, *edtDataRozpoczecia = nullptr;
    QGroupBox *gbxOsoba = nullptr;
    QLineEdit *edtImie = nullptr, *edtImie2 = nullptr, *edtNazwisko = nullptr, *edtPesel = nullptr,
              *edtDataUrodzenia = nullptr;
    QComboBox *cmbWojewodztwo = nullptr, *cmbPowiat = nullptr, *cmbGmina = nullptr;
    QLineEdit *edtKod = nullptr, *edtPoczta = nullptr, *edtMiejscowosc = nullptr, *edtUlica = nullptr,
              *edtBudynek = nullptr, *edtLokal = nullptr, *edtTelefon = nullptr, *edtEmail = nullptr,
              *edtWWW = nullptr;
    QLineEdit *edtUSUlica = nullptr, *edtUSKod = nullptr, *edtUSMiejscowosc = nullptr, *edtUSNazwa = nullptr;
    QToolButton *btnUrzadSkarbowy = nullptr;
    QLineEdit *edtNazwaJB = nullptr;
    QComboBox *cmbTypJB = nullptr;
    QLineEdit *edtSymbolJB = nullptr, *edtMSWIA = nullptr;
    fb::Query *queWoj = nullptr, *quePow = nullptr, *queGm = nullptr;
    QAction *actSystemFirma = nullptr, *actSystemFirmaZapis = nullptr, *actSystemFirmaAnuluj = nullptr,
            *actSystemPieczatka = nullptr, *actSystemUrzad = nullptr, *actSystemParametry = nullptr;

    void vWczytajDaneFirmy();
    void vWczytajUrzadSkarbowy();
    void vEdycjaDanychFirmy(bool bEdycja, const QColor &kolor);
    bool bSprawdzDaneFirmy();
    void actSystemFirmaExecute();
    void actSystemFirmaZapisExecute();
    void actSystemFirmaAnulujExecute();
    void actSystemPieczatkaExecute();
    void actSystemUrzadExecute();
    void actSystemFir();
    void rgpOsobaFizycznaChange();
    void cmbWojewodztwoExit();
    void cmbPowiatExit();
    // The colour of fields shown for reading (the hint colour of the classic desktop).
    static QColor kolorInfo() { return QColor(255, 255, 225); }
    // The budget-unit types of cmbTypJB, in order (the first one empty).
    static const QStringList &typyJednostki();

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
    // True with *sKomunikat when the administration database is newer than this program knows.
    bool bBazaNowszaNizProgram(QString *sKomunikat);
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
    // The page's extra button with its key label; a button on a toolbar is shown and hidden
    // through the toolbar's entry for it.
    void vPokazZapas(bool bPokaz);

    void vZbudujOkno();
    void vZbudujStrony();
    void vZbudujStroneFirmy();
    void vZbudujSiatke(ui::DBGrid *grid, fb::DataSource *zrodlo, SortowanieGridu *sort);
    bool bZdarzenieKonsoli(QObject *obj, QEvent *event);
    bool bZdarzenieSiatki(ui::DBGrid *grid, QEvent *event);
    void vPrzeladujPowiaty(bool bSortuj);
    void vPrzeladujGminy(bool bSortuj);
    void vUstawListeTerytorialna(QComboBox *cmb, fb::Query *q, const QVariant &wartosc);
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
