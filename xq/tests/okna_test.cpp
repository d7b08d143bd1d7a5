// XQ's main window: the menus before and after a login, every enabled item opening its window
// as a person at the keyboard meets it with no message box on the way, and what the month
// closing is told about open windows.

#include "program.h"
#include "obchod.h"

#include "xq/menuglowne.h"

#include "shell/pasekstanu.h"
#include "shell/taboutbox.h"

#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include <corelib/cdane.h>
#include <sys/settings.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void sprawdzMenu(xq::TMainForm &o, bool zalogowany)
{
    for (const char *m : {"Gospodarka magazynowa", "Zestawienia", "Słowniki", "JV", "&Okno"})
        EXPECT_EQ(o.menu(QString::fromUtf8(m))->menuAction()->isEnabled(), zalogowany) << m;
    for (const char *a : {"actWyloguj", "actSystemUstawienia", "actUstawieniaOgolne", "actArchiwizacja", "actPomoc"})
        EXPECT_EQ(o.akcja(QString::fromLatin1(a))->isEnabled(), zalogowany) << a;
    EXPECT_EQ(o.akcja(QStringLiteral("actLogowanie"))->isEnabled(), !zalogowany);
    for (const char *a : {"actWyjscie", "actSystemPrzywroc", "actPasekNaw", "actPasekOkno", "actOProgramie"})
        EXPECT_TRUE(o.akcja(QString::fromLatin1(a))->isEnabled()) << a;
}

TEST(MainWindow, MenusFollowTheLoginAndLogout)
{
    program::Program p;
    p.uruchom();
    EXPECT_EQ(p.okno->windowTitle(), QStringLiteral("XQ"));
    sprawdzMenu(*p.okno, false);
    p.zalogujAdmina();
    ASSERT_NE(dmMain, nullptr);
    sprawdzMenu(*p.okno, true);
    EXPECT_TRUE(p.okno->bWyloguj());
    sprawdzMenu(*p.okno, false);
    EXPECT_EQ(p.okno->StatusBar->text(0), QStringLiteral("Nieznany"));
    EXPECT_EQ(p.okno->StatusBar->text(2), QStringLiteral("Nieokrślona baza danych"));
}

// The two bars' switches live under XQ's own key: saved at close, read at the next start.
TEST(MainWindow, TheBarsAreRememberedUnderXQsKeyNotJVs)
{
    program::Program p;
    {
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKey(xq::kKluczXQ, true));
        ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm\\JV"), true));
        r.writeString(QStringLiteral("PasekNaw"), QStringLiteral("true"));
    }
    p.uruchom();
    p.okno->akcja(QStringLiteral("actPasekNaw"))->trigger();
    EXPECT_TRUE(p.okno->pnlOkno->isHidden());
    p.zamknij();
    {
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly(xq::kKluczXQ));
        EXPECT_EQ(r.readString(QStringLiteral("PasekNaw")), QStringLiteral("false"));
        EXPECT_EQ(r.readString(QStringLiteral("PasekOkno")), QStringLiteral("true"));
        r.closeKey();
        ASSERT_TRUE(r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm\\JV")));
        EXPECT_EQ(r.readString(QStringLiteral("PasekNaw")), QStringLiteral("true")) << "JV's switch is JV's";
    }
    p.uruchom();
    EXPECT_TRUE(p.okno->pnlOkno->isHidden());
    EXPECT_FALSE(p.okno->akcja(QStringLiteral("actPasekNaw"))->isChecked());
    EXPECT_FALSE(p.okno->pnlWindowControl->isHidden());
}

using program::checkWindow;
using program::expectNone;
using program::Findings;

TEST(EveryWindow, EachEnabledItemOpensItsWindowReachableFromTheKeyboardWithItsTextsWhole)
{
    program::Program p;
    testenv::QtMessages messages;
    Findings f;
    QStringList opened;
    ASSERT_NO_FATAL_FAILURE(program::obejdzOkna(p, f, opened));
    // Every item of the working menus is enabled while a user is logged in and opens a window:
    // an item without a command or left disabled is a window a person cannot reach.
    for (const shell::PozycjaMenu &m : xq::pozycjeMenuGlownego()) {
        if (m.rodzaj != shell::PozycjaMenu::Rodzaj::Akcja)
            continue;
        const QString menu = QString(m.sMenu).remove(QLatin1Char('&'));
        if (menu.isEmpty() || menu == QLatin1String("System") || menu == QLatin1String("Pomoc")
            || menu == QLatin1String("Widok") || menu == QLatin1String("Okno"))
            continue;
        const QString sciezka = menu + QLatin1Char('/') + QString(m.sTekst).remove(QLatin1Char('&'));
        EXPECT_TRUE(m.uruchom) << qPrintable(sciezka) << " has no command";
        if (QAction *a = p.okno ? p.okno->akcja(m.sAkcja) : nullptr) {
            EXPECT_TRUE(a->isEnabled()) << qPrintable(sciezka) << " is disabled";
        }
        EXPECT_TRUE(opened.contains(sciezka)) << qPrintable(sciezka) << " opened no window; opened: "
                                              << qPrintable(opened.join(QStringLiteral(", ")));
    }

    shell::TAboutBox::vPokaz(QStringLiteral("XQ"));
    ASSERT_TRUE(shell::AboutBox);
    EXPECT_EQ(shell::AboutBox->ProductName->text(), QStringLiteral("XQ"));
    checkWindow(QStringLiteral("O programie"), shell::AboutBox, p.okno.get(), f);
    delete shell::AboutBox;

    expectNone(f, messages);
    p.zamknij();
}

// Beyond the menus, the windows a list opens: the filter choice of the items (Ctrl+F), its
// filter editor (Ins), and the print preview of the items' printout, each checked as the walk
// checks a menu's window.
TEST(EveryWindow, TheFilterWindowsAndThePreviewAListOpensAreWholeFromTheKeyboard)
{
    program::Program p;
    testenv::QtMessages messages;
    Findings f;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    p.boxes.clear(); // the login's own boxes are not the list's
    p.okno->akcja(QStringLiteral("actXQIndeksy"))->trigger();
    ui::MdiChild *indeksy = p.okno->findMdiChild(QStringLiteral("TfrmIndeksy"));
    ASSERT_TRUE(indeksy);
    program::checkFilterAndPreview(QStringLiteral("Słowniki/Kartoteka asortymentów"), indeksy, p.okno.get(), p.boxes, f);
    expectNone(f, messages);
    p.zamknij();
}

// The windows beyond the menus, as the walk reaches them with a warehouse, an item, a document
// and an inventory to show: the documents window of the chosen warehouse, its editors, the
// statements, each with its texts whole (its month list's longest month included).
TEST(EveryWindow, TheWindowsBeyondTheMenusShowTheirTextsWhole)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    obchod::dane(p);
    QStringList cut, otwarte;
    obchod::obejdz(p, [&](const testenv::OpenedWindow &w) {
        otwarte << w.path;
        for (const QString &s : testenv::cutTexts(w.window) + testenv::cutTreeItems(w.window))
            cut << w.path + QStringLiteral(": ") + s;
    });
    EXPECT_EQ(otwarte.count(QStringLiteral("Gospodarka magazynowa/Wprowadzanie dokumentów")), 2)
        << "the warehouse's chooser and then its documents window";
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    p.zamknij();
}

// Every window a person reaches closes by Esc, and again by its frame, without a message box on
// the way (an editor's question whether to save the row it opened on is its own): a window that
// keeps its layout has its row to store it into.
TEST(EveryWindow, ClosesByEscAndByItsFrameWithoutAMessage)
{
    for (const bool bRamka : {false, true}) {
        SCOPED_TRACE(bRamka ? "by the frame" : "by Esc");
        program::Program p;
        p.uruchom();
        p.zalogujAdmina();
        ASSERT_TRUE(dmMain);
        obchod::dane(p);
        QStringList zamkniete, uwagi;
        obchod::obejdz(
            p, [](const testenv::OpenedWindow &) {},
            [&](const testenv::OpenedWindow &w) {
                auto *okno = qobject_cast<ui::MdiChild *>(w.window);
                if (w.modal || !okno || !okno->isVisible())
                    return;
                QPointer<ui::MdiChild> straz(okno);
                p.boxes.clear();
                if (bRamka) {
                    ASSERT_TRUE(okno->subWindow()) << qPrintable(w.path);
                    okno->subWindow()->close();
                } else {
                    QWidget *cel = okno->window()->focusWidget();
                    if (!cel || !okno->isAncestorOf(cel))
                        cel = okno;
                    QTest::keyClick(cel, Qt::Key_Escape);
                }
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
                // An editor's question whether to keep what it holds is its own; any other box is not.
                for (const testenv::RecordedBox &b : p.boxes.boxes())
                    if (b.buttons != testenv::Buttons::YesNo && b.buttons != testenv::Buttons::YesNoCancel)
                        uwagi << w.path + QStringLiteral(": ") + b.text;
                if (straz && straz->isVisible())
                    uwagi << w.path + QStringLiteral(": still open");
                zamkniete << w.path;
            });
        EXPECT_TRUE(zamkniete.contains(QStringLiteral("Gospodarka magazynowa/Inwentaryzacja > Return")))
            << qPrintable(zamkniete.join(QLatin1Char('\n')));
        EXPECT_GE(zamkniete.size(), 30) << qPrintable(zamkniete.join(QLatin1Char('\n')));
        EXPECT_TRUE(uwagi.isEmpty()) << qPrintable(uwagi.join(QLatin1Char('\n')));
        p.zamknij();
    }
}

// The main window's own keys, pressed where the keyboard is after the login: Ctrl+Alt+U opens
// XQ's settings, Ctrl+Alt+A the backup (which first asks for the server administrator's
// password), F1 the help, and Shift+Ctrl+Q the helper function, which says it is unavailable.
TEST(MainWindow, ItsKeysReachTheirCommands)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    const struct {
        const char *nazwa;
        Qt::Key klawisz;
        Qt::KeyboardModifiers mod;
    } klawisze[] = {
        {"settings", Qt::Key_U, Qt::ControlModifier | Qt::AltModifier},
        {"backup", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier},
        {"help", Qt::Key_F1, Qt::NoModifier},
        {"helper function", Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto &k : klawisze) {
        SCOPED_TRACE(k.nazwa);
        p.boxes.clear();
        bool bHaslo = false;
        auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&](QDialog *d) {
            bHaslo = true;
            d->reject();
        });
        klawiatura::kliknijW(p.okno.get());
        QTest::keyClick(p.okno.get(), k.klawisz, k.mod);
        klawiatura::pusc(3);
        if (k.klawisz == Qt::Key_U) {
            ui::MdiChild *okno = ui::MdiMainWindow::current()->activeMdiChild();
            ASSERT_NE(okno, nullptr) << qPrintable(p.boxes.texts().join(QLatin1Char('|')));
            EXPECT_EQ(okno->formClassName(), QStringLiteral("TfrmParametry"));
            okno->close();
            klawiatura::pusc(3);
        } else if (k.klawisz == Qt::Key_A) {
            EXPECT_TRUE(haslo.fired());
            EXPECT_TRUE(bHaslo);
        } else if (k.klawisz == Qt::Key_F1) {
            ui::HelpWindow *strona = ui::HelpWindow::instance();
            ASSERT_NE(strona, nullptr);
            delete strona;
        } else {
            ASSERT_EQ(p.boxes.boxes().size(), 1);
            EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Komunikat"));
            EXPECT_EQ(p.boxes.last().text, QStringLiteral("Unavaliable"));
        }
    }
    p.zamknij();
}

// The month closing asks the main window whether documents or warehouses are open.
TEST(MainWindow, TellsWhetherADocumentsOrWarehousesWindowIsOpen)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    EXPECT_FALSE(p.okno->bOtwarteDokumentyLubMagazyny());
    p.okno->akcja(QStringLiteral("actXQJednostkiMiary"))->trigger();
    EXPECT_FALSE(p.okno->bOtwarteDokumentyLubMagazyny()) << "a dictionary is no obstacle";

    p.okno->akcja(QStringLiteral("actXQMagazyny"))->trigger();
    ui::MdiChild *magazyny = p.okno->findMdiChild(QStringLiteral("TfrmMagazyny"));
    ASSERT_NE(magazyny, nullptr);
    EXPECT_TRUE(p.okno->bOtwarteDokumentyLubMagazyny());
    magazyny->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.okno->bOtwarteDokumentyLubMagazyny());

    // A window the documents window opens (a header, the receipts of an invoice chosen for
    // one) refuses the month closing as the documents window does.
    for (const char *klasa : {"TfrmDokumentyGlowka", "TfrmXQPZ"}) {
        auto *okno = new ui::MdiChild(QLatin1String(klasa));
        okno->showAsMdiChild(p.okno.get());
        EXPECT_TRUE(p.okno->bOtwarteDokumentyLubMagazyny()) << klasa;
        p.boxes.clear();
        p.okno->akcja(QStringLiteral("actXQZamkniecieMies"))->trigger();
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ")}) << klasa;
        EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmZamkniecieMC")), nullptr) << klasa;
        okno->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
