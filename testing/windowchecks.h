#pragma once
// Checks a person at the keyboard would make of any window, and the walk that opens every
// window a main window's menus open, so that each new window is checked by being in a menu:
//  - keyboard reach: from the window's first control, Tab visits every enabled, visible input
//    control (edits, combos, check boxes, radio groups, grids, buttons that take Tab);
//  - shortcuts: none of the window's own shortcuts is ambiguous with another active one (Qt
//    says "Ambiguous shortcut overload" when such a key is pressed);
//  - whole texts: every label, button, check box, radio button, tab and column title fits its
//    widget at the window's opening size, in width and in height, measured with the widget's
//    own font, and so do a combo's items (its longest one), a read-only field's text and every
//    cell of a data grid's first screen and every item of a list's (cutListItems); every item
//    of a tree's first screen, its indentation counted (cutTreeItems); no tab waits behind a
//    bar's scroll arrows and no control stands partly outside the one holding it;
//  - buttons: Enter on a focused push or tool button presses it (buttonsDeafToEnter);
//  - sizes: a working window opened again comes back at the size it was closed at (the walk's
//    `sizeFaults`).

#include <QString>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

class QAction;
class QMainWindow;
class QWidget;

namespace ui {
class ImageList;
}

namespace testenv {

// Keeps every message Qt prints while it lives (warnings included), for checks that fail on
// what the toolkit only reports there.
class QtMessages {
public:
    QtMessages();
    ~QtMessages();
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    QStringList all() const;
    // The messages that contain `part`.
    QStringList containing(const QString &part) const;
    void clear();
};

// The input controls of `window` that Tab, from the window's first control, never reaches,
// each as "class objectName (text)". Focus moves as the keys move it; the window keeps the
// focus where the walk left it.
QStringList unreachableByTab(QWidget *window);

// Presses, with the focus in `window`, every shortcut of the window's own actions and of the
// main window's actions, with every action's and shortcut's signals blocked so that nothing
// runs; returns the keys Qt reported as ambiguous.
QStringList ambiguousShortcuts(QWidget *window, QWidget *mainWindow);

// The push and tool buttons of `window` that Tab reaches and that Enter, pressed while one has
// the focus, does not press, each as "class objectName (text): Enter does not press it". Nothing
// the buttons do runs: their signals and the windows' actions are held while the keys are pressed.
QStringList buttonsDeafToEnter(QWidget *window);

// The texts of `window` that do not fit their widget, each as "class objectName: text (needs
// N px, has M px)".
QStringList cutTexts(QWidget *window);
// The pairs of tool buttons side by side on one of `window`'s bars that show one captioned
// picture (and no text of their own) for two different actions: a person cannot tell which is
// which ("Podgląd" twice).
QStringList sameFaces(QWidget *window);

// The items of `window`'s lists (lists of operations or codes to tick, not Qt's file dialogs') that
// the list's first screen shows cut at its width, each as "class objectName item N: text (needs
// N px, has M)". A list that wraps its items' words is left out: it shows them on more lines.
QStringList cutListItems(QWidget *window);

// The items of `window`'s trees that the tree's first screen shows cut at its width or its
// column's, their indentation counted, each as "class objectName item \"text\" (needs N px, has
// M)"; Qt's file dialogs' trees are left out.
QStringList cutTreeItems(QWidget *window);

// The buttons named in `faces` (object name, picture name) that `window` does not show with the
// button library `libraryName`'s picture of that name as their face, or that write their
// caption beside it, each as "objectName: what is wrong". Empty when every one shows its face.
QStringList wrongFaces(const QWidget *window, const QString &libraryName,
                       const QList<std::pair<const char *, const char *>> &faces);

// The buttons named in `icons` (object name, index in `pictures`) that do not show the icon of
// that face (ui::faceIcon) beside a caption of their own, each as "objectName: what is wrong".
QStringList wrongIcons(const QWidget *window, const ui::ImageList *pictures, const QList<std::pair<const char *, int>> &icons);

// ---- print previews ----------------------------------------------------------------------------

// The print preview shown now (a window named "frmPreview"), or null.
QWidget *shownPreview();

// Uses the shown `preview` as a person at the keyboard would: its caption names what it shows
// after "Podgląd wydruku : ", the preview is enabled and is the active window, its tool bar and print, export and close actions usable; the keyboard on its
// page, and Tab reaching every control that takes it from there; Ctrl+F, its file
// dialog answered with `pdfFile`, writes a PDF that pdftotext reads text from; Esc closes the
// preview. Returns what failed, each as a sentence (empty when all worked). The boxes the
// preview shows are answered with their default button; the preview is closed in any case.
QStringList usePreview(QWidget *preview, const QString &pdfFile);

// Presses `key` with the focus in `window` (its focused control, or its first one) and, when a
// print preview opens, checks it with usePreview. Dialogs that come up first (a choice of
// printout, its options) are accepted as they stand, boxes answered with their default button.
// `opened` tells whether a preview came up. Returns usePreview's findings.
QStringList previewFromKey(QWidget *window, const QKeySequence &key, const QString &pdfFile, bool *opened = nullptr);

// ---- keys from every field ------------------------------------------------------------------

// Presses each key of `window`'s own actions (those attached to the window itself) with the
// focus in each of its fields (text fields, combos, date and number editors) and returns, as
// "key in field: what happened", each press that did not reach the window's action: it did
// nothing, it was ambiguous, or it ran an action of another window open at the time (another
// working window, a dialog, the main window). A key the field uses for its own editing (typing,
// moving in the text, stepping a value, the standard editing keys) is left to it. Nothing runs:
// every action the keys reach is caught before it acts.
QStringList keysFromFields(QWidget *window);

// Presses the print key (Ctrl+P) of `window` when one of its own actions has it and checks the
// preview it opens with previewFromKey; returns its findings, each prefixed "Ctrl+P: ".
QStringList previewOfPrintKey(QWidget *window, const QString &pdfFile);

// One window the walk opened: the menu path of the item ("JV/Plan Kont") and the window, a
// working window inside the main window or a modal dialog.
struct OpenedWindow {
    QString path;
    QWidget *window = nullptr;
    bool modal = false;
};

// Walks every enabled item of `main`'s menu bar (submenus included, checkable items and the
// menus named in `skipMenus` left out), triggers it and hands each window it opens to `check`
// while it is open; a modal dialog is then cancelled and working windows are closed. Items
// that open nothing are passed by. `itemDone`, when given, is called with each triggered item's
// path once its windows are closed. With `sizeFaults`, each item whose working windows closed
// is triggered once more (its dialogs cancelled at once) and each of those windows that comes
// back at another size than it was closed at is noted there ("path: class closed at WxH, opened
// again at WxH"). Returns the paths of the items that opened a window.
QStringList walkMenuWindows(QMainWindow *main, const QStringList &skipMenus,
                            const std::function<void(const OpenedWindow &)> &check,
                            const std::function<void(const QString &)> &itemDone = {},
                            QStringList *sizeFaults = nullptr);

// The windows a person opens from `w` with `keys` (its add and change keys, its parameters),
// each key pressed on the control of `w` that has the focus when one of `w`'s own actions
// binds it; each window that opens is handed to `check` while it is open, as walkMenuWindows
// hands them (a modal dialog is cancelled after, a working window closed), its path `w.path`
// followed by " > " and the key. Returns the paths of the keys that opened a window.
QStringList walkKeyWindows(QMainWindow *main, const OpenedWindow &w, const QList<QKeySequence> &keys,
                           const std::function<void(const OpenedWindow &)> &check);

// The keys that open a window's editors and parameters: add, change, add below, add a group,
// parameters.
extern const QList<QKeySequence> kOpeningKeys;
// Qt's own dialogs (file choice, message boxes, progress), which have no help of the program.
bool isToolkitDialog(const QWidget *window);

// The caption a person reads on `window` (a working window's frame when the window has none of
// its own), its blanks simplified.
QString windowCaption(const QWidget *window);
// Whether a help page's text names the window `caption`: the caption stands in it, or, for a
// caption that goes on with what the window shows after a colon or a spaced dash ("Nowy dekret do
// dokumentu : IN/00001", "Dokument: PZ ->Magazyn 01"), its fixed beginning; the dots and colon it
// ends in left out.
bool namesCaption(const QString &pageText, const QString &caption);

// What F1 says of its help when pressed on the control of `w` that has the focus (the window
// itself when none of its controls has it), the window made the active one as on the screen
// when it has just opened: kNoHelp when no help came up, the missing page's topic, an empty
// page, the contents instead of a page, a page that does not name the window's caption
// (namesCaption); empty when the window's page came up, `page` then given its file. The help
// window is closed again.
extern const char kNoHelp[];
QString helpFaultAfterF1(const OpenedWindow &w, QString *page = nullptr);
// The same of the window's visible help button ("btnHelp") clicked, for a window whose help has
// no key; "no help button" when it has none.
QString helpFaultAfterButton(const OpenedWindow &w, QString *page = nullptr);

// --- fields, titles and menus --------------------------------------------------------------

// An editor (a window without a grid that has an editable field) whose focus, as it opened,
// is in none of its editable fields: "focus on <class objectName>, first field <...>". Call
// before anything moves the focus.
QStringList focusOutsideFields(QWidget *window);

// A grid column whose title is a field name: the title is its column's field name written as a
// field name is ("OpisBlokada", "KWOTA"), or an upper-case name with an underscore
// ("SCIEZKA_PRZELEWOW"); in a table the window fills itself, which knows no field names, also
// one upper-case word of plain letters ("NUMER"). Each as "grid: title". A title a window is given in those words on
// purpose goes into `allowed` as "grid objectName: title".
QStringList fieldNameTitles(QWidget *window, const QStringList &allowed = {});

// The items of a menu bar, its menus and submenus, without an access letter or sharing one with
// an item before them at their level: "Menu/Item: no access letter", "Menu/Item: letter x also
// Menu/Other".
QStringList menuLetterFaults(QMainWindow *main);
// The same of the pop-up menus `window` holds (its menus that are no menu bar's nor another
// menu's submenu) and of its controls whose right-click menu is made of their own actions (but
// those of Qt's file dialogs), each item as "MenuName/Item: ..." or "ControlName/Item: ...".
QStringList popupLetterFaults(QWidget *window);

} // namespace testenv
