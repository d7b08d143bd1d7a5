// The import of a payroll system's transfer file through its window over the order list: the
// good lines become open orders, each faulty line is named with its reason and imports
// nothing of its own, the counts are said at the end, a retry after mending the faulty lines
// need not import the good ones twice, and a file that cannot be read is named.

#include "przelewy.h"

#include "transfers/importprzelewow.h"
#include "transfers/tfrmimportprzelewow.h"
#include "transfers/tfrmprzelewy.h"

#include <sys/codepage.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace przelewy;
using testenv::Button;

namespace {

// A record as the payroll system writes it; the account without its spaces.
QByteArray linia(const char *kwota = "12345", const char *symbol = "PRAC1", const char *konto = "27114020040000300201355387",
                 const char *data = "20100315", const char *typ = "110", const char *tresc = "\"Wynagrodzenie, marzec\"")
{
    // The arguments go in raw and the fields are joined by plain commas, so a comma inside an
    // argument adds a field: "12,50" as kwota becomes two. The text is field 12, the last one a
    // record must have. The leading QByteArray makes the whole chain a byte concatenation rather
    // than pointer arithmetic on literals.
    return QByteArray(typ) + "," + data + "," + kwota + ",10901014,0,\"61109010140000071219812874\",\"" + konto
           + "\",\"FIRMA||UL|MIASTO\",\"" + symbol + " KOWALSKI JAN||DŁUGA 1|00-950 WARSZAWA\",0,11402004," + tresc
           + ",\"\",\"\",\"51\"\r\n";
}

// The fixture opens the order list over a database with two counterparties, PRAC1 and PRAC2, with
// one account each. A test writes a file with plik(), runs it through the window with importuj(),
// then reads the stored orders through p and the messages through p.boxes.
class Import : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        a = p.kontrahent(QStringLiteral("PRAC1"), QStringLiteral("Jan Kowalski"));
        kontoA = p.kontoBankowe(a, kKontoA); // stored in groups with spaces
        b = p.kontrahent(QStringLiteral("PRAC2"), QStringLiteral("Anna Nowak"));
        p.kontoBankowe(b, kKontoB);
        // This answers a message box for which a test has queued no answer. For the question about
        // orders imported before, Yes means leaving them out, and the mended-file test below
        // relies on that.
        p.boxes.setFallback(Button::Yes);
        CPrzelew::vPrzelewyMDI();
    }
    void TearDown() override
    {
        // The child windows are closed and their pending events handled while the main window
        // still exists. The database behind them, in p, goes later still, with the fixture object
        // itself.
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    QString plik(const QByteArray &tresc)
    {
        // The name is the same at each call and the file is truncated, so a second call replaces
        // the content behind a path returned earlier. The QFile closes as the function returns,
        // which puts the bytes on disk before the import opens the file.
        const QString sciezka = p.folder.file(QStringLiteral("przelewy.txt"));
        QFile f(sciezka);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(tresc);
        return sciezka;
    }
    // The list's import of the file: its window shown, "Import" pressed from the keyboard.
    void importuj(const QString &sciezka)
    {
        // A failed ASSERT here leaves this helper only, not the test that called it, so the test's
        // own checks still run afterwards.
        ASSERT_TRUE(frmPrzelewy);
        frmPrzelewy->vImportuj(sciezka);
        QApplication::processEvents();
        ASSERT_TRUE(frmImportPrzelewow);
        EXPECT_FALSE(frmPrzelewy->isEnabled());
        // The QPointer turns null when the window is deleted, so a test can ask whether it is
        // still there. The panel's text is copied now because a finished import closes the window.
        okno = frmImportPrzelewow;
        sPnlImportu = okno->pnlImportu->text();
        // A disabled button means that the file could not be read. The window is then left open,
        // and the calling test has to examine and close it.
        if (!okno->btnWybierz->isEnabled())
            return;
        // The space key presses the button that has the focus, so the focus is set first; this
        // also shows that the import can be started without a mouse.
        okno->btnWybierz->setFocus();
        QTest::keyClick(okno->btnWybierz, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(frmImportPrzelewow, nullptr) << "the window closes after the import";
        EXPECT_TRUE(frmPrzelewy->isEnabled());
    }
    int zamowien() { return p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")).toInt(); }
    QString skrzynki() const { return p.boxes.texts().join(QLatin1Char('|')); }

    // Declared before glowne and therefore destroyed after it, so the windows do not outlive the
    // database they show.
    Przelewy p;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    QPointer<TfrmImportPrzelewow> okno;
    QString sPnlImportu;
    int a = 0, kontoA = 0, b = 0;
};

} // namespace

// One file goes through three imports: the first stores 10 orders, the second is cancelled, the
// third answers No and stores the 10 again.
TEST_F(Import, AGoodFileBecomesOpenOrdersAndARepeatedImportAsksFirst)
{
    QByteArray tresc;
    // Even lines are for PRAC1, odd ones for PRAC2. The first account is written with dashes while
    // the database has it with spaces, so the two can meet only by their digits. The last line, i
    // = 9, carries 5 grosze.
    for (int i = 0; i < 10; ++i)
        tresc += linia(i == 9 ? "5" : "12345", i % 2 ? "PRAC2" : "PRAC1",
                       i % 2 ? "20102055581111123456789012" : "27-1140-2004-0000-3002-0135-5387");
    const QString sciezka = plik(tresc);
    importuj(sciezka);
    EXPECT_EQ(sPnlImportu, QStringLiteral(" Liczba przelewów do zaimportowania: 10"));
    ASSERT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Przegrano przelewów : 10\n\nBłednych przelewów : 0"));
    EXPECT_EQ(zamowien(), 10);
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, WN, TERMIN_ZAPLATY, WARTOSC, "
                                       "WARTOSC_CALA, WPROWADZONY, TRESC1, WARTOSC_WYPLACONA, DATA_REALIZACJI, ZAZNACZ "
                                       "FROM PR_PRZELEWY ORDER BY ID ROWS 1")),
              QStringList{QStringLiteral("%1 %2 Import   2010-03-15T00:00:00.000Z 123.4500 123.4500 0 Wynagrodzenie 0.0000 null null")
                              .arg(a)
                              .arg(kontoA)})
        << "the text is cut at its comma; the account found by its digits";
    // The 5 grosze of the last line must be stored as 0.0500; an amount below one złoty keeps its
    // two decimal places.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT MIN(WARTOSC) FROM PR_PRZELEWY")), QStringList{QStringLiteral("0.0500")});
    EXPECT_EQ(DMP->quePrzelewy->recordCount(), 10) << "the list shows the new orders";

    // Again: asked first; Cancel imports nothing, No imports all ten again.
    for (const Button odpowiedz : {Button::Cancel, Button::No}) {
        // The boxes are emptied and the answer queued before the import starts, so box 0 is the
        // question and not a message of the previous pass.
        p.boxes.clear();
        p.boxes.answer(odpowiedz);
        importuj(sciezka);
        ASSERT_GE(p.boxes.count(), 1);
        EXPECT_TRUE(p.boxes.boxes()[0].text.startsWith(QStringLiteral("10 z 10 poprawnych przelewów tego pliku zaimportowano już")))
            << skrzynki().toStdString();
        EXPECT_EQ(p.boxes.boxes()[0].defaultButton, Button::Yes);
    }
    // 10 + 0 + 10. The total would be 30 if Cancel imported, and 10 if No left the known orders
    // out as Yes does.
    EXPECT_EQ(zamowien(), 20);
}

// A quote of the transfer text is written doubled inside its quoted field; it stays one quote
// of the text, and an empty quoted text stays empty.
TEST_F(Import, ADoubledQuoteInsideAQuotedFieldIsOneQuoteOfTheText)
{
    // Here pole is the field as it stands in the file, outer quotes included, and tresc is what
    // the order must hold. For the first row the outer quotes go and each inner pair shrinks to
    // one quote.
    const struct {
        const char *pole;
        const char *tresc;
    } przypadki[] = {
        {"\"Faktura \"\"ABC\"\" z marca\"", "Faktura \"ABC\" z marca"},
        {"\"\"\"Cytat\"\"\"", "\"Cytat\""},
        {"\"\"", ""},
        {"\"Premia \"\"Zima\"\", luty\"", "Premia \"Zima\""}, // a comma ends the field, also inside quotes
    };
    QByteArray tresc;
    for (const auto &c : przypadki)
        tresc += linia("100", "PRAC1", "27114020040000300201355387", "20100315", "110", c.pole);
    importuj(plik(tresc));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Przegrano przelewów : 4\n\nBłednych przelewów : 0")) << skrzynki().toStdString();
    QStringList oczekiwane;
    for (const auto &c : przypadki)
        oczekiwane << QString::fromUtf8(c.tresc);
    // COALESCE lets an empty text pass whether it is stored as an empty string or as null. The
    // comparison by position needs the ids to grow in the order of the file's lines.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT COALESCE(TRESC1, '') FROM PR_PRZELEWY ORDER BY ID")), oczekiwane);
}

TEST_F(Import, GoodLinesAreImportedAndEachFaultyOneNamesItself)
{
    // A row gives one faulty line, with its line end, and a piece of the reason its rejection must
    // contain. Most rows change one argument of linia(); the short ones are written out whole.
    const struct {
        const char *nazwa;
        QByteArray zla;
        const char *powod;
        const char *kartoteka; // the lookup's own message before the rejection, or nullptr
    } przypadki[] = {
        {"type", linia("100", "PRAC1", "27114020040000300201355387", "20100315", "120"), "pole 1 (typ komunikatu) „120” zamiast „110”",
         nullptr},
        {"date", linia("100", "PRAC1", "27114020040000300201355387", "20100230"), "pole 2 (data) „20100230”", nullptr},
        {"amount", linia("12.34"), "pole 3 (kwota w groszach) „12.34”", nullptr},
        // A decimal comma splits the amount and moves every later field on: the amount is named.
        {"amount with a comma", linia("12,50"), "pole 3 (kwota w groszach) „12,50” zapisano z przecinkiem; kwota w pliku "
                                                "jest liczbą groszy bez przecinka (12,50 zł to 1250)", nullptr},
        {"zero amount", linia("0"), "nie jest większe od zera", nullptr},
        {"amount beyond the largest", linia("1000000000000000"), "przekracza największą kwotę", nullptr},
        {"symbol", linia("100", "PRAC9"), "brak kontrahenta o symbolu JV „PRAC9”", "Brak kontrahenta o symbolu JV:    PRAC9"},
        {"unknown account", linia("100", "PRAC1", "20102055581111123456789013"), "brakuje konta",
         "W kartotece kont bankowych brakuje konta :  20102055581111123456789013"},
        {"another's account", linia("100", "PRAC1", "20102055581111123456789012"), "nie należy do kontrahenta", nullptr},
        {"empty line", "\r\n", "pusty wiersz", nullptr},
        // The count of fields in its Polish form.
        {"short line", "110,20100315,100\r\n", "3 pola zamiast co najmniej 12", nullptr},
        {"one field", "110\r\n", "1 pole zamiast co najmniej 12", nullptr},
        {"five fields", "110,20100315,100,1,2\r\n", "5 pól zamiast co najmniej 12", nullptr},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Without this the good lines of the previous row would count as imported before, and the
        // extra question would upset the number of boxes checked below.
        p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY"));
        p.boxes.clear();
        // The faulty line stands third, between good ones, so the order of 300 proves that the
        // import goes on after a rejection.
        importuj(plik(linia("100") + linia("200") + c.zla + linia("300")));
        const QStringList t = p.boxes.texts();
        // A rejection and the closing counts make two boxes; a lookup that reports its own miss
        // adds a third in front.
        ASSERT_EQ(t.size(), c.kartoteka ? 3 : 2) << skrzynki().toStdString();
        if (c.kartoteka) {
            EXPECT_EQ(t[0], QString::fromUtf8(c.kartoteka));
        }
        // The rejection is the last box but one in both cases: index 0 of two boxes, index 1 of
        // three.
        const QString odmowa = t[t.size() - 2];
        // The message quotes the line without its line end, hence trimmed(). For the empty line
        // nothing is left to quote, and only the fixed heading is compared here.
        EXPECT_TRUE(odmowa.startsWith(QStringLiteral("Błędna struktura pliku  lub błędne dane \nNie dopisano przelewu\n\n")
                                      + sys::fromCp1250(c.zla).trimmed()))
            << odmowa.toStdString();
        EXPECT_TRUE(odmowa.contains(QStringLiteral("Wiersz 3: ") )) << odmowa.toStdString();
        EXPECT_TRUE(odmowa.contains(QString::fromUtf8(c.powod))) << odmowa.toStdString();
        EXPECT_EQ(t.last(), QStringLiteral("Przegrano przelewów : 3\n\nBłednych przelewów : 1"));
        EXPECT_EQ(p.wiersze(QStringLiteral("SELECT WARTOSC FROM PR_PRZELEWY ORDER BY WARTOSC")),
                  (QStringList{QStringLiteral("1.0000"), QStringLiteral("2.0000"), QStringLiteral("3.0000")}));
    }

    // The faulty line mended and the file imported again: the three imported before are left
    // out (the default answer), the mended one is imported; two equal lines in one file stay two.
    p.boxes.clear();
    // The last row left 1.00, 2.00 and 3.00 in the database. Of the five lines, 100, 200 and one
    // 300 match those; the 400 and the second 300 do not. So the question says 3 of 5 and two
    // orders are added, which gives five.
    importuj(plik(linia("100") + linia("200") + linia("400") + linia("300") + linia("300")));
    ASSERT_EQ(p.boxes.count(), 2) << skrzynki().toStdString();
    EXPECT_TRUE(p.boxes.boxes()[0].text.startsWith(QStringLiteral("3 z 5 poprawnych")));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Przegrano przelewów : 2\n\nBłednych przelewów : 0"));
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT WARTOSC FROM PR_PRZELEWY ORDER BY WARTOSC")),
              (QStringList{QStringLiteral("1.0000"), QStringLiteral("2.0000"), QStringLiteral("3.0000"), QStringLiteral("3.0000"),
                           QStringLiteral("4.0000")}));
}

TEST_F(Import, AFileThatCannotBeReadIsNamedAndImportsNothing)
{
    // The first path names a file that was not created, the second a file of no bytes. Both must
    // end in the same way: one message and no import.
    for (const QString &sciezka : {p.folder.file(QStringLiteral("brak.txt")), plik(QByteArray())}) {
        SCOPED_TRACE(sciezka.toStdString());
        p.boxes.clear();
        importuj(sciezka);
        ASSERT_EQ(p.boxes.count(), 1) << skrzynki().toStdString();
        EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Plik ") + QFileInfo(sciezka).fileName() + QStringLiteral(": ")))
            << p.boxes.last().text.toStdString();
        // importuj() returned early with the window open, so the test closes it here and checks
        // that the list is enabled again.
        ASSERT_TRUE(okno);
        EXPECT_FALSE(okno->btnWybierz->isEnabled());
        okno->close();
        QApplication::processEvents();
        EXPECT_TRUE(frmPrzelewy->isEnabled());
    }
    EXPECT_EQ(zamowien(), 0);
}

TEST_F(Import, FilesInCodePage1250OrWithAByteOrderMark)
{
    // The text has no comma, since a comma would end the field, and it has Polish letters and a
    // dash whose bytes differ between the two encodings.
    const QString tekst = QStringLiteral("\"Wypłata – źdźbło\"");
    for (const QByteArray &zapis :
         {linia("100", "PRAC1", "27114020040000300201355387", "20100315", "110", sys::toCp1250(tekst)),
          QByteArray("\xEF\xBB\xBF") + linia("100", "PRAC1", "27114020040000300201355387", "20100315", "110", tekst.toUtf8())}) {
        // The order of the previous pass is removed, so the query below returns one row and no
        // question about a repeated import appears.
        p.sql(QStringLiteral("DELETE FROM PR_PRZELEWY"));
        importuj(plik(zapis));
        EXPECT_EQ(p.wiersze(QStringLiteral("SELECT TRESC1 FROM PR_PRZELEWY")), QStringList{QStringLiteral("Wypłata – źdźbło")});
    }
}
