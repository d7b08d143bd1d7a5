// The list core under a real grid on an embedded database: a click on a column title orders
// the list in the statement's order line, and a list that cannot be read in the new order
// comes back in the old one with a Polish message instead of standing empty or keeping an
// order it does not show.
#include "testing/dbfixture.h"
#include "testing/responder.h"
#include "testing/testenv.h"

#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/listcore.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>

#include <QApplication>
#include <QHeaderView>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace testenv;

namespace {

const char *kOsoby = R"SQL(
CREATE TABLE T_OSOBY (ID INTEGER NOT NULL PRIMARY KEY, NAZWISKO VARCHAR(30), KWOTA NUMERIC(15,2));
INSERT INTO T_OSOBY VALUES (1, 'Żak', 10.50);
INSERT INTO T_OSOBY VALUES (2, 'Nowak', 3.00);
INSERT INTO T_OSOBY VALUES (3, 'Ćwik', 7.25);
INSERT INTO T_OSOBY VALUES (4, 'adamski', 100.00);
INSERT INTO T_OSOBY VALUES (5, 'Łukasik', 0.10);
INSERT INTO T_OSOBY VALUES (6, 'Zieliński', 55.00);
INSERT INTO T_OSOBY VALUES (7, 'Ślusarz', 2.00);
INSERT INTO T_OSOBY VALUES (8, 'Czarnecki', 8.00);
)SQL";

// The names by ID, as the statement's first order line gives them. A row changed in kOsoby has to
// be changed here and in kPoPolsku too.
const QStringList kPoId{"Żak", "Nowak", "Ćwik", "adamski", "Łukasik", "Zieliński", "Ślusarz", "Czarnecki"};
const QStringList kPoPolsku{"adamski", "Czarnecki", "Ćwik", "Łukasik", "Nowak", "Ślusarz", "Zieliński", "Żak"};

// A list window as small as the click needs: a grid over a three-line statement (select,
// condition, order), its core, and the title click handed to the core with the window's
// re-read. Column NIEMA orders by an expression the table lacks, as a stale layout would.
class ListCoreTest : public ::testing::Test {
public:
    // googletest runs this before each test, and odNowa() calls it again in the middle of one, so
    // it expects the members to be empty or released. It works on a copy of the database, with the
    // core prepared before the grid can send it a click.
    void SetUp() override
    {
        path = copyDatabase(templateFromScript(QStringLiteral("listcore"), QString::fromUtf8(kOsoby)), folder);
        conn = std::make_unique<Connection>(path);
        query = std::make_unique<fb::Query>(&conn->db, &conn->tr);
        query->setSql(QStringList{QStringLiteral("SELECT ID, NAZWISKO, KWOTA, 0 AS NIEMA FROM T_OSOBY"), QString(),
                                  QStringLiteral("ORDER BY ID ASC")});
        source.setDataSet(query.get());
        grid = std::make_unique<ui::DBGrid>();
        grid->resize(600, 300);
        grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 40},
                          {QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 150},
                          {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 90},
                          {QStringLiteral("NIEMA"), QStringLiteral("Zagubiona"), 90}});
        // The core starts out describing the order the statement already has, so even the first
        // click has an order to fall back to.
        lista.sSortuj = QStringLiteral("ID");
        lista.sSortowanie = query->sql().at(2);
        lista.okno = grid.get();
        // The order stands at index 2 of a statement of 3 lines. One test case shortens the
        // statement to two lines to break exactly this agreement.
        lista.vLiniaSortowania(query.get(), 2, 3);
        // The grid is also the context object, so the connection ends with it. After odNowa() a
        // click therefore reaches this lambda once, from the new grid.
        QObject::connect(grid.get(), &ui::DBGrid::titleClicked, grid.get(), [this](int iKolumna) {
            const ui::GridColumn k = grid->dataColumnAt(iKolumna);
            wynik = lista.bSortuj(
                k.fieldName,
                [&] {
                    // An empty optional means that the column offers no order at all, which is not
                    // a failure: the core returns false and shows no message.
                    if (k.fieldName == QLatin1String("ID") && nieSortujId)
                        return std::optional<QString>();
                    // BRAK_KOLUMNY is not a column of T_OSOBY, so the database refuses the
                    // statement once it is ordered by it.
                    const QString sWyrazenie = k.fieldName == QLatin1String("NIEMA") ? QStringLiteral("BRAK_KOLUMNY")
                                                                                     : k.fieldName;
                    // The direction is read when the core calls back, not when the click arrives,
                    // so the core must have set bRosnaco by then. Ascending, NAZWISKO gives "ORDER
                    // BY UPPER(NAZWISKO) COLLATE PXW_PLK ASC", while the numeric KWOTA gives plain
                    // "ORDER BY KWOTA ASC".
                    return std::optional<QString>(ui::ListCore::sKlauzula(query->findField(k.fieldName), sWyrazenie, lista.bRosnaco));
                },
                przeczytaj, k.title);
        });
        query->open();
        grid->setDataSource(&source);
        grid->show();
        settle();
    }

    // A fresh window over a fresh copy of the database.
    void odNowa()
    {
        // Taken down from the user to the used: the grid, then the source's pointer to the query,
        // then the query, which holds pointers into the connection, and the connection last.
        // Another order would leave a pointer to a destroyed object.
        grid.reset();
        source.setDataSet(nullptr);
        query.reset();
        conn.reset();
        // Drops the sort state and any sNaglowekBledu a previous case set, along with the pointer
        // to the grid just destroyed.
        lista = ui::ListCore();
        wynik = false;
        // A case may have put its own re-read here, so the plain one is restored before the window
        // is built again.
        przeczytaj = [this] {
            query->close();
            query->open();
            return true;
        };
        SetUp();
    }
    // Handling one event can post another, such as a repaint after a re-read, hence several passes
    // instead of one.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Finds the section by its title and clicks its middle, away from the edges where a header
    // takes a press as resizing: a section at 40 that is 150 wide is clicked at 115. A title not
    // found fails the test, but the ASSERT leaves only this method and the caller goes on.
    void kliknij(const QString &sTytul)
    {
        QHeaderView *h = grid->horizontalHeader();
        int k = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == sTytul)
                k = c;
        ASSERT_GE(k, 0) << sTytul.toStdString();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
        settle();
    }
    // Reads what the grid's model shows rather than the query, so a grid left stale after a
    // re-read is caught. Column 1 is NAZWISKO in the order given to setColumns(). The local wynik
    // hides the member of that name.
    QStringList nazwiska() const
    {
        QStringList wynik;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            wynik << grid->model()->index(r, 1).data().toString();
        return wynik;
    }

    // Members are destroyed from the last to the first, so the grid goes before the source, the
    // source before the query, the query before its connection, and the folder with the database
    // file last. Keep this order when adding one.
    TempFolder folder;
    QString path;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<fb::Query> query;
    fb::DataSource source;
    std::unique_ptr<ui::DBGrid> grid;
    ui::ListCore lista;
    // What bSortuj() returned for the latest click that reached the core.
    bool wynik = false;
    bool nieSortujId = false;
    // The re-read handed to the core with each click; its result tells whether the list was read.
    // It is a member so that a test case can swap in one that fails.
    ui::ListCore::Przeczytaj przeczytaj = [this] {
        query->close();
        query->open();
        return true;
    };
};

TEST_F(ListCoreTest, TitleClicksOrderTheListInPolishAndFlipOnTheSortColumn)
{
    Responder boxes;
    ASSERT_EQ(nazwiska(), kPoId);

    kliknij(QStringLiteral("Nazwisko"));
    EXPECT_TRUE(wynik);
    EXPECT_EQ(nazwiska(), kPoPolsku) << "case-blind, Ł after L and Ż last";
    EXPECT_EQ(lista.sSortuj, QStringLiteral("NAZWISKO"));
    EXPECT_TRUE(lista.bRosnaco);
    EXPECT_EQ(query->sql().at(2), QStringLiteral("ORDER BY UPPER(NAZWISKO) COLLATE PXW_PLK ASC"));
    EXPECT_EQ(lista.sSortowanie, query->sql().at(2));

    // The same column again turns the direction round instead of starting a new sort.
    kliknij(QStringLiteral("Nazwisko"));
    QStringList odwrotnie = kPoPolsku;
    std::reverse(odwrotnie.begin(), odwrotnie.end());
    EXPECT_EQ(nazwiska(), odwrotnie);
    EXPECT_FALSE(lista.bRosnaco);

    // The list was descending before this click, so ascending here shows that a new column does
    // not inherit the direction.
    kliknij(QStringLiteral("Kwota"));
    EXPECT_EQ(nazwiska(), (QStringList{"Łukasik", "Ślusarz", "Nowak", "Ćwik", "Czarnecki", "Żak", "Zieliński", "adamski"}))
        << "another column sorts ascending, numbers as numbers";
    EXPECT_TRUE(lista.bRosnaco);
    EXPECT_EQ(query->sql().at(2), QStringLiteral("ORDER BY KWOTA ASC"));
    EXPECT_EQ(boxes.count(), 0);
}

// The ways a click cannot give the new order; each leaves the list read, in the order before
// the click, with the statement as it was.
TEST_F(ListCoreTest, AnOrderTheListCannotBeReadInLeavesTheOldOrderAndSaysSo)
{
    struct Przypadek {
        const char *nazwa;
        const char *tytul;
        // Alters the window just before the click that is to fail. The fixture comes in as an
        // argument because the table's lambdas capture nothing.
        std::function<void(ListCoreTest &)> przygotuj;
        int komunikatow;
        // Only the beginning of the message is compared, so text that follows it, such as the
        // database's own words, may vary.
        const char *wKomunikacie;
        bool bKwotaDalejSortuje; // the statement takes an order at all
    };
    const Przypadek przypadki[] = {
        {"StatementRefusesTheOrder", "Zagubiona", [](ListCoreTest &) {}, 1,
         "Nie można ułożyć listy według kolumny „Zagubiona”; lista wraca do poprzedniej kolejności.", true},
        {"WindowsOwnHeadNamesTheFailure", "Zagubiona",
         [](ListCoreTest &t) { t.lista.sNaglowekBledu = QStringLiteral("frmOsoby->grdTitleClick() \n\n"); }, 1,
         "frmOsoby->grdTitleClick() \n\n", true},
        {"ReReadThatToldTheUserItselfIsNotToldTwice", "Nazwisko",
         [](ListCoreTest &t) {
             // A failed click reads the list twice, first in the new order and then back in the
             // old one. sSortuj tells the two apart, so this fails only while NAZWISKO is being
             // tried. The query is open in the new order by then, and the core still has to go
             // back. The message shown here must remain the only one.
             t.przeczytaj = [&t] {
                 t.query->close();
                 t.query->open();
                 if (t.lista.sSortuj != QLatin1String("NAZWISKO"))
                     return true;
                 ui::showMessage(t.grid.get(), QStringLiteral("frmOsoby: nie wczytano listy"));
                 return false;
             };
         },
         1, "frmOsoby: nie wczytano listy", true},
        {"ReReadThatFailedQuietlyIsToldInPolish", "Nazwisko",
         [](ListCoreTest &t) {
             // Leaves the query closed for the new order and reports that without a message, so
             // the core has to supply one. The second read, with KWOTA back in sSortuj, opens it
             // again.
             t.przeczytaj = [&t] {
                 t.query->close();
                 if (t.lista.sSortuj != QLatin1String("NAZWISKO"))
                     t.query->open();
                 return t.query->active();
             };
         },
         1, "Nie można ułożyć listy według kolumny „Nazwisko”; lista wraca do poprzedniej kolejności.", true},
        {"StatementOfAnotherShapeIsNotReadInAnOrderItLacks", "Nazwisko",
         [](ListCoreTest &t) {
             // Moves the order line to index 1 of a two-line statement, so index 2 no longer
             // exists. The new list is built, with the old at(2), before it is assigned. The rows
             // still come in the descending order of amounts.
             t.query->close();
             t.query->sql() = QStringList{QStringLiteral("SELECT ID, NAZWISKO, KWOTA, 0 AS NIEMA FROM T_OSOBY"),
                                          t.query->sql().at(2)};
             t.query->open();
         },
         1, "Nie można ułożyć listy według kolumny „Nazwisko”: zapytanie listy nie ma miejsca na kolejność.", false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        odNowa();
        kliknij(QStringLiteral("Kwota"));
        kliknij(QStringLiteral("Kwota")); // descending by amount: the order to come back to
        // Comes after the two clicks because the shortened statement would refuse them, and before
        // the snapshots below because it may change the statement they record.
        p.przygotuj(*this);
        const QStringList przed = nazwiska();
        const QStringList liniePrzed = query->sql();
        ASSERT_EQ(przed.size(), 8);
        // Created after the preparing clicks, so it counts the messages of the failing click
        // alone.
        Responder boxes;
        kliknij(QString::fromUtf8(p.tytul));
        EXPECT_FALSE(wynik);
        EXPECT_TRUE(query->active()) << "the list is not left closed";
        EXPECT_EQ(nazwiska(), przed);
        EXPECT_EQ(query->sql(), liniePrzed);
        EXPECT_EQ(lista.sSortuj, QStringLiteral("KWOTA")) << "the arrow stays on the order shown";
        EXPECT_FALSE(lista.bRosnaco);
        EXPECT_EQ(lista.sSortowanie, QStringLiteral("ORDER BY KWOTA DESC"));
        ASSERT_EQ(boxes.count(), p.komunikatow);
        if (p.komunikatow) {
            EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(p.wKomunikacie))) << boxes.last().text.toStdString();
        }
        // The next click starts from the order shown: Kwota again flips it back to ascending.
        kliknij(QStringLiteral("Kwota"));
        // The direction was descending, so a click that works turns bRosnaco true. With the
        // two-line statement this click is refused as well and the value stays false.
        EXPECT_EQ(lista.bRosnaco, p.bKwotaDalejSortuje);
    }
}

TEST_F(ListCoreTest, AColumnThatCannotOrderTheListChangesNothing)
{
    Responder boxes;
    kliknij(QStringLiteral("Nazwisko"));
    // Set after the first click so that there is a sort other than the initial one to keep. The ID
    // column bears the title Nr, and clicking it reaches the branch that offers no order.
    nieSortujId = true;
    kliknij(QStringLiteral("Nr"));
    EXPECT_FALSE(wynik);
    EXPECT_EQ(nazwiska(), kPoPolsku);
    EXPECT_EQ(lista.sSortuj, QStringLiteral("NAZWISKO"));
    EXPECT_TRUE(lista.bRosnaco);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
