// Rounding of amounts and the formula language of the system (TdmMain::zaokr, TdmMain::wartosc).
// The statements, stockroom and VAT libraries evaluate their user-defined algorithms through
// wartosc after replacing their own symbols by numbers, so every rule here is theirs too.

#include "corelib/cdane.h"

#include <sys/decimal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>
#include <algorithm>
#include <cctype>
#include <locale.h>

namespace {

using Liczba = long double; // arithmetic runs in extended precision between steps

// Neither value is a result: whoever calls wartosc has to look at the error code, because a faulty
// formula still returns a number built from these.
constexpr double kBladWartosc = 1.657;              // what a step that finds a fault returns
constexpr double kBladWczesniejszy = 1.232323232343; // what every step returns after a fault

// Evaluates a formula by recursion on its text: each call finds the loosest operator outside
// parentheses, splits there and evaluates the parts. All levels share one error code through the
// reference, so a fault at any depth is seen by the rest.
struct Ewaluator {
    int &blad;

    Liczba blednie(int kod)
    {
        // The first fault is kept; later ones, met while the recursion unwinds, do not replace it.
        if (blad == 0)
            blad = kod;
        return kBladWartosc;
    }

    // Only plain decimal numbers count: the C library would also take "inf", "nan" and
    // hexadecimal forms, which the formula language does not have.
    static bool bTylkoZnakiLiczby(const std::string &t)
    {
        for (char c : t)
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
                  c == 'E' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'))
                return false;
        return true;
    }

    static bool bLiczba(const std::string &t, Liczba &wynik)
    {
        if (t.empty() || !bTylkoZnakiLiczby(t))
            return false;
        // A point is the decimal separator whatever the process's locale (a Polish one has a
        // comma, with which the C library's own reading stops at the point).
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        char *koniec = nullptr;
        const double v = strtod_l(t.c_str(), &koniec, c);
        // The whole text has to be consumed: in 2+3 the reading stops at the plus, so it is not a
        // number and goes on to be split as an expression.
        if (koniec == t.c_str() || *koniec != '\0')
            return false;
        wynik = v;
        return true;
    }

    // Commas at parenthesis depth 1 (the arguments of IF and of the two-argument functions).
    static std::vector<size_t> przecinki(const std::string &t)
    {
        std::vector<size_t> wynik;
        int glebokosc = 0;
        // In IF(1,max(2,3),4) the comma inside max lies at depth 2 and is passed over, so two
        // positions come back, not three.
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '(')
                ++glebokosc;
            else if (t[i] == ')')
                --glebokosc;
            else if (t[i] == ',' && glebokosc == 1)
                wynik.push_back(i);
        }
        return wynik;
    }

    Liczba wartosc(std::string t)
    {
        // After a fault the remaining calls return at once, which ends the recursion without
        // evaluating anything more.
        if (blad != 0)
            return kBladWczesniejszy;

        // 5--3 becomes 5+3. In ---5 the text becomes +-5, which splits at the minus into a lone
        // plus, worth 0, and 5, giving -5.
        for (size_t p; (p = t.find("--")) != std::string::npos;)
            t.replace(p, 2, 1, '+');
        // A missing operand counts as zero, so 5* gives 0, while 5/ reports a division by zero.
        if (t.empty())
            return 0;

        // Numbers are tried before the operator scan, which would otherwise cut 1e-3 at its minus
        // sign.
        Liczba liczba = 0;
        if (bLiczba(t, liczba))
            return liczba;

        // A lone operator behaves as if both its operands were zero: = gives 1, / reports code 9
        // and the others listed give 0. Any other single character that is not a digit sets code
        // 2.
        if (t.size() == 1) {
            switch (t[0]) {
            case '#': case '*': case '+': case '-': case '<': case '>':
                return 0;
            case '=':
                return 1;
            case '/':
                return blednie(9);
            default:
                return blednie(2);
            }
        }

        const size_t brak = std::string::npos;
        size_t addytywny = brak, multiplikatywny = brak, porownanie = brak, lub = brak, oraz = brak;
        int glebokosc = 0;
        // Remembers the last operator of each group at depth 0. Splitting at the last one makes
        // evaluation run from left to right: 7-2-1 is cut at the second minus, so it is (7-2)-1 =
        // 4.
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '(') {
                ++glebokosc;
                continue;
            }
            if (c == ')') {
                // A closing parenthesis without its opening one is caught here (code 3); one left
                // open is known only after the whole scan (code 4).
                if (--glebokosc < 0)
                    return blednie(3);
                continue;
            }
            if (glebokosc != 0)
                continue;
            switch (c) {
            case '+': case '-':
                // In 2*-3 the sign stays with its number.
                if (i == 0 || !(t[i - 1] == '*' || t[i - 1] == '/'))
                    addytywny = i;
                break;
            case '*': case '/':
                multiplikatywny = i;
                break;
            case '=':
                // The = of <= or >= belongs to the sign before it, so the position stays on < or >
                // and porownaj looks for the = itself.
                if (i == 0 || !(t[i - 1] == '<' || t[i - 1] == '>'))
                    porownanie = i;
                break;
            case '#': case '<': case '>':
                porownanie = i;
                break;
            case '|':
                lub = i;
                break;
            case '&':
                oraz = i;
                break;
            default:
                break;
            }
        }
        if (glebokosc > 0)
            return blednie(4);

        // The order of these tests is the operator precedence, loosest first: |, &, comparisons, +
        // and -, * and /. 1+2*3 is split at the plus and gives 1+6 = 7; testing * earlier would
        // give 9.
        if (lub != brak) {
            // The right side is evaluated only when the left one is zero, so 1|1/0 gives 1 without
            // an error.
            if (std::fabs(wartosc(t.substr(0, lub))) > 0.000001L)
                return 1;
            return std::fabs(wartosc(t.substr(lub + 1))) > 0.000001L ? 1 : 0;
        }
        if (oraz != brak) {
            // A left side smaller in magnitude than 0.00001 counts as false and settles the
            // result, so 0&1/0 is 0 without an error.
            if (std::fabs(wartosc(t.substr(0, oraz))) < 0.00001L)
                return 0;
            return std::fabs(wartosc(t.substr(oraz + 1))) >= 0.00001L ? 1 : 0;
        }
        if (porownanie != brak)
            return porownaj(t, porownanie);
        // Position 0 means no other sign splits the text, so the leading one applies to all the
        // rest: -(2+3) is -5. In -5+2 the last sign is the plus, and the split below handles it.
        if (addytywny == 0) {
            const Liczba reszta = wartosc(t.substr(1));
            return t[0] == '-' ? -reszta : reszta;
        }
        if (addytywny != brak) {
            const Liczba l = wartosc(t.substr(0, addytywny));
            const Liczba r = wartosc(t.substr(addytywny + 1));
            return t[addytywny] == '+' ? l + r : l - r;
        }
        if (multiplikatywny != brak) {
            if (t[multiplikatywny] == '*') {
                const Liczba l = wartosc(t.substr(0, multiplikatywny));
                return l * wartosc(t.substr(multiplikatywny + 1));
            }
            // The divisor is evaluated first, so a zero is reported before the dividend is worked
            // out. 8/4/2 is cut at the last slash: 2/2 = 1.
            const Liczba r = wartosc(t.substr(multiplikatywny + 1));
            if (r == 0)
                return blednie(9);
            return wartosc(t.substr(0, multiplikatywny)) / r;
        }
        // With no operator outside parentheses, the text is a single operand: a bracketed
        // expression, an IF or a function call. (1)x ends in something other than a parenthesis
        // and gives code 5.
        if (t[0] == '(') {
            if (t.back() != ')')
                return blednie(5);
            return wartosc(t.substr(1, t.size() - 2));
        }
        if (t.compare(0, 2, "IF") == 0)
            return jezeli(t);
        return funkcja(t);
    }

    Liczba porownaj(const std::string &t, size_t p)
    {
        const char op = t[p];
        size_t prawyOd = p + 1;
        bool rowne = false; // "<=" or ">="
        if ((op == '<' || op == '>') && p + 1 < t.size() && t[p + 1] == '=') {
            rowne = true;
            prawyOd = p + 2;
        }
        const std::string lewy = t.substr(0, p);
        const std::string prawy = t.substr(prawyOd);
        // A quotation mark directly beside the operator makes = and # compare the two texts as
        // they stand, quotes included; < and > evaluate both sides as numbers regardless.
        const bool cudzyslow = (p > 0 && t[p - 1] == '"') || (p + 1 < t.size() && t[p + 1] == '"');
        if (op == '=' && cudzyslow)
            return lewy == prawy ? 1 : 0;
        // Differing texts give strcmp's non-zero value, possibly negative; conditions accept it
        // because they test the magnitude.
        if (op == '#' && cudzyslow)
            return std::strcmp(lewy.c_str(), prawy.c_str());
        const Liczba l = wartosc(lewy);
        const Liczba r = wartosc(prawy);
        switch (op) {
        case '=':
            return l == r ? 1 : 0;
        case '#':
            return l != r ? 1 : 0;
        case '<':
            // Only <= and >= have a tolerance: 0.1+0.2<=0.3 is true although the binary sum is
            // slightly larger than 0.3, while 0.1+0.2=0.3 is false.
            return rowne ? (l - r < 0.00000000001L ? 1 : 0) : (l < r ? 1 : 0);
        default: // '>'
            return rowne ? (l - r > -0.00000000001L ? 1 : 0) : (l > r ? 1 : 0);
        }
    }

    // Takes the whole call. In IF(1>0,5,6) the commas are at 6 and 8, so the condition is the
    // three characters from 3, and the result is 5. Fewer than two commas give code 6, more give
    // 7.
    Liczba jezeli(std::string t)
    {
        const std::vector<size_t> p = przecinki(t);
        if (p.size() < 2)
            return blednie(6);
        if (p.size() > 2)
            return blednie(7);
        t.pop_back();
        const std::string warunek = t.size() > 3 ? t.substr(3, p[0] - std::min<size_t>(3, p[0])) : std::string();
        // Only the chosen branch is evaluated, so IF(0,1/0,2) gives 2 and no error; formulas can
        // guard a division this way.
        if (std::fabs(wartosc(warunek)) > 0.00001L)
            return wartosc(t.substr(p[0] + 1, p[1] - p[0] - 1));
        return wartosc(t.substr(p[1] + 1));
    }

    // The two arguments of a function named by the first `dlugosc` characters.
    bool argumenty(std::string t, size_t dlugosc, std::string &a, std::string &b, Liczba &bladWynik)
    {
        const std::vector<size_t> p = przecinki(t);
        // On failure bladWynik receives the value the caller has to return, and a and b stay
        // untouched.
        if (p.size() != 1) {
            bladWynik = blednie(p.empty() ? 6 : 7);
            return false;
        }
        t.pop_back();
        // Skips the name and its parenthesis: in round(1.005,2) the length 5 gives position 6, and
        // the comma at 11 ends the first argument, 1.005.
        const size_t od = std::min(dlugosc + 1, p[0]);
        a = t.substr(od, p[0] - od);
        b = t.substr(p[0] + 1);
        return true;
    }

    // Names are matched as prefixes, in lower case. A one-argument function passes on the text
    // after its name, parentheses included, and wartosc strips them.
    Liczba funkcja(const std::string &t)
    {
        auto zaczyna = [&](std::string_view nazwa) { return t.compare(0, nazwa.size(), nazwa) == 0; };
        std::string a, b;
        Liczba wynik = 0;
        if (zaczyna("max") || zaczyna("min")) {
            if (!argumenty(t, 3, a, b, wynik))
                return wynik;
            const double x = double(wartosc(a));
            const double y = double(wartosc(b));
            return t[1] == 'a' ? (x > y ? x : y) : (x < y ? x : y);
        }
        if (zaczyna("round")) {
            if (!argumenty(t, 5, a, b, wynik))
                return wynik;
            const Liczba miejsca = wartosc(b);
            const Liczba v = wartosc(a);
            // Without this check the placeholder values of a fault would be rounded as if they
            // were the amount and the number of places.
            if (blad != 0)
                return kBladWczesniejszy;
            return TdmMain::zaokr(double(v), int(miejsca));
        }
        struct Jedna {
            std::string_view nazwa;
            Liczba (*f)(Liczba);
        };
        // The longer names have to come first: cos before cosh would match cosh(1) and leave h(1)
        // as its argument. The same holds for sinh, tanh and log10.
        static const Jedna jedne[] = {
            {"cosh", [](Liczba x) { return std::cosh(x); }},   {"sinh", [](Liczba x) { return std::sinh(x); }},
            {"tanh", [](Liczba x) { return std::tanh(x); }},   {"sin", [](Liczba x) { return std::sin(x); }},
            {"cos", [](Liczba x) { return std::cos(x); }},     {"tan", [](Liczba x) { return std::tan(x); }},
            {"log10", [](Liczba x) { return std::log10(x); }}, {"log", [](Liczba x) { return std::log(x); }},
            {"exp", [](Liczba x) { return std::exp(x); }},     {"abs", [](Liczba x) { return std::fabs(x); }},
        };
        for (const Jedna &j : jedne)
            if (zaczyna(j.nazwa))
                return j.f(wartosc(t.substr(j.nazwa.size())));
        if (zaczyna("ctan")) {
            // Kept apart from the tables because a zero tangent has to be reported as a division
            // by zero.
            const Liczba tg = std::tan(wartosc(t.substr(4)));
            if (blad != 0)
                return kBladWczesniejszy;
            if (tg == 0)
                return blednie(9);
            return 1 / tg;
        }
        static const Jedna dalsze[] = {
            {"acos", [](Liczba x) { return std::acos(x); }}, {"asin", [](Liczba x) { return std::asin(x); }},
            {"atan", [](Liczba x) { return std::atan(x); }}, {"ceil", [](Liczba x) { return std::ceil(x); }},
            {"floor", [](Liczba x) { return std::floor(x); }}, {"sqrt", [](Liczba x) { return std::sqrt(x); }},
        };
        for (const Jedna &j : dalsze)
            if (zaczyna(j.nazwa))
                return j.f(wartosc(t.substr(j.nazwa.size())));
        if (zaczyna("pow") || zaczyna("mod")) {
            if (!argumenty(t, 3, a, b, wynik))
                return wynik;
            const Liczba y = wartosc(b);
            const Liczba x = wartosc(a);
            // fmod keeps the sign of the dividend: mod(-7,3) is -1.
            return t[0] == 'p' ? std::pow(x, y) : std::fmod(x, y);
        }
        return blednie(8);
    }
};

} // namespace

// Rounds halves away from zero by working on the magnitude and putting the sign back at the end.
// Negative iMiejsca rounds to tens, hundreds and so on.
double TdmMain::zaokr(double dWartosc, int iMiejsca)
{
    const double skala = std::pow(10.0, iMiejsca);
    double znak = 1;
    // Written as a negated test so that NaN enters too; the finite check below then returns it as
    // NaN.
    if (!(dWartosc >= 0)) {
        znak = -1;
        dWartosc = -dWartosc;
    }
    const double x = dWartosc * skala;
    // The 18-digit text cannot hold larger magnitudes; they have no fraction left to round.
    if (!std::isfinite(x) || x >= 1e18)
        return znak * dWartosc;
    char tekst[32];
    // Printing gives the nearest whole number, but the treatment of an exact half is left to the
    // library. 2.5 may be printed as 2 or 3: from 2 the difference 0.5 adds one below, from 3
    // nothing changes, so both end as 3.
    std::snprintf(tekst, sizeof tekst, "%018.0f", x);
    tekst[18] = '\0';
    // A separate error code, so that round() inside a formula does not disturb the evaluation that
    // called it.
    int blad = 0;
    double v = wartosc(tekst, blad);
    if (x - v > 0.999999999999)
        v += 1;
    else if (v - x > 0.999999999999)
        v -= 1;
    // The tolerance absorbs the binary representation error: 1.005 rounds to 1.01.
    if (x - v > 0.499999999)
        v += 1;
    else if (v - x >= 0.500000001)
        v -= 1;
    // Avoids a negative zero, which -0.001 rounded to two places would otherwise give.
    if (v == 0)
        return 0;
    return znak * v / skala;
}

sys::Decimal TdmMain::zaokr(const sys::Decimal &kwota, int iMiejsca)
{
    // More than 18 places are treated as 18.
    if (iMiejsca >= 0)
        return kwota.rescaled(std::min(iMiejsca, 18));
    // Tens, hundreds...: one rounding of the exact value, keeping its scale.
    const int cyfry = kwota.scale() - iMiejsca;
    // 10^18 is the largest power of ten that fits in int64, so beyond it no step can be computed
    // and the answer is zero.
    if (cyfry > 18)
        return sys::Decimal(0, kwota.scale());
    std::int64_t krok = 1;
    for (int i = 0; i < cyfry; ++i)
        krok *= 10;
    const std::int64_t m = kwota.mantissa();
    // The remainder has the sign of the mantissa. 1250.00 to hundreds: mantissa 125000, step
    // 10000, remainder 5000, which is half a step, so 120000 becomes 130000, that is 1300.00.
    // -1250.00 gives -1300.00 in the same way.
    const std::int64_t reszta = m % krok;
    std::int64_t wynik = m - reszta;
    const std::int64_t modul = reszta < 0 ? -reszta : reszta;
    if (modul >= krok - modul)
        wynik += reszta < 0 ? -krok : krok;
    return sys::Decimal(wynik, kwota.scale());
}

// iBlad has to be 0 on entry, otherwise nothing is evaluated; the result counts only if it is
// still 0 afterwards. A null text is read as an empty one and gives 0.
double TdmMain::wartosc(const char *sTekst, int &iBlad)
{
    Ewaluator e{iBlad};
    if (iBlad != 0)
        return kBladWczesniejszy;
    return double(e.wartosc(sTekst ? std::string(sTekst) : std::string()));
}
