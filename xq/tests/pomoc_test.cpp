// The help as a new user meets it: F1 pressed in every window XQ's menus open, and in the
// editors their add and change keys open, on the control the window gives the focus, shows a
// page of the installation's help folder that names the window's caption.

#include "obchod.h"

#include <corelib/cdane.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

TEST(Help, F1InEveryWindowOfTheMenusShowsItsPage)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    obchod::dane(p);
    QStringList bledy, otwarte;
    const QStringList zMenu = obchod::obejdz(p, [&](const testenv::OpenedWindow &w) {
        otwarte << w.path;
        const QString blad = testenv::helpFaultAfterF1(w);
        if (!blad.isEmpty())
            bledy << w.path + QStringLiteral(": ") + blad;
    });
    EXPECT_GE(zMenu.size(), 10) << "the walk opened the windows of the menus";
    EXPECT_EQ(otwarte.count(QStringLiteral("Gospodarka magazynowa/Wprowadzanie dokumentów")), 2)
        << "the warehouse's chooser and then its documents window";
    for (const char *okno : {"Gospodarka magazynowa/Wprowadzanie dokumentów > Ins", "Słowniki/Magazyny > Ins", "Słowniki/Kartoteka asortymentów > Ins", "Gospodarka magazynowa/Inwentaryzacja > Ins",
                             "System > Ctrl+Alt+U", "Zestawienia/Wybór zestawień > ( M4 ) ... Zestawienie stanów i obrotów w wybranym okresie (wersja 1)",
                             "Zestawienia/Wybór zestawień > ( M9 ) ... Słownik - kartoteka asortymentów", "Słowniki/Tablica dekretacji > Ctrl+P",
                             "Słowniki/Konta kosztów > Ctrl+P", "Słowniki/Magazyny > Ctrl+P",
                             "Gospodarka magazynowa/Wprowadzanie dokumentów > Ctrl+P > ( M1 ) ... Wydruk dokumentu",
                             "Gospodarka magazynowa/Wprowadzanie dokumentów > F2 > F3", "Gospodarka magazynowa/Wprowadzanie dokumentów > F2 > F4"})
        EXPECT_TRUE(otwarte.contains(QString::fromUtf8(okno))) << okno << " was not reached";
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
    p.zamknij();
}

} // namespace
