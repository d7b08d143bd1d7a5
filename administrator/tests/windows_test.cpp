// Administrator's windows offscreen: the login and SYSDBA windows, the configuration window,
// the database wizard, the main window's pages and status list, and the login with the
// upgrade of the administration database, on real databases made by the creation scripts.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/instalacja.h"
#include "administrator/konfiguracja.h"
#include "administrator/tdmsql.h"
#include "administrator/tfrmbaza.h"
#include "administrator/tfrmbazydane.h"
#include "administrator/tfrmbilansotwarcia.h"
#include "administrator/tfrmloguj.h"
#include "administrator/tfrmmain.h"
#include "administrator/tfrmkonwersja.h"
#include "administrator/tfrmsukces.h"
#include "administrator/tfrmsysdba.h"
#include "administrator/tfrmwelcome.h"
#include "administrator/tfrmwyborbazy.h"
#include "administrator/tests/bazaadmin.h"
#include "administrator/tests/plikidos.h"
#include "administrator/tests/starabazaadmin.h"

#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/installation.h>
#include <sys/settings.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <ui/helpwindow.h>

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testenv::Button;

// The same word serves three ends and has to stay one value: the template's creation gets it,
// SetUp puts it in the data module as the start password, and the tests type it into the login
// window. A test that needs another password stored, such as "Stare1", writes it into its own copy
// first.
const QString kHasloAdmina = QStringLiteral("Tajne-1a");

// Reads one text field of the configuration file's bytes. The 100 bytes from `offset` are cut out
// and then read as a zero-terminated string, so whatever follows the first zero byte is dropped. A
// text filling all 100 bytes still ends correctly, because the cut-out array carries its own
// terminator.
QString text(const QByteArray &bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset, 100).constData());
}

// The box the console's upgrade shows for a database at `od`: one box, a line per later version.
QStringList komunikatyAktualizacjiOd(const QString &od)
{
    QStringList l;
    for (const QString &w : wersjeAktualizacjiAdmin())
        if (w > od)
            l << QStringLiteral("AKTUALIZACJA DO ") + w;
    // The result is a list with one element, to be compared directly with the responder's list of
    // box texts. With no later version it would hold one empty string and not be an empty list, so
    // it describes a run that does show a box.
    return {l.join(QLatin1Char('\n'))};
}

// The length comes from the catalogue of the open connection and the name is matched exactly, case
// included. A missing column gives -1, which equals no real length, so a check against 255 or 60
// fails plainly instead of passing by chance.
int columnLength(fb::Catalogue &cat, const QString &table, const QString &column)
{
    for (const fb::ColumnDescription &c : cat.columns(table))
        if (c.name == column)
            return c.length;
    return -1;
}

// The administration database made once per test binary by the real creation, at 4.1.10.22.
QString adminTemplate()
{
    // The tests do not work on the template's own file: installAdmin copies it into the test's
    // folder, and the damaged-file test reads its first bytes. What a test changes therefore never
    // reaches the next one.
    return bazaadmin::szablon(kHasloAdmina, false);
}

using Query = bazaadmin::Baza;

// Gives each test an empty temporary folder as its installation and a data module of its own,
// published through the global dmSql. The main window is left to the test, because the way it is
// constructed decides whether the login runs. The wizard's pages are reached through their own
// globals (frmWelcome, frmBaza and so on), as they open one another.
class AdminWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module is created and published in dmSql before the test body can make a window. Its
        // installation path then points into the temporary folder, so the configuration file is
        // looked for and written there.
        module = std::make_unique<TdmSql>();
        dmSql = module.get();
        module->vUstawSciezkeInstalacji(folder.path());
        module->sHasloAdministratoraStartowe = kHasloAdmina;
    }
    void TearDown() override
    {
        // The order matters. The main window goes first with whatever it owns, then the wizard
        // pages still standing at top level, then the connection, and the data module last.
        // Windows that outlived the module would be left with a global dmSql that is already null.
        main.reset();
        // topLevelWidgets() returns a list of its own, so deleting pages does not disturb the list
        // being walked. Other top-level widgets are left alone; only those that cast to WizardPage
        // are removed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<WizardPage *>(w))
                delete w;
        module->vRozlaczAdmin();
        dmSql = nullptr;
        module.reset();
    }

    // An installation whose configuration file names a copy of the template.
    QString installAdmin(const QString &version = {})
    {
        const QString path = folder.file(QStringLiteral("admin.fdb"));
        EXPECT_TRUE(QFile::copy(adminTemplate(), path));
        // QFile::copy carries the source's permissions over, so the copy is given read and write
        // for its owner explicitly. The tests need to write to it whatever the template's own
        // permissions are.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!version.isEmpty()) {
            // The version is written to both columns that the tests and the console read, WARTOSC
            // and PAR_STRING, so that they cannot disagree. The query object ends with this block,
            // before the console opens the same file.
            Query q(path);
            q.exec(QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = '%1', PAR_STRING = '%1' WHERE ID = 0").arg(version));
        }
        RekordKonfiguracji r;
        r.sBazaAdmin = path;
        r.sFirebird = QStringLiteral("/usr/bin");
        EXPECT_TRUE(bZapiszKonfiguracje(module->sPlikKonfiguracji, r));
        return path;
    }

    // Types into the login window and confirms it, when it next shows.
    testenv::DialogHandler loginWith(const QString &password)
    {
        // The handler has to be in place before the main window is constructed, because the
        // default construction runs the modal login and returns only when that is over. The
        // password is captured by value, since the lambda runs after this function has returned.
        // Callers keep the handler to ask afterwards whether it fired.
        return testenv::whenDialogShown(QStringLiteral("frmLoguj"), [password](QDialog *d) {
            auto *w = static_cast<TfrmLoguj *>(d);
            w->edtHaslo->setText(password);
            QTest::keyClick(w->edtHaslo, Qt::Key_Return);
        });
    }

    // Members are destroyed from the last to the first, so the folder, declared first, outlives
    // the data module and the main window even without TearDown. Moving it below them would remove
    // the files while they may still be open.
    testenv::TempFolder folder;
    std::unique_ptr<TdmSql> module;
    std::unique_ptr<TfrmMain> main;
};

// ---- every window from the keyboard ----------------------------------------------------------

// An editor opens with the focus in a field, and no grid column is titled by a field name.
static void sprawdzPolaITytuly(const QString &nazwa, QWidget *okno, QStringList &znalezione)
{
    // Findings are appended to the caller's list and not reported here, so one run of the test
    // names the faults of every window together instead of stopping at the first.
    for (const QString &s : testenv::focusOutsideFields(okno))
        znalezione << nazwa + QStringLiteral(": ") + s;
    for (const QString &s : testenv::fieldNameTitles(okno))
        znalezione << nazwa + QStringLiteral(": column titled by a field name ") + s;
}

// Administrator's windows as the program shows them (the main window before and after a login,
// the login, the wizard's first page, the choice of the administration database and the
// server administrator's password): Tab reaches every control, no shortcut is ambiguous, each
// works from every field and no text is cut at the opening size.
TEST_F(AdminWindows, EveryWindowIsReachedFromTheKeyboardAndShowsItsTextsWhole)
{
    // Set up before the first window exists, so that Qt's own warnings are caught during the whole
    // walk. The check at the end of the test searches them for ambiguous shortcuts that were
    // actually triggered.
    testenv::QtMessages messages;
    // WindowOnly builds the main window without the login that the default construction runs.
    // Tests using it need no configuration file and no database, and no modal window waits for an
    // answer.
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    QStringList znalezione;
    // Each window is shown, activated and given a round of events before it is examined, because
    // focus, visibility and the laid-out size are only real after that. The shortcuts are checked
    // together with the main window's, as it is open behind the others.
    const auto sprawdz = [&](const QString &nazwa, QWidget *okno) {
        okno->show();
        okno->activateWindow();
        QCoreApplication::processEvents();
        sprawdzPolaITytuly(nazwa, okno, znalezione);
        for (const QString &s : testenv::cutTexts(okno))
            znalezione << nazwa + QStringLiteral(": ") + s;
        for (const QString &s : testenv::ambiguousShortcuts(okno, main.get()))
            znalezione << nazwa + QStringLiteral(": ambiguous ") + s;
        for (const QString &s : testenv::unreachableByTab(okno))
            znalezione << nazwa + QStringLiteral(": Tab does not reach ") + s;
        for (const QString &s : testenv::keysFromFields(okno))
            znalezione << nazwa + QStringLiteral(": ") + s;
        for (const QString &s : testenv::popupLetterFaults(okno))
            znalezione << nazwa + QStringLiteral(": ") + s;
    };
    sprawdz(QStringLiteral("okno główne"), main.get());
    for (const QString &s : testenv::menuLetterFaults(main.get()))
        znalezione << QStringLiteral("menu: ") + s;
    {
        // The login is checked in both of its modes, since the server password row is visible only
        // when an upgrade is due and a hidden row would escape the Tab and text checks.
        TfrmLoguj w(main.get(), false);
        sprawdz(QStringLiteral("logowanie"), &w);
    }
    {
        TfrmLoguj w(main.get(), true);
        sprawdz(QStringLiteral("logowanie z aktualizacją"), &w);
    }
    {
        TfrmWelcome w(main.get(), true);
        sprawdz(QStringLiteral("kreator"), &w);
    }
    {
        TfrmWyborBazy w(main.get());
        sprawdz(QStringLiteral("wybór bazy"), &w);
    }
    {
        TfrmSYSDBA w(main.get());
        sprawdz(QStringLiteral("hasło SYSDBA"), &w);
    }
    {
        TfrmKontr w(main.get());
        sprawdz(QStringLiteral("import kontrahentów"), &w);
    }
    {
        TfrmJV w(main.get());
        // Ticked before the page is examined, because some fields appear only then: chbPK shows
        // edtKonto, for example. Left unticked, those fields would not be covered by the checks.
        w.chbPK->setChecked(true);
        w.chbParagrafy->setChecked(true);
        sprawdz(QStringLiteral("import JV"), &w);
    }
    {
        TfrmBilansOtwarcia w(main.get());
        sprawdz(QStringLiteral("bilans otwarcia"), &w);
    }
    for (const bool bAdmin : {true, false}) {
        TfrmBaza w(main.get(), bAdmin);
        sprawdz(bAdmin ? QStringLiteral("lokalizacja bazy administracyjnej") : QStringLiteral("lokalizacja bazy roku"), &w);
    }
    {
        // The cast gives the null pointer a type and so picks the constructor that takes a
        // TfrmBaza page. The window is thus built as if reached straight from the location page,
        // but with no such page behind it.
        TfrmSukces w(static_cast<TfrmBaza *>(nullptr), true);
        sprawdz(QStringLiteral("koniec tworzenia"), &w);
    }
    EXPECT_TRUE(znalezione.isEmpty()) << qPrintable(znalezione.join(QStringLiteral("\n")));
    EXPECT_TRUE(messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty());
}

// ---- login and SYSDBA windows ---------------------------------------------------------------

TEST_F(AdminWindows, LoginWindowShowsTheServerPasswordRowOnlyWhenAnUpgradeIsDue)
{
    // The window reads the variable when it is constructed, so it is set before the loop. The
    // field is filled from it in both modes, even while the row is hidden. All checks in the loop
    // are non-fatal, which guarantees that the unsetting after it is reached and later tests do
    // not inherit the value.
    qputenv("KELM_SYSDBA_PASSWORD", "serwer-1");
    for (bool upgrade : {false, true}) {
        TfrmLoguj w(nullptr, upgrade);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Zaloguj do systemu ADMINISTRATOR KELM SQL"));
        EXPECT_EQ(w.edtUser->text(), QStringLiteral("ADMINISTRATOR"));
        EXPECT_FALSE(w.edtUser->isEnabled());
        EXPECT_EQ(w.edtHaslo->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w.edtSysdba->isVisible(), upgrade);
        EXPECT_EQ(w.lblSysdba->isVisible(), upgrade);
        EXPECT_EQ(w.lblTemp->isVisible(), upgrade);
        EXPECT_EQ(w.edtSysdba->text(), QStringLiteral("serwer-1"));
        EXPECT_EQ(w.edtSysdba->echoMode(), QLineEdit::Password);
    }
    qunsetenv("KELM_SYSDBA_PASSWORD");
}

TEST_F(AdminWindows, LoginWindowConfirmsOnEnterInAnyControlAndCancelsOnClose)
{
    // Upgrade mode is needed here: only then is the server password field visible and able to take
    // the focus for the Enter key. The same window object is then run three times, and each
    // handler is registered just before the exec() it answers, because exec() blocks until the
    // window closes.
    TfrmLoguj w(nullptr, true);
    auto enter = testenv::whenDialogShown([](QDialog *d) {
        auto *l = static_cast<TfrmLoguj *>(d);
        l->edtSysdba->setFocus();
        QTest::keyClick(l->edtSysdba, Qt::Key_Enter);
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(w.edtHaslo->text().isEmpty()); // confirmed with nothing typed: the caller refuses it

    auto close = testenv::whenDialogShown([](QDialog *d) { d->close(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    auto cancel = testenv::whenDialogShown([](QDialog *d) { static_cast<TfrmLoguj *>(d)->btnAnuluj->click(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

TEST_F(AdminWindows, SysdbaWindowStartsEmptyAndConfirmsOnEnterOrOk)
{
    {
        // The first window lives in its own block, so the second one below is a new object. Its
        // empty field shows that the typed "abc" does not carry over from one window to the next.
        TfrmSYSDBA w(nullptr);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Hasło SYSDBA dla FIREBIRD"));
        EXPECT_TRUE(w.edtHaslo->text().isEmpty());
        auto h = testenv::whenDialogShown([](QDialog *d) {
            auto *s = static_cast<TfrmSYSDBA *>(d);
            QTest::keyClicks(s->edtHaslo, QStringLiteral("abc"));
            QTest::keyClick(s->edtHaslo, Qt::Key_Return);
        });
        EXPECT_EQ(w.exec(), QDialog::Accepted);
        EXPECT_EQ(w.edtHaslo->text(), QStringLiteral("abc"));
    }
    TfrmSYSDBA w(nullptr);
    EXPECT_TRUE(w.edtHaslo->text().isEmpty());
    // OK with nothing typed is accepted as well: this window does not judge the password, it only
    // hands it on to whoever opened it.
    auto ok = testenv::whenDialogShown([](QDialog *d) { static_cast<TfrmSYSDBA *>(d)->btnOk->click(); });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    auto closed = testenv::whenDialogShown([](QDialog *d) { d->close(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

// ---- configuration window ---------------------------------------------------------------------

TEST_F(AdminWindows, ConfigurationWindowListsEveryMissingEntryNumbered)
{
    TfrmWyborBazy w(nullptr);
    // Index 1 is the network kind, the one for which a host is required. That is why three entries
    // are reported and not two.
    w.cmbRodzaj->setCurrentIndex(1);
    // The responder has to exist before the click. It answers the message box and records it;
    // without it the modal box would hold the test.
    testenv::Responder boxes;
    w.btnZapisz->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Znaleziono następujące błędy podczas kontroli wporwadzonych danych : \n\n"
                             "1. Ścieżka do serwera baz danych nie może być pusta\n"
                             "2. Ścieżka bazy konfiguracji nie może być pusta"
                             "3. Nazwa hosta nie może być pusta.\n"));
    // Refusing the entries must happen before anything is written, so an incomplete record leaves
    // no configuration file behind.
    EXPECT_FALSE(QFile::exists(module->sPlikKonfiguracji));
}

TEST_F(AdminWindows, ConfigurationWindowWritesTheRecordAndReadsItBack)
{
    {
        TfrmWyborBazy w(nullptr);
        EXPECT_EQ(w.cmbRodzaj->currentIndex(), -1); // no file: nothing chosen
        w.cmbRodzaj->setCurrentIndex(1);
        w.edtHost->setText(QStringLiteral("serwer"));
        w.edtFirebird->setText(QStringLiteral("/opt/firebird"));
        w.edtAdmin->setText(QStringLiteral("/srv/kelm/admin.fdb"));
        testenv::Responder boxes;
        w.btnZapisz->click();
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join(QLatin1Char('|')));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    QFile f(module->sPlikKonfiguracji);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The offsets checked below follow from fixed fields: texts start at 8, 108, 208 and 308, each
    // 100 bytes after the one before, and the network flag stands at byte 408. The total of 416 is
    // checked first and fatally, so the reads that follow stay inside the array.
    ASSERT_EQ(bytes.size(), 416);
    EXPECT_EQ(text(bytes, 8), QStringLiteral("serwer"));
    EXPECT_EQ(text(bytes, 108), QStringLiteral("Archiwum niewymagane"));
    EXPECT_EQ(text(bytes, 208), QStringLiteral("/opt/firebird"));
    EXPECT_EQ(text(bytes, 308), QStringLiteral("/srv/kelm/admin.fdb"));
    EXPECT_EQ(bytes.at(408), 1);

    // Any non-zero network flag reads as "Sieciowa"; "Lokalna" hides nothing but the host.
    RekordKonfiguracji r;
    // The record is rebuilt from the very bytes the window wrote and then given a flag that the
    // window itself does not write. A window opened on it must treat 7 just like 1.
    ASSERT_TRUE(RekordKonfiguracji::bZBajtow(bytes, &r));
    r.bSieciowa = 7;
    TfrmWyborBazy z(nullptr, r);
    EXPECT_EQ(z.cmbRodzaj->currentText(), QStringLiteral("Sieciowa"));
    EXPECT_EQ(z.edtHost->text(), QStringLiteral("serwer"));
    EXPECT_EQ(z.edtAdmin->text(), QStringLiteral("/srv/kelm/admin.fdb"));
    EXPECT_EQ(z.sNazwaPolaczenia(), QStringLiteral("serwer:/srv/kelm/admin.fdb"));
    // Switching to the local kind leaves the host's text out of the connection name:
    // "serwer:/srv/kelm/admin.fdb" becomes "/srv/kelm/admin.fdb". The name follows the chosen kind
    // and not whether the host field holds something.
    z.cmbRodzaj->setCurrentIndex(0);
    EXPECT_FALSE(z.edtHost->isEnabled());
    EXPECT_EQ(z.sNazwaPolaczenia(), QStringLiteral("/srv/kelm/admin.fdb"));
}

// ---- main window --------------------------------------------------------------------------------

TEST_F(AdminWindows, HelpButtonAndF1ShowTheConsolesHelpPage)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    main->btnHelp->click();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_TRUE(pomoc->pageFound()) << qPrintable(pomoc->topic());
    EXPECT_TRUE(pomoc->pageFile().endsWith(QStringLiteral("HTML/Admin.html"))) << qPrintable(pomoc->pageFile());
    // The first help window is deleted so that the one found after F1 has to be new. If it stayed,
    // the second check would pass even if the key did nothing.
    delete pomoc;
    QApplication::setActiveWindow(main.get());
    // F1 is sent to an ordinary edit field, not to the main window itself, so the test also covers
    // the key's way up from the control that has the focus.
    QTest::keyClick(main->edtTekst, Qt::Key_F1);
    ASSERT_NE(ui::HelpWindow::instance(), nullptr);
    delete ui::HelpWindow::instance();
}

TEST_F(AdminWindows, MainWindowHasItsPagesAndFillsTheStatusList)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Administrator systemu KELM SQL [4.1.16.26]"));
    const QStringList captions{QStringLiteral("&Użytkownicy"), QStringLiteral("U&stawienia"), QStringLiteral("&Bazy danych"),
                               QStringLiteral("&Okna w systemie"), QStringLiteral("Dane &firmowe"),
                               QStringLiteral("&Eksport / tworzenie")};
    const QStringList names{QStringLiteral("tbsUzytkownicy"), QStringLiteral("tbsUstawienia"), QStringLiteral("tbsBazy"),
                            QStringLiteral("tbsOkno"), QStringLiteral("tbsFirma"), QStringLiteral("tbsInstall")};
    // The count is fatal because the loop below indexes the tabs, the captions and the object
    // names with the same number. The order of the two lists is therefore part of what is checked.
    ASSERT_EQ(main->pgAdministrator->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(main->pgAdministrator->tabText(i), captions[i]);
        EXPECT_EQ(main->pgAdministrator->widget(i)->objectName(), names[i]);
    }
    // The status page is never in the tab row until a creation shows it.
    EXPECT_FALSE(main->pgAdministrator->isTabVisible(5));
    EXPECT_TRUE(main->pgAdministrator->isHidden());

    main->show();
    main->pgAdministrator->show();
    main->vPokazStroneInstalacji(true);
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsInstall);
    // Progress arrives by two ways, the free function given the window and its list, and the data
    // module's own method. Both must end as lines of the same list, and the newest line must
    // become the current one, here row 1 of two.
    vDodajStatus(main.get(), main->lstStatus, QStringLiteral("pierwsza"));
    module->vDodajStatus(QStringLiteral("Tworzenie bazy danych .......... OK")); // the data module's progress
    ASSERT_EQ(main->lstStatus->count(), 2);
    EXPECT_EQ(main->lstStatus->item(1)->text(), QStringLiteral("Tworzenie bazy danych .......... OK"));
    EXPECT_EQ(main->lstStatus->currentRow(), 1);

    // A finished creation shows the sheet on activation, without its tab.
    main->iTrybInstalacji = 201;
    main->pgAdministrator->setCurrentIndex(0);
    main->vPokazStroneInstalacji(false);
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsInstall);
    EXPECT_FALSE(main->pgAdministrator->isTabVisible(5));
    EXPECT_NE(main->findChild<QWidget *>(QStringLiteral("cgPostep")), nullptr);
    EXPECT_NE(main->findChild<QWidget *>(QStringLiteral("cgPostepTemp")), nullptr);
}

TEST_F(AdminWindows, MouseWheelOverTheUsersGridMovesItsRow)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    main->pgAdministrator->show();
    // The grid is built by the test under the object name grdUzytkownicy on the users page, so the
    // wheel can be tested without a database. The page owns the grid; the model stands on the
    // stack and dies first, which Qt's views tolerate.
    auto *grid = ui::named(new QTableView(main->tbsUzytkownicy), QStringLiteral("grdUzytkownicy"));
    QStandardItemModel model(5, 2);
    grid->setModel(&model);
    grid->show();
    grid->setCurrentIndex(model.index(2, 0));
    grid->setFocus();
    ASSERT_EQ(main->focusWidget(), grid);
    quint64 time = 1000;
    // A step of 120 is one notch of an ordinary wheel, positive when turned away from the user.
    // The event goes to the viewport, because that is the widget of a scrolling view that receives
    // the wheel.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        e.setTimestamp(++time); // every turn of the wheel has its own time
        QApplication::sendEvent(grid->viewport(), &e);
    };
    // From row 2 one notch up gives row 1, then two notches down give row 3. The wheel moves the
    // current row one at a time and does not merely scroll the view.
    wheel(120);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(grid->currentIndex().row(), 3);
}

// ---- wizard ---------------------------------------------------------------------------------------

TEST_F(AdminWindows, WelcomePageFollowsItsModeAndHandsOnYearAndCodePage)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    // An old line is left in the status list on purpose: constructing the first page has to empty
    // it, so that a new creation does not start under the messages of an earlier one.
    main->lstStatus->addItem(QStringLiteral("stara linia"));
    {
        TfrmWelcome admin(main.get(), true);
        EXPECT_TRUE(admin.rdbUtworz->isChecked());
        EXPECT_FALSE(admin.rdbNowa->isEnabled());
        EXPECT_EQ(main->lstStatus->count(), 0);
        EXPECT_EQ(admin.cmbKodowanie->currentText(), QStringLiteral("Mazovia"));
    }
    // The page is put into the global, because from here on the test follows the program's own
    // path from page to page. It is not deleted in the test; it goes with the main window or in
    // TearDown. In this mode the choices are reversed: rdbNowa can be chosen and rdbUtworz cannot.
    frmWelcome = new TfrmWelcome(main.get(), false);
    TfrmWelcome &w = *frmWelcome;
    w.show();
    EXPECT_FALSE(w.rdbUtworz->isEnabled());
    EXPECT_FALSE(w.rdbNowa->isChecked());
    EXPECT_FALSE(w.edtRok->isVisible());
    w.rdbNowa->click();
    EXPECT_TRUE(w.edtRok->isVisible());
    EXPECT_EQ(w.edtRok->text(), QString::number(QDate::currentDate().year()));
    // The year shows once, in its box; the up-down beside it only steps it.
    EXPECT_EQ(w.downRok->text(), QString()) << "the up-down shows no second year";
    w.downRok->stepUp();
    EXPECT_EQ(w.edtRok->text(), QString::number(QDate::currentDate().year() + 1));
    w.downRok->stepDown();

    // A year that is no number keeps the page open.
    w.edtRok->setText(QStringLiteral("20x5"));
    {
        testenv::Responder boxes;
        w.btnDalej->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(frmBaza, nullptr);

    // Confirming hands the choices on through the data module: the year as a number and the code
    // page as the index of the combo box. The location page then takes its heading from the year
    // and proposes baza.gdb in the installation folder.
    w.edtRok->setText(QStringLiteral("2031"));
    w.cmbKodowanie->setCurrentIndex(2);
    w.btnDalej->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(module->iRok, 2031);
    EXPECT_EQ(module->iKodowanie, 2);
    ASSERT_NE(frmBaza, nullptr);
    EXPECT_TRUE(frmBaza->isVisible());
    EXPECT_FALSE(frmBaza->bTrybAdmin);
    EXPECT_EQ(frmBaza->lblWelcome->text(), QStringLiteral("Ustawienia bazy danych na rok 2031"));
    EXPECT_EQ(frmBaza->edtBaza->text(), QDir(folder.path()).filePath(QStringLiteral("baza.gdb")));
    EXPECT_TRUE(frmBaza->chbPrzegraj->isChecked());
}

// Enter on the first page goes on as "Dalej >>" does, wherever the keyboard is on the page.
TEST_F(AdminWindows, EnterOnTheFirstPagePressesDalej)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    main->actNowaAdminExecute();
    ASSERT_NE(frmWelcome, nullptr);
    frmWelcome->activateWindow();
    // A combo box is chosen because it has key handling of its own, unlike a plain field. The
    // focus is asserted before the key is sent, so a failure to get the focus is not mistaken for
    // Enter not working.
    frmWelcome->cmbKodowanie->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frmWelcome->cmbKodowanie);
    QTest::keyClick(frmWelcome->cmbKodowanie, Qt::Key_Return);
    EXPECT_FALSE(frmWelcome->isVisible());
    ASSERT_NE(frmBaza, nullptr);
    EXPECT_TRUE(frmBaza->isVisible());
}

TEST_F(AdminWindows, CancellingTheFirstPageEnablesTheMainWindowAndWritesNothing)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    main->actNowaAdminExecute();
    ASSERT_NE(frmWelcome, nullptr);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(frmWelcome->isVisible());
    EXPECT_TRUE(frmWelcome->bTrybAdmin);
    // A value other than zero is set by hand, so that the zero found after cancelling is the work
    // of the cancel button and not simply the starting value.
    main->iTrybInstalacji = 200;
    frmWelcome->btnAnuluj->click();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->iTrybInstalacji, 0);
    EXPECT_FALSE(frmWelcome->isVisible());
    EXPECT_FALSE(QFile::exists(module->sPlikKonfiguracji));
}

TEST_F(AdminWindows, LocationPageRefusesIncompleteEntries)
{
    struct Case {
        const char *name;
        bool network;
        QString host, path, firebird, password;
        QString message;
    };
    const QString fb = QStringLiteral("/usr/bin");
    // The cases together fix the order of the checks. Messages about the host and the path add up,
    // a missing engine folder replaces what was gathered, and an empty password replaces
    // everything. The engine folder's existence is checked only for a local database: with
    // "/nie/ma/takiego" on a network the first complaint is the password. A local database needs
    // no host, as the "empty path" case shows.
    const std::vector<Case> cases{
        {"network without host", true, {}, QStringLiteral("/tmp/x.gdb"), fb, QStringLiteral("p"),
         QStringLiteral("Nazwa hosta nie może być pusta!!\n")},
        {"empty path", false, {}, {}, fb, QStringLiteral("p"),
         QStringLiteral("Ścieżka dostępu do bazy danych nie może być pusta!!")},
        {"empty host and path", true, {}, {}, fb, QStringLiteral("p"),
         QStringLiteral("Nazwa hosta nie może być pusta!!\nŚcieżka dostępu do bazy danych nie może być pusta!!")},
        {"empty engine folder", false, {}, QStringLiteral("/tmp/x.gdb"), {}, QStringLiteral("p"),
         QStringLiteral("Ścieżka do pliku gsec.exe Firebird nie może być pusta!!")},
        {"missing engine folder replaces the rest", false, {}, {}, QStringLiteral("/nie/ma/takiego"), QStringLiteral("p"),
         QStringLiteral("Ścieżka do serwera baz danych Firebird nie istnieje!!")},
        {"missing engine folder is not checked on a network", true, QStringLiteral("h"), QStringLiteral("/x.gdb"),
         QStringLiteral("/nie/ma/takiego"), {}, QStringLiteral("Hasło administratora baz danych nie może być puste!!")},
        {"empty password replaces the rest", true, {}, {}, fb, {},
         QStringLiteral("Hasło administratora baz danych nie może być puste!!")},
    };
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for every case, so the comparison at the end of the loop shows what this page
        // stored. The password typed reaches the data module even though the page refuses to go
        // on.
        module->sHasloSysdba.clear();
        TfrmBaza page(main.get(), true);
        page.show();
        (c.network ? page.rdbSieciowa : page.rdbLokalna)->setChecked(true);
        // Choosing the kind sets the host field by itself: it is enabled and empty for a network
        // and reads "localhost" for a local database. This is checked before the case's own host
        // overwrites it.
        if (c.network) {
            EXPECT_TRUE(page.edtHost->isEnabled());
            EXPECT_TRUE(page.edtHost->text().isEmpty());
        } else {
            EXPECT_EQ(page.edtHost->text(), QStringLiteral("localhost"));
        }
        page.edtHost->setText(c.host);
        page.edtBaza->setText(c.path);
        page.edtFirebird->setText(c.firebird);
        page.edtHaslo->setText(c.password);
        testenv::Responder boxes;
        page.btnDalej->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(module->sHasloSysdba, c.password);
    }
}

// The folder buttons of the configuration window and of the wizard's pages take a folder typed
// that is not there yet: asked, it is made and stands in the field; refused, the dialog stays
// open, nothing is made and the field keeps what it had.
TEST_F(AdminWindows, FolderButtonsMakeATypedFolderOnlyAfterAskingForIt)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    // The four windows have no common type for their folder button and field, so each entry brings
    // three functions: one makes the window, one finds the button, one finds the field. To cover
    // another window, add one more entry.
    struct Page {
        const char *name;
        std::function<QWidget *()> make;
        std::function<QAbstractButton *(QWidget *)> button;
        std::function<QLineEdit *(QWidget *)> field;
    };
    const std::vector<Page> pages{
        {"configuration window", [] { return new TfrmWyborBazy(nullptr); },
         [](QWidget *w) { return static_cast<TfrmWyborBazy *>(w)->btnData; },
         [](QWidget *w) { return static_cast<TfrmWyborBazy *>(w)->edtFirebird; }},
        {"location page", [this] { return new TfrmBaza(main.get(), false); },
         [](QWidget *w) { return static_cast<TfrmBaza *>(w)->btnFirebird; },
         [](QWidget *w) { return static_cast<TfrmBaza *>(w)->edtFirebird; }},
        {"counterparty page", [this] { return new TfrmKontr(main.get()); },
         [](QWidget *w) { return static_cast<TfrmKontr *>(w)->btnKontrSciezka; },
         [](QWidget *w) { return static_cast<TfrmKontr *>(w)->edtFolderKontr; }},
        {"ledger page", [this] { return new TfrmJV(main.get()); },
         [](QWidget *w) { return static_cast<TfrmJV *>(w)->btnJVSciezka; },
         [](QWidget *w) { return static_cast<TfrmJV *>(w)->edtFolderJV; }},
    };
    int n = 0;
    for (const Page &p : pages) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (yes ? ", Yes" : ", No"));
            std::unique_ptr<QWidget> window(p.make());
            window->show();
            QLineEdit *field = p.field(window.get());
            field->setText(QStringLiteral("przed"));
            // The counter gives each of the eight runs a folder of its own, from nowy1/dos to
            // nowy8/dos, so a folder made by a "Yes" cannot already be there for a later run. Two
            // levels are missing each time, so the parent has to be made as well.
            const QString nowy = QDir(folder.path()).filePath(QStringLiteral("nowy%1/dos").arg(++n));
            bool stayedOpen = false;
            testenv::Responder boxes;
            boxes.answer(yes ? Button::Yes : Button::No);
            auto dialog = testenv::whenDialogShown(QStringLiteral("QFileDialog"), [&](QDialog *d) {
                auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(nowy);
                // A box of the toolkit's own (not the program's) would wait for a person.
                QTimer::singleShot(0, d, [d] {
                    if (QWidget *w = QApplication::activeModalWidget(); w && w != d)
                        w->close();
                });
                // The key press returns only after the dialog has dealt with it, including the
                // question that the responder answers. Visibility read directly afterwards
                // therefore tells whether the dialog accepted the folder. After a "No" it is still
                // open and has to be rejected here, or its exec() would never return.
                QTest::keyClick(name, Qt::Key_Return);
                stayedOpen = d->isVisible();
                if (stayedOpen)
                    d->reject();
            });
            p.button(window.get())->click();
            ASSERT_TRUE(dialog.fired());
            ASSERT_EQ(boxes.count(), 1);
            // The question must name the whole path as typed, with the separators of the platform.
            // The outcomes below then hang on the answer alone: closed, made and in the field
            // after "Yes"; still open, not made and "przed" kept after "No".
            EXPECT_EQ(boxes.last().text, QStringLiteral("Katalog %1 nie istnieje.\nCzy utworzyć ten katalog?")
                                             .arg(QDir::toNativeSeparators(nowy)));
            EXPECT_EQ(boxes.last().buttons, testenv::Buttons::YesNo);
            EXPECT_EQ(stayedOpen, !yes);
            EXPECT_EQ(QFileInfo(nowy).isDir(), yes);
            EXPECT_EQ(field->text(), yes ? QDir::toNativeSeparators(nowy) : QStringLiteral("przed"));
        }
    }
}

// The wizard's location page in administration mode, filled as a person would.
void fillLocationPage(TfrmBaza *page, const QString &sysdba, const QString &admin, const QString &repeat)
{
    // Only the passwords are entered. The database path, the engine folder and the kind of
    // database stay as the page proposes them, so the test using this also covers those defaults.
    page->edtHaslo->setText(sysdba);
    page->edtHasloAdmina->setText(admin);
    page->edtHasloAdminaPowtorz->setText(repeat);
}

QStringList statusLines(TfrmMain &main)
{
    QStringList lines;
    for (int i = 0; i < main.lstStatus->count(); ++i)
        lines << main.lstStatus->item(i)->text();
    return lines;
}

// The whole first run from an empty folder named with Polish letters: the wizard above its
// main window, the installation with a company database, the settings, the login.
TEST_F(AdminWindows, FirstRunMakesAWholeInstallationAndLogsIn)
{
    // Both variables are removed and the module's start password is cleared, so no password can
    // come from outside the page. Without this the refusal of an empty password for ADMIN could
    // not be tested.
    qunsetenv("KELM_ADMIN_PASSWORD");
    qunsetenv("KELM_SYSDBA_PASSWORD");
    // The folder is not created here, only named. The refused attempts must leave it absent, and
    // the first accepted one has to make it.
    const QString install = folder.file(QStringLiteral("Księgi"));
    module->vUstawSciezkeInstalacji(install);
    module->sHasloAdministratoraStartowe.clear(); // only what the page is given
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    {
        testenv::Responder boxes;
        // "Yes" to the question about the missing configuration file leads into the wizard. The
        // pages are ordinary shown windows, not run by exec(), which is why the call returns and
        // the test can go on to press their buttons.
        boxes.answer(Button::Yes);
        main->actBrakConfigExecute();
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie można odnaleźć pliku config.kcf.")));
    }
    ASSERT_NE(frmWelcome, nullptr);
    // Modal and transient for the disabled main window: never hidden behind it.
    EXPECT_TRUE(frmWelcome->isModal());
    ASSERT_NE(frmWelcome->windowHandle(), nullptr);
    EXPECT_EQ(frmWelcome->windowHandle()->transientParent(), main->windowHandle());
    frmWelcome->btnDalej->click();
    ASSERT_NE(frmBaza, nullptr);
    EXPECT_EQ(frmBaza->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_TRUE(frmBaza->edtHasloAdmina->isVisibleTo(frmBaza));
    const QString path = QDir(install).filePath(QStringLiteral("admin.gdb"));
    EXPECT_EQ(frmBaza->edtBaza->text(), path);

    // The first password of ADMIN is required, and typed the same twice.
    struct Case {
        const char *name;
        QString admin, repeat, message;
    };
    // The server password is given in both cases, so the only fault left is the password of ADMIN.
    // A refused page must not have touched the disk, which the check for the installation folder
    // confirms.
    for (const Case &c : {Case{"empty", {}, {}, QStringLiteral("Hasło użytkownika ADMIN nie może być puste!!")},
                          Case{"different", QStringLiteral("Pierwsze-1"), QStringLiteral("Pierwsze-2"),
                               QStringLiteral("Powtórzone hasło użytkownika ADMIN różni się od pierwszego!!")}}) {
        SCOPED_TRACE(c.name);
        fillLocationPage(frmBaza, QStringLiteral("serwer-1"), c.admin, c.repeat);
        testenv::Responder boxes;
        frmBaza->btnDalej->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_TRUE(frmBaza->isVisible());
        EXPECT_FALSE(QDir(install).exists());
    }

    fillLocationPage(frmBaza, QStringLiteral("serwer-1"), kHasloAdmina, kHasloAdmina);
    {
        testenv::Responder boxes;
        // The click runs the whole creation and returns when it is done, so the status lines, the
        // error text and the finish page can be examined directly after it.
        frmBaza->btnDalej->click();
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
        EXPECT_EQ(module->sBladTworzenia, QString());
    }
    const QStringList lines = statusLines(*main);
    for (const char *line : {"Tworzenie danych startowych .......... OK", "Tworzenie danych startowych 2 .......... OK",
                             "Aktualizacja bazy administracyjnej .......... OK", "Zapis pliku konfiguracyjnego .......... OK"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << " in " << qPrintable(lines.join('|'));
    ASSERT_NE(frmSukces, nullptr);
    EXPECT_TRUE(frmSukces->isVisible());
    EXPECT_EQ(frmSukces->windowHandle()->transientParent(), main->windowHandle());

    // The database is at the program's version already: the login asks for no server password.
    auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
        auto *w = static_cast<TfrmLoguj *>(d);
        EXPECT_FALSE(w->aktualizacja());
        w->edtHaslo->setText(kHasloAdmina);
        QTest::keyClick(w->edtHaslo, Qt::Key_Return);
    });
    {
        testenv::Responder boxes;
        frmSukces->btnKoniec->click();
        EXPECT_TRUE(login.fired());
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    }
    EXPECT_TRUE(module->bZalogowany);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->pnlPierwszeUruchomienie->isVisibleTo(main.get()));
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsFirma);

    // What the other programs find: the configuration (the owner's only), the install folder
    // and the database administrator's password as the installation's settings.
    RekordKonfiguracji r;
    // The file is read with the program's own function, which proves more than its existence: the
    // record must name the local path without a host.
    ASSERT_TRUE(bWczytajKonfiguracje(QDir(install).filePath(QStringLiteral("config.kcf")), &r));
    EXPECT_EQ(r.sPolaczenie(), path);
    const QFileDevice::Permissions prawa = QFileInfo(QDir(install).filePath(QStringLiteral("config.kcf"))).permissions();
    EXPECT_TRUE(prawa & QFileDevice::ReadOwner);
    EXPECT_FALSE(prawa & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    // The server password belongs only to the machine-wide settings. Under the current user's root
    // the same key must exist with the installation path, but its password must read as empty.
    for (sys::Root root : {sys::Root::CurrentUser, sys::Root::LocalMachine}) {
        sys::Registry reg(root);
        ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
        EXPECT_EQ(reg.readString(QStringLiteral("InstallPath")), install);
        EXPECT_EQ(reg.readString(QStringLiteral("HasloSysdba")),
                  root == sys::Root::LocalMachine ? QStringLiteral("serwer-1") : QString());
    }
    EXPECT_EQ(sys::sysdbaPassword(), QStringLiteral("serwer-1"));
    EXPECT_TRUE(QFileInfo::exists(QDir(install).filePath(QStringLiteral("firma%1.fdb").arg(module->iRok))));
    EXPECT_TRUE(module->queBazy->active());
    EXPECT_EQ(module->queBazy->recordCount(), 1);
    EXPECT_EQ(stanInstalacji(install), StanInstalacji::Gotowa);
}

// A cancelled wizard leaves a main window that offers to start it again.
TEST_F(AdminWindows, CancelledWizardCanBeStartedAgainFromTheMainWindow)
{
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    main->show();
    main->actNowaAdminExecute();
    ASSERT_NE(frmWelcome, nullptr);
    EXPECT_FALSE(main->pnlPierwszeUruchomienie->isVisibleTo(main.get()));
    frmWelcome->btnAnuluj->click();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->pnlPierwszeUruchomienie->isVisibleTo(main.get()));

    // The second start uses the panel's button and not the action called above, so it covers the
    // path open to a user. Cancelling on either page must lead back to the same state: main window
    // enabled, panel offered, no configuration written.
    main->btnNowaInstalacja->click();
    ASSERT_NE(frmWelcome, nullptr);
    EXPECT_TRUE(frmWelcome->isVisible());
    EXPECT_FALSE(main->isEnabled());
    frmWelcome->btnDalej->click();
    ASSERT_NE(frmBaza, nullptr);
    frmBaza->btnAnuluj->click(); // cancelled on the second page too
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->pnlPierwszeUruchomienie->isVisibleTo(main.get()));
    EXPECT_FALSE(QFile::exists(module->sPlikKonfiguracji));
}

// An administration database newer than the console logged in without a word and was worked
// on with an older schema's statements. It is refused, naming the file and both versions.
TEST_F(AdminWindows, ANewerAdministrationDatabaseIsRefusedByName)
{
    const QString admin = installAdmin(QStringLiteral("9.0.01.01"));
    testenv::Responder boxes;
    boxes.setFallback(Button::Ok);
    {
        auto login = loginWith(kHasloAdmina);
        main = std::make_unique<TfrmMain>();
        EXPECT_FALSE(login.fired()) << "no login on a database the program does not know";
    }
    EXPECT_FALSE(module->bZalogowany);
    // Other boxes may follow the refusal, so at least one is required and only the first is
    // examined. It has to carry the full path and the version found.
    ASSERT_GE(boxes.count(), 1);
    const QString tekst = boxes.boxes().front().text;
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Baza administracyjna ") + admin)) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("9.0.01.01"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("nowszej niż ten program"))) << qPrintable(tekst);
}

// A company database for the year chosen on the first page, without start data.
TEST_F(AdminWindows, CompanyModeCreatesTheYearsDatabaseAndRegistersIt)
{
    const QString admin = installAdmin(sWersjaDocelowaAdmin());
    {
        auto login = loginWith(kHasloAdmina);
        main = std::make_unique<TfrmMain>();
    }
    ASSERT_TRUE(module->bZalogowany);
    // The databases page is selected first for a reason: the wizard switches to the status page,
    // and at the end the test checks that this page is in front again.
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    main->actNowaBazaExecute(); // "Nowa baza" on the databases page
    ASSERT_NE(frmWelcome, nullptr);
    EXPECT_FALSE(frmWelcome->bTrybAdmin);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsInstall);
    EXPECT_TRUE(main->pgAdministrator->isTabVisible(5));
    frmWelcome->rdbNowa->click();
    frmWelcome->edtRok->setText(QStringLiteral("2030"));
    frmWelcome->cmbKodowanie->setCurrentIndex(0);
    frmWelcome->btnDalej->click();
    ASSERT_NE(frmBaza, nullptr);
    const QString path = folder.file(QStringLiteral("firma2030.fdb"));
    frmBaza->edtBaza->setText(path);
    // A password is needed only because the page refuses an empty one. The creation on a local
    // file is expected to succeed with this arbitrary text.
    frmBaza->edtHaslo->setText(QStringLiteral("dowolne"));
    frmBaza->chbPrzegraj->setChecked(false);
    {
        testenv::Responder boxes;
        boxes.setFallback(Button::Ok);
        frmBaza->btnDalej->click();
        EXPECT_EQ(module->sBladTworzenia, QString()) << qPrintable(boxes.texts().join('|'));
    }
    EXPECT_EQ(module->iKodowanie, 0);
    EXPECT_EQ(module->sSciezkaBazy, path);
    EXPECT_TRUE(module->bBazaLokalna);
    EXPECT_TRUE(module->sHostBazy.isEmpty());
    EXPECT_EQ(main->panelStatusu(2)->text(), path);

    // The DOS edition's files come next: its counterparties, then its accounting data.
    const QString dos = folder.file(QStringLiteral("dos"));
    QDir().mkpath(dos);
    // The smallest set of files that links all the pieces. Counterparty 00015 is in group G1,
    // which the second file names "Krajowi". Account 2010100015 splits into 201, 01 and 00015, and
    // the mark "T" for 201 says that its last part is a counterparty. The queries at the end look
    // for "201-01-00015" tied to that counterparty.
    plikidos::zapisz(dos,
                     {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50); DO_GRUP C(3)"),
                       QJsonArray{plikidos::w({"00015", "Odbiorca", "G1"})}},
                      {QStringLiteral("SP_GRODB.DBF"), QStringLiteral("W_GRODB C(3); W_NAZWODB C(30)"),
                       QJsonArray{plikidos::w({"G1", "Krajowi"})}},
                      {QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
                       QJsonArray{plikidos::w({"201", "Rozrachunki"}), plikidos::w({"2010100015", "Odbiorca"})}},
                      {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"),
                       QJsonArray{plikidos::w({"201", "T"})}}},
                     plikidos::Strona::Latin2);
    // In company mode the import of counterparties follows the creation, so the finish page must
    // not exist yet. The ledger page comes after it and the finish page last.
    ASSERT_NE(frmKontr, nullptr);
    EXPECT_TRUE(frmKontr->isVisible());
    EXPECT_EQ(frmSukces, nullptr);
    EXPECT_FALSE(frmKontr->chbGrupy->isChecked());
    frmKontr->edtFolderKontr->setText(dos);
    frmKontr->chbGrupy->setChecked(true);
    frmKontr->btnDalej->click();
    EXPECT_TRUE(module->slStatus.contains(QStringLiteral("Import kontrahentów ... OK")));
    ASSERT_NE(frmJV, nullptr);
    EXPECT_TRUE(frmJV->isVisible());
    EXPECT_TRUE(frmJV->rdbNumeracjaDok->isChecked());
    EXPECT_FALSE(frmJV->edtKonto->isVisibleTo(frmJV));
    frmJV->chbPK->setChecked(true);
    EXPECT_TRUE(frmJV->edtKonto->isVisibleTo(frmJV));
    frmJV->edtFolderJV->setText(dos);
    frmJV->chbSepKontr->setChecked(true);
    frmJV->chbDok->setChecked(true);
    frmJV->btnDalej->click();
    EXPECT_TRUE(module->slStatus.contains(QStringLiteral("Import planu kont .......... OK")));
    EXPECT_TRUE(module->slStatus.contains(QStringLiteral("Sprawdzanie poprawności dokumentów .......... OK")));
    // Files the folder lacks are named instead of "OK".
    EXPECT_TRUE(module->slStatus.contains(QStringLiteral("Rozliczanie rozrachunków .......... brak pliku: krr.dbf")));
    EXPECT_FALSE(frmJV->isVisible());
    ASSERT_NE(frmSukces, nullptr);
    EXPECT_FALSE(frmSukces->bTrybAdmin);
    EXPECT_TRUE(frmSukces->isVisible());

    {
        testenv::Responder boxes;
        boxes.answer(Button::Yes);
        // "Yes" opens the database editor preset with the new database; it is saved under a name.
        auto editor = testenv::whenDialogShown(QStringLiteral("frmBazyDane"), [&](QDialog *d) {
            auto *w = static_cast<TfrmBazyDane *>(d);
            EXPECT_EQ(w->edtSciezka->text(), path);
            EXPECT_EQ(w->edtRok->text(), QStringLiteral("2030"));
            EXPECT_TRUE(w->rbtAktywnyTak->isChecked());
            EXPECT_TRUE(w->rbtSieciowaNie->isChecked());
            EXPECT_FALSE(w->edtHost->isEnabled());
            QTest::keyClicks(w->edtNazwa, QStringLiteral("Firma 2030"));
            w->btnZapisz->click();
        });
        frmSukces->btnKoniec->click();
        EXPECT_TRUE(editor.fired());
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.boxes().at(0).caption, QStringLiteral("Dodanie bazy."));
        EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("Czy chcesz dodać utworzoną bazę do listy baz dostępnych z programu"));
        EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
    }
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(frmBazyDane, nullptr);
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsBazy);
    {
        Query a(admin);
        EXPECT_EQ(a.value(QStringLiteral("SELECT COUNT(*) FROM AD_BAZY")).toInt(), 1);
        EXPECT_EQ(a.value(QStringLiteral("SELECT ID FROM AD_BAZY")).toInt(), 101);
        // The row is joined into one text, so that a single comparison covers all its columns. In
        // SQL, joining with NULL gives NULL, hence COALESCE turns the empty host into "-";
        // otherwise one missing value would wipe out the whole line.
        EXPECT_EQ(a.value(QStringLiteral("SELECT NAZWA || '|' || SCIEZKA || '|' || ROK || '|' || AKTYWNY || '|' || SIECIOWA "
                                         "|| '|' || COALESCE(HOST, '-') || '|' || DODAL FROM AD_BAZY"))
                      .toString(),
                  QStringLiteral("Firma 2030|") + path + QStringLiteral("|2030|1|0|-|ADMIN"));
    }
    EXPECT_EQ(module->queBazy->recordCount(), 1); // the databases page shows it

    // The data module still holds the new database open after the import. Its transaction is
    // committed and the connection closed before the test connects by itself, so the queries below
    // see the finished state.
    if (module->tsnBaza->inTransaction())
        module->tsnBaza->commit();
    module->dbBaza->close();
    Query q(path);
    EXPECT_EQ(q.value(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ROK = 2030")).toInt(), 13);
    EXPECT_EQ(q.value(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT")).toInt(), 0); // no start data asked for
    EXPECT_EQ(q.value(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString(), QStringLiteral("4.1.12.02"));
    EXPECT_EQ(q.value(QStringLiteral("SELECT G.NAZWA FROM KL_KONTAKT K JOIN KL_KONTAKT_GRUPA G ON G.ID = K.ID_GRUPA "
                                     "WHERE K.KOD_JV = '00015'"))
                  .toString(),
              QStringLiteral("Krajowi"));
    EXPECT_EQ(q.value(QStringLiteral("SELECT P.SLOWNIK_ID FROM JV_PLANKONT P JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID "
                                     "WHERE P.NAZWA_WYSWIETLANA = '201-01-00015' AND K.KOD_JV = '00015'"))
                  .isNull(),
              false);
    EXPECT_EQ(q.value(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY")).toString(), QStringLiteral("BO/00001"));
}

// ---- login -------------------------------------------------------------------------------------------

TEST_F(AdminWindows, WrongPasswordIsRefusedAndTheSameWindowAsksAgain)
{
    installAdmin(sWersjaDocelowaAdmin());
    testenv::Responder boxes;
    // Three handlers wait for a window of the same name, and each answers one showing in the order
    // of registration: a wrong password, an empty one, the right one. Two refusals must therefore
    // be recorded, with the same text for the empty password as for the wrong one.
    auto first = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
        auto *w = static_cast<TfrmLoguj *>(d);
        EXPECT_FALSE(w->aktualizacja()); // current database: no server password row
        w->edtHaslo->setText(QStringLiteral("zle"));
        w->btnLoguj->click();
    });
    auto empty = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
        auto *w = static_cast<TfrmLoguj *>(d);
        EXPECT_EQ(w->edtHaslo->text(), QStringLiteral("zle")); // what was typed stays
        w->edtHaslo->clear();
        w->btnLoguj->click();
    });
    auto right = loginWith(kHasloAdmina);
    // The construction returns only after the third answer, since the login repeats inside it.
    // Everything checked below is the state after a successful login.
    main = std::make_unique<TfrmMain>();
    EXPECT_TRUE(right.fired());
    const QString refused = QStringLiteral("Logowanie nie powiodło się, niepoprawne hasło!!\n...");
    EXPECT_EQ(boxes.texts(), (QStringList{refused, refused}));
    EXPECT_TRUE(module->bZalogowany);
    EXPECT_FALSE(main->koniecProgramu());
    EXPECT_EQ(frmLoguj, nullptr);
    EXPECT_TRUE(main->pgAdministrator->isVisibleTo(main.get()));
}

TEST_F(AdminWindows, ClearTextPasswordIsAcceptedOnceAndStoredAsAHash)
{
    const QString path = installAdmin(sWersjaDocelowaAdmin());
    {
        Query q(path);
        // Replaces the value stored by the creation with a password in clear text, as an old
        // installation would have it. The connection closes with the block, before the console
        // logs in.
        q.exec(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = 'Stare1' WHERE ID = 0"));
    }
    testenv::Responder boxes;
    auto login = loginWith(QStringLiteral("Stare1"));
    main = std::make_unique<TfrmMain>();
    EXPECT_TRUE(module->bZalogowany) << qPrintable(boxes.texts().join('|'));
    // The window and the module's connection are closed before the row is read, so the query sees
    // what was really committed to the file.
    main.reset();
    module->vRozlaczAdmin();
    Query q(path);
    const QString stored = q.value(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString();
    EXPECT_TRUE(TdmSql::bJestSkrotem(stored));
    // The stored value cannot be compared with a fixed text, so it is tested by its form and by
    // the program's own comparison. That comparison must tell "Stare1" from "stare1".
    EXPECT_TRUE(TdmSql::bHasloZgodne(stored, QStringLiteral("Stare1")));
    EXPECT_FALSE(TdmSql::bHasloZgodne(stored, QStringLiteral("stare1"))); // exact case
}

TEST_F(AdminWindows, CancelledLoginAsksAndEndsOrRetries)
{
    installAdmin(sWersjaDocelowaAdmin());
    testenv::Responder boxes;
    // The answers pair with the two cancellations in order. After the first, "No" to ending the
    // program brings the login back; after the second, "Yes" ends it. Closing the window and
    // pressing its cancel button must lead to the same question.
    boxes.answer(Button::No).answer(Button::Yes);
    auto cancel1 = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) { d->close(); });
    auto cancel2 = testenv::whenDialogShown(QStringLiteral("frmLoguj"),
                                            [](QDialog *d) { static_cast<TfrmLoguj *>(d)->btnAnuluj->click(); });
    main = std::make_unique<TfrmMain>();
    EXPECT_TRUE(cancel2.fired());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie!!"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Czy na pewno chcesz zakończyć pracę z programem?"));
    EXPECT_TRUE(main->koniecProgramu());
    EXPECT_FALSE(module->bZalogowany);
}

TEST_F(AdminWindows, MissingAdministrationDatabaseOffersTheFirstRunChoice)
{
    RekordKonfiguracji r;
    // The configuration itself is valid and only the file it names is absent. That separates this
    // case from a missing configuration, and the question has to quote the path from the record.
    r.sBazaAdmin = folder.file(QStringLiteral("nie_ma.fdb"));
    ASSERT_TRUE(bZapiszKonfiguracje(module->sPlikKonfiguracji, r));
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    main = std::make_unique<TfrmMain>();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Nie można odnaleźć pliku %1.Czy chcesz utworzyć struktury bazy administracyjnej?Wybierając "
                             "opcję NIE zostaniesz poproszony o wskazanie pliku bazy danych!")
                  .arg(r.sBazaAdmin));
    ASSERT_NE(frmWelcome, nullptr);
    EXPECT_TRUE(frmWelcome->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(main->koniecProgramu());
}

// Damaged files are reported as what they are; creation is offered only for a database that
// is really absent, and nothing is overwritten on the way.
TEST_F(AdminWindows, DamagedFilesAreReportedAsWhatTheyAre)
{
    struct Case {
        const char *name;
        QByteArray config;   // raw config.kcf; empty: a record naming `database`
        QByteArray database; // raw bytes of the administration database file; empty: none
        bool network;
        QString expected;    // in the first box's text
    };
    // The content is computed, not random, so each run meets the same bytes: they begin 7, 138,
    // 18. A fixed content keeps the error met on opening the same every time.
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) % 251);
    QFile wzor(adminTemplate());
    ASSERT_TRUE(wzor.open(QIODevice::ReadOnly));
    // The first 16384 bytes of a real database keep its true beginning but lack the rest. This
    // makes it fail later than plain garbage does, and the message must differ: it cannot be
    // opened, not that it is no database.
    const QByteArray truncated = wzor.read(16384);
    const std::vector<Case> cases{
        {"empty configuration", QByteArray(""), {}, false, QStringLiteral("jest uszkodzony (ma 0 bajtów")},
        {"short configuration", QByteArray(100, 'x'), {}, false, QStringLiteral("jest uszkodzony (ma 100 bajtów")},
        {"file that is no database", {}, garbage, false, QStringLiteral("nie jest bazą danych")},
        {"truncated database", {}, truncated, false, QStringLiteral("Nie można otworzyć bazy administracyjnej")},
        {"unreachable server", {}, {}, true, QStringLiteral("Nie można otworzyć bazy administracyjnej 127.0.0.1/1:")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString baza = folder.file(QStringLiteral("admin.fdb"));
        // All cases share one path, so the file of the previous case is removed first. A case
        // without database bytes then really finds none.
        QFile::remove(baza);
        if (!c.database.isEmpty()) {
            QFile f(baza);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.database);
        }
        {
            QFile f(module->sPlikKonfiguracji);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The test is for null and not for empty, and the difference carries the first case:
            // QByteArray("") is empty but not null, so it is written as a file of 0 bytes. A
            // default QByteArray is null and gets a valid record instead, naming the local file or
            // the unreachable server.
            if (c.config.isNull()) {
                RekordKonfiguracji r;
                r.sBazaAdmin = c.network ? QStringLiteral("/nie/ma.fdb") : baza;
                r.sHost = c.network ? QStringLiteral("127.0.0.1/1") : QString();
                r.bSieciowa = c.network ? 1 : 0;
                QByteArray bajty;
                ASSERT_TRUE(r.bDoBajtow(&bajty));
                f.write(bajty);
            } else {
                f.write(c.config);
            }
        }
        // Taken after the file is written and before the console starts, to be compared byte for
        // byte at the end. Declining every question must leave the configuration untouched,
        // whether it was damaged or valid.
        const QByteArray configBefore = [&] { QFile f(module->sPlikKonfiguracji); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        // The configuration window may be offered after a declined question, and the number of
        // times depends on the case, so two handlers stand ready to reject it. Those left unused
        // are cancelled at the end of the loop; otherwise they would answer windows of the next
        // case.
        auto settings1 = testenv::whenDialogShown(QStringLiteral("frmWyborBazy"), [](QDialog *d) { d->reject(); });
        auto settings2 = testenv::whenDialogShown(QStringLiteral("frmWyborBazy"), [](QDialog *d) { d->reject(); });
        main = std::make_unique<TfrmMain>();
        ASSERT_GE(boxes.count(), 1);
        EXPECT_TRUE(boxes.texts().first().contains(c.expected)) << qPrintable(boxes.texts().join('|'));
        if (c.config.isNull()) {
            // An existing or unreachable database is never offered for creation.
            for (const QString &t : boxes.texts())
                EXPECT_FALSE(t.contains(QStringLiteral("Czy chcesz utworzyć"))) << qPrintable(t);
            EXPECT_TRUE(main->pnlPierwszeUruchomienie->isVisibleTo(main.get()));
        }
        EXPECT_EQ(frmWelcome, nullptr);
        EXPECT_FALSE(module->bZalogowany);
        QFile f(module->sPlikKonfiguracji);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), configBefore) << "the configuration is left as it was";
        if (!c.database.isEmpty()) {
            EXPECT_EQ(QFileInfo(baza).size(), c.database.size());
        }
        main.reset();
        settings1.cancel();
        settings2.cancel();
    }
}

// ---- administration database upgrade --------------------------------------------------------------

TEST_F(AdminWindows, UpgradeFromTheCreatedVersionBringsTheSchemaToTheProgramsVersion)
{
    const QString path = installAdmin();
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    // The database is opened first with the settings the console uses for an administration
    // database, to read the version. Only then is the connection dropped and opened again as
    // SYSDBA for the scripts, because new parameters need a new connection.
    module->vUstawPolaczenieAdmin(path);
    module->dbAdmin->open();
    ASSERT_TRUE(main->bWymaganaAktualizacja());
    EXPECT_EQ(main->sWersjaBazyAdmin, QStringLiteral("4.1.10.22"));
    module->vRozlaczAdmin();
    module->dbAdmin->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
    module->dbAdmin->open();
    {
        testenv::Responder boxes;
        // The value 1 alone does not show success, since the test with a failing script gets the
        // same one. The box with a line per version and the schema checks below are what tell the
        // two apart.
        EXPECT_EQ(main->iAktualizujBazeAdmin(), 1);
        EXPECT_EQ(boxes.texts(), komunikatyAktualizacjiOd(QStringLiteral("4.1.10.22")));
    }
    module->vRozlaczAdmin();

    Query q(path);
    fb::Catalogue cat(q.db, q.tr);
    // Read through a separate connection after the module has disconnected, so only what the
    // upgrade committed counts. The catalogue object uses this same connection and transaction.
    EXPECT_EQ(q.value(QStringLiteral("SELECT PAR_STRING FROM AD_PARAMETRY WHERE ID = 0")).toString(), sWersjaDocelowaAdmin());
    EXPECT_TRUE(cat.tableExists(QStringLiteral("AD_JEDNOSTKA_BUDZETOWA")));
    EXPECT_TRUE(cat.generators().contains(QStringLiteral("GEN_AD_JEDNOSTKA_BUDZETOWA_ID")));
    EXPECT_TRUE(cat.domains().contains(QStringLiteral("STR_SIZE_4")));
    EXPECT_EQ(columnLength(cat, QStringLiteral("AD_BACKUP"), QStringLiteral("SCIEZKA")), 255);
    EXPECT_EQ(q.value(QStringLiteral("SELECT COUNT(*) FROM RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME STARTING WITH "
                                     "'FK_AD_FIRMA_' AND RDB$DELETE_RULE = 'SET NULL'"))
                  .toInt(),
              3);
    // One office with ID 1 and the 52 with IDs 101 to 152 make 53. A count outside these ranges is
    // not checked, only that the expected rows are all there.
    EXPECT_EQ(q.value(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE ID = 1 OR ID BETWEEN 101 AND 152")).toInt(), 53);
    EXPECT_EQ(q.value(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY WHERE WOJEWODZTWO = 'podlaskie'")).toInt(), 15);

    // The application's account reaches the new table and its generator.
    Query kelm(path, QStringLiteral("KELM"));
    EXPECT_EQ(kelm.value(QStringLiteral("SELECT COUNT(*) FROM AD_JEDNOSTKA_BUDZETOWA")).toInt(), 0);
    EXPECT_EQ(kelm.value(QStringLiteral("SELECT GEN_ID(GEN_AD_JEDNOSTKA_BUDZETOWA_ID, 1) FROM RDB$DATABASE")).toInt(), 1);

    // At the program's version nothing is due.
    module->vUstawPolaczenieAdmin(path);
    module->dbAdmin->open();
    EXPECT_FALSE(main->bWymaganaAktualizacja());
}

TEST_F(AdminWindows, FailingUpgradeScriptStopsTheRunAndKeepsTheVersion)
{
    const QString path = installAdmin();
    {
        Query q(path);
        q.exec(QStringLiteral("CREATE TABLE AD_JEDNOSTKA_BUDZETOWA (ID INTEGER)")); // T_411202 cannot give it its key
    }
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    // The version is set by hand because bWymaganaAktualizacja(), which reads it from the
    // database, is not called here. The upgrade starts from this value.
    main->sWersjaBazyAdmin = QStringLiteral("4.1.10.22");
    module->dbAdmin->setDatabaseName(path);
    module->dbAdmin->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
    module->dbAdmin->open();
    testenv::Responder boxes;
    EXPECT_EQ(main->iAktualizujBazeAdmin(), 1);
    // The stop is reported with the statement that failed.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Informacja o aktualizacji"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Aktualizacja bazy administracyjnej do wersji 4.1.12.02 została przerwana.")))
        << qPrintable(boxes.last().text);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("ADD CONSTRAINT PK_AD_JEDNOSTKA_BUDZETOWA"))) << qPrintable(boxes.last().text);
    module->vRozlaczAdmin();
    Query q(path);
    // The recorded version must not move when a script fails, as the next start decides by it what
    // is still due. The column length shows that the run stopped: 60 is the length before
    // T_411210, which would make it 255.
    EXPECT_EQ(q.value(QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0")).toString(), QStringLiteral("4.1.10.22"));
    fb::Catalogue cat(q.db, q.tr);
    EXPECT_EQ(columnLength(cat, QStringLiteral("AD_BACKUP"), QStringLiteral("SCIEZKA")), 60); // T_411210 was not run
}

// Whether an upgrade is due follows the recorded version compared as text with the last one
// the console knows; no value at all reads as the oldest.
TEST_F(AdminWindows, TheRecordedVersionDecidesWhetherAnUpgradeIsDue)
{
    struct Przypadek {
        const char *nazwa;
        const char *wartosc; // SQL literal for WARTOSC
        bool wymagana;
        const char *odczytana;
    };
    const Przypadek przypadki[] = {
        {"no value", "NULL", true, "4.0.10.01"},
        {"empty value", "''", true, "4.0.10.01"},
        {"month part with a leading zero", "'4.1.03.11'", true, "4.1.03.11"},
        {"one before the last", "'4.1.16.26'", true, "4.1.16.26"},
        {"the last", "'4.1.17.05'", false, ""},
        {"newer than the console", "'4.2.01.01'", false, ""},
    };
    const QString path = installAdmin();
    main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        {
            Query q(path);
            // Only WARTOSC is changed and PAR_STRING keeps its old text, so the outcome shows
            // which of the two columns decides.
            q.exec(QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = %1 WHERE ID = 0").arg(QLatin1String(c.wartosc)));
        }
        // Cleared for each case, or the version read in the previous round would still be there
        // and hide that nothing was read this time.
        main->sWersjaBazyAdmin.clear();
        module->vUstawPolaczenieAdmin(path);
        module->dbAdmin->open();
        EXPECT_EQ(main->bWymaganaAktualizacja(), c.wymagana);
        EXPECT_EQ(main->sWersjaBazyAdmin, QLatin1String(c.odczytana));
        module->vRozlaczAdmin();
    }
}

// An installation of the oldest kind: no version row, passwords in clear text in 8 characters.
// The first login upgrades it through every script and then stores the password's hash.
TEST_F(AdminWindows, TheOldestDatabaseIsUpgradedAtTheFirstLoginAndItsPasswordHashed)
{
    const QString path = installAdmin();
    // The password has seven characters and so fits the old column of eight. A hash does not,
    // which is why the scripts have to run before the login can store one.
    starabaza::vCofnijDoNajstarszej(path, QStringLiteral("Stare-8"));
    testenv::Responder boxes;
    boxes.setFallback(Button::Ok);
    auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
        auto *w = static_cast<TfrmLoguj *>(d);
        EXPECT_TRUE(w->aktualizacja());
        w->edtHaslo->setText(QStringLiteral("Stare-8"));
        QTest::keyClick(w->edtHaslo, Qt::Key_Return);
    });
    main = std::make_unique<TfrmMain>();
    EXPECT_TRUE(login.fired());
    EXPECT_TRUE(module->bZalogowany) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(boxes.texts(), komunikatyAktualizacjiOd(QStringLiteral("4.0.10.01")));
    main.reset();
    module->vRozlaczAdmin();
    Query q(path);
    EXPECT_EQ(q.value(QStringLiteral("SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0")).toString(), sWersjaDocelowaAdmin());
    const QString stored = q.value(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0")).toString();
    EXPECT_TRUE(TdmSql::bJestSkrotem(stored)) << stored.toStdString();
    EXPECT_TRUE(TdmSql::bHasloZgodne(stored, QStringLiteral("Stare-8")));
}

TEST(AdminUpgradeList, VersionsAscendAsTextAndNameTheirScripts)
{
    const QStringList &v = TfrmMain::wersjeAktualizacji();
    ASSERT_FALSE(v.isEmpty());
    for (int i = 1; i < v.size(); ++i)
        EXPECT_LT(v[i - 1], v[i]);
    EXPECT_EQ(TfrmMain::sNazwaSkryptuAktualizacji(QStringLiteral("4.1.10.22")), QStringLiteral("T_411022"));
    // The scripts are read from the program's resources under the name formed from the version by
    // dropping its dots. A version added to the list without its script is caught here, before an
    // upgrade meets the gap.
    for (const QString &w : v)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/skrypty/") + TfrmMain::sNazwaSkryptuAktualizacji(w))) << qPrintable(w);
}

} // namespace
