// Rows, fields, navigation and editing of the data-access layer against real embedded databases.
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/params.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>

#include <gtest/gtest.h>

using namespace testenv;

namespace {

// Builds one small schema with five seeded rows and runs the data-access classes against private
// copies of it. The fixture copies the template database and opens a connection for each test, so
// a test may change rows without disturbing another. Datasets read through a query and write
// through the statements of a separate update object, while plain statements often check the
// result in the same transaction. The expected numbers below rest on the seeded balances 10.50,
// 20, 0, -1.25 and 5 for IDs 1 to 5, so a changed seed row breaks many tests.
const char *kSchema = R"SQL(
CREATE DOMAIN KWOTA AS NUMERIC(15,2) DEFAULT 0;
CREATE TABLE T_KONTA (
  ID INTEGER NOT NULL PRIMARY KEY,
  NAZWA VARCHAR(40),
  SALDO KWOTA,
  KURS NUMERIC(15,4),
  WSP NUMERIC(18,10),
  DATA_OP DATE,
  CZAS TIMESTAMP,
  OPIS BLOB SUB_TYPE 1 SEGMENT SIZE 80,
  OBRAZ BLOB SUB_TYPE 0,
  FLAGA BOOLEAN
);
CREATE TABLE T_KWOTY (ID INTEGER NOT NULL PRIMARY KEY, KWOTA NUMERIC(15,2));
CREATE GENERATOR GEN_T_KONTA_ID;
CREATE EXCEPTION E_ZABLOKOWANE 'Konto jest zablokowane';
SET TERM ^ ;
CREATE TRIGGER T_KONTA_BU FOR T_KONTA BEFORE UPDATE AS
BEGIN
  IF (NEW.NAZWA = 'BLOKADA') THEN EXCEPTION E_ZABLOKOWANE;
END^
SET TERM ; ^
INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (1, 'Lis', 10.50);
INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (2, 'Łoś', 20);
INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (3, 'Żuraw', 0);
INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (4, 'Źrebię', -1.25);
INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (5, 'zając', 5);
)SQL";

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyDatabase(templateFromScript(QStringLiteral("dataset"), QString::fromUtf8(kSchema)), folder);
        conn = std::make_unique<Connection>(path);
    }
    // The fixture owns one query at a time. A second call destroys the query of the first, so a
    // reference taken earlier must not be used after it.
    fb::Query &query(const QString &sql)
    {
        q = std::make_unique<fb::Query>(&conn->db, &conn->tr);
        q->setObjectName(QStringLiteral("queTest"));
        q->setSql(sql);
        return *q;
    }
    // The statements are tied to T_KONTA, so the dataset has to deliver ID, NAZWA and SALDO for a
    // full write. The query gets only a raw pointer; the fixture keeps the update object, and a
    // second call replaces it.
    void useUpdates(fb::Query &query)
    {
        upd = std::make_unique<fb::UpdateSql>();
        // No select here returns a column OLD_ID; the prefix has to lead to the ID field for the
        // WHERE clause to find the row.
        upd->modifySql = {QStringLiteral("UPDATE T_KONTA SET NAZWA = :NAZWA, SALDO = :SALDO"),
                          QStringLiteral("WHERE ID = :OLD_ID")};
        upd->insertSql = {QStringLiteral("INSERT INTO T_KONTA (ID, NAZWA, SALDO) VALUES (:ID, :NAZWA, :SALDO)")};
        upd->deleteSql = {QStringLiteral("DELETE FROM T_KONTA WHERE ID = :OLD_ID")};
        query.setUpdateObject(upd.get());
    }
    // Collects the first column of each row as text. It reads in the test's own transaction, so it
    // also sees changes that are not committed yet.
    QStringList names(const QString &sql)
    {
        fb::Sql s(&conn->db, &conn->tr);
        s.setSql(sql);
        s.execQuery();
        QStringList out;
        // execQuery already stands on the first row, so the loop reads before it calls next; an
        // empty result gives an empty list.
        for (; !s.eof(); s.next())
            out << s.field(0).asString();
        return out;
    }

    // Members are destroyed in reverse order: the query goes before the connection it runs on, and
    // the connection before the folder that holds its database file.
    TempFolder folder;
    QString path;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<fb::Query> q;
    std::unique_ptr<fb::UpdateSql> upd;
};

TEST_F(DataSetTest, RecordNumbersAreRandomAccessAndCountGrowsWithFetching)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA FROM T_KONTA ORDER BY ID"));
    qq.open();
    EXPECT_EQ(qq.recNo(), 1);
    EXPECT_TRUE(qq.bof());
    EXPECT_LT(qq.recordCount(), 5) << "rows are fetched on demand";
    // Row 4 lies beyond what has been fetched, so the move has to read on to it; going back to row
    // 2 is then served from the rows kept.
    qq.setRecNo(4);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    qq.setRecNo(2);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    qq.last();
    EXPECT_TRUE(qq.eof());
    EXPECT_EQ(qq.recordCount(), 5);
    EXPECT_EQ(qq.recNo(), 5);
    qq.next();
    EXPECT_EQ(qq.recNo(), 5) << "next at the end stays on the last row";
    qq.first();
    // prior on the first row does not move; it only makes bof true again, and recNo stays 1.
    qq.prior();
    EXPECT_TRUE(qq.bof());
    EXPECT_EQ(qq.recNo(), 1);
}

TEST_F(DataSetTest, LocateFindsByValueWithOrWithoutCase)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    qq.open();
    EXPECT_FALSE(qq.locate(QStringLiteral("NAZWA"), QStringLiteral("ZAJĄC")));
    EXPECT_EQ(qq.recNo(), 1) << "a failed locate does not move";
    // The first flag ignores case, so ZAJĄC finds 'zając', which also needs the Polish letter Ą
    // folded. The second flag, used alone below, accepts a leading part: "Żu" finds 'Żuraw' in row
    // 3.
    EXPECT_TRUE(qq.locate(QStringLiteral("NAZWA"), QStringLiteral("ZAJĄC"), {true, false}));
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 5);
    EXPECT_TRUE(qq.locate(QStringLiteral("NAZWA"), QStringLiteral("Żu"), {false, true}));
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // The text "20" has to match the numeric balance 20.00 of row 2, so the comparison goes by the
    // column's value and not by its spelling.
    EXPECT_TRUE(qq.locate(QStringLiteral("SALDO"), QStringLiteral("20")));
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // Several key columns are separated by semicolons, and the values come as a list in the same
    // order.
    EXPECT_TRUE(qq.locate(QStringLiteral("ID;NAZWA"), QVariantList{1, QStringLiteral("Lis")}));
    EXPECT_EQ(qq.recNo(), 1);
    EXPECT_EQ(qq.lookup(QStringLiteral("ID"), {4}, QStringLiteral("NAZWA")).toString(), QStringLiteral("Źrebię"));
    EXPECT_EQ(qq.recNo(), 1) << "lookup does not move";
}

TEST_F(DataSetTest, BookmarksSurviveInsertsBeforeThem)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    useUpdates(qq);
    qq.open();
    // The mark is taken on ID 3 at position 3. The row inserted before the first one pushes it to
    // position 4, so a bookmark that held only a position would land on ID 2.
    qq.setRecNo(3);
    const auto mark = qq.bookmark();
    qq.first();
    qq.insert();
    qq.fieldByName(QStringLiteral("ID")).setAsInteger(100);
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("Nowe"));
    qq.post();
    ASSERT_TRUE(qq.bookmarkValid(mark));
    qq.gotoBookmark(mark);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(qq.recNo(), 4);
}

TEST_F(DataSetTest, EditInsertDeleteRoundTripThroughUpdateStatements)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    useUpdates(qq);
    qq.open();
    qq.edit();
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("Lis polarny"));
    // setText takes text as a user types it, with a space between thousands and a decimal comma.
    // The stored value is read back below as 1234.56.
    qq.fieldByName(QStringLiteral("SALDO")).setText(QStringLiteral("1 234,56"));
    qq.post();
    EXPECT_EQ(qq.state(), fb::DataSetState::Browse);
    qq.append();
    qq.fieldByName(QStringLiteral("ID")).setAsInteger(6);
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("Ćma"));
    qq.post();
    // Position 2 is ID 2. Once it is deleted, ID 3 moves into its place, and the final list holds
    // IDs 1, 3, 4, 5 and 6.
    qq.setRecNo(2);
    qq.deleteRecord();
    EXPECT_EQ(qq.fieldByName(QStringLiteral("ID")).asInteger(), 3) << "the next row becomes current";
    conn->tr.commit();

    EXPECT_EQ(names(QStringLiteral("SELECT NAZWA FROM T_KONTA ORDER BY ID")),
              (QStringList{QStringLiteral("Lis polarny"), QStringLiteral("Żuraw"), QStringLiteral("Źrebię"),
                           QStringLiteral("zając"), QStringLiteral("Ćma")}));
    EXPECT_EQ(names(QStringLiteral("SELECT SALDO FROM T_KONTA WHERE ID = 1")), QStringList{QStringLiteral("1234.56")});
}

TEST_F(DataSetTest, FailedPostKeepsTheRowInEditStateWithTheServersError)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    useUpdates(qq);
    qq.open();
    qq.edit();
    // This name makes the trigger T_KONTA_BU raise its exception, so the server refuses the whole
    // UPDATE, including the new balance 99.
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("BLOKADA"));
    qq.fieldByName(QStringLiteral("SALDO")).setAsString(QStringLiteral("99"));
    try {
        qq.post();
        FAIL() << "the trigger must refuse the change";
    } catch (const fb::Error &e) {
        EXPECT_EQ(e.errorCode(), fb::codes::except);
        EXPECT_EQ(e.exceptionName(), QStringLiteral("E_ZABLOKOWANE"));
        EXPECT_EQ(e.exceptionMessage(), QStringLiteral("Konto jest zablokowane"));
    }
    // The typed values must outlive the failed post so that the user can correct them; only cancel
    // brings the old ones back.
    EXPECT_EQ(qq.state(), fb::DataSetState::Edit);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("BLOKADA"));
    qq.cancel();
    EXPECT_EQ(qq.fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Lis"));
    EXPECT_EQ(names(QStringLiteral("SELECT SALDO FROM T_KONTA WHERE ID = 1")), QStringList{QStringLiteral("10.50")})
        << "nothing half-written";

    // ID 2 exists already, so the insert breaks the primary key. The dataset has to stay in
    // Insert, just as the failed update stayed in Edit.
    qq.insert();
    qq.fieldByName(QStringLiteral("ID")).setAsInteger(2);
    EXPECT_THROW(qq.post(), fb::Error);
    EXPECT_EQ(qq.state(), fb::DataSetState::Insert);
}

TEST_F(DataSetTest, ReadOnlyWithoutUpdateObjectAndRequiredFieldsChecked)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA FROM T_KONTA"));
    qq.open();
    // Without an update object there is nothing to write with, so both edit and a direct
    // assignment to a field must throw.
    EXPECT_FALSE(qq.canModify());
    EXPECT_THROW(qq.edit(), fb::Error);
    EXPECT_THROW(qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("x")), fb::Error);
    qq.close();

    // Adding fields of the data kind by hand replaces the default set: the select below returns
    // three columns, but the dataset shows only these two. Calculated and lookup fields, as in the
    // next test, are added to the defaults instead.
    fb::Field *id = qq.addField(QStringLiteral("ID"), fb::FieldType::Integer);
    id->required = true;
    qq.addField(QStringLiteral("NAZWA"), fb::FieldType::String, fb::FieldKind::Data, 40);
    useUpdates(qq);
    qq.setSql(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    qq.open();
    EXPECT_EQ(qq.fieldCount(), 2) << "only the persistent fields";
    qq.insert();
    // ID is left null although it is marked required, so post has to throw.
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("bez klucza"));
    EXPECT_THROW(qq.post(), fb::Error);
    qq.cancel();
}

TEST_F(DataSetTest, CalculatedAndLookupFields)
{
    fb::Query names(&conn->db, &conn->tr);
    names.setSql(QStringLiteral("SELECT ID, NAZWA FROM T_KONTA"));
    names.open();

    auto &qq = query(QStringLiteral("SELECT ID, SALDO FROM T_KWOTY_VIEW"));
    // This replaces the text given above before anything is opened, so the name T_KWOTY_VIEW,
    // which the schema does not have, never reaches the engine.
    qq.setSql(QStringLiteral("SELECT ID, SALDO, ID AS ID_KONTA FROM T_KONTA ORDER BY ID"));
    fb::Field *twice = qq.addField(QStringLiteral("PODWOJNE"), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    twice->scale = 2;
    fb::Field *name = qq.addField(QStringLiteral("NAZWA_KONTA"), fb::FieldType::String, fb::FieldKind::Lookup, 40);
    // The lookup takes ID_KONTA of the current row, finds the row of the other dataset whose ID
    // equals it, and shows that row's NAZWA. For row 4 that gives 'Źrebię'.
    name->lookupDataSet = &names;
    name->lookupKeyFields = QStringLiteral("ID");
    name->lookupResultField = QStringLiteral("NAZWA");
    name->keyFields = QStringLiteral("ID_KONTA");
    qq.onCalcFields = [](fb::DataSet &ds) {
        ds.fieldByName(QStringLiteral("PODWOJNE")).setAsDecimal(ds.fieldByName(QStringLiteral("SALDO")).asDecimal() * sys::Decimal(2, 0));
    };
    qq.open();
    EXPECT_EQ(qq.fieldCount(), 5) << "default fields and the two added ones";
    qq.setRecNo(4);
    // Decimal takes the unscaled number and the scale: the balance -1.25 doubled is -2.50, written
    // as -250 with scale 2.
    EXPECT_EQ(qq.fieldByName(QStringLiteral("PODWOJNE")).asDecimal(), sys::Decimal(-250, 2));
    EXPECT_EQ(qq.fieldByName(QStringLiteral("NAZWA_KONTA")).asString(), QStringLiteral("Źrebię"));
}

// A new row's totals show while it is typed, also as the first row of an empty result.
TEST_F(DataSetTest, CalculatedFieldsFollowARowBeingInserted)
{
    // The first condition matches no row, so the new row is the only one; the second returns all
    // five. Each pass builds a fresh query, so its fields and handler have to be set up again.
    for (const char *warunek : {"WHERE ID < 0", "WHERE ID > 0"}) {
        auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ") + QLatin1String(warunek));
        useUpdates(qq);
        fb::Field *twice = qq.addField(QStringLiteral("PODWOJNE"), fb::FieldType::Decimal, fb::FieldKind::Calculated);
        twice->scale = 2;
        qq.onCalcFields = [](fb::DataSet &ds) {
            const fb::Field &saldo = ds.fieldByName(QStringLiteral("SALDO"));
            // A new row starts with no balance, and the handler can run before one is typed, so
            // null is turned into 0.00 first.
            ds.fieldByName(QStringLiteral("PODWOJNE"))
                .setAsDecimal(saldo.isNull() ? sys::Decimal(0, 2) : saldo.asDecimal() * sys::Decimal(2, 0));
        };
        qq.open();
        qq.append();
        qq.fieldByName(QStringLiteral("SALDO")).setAsDecimal(sys::Decimal(1050, 2));
        // Nothing has been posted yet: setting 10.50 alone must run the calculation and give
        // 21.00.
        EXPECT_EQ(qq.fieldByName(QStringLiteral("PODWOJNE")).asDecimal(), sys::Decimal(2100, 2)) << warunek;
        qq.cancel();
    }
}

// A grid paints every row it shows: reading a row other than the current one must give
// that row's own calculated, lookup and get-text values and leave the dataset untouched.
TEST_F(DataSetTest, RowsReadWithoutMovingShowTheirOwnCalculatedValuesAndTheEditBuffer)
{
    fb::Query names(&conn->db, &conn->tr);
    names.setSql(QStringLiteral("SELECT ID, NAZWA FROM T_KONTA"));
    names.open();

    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    useUpdates(qq);
    fb::Field *twice = qq.addField(QStringLiteral("PODWOJNE"), fb::FieldType::Decimal, fb::FieldKind::Calculated);
    twice->scale = 2;
    fb::Field *rowNo = qq.addField(QStringLiteral("LP"), fb::FieldType::Integer, fb::FieldKind::Calculated);
    fb::Field *name = qq.addField(QStringLiteral("NAZWA_KONTA"), fb::FieldType::String, fb::FieldKind::Lookup, 40);
    name->lookupDataSet = &names;
    name->lookupKeyFields = QStringLiteral("ID");
    name->lookupResultField = QStringLiteral("NAZWA");
    name->keyFields = QStringLiteral("ID");
    qq.onCalcFields = [](fb::DataSet &ds) {
        ds.fieldByName(QStringLiteral("PODWOJNE")).setAsDecimal(ds.fieldByName(QStringLiteral("SALDO")).asDecimal() * sys::Decimal(2, 0));
        // The handler asks for the dataset's current row number, so it shows whether a row read
        // from outside is treated as current while it is calculated.
        ds.fieldByName(QStringLiteral("LP")).setAsInteger(ds.recNo());
    };
    int scrolls = 0, notifications = 0;
    qq.afterScroll = [&](fb::DataSet &) { ++scrolls; };
    qq.open();
    fb::Field &id = qq.fieldByName(QStringLiteral("ID"));
    fb::Field &nazwa = qq.fieldByName(QStringLiteral("NAZWA"));
    // The handler puts the row number in front of the text already formed. It reads recNo as well,
    // so a wrong current row would show in the prefix.
    nazwa.onGetText = [](fb::Field &f, QString &text, bool) { text = QStringLiteral("<%1>").arg(f.dataSet()->recNo()) + text; };
    QObject::connect(&qq, &fb::DataSet::dataChanged, [&](fb::Field *) { ++notifications; });
    QObject::connect(&qq, &fb::DataSet::rowMoved, [&] { ++notifications; });
    // Opening may have counted a scroll, so the counter starts again here and only the reads below
    // can raise it.
    scrolls = 0;

    // Opening fetched one row, and two more make three. The later request for ten gets only the
    // two that are left.
    ASSERT_EQ(qq.fetchRows(2), 2);
    EXPECT_EQ(qq.recordCount(), 3);
    EXPECT_EQ(qq.displayRowCount(), 3);
    // Display rows count from 0, while recNo counts from 1. Index 3 is therefore the fourth row,
    // and an unfetched one gives an invalid QVariant instead of being fetched.
    EXPECT_EQ(qq.valueAt(3, id), QVariant()) << "a row not fetched yet";
    EXPECT_EQ(qq.fetchRows(10), 2);
    EXPECT_TRUE(qq.allFetched());

    EXPECT_EQ(qq.valueAt(3, id).toInt(), 4);
    EXPECT_EQ(qq.displayTextAt(3, *twice), QStringLiteral("-2,50"));
    EXPECT_EQ(qq.displayTextAt(3, *rowNo), QStringLiteral("4")) << "the calculation sees the row as current";
    EXPECT_EQ(qq.displayTextAt(1, *name), QStringLiteral("Łoś"));
    EXPECT_EQ(qq.displayTextAt(4, nazwa), QStringLiteral("<5>zając"));
    // An index past the end or below zero gives empty text and does not throw.
    EXPECT_EQ(qq.displayTextAt(5, nazwa), QString());
    EXPECT_EQ(qq.displayTextAt(-1, nazwa), QString());

    EXPECT_EQ(qq.recNo(), 1);
    EXPECT_EQ(id.asInteger(), 1);
    // Reading other rows ran the calculation with their values, so row 1 must get its own back:
    // 10.50 doubled is 21.00.
    EXPECT_EQ(twice->asDecimal(), sys::Decimal(2100, 2)) << "the current row's calculated values come back";
    EXPECT_EQ(rowNo->asInteger(), 1);
    // A grid repaints on these signals, so a read that raised one could start the next repaint
    // without end.
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(notifications, 0);

    qq.setRecNo(2);
    qq.edit();
    nazwa.setAsString(QStringLiteral("Łoś zmieniony"));
    // Row 2 is being edited, and index 1 is that row, so the unsaved text is shown; index 2 still
    // gives the stored value.
    EXPECT_EQ(qq.displayTextAt(1, nazwa), QStringLiteral("<2>Łoś zmieniony")) << "the edit buffer";
    EXPECT_EQ(qq.valueAt(2, nazwa).toString(), QStringLiteral("Żuraw"));
    EXPECT_EQ(qq.state(), fb::DataSetState::Edit) << "still editing after reading another row";
    EXPECT_EQ(nazwa.asString(), QStringLiteral("Łoś zmieniony"));
    qq.cancel();

    // The new row shows before the current one; the rows after it count one further.
    qq.insert();
    id.setAsInteger(10);
    // The insert started on row 2, so the new row takes index 1 and the display has 5 + 1 = 6
    // rows. Index 2 now shows ID 2, and index 5 shows ID 5.
    EXPECT_EQ(qq.insertPosition(), 1);
    EXPECT_EQ(qq.displayRow(), 1);
    EXPECT_EQ(qq.displayRowCount(), 6);
    EXPECT_EQ(qq.valueAt(0, id).toInt(), 1);
    EXPECT_EQ(qq.valueAt(1, id).toInt(), 10);
    EXPECT_EQ(qq.valueAt(2, id).toInt(), 2);
    EXPECT_EQ(qq.valueAt(5, id).toInt(), 5);
    qq.cancel();
    // With no insert under way the position is -1, and the display goes back to five rows with ID
    // 2 current at index 1.
    EXPECT_EQ(qq.insertPosition(), -1);
    EXPECT_EQ(qq.displayRowCount(), 5);
    EXPECT_EQ(qq.displayRow(), 1);

    qq.append();
    EXPECT_EQ(qq.displayRow(), 5) << "appended rows show after every row";
    qq.cancel();
    qq.close();
    EXPECT_EQ(qq.displayRowCount(), 0);
    // A closed dataset has no rows to show, so its display row is -1 and not 0, which would mean
    // the first row.
    EXPECT_EQ(qq.displayRow(), -1);
}

TEST_F(DataSetTest, UnidirectionalKeepsOnlyTheCurrentRow)
{
    auto &qq = query(QStringLiteral("SELECT ID FROM T_KONTA ORDER BY ID"));
    qq.setUnidirectional(true);
    qq.open();
    int sum = 0, rows = 0;
    for (; !qq.eof(); qq.next()) {
        sum += qq.fieldByName(QStringLiteral("ID")).asInteger();
        ++rows;
    }
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(sum, 15);
    // recNo goes on counting although earlier rows are dropped, and prior has to throw because
    // there is no row left to go back to.
    EXPECT_EQ(qq.recNo(), 5);
    EXPECT_THROW(qq.prior(), fb::Error);
}

TEST_F(DataSetTest, DataSourceHearsMovesAndChangesAndNothingWhileDisabled)
{
    auto &qq = query(QStringLiteral("SELECT ID, NAZWA, SALDO FROM T_KONTA ORDER BY ID"));
    useUpdates(qq);
    fb::DataSource src;
    int rowEvents = 0;
    QStringList fieldEvents;
    // A null field means that the row as a whole may have changed; otherwise the signal names the
    // one field that did.
    QObject::connect(&src, &fb::DataSource::dataChanged, [&](fb::Field *f) {
        if (f) fieldEvents << f->fieldName(); else ++rowEvents;
    });
    src.setDataSet(&qq);
    qq.open();
    rowEvents = 0;
    qq.next();
    EXPECT_GE(rowEvents, 1);
    // Editing is started through the source, which is allowed because autoEdit is on by default;
    // switching it off at the end makes the same call return false.
    ASSERT_TRUE(src.edit());
    qq.fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("x"));
    EXPECT_EQ(fieldEvents, QStringList{QStringLiteral("NAZWA")});
    qq.cancel();
    // The edit and its cancel may have sent events, so the count starts again before notifications
    // are switched off.
    rowEvents = 0;
    qq.disableControls();
    qq.next();
    qq.next();
    EXPECT_EQ(rowEvents, 0);
    qq.enableControls();
    EXPECT_EQ(rowEvents, 1) << "one notification for the whole reload";
    src.autoEdit = false;
    EXPECT_FALSE(src.edit());
}

// An open query deleted with its owner, as a window deletes its children once its own part is
// gone, closes without a word: neither a source's listener nor the close handler hears it.
TEST_F(DataSetTest, AQueryDeletedWithItsOwnerClosesWithoutAWord)
{
    auto owner = std::make_unique<QObject>();
    auto *child = new fb::Query(&conn->db, &conn->tr, owner.get());
    child->setSql(QStringLiteral("SELECT ID, NAZWA FROM T_KONTA ORDER BY ID"));
    auto *source = new fb::DataSource(owner.get());
    source->setDataSet(child);
    child->open();
    ASSERT_TRUE(child->active());
    // The listeners are connected after open, so the events of opening are not counted and
    // anything heard comes from the deletion.
    int heard = 0;
    QObject::connect(source, &fb::DataSource::dataChanged, [&](fb::Field *) { ++heard; });
    child->afterClose = [&](fb::DataSet &) { ++heard; };
    // Deleting a QObject takes it off its parent's list, so the owner will not delete it a second
    // time.
    delete child;
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(source->dataSet(), nullptr);
}

TEST_F(DataSetTest, SqlStandsOnFirstRowAndReadsNullsWhenThereIsNone)
{
    fb::Sql s(&conn->db, &conn->tr);
    s.setSql(QStringLiteral("SELECT NAZWA, SALDO FROM T_KONTA WHERE ID = :ID"));
    // The lower-case name finds the parameter written as :ID, so parameter names are matched
    // without regard to case.
    s.paramByName(QStringLiteral("id")).setValue(2);
    s.execQuery();
    EXPECT_FALSE(s.eof());
    EXPECT_EQ(s.fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Łoś"));
    s.paramByName(QStringLiteral("ID")).setValue(999);
    s.execQuery();
    EXPECT_TRUE(s.eof());
    // Without a row the columns still exist and read as null, and a null decimal gives zero. Only
    // a column that the statement does not have throws.
    EXPECT_TRUE(s.fieldByName(QStringLiteral("NAZWA")).isNull());
    EXPECT_EQ(s.fieldByName(QStringLiteral("SALDO")).asDecimal(), sys::Decimal());
    EXPECT_THROW(s.fieldByName(QStringLiteral("BRAK")), fb::Error);
}

TEST_F(DataSetTest, RepeatedNamedParameterTakesOneValue)
{
    fb::Sql s(&conn->db, &conn->tr);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM T_KONTA WHERE ID = :X OR ID = :X + 1 OR NAZWA = ':X'"));
    // The name occurs twice outside quotes and once within them. The first two share one
    // parameter, and the quoted one stays plain text, so the value 2 matches IDs 2 and 3.
    EXPECT_EQ(s.params().count(), 1);
    s.paramByName(QStringLiteral("X")).setValue(2);
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 2);
}

TEST_F(DataSetTest, WithoutParameterCheckingTheTextGoesAsItStands)
{
    fb::Sql s(&conn->db, &conn->tr);
    EXPECT_TRUE(s.paramCheck());
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM T_KONTA WHERE ID = :ID OR NAZWA = ?"));
    EXPECT_EQ(s.params().count(), 2);
    // The '?' is left without a value and goes as null. A comparison with null is never true in
    // SQL, so only ID 1 is counted.
    s.paramByName(QStringLiteral("ID")).setValue(1);
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 1);

    // Unchecked, the engine itself reads ":ID" and '?': no parameters of ours, and its
    // refusal shows the text was not rewritten.
    s.setParamCheck(false);
    // The parameters follow the checking mode at once, before any prepare, and asking for one by
    // name then throws.
    EXPECT_EQ(s.params().count(), 0);
    EXPECT_THROW(s.paramByName(QStringLiteral("ID")), fb::Error);
    EXPECT_THROW(s.execQuery(), fb::Error);
    s.setParamCheck(true);
    EXPECT_EQ(s.params().count(), 2) << "the same text is read again when checking returns";

    // Script text with the engine's own variables runs as it stands, through both classes.
    s.setParamCheck(false);
    s.setSql(QStringLiteral(
        "EXECUTE BLOCK RETURNS (N INTEGER) AS\n"
        "DECLARE K INTEGER = 2;\n"
        "BEGIN\n"
        "  SELECT COUNT(*) FROM T_KONTA WHERE ID > :K AND NAZWA <> ':X' INTO :N;\n"
        "  SUSPEND;\n"
        "END"));
    s.execQuery();
    ASSERT_FALSE(s.eof());
    // K is 2, so IDs 3, 4 and 5 are counted. No name equals the quoted ':X', so the second
    // condition drops none of them.
    EXPECT_EQ(s.field(0).asInteger(), 3);

    fb::Query &ddl = query(QStringLiteral(
        "CREATE PROCEDURE P_SUMA RETURNS (S NUMERIC(15,2)) AS\n"
        "DECLARE V NUMERIC(15,2);\n"
        "BEGIN\n"
        "  S = 0;\n"
        "  FOR SELECT SALDO FROM T_KONTA INTO :V DO S = S + :V;\n"
        "  SUSPEND;\n"
        "END"));
    ddl.setParamCheck(false);
    ddl.execSql();
    // The procedure has to be committed before a later statement can select from it.
    conn->tr.commit();
    fb::Query &read = query(QStringLiteral("SELECT S FROM P_SUMA"));
    read.open();
    // The balances add up as 10.50 + 20 + 0 - 1.25 + 5 = 34.25.
    EXPECT_EQ(read.fieldByName(QStringLiteral("S")).asDecimal(), sys::Decimal(3425, 2));
}

TEST_F(DataSetTest, BlobsTextAndBinaryInBothDirections)
{
    QByteArray binary;
    // 70000 bytes exceed the 65535 that one blob segment can hold, so the data has to go in
    // several pieces. The pattern repeats every 251 bytes, which fits no power of two, so a piece
    // lost or swapped at such a size would show.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i % 251));
    const QString text = QString(QStringLiteral("Zażółć gęślą jaźń ")).repeated(500);
    fb::Sql upd(&conn->db, &conn->tr);
    upd.setSql(QStringLiteral("UPDATE T_KONTA SET OPIS = :OPIS, OBRAZ = :OBRAZ WHERE ID = 1"));
    upd.paramByName(QStringLiteral("OPIS")).setValue(text);
    upd.paramByName(QStringLiteral("OBRAZ")).setValue(binary);
    upd.execQuery();
    EXPECT_EQ(upd.rowsAffected(), 1u);

    auto &qq = query(QStringLiteral("SELECT OPIS, OBRAZ FROM T_KONTA WHERE ID = 1"));
    qq.open();
    EXPECT_EQ(qq.fieldByName(QStringLiteral("OPIS")).type(), fb::FieldType::Memo);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("OPIS")).asString(), text);
    EXPECT_EQ(qq.fieldByName(QStringLiteral("OBRAZ")).asBytes(), binary);
}

TEST_F(DataSetTest, ExactMoney)
{
    {
        fb::Sql ins(&conn->db, &conn->tr);
        ins.setSql(QStringLiteral("INSERT INTO T_KWOTY (ID, KWOTA) VALUES (:ID, :KWOTA)"));
        // One statement is run a thousand times with only its parameters changed. Each amount is
        // 10 with scale 2, that is 0.10, which binary floating point cannot hold exactly.
        for (int i = 1; i <= 1000; ++i) {
            ins.paramByName(QStringLiteral("ID")).setValue(i);
            ins.paramByName(QStringLiteral("KWOTA")).setValue(QVariant::fromValue(sys::Decimal(10, 2)));
            ins.execQuery();
        }
    }
    auto &qq = query(QStringLiteral("SELECT KWOTA FROM T_KWOTY"));
    qq.open();
    sys::Decimal total(0, 2);
    for (; !qq.eof(); qq.next())
        total += qq.fieldByName(QStringLiteral("KWOTA")).asDecimal();
    EXPECT_EQ(total.toString(), QStringLiteral("100.00"));

    fb::Sql sum(&conn->db, &conn->tr);
    sum.setSql(QStringLiteral("SELECT SUM(KWOTA) FROM T_KWOTY"));
    sum.execQuery();
    EXPECT_EQ(sum.field(0).asDecimal().toString(), QStringLiteral("100.00"));

    struct Case { const char *column; const char *value; };
    // The large values fill the columns' digits: 11 + 4 for KURS, 8 + 10 for WSP and 13 + 2 for
    // SALDO. The small ones are one unit in the last place below zero, where a sign taken from the
    // whole part would be lost.
    const Case cases[] = {{"KURS", "12345678901.2345"}, {"KURS", "-0.0001"},
                          {"WSP", "12345678.0123456789"}, {"WSP", "-0.0000000001"}, {"SALDO", "9999999999999.99"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.value);
        fb::Sql u(&conn->db, &conn->tr);
        // A column name cannot be a parameter, so it is put into the text, while the value still
        // goes as one.
        u.setSql(QStringLiteral("UPDATE T_KONTA SET %1 = :V WHERE ID = 3").arg(QLatin1String(c.column)));
        u.paramByName(QStringLiteral("V")).setValue(QVariant::fromValue(*sys::Decimal::parse(QLatin1String(c.value))));
        u.execQuery();
        fb::Sql r(&conn->db, &conn->tr);
        r.setSql(QStringLiteral("SELECT %1 FROM T_KONTA WHERE ID = 3").arg(QLatin1String(c.column)));
        r.execQuery();
        EXPECT_EQ(r.field(0).asDecimal().toString(), QLatin1String(c.value));
    }
}

TEST_F(DataSetTest, PolishTextsRoundTripAndSortWithPolishCollation)
{
    fb::Sql u(&conn->db, &conn->tr);
    u.setSql(QStringLiteral("UPDATE T_KONTA SET NAZWA = :N WHERE ID = 5"));
    u.paramByName(QStringLiteral("N")).setValue(QStringLiteral("Zażółć gęślą jaźń"));
    u.execQuery();
    EXPECT_EQ(names(QStringLiteral("SELECT NAZWA FROM T_KONTA WHERE ID = 5")), QStringList{QStringLiteral("Zażółć gęślą jaźń")});
    // Row 5 has just been given another text and is left out. In the Polish alphabet Ł follows L,
    // and Ź comes before Ż.
    EXPECT_EQ(names(QStringLiteral("SELECT NAZWA FROM T_KONTA WHERE ID <> 5 ORDER BY NAZWA")),
              (QStringList{QStringLiteral("Lis"), QStringLiteral("Łoś"), QStringLiteral("Źrebię"), QStringLiteral("Żuraw")}));
}

TEST_F(DataSetTest, DatesAndTimestampsKeepTheirWallClockValue)
{
    fb::Sql u(&conn->db, &conn->tr);
    u.setSql(QStringLiteral("UPDATE T_KONTA SET DATA_OP = :D, CZAS = :T WHERE ID = 1"));
    u.paramByName(QStringLiteral("D")).setValue(QDate(2026, 3, 29));
    // In Poland the clocks go forward on this day, and 2:30 does not exist as local time. Qt::UTC
    // lets the value be built as it stands, and any conversion through local time on the way would
    // shift it.
    u.paramByName(QStringLiteral("T")).setValue(QDateTime(QDate(2026, 3, 29), QTime(2, 30, 15), Qt::UTC));
    u.execQuery();
    auto &qq = query(QStringLiteral("SELECT DATA_OP, CZAS FROM T_KONTA WHERE ID = 1"));
    qq.open();
    EXPECT_EQ(qq.fieldByName(QStringLiteral("DATA_OP")).asDate(), QDate(2026, 3, 29));
    EXPECT_EQ(qq.fieldByName(QStringLiteral("CZAS")).asDateTime().time(), QTime(2, 30, 15));
}

TEST_F(DataSetTest, PrimaryKeyViolationArrivesWithItsCodesAndLines)
{
    fb::Sql s(&conn->db, &conn->tr);
    s.setSql(QStringLiteral("INSERT INTO T_KONTA (ID, NAZWA) VALUES (1, 'dubel')"));
    try {
        s.execQuery();
        FAIL();
    } catch (const fb::Error &e) {
        EXPECT_EQ(e.errorCode(), fb::codes::unique_key_violation);
        // -803 is the SQL code for a duplicate key. The engine code beside it is more exact, and
        // unlike the trigger's refusal this does not count as a user exception.
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_GE(e.lines().size(), 2);
        EXPECT_TRUE(e.message().contains(QStringLiteral("T_KONTA")));
        EXPECT_FALSE(e.isUserException());
    }
}

TEST_F(DataSetTest, GeneratorsAndCatalogue)
{
    fb::setGenerator(conn->db, conn->tr, QStringLiteral("GEN_T_KONTA_ID"), 100);
    // The generator steps before it gives a value, so the first number after setting 100 is 101.
    EXPECT_EQ(fb::generatorNext(conn->db, conn->tr, QStringLiteral("GEN_T_KONTA_ID")), 101);
    // A generator's name becomes part of the statement text, so one that is not a plain identifier
    // has to be refused.
    EXPECT_THROW(fb::generatorNext(conn->db, conn->tr, QStringLiteral("X; DROP TABLE T")), fb::Error);
    fb::Catalogue cat(conn->db, conn->tr);
    EXPECT_TRUE(cat.tables().contains(QStringLiteral("T_KONTA")));
    EXPECT_TRUE(cat.generators().contains(QStringLiteral("GEN_T_KONTA_ID")));
    EXPECT_TRUE(cat.exceptions().contains(QStringLiteral("E_ZABLOKOWANE")));
    EXPECT_EQ(cat.primaryKey(QStringLiteral("T_KONTA")), QStringList{QStringLiteral("ID")});
    const auto cols = cat.columns(QStringLiteral("T_KONTA"));
    // The size is asserted before the columns are indexed. They come in the order of CREATE TABLE,
    // so index 2 is SALDO, whose type, scale and default come from the domain KWOTA.
    ASSERT_GE(cols.size(), 3u);
    EXPECT_EQ(cols[2].domain, QStringLiteral("KWOTA"));
    EXPECT_EQ(cols[2].typeName, QStringLiteral("NUMERIC"));
    EXPECT_EQ(cols[2].scale, 2);
    EXPECT_EQ(cols[2].defaultSource, QStringLiteral("DEFAULT 0"));
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_TRUE(cat.triggerActive(QStringLiteral("T_KONTA_BU")));
}

} // namespace

namespace {

// An attachment in the database's own single-byte code page: statements, parameters, rows of
// a statement and of a dataset (CHAR, VARCHAR and text blobs), and the engine's messages all
// carry the same Polish letters as the UTF8 attachment of every other connection.
TEST(KodowanieZnakow, AWin1250AttachmentReadsAndWritesTheSameTexts)
{
    TempFolder folder;
    // The template has the same name and script as the fixture's, so the two must stay the same if
    // either is changed.
    const QString path = copyDatabase(templateFromScript(QStringLiteral("dataset"), QString::fromUtf8(kSchema)), folder);
    const QString tekst = QStringLiteral("Zażółć gęślą jaźń ŹĆŃ");
    {
        fb::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        // The character set is chosen before open, since an attachment gets it when it is made.
        db.setCharset(fb::Database::Charset::Win1250);
        db.open();
        fb::Transaction tr(&db);
        // The letters travel here as parameters, into a VARCHAR and a text blob. The next insert
        // carries them inside the statement text, which is converted on another path.
        fb::executeImmediate(db, tr, QStringLiteral("INSERT INTO T_KONTA (ID, NAZWA, OPIS) VALUES (10, ?, ?)"), {tekst, tekst});
        fb::executeImmediate(db, tr, QStringLiteral("INSERT INTO T_KONTA (ID, NAZWA) VALUES (11, 'Łódź ąę')"));
        // The commit makes both rows visible to the second connection and keeps them apart from
        // the rollback below.
        tr.commit();
        fb::Sql s(&db, &tr);
        s.setSql(QStringLiteral("SELECT NAZWA, CAST(NAZWA AS CHAR(30)), OPIS FROM T_KONTA WHERE ID = 10"));
        s.execQuery();
        EXPECT_EQ(s.field(0).asString(), tekst);
        // CHAR(30) is padded with blanks by the engine, and the text has only 21 characters, so
        // the padding must be gone when it is read.
        EXPECT_EQ(s.field(1).asString(), tekst);
        EXPECT_EQ(s.field(2).asString(), tekst);
        s.close();
        fb::Query q(&db, &tr);
        // Row 2 was written by the schema script and row 10 through this attachment, so the
        // dataset has to read letters from both sources alike.
        q.setSql({QStringLiteral("SELECT NAZWA, CAST(NAZWA AS CHAR(30)) AS STALA, OPIS FROM T_KONTA WHERE ID IN (2, 10) ORDER BY ID")});
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Łoś"));
        q.next();
        EXPECT_EQ(q.fieldByName(QStringLiteral("NAZWA")).asString(), tekst);
        EXPECT_EQ(q.fieldByName(QStringLiteral("STALA")).asString(), tekst);
        EXPECT_EQ(q.fieldByName(QStringLiteral("OPIS")).asString(), tekst);
        q.close();
        try {
            fb::executeImmediate(db, tr, QStringLiteral("UPDATE T_KONTA SET NAZWA = 'BLOKADA' WHERE ID = 1"));
            ADD_FAILURE() << "the trigger did not refuse";
        } catch (const fb::Error &e) {
            EXPECT_EQ(e.exceptionMessage(), QStringLiteral("Konto jest zablokowane"));
        }
        tr.rollback();
    }
    // Reading through another attachment shows that the right letters were stored; a wrong
    // conversion made both ways on the first one would cancel itself out there.
    Connection utf8(path);
    fb::Sql s(&utf8.db, &utf8.tr);
    s.setSql(QStringLiteral("SELECT NAZWA, OPIS FROM T_KONTA WHERE ID IN (10, 11) ORDER BY ID"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), tekst);
    EXPECT_EQ(s.field(1).asString(), tekst);
    s.next();
    EXPECT_EQ(s.field(0).asString(), QStringLiteral("Łódź ąę"));
}

} // namespace
