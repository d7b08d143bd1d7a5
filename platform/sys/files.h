#pragma once
// Files written whole or not at all.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <sys/types.h>

namespace sys {

// Writes data to a temporary file in the target's folder and renames it over the target.
// On failure the old file (if any) is untouched, false is returned and *error (when given)
// holds a Polish message naming the file. The folder must exist. With permissions given, the
// file has them before it takes the target's name (a secret is never readable by others, not
// even for a moment); without them a new file gets the default ones, a replaced file keeps its own.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr,
                         QFileDevice::Permissions permissions = {});

// What a failed call's errno means, in Polish ("brak miejsca na dysku").
QString systemErrorText(int error);

// Read and write for the owner only: files that hold secrets or what leads to them.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

namespace detail {
// Tests replace the call that writes the contents (a full disk on demand); null restores it.
void setWriteForTests(ssize_t (*write)(int, const void *, size_t));
} // namespace detail

} // namespace sys
