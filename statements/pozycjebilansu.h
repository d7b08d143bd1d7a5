#pragma once
// The layout of the balance sheet: 66 asset positions (1-66, columns A1-A66) and 56 equity
// and liability positions (101-156, columns P1-P56), each with its caption and its kind of
// line (a section in bold, a group in bold navy, the others plain).

#include <QList>
#include <QString>

namespace zestawienia {

struct PozycjaBilansu {
    enum class Rodzaj { Zwykla, Grupa, Dzial };
    int iPozycja;
    QString sOpis;
    Rodzaj rodzaj;
};

// Every position in layout order: the assets, then the equity and liabilities.
const QList<PozycjaBilansu> &pozycjeBilansu();
// The amount column of a position: A n for n up to 99, P n for 100 + n.
QString sKolumnaPozycji(int iPozycja);

} // namespace zestawienia
