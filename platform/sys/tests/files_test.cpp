#include "sys/files.h"
#include "testing/testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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

} // namespace
