#include "process.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace sys {

ProcessResult runProcess(const QString &program, const QStringList &args,
                         const QMap<QString, QString> &extraEnv, const QString &workDir, int timeoutMs)
{
    ProcessResult r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args, QIODevice::ReadWrite);
    if (!p.waitForStarted(-1)) {
        r.errorText = QStringLiteral("Nie można uruchomić programu %1: %2").arg(program, p.errorString());
        return r;
    }
    r.started = true;
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(-1);
            r.timedOut = true;
            r.errorText = QStringLiteral("Program %1 nie zakończył pracy w wyznaczonym czasie").arg(program);
        }
    }
    r.stdOut = p.readAllStandardOutput();
    r.stdErr = p.readAllStandardError();
    if (!r.timedOut) {
        r.finished = true;
        r.crashed = p.exitStatus() == QProcess::CrashExit;
        r.exitCode = r.crashed ? -1 : p.exitCode();
        if (r.crashed)
            r.errorText = QStringLiteral("Program %1 zakończył się awaryjnie").arg(program);
    }
    return r;
}

} // namespace sys
