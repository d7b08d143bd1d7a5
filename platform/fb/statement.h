#pragma once
// What Sql and Query share: the statement text as lines, named parameters, the
// database and transaction it runs on, preparing and the row layout it returns.

#include "params.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace fb {

class Database;
class Transaction;
class RowBuffer;
struct StorageColumn;
namespace detail { struct MessageLayout; }

class Statement {
public:
    Statement();
    virtual ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Database *database() const { return m_db; }
    void setDatabase(Database *db);
    // Falls back to the database's default transaction when none is set.
    Transaction *transaction() const;
    void setTransaction(Transaction *t);

    // The statement as lines; callers may replace single lines. A change is noticed at the
    // next prepare or open.
    QStringList &sql() { return m_sql; }
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines) { m_sql = lines; }
    void setSql(const QString &text) { m_sql = text.split(QLatin1Char('\n')); }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // With checking on (the default) ":NAME" and '?' become parameters; with it off the
    // text goes to the engine as it stands and the statement has no parameters (scripts,
    // PSQL bodies whose ":VAR" belong to the engine).
    void setParamCheck(bool check);
    bool paramCheck() const { return m_paramCheck; }

    Params &params();
    Param &paramByName(const QString &name) { return params().byName(name); }

    void prepare();
    bool prepared() const { return m_stmt != nullptr; }
    void unprepare();
    // SELECT-like (returns rows) or not, known after prepare.
    bool returnsRows() const;
    // Rows changed by the last INSERT/UPDATE/DELETE.
    unsigned rowsAffected() const { return m_rowsAffected; }

protected:
    friend class Transaction;
    friend class Database;
    // The owning transaction or database ends hard: cursors go.
    virtual void transactionEnding() = 0;
    // Before the transaction of the open cursor ends for real while its data is to stay: Kept
    // when nothing more needs the cursor (it is closed here), Reopen when the caller is to
    // reopen it at *recNo after the end, Cannot when it must stay open.
    enum class Keep { Kept, Reopen, Cannot };
    virtual Keep keepAcrossEnd(int *recNo);
    virtual void reopenAfterEnd(int recNo);
    // The transaction a cursor opens in; a dataset may read through another than it writes in.
    virtual Transaction *cursorTransaction() const { return transaction(); }
    virtual void databaseClosing();
    // The connection is gone: the engine's handles are let go without a word to it; the rows
    // read so far stay.
    void forgetHandles();

    void ensurePrepared();
    // Executes; for statements with rows opens the cursor.
    void executeStatement(std::vector<QVariant> *singletonOut = nullptr);
    bool fetchNextRow(); // into the output message
    void closeCursor();
    bool cursorOpen() const { return m_cursor != nullptr; }
    // Output columns and the current message.
    const detail::MessageLayout &outputLayout() const;
    std::vector<StorageColumn> storageLayout() const;
    QVariant outputValue(int column) const;
    void appendOutputRow(RowBuffer &buffer);
    void bindInput(Transaction *tr);
    // The text as sent and its parameter names, by the current checking mode.
    void parseText(const QString &text);

    QStringList m_sql;
    Database *m_db = nullptr;
    Transaction *m_tr = nullptr;
    Params m_params;
    QString m_preparedText;
    ParsedSql m_parsed;
    bool m_paramCheck = true;
    bool m_fromProcedure = false; // the text selects from a procedure
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Transaction *m_cursorTransaction = nullptr;
    std::unique_ptr<detail::MessageLayout> m_in, m_out;
    unsigned m_rowsAffected = 0;
};

} // namespace fb
