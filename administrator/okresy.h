#pragma once
// The thirteen periods of a fiscal year: 0, the opening month that carries the opening
// balance, and the twelve calendar months.

#include <QList>
#include <QString>

struct OkresRoku {
    int iId = 0;
    QString sNazwa; // "2010", "Styczeń 2010", ...
    QString sOpis;  // "2010 (miesiąc zerowy)", then the same as the name
};

// The Polish name of month 1..12 ("Styczeń" .. "Grudzień"); empty outside that range.
QString sNazwaMiesiaca(int iMiesiac);
// The periods of a year, IDs 0 to 12 in order.
QList<OkresRoku> okresyRoku(int iRok);
