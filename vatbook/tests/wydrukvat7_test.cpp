// The printed VAT-7 return read back by pdftotext: the form's sections, the boxes under their
// numbers, the amounts and totals in their columns, the marks of the purpose, the kind of
// taxpayer, the activities and the requests, Polish letters, and the pages each year's form has.

#include "faktury.h"

#include "vatbook/tfrmvat7.h"
#include "vatbook/wydrukvat7.h"

#include "corelib/printing/tfrmpreview.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"

#include <report/report.h>

#include <fb/query.h>

#include <QLabel>
#include <QMap>
#include <QPair>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::lineUnder;
using testenv::lineWith;

// Adds to the database fixture what the printing tests share: writing a return, placing the
// returns' query on it, and exporting one page of it to text. Values that deklaracja leaves out of
// its INSERT, such as C32 or C51, are expected on paper as 0.
struct Wydruk : Faktury {
    // korekta 1 puts the mark on the filing of a return and 2 on its correction. wniosek1 is the
    // stored answer to the first request, "1" for yes and "2" for no; nullptr stores NULL, which
    // is how a test gets an unanswered request. The period and month stay 3 whatever the year.
    void deklaracja(int rok, int korekta, const char *wniosek1)
    {
        // The figures are chosen to agree with one another on the 2011 form: input tax 4000 less
        // output tax 3618 gives the excess of 382, the same amount that C61 and C62 hold. The
        // filling date is fixed at 2010-04-20 for every year, so a printed date can be told from
        // the day of the test run.
        sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                           "DATA_WYPELNIENIA, NIP_FIRMY, NAZWA_PELNA, URZAD_SKARBOWY, MIEJSCOWOSC, P1, P3, C29, C30, C52, C61, C62) "
                           "VALUES (GEN_ID(GEN_RE_VAT7_ID, 1), 3, ?, 3, ?, 10, 0, ?, '2', 'Jolanta', 'Żółkiewska', '2010-04-20', "
                           "'521-000-11-22', 'Przedsiębiorstwo Handlowe „Wisła”', 'Drugi Urząd Skarbowy Łódź-Bałuty', 'Łódź', "
                           "1, 0, 16446, 3618, 4000, 382, 382)"),
            {rok, korekta, wniosek1 ? QVariant(QString::fromLatin1(wniosek1)) : QVariant()});
        naOstatniej();
    }
    // The returns' list read again, on the last return written.
    void naOstatniej()
    {
        // An open query keeps the rows it has already fetched, so it is closed and opened to see
        // what sql has just written. The export is given no return's ID, so the row the query
        // stands on has to be the return under test.
        DM->queVAT7->close();
        DM->queVAT7->open();
        DM->queVAT7->last();
    }
    // Exports one page and hands back its text. A refused export is recorded as a failure with its
    // reason, but the test goes on, because a function that returns a value cannot use ASSERT.
    QString drukuj(int strona, int rok)
    {
        // The name carries the page and not the year, so page 1 of 2010 overwrites page 1 of 2009.
        // This does no harm as long as the text is read before the next export, as it is here.
        const QString plik = folder.file(QStringLiteral("vat7-%1.pdf").arg(strona));
        QString blad;
        EXPECT_TRUE(vat::bEksportujVAT7(strona, rok, plik, &blad)) << blad.toStdString();
        return testenv::pdfText(plik);
    }
};

} // namespace

// The form's drawing read back: the boxes in their rows under their numbers, the amounts in the
// base and tax columns of their row, the marks in the squares of the chosen answers.
TEST(WydrukVAT7, TheTwoPagesOfA2011ReturnCarryItsBoxesMarksAndLetters)
{
    Wydruk w;
    // Without pdftotext the pages cannot be read back, so the test ends before it writes a return.
    if (!testenv::requirePdftotext())
        return;
    w.deklaracja(2011, 2, nullptr);
    const QString s1 = w.drukuj(1, 2011);
    EXPECT_TRUE(lineWith(s1, QStringLiteral("VAT-7")).contains(QStringLiteral("VAT-7 (12) DEKLARACJA DLA PODATKU OD TOWARÓW I USŁUG")))
        << s1.toStdString();
    EXPECT_EQ(lineUnder(s1, QStringLiteral("1. Identyfikator podatkowy NIP podatnika")), QStringLiteral("521-000-11-22"));
    // Month and year have separate labels but share one line of values, hence both in one expected
    // text.
    EXPECT_EQ(lineUnder(s1, QStringLiteral("4. Miesiąc")), QStringLiteral("3 2011"));
    EXPECT_TRUE(s1.contains(QStringLiteral("Podstawa prawna :")));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("6. Urząd skarbowy")), QStringLiteral("Drugi Urząd Skarbowy Łódź-Bałuty"));
    // The X stands before the number of the answer it marks, so here it belongs to "2. korekta
    // deklaracji", from korekta = 2.
    EXPECT_EQ(lineUnder(s1, QStringLiteral("7. Cel złożenia formularza")), QStringLiteral("1. złożenie deklaracji X 2. korekta deklaracji"));
    // deklaracja does not set OSOBA_FIZYCZNA, and the mark then falls on the first answer.
    EXPECT_EQ(lineUnder(s1, QStringLiteral("8. Rodzaj podatnika")), QStringLiteral("X 1. podatnik niebędący osobą fizyczną 2. osoba fizyczna"));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("9. Nazwa pełna")), QStringLiteral("Przedsiębiorstwo Handlowe „Wisła”"));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("17. Miejscowość")), QStringLiteral("Łódź"));
    for (const char *sekcja : {"A. MIEJSCE I CEL SKŁADANIA DEKLARACJI", "B. DANE PODATNIKA", "B.2. ADRES SIEDZIBY",
                               "C. ROZLICZENIE PODATKU NALEŻNEGO"})
        EXPECT_TRUE(s1.contains(QString::fromUtf8(sekcja))) << sekcja;
    EXPECT_EQ(lineWith(s1, QStringLiteral("Podstawa opodatkowania w zł")), QStringLiteral("Podstawa opodatkowania w zł Podatek należny w zł"));
    // Matching the end of the line checks the box numbers, the amounts and their order together,
    // and that nothing is printed after the tax.
    EXPECT_TRUE(lineWith(s1, QStringLiteral("stawką 22% albo 23%")).endsWith(QStringLiteral(" 29. 16446 30. 3618")))
        << lineWith(s1, QStringLiteral("stawką 22% albo 23%")).toStdString();
    // Export has no tax box: were one printed, the line would not end at box 32.
    EXPECT_TRUE(lineWith(s1, QStringLiteral("Eksport towarów")).endsWith(QStringLiteral(" 32. 0"))) << "a base alone";
    EXPECT_TRUE(lineWith(s1, QStringLiteral("środków transportu")).endsWith(QStringLiteral(" 44. 0"))) << "box 44 on page 1 of this form";
    EXPECT_FALSE(s1.contains(QStringLiteral("45."))) << "the totals open page 2";
    // Written without a space, the symbol picks the page's footer; the title has "VAT-7 (12)" with
    // one.
    EXPECT_EQ(lineWith(s1, QStringLiteral("VAT-7(12)")), QStringLiteral("VAT-7(12) 1/2"));

    const QString s2 = w.drukuj(2, 2011);
    // Boxes 45 and 46 are not in the INSERT. They are summed from the rows, and with 29 and 30
    // alone filled the totals equal them: 16446 and 3618.
    EXPECT_EQ(lineWith(s2, QStringLiteral("Razem 45.")), QStringLiteral("Razem 45. 16446 46. 3618")) << s2.toStdString();
    EXPECT_TRUE(lineWith(s2, QStringLiteral("Nabycie towarów i usług pozostałych")).endsWith(QStringLiteral(" 51. 0 52. 4000")));
    EXPECT_TRUE(lineWith(s2, QStringLiteral("Razem kwota podatku naliczonego do odliczenia")).endsWith(QStringLiteral(" 55. 4000")));
    // Box 60 is not stored either; it is worked out as 4000 - 3618 = 382.
    EXPECT_TRUE(lineWith(s2, QStringLiteral("Nadwyżka podatku naliczonego nad należnym")).endsWith(QStringLiteral(" 60. 382")));
    EXPECT_TRUE(lineWith(s2, QStringLiteral("zwrot w terminie 25 dni")).endsWith(QStringLiteral(" 62. 382")));
    for (const char *sekcja : {"D.1. PRZENIESIENIA", "D.2. NABYCIE TOWARÓW I USŁUG", "D.3. PODATEK NALICZONY", "E. OBLICZENIE WYSOKOŚCI",
                               "F. INFORMACJE DODATKOWE", "G. INFORMACJA O ZAŁĄCZNIKACH", "H. OŚWIADCZENIE PODATNIKA",
                               "I. ADNOTACJE URZĘDU SKARBOWEGO"})
        EXPECT_TRUE(s2.contains(QString::fromUtf8(sekcja))) << sekcja;
    EXPECT_EQ(lineWith(s2, QStringLiteral("66. art. 119")),
              QStringLiteral("66. art. 119 ustawy 67. art. 120 ust. 4 lub 5 ustawy 68. art. 122 ustawy 69. art. 136 ustawy"));
    // The four articles have their answer squares on one line. P1 = 1 marks the first; P3 = 0 and
    // the two answers left out of the INSERT stay blank.
    EXPECT_EQ(lineUnder(s2, QStringLiteral("66. art. 119")), QStringLiteral("X 1. tak 1. tak 1. tak 1. tak")) << "art. 119 alone";
    // The first request was stored as NULL and the second as '2', and both must come out as no.
    EXPECT_EQ(lineUnder(s2, QStringLiteral("70. Wniosek o zwrot podatku")), QStringLiteral("1. tak X 2. nie 1. tak X 2. nie"))
        << "an empty request prints as no";
    EXPECT_EQ(lineUnder(s2, QStringLiteral("72. Imię")), QStringLiteral("Jolanta Żółkiewska"));
    EXPECT_EQ(lineWith(s2, QStringLiteral("75. Telefon kontaktowy")),
              QStringLiteral("74. Podpis podatnika lub osoby reprezentującej podatnika 75. Telefon kontaktowy 76. Data wypełnienia (dzień – "
                             "miesiąc – rok)"));
    // The date is stored year first and printed day first. The end of the line is compared because
    // the date stands in the last of the boxes there.
    EXPECT_TRUE(lineUnder(s2, QStringLiteral("75. Telefon kontaktowy")).endsWith(QStringLiteral("20-04-2010")));
    EXPECT_TRUE(s2.contains(QStringLiteral("77. Uwagi urzędu skarbowego")));
    EXPECT_TRUE(s2.contains(QStringLiteral("79. Podpis przyjmującego formularz")));
    EXPECT_EQ(lineWith(s2, QStringLiteral("VAT-7(12)")), QStringLiteral("VAT-7(12) 2/2"));
}

// The same return in each year's form: the boxes numbered as that form numbers them, the
// sections on the pages that form gives them, the filling date in every signatory section.
TEST(WydrukVAT7, EachYearsFormNumbersTheBoxesAndPlacesTheSections)
{
    Wydruk w;
    if (!testenv::requirePdftotext())
        return;
    // The rows must stay grouped by year, since a change of year writes a new return. Where both
    // texts are the same, the row checks that the label is on that page and closes its line.
    struct Przypadek {
        int rok, strona;
        const char *szukany, *oczekiwany; // the line holding szukany ends with oczekiwany
    } przypadki[] = {
        {2009, 1, "stawką 22%", "stawką 22% 28. 700 29. 154"},
        {2009, 1, "Razem 42.", "Razem 42. 700 43. 154"},
        {2009, 1, "środków transportu", "41. 0"},
        {2009, 1, "VAT-7(10)", "VAT-7(10) 1/2"},
        {2009, 2, "Razem kwota podatku naliczonego", "52. 0"},
        {2009, 2, "Kwota do przeniesienia", "62. 382"},
        {2009, 2, "63. art. 119", "66. art. 136 ustawy"},
        {2009, 2, "67. Wniosek o zwrot podatku", "68. Wniosek o przyśpieszenie terminu zwrotu podatku"},
        {2009, 2, "69. Imię", "70. Nazwisko"},
        {2009, 2, "72. Telefon kontaktowy", "73. Data wypełnienia (dzień – miesiąc – rok)"},
        {2009, 2, "74. Uwagi urzędu skarbowego", "74. Uwagi urzędu skarbowego"},
        {2010, 1, "stawką 22%", "stawką 22% 29. 154 30. 0"},
        {2010, 1, "VAT-7(11)", "VAT-7(11) 1/3"},
        {2010, 2, "środków transportu", "44. 0"},
        {2010, 2, "Razem 45.", "Razem 45. 154 46. 700"},
        {2010, 2, "66. art. 86 ust. 8 pkt 1 ustawy", "70. art. 136 ustawy"},
        {2010, 2, "71. Wniosek o zwrot podatku", "72. Wniosek o przyśpieszenie terminu zwrotu podatku"},
        {2010, 2, "73. Imię", "74. Nazwisko"},
        {2010, 2, "76. Telefon kontaktowy", "77. Data wypełnienia (dzień – miesiąc – rok)"},
        {2010, 2, "VAT-7(11)", "VAT-7(11) 2/3"},
        {2010, 3, "78. Uwagi urzędu skarbowego", "78. Uwagi urzędu skarbowego"},
        {2010, 3, "79. Identyfikator", "80. Podpis przyjmującego formularz"},
        {2010, 3, "VAT-7(11)", "VAT-7(11) 3/3"},
        {2012, 3, "78. Uwagi urzędu skarbowego", "78. Uwagi urzędu skarbowego"},
    };
    // Page texts kept by year and page, so that the 24 cases need six exports.
    QMap<QPair<int, int>, QString> strony;
    // No case has year 0, so the first one always writes its return.
    int rok = 0;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.rok).arg(c.strona).arg(QString::fromUtf8(c.szukany)).toStdString());
        if (c.rok != rok) {
            // Each year's own return: its totals are those of its form.
            rok = c.rok;
            w.deklaracja(rok, 1, "1");
            // The same three amounts fall into different columns by year. In 2009 box 28 is a base
            // and 29 its tax, giving totals of 700 and 154. In 2010 box 28 is a tax and 29 a base,
            // so the totals turn round to 154 and 700.
            w.sql(QStringLiteral("UPDATE RE_VAT7 SET C28 = 700, C29 = 154, C30 = 0 WHERE ROK = ?"), {rok});
            // deklaracja read the list before this UPDATE, so it has to be read again or the old
            // amounts would print.
            w.naOstatniej();
        }
        const QPair<int, int> k(c.rok, c.strona);
        if (!strony.contains(k))
            strony[k] = w.drukuj(c.strona, c.rok);
        EXPECT_TRUE(lineWith(strony[k], QString::fromUtf8(c.szukany)).endsWith(QString::fromUtf8(c.oczekiwany)))
            << lineWith(strony[k], QString::fromUtf8(c.szukany)).toStdString();
    }
    // The label is searched without its number, which is 72 in 2009 and 76 in 2010.
    for (int rok : {2009, 2010})
        EXPECT_TRUE(lineUnder(strony.value(qMakePair(rok, 2)), QStringLiteral("Telefon kontaktowy")).endsWith(QStringLiteral("20-04-2010")))
            << rok << " the filling date";
    // For a page that no case printed, value gives an empty text, and the two EXPECT_FALSE checks
    // below would pass on it. The table must therefore keep its cases for pages 1 and 2 of 2010.
    const QString s10p1 = strony.value(qMakePair(2010, 1)), s10p2 = strony.value(qMakePair(2010, 2));
    EXPECT_FALSE(s10p1.contains(QStringLiteral("44."))) << "the 2010 form's page 1 ends at box 43";
    EXPECT_FALSE(s10p2.contains(QStringLiteral("I. ADNOTACJE"))) << "on the third page";
    // The first request is '1' and the second '2', so the two pairs of squares on this line are
    // marked differently.
    EXPECT_EQ(lineUnder(s10p2, QStringLiteral("71. Wniosek o zwrot podatku")), QStringLiteral("X 1. tak 2. nie 1. tak X 2. nie"));
}

// A natural person is named by surname, first name, birth date and personal number.
TEST(WydrukVAT7, ANaturalPersonsReturnNamesThePerson)
{
    Wydruk w;
    if (!testenv::requirePdftotext())
        return;
    w.deklaracja(2011, 1, "2");
    // The taxpayer's own name goes into the columns ending in _W; IMIE and NAZWISKO still hold the
    // signatory, Jolanta Żółkiewska. A mix-up of the two would show in box 9.
    w.sql(QStringLiteral("UPDATE RE_VAT7 SET OSOBA_FIZYCZNA = 1, NAZWISKO_W = 'Łukasiewicz', IMIE_W = 'Ignacy', "
                         "DATA_URODZENIA_W = '1970-05-12', PESEL_W = '70051212345'"));
    w.naOstatniej();
    const QString s = w.drukuj(1, 2011);
    EXPECT_EQ(lineUnder(s, QStringLiteral("8. Rodzaj podatnika")), QStringLiteral("1. podatnik niebędący osobą fizyczną X 2. osoba fizyczna"));
    // The label of box 9 stays the same for a person, while the company name still stored in
    // NAZWA_PELNA gives way to the personal data.
    EXPECT_EQ(lineUnder(s, QStringLiteral("9. Nazwa pełna")), QStringLiteral("Łukasiewicz Ignacy Data ur.: 12-05-1970 PESEL: 70051212345"));
    EXPECT_EQ(lineUnder(s, QStringLiteral("7. Cel złożenia formularza")), QStringLiteral("X 1. złożenie deklaracji 2. korekta deklaracji"));
}

// Asks for the report itself and prints nothing, so pdftotext is not needed. Page and year decide
// together: 2012 is refused for page 1 and yet has a page 3.
TEST(WydrukVAT7, EachYearsFormHasItsPagesAndALaterYearIsRefusedWithItsReason)
{
    struct Przypadek {
        int strona, rok;
        bool jest;
        // Part of the expected reason. Every text contains the empty one, so in the rows with a
        // form the returned report alone is checked.
        const char *powod;
    } przypadki[] = {
        {1, 2009, true, ""},  {2, 2009, true, ""}, {3, 2009, false, "ma dwie strony"},
        {3, 2010, true, ""},  {3, 2011, false, "ma dwie strony"},
        {1, 2012, false, "nie ma wzoru formularza VAT-7 na rok 2012"}, {3, 2012, true, ""},
    };
    Wydruk w;
    // One return of 2010 serves all the rows, as the year of the form is passed separately.
    w.deklaracja(2010, 1, "1");
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.strona).arg(c.rok).toStdString());
        QString powod;
        EXPECT_EQ(vat::raportVAT7(c.strona, c.rok, &powod) != nullptr, c.jest);
        EXPECT_TRUE(powod.contains(QString::fromUtf8(c.powod))) << powod.toStdString();
    }
}

// A bookkeeper asking for a form the program lacks is told why nothing prints.
TEST(WydrukVAT7, ThePageChoiceSaysWhyAPageDoesNotPrint)
{
    Wydruk w;
    TfrmWydrukVAT7 okno(nullptr, 2012);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Deklaracja"));
    // Page 1 is the choice at the start, and the refusal below depends on it, because page 3 does
    // exist for 2012.
    EXPECT_EQ(okno.iStrona(), 1);
    okno.btnDrukujClick();
    // ASSERT, because last() must not be called on an empty list of boxes.
    ASSERT_EQ(w.boxes.count(), 1);
    EXPECT_TRUE(w.boxes.last().text.contains(QStringLiteral("nie ma wzoru formularza VAT-7 na rok 2012")));
    EXPECT_EQ(frmPreview, nullptr);
}

// The page window as a person works it: Enter goes on to the next control and prints nothing,
// the arrows choose the page, Ctrl+P prints it (here the year without a form says why not), Esc
// closes; the keys stand beside their buttons.
TEST(WydrukVAT7, ThePageWindowFromTheKeyboard)
{
    Wydruk w;
    TfrmWydrukVAT7 okno(nullptr, 2012);
    okno.show();
    // Looks for a label with exactly this text that is visible. Children of a hidden window do not
    // count as visible, so show() has to come first.
    const auto etykieta = [&](const QString &tekst) {
        for (const QLabel *l : okno.findChildren<QLabel *>())
            if (l->text() == tekst && l->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(etykieta(QStringLiteral("Ctr-P")));
    EXPECT_TRUE(etykieta(QStringLiteral("Esc")));
    EXPECT_EQ(okno.rbStrona[2]->text(), QStringLiteral("  3 - strona "));
    klawiatura::kliknijW(okno.rbStrona[0]);
    klawiatura::klawisz(Qt::Key_Return);
    EXPECT_NE(klawiatura::fokus(), okno.rbStrona[0]) << "Enter moves on";
    EXPECT_EQ(w.boxes.count(), 0) << "Enter prints nothing";
    EXPECT_TRUE(okno.isVisible());
    // Enter has moved the focus away, so the first button is clicked again to let the arrow start
    // from page 1.
    klawiatura::kliknijW(okno.rbStrona[0]);
    klawiatura::klawisz(Qt::Key_Right);
    EXPECT_EQ(okno.iStrona(), 2);
    klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
    // Boxes are counted from the start of the test, so exactly one also confirms that neither
    // Enter nor the arrow brought one up.
    ASSERT_EQ(w.boxes.count(), 1);
    EXPECT_TRUE(w.boxes.last().text.contains(QStringLiteral("na rok 2012"))) << w.boxes.last().text.toStdString();
    klawiatura::klawisz(Qt::Key_Escape);
    // Rejected is also the result a dialog has before it is closed, so it is the window's
    // disappearance that proves Esc worked.
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.result(), QDialog::Rejected);
}
