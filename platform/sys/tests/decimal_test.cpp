#include "sys/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>

using sys::Decimal;

namespace {

struct ParseCase {
    const char *text;
    bool ok;
    std::int64_t mantissa;
    int scale;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class DecimalParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParse, ReadsOrRejects)
{
    const ParseCase &c = GetParam();
    const auto d = Decimal::parse(QString::fromUtf8(c.text));
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(d->mantissa(), c.mantissa) << c.text;
        EXPECT_EQ(d->scale(), c.scale) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalParse, testing::Values(
    ParseCase{"1234.56", true, 123456, 2},
    ParseCase{"-0,10", true, -10, 2},
    ParseCase{"1 234,5", true, 12345, 1},
    ParseCase{"1\u00a0234\u00a0567,89", true, 123456789, 2},
    ParseCase{"+7", true, 7, 0},
    ParseCase{"  12  ", true, 12, 0},
    ParseCase{"0,005", true, 5, 3},
    ParseCase{"999999999999999999", true, 999999999999999999LL, 0},
    ParseCase{"", false, 0, 0},
    ParseCase{"   ", false, 0, 0},
    ParseCase{"-", false, 0, 0},
    ParseCase{",", false, 0, 0},
    ParseCase{"12a", false, 0, 0},
    ParseCase{"1,2,3", false, 0, 0},
    ParseCase{"1.234,56", false, 0, 0},
    ParseCase{"1 234,5 6", false, 0, 0},
    ParseCase{"--5", false, 0, 0},
    ParseCase{"1e5", false, 0, 0},
    ParseCase{"\u0661\u0662", false, 0, 0},      // digits of another script
    ParseCase{"1234567890123456789", false, 0, 0} // 19 digits do not fit
));

TEST(Decimal, ThousandTimesTenGroszySumsExactly)
{
    Decimal sum(0, 2);
    const Decimal tenGroszy = *Decimal::parse(QStringLiteral("0,10"));
    for (int i = 0; i < 1000; ++i)
        sum += tenGroszy;
    EXPECT_EQ(sum, Decimal(10000, 2));
    EXPECT_EQ(sum.toString(QLatin1Char(',')), QStringLiteral("100,00"));
}

TEST(Decimal, RescaleRoundsHalfAwayFromZero)
{
    struct Case { std::int64_t m; int from; int to; std::int64_t expected; };
    const Case cases[] = {
        {1005, 3, 2, 101},   {-1005, 3, 2, -101}, {1004, 3, 2, 100}, {-1004, 3, 2, -100},
        {25, 1, 0, 3},       {-25, 1, 0, -3},     {-5, 1, 0, -1},    {15, 1, 3, 1500},
        {999995, 4, 2, 10000},
    };
    for (const Case &c : cases) {
        const Decimal r = Decimal(c.m, c.from).rescaled(c.to);
        EXPECT_EQ(r.mantissa(), c.expected) << c.m << " scale " << c.from << " -> " << c.to;
        EXPECT_EQ(r.scale(), c.to);
    }
}

TEST(Decimal, ProductKeepsLargerScaleRoundingHalfAway)
{
    EXPECT_EQ(Decimal(125, 2) * Decimal(5, 1), Decimal(63, 2));   // 0.625 -> 0.63
    EXPECT_EQ(Decimal(-125, 2) * Decimal(5, 1), Decimal(-63, 2));
    EXPECT_EQ((Decimal(-125, 2) * Decimal(5, 1)).scale(), 2);
}

TEST(Decimal, FromDoubleRoundsTheDecimalText)
{
    EXPECT_EQ(Decimal::fromDouble(1.005, 2), Decimal(101, 2));
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2), Decimal(-268, 2));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2), Decimal(30, 2));
    EXPECT_EQ(Decimal::fromDouble(-0.004, 2).mantissa(), 0);
    EXPECT_EQ(Decimal::fromDouble(123456789.125, 2), Decimal(12345678913, 2));
}

TEST(Decimal, OverflowThrows)
{
    const Decimal big(std::numeric_limits<std::int64_t>::max(), 0);
    EXPECT_THROW(big + Decimal(1, 0), std::overflow_error);
    EXPECT_THROW(-big - Decimal(2, 0), std::overflow_error);
    EXPECT_THROW(big * Decimal(2, 0), std::overflow_error);
    EXPECT_THROW(Decimal(1, 0).rescaled(19), std::out_of_range);
    EXPECT_THROW(Decimal(100, 0).rescaled(18), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(1e30, 2), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
}

TEST(Decimal, ComparesAcrossScalesAndWritesPlainText)
{
    EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
    EXPECT_LT(Decimal(-1, 3), Decimal(0, 0));
    EXPECT_EQ(Decimal(-5, 3).toString(), QStringLiteral("-0.005"));
    EXPECT_EQ(Decimal(-12345, 2).toInt64(), -123);
    EXPECT_DOUBLE_EQ(Decimal(-12345, 2).toDouble(), -123.45);
}

} // namespace
