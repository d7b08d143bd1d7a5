#pragma once
// The addressee of a letter to a counterparty (balance confirmations, payment demands,
// interest notes): the counterparty the settlement account is bound to, read afresh for every
// account so that a letter never carries another account's address.

#include <QString>

namespace fb {
class Database;
class Transaction;
}

namespace listy {

struct Adresat {
    QString nazwa, miasto, ulica; // empty when the account is bound to no counterparty
    QString konto;                // the account's display symbol, ten blanks, its name
};

// Throws what the look-up throws (the caller reports it and leaves that letter out).
Adresat adresat(fb::Database *db, fb::Transaction *tr, int iKonto);

} // namespace listy
