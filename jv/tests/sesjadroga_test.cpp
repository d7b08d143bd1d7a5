// The session's own road through JV, walked from the keyboard as a bookkeeper walks it: the
// login window with the database and the working date chosen by keys, the password changed
// from the status bar, the default period and date, the backup and the restore from the System
// menu with the books read back, the settings, the window tabs and the Okno menu, logout,
// another user's login and the exit with its question.

#include "droga.h"
#include "program.h"

#include "testing/aktualna.h"
#include "testing/sesjaklawisze.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <corelib/session/tfrmzmianahasla.h>
#include <corelib/session/tfrmzmianaokresu.h>
#include <sys/formats.h>
#include <ui/tabcontrol.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using testenv::Button;

// The fixture puts this value in the environment and the backup test types it into the password
// window, so both have to come from the same constant.
const QString kSysdba = QStringLiteral("sysdba-drogi");
// The name is a key as well as a label: SetUp finds the new database's ID by it, the login picks
// the database by it, and the login window's proposal is compared with it.
const QString kBazaNast = QStringLiteral("Firma rok następny");

// Joining the texts lets one comparison check both wording and number: boxes "A" and "B" give
// "A|B", which fails against "A", and an empty string is expected where no box may appear.
QString okienka(program::Program &p) { return p.boxes.texts().join(QLatin1Char('|')); }

// The session's items are taken by their own access letters, as the menus' letters are there
// to be used.
bool zMenu(program::Program &p, const QString &sMenu, const QString &sPozycja)
{
    // Set by the helper when the path through the menu was taken by letters. The check below is an
    // implication: an item that was not chosen is reported by the return value alone, and a chosen
    // one must also have had its letter.
    bool literami = false;
    const bool wybrano = sesjaklawisze::zMenu(p.okno.get(), sMenu, sPozycja, &literami);
    EXPECT_TRUE(!wybrano || literami) << qPrintable(sMenu + QLatin1String(" / ") + sPozycja) << " has no letter of its own";
    return wybrano;
}

// Panels go by the status bar's index. In these tests 0 opens the password window, while 3 and 4
// both open the window for the period and the date.
void kliknijPanel(program::Program &p, int panel) { sesjaklawisze::kliknijPanel(p.okno.get(), panel); }

using sesjaklawisze::zaloguj;

// The accounts of the chart, by symbol.
QString konta(program::Program &p)
{
    // The inner query sorts the numbers before LIST joins them, so the same set of accounts gives
    // the same string each time. The restore test depends on that when it compares the books
    // before and after.
    return p.firmaWartosc(QStringLiteral("SELECT LIST(NUMER, ' ') FROM (SELECT NUMER FROM JV_PLANKONT ORDER BY NUMER)")).toString();
}

// Gives each test a program with two company databases, this year's and the next year's, and a
// second user, KSIEGOWA, entered for the next year's. GoogleTest builds a new fixture object for
// each TEST_F, so p and the rows added in SetUp are made again for each one.
class SessionRoad : public ::testing::Test {
protected:
    // Everything here is written before a test calls p.uruchom(), so the login window already
    // finds both databases and the user. The steps build on each other: the file, its row in
    // AD_BAZY, then the rows that refer to that row.
    void SetUp() override
    {
        // The next year's database beside this year's, registered as the console registers it.
        nast = p.folder.path() + QStringLiteral("/firma_nast.fdb");
        // The statement below runs inside this database, so it has to be in place first.
        testenv::podstawBazeAktualna(nast);
        const int rok = program::dataPracy().year();
        // The year and the period names move together. With a working year of 2024, ROK becomes
        // 2025 and a name containing "2024" comes to contain "2025", which the login test later
        // looks for in the status bar.
        testenv::runStatement(nast, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = ?, NAZWA = REPLACE(NAZWA, ?, ?)"),
                              {rok + 1, QString::number(rok), QString::number(rok + 1)});
        // The new ID is one above the highest present, so with IDs up to 4 the row gets 5.
        // SIECIOWA is 0 because SCIEZKA is a plain local path with no host.
        p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                               "SELECT MAX(ID) + 1, ?, ?, ?, 1, 0, 'TEST', CURRENT_TIMESTAMP FROM AD_BAZY"),
                {kBazaNast, nast, rok + 1});
        // The link goes one way, from this year's row to the next year's file.
        p.admin(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA_NAST = ? WHERE ID = ?"), {nast, p.bazaId()});
        // Read back by ID instead of being written out, so the tests choose this year's database
        // in the login window by whatever name the installation gave it.
        bazaBiezaca = p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY WHERE ID = ?"), {p.bazaId()}).toString();
        const int ksiegowa = p.dodajUzytkownika(QStringLiteral("KSIEGOWA"), QStringLiteral("pierwsze"));
        // BAZA_ID is looked up by name, so this must follow the insert into AD_BAZY. If the name
        // matched nothing, the SELECT would yield no row and the statement would add nothing
        // without an error.
        p.admin(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                               "SELECT GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ID, ? FROM AD_BAZY WHERE NAZWA = ?"),
                {ksiegowa, kBazaNast});
    }

    program::Program p;
    // A member initialiser runs when the fixture is constructed, so the variable is set before
    // SetUp and before the program starts.
    testenv::EnvVar sysdba{"KELM_SYSDBA_PASSWORD", kSysdba.toUtf8()};
    // These are different kinds of key: nast is a file path, compared with PobierzSciezke(), and
    // bazaBiezaca is a display name, handed to zaloguj.
    QString nast, bazaBiezaca;
};

// One session history told in order: each step needs the state left by the one before. The
// password starts as "pierwsze", survives five refused changes, becomes "drugie2", and the logins
// after the logout prove which of the two is in force.
TEST_F(SessionRoad, LoginByKeysPasswordChangedFromTheStatusBarAndTheNewOneOpensTheNextLogin)
{
    const int rok = program::dataPracy().year();
    p.uruchom();
    // The next year's database and a day of its March, all from the keyboard.
    zaloguj(p, QStringLiteral("KSIEGOWA"), QStringLiteral("pierwsze"), kBazaNast, QDate(rok + 1, 3, 14));
    // dmMain is null while nobody is logged in, so the pointer is tested first. ASSERT ends the
    // test here because the lines below dereference it.
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    EXPECT_EQ(dmMain->PobierzSciezke(), nast);
    EXPECT_EQ(dmMain->PobierzProgramData().date(), QDate(rok + 1, 3, 14));
    // The period follows the month of the working date chosen at login: 14 March gives 3, and the
    // later login on 2 April gives 4.
    EXPECT_EQ(dmMain->PobierzOkresJV(), 3);
    EXPECT_EQ(p.okno->StatusBar->text(0), QStringLiteral("KSIEGOWA<Jan Kowalski>"));
    EXPECT_EQ(p.okno->StatusBar->text(2), nast);
    EXPECT_TRUE(p.okno->StatusBar->text(3).contains(QString::number(rok + 1))) << qPrintable(p.okno->StatusBar->text(3));
    // The expected text is built with the session's own date format, so the check holds whatever
    // format is set.
    EXPECT_EQ(p.okno->StatusBar->text(4), sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));

    // The password changed from the user's panel: each refusal in the window's words, the
    // keyboard back in the field it names, the window still open.
    struct Proba {
        const char *nazwa;
        QString obecne, nowe, potwierdzone, tekst;
        // A pointer to member, because the table is filled before the window exists. It is applied
        // to the live window with z->*pr.pole.
        QLineEdit *TfrmZmianaHasla::*pole;
    };
    // Each row breaks one rule and names the field that must get the keyboard back. "No new"
    // leaves the confirmation empty too, which fixes the order of the checks: the missing new
    // password is reported first. "dziewiec9" has 9 characters, one over the limit of 8, while
    // "drugie2", used for the accepted change, has 7.
    const QList<Proba> proby = {
        {"wrong current", QStringLiteral("zle"), QStringLiteral("nowe1"), QStringLiteral("nowe1"),
         QStringLiteral("Błąd we wprowadzonym obecnym haśle lub jego brak."), &TfrmZmianaHasla::edtObecne},
        {"no new", QStringLiteral("pierwsze"), QString(), QString(), QStringLiteral("Należy wprowadzić nowe hasło"),
         &TfrmZmianaHasla::edtNowe},
        {"no confirmation", QStringLiteral("pierwsze"), QStringLiteral("nowe1"), QString(),
         QStringLiteral("Należy potwierdzić nowe hasło"), &TfrmZmianaHasla::edtPotwierdz},
        {"mismatch", QStringLiteral("pierwsze"), QStringLiteral("nowe1"), QStringLiteral("nowe2"),
         QStringLiteral("Wprowadzone hasła nie zgadzają się."), &TfrmZmianaHasla::edtPotwierdz},
        {"too long", QStringLiteral("pierwsze"), QStringLiteral("dziewiec9"), QStringLiteral("dziewiec9"),
         QStringLiteral("Hasło może mieć najwyżej 8 znaków."), &TfrmZmianaHasla::edtNowe},
    };
    bool pierwszePole = false;
    // Armed before the click that opens the window, since the typing has to happen while it is up.
    // What the handler sees is kept in outer variables and checked afterwards, and fired() shows
    // that it ran at all.
    auto zmiana = testenv::whenDialogShown(QStringLiteral("frmZmianaHasla"), [&](QDialog *d) {
        auto *z = static_cast<TfrmZmianaHasla *>(d);
        pierwszePole = fokus() == z->edtObecne;
        // Selecting and deleting first removes what the previous attempt left in the field. With
        // an empty text the field simply stays empty, which the rows without a new password or a
        // confirmation need.
        auto wpisz = [](QLineEdit *e, const QString &t) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            pisz(t);
        };
        for (const Proba &pr : proby) {
            p.boxes.clear();
            wpisz(z->edtObecne, pr.obecne);
            // This checks the Tab order from the current to the new password. The typing itself
            // does not depend on it, as wpisz sets the focus on its own.
            klawisz(Qt::Key_Tab);
            EXPECT_EQ(fokus(), z->edtNowe) << pr.nazwa;
            wpisz(z->edtNowe, pr.nowe);
            wpisz(z->edtPotwierdz, pr.potwierdzone);
            klawisz(Qt::Key_S, Qt::ControlModifier);
            // Inside a lambda ASSERT returns from the lambda only, not from the test. It guards
            // last() below, which needs a recorded box.
            ASSERT_EQ(p.boxes.count(), 1) << pr.nazwa << ' ' << qPrintable(okienka(p));
            EXPECT_EQ(p.boxes.last().text, pr.tekst) << pr.nazwa;
            EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Błąd.")) << pr.nazwa;
            EXPECT_TRUE(z->isVisible()) << pr.nazwa;
            EXPECT_EQ(fokus(), z->*pr.pole) << pr.nazwa;
        }
        // Drops the box of the last refusal, so that the comparison after the window closes sees
        // the success message alone.
        p.boxes.clear();
        wpisz(z->edtObecne, QStringLiteral("pierwsze"));
        wpisz(z->edtNowe, QStringLiteral("drugie2"));
        wpisz(z->edtPotwierdz, QStringLiteral("drugie2"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    kliknijPanel(p, 0);
    ASSERT_TRUE(zmiana.fired()) << qPrintable(okienka(p));
    EXPECT_TRUE(pierwszePole) << "the window opens with the keyboard in the current password";
    EXPECT_EQ(frmZmianaHasla, nullptr);
    EXPECT_EQ(okienka(p), QStringLiteral("Hasło zostało zmienione.\nPrzy następnym uruchomieniu programu wprowadź nowe hasło."));

    // Logged out from the menu; the old password no longer opens, the new one does, and the
    // login window proposes the user and the database of the last login.
    p.boxes.clear();
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Wyloguj")));
    EXPECT_EQ(okienka(p), QStringLiteral("Zostałeś wylogowany z systemu "));
    EXPECT_EQ(dmMain, nullptr);
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Logowanie")));
    // The window is checked for null and its proposals are read before zaloguj types over them.
    ASSERT_TRUE(shell::frmWelcome);
    EXPECT_EQ(shell::frmWelcome->cmbLogin->currentText(), QStringLiteral("KSIEGOWA"));
    EXPECT_EQ(shell::frmWelcome->cmbBaza->currentText(), kBazaNast);
    p.boxes.clear();
    zaloguj(p, QStringLiteral("KSIEGOWA"), QStringLiteral("pierwsze"), QString(), QDate(rok + 1, 3, 14));
    // Covers both outcomes of a refused login: no dmMain at all, or one that is not logged in.
    EXPECT_FALSE(dmMain && dmMain->PobierzZalogowany());
    EXPECT_EQ(okienka(p), QStringLiteral("Logowanie do systemu nie powiodło się. Niepoprawna nazwa użytkownika lub hasło"));
    // The refused attempt does not leave a login window to type into, so it is opened from the
    // menu again. The empty database argument below keeps the proposed one, as the path check
    // confirms.
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Logowanie")));
    zaloguj(p, QStringLiteral("KSIEGOWA"), QStringLiteral("drugie2"), QString(), QDate(rok + 1, 4, 2));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    EXPECT_EQ(dmMain->PobierzSciezke(), nast);
    EXPECT_EQ(dmMain->PobierzOkresJV(), 4);

    // Another user on this year's database after a logout.
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Wyloguj")));
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Logowanie")));
    // The database is named here because the previous login was to the next year's, which the
    // window would otherwise propose.
    zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), bazaBiezaca, QDate(rok, 5, 12));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    EXPECT_EQ(dmMain->PobierzUzytkownik(), QStringLiteral("ADMIN"));
    EXPECT_EQ(dmMain->PobierzSciezke(), p.inst.companyDb);
}

// Three visits to the same window's panels: refused while the chart is open, accepted with a new
// date and period, and cancelled with Esc. The accepted values, 20 March and period 3, are what
// the cancelled visit must leave untouched.
TEST_F(SessionRoad, DefaultPeriodAndDateFromTheStatusBarAndRefusedWhileAWindowIsOpen)
{
    const int rok = program::dataPracy().year();
    p.uruchom();
    zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), bazaBiezaca, QDate(rok, 5, 12));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    // The period's name is read from the row with ID 3, and the same number is expected from
    // PobierzOkresJV() after the change.
    const QString marzec = p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();

    // A working window open: both panels refuse with the session's warning.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << qPrintable(okienka(p));
    p.boxes.clear();
    kliknijPanel(p, 3);
    EXPECT_EQ(okienka(p), QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!."));
    // The chart has to be gone before the next panel click, which would otherwise meet the same
    // refusal.
    plan->close();
    droga::pusc();

    bool wDacie = false;
    QString okresy;
    auto okres = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        auto *z = static_cast<TfrmZmianaOkresu *>(d);
        wDacie = fokus() == z->dtpData;
        // The list is copied out while the window is up, so that the absence of the opening
        // balance can be checked after it has closed.
        for (int i = 0; i < z->cmbOkres->count(); ++i)
            okresy += z->cmbOkres->itemText(i) + QLatin1Char('|');
        z->dtpData->setFocus();
        // Ctrl+A selects the whole date, so the typed text replaces it instead of editing one
        // section.
        QTest::keyClick(z->dtpData, Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("20.03.%1").arg(rok));
        ASSERT_TRUE(klawiatura::tabDo(z->cmbOkres));
        // The arrows are pressed until the condition holds, so the test does not depend on where
        // March stands in the list.
        ASSERT_TRUE(klawiatura::strzalkamiDo([z, marzec] { return z->cmbOkres->currentText() == marzec; }));
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    p.boxes.clear();
    kliknijPanel(p, 4);
    ASSERT_TRUE(okres.fired()) << qPrintable(okienka(p));
    EXPECT_TRUE(wDacie) << "the window opens with the keyboard in its date";
    EXPECT_FALSE(okresy.contains(QStringLiteral("Bilans otwarcia"))) << qPrintable(okresy);
    EXPECT_EQ(okienka(p), QString());
    EXPECT_EQ(dmMain->PobierzOkresJV(), 3);
    EXPECT_EQ(dmMain->PobierzProgramData().date(), QDate(rok, 3, 20));
    EXPECT_EQ(p.okno->StatusBar->text(3), marzec);
    EXPECT_EQ(p.okno->StatusBar->text(4), sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));
    // The panel must be at least as wide as the period's name in the bar's own font, or the name
    // would be cut off.
    EXPECT_GE(p.okno->StatusBar->width(3), p.okno->StatusBar->fontMetrics().horizontalAdvance(marzec));

    // Esc leaves both as they were.
    auto anuluj = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        auto *z = static_cast<TfrmZmianaOkresu *>(d);
        z->dtpData->setFocus();
        QTest::keyClick(z->dtpData, Qt::Key_A, Qt::ControlModifier);
        pisz(QStringLiteral("01.01.%1").arg(rok));
        klawisz(Qt::Key_Escape);
    });
    kliknijPanel(p, 3);
    ASSERT_TRUE(anuluj.fired());
    EXPECT_EQ(dmMain->PobierzProgramData().date(), QDate(rok, 3, 20));
    EXPECT_EQ(p.okno->StatusBar->text(3), marzec);
}

// Works by comparing snapshots: account 130 is added and the accounts noted, the backup made,
// account 201 added, the backup restored, and the accounts must equal the snapshot again.
TEST_F(SessionRoad, BackupFromTheMenuAndItsRestoreBringBackTheBooksAsTheyWere)
{
    const int rok = program::dataPracy().year();
    p.uruchom();
    zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), bazaBiezaca, QDate(rok, 5, 12));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));

    // The books before the backup: an account made in the chart.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan) << qPrintable(okienka(p));
    droga::konto(plan, QStringLiteral("130"), QStringLiteral("Rachunek bieżący"));
    plan->close();
    droga::pusc();
    const QString przedKopia = konta(p);
    ASSERT_TRUE(przedKopia.contains(QStringLiteral("130"))) << qPrintable(przedKopia);

    // System › Archiwizacja danych: the password, then the window waits for Ctrl+B.
    bool wHasle = false;
    // The menu item leads through two windows in turn, so the handlers for both are armed before
    // it is chosen.
    auto haslo = sesjaklawisze::hasloSysdba(kSysdba, &wHasle);
    QString tytul, proponowany, postep;
    bool wPliku = false, czekalo = false;
    auto kopia = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *k = static_cast<TfrmBackupRestore *>(d);
        tytul = k->windowTitle();
        proponowany = k->edtArchiwum->text();
        wPliku = fokus() == k->edtArchiwum;
        // Read before Ctrl+B, this shows that the window had not started by itself: no archive yet
        // and no progress lines.
        czekalo = !k->bArchiwumUtworzone() && k->memArchiwum->toPlainText().isEmpty();
        klawisz(Qt::Key_B, Qt::ControlModifier);
        postep = k->memArchiwum->toPlainText();
        // Allows up to 200 waits of 10 ms, about two seconds, for the window to close by itself,
        // and stops as soon as it is hidden.
        for (int i = 0; i < 200 && k->isVisible(); ++i)
            QTest::qWait(10);
    });
    p.boxes.clear();
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Archiwizacja danych")));
    ASSERT_TRUE(haslo.fired());
    EXPECT_TRUE(wHasle) << "the password window opens with the keyboard in its field";
    ASSERT_TRUE(kopia.fired()) << qPrintable(okienka(p));
    EXPECT_EQ(tytul, QStringLiteral("Archiwizacja bazy danych."));
    EXPECT_TRUE(wPliku) << "the backup window opens with the keyboard in the archive file, its one field to type";
    EXPECT_TRUE(czekalo) << "from the menu the window waits for the user";
    EXPECT_FALSE(postep.isEmpty()) << "the progress lines are shown";
    const QString plik = p.adminWartosc(QStringLiteral("SELECT MAX(SCIEZKA) FROM AD_BACKUP")).toString();
    // Nothing was typed in the archive field, so the recorded path must be the proposed one.
    EXPECT_EQ(plik, proponowany);
    // QFileInfo gives size 0 for a missing file too, so this covers both a missing and an empty
    // archive.
    EXPECT_GT(QFileInfo(plik).size(), 0);
    // LIST also counts the entries: a second backup by the same user would give "ADMIN,ADMIN".
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT LIST(DODAL) FROM AD_BACKUP")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(okienka(p), QStringLiteral("Pomyślnie utworzono plik archiwum ") + plik);

    // The books change after the backup.
    plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan);
    droga::konto(plan, QStringLiteral("201"), QStringLiteral("Rozrachunki z odbiorcami"));
    plan->close();
    droga::pusc();
    // Proves that the books really changed. Without it, a restore that did nothing would pass the
    // final comparison.
    ASSERT_NE(konta(p), przedKopia);

    // System › Przywróć bazę danych: the password, the logout, the file chosen with Ctrl+O,
    // Ctrl+R and its question, then the login window again.
    auto haslo2 = sesjaklawisze::hasloSysdba(kSysdba, &wHasle);
    bool bezSesji = false, zamkniete = false;
    QString pytanie;
    // The restore uses the same class and object name as the backup, so the title is what tells
    // the two apart.
    auto przywroc = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *k = static_cast<TfrmBackupRestore *>(d);
        bezSesji = dmMain == nullptr;
        tytul = k->windowTitle();
        auto plikDialog = droga::wybierzPlik(plik);
        klawisz(Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(plikDialog.fired());
        EXPECT_EQ(k->edtArchiwum->text(), plik);
        // The answer is set before Ctrl+R because the question comes up while that key is being
        // handled.
        p.boxes.answer(Button::Yes);
        klawisz(Qt::Key_R, Qt::ControlModifier);
        for (const testenv::RecordedBox &b : p.boxes.boxes())
            if (b.buttons == testenv::Buttons::YesNo)
                pytanie = b.text;
        // Noted before the reject() below, so a window closed by the test itself does not count as
        // closed by the restore. The reject() keeps a window that stayed open from holding up the
        // test.
        zamkniete = !k->isVisible();
        if (k->isVisible())
            k->reject();
    });
    p.boxes.clear();
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Przywróć bazę danych")));
    ASSERT_TRUE(haslo2.fired());
    ASSERT_TRUE(przywroc.fired()) << qPrintable(okienka(p));
    EXPECT_TRUE(bezSesji) << "the database is replaced with nobody logged in";
    EXPECT_EQ(tytul, QStringLiteral("Odtworzenie bazy danych."));
    EXPECT_TRUE(pytanie.contains(plik)) << qPrintable(okienka(p));
    EXPECT_TRUE(zamkniete) << qPrintable(okienka(p));
    // The restore shows several boxes, the logout, the question and the result, so each text is
    // looked for in the list instead of comparing the whole.
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Zostałeś wylogowany z systemu "))) << qPrintable(okienka(p));
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Pomyślnie odtworzono plik archiwum : ") + plik)) << qPrintable(okienka(p));

    // Logged in again, the books are those of the backup.
    zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), QString(), QDate(rok, 5, 12));
    // No menu item was chosen before this login: the restore itself brings the login window back.
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    EXPECT_EQ(konta(p), przedKopia);
    plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    ASSERT_TRUE(plan);
    // The chart shows the account made before the backup and not the one made after it.
    QStringList drzewo;
    // The iterator goes through nested items as well as top-level ones and yields null at the end,
    // so accounts under collapsed branches are found too.
    for (QTreeWidgetItemIterator it(plan->treeKonto); *it; ++it)
        drzewo << (*it)->text(0);
    EXPECT_TRUE(drzewo.join('|').contains(QStringLiteral("130"))) << qPrintable(drzewo.join('|'));
    EXPECT_FALSE(drzewo.join('|').contains(QStringLiteral("201"))) << qPrintable(drzewo.join('|'));
}

// Follows the tab count through the session: three working windows, none after closing them, then
// one or none for each settings window. The exit comes last because it ends the session.
TEST_F(SessionRoad, WindowTabsTheOknoMenuTheSettingsAndTheExitQuestion)
{
    const int rok = program::dataPracy().year();
    p.uruchom();
    zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), bazaBiezaca, QDate(rok, 5, 12));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));

    // Three windows: one tab each, the active one's caption above the tabs.
    auto *plan = droga::otworz<TfrmPlanKont>(p, Qt::Key_P, QStringLiteral("TfrmPlanKont"));
    auto *dok = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(plan && dok) << qPrintable(okienka(p));
    ASSERT_TRUE(zMenu(p, QStringLiteral("JV"), QStringLiteral("Kody dokumentów")));
    ui::TabControl *taby = p.okno->tabWindowControl;
    ASSERT_EQ(taby->count(), 3) << qPrintable(okienka(p));
    QStringList tytuly;
    // The captions are noted once and their positions serve as tab indexes in both clicks below.
    // That holds while no tab is added, closed or moved in between.
    for (int i = 0; i < taby->count(); ++i)
        tytuly << taby->tabText(i);
    EXPECT_TRUE(tytuly.contains(plan->caption())) << qPrintable(tytuly.join('|'));
    EXPECT_TRUE(tytuly.contains(dok->caption())) << qPrintable(tytuly.join('|'));

    // A click on the chart's tab brings it to the front.
    const int iPlan = int(tytuly.indexOf(plan->caption()));
    QTest::mouseClick(taby, Qt::LeftButton, Qt::NoModifier, taby->tabRect(iPlan).center());
    droga::pusc();
    EXPECT_EQ(p.okno->mdiArea()->activeSubWindow(), plan->subWindow());
    EXPECT_EQ(p.okno->pnlOkno->text(), plan->caption());
    EXPECT_TRUE(fokus() && plan->isAncestorOf(fokus())) << "the keyboard goes with the window the tab brought up";

    // Okno › Minimize All, Arrange All, Zamknij wszystkie.
    ASSERT_TRUE(zMenu(p, QStringLiteral("Okno"), QStringLiteral("Minimize All")));
    for (QMdiSubWindow *w : p.okno->mdiArea()->subWindowList())
        EXPECT_TRUE(w->isMinimized()) << qPrintable(w->windowTitle());
    // A minimised window comes back whole by its tab.
    const int iDok = int(tytuly.indexOf(dok->caption()));
    QTest::mouseClick(taby, Qt::LeftButton, Qt::NoModifier, taby->tabRect(iDok).center());
    droga::pusc();
    // The tab click has to restore the window as well as activate it, since Minimize All had just
    // minimised it.
    EXPECT_FALSE(dok->subWindow()->isMinimized());
    EXPECT_EQ(p.okno->mdiArea()->activeSubWindow(), dok->subWindow());
    EXPECT_TRUE(fokus() && dok->isAncestorOf(fokus()))
        << (fokus() ? qPrintable(fokus()->objectName() + QLatin1Char(' ') + fokus()->metaObject()->className()) : "nothing");
    ASSERT_TRUE(zMenu(p, QStringLiteral("Okno"), QStringLiteral("Arrange All")));
    for (QMdiSubWindow *w : p.okno->mdiArea()->subWindowList()) {
        EXPECT_FALSE(w->isMinimized()) << qPrintable(w->windowTitle());
        // Only the top-left corner is tested, so a window may still reach past the right or bottom
        // edge of the area.
        EXPECT_TRUE(p.okno->mdiArea()->viewport()->rect().contains(w->geometry().topLeft())) << qPrintable(w->windowTitle());
    }
    EXPECT_TRUE(fokus() && p.okno->mdiArea()->activeSubWindow() && p.okno->mdiArea()->activeSubWindow()->isAncestorOf(fokus()))
        << "the keyboard is in the window arranged last";
    ASSERT_TRUE(zMenu(p, QStringLiteral("Okno"), QStringLiteral("Zamknij wszystkie")));
    droga::pusc();
    EXPECT_EQ(p.okno->mdiChildCount(), 0);
    EXPECT_EQ(taby->count(), 0);

    // The settings windows open from the System menu in the working area, with the keyboard in
    // their first field; Esc closes them and takes the system settings' tab away.
    struct Ustawienia {
        QString pozycja, klasa, tytul;
        // The number of tabs expected while the window is open. No other window is open by then,
        // so it is the total for the tab bar.
        int zakladki;
    };
    const Ustawienia ustawienia[] = {
        {QStringLiteral("Ustawienia systemu"), QStringLiteral("TfrmUstawienia"), QStringLiteral("Ustawienia ogólne systemu KELM JV"), 1},
        // A record editor, which keeps no tab of its own.
        {QStringLiteral("Ustawienia JV"), QStringLiteral("TfrmUstawieniaJV"), QStringLiteral("Ustawienia JV"), 0},
    };
    for (const Ustawienia &u : ustawienia) {
        p.boxes.clear();
        ASSERT_TRUE(zMenu(p, QStringLiteral("System"), u.pozycja)) << qPrintable(u.pozycja);
        ui::MdiChild *okno = p.okno->findMdiChild(u.klasa);
        ASSERT_TRUE(okno) << qPrintable(u.pozycja) << ' ' << qPrintable(okienka(p));
        EXPECT_EQ(okno->caption(), u.tytul);
        EXPECT_EQ(taby->count(), u.zakladki) << qPrintable(u.pozycja);
        QWidget *f = fokus();
        // A button does not count as a first field, so focus on one fails the check even though it
        // lies inside the window.
        EXPECT_TRUE(f && okno->isAncestorOf(f) && !qobject_cast<QAbstractButton *>(f))
            << qPrintable(u.pozycja) << ": " << (f ? qPrintable(f->objectName()) : "nothing");
        klawisz(Qt::Key_Escape);
        droga::pusc();
        EXPECT_FALSE(p.okno->findMdiChild(u.klasa)) << qPrintable(u.pozycja) << ' ' << qPrintable(okienka(p));
        // The bar must be empty again before the next pass, or that pass would count a tab left
        // over from this one.
        EXPECT_EQ(taby->count(), 0) << qPrintable(u.pozycja);
    }

    // System › Wyjście asks; No keeps the program and its session, Yes ends it.
    p.boxes.clear();
    // The answer is set before the menu item is chosen, as the question is asked during that call.
    // No comes first because the program has to survive it for the second attempt.
    p.boxes.answer(Button::No);
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Wyjście")));
    EXPECT_EQ(okienka(p), QStringLiteral(" Czy na pewno chcesz zakończyć działanie programu ?"));
    EXPECT_FALSE(p.okno->bZakonczony());
    EXPECT_TRUE(dmMain && dmMain->PobierzZalogowany());
    p.boxes.answer(Button::Yes);
    ASSERT_TRUE(zMenu(p, QStringLiteral("System"), QStringLiteral("Wyjście")));
    EXPECT_TRUE(p.okno->bZakonczony());
    // Leaving the program also ends the session, with no separate logout step.
    EXPECT_EQ(dmMain, nullptr);
}

} // namespace
