// The RB-28 and RB-27 reports over a generated year (the turnover bench's chart and postings),
// every analytic account classified under one of C budget classifications (C = 100 and 1,000),
// every posting carrying its debit account's paragraph and one open settlement item, five
// account lists of forty items each. RB-28 computed without writing and RB-27 writing its
// lines, every row fetched, each in paired rounds against one bare GROUP BY of the year's
// postings by account, both sides, and the ratio of every round; beside them the report
// without a liabilities list, the accounts' pass alone as the reports read it and as they read
// it before, one bare GROUP BY of the open items, RB-28 against those two read bare,
// RB-27's income received in one grouped pass over the named texts against the reads per
// listed account it makes, one statement giving RB-28's lines, and (up to 10,000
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
#include <QRegularExpression>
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

// One statement giving RB-28's lines as the procedure computes them without writing (every
// classification with its four sums from the accounts' figures up to the period: the states
// of the last closed month and each side's later postings grouped apart; the open items by
// paragraph and account, each account under the liabilities list's earliest prefix it begins
// with; the classifications' codes), the cheapest found: its markers stand for the period and
// the lists as the procedure normalises them.
const char *const kRB28Jednym = R"(WITH RECURSIVE
R (RESZTA, PREF) AS (
  SELECT CAST(SUBSTRING(:LPREF FROM 2) AS VARCHAR(520)), CAST('' AS VARCHAR(520)) FROM RDB$DATABASE
  UNION ALL
  SELECT SUBSTRING(R.RESZTA FROM POSITION(',' IN R.RESZTA) + 1), LEFT(R.RESZTA, POSITION(',' IN R.RESZTA) - 1)
    FROM R WHERE POSITION(',' IN R.RESZTA) > 0),
PA (ID, SYMBOL, M) AS (
  SELECT P.ID, P.NAZWA_WYSWIETLANA, MIN(POSITION(',' || R.PREF || ',' IN :LPREF) * 100 + CHAR_LENGTH(R.PREF))
    FROM R JOIN JV_PLANKONT P ON P.NAZWA_WYSWIETLANA STARTING WITH R.PREF
   WHERE R.PREF <> '' GROUP BY P.ID, P.NAZWA_WYSWIETLANA),
W (NAZWA, KLUCZ, C1, C2, C3, C4) AS (
  SELECT DISTINCT NAZWA, REPLACE(NAZWA, '-', ''), DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID FROM JV_DZIAL_PAR_WYKAZ(0)),
F (ID, NW, NM) AS (
  SELECT Y.K, SUM(Y.NW), SUM(Y.NM) FROM (
    SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S
     WHERE S.ID_OKRES = (SELECT MINVALUE(IIF(CAST(:OKRES AS INTEGER) IS NULL OR CAST(:OKRES AS INTEGER) < 0, 100, CAST(:OKRES AS INTEGER)), COALESCE(MIESIAC_ZAMK, -1)) FROM JV_PARAMETRY WHERE ID = 0)
    UNION ALL SELECT D.ID_KONTO_WN + 0, SUM(D.KWOTA), 0 FROM JV_DEKRETY D
     WHERE D.ID_OKRESU BETWEEN (SELECT MAXVALUE(MINVALUE(IIF(CAST(:OKRES AS INTEGER) IS NULL OR CAST(:OKRES AS INTEGER) < 0, 100, CAST(:OKRES AS INTEGER)), COALESCE(MIESIAC_ZAMK, -1)) + 1, 0) FROM JV_PARAMETRY WHERE ID = 0)
       AND IIF(CAST(:OKRES AS INTEGER) IS NULL OR CAST(:OKRES AS INTEGER) < 0, 100, CAST(:OKRES AS INTEGER)) GROUP BY 1
    UNION ALL SELECT D.ID_KONTO_MA + 0, 0, SUM(D.KWOTA) FROM JV_DEKRETY D
     WHERE D.ID_OKRESU BETWEEN (SELECT MAXVALUE(MINVALUE(IIF(CAST(:OKRES AS INTEGER) IS NULL OR CAST(:OKRES AS INTEGER) < 0, 100, CAST(:OKRES AS INTEGER)), COALESCE(MIESIAC_ZAMK, -1)) + 1, 0) FROM JV_PARAMETRY WHERE ID = 0)
       AND IIF(CAST(:OKRES AS INTEGER) IS NULL OR CAST(:OKRES AS INTEGER) < 0, 100, CAST(:OKRES AS INTEGER)) GROUP BY 1) Y (K, NW, NM)
  GROUP BY 1),
A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM) AS (
  SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID, UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)),
         P.NAZWA_WYSWIETLANA, COALESCE(F.NW, 0), COALESCE(F.NM, 0)
    FROM F JOIN JV_PLANKONT P ON P.ID = F.ID LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
   WHERE F.ID > 0 AND (P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)),
S (C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_KOSZT) AS (
  SELECT A.C1, A.C2, A.C3, A.C4,
    SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :LPLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :LPLAN) > 0, A.NM, 0)
      + IIF(POSITION(',' || A.TEKST || 'SW,' IN :LPLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :LPLAN) > 0, A.NM - A.NW, 0)),
    SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :LZAANG) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :LZAANG) > 0, A.NM, 0)
      + IIF(POSITION(',' || A.TEKST || 'SW,' IN :LZAANG) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :LZAANG) > 0, A.NM - A.NW, 0)),
    SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :LWYK) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :LWYK) > 0, A.NM, 0)
      + IIF(POSITION(',' || A.TEKST || 'SW,' IN :LWYK) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :LWYK) > 0, A.NM - A.NW, 0)),
    SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :LKOSZT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :LKOSZT) > 0, A.NM, 0)
      + IIF(POSITION(',' || A.TEKST || 'SW,' IN :LKOSZT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :LKOSZT) > 0, A.NM - A.NW, 0))
    FROM A
   WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
   GROUP BY 1, 2, 3, 4),
G (PARAGRAF, ID_KONTO, WN, MA) AS (
  SELECT D.PARAGRAF, R.ID_KONTO,
      SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > (SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:OKRES)))), COALESCE(R.KWOTA_WN, 0), 0)),
      SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > (SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:OKRES)))), COALESCE(R.KWOTA_MA, 0), 0))
    FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID + 0 = R.ID_DEKRET + 0
   WHERE D.ID_OKRESU + 0 <= :OKRES AND D.PARAGRAF IS NOT NULL AND TRIM(COALESCE(CAST(:ZOB AS VARCHAR(512)), '')) <> ''
   GROUP BY 1, 2),
Z (PARAGRAF, S_ZOB) AS (
  SELECT G.PARAGRAF, SUM(IIF(POSITION(',' || UPPER(LEFT(PA.SYMBOL, MOD(PA.M, 100))) || 'NW,' IN :LZOB) > 0, G.WN, 0)
      + IIF(POSITION(',' || UPPER(LEFT(PA.SYMBOL, MOD(PA.M, 100))) || 'NM,' IN :LZOB) > 0, G.MA, 0)
      + IIF(POSITION(',' || UPPER(LEFT(PA.SYMBOL, MOD(PA.M, 100))) || 'SW,' IN :LZOB) > 0, G.WN - G.MA, 0)
      + IIF(POSITION(',' || UPPER(LEFT(PA.SYMBOL, MOD(PA.M, 100))) || 'SM,' IN :LZOB) > 0, G.MA - G.WN, 0))
    FROM G JOIN PA ON PA.ID = G.ID_KONTO GROUP BY 1),
U (NAZWA, C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_ZOB, S_KOSZT) AS (
  SELECT W.NAZWA, W.C1, W.C2, W.C3, W.C4, 0, 0, 0, 0, 0 FROM W
  UNION ALL
  SELECT W.NAZWA, W.C1, W.C2, W.C3, W.C4, S.S_PLAN, S.S_ZAANG, S.S_WYK, 0, S.S_KOSZT FROM W JOIN S
      ON COALESCE(S.C1, -1) = COALESCE(W.C1, -1) AND COALESCE(S.C2, -1) = COALESCE(W.C2, -1)
     AND COALESCE(S.C3, -1) = COALESCE(W.C3, -1) AND COALESCE(S.C4, -1) = COALESCE(W.C4, -1)
  UNION ALL
  SELECT W.NAZWA, W.C1, W.C2, W.C3, W.C4, 0, 0, 0, Z.S_ZOB, 0 FROM W JOIN Z ON Z.PARAGRAF = W.KLUCZ),
V (NAZWA, C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_ZOB, S_KOSZT) AS (
  SELECT U.NAZWA, U.C1, U.C2, U.C3, U.C4, SUM(U.S_PLAN), SUM(U.S_ZAANG), SUM(U.S_WYK), SUM(U.S_ZOB), SUM(U.S_KOSZT)
    FROM U GROUP BY 1, 2, 3, 4, 5)
SELECT LEFT(V.NAZWA, 40), V.S_PLAN, V.S_ZAANG, V.S_WYK, V.S_ZOB, CAST(0 AS NUMERIC(15,2)), CAST(0 AS NUMERIC(15,2)), V.S_KOSZT, LEFT(COALESCE(D.KOD_JV, '') || COALESCE(P.KOD_JV, ''), 40)
  FROM V LEFT JOIN JV_DZIAL D ON D.ID = V.C1 LEFT JOIN JV_PARAGRAFY P ON P.ID = V.C2
 WHERE V.S_PLAN <> 0 OR V.S_ZAANG <> 0 OR V.S_WYK <> 0 OR V.S_ZOB <> 0 OR (V.S_KOSZT <> 0 AND TRIM(COALESCE(CAST(:KOSZT AS VARCHAR(512)), '')) <> '')
 ORDER BY V.NAZWA, V.C1, V.C2, V.C3, V.C4)";

// The statement with its markers bound: the period and the five lists, each list normalised in
// the statement as the procedure normalises it.
Zapytanie rb28Jednym(int iOkres, const QVariantList &listy)
{
    const QString lista = QStringLiteral("(',' || UPPER(REPLACE(COALESCE(CAST(? AS VARCHAR(512)), ''), ' ', '')) || ',')");
    const QString prefiksy = QStringLiteral("(',' || REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(CAST(? AS VARCHAR(512)), ''), 'N', ','), "
                                            "'S', ','), 'W', ','), 'M', ',') || ',')");
    const struct {
        const char *znacznik;
        QString zamiast;
        QVariant wartosc;
    } znaczniki[] = {{"LPLAN", lista, listy[0]},    {"LZAANG", lista, listy[1]},
                     {"LWYK", lista, listy[2]},     {"LZOB", lista, listy[3]},
                     {"LKOSZT", lista, listy[4]},   {"LPREF", prefiksy, listy[3]},
                     {"OKRES", QStringLiteral("?"), iOkres}, {"ZOB", QStringLiteral("?"), listy[3]},
                     {"KOSZT", QStringLiteral("?"), listy[4]}};
    Zapytanie z;
    const QString tekst = QString::fromLatin1(kRB28Jednym);
    const QRegularExpression re(QStringLiteral(":([A-Z]+)\\b"));
    int od = 0;
    for (auto m = re.globalMatch(tekst); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        for (const auto &zn : znaczniki)
            if (t.captured(1) == QLatin1String(zn.znacznik)) {
                z.sql += tekst.mid(od, t.capturedStart() - od) + zn.zamiast;
                z.parametry << zn.wartosc;
                od = t.capturedEnd();
            }
    }
    z.sql += tekst.mid(od);
    return z;
}

// Every row of a statement as text, one line a row.
QStringList wiersze(rok::Baza &b, const Zapytanie &z)
{
    QStringList w;
    fb::Sql s(&b.db, &b.tr);
    s.setSql(z.sql);
    for (int i = 0; i < z.parametry.size(); ++i)
        s.params()[i].setValue(z.parametry[i]);
    s.execQuery();
    while (s.open() && !s.eof()) {
        QStringList pola;
        for (int i = 0; i < s.fieldCount(); ++i)
            pola << s.field(i).asString();
        w << pola.join(QLatin1Char(' '));
        s.next();
    }
    s.close();
    b.zatwierdz();
    return w;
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
            // The same lines by one statement: proved equal, then timed beside the procedure.
            const Zapytanie rb28J1 = rb28Jednym(12, listy);
            const bool bTeSame = wiersze(b, {QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), p28}) == wiersze(b, rb28J1);
            const Para rb28J = para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), p28}}, {rb28J1}, rundy);
            wypisz(bTeSame ? "RB-28 against one statement giving the same lines" : "RB-28 against one statement (LINES DIFFER)", rb28J);
            const Para jednymG = para(b, {rb28J1}, grupowanie, rundy);
            wypisz("that statement against the bare GROUP BY", jednymG);
            const QVariantList p27{900001, 12, listy[0], listy[1], listy[2], listy[3]};
            const Para rb27 = para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB27(?, ?, ?, ?, ?, ?)"), p27}}, grupowanie, rundy);
            wypisz("RB-27", rb27);
            d27[k] = rb27.sciezka.mediana;
            if (k == 0)
                continue;
            const QVariantList bez{0, 12, listy[0], listy[1], listy[2], QVariant(), listy[4]};
            wypisz("RB-28 without the liabilities list",
                   para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), bez}}, grupowanie, rundy));
            // The accounts' pass as the reports read it (no month closed here: the booked postings'
            // sums kept by account and period and the unbooked postings, the chart joined), and as
            // they read it before (every posting of the year, each side grouped apart).
            const Zapytanie konta{QStringLiteral("SELECT COUNT(*), SUM(F.NARAST_WN), SUM(F.NARAST_MA) FROM JV_OBROTY_KONT(12, NULL, -1) F "
                                                 "JOIN JV_PLANKONT P ON P.ID = F.KONTO_ID AND P.ID > 0"),
                                  {}};
            wypisz("the accounts' pass alone (JV_OBROTY_KONT, every account)", para(b, {konta}, grupowanie, rundy));
            wypisz("the accounts' pass as read before (each side of the postings grouped apart, every account)",
                   para(b, {{QStringLiteral(
                                "SELECT COUNT(*), SUM(F.NW), SUM(F.NM) FROM (SELECT X.K, SUM(X.NW), SUM(X.NM) FROM (SELECT S.ID_KONTO, "
                                "S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = -1 UNION ALL SELECT D.ID_KONTO_WN + 0, "
                                "SUM(D.KWOTA), 0 FROM JV_DEKRETY D WHERE D.ID_OKRESU BETWEEN 0 AND 12 GROUP BY 1 UNION ALL SELECT "
                                "D.ID_KONTO_MA + 0, 0, SUM(D.KWOTA) FROM JV_DEKRETY D WHERE D.ID_OKRESU BETWEEN 0 AND 12 GROUP BY 1) X "
                                "(K, NW, NM) GROUP BY X.K) F (ID, NW, NM) JOIN JV_PLANKONT P ON P.ID = F.ID AND P.ID > 0"),
                             {}}},
                        grupowanie, rundy));
            // The open items' own yardstick: one bare GROUP BY of the items by their posting's paragraph and account.
            const Zapytanie pozycje{QStringLiteral("SELECT D.PARAGRAF, R.ID_KONTO, SUM(R.KWOTA_WN), SUM(R.KWOTA_MA) FROM JV_ROZRACHUNKI R "
                                                   "JOIN JV_DEKRETY D ON D.ID + 0 = R.ID_DEKRET + 0 GROUP BY 1, 2"),
                                    {}};
            wypisz("bare GROUP BY of the open items by paragraph and account", para(b, {pozycje}, grupowanie, rundy));
            // The two readings RB-28's lines need, read bare one after the other, against the report.
            wypisz("RB-28 against the accounts' pass and the items' grouping read bare",
                   para(b, {{QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), p28}}, {konta, pozycje}, rundy));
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
        // (a walk over every item for each classification: measured once, up to 10,000 postings).
        if (iDekrety <= 10000)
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
