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

// Runs the program in an existing application object; the exit code is 0 in every case.
int iUruchomProgram();

} // namespace jv
