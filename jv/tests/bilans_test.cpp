// An accountant's road to the balance sheet in JV, on an installation as a new user makes it:
// the year's postings on the accounts, an algorithm written in the algorithms window and the
// set's statement for May computed, printed and read back, a new balance sheet for May from
// the menu, the algorithm bound to its line in the balance sheet's parameters, computed
// from the balances through the algorithms bound to its positions, saved, printed and read
// back with pdftotext, and a printout from a template on those algorithms fetched for May,
// printed and read back; every figure reckoned in the test from the postings themselves.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "corelib/session/sesja.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmbilanspar.h"
#include "statements/tfrmszablony.h"
#include "statements/tfrmzestawienie.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using klawiatura::pusc;

// Grosze as the printout shows them: thousands apart, a decimal comma.
QString zl(qint64 grosze)
{
    QString s = QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0'));
    for (int i = int(s.indexOf(QLatin1Char(','))) - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(' '));
    return s;
}

struct Dekret {
    int miesiac;
    const char *wn, *ma;
    qint64 grosze;
};

} // namespace

TEST(BalanceSheetRoad, AMonthsBalanceSheetIsComputedFromTheBalancesSavedAndPrinted)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(haslo.fired());
    const int rok = program::dataPracy().year();

    // The chart and the year's postings, as the ledger holds them.
    auto sql = [&p](const QString &t, const QVariantList &w = {}) { return p.firmaWartosc(t, w); };
    for (const char *symbol : {"130", "201", "401", "800"})
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, "
                           "DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, ?, ?, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
            {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});
    const Dekret dekrety[] = {
        {1, "130", "800", 1000000},  // the fund paid in
        {2, "401", "201", 246000},   // a supplier's invoice
        {3, "201", "130", 123000},   // paid in part
        {4, "401", "201", 5099},     // another invoice
        {6, "130", "800", 50000},    // after May: not in May's balance sheet
    };
    for (const Dekret &d : dekrety) {
        const int dok = sql(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                           "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, ?, 5, ?, ?, ?, ?, ?, ?, 'TEST', "
                           "CURRENT_TIMESTAMP)"),
            {dok, d.miesiac, QStringLiteral("PK/%1").arg(dok), dok, QString::number(dok), dok,
             QDateTime(QDate(rok, d.miesiac, 10), QTime()), QDateTime(QDate(rok, d.miesiac, 10), QTime())});
        sql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                           "NAZWA_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, 1, "
                           "'Dekret', (SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?), ?, "
                           "(SELECT MIN(ID) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?), ?, CAST(? AS NUMERIC(15,2)), ?, 'TEST', "
                           "CURRENT_TIMESTAMP)"),
            {dok, d.miesiac, QLatin1String(d.wn), QLatin1String(d.wn), QLatin1String(d.ma), QLatin1String(d.ma),
             QString::number(d.grosze / 100.0, 'f', 2), QDateTime(QDate(rok, d.miesiac, 10), QTime())});
    }
    // The balances at the end of May, reckoned here from the postings.
    auto saldo = [&](const char *konto, bool wn) {
        qint64 s = 0;
        for (const Dekret &d : dekrety)
            if (d.miesiac <= 5)
                s += (qstrcmp(d.wn, konto) == 0 ? d.grosze : 0) - (qstrcmp(d.ma, konto) == 0 ? d.grosze : 0);
        return wn ? s : -s;
    };
    const qint64 kasa = saldo("130", true), fundusz = saldo("800", false), zobowiazania = saldo("201", false);
    ASSERT_EQ(kasa, 877000);

    // The accountant's balance-sheet definitions in the set of the balance sheet: cash (closing
    // debit balance of 130) for fixed assets' line, the fund (closing credit balance of 800)
    // for equity's line, and the suppliers (closing credit balance of 201) for liabilities'.
    sql(QStringLiteral("DELETE FROM ZE_BILANS_PAR"));
    sql(QStringLiteral("DELETE FROM ZE_ALGORYTM WHERE ID_TYP = 5"));
    const struct {
        int id;
        const char *symbol, *nazwa, *konto, *strona;
        int pozycja;
    } algorytmy[] = {{5601, "A601", "Środki pieniężne", "130", "KW", 1},
                     {5602, "A602", "Fundusz", "800", "KM", 101}};
    for (const auto &a : algorytmy) {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (?, 5, ?, ?, 'K001')"),
            {a.id, QLatin1String(a.symbol), QString::fromUtf8(a.nazwa)});
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                           "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, 'K001', ?, ?)"),
            {a.id, QLatin1String(a.konto), QLatin1String(a.strona)});
        sql(QStringLiteral("INSERT INTO ZE_BILANS_PAR (ID, ID_ALGORYTMU, POZYCJA) VALUES (GEN_ID(GEN_ZE_BILANS_PAR_ID, 1), ?, ?)"),
            {a.id, a.pozycja});
    }

    // The suppliers' algorithm written in Sprawozdania → Algorytmy from the keyboard: the set of
    // the balance sheet chosen with the arrows; Ins, its symbol, name and formula, Ctrl+S; Ins in
    // the components, the account and its side, Ctrl+S.
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    p.okno->akcja(QStringLiteral("actSprawozAlgorytmy"))->trigger();
    pusc();
    TfrmAlgorytm *alg = frmAlgorytm;
    ASSERT_TRUE(alg) << p.boxes.texts().join('|').toStdString();
    klawiatura::kliknijW(alg->cmbTypy);
    ASSERT_TRUE(klawiatura::strzalkamiDo([alg] { return alg->idTypow.value(alg->cmbTypy->currentIndex()) == 5; }));
    pusc();
    klawiatura::kliknijW(alg->grdAlg);
    klawiatura::klawisz(Qt::Key_Insert);
    ASSERT_TRUE(frmAlgorytmDane) << p.boxes.texts().join('|').toStdString();
    auto pole = [](QLineEdit *e, const QString &tekst) {
        klawiatura::kliknijW(e);
        e->selectAll();
        klawiatura::pisz(tekst);
    };
    pole(frmAlgorytmDane->edtSymbol, QStringLiteral("A603"));
    pole(frmAlgorytmDane->edtNazwa, QStringLiteral("Zobowiązania wobec dostawców"));
    pole(frmAlgorytmDane->edtWzor, QStringLiteral("K001"));
    p.boxes.clear();
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc();
    ASSERT_FALSE(frmAlgorytmDane) << p.boxes.texts().join('|').toStdString();
    const int idA603 = sql(QStringLiteral("SELECT ID FROM ZE_ALGORYTM WHERE ID_TYP = 5 AND SYMBOL = 'A603'")).toInt();
    ASSERT_GT(idA603, 0);
    ASSERT_TRUE(DMZ->queAlg->locate(QStringLiteral("ID"), idA603));
    klawiatura::kliknijW(alg->grdAlgSklad);
    klawiatura::klawisz(Qt::Key_Insert);
    TfrmAlgorytmDane2 *skl = frmAlgorytmDane2;
    ASSERT_TRUE(skl) << p.boxes.texts().join('|').toStdString();
    pole(skl->edtSkladnik, QStringLiteral("K001"));
    pole(skl->edtKonto, QStringLiteral("201"));
    klawiatura::kliknijW(skl->cmbStrona);
    ASSERT_TRUE(klawiatura::strzalkamiDo([skl] { return skl->cmbStrona->currentText().startsWith(QLatin1String("KM")); }));
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc();
    ASSERT_FALSE(frmAlgorytmDane2) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT SKLADNIK || ' ' || NAZWA_WYSWIETLANA || ' ' || STRONA FROM ZE_ALGORYTM_SKLAD WHERE ID_ALGORYTMU = ?"),
                  {idA603})
                  .toString(),
              QStringLiteral("K001 201 KM"));

    // The set computed for May over every posting, previewed and read back: each algorithm's
    // value as reckoned from the postings.
    alg->actOblicz->trigger();
    pusc();
    TfrmZestawienie *zest = frmZestawienie;
    ASSERT_TRUE(zest) << p.boxes.texts().join('|').toStdString();
    klawiatura::kliknijW(zest->cmbOkres);
    ASSERT_TRUE(klawiatura::strzalkamiDo([zest] { return zest->idOkresow.value(zest->cmbOkres->currentIndex()) == 5; }));
    klawiatura::kliknijW(zest->rgZaksiegowane->button(2));
    klawiatura::klawisz(Qt::Key_Space);
    EXPECT_EQ(zest->rgZaksiegowane->itemIndex(), 2);
    {
        testenv::TempFolder folder;
        const QString plik = folder.file(QStringLiteral("zestawienie.pdf"));
        {
            testenv::ZapisPodgladu zapis(plik);
            klawiatura::kliknijW(zest->btnPodglad);
            klawiatura::klawisz(Qt::Key_Space);
            EXPECT_EQ(zapis.strony(), 1) << p.boxes.texts().join('|').toStdString();
        }
        const QString t = testenv::pdfLinesText(plik);
        for (const QString &w : {QStringLiteral("( wszystkie )"), QStringLiteral("Środki pieniężne ") + zl(kasa),
                                 QStringLiteral("Fundusz ") + zl(fundusz), QStringLiteral("Zobowiązania wobec dostawców ") + zl(zobowiazania)})
            EXPECT_TRUE(t.contains(w)) << w.toStdString() << "\n" << t.toStdString();
    }
    klawiatura::kliknijW(zest->cmbOkres);
    klawiatura::klawisz(Qt::Key_Escape);
    pusc();
    EXPECT_FALSE(frmZestawienie) << "Esc closes the statement";
    klawiatura::kliknijW(alg->grdAlg);
    klawiatura::klawisz(Qt::Key_Escape);
    pusc();
    EXPECT_FALSE(frmAlgorytm) << "Esc closes the algorithms";

    // Sprawozdania → Bilans; Ins: a new balance sheet, May chosen from the keyboard.
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    p.okno->akcja(QStringLiteral("actSprawozBilans"))->trigger();
    pusc();
    TfrmBilans *l = frmBilans;
    ASSERT_TRUE(l) << p.boxes.texts().join('|').toStdString();
    l->setFocus();
    l->DBGrid1->setFocus();
    klawiatura::klawisz(Qt::Key_Insert);
    TfrmBilansDane *e = frmBilansDane;
    ASSERT_TRUE(e) << p.boxes.texts().join('|').toStdString();
    e->DBLookupComboBox1->setFocus();
    QTest::keyClick(e->DBLookupComboBox1, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(e->DBLookupComboBox1, Qt::Key_Down);
    pusc();
    fb::Query *q = DMZ->queBilans;
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA")).asDate(), QDate(rok, 5, 31));

    // The suppliers' line bound to the new algorithm in the balance sheet's parameters: Ins, the
    // position and the algorithm's symbol typed, Ctrl+S; Esc goes back to the balance sheet.
    klawiatura::kliknijW(e->btnParametry);
    klawiatura::klawisz(Qt::Key_Space);
    pusc();
    auto *par = p.okno->findChild<TfrmBilansPar *>();
    ASSERT_TRUE(par) << p.boxes.texts().join('|').toStdString();
    klawiatura::kliknijW(par->DBGrid1);
    klawiatura::klawisz(Qt::Key_Insert);
    pusc();
    auto *wiazanie = p.okno->findChild<TfrmBilansParDane *>();
    ASSERT_TRUE(wiazanie) << p.boxes.texts().join('|').toStdString();
    pole(wiazanie->edtPozycja, QStringLiteral("116"));
    klawiatura::klawisz(Qt::Key_Tab);
    pole(wiazanie->edtAlg, QStringLiteral("A603"));
    klawiatura::klawisz(Qt::Key_Tab);
    EXPECT_EQ(wiazanie->edtNazwa->text(), QStringLiteral("Zobowiązania wobec dostawców"));
    p.boxes.clear();
    klawiatura::kliknijW(wiazanie->edtPozycja);
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc();
    EXPECT_FALSE(p.okno->findChild<TfrmBilansParDane *>()) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR WHERE ID_ALGORYTMU = ? AND POZYCJA = 116"), {idA603}).toInt(), 1);
    klawiatura::kliknijW(par->DBGrid1);
    klawiatura::klawisz(Qt::Key_Escape);
    pusc();
    EXPECT_FALSE(p.okno->findChild<TfrmBilansPar *>());
    EXPECT_TRUE(e->isEnabled());

    // "Pobierz dane": the positions from the balances; Ctrl+S saves.
    e->btnPobierz->setFocus();
    QTest::keyClick(e->btnPobierz, Qt::Key_Space);
    pusc();
    EXPECT_EQ(q->fieldByName(QStringLiteral("A1")).asDecimal(), sys::Decimal(kasa, 2));
    EXPECT_EQ(q->fieldByName(QStringLiteral("P1")).asDecimal(), sys::Decimal(fundusz, 2));
    EXPECT_EQ(q->fieldByName(QStringLiteral("P16")).asDecimal(), sys::Decimal(zobowiazania, 2));
    p.boxes.clear();
    klawiatura::klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc();
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << p.boxes.texts().join('|').toStdString();
    ASSERT_EQ(frmBilansDane, nullptr) << "saved and closed";
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS WHERE ID_OKRESU = 5")).toInt(), 1);

    // F2 on it, Ctrl+P without the symbols: the printout read back.
    l->DBGrid1->setFocus();
    klawiatura::klawisz(Qt::Key_F2);
    e = frmBilansDane;
    ASSERT_TRUE(e);
    testenv::TempFolder pdf;
    const QString plik = pdf.file(QStringLiteral("bilans.pdf"));
    p.boxes.answer(testenv::Button::No);
    {
        testenv::ZapisPodgladu zapis(plik);
        klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(zapis.strony(), 1);
    }
    const QString t = testenv::pdfLinesText(plik);
    ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing from " << plik.toStdString();
    for (const QString &s : {// The balance sheet's day in the installation's date format.
                             QStringLiteral("Sporządzony na dzień : 31/05/%1").arg(rok),
                             QStringLiteral("A. Aktywa trwałe ") + zl(kasa) + QStringLiteral(" A. Kapitał (fundusz własny) ") + zl(fundusz),
                             QStringLiteral("Suma aktywów ") + zl(kasa) + QStringLiteral(" Suma pasywów ") + zl(fundusz + zobowiazania)})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(zl(zobowiazania))) << t.toStdString();
    EXPECT_FALSE(t.contains(zl(kasa + 50000))) << "June's posting is not in May's balance sheet";
    e->close();
    pusc();
    l->close();
    pusc();

    // A printout from a template of the balance sheet's set, whose rows name the cash and the
    // suppliers' algorithms: Sprawozdania → Wydruki wg szablonów, the template chosen with the
    // arrows, Ins for a new printout, May's last day typed, "Pobierz", Ctrl+P, read back.
    sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, JAKABAZA1) "
                       "VALUES (90, 5, 'Środki i dostawcy', 1, 0, 'Na koniec miesiąca', 1)"));
    sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, ID_ALG1) "
                       "VALUES (GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), 90, 1, 'A.', 'Środki pieniężne', 5601)"));
    sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, ID_ALG1) "
                       "VALUES (GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), 90, 2, 'B.', 'Dostawcy', ?)"),
        {idA603});
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    p.okno->akcja(QStringLiteral("actSprawozWydrukSzablo"))->trigger();
    pusc();
    TfrmSzablony *sz = frmSzablony;
    ASSERT_TRUE(sz) << p.boxes.texts().join('|').toStdString();
    klawiatura::kliknijW(sz->DBGrid1);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger() == 90; }));
    pusc();
    klawiatura::kliknijW(sz->DBGrid2);
    klawiatura::klawisz(Qt::Key_Insert);
    pusc();
    TfrmWydrukiWiersze *wydruk = frmWydrukiWiersze;
    ASSERT_TRUE(wydruk) << p.boxes.texts().join('|').toStdString();
    pole(wydruk->edtData, QDate(rok, 5, 31).toString(QStringLiteral("dd-MM-yyyy")));
    klawiatura::klawisz(Qt::Key_Tab);
    auto *pobierz = wydruk->findChild<QToolButton *>(QStringLiteral("btnPobierz"));
    ASSERT_TRUE(pobierz);
    p.boxes.clear();
    klawiatura::kliknijW(pobierz);
    klawiatura::klawisz(Qt::Key_Space);
    pusc();
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << p.boxes.texts().join('|').toStdString();
    {
        testenv::TempFolder folder;
        const QString plikSzablonu = folder.file(QStringLiteral("szablon.pdf"));
        {
            testenv::ZapisPodgladu zapis(plikSzablonu);
            klawiatura::kliknijW(wydruk->grdPozycje);
            klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(zapis.strony(), 1) << p.boxes.texts().join('|').toStdString();
        }
        const QString ts = testenv::pdfLinesText(plikSzablonu);
        for (const QString &w : {QStringLiteral("Środki i dostawcy"), QStringLiteral("sporządzony na dzień : 31-05-%1").arg(rok),
                                 QStringLiteral("A. Środki pieniężne ") + zl(kasa), QStringLiteral("B. Dostawcy ") + zl(zobowiazania)})
            EXPECT_TRUE(ts.contains(w)) << w.toStdString() << "\n" << ts.toStdString();
    }
    klawiatura::kliknijW(wydruk->grdPozycje);
    klawiatura::klawisz(Qt::Key_Escape);
    pusc();
    EXPECT_FALSE(frmWydrukiWiersze);
    sz->close();
    pusc();
}
