#pragma once
// The import of a payroll system's transfer file (comma-separated Elixir-O records of type
// 110) into open transfer orders: the whole file is checked first, then every line becomes an
// order in one unit of work, or none does.

#include <sys/decimal.h>

#include <QDate>
#include <QList>
#include <QString>

namespace importprzelewow {

struct Linia {
    int iWiersz = 0;
    QDate data;
    sys::Decimal kwota;
    int iKontrahent = 0;
    int iKontoBank = 0;
    QString sTresc;
};

// The payroll system the file comes from (the installation setting SystemPlacowy of
// "\Software\Kelm\Przelewy"), for the window's caption.
QString sSystemPlacowy();

// Reads and checks the whole file. Empty with *blad = "Plik <nazwa>, wiersz n: …" naming the
// field and the reason at the first faulty line (or why the file cannot be read).
QList<Linia> analizuj(const QString &sPlik, QString *blad);
// How many of the lines are already open or paid orders of an earlier import of the same
// file (same payee, account, date, amount and text).
int iJuzZaimportowane(const QList<Linia> &linie);
// Creates the orders of all lines and makes them permanent; false with *blad and nothing
// created when any cannot be written.
bool bZapisz(const QList<Linia> &linie, QString *blad);

} // namespace importprzelewow
