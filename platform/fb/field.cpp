#include "field.h"
#include "dataset.h"
#include "error.h"
#include "private/variant.h"

#include <sys/formats.h>

namespace fb {

using namespace detail;

namespace {

[[noreturn]] void badValue(const Field &f, const QVariant &v)
{
    throw Error(QStringLiteral("Wartość '%1' nie jest poprawna dla pola '%2'.").arg(v.toString(), f.label()));
}

QString polishNumber(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

Field::Field(DataSet *owner, const QString &fieldName, FieldType type, FieldKind kind)
    : m_owner(owner), m_fieldName(fieldName), m_type(type), m_kind(kind)
{
    switch (type) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt:
    case FieldType::Decimal: case FieldType::Float: case FieldType::Double:
        alignment = Qt::AlignRight;
        break;
    default:
        break;
    }
}

bool Field::isNumeric() const
{
    switch (m_type) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt:
    case FieldType::Decimal: case FieldType::Float: case FieldType::Double:
        return true;
    default:
        return false;
    }
}

int Field::index() const
{
    for (int i = 0; i < m_owner->fieldCount(); ++i)
        if (m_owner->field(i) == this)
            return i;
    return -1;
}

int Field::width() const
{
    if (displayWidth > 0)
        return displayWidth;
    switch (m_type) {
    case FieldType::String: return std::max(1, size);
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::BigInt: return 20;
    case FieldType::Decimal: return std::max(precision, 15) + 2;
    case FieldType::Float: case FieldType::Double: return 15;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::Timestamp: return 18;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

QVariant Field::value() const { return m_owner->fieldValue(*this); }
void Field::setValue(const QVariant &v) { m_owner->setFieldValue(*this, v); }
QVariant Field::oldValue() const { return m_owner->fieldOldValue(*this); }
bool Field::isNull() const { const QVariant v = value(); return v.isNull() || !v.isValid(); }

QVariant Field::coerce(const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const int id = v.metaType().id();
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        if (isDecimal(v))
            return v.value<sys::Decimal>().toString();
        return v.toString();
    case FieldType::Blob:
        return id == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        if (isDecimal(v))
            return QVariant(qint64(v.value<sys::Decimal>().rescaled(0).mantissa()));
        if (id == QMetaType::QString) {
            bool ok = false;
            const qint64 x = v.toString().trimmed().toLongLong(&ok);
            if (!ok) badValue(*this, v);
            return QVariant(x);
        }
        bool ok = false;
        const qint64 x = v.toLongLong(&ok);
        if (!ok) badValue(*this, v);
        return m_type == FieldType::BigInt ? QVariant(x) : QVariant(int(x));
    }
    case FieldType::Decimal: {
        sys::Decimal d;
        if (isDecimal(v))
            d = v.value<sys::Decimal>();
        else if (id == QMetaType::QString) {
            const auto p = sys::Decimal::parse(v.toString());
            if (!p) badValue(*this, v);
            d = *p;
        } else if (id == QMetaType::Double || id == QMetaType::Float)
            d = sys::Decimal::fromDouble(v.toDouble(), scale);
        else
            d = sys::Decimal::fromInt(v.toLongLong());
        return QVariant::fromValue(d.rescaled(scale));
    }
    case FieldType::Float:
    case FieldType::Double: {
        if (isDecimal(v))
            return v.value<sys::Decimal>().toDouble();
        if (id == QMetaType::QString) {
            const auto p = sys::Decimal::parse(v.toString());
            if (!p) badValue(*this, v);
            return p->toDouble();
        }
        return v.toDouble();
    }
    case FieldType::Date: {
        if (id == QMetaType::QDate) return v;
        if (id == QMetaType::QDateTime) return v.toDateTime().date();
        if (id == QMetaType::QString) {
            const auto d = sys::parseDate(v.toString());
            if (d) return *d;
            const QDate iso = QDate::fromString(v.toString(), Qt::ISODate);
            if (!iso.isValid()) badValue(*this, v);
            return iso;
        }
        badValue(*this, v);
    }
    case FieldType::Time:
        if (id == QMetaType::QTime) return v;
        if (id == QMetaType::QDateTime) return v.toDateTime().time();
        if (id == QMetaType::QString) {
            const QTime t = QTime::fromString(v.toString(), Qt::ISODate);
            if (!t.isValid()) badValue(*this, v);
            return t;
        }
        badValue(*this, v);
    case FieldType::Timestamp: {
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            return QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        if (id == QMetaType::QString) {
            if (const auto d = sys::parseDate(v.toString())) return QDateTime(*d, QTime(0, 0), Qt::UTC);
            QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
            if (!dt.isValid()) badValue(*this, v);
            return QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        badValue(*this, v);
    }
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Unknown:
        return v;
    }
    return v;
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return {};
    if (isDecimal(v))
        return v.value<sys::Decimal>().toString();
    switch (v.metaType().id()) {
    case QMetaType::QDate: return sys::dateToStr(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return sys::dateToStr(dt.date());
        return sys::dateToStr(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int Field::asInteger() const { return int(asInt64()); }

qint64 Field::asInt64() const
{
    const QVariant v = value();
    const auto x = toInt64(v);
    if (!x) badValue(*this, v);
    return *x;
}

double Field::asFloat() const
{
    return toDouble(value());
}

sys::Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (isNullValue(v)) return sys::Decimal(0, scale);
    const auto d = toDecimal(v, std::max(scale, 4));
    if (!d) badValue(*this, v);
    return *d;
}

QDateTime Field::asDateTime() const
{
    return toDateTime(value());
}

QDate Field::asDate() const
{
    return toDate(value());
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (isDecimal(v)) return !v.value<sys::Decimal>().isZero();
    return v.toBool();
}

QByteArray Field::asBytes() const
{
    return toBytes(value());
}

void Field::setAsString(const QString &v)
{
    if (v.isEmpty() && m_type != FieldType::String && m_type != FieldType::Memo)
        setValue(QVariant());
    else
        setValue(v);
}

QString Field::displayText() const
{
    QString text;
    const QVariant v = value();
    if (!(v.isNull() || !v.isValid())) {
        if (isDecimal(v)) {
            const sys::Decimal d = v.value<sys::Decimal>();
            text = displayFormat.isEmpty() ? sys::formatDecimal(d) : sys::formatNumber(displayFormat, d);
        } else if (m_type == FieldType::Float || m_type == FieldType::Double) {
            text = displayFormat.isEmpty() ? polishNumber(v.toDouble()) : sys::formatNumber(displayFormat, v.toDouble());
        } else if (isNumeric() && !displayFormat.isEmpty()) {
            text = sys::formatNumber(displayFormat, sys::Decimal::fromInt(v.toLongLong()));
        } else if (m_type == FieldType::Date || m_type == FieldType::Timestamp) {
            const QDateTime dt = asDateTime();
            if (!displayFormat.isEmpty())
                text = sys::formatDateTime(displayFormat, dt);
            else
                text = asString();
        } else if (m_type == FieldType::Boolean) {
            text = v.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
        } else {
            text = asString();
        }
    }
    if (onGetText)
        onGetText(const_cast<Field &>(*this), text, true);
    return text;
}

QString Field::text() const
{
    QString t;
    const QVariant v = value();
    if (!(v.isNull() || !v.isValid())) {
        if (isDecimal(v)) {
            const sys::Decimal d = v.value<sys::Decimal>();
            t = editFormat.isEmpty() ? d.toString(QLatin1Char(',')) : sys::formatNumber(editFormat, d);
        } else if (m_type == FieldType::Float || m_type == FieldType::Double) {
            t = editFormat.isEmpty() ? polishNumber(v.toDouble()) : sys::formatNumber(editFormat, v.toDouble());
        } else {
            t = asString();
        }
    }
    if (onGetText)
        onGetText(const_cast<Field &>(*this), t, false);
    return t;
}

void Field::setText(const QString &t)
{
    if (onSetText) {
        onSetText(*this, t);
        return;
    }
    if (isNumeric() && m_type != FieldType::Float && m_type != FieldType::Double && !t.trimmed().isEmpty()) {
        if (m_type == FieldType::Decimal) {
            const auto d = sys::parseAmount(t, scale);
            if (!d) badValue(*this, t);
            setValue(QVariant::fromValue(*d));
            return;
        }
    }
    setAsString(t);
}

QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::BigInt: return QStringLiteral("BigInt");
    case FieldType::Decimal: return QStringLiteral("Decimal");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::Timestamp: return QStringLiteral("Timestamp");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
    case FieldType::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

} // namespace fb
