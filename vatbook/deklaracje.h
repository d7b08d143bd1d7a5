#pragma once
// The box totals of the VAT-7 and CIT-2 returns, exact on the stored amounts. Totals that the
// return states in whole złoty are rounded, 50 groszy and more upwards, as the tax law rounds
// tax bases and amounts; nothing is truncated.

#include <sys/decimal.h>

#include <QString>

#include <functional>
#include <map>

namespace vat {

// A box's stored amount by its number (C20 is 20); boxes not given are 0.
using Pola = std::map<int, sys::Decimal>;

struct SumyVAT7 {
    sys::Decimal sum40, sum41, sum50, sum53, sum55;
};
// The totals by the return's year: the 2009 layout, or the later one for any other year.
SumyVAT7 sumyVAT7(int iRok, const Pola &c);

struct SumyCIT2 {
    sys::Decimal sum22, sum23, sum25, sum26, sum30, sum34, sum35, sum36, sum38, sum40, sum42, sum43, sum45, sum47;
};
SumyCIT2 sumyCIT2(const Pola &p);

// The column of the account presentation (JV_PREZENTACJA_AGR) a parameter row's turnover code
// reads ("MW" the month's debits, "KM" the closing credit balance, ...); empty for a code the
// returns do not know.
QString sKolumnaObrotu(const QString &sKod);

} // namespace vat
