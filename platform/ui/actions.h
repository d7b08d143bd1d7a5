#pragma once
// Small builders for the controls every dialog of the suite makes the same way: a named
// action with its shortcut, a tool button showing an action through a picture of an image
// list, and a password edit.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QLineEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace ui {

class ImageList;

// An action of `window` named `name`, its shortcut working anywhere inside the window.
QAction *namedAction(QWidget *window, const QString &name, const QString &text, const QKeySequence &shortcut = {},
                     const QString &toolTip = {});
// A flat tool button named `name` for `action`, showing picture `index` of `pictures`; without
// that picture (no button library) it shows the action's text, framed. The picture is the button's own
// face: the action keeps its icon (a pop-up menu gives it a small one), and no later change of
// the action replaces the face.
QToolButton *pictureButton(const QString &name, QAction *action, const ImageList *pictures, int index,
                           QWidget *parent = nullptr);
// Gives a tool bar holding picture buttons the pictures' size: a tool bar sets its own icon
// size on its buttons whenever the style changes, which would shrink 96×22 pictures to thumbnails.
void fitPictures(QToolBar *bar, const ImageList *pictures);
// The window's keys among `keys` reach its actions from the text fields among `fields` too: a
// text field would take them for itself first (Ctrl+Ins copying, Shift+Del cutting, Ctrl+Del
// deleting a word, Ctrl+A selecting all). Installing it again on a field changes nothing.
void keysOverText(const QList<QWidget *> &fields, const QList<QKeyCombination> &keys);
// An edit that shows nothing of what is typed into it.
QLineEdit *passwordEdit(const QString &name);

} // namespace ui
