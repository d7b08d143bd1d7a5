// A database in a folder with Polish letters, opened, made, backed up and restored by a
// process whatever its locale: with LANG unset the system's character set is ASCII, and a
// file name the engine took in that set could not be read.
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/database.h>
#include <fb/services.h>
#include <fb/sql.h>

#include <QDir>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {

QString firstRow(const QString &path)
{
    testenv::Connection c(path);
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT OPIS FROM T_DOK"));
    s.execQuery();
    return s.eof() ? QString() : s.field(0).asString();
}

// The child's part, in the locale its parent gave it.
TEST(PolishFileNames, DISABLED_Dziecko)
{
    testenv::TempFolder folder;
    const QString dir = folder.file(QStringLiteral("Księgowość Łódź"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString baza = dir + QStringLiteral("/firma źródłowa.fdb");
    try {
        {
            fb::Database db;
            db.setDatabaseName(baza);
            db.setParams({QStringLiteral("user_name=SYSDBA")});
            db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
            testenv::runScript(db, QStringLiteral("CREATE TABLE T_DOK (OPIS VARCHAR(20));\nINSERT INTO T_DOK VALUES ('gęś');\n"));
            db.close();
        }
        const fb::ServiceLogin login{QString(), QStringLiteral("SYSDBA"), QString()};
        const QString kopia = dir + QStringLiteral("/kopia żółta.gbk");
        const QString odtworzona = dir + QStringLiteral("/odtworzona ćma.fdb");
        fb::backupDatabase(login, baza, kopia, {}, {});
        fb::restoreDatabase(login, kopia, odtworzona, {}, {});
        std::printf("ROWS=%s|%s\n", firstRow(baza).toUtf8().constData(), firstRow(odtworzona).toUtf8().constData());
    } catch (const std::exception &e) {
        std::printf("ERROR=%s\n", e.what());
    }
}

TEST(PolishFileNames, ReachTheEngineWhateverTheLocale)
{
    for (const char *lang : {"", "C", "pl_PL.UTF-8"}) {
        SCOPED_TRACE(*lang ? lang : "LANG unset");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        if (*lang)
            env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        int rc = 0;
        const QByteArray out = testenv::runDisabledTest(QStringLiteral("PolishFileNames.DISABLED_Dziecko"), env, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(out.contains("ROWS=gęś|gęś\n")) << out.constData();
    }
}

} // namespace
