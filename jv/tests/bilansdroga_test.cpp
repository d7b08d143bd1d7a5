// A budgetary unit's balance sheet printed on the demo installation as its bookkeeper prints it,
// from the keyboard: the month's documents typed in the register (the funds, a fixed asset
// bought, a purchase partly paid, an income not yet received, an advance to another supplier)
// and booked with Ctrl+K; then
// Sprawozdania → Wydruki wg szablonów, the demo's template of the balance sheet chosen with the
// arrows, a printout of it fetched for the month's last day, printed and read back. Each line's
// figure is reckoned here from the postings typed.

#include "droga.h"
#include "program.h"

#include "ledger/core/tfrmdokumenty.h"
#include "statements/tdmz.h"
#include "statements/tfrmszablony.h"
#include "testing/demo.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using droga::Wpis;
using klawiatura::klawisz;
using klawiatura::pisz;

// The sum of the balances of the accounts whose symbol starts with one of the prefixes; only
// the debit balances (strona > 0), only the credit balances, as positive figures (strona < 0),
// or the net debit balance (strona == 0).
qint64 suma(const QMap<QString, qint64> &s, const QStringList &przedrostki, int strona)
{
    qint64 w = 0;
    for (auto it = s.cbegin(); it != s.cend(); ++it) {
        bool pasuje = false;
        for (const QString &p : przedrostki)
            pasuje = pasuje || it.key().startsWith(p);
        if (!pasuje)
            continue;
        if (strona > 0 && it.value() > 0)
            w += it.value();
        else if (strona < 0 && it.value() < 0)
            w -= it.value();
        else if (strona == 0)
            w += it.value();
    }
    return w;
}

TEST(BudgetBalanceSheetRoad, TheDemosBalanceSheetTemplatePrintsEachLineFromTheBookedPostings)
{
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, demo::dataPracy(), true);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << droga::bledy(p).toStdString();
    p.boxes.setFallback(testenv::Button::Yes);
    const int iOkres = dmMain->PobierzOkresJV();
    ASSERT_GT(iOkres, 0);

    // The month's documents, every one booked.
    const QString koszty = QStringLiteral("401-01-90017-4210-01"), dochody = QStringLiteral("720-01-90017-0830-01");
    const QList<QList<Wpis>> dokumenty = {
        {{QStringLiteral("130-01"), QStringLiteral("800"), QStringLiteral("5000,00"), 500000}},
        {{QStringLiteral("011"), QStringLiteral("130-01"), QStringLiteral("1200,00"), 120000}},
        {{koszty, QStringLiteral("202-00001"), QStringLiteral("1230,45"), 123045}},
        {{QStringLiteral("201-00003"), dochody, QStringLiteral("800,00"), 80000}},
        {{QStringLiteral("202-00001"), QStringLiteral("130-01"), QStringLiteral("500,00"), 50000}},
        {{QStringLiteral("202-00002"), QStringLiteral("130-01"), QStringLiteral("300,00"), 30000}}};
    const QStringList opisy = {QStringLiteral("Środki na wydatki"), QStringLiteral("Zakup komputera"),
                               QStringLiteral("Zakup materiałów biurowych FV/1"), QStringLiteral("Usługi komunalne - Szkoła"),
                               QStringLiteral("Zapłata części FV/1"), QStringLiteral("Zaliczka na dostawę opału")};
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << droga::bledy(p).toStdString();
    const QList<int> id = droga::zaksiegujDokumenty(p, r, opisy, dokumenty);
    ASSERT_EQ(id.size(), dokumenty.size());
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ZAKSIEGOWANY = 1 AND DODAL <> 'DEMO'")).toInt(),
              int(id.size()))
        << droga::bledy(p).toStdString();
    r->close();
    droga::pusc();

    // The lines, reckoned from the postings, the demo's opening balance first: a settlement
    // account's side by its own balance, an advance to a supplier among the receivables.
    const QList<Wpis> otwarcie = droga::ksiegiDemo(p, true);
    const QMap<QString, qint64> s = droga::salda(QList<QList<Wpis>>{otwarcie} + dokumenty);
    const QMap<QString, qint64> s0 = droga::salda({otwarcie});
    const QStringList dostawy = {QStringLiteral("201"), QStringLiteral("202")};
    const QStringList srodkiTrwale = {QStringLiteral("011"), QStringLiteral("013"), QStringLiteral("071"), QStringLiteral("072")};
    struct Stan {
        qint64 trwale, zapasy, naleznosci, kasa, bank, fundusz, wynik, zobowiazania;
    };
    const auto stan = [&](const QMap<QString, qint64> &z) {
        return Stan{suma(z, srodkiTrwale, 0), suma(z, {QStringLiteral("310")}, 0), suma(z, dostawy, 1), suma(z, {QStringLiteral("100")}, 0),
                    suma(z, {QStringLiteral("130")}, 0), -suma(z, {QStringLiteral("800")}, 0),
                    -suma(z, {QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("860")}, 0), suma(z, dostawy, -1)};
    };
    const Stan k = stan(s), o = stan(s0);
    ASSERT_EQ(k.naleznosci, 110000) << "the customer's 800,00 and the supplier's advance of 300,00";
    ASSERT_NE(o.trwale, 0) << "the demo opens the year with its fixed assets";
    for (const Stan &x : {o, k})
        ASSERT_EQ(x.trwale + x.zapasy + x.naleznosci + x.kasa + x.bank, x.fundusz + x.wynik + x.zobowiazania) << "the postings balance";

    // Sprawozdania → Wydruki wg szablonów: the demo's template chosen with the arrows, Ins in its
    // printouts, the month's last day typed, "Pobierz", Ctrl+P, the PDF read back.
    const int idSzablonu =
        p.firmaWartosc(QStringLiteral("SELECT ID FROM ZE_SZABLONY WHERE NAZWA_SZABLONU = 'Bilans jednostki budżetowej'")).toInt();
    ASSERT_GT(idSzablonu, 0);
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Wydruki wg szablonów")));
    TfrmSzablony *sz = frmSzablony;
    ASSERT_TRUE(sz) << droga::bledy(p).toStdString();
    klawiatura::kliknijW(sz->DBGrid1);
    ASSERT_TRUE(klawiatura::strzalkamiDo([idSzablonu] { return DMZ->queSzablony->fieldByName(QStringLiteral("ID")).asInteger() == idSzablonu; }));
    klawiatura::kliknijW(sz->DBGrid2);
    klawisz(Qt::Key_Insert);
    droga::pusc();
    TfrmWydrukiWiersze *w = frmWydrukiWiersze;
    ASSERT_TRUE(w) << droga::bledy(p).toStdString();
    const QDate koniec = QDate(demo::kRok, iOkres, 1).addMonths(1).addDays(-1);
    klawiatura::kliknijW(w->edtData);
    w->edtData->selectAll();
    pisz(koniec.toString(QStringLiteral("dd.MM.yyyy")));
    klawisz(Qt::Key_Tab);
    p.boxes.clear();
    droga::nacisnij(w, "btnPobierz");
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << droga::bledy(p).toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plik = folder.filePath(QStringLiteral("bilans.pdf"));
    {
        testenv::ZapisPodgladu zapis(plik);
        klawiatura::kliknijW(w->grdPozycje);
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_GE(zapis.strony(), 1) << droga::bledy(p).toStdString();
    }
    const QString t = testenv::pdfLinesText(plik);
    // Each line: the opening column (the demo's opening balance) and the month's end.
    const auto linia = [](const QString &nazwa, qint64 bo, qint64 stan) {
        return nazwa + QLatin1Char(' ') + droga::zl(bo) + QLatin1Char(' ') + droga::zl(stan);
    };
    EXPECT_EQ(droga::brak(t, {QStringLiteral("Bilans jednostki budżetowej"), QStringLiteral("Stan na początek roku"),
                              QStringLiteral("Stan na koniec okresu"),
                              QStringLiteral("sporządzony na dzień : ") + koniec.toString(QStringLiteral("dd-MM-yyyy")),
                              linia(QStringLiteral("A. Aktywa trwałe"), o.trwale, k.trwale),
                              linia(QStringLiteral("1. Środki trwałe"), o.trwale, k.trwale),
                              linia(QStringLiteral("B. Aktywa obrotowe"), o.zapasy + o.naleznosci + o.kasa + o.bank,
                                    k.zapasy + k.naleznosci + k.kasa + k.bank),
                              linia(QStringLiteral("I. Zapasy"), o.zapasy, k.zapasy),
                              linia(QStringLiteral("II. Należności krótkoterminowe"), o.naleznosci, k.naleznosci),
                              linia(QStringLiteral("1. Należności z tytułu dostaw i usług"), o.naleznosci, k.naleznosci),
                              linia(QStringLiteral("III. Środki pieniężne"), o.kasa + o.bank, k.kasa + k.bank),
                              linia(QStringLiteral("1. Środki pieniężne w kasie"), o.kasa, k.kasa),
                              linia(QStringLiteral("2. Środki pieniężne na rachunkach bankowych"), o.bank, k.bank),
                              linia(QStringLiteral("Suma aktywów"), o.trwale + o.zapasy + o.naleznosci + o.kasa + o.bank,
                                    k.trwale + k.zapasy + k.naleznosci + k.kasa + k.bank),
                              linia(QStringLiteral("A. Fundusz"), o.fundusz + o.wynik, k.fundusz + k.wynik),
                              linia(QStringLiteral("I. Fundusz jednostki"), o.fundusz, k.fundusz),
                              linia(QStringLiteral("II. Wynik finansowy netto (+, -)"), o.wynik, k.wynik),
                              linia(QStringLiteral("D. Zobowiązania i rezerwy na zobowiązania"), o.zobowiazania, k.zobowiazania),
                              linia(QStringLiteral("II. Zobowiązania krótkoterminowe"), o.zobowiazania, k.zobowiazania),
                              linia(QStringLiteral("1. Zobowiązania z tytułu dostaw i usług"), o.zobowiazania, k.zobowiazania),
                              linia(QStringLiteral("Suma pasywów"), o.fundusz + o.wynik + o.zobowiazania,
                                    k.fundusz + k.wynik + k.zobowiazania)}),
              std::string())
        << t.toStdString();
    klawiatura::kliknijW(w->grdPozycje);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmWydrukiWiersze);
}

} // namespace
