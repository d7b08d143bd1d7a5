#include "firstfield.h"

#include "mdi.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace ui {

namespace {

// The widget a field belongs to: a combo's or a spin box's own line edit stands for its box.
const QWidget *fieldOf(const QWidget *w)
{
    const QWidget *p = w ? w->parentWidget() : nullptr;
    if (p && (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)))
        return p;
    return w;
}

bool isOwnWindow(const QWidget *w)
{
    return w->isWindow() || qobject_cast<const MdiChild *>(w);
}

// `w` is in `window` and not inside another window held by it.
bool belongsTo(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p == window)
            return true;
        if (p != w && isOwnWindow(p))
            return false;
    }
    return false;
}

bool takesFocus(const QWidget *w, const QWidget *window)
{
    return w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

bool isEditableField(const QWidget *w)
{
    w = fieldOf(w);
    if (!w || !w->isEnabled())
        return false;
    if (const auto *le = qobject_cast<const QLineEdit *>(w))
        return !le->isReadOnly();
    if (const auto *te = qobject_cast<const QPlainTextEdit *>(w))
        return !te->isReadOnly();
    if (const auto *te = qobject_cast<const QTextEdit *>(w))
        return !te->isReadOnly();
    if (const auto *sb = qobject_cast<const QAbstractSpinBox *>(w))
        return !sb->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
}

QWidget *firstEditableField(QWidget *window)
{
    if (!window)
        return nullptr;
    // First as a person reads the window: the top row, and in it the leftmost field. The Tab
    // order is no guide, since it follows the order the fields were made in.
    QWidget *best = nullptr;
    QRect bestRect;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (fieldOf(w) != w || !belongsTo(w, window) || !takesFocus(w, window) || !isEditableField(w))
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool sameRow = best && qAbs(r.center().y() - bestRect.center().y()) < qMin(r.height(), bestRect.height()) / 2;
        if (!best || (sameRow ? r.x() < bestRect.x() : r.y() < bestRect.y())) {
            best = w;
            bestRect = r;
        }
    }
    return best;
}

bool holdsGrid(const QWidget *window)
{
    if (!window)
        return false;
    for (const QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
        // A combo box's drop-down list is no grid of the window.
        if (qobject_cast<const QComboBox *>(v->parentWidget()) || !belongsTo(v, window))
            continue;
        if (v->isVisibleTo(window))
            return true;
    }
    return false;
}

QWidget *firstInTabChain(QWidget *window)
{
    QWidget *w = window;
    for (int guard = 0; guard < 5000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            break;
        if (belongsTo(w, window) && takesFocus(w, window))
            return const_cast<QWidget *>(fieldOf(w));
    }
    return nullptr;
}

namespace {

void placeFocus(QWidget *window)
{
    if (!window || !window->isVisible() || holdsGrid(window))
        return;
    // Never taken from a window the person went on to meanwhile: the focus (of the application,
    // else of the top-level window, which keeps it while the application is not active) is in
    // this window, on the main window's own controls, or nowhere.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = window->window()->focusWidget();
    for (QWidget *p = focus; p; p = p->parentWidget()) {
        if (p == window)
            break;
        if (qobject_cast<MdiChild *>(p) || qobject_cast<QDialog *>(p))
            return; // in another working window or dialog
    }
    // A field the window chose stays; the first control of the Tab chain is what the toolkit
    // picks by itself when a window is activated, which follows the order the fields were made in.
    if (focus && belongsTo(focus, window) && isEditableField(focus) && fieldOf(focus) != firstInTabChain(window))
        return;
    QWidget *first = firstEditableField(window);
    if (first && (!focus || first != fieldOf(focus)))
        first->setFocus(Qt::TabFocusReason);
}

class FirstFieldFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (!obj->isWidgetType())
            return false;
        if (event->type() == QEvent::WindowActivate) {
            // A working window's frame, when first activated, gives the focus to its first
            // control in creation order: the window's first field is put right after that.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(obj)) {
                QPointer<QWidget> child = qobject_cast<MdiChild *>(sub->widget());
                if (child && !child->property(kActivated).toBool()) {
                    child->setProperty(kActivated, true);
                    QTimer::singleShot(0, child, [child] { placeFocus(child); });
                }
            }
            return false;
        }
        if (event->type() == QEvent::Hide) {
            // A window shown again is opened again.
            if (obj->property(kDone).toBool() && !static_cast<QWidget *>(obj)->isVisible())
                obj->setProperty(kDone, false);
            return false;
        }
        if (event->type() != QEvent::Show)
            return false;
        auto *w = static_cast<QWidget *>(obj);
        if (!(qobject_cast<QDialog *>(w) || qobject_cast<MdiChild *>(w)) || w->property(kDone).toBool())
            return false;
        w->setProperty(kDone, true);
        // After the window's own set-up, which may choose a field once it is shown.
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, w, [guard] { placeFocus(guard); });
        return false;
    }

private:
    static constexpr const char *kDone = "kelmFirstFieldPlaced";
    static constexpr const char *kActivated = "kelmFirstFieldActivated";
};

} // namespace

void installFirstFieldFocus()
{
    static QPointer<FirstFieldFocus> filter;
    if (filter || !qApp)
        return;
    filter = new FirstFieldFocus(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui
