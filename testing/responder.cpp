#include "testing/responder.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>

namespace testenv {

namespace {

QString buttonName(Button b)
{
    const QString t = ui::MessageBox::buttonText(b);
    return t.isEmpty() ? QStringLiteral("(none)") : t;
}

// A box that no Responder expects: answered, and reported, so the test does not hang on it.
Button unattended(const ui::MessageBox::BoxInfo &info)
{
    std::fprintf(stderr, "[testenv] message box without a responder: \"%s\": \"%s\" -> %s\n",
                 qPrintable(info.caption), qPrintable(info.text),
                 qPrintable(buttonName(info.defaultButton)));
    return info.defaultButton;
}

const bool unattendedInstalled = [] {
    ui::MessageBox::setResponder(unattended);
    return true;
}();

} // namespace

// ---- Responder

Responder::Responder()
{
    (void)unattendedInstalled;
    m_previous = ui::MessageBox::setResponder([this](const ui::MessageBox::BoxInfo &info) { return respond(info); });
}

Responder::~Responder()
{
    ui::MessageBox::setResponder(std::move(m_previous));
    if (!m_allowUnused && !m_queue.empty()) {
        QStringList left;
        for (Button b : m_queue)
            left << buttonName(b);
        ADD_FAILURE() << "answers never used (an expected message box did not appear): "
                      << qPrintable(left.join(QStringLiteral(", ")))
                      << "; boxes shown: " << qPrintable(texts().join(QStringLiteral(" | ")));
    }
}

Responder &Responder::answer(Button b)
{
    m_queue.push_back(b);
    return *this;
}

Button Responder::respond(const ui::MessageBox::BoxInfo &info)
{
    RecordedBox box;
    box.caption = info.caption;
    box.text = info.text;
    box.icon = info.icon;
    box.buttons = info.buttons;
    box.defaultButton = info.defaultButton;
    box.parentName = info.parent ? info.parent->objectName() : QString();

    Button answer = info.defaultButton;
    if (!m_queue.empty()) {
        const Button scripted = m_queue.front();
        m_queue.pop_front();
        if (ui::MessageBox::contains(info.buttons, scripted)) {
            answer = scripted;
        } else {
            ADD_FAILURE() << "scripted answer " << qPrintable(buttonName(scripted))
                          << " is not a button of the box \"" << qPrintable(info.caption) << "\": \""
                          << qPrintable(info.text) << "\"";
        }
    } else if (m_fallback != Button::None && ui::MessageBox::contains(info.buttons, m_fallback)) {
        answer = m_fallback;
    }
    box.answer = answer;
    m_boxes.push_back(box);
    return answer;
}

const RecordedBox &Responder::last() const
{
    if (m_boxes.empty()) {
        ADD_FAILURE() << "no message box was shown";
        static const RecordedBox none;
        return none;
    }
    return m_boxes.back();
}

QStringList Responder::texts() const
{
    QStringList list;
    for (const RecordedBox &b : m_boxes)
        list << b.text;
    return list;
}

// ---- RealMessageBoxes

RealMessageBoxes::RealMessageBoxes() : m_previous(ui::MessageBox::setResponder({})) {}

RealMessageBoxes::~RealMessageBoxes()
{
    ui::MessageBox::setResponder(std::move(m_previous));
}

// ---- modal dialogs

struct DialogHandler::State {
    QString nameOrClass;
    std::function<void(QDialog *)> action;
    bool fired = false;
    bool cancelled = false;
    QString dialogName, dialogClass;
};

namespace {

class DialogWatcher : public QObject {
public:
    static DialogWatcher &instance()
    {
        static DialogWatcher *w = [] {
            auto *watcher = new DialogWatcher(qApp);
            qApp->installEventFilter(watcher);
            return watcher;
        }();
        return *w;
    }

    void add(const std::shared_ptr<DialogHandler::State> &s) { m_waiting.push_back(s); }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() != QEvent::Show || m_waiting.empty())
            return false;
        auto *dlg = qobject_cast<QDialog *>(obj);
        if (!dlg || !dlg->isWindow() || (!dlg->isModal() && dlg->windowModality() == Qt::NonModal))
            return false;
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            std::shared_ptr<DialogHandler::State> s = it->lock();
            if (!s || s->cancelled || s->fired) {
                it = m_waiting.erase(it);
                continue;
            }
            if (!s->nameOrClass.isEmpty() && s->nameOrClass != dlg->objectName()
                && s->nameOrClass != QLatin1String(dlg->metaObject()->className())) {
                ++it;
                continue;
            }
            m_waiting.erase(it);
            s->fired = true;
            s->dialogName = dlg->objectName();
            s->dialogClass = QLatin1String(dlg->metaObject()->className());
            // Acts once the dialog is up and its own event loop runs.
            QPointer<QDialog> guard(dlg);
            std::weak_ptr<DialogHandler::State> weak = s;
            QTimer::singleShot(0, dlg, [guard, weak] {
                std::shared_ptr<DialogHandler::State> st = weak.lock();
                if (guard && st && !st->cancelled && st->action)
                    st->action(guard.data());
            });
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    std::vector<std::weak_ptr<DialogHandler::State>> m_waiting;
};

DialogHandler makeHandler(const QString &nameOrClass, std::function<void(QDialog *)> action)
{
    auto state = std::make_shared<DialogHandler::State>();
    state->nameOrClass = nameOrClass;
    state->action = std::move(action);
    DialogWatcher::instance().add(state);
    return DialogHandler(state);
}

} // namespace

DialogHandler::DialogHandler(std::shared_ptr<State> state) : m_state(std::move(state)) {}
DialogHandler::DialogHandler(DialogHandler &&) noexcept = default;
DialogHandler &DialogHandler::operator=(DialogHandler &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

DialogHandler::~DialogHandler()
{
    cancel();
}

bool DialogHandler::fired() const
{
    return m_state && m_state->fired;
}

QString DialogHandler::dialogName() const
{
    return m_state ? m_state->dialogName : QString();
}

QString DialogHandler::dialogClass() const
{
    return m_state ? m_state->dialogClass : QString();
}

void DialogHandler::cancel()
{
    if (m_state)
        m_state->cancelled = true;
}

DialogHandler whenDialogShown(std::function<void(QDialog *)> action)
{
    return makeHandler(QString(), std::move(action));
}

DialogHandler whenDialogShown(const QString &nameOrClass, std::function<void(QDialog *)> action)
{
    return makeHandler(nameOrClass, std::move(action));
}

} // namespace testenv
