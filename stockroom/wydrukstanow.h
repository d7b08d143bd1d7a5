#pragma once
// The current stock of a warehouse printed (M5.2): one line per item, unit, series and price with
// its quantity, price and value, and the exact total value; the company's letterhead at the top
// and the footer with the code and the print date.

#include <sys/decimal.h>

#include <QString>
#include <memory>
#include <vector>

class QWidget;
namespace report {
class Report;
}

namespace wydrukstanow {

struct Wiersz {
    QString sSymbol, sNazwa, sJm;
    sys::Decimal ilosc, cena, wartosc;
};

std::unique_ptr<report::Report> raport(const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze);
// The printout written to a PDF file whole; false with the reason in *blad.
bool bEksportuj(const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze, const QString &sPlik,
                QString *blad);
// The preview over `owner`, which stays disabled until the preview closes.
void vPodglad(QWidget *owner, const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze);

} // namespace wydrukstanow
