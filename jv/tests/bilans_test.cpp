// An accountant's road to the balance sheet in JV, on an installation as a new user makes it:
// the year's postings on the accounts, a new balance sheet for May from the menu, computed
// from the balances through the algorithms bound to its positions, saved, printed and read
// back with pdftotext, every figure reckoned in the test from the postings themselves.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "corelib/cdane.h"
#include "statements/tdmz.h"
#include "statements/tfrmbilans.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void pusc()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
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
                     {5602, "A602", "Fundusz", "800", "KM", 101},
                     {5603, "A603", "Zobowiązania wobec dostawców", "201", "KM", 116}};
    for (const auto &a : algorytmy) {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (?, 5, ?, ?, 'K001')"),
            {a.id, QLatin1String(a.symbol), QString::fromUtf8(a.nazwa)});
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                           "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, 'K001', ?, ?)"),
            {a.id, QLatin1String(a.konto), QLatin1String(a.strona)});
        sql(QStringLiteral("INSERT INTO ZE_BILANS_PAR (ID, ID_ALGORYTMU, POZYCJA) VALUES (GEN_ID(GEN_ZE_BILANS_PAR_ID, 1), ?, ?)"),
            {a.id, a.pozycja});
    }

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
    for (const QString &s : {QStringLiteral("Sporządzony na dzień : 31-05-%1").arg(rok),
                             QStringLiteral("A. Aktywa trwałe ") + zl(kasa) + QStringLiteral(" A. Kapitał (fundusz własny) ") + zl(fundusz),
                             QStringLiteral("Suma aktywów ") + zl(kasa) + QStringLiteral(" Suma pasywów ") + zl(fundusz + zobowiazania)})
        EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(zl(zobowiazania))) << t.toStdString();
    EXPECT_FALSE(t.contains(zl(kasa + 50000))) << "June's posting is not in May's balance sheet";
    e->close();
    pusc();
    l->close();
    pusc();
}
