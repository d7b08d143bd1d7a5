#include "helpers.h"
#include "sys/process.h"
#include "testing/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QStringList splitNul(const QByteArray &out)
{
    QStringList list;
    for (const QByteArray &part : out.split('\0'))
        list << QString::fromUtf8(part);
    list.removeLast(); // after the last NUL
    return list;
}

TEST(Process, ArgumentsReachTheChildUnchanged)
{
    const QStringList args = {
        QStringLiteral("dwa słowa"), QStringLiteral("\"w cudzysłowie\""), QStringLiteral("it's"),
        QStringLiteral("$HOME"), QStringLiteral("; rm -rf /tmp/x"), QStringLiteral("*"), QString(),
        QStringLiteral("a\\b"), QStringLiteral("`echo x` | cat > y"), QStringLiteral("zażółć"),
    };
    const sys::ProcessResult r = sys::runProcess(systest::selfPath(), QStringList{QStringLiteral("--echo-args")} + args);
    ASSERT_TRUE(r.started) << r.errorText.toStdString();
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(splitNul(r.stdOut), args);
}

TEST(Process, ExitCodeAndErrorOutputAreKeptApart)
{
    const sys::ProcessResult r = sys::runProcess(systest::selfPath(),
                                                 {QStringLiteral("--exit-code"), QStringLiteral("7"), QStringLiteral("błąd")});
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_FALSE(r.succeeded());
    EXPECT_TRUE(r.stdOut.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.stdErr), QStringLiteral("błąd"));
}

TEST(Process, EnvironmentAndFolderReachTheChild)
{
    testenv::TempFolder tf;
    const sys::ProcessResult env = sys::runProcess(systest::selfPath(),
                                                   {QStringLiteral("--print-env"), QStringLiteral("ISC_PASSWORD")},
                                                   {{QStringLiteral("ISC_PASSWORD"), QStringLiteral("tajne hasło")}});
    ASSERT_TRUE(env.succeeded()) << env.errorText.toStdString();
    EXPECT_EQ(QString::fromUtf8(env.stdOut), QStringLiteral("tajne hasło"));
    // The caller's own environment is inherited too.
    const sys::ProcessResult inherited = sys::runProcess(systest::selfPath(),
                                                         {QStringLiteral("--print-env"), QStringLiteral("KELM_SETTINGS_USER")});
    EXPECT_EQ(QString::fromUtf8(inherited.stdOut), tf.userSettings());

    const sys::ProcessResult cwd = sys::runProcess(systest::selfPath(), {QStringLiteral("--print-cwd")}, {}, tf.path());
    ASSERT_TRUE(cwd.succeeded());
    EXPECT_EQ(QFileInfo(QString::fromUtf8(cwd.stdOut)).canonicalFilePath(), QFileInfo(tf.path()).canonicalFilePath());
}

TEST(Process, MissingProgramAndTimeLimit)
{
    const sys::ProcessResult missing = sys::runProcess(QStringLiteral("/nonexistent/gbak"), {QStringLiteral("-b")});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.errorText.startsWith(QStringLiteral("Nie można uruchomić programu"))) << missing.errorText.toStdString();

    const sys::ProcessResult hung = sys::runProcess(systest::selfPath(), {QStringLiteral("--hang")}, {}, {}, 100);
    EXPECT_TRUE(hung.started);
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.finished);
    EXPECT_FALSE(hung.succeeded());
    EXPECT_FALSE(hung.errorText.isEmpty());
}

} // namespace
