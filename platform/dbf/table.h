#pragma once
// dBase III tables of the DOS edition and of outside systems: read whole into memory, fields
// by name, values as the file stores them (texts as bytes of the file's code page), exact
// numbers, and written back whole (the .dbf and its .dbt memo file) or not at all.
//
// Field types: C text, N and F numbers, D date, L logical, M memo (dBase III .dbt; dBase IV
// memo blocks are read too). Deleted records stay in the table with their flag, as the file has
// them; callers skip them.

#include <sys/codepage.h>
#include <sys/decimal.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <stdexcept>

namespace dbf {

// A file that does not add up, or a value that cannot be read or stored. what() is the
// Polish message shown to the user ("Plik KPK.DBF jest uszkodzony (rekord 17)").
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class Type : char {
    Character = 'C',
    Numeric = 'N',
    Float = 'F',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
};

struct Field {
    QString name; // upper case, at most 10 characters
    Type type = Type::Character;
    int length = 1;
    int decimals = 0;
};

class Table {
public:
    Table() = default;

    // Reads the file (and its .dbt when it has memo fields). Throws Error when the file is
    // missing, unreadable or damaged.
    static Table open(const QString &path);
    // An empty table with the given fields; the code-page byte of the header as given.
    static Table create(const QVector<Field> &fields, quint8 codePageByte = 0);
    // An empty table with the template's structure, its header bytes (code-page byte
    // included) kept as they are.
    static Table fromTemplate(const QString &templatePath);

    QString fileName() const { return m_name; }
    const QVector<Field> &fields() const { return m_fields; }
    // Index of the field of that name regardless of case, -1 when there is none.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    quint8 codePageByte() const { return m_header.size() > 29 ? quint8(m_header[29]) : 0; }
    // The header's code-page byte as it is to be written.
    void setCodePageByte(quint8 b);

    int recordCount() const { return int(m_records.size()); }
    bool isDeleted(int record) const;
    void setDeleted(int record, bool deleted);

    // The stored bytes without trailing blanks (a memo field's memo text); a field that does
    // not exist throws Error.
    QByteArray raw(int record, const QString &field) const;
    // The same bytes by the field's index (fieldIndex()), copying nothing, for a walk over many
    // records; valid until the table changes. An index of no field throws Error.
    QByteArrayView view(int record, int fieldIndex) const;
    bool isEmpty(int record, const QString &field) const { return raw(record, field).trimmed().isEmpty(); }
    // The text decoded from the code page given.
    QString text(int record, const QString &field, sys::CodePage cp) const;
    // Numbers exactly as written; nothing for a blank field; Error for one that is no number.
    std::optional<sys::Decimal> number(int record, const QString &field) const;
    std::optional<qint64> integer(int record, const QString &field) const;
    // Nothing for a blank or zero date; Error for a date that does not exist (31 February).
    std::optional<QDate> date(int record, const QString &field) const;
    // T/Y true, F/N false, blank or '?' nothing.
    std::optional<bool> logical(int record, const QString &field) const;

    // Appends a blank record and returns its number.
    int append();
    // Text bytes (cut to the field's length), or a memo's text.
    void setRaw(int record, const QString &field, const QByteArray &bytes);
    void setText(int record, const QString &field, const QString &text, sys::CodePage cp);
    // Error when the value needs more digits than the field holds (nothing is cut silently).
    void setNumber(int record, const QString &field, const std::optional<sys::Decimal> &value);
    void setDate(int record, const QString &field, const std::optional<QDate> &value);
    void setLogical(int record, const QString &field, const std::optional<bool> &value);

    // Writes the table to path (its memos to the .dbt beside it), each file whole or not at
    // all. Throws Error with a Polish message naming the file.
    void save(const QString &path) const;

    // First live record whose field, decoded from the code page, equals the value regardless
    // of case and trailing blanks; an in-memory index per field, rebuilt after a change.
    std::optional<int> locate(const QString &field, const QString &value, sys::CodePage cp) const;
    // Live records ordered by the stored bytes of the fields (the first field first), records
    // of equal keys in file order.
    QVector<int> ordered(const QStringList &fields) const;

private:
    const Field &field(int index) const { return m_fields[index]; }
    int requireField(const QString &name) const;
    QByteArray cell(int record, int fieldIndex) const;
    void checkRecord(int record) const;
    [[noreturn]] void damaged(int record) const;
    [[noreturn]] void badValue(int record, int fieldIndex) const;
    void setCell(int record, int fieldIndex, const QByteArray &bytes);
    void parseHeader(const QByteArray &data);
    QByteArray headerBytes() const;
    QByteArray memoFile(QVector<QByteArray> &records) const;

    QString m_name;
    QByteArray m_header; // the first 32 bytes as read (or made)
    QVector<Field> m_fields;
    QVector<int> m_offsets; // of each field within a record, after the deletion flag
    int m_recordLength = 1;
    QByteArray m_data; // the file as read, which the records read from it are slices of
    QVector<QByteArray> m_records; // each with its flag byte first
    QHash<int, QHash<int, QByteArray>> m_memos; // record -> field -> text
    mutable QHash<QString, QHash<QString, int>> m_index;
};

// The bytes of every text and memo field of every record not deleted, those holding anything
// above ASCII: what a check of the file's Polish letters reads before any of it is written.
QList<QByteArray> letterTexts(const Table &t);

// The file of that name in the folder regardless of the name's case (the DOS edition writes
// KPK.DBF, kpk.dbf or Kpk.Dbf); an empty text when there is none.
QString findFile(const QString &folder, const QString &name);

} // namespace dbf
