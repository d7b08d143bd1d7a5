#include "mdi.h"
#include "windowkeys.h"

#include "firstfield.h"
#include "shortcutprobe.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {

ShortcutProbe &probe()
{
    static ShortcutProbe p;
    return p;
}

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

// While a pop-up list is open (a combo's list, a menu), Esc closes the pop-up: no window's
// action for the key may take it first.
class PopupKeys : public QObject {
public:
    static void install()
    {
        static PopupKeys *keys = nullptr;
        if (!keys && qApp) {
            keys = new PopupKeys;
            keys->setParent(qApp);
            qApp->installEventFilter(keys);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        QWidget *popup = QApplication::activePopupWidget();
        auto *w = qobject_cast<QWidget *>(watched);
        if (!popup || !w || !(w == popup || popup->isAncestorOf(w)))
            return false;
        key->accept();
        return true;
    }
};

// A working window's own shortcuts win over the main window's while the focus is in it: Qt
// takes two active actions with one key as ambiguous and runs neither, so the window claims
// the key before the shortcut map sees it and runs its action itself.
class OwnShortcuts : public QObject {
public:
    explicit OwnShortcuts(MdiChild *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        PopupKeys::install();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::ShortcutOverride)
            return claim(static_cast<QKeyEvent *>(event));
        if (watched == m_window && event->type() == QEvent::EnabledChange)
            keepInFront();
        if (m_swallow && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const bool same = k->keyCombination() == m_key;
            stopSwallowing();
            return same;
        }
        return false;
    }

private:
    // A window that disables itself while a dialog of its own is open loses its focused control,
    // and once the dialog has closed Qt gives the cursor to a control of another window of the
    // area, which the area then brings to the front. A window that was in front when it disabled
    // itself is in front again when it is enabled, unless the person has opened another since.
    void keepInFront()
    {
        QMdiSubWindow *sub = m_window->subWindow();
        MdiMainWindow *main = m_window->mainWindow();
        if (!sub || !main || m_window->isClosed())
            return;
        if (!m_window->isEnabled()) {
            m_wasInFront = main->mdiArea()->currentSubWindow() == sub;
            m_openWhenDisabled.clear();
            if (m_wasInFront)
                for (MdiChild *c : main->mdiChildren())
                    m_openWhenDisabled << c;
            return;
        }
        if (!m_wasInFront)
            return;
        m_wasInFront = false;
        MdiChild *active = main->activeMdiChild();
        if (active == m_window || !active || !m_openWhenDisabled.contains(active))
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            return;
        handBack(m_window, m_window->lastFocus());
    }

    // The window's enabled action for the key that would be active with the focus where it is.
    QAction *ownAction(const QKeySequence &key, QWidget *focus) const
    {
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

public:
    // Runs the window's own action for the key that is active with the cursor at `focus` (where
    // it is, when null); true when one ran.
    bool claim(QKeyEvent *key, QWidget *focus = nullptr)
    {
        if (key->key() == Qt::Key_unknown || key->key() == 0)
            return false;
        // Enter on a focused button is the button's.
        if (buttonEnterPresses(key, focus ? focus : QApplication::focusWidget()))
            return false;
        QAction *a = ownAction(QKeySequence(key->keyCombination()), focus ? focus : QApplication::focusWidget());
        if (!a)
            return claimTab(key) || claimButton(key);
        if (key->isAutoRepeat() && !a->autoRepeat())
            return false;
        key->accept();
        const QKeyCombination combination = key->keyCombination();
        QPointer<OwnShortcuts> self(this);
        if (probe())
            probe()(a);
        else
            a->trigger();
        // The key press that follows goes to the focused control unless taken here.
        if (self)
            swallow(combination);
        return true;
    }

private:
    // A tab of the window's own page controls by its access letter ("&Planowane", Alt+P): the
    // main window's menus may use the same letter, and Qt would then hand the key to one of the
    // two in turn, so the window takes it while the cursor is in it.
    bool claimTab(QKeyEvent *key)
    {
        if (!(key->modifiers() & Qt::AltModifier))
            return false;
        const QKeySequence sequence(key->keyCombination());
        for (QTabBar *bar : m_window->findChildren<QTabBar *>()) {
            if (!bar->isVisible() || !bar->isEnabled())
                continue;
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabEnabled(i) || !bar->isTabVisible(i) || QKeySequence::mnemonic(bar->tabText(i)) != sequence)
                    continue;
                key->accept();
                bar->setCurrentIndex(i);
                swallow(key->keyCombination());
                return true;
            }
        }
        return false;
    }

    // A button of the window by its access letter ("&Zamknij Rejestr VAT", Alt+Z), for the same
    // reason: the key is the window's while the cursor is in it, and the button is pressed.
    bool claimButton(QKeyEvent *key)
    {
        if (key->modifiers() != Qt::AltModifier)
            return false;
        const QKeySequence sequence(key->keyCombination());
        QAbstractButton *found = nullptr;
        for (QAbstractButton *b : m_window->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != sequence)
                continue;
            if (found)
                return false; // two of its own: left to Qt
            found = b;
        }
        if (!found)
            return false;
        key->accept();
        swallow(key->keyCombination());
        found->setFocus(Qt::ShortcutFocusReason);
        found->click();
        return true;
    }

    void swallow(QKeyCombination combination)
    {
        m_key = combination;
        m_swallow = true;
        qApp->installEventFilter(this);
    }

    void stopSwallowing()
    {
        m_swallow = false;
        qApp->removeEventFilter(this);
    }

    MdiChild *m_window;
    QKeyCombination m_key;
    bool m_swallow = false;
    bool m_wasInFront = false;
    QList<QPointer<MdiChild>> m_openWhenDisabled;
};

MdiChild *workingWindowOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *c = qobject_cast<MdiChild *>(w))
            return c;
    return nullptr;
}

// The control of `owner` the keyboard goes back to: `focus` when it is one, else the one the
// person was last in (read before the window is activated, which moves the focus to a control of
// its own choice).
QWidget *returnFocus(QWidget *owner, QWidget *focus)
{
    const auto inside = [owner](QWidget *w) { return w && (w == owner || owner->isAncestorOf(w)); };
    if (inside(focus))
        return focus;
    if (MdiChild *child = workingWindowOf(owner); child && inside(child->lastFocus()))
        return child->lastFocus();
    return inside(owner->focusWidget()) ? owner->focusWidget() : owner;
}

// The control Qt gives the cursor to when a working window that lost its focused control (it
// was disabled) is activated: the first one in its tab order.
QWidget *firstField(QWidget *owner)
{
    for (QWidget *w = owner->nextInFocusChain(); w && w != owner; w = w->nextInFocusChain()) {
        if (!owner->isAncestorOf(w))
            continue;
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void giveBack(QWidget *owner, QWidget *focus)
{
    if (!owner->isVisible())
        return;
    MdiChild *child = workingWindowOf(owner);
    if (child && child->isClosed())
        return;
    if (child)
        child->bringToFront();
    QWidget *top = owner->window();
    top->raise();
    top->activateWindow();
    // The owner may have put the cursor somewhere itself once the window it opened was done;
    // its first field is where the activation alone leaves it, not a choice of the owner's.
    if (QWidget *now = QApplication::focusWidget(); now && owner->isAncestorOf(now) && now != focus
                                                    && !(now == firstField(owner) && focus && owner->isAncestorOf(focus)))
        return;
    if (!focus || !focus->isEnabled() || !focus->isVisible())
        focus = owner;
    if (focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

// The working windows open beside the one holding `owner`.
QList<QPointer<MdiChild>> openWindows(QWidget *owner)
{
    QList<QPointer<MdiChild>> open;
    if (MdiChild *child = workingWindowOf(owner); child && child->mainWindow())
        for (MdiChild *c : child->mainWindow()->mdiChildren())
            open << c;
    return open;
}

// Whether the person is in a window opened after `open` was taken: another top-level window
// (a preview, a dialog) or a newer working window.
bool newerIsActive(QWidget *owner, const QList<QPointer<MdiChild>> &open)
{
    if (QWidget *top = QApplication::activeWindow(); top && top->isVisible() && top != owner->window())
        return true;
    if (QApplication::activeModalWidget())
        return true;
    MdiChild *child = workingWindowOf(owner);
    MdiChild *active = child && child->mainWindow() ? child->mainWindow()->activeMdiChild() : nullptr;
    return active && active != child && !open.contains(active);
}

// With the cursor outside every working window (on a window's frame, the bar of window tabs,
// the main window itself) a key of the working windows goes to the one in front, as if the
// cursor were in it: their actions answer only from within their own window.
class OutsideKeys : public QObject {
public:
    explicit OutsideKeys(MdiMainWindow *main) : QObject(main), m_main(main) { main->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_main || event->type() != QEvent::ShortcutOverride)
            return false;
        if (QApplication::activePopupWidget() || workingWindowOf(QApplication::focusWidget()))
            return false;
        // The main window's own keys (its menus) stay its own.
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence sequence(key->keyCombination());
        for (QAction *a : m_main->findChildren<QAction *>())
            if (a->isEnabled() && a->shortcuts().contains(sequence) && !workingWindowOf(qobject_cast<QWidget *>(a->parent())))
                return false;
        // The area has no active window while the cursor is outside it: the one in front then.
        MdiChild *active = m_main->activeMdiChild();
        const QList<QMdiSubWindow *> stos = m_main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stos.crbegin(); !active && it != stos.crend(); ++it)
            if ((*it)->isVisible() && !(*it)->isMinimized())
                active = childOf(*it);
        if (!active || !active->isEnabled() || active->isClosed())
            return false;
        // As if the cursor were where the person left the window.
        QWidget *focus = active->lastFocus();
        if (!focus || !focus->isEnabled() || !focus->isVisible())
            focus = active;
        for (QObject *o : active->children())
            if (auto *keys = dynamic_cast<OwnShortcuts *>(o))
                return keys->claim(key, focus);
        return false;
    }

private:
    MdiMainWindow *m_main;
};

// An editor opened from a list (its owner, or a window that waits for it disabled) opens over
// that window, where the person looks, not where the area finds free room (often the lower right
// corner). Code that places the window itself does so after this.
void placeOverOpener(MdiChild *w)
{
    MdiChild *o = w->opener();
    QMdiSubWindow *sub = w->subWindow();
    if (!o || o == w || !sub || !o->subWindow() || o->mainWindow() != w->mainWindow() || (!w->ownerForm() && o->isEnabled()))
        return;
    const QRect r = o->subWindow()->geometry();
    sub->move(std::max(0, r.center().x() - sub->width() / 2), std::max(0, r.center().y() - sub->height() / 2));
}

} // namespace

ShortcutProbe setShortcutProbe(ShortcutProbe p)
{
    ShortcutProbe before = std::move(probe());
    probe() = std::move(p);
    return before;
}

void handBack(QWidget *owner, QWidget *focus)
{
    if (!owner)
        return;
    focus = returnFocus(owner, focus);
    giveBack(owner, focus);
    // The owner may still be disabled while the window it opened closes, and the area activates
    // a window of its own choice once the closed one's frame is gone; the owner is handed back
    // again once the event loop runs, unless the person has opened another window since.
    QPointer<QWidget> later(owner), field(focus);
    const QList<QPointer<MdiChild>> open = openWindows(owner);
    QTimer::singleShot(0, owner, [later, field, open] {
        if (later && later->isEnabled() && !newerIsActive(later, open))
            giveBack(later, field);
    });
}

MdiMainWindow::MdiMainWindow(QWidget *parent)
    : QMainWindow(parent), m_area(new QMdiArea(this))
{
    m_area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_area);
    new OutsideKeys(this);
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
    // Each window is asked once, so one that always refuses cannot keep the loop going. The
    // newest first: a window opened from another (an editor from its list) may work on the
    // other's rows, which must still be there when it is asked whether to save them.
    const QList<MdiChild *> children = mdiChildrenInOpeningOrder();
    QList<QPointer<MdiChild>> guarded;
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        guarded.append(*it);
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
    if (MdiMainWindow *main = MdiMainWindow::current())
        m_opener = main->activeMdiChild();
    new OwnShortcuts(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isEnabled() && isAncestorOf(now))
            m_lastFocus = now;
    });
}

MdiChild::~MdiChild()
{
    // Deleted without closing: the empty frame must not stay behind in the area. A window that
    // its frame's own destruction deletes leaves the frame to it: the frame, its parent, is no
    // subwindow any more by then.
    if (m_closed || m_sub.isNull())
        return;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parent()))
        frame->deleteLater();
}

namespace {
MdiChild::ShowGate &installedShowGate()
{
    static MdiChild::ShowGate gate;
    return gate;
}
} // namespace

MdiChild::ShowGate MdiChild::setShowGate(ShowGate gate)
{
    ShowGate previous = std::move(installedShowGate());
    installedShowGate() = std::move(gate);
    return previous;
}

void MdiChild::showAsMdiChild(MdiMainWindow *main)
{
    if (!main)
        return;
    if (m_sub && m_main == main) {
        bringToFront();
        return;
    }
    if (!m_sub && installedShowGate()) {
        const ShowGate gate = installedShowGate();
        if (!gate(this)) {
            deleteLater();
            return;
        }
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

    // The window active when this one was made, before a caller disabled itself for it (which
    // may move the focus into another window); else the one active now.
    if (MdiChild *active = main->activeMdiChild(); !m_opener && active != this)
        m_opener = active;
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_main = main;
    // The area sizes a new frame to what the window's layout asks at the least; a window given
    // its own size (its design's, or the one its user left it at) opens at that size.
    const bool bWlasnyRozmiar = testAttribute(Qt::WA_Resized);
    const QSize wlasny = size();
    m_sub = main->mdiArea()->addSubWindow(this);
    m_sub->setAttribute(Qt::WA_DeleteOnClose);
    m_sub->setWindowTitle(windowTitle());
    show();
    m_sub->show();
    if (m_frameSize.isValid())
        m_sub->resize(m_frameSize.expandedTo(m_sub->minimumSizeHint()));
    else if (bWlasnyRozmiar && size() != wlasny)
        m_sub->resize(m_sub->size() - size() + wlasny.expandedTo(minimumSizeHint()).expandedTo(minimumSize()));
    m_frameSize = QSize();
    placeOverOpener(this);
    keepWithinArea();
    main->mdiArea()->setActiveSubWindow(m_sub);
    // Code that places the window once it is shown (over its list, at a remembered spot) has
    // run when the event loop gets back: the window is brought inside again then.
    QTimer::singleShot(0, this, [this] { keepWithinArea(); });
}

void MdiChild::resizeFrame(const QSize &frame)
{
    if (m_sub)
        m_sub->resize(frame);
    else
        m_frameSize = frame;
}

void MdiChild::keepWithinArea()
{
    if (!m_sub || !m_main)
        return;
    const QRect area = m_main->mdiArea()->viewport()->rect();
    if (area.width() < 50 || area.height() < 50)
        return;
    // A window larger than the area (one sized to the screen, with its frame around it) is made
    // as small as the area, never below what its layout needs: its texts stay whole. One whose
    // layout needs more, or that has no layout to say so, keeps its size and its top left corner
    // (its title and first fields) in sight.
    QRect g = m_sub->geometry();
    if ((g.width() > area.width() || g.height() > area.height()) && layout() && m_sub->layout()) {
        const QSize least = m_sub->minimumSizeHint().expandedTo(m_sub->minimumSize());
        g.setSize(g.size().boundedTo(area.size()).expandedTo(least));
    }
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.bottom() > area.bottom())
        g.moveBottom(area.bottom());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    if (g.top() < area.top())
        g.moveTop(area.top());
    if (g != m_sub->geometry())
        m_sub->setGeometry(g);
}

void MdiChild::bringToFront()
{
    if (!m_sub || !m_main) {
        show();
        raise();
        activateWindow();
        return;
    }
    const bool bZminimalizowane = m_sub->isMinimized();
    if (bZminimalizowane)
        m_sub->showNormal();
    m_sub->raise();
    m_main->mdiArea()->setActiveSubWindow(m_sub);
    // A minimised window keeps the keyboard on its frame; restored, the keyboard goes back to
    // the field that had it last, or to the window's first field.
    QWidget *f = QApplication::focusWidget();
    if (bZminimalizowane && !(f && isAncestorOf(f))) {
        QWidget *pole = focusWidget();
        if (!pole || pole == this || !isAncestorOf(pole))
            pole = firstInTabChain(this);
        if (pole)
            pole->setFocus(Qt::ActiveWindowFocusReason);
    }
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
    // The person was in this window: the keyboard goes back to the one that opened it.
    const bool active = m_main && m_sub && m_main->mdiArea()->currentSubWindow() == m_sub;
    m_closed = true;
    closing();
    emit closed(this);
    // Closed from code rather than from its frame: the frame must go too, and it frees
    // this window with it. Closing the frame from within here does not ask this window again.
    MdiChild *back = active ? opener() : nullptr;
    if (back == this || (back && back->isClosed()))
        back = nullptr;
    // The control to go back to, read before anything activates the opener.
    QPointer<QWidget> field = back ? back->lastFocus() : nullptr;
    if (back && m_sub) {
        // The area activates a window of its own choice once this frame is gone, and brings
        // it in front of the others (a list before the editor opened over it): the windows are
        // stood again as they stood under this one before the opener is handed back.
        const QList<QPointer<MdiChild>> open = openWindows(back);
        QList<QPointer<QMdiSubWindow>> stos;
        for (QMdiSubWindow *s : m_main->mdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (s != m_sub)
                stos << s;
        connect(m_sub, &QObject::destroyed, back, [back = QPointer<MdiChild>(back), field, open, stos] {
            QTimer::singleShot(0, back, [back, field, open, stos] {
                if (!back || back->isClosed() || newerIsActive(back, open))
                    return;
                for (const QPointer<QMdiSubWindow> &s : stos)
                    if (s && s->isVisible())
                        s->raise();
                handBack(back, field);
            });
        });
    }
    if (m_sub)
        m_sub->close();
    if (back)
        handBack(back, field);
}

} // namespace ui
