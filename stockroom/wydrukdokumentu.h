#pragma once
// One stock document printed: version 1 (portrait, every position), version 2 (landscape, two
// copies side by side), version 3 (portrait, positions summed per price, item and unit) and the
// annex of a transfer (summed positions by item name). The header is marked as a working print
// until the document is approved, then as the original or a copy; the total is the exact sum of
// the rows printed.

#include <sys/decimal.h>

#include <QDate>
#include <QString>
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

namespace wydrukdokumentu {

enum class Wersja { Pierwsza = 1, Druga = 2, Trzecia = 3, Aneks = 4 };

struct Pozycja {
    QString sSymbol, sNazwa, sJm, sKonto;
    sys::Decimal ilosc, cena, wartosc;
};

struct Dokument {
    int iId = 0;
    int iIdKodu = 0;
    QString sKod;
    int iNumer = 0;
    QDate data;
    int iZnak = 0;
    bool bZatwierdzony = false;
    bool bKorekta = false;
    int iKorektaDoNr = 0;
    QDate korektaDoDaty;
    QString sNrFaktury;
    QString sKontrahent;
    QString sMagazynNumer, sMagazynNazwa;
    bool bMagazynJV = false;
    QString sMagazynMMNumer, sMagazynMMNazwa;
    // The code's print settings; a document without a code row prints one shaded copy with the
    // cost account.
    int iKopie = 1;
    bool bCieniowanie = true;
    bool bDrukujKP = true;
    std::vector<Pozycja> pozycje;
};

// What the installation and the stock parameters give every document printout.
struct Ustawienia {
    int iMarginesTop = 0, iMarginesLeft = 0; // millimetres; 0 keeps the form's own
    int iWersjaWydrPrz = 0, iWersjaWydrRoz = 0;
    QString sAutor;   // the author line at the foot of every page
    QString sMiejsce; // the annex's place of issue
    QString sFormatDaty;
};

// The installation's text setting of that name (machine-wide); empty when there is none.
QString sUstawienie(const QString &sNazwa);
// The stock parameters of the data module and the installation's texts.
Ustawienia ustawienia();

// Reads the document and its positions as the version prints them; false with the reason.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, Wersja wersja, Dokument &d, QString *blad);
// The annex prints only for a transfer of warehouse "01": the refusal, else empty.
QString sOdmowaAneksu(const Dokument &d);
// The printer's copy count: the code's, and never fewer than one.
int iKopieDruku(const Dokument &d);
// The sum of the values printed, exact.
sys::Decimal suma(const Dokument &d);

std::unique_ptr<report::Report> raport(const Dokument &d, Wersja wersja, bool bOryginal, const Ustawienia &u);
// The printout written to a PDF file whole; false with the reason.
bool bEksportuj(const Dokument &d, Wersja wersja, bool bOryginal, const Ustawienia &u, const QString &sPlik, QString *blad);

} // namespace wydrukdokumentu
