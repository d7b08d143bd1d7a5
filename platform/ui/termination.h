#pragma once
// Ending a program on SIGTERM or SIGINT as its user would end it: the session is closed,
// nothing waits for an answer that will never come, and the program leaves its event loop.

#include <functional>

namespace ui {

// From now on SIGTERM and SIGINT end the program: every modal window is closed (a message
// box by its Cancel or No button), every event loop ends, and once they have unwound
// `closeSession` runs, just before QApplication::exec returns. While it runs and after, each
// message box gets its safe answer (Cancel, No or Abort where the box has one) at once.
// The engine stays up meanwhile, so the session's work can still be rolled back or saved.
// Call once, after the application object exists.
void endOnTerminationSignals(std::function<void()> closeSession);

// True once a termination signal has arrived.
bool terminationRequested();

} // namespace ui
