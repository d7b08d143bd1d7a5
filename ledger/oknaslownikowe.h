#pragma once
// What the ledger's small dictionary lists and pickers (tasks, posting texts, classification
// signatures) do around their windows: the view right of the window's class, the owner of a
// picker disabled while it is open, the window shown in the current main window, and a
// launcher's failure reported under its name.

#include <QString>
#include <exception>

class QLineEdit;
class QWidget;

namespace ui {
class DBGrid;
class MdiChild;
} // namespace ui

namespace slowniki {

// False (after the view-refusal box under "Brak uprawnień") when the user may not view
// windows of that class.
bool bMoznaOtworzyc(const QString &sKlasa);
// With `grid` the layout stored for the window's class is loaded first; `owner` (a picker's
// caller, may be null) is disabled; the window shows in the current main window.
void vPokaz(ui::MdiChild *okno, ui::DBGrid *grid, QWidget *owner);
// A launcher that failed: the owner enabled again and "dmFinanse->" + the launcher's name +
// "(...) " shown with the error's text.
void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner);
// The edit turns whatever is typed into capitals.
void vWielkieLitery(QLineEdit *pole);

} // namespace slowniki
