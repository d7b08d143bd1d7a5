#include "instancelock.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

QString sanitized(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                        || u == '.' || u == '-' || u == '_';
        out += ok ? c : QLatin1Char('_');
    }
    if (out.isEmpty() || out.startsWith(QLatin1Char('.')))
        out.prepend(QLatin1Char('_'));
    return out;
}

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

QString InstanceLock::lockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime);
    return QStringLiteral("/tmp/kelm-%1").arg(::getuid());
}

InstanceLock::InstanceLock(const QString &name)
    : m_path(lockFolder() + QStringLiteral("/kelm-") + sanitized(name) + QStringLiteral(".lock"))
{
}

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::acquire()
{
    if (m_fd >= 0)
        return true;
    m_error.clear();
    m_heldElsewhere = false;
    const QString folder = QFileInfo(m_path).path();
    const QByteArray dir = folder.toLocal8Bit();
    if (!QFileInfo(folder).isDir()) {
        if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) {
            m_error = QStringLiteral("Nie można utworzyć katalogu %1: %2").arg(folder, systemError(errno));
            return false;
        }
    }
    if (folder.startsWith(QStringLiteral("/tmp/kelm-"))) {
        // The shared /tmp fallback must be our own private folder, not one planted by someone else.
        struct stat st {};
        if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
            m_error = QStringLiteral("Katalog %1 nie należy do bieżącego użytkownika").arg(folder);
            return false;
        }
    }
    const QByteArray file = m_path.toLocal8Bit();
    // Close-on-exec: a child started by the holder must not keep the lock alive after it.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("Nie można otworzyć pliku blokady %1: %2").arg(m_path, systemError(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        m_heldElsewhere = err == EWOULDBLOCK;
        m_error = m_heldElsewhere ? QStringLiteral("Program jest już uruchomiony (blokada %1)").arg(m_path)
                                  : QStringLiteral("Nie można założyć blokady %1: %2").arg(m_path, systemError(err));
        return false;
    }
    // The holder's process id, for whoever looks at the file.
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
    m_fd = fd;
    return true;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a newcomer lock a fresh file while another
    // process still waits on the old one.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace sys
