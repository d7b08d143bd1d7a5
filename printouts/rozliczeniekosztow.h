#pragma once
// Printout 401, the end of a cost-allocation run: for each active algorithm on a page of its
// own its formulas, its positions and the postings the run wrote for it, with totals per
// algorithm and for the whole run. The caller gathers the data; this form lays it out.

#include <sys/decimal.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace report {
class Report;
}

namespace wydruk401 {

struct Pozycja {
    QString sLp, sKonto, sKontoWskaznik, sTypOper, sKwota, sKontoWyjscie;
};

struct Dekret {
    QString sKontoWejscie, sTypOper;
    sys::Decimal kwotaPodstawy{0, 2};
    double dMnoznik = 1.0;
    QString sKontoWyjscie, sStrona;
    sys::Decimal kwota{0, 2};
};

struct Algorytm {
    QString sNazwa;
    // "Licznik : …", "Mianownik : …", "Księgować : …", "Mnożnik : …".
    QStringList wzory;
    QList<Pozycja> pozycje;
    QList<Dekret> dekrety;
};

// The multiplier as the posting lines show it: "100%" for exactly 1, else the whole percent.
QString sMnoznik(double dMnoznik);
QString sKwota(const sys::Decimal &kwota);

std::unique_ptr<report::Report> raport(const QList<Algorytm> &algorytmy, const QString &sOkres);

} // namespace wydruk401
