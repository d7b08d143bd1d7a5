#pragma once
// One statement without a row buffer. A select stands on its first row after execQuery;
// when there is no row, eof() is true and every field reads NULL.

#include "statement.h"

#include <sys/decimal.h>

#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <memory>

namespace fb {

class Sql;

class SqlField {
public:
    SqlField(const Sql *owner, int column) : m_owner(owner), m_column(column) {}
    QString name() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    sys::Decimal asDecimal() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QByteArray asBytes() const;

private:
    const Sql *m_owner;
    int m_column;
};

class Sql : public QObject, public Statement {
    Q_OBJECT
public:
    explicit Sql(QObject *parent = nullptr);
    Sql(Database *db, Transaction *tr, QObject *parent = nullptr);
    ~Sql() override;

    // Runs the statement; for a select opens it on its first row. Starts the transaction
    // when it is not active.
    void execQuery();
    void close();
    bool open() const { return cursorOpen() || m_haveSingleton; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool next(); // false (and eof) after the last row

    int fieldCount() const;
    SqlField field(int i) const { return SqlField(this, i); }
    SqlField fieldByName(const QString &name) const; // throws for an unknown name
    SqlField operator[](const QString &name) const { return fieldByName(name); }
    int fieldIndex(const QString &name) const; // -1 when absent
    QString fieldName(int i) const;

private:
    friend class SqlField;
    QVariant valueAt(int column) const;
    void transactionEnding() override;
    Keep keepAcrossEnd(int *recNo) override;

    bool m_eof = true;
    bool m_bof = true;
    bool m_haveSingleton = false;
    std::vector<QVariant> m_singleton; // output of EXECUTE PROCEDURE
};

// One-shot helpers over Sql: `positional` is bound to the statement's parameters in order.
void executeImmediate(Database &db, Transaction &tr, const QString &statement,
                      const QVariantList &positional = {});
// Runs `statement` and hands it back, standing on its first row when it selects. Errors reach
// the caller.
std::unique_ptr<Sql> executeQuery(Database *db, Transaction *tr, const QString &statement,
                                  const QVariantList &positional = {});
// GEN_ID(name, step); the name is checked to be an identifier first.
qint64 generatorNext(Database &db, Transaction &tr, const QString &generator, qint64 step = 1);
void setGenerator(Database &db, Transaction &tr, const QString &generator, qint64 value);
// True when `name` is a plain identifier ([A-Za-z][A-Za-z0-9_$]*, at most 31 characters).
bool isPlainIdentifier(const QString &name);
// Quotes an identifier for statement text ("NAME" with inner quotes doubled).
QString quoteIdentifier(const QString &name);

} // namespace fb
