// Per-user layouts in AD_FORM: the first opening registers the window, a saved layout comes
// back with the window's size, and layouts that no longer fit or are damaged are ignored.
#include "lista.h"

#include "testing/responder.h"

#include <ui/columnstream.h>
#include <ui/mdi.h>

#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// NUMER is text, so ORDER BY NUMER compares the two accounts as strings. The Polish letters are
// the reason the fixture passes this through QString::fromUtf8.
const char *kSkrypt = R"SQL(
CREATE TABLE T_KONTA (ID INTEGER NOT NULL PRIMARY KEY, NUMER VARCHAR(20), NAZWA VARCHAR(40), SALDO NUMERIC(15,2));
INSERT INTO T_KONTA VALUES (1, '130', 'Rachunek bieżący', 1200.50);
INSERT INTO T_KONTA VALUES (2, '201', 'Rozrachunki z odbiorcami', -30);
)SQL";
// Must return each field that projekt() names. ID is selected but has no column, and a field
// called WYCOFANE must stay out of here, because the test of outdated layouts relies on the query
// lacking it.
const QString kSql = QStringLiteral("SELECT ID, NUMER, NAZWA, SALDO FROM T_KONTA ORDER BY NUMER");
// The FORM key of the rows in AD_FORM. It also shows up as the tail of the registered name, as in
// "Lista testowa -> TfrmTestLista".
const QString kKlasa = QStringLiteral("TfrmTestLista");

// Builds a new list on each call, so a test can append to its copy, or let the grid change its
// own, and still compare with the untouched original.
QList<ui::GridColumn> projekt()
{
    return {{QStringLiteral("NUMER"), QStringLiteral("Konto"), 80},
            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa konta"), 200},
            {QStringLiteral("SALDO"), QStringLiteral("Saldo"), 90}};
}

// Starts each test logged in and with the list window closed, so the test decides when the window
// opens and what AD_FORM holds by then.
struct Uklad : ::testing::Test {
    void SetUp() override
    {
        l = std::make_unique<lista::Lista>(QStringLiteral("uklad"), QString::fromUtf8(kSkrypt), kSql);
        // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the session without checking the login again.
        ASSERT_TRUE(l->sesja.zalogujAdmina());
        l->zamknij();
    }
    // The design-time columns must be in the grid before vWczytajGrid runs: it compares or
    // replaces them with the stored layout, and they are what remains when that layout is
    // rejected. Tests that have to change something between the two steps call them separately.
    void otworz()
    {
        l->otworz(kSql, projekt());
        dmMain->vWczytajGrid(l->grdGrid, kKlasa, true);
    }
    // A column name cannot be bound as an SQL parameter, so it is pasted in with arg(), while the
    // class and the user are bound. Without a second argument the row of user 0 is read. A missing
    // row comes back as a null value, which the last test depends on.
    QVariant kolumna(const char *nazwa, int uzytkownik = 0)
    {
        return l->sesja.adminWartosc(QStringLiteral("SELECT %1 FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = ?")
                                         .arg(QLatin1String(nazwa)),
                                     {kKlasa, uzytkownik});
    }
    // Measures the MDI frame and not the window inside it; WYSOKOSC and SZEROKOSC are compared
    // with this size.
    QSize rozmiar() const { return l->okno->subWindow()->size(); }
    std::unique_ptr<lista::Lista> l;
};

TEST_F(Uklad, TheFirstOpeningRegistersTheWindowWithItsDesignTimeColumnsAndSize)
{
    // Has to exist before otworz(), so that a message box raised during the opening is counted.
    testenv::Responder boxes;
    otworz();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(kolumna("NAZWA").toString(), QStringLiteral("Lista testowa -> TfrmTestLista"));
    EXPECT_EQ(kolumna("GRID_SETTINGS").toByteArray(), ui::saveColumns(projekt()));
    EXPECT_EQ(kolumna("WYSOKOSC").toInt(), rozmiar().height());
    EXPECT_EQ(kolumna("SZEROKOSC").toInt(), rozmiar().width());
    EXPECT_TRUE(l->grdGrid->columns() == projekt());
    EXPECT_TRUE(l->grdGrid->hasFocus());
}

// A window's layout is loaded before the window is the active one: the row is named after
// the window itself and keeps its size, not those of the window that happens to be in front.
TEST_F(Uklad, TheNewRowIsNamedAndSizedAfterItsOwnWindow)
{
    l->otworz(kSql, projekt());
    // Differs from the 480 x 300 of the other window in both directions, so a row that took the
    // front window's size would fail both checks below.
    l->okno->subWindow()->resize(610, 420);
    auto *inne = new ui::MdiChild(QStringLiteral("TfrmPlanKont"));
    inne->setCaption(QStringLiteral("Plan kont"));
    inne->showAsMdiChild(ui::MdiMainWindow::current());
    inne->subWindow()->resize(480, 300);
    // Without this the test could pass for the wrong reason, with the list window still in front.
    ASSERT_EQ(ui::MdiMainWindow::current()->activeMdiChild(), inne);
    dmMain->vWczytajGrid(l->grdGrid, kKlasa, true);
    EXPECT_EQ(kolumna("NAZWA").toString(), QStringLiteral("Lista testowa -> TfrmTestLista"));
    EXPECT_EQ(kolumna("SZEROKOSC").toInt(), 610);
    EXPECT_EQ(kolumna("WYSOKOSC").toInt(), 420);
    inne->close();
}

TEST_F(Uklad, ANewUserTakesTheDefaultRowsNameCutToFortyCharacters)
{
    // The row of user 0 gets a name unlike the window's caption, so the check below can tell a
    // name copied from this row from one built out of the caption.
    l->sesja.admin(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) VALUES "
                                  "(GEN_ID(GEN_AD_FORM_ID, 1), 0, ?, 'Kontrahenci forma z Gridem')"),
                   {kKlasa});
    const int id = l->sesja.dodajUzytkownika(QStringLiteral("KSIEGOWA"), QStringLiteral("tajne-haslo-1"));
    // The user must be switched before the window opens, since the row is made for whoever is
    // current at that moment.
    dmMain->UstalUzytkownikID(id);
    otworz();
    EXPECT_EQ(kolumna("NAZWA", id).toString(), QStringLiteral("Kontrahenci forma z Gridem"));

    l->zamknij();
    dmMain->UstalUzytkownikID(0);
    // With the rows of both users gone, the next load has to register the window again and build
    // the name from its caption.
    l->sesja.admin(QStringLiteral("DELETE FROM AD_FORM WHERE FORM = ?"), {kKlasa});
    l->otworz(kSql, projekt());
    l->okno->setCaption(QStringLiteral("Bardzo długi tytuł okna listy kont księgowych"));
    dmMain->vWczytajGrid(l->grdGrid, kKlasa, true);
    // The caption alone has 45 characters, so the cut falls inside it: "Bardzo długi tytuł okna
    // listy kont księg" remains and the class suffix is lost.
    EXPECT_EQ(kolumna("NAZWA").toString(), QStringLiteral("Bardzo długi tytuł okna listy kont księgowych -> TfrmTestLista").left(40));
}

TEST_F(Uklad, ASavedLayoutComesBackWithTheWindowsSize)
{
    otworz();
    ui::GridColumn *saldo = l->grdGrid->column(2);
    saldo->title = QStringLiteral("Saldo końcowe");
    saldo->width = 140;
    saldo->alignment = Qt::AlignRight;
    l->grdGrid->column(1)->visible = false;
    // Turns NUMER, NAZWA, SALDO into SALDO, NUMER, NAZWA. The hidden NAZWA keeps its place in
    // columns(), and SALDO is therefore expected at index 0 after reopening.
    l->grdGrid->moveColumn(2, 0);
    l->okno->subWindow()->resize(640, 410);
    dmMain->vZapiszGrid(l->grdGrid, kKlasa);
    // Copied by value while the window is still open, so the comparison after reopening does not
    // lean on the old grid.
    const QList<ui::GridColumn> zapisane = l->grdGrid->columns();
    l->zamknij();

    otworz();
    EXPECT_TRUE(l->grdGrid->columns() == zapisane);
    EXPECT_EQ(l->grdGrid->columns()[0].title, QStringLiteral("Saldo końcowe"));
    EXPECT_EQ(rozmiar(), QSize(640, 410));
    EXPECT_EQ(l->grdGrid->model()->columnCount(), 2) << "the hidden column stays hidden";
}

TEST_F(Uklad, ALayoutThatNoLongerFitsOrIsDamagedLeavesTheDesignTimeColumns)
{
    // Opening once creates the row that the UPDATE in the loop needs.
    otworz();
    l->zamknij();
    QList<ui::GridColumn> stare = projekt();
    stare.append({QStringLiteral("WYCOFANE"), QStringLiteral("Pole wycofane"), 50});
    // A well-formed stream of four columns. It is refused for its content, the field WYCOFANE,
    // while its first half serves as the damaged case.
    const QByteArray pelny = ui::saveColumns(stare);
    struct Case {
        const char *nazwa;
        QByteArray strumien;
    };
    const Case cases[] = {{"a field the query lost", pelny},
                          {"cut short", pelny.left(pelny.size() / 2)},
                          {"no stream at all", QByteArray("nie jest to układ")}};
    for (const Case &c : cases) {
        // Each round writes its own stream and size, so what the previous round saved cannot
        // influence it. Height 333 and width 555 are expected back as QSize(555, 333), width
        // first.
        l->sesja.admin(QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = ?, WYSOKOSC = 333, SZEROKOSC = 555 WHERE FORM = ?"),
                       {c.strumien, kKlasa});
        testenv::Responder boxes;
        otworz();
        EXPECT_EQ(boxes.count(), 0) << c.nazwa;
        EXPECT_TRUE(l->grdGrid->columns() == projekt()) << c.nazwa;
        EXPECT_EQ(rozmiar(), QSize(555, 333)) << c.nazwa << ": the size still applies";
        dmMain->vZapiszGrid(l->grdGrid, kKlasa);
        EXPECT_EQ(kolumna("GRID_SETTINGS").toByteArray(), ui::saveColumns(projekt())) << c.nazwa << ": overwritten on closing";
        l->zamknij();
    }

    // Discarded: the design-time columns and size.
    ASSERT_TRUE(dmMain->bUstawDomyslnieGrid(kKlasa));
    EXPECT_TRUE(kolumna("GRID_SETTINGS").isNull());
    l->otworz(kSql, projekt());
    // Taken between opening and loading: with the stored size discarded too, the load must leave
    // the window as it was.
    const QSize przed = rozmiar();
    dmMain->vWczytajGrid(l->grdGrid, kKlasa, true);
    EXPECT_EQ(rozmiar(), przed);
    EXPECT_TRUE(l->grdGrid->columns() == projekt());
}

TEST_F(Uklad, SavingNeedsAnActiveWindowAndItsRow)
{
    otworz();
    // Removed after the opening, which would otherwise have made the row again, so the save finds
    // nothing to update.
    l->sesja.admin(QStringLiteral("DELETE FROM AD_FORM WHERE FORM = ?"), {kKlasa});
    testenv::Responder boxes;
    dmMain->vZapiszGrid(l->grdGrid, kKlasa);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("dmMain->vZapiszGrid(...) \n\n")));
    EXPECT_TRUE(kolumna("ID").isNull()) << "no row is made here";

    l->zamknij();
    ui::DBGrid bezOkna;
    dmMain->vZapiszGrid(&bezOkna, kKlasa);
    // The same Responder is still counting, so 1 is the message from the save above and the second
    // save added none.
    EXPECT_EQ(boxes.count(), 1) << "no working window: nothing saved, nothing said";
}

} // namespace
