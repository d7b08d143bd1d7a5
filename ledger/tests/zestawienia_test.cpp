// The ledger's statement windows: balances and turnovers of synthetic and analytic accounts
// and the balance day by day, on a small ledger.

#include "testing/ksiegi.h"
#include "testing/menuklawisze.h"

#include "ledger/analyses/tfrmobrotyanal.h"
#include "ledger/analyses/tfrmobrotysynt.h"
#include "ledger/analyses/tfrmsaldaanal.h"
#include "ledger/analyses/tfrmsaldasynt.h"
#include "ledger/analyses/tfrmsaldomiesiac.h"
#include "ledger/analyses/tfrmprezentacjastanow.h"

#include "testing/pictures.h"
#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ksiegi::Ksiegi;

// A small ledger in the session's period 3: an opening balance, postings of period 3 on
// balance and off-balance accounts, a posting of period 5 and one unbooked posting.
struct Zestawienia : Ksiegi {
    // Created in the constructor and deleted in the destructor. The launchers open their windows
    // as its MDI children, so it has to exist and be shown before a test calls one of them.
    ui::MdiMainWindow *glowne = nullptr;

    // Posts the ledger first and creates the main window after it, so that a statement window
    // opened by a test already finds all the rows. A document's argument is its period, with 0 as
    // the opening balance, and a posting's second argument is its number within the document.
    Zestawienia()
    {
        const int bo = dokument(0);
        dekret(bo, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("100.00"));
        const int marzec = dokument(3);
        dekret(marzec, 1, QStringLiteral("401-12"), QStringLiteral("501-12"), QStringLiteral("50.00"));
        dekret(marzec, 2, QStringLiteral("401-13"), QStringLiteral("990"), QStringLiteral("30.00"));
        dekret(marzec, 3, QStringLiteral("130"), QStringLiteral("401-13"), QStringLiteral("12.50"));
        const int maj = dokument(5);
        dekret(maj, 1, QStringLiteral("501-12"), QStringLiteral("401-13"), QStringLiteral("20.00"));
        // Marks as booked the postings of the opening balance and of period 5 only. The three
        // postings of period 3 stay as dekret wrote them, which gives the booking criterion
        // something to tell apart.
        sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = 1 WHERE ID_DOKUMENTU IN (?, ?)"), {bo, maj});
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        // A Qt widget reports hasFocus() only inside the active window. The test that moves the
        // focus between the grid and the list of synthetic accounts depends on this call.
        QApplication::setActiveWindow(glowne);
    }
    // The order matters: children are closed while their main window still lives, their deferred
    // deletions are then carried out, and the main window goes last.
    ~Zestawienia()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Deletions requested with deleteLater() wait for an event loop, and a test runs none of
        // its own. Sending the DeferredDelete events by hand destroys the closed windows now and
        // not at some later point in another test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }

    // A user with this view level only for the class: the four flags 0 give -1.
    void uzytkownikBezPrawa(const QString &klasa)
    {
        uzytkownikZPrawami(klasa, 0, 0, 0, 0);
    }

    // Runs a launcher and hands back the window from the global pointer it sets. The pointer is
    // taken by reference because its value is read only after the launcher has run; a copy taken
    // at the call would still hold the earlier window. When a launcher refuses, the result says
    // nothing about it, so the test of rights counts windows and message boxes instead.
    template <class T>
    T *okno(T *&globalny, const std::function<void()> &uruchom)
    {
        uruchom();
        // Lets the events queued while the window was opening be delivered, so a test sees it laid
        // out and shown.
        QCoreApplication::processEvents();
        return globalny;
    }
    TfrmSaldaSynt *saldaSynt()
    {
        return okno<TfrmSaldaSynt>(frmSaldaSynt, [] { dmFinanse->vSaldaKontSyntetycznychMDI(qApp); });
    }
    TfrmSaldaAnal *saldaAnal()
    {
        return okno<TfrmSaldaAnal>(frmSaldaAnal, [] { dmFinanse->vSaldaKontAnalitycznychMDI(qApp); });
    }
    TfrmObrotySynt *obrotySynt()
    {
        return okno<TfrmObrotySynt>(frmObrotySynt, [] { dmFinanse->vObrotyKontSyntetycznychMDI(qApp); });
    }
    TfrmObrotyAnal *obrotyAnal()
    {
        return okno<TfrmObrotyAnal>(frmObrotyAnal, [] { dmFinanse->vObrotyKontAnalitycznychMDI(qApp); });
    }
    // With no arguments the account range is empty and the period is 3, the session's own. The
    // lambda captures by reference, which is sound here because okno runs it before this call
    // returns.
    TfrmSaldoMiesiac *saldoMiesiac(const QString &od = {}, const QString &doKonta = {}, int okres = 3)
    {
        return okno<TfrmSaldoMiesiac>(frmSaldoMiesiac,
                                      [&] { dmFinanse->vSaldoMiesiacMDI(qApp, od, doKonta, okres); });
    }

    // The rows of the window's query, its columns joined by " ", in the order shown.
    static QStringList wierszeOkna(fb::Query *q, const QStringList &pola)
    {
        // Walks the whole query, so q must be open and every name in pola must be one of its
        // fields. A NULL becomes the word "null", which keeps it distinct from an empty text in
        // the joined row.
        QStringList w;
        const int nr = q->recNo();
        for (q->first(); !q->eof(); q->next()) {
            QStringList k;
            for (const QString &p : pola)
                k << (q->fieldByName(p).isNull() ? QStringLiteral("null") : q->fieldByName(p).asString());
            w << k.join(QLatin1Char(' '));
        }
        // The walk leaves the query at its end, so the row that was current is restored. The
        // number is 0 when there was no current row, as in an empty result, and then there is
        // nothing to go back to.
        if (nr > 0)
            q->setRecNo(nr);
        return w;
    }
};

// A click on the group's item, as the user makes it.
void wybierz(QWidget *grupa, int i)
{
    // The buttons of a group are found by name: the group's own object name, an underscore and the
    // item's index, so item 2 of rgBilansowe is "rgBilansowe_2". A missing button ends only this
    // helper, since a fatal assertion returns from the function it stands in; the calling test
    // goes on with the failure recorded.
    auto *b = grupa->findChild<QAbstractButton *>(grupa->objectName() + QLatin1Char('_') + QString::number(i));
    ASSERT_NE(b, nullptr);
    b->click();
}

// Counts how many times q becomes active while dzialanie runs. Closing and reopening a query
// changes its state twice, but only the change that leaves it active is counted, so one fresh read
// gives 1 and an action that leaves the query alone gives 0.
int otwarcia(fb::Query *q, const std::function<void()> &dzialanie)
{
    int n = 0;
    auto polaczenie = QObject::connect(q, &fb::DataSet::stateChanged, [&] {
        if (q->active())
            ++n;
    });
    dzialanie();
    // The slot holds a reference to the local n. It has to be disconnected before the function
    // returns, or the next state change of the query would write to a variable that is gone.
    QObject::disconnect(polaczenie);
    return n;
}

// Works in two passes over the same table. The first opens each window twice as a user with rights
// and leaves them all open; the second takes the view right away class by class and expects one
// error box and no new window.
TEST(Zestawienia, LaunchersRefuseWithoutTheViewRightAndOpenANewWindowAtEveryCall)
{
    struct Przypadek {
        const char *klasa;
        const char *tytul;
        std::function<ui::MdiChild *(Zestawienia &)> otworz;
    };
    // Each row pairs a window class with its exact caption, in which the leading and trailing
    // spaces count. The class name serves twice: it is compared with formClassName() and it is the
    // key under which the right is taken away.
    const Przypadek przypadki[] = {
        {"TfrmSaldaSynt", " Zestawienie sald kont syntetycznych ", [](Zestawienia &z) { return z.saldaSynt(); }},
        {"TfrmSaldaAnal", " Zestawienie sald kont analitycznych ", [](Zestawienia &z) { return z.saldaAnal(); }},
        {"TfrmObrotySynt", " Zestawienie obrotów kont syntetycznych ", [](Zestawienia &z) { return z.obrotySynt(); }},
        {"TfrmObrotyAnal", " Zestawienie obrotów kont analitycznych ", [](Zestawienia &z) { return z.obrotyAnal(); }},
        {"TfrmSaldoMiesiac", "Saldo kont w miesiącu ", [](Zestawienia &z) { return z.saldoMiesiac(); }},
    };
    Zestawienia z;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        ui::MdiChild *pierwsze = p.otworz(z);
        ASSERT_NE(pierwsze, nullptr);
        EXPECT_EQ(pierwsze->caption(), QString::fromUtf8(p.tytul));
        EXPECT_EQ(pierwsze->formClassName(), QString::fromUtf8(p.klasa));
        EXPECT_TRUE(pierwsze->isMdiChild());
        EXPECT_EQ(pierwsze->subWindow()->pos(), QPoint(0, 0));
        const auto *btnAnuluj = pierwsze->findChild<QToolButton *>(QStringLiteral("btnAnuluj"));
        ASSERT_TRUE(btnAnuluj);
        EXPECT_EQ(btnAnuluj->toolTip(), QStringLiteral("Esc - Zamknij okno"));
        ui::MdiChild *drugie = p.otworz(z);
        EXPECT_NE(drugie, pierwsze) << "a second call opens a second window";
        EXPECT_FALSE(pierwsze->isClosed());
        EXPECT_EQ(z.boxes.count(), 0) << z.boxes.last().text.toStdString();
    }
    // Five kinds of window, each opened twice, with none closed in between: 5 * 2 = 10.
    EXPECT_EQ(z.glowne->mdiChildCount(), 10);

    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.klasa);
        z.uzytkownikBezPrawa(QString::fromUtf8(p.klasa));
        // Drops the boxes of earlier cases, so that the count of 1 below belongs to this refusal
        // alone.
        z.boxes.clear();
        const int przed = z.glowne->mdiChildCount();
        p.otworz(z);
        ASSERT_EQ(z.boxes.count(), 1);
        EXPECT_EQ(z.boxes.last().caption, "Brak uprawnień");
        EXPECT_EQ(z.boxes.last().text, " Nie masz uprawnień do podglądu tego okna.");
        EXPECT_EQ(z.boxes.last().icon, testenv::Icon::Error);
        EXPECT_EQ(z.glowne->mdiChildCount(), przed);
        // Returns to user 0 after each case. dmMain outlives the loop, and a user without rights
        // left in it would also affect whatever runs next.
        dmMain->UstalUzytkownikID(0);
    }
}

// With the ledger's setting the account symbol stands in a narrow grid of its own at the left,
// on the same rows as the main grid and scrolled with it; without it the grid is hidden.
TEST(Zestawienia, TheNarrowGridOfTheSymbolFollowsTheSettingAndTheMainGridsRows)
{
    // The setting is changed before the windows are opened and each window is closed before the
    // next one, so every pass looks at a window built under the setting it names.
    Zestawienia z;
    // More accounts than a small window shows.
    const int doc = z.dokument(3);
    // Adds 401-20 to 401-39 under account 401 and 610 to 629 with no parent. The second group
    // lengthens the synthetic list, which shows no sub-accounts, and both groups lengthen the
    // analytic one. The posting numbers 2 * i + 1 and 2 * i + 2 run from 1 to 40 without a repeat.
    for (int i = 0; i < 20; ++i) {
        z.konto(QStringLiteral("401-%1").arg(i + 20), z.idKonta(QStringLiteral("401")));
        z.konto(QStringLiteral("6%1").arg(i + 10));
        z.dekret(doc, 2 * i + 1, QStringLiteral("401-%1").arg(i + 20), QStringLiteral("490"), QStringLiteral("1.00"));
        z.dekret(doc, 2 * i + 2, QStringLiteral("6%1").arg(i + 10), QStringLiteral("490"), QStringLiteral("1.00"));
    }
    // szerokosc is the largest width allowed for the narrow grid in that window: 100 for synthetic
    // symbols and 250 where the longer analytic ones appear. The smallest is 50 for all of them.
    const struct {
        const char *nazwa;
        int szerokosc;
        std::function<TfrmZestawienieJV *()> otworz;
    } okna[] = {
        {"TfrmObrotySynt", 100, [&] { return static_cast<TfrmZestawienieJV *>(z.obrotySynt()); }},
        {"TfrmObrotyAnal", 250, [&] { return static_cast<TfrmZestawienieJV *>(z.obrotyAnal()); }},
        {"TfrmPrezentacjaStanow", 250,
         [&] {
             dmFinanse->vPrezentacjaStanowMDI(qApp);
             QCoreApplication::processEvents();
             return static_cast<TfrmZestawienieJV *>(frmPrezentacjaStanow);
         }},
    };
    for (const bool bUstawienie : {true, false}) {
        dmFinanse->bPokazStatGrid = bUstawienie;
        for (const auto &o : okna) {
            SCOPED_TRACE(std::string(o.nazwa) + (bUstawienie ? " shown" : " hidden"));
            TfrmZestawienieJV *w = o.otworz();
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->grdStatic, nullptr);
            EXPECT_EQ(w->grdStatic->isVisible(), bUstawienie);
            // A hidden grid has no columns or scrolling worth checking, so the window is closed
            // here and the rest of the pass is skipped.
            if (!bUstawienie) {
                w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                continue;
            }
            ASSERT_EQ(w->grdStatic->columns().size(), 1);
            EXPECT_EQ(w->grdStatic->columns()[0].fieldName, "KONTO");
            EXPECT_EQ(w->grdStatic->columns()[0].title, "Konto");
            EXPECT_GE(w->grdStatic->width(), 50);
            EXPECT_LE(w->grdStatic->width(), o.szerokosc);
            EXPECT_EQ(w->grdStatic->dataSource(), w->grdGrid->dataSource());
            // The current account is the same row in both.
            w->queData->first();
            // Three steps from the first record lead to the row with index 3, counted from 0. A
            // row other than the first is needed, because two grids that both stood at their start
            // would agree without following each other.
            w->queData->moveBy(3);
            QCoreApplication::processEvents();
            EXPECT_EQ(w->grdStatic->currentRow(), w->grdGrid->currentRow());
            EXPECT_EQ(w->grdStatic->currentRow(), 3);
            // A small window: the main grid scrolls, the narrow one with it.
            w->subWindow()->resize(700, 380);
            QCoreApplication::processEvents();
            QScrollBar *glowny = w->grdGrid->verticalScrollBar();
            // The comparison means something only if the main grid really scrolls. Should all the
            // rows fit, the test fails outright and does not pass with nothing compared.
            if (glowny->maximum() > 0) {
                glowny->setValue(glowny->maximum());
                // Only the main grid's scroll bar is moved. The narrow grid must reach the same
                // value by itself and show the same row at the same height, or symbols would stand
                // beside another account's amounts.
                EXPECT_EQ(w->grdStatic->verticalScrollBar()->value(), glowny->maximum());
                EXPECT_EQ(w->grdStatic->rowAt(1), w->grdGrid->rowAt(1));
            } else {
                ADD_FAILURE() << "the grid does not scroll";
            }
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // dmFinanse is shared by the tests, so the setting is left switched off for those that follow.
    dmFinanse->bPokazStatGrid = false;
}

// Two tabs stand before the periods, so a tab's index is the period plus 1: tab 0 passes -1 for
// all, tab 1 passes 0 for the opening balance and tab 6 passes 5. The session's period 3 is
// therefore tab 4.
TEST(Zestawienia, PeriodTabsPassAllTheOpeningBalanceOrTheChosenPeriod)
{
    Zestawienia z;
    TfrmSaldaSynt *o = z.saldaSynt();
    ASSERT_NE(o, nullptr);
    QTabBar *tabs = o->findChild<QTabBar *>(QStringLiteral("tabOkresy"));
    ASSERT_NE(tabs, nullptr);
    // The names come from the table itself, in order of identifier and without period 0, which has
    // the tab "BO". The expected count follows the data: the number of names plus 2.
    const QStringList nazwy = z.wiersze(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"));
    ASSERT_EQ(tabs->count(), nazwy.size() + 2);
    EXPECT_EQ(tabs->tabText(0), "Wszystkie");
    EXPECT_EQ(tabs->tabText(1), "BO");
    EXPECT_EQ(tabs->tabText(2), nazwy[0]);
    // The session's period is 3: its tab is chosen and the procedure gets 3.
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_EQ(o->queData->paramByName(QStringLiteral("OKRES")).value().toInt(), 3);
    struct { int tab; int okres; } przypadki[] = {{0, -1}, {1, 0}, {6, 5}};
    for (const auto &p : przypadki) {
        tabs->setCurrentIndex(p.tab);
        EXPECT_EQ(o->iOkres, p.okres);
        EXPECT_EQ(o->queData->paramByName(QStringLiteral("OKRES")).value().toInt(), p.okres);
        EXPECT_TRUE(o->queData->active());
    }
}

// Runs one sequence of criteria on three windows whose SQL is laid out differently, and checks the
// text of the condition as well as the rows it gives. Each step starts from the state the step
// before it left, so their order cannot be changed freely.
TEST(Zestawienia, CriteriaRebuildTheConditionWithThePrefixAndTheFilterLast)
{
    Zestawienia z;
    TfrmObrotySynt *s = z.obrotySynt();
    TfrmObrotyAnal *a = z.obrotyAnal();
    TfrmSaldaAnal *sa = z.saldaAnal();
    ASSERT_TRUE(s && a && sa);
    // The designed texts: three lines, or the condition after the call.
    EXPECT_EQ(s->queData->sql(), (QStringList{"SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(:OKRES,:KSIEG,:TYP_DOK)",
                                              "WHERE BILANSOWE=1", "ORDER BY KONTO"}));
    EXPECT_EQ(a->queData->sql(),
              QStringList{"SELECT * FROM JV_OBROTY_ANALITYCZNYCH(:OKRES,:KSIEG,:TYP_DOK) WHERE BILANSOWE=1 "});

    // "Wszystkie" leaves no condition; a synthetic account then comes with WHERE, another
    // one replaces it, the user filter is joined with AND after it.
    const int i401 = int(s->lstSynt->findItems(QStringLiteral("401 - Konto 401"), Qt::MatchExactly).size());
    ASSERT_EQ(i401, 1);
    for (TfrmZestawienieJV *o : {static_cast<TfrmZestawienieJV *>(s), static_cast<TfrmZestawienieJV *>(a),
                                 static_cast<TfrmZestawienieJV *>(sa)}) {
        SCOPED_TRACE(o->formClassName().toStdString());
        // Item 0 of the group means all accounts and is kept as -1. This removes the initial
        // BILANSOWE=1, so the conditions compared below hold nothing but the account and the
        // filter.
        wybierz(o->rgBilansowe, 0);
        EXPECT_EQ(o->iBilansowe, -1);
        const QString wywolanie = o->queData->sql()[0].left(o->queData->sql()[0].indexOf(QLatin1Char(')')) + 1);
        const bool trzyLinie = o == s;
        auto warunek = [&] { return trzyLinie ? o->queData->sql()[1] : o->queData->sql()[0].mid(wywolanie.size()); };
        EXPECT_EQ(warunek(), QString());
        // The row is looked up again in each window, since every window fills a list of its own.
        // Taking element [0] relies on the account being there, which is asserted above for the
        // first window.
        const int wiersz401 = int(o->lstSynt->row(o->lstSynt->findItems(QStringLiteral("401 - Konto 401"), Qt::MatchExactly)[0]));
        const int wiersz501 = int(o->lstSynt->row(o->lstSynt->findItems(QStringLiteral("501 - Konto 501"), Qt::MatchExactly)[0]));
        // The synthetic account's subtree by its identifiers.
        const QString sPoddrzewo401 = QStringLiteral("ID IN (%1,%2,%3)")
                                          .arg(z.idKonta(QStringLiteral("401")))
                                          .arg(z.idKonta(QStringLiteral("401-12")))
                                          .arg(z.idKonta(QStringLiteral("401-13")));
        const QString sPoddrzewo501 = QStringLiteral("ID IN (%1,%2)")
                                          .arg(z.idKonta(QStringLiteral("501")))
                                          .arg(z.idKonta(QStringLiteral("501-12")));
        o->vWybierzSyntetyke(wiersz401);
        EXPECT_EQ(warunek().simplified(), "WHERE " + sPoddrzewo401);
        o->vWybierzSyntetyke(wiersz501);
        EXPECT_EQ(warunek().simplified(), "WHERE " + sPoddrzewo501);
        // A positive iId marks the filter as switched on. The filter is set directly and
        // vPrzebuduj then has to put it into the SQL; its condition excludes no account here, so
        // the rows below are chosen by the account alone.
        o->m_filtr.iId = 7;
        o->m_filtr.sWarunek = QStringLiteral("NAZWA <> 'X'");
        o->vPrzebuduj();
        EXPECT_EQ(warunek().simplified(), "WHERE " + sPoddrzewo501 + " AND NAZWA <> 'X'");
        // The synthetic window lists 501 only, so one expected row is kept for it; the analytic
        // ones show the account together with its sub-account 501-12.
        EXPECT_EQ(z.wierszeOkna(o->queData, {"KONTO"}), (QStringList{"501", "501-12"}).mid(0, o == s ? 1 : 2));
        // Switched off, the filter is left out.
        o->m_filtr.iId = -7;
        o->vWybierzSyntetyke(0);
        EXPECT_EQ(warunek(), QString());
        // Balance accounts only: 990 is off balance.
        wybierz(o->rgBilansowe, 2);
        EXPECT_FALSE(z.wierszeOkna(o->queData, {"KONTO"}).contains(QStringLiteral("990")));
        wybierz(o->rgBilansowe, 1);
        EXPECT_EQ(z.wierszeOkna(o->queData, {"KONTO"}), QStringList{"990"});
        // Choosing the item already chosen reads nothing again.
        EXPECT_EQ(otwarcia(o->queData, [&] { wybierz(o->rgBilansowe, 1); }), 0);
        EXPECT_EQ(otwarcia(o->queData, [&] { wybierz(o->rgZaksiegowane, 1); }), 1);
        // The booking group is shifted by one like the balance group: item 1, the unbooked
        // postings, is passed as 0, and item 0, all postings, as -1.
        EXPECT_EQ(o->queData->paramByName(QStringLiteral("KSIEG")).value().toInt(), 0);
    }
    EXPECT_EQ(z.boxes.count(), 0);
}

// The analytic balances show their synthetic accounts on the page "Konta synt.", which Ctrl+D
// reaches from the grid and leaves for it again.
TEST(Zestawienia, TheAnalyticBalancesListTheSyntheticAccountsOnTheirPage)
{
    Zestawienia z;
    TfrmSaldaAnal *sa = z.saldaAnal();
    ASSERT_TRUE(sa && sa->pgFiltr);
    ASSERT_EQ(sa->pgFiltr->count(), 1);
    EXPECT_EQ(sa->pgFiltr->tabText(0), QStringLiteral("&Konta synt."));
    EXPECT_EQ(sa->pgFiltr->widget(0), sa->lstSynt);
    EXPECT_TRUE(sa->lstSynt->isVisible());
    EXPECT_FALSE(sa->lstSynt->findItems(QStringLiteral("401 - Konto 401"), Qt::MatchExactly).isEmpty());
    // The direction of the action depends on where the focus is, so the test starts from the grid.
    // The first trigger goes to the list and the second comes back.
    sa->grdGrid->setFocus();
    sa->actDrzewko->trigger();
    EXPECT_TRUE(sa->lstSynt->hasFocus());
    sa->actDrzewko->trigger();
    EXPECT_TRUE(sa->grdGrid->hasFocus());
}

// A statement's pop-up menu: printing, then the column list, the export and the filter.
TEST(Zestawienia, TheMenuListsTheColumnsTheExportAndTheFilterAfterPrinting)
{
    Zestawienia z;
    for (TfrmZestawienieJV *o : {static_cast<TfrmZestawienieJV *>(z.saldaSynt()), static_cast<TfrmZestawienieJV *>(z.saldaAnal())}) {
        ASSERT_TRUE(o);
        SCOPED_TRACE(o->formClassName().toStdString());
        // Each entry is the item's text and its shortcut joined by a bar, and a lone hyphen is a
        // separator. The list is compared whole, so an extra item or another order fails as well.
        EXPECT_EQ(klawiatura::pozycjeWidoczne(o->PopUp),
                  (QStringList{QStringLiteral("Drukuj|Ctrl+P"), QStringLiteral("-"), QStringLiteral("Lista kolumn|Ctrl+L"),
                               QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F")}));
    }
}

TEST(Zestawienia, DocumentCodesAreKeptAsIdsAndPassedOrNull)
{
    Zestawienia z;
    TfrmSaldaSynt *o = z.saldaSynt();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->queData->paramByName(QStringLiteral("TYP_DOK")).isNull());
    EXPECT_EQ(o->btnKodDok->property("iObraz").toInt(), 43);
    // The text is split at its commas and a part stays only if it is a number: "5" and "9" as they
    // are, " 7" without its space, while "x);DROP" is left out. The result is "5,7,9", both in the
    // field and in the parameter.
    o->vUstawKodyDok(QStringLiteral("5, 7,x);DROP,9"));
    EXPECT_EQ(o->sTypDok, "5,7,9");
    EXPECT_EQ(o->queData->paramByName(QStringLiteral("TYP_DOK")).value().toString(), "5,7,9");
    EXPECT_EQ(o->btnKodDok->property("iObraz").toInt(), 44);
    // With no code left the parameter is NULL and not an empty text, the same as in a newly opened
    // window, and the button returns from picture 44 to 43.
    o->vUstawKodyDok(QString());
    EXPECT_TRUE(o->queData->paramByName(QStringLiteral("TYP_DOK")).isNull());
    EXPECT_EQ(o->btnKodDok->property("iObraz").toInt(), 43);
    EXPECT_EQ(z.boxes.count(), 0);
}

// The current account is followed by its ID and not by its row number, because each sorting moves
// it to another row.
TEST(Zestawienia, TitleClicksSortByTheColumnAndKeepTheCurrentAccount)
{
    Zestawienia z;
    TfrmObrotyAnal *o = z.obrotyAnal();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->queData->sql().size(), 1) << "before a click the procedure's order stands";
    ASSERT_TRUE(o->queData->locate(QStringLiteral("KONTO"), QStringLiteral("401-13")));
    const int id = o->queData->fieldByName(QStringLiteral("ID")).asInteger();
    // Emits the grid's own signal for the column that shows the given field, so the test does not
    // depend on where the title is drawn. The index is that of a data column.
    auto kliknij = [&](const QString &pole) {
        for (int i = 0; i < o->grdGrid->dataColumnCount(); ++i)
            if (o->grdGrid->dataColumnAt(i).fieldName == pole)
                emit o->grdGrid->titleClicked(i);
    };
    // The rows depend on one another. A click on a new column sorts upwards and a second click on
    // the same one reverses it, so NAZWA gives ASC and then DESC, while BO_WN and KONTO start
    // again from ASC. Text columns are compared in capitals with the Polish collation; amounts are
    // sorted as they are.
    struct { const char *pole; const char *linia; } przypadki[] = {
        {"NAZWA", "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK ASC"},
        {"NAZWA", "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK DESC"},
        {"BO_WN", "ORDER BY BO_WN ASC"},
        {"KONTO", "ORDER BY UPPER(KONTO) COLLATE PXW_PLK ASC"},
        {"KONTO", "ORDER BY UPPER(KONTO) COLLATE PXW_PLK DESC"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.linia);
        kliknij(QString::fromUtf8(p.pole));
        // One line holds the call with its condition and one the order. The count stays at 2 after
        // every click, so a new order replaces the previous one and is not added below it.
        ASSERT_EQ(o->queData->sql().size(), 2);
        EXPECT_EQ(o->queData->sql()[1].trimmed(), QString::fromUtf8(p.linia));
        EXPECT_EQ(o->sPoleSortowania, p.pole);
        EXPECT_EQ(o->sSzukana, p.pole);
        EXPECT_EQ(o->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    }
    // Descending by symbol among the balance accounts: 501-12 first.
    o->queData->first();
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("KONTO")).asString(), "501-12");
    // Looking at the first row moved the current account, so the test goes back to the one it
    // follows before it changes a criterion.
    ASSERT_TRUE(o->queData->locate(QStringLiteral("ID"), id));
    // Criteria keep the order line and the account.
    wybierz(o->rgBilansowe, 0);
    EXPECT_EQ(o->queData->sql()[1].trimmed(), "ORDER BY UPPER(KONTO) COLLATE PXW_PLK DESC");
    EXPECT_EQ(o->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    EXPECT_EQ(z.boxes.count(), 0);
}

TEST(Zestawienia, TotalsFollowTheCriteria)
{
    Zestawienia z;
    TfrmSaldaSynt *o = z.saldaSynt();
    ASSERT_NE(o, nullptr);
    // Works out the totals straight from the database, with the period and booking criterion the
    // window holds at the moment of the call; the balance criterion comes as the condition.
    // COALESCE turns the NULL that SUM gives for no rows into 0, and both sides use sKwotaSumy, so
    // the texts compare exactly.
    auto oczekiwane = [&](const QString &warunek) {
        QStringList w;
        for (const char *pole : {"SALDO_WN", "SALDO_MA", "PERSALDO_WN", "PERSALDO_MA"}) {
            const QVariant suma = z.wartosc(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS NUMERIC(15,2)) FROM "
                                                           "JV_SALDA_KONT_SYNTETYCZNYCH(?, ?, NULL) %2")
                                                .arg(QLatin1String(pole), warunek),
                                            {o->iOkres, o->iKsieg});
            w << TdmFinanse::sKwotaSumy(suma.value<sys::Decimal>());
        }
        return w;
    };
    // The boxes are listed in the same order as the columns in oczekiwane, which lets the two
    // lists be compared directly.
    auto pokazane = [&] {
        return QStringList{o->edtWN->text(), o->edtMA->text(), o->edtPerWN->text(), o->edtPerMA->text()};
    };
    EXPECT_EQ(pokazane(), oczekiwane(QStringLiteral("WHERE BILANSOWE = 1")));
    // Without this check the comparison above would also hold if both sides were zero.
    EXPECT_NE(o->edtWN->text(), "0,00") << "the ledger has balance postings";
    wybierz(o->rgBilansowe, 0);
    EXPECT_EQ(pokazane(), oczekiwane(QString()));
    wybierz(o->rgZaksiegowane, 2);
    EXPECT_EQ(pokazane(), oczekiwane(QString()));
    QTabBar *tabs = o->findChild<QTabBar *>(QStringLiteral("tabOkresy"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(pokazane(), oczekiwane(QString()));
    // The boxes are right-aligned and read-only.
    EXPECT_TRUE(o->edtWN->isReadOnly());
    EXPECT_TRUE(o->edtWN->alignment() & Qt::AlignRight);

    // The analytic turnovers' totals panel follows the ledger's setting.
    dmFinanse->bPokazSumaZest = false;
    // The setting is changed between two openings and a separate window is checked for each value,
    // since this test does not ask a window already open to follow the change.
    TfrmObrotyAnal *a = z.obrotyAnal();
    EXPECT_FALSE(a->pnlSumy->isVisible());
    dmFinanse->bPokazSumaZest = true;
    TfrmObrotyAnal *b = z.obrotyAnal();
    ASSERT_TRUE(b->pnlSumy->isVisible());
    // sumyKolumn returns its sums in the order of the names it is given, so one index serves both
    // the column and its total. The edit for a column is found by the prefix "edtSuma_" and the
    // field's name.
    const QList<sys::Decimal> sumy = TdmFinanse::sumyKolumn(b->queData, TfrmObrotyAnal::polaSum());
    for (int i = 0; i < TfrmObrotyAnal::polaSum().size(); ++i) {
        auto *pole = b->pnlSumy->findChild<QLineEdit *>(QStringLiteral("edtSuma_") + TfrmObrotyAnal::polaSum()[i]);
        ASSERT_NE(pole, nullptr);
        EXPECT_EQ(pole->text(), TdmFinanse::sKwotaSumy(sumy[i]));
    }
    // Reads the box afresh at each call, looking it up by name, because a change of criteria may
    // replace the panel's edits and a kept pointer could then be stale.
    auto bo = [&] { return b->pnlSumy->findChild<QLineEdit *>(QStringLiteral("edtSuma_BO_WN"))->text(); };
    const QString boWn = TdmFinanse::sKwotaSumy(
        z.wartosc(QStringLiteral("SELECT SUM(BO_WN) FROM JV_OBROTY_ANALITYCZNYCH(3, -1, NULL) WHERE BILANSOWE = 1"))
            .value<sys::Decimal>());
    EXPECT_EQ(bo(), boWn);
    EXPECT_NE(bo(), "0,00") << "the opening balance is on balance accounts";
    wybierz(b->rgBilansowe, 1);
    // 990 is posted only in period 3 and has no opening balance, so its BO_WN total has to fall to
    // zero.
    EXPECT_EQ(bo(), "0,00") << "only the off-balance account is left";
}

TEST(Zestawienia, SumsSkipEmptyValuesAndKeepTheRow)
{
    Zestawienia z;
    fb::Query q;
    q.setDatabase(dmMain->dbGlowna);
    q.setTransaction(dmMain->tsnGlowna);
    // Three rows made without any table of the ledger: 1234567.10, NULL and -0.15. The NULL is
    // skipped, and 1234567.10 - 0.15 gives 1234566.95, shown with spaces between thousands and a
    // decimal comma.
    q.setSql(QStringLiteral("SELECT CAST(1 AS INTEGER) AS ID, CAST(1234567.10 AS NUMERIC(15,2)) AS A FROM RDB$DATABASE "
                            "UNION ALL SELECT 2, CAST(NULL AS NUMERIC(15,2)) FROM RDB$DATABASE "
                            "UNION ALL SELECT 3, CAST(-0.15 AS NUMERIC(15,2)) FROM RDB$DATABASE"));
    q.open();
    // Starts from the middle row, as a sum that forgot to restore the position would most likely
    // leave the query at its first or last one. A name that is no column of the query, here BRAK,
    // gives 0,00 and not an error.
    q.setRecNo(2);
    const QList<sys::Decimal> s = TdmFinanse::sumyKolumn(&q, {QStringLiteral("A"), QStringLiteral("BRAK")});
    EXPECT_EQ(TdmFinanse::sKwotaSumy(s[0]), "1 234 566,95");
    EXPECT_EQ(TdmFinanse::sKwotaSumy(s[1]), "0,00");
    EXPECT_EQ(q.recNo(), 2);
}

// Calls the panel's builder directly, with a query of one row, so the totals equal the values
// themselves. Captions and columns are two comma-separated lists matched by position.
TEST(Zestawienia, TheTotalsPanelPairsCaptionsWithColumnsOrStaysEmpty)
{
    Zestawienia z;
    dmFinanse->bPokazSumaZest = true;
    fb::Query q;
    q.setDatabase(dmMain->dbGlowna);
    q.setTransaction(dmMain->tsnGlowna);
    q.setSql(QStringLiteral("SELECT CAST(2.50 AS NUMERIC(15,2)) AS A, CAST(1 AS NUMERIC(15,2)) AS B FROM RDB$DATABASE"));
    q.open();
    // A QWidget with no parent starts hidden. When isHidden() is false below, the builder itself
    // has shown the panel, even where it had nothing to put in it.
    QWidget panel;
    // Lists the edits that exist now as name=text. An empty list after a later call therefore
    // proves that the edits of the earlier call were removed and not just emptied.
    auto pola = [&] {
        QStringList w;
        for (QLineEdit *e : panel.findChildren<QLineEdit *>())
            w << e->objectName() + QLatin1Char('=') + e->text();
        return w;
    };
    dmFinanse->vZestawieniePodsumowanie(&panel, &q, QStringLiteral("Suma A,Suma B"), QStringLiteral("A,B"), 80);
    EXPECT_EQ(pola(), (QStringList{QStringLiteral("edtSuma_A=2,50"), QStringLiteral("edtSuma_B=1,00")}));
    // Three columns and two captions: the earlier totals go and the panel stands empty.
    dmFinanse->vZestawieniePodsumowanie(&panel, &q, QStringLiteral("Suma A,Suma B"), QStringLiteral("A,B,A"), 80);
    EXPECT_EQ(pola(), QStringList());
    EXPECT_TRUE(panel.findChildren<QLabel *>().isEmpty());
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.height(), 40);
    dmFinanse->vZestawieniePodsumowanie(&panel, &q, QString(), QString(), 80);
    EXPECT_EQ(pola(), QStringList());
    EXPECT_FALSE(panel.isHidden());
    dmFinanse->bPokazSumaZest = false;
    // With the setting off the panel is hidden even though the caption and the column match, so
    // the setting comes before the lists.
    dmFinanse->vZestawieniePodsumowanie(&panel, &q, QStringLiteral("Suma A"), QStringLiteral("A"), 80);
    EXPECT_TRUE(panel.isHidden());
}

TEST(Zestawienia, PrintoutParameterLinesFollowTheCriteria)
{
    Zestawienia z;
    TfrmSaldaSynt *o = z.saldaSynt();
    ASSERT_NE(o, nullptr);
    QTabBar *tabs = o->findChild<QTabBar *>(QStringLiteral("tabOkresy"));
    // The list has three parts: the parameter values up to PARAMS_END, the caption and field of
    // the sorting up to SORT_END, and then the lines that describe the criteria in words. A line
    // with nothing to say, such as the last closed month here, is left out.
    o->vBudujParametryWydruku();
    EXPECT_EQ(*o->lstParametryWydruku,
              (QStringList{"3", "PARAMS_END", "A_Konto", "KONTO", "SORT_END", "Konta bilansowe", "Wszystkie dekrety",
                           "Okres do :" + tabs->tabText(4)}));

    // A closed month, the whole year, off-balance accounts, booked postings, chosen codes.
    z.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID IN (1, 2)"));
    const QString luty = z.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 2")).toString();
    const QString kod = z.wartosc(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID = 5")).toString();
    tabs->setCurrentIndex(0);
    wybierz(o->rgBilansowe, 1);
    wybierz(o->rgZaksiegowane, 2);
    o->vUstawKodyDok(QStringLiteral("5"));
    o->vBudujParametryWydruku();
    EXPECT_EQ(*o->lstParametryWydruku,
              (QStringList{"-1", "PARAMS_END", "A_Konto", "KONTO", "SORT_END", "Ostatni zamknięty miesiąc : " + luty,
                           "Konta pozabilansowe", "Dekrety zaksięgowane", "Okres do :Wszystkie",
                           "Wybrane kody dokumentów : : " + kod}));

    // The analytic turnovers: the period and the booking criterion before PARAMS_END, no period line.
    TfrmObrotyAnal *a = z.obrotyAnal();
    wybierz(a->rgZaksiegowane, 1);
    wybierz(a->rgBilansowe, 0);
    a->vBudujParametryWydruku();
    EXPECT_EQ(a->lstParametryWydruku->mid(0, 3), (QStringList{"3", "0", "PARAMS_END"}));
    // Six entries come before the descriptions in this window: two parameters, PARAMS_END, the
    // sorting's caption and field, and SORT_END. With only one parameter, as in the balances,
    // there would be five.
    EXPECT_EQ(a->lstParametryWydruku->mid(6),
              (QStringList{"Ostatni zamknięty miesiąc : " + luty, "Konta bilansowe i pozabilansowe",
                           "Dekrety niezaksięgowane"}));

    // The balance day by day: range and period in words.
    struct { const char *od; const char *doK; int wezel; QStringList poczatek; QStringList opis; } przypadki[] = {
        {"", "", 0, {"-1", "", ""}, {"WSZYSTKIE KONTA", " Okres : WSZYSTKIE"}},
        {"", "401-99", 1, {"0", "", "401-99"}, {"ZAKRES KONT DO 401-99", " Okres : WSZYSTKIE"}},
        {"401", "401-99", 4, {"3", "401", "401-99"}, {"ZAKRES KONT OD 401 DO 401-99"}},
    };
    TfrmSaldoMiesiac *m = z.saldoMiesiac();
    for (const auto &p : przypadki) {
        m->edtKontoStart->setText(QString::fromUtf8(p.od));
        m->edtKontoKoniec->setText(QString::fromUtf8(p.doK));
        QTreeWidgetItem *korzen = m->treeOkresy->topLevelItem(0);
        m->treeOkresy->setCurrentItem(p.wezel == 0 ? korzen : korzen->child(p.wezel - 1));
        m->vBudujParametryWydruku();
        QStringList opis = p.opis;
        // The name of the period is known only from the tree, so this one line is added here and
        // not written in the table.
        if (p.wezel == 4)
            opis << " OKRES " + m->treeOkresy->currentItem()->text(0);
        const QStringList oczekiwane = p.poczatek
                                       + QStringList{"PARAMS_END", "A_Dzień", "DZIEN", "SORT_END",
                                                     "Ostatni zamknięty miesiąc : " + luty}
                                       + opis;
        EXPECT_EQ(*m->lstParametryWydruku, oczekiwane);
    }
    EXPECT_EQ(z.boxes.count(), 0);
}

// The edits and the query's parameters are kept apart: typing changes only the edits. The test
// follows which actions carry the text over to the parameters and which leave the old range in
// force.
TEST(Zestawienia, BalanceDayByDayTakesTheRangeAsTypedOnPeriodChangeAndRangeKeys)
{
    Zestawienia z;
    TfrmSaldoMiesiac *m = z.saldoMiesiac();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->queData->sql(), (QStringList{"SELECT * FROM JV_KONTO_SALDO_MIESIAC(:KONTO_START,:KONTO_KONIEC,:OKRES)",
                                              "", "ORDER BY DZIEN"}));
    auto parametry = [&] {
        return QStringList{m->queData->paramByName(QStringLiteral("KONTO_START")).value().toString(),
                           m->queData->paramByName(QStringLiteral("KONTO_KONIEC")).value().toString(),
                           m->queData->paramByName(QStringLiteral("OKRES")).value().toString()};
    };
    // Both edits are empty, so the range goes from a row of zeros to a row of nines, wide enough
    // to take in every account symbol of this small ledger.
    EXPECT_EQ(parametry(), (QStringList{"000000000000000", "999999999999999", "3"}));
    EXPECT_EQ(m->treeOkresy->currentItem()->data(0, Qt::UserRole + 1).toInt(), 3);
    EXPECT_EQ(m->treeOkresy->topLevelItem(0)->text(0), "Wszyskie ");
    EXPECT_TRUE(m->treeOkresy->topLevelItem(0)->child(0)->text(0).startsWith("BO "));

    // F5 reopens without reading the edits; another period does read them.
    m->edtKontoStart->setText(QStringLiteral("401"));
    m->edtKontoKoniec->setText(QStringLiteral("401-99"));
    m->actOdswiez->trigger();
    EXPECT_EQ(parametry()[0], "000000000000000");
    // Choosing the root changes the period from 3 to -1, and the same step takes over the range
    // typed before F5.
    m->treeOkresy->setCurrentItem(m->treeOkresy->topLevelItem(0));
    EXPECT_EQ(parametry(), (QStringList{"401", "401-99", "-1"}));
    for (QAction *a : {m->actPrzedZastosuj, m->actPrzedAnuluj}) {
        // Each action gets a text that differs from the one before it, so the parameter can match
        // only if that very action read the edit.
        m->edtKontoKoniec->setText(a == m->actPrzedZastosuj ? QStringLiteral("401-12") : QStringLiteral("401-13"));
        a->trigger();
        EXPECT_EQ(parametry()[1], m->edtKontoKoniec->text());
    }
    // A user filter goes to the second line.
    m->m_filtr.iId = 3;
    m->m_filtr.sWarunek = QStringLiteral("WN > 0");
    m->vPrzebuduj();
    EXPECT_EQ(m->queData->sql()[1], "WHERE WN > 0");
    EXPECT_EQ(m->queData->sql()[2], "ORDER BY DZIEN");
    EXPECT_EQ(z.boxes.count(), 0);
}

TEST(Zestawienia, DrillDownIsInPlaceAndExportOpensTheColumnListOverTheGrid)
{
    Zestawienia z;
    TfrmObrotyAnal *a = z.obrotyAnal();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->btnPodglad, nullptr);
    EXPECT_TRUE(a->actPodglad->isEnabled());
    EXPECT_EQ(a->actPodglad->shortcut(), QKeySequence(Qt::Key_F2));

    QString klasa;
    // The timer must be set before the action is triggered, because trigger() does not return
    // while a modal window is open. It fires inside that window's event loop, notes the class and
    // closes it, which lets the test go on. If no modal window appears, klasa stays empty and the
    // comparison fails.
    QTimer::singleShot(0, a, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            klasa = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    a->actExcel->trigger();
    EXPECT_EQ(klasa, "TfrmColumns");
}

} // namespace

namespace {

// Pictures of the statement windows on the small ledger, for looking at them (scripts/pictures.sh).
KELM_PICTURE(ZestawieniaObrazy, EveryStatementWindow)
{
    const QString folder = testenv::pictureFolder();
    Zestawienia z;
    // Shows the totals panel as well, and is set before any window is opened so that each picture
    // has it where the window offers one.
    dmFinanse->bPokazSumaZest = true;
    const std::pair<const char *, std::function<ui::MdiChild *()>> okna[] = {
        {"salda-syntetyczne", [&] { return z.saldaSynt(); }},
        {"salda-analityczne", [&] { return z.saldaAnal(); }},
        {"obroty-syntetyczne", [&] { return z.obrotySynt(); }},
        {"obroty-analityczne", [&] { return z.obrotyAnal(); }},
        {"saldo-w-miesiacu", [&] { return z.saldoMiesiac(QStringLiteral("401"), QStringLiteral("401-99")); }},
    };
    for (const auto &[nazwa, otworz] : okna) {
        ui::MdiChild *o = otworz();
        ASSERT_NE(o, nullptr);
        o->subWindow()->showMaximized();
        QCoreApplication::processEvents();
        // Takes the whole main window and not just the statement, so the picture shows the window
        // in its surroundings. save() returns false when the file cannot be written, and the
        // expectation reports that.
        EXPECT_TRUE(z.glowne->grab().save(folder + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".png")));
        // Closed and destroyed before the next one is opened, so each picture holds a single
        // statement.
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
