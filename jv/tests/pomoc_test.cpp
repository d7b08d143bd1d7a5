// The help as a new user meets it: F1 pressed in every window JV's menus open, on the control
// the window gives the focus, shows that window's page of the installation's help folder, and
// every page of the folder is in the table of contents, leads back to it and links only to pages
// that exist.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include <corelib/cdane.h>
#include <sys/help.h>
#include <ui/helpwindow.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    const QStringList bezPomocy{QStringLiteral("JV/Administrator JV")};
    QStringList bledy;
    const QStringList otwarte = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) {
            const QString blad = pomocPoF1(w);
            if (!blad.isEmpty() && !(bezPomocy.contains(w.path) && blad == QLatin1String(kBrakPomocy)))
                bledy << w.path + QStringLiteral(": ") + blad;
        });
    EXPECT_GE(otwarte.size(), 20) << "the walk opened the windows of the menus";
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
    p.zamknij();
}

// The links of `plik` (an HTML page), fragments and outside addresses left out.
QStringList linki(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = QString::fromUtf8(f.readAll());
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = href.globalMatch(tekst); it.hasNext();) {
        const QString cel = it.next().captured(1).section(QLatin1Char('#'), 0, 0);
        if (!cel.isEmpty() && !cel.contains(QLatin1Char(':')))
            out << cel;
    }
    return out;
}

TEST(Help, EveryPageIsInTheContentsLeadsBackAndLinksOnlyToPages)
{
    const QString folder = sys::helpFolder();
    const QString spis = QDir(folder).filePath(QStringLiteral("index.html"));
    ASSERT_TRUE(QFileInfo::exists(spis)) << qPrintable(spis);
    QStringList wSpisie;
    for (const QString &cel : linki(spis))
        wSpisie << QFileInfo(QDir(folder).filePath(cel)).canonicalFilePath();

    QStringList bledy;
    int strony = 0;
    for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString plik = QFileInfo(it.next()).canonicalFilePath();
        const QString nazwa = QDir(folder).relativeFilePath(plik);
        ++strony;
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(plik);
        const QString tekst = QString::fromUtf8(f.readAll());
        if (!QRegularExpression(QStringLiteral("<title>[^<]*\\w[^<]*</title>")).match(tekst).hasMatch())
            bledy << nazwa + QStringLiteral(": no title");
        bool doSpisu = false;
        for (const QString &cel : linki(plik)) {
            // Links are read as the browser reads them: letter case counts.
            const QFileInfo doc(QFileInfo(plik).dir().filePath(cel));
            if (!doc.exists() || !doc.isFile())
                bledy << nazwa + QStringLiteral(": the link \"") + cel + QStringLiteral("\" leads nowhere");
            else if (doc.canonicalFilePath() == QFileInfo(spis).canonicalFilePath())
                doSpisu = true;
        }
        if (plik == QFileInfo(spis).canonicalFilePath())
            continue;
        if (!doSpisu)
            bledy << nazwa + QStringLiteral(": no link back to the contents");
        if (!wSpisie.contains(plik))
            bledy << nazwa + QStringLiteral(": not in the contents");
    }
    EXPECT_GT(strony, 1);
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
}

} // namespace
