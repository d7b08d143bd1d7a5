// The console's main window on a logged-in installation: every enabled action does something,
// the grids sort and search, and the database, window-settings, company and tax-office
// editors check what they are given.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/konfiguracja.h"
#include "administrator/tdmsql.h"
#include "administrator/tfrmbazydane.h"
#include "administrator/tfrmformydane.h"
#include "administrator/tfrmbilansotwarcia.h"
#include "administrator/tfrmloguj.h"
#include "administrator/tfrmmain.h"
#include "administrator/tfrmsysdba.h"
#include "administrator/tfrmus.h"
#include "administrator/tfrmusdane.h"
#include "administrator/tfrmwelcome.h"
#include "administrator/tests/bazaadmin.h"
#include "administrator/tests/plikidos.h"
#include "testing/dbfpython.h"
#include "testing/fbserver.h"

#include "testing/installation.h"
#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>

#include <functional>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testenv::Button;

// The template database is made with this password and the login handlers type it, so the two uses
// must stay the same or no test gets past the login dialog.
const QString kHaslo = QStringLiteral("Konsola-1a");

// The administration database at the program's version, made once per test binary.
QString szablon()
{
    // The tests work on copies of the file this returns, so what one test writes does not reach
    // the next.
    return bazaadmin::szablon(kHaslo, true);
}

using bazaadmin::Baza;

// Each test gets its own temporary folder, its own copy of the administration database and its own
// data module. The main window is not made in SetUp but in zaloguj(), because the window logs in
// while it is being constructed: rows that its lists should show must be in the file before that
// call.
class OknoGlowne : public ::testing::Test {
protected:
    // The global dmSql has to point at the module before a window is made, since drawing code and
    // dialogs reach the queries through it. The installation folder is set first of all, because
    // zaloguj() writes the configuration to the path the module gives for it.
    void SetUp() override
    {
        module = std::make_unique<TdmSql>();
        dmSql = module.get();
        module->vUstawSciezkeInstalacji(folder.path());
        sciezka = folder.file(QStringLiteral("admin.fdb"));
        ASSERT_TRUE(QFile::copy(szablon(), sciezka));
        // QFile::copy carries the source's permissions over to the copy, so a read-only template
        // would give a database that cannot be written. Setting the owner's read and write rights
        // makes the copy usable either way.
        QFile::setPermissions(sciezka, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The order matters. The window goes first because its grids stand on the module's queries,
    // then the connection is closed, and the global pointer is cleared before the object it points
    // at is destroyed. A test that has already dropped the window and the connection may still
    // pass through here.
    void TearDown() override
    {
        main.reset();
        module->vRozlaczAdmin();
        dmSql = nullptr;
        module.reset();
    }
    // Logs in to the installation; extra rows go in first.
    void zaloguj()
    {
        // The configuration names the test's copy through sciezka, so a test that moves the file
        // must change that field before it logs in.
        RekordKonfiguracji r;
        r.sBazaAdmin = sciezka;
        ASSERT_TRUE(bZapiszKonfiguracje(module->sPlikKonfiguracji, r));
        // The handler has to be waiting before the window is made: the constructor shows the login
        // dialog and does not return until it is answered. Return pressed in the password field
        // confirms the dialog, as a user would do it.
        auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
            auto *w = static_cast<TfrmLoguj *>(d);
            w->edtHaslo->setText(kHaslo);
            QTest::keyClick(w->edtHaslo, Qt::Key_Return);
        });
        testenv::Responder boxes;
        main = std::make_unique<TfrmMain>();
        ASSERT_TRUE(module->bZalogowany) << qPrintable(boxes.texts().join('|'));
        ASSERT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
        main->show();
    }
    // Five databases whose orders differ by column, which the sorting and search tests rely on. By
    // name they run Alfa, Beta, Delta, Epsilon, Gamma; by year Epsilon (2021) is first, and 2025
    // is shared by Beta and Delta. The names also begin with different letters, so one typed
    // letter picks one row.
    void wstawBazy()
    {
        Baza b(sciezka);
        const char *wiersze[][3] = {{"101", "Alfa", "2024"}, {"102", "Beta", "2025"}, {"103", "Gamma", "2023"},
                                    {"104", "Delta", "2025"}, {"105", "Epsilon", "2021"}};
        // The marker %2 stands twice in the statement and one argument fills both places, so Alfa
        // gets the path /srv/Alfa.fdb. No such files are made; the rows are only for listing and
        // editing.
        for (auto &w : wiersze)
            b.exec(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, DODAL, DATA_DODANIA) VALUES (%1, '%2', "
                                  "'/srv/%2.fdb', %3, 'ADMIN', CURRENT_DATE)")
                       .arg(QLatin1String(w[0]), QLatin1String(w[1]), QLatin1String(w[2])));
    }
    // Reads one field from every row in the order the query gives them, which is how the tests see
    // the sort order. It has to move the cursor to do so and puts it back on the record it started
    // from, so the caller's current row stays as it was.
    QStringList kolumna(fb::DataSet *z, const QString &pole)
    {
        QStringList l;
        const int nr = z->recNo();
        z->first();
        while (!z->eof()) {
            l << z->fieldByName(pole).asString();
            z->next();
        }
        z->setRecNo(nr);
        return l;
    }

    // Declared before the module and the window, so that it is destroyed after them: members go in
    // reverse order, and the database file lies in this folder.
    testenv::TempFolder folder;
    QString sciezka;
    std::unique_ptr<TdmSql> module;
    std::unique_ptr<TfrmMain> main;
};

// ---- the connection test ------------------------------------------------------------------

// On a server that does not know the application's account the console asks for the server
// administrator's password, makes the account with it and logs in on the second attempt.
TEST_F(OknoGlowne, AServerWithoutTheAccountGetsItFromTheAdministratorsPasswordAndTheLoginGoesOn)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    // Without a server there is nothing to connect to, and the test ends here with none of its
    // checks made.
    if (!server)
        return;
    // Both settings are put in place before the window is made, since the connection is attempted
    // inside its constructor.
    testenv::EnvVar app("KELM_APP_PASSWORD", server->appPassword().toUtf8());
    testenv::EnvVar sysdbaSetting("KELM_SYSDBA_PASSWORD", QByteArray());
    const QString plik = server->localPath(QStringLiteral("konsola-bez-konta.fdb"));
    // QFile::copy does not overwrite, so a file left by an earlier run would make the next line
    // fail. The file is known by two names here: localPath() for copying it, databaseName() for
    // connecting to it through the server.
    QFile::remove(plik);
    ASSERT_TRUE(QFile::copy(szablon(), plik));
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    const QString nazwa = server->databaseName(QStringLiteral("konsola-bez-konta.fdb"));
    // Runs one statement as the server's administrator on a connection and transaction of its own,
    // so each call sees what other connections have committed by then. It returns the first field
    // of the first row as a number, and 0 for a statement without result columns, such as DROP
    // USER; the column count is tested first, so no field is read in that case.
    const auto sysdba = [&](const QString &statement) {
        fb::Database db;
        db.setDatabaseName(nazwa);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        db.open();
        fb::Transaction tr(&db);
        fb::Sql sql(&db, &tr);
        sql.setSql(statement);
        sql.execQuery();
        const int wynik = sql.fieldCount() == 0 || sql.eof() ? 0 : sql.field(0).asInteger();
        sql.close();
        tr.commit();
        return wynik;
    };
    const QString konto = QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = 'KELM'");
    // The account belongs to the server and not to the copied database, so a fresh copy does not
    // remove it. It is dropped if present, and the check below proves that the test really starts
    // without it.
    if (sysdba(konto) > 0)
        sysdba(QStringLiteral("DROP USER KELM"));
    ASSERT_EQ(sysdba(konto), 0);

    RekordKonfiguracji r;
    r.sBazaAdmin = plik;
    r.sHost = server->host();
    // Together with the host this makes the program connect through the server instead of opening
    // the file itself.
    r.bSieciowa = 1;
    r.sFirebird = folder.file(QStringLiteral("firebird"));
    ASSERT_TRUE(bZapiszKonfiguracje(module->sPlikKonfiguracji, r));
    QString pytanie;
    // The title is kept while the dialog is open, because it is compared only after the
    // constructor has returned and the dialog is gone. Both handlers are set up beforehand, as the
    // two dialogs appear one after the other inside that constructor.
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmSYSDBA"), [&](QDialog *d) {
        pytanie = d->windowTitle();
        auto *w = static_cast<TfrmSYSDBA *>(d);
        w->edtHaslo->setText(server->sysdbaPassword());
        w->btnOk->click();
    });
    auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
        auto *w = static_cast<TfrmLoguj *>(d);
        w->edtHaslo->setText(kHaslo);
        QTest::keyClick(w->edtHaslo, Qt::Key_Return);
    });
    testenv::Responder boxes;
    boxes.allowUnusedAnswers();
    main = std::make_unique<TfrmMain>();
    EXPECT_TRUE(haslo.fired());
    EXPECT_EQ(pytanie, QStringLiteral("Hasło SYSDBA dla FIREBIRD"));
    // Asked of the server itself, so the account must really exist there; a successful login alone
    // would not tell who made it.
    EXPECT_EQ(sysdba(konto), 1);
    EXPECT_TRUE(login.fired());
    EXPECT_TRUE(module->bZalogowany) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    // The window and the connection are closed here and not left to TearDown, which runs after
    // this test's locals, the environment settings among them, are gone.
    main.reset();
    module->vRozlaczAdmin();
}

// ---- the actions walk ------------------------------------------------------------------------

// The page's extra button shows only where it does something, with its caption; before the
// login the key labels and buttons sit at the bottom of the window.
TEST_F(OknoGlowne, TheExtraButtonShowsOnlyOnItsPagesAndTheBarStaysAtTheBottom)
{
    wstawBazy();
    {
        // This start builds the window without the login, so the state before it can be measured.
        // The block ends its life before zaloguj() makes the real one.
        TfrmMain przed(nullptr, TfrmMain::Start::WindowOnly);
        przed.show();
        QCoreApplication::processEvents();
        // The panel's bottom edge must lie within 20 pixels of the lower edge of the central area:
        // with a height of 600 it has to be below 580.
        EXPECT_GT(przed.pnlPrawy->geometry().bottom(), przed.centralWidget()->height() - 20);
    }
    zaloguj();
    for (int strona : {0, 1, 2, 3}) {
        main->pgAdministrator->setCurrentIndex(strona);
        main->tlbToolbar->layout()->invalidate();
        QCoreApplication::processEvents();
        // The pages are numbered 0 users, 1 parameters, 2 databases, 3 window settings and 4
        // company. The extra button belongs to 2 and 3, and its label must appear and vanish with
        // it.
        const bool bZapas = strona == 2 || strona == 3;
        EXPECT_EQ(main->btnZapas->isVisible(), bZapas) << "strona " << strona;
        EXPECT_EQ(main->lblZapas->isVisible(), bZapas) << "strona " << strona;
        if (bZapas) {
            EXPECT_FALSE(main->btnZapas->text().isEmpty()) << "strona " << strona;
        }
    }
}

// After the login every page, and every editor the pages open, shows its texts whole and titles
// no column by a field name, the status bar the administration database's whole path too (kept
// in a folder of a long name, as an office's installation may be).
TEST_F(OknoGlowne, EveryPageAfterTheLoginShowsItsTextsAndThePathWhole)
{
    const QString dluga = folder.file(QStringLiteral("instalacja-biura-rachunkowego"));
    ASSERT_TRUE(QDir().mkpath(dluga));
    const QString nowa = dluga + QStringLiteral("/admin.fdb");
    // The file is moved before anything opens it, and sciezka follows it, since both wstawBazy()
    // and zaloguj() take the path from that field.
    ASSERT_TRUE(QFile::rename(sciezka, nowa));
    sciezka = nowa;
    wstawBazy();
    zaloguj();
    QCoreApplication::processEvents();
    ASSERT_EQ(main->panelStatusu(0)->text(), sciezka);
    // The findings are gathered and checked once at the end, so one run names every cut text on
    // every page instead of stopping at the first.
    QStringList znalezione;
    for (int strona = 0; strona <= 4; ++strona) {
        main->pgAdministrator->setCurrentIndex(strona);
        // Laying out a page can post further layout events, so the queue is run several times
        // before the texts are measured.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (const QString &s : testenv::cutTexts(main.get()) + testenv::fieldNameTitles(main.get()))
            znalezione << QStringLiteral("strona %1: ").arg(strona) + s;
    }
    // The editors the pages open with F2 and Ins: the same, and each opens in a field.
    testenv::Responder boxes;
    // A question asked while an editor is being dismissed is answered No, so the walk through the
    // editors stores nothing.
    boxes.setFallback(Button::No);
    boxes.allowUnusedAnswers();
    struct Edytor {
        int strona;
        bool bNowy;
        const char *nazwa;
    };
    // The parameters page appears only with its change editor, because adding is switched off
    // there. The windows page is likewise opened for a change only.
    for (const Edytor &e : {Edytor{1, false, "parametr"}, Edytor{2, false, "baza danych"}, Edytor{2, true, "nowa baza danych"},
                            Edytor{3, false, "ustawienia okna"}}) {
        main->pgAdministrator->setCurrentIndex(e.strona);
        QStringList tu;
        // The measuring is done inside the handler, while the editor is on the screen with its
        // real sizes and focus. Rejecting it then lets the action below return.
        auto okno = testenv::whenDialogShown([&tu](QDialog *d) {
            tu << testenv::focusOutsideFields(d) << testenv::cutTexts(d) << testenv::fieldNameTitles(d)
               << testenv::keysFromFields(d);
            d->reject();
        });
        e.bNowy ? main->actDodajExecute() : main->actZmienExecute();
        EXPECT_TRUE(okno.fired()) << e.nazwa;
        for (const QString &s : tu)
            znalezione << QString::fromUtf8(e.nazwa) + QStringLiteral(": ") + s;
        // An action can leave the main window disabled, so it is enabled by hand before the next
        // editor is opened.
        main->setEnabled(true);
    }
    EXPECT_TRUE(znalezione.isEmpty()) << qPrintable(znalezione.join(QLatin1Char('\n')));
}

// On every page the window's actions and side buttons are gathered, and those that are enabled and
// visible are set off one by one. An effect is whatever a user would notice: a dialog, a message
// box, the wizard, a cleared search or a change of sub-page. A control that offers itself and then
// does nothing fails the test.
TEST_F(OknoGlowne, EveryEnabledActionOfEveryPageDoesSomething)
{
    wstawBazy();
    zaloguj();
    struct Kontrolka {
        QString nazwa;
        // A stored call lets an action and a button go through the same loop, though one is
        // triggered and the other clicked.
        std::function<void()> wyzwol;
        // Taken when the list is made, right after the page is chosen, so a control set off
        // earlier cannot change which others are tried.
        bool bWlaczona;
    };
    for (int strona = 0; strona <= 4; ++strona) {
        main->pgAdministrator->setCurrentIndex(strona);
        QList<Kontrolka> kontrolki;
        for (QAction *a : main->actions())
            kontrolki.append({a->objectName(), [a] { a->trigger(); }, a->isEnabled() && a->isVisible()});
        // The buttons are listed apart from the actions because a click goes through the button's
        // own wiring. isVisibleTo() asks whether the button would show with its window, whatever
        // the window's own state is.
        for (QToolButton *b : {main->btnDodaj, main->btnUsun, main->btnZmien, main->btnZapas, main->btnCzysc})
            kontrolki.append({b->objectName(), [b] { b->click(); }, b->isEnabled() && b->isVisibleTo(main.get())});
        for (const Kontrolka &k : kontrolki) {
            // The help key is the help window's; the per-window layout reset only writes the database.
            if (!k.bWlaczona || k.nazwa == QLatin1String("actHelp") || k.nazwa == QLatin1String("mmiGrid"))
                continue;
            SCOPED_TRACE(qPrintable(QStringLiteral("strona %1, %2").arg(strona).arg(k.nazwa)));
            // A search text is planted before each control, in the field and in the variable
            // behind it. If the field is empty afterwards, the control has cleared the search, and
            // that counts as its effect.
            main->edtTekst->setText(QStringLiteral("x"));
            main->sSzukanyTekst = QStringLiteral("x");
            // Moved off the first sub-page, so that an action returning to it makes a visible
            // difference. If it were already in front, the check on the company page would pass
            // without anything having happened.
            if (main->pgFirma)
                main->pgFirma->setCurrentIndex(1);
            testenv::Responder boxes;
            // No to every question keeps the rows in place, so the controls that come later still
            // have something to work on.
            boxes.setFallback(Button::No);
            auto okno = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
            k.wyzwol();
            bool bSkutek = okno.fired() || boxes.count() > 0;
            if (frmWelcome && frmWelcome->isVisible()) { // "Nowa baza": the wizard, non-modal
                bSkutek = true;
                delete frmWelcome.data();
                main->setEnabled(true);
            }
            // The company page answers a change request without any dialog, by bringing its first
            // sub-page to the front, so that is looked for only on page 4.
            bSkutek = bSkutek || main->edtTekst->text().isEmpty()                        // the search cleared
                      || (strona == 4 && main->pgFirma->currentWidget() == main->tbsFirma1); // F2 on the company page
            EXPECT_TRUE(bSkutek) << "an enabled control with no effect";
            // A control that opened no dialog leaves the handler waiting; without this it could
            // catch a dialog that belongs to the next control.
            okno.cancel();
            main->setEnabled(true);
            // The control may have switched pages, and the rest of the list belongs to this one.
            main->pgAdministrator->setCurrentIndex(strona);
        }
    }
    // Ins and Ctrl+Del are off on the settings page; the opening balance works on the
    // databases page only.
    main->pgAdministrator->setCurrentIndex(1);
    EXPECT_FALSE(main->btnDodaj->isEnabled());
    EXPECT_FALSE(main->mmiUsun->isEnabled());
    EXPECT_TRUE(main->btnZmien->isEnabled());
    EXPECT_FALSE(main->pmiBilans->isEnabled());
    main->pgAdministrator->setCurrentIndex(2);
    EXPECT_TRUE(main->pmiBilans->isEnabled());
}

// The window's keys, pressed in the grid of each list page, reach what the pages give them: the
// editors, the deletions' questions, the wizard of a new database, the clearing of every stored
// grid layout, the help, the DOS letter check and the voivodeship check.
TEST_F(OknoGlowne, TheWindowsKeysDoTheirWorkFromEachPagesGrid)
{
    wstawBazy();
    // Every row gets a stored layout, so the end of the test can tell whether No kept them all and
    // Yes cleared them all.
    Baza(sciezka).exec(QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = 'x', OBRAZ = 'y'"));
    zaloguj();
    // The box's text is compared whole, so the leading space, the spelling and both question marks
    // have to agree with the window's.
    const QString kWyczysc = QStringLiteral(" Wciścnięcie TAK spowoduje wyczyszczenie zapamiętanych ustawień szerokości "
                                            "kolumn w gridach. Kontynuować??");
    struct Przypadek {
        int strona;
        QKeySequence klawisz;
        QString skutek; // what shows first; a box by its text, a window by its name
    };
    // An empty effect means that the key must do nothing on that page, and such cases are checked
    // like the others.
    const QString nic;
    const QString kreator = QStringLiteral("kreator"), pomoc = QStringLiteral("pomoc");
    // This local name hides the fixture's temporary folder for the rest of the test. The file
    // dialog has no object name, so the handler reports it by its class, which gives exactly this
    // text.
    const QString folder = QStringLiteral("okno QFileDialog");
    const std::vector<Przypadek> przypadki{
        {0, QKeySequence(Qt::Key_Insert), QStringLiteral("okno frmUzytkownik")},
        {0, QKeySequence(Qt::Key_F2), QStringLiteral("okno frmUzytkownik")},
        {0, QKeySequence(Qt::Key_Return), QStringLiteral("okno frmUzytkownik")},
        {0, QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Usunąć wybranego użytkownika ?")},
        {1, QKeySequence(Qt::Key_Insert), nic},
        {1, QKeySequence(Qt::CTRL | Qt::Key_Delete), nic},
        {1, QKeySequence(Qt::Key_F2), QStringLiteral("okno frmParametrDane")},
        {1, QKeySequence(Qt::Key_Return), QStringLiteral("okno frmParametrDane")},
        {2, QKeySequence(Qt::Key_Insert), QStringLiteral("okno frmBazyDane")},
        {2, QKeySequence(Qt::Key_F2), QStringLiteral("okno frmBazyDane")},
        {2, QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Usunąć wybraną bazę ?")},
        {3, QKeySequence(Qt::Key_Insert), QStringLiteral("okno frmFormyDane")},
        {3, QKeySequence(Qt::Key_F2), QStringLiteral("okno frmFormyDane")},
        {3, QKeySequence(Qt::Key_Return), nic},
        {3, QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Usunąć ustawienia okna?")},
        {0, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), nic}, // the opening balance: databases page only
        {0, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), QStringLiteral("START ALT+CTRL+T")},
    };
    // Four keys must work alike on each list page, so they are added by the loop instead of being
    // written out. That gives 17 cases from the table and 4 for each of 4 pages, 33 in all.
    std::vector<Przypadek> wszystkie = przypadki;
    for (int strona = 0; strona <= 3; ++strona) {
        wszystkie.push_back({strona, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), kWyczysc});
        wszystkie.push_back({strona, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert), kreator});
        wszystkie.push_back({strona, QKeySequence(Qt::Key_F1), pomoc});
        wszystkie.push_back({strona, QKeySequence(Qt::Key_F8), folder});
    }
    // The index is the page number, so the order here has to follow the order of the tabs.
    ui::DBGrid *const siatki[] = {main->grdUzytkownicy, main->grdParametry, main->grdBazy, main->grdFormy};
    for (const Przypadek &p : wszystkie) {
        SCOPED_TRACE(qPrintable(QStringLiteral("strona %1, %2").arg(p.strona).arg(p.klawisz.toString())));
        main->pgAdministrator->setCurrentIndex(p.strona);
        // Shortcuts work only in the active window and plain keys go to the widget with the focus,
        // so both are settled before each key is pressed.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        ui::DBGrid *g = siatki[p.strona];
        g->setFocus();
        QString skutek;
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        auto okno = testenv::whenDialogShown([&skutek](QDialog *d) {
            skutek = QStringLiteral("okno ")
                     + (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName());
            d->reject();
        });
        // Each sequence in the table is a single chord, so its first element holds the whole of
        // it, key and modifiers.
        const QKeyCombination k = p.klawisz[0];
        QTest::keyClick(g, k.key(), k.keyboardModifiers());
        // A dialog takes precedence over a message box, and of several boxes the first one counts.
        // The voivodeship check shows a whole series, and its opening START box is what identifies
        // it.
        if (skutek.isEmpty() && boxes.count() > 0)
            skutek = boxes.boxes().front().text;
        if (frmWelcome && frmWelcome->isVisible()) {
            skutek = kreator;
            delete frmWelcome.data();
        }
        // The help window is deleted after each case. Otherwise it would still be visible at the
        // next key and be taken for that key's effect.
        if (ui::HelpWindow *h = ui::HelpWindow::instance()) {
            if (h->isVisible())
                skutek = pomoc;
            delete h;
        }
        okno.cancel();
        main->setEnabled(true);
        EXPECT_EQ(skutek, p.skutek);
    }
    // Every answer above was No: the layouts are still there. Yes clears them in every row.
    auto zapisane = [this] {
        return Baza(sciezka).value(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE GRID_SETTINGS IS NOT NULL OR "
                                                  "OBRAZ IS NOT NULL")).toInt();
    };
    ASSERT_GT(zapisane(), 0);
    main->pgAdministrator->setCurrentIndex(0);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->grdUzytkownicy->setFocus();
    testenv::Responder boxes;
    boxes.answer(Button::Yes);
    QTest::keyClick(main->grdUzytkownicy, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(boxes.count(), 1);
    // The key was pressed on the users page, yet the layouts of all rows must be gone: the
    // clearing does not depend on the page in front.
    EXPECT_EQ(zapisane(), 0);
}

// An editor opened from a page's grid hands the keyboard back to that grid when it closes,
// whether it closes at once or after its question about the changes was answered No: the main
// window is the active window again, so the next key reaches the list.
TEST_F(OknoGlowne, AnEditorClosedFromItsPageGivesTheKeyboardBackToThatPagesGrid)
{
    wstawBazy();
    zaloguj();
    ui::DBGrid *const siatki[] = {main->grdUzytkownicy, main->grdParametry, main->grdBazy, main->grdFormy};
    for (int strona = 0; strona <= 3; ++strona) {
        // The first pass closes the editor untouched, the second types a letter first so that
        // closing has to ask about the changes.
        for (const bool zmiana : {false, true}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("strona %1, %2").arg(strona).arg(zmiana ? "po zmianie" : "bez zmian")));
            main->pgAdministrator->setCurrentIndex(strona);
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
            ui::DBGrid *g = siatki[strona];
            g->setFocus();
            testenv::Responder boxes;
            boxes.setFallback(Button::No);
            bool pokazane = false;
            // Everything in this handler happens while the F2 pressed further down is still being
            // processed. The editor must be closed before the handler ends, or that key press
            // would not return.
            auto okno = testenv::whenDialogShown([&](QDialog *d) {
                pokazane = true;
                d->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                // If no widget of the dialog has the focus, the keys go to the dialog itself.
                QWidget *pole = d->focusWidget() ? d->focusWidget() : d;
                if (zmiana) {
                    // Takes the first field that can really be typed into. Hidden, disabled and
                    // read-only ones are passed over, since a letter sent there would change
                    // nothing and no question would follow.
                    for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
                        if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                            pole = e;
                            break;
                        }
                    }
                    QTest::keyClicks(pole, QStringLiteral("x"));
                }
                QTest::keyClick(pole, Qt::Key_Escape);
                if (d->isVisible() && zmiana) // a field of the record takes the first Esc back itself
                    QTest::keyClick(pole, Qt::Key_Escape);
                // A last resort that reports the failure and closes the dialog by code, so that
                // the test ends with a message instead of hanging.
                if (d->isVisible()) {
                    ADD_FAILURE() << "Esc nie zamknął okna";
                    d->done(QDialog::Rejected);
                }
            });
            QTest::keyClick(g, Qt::Key_F2);
            okno.cancel();
            // Without an editor the focus would never have left the grid, and the checks below
            // would pass while proving nothing.
            ASSERT_TRUE(pokazane);
            if (zmiana)
                EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Zapisać wprowadzone zmiany ?")))
                    << qPrintable(boxes.texts().join('|'));
            // The window system hands activation back with a delay, so it is waited for before the
            // active window and the focus are compared.
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
            EXPECT_EQ(QApplication::activeWindow(), main.get());
            EXPECT_EQ(QApplication::focusWidget(), g);
        }
    }
}

// "Dograj bilans otwarcia" loads the DOS edition's opening balance into the chosen database
// while its opening month is open, after its dialog has the folder and the number.
TEST_F(OknoGlowne, OpeningBalanceIsLoadedIntoTheChosenDatabaseWhileMonthZeroIsOpen)
{
    const QString firma = folder.file(QStringLiteral("firma.fdb"));
    ASSERT_TRUE(QFile::copy(testenv::installationTemplate(false).companyDb, firma));
    QFile::setPermissions(firma, QFile::ReadOwner | QFile::WriteOwner);
    // The row points at a real company database, unlike those of wstawBazy(), because here the
    // program opens it and writes into it.
    Baza(sciezka).exec(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, DODAL, DATA_DODANIA) VALUES (101, "
                                      "'Firma', '%1', 2010, 'ADMIN', CURRENT_DATE)")
                           .arg(firma));
    const QString dos = folder.file(QStringLiteral("dos"));
    QDir().mkpath(dos);
    // One account with an opening debit of 100.50 and no credit, stored in the Mazovia encoding
    // that the dialog offers by default.
    plikidos::zapisz(dos,
                     {{QStringLiteral("KSO.DBF"), QStringLiteral("SYM_KONTA C(15); KSO_NAZW C(40); BO_WN N(15,2); BO_MA N(15,2)"),
                       QJsonArray{plikidos::w({"13101", "Bank", 100.5, 0})}}},
                     plikidos::Strona::Mazovia);
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    // With a single row in the list, that row is the current one, and so the database the action
    // will work on.
    ASSERT_EQ(module->queBazy->recordCount(), 1);
    {
        testenv::Responder boxes;
        boxes.setFallback(Button::Ok);
        // The three clicks share one open dialog: the first two are refused and must leave it
        // open, the third succeeds. The order of the texts checked below is the order of these
        // clicks.
        auto dialog = testenv::whenDialogShown(QStringLiteral("frmBilansOtwarcia"), [&](QDialog *d) {
            auto *w = static_cast<TfrmBilansOtwarcia *>(d);
            EXPECT_EQ(w->dtpDataDok->date(), QDate(QDate::currentDate().year(), 1, 1));
            EXPECT_EQ(w->cmbKodowanie->currentText(), QStringLiteral("Mazovia"));
            // Both the folder and the number are missing here, yet only the message about the
            // number is shown.
            w->btnWykonaj->click(); // nothing typed: the last of the failed checks is shown
            w->edtSciezka->setText(folder.path());
            w->edtNumer->setText(QStringLiteral("BO/7"));
            w->btnWykonaj->click(); // a folder without kso.dbf
            EXPECT_TRUE(w->isVisible());
            w->edtSciezka->setText(dos + QStringLiteral("/"));
            // The dialog proposes 1 January of the current year; the database in the list is
            // entered for 2010, so the date is set to that year.
            w->dtpDataDok->setDate(QDate(2010, 1, 1));
            w->btnWykonaj->click();
        });
        main->pmiBilans->trigger();
        EXPECT_TRUE(dialog.fired());
        EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Numer dokumentu JV nie może być pusty!"),
                                              QStringLiteral("Ścieżka katalogu JV nie istnieje!"),
                                              QStringLiteral("Utworzono dokument BO.")}));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Sukces tworzenia BO"));
    }
    EXPECT_EQ(main->pgAdministrator->currentWidget(), main->tbsBazy);
    // The program's own connection to the company database is closed before the test opens the
    // same file.
    if (module->dbBaza->connected())
        module->dbBaza->close();
    {
        Baza b(firma);
        // Header and entry are joined into one string, so a single comparison covers the number,
        // the index, the account, the amount and the total. A NULL in any part would make the
        // whole string NULL and fail it. The account 13101 of the DOS file must arrive as 131-01,
        // and the 100.5 must appear both on the entry and as the header's debit total.
        EXPECT_EQ(b.value(QStringLiteral("SELECT NUMER_DOK || '|' || INDEKS_GL || '|' || D.NAZWA_WN || '|' || D.KWOTA || '|' "
                                         "|| K.SUMA_WINIEN FROM JV_DOKUMENTY K JOIN JV_DEKRETY D ON D.ID_DOKUMENTU = K.ID"))
                      .toString(),
                  QStringLiteral("BO/7|7|131-01|100.5000|100.5000"));
        EXPECT_EQ(b.value(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '131-01'")).toString(),
                  QStringLiteral("Bank"));
        // Marks month zero as closed. The second attempt must then be refused with a message box,
        // before any dialog is shown.
        b.exec(QStringLiteral("UPDATE JV_PARAMETRY SET MIESIAC_ZAMK = 0"));
    }
    testenv::Responder boxes;
    main->pmiBilans->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Miesiąc zerowy jest już zamknięty, nie można utworzyć BO"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Błąd tworzenia BO"));
}

// Ctrl+Alt+T shows every voivodeship's name as the Latin-2 letters would read it.
TEST_F(OknoGlowne, VoivodeshipNamesAreShownThroughTheLatin2Letters)
{
    zaloguj();
    testenv::Responder boxes;
    boxes.setFallback(Button::Ok);
    // Latin-2 here is the DOS code page 852, in which byte 0xA5 is "ą"; in ISO 8859-2 the same
    // byte is "Ľ".
    main->actTemp2->trigger();
    const QStringList t = boxes.texts();
    // One box for each row of the table, between an opening and a closing one: 17 rows would give
    // 19 boxes.
    ASSERT_EQ(t.size(), 2 + Baza(sciezka).value(QStringLiteral("SELECT COUNT(*) FROM KL_WOJEWODZTWO")).toInt());
    EXPECT_EQ(t.first(), QStringLiteral("START ALT+CTRL+T"));
    EXPECT_EQ(t.last(), QStringLiteral("END ALT+CTRL+T"));
    // Windows-1250 "Ą" (0xA5) is Latin-2 "ą".
    EXPECT_TRUE(t.contains(QStringLiteral("ŚLąSKIE"))) << qPrintable(t.join('|'));
}

// F8 checks a DOS letter table in the folder the user points at: the bytes above 127 of each
// record go into the import log with their codes.
TEST_F(OknoGlowne, TheLetterTableCheckWritesItsHighBytesIntoTheImportLog)
{
    zaloguj();
    const QString dos = folder.file(QStringLiteral("dos"));
    QDir().mkpath(dos);
    // Makes a handler that answers the folder dialog with the given folder. The path is captured
    // by value, because the handler runs after this function has returned.
    auto wskaz = [](const QString &katalog) {
        return testenv::whenDialogShown([katalog](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            ASSERT_NE(fd, nullptr);
            fd->setDirectory(katalog);
            fd->selectFile(katalog);
            d->accept();
        });
    };
    {
        testenv::Responder boxes;
        auto dialog = wskaz(dos);
        main->actTempPomoc->trigger();
        EXPECT_TRUE(dialog.fired());
        // The folder is still empty at this point, and the check says so instead of writing a log.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("BRAK PLIKU")});
    }
    // Two records: the first mixes Polish letters with a foreign "é", the second has only plain
    // letters and must leave no trace in the log.
    dbfpython::zapiszDbf(dos + QStringLiteral("/litery.dbf"), QStringLiteral("AAAA C(20)"), QStringLiteral("maz"),
                         {QStringLiteral("'Żółw é'"), QStringLiteral("'abc'")});
    {
        testenv::Responder boxes;
        auto dialog = wskaz(dos);
        main->actTempPomoc->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("KONIEC")});
    }
    QFile log(module->sPlikLoguImportu());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds the raw DOS bytes, which read as Windows-1250 look like other signs. In
    // Mazovia "Ż" is 161, "ó" 162, "ł" 146 and "é" 130, shown here as ˇ, ˘, ’ and ‚. After the
    // codes comes the record as stored and then the converted one, in which the Polish letters are
    // right and byte 130 is left unchanged.
    const QString tekst = sys::decode(log.readAll(), sys::CodePage::Windows1250);
    EXPECT_TRUE(tekst.contains(QString::fromUtf8("[ˇ-161],[˘-162],[’-146],[‚-130], -- ˇ˘’w ‚ -- Żółw ‚\r\n\r\n-----")))
        << qPrintable(tekst);
    EXPECT_FALSE(tekst.contains(QStringLiteral("abc")));
    // A cancelled choice does nothing.
    testenv::Responder boxes;
    auto dialog = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
    main->actTempPomoc->trigger();
    EXPECT_EQ(boxes.count(), 0);
}

// ---- sorting and search ----------------------------------------------------------------------

TEST_F(OknoGlowne, TitleClicksSortByTheColumnAndFlipTheDirection)
{
    wstawBazy();
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    fb::Query *q = module->queBazy;
    EXPECT_EQ(kolumna(q, QStringLiteral("NAZWA")),
              (QStringList{"Alfa", "Beta", "Delta", "Epsilon", "Gamma"}));
    // Counted among the grid's data columns from 0, the same numbering that the title clicks below
    // use.
    const int rok = 3; // data column of ROK
    // The cases build on one another, because the direction depends on the click before. The first
    // click on a column sorts it ascending and a second one flips it, so ROK goes up, down and up
    // again. NAZWA then starts ascending, although it was not the last column sorted.
    struct Przypadek {
        int kolumna;
        QString linia;
        QString pierwszy;
    } przypadki[] = {
        {rok, QStringLiteral("ORDER BY ROK ASC"), QStringLiteral("Epsilon")},
        {rok, QStringLiteral("ORDER BY ROK DESC"), QStringLiteral("Beta")},
        {rok, QStringLiteral("ORDER BY ROK ASC"), QStringLiteral("Epsilon")},
        {1, QStringLiteral("ORDER BY NAZWA ASC"), QStringLiteral("Alfa")},
        {1, QStringLiteral("ORDER BY NAZWA DESC"), QStringLiteral("Gamma")},
    };
    for (const Przypadek &p : przypadki) {
        emit main->grdBazy->titleClicked(p.kolumna);
        EXPECT_EQ(q->sql().at(1), p.linia);
        EXPECT_EQ(q->recNo(), 1);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NAZWA")).asString(), p.pierwszy) << qPrintable(p.linia);
        EXPECT_EQ(main->sortBazy.lista.sSzukana, main->grdBazy->dataColumnAt(p.kolumna).fieldName);
    }
    // The windows list sorts by its prefixed columns.
    main->pgAdministrator->setCurrentWidget(main->tbsOkno);
    // This query has its ORDER BY one line lower, and its columns carry a table prefix because
    // logins and windows come from two tables.
    emit main->grdFormy->titleClicked(1);
    EXPECT_EQ(module->queFormy->sql().at(2), QStringLiteral("ORDER BY U.LOGIN ASC"));
    emit main->grdFormy->titleClicked(3);
    EXPECT_EQ(module->queFormy->sql().at(2), QStringLiteral("ORDER BY F.NAZWA ASC"));
}

// Shift with Left or Right moves the search to the neighbouring column and sorts by it; with Up or
// Down the column stays and the sort goes back to ascending. Only the release of the key is sent,
// as that is the event the window acts on.
TEST_F(OknoGlowne, ShiftArrowsMoveTheSearchColumnAndSortByItAscending)
{
    wstawBazy();
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    ui::DBGrid *g = main->grdBazy;
    g->setFocus();
    // The starting column and a search text are set directly, so the step to the right has a known
    // origin and the clearing of the text can be seen.
    main->sortBazy.lista.sSzukana = QStringLiteral("NAZWA");
    main->sSzukanyTekst = QStringLiteral("A");
    main->edtTekst->setText(QStringLiteral("A"));
    QTest::keyRelease(g, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(main->sortBazy.lista.sSzukana, QStringLiteral("SCIEZKA"));
    EXPECT_EQ(main->sortBazy.lista.sSortuj, QStringLiteral("SCIEZKA"));
    EXPECT_TRUE(main->sortBazy.lista.bRosnaco);
    EXPECT_EQ(module->queBazy->sql().at(1), QStringLiteral("ORDER BY SCIEZKA ASC"));
    EXPECT_TRUE(main->sSzukanyTekst.isEmpty()); // the search column changed: the search is cleared
    QTest::keyRelease(g, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(main->sortBazy.lista.sSzukana, QStringLiteral("NAZWA"));
    // Up or Down keeps the column and sorts it ascending again, even after a descending click.
    emit g->titleClicked(1);
    EXPECT_FALSE(main->sortBazy.lista.bRosnaco);
    QTest::keyRelease(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(main->sortBazy.lista.bRosnaco);
    EXPECT_EQ(module->queBazy->sql().at(1), QStringLiteral("ORDER BY NAZWA ASC"));
}

// The search text grows with each key and the list moves to the first name beginning with it,
// regardless of letter case: "g" finds Gamma. The text is kept even when it matches nothing, so
// the user can take the last letter back.
TEST_F(OknoGlowne, QuickSearchFindsTheFirstMatchingRowByText)
{
    wstawBazy();
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    emit main->grdBazy->titleClicked(1); // NAZWA was sorted: descending now
    emit main->grdBazy->titleClicked(1); // ascending
    ui::DBGrid *g = main->grdBazy;
    g->setFocus();
    // The cases run on the same grid without a reset: "de" is typed first, and the "x" that
    // follows makes it "dex".
    struct Przypadek {
        QString klawisze;
        QString wpisane;
        QString nazwa;
    } przypadki[] = {
        {QStringLiteral("g"), QStringLiteral("g"), QStringLiteral("Gamma")},
        {QStringLiteral("\b"), QString(), QStringLiteral("Gamma")},    // backspace: nothing typed, row stays
        {QStringLiteral("de"), QStringLiteral("de"), QStringLiteral("Delta")},
        {QStringLiteral("x"), QStringLiteral("dex"), QStringLiteral("Delta")}, // no match: the row stays
    };
    for (const Przypadek &p : przypadki) {
        // Sent one key at a time, because the search runs after each of them and the backspace
        // needs a key code of its own.
        for (QChar c : p.klawisze) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(g, Qt::Key_Backspace);
            else
                QTest::keyClicks(g, QString(c));
        }
        EXPECT_EQ(main->sSzukanyTekst, p.wpisane);
        EXPECT_EQ(main->edtTekst->text(), p.wpisane);
        EXPECT_EQ(module->queBazy->fieldByName(QStringLiteral("NAZWA")).asString(), p.nazwa) << qPrintable(p.wpisane);
    }
    // Delete in the grid clears the search and deletes nothing.
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(main->sSzukanyTekst.isEmpty());
    EXPECT_TRUE(main->edtTekst->text().isEmpty());
    // Plain Delete belongs to the search; only Delete with Ctrl removes a row, so all five are
    // still there.
    EXPECT_EQ(module->queBazy->recordCount(), 5);
}

TEST_F(OknoGlowne, NumericSearchBisectsToARowBeginningWithTheDigits)
{
    Baza b(sciezka);
    // Offices 101..153 come with the start data; the list sorted by ID.
    fb::Query q(&b.db, &b.tr);
    q.setSql(QStringLiteral("SELECT ID, NAZWA FROM AD_URZAD_SKARBOWY ORDER BY ID"));
    q.open();
    // The row count serves as the upper bound of the bisection, so every row has to be fetched
    // before it is asked for.
    q.fetchAll();
    const int n = q.recordCount();
    ASSERT_GT(n, 10);
    // A positive id names the exact row to be found. The value -2 accepts any row whose ID begins
    // with the digits, as a bisection may land on any of several: for "12" the row 123 is as good
    // as 120. The value -1 expects no hit.
    struct Przypadek {
        const char *wpisane;
        bool rosnaco;
        int id; // -1: not found, the row does not move
    } przypadki[] = {
        {"12", true, -2},  {"1", true, -2},   {"101", true, 101}, {"150", true, 150},
        {"15", false, -2}, {"-", true, -1},   {"abc", true, -1},
    };
    for (const Przypadek &p : przypadki) {
        // Each case starts from the first row, so that an unsuccessful search can be seen to have
        // left the cursor there.
        q.first();
        const QString wpisane = QLatin1String(p.wpisane);
        const int nr = TdmSql::QuickNumericLocate(&q, QStringLiteral("ID"), wpisane, 1, n, p.rosnaco);
        SCOPED_TRACE(p.wpisane);
        if (p.id == -1) {
            EXPECT_EQ(nr, -1);
            EXPECT_EQ(q.recNo(), 1);
        } else {
            ASSERT_GT(nr, 0);
            EXPECT_EQ(q.recNo(), nr);
            if (p.id > 0)
                EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), p.id);
            else
                EXPECT_TRUE(q.fieldByName(QStringLiteral("ID")).asString().startsWith(wpisane));
        }
    }
    q.close();
}

// The console's lists write the marked row's current cell two points smaller than its row: the
// same name spans less width there, by the ratio of the two sizes.
TEST_F(OknoGlowne, TheCurrentCellsTextIsTwoPointsSmallerThanItsRows)
{
    Baza b(sciezka);
    fb::Query q(&b.db, &b.tr);
    q.setSql(QStringLiteral("SELECT ID, NAZWA FROM AD_URZAD_SKARBOWY ORDER BY ID"));
    fb::DataSource zrodlo;
    zrodlo.setDataSet(&q);
    QWidget okno;
    auto *grid = new ui::DBGrid(&okno);
    grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 40}, {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 300}});
    // The grid is painted by the console's own routine, so the test measures what the lists really
    // show and not the grid's default drawing.
    grid->onDrawColumnCell = [grid](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        dmSql->vKolory(grid, p, r, c, s, kol, true, QStringLiteral("ID"), QStringLiteral("ID"), QString());
    };
    grid->setDataSource(&zrodlo);
    grid->resize(400, 300);
    q.open();
    okno.resize(400, 300);
    okno.show();
    // The current cell is painted differently only in a grid that has the focus, so the window is
    // made active and the grid focused before the picture is taken.
    QApplication::setActiveWindow(&okno);
    grid->setFocus();
    q.setRecNo(3);
    dmSql->OnDataChange(&zrodlo, grid);
    // Column 1 is the name, whose longer text gives a width that can be compared; the number
    // beside it would be too short.
    grid->setSelectedIndex(1);
    QCoreApplication::processEvents();
    // Measures how wide the text in a cell is, in pixels, as the distance between the first and
    // the last pixel column holding ink. Ink at 45 and at 165 gives 120, and a cell without any
    // gives 0. The caller says which colours count as ink, and a margin of about two pixels keeps
    // the cell's frame out.
    const auto rozpietosc = [](const QImage &img, const QRect &r, const std::function<bool(QColor)> &tusz) {
        int lewy = -1, prawy = -1;
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
                if (tusz(img.pixelColor(x, y))) {
                    if (lewy < 0)
                        lewy = x;
                    prawy = x;
                    break;
                }
        return prawy - lewy;
    };
    // The model counts from 0 and the records from 1, so row 2 is the record chosen by
    // setRecNo(3). The same rectangle serves both pictures, so the same name is measured twice.
    const QRect komorka = grid->visualRect(grid->model()->index(2, 1));
    // Text in the current cell is light on a dark ground, so light pixels are the ink here. In the
    // second picture the ink is dark.
    const int biezaca = rozpietosc(grid->viewport()->grab().toImage(), komorka,
                                   [](QColor c) { return c.lightness() > 200 && c.blue() > 150; });
    // The cursor moves to another record, so the measured cell is now drawn as part of an ordinary
    // row.
    q.setRecNo(1);
    dmSql->OnDataChange(&zrodlo, grid);
    QCoreApplication::processEvents();
    const int zwykla = rozpietosc(grid->viewport()->grab().toImage(), komorka, [](QColor c) { return c.lightness() < 100; });
    // Guards the measurement itself: with no ink found the width would be 0, and the comparison of
    // the two sizes would say nothing.
    ASSERT_GT(zwykla, 20);
    const qreal punkty = grid->font().pointSizeF();
    ASSERT_GT(punkty, 6);
    // At 10 points the smaller text should be 8/10 as wide: 120 pixels become 96. The margin of 8
    // percent of the ordinary width, 9.6 pixels here, allows for glyph widths that do not scale
    // exactly.
    EXPECT_NEAR(biezaca, zwykla * (punkty - 2) / punkty, zwykla * 0.08) << biezaca << " of " << zwykla;
    q.close();
}

// These comparisons are static functions of the module, so the test needs neither the fixture nor
// a database.
TEST(KonsolaPorzadek, TheConsolesCollationPutsTheFullStopAfterTheComma)
{
    // The table fixes the order the lists depend on: letter case is ignored, an accented letter
    // follows its plain one and precedes the next letter, and "ż" comes before "ź". A word sorts
    // before any longer word that begins with it.
    struct Przypadek {
        const char *a, *b;
        int wynik;
    } przypadki[] = {
        {"a", "B", -1}, {"ą", "B", -1}, {"Ą", "a", 1}, {"z", "ż", -1}, {"ż", "ź", -1}, {"9", ".", -1},
        {",", ".", -1}, {"a.", "a,", 1}, {"Łódź", "LODZ", 1}, {"abc", "ABC", 0}, {"ab", "abc", -1},
        {"", "a", -1},  {"", "", 0},
    };
    for (const Przypadek &p : przypadki) {
        const int w = TdmSql::iPLStringCompare(QString::fromUtf8(p.a), QString::fromUtf8(p.b));
        // Only the sign of the comparison matters, so it is reduced to -1, 0 or 1 before it is
        // checked.
        EXPECT_EQ((w > 0) - (w < 0), p.wynik) << p.a << " / " << p.b;
    }
    // The list is searched for whole entries: AKTYWNY is found between its commas, while AKTYW, a
    // mere beginning of an entry, is not.
    EXPECT_TRUE(TdmSql::bNaLiscie(QStringLiteral("SIECIOWA,AKTYWNY,SPRAWDZ_BAZA,"), QStringLiteral(","),
                                  QStringLiteral("AKTYWNY")));
    EXPECT_FALSE(TdmSql::bNaLiscie(QStringLiteral("SIECIOWA,AKTYWNY,"), QStringLiteral(","), QStringLiteral("AKTYW")));
}

// ---- editors ------------------------------------------------------------------------------------

TEST_F(OknoGlowne, DatabaseEditorChecksAddsChangesAndDeletes)
{
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsBazy);
    {
        // The editor is opened for a new row, so there is no ID to give yet; it is known in iId
        // after the save.
        TfrmBazyDane w(main.get(), false, -1);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Nowa baza danych :"));
        EXPECT_FALSE(w.gbxPieczatka->isVisibleTo(&w));
        EXPECT_FALSE(w.edtHost->isEnabled());
        testenv::Responder boxes;
        // Saving the empty form must report all the failed checks in one numbered box, not one at
        // a time.
        w.actZapisz->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                    "1. Pole ścieżka nie może być puste!\n"
                                                    "2. Pole nazwa nie może być puste!\n"
                                                    "3. Pole rok nie może być puste!\n"));
        QTest::keyClicks(w.edtNazwa, QStringLiteral("Nowa"));
        QTest::keyClicks(w.edtRok, QStringLiteral("2026"));
        QTest::keyClicks(w.edtSciezka, QStringLiteral("/srv/nowa.fdb"));
        // A database reached over the network needs a host, so that field opens. The button for
        // picking a file goes away with the same choice.
        w.rbtSieciowaTak->click();
        EXPECT_TRUE(w.edtHost->isEnabled());
        EXPECT_FALSE(w.btnOtworzBaze->isVisibleTo(&w));
        QTest::keyClicks(w.edtHost, QStringLiteral("serwer"));
        w.actZapisz->trigger();
        // The count is still the one from the first attempt, so the second save raised no further
        // box.
        EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
        EXPECT_EQ(w.iId, 101);
    }
    {
        Baza b(sciezka);
        // COALESCE is needed because nobody has changed the row yet: a NULL would swallow the
        // whole joined string. A new database starts inactive, which is the 0 after the year.
        EXPECT_EQ(b.value(QStringLiteral("SELECT NAZWA || '|' || ROK || '|' || AKTYWNY || '|' || SIECIOWA || '|' || HOST "
                                         "|| '|' || DODAL || '|' || COALESCE(ZMIENIL, '-') FROM AD_BAZY WHERE ID = 101"))
                      .toString(),
                  QStringLiteral("Nowa|2026|0|1|serwer|ADMIN|-"));
        // A backup record and an access row are attached to the database, so that the deletion at
        // the end has dependent rows to remove.
        b.exec(QStringLiteral("INSERT INTO AD_BACKUP (ID, ID_BAZY, SCIEZKA, DODAL, DATA_DODANIA) VALUES (1, 101, 'k.gbk', 'A', CURRENT_DATE)"));
        b.exec(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) VALUES (1, 101, 0)"));
    }
    // Changing it keeps who added it and records who changed it; closing with changes asks.
    ASSERT_TRUE(module->queBazy->locate(QStringLiteral("ID"), 101));
    {
        TfrmBazyDane w(main.get(), true, 101);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edycja bazy danych :/srv/nowa.fdb"));
        // Typed after the existing name, which makes it "Nowa 2" and leaves the form changed, so
        // that cancelling has to ask.
        QTest::keyClicks(w.edtNazwa, QStringLiteral(" 2"));
        testenv::Responder boxes;
        boxes.answer(Button::Yes);
        w.actAnuluj->trigger();
        EXPECT_EQ(boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    }
    {
        Baza b(sciezka);
        EXPECT_EQ(b.value(QStringLiteral("SELECT NAZWA || '|' || DODAL || '|' || ZMIENIL FROM AD_BAZY WHERE ID = 101")).toString(),
                  QStringLiteral("Nowa 2|ADMIN|ADMIN"));
    }
    // Deleting takes its access rows and backup records with it.
    ASSERT_TRUE(module->queBazy->locate(QStringLiteral("ID"), 101));
    {
        testenv::Responder boxes;
        boxes.answer(Button::Yes);
        // The deletion works on the list's current row, which is why the row was located just
        // before.
        EXPECT_TRUE(main->bUsunBaze());
        EXPECT_EQ(boxes.last().text, QStringLiteral("Usunąć wybraną bazę ?"));
    }
    Baza b(sciezka);
    EXPECT_EQ(b.value(QStringLiteral("SELECT COUNT(*) FROM AD_BAZY")).toInt(), 0);
    EXPECT_EQ(b.value(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP")).toInt(), 0);
    EXPECT_EQ(b.value(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK")).toInt(), 0);
}

TEST_F(OknoGlowne, WindowSettingsEditorRenamesTheClassForEveryUser)
{
    {
        Baza b(sciezka);
        b.exec(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, AKTYWNY, DODAL, DATA_DODANIA) VALUES (7, 'JAN', 1, 'A', CURRENT_DATE)"));
        // A second user gets a settings row for the same window class, copied from user 0 under
        // the ID 900. Renaming through either row must then reach both.
        b.exec(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA, GRID_SETTINGS, SZEROKOSC) "
                              "SELECT 900, 7, FORM, NAZWA, x'0102', 500 FROM AD_FORM WHERE FORM = 'TfrmUS' AND UZYTKOWNIK_ID = 0"));
    }
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsOkno);
    fb::Query *q = module->queFormy;
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), 900));
    // A name already used by another window class, taken from the data so that the uniqueness
    // check is sure to find it.
    const QString inna = Baza(sciezka).value(QStringLiteral("SELECT FIRST 1 NAZWA FROM AD_FORM WHERE FORM <> 'TfrmUS'")).toString();
    {
        TfrmFormyDane w(main.get(), true);
        EXPECT_EQ(w.edtForm->text(), QStringLiteral("TfrmUS"));
        EXPECT_TRUE(w.edtForm->isReadOnly());
        testenv::Responder boxes;
        // The editor works directly on the list's current record, so the query has to be in edit
        // mode before the fields are filled from code.
        q->edit();
        w.edtNazwa->setText(inna);
        w.actZapisz->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Pole nazwa musi być unikalne!\n"));
        w.edtNazwa->setText(QStringLiteral("Urzędy"));
        // An emptied width has to be stored as NULL and not as 0, and the ticked box asks for the
        // stored grid layout to be removed.
        w.edtSzerokosc->clear();
        w.chbGridSettings->setChecked(true);
        w.actZapisz->trigger();
        EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    Baza b(sciezka);
    // Two rows are expected, one of user 0 and one of user 7. The next check makes sure that no
    // other window class got the name.
    EXPECT_EQ(b.value(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE FORM = 'TfrmUS' AND NAZWA = 'Urzędy' "
                                     "AND SZEROKOSC IS NULL AND GRID_SETTINGS IS NULL")).toInt(), 2);
    EXPECT_EQ(b.value(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE FORM <> 'TfrmUS' AND NAZWA = 'Urzędy'")).toInt(), 0);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 900); // the list keeps its place
}

// A save the database refuses used to close the editor with the typed name lost.
TEST_F(OknoGlowne, WindowSettingsEditorStaysOpenAsTypedWhenTheDatabaseRefusesTheSave)
{
    {
        Baza b(sciezka);
        b.exec(QStringLiteral("CREATE EXCEPTION E_TEST_FORMA 'Nazwa odrzucona przez test.'"));
        // The trigger fires under the program's account, and Firebird asks for the USAGE right on
        // an exception from an account that does not own it.
        b.exec(QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_FORMA TO PUBLIC"));
        // Refuses one particular name and lets any other through, so the same editor can fail
        // first and succeed on its second save.
        b.exec(QStringLiteral("CREATE TRIGGER T_TEST_FORMA FOR AD_FORM ACTIVE BEFORE UPDATE AS BEGIN "
                              "IF (NEW.NAZWA = 'Odrzucona') THEN EXCEPTION E_TEST_FORMA; END"));
    }
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsOkno);
    fb::Query *q = module->queFormy;
    ASSERT_TRUE(q->locate(QStringLiteral("FORM"), QStringLiteral("TfrmUS")));
    TfrmFormyDane w(main.get(), true);
    testenv::Responder boxes;
    q->edit();
    w.edtNazwa->setText(QStringLiteral("Odrzucona"));
    w.edtSzerokosc->setText(QStringLiteral("640"));
    w.actZapisz->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Nazwa odrzucona przez test."))) << boxes.last().text.toStdString();
    EXPECT_NE(w.result(), QDialog::Accepted) << "the editor stays open";
    EXPECT_EQ(w.edtNazwa->text(), QStringLiteral("Odrzucona"));
    EXPECT_EQ(w.edtSzerokosc->text(), QStringLiteral("640"));
    EXPECT_TRUE(q->isEditing()) << "closing asks, saving tries again";
    w.edtNazwa->setText(QStringLiteral("Urzędy"));
    w.actZapisz->trigger();
    EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Baza(sciezka).value(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE FORM = 'TfrmUS' AND NAZWA = 'Urzędy' "
                                                 "AND SZEROKOSC = 640")).toInt(), 1);
}

// The company page has no dialog of its own: the fields stay disabled until the change button is
// pressed, and saving or cancelling disables them again. One save covers two tables, the company's
// and the budget unit's.
TEST_F(OknoGlowne, CompanyPageChecksSavesAndChoosesTheTaxOffice)
{
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsFirma);
    Baza(sciezka).value(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // The budget-unit row exists from the first load on.
    EXPECT_EQ(Baza(sciezka).value(QStringLiteral("SELECT COUNT(*) FROM AD_JEDNOSTKA_BUDZETOWA WHERE ID = 1")).toInt(), 1);
    EXPECT_FALSE(main->tbsFirma1->isEnabled());
    main->btnFirmaZmien->click();
    EXPECT_TRUE(main->tbsFirma1->isEnabled());
    // Emptied through the keyboard, so the fields take the change as a user's edit.
    for (QLineEdit *e : {main->edtSkrot, main->edtNIP}) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    }
    main->cmbTypJB->setCurrentIndex(6); // "JB-Jednostka budżetowa"
    {
        testenv::Responder boxes;
        main->btnFirmaZapisz->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                    "1. Pole NAZWA SKRÓCONA nie może być puste !\n"
                                                    "2. Pole NIP nie może być puste !\n"));
    }
    EXPECT_TRUE(main->btnFirmaZapisz->isVisible()); // still editing, nothing lost
    // The budget unit's row is saved apart from the company's: its type is already in the database
    // although the company's check has just failed.
    EXPECT_EQ(Baza(sciezka).value(QStringLiteral("SELECT TYP_JB FROM AD_JEDNOSTKA_BUDZETOWA WHERE ID = 1")).toString(),
              QStringLiteral("JB"));
    // The tax office chosen in the list (F10) lands in the company row.
    auto lista = testenv::whenDialogShown(QStringLiteral("frmUS"), [](QDialog *d) {
        auto *us = static_cast<adm::TfrmUS *>(d);
        // Choosing takes the list's current row, so the office is located first and then
        // confirmed.
        ASSERT_TRUE(dmSql->queUS->locate(QStringLiteral("ID"), 104));
        us->actWybierz->trigger();
    });
    main->btnUrzadSkarbowy->click();
    EXPECT_TRUE(lista.fired());
    const int us = module->queFirma->fieldByName(QStringLiteral("ID_US")).asInteger();
    ASSERT_GT(us, 0);
    EXPECT_EQ(main->edtUSNazwa->text(),
              Baza(sciezka).value(QStringLiteral("SELECT NAZWA FROM AD_URZAD_SKARBOWY WHERE ID = %1").arg(us)).toString());
    QTest::keyClicks(main->edtSkrot, QStringLiteral("Firma"));
    QTest::keyClicks(main->edtNIP, QStringLiteral("123-456-78-90"));
    {
        testenv::Responder boxes;
        main->btnFirmaZapisz->click();
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    }
    EXPECT_FALSE(main->tbsFirma1->isEnabled());
    Baza b(sciezka);
    // The company is the single row with ID 0. ZMIENIL shows that the save also recorded who made
    // it.
    EXPECT_EQ(b.value(QStringLiteral("SELECT SKROT || '|' || NIP || '|' || ID_US || '|' || ZMIENIL FROM AD_FIRMA WHERE ID = 0"))
                  .toString(),
              QStringLiteral("Firma|123-456-78-90|%1|ADMIN").arg(us));
    // The voivodeships are there to choose from, with the empty row 0 first.
    EXPECT_EQ(main->cmbWojewodztwo->count(), 18);
}

// A company row the database refuses to keep is said not to be saved, and stays so: the budget
// unit's save after it does not carry it into the database.
// Both sub-pages of the company page fit their fields in the window's fixed size: no field is
// squeezed below the height its text needs.
TEST_F(OknoGlowne, TheCompanyPagesFieldsKeepTheHeightTheirTextNeeds)
{
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsFirma);
    // The page is measured in edit mode, in which its fields are in use.
    main->btnFirmaZmien->click();
    auto *podstrony = main->findChild<QTabWidget *>(QStringLiteral("pgFirma"));
    ASSERT_NE(podstrony, nullptr);
    QStringList zgniecione;
    for (int i = 0; i < podstrony->count(); ++i) {
        podstrony->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget *strona = podstrony->widget(i);
        for (QWidget *w : strona->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(strona) || !(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                continue;
            // An editable combo box contains a line edit of its own, which is smaller than the box
            // around it. The box is measured itself, so its inner field is left out.
            if (qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            // A field shows its text whole when it holds the font's line and its frame.
            const int potrzeba = w->fontMetrics().height() + 2;
            if (w->height() < potrzeba)
                zgniecione << QStringLiteral("%1: %2 px of %3").arg(w->objectName()).arg(w->height()).arg(potrzeba);
        }
        for (const QString &s : testenv::cutTexts(strona))
            zgniecione << s;
    }
    EXPECT_TRUE(zgniecione.isEmpty()) << qPrintable(zgniecione.join(QLatin1Char('\n')));
    main->btnFirmaAnuluj->click();
}

// The company's commit is made to fail and the budget unit's, which follows it, is let through. If
// the refused company row were still pending, that second commit would store it after all; the old
// name in the database proves that it was dropped.
TEST_F(OknoGlowne, ACompanyRowWhoseCommitIsRefusedIsNotSavedByTheBudgetUnitsSave)
{
    {
        Baza b(sciezka);
        b.value(QStringLiteral("CREATE EXCEPTION E_ODMOWA 'Zatwierdzenie odrzucone'"));
        // Refuses the next commit of the attachment that asked for it, once.
        b.value(QStringLiteral("CREATE TRIGGER T_ODMOWA ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                               "IF (RDB$GET_CONTEXT('USER_SESSION', 'ODMOWA') = '1') THEN BEGIN "
                               "RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', NULL); EXCEPTION E_ODMOWA; END END"));
    }
    // Read before the login and kept, because the expected result is that the name has not
    // changed.
    const QString przed = Baza(sciezka).value(QStringLiteral("SELECT SKROT FROM AD_FIRMA WHERE ID = 0")).toString();
    zaloguj();
    main->pgAdministrator->setCurrentWidget(main->tbsFirma);
    main->btnFirmaZmien->click();
    main->edtSkrot->selectAll();
    QTest::keyClicks(main->edtSkrot, QStringLiteral("Odrzucona"));
    // The form's own check must pass, otherwise the save would stop there and never reach the
    // refused commit. A tax number already present is left alone.
    if (main->edtNIP->text().isEmpty())
        QTest::keyClicks(main->edtNIP, QStringLiteral("123-456-78-90"));
    main->cmbTypJB->setCurrentIndex(6); // "JB-Jednostka budżetowa"
    // The flag is set through the program's own connection, since a session variable is seen only
    // by the attachment that set it; the test's other connections commit undisturbed. It has to be
    // the last step before the save, because the next commit uses it up.
    fb::executeQuery(module->dbAdmin, module->tsnTransakcja,
                     QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'ODMOWA', '1') FROM RDB$DATABASE"));
    {
        testenv::Responder boxes;
        main->btnFirmaZapisz->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie zapisano danych firmy."))) << qPrintable(boxes.last().text);
    }
    EXPECT_TRUE(main->btnFirmaZapisz->isVisible()); // the page stays in edit mode
    Baza b(sciezka);
    // Both halves are needed: the company keeps its old name, while the budget unit's type shows
    // that its own save did go through.
    EXPECT_EQ(b.value(QStringLiteral("SELECT SKROT FROM AD_FIRMA WHERE ID = 0")).toString(), przed);
    EXPECT_EQ(b.value(QStringLiteral("SELECT TYP_JB FROM AD_JEDNOSTKA_BUDZETOWA WHERE ID = 1")).toString(),
              QStringLiteral("JB"));
}

// The editor is tried three times in the same window: with the name missing and the tax number
// taken, with the name taken, and then with both in order. The number refused at first passes once
// it is written with dashes, so uniqueness is judged by the text as entered.
TEST_F(OknoGlowne, TaxOfficeEditorChecksNameAndNipAndNumbersNewOffices)
{
    zaloguj();
    adm::TfrmUS lista(main.get(), true);
    {
        adm::TfrmUSDane w(&lista, false);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Urzędy skarbowe  : Nowy urząd"));
        testenv::Responder boxes;
        w.edtNIP->setText(QStringLiteral("1234567890"));
        w.actZapisz->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"
                                                    "1. Pole nazwa nie może być puste! \n"
                                                    "2. Pole NIP musi być unikalne! \n"));
        w.edtNazwa->setText(QStringLiteral("Urząd Skarbowy w Zamościu")); // taken
        w.edtNIP->setText(QStringLiteral("123-456-78-90"));
        w.actZapisz->trigger();
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Pole nazwa musi być unikalne! \n"));
        w.edtNazwa->setText(QStringLiteral("Urząd Skarbowy Próbny"));
        w.actZapisz->trigger();
        // The count has not grown since the second attempt, so the third save went through without
        // a message.
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(w.iId, 2001);
    }
    // The editor leaves the new office's ID in the list's Tag property.
    EXPECT_EQ(lista.property("Tag").toInt(), 2001);
    // Sorting by the telephone twice flips the order and keeps the current office.
    ASSERT_TRUE(dmSql->queUS->locate(QStringLiteral("ID"), 2001));
    // Sorting rebuilds the query and opens it again, which would put the cursor on the first row.
    // The checks after each click make sure that the list goes back to the office it stood on.
    emit lista.grdGrid->titleClicked(9);
    EXPECT_EQ(dmSql->queUS->sql().at(2), QStringLiteral("ORDER BY UPPER(TELEFON) COLLATE PXW_PLK ASC"));
    EXPECT_EQ(dmSql->queUS->fieldByName(QStringLiteral("ID")).asInteger(), 2001);
    emit lista.grdGrid->titleClicked(9);
    EXPECT_EQ(dmSql->queUS->sql().at(2), QStringLiteral("ORDER BY UPPER(TELEFON) COLLATE PXW_PLK DESC"));
    EXPECT_EQ(dmSql->queUS->fieldByName(QStringLiteral("ID")).asInteger(), 2001);
    // Esc leaves the owner's choice at 0.
    lista.reject();
    EXPECT_EQ(main->property("Tag").toInt(), 0);
}

} // namespace
