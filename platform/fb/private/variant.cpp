/*
 * Converts a column value held in a QVariant to the type a caller asks for, choosing the route by
 * the type stored in it. Decimals are tested for first and converted by their own methods. Only
 * toInt64() and toDecimal() can report unreadable text, by returning nothing.
 */
#include "variant.h"

namespace fb::detail {

std::optional<qint64> toInt64(const QVariant &v)
{
    // NULL reads as 0, so an empty result means only text that is no whole number: " 42 " gives
    // 42, "12.5" gives nothing.
    if (isNullValue(v))
        return 0;
    if (isDecimal(v))
        return v.value<sys::Decimal>().rescaled(0).mantissa();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const qint64 x = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(x) : std::nullopt;
    }
    default:
        return v.toLongLong();
    }
}

double toDouble(const QVariant &v)
{
    if (isDecimal(v))
        return v.value<sys::Decimal>().toDouble();
    // Text that Decimal cannot parse falls through to QVariant's own conversion, which gives 0 for
    // what is no number.
    if (v.metaType().id() == QMetaType::QString)
        if (const auto d = sys::Decimal::parse(v.toString()))
            return d->toDouble();
    return v.toDouble();
}

std::optional<sys::Decimal> toDecimal(const QVariant &v, int doubleScale)
{
    if (isNullValue(v))
        return sys::Decimal();
    if (isDecimal(v))
        return v.value<sys::Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sys::Decimal::fromDouble(v.toDouble(), doubleScale);
    case QMetaType::QString:
        return sys::Decimal::parse(v.toString());
    default:
        return sys::Decimal::fromInt(v.toLongLong());
    }
}

QDateTime toDateTime(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    // A time alone is put on a fixed day: 08:15 becomes 1899-12-30 08:15. UTC matches the
    // timestamps RowBuffer returns.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default: return v.toDateTime();
    }
}

QDate toDate(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QByteArray toBytes(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString toText(const QVariant &v)
{
    if (isNullValue(v))
        return {};
    if (isDecimal(v))
        return v.value<sys::Decimal>().toString();
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace fb::detail
