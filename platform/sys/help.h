#pragma once
// The programs' help: local HTML pages in the installation's data folder, found relative to
// the program: <folder of the program>/../share/kelm/help. The build tree copies them to the
// same place (programs in <build>/bin, pages in <build>/share/kelm/help).

#include <QString>

namespace sys {

// The help folder of the running program (it need not exist).
QString helpFolder();
// The file of a topic ("HTML/Kartoteki/US.html") under `folder`; the start page "index.html"
// for an empty topic. Path parts match regardless of letter case, as topics are written
// either way by the windows. Empty when there is no such page, and for a topic that would
// leave the folder (an absolute path, "..").
QString helpPage(const QString &folder, const QString &topic);

} // namespace sys
