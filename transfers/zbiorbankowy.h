#pragma once
// The bank payment file of a transfer batch: one record per transfer in the layout of the
// company bank's procedure (1: Elixir-O message 110 in a .PLI file; 2, 3, 4: quoted records
// with "???" sub-lines in an .IMP file), upper-cased, in code page 1250, each line ending
// with CR LF. The file is written whole or not at all.

#include <sys/decimal.h>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace zbiorbankowy {

// The company and its bank, as the batch is paid from it.
struct Nadawca {
    QString sNazwa, sUlica, sBudynek, sLokal, sKodPoczt, sMiejscowosc;
    QString sKonto;      // KONTO of KL_BANKI as stored
    QString sNazwaBanku; // NAZWA of KL_BANKI
    int iProcedura = 0;
};

// The payee as the counterparty card holds it; bZnaleziony false gives empty name and address.
struct Odbiorca {
    bool bZnaleziony = false;
    QString sPelna, sSkrot, sKodJv, sKodPoczt, sMiejscowosc, sUlica, sBudynek, sLokal;
};

// One transfer of the batch (an executed row, or a group of them).
struct Przelew {
    QDate data;
    sys::Decimal kwota;
    QString sTresc, sParagraf;
    QString sKontoOdbiorcy, sBankOdbiorcy;
    Odbiorca odbiorca;
};

// The largest amount of one transfer: the amount field of the file and the ledger's amount
// columns hold fifteen digits in grosze (13 before the decimal point, 2 after).
inline constexpr qint64 kNajwiekszeGrosze = 999'999'999'999'999;
// Whether an amount fits that field.
bool bKwotaMiesciSie(const sys::Decimal &kwota);
// "Kwota 19 999 999 999 999,98 przekracza …": why the amount does not fit.
QString sKwotaZaDuza(const sys::Decimal &kwota);

// The company data a bank file needs that is missing or still the placeholder of a new
// installation ("nazwy firmy, ulicy, kodu pocztowego"), empty when all is there.
QString sBrakiNadawcy(const Nadawca &n);

// ".PLI" for procedure 1, ".IMP" for 2 to 4, empty for any other.
QString sRozszerzenie(int iProcedura);
// "P-2010-05-31-A".
QString sNazwaPliku(const QDate &data, QChar cLitera);

// The record of one transfer without its line end, upper-cased; empty with *blad (Polish,
// naming the payee) when the record cannot be written: an amount not above zero, a payee
// account that is not a valid account number, or a character that code page 1250 lacks.
QString sRekord(const Nadawca &n, const Przelew &p, QString *blad);
// The whole file's bytes; empty with *blad when any record cannot be written.
QByteArray zbior(const Nadawca &n, const QList<Przelew> &przelewy, QString *blad);
// Writes the file through a temporary one renamed over the target only when every record was
// written; false with *blad (Polish) otherwise, and then no file of that name is made or changed.
bool bZapisz(const QString &sPlik, const Nadawca &n, const QList<Przelew> &przelewy, QString *blad);

} // namespace zbiorbankowy
