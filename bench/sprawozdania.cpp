// The financial statements over a generated year (the turnover bench's chart and postings):
// a set of 126 algorithms computed for March against the bare presentation call it reads, and
// a template printout's values fetched (its previous-year column from the previous year's
// connection, here the same books) for a template of 12 rows on a set of 12 algorithms and of
// 120 rows on a set of 120. Medians of paired rounds in alternating order.
#include "start.h"
#include "rok.h"
#include "sesja.h"
#include "pomiar.h"

#include "statements/czestawienia.h"
#include "statements/procedurki.h"
#include "statements/szablony.h"
#include "statements/tdmz.h"

#include <fb/query.h>
#include <fb/sql.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

using namespace rok;

// A set of n algorithms: three components over synthetic beginnings of the chart (one with a
// wildcard), sides among the closing balances and turnovers, and a formula over them; every
// tenth takes the one before it as a sub-algorithm.
void zestaw(Baza &b, int id, int n)
{
    b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (?, ?, ?)"), {id, id, QStringLiteral("BENCH %1").arg(n)});
    const char *kody[] = {"KW", "KM", "NW", "NM", "SW", "SM"};
    for (int i = 1; i <= n; ++i) {
        const int alg = id * 1000 + i;
        const bool bPod = i % 10 == 0;
        b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR) VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
              {alg, id, QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Pozycja %1").arg(i), i,
               bPod ? QStringLiteral("(K001-K002)+K003*2/3+K004") : QStringLiteral("(K001-K002)+K003*2/3")});
        for (int k = 0; k < 3; ++k) {
            QString maska = symbolSyntetyczny((i * 7 + k * 13) % kSyntetyczne);
            if (k == 2)
                maska += QStringLiteral("-*1");
            b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                                 "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?)"),
                  {alg, QStringLiteral("K%1").arg(k + 1, 3, 10, QLatin1Char('0')), maska, QString::fromLatin1(kody[(i + k) % 6])});
        }
        if (bPod)
            b.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) "
                                 "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, 'K004', ?)"),
                  {alg, QStringLiteral("A%1").arg(i - 1, 3, 10, QLatin1Char('0'))});
    }
    b.zatwierdz();
}

// A template on the set with one row per algorithm, both columns the same algorithm, the
// second from the previous year; and a printout of it dated 31 March.
int szablon(Baza &b, int idTypu, int n)
{
    const int id = idTypu;
    b.sql(QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, NAZWA_SZABLONU, LICZBA_KOLUMN, ORIENTACJA, NAZWAK1, NAZWAK2, JAKABAZA1, "
                         "JAKABAZA2) VALUES (?, ?, ?, 2, 0, 'ROK BIEŻĄCY', 'ROK UBIEGŁY', 1, -1)"),
          {id, idTypu, QStringLiteral("BENCH %1").arg(n)});
    b.sql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ2, ID_ALG1, ID_ALG2, POGRUBIENIE) "
                         "SELECT GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), ?, NUMER, NAZWA, ID, ID, 0 FROM ZE_ALGORYTM WHERE ID_TYP = ?"),
          {id, idTypu});
    b.zatwierdz();
    const zestawienia::Wynik w = zestawienia::generujWydruk(id);
    if (!w.ok())
        throw std::runtime_error(w.sBlad.toStdString());
    return w.iId;
}

void otworzZestaw(int idTypu)
{
    fb::Query *q = DMZ->queAlgorytm;
    q->close();
    q->sql()[1] = QStringLiteral(" where ID_TYP =%1").arg(idTypu);
    q->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
    q->open();
    q->last();
}

// The fetch of a printout's values as its window runs it: both years computed, the rows written.
double pobierz(int idTypu, int idWydruku)
{
    QElapsedTimer t;
    t.start();
    otworzZestaw(idTypu);
    if (!zestawienia::iWyliczAlgorytmy(-1, 12, 2) || !zestawienia::iWyliczAlgorytmy(1, 3, 2))
        throw std::runtime_error("computation failed");
    const zestawienia::Wynik w = zestawienia::wstawWartosci(idWydruku, idTypu);
    if (!w.ok())
        throw std::runtime_error(w.sBlad.toStdString());
    return t.nsecsElapsed() / 1e6;
}

double zestawMarca(int idTypu)
{
    QElapsedTimer t;
    t.start();
    otworzZestaw(idTypu);
    if (!zestawienia::iWyliczAlgorytmy(1, 3, 2))
        throw std::runtime_error("computation failed");
    return t.nsecsElapsed() / 1e6;
}

double goleWywolanie(int iOkres = 3)
{
    QElapsedTimer t;
    t.start();
    fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
    s.setSql(QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(%1,2,'',NULL,NULL,NULL)").arg(iOkres));
    s.execQuery();
    int n = 0;
    for (; !s.eof(); s.next())
        ++n;
    s.close();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"A statement set and a template printout over a generated year, against the bare presentation call.",
                                    {{"postings", "postings of the year", 100000}}, false, 5});
    const int rundy = start.rounds();
    const int iDekrety = start.number(0);
    const QString folder = start.folder();
    try {
        bench::Sesja s;
        if (!bench::zaloguj(folder, &s))
            return 1;
        {
            Baza b(s.sBazaFirmy);
            planKont(b);
            const int iDokumenty = std::max(12, iDekrety / kNaDokument);
            dokumenty(b, 0, iDokumenty, 0, true);
            zestaw(b, 60, 126);
            zestaw(b, 61, 12);
            zestaw(b, 62, 120);
        }
        CZestawienia modul;
        dmMain->tsnGlowna->commitRetaining();
        // The previous year's connection on the same books.
        dmMain->dbPop->setDatabaseName(s.sBazaFirmy);
        dmMain->dbPop->open();
        dmMain->tsnPop->start();
        int w12 = 0, w120 = 0;
        {
            Baza b(s.sBazaFirmy);
            w12 = szablon(b, 61, 12);
            w120 = szablon(b, 62, 120);
        }
        std::vector<double> zest, gole, ilorazZest, m12, m120, ilorazSzab, dwa, ilorazDwa;
        for (int r = 0; r < rundy; ++r) {
            double a = 0, g = 0, p12 = 0, p120 = 0;
            // The printout's yardstick: the two presentation calls it makes, bare.
            const double g2 = goleWywolanie(12) + goleWywolanie(3);
            if (r % 2) {
                g = goleWywolanie();
                a = zestawMarca(60);
                p120 = pobierz(62, w120);
                p12 = pobierz(61, w12);
            } else {
                a = zestawMarca(60);
                g = goleWywolanie();
                p12 = pobierz(61, w12);
                p120 = pobierz(62, w120);
            }
            zest.push_back(a);
            gole.push_back(g);
            ilorazZest.push_back(a / g);
            m12.push_back(p12);
            m120.push_back(p120);
            ilorazSzab.push_back(p120 / p12);
            dwa.push_back(g2);
            ilorazDwa.push_back(p120 / g2);
            std::printf("round %d: set of 126 %.1f ms, bare call %.1f ms (%.2f x); printout 12 rows %.1f ms, 120 rows %.1f ms "
                        "(%.2f x)\n",
                        r + 1, a, g, a / g, p12, p120, p120 / p12);
        }
        std::printf("%d postings (ms, median (lowest-highest) of %d rounds):\n", std::max(12, iDekrety / kNaDokument) * kNaDokument,
                    rundy);
        std::printf("  set of 126 algorithms for March: %s\n", bench::tekst(bench::rozrzut(zest), "%.1f").c_str());
        std::printf("  bare JV_PREZENTACJA_AGR(3, 2): %s\n", bench::tekst(bench::rozrzut(gole), "%.1f").c_str());
        std::printf("  set / bare call: %s (goal within 1.2)\n", bench::tekst(bench::rozrzut(ilorazZest), "%.2f").c_str());
        std::printf("  printout with a previous-year column, 12 rows: %s\n", bench::tekst(bench::rozrzut(m12), "%.1f").c_str());
        std::printf("  the same, 120 rows: %s\n", bench::tekst(bench::rozrzut(m120), "%.1f").c_str());
        std::printf("  120 / 12 rows: %s (goal at most 10)\n", bench::tekst(bench::rozrzut(ilorazSzab), "%.2f").c_str());
        std::printf("  the two bare calls, periods 12 and 3: %s\n", bench::tekst(bench::rozrzut(dwa), "%.1f").c_str());
        std::printf("  printout of 120 rows / the two bare calls: %s\n", bench::tekst(bench::rozrzut(ilorazDwa), "%.2f").c_str());
        dmMain->tsnPop->commit();
        dmMain->dbPop->close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
