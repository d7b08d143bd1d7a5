#pragma once
// Every printout a test lays out is checked as it is laid out: a text wider or taller than its
// place at the report's font (which the page cuts at that place's edge, or at its foot) fails
// the test that printed it, once for each such text.

namespace testenv {

// Sets this up for the whole test binary; call once, before the tests run (a test binary whose
// printouts are kept whole calls it from a static initialiser, see kPrintoutsChecked).
void failTestsOnCutPrintouts();

// For a test binary's sources: `const bool x = testenv::kPrintoutsChecked();` makes every test
// of the binary check its printouts so.
inline bool kPrintoutsChecked()
{
    failTestsOnCutPrintouts();
    return true;
}

} // namespace testenv
