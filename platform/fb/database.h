#pragma once
// A connection to one database: a bare path opens the file in-process (embedded engine),
// "host:path" or "host/port:path" goes to a server over TCP.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace Firebird {
class IAttachment;
}

namespace fb {

class Transaction;
class Statement;
namespace detail { struct Handles; }

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString &name);

    // Connection parameters as "name=value" lines: user_name, password, lc_ctype, role, sql_role_name.
    // lc_ctype defaults to UTF8 when none is given, so texts reach the program as UTF-8.
    QStringList &params() { return m_params; }
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &p) { m_params = p; }
    QString param(const QString &name) const;
    void setParam(const QString &name, const QString &value);

    // The character set texts travel in between the program and the engine. UTF8 always,
    // whatever an lc_ctype line says, except where a caller asks for the single-byte code page
    // of a WIN1250 database: then nothing is transliterated on the way (the upgrade's rewrites).
    // Takes effect at the next open.
    enum class Charset { Utf8, Win1250 };
    void setCharset(Charset c) { m_charset = c; }
    Charset charset() const { return m_charset; }
    // Forced (synchronous) writes of the database file, switched by the next open as the
    // database's lasting setting: -1 leaves it as it is, 0 off, 1 on. Needs the database
    // administrator or the owner.
    void setForcedWritesAtOpen(int mode) { m_forcedWritesAtOpen = mode; }
    // The pages of the attachment's own page cache, asked for by the next open: 0 leaves the
    // engine's default. The engine keeps a cache per attachment in the shared-process mode and
    // needs no right for it; it bounds the number itself (at least 50 pages).
    void setCachePages(int pages) { m_cachePages = pages; }
    int cachePagesAtOpen() const { return m_cachePages; }

    Transaction *defaultTransaction() const { return m_defaultTransaction; }
    void setDefaultTransaction(Transaction *t);

    // Runs just before every connection attempt; it may inspect and change the database.
    std::function<void(Database &)> beforeConnect;
    std::function<void(Database &)> afterConnect;
    std::function<void(Database &)> beforeDisconnect;

    void open();   // throws fb::Error
    void close();  // ends every transaction by its default action, closes every statement
    bool connected() const { return m_attachment != nullptr; }
    void setConnected(bool on);
    // Whether the attachment still answers (a cheap round trip); false when not connected.
    bool testConnected();
    // Forgets the attachment without talking to the engine (after the connection is lost).
    void forceClose();
    // Forgets the engine's side of a lost connection while the program's side stays: open
    // datasets keep the rows they hold and what is being edited in them, transactions stay
    // active to their owners (what they had not committed is gone with the connection), and
    // the next statement attaches again (connectionRestored). Nothing when not connected.
    void forgetLostConnection();
    // Lost and not attached again since.
    bool connectionLostSince() const { return m_lost; }

    // Creates the database file (dialect 3) and stays connected to it. `charset` is the
    // database's default character set, `collation` its default collation (may be empty).
    // A `pageSize` of 0 leaves the page size to the server's default.
    void createDatabase(int pageSize = 4096, const QString &charset = QStringLiteral("WIN1250"),
                        const QString &collation = {});
    void dropDatabase();

    const std::vector<Transaction *> &transactions() const { return m_transactions; }

    // Host part of the name ("" for a local file) and the file path on that host.
    static void splitName(const QString &name, QString *host, QString *path);

    // Database dialect-3 server version text, e.g. "LI-V3.0.11.33637".
    QString serverVersion();

signals:
    // Attached again after forgetLostConnection.
    void connectionRestored();

private:
    friend class Transaction;
    friend class Statement;
    friend struct detail::Handles;
    Firebird::IAttachment *handle() const { return m_attachment; }
    Firebird::IAttachment *handleOrThrow();
    void attach();
    void attachTransaction(Transaction *t);
    void detachTransaction(Transaction *t);
    void attachStatement(Statement *s);
    void detachStatement(Statement *s);
    std::vector<unsigned char> buildDpb(bool forCreate, int pageSize, const QString &charset,
                                        const QString &collation) const;

    QString m_name;
    QStringList m_params;
    Charset m_charset = Charset::Utf8;
    int m_forcedWritesAtOpen = -1;
    int m_cachePages = 0;
    Transaction *m_defaultTransaction = nullptr;
    Firebird::IAttachment *m_attachment = nullptr;
    bool m_lost = false;
    std::vector<Transaction *> m_transactions;
    std::vector<Statement *> m_statements;
};

} // namespace fb
