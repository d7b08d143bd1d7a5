#include "sys/files.h"
#include "testing/smallfs.h"
#include "testing/testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Files, ReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    testenv::TempFolder tf;
    const QString path = tf.file(QStringLiteral("eksport.txt"));
    QString error;
    ASSERT_TRUE(sys::writeFileAtomically(path, QByteArray(10000, 'x'), &error)) << error.toStdString();
    ASSERT_TRUE(sys::writeFileAtomically(path, "nowa\r\ntreść", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("nowa\r\ntreść"));
    EXPECT_TRUE(error.isEmpty());
    const QStringList left = QDir(tf.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("eksport.txt")});
}

TEST(Files, FailureLeavesTheOldFileAndSaysWhy)
{
    testenv::TempFolder tf;
    const QString path = tf.file(QStringLiteral("eksport.txt"));
    QString error;
    ASSERT_TRUE(sys::writeFileAtomically(path, "stara treść", &error)) << error.toStdString();

    // A file-size limit makes the new contents fail part way, as a full disk would.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = sys::writeFileAtomically(path, QByteArray(100000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("eksport.txt"))) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("stara treść")) << "the old file stays whole";
    EXPECT_EQ(QDir(tf.path()).entryList(QDir::Files), QStringList{QStringLiteral("eksport.txt")})
        << "no half-written temporary is left";

    // A folder where the file should be, and a missing folder, are refused with the name.
    const QString busy = tf.file(QStringLiteral("zajete"));
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("/w_srodku")));
    EXPECT_FALSE(sys::writeFileAtomically(busy, "dane", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zajete"))) << error.toStdString();
    EXPECT_TRUE(QDir(busy + QStringLiteral("/w_srodku")).exists());

    const QString missing = tf.file(QStringLiteral("brak/plik.txt"));
    EXPECT_FALSE(sys::writeFileAtomically(missing, "dane", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

// A full disk while the settings or the configuration are saved emptied them: the old file
// must stay byte for byte and the caller must hear why, in Polish.
TEST(Files, AWriteThatFailsPartWayKeepsTheOldFile)
{
    struct Case {
        const char *name;
        qint64 size;
        qint64 allowed;
        int failure;
        const char *reason;
    };
    const Case cases[] = {
        {"small file, disk full at once", 300, 0, ENOSPC, "brak miejsca na dysku"},
        {"large file, disk full part way", 200000, 70000, ENOSPC, "brak miejsca na dysku"},
        {"quota exceeded", 5000, 4096, EDQUOT, "przekroczono przydział"},
        {"device error", 416, 0, EIO, "błąd odczytu lub zapisu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testenv::TempFolder tf;
        const QString path = tf.file(QStringLiteral("user.ini"));
        QString error;
        ASSERT_TRUE(sys::writeFileAtomically(path, "[Software\\Kelm]\nInstallPath=/opt/kelm\n", &error, sys::kOwnerOnly));
        bool written = true;
        {
            testenv::FailingWrites failing(c.allowed, c.failure);
            written = sys::writeFileAtomically(path, QByteArray(int(c.size), 'n'), &error, sys::kOwnerOnly);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readAll(path), QByteArray("[Software\\Kelm]\nInstallPath=/opt/kelm\n"));
        EXPECT_TRUE(error.contains(QStringLiteral("user.ini"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_EQ(QDir(tf.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("user.ini")});
    }
}

// The same on a disk that is really full, where the small contents fit in a buffer and the
// failure shows only when they go out.
TEST(Files, AFullFileSystemKeepsTheOldFile)
{
    testenv::SmallFileSystem fs(64 * 1024);
    if (!fs.mounted()) {
        // The injected failures above cover this machine; here the real disk cannot be made.
        std::printf("no small file system (%s); covered by the injected failures\n", qPrintable(fs.reason()));
        return;
    }
    const QString path = fs.file(QStringLiteral("machine.ini"));
    QString error;
    ASSERT_TRUE(sys::writeFileAtomically(path, "[Software\\Kelm]\nInstallPath=/opt/kelm\n", &error));
    fs.fill();
    ASSERT_LT(fs.freeBytes(), 4096);
    EXPECT_FALSE(sys::writeFileAtomically(path, QByteArray(600, 'n'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("brak miejsca na dysku"))) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("[Software\\Kelm]\nInstallPath=/opt/kelm\n"));
    EXPECT_EQ(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("machine.ini"), QStringLiteral("wypelnienie")}));
}

} // namespace
