// A day's work of one session and the first reader after it: documents of ten postings saved
// through the ledger's interface, control back in the event loop between documents as in the
// program; then the session logs out and a new connection counts the documents, the postings
// and the account states once, against the same counts after a sweep.
// With --trzymana a read-write transaction of the session is held from login to logout, as
// the session's main transaction used to be, to show what the next reader then pays.
// The postings are written with forced writes off, which leaves the same record versions in a
// fraction of the time; the counts run as an installation has it, with forced writes on.
// Usage: bench_dzien [postings] [--trzymana] [--folder F]   (default 100000)
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kOdczyt = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};

struct Pomiar {
    double ms = 0;
    qint64 wiersze = 0, strony = 0, wersje = 0;
};

// One count by a connection of its own, with what the engine did for it.
Pomiar policz(const QString &baza, const QString &tabela)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    tr.setParams(kOdczyt);
    Pomiar p;
    QElapsedTimer t;
    t.start();
    {
        auto c = fb::executeQuery(&db, &tr, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        p.wiersze = c->field(0).asInt64();
    }
    p.ms = double(t.nsecsElapsed()) / 1e6;
    {
        auto s = fb::executeQuery(&db, &tr, QStringLiteral(
            "SELECT i.MON$PAGE_FETCHES, r.MON$BACKVERSION_READS + r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES "
            "FROM MON$ATTACHMENTS a JOIN MON$IO_STATS i ON i.MON$STAT_ID = a.MON$STAT_ID "
            "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        p.strony = s->field(0).asInt64();
        p.wersje = s->field(1).asInt64();
    }
    tr.commit();
    db.close();
    return p;
}

void naglowek(const QString &baza, const char *kiedy)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    tr.setParams(kOdczyt);
    {
        auto s = fb::executeQuery(&db, &tr, QStringLiteral(
            "SELECT MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION, MON$FORCED_WRITES FROM MON$DATABASE"));
        std::printf("%s: oldest active %lld, oldest snapshot %lld, next %lld, forced writes %s\n", kiedy,
                    s->field(0).asInt64(), s->field(1).asInt64(), s->field(2).asInt64(),
                    s->field(3).asInteger() ? "on" : "off");
    }
    tr.commit();
    db.close();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int iDekrety = 100000;
    bool bTrzymana = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--trzymana")
            bTrzymana = true;
    QString folder;
    const std::vector<int> liczby = bench::argumenty(argc, argv, &folder);
    if (!liczby.empty())
        iDekrety = liczby[0];
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    TdmMain *m = dmMain;
    for (const auto &[id, symbol] : {std::pair{5001, "130"}, std::pair{5002, "490"}})
        fb::executeImmediate(*m->dbGlowna, *m->tsnGlowna, QStringLiteral(
            "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, DODAL, "
            "DATA_DODANIA) VALUES (?, 0, 1, ?, ?, ?, 1, 1, 'BENCH', CURRENT_TIMESTAMP)"),
            {id, QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});
    m->tsnGlowna->commit();
    auto finanse = std::make_unique<CFinanse>();
    fb::Transaction trzymana(m->dbGlowna);
    trzymana.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    if (bTrzymana)
        trzymana.start();

    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    const int iDokumenty = std::max(1, iDekrety / 10);
    QElapsedTimer t;
    t.start();
    for (int d = 0; d < iDokumenty; ++d) {
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        for (int p = 0; p < 10; ++p)
            if (dok <= 0 || dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 10.0 + p,
                                                    QStringLiteral("Dekret"), QDateTime(), QDateTime(), QString(), 0, QString()) < 0) {
                std::fprintf(stderr, "posting failed in document %d\n", d);
                return 1;
            }
        QCoreApplication::processEvents();
    }
    std::printf("%d postings in %d documents saved in %.1f s%s\n", iDokumenty * 10, iDokumenty, t.elapsed() / 1000.0,
                bTrzymana ? ", a transaction held through the session" : "");
    naglowek(sesja.sBazaFirmy, "at the end of the session");

    if (trzymana.inTransaction())
        trzymana.commit();
    finanse.reset();
    sesja.dane.reset();
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync"), QStringLiteral("-user"),
                                                  QStringLiteral("SYSDBA"), sesja.sBazaFirmy}) != 0) {
        std::fprintf(stderr, "gfix -write sync failed\n");
        return 1;
    }
    naglowek(sesja.sBazaFirmy, "before the counts");
    // An attachment of its own keeps the database open between the counts, so that none of
    // them pays for opening it.
    fb::Database otwarta;
    otwarta.setDatabaseName(sesja.sBazaFirmy);
    otwarta.setParams({QStringLiteral("user_name=SYSDBA")});
    otwarta.open();

    const QStringList tabele = {QStringLiteral("JV_DOKUMENTY"), QStringLiteral("JV_DEKRETY"), QStringLiteral("JV_STANKONT")};
    // A table the session did not touch warms the attachments' own start-up, for both sides.
    policz(sesja.sBazaFirmy, QStringLiteral("KL_WALUTY"));
    std::vector<Pomiar> pierwsze;
    for (const QString &tabela : tabele)
        pierwsze.push_back(policz(sesja.sBazaFirmy, tabela));
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-sweep"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                  sesja.sBazaFirmy}) != 0) {
        std::fprintf(stderr, "gfix -sweep failed\n");
        return 1;
    }
    std::printf("%-14s %10s %12s %10s %12s %10s %8s\n", "table", "rows", "first count", "pages", "versions", "swept", "ratio");
    policz(sesja.sBazaFirmy, QStringLiteral("KL_WALUTY"));
    for (std::size_t i = 0; i < std::size_t(tabele.size()); ++i) {
        // One count on each side, made alike.
        const Pomiar najlepszy = policz(sesja.sBazaFirmy, tabele[int(i)]);
        std::printf("%-14s %10lld %9.1f ms %10lld %12lld %7.1f ms %8.2f\n", qPrintable(tabele[int(i)]), pierwsze[i].wiersze,
                    pierwsze[i].ms, pierwsze[i].strony, pierwsze[i].wersje, najlepszy.ms, pierwsze[i].ms / najlepszy.ms);
    }
    return 0;
}
