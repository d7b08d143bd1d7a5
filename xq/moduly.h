#pragma once
// The libraries the materials program loads at login, as module rows (shell/moduly.h).

#include "shell/moduly.h"

#include <vector>

namespace xq {

// The rows in the loading order.
std::vector<shell::OpisModulu> opisyModulow();
// The teardown order.
std::vector<shell::Slot> kolejnoscUsuwania();

} // namespace xq
