#pragma once
// The writers of stock that work on any connection: the document locks as a transaction sees
// them and the FIFO issue as one unit of work. TDMM calls them on the session's database.

#include "tdmm.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace magazyn {

struct Blokady {
    bool bBezBlokad = false;
    bool bKasowanieMM = false;
    int iRokBazy = 0;
};

inline Blokady blokady(const TDMM &m)
{
    return {m.bBezBlokad, m.bKasowanieMM, m.iRokBazy};
}

// The document's lock judged on its own and its warehouse's rows as `tr` sees them.
QString sBlokadaDokumentu(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, const Blokady &b, TDMM::Dokument &d);

// Issues `sIlosc` of an item in unit iIdMiary on an issue document, first in first out, in a
// transaction of its own: the item's row is locked (a short wait), the layers are read again,
// and every part is written or none. `poCzesci` runs after each part is written, before the
// commit. Empty on success, else the Polish refusal.
QString sWydajFifo(fb::Database *db, const Blokady &b, const QString &sUzytkownik, int iIdDokumentu, int iIdIndeksu,
                   const QString &sIlosc, int iIdMiary, const QVariant &idKontaJV,
                   const std::function<void(int)> &poCzesci = {});

} // namespace magazyn
