#pragma once
// Every editor opens with the cursor in its first editable field: when a dialog or a working
// window is shown and, once the window has set itself up, its focus is in none of its fields
// (nowhere, or on a button), the focus goes to the first editable field: the top one, the
// leftmost of the top row. A
// window that chose a field itself keeps it, and a list (a window holding a grid) keeps the
// focus on its grid as it set it.

class QWidget;

namespace ui {

// A field a person types into or chooses in: a line edit, a text edit, a spin or date box that
// is not read-only, or a combo box; enabled and shown.
bool isEditableField(const QWidget *w);
// The first editable field of `window` as it is laid out (its own, not a window's inside it),
// or null.
QWidget *firstEditableField(QWidget *window);
// The first control of `window`'s Tab chain that takes the focus (a combo or spin box for its
// own line edit), as the toolkit picks it when the window is activated; null when none.
QWidget *firstInTabChain(QWidget *window);
// The window holds a grid, list or tree: a list window rather than an editor.
bool holdsGrid(const QWidget *window);

// Installs the rule for the whole application (setUpPolish does this).
void installFirstFieldFocus();

} // namespace ui
