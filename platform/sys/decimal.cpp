#include "decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace sys {

namespace {

using i128 = __int128;

constexpr std::int64_t kPow10[] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL};

i128 pow10(int n)
{
    i128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

std::int64_t narrow(i128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Przekroczenie zakresu liczby");
    return static_cast<std::int64_t>(v);
}

// Divides rounding half away from zero.
i128 divRound(i128 num, i128 den)
{
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0)
        r = -r;
    if (r * 2 >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    int i = 0;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    i128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool seenSeparator = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            mantissa = mantissa * 10 + (c.unicode() - '0');
            if (mantissa != 0 || seenSeparator)
                ++digits;
            if (seenSeparator)
                ++scale;
            if (digits > 18)
                return std::nullopt;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !seenSeparator) {
            seenSeparator = true;
        } else if ((c == QLatin1Char(' ') || c == QChar(0x00A0)) && !seenSeparator) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (scale > 18)
        return std::nullopt;
    const bool anyDigit = std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    if (!anyDigit)
        return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -mantissa : mantissa), scale);
}

Decimal Decimal::fromDouble(double v, int scale)
{
    const double scaled = std::round(v * static_cast<double>(kPow10[scale]));
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
        throw std::overflow_error("Przekroczenie zakresu liczby");
    return Decimal(static_cast<std::int64_t>(scaled), scale);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(narrow(static_cast<i128>(m_value) * pow10(scale - m_scale)), scale);
    return Decimal(narrow(divRound(m_value, pow10(m_scale - scale))), scale);
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_value) / static_cast<double>(kPow10[m_scale]);
}

std::int64_t Decimal::toInt64() const
{
    return m_value / kPow10[m_scale];
}

QString Decimal::toString(QChar separator) const
{
    const bool negative = m_value < 0;
    i128 v = m_value;
    if (v < 0)
        v = -v;
    QString digits;
    do {
        digits.prepend(QChar('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    if (m_scale > 0) {
        while (digits.size() <= m_scale)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - m_scale, separator);
    }
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Decimal(narrow(static_cast<i128>(rescaled(s).m_value) + o.rescaled(s).m_value), s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    const i128 product = static_cast<i128>(m_value) * o.m_value; // scale m_scale + o.m_scale
    return Decimal(narrow(divRound(product, pow10(m_scale + o.m_scale - s))), s);
}

int Decimal::compare(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    const i128 a = static_cast<i128>(m_value) * pow10(s - m_scale);
    const i128 b = static_cast<i128>(o.m_value) * pow10(s - o.m_scale);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace sys
