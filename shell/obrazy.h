#pragma once
// A program's picture tool (jv_obrazy, xq_obrazy): walks through the program's windows as a
// person would and saves a picture of each: the login window, the About box, the main window
// after a login with each menu open, every window the working menus open (a dialog one opens
// instead is photographed and cancelled) with the print preview its print key opens, what the
// program adds, and the main window after logout.
//
//   <program>_obrazy FOLDER LOGIN        (the password on standard input, one line)
//
// Runs on the installation the settings name. Meant for a display with a window manager
// (scripts/pictures.sh starts Xvfb and openbox); on the offscreen platform the windows draw
// themselves without frames. Every message box is answered with No (or OK), so no backup
// reminder or year-turn question waits; the database administrator's password a due upgrade
// asks for is photographed and given.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {
class WindowPictures;
}

namespace shell {

class OknoGlowne;

struct ObrazyProgramu {
    QString sProgram;                     // "JV": the application's name and the About box's product
    std::function<OknoGlowne *()> utworz; // the program's main window
    // Top-level menus whose items are not walked, by caption without its access key: the
    // system menu logs out and ends the program, the window menu only arranges windows.
    QStringList pomijaneMenu;
    // The program's own pictures once the menus are walked, the session still open.
    std::function<void(OknoGlowne &, ui::WindowPictures &)> poMenu;
};

// The tool's main; 2 for wrong arguments, 1 when the login window or the login fails.
int iObrazy(int argc, char **argv, const ObrazyProgramu &program);

// Runs `otworz`, which opens a modal window; once it is up its picture is taken, `wewnatrz`
// may go further (a nested dialog), and the window is closed, so `otworz` returns. The upgrade
// password's handler leaves a window opened this way alone.
void vModalny(ui::WindowPictures &zapis, const QString &nazwa, const std::function<void()> &otworz,
              const std::function<void(QWidget *)> &wewnatrz = {});

// Runs `drukuj`, which prints and opens the print preview: a choice of printout or its options
// that comes first is photographed and taken as offered (the first printout chosen when none
// is), the preview is photographed as "NN-plik" once its pages are up and closed again.
void vPodgladWydruku(ui::WindowPictures &zapis, const std::function<void()> &drukuj, const QString &plik);

} // namespace shell
