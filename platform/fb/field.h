#pragma once
// A column of a dataset, or a calculated or lookup field added to it.

#include <sys/decimal.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace fb {

class DataSet;

enum class FieldType {
    Unknown, String, SmallInt, Integer, BigInt, Decimal, Float, Double,
    Date, Time, Timestamp, Boolean, Memo, Blob
};
enum class FieldKind { Data, Calculated, Lookup };

class Field {
public:
    Field(DataSet *owner, const QString &fieldName, FieldType type, FieldKind kind = FieldKind::Data);

    DataSet *dataSet() const { return m_owner; }
    const QString &fieldName() const { return m_fieldName; }
    // Component-style name (dataset name + field name), as run-time fields are named.
    QString name;
    FieldType type() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    bool isBlob() const { return m_type == FieldType::Memo || m_type == FieldType::Blob; }
    bool isNumeric() const;
    int index() const;

    // Column description, filled from the statement when the dataset opens.
    int size = 0;        // characters for texts, bytes otherwise
    int precision = 0;   // digits of a NUMERIC/DECIMAL
    int scale = 0;       // digits after the point
    QString origin;      // "RELATION.COLUMN" when the engine names one
    bool required = false;
    bool readOnly = false;

    // Presentation.
    QString displayLabel; // falls back to the field name
    int displayWidth = 0; // characters; 0 derives it from the size
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString displayFormat; // number mask or date format
    QString editFormat;
    QString editMask;
    QString label() const { return displayLabel.isEmpty() ? m_fieldName : displayLabel; }
    int width() const;

    // Replaces the text shown (displayText true) or edited for this field.
    std::function<void(Field &, QString &text, bool displayText)> onGetText;
    std::function<void(Field &, const QString &text)> onSetText;

    // Lookup fields: value = lookupDataSet's lookupResultField where lookupKeyFields equal keyFields.
    DataSet *lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;
    QString keyFields;

    // Value of the current row (the edit buffer while editing).
    QVariant value() const;
    void setValue(const QVariant &v);
    QVariant oldValue() const;
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    sys::Decimal asDecimal() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

    void setAsString(const QString &v);
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDecimal(const sys::Decimal &v) { setValue(QVariant::fromValue(v)); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    void setAsDate(const QDate &v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsBytes(const QByteArray &v) { setValue(v); }

    // Text for grids (display format applied) and for editing (edit format).
    QString displayText() const;
    QString text() const;
    void setText(const QString &t); // through onSetText when set

    // Converts a value to this field's type; throws fb::Error when it does not convert.
    QVariant coerce(const QVariant &v) const;

private:
    friend class DataSet;
    DataSet *m_owner;
    QString m_fieldName;
    FieldType m_type;
    FieldKind m_kind;
    int m_column = -1; // column of the statement, -1 for calculated and lookup fields
    int m_calcSlot = -1;
};

QString fieldTypeName(FieldType t);

} // namespace fb
