#pragma once
// A small file system of the test's own (a tmpfs mounted over a temporary folder), for a
// disk that really fills up. Mounting needs the right to mount; where it is refused the
// object is not mounted and the test uses its injected failure alone.

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testenv {

class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    // Why mounting failed, for the test's log.
    QString reason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Fills what is left with a file of that name; what it holds is gone when the object goes.
    void fill(const QString &name = QStringLiteral("wypelnienie"));
    qint64 freeBytes() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};

// While it lives, the files written whole (sys::writeFileAtomically, sys::AtomicFile) take
// `allowed` bytes more and then fail with `failure` (an errno), as a disk that fills up part way.
class FailingWrites {
public:
    FailingWrites(qint64 allowed, int failure);
    ~FailingWrites();
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;
};

} // namespace testenv
