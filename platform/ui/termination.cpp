#include "termination.h"

#include "messagebox.h"

#include <fb/shutdown.h>
#include <sys/signals.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

namespace ui {

namespace {

bool g_requested = false;

MessageBox::Button safeAnswer(const MessageBox::BoxInfo &box)
{
    for (MessageBox::Button b : {MessageBox::Button::Cancel, MessageBox::Button::No, MessageBox::Button::Abort})
        if (MessageBox::contains(box.buttons, b))
            return b;
    return MessageBox::effectiveDefault(box.buttons, box.defaultButton);
}

// Closes one modal window the way its user would refuse it.
void refuse(QWidget *w)
{
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort}) {
            if (QAbstractButton *button = box->button(b)) {
                button->click();
                return;
            }
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}

void end()
{
    g_requested = true;
    MessageBox::setResponder(safeAnswer);
    // A window that will not close is left to the ending loops; the count keeps this finite.
    for (int i = 0; i < 100; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        refuse(modal);
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    // Ends every running loop and makes any loop started meanwhile return at once; the
    // queued call ends the main loop too when the signal came before it ran.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace

void endOnTerminationSignals(std::function<void()> closeSession)
{
    fb::keepEngineOnTerminationSignals();
    auto *sygnaly = new sys::TerminationSignals(qApp);
    QObject::connect(sygnaly, &sys::TerminationSignals::received, qApp, [] { end(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [closeSession = std::move(closeSession)] {
        if (g_requested && closeSession)
            closeSession();
    });
}

bool terminationRequested()
{
    return g_requested;
}

} // namespace ui
