// The goods receipt statement (R2): the months and the warehouse chosen, by number or by date,
// the invoice column for a receipt without an invoice and for one whose invoice is gone, the
// sums per warehouse and of the receipts not invoiced, exact at large amounts; the printout
// read back, with its receipt lines or its sums only, opened from the statement chooser.

#include "faktury.h"

#include "vatbook/tfrmwyborzestawien.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/zestawieniepz.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <ui/mdi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

class ZestawieniePZ : public ::testing::Test {
protected:
    void SetUp() override
    {
        m1 = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
        m2 = f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi"));
        const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
        const int fz = f.faktura(false, rej, QStringLiteral("FV/1"), 3);
        // Warehouse M01, numbers out of date order; one in June, outside the months chosen.
        f.przyjecie(false, m1, 3, QStringLiteral("123456789.01"), fz, 3);
        f.przyjecie(false, m1, 1, QStringLiteral("50.25"), fz, 4);
        f.przyjecie(false, m1, 2, QStringLiteral("20.10"), 0, 5);
        f.przyjecie(false, m1, 4, QStringLiteral("999.99"), 0, 6);
        // Warehouse M02: an invoice that is gone, and a receipt freed with -2.
        const int gone = f.przyjecie(false, m2, 7, QStringLiteral("30.00"), 0, 3);
        f.sql(QStringLiteral("UPDATE RE_PZ SET ID_FAKTURY = 999999 WHERE ID = ?"), {gone});
        const int wolna = f.przyjecie(false, m2, 8, QStringLiteral("0.75"), 0, 4);
        f.sql(QStringLiteral("UPDATE RE_PZ SET ID_FAKTURY = -2 WHERE ID = ?"), {wolna});
        // The materials program's receipts are not the source here.
        f.przyjecie(true, m1, 9, QStringLiteral("5.00"), 0, 3);
    }
    CZestawieniePZ wczytaj(int magazyn, CZestawieniePZ::Uklad uklad)
    {
        CZestawieniePZ z;
        z.iOd = 3;
        z.iDo = 5;
        z.iMagazyn = magazyn;
        z.uklad = uklad;
        z.vWczytaj(dmMain->dbGlowna);
        return z;
    }
    static QStringList linie(const CZestawieniePZ &z)
    {
        QStringList l;
        for (const auto &w : z.wiersze)
            l << QStringLiteral("%1 %2 %3 %4 [%5]").arg(w.lp).arg(w.magazyn).arg(w.nr).arg(w.wartosc.rescaled(2).toString(), w.faktura);
        for (const auto &m : z.magazyny)
            l << QStringLiteral("%1: %2 / %3").arg(m.nr, m.suma.toString(), m.niefakturowane.rescaled(2).toString());
        l << QStringLiteral("razem: %1 / %2").arg(z.razem.toString(), z.razemNiefakturowane.rescaled(2).toString());
        return l;
    }

    Faktury f;
    int m1 = 0, m2 = 0;
};

TEST_F(ZestawieniePZ, MonthsWarehousesOrderInvoicesAndSums)
{
    struct Przypadek {
        const char *nazwa;
        bool jedenMagazyn;
        CZestawieniePZ::Uklad uklad;
        QStringList oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"every warehouse by number", false, CZestawieniePZ::Uklad::NumerDokumentu,
         {QStringLiteral("1 M01 1 50.25 [FV/1]"), QStringLiteral("2 M01 2 20.10 [------------------]"),
          QStringLiteral("3 M01 3 123456789.01 [FV/1]"), QStringLiteral("4 M02 7 30.00 []"),
          QStringLiteral("5 M02 8 0.75 [------------------]"), QStringLiteral("M01: 123456859.36 / 20.10"),
          QStringLiteral("M02: 30.75 / 0.75"), QStringLiteral("razem: 123456890.11 / 20.85")}},
        {"one warehouse by date", true, CZestawieniePZ::Uklad::DataPZ,
         {QStringLiteral("1 M01 3 123456789.01 [FV/1]"), QStringLiteral("2 M01 1 50.25 [FV/1]"),
          QStringLiteral("3 M01 2 20.10 [------------------]"), QStringLiteral("M01: 123456859.36 / 20.10"),
          QStringLiteral("razem: 123456859.36 / 20.10")}},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(linie(wczytaj(p.jedenMagazyn ? m1 : -1, p.uklad)), p.oczekiwane) << p.nazwa;
}

TEST_F(ZestawieniePZ, ThePrintoutReadsBackWithItsLinesOrItsSumsOnly)
{
    if (!testenv::requirePdftotext())
        return;
    // The printout's totals against the table's own sum of the months chosen.
    const QString suma = f.wartosc(QStringLiteral("SELECT CAST(CAST(SUM(WARTOSC) AS NUMERIC(15,2)) AS VARCHAR(20)) FROM RE_PZ WHERE ID_OKRESU BETWEEN 3 AND 5"))
                             .toString();
    ASSERT_EQ(suma, QStringLiteral("123456890.11"));
    ui::MdiMainWindow glowne;
    CRejestr::vWyborZestawienMDI(nullptr);
    ASSERT_TRUE(frmWyborZestawien);
    QTreeWidgetItem *r2 = frmWyborZestawien->tvZestawienia->topLevelItem(0)->child(1);
    ASSERT_TRUE(r2->flags() & Qt::ItemIsEnabled);
    frmWyborZestawien->tvZestawienia->setCurrentItem(r2);
    frmWyborZestawien->vOtworz();
    ASSERT_TRUE(frmZestawienia);
    TfrmZestawienia &okno = *frmZestawienia;
    okno.cmbOd->setCurrentIndex(2);
    okno.cmbDo->setCurrentIndex(4);

    for (bool sumarycznie : {false, true}) {
        (sumarycznie ? okno.rbSumarycznie : okno.rbPozycjami)->setChecked(true);
        const QString plik = f.folder.file(sumarycznie ? QStringLiteral("r2s.pdf") : QStringLiteral("r2.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            okno.btnDrukuj->click();
            EXPECT_EQ(zapis.strony(), 1);
        }
        const QString t = testenv::pdfText(plik).remove(QLatin1Char(' '));
        for (const char *s : {"(R2)", "zaokres:Marzec2010-Maj2010", "Strona:", "RazemmagazynM01", "RazemmagazynM02",
                              "Razem", "wtymniefakturowane", "123456890,11", "20,85", "123456859,36", "30,75", "W(1)-Drukowanodnia"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << sumarycznie << " " << s << "\n" << t.toStdString();
        for (const char *s : {"Lp", "Mag.", "Nrfaktury", "Nrdok.JV"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        // The receipt lines print only with "PZ - tkami"; June's receipt never.
        EXPECT_EQ(t.contains(QStringLiteral("FV/1")), !sumarycznie) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("------------------")), !sumarycznie);
        EXPECT_FALSE(t.contains(QStringLiteral("999,99")));
    }

    // One warehouse: its name under the title, the other's receipts gone.
    okno.rbPozycjami->setChecked(true);
    okno.rbWybranyMagazyn->setChecked(true);
    okno.cmbMagazyn->setCurrentIndex(okno.cmbMagazyn->findText(QStringLiteral("M02 Drugi")));
    const QString plik = f.folder.file(QStringLiteral("r2m.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
    }
    const QString t = testenv::pdfText(plik).remove(QLatin1Char(' '));
    EXPECT_TRUE(t.contains(QStringLiteral("wybranymagazyn:M02Drugi"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("RazemmagazynM01")));
    EXPECT_TRUE(t.contains(QStringLiteral("30,75")));
    EXPECT_FALSE(t.contains(QStringLiteral("123456890,11")));

    // Months without receipts: a page without lines, its sums shown as dots.
    okno.rbWszystkieMagazyny->setChecked(true);
    okno.cmbOd->setCurrentIndex(0);
    okno.cmbDo->setCurrentIndex(1);
    const QString pusty = f.folder.file(QStringLiteral("r2p.pdf"));
    {
        testenv::ZapisPodgladu zapis(pusty);
        okno.btnDrukuj->click();
        EXPECT_EQ(zapis.strony(), 1);
    }
    const QString p = testenv::pdfText(pusty).remove(QLatin1Char(' '));
    EXPECT_TRUE(p.contains(QStringLiteral("Razem..."))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("Razemmagazyn")));

    // Choosing R2 again closes the statement window.
    frmWyborZestawien->vOtworz();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawienia);
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
