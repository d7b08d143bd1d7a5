#pragma once
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>

namespace bench {

// What the posting rule keeps beside booked postings, their turnovers by account and period,
// rebuilt from every posting after a load with the triggers off.
inline void obrotyZaksiegowane(fb::Database &db, fb::Transaction &tr)
{
    fb::executeImmediate(db, tr, QStringLiteral("DELETE FROM JV_OBROTY_ZAKSIEGOWANE"));
    fb::executeImmediate(
        db, tr,
        QStringLiteral("INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA) "
                       "SELECT X.ID_OKRESU, X.ID_KONTO, 0, SUM(X.WN), SUM(X.MA) FROM ("
                       "SELECT D.ID_OKRESU, D.ID_KONTO_WN, D.KWOTA, 0 FROM JV_DEKRETY D WHERE D.ZAKSIEGOWANY + 0 = 1 "
                       "AND D.ID_KONTO_WN > 0 AND D.ID_OKRESU IS NOT NULL AND D.KWOTA <> 0 UNION ALL "
                       "SELECT D.ID_OKRESU, D.ID_KONTO_MA, 0, D.KWOTA FROM JV_DEKRETY D WHERE D.ZAKSIEGOWANY + 0 = 1 "
                       "AND D.ID_KONTO_MA > 0 AND D.ID_OKRESU IS NOT NULL AND D.KWOTA <> 0) X (ID_OKRESU, ID_KONTO, WN, MA) "
                       "GROUP BY 1, 2"));
}

} // namespace bench
