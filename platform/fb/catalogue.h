#pragma once
// Reads of the system tables: what the database holds and how its columns are declared.

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {

class Database;
class Transaction;

struct ColumnDescription {
    QString name;
    QString domain;        // RDB$FIELD_SOURCE (user domain or RDB$nnn)
    QString typeName;      // "INTEGER", "VARCHAR", "NUMERIC", "BLOB", ...
    int length = 0;        // characters for texts
    int precision = 0;
    int scale = 0;         // digits after the point (positive)
    int subType = 0;       // blob subtype
    bool nullable = true;
    QString defaultSource; // "DEFAULT 0" as declared (column, else domain)
    int position = 0;
};

struct IndexDescription {
    QString name, relation;
    QStringList fields;
    bool unique = false;
    bool descending = false;
    bool active = true;
};

struct ProcedureParameter {
    QString name;
    bool output = false;
    QString typeName;
};

class Catalogue {
public:
    Catalogue(Database &db, Transaction &tr) : m_db(db), m_tr(tr) {}

    QStringList tables();       // user tables, sorted
    QStringList views();
    QStringList procedures();
    QStringList triggers();
    QStringList generators();
    QStringList exceptions();
    QStringList domains();      // user domains
    bool tableExists(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    std::vector<ColumnDescription> columns(const QString &table);
    std::vector<IndexDescription> indexes(const QString &table);
    QStringList primaryKey(const QString &table);
    std::vector<ProcedureParameter> procedureParameters(const QString &procedure);
    bool triggerActive(const QString &trigger);
    QString procedureSource(const QString &procedure);

private:
    QStringList names(const QString &select);
    Database &m_db;
    Transaction &m_tr;
};

} // namespace fb
