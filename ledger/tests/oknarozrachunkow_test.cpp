// The settlement windows as a user works in them: the browser's totals and its bulk settling,
// one account's items with its reset, and pairing by hand in the pairing window.

#include "rozrachunki_fixture.h"
#include "testing/klawiatura.h"
#include "testing/menuklawisze.h"
#include "testing/pictures.h"

#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/settlements/tfrmrozrachunkidane.h"
#include "ledger/settlements/tfrmrozrachunkinadzien.h"
#include "ledger/settlements/tfrmrozrachunkiparagraf.h"
#include "ledger/settlements/tfrmrozrachunkipar.h"
#include "ledger/settlements/tfrmwyborrozrachunekdata.h"

#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/windowpicture.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using rozrachunki::Konta;
using testenv::Button;

// Shared ground of the settlement window tests: a ledger with its accounts, a shown main window
// for the child windows to open in, and helpers that open windows, script the date dialog and
// flatten a dataset to strings. A test puts its postings in first, then opens the window, since
// the window reads the rows as it opens. Tests reach the open windows through the program's own
// frm... globals, so those pointers hold only while the window is open.
struct Okna : Ksiegi {
    // Members are built after the base class and before the constructor body, so *this already has
    // its Ksiegi part here. It also outlives the destructor body, which closes the windows first.
    Konta t{*this};
    // Owned by this fixture: made in the constructor, deleted in the destructor. The tests only
    // borrow it.
    ui::MdiMainWindow *glowne = nullptr;

    // The main window is shown and made active because a widget reports hasFocus() only inside the
    // active window, and the tests that press keys and click titles work on real, visible widgets.
    Okna()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // The order matters: first the dialog hook goes back to a real exec(), then the children
    // close, then their pending deletions run, and the main window goes last. The hook is static
    // and outlives the test, and one test stores a function in it that refers to its own local
    // variable, so it must not stay behind.
    ~Okna()
    {
        TfrmWyborRozrachunekData::pokazModalnie() = [](TfrmWyborRozrachunekData *o) { return o->exec(); };
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Delivers deleteLater() requests at once, as the test does not return to an event loop
        // that would do it. Windows that scheduled their deletion on closing are then gone before
        // their main window is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Opens the browser the way the program does, through the data module, and returns the global
    // pointer it leaves behind. The pointer may be null if nothing opened, so callers assert it
    // before use.
    TfrmRozrachunki *przegladarka()
    {
        dmFinanse->vRozrachunkiMDI(qApp);
        QCoreApplication::processEvents();
        return frmRozrachunki;
    }
    // The pairing window of the browser's first account, opened by its payment command.
    static TfrmRozrachunkiPar *parowanie(TfrmRozrachunki *p)
    {
        // The payment command works on the browser's current row, so the cursor is set before it
        // is triggered.
        p->queData->first();
        p->actPlatnosc->trigger();
        QCoreApplication::processEvents();
        return frmRozrachunkiPar;
    }
    // The date dialog answered: no value cancels, an invalid date is "Bez daty".
    static void dataResetu(std::optional<QDate> odpowiedz)
    {
        // The answer is captured by value because the stored function runs later, when a reset
        // opens the dialog and this function has long returned. It stays in force for further
        // resets until another answer or the fixture's destructor replaces it.
        TfrmWyborRozrachunekData::pokazModalnie() = [odpowiedz](TfrmWyborRozrachunekData *o) {
            if (!odpowiedz)
                return int(TfrmQZWybor::mrCancel);
            // For an invalid date neither the radio button nor the calendar is touched, yet the
            // dialog still reports mrYes. The caller thus sees a confirmed dialog in its initial
            // state, which differs from the cancelled one above.
            if (odpowiedz->isValid()) {
                o->rbnData->setChecked(true);
                o->calRozrachunek->setSelectedDate(*odpowiedz);
            }
            return int(TfrmQZWybor::mrYes);
        };
    }
    // Reads a whole dataset into one string per row, the chosen fields joined by spaces and NULL
    // written as "null". For KONTO, WN_SALDO and MA_SALDO a row reads "201-00001 70.00 0.00".
    // Amounts come with a point here, while the windows' edit fields show them with a comma.
    static QStringList wierszeZbioru(fb::Query *q, const QStringList &pola)
    {
        QStringList w;
        for (q->first(); !q->eof(); q->next()) {
            QStringList k;
            for (const QString &p : pola)
                k << (q->fieldByName(p).isNull() ? QStringLiteral("null") : q->fieldByName(p).asString());
            w << k.join(QLatin1Char(' '));
        }
        // The cursor ends on the first row, wherever it stood before. A test that acts on a
        // certain row must therefore call locate() after this function, not before it.
        q->first();
        return w;
    }
};

// Follows one account from the browser's balances into its items window and back, then opens the
// compensation register the same way. Both windows disable the browser while they are open and
// must enable it again on closing.
TEST(OknaRozrachunkow, TheBrowserListsAccountsAndOpensOneAccountsItems)
{
    Okna o;
    const int d1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d2 = o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("60.00"), QStringLiteral("A"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("7.00"), QStringLiteral("B"));
    // Only the debit item is paired, so the account keeps a balance of both postings but has open
    // items on one side alone.
    o.t.paruj({o.t.pozycja(d1, o.t.a)}, QDate(ksiegi::kRok, 3, 5));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    // Balance and unsettled amounts are separate figures. For 201-00001 the balance is 100.00 -
    // 60.00 = 40.00 on the debit side, while the paired 100.00 leaves 0.00 unsettled on debit and
    // the whole 60.00 on credit. The 7.00 of 201-00002 is unpaired, so it shows in both.
    EXPECT_EQ(Okna::wierszeZbioru(p->queData, {QStringLiteral("KONTO"), QStringLiteral("WN_SALDO"), QStringLiteral("MA_SALDO"),
                                         QStringLiteral("WN_NIEROZ"), QStringLiteral("MA_NIEROZ")}),
              (QStringList{QStringLiteral("201-00001 40.00 0.00 0.00 60.00"), QStringLiteral("201-00002 0.00 7.00 0.00 7.00")}));

    p->queData->first();
    p->actPodglad->trigger();
    QCoreApplication::processEvents();
    TfrmRozrachunkiDane *d = frmRozrachunkiDane;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(d->edtSymbol->text(), QStringLiteral("201-00001"));
    // The window opens on the unsettled items, so the paired 100.00 is not in the list yet.
    EXPECT_EQ(Okna::wierszeZbioru(d->queData, {QStringLiteral("RACH_PAR"), QStringLiteral("KWOTA_MA")}), QStringList{QStringLiteral("A 60.00")});
    // The current item's posting in full below the list.
    EXPECT_EQ(d->gbxRozrach->title(), QStringLiteral(" Informacje o dekrecie "));
    QStringList dekret;
    for (const auto &[pole, e] : d->polaDekretu)
        dekret << pole + QLatin1Char('=') + e->text();
    // The details belong to d2, the second posting of the document, hence DEKRET_LP=2. It was
    // posted without a payment date, so that field is expected empty. The document number, texts
    // and description are read from the database because the test does not fix them itself.
    EXPECT_EQ(dekret.join(QLatin1Char('|')),
              QStringLiteral("DEKRET_LP=2|DEKRET_NUMER_DOK=%1|DEKRET_NR_RACH=A|DATA_PLATNOSCI=|DATA_OPERACJI=01/03/%2|"
                             "DEKRET_KWOTA=60,00|DEKRET_PARAGRAF=|DEKRET_TRESC=%3|DEKRET_OPIS_DOK=%4")
                  .arg(o.wartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {o.t.dok}).toString())
                  .arg(ksiegi::kRok)
                  .arg(o.wartosc(QStringLiteral("SELECT TRESC FROM JV_DEKRETY WHERE ID = ?"), {d2}).toString())
                  .arg(o.wartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {o.t.dok}).toString()));
    EXPECT_EQ(d->lblSaldo->text(), QStringLiteral("Saldo WN "));
    // The balance covers the account's settled items too: 100.00 debit less 60.00 credit gives
    // 40,00, although the list shows just the 60.00 item at this point.
    EXPECT_EQ(d->edtSaldo->text().trimmed(), QStringLiteral("40,00"));
    d->grbRozrachunki->setItemIndex(0);
    // The click signal is sent by hand after the index is set, so that the window reacts as to a
    // user's choice. The list then holds both items, the paired one included, which the next step
    // needs to find.
    emit d->grbRozrachunki->kliknieto();
    EXPECT_EQ(Okna::wierszeZbioru(d->queData, {QStringLiteral("RACH_PAR")}).size(), 2);
    // The posting of a settled item stays as it is.
    d->queData->locate(QStringLiteral("ROZLICZONY"), 1);
    // Old messages are dropped so that last() can only be the answer to the command below.
    o.boxes.clear();
    d->actZmien->trigger();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("Rozrachunek jest już rozliczony."));
    d->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->isEnabled());

    // Ctrl+K: the compensation register over the browser.
    EXPECT_EQ(p->actKompensata->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    p->actKompensata->trigger();
    QCoreApplication::processEvents();
    ui::MdiChild *rejestr = o.glowne->findMdiChild(QStringLiteral("TfrmKompensata"));
    ASSERT_NE(rejestr, nullptr);
    EXPECT_FALSE(p->isEnabled());
    rejestr->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->isEnabled());
}

// One account's window keeps within the working area, also a small one, over its browser.
// Postings made while the browser stood behind another window, by another user or by this
// program, show in its balances when the person comes back to it.
TEST(OknaRozrachunkow, TheBrowsersBalancesFollowNewPostings)
{
    // Starts with one posting, then adds one committed from outside and one made by the program
    // itself, and comes back to the browser after each. Both must reach the same open window
    // without a refresh command.
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    const QStringList pola{QStringLiteral("KONTO"), QStringLiteral("WN_SALDO"), QStringLiteral("MA_SALDO")};
    EXPECT_EQ(Okna::wierszeZbioru(p->queData, pola), QStringList{QStringLiteral("201-00001 100.00 0.00")});
    // Another window is brought to the front and the browser activated again, because the balances
    // are expected to follow on that return. Activating the browser while it was already in front
    // would change nothing.
    auto wroc = [&o, p] {
        dmFinanse->vRozrachunkiNaDzienMDI(qApp);
        QCoreApplication::processEvents();
        o.glowne->mdiArea()->setActiveSubWindow(p->subWindow());
        QCoreApplication::processEvents();
    };
    // Another user's posting, committed while the list as at a day was in front.
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("30.00"), QStringLiteral("A"));
    wroc();
    // 100.00 debit less the new 30.00 credit leaves 70.00.
    EXPECT_EQ(Okna::wierszeZbioru(p->queData, pola), QStringList{QStringLiteral("201-00001 70.00 0.00")});
    // This program's own posting through the ledger's posting service.
    dmFinanse->iWstawDekret(dmMain->dbGlowna, dmMain->tsnGlowna, o.t.dok, QStringLiteral("201-00002"), QString(),
                            *sys::Decimal::parse(QStringLiteral("5.00")), QStringLiteral("Nowy"),
                            QDateTime(QDate(ksiegi::kRok, 3, 1), QTime(0, 0)), QDateTime(), QStringLiteral("B"), 0, QString());
    // Commits the posting but keeps the transaction usable, so the program's later reads through
    // it go on working.
    dmMain->tsnGlowna->commitRetaining();
    wroc();
    // The second account had no row before. It appears now with 5.00 on the debit side, because
    // the posting named it as the first account and left the second one empty.
    EXPECT_EQ(Okna::wierszeZbioru(p->queData, pola),
              (QStringList{QStringLiteral("201-00001 70.00 0.00"), QStringLiteral("201-00002 5.00 0.00")}));
}

// Opens the items window from a browser placed away from the corner of a small main window, where
// a frame of full size could run past the right or bottom edge.
TEST(OknaRozrachunkow, OneAccountsWindowKeepsWithinTheWorkingArea)
{
    Okna o;
    o.glowne->resize(1024, 560);
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    // The shift by 120 and 80 leaves less room to the right of the browser and below it than at
    // the corner.
    p->subWindow()->move(120, 80);
    p->queData->first();
    p->actPodglad->trigger();
    QCoreApplication::processEvents();
    TfrmRozrachunkiDane *d = frmRozrachunkiDane;
    ASSERT_NE(d, nullptr);
    // A subwindow's geometry is given in the coordinates of the area's viewport, so the two
    // rectangles can be compared directly. The viewport is smaller than the main window by
    // whatever bars and frames take, so 1024 x 560 is not the limit that counts.
    const QRect obszar = o.glowne->mdiArea()->viewport()->rect();
    const QRect ramka = d->subWindow()->geometry();
    EXPECT_TRUE(obszar.contains(ramka)) << ramka.width() << "x" << ramka.height() << "+" << ramka.x() << "+" << ramka.y()
                                        << " in " << obszar.width() << "x" << obszar.height();
    d->close();
}

// A reset asks, takes its date from the dialog; without a date (the dialog cancelled, or no
// date chosen in it) it names what is lost and, agreed, rebuilds the account's items from its
// postings and says how many.
TEST(OknaRozrachunkow, OneAccountsResetAsksAndWithoutADateRebuildsEverything)
{
    Okna o;
    const int d1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d2 = o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"));
    // The items are looked up from their postings at each call instead of being kept by id, since
    // a reset makes the items anew and the postings are what stays. The test calls this again
    // after a reset to restore the starting state.
    const auto paruj = [&] { o.t.paruj({o.t.pozycja(d1, o.t.a), o.t.pozycja(d2, o.t.a)}, QDate(ksiegi::kRok, 3, 5)); };
    paruj();
    auto sparowane = [&] { return o.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(); };
    dmFinanse->vRozrachunkiDaneModalne(nullptr, o.t.a, -1, 0, QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0)), -1);
    QCoreApplication::processEvents();
    TfrmRozrachunkiDane *d = frmRozrachunkiDane;
    ASSERT_NE(d, nullptr);

    o.boxes.clear();
    // Refusing the first question ends the reset: one message box, no date dialog, and both items
    // still paired.
    o.boxes.answer(Button::No);
    d->vWyzeruj();
    EXPECT_EQ(o.boxes.count(), 1);
    EXPECT_EQ(sparowane(), 2);

    // The two ways to have no date: an empty optional cancels the dialog, an optional holding an
    // invalid QDate confirms it without a day. The trace text tests whether the optional has a
    // value, not whether the date is valid, so the second case reads "no date".
    for (const std::optional<QDate> &data : {std::optional<QDate>(), std::optional<QDate>(QDate())}) {
        SCOPED_TRACE(data ? "no date" : "cancelled");
        Okna::dataResetu(data);
        o.boxes.clear();
        // Answers are used in the order given: Yes to the reset itself, No to the warning that the
        // pairings will be lost. The pairings must survive that second refusal.
        o.boxes.answer(Button::Yes).answer(Button::No);
        d->vWyzeruj();
        EXPECT_TRUE(o.boxes.last().text.contains(QStringLiteral("wszystkie parowania"))) << o.boxes.texts().join('|').toStdString();
        EXPECT_EQ(sparowane(), 2);

        o.boxes.clear();
        // The third answer closes the closing message, which reports the items made again: two,
        // one from each posting on the account.
        o.boxes.answer(Button::Yes).answer(Button::Yes).answer(Button::Ok);
        d->vWyzeruj();
        EXPECT_EQ(o.boxes.last().text, QStringLiteral("WYGENEROWANO NA NOWO 2 ROZRACHUNKOW"));
        EXPECT_EQ(sparowane(), 0);
        // Pairs the rebuilt items again, so the next round, and the dated reset after the loop,
        // start with two paired items as well.
        paruj();
    }

    // With a day chosen there is no warning about losing the pairings, so a single Yes and the Ok
    // of the report are enough. The day lies before the pairing of 5 March, and both items are
    // expected rebuilt and unpaired.
    Okna::dataResetu(QDate(ksiegi::kRok, 3, 1));
    o.boxes.clear();
    o.boxes.answer(Button::Yes).answer(Button::Ok);
    d->vWyzeruj();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("WYGENEROWANO NA NOWO 2 ROZRACHUNKOW"));
    EXPECT_EQ(sparowane(), 0);
    d->close();
}

// The browser's reset of the listed accounts: a cancelled date dialog leaves it without a date,
// so it names what is lost and, agreed, rebuilds the items from the postings.
TEST(OknaRozrachunkow, TheBrowsersResetWithTheDateDialogCancelledRebuildsWithoutADate)
{
    Okna o;
    const int d1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d2 = o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"));
    o.t.paruj({o.t.pozycja(d1, o.t.a), o.t.pozycja(d2, o.t.a)}, QDate(ksiegi::kRok, 3, 5));
    auto sparowane = [&] { return o.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(); };
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    // Stays in force for both resets of this test: the first is refused at the warning, the second
    // goes through.
    Okna::dataResetu(std::nullopt);
    o.boxes.clear();
    o.boxes.answer(Button::Yes).answer(Button::No);
    p->vWyzeruj();
    // Exactly two boxes: the question about the reset and the warning. A cancelled date dialog
    // does not stop the browser's reset, it only takes the date away.
    ASSERT_EQ(o.boxes.count(), 2);
    EXPECT_TRUE(o.boxes.last().text.contains(QStringLiteral("wszystkie parowania"))) << o.boxes.last().text.toStdString();
    EXPECT_EQ(sparowane(), 2);
    o.boxes.clear();
    o.boxes.answer(Button::Yes).answer(Button::Yes).answer(Button::Ok);
    p->vWyzeruj();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("WYGENEROWANO NA NOWO 2 ROZRACHUNKOW"));
    EXPECT_EQ(sparowane(), 0);
    p->close();
}

// Runs the same window under two users. With rights 1, 1, 0, 0 settling works and the reset is
// refused; with 1, 0, 0, 0 settling is refused too, so the second right is the one settling asks
// for.
TEST(OknaRozrachunkow, ResetAndSettlingNeedTheirRights)
{
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"));
    // The user is switched before the window opens, here and below, so that the whole life of the
    // window falls under the rights being tested.
    o.uzytkownikZPrawami(QStringLiteral("TfrmRozrachunkiDane"), 1, 1, 0, 0);
    dmFinanse->vRozrachunkiDaneModalne(nullptr, o.t.a, 0, 0, QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0)), -1);
    QCoreApplication::processEvents();
    TfrmRozrachunkiDane *d = frmRozrachunkiDane;
    ASSERT_NE(d, nullptr);
    o.boxes.clear();
    d->vWyzeruj();
    EXPECT_EQ(o.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // Settling needs only the right to change: the bill pairs, and it is committed.
    d->vAutoPrzelicz();
    // The 100.00 debit and the 100.00 credit carry the same bill "A", so automatic settling pairs
    // them into two items marked as paired.
    EXPECT_EQ(o.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(), 2);
    d->close();
    o.uzytkownikZPrawami(QStringLiteral("TfrmRozrachunkiDane"), 1, 0, 0, 0);
    dmFinanse->vRozrachunkiDaneModalne(nullptr, o.t.a, 0, 0, QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0)), -1);
    QCoreApplication::processEvents();
    o.boxes.clear();
    frmRozrachunkiDane->vAutoPrzelicz();
    EXPECT_EQ(o.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    frmRozrachunkiDane->close();
}

// Settling every listed account is one piece of work: an account that fails leaves the
// accounts settled before it as they were.
TEST(OknaRozrachunkow, BulkSettlingIsAllOrNothing)
{
    // Settles two accounts while the database refuses one of them, then repeats the same command
    // with the refusal lifted. The second run shows that the first one failed through the refusal
    // and not through the data.
    Okna o;
    for (const char *konto : {"201-00001", "201-00002"}) {
        o.t.dekret(QLatin1String(konto), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("F"));
        o.t.dekret(QStringLiteral("130"), QLatin1String(konto), QStringLiteral("10.00"), QStringLiteral("F"));
    }
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    o.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'odmowa'"));
    // Firebird wants the USAGE right on an exception from a user whose statement raises it, and
    // the program may be connected as someone other than the trigger's creator.
    o.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // The trigger refuses a change only for one account, only when it gives an item a positive
    // key, that is, pairs it, and only while KL_LOG holds the row 'odmowa'. The row acts as a
    // switch, so the refusal can be turned off later without dropping the trigger.
    o.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BU FOR JV_ROZRACHUNKI BEFORE UPDATE AS BEGIN "
                         "IF (NEW.ID_KONTO = %1 AND NEW.KLUCZ > 0 AND EXISTS(SELECT 1 FROM KL_LOG WHERE STR = 'odmowa')) THEN "
                         "EXCEPTION TEST_ODMOWA; END").arg(o.t.b));
    o.sql(QStringLiteral("INSERT INTO KL_LOG (STR) VALUES ('odmowa')"));
    o.boxes.clear();
    o.boxes.answer(Button::Yes).answer(Button::No).answer(Button::Ok);
    p->vRozlicz();
    EXPECT_TRUE(o.boxes.last().text.startsWith(QStringLiteral("Nie rozliczono rozrachunków"))) << o.boxes.texts().join('|').toStdString();
    // Zero, not two: the pairing of the other account must be undone together with the refused
    // one.
    EXPECT_EQ(o.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(), 0);
    // Empties the log and so switches the refusal off. The trigger itself stays in place.
    o.sql(QStringLiteral("DELETE FROM KL_LOG"));
    o.boxes.clear();
    o.boxes.answer(Button::Yes).answer(Button::No).answer(Button::Ok);
    p->vRozlicz();
    EXPECT_EQ(o.boxes.last().text, QStringLiteral("Liczba kont na których rozliczono rozrachunki 2"));
    // Two accounts with a debit and a credit of 10.00 each give four paired items.
    EXPECT_EQ(o.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")).toInt(), 4);
}

// One invoice of 1000.00 is paired with payments of 400.00 and 700.00, which are 100.00 too much,
// so the last payment has to be split. On the way the pairing is cancelled once and started
// afresh, which must leave no trace in the result.
TEST(OknaRozrachunkow, PairingByHandInThePairingWindow)
{
    Okna o;
    const int ref = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("FV/1"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("400.00"), QStringLiteral("W1"),
               QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 2));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("700.00"), QStringLiteral("W2"),
               QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 3));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    TfrmRozrachunkiPar *w = Okna::parowanie(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Okna::wierszeZbioru(w->queDane, {QStringLiteral("RACH_PAR")}).size(), 3);
    ASSERT_TRUE(w->queDane->locate(QStringLiteral("ID"), o.t.pozycja(ref, o.t.a)));
    w->actWybierzParuj->trigger();
    ASSERT_TRUE(w->bTrybParowania());
    // The candidates are the account's two credit items; the invoice being paired is not offered
    // against itself.
    ASSERT_EQ(w->grsPodp->rowCount(), 2);
    // Esc cancels the pairing, not the window.
    w->actAnuluj->trigger();
    EXPECT_FALSE(w->bTrybParowania());
    EXPECT_FALSE(w->isClosed());
    w->actWybierzParuj->trigger();
    // The candidates are taken one by one and each reduces what the invoice has left: 1000.00 -
    // 400.00 = 600.00 after the first, then 600.00 of the 700.00 brings it to 0,00.
    w->grsPodp->setCurrentCell(0, 0);
    w->actPrzygotujRoz->trigger();
    w->grsPodp->setCurrentCell(1, 0);
    w->actPrzygotujRoz->trigger();
    EXPECT_EQ(w->edtKwotaPoz->text().trimmed(), QStringLiteral("0,00"));
    // Column 3 holds what a candidate has left to pair: 700.00 - 600.00 = 100,00.
    EXPECT_EQ(w->grsPodp->item(1, 3)->text().trimmed(), QStringLiteral("100,00"));
    // One row for each pairing prepared so far. They are written to the database by the next
    // command.
    EXPECT_EQ(w->grsWirt->rowCount(), 2);
    w->actGenereujRoz->trigger();
    EXPECT_FALSE(w->bTrybParowania());
    // Written and committed: another connection sees two keys, the 700 split into 600 and 100.
    EXPECT_EQ(o.wiersze(QStringLiteral("SELECT IIF(STRONA_MA = 1, KWOTA_MA, KWOTA_WN), SIGN(KLUCZ) FROM JV_ROZRACHUNKI ORDER BY 1")),
              (QStringList{"100.00 -1", "400.00 1", "400.00 1", "600.00 1", "600.00 1"}));
    // Each prepared pairing gets a key of its own, shared by its debit and credit parts: one for
    // 400.00 and one for 600.00. The remaining 100.00 is unpaired and has a negative key, so the
    // condition leaves it out.
    EXPECT_EQ(o.wartosc(QStringLiteral("SELECT COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI WHERE KLUCZ > 0")).toInt(), 2);
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p->isEnabled());
}

} // namespace

namespace {

// A click on a title of the candidate list sorts it by that column, a second click the other
// way; columns without a sort leave the order; what is prepared stays deducted after a sort.
TEST(OknaRozrachunkow, ATitleClickSortsTheCandidates)
{
    Okna o;
    const int ref = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("FV/1"));
    // By date the bills run W3, W2, W1 and by number W1, W2, W3, so a click that sorts by the
    // wrong one of these shows at once. The payments are also entered in neither order.
    const struct { const char *kwota, *rach; int dzien; } wplaty[] = {{"400.00", "W2", 2}, {"700.00", "W1", 3}, {"50.00", "W3", 1}};
    for (const auto &w : wplaty)
        o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QString::fromLatin1(w.kwota), QString::fromLatin1(w.rach),
                   QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, w.dzien));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    TfrmRozrachunkiPar *w = Okna::parowanie(p);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->queDane->locate(QStringLiteral("ID"), o.t.pozycja(ref, o.t.a)));
    w->actWybierzParuj->trigger();
    ASSERT_EQ(w->grsPodp->rowCount(), 3);
    // Reads one column of the candidate table from top to bottom as it stands now. Column 1 holds
    // the bill and column 3 the amount left to pair.
    auto kolumna = [w](int k) {
        QStringList c;
        for (int i = 0; i < w->grsPodp->rowCount(); ++i)
            c << w->grsPodp->item(i, k)->text().trimmed();
        return c;
    };
    // W1 prepared: nothing of it is left to pair, whatever the order.
    w->grsPodp->setCurrentCell(2, 0);
    ASSERT_EQ(kolumna(1).value(2), QStringLiteral("W1"));
    // The invoice of 1000.00 takes the whole 700.00 of W1, which leaves that candidate at 0,00.
    w->actPrzygotujRoz->trigger();
    QHeaderView *naglowek = w->grsPodp->horizontalHeader();
    // The clicks run on from one another, so each row depends on the order the previous one left.
    // A new column starts ascending and the same column again turns round. Column 6 has no sort
    // and keeps W3, W2, W1; column 0 then starts its own ascending order, which happens to look
    // the same, and only its second click shows a change.
    const struct { int kolumna; QStringList rachunki; } klikniecia[] = {
        {2, {"W3", "W2", "W1"}},
        {2, {"W1", "W2", "W3"}},
        {1, {"W1", "W2", "W3"}},
        {1, {"W3", "W2", "W1"}},
        {6, {"W3", "W2", "W1"}},
        {0, {"W3", "W2", "W1"}},
        {0, {"W1", "W2", "W3"}},
    };
    for (const auto &k : klikniecia) {
        // The middle of the title, in the coordinates of the header's viewport. The viewport is
        // what receives mouse events, and sectionViewportPosition() already allows for horizontal
        // scrolling.
        const QPoint srodek(naglowek->sectionViewportPosition(k.kolumna) + naglowek->sectionSize(k.kolumna) / 2,
                            naglowek->height() / 2);
        QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, {}, srodek);
        EXPECT_EQ(kolumna(1), k.rachunki) << "column " << k.kolumna;
    }
    EXPECT_EQ(w->iKolumnaPodpowiedzi, 0);
    EXPECT_FALSE(w->bPodpRosnaco());
    // The rows now stand as W1, W2, W3. The 0,00 has moved along with W1 from the third row to the
    // first, so what was prepared belongs to the candidate and not to its place in the table.
    EXPECT_EQ(kolumna(3), (QStringList{"0,00", "400,00", "50,00"}));
    w->actAnuluj->trigger();
    w->close();
}

// Checks the list at a day with no account range, then with an upper bound that contains an
// apostrophe, in the two forms the window keeps it: the text typed and the SQL literal for the
// printout.
TEST(OknaRozrachunkow, ItemsOpenAtADayWithTheRangeAsLiterals)
{
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("A"),
               QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 10));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("50.00"), QStringLiteral("B"),
               QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 12));
    dmFinanse->vRozrachunkiNaDzienMDI(qApp);
    QCoreApplication::processEvents();
    TfrmRozrachunkiNaDzien *w = frmRozrachunkiNaDzien;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Okna::wierszeZbioru(w->queData, {QStringLiteral("RACH_PAR")}), (QStringList{"A", "B"}));
    // 30.00 debit against 50.00 credit over the listed items leaves 20.00 on the credit side, and
    // the caption names that side.
    EXPECT_EQ(w->lblSaldo->text(), QStringLiteral("SALDO MA"));
    EXPECT_EQ(w->edtSaldo->text().trimmed(), QStringLiteral("20,00"));
    // A bound with an apostrophe reaches the query as a value and the printout as a literal.
    w->edtKontoDo->setText(QStringLiteral("201-00001'"));
    // The bound sorts after 201-00001 but before 201-00002, so item A stays in the list and item B
    // drops out.
    w->actZastosujFiltr->trigger();
    EXPECT_EQ(Okna::wierszeZbioru(w->queData, {QStringLiteral("RACH_PAR")}), QStringList{"A"});
    // The literal is the typed text in quotes with its own apostrophe doubled, which gives three
    // at the end. The lower bound was left empty and becomes the word NULL without quotes.
    EXPECT_EQ(w->sKontoDo, QStringLiteral("'201-00001'''"));
    EXPECT_EQ(w->sKontoOd, QStringLiteral("NULL"));
    w->close();
}

TEST(OknaRozrachunkow, TotalsByParagraphAndTheItemsOfOne)
{
    Okna o;
    const int d1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("A"));
    const int d2 = o.t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("B"));
    // The doubled apostrophe is SQL writing; the stored paragraph is O'Neil. Such a value would
    // end a quoted text early if it were pasted into a query as it is.
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = 'O''Neil' WHERE ID = ?"), {d1});
    o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {d2});
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    TfrmRozrachunkiParagraf *w = frmRozrachunkiParagraf;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Okna::wierszeZbioru(w->queData, {QStringLiteral("PARAGRAF"), QStringLiteral("WN_SALDO")}),
              (QStringList{"4210 50.00", "O'Neil 30.00"}));
    ASSERT_TRUE(w->queData->locate(QStringLiteral("PARAGRAF"), QStringLiteral("O'Neil")));
    // The printout gets the paragraph as stored, without quotes or doubling.
    EXPECT_EQ(w->sParagrafWydruku(), QStringLiteral("O'Neil"));
    w->actPodglad->trigger();
    // The detail list follows the current row of the totals: the 30.00 item of O'Neil is there,
    // the 50.00 item of 4210 is not.
    EXPECT_EQ(Okna::wierszeZbioru(w->queDataPoz, {QStringLiteral("KONTO"), QStringLiteral("WN")}), QStringList{"201-00001 30.00"});
    w->close();
}

// A click on a title of the paragraph's items orders them by that column; the same title
// again turns the order round.
TEST(OknaRozrachunkow, ATitleClickOrdersTheItemsOfAParagraph)
{
    Okna o;
    // Account, amount and bill each put these three postings in a different order, so the result
    // tells which column the items were sorted by.
    const struct { const char *konto, *kwota, *rach; } dekrety[] = {
        {"201-00002", "20.00", "B"}, {"201-00001", "50.00", "A"}, {"201-00001", "30.00", "C"}};
    for (const auto &d : dekrety) {
        const int id = o.t.dekret(QString::fromLatin1(d.konto), QStringLiteral("130"), QString::fromLatin1(d.kwota),
                                  QString::fromLatin1(d.rach));
        o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {id});
    }
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    TfrmRozrachunkiParagraf *w = frmRozrachunkiParagraf;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->queData->locate(QStringLiteral("PARAGRAF"), QStringLiteral("4210")));
    w->actPodglad->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->queDataPoz->recordCount(), 3);
    QHeaderView *naglowek = w->grdGridPoz->horizontalHeader();
    // Turns a field name into the header section to click. Hidden columns shift the positions, so
    // the data column is found by name first and then mapped to its visible place. A failed ASSERT
    // leaves only this lambda; the test goes on and the checks after it fail too.
    auto kliknij = [&](const char *pole) {
        int k = -1;
        for (int i = 0; i < w->grdGridPoz->dataColumnCount(); ++i)
            if (w->grdGridPoz->dataColumnAt(i).fieldName == QLatin1String(pole))
                k = w->grdGridPoz->visibleColumn(i);
        ASSERT_GE(k, 0) << pole;
        const QPoint srodek(naglowek->sectionViewportPosition(k) + naglowek->sectionSize(k) / 2, naglowek->height() / 2);
        QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, {}, srodek);
    };
    // A click on another title starts ascending again even after a descending one: KONTO ends
    // descending, and the first WN still gives 20.00, 30.00, 50.00.
    const struct { const char *pole; QStringList wiersze; } klikniecia[] = {
        {"KONTO", {"201-00001", "201-00001", "201-00002"}},
        {"KONTO", {"201-00002", "201-00001", "201-00001"}},
        {"WN", {"20.00", "30.00", "50.00"}},
        {"WN", {"50.00", "30.00", "20.00"}},
        {"RACH_PAR", {"A", "B", "C"}},
    };
    for (const auto &k : klikniecia) {
        kliknij(k.pole);
        EXPECT_EQ(Okna::wierszeZbioru(w->queDataPoz, {QString::fromLatin1(k.pole)}), k.wiersze) << "after " << k.pole;
        // The grid's selected column must go with the clicked title, not stay on the previous one.
        EXPECT_EQ(w->grdGridPoz->dataColumnAt(w->grdGridPoz->selectedIndex()).fieldName, QLatin1String(k.pole));
    }
    // The totals above keep their own order.
    EXPECT_EQ(w->queData->fieldByName(QStringLiteral("PARAGRAF")).asString(), QStringLiteral("4210"));
    w->close();
}

// A column of the items the database cannot order by (text without the Polish collation's
// character set) leaves the items read in their order, and says so once.
TEST(OknaRozrachunkow, AnItemColumnTheItemsCannotBeOrderedByLeavesThemInTheirOrder)
{
    Okna o;
    for (const char *rach : {"B", "A"}) {
        const int id = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("10.00"),
                                  QString::fromLatin1(rach));
        o.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {id});
    }
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    TfrmRozrachunkiParagraf *w = frmRozrachunkiParagraf;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->queData->locate(QStringLiteral("PARAGRAF"), QStringLiteral("4210")));
    // Adds a column of raw bytes, which cannot take the text collation used for sorting. The query
    // is changed before the command below opens it. The star becomes P.* because Firebird accepts
    // a bare star only when it stands alone in the select list, and P is the alias appended to the
    // same text next.
    w->queDataPoz->sql()[0].replace(QStringLiteral("SELECT * "),
                                    QStringLiteral("SELECT P.*, CAST('x' AS VARCHAR(4) CHARACTER SET OCTETS) AS SUROWY "));
    w->queDataPoz->sql()[0].append(QStringLiteral(" P"));
    w->actPodglad->trigger();
    QCoreApplication::processEvents();
    // A sort that works comes first, so there is an order to fall back to. The postings were
    // entered as B, A, so A, B proves that it took effect.
    w->vSortujPozycje(QStringLiteral("RACH_PAR"));
    ASSERT_EQ(Okna::wierszeZbioru(w->queDataPoz, {QStringLiteral("RACH_PAR")}), (QStringList{"A", "B"}));
    // The query's text after the good sort, kept to compare with the text after the refused one.
    const QStringList linie = w->queDataPoz->sql();
    o.boxes.clear();
    w->vSortujPozycje(QStringLiteral("SUROWY"));
    // After the refusal the query must be open again, with the same rows, text, sort field and
    // direction as before. If the window kept the refused field as its state, the next click on a
    // title would start from a sort that was not applied.
    ASSERT_TRUE(w->queDataPoz->active());
    EXPECT_EQ(Okna::wierszeZbioru(w->queDataPoz, {QStringLiteral("RACH_PAR")}), (QStringList{"A", "B"}));
    EXPECT_EQ(w->queDataPoz->sql(), linie);
    EXPECT_EQ(w->sPoleSortowaniaPoz(), QStringLiteral("RACH_PAR"));
    EXPECT_TRUE(w->bRosnacoPoz());
    EXPECT_EQ(o.boxes.count(), 1) << qPrintable(o.boxes.texts().join('|'));
    w->close();
}

// Walks through the settlement windows and saves a picture of each, with little checking on the
// way. Several steps use a plain condition where other tests assert, so that one window that fails
// to open does not cost the pictures that follow.
KELM_PICTURE(RozrachunkiObrazy, OknaRozrachunkow)
{
    Okna o;
    // Questions without a prepared answer get No, so a window that asks something unexpectedly
    // does not hold up the run.
    o.boxes.setFallback(Button::No);
    const int d1 = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1250.00"), QStringLiteral("FV/12/2010"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("600.00"), QStringLiteral("FV/12/2010"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("77.15"), QStringLiteral("FV/3/2010"));
    o.t.paruj({o.t.pozycja(d1, o.t.a)}, QDate(ksiegi::kRok, 3, 5));
    // A second invoice, still open, to pair the payment with.
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("900.00"), QStringLiteral("FV/15/2010"),
               QDate(ksiegi::kRok, 3, 8), QDate(ksiegi::kRok, 3, 22));
    // Declared after the fixture and so destroyed before it. The dialog function below keeps a
    // reference to it, which is why the fixture's destructor replaces that function before it
    // closes the windows.
    ui::WindowPictures obrazy(testenv::pictureFolder());
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    ui::WindowPictures::settle(400);
    obrazy.save(o.glowne, QStringLiteral("rozrachunki-w-systemie"));
    p->queData->first();
    p->actPodglad->trigger();
    QCoreApplication::processEvents();
    if (frmRozrachunkiDane) {
        ui::WindowPictures::settle(400);
        obrazy.save(frmRozrachunkiDane, QStringLiteral("rozrachunki-konta"));
        frmRozrachunkiDane->close();
    }
    // The browser's reset: the day chosen in its date dialog, then cancelled.
    o.boxes.setFallback(Button::Yes);
    // Shows the dialog without exec(), which would wait for a user, takes its picture and then
    // reports it as cancelled.
    TfrmWyborRozrachunekData::pokazModalnie() = [&obrazy](TfrmWyborRozrachunekData *d) {
        d->show();
        d->rbnData->setChecked(true);
        ui::WindowPictures::settle(400);
        obrazy.save(d, QStringLiteral("wyzerowanie-od-dnia"));
        return int(TfrmQZWybor::mrCancel);
    };
    p->actWyzeruj->trigger();
    o.boxes.setFallback(Button::No);
    // The pairing window of the same account: its list, then the invoice being paired with
    // the payment prepared against it.
    if (TfrmRozrachunkiPar *w = Okna::parowanie(p)) {
        // The index alone is set in code, so vSQL() is called to read the list again for that
        // choice, here and for the next one.
        w->rgRozliczony->setItemIndex(2);
        w->vSQL();
        ui::WindowPictures::settle(400);
        obrazy.save(o.glowne, QStringLiteral("parowanie-lista"));
        w->rgRozliczony->setItemIndex(1);
        w->vSQL();
        // Puts the cursor on the 600.00 payment, the item the pairing is then started for.
        w->queDane->locate(QStringLiteral("KWOTA_MA"), QStringLiteral("600"));
        w->actWybierzParuj->trigger();
        // With no candidate there is no row to prepare, and the picture is taken of the window as
        // it is.
        if (w->grsPodp->rowCount() > 0) {
            w->grsPodp->setCurrentCell(0, 0);
            w->actPrzygotujRoz->trigger();
        }
        ui::WindowPictures::settle(400);
        obrazy.save(o.glowne, QStringLiteral("parowanie-w-trakcie"));
        w->actAnulujRoz->trigger();
        w->close();
        // Finishes the window's deletion now, so nothing of it remains when the next windows open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clears the area so that the next picture of the main window shows the list as at a day by
    // itself.
    for (ui::MdiChild *c : o.glowne->mdiChildren())
        c->close();
    dmFinanse->vRozrachunkiNaDzienMDI(qApp);
    ui::WindowPictures::settle(400);
    obrazy.save(o.glowne, QStringLiteral("rozrachunki-na-dzien"));
    for (ui::MdiChild *c : o.glowne->mdiChildren())
        c->close();
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    ui::WindowPictures::settle(400);
    obrazy.save(o.glowne, QStringLiteral("rozrachunki-paragrafy"));
}

// Ctrl+D "Panel" of the two lists with an account range: from the grid to "Konto od", and
// from either range field back to the grid.
TEST(OknaRozrachunkow, CtrlDMovesBetweenTheGridAndTheAccountRange)
{
    // Sends the same key to whichever widget has the focus: from the grid it leads to the lower
    // bound, and from either bound back to the grid. Both windows go through the same steps by way
    // of the table below.
    Okna o;
    struct Okno {
        const char *nazwa;
        std::function<TfrmZestawienieJV *()> otworz;
        // True asks for the "Konto od" field, false for "Konto do". The two window classes each
        // have their own fields, so every entry casts to its own class. The cast is valid only for
        // the window opened by the same entry, which is how the loop pairs them.
        std::function<QLineEdit *(TfrmZestawienieJV *, bool)> pole;
    };
    const Okno okna[] = {
        {"TfrmRozrachunkiNaDzien",
         [] { dmFinanse->vRozrachunkiNaDzienMDI(qApp); return static_cast<TfrmZestawienieJV *>(frmRozrachunkiNaDzien); },
         [](TfrmZestawienieJV *w, bool od) {
             auto *n = static_cast<TfrmRozrachunkiNaDzien *>(w);
             return od ? n->edtKontoOd : n->edtKontoDo;
         }},
        {"TfrmRozrachunkiParagraf",
         [] { dmFinanse->vRozrachunkiParagrafMDI(qApp); return static_cast<TfrmZestawienieJV *>(frmRozrachunkiParagraf); },
         [](TfrmZestawienieJV *w, bool od) {
             auto *n = static_cast<TfrmRozrachunkiParagraf *>(w);
             return od ? n->edtKontoOd : n->edtKontoDo;
         }},
    };
    for (const Okno &ok : okna) {
        SCOPED_TRACE(ok.nazwa);
        TfrmZestawienieJV *w = ok.otworz();
        QCoreApplication::processEvents();
        ASSERT_NE(w, nullptr);
        auto *panel = w->findChild<QAction *>(QStringLiteral("actPanel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(), QStringLiteral("Panel"));
        EXPECT_EQ(panel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        // The key is sent to the grid after it takes the focus, since the direction of the move
        // depends on where the focus is.
        w->grdGrid->setFocus();
        QTest::keyClick(w->grdGrid, Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(ok.pole(w, true)->hasFocus());
        QTest::keyClick(ok.pole(w, true), Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(w->grdGrid->hasFocus());
        ok.pole(w, false)->setFocus();
        QTest::keyClick(ok.pole(w, false), Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(w->grdGrid->hasFocus());
        w->close();
        // The closed window is removed before the next one opens, so its shortcut for the same key
        // is no longer around.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// The items' list stands in its frame " Powstałe i istniejące rozrachunki ", hidden with it while
// an item is paired. "Edycja rozrachunku" (F2) is in both pop-up menus, in the pairing one for
// the prepared pairings only, and changes nothing.
TEST(OknaRozrachunkow, ThePairingWindowsFrameKeysAndItsItemEditingKey)
{
    Okna o;
    const int ref = o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("FV/1"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("400.00"), QStringLiteral("W1"),
               QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 2));
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    TfrmRozrachunkiPar *w = Okna::parowanie(p);
    ASSERT_NE(w, nullptr);
    // The pairing buttons carry their keys beside them.
    for (const auto &[przycisk, klawisz] : {std::pair{"PrzygotujRoz", "Ctrl+R"}, std::pair{"CofnijRoz", "Ctrl+L"},
                                            std::pair{"GenerujRoz", "Ctrl+G"}, std::pair{"AnulujRoz", "Shift+Ctrl+G"}}) {
        // Button and label share the rest of their names: "PrzygotujRoz" stands for
        // btnPrzygotujRoz and lblPrzygotujRoz. Renaming one of them without the other fails the
        // check for both.
        auto *b = w->findChild<QToolButton *>(QStringLiteral("btn") + QLatin1String(przycisk));
        auto *l = w->findChild<QLabel *>(QStringLiteral("lbl") + QLatin1String(przycisk));
        ASSERT_TRUE(b && l) << przycisk;
        EXPECT_EQ(l->text(), QLatin1String(klawisz));
        // The same parent means that the label stands in the button's own panel and is hidden or
        // moved together with it.
        EXPECT_EQ(l->parentWidget(), b->parentWidget()) << przycisk;
    }
    auto *ramka = w->findChild<QGroupBox *>(QStringLiteral("gbxRozrachunki"));
    ASSERT_TRUE(ramka);
    EXPECT_EQ(ramka->title(), QStringLiteral(" Powstałe i istniejące rozrachunki "));
    EXPECT_TRUE(ramka->isAncestorOf(w->grdGrid));
    EXPECT_TRUE(ramka->isVisible());
    ASSERT_TRUE(w->actEdycjaRoz);
    EXPECT_EQ(w->actEdycjaRoz->text(), QStringLiteral("Edycja rozrachunku"));
    EXPECT_EQ(w->actEdycjaRoz->shortcut(), QKeySequence(Qt::Key_F2));
    auto *popPodp = w->findChild<QMenu *>(QStringLiteral("popPodp"));
    ASSERT_TRUE(popPodp);
    // Both menus must hold the same action object, not a copy, so the text, the key and the
    // enabled state cannot drift apart.
    EXPECT_TRUE(popPodp->actions().contains(w->actEdycjaRoz));
    EXPECT_TRUE(w->PopUp->actions().contains(w->actEdycjaRoz));

    // The items as they are before the key is pressed. Comparing keys and amounts afterwards
    // catches a change that raises no message.
    const QStringList przed = o.wiersze(QStringLiteral("SELECT ID, KLUCZ, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI ORDER BY ID"));
    o.boxes.clear();
    // A real click gives the grid the focus, so F2 travels the way it does for a user instead of
    // the action being triggered directly.
    klawiatura::kliknijW(w->grdGrid);
    klawiatura::klawisz(Qt::Key_F2);
    EXPECT_EQ(o.boxes.count(), 0);
    EXPECT_FALSE(w->bTrybParowania());
    EXPECT_EQ(o.wiersze(QStringLiteral("SELECT ID, KLUCZ, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI ORDER BY ID")), przed);

    // The click above may have moved the current row, so the invoice is looked up again before it
    // is paired.
    ASSERT_TRUE(w->queDane->locate(QStringLiteral("ID"), o.t.pozycja(ref, o.t.a)));
    w->actWybierzParuj->trigger();
    ASSERT_TRUE(w->bTrybParowania());
    EXPECT_FALSE(ramka->isVisible()) << "the frame goes with the list";
    w->actAnuluj->trigger();
    EXPECT_TRUE(ramka->isVisible());
    w->close();
    QCoreApplication::processEvents();
}

// Each settlement list's pop-up menu holds its own commands about the print item, in the order
// the window has always shown them, with their keys; the pairing window's list offers the item's
// editing and "Usuń", neither of which changes anything, and its pick below the separator.
TEST(OknaRozrachunkow, TheSettlementListsMenusHoldTheirCommandsInOrder)
{
    // Opens the settlement lists one after another and compares the visible entries of their
    // pop-up menus. An entry is written as its text, a bar and its key; nothing after the bar
    // means no key, and "-" is a separator.
    Okna o;
    o.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"));
    o.t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("60.00"), QStringLiteral("A"));
    // The ending shared by three of the menus. The browser and the pairing window place these
    // commands differently, so their lists are written out in full.
    const QStringList ogon{QStringLiteral("-"), QStringLiteral("Lista kolumn|Ctrl+L"),
                           QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F")};
    TfrmRozrachunki *p = o.przegladarka();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(p->PopUp),
              (QStringList{QStringLiteral("Podgląd rozrachunków|F2"), QStringLiteral("Odśwież|F5"), QStringLiteral("Drukuj|Ctrl+P"),
                           QStringLiteral("Parowanie zapisów|F3"), QStringLiteral("-"),
                           QStringLiteral("Auto-generuj rozrachunki|Ctrl+R"), QStringLiteral("Lista kolumn|Ctrl+L"),
                           QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F"),
                           QStringLiteral("Aktualizacja rozrachunków DOS|Ctrl+Shift+D")}));

    p->queData->first();
    p->actPodglad->trigger();
    QCoreApplication::processEvents();
    TfrmRozrachunkiDane *d = frmRozrachunkiDane;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(d->PopUp),
              QStringList({QStringLiteral("Drukuj|Ctrl+P"), QStringLiteral("Zmień rozrachunek|F2"),
                           QStringLiteral("Rozlicz rozrachunki|F3"), QStringLiteral("WyzerujRozrachunki|")}) + ogon);
    // The filter switch names its key as the window always has, the chooser its own.
    EXPECT_EQ(d->btnFiltrOn->toolTip(), QStringLiteral("Ctrl+Shift+G - włącz / wyłącz filtr"));
    EXPECT_EQ(d->btnFiltr->toolTip(), QStringLiteral("Ctrl+F - wybierz filtr"));
    EXPECT_EQ(d->actFiltrOn->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    d->close();
    QCoreApplication::processEvents();

    TfrmRozrachunkiPar *w = Okna::parowanie(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(w->PopUp),
              QStringList({QStringLiteral("Edycja rozrachunku|F2"), QStringLiteral("Usuń|"), QStringLiteral("Odśwież dane|F5"),
                           QStringLiteral("Przelicz rozrachunki|Ctrl+F3"), QStringLiteral("Wyzeruj rozrachunki|Ctrl+Del"),
                           QStringLiteral("-"), QStringLiteral("Wybierz paruj|"), QStringLiteral("-"),
                           // Ctrl+L takes a prepared pairing out here.
                           QStringLiteral("Lista kolumn|"), QStringLiteral("Filtr|Ctrl+F"),
                           QStringLiteral("Przeniesienie do Excela|Ctrl+E")}));
    // The same query is run before and after "Usuń" is triggered, so a deleted or altered item
    // would show.
    const QString sPozycje = QStringLiteral("SELECT ID, KLUCZ, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI ORDER BY ID");
    const QStringList przed = o.wiersze(sPozycje);
    o.boxes.clear();
    ASSERT_TRUE(w->pmiUsun);
    // Triggered directly, as the entry has no key. No question may appear, the items must stay as
    // they were, and the window must not enter the pairing mode.
    w->pmiUsun->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(o.boxes.count(), 0);
    EXPECT_EQ(o.wiersze(sPozycje), przed);
    EXPECT_FALSE(w->bTrybParowania());
    w->close();
    QCoreApplication::processEvents();

    dmFinanse->vRozrachunkiNaDzienMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunkiNaDzien, nullptr);
    // The list as at a day has its own filter command with a key, Ctrl+F10, which stands apart
    // from the general filter in the shared ending.
    EXPECT_EQ(klawiatura::pozycjeWidoczne(frmRozrachunkiNaDzien->PopUp),
              QStringList({QStringLiteral("Odśwież|F5"), QStringLiteral("Drukuj|Ctrl+P"),
                           QStringLiteral("Zastosuj filtr|Ctrl+F10")}) + ogon);
    // Its tool bar holds printing only.
    EXPECT_TRUE(frmRozrachunkiNaDzien->btnDrukuj->isVisible());
    EXPECT_FALSE(frmRozrachunkiNaDzien->btnAnuluj->isVisible());
    dmFinanse->vRozrachunkiParagrafMDI(qApp);
    QCoreApplication::processEvents();
    ASSERT_NE(frmRozrachunkiParagraf, nullptr);
    EXPECT_EQ(klawiatura::pozycjeWidoczne(frmRozrachunkiParagraf->PopUp),
              QStringList({QStringLiteral("Pokaż pozycje daty|F2"), QStringLiteral("Odśwież|F5"),
                           QStringLiteral("Drukuj|Ctrl+P")}) + ogon);
}

} // namespace
