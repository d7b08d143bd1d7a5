#pragma once
// The month's turnover of one item printed: a line per position in the window's order, the
// month's balance of quantity in the item's unit, the supplier line (an installation setting)
// and the print date at the foot of every page.

#include <sys/decimal.h>

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
namespace report {
class Report;
}

namespace wydrukobrotow {

struct Naglowek {
    QString sIndeks, sNazwa;
    QDate od, doDnia;
    QString sRazem, sJm; // the total quantity and the item's unit, as the window shows them
    QString sFormatDaty;
};

struct Wiersz {
    QString sRodzaj, sNumer, sJm, sKorekta;
    QDate data, dataPrz;
    sys::Decimal ilosc, cena, wartosc;
};

std::unique_ptr<report::Report> raport(const Naglowek &n, const std::vector<Wiersz> &wiersze);
// The printout written to a PDF file whole; false with the reason.
bool bEksportuj(const Naglowek &n, const std::vector<Wiersz> &wiersze, const QString &sPlik, QString *blad);
// The preview over `owner`, which stays disabled until the preview closes.
void vPodglad(QWidget *owner, const Naglowek &n, const std::vector<Wiersz> &wiersze);

} // namespace wydrukobrotow
