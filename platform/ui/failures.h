#pragma once
// The last line of defence of every program: a failure that no window handled is shown and
// written to the daily log instead of ending the process with the engine's English text.

#include <QApplication>

#include <exception>

namespace ui {

// The application object of the programs: an exception escaping an event handler is
// reported (box and log) and the event loop goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The Polish text of a failure that reached the top: what the engine or the program said,
// behind a line saying that the program met an unexpected error.
QString unexpectedFailureText(const std::exception *e);
// Shows the failure (a box when there is an application object with windows, standard error
// otherwise) and writes it to the daily log.
void reportUnexpectedFailure(const std::exception *e);
// Appends a line to the daily log of the installation (<install folder>/log/yyyyMMdd.txt,
// code page 1250, CR LF); a log that cannot be written is skipped.
void logFailure(const QString &text);
// A failure that escapes everything (an engine thread, a destructor) is logged and named on
// standard error before the process ends.
void installTerminateHandler();

} // namespace ui
