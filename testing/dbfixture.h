#pragma once
// Databases for tests: a template built once per test binary, copied for every test.

#include <fb/database.h>
#include <fb/transaction.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace testenv {

class TempFolder;

// Runs statements separated by ';' (or the terminator set by SET TERM) at line ends.
// Lines starting with "--" and empty statements are skipped. Commits after every statement,
// so later statements see the objects earlier ones created.
void runScript(fb::Database &db, const QString &script);

// Path of a template database made by `build` from a new empty database (WIN1250, PXW_PLK),
// built the first time a key is asked for in this process and reused afterwards.
QString templateDatabase(const QString &key, const std::function<void(fb::Database &)> &build);
// Same, with the template made by running a script.
QString templateFromScript(const QString &key, const QString &script);

// Copies a template into the folder under `name` and returns the copy's path.
QString copyDatabase(const QString &templatePath, const TempFolder &folder, const QString &name = QStringLiteral("test.fdb"));
// Copies a template over the file `target` (owner-only, as the programs create databases).
void copyDatabaseTo(const QString &templatePath, const QString &target);

// A connection with one read-committed transaction, as most tests want.
struct Connection {
    explicit Connection(const QString &path, const QString &user = QStringLiteral("SYSDBA"),
                        const QString &password = {});
    ~Connection();
    fb::Database db;
    fb::Transaction tr;
};

// One statement (parameters `?` in order) on the database at `path` through a connection of
// the test's own, committed at once. Returns the first column of the first row; with `rows`,
// every row as text, columns joined by " " and NULL written "null".
QVariant runStatement(const QString &path, const QString &sql, const QVariantList &params = {},
                      QStringList *rows = nullptr);
// Statements as runStatement runs them, for a fixture that runs many on one database: the
// connection is opened at the first and kept for the next, each statement still in a transaction
// of its own committed at once, so between statements it holds no transaction and no lock. An
// attachment costs the engine milliseconds of processor time to open and close, and a new one
// reads the tables' and triggers' definitions again at its first statements. A statement that
// fails closes the connection; the next opens a new one. It is one more attachment of the
// database while its owner lives: not for a database whose other attachments a test counts, or
// that a test replaces, restores or hands to a server.
class StatementConnection {
public:
    explicit StatementConnection(QString path) : m_path(std::move(path)) {}
    QVariant run(const QString &sql, const QVariantList &params = {}, QStringList *rows = nullptr);
    // Closes the connection now; the next statement opens a new one.
    void close() { m_c.reset(); }

private:
    QString m_path;
    std::unique_ptr<Connection> m_c;
};

// A database that refuses a commit when a test asks: `commitRefusal()` returns the statements
// (run each through the test's own connection as SYSDBA) of an exception and an ON TRANSACTION
// COMMIT trigger raising it once in a transaction that called `refuseCommit`: at the first
// commit, retaining or not, that ends its piece of work. The exception's text is `kCommitRefused`. An attachment reads the
// triggers as it opens: one opened before is closed and opened again.
QStringList commitRefusal();
inline const QString kCommitRefused = QStringLiteral("Test odrzucił zatwierdzenie zmian.");
// Runs commitRefusal() through `run` and opens `db`, a session's connection, again, so that it
// sees the trigger; its transactions end as they do at a close, those that were active start again.
void makeCommitsRefusable(fb::Database &db, const std::function<void(const QString &)> &run);
// Asks the database to refuse the commit that ends the transaction's current piece of work.
void refuseCommit(fb::Database &db, fb::Transaction &tr);

} // namespace testenv
