#include "okresy.h"

QString sNazwaMiesiaca(int iMiesiac)
{
    static const char *const nazwy[] = {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec",
                                        "Lipiec", "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    if (iMiesiac < 1 || iMiesiac > 12)
        return {};
    return QString::fromUtf8(nazwy[iMiesiac - 1]);
}

QList<OkresRoku> okresyRoku(int iRok)
{
    QList<OkresRoku> wynik;
    const QString rok = QString::number(iRok);
    wynik.append({0, rok, rok + QStringLiteral(" (miesiąc zerowy)")});
    for (int m = 1; m <= 12; ++m) {
        const QString nazwa = sNazwaMiesiaca(m) + QLatin1Char(' ') + rok;
        wynik.append({m, nazwa, nazwa});
    }
    return wynik;
}
