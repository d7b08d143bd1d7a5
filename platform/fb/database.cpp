/*
 * Holds one attachment to a Firebird database and tells the transactions and statements registered
 * with it when that attachment ends. A connection goes from the parameter lines through buildDpb
 * into attach, which is reached from open or, after a loss, from handleOrThrow. m_attachment and
 * m_lost together give three states: attached, closed, and lost but attached again on the next
 * need. When the attachment goes, statements are told first, then transactions, and the engine's
 * handle is given up last.
 */
#include "database.h"
#include "private/fbapi.h"
#include "statement.h"
#include "transaction.h"

#include <QFile>
#include <sys/files.h>
#include <QRegularExpression>

#include <algorithm>

namespace fb {

namespace detail {

Xpb::Xpb(unsigned kind) : m_b(detail::util()->getXpbBuilder(&m_st, kind, nullptr, 0)) { m_st.check(); }
Xpb::~Xpb() { if (m_b) m_b->dispose(); }
void Xpb::tag(unsigned char t) { m_b->insertTag(&m_st, t); m_st.check(); }
void Xpb::integer(unsigned char t, int v) { m_b->insertInt(&m_st, t, v); m_st.check(); }
// The builder takes a zero-terminated text, so a value ends at its first zero byte.
void Xpb::string(unsigned char t, const QByteArray &v) { m_b->insertString(&m_st, t, v.constData()); m_st.check(); }
std::vector<unsigned char> Xpb::bytes()
{
    // The buffer belongs to the builder and goes with it on dispose, so the bytes are copied out.
    const unsigned n = m_b->getBufferLength(&m_st);
    m_st.check();
    const unsigned char *p = m_b->getBuffer(&m_st);
    m_st.check();
    return std::vector<unsigned char>(p, p + n);
}

} // namespace detail

using detail::Status;
using detail::Xpb;

Database::Database(QObject *parent) : QObject(parent) {}

// close may throw, from beforeDisconnect for one, and a destructor must not; forceClose then ends
// the connection without asking the engine.
Database::~Database()
{
    try {
        close();
    } catch (...) {
        forceClose();
    }
    // Transactions and statements are not owned here and may outlive the database, so their
    // pointers back to it are cleared.
    for (Transaction *t : m_transactions)
        t->m_db = nullptr;
    for (Statement *s : m_statements)
        s->m_db = nullptr;
}

void Database::setDatabaseName(const QString &name)
{
    if (connected() && name != m_name)
        throw Error(QStringLiteral("Nie można zmienić nazwy otwartej bazy danych."));
    m_name = name;
}

// The first line with this name wins, whatever its case. Only the ends of the line are trimmed: "
// Role=ADMIN " gives "ADMIN".
QString Database::param(const QString &name) const
{
    const QString prefix = name.toLower() + QLatin1Char('=');
    for (const QString &line : m_params)
        if (line.trimmed().toLower().startsWith(prefix))
            return line.trimmed().mid(prefix.size());
    return {};
}

// Every line of this name goes before the new one is added at the end, so a name set here stands
// once in the list.
void Database::setParam(const QString &name, const QString &value)
{
    const QString prefix = name.toLower() + QLatin1Char('=');
    m_params.erase(std::remove_if(m_params.begin(), m_params.end(),
                                  [&](const QString &l) { return l.trimmed().toLower().startsWith(prefix); }),
                   m_params.end());
    m_params << name + QLatin1Char('=') + value;
}

void Database::setDefaultTransaction(Transaction *t)
{
    // A transaction that already has a default database keeps it; one without gets this database.
    // Null just clears the default.
    m_defaultTransaction = t;
    if (t && !t->defaultDatabase())
        t->setDefaultDatabase(this);
}

// "serwer/3050:/db/a.fdb" gives host "serwer/3050" and path "/db/a.fdb"; "C:\db\a.fdb" matches no
// host form and is a path as a whole. The path is group 3, because group 2 is the port inside the
// bracketed form. Either output may be null.
void Database::splitName(const QString &name, QString *host, QString *path)
{
    // "host:path" or "host/port:path"; a one-letter host before ':' is a drive letter.
    static const QRegularExpression re(QStringLiteral("^([^:/\\\\]{2,}|[^:/\\\\]+/\\d+|\\[[^\\]]+\\](/\\d+)?):(.+)$"));
    const auto m = re.match(name);
    if (m.hasMatch()) {
        if (host) *host = m.captured(1);
        if (path) *path = m.captured(3);
    } else {
        if (host) host->clear();
        if (path) *path = name;
    }
}

// Parameter lines with other names are passed over. The collation is not used here, since
// createDatabase sets it with a statement once the file exists.
std::vector<unsigned char> Database::buildDpb(bool forCreate, int pageSize, const QString &charset,
                                              const QString &) const
{
    Xpb dpb(Firebird::IXpbBuilder::DPB);
    QString ctype = QStringLiteral("UTF8");
    for (const QString &raw : m_params) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        const QByteArray value = (eq < 0 ? QString() : line.mid(eq + 1)).toUtf8();
        if (key == QLatin1String("user_name") || key == QLatin1String("user"))
            dpb.string(isc_dpb_user_name, value);
        else if (key == QLatin1String("password"))
            dpb.string(isc_dpb_password, value);
        else if (key == QLatin1String("lc_ctype"))
            ctype = QString::fromUtf8(value);
        else if (key == QLatin1String("sql_role_name") || key == QLatin1String("role"))
            dpb.string(isc_dpb_sql_role_name, value);
    }
    // Texts always reach the program as UTF-8, whatever a caller's parameter lines say;
    // the database keeps its own character set.
    Q_UNUSED(ctype);
    dpb.string(isc_dpb_lc_ctype, m_charset == Charset::Win1250 ? QByteArrayLiteral("WIN1250") : QByteArrayLiteral("UTF8"));
    // The file name is given as UTF-8, which the engine would otherwise read in the system's
    // character set: ASCII where no locale is set, which no Polish letter passes.
    dpb.tag(isc_dpb_utf8_filename);
    // Creation leaves this item out, so a mode chosen beforehand reaches a new file only at a
    // later open.
    if (!forCreate && m_forcedWritesAtOpen >= 0)
        dpb.integer(isc_dpb_force_write, m_forcedWritesAtOpen);
    if (m_cachePages > 0)
        dpb.integer(isc_dpb_num_buffers, m_cachePages);
    if (forCreate) {
        dpb.integer(isc_dpb_sql_dialect, 3);
        if (pageSize > 0)
            dpb.integer(isc_dpb_page_size, pageSize);
        // The default character set of the stored data, separate from the connection's lc_ctype
        // above: a WIN1250 database is still talked to in UTF-8.
        if (!charset.isEmpty())
            dpb.string(isc_dpb_set_db_charset, charset.toUtf8());
    }
    return dpb.bytes();
}

// Runs no hooks. m_attachment is set only after the check, so a failed attempt leaves the object
// unattached and m_lost as it was.
void Database::attach()
{
    const auto dpb = buildDpb(false, 0, {}, {});
    Status st;
    Firebird::IAttachment *att =
        detail::provider()->attachDatabase(&st, m_name.toUtf8().constData(), unsigned(dpb.size()), dpb.data());
    st.check();
    m_attachment = att;
}

void Database::open()
{
    if (connected())
        return;
    if (m_lost) {
        // Back after a lost connection: the transactions and datasets are still the owners';
        // the connect guard, which would end them, is for a first connection.
        handleOrThrow();
        return;
    }
    if (beforeConnect)
        beforeConnect(*this);
    // beforeConnect is given this database and may have opened it itself; a second attach would
    // overwrite the first handle.
    if (connected())
        return;
    attach();
    // Runs for a first connection only; attaching again after a loss is told by connectionRestored
    // instead.
    if (afterConnect)
        afterConnect(*this);
}

// Runs none of the connect hooks. Once the file is made the object is connected, and stays so even
// if the collation step then throws.
void Database::createDatabase(int pageSize, const QString &charset, const QString &collation)
{
    if (connected())
        throw Error(QStringLiteral("Baza danych jest już otwarta."));
    const auto dpb = buildDpb(true, pageSize, charset, collation);
    Status st;
    Firebird::IAttachment *att =
        detail::provider()->createDatabase(&st, m_name.toUtf8().constData(), unsigned(dpb.size()), dpb.data());
    st.check();
    m_attachment = att;
    QString host, path;
    splitName(m_name, &host, &path);
    // The books are their owner's (or the installation's sharing group's) alone.
    if (host.isEmpty())
        sys::protectDataFile(path);
    // Done in a transaction of its own, apart from the registered ones. WIN1250 with PXW_PLK
    // becomes "ALTER CHARACTER SET WIN1250 SET DEFAULT COLLATION PXW_PLK".
    if (!collation.isEmpty() && !charset.isEmpty()) {
        Firebird::ITransaction *tra = m_attachment->startTransaction(&st, 0, nullptr);
        st.check();
        const QByteArray sql = "ALTER CHARACTER SET " + charset.toUtf8() + " SET DEFAULT COLLATION " + collation.toUtf8();
        m_attachment->execute(&st, tra, 0, sql.constData(), 3, nullptr, nullptr, nullptr, nullptr);
        if (st.failed()) {
            // The rollback reports into a second status, so st still holds the statement's error
            // for the check that throws it.
            Status st2;
            tra->rollback(&st2);
            st.check();
        }
        tra->commit(&st);
        st.check();
    }
}

void Database::dropDatabase()
{
    // Dropping needs an attachment, so a closed database is opened first, with its hooks.
    if (!connected())
        open();
    // A copy of the list is walked, so a statement that detaches itself meanwhile does not upset
    // the loop.
    for (Statement *s : std::vector<Statement *>(m_statements))
        s->databaseClosing();
    for (Transaction *t : m_transactions)
        t->onDatabaseClosing();
    Status st;
    m_attachment->dropDatabase(&st);
    st.check();
    m_attachment = nullptr;
}

void Database::close()
{
    if (m_lost) {
        // Closing what a lost connection left: nothing to tell the engine.
        m_lost = false;
        for (Statement *s : std::vector<Statement *>(m_statements))
            s->databaseClosing();
        for (Transaction *t : std::vector<Transaction *>(m_transactions))
            t->forget();
        return;
    }
    if (!connected())
        return;
    // Runs while the attachment, statements and transactions are still in place, so the handler
    // can use them.
    if (beforeDisconnect)
        beforeDisconnect(*this);
    for (Statement *s : std::vector<Statement *>(m_statements))
        s->databaseClosing();
    for (Transaction *t : std::vector<Transaction *>(m_transactions))
        t->onDatabaseClosing();
    Status st;
    m_attachment->detach(&st);
    // A successful detach also releases the interface; only after a failed one is the release left
    // to do here.
    if (st.failed()) {
        // A lost connection cannot be detached cleanly; forget it all the same.
        m_attachment->release();
    }
    m_attachment = nullptr;
}

// Unlike forceClose this sets m_lost, which lets handleOrThrow attach again. The handles of
// statements and transactions came from this attachment, so they are dropped before it is
// released.
void Database::forgetLostConnection()
{
    if (!m_attachment)
        return;
    for (Statement *s : std::vector<Statement *>(m_statements))
        s->forgetHandles();
    for (Transaction *t : m_transactions)
        t->connectionLost();
    m_attachment->release();
    m_attachment = nullptr;
    m_lost = true;
}

void Database::forceClose()
{
    // With the mark cleared, the next use fails as on a closed database instead of attaching
    // again.
    m_lost = false;
    for (Statement *s : std::vector<Statement *>(m_statements))
        s->databaseClosing();
    for (Transaction *t : m_transactions)
        t->forget();
    if (m_attachment)
        m_attachment->release();
    m_attachment = nullptr;
}

void Database::setConnected(bool on)
{
    if (on)
        open();
    else
        close();
}

bool Database::testConnected()
{
    if (!m_attachment)
        return false;
    // The status is read and not checked, so a dead connection gives false rather than an
    // exception. The attachment is kept; dropping it is up to the caller.
    Status st;
    m_attachment->ping(&st);
    return !st.failed();
}

// The way to the attachment for work that needs one, and the place where a lost connection comes
// back. If attach throws, m_lost stays set and the next call tries again.
Firebird::IAttachment *Database::handleOrThrow()
{
    if (!m_attachment && m_lost) {
        attach();
        // Cleared before the signal, so a slot that calls close takes the ordinary path and
        // detaches the new attachment.
        m_lost = false;
        emit connectionRestored();
    }
    if (!m_attachment)
        throw Error(QStringLiteral("Baza danych nie jest otwarta: ") + m_name);
    return m_attachment;
}

QString Database::serverVersion()
{
    Status st;
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[256] = {};
    handleOrThrow()->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    st.check();
    // The answer is the item byte, two bytes of length, a count of texts, then the first text's
    // length at 4 and its characters from 5. Only that first text is returned.
    if (buffer[0] != isc_info_firebird_version)
        return {};
    const int len = buffer[4];
    return QString::fromLatin1(reinterpret_cast<const char *>(buffer + 5), len);
}

void Database::attachTransaction(Transaction *t)
{
    if (std::find(m_transactions.begin(), m_transactions.end(), t) == m_transactions.end())
        m_transactions.push_back(t);
}

void Database::detachTransaction(Transaction *t)
{
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), t), m_transactions.end());
    // The default is cleared along with the registration, so it cannot point to a transaction that
    // has left.
    if (m_defaultTransaction == t)
        m_defaultTransaction = nullptr;
}

void Database::attachStatement(Statement *s)
{
    if (std::find(m_statements.begin(), m_statements.end(), s) == m_statements.end())
        m_statements.push_back(s);
}

void Database::detachStatement(Statement *s)
{
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), s), m_statements.end());
}

} // namespace fb
