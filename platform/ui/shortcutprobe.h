#pragma once
// What a key a working window claims for one of its own actions would run, for checks over
// windows: while a probe is set, the action the window would run for a key is handed to it and
// does not run (see mdi.h: a working window's own keys win over the main window's).

#include <functional>

class QAction;

namespace ui {

using ShortcutProbe = std::function<void(QAction *)>;

// Sets the probe (empty: actions run again) and returns the one set before.
ShortcutProbe setShortcutProbe(ShortcutProbe probe);

} // namespace ui
