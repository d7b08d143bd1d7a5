#pragma once
// The output and input VAT statements (R4) of a range of VAT periods, as the lines they print:
// output VAT by register group and rate with group subtotals; input VAT by fixed-asset
// section and group, each level in three lines (together, deducted in full, apportioned with
// its deductible part). Amounts are exact decimals.

#include <sys/decimal.h>

#include <QString>
#include <vector>

namespace fb {
class Database;
}

class CPodatekVat {
public:
    struct Linia {
        QString etykieta;   // the group text, "Razem :", "R a z e m", "w tym odliczenie całkowite" ...
        QString stawka;     // output: the rate symbol; input, apportioned line: the percentage
        sys::Decimal brutto, netto, vat, podatek;
        bool gruby = false;  // a level's first line, the group subtotals and the total
        bool szary = false;  // the report's total
        bool pusty = false;  // a separator with no texts (a group of one rate)
    };

    // bNalezny: the output statement, else the input one; VAT periods iOd to iDo inclusive.
    CPodatekVat(bool bNalezny, int iOd, int iDo) : bNalezny(bNalezny), iOd(iOd), iDo(iDo) {}
    // Reads on a read transaction of its own; throws on a database error.
    void vWczytaj(fb::Database *db);

    const bool bNalezny;
    const int iOd, iDo;
    sys::Decimal procent; // input: PROCENT_ROZLICZANY
    std::vector<Linia> linie;
};
