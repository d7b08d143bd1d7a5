#pragma once
// Exact fixed-point numbers as the database stores NUMERIC and DECIMAL columns:
// a 64-bit integer mantissa and the number of digits after the decimal point.
// Money never passes through binary floating point on its way to or from a column.

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace sys {

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t mantissa, int scale) : m_value(mantissa), m_scale(scale) {}
    static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

    // Parses "1234.56", "-0,10", "1 234,5", "+7"; blanks and (narrow) non-breaking spaces
    // between digit groups are skipped, either '.' or ',' is the decimal separator.
    // Returns nothing when the text is not a number or does not fit 18 digits.
    static std::optional<Decimal> parse(const QString &text);
    // Nearest value with the given scale (half away from zero), rounded from the double's
    // 15 significant digits so that 1.005 gives 1.01. Throws std::overflow_error when the
    // value does not fit, std::out_of_range for a scale outside 0..18.
    static Decimal fromDouble(double v, int scale);

    std::int64_t mantissa() const { return m_value; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_value == 0; }
    bool isNegative() const { return m_value < 0; }

    // Same value at another scale (0..18); growing the scale is exact, shrinking rounds half
    // away from zero. Throws std::overflow_error when the result does not fit.
    Decimal rescaled(int scale) const;
    Decimal rounded(int decimals) const { return rescaled(decimals); }
    double toDouble() const;
    // Whole part, truncated toward zero.
    std::int64_t toInt64() const;

    // Plain text: optional '-', digits, and exactly scale() digits after the separator.
    QString toString(QChar separator = QLatin1Char('.')) const;

    Decimal operator-() const { return Decimal(-m_value, m_scale); }
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    // The product keeps the larger of the two scales, rounding half away from zero.
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }

    int compare(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    bool operator!=(const Decimal &o) const { return compare(o) != 0; }
    bool operator<(const Decimal &o) const { return compare(o) < 0; }
    bool operator<=(const Decimal &o) const { return compare(o) <= 0; }
    bool operator>(const Decimal &o) const { return compare(o) > 0; }
    bool operator>=(const Decimal &o) const { return compare(o) >= 0; }

private:
    std::int64_t m_value = 0;
    int m_scale = 0;
};

} // namespace sys

Q_DECLARE_METATYPE(sys::Decimal)
