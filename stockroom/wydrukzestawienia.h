#pragma once
// A stock statement's printout: the lines are made by the statement itself (its groups, lines
// and exact totals), this lays them out in the statement's columns under a page header with the
// company's letterhead, the title, the period, the filter line, the page number and the code,
// and puts the footer with the code and the print date at the foot of every page.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;
namespace report {
class Report;
}

namespace zestawienia {

struct Kolumna {
    QString sTytul;
    qreal x = 0;          // left edge in the printable width
    bool bPrawo = false;  // numbers end at the column's right edge
};

enum class Rodzaj {
    Wiersz,       // a detail line
    Naglowek,     // a group's heading (grey when bSzary)
    Stopka,       // a group's totals under a rule
    Podsumowanie, // the statement's totals, grey and framed
    Koniec,       // "KONIEC WYDRUKU", or the line's first text
};

struct Linia {
    Rodzaj rodzaj = Rodzaj::Wiersz;
    // One text per column (fewer: the rest empty); a text runs on over the empty ones after it.
    QStringList komorki;
    bool bSzary = false;
    bool bNowaStrona = false;
};

struct Wydruk {
    QString sTytul;
    QString sOkres;   // "na dzień: 31-03-2026", "za okres: ..."
    QStringList filtry; // filter lines under the title
    QString sKod;     // "M5": printed as "( M5 )" and in the footer as " ( M5 ) "; empty: neither
    bool bPoziomo = false;
    bool bPieczatka = true;   // the company's letterhead in the page header
    bool bDataWNaglowku = false; // "Drukowano dnia: " and today's date under the page number
    // A footer of its own at the foot of every page instead of the stock printouts' one: this
    // text on the left, "Drukowano dnia: " and today's date on the right.
    bool bStopkaWlasna = false;
    QString sStopkaLewa;
    std::vector<Kolumna> kolumny;
    std::vector<Linia> linie;

    void vDodaj(Rodzaj r, const QStringList &k, bool bSzary = false, bool bNowaStrona = false)
    {
        linie.push_back({r, k, bSzary, bNowaStrona});
    }
};

std::unique_ptr<report::Report> raport(const Wydruk &w);
// The printout written to a PDF file whole; false with the reason in *blad.
bool bEksportuj(const Wydruk &w, const QString &sPlik, QString *blad);
// The preview over `owner`, which stays disabled until the preview closes.
void vPodglad(QWidget *owner, const Wydruk &w);

} // namespace zestawienia
