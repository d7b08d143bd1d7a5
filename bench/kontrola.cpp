// The control tab's checks over a generated year at two sizes, each against a bare GROUP BY of
// the rows it reads. The year (the turnover bench's chart and postings) has January to
// November closed with their journal numbers and account states, and an open settlement item
// for every posting side on a settlement account (about 0.7 items a posting). Every check
// finds the books in order, so each measures its one reading pass.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/core/cjvadmin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Settlement accounts, items, closed months, journal numbers and states, set-based with the
// triggers off, as the rules and the month close would have left them.
void uzupelnij(rok::Baza &b)
{
    // The list is taken before any trigger is switched off, and the same list drives the switching
    // back on below. A trigger that was already inactive is not in it, so it stays inactive
    // afterwards.
    const QStringList w = rok::aktywneWyzwalacze(b);
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    // Firebird carries out ALTER TRIGGER at commit, so the change has to be committed before the
    // first data statement. Otherwise the mass UPDATE and INSERT below would still fire the
    // triggers row by row.
    b.zatwierdz();
    // MOD(ID, 20) < 7 picks 7 of every 20 consecutive IDs: 40 to 46 pass, 47 to 59 do not. A
    // posting has two sides, so postings spread evenly over the accounts give 2 × 7 / 20 = 0.7
    // items each, the figure the header quotes. Changing the 7 changes the size of the settlement
    // table.
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET ROZRACHUNKOWE = 1 WHERE SYNTETYCZNE = 0 AND MOD(ID, 20) < 7 AND DODAL = 'BENCH'"));
    // One INSERT per side, reading the ROZRACHUNKOWE flags set just above, so it must come after
    // them. %5 completes the column name ID_KONTO_WN or ID_KONTO_MA, and the amount goes into that
    // side's column with 0 in the other. A posting with both sides on settlement accounts gets two
    // items, one from each pass. Each item carries the full D.KWOTA, which is why the comparison
    // of sides with items finds no difference.
    for (const char *strona : {"WN", "MA"})
        b.sql(QStringLiteral(
                  "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
                  "RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) "
                  "SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), NULL, D.ID, P.ID, %1, %2, %3, %4, -1, D.NR_RACH, 0, D.TRESC, "
                  "D.DATA_PLATNOSCI, D.DATA_OP_GOSP, 'BENCH', CURRENT_DATE FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_%5 "
                  "WHERE P.ROZRACHUNKOWE = 1")
                  .arg(QLatin1String(strona) == QLatin1String("WN") ? QStringLiteral("1") : QStringLiteral("0"),
                       QLatin1String(strona) == QLatin1String("WN") ? QStringLiteral("0") : QStringLiteral("1"),
                       QLatin1String(strona) == QLatin1String("WN") ? QStringLiteral("D.KWOTA") : QStringLiteral("0"),
                       QLatin1String(strona) == QLatin1String("WN") ? QStringLiteral("0") : QStringLiteral("D.KWOTA"),
                       QLatin1String(strona)));
    b.zatwierdz();
    // The numbers run from 1 without gaps across the eleven months, ordered by period and then by
    // ID. With 3 postings in period 1 and 2 in period 2, they get 1 to 3 and 4 to 5. Postings of
    // period 12 are left out, because that month stays open.
    b.sql(QStringLiteral("MERGE INTO JV_DEKRETY D USING (SELECT ID, ROW_NUMBER() OVER (ORDER BY ID_OKRESU, ID) AS N FROM JV_DEKRETY "
                         "WHERE ID_OKRESU BETWEEN 1 AND 11) S ON D.ID = S.ID WHEN MATCHED THEN UPDATE SET NR_DZIENNIKA = S.N"));
    // ID <= 11 takes in a period 0 as well as the eleven months. These periods must agree with the
    // range numbered above, with MIESIAC_ZAMK below and with the 0 to 11 written into kStany.
    // Moving the closed month means changing all of them together.
    b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 11, 1, 0)"));
    b.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 12, MIESIAC_ZAMK = 11, NUMER_RDOK = 0 WHERE ID = 0"));
    b.zatwierdz();
    // The triggers come back on before the checks are timed, so the database is then in its usual
    // state. The commit after the loop makes the change take effect before the state procedure
    // runs.
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
    b.zatwierdz();
    // The account states come from the database's own procedure, which is why the postings and the
    // closed periods have to be complete and committed by now. The returned row is not used. The
    // query is released at once, so no cursor is left open when the transaction is committed.
    fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(11)")).reset();
    b.zatwierdz();
}

// Runs one statement and reads its result to the end, returning seconds. Preparing, executing and
// fetching are all timed, since a statement may do much of its work while rows are fetched. The
// rows are thrown away without reading their fields, and an empty result ends at once. The query
// object is destroyed after the time has been worked out, so its release is not counted.
double odczyt(rok::Baza &b, const QString &sql)
{
    QElapsedTimer t;
    t.start();
    auto s = fb::executeQuery(&b.db, &b.tr, sql);
    while (!s->eof())
        s->next();
    return t.nsecsElapsed() / 1e9;
}

// One check with the statements it is measured against. An empty wprost means that the check is
// timed against wzorzec alone, and odczyty and inne are then not run. A check that fills wprost
// must fill odczyty too, because the check's time is divided by the time of those readings. The
// defaults let a table entry stop after wzorzec.
struct Kontrola {
    const char *nazwa;
    std::function<void(CJVAdmin &, QListWidget *, QProgressBar *)> wykonaj;
    const char *wzorzec; // the bare GROUP BY over the same rows
    std::vector<const char *> wprost = {}; // the check's own reading statements, read bare one after another
    std::vector<const char *> odczyty = {}; // the least reading of the rows its result needs, without comparing them
    // Other statements giving the same findings, each a whole set read bare one after another:
    // the check is set against the cheapest of them and its own.
    std::vector<std::vector<std::string>> inne = {};
    // Goes in step with inne: name j is printed for alternative j without a bounds check, so each
    // alternative needs its name at the same position.
    std::vector<const char *> nazwyInnych = {};
};

// The document check's statement as it was: the postings summed per document with both sides'
// chart rows, met with their documents by a hash join, and the documents no counted posting
// reaches looked up apart.
const char *const kDokumentyPrzed =
    "SELECT D.ID, COALESCE(D.NUMER_DOK, ''), COALESCE(R.NAZWA, ''), D.SUMA_WINIEN, D.SUMA_MA, D.SUMA_WINIEN_P, D.SUMA_MA_P, "
    "D.KOMPLETNY, COALESCE(D.SYSTEMOWY, 0), COALESCE(S.WN, 0), COALESCE(S.MA, 0), COALESCE(S.WN_P, 0), COALESCE(S.MA_P, 0), S.N, "
    "COALESCE(R.ZAKSIEGOWANY, 0) FROM (SELECT K.ID_DOKUMENTU, "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, K.KWOTA, 0)) AS WN, "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, K.KWOTA, 0)) AS MA, "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)) AS WN_P, "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)) AS MA_P, COUNT(*) AS N "
    "  FROM JV_DEKRETY K JOIN JV_PLANKONT W ON W.ID + 0 = K.ID_KONTO_WN + 0 JOIN JV_PLANKONT M ON M.ID + 0 = K.ID_KONTO_MA + 0 "
    "  GROUP BY K.ID_DOKUMENTU) S JOIN JV_DOKUMENTY D ON D.ID + 0 = S.ID_DOKUMENTU "
    "LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = D.ID_OKRESU "
    "WHERE COALESCE(S.WN, 0) <> COALESCE(S.MA, 0) OR D.SUMA_WINIEN IS DISTINCT FROM COALESCE(S.WN, 0) "
    "OR D.SUMA_MA IS DISTINCT FROM COALESCE(S.MA, 0) OR D.SUMA_WINIEN_P IS DISTINCT FROM COALESCE(S.WN_P, 0) "
    "OR D.SUMA_MA_P IS DISTINCT FROM COALESCE(S.MA_P, 0) "
    "OR (COALESCE(D.SYSTEMOWY, 0) = 0 AND S.N > 0 AND D.KOMPLETNY IS DISTINCT FROM IIF(S.WN = S.MA, 1, 0)) "
    "UNION ALL SELECT D.ID, COALESCE(D.NUMER_DOK, ''), COALESCE(R.NAZWA, ''), D.SUMA_WINIEN, D.SUMA_MA, D.SUMA_WINIEN_P, D.SUMA_MA_P, "
    "D.KOMPLETNY, COALESCE(D.SYSTEMOWY, 0), CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), "
    "CAST(0 AS NUMERIC(18,2)), 0, COALESCE(R.ZAKSIEGOWANY, 0) "
    "FROM JV_DOKUMENTY D LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = D.ID_OKRESU "
    "WHERE (D.SUMA_WINIEN IS DISTINCT FROM 0 OR D.SUMA_MA IS DISTINCT FROM 0 OR D.SUMA_WINIEN_P IS DISTINCT FROM 0 "
    "OR D.SUMA_MA_P IS DISTINCT FROM 0) AND NOT EXISTS (SELECT 1 FROM JV_DEKRETY K JOIN JV_PLANKONT W ON W.ID = K.ID_KONTO_WN "
    "JOIN JV_PLANKONT M ON M.ID = K.ID_KONTO_MA WHERE K.ID_DOKUMENTU = D.ID) ORDER BY 1";

// The settlement check's four reads: empty amounts, items apart from their posting, each
// settlement side against its items, open items against the accounts' balances.
const std::vector<const char *> kRozrachunki = {
    "SELECT COUNT(*), COALESCE(SUM(IIF(KWOTA_WN IS NULL, 1, 0)), 0), COALESCE(SUM(IIF(KWOTA_MA IS NULL, 1, 0)), 0) "
    "FROM JV_ROZRACHUNKI WHERE KWOTA_WN IS NULL OR KWOTA_MA IS NULL OR (KWOTA_WN = 0 AND KWOTA_MA = 0)",
    "SELECT R.ID, R.ID_DEKRET, COALESCE(R.RACH_PAR, ''), R.KWOTA_WN, R.KWOTA_MA, COALESCE(R.KLUCZ, 0) "
    "FROM JV_ROZRACHUNKI R LEFT JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
    "WHERE R.ID_DEKRET IS NOT NULL AND (D.ID IS NULL OR (R.ID_KONTO IS DISTINCT FROM D.ID_KONTO_WN "
    "AND R.ID_KONTO IS DISTINCT FROM D.ID_KONTO_MA)) ORDER BY R.ID",
    "SELECT ID, STRONA, SYMBOL, ROZNICA FROM ("
    "SELECT K.ID, 1 AS STRONA, COALESCE(K.NAZWA_WN, '') AS SYMBOL, COALESCE(K.KWOTA, 0) - COALESCE((SELECT SUM(R.KWOTA_WN) "
    "  FROM JV_ROZRACHUNKI R WHERE R.ID_DEKRET = K.ID AND R.ID_KONTO + 0 = K.ID_KONTO_WN), 0) AS ROZNICA "
    "FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_WN + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0 "
    "UNION ALL "
    "SELECT K.ID, 0, COALESCE(K.NAZWA_MA, ''), COALESCE(K.KWOTA, 0) - COALESCE((SELECT SUM(R.KWOTA_MA) "
    "  FROM JV_ROZRACHUNKI R WHERE R.ID_DEKRET = K.ID AND R.ID_KONTO + 0 = K.ID_KONTO_MA), 0) "
    "FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_MA + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0"
    ") WHERE ROZNICA <> 0 ORDER BY 1, 2 DESC",
    "SELECT KONTO, NAZWA, WN_NIEROZ - MA_NIEROZ, WN_SALDO - MA_SALDO FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1) "
    "WHERE WN_NIEROZ - MA_NIEROZ <> WN_SALDO - MA_SALDO ORDER BY KONTO"};

// The least readings: the postings by document with both sides' chart rows; the items by
// posting and account, the settlement sides of the postings and the settlements' list; the
// postings by account and period on each side and the states.
const std::vector<const char *> kDokumentyOdczyt = {
    "SELECT K.ID_DOKUMENTU, SUM(IIF(W.BILANSOWE = 1, K.KWOTA, 0)), SUM(IIF(M.BILANSOWE = 1, K.KWOTA, 0)) FROM JV_DEKRETY K "
    "JOIN JV_PLANKONT W ON W.ID + 0 = K.ID_KONTO_WN + 0 JOIN JV_PLANKONT M ON M.ID + 0 = K.ID_KONTO_MA + 0 GROUP BY K.ID_DOKUMENTU"};
// The times of the three statements are added up to one figure. UNION ALL keeps both rows of a
// posting whose two sides are on settlement accounts. The + 0 in the joins keeps Firebird from
// using an index on those columns, so the tables are met as whole sets instead of by one key
// look-up a posting.
const std::vector<const char *> kRozrachunkiOdczyt = {
    "SELECT ID_DEKRET, ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_DEKRET, ID_KONTO",
    "SELECT K.ID, K.KWOTA FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_WN + 0 WHERE P.ROZRACHUNKOWE = 1 "
    "UNION ALL SELECT K.ID, K.KWOTA FROM JV_DEKRETY K JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_MA + 0 WHERE P.ROZRACHUNKOWE = 1",
    "SELECT KONTO, WN_NIEROZ, MA_NIEROZ, WN_SALDO, MA_SALDO FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1)"};
// Period 12 is left out because the states are compared for periods 0 to 11 only. Period 0 is kept
// because kStany sets its sums against BO_WN and BO_MA and carries them into the running totals.
// The + 0 on ID_OKRESU keeps the period index out of the plan.
const std::vector<const char *> kStanyOdczyt = {
    "SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA) FROM JV_DEKRETY WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 GROUP BY 1, 2",
    "SELECT ID_KONTO_MA, ID_OKRESU, SUM(KWOTA) FROM JV_DEKRETY WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 GROUP BY 1, 2",
    "SELECT ID_KONTO, ID_OKRES, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA, BO_WN, BO_MA FROM JV_STANKONT"};

// The account-state check's statement with January to November closed.
const char *const kStany =
    "WITH X (K, O, WN, MA) AS ("
    "  SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA), CAST(0 AS NUMERIC(18,2)) FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_WN + 0 > 0 GROUP BY 1, 2 "
    "  UNION ALL SELECT ID_KONTO_MA, ID_OKRESU, CAST(0 AS NUMERIC(18,2)), SUM(KWOTA) FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_MA + 0 > 0 GROUP BY 1, 2 "
    "  UNION ALL SELECT P.ID, R.ID, 0, 0 FROM JV_PLANKONT P CROSS JOIN JV_ROK_OBRACHUNKOWY R WHERE P.ID > 0 AND R.ID BETWEEN 0 AND 11), "
    "M (K, O, WN, MA) AS (SELECT K, O, COALESCE(SUM(WN), 0), COALESCE(SUM(MA), 0) FROM X GROUP BY K, O), "
    "E (K, O, WN, MA, NW, NM, BW, BM) AS (SELECT K, O, WN, MA, SUM(WN) OVER (PARTITION BY K ORDER BY O), "
    "  SUM(MA) OVER (PARTITION BY K ORDER BY O), SUM(IIF(O = 0, WN, 0)) OVER (PARTITION BY K ORDER BY O), "
    "  SUM(IIF(O = 0, MA, 0)) OVER (PARTITION BY K ORDER BY O) FROM M), "
    "Q (K, O, WN, MA, SW, SM) AS (SELECT E.K, E.O, E.WN, E.MA, COALESCE(S.MIES_WN, 0), COALESCE(S.MIES_MA, 0) "
    "  FROM E LEFT JOIN JV_STANKONT S ON S.ID_KONTO = E.K AND S.ID_OKRES = E.O "
    "  WHERE (S.ID IS NOT NULL OR E.WN <> 0 OR E.MA <> 0 OR E.NW <> 0 OR E.NM <> 0) AND ("
    "  COALESCE(S.MIES_WN, 0) <> E.WN OR COALESCE(S.MIES_MA, 0) <> E.MA OR COALESCE(S.NARAST_WN, 0) <> E.NW "
    "  OR COALESCE(S.NARAST_MA, 0) <> E.NM OR COALESCE(S.BO_WN, 0) <> E.BW OR COALESCE(S.BO_MA, 0) <> E.BM)) "
    "SELECT COALESCE(P.NAZWA_WYSWIETLANA, Q.K), COALESCE(R.NAZWA, Q.O), Q.WN, Q.MA, Q.SW, Q.SM "
    "FROM Q LEFT JOIN JV_PLANKONT P ON P.ID = Q.K LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = Q.O "
    "ORDER BY 1, Q.O";

// Replaces each occurrence of co in a copy of s, so the statement passed in stays as it was. When
// co does not occur, the text comes back unchanged and without any signal; main compares the
// results with their sources for that reason. co must not be empty, as an empty text is found at
// every position and the loop would not end.
std::string zamien(std::string s, const std::string &co, const std::string &na)
{
    // The search goes on behind the inserted text, so a replacement that itself contains co is not
    // replaced again. Turning "a" into "aa" in "ba" gives "baa" and stops.
    for (std::size_t i = s.find(co); i != std::string::npos; i = s.find(co, i + na.size()))
        s.replace(i, co.size(), na);
    return s;
}

// The document check's findings with the chart and the documents read by their keys along
// the postings' document index (no sort, no hash); and with the postings first grouped by
// document and account pair and the chart met with the groups.
const std::string kDokumentyKluczem = zamien(zamien(zamien(kDokumentyPrzed, "W.ID + 0 = K.ID_KONTO_WN + 0", "W.ID = K.ID_KONTO_WN"),
                                                    "M.ID + 0 = K.ID_KONTO_MA + 0", "M.ID = K.ID_KONTO_MA"),
                                             "D.ID + 0 = S.ID_DOKUMENTU", "D.ID = S.ID_DOKUMENTU");
// The text searched for has to match kDokumentyPrzed character for character, including the two
// spaces at the start of the continued literals, so an edit there must be repeated here. The
// replacement groups by document and account pair before joining the chart. Three postings of 10,
// 20 and 30 on one pair become a single group with S = 60 and N = 3, and SUM(K.N) still gives 3
// postings for the document.
const std::string kDokumentyParami = zamien(
    kDokumentyPrzed,
    "FROM (SELECT K.ID_DOKUMENTU, "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, K.KWOTA, 0)) AS WN, "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, K.KWOTA, 0)) AS MA, "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)) AS WN_P, "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)) AS MA_P, COUNT(*) AS N "
    "  FROM JV_DEKRETY K JOIN JV_PLANKONT W ON W.ID + 0 = K.ID_KONTO_WN + 0 JOIN JV_PLANKONT M ON M.ID + 0 = K.ID_KONTO_MA + 0 "
    "  GROUP BY K.ID_DOKUMENTU) S",
    "FROM (SELECT K.ID_DOKUMENTU, "
    "  SUM(IIF(K.W > 0 AND W.BILANSOWE = 1, K.S, 0)) AS WN, SUM(IIF(K.M > 0 AND M.BILANSOWE = 1, K.S, 0)) AS MA, "
    "  SUM(IIF(K.W > 0 AND W.BILANSOWE IS DISTINCT FROM 1, K.S, 0)) AS WN_P, "
    "  SUM(IIF(K.M > 0 AND M.BILANSOWE IS DISTINCT FROM 1, K.S, 0)) AS MA_P, SUM(K.N) AS N "
    "  FROM (SELECT ID_DOKUMENTU, ID_KONTO_WN, ID_KONTO_MA, SUM(KWOTA), COUNT(*) FROM JV_DEKRETY GROUP BY 1, 2, 3) "
    "  K (ID_DOKUMENTU, W, M, S, N) JOIN JV_PLANKONT W ON W.ID + 0 = K.W JOIN JV_PLANKONT M ON M.ID + 0 = K.M "
    "  GROUP BY K.ID_DOKUMENTU) S");

// The document check's statement: every document met with its postings' sums by one grouping
// of both (a document no counted posting reaches gets no sums).
const char *const kDokumenty =
    "SELECT D.ID, COALESCE(D.NUMER_DOK, ''), COALESCE(R.NAZWA, ''), D.SUMA_WINIEN, D.SUMA_MA, D.SUMA_WINIEN_P, D.SUMA_MA_P, "
    "D.KOMPLETNY, COALESCE(D.SYSTEMOWY, 0), COALESCE(S.WN, 0), COALESCE(S.MA, 0), COALESCE(S.WN_P, 0), COALESCE(S.MA_P, 0), S.N, "
    "COALESCE(R.ZAKSIEGOWANY, 0) FROM (SELECT U.ID, SUM(U.WN), SUM(U.MA), SUM(U.WN_P), SUM(U.MA_P), SUM(U.N) FROM ("
    "  SELECT K.ID_DOKUMENTU, "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, K.KWOTA, 0)), "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, K.KWOTA, 0)), "
    "  SUM(IIF(K.ID_KONTO_WN > 0 AND W.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)), "
    "  SUM(IIF(K.ID_KONTO_MA > 0 AND M.BILANSOWE IS DISTINCT FROM 1, K.KWOTA, 0)), COUNT(*) "
    "  FROM JV_DEKRETY K JOIN JV_PLANKONT W ON W.ID + 0 = K.ID_KONTO_WN + 0 JOIN JV_PLANKONT M ON M.ID + 0 = K.ID_KONTO_MA + 0 "
    "  GROUP BY K.ID_DOKUMENTU "
    "  UNION ALL SELECT D.ID, CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), CAST(NULL AS NUMERIC(18,2)), "
    "  CAST(NULL AS NUMERIC(18,2)), 0 FROM JV_DOKUMENTY D) U (ID, WN, MA, WN_P, MA_P, N) GROUP BY U.ID) "
    "  S (ID, WN, MA, WN_P, MA_P, N) JOIN JV_DOKUMENTY D ON D.ID + 0 = S.ID "
    "LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = D.ID_OKRESU "
    "WHERE COALESCE(S.WN, 0) <> COALESCE(S.MA, 0) OR D.SUMA_WINIEN IS DISTINCT FROM COALESCE(S.WN, 0) "
    "OR D.SUMA_MA IS DISTINCT FROM COALESCE(S.MA, 0) OR D.SUMA_WINIEN_P IS DISTINCT FROM COALESCE(S.WN_P, 0) "
    "OR D.SUMA_MA_P IS DISTINCT FROM COALESCE(S.MA_P, 0) "
    "OR (COALESCE(D.SYSTEMOWY, 0) = 0 AND S.N > 0 AND D.KOMPLETNY IS DISTINCT FROM IIF(S.WN = S.MA, 1, 0)) ORDER BY 1";

// The settlement check with each settlement side and its items summed in one grouped pass
// (sides and items by posting and account), the symbol looked up for a differing side only.
const std::vector<std::string> kRozrachunkiGrupami = {
    kRozrachunki[0], kRozrachunki[1],
    "SELECT Y.ID, Y.SW, Y.SM, Y.OW - Y.RW, Y.OM - Y.RM, K.NAZWA_WN, K.NAZWA_MA FROM ("
    "SELECT X.ID, X.KONTO, MAX(X.SW), MAX(X.SM), SUM(X.OW), SUM(X.OM), SUM(X.RW), SUM(X.RM) FROM ("
    "  SELECT K.ID, K.ID_KONTO_WN, 1, 0, COALESCE(K.KWOTA, 0), 0, 0, 0 FROM JV_DEKRETY K "
    "  JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_WN + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0 "
    "  UNION ALL SELECT K.ID, K.ID_KONTO_MA, 0, 1, 0, COALESCE(K.KWOTA, 0), 0, 0 FROM JV_DEKRETY K "
    "  JOIN JV_PLANKONT P ON P.ID + 0 = K.ID_KONTO_MA + 0 WHERE P.ROZRACHUNKOWE = 1 AND K.ID + 0 > 0 "
    "  UNION ALL SELECT R.ID_DEKRET, R.ID_KONTO, 0, 0, 0, 0, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0) "
    "  FROM JV_ROZRACHUNKI R WHERE R.ID_DEKRET IS NOT NULL) X (ID, KONTO, SW, SM, OW, OM, RW, RM) GROUP BY X.ID, X.KONTO"
    ") Y (ID, KONTO, SW, SM, OW, OM, RW, RM) JOIN JV_DEKRETY K ON K.ID = Y.ID "
    "WHERE (Y.SW = 1 AND Y.OW - Y.RW <> 0) OR (Y.SM = 1 AND Y.OM - Y.RM <> 0) ORDER BY 1",
    kRozrachunki[3]};

// The account-state check with both sides' postings grouped by account and period in one sort.
const std::string kStanyJednymSortem = zamien(zamien(kStany,
    "SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA), CAST(0 AS NUMERIC(18,2)) FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_WN + 0 > 0 GROUP BY 1, 2 ",
    "SELECT ID_KONTO_WN, ID_OKRESU, KWOTA, CAST(0 AS NUMERIC(18,2)) FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_WN + 0 > 0 "),
    "SELECT ID_KONTO_MA, ID_OKRESU, CAST(0 AS NUMERIC(18,2)), SUM(KWOTA) FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_MA + 0 > 0 GROUP BY 1, 2 ",
    "SELECT ID_KONTO_MA, ID_OKRESU, CAST(0 AS NUMERIC(18,2)), KWOTA FROM JV_DEKRETY "
    "  WHERE ID_OKRESU + 0 BETWEEN 0 AND 11 AND ID_KONTO_MA + 0 > 0 ");

// The entries copy the statement lists defined above, so the table must stay below them: objects
// in one source file are initialised in the order of their definition. In inne each inner list is
// one alternative whose statements are timed together, so the four settlement statements make one
// alternative while the document check has three of one statement each. The order of the entries
// also fixes the positions in the medians used for the growth line.
const Kontrola kKontrole[] = {
    {"document sums", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaDokumentow(l, p, false); },
     "SELECT ID_DOKUMENTU, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_DOKUMENTU", {kDokumenty}, kDokumentyOdczyt,
     {{kDokumentyPrzed}, {kDokumentyKluczem}, {kDokumentyParami}},
     {"as the check read them before", "as before, by key in document order", "as before, grouped by account pair first"}},
    {"settlement items", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaRozrachunkow(l, p, false); },
     "SELECT ID_DEKRET, ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_DEKRET, ID_KONTO", kRozrachunki, kRozrachunkiOdczyt,
     {kRozrachunkiGrupami}, {"sides and items in one grouped pass"}},
    {"double settlement postings", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaPodwojnychRozrachunkow(l); },
     "SELECT ID_DOKUMENTU, COUNT(*) FROM JV_DEKRETY GROUP BY ID_DOKUMENTU"},
    {"account states", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaStanuKont(l, p, false); },
     "SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_KONTO_WN, ID_OKRESU", {kStany}, kStanyOdczyt,
     {{kStanyJednymSortem}}, {"both sides in one sort"}},
    {"journal numbers", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaDziennikow(l); },
     "SELECT NR_DZIENNIKA, COUNT(*) FROM JV_DEKRETY GROUP BY NR_DZIENNIKA"},
    {"settlement keys", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaKluczy(l); },
     "SELECT KLUCZ, COUNT(*) FROM JV_ROZRACHUNKI GROUP BY KLUCZ"},
};

} // namespace

// Builds a separate year for each size, times every check in the table over several rounds and
// prints the spreads, then compares the first size with the last. Ratios are formed inside a round
// and summarised afterwards, so a slow spell of the machine tends to touch both sides of a ratio.
// An exception or a failed installation ends the run with 1.
int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The control tab's checks over a generated year at each size against bare GROUP BYs.",
                                    {{"postings", "postings of a year", 100000}, {"postings", "postings of a year", 1000000}},
                                    true, 3});
    const QString folder = start.folder();
    const int rundy = start.rounds();
    const std::vector<int> rozmiary = start.numbers();
    bench::przygotuj(folder);
    try {
        // zamien gives no sign when its text is not found, and an unchanged alternative would time
        // the same statement twice under two names. Being different from the source shows that at
        // least one replacement took place. This runs before any database is built, so a mismatch
        // is reported at once instead of after a long generation.
        if (kDokumentyKluczem == kDokumentyPrzed || kDokumentyParami == kDokumentyPrzed || kStanyJednymSortem == kStany)
            throw std::runtime_error("an alternative statement lost its change");
        // mediany[r][i] is the median time in seconds of kKontrole[i] at size r, filled in table
        // order.
        std::vector<std::vector<double>> mediany(rozmiary.size());
        for (std::size_t r = 0; r < rozmiary.size(); ++r) {
            WynikInstalacji inst;
            // Each size has its own folder, rok0, rok1 and so on, so the rows of one year do not
            // mix with those of another.
            const QString miejsce = QDir(folder).filePath(QStringLiteral("rok%1").arg(r));
            // The update runs only when the installation succeeded, because it works from the
            // result filled in by the installation.
            if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
                return 1;
            rok::Baza b(inst.sBazaFirmy);
            rok::planKont(b);
            QElapsedTimer t;
            t.start();
            // Integer division: a size that is not a multiple of kNaDokument loses the remainder.
            // The line printed below therefore counts the rows in the database instead of
            // repeating the size asked for.
            rok::dokumenty(b, 0, rozmiary[r] / rok::kNaDokument, 0, true);
            // Works set-wise on the rows present at this moment, so it has to follow the chart and
            // the documents. Postings added later would have no items, journal numbers or states,
            // and the checks would report them.
            uzupelnij(b);
            // The checks run as an installation has the database: forced writes on.
            if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync"), QStringLiteral("-user"),
                                                            QStringLiteral("SYSDBA"), inst.sBazaFirmy}) != 0)
                throw std::runtime_error("gfix -write sync failed");
            // RDB$DATABASE is Firebird's one-row table, which lets both counts come back as a
            // single row.
            auto ile = fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_DEKRETY), "
                                                                     "(SELECT COUNT(*) FROM JV_ROZRACHUNKI) FROM RDB$DATABASE"));
            // The time runs from the start of the documents up to this line, so it also holds the
            // settlement items, the gfix call and the two counts. The chart of accounts was made
            // before the timer started.
            std::printf("\nyear of %d postings and %d items, generated in %.1f s, %s\n", ile->field(0).asInteger(),
                        ile->field(1).asInteger(), t.nsecsElapsed() / 1e9, bench::opisZapisu(bench::zapisWymuszony(inst.sBazaFirmy)));
            // Closes the counting query before the checks begin, so they do not run beside its
            // open cursor.
            ile.reset();
            std::fflush(stdout);
            // The checks share the connection and transaction with the bare statements, so both
            // sides of a ratio read the same data through the same page cache. admin holds
            // pointers into b; being declared after b, it is destroyed first at the end of the
            // loop body.
            CJVAdmin admin(nullptr, &b.db, &b.tr);
            for (const Kontrola &k : kKontrole) {
                // One value a round goes into each of these, so equal indexes mean the same round.
                // The vectors that belong to wprost stay empty for a check without its own
                // statements.
                std::vector<double> czasy, wzorce, ilorazy, wprost, ilorazyWprost, odczyty, ilorazyOdczytu;
                // The outer index is the statement or the alternative, the inner one the round.
                std::vector<std::vector<double>> kroki(k.wprost.size()), inne(k.inne.size());
                std::vector<double> ilorazyNajtanszego;
                QStringList linie;
                for (int runda = 0; runda < rundy; ++runda) {
                    // The check, its own statements and the bare grouping, their order turned
                    // round by round.
                    double c = 0, w = 0, p = 0, o = 0;
                    std::vector<double> a(k.inne.size());
                    // The kinds of run are 0 for the check, 1 for the bare grouping, 2 for its own
                    // statements, 3 for the least reading and 4 onwards for the alternatives. The
                    // document check has three alternatives and so seven runs a round; a check
                    // without wprost has the first two.
                    const int ile = k.wprost.empty() ? 2 : 4 + int(k.inne.size());
                    for (int i = 0; i < ile; ++i) {
                        // Each round starts one kind further on, and each kind still runs exactly
                        // once. With seven kinds, round 0 goes 0 to 6 and round 1 goes 1 to 6 and
                        // then 0. This way the pages one run leaves in the cache do not favour the
                        // same follower in each round.
                        const int co = (runda + i) % ile;
                        if (co == 0) {
                            // A new list for each run keeps findings from piling up over the
                            // rounds. The timer starts after both widgets exist, so building them
                            // is not counted.
                            QListWidget lista;
                            QProgressBar pasek;
                            QElapsedTimer z;
                            z.start();
                            k.wykonaj(admin, &lista, &pasek);
                            c = z.nsecsElapsed() / 1e9;
                            // The first three findings of the latest run are kept for the printed
                            // line, and the time has already been taken by then. They let the
                            // reader see that the check did find the books in order.
                            linie.clear();
                            for (int j = 0; j < lista.count() && j < 3; ++j)
                                linie << lista.item(j)->text();
                        } else if (co == 1) {
                            w = odczyt(b, QString::fromLatin1(k.wzorzec));
                        } else if (co >= 4) {
                            // An alternative made of several statements costs their sum, since it
                            // takes all of them to give the check's findings.
                            for (const std::string &sql : k.inne[co - 4])
                                a[co - 4] += odczyt(b, QString::fromStdString(sql));
                        } else if (co == 3) {
                            o = 0;
                            for (const char *sql : k.odczyty)
                                o += odczyt(b, QString::fromLatin1(sql));
                        } else {
                            p = 0;
                            for (std::size_t j = 0; j < k.wprost.size(); ++j) {
                                const double t = odczyt(b, QString::fromLatin1(k.wprost[j]));
                                // The time is kept for the single statement as well as added to
                                // the sum, which shows which of several statements carries the
                                // cost. This branch runs once a round, so kroki[j] grows by one
                                // value a round.
                                kroki[j].push_back(t);
                                p += t;
                            }
                        }
                    }
                    czasy.push_back(c);
                    wzorce.push_back(w);
                    // Formed after the whole round, because the turning order decides which of the
                    // two was timed first. A check of 1.2 s against a grouping of 0.4 s gives
                    // 3.00.
                    ilorazy.push_back(c / w);
                    // Without own statements p and o were never measured and are still 0, so the
                    // divisions by them must stay inside this condition.
                    if (!k.wprost.empty()) {
                        wprost.push_back(p);
                        ilorazyWprost.push_back(c / p);
                        odczyty.push_back(o);
                        ilorazyOdczytu.push_back(c / o);
                        // The check's own statements compete with the alternatives. With p = 2.0,
                        // alternatives of 2.5, 1.6 and 1.9 and a check of 2.4, the cheapest is 1.6
                        // and the ratio 1.50. The choice is made anew each round, so different
                        // rounds may be set against different statements.
                        double najtanszy = p;
                        for (std::size_t j = 0; j < a.size(); ++j) {
                            inne[j].push_back(a[j]);
                            najtanszy = std::min(najtanszy, a[j]);
                        }
                        ilorazyNajtanszego.push_back(c / najtanszy);
                    }
                }
                const bench::Rozrzut rc = bench::rozrzut(czasy);
                // One median for each check in table order; the growth line pairs them with the
                // names in kKontrole by position.
                mediany[r].push_back(rc.mediana);
                // The texts passed here are temporaries that live until printf returns, so their
                // pointers must not be stored for later use. The findings are cut to 100
                // characters to keep the line readable.
                std::printf("  %-28s %s s, bare GROUP BY %s s, ratio %s   [%s]\n", k.nazwa, bench::tekst(rc).c_str(),
                            bench::tekst(bench::rozrzut(wzorce)).c_str(), bench::tekst(bench::rozrzut(ilorazy), "%.2f").c_str(),
                            qPrintable(linie.join(QStringLiteral(" | ")).left(100)));
                if (!k.wprost.empty()) {
                    std::printf("  %-28s its statements alone %s s (", "", bench::tekst(bench::rozrzut(wprost)).c_str());
                    // The times follow the order of wprost; for a check with a single statement
                    // the one figure repeats the sum before it.
                    for (std::size_t j = 0; j < kroki.size(); ++j)
                        std::printf("%s%s", j ? ", " : "", bench::tekst(bench::rozrzut(kroki[j])).c_str());
                    std::printf("), check against them %s, they against the grouping %s\n",
                                bench::tekst(bench::rozrzut(ilorazyWprost), "%.2f").c_str(),
                                bench::tekst(bench::rozrzut([&] {
                                    // The ratio of own statements to the bare grouping is worked
                                    // out here from the two series, which both hold one value a
                                    // round.
                                    std::vector<double> v;
                                    for (std::size_t j = 0; j < wprost.size(); ++j)
                                        v.push_back(wprost[j] / wzorce[j]);
                                    return v;
                                }()), "%.2f").c_str());
                    std::printf("  %-28s the least reading %s s, check against it %s\n", "", bench::tekst(bench::rozrzut(odczyty)).c_str(),
                                bench::tekst(bench::rozrzut(ilorazyOdczytu), "%.2f").c_str());
                    for (std::size_t j = 0; j < inne.size(); ++j) {
                        std::vector<double> q;
                        // czasy[i] and inne[j][i] come from the same round, so this is again a
                        // ratio within a round and not a quotient of two medians.
                        for (std::size_t i = 0; i < inne[j].size(); ++i)
                            q.push_back(czasy[i] / inne[j][i]);
                        std::printf("  %-28s the same findings %s: %s s, check against it %s\n", "", k.nazwyInnych[j],
                                    bench::tekst(bench::rozrzut(inne[j])).c_str(), bench::tekst(bench::rozrzut(q), "%.2f").c_str());
                    }
                    std::printf("  %-28s check against the cheapest statement giving its findings, round by round: %s\n", "",
                                bench::tekst(bench::rozrzut(ilorazyNajtanszego), "%.2f").c_str());
                }
                // Output to a file or a pipe is buffered, and a large year takes long; flushing
                // after each check makes its lines visible while the next one runs.
                std::fflush(stdout);
            }
        }
        // Sizes between the first and the last do not enter the growth. Going from 100,000 to
        // 1,000,000 postings, medians of 0.5 s and 6.0 s print as × 12.0, where × 10.0 would be
        // growth in step with the rows. With one size there is nothing to compare.
        if (rozmiary.size() > 1) {
            std::printf("\ngrowth from %d to %d postings:", rozmiary.front(), rozmiary.back());
            for (std::size_t i = 0; i < mediany.back().size(); ++i)
                std::printf(" %s × %.1f;", kKontrole[i].nazwa, mediany.back()[i] / mediany.front()[i]);
            std::printf("\n");
        }
    } catch (const std::exception &e) {
        // The checks' object and the database of the current size have been destroyed by the time
        // the message is printed, as leaving the try block unwinds them. Lines already flushed for
        // earlier checks remain.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
