// Saving a row that another connection changed meanwhile: statements made for a table write
// only what the edit changed and refuse a row that no longer holds what was read.
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>

#include <gtest/gtest.h>

#include <functional>

using namespace testenv;

namespace {

// Row 1 has every column filled, row 2 only ID and NUMER, so a test can start from a value that
// was read or from a NULL. restoreRows inserts the same two rows by hand, so a change to the data
// here has to be repeated there.
const char *kSchema = R"SQL(
CREATE TABLE T_DOK (
  ID INTEGER NOT NULL PRIMARY KEY,
  OPIS VARCHAR(40),
  NUMER VARCHAR(20),
  KWOTA NUMERIC(15,2),
  UWAGI BLOB SUB_TYPE 1 SEGMENT SIZE 80,
  ZMIENIL VARCHAR(10)
);
INSERT INTO T_DOK (ID, OPIS, NUMER, KWOTA, UWAGI, ZMIENIL) VALUES (1, 'stary opis', 'PK/1', 10.50, 'uwagi', 'ADAM');
INSERT INTO T_DOK (ID, OPIS, NUMER, KWOTA, UWAGI, ZMIENIL) VALUES (2, NULL, 'PK/2', NULL, NULL, NULL);
)SQL";

// Two connections to one copy of the database play two users. The query q on mine reads its rows
// in SetUp, so a change made through other afterwards leaves q holding old values, which is the
// situation the tests need. otherSets and stored commit at once, so other keeps no lock and no old
// view of the rows between steps.
class UpdateSqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyDatabase(templateFromScript(QStringLiteral("updatesql"), QString::fromUtf8(kSchema)), folder);
        mine = std::make_unique<Connection>(path);
        other = std::make_unique<Connection>(path);
        fb::UpdateSql::Table t;
        t.name = QStringLiteral("T_DOK");
        t.columns = QStringList{QStringLiteral("ID"), QStringLiteral("OPIS"), QStringLiteral("NUMER"),
                                QStringLiteral("KWOTA"), QStringLiteral("UWAGI"), QStringLiteral("ZMIENIL")};
        // ZMIENIL is written like the other columns but left out of the comparison, so a different
        // value stored there meanwhile does not refuse a save.
        t.unchecked = {QStringLiteral("ZMIENIL")};
        upd.reset(fb::UpdateSql::forTable(nullptr, QStringLiteral("updDok"), t));
        q = std::make_unique<fb::Query>(&mine->db, &mine->tr);
        q->setObjectName(QStringLiteral("queDok"));
        q->setSql(QStringLiteral("SELECT * FROM T_DOK ORDER BY ID"));
        q->setUpdateObject(upd.get());
        // The values read here are what a later post compares with. ORDER BY ID puts the query on
        // row 1, which is why tests that never call goTo edit that row.
        q->open();
    }
    void TearDown() override
    {
        // The query is closed before the transaction it reads in. A test stopped by a failed
        // assertion can leave either transaction open, hence the checks below.
        q->close();
        if (mine->tr.inTransaction())
            mine->tr.rollback();
        if (other->tr.inTransaction())
            other->tr.rollback();
    }
    // The other user's change, committed.
    void otherSets(const QString &assignment, int id = 1)
    {
        // The assignment goes into the SQL as text, so callers pass complete literals with their
        // quotes; only the id is bound as a parameter.
        fb::executeImmediate(other->db, other->tr,
                             QStringLiteral("UPDATE T_DOK SET ") + assignment + QStringLiteral(" WHERE ID = ?"), {id});
        other->tr.commit();
    }
    // The column may be any SQL expression: COUNT(*) gives "0" for a row that is gone, where a
    // plain column would have no record to read. NULL comes back as the text "<null>", so it
    // cannot be taken for an empty string.
    QString stored(const QString &column, int id = 1)
    {
        auto s = fb::executeQuery(&other->db, &other->tr,
                                  QStringLiteral("SELECT ") + column + QStringLiteral(" FROM T_DOK WHERE ID = ?"), {id});
        // The value is copied out before the commit ends the transaction that the statement reads
        // in.
        const QString v = s->field(0).isNull() ? QStringLiteral("<null>") : s->field(0).asString();
        other->tr.commit();
        return v;
    }
    // Puts both rows back between the cases of one test and makes q read them afresh. The
    // connection mine must have no uncommitted change in the table, or the DELETE would run into
    // its record lock.
    void restoreRows()
    {
        // The previous case may have stopped with its edit still open.
        if (q->isEditing())
            q->cancel();
        fb::executeImmediate(other->db, other->tr, QStringLiteral("DELETE FROM T_DOK"));
        fb::executeImmediate(other->db, other->tr, QStringLiteral(
            "INSERT INTO T_DOK (ID, OPIS, NUMER, KWOTA, UWAGI, ZMIENIL) VALUES (1, 'stary opis', 'PK/1', 10.50, 'uwagi', 'ADAM')"));
        // The columns left out become NULL, as in the second row of kSchema.
        fb::executeImmediate(other->db, other->tr, QStringLiteral("INSERT INTO T_DOK (ID, NUMER) VALUES (2, 'PK/2')"));
        other->tr.commit();
        q->close();
        q->open();
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test records the failure and runs
    // on.
    void goTo(int id) { ASSERT_TRUE(q->locate(QStringLiteral("ID"), id)); }
    void set(const char *field, const QVariant &v)
    {
        // An edit is begun only when none is open, so several calls gather in one edit and are
        // saved by one post.
        if (!q->isEditing())
            q->edit();
        q->fieldByName(QLatin1String(field)).setValue(v);
    }

    // Members are destroyed from the last to the first: the query goes before the update object it
    // points to, then the connections, and the folder with the database file last.
    TempFolder folder;
    QString path;
    std::unique_ptr<Connection> mine, other;
    std::unique_ptr<fb::UpdateSql> upd;
    std::unique_ptr<fb::Query> q;
};

TEST_F(UpdateSqlTest, TheStatementsOfATableAddressTheRowByItsKey)
{
    EXPECT_EQ(upd->objectName(), QStringLiteral("updDok"));
    // ID stands in the SET list too, so the WHERE needs the key as it was read, :OLD_ID; otherwise
    // a changed key would look for a row that does not exist yet.
    EXPECT_EQ(upd->modifySql.join(QLatin1Char(' ')),
              QStringLiteral("UPDATE T_DOK SET ID = :ID, OPIS = :OPIS, NUMER = :NUMER, KWOTA = :KWOTA, UWAGI = :UWAGI, "
                             "ZMIENIL = :ZMIENIL WHERE ID = :OLD_ID"));
    EXPECT_EQ(upd->deleteSql.join(QLatin1Char(' ')), QStringLiteral("DELETE FROM T_DOK WHERE ID = :OLD_ID"));
    EXPECT_EQ(upd->refreshSql.join(QLatin1Char(' ')), QStringLiteral("SELECT * FROM T_DOK WHERE ID = :ID"));
    ASSERT_NE(upd->table(), nullptr);

    fb::UpdateSql copy;
    copy.copyFrom(*upd);
    EXPECT_EQ(copy.modifySql, upd->modifySql);
    ASSERT_NE(copy.table(), nullptr);
    EXPECT_EQ(copy.table()->name, QStringLiteral("T_DOK"));
    // Replacing modifySql alone is enough to make table() null, although the copied table
    // description was there a moment ago.
    copy.modifySql = {QStringLiteral("UPDATE T_DOK SET OPIS = :OPIS WHERE ID = :OLD_ID")};
    EXPECT_EQ(copy.table(), nullptr) << "a modify statement written by hand runs as written";

    // Inserting and deleting go through the made statements.
    q->append();
    set("ID", 3);
    set("OPIS", QStringLiteral("nowy"));
    q->post();
    mine->tr.commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("OPIS"), 3), QStringLiteral("nowy"));
    // The query still stands on the row just inserted, so this deletes ID 3, as the count of 0
    // confirms.
    q->deleteRecord();
    mine->tr.commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("COUNT(*)"), 3), QStringLiteral("0"));
}

// The query read NUMER as 'PK/1', and modifySql names every column. Run as it stands, it would put
// 'PK/1' back over 'PK/9'; the test passes only if post writes just the changed fields and then
// reads the row again.
TEST_F(UpdateSqlTest, AChangeOfAnotherFieldMeanwhileIsKeptBesideMine)
{
    otherSets(QStringLiteral("NUMER = 'PK/9'"));
    set("OPIS", QStringLiteral("mój opis"));
    set("ZMIENIL", QStringLiteral("EWA"));
    q->post();
    mine->tr.commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("OPIS")), QStringLiteral("mój opis"));
    EXPECT_EQ(stored(QStringLiteral("NUMER")), QStringLiteral("PK/9")) << "the other user's change stays";
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), QStringLiteral("PK/9")) << "and shows after the save";
    EXPECT_EQ(stored(QStringLiteral("ZMIENIL")), QStringLiteral("EWA"));
}

TEST_F(UpdateSqlTest, ARowChangedInTheSameFieldIsNotWrittenAndIsReadAgain)
{
    struct Case {
        const char *name;
        int id;
        const char *field;
        QVariant mine;
        QString others;  // the other user's assignment
        QString column;  // what the table holds afterwards
        QString expected;
    };
    // The NULL cases go both ways: row 2 is read with OPIS NULL and gets 'jego', row 1 is read
    // with KWOTA 10.50 and becomes NULL. NULL therefore has to count as a value of its own in the
    // comparison.
    const Case cases[] = {
        {"text", 1, "OPIS", QStringLiteral("mój opis"), QStringLiteral("OPIS = 'jego opis'"), QStringLiteral("OPIS"),
         QStringLiteral("jego opis")},
        {"null read, value written meanwhile", 2, "OPIS", QStringLiteral("mój"), QStringLiteral("OPIS = 'jego'"),
         QStringLiteral("OPIS"), QStringLiteral("jego")},
        {"value read, emptied meanwhile", 1, "KWOTA", 99, QStringLiteral("KWOTA = NULL"), QStringLiteral("KWOTA"),
         QStringLiteral("<null>")},
        {"blob", 1, "UWAGI", QStringLiteral("moje uwagi"), QStringLiteral("UWAGI = 'jego uwagi'"), QStringLiteral("UWAGI"),
         QStringLiteral("jego uwagi")},
        {"row deleted", 1, "OPIS", QStringLiteral("mój opis"), QString(), QStringLiteral("COUNT(*)"), QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restoreRows();
        // The order matters: q reads the row, the other user changes it, and only then does the
        // edit begin, on values that are already old.
        goTo(c.id);
        // An empty assignment means that the other user deletes the row. The DELETE names ID 1, so
        // such a case must use that id.
        if (c.others.isEmpty()) {
            fb::executeImmediate(other->db, other->tr, QStringLiteral("DELETE FROM T_DOK WHERE ID = 1"));
            other->tr.commit();
        } else {
            otherSets(c.others, c.id);
        }
        set(c.field, c.mine);
        EXPECT_THROW(q->post(), fb::RowChangedError);
        EXPECT_EQ(q->state(), fb::DataSetState::Edit) << "the edit stays until the window decides";
        // Committing after the refused post brings to light anything it might have written, since
        // stored reads through the other connection.
        mine->tr.commitRetaining();
        EXPECT_EQ(stored(c.column, c.id), c.expected) << "nothing was written";
        // The refresh also gives up the open edit: the state goes from Edit to Browse even when
        // the row is gone and the result is false.
        const bool found = q->refreshRecord();
        EXPECT_EQ(q->state(), fb::DataSetState::Browse);
        if (c.column != QLatin1String("COUNT(*)")) {
            EXPECT_TRUE(found);
            const fb::Field &f = q->fieldByName(QLatin1String(c.field));
            EXPECT_EQ(f.isNull() ? QStringLiteral("<null>") : f.asString(), c.expected) << "the stored value shows";
        } else {
            EXPECT_FALSE(found) << "a deleted row cannot be read again";
        }
    }
}

TEST_F(UpdateSqlTest, WhatNeedsNoWriteIsNoConflict)
{
    // The other user already set what I set; a column written but never compared; a save
    // that changes nothing.
    otherSets(QStringLiteral("OPIS = 'wspólny', ZMIENIL = 'OLA'"));
    set("OPIS", QStringLiteral("wspólny"));
    set("ZMIENIL", QStringLiteral("EWA"));
    // OPIS was read as 'stary opis' and now holds 'wspólny', but that is also the new value, so
    // nothing is lost. ZMIENIL went from 'ADAM' to 'OLA' and is overwritten with 'EWA', because it
    // is unchecked.
    EXPECT_NO_THROW(q->post());
    mine->tr.commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("ZMIENIL")), QStringLiteral("EWA"));

    otherSets(QStringLiteral("NUMER = 'PK/7'"));
    q->edit();
    set("KWOTA", q->fieldByName(QStringLiteral("KWOTA")).value());
    // KWOTA was given the value it already had, so no field differs from what was read. The old
    // NUMER held by q must not reach the table.
    EXPECT_NO_THROW(q->post());
    mine->tr.commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("NUMER")), QStringLiteral("PK/7"));
}

// This statement compares nothing but the key, so an UPDATE that finds no row is the only sign of
// a conflict, and post has to report it.
TEST_F(UpdateSqlTest, AHandWrittenModifyOfAVanishedRowFails)
{
    fb::UpdateSql reczne;
    reczne.modifySql = {QStringLiteral("UPDATE T_DOK SET OPIS = :OPIS WHERE ID = :OLD_ID")};
    q->setUpdateObject(&reczne);
    fb::executeImmediate(other->db, other->tr, QStringLiteral("DELETE FROM T_DOK WHERE ID = 1"));
    other->tr.commit();
    set("OPIS", QStringLiteral("mój opis"));
    EXPECT_THROW(q->post(), fb::RowChangedError);
    q->cancel();
    // The update object above is local to this test, while TearDown still uses q, so q gets the
    // fixture's object back before the local one is destroyed.
    q->setUpdateObject(upd.get());
}

} // namespace
