// Two processes on one embedded database file, as the accounting and the materials program
// run side by side. The test binary starts itself again as the second process: the hook
// below notices the hidden flag before main and does the child's part instead of the tests.
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/client.h>
#include <fb/error.h>
#include <fb/sql.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const char kChildFlag[] = "--kelm-fb-second-process";

QStringList ownArguments()
{
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray &a : f.readAll().split('\0'))
        args << QString::fromLocal8Bit(a);
    return args;
}

std::string committedIds(fb::Database &db)
{
    fb::Transaction tr(&db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    fb::Sql s(&db, &tr);
    s.setSql(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_DOK ORDER BY ID)"));
    s.execQuery();
    const std::string ids = s.field(0).asString().toStdString();
    s.close();
    tr.commit();
    return ids;
}

// The second process: <mode> <database> <id> [<engine root in Super mode>].
// Prints "seen=<committed ids before its change>" or "error=<engine code>" and a message.
int secondProcess(const QStringList &args)
{
    if (args.size() >= 2 && args[0] == QLatin1String("root")) {
        // All start together when the parent makes the gate file.
        std::printf("ready\n");
        std::fflush(stdout);
        while (!QFileInfo::exists(args[1] + QStringLiteral(".go")))
            QThread::usleep(200);
        return fb::Client::useSharedEmbeddedRoot(args[1]) ? 0 : 4;
    }
    if (args.size() < 3)
        return 2;
    const QString mode = args[0], path = args[1];
    const int id = args[2].toInt();
    if (args.size() > 3 && !args[3].isEmpty()) {
        // An engine root like the shared one but in the engine's default, exclusive mode.
        if (!fb::Client::useSharedEmbeddedRoot(args[3]))
            return 2;
        QFile conf(args[3] + QStringLiteral("/firebird.conf"));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            conf.write("ServerMode = Super\nProviders = Remote, Engine12, Loopback\n") < 0)
            return 2;
    } else {
        testenv::prepareProcess();
    }
    try {
        fb::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        std::printf("seen=%s\n", committedIds(db).c_str());
        fb::Transaction tr(&db);
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        if (mode == QLatin1String("insert"))
            fb::executeImmediate(db, tr, QStringLiteral("INSERT INTO T_DOK (ID, KTO) VALUES (?, 'drugi')"), {id});
        else
            fb::executeImmediate(db, tr, QStringLiteral("UPDATE T_DOK SET KTO = 'drugi' WHERE ID = ?"), {id});
        tr.commit();
        db.close();
        return 0;
    } catch (const fb::Error &e) {
        std::printf("error=%ld\n%s\n", long(e.errorCode()), e.message().toUtf8().constData());
        return 3;
    }
}

struct SecondProcessHook {
    SecondProcessHook()
    {
        const QStringList args = ownArguments();
        const qsizetype at = args.indexOf(QString::fromLatin1(kChildFlag));
        if (at < 0)
            return;
        const int rc = secondProcess(args.mid(at + 1));
        std::fflush(stdout);
        std::exit(rc);
    }
} secondProcessHook;

struct Outcome {
    int exitCode = -1;
    QString output;
    std::string line(const char *key) const
    {
        const QString prefix = QString::fromLatin1(key) + QLatin1Char('=');
        for (const QString &l : output.split(QLatin1Char('\n')))
            if (l.startsWith(prefix))
                return l.mid(prefix.size()).toStdString();
        return "<none>";
    }
};

Outcome runSecond(const QString &mode, const QString &path, int id, const QString &root = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kChildFlag), mode, path, QString::number(id), root});
    Outcome o;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        o.output = QStringLiteral("the second process did not finish");
        return o;
    }
    o.output = QString::fromUtf8(p.readAll());
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return o;
}

class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::copyDatabase(
            testenv::templateFromScript(QStringLiteral("twoprocess"),
                                        QStringLiteral("CREATE TABLE T_DOK (ID INTEGER NOT NULL PRIMARY KEY, KTO VARCHAR(10));\n"
                                                       "INSERT INTO T_DOK VALUES (1, 'pierwszy');\n")),
            folder);
        first = std::make_unique<testenv::Connection>(path);
    }

    testenv::TempFolder folder;
    QString path;
    std::unique_ptr<testenv::Connection> first; // held open while the second process works
};

TEST_F(TwoProcesses, BothWriteAndSeeEachOthersCommittedRows)
{
    fb::Transaction pending(&first->db);
    fb::executeImmediate(first->db, pending, QStringLiteral("INSERT INTO T_DOK (ID, KTO) VALUES (100, 'pierwszy')"));

    const Outcome a = runSecond(QStringLiteral("insert"), path, 2);
    ASSERT_EQ(a.exitCode, 0) << a.output.toStdString();
    EXPECT_EQ(a.line("seen"), "1") << "committed rows only";
    EXPECT_EQ(committedIds(first->db), "1,2") << "the held connection sees the other's commit";

    pending.commit();
    const Outcome b = runSecond(QStringLiteral("insert"), path, 3);
    ASSERT_EQ(b.exitCode, 0) << b.output.toStdString();
    EXPECT_EQ(b.line("seen"), "1,2,100");
    EXPECT_EQ(committedIds(first->db), "1,2,3,100");

    first.reset();
    testenv::Connection again(path);
    EXPECT_EQ(committedIds(again.db), "1,2,3,100");
}

TEST_F(TwoProcesses, RecordLocksHoldAcrossProcesses)
{
    // Only one lock table for both processes makes the second writer wait its turn.
    fb::Transaction holder(&first->db);
    holder.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    fb::executeImmediate(first->db, holder, QStringLiteral("UPDATE T_DOK SET KTO = 'trzyma' WHERE ID = 1"));

    const Outcome refused = runSecond(QStringLiteral("update"), path, 1);
    EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
    const long long code = std::atoll(refused.line("error").c_str());
    EXPECT_TRUE(code == fb::codes::lock_conflict || code == fb::codes::deadlock || code == fb::codes::update_conflict)
        << refused.output.toStdString();

    holder.rollback();
    const Outcome done = runSecond(QStringLiteral("update"), path, 1);
    EXPECT_EQ(done.exitCode, 0) << done.output.toStdString();
}

TEST_F(TwoProcesses, AnEngineInExclusiveModeIsRefusedAndTheFileStaysSound)
{
    const QString exclusiveRoot = folder.file(QStringLiteral("exclusive-root"));
    const Outcome refused = runSecond(QStringLiteral("insert"), path, 2, exclusiveRoot);
    EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
    EXPECT_EQ(std::atoll(refused.line("error").c_str()), fb::codes::io_error) << refused.output.toStdString();
    EXPECT_TRUE(refused.output.contains(QLatin1String("already opened"))) << refused.output.toStdString();

    fb::executeImmediate(first->db, first->tr, QStringLiteral("INSERT INTO T_DOK (ID, KTO) VALUES (5, 'pierwszy')"));
    first->tr.commit();
    EXPECT_EQ(committedIds(first->db), "1,5");

    // Once the file is free, that engine opens it and finds exactly what was committed.
    first.reset();
    const Outcome later = runSecond(QStringLiteral("insert"), path, 6, exclusiveRoot);
    ASSERT_EQ(later.exitCode, 0) << later.output.toStdString();
    EXPECT_EQ(later.line("seen"), "1,5");
}

// Every test process of a build prepares the same engine root as it starts. One that failed
// would run on the system's settings, open its databases for itself alone and shut out the
// children its tests start: however many prepare it at once, each must succeed.
TEST(EngineRoot, ManyProcessesPreparingOneRootAtOnceAllSucceed)
{
    testenv::TempFolder folder;
    for (int round = 0; round < 40; ++round) {
        const QString root = folder.file(QStringLiteral("root%1").arg(round));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < 16; ++i) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->start(QCoreApplication::applicationFilePath(),
                                   {QString::fromLatin1(kChildFlag), QStringLiteral("root"), root});
        }
        for (auto &c : children) {
            while (!c->canReadLine() && c->state() == QProcess::Running)
                c->waitForReadyRead(1000);
        }
        QFile gate(root + QStringLiteral(".go"));
        ASSERT_TRUE(gate.open(QIODevice::WriteOnly));
        gate.close();
        for (auto &c : children) {
            ASSERT_TRUE(c->waitForFinished(60000));
            ASSERT_EQ(c->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(c->exitCode(), 0) << "round " << round;
        }
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("/plugins")).isSymLink());
    }
}

} // namespace
