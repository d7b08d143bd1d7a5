#pragma once
// The keys a window answers wherever its cursor stands, written once for every window that
// takes them: Esc closes the window, and Enter (the keypad's too) takes the cursor on to the
// next control, as Tab does, or presses the push button the cursor stands on. A check box is
// not ticked by Enter. A control that keeps a key for itself keeps it (Enter choosing in a
// combo's open list, Esc closing that list or dropping a date being typed, Enter in a text box
// of several lines unless the window names the box); the window sees only the keys its
// controls pass on.

#include <QList>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

struct WindowKeys {
    // Esc closes the window (through its question on unsaved changes).
    bool escapeCloses = true;
    // Enter moves on from the window's controls; when false it only presses the push button it
    // stands on (a list whose grid's Enter is its own, a window whose fields Enter does not walk).
    bool enterMovesOn = true;
    // Enter moves on only while this holds as well (an entry panel is open); always when empty.
    // A push button is pressed by it all the same.
    std::function<bool()> enterWhen = {};
    // Controls Enter passes by (the pickers' buttons beside fields: pressed, not walked through).
    QList<QWidget *> passedBy = {};
    // Controls that would keep Enter for themselves (a text box of several lines) and move on
    // with it instead.
    QList<QWidget *> movesOnFrom = {};
};

// Gives `window` those keys for as long as it lives; call it once, with its controls made.
void installWindowKeys(QWidget *window, const WindowKeys &keys);

// The cursor on to the control after the focused one in `window`'s order, as Tab takes it.
void focusNextControl(QWidget *window);

// Marks `window` as one that takes Enter for itself wherever the cursor stands, on its buttons
// too (a chooser whose Enter opens the chosen entry, a login whose Enter logs in): the buttons'
// Enter of installButtonKeys leaves it to the window.
void keepEnterInWindow(QWidget *window);
// Whether `w` stands in such a window.
bool keepsEnter(const QWidget *w);

// The push or tool button `key` presses: Enter (the keypad's too), without other modifiers, on
// `receiver` when that is such a button with the keyboard; else null.
QAbstractButton *buttonEnterPresses(const QKeyEvent *key, QWidget *receiver);

// In every window of the running application, Enter (the keypad's too) on a focused push or
// tool button presses it, before the window's own use of Enter (moving on, confirming, a
// shortcut on Enter) sees the key. Call once, with the application object made.
void installButtonKeys();

} // namespace ui
