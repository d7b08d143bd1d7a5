/*
 * Carries a statement from text to parameters, prepared handle, execution and rows, and gives
 * everything back in reverse order. m_preparedText is the key: params() and prepare() compare it
 * with the current text to decide whether the parsed names and the handle still apply. Execution
 * either opens a cursor, registered with its transaction until closeCursor(), or runs to
 * completion and may return one row of output. Fetched rows land in the buffer of m_out, from
 * which they are read singly or appended to a row buffer.
 */
#include "statement.h"
#include "database.h"
#include "transaction.h"
#include "private/message.h"
#include "private/rowbuffer.h"

#include <sys/codepage.h>

#include <QRegularExpression>

#include <cstring>

namespace fb {

using detail::MessageLayout;
using detail::Status;

namespace {

// A selectable procedure may write, so a select from one counts as a change.
bool selectsFromProcedure(const QString &text)
{
    // A name followed by a parenthesis is needed: "FROM MY_PROC(1)" matches, "FROM ORDERS" and
    // "FROM (SELECT ..." do not.
    static const QRegularExpression re(QStringLiteral("\\b(FROM|JOIN)\\s+[A-Za-z][A-Za-z0-9_$]*\\s*\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    return text.contains(re);
}

} // namespace

Statement::Statement() = default;

Statement::~Statement()
{
    unprepare();
    if (m_db)
        m_db->detachStatement(this);
}

void Statement::setDatabase(Database *db)
{
    if (db == m_db)
        return;
    // The cursor and the handle belong to the old attachment, so they go while m_db still points
    // to it.
    closeCursor();
    unprepare();
    if (m_db)
        m_db->detachStatement(this);
    m_db = db;
    if (m_db)
        m_db->attachStatement(this);
}

Transaction *Statement::transaction() const
{
    if (m_tr)
        return m_tr;
    return m_db ? m_db->defaultTransaction() : nullptr;
}

void Statement::setTransaction(Transaction *t)
{
    if (t == m_tr)
        return;
    // Only the cursor is tied to the transaction; the prepared statement belongs to the attachment
    // and is kept.
    closeCursor();
    m_tr = t;
}

void Statement::setParamCheck(bool check)
{
    if (check == m_paramCheck)
        return;
    closeCursor();
    unprepare();
    m_paramCheck = check;
    // Clearing the remembered text makes the next params() or prepare() parse again under the new
    // setting.
    m_preparedText.clear();
    m_parsed = ParsedSql();
    m_params.rebuild({});
}

void Statement::parseText(const QString &text)
{
    if (m_paramCheck) {
        m_parsed = parseNamedParams(text);
    } else {
        // Without parameter checking the text goes to the engine as written, colons included.
        m_parsed.text = text;
        m_parsed.names.clear();
    }
    m_params.rebuild(m_parsed.names);
    // The text as given is remembered, not the rewritten one, because later comparisons are made
    // with sqlText().
    m_preparedText = text;
    m_fromProcedure = selectsFromProcedure(m_parsed.text);
}

Params &Statement::params()
{
    // Parameters are known from the text without asking the engine.
    const QString text = sqlText();
    if (text != m_preparedText) {
        // parseText() is about to record the new text as prepared; were the old handle kept,
        // ensurePrepared() would see a match and run the old statement.
        unprepare();
        parseText(text);
    }
    return m_params;
}

void Statement::prepare()
{
    if (!m_db)
        throw Error(QStringLiteral("Zapytanie nie ma przypisanej bazy danych."));
    Transaction *tr = cursorTransaction();
    if (!tr)
        throw Error(QStringLiteral("Zapytanie nie ma przypisanej transakcji."));
    const QString text = sqlText();
    if (m_stmt && text == m_preparedText)
        return;
    closeCursor();
    unprepare();
    if (text.trimmed().isEmpty())
        throw Error(QStringLiteral("Puste zapytanie SQL."));
    // This rebuilds the parameters even if params() has already parsed the same text, so values
    // set before the prepare rely on rebuild() keeping them.
    parseText(text);
    Firebird::IAttachment *att = m_db->handleOrThrow();
    Firebird::ITransaction *tra = tr->handleOrStart();
    // The statement's text goes in the attachment's character set.
    const QByteArray utf8 =
        m_db->charset() == Database::Charset::Win1250 ? sys::toCp1250(m_parsed.text) : m_parsed.text.toUtf8();
    Status st;
    // The 3 is the SQL dialect, in which double quotes delimit identifiers, as quoteIdentifier()
    // expects. The result reaches m_stmt only after the check, so a failed prepare leaves no
    // handle behind.
    Firebird::IStatement *stmt = att->prepare(&st, tra, unsigned(utf8.size()), utf8.constData(), 3,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    m_stmt = stmt;
    Firebird::IMessageMetadata *out = m_stmt->getOutputMetadata(&st);
    st.check();
    m_out = std::make_unique<MessageLayout>(out);
    m_in.reset();
}

void Statement::unprepare()
{
    closeCursor();
    if (m_stmt) {
        Status st;
        m_stmt->free(&st);
        // A successful free() also gives up the interface; after a failed one the reference is
        // still held and has to be released. closeCursor() follows the same rule.
        if (st.failed())
            m_stmt->release();
        m_stmt = nullptr;
    }
    m_in.reset();
    m_out.reset();
}

void Statement::ensurePrepared()
{
    if (!m_stmt || sqlText() != m_preparedText)
        prepare();
}

// False before a prepare. A statement with output but no cursor, such as EXECUTE PROCEDURE, also
// gives false and takes the execute path.
bool Statement::returnsRows() const
{
    if (!m_stmt)
        return false;
    Status st;
    const unsigned type = m_stmt->getType(&st);
    st.check();
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

Statement::Keep Statement::keepAcrossEnd(int *)
{
    return Keep::Cannot;
}

void Statement::reopenAfterEnd(int) {}

void Statement::databaseClosing()
{
    // The subclass lets go of its rows first, while the handles still exist.
    transactionEnding();
    unprepare();
}

// Drops the references without calling close() or free(), so no engine error can arise here. The
// text and parameters stay, and the next run prepares afresh.
void Statement::forgetHandles()
{
    if (m_cursor)
        m_cursor->release();
    m_cursor = nullptr;
    if (m_cursorTransaction) {
        m_cursorTransaction->detachStatement(this);
        m_cursorTransaction = nullptr;
    }
    if (m_stmt)
        m_stmt->release();
    m_stmt = nullptr;
    m_in.reset();
    m_out.reset();
}

void Statement::bindInput(Transaction *tr)
{
    Status st;
    Firebird::IMessageMetadata *described = m_stmt->getInputMetadata(&st);
    st.check();
    std::vector<QVariant> values;
    values.reserve(std::size_t(m_parsed.names.size()));
    // Values follow the order of the parsed names; a name listed twice takes the same parameter
    // both times, and one without a parameter is sent as NULL.
    for (const QString &name : m_parsed.names) {
        const Param *p = m_params.find(name);
        values.push_back(p ? p->value() : QVariant());
    }
    if (!m_in)
        m_in = std::make_unique<MessageLayout>();
    try {
        detail::buildInput(*m_in, described, values, m_db->handleOrThrow(), tr->handleOrStart());
    } catch (...) {
        // The metadata reference is owned here, so it is released on the failing path as well as
        // the normal one.
        described->release();
        throw;
    }
    described->release();
}

void Statement::executeStatement(std::vector<QVariant> *singletonOut)
{
    ensurePrepared();
    closeCursor();
    const bool rows = returnsRows();
    // Rows are read in the cursor's transaction, which a subclass may set apart; everything else
    // runs in transaction().
    Transaction *tr = rows ? cursorTransaction() : transaction();
    if (!tr)
        throw Error(QStringLiteral("Zapytanie nie ma przypisanej transakcji."));
    Firebird::ITransaction *tra = tr->handleOrStart();
    bindInput(tr);
    Status st;
    Firebird::IMessageMetadata *inMeta = m_in->count() ? m_in->meta : nullptr;
    unsigned char *inBuf = m_in->count() ? m_in->buffer.data() : nullptr;
    m_rowsAffected = 0;
    if (rows) {
        // Set before the cursor opens, so the transaction counts as changed even if the call then
        // fails.
        if (m_fromProcedure)
            tr->m_changed = true;
        m_cursor = m_stmt->openCursor(&st, tra, inMeta, inBuf, m_out->meta, 0);
        st.check();
        // Registered only once the cursor is open, so the transaction can reach this statement
        // before it ends; closeCursor() undoes it.
        m_cursorTransaction = tr;
        tr->attachStatement(this);
        return;
    }
    const bool hasOutput = m_out && m_out->count() > 0;
    tr->m_changed = true;
    m_stmt->execute(&st, tra, inMeta, inBuf, hasOutput ? m_out->meta : nullptr,
                    hasOutput ? m_out->buffer.data() : nullptr);
    st.check();
    m_rowsAffected = unsigned(m_stmt->getAffectedRecords(&st));
    // The statement has already run, so failing to get the row count is not treated as an error.
    st.clear();
    // Without output the caller's vector is left as it was; Sql::execQuery() relies on its own
    // close() to have emptied it.
    if (singletonOut && hasOutput) {
        singletonOut->clear();
        for (int i = 0; i < m_out->count(); ++i)
            singletonOut->push_back(detail::readValue(*m_out, i, m_db->handleOrThrow(), tra));
    }
}

bool Statement::fetchNextRow()
{
    if (!m_cursor)
        return false;
    Status st;
    // Each fetch overwrites the same buffer, so the previous row must be read or copied before
    // this. At the end of the rows the result is false and the cursor stays open.
    const int rc = m_cursor->fetchNext(&st, m_out->buffer.data());
    st.check();
    return rc == Firebird::IStatus::RESULT_OK;
}

// Harmless to repeat: both pointers are cleared, so a second call does nothing.
void Statement::closeCursor()
{
    if (m_cursor) {
        Status st;
        m_cursor->close(&st);
        if (st.failed())
            m_cursor->release();
        m_cursor = nullptr;
    }
    if (m_cursorTransaction) {
        m_cursorTransaction->detachStatement(this);
        m_cursorTransaction = nullptr;
    }
}

const MessageLayout &Statement::outputLayout() const
{
    if (!m_out)
        throw Error(QStringLiteral("Zapytanie nie jest przygotowane."));
    return *m_out;
}

// The types chosen here must stay in step with the widths appendOutputRow() writes, for example
// Int16 with 2 bytes and Timestamp with 8.
std::vector<StorageColumn> Statement::storageLayout() const
{
    std::vector<StorageColumn> out;
    for (const detail::MessageColumn &c : outputLayout().cols) {
        StorageColumn s{StorageType::Text};
        // The engine gives decimal places as a negative scale: a NUMERIC(9,2) column has -2,
        // stored here as 2, so the integer 1234 stands for 12.34.
        s.scale = -c.scale;
        switch (c.type) {
        case SQL_TEXT: case SQL_VARYING: s.type = c.charset == 1 ? StorageType::Bytes : StorageType::Text; break;
        case SQL_SHORT: s.type = StorageType::Int16; break;
        case SQL_LONG: s.type = StorageType::Int32; break;
        case SQL_INT64: s.type = StorageType::Int64; break;
        case SQL_FLOAT: s.type = StorageType::Float; break;
        case SQL_DOUBLE: case SQL_D_FLOAT: s.type = StorageType::Double; break;
        case SQL_TYPE_DATE: s.type = StorageType::Date; break;
        case SQL_TYPE_TIME: s.type = StorageType::Time; break;
        case SQL_TIMESTAMP: s.type = StorageType::Timestamp; break;
        case SQL_BOOLEAN: s.type = StorageType::Bool; break;
        case SQL_BLOB: s.type = StorageType::Bytes; s.textBlob = c.subType == 1; break;
        default:
            throw Error(QStringLiteral("Nieobsługiwany typ kolumny %1 (%2)").arg(c.alias).arg(c.type));
        }
        out.push_back(s);
    }
    return out;
}

QVariant Statement::outputValue(int column) const
{
    // A blob is read through a transaction, so the one the cursor was opened in comes first;
    // output without a cursor uses transaction().
    return detail::readValue(outputLayout(), column, m_db->handleOrThrow(),
                             m_cursorTransaction ? m_cursorTransaction->handle() : transaction()->handle());
}

namespace {

// The row buffer keeps texts as UTF-8; a single-byte attachment's texts are converted once here.
void textBytes(RowBuffer::Writer &w, const detail::MessageColumn &c, const char *p, unsigned n)
{
    if (detail::isWin1250(c.charset)) {
        // fromRawData() does not copy, which is enough because the text is converted before p can
        // change.
        const QByteArray utf8 = sys::fromCp1250(QByteArray::fromRawData(p, qsizetype(n))).toUtf8();
        w.bytes(utf8.constData(), std::size_t(utf8.size()));
    } else {
        w.bytes(p, n);
    }
}

} // namespace

// Needs a fetched row and an open cursor, since blobs are read through m_cursorTransaction. Each
// column writes exactly one entry, in order, so the entries stay aligned with the columns.
void Statement::appendOutputRow(RowBuffer &buffer)
{
    const MessageLayout &m = *m_out;
    RowBuffer::Writer w = buffer.beginRow();
    for (int i = 0; i < m.count(); ++i) {
        if (m.isNull(i)) {
            w.null();
            continue;
        }
        const detail::MessageColumn &c = m.cols[std::size_t(i)];
        const unsigned char *p = m.data(i);
        switch (c.type) {
        case SQL_TEXT: {
            // CHAR values arrive padded to the full length: "AB" in a CHAR(5) is cut from 5 bytes
            // to 2. A value of spaces alone becomes an empty text, not NULL.
            unsigned n = c.length;
            while (n > 0 && p[n - 1] == ' ')
                --n;
            textBytes(w, c, reinterpret_cast<const char *>(p), n);
            break;
        }
        case SQL_VARYING: {
            unsigned short n;
            // The text follows a two-byte length, so it starts at p + 2.
            std::memcpy(&n, p, 2);
            textBytes(w, c, reinterpret_cast<const char *>(p + 2), n);
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            // The whole blob is copied into the row, so it can be read later without the
            // transaction.
            const QByteArray data = detail::readBlob(m_db->handleOrThrow(), m_cursorTransaction->handle(), id);
            textBytes(w, c, data.constData(), unsigned(data.size()));
            break;
        }
        case SQL_FLOAT: w.fixed(p, 4); break;
        case SQL_SHORT: w.fixed(p, 2); break;
        case SQL_LONG: case SQL_TYPE_DATE: case SQL_TYPE_TIME: w.fixed(p, 4); break;
        case SQL_INT64: case SQL_DOUBLE: case SQL_D_FLOAT: case SQL_TIMESTAMP: w.fixed(p, 8); break;
        case SQL_BOOLEAN: w.fixed(p, 1); break;
        default: w.null(); break;
        }
    }
    buffer.endRow();
}

} // namespace fb
