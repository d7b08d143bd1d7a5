#pragma once
// The materials program's main menu as a table (shell/menu.h): one row per item, in the order
// the menus show them. An item whose window is not built yet has no launcher and stays
// disabled; giving its row a launcher is all it takes to enable it.

#include "shell/menu.h"

#include <vector>

namespace xq {

// Every item of the main menu, the menus in their order on the bar.
std::vector<shell::PozycjaMenu> pozycjeMenuGlownego();

} // namespace xq
