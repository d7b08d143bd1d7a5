#pragma once
// The two printouts of an inventory: the stock-taking sheets (M 100), proper or spare, and the
// result statement (M 101) comparing counted with book stock, with exact sums of values and the
// surplus or shortage found. Both carry the stock printouts' footer; the statement the stamp.

#include <sys/decimal.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;
namespace fb {
class Database;
class Transaction;
} // namespace fb
namespace report {
class Report;
}

namespace wydrukinwentaryzacji {

struct Naglowek {
    QString sRodzaj, sOpis, sMagazynNumer, sMagazynNazwa;
    QDate tData;
    QStringList sklad, odpow;
};

struct Wiersz {
    int iNrPozycji = 0;
    int iStatus = 0;
    QString sIndeks, sNazwa, sJm;
    sys::Decimal cena, iloscSpisu, wartoscSpisu, ilosc, wartosc;
};

enum class Rodzaj { Roznice, Calosc, Podsumowanie };

// The inventory's header and positions (bUkryte: the hidden ones of stock found on no sheet
// too), ordered by the SQL order given (columns of the positions a, items b, units c, material
// accounts d). False when there is no such inventory.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iIdInwentaryzacji, const QString &sPorzadek, bool bUkryte,
             Naglowek &n, std::vector<Wiersz> &w);

std::unique_ptr<report::Report> arkusze(const Naglowek &n, const std::vector<Wiersz> &w, bool bWlasciwe);
std::unique_ptr<report::Report> zestawienie(const Naglowek &n, const std::vector<Wiersz> &w, Rodzaj rodzaj);

// The result the statement prints under its sums.
struct Wynik {
    sys::Decimal spis, ksiegowo, roznica;
    QString sTekst;
};
Wynik wynik(const std::vector<Wiersz> &w);

// A report written to a PDF file whole; false with the reason in *blad.
bool bEksportuj(report::Report &r, const QString &sPlik, QString *blad);
// The preview over `owner`, which stays disabled until the preview closes.
void vPodglad(QWidget *owner, std::unique_ptr<report::Report> r);

} // namespace wydrukinwentaryzacji
