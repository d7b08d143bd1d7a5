#pragma once
// Backup, restore and sweep through the engine's service manager, in-process for a local file
// (embedded) or over TCP when a server host is given. Verbose lines arrive one by one.

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {

struct ServiceLogin {
    QString host;      // empty: the embedded engine of this process
    QString user;      // e.g. "SYSDBA"
    QString password;  // never logged
};

struct BackupOptions {
    bool verbose = true;
    bool ignoreChecksums = false;
    bool ignoreLimbo = false;
    bool metadataOnly = false;
    bool noGarbageCollection = false;
};

struct RestoreOptions {
    bool verbose = true;
    bool replace = false;       // replace an existing database file
    bool createNew = true;
    bool useAllSpace = false;
    int pageSize = 0;           // 0: the backup's own
    int pageBuffers = 0;        // 0: the engine's default
};

using ServiceLine = std::function<void(const QString &)>;

// Throws fb::Error when the service reports a failure; a restore also throws when the run
// ends without reaching its closing step (a backup file cut off short).
void backupDatabase(const ServiceLogin &login, const QString &databasePath, const QString &backupFile,
                    const BackupOptions &options = {}, const ServiceLine &onLine = {});
void restoreDatabase(const ServiceLogin &login, const QString &backupFile, const QString &databasePath,
                     const RestoreOptions &options = {}, const ServiceLine &onLine = {});
// Removes the record versions no transaction can still see; it returns once the sweep is over.
void sweepDatabase(const ServiceLogin &login, const QString &databasePath);

} // namespace fb
