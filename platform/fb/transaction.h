#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace fb {

class DataSet;
class Database;
class Statement;
namespace detail { struct Handles; }

class Transaction : public QObject {
    Q_OBJECT
public:
    // How the transaction ends when its database closes or the object is destroyed while
    // active; the retaining forms end it for good there, as nothing is left to retain for.
    // Rollback unless set otherwise: a unit of work lands only by an explicit commit, so an
    // early return after part of a change leaves nothing. A long-lived transaction owned by a
    // data module may ask for another end. While an exception unwinds the stack it always
    // rolls back: work cut short by an error is never committed on the way out.
    enum class Action { Commit, Rollback, CommitRetaining, RollbackRetaining };

    explicit Transaction(QObject *parent = nullptr);
    explicit Transaction(Database *db, QObject *parent = nullptr);
    ~Transaction() override;

    Database *defaultDatabase() const { return m_db; }
    void setDefaultDatabase(Database *db);

    // Parameters by name, one a line: read_committed, rec_version, no_rec_version, nowait, wait,
    // concurrency, consistency, read, write, autocommit, no_auto_undo, lock_timeout=N.
    QStringList &params() { return m_params; }
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &p) { m_params = p; }

    Action defaultAction() const { return m_defaultAction; }
    void setDefaultAction(Action a) { m_defaultAction = a; }

    void start();  // throws when already in a transaction or the database is closed
    // A commit the database refuses (a commit trigger), retaining or not, undoes the work it was
    // to store and throws; to its owner the transaction stays active, with nothing in it.
    void commit();
    void rollback();
    // With a retain limit set, the retaining end that reaches it ends the transaction for real
    // instead (as commitKeepingData / rollbackKeepingData), so a chain of retaining ends never
    // holds the engine's oldest snapshot for longer than that many pieces of work.
    void commitRetaining();
    void rollbackRetaining();
    // Runs `work` as one unit of work of this long-lived transaction (started when it is not):
    // committed retaining when it returns; rolled back retaining and thrown on when it throws,
    // the first failure being the one thrown when the rollback fails too.
    void runRetained(const std::function<void()> &work);
    // Posts the row being edited or inserted in `ds` (when one is, after `before`) as such a unit
    // of work. When the post or its commit fails, the row stays in editing, or is put back into
    // it, with the values as typed, so that saving again tries again; the failure is thrown.
    void postRetained(DataSet &ds, const std::function<void()> &before = {});
    // Deletes the current row of `ds` as such a unit of work; when its commit is refused the row
    // comes back to the dataset, current again, and the failure is thrown.
    void deleteRetained(DataSet &ds);
    // Ends the engine's transaction for real while everything else stays as after a retaining
    // end: the transaction stays active to its owner (the engine's next one begins with the next
    // statement), a dataset whose rows are all in its buffer (or come within a few hundred more)
    // keeps them, one still reading reopens on its current record number. When a dataset is
    // being edited with rows still to read, or a statement's cursor stands on a row, it ends
    // retaining instead. Nothing happens outside a transaction.
    void commitKeepingData();
    void rollbackKeepingData();
    // The same, but false and nothing done where commitKeepingData would retain, and also,
    // without `reopen`, where a dataset would have to reopen.
    bool tryCommitKeepingData(bool reopen = true);
    // 0 (the default): no limit.
    void setRetainLimit(int n) { m_retainLimit = n; }
    int retainLimit() const { return m_retainLimit; }
    // Retaining ends since the transaction last started for real.
    int retainCount() const { return m_retains; }
    // Whether a statement that may change data ran since the last end, retaining or not:
    // anything but a select, and a select from a procedure, which may write.
    bool hasChanges() const { return m_changed; }
    // The parameters ask for a read-only transaction ("read").
    bool readOnly() const;
    bool inTransaction() const { return m_handle != nullptr || m_pending; }
    // Whether the engine's transaction is running (not only the owner's).
    bool engineActive() const { return m_handle != nullptr; }
    bool active() const { return inTransaction(); }
    // true starts when not in a transaction; false rolls back when in one.
    void setActive(bool on);
    // Ends the transaction by the default action (used when the owner ends it).
    void endByDefaultAction();

signals:
    // The engine's transaction began (explicitly or by a statement that needed one).
    void started();

private:
    friend class Statement;
    friend class Database;
    friend struct detail::Handles;
    Firebird::ITransaction *handle() const { return m_handle; }
    Firebird::ITransaction *handleOrStart();
    void attachStatement(Statement *s);
    void detachStatement(Statement *s);
    void closeStatements();
    void onDatabaseClosing();
    void forget();
    // The connection is gone: the engine's transaction with it, the owner's stays.
    void connectionLost();
    void endOnTheWayOut();
    bool unwinding() const;
    std::vector<unsigned char> buildTpb() const;
    bool endKeepingData(bool commit, bool reopen = true);
    // Undoes the work of a commit the engine refused (a retaining rollback where asked, else or
    // when that fails a full one) and leaves the transaction active to its owner.
    void undoRefused(bool retaining);

    Database *m_db = nullptr;
    QStringList m_params;
    Action m_defaultAction = Action::Rollback;
    Firebird::ITransaction *m_handle = nullptr;
    std::vector<Statement *> m_statements;
    // Exceptions in flight when the object was made; more at its end means one unwinds.
    int m_uncaught = 0;
    friend class Savepoint;
    unsigned m_savepoints = 0;
    unsigned m_epoch = 0; // counts starts and retaining ends, so a savepoint knows it is gone
    int m_retainLimit = 0;
    bool m_pending = false; // ended for real, active to the owner until it ends it too
    int m_retains = 0;
    bool m_changed = false;
};

} // namespace fb
