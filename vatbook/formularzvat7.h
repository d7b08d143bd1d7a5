#pragma once
// The VAT-7 form of each year as the editor and the printed pages lay it out: the amount rows
// of sections C, D and E with the boxes each layout gives them, the boxes of the totals, and
// the numbers of the closing sections F to I.

#include <QString>

#include <vector>

namespace vat {

// The layout of a return's year: 2009 for the years before 2010, 2010, and 2011 for any later.
int iUkladVAT7(int iRok);

enum class SekcjaVAT7 { C, D1, D2, D3, E };

struct WierszVAT7 {
    SekcjaVAT7 sekcja;
    int podstawa, podatek;         // boxes in the 2010 and 2011 layouts (0: none)
    int podstawa2009, podatek2009; // boxes in the 2009 layout (both 0: the row is not on it)
    const char *wiersz;            // the editor's caption, with the 2011 rates
    const char *formularz;         // the printed form's wording, with the 2011 rates
    int podstawaUkladu(int iUklad) const { return iUklad == 2009 ? podstawa2009 : podstawa; }
    int podatekUkladu(int iUklad) const { return iUklad == 2009 ? podatek2009 : podatek; }
};
const std::vector<WierszVAT7> &wierszeVAT7();

// A caption in the layout's words: the forms before 2011 name the old rates alone ("3%").
QString sOpisUkladu(const char *opis, int iUklad);

// The column a box prints: the dataset's whole-złoty total for the boxes of the totals
// (base, tax, deductible, payable, excess), Cn for any other.
QString sKolumnaPolaVAT7(int iUklad, int nr);
bool bPoleSumyVAT7(int iUklad, int nr);

// The closing sections' boxes: F's marks (art. 86 only in 2010, then art. 119 to 136), G's two
// requests, H's signatory, I's tax-office annotations.
struct ZakonczenieVAT7 {
    int p5, p1, wniosek1, wniosek2, imie, nazwisko, podpis, telefon, data, uwagi;
};
ZakonczenieVAT7 zakonczenieVAT7(int iUklad);

// The form's mark: "(10)", "(11)" or "(12)".
QString sWersjaVAT7(int iUklad);

} // namespace vat
