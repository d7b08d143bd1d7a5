#pragma once
// A launcher of the ledger's small dictionary lists and pickers (tasks, posting texts,
// classification signatures) that failed; the rest of what launchers do around their windows
// is the dictionaries' (dictionaries/uruchamianie.h).

#include <exception>

class QWidget;

namespace slowniki {

// The owner enabled again and "dmFinanse->" + the launcher's name + "(...) " shown with the
// error's text.
void vBlad(const char *sLauncher, const std::exception &e, QWidget *owner);

} // namespace slowniki
