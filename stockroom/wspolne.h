#pragma once
// Free routines the stock windows and printouts share: look-ups by identifier, the unit-group
// and conversion rules of units of measure, month arithmetic, month names and rounding.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sys/decimal.h>

namespace fb {
class Query;
}

// Texts of one row by its ID; empty when there is no such row.
QString sNazwaIndeksu(int iIdIndeksu);
QString sNumerMagazynu(int iIdMagazynu);
QString sNazwaMagazynu(int iIdMagazynu);
QString sNumerDokumentuXQ(int iIdDokumentu);

// The group of a unit, of an item's base unit; 0 after a message when it is unknown.
int iJMNadrzedna(int iIdMiary);
int iJMNadrzednaIndeksu(int iIdIndeksu);
// The factor turning a quantity in unit A into unit B; 0 when they cannot be converted
// (either unknown, different groups, or B without a size).
double dPrzelicznikJM(int iMiaraA, int iMiaraB);

namespace magazyn {
bool bRokPrzestepny(int iRok);
int iDniWMiesiacu(int iRok, int iMiesiac);
int iRokDaty(const QDateTime &tData);
double dZaokraglij(double dWartosc, int iMiejsca);
} // namespace magazyn
// The same day a month later (earlier), cut to the month's last day, at midnight.
QDateTime tNastepnyMiesiac(const QDateTime &tData);
QDateTime tPoprzedniMiesiac(const QDateTime &tData);
QString sDataSQL(const QDate &data);
// Kind 1 genitive, 2 Roman numerals, else nominative; 'D' capitalises the first letter.
QString sNazwaMiesiaca(int iMiesiac, char cLitera, int iRodzaj);
double dWartoscWyrazenia(const char *sWyrazenie, int *iBlad);

// In a warehouse that keeps series, SERIA holds the series typed (at most 12 characters) padded
// to 15, then the validity date exactly as shown in its masked field, padded to 10.
QString sSpakujSerie(const QString &sSeria, const QString &sDataWaznosci);
// The series field's 12 characters and the validity-date field's 10 from a stored SERIA.
QString sSeriaZPola(const QString &sSeriaPola);
QString sDataWaznosciZPola(const QString &sSeriaPola);

// The stock formats on an open query's fields: amounts and prices "### ### ### ##0.00",
// quantities (ILOSC...) "### ### ##0.000", unit factors four decimals, dates the session's.
void vMaskiMagazynu(fb::Query *q);
// A number as the windows show it: grouped by thousands with blanks, decimal comma.
QString sLiczba(const sys::Decimal &d, int iMiejsca);
