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

// Makes Enter (the keypad's too) press the focused push button in every window of the process,
// those without the keys above included. Safe to call again.
void installEnterPressesButtons();
// Leaves Enter on `window`'s buttons to the window itself: a window that sees every key first
// and runs its one command on Enter wherever the cursor stands (a chooser of statements).
void leaveEnterToWindow(QWidget *window);

// The cursor on to the control after the focused one in `window`'s order, as Tab takes it.
void focusNextControl(QWidget *window);

} // namespace ui
