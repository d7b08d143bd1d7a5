#pragma once
// Parts every window of the suite builds the same way: the Save, Cancel and Help actions with
// their pictures, hints and shortcuts; buttons carrying a lettered picture; centring a dialog on
// the window it belongs to; the program's main window; and the texts of a failed connection.

#include <QString>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QHBoxLayout;
class QIcon;
class QAction;
class QPixmap;
class QToolButton;
class QTreeView;
class QWidget;

namespace fb {
class Error;
}

namespace ui {

class ImageList;

// Pictures of the session's two image lists that the standard buttons take.
namespace pictures {
constexpr int kAnuluj = 0;         // D_ANULUJ of the button list
constexpr int kZapiszZamknij = 5;  // D_ZAPISZZAMKNIJ of the button list
constexpr int kLoguj = 12;         // D_LOGUJ of the button list
constexpr int kPomoc = 5;          // I_HELP of the filter list
} // namespace pictures

// An action of a window and the picture button that shows it.
struct ActionButton {
    QAction *action = nullptr;
    QToolButton *button = nullptr;
};

// "Zapisz" (Ctrl+S, "Ctrl+S - Zapisz zmiany i zamknij") as btnZapisz with D_ZAPISZZAMKNIJ.
ActionButton saveButton(QWidget *window, const ImageList *buttons);
// "Anuluj" (Esc, "Esc - Anuluj zmiany / wyjście") as btnAnuluj with D_ANULUJ.
ActionButton cancelButton(QWidget *window, const ImageList *buttons);
// "Pomoc" (F1, "F1 - pomoc") as btnHelp with I_HELP, showing the help topic of the window
// ("HTML/wstep.html"; the start page when empty) in the program's help window.
ActionButton helpButton(QWidget *window, const ImageList *filters, const QString &topic = {});
// The same action alone, for a window whose help button (if any) is made apart: F1 in the
// window (or the button given the action) shows the window's help topic.
QAction *helpAction(QWidget *window, const QString &topic);

// Puts a lettered picture (one whose lettering is the button's caption) on a button: the
// picture is drawn at its own size, and the caption is not written again beside it (it stays
// as the button's accessible name). A null picture leaves the button with its text.
void setLetteredPicture(QAbstractButton *button, const QPixmap &picture);
// The icon of a lettered face for a button that writes its own caption beside it: a face of
// the button list (96 x 22, its icon in the 16-pixel square at 3,3) gives that square, so the
// face's lettering is neither squeezed into the icon nor written twice; any other picture is
// taken whole. Empty for an index the list lacks.
QIcon faceIcon(const ImageList *pictures, int index);
// Faces taken by name ("D_ANULUJ") from the button-image library `libraryName`, which is let go
// again at once: each button shows its face in place of its caption, as setLetteredPicture
// does, and a tool button keeps it through later changes of its action. A face the library
// lacks, or every face when the library cannot be loaded, leaves its button as it was.
// True when the library was loaded.
bool setLibraryFaces(const QString &libraryName,
                     std::initializer_list<std::pair<QAbstractButton *, const char *>> buttons);
// The same with the faces at the indexes beside the buttons in `pictures` (the session's button
// list); an index the list lacks leaves its button as it was.
void setListFaces(const ImageList *pictures, std::initializer_list<std::pair<QAbstractButton *, int>> buttons);
// The icons of those faces (faceIcon) beside the buttons' own captions, which keep their
// access keys: for the buttons that show a picture and their caption both.
void setListIcons(const ImageList *pictures, std::initializer_list<std::pair<QAbstractButton *, int>> buttons);
// A row of buttons, each with its key written small above it, then a stretch: the bar at the
// bottom of a dialog ("Ctrl+S" over Zapisz, "Esc" over Anuluj).
QHBoxLayout *keyedButtonRow(const std::initializer_list<std::pair<QAbstractButton *, const char *>> &buttons);

// The program's main window: the MDI main window when there is one, else the visible
// top-level main window, else the active window; null before any window exists.
QWidget *mainWindow();
// Moves `dialog` so that it is centred on the window of `owner` (the whole window, frame
// included), or on the screen without an owner; sizes it to its contents first when it has
// not been shown yet. The dialog stays on the screen.
void centreOn(QWidget *dialog, QWidget *owner);

// The width `tree` needs to show each of its items whole, its own and its open parents'
// items with their indentation, its frame and a vertical scroll bar counted; what a window
// takes when it lays a tree of titles out wide enough to read.
int treeWidthForItems(const QTreeView *tree);

// The message for a failed connection to a database, as the programs show it before they end:
// SQL code -904 (no server running), -902 (unknown user or no file), and otherwise the
// engine's own text followed by the advice to run Administrator.
QString connectionFailureText(const fb::Error &error);
// Shows that message in an error box captioned "Komunikat".
void showConnectionFailure(QWidget *parent, const fb::Error &error);

} // namespace ui
