/*
 * Runs an SQL statement as a data set: opening executes it, rows are fetched one by one into a
 * RowBuffer, and edited rows are written back with the statements of an UpdateSql. Those writes,
 * and the re-reading of a row, go through runUpdateStatement(), which fills parameters from the
 * row's columns by name. The cursor can run in a read transaction of its own while writes use
 * transaction(). When a transaction ends, keepAcrossEnd() decides whether the rows can stay, and
 * reopenAfterEnd() restores the position it saved.
 */
#include "query.h"
#include "database.h"
#include "sql.h"
#include "transaction.h"
#include "updatesql.h"
#include "private/message.h"
#include "private/rowbuffer.h"

#include <sys/decimal.h>

namespace fb {

Query::Query(QObject *parent) : DataSet(parent) {}

Query::Query(Database *db, Transaction *tr, QObject *parent) : DataSet(parent)
{
    setDatabase(db);
    setTransaction(tr);
}

Query::~Query()
{
    // A query goes with its owner, and a window deletes its children only once its own part is
    // gone: it closes without a word to its listeners or to the owner's handlers, which may be
    // half destroyed by then.
    beforeClose = nullptr;
    afterClose = nullptr;
    disableControls();
    // An exception leaving a destructor would end the program, so a failing close is swallowed.
    try {
        close();
    } catch (...) {
    }
}

void Query::doOpenCursor()
{
    // The check for a cursor comes after the execution, so a statement without a result has
    // already run when the error is thrown; execSql() is the call for those.
    executeStatement();
    if (!cursorOpen())
        throw Error(QStringLiteral("Zapytanie nie zwraca wierszy: ") + sqlText().left(200));
}

bool Query::doFetchRow(RowBuffer &rows)
{
    if (!fetchNextRow())
        return false;
    appendOutputRow(rows);
    return true;
}

std::vector<StorageColumn> Query::doStorage() const
{
    return storageLayout();
}

void Query::doCloseCursor()
{
    closeCursor();
}

std::vector<DataSet::ColumnInfo> Query::doColumns() const
{
    std::vector<ColumnInfo> out;
    for (const detail::MessageColumn &c : outputLayout().cols) {
        ColumnInfo info;
        info.name = c.alias.isEmpty() ? c.field : c.alias;
        info.origin = c.relation.isEmpty() ? QString() : c.relation + QLatin1Char('.') + c.field;
        info.nullable = c.nullable;
        // The engine gives the scale as zero or negative, ColumnInfo wants digits after the point:
        // -2 becomes 2.
        info.scale = -c.scale;
        info.precision = 0;
        info.size = int(c.length);
        switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING:
            info.type = FieldType::String;
            // The length is in bytes; for charset 4 it is divided by four, so 80 bytes give a size
            // of 20.
            info.size = c.charset == 4 ? int(c.length / 4) : int(c.length);
            break;
        // Precision follows the width of the storage, not the declaration: a NUMERIC(5,2) kept as
        // SQL_LONG reports 9.
        case SQL_SHORT: info.type = c.scale ? FieldType::Decimal : FieldType::SmallInt; info.precision = 4; break;
        case SQL_LONG: info.type = c.scale ? FieldType::Decimal : FieldType::Integer; info.precision = 9; break;
        case SQL_INT64: info.type = c.scale ? FieldType::Decimal : FieldType::BigInt; info.precision = 18; break;
        case SQL_FLOAT: info.type = FieldType::Float; break;
        case SQL_DOUBLE: case SQL_D_FLOAT: info.type = FieldType::Double; break;
        case SQL_TYPE_DATE: info.type = FieldType::Date; break;
        case SQL_TYPE_TIME: info.type = FieldType::Time; break;
        case SQL_TIMESTAMP: info.type = FieldType::Timestamp; break;
        case SQL_BOOLEAN: info.type = FieldType::Boolean; break;
        case SQL_BLOB: info.type = c.subType == 1 ? FieldType::Memo : FieldType::Blob; break;
        default: info.type = FieldType::Unknown; break;
        }
        out.push_back(info);
    }
    return out;
}

// Runs one statement with its parameters taken from the row and returns the number of rows
// affected. With `refreshed` given, the first row of the result is laid over a copy of `row`, so
// columns the statement does not select keep their values; when no row comes back, `refreshed` is
// left empty and the return is 0.
unsigned Query::runUpdateStatement(const QStringList &text, const std::vector<QVariant> &row,
                                   const std::vector<QVariant> &old, std::vector<QVariant> *refreshed)
{
    Sql sql(database(), transaction());
    sql.setSql(text);
    Params &ps = sql.params();
    for (int i = 0; i < ps.count(); ++i) {
        Param &p = ps[i];
        const QString name = p.name();
        // The full name is tried before any prefix, so a column really called OLD_PRICE wins over
        // the old value of PRICE.
        int col = columnIndex(name);
        if (col >= 0) {
            p.setValue(row[std::size_t(col)]);
            continue;
        }
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            col = columnIndex(name.mid(4));
            if (col >= 0) {
                // Without old values, as for a new row, :OLD_X takes the current value of X.
                p.setValue(old.empty() ? row[std::size_t(col)] : old[std::size_t(col)]);
                continue;
            }
        }
        if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) {
            col = columnIndex(name.mid(4));
            if (col >= 0) {
                p.setValue(row[std::size_t(col)]);
                continue;
            }
        }
        throw Error(QStringLiteral("Parametr :%1 nie odpowiada żadnemu polu zbioru %2.").arg(name, objectName()));
    }
    sql.execQuery();
    if (refreshed) {
        refreshed->clear();
        if (sql.eof())
            return 0;
        *refreshed = row;
        for (int i = 0; i < sql.fieldCount(); ++i) {
            const int col = columnIndex(sql.fieldName(i));
            if (col >= 0)
                (*refreshed)[std::size_t(col)] = sql.field(i).value();
        }
    }
    return sql.rowsAffected();
}

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // NULL equals only NULL, whatever types the two variants have.
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an && bn;
    const int dec = qMetaTypeId<sys::Decimal>();
    if (a.metaType().id() == dec && b.metaType().id() == dec)
        return a.value<sys::Decimal>() == b.value<sys::Decimal>();
    return a == b;
}

// Looks only at the first word; an EXECUTE PROCEDURE or a text opening with a comment is not an
// UPDATE here, and doPostRow() then accepts zero affected rows.
bool isUpdate(const QStringList &text)
{
    return text.join(QLatin1Char(' ')).trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive);
}

} // namespace

// Writes only the columns that differ from `old`, and makes the WHERE fail if someone else has
// changed one of them meanwhile. With key ID and a changed NAME it builds: UPDATE T SET NAME =
// :NAME WHERE ID = :OLD_ID AND (NAME IS NOT DISTINCT FROM :OLD_NAME OR NAME IS NOT DISTINCT FROM
// :NAME). IS NOT DISTINCT FROM is used because = never matches two NULLs. The caller must have
// checked that update.table() is not null.
void Query::postChanges(const UpdateSql &update, const std::vector<QVariant> &row, const std::vector<QVariant> &old)
{
    const UpdateSql::Table &t = *update.table();
    QStringList set, where{t.key + QStringLiteral(" = :OLD_") + t.key};
    for (const QString &c : t.columns) {
        const int col = columnIndex(c);
        // With no old values, every column found in the data set counts as changed.
        if (col < 0 || (!old.empty() && sameValue(row[std::size_t(col)], old[std::size_t(col)])))
            continue;
        set << c + QStringLiteral(" = :") + c;
        // A column another save has already set to this value is no conflict.
        if (c.compare(t.key, Qt::CaseInsensitive) != 0 && !t.unchecked.contains(c, Qt::CaseInsensitive))
            where << QStringLiteral("(%1 IS NOT DISTINCT FROM :OLD_%1 OR %1 IS NOT DISTINCT FROM :%1)").arg(c);
    }
    if (set.isEmpty())
        return; // nothing changed, nothing to write
    // Stamp columns join after the empty check, so an unchanged stamp alone causes no write. They
    // add no condition to the WHERE, and one already in the list is skipped, since a column may be
    // assigned only once.
    for (const QString &c : t.stamp) {
        const int col = columnIndex(c);
        const QString assignment = c + QStringLiteral(" = :") + c;
        if (col >= 0 && t.columns.contains(c, Qt::CaseInsensitive) && !set.contains(assignment))
            set << assignment;
    }
    const QStringList text{QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")),
                           QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "))};
    // No row matched: it is gone, or a checked column holds neither the old nor the new value.
    if (runUpdateStatement(text, row, old, nullptr) == 0)
        throw RowChangedError(objectName());
}

void Query::doPostRow(bool inserting, const std::vector<QVariant> &row, const std::vector<QVariant> &old,
                      std::vector<QVariant> &refreshed)
{
    const QStringList &text = inserting ? m_update->insertSql : m_update->modifySql;
    // Needed even when postChanges() builds its own UPDATE: a data set without modifySql refuses
    // the edit.
    if (text.join(QString()).trimmed().isEmpty())
        throw Error(inserting ? QStringLiteral("Brak polecenia dopisania wiersza dla zbioru ") + objectName()
                              : QStringLiteral("Brak polecenia zmiany wiersza dla zbioru ") + objectName());
    if (!inserting && m_update->table()) {
        postChanges(*m_update, row, old);
    } else if (runUpdateStatement(text, row, old, nullptr) == 0 && !inserting && isUpdate(text)) {
        // The row the edit started from is no longer there to be changed.
        throw RowChangedError(objectName());
    }
    // Read after the write, so values the database itself fills in reach the buffer. Without
    // refreshSql, `refreshed` is left untouched.
    if (!m_update->refreshSql.join(QString()).trimmed().isEmpty())
        runUpdateStatement(m_update->refreshSql, row, old, &refreshed);
}

// False means either that there is no refreshSql or that the row was not found. The row serves as
// its own old values, so :OLD_ parameters work too.
bool Query::doRefreshRow(const std::vector<QVariant> &row, std::vector<QVariant> &stored)
{
    if (!m_update || m_update->refreshSql.join(QString()).trimmed().isEmpty())
        return false;
    runUpdateStatement(m_update->refreshSql, row, row, &stored);
    return !stored.empty();
}

void Query::doDeleteRow(const std::vector<QVariant> &row)
{
    if (m_update->deleteSql.join(QString()).trimmed().isEmpty())
        throw Error(QStringLiteral("Brak polecenia usunięcia wiersza dla zbioru ") + objectName());
    // The count is not looked at: a row already gone raises no error.
    runUpdateStatement(m_update->deleteSql, row, row, nullptr);
}

bool Query::doCanModify() const
{
    // doPostRow() and doDeleteRow() use m_update without testing it, so they rely on this having
    // been true.
    return m_update != nullptr && !unidirectional();
}

void Query::execSql()
{
    if (active())
        close();
    executeStatement();
    // Rows the statement may return are not read.
    closeCursor();
}

void Query::setReadTransaction(Transaction *t)
{
    if (t == m_read)
        return;
    // An open cursor belongs to the previous transaction, so the data set closes before the
    // switch. Null goes back to transaction().
    if (active())
        close();
    m_read = t;
}

Transaction *Query::cursorTransaction() const
{
    return m_read ? m_read : transaction();
}

// Called before the transaction ends. Kept means the rows can stay without a cursor, Reopen that
// reopenAfterEnd() is needed, Cannot that neither will do. With a null recNo the cursor is not
// closed and no position is given, but the remaining rows may still be fetched.
Statement::Keep Query::keepAcrossEnd(int *recNo)
{
    // A short result is read to its end rather than reopened (a head row, a dictionary).
    constexpr int kDoczytaj = 200;
    // Asking for one row more than the limit lets a remainder of exactly 200 rows run into its end
    // and count as fully fetched.
    if (active() && !allFetched() && !unidirectional() && fetchRows(kDoczytaj + 1) > 0)
        notifyRowsArrived();
    if (!active() || allFetched()) {
        // Every row is in the buffer: the cursor has nothing more to give.
        if (recNo)
            closeCursor();
        return Keep::Kept;
    }
    // Reopening would lose an unfinished edit, and a unidirectional set does not keep a position
    // to return to.
    if (isEditing() || unidirectional())
        return Keep::Cannot;
    if (recNo)
        *recNo = this->recNo();
    return Keep::Reopen;
}

// Returns to a row number, not to a key: if rows were added or removed meanwhile, another record
// may stand there. Controls are enabled again on both paths, since a missed call would leave them
// disabled.
void Query::reopenAfterEnd(int recNo)
{
    disableControls();
    try {
        open();
        if (recNo > 1)
            setRecNo(recNo);
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void Query::transactionEnding()
{
    // The cursor goes with the transaction; the rows go with the cursor.
    close();
}

} // namespace fb
