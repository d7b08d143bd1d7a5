// Fetching a large result through Query against a bare loop over the engine's API.
#include "start.h"
#include "pomiar.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/private/handles.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Both ways run this one text, so they read the same rows in the same order. rawFetch leans on its
// column list: it finds NAZWA as column 1, counting from 0, and adds up the widths of the other
// four by hand, so a change here has to be carried over there.
const char *kSelect = "SELECT ID, NAZWA, KWOTA, DATA_OP, ID_KONTA FROM BENCH ORDER BY ID";

// The table is committed before anything is inserted, because Firebird lets other statements use a
// new table only after the commit. The rows are then made by a loop inside the server, with no
// round trip for each. Row 3, for example, gets 'Kontrahent nr 3 sp. z o.o.', 3.75, 2026-01-04 and
// account 3.
void fill(fb::Database &db, int rows)
{
    fb::Transaction tr(&db);
    fb::executeImmediate(db, tr, QStringLiteral(
        "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), KWOTA NUMERIC(15,2), "
        "DATA_OP DATE, ID_KONTA INTEGER)"));
    tr.commit();
    fb::Sql fillSql(&db, &tr);
    fillSql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= N) DO BEGIN "
        "INSERT INTO BENCH VALUES (:I, 'Kontrahent nr ' || :I || ' sp. z o.o.', :I * 1.25, "
        "DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), MOD(:I, 1000)); I = I + 1; END END"));
    fillSql.paramByName(QStringLiteral("N")).setValue(rows);
    fillSql.execQuery();
    tr.commit();
}

// The clock covers preparing, opening the cursor and fetching every row, but not the closing. No
// row is kept: each one overwrites the last in a single buffer, which makes this the floor that
// Query is measured against. Both output values are reset on each call, so they describe one pass
// only.
double rawFetch(fb::Database &db, std::size_t *rawBytes, int *rows)
{
    using namespace fb::detail;
    fb::Transaction tr(&db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    Firebird::ITransaction *tra = Handles::transaction(tr);
    Status st;
    QElapsedTimer t;
    t.start();
    // The length 0 tells the engine that the text ends with a null character, and 3 is the SQL
    // dialect. The flag has the output description sent along with the prepare, so asking for it
    // next needs no further trip to the server.
    Firebird::IStatement *stmt = Handles::attachment(db)->prepare(&st, tra, 0, kSelect, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    Firebird::IMessageMetadata *meta = stmt->getOutputMetadata(&st);
    st.check();
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    const unsigned nameOffset = meta->getOffset(&st, 1);
    // The statement has no parameters, hence the two null pointers. Passing meta makes the rows
    // arrive in the very layout from which the buffer's size and nameOffset were taken.
    Firebird::IResultSet *rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    st.check();
    *rows = 0;
    *rawBytes = 0;
    // The loop stops on the end of the data and on an error alike; the check after it tells the
    // two apart.
    while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
        ++*rows;
        unsigned short len;
        // A VARCHAR lies in the message as a two-byte length followed by its characters. Only the
        // characters used are counted, so row 3, with a name of 26, adds 4 + 26 + 8 + 4 + 4 = 46
        // bytes.
        std::memcpy(&len, buf.data() + nameOffset, 2);
        *rawBytes += 4 + len + 8 + 4 + 4; // the values themselves
    }
    st.check();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tr.commit();
    return ms;
}

// Only open() and last() are timed; last() has to reach the final row, so the whole result is
// fetched. The Query is handed over still open through keep: the caller owns it and must delete it
// while tr still exists.
double queryFetch(fb::Database &db, std::size_t *bufferBytes, fb::Query **keep, fb::Transaction *tr)
{
    auto *q = new fb::Query(&db, tr);
    q->setSql(QString::fromLatin1(kSelect));
    QElapsedTimer t;
    t.start();
    q->open();
    q->last();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *bufferBytes = q->bufferBytes();
    *keep = q;
    return ms;
}

double jumpNs(fb::Query &q, int span, int jumps)
{
    // The fixed seed repeats the same jumps in every run with the same span.
    QRandomGenerator rng(7);
    qint64 sink = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < jumps; ++i) {
        // Record numbers start at 1 while bounded(span) gives 0 to span - 1, so the 1 is added.
        // The span must be at least 1 and no more than the rows fetched.
        q.setRecNo(1 + int(rng.bounded(span)));
        sink += q.fieldByName(QStringLiteral("ID")).asInt64();
    }
    const double ns = double(t.nsecsElapsed()) / jumps;
    // Using the sum keeps the optimiser from dropping the reads being timed.
    if (sink == 42)
        std::puts("");
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Fetching a large result through Query against a bare loop over the engine's interface, in paired rounds.",
                                    {{"rows", "rows of the result", 1000000}}, false, 5},
                       bench::Application::Core);
    const int rows = start.number(0);
    const QString folder = start.folder();
    const QString path = folder + QStringLiteral("/bench_fetch.fdb");
    // A database left in the folder by an earlier run would stand in the way of creating this one.
    QFile::remove(path);

    fb::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
    QElapsedTimer t;
    t.start();
    fill(db, rows);
    std::printf("filled %d rows in %.1f s\n", rows, double(t.elapsed()) / 1000.0);

    // Warm the page cache once, then measure both ways side by side in each round, in
    // alternating order; the figures are the medians of the rounds with their spread.
    const int rounds = start.rounds();
    std::size_t rawBytes = 0;
    int fetched = 0;
    rawFetch(db, &rawBytes, &fetched);
    std::vector<double> raws, queries, ratios;
    std::size_t bufferBytes = 0;
    fb::Transaction tr(&db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    fb::Query *q = nullptr;
    for (int i = 0; i < rounds; ++i) {
        double raw = 0, query = 0;
        for (int k = 0; k < 2; ++k) {
            // Even rounds run the bare loop first and odd rounds the Query: for i = 1, k = 0 the
            // sides are true and false, so the else branch is taken. Each round runs both once.
            if ((k == 0) == (i % 2 == 0)) {
                raw = rawFetch(db, &rawBytes, &fetched);
            } else {
                // The previous round's buffer is released outside the timed part, and before a new
                // one is filled, so two full results are never held together. In the first round q
                // is null and the delete does nothing. The last round's Query stays for the jumps
                // below.
                delete q;
                query = queryFetch(db, &bufferBytes, &q, &tr);
            }
        }
        std::printf("round %d: bare %.0f ms, Query %.0f ms (%.3f)\n", i + 1, raw, query, query / raw);
        raws.push_back(raw);
        queries.push_back(query);
        // The ratio is taken within a round, where both times were measured close together, so a
        // slow spell of the machine weighs on both.
        ratios.push_back(query / raw);
    }
    std::printf("rows fetched:               %d\n", fetched);
    std::printf("medians of %d paired rounds (lowest-highest), forced writes %s:\n", rounds,
                bench::zapisWymuszony(path) ? "on" : "off");
    std::printf("bare API loop:              %s ms\n", bench::tekst(bench::rozrzut(raws), "%.0f").c_str());
    std::printf("Query (open + last):        %s ms\n", bench::tekst(bench::rozrzut(queries), "%.0f").c_str());
    std::printf("ratio Query / bare:         %s\n", bench::tekst(bench::rozrzut(ratios)).c_str());
    std::printf("raw row data:               %.1f bytes/row\n", double(rawBytes) / fetched);
    std::printf("Query buffer:               %.1f bytes/row (%.2f x raw)\n", double(bufferBytes) / fetched,
                double(bufferBytes) / double(rawBytes));
    // With fewer than 10000 rows both jump figures cover the same span.
    const int small = std::min(10000, fetched);
    std::printf("RecNo jump within %6d rows: %.0f ns\n", small, jumpNs(*q, small, 200000));
    std::printf("RecNo jump within %6d rows: %.0f ns\n", fetched, jumpNs(*q, fetched, 200000));
    // The Query works on tr and db, so it goes before the commit and the dropping of the database.
    delete q;
    tr.commit();
    db.dropDatabase();
    return 0;
}
