#pragma once
// Named parameters (":NAME") in statement text, rewritten to the engine's positional '?'.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace fb {

struct ParsedSql {
    QString text;        // the statement with every :NAME replaced by '?'
    QStringList names;   // the name at each '?' in order (upper-cased unless quoted); may repeat
};

// A '?' already in the text stays positional and is named "?1", "?2"... by its place.
// Skips string literals ('...', with '' inside), quoted identifiers ("..."), line comments
// (-- ...) and block comments; a ':' not followed by a name letter is left as it stands.
ParsedSql parseNamedParams(const QString &sql);

// A parameter value; a null QVariant is SQL NULL. Decimals travel as sys::Decimal,
// dates as QDate, times as QTime, timestamps as QDateTime, binary blobs as QByteArray.
class Param {
public:
    explicit Param(const QString &name = {}) : m_name(name) {}
    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &v) { m_value = v; }
    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }
    void clear() { m_value = QVariant(); }
    void setAsString(const QString &v) { m_value = v; }
    void setAsInteger(qint64 v) { m_value = v; }
    void setAsDouble(double v) { m_value = v; }
    void setAsBytes(const QByteArray &v) { m_value = v; }
    Param &operator=(const QVariant &v) { m_value = v; return *this; }

private:
    QString m_name;
    QVariant m_value;
};

// Unique by name; a name that stands at several places takes one value for all of them.
class Params {
public:
    int count() const { return int(m_items.size()); }
    Param &operator[](int i) { return m_items[std::size_t(i)]; }
    const Param &operator[](int i) const { return m_items[std::size_t(i)]; }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    Param &byName(const QString &name); // throws fb::Error for an unknown name
    // Takes the names of a parsed statement, keeping values of names that remain.
    void rebuild(const QStringList &names);
    void clearValues();

private:
    std::vector<Param> m_items;
};

} // namespace fb
