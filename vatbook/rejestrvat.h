#pragma once
// The figures of the VAT register printout (R3) of one VAT period: one row per invoice with
// its amounts spread over the register's columns, the totals line and the summary table by
// period category and register group. Amounts are exact decimals; the invoices and their
// lines are read by one ordered join.

#include <sys/decimal.h>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Database;
}

class CRejestrVat {
public:
    // The amount set of an invoice, the totals line and each summary row. Purchase: the
    // gross, then net and VAT by kind of deduction (1 not deducted: gross and VAT; 3 also the
    // deductible VAT). Sales: the gross, net and VAT of the four rate columns, the gross of
    // zero-rate, exempt and not-subject lines, and the VAT and net totals.
    struct Kwoty {
        sys::Decimal brutto;
        sys::Decimal b1, v1, n2, v2, n3, v3, o3, n4, v4;
        sys::Decimal sn[4], sv[4];
        sys::Decimal s0, szw, snp, svat, snetto;
        void dodaj(const Kwoty &k);
    };

    struct Faktura {
        int id = 0;
        int lp = 0;            // running number (counting invoices only)
        int kategoria = 0;     // 1 next VAT month, 2 current, 3 earlier register, 0 none
        QString znacznik;      // "Nast.mc", "Pop.mc" or empty
        QString nrDokumentuJV, nrFaktury, kontrahent, nip;
        QDateTime data1, data2; // issue date; receipt date (purchase) or sale date (sales)
        bool korekta = false;
        QString inneStawki;    // sales: symbols of taxed rates outside the four columns
        Kwoty kwoty;
    };

    struct WierszPodsumowania {
        QString etykieta;
        QString znacznik; // "(N)", "(B)" or empty
        bool razem = false; // the register's total of the month
        Kwoty kwoty;
    };

    // rodzaj: 1 purchase, 2 sales; iOkres: the VAT period N (0: none); iRejestr, iGrupa: 0 for all.
    CRejestrVat(int rodzaj, int iOkres, int iRejestr = 0, int iGrupa = 0);

    // Reads and computes on its own read transaction of the database; throws on a database error.
    void vWczytaj(fb::Database *db);

    const int rodzaj, iOkres, iRejestr, iGrupa;
    sys::Decimal procentRozliczany; // purchase: PROCENT_ROZLICZANY
    bool drukVatZw = false;          // purchase: CZY_DRUK_VAT_ZW
    QString kolumny[4];              // sales: symbols heading the four rate columns ("------" unused)
    bool inneStawkiWystapily = false; // sales: some taxed rate was beyond the four columns
    int liniiBezOdliczenia = 0;       // purchase lines without a deduction kind (skipped)
    std::vector<Faktura> faktury;     // counting invoices, in invoice order
    Kwoty razem;                      // the totals line
    std::vector<WierszPodsumowania> podsumowanie; // rows 1 to 4, then groups by first appearance

    // The deductible part of a VAT amount: rounded to the grosz, half away from zero.
    static sys::Decimal odliczany(const sys::Decimal &vat, const sys::Decimal &procent);

private:
    QHash<int, int> m_kolumnaStawki; // sales: taxed rate -> its place among the rates used
};
