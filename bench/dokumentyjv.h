/*
 * Fills JV_DOKUMENTY by letting the server generate the rows in a loop, so that the client sends
 * just two bounds for each batch and commits after it.
 */
#pragma once
// Documents for the benchmarks: od+1 .. doN of code 5 in period 3, complete and unbooked,
// numbered "PK/000001" ..., made in EXECUTE BLOCK batches in the session's transaction.
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>

#include <algorithm>

namespace bench {

inline void dokumenty(int od, int doN)
{
    constexpr int kPaczka = 5000;
    for (int start = od; start < doN; start += kPaczka) {
        // The last batch may be short: 0 to 12,000 runs as 0-5,000, 5,000-10,000 and
        // 10,000-12,000.
        const int koniec = std::min(doN, start + kPaczka);
        fb::executeImmediate(
            *sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna,
            QStringLiteral(
                "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?) AS "
                "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE DOK INTEGER; "
                "BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                "  DOK = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
                "  INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                "    DATA_DOKUMENTU, DATA_WPROWADZENIA, ZAKSIEGOWANY, KOMPLETNY, SUMA_WINIEN, SUMA_MA, OPIS, DODAL, "
                "    DATA_DODANIA) "
                "  VALUES (:DOK, 3, 5, 'PK/' || LPAD(:I + 1, 6, '0'), :DOK, '0', :I + 1, DATE '2010-03-10', "
                "    DATE '2010-03-10', 0, 1, 100.00, 100.00, 'Dokument ' || (:I + 1), 'BENCH', DATE '2010-03-10'); "
                "  I = I + 1; END END"),
            {start, koniec});
        // Batches already committed stay if a later one fails.
        sesjaMain()->tsnGlowna->commitRetaining();
    }
}

} // namespace bench
