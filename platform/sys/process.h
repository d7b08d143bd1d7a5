#pragma once
// Child processes (the database tools, the DOS edition's helper): started from an argument
// list, never through a shell, so no argument is ever re-read as shell syntax. Secrets go to
// the child through its environment, never its arguments.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace sys {

struct ProcessResult {
    bool started = false;  // the program could be run at all
    bool finished = false; // it ended by itself (not killed after the time limit)
    bool timedOut = false;
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QByteArray stdOut;
    QByteArray stdErr;
    QString errorText;     // Polish, when not started, crashed or timed out

    bool succeeded() const { return started && finished && !crashed && exitCode == 0; }
};

// Runs the program with the arguments as they stand, the caller's environment plus extraEnv,
// in workDir (the current folder when empty), its standard input closed, and waits for it:
// at most timeoutMs milliseconds (-1: no limit), after which it is killed.
ProcessResult runProcess(const QString &program, const QStringList &args,
                         const QMap<QString, QString> &extraEnv = {}, const QString &workDir = {},
                         int timeoutMs = -1);

} // namespace sys
