#pragma once
// The materials program's entry (shell/start.h): its own single-instance lock, so a running
// JV does not block it nor it JV, then the main window and the message loop.

#include <QString>

namespace sys {
class InstanceLock;
}

namespace xq {

// The lock name of the materials program.
extern const QString kNazwaBlokady;
// "Program Kelm XQ jest już uruchomiony na tym komputerze!!"
QString sKomunikatKopii();

// Takes the single-instance lock; when another copy holds it, warns and returns false.
bool bJedynaKopia(sys::InstanceLock &blokada);

// Runs the program in an existing application object; the exit code is 0 in every case.
int iUruchomProgram();

} // namespace xq
