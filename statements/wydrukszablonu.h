#pragma once
// A printout made from a template in its two layouts: portrait with two value columns, and
// landscape with up to nine. The rows in position order, bold rows bold, a value printed when
// its cell has an algorithm or the value is above 0.

#include <sys/decimal.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace report {
class Report;
}

namespace zestawienia {

struct WierszWydruku {
    QString sCz1, sCz2;
    bool bPogrubiony = false;
    std::array<sys::Decimal, 9> wartosci{};
    std::array<bool, 9> bAlgorytm{};
};

struct DaneWydruku {
    QString sTytul, sData;
    int iKolumnWydruku = 2;  // the printout's number of columns
    int iKolumnSzablonu = 2; // the template's, which decides the columns left empty
    QStringList naglowki;    // the template's nine headings
    QList<WierszWydruku> wiersze;
};

// The value of column i (0-based) as printed: "### ### ##0.00", or nothing.
QString sWartoscKomorki(const WierszWydruku &w, int i);

// The report's width: layout 1 narrows to 650 with one column, layout 2 ends 80 past its c-th
// column (400 + 80 c) below nine; otherwise the page's printable width `dStrony`.
qreal szerokoscWydruku(const DaneWydruku &d, bool bPejzaz, qreal dStrony);

std::unique_ptr<report::Report> raportSzablonu1(const DaneWydruku &d);
std::unique_ptr<report::Report> raportSzablonu2(const DaneWydruku &d);

} // namespace zestawienia
