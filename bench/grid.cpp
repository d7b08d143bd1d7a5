// List windows over long lists: opening a list (first screen only) against a short one,
// quick search over a fully fetched list of names, and the delimited export against the
// data layer's full fetch of the same rows.
#include "start.h"
#include "corelib/cdane.h"
#include "corelib/lists/tfrmcolumns.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void fill(fb::Database &db, int rows)
{
    fb::Transaction tr(&db);
    fb::executeImmediate(db, tr, QStringLiteral(
        "CREATE TABLE LISTA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), KWOTA NUMERIC(15,2), DATA_OP DATE)"));
    tr.commit();
    fb::Sql fillSql(&db, &tr);
    // Names from three syllables of a Polish alphabet list and the number, so prefixes repeat.
    fillSql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; "
        "DECLARE D VARCHAR(80) = 'AbĄkBeCeĆmDaEkĘmFaGoHaIlJaKaLeŁaŁóMaNaŃaOlÓwPaQuRaSaŚlTaUlWaXeYaZaOkŁoLuMi'; "
        "BEGIN WHILE (I < N) DO BEGIN "
        "INSERT INTO LISTA VALUES (:I + 1, SUBSTRING(:D FROM 2 * MOD(:I, 37) + 1 FOR 2) || "
        "LOWER(SUBSTRING(:D FROM 2 * MOD(:I / 37, 37) + 1 FOR 2)) || LOWER(SUBSTRING(:D FROM 2 * MOD(:I / 1369, 37) + 1 FOR 2)) "
        "|| ' ' || :I, :I * 1.25, DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); I = I + 1; END END"));
    fillSql.paramByName(QStringLiteral("N")).setValue(rows);
    fillSql.execQuery();
    tr.commit();
    // The list's order has an index, as a long list's sort column has, so the server hands the
    // first rows over without sorting the whole table first.
    fb::executeImmediate(db, tr, QStringLiteral("CREATE INDEX LISTA_NAZWA ON LISTA COMPUTED BY (UPPER(NAZWA))"));
    tr.commit();
}

int fetchedOnOpen = 0;

const QString kLista = QStringLiteral("SELECT ID, NAZWA, KWOTA, DATA_OP FROM LISTA %1 ORDER BY UPPER(NAZWA)");

// Opens the list behind a grid and paints its first screen; milliseconds.
double openList(fb::Database &db, fb::Transaction &tr, const QString &where)
{
    QElapsedTimer t;
    t.start();
    fb::Query q(&db, &tr);
    q.setSql(kLista.arg(where));
    fb::DataSource src;
    src.setDataSet(&q);
    ui::DBGrid grid;
    grid.resize(900, 600);
    grid.setDataSource(&src);
    q.open();
    grid.show();
    // The view asks for the rows of its first screen from its delayed layout.
    for (int i = 0; i < 100 && q.recordCount() < 20; ++i)
        QCoreApplication::processEvents();
    (void)grid.grab();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    fetchedOnOpen = q.recordCount();
    q.close();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"List windows over a long list: opening, quick search and the delimited export against the full fetch.",
                                    {{"rows", "rows of the list", 1000000}}, false, 0, {}, false});
    const int rows = start.number(0);
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/bench_grid.fdb");
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
    db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
    QElapsedTimer t;
    t.start();
    fill(db, rows);
    std::printf("filled %d rows in %.1f s\n", rows, double(t.elapsed()) / 1000.0);
    fb::Transaction tr(&db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});

    // Opening: the long list against its first thousand rows; best of three each.
    double longOpen = 1e300, shortOpen = 1e300;
    for (int i = 0; i < 3; ++i) {
        shortOpen = std::min(shortOpen, openList(db, tr, QStringLiteral("WHERE ID <= 1000")));
        longOpen = std::min(longOpen, openList(db, tr, QString()));
    }
    std::printf("open list, first screen:    %d rows %.1f ms, 1000 rows %.1f ms (ratio %.2f), %d rows fetched\n", rows,
                longOpen, shortOpen, longOpen / shortOpen, fetchedOnOpen);

    // The data layer's full fetch.
    double fetch = 1e300;
    for (int i = 0; i < 2; ++i) {
        fb::Query q(&db, &tr);
        q.setSql(kLista.arg(QString()));
        QElapsedTimer f;
        f.start();
        q.open();
        q.fetchAll();
        fetch = std::min(fetch, double(f.nsecsElapsed()) / 1e6);
    }

    // Export of every row (fetching included) to a delimited file.
    double exportMs = 1e300;
    const QString out = tmp.path() + QStringLiteral("/lista.txt");
    for (int i = 0; i < 2; ++i) {
        fb::Query q(&db, &tr);
        q.setSql(kLista.arg(QString()));
        QElapsedTimer e;
        e.start();
        q.open();
        QString why;
        if (!TfrmColumns::bZapiszPlik(out, QStringLiteral(";"), &q,
                                      {{QStringLiteral("Nr"), QStringLiteral("ID")}, {QStringLiteral("Nazwa"), QStringLiteral("NAZWA")},
                                       {QStringLiteral("Kwota"), QStringLiteral("KWOTA")}, {QStringLiteral("Data"), QStringLiteral("DATA_OP")}},
                                      &why))
            std::printf("export failed: %s\n", qPrintable(why));
        exportMs = std::min(exportMs, double(e.nsecsElapsed()) / 1e6);
    }
    std::printf("full fetch:                 %.0f ms\n", fetch);
    std::printf("export (fetch included):    %.0f ms (ratio %.2f), %lld bytes\n", exportMs, exportMs / fetch,
                qint64(QFile(out).size()));

    // Quick search over the fully fetched list: random prefixes of names that are there.
    fb::Query q(&db, &tr);
    q.setSql(kLista.arg(QString()));
    fb::DataSource src;
    src.setDataSet(&q);
    ui::DBGrid grid;
    grid.setDataSource(&src);
    q.open();
    q.fetchAll();
    fb::Field &name = q.fieldByName(QStringLiteral("NAZWA"));
    QRandomGenerator rng(11);
    const int searches = 2000;
    QStringList typed;
    for (int i = 0; i < searches; ++i)
        typed << q.valueAt(int(rng.bounded(rows)), name).toString().left(2 + int(rng.bounded(8)));
    const long long before = TdmMain::iLiczbaPorownan();
    QElapsedTimer s;
    s.start();
    int found = 0;
    for (const QString &text : typed) {
        q.setRecNo(1 + int(rng.bounded(rows)));
        TdmMain::GridLocate(&grid, QStringLiteral("NAZWA"), text, true);
        found += q.fieldByName(QStringLiteral("NAZWA")).asString().toUpper().startsWith(text.toUpper());
    }
    const double perSearchUs = double(s.nsecsElapsed()) / 1e3 / searches;
    std::printf("quick search:               %.1f us a search, %.1f comparisons a search, %d of %d found\n",
                perSearchUs, double(TdmMain::iLiczbaPorownan() - before) / searches, found, searches);
    return 0;
}
