#pragma once
// Access letters of menus: every item of a menu bar and of each of its menus gets one, unique
// among the items of its menu. A letter the caption marks ("&Plan Kont") stays unless an item
// before it at the same level already took it; a caption without one, or with a taken one, gets
// the first free letter of its words' starts, else of any of its letters. The words stay.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

// The access letter a caption marks (lower case), or a null character.
QChar accessLetter(const QString &caption);
// `captions` of one menu level, each given a letter unique at that level.
QStringList withAccessLetters(const QStringList &captions);

// Gives every item of the menu bar (and of its menus and submenus, as they are now) a letter.
void assignAccessLetters(QMenuBar *bar);
void assignAccessLetters(QMenu *menu);
// Gives a pop-up menu's items their letters each time it opens, so that the items a window adds
// to it, shows or renames after building it have theirs too.
void keepAccessLetters(QMenu *menu);
// The same for every pop-up menu a control holds as it stands (a calendar's month menu).
void keepMenuLetters(QWidget *control);
// Gives the actions a control shows as its own right-click menu (Qt::ActionsContextMenu) a
// letter each, as a menu's items; a control that shows no such menu is left as it is.
void assignActionLetters(QWidget *control);
// Keeps them lettered: when an action is added or renamed, when the control is shown and when
// its menu opens.
void keepActionLetters(QWidget *control);

} // namespace ui
