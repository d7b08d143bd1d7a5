// Every statement a test of this binary prints is checked whole as it is laid out: no text of it
// wider or taller than its place at the report's font.
#include "testing/printfit.h"

namespace {
const bool kWydrukiSprawdzane = testenv::kPrintoutsChecked();
}
