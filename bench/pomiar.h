#pragma once
// Figures of paired rounds: each round measures the path and its yardstick side by side, the
// figure is the median of the rounds with the lowest and highest beside it.
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>

#include <algorithm>
#include <cstdio>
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

} // namespace bench
