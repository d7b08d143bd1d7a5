#pragma once
// The ten-column amount block of the turnover and balance printouts: five debit/credit pairs
// (opening balance, period turnover, accumulated turnover, balance at the start of the period,
// closing balance), the opening-balance netting and the persaldo of a pair.

#include <sys/decimal.h>

#include <QString>
#include <array>

namespace fb {
class DataSet;
}
namespace report {
class Label;
}

namespace blok {

using Kwoty = std::array<sys::Decimal, 10>;

// The block's field names; pair 3 with or without the opening balance.
std::array<QString, 10> pola(bool bZBO, const QString &sPoczWn = QStringLiteral("SALDO_POCZ_WN"),
                             const QString &sPoczMa = QStringLiteral("SALDO_POCZ_MA"),
                             const QString &sKonWn = QStringLiteral("SALDO_KON_WN"),
                             const QString &sKonMa = QStringLiteral("SALDO_KON_MA"));
// The row's ten amounts (null as 0).
Kwoty wiersz(fb::DataSet *ds, const std::array<QString, 10> &nazwy);
// The row's amounts as they are summed: the two-sided rule on the balances of the row's
// account, the opening balance netted to its larger side.
Kwoty doSumy(fb::DataSet *ds, const std::array<QString, 10> &nazwy);
void vNettoBO(Kwoty &k);
// Both labels "0.00", then the net on the larger side.
void vPersaldo(const sys::Decimal &a, const sys::Decimal &b, report::Label *lblWn, report::Label *lblMa,
               const QString &sMaska);
Kwoty &operator+=(Kwoty &a, const Kwoty &b);

} // namespace blok
