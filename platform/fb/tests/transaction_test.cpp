// Transactions on one attachment behave as their parameters say.
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/updatesql.h>

#include <gtest/gtest.h>

#include <functional>

using namespace testenv;

namespace {

const char *kSchema = R"SQL(
CREATE TABLE T_DOK (ID INTEGER NOT NULL PRIMARY KEY, OPIS VARCHAR(40));
INSERT INTO T_DOK VALUES (1, 'jeden');
INSERT INTO T_DOK VALUES (2, 'dwa');
INSERT INTO T_DOK VALUES (3, 'trzy');
)SQL";

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = std::make_unique<Connection>(copyDatabase(templateFromScript(QStringLiteral("tr"), QString::fromUtf8(kSchema)), folder));
    }
    int count(fb::Transaction &tr)
    {
        fb::Sql s(&conn->db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM T_DOK"));
        s.execQuery();
        return s.field(0).asInteger();
    }
    void insert(fb::Transaction &tr, int id)
    {
        fb::executeImmediate(*tr.defaultDatabase(), tr, QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (?, 'nowy')"), {id});
    }
    TempFolder folder;
    std::unique_ptr<Connection> conn;
};

TEST_F(TransactionTest, ReadCommittedSeesCommitsAndSnapshotDoesNot)
{
    fb::Transaction writer(&conn->db);
    writer.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    fb::Transaction snapshot(&conn->db);
    snapshot.setParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    EXPECT_EQ(count(snapshot), 3);
    EXPECT_EQ(count(conn->tr), 3);

    insert(writer, 10);
    EXPECT_EQ(count(conn->tr), 3) << "uncommitted rows stay invisible";
    writer.commit();
    EXPECT_EQ(count(conn->tr), 4) << "read committed sees the commit";
    EXPECT_EQ(count(snapshot), 3) << "a snapshot keeps its view";
    snapshot.commit();
    EXPECT_EQ(count(snapshot), 4) << "a new snapshot sees it";
}

TEST_F(TransactionTest, NowaitReportsALockConflictAtOnce)
{
    fb::Transaction a(&conn->db), b(&conn->db);
    a.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    b.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    fb::executeImmediate(conn->db, a, QStringLiteral("UPDATE T_DOK SET OPIS = 'a' WHERE ID = 1"));
    try {
        fb::executeImmediate(conn->db, b, QStringLiteral("UPDATE T_DOK SET OPIS = 'b' WHERE ID = 1"));
        FAIL() << "the second writer must be refused";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.hasCode(fb::codes::lock_conflict) || e.hasCode(fb::codes::deadlock) || e.hasCode(fb::codes::update_conflict));
    }
    a.rollback();
}

TEST_F(TransactionTest, CommitRetainingKeepsAnOpenCursorAndHardCommitClosesIt)
{
    fb::Query q(&conn->db, &conn->tr);
    q.setSql(QStringLiteral("SELECT ID FROM T_DOK ORDER BY ID"));
    q.open();
    insert(conn->tr, 20);
    conn->tr.commitRetaining();
    ASSERT_TRUE(q.active());
    q.next();
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 3) << "the cursor goes on after commit retaining";
    conn->tr.commit();
    EXPECT_FALSE(q.active()) << "a hard commit ends the cursor and the dataset with it";
    EXPECT_EQ(count(conn->tr), 4);
}

// The engine's oldest active and oldest snapshot (the oldest any garbage collection must keep,
// which a retaining end does not move) and its next transaction, read where nothing is held.
struct Liczniki {
    qint64 oldestActive, oldestSnapshot, next;
};
Liczniki liczniki(fb::Database &db)
{
    fb::Transaction ro(&db);
    ro.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    auto s = fb::executeQuery(&db, &ro, QStringLiteral("SELECT MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    const Liczniki l{s->field(0).asInt64(), s->field(1).asInt64(), s->field(2).asInt64()};
    s.reset();
    ro.commit();
    return l;
}

const QStringList kPiszaca = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
// More rows than an end reads ahead, so that the dataset is still reading.
const QString kDlugi = QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS ID FROM RDB$DATABASE UNION ALL "
                                      "SELECT ID + 1 FROM N WHERE ID < 500) SELECT ID FROM N");

// A window saving row after row with retaining commits held the oldest active transaction at
// its first save for as long as it stayed open.
TEST_F(TransactionTest, RetainLimitEndsTheChainForRealAndTheDatasetsStayOnTheirRows)
{
    fb::Transaction tr(&conn->db);
    tr.setParams(kPiszaca);
    tr.setRetainLimit(3);
    fb::Query czytany(&conn->db, &tr), caly(&conn->db, &tr), krotki(&conn->db, &tr);
    krotki.setSql(QStringLiteral("SELECT ID FROM T_DOK ORDER BY ID"));
    krotki.open();
    czytany.setSql(kDlugi);
    caly.setSql(QStringLiteral("SELECT ID FROM T_DOK ORDER BY ID"));
    czytany.open();
    czytany.next();
    caly.open();
    caly.last();
    ASSERT_FALSE(czytany.allFetched());
    const qint64 poczatek = liczniki(conn->db).oldestSnapshot;

    insert(tr, 50);
    tr.commitRetaining();
    insert(tr, 51);
    tr.commitRetaining();
    EXPECT_EQ(tr.retainCount(), 2);
    EXPECT_EQ(liczniki(conn->db).oldestSnapshot, poczatek) << "two retaining ends keep the chain";

    insert(tr, 52);
    tr.commitRetaining();
    EXPECT_EQ(tr.retainCount(), 0);
    EXPECT_GT(liczniki(conn->db).oldestSnapshot, poczatek) << "the third ends it for real";
    EXPECT_TRUE(tr.inTransaction()) << "to its owner it goes on, as after a retaining end";
    ASSERT_TRUE(czytany.active());
    EXPECT_EQ(czytany.recNo(), 2) << "the dataset still reading reopened on its row";
    EXPECT_EQ(czytany.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    ASSERT_TRUE(caly.active());
    EXPECT_EQ(caly.recordCount(), 3) << "a dataset with all its rows keeps them as they were";
    EXPECT_EQ(caly.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    ASSERT_TRUE(krotki.active());
    EXPECT_TRUE(krotki.allFetched()) << "a short result is read to its end, not reopened";
    EXPECT_EQ(krotki.recordCount(), 6) << "with the rows committed since it opened";
    EXPECT_EQ(count(tr), 6);
}

TEST_F(TransactionTest, AnEditedDatasetWithRowsToReadPutsTheRealEndOffUntilItIsPosted)
{
    fb::Transaction tr(&conn->db);
    tr.setParams(kPiszaca);
    tr.setRetainLimit(1);
    fb::UpdateSql upd;
    upd.modifySql = {QStringLiteral("UPDATE T_DOK SET OPIS = :OPIS WHERE ID = :OLD_ID")};
    fb::Query q(&conn->db, &tr);
    q.setUpdateObject(&upd);
    q.setSql(QStringLiteral("SELECT d.ID, d.OPIS FROM T_DOK d CROSS JOIN (") + kDlugi + QStringLiteral(") n ORDER BY d.ID, n.ID"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("OPIS")).setValue(QStringLiteral("zmiana"));
    insert(tr, 60);
    tr.commitRetaining();
    EXPECT_TRUE(q.isEditing()) << "the edit survives";
    EXPECT_EQ(tr.retainCount(), 1) << "the end was retaining";
    q.post();
    EXPECT_TRUE(tr.hasChanges());
    tr.commitRetaining();
    EXPECT_EQ(tr.retainCount(), 0) << "posted: the end is real";
    EXPECT_FALSE(tr.hasChanges());
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.fieldByName(QStringLiteral("OPIS")).asString(), QStringLiteral("zmiana"));

    // A statement's open cursor cannot be kept across an end at all.
    fb::Sql s(&conn->db, &tr);
    s.setSql(QStringLiteral("SELECT ID FROM T_DOK"));
    s.execQuery();
    EXPECT_FALSE(tr.tryCommitKeepingData());
    EXPECT_TRUE(s.open());
}

// A list read in the transaction it saves in kept that transaction alive while it was shown.
TEST_F(TransactionTest, ADatasetReadingInAReadOnlyTransactionLetsItsWriterEndForReal)
{
    fb::Transaction pisz(&conn->db), czytaj(&conn->db);
    pisz.setParams(kPiszaca);
    czytaj.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                      QStringLiteral("read")});
    EXPECT_TRUE(czytaj.readOnly());
    EXPECT_FALSE(pisz.readOnly());
    fb::UpdateSql upd;
    upd.modifySql = {QStringLiteral("UPDATE T_DOK SET OPIS = :OPIS WHERE ID = :OLD_ID")};
    fb::Query q(&conn->db, &pisz);
    q.setReadTransaction(&czytaj);
    q.setUpdateObject(&upd);
    q.setSql(QStringLiteral("SELECT ID, OPIS FROM T_DOK ORDER BY ID"));
    q.open();
    EXPECT_FALSE(pisz.inTransaction()) << "reading does not start the writer";
    q.edit();
    q.fieldByName(QStringLiteral("OPIS")).setValue(QStringLiteral("nowy opis"));
    q.post();
    ASSERT_TRUE(pisz.inTransaction());
    EXPECT_EQ(q.transaction(), &pisz);
    pisz.commit();
    ASSERT_TRUE(q.active()) << "the rows stay after the writer's real end";
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    const Liczniki l = liczniki(conn->db);
    EXPECT_EQ(l.oldestActive, l.next) << "an open read-only read-committed cursor holds nothing";
    EXPECT_EQ(l.oldestSnapshot, l.next);
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("OPIS")).asString(), QStringLiteral("nowy opis"));
}

TEST_F(TransactionTest, RollbackAndRollbackRetainingDiscard)
{
    insert(conn->tr, 30);
    conn->tr.rollbackRetaining();
    EXPECT_TRUE(conn->tr.inTransaction());
    EXPECT_EQ(count(conn->tr), 3);
    insert(conn->tr, 31);
    conn->tr.rollback();
    EXPECT_FALSE(conn->tr.inTransaction());
    EXPECT_EQ(count(conn->tr), 3);
}

TEST_F(TransactionTest, DefaultActionAppliesWhenTheConnectionCloses)
{
    const QString path = conn->db.databaseName();
    {
        fb::Transaction keep(&conn->db);
        keep.setDefaultAction(fb::Transaction::Action::CommitRetaining);
        insert(keep, 40);
        fb::Transaction drop(&conn->db);
        drop.setDefaultAction(fb::Transaction::Action::RollbackRetaining);
        insert(drop, 41);
        conn->db.close();
        EXPECT_FALSE(keep.inTransaction());
        EXPECT_FALSE(drop.inTransaction());
    }
    Connection again(path);
    fb::Sql s(&again.db, &again.tr);
    s.setSql(QStringLiteral("SELECT LIST(ID) FROM T_DOK WHERE ID >= 40"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), QStringLiteral("40"));
}

TEST_F(TransactionTest, AUnitOfWorkLandsOnlyWhenCommitted)
{
    const QString path = conn->db.databaseName();
    struct Przerwane : std::runtime_error { using std::runtime_error::runtime_error; };
    // Two rows of one change, the way out taken after the first; the database of the work goes
    // with the block (closing with the transaction active) or stays.
    enum class Wyjscie { Return, Throw, Commit };
    auto work = [&](Wyjscie wyjscie, bool closeDatabase, int id) {
        fb::Transaction tr;
        fb::Database db; // goes first, closing with the transaction active
        if (closeDatabase) {
            db.setDatabaseName(path);
            db.setParams(conn->db.params());
            db.open();
        }
        tr.setDefaultDatabase(closeDatabase ? &db : &conn->db);
        insert(tr, id);
        if (wyjscie == Wyjscie::Return)
            return;
        if (wyjscie == Wyjscie::Throw)
            throw Przerwane("przerwane");
        insert(tr, id + 1);
        tr.commit();
    };
    struct Przypadek {
        Wyjscie wyjscie;
        bool closeDatabase;
        int id;
        int expected;
        const char *what;
    };
    const Przypadek przypadki[] = {
        {Wyjscie::Return, false, 50, 3, "an early return leaves nothing"},
        {Wyjscie::Return, true, 52, 3, "an early return with the database closing leaves nothing"},
        {Wyjscie::Throw, false, 54, 3, "an exception leaves nothing"},
        {Wyjscie::Throw, true, 56, 3, "an exception with the database closing leaves nothing"},
        {Wyjscie::Commit, false, 58, 5, "a committed change lands whole"},
    };
    for (const Przypadek &p : przypadki) {
        if (p.wyjscie == Wyjscie::Throw)
            EXPECT_THROW(work(p.wyjscie, p.closeDatabase, p.id), Przerwane);
        else
            work(p.wyjscie, p.closeDatabase, p.id);
        fb::Transaction check(&conn->db);
        EXPECT_EQ(count(check), p.expected) << p.what;
    }

    // An owner that asks for the commit on its end gets it, also inside a catch block, but
    // never while an exception unwinds the stack.
    try {
        throw Przerwane("obsłużone");
    } catch (const Przerwane &) {
        fb::Transaction tr(&conn->db);
        tr.setDefaultAction(fb::Transaction::Action::Commit);
        insert(tr, 70);
    }
    EXPECT_THROW(([&] {
                     fb::Transaction tr(&conn->db);
                     tr.setDefaultAction(fb::Transaction::Action::Commit);
                     insert(tr, 71);
                     throw Przerwane("przerwane");
                 }()),
                 Przerwane);
    fb::Transaction check(&conn->db);
    EXPECT_EQ(count(check), 6);
}

// A commit the database refuses leaves none of its work behind: the transaction's next commit,
// whichever end it takes, stores only what came after.
QString refusingTemplate()
{
    return templateDatabase(QStringLiteral("tr-odmowa"), [](fb::Database &db) {
        runScript(db, QString::fromUtf8(kSchema));
        fb::Transaction tr(&db);
        for (const QString &sql : commitRefusal()) {
            fb::executeImmediate(db, tr, sql);
            tr.commit();
        }
    });
}

TEST(TransactionRefusedCommit, UndoesTheRefusedWorkWhicheverEndRefusedIt)
{
    const QString tpl = refusingTemplate();
    struct Przypadek {
        const char *what;
        int retainLimit;
        std::function<void(fb::Transaction &)> end;
    };
    const Przypadek przypadki[] = {
        {"commit", 0, [](fb::Transaction &t) { t.commit(); }},
        {"commit retaining", 0, [](fb::Transaction &t) { t.commitRetaining(); }},
        {"commit retaining at the retain limit", 1, [](fb::Transaction &t) { t.commitRetaining(); }},
        {"commit keeping data", 0, [](fb::Transaction &t) { t.commitKeepingData(); }},
        {"a unit of work", 0, [](fb::Transaction &t) { t.runRetained([] {}); }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.what);
        TempFolder folder;
        const QString path = copyDatabase(tpl, folder);
        Connection c(path);
        c.tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        c.tr.setRetainLimit(p.retainLimit);
        fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (80, 'odrzucony')"));
        refuseCommit(c.db, c.tr);
        try {
            p.end(c.tr);
            ADD_FAILURE() << "the commit must be refused";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(fb::errorText(e).contains(kCommitRefused)) << fb::errorText(e).toStdString();
        }
        EXPECT_TRUE(c.tr.inTransaction()) << "the owner's transaction goes on";
        EXPECT_EQ(runStatement(path, QStringLiteral("SELECT COUNT(*) FROM T_DOK WHERE ID = 80")).toInt(), 0);
        fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (81, 'przyjęty')"));
        c.tr.commit();
        QStringList rows;
        runStatement(path, QStringLiteral("SELECT ID FROM T_DOK WHERE ID >= 80"), {}, &rows);
        EXPECT_EQ(rows, QStringList{QStringLiteral("81")}) << "the next commit stores only what came after";
    }
}

// A row posted as a unit of work whose commit is refused goes back to the edit it came from, as
// typed: saving again stores it, and the buffer never shows what the database does not hold.
TEST(TransactionRefusedCommit, APostedRowGoesBackToItsEditAsTyped)
{
    TempFolder folder;
    const QString path = copyDatabase(refusingTemplate(), folder);
    Connection c(path);
    fb::Query q(&c.db, &c.tr);
    fb::UpdateSql upd;
    upd.insertSql = {QStringLiteral("INSERT INTO T_DOK (ID, OPIS) VALUES (:ID, :OPIS)")};
    upd.modifySql = {QStringLiteral("UPDATE T_DOK SET OPIS = :OPIS WHERE ID = :OLD_ID")};
    q.setUpdateObject(&upd);
    q.setSql(QStringLiteral("SELECT ID, OPIS FROM T_DOK ORDER BY ID"));
    q.open();
    auto stored = [&] {
        QStringList rows;
        runStatement(path, QStringLiteral("SELECT ID, OPIS FROM T_DOK ORDER BY ID"), {}, &rows);
        return rows;
    };
    auto buffered = [&] {
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << q.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char(' ') + q.fieldByName(QStringLiteral("OPIS")).asString();
        return rows;
    };
    const QStringList before = stored();
    const struct {
        const char *what;
        fb::DataSetState state;
        std::function<void()> type;
    } cases[] = {
        {"a new row", fb::DataSetState::Insert,
         [&] {
             q.append();
             q.fieldByName(QStringLiteral("ID")).setValue(9);
             q.fieldByName(QStringLiteral("OPIS")).setValue(QStringLiteral("nowy"));
         }},
        {"a changed row", fb::DataSetState::Edit,
         [&] {
             q.first();
             q.edit();
             q.fieldByName(QStringLiteral("OPIS")).setValue(QStringLiteral("zmieniony"));
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        k.type();
        const QString typed = q.fieldByName(QStringLiteral("OPIS")).asString();
        refuseCommit(c.db, c.tr);
        EXPECT_THROW(c.tr.postRetained(q), fb::Error);
        EXPECT_EQ(q.state(), k.state);
        EXPECT_EQ(q.fieldByName(QStringLiteral("OPIS")).asString(), typed);
        c.tr.commitRetaining();
        EXPECT_EQ(stored(), before) << "the next commit stores nothing of it";
        c.tr.postRetained(q);
        EXPECT_EQ(q.state(), fb::DataSetState::Browse);
        EXPECT_EQ(stored(), buffered()) << "saved again, it is stored as shown";
        runStatement(path, QStringLiteral("UPDATE T_DOK SET OPIS = 'jeden' WHERE ID = 1"));
        runStatement(path, QStringLiteral("DELETE FROM T_DOK WHERE ID = 9"));
        q.close();
        q.open();
    }
}

// A row deleted as a unit of work whose commit is refused comes back where it stood: the buffer
// never lacks a row the database holds, and deleting again deletes it.
TEST(TransactionRefusedCommit, ADeletedRowComesBackWhereItStood)
{
    TempFolder folder;
    const QString path = copyDatabase(refusingTemplate(), folder);
    Connection c(path);
    fb::Query q(&c.db, &c.tr);
    fb::UpdateSql upd;
    upd.deleteSql = {QStringLiteral("DELETE FROM T_DOK WHERE ID = :OLD_ID")};
    q.setUpdateObject(&upd);
    q.setSql(QStringLiteral("SELECT ID, OPIS FROM T_DOK ORDER BY ID"));
    q.open();
    q.next();
    refuseCommit(c.db, c.tr);
    EXPECT_THROW(c.tr.deleteRetained(q), fb::Error);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 2) << "the row is current again";
    QStringList ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.fieldByName(QStringLiteral("ID")).asString();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    c.tr.commitRetaining();
    EXPECT_EQ(runStatement(path, QStringLiteral("SELECT COUNT(*) FROM T_DOK")).toInt(), 3);
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));
    c.tr.deleteRetained(q);
    EXPECT_EQ(runStatement(path, QStringLiteral("SELECT LIST(ID) FROM T_DOK")).toString(), QStringLiteral("1,3"));
}

TEST_F(TransactionTest, SavepointKeepsOrUndoesOnlyTheWorkSinceItWasSet)
{
    insert(conn->tr, 60);
    {
        fb::Savepoint sp(conn->tr);
        insert(conn->tr, 61);
        sp.release();
        EXPECT_FALSE(sp.pending());
    }
    {
        fb::Savepoint outer(conn->tr);
        insert(conn->tr, 62);
        {
            fb::Savepoint inner(conn->tr);
            insert(conn->tr, 63);
            EXPECT_NE(inner.name(), outer.name());
        } // unreleased: 63 goes
        EXPECT_EQ(count(conn->tr), 6);
        outer.rollback(); // 62 goes
        EXPECT_THROW(outer.release(), fb::Error) << "a savepoint ends once";
    }
    EXPECT_EQ(count(conn->tr), 5);
    EXPECT_TRUE(conn->tr.inTransaction()) << "the transaction goes on";

    // A failed statement inside leaves the transaction usable after the rollback.
    {
        fb::Savepoint sp(conn->tr);
        insert(conn->tr, 64);
        EXPECT_THROW(insert(conn->tr, 1), fb::Error);
        sp.rollback();
    }
    conn->tr.commit();
    EXPECT_EQ(count(conn->tr), 5);

    // Once its transaction has committed (retaining or not), a savepoint has nothing left
    // to undo: rolling back is an error, never a silent success.
    for (bool retaining : {true, false}) {
        fb::Savepoint sp(conn->tr);
        insert(conn->tr, retaining ? 65 : 66);
        retaining ? conn->tr.commitRetaining() : conn->tr.commit();
        EXPECT_THROW(sp.rollback(), fb::Error);
    }
    EXPECT_EQ(count(conn->tr), 7);
}

TEST_F(TransactionTest, UnknownParameterAndUnopenedDatabaseAreClearErrors)
{
    fb::Transaction t(&conn->db);
    t.setParams({QStringLiteral("read_comitted")});
    EXPECT_THROW(t.start(), fb::Error);
    fb::Database closed;
    closed.setDatabaseName(folder.file(QStringLiteral("brak.fdb")));
    fb::Transaction t2(&closed);
    EXPECT_THROW(t2.start(), fb::Error);
    EXPECT_THROW(closed.open(), fb::Error);
    EXPECT_FALSE(closed.connected());
}

TEST(DatabaseName, SplitsHostPortAndPath)
{
    struct Case { const char *name, *host, *path; };
    const Case cases[] = {
        {"/srv/kelm/firma.fdb", "", "/srv/kelm/firma.fdb"},
        {"localhost:/srv/kelm/firma.fdb", "localhost", "/srv/kelm/firma.fdb"},
        {"10.0.0.5/3051:/srv/firma.fdb", "10.0.0.5/3051", "/srv/firma.fdb"},
        {"c:\\dane\\firma.gdb", "", "c:\\dane\\firma.gdb"},
        {"serwer:c:\\dane\\firma.gdb", "serwer", "c:\\dane\\firma.gdb"},
    };
    for (const Case &c : cases) {
        QString host, path;
        fb::Database::splitName(QString::fromUtf8(c.name), &host, &path);
        EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.name;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.name;
    }
}

} // namespace
