#include "mdi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace ui {

namespace {

QList<QPointer<MdiMainWindow>> &mainWindows()
{
    static QList<QPointer<MdiMainWindow>> list;
    return list;
}

MdiChild *childOf(QMdiSubWindow *sub)
{
    if (!sub)
        return nullptr;
    auto *child = qobject_cast<MdiChild *>(sub->widget());
    return child && !child->isClosed() ? child : nullptr;
}

// A working window's own shortcuts win over the main window's while the focus is in it: Qt
// takes two active actions with one key as ambiguous and runs neither, so the window claims
// the key before the shortcut map sees it and runs its action itself.
class OwnShortcuts : public QObject {
public:
    explicit OwnShortcuts(MdiChild *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::ShortcutOverride)
            return claim(static_cast<QKeyEvent *>(event));
        if (m_swallow && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const bool same = k->keyCombination() == m_key;
            stopSwallowing();
            return same;
        }
        return false;
    }

private:
    // The window's enabled action for the key that would be active with the focus where it is.
    QAction *ownAction(const QKeySequence &key) const
    {
        QWidget *focus = QApplication::focusWidget();
        QAction *found = nullptr;
        for (QAction *a : m_window->findChildren<QAction *>()) {
            if (!a->isEnabled() || !a->shortcuts().contains(key))
                continue;
            bool active = false;
            for (QObject *o : a->associatedObjects()) {
                auto *w = qobject_cast<QWidget *>(o);
                if (!w || !w->isVisible() || !(w == m_window || m_window->isAncestorOf(w)))
                    continue;
                if (a->shortcutContext() == Qt::WidgetShortcut)
                    active = active || w == focus;
                else if (a->shortcutContext() == Qt::WidgetWithChildrenShortcut)
                    active = active || (focus && (w == focus || w->isAncestorOf(focus)));
                else
                    active = true;
            }
            if (!active)
                continue;
            if (found)
                return nullptr; // two of its own: left to Qt, which says so
            found = a;
        }
        return found;
    }

    bool claim(QKeyEvent *key)
    {
        if (key->key() == Qt::Key_unknown || key->key() == 0)
            return false;
        QAction *a = ownAction(QKeySequence(key->keyCombination()));
        if (!a || (key->isAutoRepeat() && !a->autoRepeat()))
            return false;
        key->accept();
        const QKeyCombination combination = key->keyCombination();
        QPointer<OwnShortcuts> self(this);
        a->trigger();
        // The key press that follows goes to the focused control unless taken here.
        if (self) {
            m_key = combination;
            m_swallow = true;
            qApp->installEventFilter(this);
        }
        return true;
    }

    void stopSwallowing()
    {
        m_swallow = false;
        qApp->removeEventFilter(this);
    }

    MdiChild *m_window;
    QKeyCombination m_key;
    bool m_swallow = false;
};

} // namespace

MdiMainWindow::MdiMainWindow(QWidget *parent)
    : QMainWindow(parent), m_area(new QMdiArea(this))
{
    m_area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *sub) { emit activeChildChanged(childOf(sub)); });
    mainWindows().append(this);
}

MdiMainWindow::~MdiMainWindow()
{
    mainWindows().removeAll(this);
    mainWindows().removeAll(nullptr);
}

MdiMainWindow *MdiMainWindow::current()
{
    auto &list = mainWindows();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

QList<MdiChild *> MdiMainWindow::mdiChildren() const
{
    // The area lists the least recently active first; windows are searched newest first.
    QList<MdiChild *> result;
    const QList<QMdiSubWindow *> subs = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        if (MdiChild *c = childOf(*it))
            result.append(c);
    }
    return result;
}

QList<MdiChild *> MdiMainWindow::mdiChildrenInOpeningOrder() const
{
    QList<MdiChild *> result;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (MdiChild *c = childOf(sub))
            result.append(c);
    }
    return result;
}

MdiChild *MdiMainWindow::activeMdiChild() const
{
    // currentSubWindow stays valid while the application itself is not the active one.
    return childOf(m_area->currentSubWindow());
}

MdiChild *MdiMainWindow::findMdiChild(const QString &formClassName) const
{
    for (MdiChild *c : mdiChildren()) {
        if (c->formClassName() == formClassName)
            return c;
    }
    return nullptr;
}

MdiChild *MdiMainWindow::findMdiChildByName(const QString &objectName) const
{
    for (MdiChild *c : mdiChildren()) {
        if (c->objectName() == objectName)
            return c;
    }
    return nullptr;
}

bool MdiMainWindow::closeAllChildren()
{
    // Each window is asked once, so one that always refuses cannot keep the loop going.
    const QList<MdiChild *> children = mdiChildrenInOpeningOrder();
    QList<QPointer<MdiChild>> guarded;
    for (MdiChild *c : children)
        guarded.append(c);
    for (const QPointer<MdiChild> &c : guarded) {
        if (c && !c->isClosed())
            c->close();
    }
    return mdiChildren().isEmpty();
}

MdiChild::MdiChild(const QString &formClassName, QWidget *parent)
    : QWidget(parent), m_className(formClassName)
{
    QString name = formClassName;
    if (name.size() > 1 && name.front() == QLatin1Char('T'))
        name.remove(0, 1);
    setObjectName(name);
    // A window that is not inside a subwindow frees itself; inside one, the frame frees both.
    setAttribute(Qt::WA_DeleteOnClose);
    new OwnShortcuts(this);
}

MdiChild::~MdiChild()
{
    // Deleted without closing: the empty frame must not stay behind in the area.
    if (m_sub && !m_closed)
        m_sub->deleteLater();
}

void MdiChild::showAsMdiChild(MdiMainWindow *main)
{
    if (!main)
        return;
    if (m_sub && m_main == main) {
        bringToFront();
        return;
    }

    // Component names are unique among open windows: a second window gets "_1", and so on.
    QSet<QString> taken;
    for (MdiChild *c : main->mdiChildren()) {
        if (c != this)
            taken.insert(c->objectName());
    }
    if (taken.contains(objectName())) {
        QString base = objectName();
        int n = 1;
        while (taken.contains(base + QLatin1Char('_') + QString::number(n)))
            ++n;
        setObjectName(base + QLatin1Char('_') + QString::number(n));
    }

    setAttribute(Qt::WA_DeleteOnClose, false);
    m_main = main;
    m_sub = main->mdiArea()->addSubWindow(this);
    m_sub->setAttribute(Qt::WA_DeleteOnClose);
    m_sub->setWindowTitle(windowTitle());
    show();
    m_sub->show();
    main->mdiArea()->setActiveSubWindow(m_sub);
}

void MdiChild::bringToFront()
{
    if (!m_sub || !m_main) {
        show();
        raise();
        activateWindow();
        return;
    }
    if (m_sub->isMinimized())
        m_sub->showNormal();
    m_sub->raise();
    m_main->mdiArea()->setActiveSubWindow(m_sub);
}

void MdiChild::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!canClose()) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    closing();
    emit closed(this);
    // Closed from code rather than from its frame: the frame must go too, and it frees
    // this window with it. Closing the frame from within here does not ask this window again.
    if (m_sub)
        m_sub->close();
}

} // namespace ui
