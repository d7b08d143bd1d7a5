#pragma once
// The formula language of the statement algorithms. A formula is read once into a tree
// (tokens keep their positions, so every error names the character where it was found) and
// evaluated in exact fixed-point arithmetic: component references Knnn and ranges S(a,b) are
// asked of a resolver, never pasted into the text. Operators from the lowest level: "|", "&",
// comparisons ("=", "#", "<", "<=", ">", ">="), "+" "-", "*" "/", then signs; one level
// associates to the left. Functions: IF(c,a,b), max, min, round(x,n), pow, mod, abs, sqrt,
// exp, log, log10, ceil, floor and the trigonometric and hyperbolic ones.

#include <sys/decimal.h>

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zestawienia {

// Components are numbered 1..99.
constexpr int kSkladnikMax = 99;

struct BladWzoru {
    int iZnak = 0;   // 1-based position in the formula; 0 when the fault has no place
    QString sOpis;   // "brak nawiasu zamykającego"
};

struct Wezel;

class Wzor {
public:
    // A value of component n (1..99).
    using Skladnik = std::function<sys::Decimal(int n)>;

    Wzor();
    ~Wzor();
    Wzor(Wzor &&) noexcept;
    Wzor &operator=(Wzor &&) noexcept;

    // The tree of a formula; nothing and the fault when the text is not a formula. An empty
    // (or blank) text is a formula of the value 0.
    static std::optional<Wzor> parsuj(const QString &sTekst, BladWzoru *blad);

    // The value at scale 4 (half away from zero); nothing and the fault for a division by zero,
    // an undefined result of a function or a value beyond the range of amounts.
    std::optional<sys::Decimal> oblicz(const Skladnik &skladnik, BladWzoru *blad) const;

private:
    std::unique_ptr<Wezel> m_korzen;
};

// "Wzór A615, znak 9: brak nawiasu zamykającego".
QString sOpisBledu(const QString &sSymbol, const BladWzoru &blad);

} // namespace zestawienia
