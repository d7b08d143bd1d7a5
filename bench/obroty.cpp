// Turnovers and balances over a year of postings: a generator fills a company database at the
// current schema with a year of booked documents (ten postings each, twelve months) over 2,000
// analytic accounts under 60 synthetic ones, in bulk with the ledger's triggers off and their
// effects written by set-based statements, every tenth of the documents spread evenly over the
// twelve months. Then, at a tenth of the size and at the full size, the turnover procedures
// for the whole year against bare sums of the same postings (by account, and by account and
// period as the procedures' columns need them) in paired rounds, and the rebuild of the account
// states; at the full size also the close of January through the administration engine.
#include "start.h"
#include "pomiar.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/core/cjvadmin.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

using namespace rok;

// Wall-clock and processor seconds of one run; the embedded engine works in this process, so
// its processor time is the statement's work even while other programs load the machine.
struct Czas {
    double dSciana = 1e9, dProcesor = 1e9;
    void vNajlepszy(const Czas &c)
    {
        dSciana = std::min(dSciana, c.dSciana);
        dProcesor = std::min(dProcesor, c.dProcesor);
    }
};

double procesor()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One run of the statements, every row fetched.
Czas czas(Baza &b, const QStringList &zapytania, int *wiersze = nullptr)
{
    QElapsedTimer t;
    t.start();
    const double p0 = procesor();
    int n = 0;
    for (const QString &z : zapytania) {
        fb::Sql s(&b.db, &b.tr);
        s.setSql(z);
        s.execQuery();
        while (s.open() && !s.eof()) {
            ++n;
            s.next();
        }
        s.close();
    }
    if (wiersze)
        *wiersze = n;
    return {t.nsecsElapsed() / 1e9, procesor() - p0};
}

struct Pomiar {
    // Per round: wall-clock and processor seconds of each statement group.
    std::vector<Czas> synt, anal, konta, kontaOkresy, saldaSynt, saldaAnal;
    double dStanKont = 0;
    int iWierszeSynt = 0, iWierszeAnal = 0, iStanKont = 0, iWierszeSaldSynt = 0, iWierszeSaldAnal = 0;
};

// Paired rounds: each round runs every statement once, in an order turned round every other
// round, so a change in the machine's load reaches the procedures and the yardsticks alike.
// The yardsticks are bare sums of both sides by a natural scan: grouped by account, and
// grouped by account and period, the key the procedures' columns need (opening, month,
// cumulative).
Pomiar zmierz(Baza &b, int rundy)
{
    Pomiar p;
    const QStringList konta = {QStringLiteral("SELECT ID_KONTO_WN + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"),
                               QStringLiteral("SELECT ID_KONTO_MA + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1")};
    const QStringList kontaOkresy = {
        QStringLiteral("SELECT ID_KONTO_WN + 0, ID_OKRESU + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1, 2"),
        QStringLiteral("SELECT ID_KONTO_MA + 0, ID_OKRESU + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1, 2")};
    for (int runda = 0; runda < rundy; ++runda) {
        Czas c[6];
        for (int i = 0; i < 6; ++i) {
            switch (runda % 2 == 0 ? i : 5 - i) {
            case 0: c[0] = czas(b, kontaOkresy); break;
            case 1: c[1] = czas(b, {QStringLiteral("SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(-1, -1, NULL)")}, &p.iWierszeSynt); break;
            case 2: c[2] = czas(b, {QStringLiteral("SELECT * FROM JV_OBROTY_ANALITYCZNYCH(-1, -1, NULL)")}, &p.iWierszeAnal); break;
            case 3: c[3] = czas(b, konta); break;
            case 4: c[4] = czas(b, {QStringLiteral("SELECT * FROM JV_SALDA_KONT_SYNTETYCZNYCH(-1, -1, NULL)")}, &p.iWierszeSaldSynt); break;
            case 5: c[5] = czas(b, {QStringLiteral("SELECT * FROM JV_SALDA_KONT_ANALITYCZNYCH(-1, -1, NULL)")}, &p.iWierszeSaldAnal); break;
            }
        }
        p.kontaOkresy.push_back(c[0]);
        p.synt.push_back(c[1]);
        p.anal.push_back(c[2]);
        p.konta.push_back(c[3]);
        p.saldaSynt.push_back(c[4]);
        p.saldaAnal.push_back(c[5]);
    }
    b.zatwierdz();
    QElapsedTimer t;
    t.start();
    {
        fb::Sql s(&b.db, &b.tr);
        s.setSql(QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(12)"));
        s.execQuery();
        p.iStanKont = s.open() && !s.eof() ? s.field(0).asInteger() : 0;
        s.close();
        b.zatwierdz();
    }
    p.dStanKont = t.nsecsElapsed() / 1e9;
    return p;
}

struct Zamkniecie {
    double dCzas = 0, dProcesor = 0;
    int iNumery = 0, iDekrety = 0;
};

// Closes the opening balance (empty, numbering declined), then times the close of January with
// its journal numbers and the account states rebuilt, as the administrator's window runs it.
Zamkniecie zamknijStyczen(Baza &b)
{
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        // The only question is the opening balance's numbering: declined. Errors go to stderr.
        if (ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No))
            return ui::MessageBox::Button::No;
        if (box.icon == ui::MessageBox::Icon::Error)
            std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });
    Zamkniecie z;
    CJVAdmin admin(nullptr, &b.db, &b.tr);
    const QDateTime data(QDate(2010, 2, 1), QTime(0, 0));
    if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), data) != 1)
        throw std::runtime_error("the opening balance was not closed");
    {
        fb::Sql s(&b.db, &b.tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_OKRESU = 1"));
        s.execQuery();
        z.iDekrety = s.field(0).asInteger();
        s.close();
    }
    QElapsedTimer t;
    t.start();
    const double p0 = procesor();
    z.iNumery = admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), data);
    z.dCzas = t.nsecsElapsed() / 1e9;
    z.dProcesor = procesor() - p0;
    if (z.iNumery != z.iDekrety)
        throw std::runtime_error("January was not closed");
    return z;
}

std::vector<double> sekundy(const std::vector<Czas> &c, bool bProcesor)
{
    std::vector<double> v;
    for (const Czas &x : c)
        v.push_back(bProcesor ? x.dProcesor : x.dSciana);
    return v;
}

std::vector<double> ilorazy(const std::vector<Czas> &a, const std::vector<Czas> &b, bool bProcesor)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        v.push_back(bProcesor ? a[i].dProcesor / b[i].dProcesor : a[i].dSciana / b[i].dSciana);
    return v;
}

void wypisz(int dekrety, const Pomiar &p)
{
    std::printf("%d postings, whole year, medians of %zu paired rounds (lowest-highest), wall-clock s / processor s:\n",
                dekrety, p.synt.size());
    auto czasy = [](const std::vector<Czas> &c) {
        return bench::tekst(bench::rozrzut(sekundy(c, false))) + " / " + bench::tekst(bench::rozrzut(sekundy(c, true)));
    };
    std::printf("  bare sums by account: %s\n", czasy(p.konta).c_str());
    std::printf("  bare sums by account and period: %s\n", czasy(p.kontaOkresy).c_str());
    auto wiersz = [&](const char *nazwa, const std::vector<Czas> &c, int wiersze) {
        std::printf("  %s (%d rows): %s\n    x by account and period %s / %s\n    x by account %s / %s\n", nazwa, wiersze,
                    czasy(c).c_str(), bench::tekst(bench::rozrzut(ilorazy(c, p.kontaOkresy, false))).c_str(),
                    bench::tekst(bench::rozrzut(ilorazy(c, p.kontaOkresy, true))).c_str(),
                    bench::tekst(bench::rozrzut(ilorazy(c, p.konta, false))).c_str(),
                    bench::tekst(bench::rozrzut(ilorazy(c, p.konta, true))).c_str());
    };
    wiersz("JV_OBROTY_SYNTETYCZNYCH", p.synt, p.iWierszeSynt);
    wiersz("JV_OBROTY_ANALITYCZNYCH", p.anal, p.iWierszeAnal);
    wiersz("JV_SALDA_KONT_SYNTETYCZNYCH", p.saldaSynt, p.iWierszeSaldSynt);
    wiersz("JV_SALDA_KONT_ANALITYCZNYCH", p.saldaAnal, p.iWierszeSaldAnal);
    std::printf("  JV_STANKONT_GENERUJ(12): %.3f s (%d rows)\n", p.dStanKont, p.iStanKont);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Turnover and balance procedures over a generated year against bare sums, at a tenth and at the full size.",
                                    {{"postings", "postings of the year", 1000000}}, false, 5});
    const int rundy = start.rounds();
    const int iDokumenty = std::max(10, start.number(0) / kNaDokument);
    const int iDekrety = iDokumenty * kNaDokument;
    const QString folder = start.folder();
    bench::przygotuj(folder);
    const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
    WynikInstalacji inst;
    if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
        return 1;
    std::printf("company database: %s\n", qPrintable(inst.sBazaFirmy));

    try {
        Baza b(inst.sBazaFirmy);
        planKont(b);
        const int iDziesiata = std::max(1, iDokumenty / 10);
        QElapsedTimer t;
        t.start();
        dokumenty(b, 0, iDziesiata, 0, true);
        const double dLadowanie1 = t.nsecsElapsed() / 1e9;
        const Pomiar maly = zmierz(b, rundy);
        t.restart();
        dokumenty(b, iDziesiata, iDokumenty, 0, true);
        const double dLadowanie2 = t.nsecsElapsed() / 1e9;
        const Pomiar duzy = zmierz(b, rundy);
        const Zamkniecie styczen = zamknijStyczen(b);

        std::printf("generator: %d postings in %d documents, %d analytic accounts under %d synthetic ones, "
                    "%.1f s (%.0f postings/s)\n",
                    iDekrety, iDokumenty, kAnalityczne, kSyntetyczne, dLadowanie1 + dLadowanie2,
                    iDekrety / (dLadowanie1 + dLadowanie2));
        wypisz(iDziesiata * kNaDokument, maly);
        wypisz(iDekrety, duzy);
        auto mediana = [](const std::vector<Czas> &c) { return bench::rozrzut(sekundy(c, true)).mediana; };
        std::printf("growth from %d to %d postings (x%.1f), median processor time: synthetic x%.2f, analytic x%.2f, bare sums "
                    "by account and period x%.2f; states x%.2f\n",
                    iDziesiata * kNaDokument, iDekrety, double(iDokumenty) / iDziesiata, mediana(duzy.synt) / mediana(maly.synt),
                    mediana(duzy.anal) / mediana(maly.anal), mediana(duzy.kontaOkresy) / mediana(maly.kontaOkresy),
                    duzy.dStanKont / maly.dStanKont);
        std::printf("close of January, %d postings: %.3f s, processor %.3f s (%d journal numbers, the account states "
                    "rebuilt, one commit)\n",
                    styczen.iDekrety, styczen.dCzas, styczen.dProcesor, styczen.iNumery);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
