#pragma once
// Files written whole or not at all.

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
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

// The stream form, for writers that take a device (PDF, pictures, data streams): bytes go
// straight to a temporary file in the target's folder, unbuffered, so no write can fail
// unseen; the target takes the new contents only at commit(). Destroyed or cancelled without
// a commit, the temporary goes and the target stays as it was. A closed device (some writers
// close theirs) keeps its contents for commit(). Sequential: a writer cannot seek in it.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(const QString &path, QFileDevice::Permissions permissions = {});
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary and opens the device for writing; false with *error (Polish, naming
    // the file) as writeFileAtomically gives it.
    bool create(QString *error = nullptr);
    // Syncs and renames the temporary over the target; false with *error when a write, the
    // sync or the rename failed (the first write failure is the one named).
    bool commit(QString *error = nullptr);
    void cancel();

    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(QString *error, const QString &message, const QString &reason);

    QString m_path, m_target, m_folder;
    QFileDevice::Permissions m_permissions;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_writeError = 0;
};

// What a failed call's errno means, in Polish ("brak miejsca na dysku").
QString systemErrorText(int error);
// Whether the engine's or a tool's words name the system error `error` (ENOSPC, EDQUOT,
// EACCES): as the C library words it in English, or in the language of the process's locale,
// which the engine and the tools it starts speak too.
bool namesSystemError(const QString &text, int error);

// Read and write for the owner only: files that hold secrets or what leads to them.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Who may read and change the books' files (databases, backups) and the folder that holds
// them: the owner alone (0600, folder 0700), unless the machine-wide setting GrupaPlikow of
// "\\Software\\Kelm" names a group that shares them (0660 and folder 0770, with that group).
// A group that does not exist, or that this user cannot give files to, shares nothing.
inline const QString kDataFileGroupSetting = QStringLiteral("GrupaPlikow");
QFileDevice::Permissions dataFilePermissions();
// Gives an existing file or folder the modes above; false with *error (Polish, naming the path)
// when they cannot be set.
bool protectDataFile(const QString &path, QString *error = nullptr);
bool protectDataFolder(const QString &path, QString *error = nullptr);

namespace detail {
// Tests replace the call that writes the contents (a full disk on demand); null restores it.
void setWriteForTests(ssize_t (*write)(int, const void *, size_t));
} // namespace detail

} // namespace sys
