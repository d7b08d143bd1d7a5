// The invoices' shared calculations: rounding, VAT of a line, net from gross, month names,
// days of a month, amount texts and the date-text check.

#include "vatbook/obliczenia.h"

#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

// Checks the invoice arithmetic and the text helpers against tables of inputs and expected
// results. Amounts are written as text and turned into decimals by d(), which takes the parsed
// value without a check, so a literal here must be a valid number. VAT and net results are
// compared as text, which fixes the two decimal places as well as the value. The functions are
// called directly, with no window or database; only the date check depends on a setting, made just
// before it.
sys::Decimal d(const char *t)
{
    return *sys::Decimal::parse(QString::fromLatin1(t));
}

TEST(Obliczenia, RoundingHalvesAwayFromZero)
{
    struct Przypadek {
        double wartosc;
        int miejsca;
        double wynik;
    };
    // Binary doubles often lie just below the half they stand for: 1.005 is stored slightly
    // smaller, yet must give 1.01. Hence the tolerance the last rows enclose: 5e-10 below 2.5
    // still rounds up to 3, 1.5e-9 below gives 2. Negative places round left of the point,
    // 1234.5678 to 1200.
    const Przypadek tabela[] = {
        {2.345, 2, 2.35},  {1.005, 2, 1.01},         {-1.005, 2, -1.01},       {-0.004, 2, 0},
        {0, 2, 0},         {2.5, 0, 3},              {-2.5, 0, -3},            {2.4999999995, 0, 3},
        {2.4999999985, 0, 2}, {1234.5678, -2, 1200},
    };
    for (const Przypadek &p : tabela)
        EXPECT_DOUBLE_EQ(dZaokraglij(p.wartosc, p.miejsca), p.wynik) << p.wartosc << " @" << p.miejsca;
}

TEST(Obliczenia, VatOfALineIsRoundedOnceToTheGrosz)
{
    struct Przypadek {
        const char *netto;
        int stawka;
        const char *vat;
    };
    // Rounding in two steps would show at 0.07 and 7%: the exact 0.0049 gives 0.00, but by way of
    // 0.005 it would become 0.01. A true half goes away from zero on both sides: 0.115 gives 0.12
    // and -0.115 gives -0.12.
    const Przypadek tabela[] = {
        {"0.05", 7, "0.00"},     {"-0.50", 23, "-0.12"}, {"0.50", 23, "0.12"},   {"150.00", 23, "34.50"},
        {"0.07", 7, "0.00"},     {"0.08", 7, "0.01"},    {"100.00", 0, "0.00"},  {"999999999999.99", 23, "230000000000.00"},
        {"-0.07", 7, "0.00"},    {"-0.08", 7, "-0.01"},  {"12.345", 22, "2.72"},
    };
    for (const Przypadek &p : tabela)
        EXPECT_EQ(vat::kwotaVat(d(p.netto), sys::Decimal::fromInt(p.stawka)).toString(), QString::fromLatin1(p.vat)) << p.netto << " @" << p.stawka;
}

TEST(Obliczenia, NetFromGrossLeavesTheRestAsVat)
{
    struct Przypadek {
        const char *brutto;
        int stawka;
        const char *netto;
    };
    const Przypadek tabela[] = {
        {"123.00", 23, "100.00"}, {"184.50", 23, "150.00"}, {"1.00", 23, "0.81"},
        {"-1.00", 23, "-0.81"},   {"10.70", 7, "10.00"},    {"5.00", 0, "5.00"},
    };
    for (const Przypadek &p : tabela) {
        const sys::Decimal n = vat::nettoZBrutto(d(p.brutto), sys::Decimal::fromInt(p.stawka));
        EXPECT_EQ(n.toString(), QString::fromLatin1(p.netto)) << p.brutto;
        // The VAT is the gross less the net, so the two parts add up to the gross: 1.00 at 23%
        // splits into 0.81 and 0.19.
        EXPECT_EQ((n + (d(p.brutto) - n)).toString(), d(p.brutto).toString());
    }
    // A rate with a fraction is taken as it is, not as its whole percent.
    EXPECT_EQ(vat::nettoZBrutto(d("106.50"), d("6.5")).toString(), QStringLiteral("100.00"));
    // Cut to a whole 6%, the rate would give 6.00 here.
    EXPECT_EQ(vat::kwotaVat(d("100.00"), d("6.5")).toString(), QStringLiteral("6.50"));
    EXPECT_EQ(vat::kwotaVat(d("0.10"), d("6.5")).toString(), QStringLiteral("0.01")) << "0.0065 rounds up";
}

TEST(Obliczenia, MonthNamesInThreeForms)
{
    // The case of the letter passed second decides the case of the name's initial; the third
    // argument picks the form: '0' the base name, '1' the genitive, '2' the Roman numeral.
    EXPECT_EQ(sNazwaMiesiaca(3, QLatin1Char('D'), QLatin1Char('1')), QStringLiteral("Marca"));
    EXPECT_EQ(sNazwaMiesiaca(3, QLatin1Char('d'), QLatin1Char('1')), QStringLiteral("marca"));
    EXPECT_EQ(sNazwaMiesiaca(10, QLatin1Char('D'), QLatin1Char('0')), QStringLiteral("Październik"));
    EXPECT_EQ(sNazwaMiesiaca(12, QLatin1Char('D'), QLatin1Char('2')), QStringLiteral("XII"));
    EXPECT_EQ(sNazwaMiesiaca(9, QLatin1Char('m'), QLatin1Char('1')), QStringLiteral("września"));
    // Months outside 1 to 12 give an empty text in all three forms.
    for (int m : {0, 13})
        for (char forma : {'0', '1', '2'})
            EXPECT_TRUE(sNazwaMiesiaca(m, QLatin1Char('D'), QLatin1Char(forma)).isEmpty()) << m << forma;
}

TEST(Obliczenia, DaysOfAMonthAndLeapYears)
{
    // Years divisible by 400 are leap years, other full centuries are not: hence 2000 and 1900
    // side by side.
    EXPECT_EQ(iDniWMiesiacu(2000, 2), 29);
    EXPECT_EQ(iDniWMiesiacu(1900, 2), 28);
    EXPECT_EQ(iDniWMiesiacu(2012, 2), 29);
    EXPECT_EQ(iDniWMiesiacu(2011, 4), 30);
    EXPECT_EQ(iDniWMiesiacu(2011, 13), 0) << "no read outside the table";
    EXPECT_EQ(iRokDaty(QDateTime(QDate(1899, 12, 30), QTime())), 1899);
}

TEST(Obliczenia, AmountTextsAndTypedDates)
{
    EXPECT_EQ(sKwota(0.0), QStringLiteral("...  "));
    EXPECT_EQ(sKwota(sys::Decimal(0, 2)), QStringLiteral("...  "));
    EXPECT_EQ(sKwota(-1234.5), QStringLiteral("-1 234,50"));
    // Dots stand only for an exact zero; the amount is tested before it is rounded to two places.
    EXPECT_EQ(sKwota(0.001), QStringLiteral("0,00")) << "a non-zero amount is written in digits";

    // The typed dates below are read by this format, day first, so it has to be set before them.
    sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(bPoprawnaData(QStringLiteral("31/02/2010")));
    EXPECT_FALSE(bPoprawnaData(QString()));
    EXPECT_TRUE(bPoprawnaData(QStringLiteral("29/02/2012")));
    EXPECT_FALSE(bPoprawnaData(QStringLiteral("29/02/2011")));
}

} // namespace
