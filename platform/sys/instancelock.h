#pragma once
// One running copy of a program per user session: a lock file held with flock() while the
// holder lives. The kernel drops the lock when the holder ends in any way (a crash or a kill
// included), so a lock file left behind never blocks the next start.

#include <QString>

namespace sys {

class InstanceLock {
public:
    // name: the program's lock name ("MyApp" for the accounting program); characters other
    // than letters, digits, '.', '-' and '_' are replaced in the file name.
    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this object holds the lock now (also when it held it already); false when
    // another holder has it or the lock file cannot be made (errorString() says which).
    bool acquire();
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // True after a refused acquire() because another holder has the lock.
    bool heldElsewhere() const { return m_heldElsewhere; }
    QString errorString() const { return m_error; }
    QString lockFilePath() const { return m_path; }

    // $XDG_RUNTIME_DIR when set and present, otherwise /tmp/kelm-<uid> (made private to the user).
    static QString lockFolder();

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace sys
