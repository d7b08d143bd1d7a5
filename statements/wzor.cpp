/*
 * Reads a formula into a tree and computes its value in fixed-point arithmetic. The parser first
 * cuts the whole text into tokens, then descends through one method per operator level, building
 * nodes that remember their position in the text. The evaluator walks that tree, asks the caller's
 * resolver for component values and checks the range as it goes. Both stop at the first fault and
 * pass failure up through their return values, leaving the position and description in the
 * caller's record. A parsed formula is not changed by evaluation, so it can be computed repeatedly
 * with different resolvers.
 */
#include "wzor.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace zestawienia {

namespace {

// Evaluation runs at ten decimals in 128 bits: amounts of 15 digits multiply and divide
// without loss before the result is rounded to the four decimals a value keeps.
using Int = __int128;
// `kJeden` is the number 1 at this scale, so the two must change together. The value 2.5 is held
// as 25000000000.
constexpr int kSkala = 10;
constexpr Int kJeden = Int(10'000'000'000LL);
// Values beyond 10^17 are no amounts; stopping there keeps every product and quotient in range.
constexpr Int kGranica = Int(100'000'000'000'000'000LL) * kJeden;

// Zero or a negative `n` gives 1. The largest power the rounding function asks for is 10^26, well
// inside 128 bits.
Int potega10(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// a / b rounded half away from zero.
Int dzielZaokr(Int a, Int b)
{
    // `b` must not be 0. The sign is settled first and the rounding done on magnitudes, which
    // makes it symmetric: -5 / 2 gives 2 remainder 1, the doubled remainder reaches 2, so the
    // result is -3.
    const bool ujemny = (a < 0) != (b < 0);
    Int ma = a < 0 ? -a : a;
    Int mb = b < 0 ? -b : b;
    Int q = ma / mb;
    if ((ma % mb) * 2 >= mb)
        ++q;
    return ujemny ? -q : q;
}

// Scales up to ten convert exactly: 12.5 at scale 4 has mantissa 125000 and becomes 125000000000.
// Finer scales are rounded to ten decimals.
Int zDecimal(const sys::Decimal &d)
{
    if (d.scale() <= kSkala)
        return Int(d.mantissa()) * potega10(kSkala - d.scale());
    return dzielZaokr(Int(d.mantissa()), potega10(d.scale() - kSkala));
}

long double doDouble(Int v)
{
    return static_cast<long double>(v) / static_cast<long double>(kJeden);
}

// Refuses NaN, infinity and magnitudes from 1e17 up, leaving `wynik` untouched. The caller signals
// an argument outside a function's domain by passing NaN.
bool zDouble(long double x, Int &wynik)
{
    if (!std::isfinite(x) || std::fabs(x) >= 1e17L)
        return false;
    // Rounds to six decimals, then pads to ten: 1.5 becomes 1500000 and then 15000000000.
    wynik = static_cast<Int>(std::llroundl(x * 1e6L)) * Int(10000);
    // Functions of doubles carry about 18 significant digits: keep six decimals of them.
    return true;
}

enum class Rodzaj { Liczba, Skladnik, Zakres, Znak, Dzialanie, Funkcja };

struct Funkcja {
    const char *nazwa;
    int iArgumentow;
};

// The parser finds a name here regardless of case and stores the spelling listed, which the
// evaluator compares exactly; "MAX" thus arrives there as "max". A new entry needs its own branch
// in `Ewaluator::funkcja`, since a name that matches none is computed as tanh.
const Funkcja kFunkcje[] = {
    {"IF", 3},   {"max", 2},  {"min", 2},   {"round", 2}, {"pow", 2},   {"mod", 2},  {"abs", 1},
    {"sqrt", 1}, {"exp", 1},  {"log", 1},   {"log10", 1}, {"ceil", 1},  {"floor", 1}, {"sin", 1},
    {"cos", 1},  {"tan", 1},  {"ctan", 1},  {"asin", 1},  {"acos", 1},  {"atan", 1}, {"sinh", 1},
    {"cosh", 1}, {"tanh", 1},
};

} // namespace

// Declared outside the unnamed namespace because the header names this type for the pointer to the
// root. `rodzaj` decides which fields count. A sign has one child, an operator two and a function
// as many as the table demands; numbers, components and ranges have none.
struct Wezel {
    Rodzaj rodzaj = Rodzaj::Liczba;
    int iZnak = 0;
    Int liczba = 0;       // Liczba
    int n = 0, m = 0;     // Skladnik n; Zakres n..m
    QString op;           // Znak, Dzialanie: the operator; Funkcja: its name as listed
    std::vector<std::unique_ptr<Wezel>> dzieci;
};

namespace {

struct Token {
    enum Typ { Koniec, Liczba, Skladnik, Nazwa, Op } typ = Koniec;
    int iZnak = 0; // 1-based
    QString tekst;
    Int liczba = 0;
    int n = 0;
    // True only for a number written without a dot. It lets S(a,b) refuse "3." as a limit even
    // though its value is whole.
    bool bCalkowita = false;
};

// Serves one parse only, as the tokens and the cursor are never reset. It keeps a reference to the
// text, which must outlive it.
class Parser {
public:
    Parser(const QString &t, BladWzoru *b) : m_t(t), m_blad(b) {}

    std::unique_ptr<Wezel> calosc()
    {
        if (!tokeny())
            return nullptr;
        auto w = lub();
        if (!w)
            return nullptr;
        // A valid expression may end before the text does: in "2)" the bracket is left over, in "2
        // 3" the second number is. Without this test the rest would be silently ignored.
        if (biezacy().typ != Token::Koniec)
            return blad(biezacy().iZnak, biezacy().tekst == QLatin1String(")")
                                             ? QStringLiteral("nadmiarowy nawias zamykający")
                                             : QStringLiteral("nieoczekiwany znak \"%1\"").arg(biezacy().tekst));
        return w;
    }

private:
    const QString &m_t;
    BladWzoru *m_blad;
    std::vector<Token> m_tokeny;
    size_t m_i = 0;

    // The first fault wins, and a record that already holds a description keeps it. The null
    // result lets callers report and return in one statement.
    std::unique_ptr<Wezel> blad(int iZnak, const QString &sOpis)
    {
        if (m_blad && m_blad->sOpis.isEmpty()) {
            m_blad->iZnak = iZnak;
            m_blad->sOpis = sOpis;
        }
        return nullptr;
    }

    // Faults in characters are reported before any fault in structure, because the whole text is
    // cut up first. The closing `Koniec` token is never stepped over, so `biezacy()` stays valid
    // throughout the parse.
    bool tokeny()
    {
        const int dl = int(m_t.size());
        int i = 0;
        while (i < dl) {
            const QChar c = m_t[i];
            Token t;
            t.iZnak = i + 1;
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (c == QLatin1Char('K')) {
                int j = i + 1;
                // Takes at most three ASCII digits. "K12" stops short and is refused, while
                // "K0123" becomes K012 followed by the number 3, which the parser then rejects as
                // unexpected.
                while (j < dl && j < i + 4 && m_t[j].isDigit() && m_t[j].unicode() < 128)
                    ++j;
                if (j - i != 4) {
                    blad(t.iZnak, QStringLiteral("po K oczekiwano trzech cyfr numeru składnika"));
                    return false;
                }
                t.typ = Token::Skladnik;
                t.n = m_t.mid(i + 1, 3).toInt();
                t.tekst = m_t.mid(i, 4);
                if (t.n < 1 || t.n > kSkladnikMax) {
                    blad(t.iZnak, QStringLiteral("składnik %1 spoza zakresu K001–K099").arg(t.tekst));
                    return false;
                }
                i = j;
            } else if (c.unicode() < 128 && (c.isDigit() || c == QLatin1Char('.'))) {
                // Digits gather in `v` without the dot while `ulamek` counts the decimals kept.
                // For "12.345" `v` is 12345 and `ulamek` 3, so multiplying by 10^7 gives
                // 123450000000.
                int j = i;
                Int v = 0;
                int cyfr = 0, ulamek = -1;
                bool punkt = false;
                for (; j < dl && m_t[j].unicode() < 128 && (m_t[j].isDigit() || m_t[j] == QLatin1Char('.')); ++j) {
                    if (m_t[j] == QLatin1Char('.')) {
                        if (punkt) {
                            blad(j + 1, QStringLiteral("druga kropka w liczbie"));
                            return false;
                        }
                        punkt = true;
                        ulamek = 0;
                        continue;
                    }
                    ++cyfr;
                    if (punkt) {
                        // Decimals past the tenth are read but dropped, not rounded.
                        if (ulamek < kSkala) {
                            v = v * 10 + (m_t[j].unicode() - '0');
                            ++ulamek;
                        }
                    } else {
                        // Seventeen whole digits stay below 10^17, so a literal keeps within
                        // `kGranica` without a later check. Leading zeros count towards the limit.
                        if (cyfr > 17) {
                            blad(t.iZnak, QStringLiteral("liczba poza zakresem"));
                            return false;
                        }
                        v = v * 10 + (m_t[j].unicode() - '0');
                    }
                }
                if (cyfr == 0) {
                    blad(t.iZnak, QStringLiteral("kropka bez cyfr"));
                    return false;
                }
                t.typ = Token::Liczba;
                t.liczba = v * potega10(kSkala - (punkt ? ulamek : 0));
                t.bCalkowita = !punkt;
                t.tekst = m_t.mid(i, j - i);
                i = j;
            } else if (c.unicode() < 128 && c.isLetter()) {
                int j = i;
                // Digits are allowed after the first letter, as "log10" needs them.
                while (j < dl && m_t[j].unicode() < 128 && m_t[j].isLetterOrNumber())
                    ++j;
                t.typ = Token::Nazwa;
                t.tekst = m_t.mid(i, j - i);
                i = j;
            } else {
                static const QString jedne = QStringLiteral("+-*/(),|&=#<>");
                if (!jedne.contains(c)) {
                    blad(t.iZnak, QStringLiteral("niedozwolony znak \"%1\"").arg(c));
                    return false;
                }
                t.typ = Token::Op;
                t.tekst = c;
                // Only "<" and ">" join with a following "=", and only when it is adjacent; "< ="
                // stays two tokens and fails to parse.
                if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && i + 1 < dl && m_t[i + 1] == QLatin1Char('=')) {
                    t.tekst += QLatin1Char('=');
                    ++i;
                }
                ++i;
            }
            m_tokeny.push_back(t);
        }
        Token koniec;
        // One past the last character, so an unfinished "2+" is reported at position 3.
        koniec.iZnak = dl + 1;
        m_tokeny.push_back(koniec);
        return true;
    }

    const Token &biezacy() const { return m_tokeny[m_i]; }
    bool jestOp(const char *op) const
    {
        return biezacy().typ == Token::Op && biezacy().tekst == QLatin1String(op);
    }

    // The node takes the operator's position, so a division by zero in "8/0" points at character
    // 2.
    std::unique_ptr<Wezel> dwa(std::unique_ptr<Wezel> l, const Token &op, std::unique_ptr<Wezel> p)
    {
        auto w = std::make_unique<Wezel>();
        w->rodzaj = Rodzaj::Dzialanie;
        w->iZnak = op.iZnak;
        w->op = op.tekst;
        w->dzieci.push_back(std::move(l));
        w->dzieci.push_back(std::move(p));
        return w;
    }

    // `nizej` parses the next tighter level. Folding each new operand into `l` makes the level
    // associate to the left: "8-3-2" becomes (8-3)-2, which is 3.
    template <class Nizej>
    std::unique_ptr<Wezel> poziom(std::initializer_list<const char *> ops, Nizej nizej)
    {
        auto l = (this->*nizej)();
        if (!l)
            return nullptr;
        for (;;) {
            bool jest = false;
            for (const char *op : ops)
                jest = jest || jestOp(op);
            if (!jest)
                return l;
            const Token op = biezacy();
            ++m_i;
            auto p = (this->*nizej)();
            if (!p)
                return nullptr;
            l = dwa(std::move(l), op, std::move(p));
        }
    }

    // The loosest level, and so the entry point for a whole formula, a bracketed part and each
    // function argument. A new operator level has to be linked into this chain.
    std::unique_ptr<Wezel> lub() { return poziom({"|"}, &Parser::oraz); }
    std::unique_ptr<Wezel> oraz() { return poziom({"&"}, &Parser::porownanie); }
    // Comparisons chain through their 1 or 0 result: "3>2>1" compares 1 with 1 and gives 0.
    std::unique_ptr<Wezel> porownanie() { return poziom({"=", "#", "<", "<=", ">", ">="}, &Parser::suma); }
    std::unique_ptr<Wezel> suma() { return poziom({"+", "-"}, &Parser::iloczyn); }
    std::unique_ptr<Wezel> iloczyn() { return poziom({"*", "/"}, &Parser::znak); }

    // Calling itself for the operand allows repeated signs such as "--5". Sitting below
    // multiplication, it also accepts "2*-3".
    std::unique_ptr<Wezel> znak()
    {
        if (jestOp("+") || jestOp("-")) {
            const Token op = biezacy();
            ++m_i;
            auto arg = znak();
            if (!arg)
                return nullptr;
            auto w = std::make_unique<Wezel>();
            w->rodzaj = Rodzaj::Znak;
            w->iZnak = op.iZnak;
            w->op = op.tekst;
            w->dzieci.push_back(std::move(arg));
            return w;
        }
        return czynnik();
    }

    // Steps over the operator when it is there; otherwise the cursor stays put and the fault names
    // the token found instead.
    bool oczekuj(const char *op, const QString &sOpis)
    {
        if (jestOp(op)) {
            ++m_i;
            return true;
        }
        blad(biezacy().iZnak, sOpis);
        return false;
    }

    // Entered with S already consumed. The limits must be whole literals, not expressions.
    // Reversed limits such as S(5,3) are accepted and sum to 0, because the evaluator's loop then
    // has no turns.
    std::unique_ptr<Wezel> zakres(const Token &nazwa)
    {
        auto w = std::make_unique<Wezel>();
        w->rodzaj = Rodzaj::Zakres;
        w->iZnak = nazwa.iZnak;
        if (!oczekuj("(", QStringLiteral("po S oczekiwano nawiasu otwierającego")))
            return nullptr;
        int granice[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const Token &t = biezacy();
            if (t.typ != Token::Liczba || !t.bCalkowita)
                return blad(t.iZnak, QStringLiteral("w zakresie S(a,b) oczekiwano numeru składnika"));
            // Literals are stored scaled, so 5 arrives as 50000000000 and is brought back here.
            // The range is tested before narrowing to int.
            const Int v = t.liczba / kJeden;
            if (v < 1 || v > kSkladnikMax)
                return blad(t.iZnak, QStringLiteral("zakres S(a,b) poza składnikami 1–99"));
            granice[k] = int(v);
            ++m_i;
            if (k == 0 && !oczekuj(",", QStringLiteral("w zakresie S(a,b) brak przecinka")))
                return nullptr;
        }
        if (!oczekuj(")", QStringLiteral("brak nawiasu zamykającego")))
            return nullptr;
        w->n = granice[0];
        w->m = granice[1];
        return w;
    }

    std::unique_ptr<Wezel> czynnik()
    {
        const Token t = biezacy();
        switch (t.typ) {
        case Token::Liczba: {
            ++m_i;
            auto w = std::make_unique<Wezel>();
            w->rodzaj = Rodzaj::Liczba;
            w->iZnak = t.iZnak;
            w->liczba = t.liczba;
            return w;
        }
        case Token::Skladnik: {
            ++m_i;
            auto w = std::make_unique<Wezel>();
            w->rodzaj = Rodzaj::Skladnik;
            w->iZnak = t.iZnak;
            w->n = t.n;
            return w;
        }
        case Token::Nazwa: {
            ++m_i;
            // Only the capital S opens a range; a small one falls through to the function table,
            // where it is unknown.
            if (t.tekst == QLatin1String("S"))
                return zakres(t);
            const Funkcja *f = nullptr;
            for (const Funkcja &k : kFunkcje)
                if (t.tekst.compare(QLatin1String(k.nazwa), Qt::CaseInsensitive) == 0)
                    f = &k;
            if (!f)
                return blad(t.iZnak, QStringLiteral("nieznana funkcja %1").arg(t.tekst));
            if (!oczekuj("(", QStringLiteral("po nazwie funkcji %1 oczekiwano nawiasu otwierającego").arg(t.tekst)))
                return nullptr;
            auto w = std::make_unique<Wezel>();
            w->rodzaj = Rodzaj::Funkcja;
            w->iZnak = t.iZnak;
            w->op = QLatin1String(f->nazwa);
            for (;;) {
                auto arg = lub();
                if (!arg)
                    return nullptr;
                w->dzieci.push_back(std::move(arg));
                if (jestOp(",")) {
                    ++m_i;
                    continue;
                }
                break;
            }
            if (!oczekuj(")", QStringLiteral("brak nawiasu zamykającego")))
                return nullptr;
            // Counted after the closing bracket, so "max(1,2,3)" is read whole and then refused at
            // the function's name. The evaluator relies on this count when it indexes the
            // arguments.
            if (int(w->dzieci.size()) != f->iArgumentow)
                return blad(t.iZnak, QStringLiteral("funkcja %1 wymaga argumentów: %2")
                                         .arg(QLatin1String(f->nazwa))
                                         .arg(f->iArgumentow));
            return w;
        }
        case Token::Op:
            if (t.tekst == QLatin1String("(")) {
                ++m_i;
                auto w = lub();
                if (!w)
                    return nullptr;
                if (!oczekuj(")", QStringLiteral("brak nawiasu zamykającego")))
                    return nullptr;
                return w;
            }
            // An operator stands where a value must begin, as in "*2" or the empty list of
            // "max()".
            return blad(t.iZnak, QStringLiteral("brak liczby lub składnika przed \"%1\"").arg(t.tekst));
        case Token::Koniec:
            break;
        }
        return blad(t.iZnak, QStringLiteral("niepełne wyrażenie"));
    }
};

// Holds references to the resolver and must not outlive it; `oblicz` creates one for each
// evaluation.
class Ewaluator {
public:
    Ewaluator(const Wzor::Skladnik &s, BladWzoru *b) : m_skladnik(s), m_blad(b) {}

    // `v` has meaning only when the result is true, and then its magnitude is below `kGranica`.
    // The arithmetic further down depends on that bound to stay within 128 bits.
    bool licz(const Wezel &w, Int &v)
    {
        switch (w.rodzaj) {
        case Rodzaj::Liczba:
            v = w.liczba;
            return true;
        case Rodzaj::Skladnik:
            return skladnik(w, w.n, v);
        case Rodzaj::Zakres: {
            // Each term is checked on its own and there are at most 99, so the sum cannot overflow
            // before the final check.
            v = 0;
            for (int k = w.n; k <= w.m; ++k) {
                Int s = 0;
                if (!skladnik(w, k, s))
                    return false;
                v += s;
            }
            return wZakresie(w, v);
        }
        case Rodzaj::Znak:
            if (!licz(*w.dzieci[0], v))
                return false;
            if (w.op == QLatin1String("-"))
                v = -v;
            return true;
        case Rodzaj::Dzialanie:
            return dzialanie(w, v);
        case Rodzaj::Funkcja:
            return funkcja(w, v);
        }
        return false;
    }

private:
    const Wzor::Skladnik &m_skladnik;
    BladWzoru *m_blad;

    bool blad(const Wezel &w, const QString &sOpis)
    {
        if (m_blad) {
            m_blad->iZnak = w.iZnak;
            m_blad->sOpis = sOpis;
        }
        return false;
    }

    bool wZakresie(const Wezel &w, Int v)
    {
        if (v >= kGranica || v <= -kGranica)
            return blad(w, QStringLiteral("wartość poza zakresem"));
        return true;
    }

    // An empty resolver makes each component 0. A fault carries the position of `w`, which for a
    // range is its S rather than the component concerned.
    bool skladnik(const Wezel &w, int n, Int &v)
    {
        v = m_skladnik ? zDecimal(m_skladnik(n)) : 0;
        return wZakresie(w, v);
    }

    // Any non-zero value counts as true, negative ones and the smallest fraction included.
    static bool prawda(Int v) { return v != 0; }

    bool dzialanie(const Wezel &w, Int &v)
    {
        const QString &op = w.op;
        Int l = 0, p = 0;
        if (!licz(*w.dzieci[0], l))
            return false;
        // The logical operators read their right side only when the left one leaves it open.
        if (op == QLatin1String("|") && prawda(l)) {
            // The result is 1, not the left value: "5|0" gives 1. The right side stays unread, so
            // "1|1/0" also gives 1 without a fault.
            v = kJeden;
            return true;
        }
        if (op == QLatin1String("&") && !prawda(l)) {
            v = 0;
            return true;
        }
        if (!licz(*w.dzieci[1], p))
            return false;
        // Truth is written as an ordinary 1 or 0, so it can be used in arithmetic: "(3>2)*5" gives
        // 5.
        const auto logiczna = [&](bool b) { v = b ? kJeden : 0; return true; };
        if (op == QLatin1String("|") || op == QLatin1String("&"))
            return logiczna(prawda(p));
        if (op == QLatin1String("="))
            return logiczna(l == p);
        if (op == QLatin1String("#"))
            return logiczna(l != p);
        if (op == QLatin1String("<"))
            return logiczna(l < p);
        if (op == QLatin1String("<="))
            return logiczna(l <= p);
        if (op == QLatin1String(">"))
            return logiczna(l > p);
        if (op == QLatin1String(">="))
            return logiczna(l >= p);
        if (op == QLatin1String("+"))
            v = l + p;
        else if (op == QLatin1String("-"))
            v = l - p;
        else if (op == QLatin1String("*")) {
            // Estimated in floating point first, since two large operands could exceed 128 bits.
            // The exact product then multiplies whole and fractional parts of `l` separately: for
            // 2.5*4 they give 8 and 2, together 10.
            if (std::fabs(doDouble(l) * doDouble(p)) >= 1e17L)
                return blad(w, QStringLiteral("wartość poza zakresem"));
            // Split so that no partial product leaves 128 bits.
            v = (l / kJeden) * p + dzielZaokr((l % kJeden) * p, kJeden);
        } else {
            if (p == 0)
                return blad(w, QStringLiteral("dzielenie przez zero"));
            if (std::fabs(doDouble(l) / doDouble(p)) >= 1e17L)
                return blad(w, QStringLiteral("wartość poza zakresem"));
            // Scaling the dividend first keeps ten decimals in the quotient: 1/3 gives
            // 0.3333333333. With `l` below 10^27 the scaled dividend stays under 10^37, which
            // fits.
            v = dzielZaokr(l * kJeden, p);
        }
        return wZakresie(w, v);
    }

    bool funkcja(const Wezel &w, Int &v)
    {
        const QString &f = w.op;
        std::vector<Int> a;
        // Handled before the arguments are computed, so only the chosen branch runs. With K001 at
        // 0, "IF(K001#0,10/K001,0)" gives 0 and no division fault.
        if (f == QLatin1String("IF")) {
            Int c = 0;
            if (!licz(*w.dzieci[0], c))
                return false;
            return licz(*w.dzieci[prawda(c) ? 1 : 2], v);
        }
        for (const auto &d : w.dzieci) {
            Int x = 0;
            if (!licz(*d, x))
                return false;
            a.push_back(x);
        }
        if (f == QLatin1String("max")) {
            v = std::max(a[0], a[1]);
        } else if (f == QLatin1String("min")) {
            v = std::min(a[0], a[1]);
        } else if (f == QLatin1String("abs")) {
            v = a[0] < 0 ? -a[0] : a[0];
        } else if (f == QLatin1String("mod")) {
            if (a[1] == 0)
                return blad(w, QStringLiteral("dzielenie przez zero w funkcji mod"));
            // The remainder takes the sign of the first argument and works on fractions too:
            // mod(-7,3) is -1 and mod(7.5,2) is 1.5.
            v = a[0] % a[1];
        } else if (f == QLatin1String("floor") || f == QLatin1String("ceil")) {
            // Integer division cuts towards zero, so each function needs a correction on one side
            // only: floor(-2.5) goes from -2 to -3, ceil(2.1) from 2 to 3.
            Int q = a[0] / kJeden;
            const Int r = a[0] % kJeden;
            if (f == QLatin1String("floor") && r < 0)
                --q;
            if (f == QLatin1String("ceil") && r > 0)
                ++q;
            v = q * kJeden;
        } else if (f == QLatin1String("round")) {
            const int miejsca = int(a[1] / kJeden);
            if (miejsca >= kSkala) {
                v = a[0];
            } else if (miejsca <= -17) {
                v = 0;
            } else {
                // `krok` is the unit rounded to. For round(2.345,2) it is 10^8, and 234.5 units
                // become 235, giving 2.35. Negative places round to tens and above: round(1234,-2)
                // gives 1200.
                const Int krok = potega10(kSkala - miejsca);
                v = dzielZaokr(a[0], krok) * krok;
            }
        } else {
            // The remaining functions go through long double, so they are approximate, unlike
            // those above. Arguments they cannot take yield NaN and meet the common check below.
            const long double x = doDouble(a[0]);
            long double r = 0;
            if (f == QLatin1String("pow"))
                r = std::pow(x, doDouble(a[1]));
            else if (f == QLatin1String("sqrt"))
                r = x < 0 ? NAN : std::sqrt(x);
            else if (f == QLatin1String("exp"))
                r = std::exp(x);
            else if (f == QLatin1String("log"))
                r = x <= 0 ? NAN : std::log(x);
            else if (f == QLatin1String("log10"))
                r = x <= 0 ? NAN : std::log10(x);
            else if (f == QLatin1String("sin"))
                r = std::sin(x);
            else if (f == QLatin1String("cos"))
                r = std::cos(x);
            else if (f == QLatin1String("tan"))
                r = std::tan(x);
            else if (f == QLatin1String("ctan"))
                r = std::tan(x) == 0 ? NAN : 1 / std::tan(x);
            else if (f == QLatin1String("asin"))
                r = std::asin(x);
            else if (f == QLatin1String("acos"))
                r = std::acos(x);
            else if (f == QLatin1String("atan"))
                r = std::atan(x);
            else if (f == QLatin1String("sinh"))
                r = std::sinh(x);
            else if (f == QLatin1String("cosh"))
                r = std::cosh(x);
            else
                r = std::tanh(x);
            // Covers undefined results and oversized ones alike: exp(40) exceeds 1e17 and is
            // refused here.
            if (!zDouble(r, v))
                return blad(w, QStringLiteral("funkcja %1 nie ma wartości dla tego argumentu").arg(f));
        }
        return wZakresie(w, v);
    }
};

} // namespace

// These members are defined here, not in the header, because destroying the root pointer needs the
// complete `Wezel`.
Wzor::Wzor() = default;
Wzor::~Wzor() = default;
Wzor::Wzor(Wzor &&) noexcept = default;
Wzor &Wzor::operator=(Wzor &&) noexcept = default;

std::optional<Wzor> Wzor::parsuj(const QString &sTekst, BladWzoru *blad)
{
    Wzor w;
    // Must come before the parser, which would report blank text as an incomplete expression. The
    // null root left behind is what `oblicz` takes as the value 0.
    if (sTekst.trimmed().isEmpty())
        return w;
    Parser p(sTekst, blad);
    w.m_korzen = p.calosc();
    if (!w.m_korzen)
        return std::nullopt;
    return w;
}

std::optional<sys::Decimal> Wzor::oblicz(const Skladnik &skladnik, BladWzoru *blad) const
{
    if (!m_korzen)
        return sys::Decimal(0, 4);
    Ewaluator e(skladnik, blad);
    Int v = 0;
    if (!e.licz(*m_korzen, v))
        return std::nullopt;
    // Ten decimals go down to four by dividing by 10^6: 0.3333333333 becomes the mantissa 3333.
    const Int m = dzielZaokr(v, potega10(kSkala - 4));
    // A 64-bit mantissa at scale 4 ends near 9.2 * 10^14, below `kGranica`, so intermediate values
    // may pass this limit as long as the result does not. The fault belongs to no single
    // character, hence position 0.
    if (m > Int(INT64_MAX) || m < -Int(INT64_MAX)) {
        if (blad) {
            blad->iZnak = 0;
            blad->sOpis = QStringLiteral("wartość poza zakresem");
        }
        return std::nullopt;
    }
    return sys::Decimal(static_cast<std::int64_t>(m), 4);
}

QString sOpisBledu(const QString &sSymbol, const BladWzoru &blad)
{
    // Position 0 marks a fault of the whole formula, for which the message leaves the character
    // out.
    if (blad.iZnak > 0)
        return QStringLiteral("Wzór %1, znak %2: %3").arg(sSymbol).arg(blad.iZnak).arg(blad.sOpis);
    return QStringLiteral("Wzór %1: %2").arg(sSymbol, blad.sOpis);
}

} // namespace zestawienia
