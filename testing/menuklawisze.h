#pragma once
// Menus reached from the keyboard as a person reaches them: a main window's menu opened with Alt
// and its letter, a control's right-click menu opened with the menu key. In either the item is
// chosen by its own letter where no other item of that menu has the letter (the letter then
// chooses it at once), else by the arrows and Enter; an item of a submenu is named by its path
// ("Pozostałe operacje › Aktualizuj SP_KONTR"), the submenu opened the same way.

#include "testing/klawiatura.h"

#include <ui/accesskeys.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace klawiatura {

// A caption as a person reads it: without its access letter ("&&" stays one ampersand), without
// a shortcut written after a tab and without the blanks around it.
inline QString bezLiter(const QString &podpis)
{
    const QString s = podpis.section(QLatin1Char('\t'), 0, 0);
    QString wynik;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('&') && i + 1 < s.size())
            ++i;
        wynik += s.at(i);
    }
    return wynik.trimmed();
}

// The items of a menu as a person sees them: each shown caption without its letter and with its
// key after a bar ("Odśwież|F5"), separators as "-", a run of them shown as one and none at
// either end, as the menu draws them.
inline QStringList pozycjeWidoczne(const QMenu *menu)
{
    QStringList l;
    for (const QAction *a : menu->actions()) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            if (!l.isEmpty() && l.last() != QLatin1String("-"))
                l << QStringLiteral("-");
            continue;
        }
        l << bezLiter(a->text()) + QLatin1Char('|') + a->shortcut().toString();
    }
    if (!l.isEmpty() && l.last() == QLatin1String("-"))
        l.removeLast();
    return l;
}

// The access letter of a caption, lower case; null without one.
inline QChar litera(const QString &podpis) { return ui::accessLetter(podpis); }

// The key of a letter pressed in `w`, its text the letter as typed (Polish letters too).
inline void literaKlawisz(QWidget *w, QChar l, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QPointer<QWidget> cel(w);
    const auto klucz = Qt::Key(l.toUpper().unicode());
    const QString tekst(l.toLower());
    QTest::sendKeyEvent(QTest::Press, w, klucz, tekst, m);
    // The press may have chosen an item whose work closed and freed the menu.
    if (cel)
        QTest::sendKeyEvent(QTest::Release, cel, klucz, tekst, m);
}

inline void klawiszWMenu(QMenu *menu, Qt::Key k)
{
    QPointer<QMenu> cel(menu);
    QTest::sendKeyEvent(QTest::Press, menu, k, QString(), Qt::NoModifier);
    if (cel)
        QTest::sendKeyEvent(QTest::Release, cel, k, QString(), Qt::NoModifier);
}

// Every pop-up menu still open closed, as Esc does.
inline void zamknijMenu()
{
    for (int i = 0; i < 10; ++i) {
        auto *otwarte = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!otwarte)
            break;
        otwarte->close();
        QCoreApplication::processEvents();
    }
}

// The open pop-up `menu` gone through the path's items in turn; true when its last was chosen.
// `*literami` tells whether every item was chosen by its own letter.
inline bool wybierzWMenu(QMenu *menu, const QStringList &sciezka, bool *literami = nullptr)
{
    for (qsizetype poziom = 0; menu && poziom < sciezka.size(); ++poziom) {
        QAction *cel = nullptr;
        for (QAction *a : menu->actions())
            if (!cel && a->isVisible() && !a->isSeparator() && bezLiter(a->text()) == sciezka.at(poziom))
                cel = a;
        const bool ostatni = poziom + 1 == sciezka.size();
        if (!cel || !cel->isEnabled() || (!ostatni && !cel->menu()))
            return false;
        // The letter chooses the item only when no other shown item of the menu has it; with
        // two, it moves between them, and a person goes by the arrows instead.
        const QChar l = litera(cel->text());
        int zTaLitera = 0;
        for (QAction *a : menu->actions())
            if (!l.isNull() && a->isVisible() && litera(a->text()) == l)
                ++zTaLitera;
        QPointer<QMenu> podmenu(cel->menu());
        QPointer<QMenu> otwarte(menu);
        if (literami)
            *literami = *literami && zTaLitera == 1;
        if (zTaLitera == 1) {
            literaKlawisz(menu, l);
        } else {
            for (qsizetype i = 0; i < 2 * menu->actions().size() && menu->activeAction() != cel; ++i)
                klawiszWMenu(menu, Qt::Key_Down);
            if (menu->activeAction() != cel)
                return false;
            klawiszWMenu(menu, ostatni ? Qt::Key_Return : Qt::Key_Right);
        }
        // A chosen item closes its menu; one still open took no choice.
        if (ostatni)
            return !otwarte || !otwarte->isVisible();
        for (int i = 0; i < 500 && podmenu && QApplication::activePopupWidget() != podmenu; ++i)
            QTest::qWait(10);
        menu = podmenu && QApplication::activePopupWidget() == podmenu ? podmenu.data() : nullptr;
    }
    return false;
}

// `otworz` opens a pop-up menu and the path is chosen in it. A timer looks for the menu, since a
// right-click menu runs its own loop until it closes while a menu bar's stays open after its key;
// the wait is long, for a loaded machine. `oczekiwane`, when given, is the menu that must come up.
// Ends with the keyboard's return to the window the item opened. `*literami` as above.
inline bool wMenu(const std::function<void()> &otworz, const QString &pozycja, QWidget *okno,
                  QMenu *oczekiwane = nullptr, bool *literami = nullptr)
{
    if (literami)
        *literami = true;
    const QStringList sciezka = pozycja.split(QStringLiteral(" › "));
    // The item's work may close the window the menu was opened over.
    QPointer<QWidget> wrocDo(okno);
    bool wybrano = false;
    bool gotowe = false;
    QTimer czekaj;
    czekaj.setInterval(10);
    QObject::connect(&czekaj, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        czekaj.stop();
        wybrano = (!oczekiwane || menu == oczekiwane) && wybierzWMenu(menu, sciezka, literami);
        if (!wybrano)
            zamknijMenu();
        gotowe = true;
    });
    czekaj.start();
    otworz();
    for (int i = 0; i < 1000 && !gotowe; ++i)
        QTest::qWait(10);
    czekaj.stop();
    if (!wybrano) {
        zamknijMenu();
        pusc();
        return false;
    }
    poMenu(wrocDo.data());
    return true;
}

// The item of the main window's menu that has this access letter, the menu opened by Alt and
// the letter, the item as above; false when no menu has the letter or the item is not reached.
// `*literami` tells whether the item was chosen by its own letter.
inline bool zMenu(QMainWindow *okno, QChar literaMenu, const QString &pozycja, bool *literami = nullptr)
{
    QMenu *menu = nullptr;
    for (QAction *a : okno->menuBar()->actions())
        if (a->isVisible() && !literaMenu.isNull() && litera(a->text()) == literaMenu.toLower())
            menu = a->menu();
    if (!menu)
        return false;
    okno->activateWindow();
    QApplication::setActiveWindow(okno);
    QCoreApplication::processEvents();
    QWidget *cel = fokus() && fokus()->window() == okno ? fokus() : okno;
    return wMenu([cel, literaMenu] { literaKlawisz(cel, literaMenu, Qt::AltModifier); }, pozycja, okno, menu,
                 literami);
}

// The same with the menu named by its title; false when it has no such menu or no letter.
inline bool zMenu(QMainWindow *okno, const QString &tytul, const QString &pozycja, bool *literami = nullptr)
{
    for (QAction *a : okno->menuBar()->actions())
        if (a->isVisible() && bezLiter(a->text()) == tytul)
            return !litera(a->text()).isNull() && zMenu(okno, litera(a->text()), pozycja, literami);
    return false;
}

// The item of the right-click menu that the keyboard's menu key opens over `w` (the keyboard
// put in `w` first), chosen as above; false when no menu came up or it lacks the item.
inline bool zMenu(QWidget *w, const QString &pozycja)
{
    kliknijW(w);
    return wMenu(
        [w] {
            // What the menu key delivers to the control with the keyboard.
            QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(10, 10), w->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(w, &e);
        },
        pozycja, w);
}

} // namespace klawiatura
