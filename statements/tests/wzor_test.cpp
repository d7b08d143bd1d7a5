// The formula language: values in exact decimals against the system's expression evaluator,
// the faults with their positions, and the account masks.

#include "statements/procedurki.h"
#include "statements/wzor.h"

#include "corelib/cdane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using zestawienia::BladWzoru;
using zestawienia::Wzor;

// Puts the formula language and the account masks through tables of cases. Formulas go through
// policz, which parses the text and then computes it with components taken from a map; a fault in
// either step yields no value and is described in one shared fault record. Syntax faults are also
// checked directly on the parser and on iSprawdzWzor. The mask tests look first at single matches
// and then at sums over a small table of balances, which is filled, put in order and only then
// queried.
sys::Decimal dec(const char *t)
{
    // The parsed optional is dereferenced at once, so only well-formed numbers may be passed.
    return *sys::Decimal::parse(QString::fromLatin1(t));
}

std::optional<sys::Decimal> policz(const QString &wzor, const std::map<int, sys::Decimal> &skladniki = {},
                                   BladWzoru *blad = nullptr)
{
    BladWzoru b;
    // A caller not interested in the fault gets a local record, so both steps below always have
    // somewhere to write.
    BladWzoru *cel = blad ? blad : &b;
    std::optional<Wzor> w = Wzor::parsuj(wzor, cel);
    if (!w)
        return std::nullopt;
    return w->oblicz(
        [&](int n) {
            const auto it = skladniki.find(n);
            // A component missing from the map counts as 0.00, so a case lists only the ones it
            // needs.
            return it == skladniki.end() ? sys::Decimal(0, 2) : it->second;
        },
        cel);
}

// Plain numeric texts: the tree and the system's evaluator agree on precedence, signs, "--",
// functions and comparisons.
TEST(JezykWzorow, AgreesWithTheExpressionEvaluator)
{
    // Several cases fix the grouping from the left: 10-4-3 is 3 and not 9, and 100/4/5 is 5 and
    // not 125.
    const char *const wyrazenia[] = {
        "1+2*3",          "(1+2)*3",         "10-4-3",           "100/4/5",        "2*-3",
        "100.0+-5.0",     "100.0--5.0",      "-7+2",             "1+2<4",          "3>=3",
        "2<=1",           "5=5",             "5#5",              "1|0",            "0&1",
        "1<2&3>4|1",      "IF(1>2,10,20)",   "max(3,7)+min(3,7)", "round(2.345,2)", "round(-2.345,2)",
        "abs(-4.5)",      "mod(17,5)",       "mod(-17,5)",       "floor(-2.5)",    "ceil(2.1)",
        "sqrt(16)+pow(2,10)", "log10(1000)", "exp(0)",           "sin(0)+cos(0)",  "((((1))))",
        "12345678.91*3",  "1000000/7",       "0.1+0.2",
    };
    for (const char *w : wyrazenia) {
        int blad = 0;
        const double oczekiwana = TdmMain::wartosc(w, blad);
        ASSERT_EQ(blad, 0) << w;
        const std::optional<sys::Decimal> v = policz(QString::fromLatin1(w));
        ASSERT_TRUE(v) << w;
        // The evaluator works in doubles while formula results carry four decimals, so they may
        // differ by half of the last place: 1000000/7 is 142857.142857..., against 142857.1429.
        EXPECT_NEAR(v->toDouble(), oczekiwana, 0.00005) << w;
    }
}

TEST(JezykWzorow, ComponentsAndRangesComeFromTheResolver)
{
    struct Przypadek {
        const char *wzor;
        std::map<int, sys::Decimal> skladniki;
        const char *wynik;
    };
    // A backward range such as S(3,1) is empty and sums to zero, as does an empty formula.
    // K001/3*3 returns 1.0000, so the quotient is not cut to four places on the way: 0.3333*3
    // would give 0.9999. In the IF case K002 is absent and therefore 0, and the division in the
    // branch not chosen raises no fault.
    const Przypadek przypadki[] = {
        {"S(1,3)/1000", {{1, dec("1000")}, {2, dec("2000")}, {3, dec("3000")}}, "6.0000"},
        {"K001-K002", {{1, dec("100")}, {2, dec("-5")}}, "105.0000"},
        {"K001+K002", {{1, dec("100")}, {2, dec("-5")}}, "95.0000"},
        {"S(3,1)", {{1, dec("1")}, {2, dec("2")}, {3, dec("3")}}, "0.0000"},
        {"S(10,12)-K011", {{10, dec("1")}, {11, dec("20")}, {12, dec("300")}}, "301.0000"},
        {"K001 + K002", {{1, dec("0.10")}, {2, dec("0.20")}}, "0.3000"},
        {"", {}, "0.0000"},
        {"K001/3*3", {{1, dec("1.00")}}, "1.0000"},
        // Exact cents of large amounts: a double sum would drift here.
        {"S(1,3)", {{1, dec("9999999999999.99")}, {2, dec("0.01")}, {3, dec("-0.03")}}, "9999999999999.9700"},
        {"K001*K002", {{1, dec("1234567.89")}, {2, dec("100")}}, "123456789.0000"},
        {"IF(K002=0,0,K001/K002)", {{1, dec("5")}}, "0.0000"},
    };
    for (const Przypadek &p : przypadki) {
        const std::optional<sys::Decimal> v = policz(QString::fromLatin1(p.wzor), p.skladniki);
        ASSERT_TRUE(v) << p.wzor;
        // Comparing texts checks the scale as well as the value: each result has four decimals.
        EXPECT_EQ(v->toString(), QString::fromLatin1(p.wynik)) << p.wzor;
    }
}

TEST(JezykWzorow, FaultsNameTheirPlace)
{
    struct Przypadek {
        const char *wzor;
        int znak;
        const char *opis;
    };
    // Positions count from 1. A fault at the end is placed one past the last character:
    // "K001/(K002-K003" has 15 characters and reports 16, and "1+" reports 3. A bad range points
    // at the offending bound, so the 120 in S(1,120) is at 5, while a wrong argument count points
    // at the function's name.
    const Przypadek przypadki[] = {
        {"K001/(K002-K003", 16, "brak nawiasu zamykającego"},
        {"K100+1", 1, "składnik K100 spoza zakresu K001–K099"},
        {"K000", 1, "składnik K000 spoza zakresu K001–K099"},
        {"S(1,120)", 5, "zakres S(a,b) poza składnikami 1–99"},
        {"S(1;2)", 4, "niedozwolony znak \";\""},
        {"foo(1)", 1, "nieznana funkcja foo"},
        {"K01+1", 1, "po K oczekiwano trzech cyfr numeru składnika"},
        {"KA01", 1, "po K oczekiwano trzech cyfr numeru składnika"},
        {"1+*2", 3, "brak liczby lub składnika przed \"*\""},
        {"2)", 2, "nadmiarowy nawias zamykający"},
        {"max(1)", 1, "funkcja max wymaga argumentów: 2"},
        {"1+", 3, "niepełne wyrażenie"},
        {"1.2.3", 4, "druga kropka w liczbie"},
    };
    for (const Przypadek &p : przypadki) {
        // A new record for each case, so the position and text cannot be left over from the
        // previous formula.
        BladWzoru blad;
        EXPECT_FALSE(Wzor::parsuj(QString::fromLatin1(p.wzor), &blad)) << p.wzor;
        EXPECT_EQ(blad.iZnak, p.znak) << p.wzor;
        EXPECT_EQ(blad.sOpis, QString::fromUtf8(p.opis)) << p.wzor;
        EXPECT_EQ(zestawienia::iSprawdzWzor(QString::fromLatin1(p.wzor)), 0) << p.wzor;
    }
    BladWzoru blad;
    // Only the fault is wanted here. The text has 12 characters, so the missing parenthesis is
    // reported at 13, and sOpisBledu puts the formula's symbol and that position in front of the
    // description.
    Wzor::parsuj(QStringLiteral("S(1,2)*(K003"), &blad);
    EXPECT_EQ(zestawienia::sOpisBledu(QStringLiteral("A615"), blad),
              QStringLiteral("Wzór A615, znak 13: brak nawiasu zamykającego"));
}

// The check reads the form only: a divisor that would be 0 with every component 1 passes, and
// dividing by zero is an error of the computation, named at the operator.
TEST(JezykWzorow, CheckingIsSyntaxOnlyAndDivisionByZeroIsNamed)
{
    EXPECT_EQ(zestawienia::iSprawdzWzor(QStringLiteral("K001/(K002-K003)")), 1);
    EXPECT_EQ(zestawienia::iSprawdzWzor(QStringLiteral("")), 1);
    BladWzoru blad;
    EXPECT_FALSE(policz(QStringLiteral("K001/(K002-K003)"), {{1, dec("10")}, {2, dec("4")}, {3, dec("4")}}, &blad));
    // Character 5 is the division sign; the divisor 4-4 becomes zero only once the components are
    // known.
    EXPECT_EQ(blad.iZnak, 5);
    EXPECT_EQ(blad.sOpis, QStringLiteral("dzielenie przez zero"));
    EXPECT_EQ(policz(QStringLiteral("K001/(K002-K003)"), {{1, dec("10")}, {2, dec("4")}, {3, dec("2")}})->toString(),
              QStringLiteral("5.0000"));
    BladWzoru b2;
    EXPECT_FALSE(policz(QStringLiteral("1+sqrt(-1)"), {}, &b2));
    // The fault of a function is placed at its name, which starts at character 3.
    EXPECT_EQ(b2.iZnak, 3);
    BladWzoru b3;
    // Two factors of fourteen nines give a product of 28 digits, which must end as a fault and not
    // as a wrong number.
    EXPECT_FALSE(policz(QStringLiteral("99999999999999*99999999999999"), {}, &b3));
    EXPECT_EQ(b3.sOpis, QStringLiteral("wartość poza zakresem"));
}

TEST(MaskiKont, MatchAsTheAccountBeginningPaddedWithDashes)
{
    struct Przypadek {
        const char *maska, *konto;
        bool zgodna;
    };
    // The asterisk matches exactly one character, and an account longer than the mask fits when
    // its beginning does, as 211-05 does for 2*1. A shorter account is padded first: 201 becomes
    // 201- and fits 201-, while 010-0 becomes 010-0- and does not fit 010-00.
    const Przypadek przypadki[] = {
        {"010-00", "010-0", false}, {"010-0", "010-00", true}, {"010-0", "010-02", true},
        {"201-*", "201-5", true},   {"201-*", "201-", true},   {"201-*", "2015", false},
        {"2*1", "201", true},       {"2*1", "211-05", true},   {"201-", "201", true},
        {"201", "202", false},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(zestawienia::bZgodnaMaska(QString::fromLatin1(p.maska), QString::fromLatin1(p.konto)), p.zgodna)
            << p.maska << " " << p.konto;
}

// The sums walk the run of accounts with the mask's fixed beginning, whatever order the rows
// came in; a mask beginning with '*' walks every row.
TEST(MaskiKont, SumsTakeTheAccountsOfTheMask)
{
    zestawienia::Salda s;
    const int kw = zestawienia::Salda::iKolumna(QStringLiteral("KW"));
    auto wiersz = [&](const char *konto, const char *kwota) {
        std::array<sys::Decimal, zestawienia::kLiczbaKolumn> k;
        k.fill(sys::Decimal(0, 2));
        k[std::size_t(kw)] = dec(kwota);
        // MW gets 1.00 in each row, so a sum taken from the wrong column would show at once.
        k[std::size_t(zestawienia::Salda::iKolumna(QStringLiteral("MW")))] = dec("1.00");
        s.dodaj(QString::fromUtf8(konto), k);
    };
    // Not in byte order, as a collation that skips dashes would give them.
    for (auto [konto, kwota] : {std::pair{"2015", "1000.00"}, {"201-02", "20.00"}, {"201", "300.00"}, {"101", "4.00"},
                                 {"201-01", "0.05"}, {"202", "50000.00"}, {"2ł1", "0.70"}})
        wiersz(konto, kwota);
    // The rows are ordered after the last one is added and before the first sum, because a run of
    // neighbouring accounts exists only in ordered rows.
    s.uporzadkuj();
    struct Przypadek {
        const char *maska;
        const char *suma;
    };
    // Mask 201 takes 1000.00 + 20.00 + 300.00 + 0.05 = 1320.05. Mask 2*1 adds the 0.70 of 2ł1 to
    // that, since the Polish letter counts as one character. Mask *0* takes in 101 and 202 as well
    // but leaves 2ł1 out: 4.00 + 1320.05 + 50000.00 = 51324.05.
    const Przypadek przypadki[] = {
        {"201-", "20.05"},   {"201", "1320.05"}, {"201-*", "20.05"}, {"2*1", "1320.75"},
        {"*0*", "51324.05"}, {"301", "0.00"},    {"20", "51320.05"}, {"201-01", "0.05"},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(s.suma(QString::fromLatin1(p.maska), kw), dec(p.suma)) << p.maska;
    // RW and RM have no columns of their own but share those of MW and MM. An unknown code gives
    // -1, which must not be used as an index.
    EXPECT_EQ(zestawienia::Salda::iKolumna(QStringLiteral("RW")), zestawienia::Salda::iKolumna(QStringLiteral("MW")));
    EXPECT_EQ(zestawienia::Salda::iKolumna(QStringLiteral("RM")), zestawienia::Salda::iKolumna(QStringLiteral("MM")));
    EXPECT_EQ(zestawienia::Salda::iKolumna(QStringLiteral("XX")), -1);
}

} // namespace
