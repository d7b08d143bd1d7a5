#pragma once
// A transfer batch: the marked open orders issued under a date and a letter of that day, the
// bank payment file of the batch and its posting to the ledger. Each of the three is one unit
// of work in the main transaction: it lands whole and is made permanent, or leaves nothing
// behind (other uncommitted work of the transaction, such as a split, stays as it was).

#include <sys/decimal.h>

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace zbiorbankowy {
struct Przelew;
}

namespace wystawianie {

struct Paczka {
    QDate data;
    QChar cLitera;
    int iIdBanku = 0;
    int iPrzelewow = 0;
};

// The first marked open order that cannot be issued: no bank account, an account number that
// is not a valid one, or an amount not above zero or above the unpaid rest. Empty when all can.
QString sSprawdzZaznaczone();

// Why the company data of the session cannot stand as the payer of a bank file (its name or
// address missing, or the placeholder of a new installation), naming what to fill in; empty
// when they can.
QString sBrakDanychFirmy();
// Why a batch of that date cannot be issued or posted in this database: the date lies outside
// its fiscal year (named with the date); empty when it lies within.
QString sDataSpozaRoku(const QDate &data);
// When posting is on and the company bank has no ledger account, why the batch's posting will
// fail; empty otherwise.
QString sPrzeszkodaKsiegowania(int iIdBanku);

// Issues the marked open orders from the company bank iIdBanku under the date and the first
// free letter of that day ("A" to "S", over all banks; a letter another session takes first is
// skipped). Each order is marked as paid (in full, or in part with the rest left open and
// unmarked) and gets its executed-transfer row. False with *blad (Polish) and nothing written
// when nothing is marked, an order cannot be issued, the company data cannot stand as the
// payer, a transfer of the bank file (one per payee account when the bank groups) or the
// batch's ledger document would hold an amount beyond the largest one, or the day has no
// letter left.
bool bWystaw(const QDate &data, int iIdBanku, Paczka *paczka, QString *blad);

// The transfers of a batch as its bank file carries them (grouped per counterparty account
// when the bank groups).
QList<zbiorbankowy::Przelew> przelewyPaczki(const QDate &data, QChar cLitera, bool bGrupowanie,
                                            const QString &sTrescGrupowanych);
// Writes the bank file of a batch into the bank's folder; its full name in *plik. False with
// *blad (Polish) when the bank, its folder or its procedure is missing or a record cannot be
// written; then no file is made and an earlier file of the batch stays as it was.
bool bUtworzZbiorBankowy(const QDate &data, QChar cLitera, int iIdBanku, QString *plik, QString *blad);

// The bank's ledger account (the bank's analytic account of the chart), and the one of its
// budget paragraph; empty when there is none.
QString sPobierzKontoFirmy(int iIdBanku);
QString sPobierzKontoFirmyZParagrafem(int iIdBanku, const QString &sParagraf);

// Posts a batch: one ledger document in the period of the batch's month, one posting per
// executed row (credit the bank's account, or its paragraph's), the rows linked to the
// document, all in one unit. A batch already posted to a document that still exists is
// refused, so it is never posted twice. The new document's ID, or -1 with *blad (Polish).
// poDekrecie runs after each posting (tests stop the process there).
int iKsieguj(const QDate &data, QChar cLitera, int iIdBanku, QString *blad,
             const std::function<void(int)> &poDekrecie = {});

} // namespace wystawianie
