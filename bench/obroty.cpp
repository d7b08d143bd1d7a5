// Turnovers and balances over a year of postings: a generator fills a company database at the
// current schema with a year of booked documents (ten postings each, twelve months) over 2,000
// analytic accounts under 60 synthetic ones, in bulk with the ledger's triggers off and their
// effects written by set-based statements. The first tenth of the documents falls in January,
// the rest over February to December. Then, at a tenth of the size and at the full size, the
// turnover procedures for the whole year against the bare per-account sums of the same
// postings and the rebuild of the account states; at the full size also the close of January
// (a tenth of the postings) through the administration engine.
// Usage: bench_obroty [postings] [--folder F]   (default 1000000)
#include "rok.h"
#include "sesja.h"

#include "ledger/admin/cjvadmin.h"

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
    Czas synt, anal, goleSumy, goleSumySkan;
    double dStanKont = 0;
    int iWierszeSynt = 0, iWierszeAnal = 0, iStanKont = 0;
};

// Best of three rounds; each round runs every statement once, so a change in the machine's
// load reaches the procedures and the bare sums alike.
Pomiar zmierz(Baza &b)
{
    Pomiar p;
    for (int runda = 0; runda < 3; ++runda) {
        // The bare per-account sums of both sides, as typed (the engine walks the account's
        // index) and grouped by an expression (a natural scan and a sort).
        p.goleSumy.vNajlepszy(czas(b, {QStringLiteral("SELECT ID_KONTO_WN, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_KONTO_WN"),
                                       QStringLiteral("SELECT ID_KONTO_MA, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_KONTO_MA")}));
        p.goleSumySkan.vNajlepszy(czas(b, {QStringLiteral("SELECT ID_KONTO_WN + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"),
                                           QStringLiteral("SELECT ID_KONTO_MA + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1")}));
        p.synt.vNajlepszy(czas(b, {QStringLiteral("SELECT * FROM JV_OBROTY_SYNTETYCZNYCH(-1, -1, NULL)")}, &p.iWierszeSynt));
        p.anal.vNajlepszy(czas(b, {QStringLiteral("SELECT * FROM JV_OBROTY_ANALITYCZNYCH(-1, -1, NULL)")}, &p.iWierszeAnal));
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

void wypisz(int dekrety, const Pomiar &p)
{
    std::printf("%d postings, whole year (best of 3 rounds; wall-clock s / processor s):\n", dekrety);
    std::printf("  bare per-account sums of both sides: as typed %.3f / %.3f, by a natural scan %.3f / %.3f\n",
                p.goleSumy.dSciana, p.goleSumy.dProcesor, p.goleSumySkan.dSciana, p.goleSumySkan.dProcesor);
    auto wiersz = [&](const char *nazwa, const Czas &c, int wiersze) {
        std::printf("  %s: %.3f / %.3f (%d rows); x the natural scan %.2f / %.2f, x as typed %.2f\n", nazwa, c.dSciana,
                    c.dProcesor, wiersze, c.dSciana / p.goleSumySkan.dSciana, c.dProcesor / p.goleSumySkan.dProcesor,
                    c.dSciana / p.goleSumy.dSciana);
    };
    wiersz("JV_OBROTY_SYNTETYCZNYCH", p.synt, p.iWierszeSynt);
    wiersz("JV_OBROTY_ANALITYCZNYCH", p.anal, p.iWierszeAnal);
    std::printf("  JV_STANKONT_GENERUJ(12): %.3f s (%d rows)\n", p.dStanKont, p.iStanKont);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    const std::vector<int> liczby = bench::argumenty(argc, argv, &folder);
    int iDekrety = liczby.empty() ? 1000000 : liczby.back();
    const int iDokumenty = std::max(10, iDekrety / kNaDokument);
    iDekrety = iDokumenty * kNaDokument;
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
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
        dokumenty(b, 0, iDziesiata, iDziesiata);
        const double dLadowanie1 = t.nsecsElapsed() / 1e9;
        const Pomiar maly = zmierz(b);
        t.restart();
        dokumenty(b, iDziesiata, iDokumenty, iDziesiata);
        const double dLadowanie2 = t.nsecsElapsed() / 1e9;
        const Pomiar duzy = zmierz(b);
        const Zamkniecie styczen = zamknijStyczen(b);

        std::printf("generator: %d postings in %d documents, %d analytic accounts under %d synthetic ones, "
                    "%.1f s (%.0f postings/s)\n",
                    iDekrety, iDokumenty, kAnalityczne, kSyntetyczne, dLadowanie1 + dLadowanie2,
                    iDekrety / (dLadowanie1 + dLadowanie2));
        wypisz(iDziesiata * kNaDokument, maly);
        wypisz(iDekrety, duzy);
        std::printf("growth from %d to %d postings (x%.1f), processor time: synthetic x%.2f, analytic x%.2f, bare sums by a "
                    "natural scan x%.2f; states x%.2f\n",
                    iDziesiata * kNaDokument, iDekrety, double(iDokumenty) / iDziesiata, duzy.synt.dProcesor / maly.synt.dProcesor,
                    duzy.anal.dProcesor / maly.anal.dProcesor, duzy.goleSumySkan.dProcesor / maly.goleSumySkan.dProcesor,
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
