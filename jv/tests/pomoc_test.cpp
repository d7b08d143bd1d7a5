// The help as a new user meets it: F1 pressed in every window JV's menus open, and in the
// editors and parameters their keys open, on the control the window gives the focus, shows a
// page of the installation's help folder that names the window's caption, the page names
// every key the window binds, and every page of the folder is in the table of
// contents, leads back to it and links only to pages that exist.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/testenv.h"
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
#include <QSet>
#include <QAction>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The keys a help page names: each one of the first cells of its key tables ("Ctrl+L, Ctrl+E"
// is two) and each one written in bold in its text.
QSet<QKeySequence> klawiszeStrony(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = QString::fromUtf8(f.readAll());
    static const QRegularExpression komorka(QStringLiteral("<tr><td>([^<]*)</td>|<b>([^<]*)</b>"));
    QSet<QKeySequence> out;
    for (auto it = komorka.globalMatch(tekst); it.hasNext();) {
        const auto m = it.next();
        for (const QString &k : (m.captured(1) + m.captured(2)).split(QLatin1Char(','))) {
            const QKeySequence klawisz = QKeySequence::fromString(k.trimmed(), QKeySequence::PortableText);
            if (klawisz.count() != 1)
                continue;
            out.insert(klawisz);
            // Enter names both keys a person calls so.
            if (klawisz[0].key() == Qt::Key_Enter)
                out.insert(QKeySequence(klawisz[0].keyboardModifiers() | Qt::Key_Return));
        }
    }
    return out;
}

// The keys of `window`'s own actions that its help page does not name.
QStringList klawiszeSpozaStrony(QWidget *window, const QString &plik)
{
    const QSet<QKeySequence> naStronie = klawiszeStrony(plik);
    QStringList out;
    for (const QAction *a : window->findChildren<QAction *>())
        for (const QKeySequence &k : a->shortcuts())
            if (!naStronie.contains(k) && !out.contains(k.toString()))
                out << k.toString();
    return out;
}

TEST(Help, PageKeysAreReadFromItsKeyTablesAndBoldText)
{
    // The reader of the pages' keys, on a page of its own.
    testenv::TempFolder folder;
    const QString plik = QDir(folder.path()).filePath(QStringLiteral("strona.html"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<table><tr><th>Klawisz</th><th>Działanie</th></tr>\n"
                           "<tr><td>Ctrl+L, Ctrl+E</td><td>lista</td></tr>\n<tr><td>Shift+Ctrl+P</td><td>x</td></tr>\n"
                           "</table><p><b>Esc</b> zamyka, <b>Enter</b> zmienia, <b>Uwaga</b>: Ins</p>")
                .toUtf8());
    f.close();
    QWidget okno;
    for (const QKeySequence &k : {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_E),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), QKeySequence(Qt::Key_Escape),
                                  QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2)})
        (new QAction(&okno))->setShortcut(k);
    EXPECT_EQ(klawiszeSpozaStrony(&okno, plik), (QStringList{QStringLiteral("Ins"), QStringLiteral("F2")}));
}

TEST(Help, APageNamesAWindowByItsCaptionOrItsFixedBeginning)
{
    const QString strona = QStringLiteral("Okno „Nowy dekret do dokumentu” z numerem dokumentu. Okno\n„Zestawienie” "
                                          "i „Rozrachunki wg paragrafów”; Filtry systemowe.");
    const struct {
        const char *tytul;
        bool nazwany;
    } przypadki[] = {
        {"Nowy dekret do dokumentu : IN/00001", true},   // the document's number after a spaced colon
        {"Rozrachunki wg paragrafów...", true},          // the dots a caption ends in
        {"Filtry systemowe : Konto od", true},
        {"Nowy dekret do dokumentu: IN/00001", true},    // what the window shows after an unspaced colon
        {"Zestawienie-Bilans", false},                   // an unspaced dash is part of the name
        {"Zestawienie dzienników.", false},
        {"Nowe konto syntetyczne", false},
        {"", false},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(testenv::namesCaption(strona, QString::fromUtf8(p.tytul)), p.nazwany) << p.tytul;
}

TEST(Help, F1InEveryWindowOfTheMenusShowsItsPage)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    // Keys a window binds to nothing: lists without a tree keep the tree key of their kind
    // (Ctrl+D), and the filter list chooses the filter current when it closes.
    QStringList bezDzialania{QStringLiteral("Kartoteki/Filtry systemowe: F10")};
    for (const char *lista : {"Rozrachunki/Tabela odsetek", "Kartoteki/Waluty", "Kartoteki/Kursy walut", "JV/Schematy agregacji",
                              "JV/Schematy zestawień budżetowych", "JV/Paragrafy", "Kartoteki/Bankowe/Słownik przelewów bankowych",
                              "JV/Treści dekretacji", "JV/Algorytmy rozliczenia kosztów", "Zestawienia JV/Stany i obroty wg. agregacji ( szybkie )",
                              "Zestawienia JV/Pełna agregacja ( stany i obroty)", "Zestawienia JV/Prezentacja wg zadań",
                              "Zestawienia JV/Zestawienia budżetowe", "Sprawozdania/Sprawozdania RB"})
        bezDzialania << QString::fromUtf8(lista) + QStringLiteral(": Ctrl+D");
    // The bank list binds no help key: its help button opens its page, F1 the program's help.
    const QStringList bezKlawisza{QStringLiteral("Kartoteki/Bankowe/Banki")};
    QStringList bledy, klawisze, otwarte;
    // Each window: F1 where it opens, then the windows its add, change and parameters keys open,
    // and theirs.
    std::function<void(const testenv::OpenedWindow &, int)> sprawdz = [&](const testenv::OpenedWindow &w, int poziom) {
        if (testenv::isToolkitDialog(w.window))
            return;
        otwarte << w.path;
        QString strona;
        const QString blad = bezKlawisza.contains(w.path) ? testenv::helpFaultAfterButton(w, &strona)
                                                          : testenv::helpFaultAfterF1(w, &strona);
        if (!blad.isEmpty())
            bledy << w.path + QStringLiteral(": ") + blad;
        if (!strona.isEmpty())
            for (const QString &k : klawiszeSpozaStrony(w.window, strona))
                if (!bezDzialania.contains(w.path + QStringLiteral(": ") + k))
                    klawisze << w.path + QStringLiteral(": ") + k + QStringLiteral(" is not on ") + QFileInfo(strona).fileName();
        if (poziom < 2)
            testenv::walkKeyWindows(p.okno.get(), w, testenv::kOpeningKeys,
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, poziom + 1); });
    };
    const QStringList zMenu = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) { sprawdz(w, 0); });
    EXPECT_GE(zMenu.size(), 20) << "the walk opened the windows of the menus";
    for (const char *okno : {"Sprawozdania/Sprawozdania RB > Ins", "Sprawozdania/Sprawozdania RB > Ins > Ctrl+R",
                             "JV/Plan Kont > Ctrl+Ins", "Kartoteki/Kontrahenci > Ins", "Kartoteki/Kontrahenci > Shift+Ins"})
        EXPECT_TRUE(otwarte.contains(QString::fromUtf8(okno))) << okno << " was not reached";
    EXPECT_TRUE(bledy.isEmpty()) << qPrintable(bledy.join(QLatin1Char('\n')));
    EXPECT_TRUE(klawisze.isEmpty()) << "every key a window binds is on its help page:\n" << qPrintable(klawisze.join(QLatin1Char('\n')));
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
