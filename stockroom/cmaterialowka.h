#pragma once
// The stockroom's module object: the programs create it at login and delete it at logout,
// after closing every window of the library. It owns the two data modules (DMM, DMM2); it
// keeps no state of its own.

namespace fb {
class Database;
class Transaction;
} // namespace fb

class CMaterialowka {
public:
    // Both data modules on the session's company database.
    CMaterialowka();
    // Only the statements' module, on the given connection.
    CMaterialowka(fb::Database *baza, fb::Transaction *transakcja);
    ~CMaterialowka();
    CMaterialowka(const CMaterialowka &) = delete;
    CMaterialowka &operator=(const CMaterialowka &) = delete;
};
