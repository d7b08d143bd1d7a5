// The printed CIT-2 return and the statement by months, through their windows and the preview,
// read back by pdftotext: the form's sections, the boxes under their numbers, the totals, the
// purpose marks, the signatory, Polish letters, and the months as differences of the returns'
// cumulative amounts.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::lineUnder;
using testenv::lineWith;

// Puts CIT-2 returns into the database, prints them through the application's own windows and
// compares the text of the resulting PDF. deklaracja() inserts a return directly, and vCIT2MDI()
// then opens the list over it. strona() prints one page of the list's current return, so the query
// must stand on the wanted row before it is called. The statement by months is printed from the
// list window instead, and the last test enters its return through the editor. All of them share
// the database in f and the main window in glowne.
class WydrukCIT2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leaves glowne null when pdftotext is not available, which is why TearDown() tests it.
        if (!testenv::requirePdftotext())
            return;
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    void TearDown() override
    {
        if (glowne)
            glowne->closeAllChildren();
        // Pending events are delivered before the main window goes, and the window goes before f,
        // which the list and editor work on.
        QApplication::processEvents();
        glowne.reset();
    }
    // Adds a return running from 1 January to the end of month mc, with cumulative amounts.
    // korekta is 1 for a filing and 2 for a correction. mc must stay below 12, because the
    // completion date is the 15th of month mc + 1. A null nazwisko is stored as SQL NULL.
    void deklaracja(int mc, int korekta, const char *p19, const char *p20, const char *p21, const char *nazwisko = "Żółkiewska")
    {
        // The fixed values reappear in the printouts: P37 is the 19 % rate, ZAL1 the 2 under box
        // 50. P45 is 100 * mc, so a month's tax is easy to recognise: 300 for March.
        f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_OD, DATA_DO, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, WERSJA, BLOKADA, "
                             "P19, P20, P21, P37, P41, P45, ZAL1, IMIE, NAZWISKO, TELEFON, DATA_WYPELNIENIA, NIP_FIRMY, NAZWA_PELNA, "
                             "URZAD_SKARBOWY, MIEJSCOWOSC) VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), ?, ?, 1, ?, ?, 17, 0, ?, ?, ?, 19, 0, ?, 2, "
                             "'Jolanta', ?, '42 630 11 22', ?, '521-000-11-22', 'Przedsiębiorstwo Handlowe „Wisła” sp. z o.o.', "
                             "'Drugi Urząd Skarbowy Łódź-Bałuty', 'Łódź')"),
              {QDate(ksiegi::kRok, 1, 1), QDate(ksiegi::kRok, mc, 1).addMonths(1).addDays(-1), mc, korekta,
               QString::fromLatin1(p19), QString::fromLatin1(p20), QString::fromLatin1(p21), 100 * mc,
               nazwisko ? QVariant(QString::fromUtf8(nazwisko)) : QVariant(), QDate(ksiegi::kRok, mc + 1, 15)});
    }
    // The page chosen in the page window of the list's current return.
    QString strona(int nr)
    {
        TfrmWydrukCIT2 okno(nullptr);
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Deklaracja"));
        // Pages are numbered from 1, the radio buttons from 0.
        okno.rbStrona[nr - 1]->setChecked(true);
        const QString plik = f.folder.file(QStringLiteral("cit2-%1.pdf").arg(nr));
        // Must exist before the click, so that it is there when the preview comes up.
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
        return testenv::pdfText(plik);
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

// Follows one March correction across both pages. The insert stores only boxes 19, 20, 21, 37, 41
// and 45, so the income, the tax base and the tax checked here have to be worked out on the way to
// print.
TEST_F(WydrukCIT2, TheTwoPagesCarryTheBoxesTotalsMarksAndSignatory)
{
    // Revenue 1000, costs 400 at 19 %: income 600, tax 114.
    deklaracja(3, 2, "1000.00", "0", "400.00");
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    // strona() prints the current row, so the query is moved to the return just added.
    DM->queCIT2->last();

    const QString s1 = strona(1);
    EXPECT_TRUE(lineWith(s1, QStringLiteral("(17)")).startsWith(QStringLiteral("CIT-2 (17)"))) << s1.toStdString();
    EXPECT_TRUE(s1.simplified().contains(QStringLiteral("DEKLARACJA O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) PRZEZ")));
    EXPECT_TRUE(s1.simplified().contains(QStringLiteral("PODATNIKA PODATKU DOCHODOWEGO OD OSÓB PRAWNYCH")));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("1. Numer Identyfikacji Podatkowej płatnika")), QStringLiteral("521-000-11-22"));
    // Boxes 4 and 5 stand side by side, so both dates come back as one line of text.
    EXPECT_EQ(lineUnder(s1, QStringLiteral("4. Od (dzień-miesiąc-rok)")), QStringLiteral("01-01-%1 31-03-%1").arg(ksiegi::kRok));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("6. Urząd skarbowy")), QStringLiteral("Drugi Urząd Skarbowy Łódź-Bałuty"));
    EXPECT_EQ(lineUnder(s1, QStringLiteral("8. Pełna nazwa")), QStringLiteral("Przedsiębiorstwo Handlowe „Wisła” sp. z o.o."));
    // The X stands before the purpose it marks: here before 2, and before 1 for a filing.
    EXPECT_EQ(lineUnder(s1, QStringLiteral("7. Cel złożenia formularza")), QStringLiteral("1. złożenie deklaracji X 2. korekta deklaracji"))
        << "a correction";
    EXPECT_EQ(lineUnder(s1, QStringLiteral("16. Miejscowość")), QStringLiteral("Łódź"));
    EXPECT_EQ(lineWith(s1, QStringLiteral("Przychody")), QStringLiteral("Przychody 19. 1000,00"));
    // The box number is part of the search text, to tell this line from "Dochód razem".
    EXPECT_EQ(lineWith(s1, QStringLiteral("Dochód 22.")), QStringLiteral("Dochód 22. 600,00")) << "a total, not a stored box";
    EXPECT_EQ(lineWith(s1, QStringLiteral("Dochód razem")), QStringLiteral("Dochód razem 25. 600,00"));
    EXPECT_EQ(lineWith(s1, QStringLiteral("CIT-2(17)")), QStringLiteral("CIT-2(17) 1/2"));

    const QString s2 = strona(2);
    // The base and the advance due are printed in whole units, 600 and 114, while the tax in box
    // 38 keeps its decimals: 600 * 19 % = 114,00.
    EXPECT_EQ(lineWith(s2, QStringLiteral("Podstawa opodatkowania")), QStringLiteral("Podstawa opodatkowania 35. 600")) << s2.toStdString();
    EXPECT_EQ(lineWith(s2, QStringLiteral("Podatek należny")), QStringLiteral("Podatek należny 38. 114,00"));
    EXPECT_EQ(lineWith(s2, QStringLiteral("Należna zaliczka za okres deklaracji")), QStringLiteral("Należna zaliczka za okres deklaracji 42. 114"));
    EXPECT_EQ(lineUnder(s2, QStringLiteral("50. CIT-ST")), QStringLiteral("2"));
    // Name, telephone and completion date share one line; the date is 15 April because the return
    // ends in March.
    EXPECT_EQ(lineUnder(s2, QStringLiteral("53. Imię i nazwisko")),
              QStringLiteral("Jolanta Żółkiewska 42 630 11 22 15-04-%1").arg(ksiegi::kRok));
    EXPECT_TRUE(s1.contains(QStringLiteral("D.1. ODLICZENIA OD DOCHODU")));
    EXPECT_EQ(lineWith(s1, QStringLiteral("Razem odliczenia")), QStringLiteral("Razem odliczenia 30. 0,00")) << "box 30 ends page 1";
    for (const char *sekcja : {"D.2. STRATY Z LAT UBIEGŁYCH", "D.3. KWOTY ZWIĘKSZAJĄCE", "D.4. PODSTAWA OPODATKOWANIA", "E. OBLICZENIE PODATKU",
                               "F. OBLICZENIE NALEŻNEJ ZALICZKI", "G. ZALICZKA OD DOCHODU", "H. INFORMACJA O ZAŁĄCZNIKACH",
                               "I. OŚWIADCZENIE OSÓB ODPOWIEDZIALNYCH", "J. ADNOTACJE URZĘDU SKARBOWEGO"})
        EXPECT_TRUE(s2.contains(QString::fromUtf8(sekcja))) << sekcja;
    EXPECT_EQ(lineWith(s2, QStringLiteral("CIT-2(17)")), QStringLiteral("CIT-2(17) 2/2"));
}

// The counterpart of the correction above: korekta 1 moves the X to the first purpose. With a NULL
// surname the telephone follows the first name directly.
TEST_F(WydrukCIT2, AFilingMarksItsBoxAndAnEmptySurnameLeavesTheFirstName)
{
    deklaracja(1, 1, "10.00", "0", "0", nullptr);
    CRejestr::vCIT2MDI(nullptr);
    DM->queCIT2->last();
    const QString s1 = strona(1);
    EXPECT_EQ(lineUnder(s1, QStringLiteral("7. Cel złożenia formularza")), QStringLiteral("X 1. złożenie deklaracji 2. korekta deklaracji"));
    EXPECT_TRUE(lineUnder(strona(2), QStringLiteral("53. Imię i nazwisko")).startsWith(QStringLiteral("Jolanta 42 630 11 22")));
}

// The months are the differences of cumulative amounts; the first return is taken whole even
// when it is not January's, and a month without revenue prints 0,00 (the other revenue's
// column drops empty decimals); a corrected month counts once.
TEST_F(WydrukCIT2, TheStatementByMonthsPrintsEachMonthsShareAndTheYearsTotals)
{
    deklaracja(2, 1, "100.00", "5.00", "40.00");
    deklaracja(3, 1, "240.00", "5.00", "100.00");
    deklaracja(3, 2, "250.00", "5.00", "100.00"); // March corrected: counted once, as corrected
    deklaracja(4, 1, "250.00", "5.00", "130.50");
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    // The button is looked up by its object name, so renaming it in the window stops the test at
    // the assertion below.
    auto *przycisk = frmCIT2->findChild<QPushButton *>(QStringLiteral("btnWydruk"));
    ASSERT_NE(przycisk, nullptr);
    const QString plik = f.folder.file(QStringLiteral("cit2-miesiace.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        przycisk->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    EXPECT_TRUE(frmCIT2->isEnabled());
    const QString s = testenv::pdfText(plik);
    EXPECT_TRUE(s.contains(QStringLiteral("Zestawienie podstawowych danych ekonomicznych w poszczególnych okresach rozliczeniowych")))
        << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Rok : %1").arg(ksiegi::kRok)));
    // Month, revenue, other revenue, costs, income, tax.
    EXPECT_EQ(lineWith(s, QStringLiteral("Luty")), QStringLiteral("Luty 100,00 5 40,00 65,00 200,00"));
    // The corrected return is the one used: 250 - 100 = 150 and 100 - 40 = 60. With the first
    // March return, revenue would read 140,00. Other revenue stayed at 5, so its share is zero and
    // its column is empty.
    EXPECT_EQ(lineWith(s, QStringLiteral("Marzec")), QStringLiteral("Marzec 150,00 60,00 90,00 300,00"));
    // Costs rise by 130,50 - 100 = 30,50 with no new revenue, so the income is negative.
    EXPECT_EQ(lineWith(s, QStringLiteral("Kwiecień")), QStringLiteral("Kwiecień 0,00 30,50 -30,50 400,00"));
    // The totals equal April's cumulative amounts, and the tax is 200 + 300 + 400 = 900, with
    // March taken once.
    EXPECT_EQ(lineWith(s, QStringLiteral("Razem :")), QStringLiteral("Razem : 250,00 5 130,50 124,50 900,00"));
}

// Printing a new return asks to save it first and prints the saved one; saving it again then
// changes that return instead of adding it a second time.
TEST_F(WydrukCIT2, PrintingANewReturnSavesItOnceAndPrintsIt)
{
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    // Keeps the editor at hand for the steps after printing.
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    // Adds the leap day, so that the period ends on the last day of February in any year.
    ed->edtData_do->setDate(QDate(ksiegi::kRok, 2, 28).addDays(QDate::isLeapYear(ksiegi::kRok) ? 1 : 0));
    ed->pozycje[19]->setText(QStringLiteral("1234,56"));
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Ślęzak"));
    // Answers in advance the question whether to save before printing.
    f.boxes.answer(testenv::Button::Yes);
    bool bOkno = false;
    // Has to be set up before btnDrukujClick(), which does not return until the page window is
    // closed. The timer fires inside that window's own event loop, notes that it is the expected
    // one and dismisses it, so nothing is printed yet.
    QTimer::singleShot(0, ed, [&] {
        auto *o = qobject_cast<TfrmWydrukCIT2 *>(QApplication::activeModalWidget());
        bOkno = o != nullptr;
        if (o)
            o->reject();
    });
    ed->btnDrukujClick();
    EXPECT_TRUE(bOkno) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The editor has passed from adding to changing, which is what makes the second save below
    // update the row.
    EXPECT_EQ(ed->caption(), QStringLiteral("CIT-2 Zmiana"));
    // The table has no other returns, so a one-item list proves a single insert. The typed 1234,56
    // comes back from the database as 1234.5600.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT P19, NAZWISKO FROM RE_CIT2")), QStringList{QStringLiteral("1234.5600 Ślęzak")});
    // The page chosen prints this return.
    ed->pozycje[19]->setText(QStringLiteral("2000,00"));
    ASSERT_TRUE(ed->vZapisz());
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT P19 FROM RE_CIT2")), QStringList{QStringLiteral("2000.0000")}) << "changed, not added";
    // The query is not moved here: the printout has to find the saved return as the list's current
    // one, with the new amount and not the 1234,56 saved first.
    EXPECT_EQ(lineWith(strona(1), QStringLiteral("Przychody")), QStringLiteral("Przychody 19. 2000,00"));
    ed->btnAnulujClick();
}
