#include "windowkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace ui {

namespace {

// Sees the keys the window's controls pass on to the window, and Enter in the controls named
// to move on from, before they take it.
class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(QWidget *window, WindowKeys keys) : QObject(window), m_window(window), m_keys(std::move(keys))
    {
        window->installEventFilter(this);
        for (QWidget *w : std::as_const(m_keys.movesOnFrom))
            w->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_window && m_keys.escapeCloses && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            key->accept();
            m_window->close();
            return true;
        }
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget()); b && m_window->isAncestorOf(b)) {
            key->accept();
            b->click();
            return true;
        }
        if (!m_keys.enterMovesOn || (m_keys.enterWhen && !m_keys.enterWhen()))
            return false;
        key->accept();
        moveOn();
        return true;
    }

private:
    void moveOn()
    {
        QPointer<QWidget> window(m_window);
        focusNextControl(window);
        for (qsizetype i = 0; window && i < m_keys.passedBy.size() && m_keys.passedBy.contains(QApplication::focusWidget()); ++i)
            focusNextControl(window);
    }

    QPointer<QWidget> m_window;
    WindowKeys m_keys;
};

class ButtonKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QAbstractButton *b = buttonEnterPresses(key, qobject_cast<QWidget *>(watched));
        if (!b)
            return false;
        key->accept();
        // Taken from the shortcuts, the key comes to the button as a press.
        if (event->type() == QEvent::KeyPress)
            b->click();
        return true;
    }
};

} // namespace

namespace {
constexpr char kKeepsEnter[] = "ui_keepsEnter";
}

void keepEnterInWindow(QWidget *window)
{
    window->setProperty(kKeepsEnter, true);
}

bool keepsEnter(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->property(kKeepsEnter).toBool())
            return true;
    return false;
}

QAbstractButton *buttonEnterPresses(const QKeyEvent *key, QWidget *receiver)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    // Check boxes and radio buttons are ticked by Space.
    auto *b = qobject_cast<QAbstractButton *>(receiver);
    if (!b || (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b)))
        return nullptr;
    if (b != QApplication::focusWidget() || !b->isEnabled() || !b->isVisible() || keepsEnter(b))
        return nullptr;
    return b;
}

void installButtonKeys()
{
    static QPointer<ButtonKeyFilter> installed;
    if (installed || !qApp)
        return;
    installed = new ButtonKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

void installWindowKeys(QWidget *window, const WindowKeys &keys)
{
    new WindowKeyFilter(window, keys);
}

void focusNextControl(QWidget *window)
{
    // The window's own step to its next control (focusNextChild is the window's alone): a Tab
    // sent to the window itself is taken by that step before any control sees it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &tab);
}

} // namespace ui
