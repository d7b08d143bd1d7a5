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

const char kBrakPomocy[] = "F1 shows no help";

// Presses F1 on the control of `w` that has the focus (the window itself when none of its
// controls has it), the window the active one, and returns what a person would call wrong with the help that came up:
// nothing, or the missing-page text. Empty when the window's page came up. The help window is
// closed again.
QString pomocPoF1(const testenv::OpenedWindow &w)
{
    QCoreApplication::processEvents();
    QWidget *cel = w.window->window()->focusWidget();
    if (!cel || (cel != w.window && !w.window->isAncestorOf(cel)))
        cel = w.window;
    // The window is the active one, as it is on the screen when it has just opened.
    klawiatura::kliknijW(cel);
    QTest::keyClick(cel, Qt::Key_F1);
    QCoreApplication::processEvents();
    ui::HelpWindow *pomoc = ui::HelpWindow::instance();
    QString blad;
    if (!pomoc || !pomoc->isVisible())
        blad = QString::fromLatin1(kBrakPomocy);
    else if (!pomoc->pageFound())
        blad = QStringLiteral("no page for the topic \"%1\"").arg(pomoc->topic());
    else if (pomoc->browser()->toPlainText().trimmed().isEmpty())
        blad = QStringLiteral("an empty page %1").arg(pomoc->pageFile());
    delete pomoc;
    QCoreApplication::processEvents();
    return blad;
}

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
            const QString blad = pomocPoF1(w);
            if (!blad.isEmpty() && !(bezPomocy.contains(w.path) && blad == QLatin1String(kBrakPomocy)))
                bledy << w.path + QStringLiteral(": ") + blad;
        });
    EXPECT_GE(otwarte.size(), 10) << "the walk opened the windows of the menus";
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
    p.zamknij();
}

} // namespace
