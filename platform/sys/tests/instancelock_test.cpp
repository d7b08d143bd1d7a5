#include "helpers.h"
#include "sys/instancelock.h"
#include "testing/testenv.h"

#include <QFile>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Every lock of these tests lives in the test's own folder, under a name of its own.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_tf.path().toLocal8Bit());
        m_name = QStringLiteral("Test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    void TearDown() override
    {
        for (QProcess *p : {&m_child})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // Starts a second process that tries the lock; returns its first line ("held"/"refused").
    QByteArray startHolder()
    {
        m_child.start(systest::selfPath(), {QStringLiteral("--hold-lock"), m_name});
        if (!m_child.waitForStarted())
            return "not started";
        while (!m_child.canReadLine())
            if (!m_child.waitForReadyRead(60000))
                return "no answer";
        return m_child.readLine().trimmed();
    }

    testenv::TempFolder m_tf;
    QString m_name;
    QProcess m_child;

private:
    bool m_hadRuntime = false;
    QByteArray m_oldRuntime;
};

TEST_F(InstanceLockTest, SecondHolderInTheSameProcessIsRefusedUntilRelease)
{
    sys::InstanceLock first(m_name);
    sys::InstanceLock second(m_name);
    EXPECT_EQ(first.lockFilePath(), m_tf.path() + QStringLiteral("/kelm-") + m_name + QStringLiteral(".lock"));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.acquire()); // holding already
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_FALSE(second.errorString().isEmpty());
    first.release();
    EXPECT_TRUE(second.acquire());
    EXPECT_FALSE(second.heldElsewhere());
    // Other names are independent.
    sys::InstanceLock xq(m_name + QStringLiteral("-XQ"));
    EXPECT_TRUE(xq.acquire());
}

TEST_F(InstanceLockTest, HolderInAnotherProcessRefusesUs)
{
    ASSERT_EQ(startHolder(), QByteArray("held"));
    sys::InstanceLock lock(m_name);
    EXPECT_FALSE(lock.acquire());
    EXPECT_TRUE(lock.heldElsewhere());
    // The holder ends normally: the lock is free again.
    m_child.closeWriteChannel();
    ASSERT_TRUE(m_child.waitForFinished());
    EXPECT_TRUE(lock.acquire());
}

TEST_F(InstanceLockTest, AnotherProcessIsRefusedWhileWeHold)
{
    sys::InstanceLock lock(m_name);
    ASSERT_TRUE(lock.acquire());
    EXPECT_EQ(startHolder(), QByteArray("refused"));
    ASSERT_TRUE(m_child.waitForFinished());
    EXPECT_EQ(m_child.exitCode(), 0);
}

TEST_F(InstanceLockTest, LockLeftByAKilledProcessIsTakenOver)
{
    ASSERT_EQ(startHolder(), QByteArray("held"));
    const qint64 holderPid = m_child.processId();
    m_child.kill(); // SIGKILL: the holder gets no chance to clean up
    ASSERT_TRUE(m_child.waitForFinished());
    EXPECT_EQ(m_child.exitStatus(), QProcess::CrashExit);

    sys::InstanceLock lock(m_name);
    ASSERT_TRUE(QFile::exists(lock.lockFilePath())); // the stale file is still there
    ASSERT_TRUE(lock.acquire());
    QFile f(lock.lockFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pid = f.readAll().trimmed();
    EXPECT_EQ(pid, QByteArray::number(static_cast<qlonglong>(::getpid())));
    EXPECT_NE(pid, QByteArray::number(holderPid));
}

TEST(InstanceLockFolder, FallsBackToAPrivateFolderInTmp)
{
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(sys::InstanceLock::lockFolder(), QStringLiteral("/tmp/kelm-%1").arg(::getuid()));
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    EXPECT_EQ(sys::InstanceLock::lockFolder(), QStringLiteral("/tmp/kelm-%1").arg(::getuid()));
    if (had)
        qputenv("XDG_RUNTIME_DIR", old);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
