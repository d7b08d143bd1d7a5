#pragma once
// The walk over every window of XQ a person reaches: the menus' windows on an installation with a
// warehouse, an item, a receipt and an inventory, and from each the windows its add, change and
// parameters keys open, and theirs; the dictionaries' and the documents window's printouts, the
// document line's stock and turnover, each statement of the chooser, the documents window of the
// chosen warehouse, the positions of the chosen inventory and the stock settings by their key.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include "stockroom/tfrmdokumentyglowka.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrminwentaryzacja.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/tfrmzestawieniedok.h"
#include "stockroom/tfrmzestawienieindeksy.h"
#include "stockroom/tfrmzestawieniekosztow.h"
#include "stockroom/tfrmzestawienieobrotow.h"
#include "stockroom/tfrmzestawieniestanumagazynu.h"

#include <ui/dbgrid.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

namespace obchod {

// What the walk needs to reach the windows that show a row: a warehouse to choose, an item in the
// catalogue, a receipt with its line in the warehouse's first open month (so that the document's
// printout opens) and an inventory of the warehouse.
inline void dane(program::Program &p)
{
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                                  "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (41, '01', 'Główny', ?, 1, 0, 0, 0, 0)"),
                   {QDateTime(QDate(testenv::kInstallationYear - 1, 12, 31), QTime(0, 0))});
    p.firmaWartosc(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
    const QVariant jm = p.firmaWartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID"));
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (61, 1, ?, 'S-61', 'Śruba')"), {jm});
    const QDate roboczy(testenv::kInstallationYear, 1, 10);
    const QVariant kod = p.firmaWartosc(QStringLiteral("SELECT MIN(ID) FROM XQ_KODY_DOK WHERE ZNAK = 1"));
    p.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                                  "KOREKTA, DATA_DOKUMENTU) VALUES (71, ?, 41, 0, ?, 1, 1, 0, ?)"),
                   {roboczy.month(), kod, QDateTime(roboczy, QTime(0, 0))});
    p.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                                  "VALUES (72, 71, 61, ?, 1, 1, 1, ?)"),
                   {jm, QDateTime(roboczy, QTime(0, 0))});
    p.firmaWartosc(QStringLiteral("INSERT INTO XQ_INWENTARYZACJA (ID, ID_MAGAZYNU, DATA_INWENTARYZACJI, RODZAJ, OPIS2) "
                                  "VALUES (81, 41, ?, 'Roczna', 'Spis z natury')"),
                   {QDateTime(roboczy, QTime(0, 0))});
}

// Hands every window the walk reaches to `przy` as it opens, and to `po` once the windows opened
// from it are closed again, while it is still open (it may close it itself). Returns the paths of
// the menu items that opened a window.
inline QStringList obejdz(program::Program &p, const std::function<void(const testenv::OpenedWindow &)> &przy,
                          const std::function<void(const testenv::OpenedWindow &)> &po = {})
{
    std::function<void(const testenv::OpenedWindow &, int)> sprawdz = [&](const testenv::OpenedWindow &w, int poziom) {
        if (testenv::isToolkitDialog(w.window))
            return;
        przy(w);
        if (poziom < 2)
            testenv::walkKeyWindows(p.okno.get(), w, testenv::kOpeningKeys,
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, poziom + 1); });
        // The printouts of the dictionaries, each opened with Ctrl+P in its list.
        for (const char *slownik : {"Słowniki/Tablica dekretacji", "Słowniki/Konta kosztów", "Słowniki/Magazyny"})
            if (w.path == QString::fromUtf8(slownik))
                testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                        [&](const testenv::OpenedWindow &x) { sprawdz(x, 2); });
        // The documents window's statements: Ctrl+P away from the list (in the list it prints the
        // current document, and the list has the keyboard back after every window it opened).
        if (auto *dokumenty = qobject_cast<TfrmDokXQ *>(w.window)) {
            klawiatura::kliknijW(dokumenty->treeRodzaje);
            testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, 1); });
        }
        // The stock and the turnover of the document's current line.
        if (qobject_cast<TfrmDokumentyGlowka *>(w.window))
            testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F4)},
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, 2); });
        // The positions of the chosen inventory, opened with Enter.
        if (qobject_cast<TfrmInwentaryzacja *>(w.window))
            testenv::walkKeyWindows(p.okno.get(), w, {QKeySequence(Qt::Key_Return)},
                                    [&](const testenv::OpenedWindow &x) { sprawdz(x, 1); });
        // Each statement of the chooser, opened with Enter on its node.
        if (auto *zestawienia = qobject_cast<TfrmWyborZestawienXQ *>(w.window)) {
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
                    QPointer<ui::MdiChild> okno(o);
                    sprawdz({w.path + QStringLiteral(" > ") + (*it)->text(0).simplified(), o, false}, 2);
                    if (okno)
                        okno->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
            }
        }
        // The warehouse chosen with Enter: the documents window opens on it.
        if (auto *wybor = qobject_cast<TfrmWyborMagazynuModalny *>(w.window)) {
            klawiatura::kliknijW(wybor->grdMagazyny);
            klawiatura::klawisz(Qt::Key_Return);
        }
        if (po)
            po(w);
    };
    const QStringList zMenu = testenv::walkMenuWindows(
        p.okno.get(), {QStringLiteral("System"), QStringLiteral("Okno"), QStringLiteral("Pomoc")},
        [&](const testenv::OpenedWindow &w) { sprawdz(w, 0); });
    // The stock settings, whose item of the System menu the walk leaves out, by their key.
    testenv::walkKeyWindows(p.okno.get(), {QStringLiteral("System"), p.okno.get(), false},
                            {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U)}, [&](const testenv::OpenedWindow &w) { sprawdz(w, 1); });
    return zMenu;
}

} // namespace obchod
