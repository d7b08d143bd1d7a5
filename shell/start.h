#pragma once
// A program's entry: one running copy per user session, then the main window and the message
// loop. JV and XQ start alike; each names its lock, its warning and its main window.

#include <QString>
#include <functional>

namespace sys {
class InstanceLock;
}

namespace shell {

class OknoGlowne;

// Takes the single-instance lock; when another copy holds it, shows sKomunikat and returns false.
bool bJedynaKopia(sys::InstanceLock &blokada, const QString &sKomunikat);

// The programs and their tools set their application (a ui::Application) up alike. Before it:
// the handler that names what escapes, and Polish dates whatever the machine's locale. After
// it: the program's name, UTF-8 file names, Polish texts, the program's icon and the engine
// root shared with the other programs.
void vPrzedAplikacja();
void vUstawAplikacje(const QString &sProgram);

// Runs the program in an existing application object: the lock of that name (sKomunikat when
// another copy holds it), then the main window `utworz` makes, maximised, until it ends. The
// exit code is 0 in every case.
int iUruchomProgram(const QString &sNazwaBlokady, const QString &sKomunikat,
                    const std::function<OknoGlowne *()> &utworz);

// A program's main: the application set up as above with the program's name sProgram, a
// termination signal ending the program as a logout and a close would, then `uruchom` (the
// program's iUruchomProgram); a failure that escapes it is shown and logged. The exit code is 0
// in every case.
int iGlowna(int argc, char **argv, const QString &sProgram, const std::function<int()> &uruchom);

} // namespace shell
