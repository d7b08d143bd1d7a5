// XQ's session walked from the keyboard: the login window with the database and the working
// date chosen by keys, the default period from the status bar, the backup from the System menu,
// logout, the exit with its question, and the next start proposing XQ's own last database.

#include "program.h"

#include "testing/aktualna.h"
#include "testing/sesjaklawisze.h"

#include "shell/ustawienia.h"
#include "xq/tmainform.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <corelib/session/tfrmzmianaokresu.h>
#include <sys/formats.h>
#include <sys/settings.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using testenv::Button;

const QString kSysdba = QStringLiteral("sysdba-drogi");

QString okienka(program::Program &p) { return p.boxes.texts().join(QLatin1Char('|')); }

// The session's items are taken by their own access letters, as the menus' letters are there
// to be used.
bool zMenuLiterami(QMainWindow *okno, const QString &sMenu, const QString &sPozycja)
{
    bool literami = false;
    const bool wybrano = sesjaklawisze::zMenu(okno, sMenu, sPozycja, &literami);
    EXPECT_TRUE(!wybrano || literami) << qPrintable(sMenu + QLatin1String(" / ") + sPozycja) << " has no letter of its own";
    return wybrano;
}

TEST(SessionRoad, LoginPeriodBackupLogoutAndExitByKeysAndTheNextStartProposesXQsDatabase)
{
    program::Program p;
    const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", kSysdba.toUtf8());
    const int rok = program::dataPracy().year();
    const QString nast = p.folder.path() + QStringLiteral("/firma_nast.fdb");
    const QString bazaNast = QStringLiteral("Firma rok następny");
    testenv::podstawBazeAktualna(nast);
    testenv::runStatement(nast, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ROK = ?, NAZWA = REPLACE(NAZWA, ?, ?)"),
                          {rok + 1, QString::number(rok), QString::number(rok + 1)});
    p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, DODAL, DATA_DODANIA) "
                           "SELECT MAX(ID) + 1, ?, ?, ?, 1, 0, 'TEST', CURRENT_TIMESTAMP FROM AD_BAZY"),
            {bazaNast, nast, rok + 1});
    {
        // JV's last database is not XQ's.
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKey(shell::kKluczKelm, true));
        r.writeString(QStringLiteral("Baza"), QStringLiteral("JV-owa"));
    }

    p.uruchom();
    sesjaklawisze::zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), bazaNast, QDate(rok + 1, 2, 3));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(okienka(p));
    EXPECT_EQ(dmMain->PobierzSciezke(), nast);
    EXPECT_EQ(dmMain->PobierzOkresJV(), 2);
    EXPECT_EQ(p.okno->StatusBar->text(2), nast);
    EXPECT_EQ(p.okno->StatusBar->text(4), sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));

    // The default period and date from the status bar.
    QString wybrany;
    auto okres = testenv::whenDialogShown(QStringLiteral("frmZmianaOkresu"), [&](QDialog *d) {
        auto *z = static_cast<TfrmZmianaOkresu *>(d);
        z->dtpData->setFocus();
        pisz(QStringLiteral("17.04.%1").arg(rok + 1));
        ASSERT_TRUE(klawiatura::tabDo(z->cmbOkres));
        ASSERT_TRUE(klawiatura::strzalkamiDo([z] { return z->cmbOkres->currentIndex() == 3; }));
        wybrany = z->cmbOkres->currentText();
        klawisz(Qt::Key_S, Qt::ControlModifier);
    });
    sesjaklawisze::kliknijPanel(p.okno.get(), 3);
    ASSERT_TRUE(okres.fired()) << qPrintable(okienka(p));
    EXPECT_EQ(dmMain->PobierzOkresJV(), 4);
    EXPECT_EQ(dmMain->PobierzProgramData().date(), QDate(rok + 1, 4, 17));
    EXPECT_EQ(p.okno->StatusBar->text(3), wybrany);
    EXPECT_EQ(p.okno->StatusBar->text(4), sys::formatDateTime(dmMain->PobierzFormatDaty(), dmMain->PobierzProgramData()));

    // The backup from XQ's System menu: the password, Ctrl+B, the file made and recorded.
    bool wHasle = false;
    auto haslo = sesjaklawisze::hasloSysdba(kSysdba, &wHasle);
    QString proponowany;
    auto kopia = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"), [&](QDialog *d) {
        auto *k = static_cast<TfrmBackupRestore *>(d);
        proponowany = k->edtArchiwum->text();
        klawisz(Qt::Key_B, Qt::ControlModifier);
        for (int i = 0; i < 200 && k->isVisible(); ++i)
            QTest::qWait(10);
    });
    p.boxes.clear();
    ASSERT_TRUE(zMenuLiterami(p.okno.get(), QStringLiteral("System"), QStringLiteral("Achiwizacja danych")));
    ASSERT_TRUE(haslo.fired());
    EXPECT_TRUE(wHasle);
    ASSERT_TRUE(kopia.fired()) << qPrintable(okienka(p));
    EXPECT_TRUE(proponowany.startsWith(p.folder.path() + QStringLiteral("/firma_nast_"))) << qPrintable(proponowany);
    EXPECT_GT(QFileInfo(proponowany).size(), 0);
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT LIST(SCIEZKA) FROM AD_BACKUP WHERE ID_BAZY = (SELECT ID FROM AD_BAZY "
                                            "WHERE NAZWA = ?)"),
                             {bazaNast})
                  .toString(),
              proponowany);
    EXPECT_EQ(okienka(p), QStringLiteral("Pomyślnie utworzono plik archiwum ") + proponowany);

    // Logout from the menu, then the exit's question: No keeps the program, Yes ends it.
    p.boxes.clear();
    ASSERT_TRUE(zMenuLiterami(p.okno.get(), QStringLiteral("System"), QStringLiteral("Wyloguj")));
    EXPECT_EQ(okienka(p), QStringLiteral("Zostałeś wylogowany z systemu "));
    EXPECT_EQ(dmMain, nullptr);
    p.boxes.clear();
    p.boxes.answer(Button::No);
    ASSERT_TRUE(zMenuLiterami(p.okno.get(), QStringLiteral("System"), QStringLiteral("Wyjście")));
    EXPECT_EQ(okienka(p), QStringLiteral(" Czy na pewno chcesz zakończyć działanie programu ?"));
    EXPECT_FALSE(p.okno->bZakonczony());
    p.boxes.answer(Button::Yes);
    ASSERT_TRUE(zMenuLiterami(p.okno.get(), QStringLiteral("System"), QStringLiteral("Wyjście")));
    EXPECT_TRUE(p.okno->bZakonczony());
    p.okno.reset();
    QApplication::processEvents();

    // The next start proposes XQ's last database and, with the switch on, the working date of
    // the last login (not the one changed later in the session); JV's database stays its own.
    {
        sys::Registry w(sys::Root::CurrentUser);
        ASSERT_TRUE(w.openKey(xq::kKluczXQ, false));
        w.writeString(QStringLiteral("WejscieOstatniaData"), QStringLiteral("1"));
    }
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome);
    EXPECT_EQ(shell::frmWelcome->cmbLogin->currentText(), QStringLiteral("ADMIN"));
    EXPECT_EQ(shell::frmWelcome->cmbBaza->currentText(), bazaNast);
    EXPECT_EQ(shell::frmWelcome->dtpData->date(), QDate(rok + 1, 2, 3));
    sys::Registry r(sys::Root::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly(shell::kKluczKelm));
    EXPECT_EQ(r.readString(QStringLiteral("Baza")), QStringLiteral("JV-owa"));
}

} // namespace
