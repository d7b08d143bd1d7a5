// A bookkeeper's analyses from the keyboard, on an installation as a new user makes it: three
// balance accounts, a bank statement booked and a cash report left unbooked, typed in the
// document register; then the balances and the turnovers of the synthetic and analytic accounts
// opened from JV's menu by its keys, their criteria set by keys (booking state, period tab,
// synthetic account, document codes), the figures on screen checked against those reckoned here
// from the postings, an account's transactions opened with F2 and closed with Esc, and each
// statement printed with Ctrl+P and read back from its PDF; then the month closed, the closed month
// named on the printouts and the fast presentation giving the same figures from the stored turnovers.

#include "droga.h"
#include "program.h"

#include "corelib/lists/tfrmlistawybor.h"
#include "corelib/session/sesja.h"
#include "ledger/analyses/tfrmobrotyanal.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "ledger/analyses/tfrmprezentacjaagrfast.h"
#include "ledger/analyses/tfrmprezentacjafast.h"
#include "ledger/analyses/tfrmprezentacjakonto.h"
#include "ledger/analyses/tfrmprezentacjarok.h"
#include "ledger/analyses/tfrmprezentacjastanow.h"
#include "ledger/analyses/tfrmprezentacjazadanie.h"
#include "ledger/analyses/tfrmsaldaanal.h"
#include "ledger/analyses/tfrmsaldasynt.h"
#include "ledger/analyses/tfrmsaldomiesiac.h"
#include "ledger/analyses/tfrmtransakcjekonta.h"
#include "ledger/analyses/tfrmwyborwarunekagr.h"
#include "ledger/analyses/tfrmwykazdekretow.h"
#include "ledger/core/tdmfinanse.h"
#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/tools.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using droga::zMenu;
using droga::brak;

QString bledyAnaliz(program::Program &p) { return p.boxes.texts().join(QLatin1Char('|')); }

// The row of the statement whose account symbol is that, made current; false when none is.
bool naKoncie(TfrmZestawienieJV *o, const QString &konto)
{
    return o->queData->locate(QStringLiteral("KONTO"), konto);
}

QString kwota(fb::Query *q, const char *pole)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), q->fieldByName(QString::fromLatin1(pole)).asDecimal());
}

int wiersze(fb::Query *q)
{
    int n = 0;
    for (q->first(); !q->eof(); q->next())
        ++n;
    q->first();
    return n;
}

TEST(AnalysesRoad, BalancesAndTurnoversAreSetAndPrintedFromTheKeyboard)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << bledyAnaliz(p).toStdString();

    // The chart: three balance accounts.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << bledyAnaliz(p).toStdString();
    droga::konto(plan, QStringLiteral("100"), QStringLiteral("Kasa"));
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    droga::konto(plan, QStringLiteral("490"), QStringLiteral("Rozliczenie kosztów"));
    plan->close();
    droga::pusc();

    // A bank statement with two postings, booked with Ctrl+K; a cash report with one, unbooked.
    auto *r = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(r) << bledyAnaliz(p).toStdString();
    const int idPK = droga::dokument(r, QStringLiteral("PK"), QStringLiteral("Wyciąg bankowy nr 1"),
                                     {{QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1234,50"), 123450},
                                      {QStringLiteral("100"), QStringLiteral("130"), QStringLiteral("200,00"), 20000}});
    ASSERT_GT(idPK, 0) << bledyAnaliz(p).toStdString();
    const int idRK = droga::dokument(r, QStringLiteral("RK"), QStringLiteral("Raport kasowy nr 1"),
                                     {{QStringLiteral("490"), QStringLiteral("100"), QStringLiteral("75,25"), 7525}});
    ASSERT_GT(idRK, 0) << bledyAnaliz(p).toStdString();
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idPK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {idPK}).toInt(), 1)
        << bledyAnaliz(p).toStdString();
    r->close();
    droga::pusc();

    // Each account's debit and credit turnover, booked (the statement) and unbooked (the report).
    struct Obroty {
        qint64 wn = 0, ma = 0;
    };
    const QMap<QString, Obroty> zaksiegowane{{QStringLiteral("100"), {20000, 0}},
                                             {QStringLiteral("130"), {123450, 20000}},
                                             {QStringLiteral("490"), {0, 123450}}};
    const QMap<QString, Obroty> niezaksiegowane{{QStringLiteral("100"), {0, 7525}},
                                                {QStringLiteral("130"), {0, 0}},
                                                {QStringLiteral("490"), {7525, 0}}};
    const auto obroty = [&](const QString &konto, int iKsieg) {
        Obroty o;
        if (iKsieg != 0) {
            o.wn += zaksiegowane[konto].wn;
            o.ma += zaksiegowane[konto].ma;
        }
        if (iKsieg != 1) {
            o.wn += niezaksiegowane[konto].wn;
            o.ma += niezaksiegowane[konto].ma;
        }
        return o;
    };
    const auto saldoWn = [&](const QString &k, int iKsieg) { return std::max<qint64>(0, obroty(k, iKsieg).wn - obroty(k, iKsieg).ma); };
    const auto saldoMa = [&](const QString &k, int iKsieg) { return std::max<qint64>(0, obroty(k, iKsieg).ma - obroty(k, iKsieg).wn); };
    const QStringList konta{QStringLiteral("100"), QStringLiteral("130"), QStringLiteral("490")};
    const auto suma = [&](auto f, int iKsieg) {
        qint64 s = 0;
        for (const QString &k : konta)
            s += f(k, iKsieg);
        return s;
    };
    testenv::TempFolder pdf;

    // ---- the synthetic accounts' balances ---------------------------------------------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont syntetycznych")));
    TfrmSaldaSynt *s = frmSaldaSynt;
    ASSERT_TRUE(s) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(s->windowTitle().trimmed(), QStringLiteral("Zestawienie sald kont syntetycznych"));
    EXPECT_TRUE(fokus() && s->isAncestorOf(fokus()));
    // Every posting: each account's balance, the totals below.
    for (int iKsieg : {-1, 1, 0}) {
        SCOPED_TRACE(iKsieg);
        if (iKsieg != -1)
            droga::wybierz(s->rgZaksiegowane, iKsieg == 1 ? QStringLiteral("Zaksięgowane") : QStringLiteral("Niezaksięgowane"));
        EXPECT_EQ(s->iKsieg, iKsieg);
        for (const QString &k : konta) {
            ASSERT_TRUE(naKoncie(s, k)) << k.toStdString();
            EXPECT_EQ(kwota(s->queData, "SALDO_WN"), droga::zl(saldoWn(k, iKsieg))) << k.toStdString();
            EXPECT_EQ(kwota(s->queData, "SALDO_MA"), droga::zl(saldoMa(k, iKsieg))) << k.toStdString();
        }
        EXPECT_EQ(s->edtWN->text(), droga::zl(suma(saldoWn, iKsieg)));
        EXPECT_EQ(s->edtMA->text(), droga::zl(suma(saldoMa, iKsieg)));
    }
    // Back to every posting; the period tab "Wszystkie" by the arrows from the current month.
    droga::wybierz(s->rgZaksiegowane, QStringLiteral("Wszystkie"));
    s->tabTop->setFocus();
    for (int i = 0; i < 20 && s->tabTop->currentIndex() > 0; ++i)
        klawisz(Qt::Key_Left);
    EXPECT_EQ(s->tabTop->tabText(s->tabTop->currentIndex()), QStringLiteral("Wszystkie"));
    EXPECT_EQ(s->iOkres, -1);
    EXPECT_EQ(s->edtWN->text(), droga::zl(suma(saldoWn, -1)));
    {
        const QString t = droga::wydruk(p, s->grdGrid, 6, pdf.file(QStringLiteral("saldasynt.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("100 Kasa ") + droga::zl(saldoWn(QStringLiteral("100"), -1)),
                           QStringLiteral("490 Rozliczenie kosztów"), droga::zl(saldoMa(QStringLiteral("490"), -1)),
                           QStringLiteral("Wszystkie dekrety"), QStringLiteral("Okres do :Wszystkie")}),
                  "");
    }
    s->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmSaldaSynt, nullptr);

    // ---- the synthetic accounts' turnovers, the statement's code alone ------------------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Stany i obroty kont syntetycznych")));
    TfrmObrotySynt *o = frmObrotySynt;
    ASSERT_TRUE(o) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(o->windowTitle().trimmed(), QStringLiteral("Zestawienie obrotów kont syntetycznych"));
    ASSERT_TRUE(naKoncie(o, QStringLiteral("130")));
    EXPECT_EQ(kwota(o->queData, "MIES_WN"), droga::zl(123450));
    EXPECT_EQ(kwota(o->queData, "MIES_MA"), droga::zl(20000));
    // The current row's figures below the grid.
    EXPECT_EQ(o->edtBiezace[4]->text(), droga::zl(123450 - 20000));
    // Ctrl+K with the cursor in the quick search: the codes' list, the cash reports' code
    // unticked by Space, Ctrl+S; the report's postings leave the statement.
    {
        auto kody = testenv::whenDialogShown(QStringLiteral("frmListaWybor"), [](QDialog *d) {
            QListWidget *lista = static_cast<TfrmListaWybor *>(d)->chlLista;
            lista->setFocus();
            ASSERT_TRUE(klawiatura::strzalkamiDo([lista] {
                return lista->currentItem() && lista->currentItem()->text().startsWith(QLatin1String("RK"));
            }));
            if (lista->currentItem()->checkState() == Qt::Checked)
                klawisz(Qt::Key_Space);
            ASSERT_TRUE(klawiatura::strzalkamiDo([lista] {
                return lista->currentItem() && lista->currentItem()->text().startsWith(QLatin1String("PK"));
            }));
            if (lista->currentItem()->checkState() != Qt::Checked)
                klawisz(Qt::Key_Space);
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        o->edtTekst->setFocus();
        klawisz(Qt::Key_K, Qt::ControlModifier);
        droga::pusc();
        EXPECT_TRUE(kody.fired()) << bledyAnaliz(p).toStdString();
    }
    const QString idKoduPK =
        p.firmaWartosc(QStringLiteral("SELECT ID FROM JV_KODY_DOK WHERE KOD = 'PK'"), {}).toString();
    EXPECT_EQ(o->sTypDok, idKoduPK);
    ASSERT_TRUE(naKoncie(o, QStringLiteral("490")));
    EXPECT_EQ(kwota(o->queData, "MIES_WN"), droga::zl(0));
    EXPECT_EQ(kwota(o->queData, "MIES_MA"), droga::zl(123450));
    {
        const QString t = droga::wydruk(p, o->grdGrid, 7, pdf.file(QStringLiteral("obrotysynt.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("130 Rachunek bieżący"), droga::zl(123450), QStringLiteral("Wybrane kody dokumentów"),
                           QStringLiteral("PK")}),
                  "");
    }
    // The quick search typed into the grid, shown in its field; Shift+Right sorts by the name and
    // empties the search.
    o->grdGrid->setFocus();
    ASSERT_TRUE(naKoncie(o, QStringLiteral("100")));
    klawiatura::pisz(QStringLiteral("49"));
    EXPECT_EQ(o->edtTekst->text(), QStringLiteral("49"));
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("KONTO")).asString().trimmed(), QStringLiteral("490"));
    klawisz(Qt::Key_Right, Qt::ShiftModifier);
    droga::pusc();
    EXPECT_EQ(o->sPoleSortowania, QStringLiteral("NAZWA"));
    EXPECT_EQ(o->edtTekst->text(), QString());
    o->queData->first();
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("NAZWA")).asString().trimmed(), QStringLiteral("Kasa"));
    o->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmObrotySynt, nullptr);

    // ---- the analytic accounts' turnovers narrowed to 130 by the arrows in the account list ----
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Stany i obroty kont analitycznych")));
    TfrmObrotyAnal *a = frmObrotyAnal;
    ASSERT_TRUE(a) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(wiersze(a->queData), 3);
    a->grdGrid->setFocus();
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), a->lstSynt);
    ASSERT_TRUE(klawiatura::strzalkamiDo([a] {
        return a->lstSynt->currentItem() && a->lstSynt->currentItem()->text().startsWith(QLatin1String("130"));
    }));
    droga::pusc();
    EXPECT_EQ(wiersze(a->queData), 1) << "the arrows in the account list narrow the statement";
    ASSERT_TRUE(naKoncie(a, QStringLiteral("130")));
    EXPECT_EQ(kwota(a->queData, "MIES_WN"), droga::zl(123450));
    // Back to the grid with Ctrl+D, F2: the account's transactions over this window.
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), a->grdGrid);
    klawisz(Qt::Key_F2);
    droga::pusc();
    TfrmTransakcjeKonta *tr = frmTransakcjeKonta;
    ASSERT_TRUE(tr) << bledyAnaliz(p).toStdString();
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(tr->sSymbolKonta.trimmed(), QStringLiteral("130"));
    EXPECT_EQ(wiersze(tr->queData), 2);
    EXPECT_EQ(tr->edtWN->text(), droga::zl(123450));
    EXPECT_EQ(tr->edtMA->text(), droga::zl(20000));
    EXPECT_EQ(tr->edtSaldoWN->text(), droga::zl(123450 - 20000));
    {
        const QString t = droga::wydruk(p, tr->grdGrid, 16, pdf.file(QStringLiteral("transakcje.pdf")), false);
        EXPECT_EQ(brak(t, {droga::zl(123450), droga::zl(20000), QStringLiteral("490")}), "");
    }
    tr->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmTransakcjeKonta, nullptr);
    EXPECT_TRUE(a->isEnabled());
    // The list's first entry by the arrows: every account again.
    a->lstSynt->setFocus();
    klawisz(Qt::Key_Home);
    droga::pusc();
    EXPECT_EQ(wiersze(a->queData), 3);
    {
        const QString t = droga::wydruk(p, a->grdGrid, 8, pdf.file(QStringLiteral("obrotyanal.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("100 Kasa"), QStringLiteral("130 Rachunek bieżący"), QStringLiteral("490 Rozliczenie kosztów")}),
                  "");
    }
    a->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmObrotyAnal, nullptr);

    // ---- the year presentation: 130 chosen by the arrows, Enter opens its year ----------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Prezentacja stanów rocznych")));
    TfrmPrezentacjaRok *rok = frmPrezentacjaRok;
    ASSERT_TRUE(rok) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(rok->windowTitle().trimmed(), QStringLiteral("Prezentacja stanów rocznych"));
    EXPECT_EQ(wiersze(rok->queData), 3);
    rok->lstSynt->setFocus();
    ASSERT_TRUE(klawiatura::strzalkamiDo([rok] {
        return rok->lstSynt->currentItem() && rok->lstSynt->currentItem()->text().startsWith(QLatin1String("130"));
    }));
    droga::pusc();
    ASSERT_EQ(wiersze(rok->queData), 1);
    EXPECT_EQ(kwota(rok->queData, "SUM_WN"), droga::zl(123450));
    EXPECT_EQ(kwota(rok->queData, "SUM_MA"), droga::zl(20000));
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), rok->grdGrid);
    klawisz(Qt::Key_Return);
    droga::pusc();
    TfrmPrezentacjaKonto *pk = frmPrezentacjaKonto;
    ASSERT_TRUE(pk) << "Enter in the grid opens the account's year as F2 does";
    EXPECT_EQ(pk->windowTitle().trimmed(), QStringLiteral("Prezentacja stanów rocznych na koncie : 130"));
    EXPECT_FALSE(rok->isEnabled());
    // The documents' month: its turnovers and the balance after them.
    const QString nazwaOkresu = p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"),
                                               {sesjaMain()->PobierzOkresJV()})
                                    .toString()
                                    .trimmed();
    ASSERT_TRUE(pk->queData->locate(QStringLiteral("OKRES"), nazwaOkresu)) << nazwaOkresu.toStdString();
    EXPECT_EQ(kwota(pk->queData, "MIES_WN"), droga::zl(123450));
    EXPECT_EQ(kwota(pk->queData, "SALDO_WN"), droga::zl(123450 - 20000));
    pk->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaKonto, nullptr);
    EXPECT_TRUE(rok->isEnabled());
    // Ctrl+F2: the account's transactions.
    rok->grdGrid->setFocus();
    klawisz(Qt::Key_F2, Qt::ControlModifier);
    droga::pusc();
    ASSERT_TRUE(frmTransakcjeKonta) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(wiersze(frmTransakcjeKonta->queData), 2);
    frmTransakcjeKonta->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmTransakcjeKonta, nullptr);
    rok->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaRok, nullptr);

    // ---- the fast presentation (Ctrl+Alt+S), narrowed by the arrows in its account list -------
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    TfrmPrezentacjaFast *f = frmPrezentacjaFast;
    ASSERT_TRUE(f) << bledyAnaliz(p).toStdString();
    const int iWszystkie = wiersze(f->queDane);
    EXPECT_GE(iWszystkie, 3);
    f->lstSynt->setFocus();
    ASSERT_TRUE(klawiatura::strzalkamiDo([f] {
        return f->lstSynt->currentItem() && f->lstSynt->currentItem()->text().startsWith(QLatin1String("130"));
    }));
    droga::pusc();
    EXPECT_GT(f->iSyntetyka, 0) << "the arrows in the account list narrow the presentation";
    EXPECT_EQ(wiersze(f->queDane), 1);
    klawisz(Qt::Key_Home);
    droga::pusc();
    EXPECT_EQ(f->iSyntetyka, -1);
    EXPECT_EQ(wiersze(f->queDane), iWszystkie);
    f->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaFast, nullptr);

    // ---- account 130's balance day by day: the range typed, Ctrl+F10 from its field -----------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont w miesiącu")));
    TfrmSaldoMiesiac *m = frmSaldoMiesiac;
    ASSERT_TRUE(m) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(m->windowTitle().trimmed(), QStringLiteral("Saldo kont w miesiącu"));
    m->edtKontoStart->setFocus();
    klawiatura::pisz(QStringLiteral("130"));
    ASSERT_TRUE(klawiatura::tabDo(m->edtKontoKoniec));
    klawiatura::pisz(QStringLiteral("130"));
    klawisz(Qt::Key_F10, Qt::ControlModifier);
    droga::pusc();
    // The balance brought forward (none), then the documents' day with the statement's turnovers.
    ASSERT_EQ(wiersze(m->queData), 2) << bledyAnaliz(p).toStdString();
    m->queData->last();
    EXPECT_EQ(kwota(m->queData, "WN"), droga::zl(123450));
    EXPECT_EQ(kwota(m->queData, "MA"), droga::zl(20000));
    EXPECT_EQ(kwota(m->queData, "SALDO_WN"), droga::zl(123450 - 20000));
    {
        const QString t = droga::wydruk(p, m->grdGrid, 21, pdf.file(QStringLiteral("saldomiesiac.pdf")), false);
        EXPECT_EQ(brak(t, {droga::zl(123450) + QLatin1Char(' ') + droga::zl(20000) + QLatin1Char(' ') + droga::zl(123450 - 20000),
                           QStringLiteral("130")}),
                  "");
    }
    // The period by the arrows in the tree: the month before has no turnover of the range, and
    // the documents' month again gives its day.
    m->grdGrid->setFocus();
    klawisz(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fokus(), m->treeOkresy);
    klawisz(Qt::Key_Up);
    droga::pusc();
    EXPECT_EQ(wiersze(m->queData), 1) << bledyAnaliz(p).toStdString();
    klawisz(Qt::Key_Down);
    droga::pusc();
    EXPECT_EQ(wiersze(m->queData), 2) << bledyAnaliz(p).toStdString();
    m->edtKontoKoniec->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmSaldoMiesiac, nullptr) << "Esc in the range's field closes the window";

    // ---- the postings on the accounts: each posting on both its accounts ---------------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Wykaz dekretów na kontach")));
    TfrmWykazDekretow *w = frmWykazDekretow;
    ASSERT_TRUE(w) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(w->windowTitle().trimmed(), QStringLiteral("Wykaz dekretów na dokumentach JV"));
    EXPECT_EQ(wiersze(w->queData), 6);
    // Booked only, by the keys: the statement's two postings on their four sides.
    droga::wybierz(w->rgKsiegowane, QStringLiteral("Zaksięgowane"));
    EXPECT_EQ(wiersze(w->queData), 4);
    const auto sumaKolumny = [](fb::Query *q, const char *pole) {
        sys::Decimal d;
        for (q->first(); !q->eof(); q->next())
            d = d + q->fieldByName(QString::fromLatin1(pole)).asDecimal();
        q->first();
        return sys::formatNumber(QStringLiteral("### ### ##0.00"), d);
    };
    EXPECT_EQ(sumaKolumny(w->queData, "KWOTA_WN"), droga::zl(123450 + 20000));
    EXPECT_EQ(sumaKolumny(w->queData, "KWOTA_MA"), droga::zl(123450 + 20000));
    {
        const QString t = droga::wydruk(p, w->grdGrid, 13, pdf.file(QStringLiteral("wykaz.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("Dekrety ZAKSIĘGOWANE"), droga::zl(123450), droga::zl(20000)}), "");
        EXPECT_FALSE(t.contains(droga::zl(7525))) << t.toStdString();
    }
    // The synthetic accounts' sums: one row an account.
    droga::wybierz(w->rgTypKonta, QStringLiteral("Syntetyczne"));
    EXPECT_EQ(wiersze(w->queData), 3);
    ASSERT_TRUE(w->queData->locate(QStringLiteral("KONTO"), QStringLiteral("130")));
    EXPECT_EQ(kwota(w->queData, "KWOTA_WN"), droga::zl(123450));
    EXPECT_EQ(kwota(w->queData, "KWOTA_MA"), droga::zl(20000));
    w->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmWykazDekretow, nullptr);

    // ---- the cash report booked, the month closed --------------------------------------------
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << bledyAnaliz(p).toStdString();
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), idRK));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {idRK}).toInt(), 1)
        << bledyAnaliz(p).toStdString();
    r->close();
    droga::pusc();
    const int iOkres = sesjaMain()->PobierzOkresJV();
    ASSERT_TRUE(droga::zamknijMiesiaceDo(p, iOkres));
    ASSERT_FALSE(dmFinanse->objAdmin->bMiesiacOtwarty(iOkres)) << bledyAnaliz(p).toStdString();
    const QString miesiac =
        p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres}).toString().trimmed();

    // The analytic accounts' balances of the booked postings, every document now: each side's
    // total and the net balance; the closed month named on the printout.
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont analitycznych")));
    TfrmSaldaAnal *sa = frmSaldaAnal;
    ASSERT_TRUE(sa) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(sa->windowTitle().trimmed(), QStringLiteral("Zestawienie sald kont analitycznych"));
    droga::wybierz(sa->rgZaksiegowane, QStringLiteral("Zaksięgowane"));
    for (const QString &k : konta) {
        ASSERT_TRUE(naKoncie(sa, k)) << k.toStdString();
        EXPECT_EQ(kwota(sa->queData, "SALDO_WN"), droga::zl(obroty(k, -1).wn)) << k.toStdString();
        EXPECT_EQ(kwota(sa->queData, "SALDO_MA"), droga::zl(obroty(k, -1).ma)) << k.toStdString();
        EXPECT_EQ(kwota(sa->queData, "PERSALDO_WN"), droga::zl(saldoWn(k, -1))) << k.toStdString();
        EXPECT_EQ(kwota(sa->queData, "PERSALDO_MA"), droga::zl(saldoMa(k, -1))) << k.toStdString();
    }
    {
        const QString t = droga::wydruk(p, sa->grdGrid, 14, pdf.file(QStringLiteral("saldaanal.pdf")));
        EXPECT_EQ(brak(t, {QStringLiteral("Ostatni zamknięty miesiąc : ") + miesiac, QStringLiteral("Dekrety zaksięgowane"),
                           QStringLiteral("490 Rozliczenie kosztów"), droga::zl(saldoMa(QStringLiteral("490"), -1))}),
                  "");
    }
    sa->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmSaldaAnal, nullptr);

    // The fast presentation reads the closed month from its stored turnovers: the same figures.
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    f = frmPrezentacjaFast;
    ASSERT_TRUE(f) << bledyAnaliz(p).toStdString();
    for (const QString &k : konta) {
        ASSERT_TRUE(f->queDane->locate(QStringLiteral("KONTO"), k)) << k.toStdString();
        EXPECT_EQ(kwota(f->queDane, "MIES_WN"), droga::zl(obroty(k, -1).wn)) << k.toStdString();
        EXPECT_EQ(kwota(f->queDane, "MIES_MA"), droga::zl(obroty(k, -1).ma)) << k.toStdString();
        EXPECT_EQ(kwota(f->queDane, "SALDO_KON_WN"), droga::zl(saldoWn(k, -1))) << k.toStdString();
        EXPECT_EQ(kwota(f->queDane, "SALDO_KON_MA"), droga::zl(saldoMa(k, -1))) << k.toStdString();
    }
    f->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaFast, nullptr);

    // ---- the states and turnovers summed by the symbol's first character ---------------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Stany i obroty wg. agregacji (kody dok.)")));
    TfrmPrezentacjaStanow *ps = frmPrezentacjaStanow;
    ASSERT_TRUE(ps) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(ps->windowTitle().trimmed(), QStringLiteral("Prezentacja stanów"));
    EXPECT_EQ(wiersze(ps->queData), 3);
    ps->edtStartPoz->setFocus();
    ps->edtStartPoz->selectAll();
    klawiatura::pisz(QStringLiteral("1"));
    ASSERT_TRUE(klawiatura::tabDo(ps->edtDlugosc));
    ps->edtDlugosc->selectAll();
    klawiatura::pisz(QStringLiteral("1"));
    klawisz(Qt::Key_F10, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(wiersze(ps->queData), 2) << bledyAnaliz(p).toStdString();
    ASSERT_TRUE(naKoncie(ps, QStringLiteral("1")));
    EXPECT_EQ(kwota(ps->queData, "MIES_WN"), droga::zl(20000 + 123450));
    EXPECT_EQ(kwota(ps->queData, "MIES_MA"), droga::zl(7525 + 20000));
    ASSERT_TRUE(naKoncie(ps, QStringLiteral("4")));
    EXPECT_EQ(kwota(ps->queData, "MIES_WN"), droga::zl(7525));
    EXPECT_EQ(kwota(ps->queData, "MIES_MA"), droga::zl(123450));
    // Ctrl+Del in the length's field drops the summing: every account again.
    ASSERT_EQ(fokus(), ps->edtDlugosc);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(ps->edtStartPoz->value(), 0);
    EXPECT_EQ(ps->edtDlugosc->value(), 0);
    EXPECT_EQ(wiersze(ps->queData), 3);
    ps->grdGrid->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaStanow, nullptr);

    // ---- the full aggregation: the symbol's first character typed in its conditions' dialog ----
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Pełna agregacja ( stany i obroty)")));
    TfrmPrezentacjaAgrFast *ag = frmPrezentacjaAgrFast;
    ASSERT_TRUE(ag) << bledyAnaliz(p).toStdString();
    {
        QString tytul;
        auto warunki = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekAgr"), [&tytul](QDialog *d) {
            auto *w = static_cast<TfrmWyborWarunekAgr *>(d);
            tytul = w->windowTitle();
            w->edtStart->setFocus();
            w->edtStart->selectAll();
            klawiatura::pisz(QStringLiteral("1"));
            ASSERT_TRUE(klawiatura::tabDo(w->edtEnd));
            w->edtEnd->selectAll();
            klawiatura::pisz(QStringLiteral("1"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
        });
        ag->grdGrid->setFocus();
        klawisz(Qt::Key_W, Qt::ControlModifier);
        droga::pusc();
        ASSERT_TRUE(warunki.fired());
        EXPECT_EQ(tytul, QStringLiteral("Wybór warunków agregacji"));
    }
    // The accounts starting with 1 summed, 490 alone under 4; every document booked by now.
    ASSERT_EQ(wiersze(ag->queDane), 2) << bledyAnaliz(p).toStdString();
    ASSERT_TRUE(ag->queDane->locate(QStringLiteral("KONTO"), QStringLiteral("1")));
    EXPECT_EQ(ag->queDane->fieldByName(QStringLiteral("NAZWA")).asString().trimmed(), QStringLiteral("AGREAGACJA : 1"));
    EXPECT_EQ(kwota(ag->queDane, "MIES_WN"), droga::zl(20000 + 123450));
    EXPECT_EQ(kwota(ag->queDane, "MIES_MA"), droga::zl(7525 + 20000));
    ASSERT_TRUE(ag->queDane->locate(QStringLiteral("KONTO"), QStringLiteral("4")));
    EXPECT_EQ(kwota(ag->queDane, "MIES_WN"), droga::zl(7525));
    EXPECT_EQ(kwota(ag->queDane, "MIES_MA"), droga::zl(123450));
    klawiatura::kliknijW(ag->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmPrezentacjaAgrFast, nullptr);

    // ---- the presentation by task: Enter in its grid opens its conditions, the documents' month
    // chosen there by keys and described over the list ---------------------------------------
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Prezentacja wg zadań")));
    auto *pz = qobject_cast<TfrmPrezentacjaZadanie *>(p.okno->findMdiChild(QStringLiteral("TfrmPrezentacjaZadanie")));
    ASSERT_TRUE(pz) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(pz->windowTitle().trimmed(), QStringLiteral("Prezentacja stanów wg zadań"));
    ASSERT_TRUE(droga::warunkiZadan(pz, miesiac)) << "Enter in the grid opens the conditions";
    EXPECT_EQ(pz->pnlInfo->text().trimmed(),
              QStringLiteral("OKRES OD [") + miesiac + QStringLiteral("] DO [") + miesiac + QStringLiteral("] [Wszystkie transakcje]"));
    klawiatura::kliknijW(pz->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmPrezentacjaZadanie")), nullptr);

    // ---- a colleague who may only view the balances opens and prints them -----------------------
    sesjaMain()->UstalUzytkownikID(testenv::uzytkownikZPrawami(p.inst.adminDb, QStringLiteral("TfrmSaldaSynt"), 1, 0, 0, 0));
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont syntetycznych")));
    s = frmSaldaSynt;
    ASSERT_TRUE(s) << bledyAnaliz(p).toStdString();
    EXPECT_EQ(s->edtWN->text(), droga::zl(suma(saldoWn, -1)));
    {
        const QString t = droga::wydruk(p, s->edtTekst, 6, pdf.file(QStringLiteral("podglad.pdf")), false);
        EXPECT_EQ(brak(t, {QStringLiteral("130 Rachunek bieżący ") + droga::zl(saldoWn(QStringLiteral("130"), -1))}), "");
    }
    s->edtTekst->setFocus();
    klawisz(Qt::Key_Escape);
    droga::pusc();
    EXPECT_EQ(frmSaldaSynt, nullptr);
    // One without the view right is refused with the message's text.
    sesjaMain()->UstalUzytkownikID(testenv::uzytkownikZPrawami(p.inst.adminDb, QStringLiteral("TfrmSaldaSynt"), 0, 0, 0, 0));
    p.boxes.clear();
    ASSERT_TRUE(zMenu(p, Qt::Key_Z, QStringLiteral("Salda kont syntetycznych")));
    EXPECT_EQ(frmSaldaSynt, nullptr);
    EXPECT_TRUE(bledyAnaliz(p).contains(QStringLiteral("Nie masz uprawnień do podglądu tego okna."))) << bledyAnaliz(p).toStdString();
}

} // namespace
