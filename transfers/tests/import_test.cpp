// The import of a payroll system's transfer file: the file is checked whole before anything
// is written, a faulty line names itself and imports nothing, and a file imported before is
// recognised.

#include "przelewy.h"

#include "transfers/importprzelewow.h"

#include <sys/codepage.h>

#include <QFile>
#include <gtest/gtest.h>

using namespace przelewy;

namespace {

struct Import : Przelewy {
    int a = 0, kontoA = 0, b = 0;
    Import()
    {
        a = kontrahent(QStringLiteral("PRAC1"), QStringLiteral("Jan Kowalski"));
        kontoA = kontoBankowe(a, kKontoA); // stored in groups with spaces
        b = kontrahent(QStringLiteral("PRAC2"), QStringLiteral("Anna Nowak"));
        kontoBankowe(b, kKontoB);
    }
    QString plik(const QByteArray &tresc)
    {
        const QString p = folder.file(QStringLiteral("przelewy.txt"));
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(tresc);
        return p;
    }
    int zamowien() { return wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")).toInt(); }
};

// A record as the payroll system writes it; the account without its spaces.
QByteArray linia(const char *kwota = "12345", const char *symbol = "PRAC1", const char *konto = "27114020040000300201355387",
                 const char *data = "20100315", const char *typ = "110", const char *tresc = "\"Wynagrodzenie, marzec\"")
{
    return QByteArray(typ) + "," + data + "," + kwota + ",10901014,0,\"61109010140000071219812874\",\"" + konto
           + "\",\"FIRMA||UL|MIASTO\",\"" + symbol + " KOWALSKI JAN||DŁUGA 1|00-950 WARSZAWA\",0,11402004," + tresc
           + ",\"\",\"\",\"51\"\r\n";
}

} // namespace

TEST(ImportPrzelewow, AGoodFileBecomesOpenOrdersAndIsRecognisedWhenImportedAgain)
{
    Import p;
    QByteArray tresc;
    for (int i = 0; i < 10; ++i)
        tresc += linia(i == 9 ? "5" : "12345", i % 2 ? "PRAC2" : "PRAC1",
                       i % 2 ? "20102055581111123456789012" : "27-1140-2004-0000-3002-0135-5387");
    QString blad;
    const QList<importprzelewow::Linia> linie = importprzelewow::analizuj(p.plik(tresc), &blad);
    ASSERT_EQ(linie.size(), 10) << blad.toStdString();
    EXPECT_EQ(importprzelewow::iJuzZaimportowane(linie), 0);
    ASSERT_TRUE(importprzelewow::bZapisz(linie, &blad)) << blad.toStdString();
    EXPECT_EQ(p.zamowien(), 10);
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, WN, TERMIN_ZAPLATY, WARTOSC, "
                                       "WARTOSC_CALA, WPROWADZONY, TRESC1, WARTOSC_WYPLACONA, DATA_REALIZACJI, ZAZNACZ "
                                       "FROM PR_PRZELEWY ORDER BY ID ROWS 1")),
              QStringList{QStringLiteral("%1 %2 Import   2010-03-15T00:00:00.000Z 123.4500 123.4500 0 Wynagrodzenie 0.0000 null null")
                              .arg(p.a)
                              .arg(p.kontoA)})
        << "the text is cut at its comma; the account found by its digits";
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT MIN(WARTOSC) FROM PR_PRZELEWY")), QStringList{QStringLiteral("0.0500")});
    EXPECT_EQ(importprzelewow::iJuzZaimportowane(linie), 10);
}

TEST(ImportPrzelewow, OneFaultyLineImportsNothingAndNamesItself)
{
    struct Przypadek {
        const char *nazwa;
        QByteArray zla;
        const char *komunikat;
    } przypadki[] = {
        {"type", linia("100", "PRAC1", "27114020040000300201355387", "20100315", "120"), "pole 1 (typ komunikatu) „120” zamiast „110”"},
        {"date", linia("100", "PRAC1", "27114020040000300201355387", "20100230"), "pole 2 (data) „20100230”"},
        {"amount", linia("12.34"), "pole 3 (kwota w groszach) „12.34”"},
        {"zero amount", linia("0"), "nie jest większe od zera"},
        {"symbol", linia("100", "PRAC9"), "brak kontrahenta o symbolu JV „PRAC9”"},
        {"unknown account", linia("100", "PRAC1", "20102055581111123456789013"), "brakuje konta"},
        {"another's account", linia("100", "PRAC1", "20102055581111123456789012"), "nie należy do kontrahenta"},
        {"empty line", "\r\n", "pusty wiersz"},
        {"short line", "110,20100315,100\r\n", "3 pól zamiast co najmniej 12"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Import p;
        QString blad;
        const QList<importprzelewow::Linia> linie = importprzelewow::analizuj(p.plik(linia() + linia() + c.zla + linia()), &blad);
        EXPECT_TRUE(linie.isEmpty());
        EXPECT_TRUE(blad.startsWith(QStringLiteral("Plik przelewy.txt, wiersz 3: "))) << blad.toStdString();
        EXPECT_TRUE(blad.contains(QString::fromUtf8(c.komunikat))) << blad.toStdString();
        EXPECT_EQ(p.zamowien(), 0);
    }
}

TEST(ImportPrzelewow, FilesInCodePage1250OrWithAByteOrderMark)
{
    Import p;
    const QString tekst = QStringLiteral("\"Wypłata – źdźbło\"");
    for (const QByteArray &zapis :
         {linia("100", "PRAC1", "27114020040000300201355387", "20100315", "110", sys::toCp1250(tekst)),
          QByteArray("\xEF\xBB\xBF") + linia("100", "PRAC1", "27114020040000300201355387", "20100315", "110", tekst.toUtf8())}) {
        QString blad;
        const QList<importprzelewow::Linia> linie = importprzelewow::analizuj(p.plik(zapis), &blad);
        ASSERT_EQ(linie.size(), 1) << blad.toStdString();
        EXPECT_EQ(linie[0].sTresc, QStringLiteral("Wypłata – źdźbło"));
    }
}
