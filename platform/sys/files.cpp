/*
 * Replaces files so that a reader finds either the old contents or the new ones, and sets who may
 * open the data files. AtomicFile::create() opens a hidden temporary beside the target,
 * writeData() sends bytes to its descriptor, and commit() syncs it and renames it over the target;
 * without a successful create() there is nothing to commit. The first write error stays in
 * m_writeError, so a caller may look at commit() alone. The protect functions choose between
 * owner-only and group modes by what sharingGroup() finds.
 */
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
#include <locale.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Written by hand rather than through a buffered file object: a buffered write can report
// success and fail only when flushed, after which the empty file would be renamed into place.
ssize_t (*g_write)(int, const void *, size_t) = ::write;

// Loops because write() may take fewer bytes than offered: of 10000 it may accept 4096, and the
// next round offers the remaining 5904. On false, errno holds the reason for writeData() to read.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = g_write(fd, data, size_t(size));
        if (n < 0) {
            // A signal came before a byte was written; the same bytes are offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // No progress and no errno: without this the loop could spin for ever, and the caller
        // would have no reason to report.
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

bool namesSystemError(const QString &text, int error)
{
    // Created on the first call and kept. If it cannot be made, only the wording of the process's
    // locale is compared.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const QString english = c ? QString::fromLocal8Bit(strerror_l(error, c)) : QString();
    const QString local = QString::fromLocal8Bit(std::strerror(error));
    // An empty wording is left out, because contains() finds an empty string in every text.
    return (!english.isEmpty() && text.contains(english, Qt::CaseInsensitive))
           || (!local.isEmpty() && text.contains(local, Qt::CaseInsensitive));
}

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

AtomicFile::AtomicFile(const QString &path, QFileDevice::Permissions permissions)
    : m_path(path), m_permissions(permissions)
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::fail(QString *error, const QString &message, const QString &reason)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is not
    // taken for a place.
    if (error)
        *error = message.arg(QDir::toNativeSeparators(m_path), reason);
    return false;
}

bool AtomicFile::create(QString *error)
{
    // A second create() first drops an unfinished temporary, which would otherwise keep its
    // descriptor open and stay on the disk.
    cancel();
    // A link is followed: the file it names is the one replaced.
    m_target = m_path;
    const QFileInfo info(m_path);
    if (info.isSymLink())
        m_target = info.symLinkTarget();
    // Taken from the resolved target, not from the link: rename() cannot cross file systems, so
    // the temporary has to lie beside the real file.
    m_folder = QFileInfo(m_target).absolutePath();
    if (!QFileInfo(m_folder).isDir())
        return fail(error, QStringLiteral("Nie można utworzyć pliku %1: %2"), systemErrorText(ENOENT));

    mode_t mode = 0;
    bool keepMode = false;
    const QFileDevice::Permissions p = m_permissions;
    // The mode comes from the caller's permissions, else from the regular file being replaced,
    // else from the umask further down. ReadOwner with WriteOwner gives 0600.
    if (p) {
        mode = mode_t(((p & QFileDevice::ReadOwner) ? S_IRUSR : 0) | ((p & QFileDevice::WriteOwner) ? S_IWUSR : 0)
                      | ((p & QFileDevice::ExeOwner) ? S_IXUSR : 0) | ((p & QFileDevice::ReadGroup) ? S_IRGRP : 0)
                      | ((p & QFileDevice::WriteGroup) ? S_IWGRP : 0) | ((p & QFileDevice::ExeGroup) ? S_IXGRP : 0)
                      | ((p & QFileDevice::ReadOther) ? S_IROTH : 0) | ((p & QFileDevice::WriteOther) ? S_IWOTH : 0)
                      | ((p & QFileDevice::ExeOther) ? S_IXOTH : 0));
        keepMode = true;
    } else {
        struct stat old {};
        if (::stat(QFile::encodeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            // Keeps the setuid, setgid and sticky bits with the nine permission bits, and drops
            // the file type.
            mode = old.st_mode & 07777;
            keepMode = true;
        }
    }

    // For books.db the pattern is ".books.db.XXXXXX". mkostemp() replaces the X's in this very
    // buffer, so m_temporary then holds the real name.
    m_temporary = QFile::encodeName(m_folder + QLatin1Char('/') + QLatin1Char('.') + QFileInfo(m_target).fileName())
                  + ".XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        return fail(error, QStringLiteral("Nie można utworzyć pliku %1: %2"), systemErrorText(errno));
    if (!keepMode) {
        // A new file gets what creating it would have given it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // mkostemp() made the file 0600, so the usual mode is worked out here: a umask of 022
        // gives 0644.
        mode = 0666 & ~mask;
    }
    if (::fchmod(m_fd, mode) != 0) {
        // Kept first, because the system calls in cancel() may change errno.
        const int saved = errno;
        cancel();
        return fail(error, QStringLiteral("Nie można ustawić uprawnień pliku %1: %2"), systemErrorText(saved));
    }
    m_writeError = 0;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 AtomicFile::writeData(const char *data, qint64 size)
{
    // After one failure nothing more is written: the contents are already incomplete, and the
    // first error must remain the one commit() names.
    if (m_fd < 0 || m_writeError)
        return -1;
    if (!writeAll(m_fd, data, size)) {
        m_writeError = errno;
        setErrorString(systemErrorText(m_writeError));
        return -1;
    }
    return size;
}

void AtomicFile::close()
{
    // What a writer closes stays unnamed until commit().
    QIODevice::close();
}

bool AtomicFile::commit(QString *error)
{
    if (m_fd < 0)
        return fail(error, QStringLiteral("Nie można zapisać pliku %1: %2"), QStringLiteral("plik nie został utworzony"));
    QIODevice::close();
    // Takes the error as a number, read before cancel() can overwrite errno.
    auto abandon = [&](int saved) {
        cancel();
        return fail(error, QStringLiteral("Błąd zapisu pliku %1: %2"), systemErrorText(saved));
    };
    if (m_writeError)
        return abandon(m_writeError);
    // Some file systems report a full disk only when the data goes out.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return abandon(errno);
    // Cleared before close(): Linux releases the descriptor even when close() reports an error,
    // and cancel() would otherwise close the same number again, perhaps another file's by then.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return abandon(errno);
    if (::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int saved = errno;
        cancel();
        return fail(error, QStringLiteral("Nie można zapisać pliku %1: %2"), systemErrorText(saved));
    }
    // The temporary name no longer exists; forgetting it keeps a later cancel() or the destructor
    // from unlinking anything.
    m_temporary.clear();
    // The new name reaches the disk too; a folder that cannot be synced is no failure of the file.
    const int dir = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (error)
        error->clear();
    return true;
}

// Works before create(), after commit() and twice in a row: a descriptor of -1 and an empty name
// mean there is nothing to release.
void AtomicFile::cancel()
{
    QIODevice::close();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error,
                         QFileDevice::Permissions permissions)
{
    AtomicFile file(path, permissions);
    if (!file.create(error))
        return false;
    // The result needs no check here: a failed write is remembered and makes commit() return
    // false.
    file.write(data);
    return file.commit(error);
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
    // An unknown group and a failed lookup both end as -1, which the callers take for "not
    // shared".
    if (::getgrnam_r(QFile::encodeName(name).constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return gid_t(-1);
    return found->gr_gid;
}

// The group is changed before the mode: the other way round, 0660 would for a moment let in the
// group the file had before. The uid of -1 leaves the owner as it is.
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
    // A folder needs the execute bits as well; without them the files inside cannot be reached.
    return protect(path, 0700, 0770, error);
}

namespace detail {

void setWriteForTests(ssize_t (*write)(int, const void *, size_t))
{
    g_write = write ? write : ::write;
}

} // namespace detail

} // namespace sys
