#pragma once
// The accounting program's entry (shell/start.h): its own single-instance lock, then the main
// window and the message loop.

#include <QString>

namespace sys {
class InstanceLock;
}

namespace jv {

// The lock name of the accounting program (the materials program has its own).
extern const QString kNazwaBlokady;

// Takes the single-instance lock; when another copy holds it, warns and returns false.
bool bJedynaKopia(sys::InstanceLock &blokada);

// The program and its tools set their application up alike (shell::vPrzedAplikacja,
// shell::vUstawAplikacje with the program's name).
void vPrzedAplikacja();
void vUstawAplikacje();

// Runs the program in an existing application object; the exit code is 0 in every case.
int iUruchomProgram();

} // namespace jv
