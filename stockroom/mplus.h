#pragma once
// The transfer receipt (M+) made from a saved transfer issue (M-): the header and every position
// copied into the target warehouse and the pair linked both ways, as one unit of work.

#include "wydanie.h"

#include <QString>
#include <functional>

namespace fb {
class Database;
} // namespace fb

namespace magazyn {

struct WynikMPlus {
    int iIdMPlus = -1;      // -1: nothing was made
    int iNumer = 0;         // the M+ number as written
    QString sMagazynNumer;  // the target warehouse's number
    QString sBlad;          // the Polish refusal when iIdMPlus is -1
};

// Makes the M+ of M- iIdMMinus in a transaction of its own: the M- is claimed first by linking
// it where it has no M+ yet (so two workstations never make two), the target warehouse's locks
// are judged for the new header, and the header, its positions and the number counter are
// written or none of them. With bNumeryAuto the number is the next of the target's M+ counter
// (iRok, iMiesiac, 0 for yearly numbering), else the M-'s; a number taken is raised until free.
// `poPozycji` runs after each position is written, before the commit.
WynikMPlus utworzMPlus(fb::Database *db, const Blokady &b, const QString &sUzytkownik, int iIdMMinus, bool bNumeryAuto,
                       int iRok, int iMiesiac, const std::function<void(int)> &poPozycji = {});

} // namespace magazyn
