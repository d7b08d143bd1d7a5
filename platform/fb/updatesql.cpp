/*
 * Builds a table's four statements as text and keeps with them the description they came from.
 * setTable() writes the statements, m_table and m_madeModify together, and copyFrom() carries them
 * all over; table() later compares modifySql with m_madeModify, so these must change in step.
 */
#include "updatesql.h"

namespace fb {

UpdateSql *UpdateSql::forTable(QObject *parent, const QString &name, const Table &table)
{
    auto *u = new UpdateSql(parent);
    u->setObjectName(name);
    u->setTable(table);
    return u;
}

void UpdateSql::setTable(const Table &t)
{
    QStringList assignments, values;
    for (const QString &c : t.columns) {
        assignments << c + QStringLiteral(" = :") + c;
        values << QLatin1Char(':') + c;
    }
    // The leading space lets the clause follow the DELETE text directly; mid(1) drops it where the
    // clause is a list entry of its own. With key ID it reads WHERE ID = :OLD_ID.
    const QString byOldKey = QStringLiteral(" WHERE ") + t.key + QStringLiteral(" = :OLD_") + t.key;
    insertSql = {QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + t.columns.join(QStringLiteral(", "))
                     + QLatin1Char(')'),
                 QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    modifySql = {QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")),
                 byOldKey.mid(1)};
    deleteSql = {QStringLiteral("DELETE FROM ") + t.name + byOldKey};
    refreshSql = {QStringLiteral("SELECT ") + (t.refreshListed ? t.columns.join(QStringLiteral(", ")) : QStringLiteral("*"))
                  + QStringLiteral(" FROM ") + t.name + QStringLiteral(" WHERE ") + t.key + QStringLiteral(" = :")
                  + t.key};
    m_table = t;
    m_madeModify = modifySql;
}

const UpdateSql::Table *UpdateSql::table() const
{
    // The pointer leads into m_table, so a later setTable() or copyFrom() changes what it shows.
    return m_table && modifySql == m_madeModify ? &*m_table : nullptr;
}

void UpdateSql::copyFrom(const UpdateSql &other)
{
    deleteSql = other.deleteSql;
    insertSql = other.insertSql;
    modifySql = other.modifySql;
    refreshSql = other.refreshSql;
    m_table = other.m_table;
    m_madeModify = other.m_madeModify;
}

} // namespace fb
