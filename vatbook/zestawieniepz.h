#pragma once
// The goods receipt statement (R2): the receipts of a range of months, of every warehouse or
// one, by warehouse and then by number or by date, from the source the parameters name; each
// with its invoice's number, the sums per warehouse and in all, and of those the receipts not
// invoiced. Exact sums.

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>
#include <vector>

namespace fb {
class Database;
}

class CZestawieniePZ {
public:
    struct Wiersz {
        int lp = 0;
        QString magazyn;       // the warehouse's number
        QDateTime data;
        int nr = 0;
        sys::Decimal wartosc;
        QString faktura;       // "------------------" without an invoice; empty for one that is gone
        bool bezFaktury = false;
        QString dokumentJV;
    };
    struct Magazyn {
        QString nr;
        sys::Decimal suma, niefakturowane;
        int ostatni = -1; // index of its last row in `wiersze`
    };
    enum class Uklad { NumerDokumentu, DataPZ };

    int iOd = 0, iDo = 0;
    int iMagazyn = -1; // -1: every warehouse
    Uklad uklad = Uklad::NumerDokumentu;

    // Reads on a read transaction of its own; throws on a database error.
    void vWczytaj(fb::Database *db);

    std::vector<Wiersz> wiersze;
    std::vector<Magazyn> magazyny; // in the order printed
    sys::Decimal razem, razemNiefakturowane;
};
