#pragma once
// What the interest windows write: the interest-rate table's rows, whose periods must run day
// after day, and the ledger document of the interest list. Each is a unit of work in the
// transaction given, committed retaining there; a failure leaves nothing of it and is thrown.

#include <sys/decimal.h>

#include <QDateTime>
#include <QList>
#include <QString>

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

namespace odsetki {

// Whether the rates' periods run day after day, an open end on the last one only.
bool bLancuchCiagly(fb::Database *db, fb::Transaction *tr);

// Saves the rate row being edited in q: a new one with its ID and author, a changed one with
// its changer. Kept (committed) only when the periods still run day after day; otherwise
// undone and false. *pbWyslany tells whether the row went down before a failure: a row that
// did not stays in its editing state.
bool bZapiszStawke(fb::Query *q, const QString &sUzytkownik, bool *pbWyslany);
// Deletes the current rate row of q; a failure rolls the transaction back retaining.
void vUsunStawke(fb::Query *q);

// One account's interest of the list.
struct OdsetkiKonta {
    QString sKonto, sRach;
    sys::Decimal wn, ma;
};
// The interest document: its head of code iKodDok in the session's period, a posting for each
// side of each account's interest and the counter postings on sKonto. Its ID.
int iDokumentOdsetek(fb::Database *db, fb::Transaction *tr, int iKodDok, const QString &sOpis, const QDateTime &tData,
                     const QList<OdsetkiKonta> &wiersze, const QString &sKonto, const QString &sDzien);

} // namespace odsetki
