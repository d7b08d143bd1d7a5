// Reading a settings file with many values: the file is written once with N values in one
// key, then read back as a program's start-up does (open the key, read a value) and once
// for each of a hundred values. The time of one read should grow with N, not with N².

#include "start.h"
#include <sys/settings.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Reading a settings file with many values: one read and a hundred reads at each count of values.",
                                    {{"values", "values in the file", 1000}, {"values", "values in the file", 10000}, {"values", "values in the file", 30000}},
                                    true, 0, {}, false},
                       bench::Application::Core);
    const std::vector<int> counts = start.numbers();
    std::printf("%10s %14s %18s\n", "values", "one read (ms)", "100 reads (ms)");
    for (int n : counts) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("user.ini"));
        qputenv("KELM_SETTINGS_USER", file.toLocal8Bit());
        {
            // Written as a hand-made file would be: one line a value.
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write("[Software\\Kelm\\JV]\n");
            for (int i = 0; i < n; ++i)
                f.write(QStringLiteral("Wartosc%1=text:pozycja %1\n").arg(i).toUtf8());
        }
        sys::Registry reg(sys::Root::CurrentUser);
        QElapsedTimer t;
        t.start();
        reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm\\JV"));
        const QString last = reg.readString(QStringLiteral("Wartosc%1").arg(n - 1));
        const double one = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        for (int i = 0; i < 100; ++i)
            reg.readString(QStringLiteral("Wartosc%1").arg((i * 7919) % n));
        const double many = double(t.nsecsElapsed()) / 1e6;
        if (last != QStringLiteral("pozycja %1").arg(n - 1))
            return 2;
        std::printf("%10d %14.1f %18.1f\n", n, one, many);
    }
    return 0;
}
