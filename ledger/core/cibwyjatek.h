#pragma once
// The text a user reads for a failed database operation: for a named exception raised by a
// trigger or procedure, the message stored with that exception.

#include <QString>
#include <exception>

class TdmFinanse;
namespace fb {
class Database;
class Transaction;
} // namespace fb

class CIBWyjatek {
public:
    CIBWyjatek(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr);
    ~CIBWyjatek() = default;

    QString sTekstWyjatku(const std::exception &e);

    // The message for a write that met another user's uncommitted change of the same row.
    static QString sKonfliktBlokady();

private:
    TdmFinanse *m_owner;
    fb::Database *m_db;
    fb::Transaction *m_tr;
};
