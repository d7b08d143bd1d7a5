// A year loaded as the bulk writers load it: postings over a real chart (2,000 analytic accounts
// under 60 synthetic ones, each batch meeting most of them), in documents of 1,000 postings and
// documents of one, month after month, through the batch form on the connection a bulk writer
// opens for its load (CSesja::polaczenieWsadowe, its cache of its own), on a new installation
// written as installed (forced writes on, the installation's settings), a commit a month as a
// month's file is imported, or every given number of postings. Reported by tenths of the year: postings a second and
// the pages the connection wrote a posting (the engine's monitoring tables), with the machine's
// load beside them; then the whole run and its last tenth against its first.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

qint64 licznik(fb::Database *db, const char *kolumna)
{
    fb::Transaction tr(db);
    tr.start();
    auto q = fb::executeQuery(db, &tr, QStringLiteral(
        "SELECT i.%1 FROM MON$ATTACHMENTS a JOIN MON$IO_STATS i ON i.MON$STAT_ID = a.MON$STAT_ID "
        "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION").arg(QLatin1String(kolumna)));
    const qint64 n = q->field(0).asInt64();
    q.reset();
    tr.commit();
    return n;
}

qint64 stronyPamieci(fb::Database *db)
{
    fb::Transaction tr(db);
    tr.start();
    auto q = fb::executeQuery(db, &tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
    const qint64 n = q->field(0).asInt64();
    q.reset();
    tr.commit();
    return n;
}

// The processor time of this process, the engine's included, in seconds.
double procesor()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The machine's load over the last minute.
double obciazenie()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

// A short connection with the given page cache: opened, one statement, closed; the median of
// seven, in milliseconds.
double krotkiePolaczenie(const QString &baza, int iStrony)
{
    double ms[7];
    for (double &m : ms) {
        QElapsedTimer t;
        t.start();
        fb::Database db;
        db.setDatabaseName(baza);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.setCachePages(iStrony);
        db.open();
        fb::Transaction tr(&db);
        tr.start();
        fb::executeQuery(&db, &tr, QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).reset();
        tr.commit();
        db.close();
        m = t.nsecsElapsed() / 1e6;
    }
    std::sort(std::begin(ms), std::end(ms));
    return ms[3];
}

QStringList symbole()
{
    QStringList s;
    for (int a = 0; a < rok::kAnalityczne; ++a)
        s << rok::symbolSyntetyczny(a % rok::kSyntetyczne) + QLatin1Char('-')
                 + QStringLiteral("%1").arg(a / rok::kSyntetyczne + 1, 3, 10, QLatin1Char('0'));
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"A year loaded through the batch form over 2,000 analytic accounts under 60 synthetic ones, "
                                    "as installed: postings a second and pages written a posting by tenths.",
                                    {{"postings", "postings of the year", 100000},
                                     {"commit", "postings a commit", 1000},
                                     {"cache", "pages of the bulk connection's cache", CSesja::kStronyPamieciWsadowe}},
                                    false, 0,
                                    {{"--async", "the engine's work alone: the database written without forced writes"},
                                     {"--every", "a commit every [commit] postings instead of one a month"}}});
    const int iRok = start.number(0), iStrony = start.number(2);
    const int iCommit = start.on("--every") ? start.number(1) : 0;
    const bool bAsync = start.on("--async");
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja, !bAsync))
        return 1;
    {
        rok::Baza b(sesja.sBazaFirmy);
        rok::planKont(b);
    }
    std::unique_ptr<fb::Database> wsadowa = dmMain->polaczenieWsadowe(iStrony);
    fb::Database *db = wsadowa.get();
    std::printf("%s; the session's connection caches %lld pages, the bulk connection %lld; load %.1f\n",
                bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)), static_cast<long long>(stronyPamieci(dmMain->dbGlowna)),
                static_cast<long long>(stronyPamieci(db)), obciazenie());
    std::fflush(stdout);
    const int iIlosci[] = {0, 8192, iStrony};
    for (const int iIle : iIlosci)
        std::printf("a short connection with a cache of %d pages (0: the engine's default) opens, reads and closes in %.1f ms\n",
                    iIle, krotkiePolaczenie(sesja.sBazaFirmy, iIle));
    TdmMain *m = dmMain;
    CFinanse finanse;
    m->tsnGlowna->commitRetaining();
    const QStringList konta = symbole();
    const QDateTime brak;
    fb::Transaction tr(db);
    PaczkaDekretow paczka(dmFinanse, db, &tr);
    const int iDziesiata = std::max(1, iRok / 10);
    struct Dziesiata {
        double dTempo = 0, dStrony = 0, dObciazenie = 0, dProcesor = 0;
    };
    std::vector<Dziesiata> dziesiate;
    qint64 iStronyPrzed = licznik(db, "MON$PAGE_WRITES");
    QElapsedTimer calosc, z;
    double dProcesorPrzed = procesor();
    calosc.start();
    z.start();
    tr.start();
    int n = 0, iMiesiac = 0, iWPaczce = 0, dok = 0, iNaDok = 0, iBlok = 0;
    // Blocks of 2,000 postings: one document of 1,000, then 1,000 documents of one.
    while (n < iRok) {
        const int iOkres = int(qint64(n) * 12 / iRok) + 1;
        if ((iCommit > 0 && iWPaczce >= iCommit) || (iCommit == 0 && iOkres != iMiesiac && iMiesiac != 0)) {
            tr.commit();
            paczka.vNowaPaczka();
            tr.start();
            iWPaczce = 0;
            iNaDok = 0;
        }
        iMiesiac = iOkres;
        if (iNaDok == 0) {
            const QDateTime dzien(QDate(2010, iOkres, 1 + n % 28), QTime(0, 0));
            dok = paczka.iDokument(iOkres, -1, 5, QString(), dzien, dzien, QString(), QString());
            iNaDok = iBlok % 2000 < 1000 ? 1000 : 1;
        }
        const quint32 h = quint32(n) * 2654435761u;
        const int wn = int(h % quint32(konta.size()));
        const int ma = (wn + 1 + int((h >> 11) % quint32(konta.size() - 1))) % int(konta.size());
        paczka.iDekret(dok, konta[wn], konta[ma], sys::Decimal(100 + (n * 131) % 99991, 2), QStringLiteral("Dekret"), brak,
                       brak, QString(), 0, QString());
        ++n;
        ++iWPaczce;
        ++iBlok;
        --iNaDok;
        if (n % iDziesiata == 0 || n == iRok) {
            if (n == iRok) {
                tr.commit();
                paczka.vNowaPaczka();
            }
            const qint64 iStronyTeraz = licznik(db, "MON$PAGE_WRITES");
            const int iIle = n % iDziesiata == 0 ? iDziesiata : n % iDziesiata;
            const double dProcesorTeraz = procesor();
            dziesiate.push_back({iIle / (z.nsecsElapsed() / 1e9), double(iStronyTeraz - iStronyPrzed) / iIle, obciazenie(),
                                 (dProcesorTeraz - dProcesorPrzed) / (z.nsecsElapsed() / 1e9)});
            iStronyPrzed = iStronyTeraz;
            dProcesorPrzed = dProcesorTeraz;
            std::printf("  %d postings, %.0f s: %.0f postings/s, %.2f pages written a posting, on the processor %.0f %%, "
                        "load %.1f\n", n, calosc.nsecsElapsed() / 1e9, dziesiate.back().dTempo, dziesiate.back().dStrony,
                        100 * dziesiate.back().dProcesor, dziesiate.back().dObciazenie);
            std::fflush(stdout);
            z.restart();
        }
    }
    const double s = calosc.nsecsElapsed() / 1e9;
    const Dziesiata &a = dziesiate.front(), &b = dziesiate.back();
    std::printf("a year of %d postings over %d accounts through the batch form, %s: %.1f s, %.0f postings/s; "
                "first tenth %.0f postings/s, %.2f pages a posting, %.0f us of processor a posting; last tenth %.0f "
                "postings/s, %.2f pages a posting, %.0f us of processor a posting; first / last %.2f, by processor time %.2f\n",
                n, int(konta.size()), iCommit > 0 ? qPrintable(QStringLiteral("a commit every %1 postings").arg(iCommit))
                                                  : "a commit a month",
                s, n / s, a.dTempo, a.dStrony, 1e6 * a.dProcesor / a.dTempo, b.dTempo, b.dStrony, 1e6 * b.dProcesor / b.dTempo,
                a.dTempo / b.dTempo, (b.dProcesor / b.dTempo) / (a.dProcesor / a.dTempo));
    return 0;
}
