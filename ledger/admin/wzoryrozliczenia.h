#pragma once
// The small language of the cost-allocation algorithms: the check of an expression before it
// is saved, its value from the positions' variables, and the account patterns of the
// positions (indicator, input and output). No database here: the variables' values come from
// the caller.

#include <sys/decimal.h>

#include <QString>
#include <functional>

namespace rozliczenie {

// Empty when the expression (sums and differences of K<n> and S(a,b), n the LP of a position
// between 0 and iPozycji) passes, else the first failure's message. Spaces are ignored here and
// in the evaluation alike, so an expression that passes is always evaluated.
QString sSprawdzWzor(const QString &sWzor, int iPozycji);
QString sSprawdzSkladnik(const QString &sSkladnik, int iPozycji);

// The expression's value from the variables, left to right, then the operator ("/" or "*")
// with its operand when the operand is not 0; empty is 0. Never throws: what cannot be read
// is worth 0.
double dObliczWzor(const QString &sWzor, const QString &sOperator, double dOperand,
                   const std::function<sys::Decimal(int)> &zmienna);

// One account's amounts of the presentation procedure.
struct WierszKonta {
    sys::Decimal boWn, boMa, miesWn, miesMa, narastWn, narastMa, saldoKonWn, saldoKonMa;
};
// The amount an operation type (BR, MW, MM, KW, KM, NW, NM, BW, BM, RW, RM) reads from a row.
sys::Decimal dWartoscKolumny(const WierszKonta &w, const QString &sTypOper);

// The indicator pattern: '*' stands for any character (or none past the account's end).
bool bKontoWskaznikaPasuje(const QString &sKonto, const QString &sWzor);
// The input pattern: letters take the account's characters at their places in the letter
// table; the account must be as long as the pattern and hold the built text.
bool bARKSprawdzKONTO(const QString &sKonto, const QString &sWzor);
// The output account from a template: digits, '-' and '*' copied, letters from the source account.
QString sKontoWyjsciowe(const QString &sKonto, const QString &sSzablon);

} // namespace rozliczenie
