#pragma once
// What every program of the suite sets up before its first window: it speaks Polish whatever
// the machine's locale (dates, numbers, calendars, and the toolkit's own dialogs, menus and
// buttons), shows dates in one format, and opens file dialogs in the installation's folder.

#include <QString>

class QDateEdit;

namespace ui {

// Makes Polish (Poland) the default locale and loads the toolkit's Polish translations into
// the running application. Safe to call again. False when the translations were not found:
// the program works all the same, with the toolkit's texts in English.
bool setUpPolish();

// Draws the program's icon, its short name ("JV", "A") in white on a blue tile, and makes it
// the icon of every window of the program (working windows in the main window included).
void setProgramIcon(const QString &shortName);

// The suite's short date format ("dd/mm/yyyy" until a session sets its own) in the letters
// of a date edit ("dd/MM/yyyy").
QString dateEditFormat();
// Gives a date edit that format and a Polish calendar.
void applyDateFormat(QDateEdit *edit);

// The folder file dialogs open at: the installation folder the user's settings name
// ("InstallPath", else the machine-wide one), else the current folder when that is missing.
QString installationFolder();

} // namespace ui
