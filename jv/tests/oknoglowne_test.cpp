// The main window: menu state around a login, the module objects' order, logout with open
// windows, shut-down, the two bars, the status bar and the About window.

#include "program.h"

#include "shell/pasekstanu.h"
#include "shell/taboutbox.h"
#include "jv/ustawienia.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <sys/settings.h>
#include <ui/gauge.h>
#include <ui/mdi.h>
#include <ui/helpwindow.h>
#include <ui/tabcontrol.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testenv::Button;
using testenv::Icon;

// What the session commands look like in one state.
void sprawdzMenu(jv::TMainForm &o, bool zalogowany)
{
    // The expected value is the login state itself, so the same loop demands nine enabled menus
    // while someone is logged in and nine disabled ones before a login and after a logout.
    for (const char *m : {"&JV", "&Kartoteki", "&Zestawienia JV", "&Rozrachunki", "Faktury", "&VAT", "&Okno", "Przelewy",
                          "Sprawozdania"})
        EXPECT_EQ(o.menu(QString::fromUtf8(m))->menuAction()->isEnabled(), zalogowany) << m;
    EXPECT_EQ(o.akcja(QStringLiteral("actWyloguj"))->isEnabled(), zalogowany);
    EXPECT_EQ(o.akcja(QStringLiteral("actPomoc"))->isEnabled(), zalogowany);
    // The login item is the inverse of the logout item: in either state exactly one of the two can
    // be chosen.
    EXPECT_EQ(o.akcja(QStringLiteral("actLogowanie"))->isEnabled(), !zalogowany);
    // Always there, whatever the state.
    for (const char *a : {"actWyjscie", "actMinimalizacja", "actSystemArch", "actSystemPrzywroc", "actPasekNaw",
                          "actPasekOkno", "actOProgramie", "Temp1"})
        EXPECT_TRUE(o.akcja(QString::fromLatin1(a))->isEnabled()) << a;
}

// Checks one window in three states in a row, so an item that a login enables and the logout
// forgets to disable again fails at the last call.
TEST(MainWindow, MenusFollowTheLoginAndLogout)
{
    program::Program p;
    p.uruchom();
    sprawdzMenu(*p.okno, false);
    // Panel texts are compared exactly, spaces included. These are the start-up texts; a logout
    // leaves different ones, such as "Nieznany" in panel 0, which the Logout test checks.
    EXPECT_EQ(p.okno->StatusBar->text(0), QStringLiteral(" Nieokreślony użytkownik "));
    EXPECT_EQ(p.okno->StatusBar->text(2), QStringLiteral("Baza danych programu"));
    EXPECT_EQ(p.okno->StatusBar->text(3), QStringLiteral("Przedzial obrachunkowy"));
    EXPECT_EQ(p.okno->mmiJVDzial->text(), QStringLiteral("Dzial&y"));
    p.zalogujAdmina();
    ASSERT_NE(dmMain, nullptr);
    sprawdzMenu(*p.okno, true);
    EXPECT_TRUE(p.okno->bWyloguj());
    sprawdzMenu(*p.okno, false);
}

// The classification dictionaries and the ledger tasks are offered only where the ledger's
// settings turn them on; the menu state of a login does not switch them back.
TEST(MainWindow, ClassificationAndTaskItemsFollowTheLedgerSettings)
{
    // The cases turn on neither setting, then each one alone, so an item tied to the wrong setting
    // shows up. With {1, 0} the Dzial and Paragraf items must be enabled and the Wydzial item
    // disabled.
    struct Przypadek {
        int paragraf, zadanie;
    };
    for (const Przypadek &c : {Przypadek{0, 0}, Przypadek{1, 0}, Przypadek{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "POKAZ_PARAGRAF " << c.paragraf << " POKAZ_JV_ZADANIE " << c.zadanie);
        program::Program p;
        // Written before the program starts and logs in, so the login already finds the new
        // values. The statement has no WHERE and sets every row of the table.
        testenv::runStatement(p.inst.companyDb, QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_PARAGRAF = %1, "
                                                               "POKAZ_JV_ZADANIE = %2")
                                                    .arg(c.paragraf)
                                                    .arg(c.zadanie));
        p.uruchom();
        p.zalogujAdmina();
        // The pointer alone does not prove a login, because the login action creates the session
        // object before anyone has given a password. The null test has to come first, as the
        // second half dereferences the pointer.
        ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
        EXPECT_EQ(p.okno->mmiJVDzial->isEnabled(), c.paragraf == 1);
        EXPECT_EQ(p.okno->mmiJVParagraf->isEnabled(), c.paragraf == 1);
        EXPECT_EQ(p.okno->mmiJVWydzial->isEnabled(), c.zadanie == 1);
    }
}

// The windows the menu keeps to one each: choosing an item again, after another window came to
// the front, brings its open window back instead of opening a second one.
TEST(MainWindow, ASecondChoiceBringsTheOpenWindowForward)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    // Each pair is a menu action's object name and the form class name its window reports. The
    // class name is what the counting and the front-window check below compare.
    const std::pair<const char *, const char *> pozycje[] = {
        {"actFakturyZestawienieFaktur", "TfrmZestawieniaFaktury"}, {"actFakturyZestawieniaPZ", "TfrmZestawienia"},
        {"actVatSlownikiRejestrow", "TfrmSlownikRejestrow"},       {"actVatSlownikiGrupy", "TfrmGrupyRejestru"},
        {"actVatSlownikiStawki", "TfrmStawkiVat"},                 {"actVatTabDekretacji", "TfrmSlownikDekrety"},
        {"actVatParametry", "TfrmREParametry"},                    {"actSprawozVat7", "TfrmVAT7"},
        {"actSprawozCIT2", "TfrmCIT2"},                            {"actSprawozBilans", "TfrmBilans"},
    };
    // Counts the open windows of one class; each comparison adds 0 or 1, so a second copy of a
    // window gives 2.
    const auto otwarte = [&p](const QString &klasa) {
        int n = 0;
        for (ui::MdiChild *c : p.okno->mdiChildrenInOpeningOrder())
            n += c->formClassName() == klasa;
        return n;
    };
    // With no active child this returns an empty string, so a comparison with a class name fails
    // as a normal test failure instead of dereferencing null.
    const auto aktywne = [&p] {
        ui::MdiChild *c = p.okno->activeMdiChild();
        return c ? c->formClassName() : QString();
    };
    for (const auto &[akcja, klasa] : pozycje) {
        SCOPED_TRACE(akcja);
        const QString sKlasa = QString::fromLatin1(klasa);
        p.okno->akcja(QString::fromLatin1(akcja))->trigger();
        QCoreApplication::processEvents();
        // A failure prints the message boxes collected so far, since a window that did not open
        // may have said why in one of them.
        ASSERT_EQ(otwarte(sKlasa), 1) << p.boxes.texts().join('|').toStdString();
        // Another window comes to the front, then the item is chosen again.
        p.okno->akcja(QStringLiteral("actPlanKont"))->trigger();
        QCoreApplication::processEvents();
        // Must hold before the item is chosen again. If the item's own window were still in front,
        // the last check would pass even if the second trigger did nothing.
        ASSERT_EQ(aktywne(), QStringLiteral("TfrmPlanKont"));
        p.okno->akcja(QString::fromLatin1(akcja))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(otwarte(sKlasa), 1);
        EXPECT_EQ(aktywne(), sKlasa);
        // Sets the reply for a question a closing window may raise, before closeAllChildren can
        // raise it.
        p.boxes.setFallback(Button::No);
        p.okno->closeAllChildren();
        QCoreApplication::processEvents();
        // Stops the test if a window stays open, because the next item has to start from an empty
        // main window.
        ASSERT_EQ(p.okno->mdiChildCount(), 0) << p.boxes.texts().join('|').toStdString();
    }
}

TEST(MainWindow, HelpShowsTheStartPageOfTheLocalHelp)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    p.okno->akcja(QStringLiteral("actPomoc"))->trigger();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_TRUE(pomoc->pageFound()) << qPrintable(pomoc->topic());
    EXPECT_TRUE(pomoc->pageFile().endsWith(QStringLiteral("index.html"))) << qPrintable(pomoc->pageFile());
    // The help window is reached through a static instance() and not through p, so the test
    // deletes it itself, before the logout. The pointer must not be used afterwards.
    delete pomoc;
    EXPECT_TRUE(p.okno->bWyloguj());
}

// The module objects stand in for the libraries (program::podlaczModuly).
using program::Dziennik;

// The journal gets a "+" entry when a module is created and a "-" entry when one is deleted.
// Comparing whole lists checks the order and also that no entry is missing, doubled or extra.
TEST(Modules, AreCreatedInTheLoadingOrderAndDeletedInTheTeardownOrder)
{
    Dziennik d; // outlives the program, whose libraries write into it as they go
    program::Program p;
    p.zalogujZModulami(d);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    EXPECT_EQ(d.wpisy, (QStringList{
                           QStringLiteral("+rep 6 postęp [ Moduł wydruki]"),
                           QStringLiteral("+kartoteka 16 postęp [ Biblioteka słowników i kratotek]"),
                           QStringLiteral("+kontrahent 32 postęp [ Biblioteka obsługi kontrahentów]"),
                           QStringLiteral("+finanse 48 postęp [ Moduł JV]"),
                           QStringLiteral("+rejestr 64 [ Moduł rejestr VAT]"),
                           QStringLiteral("+przelew 80 [ Moduł przelewy bankowe]"),
                           QStringLiteral("+zestawienia 85 [ Moduł Zestawienia]"),
                           QStringLiteral("+materialowka 90 [ Moduł Materialowka]"),
                       }));
    // 90 is the number in the last module's journal entry, so the gauge stays where the last load
    // left it.
    EXPECT_EQ(p.okno->cgBiblioteka->progress(), 90) << "the gauge never shows 100";
    for (int i = 0; i < shell::kLiczbaModulow; ++i)
        EXPECT_NE(p.okno->modul(shell::Slot(i)), nullptr);

    // Emptied so that the next comparison sees only the deletions.
    d.wpisy.clear();
    EXPECT_TRUE(p.okno->bWyloguj());
    // The teardown order is not the loading order reversed: rep is loaded first and goes last, but
    // kontrahent is loaded third and goes first. Neither list can be derived from the other.
    EXPECT_EQ(d.wpisy, (QStringList{QStringLiteral("-kontrahent"), QStringLiteral("-finanse"), QStringLiteral("-kartoteka"),
                                    QStringLiteral("-rejestr"), QStringLiteral("-przelew"), QStringLiteral("-zestawienia"),
                                    QStringLiteral("-materialowka"), QStringLiteral("-rep")}))
        << "every module goes while its session still exists";
    EXPECT_EQ(dmMain, nullptr);
    // Deleting the modules is not enough; the window must also clear each slot, or modul() would
    // hand out a pointer to a deleted object.
    for (int i = 0; i < shell::kLiczbaModulow; ++i)
        EXPECT_EQ(p.okno->modul(shell::Slot(i)), nullptr);
}

// One module refuses to be deleted. The logout must report it, stop deleting modules there and
// still finish, with the session gone and the usual message shown.
TEST(Modules, AModuleThatFailsToGoIsNamedAndTheLogoutStillEndsTheSession)
{
    Dziennik d; // outlives the program, whose libraries write into it as they go
    program::Program p;
    // Names the module that fails, by its journal name. The error box below calls the same module
    // "dictionaries", so the two texts differ on purpose of the check.
    d.sPsuty = QStringLiteral("kartoteka");
    p.zalogujZModulami(d);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    d.wpisy.clear();
    p.boxes.clear();
    EXPECT_TRUE(p.okno->bWyloguj());
    // kartoteka is third in the teardown order, so only the two before it are logged; the failing
    // module leaves no "-" entry of its own.
    EXPECT_EQ(d.wpisy, (QStringList{QStringLiteral("-kontrahent"), QStringLiteral("-finanse")}))
        << "the modules after the failing one are not deleted";
    // The order counts: the error box comes first, the ordinary logout message second. The assert
    // also protects the indexing below.
    ASSERT_EQ(p.boxes.count(), 2);
    EXPECT_EQ(p.boxes.boxes()[0].text, QStringLiteral("Błąd podczas zamykania modulu : dictionaries\n\nnie chce odejść"));
    EXPECT_EQ(p.boxes.boxes()[1].text, QStringLiteral("Zostałeś wylogowany z systemu "));
    // The window's own pointer and the global one are separate variables, and both must be null
    // after the logout.
    EXPECT_EQ(p.okno->dane, nullptr);
    EXPECT_EQ(dmMain, nullptr);
}

// A working window for the tests. Its form class name and caption come from the caller, and with
// odmawia set it refuses every request to close.
class Okno : public ui::MdiChild {
public:
    Okno(const QString &klasa, const QString &tytul, bool odmawia = false)
        : ui::MdiChild(klasa), m_odmawia(odmawia)
    {
        setCaption(tytul);
    }
    // Returning false is how the window vetoes its closing; the logout is expected to remove it
    // regardless.
    bool canClose() override { return !m_odmawia; }

private:
    bool m_odmawia;
};

TEST(Logout, ClosesEveryWindowShowsItsMessageOnceAndTheNextLoginGetsANewSession)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    // A QPointer becomes null when its object is destroyed, which lets the test tell a deleted
    // window from one that is merely hidden, without touching freed memory.
    QList<QPointer<ui::MdiChild>> okna;
    for (int i = 0; i < 3; ++i) {
        // Only the middle window (i == 1) refuses to close, so there is a willing one on each side
        // of it and a logout that stopped at the refusal would leave windows behind.
        auto *o = new Okno(QStringLiteral("TfrmTest%1").arg(i), QStringLiteral("Okno %1").arg(i), i == 1);
        o->showAsMdiChild(p.okno.get());
        // Showing the window and giving it a tab are two separate calls here; the two counts below
        // confirm that both took effect for all three windows.
        dmMain->vAddWindowTab(o);
        okna << o;
    }
    ASSERT_EQ(p.okno->mdiChildCount(), 3);
    EXPECT_EQ(p.okno->tabWindowControl->count(), 3);
    // Marks this particular session object. Comparing addresses later would prove little, as a new
    // object may be given the memory of the old one.
    dmMain->setProperty("znacznik", 1);
    p.boxes.clear();

    EXPECT_TRUE(p.okno->bWyloguj());
    QApplication::processEvents();
    for (const auto &o : okna)
        EXPECT_TRUE(o.isNull()) << "a window that refuses to close goes all the same";
    EXPECT_EQ(p.okno->mdiChildCount(), 0);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Zostałeś wylogowany z systemu "));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Wylogowany"));
    EXPECT_EQ(p.boxes.last().icon, Icon::Information);
    EXPECT_EQ(p.okno->StatusBar->text(0), QStringLiteral("Nieznany"));
    EXPECT_EQ(p.okno->StatusBar->text(1), p.inst.adminDb);
    EXPECT_EQ(p.okno->StatusBar->text(2), QStringLiteral("Nieokrślona baza danych"));
    EXPECT_EQ(p.okno->StatusBar->text(3), QString());
    EXPECT_EQ(p.okno->StatusBar->text(4), QString());
    EXPECT_TRUE(p.okno->dbAdmin->connected()) << "the window's own connection stays";
    EXPECT_FALSE(p.okno->bWyloguj()) << "nobody left to log out";

    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    ASSERT_NE(dmMain, nullptr);
    // A dynamic property that was never set reads back as an invalid QVariant, so a valid one
    // would mean the old session object is still in use.
    EXPECT_FALSE(dmMain->property("znacznik").isValid()) << "a new session object, nothing of the old one";
    p.zalogujAdmina();
    EXPECT_TRUE(dmMain->PobierzZalogowany());
}

TEST(ShutDown, SavesTheBarSwitchesBeforeAskingAndNoKeepsTheProgram)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_NE(dmMain, nullptr);
    // Switches one bar off and leaves the other on, so the two saved values differ and a mix-up of
    // their registry names would be noticed.
    p.okno->akcja(QStringLiteral("actPasekOkno"))->trigger();
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actPasekOkno"))->isChecked());

    p.boxes.clear();
    // The answer has to be queued before close(), because the question is asked and answered
    // inside that call.
    p.boxes.answer(Button::No);
    p.okno->close();
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral(" Czy na pewno chcesz zakończyć działanie programu ?"));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(p.boxes.last().icon, Icon::Warning);
    EXPECT_FALSE(p.okno->bZakonczony());
    EXPECT_NE(dmMain, nullptr);
    {
        // Read right after the refused shut-down: the values are already stored although the
        // answer was No. The block ends the registry object before the window is used again.
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly(jv::kKluczJV));
        EXPECT_EQ(r.readString(QStringLiteral("PasekNaw")), QStringLiteral("true"));
        EXPECT_EQ(r.readString(QStringLiteral("PasekOkno")), QStringLiteral("false"));
    }

    // The same question once more, this time confirmed: the window reports itself finished and the
    // session is gone.
    p.boxes.answer(Button::Yes);
    p.okno->close();
    EXPECT_TRUE(p.okno->bZakonczony());
    EXPECT_EQ(dmMain, nullptr);

    // The next start applies the switch, whatever its letter case.
    {
        sys::Registry w(sys::Root::CurrentUser);
        ASSERT_TRUE(w.openKey(jv::kKluczJV, false));
        // Written after the window has closed, since closing saves the switches and would
        // overwrite it. The stored value was "true", so a bar that is off at the next start proves
        // that "FaLsE" was read as false.
        w.writeString(QStringLiteral("PasekNaw"), QStringLiteral("FaLsE"));
    }
    // The old window is destroyed first, then uruchom() makes a new one within the same Program.
    p.okno.reset();
    p.uruchom();
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actPasekNaw"))->isChecked());
    // isHidden() reports whether the widget itself was hidden. It is used instead of !isVisible(),
    // which is also true for a widget whose parent is not shown.
    EXPECT_TRUE(p.okno->pnlOkno->isHidden());
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actPasekOkno"))->isChecked());
    EXPECT_TRUE(p.okno->pnlWindowControl->isHidden());
}

TEST(ShutDown, WhileLoggedOutAsksAndEndsWithoutASession)
{
    program::Program p;
    p.uruchom();
    // Cancels the login by calling the button's handler directly. uruchom() has to run first,
    // because frmWelcome is used here without a null check.
    shell::frmWelcome->btnAnulujClick();
    p.czekajNaLogowanie();
    // Drops the boxes raised so far, so the count of one below stands for the closing question
    // alone.
    p.boxes.clear();
    p.boxes.answer(Button::Yes);
    p.okno->close();
    EXPECT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.okno->bZakonczony());
    EXPECT_EQ(dmMain, nullptr);
}

TEST(Bars, TogglingBothOffAndOnKeepsTheCaptionAboveTheTabs)
{
    program::Program p;
    p.uruchom();
    jv::TMainForm &o = *p.okno;
    // The bars go off with the caption first and come back with the tabs first. A layout that
    // simply placed the bars in the order they are shown would then put the tabs on top.
    o.akcja(QStringLiteral("actPasekNaw"))->trigger();
    o.akcja(QStringLiteral("actPasekOkno"))->trigger();
    EXPECT_TRUE(o.pnlOkno->isHidden());
    EXPECT_TRUE(o.pnlWindowControl->isHidden());
    // On again in the other order.
    o.akcja(QStringLiteral("actPasekOkno"))->trigger();
    o.akcja(QStringLiteral("actPasekNaw"))->trigger();
    // Lets the pending layout events run, because the positions compared below are only valid once
    // the layout has been applied.
    QApplication::processEvents();
    EXPECT_TRUE(o.akcja(QStringLiteral("actPasekNaw"))->isChecked());
    EXPECT_TRUE(o.akcja(QStringLiteral("actPasekOkno"))->isChecked());
    ASSERT_TRUE(o.pnlOkno->isVisible());
    ASSERT_TRUE(o.pnlWindowControl->isVisible());
    EXPECT_LT(o.pnlOkno->geometry().top(), o.pnlWindowControl->geometry().top());

    // A hidden main window ignores the switches.
    o.hide();
    // The switch was on before the trigger and must still be on after it, so the toggle may not
    // stick while the window is hidden.
    o.akcja(QStringLiteral("actPasekNaw"))->trigger();
    EXPECT_TRUE(o.akcja(QStringLiteral("actPasekNaw"))->isChecked());
}

TEST(StatusBar, EachClickFindsOnePanel)
{
    // The widths put the panel starts at 0, 300, 500, 700 and 750 and the end at 800. A boundary
    // belongs to the panel on its right: 299 is panel 0, 300 is panel 1, and 800, past the last
    // panel, gives -1.
    shell::PasekStanu s({300, 200, 200, 50, 50});
    const std::pair<int, int> przypadki[] = {{0, 0}, {299, 0}, {300, 1}, {499, 1}, {500, 2}, {700, 3}, {749, 3},
                                             {750, 4}, {799, 4}, {800, -1}};
    for (const auto &[x, panel] : przypadki)
        EXPECT_EQ(s.panelAt(x), panel) << "x = " << x;
}

TEST(StatusBar, PeriodAndPasswordPanelsOpenTheirDialogsOnlyWithASession)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_NE(dmMain, nullptr);
    auto *o = new Okno(QStringLiteral("TfrmTest"), QStringLiteral("Otwarte"));
    o->showAsMdiChild(p.okno.get());
    // With a window open both dialogs refuse with the session's warning: the panel reached them.
    const QString odmowa = QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!.");
    // Panel numbers go straight to the handler, so no mouse position is involved. The boxes are
    // cleared on each turn, so one box per panel is counted.
    for (int panel : {0, 1, 3, 4}) {
        p.boxes.clear();
        p.okno->StatusBarMouseDown(panel, QPoint());
        ASSERT_EQ(p.boxes.count(), 1) << "panel " << panel;
        EXPECT_EQ(p.boxes.last().text, odmowa);
    }
    p.boxes.clear();
    p.okno->StatusBarMouseDown(2, QPoint());
    EXPECT_EQ(p.boxes.count(), 0) << "the database panel has no click";
}

// Follows the restore action from start to end: password dialog, restore window, then a new
// connection. The restore window is cancelled, so no database is replaced.
TEST(Restore, LogsOutOpensTheRestoreWindowAndConnectsAgain)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    dmMain->setProperty("znacznik", 1);
    // Copied before the action runs, because the logout it causes destroys the session that holds
    // the path.
    const QString baza = dmMain->sPlikBazy;
    const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "masterkey");
    // Both dialog handlers are set up before the trigger, since the action runs through the
    // dialogs and the checks below it need their results.
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        // An unchecked cast: it relies on the object name given above belonging to a dialog of
        // this class.
        auto *okno = static_cast<TfrmHasloSysdba *>(d);
        okno->edtHaslo->setText(QStringLiteral("masterkey"));
        okno->actOkExecute();
    });
    QString trybOkna, bazaOkna;
    // Starts as true, so the later check can pass only if the handler ran and found no session.
    bool sesjaWTrakcie = true;
    auto przywroc = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *okno = static_cast<TfrmBackupRestore *>(d);
        trybOkna = okno->windowTitle();
        bazaOkna = okno->edtBaza->text();
        sesjaWTrakcie = dmMain != nullptr;
        okno->reject();
    });
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actSystemPrzywroc"))->trigger();

    EXPECT_TRUE(haslo.fired());
    // Asserted because the captured title, path and flag mean nothing unless the restore window
    // was shown.
    ASSERT_TRUE(przywroc.fired());
    EXPECT_EQ(trybOkna, QStringLiteral("Odtworzenie bazy danych."));
    EXPECT_EQ(bazaOkna, baza);
    EXPECT_FALSE(sesjaWTrakcie) << "the database is restored with nobody logged in";
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Zostałeś wylogowany z systemu ")));
    ASSERT_NE(dmMain, nullptr) << "the login action connects again";
    EXPECT_FALSE(dmMain->property("znacznik").isValid());
    EXPECT_NE(shell::frmWelcome, nullptr);
}

// Replacing the books needs the special right of backup operations: an ordinary user without
// it is told so and stays logged in, with no password asked.
TEST(Restore, AnOrdinaryUserWithoutTheBackupRightIsRefused)
{
    program::Program p;
    // The new user's id is kept for the INSERT below, where it is bound to the placeholder.
    const int jan = p.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("haslo-jana"));
    p.uruchom();
    p.zaloguj(QStringLiteral("JAN"), QStringLiteral("haslo-jana"));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "masterkey");
    // One watcher serves both halves of the test: it must not have fired after the refusal and
    // must have fired after the right is granted. It cancels the dialog, so the restore goes no
    // further.
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) { d->reject(); });
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actSystemPrzywroc"))->trigger();
    EXPECT_FALSE(haslo.fired());
    ASSERT_EQ(p.boxes.count(), 1) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 12.")));
    EXPECT_TRUE(dmMain && dmMain->PobierzZalogowany()) << "a refusal logs nobody out";

    // With the right granted the restore goes on to the password.
    p.admin(QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                           "SELECT GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, ?, 1 FROM AD_UPRAWNIENIA WHERE NUMER = 12"),
            {jan});
    // The user has not logged in again since the right was added, so the action must see a right
    // granted during a running session.
    p.okno->akcja(QStringLiteral("actSystemPrzywroc"))->trigger();
    EXPECT_TRUE(haslo.fired());
}

// Every window the menus open asks for its class's rights; for an ordinary user without any
// window rights each is known to the window catalogue, so none is refused.
TEST(Rights, EveryWindowTheMenusOpenIsInTheWindowCatalogue)
{
    program::Program p;
    p.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    p.uruchom();
    p.zaloguj(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    p.boxes.clear();
    // A dialog an item opens is cancelled; a working window is closed again.
    QTimer zamykanie;
    // An item may open a modal dialog and block inside trigger(). The timer still fires in the
    // dialog's own event loop and dismisses the active one; nested dialogs go one per tick.
    QObject::connect(&zamykanie, &QTimer::timeout, [] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        }
    });
    zamykanie.start(50);
    QStringList otwarte;
    // Declared as std::function because the lambda calls itself for submenus, which a plain auto
    // variable could not do by capture.
    std::function<void(QMenu *, const QString &)> przejdz = [&](QMenu *menu, const QString &sciezka) {
        for (QAction *a : menu->actions()) {
            // Checkable items are skipped along with separators and disabled ones, so the walk
            // does not flip any switch.
            if (a->isSeparator() || !a->isEnabled() || a->isCheckable())
                continue;
            QString tekst = a->text();
            tekst.remove(QLatin1Char('&'));
            // An item with a submenu is walked and not triggered; its caption joins the path that
            // a failure prints.
            if (QMenu *pod = a->menu()) {
                przejdz(pod, sciezka + QStringLiteral(" › ") + tekst);
                continue;
            }
            // Remembers the box count so that only this item's boxes are examined: with 3 before
            // and 5 after, the loop looks at indexes 3 and 4.
            const qsizetype przed = p.boxes.count();
            a->trigger();
            QApplication::processEvents();
            for (qsizetype i = przed; i < p.boxes.count(); ++i)
                EXPECT_NE(p.boxes.boxes()[i].caption, QStringLiteral("Brak uprawnień")) << qPrintable(sciezka + QStringLiteral(" › ") + tekst);
            otwarte << tekst;
            for (ui::MdiChild *c : p.okno->mdiChildren())
                c->close();
            QApplication::processEvents();
        }
    };
    for (QAction *a : p.okno->menuBar()->actions()) {
        QString tytul = a->text();
        tytul.remove(QLatin1Char('&'));
        // The system menu logs out and ends the program; the window menu arranges windows.
        if (a->menu() && tytul != QStringLiteral("System") && tytul != QStringLiteral("Okno") && a->isEnabled())
            przejdz(a->menu(), tytul);
    }
    // Without a lower bound, a walk that found no enabled items would pass, as it would check
    // nothing. The list counts triggered items, whether or not they opened a window.
    EXPECT_GT(otwarte.size(), 20) << "the walk reached the working menus";
}

TEST(About, BeforeAnyLoginTheProgramsOwnWindowShowsItsDesignVersion)
{
    program::Program p;
    p.uruchom();
    shell::frmWelcome->btnAnulujClick();
    p.czekajNaLogowanie();
    // Removes the session object by hand, so the About action finds none. The pointer is cleared
    // at once, or the window would go on using a deleted object.
    delete p.okno->dane;
    p.okno->dane = nullptr;
    p.okno->akcja(QStringLiteral("actOProgramie"))->trigger();
    ASSERT_NE(shell::AboutBox, nullptr);
    EXPECT_TRUE(shell::AboutBox->isVisible());
    EXPECT_EQ(shell::AboutBox->Version->text(), QStringLiteral("AAA"));
    EXPECT_EQ(shell::AboutBox->ProductName->text(), QStringLiteral("JV"));
    // Kept to show that the OK button only hides the box: the same object is still there after the
    // click, and the second choice shows it again.
    shell::TAboutBox *pierwsze = shell::AboutBox;
    shell::AboutBox->btnOk->click();
    EXPECT_FALSE(pierwsze->isVisible());
    p.okno->akcja(QStringLiteral("actOProgramie"))->trigger();
    EXPECT_EQ(shell::AboutBox, pierwsze) << "made once and shown again";
    // The box hangs on a global pointer and not on p, so it is deleted here and does not carry
    // over into a later test.
    delete shell::AboutBox;
}

} // namespace
