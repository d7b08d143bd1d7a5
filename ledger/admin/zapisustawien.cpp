/*
 * Writes a settings row and the value that goes with it between opening and releasing a savepoint,
 * and commits only after the release, so an exception from either write skips the commit.
 */
#include "zapisustawien.h"

#include "polaustawien.h"

#include <fb/database.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

namespace ustawienia {

void vZapiszJV(const CPolaUstawien &pola, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik,
               std::optional<int> iMiesiacRoboczy)
{
    fb::Savepoint sp(*tr);
    pola.vZapisz(db, tr, QStringLiteral("JV_PARAMETRY"), sUzytkownik);
    if (iMiesiacRoboczy)
        fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = ? WHERE ID = 0"), {*iMiesiacRoboczy});
    sp.release();
    tr->commitRetaining();
}

void vZapiszKartoteki(const CPolaUstawien &pola, fb::Database *db, fb::Transaction *tr, const QString &sUzytkownik,
                      std::optional<qint64> iStartKodow)
{
    fb::Savepoint sp(*tr);
    pola.vZapisz(db, tr, QStringLiteral("KL_PARAMETRY"), sUzytkownik);
    if (iStartKodow) {
        // A step of 0 reads the counter without moving it; the second call adds the difference.
        // From 120 to 500 the step is 380, from 500 to 120 it is -380.
        const qint64 iTeraz = fb::generatorNext(*db, *tr, QStringLiteral("KOD_KONTR_KOD"), 0);
        fb::generatorNext(*db, *tr, QStringLiteral("KOD_KONTR_KOD"), *iStartKodow - iTeraz);
    }
    sp.release();
    tr->commitRetaining();
}

} // namespace ustawienia
