#pragma once
// What every launcher of the dictionaries does around its window: the view right of the
// window's class, the user's layout, the owner of a picker disabled, the window shown in the
// main window's MDI area, and a failure reported under the launcher's name.

#include <QString>
#include <exception>

class QWidget;

namespace ui {
class DBGrid;
class MdiChild;
} // namespace ui

namespace kartoteka {

// False (after the refusal box) when the user may not view windows of that class.
bool bMoznaOtworzyc(const QString &sKlasa);
// Loads the layout of `grid` stored for the class, disables `owner` (a picker's caller, may be
// null) and shows the window in the current main window.
void vPokaz(ui::MdiChild *okno, ui::DBGrid *grid, QWidget *owner);
// A launcher that failed: the owner is enabled again and the error shown as
// "dmKartoteka->" + the launcher's name + "(...) ".
void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner);

} // namespace kartoteka
