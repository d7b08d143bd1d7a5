// The help as a new user meets it: F1 pressed in every window XQ's menus open, and in the
// editors their add and change keys open, on the control the window gives the focus, shows a
// page of the installation's help folder that names the window's caption.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/tfrmzestawienia.h"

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
    // A warehouse to choose, so that the documents window and its editors are reached too.
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                                  "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (41, '01', 'Główny', ?, 1, 0, 0, 0, 0)"),
                   {QDateTime(QDate(testenv::kInstallationYear - 1, 12, 31), QTime(0, 0))});
    // An item in the catalogue, so that its change key opens the item's editor too.
    p.firmaWartosc(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
    const QVariant jm = p.firmaWartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID"));
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (61, 1, ?, 'S-61', 'Śruba')"), {jm});
    // A receipt with its line in the warehouse's first open month, so that the document's
    // printout opens.
    const QDate roboczy(testenv::kInstallationYear, 1, 10);
    const QVariant kod = p.firmaWartosc(QStringLiteral("SELECT MIN(ID) FROM XQ_KODY_DOK WHERE ZNAK = 1"));
    p.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                                  "KOREKTA, DATA_DOKUMENTU) VALUES (71, ?, 41, 0, ?, 1, 1, 0, ?)"),
                   {roboczy.month(), kod, QDateTime(roboczy, QTime(0, 0))});
    p.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                                  "VALUES (72, 71, 61, ?, 1, 1, 1, ?)"),
                   {jm, QDateTime(roboczy, QTime(0, 0))});
    QStringList bledy, otwarte;
    // Each window: F1 where it opens, then the windows its add, change and parameters keys open,
    // and theirs.
    std::function<void(const testenv::OpenedWindow &, int)> sprawdz = [&](const testenv::OpenedWindow &w, int poziom) {
        if (testenv::isToolkitDialog(w.window))
            return;
        otwarte << w.path;
        const QString blad = testenv::helpFaultAfterF1(w);
        if (!blad.isEmpty())
            bledy << w.path + QStringLiteral(": ") + blad;
        if (poziom < 2)
            testenv::walkKeyWindows(p.okno.get(), w, testenv::kOpeningKeys,
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, poziom + 1); });
        // The printouts of the dictionaries, each opened with Ctrl+P in its list.
        for (const char *slownik : {"Słowniki/Tablica dekretacji", "Słowniki/Konta kosztów", "Słowniki/Magazyny"})
            if (w.path == QString::fromUtf8(slownik))
                testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                        [&](const testenv::OpenedWindow &x) { sprawdz(x, 2); });
        // The documents window's printouts.
        if (qobject_cast<TfrmDokXQ *>(w.window))
            testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, 1); });
        // The stock and the turnover of the document's current line.
        if (qobject_cast<TfrmDokumentyGlowka *>(w.window))
            testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F4)},
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, 2); });
        // Each statement of the chooser, opened with Enter on its node.
        if (auto *zestawienia = qobject_cast<TfrmWyborZestawien *>(w.window)) {
            for (QTreeWidgetItemIterator it(zestawienia->treeRep); *it; ++it) {
                if ((*it)->parent() == nullptr || !((*it)->flags() & Qt::ItemIsEnabled))
                    continue;
                zestawienia->treeRep->setCurrentItem(*it);
                klawiatura::kliknijW(zestawienia->treeRep);
                klawiatura::klawisz(Qt::Key_Return);
                for (ui::MdiChild *o : std::initializer_list<ui::MdiChild *>{frmZestawienieDok, frmZestawienieObrotow, frmZestawienieStanuMagazynu,
                                                                              frmZestawienieKosztow, frmZestawienieIndeksy, frmWydrukDokumentu}) {
                    if (!o)
                        continue;
                    sprawdz({w.path + QStringLiteral(" > ") + (*it)->text(0).simplified(), o, false}, 2);
                    o->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
            }
        }
        // The warehouse chosen with Enter: the documents window opens on it.
        if (auto *wybor = qobject_cast<TfrmWyborMagazynuModalny *>(w.window)) {
            klawiatura::kliknijW(wybor->grdMagazyny);
            klawiatura::klawisz(Qt::Key_Return);
        }
    };
    const QStringList zMenu = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) { sprawdz(w, 0); });
    // The stock settings, whose item of the System menu the walk leaves out, by their key.
    testenv::walkKeyWindows(p.okno.get(), {QStringLiteral("System"), p.okno.get(), false},
                            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U)}, [&](const testenv::OpenedWindow &w) { sprawdz(w, 1); });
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
