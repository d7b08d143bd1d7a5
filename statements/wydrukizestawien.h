#pragma once
// The statements' printouts that list algorithms: a set's algorithms with their components,
// and the computed values of a set grouped by part and section. The callers gather the rows;
// these forms lay them out, and the preview shows them with the company's stamp.

#include <sys/decimal.h>

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QWidget;
class TfrmAlgorytm;

namespace report {
class Report;
}

namespace zestawienia {

struct SkladnikWydruku {
    QString sSkladnik, sAlgorytm, sKonto, sStrona, sNazwaKonta;
};

struct AlgorytmWydruku {
    QString sSymbol, sPozycja, sNazwa, sWzor;
    int iCzesc = 0, iDzial = 0;
    QList<SkladnikWydruku> skladniki;
    // The computed value; none for a symbol whose number is not 1..999 (printed "***").
    std::optional<sys::Decimal> wartosc;
};

// "### ### ##0.00": digits grouped by three with blanks, two decimals, a leading minus.
QString sKwota(const sys::Decimal &kwota);

// The set's algorithms with their components ("A l g o r y t m y -" and the set's name).
std::unique_ptr<report::Report> raportAlgorytmow(const QString &sZestaw, const QList<AlgorytmWydruku> &algorytmy);

// The computed statement: the set's name, the period and the posting filter in the heading;
// a grey separator (18 high with room for a heading, else 4) after every line followed by a
// new part or section; the symbols only when asked.
struct NaglowekZestawienia {
    QString sZestaw, sOkres, sFiltr;
    bool bSymbole = false;
    bool bMiejsceNaOpis = false;
};
std::unique_ptr<report::Report> raportWyliczonych(const NaglowekZestawienia &n, const QList<AlgorytmWydruku> &algorytmy);

// The stamp (left 5, the band at least iMinWysokosc high) and the footer, then the preview;
// returns once the preview is closed. The owner is disabled meanwhile.
void vPodglad(QWidget *owner, std::unique_ptr<report::Report> rep, int iMinWysokosc);

// The list window's set printed with its components, in the list's order.
void vPodgladAlgorytmow(TfrmAlgorytm *lista);

} // namespace zestawienia
