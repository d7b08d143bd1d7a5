#pragma once
// The writers of stock that work on any connection: the document locks as a transaction sees
// them and the FIFO issue as one unit of work. TDMM calls them on the session's database.

#include "tdmm.h"

#include <sys/decimal.h>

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
// and every part is written or none. A stock short of the request issues every layer there
// is (none when there is none) and *sBrak gets the warning with the quantity issued.
// `poCzesci` runs after each part is written, before the commit. Empty on success, else the
// Polish refusal.
QString sWydajFifo(fb::Database *db, const Blokady &b, const QString &sUzytkownik, int iIdDokumentu, int iIdIndeksu,
                   const QString &sIlosc, int iIdMiary, const QVariant &idKontaJV,
                   const std::function<void(int)> &poCzesci = {}, QString *sBrak = nullptr);

// Which layers an issue may take and whether a short stock refuses it.
struct WarunekWydania {
    bool bPartia = false; // only the layers of this price and series
    sys::Decimal cena;
    QString sSeria;
    bool bCzesciowo = false; // a stock short of the request issues every layer there is
};
// The same issue inside the caller's transaction, which commits or rolls back: the item's lock,
// the document's lock, the layers and the parts. *bNiepelne tells that less than asked was there,
// *wydano how much went, in the requested unit.
QString sWydajFifo(fb::Database *db, fb::Transaction &tr, const Blokady &b, const QString &sUzytkownik, int iIdDokumentu,
                   int iIdIndeksu, const sys::Decimal &ilosc, int iIdMiary, const QVariant &idKontaJV,
                   const WarunekWydania &warunek, const std::function<void(int)> &poCzesci = {}, bool *bNiepelne = nullptr,
                   sys::Decimal *wydano = nullptr);

} // namespace magazyn
