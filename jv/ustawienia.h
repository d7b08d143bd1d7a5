#pragma once
// The accounting program's settings key.

#include "shell/ustawienia.h"

#include <QString>

namespace jv {

extern const QString kKluczJV; // "\Software\Kelm\JV"

} // namespace jv
