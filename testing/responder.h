#pragma once
// Answers the program's message boxes in tests, and acts on modal dialogs as they open.
//
//   testenv::Responder boxes;              // no box shows a dialog while it lives
//   boxes.answer(Button::Yes).answer(Button::No);
//   ... code under test ...
//   EXPECT_EQ(boxes.count(), 2);
//   EXPECT_EQ(boxes.last().caption, "Ostrzeżenie");
//
//   auto dialog = testenv::whenDialogShown([](QDialog *d) { ...; d->accept(); });
//
// Boxes that appear while no Responder exists are answered with their default button and
// reported on stderr, so a test can never hang on a forgotten box.

#include <ui/messagebox.h>

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace testenv {

using Button = ui::MessageBox::Button;
using Buttons = ui::MessageBox::Buttons;
using Icon = ui::MessageBox::Icon;

struct RecordedBox {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Button defaultButton = Button::Ok;
    Button answer = Button::None; // what the responder answered
    QString parentName;           // objectName of the parent widget, "" without one
};

class Responder {
public:
    Responder();
    ~Responder();
    Responder(const Responder &) = delete;
    Responder &operator=(const Responder &) = delete;

    // Queues the answer to the next box; answers are used in the order given. An answer that
    // is not one of the box's buttons fails the test (the real box could not return it).
    Responder &answer(Button b);
    // Answer for boxes once the queue is empty, when the box has that button; otherwise (and
    // by default, Button::None) the box's default button answers.
    void setFallback(Button b) { m_fallback = b; }
    // Answers still queued.
    int pending() const { return int(m_queue.size()); }
    // A Responder destroyed with queued answers fails the test (an expected box never came),
    // unless this is switched off.
    void allowUnusedAnswers(bool on = true) { m_allowUnused = on; }

    const std::vector<RecordedBox> &boxes() const { return m_boxes; }
    const RecordedBox &last() const; // fails the test when no box was shown
    int count() const { return int(m_boxes.size()); }
    void clear() { m_boxes.clear(); }
    // Texts of all boxes so far, in order (handy in failure messages).
    QStringList texts() const;

private:
    Button respond(const ui::MessageBox::BoxInfo &info);

    std::vector<RecordedBox> m_boxes;
    std::deque<Button> m_queue;
    Button m_fallback = Button::None;
    bool m_allowUnused = false;
    ui::MessageBox::Responder m_previous;
};

// Lets real dialogs appear for message boxes while it lives (to test the dialog itself);
// pair it with whenDialogShown so the test can press a button.
class RealMessageBoxes {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes &) = delete;
    RealMessageBoxes &operator=(const RealMessageBoxes &) = delete;

private:
    ui::MessageBox::Responder m_previous;
};

// Waits for the next modal dialog to open and, once it shows and its event loop runs, calls
// the action with it (type into it, press its button). Handlers waiting at the same time take
// dialogs in the order they were made. The wait ends with the handle.
class [[nodiscard]] DialogHandler {
public:
    struct State;
    explicit DialogHandler(std::shared_ptr<State> state);
    DialogHandler(DialogHandler &&) noexcept;
    DialogHandler &operator=(DialogHandler &&) noexcept;
    ~DialogHandler();

    bool fired() const;
    // objectName and class of the dialog acted on.
    QString dialogName() const;
    QString dialogClass() const;
    void cancel();

private:
    std::shared_ptr<State> m_state;
};

DialogHandler whenDialogShown(std::function<void(QDialog *)> action);
// Only a dialog with this objectName (or, failing that, this class name) is taken.
DialogHandler whenDialogShown(const QString &nameOrClass, std::function<void(QDialog *)> action);

} // namespace testenv
