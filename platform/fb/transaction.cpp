/*
 * Runs one engine transaction at a time for a database and keeps what the owner sees apart from
 * what the engine has. m_handle is the engine's transaction; m_pending means that it has ended
 * while the owner still counts it as active, and handleOrStart then starts another on the next
 * use. The plain ends close the attached statements first, the retaining ones leave them open, and
 * endKeepingData puts a real end in place of a retaining one and reopens the datasets. m_epoch
 * moves with each new start and retaining end, because savepoints do not outlive them. Destruction
 * and the closing of the database both go through endOnTheWayOut.
 */
#include "transaction.h"
#include "database.h"
#include "dataset.h"
#include "private/fbapi.h"
#include "statement.h"

#include <algorithm>
#include <exception>

namespace fb {

using detail::Status;
using detail::Xpb;

// The count of exceptions in flight at construction is kept as the base for unwinding().
Transaction::Transaction(QObject *parent) : QObject(parent), m_uncaught(std::uncaught_exceptions()) {}

Transaction::Transaction(Database *db, QObject *parent) : QObject(parent), m_uncaught(std::uncaught_exceptions())
{
    setDefaultDatabase(db);
}

// The transaction ends while its statements and database are still attached, since ending needs
// both. Then the statements lose their pointer to this object, so that none of them reaches it
// after it is gone.
Transaction::~Transaction()
{
    endOnTheWayOut();
    for (Statement *s : m_statements)
        s->m_tr = nullptr;
    if (m_db)
        m_db->detachTransaction(this);
}

void Transaction::setDefaultDatabase(Database *db)
{
    if (db == m_db)
        return;
    // A pending transaction is refused here too, because to its owner it is still active. Setting
    // the same database again returns earlier and is allowed at any time.
    if (inTransaction())
        throw Error(QStringLiteral("Nie można zmienić bazy danych aktywnej transakcji."));
    if (m_db)
        m_db->detachTransaction(this);
    m_db = db;
    if (m_db)
        m_db->attachTransaction(this);
}

// Turns the parameter lines into the engine's parameter block, in the order of the list. Case,
// outer spaces and the prefix do not matter: " ISC_TPB_NOWAIT " and "nowait" give the same tag.
// Empty lines are skipped and an unknown name throws.
std::vector<unsigned char> Transaction::buildTpb() const
{
    Xpb tpb(Firebird::IXpbBuilder::TPB);
    struct Name { const char *name; unsigned char tag; };
    static const Name names[] = {
        {"consistency", isc_tpb_consistency}, {"concurrency", isc_tpb_concurrency},
        {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
        {"no_rec_version", isc_tpb_no_rec_version}, {"wait", isc_tpb_wait}, {"nowait", isc_tpb_nowait},
        {"read", isc_tpb_read}, {"write", isc_tpb_write}, {"autocommit", isc_tpb_autocommit},
        {"no_auto_undo", isc_tpb_no_auto_undo}, {"ignore_limbo", isc_tpb_ignore_limbo},
        {"restart_requests", isc_tpb_restart_requests},
    };
    for (const QString &raw : m_params) {
        const QString line = raw.trimmed().toLower();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("lock_timeout"))) {
            const int eq = line.indexOf(QLatin1Char('='));
            // "lock_timeout = 5" gives 5; without an equals sign, or with text that is no number,
            // the value is 0.
            tpb.integer(isc_tpb_lock_timeout, eq < 0 ? 0 : line.mid(eq + 1).trimmed().toInt());
            continue;
        }
        QString key = line;
        if (key.startsWith(QLatin1String("isc_tpb_")))
            key = key.mid(8);
        const auto it = std::find_if(std::begin(names), std::end(names),
                                     [&](const Name &n) { return key == QLatin1String(n.name); });
        if (it == std::end(names))
            throw Error(QStringLiteral("Nieznany parametr transakcji: ") + raw);
        tpb.tag(it->tag);
    }
    return tpb.bytes();
}

void Transaction::start()
{
    if (inTransaction())
        throw Error(QStringLiteral("Transakcja jest już aktywna."));
    if (!m_db)
        throw Error(QStringLiteral("Transakcja nie ma przypisanej bazy danych."));
    Firebird::IAttachment *att = m_db->handleOrThrow();
    // The parameters are built before the engine is called, so an unknown one throws with nothing
    // started.
    const auto tpb = buildTpb();
    Status st;
    m_handle = att->startTransaction(&st, unsigned(tpb.size()), tpb.data());
    st.check();
    ++m_epoch;
    m_retains = 0;
    m_changed = false;
    emit started();
}

bool Transaction::readOnly() const
{
    for (const QString &raw : m_params) {
        QString key = raw.trimmed().toLower();
        if (key.startsWith(QLatin1String("isc_tpb_")))
            key = key.mid(8);
        // The whole word must match, so "read_committed" does not make a transaction read-only.
        if (key == QLatin1String("read"))
            return true;
    }
    return false;
}

Firebird::ITransaction *Transaction::handleOrStart()
{
    if (!m_handle) {
        // start() refuses while the transaction counts as active, so the pending mark has to go
        // first. If start() then throws, the transaction is over for its owner too.
        m_pending = false;
        start();
    }
    return m_handle;
}

void Transaction::closeStatements()
{
    // The loop runs over a copy, because a statement told of the end may detach itself and change
    // m_statements.
    for (Statement *s : std::vector<Statement *>(m_statements))
        s->transactionEnding();
}

void Transaction::commit()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transakcja nie jest aktywna."));
    m_pending = false;
    if (!m_handle)
        return; // ended for real already, nothing since
    closeStatements();
    Status st;
    m_handle->commit(&st);
    try {
        st.check();
    } catch (...) {
        // A refused commit leaves the engine's transaction running with the work in it, which
        // the owner's next commit would store: it is undone here, and to the owner the
        // transaction goes on empty, as after a rollback retaining.
        undoRefused(false);
        throw;
    }
    // A successful commit has already freed the engine's object, so the pointer is only dropped
    // and not released.
    m_handle = nullptr;
    m_retains = 0;
    m_changed = false;
}

// Undoes the work after a refused commit and leaves the transaction active for its owner. A
// retaining caller first gets a retaining rollback, which keeps cursors open; if that fails too,
// or the commit was a plain one, the statements are closed, the engine's transaction ends and
// m_pending stands in for it.
void Transaction::undoRefused(bool retaining)
{
    if (!m_handle)
        return; // the connection went, and the work with it
    Status st;
    if (retaining) {
        m_handle->rollbackRetaining(&st);
        if (!st.failed()) {
            ++m_epoch;
            ++m_retains;
            m_changed = false;
            return;
        }
        // The same status object serves the full rollback below, where the old error would be
        // taken for a new failure.
        st.clear();
    }
    closeStatements();
    m_handle->rollback(&st);
    if (st.failed())
        m_handle->release(); // its connection is gone, and the work with it
    m_handle = nullptr;
    m_pending = true;
    ++m_epoch;
    m_retains = 0;
    m_changed = false;
}

void Transaction::rollback()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transakcja nie jest aktywna."));
    m_pending = false;
    if (!m_handle)
        return;
    closeStatements();
    Status st;
    m_handle->rollback(&st);
    if (st.failed()) {
        // A transaction whose connection is gone is over all the same.
        m_handle->release();
        m_handle = nullptr;
        // The check comes after the handle is dropped, so the caller gets the error but the
        // transaction is over. The counters skipped here are reset by the next start().
        st.check();
    }
    m_handle = nullptr;
    m_retains = 0;
    m_changed = false;
}

void Transaction::commitRetaining()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transakcja nie jest aktywna."));
    // Ended for real already: nothing since to end.
    if (!m_handle)
        return;
    // With a limit of 3, two retaining ends go through and the third is tried as a real end, which
    // sets m_retains back to 0. If an open cursor prevents that, nothing has changed and the
    // retaining commit below runs instead. A limit of 0 turns this off.
    if (m_retainLimit > 0 && m_retains + 1 >= m_retainLimit && endKeepingData(true))
        return;
    Status st;
    m_handle->commitRetaining(&st);
    try {
        st.check();
    } catch (...) {
        undoRefused(true);
        throw;
    }
    ++m_epoch; // the savepoints went with the commit
    ++m_retains;
    m_changed = false;
}

// Runs the work and commits it retaining, or undoes it and passes on the work's exception. In a
// transaction already running, earlier uncommitted changes share that fate. The work must not end
// the transaction itself, since commitRetaining throws when none is active.
void Transaction::runRetained(const std::function<void()> &work)
{
    try {
        if (!inTransaction())
            start();
        work();
        commitRetaining();
    } catch (...) {
        if (inTransaction()) {
            try {
                rollbackRetaining();
            } catch (const std::exception &) {
                // The work's failure is the one to tell.
            }
        }
        throw;
    }
}

// Saves the dataset's edit in one step with whatever before() does. The flag tells two failures
// apart: if post() itself threw, there is no finished post to take back; if the commit was refused
// after it, the rows are already undone and resumeLastPost is called for the edit. Without an open
// edit, the work of before() is still committed.
void Transaction::postRetained(DataSet &ds, const std::function<void()> &before)
{
    bool posted = false;
    try {
        runRetained([&] {
            if (before)
                before();
            if (ds.isEditing()) {
                ds.post();
                posted = true;
            }
        });
    } catch (...) {
        if (posted)
            ds.resumeLastPost();
        throw;
    }
}

void Transaction::deleteRetained(DataSet &ds)
{
    bool deleted = false;
    try {
        runRetained([&] {
            ds.deleteRecord();
            deleted = true;
        });
    } catch (...) {
        // Only a delete that went through and was then undone with the transaction has to be
        // restored in the dataset.
        if (deleted)
            ds.restoreLastDelete();
        throw;
    }
}

void Transaction::rollbackRetaining()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transakcja nie jest aktywna."));
    // Ended for real already: nothing since to end.
    if (!m_handle)
        return;
    // Retaining commits and rollbacks count together towards the one limit.
    if (m_retainLimit > 0 && m_retains + 1 >= m_retainLimit && endKeepingData(false))
        return;
    Status st;
    m_handle->rollbackRetaining(&st);
    st.check();
    ++m_epoch;
    ++m_retains;
    m_changed = false;
}

// Ends the engine's transaction for real while the owner sees it go on. False means that a cursor
// could not be kept and nothing was ended; true also covers the case of no engine transaction to
// end.
bool Transaction::endKeepingData(bool commitIt, bool reopen)
{
    if (!m_handle)
        return true;
    // Every open cursor is asked first, so that nothing changes when one of them must stay.
    struct Plan { Statement *s; Statement::Keep keep; int recNo; };
    std::vector<Plan> plan;
    for (Statement *s : m_statements) {
        const Statement::Keep k = s->keepAcrossEnd(nullptr);
        if (k == Statement::Keep::Cannot || (k == Statement::Keep::Reopen && !reopen))
            return false;
        plan.push_back({s, k, 0});
    }
    // Now that all have agreed, each is asked again with a place for its record number, which must
    // be taken before the end closes the statements.
    for (Plan &p : plan)
        p.keep = p.s->keepAcrossEnd(&p.recNo);
    // A refused commit has undone the work by now; the datasets read again all the same.
    std::exception_ptr first;
    try {
        if (commitIt)
            commit();
        else
            rollback();
    } catch (...) {
        first = std::current_exception();
    }
    // To its owner the transaction goes on, as after a retaining end.
    m_pending = true;
    // The end has happened; a dataset that cannot reopen does not hide the others.
    for (const Plan &p : plan) {
        if (p.keep != Statement::Keep::Reopen)
            continue;
        try {
            p.s->reopenAfterEnd(p.recNo);
        } catch (...) {
            // The first failure is the one reported, so an error of the commit takes precedence
            // over those of reopening.
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
    return true;
}

// Has no fallback, unlike commitKeepingData: on false the work is still uncommitted and the caller
// decides what to do.
bool Transaction::tryCommitKeepingData(bool reopen)
{
    return endKeepingData(true, reopen);
}

void Transaction::commitKeepingData()
{
    if (!inTransaction())
        return;
    // When a cursor stands in the way of a real end, the retaining commit still stores the work.
    if (!endKeepingData(true))
        commitRetaining();
}

void Transaction::rollbackKeepingData()
{
    if (!inTransaction())
        return;
    if (!endKeepingData(false))
        rollbackRetaining();
}

// Switching off rolls back, whatever m_defaultAction says. Asking for the state it already has
// does nothing.
void Transaction::setActive(bool on)
{
    if (on && !inTransaction())
        start();
    else if (!on && inTransaction())
        rollback();
}

void Transaction::endByDefaultAction()
{
    if (!inTransaction())
        return;
    // The retaining actions end for real here, as nobody is left to go on with the transaction.
    switch (m_defaultAction) {
    case Action::Commit:
    case Action::CommitRetaining:
        commit();
        break;
    case Action::Rollback:
    case Action::RollbackRetaining:
        rollback();
        break;
    }
}

bool Transaction::unwinding() const
{
    // Comparing with the count at construction keeps a transaction made during another unwinding
    // usable: made at 1, it still ends normally at 1 and counts as unwinding only at 2.
    return std::uncaught_exceptions() > m_uncaught;
}

// Work cut short by an exception is rolled back even if the default action is to commit. No error
// gets out, which the destructor depends on; after a failure forget() also clears the pending
// state that a refused commit leaves.
void Transaction::endOnTheWayOut()
{
    try {
        if (unwinding()) {
            if (inTransaction())
                rollback();
        } else {
            endByDefaultAction();
        }
    } catch (...) {
        forget();
    }
}

void Transaction::onDatabaseClosing()
{
    endOnTheWayOut();
}

void Transaction::forget()
{
    if (m_handle)
        m_handle->release();
    m_handle = nullptr;
    m_pending = false;
}

// The handle is released without a call to end it, and the owner still sees an active transaction:
// its later commit or rollback returns quietly instead of throwing, and the next use starts a new
// one.
void Transaction::connectionLost()
{
    if (!m_handle)
        return;
    m_handle->release();
    m_handle = nullptr;
    m_pending = true;
    ++m_epoch;
    m_retains = 0;
    m_changed = false;
}

void Transaction::attachStatement(Statement *s)
{
    // A statement is listed once however often it attaches, so a single detach removes it.
    if (std::find(m_statements.begin(), m_statements.end(), s) == m_statements.end())
        m_statements.push_back(s);
}

void Transaction::detachStatement(Statement *s)
{
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), s), m_statements.end());
}

} // namespace fb
