#include "helpers.h"

#include "sys/instancelock.h"
#include "sys/settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstdlib>
#include <unistd.h>

namespace systest {

QString selfPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace systest

namespace {

void writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void waitForStdinEof()
{
    char buf[64];
    while (::read(0, buf, sizeof buf) > 0) {
    }
}

int runMode(const QList<QByteArray> &argv)
{
    const QByteArray mode = argv.value(1);
    if (mode == "--hold-lock") {
        sys::InstanceLock lock(QString::fromUtf8(argv.value(2)));
        const bool held = lock.acquire();
        writeAll(1, held ? "held\n" : "refused\n");
        if (held)
            waitForStdinEof();
        return 0;
    }
    if (mode == "--echo-args") {
        QByteArray out;
        for (qsizetype i = 2; i < argv.size(); ++i)
            out += argv[i] + '\0';
        writeAll(1, out);
        return 0;
    }
    if (mode == "--exit-code") {
        writeAll(2, argv.value(3));
        return argv.value(2).toInt();
    }
    if (mode == "--print-env") {
        writeAll(1, qgetenv(argv.value(2).constData()));
        return 0;
    }
    if (mode == "--print-cwd") {
        writeAll(1, QDir::currentPath().toUtf8());
        return 0;
    }
    if (mode == "--hang") {
        for (;;)
            ::pause();
    }
    if (mode == "--write-settings") {
        sys::Registry reg(sys::Root::CurrentUser);
        if (!reg.openKey(QString::fromUtf8(argv.value(2)), true))
            return 2;
        const QString prefix = QString::fromUtf8(argv.value(3));
        const int count = argv.value(4).toInt();
        try {
            for (int i = 0; i < count; ++i)
                reg.writeInteger(prefix + QString::number(i), i);
        } catch (const std::exception &) {
            return 3;
        }
        return 0;
    }
    return -1;
}

struct HelperModeHook {
    HelperModeHook()
    {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        QList<QByteArray> argv = f.readAll().split('\0');
        if (!argv.isEmpty() && argv.last().isEmpty())
            argv.removeLast();
        if (argv.size() < 2 || !argv[1].startsWith("--") || argv[1].startsWith("--gtest"))
            return;
        const int code = runMode(argv);
        if (code >= 0)
            std::_Exit(code);
    }
};

const HelperModeHook hook;

} // namespace
