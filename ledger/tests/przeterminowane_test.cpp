// Overdue settlements: the day brackets per account and per item (both directions, items
// settled after the day, missing and equal payment dates, fewer bounds, the rows' order and one
// chosen account with those under it), the checks of the criteria dialog and its description,
// and the windows' bracket columns.

#include "testing/ksiegi.h"
#include "testing/menuklawisze.h"

#include "ledger/settlements/tfrmrozrachunkiprzeterminowane.h"
#include "ledger/settlements/tfrmrozrachunkiprzeterminowanepoz.h"
#include "ledger/settlements/tfrmwyborrozprzeter.h"
#include "testing/pictures.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// The tests are plain TEST bodies that build this as a local object, so one test can set up
// several books in turn. The constructor leaves one account, 202, and one document; pozycja adds
// items to them through ordinary postings, and konta and pozycje read the two procedures back as
// one line of text per row.
struct Przeterminowane : Ksiegi {
    // Shared by all items that pozycja makes. The field konto hides the inherited method of the
    // same name, hence the qualified calls to Ksiegi::konto.
    int konto = 0, dok = 0;

    Przeterminowane()
    {
        konto = Ksiegi::konto(QStringLiteral("202"), 0, 1);
        sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = 0 WHERE ID = ?"), {konto});
        dok = dokument();
    }
    // An item of the account with its payment and settlement dates (empty: none).
    void pozycja(const QString &wn, const QString &ma, const QString &rach, const QString &plat, const QString &rozl = {})
    {
        // Just one of wn and ma is meant to be filled: it gives the amount and decides the side on
        // which 202 stands, while the other side stays without an account.
        const int d = dekret(dok, 1, wn.isEmpty() ? QString() : QStringLiteral("202"), ma.isEmpty() ? QString() : QStringLiteral("202"),
                             wn.isEmpty() ? ma : wn, rach);
        // The posting has already produced its settlement item, found here by ID_DEKRET, so only
        // the dates and the pairing are overwritten. Empty dates are stored as NULL. With a
        // settlement date the item gets KLUCZ 1 and PAROWANY 1, without one it stays open with -1
        // and 0.
        sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET DATA_PLATNOSCI = ?, DATA_ROZLICZENIA = ?, KLUCZ = ?, PAROWANY = ? "
                           "WHERE ID_DEKRET = ?"),
            {plat.isEmpty() ? QVariant() : QVariant(plat), rozl.isEmpty() ? QVariant() : QVariant(rozl),
             rozl.isEmpty() ? -1 : 1, rozl.isEmpty() ? 0 : 1, d});
    }
    // Twelve amount columns are the WN and MA sides of six brackets: one up to each of the five
    // bounds and one beyond the last. The query has no ORDER BY, so the rows come as the procedure
    // gives them.
    QStringList konta(int przod, const QString &dzien, const QVariantList &granice)
    {
        // The 0 after the direction chooses no single account, so all accounts with overdue items
        // are reported.
        QVariantList p{przod, 0, dzien};
        // Asking the list for a value past its end gives an invalid QVariant, bound as NULL: {30,
        // 60} reaches the procedure as 30, 60, NULL, NULL, NULL.
        for (int i = 0; i < 5; ++i)
            p << granice.value(i);
        return wiersze(QStringLiteral("SELECT KONTO, WN_1, MA_1, WN_2, MA_2, WN_3, MA_3, WN_4, MA_4, WN_5, MA_5, WN_6, MA_6 "
                                      "FROM JV_ROZRACHUNKI_PRZETERMINOWANE(?, ?, ?, ?, ?, ?, ?, ?)"),
                       p);
    }
    // Reads the items of 202 alone, each with its bill and its number of days. Sorting by RACH_PAR
    // makes the comparison independent of the order in which the procedure gives them.
    QStringList pozycje(int przod, const QString &dzien, const QVariantList &granice)
    {
        QVariantList p{przod, konto, dzien};
        for (int i = 0; i < 5; ++i)
            p << granice.value(i);
        return wiersze(QStringLiteral("SELECT RACH_PAR, ILOSC_DNI, WN_1, MA_1, WN_2, MA_2, WN_3, MA_3, WN_4, MA_4, WN_5, MA_5, "
                                      "WN_6, MA_6 FROM JV_ROZRACHUNKI_PRZETER_POZ(?, ?, ?, ?, ?, ?, ?, ?) ORDER BY RACH_PAR"),
                       p);
    }
};

// Three bounds make four brackets: to 30 days, to 60, to 90 and beyond 90. The fifth and sixth
// then stay null in the rows.
const QVariantList kDomyslne{30, 60, 90};

// A bound belongs to the bracket it closes. Seen from 31 March, A at 30 days is in the first
// bracket and B at 31 in the second; C at 0 days and D without a date are in none; E at 120 days
// is past the last bound, 90, and lands in the fourth.
TEST(Przeterminowane, ItemsFallIntoTheirBracketsBackwards)
{
    Przeterminowane t;
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("A"), QStringLiteral("2009-03-01"));              // d 30
    t.pozycja({}, QStringLiteral("50.00"), QStringLiteral("B"), QStringLiteral("2009-02-28"));               // d 31
    t.pozycja(QStringLiteral("7.00"), {}, QStringLiteral("C"), QStringLiteral("2009-03-31"));                // d 0
    t.pozycja(QStringLiteral("8.00"), {}, QStringLiteral("D"), {});                                          // no date
    t.pozycja(QStringLiteral("20.00"), {}, QStringLiteral("E"), QStringLiteral("2008-12-01"));               // d 120
    // As old as A, but settled before 31 March. If the settlement date were ignored, the first
    // bracket would read 109.00 instead of 100.00.
    t.pozycja(QStringLiteral("9.00"), {}, QStringLiteral("F"), QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15"));
    // A bracket with an amount on one side shows 0.00 on the other, while a bracket that no item
    // reached, here the third, is null on both.
    EXPECT_EQ(t.konta(0, QStringLiteral("2009-03-31"), kDomyslne),
              QStringList{QStringLiteral("202 100.00 0.00 0.00 50.00 null null 20.00 0.00 null null null null")});
    EXPECT_EQ(t.pozycje(0, QStringLiteral("2009-03-31"), kDomyslne),
              (QStringList{QStringLiteral("A 30 100.00 0.00 null null null null null null null null null null"),
                           QStringLiteral("B 31 null null 0.00 50.00 null null null null null null null null"),
                           QStringLiteral("E 120 null null null null null null 20.00 0.00 null null null null")}));
    // Settled on the 15th: still overdue on the 10th (9 days), not on the 31st.
    EXPECT_EQ(t.pozycje(0, QStringLiteral("2009-03-10"), kDomyslne).filter(QStringLiteral("F ")),
              QStringList{QStringLiteral("F 9 9.00 0.00 null null null null null null null null null null")});
    // Two bounds: the third bracket takes everything beyond the second.
    EXPECT_EQ(t.konta(0, QStringLiteral("2009-03-31"), {30, 60}),
              QStringList{QStringLiteral("202 100.00 0.00 0.00 50.00 20.00 0.00 null null null null null null")});
    // No bounds: one bracket of everything more than 0 days away.
    EXPECT_EQ(t.konta(0, QStringLiteral("2009-03-31"), {}),
              QStringList{QStringLiteral("202 120.00 50.00 null null null null null null null null null null")});
}

TEST(Przeterminowane, ForwardsOnlyOpenItemsDueAfterTheDayCount)
{
    Przeterminowane t;
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("A"), QStringLiteral("2009-04-10"));
    // Due on the same day as A, but settled on 20 March, before the day asked about, so nothing is
    // left to fall due.
    t.pozycja(QStringLiteral("30.00"), {}, QStringLiteral("B"), QStringLiteral("2009-04-10"), QStringLiteral("2009-03-20"));
    // Already 30 days past its date on 31 March, so it belongs to the backward direction only.
    t.pozycja(QStringLiteral("5.00"), {}, QStringLiteral("C"), QStringLiteral("2009-03-01"));
    EXPECT_EQ(t.konta(1, QStringLiteral("2009-03-31"), kDomyslne),
              QStringList{QStringLiteral("202 100.00 0.00 null null null null null null null null null null")});
    // The day count is positive forwards as well: 10 April is 10 days on from 31 March.
    EXPECT_EQ(t.pozycje(1, QStringLiteral("2009-03-31"), kDomyslne),
              QStringList{QStringLiteral("A 10 100.00 0.00 null null null null null null null null null null")});
}

// Items on both sides of every bound, back from the day and on from it, the day at midnight and at
// noon (half days): each item falls into the bracket of its days in either direction alike.
TEST(Przeterminowane, ItemsOnTheBoundsFallAlikeBackwardsAndForwards)
{
    const QVariantList granice{30, 60, 90, 120, 180};
    // Each bound with the day right after it, then 0 and 1 around the day itself, and 400 far
    // beyond the last bound.
    const int dni[] = {0, 1, 30, 31, 60, 61, 90, 91, 120, 121, 180, 181, 400};
    const QDate dzien(2009, 6, 30);
    struct Przypadek {
        int przod;
        QTime godzina;
    } przypadki[] = {{0, QTime(0, 0)}, {1, QTime(0, 0)}, {0, QTime(12, 0)}, {1, QTime(12, 0)}};
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << "forwards " << c.przod << " at " << c.godzina.toString().toStdString());
        // Built anew for each case, so the amounts of one case do not add to those of the next.
        Przeterminowane t;
        qint64 wBrackecie[6] = {};
        // Amounts double from item to item, so the sum of a bracket tells exactly which items are
        // in it. At midnight the first bracket holds days 1 and 30, which is 2 + 4 = 6, and the
        // last holds days 181 and 400, which is 2048 + 4096 = 6144.
        qint64 kwota = 1;
        for (int d : dni) {
            const QDate plat = c.przod ? dzien.addDays(d) : dzien.addDays(-d);
            t.pozycja(QString::number(kwota) + QStringLiteral(".00"), {}, QStringLiteral("R%1").arg(d), plat.toString(Qt::ISODate));
            // The days between the payment and the day, counted in the item's direction.
            const double ile = (c.przod ? d - c.godzina.hour() / 24.0 : d + c.godzina.hour() / 24.0);
            // An item due at the very moment asked about is in no bracket. At noon, day 0 is half
            // a day overdue backwards and counts, but forwards it gives -0.5 and does not.
            if (ile > 0) {
                int b = 0;
                // The strict comparison keeps a whole 30 days in the first bracket, while 30.5
                // moves on to the second. Past all five bounds b stops at 5, the sixth bracket.
                while (b < 5 && ile > granice[b].toInt())
                    ++b;
                wBrackecie[b] += kwota;
            }
            kwota *= 2;
        }
        QString oczekiwany = QStringLiteral("202");
        for (qint64 w : wBrackecie)
            oczekiwany += w ? QStringLiteral(" %1.00 0.00").arg(w) : QStringLiteral(" null null");
        // The hour is passed along with the date, otherwise the noon cases would repeat the
        // midnight ones.
        const QString chwila = QDateTime(dzien, c.godzina).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(t.konta(c.przod, chwila, granice), QStringList{oczekiwany});
    }
}

TEST(Przeterminowane, AnAccountWithOnlyZeroAmountsGivesNoRowAndBothSidesAreNotNetted)
{
    Przeterminowane t;
    // Thirty days overdue and so within the first bracket, yet an amount of zero must not bring up
    // a row for the account.
    t.pozycja(QStringLiteral("0.00"), {}, QStringLiteral("A"), QStringLiteral("2009-03-01"));
    EXPECT_TRUE(t.konta(0, QStringLiteral("2009-03-31"), kDomyslne).isEmpty());
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("B"), QStringLiteral("2009-03-10"));
    t.pozycja({}, QStringLiteral("100.00"), QStringLiteral("C"), QStringLiteral("2009-03-11"));
    // B and C are 21 and 20 days overdue and share the first bracket. Their equal amounts stand
    // side by side; netting them would leave 0.00 or no row.
    EXPECT_EQ(t.konta(0, QStringLiteral("2009-03-31"), kDomyslne),
              QStringList{QStringLiteral("202 100.00 100.00 null null null null null null null null null null")});
}

// Several accounts: the rows come in the order of the account's symbol whatever order the accounts
// were made in, and a chosen account gives its own row and those of the accounts directly under it.
TEST(Przeterminowane, RowsComeInSymbolOrderAndAChosenAccountGivesItselfAndThoseUnderIt)
{
    Przeterminowane t;
    // 201 is made before 200, and 201-02 before 201-01, so rows in the order of creation would not
    // pass for rows in the order of symbols.
    const int nad = t.Ksiegi::konto(QStringLiteral("201"), 0, 1);
    const int drugie = t.Ksiegi::konto(QStringLiteral("201-02"), nad, 1);
    const int pierwsze = t.Ksiegi::konto(QStringLiteral("201-01"), nad, 1);
    const int obce = t.Ksiegi::konto(QStringLiteral("200"), 0, 1);
    // Writes an open debit item straight into the settlements, without a posting, because pozycja
    // serves account 202 only. Due 30 days before 31 March, each one falls into WN_1.
    const auto pozycja = [&](int konto, const char *kwota) {
        t.sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
                             "PAROWANY, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
                             "?, 1, 0, ?, 0, -1, 'R', 0, '2009-03-01', '2009-03-01', 'TEST', CURRENT_TIMESTAMP)"),
              {konto, QString::fromLatin1(kwota)});
    };
    pozycja(drugie, "2.00");
    pozycja(pierwsze, "1.00");
    pozycja(nad, "3.00");
    pozycja(obce, "4.00");
    // A second item on 201-01 must be added to its row, giving 1.00 + 0.50 = 1.50, and not make
    // another row.
    pozycja(pierwsze, "0.50");
    // A KONTO_ROZ of 0 means all accounts. Account 201 brings its two sub-accounts along but not
    // 200, and 201-02 brings only itself. Account 202 has no items here and never shows.
    const struct {
        int kontoRoz;
        QStringList oczekiwane;
    } przypadki[] = {
        {0, {QStringLiteral("200 4.00"), QStringLiteral("201 3.00"), QStringLiteral("201-01 1.50"), QStringLiteral("201-02 2.00")}},
        {nad, {QStringLiteral("201 3.00"), QStringLiteral("201-01 1.50"), QStringLiteral("201-02 2.00")}},
        {drugie, {QStringLiteral("201-02 2.00")}},
        {obce, {QStringLiteral("200 4.00")}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(t.wiersze(QStringLiteral("SELECT KONTO, WN_1 FROM JV_ROZRACHUNKI_PRZETERMINOWANE(0, ?, '2009-03-31', 30, 60, 90, "
                                           "NULL, NULL)"),
                            {p.kontoRoz}),
                  p.oczekiwane)
            << "KONTO_ROZ " << p.kontoRoz;
}

// Adds a shown main window to the books, for tests that open child windows. The base is
// constructed first and destroyed last, so the books stand for as long as the windows do.
struct Okna : Przeterminowane {
    ui::MdiMainWindow *glowne = nullptr;
    Okna()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    ~Okna()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Carries out the deletions that closing has put off, so that child windows are gone
        // before the main window and the books.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
};

// Titles of the visible amount columns in grid order. Columns of other fields, such as the
// account's symbol, are left out, so the result shows the brackets alone.
QStringList widoczne(ui::DBGrid *g)
{
    QStringList out;
    for (int i = 0; i < g->dataColumnCount(); ++i)
        if (const ui::GridColumn c = g->dataColumnAt(i); c.visible && (c.fieldName.startsWith(QStringLiteral("WN_")) ||
                                                                        c.fieldName.startsWith(QStringLiteral("MA_"))))
            out << c.title;
    return out;
}

TEST(Przeterminowane, TheWindowsShowTheBracketsOfTheirBoundsAndTheItemsTheirTotals)
{
    Okna t;
    // Counted to 15 March 2010, this item is 30 days overdue, right on the first bound, and the
    // next one 23 days, so both belong to the first bracket.
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("A"), QStringLiteral("2010-02-13"));
    t.pozycja({}, QStringLiteral("40.00"), QStringLiteral("B"), QStringLiteral("2010-02-20"));
    dmFinanse->vRozrachunkiPrzeterminowaneMDI(qApp);
    auto *w = qobject_cast<TfrmRozrachunkiPrzeterminowane *>(t.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowane")));
    ASSERT_NE(w, nullptr);
    // The window opens with the bounds 30, 60 and 90, so four pairs of columns are visible and the
    // last is titled by the bound it exceeds.
    EXPECT_EQ(widoczne(w->grdGrid), (QStringList{"WN Do 30", "MA Do 30", "WN Do 60", "MA Do 60", "WN Do 90", "MA Do 90",
                                                 "WN Ponad 90", "MA Ponad 90"}));
    EXPECT_EQ(w->pnlInfo->text(), QStringLiteral("[Rozrachunki przeterminowane] [Do dnia:%1-03-15][Przedziały:30,60,90]")
                                      .arg(ksiegi::kRok));
    // Forwards and without bounds a single pair remains, under titles of its own. The call changes
    // the grid's columns only, not the criteria the window was opened with.
    TfrmRozrachunkiPrzeterminowane::vUstawKolumny(w->grdGrid, 1, {});
    EXPECT_EQ(widoczne(w->grdGrid), (QStringList{"Do opłacenia WN", "Do opłacenia MA"}));
    w->actPodglad->trigger();
    auto *p = qobject_cast<TfrmRozrachunkiPrzeterminowanePoz *>(
        t.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowanePoz")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->edtSymbol->text(), QStringLiteral("202"));
    EXPECT_EQ(p->edtS_WN[0]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(p->edtS_MA[0]->text(), QStringLiteral("40,00"));
    // The fourth label still speaks of 90 days: the items' window follows the criteria of the list
    // and not the columns set by hand above.
    EXPECT_EQ(p->lblP[3]->text(), QStringLiteral("WN ponad 90 dni MA "));
}

TEST(Przeterminowane, TheDialogAcceptsOnlyWholeIncreasingBounds)
{
    Okna t;
    // An empty box ends the bounds without an error, so 30, empty, 90 is accepted and read back as
    // 30 alone. An invalid box is itself kept: 30, 20, 60 names box 2 and gives back 30 and 20.
    struct Przypadek {
        QStringList pola;
        int blad;            // the box named, 0: accepted
        QStringList wynik;   // the boxes read back: those after an invalid one are cleared
    } przypadki[] = {
        {{"30", "", "90"}, 0, {"30"}},
        {{"30", "20", "60"}, 2, {"30", "20"}},
        {{"0"}, 1, {"0"}},
        {{"-5"}, 1, {"-5"}},
        {{"abc"}, 1, {"abc"}},
        {{}, 0, {}},
        {{"10", "20", "30", "40", "50"}, 0, {"10", "20", "30", "40", "50"}},
    };
    for (const Przypadek &c : przypadki) {
        TfrmWyborRozPrzeter d(t.glowne, false);
        d.vUstawKryteria(0, 0, QDateTime(QDate(2009, 3, 31), QTime()), {});
        // Boxes beyond the case's list are set to an empty text, so no default bound is left in
        // them.
        for (int i = 0; i < 5; ++i)
            d.edtP[i]->setText(c.pola.value(i));
        d.show();
        // As designed, also without the account choice.
        EXPECT_EQ(d.width(), 430);
        EXPECT_GE(d.height(), 630);
        // Message boxes are collected in the fixture over the whole test, so the list is emptied
        // to count only those of this check.
        t.boxes.clear();
        EXPECT_EQ(d.bSprawdzDane(), c.blad == 0) << c.pola.join(',').toStdString();
        if (c.blad) {
            // One message at most, since the check names only the first wrong box. The assertion
            // also guards the last() calls below.
            ASSERT_EQ(t.boxes.count(), 1);
            EXPECT_EQ(t.boxes.last().caption, QStringLiteral("Błąd zakresu przedziału"));
            EXPECT_TRUE(t.boxes.last().text.startsWith(QStringLiteral("Nieprawidłowy parametr przedziału %1.").arg(c.blad)));
        }
        int przod = 0, kontoRoz = 0;
        QDateTime data;
        QStringList granice;
        d.vPobierzKryteria(przod, kontoRoz, data, granice);
        EXPECT_EQ(granice, c.wynik) << c.pola.join(',').toStdString();
        // The dialog was made without the account choice and reports that as -1, replacing the 0
        // set above.
        EXPECT_EQ(kontoRoz, -1);
    }
    TfrmWyborRozPrzeter d(t.glowne, false);
    // The forward direction changes both the name and the wording of the day, from "Do dnia" to
    // "Od dnia". Without bounds the last bracket of the text stays empty.
    EXPECT_EQ(d.sOpisKryteriow(1, 0, QDateTime(QDate(2009, 4, 1), QTime()), {}),
              QStringLiteral("[Rozrachunki wymagalne] [Od dnia:2009-04-01][Przedziały:]"));
}

KELM_PICTURE(Przeterminowane, Pictures)
{
    const QString folder = testenv::pictureFolder();
    Okna t;
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("A"), QStringLiteral("2010-02-13"));
    // 85 days before 15 March 2010 and so in the third bracket, while the item above is in the
    // first: the picture shows amounts in two places.
    t.pozycja({}, QStringLiteral("40.00"), QStringLiteral("B"), QStringLiteral("2009-12-20"));
    dmFinanse->vRozrachunkiPrzeterminowaneMDI(qApp);
    auto *w = qobject_cast<TfrmRozrachunkiPrzeterminowane *>(t.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowane")));
    ASSERT_NE(w, nullptr);
    // Lets pending layout and paint events run, so that the picture shows the child window
    // finished.
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/przeterminowane.png")));
    w->actPodglad->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.glowne->grab().save(folder + QStringLiteral("/przeterminowane-pozycje.png")));
}

// The list's pop-up menu opens the account's items and refreshes above the print item; the items'
// window refreshes there too. Below them the column list, then the export and the filter, the
// items' window giving the filter first.
TEST(Przeterminowane, TheWindowsMenusHoldTheirCommandsInOrder)
{
    Okna t;
    t.pozycja(QStringLiteral("100.00"), {}, QStringLiteral("A"), QStringLiteral("2010-02-13"));
    dmFinanse->vRozrachunkiPrzeterminowaneMDI(qApp);
    auto *w = qobject_cast<TfrmRozrachunkiPrzeterminowane *>(t.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowane")));
    ASSERT_NE(w, nullptr);
    // The part both menus have in common. Entries are written as caption and shortcut with a bar
    // between them, and a lone dash is a separator.
    const QStringList ogon{QStringLiteral("Drukuj|Ctrl+P"), QStringLiteral("-"), QStringLiteral("Lista kolumn|Ctrl+L")};
    EXPECT_EQ(klawiatura::pozycjeWidoczne(w->PopUp),
              QStringList({QStringLiteral("Podlgąd|F2"), QStringLiteral("Odśwież|F5")}) + ogon +
                  QStringList({QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F")}));
    w->actPodglad->trigger();
    auto *p = qobject_cast<TfrmRozrachunkiPrzeterminowanePoz *>(
        t.glowne->findMdiChild(QStringLiteral("TfrmRozrachunkiPrzeterminowanePoz")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(p->PopUp),
              QStringList({QStringLiteral("Odśwież|F5")}) + ogon +
                  QStringList({QStringLiteral("Filtr|Ctrl+F"), QStringLiteral("Przeniesienie do Excela|Ctrl+E")}));
}

} // namespace
