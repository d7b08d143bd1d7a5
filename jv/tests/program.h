#pragma once
// The accounting program on a copied installation (testing/program.h).

#include "jv/tmainform.h"

#include "testing/program.h"

namespace program {
using Program = Uruchomiony<jv::TMainForm>;
}
