#include "sys/files.h"
#include "testing/testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
    // A folder where the file should be: the write cannot replace it.
    const QString path = tf.file(QStringLiteral("zajete"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/w_srodku")));
    QString error;
    EXPECT_FALSE(sys::writeFileAtomically(path, "dane", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zajete"))) << error.toStdString();
    EXPECT_TRUE(QDir(path + QStringLiteral("/w_srodku")).exists());

    const QString missing = tf.file(QStringLiteral("brak/plik.txt"));
    EXPECT_FALSE(sys::writeFileAtomically(missing, "dane", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
