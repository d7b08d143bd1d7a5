#pragma once
// A person at the keyboard: keys and typed text go to the widget that has the focus, as they
// do on a real screen, with the queued work run after each.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <ui/dbgrid.h>

namespace klawiatura {

inline QWidget *fokus()
{
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

inline void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *w = fokus();
    ASSERT_TRUE(w) << "no widget has the focus for key " << k;
    QTest::keyClick(w, k, m);
    QCoreApplication::processEvents();
}

inline void pisz(const QString &tekst)
{
    QWidget *w = fokus();
    ASSERT_TRUE(w) << "no widget has the focus";
    // Each character as the key that types it; Polish letters carry their text alone.
    for (const QChar c : tekst) {
        if (c.unicode() < 128) {
            QTest::keyClick(fokus(), c.toLatin1());
        } else {
            QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(fokus(), &wcisniety);
            QApplication::sendEvent(fokus(), &puszczony);
        }
    }
    QCoreApplication::processEvents();
}

// The queued work let run and the windows closed meanwhile freed, `iRazy` times over for work
// that queues more work (a window closing hands the keyboard on, which opens the next one).
inline void pusc(int iRazy = 1)
{
    for (int i = 0; i < iRazy; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The keyboard in `w`, its window the active one and its frame the area's active one, as after
// a click into it.
inline void kliknijW(QWidget *w, Qt::FocusReason powod = Qt::OtherFocusReason)
{
    QWidget *okno = w->window();
    okno->activateWindow();
    QApplication::setActiveWindow(okno);
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *ramka = qobject_cast<QMdiSubWindow *>(p)) {
            if (QMdiArea *obszar = ramka->mdiArea())
                obszar->setActiveSubWindow(ramka);
            break;
        }
    w->setFocus(powod);
    QCoreApplication::processEvents();
}

// The window `w` is in become the active one. With a window manager a window shown becomes
// active a moment later, when the manager gives it the keyboard; offscreen at once. False when
// it has not after a few seconds.
// A click of the mouse on the title over the grid's data column `iKolumna`, as the mouse gives it.
inline void kliknijTytul(ui::DBGrid *grid, int iKolumna)
{
    QHeaderView *naglowek = grid->horizontalHeader();
    const int i = grid->visibleColumn(iKolumna);
    QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(naglowek->sectionViewportPosition(i) + naglowek->sectionSize(i) / 2, naglowek->height() / 2));
    QCoreApplication::processEvents();
}

// The same over the data column of field `pole`; a grid without it fails the test.
inline void kliknijTytul(ui::DBGrid *grid, const char *pole)
{
    for (int i = 0; i < grid->dataColumnCount(); ++i)
        if (grid->dataColumnAt(i).fieldName == QLatin1String(pole)) {
            kliknijTytul(grid, i);
            return;
        }
    ADD_FAILURE() << "no column " << pole;
}

inline bool czekajNaAktywne(QWidget *w)
{
    QPointer<QWidget> okno(w ? w->window() : nullptr);
    for (int i = 0; i < 500 && okno && QApplication::activeWindow() != okno; ++i)
        QTest::qWait(10);
    QCoreApplication::processEvents();
    return okno && QApplication::activeWindow() == okno;
}

// After a menu's item was chosen. The menu's closing hands the keyboard to the window the item
// opened a moment later, on a loaded machine after a few more events; its offscreen screen can
// also leave no window active once the menu has gone, and then the window the menu belonged to
// is made active again, as a click on its frame would, the keyboard returning to where the
// opened window keeps it.
inline void poMenu(QWidget *okno)
{
    pusc();
    for (int i = 0; i < 100 && !QApplication::focusWidget(); ++i)
        QTest::qWait(10);
    if (!QApplication::focusWidget() && okno) {
        QApplication::setActiveWindow(okno->window());
        QCoreApplication::processEvents();
    }
}

// The list of the combo box that has the focus opened with F4, the arrows moved `wDol` items
// down in it and the list left with `zamykajacy` (Enter chooses, Esc leaves the choice as it
// was), the keys going to the open list as they do on a screen; false when no list came up or
// it stayed open.
inline bool zListy(int wDol, Qt::Key zamykajacy)
{
    klawisz(Qt::Key_F4);
    if (!QApplication::activePopupWidget())
        return false;
    for (int i = 0; i < wDol; ++i)
        klawisz(Qt::Key_Down);
    klawisz(zamykajacy);
    return QApplication::activePopupWidget() == nullptr;
}

// Text typed into `w` one character's key at a time, the keys sent to it wherever the focus is.
inline void wpisz(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &puszczony);
    }
}

// The same into a field that takes the focus first, as a person clicks a field before typing.
inline void wpiszWPole(QWidget *w, const QString &tekst)
{
    w->setFocus();
    wpisz(w, tekst);
}

// A field clicked into, its text replaced by what is typed, and left with Tab.
inline void zastap(QLineEdit *e, const QString &tekst)
{
    kliknijW(e);
    ASSERT_EQ(fokus(), e) << qPrintable(e->objectName());
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    pisz(tekst);
    klawisz(Qt::Key_Tab);
}

// A closed list chosen from with the arrow keys until it shows the text.
inline bool wybierz(QComboBox *c, const QString &tekst)
{
    kliknijW(c);
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i <= c->count() && c->currentText() != tekst; ++i)
        QTest::keyClick(c, Qt::Key_Down);
    QCoreApplication::processEvents();
    return c->currentText() == tekst;
}

// Tab until the widget has the focus; false when a round of the window never reaches it.
inline bool tabDo(QWidget *cel)
{
    for (int i = 0; i < 40 && fokus() && fokus() != cel; ++i)
        QTest::keyClick(fokus(), Qt::Key_Tab);
    return fokus() == cel;
}

// Down, from the first entry, in the widget that has the focus (a list, a combo, a
// grid) until `trafione` holds for the entry the arrows reached; false when `ile` presses
// never reach it.
template <class Warunek>
bool strzalkamiDo(Warunek trafione, int ile = 60)
{
    QWidget *w = fokus();
    if (!w)
        return false;
    // A list or grid goes to its first row with Ctrl+Home, a combo with Home.
    QTest::keyClick(w, Qt::Key_Home, qobject_cast<QAbstractItemView *>(w) ? Qt::ControlModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    for (int i = 0; i < ile && !trafione(); ++i) {
        QTest::keyClick(fokus(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    return trafione();
}

} // namespace klawiatura
