#pragma once
// SIGTERM and SIGINT delivered in the event loop instead of ending the process where it
// stands: the handler only writes the signal's number into a pipe, and a socket notifier
// turns it into the Qt signal `received` on the thread that created the object.

#include <QObject>

class QSocketNotifier;

namespace sys {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object per process (a second one installs nothing).
    explicit TerminationSignals(QObject *parent = nullptr);
    // Gives the signals back their default action.
    ~TerminationSignals() override;

    bool installed() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace sys
