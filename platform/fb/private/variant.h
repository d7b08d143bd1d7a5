#pragma once
// Internal: reading a column value (as the layer hands it out in a QVariant) as another type.
// Field and SqlField share these so both read values alike.
#ifndef KELM_FB_INTERNAL
#error "fb/private: the data layer's own headers, for its sources and its tests only"
#endif

#include <sys/decimal.h>

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <optional>

namespace fb::detail {

inline bool isDecimal(const QVariant &v) { return v.metaType().id() == qMetaTypeId<sys::Decimal>(); }
inline bool isNullValue(const QVariant &v) { return v.isNull() || !v.isValid(); }

// Whole number; decimals round half away from zero. Nothing for text that is no number.
std::optional<qint64> toInt64(const QVariant &v);
double toDouble(const QVariant &v);
// Exact value; a double keeps `doubleScale` digits. Nothing for text that is no number.
std::optional<sys::Decimal> toDecimal(const QVariant &v, int doubleScale);
QDateTime toDateTime(const QVariant &v); // a date is its midnight
QDate toDate(const QVariant &v);
QByteArray toBytes(const QVariant &v);
QString toText(const QVariant &v); // decimals with '.', blobs as UTF-8

} // namespace fb::detail
