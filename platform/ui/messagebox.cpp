/*
 * Takes a request for a message box and gets its answer from an installed hook or from a modal Qt
 * dialog. MessageBox::show counts the request, settles the default button and offers the box to
 * the interceptor, if one is set; what gets through goes to the responder, or without one to
 * runDialog. The hooks, the count and the application caption sit in function-local statics shared
 * by the whole process. The message shorthands at the end lead to show with preset icons or button
 * sets.
 */
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QFontMetrics>
#include <QStyle>
#include <QSpacerItem>
#include <QGridLayout>
#include <QPushButton>

namespace ui {

namespace {

MessageBox::Responder &installedResponder()
{
    static MessageBox::Responder r;
    return r;
}

MessageBox::Interceptor &installedInterceptor()
{
    static MessageBox::Interceptor i;
    return i;
}

MessageBox::Button showOrRespond(const MessageBox::BoxInfo &info);

QMessageBox::StandardButton standardButton(MessageBox::Button b)
{
    switch (b) {
    case MessageBox::Button::Ok: return QMessageBox::Ok;
    case MessageBox::Button::Cancel: return QMessageBox::Cancel;
    case MessageBox::Button::Yes: return QMessageBox::Yes;
    case MessageBox::Button::No: return QMessageBox::No;
    case MessageBox::Button::Abort: return QMessageBox::Abort;
    case MessageBox::Button::Retry: return QMessageBox::Retry;
    case MessageBox::Button::Ignore: return QMessageBox::Ignore;
    case MessageBox::Button::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon standardIcon(MessageBox::Icon i)
{
    switch (i) {
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Warning: return QMessageBox::Warning;
    case MessageBox::Icon::Error: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    case MessageBox::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

MessageBox::Button runDialog(const MessageBox::BoxInfo &info)
{
    // info.parent is a QPointer and turns null if its widget is destroyed before the dialog opens,
    // for example while an interceptor holds the box. The active window then takes over, and
    // without one the box has no parent.
    QWidget *parent = info.parent ? info.parent.data() : QApplication::activeWindow();
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(info.caption);
    box.setTextFormat(Qt::PlainText); // texts come from data and error messages, never markup
    box.setText(info.text);
    box.setIcon(standardIcon(info.icon));

    const QList<MessageBox::Button> set = MessageBox::buttonsOf(info.buttons);
    QList<QPair<QAbstractButton *, MessageBox::Button>> made;
    for (MessageBox::Button b : set) {
        QPushButton *pb = box.addButton(standardButton(b));
        pb->setText(MessageBox::buttonLabel(b));
        made.append({pb, b});
        if (b == info.defaultButton)
            box.setDefaultButton(pb);
    }
    // The title bar shows the whole caption: the box is at least as wide as the caption with
    // the bar's buttons, by a spacer in the box's own grid.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // With a caption 200 pixels wide and title bar buttons of 20, bar is 200 + 4 * 20 + 40 =
        // 320. The spacer has no height and goes into a new row under the existing ones, across
        // all columns, so it acts on the width.
        const int bar = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(info.caption)
                      + 4 * box.style()->pixelMetric(QStyle::PM_TitleBarButtonSize) + 40;
        grid->addItem(new QSpacerItem(bar, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // Escape works only where the set has a way to say no, as the system's boxes do.
    for (const auto &m : made) {
        if (m.second == MessageBox::Button::Cancel || (set.size() == 1))
            box.setEscapeButton(m.first);
    }

    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // clickedButton is null when the dialog ended without a button; no pair matches then and the
    // fallback below decides: OkCancel gives Cancel, YesNo with No as default gives No.
    for (const auto &m : made) {
        if (m.first == clicked)
            return m.second;
    }
    return MessageBox::contains(info.buttons, MessageBox::Button::Cancel) ? MessageBox::Button::Cancel
                                                                          : info.defaultButton;
}

} // namespace

// The order counts twice: runDialog adds the buttons in it, and effectiveDefault takes the front
// one as the default. The list is never empty, even for a value outside the enum, so front() has
// an element to return.
QList<MessageBox::Button> MessageBox::buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Button::Ok};
    case Buttons::OkCancel: return {Button::Ok, Button::Cancel};
    case Buttons::YesNo: return {Button::Yes, Button::No};
    case Buttons::YesNoCancel: return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::AbortRetryIgnore: return {Button::Abort, Button::Retry, Button::Ignore};
    case Buttons::RetryCancel: return {Button::Retry, Button::Cancel};
    }
    return {Button::Ok};
}

bool MessageBox::contains(Buttons buttons, Button b)
{
    return buttonsOf(buttons).contains(b);
}

// YesNo with None or Cancel requested gives Yes, the front of the set; YesNo with No requested
// keeps No.
MessageBox::Button MessageBox::effectiveDefault(Buttons buttons, Button requested)
{
    return contains(buttons, requested) ? requested : buttonsOf(buttons).front();
}

QString MessageBox::buttonText(Button b)
{
    switch (b) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("Anuluj");
    case Button::Yes: return QStringLiteral("Tak");
    case Button::No: return QStringLiteral("Nie");
    case Button::Abort: return QStringLiteral("Przerwij");
    case Button::Retry: return QStringLiteral("Ponów");
    case Button::Ignore: return QStringLiteral("Ignoruj");
    case Button::None: break;
    }
    return {};
}

// Przerwij and Ponów share their first letter and appear together in AbortRetryIgnore, so Ponów
// takes its o: the three answer to P, O and I. Ok and Cancel fall through to the plain text.
QString MessageBox::buttonLabel(Button b)
{
    switch (b) {
    case Button::Yes: return QStringLiteral("&Tak");
    case Button::No: return QStringLiteral("&Nie");
    case Button::Abort: return QStringLiteral("&Przerwij");
    case Button::Retry: return QStringLiteral("P&onów");
    case Button::Ignore: return QStringLiteral("&Ignoruj");
    default: break;
    }
    return buttonText(b);
}

// Hands back the old function so that a caller can install its own for a while and then restore
// the earlier one by passing it in again.
MessageBox::Responder MessageBox::setResponder(Responder responder)
{
    Responder previous = std::move(installedResponder());
    installedResponder() = std::move(responder);
    return previous;
}

bool MessageBox::hasResponder()
{
    return bool(installedResponder());
}

MessageBox::Interceptor MessageBox::setInterceptor(Interceptor interceptor)
{
    Interceptor previous = std::move(installedInterceptor());
    installedInterceptor() = std::move(interceptor);
    return previous;
}

namespace {
MessageBox::Button showOrRespond(const MessageBox::BoxInfo &info)
{
    if (installedResponder()) {
        // A copy: the responder may replace itself while it answers.
        const MessageBox::Responder r = installedResponder();
        return r(info);
    }
    return runDialog(info);
}
} // namespace

int &MessageBox::boxesShown()
{
    static int count = 0;
    return count;
}

MessageBox::Button MessageBox::show(QWidget *parent, const QString &caption, const QString &text,
                                    Icon icon, Buttons buttons, Button defaultButton)
{
    // Counted before either hook runs, so a box that an interceptor answers itself counts too, and
    // one it shows twice counts once.
    ++boxesShown();
    BoxInfo info;
    info.parent = parent;
    info.caption = caption;
    info.text = text;
    info.icon = icon;
    info.buttons = buttons;
    // Settled before the hooks see the box. The function given to the interceptor goes straight to
    // showOrRespond without settling it again, so an interceptor that changes the button set must
    // keep the default inside it.
    info.defaultButton = effectiveDefault(buttons, defaultButton);

    if (installedInterceptor()) {
        // A copy, as in showOrRespond: replacing the interceptor during its own call would
        // otherwise destroy the function that is running.
        const Interceptor i = installedInterceptor();
        return i(info, [](const BoxInfo &b) { return showOrRespond(b); });
    }
    return showOrRespond(info);
}

namespace {
QString &zapisanyTytul()
{
    static QString tytul;
    return tytul;
}
} // namespace

void setApplicationCaption(const QString &caption)
{
    zapisanyTytul() = caption;
}

QString applicationCaption()
{
    // An empty caption counts as not set, so passing an empty string to setApplicationCaption
    // brings the display name back.
    if (!zapisanyTytul().isEmpty())
        return zapisanyTytul();
    return QGuiApplication::applicationDisplayName();
}

void showMessage(const QString &text)
{
    showMessage(nullptr, text);
}

void showMessage(QWidget *parent, const QString &text)
{
    MessageBox::show(parent, applicationCaption(), text);
}

MessageBox::Button question(QWidget *parent, const QString &caption, const QString &text,
                            MessageBox::Buttons buttons, MessageBox::Button defaultButton)
{
    return MessageBox::show(parent, caption, text, MessageBox::Icon::Question, buttons, defaultButton);
}

// Any answer but Yes is false. With the default left at None the set's first button, Yes, becomes
// the default, so Enter confirms; pass Button::No where that would be too easy.
bool confirm(QWidget *parent, const QString &caption, const QString &text, MessageBox::Button defaultButton)
{
    return question(parent, caption, text, MessageBox::Buttons::YesNo, defaultButton) == MessageBox::Button::Yes;
}

void information(QWidget *parent, const QString &caption, const QString &text)
{
    MessageBox::show(parent, caption, text, MessageBox::Icon::Information);
}

void warning(QWidget *parent, const QString &caption, const QString &text)
{
    MessageBox::show(parent, caption, text, MessageBox::Icon::Warning);
}

void error(QWidget *parent, const QString &caption, const QString &text)
{
    MessageBox::show(parent, caption, text, MessageBox::Icon::Error);
}

} // namespace ui
