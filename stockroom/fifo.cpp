/*
 * Plans stock issues and works out position values, prices and unit conversions in whole-number
 * arithmetic: decimals become 128-bit mantissas at a fixed scale, are multiplied or divided there,
 * and return to sys::Decimal through one range check. planWydania orders the layers, compares
 * their total with the request in the group's base unit, then takes from them until nothing
 * remains. The functions keep no state between calls. Business refusals come back in the result,
 * while a scale or range that does not fit throws.
 */
#include "fifo.h"

#include <cmath>

#include <sys/formats.h>
#include <algorithm>
#include <stdexcept>

namespace magazyn {

namespace {

using Duza = __int128;

Duza potega(int n)
{
    Duza p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The value as a mantissa at `skala` decimals (the scale only grows here: exact).
Duza naSkale(const sys::Decimal &d, int skala)
{
    // A value with more decimals than `skala` is refused, not rounded, which is why
    // wartoscPozycji, cenaZWartosci and przeliczIlosc round to 4 decimals first.
    if (d.scale() > skala)
        throw std::logic_error("scale too small");
    return Duza(d.mantissa()) * potega(skala - d.scale());
}

// a / b rounded half away from zero to a whole number.
Duza podziel(Duza a, Duza b)
{
    const bool ujemny = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    // Works on absolute values, with the sign put back at the end: -7 / 2 gives 3 with remainder
    // 1, the doubled remainder reaches 2, so 4 and finally -4.
    Duza q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return ujemny ? -q : q;
}

sys::Decimal dziesietna(Duza mantysa, int skala)
{
    // sys::Decimal is built from a 64-bit mantissa, so a wider result throws here instead of being
    // cut.
    if (mantysa > Duza(INT64_MAX) || mantysa < Duza(INT64_MIN))
        throw std::overflow_error("quantity out of range");
    return sys::Decimal(std::int64_t(mantysa), skala);
}

// Quantities in the group's base unit carry the quantity's 4 and the factor's 4 decimals.
constexpr int kSkalaBazy = 8;

// Two units of size 12 give 20000 * 120000 = 2400000000, which is 24 at 8 decimals.
Duza wBazie(const sys::Decimal &ilosc, const sys::Decimal &przelicznik)
{
    return naSkale(ilosc, 4) * naSkale(przelicznik, 4);
}

// A base quantity in a unit of the given size, rounded to 3 decimals.
sys::Decimal wJednostce(Duza baza, const sys::Decimal &przelicznik)
{
    // baza / 10^8 / (p / 10^4) at 3 decimals = baza * 10^3 / (p * 10^4)
    return dziesietna(podziel(baza * potega(3), naSkale(przelicznik, 4) * potega(kSkalaBazy - 4)), 3);
}

sys::Decimal wartosc(const sys::Decimal &ilosc, const sys::Decimal &cena)
{
    // Two 4-decimal mantissas multiply to 8 decimals, and dividing by 10^6 leaves 2: 1.5 at 2.35
    // is 352500000, then 352.5, rounded to 353, so 3.53.
    return dziesietna(podziel(naSkale(ilosc, 4) * naSkale(cena, 4), potega(6)), 2);
}

} // namespace

PlanWydania planWydania(std::vector<Warstwa> warstwy, const sys::Decimal &ilosc, const sys::Decimal &przelicznik,
                        int iGrupa, bool bCzesciowo)
{
    PlanWydania plan;
    // Empty and negative layers go before the factors are checked, so one of them with a foreign
    // unit group cannot refuse the issue.
    std::erase_if(warstwy, [](const Warstwa &w) { return w.ilosc <= sys::Decimal(); });
    std::stable_sort(warstwy.begin(), warstwy.end(), [](const Warstwa &a, const Warstwa &b) {
        if (a.tDataPrzyjecia != b.tDataPrzyjecia)
            return a.tDataPrzyjecia < b.tDataPrzyjecia;
        if (a.cena != b.cena)
            return a.cena < b.cena;
        return a.sSeria < b.sSeria;
    });
    if (przelicznik <= sys::Decimal())
        plan.sBlad = QStringLiteral("Błąd w wyliczeniu przelicznika J.miary\n Nie utworzono pozycji");
    // Every factor is checked before anything is planned.
    for (const Warstwa &w : warstwy)
        if (w.iGrupa != iGrupa || w.przelicznik <= sys::Decimal())
            plan.sBlad = QStringLiteral("Błąd w wyliczeniu przelicznika J.miary\n Nie utworzono pozycji");
    if (!plan.bWykonalny())
        return plan;
    Duza razem = 0;
    for (const Warstwa &w : warstwy)
        razem += wBazie(w.ilosc, w.przelicznik);
    // Set before the quantity checks, so the stock is known to the caller even when the request is
    // refused.
    plan.stan = wJednostce(razem, przelicznik);
    Duza reszta = wBazie(ilosc, przelicznik);
    if (reszta <= 0) {
        plan.sBlad = QStringLiteral("Wprowadź ilość !");
        return plan;
    }
    if (razem < reszta) {
        if (!bCzesciowo) {
            plan.sBlad = QStringLiteral("Brak żądanej ilości na stanie !\nStan : %1").arg(sys::formatDecimal(plan.stan));
            return plan;
        }
        plan.bNiepelne = true;
    }
    // A request of 5 against layers of 3 and 4 in the same unit takes the first whole, leaves 2,
    // and takes 2 from the second.
    for (const Warstwa &w : warstwy) {
        if (reszta <= 0)
            break;
        const Duza dostepne = wBazie(w.ilosc, w.przelicznik);
        CzescWydania c;
        c.warstwa = w;
        if (dostepne <= reszta) {
            c.ilosc = w.ilosc.rescaled(3);
            reszta -= dostepne;
        } else {
            // Rounding to 3 decimals can go up past the layer's stock, so the part is capped at
            // it.
            c.ilosc = std::min(wJednostce(reszta, w.przelicznik), w.ilosc);
            reszta = 0;
        }
        c.wartosc = wartosc(c.ilosc, w.cena);
        plan.czesci.push_back(c);
    }
    return plan;
}

Podzial podzialNaDwieCeny(const sys::Decimal &ilosc, const sys::Decimal &wartoscDok)
{
    Podzial p;
    if (ilosc <= sys::Decimal())
        return p;
    // The price cut (not rounded) to whole grosze.
    const Duza v = naSkale(wartoscDok.rounded(2), 6);
    const Duza q = naSkale(ilosc, 6);
    // Whole-number division cuts the price: 10.00 for 3 pieces gives 3.33, worth 9.99, and leaves
    // r = 0.01.
    const sys::Decimal cena = dziesietna((v * 100) / q, 2);
    const sys::Decimal r = wartoscDok.rounded(2) - wartosc(ilosc, cena);
    if (r.isZero())
        return p;
    // One unit moved to the higher price adds one grosz, so r * 100 units move: here q1 = 2 at
    // 3.33 and q2 = 1 at 3.34, together 10.00.
    const sys::Decimal q1 = ilosc - r * sys::Decimal::fromInt(100);
    const sys::Decimal q2 = ilosc - q1;
    if (q1 <= sys::Decimal() || q2 <= sys::Decimal())
        return p;
    p.bPotrzebny = true;
    p.ilosc1 = q1;
    p.cena1 = cena;
    p.wartosc1 = wartosc(q1, cena);
    p.ilosc2 = q2;
    p.cena2 = cena + sys::Decimal(1, 2);
    p.wartosc2 = wartosc(q2, p.cena2);
    return p;
}

sys::Decimal wartoscPozycji(const sys::Decimal &ilosc, const sys::Decimal &cena)
{
    return wartosc(ilosc.rounded(4), cena.rounded(4));
}

bool bMiesciSie(const sys::Decimal &d, int iCyfry)
{
    sys::Decimal granica = sys::Decimal::fromInt(1);
    for (int i = 0; i < iCyfry; ++i)
        granica = granica * sys::Decimal::fromInt(10);
    // The sign does not count as a digit, so the magnitude is compared with 10 to the power
    // `iCyfry`.
    const sys::Decimal a = d < sys::Decimal() ? -d : d;
    return a < granica;
}

std::optional<sys::Decimal> wartoscWZakresie(const sys::Decimal &ilosc, const sys::Decimal &cena)
{
    // A first look in floating point keeps the exact product from overflowing.
    if (std::abs(ilosc.toDouble() * cena.toDouble()) >= 1e12)
        return std::nullopt;
    try {
        const sys::Decimal w = wartoscPozycji(ilosc, cena);
        if (bMiesciSie(w, kCyfryKwoty))
            return w;
    } catch (const std::overflow_error &) {
    }
    return std::nullopt;
}

sys::Decimal cenaZWartosci(const sys::Decimal &wartoscDok, const sys::Decimal &ilosc)
{
    if (ilosc.isZero())
        return sys::Decimal(0, 2);
    // Both scales cancel and the factor 100 leaves 2 decimals: 10.00 for 3 gives 333.33, rounded
    // to 333, so 3.33.
    return dziesietna(podziel(naSkale(wartoscDok.rounded(4), 6) * 100, naSkale(ilosc.rounded(4), 6)), 2);
}

sys::Decimal przeliczIlosc(const sys::Decimal &ilosc, const sys::Decimal &przelicznikA, const sys::Decimal &przelicznikB)
{
    // Without a usable target unit the result is 0, which also keeps the division below from a
    // zero divisor.
    if (przelicznikB <= sys::Decimal())
        return sys::Decimal(0, 3);
    return wJednostce(wBazie(ilosc.rounded(4), przelicznikA.rounded(4)), przelicznikB.rounded(4));
}

} // namespace magazyn
