#pragma once
// The main window with its MDI area, and the base of every working window shown inside it.
// A working window keeps its class name (the name windows, rights and layouts are known by),
// has its component name as objectName, can refuse to close, and frees itself once closed.

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiArea;

namespace ui {

class MdiChild;

class MdiMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiMainWindow(QWidget *parent = nullptr);
    ~MdiMainWindow() override;

    // The main window created last that still exists (the one launchers open windows in).
    static MdiMainWindow *current();

    QMdiArea *mdiArea() const { return m_area; }

    // Open working windows, the most recently active first (the order windows are searched in).
    QList<MdiChild *> mdiChildren() const;
    // Open working windows in the order they were opened.
    QList<MdiChild *> mdiChildrenInOpeningOrder() const;
    int mdiChildCount() const { return int(mdiChildren().size()); }
    MdiChild *activeMdiChild() const;
    // The first open window of that class (most recently active first), or null.
    MdiChild *findMdiChild(const QString &formClassName) const;
    MdiChild *findMdiChildByName(const QString &objectName) const;

    // Asks every open window to close, one after the other; windows that refuse stay open.
    // True when none is left open.
    bool closeAllChildren();

signals:
    // The active working window changed (null: none is active any more).
    void activeChildChanged(ui::MdiChild *child);

private:
    QMdiArea *m_area;
};

class MdiChild : public QWidget {
    Q_OBJECT
public:
    // `formClassName` is the window's class name ("TfrmPlanKont"); the objectName starts as the
    // class name without its leading 'T' ("frmPlanKont") and is made unique when shown.
    explicit MdiChild(const QString &formClassName, QWidget *parent = nullptr);
    ~MdiChild() override;

    const QString &formClassName() const { return m_className; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The window this one was opened on behalf of (a list for its editor), or null.
    MdiChild *ownerForm() const { return m_owner; }
    void setOwnerForm(MdiChild *owner) { m_owner = owner; }
    // The window the keyboard goes back to when this one closes while active: its owner, or
    // else the working window that was active when this one was made (or shown).
    MdiChild *opener() const { return m_owner ? m_owner.data() : m_opener.data(); }
    // The control of this window that had the focus last (even when the window has disabled
    // itself since), or null.
    QWidget *lastFocus() const { return m_lastFocus; }
    // Names that control as the one the keyboard goes back to when a window this one opened
    // closes (a list's grid, whatever opened the window), until the person moves it.
    void setLastFocus(QWidget *control) { m_lastFocus = control; }

    // Shows the window inside the main window's MDI area, within the area's visible part (moved
    // in; one larger than the area at its top left corner), and makes it the active one. A window that is already shown there is only brought to the front.
    void showAsMdiChild(MdiMainWindow *main);
    // Asked before a window not shown yet is shown by showAsMdiChild; false refuses it: the
    // window is not shown and is deleted once control returns to the event loop. An empty
    // function removes it. Returns the one installed before.
    using ShowGate = std::function<bool(MdiChild *)>;
    static ShowGate setShowGate(ShowGate gate);
    MdiMainWindow *mainWindow() const { return m_main; }
    QMdiSubWindow *subWindow() const { return m_sub; }
    bool isMdiChild() const { return m_sub != nullptr; }
    // Activates the window (restored when minimised) and raises it above the others.
    void bringToFront();
    // Gives the window the outer size `frame` (its frame included, as a working window's size is
    // stored): its frame at once when it has one, else the frame it gets when it is shown, so
    // that a window reopened at a stored size is not larger by its frame each time.
    void resizeFrame(const QSize &frame);

    // True once the window has accepted to close; it is deleted soon after. A window deleted
    // directly (without closing) takes its frame with it.
    bool isClosed() const { return m_closed; }

signals:
    // The window accepted to close; it is deleted when control returns to the event loop.
    void closed(ui::MdiChild *child);

protected:
    // Asked before the window closes; false keeps it open.
    virtual bool canClose() { return true; }
    // Runs once the close is accepted, before `closed` is emitted.
    virtual void closing() {}

    void closeEvent(QCloseEvent *event) override;

private:
    void keepWithinArea();
    QString m_className;
    QPointer<MdiChild> m_owner;
    QPointer<MdiChild> m_opener;
    QPointer<QWidget> m_lastFocus;
    QPointer<MdiMainWindow> m_main;
    QPointer<QMdiSubWindow> m_sub;
    QSize m_frameSize; // the outer size to give the frame when shown; invalid: none asked
    bool m_closed = false;
};

// Gives the keyboard back to `owner` once a window it opened has closed: its top-level window
// raised and activated, the working window holding it brought to the front, and the focus put
// on `focus` when that is a control inside `owner`, else where it last was inside `owner` (or
// on `owner`; a working window remembers the control it was left in). Nothing happens for a hidden owner; a disabled one is handed back again as soon
// as the event loop runs, so a window that enables itself only after the one it opened has
// closed gets the focus too.
void handBack(QWidget *owner, QWidget *focus = nullptr);

// Gives a widget its component name and returns it, for one-line creation of named controls.
template <class W>
W *named(W *widget, const QString &componentName)
{
    widget->setObjectName(componentName);
    return widget;
}

} // namespace ui
