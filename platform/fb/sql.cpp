/*
 * Runs one statement without buffering its rows and reads the current row through small field
 * handles. execQuery() ends with either an open cursor on its first row or, when the statement
 * gives its output without a cursor, that output in m_singleton; m_eof, m_bof and valueAt() cover
 * both cases. The helpers further down build an Sql for each call and keep one order: text, then
 * parameters by position, then the run.
 */
#include "sql.h"
#include "database.h"
#include "transaction.h"
#include "private/message.h"
#include "private/variant.h"

#include <QRegularExpression>

namespace fb {

using namespace detail;

QString SqlField::name() const { return m_owner->fieldName(m_column); }
// The handle stores just the owner and a column number, so it reads the row the owner stands on
// now and must not outlive that Sql.
QVariant SqlField::value() const { return m_owner->valueAt(m_column); }
bool SqlField::isNull() const { return isNullValue(value()); }
QString SqlField::asString() const { return toText(value()); }
int SqlField::asInteger() const { return int(asInt64()); }
// When toInt64() yields nothing the result is 0, so ask isNull() where NULL and a stored zero must
// differ.
qint64 SqlField::asInt64() const { return toInt64(value()).value_or(0); }
double SqlField::asFloat() const { return toDouble(value()); }
sys::Decimal SqlField::asDecimal() const { return toDecimal(value(), 4).value_or(sys::Decimal()); }
QDateTime SqlField::asDateTime() const { return toDateTime(value()); }
QDate SqlField::asDate() const { return toDate(value()); }
QByteArray SqlField::asBytes() const { return toBytes(value()); }

Sql::Sql(QObject *parent) : QObject(parent) {}

Sql::Sql(Database *db, Transaction *tr, QObject *parent) : QObject(parent)
{
    setDatabase(db);
    setTransaction(tr);
}

Sql::~Sql()
{
    close();
}

void Sql::execQuery()
{
    close();
    executeStatement(&m_singleton);
    m_bof = true;
    if (cursorOpen()) {
        // Fetching the first row here makes eof() right at once, even for an empty result.
        m_eof = !fetchNextRow();
    } else {
        m_haveSingleton = !m_singleton.empty();
        m_eof = !m_haveSingleton;
    }
}

void Sql::close()
{
    // The prepared statement stays, so running the same text again needs no new prepare.
    closeCursor();
    m_singleton.clear();
    m_haveSingleton = false;
    m_eof = m_bof = true;
}

// For a select with one row, execQuery() leaves bof true and eof false; the first next() finds no
// further row, clears bof, sets eof and returns false.
bool Sql::next()
{
    if (m_eof)
        return false;
    if (cursorOpen()) {
        m_eof = !fetchNextRow();
    } else {
        m_eof = true;
    }
    m_bof = false;
    return !m_eof;
}

int Sql::fieldCount() const
{
    return m_out ? m_out->count() : 0;
}

QString Sql::fieldName(int i) const
{
    const auto &c = outputLayout().cols[std::size_t(i)];
    return c.alias.isEmpty() ? c.field : c.alias;
}

int Sql::fieldIndex(const QString &name) const
{
    if (!m_out)
        return -1;
    for (int i = 0; i < m_out->count(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

SqlField Sql::fieldByName(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Pole '%1' nie występuje w wyniku zapytania.").arg(name));
    return SqlField(this, i);
}

QVariant Sql::valueAt(int column) const
{
    if (m_haveSingleton)
        return std::size_t(column) < m_singleton.size() ? m_singleton[std::size_t(column)] : QVariant();
    if (!cursorOpen() || m_eof)
        return QVariant();
    return outputValue(column);
}

void Sql::transactionEnding()
{
    close();
}

Statement::Keep Sql::keepAcrossEnd(int *recNo)
{
    // Past its last row nothing is left to read; on a row its caller may still be reading.
    if (!m_eof)
        return Keep::Cannot;
    // A null recNo just asks the question; otherwise the cursor is closed here, while the
    // statement stays prepared and eof stays true.
    if (recNo)
        closeCursor();
    return Keep::Kept;
}

bool isPlainIdentifier(const QString &name)
{
    // One letter plus up to 62 more characters, so 63 at most.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

QString quoteIdentifier(const QString &name)
{
    // Doubling keeps an inner quote from ending the name: A"B becomes "A""B". Letter case is kept.
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

namespace {
void bindPositional(Sql &sql, const QVariantList &positional)
{
    // params() parses the current text, so setSql() must come first. Surplus values are ignored,
    // and parameters beyond the list are left unset.
    Params &ps = sql.params();
    for (int i = 0; i < ps.count() && i < positional.size(); ++i)
        ps[i].setValue(positional[i]);
}
} // namespace

void executeImmediate(Database &db, Transaction &tr, const QString &statement, const QVariantList &positional)
{
    Sql sql(&db, &tr);
    sql.setSql(statement);
    bindPositional(sql, positional);
    sql.execQuery();
}

std::unique_ptr<Sql> executeQuery(Database *db, Transaction *tr, const QString &statement, const QVariantList &positional)
{
    auto sql = std::make_unique<Sql>(db, tr);
    sql->setSql(statement);
    bindPositional(*sql, positional);
    sql->execQuery();
    return sql;
}

namespace {
QString generatorName(const QString &generator)
{
    // The name becomes part of the statement text, where no parameter can stand, hence the check
    // before use.
    const QString g = generator.trimmed();
    if (!isPlainIdentifier(g))
        throw Error(QStringLiteral("Niepoprawna nazwa generatora: ") + generator);
    return g.toUpper();
}
} // namespace

// With the generator at 41 and a step of 1 this returns 42; a step of 0 reads the value without
// moving it. A rollback does not take the step back.
qint64 generatorNext(Database &db, Transaction &tr, const QString &generator, qint64 step)
{
    Sql sql(&db, &tr);
    sql.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generatorName(generator)).arg(step));
    sql.execQuery();
    return sql.field(0).asInt64();
}

void setGenerator(Database &db, Transaction &tr, const QString &generator, qint64 value)
{
    Sql sql(&db, &tr);
    sql.setSql(QStringLiteral("SET GENERATOR %1 TO %2").arg(generatorName(generator)).arg(value));
    sql.execQuery();
}

} // namespace fb
