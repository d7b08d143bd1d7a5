// The transfers windows as a bookkeeper uses them: the list with its marks and their sum, the
// split, the order editor with its checks, the issue window, the parameters, and the rights of
// the user.

#include "przelewy.h"

#include "testing/dbfixture.h"
#include "testing/windowchecks.h"

#include "corelib/cdane.h"

#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"
#include "transfers/tfrmwystawprzelewy.h"
#include "transfers/tfrmzestawienia.h"
#include "transfers/tfrmzrealizowane.h"

#include "counterparties/tdmkontr.h"
#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmkontrahent.h"
#include "ledger/core/tfrmdzialparpodp.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/radiogroup.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <utility>
#include "transfers/tfrmimportprzelewow.h"
#include <gtest/gtest.h>

using namespace przelewy;
using testenv::Button;

namespace {

// The fixture holds a main window and one counterparty, ALFA, with one account. Tests add orders
// with zamowienie(), open the list with lista(), and call the windows' handlers directly or send
// them real clicks and keys. They compare what the windows show with what p reads from the
// database.
class Okna : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        a = p.kontrahent(QStringLiteral("KA"), QStringLiteral("Alfa Łąka sp. z o.o."), QStringLiteral("ALFA"));
        kontoA = p.kontoBankowe(a, kKontoA);
        p.parametry(0, 5);
    }
    void TearDown() override
    {
        // A failed ASSERT can end a test with the editor still open over the disabled list. It is
        // left through its own cancel button before the remaining windows are closed.
        if (frmPrzelewyDane)
            frmPrzelewyDane->btnAnulujClick();
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    // Stores an order of ALFA and returns its id. The amounts are text with a decimal point, and
    // wyplacona is the part of kwota already paid.
    int zamowienie(const char *kwota, int zaznacz = 0, const char *wyplacona = "")
    {
        Zamowienie z;
        z.kontrahent = a;
        z.konto = kontoA;
        z.kwota = QString::fromLatin1(kwota);
        z.wyplacona = QString::fromLatin1(wyplacona);
        z.zaznacz = zaznacz;
        return p.przelew(z);
    }
    // Returns null when the list did not open, for example when the user has no right to view it.
    TfrmPrzelewy *lista()
    {
        CPrzelew::vPrzelewyMDI();
        return frmPrzelewy;
    }
    Przelewy p;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int a = 0, kontoA = 0;
};

} // namespace

// The first order is for 1000.00 with 400.00 paid, so 600.00 is still to pay; the second, for
// 0.10, is marked from the start. Marking the first gives 600.10, and splitting it to 250.00 gives
// 250.10.
TEST_F(Okna, MarksAndTheirSumFollowTheDatabaseAndASplitKeepsWithinTheRest)
{
    const int pierwszy = zamowienie("1000.00", 0, "400.00");
    zamowienie("0.10", 1);
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->caption(), QStringLiteral("Przelewy "));
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("1"));
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("0,10"));
    // The handlers for marking and splitting work on the current order, so the list is first moved
    // to the one with a paid part.
    ASSERT_TRUE(DMP->quePrzelewy->locate(QStringLiteral("ID"), pierwszy));
    l->Zaznaczprzelew1Click();
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("2"));
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("600,10")) << "the unpaid rest, exactly";

    // The split: the rest is accepted, a cent more and nothing are refused.
    struct Przypadek {
        // The order of the rows matters: the accepted 250,00 comes last and stays stored for the
        // checks after the loop. It also shows that an accepted split can be changed again.
        const char *kwota;
        bool przyjeta;
        const char *komunikat;
    } przypadki[] = {{"600,01", false, "Za duza kwota "}, {"0", false, "większą od zera"}, {"0,001", false, "dwoma miejscami"},
                     {"600,00", true, ""}, {"250,00", true, ""}};
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.kwota);
        p.boxes.clear();
        // The split window is not shown; saving is called directly, and a new window for each row
        // reads the order afresh.
        TfrmPodzialKwoty podzial(l);
        podzial.edtWartosc->setText(QString::fromLatin1(c.kwota));
        EXPECT_EQ(podzial.vZapisz(), c.przyjeta);
        if (!c.przyjeta) {
            EXPECT_TRUE(p.boxes.last().text.contains(QString::fromUtf8(c.komunikat))) << p.boxes.last().text.toStdString();
        }
    }
    // The splits were saved outside the list's own actions, so its sum is asked for again: 250.00
    // and the other order's 0.10.
    l->vPrzeliczZaznaczone();
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("250,10"));
    // The arrow marks an order whose amount to transfer differs from its unpaid rest.
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("INNA_KWOTA_cal")).asString(), QStringLiteral("-->"));

    // Unmarking undoes the split; a deleted marked order leaves the count at once.
    l->Zaznaczprzelew1Click();
    // The amount returns to the whole rest, 1000.00 less 400.00, and not to the last split of
    // 250.00.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT WARTOSC, ZAZNACZ FROM PR_PRZELEWY WHERE ID = ?"), {pierwszy}),
              QStringList{QStringLiteral("600.0000 0")});
    l->Zaznaczwszystkie1Click();
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("2"));
    // Both orders are marked at this point, so deleting the current one must bring the count from
    // 2 to 1 without a separate recount.
    l->btnUsunClick();
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("1"));
}

// Marking every order used to leave the orders marked before a refused one written but not
// committed, so the next commit of the session landed half a marking.
TEST_F(Okna, MarkingAllThatTheDatabaseRefusesHalfWayLeavesEveryOrderAsStored)
{
    const int pierwszy = zamowienie("100.00");
    const int drugi = zamowienie("200.00", 0, "50.00");
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    const QString sStan = QStringLiteral("SELECT ID, ZAZNACZ, WARTOSC FROM PR_PRZELEWY ORDER BY ID");
    // The state is read before anything is marked and compared after the failure, so the test need
    // not know which orders were reached before the refused one.
    const QStringList przed = p.wiersze(sStan);
    {
        // A second connection changes the order drugi and does not commit. The session cannot
        // write that row while the change is pending, so marking the whole list fails on it.
        testenv::Connection inna(p.inst.companyDb);
        fb::executeQuery(&inna.db, &inna.tr, QStringLiteral("UPDATE PR_PRZELEWY SET TRESC1 = 'Cudza' WHERE ID = ?"), {drugi});
        p.boxes.clear();
        l->Zaznaczwszystkie1Click();
        EXPECT_EQ(p.boxes.count(), 1) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        // Ends the foreign change and frees the row, so that the second marking below can succeed.
        inna.tr.rollback();
    }
    // This commit is the real check: any mark written but not undone would be stored by it and
    // would show in the comparison on the next line.
    sesjaMain()->tsnGlowna->commitRetaining();
    EXPECT_EQ(p.wiersze(sStan), przed);
    // The list itself must have dropped the marks as well, not just the database.
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("ZAZNACZ")).asInteger(), 0);
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("0"));
    // Once nobody else holds an order, the whole list is marked.
    l->Zaznaczwszystkie1Click();
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ZAZNACZ FROM PR_PRZELEWY WHERE ID IN (?, ?)"), {pierwszy, drugi}),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
}

// Marking every order, or one, when the database refuses the commit: the list used to show the
// orders marked while the database held none, and the session's next commit stored them all.
TEST_F(Okna, MarkingThatTheDatabaseRefusesToCommitLeavesTheListAsStored)
{
    // Prepares the database so that a commit can be made to fail later. The orders are created
    // after it and commit normally, because refuseCommit() has not been called yet.
    testenv::makeCommitsRefusable(*dmMain->dbGlowna, [this](const QString &sql) { p.sql(sql); });
    for (int i = 0; i < 3; ++i)
        zamowienie("100.00");
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    const QString sStan = QStringLiteral("SELECT ID, ZAZNACZ, WARTOSC FROM PR_PRZELEWY ORDER BY ID");
    const QStringList przed = p.wiersze(sStan);
    // Both ways of marking go through the same checks; opis names the failing one in the test's
    // output.
    const struct {
        const char *opis;
        std::function<void()> zaznacz;
    } przypadki[] = {
        {"every order", [l] { l->Zaznaczwszystkie1Click(); }},
        {"the current order", [l] { l->Zaznaczprzelew1Click(); }},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        // Called anew in each pass, on the session's own transaction, just before the marking
        // whose commit has to fail.
        testenv::refuseCommit(*dmMain->dbGlowna, *sesjaMain()->tsnGlowna);
        p.boxes.clear();
        c.zaznacz();
        ASSERT_EQ(p.boxes.count(), 1) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(p.boxes.last().text.contains(testenv::kCommitRefused)) << p.boxes.last().text.toStdString();
        EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("0"));
        // A mark is stored as 1 and its absence as 0, so the sum over the list is the number of
        // marked orders. The loop also moves the list's cursor, so the next pass marks whichever
        // order it ends on.
        int iZaznaczone = 0;
        for (DMP->quePrzelewy->first(); !DMP->quePrzelewy->eof(); DMP->quePrzelewy->next())
            iZaznaczone += DMP->quePrzelewy->fieldByName(QStringLiteral("ZAZNACZ")).asInteger();
        EXPECT_EQ(iZaznaczone, 0) << "the list shows what the database holds";
        // With no refusal in force, this commit would store whatever the failed marking had left
        // in the transaction; the state must still equal przed.
        sesjaMain()->tsnGlowna->commitRetaining();
        EXPECT_EQ(p.wiersze(sStan), przed);
    }
    // The same action succeeds once commits are accepted again, so the failures left the list
    // usable.
    l->Zaznaczwszystkie1Click();
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ZAZNACZ = 1")).toInt(), 3);
}

TEST_F(Okna, TheEditorListsItsFaultsAndSavesAnExactOrder)
{
    TfrmPrzelewy *l = lista();
    l->btnDodajClick();
    ASSERT_NE(frmPrzelewyDane, nullptr);
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    EXPECT_EQ(ed->caption(), QStringLiteral("Przelew-Dopis"));
    EXPECT_FALSE(l->isEnabled());
    ed->edtNrFaktury->setText(QStringLiteral("FZ 12/2026"));
    // The first call picks ALFA; the second, with a mere beginning of the name, returns false and
    // leaves that choice in place, as the fields checked below show.
    EXPECT_TRUE(ed->bUstawKontrahenta(QStringLiteral("SKROT"), QStringLiteral("ALFA")));
    EXPECT_FALSE(ed->bUstawKontrahenta(QStringLiteral("SKROT"), QStringLiteral("ALF"))) << "only an exact short name picks";
    EXPECT_EQ(ed->DBEdit1->text(), QStringLiteral("Alfa Łąka sp. z o.o."));
    // The debit account is built from the counterparty's symbol: KA gives 202-KA.
    EXPECT_EQ(ed->DBEdit6->text(), QStringLiteral("202-KA"));
    EXPECT_EQ(ed->cmbBank->count(), 1);
    p.boxes.clear();
    // The number and the counterparty are given, the due date and the amount are not. The save
    // therefore reports two faults, numbered from 1, in one box, and the editor stays open.
    ed->btnZapiszClick();
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                  "1.Brak Terminu Zapłaty !\n2.Brak kwoty przelewu !\n"));
    // The dates typed as a person writes them read, once left, as the list writes dates; what
    // is no date stays as typed.
    ed->activateWindow();
    // The dates are read when their field loses the focus, and focus events need an active window,
    // so the editor is made active before the keys are sent.
    QApplication::setActiveWindow(ed);
    // An empty QDate marks text that is no date: month 13 in "31-13-2010" must stay as typed. The
    // last pair is valid on purpose, because it leaves a good due date in the field for the save
    // below.
    for (const auto &[wpisane, dzien] : {std::pair{"5.3.2010", QDate(2010, 3, 5)}, std::pair{"31032010", QDate(2010, 3, 31)},
                                         std::pair{"31-13-2010", QDate()}, std::pair{"31-03-2010", QDate(2010, 3, 31)}}) {
        const QString widac = dzien.isValid() ? sys::dateToStr(dzien) : QString::fromLatin1(wpisane);
        for (QLineEdit *e : {ed->DBEdit2, ed->DBEdit3}) {
            e->setFocus();
            // Selecting the old text makes the typed keys replace the result of the previous pair
            // instead of adding to it.
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(wpisane));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(e->text(), widac) << e->objectName().toStdString() << " " << wpisane;
        }
    }
    // The expected text above comes from the same formatting function, so one result is checked
    // against a literal as well.
    EXPECT_EQ(sys::dateToStr(QDate(2010, 3, 5)), QStringLiteral("05/03/2010")) << "the session's format";
    // A space between the thousands and a decimal comma are accepted: the order is stored as
    // 1234.5600.
    ed->DBEdit4->setText(QStringLiteral("1 234,56"));
    ed->DBMemo1->setPlainText(QStringLiteral("Zapłata FZ 12/2026"));
    ed->btnZapiszClick();
    QApplication::processEvents();
    EXPECT_EQ(frmPrzelewyDane, nullptr);
    EXPECT_TRUE(l->isEnabled());
    // Nothing has been paid yet, so the amount to transfer equals the whole amount.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_KONTRAHENTA, ID_KONTA_BANK, WARTOSC_CALA, WARTOSC, WPROWADZONY, WN FROM PR_PRZELEWY")),
              QStringList{QStringLiteral("%1 %2 1234.5600 1234.5600 1 202-KA").arg(a).arg(kontoA)});
}

// The paragraph is taken from the budget classification's picker, from its button or on leaving
// a paragraph the classification lacks; such a paragraph is refused at saving.
TEST_F(Okna, TheOrdersParagraphIsPickedFromTheClassification)
{
    p.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (9001, '4210', 'Zakup materiałów', 'TEST', CURRENT_TIMESTAMP)"));
    p.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) "
                         "VALUES (9002, '4300', 'Zakup usług', 'TEST', CURRENT_TIMESTAMP)"));
    // The paragraphs are attached to two accounts of the chart of accounts, which is where the
    // editor's refusal says a paragraph is missing. Both then appear in the picker.
    p.sql(QStringLiteral("UPDATE JV_PLANKONT SET PARAGRAF_ID = 9001 WHERE ID = ?"), {p.idKonta(QStringLiteral("401-12"))});
    p.sql(QStringLiteral("UPDATE JV_PLANKONT SET PARAGRAF_ID = 9002 WHERE ID = ?"), {p.idKonta(QStringLiteral("501-12"))});
    TfrmPrzelewy *l = lista();
    l->btnDodajClick();
    ASSERT_NE(frmPrzelewyDane, nullptr);
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    EXPECT_TRUE(ed->bUstawKontrahenta(QStringLiteral("SKROT"), QStringLiteral("ALFA")));
    ed->edtNrFaktury->setText(QStringLiteral("FZ 13/2026"));
    ed->DBEdit3->setText(QStringLiteral("31-03-2010"));
    ed->DBEdit4->setText(QStringLiteral("10,00"));

    // A paragraph the classification has is kept as typed, without the picker.
    ed->edtParagraf->setText(QStringLiteral("4210"));
    // Setting text from code does not count as leaving the field, so the exit handler is called
    // directly.
    ed->edtParagrafExit();
    EXPECT_EQ(frmDzialParPodp, nullptr);
    EXPECT_TRUE(ed->sBledy().isEmpty()) << ed->sBledy().toStdString();

    // "43" is the beginning of 4300 but no whole code, so it is a fault: a paragraph has to match
    // in full.
    ed->edtParagraf->setText(QStringLiteral("43"));
    EXPECT_EQ(ed->sBledy(), QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Brak takiego PARAGRAFU w Planie Kont \n"));
    ed->edtParagrafExit();
    ASSERT_NE(frmDzialParPodp, nullptr) << "an unknown paragraph opens the picker";
    EXPECT_FALSE(ed->isEnabled());
    QStringList nazwy;
    // The loop starts without first(), relying on the newly opened picker standing on its first
    // row. It leaves the query at its end, which does no harm as this picker is cancelled next.
    for (fb::Query *q = frmDzialParPodp->queData; !q->eof(); q->next())
        nazwy << q->fieldByName(QStringLiteral("NAZWA_PAR")).asString().trimmed();
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("4210"), QStringLiteral("4300")}));
    frmDzialParPodp->actAnuluj->trigger();
    // The closed picker is deleted by a deferred event. The test runs no event loop of its own to
    // deliver it, so it is sent here before the editor is checked and a new picker opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ed->edtParagraf->text(), QStringLiteral("43")) << "nothing chosen, nothing changed";
    EXPECT_TRUE(ed->isEnabled());

    ed->spbParagraf->click();
    ASSERT_NE(frmDzialParPodp, nullptr);
    // The row is found by its code first, since the choice takes the picker's current row.
    ASSERT_TRUE(frmDzialParPodp->queData->locate(QStringLiteral("NAZWA_PAR"), QStringLiteral("4300")));
    frmDzialParPodp->actWybierz->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ed->edtParagraf->text(), QStringLiteral("4300"));
    ed->btnZapiszClick();
    QApplication::processEvents();
    EXPECT_EQ(frmPrzelewyDane, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT PARAGRAF FROM PR_PRZELEWY")).toString(), QStringLiteral("4300"));
}

// The order is for 1000.00 with 400.00 paid. An amount of 300 lies below the paid part and is
// refused; 1500 is accepted and leaves 1500.00 - 400.00 = 1100.00 to transfer.
TEST_F(Okna, AChangedOrderKeepsItsPaidPartAndIsNeverBelowIt)
{
    const int id = zamowienie("1000.00", 1, "400.00");
    TfrmPrzelewy *l = lista();
    ASSERT_TRUE(DMP->quePrzelewy->locate(QStringLiteral("ID"), id));
    l->btnModyfikujClick();
    ASSERT_NE(frmPrzelewyDane, nullptr);
    frmPrzelewyDane->DBEdit4->setText(QStringLiteral("300"));
    p.boxes.clear();
    // A refused save returns false and keeps the editor open, so the next amount is typed into the
    // same window.
    EXPECT_FALSE(frmPrzelewyDane->vZapisz());
    EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral("mniejsza od kwoty już wypłaconej (400,00)")));
    frmPrzelewyDane->DBEdit4->setText(QStringLiteral("1500"));
    frmPrzelewyDane->btnZapiszClick();
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT WARTOSC_CALA, WARTOSC_WYPLACONA, WARTOSC FROM PR_PRZELEWY WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("1500.0000 400.0000 1100.0000")});
}

TEST_F(Okna, TheIssueWindowIssuesWritesTheFileAndTheListShowsWhatIsLeft)
{
    testenv::TempFolder pliki;
    // The bank is given a temporary folder as the place for its files, where the test then looks
    // for the one written.
    p.bank(kKontoFirmy, 1, 0, pliki.path());
    // Only this marked order should go into the batch; the unmarked one of 50.00 must remain in
    // the list.
    zamowienie("100.00", 1);
    const int otwarty = zamowienie("50.00", 0);
    TfrmPrzelewy *l = lista();
    TfrmWystawPrzelewy okno(l);
    okno.dtPrzelewu->setDate(QDate(ksiegi::kRok, 3, 20));
    p.boxes.clear();
    okno.btnWybierzClick();
    // The letter of the batch is A for the first one of that day, and the same letter ends the
    // file's name: P-, the year, 03-20-A and .PLI.
    EXPECT_EQ(okno.pnlKolejny->text(), QStringLiteral("A"));
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Stworzono plik do banku: "))) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(QDir(pliki.path()).filePath(QStringLiteral("P-%1-03-20-A.PLI").arg(ksiegi::kRok))));
    // The issue changed the orders behind the list, so the list's query and its count of marks are
    // both refreshed before they are read.
    l->actSQLExecute();
    l->vPrzeliczZaznaczone();
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("0"));
    DMP->quePrzelewy->last();
    EXPECT_EQ(DMP->quePrzelewy->recordCount(), 1);
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("ID")).asInteger(), otwarty);
}

TEST_F(Okna, RightsOfTheUserAreAskedByTheListAndItsActions)
{
    const int id = zamowienie("10.00", 0);
    // The first number is the right to view and is the only one granted, so the list opens but its
    // actions must refuse.
    p.uzytkownikZPrawami(QStringLiteral("TfrmPrzelewy"), 1, 0, 0, 0);
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr) << "viewing is allowed";
    ASSERT_TRUE(DMP->quePrzelewy->locate(QStringLiteral("ID"), id));
    // The three handlers add, mark and delete. Exactly one box per call shows that the refusal
    // came before any question or other message of the action.
    for (auto akcja : {&TfrmPrzelewy::btnDodajClick, &TfrmPrzelewy::Zaznaczprzelew1Click, &TfrmPrzelewy::btnUsunClick}) {
        p.boxes.clear();
        (l->*akcja)();
        ASSERT_EQ(p.boxes.count(), 1);
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    }
    EXPECT_EQ(frmPrzelewyDane, nullptr);
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ZAZNACZ FROM PR_PRZELEWY")), QStringList{QStringLiteral("0")});
    // The right to view is asked when the list opens, so the open one is closed before the user's
    // rights are taken away.
    l->close();
    QApplication::processEvents();

    // No right at all: the list does not open.
    p.uzytkownikZPrawami(QStringLiteral("TfrmPrzelewy"), 0, 0, 0, 0);
    p.boxes.clear();
    CPrzelew::vPrzelewyMDI();
    EXPECT_EQ(frmPrzelewy, nullptr);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

TEST_F(Okna, ParametersOpenAloneAndAskBeforeTheirChangesGo)
{
    // An open list is enough to keep the parameters from opening; they are tried again once it is
    // closed.
    lista();
    p.boxes.clear();
    CPrzelew::vParametryPrzelewyMDI();
    EXPECT_EQ(frmParametryPrzelewow, nullptr);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"));
    glowne->closeAllChildren();
    QApplication::processEvents();

    CPrzelew::vParametryPrzelewyMDI();
    ASSERT_NE(frmParametryPrzelewow, nullptr);
    TfrmParametryPrzelewow *o = frmParametryPrzelewow;
    EXPECT_FALSE(o->pnlParametry->isEnabled());
    o->btnModyfikujClick();
    o->edtTrescGr->setText(QStringLiteral("Płatności:"));
    // In Qt setText() does not emit textEdited(), so the signal is emitted by hand; otherwise the
    // window would not learn of the change and would have nothing to ask about on closing.
    emit o->edtTrescGr->textEdited(o->edtTrescGr->text());
    p.boxes.clear();
    // Answers No to the question whether to save, so the new text has to be dropped and the value
    // held in DMP stays as it was.
    p.boxes.setFallback(Button::No);
    o->close();
    QApplication::processEvents();
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Zapisać zmiany w parametrach ?"));
    EXPECT_EQ(DMP->sTrescPrzelewowGrupowanych, QStringLiteral("Za faktury:"));

    CPrzelew::vParametryPrzelewyMDI();
    // The first window is gone after its close, so the pointer is taken again from the new one.
    o = frmParametryPrzelewow;
    o->btnModyfikujClick();
    o->chbKsiegPrzelewy->setChecked(true);
    o->edtTrescGr->setText(QStringLiteral("Płatności:"));
    emit o->edtTrescGr->textEdited(o->edtTrescGr->text());
    EXPECT_TRUE(o->btnZapiszClick());
    // The saved values must reach two places: the copy in DMP, which the running program uses, and
    // the table RE_PARAMETRY, checked next.
    EXPECT_EQ(DMP->sTrescPrzelewowGrupowanych, QStringLiteral("Płatności:"));
    EXPECT_EQ(DMP->iKsiegowacPrzelewy, 1);
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT TRESC_PRZELEWOW_GRUPOWANYCH, KSIEGOWAC_PRZELEWY FROM RE_PARAMETRY")),
              QStringList{QStringLiteral("Płatności: 1")});
}

// The parameters' help button, at the right edge after "Anuluj", opens the page F1 opens.
TEST_F(Okna, TheParametersHelpButtonOpensTheirPage)
{
    CPrzelew::vParametryPrzelewyMDI();
    TfrmParametryPrzelewow *o = frmParametryPrzelewow;
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->btnHelp, nullptr);
    // The help button directly follows "Anuluj" in the Tab order, in keeping with its place on the
    // screen.
    EXPECT_EQ(o->btnAnuluj->nextInFocusChain(), o->btnHelp);
    // Both positions are converted to the window's own coordinates, so they can be compared even
    // if the buttons sit on different panels.
    EXPECT_GT(o->btnHelp->mapTo(o, QPoint()).x(), o->btnAnuluj->mapTo(o, QPoint()).x());
    o->btnHelp->click();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/Przelewy.html"));
    // Deleted so that a later check cannot find this window and take its page for its own.
    delete pomoc;
    o->close();
    QApplication::processEvents();
}

// Each window of the transfers that shows a help button (the list, the order editor, the issue,
// the executed transfers and the choice of their batch) has it after its other buttons, and it
// opens the transfers' page, as F1 there does.
// Every window's help button stands at the right and opens the transfers page; its own buttons
// wear the button library's faces.
// The parameters, the orders-to-pay choices and the import wear the library's faces too.
TEST_F(Okna, TheParametersTheReportsChoicesAndTheImportWearTheLibrarysFaces)
{
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    const QString plik = p.folder.file(QStringLiteral("import.txt"));
    {
        // The import window takes a path, so an empty file is made for it. The inner block closes
        // the file before the window is built.
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *okno;
        std::function<QWidget *()> otworz;
        // Each pair holds a button's object name and the name of the face it has to wear.
        QList<std::pair<const char *, const char *>> twarze;
    } przypadki[] = {
        {"parametry", [] { return new TfrmParametryPrzelewow(nullptr, false); },
         {{"btnAnuluj", "D_ANULUJ"}, {"btnZapisz", "D_ZAPISZ"}, {"btnModyfikuj", "D_ZMIEN"}}},
        {"zestawienia", [&] { return new TfrmZestawieniaPrzelewow(l); }, {{"btnDrukuj", "D_WYDRUK"}, {"btnAnuluj", "D_ANULUJ"}}},
        {"import", [&] { return new TfrmImportPrzelewow(l, plik); }, {{"btnAnuluj", "D_ANULUJ"}, {"btnWybierz", "D_OK"}}},
    };
    for (const auto &c : przypadki) {
        // The window is owned here although the list may be its parent. It is deleted first, at
        // the end of the pass, and a deleted Qt object removes itself from its parent.
        std::unique_ptr<QWidget> okno(c.otworz());
        EXPECT_EQ(testenv::wrongFaces(okno.get(), TdmMain::sPlikPrzyciskow, c.twarze), QStringList()) << c.okno;
    }
}

// For each window the loop opens it, checks its title and faces, presses its help button, then
// closes it and waits until the list is enabled again, because the next window is opened from the
// list.
TEST_F(Okna, EveryWindowsHelpButtonOpensTheTransfersPageAndItsButtonsWearTheirFaces)
{
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    const struct {
        const char *okno;
        std::function<QWidget *()> otworz;
        // Called after otworz, since most rows reach their button through a global pointer that is
        // set only while the window is open.
        std::function<QWidget *()> przed; // the button the help button stands after
        QList<std::pair<const char *, const char *>> twarze;
    } przypadki[] = {
        {"Przelewy ", [&]() -> QWidget * { return l; }, [&]() -> QWidget * { return l->spbWydruk; }, {}},
        {"Przelew-Dopis",
         [&]() -> QWidget * {
             l->btnDodajClick();
             return frmPrzelewyDane;
         },
         [] () -> QWidget * { return frmPrzelewyDane->btnAnuluj; },
         {{"btnAnuluj", "D_ANULUJ"}, {"btnZapisz", "D_ZAPISZ"}}},
        {"Wystawianie przelewów",
         [&]() -> QWidget * {
             auto *o = new TfrmWystawPrzelewy(l);
             // The window is created on the heap without an owner in the test, so closing it at
             // the end of the pass must also delete it.
             o->setAttribute(Qt::WA_DeleteOnClose);
             o->show();
             return o;
         },
         [] () -> QWidget * { return frmWystawPrzelewy->btnAnuluj; },
         {{"btnAnuluj", "D_ANULUJ"}, {"btnWybierz", "D_WYBIERZ"}}},
        {"Przelewy-zrealizowane",
         [&]() -> QWidget * {
             l->spbZrealizowaneClick();
             return frmZrealizowane;
         },
         [] () -> QWidget * { return frmZrealizowane->spbWydruk; }, {}},
        {"Wybierz przelewy z dnia:",
         [&]() -> QWidget * {
             // This row opens two windows, the executed transfers and the choice of a batch over
             // them; the loop's clean-up has to close both.
             l->spbZrealizowaneClick();
             frmZrealizowane->spbBankClick();
             return frmWyborWystawione;
         },
         [] () -> QWidget * { return frmWyborWystawione->btnAnuluj; },
         {{"btnAnuluj", "D_ANULUJ"}, {"btnWybierz", "D_WYBIERZ"}}},
    };
    for (const auto &c : przypadki) {
        QWidget *okno = c.otworz();
        ASSERT_NE(okno, nullptr) << c.okno;
        QApplication::processEvents();
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8(c.okno));
        EXPECT_EQ(testenv::wrongFaces(okno, TdmMain::sPlikPrzyciskow, c.twarze), QStringList()) << c.okno;
        auto *pomoc = okno->findChild<QToolButton *>(QStringLiteral("btnHelp"));
        ASSERT_NE(pomoc, nullptr) << c.okno;
        EXPECT_TRUE(pomoc->isVisible()) << c.okno;
        QWidget *przed = c.przed();
        // Positions are taken relative to the window, so the comparison holds whatever panels the
        // two buttons lie on.
        EXPECT_GT(pomoc->mapTo(okno, QPoint()).x(), przed->mapTo(okno, QPoint()).x()) << c.okno;
        pomoc->click();
        ui::HelpWindow *strona = ui::HelpWindow::instance();
        ASSERT_NE(strona, nullptr) << c.okno;
        EXPECT_EQ(strona->topic(), QStringLiteral("HTML/Przelewy.html")) << c.okno;
        delete strona;
        // The list is the first row's window and the base of the others, so it is left open.
        if (okno != l) {
            if (okno == frmPrzelewyDane)
                frmPrzelewyDane->btnAnulujClick();
            else
                okno->close();
            // Closes the executed transfers that remain under the choice of a batch. Deferred
            // deletions are then sent, so the global pointers are current for the next row.
            if (frmZrealizowane)
                frmZrealizowane->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(l->isEnabled()) << c.okno << " gives the list back";
    }
}

// The report's choices open over the disabled list as a working window of their own, so the
// counterparty list can be opened from them: the one chosen there is the report's, with its
// short name and full name shown; a list closed without a choice keeps the one the short name
// names; a click into the short name chooses "Wybrany kontrahent", one into the date the due-date
// limit; closing gives the list back.
TEST_F(Okna, TheReportsCounterpartyIsChosenFromTheCounterpartyList)
{
    // A second counterparty, so that the one chosen from the list can be told apart from ALFA.
    const int b = p.kontrahent(QStringLiteral("KB"), QStringLiteral("Beta Żuraw"), QStringLiteral("BETA"));
    p.kontoBankowe(b, kKontoB);
    CKontrahent kontrahenci; // the counterparties' module, as JV has it
    TfrmPrzelewy *l = lista();
    ASSERT_NE(l, nullptr);
    l->spbWydruk->click();
    QApplication::processEvents();
    TfrmZestawieniaPrzelewow *o = frmZestawieniaPrzelewow;
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isMdiChild());
    EXPECT_EQ(o->caption(), QStringLiteral("Przelewy-Zestawienia"));
    EXPECT_FALSE(l->isEnabled());
    EXPECT_FALSE(l->close()) << "the list stays while its report's choices are open";

    QTest::mouseClick(o->edtSkrot, Qt::LeftButton);
    EXPECT_EQ(o->rgCzyWybranyKontrahent->itemIndex(), 1);
    // Put back to the first item, so that the value 1 found after the choice below must come from
    // the choice and not from this click.
    o->rgCzyWybranyKontrahent->setItemIndex(0);
    ASSERT_TRUE(o->DateTimePickerTermin->isVisible()) << "the date shows when the window opens";
    // A date field keeps a line edit inside it, and that child is what receives the user's click.
    QTest::mouseClick(o->DateTimePickerTermin->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(o->rgCzyTermin->itemIndex(), 1) << "a click into the date chooses the limit";

    o->spbDajKontrahenta->click();
    QApplication::processEvents();
    // The counterparty list opens as a child of the main window, so the active child is how the
    // test gets hold of it.
    auto *wybor = qobject_cast<TfrmKontrahent *>(glowne->activeMdiChild());
    ASSERT_NE(wybor, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(o->isEnabled());
    ASSERT_TRUE(wybor->queData->locate(QStringLiteral("ID"), b));
    wybor->actWybierz->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(o->isEnabled());
    EXPECT_EQ(o->edtSkrot->text(), QStringLiteral("BETA"));
    EXPECT_EQ(o->lbNazwaKontrahenta->text(), QStringLiteral("Beta Żuraw"));
    EXPECT_EQ(o->rgCzyWybranyKontrahent->itemIndex(), 1);
    raportprzelewow::Wybor w;
    // The labels could be right while the report still used another counterparty, so the choice is
    // also read as the report receives it.
    ASSERT_TRUE(o->bWybor(&w));
    EXPECT_EQ(w.iKontrahent, b);

    o->spbDajKontrahenta->click();
    QApplication::processEvents();
    wybor = qobject_cast<TfrmKontrahent *>(glowne->activeMdiChild());
    ASSERT_NE(wybor, nullptr);
    // Leaving the list without a choice must keep the id, the name and the enabled window from the
    // first choice.
    wybor->actAnuluj->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(o->iIdKontrahenta, b) << "closed without a choice";
    EXPECT_EQ(o->lbNazwaKontrahenta->text(), QStringLiteral("Beta Żuraw"));

    o->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmZestawieniaPrzelewow, nullptr);
    EXPECT_TRUE(l->isEnabled());
}

// The counterparty's card opened on its bank accounts from the editor: the account chosen there
// becomes the order's, with the debit account built again; with no counterparty it says so.
TEST_F(Okna, TheCounterpartysCardGivesTheOrderItsAccount)
{
    // ALFA gets a second account, so the card has something to choose besides the one the editor
    // takes first.
    const int drugie = p.kontoBankowe(a, kKontoB, QStringLiteral("mBank"));
    CKontrahent kontrahenci; // the counterparties' module, as JV has it
    TfrmPrzelewy *l = lista();
    l->btnDodajClick();
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    ASSERT_NE(ed, nullptr);
    p.boxes.clear();
    ed->spbKonto->click();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Najpierw wybierz kontrahenta przelewu")});

    ASSERT_TRUE(ed->bUstawKontrahenta(QStringLiteral("SKROT"), QStringLiteral("ALFA")));
    // The data of an entry in the bank box is a list whose first value is the account's id.
    EXPECT_EQ(ed->cmbBank->currentData().toList().value(0).toInt(), kontoA) << "the first account";
    // A wrong debit account is typed in on purpose: only a rebuild after the choice can bring back
    // 202-KA, checked at the end.
    ed->DBEdit6->setText(QStringLiteral("inne"));
    ed->spbKonto->click();
    QApplication::processEvents();
    auto *karta = qobject_cast<TEdycjaKontrahenta *>(glowne->activeMdiChild());
    ASSERT_NE(karta, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ed->isEnabled());
    // The second account chosen on the card's page of accounts.
    if (!karta->queBank->active())
        karta->queBank->open();
    ASSERT_TRUE(karta->queBank->locate(QStringLiteral("ID"), drugie));
    karta->actWybierzExecute();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ed->isEnabled());
    // The new account must arrive in all three places: the bank box, the bank's name and the debit
    // account.
    EXPECT_EQ(ed->cmbBank->currentData().toList().value(0).toInt(), drugie);
    EXPECT_EQ(ed->DBEdit8->text(), QStringLiteral("mBank"));
    EXPECT_EQ(ed->DBEdit6->text(), QStringLiteral("202-KA"));
}
