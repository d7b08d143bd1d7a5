#include "decimal.h"
#include "digits_p.h"

#include <algorithm>
#include <charconv>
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

constexpr int kMaxScale = 18;

void checkScale(int scale)
{
    if (scale < 0 || scale > kMaxScale)
        throw std::out_of_range("Nieprawidłowa liczba miejsc po przecinku");
}

} // namespace

namespace detail {

DigitText digitsOf(double v, int significant)
{
    DigitText t;
    if (!std::isfinite(v))
        throw std::overflow_error("Przekroczenie zakresu liczby");
    significant = std::clamp(significant, 1, 17);
    // Scientific form "d.ddde+XX", independent of the C locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    const std::string s(buf, res.ptr);
    std::size_t i = 0;
    if (s[i] == '-') {
        t.negative = true;
        ++i;
    }
    std::string digits;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            digits += s[i];
    const int exponent = i < s.size() ? std::stoi(s.substr(i + 1)) : 0;
    // value = 0.digits * 10^(exponent + 1)
    const int point = exponent + 1;
    if (point <= 0) {
        t.fracPart = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        t.intPart = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        t.intPart = digits.substr(0, static_cast<std::size_t>(point));
        t.fracPart = digits.substr(static_cast<std::size_t>(point));
    }
    t.intPart.erase(0, std::min(t.intPart.find_first_not_of('0'), t.intPart.size()));
    while (!t.fracPart.empty() && t.fracPart.back() == '0')
        t.fracPart.pop_back();
    if (t.intPart.empty() && t.fracPart.empty())
        t.negative = false;
    return t;
}

DigitText digitsOf(const Decimal &d)
{
    DigitText t;
    const std::string s = d.toString(QLatin1Char('.')).toStdString();
    std::size_t i = 0;
    if (!s.empty() && s[0] == '-') {
        t.negative = true;
        i = 1;
    }
    const std::size_t dot = s.find('.', i);
    t.intPart = s.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    if (dot != std::string::npos)
        t.fracPart = s.substr(dot + 1);
    t.intPart.erase(0, std::min(t.intPart.find_first_not_of('0'), t.intPart.size()));
    return t;
}

void roundDigits(DigitText &t, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const std::size_t keep = static_cast<std::size_t>(decimals);
    if (t.fracPart.size() > keep) {
        const bool up = t.fracPart[keep] >= '5';
        t.fracPart.resize(keep);
        if (up) {
            // Carry from the last kept digit leftwards through the whole part.
            std::string all = t.intPart + t.fracPart;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
                all[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0)
                ++all[static_cast<std::size_t>(i)];
            else
                all.insert(all.begin(), '1');
            t.intPart = all.substr(0, all.size() - keep);
            t.fracPart = all.substr(all.size() - keep);
        }
    } else {
        t.fracPart.append(keep - t.fracPart.size(), '0');
    }
    t.intPart.erase(0, std::min(t.intPart.find_first_not_of('0'), t.intPart.size()));
    if (t.intPart.empty() && t.fracPart.find_first_not_of('0') == std::string::npos)
        t.negative = false;
}

} // namespace detail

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
        } else if ((c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F)) && !seenSeparator) {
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
    checkScale(scale);
    // Rounded from the number's decimal text, not from v * 10^scale: 1.005 gives 1.01.
    detail::DigitText t = detail::digitsOf(v);
    detail::roundDigits(t, scale);
    i128 m = 0;
    for (const char c : t.intPart + t.fracPart) {
        m = m * 10 + (c - '0');
        if (m > std::numeric_limits<std::int64_t>::max())
            throw std::overflow_error("Przekroczenie zakresu liczby");
    }
    return Decimal(static_cast<std::int64_t>(t.negative ? -m : m), scale);
}

Decimal Decimal::rescaled(int scale) const
{
    checkScale(scale);
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(narrow(static_cast<i128>(m_value) * pow10(scale - m_scale)), scale);
    return Decimal(narrow(divRound(m_value, pow10(m_scale - scale))), scale);
}

double Decimal::toDouble() const
{
    if (m_scale >= 0 && m_scale <= kMaxScale)
        return static_cast<double>(m_value) / static_cast<double>(kPow10[m_scale]);
    return static_cast<double>(m_value) / std::pow(10.0, m_scale);
}

std::int64_t Decimal::toInt64() const
{
    if (m_scale <= 0)
        return narrow(static_cast<i128>(m_value) * pow10(-m_scale));
    if (m_scale > kMaxScale)
        return 0; // |mantissa| < 10^19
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
    } else if (m_scale < 0 && m_value != 0) {
        digits.append(QString(-m_scale, QLatin1Char('0')));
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
