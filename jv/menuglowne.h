#pragma once
// The main window's menu as a table: one row per item, in the order the menus show them.
// TMainForm builds its menu bar and its actions from it in one loop.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

namespace jv {

class TMainForm;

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
    // What the item does; empty while the library behind it is not part of this build.
    std::function<void(TMainForm &)> uruchom;
    bool bZaznaczana = false; // a check mark, set at start
};

// Every item of the main menu, the menus in their order on the bar.
const std::vector<PozycjaMenu> &pozycjeMenuGlownego();

} // namespace jv
