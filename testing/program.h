#pragma once
// A program (JV or XQ) on a copied installation in a temporary folder: the main window of the
// program's class started as the program starts it, with every box answered by a responder;
// module objects standing in for the libraries the login loads; and what the every-window walk
// finds in the windows it checks. Each program's tests name their main window class once
// (`using Program = program::Uruchomiony<jv::TMainForm>`).

#include "shell/oknoglowne.h"
#include "shell/tfrmwelcome.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"

#include <corelib/cdane.h>

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace program {

// The fiscal year of the installation and a working date in it.
inline QDate dataPracy() { return QDate(testenv::kInstallationYear, 5, 12); }

// The demo installation (testing/demo.h) in place of the tests' own, as scripts/demo.sh makes it.
struct ZDemo {};
inline constexpr ZDemo zDemo{};

// The installation a program's test runs on, with its administration database as the console
// leaves it after its first login and the boxes' responder.
class Instalacja {
public:
    // aktualna: the company database already at the program's schema (no upgrade at login);
    // otherwise as a new installation creates it (older, upgrade steps due).
    explicit Instalacja(bool aktualna);
    explicit Instalacja(ZDemo);
    Instalacja(const Instalacja &) = delete;
    Instalacja &operator=(const Instalacja &) = delete;

    testenv::TempFolder folder;
    testenv::Installation inst;
    testenv::Responder boxes;

    int bazaId();
    int dodajUzytkownika(const QString &login, const QString &haslo, bool dostep = true);
    void admin(const QString &sql, const QVariantList &params = {});
    QVariant adminWartosc(const QString &sql, const QVariantList &params = {});
    QVariant firmaWartosc(const QString &sql, const QVariantList &params = {});
    QString wersjaFirmy();

protected:
    ~Instalacja() = default;
    // Fills the open login window and confirms it; throws when no login window is open.
    static void wypelnijLogowanie(const QString &login, const QString &haslo, const QDate &data);
    // Lets queued work run until `okno` has taken the login window's result.
    static void czekajNaLogowanie(shell::OknoGlowne *okno);
};

// Answers the database administrator's password dialog of a login that upgrades the company
// database with the installation's password.
testenv::DialogHandler podajHasloSysdba();

// Module objects standing in for the libraries: each writes its creation, with the gauge and
// the comment as they stood, and its deletion into a log.
struct Dziennik {
    QStringList wpisy;
    QString sPsuty; // this one raises when deleted
};

// Makes every module row of `o` create a stand-in writing into `d`: "+name gauge[ postęp]
// [comment]" at creation (" postęp" when it is handed the progress gauge), "-name" at
// deletion ("-name!bez sesji" when the session has already gone).
void podlaczModuly(shell::OknoGlowne &o, Dziennik &d);

// The program whose main window is `Okno` on such an installation.
template <class Okno>
class Uruchomiony : public Instalacja {
public:
    explicit Uruchomiony(bool aktualna = true) : Instalacja(aktualna) {}
    explicit Uruchomiony(ZDemo d) : Instalacja(d) {}
    ~Uruchomiony() { zamknij(); }

    std::unique_ptr<Okno> okno;

    // Constructs and shows the main window (the login window opens on a reachable installation).
    void uruchom()
    {
        okno = std::make_unique<Okno>();
        if (!okno->bZakonczony())
            okno->show();
    }
    // Fills the open login window, confirms it and waits until the main window has taken it.
    void zaloguj(const QString &login, const QString &haslo, const QDate &data = dataPracy())
    {
        wypelnijLogowanie(login, haslo, data);
        czekajNaLogowanie();
    }
    void zalogujAdmina() { zaloguj(QStringLiteral("ADMIN"), testenv::installationAdminPassword()); }
    // Starts the program with its module rows making stand-ins that write into `d`
    // (podlaczModuly) and logs in as the administrator.
    void zalogujZModulami(Dziennik &d)
    {
        uruchom();
        podlaczModuly(*okno, d);
        zalogujAdmina();
    }
    // Lets queued work run until the main window has taken the login window's result.
    void czekajNaLogowanie() { Instalacja::czekajNaLogowanie(okno.get()); }
    // Closes the program without its question.
    void zamknij()
    {
        if (!okno)
            return;
        okno->bBrakPolaczenia = true;
        okno->close();
        okno.reset();
        QApplication::processEvents();
    }
};

// What the every-window walk finds, each as "path: finding".
struct Findings {
    QStringList unreachable, ambiguous, cut;
    QStringList boxes; // message boxes shown while an item's window opened or closed
    // Keys of a window's actions that do not reach them from one of its fields, and what its
    // print key's preview does not do.
    QStringList keys, previews;
    // An editor opened with the focus in none of its fields; a column titled by a field name;
    // a menu item without its own access letter.
    QStringList noFieldFocus, fieldTitles, menuLetters;
    // A push or tool button Enter does not press; a working window that comes back at another
    // size than it was closed at.
    QStringList deafButtons, resized;
};

// A message box the walk lets pass, the window's designed behaviour on an empty database: the
// menu item's path and the box's text, exactly.
struct DozwoloneOkienko {
    QString sciezka, tekst;
};

// Sorts the boxes the responder recorded for one menu item into `f`, the allowed ones aside.
class Okienka {
public:
    explicit Okienka(QList<DozwoloneOkienko> dozwolone) : m_dozwolone(std::move(dozwolone)) {}
    // Takes the boxes `r` recorded since the last call as shown for item `sciezka`.
    void zbierz(const QString &sciezka, testenv::Responder &r, Findings &f);
    // Notes each allowed box that never came up: the list must not outlive its reasons.
    void zakoncz(Findings &f) const;

private:
    QList<DozwoloneOkienko> m_dozwolone;
    QList<bool> m_uzyte = QList<bool>(m_dozwolone.size(), false);
};

// The focus, title and field checks of checkWindow, on their own.
void checkFieldsAndTitles(const QString &path, QWidget *window, Findings &f);

// Checks `window` (at `path` in the menus) as a person at the keyboard would, against the
// shortcuts of `main`.
void checkWindow(const QString &path, QWidget *window, QWidget *main, Findings &f);
// The keys of `window`'s actions from each of its fields (testenv::keysFromFields, which also
// tells a key another open window takes) and the preview of its print key.
void checkKeysAndPreview(const QString &path, QWidget *window, Findings &f);

// The every-window walk of program `p`: its login window checked, the administrator logged in,
// then every window the working menus open (testenv::walkMenuWindows, the system, window and
// help menus left out) checked while it is open. `otwarte` gets the menu paths of the items
// that opened a window. Every message box shown while an item runs is a finding unless
// `dozwolone` names it: errors mostly come as plain boxes, so their icon cannot tell them from
// information, and a window that opens on an empty database has nothing to say. Called under ASSERT_NO_FATAL_FAILURE: without a login window or
// a session it stops the test.
template <class Okno>
void obejdzOkna(Uruchomiony<Okno> &p, Findings &f, QStringList &otwarte,
                const QList<DozwoloneOkienko> &dozwolone = {})
{
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome);
    checkWindow(QStringLiteral("Logowanie"), shell::frmWelcome, p.okno.get(), f);
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    p.boxes.clear(); // the login's own boxes are not a menu item's
    f.menuLetters << testenv::menuLetterFaults(p.okno.get());
    Okienka okienka(dozwolone);
    otwarte = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) { checkWindow(w.path, w.window, p.okno.get(), f); },
        [&](const QString &sciezka) { okienka.zbierz(sciezka, p.boxes, f); }, &f.resized);
    okienka.zakoncz(f);
}

// The windows a list opens beyond the menus: its filter choice (Ctrl+F in the list), the
// choice's filter editor (Ins) and the editor's condition window (Ctrl+Ins in its list, once the
// new filter is named), checked as checkWindow checks a menu's window, with no box while the
// editor builds its field list; and the print preview of the list's printout (Ctrl+P in
// the list, and again in the printout's options when the list opens them first), its texts
// whole, its keys unambiguous and its menus lettered. `sciezka` is the list's
// menu path; the boxes `boxes` recorded are findings, but the editor's question as it closes.
void checkFilterAndPreview(const QString &sciezka, QWidget *lista, QWidget *main, testenv::Responder &boxes, Findings &f);

void expectNone(const QStringList &found, const char *what);
// Fails for every kind of finding (message boxes included), and for each ambiguity Qt reported in `messages`.
void expectNone(const Findings &f, const testenv::QtMessages &messages);

} // namespace program
