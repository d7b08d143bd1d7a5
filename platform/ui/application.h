#pragma once
// What every program of the suite sets up before its first window: it speaks Polish whatever
// the machine's locale (dates, numbers, calendars, and the toolkit's own dialogs, menus and
// buttons), shows dates in one format, and opens file dialogs in the installation's folder.

#include <QString>

class QDateEdit;

namespace ui {

// Called before the application object exists: gives the process a Polish time locale
// (LC_TIME) when the environment names another, so that the toolkit's own widgets which read
// the machine's locale rather than the default one (the file dialog's date column) write
// Polish dates. Every other category keeps the value it had, so numbers are read and written
// as before. An LC_ALL setting is spread over the single categories first, since it would
// override LC_TIME.
void preparePolishTimeLocale();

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

// The folder a file dialog for `typed` opens at: `typed` itself when it is a folder, else the
// folder holding it, when either exists; else `fallback` when that exists; else
// installationFolder(). Never the file system's root by default.
QString dialogFolder(const QString &typed, const QString &fallback = QString());

} // namespace ui
