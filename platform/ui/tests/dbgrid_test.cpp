// The data-aware grid over a query on an embedded database: paging, both ways of moving the
// current row, the column collection, and rows shown without moving the dataset.
#include "qtprint.h"
#include "testing/dbfixture.h"
#include "testing/responder.h"
#include "testing/testenv.h"

#include <ui/dbgrid.h>

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace testenv;

namespace {

// A row's ID equals its place in ID order, so grid row index i holds ID i + 1 and the tests
// convert between the two by adding one. KWOTA is 1.5 times the ID: ID 2 holds 3.00. The names are
// padded to three digits and have to keep matching rowName(). SET TERM changes the terminator to
// ^, so that the semicolons inside the block do not end the statement early.
const char *kSchema = R"SQL(
CREATE TABLE T_WIERSZE (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), KWOTA NUMERIC(15,2));
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 250) DO
  BEGIN
    INSERT INTO T_WIERSZE (ID, NAZWA, KWOTA) VALUES (:I, 'Wiersz ' || LPAD(:I, 3, '0'), :I * 1.5);
    I = I + 1;
  END
END^
SET TERM ; ^
)SQL";

// Takes an ID, not a row index: rowName(7) is "Wiersz 007", which stands in grid row 6.
QString rowName(int id)
{
    return QStringLiteral("Wiersz %1").arg(id, 3, 10, QLatin1Char('0'));
}

class DBGridTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the folder, the connection, the query
    // and the grid are made afresh here.
    void SetUp() override
    {
        path = copyDatabase(templateFromScript(QStringLiteral("dbgrid"), QString::fromUtf8(kSchema)), folder);
        conn = std::make_unique<Connection>(path);
        query = std::make_unique<fb::Query>(&conn->db, &conn->tr);
        query->setObjectName(QStringLiteral("queWiersze"));
        query->setSql(QStringLiteral("SELECT ID, NAZWA, KWOTA FROM T_WIERSZE ORDER BY ID"));
        update.modifySql = {QStringLiteral("UPDATE T_WIERSZE SET NAZWA = :NAZWA WHERE ID = :OLD_ID")};
        // KWOTA is not given, so a posted new row has null there. An ID already in the table
        // breaks the primary key, which the test of a row that cannot be posted relies on.
        update.insertSql = {QStringLiteral("INSERT INTO T_WIERSZE (ID, NAZWA) VALUES (:ID, :NAZWA)")};
        query->setUpdateObject(&update);
        // The source has its dataset from here on, but the grid gets the source only later, so a
        // test can still add fields, handlers or columns before the grid sees any data.
        source.setDataSet(query.get());
        grid = std::make_unique<ui::DBGrid>();
        grid->setObjectName(QStringLiteral("grdDane"));
        grid->resize(500, 300);
    }
    void TearDown() override { grid.reset(); }

    // The query may be open or closed at this point. Most tests open it first; the test of column
    // widths shows the grid closed to see the widths without data.
    void showGrid()
    {
        grid->setDataSource(&source);
        grid->show();
        QApplication::setActiveWindow(grid.get());
        grid->setFocus();
        settle();
    }
    // Lets the view do what it defers to the event loop (fetching the rows it shows).
    static void settle()
    {
        // Handling one deferred event can queue another, so a single pass might return before the
        // view has come to rest.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QAbstractItemModel *model() const { return grid->model(); }
    // Counts the rows the model has loaded so far, not the rows of the table. It grows as the view
    // fetches, so a test has to load a row before reading its text.
    int rows() const { return model()->rowCount(); }
    QString text(int row, int column) const { return model()->index(row, column).data().toString(); }
    QString title(int column) const { return model()->headerData(column, Qt::Horizontal).toString(); }

    // Members are destroyed in reverse order, so this order is also a rule of lifetime: the grid
    // goes before its source, the source before the query, the query before the update object and
    // the connection it points to, and the folder with the database last.
    TempFolder folder;
    QString path;
    std::unique_ptr<Connection> conn;
    fb::UpdateSql update;
    std::unique_ptr<fb::Query> query;
    fb::DataSource source;
    std::unique_ptr<ui::DBGrid> grid;
};

TEST_F(DBGridTest, ShowsTheFirstRowsAndFetchesMoreAsTheViewReachesThem)
{
    int scrolls = 0;
    // Set before open(), so the scroll of the opening is counted too and the total expected at the
    // end is 1, not 0.
    query->afterScroll = [&](fb::DataSet &) { ++scrolls; };
    query->open();
    showGrid();

    ASSERT_EQ(model()->columnCount(), 3) << "every field when there is no collection";
    EXPECT_EQ(title(0), QStringLiteral("ID"));
    EXPECT_EQ(title(1), QStringLiteral("NAZWA"));
    EXPECT_EQ(text(0, 1), rowName(1));
    // Row 1 is ID 2, and 2 * 1.5 is 3.00, written with the Polish decimal comma.
    EXPECT_EQ(text(1, 2), QStringLiteral("3,00"));
    EXPECT_EQ(model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    const int first = rows();
    EXPECT_GT(first, 10) << "the view asked for the rows it shows";
    EXPECT_LT(first, 250) << "not everything at once";
    // The model holds exactly the rows the dataset has fetched, so showing the first screen did
    // not read ahead unseen.
    EXPECT_EQ(first, query->recordCount());

    // Connected after the opening, whose own signals would otherwise be counted; only what the
    // scrolling causes is wanted here.
    int notifications = 0;
    QObject::connect(&source, &fb::DataSource::dataChanged, [&](fb::Field *) { ++notifications; });
    // The maximum belongs to the rows loaded so far, so this reaches the last loaded row and not
    // row 250. Being at the end is what makes the view ask for more.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    settle();
    (void)grid->grab(); // paints the rows now in view
    EXPECT_GT(rows(), first);
    // The last loaded row must hold its own record: with 40 rows loaded, index 39 has to show
    // "Wiersz 040".
    EXPECT_EQ(text(rows() - 1, 1), rowName(rows()));
    EXPECT_EQ(query->recNo(), 1) << "showing rows does not move the dataset";
    EXPECT_EQ(scrolls, 1) << "only the opening";
    EXPECT_EQ(notifications, 0);

    while (model()->canFetchMore({}))
        model()->fetchMore({});
    EXPECT_EQ(rows(), 250);
    EXPECT_EQ(text(249, 0), QStringLiteral("250"));
}

// A search that reads every row and finds none leaves the dataset where it was: the grid still
// shows the rows it read meanwhile as the view reaches them.
TEST_F(DBGridTest, RowsTheDataSetFetchedWithoutMovingAreShown)
{
    query->open();
    showGrid();
    const int first = rows();
    // With all rows loaded already, the search below would have nothing new to fetch and the test
    // would prove nothing.
    ASSERT_LT(first, 250);
    EXPECT_FALSE(query->locate(QStringLiteral("NAZWA"), QStringLiteral("Brak takiego")));
    ASSERT_TRUE(query->allFetched());
    EXPECT_EQ(query->recNo(), 1);
    // The dataset has nothing left to fetch by now. If the model offered rows only while the
    // dataset could fetch, this loop would end at once and the rows read by the search could stay
    // hidden.
    while (model()->canFetchMore({}))
        model()->fetchMore({});
    EXPECT_EQ(rows(), 250);
    EXPECT_EQ(text(249, 1), rowName(250));
}

TEST_F(DBGridTest, KeysInTheGridMoveTheDataSet)
{
    query->open();
    showGrid();
    // recNo() counts from 1 and grid rows from 0, so record 2 is row 1 throughout these checks.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(query->recNo(), 2);

    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    EXPECT_GT(query->recNo(), 5);
    EXPECT_EQ(grid->currentIndex().row(), query->recNo() - 1);
    // The page up starts where the page down ended and takes back the same number of rows, which
    // leads to record 2 again and not to the first row.
    QTest::keyClick(grid.get(), Qt::Key_PageUp);
    EXPECT_EQ(query->recNo(), 2);

    // End has to reach the last row of the query, not the last one loaded, so it makes the grid
    // fetch everything up to row 250.
    QTest::keyClick(grid.get(), Qt::Key_End);
    EXPECT_EQ(query->recNo(), 250);
    EXPECT_EQ(rows(), 250);
    EXPECT_EQ(grid->currentIndex().row(), 249);
    QTest::keyClick(grid.get(), Qt::Key_Home);
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The wheel moves like the arrow keys, a row a notch.
    QWheelEvent down(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one notch, so -240 is two notches down: from record 1, where Home
    // left the dataset, to record 3. The event goes to the viewport, where a scroll area receives
    // its wheel events.
    QApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(query->recNo(), 3);
}

TEST_F(DBGridTest, DownOnTheLastFetchedRowGoesOnToTheNextRow)
{
    query->open();
    // showGrid() would not do here: its settle() lets the view fetch, and the case of a single
    // loaded row would be gone before the key is pressed.
    grid->setDataSource(&source);
    grid->show();
    grid->setFocus();
    // Before the view's own deferred fetch: only the row the opening fetched is there.
    ASSERT_EQ(rows(), 1);
    ASSERT_EQ(query->recordCount(), 1);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(text(1, 1), rowName(2));
    // The row from the opening plus one chunk: the key loads a single chunk to get at the next
    // row, not the whole query.
    EXPECT_EQ(rows(), 1 + ui::DBGrid::fetchChunk);
}

TEST_F(DBGridTest, MovingTheDataSetMovesTheGridAndAClickMovesTheDataSet)
{
    query->open();
    showGrid();
    // Record 120 is row index 119. The grid has to load the rows before it as well, since a row's
    // index is its record number less one.
    query->setRecNo(120);
    ASSERT_GE(rows(), 120) << "the rows up to the current one are in the grid";
    EXPECT_EQ(grid->currentIndex().row(), 119);
    EXPECT_EQ(grid->currentRow(), 119);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(119, {}));
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())))
        << "scrolled to the current row";

    // The row two pixels below the top edge of the viewport, whichever the scrolling left there.
    // It must not be the current row, or a click on it would move nothing.
    const int top = grid->rowAt(2);
    ASSERT_GE(top, 0);
    ASSERT_NE(top, 119);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(model()->index(top, 1)).center());
    EXPECT_EQ(query->recNo(), top + 1);
    EXPECT_EQ(query->fieldByName(QStringLiteral("ID")).asInteger(), top + 1);

    query->first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // Clearing the selection leaves the current index in place, so the highlight can be brought
    // back from it without moving the dataset.
    grid->clearSelection();
    grid->selectCurrentRow();
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
}

TEST_F(DBGridTest, EachRowShowsItsOwnCalculatedAndGetTextValuesAndTheEditBuffer)
{
    // Added to the three fields of the SELECT, it comes last and is grid column 3.
    query->addField(QStringLiteral("LP"), fb::FieldType::Integer, fb::FieldKind::Calculated);
    query->onCalcFields = [](fb::DataSet &ds) { ds.fieldByName(QStringLiteral("LP")).setAsInteger(ds.recNo() * 10); };
    query->open();
    query->fieldByName(QStringLiteral("NAZWA")).onGetText = [](fb::Field &, QString &text, bool) { text = text.toUpper(); };
    showGrid();
    ASSERT_EQ(model()->columnCount(), 4);
    EXPECT_EQ(text(0, 3), QStringLiteral("10"));
    // The dataset stands at record 1. Row 4 shows 50 only if the handler sees that row's own
    // recNo(), 5, while its value is worked out; with the current record's number it would be 10.
    EXPECT_EQ(text(4, 3), QStringLiteral("50"));
    EXPECT_EQ(text(4, 1), QStringLiteral("WIERSZ 005"));

    query->setRecNo(3);
    query->edit();
    query->fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("Zmieniony"));
    // The unposted text goes through onGetText like any other, hence the capitals, and only in the
    // row being edited.
    EXPECT_EQ(text(2, 1), QStringLiteral("ZMIENIONY"));
    EXPECT_EQ(text(3, 1), QStringLiteral("WIERSZ 004"));
    query->cancel();
    EXPECT_EQ(text(2, 1), QStringLiteral("WIERSZ 003"));

    // A new row shows where it is inserted, before the current row, and is the grid's current row.
    const int before = rows();
    query->insert();
    EXPECT_EQ(rows(), before + 1);
    // The insert is made at record 3, so the new row takes index 2 and the old record 3 moves down
    // to index 3. Cancelling puts both back.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(text(2, 1), QString());
    EXPECT_EQ(text(3, 1), QStringLiteral("WIERSZ 003"));
    query->fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("nowy"));
    EXPECT_EQ(text(2, 1), QStringLiteral("NOWY"));
    query->cancel();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(text(2, 1), QStringLiteral("WIERSZ 003"));
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DBGridTest, LeavingARowThatCannotBePostedShowsTheErrorAndStaysOnIt)
{
    query->open();
    showGrid();
    query->setRecNo(3);
    query->insert();
    query->fieldByName(QStringLiteral("ID")).setAsInteger(1); // taken
    query->fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("dubel"));
    // Has to be in place before the key press, because the Down key is what makes the grid post
    // the row and the error box appear.
    Responder boxes;
    QTest::keyClick(grid.get(), Qt::Key_Down);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, Icon::Error);
    // The dataset is still inserting, so the values typed are kept and can be corrected.
    EXPECT_EQ(query->state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 2) << "back on the new row";
    query->cancel();
}

TEST_F(DBGridTest, ClosingEmptiesTheGridAndReopeningFillsIt)
{
    query->open();
    showGrid();
    query->setRecNo(50);
    query->refresh();
    EXPECT_EQ(grid->currentIndex().row(), 49) << "a refresh keeps the place";
    EXPECT_EQ(text(49, 1), rowName(50));

    // With no column collection the columns come from the open dataset's fields, so closing it
    // takes the columns away together with the rows.
    query->close();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(model()->columnCount(), 0);
    EXPECT_FALSE(grid->currentIndex().isValid());
    EXPECT_EQ(grid->currentRow(), -1);

    query->open();
    settle();
    EXPECT_GE(rows(), 1);
    EXPECT_EQ(model()->columnCount(), 3);
    // Unlike the refresh above, closing and opening starts again at the first record, not at row
    // 49.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(text(0, 1), rowName(1));

    // A dataset destroyed under its source leaves an empty grid behind, not a dangling one.
    query.reset();
    // The source is still set on the grid; only its dataset is gone. The grid has to notice that
    // by itself, since nothing closed the query first.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(grid->dataSet(), nullptr);
    (void)grid->grab();
}

TEST_F(DBGridTest, ColumnCollectionShowsItsVisibleColumnsWithTheirTitlesAndWidths)
{
    query->open();
    query->fieldByName(QStringLiteral("KWOTA")).displayLabel = QStringLiteral("Kwota zł");
    // Each entry gives field name, title, width and whether it is visible. The hidden ID takes no
    // grid column, so KWOTA, entry 2 of the collection, is grid column 1. An empty title falls
    // back to the field's label.
    grid->setColumns({{QStringLiteral("NAZWA"), QStringLiteral("Nazwa wiersza"), 150, true},
                      {QStringLiteral("ID"), QString(), 40, false},
                      {QStringLiteral("KWOTA"), QString(), 90, true}});
    showGrid();
    ASSERT_EQ(model()->columnCount(), 2);
    EXPECT_EQ(title(0), QStringLiteral("Nazwa wiersza"));
    EXPECT_EQ(title(1), QStringLiteral("Kwota zł")) << "the field's display label";
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_EQ(grid->columnWidth(1), 90);
    EXPECT_EQ(grid->columnField(1), &query->fieldByName(QStringLiteral("KWOTA")));
    EXPECT_EQ(grid->columnFieldName(0), QStringLiteral("NAZWA"));
    EXPECT_EQ(grid->columnField(2), nullptr);
    EXPECT_EQ(text(0, 0), rowName(1));
    EXPECT_EQ(text(0, 1), QStringLiteral("1,50"));

    grid->horizontalHeader()->resizeSection(1, 120);
    // The section resized was number 1, but the width belongs in entry 2, because the hidden ID
    // stands between them. Writing it by section number would change the wrong entry.
    EXPECT_EQ(grid->columns()[2].width, 120) << "a widened column keeps its width in the collection";

    // Without a collection every visible field is a column.
    query->fieldByName(QStringLiteral("ID")).visible = false;
    grid->clearColumns();
    ASSERT_EQ(model()->columnCount(), 2);
    EXPECT_EQ(title(0), QStringLiteral("NAZWA"));
    EXPECT_EQ(title(1), QStringLiteral("Kwota zł"));

    // One added column is enough to start a collection, which then takes the place of the two
    // columns made from the fields.
    grid->addColumn(QStringLiteral("ID"), QStringLiteral("Nr"), 30);
    query->close();
    EXPECT_EQ(model()->columnCount(), 1) << "the collection's columns stay while closed";
    EXPECT_EQ(title(0), QStringLiteral("Nr"));
    EXPECT_EQ(rows(), 0);
}

// Widths the window gives are the least a column gets: its title and the texts of the rows its
// first screen shows widen it, the rows further down do not, and a column the user sizes keeps
// the size given.
TEST_F(DBGridTest, ColumnsWidenToTheirFirstScreensTextsOnce)
{
    // ID 2 lies in the first screen and ID 240 far below it. Both texts are written before the
    // query opens, in the transaction the query uses, so it reads them.
    const QString zmiana = QStringLiteral("UPDATE T_WIERSZE SET NAZWA = ? WHERE ID = ?");
    fb::executeImmediate(conn->db, conn->tr, zmiana, {QStringLiteral("Urząd Skarbowy w Sokółce-Mońki"), 2});
    fb::executeImmediate(conn->db, conn->tr, zmiana, {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 240});
    grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 30},
                      {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 40},
                      {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 200}});
    showGrid();
    const QFontMetrics fm(grid->font());
    // The grid adds 8 to a text's width. The title with its 8 has to come to at least the 40
    // given, or the 40 would stand.
    EXPECT_EQ(grid->columnWidth(1), fm.horizontalAdvance(QStringLiteral("Nazwa")) + 8)
        << "while the list is closed, its title";
    query->open();
    settle();
    const int naEkranie = fm.horizontalAdvance(QStringLiteral("Urząd Skarbowy w Sokółce-Mońki")) + 8;
    EXPECT_EQ(grid->columnWidth(1), naEkranie) << "the widest name of the first screen, not the one of row 240";
    EXPECT_EQ(grid->columnWidth(2), 200) << "a given width wider than the data stays";
    EXPECT_GE(grid->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Nr")) + 8);

    // Reading the list again (a sort, a refresh) keeps the widths; a column sized by hand keeps its size.
    grid->horizontalHeader()->resizeSection(1, 90);
    query->close();
    query->open();
    settle();
    EXPECT_EQ(grid->columnWidth(1), 90);

    // A new collection (a user's layout) is measured again on the rows it opens with.
    grid->applyLayout({{QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 50}});
    settle();
    // The layout has NAZWA alone, so it is column 0 now. The 90 set by hand belonged to the old
    // collection and does not carry over.
    EXPECT_EQ(grid->columnWidth(0), naEkranie);
    // A larger font widens it with its texts.
    grid->setFontSize(grid->font().pointSize() + 4);
    EXPECT_EQ(grid->columnWidth(0),
              QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Urząd Skarbowy w Sokółce-Mońki")) + 8);
}

// The sort marker never covers its column's title: the sorted column widens to show the title
// and the marker side by side, and a column narrowed by hand cuts its title before the marker.
TEST_F(DBGridTest, TheSortMarkerStandsBesideItsColumnsTitle)
{
    ui::GridColumn numer(QStringLiteral("NAZWA"), QStringLiteral("Numer dokumentu"), 40);
    numer.titleFont = ui::GridFont{};
    numer.titleFont->color = ui::wincolor::clRed; // the title's ink, told apart from the black marker
    grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 30}, numer});
    query->open();
    showGrid();
    // Taken before the marker is set, as the width the title needs by itself.
    const int bare = grid->columnWidth(1);
    grid->setSortMarker({1, true, 1});
    EXPECT_GT(grid->columnWidth(1), bare) << "the sorted column makes room for the marker";

    // The title has a font of its own, so it is measured with that and not with the grid's font.
    const QFontMetrics fm(numer.titleFont->toQFont());
    struct Case {
        const char *what;
        int width; // 0: as the grid gives it
        bool whole, drawn;
    };
    // The cases share one grid, and a width set by hand stays. The case with width 0 therefore has
    // to come first, while the column still has the width the grid gave it.
    for (const Case &c : {Case{"as the grid gives it", 0, true, true}, Case{"narrowed by hand", 60, false, true},
                          Case{"narrower than the marker", 18, false, false}}) {
        SCOPED_TRACE(c.what);
        if (c.width)
            grid->horizontalHeader()->resizeSection(1, c.width);
        settle();
        QHeaderView *h = grid->horizontalHeader();
        // In the header's own coordinates, the same ones used below to read pixels from its
        // picture, so the picture has to have one pixel per unit.
        const QRect section(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height());
        const QRect mark = grid->sortMarkerRect(1, section);
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_FALSE(grid->titleTextRect(1, section).intersects(mark));
        EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("Numer dokumentu")) <= grid->titleTextRect(1, section).width(),
                  c.whole);
        const QImage picture = h->grab().toImage();
        int inkRight = -1, markerInk = 0;
        for (int x = section.left(); x <= section.right(); ++x)
            for (int y = 0; y < picture.height(); ++y) {
                // Red ink has far more red than green: pure red gives 255, and a stroke half
                // blended into white still gives about 127. Black and grey give 0, so the marker
                // and the background are not taken for the title.
                const QColor p = picture.pixelColor(x, y);
                if (p.red() - p.green() > 60)
                    inkRight = std::max(inkRight, x);
                else if (mark.contains(x, y) && p.lightness() < 100)
                    ++markerInk;
            }
        // inkRight stays -1 when no red pixel is found, which is left of the section, so a title
        // not drawn at all counts as not drawn here and passes the next check too.
        EXPECT_EQ(inkRight >= section.left(), c.drawn) << "the title is drawn where it has room";
        EXPECT_LT(inkRight, mark.left()) << "no stroke of the title lies under the marker";
        EXPECT_GT(markerInk, 10) << "the marker is drawn";
    }
}

} // namespace
