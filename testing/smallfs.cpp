#include "smallfs.h"

#include <sys/files.h>

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testenv {

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
        m_mounted = true;
    else
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallFileSystem::fill(const QString &name)
{
    const int fd = ::open(QFile::encodeName(file(name)).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // The last partial block: one byte at a time until nothing more fits.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

qint64 SmallFileSystem::freeBytes() const
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

namespace {

qint64 g_allowed = 0;
int g_failure = 0;

ssize_t failingWrite(int fd, const void *data, size_t size)
{
    if (g_allowed <= 0) {
        errno = g_failure;
        return -1;
    }
    const ssize_t written = ::write(fd, data, std::min<size_t>(size, size_t(g_allowed)));
    if (written > 0)
        g_allowed -= written;
    return written;
}

} // namespace

FailingWrites::FailingWrites(qint64 allowed, int failure)
{
    g_allowed = allowed;
    g_failure = failure;
    sys::detail::setWriteForTests(&failingWrite);
}

FailingWrites::~FailingWrites()
{
    sys::detail::setWriteForTests(nullptr);
}

} // namespace testenv
