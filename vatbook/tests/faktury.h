#pragma once
// The invoice tests' fixture: the ledger's fixture (a logged-in session on a company database
// at the current schema) with the VAT library's module object on it, and invoices made
// straight in the tables.

#include "testing/ksiegi.h"

#include "vatbook/crejestr.h"
#include "vatbook/tdm.h"

#include <QList>

#include <memory>
#include <utility>

namespace faktury {

// The faces of the return parameters' buttons (VAT-7 and CIT-2 alike), for testenv::wrongFaces.
inline const QList<std::pair<const char *, const char *>> kTwarzeParametrow = {
    {"btnZapisz", "D_ZAPISZ"}, {"btnModyfikuj", "D_ZMIEN"}, {"btnDodaj", "D_DODAJ"}, {"btnUsun", "D_USUN"}, {"btnAnuluj", "D_ANULUJ"}};

class Faktury : public ksiegi::Ksiegi {
public:
    Faktury();
    ~Faktury();

    std::unique_ptr<CRejestr> modul;
    int idKontrahenta = 0;

    // A register of the given type (1 purchase, 4 sales); its ID.
    int rejestr(int typ, const QString &opis, int rodzaj = 1);
    // A purchase (DOK_FZ) or sales (DOK_FS) invoice of VAT period okresVat; its ID.
    int faktura(bool sprzedaz, int rej, const QString &nr, int okresVat, const QString &nrWlasny = {});
    // A VAT line of an invoice; its ID.
    int linia(bool sprzedaz, int idFaktury, const QString &netto, const QString &vat, int stawka = 1);
    // Periods up to and including `okres` closed for VAT (ZAVATOWANY 1), committed.
    void zamknijVat(int okres);
    // A warehouse; its ID.
    int magazyn(const QString &nr, const QString &nazwa);
    // A goods receipt in the library's own table (RE_PZ) or a stock receipt of the materials
    // program (XQ_DOKUMENTY, code 1), of month okres, assigned to an invoice (0: none); its ID.
    int przyjecie(bool zXq, int mag, int nr, const QString &wartosc, int idFaktury = 0, int okres = 3);
};

} // namespace faktury
