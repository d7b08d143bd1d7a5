// The default printout of a list over long lists: laid out and exported to PDF as the preview
// does it (pages a second, peak memory against a short list), and the preview's first page
// shown against the whole layout.
#include "start.h"
#include "corelib/printing/tfrmdynamic.h"
#include "corelib/printing/tfrmdynamicpole.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Creates LISTA and gives it `rows` rows numbered from 1, inserted by one block that loops inside
// the server, so no insert per row crosses from the client. The table must not exist yet, and both
// steps are committed on return.
void fill(fb::Database &db, int rows)
{
    fb::Transaction tr(&db);
    fb::executeImmediate(db, tr, QStringLiteral(
        "CREATE TABLE LISTA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), KWOTA NUMERIC(15,2), DATA_OP DATE)"));
    // Firebird lets statements use a new table only once its creation is committed, so this has to
    // come before the insert block.
    tr.commit();
    fb::Sql fillSql(&db, &tr);
    // Each value follows from I: I = 4 gives ID 5, KWOTA 5.00 and DATA_OP 2026-01-05. MOD 365
    // keeps the dates within 2026, so I = 364 falls on 31 December and I = 365 is back on 1
    // January.
    fillSql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
        "INSERT INTO LISTA VALUES (:I + 1, 'Zażółć gęślą jaźń ' || :I, :I * 1.25, "
        "DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); I = I + 1; END END"));
    fillSql.paramByName(QStringLiteral("N")).setValue(rows);
    fillSql.execQuery();
    tr.commit();
}

// Peak resident memory of the process so far, in MB.
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A list window of the four columns over the first `rows` rows.
struct Okno {
    // The query, source and grid are created with the window as parent. The query is handed
    // pointers to `db` and `tr`, so both must outlive the Okno.
    Okno(fb::Database &db, fb::Transaction &tr, int rows)
    {
        window.setWindowTitle(QStringLiteral("Lista próbna"));
        query = new fb::Query(&db, &tr, &window);
        query->setSql(QStringLiteral("SELECT ID, NAZWA, KWOTA, DATA_OP FROM LISTA WHERE ID <= %1 ORDER BY ID").arg(rows));
        query->open();
        auto *src = new fb::DataSource(&window);
        src->setDataSet(query);
        auto *grid = new ui::DBGrid(&window);
        grid->setDataSource(src);
        grid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("Lp."), 60),
                          ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 250),
                          ui::GridColumn(QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100),
                          ui::GridColumn(QStringLiteral("DATA_OP"), QStringLiteral("Data"), 90)});
    }
    QWidget window;
    fb::Query *query;
};

// The default printout of the window, its column choice accepted as it stands.
std::unique_ptr<TfrmDynamic> printout(Okno &okno)
{
    // Queued before TfrmDynamic is constructed, because the modal column dialog would otherwise
    // wait for a user. The timer fires once, when an event loop next runs, and does nothing if
    // some other window is modal then.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TfrmDynamicPole *>(QApplication::activeModalWidget()))
            d->actOkExecute();
    });
    return std::make_unique<TfrmDynamic>(&okno.window, QStringLiteral("dd-mm-yyyy"), -1, okno.query);
}

// Times are in seconds. `peak` is the high-water mark of the whole process in MB, not the use of
// this one run.
struct Wynik { int pages; double layoutS, pdfS, peak; };

Wynik toPdf(fb::Database &db, fb::Transaction &tr, int rows, const QString &file)
{
    Okno okno(db, tr, rows);
    auto dyn = printout(okno);
    QElapsedTimer t;
    // The clock starts after the window, its query and the column choice are ready, so `layout`
    // covers only the engine's run.
    t.start();
    report::PageStore pages;
    report::Engine(*dyn->rep(), pages).run();
    const double layout = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    QString error;
    if (!report::exportPages(pages, report::ExportFormat::Pdf, file, &error))
        std::fprintf(stderr, "PDF: %s\n", qPrintable(error));
    // Braced initialisers are evaluated left to right, so the PDF time is taken before peakMb()
    // reads its file.
    return {pages.count(), layout, double(t.nsecsElapsed()) / 1e9, peakMb()};
}

// Milliseconds until the preview shows its first page, and until the last page is laid out.
std::pair<double, double> preview(fb::Database &db, fb::Transaction &tr, int rows)
{
    Okno okno(db, tr, rows);
    auto dyn = printout(okno);
    TfrmPreview podglad(nullptr);
    podglad.vUstawRaport(dyn->takeReport());
    podglad.show();
    QElapsedTimer t;
    double first = -1, all = -1;
    QTimer poll;
    // Polls whenever the event loop is idle. The end of layout counts only once a page has been
    // seen, as bUklada() may also be false before the work begins. Both times can be set in the
    // same tick when the list is short.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (first < 0 && podglad.strony().count() > 0)
            first = double(t.nsecsElapsed()) / 1e6;
        if (first >= 0 && !podglad.bUklada()) {
            all = double(t.nsecsElapsed()) / 1e6;
            poll.stop();
            podglad.close();
        }
    });
    // Starting the timer ahead of the clock does no harm: a timeout is delivered only by a running
    // event loop, and none runs between these two lines.
    poll.start(0);
    t.start();
    podglad.vPokazRaport();
    // A value is still -1 if vPokazRaport() returned before the poll saw the matching state.
    return {first, all};
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start uruchomienie(argc, argv, {"The default printout of a long list: layout and PDF, and the preview's first page against the whole layout.",
                                    {{"rows", "rows of the list", 100000}}, false, 0, {}, false});
    const int rows = uruchomienie.number(0);
    // Declared before the database so that it is destroyed after it: the directory holding the
    // database file is removed last.
    QTemporaryDir tmp;
    fb::Database db;
    db.setDatabaseName(tmp.path() + QStringLiteral("/bench_print.fdb"));
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
    db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
    fill(db, rows);
    fb::Transaction tr(&db);
    // A read-only, read-committed transaction, shared by all the runs below. It is set up after
    // fill() has committed its rows.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});

    // The peak never falls during a process, so the order matters: baseline, short list, long
    // list. With the long list first, the short one would report the long one's peak.
    const double start = peakMb();
    const Wynik small = toPdf(db, tr, 1000, tmp.path() + QStringLiteral("/small.pdf"));
    const Wynik big = toPdf(db, tr, rows, tmp.path() + QStringLiteral("/big.pdf"));
    std::printf("to PDF, %6d rows: %5d pages, layout %.2f s (%.0f pages/s), PDF %.2f s (%.0f pages/s), peak %.0f MB\n",
                1000, small.pages, small.layoutS, small.pages / small.layoutS, small.pdfS, small.pages / small.pdfS,
                small.peak);
    std::printf("to PDF, %6d rows: %5d pages, layout %.2f s (%.0f pages/s), PDF %.2f s (%.0f pages/s), peak %.0f MB "
                "(%.1f MB file)\n",
                rows, big.pages, big.layoutS, big.pages / big.layoutS, big.pdfS, big.pages / big.pdfS, big.peak,
                double(QFileInfo(tmp.path() + QStringLiteral("/big.pdf")).size()) / 1e6);
    std::printf("peak memory: %.0f MB before, %.0f MB after 1000 rows, %.0f MB after %d rows (+%.0f MB)\n", start,
                small.peak, big.peak, rows, big.peak - small.peak);

    const auto [smallFirst, smallAll] = preview(db, tr, 1000);
    const auto [bigFirst, bigAll] = preview(db, tr, rows);
    std::printf("preview, 1000 rows: first page %.0f ms, all laid out %.0f ms\n", smallFirst, smallAll);
    // The last figure sets the long list's first page against the complete short layout: 50 ms
    // against 200 ms prints 0.25.
    std::printf("preview, %d rows: first page %.0f ms, all laid out %.0f ms (first page %.2f x the 1000-row layout)\n",
                rows, bigFirst, bigAll, bigFirst / smallAll);
    return 0;
}
