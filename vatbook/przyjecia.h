#pragma once
// The goods receipts of purchase invoices as their windows write them: each change one unit
// of work of its own, committed here whole or rolled back whole with the failure thrown to
// the window, which shows it and reads its list again.

#include <sys/decimal.h>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace przyjecia {

struct Przyjecie {
    QDate data;
    int iNr = 0;
    int iMagazyn = 0;
    sys::Decimal wartosc;
    // Read only: the row was found, its value is given, the invoice it is assigned to (-1 for
    // none).
    bool bJest = false, bNr = false, bWartosc = false;
    int iFaktura = -1;
};

// The library's own receipt (RE_PZ) as its editor shows it. Throws on a database failure.
Przyjecie przyjecie(int iId);
// The invoice's issue date; invalid when it has none or there is no such invoice.
QDateTime tWystawieniaFaktury(int iFaktura);

// A new receipt (bNowe) of document code iKod assigned to invoice iFaktura, or the receipt
// iId changed, in the fiscal period of its month (-1 when this year's database has none); a
// changed receipt already posted is posted again in the same unit of work. Committed; the
// receipt's ID. Throws with nothing written.
int iZapisz(bool bNowe, int iId, int iKod, int iFaktura, const Przyjecie &p, const QString &sUzytkownik);

// The library's own receipt deleted, or the materials program's one (bZXq) detached from its
// invoice; committed. Throws with nothing changed.
void vUsun(int iId, bool bZXq);

// The receipt iId of table sTabela (RE_PZ or XQ_DOKUMENTY) assigned to the invoice, unless
// another workstation assigned it meanwhile (false, nothing changed). Committed. Throws with
// nothing changed.
bool bPrzypisz(const QString &sTabela, int iId, int iFaktura);

} // namespace przyjecia
