#pragma once
// The invoice statement (R1): purchase or sales invoices booked in a range of periods, one row
// per invoice with its register amounts, filtered by counterparty, correction status, a VAT
// period other than the booking one and, for purchases, incomplete goods receipts (materials
// in transit); the totals, their non-deductible part and the materials in transit. Exact sums.

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>
#include <vector>

namespace fb {
class Database;
}

class CZestawienieFaktur {
public:
    struct Kwoty {
        sys::Decimal vat, netto, brutto;
        void dodaj(const Kwoty &k);
    };
    struct Wiersz {
        int lp = 0;
        bool korekta = false;
        QString nrFaktury, nrWlasny, nrDokumentuJV, kontrahent, kodJV;
        QDateTime dataWystawienia, data2, termin;
        Kwoty kwoty;
        bool materialyWDrodze = false; // "M-d"
        bool vatNieodliczany = false;  // a line of deduction kind 1
    };
    enum class Korekty { Wszystkie, Korygujace, BezKorekt };
    enum class Uklad { DataWystawienia, NumerDokumentuJV };

    bool bZakup = true;
    int iOd = 0, iDo = 0;
    int iKontrahent = -1;
    Korekty korekty = Korekty::Wszystkie;
    bool bInnyOkresVat = false;
    bool bNiekompletne = false; // purchases: only the invoices marked "M-d" are listed
    Uklad uklad = Uklad::DataWystawienia;

    // Reads on a read transaction of its own; throws on a database error.
    void vWczytaj(fb::Database *db);
    // The active filters as printed under the title.
    QString sFiltr() const;

    std::vector<Wiersz> wiersze; // the rows printed (their running numbers keep the hidden ones' places)
    Kwoty razem, nieodliczany, wDrodze;
};
