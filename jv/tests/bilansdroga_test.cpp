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
    const QString koszty = QStringLiteral("401-90017-421001"), dochody = QStringLiteral("720-90017-083001");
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
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ZAKSIEGOWANY = 1")).toInt(), int(id.size()))
        << droga::bledy(p).toStdString();
    r->close();
    droga::pusc();

    // The lines, reckoned from the postings: a settlement account's side by its own balance, an
    // advance to a supplier among the receivables.
    const QMap<QString, qint64> s = droga::salda(dokumenty);
    const QStringList dostawy = {QStringLiteral("201"), QStringLiteral("202")};
    const qint64 trwale = suma(s, {QStringLiteral("011")}, 0);
    const qint64 naleznosci = suma(s, dostawy, 1);
    const qint64 bank = suma(s, {QStringLiteral("130")}, 0);
    const qint64 fundusz = -suma(s, {QStringLiteral("800")}, 0);
    const qint64 wynik = -suma(s, {QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("860")}, 0);
    const qint64 zobowiazania = suma(s, dostawy, -1);
    ASSERT_EQ(naleznosci, 110000) << "the customer's 800,00 and the supplier's advance of 300,00";
    ASSERT_EQ(trwale + naleznosci + bank, fundusz + wynik + zobowiazania) << "the postings balance";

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
    // Each line: the opening column (nothing was opened this year) and the month's end.
    const auto linia = [](const QString &nazwa, qint64 stan) { return nazwa + QLatin1Char(' ') + droga::zl(0) + QLatin1Char(' ') + droga::zl(stan); };
    EXPECT_EQ(droga::brak(t, {QStringLiteral("Bilans jednostki budżetowej"), QStringLiteral("Stan na początek roku"),
                              QStringLiteral("Stan na koniec okresu"),
                              QStringLiteral("sporządzony na dzień : ") + koniec.toString(QStringLiteral("dd-MM-yyyy")),
                              linia(QStringLiteral("A. Aktywa trwałe"), trwale),
                              linia(QStringLiteral("1. Środki trwałe"), trwale),
                              linia(QStringLiteral("B. Aktywa obrotowe"), naleznosci + bank),
                              linia(QStringLiteral("II. Należności krótkoterminowe"), naleznosci),
                              linia(QStringLiteral("1. Należności z tytułu dostaw i usług"), naleznosci),
                              linia(QStringLiteral("III. Środki pieniężne"), bank),
                              linia(QStringLiteral("2. Środki pieniężne na rachunkach bankowych"), bank),
                              linia(QStringLiteral("Suma aktywów"), trwale + naleznosci + bank),
                              linia(QStringLiteral("A. Fundusz"), fundusz + wynik),
                              linia(QStringLiteral("I. Fundusz jednostki"), fundusz),
                              linia(QStringLiteral("II. Wynik finansowy netto (+, -)"), wynik),
                              linia(QStringLiteral("D. Zobowiązania i rezerwy na zobowiązania"), zobowiazania),
                              linia(QStringLiteral("II. Zobowiązania krótkoterminowe"), zobowiazania),
                              linia(QStringLiteral("1. Zobowiązania z tytułu dostaw i usług"), zobowiazania),
                              linia(QStringLiteral("Suma pasywów"), fundusz + wynik + zobowiazania),
                              linia(QStringLiteral("I. Zapasy"), 0)}),
              std::string())
        << t.toStdString();
    klawiatura::kliknijW(w->grdPozycje);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmWydrukiWiersze);
}

} // namespace
