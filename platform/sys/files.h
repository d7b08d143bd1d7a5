#pragma once
// Files written whole or not at all.

#include <QByteArray>
#include <QString>

namespace sys {

// Writes data to a temporary file in the target's folder and renames it over the target.
// On failure the old file (if any) is untouched, false is returned and *error (when given)
// holds a Polish message naming the file. The folder must exist.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace sys
