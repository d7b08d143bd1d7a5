#pragma once
// Compensations of a counterparty's receivables against its liabilities (JV_KOMPENSATA with
// its lines JV_KOMPENSATA_POZ): the number proposal, the creation of a compensation with its
// lines, the check of line amounts against their items and the posting into a ledger
// document. Every writer works in the transaction it is given and never commits: the window
// that calls it sets a savepoint and commits the whole or nothing.

#include <sys/decimal.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// One marked item: the amount offset against its debit or its credit amount.
struct PozycjaKompensaty {
    int iRozrachunek = 0;
    int iNaleznosc = 0;
    sys::Decimal kwotaWn{0, 2};
    sys::Decimal kwotaMa{0, 2};
    int iZobowiazanie = 0;
    QString sUwagi;
};

namespace kompensata {

// The first gap after the lowest number (numbers read in text order, those that are not
// whole numbers skipped), written with at least five digits; "00001" when there is none.
QString sNastepnyNumer(const QStringList &numery);
QString sNastepnyNumer(fb::Database *db, fb::Transaction *tr);

// Receivables total (lines on the receivable account: debit less credit) and liabilities
// total (lines on the liability account: credit less debit).
sys::Decimal sumaNaleznosci(const QList<PozycjaKompensaty> &pozycje);
sys::Decimal sumaZobowiazan(const QList<PozycjaKompensaty> &pozycje);

// The header and its lines; the new compensation's ID. Throws on any failure (the caller
// rolls back): a used number, totals that do not balance, an item no longer open.
int iUtworz(fb::Database *db, fb::Transaction *tr, int iKontrahent, const QString &sNumer, const QString &sNazwa,
            const QDateTime &tData, const QString &sUzytkownik, const QList<PozycjaKompensaty> &pozycje);

// The name, the document link (0 or below: none, and not posted) and the change stamp.
void vZapiszNaglowek(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QString &sNazwa,
                     const QString &sUzytkownik);

// True when no line offsets more than its item holds on that side (absolute values); false
// too when an item can no longer be read.
bool bKwotyPozycji(fb::Database *db, fb::Transaction *tr, int iKompensata);

// One posting per line into the document (a line offsetting a debit amount on the credit side
// of the item's account, one offsetting a credit amount on its debit side, with the item's
// bill number and payment date), then the header linked to it. Throws when a line's item is
// gone or a posting is refused; the caller rolls back, so nothing is linked then. The number
// of postings written. The offset items are settled with their postings' items (iRozliczRachunki).
int iZaksieguj(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QDateTime &tData,
               const QString &sUzytkownik);

// Settles by bill number what the compensation's postings offset: on each account of its lines
// items, the open items of each of their bill numbers (compared without regard to case) get one
// new key when their debit and credit sums are equal. The number of bills settled.
int iRozliczRachunki(fb::Database *db, fb::Transaction *tr, int iKompensata, const QString &sUzytkownik);

// The same as units of work of their own in tr, committed retaining there; a failure rolls the
// piece back and is thrown.
void vZapiszNaglowekZatwierdz(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QString &sNazwa,
                              const QString &sUzytkownik);

// iUtworz as a unit of work: the header and all its lines land together, committed retaining,
// or not at all (thrown).
int iUtworzZatwierdz(fb::Database *db, fb::Transaction *tr, int iKontrahent, const QString &sNumer, const QString &sNazwa,
                     const QDateTime &tData, const QString &sUzytkownik, const QList<PozycjaKompensaty> &pozycje);
// Deletes an unposted compensation (one linked to a document meanwhile stays), committed
// retaining; thrown on failure.
void vUsunZatwierdz(fb::Database *db, fb::Transaction *tr, int iKompensata);

// Posts the compensation into the document iDokument, on the document's own date (the working
// date when it has none), as one unit of work committed retaining. On failure nothing of it
// stays, and the document, when left without postings, is deleted too (bDokumentUsuniety);
// sBlad tells why. sNumerDok: the document's number.
struct WynikKsiegowania {
    bool bOk = false;
    bool bDokumentUsuniety = false;
    QString sNumerDok;
    QString sBlad;
};
WynikKsiegowania ksieguj(fb::Database *db, fb::Transaction *tr, int iKompensata, int iDokument, const QDateTime &tDzien,
                         const QString &sUzytkownik);

} // namespace kompensata
