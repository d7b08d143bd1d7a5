#pragma once
// The VAT-7 computation: every box of the return is the sum of the parameter rows that name it
// (RE_VAT7_PAR), over the VAT lines of the return's VAT period (sales lines, and the deductible
// purchase lines) and the ledger accounts' turnovers and balances of that period. Exact
// decimals throughout; a box is rounded to whole złoty after each parameter row added to it.

#include "deklaracje.h"

#include <QString>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace vat {

// The boxes the computation writes: 20 to 50 in the 2009 layout (years before 2010), 20 to 54
// in the later ones.
int iOstatniePoleVAT7(int iRok);

// True when an account row's symbol takes the presentation account `konto`: the same account
// or one of its analytic accounts ("201" takes "201" and "201-01", not "2010").
bool bKontoNalezy(const QString &sSymbol, const QString &sKonto);

struct WynikVAT7 {
    bool bOk = false;
    QString sBlad; // why nothing was computed (Polish), when bOk is false
    Pola pola;     // every box of the layout's range
};

// Computes the boxes of the return of VAT period iOkres in the layout of year iRok, reading in
// the given transaction. A parameter row with an unknown turnover code, amount kind or sign
// stops the run before anything is read, naming the row's box.
WynikVAT7 obliczVAT7(fb::Database *db, fb::Transaction *tr, int iOkres, int iRok);

} // namespace vat
