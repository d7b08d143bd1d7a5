/*
 * Runs a Firebird server for the tests on a loopback port, with its own root folder,
 * configuration, accounts and security database. The constructor lays out the root, creates the
 * security database through isql's in-process engine, then picks a port, starts the server and
 * logs in over it. m_pid ties start, stop and running together: it holds the child's process id
 * and becomes -1 once the child is reaped. shared keeps one server per process, and loopbackServer
 * turns its failure into a report and a null pointer. The root folder is removed after the server
 * has stopped.
 */
#include "testing/fbserver.h"
#include "testing/tools.h"

#include <fb/client.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; startOnce copies the list to build the child's
// environment.
extern char **environ;

namespace testenv {

namespace {

// An absolute path, because execve does not search PATH.
const char *kServerProgram = "/usr/sbin/firebird";

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(("Firebird test server: " + what).toStdString());
}

QString makePassword()
{
    // Letters and digits only: the password is written into a statement as a literal.
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The alphabet has 57 characters, so sizeof is 58 with the closing zero. Subtracting 1 gives
    // bounded an exclusive limit of 57, that is indexes 0 to 56.
    QString pw;
    for (int i = 0; i < 20; ++i)
        pw += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return pw;
}

// Makes an SQL string literal, doubling apostrophes: a'b becomes 'a''b'. The temporary folder's
// path goes through here as well as the passwords.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed so that the server can bind the port; 0 means failure.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// Shows that something listens on the port, not that it is this server; startOnce settles that
// with a login.
bool portAnswers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

void pause20ms()
{
    // nanosleep writes the time left back into ts, so a sleep cut short by a signal continues with
    // the remainder instead of starting over.
    timespec ts{0, 20 * 1000 * 1000};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Waits up to `ms` for the child to end; true (and reaped) when it has.
bool waitExit(pid_t pid, int ms, int *status = nullptr)
{
    // The child is checked before the time, so ms = 0 polls once without sleeping. With ms = 50
    // the checks fall at 0, 20, 40 and 60.
    for (int waited = 0;; waited += 20) {
        int st = 0;
        const pid_t r = ::waitpid(pid, &st, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as ended; the status
        // is then reported as 0.
        if (r == pid || (r < 0 && errno == ECHILD)) {
            if (status)
                *status = st;
            return true;
        }
        if (waited >= ms)
            return false;
        pause20ms();
    }
}

QString isqlProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    return found.isEmpty() ? QStringLiteral("/usr/bin/isql-fb") : found;
}

struct ToolResult {
    bool ok = false;
    QString output;
};

// Runs isql with the statements on its standard input. Passwords travel in the child's
// environment (ISC_PASSWORD) or inside the statements, never on its command line.
ToolResult runIsql(const QStringList &args, const QProcessEnvironment &env, const QString &statements)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isqlProgram(), args);
    ToolResult r;
    if (!p.waitForStarted(30000)) {
        r.output = p.errorString();
        return r;
    }
    p.write(statements.toUtf8());
    // The end of input is what makes isql finish after the last statement; with the channel open
    // it would wait for more until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        // The second wait reaps the killed process before the QProcess object is destroyed.
        p.kill();
        p.waitForFinished(5000);
        r.output = QStringLiteral("isql did not finish");
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    // The output is searched as well as the exit code, so a failed statement is noticed even when
    // isql ends with 0. This relies on the merged channels, which bring error output into the
    // text.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !r.output.contains(QLatin1String("Statement failed"));
    return r;
}

QProcessEnvironment toolEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Accounts and engine folders set in the developer's own shell must not reach isql. A caller
    // that needs ISC_USER or ISC_PASSWORD adds it afterwards.
    for (const char *name : {"ISC_USER", "ISC_PASSWORD", "FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/tmp"));
    return env;
}

} // namespace

FirebirdServer::FirebirdServer()
{
    if (::access(kServerProgram, X_OK) != 0)
        fail(QStringLiteral("%1 is missing (package firebird3.0-server)").arg(QString::fromLatin1(kServerProgram)));
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer; the folder it makes is
    // open to its owner alone.
    QByteArray tmpl = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kelm-fbserver-XXXXXX"));
    if (!::mkdtemp(tmpl.data()))
        fail(QStringLiteral("cannot make a temporary folder"));
    m_root = QFile::decodeName(tmpl);
    m_sysdbaPassword = makePassword();
    m_appPassword = makePassword();
    try {
        prepareRoot();
        // Written before a port is chosen because the in-process engine needs the SecurityDatabase
        // line. The loop writes the file again with the real port.
        writeConfiguration();
        createSecurityDatabase();
        QString why;
        // A port found free may be taken again before the server binds it; try a few.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = freePort();
            if (m_port == 0)
                fail(QStringLiteral("no free port on loopback"));
            writeConfiguration();
            if (startOnce(&why))
                return;
            // A failed try can leave a child that runs but does not answer; it has to be gone
            // before the next one uses the same root.
            stop();
        }
        fail(why);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the same cleanup
        // is done here. The error code overload keeps a failed removal from replacing the original
        // exception.
        stop();
        std::error_code ec;
        std::filesystem::remove_all(QFile::encodeName(m_root).toStdString(), ec);
        throw;
    }
}

FirebirdServer::~FirebirdServer()
{
    // The server has to be down first, as it keeps its databases and lock files in this folder.
    stop();
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(m_root).toStdString(), ec);
}

FirebirdServer &FirebirdServer::shared()
{
    // Destroyed at normal process exit, which stops the server and removes its folder.
    static std::unique_ptr<FirebirdServer> server;
    static std::string failure;
    if (server)
        return *server;
    // A start that failed once is not tried again: later calls get the same message at once
    // instead of waiting through three more attempts.
    if (!failure.empty())
        throw std::runtime_error(failure);
    try {
        server = std::make_unique<FirebirdServer>();
    } catch (const std::exception &e) {
        failure = e.what();
        throw;
    }
    return *server;
}

// Callers must check for null, which means that no server could be started.
FirebirdServer *loopbackServer()
{
    try {
        return &FirebirdServer::shared();
    } catch (const std::exception &e) {
        reportMissingTool(QStringLiteral("the loopback database server (") + QString::fromStdString(e.what())
                          + QLatin1Char(')'));
        return nullptr;
    }
}

QString FirebirdServer::host() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString FirebirdServer::databaseFolder() const
{
    return m_root + QStringLiteral("/db");
}

QString FirebirdServer::localPath(const QString &file) const
{
    return databaseFolder() + QLatin1Char('/') + file;
}

QString FirebirdServer::databaseName(const QString &file) const
{
    return host() + QLatin1Char(':') + localPath(file);
}

bool FirebirdServer::running() const
{
    // Signal 0 delivers nothing and just checks that the process exists. The test for a positive
    // id must come first, because kill treats 0 and -1 as groups of processes.
    return m_pid > 0 && ::kill(m_pid, 0) == 0;
}

QString FirebirdServer::output() const
{
    // The child opens this file for appending, so after a restart or a second attempt it holds the
    // output of the earlier runs too.
    QFile f(m_root + QStringLiteral("/server.out"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

void FirebirdServer::prepareRoot()
{
    QDir root(m_root);
    // intl is made as a real folder here because the character-set files are copied into it below.
    for (const char *sub : {"lock", "tmp", "db", "intl"})
        if (!root.mkpath(QString::fromLatin1(sub)))
            fail(QStringLiteral("cannot make %1 in %2").arg(QString::fromLatin1(sub), m_root));
    const QString sys = fb::Client::systemEngineFolder();
    for (const char *entry : {"plugins", "firebird.msg", "lib", "UDF"}) {
        const QString name = QString::fromLatin1(entry);
        // An entry the system's engine folder does not have is skipped; one that exists but cannot
        // be linked is an error.
        if (QFileInfo::exists(sys + QLatin1Char('/') + name) &&
            !QFile::link(sys + QLatin1Char('/') + name, root.filePath(name)))
            fail(QStringLiteral("cannot link %1").arg(name));
    }
    // The character-set module has to be a real file under the root, not reached by a link.
    for (const char *entry : {"intl/libfbintl.so", "intl/fbintl.conf"}) {
        // canonicalFilePath follows links to the real file and returns an empty string when there
        // is none, which the next check catches.
        const QString source = QFileInfo(sys + QLatin1Char('/') + QString::fromLatin1(entry)).canonicalFilePath();
        if (source.isEmpty() || !QFile::copy(source, root.filePath(QString::fromLatin1(entry))))
            fail(QStringLiteral("cannot copy %1 from %2").arg(QString::fromLatin1(entry), sys));
    }
    // No aliases: every database is named by its path.
    QFile aliases(root.filePath(QStringLiteral("databases.conf")));
    // Opening for writing is enough to create the empty file.
    if (!aliases.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write databases.conf"));
}

void FirebirdServer::writeConfiguration()
{
    QByteArray conf = "# Server of the tests: loopback only, its own accounts and lock files.\n"
                      "ServerMode = Super\n"
                      "RemoteBindAddress = 127.0.0.1\n"
                      "UdfAccess = None\n";
    conf += "RemoteServicePort = " + QByteArray::number(m_port) + "\n";
    // Points the engine at the security database under the root, so accounts made here stay apart
    // from those of a system-wide server.
    conf += "SecurityDatabase = " + QFile::encodeName(m_root) + "/security3.fdb\n";
    QFile f(m_root + QStringLiteral("/firebird.conf"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conf) != conf.size())
        fail(QStringLiteral("cannot write firebird.conf"));
}

void FirebirdServer::createSecurityDatabase()
{
    // In-process engine with the root's configuration: the new file is its own security
    // database, so the administrator's account lands in it.
    QProcessEnvironment env = toolEnvironment(m_root);
    // A user name without a password: the in-process engine does not ask for one, and the account
    // that will hold it is created by this very script.
    env.insert(QStringLiteral("ISC_USER"), sysdbaUser());
    const QString sql = QStringLiteral("CREATE DATABASE %1;\nCREATE USER SYSDBA PASSWORD %2;\nCOMMIT;\n")
                            .arg(quoted(m_root + QStringLiteral("/security3.fdb")), quoted(m_sysdbaPassword));
    // The option -b stops at the first failing statement, so a failed CREATE DATABASE is not
    // followed by the CREATE USER.
    const ToolResult r = runIsql({QStringLiteral("-q"), QStringLiteral("-b")}, env, sql);
    if (!r.ok)
        fail(QStringLiteral("cannot create the security database: %1").arg(r.output));
}

// On failure the reason is in why. The child may still be running then, with m_pid set, and
// stopping it is left to the caller.
bool FirebirdServer::startOnce(QString *why, bool createAccount)
{
    // Everything the child needs is built before fork: after it only exec-safe calls run.
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) {
        const std::string s(*e);
        // rfind with position 0 tests for a prefix. Inherited values are left out so that the ones
        // added below are the sole entries of their names.
        if (s.rfind("FIREBIRD=", 0) == 0 || s.rfind("FIREBIRD_LOCK=", 0) == 0 ||
            s.rfind("FIREBIRD_TMP=", 0) == 0 || s.rfind("ISC_", 0) == 0)
            continue;
        envStrings.push_back(s);
    }
    const std::string root = QFile::encodeName(m_root).toStdString();
    envStrings.push_back("FIREBIRD=" + root);
    envStrings.push_back("FIREBIRD_LOCK=" + root + "/lock");
    envStrings.push_back("FIREBIRD_TMP=" + root + "/tmp");
    // These pointers lead into the strings of envStrings, so nothing may be added to that vector
    // from here on.
    std::vector<char *> envp;
    for (std::string &s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string program = kServerProgram;
    char *argv[] = {program.data(), nullptr};
    const std::string outPath = root + "/server.out";
    // Taken before the fork, so that the child can tell whether its parent is still the same
    // process.
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        *why = QStringLiteral("fork failed");
        return false;
    }
    // Linux ties the parent-death signal to the thread that forked, so that thread has to live as
    // long as the server is needed. The child leaves with _exit, which skips the exit handlers
    // inherited from the test process.
    if (pid == 0) {
        // The server goes with the test process, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // id reveals that case.
        if (::getppid() != parent)
            ::_exit(127);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (in >= 0)
            ::dup2(in, 0);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    m_pid = pid;

    // Listening first, then a login that proves the port is ours (a foreign server on it
    // would not know the administrator's password of this run).
    bool listening = false;
    // Sixty seconds, counted by the pauses alone. Each round looks for an ended child first, so a
    // server that dies early is reported without waiting out the time.
    for (int waited = 0; waited < 60000 && !listening; waited += 20) {
        int status = 0;
        if (waitExit(m_pid, 0, &status)) {
            // The child is already reaped and its id may be reused, so stop must not signal it.
            // The status shown is the raw waitpid value: exit code 127, a failed exec, appears as
            // 32512.
            m_pid = -1;
            *why = QStringLiteral("the server ended at once (status %1): %2").arg(QString::number(status), output());
            return false;
        }
        listening = portAnswers(m_port);
        if (!listening)
            pause20ms();
    }
    if (!listening) {
        *why = QStringLiteral("the server does not listen on port %1: %2").arg(QString::number(m_port), output());
        return false;
    }
    // A restart ends here: the application account is already in the security database file, and
    // creating it twice would fail.
    if (!createAccount)
        return true;
    QProcessEnvironment env = toolEnvironment(m_root);
    env.insert(QStringLiteral("ISC_USER"), sysdbaUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), m_sysdbaPassword);
    const QString sql = QStringLiteral("CREATE USER %1 PASSWORD %2;\nCOMMIT;\n").arg(appUser(), quoted(m_appPassword));
    // The host prefix sends isql through the network port instead of the in-process engine, so
    // this login tests the running server. The security database is the one database that exists
    // at this point.
    const ToolResult r = runIsql({QStringLiteral("-q"), QStringLiteral("-b"),
                                  host() + QLatin1Char(':') + m_root + QStringLiteral("/security3.fdb")},
                                 env, sql);
    if (!r.ok) {
        *why = QStringLiteral("cannot create the application account on port %1: %2\n%3").arg(QString::number(m_port), r.output, output());
        return false;
    }
    return true;
}

void FirebirdServer::start()
{
    if (running())
        return;
    QString why;
    // The port and configuration from the constructor are used again, so names given out by host
    // and databaseName stay valid after a stop and start.
    if (!startOnce(&why, false))
        fail(why);
}

void FirebirdServer::stop()
{
    // Makes repeated calls harmless, such as the destructor's after a test has stopped the server
    // itself.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // SIGTERM gives the server up to 30 seconds to close its databases. After that SIGKILL ends
    // it, and the blocking waitpid reaps it so that no zombie remains.
    if (!waitExit(m_pid, 30000)) {
        ::kill(m_pid, SIGKILL);
        int st = 0;
        ::waitpid(m_pid, &st, 0);
    }
    m_pid = -1;
}

} // namespace testenv
