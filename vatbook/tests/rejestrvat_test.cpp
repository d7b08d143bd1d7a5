// The VAT register printout (R3): invoices by period category, the columns by deduction kind
// and by the rates the month used, the totals line and the summary table by category and
// group, and the printout read back from PDF.

#include "faktury.h"

#include "vatbook/rejestrvat.h"
#include "vatbook/tfrmwyborzestawien.h"
#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/tfrmzestawieniapodatek.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/tfrmzestawieniavat.h"

#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <sys/formats.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QPointer>
#include <QTest>
#include <QMdiArea>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

QString t(const sys::Decimal &d)
{
    return d.rescaled(2).toString();
}

class RejestrVat : public ::testing::Test {
protected:
    Faktury f;
    int zakup = f.rejestr(1, QStringLiteral("Zakupy R3"));
    int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż R3"), 2);

    int faktura(bool sp, const QString &nr, int P, int V)
    {
        const int id = f.faktura(sp, sp ? sprzedaz : zakup, nr, V);
        f.sql(QStringLiteral("UPDATE %1 SET ID_OKRESU = ? WHERE ID = ?").arg(sp ? "DOK_FS" : "DOK_FZ"), {P, id});
        return id;
    }
    void linia(bool sp, int fak, int grupa, int stawka, const char *odl, const char *netto, const char *vat)
    {
        f.sql(QStringLiteral("INSERT INTO %1 (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                             "VALUES (GEN_ID(GEN_%1_ID, 1), ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                             "CAST(? AS NUMERIC(15,2)) + CAST(? AS NUMERIC(15,2)))")
                  .arg(sp ? "RE_FS" : "RE_FZ"),
              {fak, grupa, stawka, odl ? QVariant(QString::fromLatin1(odl)) : QVariant(), QString::fromLatin1(netto),
               QString::fromLatin1(vat), QString::fromLatin1(netto), QString::fromLatin1(vat)});
    }
    CRejestrVat wczytaj(int rodzaj, int okres, int grupa = 0)
    {
        CRejestrVat r(rodzaj, okres, 0, grupa);
        r.vWczytaj(dmMain->dbGlowna);
        return r;
    }
};

// Month 3: booked and taxed in it; booked in it, taxed next month ("Nast.mc"); booked before
// and taxed in it ("Pop.mc"); booked before and taxed after (read, no line counts); booked after.
TEST_F(RejestrVat, CategoriesSplitTheMonthAsTheTableSays)
{
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET PROCENT_ROZLICZANY = 50"));
    const int a = faktura(false, QStringLiteral("A/3-3"), 3, 3);
    linia(false, a, 1, 1, "2", "100.00", "22.00");
    linia(false, a, 2, 1, "3", "1.00", "0.25");
    const int b = faktura(false, QStringLiteral("B/3-4"), 3, 4);
    linia(false, b, 1, 1, "2", "10.00", "2.20");
    const int c = faktura(false, QStringLiteral("C/2-3"), 2, 3);
    linia(false, c, 1, 1, "1", "1000.00", "220.00");
    const int d = faktura(false, QStringLiteral("D/2-4"), 2, 4);
    linia(false, d, 1, 1, "2", "7.00", "1.54");
    faktura(false, QStringLiteral("E/4-4"), 4, 4);

    const CRejestrVat r = wczytaj(1, 3);
    QStringList lista;
    for (const auto &x : r.faktury)
        lista << QStringLiteral("%1 %2 [%3] %4").arg(x.lp).arg(x.nrFaktury, x.znacznik, t(x.kwoty.brutto));
    EXPECT_EQ(lista, (QStringList{QStringLiteral("1 A/3-3 [] 123.25"), QStringLiteral("2 B/3-4 [Nast.mc] 12.20"),
                                  QStringLiteral("3 C/2-3 [Pop.mc] 1220.00"), QStringLiteral("4 D/2-4 [] 0.00")}));
    // 0.25 of VAT at 50 %: 0.125 rounds away from zero.
    EXPECT_EQ(t(r.faktury[0].kwoty.o3), QStringLiteral("0.13"));
    // The totals line: not the earlier register's invoice.
    EXPECT_EQ(t(r.razem.brutto), QStringLiteral("135.45"));
    EXPECT_EQ(t(r.razem.n2), QStringLiteral("110.00"));
    EXPECT_EQ(t(r.razem.b1), QStringLiteral("0.00"));
    ASSERT_EQ(r.podsumowanie.size(), 6u);
    QStringList wiersze;
    for (const auto &w : r.podsumowanie)
        wiersze << QStringLiteral("%1|%2|%3|%4").arg(w.znacznik, w.etykieta, t(w.kwoty.brutto), t(w.kwoty.b1));
    EXPECT_EQ(wiersze, (QStringList{QStringLiteral("(N)|Faktury bieżące  z okresem VAT następnym |12.20|0.00"),
                                    QStringLiteral("(B)|Faktury bieżącego m-ca i Vat biężacego m-ca |123.25|0.00"),
                                    QStringLiteral("(B)|Faktury z Rejestru poprzedniego m-ca|1220.00|1220.00"),
                                    QStringLiteral("(B)|R a z e m   R e j e s t r  VAT  - bieżący miesiąc|1343.25|1220.00"),
                                    QStringLiteral("|Nabycie towarów i usług pozostałych|1342.00|1220.00"),
                                    QStringLiteral("|Nabycie środków trwałych|1.25|0.00")}));

    // With no period every invoice read enters the totals and the groups, none a category.
    const CRejestrVat bez = wczytaj(1, 0);
    EXPECT_EQ(bez.faktury.size(), 5u);
    EXPECT_EQ(t(bez.razem.brutto), QStringLiteral("1363.99"));
    EXPECT_EQ(t(bez.podsumowanie[3].kwoty.brutto), QStringLiteral("0.00"));

    // One group: invoices without a line of it are left out.
    const CRejestrVat g = wczytaj(1, 3, 2);
    ASSERT_EQ(g.faktury.size(), 1u);
    EXPECT_EQ(g.faktury[0].nrFaktury, QStringLiteral("A/3-3"));
    EXPECT_EQ(t(g.razem.brutto), QStringLiteral("1.25"));
}

// Every group the month uses has its row, the 26th too, and all are in the register's total.
TEST_F(RejestrVat, TheSummaryTableHoldsEveryGroup)
{
    for (int i = 0; i < 27; ++i)
        f.sql(QStringLiteral("INSERT INTO RE_GRUPY_REJESTRU (ID, ID_TYPU_REJESTRU, OPIS, AKTYWNY) VALUES (?, 1, ?, 1)"),
              {500 + i, QStringLiteral("Grupa %1").arg(i + 1)});
    const int a = faktura(false, QStringLiteral("G/1"), 3, 3);
    for (int i = 0; i < 27; ++i)
        linia(false, a, 500 + i, 1, "2", "1.00", "0.22");
    const CRejestrVat r = wczytaj(1, 3);
    ASSERT_EQ(r.podsumowanie.size(), 4u + 27u);
    EXPECT_EQ(r.podsumowanie[4 + 25].etykieta, QStringLiteral("Grupa 26"));
    EXPECT_EQ(t(r.podsumowanie[4 + 25].kwoty.brutto), QStringLiteral("1.22"));
    EXPECT_EQ(t(r.podsumowanie[3].kwoty.brutto), QStringLiteral("32.94"));
}

// Sales columns come from the rates the month used, in the rates' order, a retired rate too;
// a fifth taxed rate goes to the totals and is named under the invoice's gross.
TEST_F(RejestrVat, SalesColumnsAreTheRatesTheMonthUsed)
{
    // 22 % retired: its lines keep their column.
    f.sql(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = 0 WHERE ID = 1"));
    const int a = faktura(true, QStringLiteral("S/1"), 3, 3);
    linia(true, a, 13, 4, nullptr, "100.00", "23.00");  // 23 %
    linia(true, a, 13, 1, nullptr, "100.00", "22.00");  // 22 %
    linia(true, a, 13, 7, nullptr, "50.00", "0.00");    // 0 %
    linia(true, a, 13, 8, nullptr, "40.00", "0.00");    // ZW
    const int b = faktura(true, QStringLiteral("S/2"), 3, 3);
    linia(true, b, 13, 5, nullptr, "10.00", "0.80");    // 8 %
    linia(true, b, 13, 6, nullptr, "10.00", "0.50");    // 5 %
    linia(true, b, 13, 2, nullptr, "10.00", "0.70");    // 7 %: the fifth taxed rate
    linia(true, b, 15, 9, nullptr, "5.00", "0.00");     // NP
    const CRejestrVat r = wczytaj(2, 3);
    EXPECT_EQ((QStringList{r.kolumny[0], r.kolumny[1], r.kolumny[2], r.kolumny[3]}),
              (QStringList{QStringLiteral("23 %"), QStringLiteral("8 %"), QStringLiteral("5 %"), QStringLiteral("22 %")}));
    ASSERT_EQ(r.faktury.size(), 2u);
    EXPECT_EQ(r.faktury[1].inneStawki, QStringLiteral("7 % "));
    EXPECT_TRUE(r.inneStawkiWystapily);
    const CRejestrVat::Kwoty &k = r.razem;
    EXPECT_EQ((QStringList{t(k.sn[0]), t(k.sv[0]), t(k.sn[1]), t(k.sn[2]), t(k.sn[3]), t(k.sv[3])}),
              (QStringList{"100.00", "23.00", "10.00", "10.00", "100.00", "22.00"}));
    EXPECT_EQ((QStringList{t(k.s0), t(k.szw), t(k.snp), t(k.svat), t(k.snetto), t(k.brutto)}),
              (QStringList{"50.00", "40.00", "5.00", "47.00", "280.00", "372.00"}));
}

QString bezSpacji(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// The sales register of month 3 printed from its window and read back: its mark, the Polish
// captions, every invoice and the month's total equal to a sum made here from the lines.
TEST_F(RejestrVat, ThePrintoutReadsBackWithItsTotals)
{
    for (int i = 1; i <= 30; ++i) {
        const int a = faktura(true, QStringLiteral("FS/%1/2010").arg(i), 3, 3);
        linia(true, a, 13, 1, nullptr, QByteArray::number(1000 + i * 17).append(".35").constData(),
              QByteArray::number(220 + i * 3).append(".07").constData());
    }
    const QString suma = f.wiersze(QStringLiteral("SELECT CAST(SUM(l.BRUTTO) AS NUMERIC(15,2)) FROM RE_FS l JOIN DOK_FS a "
                                                  "ON a.ID = l.ID_FAKTURY WHERE a.ID_OKRESU = 3 AND a.ID_OKRESU_VAT = 3"))
                             .value(0);
    const std::optional<sys::Decimal> sumaLiczba = sys::Decimal::parse(suma);
    ASSERT_TRUE(sumaLiczba.has_value()) << suma.toStdString();
    ASSERT_FALSE(sumaLiczba->isZero());
    EXPECT_EQ(wczytaj(2, 3).faktury.size(), 30u);
    TfrmZestawieniaVat okno;
    okno.cmbRodzaj->setCurrentIndex(1);
    okno.cmbOkres->setCurrentIndex(2);
    EXPECT_EQ(okno.iOkres, 3);
    const QString plik = f.folder.file(QStringLiteral("r3.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        okno.btnDrukuj->click();
        EXPECT_GE(zapis.strony(), 2) << "thirty invoices of two lines take more than a page";
    }
    EXPECT_TRUE(okno.isEnabled());
    const QString tekst = testenv::pdfText(plik);
    if (!testenv::requirePdftotext())
        return;
    const QString sumaTekst = sys::formatNumber(QStringLiteral("### ### ##0.00"), *sumaLiczba);
    for (const QString &s : {QStringLiteral("( R3 )"), QStringLiteral("Rejestr sprzedaży za okres :  Marzec 2010"),
                             QStringLiteral("R a z e m   s p r z e d a ż :"), QStringLiteral("FS/30/2010"), QStringLiteral("Hurtownia Wisła"),
                             QStringLiteral("Podatek należny"), QStringLiteral("22 %"), sumaTekst})
        EXPECT_TRUE(bezSpacji(tekst).contains(bezSpacji(s))) << s.toStdString() << "\n" << tekst.toStdString();
    // The invoices' dates in the installation's date format, as the page's other dates.
    const QDate wystawiona = f.wartosc(QStringLiteral("SELECT DATA_WYSTAWIENIA FROM DOK_FS WHERE NR_FAKTURY = 'FS/30/2010'")).toDate();
    ASSERT_TRUE(wystawiona.isValid());
    EXPECT_TRUE(tekst.contains(sys::dateToStr(wystawiona))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(wystawiona.toString(QStringLiteral("yyyy-MM-dd")))) << tekst.toStdString();
    // The month's total is on the totals line and on the register's row of the summary.
    for (const QString &wiersz : {QStringLiteral("Razemsprzeda"), QStringLiteral("RAZEMREJESTR")}) {
        const QStringList linie = tekst.split(QLatin1Char('\n'));
        bool jest = false;
        for (const QString &l : linie)
            jest = jest || (bezSpacji(l).contains(wiersz) && bezSpacji(l).contains(bezSpacji(sumaTekst)));
        EXPECT_TRUE(jest) << wiersz.toStdString() << " " << sumaTekst.toStdString();
    }
}

// The purchase register's header names its columns as the register does, the partial
// deduction's percentage of two decimals whole beside its VAT; the sales register's the same.
TEST_F(RejestrVat, TheHeadingsNameTheColumnsWholeThePercentageBesideItsVat)
{
    if (!testenv::requirePdftotext())
        return;
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET PROCENT_ROZLICZANY = 50.45"));
    const int a = faktura(false, QStringLiteral("Z/1/2010"), 3, 3);
    linia(false, a, 1, 1, "3", "100.00", "23.00");
    const int b = faktura(true, QStringLiteral("S/1/2010"), 3, 3);
    linia(true, b, 1, 1, "2", "100.00", "23.00");
    struct Przypadek { const char *nazwa; int rodzaj; QStringList teksty; };
    const Przypadek przypadki[] = {
        {"zakup", 0, {QStringLiteral("Zakupy podlegające odliczeniu w"), QStringLiteral("Zakupy podlegające odliczeniu"),
                      QStringLiteral("VAT odlicz. 50,45 %"), QStringLiteral("Zakup służący"), QStringLiteral("sprzedaży zwolnionej"),
                      QStringLiteral("Nieopodatkowane")}},
        {"sprzedaż", 1, {QStringLiteral("Sprzedaż opodatkowana"), QStringLiteral("Wartość netto"), QStringLiteral("Sprzedaż wolna"),
                         QStringLiteral("od podatku"), QStringLiteral("Nie dotyczy Vat"), QStringLiteral("Podatek należny"),
                         QStringLiteral("od sprzedaży"), QStringLiteral("Sprzedaż NETTO")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TfrmZestawieniaVat okno;
        okno.cmbRodzaj->setCurrentIndex(p.rodzaj);
        okno.cmbOkres->setCurrentIndex(2);
        const QString plik = f.folder.file(QStringLiteral("r3-%1.pdf").arg(p.rodzaj));
        {
            testenv::ZapisPodgladu zapis(plik);
            okno.btnDrukuj->click();
            EXPECT_GE(zapis.strony(), 1);
        }
        const QString tekst = testenv::pdfText(plik);
        for (const QString &t : p.teksty)
            EXPECT_TRUE(tekst.contains(t)) << t.toStdString() << "\n" << tekst.toStdString();
        if (p.rodzaj == 0) {
            // The percentage stays whole in its column, clear of the next one's heading.
            const QStringList linie = tekst.split(QLatin1Char('\n')).filter(QStringLiteral("50,45"));
            ASSERT_EQ(linie.size(), 1) << tekst.toStdString();
            EXPECT_TRUE(linie.first().contains(QRegularExpression(QStringLiteral("VAT odlicz\\. 50,45 %(\\s|$)")))) << linie.first().toStdString();
        }
    }
}

// The window's help button, at the right of its buttons, opens the register's help page.
TEST_F(RejestrVat, TheHelpButtonOpensTheRegistersPage)
{
    TfrmZestawieniaVat okno;
    ASSERT_NE(okno.btnPomoc, nullptr);
    EXPECT_EQ(okno.btnPomoc->toolTip(), QStringLiteral("F1 - pomoc"));
    okno.btnPomoc->click();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/RejestrVAT.html"));
    delete pomoc;
}

} // namespace

namespace {

// The chooser opens the register printout's window for R3, closes it when R3 is chosen while
// it is open, closes the other statement windows, and does nothing for the root.
TEST(WyborZestawien, R3OpensAndClosesTheRegisterWindow)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    CRejestr::vWyborZestawienMDI(nullptr);
    ASSERT_TRUE(frmWyborZestawien);
    QTreeWidget *drzewo = frmWyborZestawien->tvZestawienia;
    QTreeWidgetItem *korzen = drzewo->topLevelItem(0);
    ASSERT_EQ(korzen->childCount(), 4);
    drzewo->setCurrentItem(korzen);
    frmWyborZestawien->vOtworz();
    EXPECT_FALSE(frmZestawieniaVat);
    drzewo->setCurrentItem(korzen->child(1));
    frmWyborZestawien->vOtworz();
    EXPECT_FALSE(frmZestawieniaVat);
    EXPECT_TRUE(frmZestawienia) << "R2 opens the goods receipt statement";

    // R3 closes it and opens the register window.
    drzewo->setCurrentItem(korzen->child(2));
    frmWyborZestawien->vOtworz();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawienia);
    ASSERT_TRUE(frmZestawieniaVat);
    EXPECT_TRUE(frmZestawieniaVat->isMdiChild());
    frmWyborZestawien->vOtworz();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawieniaVat) << "choosing the open statement closes it";
    frmWyborZestawien->vOtworz();
    ASSERT_TRUE(frmZestawieniaVat);
    // R4 closes the register window and opens the tax statement's.
    drzewo->setCurrentItem(korzen->child(3));
    frmWyborZestawien->vOtworz();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawieniaVat);
    EXPECT_TRUE(frmZestawieniaPodatek);
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The toolbar's "Drukuj" opens the chosen statement as Enter does, and nothing for the root;
// its "Anuluj" and the help button beside it do nothing.
TEST(WyborZestawien, ThePrintButtonOpensTheChosenStatement)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    CRejestr::vWyborZestawienMDI(nullptr);
    QPointer<TfrmWyborZestawien> wybor = frmWyborZestawien;
    ASSERT_TRUE(wybor);
    QTreeWidget *drzewo = wybor->tvZestawienia;
    drzewo->setCurrentItem(drzewo->topLevelItem(0));
    wybor->btnDrukuj->click();
    EXPECT_FALSE(frmZestawieniaFaktury || frmZestawienia || frmZestawieniaVat || frmZestawieniaPodatek);
    drzewo->setCurrentItem(drzewo->topLevelItem(0)->child(3));
    for (QPushButton *b : {wybor->btnAnuluj, wybor->btnPomoc})
        b->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(wybor);
    EXPECT_FALSE(frmZestawieniaPodatek);
    wybor->btnDrukuj->click();
    EXPECT_TRUE(frmZestawieniaPodatek && frmZestawieniaPodatek->isMdiChild());
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Enter on a statement of the list opens its window once: the list's activation and the
// window's own Enter do not open and close it again.
TEST(WyborZestawien, EnterInTheListOpensTheStatement)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.show();
    CRejestr::vWyborZestawienMDI(nullptr);
    ASSERT_TRUE(frmWyborZestawien);
    QTreeWidget *drzewo = frmWyborZestawien->tvZestawienia;
    for (int i : {2, 3, 0}) {
        SCOPED_TRACE(i);
        drzewo->setCurrentItem(drzewo->topLevelItem(0)->child(i));
        glowne.activateWindow();
        QApplication::setActiveWindow(&glowne);
        glowne.mdiArea()->setActiveSubWindow(frmWyborZestawien->subWindow());
        drzewo->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(drzewo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::MdiChild *otwarte = i == 2 ? static_cast<ui::MdiChild *>(frmZestawieniaVat)
                                : i == 3 ? static_cast<ui::MdiChild *>(frmZestawieniaPodatek)
                                         : static_cast<ui::MdiChild *>(frmZestawieniaFaktury);
        EXPECT_TRUE(otwarte && otwarte->isMdiChild());
    }
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The VAT chooser's right is its own: a right on the stock statement chooser alone is refused
// here, one on this chooser opens it.
TEST(WyborZestawien, ARightOnTheStockChooserDoesNotOpenTheVatOne)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    const struct {
        const char *klasa;
        bool otwiera;
    } przypadki[] = {{"TfrmWyborZestawienXQ", false}, {"TfrmWyborZestawien", true}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        f.uzytkownikZPrawami(QString::fromLatin1(p.klasa), 1, 1, 1, 1);
        f.boxes.clear();
        CRejestr::vWyborZestawienMDI(nullptr);
        EXPECT_EQ(frmWyborZestawien != nullptr, p.otwiera);
        if (p.otwiera)
            EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
        glowne.closeAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
