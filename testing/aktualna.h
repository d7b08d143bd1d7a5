#pragma once
// Company databases at the program's current schema: the installation template's company
// database brought through every upgrade step once per test binary, and copies of it. The
// binary carries the upgrade scripts (kelm_upgrade_scripts).

#include <QString>

namespace testenv {

// The upgraded template, made on first use in this process.
QString bazaAktualna();

// Puts a copy of the upgraded template at `path` (a test installation's company database).
void podstawBazeAktualna(const QString &path);

} // namespace testenv
