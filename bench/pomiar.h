#pragma once
// Figures of paired rounds: each round measures the path and its yardstick side by side, the
// figure is the median of the rounds with the lowest and highest beside it.
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sched.h>
#include <string>
#include <vector>

namespace bench {

struct Rozrzut {
    double mediana = 0, min = 0, max = 0;
};

inline Rozrzut rozrzut(std::vector<double> v)
{
    Rozrzut r;
    if (v.empty())
        return r;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    r.mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    r.min = v.front();
    r.max = v.back();
    return r;
}

// "1.234 (1.200–1.300)" with the given printf format for each number.
inline std::string tekst(const Rozrzut &r, const char *format = "%.3f")
{
    char a[64], b[64], c[64];
    std::snprintf(a, sizeof a, format, r.mediana);
    std::snprintf(b, sizeof b, format, r.min);
    std::snprintf(c, sizeof c, format, r.max);
    return std::string(a) + " (" + b + "–" + c + ")";
}

// Whether the database file is written with forced writes (1) or not (0), as the engine
// reports it on a new connection.
inline int zapisWymuszony(const QString &baza)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    fb::Sql s(&db, &tr);
    s.setSql(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    s.execQuery();
    const int w = s.field(0).asInteger();
    s.close();
    tr.commit();
    db.close();
    return w;
}

inline const char *opisZapisu(int w) { return w == 1 ? "forced writes on" : w == 0 ? "forced writes off" : "forced writes ?"; }

// Processor seconds of the whole process so far: with the embedded engine its threads are the
// process's own, so a statement's processor time counts here beside its wall time.
inline double procesor()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Wall and processor seconds of one measurement.
struct Czas {
    double sciana = 0, procesor = 0;
};

class Stoper {
public:
    Stoper() { m_zegar.start(); }
    Czas czas() const { return {double(m_zegar.nsecsElapsed()) / 1e9, procesor() - m_procesor}; }

private:
    QElapsedTimer m_zegar;
    double m_procesor = procesor();
};

template <class F> Czas zmierz(F &&krok)
{
    const Stoper s;
    krok();
    return s.czas();
}

// Two sizes of one path measured in paired rounds: both sizes in every round, the small one
// first in even rounds and the large one first in odd ones; the growth is the median of the
// rounds' own ratios (large / small), wall and processor apart.
struct Wzrost {
    std::vector<Czas> maly, duzy;
    void dodaj(const Czas &m, const Czas &d)
    {
        maly.push_back(m);
        duzy.push_back(d);
    }
    static std::vector<double> sciany(const std::vector<Czas> &v)
    {
        std::vector<double> w;
        for (const Czas &c : v)
            w.push_back(c.sciana);
        return w;
    }
    static std::vector<double> procesory(const std::vector<Czas> &v)
    {
        std::vector<double> w;
        for (const Czas &c : v)
            w.push_back(c.procesor);
        return w;
    }
    std::vector<double> ilorazy(bool bProcesor) const
    {
        std::vector<double> w;
        for (std::size_t i = 0; i < maly.size() && i < duzy.size(); ++i) {
            const double a = bProcesor ? maly[i].procesor : maly[i].sciana, b = bProcesor ? duzy[i].procesor : duzy[i].sciana;
            w.push_back(a > 0 ? b / a : 0);
        }
        return w;
    }
    Rozrzut wzrost(bool bProcesor = false) const { return rozrzut(ilorazy(bProcesor)); }
    // The rounds' growth of this path divided by the same rounds' growth of its yardstick.
    Rozrzut wzgledem(const Wzrost &miara, bool bProcesor = false) const
    {
        const std::vector<double> a = ilorazy(bProcesor), b = miara.ilorazy(bProcesor);
        std::vector<double> w;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            w.push_back(b[i] > 0 ? a[i] / b[i] : 0);
        return rozrzut(w);
    }
};

// Whether the small size goes first in paired round r.
inline bool najpierwMaly(int runda) { return runda % 2 == 0; }

// Both sizes measured once in paired round r, in its order.
template <class M, class D> void para(int runda, M &&maly, D &&duzy)
{
    if (najpierwMaly(runda)) {
        maly();
        duzy();
    } else {
        duzy();
        maly();
    }
}

// One row of a growth: "small s / large s, growth wall (low–high), processor (low–high)",
// each time its median with its lowest and highest, in seconds with the given format.
inline std::string opisWzrostu(const Wzrost &w, const char *format = "%.3f")
{
    return tekst(rozrzut(Wzrost::sciany(w.maly)), format) + " s / " + tekst(rozrzut(Wzrost::sciany(w.duzy)), format)
           + " s wall, " + tekst(rozrzut(Wzrost::procesory(w.maly)), format) + " s / "
           + tekst(rozrzut(Wzrost::procesory(w.duzy)), format) + " s processor; growth x" + tekst(w.wzrost(), "%.2f")
           + " wall, x" + tekst(w.wzrost(true), "%.2f") + " processor";
}

// The machine's load averages as /proc/loadavg gives them ("1.00 2.00 3.00"), for the figures'
// record.
inline std::string obciazenie()
{
    std::FILE *f = std::fopen("/proc/loadavg", "r");
    if (!f)
        return "?";
    char b[128] = {};
    const std::size_t n = std::fread(b, 1, sizeof b - 1, f);
    std::fclose(f);
    std::string s(b, n);
    std::size_t k = 0;
    for (int i = 0; i < 3 && k != std::string::npos; ++i)
        k = s.find(' ', k + (i ? 1 : 0));
    return k == std::string::npos ? s : s.substr(0, k);
}

// The processors this process may run on ("6,7"), as taskset left them, for the figures' record.
inline std::string procesory()
{
    cpu_set_t zbior;
    CPU_ZERO(&zbior);
    if (sched_getaffinity(0, sizeof zbior, &zbior) != 0)
        return "?";
    std::string w;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &zbior))
            w += (w.empty() ? "" : ",") + std::to_string(i);
    return w;
}

// What the engine counts for one connection: pages fetched from its cache and read from the
// file, records read by natural scans and by indexes, records written (inserted, updated,
// deleted). Taken on a read transaction of its own, so each call is a new snapshot.
struct Licznik {
    qint64 pobraneStrony = 0, czytaneStrony = 0, sekwencyjne = 0, indeksowe = 0, zapisane = 0;
    // Older record versions read, and versions cleaned away (backed out, purged, expunged).
    qint64 starszeWersje = 0, sprzatniete = 0;
    Licznik operator-(const Licznik &o) const
    {
        return {pobraneStrony - o.pobraneStrony, czytaneStrony - o.czytaneStrony, sekwencyjne - o.sekwencyjne,
                indeksowe - o.indeksowe, zapisane - o.zapisane, starszeWersje - o.starszeWersje, sprzatniete - o.sprzatniete};
    }
};

inline Licznik licznik(fb::Database *db)
{
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    Licznik l;
    {
        fb::Sql s(db, &tr);
        s.setSql(QStringLiteral("SELECT I.MON$PAGE_FETCHES, I.MON$PAGE_READS, R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS, "
                                "R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES, R.MON$BACKVERSION_READS, "
                                "R.MON$RECORD_BACKOUTS + R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES FROM MON$ATTACHMENTS A "
                                "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        s.execQuery();
        l = {s.field(0).asInt64(), s.field(1).asInt64(), s.field(2).asInt64(), s.field(3).asInt64(), s.field(4).asInt64(),
             s.field(5).asInt64(), s.field(6).asInt64()};
        s.close();
    }
    tr.commit();
    return l;
}

// Pages the connection has written to the database file so far (each a synchronous write when
// forced writes are on), read as licznik() reads its counts.
inline qint64 zapisaneStrony(fb::Database *db)
{
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    qint64 w = 0;
    {
        fb::Sql s(db, &tr);
        s.setSql(QStringLiteral("SELECT I.MON$PAGE_WRITES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        s.execQuery();
        w = s.field(0).asInt64();
        s.close();
    }
    tr.commit();
    return w;
}

// What the database's own workers in this process (the garbage collector among them) counted,
// summed over their attachments: work done beside the measured connection, in its processor
// time, while a measurement ran. Read through a connection of its own as SYSDBA, the one user
// shown the engine's attachments.
class PraceSilnika {
public:
    explicit PraceSilnika(const QString &baza)
    {
        m_db.setDatabaseName(baza);
        m_db.setParams({QStringLiteral("user_name=SYSDBA")});
        m_db.open();
    }
    ~PraceSilnika() { m_db.close(); }
    PraceSilnika(const PraceSilnika &) = delete;
    PraceSilnika &operator=(const PraceSilnika &) = delete;

    Licznik licznik()
    {
        fb::Transaction tr(&m_db);
        tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.start();
        Licznik l;
        {
            fb::Sql s(&m_db, &tr);
            s.setSql(QStringLiteral("SELECT SUM(I.MON$PAGE_FETCHES), SUM(I.MON$PAGE_READS), SUM(R.MON$RECORD_SEQ_READS), "
                                    "SUM(R.MON$RECORD_IDX_READS), SUM(R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES), "
                                    "SUM(R.MON$BACKVERSION_READS), SUM(R.MON$RECORD_BACKOUTS + R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES) "
                                    "FROM MON$ATTACHMENTS A "
                                    "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                    "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                    "WHERE A.MON$SYSTEM_FLAG = 1"));
            s.execQuery();
            const auto liczba = [&](int i) { return s.field(i).isNull() ? qint64(0) : s.field(i).asInt64(); };
            l = {liczba(0), liczba(1), liczba(2), liczba(3), liczba(4), liczba(5), liczba(6)};
            s.close();
        }
        tr.commit();
        return l;
    }

    // The names of the engine's own attachments, for the record ("Garbage Collector", ...).
    std::string nazwy()
    {
        fb::Transaction tr(&m_db);
        tr.start();
        std::string w;
        {
            fb::Sql s(&m_db, &tr);
            s.setSql(QStringLiteral("SELECT TRIM(MON$USER) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 1"));
            s.execQuery();
            for (; !s.eof(); s.next())
                w += (w.empty() ? "" : ", ") + s.field(0).asString().toStdString();
            s.close();
        }
        tr.commit();
        return w;
    }

private:
    fb::Database m_db;
};

// Every row of each table read in a transaction of its own, so that the record versions a
// removal or a rollback left behind are cleaned here, untimed, and neither by the next
// measurement's statements nor by the engine's collector beside it; what the connection counted.
inline Licznik sprzatnij(fb::Database *db, const std::vector<QString> &tabele)
{
    const Licznik przed = licznik(db);
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    for (const QString &t : tabele) {
        fb::Sql s(db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        s.execQuery();
        s.close();
    }
    tr.commit();
    return licznik(db) - przed;
}

// "fetched F, read R pages, S + I records read, W written, V older versions read, C cleaned",
// each per unit of n.
inline std::string naJednostke(const Licznik &l, int n)
{
    char b[300];
    const double d = n > 0 ? double(n) : 1.0;
    std::snprintf(b, sizeof b,
                  "%.1f pages fetched, %.2f read, %.1f + %.1f records read (natural + index), %.1f written, %.2f older versions "
                  "read, %.2f cleaned",
                  l.pobraneStrony / d, l.czytaneStrony / d, l.sekwencyjne / d, l.indeksowe / d, l.zapisane / d, l.starszeWersje / d,
                  l.sprzatniete / d);
    return b;
}

} // namespace bench
