// The help as a new user meets it: F1 pressed in every window XQ's menus open, on the control
// the window gives the focus, shows that window's page of the installation's help folder.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include <corelib/cdane.h>
#include <ui/helpwindow.h>

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(Help, F1InEveryWindowOfTheMenusShowsItsPage)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    // Dialogs that offer no help: F1 there does nothing, and that is all it may do.
    const QStringList bezPomocy{QStringLiteral("Gospodarka magazynowa/Wprowadzanie dokumentów")};
    QStringList bledy;
    const QStringList otwarte = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) {
            const QString blad = testenv::helpFaultAfterF1(w);
            if (!blad.isEmpty() && !(bezPomocy.contains(w.path) && blad == QLatin1String(testenv::kNoHelp)))
                bledy << w.path + QStringLiteral(": ") + blad;
        });
    EXPECT_GE(otwarte.size(), 10) << "the walk opened the windows of the menus";
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
    p.zamknij();
}

} // namespace
