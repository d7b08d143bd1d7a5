#pragma once
// What the settings windows write: the settings row with what changes beside it, one unit of
// work committed retaining in the transaction given; a failure leaves nothing of it and is thrown.

#include <QString>
#include <QtGlobal>

#include <optional>

class CPolaUstawien;
namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace ustawienia {

// The ledger settings (JV_PARAMETRY) and, when given, the working month.
void vZapiszJV(const CPolaUstawien &pola, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik,
               std::optional<int> iMiesiacRoboczy);
// The dictionaries' settings (KL_PARAMETRY) and, when given, the next counterparty code: the
// code counter moved by the difference, as the session's user may use the generator, not alter it.
void vZapiszKartoteki(const CPolaUstawien &pola, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik,
                      std::optional<qint64> iStartKodow);

} // namespace ustawienia
