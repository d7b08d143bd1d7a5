#pragma once
// File names with Polish letters: the database engine turns a file name into the process's
// character set before it opens the file, so under a plain "C" locale (no UTF-8) such names
// are refused. Called once at start-up, after the application object has set the locale.

namespace sys {

// Makes the process's character type UTF-8 when the locale gives another one; the rest of
// the locale (dates, numbers, messages) stays as it is. True when file names are UTF-8 now.
bool useUtf8FileNames();

} // namespace sys
