#include "savepoint.h"
#include "database.h"
#include "error.h"
#include "sql.h"
#include "transaction.h"

namespace fb {

Savepoint::Savepoint(Transaction &tr) : m_tr(tr)
{
    if (!tr.defaultDatabase())
        throw Error(QStringLiteral("Transakcja nie ma przypisanej bazy danych."));
    // Names are unique within the transaction object, so savepoints nest.
    m_name = QStringLiteral("KELM_SP_%1").arg(++tr.m_savepoints);
    tr.handleOrStart();
    m_epoch = tr.m_epoch;
    run(QStringLiteral("SAVEPOINT ") + m_name);
    m_pending = true;
}

Savepoint::~Savepoint()
{
    if (!m_pending)
        return;
    try {
        rollback();
    } catch (...) {
        // The transaction is broken beyond the savepoint; its owner ends it.
        m_pending = false;
    }
}

bool Savepoint::stillOurs() const
{
    // A transaction that ended (or ended and started again) took its savepoints with it.
    return m_tr.inTransaction() && m_tr.m_epoch == m_epoch;
}

void Savepoint::run(const QString &statement)
{
    Sql sql(m_tr.defaultDatabase(), &m_tr);
    sql.setParamCheck(false);
    sql.setSql(statement);
    sql.execQuery();
}

void Savepoint::release()
{
    if (!m_pending)
        throw Error(QStringLiteral("Punkt zapisu %1 jest już zamknięty.").arg(m_name));
    m_pending = false;
    if (stillOurs())
        run(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_pending)
        throw Error(QStringLiteral("Punkt zapisu %1 jest już zamknięty.").arg(m_name));
    m_pending = false;
    if (!stillOurs())
        throw Error(QStringLiteral("Transakcja punktu zapisu %1 została zakończona; nie można wycofać jego zmian.")
                        .arg(m_name));
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    run(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace fb
