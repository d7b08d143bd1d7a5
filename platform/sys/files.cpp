#include "files.h"
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Written by hand rather than through a buffered file object: a buffered write can report
// success and fail only when flushed, after which the empty file would be renamed into place.
ssize_t (*g_write)(int, const void *, size_t) = ::write;

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = g_write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("brak miejsca na dysku");
    case EDQUOT: return QStringLiteral("przekroczono przydział miejsca na dysku");
    case EFBIG: return QStringLiteral("plik przekracza dopuszczalny rozmiar");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień");
    case EROFS: return QStringLiteral("dysk jest tylko do odczytu");
    case EIO: return QStringLiteral("błąd odczytu lub zapisu dysku");
    case ENOENT: return QStringLiteral("folder nie istnieje");
    case ENOTDIR: return QStringLiteral("ścieżka prowadzi przez plik, który nie jest folderem");
    case EISDIR: return QStringLiteral("pod tą nazwą jest folder");
    case ENAMETOOLONG: return QStringLiteral("nazwa jest za długa");
    case EMFILE:
    case ENFILE: return QStringLiteral("otwarto za dużo plików");
    default: break;
    }
    return QStringLiteral("błąd systemu nr %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error,
                         QFileDevice::Permissions permissions)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // A link is followed: the file it names is the one replaced.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.symLinkTarget();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(shown, systemErrorText(ENOENT)));

    mode_t mode = 0;
    bool keepMode = false;
    if (permissions) {
        mode = mode_t(((permissions & QFileDevice::ReadOwner) ? S_IRUSR : 0) | ((permissions & QFileDevice::WriteOwner) ? S_IWUSR : 0)
                      | ((permissions & QFileDevice::ExeOwner) ? S_IXUSR : 0) | ((permissions & QFileDevice::ReadGroup) ? S_IRGRP : 0)
                      | ((permissions & QFileDevice::WriteGroup) ? S_IWGRP : 0) | ((permissions & QFileDevice::ExeGroup) ? S_IXGRP : 0)
                      | ((permissions & QFileDevice::ReadOther) ? S_IROTH : 0) | ((permissions & QFileDevice::WriteOther) ? S_IWOTH : 0)
                      | ((permissions & QFileDevice::ExeOther) ? S_IXOTH : 0));
        keepMode = true;
    } else {
        struct stat old {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            mode = old.st_mode & 07777;
            keepMode = true;
        }
    }

    QByteArray temporary = QFile::encodeName(folder + QLatin1Char('/') + QLatin1Char('.') + QFileInfo(target).fileName())
                           + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(shown, systemErrorText(errno)));
    auto abandon = [&](const QString &message) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(message.arg(shown, systemErrorText(saved)));
    };
    if (!keepMode) {
        // A new file gets what creating it would have given it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return abandon(QStringLiteral("Nie można ustawić uprawnień pliku %1: %2"));
    if (!writeAll(fd, data.constData(), data.size()))
        return abandon(QStringLiteral("Błąd zapisu pliku %1: %2"));
    // Some file systems report a full disk only when the data goes out.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return abandon(QStringLiteral("Błąd zapisu pliku %1: %2"));
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        return fail(QStringLiteral("Błąd zapisu pliku %1: %2").arg(shown, systemErrorText(saved)));
    }
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        return fail(QStringLiteral("Nie można zapisać pliku %1: %2").arg(shown, systemErrorText(saved)));
    }
    // The new name reaches the disk too; a folder that cannot be synced is no failure of the file.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (error)
        error->clear();
    return true;
}

namespace {

// The sharing group's id, or -1 when the books are the owner's alone.
gid_t sharingGroup()
{
    const QString name = machineSetting(kDataFileGroupSetting).trimmed();
    if (name.isEmpty())
        return gid_t(-1);
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group *found = nullptr;
    if (::getgrnam_r(QFile::encodeName(name).constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return gid_t(-1);
    return found->gr_gid;
}

bool protect(const QString &path, mode_t alone, mode_t shared, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const gid_t group = sharingGroup();
    // Only a group the file could be given counts; otherwise nobody but the owner gets in.
    const bool sharing = group != gid_t(-1) && ::chown(name.constData(), uid_t(-1), group) == 0;
    if (::chmod(name.constData(), sharing ? shared : alone) != 0) {
        if (error)
            *error = QStringLiteral("Nie można ustawić uprawnień %1: %2")
                         .arg(QDir::toNativeSeparators(path), systemErrorText(errno));
        return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace

QFileDevice::Permissions dataFilePermissions()
{
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return sharingGroup() == gid_t(-1) ? owner : owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
}

bool protectDataFile(const QString &path, QString *error)
{
    return protect(path, 0600, 0660, error);
}

bool protectDataFolder(const QString &path, QString *error)
{
    return protect(path, 0700, 0770, error);
}

namespace detail {

void setWriteForTests(ssize_t (*write)(int, const void *, size_t))
{
    g_write = write ? write : ::write;
}

} // namespace detail

} // namespace sys
