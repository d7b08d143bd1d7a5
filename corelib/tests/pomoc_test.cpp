// Help topics: every topic a window passes has a page in the program's help folder, F1 of the
// windows opens theirs, and a missing page is said in the help window.

#include "testing/sesja.h"

#include "corelib/cdane.h"
#include "corelib/lists/tfrmcolumns.h"
#include "corelib/lists/tfrmlistawybor.h"
#include "corelib/session/tfrmoprogramie.h"
#include "corelib/session/tfrmzmianahasla.h"
#include "corelib/session/tfrmzmianaokresu.h"

#include "testing/responder.h"

#include <sys/help.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The topics the windows of the programs pass, as they write them.
const char *const kTematy[] = {
    "",                              // the accounting program's help menu: the start page
    "HTML/wstep.html",               // password change, default period, choice list
    "HTML/Wydruki.html",             // filter windows
    "html/wydruki.html",             // the printout chooser writes it in lower case
    "HTML/Obsluga/Kolumny.html",     // column chooser
    "HTML/Kartoteki/US.html",        // tax offices
    "HTML/Kartoteki/KontrDane.html", // version window, counterparty card
    "html/Admin.html",               // Administrator
};

TEST(Pomoc, EveryTopicTheWindowsPassHasAPage)
{
    const QString folder = sys::helpFolder();
    ASSERT_TRUE(QDir(folder).exists()) << folder.toStdString();
    for (const char *temat : kTematy)
        EXPECT_FALSE(sys::helpPage(folder, QString::fromLatin1(temat)).isEmpty()) << "\"" << temat << "\"";
}

// A link that leads nowhere shows the reader an empty page.
TEST(Pomoc, EveryLinkOfEveryPageLeadsToAPage)
{
    const QString folder = sys::helpFolder();
    const QRegularExpression odnosnik(QStringLiteral("href=\"([^\"#]+)"));
    int stron = 0;
    for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString strona = it.next();
        ++stron;
        QFile f(strona);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(tekst.contains(QStringLiteral("<title>"))) << strona.toStdString();
        for (auto m = odnosnik.globalMatch(tekst); m.hasNext();) {
            const QString cel = QFileInfo(strona).dir().filePath(m.next().captured(1));
            EXPECT_TRUE(QFileInfo::exists(cel)) << strona.toStdString() << " -> " << cel.toStdString();
        }
    }
    EXPECT_GT(stron, 0);
}

TEST(Pomoc, TopicsAreFoundRegardlessOfCaseAndNeverOutsideTheFolder)
{
    testenv::TempFolder tmp;
    QDir(tmp.path()).mkpath(QStringLiteral("help/HTML/J_V"));
    QFile strona(tmp.file(QStringLiteral("help/HTML/J_V/Dokumenty.html")));
    ASSERT_TRUE(strona.open(QIODevice::WriteOnly));
    strona.write("<html><head><title>Dokumenty</title></head></html>");
    strona.close();
    QFile poza(tmp.file(QStringLiteral("tajne.html")));
    ASSERT_TRUE(poza.open(QIODevice::WriteOnly));
    poza.close();
    const QString folder = tmp.file(QStringLiteral("help"));

    struct Przypadek {
        const char *temat;
        bool jest;
    } przypadki[] = {
        {"HTML/J_V/Dokumenty.html", true},
        {"html/j_v/dokumenty.html", true},
        {"HTML\\J_V\\Dokumenty.html", true},
        {"HTML/J_V/Brak.html", false},
        {"HTML/J_V", false},
        {"../tajne.html", false},
        {"HTML/../../tajne.html", false},
        {"/etc/passwd", false},
        {"", false}, // this folder has no start page
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(!sys::helpPage(folder, QString::fromLatin1(p.temat)).isEmpty(), p.jest) << p.temat;
}

TEST(Pomoc, AMissingPageIsSaidInTheHelpWindow)
{
    sesja::Sesja s(true, true);
    dmMain->ShowHelpWindow(nullptr, QStringLiteral("HTML/NieMaTakiejStrony.html"));
    ui::HelpWindow *okno = ui::HelpWindow::instance();
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_FALSE(okno->pageFound());
    const QString tekst = okno->browser()->toPlainText();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Nie znaleziono strony pomocy"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("HTML/NieMaTakiejStrony.html")));

    // The same window then shows the start page for an empty topic.
    dmMain->ShowHelpWindow(nullptr, QString());
    EXPECT_EQ(ui::HelpWindow::instance(), okno);
    EXPECT_TRUE(okno->pageFound());
    EXPECT_TRUE(okno->browser()->toPlainText().contains(QStringLiteral("Spis treści")));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Pomoc - Spis treści"));
    delete okno;
}

// F1 of each window built so far opens its own page.
TEST(Pomoc, F1OfTheWindowsOpensTheirTopic)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    ui::MdiMainWindow glowne;
    glowne.show();

    struct Okno {
        const char *nazwa;
        std::function<QWidget *()> utworz;
        const char *temat;
    } okna[] = {
        {"TfrmZmianaHasla", [] { return new TfrmZmianaHasla(nullptr); }, "HTML/wstep.html"},
        {"TfrmZmianaOkresu", [&] { return new TfrmZmianaOkresu(&glowne); }, "HTML/wstep.html"},
        {"TfrmOProgramie", [] { return new TfrmOProgramie(nullptr); }, "HTML/Kartoteki/KontrDane.html"},
        {"TfrmColumns", [] { return new TfrmColumns(nullptr, QString(), QString(), nullptr); }, "HTML/Obsluga/Kolumny.html"},
        {"TfrmListaWybor",
         [] {
             return new TfrmListaWybor(nullptr, QStringLiteral("Wybór"), QStringLiteral("SELECT 1 AS ID FROM RDB$DATABASE"),
                                       QString(), QStringLiteral("ID"), QString(), QString());
         },
         "HTML/wstep.html"},
    };
    for (const auto &o : okna) {
        QWidget *okno = o.utworz();
        auto *pomoc = okno->findChild<QAction *>(QStringLiteral("actHelp"));
        ASSERT_NE(pomoc, nullptr) << o.nazwa;
        EXPECT_TRUE(pomoc->isEnabled()) << o.nazwa;
        EXPECT_EQ(pomoc->shortcut(), QKeySequence(Qt::Key_F1)) << o.nazwa;
        pomoc->trigger();
        ui::HelpWindow *help = ui::HelpWindow::instance();
        ASSERT_NE(help, nullptr) << o.nazwa;
        EXPECT_EQ(help->topic(), QString::fromLatin1(o.temat)) << o.nazwa;
        EXPECT_TRUE(help->pageFound()) << o.nazwa;
        delete help;
        delete okno;
    }
}

} // namespace
