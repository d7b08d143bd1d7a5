#pragma once
// What the ledger core needs of the ledger administration's engine: the booking method and
// whether a period is open.

#include <QString>

class TdmFinanse;
namespace fb {
class Database;
class Transaction;
} // namespace fb

class CJVAdmin {
public:
    CJVAdmin(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr);
    ~CJVAdmin() = default;

    // True when the period's row exists and is not closed; with bBezNiezaksiegowanych also
    // no document of the database may be unbooked. False on any error.
    bool bMiesiacOtwarty(int iOkres, bool bBezNiezaksiegowanych);

    int iSposobKsiegowania = 0; // 0 the program date, 1 the document date, 2 the entry date

private:
    TdmFinanse *m_owner;
    fb::Database *m_db;
    fb::Transaction *m_tr;
};
