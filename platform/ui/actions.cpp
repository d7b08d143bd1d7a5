#include "actions.h"

#include "imagelist.h"
#include "mdi.h"

#include <QAction>
#include <QActionEvent>
#include <QIcon>
#include <QKeyEvent>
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

namespace {

// A tool button copies its default action's icon at every change of the action (its text, its
// state, the icon the pop-up menu gives it); a face button puts its own face back each time.
class FaceButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void setFace(const QIcon &face)
    {
        m_face = face;
        setIcon(face);
    }

protected:
    void actionEvent(QActionEvent *e) override
    {
        QToolButton::actionEvent(e);
        if (e->type() == QEvent::ActionChanged && e->action() == defaultAction() && !m_face.isNull())
            setIcon(m_face);
    }

private:
    QIcon m_face;
};

} // namespace

QToolButton *pictureButton(const QString &name, QAction *action, const ImageList *pictures, int index, QWidget *parent)
{
    auto *b = named(new FaceButton(parent), name);
    b->setDefaultAction(action);
    if (pictures && index >= 0 && index < pictures->count()) {
        b->setFace(QIcon(pictures->pixmap(index)));
        b->setIconSize(QSize(pictures->width(), pictures->height()));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
    } else {
        // Without a picture the caption is the face: framed, so that it reads as a button and
        // not as a label.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
    }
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

namespace {

// Refuses the text field the keys it would take before the window's shortcuts see them.
class KeysOverText : public QObject {
public:
    KeysOverText(QObject *owner, const QList<QKeyCombination> &keys) : QObject(owner), m_keys(keys) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && m_keys.contains(static_cast<QKeyEvent *>(event)->keyCombination()))
            return true;
        return QObject::eventFilter(watched, event);
    }

    QList<QKeyCombination> m_keys;
};

} // namespace

void keysOverText(const QList<QWidget *> &fields, const QList<QKeyCombination> &keys)
{
    for (QWidget *field : fields) {
        if (!field)
            continue;
        KeysOverText *filter = nullptr;
        // The filter has no meta-object of its own, so a cast by meta-object would take any
        // plain child object for one.
        for (QObject *o : field->children())
            if (auto *f = dynamic_cast<KeysOverText *>(o); f && f->m_keys == keys)
                filter = f;
        if (filter)
            continue;
        field->installEventFilter(new KeysOverText(field, keys));
    }
}

} // namespace ui
