// The console's help as a new administrator meets it: F1 in the window rights of a user, pressed
// where the window puts the focus, shows the console's page of the help folder.

#include "administrator/tdmsql.h"
#include "administrator/tfrmuprawnienia.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/klawiatura.h"
#include "testing/testenv.h"

#include <ui/helpwindow.h>

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ConsoleHelp, F1InTheWindowRightsShowsTheConsolesPage)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    auto module = std::make_unique<TdmSql>();
    dmSql = module.get();
    module->vUstawSciezkeInstalacji(inst.folder);
    QString blad;
    ASSERT_TRUE(module->bPolaczAdmin(inst.adminDb, &blad)) << qPrintable(blad);
    const int admin = testenv::runStatement(inst.adminDb, QStringLiteral("SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = 'ADMIN'")).toInt();
    {
        TfrmUprawnienia okno(nullptr, 0, admin, QStringLiteral("ADMIN"));
        okno.show();
        QCoreApplication::processEvents();
        QWidget *cel = okno.focusWidget() ? okno.focusWidget() : &okno;
        klawiatura::kliknijW(cel);
        delete ui::HelpWindow::instance();
        QTest::keyClick(cel, Qt::Key_F1);
        QCoreApplication::processEvents();
        ui::HelpWindow *pomoc = ui::HelpWindow::instance();
        ASSERT_NE(pomoc, nullptr) << "F1 shows no help";
        EXPECT_TRUE(pomoc->isVisible());
        EXPECT_TRUE(pomoc->pageFound()) << qPrintable(pomoc->topic());
        EXPECT_TRUE(pomoc->pageFile().endsWith(QStringLiteral("/HTML/Admin.html"))) << qPrintable(pomoc->pageFile());
        delete pomoc;
    }
    module->vRozlaczAdmin();
    dmSql = nullptr;
}

} // namespace
