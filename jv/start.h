#pragma once
// The program's entry: one running copy per user session, then the main window and the
// message loop.

#include <QString>

namespace sys {
class InstanceLock;
}

namespace jv {

// The lock name of the accounting program (the materials program has its own).
extern const QString kNazwaBlokady;

// Takes the single-instance lock; when another copy holds it, warns and returns false.
bool bJedynaKopia(sys::InstanceLock &blokada);

// The program and its tools set their application (a ui::Application) up alike. Before it:
// the handler that names what escapes, and Polish dates whatever the machine's locale. After
// it: the program's name, UTF-8 file names, Polish texts, the program's icon and the engine
// root shared with the other programs.
void vPrzedAplikacja();
void vUstawAplikacje();

// Runs the program in an existing application object; the exit code is 0 in every case.
int iUruchomProgram();

} // namespace jv
