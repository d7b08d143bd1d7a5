#pragma once
// The issue of a quantity from an item's stock layers, first in first out, in exact decimals:
// the oldest receipt date first (ties by price, then series), whole layers while they are
// smaller than what remains, then the needed part of the next one, each part at its layer's
// price. A unit that cannot convert refuses before any part is planned; a stock short of the
// request refuses too, or, when the caller takes what there is, plans every layer whole.

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace magazyn {

struct Warstwa {
    int iIdMiary = 0;
    QString sSeria;
    sys::Decimal cena;
    QDateTime tDataPrzyjecia;
    sys::Decimal ilosc;       // the layer's stock in its own unit
    sys::Decimal przelicznik; // the size of its unit in the unit group's base
    int iGrupa = 0;           // the unit group
};

struct CzescWydania {
    Warstwa warstwa;
    sys::Decimal ilosc;   // in the layer's unit, 3 decimals
    sys::Decimal wartosc; // ilosc × price, 2 decimals, half away from zero
};

struct PlanWydania {
    std::vector<CzescWydania> czesci;
    sys::Decimal stan; // the live stock in the requested unit, 3 decimals
    QString sBlad;     // the refusal; empty when the plan stands
    bool bNiepelne = false; // short of the request: every layer there is, whole (stan is what goes)
    bool bWykonalny() const { return sBlad.isEmpty(); }
};

// The request is `ilosc` in a unit of size `przelicznik` in group `iGrupa`; bCzesciowo: a
// stock short of it issues what there is instead of refusing.
PlanWydania planWydania(std::vector<Warstwa> warstwy, const sys::Decimal &ilosc, const sys::Decimal &przelicznik,
                        int iGrupa, bool bCzesciowo = false);

// A receipt whose value does not divide by its quantity into whole grosze becomes two
// positions: the price cut to grosze and one grosz more, with quantities that give the value.
struct Podzial {
    sys::Decimal ilosc1, cena1, wartosc1;
    sys::Decimal ilosc2, cena2, wartosc2;
    bool bPotrzebny = false; // false: one price gives the value, nothing to split
};
Podzial podzialNaDwieCeny(const sys::Decimal &ilosc, const sys::Decimal &wartosc);

// A position's value: quantity × price, 2 decimals, half away from zero.
sys::Decimal wartoscPozycji(const sys::Decimal &ilosc, const sys::Decimal &cena);

// Digits before the comma that a price column (NUMERIC(15,2)) and a quantity or value column
// (NUMERIC(15,4)) keep.
constexpr int kCyfryCeny = 13;
constexpr int kCyfryKwoty = 11;
// Whether the number has at most that many digits before the comma.
bool bMiesciSie(const sys::Decimal &d, int iCyfry);
// The position's value, or nothing when quantity × price is more than a value column keeps.
std::optional<sys::Decimal> wartoscWZakresie(const sys::Decimal &ilosc, const sys::Decimal &cena);
// The price a value gives for a quantity, 2 decimals, half away from zero (0 without quantity).
sys::Decimal cenaZWartosci(const sys::Decimal &wartosc, const sys::Decimal &ilosc);
// A quantity in unit A (of size `przelicznikA`) expressed in unit B, 3 decimals.
sys::Decimal przeliczIlosc(const sys::Decimal &ilosc, const sys::Decimal &przelicznikA, const sys::Decimal &przelicznikB);

} // namespace magazyn
