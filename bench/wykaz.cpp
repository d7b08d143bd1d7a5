// The list of postings on accounts at two sizes of year: its first screen (the window's own
// statement opened and 101 rows fetched, as the grid asks) in a year of the given postings and
// in one ten times larger, in paired rounds, with the memory the process holds before the
// statement, after the first screen and after the whole list; and, for comparison, the same
// first screen with the list sorted by the statement as it was before; then the same with
// synthetic accounts chosen, from the account states and kept sums, beside the analytic first
// screen of the same year in paired rounds, and once the walk over every posting that a
// narrowing condition (one taking every document) still makes.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include <fb/query.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

const QString kWykaz = QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE BILANSOWE=1");
const QString kSyntetyczne = QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,1,0) WHERE BILANSOWE=1");
const QString kCalyRok = QStringLiteral(" a.ID>0 ");
const QString kPrzejscie = QStringLiteral(" a.ID>0 AND k.ID>0 ");
const QString kPosortowany = QStringLiteral("ORDER BY KONTO,INDEKS_RDOK ,LP");
constexpr int kEkran = 101;

// Resident memory of the process in MB.
double pamiec()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Ekran {
    double dSekundy = 0, dCalosc = 0, dPamiecPrzed = 0, dPamiecEkran = 0, dPamiecCalosc = 0;
    int iWiersze = 0;
};

Ekran pierwszyEkran(rok::Baza &b, bool bPosortowany, bool bCalosc, const QString &sql = kWykaz,
                   const QString &warunek = kCalyRok)
{
    Ekran e;
    fb::Query q;
    q.setDatabase(&b.db);
    q.setTransaction(&b.tr);
    q.setSql({sql, bPosortowany ? kPosortowany : QString()});
    q.paramByName(QStringLiteral("par")).setAsString(warunek);
    e.dPamiecPrzed = pamiec();
    QElapsedTimer t;
    t.start();
    q.open();
    q.fetchRows(kEkran - q.recordCount());
    e.dSekundy = t.nsecsElapsed() / 1e9;
    e.dPamiecEkran = pamiec();
    if (bCalosc) {
        q.fetchAll();
        e.dCalosc = t.nsecsElapsed() / 1e9;
        e.dPamiecCalosc = pamiec();
    }
    e.iWiersze = q.recordCount();
    q.close();
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The list of postings on accounts: its first screen in a year and in one ten times larger, in paired rounds.",
                                    {{"postings", "postings of the smaller year", 100000}}, false, 5});
    const int rundy = start.rounds();
    const int iDekrety = start.number(0);
    const QString folder = start.folder();
    bench::przygotuj(folder);
    std::unique_ptr<rok::Baza> lata[2];
    int rozmiar[2] = {0, 0};
    try {
        for (int k = 0; k < 2; ++k) {
            const int iDokumenty = iDekrety / rok::kNaDokument * (k == 0 ? 1 : 10);
            const QString miejsce = QDir(folder).filePath(QStringLiteral("rok%1").arg(k));
            WynikInstalacji inst;
            if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
                return 1;
            lata[k] = std::make_unique<rok::Baza>(inst.sBazaFirmy);
            rok::planKont(*lata[k]);
            QElapsedTimer t;
            t.start();
            rok::dokumenty(*lata[k], 0, iDokumenty, iDokumenty / 10);
            rozmiar[k] = iDokumenty * rok::kNaDokument;
            // Generated writing asynchronously; measured with forced writes on, as installed.
            lata[k].reset();
            QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync"), QStringLiteral("-user"),
                                                       QStringLiteral("SYSDBA"), inst.sBazaFirmy});
            lata[k] = std::make_unique<rok::Baza>(inst.sBazaFirmy);
            std::printf("year of %d postings generated in %.1f s, measured with %s\n", rozmiar[k], t.nsecsElapsed() / 1e9,
                        bench::opisZapisu(bench::zapisWymuszony(inst.sBazaFirmy)));
            std::fflush(stdout);
        }
        std::vector<double> czasy[2], ilorazy, posortowany;
        for (int runda = 0; runda < rundy; ++runda) {
            double c[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                const int k = runda % 2 == 0 ? i : 1 - i;
                c[k] = pierwszyEkran(*lata[k], false, false).dSekundy;
            }
            const double s = pierwszyEkran(*lata[0], true, false).dSekundy;
            std::printf("round %d: first screen %.4f s at %d, %.4f s at %d (%.2f); sorted as before at %d: %.3f s\n",
                        runda + 1, c[0], rozmiar[0], c[1], rozmiar[1], c[1] / c[0], rozmiar[0], s);
            std::fflush(stdout);
            czasy[0].push_back(c[0]);
            czasy[1].push_back(c[1]);
            ilorazy.push_back(c[1] / c[0]);
            posortowany.push_back(s);
        }
        // Synthetic accounts chosen: against the analytic first screen of the same year.
        std::vector<double> synt[2], wzgledem[2];
        for (int runda = 0; runda < rundy; ++runda)
            for (int k = 0; k < 2; ++k) {
                const bool bNajpierwSynt = runda % 2 == 0;
                double a = 0, sy = 0;
                if (bNajpierwSynt) {
                    sy = pierwszyEkran(*lata[k], false, false, kSyntetyczne).dSekundy;
                    a = pierwszyEkran(*lata[k], false, false).dSekundy;
                } else {
                    a = pierwszyEkran(*lata[k], false, false).dSekundy;
                    sy = pierwszyEkran(*lata[k], false, false, kSyntetyczne).dSekundy;
                }
                synt[k].push_back(sy);
                wzgledem[k].push_back(sy / a);
            }
        double przejscie[2];
        for (int k = 0; k < 2; ++k)
            przejscie[k] = pierwszyEkran(*lata[k], false, false, kSyntetyczne, kPrzejscie).dSekundy;
        for (int k = 0; k < 2; ++k)
            std::printf("synthetic accounts chosen, year of %d: first screen %s s, against the analytic first screen %s; "
                        "the walk over every posting %.3f s\n",
                        rozmiar[k], bench::tekst(bench::rozrzut(synt[k]), "%.4f").c_str(),
                        bench::tekst(bench::rozrzut(wzgledem[k])).c_str(), przejscie[k]);
        const Ekran e = pierwszyEkran(*lata[1], false, true);
        std::printf("\nfirst screen (%d rows), medians of %d paired rounds (lowest–highest):\n", kEkran, rundy);
        std::printf("  year of %d: %s s\n  year of %d: %s s\n  ratio: %s\n  sorted as before, year of %d: %s s\n",
                    rozmiar[0], bench::tekst(bench::rozrzut(czasy[0]), "%.4f").c_str(), rozmiar[1],
                    bench::tekst(bench::rozrzut(czasy[1]), "%.4f").c_str(), bench::tekst(bench::rozrzut(ilorazy)).c_str(),
                    rozmiar[0], bench::tekst(bench::rozrzut(posortowany)).c_str());
        std::printf("memory, year of %d: %.1f MB before, %.1f MB after the first screen, %.1f MB after all %d rows\n",
                    rozmiar[1], e.dPamiecPrzed, e.dPamiecEkran, e.dPamiecCalosc, e.iWiersze);
        std::printf("the whole list, year of %d: %.1f s\n", rozmiar[1], e.dCalosc);
    } catch (const std::exception &ex) {
        std::fprintf(stderr, "%s\n", ex.what());
        return 1;
    }
    return 0;
}
