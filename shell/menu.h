#pragma once
// A main window's menu as a table: one row per item, in the order the menus show them.
// The main window builds its menu bar and its actions from it in one loop.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

namespace shell {

class OknoGlowne;

struct PozycjaMenu {
    enum class Rodzaj {
        Akcja,      // a named action; without a launcher it stays disabled
        Separator,
        Napis,      // an item with a caption and no command, enabled ("------------------")
        Nieczynna,  // an item with a caption and no command, disabled
    };
    Rodzaj rodzaj = Rodzaj::Akcja;
    // The menu it belongs to: a top-level caption ("&JV"), a submenu as "&Kartoteki/&Bankowe",
    // empty for an action with a shortcut and no menu item.
    QString sMenu;
    QString sAkcja;   // action name ("actPlanKont"); empty for the other kinds
    QString sTekst;   // caption as shown, & marks the access key
    QKeySequence klawisz;
    // What the item does; empty while the window behind it is not part of this build.
    std::function<void(OknoGlowne &)> uruchom;
    bool bZaznaczana = false; // a check mark, set at start
};

// A launcher written for the program's own main window class.
template <class Okno, class F>
std::function<void(OknoGlowne &)> dlaOkna(F f)
{
    return [f = std::move(f)](OknoGlowne &o) { f(static_cast<Okno &>(o)); };
}

} // namespace shell
