// The cost-allocation run over a year that grows: 20 algorithms of 15 positions each (half of
// them per account, half summed over a synthetic account, every position on its own prefix)
// run in December, whose 10,000 postings stay the same while January to November, closed with
// their account states, hold the rest of the year. The run's documents are removed after each
// measurement; the year then grows to the next size in the same database.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/admin/rozliczeniekosztow.h"
#include "ledger/core/cfinanse.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

// Each algorithm gets one id in the list handed to the run, so this also sets how many results the
// run is expected to return.
constexpr int kAlgorytmy = 20;
// An odd count splits unevenly: positions 0, 2, ... 14 go per account (8) and the other 7 are
// summed.
constexpr int kPozycje = 15;
constexpr int kGrudzien = 1000; // documents of ten postings in the run's month

// January to November closed with their account states, December open.
void miesiace(rok::Baza &b)
{
    // Runs again after every growth, because the new documents fall in months whose account states
    // were generated for the smaller year.
    b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID BETWEEN 1 AND 11, 1, 0)"));
    b.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 12, MIESIAC_ZAMK = 11 WHERE ID = 0"));
    // The month flags and parameters are committed first, so the account states are generated from
    // settled data.
    b.zatwierdz();
    fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(11)")).reset();
    b.zatwierdz();
}

// Must run once per database: the ids are fixed, so a second call would insert the same ones
// again. The returned ids serve every size.
QList<int> algorytmy(rok::Baza &b)
{
    QList<int> ids;
    for (int a = 0; a < kAlgorytmy; ++a) {
        const int id = 1000 + a;
        b.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA, LICZNIK, LICZNIK_OPER, "
                             "MIANOWNIK, MIANOWNIK_OPER, KSIEGOWAC, KSIEGOWAC_OPER) "
                             "VALUES (?, ?, 1, 'BENCH', CURRENT_TIMESTAMP, 'K1', 'brak', 'K1', 'brak', '', 'brak')"),
              {id, QStringLiteral("Alg %1").arg(a + 1)});
        for (int p = 0; p < kPozycje; ++p) {
            // Steps of 7 per algorithm and 4 per position spread the prefixes over the chart:
            // algorithm 2, position 3 gives 14 + 12 = 26, before the modulus wraps it. Algorithms
            // may share a prefix: 4 with position 0 and 0 with position 7 both give 28.
            const QString synt = rok::symbolSyntetyczny((a * 7 + p * 4) % rok::kSyntetyczne);
            const bool bKonta = p % 2 == 0;
            // Per account: each analytic account's month to itself; summed: the synthetic
            // account's month total to its first analytic account.
            b.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL_POZ (ID, ID_ALG_ROZL, AKTYWNY, LP, KONTO, TYP_OPER, KONTO_WYJSCIE, "
                                 "STRONA_WYJSCIE, KWOTA, DODAL, DATA_DODANIA, LICZ_WSKAZNIK) VALUES "
                                 "(GEN_ID(GEN_JV_ALG_ROZL_POZ_ID, 1), ?, 1, ?, ?, ?, ?, ?, 1, 'BENCH', CURRENT_TIMESTAMP, 0)"),
                  {id, p + 1, bKonta ? synt + QStringLiteral("-EFG") : synt, p % 4 < 2 ? QStringLiteral("MW") : QStringLiteral("MM"),
                   bKonta ? synt + QStringLiteral("-EFG") : synt + QStringLiteral("-001"),
                   p % 3 ? QStringLiteral("WN") : QStringLiteral("MA")});
        }
        ids << id;
    }
    // The run works through the session's own connection, which cannot see rows that are still
    // uncommitted here.
    b.zatwierdz();
    return ids;
}

// Finds the run's documents by the start of IMPORT_INFO alone, so generated documents must not
// begin with the same letters.
void usunDokumentyRozliczenia(fb::Database *db)
{
    fb::Transaction tr(db);
    // Postings go first, because they are found through their documents; with those gone the
    // subquery would match nothing.
    fb::executeImmediate(*db, tr, QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU IN (SELECT ID FROM JV_DOKUMENTY "
                                                 "WHERE IMPORT_INFO STARTING WITH 'ARK')"));
    fb::executeImmediate(*db, tr, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE IMPORT_INFO STARTING WITH 'ARK'"));
    tr.commit();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The cost-allocation run over a year that grows around the same month, at each size.",
                                    {{"postings", "postings of a year", 100000}, {"postings", "postings of a year", 1000000}},
                                    true, 5});
    const int rundy = start.rounds();
    std::vector<int> rozmiary = start.numbers();
    // The year only ever grows, so the sizes must be taken in ascending order. The closing ratio
    // also relies on the first being the smallest.
    std::sort(rozmiary.begin(), rozmiary.end());
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    try {
        QList<int> ids;
        {
            rok::Baza b(sesja.sBazaFirmy);
            rok::planKont(b);
            ids = algorytmy(b);
        }
        std::vector<double> mediany;
        // Number of documents already in the database, and so the index from which the next size
        // continues.
        int iDokumenty = 0;
        for (const int rozmiar : rozmiary) {
            {
                QElapsedTimer t;
                t.start();
                rok::Baza b(sesja.sBazaFirmy);
                // Never below December's 1,000 documents: 100,000 postings need 10,000 documents,
                // while a request for 5,000 is raised from 500 to 1,000.
                const int iDo = std::max(rozmiar / rok::kNaDokument, kGrudzien);
                rok::dokumenty(b, iDokumenty, iDo, 0, false, kGrudzien);
                iDokumenty = iDo;
                miesiace(b);
                auto ile = fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT COUNT(*), SUM(IIF(ID_OKRESU = 12, 1, 0)) FROM JV_DEKRETY"));
                std::printf("\nyear of %d postings, %d of them in December, generated in %.1f s\n", ile->field(0).asInteger(),
                            ile->field(1).asInteger(), t.nsecsElapsed() / 1e9);
                std::fflush(stdout);
            }
            std::vector<double> czasy;
            QString sPierwszy;
            int iDokumentow = 0, iPozycji = 0;
            for (int r = 0; r < rundy; ++r) {
                QElapsedTimer z;
                z.start();
                // Only this call is timed. Counting its results and removing its documents come
                // after the clock is read.
                const rozliczenie::WynikRozliczenia w = rozliczenie::rozliczKoszty(
                    dmMain->dbGlowna, ids, 12, 2010, QDateTime(QDate(2010, 12, 31), QTime(0, 0)));
                czasy.push_back(z.nsecsElapsed() / 1e9);
                // Reset in each round, so the printed counts are those of the last round, not a
                // sum.
                iDokumentow = 0;
                for (const rozliczenie::WynikAlgorytmu &a : w.algorytmy) {
                    // An algorithm without a document counts as failed; the first such message of
                    // all rounds is kept and printed beside the time.
                    if (a.iDokument > 0)
                        ++iDokumentow;
                    else if (sPierwszy.isEmpty())
                        sPierwszy = a.sNazwa + QStringLiteral(": ") + a.sBlad;
                }
                iPozycji = int(w.pozycje.size());
                // Every round must start from the same books, or later rounds would also allocate
                // what earlier ones posted.
                usunDokumentyRozliczenia(dmMain->dbGlowna);
            }
            const bench::Rozrzut rc = bench::rozrzut(czasy);
            mediany.push_back(rc.mediana);
            std::printf("  run of %d algorithms: %s s, %d documents, %d postings%s%s\n", kAlgorytmy, bench::tekst(rc).c_str(),
                        iDokumentow, iPozycji, sPierwszy.isEmpty() ? "" : "; ", qPrintable(sPierwszy));
            std::fflush(stdout);
        }
        std::printf("\nforced writes %s; medians of %d rounds\n", bench::zapisWymuszony(sesja.sBazaFirmy) ? "on" : "off", rundy);
        // A single size has nothing to compare with. Otherwise medians of 2.0 s and 3.0 s print as
        // × 1.50.
        if (mediany.size() > 1)
            std::printf("%d → %d postings: × %.2f (goal 2 × at most)\n", rozmiary.front(), rozmiary.back(),
                        mediany.back() / mediany.front());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
