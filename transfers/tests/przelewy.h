#pragma once
// The transfers tests' fixture: the ledger fixture's session with the transfers module on it,
// and helpers that write counterparties, their accounts, the company's banks and orders
// straight into the tables.

#include "transfers/cprzelew.h"
#include "transfers/tdmp.h"

#include "testing/ksiegi.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace przelewy {

// Valid account numbers (check digits by ISO 7064), bare and in the usual groups.
inline const QString kKontoFirmy = QStringLiteral("61 1090 1014 0000 0712 1981 2874");
inline const QString kKontoA = QStringLiteral("27 1140 2004 0000 3002 0135 5387");
inline const QString kKontoB = QStringLiteral("20102055581111123456789012");

struct Zamowienie {
    int kontrahent = 0;
    int konto = 0;
    QString kwota = QStringLiteral("100.00");
    QString wyplacona;
    QString wartosc;       // empty: kwota less wyplacona
    QString tresc = QStringLiteral("Zapłata FV 1/2026");
    QString nrFaktury = QStringLiteral("FV 1/2026");
    int zaznacz = 1;
    QString wn = QStringLiteral("202-K1");
    QString paragraf;
    QDate termin = QDate(ksiegi::kRok, 3, 10);
};

class Przelewy : public ksiegi::Ksiegi {
public:
    Przelewy();
    ~Przelewy();

    std::unique_ptr<CPrzelew> modul;

    // The company data of the session (AD_FIRMA), read again as a login reads them. The fixture
    // starts with a whole name and address; a new installation's are the placeholder name and
    // no address.
    void daneFirmy(const QString &nazwa, const QString &ulica, const QString &budynek, const QString &kodPoczt,
                   const QString &miejscowosc);

    int kontrahent(const QString &kod, const QString &pelna, const QString &skrot = {}, const QString &kodPoczt = QStringLiteral("00-950"),
                   const QString &miejscowosc = QStringLiteral("Warszawa"), const QString &ulica = QStringLiteral("Długa"),
                   const QString &budynek = QStringLiteral("5"), const QString &lokal = {});
    int kontoBankowe(int kontrahent, const QString &konto, const QString &nazwa = QStringLiteral("Bank Śląski"));
    // A company bank with its file procedure, grouping and folder.
    int bank(const QString &konto, int procedura, int grupowanie, const QString &folder,
             const QString &nazwa = QStringLiteral("PKO BP"));
    int przelew(const Zamowienie &z);
    // The transfer parameters row.
    void parametry(int ksiegowac, int kodDok, const QString &trescGrupowanych = QStringLiteral("Za faktury:"));
};

// The lines of a printout's text that hold `szukany`, their white space folded.
inline QStringList wiersze(const QString &tekst, const QString &szukany)
{
    QStringList w;
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (l.contains(szukany))
            w << l.simplified();
    return w;
}

} // namespace przelewy
