// The output and input VAT statements (R4): output VAT by group and rate with the subtotal of a
// group of several rates, input VAT in blocks whose first line is the sum of full and
// apportioned deduction, the deductible part rounded to the grosz, the printout read back.

#include "faktury.h"

#include "vatbook/podatekvat.h"
#include "vatbook/tfrmzestawieniapodatek.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Writes invoice lines straight into the company database and checks what CPodatekVat makes of
// them. linia() puts the rows in; tekst() turns the computed statement into one string a line, so
// that a whole statement compares as a list.
class PodatekVat : public ::testing::Test {
protected:
    // Stays above the two registers: members are initialised in the order of declaration, and both
    // initialisers call f.rejestr().
    Faktury f;
    int zakup = f.rejestr(1, QStringLiteral("Zakupy R4"));
    int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż R4"), 2);

    // Each call makes an invoice of its own in period V with this single line. The numbers run
    // with m_nr: R4/1/Z for a first purchase, R4/2/S for a sale after it. A null odl is stored as
    // NULL.
    void linia(bool sp, int V, int grupa, int stawka, const char *odl, const char *netto, const char *vat)
    {
        const int fak = f.faktura(sp, sp ? sprzedaz : zakup, QStringLiteral("R4/%1/%2").arg(++m_nr).arg(sp ? "S" : "Z"), V);
        // %1 names the table and its generator alike, RE_FZ and GEN_RE_FZ_ID. Amounts travel as
        // text and are cast in the database, so no binary fraction gets in. Net and VAT are bound
        // twice because the gross takes its own two placeholders.
        f.sql(QStringLiteral("INSERT INTO %1 (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                             "VALUES (GEN_ID(GEN_%1_ID, 1), ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                             "CAST(? AS NUMERIC(15,2)) + CAST(? AS NUMERIC(15,2)))")
                  .arg(sp ? "RE_FS" : "RE_FZ"),
              {fak, grupa, stawka, odl ? QVariant(QString::fromLatin1(odl)) : QVariant(), QString::fromLatin1(netto),
               QString::fromLatin1(vat), QString::fromLatin1(netto), QString::fromLatin1(vat)});
    }
    static QStringList tekst(const CPodatekVat &p)
    {
        QStringList w;
        // The four amounts are gross, net, VAT and the tax counted. rescaled(2) fixes the
        // decimals, so 0.7 reads 0.70.
        for (const auto &l : p.linie)
            w << (l.pusty ? QStringLiteral("-")
                          : QStringLiteral("%1|%2|%3 %4 %5 %6")
                                .arg(l.etykieta, l.stawka, l.brutto.rescaled(2).toString(), l.netto.rescaled(2).toString(),
                                     l.vat.rescaled(2).toString(), l.podatek.rescaled(2).toString()));
        return w;
    }
    int m_nr = 0;
};

TEST_F(PodatekVat, InputBlocksAddFullAndApportionedDeduction)
{
    // Half of the apportioned VAT is deductible: the 0.25 below gives 0.125, rounded to 0.13.
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET PROCENT_ROZLICZANY = 50"));
    linia(false, 3, 1, 1, "2", "100.00", "22.00");
    linia(false, 3, 1, 1, "3", "1.00", "0.25");
    linia(false, 3, 1, 1, "1", "500.00", "110.00"); // not deducted: not here
    linia(false, 3, 1, 8, "4", "70.00", "0.00");     // exempt sales: not here
    linia(false, 3, 2, 1, "2", "1000.00", "220.00"); // fixed assets: their own section, after
    linia(false, 4, 1, 1, "2", "9.00", "1.98");      // another period
    CPodatekVat p(false, 3, 3);
    p.vWczytaj(dmMain->dbGlowna);
    // Lines come in threes: sum, full deduction, apportioned deduction. The first block's tax is
    // 22.00 + 0.13 = 22.13, the grand total 22.13 + 220.00 = 242.13. A block without apportioned
    // lines still prints that line, with zeros.
    EXPECT_EQ(tekst(p), (QStringList{
                            QStringLiteral("Nabycie towarów i usług pozostałych||123.25 101.00 22.25 22.13"),
                            QStringLiteral("w tym odliczenie całkowite||122.00 100.00 22.00 22.00"),
                            QStringLiteral("odliczenie częściowe:|50 %|1.25 1.00 0.25 0.13"),
                            QStringLiteral("Razem Nabycie towarów i usług pozostałych||123.25 101.00 22.25 22.13"),
                            QStringLiteral("w tym odliczenie całkowite||122.00 100.00 22.00 22.00"),
                            QStringLiteral("odliczenie częściowe:|50 %|1.25 1.00 0.25 0.13"),
                            QStringLiteral("Nabycie środków trwałych||1220.00 1000.00 220.00 220.00"),
                            QStringLiteral("w tym odliczenie całkowite||1220.00 1000.00 220.00 220.00"),
                            QStringLiteral("odliczenie częściowe:|50 %|0.00 0.00 0.00 0.00"),
                            QStringLiteral("Razem Nabycie towarów i usług zaliczanych do Środków Trwałych||1220.00 1000.00 220.00 220.00"),
                            QStringLiteral("w tym odliczenie całkowite||1220.00 1000.00 220.00 220.00"),
                            QStringLiteral("odliczenie częściowe:|50 %|0.00 0.00 0.00 0.00"),
                            QStringLiteral("R a z e m||1343.25 1101.00 242.25 242.13"),
                            QStringLiteral("w tym odliczenie całkowite||1342.00 1100.00 242.00 242.00"),
                            QStringLiteral("odliczenie częściowe:|50 %|1.25 1.00 0.25 0.13")}));
}

TEST_F(PodatekVat, OutputGroupsOfSeveralRatesHaveTheirSubtotal)
{
    linia(true, 3, 13, 1, nullptr, "100.00", "22.00");
    linia(true, 3, 13, 2, nullptr, "10.00", "0.70");
    linia(true, 3, 14, 7, nullptr, "50.00", "0.00");
    CPodatekVat p(true, 3, 3);
    p.vWczytaj(dmMain->dbGlowna);
    // Group 13 has two rates, so it gets a subtotal: 122.00 + 10.70 = 132.70. Group 14 has one
    // rate and goes without. The blank line stands before the grand total, 132.70 + 50.00 =
    // 182.70.
    EXPECT_EQ(tekst(p), (QStringList{QStringLiteral("Dost.tow. i usług w kraju|22 %|122.00 100.00 22.00 22.00"),
                                     QStringLiteral("Dost.tow. i usług w kraju|7 %|10.70 10.00 0.70 0.70"),
                                     QStringLiteral("Razem :||132.70 110.00 22.70 22.70"),
                                     QStringLiteral("Export towarów|0 %|50.00 50.00 0.00 0.00"), QStringLiteral("-"),
                                     QStringLiteral("R a z e m||182.70 160.00 22.70 22.70")}));

    // Printed from its window and read back.
    TfrmZestawieniaPodatek okno;
    // The lists count from zero: index 2 is the third month, period 3 above.
    okno.cmbOd->setCurrentIndex(2);
    okno.cmbDo->setCurrentIndex(2);
    const QString plik = f.folder.file(QStringLiteral("r4.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    if (!testenv::requirePdftotext())
        return;
    // Spacing in extracted text depends on the page layout, so spaces are removed and the strings
    // below are written without them.
    const QString t = testenv::pdfText(plik).remove(QLatin1Char(' '));
    for (const char *s : {"(R4)", "Podateknależny", "zaokres:Marzec2010", "Stawka:22%", "Razem:", "182,70", "160,00", "22,70"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
