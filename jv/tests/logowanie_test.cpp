// The login window and the login sequence: which users and databases are offered, a wrong
// password, the status bar and settings after a login, and a database that needs an upgrade,
// which is upgraded only after its backup.

#include "program.h"

#include "shell/pasekstanu.h"
#include "jv/ustawienia.h"

#include "administrator/aktualizacjaadmin.h"
#include "administrator/tests/starabazaadmin.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <corelib/session/tfrmzmianahasla.h>
#include <schemaupdate/cupdate.h>
#include <sys/formats.h>
#include <sys/passwords.h>
#include <sys/settings.h>
#include <sys/version.h>
#include <ui/tabcontrol.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QDateEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

using testenv::Button;
using testenv::Icon;

// Lists the entries in display order, so comparing the result with a QStringList checks the
// sorting and the absence of extra entries too. A box with no entries gives an empty list.
QStringList pozycje(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Stores the user and database of the last login under the key the login window takes its proposal
// from, so call it before uruchom(). Both values are always written; an empty one stands for
// nothing remembered. ASSERT_TRUE leaves this helper alone when it fails: the calling test still
// goes on.
void ustawOstatnie(const QString &uzytkownik, const QString &baza)
{
    sys::Registry r(sys::Root::CurrentUser);
    ASSERT_TRUE(r.openKey(shell::kKluczKelm, true));
    r.writeString(QStringLiteral("Uzytkownik"), uzytkownik);
    r.writeString(QStringLiteral("Baza"), baza);
}

// A second registered company database that only the built-in administrator sees.
void dodajDrugaBaze(program::Program &p)
{
    // AKTYWNY is 1 here, so the entry is listed for whoever may see it. The tests list and
    // describe this database but do not log in to it, so its path need not lead to a file.
    p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), 'Archiwum 2009', '/brak/a2009.fdb', 2009, 1, 0, NULL, "
                           "'ADMIN', CURRENT_TIMESTAMP)"));
    // The counterpart with AKTYWNY 0: it must appear in no list, not even the built-in
    // administrator's. The exact list comparisons in the test would show it as an extra entry.
    p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), 'Nieaktywna', '/brak/n.fdb', 2008, 0, 0, NULL, "
                           "'ADMIN', CURRENT_TIMESTAMP)"));
}

TEST(LoginWindow, OffersActiveUsersAndTheDatabasesTheChosenUserMayOpen)
{
    program::Program p;
    // Read before dodajDrugaBaze() runs: the query has no WHERE, so it names the installation's
    // own company just as long as that is the one row in the table.
    const QString firma = p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY")).toString();
    p.dodajUzytkownika(QStringLiteral("KSIEGOWA"), QStringLiteral("Haslo-1"));
    // The third argument false adds a user without access to the company database. With ANNA this
    // shows as an empty database list; this user is also switched off by the next statement.
    p.dodajUzytkownika(QStringLiteral("NIEAKT"), QStringLiteral("Haslo-2"), false);
    p.admin(QStringLiteral("UPDATE AD_UZYTKOWNICY SET AKTYWNY = 0 WHERE LOGIN = 'NIEAKT'"));
    p.dodajUzytkownika(QStringLiteral("ANNA"), QStringLiteral("Haslo-3"), false);
    dodajDrugaBaze(p);
    // The user is one the window can select, while the database is outside her access. The same
    // remembered name serves again below, once ADMIN is chosen.
    ustawOstatnie(QStringLiteral("KSIEGOWA"), QStringLiteral("Archiwum 2009"));
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    shell::TfrmWelcome *w = shell::frmWelcome;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zaloguj do systemu "));

    // The order is part of the check: the users were added as KSIEGOWA, NIEAKT, ANNA but must come
    // out sorted by login, with the inactive one left out.
    EXPECT_EQ(pozycje(w->cmbLogin), (QStringList{QStringLiteral("ADMIN"), QStringLiteral("ANNA"), QStringLiteral("KSIEGOWA")}))
        << "active users by login";
    EXPECT_EQ(w->cmbLogin->currentText(), QStringLiteral("KSIEGOWA"));
    // The remembered database is not one she may open: none is chosen, the first is described.
    EXPECT_EQ(pozycje(w->cmbBaza), QStringList{firma});
    EXPECT_EQ(w->cmbBaza->currentIndex(), -1);
    // The description is the database's path after one leading blank. It is filled in although the
    // index is -1, so the label cannot be taken as proof that a database was chosen.
    EXPECT_EQ(w->lblOpis->text(), QLatin1Char(' ') + p.inst.companyDb);

    w->show();
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(QStringLiteral("ADMIN")));
    EXPECT_EQ(pozycje(w->cmbBaza), (QStringList{QStringLiteral("Archiwum 2009"), firma}))
        << "the built-in administrator sees every active database";
    // Changing the user rebuilds the list and looks for the remembered name again. It was missing
    // from KSIEGOWA's list but is in this one, so it is selected without a further click.
    EXPECT_EQ(w->cmbBaza->currentText(), QStringLiteral("Archiwum 2009"));
    EXPECT_EQ(w->lblOpis->text(), QStringLiteral(" /brak/a2009.fdb"));

    // Going from two entries to none shows that the list is cleared on a change of user and keeps
    // nothing of the administrator's.
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(QStringLiteral("ANNA")));
    EXPECT_TRUE(pozycje(w->cmbBaza).isEmpty()) << "a user without access is offered nothing";
}

TEST(LoginWindow, ARememberedUserThatIsGoneSelectsNobody)
{
    program::Program p;
    // A login that no user has, with no database remembered. Index -1 is then the proof that the
    // window does not fall back on the first user in the list.
    ustawOstatnie(QStringLiteral("ZWOLNIONY"), QString());
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(shell::frmWelcome->cmbLogin->currentIndex(), -1);
    EXPECT_EQ(shell::frmWelcome->cmbBaza->count(), 1) << "an unknown user lists every active database";
}

TEST(Login, AWrongPasswordEndsTheSessionAndTheNextLoginConnectsAnew)
{
    program::Program p;
    p.uruchom();
    TdmMain *pierwszy = dmMain;
    ASSERT_NE(pierwszy, nullptr);
    p.zaloguj(QStringLiteral("ADMIN"), QStringLiteral("zle-haslo"));

    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text,
              QStringLiteral("Logowanie do systemu nie powiodło się. Niepoprawna nazwa użytkownika lub hasło"));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(p.boxes.last().icon, Icon::Information);
    // A refused password destroys the session object, and both pointers to it must be null: the
    // main window's and the global one. Cancelling is different, as there the object stays. Code
    // that runs after a login must therefore test dmMain before using it.
    EXPECT_EQ(p.okno->dane, nullptr);
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_TRUE(p.okno->akcja(QStringLiteral("actLogowanie"))->isEnabled());
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actWyloguj"))->isEnabled());

    // With no session object left, the action has to create one as well as open the window; the
    // two assertions after it check both before the login is tried again.
    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    ASSERT_NE(shell::frmWelcome, nullptr);
    ASSERT_NE(p.okno->dane, nullptr);
    dmMain->setProperty("znacznik", 1);
    p.zalogujAdmina();
    ASSERT_NE(dmMain, nullptr);
    EXPECT_TRUE(dmMain->PobierzZalogowany());
}

// What is typed at start goes into the login window, as it does when System › Logowanie opens it.
TEST(LoginWindow, HasTheKeyboardAtStartAndWhenOpenedAgain)
{
    program::Program p;
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    // Activation and focus arrive as events that can queue further events, so the loop gives them
    // several rounds before the focus is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), shell::frmWelcome);
    EXPECT_EQ(QApplication::focusWidget(), shell::frmWelcome->edtHaslo);
    // Escape closes the window, and czekajNaLogowanie() lets the login sequence finish with it.
    // Without that wait the pointer checked next could still be set.
    QTest::keyClick(shell::frmWelcome->edtHaslo, Qt::Key_Escape);
    p.czekajNaLogowanie();
    ASSERT_EQ(shell::frmWelcome, nullptr);

    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    ASSERT_NE(shell::frmWelcome, nullptr);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), shell::frmWelcome);
    EXPECT_EQ(QApplication::focusWidget(), shell::frmWelcome->edtHaslo);
}

// The login window is a dialog of one size that ends at its buttons: a window manager draws no
// resize handle under them, and no free room is left below them.
TEST(LoginWindow, IsOfOneSizeEndingAtItsButtons)
{
    program::Program p;
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    QCoreApplication::processEvents();
    QWidget *w = shell::frmWelcome;
    // Equal minimum and maximum sizes are how Qt expresses a fixed size. The next check makes sure
    // that the window really has that size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a window manager would draw a resize handle under the buttons";
    EXPECT_EQ(w->size(), w->minimumSize());
    const int dol = std::max(shell::frmWelcome->btnLoguj->geometry().bottom(), shell::frmWelcome->btnAnuluj->geometry().bottom());
    // QRect::bottom() is the last pixel row inside the button, so the window's own last row is
    // height() - 1. With a height of 300 and a bottom margin of 11, the lower button must end at
    // row 288: 300 - 1 - 288 = 11.
    EXPECT_EQ(w->height() - 1 - dol, w->layout()->contentsMargins().bottom());
    QTest::keyClick(shell::frmWelcome->edtHaslo, Qt::Key_Escape);
    p.czekajNaLogowanie();
}

TEST(LoginWindow, EnterLogsInFromThePasswordBoxAndEscapeCancels)
{
    program::Program p;
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    shell::frmWelcome->show();
    QTest::keyClick(shell::frmWelcome->edtHaslo, Qt::Key_Escape);
    p.czekajNaLogowanie();
    EXPECT_EQ(shell::frmWelcome, nullptr);
    // After a cancel the session object still exists, so dmMain can be used here without a null
    // check; it is merely not logged in.
    EXPECT_FALSE(dmMain->PobierzZalogowany());

    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    ASSERT_NE(shell::frmWelcome, nullptr);
    shell::frmWelcome->show();
    shell::frmWelcome->cmbLogin->setCurrentIndex(shell::frmWelcome->cmbLogin->findText(QStringLiteral("ADMIN")));
    // The keys go to the password box itself, and Return is sent there too, so the login is
    // started without touching the button.
    QTest::keyClicks(shell::frmWelcome->edtHaslo, testenv::installationAdminPassword());
    QTest::keyClick(shell::frmWelcome->edtHaslo, Qt::Key_Return);
    p.czekajNaLogowanie();
    ASSERT_NE(dmMain, nullptr);
    EXPECT_TRUE(dmMain->PobierzZalogowany());
    EXPECT_EQ(p.okno->sHaslo, QString()) << "the typed password is not kept after the check";
}

TEST(LoginWindow, AWorkingDateTypedIsTheSessionsDate)
{
    // Typed as a person writes it, over the proposed date, with the year's digits and without.
    struct Case { QString typed; QDate expected; };
    const int rok = testenv::kInstallationYear;
    // The day comes before the month: 05/01 is 5 January. The second case has no separators, 0702
    // followed by the year being 7 February, and the third leaves the year out and must still land
    // in the installation's year.
    const Case cases[] = {{QStringLiteral("05/01/%1").arg(rok), QDate(rok, 1, 5)},
                          {QStringLiteral("0702%1").arg(rok), QDate(rok, 2, 7)},
                          {QStringLiteral("3.3"), QDate(rok, 3, 3)}};
    program::Program p;
    // One program object serves all three cases, started and closed again in each round, so a date
    // left over from one round must not decide the next.
    for (const Case &c : cases) {
        p.uruchom();
        ASSERT_NE(shell::frmWelcome, nullptr);
        shell::TfrmWelcome *w = shell::frmWelcome;
        w->show();
        // 16 December differs from every expected date in both day and month. If the typed text
        // had no effect, the comparison would fail instead of passing by chance.
        w->dtpData->setDate(QDate(rok, 12, 16));
        w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(QStringLiteral("ADMIN")));
        QTest::keyClicks(w->edtHaslo, testenv::installationAdminPassword());
        w->dtpData->setFocus();
        QTest::keyClicks(w->dtpData, c.typed);
        // Return in the date box has to take over the typed text and log in at once, without the
        // focus leaving the box first.
        QTest::keyClick(w->dtpData, Qt::Key_Return);
        p.czekajNaLogowanie();
        ASSERT_NE(dmMain, nullptr);
        ASSERT_TRUE(dmMain->PobierzZalogowany()) << qPrintable(c.typed);
        // The dates are compared as ISO text so that a failure prints both of them readably.
        EXPECT_EQ(dmMain->PobierzProgramData().date().toString(Qt::ISODate), c.expected.toString(Qt::ISODate)) << qPrintable(c.typed);
        p.zamknij();
    }
}

TEST(Login, CancellingLeavesTheProgramLoggedOut)
{
    program::Program p;
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    shell::frmWelcome->btnAnulujClick();
    p.czekajNaLogowanie();
    EXPECT_EQ(shell::frmWelcome, nullptr);
    ASSERT_NE(dmMain, nullptr) << "the session object stays for the next login window";
    EXPECT_FALSE(dmMain->PobierzZalogowany());
    EXPECT_TRUE(p.okno->akcja(QStringLiteral("actLogowanie"))->isEnabled());
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actWyloguj"))->isEnabled());
    // Logowanie now opens the login window on the same session object.
    TdmMain *sesja = dmMain;
    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    EXPECT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(dmMain, sesja);
}

// A user added by the installation's --user has his login as first name and no surname:
// the status bar shows no blank for the missing surname.
TEST(Login, AUserWithoutSurnameHasNoStrayBlankInTheStatusBar)
{
    program::Program p;
    const int id = p.dodajUzytkownika(QStringLiteral("KSIEGOWA"), QStringLiteral("Haslo-1"));
    // The surname is an empty string, not NULL, and the first name equals the login, so both parts
    // of the expected text read KSIEGOWA.
    p.admin(QStringLiteral("UPDATE AD_UZYTKOWNICY SET IMIE = 'KSIEGOWA', NAZWISKO = '' WHERE ID = ?"), {id});
    p.uruchom();
    p.zaloguj(QStringLiteral("KSIEGOWA"), QStringLiteral("Haslo-1"));
    ASSERT_NE(dmMain, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(dmMain->PobierzZalogowany());
    // The panel shows the login and then, in angle brackets, the first name and the surname joined
    // by a blank. With the surname empty that blank must go as well, or the text would end in a
    // blank before the closing bracket.
    EXPECT_EQ(p.okno->StatusBar->text(0), QStringLiteral("KSIEGOWA<KSIEGOWA>"));
}

TEST(Login, AnOrdinaryUserLogsInWithPeriodStatusBarAndSettings)
{
    program::Program p;
    p.dodajUzytkownika(QStringLiteral("KSIEGOWA"), QStringLiteral("Haslo-1"));
    const QString firma = p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY")).toString();
    p.uruchom();
    p.zaloguj(QStringLiteral("KSIEGOWA"), QStringLiteral("Haslo-1"), QDate(testenv::kInstallationYear, 3, 17));
    ASSERT_NE(dmMain, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(dmMain->PobierzZalogowany());

    // The period follows from the working date chosen at login: 17 March falls in period 3.
    EXPECT_EQ(dmMain->PobierzOkresJV(), 3);
    EXPECT_FALSE(dmMain->PobierzNazweOkresuJV().isEmpty());
    shell::PasekStanu *s = p.okno->StatusBar;
    EXPECT_EQ(s->text(0), QStringLiteral("KSIEGOWA<Jan Kowalski>"));
    EXPECT_EQ(s->text(1), p.inst.adminDb);
    EXPECT_EQ(s->text(2), p.inst.companyDb);
    EXPECT_EQ(s->text(3), dmMain->PobierzNazweOkresuJV());
    EXPECT_EQ(s->text(4), sys::formatDateTime(dmMain->PobierzFormatDaty(), QDateTime(QDate(testenv::kInstallationYear, 3, 17), QTime())));
    const QFontMetrics fm(s->font());
    // The panel is as wide as its text in the bar's font plus 25 pixels. A period name 80 pixels
    // wide gives 105, so the width has to be set again whenever the name changes.
    EXPECT_EQ(s->width(3), fm.horizontalAdvance(s->text(3)) + 25);

    EXPECT_TRUE(dmMain->dbGlowna->connected());
    // The session holds pointers to the main window's tab control and panel. They are compared by
    // address: it must be the same widgets, not similar ones.
    EXPECT_EQ(dmMain->PobierzTabOkno(), p.okno->tabWindowControl);
    EXPECT_EQ(dmMain->PobierzCurrentPanel(), p.okno->pnlOkno);
    EXPECT_TRUE(p.okno->pnlProgress->isHidden());

    sys::Registry r(sys::Root::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly(shell::kKluczKelm));
    EXPECT_EQ(r.readString(QStringLiteral("Uzytkownik")), QStringLiteral("KSIEGOWA"));
    EXPECT_EQ(r.readString(QStringLiteral("Baza")), firma);
    // The same Registry object is used for two keys in turn, so the first is closed before the
    // second is opened.
    r.closeKey();
    ASSERT_TRUE(r.openKeyReadOnly(jv::kKluczJV)) << "the upgrade check writes the program's defaults";
    EXPECT_EQ(r.readDateTime(QStringLiteral("LastData")).date(), QDate(testenv::kInstallationYear, 3, 17));

    // The next start proposes her and, with the switch on, that working date.
    r.closeKey();
    {
        // A separate object with write access, since r opened its keys for reading. The block ends
        // its life before the restart, so the switch is in place when the login window asks for
        // it.
        sys::Registry w(sys::Root::CurrentUser);
        ASSERT_TRUE(w.openKey(jv::kKluczJV, false));
        w.writeString(QStringLiteral("WejscieOstatniaData"), QStringLiteral("1"));
    }
    // The restart keeps the databases and the settings, because p itself lives on. What the window
    // proposes now can come only from what was stored.
    p.zamknij();
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(shell::frmWelcome->cmbLogin->currentText(), QStringLiteral("KSIEGOWA"));
    EXPECT_EQ(shell::frmWelcome->cmbBaza->currentText(), firma);
    EXPECT_EQ(shell::frmWelcome->dtpData->date(), QDate(testenv::kInstallationYear, 3, 17));
}


TEST(Upgrade, AnOlderDatabaseIsBackedUpFirstAndThenUpgraded)
{
    program::Program p(false);
    const QString przed = p.wersjaFirmy();
    ASSERT_EQ(przed, QStringLiteral("4.1.12.02"));
    p.uruchom();

    // Both handlers must be in place before zalogujAdmina(): the dialogs open within that call,
    // and it does not return until they are dealt with.
    auto haslo = program::podajHasloSysdba();
    QString wersjaPodczasKopii;
    // The backup window runs by itself; the test only looks at the database meanwhile.
    auto kopia = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *) {
        // The version is read while the backup window is up. Had the upgrade begun before the
        // backup, the value would differ from przed; had the window never opened, it would stay
        // empty.
        wersjaPodczasKopii = p.wersjaFirmy();
    });
    p.zalogujAdmina();

    EXPECT_TRUE(haslo.fired());
    ASSERT_TRUE(kopia.fired());
    EXPECT_EQ(wersjaPodczasKopii, przed) << "the backup is of the database before the upgrade";
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP")).toInt(), 1);
    const QString plik = p.adminWartosc(QStringLiteral("SELECT SCIEZKA FROM AD_BACKUP")).toString();
    // QFileInfo::size() is 0 for a missing file as well as for an empty one, so this one check
    // covers both.
    EXPECT_TRUE(QFileInfo(plik).size() > 0) << plik.toStdString();

    bool raport = false;
    // All recorded boxes are searched, as the report need not be the last one shown during the
    // login.
    for (const testenv::RecordedBox &b : p.boxes.boxes()) {
        if (b.caption == QStringLiteral("Informacja o aktualizacji")) {
            raport = true;
            EXPECT_TRUE(b.text.startsWith(QStringLiteral("WYNIKI AKTUALIZACJI :\n\n"))) << b.text.toStdString();
            EXPECT_EQ(b.icon, Icon::Warning);
        }
    }
    EXPECT_TRUE(raport) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(p.wersjaFirmy(), przed);
    ASSERT_NE(dmMain, nullptr);
    EXPECT_TRUE(dmMain->PobierzZalogowany());
    EXPECT_TRUE(dmMain->dbGlowna->connected());
    EXPECT_TRUE(p.okno->akcja(QStringLiteral("actWyloguj"))->isEnabled());
}

// Another workstation is upgrading the database when this one logs in: the login waits with
// the notice, then goes on on the upgraded database without asking for the administrator's
// password, without a backup of its own and without running a step again.
TEST(Upgrade, AnotherWorkstationsUpgradeIsWaitedForAndNotRepeated)
{
    program::Program p(false);
    CUpdate::Opcje o;
    o.bRejestr = false;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.sPlikBledow = p.folder.file(QStringLiteral("inna.txt"));
    // This object plays the other workstation: a second updater in the same process, working on
    // the same company database. The number of steps due is read before anything runs, as the
    // yardstick for the checks at the end.
    CUpdate inna(nullptr, QString(), p.inst.companyDb, TdmMain::ProgramVersionInfo(), o);
    const int due = inna.iLiczbaAktualizacji;
    ASSERT_GT(due, 0);
    // The lock is taken before the program starts, so the login is certain to meet an upgrade in
    // progress.
    ASSERT_TRUE(inna.bZablokuj(QString()));
    p.uruchom();

    // Neither dialog should appear. The handlers reject them all the same, so an unexpected one
    // closes and fails the fired() check instead of blocking the test.
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) { d->reject(); });
    auto kopia = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [](QDialog *d) { d->reject(); });
    QString widziany;
    // The value -2 means that the other workstation has not run its upgrade yet. The timer tests
    // for it, so the upgrade is not started again once a result is stored.
    int wynik = -2;
    // The other workstation finishes once the notice is up.
    QTimer obserwator;
    // zalogujAdmina() does not return while the login waits, so the other workstation's part has
    // to run from a timer inside that wait. It looks for the visible notice every 20 ms.
    QObject::connect(&obserwator, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmOczekiwanieNaAktualizacje") || !w->isVisible() || wynik != -2)
                continue;
            // The text is copied before the upgrade runs, because the notice goes away once the
            // login can continue.
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblKomunikat")))
                widziany = l->text();
            wynik = inna.iAktualizuj(QString());
        }
    });
    obserwator.start(20);
    p.zalogujAdmina();
    obserwator.stop();

    EXPECT_EQ(widziany, QStringLiteral("Trwa aktualizacja bazy danych na innym stanowisku…"));
    EXPECT_EQ(wynik, due);
    EXPECT_FALSE(haslo.fired());
    EXPECT_FALSE(kopia.fired());
    ASSERT_NE(dmMain, nullptr) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dmMain->PobierzZalogowany()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.wersjaFirmy(), QStringLiteral("4.1.17.05"));
    // KL_AKTUALIZACJA gets a row for each step run. A count equal to due means that this login
    // added none; a repeated step would raise it.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_AKTUALIZACJA")).toInt(), due);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP")).toInt(), 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmOczekiwanieNaAktualizacje") && w->isVisible());
}

// One way of ending up without a backup. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BrakKopii {
    const char *name;
    bool anulujHaslo; // the administrator's password dialog is cancelled
};

class BrakKopiiTest : public ::testing::TestWithParam<BrakKopii> {};

// Without a backup made just before it, no upgrade step may touch the database.
TEST_P(BrakKopiiTest, NoUpgradeAndNoLogin)
{
    const BrakKopii c = GetParam();
    program::Program p(false);
    const QString przed = p.wersjaFirmy();
    p.uruchom();

    // The handlers are kept in a vector because they must outlive the if and else blocks and still
    // be there during the login. Their order counts: with the password cancelled, index 0 is the
    // first request and index 1 a repeated one.
    std::vector<testenv::DialogHandler> dialogi;
    if (c.anulujHaslo) {
        // A second handler catches the password being asked again after the cancel.
        for (int i = 0; i < 2; ++i)
            dialogi.push_back(testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) { d->reject(); }));
    } else {
        dialogi.push_back(program::podajHasloSysdba());
        // The backup goes to a folder that does not exist, and the user closes the window.
        dialogi.push_back(testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [](QDialog *d) {
            // The cast relies on the object name the handler was registered for, as static_cast
            // checks nothing at run time.
            auto *okno = static_cast<TfrmBackupRestore *>(d);
            okno->edtArchiwum->setText(QStringLiteral("/brak-folderu/kopia.gbk"));
            // The backup is started by calling the action's handler directly. It fails on the
            // missing folder, and reject() then closes the window with no backup recorded.
            okno->actArchiwizujExecute();
            okno->reject();
        }));
    }
    p.zalogujAdmina();

    if (c.anulujHaslo) {
        EXPECT_TRUE(dialogi[0].fired());
        EXPECT_FALSE(dialogi[1].fired()) << "the password was asked again after the cancel";
    }
    // The version and the empty AD_BACKUP table are checked together: no step ran, and the failed
    // attempt left no entry that could pass for a backup.
    EXPECT_EQ(p.wersjaFirmy(), przed);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP")).toInt(), 0);
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Informacja o aktualizacji"));
    EXPECT_TRUE(p.boxes.last().text.startsWith(QStringLiteral("Nie wykonano kopii bazy danych"))) << p.boxes.last().text.toStdString();
    EXPECT_EQ(p.okno->dane, nullptr);
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_TRUE(p.okno->akcja(QStringLiteral("actLogowanie"))->isEnabled());
    EXPECT_FALSE(p.okno->menu(QStringLiteral("&JV"))->menuAction()->isEnabled());
}

// The last argument names the instances backupFails and passwordCancelled, where the default would
// number them 0 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, BrakKopiiTest,
                         ::testing::Values(BrakKopii{"backupFails", false}, BrakKopii{"passwordCancelled", true}),
                         [](const auto &info) { return std::string(info.param.name); });


// The login window is open again and nothing of the refused session is left: no module
// objects, menus logged out.
void oczekujPowrotuDoLogowania(program::Program &p)
{
    EXPECT_NE(shell::frmWelcome, nullptr);
    // Either state will do: no session object, or a new one made for the reopened window. The null
    // test comes first so that the second half never uses a null pointer.
    EXPECT_TRUE(dmMain == nullptr || !dmMain->PobierzZalogowany());
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actWyloguj"))->isEnabled());
    EXPECT_FALSE(p.okno->menu(QStringLiteral("&JV"))->menuAction()->isEnabled());
}

// Matches the beginning of a text, with case, because the messages go on with details such as
// versions that differ from run to run. The first match ends the search.
bool jestKomunikat(const program::Program &p, const QString &poczatek)
{
    for (const testenv::RecordedBox &b : p.boxes.boxes())
        if (b.text.startsWith(poczatek))
            return true;
    return false;
}

// A step that stops leaves the database older than the program: the login ends with the
// run's report and says so, and the libraries never open on that schema.
TEST(Upgrade, AStoppedStepEndsTheLoginWithTheReport)
{
    program::Program p(false);
    // A domain of that name with another type: the step's money columns cannot take it.
    p.firmaWartosc(QStringLiteral("CREATE DOMAIN KWOTA_PLN AS DATE"));
    p.uruchom();
    auto haslo = program::podajHasloSysdba();
    p.zalogujAdmina();

    EXPECT_EQ(p.wersjaFirmy(), QStringLiteral("4.1.12.20"));
    QString raport;
    // If several boxes have this caption, the last one is kept. With none, raport stays empty and
    // the checks below fail.
    for (const testenv::RecordedBox &b : p.boxes.boxes())
        if (b.caption == QStringLiteral("Informacja o aktualizacji"))
            raport = b.text;
    EXPECT_TRUE(raport.startsWith(QStringLiteral("WYNIKI AKTUALIZACJI :\n\n"))) << raport.toStdString();
    EXPECT_TRUE(raport.contains(QStringLiteral("Aktualizacja do wersji 4.1.12.21 wykonana z błędami."))) << raport.toStdString();
    EXPECT_TRUE(raport.contains(QStringLiteral("Aktualizacja bazy danych nie została zakończona"))) << raport.toStdString();
    // The report already says that the upgrade was not completed, so the message about a version
    // that is too low must not come on top of it.
    EXPECT_FALSE(jestKomunikat(p, QStringLiteral("WERSJA NIŻSZA OD WERSJI STARTOWEJ")));
    oczekujPowrotuDoLogowania(p);
}

// An unreadable version gets its own message only.
TEST(Upgrade, AnUnreadableVersionEndsTheLoginWithItsOwnMessage)
{
    program::Program p;
    // The database is otherwise one that the program accepts, so the text in WERSJA is the sole
    // reason for the refusal.
    p.firmaWartosc(QStringLiteral("UPDATE KL_PARAMETRY SET WERSJA = 'nieznana' WHERE ID = 0"));
    p.uruchom();
    p.zalogujAdmina();

    QStringList teksty;
    for (const testenv::RecordedBox &b : p.boxes.boxes())
        teksty << b.text;
    EXPECT_TRUE(jestKomunikat(p, QStringLiteral("Nie można odczytać wersji bazy danych : "))) << teksty.join('|').toStdString();
    EXPECT_FALSE(jestKomunikat(p, QStringLiteral("WERSJA NIŻSZA OD WERSJI STARTOWEJ"))) << teksty.join('|').toStdString();
    oczekujPowrotuDoLogowania(p);
}

// An installation of the oldest kind, its passwords in clear text in 8 characters: JV sends
// the administrator to Administrator, whose upgrade makes room for hashes; then the login
// stores the hash and a new password can be set.
TEST(Login, AnOldestAdministrationDatabaseIsRefusedUntilAdministratorUpgradesIt)
{
    program::Program p;
    // The password has 7 characters and so fits the old column of 8. It is stored as it is typed,
    // which the query after the refusal relies on.
    starabaza::vCofnijDoNajstarszej(p.inst.adminDb, QStringLiteral("Stare-8"));
    p.uruchom();
    p.zaloguj(QStringLiteral("ADMIN"), QStringLiteral("Stare-8"));
    EXPECT_TRUE(jestKomunikat(p, QStringLiteral("Baza administracyjna jest w wersji nieokreślonej, starszej niż wymagana")))
        << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral("Uruchom program Administrator"))) << p.boxes.last().text.toStdString();
    oczekujPowrotuDoLogowania(p);
    // The refused login must leave the stored password as it was. A hash would not fit into 8
    // characters, and Administrator's upgrade has to find the old value.
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString(), QStringLiteral("Stare-8"));

    // Administrator's first login runs the upgrade, with JV closed.
    p.zamknij();
    {
        // The block closes this connection before the program starts again, so the login does not
        // share the database with it.
        testenv::Connection c(p.inst.adminDb);
        c.tr.start();
        // The version is read in a transaction of its own, ended before the upgrade receives the
        // same transaction object.
        const QString od = sWersjaBazyAdmin(c.db, c.tr);
        c.tr.commit();
        ASSERT_FALSE(aktualizujBazeAdmin(c.db, c.tr, od).bPrzerwana);
    }
    p.uruchom();
    p.zaloguj(QStringLiteral("ADMIN"), QStringLiteral("Stare-8"));
    ASSERT_NE(dmMain, nullptr);
    ASSERT_TRUE(dmMain->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    const QString zapisane = p.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString();
    // A successful login with a clear-text password replaces it by its hash. The hash is checked
    // in both respects: it has the form of one, and the old password still matches it.
    EXPECT_TRUE(sys::isPasswordHash(zapisane)) << zapisane.toStdString();
    EXPECT_TRUE(sys::passwordMatches(zapisane, QStringLiteral("Stare-8")));

    // The handler is set up before bZmianaHasla() is called, since that call opens the dialog and
    // waits for it to close.
    auto zmiana = testenv::whenDialogShown(QStringLiteral("frmZmianaHasla"), [](QDialog *d) {
        auto *z = static_cast<TfrmZmianaHasla *>(d);
        z->edtObecne->setText(QStringLiteral("Stare-8"));
        z->edtNowe->setText(QStringLiteral("Nowe-9ab"));
        z->edtPotwierdz->setText(QStringLiteral("Nowe-9ab"));
        z->btnZapisz->click();
        // A refusal keeps the window open; the test must not wait on it.
        if (z->isVisible())
            z->reject();
    });
    // Message boxes that the change of password may show are answered with Ok, so none of them
    // holds up the test.
    p.boxes.setFallback(Button::Ok);
    EXPECT_TRUE(dmMain->bZmianaHasla()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(zmiana.fired());
    const QString nowe = p.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString();
    EXPECT_TRUE(sys::passwordMatches(nowe, QStringLiteral("Nowe-9ab")));
    // The new password matching is not enough: the old one must also stop working, or the stored
    // hash would not have been replaced.
    EXPECT_FALSE(sys::passwordMatches(nowe, QStringLiteral("Stare-8")));
}

} // namespace
