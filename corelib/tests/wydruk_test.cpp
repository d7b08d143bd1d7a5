// The default printout of a list window: its layout from the grid, the end marker, the stamp,
// the header lines, and the road through the preview to a PDF file.
#include "testing/sesja.h"

#include "testing/responder.h"

#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/tfrmdynamic.h"
#include "corelib/printing/tfrmdynamicpole.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/datasource.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QPainter>
#include <QTimer>
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <gtest/gtest.h>

using namespace testenv;

namespace {

// For a positive n the recursion starts at 1 and adds a row while N is below n, so 3 gives 1, 2
// and 3. Firebird limits recursion to 1024 levels, which bounds n. KWOTA repeats the row number,
// and DATA_OP is NULL in each row.
QString wiersze(int n)
{
    return QStringLiteral(
               "WITH RECURSIVE R(N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < %1) "
               "SELECT N AS ID, 'Żółw ' || N AS NAZWA, CAST(N AS NUMERIC(15,2)) AS KWOTA, "
               "CAST(NULL AS DATE) AS DATA_OP FROM R WHERE N > 0")
        .arg(n);
}

// A list window: caption, a grid of the given columns over a query of the company database.
struct Okno {
    // Query, source and grid are created with the window as their parent, and the plain pointers
    // are there for access only. Declare an Okno before the TfrmDynamic that prints it, so that it
    // is destroyed after it.
    Okno(const QString &sql, const QList<ui::GridColumn> &kolumny)
    {
        // The printout takes its title from here; the first test expects the same text in
        // rep()->title.
        window.setWindowTitle(QStringLiteral("Lista próbna"));
        query = new fb::Query(dmMain->dbGlowna, dmMain->tsnGlowna, &window);
        query->setSql(sql);
        query->open();
        source = new fb::DataSource(&window);
        source->setDataSet(query);
        grid = new ui::DBGrid(&window);
        grid->setDataSource(source);
        grid->setColumns(kolumny);
    }
    QWidget window;
    fb::Query *query;
    fb::DataSource *source;
    ui::DBGrid *grid;
};

// Keeps the order of the page's items. On the returned list, contains() matches a whole text while
// filter() also matches part of one, and the tests use both: "Żółw 200" must be a complete cell,
// "Żółw " just its beginning.
QStringList teksty(const report::Page &p)
{
    QStringList out;
    for (const report::Item &it : p.items)
        if (it.kind == report::Item::Kind::Text)
            out << it.text;
    return out;
}

// Each test gets its own session and a Responder, so message boxes are recorded and can be
// counted.
class WydrukTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.zalogujAdmina()); }
    // Accepts the column choice, unticking the given rows first.
    DialogHandler wybierzKolumny(std::vector<int> odznacz = {})
    {
        // Call this before constructing a TfrmDynamic: the constructor itself shows the column
        // choice, as fired() confirms right after it. The row numbers are captured by value
        // because the handler runs long after this method has returned.
        return whenDialogShown(QStringLiteral("frmDynamicPole"), [odznacz](QDialog *d) {
            auto *lista = d->findChild<QListWidget *>(QStringLiteral("chlPole"));
            for (int i : odznacz)
                lista->item(i)->setCheckState(Qt::Unchecked);
            // Runs the dialog's OK action directly. The road through the keyboard and the button
            // has a test of its own.
            static_cast<TfrmDynamicPole *>(d)->actOkExecute();
        });
    }
    sesja::Sesja s;
    Responder responder;
};

// The widths add up to 360, which prints in portrait. The landscape test adds a column of 400 to
// reach 760.
const QList<ui::GridColumn> kTrzyKolumny = {
    ui::GridColumn(QStringLiteral("ID"), QStringLiteral("Lp."), 60),
    ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
    ui::GridColumn(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100),
};

TEST_F(WydrukTest, RowsOverPagesWithTheEndMarkerOnlyUnderTheLastRow)
{
    Okno okno(wiersze(200), kTrzyKolumny);
    auto h = wybierzKolumny();
    TfrmDynamic dyn(&okno.window, QStringLiteral("dd/mm/yyyy"), -1, okno.query);
    EXPECT_TRUE(h.fired());
    // The mark of a usable layout; a window without a grid leaves -1 here.
    EXPECT_EQ(dyn.rep()->tag, 1);
    EXPECT_EQ(dyn.iIloscRekordow(), 200);
    EXPECT_EQ(dyn.rep()->orientation, QPageLayout::Portrait);
    EXPECT_EQ(dyn.rep()->title, QStringLiteral("Lista próbna"));

    report::PageStore strony;
    // Both runs use the same report and the same page store. Pages or counters left over from the
    // first run would show in the second as 400 rows instead of 200, or as a misplaced end marker.
    for (int przebieg = 0; przebieg < 2; ++przebieg) { // the preview, then the printer
        report::Engine(*dyn.rep(), strony).run();
        // At least three pages, so that there is one between the first and the last on which the
        // end marker must be absent.
        ASSERT_GE(strony.count(), 3);
        // The page of the last row has to be known before the marker can be checked, hence the two
        // passes over the pages.
        int ostatniaZWierszem = -1, wierszy = 0;
        for (int i = 0; i < strony.count(); ++i) {
            const QStringList t = teksty(*strony.page(i));
            EXPECT_TRUE(t.contains(QStringLiteral("Nazwa"))) << i;
            EXPECT_TRUE(t.contains(QString::number(i + 1))) << i; // page number
            wierszy += int(t.filter(QStringLiteral("Żółw ")).size());
            if (t.contains(QStringLiteral("Żółw 200")))
                ostatniaZWierszem = i;
        }
        EXPECT_EQ(wierszy, 200);
        // Compares two truth values for each page, so this catches a marker on a wrong page as
        // well as a missing one.
        for (int i = 0; i < strony.count(); ++i)
            EXPECT_EQ(teksty(*strony.page(i)).contains(QStringLiteral("KONIEC WYDRUKU")), i == ostatniaZWierszem)
                << "przebieg " << przebieg << " strona " << i;
    }
}

TEST_F(WydrukTest, WideGridsPrintInLandscapeWhateverTheUserLeavesOut)
{
    QList<ui::GridColumn> szerokie = kTrzyKolumny;
    szerokie << ui::GridColumn(QStringLiteral("DATA_OP"), QStringLiteral("Data"), 400);
    Okno okno(wiersze(3), szerokie);
    // Unticks DATA_OP, the column of 400. The remaining three add up to 360, which would fit
    // portrait, but the orientation follows the full width of the grid.
    auto h = wybierzKolumny({3});
    TfrmDynamic dyn(&okno.window, QStringLiteral("dd/mm/yyyy"), -1, okno.query);
    EXPECT_EQ(dyn.rep()->orientation, QPageLayout::Landscape);
    report::PageStore strony;
    report::Engine(*dyn.rep(), strony).run();
    const QStringList t = teksty(*strony.page(0));
    EXPECT_FALSE(t.contains(QStringLiteral("Data")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kwota")));

    // The counterpart: the same three columns in a grid that has no others give portrait.
    Okno waskie(wiersze(3), kTrzyKolumny);
    auto h2 = wybierzKolumny();
    TfrmDynamic dyn2(&waskie.window, QStringLiteral("dd/mm/yyyy"), -1, waskie.query);
    EXPECT_EQ(dyn2.rep()->orientation, QPageLayout::Portrait);
}

TEST_F(WydrukTest, ColumnsThatDoNotFitContinueOnRowsInsideTheirBand)
{
    QList<ui::GridColumn> kolumny;
    // Six columns of 300 make 1800, far too much for one row. The two fields alternate, and the
    // titles K0 to K5 keep the columns apart.
    for (int i = 0; i < 6; ++i)
        kolumny << ui::GridColumn(i % 2 ? QStringLiteral("NAZWA") : QStringLiteral("KWOTA"),
                                  QStringLiteral("K%1").arg(i), 300);
    Okno okno(wiersze(2), kolumny);
    auto h = wybierzKolumny();
    TfrmDynamic dyn(&okno.window, QStringLiteral("dd/mm/yyyy"), -1, okno.query);
    // Titles and data wrap in separate bands, so each has to grow to hold its lowest control; one
    // ending below its band would run into whatever is printed next.
    for (report::Band *b : {dyn.bndColumn, dyn.bndData})
        for (report::Control *c : b->controls())
            EXPECT_LE(c->top + c->height, b->height) << c->objectName().toStdString();
}

TEST_F(WydrukTest, AnEmptyQueryGivesOnePageWithTitlesAndTheEndMarker)
{
    Okno okno(wiersze(0), kTrzyKolumny);
    auto h = wybierzKolumny();
    TfrmDynamic dyn(&okno.window, QStringLiteral("dd/mm/yyyy"), -1, okno.query);
    report::PageStore strony;
    report::Engine(*dyn.rep(), strony).run();
    ASSERT_EQ(strony.count(), 1);
    const QStringList t = teksty(*strony.page(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Kwota")));
    EXPECT_TRUE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
}

TEST_F(WydrukTest, AWindowWithoutAGridGetsTheWarningAndAnEmptyLayout)
{
    // A bare widget with no grid among its children. No column choice is prepared because none is
    // expected: the constructor gives the warning instead.
    QWidget okno;
    fb::Query q(dmMain->dbGlowna, dmMain->tsnGlowna);
    q.setSql(wiersze(2));
    q.open();
    TfrmDynamic dyn(&okno, QStringLiteral("dd/mm/yyyy"), -1, &q);
    EXPECT_EQ(dyn.rep()->tag, -1);
    // Fatal on purpose, as last() below needs a recorded message.
    ASSERT_EQ(responder.count(), 1);
    EXPECT_EQ(responder.last().text, QStringLiteral("Nie można załadować wydruku"));
    EXPECT_EQ(responder.last().caption, QStringLiteral("Komunikat"));
}

TEST_F(WydrukTest, HeaderLinesOfTheList)
{
    Okno okno(wiersze(1), kTrzyKolumny);
    QStringList linie;
    // The flag false gives the prefix D_, for descending order. The field is found whatever its
    // letter case, so "nazwa" picks up the title "Nazwa", while the field line keeps the spelling
    // it was given. BRAK has no column and therefore an empty title line.
    dmMain->vDodajWydrukSortowanie(&linie, okno.grid, QStringLiteral("nazwa"), false);
    dmMain->vDodajWydrukSortowanie(&linie, okno.grid, QStringLiteral("BRAK"), true);
    EXPECT_EQ(linie, (QStringList{"D_Nazwa", "nazwa", "SORT_END", "", "BRAK", "SORT_END"}));

    linie.clear();
    // The values are joined with commas in the order in which the query returns them.
    dmMain->vDodajWydrukListaID(&linie, QStringLiteral("Konta"),
                                QStringLiteral("SELECT 3 AS ID FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE "
                                               "UNION ALL SELECT 12 FROM RDB$DATABASE"),
                                QStringLiteral("ID"));
    // Neither a query without rows nor the one with broken SQL below adds a line, so a single line
    // is expected after three calls. The broken one raises no message box either.
    dmMain->vDodajWydrukListaID(&linie, QStringLiteral("Puste"),
                                QStringLiteral("SELECT 1 AS ID FROM RDB$DATABASE WHERE 1 = 0"), QStringLiteral("ID"));
    dmMain->vDodajWydrukListaID(&linie, QStringLiteral("Błąd"), QStringLiteral("SELECT FROM"), QStringLiteral("ID"));
    EXPECT_EQ(linie, (QStringList{"Konta : 3,7,12"}));
    EXPECT_EQ(responder.count(), 0);

    // LOKAL is NULL, so the expected address ends with the building number, "ul. Długa 5", with
    // nothing after it.
    s.admin(QStringLiteral("UPDATE AD_FIRMA SET KOD_POCZT = '15-001', MIEJSCOWOSC = 'Miasto', ULICA = 'Długa', "
                           "BUDYNEK = '5', LOKAL = NULL"));
    // SetUp logged in before the UPDATE. Going through the whole start again, with a new login,
    // makes sure that the company lines are built from the changed row.
    s.usunDane();
    s.utworzDane();
    ASSERT_TRUE(s.zalogujAdmina());
    // CreateCompanyInfo() returns a list that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<QStringList> firma(dmMain->CreateCompanyInfo());
    ASSERT_EQ(firma->size(), 6);
    EXPECT_EQ(firma->at(1), QStringLiteral("15-001 Miasto ul. Długa 5"));
}

TEST_F(WydrukTest, StampLinesOfTheDefaultCompanyInIdOrderAndTheSortLabel)
{
    s.admin(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    const char *ins = "INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC, WARTOSC_DLUGOSC, CZCIONKA_NAZWA, "
                      "CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE) "
                      "VALUES (?, 0, ?, 150, 'Arial', ?, ?, ?, ?, 0)";
    // Inserted as 2, 1, 3, so an order by insertion would put the street first. The expected list
    // begins with the row of ID 1.
    s.admin(QString::fromLatin1(ins), {2, QStringLiteral("ul. Długa 5"), 8, 0, 0, 0});
    s.admin(QString::fromLatin1(ins), {1, QStringLiteral("URZĄD GMINY"), 12, 1, 1, 1});
    s.admin(QString::fromLatin1(ins), {3, QStringLiteral("15-001 Miasto"), 8, 0, 0, 0});

    report::Report rep;
    rep.title = QStringLiteral("ZESTAWIENIE");
    report::Band *naglowek = rep.addBand(report::BandType::PageHeader, 20);
    report::Band *tytul = rep.addBand(report::BandType::Title, 10);
    CPieczatka p(dmMain->dbRodzic, dmMain->tsnRodzic, QStringLiteral("Kelm - JV ver. 4.1 kompilacja 17.05"),
                 QStringLiteral("dd/mm/yyyy"));
    // The build part of the program text is cut off and the version number stays.
    EXPECT_EQ(p.sWersja(), QStringLiteral("Kelm - JV ver. 4.1"));
    p.vWstawPieczatke(&rep, 5, 20, 77); // a company without rows of its own gets the default stamp
    QStringList linie;
    // Adds up the heights of the stamp's labels, from which the height of the band is checked
    // below.
    qreal wysokosc = 0;
    for (report::Control *c : naglowek->controls())
        if (auto *l = qobject_cast<report::Label *>(c)) {
            linie << l->caption;
            wysokosc += l->height;
            // The one row with all three style flags set; this shows that they reach the font of
            // the label.
            if (l->caption == QStringLiteral("URZĄD GMINY")) {
                EXPECT_TRUE(l->font.bold() && l->font.italic() && l->font.underline());
            }
        }
    EXPECT_EQ(linie, (QStringList{"URZĄD GMINY", "ul. Długa 5", "15-001 Miasto"}));
    // The band starts at 20, so the three lines cannot fit into it as created. It has to grow to
    // their total height plus 15.
    EXPECT_GT(wysokosc, 20);
    EXPECT_DOUBLE_EQ(naglowek->height, wysokosc + 15);

    // The pair before SORT_END becomes one label, where the prefix D_ turns into MALEJĄCO. The
    // line after SORT_END is printed in square brackets.
    const QStringList parametry{"PARAMS_END", "D_Konto", "KONTO", "SORT_END", "Konta : 3,7,12"};
    p.vWstawParametryWydruku(&rep, &parametry);
    QStringList etykiety;
    for (report::Control *c : tytul->controls())
        etykiety << static_cast<report::Label *>(c)->caption;
    EXPECT_EQ(etykiety, (QStringList{"UKŁAD WEGDŁUG KONTO MALEJĄCO ", " [Konta : 3,7,12] "}));

    p.vWstawStopke(&rep, 1, QDateTime());
    // Two controls are required before the second one, the label with the print date, is taken by
    // its index.
    ASSERT_EQ(rep.pageControls().size(), 2u);
    const auto *prawa = static_cast<report::Label *>(rep.pageControls()[1]);
    // Just the beginning is compared, because the rest depends on the moment of printing. The 1 in
    // brackets is the number passed to vWstawStopke.
    EXPECT_TRUE(prawa->caption.startsWith(QStringLiteral("W(1) - Drukowano dnia ")));
}

// The printout's own header lines move below the title; one standing far down the band (a
// second header line under a tall first one) ended below the band and printed over the column
// titles.
TEST_F(WydrukTest, HeaderLinesMovedUnderTheTitleEndInsideTheBand)
{
    s.admin(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    s.admin(QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC, WARTOSC_DLUGOSC, CZCIONKA_NAZWA, "
                           "CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE) "
                           "VALUES (1, 0, 'URZĄD GMINY', 150, 'Arial', 8, 0, 0, 0, 0)"));
    // 2 lies inside the band of 20 and 60 far below its end. In the second case the stamp's own
    // height is not enough, and the band has to follow the line that was moved.
    for (const qreal gora : {qreal(2), qreal(60)}) {
        SCOPED_TRACE(gora);
        report::Report rep;
        rep.title = QStringLiteral("ZESTAWIENIE");
        report::Band *naglowek = rep.addBand(report::BandType::PageHeader, 20);
        auto *linia = naglowek->add<report::Label>(QStringLiteral("Okres : Maj 2026"));
        linia->setObjectName(QStringLiteral("_sysOkres"));
        linia->top = gora;
        CPieczatka p(dmMain->dbRodzic, dmMain->tsnRodzic, QStringLiteral("Kelm - JV ver. 4.1"),
                     QStringLiteral("dd/mm/yyyy"));
        p.vWstawPieczatke(&rep, 5, 20, 77);
        EXPECT_GT(linia->top, gora) << "moved below the title";
        // The lower edge counts, not just the top: a line that begins inside the band can still
        // end in the column titles.
        EXPECT_LE(linia->top + linia->height, naglowek->height);
    }
}

// The register printed 2026-12-15 and 1234,56 where its grid shows 15/12/2026 and 1 234,56,
// centred amounts stood left of their right-aligned titles, and check-box columns printed
// bare 0 and 1.
TEST_F(WydrukTest, CellsPrintTheGridsTextsUnderTitlesOfTheirAlignment)
{
    // The first row has a value in each column. The second has NULLs, a zero amount and an
    // unticked box, to show which of these leave a cell empty.
    Okno okno(QStringLiteral("SELECT CAST('2026-12-15' AS DATE) AS DATA_DOK, "
                             "CAST('2026-12-15 13:45:00' AS TIMESTAMP) AS DATA_DODANIA, "
                             "CAST(1234.56 AS NUMERIC(15,2)) AS KWOTA, CAST(-7000000.5 AS NUMERIC(15,2)) AS SALDO, "
                             "42 AS LP, 1 AS ZNACZNIK, 'Żółw' AS NAZWA FROM RDB$DATABASE "
                             "UNION ALL SELECT NULL, NULL, NULL, 0, NULL, 0, NULL FROM RDB$DATABASE"),
               {ui::GridColumn(QStringLiteral("DATA_DOK"), QStringLiteral("Data dok."), 90),
                ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Dodano"), 90),
                ui::GridColumn(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 110),
                ui::GridColumn(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 110),
                ui::GridColumn(QStringLiteral("LP"), QStringLiteral("Lp."), 50),
                ui::GridColumn(QStringLiteral("ZNACZNIK"), QStringLiteral("Zaks."), 50),
                ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 120)});
    // The masks belong to the query's fields, so they have to be set before the grid is painted
    // and the layout built; both the grid and the printout show the texts they produce.
    dmMain->vPodstawMaskaDouble(okno.query, QString());
    dmMain->vPodstawMaskaTime(okno.query);
    // Draws the cells the way a list window does. The last argument names ZNACZNIK as a check-box
    // column, which is why a 1 is expected on paper as "Tak".
    okno.grid->onDrawColumnCell = [&okno](QPainter &p, const QRect &r, int i, ui::GridColumn *k,
                                          const ui::GridDrawState &stan) {
        dmMain->vKolory(okno.grid, p, r, k, stan, i, true, QString(), QString(), QStringLiteral("ZNACZNIK,"));
    };
    // The columns add up to 620, so at 800 all of them are in view and get painted.
    okno.window.resize(800, 200);
    okno.grid->resize(800, 200);
    // grab() renders the window at once without showing it, so onDrawColumnCell has run by the
    // time the printout is built.
    okno.window.grab(); // the window is painted before anyone can print it

    auto h = wybierzKolumny();
    TfrmDynamic dyn(&okno.window, QStringLiteral("dd/mm/yyyy"), -1, okno.query);
    report::PageStore strony;
    report::Engine(*dyn.rep(), strony).run();
    const QString plik = s.folder.file(QStringLiteral("formaty.pdf"));
    QString blad;
    ASSERT_TRUE(report::exportPages(strony, report::ExportFormat::Pdf, plik, &blad)) << blad.toStdString();
    const QString tekst = testenv::pdfText(plik);
    // Without extracted text there is nothing to measure, so the test ends here having checked the
    // export alone.
    if (tekst.isNull())
        return;
    const QStringList linie = tekst.split(QLatin1Char('\n'));
    // Returns the first line that contains z and, if bez is given, does not contain bez; an empty
    // string means that there is none, which the ASSERTs below catch.
    auto linia = [&](const QString &z, const QString &bez = QString()) {
        for (const QString &l : linie)
            if (l.contains(z) && (bez.isEmpty() || !l.contains(bez)))
                return l;
        return QString();
    };
    const QString tytuly = linia(QStringLiteral("Data dok."));
    const QString pierwszy = linia(QStringLiteral("Żółw"));
    // Row two has no name to search for, so it is found by its zero amount, with the row of "Żółw"
    // ruled out.
    const QString drugi = linia(QStringLiteral("0,00"), QStringLiteral("Żółw"));
    ASSERT_FALSE(tytuly.isEmpty());
    ASSERT_FALSE(pierwszy.isEmpty()) << linie.join('\n').toStdString();
    ASSERT_FALSE(drugi.isEmpty()) << linie.join('\n').toStdString();

    // Formatted with the application's own date format and then pinned to a literal, so that a
    // changed format fails here and not as a puzzling misalignment.
    const QString data = sys::formatDate(dmMain->PobierzFormatDaty(), QDate(2026, 12, 15));
    EXPECT_EQ(data, QStringLiteral("15/12/2026"));
    struct Przypadek { const char *nazwa; QString tytul; QString komorka; Qt::Alignment wyrownanie; };
    const Przypadek przypadki[] = {
        {"data", QStringLiteral("Data dok."), data, Qt::AlignHCenter},
        {"data i czas", QStringLiteral("Dodano"), data, Qt::AlignHCenter},
        {"kwota", QStringLiteral("Kwota"), QStringLiteral("1 234,56"), Qt::AlignRight},
        {"liczba", QStringLiteral("Lp."), QStringLiteral("42"), Qt::AlignRight},
        {"pole wyboru", QStringLiteral("Zaks."), QStringLiteral("Tak"), Qt::AlignHCenter},
        {"tekst", QStringLiteral("Nazwa"), QStringLiteral("Żółw"), Qt::AlignLeft},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const int t = int(tytuly.indexOf(p.tytul));
        // A centred or right-aligned cell may begin to the left of its title, so the search starts
        // up to 8 characters before it. Starting at 0 would be wrong: both date columns show
        // 15/12/2026, and "Dodano" would find the cell of "Data dok.".
        const int k = int(pierwszy.indexOf(p.komorka, std::max(0, t - 8)));
        ASSERT_GE(t, 0);
        ASSERT_GE(k, 0) << pierwszy.toStdString();
        // Positions are characters in the extracted text. Right-aligned cells compare their ends,
        // left-aligned ones their starts. Centres are compared doubled, to stay in whole numbers:
        // a title of 6 characters at 20 gives 46, and so does a date of 10 at 18. The tolerance of
        // 3 is thus one and a half characters.
        if (p.wyrownanie == Qt::AlignRight)
            EXPECT_NEAR(k + p.komorka.size(), t + p.tytul.size(), 1) << tytuly.toStdString() << "\n" << pierwszy.toStdString();
        else if (p.wyrownanie == Qt::AlignLeft)
            EXPECT_NEAR(k, t, 1);
        else
            EXPECT_NEAR(2 * k + p.komorka.size(), 2 * t + p.tytul.size(), 3);
    }
    // The second row: NULLs print nothing and an unticked box prints nothing.
    EXPECT_TRUE(pierwszy.contains(QStringLiteral("-7 000 000,50"))) << pierwszy.toStdString();
    // simplified() strips the padding, so the row must hold this one amount and nothing else: no 0
    // from the box and no text from the NULLs.
    EXPECT_EQ(drugi.simplified().toStdString(), "0,00");
    // 4 and 13 are the lengths of the two amounts, so this compares their right edges across the
    // rows.
    EXPECT_NEAR(drugi.indexOf(QStringLiteral("0,00")) + 4, pierwszy.indexOf(QStringLiteral("-7 000 000,50")) + 13, 1);
    // The whole text is searched, so an unformatted value is caught in whichever column it
    // appears.
    EXPECT_FALSE(linie.join('\n').contains(QStringLiteral("2026-12-15")));
    EXPECT_FALSE(linie.join('\n').contains(QStringLiteral("1234,56")));
}

// Shift+Tab in the column choice did not reliably reach Drukuj: the chain began at the button.
TEST_F(WydrukTest, ColumnChoiceHasTheKeyboardInItsListAndTabsToDrukuj)
{
    Okno okno(wiersze(2), kTrzyKolumny);
    // One mark for each of the three columns, all ticked. The dialog is given a pointer to the
    // vector, so the vector must outlive it.
    std::vector<int> znaczniki(3, 1);
    TfrmDynamicPole d(&okno.window, &znaczniki, okno.grid);
    d.show();
    QApplication::setActiveWindow(&d);
    // Keyboard focus is settled only once the window is active. Before that focusWidget() may be
    // null, and the key presses below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), d.chlPole);
    struct Krok { Qt::Key klawisz; QWidget *cel; };
    // The steps build on each other, each starting where the last one ended. With two stops in the
    // chain, Tab and Shift+Tab both lead to the other one, and the last step leaves the focus on
    // the button for the Return below.
    for (const Krok &k : {Krok{Qt::Key_Backtab, d.btnDrukuj}, Krok{Qt::Key_Backtab, d.chlPole},
                          Krok{Qt::Key_Tab, d.btnDrukuj}, Krok{Qt::Key_Tab, d.chlPole},
                          Krok{Qt::Key_Backtab, d.btnDrukuj}}) {
        QTest::keyClick(QApplication::focusWidget(), k.klawisz);
        EXPECT_EQ(QApplication::focusWidget(), k.cel) << k.klawisz;
    }
    QTest::keyClick(d.btnDrukuj, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(WydrukTest, PrintDataReachesAPdfThroughThePreview)
{
    if (!testenv::requirePdftotext())
        return;
    Okno okno(wiersze(60), kTrzyKolumny);
    auto h = wybierzKolumny();
    const QString plik = s.folder.file(QStringLiteral("lista.pdf"));
    // The counterpart of the D_ prefix: A_ is expected in the printed sort label as ROSNĄCO.
    QStringList naglowek{"PARAMS_END", "A_Nazwa", "NAZWA", "SORT_END"};
    // The column choice runs its own loop first; the preview comes after it.
    testenv::ZapisPodgladu zapis(plik);
    dmMain->PrintData(&okno.window, okno.query, &naglowek);
    // The global pointer has to be cleared once the preview is gone, or later code would take it
    // for an open one.
    EXPECT_EQ(frmPreview, nullptr);
    const QString wynik = testenv::pdfText(plik, testenv::PdfLayout::Raw);
    // Row 60 is the last of the query, so finding it shows that the file reaches the end of the
    // list.
    EXPECT_TRUE(wynik.contains(QStringLiteral("Żółw 60"))) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QStringLiteral("KONIEC WYDRUKU")));
    EXPECT_TRUE(wynik.contains(QStringLiteral("UKŁAD WEGDŁUG NAZWA ROSNĄCO")));
    EXPECT_TRUE(wynik.contains(QStringLiteral("W(1) - Drukowano dnia")));
}

} // namespace
