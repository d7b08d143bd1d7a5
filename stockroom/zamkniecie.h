#pragma once
// The month closing of one warehouse: the next month's opening balance (BO) rebuilt from the
// month's layer balances, the value left on empty layers collected into a rounding-residue
// document (RZ) of the month, and the warehouse moved on to the month with its opening
// balances locked. One unit of work: the warehouse row is locked from the stock check to the
// commit, and a failure (or a process cut off) leaves the month as it was.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include <sys/decimal.h>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace magazyn {

struct ParametryZamkniecia {
    int iIdMagazynu = 0;
    int iRokBazy = 0;          // the year of the current database
    QString sUzytkownik;
    int iZakresNumeracji = 0;  // non-zero: documents numbered per month
    int iIdKontaOdchylen = 0;  // the deviation account of residue positions (0: none)
};

struct WynikZamkniecia {
    bool bOk = false;
    QString sBlad;            // why nothing was closed
    QStringList ujemne;       // one text per negative stock, when that refused the month
    QString sUwagaRZ;         // the rounding notice when a residue document was written
    QDateTime tMiesiac;       // the month closed (the day of the closing date a month on)
    int iIdBO = 0;
    int iIdRZ = 0;
    sys::Decimal wartoscBO;
    sys::Decimal wartoscRZ;
};

// One layer balance of the month, in the closing's order (item, unit, series, price,
// quantity, receipt date).
struct WarstwaBilansu {
    int iIdIndeksu = 0;
    int iIdMiary = 0;
    QString sSeria;           // null: no series
    sys::Decimal cena;
    QDateTime tDataPrzyjecia;
    sys::Decimal ilosc;
    sys::Decimal wartosc;
};

// What the layers become: opening-balance positions and residue positions. A negative balance
// merges into the following layers of the same item, unit, series and price until the sum is no
// longer negative; a layer whose quantity rounds to nothing but whose value does not gives a
// residue position of the value negated; one of nothing at all gives nothing.
struct PodzialWarstw {
    std::vector<WarstwaBilansu> bo;  // quantity rounded to 3 places, value to 2
    std::vector<WarstwaBilansu> rz;  // quantity 0, value negated, rounded to 2
};
PodzialWarstw podzialWarstw(const std::vector<WarstwaBilansu> &warstwy);

// Closes the next open month of the warehouse. For December dbNastepny is the next year's company
// database, where January's opening balance and the warehouse's row go; its work commits first,
// so a closing cut off between the two commits is mended by closing the month again (the next
// year's opening balance is rebuilt). `etap` runs at the named points before each commit
// ("BO": every position written; "ROK": the next year's work committed).
WynikZamkniecia zamknijMiesiac(fb::Database *db, fb::Database *dbNastepny, const ParametryZamkniecia &p,
                               const std::function<void(const char *)> &etap = {});

// The emergency undo of the warehouse's last closing: its closing date a month back (with
// December also the next year's row, which must still have December closed) and the month's
// residue document deleted (refused while that document is posted to the ledger); the opening
// balances of the following month stay, as closing the month again rebuilds them. Empty on
// success, else the Polish reason; nothing changes then.
QString sWycofajZamkniecie(fb::Database *db, fb::Database *dbNastepny, int iIdMagazynu, int iRokBazy);

// The month text "mm.yyyy" of a date.
QString sMiesiacRok(const QDateTime &t);

// What the closing's question adds about the month's documents that are neither approved nor
// posted to the ledger (the opening balance left out), of one warehouse or, with 0, of all:
// their count and the first of them ("01 PZ 3"); empty when there are none.
QString sDokumentyNiezatwierdzone(fb::Database *db, fb::Transaction *tr, int iIdMagazynu, int iOkres);

} // namespace magazyn
