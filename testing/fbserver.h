#pragma once
// A database server of the tests' own on loopback: its engine root (configuration, security
// database, lock files) lives in a temporary folder, and its administrator and application
// accounts get passwords made up for the run, so no installed server or secret is involved.

#include <QString>

#include <sys/types.h>

namespace testenv {

class FirebirdServer {
public:
    // Prepares the root, starts the server and waits until it takes logins, then creates the
    // application account. Throws std::runtime_error (with the server's output) when it cannot.
    FirebirdServer();
    // Stops the server (SIGTERM, then SIGKILL) and removes its folder.
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // The one server of this test binary, started by the first test that asks for it and
    // stopped when the process ends. When it could not start, every call throws the reason.
    static FirebirdServer &shared();

    // "127.0.0.1/PORT", the host part of a database name or a service name.
    QString host() const;
    int port() const { return m_port; }
    // A folder the server process can write its database files and backups in.
    QString databaseFolder() const;
    // host() + ":" + a path of `file` in databaseFolder().
    QString databaseName(const QString &file) const;
    QString localPath(const QString &file) const;

    static QString sysdbaUser() { return QStringLiteral("SYSDBA"); }
    QString sysdbaPassword() const { return m_sysdbaPassword; }
    static QString appUser() { return QStringLiteral("KELM"); }
    QString appPassword() const { return m_appPassword; }

    bool running() const;
    // Stops the server as its service stops (SIGTERM): the sessions on it lose their
    // connections. start() brings it back on the same port with the same accounts.
    void stop();
    void start();
    // What the server wrote to its standard output and error.
    QString output() const;

private:
    void prepareRoot();
    void createSecurityDatabase();
    void writeConfiguration();
    bool startOnce(QString *why, bool createAccount = true);

    QString m_root;
    int m_port = 0;
    pid_t m_pid = -1;
    QString m_sysdbaPassword;
    QString m_appPassword;
};

// The shared server for a test that needs it, or null when it could not start: the test has
// then failed with the reason, or been skipped where the run allows missing tools (see
// testing/tools.h), and returns.
FirebirdServer *loopbackServer();

} // namespace testenv
