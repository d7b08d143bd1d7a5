// Deviations of a month between the goods value of complete purchase invoices and their
// receipts: the rows (several receipts on one invoice summed), the deviation document posted
// as the amounts fall, a second run replacing the first in one piece of work, and a refusal
// that leaves the earlier document as it was.

#include "faktury.h"

#include "vatbook/odchylenia.h"

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Five invoices are prepared so that just two of them, A/1 and B/2, show a deviation in month 3.
// Each of the other three fails one condition, so a row for any of them points at the condition
// that stopped working.
class Odchylenia : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.konto(QStringLiteral("300"));
        f.konto(QStringLiteral("330"));
        // Feature 3 marks the goods lines and document code 5 the deviation documents. The helpers
        // below repeat both numbers, so they have to be changed together.
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET ID_KODU_DOK_ODCHYLEN = 5, KONTO_ODCHYLEN_PZ = '300', "
                             "KONTO_ODCHYLEN_FAKT = '330', ID_CECHY_TOWAROW = 3, CZY_PZ_Z_XQ = 0"));
        mag = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
        rej = f.rejestr(1, QStringLiteral("Zakupy towarów"));
        // Goods of 87.70 against a receipt of 100.00: a deviation of -12.30.
        a = faktura("A/1", "87.70", 1, 3);
        f.przyjecie(false, mag, 7, QStringLiteral("100.00"), a);
        // Two receipts on one invoice, 60.00 + 40.50 = 100.50 against 100.00, so -0.50 is expected
        // once and not a row for each receipt.
        b = faktura("B/2", "100.00", 1, 3);
        f.przyjecie(false, mag, 8, QStringLiteral("60.00"), b);
        f.przyjecie(false, mag, 9, QStringLiteral("40.50"), b);
        // The receipt equals the goods, the difference is zero and no row may appear.
        const int c = faktura("C/3", "55.00", 1, 3);
        f.przyjecie(false, mag, 10, QStringLiteral("55.00"), c);
        // The amounts differ, but the invoice is not marked complete (KOMPLET_PZ = 0).
        const int d = faktura("D/4", "10.00", 0, 3);
        f.przyjecie(false, mag, 11, QStringLiteral("20.00"), d);
        // Complete and different, but completed in month 4, so it is not a deviation of month 3.
        const int e = faktura("E/5", "10.00", 1, 4);
        f.przyjecie(false, mag, 12, QStringLiteral("20.00"), e);
    }

    // A purchase invoice with its goods line (feature 3) and a cost line (feature 4).
    int faktura(const char *nr, const char *towary, int komplet, int miesiac)
    {
        // Each invoice is entered in period 3, and the month argument goes into ID_OKRESU_KOMPL.
        // That separates the two: E/5 lies in period 3 and still has to be left out, because the
        // month of completion decides.
        const int id = f.faktura(false, rej, QString::fromLatin1(nr), 3);
        f.sql(QStringLiteral("UPDATE DOK_FZ SET KOMPLET_PZ = ?, ID_OKRESU_KOMPL = ? WHERE ID = ?"), {komplet, miesiac, id});
        // The second line, 50.00 with feature 4, is there to be ignored. If it were counted, A/1
        // would come out as 137.70 instead of 87.70.
        for (const auto &[cecha, netto] : {std::pair{3, QString::fromLatin1(towary)}, std::pair{4, QStringLiteral("50.00")}})
            f.sql(QStringLiteral("INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ID_CECHA1, ODLICZANIE, NETTO, VAT, BRUTTO) "
                                 "VALUES (GEN_ID(GEN_RE_FZ_ID, 1), ?, 1, 1, ?, '2', CAST(? AS NUMERIC(15,2)), 0, CAST(? AS NUMERIC(15,2)))"),
                  {id, cecha, netto, netto});
        return id;
    }

    // Flattens each posting of a document into one string: debit account, credit account, amount,
    // text, number and day, in the order of LP. The accounts are inner-joined, so a posting
    // without one of them would be absent from the list.
    QStringList dekrety(int dok)
    {
        return f.wiersze(QStringLiteral("SELECT w.NAZWA_WYSWIETLANA, m.NAZWA_WYSWIETLANA, CAST(d.KWOTA AS NUMERIC(15,2)), d.TRESC, "
                                        "d.NR_RACH, EXTRACT(DAY FROM d.DATA_OP_GOSP) FROM JV_DEKRETY d "
                                        "JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA "
                                        "WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                         {dok});
    }
    // Counts the deviation documents of all months by their code and description, which shows
    // whether a run added, replaced or left one.
    int dokumentowOdchylen()
    {
        return f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND OPIS = 'OPIS ODCHYLENIA'")).toInt();
    }

    Faktury f;
    int mag = 0, rej = 0, a = 0, b = 0;
};

TEST_F(Odchylenia, RowsSumTheReceiptsOfAnInvoice)
{
    QStringList w;
    // The two sums are brought to two decimals for comparison, while the deviation is printed as
    // it comes, so its own scale is tested too.
    for (const auto &r : COdchylenia().wiersze(3))
        w << QStringLiteral("%1 [%2] %3 %4 %5 %6")
                 .arg(r.nrFaktury, r.nrPz, r.wartoscFaktury.rescaled(2).toString(), r.wartoscPz.rescaled(2).toString(),
                      r.odchylenie.toString(), r.magazyn);
    // The deviation is the invoice minus its receipts, so it is negative when more was received
    // than invoiced.
    EXPECT_EQ(w, (QStringList{QStringLiteral("A/1 [7] 87.70 100.00 -12.30 M01"), QStringLiteral("B/2 [8, 9] 100.00 100.50 -0.50 M01")}));
    // The materials program's receipts are the source when the parameters say so: none here.
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = 1"));
    EXPECT_TRUE(COdchylenia().wiersze(3).empty());
}

// The steps build on each other: the document of the first run is kept, then replaced, and the
// replacement then has to survive a failed third run. They can't be reordered or split without
// preparing that state again.
TEST_F(Odchylenia, TheDocumentPostsEachDeviationAndASecondRunReplacesIt)
{
    // A positive result is the ID of the new document; 0 means that the run wrote none. On failure
    // the messages shown so far are printed, as they tell why.
    const int dok = COdchylenia().iUtworzDokument(3, ksiegi::kRok);
    ASSERT_GT(dok, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // A negative deviation keeps its sign on the same two accounts, 300 and 330, instead of
    // swapping them. The closing 31 is the last day of the month.
    EXPECT_EQ(dekrety(dok), (QStringList{QStringLiteral("300 330 -12.30 Odchylenia PZ 7  i faktury : A/1 A/1 31"),
                                         QStringLiteral("300 330 -0.50 Odchylenia PZ 8, 9  i faktury : B/2 B/2 31")}));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU, INDEKS_RDOK, CAST(DATA_DOKUMENTU AS DATE) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("3 3 %1-03-31").arg(ksiegi::kRok)});

    // Declining the deletion stops and keeps the first document.
    f.boxes.answer(Button::Yes).answer(Button::No);
    EXPECT_EQ(COdchylenia().iUtworzDokument(3, ksiegi::kRok), 0);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie usunięto dekretów"));
    EXPECT_EQ(dokumentowOdchylen(), 1);

    // The receipt changes; the second run replaces the document.
    f.sql(QStringLiteral("UPDATE RE_PZ SET WARTOSC = 90 WHERE NR_DOKUMENTU = 7"));
    f.boxes.answer(Button::Yes).answer(Button::Yes);
    // With the receipt at 90 the deviation of A/1 becomes 87.70 - 90.00 = -2.30, which tells the
    // new postings from the old ones.
    const int drugi = COdchylenia().iUtworzDokument(3, ksiegi::kRok);
    ASSERT_GT(drugi, 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dokumentowOdchylen(), 1);
    // The first ID is gone, so the document was deleted and written anew, not updated in place.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 0);
    EXPECT_EQ(dekrety(drugi).first().section(QLatin1Char(' '), 2, 2), QStringLiteral("-2.30"));

    // A posting the ledger refuses: nothing of the third run is left, the second stays whole.
    f.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA_ODCH 'odmowa odchylenia'"));
    // The trigger refuses B/2 alone. The posting of A/1 comes before it, so the run fails halfway,
    // after the old document has been deleted and part of the new one written.
    f.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_ODCH_BI FOR JV_DEKRETY BEFORE INSERT AS BEGIN "
                         "IF (NEW.KWOTA = -0.50) THEN EXCEPTION TEST_ODMOWA_ODCH; END"));
    // Without this grant KELM could be stopped by a missing permission instead of the exception,
    // and the message checked below would be a different one.
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA_ODCH TO KELM"));
    f.boxes.answer(Button::Yes).answer(Button::Yes);
    EXPECT_EQ(COdchylenia().iUtworzDokument(3, ksiegi::kRok), 0);
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("odmowa odchylenia"))) << f.boxes.last().text.toStdString();
    EXPECT_EQ(dokumentowOdchylen(), 1);
    // Both postings of the second document are back, so its deletion was undone together with the
    // unfinished third run.
    EXPECT_EQ(dekrety(drugi).size(), 2);
}

TEST_F(Odchylenia, AMonthWithoutDeviationsOrWithoutTheCodeWritesNothing)
{
    // No invoice of the fixture was completed in month 5.
    EXPECT_EQ(COdchylenia().iUtworzDokument(5, ksiegi::kRok), 0);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie występują odchylenia dla wybranego m-ca"));
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET ID_KODU_DOK_ODCHYLEN = 0"));
    // Month 3 does have deviations, so here the missing document code is what stops the run.
    EXPECT_EQ(COdchylenia().iUtworzDokument(3, ksiegi::kRok), 0);
    EXPECT_TRUE(f.boxes.texts().contains(QStringLiteral("Nie wstawiono w Parametrach KODU DOKUMENTU ODCHULEŃ")));
    EXPECT_EQ(dokumentowOdchylen(), 0);
}

} // namespace

#include "vatbook/tfrmodchyleniapz.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The window's printout of March read back: its mark, the captions, both invoices and the
// total of the deviations summed here.
TEST_F(Odchylenia, TheWindowPrintsTheMonthsDeviations)
{
    TfrmOdchylenia_PZ okno;
    // The list counts from 0, so index 2 is March and iMiesiac gives 3.
    okno.cmbMiesiac->setCurrentIndex(2);
    EXPECT_EQ(okno.iMiesiac(), 3);
    const QString plik = f.folder.file(QStringLiteral("odchylenia.pdf"));
    {
        // Lives just for this block: it has to exist when the button is pressed, and the PDF is
        // read after it has gone.
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    // Reading the text back needs the pdftotext tool. Where it is missing the test ends here, with
    // the page count already checked.
    if (!testenv::requirePdftotext())
        return;
    const QString t = testenv::pdfText(plik);
    // Starts at zero with two decimals, so the sum of -12.30 and -0.50 prints as -12.80. The
    // printout has to show the same total with a decimal comma.
    sys::Decimal suma(0, 2);
    for (const auto &r : COdchylenia().wiersze(3))
        suma += r.odchylenie;
    EXPECT_EQ(suma.toString(), QStringLiteral("-12.80"));
    // Spaces are removed from both sides before comparing, because text taken from a PDF need not
    // keep its spacing: "R a z e m" is looked for as "Razem".
    for (const QString &s : {QStringLiteral("( R2 )"), QStringLiteral("Zestawienie   odchyleń Faktur -  PZ"), QStringLiteral("Różnica"),
                             QStringLiteral("A/1"), QStringLiteral("B/2"), QStringLiteral("-12,30"), QStringLiteral("R a z e m"),
                             QStringLiteral("-12,80"), QStringLiteral("Marzec")})
        EXPECT_TRUE(QString(t).remove(QLatin1Char(' ')).contains(QString(s).remove(QLatin1Char(' ')))) << s.toStdString() << "\n"
                                                                                                       << t.toStdString();

    // A month without deviations says so and prints nothing.
    okno.cmbMiesiac->setCurrentIndex(4);
    okno.btnDrukuj->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie występują odchylenia dla wybranego m-ca"));
}

} // namespace
