// Every window JV's menus open, as a person at the keyboard meets it: Tab reaches every
// control, the window's shortcuts are not ambiguous with the main window's, no text is cut at
// the window's opening size, and no message box comes up while it opens on a new company. A
// window added to a menu is checked by being there.

#include "program.h"

#include "shell/taboutbox.h"
#include "vatbook/crejestr.h"
#include "vatbook/tfrmmagazynyrejestru.h"

#include "testing/windowchecks.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmbackuprestore.h>
#include <sys/installation.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

using program::checkWindow;
using program::expectNone;
using program::Findings;

// Runs `open`, which opens a modal window, checks it while it is open and cancels it.
void checkModal(const QString &name, QWidget *main, Findings &f, const std::function<void()> &open,
                const std::function<void(QWidget *)> &inside = {})
{
    bool seen = false;
    QWidget *before = QApplication::activeModalWidget();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == before || seen)
            return;
        seen = true;
        watch.stop();
        QCoreApplication::processEvents();
        checkWindow(name, w, main, f);
        if (inside)
            inside(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
    watch.start();
    open();
    EXPECT_TRUE(seen) << qPrintable(name) << " did not open";
}

TEST(EveryWindow, IsReachedFromTheKeyboardAndShowsItsTextsWhole)
{
    program::Program p;
    testenv::QtMessages messages;
    Findings f;
    QStringList opened;
    ASSERT_NO_FATAL_FAILURE(program::obejdzOkna(p, f, opened));
    for (const char *item : {"JV/Plan Kont", "JV/Dokumenty Księgowe", "Kartoteki/Kontrahenci",
                             "Zestawienia JV/Salda kont w miesiącu", "Kartoteki/Magazyny", "Faktury/Faktury wg rejestrów zakupu",
                             "Faktury/Faktury wg rejestrów sprzedaży", "Faktury/R1 - Zestawienie faktur", "VAT/Słowniki/Slownik rejestrow",
                             "VAT/Słowniki/Grupy", "VAT/Parametry"})
        EXPECT_TRUE(opened.contains(QString::fromUtf8(item))) << item << " opened no window";

    QWidget *main = p.okno.get();
    shell::TAboutBox::vPokaz(QStringLiteral("JV"));
    if (shell::AboutBox) {
        checkWindow(QStringLiteral("O programie"), shell::AboutBox, main, f);
        delete shell::AboutBox; // made again, with its design texts, by the next test that opens it
    }
    checkModal(QStringLiteral("Zmiana okresu"), main, f, [] { dmMain->bZmianaOkresuDomyslnego(0, 0); });
    checkModal(QStringLiteral("Zmiana hasła"), main, f, [] { dmMain->bZmianaHasla(0, 0); });
    checkModal(
        QStringLiteral("Archiwizacja"), main, f,
        [main] {
            TfrmBackupRestore kopia(main, false, sys::sysdbaPassword(), true, dmMain->sPlikBazy, dmMain->sHostKopii());
            kopia.exec();
        },
        [main, &f](QWidget *kopia) {
            auto *b = kopia->findChild<QToolButton *>(QStringLiteral("btnArchiwum"));
            ASSERT_TRUE(b);
            checkModal(QStringLiteral("Archiwizacja/wybór pliku"), main, f, [b] { b->click(); });
        });

    // A list's filter choice, its filter editor and the preview of its printout.
    p.boxes.clear();
    p.okno->akcja(QStringLiteral("actKodyDok"))->trigger();
    ui::MdiChild *kody = p.okno->findMdiChild(QStringLiteral("TfrmKody_Dok"));
    ASSERT_TRUE(kody);
    program::checkFilterAndPreview(QStringLiteral("JV/Kody dokumentów"), kody, main, p.boxes, f);
    kody->close();

    expectNone(f, messages);
    p.zamknij();
}

// The window menu does what its items say: every working window minimised, every one restored
// and laid out a step apart inside the area at its own size, every one closed.
TEST(WindowMenu, MinimisesArrangesAndClosesTheOpenWindows)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    p.okno->resize(1400, 900); // room for the three windows a step apart
    for (const char *a : {"actPlanKont", "actKodyDok", "actLataObr"})
        p.okno->akcja(QString::fromLatin1(a))->trigger();
    QApplication::processEvents();
    QMdiArea *obszar = p.okno->mdiArea();
    const QList<QMdiSubWindow *> okna = obszar->subWindowList();
    ASSERT_EQ(okna.size(), 3);
    for (const char *a : {"WindowMinimizeItem", "WindowArrangeItem", "Zamknijwszystkie1"})
        EXPECT_TRUE(p.okno->akcja(QString::fromLatin1(a))->isEnabled()) << a;

    p.okno->akcja(QStringLiteral("WindowMinimizeItem"))->trigger();
    for (QMdiSubWindow *w : okna)
        EXPECT_TRUE(w->isMinimized()) << qPrintable(w->windowTitle());

    QList<QSize> rozmiary;
    p.okno->akcja(QStringLiteral("WindowArrangeItem"))->trigger();
    QApplication::processEvents();
    QSet<int> lewe;
    for (QMdiSubWindow *w : okna) {
        EXPECT_FALSE(w->isMinimized()) << qPrintable(w->windowTitle());
        lewe.insert(w->x());
        rozmiary << w->size();
    }
    EXPECT_EQ(lewe.size(), 3) << "each window a step from the one before";
    p.okno->akcja(QStringLiteral("WindowArrangeItem"))->trigger();
    for (int i = 0; i < okna.size(); ++i)
        EXPECT_EQ(okna[i]->size(), rozmiary[i]) << "arranging keeps each window's size";

    p.okno->akcja(QStringLiteral("Zamknijwszystkie1"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(p.okno->mdiChildren().isEmpty());
    p.zamknij();
}

// JV carries the stockroom's warehouse list (Kartoteki/Magazyny) and the VAT book's warehouses of
// a register, each behind a window pointer of its own library: either opened first, the other
// opens beside it, and each closes clean.
TEST(WindowMenu, TheStockAndTheVatWarehouseWindowsOpenSideBySide)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain);
    for (bool bMenuNajpierw : {true, false}) {
        SCOPED_TRACE(bMenuNajpierw ? "the menu's list first" : "the register's window first");
        const std::function<void()> zMenu = [&] { p.okno->akcja(QStringLiteral("actMagazyny"))->trigger(); };
        const std::function<void()> zRejestru = [] { CRejestr::vMagazynyMDI(nullptr); };
        (bMenuNajpierw ? zMenu : zRejestru)();
        QApplication::processEvents();
        (bMenuNajpierw ? zRejestru : zMenu)();
        QApplication::processEvents();
        int iRejestru = 0, iListy = 0;
        for (ui::MdiChild *c : p.okno->mdiChildren()) {
            if (c->formClassName() != QLatin1String("TfrmMagazyny"))
                continue;
            ++(qobject_cast<TfrmMagazynyRejestru *>(c) ? iRejestru : iListy);
        }
        EXPECT_EQ(iRejestru, 1);
        EXPECT_EQ(iListy, 1);
        p.okno->akcja(QStringLiteral("Zamknijwszystkie1"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(p.okno->mdiChildren().isEmpty());
    }
    p.zamknij();
}

// The walk's box findings: a box passes only when its item and its text are both the allowed
// pair's, and an allowed pair no box matched is itself a finding.
TEST(EveryWindow, OnlyTheAllowedBoxOfTheAllowedItemPasses)
{
    testenv::Responder r;
    program::Okienka okienka({{QStringLiteral("A/Okno"), QStringLiteral("Brak danych do wyboru")},
                              {QStringLiteral("B/Okno"), QStringLiteral("Nigdy nie pokazany")}});
    Findings f;
    ui::showMessage(QStringLiteral("Brak danych do wyboru"));
    ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), QStringLiteral("Nieznany parametr"),
                         testenv::Icon::Error);
    okienka.zbierz(QStringLiteral("A/Okno"), r, f);
    ui::showMessage(QStringLiteral("Brak danych do wyboru")); // allowed for A, not for C
    okienka.zbierz(QStringLiteral("C/Okno"), r, f);
    okienka.zakoncz(f);
    EXPECT_EQ(r.count(), 0) << "each item takes its own boxes";
    ASSERT_EQ(f.boxes.size(), 3) << qPrintable(f.boxes.join(QLatin1Char('\n')));
    EXPECT_TRUE(f.boxes[0].startsWith(QStringLiteral("A/Okno: ")) && f.boxes[0].endsWith(QStringLiteral("\"Nieznany parametr\"")));
    EXPECT_TRUE(f.boxes[1].startsWith(QStringLiteral("C/Okno: ")) && f.boxes[1].contains(QStringLiteral("Brak danych do wyboru")));
    EXPECT_TRUE(f.boxes[2].startsWith(QStringLiteral("B/Okno: ")) && f.boxes[2].contains(QStringLiteral("never came up")));
}

} // namespace
