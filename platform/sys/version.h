#pragma once
// The program version of the suite, shared by every program and library.

#include <QString>

namespace sys {

// "4.1.17.05": major.minor, then the build ("17.05") that the version texts quote.
QString programVersion();

} // namespace sys
