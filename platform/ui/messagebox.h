#pragma once
// The one message-box service of the suite. Every window asks its questions and shows its
// errors through it, so a test can answer every box through a responder instead of a dialog.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {

class MessageBox {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
    enum class Button { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

    // What a box shows; the responder gets it instead of a dialog appearing.
    struct BoxInfo {
        QPointer<QWidget> parent;
        QString caption;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        Button defaultButton = Button::Ok; // always one of `buttons`
    };
    using Responder = std::function<Button(const BoxInfo &)>;

    // Shows the box and returns the button pressed. A default button that is not one of the
    // set (or None) means the first button of the set. Closing the dialog without a button
    // answers Cancel where the set has it, otherwise the default button.
    // Without a parent the box is modal over the active window.
    static Button show(QWidget *parent, const QString &caption, const QString &text,
                       Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                       Button defaultButton = Button::None);

    // How many boxes this process has shown so far, answered or not: lets a caller tell
    // whether the code it ran has already told the user something.
    static int shownCount() { return boxesShown(); }

    // While a responder is installed no dialog is shown: the responder answers each box.
    // An empty function removes it. Returns the responder that was installed before.
    static Responder setResponder(Responder responder);
    static bool hasResponder();

    // Sees every box before it is shown (or answered by a responder): it may show it through
    // `show`, changed or not, or answer it itself without showing it. An empty function
    // removes it. Returns the one installed before.
    using Interceptor = std::function<Button(const BoxInfo &, const std::function<Button(const BoxInfo &)> &show)>;
    static Interceptor setInterceptor(Interceptor interceptor);

    // The buttons of a set, in the order they are shown.
    static QList<Button> buttonsOf(Buttons buttons);
    static bool contains(Buttons buttons, Button b);
    static Button effectiveDefault(Buttons buttons, Button requested);
    // The Polish caption of a button ("Tak", "Nie", "Anuluj", ...).
    static QString buttonText(Button b);
    // The caption as the box shows it, with its access letter ("&Tak", "&Nie", ...); OK and
    // Anuluj have Enter and Esc instead.
    static QString buttonLabel(Button b);

private:
    static int &boxesShown();
};

// A plain box with an OK button, captioned with the application's name.
void showMessage(const QString &text);
void showMessage(QWidget *parent, const QString &text);
// A question (Yes/No unless another set is given) with the question icon.
MessageBox::Button question(QWidget *parent, const QString &caption, const QString &text,
                            MessageBox::Buttons buttons = MessageBox::Buttons::YesNo,
                            MessageBox::Button defaultButton = MessageBox::Button::None);
// True when the answer to a Yes/No question was Yes.
bool confirm(QWidget *parent, const QString &caption, const QString &text,
             MessageBox::Button defaultButton = MessageBox::Button::None);
// OK boxes with the information, warning and error icons.
void information(QWidget *parent, const QString &caption, const QString &text);
void warning(QWidget *parent, const QString &caption, const QString &text);
void error(QWidget *parent, const QString &caption, const QString &text);

// The application's name as boxes show it: the caption set here, else the display name.
// Kept apart from the display name, which the toolkit would add to every window title.
QString applicationCaption();
void setApplicationCaption(const QString &caption);

} // namespace ui
