// Overdue brackets and interest over many settlement items: a company database at the current
// schema gets 2,000 settlement accounts (half receivable, half liability), 60 rate entries in a
// chain and N items (30% open, the rest settled in pairs under keys), written in bulk by the
// database. At a tenth of the size and at the full size, each in a database of its own, in
// paired rounds (both sizes in every round, the order alternating): the overdue brackets
// per account and the interest totals (planned on open items, actual on pairs settled in a
// year) against a bare GROUP BY of the same items by account; beside them the planned interest's
// own floor: its open items grouped as it groups them (account, key, bill), and those groups
// beside their overlapping rate entries, counted. Each procedure is also paired round by round
// with the cheapest statement found that gives its rows (checked equal in the first round), and
// its growth divided by that statement's growth in the same rounds.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

constexpr int kKonta = 2000;
constexpr int kStawki = 60;

struct Baza {
    fb::Database db;
    fb::Transaction tr{&db};
    explicit Baza(const QString &plik)
    {
        db.setDatabaseName(plik);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
    }
    void wykonaj(const QString &sql)
    {
        fb::Sql s(&db, &tr);
        s.setSql(sql);
        s.execQuery();
        s.close();
        tr.commit();
    }
    // Wall and processor seconds of one run, every row fetched.
    bench::Czas czas(const QString &sql, int *wiersze = nullptr)
    {
        const bench::Stoper t;
        fb::Sql s(&db, &tr);
        s.setSql(sql);
        int n = 0;
        for (s.execQuery(); !s.eof(); s.next())
            ++n;
        s.close();
        tr.commit();
        if (wiersze)
            *wiersze = n;
        return t.czas();
    }
};

void konta(Baza &b)
{
    b.wykonaj(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
        "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, "
        "NALEZ_ZOB, DODAL, DATA_DODANIA) VALUES (900000, 0, 1, 'Należności', '201', '201', 1, 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
        "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, "
        "NALEZ_ZOB, DODAL, DATA_DODANIA) VALUES (900001, 0, 1, 'Zobowiązania', '202', '202', 1, 1, 1, 2, 'BENCH', CURRENT_TIMESTAMP); "
        "WHILE (I < %1) DO BEGIN "
        "INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, "
        "NALEZ_ZOB, DODAL, DATA_DODANIA) VALUES (900010 + :I, 900000 + MOD(:I, 2), 0, 'Kontrahent ' || :I, "
        "IIF(MOD(:I, 2) = 0, '201-', '202-') || LPAD(:I, 5, '0'), LPAD(:I, 5, '0'), 1, 1, 1, 1 + MOD(:I, 2), 'BENCH', "
        "CURRENT_TIMESTAMP); I = I + 1; END "
        "I = 0; WHILE (I < %2) DO BEGIN "
        "INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ODSETKI_ID, 1), "
        "DATEADD(:I * 61 DAY TO DATE '2001-01-01'), DATEADD(:I * 61 + 60 DAY TO DATE '2001-01-01'), 8 + MOD(:I, 7), 'BENCH', "
        "CURRENT_TIMESTAMP); I = I + 1; END END")
                  .arg(kKonta)
                  .arg(kStawki));
}

// Items od..doN: three pairs in ten open (30% of the items, paid in half), the others settled in
// pairs of a debit and a credit under one key.
void pozycje(Baza &b, int od, int doN)
{
    b.wykonaj(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE K INTEGER; DECLARE P DATE; DECLARE OTW INTEGER; BEGIN "
                  "WHILE (I < %2) DO BEGIN "
                  "K = 900010 + MOD(I / 2, %3); P = DATEADD(MOD(I * 7, 3000) DAY TO DATE '2002-01-01'); "
                  "OTW = IIF(MOD(I / 2, 10) < 3, 1, 0); "
                  "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, "
                  "DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
                  ":K, 1 - MOD(:I, 2), MOD(:I, 2), IIF(MOD(:I, 2) = 0, 100 + MOD(:I, 900), 0), IIF(MOD(:I, 2) = 1, (100 + MOD(:I - 1, 900)) / (1 + :OTW), 0), "
                  "IIF(:OTW = 1, -1, :I / 2 + 1), 'FV/' || (:I / 2), 1 - :OTW, :P, :P, IIF(:OTW = 1, NULL, DATEADD(30 DAY TO :P)), "
                  "'BENCH', CURRENT_TIMESTAMP); "
                  "I = I + 1; END END")
                  .arg(od)
                  .arg(doN)
                  .arg(kKonta));
}

// One size's figures, a round at a time.
struct Wynik {
    std::vector<bench::Czas> goly, przeter, odsetkiPlan, odsetkiRzecz;
    std::vector<double> grupy, grupyStawki, zdanie, zdaniePlan, para, paraPlan;
    int wPrzeter = 0, wPlan = 0, wRzecz = 0, wZdanie = 0;
    // Each procedure paired in every round with the cheapest statement found giving its rows
    // (alternating which goes first): the procedure's and the statement's times.
    std::vector<bench::Czas> parPrzeter, zdPrzeter, parPlan, zdPlan, parRzecz, zdRzecz;
    int wZdPrzeter = 0, wZdRzecz = 0;
};

// Every row of a statement as text, one field after another, sorted: two statements give the
// same rows when these lists are equal.
std::vector<QString> wiersze(Baza &b, const QString &sql)
{
    std::vector<QString> w;
    fb::Sql s(&b.db, &b.tr);
    s.setSql(sql);
    for (s.execQuery(); !s.eof(); s.next()) {
        QString t;
        for (int i = 0; i < s.fieldCount(); ++i) {
            QString f = s.field(i).isNull() ? QStringLiteral("NULL") : s.field(i).asString();
            // A sum of amounts rounded to the grosz can come with more places, all of them zeros.
            static const QRegularExpression zera(QStringLiteral("^(-?\\d+\\.\\d\\d)0+$"));
            f.replace(zera, QStringLiteral("\\1"));
            t += (i ? QStringLiteral("|") : QString()) + f;
        }
        w.push_back(t);
    }
    s.close();
    b.tr.commit();
    std::sort(w.begin(), w.end());
    return w;
}

// Whether the procedure's rows (its columns as named) and the statement's are the same; the first
// difference is told on the error stream.
bool teSame(Baza &b, const char *nazwa, const QString &procedura, const QString &zdanie)
{
    const std::vector<QString> a = wiersze(b, procedura), z = wiersze(b, zdanie);
    for (std::size_t i = 0; i < a.size() || i < z.size(); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("(none)"), y = i < z.size() ? z[i] : QStringLiteral("(none)");
        if (x != y) {
            std::fprintf(stderr, "%s: the statement's rows differ from the procedure's (%zu / %zu rows), first:\n  %s\n  %s\n", nazwa,
                         a.size(), z.size(), qPrintable(x), qPrintable(y));
            return false;
        }
    }
    std::fprintf(stderr, "%s: the statement gives the procedure's %zu rows\n", nazwa, a.size());
    return true;
}

// The procedure and its statement once each, in the round's order.
void paruj(Baza &b, int r, const QString &procedura, const QString &zdanie, std::vector<bench::Czas> &tp,
           std::vector<bench::Czas> &tz, int *wz)
{
    if (r % 2 == 0) {
        tp.push_back(b.czas(procedura));
        tz.push_back(b.czas(zdanie, wz));
    } else {
        tz.push_back(b.czas(zdanie, wz));
        tp.push_back(b.czas(procedura));
    }
}

// The longest rate entry in days and one: how far before a period's start an entry that
// overlaps it can begin, as the procedure reckons it.
int dlugosc(Baza &b)
{
    fb::Sql s(&b.db, &b.tr);
    s.setSql(QStringLiteral("SELECT COALESCE(CAST(CEILING(MAX(O.DATA_DO - O.DATA_OD)) AS INTEGER) + 1, 0) FROM JV_ODSETKI O"));
    s.execQuery();
    const int d = s.field(0).asInteger();
    s.close();
    b.tr.commit();
    return d;
}

// The overdue brackets as one statement: the items overdue on the day summed into the brackets
// by account alone (no account texts in the sort), then beside their account in the order of its
// symbol, a bracket without any amount NULL and an account without any bracket left out.
QString przeterZdanie()
{
    QString sumy;
    const char *granice[] = {"X.D > 0 AND X.D <= 30", "X.D > 30 AND X.D <= 60", "X.D > 60 AND X.D <= 90",
                             "X.D > 90 AND X.D <= 400000", "X.D > 400000 AND X.D <= 500000", "X.D > 500000"};
    QString kolumny, warunek;
    for (int i = 0; i < 6; ++i) {
        sumy += QStringLiteral(", SUM(IIF(%1, X.WN, 0)), SUM(IIF(%1, X.MA, 0))").arg(QLatin1String(granice[i]));
        kolumny += QStringLiteral(", IIF(S.W%1 = 0 AND S.M%1 = 0, NULL, S.W%1), IIF(S.W%1 = 0 AND S.M%1 = 0, NULL, S.M%1)").arg(i + 1);
        warunek += QStringLiteral("%1S.W%2 <> 0 OR S.M%2 <> 0").arg(i ? QStringLiteral(" OR ") : QString()).arg(i + 1);
    }
    return QStringLiteral(
               "SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA%1 FROM (SELECT X.K%2 FROM (SELECT R.ID_KONTO, "
               "COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0), CAST(TIMESTAMP '2008-06-30' - R.DATA_PLATNOSCI AS NUMERIC(18,2)) "
               "FROM JV_ROZRACHUNKI R WHERE R.DATA_PLATNOSCI < TIMESTAMP '2008-06-30' AND (R.DATA_ROZLICZENIA IS NULL "
               "OR R.DATA_ROZLICZENIA > TIMESTAMP '2008-06-30')) X (K, WN, MA, D) GROUP BY X.K) "
               "S (K, W1, M1, W2, M2, W3, M3, W4, M4, W5, M5, W6, M6) JOIN JV_PLANKONT P ON P.ID = S.K "
               "WHERE P.ROZRACHUNKOWE = 1 AND (%3) ORDER BY P.NAZWA_WYSWIETLANA, P.ID")
        .arg(kolumny, sumy, warunek);
}

// The actual interest in a year as one statement: the pairs settled in the year grouped by
// account and key, each group beside its overlapping rate entries up to its settlement day, the
// interest pair by pair rounded as the list rounds it, summed per group and per account.
QString rzeczZdanie(int dlugosc)
{
    return QStringLiteral(
               "SELECT X.K, X.SYMBOL, X.NAZ, SUM(IIF(X.NZ = 1, X.NETTO, 0)), SUM(IIF(X.NZ = 1, 0, X.NETTO)), "
               "SUM(IIF(X.NZ = 1, X.ODS, 0)), SUM(IIF(X.NZ = 1, 0, X.ODS)) FROM (SELECT G.K, G.SYMBOL, G.NAZ, G.NZ, G.GRUPA, "
               "G.NETTO, SUM(IIF(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) > 0, "
               "ROUND(G.NETTO * CAST(O.STAWKA AS NUMERIC(15,2)) * CAST(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - "
               "MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) AS INTEGER) / 36600, 2), 0)) "
               "FROM (SELECT Y.K, P.NAZWA_WYSWIETLANA, P.NAZWA, P.NALEZ_ZOB, Y.GRUPA, IIF(P.NALEZ_ZOB = 1, Y.WN - Y.MA, Y.MA - Y.WN), "
               "CAST(IIF(P.NALEZ_ZOB = 1, Y.PW, Y.PM) AS DATE), CAST(Y.ROZL AS DATE) "
               "FROM (SELECT R.ID_KONTO, MIN(R.ID), SUM(IIF(R.KWOTA_WN > 0, R.KWOTA_WN, 0)), "
               "SUM(IIF(R.KWOTA_MA > 0, R.KWOTA_MA, 0)), MAX(IIF(R.KWOTA_WN > 0, R.DATA_PLATNOSCI, NULL)), "
               "MAX(IIF(R.KWOTA_MA > 0, R.DATA_PLATNOSCI, NULL)), MAX(R.DATA_ROZLICZENIA) FROM JV_ROZRACHUNKI R "
               "WHERE R.KLUCZ > 0 AND R.DATA_PLATNOSCI < R.DATA_ROZLICZENIA AND R.DATA_ROZLICZENIA > TIMESTAMP '2005-01-01' "
               "AND R.DATA_ROZLICZENIA <= TIMESTAMP '2005-12-31' GROUP BY R.ID_KONTO, R.KLUCZ) Y (K, GRUPA, WN, MA, PW, PM, ROZL) "
               "JOIN JV_PLANKONT P ON P.ID = Y.K WHERE P.NALEZ_ZOB IN (1, 2)) G (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, PLAT, KONIEC) "
               "LEFT JOIN JV_ODSETKI O ON O.DATA_OD < G.KONIEC + 1 AND O.DATA_OD >= G.PLAT + 1 - %1 AND O.DATA_DO >= G.PLAT + 1 "
               "WHERE G.NETTO > 0 GROUP BY 1, 2, 3, 4, 5, 6) X (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, ODS) "
               "GROUP BY 1, 2, 3 HAVING SUM(X.ODS) > 0")
        .arg(dlugosc);
}

// One round of one size: the procedures and their yardsticks, then the planned interest paired
// with each of its floor statements, then each procedure paired with the statement giving its
// rows (in round 0 first checked to give them). False when a statement's rows differ.
bool runda(Baza &b, int r, Wynik &w)
{
    const QString goly = QStringLiteral("SELECT ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_KONTO");
    const QString przeter = QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETERMINOWANE(0, 0, '2008-06-30', 30, 60, 90, NULL, NULL)");
    const QString plan = QStringLiteral("SELECT * FROM JV_ODSETKI_WYKAZ(0, 0, '2008-06-30', NULL, 1)");
    const QString rzecz = QStringLiteral("SELECT * FROM JV_ODSETKI_WYKAZ(0, 1, '2005-01-01', '2005-12-31', 1)");
    const QString grupowanie = QStringLiteral(
        "SELECT R.ID_KONTO, R.KLUCZ, R.RACH_PAR, SUM(R.KWOTA_WN), SUM(R.KWOTA_MA), MAX(R.DATA_PLATNOSCI) FROM JV_ROZRACHUNKI R "
        "WHERE R.DATA_ROZLICZENIA IS NULL GROUP BY 1, 2, 3");
    const QString grupyStawki = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT R.ID_KONTO, R.KLUCZ, R.RACH_PAR, SUM(R.KWOTA_WN) - SUM(R.KWOTA_MA), "
        "CAST(MAX(R.DATA_PLATNOSCI) AS DATE) FROM JV_ROZRACHUNKI R WHERE R.DATA_ROZLICZENIA IS NULL GROUP BY 1, 2, 3) "
        "G (K, KLUCZ, RACH, NETTO, PLAT) JOIN JV_ODSETKI O ON O.DATA_OD < DATE '2008-07-01' AND O.DATA_OD >= G.PLAT - 60 "
        "AND O.DATA_DO >= G.PLAT + 1 WHERE G.NETTO > 0");
    // The cheapest statements that give the planned totals: the procedure's own groups beside
    // their overlapping rate entries, each pair's interest rounded as the list rounds it, summed
    // by the engine per group and per account in one statement; and the same pairs with their
    // rounded interest only read through.
    const QString pary = QStringLiteral(
        "SELECT G.K, G.SYMBOL, G.NAZ, G.NZ, G.GRUPA, G.NETTO, "
        "IIF(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) > 0, "
        "ROUND(G.NETTO * CAST(O.STAWKA AS NUMERIC(15,2)) * CAST(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - "
        "MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) AS INTEGER) / 36600, 2), 0) "
        "FROM (SELECT Y.K, P.NAZWA_WYSWIETLANA, P.NAZWA, P.NALEZ_ZOB, Y.GRUPA, IIF(P.NALEZ_ZOB = 1, Y.WN - Y.MA, Y.MA - Y.WN), "
        "CAST(IIF(P.NALEZ_ZOB = 1, Y.PW, Y.PM) AS DATE), DATE '2008-06-30' "
        "FROM (SELECT R.ID_KONTO, R.KLUCZ, R.RACH_PAR, MIN(R.ID), SUM(IIF(R.KWOTA_WN > 0, R.KWOTA_WN, 0)), "
        "SUM(IIF(R.KWOTA_MA > 0, R.KWOTA_MA, 0)), MAX(IIF(R.KWOTA_WN > 0, R.DATA_PLATNOSCI, NULL)), "
        "MAX(IIF(R.KWOTA_MA > 0, R.DATA_PLATNOSCI, NULL)) FROM JV_ROZRACHUNKI R WHERE R.DATA_ROZLICZENIA IS NULL "
        "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3) Y (K, KLUCZ, RACH, GRUPA, WN, MA, PW, PM) "
        "JOIN JV_PLANKONT P ON P.ID = Y.K WHERE P.NALEZ_ZOB IN (1, 2)) G (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, PLAT, KONIEC) "
        "LEFT JOIN JV_ODSETKI O ON O.DATA_OD < G.KONIEC + 1 AND O.DATA_OD >= G.PLAT + 1 - %1 AND O.DATA_DO >= G.PLAT + 1 "
        "WHERE G.NETTO > 0").arg(dlugosc(b));
    const QString zdanie = QStringLiteral(
        "SELECT X.K, X.SYMBOL, X.NAZ, SUM(IIF(X.NZ = 1, X.NETTO, 0)), SUM(IIF(X.NZ = 1, 0, X.NETTO)), "
        "SUM(IIF(X.NZ = 1, X.ODS, 0)), SUM(IIF(X.NZ = 1, 0, X.ODS)) FROM (SELECT Q.K, Q.SYMBOL, Q.NAZ, Q.NZ, Q.GRUPA, Q.NETTO, "
        "SUM(Q.ODS) FROM (%1) Q (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, ODS) GROUP BY 1, 2, 3, 4, 5, 6) "
        "X (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, ODS) GROUP BY 1, 2, 3 HAVING SUM(X.ODS) > 0").arg(pary);
    const QString przeczytane = QStringLiteral("SELECT COUNT(*), SUM(Q.ODS) FROM (%1) Q (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, ODS)").arg(pary);
    const QString zdPrzeter = przeterZdanie(), zdRzecz = rzeczZdanie(dlugosc(b));
    if (r == 0
        && !(teSame(b, "overdue brackets", przeter, zdPrzeter)
             && teSame(b, "planned interest", QStringLiteral("SELECT ID, KONTO, NAZWA, WN, MA, ODSETKI_WN, ODSETKI_MA FROM "
                                                             "JV_ODSETKI_WYKAZ(0, 0, '2008-06-30', NULL, 1)"),
                       zdanie)
             && teSame(b, "actual interest", QStringLiteral("SELECT ID, KONTO, NAZWA, WN, MA, ODSETKI_WN, ODSETKI_MA FROM "
                                                            "JV_ODSETKI_WYKAZ(0, 1, '2005-01-01', '2005-12-31', 1)"),
                       zdRzecz)))
        return false;
    w.goly.push_back(b.czas(goly));
    w.przeter.push_back(b.czas(przeter, &w.wPrzeter));
    w.odsetkiPlan.push_back(b.czas(plan, &w.wPlan));
    w.odsetkiRzecz.push_back(b.czas(rzecz, &w.wRzecz));
    w.grupy.push_back(b.czas(grupowanie).sciana);
    w.grupyStawki.push_back(b.czas(grupyStawki).sciana);
    // The procedure and each statement in pairs, alternating which goes first.
    for (int k = 0; k < 2; ++k) {
        const bool najpierwPlan = (r + k) % 2 == 0;
        const QString &drugie = k == 0 ? zdanie : przeczytane;
        bench::Czas cPlan, cZdanie;
        if (najpierwPlan) {
            cPlan = b.czas(plan);
            cZdanie = b.czas(drugie, k == 0 ? &w.wZdanie : nullptr);
        } else {
            cZdanie = b.czas(drugie, k == 0 ? &w.wZdanie : nullptr);
            cPlan = b.czas(plan);
        }
        if (k == 0) {
            w.parPlan.push_back(cPlan);
            w.zdPlan.push_back(cZdanie);
        }
        const double tPlan = cPlan.sciana, tZdanie = cZdanie.sciana;
        (k == 0 ? w.zdanie : w.para).push_back(tZdanie);
        (k == 0 ? w.zdaniePlan : w.paraPlan).push_back(tPlan / tZdanie);
    }
    paruj(b, r, przeter, zdPrzeter, w.parPrzeter, w.zdPrzeter, &w.wZdPrzeter);
    paruj(b, r, rzecz, zdRzecz, w.parRzecz, w.zdRzecz, &w.wZdRzecz);
    return true;
}

std::vector<double> sciany(const std::vector<bench::Czas> &v) { return bench::Wzrost::sciany(v); }

void drukuj(const char *etykieta, int n, const Wynik &w)
{
    const bench::Rozrzut goly = bench::rozrzut(sciany(w.goly)), przeter = bench::rozrzut(sciany(w.przeter)),
                         plan = bench::rozrzut(sciany(w.odsetkiPlan)), rzecz = bench::rozrzut(sciany(w.odsetkiRzecz)),
                         grupy = bench::rozrzut(w.grupy);
    std::printf("%s: %d items\n", etykieta, n);
    std::printf("  bare GROUP BY by account        %s s\n", bench::tekst(goly).c_str());
    std::printf("  overdue brackets (%d rows)      %s s  (x%.2f of the GROUP BY)\n", w.wPrzeter, bench::tekst(przeter).c_str(),
                przeter.mediana / goly.mediana);
    std::printf("  planned interest (%d rows)      %s s  (x%.2f)\n", w.wPlan, bench::tekst(plan).c_str(), plan.mediana / goly.mediana);
    std::printf("  actual interest (%d rows)       %s s  (x%.2f)\n", w.wRzecz, bench::tekst(rzecz).c_str(), rzecz.mediana / goly.mediana);
    std::printf("  open items grouped by account, key and bill  %s s  (planned interest x%.2f of it)\n", bench::tekst(grupy).c_str(),
                plan.mediana / grupy.mediana);
    std::printf("  those groups beside their overlapping rate entries, counted  %s s\n",
                bench::tekst(bench::rozrzut(w.grupyStawki)).c_str());
    std::printf("  the planned totals as one statement (%d rows)  %s s  (planned interest x%s of it, paired)\n", w.wZdanie,
                bench::tekst(bench::rozrzut(w.zdanie)).c_str(), bench::tekst(bench::rozrzut(w.zdaniePlan), "%.2f").c_str());
    std::printf("  the same groups and entries with their rounded interest, read through  %s s  (planned interest x%s of it, "
                "paired)\n",
                bench::tekst(bench::rozrzut(w.para)).c_str(), bench::tekst(bench::rozrzut(w.paraPlan), "%.2f").c_str());
    for (const auto &[nazwa, wiersze, tp, tz] :
         {std::tuple{"overdue brackets", w.wZdPrzeter, &w.parPrzeter, &w.zdPrzeter},
          std::tuple{"planned interest", w.wZdanie, &w.parPlan, &w.zdPlan}, std::tuple{"actual interest ", w.wZdRzecz, &w.parRzecz, &w.zdRzecz}}) {
        std::vector<double> iloraz;
        for (std::size_t i = 0; i < tp->size() && i < tz->size(); ++i)
            iloraz.push_back((*tp)[i].sciana / (*tz)[i].sciana);
        std::printf("  %s paired with the statement giving its %d rows: %s s against %s s wall, %s s against %s s processor "
                    "(the procedure x%s of it)\n",
                    nazwa, wiersze, bench::tekst(bench::rozrzut(sciany(*tp))).c_str(), bench::tekst(bench::rozrzut(sciany(*tz))).c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(*tp))).c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(*tz))).c_str(), bench::tekst(bench::rozrzut(iloraz), "%.2f").c_str());
    }
}

// Each path's growth from the tenth to the full size over the paired rounds, wall and
// processor, and divided round by round by the bare GROUP BY's growth in the same round.
void drukujWzrost(const Wynik &m, const Wynik &d)
{
    const auto wzrost = [](const std::vector<bench::Czas> &a, const std::vector<bench::Czas> &b) {
        bench::Wzrost w;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            w.dodaj(a[i], b[i]);
        return w;
    };
    const bench::Wzrost goly = wzrost(m.goly, d.goly);
    std::printf("growth x10 items, medians of the paired rounds' ratios (lowest-highest):\n");
    std::printf("  bare GROUP BY     %s\n", bench::opisWzrostu(goly).c_str());
    for (const auto &[nazwa, a, b] : {std::tuple{"overdue brackets ", &m.przeter, &d.przeter},
                                      std::tuple{"planned interest ", &m.odsetkiPlan, &d.odsetkiPlan},
                                      std::tuple{"actual interest  ", &m.odsetkiRzecz, &d.odsetkiRzecz}}) {
        const bench::Wzrost w = wzrost(*a, *b);
        std::printf("  %s %s; / the GROUP BY's growth x%s wall, x%s processor\n", nazwa, bench::opisWzrostu(w).c_str(),
                    bench::tekst(w.wzgledem(goly), "%.2f").c_str(), bench::tekst(w.wzgledem(goly, true), "%.2f").c_str());
    }
    std::printf("growth x10 items against the statement giving the same rows, paired with it in the same rounds:\n");
    for (const auto &[nazwa, pm, pd, zm, zd] : {std::tuple{"overdue brackets", &m.parPrzeter, &d.parPrzeter, &m.zdPrzeter, &d.zdPrzeter},
                                               std::tuple{"planned interest", &m.parPlan, &d.parPlan, &m.zdPlan, &d.zdPlan},
                                               std::tuple{"actual interest ", &m.parRzecz, &d.parRzecz, &m.zdRzecz, &d.zdRzecz}}) {
        const bench::Wzrost p = wzrost(*pm, *pd), z = wzrost(*zm, *zd);
        std::printf("  %s %s\n    its statement %s\n    procedure's growth / statement's growth x%s wall, x%s processor\n", nazwa,
                    bench::opisWzrostu(p).c_str(), bench::opisWzrostu(z).c_str(), bench::tekst(p.wzgledem(z), "%.2f").c_str(),
                    bench::tekst(p.wzgledem(z, true), "%.2f").c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Overdue brackets and interest over many settlement items against a bare GROUP BY, at a tenth and at the full size.",
                                    {{"items", "settlement items", 1000000}}, false, 5});
    const int rundy = start.rounds();
    const int n = start.number(0);
    const QString folder = start.folder();
    bench::przygotuj(folder);
    const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
    WynikInstalacji inst;
    // Forced writes stay on, as an installation has them.
    if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst, true))
        return 1;
    try {
        // The tenth in a copy of the installed database, the full size in the database itself.
        const QString sMala = QFileInfo(inst.sBazaFirmy).absolutePath() + QStringLiteral("/dziesiata.fdb");
        QFile::remove(sMala);
        if (!QFile::copy(inst.sBazaFirmy, sMala))
            return 1;
        QFile::setPermissions(sMala, QFile::ReadOwner | QFile::WriteOwner);
        Baza bm(sMala), bd(inst.sBazaFirmy);
        konta(bm);
        pozycje(bm, 0, n / 10);
        konta(bd);
        pozycje(bd, 0, n);
        Wynik maly, duzy;
        bm.czas(QStringLiteral("SELECT ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_KONTO"));
        bd.czas(QStringLiteral("SELECT ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_KONTO"));
        bool zgodne = true;
        for (int r = 0; r < rundy && zgodne; ++r) {
            bench::para(r, [&] { zgodne = runda(bm, r, maly) && zgodne; }, [&] { zgodne = runda(bd, r, duzy) && zgodne; });
            std::fprintf(stderr, "round %d (%s first) done, load %s\n", r + 1, bench::najpierwMaly(r) ? "tenth" : "full size",
                         bench::obciazenie().c_str());
        }
        if (!zgodne)
            return 1;
        std::printf("%d settlement accounts, %d rate entries, %d paired rounds (both sizes each round, the order alternating), "
                    "medians (lowest-highest), forced writes %s / %s, load %s\n",
                    kKonta, kStawki, rundy, bench::zapisWymuszony(sMala) == 1 ? "on" : "off",
                    bench::zapisWymuszony(inst.sBazaFirmy) == 1 ? "on" : "off", bench::obciazenie().c_str());
        drukuj("a tenth", n / 10, maly);
        drukuj("full size", n, duzy);
        drukujWzrost(maly, duzy);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
