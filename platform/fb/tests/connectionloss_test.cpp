// A server that stops under an open connection and starts again: the failure says the
// connection is gone, the observer hears of it, and a connection that forgets the dead
// attachment keeps its datasets' rows and edits and attaches again at the next statement.
#include "testing/dbfixture.h"
#include "testing/fbserver.h"

#include <fb/database.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Checks which errors count as a lost connection, then plays a whole loss and recovery against a
// real server. The second test fills a database through a separate connection, opens a dataset
// with one unposted row, and stops the server. A plain statement and the dataset share one
// database object and transaction, so a single forgetLostConnection serves both. The same unposted
// row is posted twice: it fails while the server is away and goes through after the restart.
TEST(ConnectionLoss, TheEngineCodesOfAConnectionGoneAndNoOthers)
{
    struct Przypadek {
        std::vector<std::intptr_t> kody;
        bool utracone;
    };
    // Each case is built with the same SQL code -902, so only the engine codes can decide the
    // answer. The last case has no engine codes at all and must count as no loss.
    const Przypadek przypadki[] = {
        {{fb::codes::net_read_err}, true},
        {{fb::codes::net_write_err}, true},
        {{fb::codes::network_error, 335544734}, true},
        {{fb::codes::lost_db_connection}, true},
        {{fb::codes::att_shutdown}, true},
        {{fb::codes::lock_conflict}, false},
        {{fb::codes::io_error}, false},
        {{}, false},
    };
    for (const Przypadek &p : przypadki) {
        // front() on an empty vector is undefined, so the case without codes is traced as 0.
        SCOPED_TRACE(p.kody.empty() ? 0 : p.kody.front());
        EXPECT_EQ(fb::connectionLost(fb::Error(p.kody, -902, QStringLiteral("x"))), p.utracone);
    }
    EXPECT_FALSE(fb::connectionLost(std::runtime_error("x")));
}

TEST(ConnectionLoss, AForgottenConnectionKeepsItsRowsAndAttachesAgainOnceTheServerIsBack)
{
    testenv::FirebirdServer server;
    const QString name = server.databaseName(QStringLiteral("utrata.fdb"));
    {
        fb::Database admin;
        admin.setDatabaseName(name);
        admin.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server.sysdbaPassword()});
        admin.createDatabase();
        testenv::runScript(admin, QStringLiteral("CREATE TABLE T_DOK (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40));\n"
                                                 "INSERT INTO T_DOK VALUES (1, 'jeden');\n"
                                                 "INSERT INTO T_DOK VALUES (2, 'dwa');\n"));
        admin.close();
    }
    std::vector<QString> slyszane;
    // The setter hands back the observer it replaces; it is kept so that the end of the test can
    // install it again.
    const fb::ConnectionLossObserver poprzedni =
        fb::setConnectionLossObserver([&](const fb::Error &e) { slyszane.push_back(e.message()); });
    testenv::Connection c(name, QStringLiteral("SYSDBA"), server.sysdbaPassword());
    fb::UpdateSql upd;
    upd.insertSql = {QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (:ID, :OPIS)")};
    fb::Query q(&c.db, &c.tr);
    q.setSql(QStringLiteral("SELECT ID, OPIS FROM T_DOK ORDER BY ID"));
    q.setUpdateObject(&upd);
    q.open();
    // Going to the last row fetches everything, so both rows are in memory before the server
    // stops.
    q.last();
    ASSERT_EQ(q.recordCount(), 2);
    q.append();
    q.fieldByName(QStringLiteral("ID")).setValue(3);
    q.fieldByName(QStringLiteral("OPIS")).setValue(QStringLiteral("trzy"));

    server.stop();
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM T_DOK"));
    try {
        s.execQuery();
        FAIL() << "the stopped server answered";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(fb::connectionLost(e)) << e.message().toStdString();
    }
    EXPECT_FALSE(slyszane.empty());
    EXPECT_FALSE(c.db.testConnected());
    c.db.forgetLostConnection();
    EXPECT_TRUE(c.db.connectionLostSince());
    // The rows and the row being typed stay; the transaction is still its owner's.
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_TRUE(q.isEditing());
    EXPECT_TRUE(c.tr.inTransaction());
    // While the server is away the next statement fails as a lost connection again.
    slyszane.clear();
    // The failed post must leave the row in its insert state, because the same row is posted again
    // below.
    EXPECT_THROW(q.post(), fb::Error);
    EXPECT_FALSE(slyszane.empty());
    EXPECT_TRUE(q.isEditing());

    server.start();
    // The spy has to exist before post, since the attaching happens inside that call.
    QSignalSpy wrocilo(&c.db, &fb::Database::connectionRestored);
    q.post();
    c.tr.commit();
    EXPECT_EQ(wrocilo.count(), 1);
    EXPECT_FALSE(c.db.connectionLostSince());
    fb::setConnectionLossObserver(poprzedni);
    // A separate connection reads the table, which proves that the third row was committed and is
    // not merely held in the dataset's memory.
    testenv::Connection inny(name, QStringLiteral("SYSDBA"), server.sysdbaPassword());
    auto ile = fb::executeQuery(&inny.db, &inny.tr, QStringLiteral("SELECT LIST(OPIS, ',') FROM T_DOK"), {});
    ASSERT_TRUE(ile->open() && !ile->eof());
    EXPECT_EQ(ile->field(0).asString(), QStringLiteral("jeden,dwa,trzy"));
}

} // namespace
