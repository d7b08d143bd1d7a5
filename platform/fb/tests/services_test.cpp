// Backup and restore through the service manager, in this process (embedded) and through
// the tests' own server over TCP.
#include "testing/dbfixture.h"
#include "testing/fbserver.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <fb/private/servicereply.h>
#include <fb/services.h>
#include <fb/sql.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <firebird/Interface.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using testenv::FirebirdServer;

namespace {

const char *kSchema = R"SQL(
CREATE GENERATOR GEN_T_DOK;
SET GENERATOR GEN_T_DOK TO 42;
CREATE TABLE T_DOK (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40), KWOTA NUMERIC(15,2), DATA DATE);
CREATE INDEX T_DOK_OPIS ON T_DOK (OPIS);
INSERT INTO T_DOK VALUES (1, 'Zażółć gęślą jaźń', 1234.56, '2011-03-03');
INSERT INTO T_DOK VALUES (2, NULL, -0.01, NULL);
INSERT INTO T_DOK VALUES (3, 'trzy', 99999999999.99, '2026-12-31');
)SQL";

enum class Mode { Embedded, Server };

void PrintTo(Mode m, std::ostream *os)
{
    *os << (m == Mode::Embedded ? "Embedded" : "Server");
}

std::string modeName(const ::testing::TestParamInfo<Mode> &info)
{
    return info.param == Mode::Embedded ? "Embedded" : "Server";
}

class Services : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        if (GetParam() == Mode::Server) {
            server = testenv::loopbackServer();
            if (!server)
                return;
            serverDir = std::make_unique<QTemporaryDir>(server->databaseFolder() + QStringLiteral("/svc-XXXXXX"));
            ASSERT_TRUE(serverDir->isValid());
        }
        fb::Database db;
        db.setDatabaseName(name(QStringLiteral("firma.fdb")));
        db.setParams(params());
        db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        testenv::runScript(db, QString::fromUtf8(kSchema));
        db.close();
    }

    // A file as the engine doing the work sees it: this process's or the server's.
    QString path(const QString &file) const
    {
        return server ? serverDir->filePath(file) : folder.file(file);
    }
    // The same file as a connection names it.
    QString name(const QString &file) const
    {
        return server ? server->host() + QLatin1Char(':') + path(file) : path(file);
    }
    QStringList params() const
    {
        QStringList p{QStringLiteral("user_name=SYSDBA")};
        if (server)
            p << QStringLiteral("password=") + server->sysdbaPassword();
        return p;
    }
    fb::ServiceLogin login() const
    {
        // The embedded engine checks no password; the server checks the administrator's.
        if (server)
            return {server->host(), server->sysdbaUser(), server->sysdbaPassword()};
        return {QString(), QStringLiteral("SYSDBA"), QString()};
    }

    std::vector<std::string> rows(const QString &file)
    {
        testenv::Connection c(name(file), QStringLiteral("SYSDBA"), server ? server->sysdbaPassword() : QString());
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT ID, OPIS, KWOTA, DATA, GEN_ID(GEN_T_DOK, 0), "
                                "(SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE) FROM T_DOK ORDER BY ID"));
        std::vector<std::string> out;
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList row;
            for (int i = 0; i < s.fieldCount(); ++i)
                row << (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString().trimmed());
            out.push_back(row.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }

    // Page size and cache pages of the database, as "8192/300".
    std::string pages(const QString &file)
    {
        testenv::Connection c(name(file), QStringLiteral("SYSDBA"), server ? server->sysdbaPassword() : QString());
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT MON$PAGE_SIZE, MON$PAGE_BUFFERS FROM MON$DATABASE"));
        s.execQuery();
        return (s.field(0).asString() + QLatin1Char('/') + s.field(1).asString()).toStdString();
    }

    testenv::TempFolder folder;
    FirebirdServer *server = nullptr;
    std::unique_ptr<QTemporaryDir> serverDir;
};

TEST_P(Services, BackupThenRestoreGivesTheSameDatabase)
{
    const std::vector<std::string> before = rows(QStringLiteral("firma.fdb"));
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].rfind("1|Zażółć gęślą jaźń|1234.56|", 0), 0u) << before[0];

    QStringList backupLines;
    fb::backupDatabase(login(), path(QStringLiteral("firma.fdb")), path(QStringLiteral("firma.gbk")), {},
                       [&](const QString &line) { backupLines << line; });
    EXPECT_GT(QFileInfo(path(QStringLiteral("firma.gbk"))).size(), 0);
    EXPECT_TRUE(backupLines.filter(QStringLiteral("T_DOK")).size() > 0)
        << "verbose lines name the tables they write:\n" << backupLines.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : backupLines)
        EXPECT_FALSE(line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char(' '))) << line.toStdString();

    QStringList restoreLines;
    fb::restoreDatabase(login(), path(QStringLiteral("firma.gbk")), path(QStringLiteral("kopia.fdb")), {},
                        [&](const QString &line) { restoreLines << line; });
    EXPECT_FALSE(restoreLines.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("kopia.fdb")), before) << "rows, generator and character set come back";
}

TEST_P(Services, RestoreOptionsPagesAndReplace)
{
    fb::backupDatabase(login(), path(QStringLiteral("firma.fdb")), path(QStringLiteral("firma.gbk")));
    fb::RestoreOptions options;
    options.pageSize = 8192;
    options.pageBuffers = 300;
    options.useAllSpace = true;
    options.verbose = false;
    QStringList quiet;
    fb::restoreDatabase(login(), path(QStringLiteral("firma.gbk")), path(QStringLiteral("kopia.fdb")), options,
                        [&](const QString &line) { quiet << line; });
    EXPECT_EQ(pages(QStringLiteral("kopia.fdb")), "8192/300");
    EXPECT_TRUE(quiet.isEmpty()) << quiet.join(QLatin1Char('\n')).toStdString();

    {
        testenv::Connection c(name(QStringLiteral("kopia.fdb")), QStringLiteral("SYSDBA"),
                              server ? server->sysdbaPassword() : QString());
        fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO T_DOK (ID) VALUES (4)"));
        c.tr.commit();
    }
    // Without replace an existing database is refused and left as it was.
    fb::RestoreOptions keep;
    EXPECT_THROW(fb::restoreDatabase(login(), path(QStringLiteral("firma.gbk")), path(QStringLiteral("kopia.fdb")), keep),
                 fb::Error);
    EXPECT_EQ(rows(QStringLiteral("kopia.fdb")).size(), 4u);

    fb::RestoreOptions replace;
    replace.replace = true;
    fb::restoreDatabase(login(), path(QStringLiteral("firma.gbk")), path(QStringLiteral("kopia.fdb")), replace);
    EXPECT_EQ(rows(QStringLiteral("kopia.fdb")), rows(QStringLiteral("firma.fdb")));
}

TEST_P(Services, FailuresThrowAndLeaveNoFile)
{
    // A regular file where a folder should be: no one can write below it, root included.
    QFile blocker(path(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case {
        const char *what;
        bool backup;
        QString source, target;
    };
    const Case cases[] = {
        {"backup into a missing folder", true, path(QStringLiteral("firma.fdb")), path(QStringLiteral("brak/firma.gbk"))},
        {"backup below a file", true, path(QStringLiteral("firma.fdb")), path(QStringLiteral("plik/firma.gbk"))},
        {"backup of a missing database", true, path(QStringLiteral("brak.fdb")), path(QStringLiteral("brak.gbk"))},
        {"restore of a missing backup", false, path(QStringLiteral("brak.gbk")), path(QStringLiteral("nowa.fdb"))},
        {"restore into a missing folder", false, path(QStringLiteral("firma.gbk")), path(QStringLiteral("brak/nowa.fdb"))},
    };
    fb::backupDatabase(login(), path(QStringLiteral("firma.fdb")), path(QStringLiteral("firma.gbk")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            if (c.backup)
                fb::backupDatabase(login(), c.source, c.target);
            else
                fb::restoreDatabase(login(), c.source, c.target);
            ADD_FAILURE() << "the service must report the failure";
        } catch (const fb::Error &e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_NE(e.errorCode(), 0) << "the engine's own code: " << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(c.target)) << c.target.toStdString();
    }
}

TEST_P(Services, ReadOnlyFolderRefusesTheBackup)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder rights do not bind the superuser; as root its own entry runs it as nobody";
    const QString dir = path(QStringLiteral("tylkodoodczytu"));
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_THROW(fb::backupDatabase(login(), path(QStringLiteral("firma.fdb")), dir + QStringLiteral("/firma.gbk")),
                 fb::Error);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_P(Services, ABackupCutOffShortIsAFailedRestore)
{
    // At the end of a cut-off file the embedded engine asks on the terminal for the next
    // volume; only without a terminal does it go on.
    if (!server) {
        const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY);
        if (tty >= 0) {
            ::close(tty);
            GTEST_SKIP() << "the embedded engine would wait on the terminal";
        }
    }
    {
        testenv::Connection c(name(QStringLiteral("firma.fdb")), QStringLiteral("SYSDBA"),
                              server ? server->sysdbaPassword() : QString());
        fb::executeImmediate(c.db, c.tr,
                             QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 3000) DO BEGIN "
                                            "INSERT INTO T_DOK (ID, OPIS) VALUES (:I, LPAD(:I, 40, 'x')); I = I + 1; END END"));
        c.tr.commit();
    }
    const QString backup = path(QStringLiteral("firma.gbk"));
    fb::backupDatabase(login(), path(QStringLiteral("firma.fdb")), backup);
    QFile f(backup);
    if (!server || f.exists()) {
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
        f.close();
    } else {
        GTEST_SKIP() << "the server's backup file is not reachable from here";
    }
    for (const bool verbose : {true, false}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        fb::RestoreOptions options;
        options.verbose = verbose;
        options.replace = true;
        EXPECT_THROW(fb::restoreDatabase(login(), backup, path(QStringLiteral("kopia.fdb")), options), fb::Error);
    }
}

// Rows changed one commit after another leave their last back versions to whoever reads them
// next; after the sweep the next reader finds nothing to clean.
TEST_P(Services, SweepLeavesTheNextReaderNothingToClean)
{
    auto czysci = [&] {
        testenv::Connection c(name(QStringLiteral("firma.fdb")), QStringLiteral("SYSDBA"),
                              server ? server->sysdbaPassword() : QString());
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM T_DOK"));
        s.execQuery();
        s.close();
        s.setSql(QStringLiteral("SELECT r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES + r.MON$BACKVERSION_READS "
                                "FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID "
                                "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        s.execQuery();
        return s.field(0).asInt64();
    };
    auto zmien = [&] {
        testenv::Connection c(name(QStringLiteral("firma.fdb")), QStringLiteral("SYSDBA"),
                              server ? server->sysdbaPassword() : QString());
        for (int i = 0; i < 3; ++i) {
            fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE T_DOK SET KWOTA = KWOTA + 1"));
            c.tr.commit();
        }
        fb::executeImmediate(c.db, c.tr, QStringLiteral("DELETE FROM T_DOK WHERE ID = 2"));
        c.tr.commit();
    };
    // On the server its own collector may clean first; the embedded engine leaves it to readers.
    zmien();
    if (!server) {
        EXPECT_GT(czysci(), 0) << "without a sweep the next reader cleans";
    }
    zmien();
    fb::sweepDatabase(login(), path(QStringLiteral("firma.fdb")));
    EXPECT_EQ(czysci(), 0);
    EXPECT_EQ(rows(QStringLiteral("firma.fdb")).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, Services, ::testing::Values(Mode::Embedded, Mode::Server), modeName);

// The service manager's answers to a query for the next line, as the engine writes them: a busy
// engine answers "not ready" (or "timed out") while the run goes on, and only an empty line with
// nothing after it ends the run.
TEST(ServiceReply, OnlyAnEmptyLineAloneEndsTheRun)
{
    using fb::detail::ServiceReply;
    const auto linia = [](std::vector<unsigned char> b, const char *tekst) {
        const std::size_t n = std::strlen(tekst);
        b.push_back(isc_info_svc_line);
        b.push_back(static_cast<unsigned char>(n & 0xFF));
        b.push_back(static_cast<unsigned char>(n >> 8));
        b.insert(b.end(), tekst, tekst + n);
        return b;
    };
    const auto z = [](std::vector<unsigned char> b, unsigned char tag) {
        b.push_back(tag);
        return b;
    };
    struct Przypadek {
        const char *nazwa;
        std::vector<unsigned char> bufor;
        ServiceReply::State stan;
        QStringList linie;
    };
    const std::vector<unsigned char> pusta = linia({}, "");
    const std::vector<Przypadek> przypadki = {
        {"end of the run", z(pusta, isc_info_end), ServiceReply::Ended, {}},
        {"a line, more may follow", z(linia({}, "gbak:restoring data for table T_DOK   "), isc_info_end),
         ServiceReply::More, {QStringLiteral("gbak:restoring data for table T_DOK")}},
        {"not ready yet", z(z(pusta, isc_info_data_not_ready), isc_info_end), ServiceReply::NotReady, {}},
        {"the wait timed out", z(z(pusta, isc_info_svc_timeout), isc_info_end), ServiceReply::NotReady, {}},
        {"lines, then truncated", z(linia(linia({}, "a"), "b"), isc_info_truncated), ServiceReply::More,
         {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<unsigned char> bufor = p.bufor;
        bufor.resize(256, isc_info_end);
        const ServiceReply r = fb::detail::readServiceReply(bufor.data(), bufor.size());
        EXPECT_EQ(r.state, p.stan);
        EXPECT_EQ(r.lines, p.linie);
    }
    // What cannot be read is an error, not the end of the run.
    for (const std::vector<unsigned char> &zly : {z({}, isc_info_truncated), z({}, isc_info_svc_version)}) {
        std::vector<unsigned char> bufor = zly;
        bufor.resize(64, isc_info_end);
        EXPECT_THROW(fb::detail::readServiceReply(bufor.data(), bufor.size()), fb::Error);
    }
}

TEST(ServicesLogin, WrongPasswordIsALoginError)
{
    FirebirdServer *serverPtr = testenv::loopbackServer();
    if (!serverPtr)
        return;
    FirebirdServer &server = *serverPtr;
    QTemporaryDir dir(server.databaseFolder() + QStringLiteral("/svclogin-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("x.gbk"));
    try {
        fb::backupDatabase({server.host(), server.sysdbaUser(), server.appPassword()},
                           dir.filePath(QStringLiteral("x.fdb")), target);
        FAIL() << "the service manager must refuse the login";
    } catch (const fb::Error &e) {
        EXPECT_EQ(e.errorCode(), fb::codes::login) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
