#pragma once
// The balance sheet on one A4 page: the assets down the left half, the equity and liabilities
// down the right, each position's caption, amount and (when asked) the symbol of the
// algorithm bound to it, and the two totals at the bottom.

#include <sys/decimal.h>

#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace zestawienia {

struct DaneBilansu {
    QString sData; // the balance sheet's date as printed; empty for none
    // Amounts by position (1-66, 101-156); a position without one prints nothing.
    QMap<int, sys::Decimal> kwoty;
    sys::Decimal aktywa{0, 4}, pasywa{0, 4};
    // Symbols by position, printed only when bSymbole; a position without one prints a blank.
    bool bSymbole = false;
    QMap<int, QString> symbole;
};

std::unique_ptr<report::Report> raportBilansu(const DaneBilansu &d);

} // namespace zestawienia
