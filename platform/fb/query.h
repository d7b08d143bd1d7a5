#pragma once
// A select with a row buffer, navigation and editing through an UpdateSql.

#include "dataset.h"
#include "statement.h"

namespace fb {

class UpdateSql;

class Query : public DataSet, public Statement {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    Query(Database *db, Transaction *tr, QObject *parent = nullptr);
    ~Query() override;

    UpdateSql *updateObject() const { return m_update; }
    void setUpdateObject(UpdateSql *u) { m_update = u; }

    // Runs a statement without rows (INSERT, UPDATE, DELETE, DDL, EXECUTE PROCEDURE).
    void execSql();

    // A transaction the rows are read in, in place of transaction(); writes and everything
    // else stay in transaction(). A read-only read-committed one here lets the writing
    // transaction end for real after each change while the rows stay on screen; the rows then
    // show what others and transaction() have committed, not its uncommitted changes.
    Transaction *readTransaction() const { return m_read; }
    void setReadTransaction(Transaction *t);

protected:
    void doOpenCursor() override;
    bool doFetchRow(RowBuffer &rows) override;
    std::vector<StorageColumn> doStorage() const override;
    void doCloseCursor() override;
    std::vector<ColumnInfo> doColumns() const override;
    void doPostRow(bool inserting, const std::vector<QVariant> &row,
                   const std::vector<QVariant> &old, std::vector<QVariant> &refreshed) override;
    void doDeleteRow(const std::vector<QVariant> &row) override;
    bool doRefreshRow(const std::vector<QVariant> &row, std::vector<QVariant> &stored) override;
    bool doCanModify() const override;
    void transactionEnding() override;
    Keep keepAcrossEnd(int *recNo) override;
    void reopenAfterEnd(int recNo) override;
    Transaction *cursorTransaction() const override;

private:
    // Rows the statement changed.
    unsigned runUpdateStatement(const QStringList &text, const std::vector<QVariant> &row,
                                const std::vector<QVariant> &old, std::vector<QVariant> *refreshed);
    void postChanges(const UpdateSql &update, const std::vector<QVariant> &row, const std::vector<QVariant> &old);
    UpdateSql *m_update = nullptr;
    Transaction *m_read = nullptr;
};

} // namespace fb
