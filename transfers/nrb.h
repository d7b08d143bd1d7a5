#pragma once
// Polish bank account numbers (NRB): 26 digits whose first two are check digits by ISO 7064
// MOD 97-10 over the other 24 followed by the country code PL, as the banks check them.

#include <QString>

namespace nrb {

// The account's digits with spaces and hyphens removed and a leading "PL" dropped; empty when
// anything else is in it.
QString sCyfry(const QString &konto);
// True for 26 digits with correct check digits (spaces, hyphens and "PL" allowed).
bool bPoprawny(const QString &konto);
// Why an account is refused, in Polish ("ma 25 cyfr zamiast 26"); empty when it is correct.
QString sBlad(const QString &konto);

} // namespace nrb
