#include "sys/formats.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

using sys::Decimal;

namespace {

// Runs each test under a Polish process locale and under "C": the results must not differ.
class Formats : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        m_oldLocale = std::setlocale(LC_ALL, nullptr);
        m_oldQtLocale = QLocale();
        m_oldLang = qgetenv("LANG");
        m_oldLcAll = qgetenv("LC_ALL");
        const char *name = GetParam();
        qputenv("LANG", name);
        qputenv("LC_ALL", name);
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << "locale " << name << " is not installed (locales-all)";
        QLocale::setDefault(std::string(name) == "C" ? QLocale::c() : QLocale(QLocale::Polish, QLocale::Poland));
        sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    }
    void TearDown() override
    {
        sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        std::setlocale(LC_ALL, m_oldLocale.c_str());
        QLocale::setDefault(m_oldQtLocale);
        qputenv("LANG", m_oldLang);
        qputenv("LC_ALL", m_oldLcAll);
    }

private:
    std::string m_oldLocale;
    QLocale m_oldQtLocale;
    QByteArray m_oldLang, m_oldLcAll;
};

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromUtf8(text));
}

TEST_P(Formats, NumberMasksWithPolishGrouping)
{
    struct Case { const char *mask; const char *value; const char *expected; };
    const Case cases[] = {
        {"### ### ##0.00", "1234567.891", "1 234 567,89"},
        {"### ### ##0.00", "5", "5,00"},
        {"### ### ##0.00", "-1234.5", "-1 234,50"},
        {"### ### ##0.00", "0", "0,00"},
        {"### ### ##0.00", "-0.004", "0,00"},          // rounds to zero: no minus
        {"### ### ##0.00", "999999.995", "1 000 000,00"}, // carry adds a group
        {"### ### ### ### ##0.00", "1234567890123456.78", "1 234 567 890 123 456,78"},
        {" ### ### ### ##0.00", "-12.3", " -12,30"},
        {"### ##0", "1234567", "1 234 567"},            // digits beyond the mask keep grouping
        {"### ### ### #00.00", "5", "05,00"},
        {"#0.00", "1234.5", "1234,50"},
        {"0.00", "0.005", "0,01"},
        {"0.00", "-0.005", "-0,01"},
        {"0", "2.5", "3"},
        {"0", "-2.5", "-3"},
        {"### ### ##0.###", "1.5", "1,5"},
        {"### ### ##0.###", "2", "2"},
        {"### ### ##0.###", "1234.0005", "1 234,001"},
        {"### ### ##0.000", "1.5", "1,500"},
        {"#.##", "1234", "1234"},
        {"#.##", "0.5", ",5"},
        {"#.##", "0", ""},
        {"### ### ###.##", "1234567.5", "1 234 567,5"},
        {"#,##0.00", "1234567.5", "1 234 567,50"},
        {"#,##0.00;(#,##0.00)", "-1234", "(1 234,00)"},
        {"0.00;;'zero'", "0", "zero"},
        {"0.00;;'zero'", "-3", "-3,00"},
        {"00000", "42", "00042"},
        {"00-0000", "123456", "12-3456"},
        {"'Kwota: '0.00' zł'", "-7", "Kwota: -7,00 zł"},
        {"", "12.340", "12,34"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::formatNumber(QString::fromUtf8(c.mask), dec(c.value)).toStdString(), c.expected)
            << "mask \"" << c.mask << "\" value " << c.value;
}

// Boxes, editors and grids write quantities and amounts one way: "148,000", never "148.000".
TEST_P(Formats, DecimalsAsShownToAPerson)
{
    struct Case { const char *value; int decimals; const char *expected; };
    const Case cases[] = {
        {"148", 3, "148,000"},
        {"1", 3, "1,000"},
        {"-2", 3, "-2,000"},
        {"245.99", 2, "245,99"},
        {"1234.5", 2, "1 234,50"},
        {"-1234567.891", 2, "-1 234 567,89"},
        {"1234567890123.45", 2, "1 234 567 890 123,45"},
        {"999.995", 2, "1 000,00"},        // the carry opens a group
        {"-0.004", 2, "0,00"},             // no minus on a zero
        {"1234.5678", 4, "1 234,5678"},
        {"12.340", -1, "12,340"},          // the value's own scale
        {"1500", 0, "1 500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::formatDecimal(dec(c.value), c.decimals).toStdString(), c.expected)
            << c.value << " with " << c.decimals << " decimals";
}

// A count written into a sentence takes the noun's form the number asks for: never "1 pól"
// nor "22 pól".
TEST_P(Formats, CountsTakeTheirNounsPolishForm)
{
    struct Case { qint64 n; const char *expected; };
    const Case cases[] = {
        {1, "1 pole"}, {2, "2 pola"}, {4, "4 pola"}, {5, "5 pól"}, {0, "0 pól"},
        {11, "11 pól"}, {12, "12 pól"}, {14, "14 pól"}, {21, "21 pól"}, {22, "22 pola"},
        {104, "104 pola"}, {111, "111 pól"}, {112, "112 pól"}, {1002, "1002 pola"},
        {1500, "1500 pól"}, {-3, "-3 pola"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::countOf(c.n, QStringLiteral("pole"), QStringLiteral("pola"), QStringLiteral("pól")).toStdString(), c.expected) << c.n;
}

TEST_P(Formats, PointFormAndDoubles)
{
    EXPECT_EQ(sys::formatNumber(QStringLiteral("#,##0.00"), dec("1234567.5"), false), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("### ### ##0.00"), dec("1234.5"), false), QStringLiteral("1 234.50"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("############0.0###"), 1.0 / 3.0, false), QStringLiteral("0.3333"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("############0.0###"), -2.0, false), QStringLiteral("-2.0"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("### ### ##0.00"), 1234567.891), QStringLiteral("1 234 567,89"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("0.00"), 1.005), QStringLiteral("1,01"));
    EXPECT_EQ(sys::formatNumber(QStringLiteral("0.00"), 0.1 + 0.2), QStringLiteral("0,30"));
}

TEST_P(Formats, ParseAmount)
{
    struct Case { const char *text; bool ok; std::int64_t cents; };
    const Case cases[] = {
        {"1 234,56", true, 123456}, {"1234.56", true, 123456}, {"-0,5", true, -50}, {"12", true, 1200},
        {"0,005", true, 1},         {"12a", false, 0},         {"1,2,3", false, 0}, {"", false, 0},
        {"1.234,56", false, 0},     {"  ", false, 0},
    };
    for (const Case &c : cases) {
        const auto d = sys::parseAmount(QString::fromUtf8(c.text));
        ASSERT_EQ(d.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d->scale(), 2) << c.text;
            EXPECT_EQ(d->mantissa(), c.cents) << c.text;
        }
    }
    EXPECT_FALSE(sys::parseAmount(QStringLiteral("999999999999999999"), 2)); // does not fit at scale 2
}

TEST_P(Formats, DateFormats)
{
    const QDateTime t(QDate(2003, 5, 7), QTime(9, 5, 3, 40));
    struct Case { const char *format; const char *expected; };
    const Case cases[] = {
        {"dd/mm/yyyy", "07/05/2003"},
        {"d/m/yy", "7/5/03"},
        {"yyyymmdd", "20030507"},
        {"YYYYMMDD", "20030507"},
        {"HH:NN:SS", "09:05:03"},
        {"hh:mm", "09:05"},          // m after h: minutes
        {"mm:ss", "05:03"},          // m before s: minutes
        {"dd.mm.yyyy hh:nn", "07.05.2003 09:05"},
        {"h:nn:ss.zzz", "9:05:03.040"},
        {"'Dnia' dd.mm.yyyy", "Dnia 07.05.2003"},
        {"\"mm\" mm", "mm 05"},
        {"dddd, d mmmm yyyy", "środa, 7 maj 2003"},
        {"ddd mmm", "Śr maj"},
        {"c", "07/05/2003 09:05:03"},
        {"ddddd", "07/05/2003"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::formatDateTime(QString::fromUtf8(c.format), t).toStdString(), c.expected) << c.format;
    EXPECT_EQ(sys::formatDateTime(QStringLiteral("h:nn am/pm"), QDateTime(QDate(2003, 5, 7), QTime(13, 5))),
              QStringLiteral("1:05 pm"));
    EXPECT_EQ(sys::formatDate(QStringLiteral("c"), QDate(2003, 5, 7)), QStringLiteral("07/05/2003"));
    EXPECT_EQ(sys::formatDate(QStringLiteral("dd/mm/yyyy"), QDate()), QString());
}

TEST_P(Formats, ShortDateFormatDrivesSeparatorAndDefaults)
{
    EXPECT_EQ(sys::dateSeparator(), QLatin1Char('/'));
    sys::setShortDateFormat(QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(sys::dateSeparator(), QLatin1Char('-'));
    EXPECT_EQ(sys::formatDate(QStringLiteral("dd/mm/yyyy"), QDate(2003, 5, 7)), QStringLiteral("07-05-2003"));
    EXPECT_EQ(sys::dateToStr(QDate(2003, 5, 7)), QStringLiteral("07-05-2003"));
    EXPECT_EQ(sys::dateToStr(QDate()), QString());
    sys::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(sys::parseDate(QStringLiteral("2003-05-07")), QDate(2003, 5, 7));
    EXPECT_EQ(sys::parseDate(QStringLiteral("03/5/7")), QDate(2003, 5, 7));
}

TEST_P(Formats, ParseDate)
{
    struct Case { const char *text; QDate expected; };
    const int thisYear = QDate::currentDate().year();
    const Case cases[] = {
        {"07/05/2003", QDate(2003, 5, 7)},
        {"7.5.2003", QDate(2003, 5, 7)},
        {"7-5-03", QDate(2003, 5, 7)},
        {" 1/ 1/49 ", QDate(2049, 1, 1)},
        {"1/1/50", QDate(1950, 1, 1)},
        {"29/02/2004", QDate(2004, 2, 29)},
        {"07/05", QDate(thisYear, 5, 7)},
        {"31/02/2003", QDate()},
        {"29/02/2003", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},
        {"a/b/c", QDate()},
        {"1/2/3/4", QDate()},
        {"07/05/20035", QDate()},
        {"2003", QDate()},
    };
    for (const Case &c : cases) {
        const auto d = sys::parseDate(QString::fromUtf8(c.text));
        if (c.expected.isValid())
            EXPECT_EQ(d, c.expected) << c.text;
        else
            EXPECT_FALSE(d.has_value()) << c.text;
    }
    EXPECT_EQ(sys::parseDate(QStringLiteral("05/07/2003"), QStringLiteral("mm/dd/yyyy")), QDate(2003, 5, 7));
}

TEST_P(Formats, DateTimeTextRoundTrip)
{
    const QDateTime withTime(QDate(2003, 5, 7), QTime(13, 45, 30));
    EXPECT_EQ(sys::dateTimeToStr(withTime), QStringLiteral("07/05/2003 13:45:30"));
    EXPECT_EQ(sys::parseDateTime(sys::dateTimeToStr(withTime)), withTime);
    const QDateTime midnight(QDate(2003, 5, 7), QTime(0, 0));
    EXPECT_EQ(sys::dateTimeToStr(midnight), QStringLiteral("07/05/2003"));
    EXPECT_EQ(sys::parseDateTime(QStringLiteral("07/05/2003")), midnight);
    EXPECT_FALSE(sys::parseDateTime(QStringLiteral("07/05/2003 25:00")).has_value());
    EXPECT_FALSE(sys::parseDateTime(QStringLiteral("xx 10:00")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Locales, Formats, testing::Values("pl_PL.UTF-8", "C"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("Polish");
                         });

} // namespace
