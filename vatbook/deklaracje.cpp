/*
 * Derives the total boxes of the VAT-7 and CIT-2 returns from boxes held by number, and maps
 * turnover codes to ledger columns. Amounts are added at four decimal places and rounded only when
 * a total is stored. Later totals build on earlier ones, so the order of the statements matters.
 */
#include "deklaracje.h"

#include "corelib/cdane.h"

#include <QHash>

#include <initializer_list>

namespace vat {

namespace {

// A box not in the map counts as zero and is not added to it.
sys::Decimal kwotaPola(const Pola &c, int n)
{
    const auto it = c.find(n);
    return it == c.end() ? sys::Decimal(0, 4) : it->second.rescaled(4);
}

sys::Decimal suma(const Pola &c, std::initializer_list<int> dodatnie, std::initializer_list<int> ujemne = {})
{
    sys::Decimal s(0, 4);
    for (int n : dodatnie)
        s += kwotaPola(c, n);
    for (int n : ujemne)
        s -= kwotaPola(c, n);
    return s;
}

sys::Decimal zl(const sys::Decimal &d)
{
    return d.rescaled(0);
}

sys::Decimal z(const sys::Decimal &d, int n)
{
    return TdmMain::zaokr(d, n);
}

sys::Decimal zero()
{
    return sys::Decimal(0, 2);
}

sys::Decimal nieujemna(const sys::Decimal &d)
{
    return d.isNegative() ? zero() : d;
}

// rate × amount / 100, exact before the one rounding.
sys::Decimal procent(const sys::Decimal &stawka, const sys::Decimal &kwota)
{
    const sys::Decimal iloczyn = stawka.rescaled(4) * kwota.rescaled(4);
    // Raising the scale by 2 divides by 100 without a division: 19 x 200 = 3800 is read as 38.00.
    return sys::Decimal(iloczyn.mantissa(), iloczyn.scale() + 2);
}

} // namespace

SumyVAT7 sumyVAT7(int iRok, const Pola &c)
{
    SumyVAT7 s;
    // Only 2009 has its own box numbers; every other year takes the second set.
    const bool b2009 = iRok == 2009;
    s.sum40 = zl(b2009 ? suma(c, {20, 21, 22, 23, 24, 26, 28, 30, 31, 32, 34, 36, 38})
                       : suma(c, {20, 21, 23, 25, 27, 29, 31, 32, 33, 35, 37, 41}));
    s.sum41 = zl(b2009 ? suma(c, {25, 27, 29, 33, 35, 37, 39, 40}, {41}) : suma(c, {26, 28, 30, 34, 36, 38, 42, 43}, {44}));
    s.sum50 = zl(b2009 ? suma(c, {44, 45, 47, 49, 50, 51}) : suma(c, {47, 48, 50, 52, 53, 54}));
    // Both sides are already whole amounts here. With sum41 500, sum50 300 and boxes 56 and 57
    // together 50, sum53 is 150; an excess below 1 gives 0.
    const sys::Decimal nadwyzka = s.sum41 - s.sum50;
    s.sum53 = nadwyzka < sys::Decimal(1, 0)
                  ? sys::Decimal(0, 0)
                  : zl(nadwyzka - (b2009 ? suma(c, {53, 54}) : suma(c, {56, 57})));
    const sys::Decimal roznica = s.sum50 - s.sum41;
    // Equal sides are not negative, so sum55 is then box 56 or 59 alone.
    s.sum55 = roznica.isNegative() ? sys::Decimal(0, 0) : zl(roznica + kwotaPola(c, b2009 ? 56 : 59));
    return s;
}

SumyCIT2 sumyCIT2(const Pola &p)
{
    SumyCIT2 s;
    // A positive result goes to sum22, any other to sum23 without its sign: 100 + 50 - 200 gives
    // sum22 0 and sum23 50.
    const sys::Decimal x1 = z(suma(p, {19, 20}, {21}), 2);
    if (x1 > zero()) {
        s.sum22 = x1;
        s.sum23 = zero();
    } else {
        s.sum22 = zero();
        s.sum23 = -x1;
    }
    s.sum25 = zero();
    s.sum26 = zero();
    const sys::Decimal p24 = kwotaPola(p, 24);
    if (z(s.sum23, 2).isZero()) {
        s.sum25 = z(s.sum22 + p24, 2);
        s.sum26 = zero();
    }
    // With sum23 50, box 24 of 80 gives sum25 30, while box 24 of 20 gives sum26 30. When sum22
    // and sum23 are both zero this block runs after the one above and decides.
    if (s.sum22.isZero()) {
        if (p24 > s.sum23) {
            s.sum25 = z(p24 - s.sum23, 2);
            s.sum26 = zero();
        } else {
            s.sum25 = zero();
            s.sum26 = z(s.sum23 - p24, 2);
        }
    }
    s.sum30 = z(suma(p, {27, 28, 29}), 2);
    s.sum34 = z(suma(p, {32, 33}), 2);
    sys::Decimal x(0, 2);
    if (s.sum25 > zero())
        x = s.sum25 - (s.sum30 + kwotaPola(p, 31)) + s.sum34;
    else if (s.sum25.isZero() && s.sum26 < s.sum34)
        x = s.sum34 - (s.sum26 + s.sum30);
    s.sum35 = z(nieujemna(x), 0);
    // The mirror of sum35: with sum25 100, sum30 20, box 31 10 and sum34 5, sum35 is 75 and this
    // difference, -75, becomes 0.
    s.sum36 = z(nieujemna((s.sum26 + s.sum30 + kwotaPola(p, 31)) - (s.sum25 + s.sum34)), 2);
    s.sum38 = z(procent(kwotaPola(p, 37), s.sum35), 2);
    s.sum40 = z(s.sum38 - kwotaPola(p, 39), 0);
    // With sum40 190 and box 41 150, sum42 is 40 and sum43 190; with box 41 200 they are 0 and
    // 200.
    s.sum42 = z(nieujemna(s.sum40 - kwotaPola(p, 41)), 0);
    s.sum43 = z(kwotaPola(p, 41) + s.sum42, 0);
    s.sum45 = z(s.sum42 - kwotaPola(p, 44), 0);
    s.sum47 = z(procent(kwotaPola(p, 37), kwotaPola(p, 46)), 0);
    return s;
}

QString sKolumnaObrotu(const QString &sKod)
{
    static const QHash<QString, QString> k{
        {QStringLiteral("MW"), QStringLiteral("MIES_WN")},        {QStringLiteral("MM"), QStringLiteral("MIES_MA")},
        {QStringLiteral("NW"), QStringLiteral("NARAST_WN")},      {QStringLiteral("NM"), QStringLiteral("NARAST_MA")},
        {QStringLiteral("SW"), QStringLiteral("SALDO_POCZ_WN")},  {QStringLiteral("SM"), QStringLiteral("SALDO_POCZ_MA")},
        {QStringLiteral("KW"), QStringLiteral("SALDO_KON_WN")},   {QStringLiteral("KM"), QStringLiteral("SALDO_KON_MA")},
        {QStringLiteral("RW"), QStringLiteral("MIES_WN")},        {QStringLiteral("RM"), QStringLiteral("MIES_MA")},
        {QStringLiteral("BW"), QStringLiteral("BO_WN")},          {QStringLiteral("BM"), QStringLiteral("BO_MA")},
    };
    // An unknown code gives an empty string, which obliczCIT2 reports as an error.
    return k.value(sKod);
}

} // namespace vat
