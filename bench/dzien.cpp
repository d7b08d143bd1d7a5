// A day's work of one session and the first reader after it: documents of ten postings saved
// through the ledger's interface, control back in the event loop between documents as in the
// program; then the session logs out and a new connection counts the documents, the postings
// and the account states once, against the same counts after a sweep. Each round is a new
// installation and a new session; the figures are the medians of the rounds with their range.
// With --trzymana a read-write transaction of the session is held from login to logout, as
// the session's main transaction used to be, to show what the next reader then pays.
// The postings are written with forced writes off, which leaves the same record versions in a
// fraction of the time; the logout and the counts run as an installation has it, with forced
// writes on.
#include "start.h"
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
#include <vector>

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

bool gfix(const QStringList &argumenty)
{
    return QProcess::execute(QStringLiteral("gfix"), argumenty + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")}) == 0;
}

const QStringList kTabele = {QStringLiteral("JV_DOKUMENTY"), QStringLiteral("JV_DEKRETY"), QStringLiteral("JV_STANKONT")};

struct Runda {
    bool ok = false;
    double zapis = 0, wylogowanie = 0;
    qint64 roznica = 0; // next transaction less the oldest snapshot at the session's end
    std::vector<Pomiar> pierwsze, czyste;
};

Runda runda(const QString &folder, int iDekrety, bool bTrzymana)
{
    Runda r;
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return r;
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
                return r;
            }
        QCoreApplication::processEvents();
    }
    r.zapis = t.elapsed() / 1000.0;
    {
        fb::Database db;
        db.setDatabaseName(sesja.sBazaFirmy);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        fb::Transaction tr(&db);
        tr.setParams(kOdczyt);
        {
            auto s = fb::executeQuery(&db, &tr, QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE"));
            r.roznica = s->field(0).asInt64();
        }
        tr.commit();
        db.close();
    }
    if (trzymana.inTransaction())
        trzymana.commit();

    // From the logout on the database writes as an installation does: the session's own
    // connection keeps writing as it opened, what opens after it writes through.
    if (!gfix({QStringLiteral("-write"), QStringLiteral("sync"), sesja.sBazaFirmy})) {
        std::fprintf(stderr, "gfix -write sync failed\n");
        return r;
    }
    t.restart();
    finanse.reset();
    sesja.dane.reset();
    r.wylogowanie = double(t.nsecsElapsed()) / 1e6;

    // An attachment of its own keeps the database open between the counts, so that none of
    // them pays for opening it.
    fb::Database otwarta;
    otwarta.setDatabaseName(sesja.sBazaFirmy);
    otwarta.setParams({QStringLiteral("user_name=SYSDBA")});
    otwarta.open();
    // A table the session did not touch warms the attachments' own start-up, for both sides.
    policz(sesja.sBazaFirmy, QStringLiteral("KL_WALUTY"));
    for (const QString &tabela : kTabele)
        r.pierwsze.push_back(policz(sesja.sBazaFirmy, tabela));
    if (!gfix({QStringLiteral("-sweep"), sesja.sBazaFirmy})) {
        std::fprintf(stderr, "gfix -sweep failed\n");
        return r;
    }
    policz(sesja.sBazaFirmy, QStringLiteral("KL_WALUTY"));
    for (const QString &tabela : kTabele)
        r.czyste.push_back(policz(sesja.sBazaFirmy, tabela));
    otwarta.close();
    r.ok = true;
    return r;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"A day's postings of one session, then the first reader's counts after the logout against the same after a sweep.",
                                    {{"postings", "postings saved in each round", 100000}, {"rounds", "rounds, each a new installation", 5}},
                                    false, 0,
                                    {{"--trzymana", "a read-write transaction of the session held from login to logout"}}});
    const int iDekrety = start.number(0), iRundy = start.number(1);
    const bool bTrzymana = start.on("--trzymana");
    const QString folder = start.folder();

    std::vector<Runda> rundy;
    for (int i = 0; i < iRundy; ++i) {
        Runda r = runda(QDir(folder).filePath(QStringLiteral("runda%1").arg(i + 1)), iDekrety, bTrzymana);
        if (!r.ok)
            return 1;
        std::printf("round %d: %d postings saved in %.1f s%s, oldest snapshot %lld behind, logout %.1f ms\n", i + 1,
                    std::max(1, iDekrety / 10) * 10, r.zapis, bTrzymana ? " (a transaction held)" : "", r.roznica,
                    r.wylogowanie);
        for (std::size_t k = 0; k < r.pierwsze.size(); ++k)
            std::printf("  %-14s %8lld rows: first %7.1f ms (%lld pages, %lld versions), swept %7.1f ms, ratio %.2f\n",
                        qPrintable(kTabele[int(k)]), r.pierwsze[k].wiersze, r.pierwsze[k].ms, r.pierwsze[k].strony,
                        r.pierwsze[k].wersje, r.czyste[k].ms, r.pierwsze[k].ms / r.czyste[k].ms);
        std::fflush(stdout);
        rundy.push_back(std::move(r));
    }
    std::printf("median of %d rounds (range):\n", iRundy);
    std::vector<double> wyl;
    for (const Runda &r : rundy)
        wyl.push_back(r.wylogowanie);
    std::printf("  logout %.1f ms (%.1f - %.1f)\n", mediana(wyl), *std::min_element(wyl.begin(), wyl.end()),
                *std::max_element(wyl.begin(), wyl.end()));
    bool bCel = true;
    for (int k = 0; k < kTabele.size(); ++k) {
        std::vector<double> pierwsze, czyste, ilorazy;
        for (const Runda &r : rundy) {
            pierwsze.push_back(r.pierwsze[k].ms);
            czyste.push_back(r.czyste[k].ms);
            ilorazy.push_back(r.pierwsze[k].ms / r.czyste[k].ms);
        }
        const double q = mediana(ilorazy);
        bCel = bCel && q <= 1.5;
        std::printf("  %-14s first %.1f ms, swept %.1f ms, ratio %.2f (%.2f - %.2f)\n", qPrintable(kTabele[k]),
                    mediana(pierwsze), mediana(czyste), q, *std::min_element(ilorazy.begin(), ilorazy.end()),
                    *std::max_element(ilorazy.begin(), ilorazy.end()));
    }
    std::printf("goal: each ratio within 1.5: %s\n", bCel ? "met" : "NOT met");
    return bCel ? 0 : 2;
}
