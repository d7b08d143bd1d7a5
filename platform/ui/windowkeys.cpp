#include "windowkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace ui {

namespace {

constexpr const char *kEnterIsTheWindows = "kelmEnterIsTheWindows";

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

// Enter on a push button presses it in every window, as Space does: outside dialogs the toolkit
// leaves Enter to the window, and a window's own Enter (an action, moving on) must not take it.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *b = qobject_cast<QPushButton *>(watched);
        if (!b || !b->isEnabled() || !b->isVisible())
            return false;
        for (QWidget *w = b; w; w = w->parentWidget())
            if (w->property(kEnterIsTheWindows).toBool())
                return false;
        key->accept();
        if (event->type() == QEvent::KeyPress)
            b->click();
        return true;
    }
};

} // namespace

void installWindowKeys(QWidget *window, const WindowKeys &keys)
{
    installEnterPressesButtons();
    new WindowKeyFilter(window, keys);
}

void leaveEnterToWindow(QWidget *window)
{
    window->setProperty(kEnterIsTheWindows, true);
}

void installEnterPressesButtons()
{
    static QPointer<EnterPressesButtons> filter;
    if (filter || !qApp)
        return;
    filter = new EnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
}

void focusNextControl(QWidget *window)
{
    // The window's own step to its next control (focusNextChild is the window's alone): a Tab
    // sent to the window itself is taken by that step before any control sees it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &tab);
}

} // namespace ui
