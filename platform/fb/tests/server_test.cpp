// Logins over TCP to the tests' own server on loopback.
#include "testing/dbfixture.h"
#include "testing/fbserver.h"

#include <fb/error.h>
#include <fb/sql.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using testenv::FirebirdServer;

namespace {

QString swapCase(const QString &s)
{
    QString out;
    for (QChar c : s)
        out += c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

class ServerLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testenv::loopbackServer();
        if (!server)
            return;
        dir = std::make_unique<QTemporaryDir>(server->databaseFolder() + QStringLiteral("/login-XXXXXX"));
        ASSERT_TRUE(dir->isValid());
        name = server->host() + QLatin1Char(':') + dir->filePath(QStringLiteral("firma.fdb"));
        // The administrator makes the database; the application account only gets rights in it.
        fb::Database admin;
        admin.setDatabaseName(name);
        admin.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        admin.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        testenv::runScript(admin, QStringLiteral("CREATE TABLE T_DOK (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40));\n"
                                                 "GRANT SELECT, INSERT ON T_DOK TO KELM;\n"));
        admin.close();
    }

    FirebirdServer *server = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    QString name;
};

TEST_F(ServerLogin, ApplicationAccountWorksThroughTheServer)
{
    testenv::Connection app(name, server->appUser(), server->appPassword());
    fb::Sql who(&app.db, &app.tr);
    who.setSql(QStringLiteral("SELECT CURRENT_USER, MON$REMOTE_PROTOCOL, MON$SERVER_PID FROM MON$ATTACHMENTS "
                              "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    who.execQuery();
    ASSERT_FALSE(who.eof());
    EXPECT_EQ(who.field(0).asString(), QStringLiteral("KELM"));
    EXPECT_TRUE(who.field(1).asString().startsWith(QLatin1String("TCP"))) << who.field(1).asString().toStdString();
    EXPECT_NE(who.field(2).asInteger(), int(::getpid())) << "the server process, not this one, holds the file";
    who.close();

    // Polish letters cross the wire both ways into the WIN1250 database.
    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    fb::executeImmediate(app.db, app.tr, QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (?, ?)"), {1, text});
    app.tr.commit();
    fb::Sql back(&app.db, &app.tr);
    back.setSql(QStringLiteral("SELECT OPIS FROM T_DOK WHERE ID = 1"));
    back.execQuery();
    EXPECT_EQ(back.field(0).asString(), text);
    back.close();

    // The server checks rights by user name: the account was granted no UPDATE.
    try {
        fb::executeImmediate(app.db, app.tr, QStringLiteral("UPDATE T_DOK SET OPIS = 'x'"));
        FAIL() << "an update without the right must be refused";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.hasCode(fb::codes::no_priv)) << e.message().toStdString();
    }
}

TEST_F(ServerLogin, WrongCredentialsAreALoginErrorAndOpenNothing)
{
    struct Case {
        const char *what;
        QString user, password;
    };
    const Case cases[] = {
        {"application account, wrong password", server->appUser(), server->appPassword() + QStringLiteral("x")},
        {"application account, password in other letter case", server->appUser(), swapCase(server->appPassword())},
        {"administrator, wrong password", server->sysdbaUser(), server->appPassword()},
        {"unknown user", QStringLiteral("NIKT"), server->appPassword()},
        {"no password", server->appUser(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fb::Database db;
        db.setDatabaseName(name);
        db.setParams({QStringLiteral("user_name=") + c.user});
        if (!c.password.isEmpty())
            db.setParam(QStringLiteral("password"), c.password);
        try {
            db.open();
            ADD_FAILURE() << "the login must be refused";
        } catch (const fb::Error &e) {
            EXPECT_EQ(e.errorCode(), fb::codes::login) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(db.connected());
    }
}

} // namespace
