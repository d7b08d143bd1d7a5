#pragma once
// The materials program on a copied installation, as JV's tests run theirs (testing/program.h).

#include "xq/tmainform.h"

#include "testing/program.h"

namespace program {
using Program = Uruchomiony<xq::TMainForm>;
}
