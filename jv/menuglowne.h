#pragma once
// The accounting program's main menu as a table (shell/menu.h): one row per item, in the order
// the menus show them.

#include "shell/menu.h"

#include <vector>

namespace jv {

// Every item of the main menu, the menus in their order on the bar.
std::vector<shell::PozycjaMenu> pozycjeMenuGlownego();

} // namespace jv
