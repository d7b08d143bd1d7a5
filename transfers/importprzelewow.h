#pragma once
// The import of a payroll system's transfer file (comma-separated Elixir-O records of type
// 110) into open transfer orders: every line is checked, each good one becomes an order and
// each faulty one is named with its reason; the good lines are written in one unit of work, so
// a failure (or a crash) part way leaves none of them. Lines imported before (an order of the
// same payee, account, date, amount and text made by an import) are recognised, so a file
// imported again after its faulty lines were mended need not create its good lines twice.

#include <sys/decimal.h>

#include <QDate>
#include <QHash>
#include <QPair>
#include <QStringList>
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

// The lines of the file (code page 1250, or UTF-8/UTF-16 after a byte-order mark), without
// the last line's end. False with *blad naming the file when it cannot be read.
bool bWczytajPlik(const QString &sPlik, QStringList *wiersze, QString *blad);

// The counterparties by symbol and their bank accounts, read once for a file.
class Kartoteka {
public:
    Kartoteka();
    int iKontrahent(const QString &sSymbol) const;
    // The account of the counterparty whose digits are those of sKonto: 0 with bObce set when
    // it belongs to another counterparty only, 0 with bObce clear when no card holds it.
    int iKonto(const QString &sKonto, int iKontrahent, bool *bObce) const;

private:
    QHash<QString, int> m_kontrahenci;
    QHash<QString, QList<QPair<int, int>>> m_konta;
};

// One line checked: the order it gives, or why it cannot give one. sBrakKartoteki is the
// message of a lookup that found nothing ("Brak kontrahenta o symbolu JV:    …", "W kartotece
// kont bankowych brakuje konta :  …"), empty otherwise.
struct WynikLinii {
    bool bDobra = false;
    Linia linia;
    QString sPowod;
    QString sBrakKartoteki;
};
WynikLinii sprawdzLinie(const QString &sWiersz, int iWiersz, const Kartoteka &k);

// For each line, whether it matches an order of an earlier import (each earlier order matches
// one line only, so a file's two equal lines are told apart from one imported before).
QList<bool> juzZaimportowane(const QList<Linia> &linie);
// Creates the orders of all lines and makes them permanent; false with *blad and nothing
// created when any cannot be written.
bool bZapisz(const QList<Linia> &linie, QString *blad);

} // namespace importprzelewow
