// The printed VAT-7 return read back by pdftotext: the boxes' amounts and totals, the marks of
// the purpose and the requests, Polish letters, and the pages each year's form has.

#include "faktury.h"

#include "vatbook/tfrmvat7.h"
#include "vatbook/wydrukvat7.h"

#include "corelib/printing/tfrmpreview.h"

#include <report/report.h>

#include <fb/query.h>

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

QString tekstPdf(const QString &plik)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed line that holds the text.
QString linia(const QString &tekst, const QString &szukany)
{
    for (const QString &l : tekst.split(QLatin1Char('\n')))
        if (l.contains(szukany))
            return l.simplified();
    return QStringLiteral("(brak: ") + szukany + QLatin1Char(')');
}

struct Wydruk : Faktury {
    void deklaracja(int rok, int korekta, const char *wniosek1)
    {
        sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ID_OKRESU, ROK, MC, KOREKTA, WERSJA, BLOKADA, WNIOSEK1, WNIOSEK2, IMIE, NAZWISKO, "
                           "DATA_WYPELNIENIA, NIP_FIRMY, NAZWA_PELNA, URZAD_SKARBOWY, MIEJSCOWOSC, P1, P3, C29, C30, C52, C61, C62) "
                           "VALUES (GEN_ID(GEN_RE_VAT7_ID, 1), 3, ?, 3, ?, 10, 0, ?, '2', 'Jolanta', 'Żółkiewska', '2010-04-20', "
                           "'521-000-11-22', 'Przedsiębiorstwo Handlowe „Wisła”', 'Drugi Urząd Skarbowy Łódź-Bałuty', 'Łódź', "
                           "1, 0, 16446, 3618, 4000, 382, 382)"),
            {rok, korekta, wniosek1 ? QVariant(QString::fromLatin1(wniosek1)) : QVariant()});
        DM->queVAT7->close();
        DM->queVAT7->open();
        DM->queVAT7->last();
    }
    QString drukuj(int strona, int rok)
    {
        const QString plik = folder.file(QStringLiteral("vat7-%1.pdf").arg(strona));
        QString blad;
        EXPECT_TRUE(vat::bEksportujVAT7(strona, rok, plik, &blad)) << blad.toStdString();
        return tekstPdf(plik);
    }
};

} // namespace

TEST(WydrukVAT7, TheTwoPagesOfA2011ReturnCarryItsBoxesMarksAndLetters)
{
    Wydruk w;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    w.deklaracja(2011, 2, nullptr);
    const QString s1 = w.drukuj(1, 2011);
    EXPECT_TRUE(s1.contains(QStringLiteral("VAT-7 (12)")));
    EXPECT_TRUE(s1.contains(QStringLiteral("DEKLARACJA DLA PODATKU OD TOWARÓW I USŁUG za 3 / 2011")) ||
                s1.contains(QStringLiteral("DEKLARACJA  DLA  PODATKU  OD  TOWARÓW  I  USŁUG  za  3 / 2011")))
        << s1.toStdString();
    EXPECT_TRUE(linia(s1, QStringLiteral("Urząd skarbowy")).endsWith(QStringLiteral("Drugi Urząd Skarbowy Łódź-Bałuty")));
    EXPECT_TRUE(linia(s1, QStringLiteral("Nazwa pełna")).contains(QStringLiteral("Przedsiębiorstwo Handlowe „Wisła”")));
    EXPECT_EQ(linia(s1, QStringLiteral("2. korekta deklaracji")), QStringLiteral("X 2. korekta deklaracji"));
    EXPECT_EQ(linia(s1, QStringLiteral("1. złożenie deklaracji")), QStringLiteral("1. złożenie deklaracji"));
    EXPECT_TRUE(linia(s1, QStringLiteral("29. Stawka 22% albo 23%")).endsWith(QStringLiteral(" 16446")));
    EXPECT_TRUE(linia(s1, QStringLiteral("30. Stawka 22% albo 23%")).endsWith(QStringLiteral(" 3618")));
    EXPECT_TRUE(linia(s1, QStringLiteral("44. Zwrot odliczonej")).endsWith(QStringLiteral(" 0"))) << "box 44 on page 1 of this form";

    const QString s2 = w.drukuj(2, 2011);
    EXPECT_TRUE(linia(s2, QStringLiteral("46. Razem – podatek należny")).endsWith(QStringLiteral(" 3618"))) << s2.toStdString();
    EXPECT_TRUE(linia(s2, QStringLiteral("55. Razem kwota podatku naliczonego")).endsWith(QStringLiteral(" 4000")));
    EXPECT_TRUE(linia(s2, QStringLiteral("60. Nadwyżka podatku naliczonego")).endsWith(QStringLiteral(" 382")));
    EXPECT_EQ(linia(s2, QStringLiteral("art. 119")), QStringLiteral("X art. 119 ustawy"));
    EXPECT_EQ(linia(s2, QStringLiteral("art. 122")), QStringLiteral("art. 122 ustawy"));
    const QStringList nie = s2.split(QLatin1Char('\n')).filter(QStringLiteral("2. nie"));
    ASSERT_EQ(nie.size(), 2);
    EXPECT_EQ(nie[0].simplified(), QStringLiteral("X 2. nie")) << "an empty request prints as no";
    EXPECT_TRUE(linia(s2, QStringLiteral("Nazwisko")).endsWith(QStringLiteral("Żółkiewska")));
    EXPECT_TRUE(linia(s2, QStringLiteral("Data wypełnienia")).endsWith(QStringLiteral("20-04-2010")));
}

TEST(WydrukVAT7, EachYearsFormHasItsPagesAndALaterYearIsRefusedWithItsReason)
{
    struct Przypadek {
        int strona, rok;
        bool jest;
        const char *powod;
    } przypadki[] = {
        {1, 2009, true, ""},  {2, 2009, true, ""}, {3, 2009, false, "ma dwie strony"},
        {3, 2010, true, ""},  {3, 2011, false, "ma dwie strony"},
        {1, 2012, false, "nie ma wzoru formularza VAT-7 na rok 2012"}, {3, 2012, true, ""},
    };
    Wydruk w;
    w.deklaracja(2010, 1, "1");
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.strona).arg(c.rok).toStdString());
        QString powod;
        EXPECT_EQ(vat::raportVAT7(c.strona, c.rok, &powod) != nullptr, c.jest);
        EXPECT_TRUE(powod.contains(QString::fromUtf8(c.powod))) << powod.toStdString();
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    // The 2009 form numbers the same amounts otherwise.
    const QString s = w.drukuj(1, 2009);
    EXPECT_TRUE(s.contains(QStringLiteral("VAT-7 (10)")));
    EXPECT_TRUE(linia(s, QStringLiteral("28. Stawka 22%")).endsWith(QStringLiteral(" 0"))) << s.toStdString();
}

// A bookkeeper asking for a form the program lacks is told why nothing prints.
TEST(WydrukVAT7, ThePageChoiceSaysWhyAPageDoesNotPrint)
{
    Wydruk w;
    TfrmWydrukVAT7 okno(nullptr, 2012);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Deklaracja"));
    EXPECT_EQ(okno.iStrona(), 1);
    okno.btnDrukujClick();
    ASSERT_EQ(w.boxes.count(), 1);
    EXPECT_TRUE(w.boxes.last().text.contains(QStringLiteral("nie ma wzoru formularza VAT-7 na rok 2012")));
    EXPECT_EQ(frmPreview, nullptr);
}
