#include "actions.h"

#include "imagelist.h"
#include "mdi.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace ui {

QAction *namedAction(QWidget *window, const QString &name, const QString &text, const QKeySequence &shortcut,
                     const QString &toolTip)
{
    auto *a = new QAction(text, window);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    window->addAction(a);
    return a;
}

QToolButton *pictureButton(const QString &name, QAction *action, const ImageList *pictures, int index)
{
    auto *b = named(new QToolButton, name);
    if (pictures && index >= 0 && index < pictures->count()) {
        action->setIcon(QIcon(pictures->pixmap(index)));
        b->setIconSize(QSize(pictures->width(), pictures->height()));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    // A picture is the button's face: no layout or tool bar may give it less than its size.
    b->setMinimumSize(b->sizeHint());
    return b;
}

void fitPictures(QToolBar *bar, const ImageList *pictures)
{
    if (bar && pictures)
        bar->setIconSize(QSize(pictures->width(), pictures->height()));
}

QLineEdit *passwordEdit(const QString &name)
{
    auto *e = named(new QLineEdit, name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace ui
