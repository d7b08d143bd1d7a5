#pragma once
// Inventories of one warehouse on one day: the book stock as at that day, the positions made from
// it for the count, the count settled by a surplus (P+) and a shortage (P-) document. Every
// writer here is one unit of work in a transaction of its own on the given connection, and
// judges the inventory's own row read in it (closed or not, documents made or not).

#include "wydanie.h"

#include <sys/decimal.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace magazyn {

// One group of the book stock: an item in one unit, series and price.
struct StanKsiegowy {
    int iIdIndeksu = 0;
    QString sIndeks, sNazwa, sKM;
    int iIdMiary = 0;
    QString sSeria;
    sys::Decimal cena, ilosc, wartosc;
};

// The sheets' order: by material account, then by code or by name; Brak: in no order.
enum class UkladASN { KMIndeks, KMNazwa, Brak };

// The book stock of a warehouse as at a day: the signed positions of the documents of that day's
// month dated up to the day, per item, unit, series and price, by material account and then
// by code (or name).
std::vector<StanKsiegowy> stanKsiegowy(fb::Database *db, fb::Transaction *tr, int iIdMagazynu, const QDate &dzien,
                                       UkladASN uklad = UkladASN::KMIndeks);

// The key a position is matched to the book stock by.
QString kluczStanu(int iIdIndeksu, int iIdMiary, const sys::Decimal &cena, const QString &sSeria);

// Refusal texts shared by the windows and the writers.
QString sInwentaryzacjaZamknieta();
QString sZamknietaPozycje();

// The header of an inventory as the writers read it.
struct Inwentaryzacja {
    int iId = 0;
    int iIdMagazynu = 0;
    QDate tData;
    QDate tRozliczenie; // invalid while open
    QVariant idPPlus, idPMinus;
    bool bZamknieta() const { return tRozliczenie.isValid(); }
    bool bDokumenty() const { return !idPPlus.isNull() || !idPMinus.isNull(); }
};
// False when there is no such inventory.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iId, Inwentaryzacja &inw, bool bZablokuj = false);

// The book stock put on the positions: hidden positions of stock found on no sheet go, the
// others' book quantity and value become 0, then each group of non-zero stock goes to the first
// position of its item, unit, price and series, or becomes a hidden position (status -1).
// Empty on success, else the Polish refusal; nothing is written then.
QString sPobierzStanKsiegowy(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji,
                             const std::function<void(int)> &poWierszu = {});

// The positions of the sheets, numbered 1, 2, ... in the layout's order: each group of the book
// stock with a quantity, or every group with bZerowe. Refused while the inventory has positions
// of the sheets or added by hand. *iUtworzone the number made.
QString sUtworzPozycjeASN(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji, UkladASN uklad,
                          bool bZerowe, int *iUtworzone = nullptr);

// Counted := book for the shown positions counted as 0.
QString sWspomaganie(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji);

// A position of the count written by hand (iIdPozycji 0: a new one, status 1) or deleted (`p`
// null). Refused on a closed inventory; a position of the sheets cannot be deleted.
struct PozycjaSpisu {
    int iNrPozycji = 0;
    int iIdIndeksu = 0;
    int iIdMiary = 0;
    sys::Decimal ilosc, cena, wartosc;
    QString sSeria;
};
QString sZapiszPozycjeSpisu(fb::Database *db, const QString &sUzytkownik, int iIdInwentaryzacji, int iIdPozycji,
                            const PozycjaSpisu *p, int *iNoweId = nullptr);

// The description of an inventory: a new one (iId 0) with its warehouse and date, or a change
// of its texts only.
struct Opis {
    int iIdMagazynu = 0;
    QDate tData;
    QString sRodzaj, sOpis;
    QStringList sklad, odpow; // five each
};
QString sZapiszOpis(fb::Database *db, int iId, const Opis &o, int *iNoweId = nullptr);
// The inventory and its positions; documents made from it stay.
QString sUsun(fb::Database *db, int iId);

// The closing: the settlement date must be later than the inventory's date.
QString sZamknij(fb::Database *db, int iIdInwentaryzacji, const QDate &tRozliczenie);
// The closing cancelled: refused while the documents made from the inventory exist.
QString sAnulujZamkniecie(fb::Database *db, int iIdInwentaryzacji);

// What a run of the P+ and P- documents made.
struct WynikPR {
    QString sBlad;          // the refusal or failure; nothing was written then
    int iIdPPlus = 0;       // 0: no surplus
    int iIdPMinus = 0;      // 0: no shortage
    QString sZnaczniki;     // "  (P+)   " and "  (P-)   " as made
    QStringList braki;      // names of items whose shortage the layers could not cover whole
};
struct UstawieniaPR {
    int iRokBazy = 0;
    int iZakresNumeracji = 0; // 0: numbers per year, else per month
    QVariant idKontaJVOdchylen;
};
// The differences of a closed inventory as one P+ (counted above book) and one P- (counted below
// book) in the settlement month of the inventory's own warehouse, recorded on the inventory in
// the same unit of work. A shortage is issued first in first out from the layers of the
// position's price and series only, under the item's lock; what the layers lack is named.
// `poPozycji` runs after each position is written, before the commit.
WynikPR utworzDokumentyPR(fb::Database *db, const Blokady &b, const UstawieniaPR &u, const QString &sUzytkownik,
                          int iIdInwentaryzacji, const std::function<void(int)> &poPozycji = {});

// The result statement's sums over the positions: counted, book and the value differences.
struct Roznica {
    sys::Decimal ilosc; // counted - book, 3 decimals
    sys::Decimal wartosc; // 2 decimals
};
Roznica roznica(const sys::Decimal &iloscSpisu, const sys::Decimal &iloscKsiegowa, const sys::Decimal &wartoscSpisu,
                const sys::Decimal &wartoscKsiegowa);

} // namespace magazyn
