#pragma once
// The invoice windows' writes, each a unit of work of the header dataset's transaction (the
// session's current-year one, which the list, the editor and the other VAT windows share):
// done whole and committed retaining here, so every window sees it at once, or rolled back
// retaining with the failure thrown to the window, which shows it and reads its rows again.

#include "cfaktura.h"

#include "ledger/core/tdmfinanse.h"

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Query;
}

namespace edycjafaktury {

// The editor's totals written into its header: nothing is written when they equal the stored
// ones; a header being changed is posted and committed, a new one only takes them.
void vUstawSumy(fb::Query *q, const sys::Decimal &netto, const sys::Decimal &vat, const sys::Decimal &brutto);

// The register window's totals of the current invoice written into its header, posted and
// committed; nothing is written (false) when they equal the stored ones. On a failure the header's
// change is cancelled, the work rolled back and the failure thrown.
bool bZapiszWartosci(fb::Query *q, const sys::Decimal &netto, const sys::Decimal &vat, const sys::Decimal &brutto);

// The current VAT line deleted and committed; rolled back on failure, which is thrown.
void vUsunLinie(fb::Query *linie);

// The VAT line being edited in `linie` posted and committed: a changed one (not bNowa) stamped with the
// user and the day, a new one with the next identifier of its side's lines (bZakup: purchase).
// False, with the line still open, when no identifier could be drawn; a failed post is thrown
// with the line still open for correction.
bool bZapiszLinie(fb::Query *linie, bool bNowa, bool bZakup, const QString &sUzytkownik);

// The own numbers' counter of a side as it stands (not moved on): the number proposed to a
// new invoice.
int iLicznikWlasny(bool bSprzedaz);

struct ZapisNaglowka {
    CFaktura::Zapis zapis;
    // The counterparty's settlement account to add to the chart first (not for cash).
    bool bKonto = false;
    QString sKonto, sKodJV, sNazwa;
    int iKontrahent = 0;
    // The save is committed by the ledger document's step that follows (iDopiszDokument or
    // vBezDokumentu), so the new invoice and its document land together.
    bool bZDokumentem = false;
};
// The header saved with the counterparty's settlement account and the own number's counter
// (CFaktura::zapiszNaglowek), committed unless z.bZDokumentem; on a failure everything it
// wrote is rolled back and the failure thrown (CFaktura::Odmowa for the refusals). brakKonta
// is told an account the chart would not take, before the header goes down; poZmianieNumeru
// each time a taken own number is renumbered. The invoice's ID.
int iZapiszNaglowek(fb::Query *q, bool bSprzedaz, const ZapisNaglowka &z, const std::function<void()> &brakKonta,
                    const std::function<void()> &poZmianieNumeru);
// The ledger document of the header's invoice and its link (CFaktura::iDopiszDokument), then
// the commit of it with what the save wrote before: a refused document leaves the invoice
// saved without one, and the failure is thrown. The document's ID.
int iDopiszDokument(fb::Query *q, const CFaktura::Dokument &d);
// The save waiting for its ledger document committed without one.
void vBezDokumentu(fb::Query *q);

// The postings of the invoice's ledger document deleted and the header told so (its link
// dropped when bOdlacz, its automatic posting mark cleared) in one piece of work, committed; a
// failure of either leaves both as they were and is thrown (BladDekretu when the ledger keeps
// the postings).
void vUsunDekrety(fb::Query *q, int iDokument, const TdmFinanse::WyborDekretow &wybor, bool bOdlacz);

// The list's current invoice deleted, with its order when iPrzelew is above 0 and no batch
// has taken it yet, and committed; rolled back on failure, which is thrown.
void vUsunFakture(fb::Query *q, int iPrzelew);

// What stops an invoice from being deleted: postings on its ledger document, goods receipts
// naming it. And whether its order is still open (no batch took it).
bool bDokumentMaDekrety(int iDokument);
bool bFakturaMaPrzyjecia(int iFaktura, bool bZXq);
bool bPrzelewOtwarty(int iPrzelew);

// A purchase invoice's transfer order as the transfers hold it, and as the invoice gives it.
struct Przelew {
    int iKontrahent = 0, iKontoBank = 0;
    QString sNrFaktury, sKonto;
    QDateTime tWystawienia, tTermin;
    sys::Decimal kwota;
    QString sParagraf, sTresc;
    bool bWystawiony = false; // read only: a batch took it
};
// The stored order (sTresc: its title); none when there is no such order. Throws on a
// database failure.
std::optional<Przelew> przelew(int iPrzelew);
// The open order changed after the invoice (sTresc: the invoice's text), committed; rolled
// back and false when the transfers refuse it.
bool bZmienPrzelew(int iPrzelew, int iFaktura, const Przelew &p);
// A new order of the header's invoice and the invoice's link to it, committed together; 0
// with nothing kept when the transfers refuse it; a link that cannot be written leaves
// neither and is thrown.
int iDodajPrzelew(fb::Query *q, const Przelew &p);

// The register chosen for the invoice being edited in f (its header dataset) stamped with the
// user and the time, posted and committed; rolled back on failure, which is thrown.
void vZmienRejestr(fb::Query *f, const QString &sUzytkownik);

// A purchase invoice's correction note (n: the note dataset, f: the invoice list's headers).
// A changed note posted and committed; a failed post is thrown with nothing written.
void vZapiszNote(fb::Query *n);
// A new note and the invoice's link to it, in one piece of work committed: the invoice first,
// so a closed VAT month refuses before anything is written; on a failure neither is kept and
// the failure is thrown. The note's ID.
int iDopiszNote(fb::Query *n, fb::Query *f, int iFaktura);
// The invoice's link to its note dropped and committed; rolled back on failure, thrown.
void vOdlaczNote(fb::Query *f, int iFaktura);

} // namespace edycjafaktury
