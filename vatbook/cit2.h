#pragma once
// The CIT-2 computation: the input boxes of an advance return from the ledger accounts'
// turnovers and balances of the return's last period through the parameter rows (RE_CIT2_PAR),
// and the advances of earlier months from the latest return of the month before. Exact
// decimals; a box is rounded to grosze after each row added to it.

#include "deklaracje.h"

#include <QString>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace vat {

struct WynikCIT2 {
    bool bOk = false;
    QString sBlad;
    Pola pola; // P19, P20, ... by number, and 41
};

// The boxes the computation fills.
const std::vector<int> &poleObliczaneCIT2();

// The advances since the start of the year (box 43) of the latest return whose last period is
// the month before iOkresDo: the correction filed last (highest KOREKTA, then ID). 0 for the
// first month or when there is none.
sys::Decimal zaliczkiPoprzednie(fb::Database *db, fb::Transaction *tr, int iOkresDo);

WynikCIT2 obliczCIT2(fb::Database *db, fb::Transaction *tr, int iOkresDo);

} // namespace vat
