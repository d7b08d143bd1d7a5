#pragma once
// The last line of defence of every program: a failure that no window handled is shown and
// written to the daily log instead of ending the process with the engine's English text.

#include <QApplication>

#include <exception>
#include <functional>

namespace ui {

// The application object of the programs: an exception escaping an event handler is
// reported (box and log) and the event loop goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The text of a failure that reached the top, for the log and standard error: what the engine
// or the program said, behind a line saying that the program met an unexpected error.
QString unexpectedFailureText(const std::exception *e);
// Shows the failure (a box when there is an application object with windows, standard error
// otherwise) and writes it to the daily log; the box says it as failureText does.
void reportUnexpectedFailure(const std::exception *e);
// What a box says of a failure, in place of the engine's words: the text of the describer the
// session installs, or engineFailureText's sentence with the engine's words in the daily log;
// what() of a failure that is no engine's.
QString failureText(const std::exception &e);
// Installs the describer failureText asks first; returns the one installed before.
using FailureDescriber = std::function<QString(const std::exception &)>;
FailureDescriber setFailureDescriber(FailureDescriber describer);
// Appends a line to the daily log of the installation (<install folder>/log/yyyyMMdd.txt,
// code page 1250, CR LF); a log that cannot be written is skipped.
void logFailure(const QString &text);
// A failure that escapes everything (an engine thread, a destructor) is logged and named on
// standard error before the process ends.
void installTerminateHandler();

} // namespace ui
