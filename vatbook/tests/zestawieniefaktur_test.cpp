// The invoice statement (R1): materials in transit and non-deductible VAT of purchases, the
// completeness filter hiding rows but keeping their running numbers and their place in the
// totals, exact sums at large amounts, and the printout read back.

#include "faktury.h"

#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/zestawieniefaktur.h"

#include "counterparties/tdmkontr.h"
#include "counterparties/tfrmkontrahent.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Holds the invoice statement's database fixture and a purchase register for each test. The
// purchase invoices come from dane(), so a test that doesn't call it starts without them.
class ZestawienieFaktur : public ::testing::Test {
protected:
    Faktury f;
    // Has to stay below f: members are initialised in the order they are declared, and this
    // initialiser already calls f.
    int rej = f.rejestr(1, QStringLiteral("Zakupy R1"));

    // A purchase invoice of month 3 with its register amounts and completeness.
    int faktura(const char *nr, const char *netto, const char *vat, int komplet, int okresKompl, bool nieodl = false)
    {
        const int id = f.faktura(false, rej, QString::fromLatin1(nr), 3);
        // The amounts travel as text and are cast to NUMERIC(15,2) by the server, so no binary
        // floating point touches them. Gross is added up there too: 123456789.01 + 28395061.47 =
        // 151851850.48.
        f.sql(QStringLiteral("UPDATE DOK_FZ SET NETTO_REJ = CAST(? AS NUMERIC(15,2)), VAT_REJ = CAST(? AS NUMERIC(15,2)), "
                             "BRUTTO_REJ = CAST(? AS NUMERIC(15,2)) + CAST(? AS NUMERIC(15,2)), KOMPLET_PZ = ?, ID_OKRESU_KOMPL = ? "
                             "WHERE ID = ?"),
              {QString::fromLatin1(netto), QString::fromLatin1(vat), QString::fromLatin1(netto), QString::fromLatin1(vat), komplet,
               okresKompl, id});
        // One register line carries the same amounts as the invoice header, so both sources agree.
        // ODLICZANIE "1" marks the VAT as not deducted, "2" stands for the ordinary case.
        f.sql(QStringLiteral("INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                             "VALUES (GEN_ID(GEN_RE_FZ_ID, 1), ?, 1, 1, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                             "CAST(? AS NUMERIC(15,2)) + CAST(? AS NUMERIC(15,2)))"),
              {id, nieodl ? QStringLiteral("1") : QStringLiteral("2"), QString::fromLatin1(netto), QString::fromLatin1(vat),
               QString::fromLatin1(netto), QString::fromLatin1(vat)});
        return id;
    }
    void dane()
    {
        faktura("A/1", "123456789.01", "28395061.47", 1, 3);    // complete in its month
        faktura("B/2", "200.00", "46.00", 0, 4);                // in transit
        faktura("C/3", "300.00", "69.00", 3, 0);                // a register without receipts: never in transit
        // KOMPLET_PZ is 1, yet the completing period 5 lies after the invoice's month 3, so for
        // March the goods still count as in transit.
        faktura("D/4", "400.00", "92.00", 1, 5, true);          // in transit, VAT not deducted
    }
    // The order is VAT, net, gross. Rescaling to two places makes a zero sum read "0.00", so the
    // expected strings don't depend on the scale a sum happens to have.
    static QString k(const CZestawienieFaktur::Kwoty &x)
    {
        return x.vat.rescaled(2).toString() + QLatin1Char(' ') + x.netto.rescaled(2).toString() + QLatin1Char(' ') +
               x.brutto.rescaled(2).toString();
    }
};

TEST_F(ZestawienieFaktur, TheCompletenessFilterLeavesGapsAndTheTotals)
{
    dane();
    CZestawienieFaktur z;
    z.iOd = z.iDo = 3;
    z.vWczytaj(dmMain->dbGlowna);
    QStringList w;
    for (const auto &r : z.wiersze)
        w << QStringLiteral("%1 %2%3%4").arg(r.lp).arg(r.nrFaktury, r.materialyWDrodze ? QStringLiteral(" M-d") : QString(),
                                                        r.vatNieodliczany ? QStringLiteral(" Vat-nieod.") : QString());
    EXPECT_EQ(w, (QStringList{"1 A/1", "2 B/2 M-d", "3 C/3", "4 D/4 M-d Vat-nieod."}));
    // Exact at nine digits before the point.
    EXPECT_EQ(k(z.razem), QStringLiteral("28395268.47 123457689.01 151852957.48"));
    // B/2 and D/4 together: VAT 46 + 92 = 138, net 200 + 400 = 600, gross 246 + 492 = 738.
    EXPECT_EQ(k(z.wDrodze), QStringLiteral("138.00 600.00 738.00"));
    EXPECT_EQ(k(z.nieodliczany), QStringLiteral("92.00 400.00 492.00"));

    // The same object is loaded a second time on purpose: rows and sums have to be replaced, since
    // adding to the first load would double the totals checked below.
    z.bNiekompletne = true;
    z.vWczytaj(dmMain->dbGlowna);
    w.clear();
    for (const auto &r : z.wiersze)
        w << QStringLiteral("%1 %2").arg(r.lp).arg(r.nrFaktury);
    EXPECT_EQ(w, (QStringList{"2 B/2", "4 D/4"}));
    // Still the total of all four invoices, hidden ones included: VAT 28395061.47 + 46 + 69 + 92,
    // net 123456789.01 + 200 + 300 + 400.
    EXPECT_EQ(k(z.razem), QStringLiteral("28395268.47 123457689.01 151852957.48"));
    EXPECT_EQ(k(z.wDrodze), QStringLiteral("138.00 600.00 738.00"));
    EXPECT_EQ(z.sFiltr(), QStringLiteral(" -Faktury niekompletne- "));

    // Sales never mark transit or non-deductible VAT.
    CZestawienieFaktur s;
    s.bZakup = false;
    s.iOd = s.iDo = 3;
    // With the filter on, the single sales invoice must still be listed, although it isn't marked
    // as in transit: the filter has no effect on sales.
    s.bNiekompletne = true;
    const int fs = f.faktura(true, f.rejestr(4, QStringLiteral("Sprzedaż R1"), 2), QStringLiteral("S/1"), 3);
    f.sql(QStringLiteral("UPDATE DOK_FS SET NETTO_REJ = 10, VAT_REJ = 2.3, BRUTTO_REJ = 12.3 WHERE ID = ?"), {fs});
    s.vWczytaj(dmMain->dbGlowna);
    // Stops the test here if the row is missing, because the next line reads element 0.
    ASSERT_EQ(s.wiersze.size(), 1u);
    EXPECT_FALSE(s.wiersze[0].materialyWDrodze);
    EXPECT_EQ(k(s.nieodliczany), QStringLiteral("0.00 0.00 0.00"));
}

TEST_F(ZestawienieFaktur, ThePrintoutReadsBackWithItsTotals)
{
    dane();
    TfrmZestawieniaFaktury okno;
    // The month lists count from zero, so index 2 is March, the month of the invoices and the
    // "Marzec 2010" looked for in the printout.
    okno.cmbOd->setCurrentIndex(2);
    okno.cmbDo->setCurrentIndex(2);
    // A shortcut matching no counterparty exactly chooses none.
    okno.edtSkrot->setText(QStringLiteral("Hurt"));
    okno.vSzukajKontrahenta();
    // With -1 no counterparty narrows the statement, and the printout below shows the gross total
    // of all four invoices.
    EXPECT_EQ(okno.iKontrahent, -1);
    EXPECT_TRUE(okno.edtSkrot->text().isEmpty());
    const QString plik = f.folder.file(QStringLiteral("r1.pdf"));
    {
        // The print button has to be pressed while this object lives; its block ends before the
        // file is read back.
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    // Without pdftotext the test ends here, having checked just the choice of counterparty and the
    // page count.
    if (!testenv::requirePdftotext())
        return;
    // Spaces in text taken out of a PDF depend on the layout, so they are all removed and the
    // expected phrases are written without them.
    const QString t = testenv::pdfText(plik).remove(QLatin1Char(' '));
    for (const char *s : {"(R1)", "Zestawieniefakturzakupu", "zaokres:Marzec2010", "M-d", "Vat-nieod.", "RAZEM:",
                          "151852957,48", "Materiaływdrodze:", "738,00", "wtymzVATnieodl;iczany:", "492,00", "HurtowniaWisła"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The picker beside the shortcut: a counterparty chosen there is shown with its shortcut and
// name and is the statement's choice; the picker closed without a choice leaves the choice as
// it was. Clicking into the shortcut chooses "Wybrany Kontrahent".
TEST_F(ZestawienieFaktur, TheCounterpartyPickerAndAClickIntoTheShortcut)
{
    ui::MdiMainWindow glowne;
    glowne.resize(1200, 800);
    glowne.show();
    CKontrahent kontrahenci;
    const int drugi = f.kontrahent(QStringLiteral("000002"), QStringLiteral("Skład Odra"));
    auto *okno = new TfrmZestawieniaFaktury;
    okno->showAsMdiChild(&glowne);
    QApplication::processEvents();
    ASSERT_TRUE(okno->rbWszyscy->isChecked());
    QTest::mouseClick(okno->edtSkrot, Qt::LeftButton);
    EXPECT_TRUE(okno->rbWybrany->isChecked()) << "a click into the shortcut";
    // Back to all counterparties, so that the picker itself has to switch to the chosen one in the
    // check further down.
    okno->rbWszyscy->setChecked(true);

    // Opens the picker and either chooses the counterparty with the given ID or, for 0, cancels. A
    // failed ASSERT leaves just this lambda, and the test goes on after the call.
    auto wybierz = [&](int id) {
        EXPECT_EQ(okno->btnKontrahent->toolTip(), QStringLiteral("Wybór kontrahenta"));
        okno->btnKontrahent->click();
        QApplication::processEvents();
        auto *wybor = glowne.findChild<TfrmKontrahent *>();
        ASSERT_NE(wybor, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(okno->isEnabled()) << "the window waits for the picker";
        if (id > 0) {
            ASSERT_TRUE(wybor->queData->locate(QStringLiteral("ID"), id));
            wybor->actWybierz->trigger();
        } else {
            wybor->actAnuluj->trigger();
        }
        QApplication::processEvents();
        // Plain event processing may leave deferred deletions waiting. Sending them here removes
        // the closed picker, which findChild could otherwise return on the second call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(okno->isEnabled());
    };
    wybierz(drugi);
    EXPECT_TRUE(okno->rbWybrany->isChecked());
    EXPECT_EQ(okno->iKontrahent, drugi);
    EXPECT_EQ(okno->edtSkrot->text(), QStringLiteral("Skład Odra"));
    EXPECT_EQ(okno->lblNazwa->text(), QStringLiteral("Skład Odra"));
    wybierz(0);
    EXPECT_EQ(okno->iKontrahent, drugi) << "closed without a choice";
    EXPECT_EQ(okno->edtSkrot->text(), QStringLiteral("Skład Odra"));
    CZestawienieFaktur z;
    // Copies the window's choice into a statement, which shows that the cancelled picker left
    // intact what the statement will use, and not just the texts on screen.
    okno->vUstaw(z);
    EXPECT_EQ(z.iKontrahent, drugi);
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    glowne.closeAllChildren();
    QApplication::processEvents();
}

} // namespace
