#pragma once
// Test support: a temporary folder per test holding the two settings roots, and the
// process set-up every test binary shares.

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace testenv {

// Called once by the test main before the application object exists: offscreen widgets,
// and the engine root that lets several processes share an embedded database.
void prepareProcess();

// Folder where the test binaries live (build/bin).
QString binaryFolder();
// Runs a script with the system's Python, where the distribution's python3-dbf (the tests'
// independent dBase reader and writer) is installed, and gives its standard output; the test
// fails when the script does not end well.
QByteArray runPython(const QString &script, const QStringList &args = {});

// Runs this test binary again with only the given disabled test and the variable `task` set
// to 1, reads its output up to a line "STOP|field|…", kills the child there (as a power cut
// would end a workstation's work) and gives that line's fields, "STOP" first. Empty, with the
// reason in *why, when the child never stopped.
QList<QByteArray> killChildAtStop(const QString &disabledTest, const char *task, QString *why);

// Runs this binary's DISABLED test `disabledTest` ("Suite.DISABLED_Name") in a child process
// with the environment `env` and gives what it printed; *exitCode is its exit code, -1 when
// it did not end normally within a minute.
QByteArray runDisabledTest(const QString &disabledTest, const QProcessEnvironment &env, int *exitCode = nullptr);

// The ids a child killed by killChildAtStop noted in the file `notes`, one a line: each is
// expected to stand once in `table` of the database at `database`. Gives how many were noted;
// a notes file that cannot be read fails the test and gives 0.
int expectNotedIdsStored(const QString &database, const QString &notes, const QString &table);

// Removes the temporary folder a killed child left behind: the test folder (named t-…,
// directly under the temporary path) that holds the given database. A folder of another
// shape is left alone.
void removeKilledChildFolder(const QString &database);

// A template every test process of a run builds alike (an installation, the upgraded company
// database), built once for the whole run: `build` fills the folder `name` under the run's shared
// folder (KELM_TEST_SHARED, set by scripts/test.sh for the folder it removes at the run's end),
// unless an earlier process of the run finished it; `build` returns the lines the others are
// given, as this process is. The processes of a run are of one build, so they build the same.
// Each template is built under a lock of its own; one whose builder died is built again.
// Without KELM_TEST_SHARED, `local` is built in this process alone and nothing is shared.
QStringList sharedTemplate(const QString &name, const std::function<QStringList(const QString &folder)> &build,
                           const std::function<QStringList()> &local);

// A temporary folder for one test; while it lives, the machine-wide and per-user settings
// roots are INI files inside it (KELM_SETTINGS_MACHINE, KELM_SETTINGS_USER). Removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString machineSettings() const { return file(QStringLiteral("settings/machine.ini")); }
    QString userSettings() const { return file(QStringLiteral("settings/user.ini")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldMachine, m_oldUser;
    bool m_hadMachine = false, m_hadUser = false;
};

// An environment variable set for the life of the object, then as it was before.
class EnvVar {
public:
    EnvVar(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace testenv
