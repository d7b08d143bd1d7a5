#pragma once
// What every launcher of the dictionaries does around its window: the view right of the
// window's class, the user's layout, the owner of a picker disabled, the window shown in the
// main window's MDI area, and a failure reported under the launcher's name.

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace ui {
class DBGrid;
class MdiChild;
} // namespace ui

namespace fb {
class Query;
}

namespace kartoteka {

// False (after the refusal box) when the user may not view windows of that class.
bool bMoznaOtworzyc(const QString &sKlasa);
// Loads the layout of `grid` stored for the class, disables `owner` (a picker's caller, may be
// null) and shows the window in the current main window.
void vPokaz(ui::MdiChild *okno, ui::DBGrid *grid, QWidget *owner);
// A launcher that failed: the owner is enabled again and the error shown as
// "dmKartoteka->" + the launcher's name + "(...) ".
void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner);
// A positioned picker: the row whose `sPole` equals `sWartosc` (case-insensitive), else the first.
void vNaWartosci(fb::Query *q, const QString &sPole, const QString &sWartosc);

// The launcher of a dictionary window of class `Okno`, built from `argumenty`: the view right
// of `sKlasa`, the window shown with its grid's layout and `owner` (a picker's caller, null for
// a working window) disabled, then `potem` (positioning a picker; may be empty). Null when the
// right is refused or something failed; a failure is reported under the launcher's name.
template <class Okno, class... Argumenty>
Okno *otworz(const char *sLauncher, const QString &sKlasa, QWidget *owner, const std::function<void(Okno *)> &potem,
             Argumenty &&...argumenty)
{
    try {
        if (!bMoznaOtworzyc(sKlasa))
            return nullptr;
        auto *okno = new Okno(std::forward<Argumenty>(argumenty)...);
        vPokaz(okno, okno->grdGrid, owner);
        if (potem)
            potem(okno);
        return okno;
    } catch (const std::exception &e) {
        vBlad(sLauncher, e, owner);
        return nullptr;
    }
}

} // namespace kartoteka
