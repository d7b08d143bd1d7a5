#include "testing/testenv.h"
#include "testing/dbfixture.h"

#include <fb/client.h>
#include <sys/passwords.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

namespace testenv {

QString binaryFolder()
{
    const QByteArray env = qgetenv("KELM_TEST_BIN");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QByteArray runPython(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
            QStringList{QStringLiteral("-c"), script} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

int expectNotedIdsStored(const QString &database, const QString &notes, const QString &table)
{
    QFile plik(notes);
    if (!plik.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the child's notes cannot be read: " << notes.toStdString();
        return 0;
    }
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(table);
    int ile = 0;
    for (const QByteArray &id : plik.readAll().split('\n')) {
        if (id.isEmpty())
            continue;
        ++ile;
        EXPECT_EQ(runStatement(database, sql, {id.toInt()}).toInt(), 1) << table.toStdString() << ' ' << id.constData();
    }
    return ile;
}

void removeKilledChildFolder(const QString &database)
{
    QString folder = QFileInfo(database).absolutePath();
    const QString tmp = QDir(QDir::tempPath()).absolutePath();
    while (QFileInfo(folder).absolutePath() != tmp && folder.size() > tmp.size())
        folder = QFileInfo(folder).absolutePath();
    if (QFileInfo(folder).fileName().startsWith(QLatin1String("t-")))
        QDir(folder).removeRecursively();
}

QByteArray runDisabledTest(const QString &disabledTest, const QProcessEnvironment &env, int *exitCode)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + disabledTest});
    const bool ended = child.waitForFinished(60000);
    if (!ended)
        child.kill();
    if (exitCode)
        *exitCode = ended && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return child.readAll();
}

QList<QByteArray> killChildAtStop(const QString &disabledTest, const char *task, QString *why)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(task), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + disabledTest});
    if (!child.waitForStarted()) {
        *why = QStringLiteral("the child did not start");
        return {};
    }
    QByteArray out;
    while (!out.contains("STOP|") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(120000))
            out += child.readAllStandardOutput();
    while (out.contains("STOP|") && !out.mid(out.indexOf("STOP|")).contains('\n') && child.state() == QProcess::Running)
        if (child.waitForReadyRead(10000))
            out += child.readAllStandardOutput();
    // A child already gone has no process id, and kill(0) would end the whole process group.
    if (!out.contains("STOP|") || child.processId() <= 0) {
        child.waitForFinished(60000);
        *why = QString::fromLocal8Bit(out + child.readAllStandardOutput() + child.readAllStandardError());
        return {};
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(60000);
    return out.mid(out.indexOf("STOP|")).split('\n').first().split('|');
}

namespace {

// Set in the environment of a test process that made its lock folder, and so of its children.
constexpr const char *kOwnLocks = "KELM_TEST_OWN_LOCKS";

// A folder made afresh under `parent` (the temporary folder when empty), removed when the
// process that made it ends.
class LockFolder {
public:
    explicit LockFolder(const QString &parent)
    {
        const QString base = parent.isEmpty() ? QDir::tempPath() : parent;
        QDir().mkpath(base);
        QByteArray name = QFile::encodeName(base + QStringLiteral("/fbl-XXXXXX"));
        if (!::mkdtemp(name.data())) {
            std::fprintf(stderr, "cannot make a lock folder under %s\n", qPrintable(base));
            std::exit(3);
        }
        m_path = QFile::decodeName(name);
        m_owner = ::getpid();
    }
    ~LockFolder()
    {
        if (::getpid() == m_owner)
            QDir(m_path).removeRecursively();
    }
    QString path() const { return m_path; }

private:
    QString m_path;
    pid_t m_owner = 0;
};

} // namespace

void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One engine root for every test process of the build, so processes share database files.
    // A process left on the system's engine settings would open its databases for itself
    // alone and shut out the children and servers its tests start: it stops here instead.
    if (!fb::Client::useSharedEmbeddedRoot(binaryFolder() + QStringLiteral("/fbroot"))) {
        std::fprintf(stderr, "cannot prepare the engine root %s/fbroot\n", qPrintable(binaryFolder()));
        std::exit(3);
    }
    // The engine's lock files in a folder of this process's own, which the children and the
    // programs it starts inherit (they share its databases) and nothing else on the machine
    // uses: a child a test kills while it holds one of the engine's process-shared locks can
    // stall only the test that killed it, never the other processes of the run, of another run
    // or of a later one. Under a run's lock folder (scripts/test.sh) when one is given.
    if (qEnvironmentVariableIsEmpty(kOwnLocks)) {
        static LockFolder own(qEnvironmentVariable("FIREBIRD_LOCK"));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(own.path()));
        qputenv(kOwnLocks, "1");
    }
    // The passwords this process hashes (the installations' and the users' the tests make, the
    // ones the code under test stores) at libsodium's least cost: at the programs' cost each hash
    // and each check of one took most of a second of processor time. The checks are the same.
    sys::useLeastPasswordHashCost(true);
}

QStringList sharedTemplate(const QString &name, const std::function<QStringList(const QString &folder)> &build,
                           const std::function<QStringList()> &local)
{
    const QString shared = qEnvironmentVariable("KELM_TEST_SHARED");
    if (shared.isEmpty())
        return local();
    const QString folder = shared + QLatin1Char('/') + name;
    const QString ready = folder + QStringLiteral(".ready");
    QDir().mkpath(shared);
    // The lock goes with the process: a builder killed half way leaves no ready file, and the
    // next process builds the template again from the start.
    const int lock = ::open(QFile::encodeName(folder + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            ::close(lock);
        throw std::runtime_error(("cannot lock the shared template " + folder).toStdString());
    }
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }
    } unlock{lock};
    QFile done(ready);
    if (done.open(QIODevice::ReadOnly))
        return QString::fromUtf8(done.readAll()).split(QLatin1Char('\n'));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QStringList lines = build(folder);
    QFile out(ready + QStringLiteral(".tmp"));
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0 || !out.flush())
        throw std::runtime_error(("cannot write " + ready).toStdString());
    out.close();
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(ready).constData()) != 0)
        throw std::runtime_error(("cannot write " + ready).toStdString());
    return lines;
}

// A short name: a company database's path is registered in 60 characters, and tests make
// installations in subfolders.
TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/t-XXXXXX"))
{
    m_dir.setAutoRemove(true);
    QDir().mkpath(file(QStringLiteral("settings")));
    m_hadMachine = qEnvironmentVariableIsSet("KELM_SETTINGS_MACHINE");
    m_hadUser = qEnvironmentVariableIsSet("KELM_SETTINGS_USER");
    m_oldMachine = qgetenv("KELM_SETTINGS_MACHINE");
    m_oldUser = qgetenv("KELM_SETTINGS_USER");
    qputenv("KELM_SETTINGS_MACHINE", machineSettings().toLocal8Bit());
    qputenv("KELM_SETTINGS_USER", userSettings().toLocal8Bit());
}

TempFolder::~TempFolder()
{
    if (m_hadMachine) qputenv("KELM_SETTINGS_MACHINE", m_oldMachine); else qunsetenv("KELM_SETTINGS_MACHINE");
    if (m_hadUser) qputenv("KELM_SETTINGS_USER", m_oldUser); else qunsetenv("KELM_SETTINGS_USER");
}

} // namespace testenv
