#pragma once
// The programs' MDI main window (JV and XQ): start-up state, the connection to the
// administration database and the login sequence with the company database's upgrade, the
// menus built from the program's table, the window tabs, the status bar, logout and shut-down.
// What differs between the programs is their profile: names, settings, menu and modules.

#include "menu.h"
#include "moduly.h"
#include "rekordkonfiguracji.h"

#include <ui/mdi.h>

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class CDane;
class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace fb {
class Database;
class Transaction;
}
namespace ui {
class Gauge;
class TabControl;
}

namespace shell {

class PasekStanu;
class TfrmWelcome;

// What makes a main window the one of a program.
struct ProfilProgramu {
    QString sNazwa;             // "JV": the window's caption and the About box's product
    QString sKluczProgramu;     // its settings subkey ("\\Software\\Kelm\\JV")
    QString sWartoscBazy;       // the value of the last company database ("Baza")
    bool bTworzKluczPrzyLogowaniu = false; // a login makes the subkey for LastData when missing
    QStringList kopiowaneWartosci; // the values of \Software\Kelm a new user gets from the machine
    bool bSiejWejscieOstatniaData = false; // a new user also gets WejscieOstatniaData "0"
    QString sPrefiksWersji;     // "Norvik - JV ver. "
    bool bBazyMalejaco = false; // the login window lists the databases by name descending
    // The year-turn conversion is offered before the parameters are read and the modules load
    // (else after the fiscal period is set).
    bool bKonwersjaPrzedModulami = false;
    QSize minimalnyRozmiar;
    std::vector<PozycjaMenu> menu;
    // Top-level menus and actions enabled only while somebody is logged in ("&Logowanie" the
    // other way round).
    QStringList menuZalogowanego;
    QStringList akcjeZalogowanego;
    // The module rows in the loading order and the order the logout deletes them in.
    std::vector<OpisModulu> moduly;
    std::vector<Slot> kolejnoscUsuwania;
};

class OknoGlowne : public ui::MdiMainWindow {
    Q_OBJECT
public:
    // Seeds the settings, shows the logged-out state and starts the login (which connects to
    // the administration database and opens the login window).
    explicit OknoGlowne(ProfilProgramu profil, QWidget *owner = nullptr);
    ~OknoGlowne() override;

    const ProfilProgramu &profil() const { return m_profil; }

    // --- session data ----------------------------------------------------------------
    QString sHaslo;
    QString sBaza;
    int iUzytkownikID = -1;
    int iBazaID = -1;
    int iRok = 0, iMiesiac = 0;
    QDateTime dDataPracy;
    QString sOstatniUzytkownik;
    QString sOstatniaBaza;
    QDateTime dOstatniaData;
    bool bWejscieOstatniaData = false;
    bool bBrakPolaczenia = false;
    CDane *dane = nullptr;
    RekordKonfiguracji rekordKonfiguracji;
    int iStanLogowania = 0;
    int iTag = 0; // the login window's result: 1 confirmed, 0 cancelled

    // --- components -------------------------------------------------------------------
    QLabel *pnlOkno = nullptr;
    QFrame *pnlWindowControl = nullptr;
    ui::TabControl *tabWindowControl = nullptr;
    PasekStanu *StatusBar = nullptr;
    QFrame *pnlProgress = nullptr;
    ui::Gauge *cgBiblioteka = nullptr;
    ui::Gauge *cgTemp = nullptr;
    QLabel *lblComment = nullptr;
    fb::Database *dbAdmin = nullptr;
    fb::Transaction *tsnAdmin = nullptr;

    // The action of that name ("actLogowanie"), null for none.
    QAction *akcja(const QString &sNazwa) const { return m_akcje.value(sNazwa); }
    // A top-level menu by its caption ("&JV").
    QMenu *menu(const QString &sTytul) const { return m_menu.value(sTytul); }
    // Whether the action's service is part of this build (otherwise it stays disabled).
    bool bDostepna(const QAction *a) const { return a && !m_niedostepne.contains(a); }

    // --- module objects -----------------------------------------------------------------
    // The rows the login creates the module objects from, in the loading order.
    std::vector<OpisModulu> &opisy() { return m_profil.moduly; }
    IModul *modul(Slot s) const { return m_moduly[std::size_t(s)].get(); }
    template <class T>
    T *modulObiekt(Slot s) const
    {
        auto *m = dynamic_cast<Modul<T> *>(modul(s));
        return m ? m->obiekt() : nullptr;
    }
    // Whether a working window of one of these classes is open (its class name as the
    // library's window gives it, "TfrmDokumenty"): a task that must not run under such a
    // window asks before it starts.
    bool bOtwarteOkno(const QStringList &klasy) const;

    // --- connection and login -----------------------------------------------------------
    void actLogowanieExecute();
    void act_PodlaczExecute();
    QString sPobierzSciezkeAdmin();
    QString sPobierzOstatniegoUzytkownika();
    QString sPobierzOstatniaBaze();
    QDateTime dPobierzOstatniaDate(); // throws sys::RegistryError for a missing LastData
    void vPokazLogowanie();
    bool bLogowanie(int iBaza, int iUzytkownik, int iRokPracy, int iMiesiacPracy);
    bool bZaloguj(int iRokPracy, int iMiesiacPracy);
    // Takes the login window's result; runs when the main window is activated.
    void FormActivate();

    // --- menus, tabs, status bar --------------------------------------------------------
    void vUstawMenu(bool bZalogowany);
    void tabOknoChange();
    void tabOknoDrawTab(QPainter &p, int i, const QRect &r, bool bWybrana);
    void StatusBarMouseDown(int iPanel, const QPoint &ekran);
    void actPasekNawExecute();
    void actPasekOknoExecute();
    void vPrzywrocBaze();
    void actOProgramieExecute();
    // The help's start page; without a session a warning that the help cannot be loaded.
    void actPomocExecute();
    void Temp1Click();
    // The window menu: every working window minimised; every one restored and laid out from
    // the area's top left corner, each a step right and down of the one before, at its own
    // size; every one asked to close (one that refuses stays).
    void WindowMinimizeItemClick();
    void WindowArrangeItemClick();
    void Zamknijwszystkie1Click();

    // --- logout and shut-down -----------------------------------------------------------
    bool bWyloguj();
    // Closes the session as the logout does, without its message: menus and status bar
    // logged out, every window closed, the module objects and the session deleted.
    void vZamknijSesje();
    // From now on SIGTERM and SIGINT close the session of the main window this way and end
    // the program. Called once, with the engine root chosen.
    static void vKoniecNaSygnal();
    void act_ZniszczObiekty();
    void actWyjscieExecute();

    // True once the program is to end (the main window closed, or the administration
    // database cannot be reached).
    bool bZakonczony() const { return m_bZakonczony; }

signals:
    // The program is to end now.
    void zakonczony();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *e) override;

private:
    void vUtworzSkladniki();
    void vUtworzMenu();
    QAction *dodajAkcje(QMenu *menu, const QString &sNazwa, const QString &sTekst,
                        const QKeySequence &klawisz, std::function<void()> wywolanie);
    void vOdnowPasek(); // the caption panel above the tab panel
    void vStatusPoWylogowaniu();
    // The logout without its message, when a login cannot be completed.
    void vPrzerwijLogowanie();
    void vZakoncz();

    QHash<QString, QAction *> m_akcje;
    QHash<QString, QMenu *> m_menu;
    QSet<const QAction *> m_niedostepne;
    ProfilProgramu m_profil;
    std::array<std::unique_ptr<IModul>, kLiczbaModulow> m_moduly;
    bool m_bZakonczony = false;
    bool m_bWAktywacji = false;
};

} // namespace shell
