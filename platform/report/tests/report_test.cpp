// Laying reports out over real rows: page breaks, groups, page sums, exports and saved reports.
#include "testing/dbfixture.h"
#include "testing/smallfs.h"
#include "testing/testenv.h"
#include "testing/tools.h"

#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>

#include <fb/query.h>
#include <sys/codepage.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace testenv;

namespace {

// The first name carries every Polish letter with a diacritic mark, so a wrong encoding shows up
// in the PDF and CSV tests. The second holds double quotes and a semicolon, the characters a CSV
// field has to protect.
const char *kSchema = R"SQL(
CREATE TABLE T_OSOBY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40));
INSERT INTO T_OSOBY VALUES (1, 'Zażółć gęślą jaźń');
INSERT INTO T_OSOBY VALUES (2, 'Pan "Cudzysłów"; średnik');
)SQL";

// N rows: ID 1..N, NAZWA "Wiersz n", KWOTA n.10, GRUPA (n-1)/50.
QString rowsSql(int n)
{
    // The recursion starts from one row and adds one a step, so even n = 0 gives a row, and
    // Firebird's limit of 1024 recursion levels bounds n. GRUPA relies on integer division: row 50
    // gives 49 / 50 = 0 and row 51 gives 50 / 50 = 1, so 120 rows fall into groups of 50, 50 and
    // 20.
    return QStringLiteral(
               "WITH RECURSIVE R(N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < %1) "
               "SELECT N AS ID, 'Wiersz ' || N AS NAZWA, CAST(N + 0.10 AS NUMERIC(15,2)) AS KWOTA, "
               "(N - 1) / 50 AS GRUPA FROM R")
        .arg(n);
}

// Each test opens a query over its own database, lets the engine lay a report out into a page
// store, and checks the texts found on the pages or the files written from them. The fixture owns
// the query, while the reports are locals of the tests and keep only a plain pointer to it, so
// they are gone before the query is freed.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyDatabase(templateFromScript(QStringLiteral("report"), QString::fromUtf8(kSchema)), folder);
        conn = std::make_unique<Connection>(path);
    }
    // Opening a second query destroys the first, so a reference returned earlier, and any report
    // still bound to it, must not be used after another call.
    fb::Query &open(const QString &sql)
    {
        q = std::make_unique<fb::Query>(&conn->db, &conn->tr);
        q->setSql(sql);
        q->open();
        return *q;
    }
    // Page header, title, column header, detail of 20 px, page footer, summary.
    void buildList(report::Report &r, fb::DataSet &ds)
    {
        // The dataset must have NAZWA and KWOTA, which is why the tests that read T_OSOBY add a
        // cast column named KWOTA to their queries.
        r.dataSet = &ds;
        auto *header = r.addBand(report::BandType::PageHeader, 40);
        header->add<report::SysData>(report::SysData::Kind::PageNumber)->prefix = QStringLiteral("Strona ");
        r.addBand(report::BandType::Title, 40)->add<report::Label>(QStringLiteral("TYTUŁ"));
        r.addBand(report::BandType::ColumnHeader, 20)->add<report::Label>(QStringLiteral("Nazwa"));
        auto *detail = r.addBand(report::BandType::Detail, 20);
        detail->add<report::DBText>(&ds, QStringLiteral("NAZWA"));
        auto *amount = detail->add<report::DBText>(&ds, QStringLiteral("KWOTA"));
        amount->left = 300;
        // The point in the mask marks the decimal place and is printed as a comma: 1.10 comes out
        // as "1,10", the form the tests look for.
        amount->mask = QStringLiteral("### ##0.00");
        r.addBand(report::BandType::PageFooter, 16)->add<report::Label>(QStringLiteral("stopka"));
        r.addBand(report::BandType::Summary, 20)->add<report::Label>(QStringLiteral("PODSUMOWANIE"));
    }
    // Keeps the order in which the items lie on the page and drops everything that is not text.
    // Tests that look at the first text, or compare whole lists, depend on that order.
    static QStringList texts(const report::Page &p)
    {
        QStringList out;
        for (const report::Item &it : p.items)
            if (it.kind == report::Item::Kind::Text)
                out << it.text;
        return out;
    }

    // Members are destroyed from the last to the first, and this order needs it: the query points
    // into the connection, and the connection has its database file in the folder. Moving `q`
    // above `conn` would leave the query with dangling pointers while it is being destroyed.
    TempFolder folder;
    QString path;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<fb::Query> q;
};

TEST_F(ReportTest, RowsFlowOverPagesWithHeadersOnEachPage)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();

    // Body: 1123 - 2 * 37.8 - footer 16 = 1031.6 px. Page 1: header 40 + title 40 + columns 20
    // leaves 931.6 (46 rows); later pages: header 40 + columns 20 leaves 971.6 (48 rows).
    ASSERT_EQ(store.count(), 3);
    // The 120 rows split into 46, 48 and 26. Counting them over all pages catches a row lost or
    // printed twice at a page break, which the checks on single rows could miss.
    int rows = 0;
    for (int i = 0; i < store.count(); ++i) {
        const QStringList t = texts(*store.page(i));
        EXPECT_TRUE(t.contains(QStringLiteral("Strona %1").arg(i + 1))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Nazwa"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("stopka"))) << i;
        EXPECT_EQ(t.contains(QStringLiteral("TYTUŁ")), i == 0) << i;
        EXPECT_EQ(t.contains(QStringLiteral("PODSUMOWANIE")), i == 2) << i;
        // `filter` matches part of a text, so this counts every row, while `contains` on a string
        // list matches whole texts only: "1,10" is not satisfied by "11,10" from row 11 on the
        // same page.
        rows += int(t.filter(QStringLiteral("Wiersz ")).size());
    }
    EXPECT_EQ(rows, 120);
    // 46 rows take 920 px of the 931.6 available; a 47th would need 940, so it has to open page 2.
    EXPECT_TRUE(texts(*store.page(0)).contains(QStringLiteral("Wiersz 46")));
    EXPECT_FALSE(texts(*store.page(0)).contains(QStringLiteral("Wiersz 47")));
    EXPECT_TRUE(texts(*store.page(1)).contains(QStringLiteral("Wiersz 47")));
    EXPECT_TRUE(texts(*store.page(0)).contains(QStringLiteral("1,10")));
    EXPECT_TRUE(texts(*store.page(2)).contains(QStringLiteral("120,10")));
}

TEST_F(ReportTest, EmptyDataGivesOnePageWithItsHeaders)
{
    fb::Query &ds = open(QStringLiteral("SELECT ID, NAZWA, CAST(0 AS NUMERIC(15,2)) AS KWOTA FROM T_OSOBY WHERE ID < 0"));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    ASSERT_EQ(store.count(), 1);
    const QStringList t = texts(*store.page(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Nazwa")));
    EXPECT_TRUE(t.contains(QStringLiteral("PODSUMOWANIE")));
    EXPECT_TRUE(t.filter(QStringLiteral("Wiersz")).isEmpty());

    report::Report silent;
    buildList(silent, ds);
    silent.printIfEmpty = false;
    // The store still holds the page of the first run, so a count of 0 also shows that a run
    // replaces what the store held instead of adding to it.
    report::Engine(silent, store).run();
    EXPECT_EQ(store.count(), 0);
}

// Page sums kept by band events: what a ledger printout's footer shows.
TEST_F(ReportTest, PageSumsCarryForwardFromPageToPage)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    buildList(r, ds);
    // Whole grosze keep the sums exact, so the footers can be compared as integers. The handlers
    // capture both counters by reference, and they outlive each run.
    qint64 page = 0, total = 0; // in grosze
    QStringList footers;
    // Runs while the dataset still stands on the row just printed, so the amount read is that
    // row's. Testing `printed` keeps a suppressed row out of the sums.
    r.firstBand(report::BandType::Detail)->afterPrint = [&](report::Band &, bool printed) {
        if (printed) {
            // Rescaling to two places before taking the mantissa turns 1.10 into 110 whatever
            // scale the value arrives with.
            const qint64 v = ds.fieldByName(QStringLiteral("KWOTA")).asDecimal().rescaled(2).mantissa();
            page += v;
            total += v;
        }
    };
    auto *foot = r.firstBand(report::BandType::PageFooter);
    auto *sums = foot->add<report::Label>();
    sums->left = 200;
    // The caption must be set before the band is laid out, once all rows of the page have been
    // added. It reads brought forward, this page, total: page 1 gives 0|108560|108560, page 2
    // gives 108560|338880|447440, page 3 gives 447440|279760|727200.
    foot->beforePrint = [&](report::Band &, bool &) {
        sums->caption = QStringLiteral("%1|%2|%3").arg(total - page).arg(page).arg(total);
        footers << sums->caption;
    };
    // Cleared only after the footer has used it. Clearing it earlier would print a page sum of 0
    // and show the whole total as brought forward.
    foot->afterPrint = [&](report::Band &, bool) { page = 0; };

    report::PageStore store;
    report::Engine(r, store).run();
    ASSERT_EQ(footers.size(), 3);
    qint64 carried = 0;
    // Each footer must start from the total the one before it ended with, and its own three
    // figures must add up.
    for (const QString &f : footers) {
        const QStringList parts = f.split(QLatin1Char('|'));
        EXPECT_EQ(parts[0].toLongLong(), carried) << f.toStdString();
        EXPECT_EQ(parts[0].toLongLong() + parts[1].toLongLong(), parts[2].toLongLong());
        carried = parts[2].toLongLong();
    }
    // The IDs 1 to 120 add up to 7260, which makes 726000 grosze, and the 10 grosze of each row
    // add 1200: 727200 in all.
    EXPECT_EQ(carried, (120 * 121 / 2) * 100 + 120 * 10);

    // A second run (printing after the preview) gives the same figures when the handlers reset.
    page = total = 0;
    // Without the reset, `total` would start at 727200 and the first footer would read
    // 727200|108560|835760. The query is not reopened here, so equal footers also show that the
    // engine starts again from the first row.
    const QStringList first = footers;
    footers.clear();
    report::Engine(r, store).run();
    EXPECT_EQ(footers, first);
}

TEST_F(ReportTest, GroupsOpenAndCloseAroundTheirRows)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    r.dataSet = &ds;
    QStringList order;
    auto *group = r.addBand(report::BandType::GroupHeader, 10);
    // The key takes no arguments and reads whichever row the dataset is on, so the engine can
    // compare it from row to row to find where a group ends.
    group->groupKey = [&] { return ds.fieldByName(QStringLiteral("GRUPA")).value(); };
    group->beforePrint = [&](report::Band &, bool &) { order << QStringLiteral("H") + ds.fieldByName(QStringLiteral("GRUPA")).asString(); };
    auto *detail = r.addBand(report::BandType::Detail, 10);
    int rowsInGroup = 0;
    // Counts every turn of the detail band and ignores the flag, which is enough here because no
    // row is suppressed.
    detail->afterPrint = [&](report::Band &, bool) { ++rowsInGroup; };
    auto *footer = r.addBand(report::BandType::GroupFooter, 10);
    // Adding a GroupFooter band does not tie it to a group; this link does.
    group->groupFooter = footer;
    // Reads the counter, not the dataset, and clears it for the next group. The last group has no
    // following key change, so its F20 shows that the end of the data closes a group too.
    footer->beforePrint = [&](report::Band &, bool &) {
        order << QStringLiteral("F%1").arg(rowsInGroup);
        rowsInGroup = 0;
    };
    report::PageStore store;
    report::Engine(r, store).run();
    EXPECT_EQ(order, (QStringList{"H0", "F50", "H1", "F50", "H2", "F20"}));
}

// A letter per group, each on its own pages: the inner heading repeats on every further page
// of its group, never before the group itself has begun (the outer heading that starts a new
// page is not preceded by the previous group's heading).
TEST_F(ReportTest, GroupHeadingsMarkedToRepeatOpenEveryFurtherPageOfTheirGroup)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    r.dataSet = &ds;
    auto klucz = [&] { return ds.fieldByName(QStringLiteral("GRUPA")).value(); };
    // Added before the inner header, which makes it the outer group. Both use the same key, so
    // they always change together and the page break of the outer one comes first.
    auto *list = r.addBand(report::BandType::GroupHeader, 200);
    list->groupKey = klucz;
    list->forceNewPage = true;
    auto *listLabel = list->add<report::Label>();
    listLabel->onPrint = [&](report::Label &, QString &t) { t = QStringLiteral("List ") + ds.fieldByName(QStringLiteral("GRUPA")).asString(); };
    auto *konto = r.addBand(report::BandType::GroupHeader, 20);
    konto->groupKey = klucz;
    konto->repeatOnNewPage = true;
    auto *kontoLabel = konto->add<report::Label>();
    kontoLabel->onPrint = [&](report::Label &, QString &t) { t = QStringLiteral("Konto ") + ds.fieldByName(QStringLiteral("GRUPA")).asString(); };
    r.addBand(report::BandType::Detail, 40)->add<report::DBText>(&ds, QStringLiteral("NAZWA"));
    report::PageStore store;
    report::Engine(r, store).run();
    // With a body of about 1047 px, the opening page of a letter has room for 20 rows of 40 px
    // below the 220 px of headings, and a further page for 25 below 20 px. Groups of 50, 50 and 20
    // rows therefore take 3, 3 and 1 pages, so there are further pages to check.
    ASSERT_GT(store.count(), 3);
    int listy = 0;
    for (int i = 0; i < store.count(); ++i) {
        const QStringList t = texts(*store.page(i));
        ASSERT_FALSE(t.isEmpty()) << i;
        if (t.first().startsWith(QLatin1String("List "))) {
            ++listy;
            // A new letter: its own heading follows, then its rows.
            ASSERT_GE(t.size(), 2);
            // Dropping the five characters of "List " leaves the group number, so "List 1" must be
            // followed by "Konto 1". The count of one below shows that the repeated heading is not
            // printed on top of the ordinary one.
            EXPECT_EQ(t[1], QStringLiteral("Konto ") + t.first().mid(5)) << i;
            EXPECT_EQ(t.count(QStringLiteral("Konto ") + t.first().mid(5)), 1) << i;
        } else {
            // A further page of the same letter starts with that letter's heading, once.
            EXPECT_TRUE(t.first().startsWith(QLatin1String("Konto "))) << i << t.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^Konto "))).size(), 1) << i;
            EXPECT_TRUE(t.filter(QRegularExpression(QStringLiteral("^List "))).isEmpty()) << i;
        }
    }
    EXPECT_EQ(listy, 3);
}

TEST_F(ReportTest, SuppressedRowsTakeNoRoomAndChildBandsFollowTheirParent)
{
    fb::Query &ds = open(rowsSql(10));
    report::Report r;
    r.dataSet = &ds;
    auto *detail = r.addBand(report::BandType::Detail, 20);
    detail->add<report::DBText>(&ds, QStringLiteral("NAZWA"));
    // Rows with an odd ID are suppressed, which leaves five of the ten.
    detail->beforePrint = [&](report::Band &, bool &print) { print = ds.fieldByName(QStringLiteral("ID")).asInteger() % 2 == 0; };
    auto *foot = r.addBand(report::BandType::PageFooter, 16);
    auto *child = r.addBand(report::BandType::Child, 12);
    foot->child = child;
    child->add<report::Label>(QStringLiteral("KONIEC WYDRUKU"));
    // The child gets its turn on every page whose footer prints, so the handler limits it to the
    // page on which the data ended.
    child->beforePrint = [&](report::Band &, bool &print) { print = r.dataFinished(); };
    report::PageStore store;
    report::Engine(r, store).run();
    ASSERT_EQ(store.count(), 1);
    const auto page = store.page(0);
    EXPECT_EQ(texts(*page), (QStringList{"Wiersz 2", "Wiersz 4", "Wiersz 6", "Wiersz 8", "Wiersz 10", "KONIEC WYDRUKU"}));
    // The second printed row follows the first directly.
    EXPECT_DOUBLE_EQ(page->items[1].rect.top() - page->items[0].rect.top(), 20.0);
}

TEST_F(ReportTest, RowsFedByAHandlerWithoutADataset)
{
    report::Report r;
    int n = 0;
    // True for three calls and false from the fourth on, which ends the data. The counter keeps
    // rising, so a further call would still answer false.
    r.onNeedData = [&](report::Report &) { return ++n <= 3; };
    auto *label = r.addBand(report::BandType::Detail, 20)->add<report::Label>();
    label->onPrint = [&](report::Label &, QString &text) { text = QStringLiteral("Pozycja %1").arg(r.recordNumber()); };
    report::PageStore store;
    report::Engine(r, store).run();
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(texts(*store.page(0)), (QStringList{"Pozycja 1", "Pozycja 2", "Pozycja 3"}));
}

TEST_F(ReportTest, PdfHoldsRealPolishTextOnEveryPage)
{
    if (!testenv::requirePdftotext())
        return;
    fb::Query &ds = open(QStringLiteral("SELECT ID, NAZWA, CAST(ID AS NUMERIC(15,2)) AS KWOTA FROM T_OSOBY ORDER BY ID"));
    report::Report r;
    buildList(r, ds);
    // Two rows give two pages: the first row stays below the title and column headings and only
    // the second breaks. The summary still fits under it.
    r.firstBand(report::BandType::Detail)->forceNewPage = true;
    report::PageStore store;
    report::Engine(r, store).run();
    ASSERT_EQ(store.count(), 2);
    const QString file = folder.file(QStringLiteral("raport ąę.pdf"));
    QString error;
    ASSERT_TRUE(report::exportPages(store, report::ExportFormat::Pdf, file, &error)) << error.toStdString();

    EXPECT_EQ(testenv::pdfPages(file), 2);
    const QString extracted = testenv::pdfText(file, testenv::PdfLayout::Raw);
    EXPECT_TRUE(extracted.contains(QStringLiteral("Zażółć gęślą jaźń"))) << extracted.toStdString();
    EXPECT_TRUE(extracted.contains(QStringLiteral("Strona 2")));
}

// A file the reader cannot read fails the test that reads it, whatever the reader's way of
// saying so: not a PDF at all, a PDF cut off short, a reader that fails with an error on its
// error output (as poppler's does for a damaged cross-reference table).
TEST_F(ReportTest, APdfTheReaderCannotReadFailsTheTestThatReadsIt)
{
    if (!testenv::requirePdftotext())
        return;
    fb::Query &ds = open(QStringLiteral("SELECT ID, NAZWA, CAST(ID AS NUMERIC(15,2)) AS KWOTA FROM T_OSOBY ORDER BY ID"));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    const QString dobry = folder.file(QStringLiteral("dobry.pdf"));
    QString error;
    ASSERT_TRUE(report::exportPages(store, report::ExportFormat::Pdf, dobry, &error)) << error.toStdString();
    QFile f(dobry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    f.close();
    const QString zastepca = folder.file(QStringLiteral("zastepca"));
    ASSERT_TRUE(QDir().mkpath(zastepca));
    const struct {
        const char *opis;
        QByteArray tresc;
        const char *program; // a stand-in reader put first on PATH, or none
    } przypadki[] = {
        {"not a PDF", "to nie jest plik PDF", nullptr},
        {"cut off short", pdf.left(pdf.size() / 2), nullptr},
        {"a reader that fails", pdf, "#!/bin/sh\necho \"Syntax Error: Couldn't read xref table\" >&2\nexit 1\n"},
    };
    // Taken once before the loop, so every case goes back to the same search path even after one
    // of them has changed it.
    const QByteArray sciezka = qgetenv("PATH");
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        const QString plik = folder.file(QStringLiteral("zly.pdf"));
        QFile z(plik);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly | QIODevice::Truncate));
        z.write(c.tresc);
        z.close();
        if (c.program) {
            QFile program(zastepca + QStringLiteral("/pdftotext"));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
            program.write(c.program);
            // Closed before it is run: the script must be complete on disk, and Linux refuses to
            // execute a file that is still open for writing.
            program.close();
            // Without the execute permission the search through PATH would pass over the script
            // and find the real reader.
            ASSERT_TRUE(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            qputenv("PATH", zastepca.toLocal8Bit() + ':' + sciezka);
        }
        ::testing::TestPartResultArray wyniki;
        // Declared outside the block so that it can be checked once the reporter is gone.
        QString tekst;
        {
            ::testing::ScopedFakeTestPartResultReporter przechwyt(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &wyniki);
            tekst = testenv::pdfText(plik);
        }
        // Restored before the first assertion, since a failing ASSERT leaves the test at once and
        // would leave the changed path to the tests that follow.
        qputenv("PATH", sciezka);
        // The failure `pdfText` reports is caught in `wyniki` instead of failing this test. The
        // reporter is out of scope by now, so these checks count as real results again.
        ASSERT_EQ(wyniki.size(), 1);
        EXPECT_TRUE(wyniki.GetTestPartResult(0).failed());
        // The name of the reader in the message shows that the failure came from reading the file
        // and not from some other check.
        EXPECT_NE(std::string(wyniki.GetTestPartResult(0).message()).find("pdftotext"), std::string::npos)
            << wyniki.GetTestPartResult(0).message();
        EXPECT_TRUE(tekst.isEmpty()) << tekst.toStdString();
    }
    // The whole file reads without a word on the error output.
    EXPECT_TRUE(testenv::pdfText(dobry).contains(QStringLiteral("Zażółć gęślą jaźń")));
}

TEST_F(ReportTest, CsvQuotesEveryFieldInCodePage1250)
{
    fb::Query &ds = open(QStringLiteral("SELECT ID, NAZWA, CAST(ID AS NUMERIC(15,2)) AS KWOTA FROM T_OSOBY ORDER BY ID"));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    const QString file = folder.file(QStringLiteral("raport.csv"));
    QString error;
    ASSERT_TRUE(report::exportPages(store, report::ExportFormat::Csv, file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Skipping empty parts drops the one after the last line end.
    const QStringList lines = sys::fromCp1250(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("\"Zażółć gęślą jaźń\";\"1,00\""))) << lines.join('\n').toStdString();
    // An inner quote is doubled and the semicolon stays inside the quoted field, so it does not
    // separate columns. The amount has a decimal comma, which is harmless because fields are
    // separated by semicolons.
    EXPECT_TRUE(lines.contains(QStringLiteral("\"Pan \"\"Cudzysłów\"\"; średnik\";\"2,00\"")));
    EXPECT_TRUE(bytes.contains(sys::toCp1250(QStringLiteral("Zażółć"))));
}

TEST_F(ReportTest, SavedReportComesBackPageForPage)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    const QString file = folder.file(QStringLiteral("wydruk.krp"));
    QString error;
    ASSERT_TRUE(store.save(file, &error)) << error.toStdString();

    report::PageStore loaded;
    ASSERT_TRUE(loaded.load(file, &error)) << error.toStdString();
    ASSERT_EQ(loaded.count(), store.count());
    for (int i = 0; i < store.count(); ++i) {
        EXPECT_EQ(texts(*loaded.page(i)), texts(*store.page(i)));
        // Texts alone would match even if the typefaces were lost, so the font tables are compared
        // as well.
        EXPECT_EQ(loaded.page(i)->fonts, store.page(i)->fonts);
    }

    // A cut-off file is refused and the pages shown stay as they were.
    QFile f(file);
    // ReadWrite keeps the contents; WriteOnly alone would empty the file on opening, and the test
    // would then load an empty file instead of half of one.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    EXPECT_FALSE(loaded.load(file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(loaded.count(), store.count());
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A disk that fills while an export or a saved report is written must leave the file that was
// there byte for byte, leave no temporary behind, and say in Polish which file failed and why.
TEST_F(ReportTest, AFailedWriteKeepsTheOldFileInEveryFormat)
{
    fb::Query &ds = open(rowsSql(120));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    using Writer = std::function<bool(const QString &, QString *)>;
    // The returned function outlives this call, so it copies the format; the store is taken by
    // reference because it lives to the end of the test.
    auto exportAs = [&](report::ExportFormat f) -> Writer {
        return [&store, f](const QString &file, QString *error) { return report::exportPages(store, f, file, error); };
    };
    const struct {
        const char *name;
        Writer write;
    } writers[] = {
        {"wydruk.pdf", exportAs(report::ExportFormat::Pdf)},
        {"wydruk.csv", exportAs(report::ExportFormat::Csv)},
        {"wydruk.txt", exportAs(report::ExportFormat::Text)},
        {"wydruk.html", exportAs(report::ExportFormat::Html)},
        {"wydruk.svg", exportAs(report::ExportFormat::Svg)},
        {"wydruk.krp", [&store](const QString &file, QString *error) { return store.save(file, error); }},
    };
    const QByteArray old = "poprzedni plik";
    for (const auto &w : writers) {
        const QString file = folder.file(QString::fromLatin1(w.name));
        QString error;
        ASSERT_TRUE(w.write(file, &error)) << w.name << ": " << error.toStdString();
        // A first good write gives the full size from which the failure points are worked out. For
        // 5000 bytes they are 0, 2500 and 4990; the minimum of 1000 keeps them well apart.
        const qint64 size = QFileInfo(file).size();
        ASSERT_GT(size, 1000) << w.name;
        const struct {
            const char *when;
            qint64 allowed;
            int failure;
            const char *reason;
        } failures[] = {
            {"at once", 0, ENOSPC, "brak miejsca na dysku"},
            {"part way", size / 2, ENOSPC, "brak miejsca na dysku"},
            {"device error near the end", size - 10, EIO, "błąd odczytu lub zapisu"},
        };
        for (const auto &f : failures) {
            SCOPED_TRACE(std::string(w.name) + ", " + f.when);
            {
                // Every case starts from the same old contents. The block closes the file, so the
                // bytes are on disk before the failing write begins.
                QFile o(file);
                ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
                o.write(old);
            }
            bool written = true;
            {
                // The failure lasts only for this block, so the checks and the next preparation of
                // the file write normally.
                FailingWrites failing(f.allowed, f.failure);
                written = w.write(file, &error);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(fileBytes(file), old);
            EXPECT_TRUE(error.contains(QString::fromLatin1(w.name))) << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8(f.reason))) << error.toStdString();
            // A temporary for wydruk.pdf would be named like ".wydruk.pdf.x". A leading dot makes
            // a file hidden on Unix, so the listing has to ask for hidden files or it would always
            // come back empty.
            const QString temporaries = QStringLiteral(".") + QString::fromLatin1(w.name) + QStringLiteral(".*");
            EXPECT_EQ(QDir(folder.path()).entryList({temporaries}, QDir::Files | QDir::Hidden), QStringList())
                << "no temporary is left";
        }
        // Without the failure the same file is written in full again.
        ASSERT_TRUE(w.write(file, &error)) << w.name << ": " << error.toStdString();
        EXPECT_EQ(QFileInfo(file).size(), size) << w.name;
    }
}

// The same on a disk that is really full: a small export fits in a buffer and its failure
// shows only when the bytes go out, after which a buffered writer renamed an empty file in.
TEST_F(ReportTest, AFullFileSystemKeepsTheOldExport)
{
    SmallFileSystem fs(64 * 1024);
    if (!fs.mounted()) {
        std::printf("no small file system (%s); covered by the injected failures\n", qPrintable(fs.reason()));
        return;
    }
    fb::Query &ds = open(QStringLiteral("SELECT ID, NAZWA, CAST(ID AS NUMERIC(15,2)) AS KWOTA FROM T_OSOBY ORDER BY ID"));
    report::Report r;
    buildList(r, ds);
    report::PageStore store;
    report::Engine(r, store).run();
    const report::ExportFormat formats[] = {report::ExportFormat::Csv, report::ExportFormat::Html};
    auto fileOf = [&](report::ExportFormat f) { return fs.file(QStringLiteral("wydruk.") + report::exportExtension(f).toLower()); };
    QMap<QString, QByteArray> before;
    for (const auto format : formats) {
        QString error;
        ASSERT_TRUE(report::exportPages(store, format, fileOf(format), &error)) << error.toStdString();
        // Remembers the good export by its path, since the old contents here are a real export and
        // differ by format.
        before[fileOf(format)] = fileBytes(fileOf(format));
    }
    fs.fill();
    // Asserted, because with room left the exports could succeed and the checks below would say
    // nothing about a full disk.
    ASSERT_LT(fs.freeBytes(), 4096);
    for (const auto format : formats) {
        QString error;
        EXPECT_FALSE(report::exportPages(store, format, fileOf(format), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("brak miejsca na dysku"))) << error.toStdString();
        EXPECT_EQ(fileBytes(fileOf(format)), before[fileOf(format)]);
    }
    QString error;
    const QString saved = fs.file(QStringLiteral("wydruk.krp"));
    EXPECT_FALSE(store.save(saved, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("wydruk.krp"))) << error.toStdString();
    // There was no earlier file here, so none may appear: a full disk can still accept a new name
    // although it has no room for the data.
    EXPECT_FALSE(QFile::exists(saved));
}

TEST_F(ReportTest, ColoursAndUnitsAsLayoutsGiveThem)
{
    // 14606046 is 0xDEDEDE, which reads the same in either byte order. 8870182 is 0x875926, and
    // its lowest byte 0x26 = 38 must become red and its highest 0x87 = 135 blue.
    EXPECT_EQ(report::fromBgr(14606046), QColor(222, 222, 222));
    EXPECT_EQ(report::fromBgr(8870182), QColor(38, 89, 135));
    EXPECT_EQ(report::fromBgr(0x000080), QColor(128, 0, 0));
    report::Report r;
    // 210 mm are 793.7 px, less two margins of 37.8 px leaves 718.1; the long side gives about
    // 1047 in the same way. The exact comparison means the width comes back in whole pixels.
    EXPECT_EQ(r.printableWidth(), 718);
    r.orientation = QPageLayout::Landscape;
    EXPECT_EQ(r.printableWidth(), 1047);
}

// A posting text longer than its memo: only the whole lines that fit print, on screen and on
// paper alike, and the cut text never spills over the next row.
TEST_F(ReportTest, AFixedHeightMemoPrintsOnlyTheLinesThatFitWhole)
{
    const QFont font = report::printFont(7);
    const qreal width = 110;
    const QString text = QStringLiteral("Zapłata za fakturę numer 12/2010 z dnia 3 marca, rata druga z pięciu, "
                                        "przelew bankowy ostatnisłowo");
    const QStringList wrapped = report::wrapText(font, text, width);
    // At least three lines are needed, or a memo with room for two would have nothing to cut.
    ASSERT_GE(wrapped.size(), 3);
    for (const QString &l : wrapped)
        EXPECT_LE(report::textWidth(font, l), width) << l.toStdString();
    // Joining with single spaces gives the text back, so wrapping drops only the space at each
    // break and loses no word.
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')), text);
    // A word wider than the line is broken, not left to overflow.
    const QStringList pieces = report::wrapText(font, QString(40, QLatin1Char('W')), width);
    EXPECT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(QString()), QString(40, QLatin1Char('W')));

    report::Report r;
    report::Band *detail = r.addBand(report::BandType::Detail, 30);
    auto *memo = detail->add<report::Memo>(QStringList{text});
    memo->font = font;
    memo->clipToHeight = true;
    // Room for two whole lines and one spare pixel, which absorbs rounding but is far too little
    // for a third line. The width and font are those used for `wrapped`, so the two results can be
    // compared line by line.
    memo->setGeometry(10, 0, width, 2 * report::lineHeight(font) + 1);
    report::PageStore store;
    // There is neither a dataset nor a row handler here, and the detail band still prints once.
    report::Engine(r, store).run();
    QStringList printed;
    for (const report::Item &it : store.page(0)->items)
        if (it.kind == report::Item::Kind::Text)
            printed << it.text;
    ASSERT_EQ(printed.size(), 1);
    // The memo becomes a single text item with its lines joined by line feeds, not one item per
    // line.
    EXPECT_EQ(printed.first(), wrapped.mid(0, 2).join(QLatin1Char('\n')));

    if (!testenv::requirePdftotext())
        return;
    const QString file = folder.file(QStringLiteral("memo.pdf"));
    QString error;
    ASSERT_TRUE(report::exportPages(store, report::ExportFormat::Pdf, file, &error)) << error.toStdString();
    const QString pdf = testenv::pdfText(file, testenv::PdfLayout::Raw);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Zapłata"))) << pdf.toStdString();
    // This is the last word of the text and so lies beyond the second line; finding it in the PDF
    // would mean the cut text was still written out.
    EXPECT_FALSE(pdf.contains(QStringLiteral("ostatnisłowo"))) << pdf.toStdString();
}

// Captions sized to their text keep the width measured on the reference device, so a
// right-aligned caption ends where the layout puts its right edge.
TEST_F(ReportTest, AutoSizedTextTakesTheWidthMeasuredOnTheReferenceDevice)
{
    report::Report r;
    report::Band *detail = r.addBand(report::BandType::Detail, 20);
    auto *l = detail->add<report::Label>(QStringLiteral("Księga główna"));
    l->font = report::printFont(9, true);
    report::PageStore store;
    report::Engine(r, store).run();
    const report::Item &it = store.page(0)->items.first();
    // The width is the measured one plus one pixel, and the label's default width of 64 plays no
    // part because `autoSize` is on.
    EXPECT_NEAR(it.rect.width(), report::textWidth(l->font, l->caption) + 1, 0.01);
    // Both directions must be 96, since controls are placed in pixels at 96 per inch and text
    // widths and line heights are measured on this device.
    EXPECT_EQ(report::referenceDevice()->logicalDpiX(), 96);
    EXPECT_EQ(report::referenceDevice()->logicalDpiY(), 96);
}

} // namespace
