// A user filter applied to a long list: the condition built from entered values goes to the
// server inside the list's one statement, so its cost is that of the same statement typed by
// hand; no row of the unfiltered list reaches the program.
#include "start.h"
#include "corelib/filters/cfield.h"
#include "corelib/filters/cwarunekfiltra.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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
    fillSql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; "
        "DECLARE D VARCHAR(80) = 'AbĄkBeCeĆmDaEkĘmFaGoHaIlJaKaLeŁaŁóMaNaŃaOlÓwPaQuRaSaŚlTaUlWaXeYaZaOkŁoLuMi'; "
        "BEGIN WHILE (I < N) DO BEGIN "
        "INSERT INTO LISTA VALUES (:I + 1, SUBSTRING(:D FROM 2 * MOD(:I, 37) + 1 FOR 2) || "
        "LOWER(SUBSTRING(:D FROM 2 * MOD(:I / 37, 37) + 1 FOR 2)) || ' ' || :I, :I * 1.25, "
        "DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01')); I = I + 1; END END"));
    fillSql.paramByName(QStringLiteral("N")).setValue(rows);
    fillSql.execQuery();
    tr.commit();
}

// Opens the list with the condition and fetches every row it gives; milliseconds.
double run(fb::Database &db, fb::Transaction &tr, const QString &where, int *count)
{
    // The clock starts before the Query is built, so setting and preparing the statement count as
    // well; closing it does not.
    QElapsedTimer t;
    t.start();
    fb::Query q(&db, &tr);
    // An empty condition merely leaves a blank line between the two parts, which SQL ignores, and
    // the whole list is read.
    q.setSql(QStringList{QStringLiteral("SELECT a.ID, a.NAZWA, a.KWOTA, a.DATA_OP FROM LISTA a"), where,
                         QStringLiteral("ORDER BY a.ID")});
    q.open();
    // Going to the last row first makes the count below cover the whole result.
    q.last();
    *count = q.recordCount();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    q.close();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"A user filter on a long list against the same statement typed by hand.",
                                    {{"rows", "rows of the list", 1000000}}, false, 0, {}, false},
                       bench::Application::Core);
    const int rows = start.number(0);
    // The folder is removed with its contents when tmp is destroyed. It is declared before db, so
    // that happens after the connection object is gone.
    QTemporaryDir tmp;
    fb::Database db;
    db.setDatabaseName(tmp.path() + QStringLiteral("/bench_filter.fdb"));
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")});
    db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
    QElapsedTimer t;
    t.start();
    fill(db, rows);
    std::printf("filled %d rows in %.1f s\n", rows, double(t.elapsed()) / 1000.0);

    // The filter: name starting with a typed text, amount from a typed number, date from a
    // typed day (three top-level conditions linked with AND).
    auto pozycja = [](int id, const char *kolumna, const char *domena, int relacja, const char *op) {
        PozycjaFiltra p;
        // A position that names itself as its parent stands at the top level.
        p.iId = p.iIdNad = id;
        p.bPole = p.bAktywny = true;
        p.sNazwa = p.sKolumna = QString::fromLatin1(kolumna);
        p.sDomena = QString::fromLatin1(domena);
        p.iIdRelacji = relacja;
        // The operator joins a position to the one after it, which is why the last of the three is
        // given an empty one.
        p.sOperator = QString::fromLatin1(op);
        return p;
    };
    // The three lists refer to each other: a position's relation number is looked up among the
    // relations (5 is >=, 9 is STARTING WITH), and its column and type letter match those of a
    // CField.
    const CWarunekFiltra filtr({pozycja(1, "a.NAZWA", "s", 9, "AND"), pozycja(2, "a.KWOTA", "v", 5, "AND"),
                                pozycja(3, "a.DATA_OP", "d", 5, "")},
                               {{5, QStringLiteral(">="), {}}, {9, QStringLiteral("STARTING WITH"), {}}},
                               {CField(QStringLiteral("a.NAZWA"), 1, QStringLiteral("NAZWA"), 's'),
                                CField(QStringLiteral("a.KWOTA"), 3, QStringLiteral("KWOTA"), 'v'),
                                CField(QStringLiteral("a.DATA_OP"), 11, QStringLiteral("DATA_OP"), 'd')});
    // The keys are the position identifiers given above. The values are written as a user enters
    // them, with mixed case, a space between thousands, a decimal comma and the day first; the
    // statement typed by hand below holds the same three in SQL form.
    const QMap<int, QString> wpisane{{1, QStringLiteral("Łó")}, {2, QStringLiteral("1 000,00")}, {3, QStringLiteral("01-07-2026")}};
    QString warunek, blad;
    if (!filtr.bZbuduj([&](const PozycjaFiltra &p) { return wpisane.value(p.iId); }, &warunek, &blad)) {
        std::printf("filter refused: %s\n", qPrintable(blad));
        return 1;
    }
    // The first row to pass has I = 941: its name is 'Łósa 941', its amount 1176.25, and 941
    // modulo 365 = 211 days after 1 January is 31 July.
    const QString reczny = QStringLiteral("WHERE UPPER(a.NAZWA) STARTING WITH 'ŁÓ' AND a.KWOTA >= 1000 AND a.DATA_OP >= '2026-07-01'");
    std::printf("condition: WHERE %s\n", qPrintable(warunek));

    fb::Transaction tr(&db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    // The huge starting values give way to the first measurement. Each of the two statements keeps
    // its best of three, taken in turns so that both meet similar conditions.
    double filtered = 1e300, typed = 1e300, whole = 1e300;
    int nFiltered = 0, nTyped = 0, nWhole = 0;
    for (int i = 0; i < 3; ++i) {
        filtered = std::min(filtered, run(db, tr, QStringLiteral("WHERE ") + warunek, &nFiltered));
        typed = std::min(typed, run(db, tr, reczny, &nTyped));
    }
    // The whole list is read once, only as a yardstick for what the condition saves.
    whole = run(db, tr, QString(), &nWhole);
    std::printf("filter applied (one query): %.0f ms, %d rows\n", filtered, nFiltered);
    std::printf("same query typed by hand:   %.0f ms, %d rows (ratio %.2f)\n", typed, nTyped, filtered / typed);
    std::printf("whole list fetched:         %.0f ms, %d rows\n", whole, nWhole);
    // The exit code depends on the two row counts agreeing; the times are only printed.
    return nFiltered == nTyped ? 0 : 1;
}
