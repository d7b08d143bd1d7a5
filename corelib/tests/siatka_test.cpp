// The list painter seen in pixels of an offscreen grab, Shift+arrow column moves and the
// order text of printouts.
#include "lista.h"

#include "testing/responder.h"

#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/wincolor.h>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Record numbers count from 1 and grid rows from 0, so under ORDER BY ID Cieślak is record 3 in
// row 2. The flags cover 1, 0, 2 and null, and the names carry Polish letters for the sorting
// test.
const char *kSkrypt = R"SQL(
CREATE TABLE T_LISTA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), FLAGA INTEGER, KWOTA NUMERIC(15,2));
INSERT INTO T_LISTA VALUES (1, 'Adamczyk', 1, 10.50);
INSERT INTO T_LISTA VALUES (2, 'Bąk', 0, 20);
INSERT INTO T_LISTA VALUES (3, 'Cieślak', 1, -3);
INSERT INTO T_LISTA VALUES (4, 'Dąbrowski', 2, 7);
INSERT INTO T_LISTA VALUES (5, 'Łukasik', NULL, NULL);
)SQL";

// The expected colours are Windows colour numbers with red in the lowest byte: 128 is red 128
// alone, the maroon of the current row, and 65535 is 255 + 255 * 256, red and green together,
// which is yellow.
QColor rgb(ui::WinColor c) { return ui::toQColor(c); }

// Gives each painting test a grid with the focus, record 3 current and the first column selected.
// The tests change one thing, such as focus, enabled state or sort direction, grab the grid again
// and read pixels through the helpers below.
class Malowanie : public ::testing::Test {
protected:
    void SetUp() override
    {
        l = std::make_unique<lista::Lista>(QStringLiteral("siatka"), QString::fromUtf8(kSkrypt),
                                           QStringLiteral("SELECT ID, NAZWA, FLAGA, KWOTA FROM T_LISTA ORDER BY ID"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test paints without a
        // logged-in session.
        ASSERT_TRUE(l->sesja.zalogujAdmina());
        // The column indexes used by the tests follow this order, 0 for ID to 4 for KWOTA. BRAK is
        // not in the SELECT, which makes column 3 the one without a field.
        l->grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr"), 40},
                                {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 120},
                                {QStringLiteral("FLAGA"), QStringLiteral("Flaga"), 50},
                                {QStringLiteral("BRAK"), QStringLiteral("Bez pola"), 50},
                                {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 80}});
        // The handler captures this and reads rosnaco at each paint, so a test can turn the sort
        // direction and repaint. NAZWA is passed twice, and the tests find both the search tint
        // and the sort triangle on that column.
        l->grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c,
                                              const ui::GridDrawState &s) {
            dmMain->vKolory(l->grdGrid, p, r, c, s, kol, rosnaco, QStringLiteral("NAZWA"), QStringLiteral("NAZWA"),
                            QStringLiteral("FLAGA,"));
        };
        // A second control that can take the focus away from the grid.
        inny = new QLineEdit(l->okno);
        inny->show();
        l->okno->resize(560, 300);
        // Makes row 2 the current one, which is painted in its own colours; the tests of ordinary
        // rows therefore look at the others.
        l->queLista->setRecNo(3);
        dmMain->OnDataChange(l->dscLista, l->grdGrid);
        l->grdGrid->setSelectedIndex(0);
        // Qt gives keyboard focus only within the active window, so activation comes before
        // setFocus(), and processEvents() then delivers the pending events before the first grab.
        QApplication::setActiveWindow(l->glowne.get());
        l->grdGrid->setFocus();
        QCoreApplication::processEvents();
    }

    // grab() renders the viewport into a pixmap, so its pixels use the same coordinates as
    // visualRect() in komorka.
    QImage obraz() { return l->grdGrid->viewport()->grab().toImage(); }
    QRect komorka(int wiersz, int kolumna)
    {
        return l->grdGrid->visualRect(l->grdGrid->model()->index(wiersz, kolumna));
    }
    // A pixel inside the cell, away from its text and borders.
    QColor tlo(const QImage &img, int wiersz, int kolumna)
    {
        const QRect r = komorka(wiersz, kolumna);
        return img.pixelColor(r.right() - 2, r.top() + 2);
    }
    // Counts nearly black pixels, which stand for text or a tick. A margin at each edge is left
    // out so that cell lines and the frame don't count as ink.
    int ciemne(const QImage &img, const QRect &r)
    {
        int n = 0;
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 2; x < r.right() - 1; ++x)
                if (qGray(img.pixel(x, y)) < 60)
                    ++n;
        return n;
    }

    std::unique_ptr<lista::Lista> l;
    // A child of l->okno, which deletes it; this pointer does not own it.
    QLineEdit *inny = nullptr;
    bool rosnaco = true;
};

TEST_F(Malowanie, RowsAlternateByRecordNumberAndTheSearchColumnIsTinted)
{
    const QImage img = obraz();
    // Row 0 is record 1, so the odd colour comes first although the grid's own row index is even.
    EXPECT_EQ(tlo(img, 0, 0), rgb(16119285)) << "record 1 is odd";
    EXPECT_EQ(tlo(img, 1, 0), rgb(16777215));
    EXPECT_EQ(tlo(img, 0, 1), rgb(13165025)) << "search column, odd row";
    EXPECT_EQ(tlo(img, 1, 1), rgb(13170165)) << "search column, even row";
    const QRect r = komorka(0, 0);
    // QRect::bottom() is the last pixel row inside the cell, so the line belongs to the cell and
    // not to the row below.
    EXPECT_EQ(img.pixelColor(r.center().x(), r.bottom()), rgb(6584420)) << "line under the cell";
    EXPECT_EQ(ciemne(img, komorka(0, 3)), 0) << "a column without a field is not painted";
}

TEST_F(Malowanie, FlagColumnsShowCheckBoxesForOneZeroTwoAndNull)
{
    // Row 2 also holds a 1 but is the current row, so row 0 stands for the ticked case. Rows 1, 3
    // and 4 bring 0, 2 and null.
    const QImage img = obraz();
    EXPECT_GT(ciemne(img, komorka(0, 2)), 3) << "1: ticked";
    EXPECT_EQ(ciemne(img, komorka(1, 2)), 0) << "0: empty";
    EXPECT_GT(ciemne(img, komorka(3, 2)), 3) << "2: ticked";
    EXPECT_EQ(ciemne(img, komorka(4, 2)), 0) << "null: empty";
    // Shows that the ink count does see ordinary text, which gives the zero counts above their
    // meaning.
    EXPECT_GT(ciemne(img, komorka(0, 1)), 3) << "the name is written as text";
}

TEST_F(Malowanie, ADisabledGridIsGreyOnAlternatingGreys)
{
    l->grdGrid->setEnabled(false);
    QCoreApplication::processEvents();
    const QImage img = obraz();
    EXPECT_EQ(tlo(img, 0, 0), rgb(15461355));
    // The same number as the odd rows of an enabled grid, here on an even row: disabling shifts
    // both shades, not just one.
    EXPECT_EQ(tlo(img, 1, 0), rgb(16119285));
    EXPECT_EQ(tlo(img, 2, 1), rgb(15461355)) << "the current row too";
    EXPECT_EQ(tlo(img, 0, 1), rgb(15461355)) << "no search tint";
    // The two disabled backgrounds are greys of level 235 and 245, above the limit of 200, so
    // szare counts text and not background. The loop stops before r.bottom(), where an enabled
    // grid draws a line of grey level about 110 that would fall inside the band.
    int szare = 0, czarne = 0;
    const QRect r = komorka(1, 1);
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            szare += qGray(c.rgb()) < 200 && qGray(c.rgb()) > 90;
            czarne += qGray(c.rgb()) < 40;
        }
    EXPECT_GT(szare, 3);
    EXPECT_EQ(czarne, 0) << "no black text";
}

TEST_F(Malowanie, TheSortColumnsTitleIsMarkedWithATrianglePointingTheOrdersWay)
{
    for (bool kierunek : {true, false}) {
        // Changes the member that the paint handler reads, not a copy.
        rosnaco = kierunek;
        // The title is marked from the cell painting, through vKolory. repaint() runs it at once,
        // so the header grabbed next shows the new direction.
        l->grdGrid->viewport()->repaint();
        QHeaderView *naglowek = l->grdGrid->horizontalHeader();
        const QImage img = naglowek->viewport()->grab().toImage();
        // The last pixel of the title of column 1. With the widths 40 and 120 from SetUp that is
        // 40 + 120 - 1 = 159.
        const int prawy = naglowek->sectionViewportPosition(1) + naglowek->sectionSize(1) - 1; // R
        EXPECT_EQ(img.pixelColor(prawy - 2, naglowek->height() - 4), rgb(13165025)) << "title colour";
        // Heights of the tip and the base: ascending has the tip at 2 and the base at 14,
        // descending the other way round.
        const int szczyt = kierunek ? 2 : 14, podstawa = kierunek ? 14 : 2;
        EXPECT_EQ(qGray(img.pixel(prawy - 10, szczyt)), 0) << "tip, ascending " << kierunek;
        EXPECT_EQ(qGray(img.pixel(prawy - 16, podstawa)), 0);
        // Looks two pixels inside the base, straight in line with the tip: height 12 when
        // ascending, 4 when descending. A filled triangle would be black there.
        EXPECT_NE(qGray(img.pixel(prawy - 10, podstawa - (kierunek ? 2 : -2))), 0) << "an outline, not filled";
        const int inna = naglowek->sectionViewportPosition(0) + 3;
        EXPECT_EQ(img.pixelColor(inna, naglowek->height() - 4), rgb(ui::wincolor::clBtnFace)) << "other titles";
    }
}

TEST_F(Malowanie, TheCurrentRowIsMaroonWithFocusAndDarkGreyWithoutAndItsSelectedCellIsFramedInYellow)
{
    QImage img = obraz();
    EXPECT_EQ(tlo(img, 2, 1), rgb(128)) << "maroon while the grid has the focus";
    EXPECT_EQ(tlo(img, 2, 4), rgb(128));
    // Column 0 is the selected one from SetUp, so only this cell of the current row carries the
    // frame.
    const QRect wybrana = komorka(2, 0);
    // The four corners and the middles of the top and left edges; QRect's right and bottom are the
    // last pixels inside the cell.
    for (const QPoint &p : {wybrana.topLeft(), wybrana.topRight(), wybrana.bottomLeft(), wybrana.bottomRight(),
                            QPoint(wybrana.center().x(), wybrana.top()), QPoint(wybrana.left(), wybrana.center().y())})
        EXPECT_EQ(img.pixelColor(p), rgb(65535)) << "yellow frame at " << p.x() << "," << p.y();
    const QRect inna = komorka(2, 1);
    EXPECT_EQ(img.pixelColor(inna.center().x(), inna.bottom()), rgb(6584420)) << "other cells keep their bottom line";
    EXPECT_NE(img.pixelColor(inna.center().x(), inna.top()), rgb(65535));
    // Maroon has a lightness of 64, far below the limit of 200, so only the white strokes of the
    // text are counted.
    int biale = 0;
    for (int y = inna.top() + 1; y < inna.bottom(); ++y)
        for (int x = inna.left() + 1; x < inna.right(); ++x)
            biale += img.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(biale, 3) << "white text on the current row";

    // The record and the selected column stay as they were; only the focus moves, so a changed
    // colour can come from nothing else.
    inny->setFocus();
    QCoreApplication::processEvents();
    img = obraz();
    EXPECT_EQ(tlo(img, 2, 1), rgb(5395026)) << "dark grey once another control has the focus";
    EXPECT_EQ(img.pixelColor(wybrana.topLeft()), rgb(65535)) << "the frame stays";
    EXPECT_EQ(tlo(img, 1, 1), rgb(13170165)) << "other rows as before";
}

// The current cell's text is two points smaller than the rest of its row: the same name spans
// less width in the current cell than in another row.
TEST_F(Malowanie, TheCurrentCellsTextIsTwoPointsSmallerThanItsRows)
{
    // Measures from the first to the last pixel column that holds ink as tusz defines it. One hit
    // settles a column, hence the break. With no ink both ends stay at -1 and the span is 0.
    const auto rozpietosc = [this](const QImage &img, const QRect &r, const std::function<bool(QColor)> &tusz) {
        int lewy = -1, prawy = -1;
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
                if (tusz(img.pixelColor(x, y))) {
                    if (lewy < 0)
                        lewy = x;
                    prawy = x;
                    break;
                }
        return prawy - lewy;
    };
    l->grdGrid->setSelectedIndex(1);
    QCoreApplication::processEvents();
    // The current cell has light text on maroon, so ink is bright here. The condition on blue
    // keeps out the yellow frame, which has no blue at all.
    const int biezaca = rozpietosc(obraz(), komorka(2, 1), [](QColor c) { return c.lightness() > 200 && c.blue() > 150; });
    // Moves the current row to record 1, which turns row 2 into an ordinary row with dark text.
    // The same cell with the same name is then measured a second time.
    l->queLista->setRecNo(1);
    dmMain->OnDataChange(l->dscLista, l->grdGrid);
    QCoreApplication::processEvents();
    const int zwykla = rozpietosc(obraz(), komorka(2, 1), [](QColor c) { return c.lightness() < 100; });
    // Guards against a span of 0 or a stray pixel, which would mean the name was not found in the
    // grab.
    ASSERT_GT(zwykla, 20);
    // Integer form of "less than nine tenths": against an ordinary span of 50 a current span of 44
    // passes (440 < 450) and 45 does not.
    EXPECT_LT(biezaca * 10, zwykla * 9) << biezaca << " against " << zwykla;
}

TEST(Siatka, ShiftArrowsMoveTheSearchColumnOverVisibleColumnsWithAField)
{
    lista::Lista l(QStringLiteral("siatka"), QString::fromUtf8(kSkrypt),
                   QStringLiteral("SELECT ID, NAZWA, FLAGA, KWOTA FROM T_LISTA ORDER BY ID"));
    // FLAGA at index 2 is hidden and BRAK at index 3 has no field in the query, so NAZWA at 1 and
    // KWOTA at 4 are neighbours for the arrows.
    l.grdGrid->setColumns({{QStringLiteral("ID")}, {QStringLiteral("NAZWA")}, {QStringLiteral("FLAGA"), {}, 64, false},
                           {QStringLiteral("BRAK")}, {QStringLiteral("KWOTA")}});
    QString szukana = QStringLiteral("NAZWA");
    int prawo = Qt::Key_Right, lewo = Qt::Key_Left;
    // szukana is both input and result: the move starts from the column it names and leaves the
    // new name in it.
    dmMain->vNawigacjaGrida(nullptr, prawo, Qt::ShiftModifier, l.grdGrid, szukana);
    EXPECT_EQ(szukana, QStringLiteral("KWOTA")) << "skips the hidden column and the one without a field";
    EXPECT_EQ(l.grdGrid->selectedIndex(), 4);
    dmMain->vNawigacjaGrida(nullptr, prawo, Qt::ShiftModifier, l.grdGrid, szukana);
    EXPECT_EQ(szukana, QStringLiteral("KWOTA")) << "the last one stays";
    EXPECT_EQ(l.grdGrid->selectedIndex(), 4);
    dmMain->vNawigacjaGrida(nullptr, lewo, Qt::NoModifier, l.grdGrid, szukana);
    EXPECT_EQ(szukana, QStringLiteral("KWOTA")) << "without Shift nothing";
    dmMain->vNawigacjaGrida(nullptr, lewo, Qt::ShiftModifier, l.grdGrid, szukana);
    // The way back skips the same two columns, from index 4 to index 1.
    EXPECT_EQ(szukana, QStringLiteral("NAZWA"));
}

// A refresh keeps the position by record number (rows added before it shift the record),
// finds a record by value in the four-argument form and leaves a list being edited alone.
TEST(Siatka, RefreshingReopensAtTheSameRecordNumberOrAtTheValue)
{
    lista::Lista l(QStringLiteral("siatka"), QString::fromUtf8(kSkrypt),
                   QStringLiteral("SELECT ID, NAZWA FROM T_LISTA ORDER BY ID"));
    l.queLista->setRecNo(3);
    fb::Sql wstaw(&l.polaczenie->db, &l.polaczenie->tr);
    // ID 0 sorts before the rest and pushes each old record down by one place.
    wstaw.setSql(QStringLiteral("INSERT INTO T_LISTA (ID, NAZWA) VALUES (0, 'Zero')"));
    wstaw.execQuery();
    dmMain->vOdswiezDane(l.queLista, l.dscLista);
    EXPECT_EQ(l.queLista->recNo(), 3);
    // The order is now 0, 1, 2, 3 and so on, so the third record is ID 2, although the list stood
    // on ID 3 before the refresh.
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ID")).asInteger(), 2) << "by number, not by key";
    EXPECT_EQ(l.dscLista->dataSet(), l.queLista) << "the data source is attached again";
    EXPECT_EQ(l.grdGrid->currentIndex().row(), 2) << "the grid follows";

    dmMain->vOdswiezDane(l.queLista, l.dscLista, QStringLiteral("NAZWA"), QStringLiteral("Łukasik"));
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ID")).asInteger(), 5);
    // With the added row Łukasik is the sixth record, hence row 5.
    EXPECT_EQ(l.grdGrid->currentIndex().row(), 5);

    // The update object carries the UPDATE statement for the list, and edit() below is called with
    // it in place.
    fb::UpdateSql zapis;
    zapis.modifySql << QStringLiteral("UPDATE T_LISTA SET NAZWA = :NAZWA WHERE ID = :OLD_ID");
    l.queLista->setUpdateObject(&zapis);
    l.queLista->edit();
    l.queLista->fieldByName(QStringLiteral("NAZWA")).setText(QStringLiteral("Łukasiewicz"));
    dmMain->vOdswiezDane(l.queLista, l.dscLista);
    EXPECT_TRUE(l.queLista->isEditing()) << "an edited list is not reopened";
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Łukasiewicz"));
    // The edit is dropped first and the update object detached next: zapis is declared after l, so
    // it is destroyed while the query still exists.
    l.queLista->cancel();
    l.queLista->setUpdateObject(nullptr);
}

// A title click orders the list in Polish order, flips on the second click and keeps the
// office the user stood on; a column that cannot order the list leaves it as it was.
TEST(Siatka, TitleSortingKeepsTheCurrentRow)
{
    lista::Lista l(QStringLiteral("siatka"), QString::fromUtf8(kSkrypt),
                   QStringLiteral("SELECT ID, NAZWA, KWOTA FROM T_LISTA\nWHERE ID IS NOT NULL\nORDER BY ID"));
    // Reads the names by display row, which counts from 0, unlike record numbers.
    auto nazwy = [&] {
        QStringList n;
        for (int r = 0; r < l.queLista->displayRowCount(); ++r)
            n << l.queLista->displayTextAt(r, l.queLista->fieldByName(QStringLiteral("NAZWA")));
        return n;
    };
    l.queLista->setRecNo(2); // Bąk
    QString sSortuj = QStringLiteral("ID");
    bool bRosnaco = true;
    QString sBlad;
    // sSortuj and bRosnaco are updated by the call and passed on to the next one; a click on the
    // column that sSortuj already names is what turns the direction.
    ASSERT_TRUE(dmMain->bSortujPoKolumnie(l.queLista, l.dscLista, QStringLiteral("NAZWA"), 2, sSortuj, bRosnaco,
                                          QStringLiteral("ID"), &sBlad)) << sBlad.toStdString();
    EXPECT_EQ(l.queLista->sql()[2], QStringLiteral("ORDER BY UPPER(NAZWA) COLLATE PXW_PLK ASC"));
    EXPECT_EQ(sSortuj, QStringLiteral("NAZWA"));
    EXPECT_TRUE(bRosnaco);
    EXPECT_EQ(nazwy(), QStringList({"Adamczyk", "Bąk", "Cieślak", "Dąbrowski", "Łukasik"}));
    // The list still stands on Bąk, found again by ID after the reopening.
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ID")).asInteger(), 2);

    l.queLista->setRecNo(4); // Dąbrowski
    ASSERT_TRUE(dmMain->bSortujPoKolumnie(l.queLista, l.dscLista, QStringLiteral("NAZWA"), 2, sSortuj, bRosnaco));
    EXPECT_FALSE(bRosnaco) << "the second click on the sort column orders descending";
    EXPECT_EQ(nazwy(), QStringList({"Łukasik", "Dąbrowski", "Cieślak", "Bąk", "Adamczyk"}));
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ID")).asInteger(), 4);
    // Dąbrowski was record 4 in ascending order and is the second from the top in descending
    // order, hence row 1.
    EXPECT_EQ(l.grdGrid->currentIndex().row(), 1) << "the grid shows the same office";
    EXPECT_EQ(l.dscLista->dataSet(), l.queLista);

    ASSERT_TRUE(dmMain->bSortujPoKolumnie(l.queLista, l.dscLista, QStringLiteral("KWOTA"), 2, sSortuj, bRosnaco));
    // A numeric column is ordered as it is, without the UPPER and the Polish collation that a text
    // column gets.
    EXPECT_EQ(l.queLista->sql()[2], QStringLiteral("ORDER BY KWOTA ASC")) << "another column orders ascending";
    EXPECT_TRUE(bRosnaco);
    EXPECT_EQ(l.queLista->fieldByName(QStringLiteral("ID")).asInteger(), 4);

    // BRAK is no column of the table, so the new order cannot work. The checks below require the
    // former ORDER BY line, the former sort column and an open query.
    EXPECT_FALSE(dmMain->bSortujPoKolumnie(l.queLista, l.dscLista, QStringLiteral("BRAK"), 2, sSortuj, bRosnaco,
                                           QStringLiteral("ID"), &sBlad));
    EXPECT_FALSE(sBlad.isEmpty());
    EXPECT_EQ(sSortuj, QStringLiteral("KWOTA"));
    EXPECT_EQ(l.queLista->sql()[2], QStringLiteral("ORDER BY KWOTA ASC"));
    EXPECT_TRUE(l.queLista->active());
}

TEST(Siatka, OrderTextForPrintoutsNamesTheSortColumnsTitle)
{
    lista::Lista l(QStringLiteral("siatka"), QString::fromUtf8(kSkrypt),
                   QStringLiteral("SELECT ID, NAZWA FROM T_LISTA ORDER BY ID"));
    l.grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nr")}, {QStringLiteral("NAZWA"), QStringLiteral("Nazwa łąki")}});
    // The column is found regardless of case, and its title is put in capitals, Polish letters
    // included, after A_ for ascending or D_ for descending.
    EXPECT_EQ(dmMain->sUstalSortowanie(l.grdGrid, QStringLiteral("nazwa"), true), QStringLiteral("A_NAZWA ŁĄKI"));
    EXPECT_EQ(dmMain->sUstalSortowanie(l.grdGrid, QStringLiteral("ID"), false), QStringLiteral("D_NR"));
    // KWOTA has no column in this grid, so there is no title to name and the text is empty.
    EXPECT_EQ(dmMain->sUstalSortowanie(l.grdGrid, QStringLiteral("KWOTA"), true), QString());
}

} // namespace
