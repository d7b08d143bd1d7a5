// Where a test process keeps the engine's lock files: a folder of its own, made afresh and
// removed at its end, which the children it starts share and no other test process does. A
// child killed while it holds one of the engine's process-shared locks then stalls no other
// process, whatever started the tests (scripts/test.sh with a run's folder, or CTest alone).
#include "testing/testenv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The child's part: says where its engine keeps its lock files.
TEST(LockFolder, DISABLED_Pokaz)
{
    std::printf("LOCK=%s\n", qgetenv("FIREBIRD_LOCK").constData());
}

// The folder a child test process named, started in `env`.
QString folderOfChild(const QProcessEnvironment &env)
{
    const QString out = QString::fromLocal8Bit(testenv::runDisabledTest(QStringLiteral("LockFolder.DISABLED_Pokaz"), env));
    const qsizetype at = out.indexOf(QStringLiteral("LOCK="));
    EXPECT_GE(at, 0) << out.toStdString();
    return at < 0 ? QString() : out.mid(at + 5).section(QLatin1Char('\n'), 0, 0).trimmed();
}

TEST(LockFolder, EveryTestProcessHasItsOwnAndItsChildrenShareIt)
{
    const QString own = qEnvironmentVariable("FIREBIRD_LOCK");
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(QDir(own).exists());
    EXPECT_NE(QDir(own).absolutePath().toStdString(), QDir(testenv::binaryFolder() + QStringLiteral("/fblock")).absolutePath().toStdString());
    EXPECT_EQ(folderOfChild(QProcessEnvironment::systemEnvironment()).toStdString(), own.toStdString())
        << "a child shares its parent's databases";

    // Test processes started apart (CTest's entries), under a run's folder or under none.
    QTemporaryDir run, tmp;
    ASSERT_TRUE(run.isValid() && tmp.isValid());
    struct Przypadek {
        const char *opis;
        bool bZBiegu;
    } przypadki[] = {{"a run's lock folder given", true}, {"no lock folder given", false}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KELM_TEST_OWN_LOCKS"));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        if (p.bZBiegu)
            env.insert(QStringLiteral("FIREBIRD_LOCK"), run.path());
        else
            env.remove(QStringLiteral("FIREBIRD_LOCK"));
        const QString pierwszy = folderOfChild(env);
        const QString drugi = folderOfChild(env);
        const QString rodzic = QDir(p.bZBiegu ? run.path() : tmp.path()).absolutePath();
        for (const QString &f : {pierwszy, drugi}) {
            EXPECT_EQ(QFileInfo(f).absolutePath().toStdString(), rodzic.toStdString());
            EXPECT_NE(f.toStdString(), own.toStdString());
            EXPECT_FALSE(QFileInfo::exists(f)) << "removed when its process ended: " << f.toStdString();
        }
        EXPECT_NE(pierwszy.toStdString(), drugi.toStdString());
    }
}

} // namespace
