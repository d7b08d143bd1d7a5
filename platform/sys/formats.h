#pragma once
// Process-wide text formats of the suite, independent of the operating system's locale:
// date formats written as "dd/mm/yyyy", "yyyy-mm-dd", "hh:nn:ss" (nn = minutes, mm after h = minutes too),
// number masks such as "### ### ### ##0.00" and "#0.00", and amounts typed with a comma or a point.

#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace sys {

// The process's short date format (starts as "dd/mm/yyyy"; the session replaces it at login).
QString shortDateFormat();
void setShortDateFormat(const QString &format);
// The date separator implied by the short date format ('/' for "dd/mm/yyyy").
QChar dateSeparator();

// Formats a date-time with a format of day/month/year/hour/minute/second letters:
// d dd ddd dddd, m mm mmm mmmm (minutes when right after h or before s), yy yyyy, h hh, n nn, s ss, z zzz,
// "/" the date separator, ":" the time separator, text in quotes copied; "c" short date + long time.
QString formatDateTime(const QString &format, const QDateTime &value);
QString formatDate(const QString &format, const QDate &value);
QString formatTime(const QString &format, const QTime &value);
// Parses a date written in the short date format (or the given format); day-month-year order
// is taken from the format, any of "/-." separates. Two-digit years mean 19xx from 50, 20xx below;
// a year of three digits is none.
std::optional<QDate> parseDate(const QString &text, const QString &format = {});
// Date as the short date format writes it; an invalid date gives "".
QString dateToStr(const QDate &d);
// Date-time as format "c" writes it: the short date, then " hh:nn:ss" unless the time is midnight.
QString dateTimeToStr(const QDateTime &value);
// Reads what dateTimeToStr writes: a date in the short date format, optionally followed by
// a blank and "hh:nn[:ss[.zzz]]"; a time alone is a time on 30 December 1899.
std::optional<QDateTime> parseDateTime(const QString &text);

// Formats a number with a mask of '#', '0', ',' (thousands, when the mask has no blank groups),
// '.', blanks between digit groups (Polish grouping, "### ### ##0.00"), ';' sections
// (positive;negative;zero) and literal text in quotes. The decimal separator written is ','
// when `commaDecimal` is true (the Polish form), '.' otherwise; ',' groups are then separated by
// a blank, or by ',' in the point form. Rounds half away from zero (a double from its 15
// significant digits). A blank (or other text) between digit places is written only when the
// digits reach past it; digits beyond the mask keep its leftmost grouping. The minus sign stands
// right before the digits; a value that rounds to zero has none. The decimal separator is left
// out when no decimal digit is written ("#.##" with 12 gives "12"). An empty mask writes the
// number plainly with as many decimals as it has.
QString formatNumber(const QString &mask, const Decimal &value, bool commaDecimal = true);
QString formatNumber(const QString &mask, double value, bool commaDecimal = true);

// A quantity or an amount as every window, grid and message shows it to a person: the whole part
// grouped in threes by a blank, a comma before exactly `decimals` decimals (rounded half away from
// zero), a minus right before the digits: "1 234,56", "148,000", "-2,000". A negative `decimals`
// keeps the value's own scale.
QString formatDecimal(const Decimal &value, int decimals = -1);

// The form of a Polish noun that follows the count `n`: `one` after 1 ("pole"), `few` after
// 2, 3, 4 and any count ending in them except 12, 13, 14 ("pola": 3, 22, 104), `many` after
// every other count, 0 included ("pól": 0, 5, 12, 25, 111). The sign does not matter.
QString pluralForm(qint64 n, const QString &one, const QString &few, const QString &many);
// The count, a blank and its noun in that form: "1 pole", "3 pola", "12 pól", "1500 pozycji".
QString countOf(qint64 n, const QString &one, const QString &few, const QString &many);

// Amounts as users type them: "1 234,56", "1234.56", "-0,5", "12"; nothing for anything else.
std::optional<Decimal> parseAmount(const QString &text, int scale = 2);

} // namespace sys
