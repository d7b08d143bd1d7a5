// The printed CIT-2 return and the statement by months, through their windows and the preview,
// read back by pdftotext: the boxes and totals, the purpose marks, the signatory, Polish
// letters, and the months as differences of the returns' cumulative amounts.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"

#include "testing/zapispodgladu.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

QString tekstPdf(const QString &plik)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed line that holds the text, its spaces collapsed.
QString linia(const QString &tekst, const QString &szukany)
{
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (l.contains(szukany))
            return l.simplified();
    return QStringLiteral("(brak: ") + szukany + QLatin1Char(')');
}

class WydrukCIT2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils missing";
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    void TearDown() override
    {
        if (glowne)
            glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    void deklaracja(int mc, int korekta, const char *p19, const char *p20, const char *p21, const char *nazwisko = "Żółkiewska")
    {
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
        okno.rbStrona[nr - 1]->setChecked(true);
        const QString plik = f.folder.file(QStringLiteral("cit2-%1.pdf").arg(nr));
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
        return tekstPdf(plik);
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

} // namespace

TEST_F(WydrukCIT2, TheTwoPagesCarryTheBoxesTotalsMarksAndSignatory)
{
    // Revenue 1000, costs 400 at 19 %: income 600, tax 114.
    deklaracja(3, 2, "1000.00", "0", "400.00");
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    DM->queCIT2->last();

    const QString s1 = strona(1);
    EXPECT_TRUE(s1.contains(QStringLiteral("CIT-2 (17)"))) << s1.toStdString();
    EXPECT_TRUE(s1.contains(QStringLiteral("DEKLARACJA O WYSOKOŚCI OSIĄGNIĘTEGO")));
    EXPECT_TRUE(linia(s1, QStringLiteral("1.Numer Identyfikacji")).endsWith(QStringLiteral("521-000-11-22")));
    EXPECT_TRUE(linia(s1, QStringLiteral("5. Do")).endsWith(QStringLiteral("31-03-%1").arg(ksiegi::kRok)));
    EXPECT_TRUE(linia(s1, QStringLiteral("Urząd skarbowy")).endsWith(QStringLiteral("Drugi Urząd Skarbowy Łódź-Bałuty")));
    EXPECT_TRUE(linia(s1, QStringLiteral("8. Pełna nazwa")).endsWith(QStringLiteral("Przedsiębiorstwo Handlowe „Wisła” sp. z o.o.")));
    EXPECT_EQ(linia(s1, QStringLiteral("2. korekta deklaracji")), QStringLiteral("X 2. korekta deklaracji")) << "a correction";
    EXPECT_EQ(linia(s1, QStringLiteral("1. złożenie deklaracji")), QStringLiteral("1. złożenie deklaracji"));
    EXPECT_TRUE(linia(s1, QStringLiteral("19. Przychody")).endsWith(QStringLiteral(" 1000,00")));
    EXPECT_TRUE(linia(s1, QStringLiteral("22. Dochód")).endsWith(QStringLiteral(" 600,00"))) << "a total, not a stored box";
    EXPECT_TRUE(linia(s1, QStringLiteral("25. Dochód razem")).endsWith(QStringLiteral(" 600,00")));
    EXPECT_TRUE(s1.contains(QStringLiteral("1 /2")));

    const QString s2 = strona(2);
    EXPECT_TRUE(linia(s2, QStringLiteral("35. Podstawa")).endsWith(QStringLiteral(" 600"))) << s2.toStdString();
    EXPECT_TRUE(linia(s2, QStringLiteral("38. Podatek należny")).endsWith(QStringLiteral(" 114,00")));
    EXPECT_TRUE(linia(s2, QStringLiteral("42. Należna zaliczka")).endsWith(QStringLiteral(" 114")));
    EXPECT_TRUE(linia(s2, QStringLiteral("50. CIT-ST")).endsWith(QStringLiteral(" 2")));
    EXPECT_TRUE(linia(s2, QStringLiteral("53. Imię i nazwisko")).endsWith(QStringLiteral("Jolanta Żółkiewska")));
    EXPECT_TRUE(linia(s2, QStringLiteral("Data wypełnienia")).endsWith(QStringLiteral("15-04-%1").arg(ksiegi::kRok)));
    EXPECT_TRUE(s2.contains(QStringLiteral("J. ADNOTACJE URZĘDU SKARBOWEGO")));
}

TEST_F(WydrukCIT2, AFilingMarksItsBoxAndAnEmptySurnameLeavesTheFirstName)
{
    deklaracja(1, 1, "10.00", "0", "0", nullptr);
    CRejestr::vCIT2MDI(nullptr);
    DM->queCIT2->last();
    const QString s1 = strona(1);
    EXPECT_EQ(linia(s1, QStringLiteral("1. złożenie deklaracji")), QStringLiteral("X 1. złożenie deklaracji"));
    EXPECT_EQ(linia(s1, QStringLiteral("2. korekta deklaracji")), QStringLiteral("2. korekta deklaracji"));
    EXPECT_TRUE(linia(strona(2), QStringLiteral("53. Imię i nazwisko")).endsWith(QStringLiteral("odpowiedzialnej Jolanta")));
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
    auto *przycisk = frmCIT2->findChild<QPushButton *>(QStringLiteral("btnWydruk"));
    ASSERT_NE(przycisk, nullptr);
    const QString plik = f.folder.file(QStringLiteral("cit2-miesiace.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        przycisk->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    EXPECT_TRUE(frmCIT2->isEnabled());
    const QString s = tekstPdf(plik);
    EXPECT_TRUE(s.contains(QStringLiteral("Zestawienie podstawowych danych ekonomicznych w poszczególnych okresach rozliczeniowych")))
        << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Rok : %1").arg(ksiegi::kRok)));
    // Month, revenue, other revenue, costs, income, tax.
    EXPECT_EQ(linia(s, QStringLiteral("Luty")), QStringLiteral("Luty 100,00 5 40,00 65,00 200,00"));
    EXPECT_EQ(linia(s, QStringLiteral("Marzec")), QStringLiteral("Marzec 150,00 60,00 90,00 300,00"));
    EXPECT_EQ(linia(s, QStringLiteral("Kwiecień")), QStringLiteral("Kwiecień 0,00 30,50 -30,50 400,00"));
    EXPECT_EQ(linia(s, QStringLiteral("Razem :")), QStringLiteral("Razem : 250,00 5 130,50 124,50 900,00"));
}

// Printing a new return asks to save it first and prints the saved one; saving it again then
// changes that return instead of adding it a second time.
TEST_F(WydrukCIT2, PrintingANewReturnSavesItOnceAndPrintsIt)
{
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    frmCIT2->btnDodajClick();
    ASSERT_NE(frmCIT2Dane, nullptr);
    TfrmCIT2Dane *ed = frmCIT2Dane;
    ed->edtData_od->setDate(QDate(ksiegi::kRok, 1, 1));
    ed->edtData_do->setDate(QDate(ksiegi::kRok, 2, 28).addDays(QDate::isLeapYear(ksiegi::kRok) ? 1 : 0));
    ed->pozycje[19]->setText(QStringLiteral("1234,56"));
    ed->pola[QStringLiteral("IMIE")]->setText(QStringLiteral("Anna"));
    ed->pola[QStringLiteral("NAZWISKO")]->setText(QStringLiteral("Ślęzak"));
    f.boxes.answer(testenv::Button::Yes);
    bool bOkno = false;
    QTimer::singleShot(0, ed, [&] {
        auto *o = qobject_cast<TfrmWydrukCIT2 *>(QApplication::activeModalWidget());
        bOkno = o != nullptr;
        if (o)
            o->reject();
    });
    ed->btnDrukujClick();
    EXPECT_TRUE(bOkno) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ed->caption(), QStringLiteral("CIT-2 Zmiana"));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT P19, NAZWISKO FROM RE_CIT2")), QStringList{QStringLiteral("1234.5600 Ślęzak")});
    // The page chosen prints this return.
    ed->pozycje[19]->setText(QStringLiteral("2000,00"));
    ASSERT_TRUE(ed->vZapisz());
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT P19 FROM RE_CIT2")), QStringList{QStringLiteral("2000.0000")}) << "changed, not added";
    EXPECT_TRUE(linia(strona(1), QStringLiteral("19. Przychody")).endsWith(QStringLiteral(" 2000,00")));
    ed->btnAnulujClick();
}
