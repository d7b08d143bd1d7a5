#pragma once
// Internal: the engine's handles behind a connection and a transaction, for code that
// talks to the engine directly (the layer itself, its tests, measurements against it).
#ifndef KELM_FB_INTERNAL
#error "fb/private: the data layer's own headers, for its sources and its tests only"
#endif

#include "fbapi.h"

#include <fb/database.h>
#include <fb/transaction.h>

namespace fb::detail {

struct Handles {
    // Throws when the database is not open.
    static Firebird::IAttachment *attachment(Database &db) { return db.handleOrThrow(); }
    // Starts the transaction when it is not active.
    static Firebird::ITransaction *transaction(Transaction &tr) { return tr.handleOrStart(); }
};

} // namespace fb::detail
