// The windows of the year presentations: states and turnovers by aggregation, on a small
// ledger, driven as a user drives them.

#include "testing/ksiegi.h"

#include "ledger/analyses/tfrmprezentacjaagrfast.h"
#include "ledger/analyses/tfrmprezentacjafast.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/analyses/tfrmprezentacjakonto.h"
#include "ledger/analyses/tfrmprezentacjazadanie.h"
#include "ledger/analyses/tfrmwyborwarunekzadanie.h"
#include "ledger/analyses/tfrmdzienniki.h"
#include "ledger/analyses/tfrmprezentacjarok.h"
#include "ledger/analyses/tfrmprezentacjastanow.h"
#include "ledger/analyses/tfrmwyborwarunekagr.h"
#include "corelib/printing/tfrmdynamicpole.h"
#include "corelib/printing/tfrmpreview.h"
#include "printouts/crep.h"
#include "printouts/tfrmselect.h"

#include "testing/dbfixture.h"
#include "testing/pictures.h"
#include "ledger/analyses/tfrmprezentacjabudzet.h"
#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/analyses/tfrmsprawrbdane.h"
#include "ledger/analyses/tfrmsprawrbpoz.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The session's period 3: an opening balance, postings of period 3 on balance and off-balance
// accounts, a posting of period 5.
struct Prezentacje : ksiegi::Ksiegi {
    // Created by the constructor and deleted by the destructor. The printing tests make it the
    // active window again before they send key presses to a grid.
    ui::MdiMainWindow *glowne = nullptr;

    // Each posting gives its document, line number, debit account, credit account and amount. By
    // the end 401-12 has 100 + 50 on the debit side and 30 on the credit side, and 501-12 has a
    // credit of 50 from March. The expected figures of the tests below derive from these five
    // amounts and the transfer rule, so changing one of them changes many lists.
    Prezentacje()
    {
        const int bo = dokument(0);
        dekret(bo, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("100.00"));
        dekret(bo, 2, QStringLiteral("490"), QStringLiteral("401-12"), QStringLiteral("30.00"));
        const int marzec = dokument(3);
        dekret(marzec, 1, QStringLiteral("401-12"), QStringLiteral("501-12"), QStringLiteral("50.00"));
        dekret(marzec, 2, QStringLiteral("401-13"), QStringLiteral("990"), QStringLiteral("30.00"));
        const int maj = dokument(5);
        dekret(maj, 1, QStringLiteral("501-12"), QStringLiteral("401-13"), QStringLiteral("20.00"));
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // The windows are closed first and the main window goes last, since they are its children. A
    // closed window may be deleted only through a deferred delete event, which needs the explicit
    // call below because no event loop is running here to deliver it. This teardown also closes
    // the windows whose global pointer a test has set to null.
    ~Prezentacje()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }

    // Like the three openers after it, this goes through the same entry as the program's menu,
    // lets pending events run so that the window finishes opening, and returns the global pointer.
    // The pointer is read after the call, so when nothing opens it holds what it held before;
    // tests of a refusal therefore set it to null first.
    TfrmPrezentacjaRok *rok()
    {
        dmFinanse->vPrezentacjaStanowRokMDI(qApp);
        QCoreApplication::processEvents();
        return frmPrezentacjaRok;
    }

    TfrmPrezentacjaAgrFast *agregacja()
    {
        dmFinanse->vPrezentacjaAgrFastMDI(qApp);
        QCoreApplication::processEvents();
        return frmPrezentacjaAgrFast;
    }

    TfrmPrezentacjaFast *szybka()
    {
        dmFinanse->vPrezentacjaFastMDI(qApp);
        QCoreApplication::processEvents();
        return frmPrezentacjaFast;
    }

    TfrmPrezentacjaZadanie *zadania()
    {
        dmFinanse->vPrezentacjaZadanieMDI(qApp);
        QCoreApplication::processEvents();
        return frmPrezentacjaZadanie;
    }

    // Reads the whole result of an open query from its first row, joining the chosen fields of a
    // row with single spaces and writing null for an empty field, so that a missing value differs
    // from an empty text. It hides the function of the same name in ksiegi::Ksiegi, which takes a
    // statement; callers that want that one have to name the base class.
    static QStringList wiersze(fb::Query *q, const QStringList &pola)
    {
        QStringList w;
        for (q->first(); !q->eof(); q->next()) {
            QStringList k;
            for (const QString &p : pola)
                k << (q->fieldByName(p).isNull() ? QStringLiteral("null") : q->fieldByName(p).asString());
            w << k.join(QLatin1Char(' '));
        }
        // The cursor goes back to the first row, as the query belongs to a window that goes on
        // using it, for instance to print the current row.
        q->first();
        return w;
    }
};

// Presses one choice of a radio group the way a user does, so the window's own handler runs. The
// buttons are found by name, the group's name plus its index: choice 0 of rgSelect1 is
// rgSelect1_0. A missing button fails the test but returns from this helper only, so the caller
// carries on.
void wybierz(QWidget *grupa, int i)
{
    auto *b = grupa->findChild<QAbstractButton *>(grupa->objectName() + QLatin1Char('_') + QString::number(i));
    ASSERT_NE(b, nullptr);
    b->click();
}

// The columns compared on opening: the opening balance, the month's debits, the cumulated debits
// with the opening balance and then without it. For 401-12 these read 50, 150 and 50, because 100
// of the 150 comes from period 0.
const QStringList kPola{"AGREGACJA", "KONTO", "NAZWA", "BO_WN", "BO_MA", "MIES_WN", "NARAST_WN", "NARAST_WN_BO", "AGREGACJA_SUM"};

// 401-12 opens at 100 - 30 = 70 debit, turns over 50 in March and cumulates 150. 490 is the mirror
// image, 30 debit against 100 credit, so 70 credit. May's 20 appears nowhere, being later than the
// session's period 3.
TEST(PrezentacjaAgregacji, OpensOnEveryBalanceAccountWithTurnoverOfTheSessionsPeriod)
{
    Prezentacje p;
    TfrmPrezentacjaAgrFast *o = p.agregacja();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), "Prezentacja stanów i obrotów wg. agregacji");
    EXPECT_EQ(o->queDane->sql().value(0),
              "select * from JV_PREZENTACJA_AGR_FAST( :OKRES,:KSIEG,:BILANS,:SCHEMAT_ID,:START,:END,:SYNT,:POKAZ_SZCZEGOL ) A");
    // The opening balance 100 debit and 30 credit nets to 70 debit; without it the cumulation
    // counts from the 100. 990 is off-balance and stays out; the transfer rule repeats the
    // debits of 401-12 on 501-12.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, kPola),
              (QStringList{"401-12 401-12 Konto 401-12 70.00 0.00 50.00 150.00 50.00 1",
                           "401-13 401-13 Konto 401-13 0.00 0.00 30.00 30.00 30.00 1",
                           "490 490 Konto 490 0.00 70.00 0.00 30.00 0.00 1",
                           "501-12 501-12 Konto 501-12 100.00 0.00 50.00 150.00 50.00 1"}));
    // Choice 0 drops the balance condition, so the off-balance 990 joins the four accounts above.
    wybierz(o->rgSelect1, 0);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}), (QStringList{"401-12", "401-13", "490", "501-12", "990"}));
    EXPECT_EQ(p.boxes.count(), 0);
}

// The stretch from 1 to 3 turns 401-12 and 401-13 into one group, 401: the month gives 50 + 30 =
// 80 and the cumulation 150 + 30 = 180. Without the restriction to the synthetic account, 490 and
// 501 would form groups of their own.
TEST(PrezentacjaAgregacji, ConditionsFromTheDialogAggregateByAStretchOfTheSymbol)
{
    Prezentacje p;
    TfrmPrezentacjaAgrFast *o = p.agregacja();
    ASSERT_NE(o, nullptr);
    // Characters 1 to 3 among the analytic accounts of 401 only.
    auto dialog = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekAgr"), [&](QDialog *d) {
        auto *w = static_cast<TfrmWyborWarunekAgr *>(d);
        EXPECT_EQ(w->edtStart->text(), "0");
        EXPECT_EQ(w->edtEnd->text(), "0");
        w->edtStart->setText(QStringLiteral("1"));
        w->edtEnd->setText(QStringLiteral("3"));
        // The item is matched with its separator, so that a longer number beginning with 401 would
        // not be ticked as well.
        for (int i = 0; i < w->lstSynt->count(); ++i)
            if (w->lstSynt->item(i)->text().startsWith(QLatin1String("401  -  ")))
                w->lstSynt->item(i)->setCheckState(Qt::Checked);
        w->actZapisz->trigger();
    });
    // The watcher has to exist before this call: the action shows the dialog, and the checks that
    // follow expect its answer to have been applied already.
    o->actTemp1->trigger();
    ASSERT_TRUE(dialog.fired());
    EXPECT_EQ(o->sZnakStart, "1");
    EXPECT_EQ(o->sZnakEnd, "3");
    EXPECT_EQ(o->sKontaSynt, QString::number(p.idKonta(QStringLiteral("401"))));
    // The aggregated row stands for several accounts and carries -1 in place of an account's
    // identifier.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"ID", "AGREGACJA", "NAZWA", "MIES_WN", "NARAST_WN", "AGREGACJA_SUM"}),
              (QStringList{"-1 401 AGREAGACJA : 401 80.00 180.00 1"}));

    // Printing: no positional lines, the positions and the synthetic accounts in words.
    o->vBudujParametryWydruku();
    // The list has a part before PARAMS_END for positional parameters and a part after it for
    // texts. This window has no positional ones, so the marker comes first; the descriptions of
    // the conditions start at index 4, after lines this test does not compare.
    const QStringList &l = *o->lstWydruk;
    ASSERT_GE(l.size(), 8);
    EXPECT_EQ(l.first(), "PARAMS_END");
    EXPECT_EQ(l.mid(4), (QStringList{"Konta bilansowe", "Wszystkie dekrety",
                                     "Okres do :" + o->tabTop->tabText(o->tabTop->currentIndex()),
                                     "Sumowanie od znaku 1 do znaku 3", "Konta w ramach 401"}));

    // A dialog closed without saving changes nothing.
    auto anuluj = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekAgr"), [](QDialog *d) {
        static_cast<TfrmWyborWarunekAgr *>(d)->edtStart->setText(QStringLiteral("5"));
        static_cast<TfrmWyborWarunekAgr *>(d)->actAnuluj->trigger();
    });
    // The second dialog had 5 typed into its start field before it was cancelled, so a window that
    // read the fields regardless of how the dialog ended would now show 5 and not 1.
    o->actTemp1->trigger();
    EXPECT_EQ(o->sZnakStart, "1");
    EXPECT_EQ(p.boxes.count(), 0);
}

// The scheme groups by characters 1 to 3 and leaves out accounts whose characters 5 to 6 are 13.
// That removes 401-13, so group 401 has 50 and 150, not the 80 and 180 of the test above. 490 has
// no fifth character and stays.
TEST(PrezentacjaAgregacji, AChosenSchemeGivesItsConditionsAndPrintsItsExclusions)
{
    Prezentacje p;
    p.sql(QStringLiteral("INSERT INTO JV_SCHEMAT_AGR (ID, NUMER, NAZWA, ZNAK_START, ZNAK_END, START_1, END_1, WARTOSC_1, "
                         "DODAL, DATA_DODANIA) VALUES (31, '1', 'Bez 13', 1, 3, 5, 6, '13', 'TEST', CURRENT_TIMESTAMP)"));
    TfrmPrezentacjaAgrFast *o = p.agregacja();
    ASSERT_NE(o, nullptr);
    // The picker's return: the activation after F7 takes the chosen scheme from the window's Tag.
    o->iAktywacja = 11;
    // The Tag has to be set before the activation, since the activation is what reads it. The
    // value 31 is the identifier inserted above, not the scheme's number, which is 1.
    o->Tag = 31;
    o->FormActivate();
    EXPECT_EQ(o->iSchemat, 31);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"AGREGACJA", "MIES_WN", "NARAST_WN", "AGREGACJA_SUM"}),
              (QStringList{"401 50.00 150.00 1", "490 0.00 30.00 1", "501 50.00 150.00 1"}));
    o->vBudujParametryWydruku();
    const QStringList &l = *o->lstWydruk;
    EXPECT_TRUE(l.contains("Sumowanie od znaku 1 do znaku 3")) << l.join('|').toStdString();
    EXPECT_TRUE(l.contains("Wszystkie konta")) << l.join('|').toStdString();
    // The exclusion is printed as its stretch and value, built from START_1, END_1 and WARTOSC_1
    // of the scheme.
    EXPECT_EQ(l.last(), "Pominięte znaki kont :  [(5,6)=13] ");

    // Conditions from the dialog drop the scheme.
    o->vUstawWarunki(QStringLiteral("0"), QStringLiteral("0"), QString());
    // With the scheme at -1 and both positions at 0 there is neither grouping nor exclusion, so
    // the four balance accounts come back one by one, 401-13 among them.
    EXPECT_EQ(o->iSchemat, -1);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}).size(), 4);
}

// A failed query is shown, not left as an empty grid that looks like no turnover.
TEST(PrezentacjaAgregacji, AFailedQueryIsShown)
{
    Prezentacje p;
    TfrmPrezentacjaAgrFast *o = p.agregacja();
    ASSERT_NE(o, nullptr);
    // The filter is set straight in the window with a column that no table has, so the server
    // refuses the statement. The box has to carry the server's text, recognised by that column's
    // name, and the grid must be usable again after the failure.
    o->m_filtr.iId = 5;
    o->m_filtr.sWarunek = QStringLiteral("NIE_MA_TAKIEJ = 1");
    p.boxes.clear();
    o->vOdswiez();
    EXPECT_TRUE(o->m_bBlad);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.contains("NIE_MA_TAKIEJ")) << p.boxes.last().text.toStdString();
    EXPECT_TRUE(o->grdGrid->isEnabled());
}

// The user is given the class name with all four rights at 0. The global pointer is cleared first
// because an earlier test may have left a value in it, and then a null after the call proves that
// this call opened nothing.
TEST(PrezentacjaAgregacji, WithoutTheViewRightNothingOpens)
{
    Prezentacje p;
    p.uzytkownikZPrawami(QStringLiteral("TfrmPrezentacjaAgrFast"), 0, 0, 0, 0);
    p.boxes.clear();
    frmPrezentacjaAgrFast = nullptr;
    dmFinanse->vPrezentacjaAgrFastMDI(qApp);
    EXPECT_EQ(frmPrezentacjaAgrFast, nullptr);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().caption, "Brak uprawnień");
    // The user belongs to the global data module, so it is set back to 0 for the tests that
    // follow.
    dmMain->UstalUzytkownikID(0);
}

// May's posting alone is marked as booked. This lets one account, 401-13, tell the three settings
// apart: up to March it has no credit of 20, over the whole year it shows 30.00 20.00, and with
// booked postings only 0.00 20.00, because March's 30 is not booked.
TEST(PrezentacjaRoku, EveryAccountWithItsCumulatedTurnoversByPeriodAndBooking)
{
    Prezentacje p;
    p.sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU = 5"));
    TfrmPrezentacjaRok *o = p.rok();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), " Prezentacja stanów rocznych ");
    EXPECT_EQ(o->queData->sql(), (QStringList{"SELECT * FROM JV_PREZENTACJA_STAN_ROK(:OKRES,:KSIEG,:TYP_DOK) WHERE BILANSOWE=1 ",
                                              "ORDER BY KONTO"}));
    // Up to the session's period 3, balance accounts; an account without postings has zeros.
    const QStringList rowsTo3 = Prezentacje::wiersze(o->queData, {"KONTO", "SUM_WN", "SUM_MA"});
    EXPECT_TRUE(rowsTo3.contains("401-12 150.00 30.00")) << rowsTo3.join('|').toStdString();
    EXPECT_TRUE(rowsTo3.contains("130 0.00 0.00")) << rowsTo3.join('|').toStdString();
    EXPECT_FALSE(rowsTo3.contains("990 0.00 30.00"));
    // "Wszystkie" passes -1: May's posting counts; booked only leaves period 0 and 3 out.
    QTabBar *tabs = o->findChild<QTabBar *>(QStringLiteral("tabOkresy"));
    // Tab 0 stands for the whole year and passes -1 as the period, which differs from 0, the
    // opening balance.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(o->queData->paramByName(QStringLiteral("OKRES")).value().toInt(), -1);
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO", "SUM_WN", "SUM_MA"}).contains("401-13 30.00 20.00"));
    wybierz(o->rgZaksiegowane, 2);
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO", "SUM_WN", "SUM_MA"}).contains("401-13 0.00 20.00"));

    // Printing: the period and the booking criterion first; only the grid printout is offered.
    o->vBudujParametryWydruku();
    // The first two lines are the values passed to the query, not the positions of the controls:
    // choice 2 of the booking group becomes 1. The same values in words close the list.
    EXPECT_EQ(o->lstParametryWydruku->mid(0, 3), (QStringList{"-1", "1", "PARAMS_END"}));
    EXPECT_EQ(o->lstParametryWydruku->mid(6), (QStringList{"Konta bilansowe", "Dekrety zaksięgowane"}));
    EXPECT_EQ(p.boxes.count(), 0);
}

// A synthetic account chosen in the list narrows to its own subtree: a two-character number
// took three characters of the list's text ("13 ") and so matched nothing; 401 matched 4010.
TEST(PrezentacjaRoku, ASyntheticAccountNarrowsToItsOwnSubtree)
{
    Prezentacje p;
    p.konto(QStringLiteral("13"));
    p.konto(QStringLiteral("13-01"), p.idKonta(QStringLiteral("13")));
    p.konto(QStringLiteral("4010"));
    const int d = p.dokument(3);
    // One posting of 7.00 touches both new branches: its debit goes to 13-01 and its credit to
    // 4010. The row of 13 still shows 0.00 below, so a synthetic account's row is not a sum of its
    // analytic accounts.
    p.dekret(d, 3, QStringLiteral("13-01"), QStringLiteral("4010"), QStringLiteral("7.00"));
    TfrmPrezentacjaRok *o = p.rok();
    ASSERT_NE(o, nullptr);
    // Finds the list row by number and separator, so 13 does not hit 130 and 401 does not hit
    // 4010. It gives -1 when there is no such row.
    auto wiersz = [&](const QString &tekst) {
        const auto l = o->lstSynt->findItems(tekst, Qt::MatchStartsWith);
        return l.isEmpty() ? -1 : o->lstSynt->row(l[0]);
    };
    o->vWybierzSyntetyke(wiersz(QStringLiteral("13 - ")));
    EXPECT_EQ(Prezentacje::wiersze(o->queData, {"KONTO", "SUM_WN"}), (QStringList{"13 0.00", "13-01 7.00"}));
    o->vWybierzSyntetyke(wiersz(QStringLiteral("401 - ")));
    EXPECT_EQ(Prezentacje::wiersze(o->queData, {"KONTO"}), (QStringList{"401", "401-12", "401-13"}));
    // With every account, only the synthetic condition.
    wybierz(o->rgBilansowe, 0);
    // The balance condition and the synthetic condition share one WHERE. When the first is dropped
    // the second must still be introduced by WHERE, and exactly once.
    EXPECT_EQ(o->queData->sql()[0].count(QStringLiteral("WHERE")), 1);
    EXPECT_FALSE(o->queData->sql()[0].contains(QStringLiteral("BILANSOWE")));
    o->vWybierzSyntetyke(0);
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO"}).contains("4010"));
    EXPECT_EQ(p.boxes.count(), 0);
}

// The default grid printout as an independent reader sees it: the titles and figures with
// their Polish letters.
TEST(PrezentacjaRoku, TheGridPrintoutCarriesTheTitlesAndFigures)
{
    Prezentacje p;
    p.sql(QStringLiteral("UPDATE JV_PLANKONT SET NAZWA = 'Rozrachunki z użytkownikami' WHERE NAZWA_WYSWIETLANA = '401-12'"));
    // The module is never referred to again in the test, yet it must live until the printing is
    // over, so it is declared before the window is opened.
    CRep modul(nullptr);
    TfrmPrezentacjaRok *o = p.rok();
    ASSERT_NE(o, nullptr);
    const QString plik = p.folder.file(QStringLiteral("rok.pdf"));
    QStringList pozycje;
    // The printing goes through two dialogs in turn, the choice of printout and the choice of
    // columns. Both watchers are set before the action is triggered, because the action runs into
    // the dialogs before it returns. The list of printouts is copied first, as it can't be read
    // once the dialog is gone.
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [&](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        for (int i = 0; i < s->lstWydruk->count(); ++i)
            pozycje << s->lstWydruk->item(i)->text();
        s->lstWydruk->setCurrentRow(0);
        s->actPrint->trigger();
    });
    auto kolumny = testenv::whenDialogShown(QStringLiteral("frmDynamicPole"),
                                            [](QDialog *d) { static_cast<TfrmDynamicPole *>(d)->actOkExecute(); });
    // Takes over the preview that the printout opens and writes its content to the file, which is
    // then read back as text.
    testenv::ZapisPodgladu zapis(plik);
    o->actDrukuj->trigger();
    ASSERT_TRUE(wybor.fired());
    EXPECT_EQ(pozycje, QStringList{"WYDRUK DOMYŚLNY-[GRID]"});
    const QString tekst = testenv::pdfText(plik);
    // A null text means that nothing could be read from the file here; the test then ends without
    // checking the figures. An empty text is not null and would fail the checks below.
    if (tekst.isNull())
        return;
    for (const char *s : {"Symbol", "Obroty WN", "Obroty MA", "Rozrachunki z użytkownikami", "150,00", "30,00"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();
}

// Journals: two closed months (the opening balance and January), numbered by the month close,
// one posting of January left without a number, postings of February and March.
struct Dzienniki : Prezentacje {
    // The first two document codes in the order of KOD. Tests compare them with the window's list
    // of codes, where item 0 is expected to be A and item 1 to be B.
    int kodA = 0, kodB = 0;
    Dzienniki()
    {
        const QStringList kody = ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT ID FROM JV_KODY_DOK ORDER BY KOD"));
        kodA = kody.value(0).toInt();
        kodB = kody.value(1).toInt();
        // January gets two postings of code A and one of code B. Those of A's document get their
        // line number as journal number and B's stays without one, which is what separates the
        // first opening of the window from its later rebuilds.
        const int styczenA = dokument(1, kodA);
        dekret(styczenA, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("11.00"));
        dekret(styczenA, 2, QStringLiteral("401-13"), QStringLiteral("490"), QStringLiteral("12.00"));
        const int styczenB = dokument(1, kodB);
        dekret(styczenB, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("13.00"));
        sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = LP WHERE ID_DOKUMENTU = ?"), {styczenA});
        // The months are closed after January's documents are in. A test that adds more documents
        // to January has to open the month again first.
        sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID IN (0, 1)"));
        // February: code A on both sides with numbers 4 to 9, one-sided postings at both ends.
        const int luty = dokument(2, kodA);
        // Number 4 is on a posting with a credit side only and number 9 on one with a debit side
        // only. A range taken from the debit side alone would be 6 to 9 and from the credit side
        // alone 4 to 6, so 4 to 9 shows that both sides are read.
        const int a1 = dekret(luty, 1, QString(), QStringLiteral("490"), QStringLiteral("5.00"));
        const int a2 = dekret(luty, 2, QStringLiteral("401-12"), QStringLiteral("990"), QStringLiteral("6.00"));
        const int a3 = dekret(luty, 3, QStringLiteral("130"), QString(), QStringLiteral("7.00"));
        sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 4 WHERE ID = ?"), {a1});
        sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 6 WHERE ID = ?"), {a2});
        sql(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = 9 WHERE ID = ?"), {a3});
    }
    // Unlike the openers of the base fixture, this one shows closed months: the window chooses its
    // period from them and not from the session's period 3.
    TfrmDzienniki *okno()
    {
        dmFinanse->vDziennikiMDI(qApp);
        QCoreApplication::processEvents();
        return frmDzienniki;
    }
};

// Periods 0 and 1 are closed, so there are two tabs and the second one is current. The posting of
// 13.00 on account 130 serves as the marker: it has no journal number, is listed on opening and
// disappears at the first rebuild.
TEST(Dzienniki, TheLastClosedMonthWithEveryCodeThenOnlyNumberedPostings)
{
    Dzienniki d;
    TfrmDzienniki *o = d.okno();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), " Zestawienie dzienników.");
    EXPECT_EQ(o->iOkres, 1);
    ASSERT_EQ(o->tabTop->count(), 2);
    EXPECT_EQ(o->tabTop->tabText(0), "BO");
    EXPECT_EQ(o->tabTop->currentIndex(), 1);
    // The first opening: every posting of January, numbered or not (and the transfer rule's).
    const QStringList wszystkie = Prezentacje::wiersze(o->queData, {"NR_DZIENNIKA", "NAZWA_WN", "KWOTA"});
    EXPECT_TRUE(wszystkie.contains("null 130 13.00")) << wszystkie.join('|').toStdString();
    // Any rebuild lists the numbered ones only.
    o->vZaznaczWszystkie(true);
    const QStringList numerowane = Prezentacje::wiersze(o->queData, {"NR_DZIENNIKA", "NAZWA_WN", "KWOTA"});
    EXPECT_FALSE(numerowane.contains("null 130 13.00"));
    EXPECT_TRUE(numerowane.contains("1 401-12 11.00")) << numerowane.join('|').toStdString();
    o->vBudujParametryWydruku();
    // The positional part is the period, then the codes, then the marker. The second line has
    // three forms, traced below: WSZYSTKO for all codes, NIC for none, and otherwise the
    // identifiers separated by commas.
    EXPECT_EQ(o->lstWydruk->mid(0, 3), (QStringList{"1", "WSZYSTKO", "PARAMS_END"}));
    EXPECT_EQ(o->lstWydruk->last(), "Okres : " + o->tabTop->tabText(1));

    // Nothing ticked: an empty list and "NIC"; one code: its identifier.
    o->vZaznaczWszystkie(false);
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"ID"}).isEmpty());
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstWydruk->value(1), "NIC");
    // The tick is set on the item itself, so the window has to notice the change without being
    // told to rebuild.
    o->lstKod->item(1)->setCheckState(Qt::Checked);
    EXPECT_FALSE(o->bWszystkieKody);
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstWydruk->value(1), QString::number(d.kodB));
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"ID"}).isEmpty()) << "code B's January posting has no number";
    o->lstKod->item(0)->setCheckState(Qt::Checked);
    o->vBudujParametryWydruku();
    // B was ticked before A, yet A comes first: the identifiers follow the order of the list, not
    // the order of the clicks.
    EXPECT_EQ(o->lstWydruk->value(1), QStringLiteral("%1,%2").arg(d.kodA).arg(d.kodB));
    EXPECT_EQ(d.boxes.count(), 0);
}

// The first opening reads the month document by document; its rows and their order are the
// journal statement's: numbers under the Polish collation (letters with diacritics among the
// others, upper and lower case), documents of one number merged by line, documents without a
// number first, a document of the same number in another month left out.
TEST(Dzienniki, TheFirstOpeningGivesTheJournalStatementsRowsInItsOrder)
{
    Dzienniki d;
    // January opened again for the documents written straight in, closed again after.
    d.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0 WHERE ID = 1"));
    // Grows with each posting, so every line written by the helper has an amount of its own and a
    // row swapped or repeated by the window can be told apart.
    int kwota = 100;
    // Writes one document of code A with the given lines and sets its number directly. It has the
    // name of the fixture's method, which is why that one is called through the fixture object.
    auto dokument = [&](int okres, const QVariant &numer, const QList<int> &linie) {
        const int id = d.dokument(okres, d.kodA);
        d.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, id});
        for (int lp : linie)
            d.dekret(id, lp, QStringLiteral("401-12"), QStringLiteral("490"), QString::number(kwota++) + QStringLiteral(".00"));
    };
    dokument(1, QStringLiteral("PK/10"), {1});
    // These two documents differ only in letter case. The collation takes their numbers as equal,
    // so their lines have to come out merged as 1, 2, 3 and not as 1, 3 and then 2. The two
    // documents numbered S/1 check the same with identical numbers.
    dokument(1, QStringLiteral("PK/2"), {1, 3});
    dokument(1, QStringLiteral("pk/2"), {2});
    dokument(1, QVariant(QMetaType(QMetaType::QString)), {2});
    dokument(1, QVariant(QMetaType(QMetaType::QString)), {1});
    dokument(1, QStringLiteral("T/1"), {1});
    dokument(1, QStringLiteral("Ś/1"), {1});
    dokument(1, QStringLiteral("S/1"), {1, 3});
    dokument(1, QStringLiteral("S/1"), {2});
    dokument(2, QStringLiteral("PK/2"), {2});
    d.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 1"));
    TfrmDzienniki *o = d.okno();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->iOkres, 1);
    const QStringList pola{"ID", "NUMER_DOK", "LP", "KWOTA", "NR_DZIENNIKA", "KOD", "NAZWA_WN", "B_WN", "B_MA"};
    const QStringList okno = Prezentacje::wiersze(o->queData, pola);
    // The expected list is read from the tables by a plain joined statement, with the same columns
    // in the same order as the window's list. Empty numbers become the word null, as the window's
    // reader writes them, so that the two lists can be compared as texts.
    const QStringList dziennik = d.ksiegi::Ksiegi::wiersze(
        QStringLiteral("SELECT a.ID, COALESCE(a.NUMER_DOK, 'null'), b.LP, b.KWOTA, COALESCE(b.NR_DZIENNIKA, 'null'), e.KOD, b.NAZWA_WN, "
                       "c.BILANSOWE, d.BILANSOWE FROM JV_DOKUMENTY a, JV_DEKRETY b, JV_PLANKONT c, JV_PLANKONT d, JV_KODY_DOK e "
                       "WHERE a.ID_OKRESU = 1 AND b.ID_DOKUMENTU = a.ID AND e.ID = a.RODZAJ_ID AND c.ID = b.ID_KONTO_WN "
                       "AND d.ID = b.ID_KONTO_MA ORDER BY a.NUMER_DOK COLLATE PXW_PLK, b.LP"));
    // The same rows; rows of one number and line may come in either order, in both.
    QStringList a = okno, b = dziennik;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << okno.join('|').toStdString() << "\n" << dziennik.join('|').toStdString();
    // Reduces a row to what the order depends on, the document number and the line. The number is
    // turned to upper case by the database, so PK/2 and pk/2 give the same key. Cutting the row at
    // spaces works because neither the identifier nor these numbers contain one.
    auto klucze = [&](const QStringList &wiersze) {
        QStringList k;
        for (const QString &w : wiersze)
            k << d.wartosc(QStringLiteral("SELECT UPPER(CAST(? AS VARCHAR(40))) FROM RDB$DATABASE"), {w.section(' ', 1, 1)}).toString() +
                     ' ' + w.section(' ', 2, 2);
        return k;
    };
    EXPECT_EQ(klucze(okno), klucze(dziennik)) << okno.join('|').toStdString() << "\n" << dziennik.join('|').toStdString();
    // Nine January documents bring 11 lines and the fixture 3 more. The lower limit keeps two
    // empty lists from passing as equal.
    EXPECT_GE(okno.size(), 13);
    EXPECT_EQ(d.boxes.count(), 0);
}

// A title click whose order the database refuses says it came from the title click; a failed
// rebuild says it came from the rebuild.
TEST(Dzienniki, AFailedOrderAndAFailedRebuildNameTheirRoutine)
{
    Dzienniki d;
    TfrmDzienniki *o = d.okno();
    ASSERT_NE(o, nullptr);
    d.boxes.clear();
    // A column made by hand, with a field the statement does not return, stands in for a click on
    // a grid title. The order built from it is refused by the database.
    ui::GridColumn brak(QStringLiteral("NIE_MA_TAKIEJ"));
    o->vKliknietoTytul(&brak);
    ASSERT_EQ(d.boxes.count(), 1);
    EXPECT_TRUE(d.boxes.last().text.startsWith(QStringLiteral("frmDzienniki->TitleClick() \n\n"))) << d.boxes.last().text.toStdString();
    // The refused order stays in the statement: the next refresh fails too, as a rebuild.
    d.boxes.clear();
    o->vOdswiez();
    ASSERT_EQ(d.boxes.count(), 1);
    EXPECT_TRUE(d.boxes.last().text.startsWith(QStringLiteral("frmDzienniki->actSQL(...) \n\n"))) << d.boxes.last().text.toStdString();
    o->close();
}

// The journal from its window as a bookkeeper meets it: postings booked but no month closed
// yet, so the window has no tabs and says why, and the journal printout says the same instead of
// an empty page; once the months are closed, F5 brings their tabs and the last one's rows, and
// the journal printed from Ctrl+P carries them with the month's totals.
TEST(Dzienniki, WithNoClosedMonthTheWindowAndItsJournalSaySoThenF5ShowsTheClosedMonths)
{
    // The plain fixture is used here, without the journal one, because that one closes months and
    // numbers postings itself.
    Prezentacje p;
    p.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0"));
    CRep modul(nullptr);
    dmFinanse->vDziennikiMDI(qApp);
    QCoreApplication::processEvents();
    TfrmDzienniki *o = frmDzienniki;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tabTop->count(), 0);
    ASSERT_TRUE(o->pnlInfo->isVisible());
    EXPECT_TRUE(o->pnlInfo->text().contains(QStringLiteral("żaden miesiąc nie jest jeszcze zamknięty")))
        << o->pnlInfo->text().toStdString();
    o->grdGrid->setFocus();
    // A refresh with nothing closed must keep the explanation and not fall back to an empty list
    // without a word.
    QTest::keyClick(o->grdGrid, Qt::Key_F5);
    EXPECT_TRUE(o->pnlInfo->isVisible());

    // Ctrl+P and the journal of the chosen registers: a box saying why, no preview.
    const QString plik = p.folder.file(QStringLiteral("dziennik.pdf"));
    // Prints the journal as a user does and returns the number of pages in the preview, or -1 when
    // no preview is expected. The expectation matters beforehand: the preview is taken over and
    // the question about lines answered only when a printout should come out, since a refused one
    // would leave the prepared answer unused.
    auto drukuj = [&](bool bPodglad) {
        QStringList pozycje;
        auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [&](QDialog *d) {
            auto *s = static_cast<TfrmSelect *>(d);
            for (int i = 0; i < s->lstWydruk->count(); ++i)
                if (s->lstWydruk->item(i)->text().contains(QStringLiteral("Dziennik wybranych rejestrów.")))
                    s->lstWydruk->setCurrentRow(i);
            s->actPrint->trigger();
            // A printout that refused leaves the choice open for another one.
            if (s->isVisible())
                s->reject();
        });
        std::unique_ptr<testenv::ZapisPodgladu> zapis;
        if (bPodglad)
            zapis = std::make_unique<testenv::ZapisPodgladu>(plik);
        // Cleared before the answer is queued, so the boxes counted after the call are those of
        // this printing.
        p.boxes.clear();
        if (bPodglad)
            p.boxes.answer(testenv::Button::No); // no vertical lines
        // The dialogs of an earlier printing take the activation and the focus, so both are given
        // back before the key press; otherwise Ctrl+P might not reach the grid.
        QApplication::setActiveWindow(p.glowne);
        o->grdGrid->setFocus();
        QTest::keyClick(o->grdGrid, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
        return zapis ? zapis->strony() : -1;
    };
    drukuj(false);
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.startsWith(
        QStringLiteral("Wydruk W25: dziennik obejmuje tylko miesiące zamknięte, a żaden miesiąc roku nie jest jeszcze zamknięty.")))
        << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(frmPreview, nullptr);

    // The months up to March closed, their postings numbered as the month close numbers them.
    // (in the session's transaction, as the ledger administrator's month close writes)
    for (const char *t : {"UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID <= 3",
                          "UPDATE JV_DEKRETY SET NR_DZIENNIKA = LP WHERE ID_OKRESU <= 3"})
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, QString::fromLatin1(t));
    // Commits the changes while the transaction stays in use, so the window's queries on it go on
    // working.
    dmMain->tsnGlowna->commitRetaining();
    QApplication::setActiveWindow(p.glowne);
    o->grdGrid->setFocus();
    QTest::keyClick(o->grdGrid, Qt::Key_F5);
    // Periods 0, 1, 2 and 3 are closed, which makes four tabs. The window had none before, so F5
    // must both build them and choose the last, period 3.
    ASSERT_EQ(o->tabTop->count(), 4);
    EXPECT_EQ(o->tabTop->tabText(0), "BO");
    EXPECT_EQ(o->tabTop->currentIndex(), 3);
    EXPECT_EQ(o->iOkres, 3);
    EXPECT_FALSE(o->pnlInfo->isVisible());
    // The numbers are the line numbers of March's document. The transfer rule's posting has number
    // 2 and a debit side only, so its row ends with an empty account after the space.
    EXPECT_EQ(Prezentacje::wiersze(o->queData, {"NR_DZIENNIKA", "NAZWA_WN", "KWOTA", "NAZWA_MA"}),
              (QStringList{"1 401-12 50.00 501-12", "2 501-12 50.00 ", "3 401-13 30.00 990"})); // with the transfer rule's
    EXPECT_GE(drukuj(true), 1) << p.boxes.texts().join('|').toStdString();
    const QString tekst = testenv::pdfText(plik);
    if (tekst.isNull())
        return;
    EXPECT_TRUE(tekst.contains(QStringLiteral("WSZYSTKIE REJESTRY"))) << tekst.toStdString();
    for (const char *s : {"401-12", "501-12", "401-13", "990"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s;
    // The month's sums: balance debit 50 + 50 + 30, balance credit 50; off-balance credit 30.
    const QRegularExpression razem(QStringLiteral("Razem\\s+130,00\\s+50,00\\s+\\S+\\s+\\S+\\s+0,00\\s+30,00"));
    EXPECT_TRUE(razem.match(tekst).hasMatch()) << tekst.toStdString();
}

// The per-code summary: the journal range over both sides of the month, the month's and the
// cumulated turnovers on balance and off-balance accounts; a code without February postings
// has no range and no month turnover.
TEST(Dzienniki, TheSummaryByCodeTakesTheNumberRangeOverBothSides)
{
    Dzienniki d;
    // A code without numbers is read as -1 to -1, which can't be mistaken for a real range and
    // keeps the number of columns equal in both rows. The function of the base class is named in
    // full because the fixture's own one of that name takes a query.
    const QStringList w = d.ksiegi::Ksiegi::wiersze(
        QStringLiteral("SELECT KOD_DOK, COALESCE(NR_MIN, -1), COALESCE(NR_MAX, -1), BIL_WN, BIL_MA, BIL_NARAST_WN, BIL_NARAST_MA, "
                       "P_BIL_WN, P_BIL_MA, P_BIL_NARAST_WN, P_BIL_NARAST_MA FROM JV_DZIENNIKI_ZEST_SYNT(2)"));
    const QString kodA = d.wartosc(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {d.kodA}).toString();
    const QString kodB = d.wartosc(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = ?"), {d.kodB}).toString();
    // A's January debits 11 + 12 repeat on 501-12 by the transfer rule (23 more), credits 23 on 490.
    QStringList oczekiwane;
    // The space after the code keeps a longer code with the same beginning out. The two rows are
    // then taken by position, A first and B second, so the test also relies on the order the
    // procedure returns.
    for (const QString &r : w)
        if (r.startsWith(kodA + ' ') || r.startsWith(kodB + ' '))
            oczekiwane << r;
    ASSERT_EQ(oczekiwane.size(), 2) << w.join('|').toStdString();
    const QStringList a = oczekiwane[0].split(' '), b = oczekiwane[1].split(' ');
    EXPECT_EQ(a.mid(1, 2), (QStringList{"4", "9"}));
    EXPECT_EQ(a.value(3), "19.00");   // 6 + 7 debited in February, plus the rule's 6 on 501-12
    EXPECT_EQ(a.value(4), "5.00");    // the one-sided credit
    EXPECT_EQ(a.value(8), "6.00");    // 990 is off balance
    EXPECT_EQ(b.mid(1, 4), (QStringList{"-1", "-1", "0.00", "0.00"}));
    // B has no postings in February, but January's 13.00 on 130 against 490 stays in its cumulated
    // debit and credit.
    EXPECT_EQ(b.value(5), "13.00");
    EXPECT_EQ(b.value(6), "13.00");
}

// The states by aggregation with document codes: the stretch of the symbol from the spin
// edits' integers, codes read from the postings, the printout's lines.
TEST(PrezentacjaStanow, AStretchOfTheSymbolSumsTheAccountsAndCodesNarrowThePostings)
{
    Prezentacje p;
    dmFinanse->vPrezentacjaStanowMDI(qApp);
    QCoreApplication::processEvents();
    TfrmPrezentacjaStanow *o = frmPrezentacjaStanow;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), " Prezentacja stanów ");
    // On opening there is no grouping: the accounts come one by one, with 401-12 at 100 + 50 =
    // 150.
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO", "NARAST_WN"}).contains("401-12 150.00"));
    o->edtStartPoz->setValue(1);
    o->edtDlugosc->setValue(3);
    o->actAgrOK->trigger();
    EXPECT_EQ(o->queData->paramByName(QStringLiteral("START")).value().toInt(), 1);
    const QStringList agregaty = Prezentacje::wiersze(o->queData, {"KONTO", "NAZWA", "MIES_WN", "NARAST_WN"});
    // The same 80 and 180 as in the window by aggregation, here computed by another procedure. The
    // name of a group is its stretch of the symbol, so 401 stands twice.
    EXPECT_TRUE(agregaty.contains("401 401 80.00 180.00")) << agregaty.join('|').toStdString();
    o->vBudujParametryWydruku();
    EXPECT_EQ(o->lstParametryWydruku->mid(0, 3), (QStringList{"1", "3", "PARAMS_END"}));
    EXPECT_TRUE(o->lstParametryWydruku->contains("SUMOWANIE NA ZNAKI OD 1 DO 3"));
    // A code no posting has: nothing to show.
    o->vUstawKodyDok(QStringLiteral("999999"));
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO"}).isEmpty());
    // Cancelling puts the spin edit back to 0 but passes a null start to the query, not 0. The
    // codes are a separate condition and have to be cleared on their own, or the list would stay
    // empty.
    o->actAgrCancel->trigger();
    o->vUstawKodyDok(QString());
    EXPECT_EQ(o->edtStartPoz->value(), 0);
    EXPECT_TRUE(o->queData->paramByName(QStringLiteral("START")).isNull());
    EXPECT_TRUE(Prezentacje::wiersze(o->queData, {"KONTO"}).contains("401-12"));
    EXPECT_EQ(p.boxes.count(), 0);
}

// The tab index is the period plus one: tab 0 gives -1 for the whole year, tab 1 gives 0 for the
// opening balance, tab 4 gives 3 for March. The closing balance comes from the cumulated sides,
// for 401-12 150 - 30 = 120 and for 501-12 150 - 50 = 100.
TEST(PrezentacjaSzybka, PeriodsBalanceAndBookingReachTheProcedure)
{
    Prezentacje p;
    TfrmPrezentacjaFast *o = p.szybka();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), "Stany i obroty wg. agregacji");
    EXPECT_EQ(o->queDane->sql().value(1), "FROM JV_PLANKONT P, JV_PREZENTACJA_FAST(:KONTO, :OKRES, :KSIEG, :BILANS) A ");
    // The session's period 3, balance accounts, every booking state.
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("OKRES")).value().toInt(), 3);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO", "BO_WN", "BO_MA", "MIES_WN", "NARAST_WN", "SALDO_KON_WN", "BILANSOWE"}),
              (QStringList{"401-12 70.00 0.00 50.00 150.00 120.00 1", "401-13 0.00 0.00 30.00 30.00 30.00 1",
                           "490 0.00 70.00 0.00 30.00 0.00 1", "501-12 100.00 0.00 50.00 150.00 100.00 1"}));
    // "Wszystko" passes -1 and May's posting counts; the tab after it is the opening balance.
    o->tabTop->setCurrentIndex(0);
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("OKRES")).value().toInt(), -1);
    EXPECT_TRUE(Prezentacje::wiersze(o->queDane, {"KONTO", "NARAST_MA"}).contains("401-13 20.00"));
    o->tabTop->setCurrentIndex(1);
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("OKRES")).value().toInt(), 0);
    // In period 0 the postings count in the cumulation but not as the month's turnover, so the
    // month's column is zero while 401-12 already shows 100.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO", "MIES_WN", "NARAST_WN"}),
              (QStringList{"401-12 0.00 100.00", "490 0.00 30.00", "501-12 0.00 100.00"}));
    // Off-balance and booked: nothing is booked, so nothing shows; the printout says both in words.
    wybierz(o->rgSelect1, 1);
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("BILANS")).value().toInt(), 0);
    // The switch to March is needed because the opening balance has no off-balance posting; 990
    // gets its only one in period 3.
    o->tabTop->setCurrentIndex(4);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}), QStringList{"990"});
    wybierz(o->rgSelect2, 2);
    // Choice 2 of the group is passed as 1, booked. The fixture books nothing, so the list becomes
    // empty.
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("KSIEG")).value().toInt(), 1);
    EXPECT_TRUE(Prezentacje::wiersze(o->queDane, {"KONTO"}).isEmpty());
    o->vBudujParametryWydruku();
    const QStringList &l = *o->lstWydruk;
    EXPECT_EQ(l.first(), "PARAMS_END");
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{"Konta pozabilansowe", "Dekrety zaksięgowane", "Okres do :" + o->tabTop->tabText(4)}));
    EXPECT_EQ(p.boxes.count(), 0);
}

// The choice is matched by the identifier of the account above, not by the beginning of the
// number. That is what keeps 4010-01 out of 401 and gives 4010 its own account.
TEST(PrezentacjaSzybka, ASyntheticAccountListsItselfAndTheAccountsDirectlyUnderIt)
{
    Prezentacje p;
    // A four-character synthetic number beside 401: its first three characters would name 401.
    const int k4010 = p.konto(QStringLiteral("4010"));
    p.konto(QStringLiteral("4010-01"), k4010);
    const int doc = p.dokument(3);
    p.dekret(doc, 3, QStringLiteral("4010-01"), QStringLiteral("490"), QStringLiteral("7.00"));
    TfrmPrezentacjaFast *o = p.szybka();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->lstSynt->item(0)->text(), "Wszystko");
    // Returns the row whose text begins with the whole number and the separator, or -1. A result
    // of 0 would be the entry for all accounts, so the check below asks for more than 0.
    auto pozycja = [&](const QString &numer) {
        for (int i = 0; i < o->lstSynt->count(); ++i)
            if (o->lstSynt->item(i)->text().startsWith(numer + QStringLiteral(" - ")))
                return i;
        return -1;
    };
    ASSERT_GT(pozycja(QStringLiteral("401")), 0);
    o->vWybierzSyntetyke(pozycja(QStringLiteral("4010")));
    // The condition lets 4010 itself in as well, but it has no postings of its own and the
    // procedure returns no row for it.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}), QStringList{"4010-01"});
    o->vWybierzSyntetyke(pozycja(QStringLiteral("401")));
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}), (QStringList{"401-12", "401-13"}));
    EXPECT_EQ(o->queDane->sql().value(2), "WHERE P.ID = A.ID AND (P.ID_NAD = :ID_NAD OR P.ID = :ID_NAD) ");
    o->vWybierzSyntetyke(0);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}),
              (QStringList{"401-12", "401-13", "4010-01", "490", "501-12"}));
}

// The name of a column decides its table: the account and SALDO_DWUSTRONNE are sorted through the
// chart, alias P, and the amounts through the procedure, alias A. The list starts ascending by
// account, so the first click on KONTO turns it round to descending and the second clears the
// order.
TEST(PrezentacjaSzybka, SortingByTheChartsColumnsAndBackToTheProceduresOrder)
{
    Prezentacje p;
    TfrmPrezentacjaFast *o = p.szybka();
    ASSERT_NE(o, nullptr);
    auto kliknij = [&](const QString &pole) {
        ui::GridColumn k(pole);
        o->vKliknietoTytul(&k);
    };
    kliknij(QStringLiteral("KONTO"));
    EXPECT_EQ(o->sSortowanie, "ORDER BY UPPER(P.NAZWA_WYSWIETLANA) COLLATE PXW_PLK DESC");
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO"}).first(), "501-12");
    kliknij(QStringLiteral("KONTO"));
    EXPECT_TRUE(o->sSortowanie.isEmpty()) << "ascending by the account is the procedure's own order";
    kliknij(QStringLiteral("SALDO_DWUSTRONNE"));
    EXPECT_EQ(o->sSortowanie, "ORDER BY P.SALDO_DWUSTRONNE ASC");
    kliknij(QStringLiteral("MIES_WN"));
    EXPECT_EQ(o->sSortowanie, "ORDER BY A.MIES_WN ASC");
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"MIES_WN"}).first(), "0.00");
    EXPECT_EQ(p.boxes.count(), 0);
}

// After the failure the filter is taken off and the window refreshed, which also shows that an
// error does not stick: m_bBlad has to be false again before the drill-down is tried.
TEST(PrezentacjaSzybka, AFailedQueryIsShownAndTheDrillDownsOpenOverTheWindow)
{
    Prezentacje p;
    TfrmPrezentacjaFast *o = p.szybka();
    ASSERT_NE(o, nullptr);
    o->m_filtr.iId = 5;
    o->m_filtr.sWarunek = QStringLiteral("NIE_MA_TAKIEJ = 1");
    p.boxes.clear();
    o->vOdswiez();
    EXPECT_TRUE(o->m_bBlad);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.contains("NIE_MA_TAKIEJ")) << p.boxes.last().text.toStdString();
    EXPECT_TRUE(o->grdGrid->isEnabled());
    o->m_filtr.iId = 0;
    o->m_filtr.sWarunek.clear();
    o->vOdswiez();
    ASSERT_FALSE(o->m_bBlad);
    // By month: the account's presentation over a disabled window, which it gives back.
    o->actTemp2->trigger();
    ASSERT_NE(frmPrezentacjaKonto, nullptr);
    EXPECT_FALSE(o->isEnabled());
    frmPrezentacjaKonto->close();
    // The closed window is really deleted only when this event is delivered, so the check that the
    // first window is enabled again comes after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(o->isEnabled());
}

// The months up to March closed by the month close, April's document booked, May's posting
// not: the window shows the states, the sums kept for April's booked postings and May's
// posting (501-12 with the transfer rule's postings of 401-12's debits), by the booking group
// as well, a kept sum changed by hand after F5 (so it reads the sums), and its printout
// carries what the grid shows.
TEST(PrezentacjaSzybka, ClosedMonthsAndTheOpenMonthsKeptSumsShowInTheWindowAndItsPrintout)
{
    Prezentacje p;
    // April's document brings 7 on 401-12 against 490, and the transfer rule repeats the 7 on
    // 501-12.
    const int kwiecien = p.dokument(4);
    p.dekret(kwiecien, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("7.00"));
    for (const char *t : {"UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0",
                          "UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU <= 4",
                          "UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_OKRESU <= 4",
                          "UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID < 1, 1, 0)",
                          "UPDATE JV_PARAMETRY SET MIES_ROB_JV = 1, MIESIAC_ZAMK = 0 WHERE ID = 0"})
        p.sql(QString::fromLatin1(t));
    // The order of the updates matters. All periods are opened so that documents and postings up
    // to April can be marked as booked, then period 0 alone is closed, and the parameters say that
    // month 1 is current and 0 was the last one closed. From that state the loop can close months
    // 1, 2 and 3 in turn; a negative result stops the test.
    for (int m = 1; m <= 3; ++m)
        ASSERT_GE(dmFinanse->objAdmin->iZamknijMiesiac(nullptr, QStringLiteral("ADMIN"),
                                                        QDateTime(QDate(ksiegi::kRok, 12, 31), QTime(0, 0))), 0)
            << m << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(p.wartosc(QStringLiteral("SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0")).toInt(), 3);
    p.boxes.clear();
    CRep modul(nullptr);
    TfrmPrezentacjaFast *o = p.szybka();
    ASSERT_NE(o, nullptr);
    const QStringList pola{"KONTO", "BO_WN", "BO_MA", "MIES_WN", "NARAST_WN", "NARAST_MA"};
    o->tabTop->setCurrentIndex(0);
    // For 401-12 the year gives 100 + 50 + 7 = 157. For 501-12 it is the same 157 plus May's own
    // 20, so 177. The month's column is zero because no single month is chosen.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, pola),
              (QStringList{"401-12 70.00 0.00 0.00 157.00 30.00", "401-13 0.00 0.00 0.00 30.00 20.00",
                           "490 0.00 70.00 0.00 30.00 107.00", "501-12 100.00 0.00 0.00 177.00 50.00"}));
    // April, the first open month: its booked posting is the month's turnover.
    o->tabTop->setCurrentIndex(5);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO", "MIES_WN", "MIES_MA", "NARAST_WN"}),
              (QStringList{"401-12 7.00 0.00 157.00", "401-13 0.00 0.00 30.00", "490 0.00 7.00 30.00", "501-12 7.00 0.00 157.00"}));
    // The whole year booked: May's posting is left out.
    o->tabTop->setCurrentIndex(0);
    wybierz(o->rgSelect2, 2);
    // Without May's unbooked posting 501-12 falls from 177 to 157 on the debit side and 401-13
    // loses its credit of 20.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO", "NARAST_WN", "NARAST_MA"}),
              (QStringList{"401-12 157.00 30.00", "401-13 30.00 0.00", "490 30.00 107.00", "501-12 157.00 50.00"}));
    wybierz(o->rgSelect2, 0);
    // The postings themselves are not touched, so they still add up to 157. A window that summed
    // postings would show 157 after F5; 158 can come only from the kept sum.
    p.sql(QStringLiteral("UPDATE JV_OBROTY_ZAKSIEGOWANE SET WN = WN + 1 WHERE ID_OKRESU = 4 AND ID_KONTO = ?"),
          {p.idKonta(QStringLiteral("401-12"))});
    QApplication::setActiveWindow(p.glowne);
    o->grdGrid->setFocus();
    QTest::keyClick(o->grdGrid, Qt::Key_F5);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KONTO", "NARAST_WN"}).value(0), "401-12 158.00");

    const QString plik = p.folder.file(QStringLiteral("szybka.pdf"));
    QStringList pozycje;
    // The wanted printout is found by its mark in the list, not by position. All the names are
    // collected to be shown if the figures don't match. A dialog that stays open after printing is
    // rejected, or the key press would never return.
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [&](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        for (int i = 0; i < s->lstWydruk->count(); ++i) {
            pozycje << s->lstWydruk->item(i)->text();
            if (pozycje.last().contains(QStringLiteral("(W19)")))
                s->lstWydruk->setCurrentRow(i);
        }
        s->actPrint->trigger();
        if (s->isVisible())
            s->reject();
    });
    testenv::ZapisPodgladu zapis(plik);
    // Whatever question the printout asks is answered with No, so the number and order of
    // questions do not matter.
    p.boxes.setFallback(testenv::Button::No);
    QApplication::setActiveWindow(p.glowne);
    o->grdGrid->setFocus();
    QTest::keyClick(o->grdGrid, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(wybor.fired());
    EXPECT_FALSE(pozycje.isEmpty());
    const QString tekst = testenv::pdfText(plik);
    if (tekst.isNull())
        return;
    // The general ledger's statement (W19): the opening balance netted, the cumulative turnovers
    // without it (401-12: 158 - 100 debit with the changed sum, 30 - 30 credit), the balances.
    EXPECT_TRUE(tekst.contains(QStringLiteral("[Ostatni zamknięty miesiąc : Marzec"))) << tekst.toStdString();
    // The columns come in pairs of debit and credit. For 401-12: opening 70, month 0, cumulated
    // 158 - 100 = 58, then 70 + 58 = 128 twice. For 490 the credits are 70 at the opening and 107
    // - 100 = 7 cumulated, together 77.
    for (const char *wiersz : {"401-12\\s+Konto 401-12\\s+70,00\\s+0,00\\s+0,00\\s+0,00\\s+58,00\\s+0,00\\s+128,00\\s+0,00\\s+128,00\\s+0,00",
                               "490\\s+Konto 490\\s+0,00\\s+70,00\\s+0,00\\s+0,00\\s+0,00\\s+7,00\\s+0,00\\s+77,00\\s+0,00\\s+77,00"})
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(wiersz)).match(tekst).hasMatch())
            << wiersz << "\n" << pozycje.join('|').toStdString() << "\n" << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

// Z2 is inserted before Z1 and has the higher identifier, so a list in the order of insertion
// would differ from one sorted by code. A posting is picked by its period and credit account,
// which is enough here: in period 0, for example, 490 is credited once, by the posting of 100.
struct Zadania : Prezentacje {
    Zadania()
    {
        sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) VALUES (902, 'Z2', 'Drugie', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 'Z1', 'Pierwsze', 'TEST', CURRENT_TIMESTAMP)"));
        // Z1: the opening balance's first posting and March's off-balance one; Z2: May's, without a paragraph.
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 901, PARAGRAF = '4210' WHERE ID_OKRESU = 0 AND ID_KONTO_MA = ?"),
            {idKonta(QStringLiteral("490"))});
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 901, PARAGRAF = '3110' WHERE ID_OKRESU = 3 AND ID_KONTO_MA = ?"),
            {idKonta(QStringLiteral("990"))});
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 902 WHERE ID_OKRESU = 5 AND ID_KONTO_MA = ?"),
            {idKonta(QStringLiteral("401-13"))});
    }
};

// Z2's posting has no paragraph and is missing at first. The two rows of Z1 are ordered by
// paragraph, 3110 before 4210, although the period of the second one is earlier.
TEST(PrezentacjaZadan, StartsOnEveryPeriodWithParagraphsOnlyAndDescribesItsConditions)
{
    Zadania p;
    TfrmPrezentacjaZadanie *o = p.zadania();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), "Prezentacja stanów wg zadań");
    EXPECT_EQ(o->tabTop->count(), 0);
    // Balance accounts on either side: March's 401-13/990 stays, its debit side being a balance account.
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KOD", "PARAGRAF", "OKRES_ID", "KONTO_WN", "KWOTA", "KONTO_MA"}),
              (QStringList{"Z1 3110 3 401-13 30.00 990", "Z1 4210 0 401-12 100.00 490"}));
    const QString opis = o->pnlInfo->text();
    EXPECT_TRUE(opis.startsWith("OKRES OD [")) << opis.toStdString();
    EXPECT_TRUE(opis.endsWith("] [Transakcje tylko z paragrafem]")) << opis.toStdString();

    // The dialog: every posting of periods 3 to 5.
    auto dialog = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekZadanie"), [](QDialog *d) {
        auto *w = static_cast<TfrmWyborWarunekZadanie *>(d);
        EXPECT_EQ(w->rgStart->itemIndex(), 0);
        EXPECT_EQ(w->rgEnd->itemIndex(), 12);
        EXPECT_EQ(w->rgParagraf->itemIndex(), 1);
        w->vUstawWarunek(3, 5, 0);
        w->actZapisz->trigger();
    });
    o->actTemp1->trigger();
    ASSERT_TRUE(dialog.fired());
    EXPECT_EQ(o->queDane->paramByName(QStringLiteral("TYLKO_PARAGRAF")).value().toInt(), 0);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"KOD", "OKRES_ID", "KWOTA"}), (QStringList{"Z1 3 30.00", "Z2 5 20.00"}));
    o->vBudujParametryWydruku();
    const QStringList &l = *o->lstWydruk;
    // Here there are positional lines before the marker: the task at index 0, not compared in this
    // test, and then the first and last period.
    EXPECT_EQ(l.mid(1, 3), (QStringList{"3", "5", "PARAMS_END"}));
    // This check of absence has a meaning only while the literal is exactly the line the window
    // writes; the next test finds the same line when the condition is on.
    EXPECT_FALSE(l.contains("TLYKO PARAGRAFY"));
    EXPECT_TRUE(l.contains("Bilansowe") && l.contains("Wszystkie")) << l.join('|').toStdString();

    // Cancelling keeps the conditions and runs nothing.
    const QStringList przed = o->queDane->sql();
    auto anuluj = testenv::whenDialogShown(QStringLiteral("frmWyborWarunekZadanie"), [](QDialog *d) {
        auto *w = static_cast<TfrmWyborWarunekZadanie *>(d);
        w->vUstawWarunek(1, 1, 1);
        w->actAnuluj->trigger();
    });
    o->actTemp1->trigger();
    ASSERT_TRUE(anuluj.fired());
    // The cancelled dialog had been set to period 1 and paragraphs only, so 3 and 0 prove that
    // nothing was taken over from it.
    EXPECT_EQ(o->iOkresStart, 3);
    EXPECT_EQ(o->iTylkoParagraf, 0);
    EXPECT_EQ(p.boxes.count(), 0);
}

// The title of the period's column stands over a name, but the sorting uses the period's number.
// The names of months in alphabetical order would not follow the year.
TEST(PrezentacjaZadan, PeriodsSortByTheirOrderAndOnePeriodNamesItTwice)
{
    Zadania p;
    TfrmPrezentacjaZadanie *o = p.zadania();
    ASSERT_NE(o, nullptr);
    wybierz(o->rgSelect1, 0);
    // With the paragraph condition off and all accounts shown, the three postings assigned to
    // tasks appear, one for each of periods 0, 3 and 5. Postings without a task are not listed.
    o->iTylkoParagraf = 0;
    o->vOdswiez();
    ui::GridColumn okres(QStringLiteral("OKRES"));
    o->vKliknietoTytul(&okres);
    EXPECT_EQ(o->sSortowanie, "ORDER BY OKRES_ID ASC");
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"OKRES_ID"}), (QStringList{"0", "3", "5"}));
    o->vKliknietoTytul(&okres);
    EXPECT_EQ(Prezentacje::wiersze(o->queDane, {"OKRES_ID"}), (QStringList{"5", "3", "0"}));
    ui::GridColumn kod(QStringLiteral("KOD"));
    o->vKliknietoTytul(&kod);
    // Ascending by code is the order the list has by itself, so the first click on that title
    // clears the sorting and adds no ORDER BY.
    EXPECT_TRUE(o->sSortowanie.isEmpty());

    o->iOkresStart = 3;
    o->iOkresEnd = 3;
    o->iTylkoParagraf = 1;
    o->vOdswiez();
    o->vBudujParametryWydruku();
    const QString marzec = p.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    // With one period and paragraphs only, the single row left is March's posting of Z1, and the
    // first line carries that task's identifier, 901.
    EXPECT_EQ(o->lstWydruk->value(0), "901");
    EXPECT_TRUE(o->lstWydruk->contains("TLYKO PARAGRAFY"));
    EXPECT_EQ(o->lstWydruk->last(), "OKRES OD [" + marzec + "] DO [" + marzec + "]");

    // A failed query is shown; the description stays.
    o->m_filtr.iId = 5;
    o->m_filtr.sWarunek = QStringLiteral("NIE_MA_TAKIEJ = 1");
    p.boxes.clear();
    o->vOdswiez();
    EXPECT_TRUE(o->m_bBlad);
    EXPECT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(o->pnlInfo->text().startsWith("OKRES OD [" + marzec + "]"));
}

// Each class is tried with the view right and then without it. Both global pointers are cleared
// before each attempt, because the window opened with the right would otherwise make the second
// attempt look successful. It stays among the main window's children and is closed by the fixture.
TEST(PrezentacjaZadan, TheMenusOpenBothWindowsAndTheCatalogueKnowsThem)
{
    Prezentacje p;
    // An ordinary user with the view right of each window opens it; without it nothing opens.
    for (const QString &klasa : {QStringLiteral("TfrmPrezentacjaFast"), QStringLiteral("TfrmPrezentacjaZadanie")}) {
        p.uzytkownikZPrawami(klasa, 1, 0, 0, 0);
        p.boxes.clear();
        frmPrezentacjaFast = nullptr;
        frmPrezentacjaZadanie = nullptr;
        ui::MdiChild *o = klasa == QLatin1String("TfrmPrezentacjaFast") ? static_cast<ui::MdiChild *>(p.szybka()) : p.zadania();
        EXPECT_NE(o, nullptr) << klasa.toStdString();
        EXPECT_EQ(p.boxes.count(), 0) << klasa.toStdString();
        p.uzytkownikZPrawami(klasa, 0, 0, 0, 0);
        frmPrezentacjaFast = nullptr;
        frmPrezentacjaZadanie = nullptr;
        o = klasa == QLatin1String("TfrmPrezentacjaFast") ? static_cast<ui::MdiChild *>(p.szybka()) : p.zadania();
        EXPECT_EQ(o, nullptr) << klasa.toStdString();
        ASSERT_EQ(p.boxes.count(), 1);
        EXPECT_EQ(p.boxes.last().caption, "Brak uprawnień");
    }
    dmMain->UstalUzytkownikID(0);
}

// The journal fixture is used because one of the windows needs closed months, and the others can
// show the same ledger. The test fails only if a window does not open or its picture is not saved;
// what the pictures show is not compared.
KELM_PICTURE(PrezentacjeObrazy, EveryPresentationWindow)
{
    const QString folder = testenv::pictureFolder();
    Dzienniki d;
    d.sql(QStringLiteral("INSERT INTO JV_SCHEMAT_BUDZET (ID, NUMER, NAZWA, SALDO_1, WN_1, SCHEMAT_1, SALDO_2, WN_2, SCHEMAT_2, KOLUMNA_1, "
                         "DODAL, DATA_DODANIA) VALUES (41, '1', 'Plan i wykonanie', 'N', 1, '401,', 'S', 0, '501,', 'Plan', 'TEST', "
                         "CURRENT_TIMESTAMP)"));
    d.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                         "(GEN_ID(GEN_JV_SPRAW_RB28_ID, 1), 3, 'Sprawozdanie za marzec', CURRENT_TIMESTAMP, 0)"));
    dmFinanse->bPokazSumaZest = true;
    // Each entry pairs the name of the picture with a function that opens the window. The
    // functions run one at a time in this order, so the data some of them write, such as the
    // tasks, is seen by the windows that come later and not by those before.
    const std::pair<const char *, std::function<ui::MdiChild *()>> okna[] = {
        {"stany-i-obroty-wg-agregacji", [&] { return d.agregacja(); }},
        {"prezentacja-stanow-rocznych", [&] { return d.rok(); }},
        {"dzienniki", [&] { return d.okno(); }},
        {"zestawienia-budzetowe",
         [&] {
             dmFinanse->vPrezentacjaBudzetMDI(qApp);
             QCoreApplication::processEvents();
             // Plays the return from the choice of a scheme: the flag and the Tag are set first
             // and the activation then takes the scheme with identifier 41, inserted above.
             frmPrezentacjaBudzet->bWyborSchematu = true;
             frmPrezentacjaBudzet->Tag = 41;
             frmPrezentacjaBudzet->FormActivate();
             return static_cast<ui::MdiChild *>(frmPrezentacjaBudzet);
         }},
        {"stany-i-obroty-szybkie", [&] { return d.szybka(); }},
        {"prezentacja-wg-zadan",
         [&] {
             d.sql(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 'Z1', 'Pierwsze', 'TEST', "
                                  "CURRENT_TIMESTAMP)"));
             d.sql(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = 901, PARAGRAF = '4210'"));
             return static_cast<ui::MdiChild *>(d.zadania());
         }},
        {"sprawozdanie-rb-edycja",
         [&] {
             // The highest identifier is the report inserted at the start of the test, to which
             // the two lines below are attached. PLAN is quoted in them because it is a reserved
             // word in Firebird.
             const int id = d.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_SPRAW_RB28")).toInt();
             d.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", WYKONANIE) VALUES "
                                  "(GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), ?, '75312-3110', '75312', '3110', 12500, 1234.5)"),
                   {id});
             d.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", KOSZTY) VALUES "
                                  "(GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), ?, '80101-4210', '80101', '4210', 800, 77.7)"),
                   {id});
             auto *o = new TfrmSprawRBDane(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, id, true, 0);
             o->showAsMdiChild(d.glowne);
             return static_cast<ui::MdiChild *>(o);
         }},
        {"sprawozdanie-rb-pozycja",
         [&] {
             auto *o = new TfrmSprawRBPoz(nullptr);
             o->showAsMdiChild(d.glowne);
             o->edtDzial->setText(QStringLiteral("75312"));
             o->edtParagraf->setText(QStringLiteral("3110"));
             return static_cast<ui::MdiChild *>(o);
         }},
        {"sprawozdania-rb",
         [&] {
             dmFinanse->vSprawozdanieRBMDI(qApp);
             QCoreApplication::processEvents();
             return static_cast<ui::MdiChild *>(frmSprawRB);
         }},
    };
    for (const auto &[nazwa, otworz] : okna) {
        ui::MdiChild *o = otworz();
        ASSERT_NE(o, nullptr);
        // The small line window keeps its own size.
        if (QLatin1String(nazwa) != QLatin1String("sprawozdanie-rb-pozycja"))
            o->subWindow()->showMaximized();
        // Lets the layout and painting of the resized window finish before its picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.glowne->grab().save(folder + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".png")));
        o->close();
        // The window has to be gone before the next one opens, or it would still be among the main
        // window's children in the following picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// A presentation the server cannot compute says so as the window opens, and again, in its own
// words, when it is asked for anew; the window stays open for another try.
TEST(PrezentacjaStanow, AFailingComputationIsNamedOnOpeningAndOnRefresh)
{
    Prezentacje p;
    // The parameters and returned columns are spelled out and the body alone is made to fail, by
    // dividing by OKRES - OKRES, which is 0. The window's statement can thus still name the
    // columns it expects, and the error comes when the first row is computed.
    p.sql(QStringLiteral(
        "ALTER PROCEDURE JV_PREZENTACJA_AGR (OKRES INTEGER, KSIEGOWANY INTEGER, NAZWA_WYSWIETLANA VARCHAR(60), START_POZ INTEGER, "
        "AGREGACJA INTEGER, S_RODZAJ VARCHAR(256)) RETURNS (ID INTEGER, KONTO VARCHAR(60), NAZWA VARCHAR(60), BO_WN NUMERIC(15,4), "
        "BO_MA NUMERIC(15,4), MIES_WN NUMERIC(15,4), MIES_MA NUMERIC(15,4), NARAST_WN NUMERIC(15,4), NARAST_MA NUMERIC(15,4), "
        "NARAST_WN_BO NUMERIC(15,4), NARAST_MA_BO NUMERIC(15,4), SALDO_POCZ_WN NUMERIC(15,4), SALDO_POCZ_MA NUMERIC(15,4), "
        "SALDO_KON_WN NUMERIC(15,4), SALDO_KON_MA NUMERIC(15,4), BILANSOWE INTEGER, SALDO_DWUSTRONNE INTEGER, SYNTETYKA VARCHAR(10)) "
        "AS BEGIN ID = 1 / (OKRES - OKRES); SUSPEND; END"));
    p.boxes.clear();
    dmFinanse->vPrezentacjaStanowMDI(qApp);
    QCoreApplication::processEvents();
    TfrmPrezentacjaStanow *o = frmPrezentacjaStanow;
    ASSERT_NE(o, nullptr) << "the window stays";
    ASSERT_GE(p.boxes.count(), 1);
    // The first box is checked on opening and the last one after the refresh, since either step
    // may show more than one. The two texts differ after the word stanów, which tells the opening
    // from the recalculation.
    EXPECT_TRUE(p.boxes.boxes().front().text.startsWith(QStringLiteral(" Otwarcie prezentacji stanów .\n")))
        << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    p.boxes.clear();
    o->actAgrOK->trigger();
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral(" Otwarcie prezentacji stanów -> obroty miesieczne .\n")))
        << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    o->close();
    QCoreApplication::processEvents();
}
