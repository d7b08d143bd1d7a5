#pragma once
// The VAT library's shared calculations: rounding, VAT of a line, amount texts, month names,
// days of a month, the date-text check and the type of a register. No state of their own.

#include <sys/decimal.h>

#include <QDateTime>
#include <QString>

// The value rounded to `iMiejsca` decimals, halves away from zero (the session's rounding).
double dZaokraglij(double dWartosc, int iMiejsca);
// The year of a date; 0 when the date cannot be decoded.
int iRokDaty(const QDateTime &tData);
// A month's name: form '1' the genitive ("marca"), '2' the Roman numeral, any other the
// nominative. Case letter 'D' capitalises the first character. Empty outside 1..12.
QString sNazwaMiesiaca(int iMiesiac, QChar cWielkosc, QChar cForma);
// An amount for printouts: "...  " for zero, else "### ### ##0.00".
QString sKwota(double dKwota);
QString sKwota(const sys::Decimal &kwota);
bool bRokPrzestepny(int iRok);
// Days of a month; 0 for a month outside 1..12.
int iDniWMiesiacu(int iRok, int iMiesiac);
// True when the text is a date in the session's format with a real day of a real month.
bool bPoprawnaData(const QString &sTekst);
// ID_TYPU_REJESTRU of the register `iRejestr` (the VAT data module's register dataset is
// opened when closed and left on the row); -1 when no register has the ID.
int iTypRejestru(int iRejestr);

namespace vat {

// VAT of a line: net × rate / 100 rounded to the grosz, halves away from zero; the rate is
// taken exactly (6.5 % stays 6.5 %).
sys::Decimal kwotaVat(const sys::Decimal &netto, const sys::Decimal &stawka);
// Net of a line from its gross: gross × 100 / (100 + rate) to the grosz; the VAT is the rest.
sys::Decimal nettoZBrutto(const sys::Decimal &brutto, const sys::Decimal &stawka);

} // namespace vat
