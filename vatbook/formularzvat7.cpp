/*
 * Holds the VAT-7 form as data: the box numbers that the rows, the totals and the closing sections
 * carry in each layout. iUkladVAT7() turns a year into a layout key of 2009, 2010 or 2011, and the
 * functions taking a layout expect that key, not the year. A row's box number for the layout then
 * goes through sKolumnaPolaVAT7() to reach the dataset column with its amount.
 */
#include "formularzvat7.h"

#include <QRegularExpression>

namespace vat {

// Years outside the range fall to the nearest key: 2007 gives 2009 and 2014 gives 2011. The
// functions below compare with the keys exactly, so a raw 2007 passed to sWersjaVAT7() would come
// out as "(12)" instead of "(10)".
int iUkladVAT7(int iRok)
{
    return iRok < 2010 ? 2009 : iRok == 2010 ? 2010 : 2011;
}

const std::vector<WierszVAT7> &wierszeVAT7()
{
    using S = SekcjaVAT7;
    // Values go in the order section, base, tax, 2009 base, 2009 tax. The 2009 layout lacks row 2a
    // (box 22) and row 11a (boxes 39 and 40), so its numbers run one lower from row 3 on (22
    // against 23) and three lower from row 12 on (38 against 41). A new or renumbered row needs
    // both pairs, and a total that moves needs sKolumnaPolaVAT7() changed too.
    static const std::vector<WierszVAT7> w = {
        {S::C, 20, 0, 20, 0, "1.Sprzedaz krajowa zwolniiona z  podatku . . . . . . . . . . . . . . ",
         "Dostawa towarów oraz świadczenie usług na terytorium kraju, zwolnione od podatku"},
        {S::C, 21, 0, 21, 0, "2. Sprzedaż poza terytorium kraju. . . . . . . . . . . . . . . . .. . . . . ",
         "Dostawa towarów oraz świadczenie usług poza terytorium kraju"},
        {S::C, 22, 0, 0, 0, "2a.  w tym świadczenie usług art.100 ust. 1 pkt 4.",
         "– w tym świadczenie usług, o których mowa w art. 100 ust. 1 pkt 4 ustawy"},
        {S::C, 23, 0, 22, 0, "3.Sprzedaz krajowa opodatkowana stawka 0%",
         "Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 0%"},
        {S::C, 24, 0, 23, 0, "3 a. w tym dostawa tow. o której mowa w art.129",
         "– w tym dostawa towarów, o której mowa w art. 129 ustawy"},
        {S::C, 25, 26, 24, 25, "4.Sprzedaz krajowa opdatkowana stawką 3% albo 5%",
         "Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 3% albo 5%"},
        {S::C, 27, 28, 26, 27, "5.Sprzedaz krajowa opdatkowana stawką 7% albo 8%",
         "Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 7% albo 8%"},
        {S::C, 29, 30, 28, 29, "6.Sprzedaz krajowa opdatkowana stawką 22% albo 23%",
         "Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 22% albo 23%"},
        {S::C, 31, 0, 30, 0, "7. Wewnatrzwspólnotowa dostawa towarów", "Wewnątrzwspólnotowa dostawa towarów"},
        {S::C, 32, 0, 31, 0, "8. Export towarów", "Eksport towarów"},
        {S::C, 33, 34, 32, 33, "9. Wewnatrzwspólnotowe nabycie  towarów", "Wewnątrzwspólnotowe nabycie towarów"},
        {S::C, 35, 36, 34, 35, "10. Import towarow,podlegający. rozl. zgodnie art.33a",
         "Import towarów podlegający rozliczeniu zgodnie z art. 33a ustawy"},
        {S::C, 37, 38, 36, 37, "11. Import usług", "Import usług"},
        {S::C, 39, 40, 0, 0, "11a   w tym nabycie do których stosuje się art. 28b ustawy",
         "– w tym import usług, do których stosuje się art. 28b ustawy"},
        {S::C, 41, 42, 38, 39, "12. Dost.towarów dla której podatnikiem jest nabywca",
         "Dostawa towarów, dla której podatnikiem jest nabywca zgodnie z art. 17 ust. 1 pkt 5 ustawy"},
        {S::C, 0, 43, 0, 40, "13. Kwota podatu należnego od towarów i usług objętych spisem z natury:",
         "Kwota podatku należnego od towarów i usług objętych spisem z natury, o którym mowa w art. 14 ust. 5 ustawy"},
        {S::C, 0, 44, 0, 41, "14. Podatek od wewnątrzwspólnotowego nabycia środków transportu:",
         "Kwota podatku od wewnątrzwspólnotowego nabycia środków transportu"},
        {S::C, 45, 46, 42, 43, "RAZEM:", "Razem"},
        {S::D1, 0, 47, 0, 44, "Kwota nadwyżki z poprzedniej deklaracji:", "Kwota nadwyżki z poprzedniej deklaracji"},
        {S::D1, 0, 48, 0, 45, "Kwota podatku naliczonego wynikającego ze spisu z natury:",
         "Kwota podatku naliczonego wynikającego ze spisu z natury"},
        {S::D2, 49, 50, 46, 47, "1. Nabycie towarów i usług zaliczanych do środków trwałych",
         "Nabycie towarów i usług zaliczanych u podatnika do środków trwałych"},
        {S::D2, 51, 52, 48, 49, "2. Nabycie towarów i usług pozostałych:", "Nabycie towarów i usług pozostałych"},
        {S::D2, 0, 53, 0, 50, "Korekta podatku naliczonego od nabycia środków trwałych:",
         "Korekta podatku naliczonego od nabycia środków trwałych"},
        {S::D2, 0, 54, 0, 51, "Korekta podatku naliczonego od pozostałych nabyc", "Korekta podatku naliczonego od pozostałych nabyć"},
        {S::D3, 0, 55, 0, 52, "Razem kwota podatku naliczonego do odliczenia:", "Razem kwota podatku naliczonego do odliczenia"},
        {S::E, 0, 56, 0, 53, "Kwota wydatkowana na zakup kas do odliczenia:",
         "Kwota wydatkowana na zakup kas rejestrujących, do odliczenia w danym okresie rozliczeniowym"},
        {S::E, 0, 57, 0, 54, "Kwota podatku objęta zaniechaniem poboru:", "Kwota podatku objęta zaniechaniem poboru"},
        {S::E, 0, 58, 0, 55, "Kwota podatku podlegająca wpłacie do urzędu skarbowego:",
         "Kwota podatku podlegająca wpłacie do urzędu skarbowego"},
        {S::E, 0, 59, 0, 56, "Kwota podatku na zakup kas , przysługująca do zwrotu :",
         "Kwota wydatkowana na zakup kas rejestrujących, przysługująca do zwrotu w danym okresie rozliczeniowym"},
        {S::E, 0, 60, 0, 57, "Nadwyżka podatku naliczonego nad należnym:", "Nadwyżka podatku naliczonego nad należnym"},
        {S::E, 0, 61, 0, 58, "Kwota do zwrotu na rachunek bankowy:", "Kwota do zwrotu na rachunek bankowy"},
        {S::E, 0, 62, 0, 59, "w tym:  kwota do zwrotu w terminie 25 dni", "– w tym: zwrot w terminie 25 dni"},
        {S::E, 0, 63, 0, 60, "w tym:  kwota do zwrotu w terminie 60 dni", "– w tym: zwrot w terminie 60 dni"},
        {S::E, 0, 64, 0, 61, "w tym:  kwota do zwrotu w terminie 180 dni", "– w tym: zwrot w terminie 180 dni"},
        {S::E, 0, 65, 0, 62, "Kwota do przeniesienia na następny okres rozliczeniowy:",
         "Kwota do przeniesienia na następny okres rozliczeniowy"},
    };
    return w;
}

QString sOpisUkladu(const char *opis, int iUklad)
{
    QString t = QString::fromUtf8(opis);
    // The newer rate goes together with its " albo ", so "stawką 22% albo 23%" becomes "stawką
    // 22%"; a caption naming no second rate passes unchanged.
    if (iUklad != 2011)
        t.remove(QRegularExpression(QStringLiteral(" albo \\d+%")));
    return t;
}

QString sKolumnaPolaVAT7(int iUklad, int nr)
{
    const bool b9 = iUklad == 2009;
    // The boxes of the totals lie three lower in the 2009 layout, the same shift as in the table,
    // so one number can mean two columns: box 55 is Sum53 in 2009 and Sum50 in the later layouts.
    if (nr == (b9 ? 42 : 45))
        return QStringLiteral("Sum40");
    if (nr == (b9 ? 43 : 46))
        return QStringLiteral("Sum41");
    if (nr == (b9 ? 52 : 55))
        return QStringLiteral("Sum50");
    if (nr == (b9 ? 55 : 58))
        return QStringLiteral("Sum53");
    if (nr == (b9 ? 57 : 60))
        return QStringLiteral("Sum55");
    // Cn follows the printed number, not the row: C27 is the tax of row 5 in the 2009 layout but
    // its base in the later ones.
    return QStringLiteral("C%1").arg(nr);
}

bool bPoleSumyVAT7(int iUklad, int nr)
{
    // The prefix decides, so the list of totals is kept in one place; the other columns begin with
    // "C".
    return sKolumnaPolaVAT7(iUklad, nr).startsWith(QLatin1String("Sum"));
}

ZakonczenieVAT7 zakonczenieVAT7(int iUklad)
{
    // The values fill the struct by position, p5 first, and 0 there means the layout has no such
    // box. Numbering goes on from the last box of section E: 62 in 2009, hence 63, and 65 later,
    // hence 66. In 2010 that 66 is p5, which pushes each following box one above its 2011 number.
    if (iUklad == 2009)
        return {0, 63, 67, 68, 69, 70, 71, 72, 73, 74};
    if (iUklad == 2010)
        return {66, 67, 71, 72, 73, 74, 75, 76, 77, 78};
    return {0, 66, 70, 71, 72, 73, 74, 75, 76, 77};
}

QString sWersjaVAT7(int iUklad)
{
    return iUklad == 2009 ? QStringLiteral("(10)") : iUklad == 2010 ? QStringLiteral("(11)") : QStringLiteral("(12)");
}

} // namespace vat
