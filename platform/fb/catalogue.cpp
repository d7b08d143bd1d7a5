#include "catalogue.h"
#include "sql.h"

namespace fb {

namespace {

QString typeName(int type, int subType, int scale)
{
    switch (type) {
    case 7: return scale < 0 ? (subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC")) : QStringLiteral("SMALLINT");
    case 8: return scale < 0 ? (subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC")) : QStringLiteral("INTEGER");
    case 16: return scale < 0 ? (subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC")) : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR");
    case 37: return QStringLiteral("VARCHAR");
    case 261: return QStringLiteral("BLOB");
    case 23: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

} // namespace

// Runs a catalogue select whose parameters take the object names given, upper-cased.
static void runWithNames(Sql &sql, const QString &select, const QStringList &names)
{
    sql.setSql(select);
    Params &ps = sql.params();
    for (int i = 0; i < ps.count() && i < names.size(); ++i)
        ps[i].setValue(names[i].trimmed().toUpper());
    sql.execQuery();
}

QStringList Catalogue::names(const QString &select)
{
    Sql sql(&m_db, &m_tr);
    sql.setSql(select);
    sql.execQuery();
    QStringList out;
    while (!sql.eof()) {
        out << sql.field(0).asString().trimmed();
        sql.next();
    }
    return out;
}

QStringList Catalogue::tables()
{
    return names(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
}

QStringList Catalogue::views()
{
    return names(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$VIEW_BLR IS NOT NULL ORDER BY 1"));
}

QStringList Catalogue::procedures()
{
    return names(QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$PACKAGE_NAME IS NULL ORDER BY 1"));
}

QStringList Catalogue::triggers()
{
    return names(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "ORDER BY 1"));
}

QStringList Catalogue::generators()
{
    return names(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "ORDER BY 1"));
}

QStringList Catalogue::exceptions()
{
    return names(QStringLiteral("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "ORDER BY 1"));
}

QStringList Catalogue::domains()
{
    return names(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1"));
}

bool Catalogue::tableExists(const QString &table)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"), {table});
    return !sql.eof();
}

bool Catalogue::columnExists(const QString &table, const QString &column)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"), {table, column});
    return !sql.eof();
}

std::vector<ColumnDescription> Catalogue::columns(const QString &table)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral(
        "SELECT RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
        "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE), "
        "RF.RDB$FIELD_POSITION "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"), {table});
    std::vector<ColumnDescription> out;
    while (!sql.eof()) {
        ColumnDescription c;
        c.name = sql.field(0).asString().trimmed();
        c.domain = sql.field(1).asString().trimmed();
        const int type = sql.field(2).asInteger();
        c.subType = sql.field(3).asInteger();
        c.scale = -sql.field(4).asInteger();
        c.precision = sql.field(5).asInteger();
        c.typeName = typeName(type, c.subType, -c.scale);
        c.length = sql.field(6).asInteger();
        c.nullable = sql.field(7).asInteger() == 0;
        c.defaultSource = sql.field(8).asString().trimmed();
        c.position = sql.field(9).asInteger();
        out.push_back(c);
        sql.next();
    }
    return out;
}

std::vector<IndexDescription> Catalogue::indexes(const QString &table)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral(
        "SELECT I.RDB$INDEX_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0), "
        "COALESCE(I.RDB$INDEX_INACTIVE, 0), S.RDB$FIELD_NAME "
        "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = :T ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"), {table});
    std::vector<IndexDescription> out;
    while (!sql.eof()) {
        const QString name = sql.field(0).asString().trimmed();
        if (out.empty() || out.back().name != name) {
            IndexDescription d;
            d.name = name;
            d.relation = table.trimmed().toUpper();
            d.unique = sql.field(1).asInteger() != 0;
            d.descending = sql.field(2).asInteger() != 0;
            d.active = sql.field(3).asInteger() == 0;
            out.push_back(d);
        }
        if (!sql.field(4).isNull())
            out.back().fields << sql.field(4).asString().trimmed();
        sql.next();
    }
    return out;
}

QStringList Catalogue::primaryKey(const QString &table)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral(
        "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"), {table});
    QStringList out;
    while (!sql.eof()) {
        out << sql.field(0).asString().trimmed();
        sql.next();
    }
    return out;
}

std::vector<ProcedureParameter> Catalogue::procedureParameters(const QString &procedure)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral(
        "SELECT P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE "
        "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
        "WHERE P.RDB$PROCEDURE_NAME = :P AND P.RDB$PACKAGE_NAME IS NULL "
        "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"), {procedure});
    std::vector<ProcedureParameter> out;
    while (!sql.eof()) {
        ProcedureParameter p;
        p.name = sql.field(0).asString().trimmed();
        p.output = sql.field(1).asInteger() == 1;
        p.typeName = typeName(sql.field(2).asInteger(), sql.field(3).asInteger(), sql.field(4).asInteger());
        out.push_back(p);
        sql.next();
    }
    return out;
}

bool Catalogue::triggerActive(const QString &trigger)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N"), {trigger});
    return !sql.eof() && sql.field(0).asInteger() == 0;
}

QString Catalogue::procedureSource(const QString &procedure)
{
    Sql sql(&m_db, &m_tr);
    runWithNames(sql, QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N"), {procedure});
    return sql.field(0).asString();
}

} // namespace fb
