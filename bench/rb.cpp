// The RB-28 and RB-27 reports over a generated year (the turnover bench's chart and postings),
// every analytic account classified under one of C budget classifications (C = 100 and 1,000),
// every posting carrying its debit account's paragraph and one open settlement item, five
// account lists of forty items each. RB-28 computed without writing and RB-27 writing its
// lines, every row fetched, each in paired rounds against one bare GROUP BY of the year's
// postings by account, both sides, and the ratio of every round; beside them the report
// without a liabilities list, the accounts' pass alone, one bare GROUP BY of the open items,
// RB-27's income received in one grouped pass over the named texts against the reads per
// listed account it makes, and (up to 100,000
// postings) the liabilities as they were read before, the settlement items' budget mode
// called once per classification.
#include "pomiar.h"
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include <fb/sql.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace rok;

// The load average of the last minute, five and fifteen minutes, as the system reports it.
std::string obciazenie()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> czesci = f.readAll().split(' ');
    return czesci.size() >= 3 ? (czesci[0] + ' ' + czesci[1] + ' ' + czesci[2]).toStdString() : "?";
}

// One execution, every row fetched, committed after: wall-clock seconds.
double raz(rok::Baza &b, const QString &zapytanie, const QVariantList &parametry, int *iWiersze)
{
    QElapsedTimer t;
    t.start();
    int n = 0;
    fb::Sql s(&b.db, &b.tr);
    s.setSql(zapytanie);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    while (s.open() && !s.eof()) {
        ++n;
        s.next();
    }
    s.close();
    b.zatwierdz();
    if (iWiersze)
        *iWiersze = n;
    return t.nsecsElapsed() / 1e9;
}

struct Zapytanie {
    QString sql;
    QVariantList parametry;
};

// Paired rounds of a path against its yardstick, alternating which goes first: the medians of
// both and of the ratio of each round.
struct Para {
    bench::Rozrzut sciezka, miara, iloraz;
    int wiersze = 0;
};

Para para(rok::Baza &b, const std::vector<Zapytanie> &sciezka, const std::vector<Zapytanie> &miara, int rundy)
{
    std::vector<double> s, m, q;
    Para p;
    auto czas = [&](const std::vector<Zapytanie> &z, int *n) {
        double t = 0;
        for (const Zapytanie &x : z)
            t += raz(b, x.sql, x.parametry, n);
        return t;
    };
    for (int r = 0; r < rundy; ++r) {
        double ts = 0, tm = 0;
        if (r % 2 == 0) {
            tm = czas(miara, nullptr);
            ts = czas(sciezka, &p.wiersze);
        } else {
            ts = czas(sciezka, &p.wiersze);
            tm = czas(miara, nullptr);
        }
        s.push_back(ts);
        m.push_back(tm);
        q.push_back(ts / std::max(1e-6, tm));
    }
    p.sciezka = bench::rozrzut(s);
    p.miara = bench::rozrzut(m);
    p.iloraz = bench::rozrzut(q);
    return p;
}

void wypisz(const char *co, const Para &p)
{
    std::printf("  %s: %s s against %s s, x %s (%d rows)\n", co, bench::tekst(p.sciezka).c_str(), bench::tekst(p.miara).c_str(),
                bench::tekst(p.iloraz, "%.2f").c_str(), p.wiersze);
}

// Every analytic account under classification (division a mod C, paragraph 1); each posting's
// paragraph the key of its debit account's classification.
void klasyfikuj(rok::Baza &b, int iKlasy)
{
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = NULL, PARAGRAF_ID = NULL"));
    b.sql(QStringLiteral("DELETE FROM JV_DZIAL WHERE ID >= 100000"));
    b.sql(QStringLiteral("UPDATE OR INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (100000, '4210', 'P', "
                         "'BENCH', CURRENT_TIMESTAMP) MATCHING (ID)"));
    b.sql(QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
                         "INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (100000 + :I, LPAD(:I, 5, '0'), 'D', "
                         "'BENCH', CURRENT_TIMESTAMP); I = I + 1; END END"),
          {iKlasy});
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 100000 + MOD(ID - ?, ?), PARAGRAF_ID = 100000 WHERE ID >= ?"),
          {kPierwszeKonto + kSyntetyczne, iKlasy, kPierwszeKonto + kSyntetyczne});
    b.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = LPAD(MOD(ID_KONTO_WN - ?, ?), 5, '0') || '4210' WHERE DODAL = 'BENCH'"),
          {kPierwszeKonto + kSyntetyczne, iKlasy});
    b.zatwierdz();
}

QString lista(int iPrzesuniecie, const char *litery)
{
    QString l;
    for (int i = 0; i < 40; ++i) {
        const int a = (iPrzesuniecie + i * 47) % kAnalityczne;
        l += symbolSyntetyczny(a % kSyntetyczne) + QLatin1Char('-') +
             QStringLiteral("%1").arg(a / kSyntetyczne + 1, 3, 10, QLatin1Char('0')) + QLatin1String(litery) + QLatin1Char(',');
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The RB-28 and RB-27 reports over a generated year against bare GROUP BYs of its postings and "
                                    "open items, in paired rounds.",
                                    {{"postings", "postings of the year", 100000}}, false, 5});
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int iDekrety = start.number(0);
    const int rundy = std::max(1, start.rounds());
    const QString folder = start.folder();
    try {
        bench::przygotuj(folder);
        const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
        WynikInstalacji inst;
        // Forced writes stay on, as an installation has them.
        if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst, true))
            throw std::runtime_error("no installation");
        rok::Baza b(inst.sBazaFirmy);
        planKont(b);
        const int iDokumenty = std::max(12, iDekrety / kNaDokument);
        dokumenty(b, 0, iDokumenty, iDokumenty / 12);
        // One open item a posting, on its debit account, the engine's own rules bypassed.
        b.sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_DEKRET, ID_KONTO, KWOTA_WN, KWOTA_MA, KLUCZ, PAROWANY, DATA_OPERACJI, "
                             "DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), D.ID, D.ID_KONTO_WN, "
                             "IIF(MOD(D.ID, 2) = 0, D.KWOTA, 0), IIF(MOD(D.ID, 2) = 0, 0, D.KWOTA), -1, 0, D.DATA_OP_GOSP, 'BENCH', "
                             "CURRENT_TIMESTAMP FROM JV_DEKRETY D WHERE D.DODAL = 'BENCH'"));
        b.zatwierdz();
        const QVariantList listy{lista(0, "NW"), lista(7, "NM"), lista(13, "SW"), lista(29, "SM"), lista(3, "SM")};
        const std::vector<Zapytanie> grupowanie{{QStringLiteral("SELECT ID_KONTO_WN + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"), {}},
                                                {QStringLiteral("SELECT ID_KONTO_MA + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"), {}}};
        std::printf("%d postings and open items, five 40-item lists, %s, load %s; wall-clock s, medians of %d paired "
                    "rounds (lowest-highest):\n",
                    iDokumenty * kNaDokument, bench::opisZapisu(bench::zapisWymuszony(inst.sBazaFirmy)),
                    obciazenie().c_str(), rundy);
        b.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                             "(900001, 12, 'Bench', CURRENT_TIMESTAMP, 0)"));
        b.zatwierdz();
        const int klasy[2] = {100, 1000};
        double dRB[2] = {0, 0}, d27[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            klasyfikuj(b, klasy[k]);
            std::printf(" %d classifications, against the bare GROUP BY of the year's postings, both sides:\n", klasy[k]);
            QVariantList p28{0, 12};
            p28 << listy;
            const Para rb28 = para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), p28}}, grupowanie, rundy);
            wypisz("RB-28", rb28);
            dRB[k] = rb28.sciezka.mediana;
            const QVariantList p27{900001, 12, listy[0], listy[1], listy[2], listy[3]};
            const Para rb27 = para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB27(?, ?, ?, ?, ?, ?)"), p27}}, grupowanie, rundy);
            wypisz("RB-27", rb27);
            d27[k] = rb27.sciezka.mediana;
            if (k == 0)
                continue;
            const QVariantList bez{0, 12, listy[0], listy[1], listy[2], QVariant(), listy[4]};
            wypisz("RB-28 without the liabilities list",
                   para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), bez}}, grupowanie, rundy));
            wypisz("the accounts' pass alone (JV_PREZENTACJA_FAST, every account)",
                   para(b, {{QStringLiteral("SELECT COUNT(*), SUM(NARAST_WN), SUM(NARAST_MA) FROM JV_PREZENTACJA_FAST(0, 12, -1, -1)"), {}}},
                        grupowanie, rundy));
            // The open items' own yardstick: one bare GROUP BY of the items by their posting's paragraph and account.
            wypisz("bare GROUP BY of the open items by paragraph and account",
                   para(b, {{QStringLiteral("SELECT D.PARAGRAF, R.ID_KONTO, SUM(R.KWOTA_WN), SUM(R.KWOTA_MA) FROM JV_ROZRACHUNKI R "
                                            "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET GROUP BY 1, 2"),
                             {}}},
                        grupowanie, rundy));
            // RB-27's income received of the income list's accounts: one grouped pass over the
            // postings of the named texts, against the reads per listed account RB-27 makes.
            const QString tekst = QStringLiteral("UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER))");
            const QString nazwane = QStringLiteral(
                "FROM JV_PLANKONT P LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD WHERE (P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID "
                "IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL) AND POSITION(',' || %1 || 'SM,' IN ',' || CAST(? AS "
                "VARCHAR(520)) || ',') > 0").arg(tekst);
            const QString przed = QStringLiteral("SELECT %1, (SELECT COALESCE(SUM(W.KWOTA), 0) FROM JV_DEKRETY W WHERE W.NAZWA_WN "
                                                 "STARTING WITH %1 AND W.ID_OKRESU + 0 <= 12), (SELECT COALESCE(SUM(M.KWOTA), 0) "
                                                 "FROM JV_DEKRETY M WHERE M.NAZWA_MA STARTING WITH %1 AND M.ID_OKRESU + 0 <= 12) %2")
                                      .arg(tekst, nazwane);
            const QString jednym = QStringLiteral(
                "SELECT X.T, SUM(X.W), SUM(X.M) FROM (SELECT T.T, W.KWOTA, 0 FROM (SELECT DISTINCT %1 %2) T (T) LEFT JOIN "
                "JV_DEKRETY W ON W.NAZWA_WN STARTING WITH T.T AND W.ID_OKRESU + 0 <= 12 UNION ALL SELECT T.T, 0, M.KWOTA FROM "
                "(SELECT DISTINCT %1 %2) T (T) LEFT JOIN JV_DEKRETY M ON M.NAZWA_MA STARTING WITH T.T AND M.ID_OKRESU + 0 <= 12) "
                "X (T, W, M) GROUP BY 1").arg(tekst, nazwane);
            wypisz("RB-27's income received, one grouped pass against its reads per listed account",
                   para(b, {{jednym, {listy[3], listy[3]}}}, {{przed, {listy[3]}}}, rundy));
        }
        std::printf("  x10 classifications: RB-28 x %.2f, RB-27 x %.2f\n", dRB[1] / std::max(1e-6, dRB[0]),
                    d27[1] / std::max(1e-6, d27[0]));
        // The liabilities as read before: the settlement items' budget mode once per classification
        // (a walk over every item for each classification: measured once, up to 100,000 postings).
        if (iDekrety <= 100000)
            for (int k = 0; k < 2; ++k) {
                klasyfikuj(b, klasy[k]);
                const double dPrzed = raz(
                    b,
                    QStringLiteral("EXECUTE BLOCK (L VARCHAR(120) = ?) RETURNS (N INTEGER) AS DECLARE VARIABLE K VARCHAR(60); "
                                   "DECLARE VARIABLE W NUMERIC(18,2); BEGIN N = 0; FOR SELECT REPLACE(NAZWA, '-', '') FROM "
                                   "JV_DZIAL_PAR_WYKAZ(0) INTO :K DO FOR SELECT WN FROM JV_ROZRACHUNKI_PARAGRAF_POZ(100, 12, NULL, :L, NULL, "
                                   ":K, 1) INTO :W DO N = N + 1; SUSPEND; END"),
                    {listy[3].toString().left(120)}, nullptr);
                std::printf("  %d classifications: the liabilities read per classification as before: %.3f s\n", klasy[k], dPrzed);
            }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
