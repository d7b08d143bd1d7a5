// A budget unit's bookkeeper makes January's RB-28 and RB-27 on the demo installation as
// scripts/demo.sh makes it, from the keyboard: the month's plan and commitments, the purchase
// invoices on the paragraphs' cost accounts, the service invoice on the income paragraph and the
// bank statement typed into the register on the demo's classified accounts; then from the
// reports list each report named, its accounts ticked in the parameters, computed, its lines
// checked and printed, the PDF read back. Every figure is summed here from what was typed.

#include "droga.h"
#include "rbdroga.h"

#include "testing/demo.h"

#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/analyses/tfrmsprawrbdane.h"

#include <map>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;

// A posting of the month as the report counts it: its accounts and its amount in grosze.
struct WpisRB {
    droga::WpisZDniem wpis;
    qint64 grosze;
};

// The lines of the report's editor, each its cells joined by blanks.
QStringList linieEdytora(TfrmSprawRBDane *e)
{
    QStringList w;
    for (int r = 0; r < e->tblPozycje->rowCount(); ++r) {
        QStringList komorki;
        for (int c = 0; c < e->tblPozycje->columnCount(); ++c)
            komorki << e->tblPozycje->item(r, c)->text();
        w << komorki.join(QLatin1Char(' '));
    }
    return w;
}

} // namespace

TEST(BudgetReportsDemoRoad, JanuarysRB28AndRB27ByParagraphOnTheDemoFromTheKeyboard)
{
    using droga::bledy;
    using droga::zl;
    if (testenv::requireProgram({QStringLiteral("isql-fb"), QStringLiteral("isql")}, QStringLiteral("firebird3.0-utils")).isEmpty())
        return;
    ASSERT_TRUE(testenv::requirePdftotext());
    constexpr int kRok = demo::kRok;
    const auto dzien = [](int m, int d) { return QDate(kRok, m, d); };
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, dzien(1, 31), true);
    ASSERT_TRUE(dmFinanse && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
    ASSERT_EQ(dmMain->PobierzOkresJV(), 1);
    p.boxes.clear();

    // January on the demo's accounts of chapter 90017: the plan and a commitment off the
    // balance, one-sided; paper and fuel bought on the paragraph 4210's cost positions, paid from
    // their bank accounts, the fuel in part; a service invoiced on the income paragraph 0830 and
    // paid in part into its bank account.
    const QList<WpisRB> plan{{{"980-02-90017-4210-01", "", "6000,00", "", {}}, 600000}, {{"980-03-90017-4210-02", "", "4000,00", "", {}}, 400000}};
    const QList<WpisRB> planDochodow{{{"990-01-90017-0830-01", "", "2500,00", "", {}}, 250000}};
    const QList<WpisRB> zaangazowanie{{{"998-01-90017-4210-01", "", "1500,00", "", {}}, 150000}};
    const QList<WpisRB> faktury{{{"401-01-90017-4210-01", "202-00001", "1230,00", "FZ/7", dzien(1, 24)}, 123000},
                                {{"401-02-90017-4210-02", "202-00002", "369,00", "FZ/8", dzien(1, 24)}, 36900}};
    const QList<WpisRB> sprzedaz{{{"201-00003", "720-01-90017-0830-01", "800,00", "FS/5", dzien(1, 26)}, 80000}};
    const QList<WpisRB> wyciag{{{"202-00001", "130-04-90017-4210-01", "1230,00", "FZ/7", dzien(1, 24)}, 123000},
                               {{"202-00002", "130-05-90017-4210-02", "200,00", "FZ/8", dzien(1, 24)}, 20000},
                               {{"130-02-90017-0830-01", "201-00003", "500,00", "FS/5", dzien(1, 26)}, 50000}};
    {
        auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
        ASSERT_TRUE(r) << bledy(p).toStdString();
        const auto wpisy = [](const QList<WpisRB> &l) {
            QList<droga::WpisZDniem> w;
            for (const WpisRB &x : l)
                w << x.wpis;
            return w;
        };
        ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("PK"), dzien(1, 5), QStringLiteral("Plan finansowy i zaangażowanie"),
                                        wpisy(plan) + wpisy(planDochodow) + wpisy(zaangazowanie)),
                  0);
        ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("PK"), dzien(1, 10), QStringLiteral("Faktury zakupu"), wpisy(faktury)), 0);
        ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("PK"), dzien(1, 12), QStringLiteral("Faktura za usługi"), wpisy(sprzedaz)), 0);
        ASSERT_GT(droga::dokumentZDniem(p, r, QStringLiteral("WB"), dzien(1, 20), QStringLiteral("Wyciąg bankowy nr 1"), wpisy(wyciag)), 0);
        r->close();
        droga::pusc();
    }
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_OKRESU = 1 AND DODAL <> 'DEMO'")).toInt(),
              plan.size() + planDochodow.size() + zaangazowanie.size() + faktury.size() + sprzedaz.size() + wyciag.size())
        << bledy(p).toStdString();

    // The lines as summed here, by the accounts' classification (chapter, paragraph and cost
    // position): the plan and the commitments from their debits, the execution from the credits
    // of the paragraph's bank account, the costs from the cost account's debit balance.
    struct LiniaRB28 {
        qint64 plan = 0, zaang = 0, wykonanie = 0, koszty = 0;
        QStringList kwoty() const { return {zl(plan), zl(zaang), zl(wykonanie), zl(0), zl(0), zl(0), zl(koszty)}; }
    };
    // An account's classification: its symbol after the synthetic number and its own number.
    const auto klasa = [](const char *konto) { return QString::fromLatin1(konto).mid(7); };
    // The parameters list an account by its synthetic and own numbers.
    const auto pozycja = [](const char *konto) { return QString::fromLatin1(konto).left(6); };
    std::map<QString, LiniaRB28> rb28;
    // The plan typed adds to the year's plan the demo holds.
    for (const WpisRB &w : plan)
        rb28[klasa(w.wpis.wn)].plan += w.grosze + droga::demoNaKoncie(p, QLatin1String(w.wpis.wn), true);
    for (const WpisRB &w : zaangazowanie)
        rb28[klasa(w.wpis.wn)].zaang += w.grosze;
    for (const WpisRB &w : faktury)
        rb28[klasa(w.wpis.wn)].koszty += w.grosze;
    for (const WpisRB &w : wyciag)
        if ((QLatin1String(w.wpis.ma).startsWith(QLatin1String("130-")) && klasa(w.wpis.ma).startsWith(QLatin1String("90017-4"))))
            rb28[klasa(w.wpis.ma)].wykonanie += w.grosze;
    ASSERT_EQ(rb28.size(), 2u);
    ASSERT_TRUE(rb28.count(QStringLiteral("90017-4210-01")));

    // Sprawozdania → Sprawozdania RB: the list opens on RB 28; Ins, the name typed.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Sprawozdania"), QStringLiteral("Sprawozdania RB")));
    TfrmSprawRB *lista = frmSprawRB;
    ASSERT_TRUE(lista) << bledy(p).toStdString();
    EXPECT_EQ(lista->rgSpraw->itemIndex(), 1);
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Insert);
    TfrmSprawRBDane *e = frmSprawRBDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    EXPECT_EQ(e->caption(), QStringLiteral("Nowe sprawozdanie RB 28"));
    EXPECT_TRUE(e->cmbOkres->currentText().startsWith(QStringLiteral("Styczeń"))) << e->cmbOkres->currentText().toStdString();
    klawiatura::kliknijW(e->edtNazwa);
    pisz(QStringLiteral("RB-28 za styczeń"));
    // Ctrl+R: the plan and the commitments from the debit turnover, the execution from the bank
    // accounts' credit turnover, the costs from the cost accounts' debit balance.
    QList<rbdroga::Wybor> wybory28;
    for (const WpisRB &w : plan)
        wybory28 << rbdroga::Wybor{0, pozycja(w.wpis.wn), "WN", "NARAST.", {0, 0}};
    for (const WpisRB &w : zaangazowanie)
        wybory28 << rbdroga::Wybor{1, pozycja(w.wpis.wn), "WN", "NARAST.", {1, 1}};
    for (const WpisRB &w : wyciag)
        if ((QLatin1String(w.wpis.ma).startsWith(QLatin1String("130-")) && klasa(w.wpis.ma).startsWith(QLatin1String("90017-4"))))
            wybory28 << rbdroga::Wybor{2, pozycja(w.wpis.ma), "MA", "NARAST.", {0, 1}};
    for (const WpisRB &w : faktury)
        wybory28 << rbdroga::Wybor{4, pozycja(w.wpis.wn), "WN", "SALDO", {0, 0}};
    QStringList uwagi;
    auto parametry28 = testenv::whenDialogShown(QStringLiteral("frmSprawRBParam"), [&](QDialog *d) {
        rbdroga::parametry(static_cast<TfrmSprawRBParam *>(d), wybory28, uwagi);
    });
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    droga::pusc(2);
    ASSERT_TRUE(parametry28.fired());
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : %1").arg(rb28.size())});
    QStringList oczekiwane28;
    for (const auto &[k, l] : rb28)
        oczekiwane28 << (QStringList{k} + l.kwoty()).join(QLatin1Char(' '));
    EXPECT_EQ(linieEdytora(e), oczekiwane28);
    // Ctrl+P in the editor: the report's working printout, each line and the chapter's sums.
    {
        const QString t = droga::wydruk(p, e->edtNazwa, 300, p.folder.file(QStringLiteral("rb28.pdf")), false).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH W ROKU %1").arg(kRok)))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("do dnia 31 stycznia %1").arg(kRok))) << t.toStdString();
        LiniaRB28 suma;
        for (const auto &[k, l] : rb28) {
            const QString wiersz = (QStringList{k} + l.kwoty()).join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
            suma.plan += l.plan;
            suma.zaang += l.zaang;
            suma.wykonanie += l.wykonanie;
            suma.koszty += l.koszty;
        }
        const QString wierszSumy =
            QStringList{zl(suma.plan), zl(suma.zaang), zl(suma.wykonanie), zl(0), zl(0), zl(0), zl(0), zl(suma.koszty)}.join(QLatin1Char(' '));
        EXPECT_TRUE(t.contains(wierszSumy)) << wierszSumy.toStdString() << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("KONIEC WYDRUKU"))) << t.toStdString();
    }
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc(2);
    ASSERT_FALSE(frmSprawRBDane) << bledy(p).toStdString();

    // RB 27 chosen in the list; Ins, the name; Ctrl+R: the plan from the income plan's debit
    // turnover, the amounts due from the income account's credit turnover, the income from the
    // income paragraph's bank account's debit turnover.
    droga::wybierz(lista->rgSpraw, QStringLiteral("RB 27"));
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Insert);
    e = frmSprawRBDane;
    ASSERT_TRUE(e) << bledy(p).toStdString();
    EXPECT_EQ(e->caption(), QStringLiteral("Nowe sprawozdanie RB 27"));
    klawiatura::kliknijW(e->edtNazwa);
    pisz(QStringLiteral("RB-27 za styczeń"));
    qint64 planD = 0, naleznosci = 0, dochody = 0;
    for (const WpisRB &w : planDochodow)
        planD += w.grosze + droga::demoNaKoncie(p, QLatin1String(w.wpis.wn), true);
    for (const WpisRB &w : sprzedaz)
        naleznosci += w.grosze;
    for (const WpisRB &w : wyciag)
        if ((QLatin1String(w.wpis.wn).startsWith(QLatin1String("130-")) && klasa(w.wpis.wn).startsWith(QLatin1String("90017-0830"))))
            dochody += w.grosze;
    const QList<rbdroga::Wybor> wybory27{{0, QStringLiteral("990-01"), "WN", "NARAST.", {0, 0}},
                                         {1, QStringLiteral("720-01"), "MA", "NARAST.", {0, 1}},
                                         {3, QStringLiteral("130-02"), "WN", "NARAST.", {1, 1}}};
    auto parametry27 = testenv::whenDialogShown(QStringLiteral("frmSprawRBParam"), [&](QDialog *d) {
        rbdroga::parametry(static_cast<TfrmSprawRBParam *>(d), wybory27, uwagi);
    });
    p.boxes.clear();
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_R, Qt::ControlModifier);
    droga::pusc(2);
    ASSERT_TRUE(parametry27.fired());
    EXPECT_TRUE(uwagi.isEmpty()) << uwagi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : 1")});
    const QString linia27 = QStringList{QStringLiteral("90017-0830-01"), zl(planD), zl(naleznosci), zl(0), zl(dochody), zl(dochody),
                                        zl(naleznosci - dochody)}
                                .join(QLatin1Char(' '));
    EXPECT_EQ(linieEdytora(e), QStringList{linia27});
    const int id27 = e->iSprawozdanie;
    klawiatura::kliknijW(e->edtNazwa);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc(2);
    ASSERT_FALSE(frmSprawRBDane) << bledy(p).toStdString();
    klawiatura::kliknijW(lista->grdGrid);
    droga::pusc();
    ASSERT_TRUE(lista->queData->locate(QStringLiteral("ID"), id27));
    // Ctrl+P in the list: the working list of the income report.
    {
        const QString t = droga::wydruk(p, lista->grdGrid, 302, p.folder.file(QStringLiteral("rb27.pdf")), false).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("do dnia 31 stycznia %1").arg(kRok))) << t.toStdString();
        EXPECT_TRUE(t.contains(linia27)) << linia27.toStdString() << "\n" << t.toStdString();
    }
    klawiatura::kliknijW(lista->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_FALSE(frmSprawRB);
}
