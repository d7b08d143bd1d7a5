// Rounding of amounts and the formula language: one table of cases each.

#include "corelib/cdane.h"

#include <sys/decimal.h>

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Zaokraglenie {
    const char *nazwa;
    double wartosc;
    // Negative values round left of the decimal point: 1234.5678 with -2 goes to the nearest
    // hundred, 1200.
    int miejsca;
    double wynik;
};

TEST(Zaokr, HalvesAwayFromZeroWithTheBinaryTolerance)
{
    // Two rows pin the tolerance at zero places. 2.499999998 misses the half by 2e-9 and stays 2,
    // while 2.4999999995 misses it by 5e-10 and becomes 3, so the limit lies between those gaps.
    const Zaokraglenie przypadki[] = {
        {"half up", 2.5, 0, 3},
        {"negative half away from zero", -2.5, 0, -3},
        {"odd half up, not to even", 3.5, 0, 4},
        {"1.005 is stored below the half", 1.005, 2, 1.01},
        {"0.285 is stored below the half", 0.285, 2, 0.29},
        {"2.345", 2.345, 2, 2.35},
        {"negative 2.345", -2.345, 2, -2.35},
        {"below the tolerance stays down", 2.499999998, 0, 2},
        {"within the tolerance goes up", 2.4999999995, 0, 3},
        {"negative decimals round to hundreds", 1234.5678, -2, 1200},
        {"negative decimals round a half of a ten up", 1235, -1, 1240},
        {"a small negative value gives zero", -0.004, 2, 0},
        {"already round", 12.34, 2, 12.34},
        {"large amount keeps its cents", 123456789012.345, 2, 123456789012.35},
    };
    for (const auto &p : przypadki) {
        const double w = TdmMain::zaokr(p.wartosc, p.miejsca);
        // For the large amount, neighbouring doubles lie about 1.5e-5 apart, so a bound of 1e-9
        // demands exactly the expected double there.
        EXPECT_NEAR(w, p.wynik, 1e-9) << p.nazwa;
    }
    // A zero result never carries a minus sign into a printout.
    EXPECT_FALSE(std::signbit(TdmMain::zaokr(-0.004, 2)));
    // Magnitudes beyond the 18-digit text come back unchanged instead of as garbage.
    EXPECT_EQ(TdmMain::zaokr(1e20, 2), 1e20);
}

// The Decimal overload must agree with the double one, without needing a tolerance. -1250.00 to
// hundreds is an exact half and moves away from zero to -1300, while 49.99 falls short of fifty
// and gives 0.
TEST(Zaokr, ExactAmountsRoundTheSameWay)
{
    struct Przypadek {
        const char *tekst;
        int miejsca;
        const char *wynik;
    } przypadki[] = {
        {"1.005", 2, "1.01"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
        {"1234.5678", -2, "1200.0000"}, {"-1250.00", -2, "-1300.00"}, {"49.99", -2, "0.00"},
    };
    for (const auto &p : przypadki) {
        const auto kwota = sys::Decimal::parse(QString::fromLatin1(p.tekst));
        // Checked before the dereference below. A text that doesn't parse ends the whole test, so
        // later rows are not run.
        ASSERT_TRUE(kwota) << p.tekst;
        const sys::Decimal w = TdmMain::zaokr(*kwota, p.miejsca);
        EXPECT_EQ(w, *sys::Decimal::parse(QString::fromLatin1(p.wynik))) << p.tekst << " -> " << w.toString().toStdString();
    }
}

struct Formula {
    const char *tekst;
    double wynik; // ignored when blad != 0
    // Zero means the text was evaluated. Other values are the codes wartosc writes to its second
    // argument.
    int blad;
};

TEST(Wartosc, EvaluatesTheFormulaLanguage)
{
    // The rows holding a bare operator fit a missing operand counting as 0: "=" compares 0 with 0
    // and gives 1, "+" gives 0, and "/" ends in the same code 9 as "1/0". A leading blank is
    // accepted, yet blanks around an operator give code 8.
    const Formula przypadki[] = {
        // numbers and signs
        {"", 0, 0},
        {"42", 42, 0},
        {"-7.5", -7.5, 0},
        {" 2", 2, 0},
        {"1e-5", 0.00001, 0},
        {"2*1e-5", 0, 8}, // inside a formula the exponent's sign is a subtraction
        {"inf", 0, 8},
        {"0x10", 0, 8},
        // precedence and grouping from the left
        {"2+3*4", 14, 0},
        {"10-2-3", 5, 0},
        {"8/2/2", 2, 0},
        {"2*-3", -6, 0},
        {"2--3", 5, 0},
        {"-(2+3)*4", -20, 0},
        {"-2+3", 1, 0},
        {"(2+3)*(4-1)", 15, 0},
        {"((1))", 1, 0},
        // comparisons and logic
        {"1<2", 1, 0},
        {"2<1", 0, 0},
        {"2<=2", 1, 0},
        {"3>=2", 1, 0},
        {"2>=3", 0, 0},
        {"2=2", 1, 0},
        {"2#2", 0, 0},
        {"2#3", 1, 0},
        {"(1<2)&(3>4)", 0, 0},
        {"1&2", 1, 0},
        {"0|2", 1, 0},
        {"0|0", 0, 0},
        {"1|1/0", 1, 0},   // the right part is not evaluated
        {"0&1/0", 0, 0},
        {"1<-2", 0, 0},
        {"\"AB\"=\"AB\"", 1, 0},
        {"\"AB\"=\"AC\"", 0, 0},
        {"\"AB\"#\"AB\"", 0, 0},
        // IF
        {"IF(1>0,10,20)", 10, 0},
        {"IF(0,10,20)", 20, 0},
        {"IF(0,1/0,5)", 5, 0},
        {"IF(1,max(1,2),3)", 2, 0},
        {"IF(1,2)", 0, 6},
        {"IF(1,2,3,4)", 0, 7},
        // functions
        {"max(3,7)", 7, 0},
        {"min(3,7)", 3, 0},
        {"max(2+3,4)", 5, 0},
        {"round(2.345,2)", 2.35, 0},
        {"round(1234.5,-2)", 1200, 0},
        {"pow(2,10)", 1024, 0},
        {"mod(7,3)", 1, 0},
        {"mod(-7,3)", -1, 0},
        {"abs(-3)", 3, 0},
        {"sqrt(16)", 4, 0},
        {"sinh(0)", 0, 0},
        {"cosh(0)", 1, 0},
        {"log10(1000)", 3, 0},
        {"log(1)", 0, 0},
        {"exp(0)", 1, 0},
        {"ceil(1.2)", 2, 0},
        {"floor(-1.2)", -2, 0},
        {"atan(0)", 0, 0},
        {"ctan(0)", 0, 9},
        {"max(1)", 0, 6},
        {"max(1,2,3)", 0, 7},
        {"pow(2)", 0, 6},
        {"2*max(1,4)+1", 9, 0},
        // faults
        {"1/0", 0, 9},
        {"1/(2-2)", 0, 9},
        {"/", 0, 9},
        {"=", 1, 0},
        {"+", 0, 0},
        {"x", 0, 2},
        {"(1", 0, 4},
        {"1)", 0, 3},
        {"(1)2", 0, 5},
        {"foo(1)", 0, 8},
        {"1 + 2", 0, 8},
        {"if(1,2,3)", 0, 8}, // IF is written in capitals
    };
    for (const auto &p : przypadki) {
        // Must start at zero for each row, because a code left from the row before would stop the
        // evaluation at once.
        int blad = 0;
        const double w = TdmMain::wartosc(p.tekst, blad);
        EXPECT_EQ(blad, p.blad) << "\"" << p.tekst << "\"";
        // The value counts only when no fault was expected and none came. A wrong code has already
        // been reported by the line above.
        if (p.blad == 0 && blad == 0) {
            EXPECT_NEAR(w, p.wynik, 1e-12) << "\"" << p.tekst << "\"";
        }
    }
}

TEST(Wartosc, AFaultStopsAllFurtherWorkAndTheCallersTextIsLeftAsItWas)
{
    // With a code already set, the result is the fixed value 1.232323232343 instead of 4, and the
    // code stays as it was.
    int blad = 4;
    EXPECT_DOUBLE_EQ(TdmMain::wartosc("2+2", blad), 1.232323232343);
    EXPECT_EQ(blad, 4);

    // The first fault found is the one reported, even when a later part has another.
    blad = 0;
    // Alone, "x" gives 2 and "1/0" gives 9, so 2 here shows that the later fault didn't overwrite
    // the earlier one.
    TdmMain::wartosc("x+1/0", blad);
    EXPECT_EQ(blad, 2);

    // A writable buffer holding a doubled sign, so the comparison below would notice any rewriting
    // of the text in place during evaluation.
    std::string tekst = "2--3";
    blad = 0;
    EXPECT_DOUBLE_EQ(TdmMain::wartosc(tekst.data(), blad), 5);
    EXPECT_EQ(tekst, "2--3");
}

} // namespace
