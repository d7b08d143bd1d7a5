// The year presentations over a generated year of postings (the turnover bench's generator:
// 2,060 accounts, ten postings a document, twelve months), at 10,000 and at 1,000,000 postings,
// each in its own company database: the months up to November closed by the administration
// engine (journal numbers, account states), then December closed too. For period 12 the four
// presentation procedures and the fast one of one synthetic account with its accounts against one
// bare GROUP BY of the year's postings by account, both sides, by a natural scan; every row
// fetched, best of three rounds.
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include "ledger/core/cjvadmin.h"

#include <fb/sql.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

using namespace rok;

double procesor()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Czas {
    double dSciana = 1e9, dProcesor = 1e9;
    int iWiersze = 0;
};

Czas czas(Baza &b, const QStringList &zapytania)
{
    QElapsedTimer t;
    t.start();
    const double p0 = procesor();
    Czas c;
    for (const QString &z : zapytania) {
        fb::Sql s(&b.db, &b.tr);
        s.setSql(z);
        s.execQuery();
        while (s.open() && !s.eof()) {
            ++c.iWiersze;
            s.next();
        }
        s.close();
    }
    c.dSciana = t.nsecsElapsed() / 1e9;
    c.dProcesor = procesor() - p0;
    return c;
}

const char *const kNazwy[] = {"bare GROUP BY of the year's postings", "JV_PREZENTACJA_STAN_ROK(12, -1, NULL)",
                              "JV_PREZENTACJA_FAST(0, 12, -1, -1)", "JV_PREZENTACJA_AGR(12, -1, NULL, 0, 0, NULL)",
                              "JV_PREZENTACJA_AGR_FAST(12, -1, -1, NULL, 0, 0, NULL, 0)",
                              "JV_PREZENTACJA_FAST(first synthetic, 12, -1, -1), its 34 accounts"};

const QList<QStringList> &zapytania()
{
    static const QList<QStringList> z = {
        {QStringLiteral("SELECT ID_KONTO_WN + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"),
         QStringLiteral("SELECT ID_KONTO_MA + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1")},
        {QStringLiteral("SELECT * FROM JV_PREZENTACJA_STAN_ROK(12, -1, NULL)")},
        {QStringLiteral("SELECT * FROM JV_PREZENTACJA_FAST(0, 12, -1, -1)")},
        {QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(12, -1, NULL, 0, 0, NULL)")},
        {QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR_FAST(12, -1, -1, NULL, 0, 0, NULL, 0)")},
        {QStringLiteral("SELECT * FROM JV_PREZENTACJA_FAST(%1, 12, -1, -1)").arg(kPierwszeKonto)}};
    return z;
}

// Best of three rounds, each round every statement once.
std::vector<Czas> zmierz(Baza &b)
{
    std::vector<Czas> wynik(zapytania().size());
    for (int runda = 0; runda < 3; ++runda)
        for (int i = 0; i < zapytania().size(); ++i) {
            const Czas c = czas(b, zapytania()[i]);
            wynik[i].dSciana = std::min(wynik[i].dSciana, c.dSciana);
            wynik[i].dProcesor = std::min(wynik[i].dProcesor, c.dProcesor);
            wynik[i].iWiersze = c.iWiersze;
        }
    b.zatwierdz();
    return wynik;
}

struct Rok {
    int iDekrety = 0;
    double dZamkniecia = 0;
    std::vector<Czas> grudzienOtwarty, wszystkieZamkniete;
};

Rok zmierzRok(const QString &folder, int iDekrety)
{
    bench::przygotuj(folder);
    const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
    WynikInstalacji inst;
    if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
        throw std::runtime_error("no installation");
    Rok r;
    Baza b(inst.sBazaFirmy);
    planKont(b);
    const int iDokumenty = std::max(12, iDekrety / kNaDokument);
    r.iDekrety = iDokumenty * kNaDokument;
    dokumenty(b, 0, iDokumenty, iDokumenty / 12);
    CJVAdmin admin(nullptr, &b.db, &b.tr);
    QElapsedTimer t;
    t.start();
    // The opening balance and January to November; then December apart.
    for (int m = 0; m <= 11; ++m)
        if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), QDateTime(QDate(2010, 12, 31), QTime(0, 0))) < (m > 0 ? 1 : 0))
            throw std::runtime_error("a month was not closed");
    r.dZamkniecia = t.nsecsElapsed() / 1e9;
    r.grudzienOtwarty = zmierz(b);
    if (admin.iZamknijMiesiac(nullptr, QStringLiteral("BENCH"), QDateTime(QDate(2010, 12, 31), QTime(0, 0))) <= 0)
        throw std::runtime_error("December was not closed");
    r.wszystkieZamkniete = zmierz(b);
    return r;
}

void wypisz(const char *tytul, const std::vector<Czas> &c)
{
    std::printf("  %s (wall-clock s / processor s, rows; x the bare GROUP BY by processor time):\n", tytul);
    for (size_t i = 0; i < c.size(); ++i)
        std::printf("    %s: %.3f / %.3f, %d rows, x %.3f\n", kNazwy[i], c[i].dSciana, c[i].dProcesor, c[i].iWiersze,
                    c[i].dProcesor / std::max(1e-6, c[0].dProcesor));
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The year presentations over a generated year against a bare GROUP BY, at two sizes.",
                                    {{"small", "postings of the small year", 10000}, {"large", "postings of the large year", 1000000}}});
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        // The closes ask whether to number the opening balance: declined; errors go to stderr.
        if (ui::MessageBox::contains(box.buttons, ui::MessageBox::Button::No))
            return ui::MessageBox::Button::No;
        if (box.icon == ui::MessageBox::Icon::Error)
            std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });
    const std::vector<int> liczby{start.number(0), start.number(1)};
    const QString folder = start.folder();
    try {
        std::vector<Rok> lata;
        for (size_t i = 0; i < 2; ++i)
            lata.push_back(zmierzRok(QDir(folder).filePath(QStringLiteral("rok%1").arg(i)), liczby[i]));
        for (const Rok &r : lata) {
            std::printf("%d postings, the months to November closed in %.1f s:\n", r.iDekrety, r.dZamkniecia);
            wypisz("December open", r.grudzienOtwarty);
            wypisz("every month closed", r.wszystkieZamkniete);
        }
        std::printf("growth x%.0f postings, every month closed, processor time:\n",
                    double(lata[1].iDekrety) / lata[0].iDekrety);
        for (size_t i = 0; i < size_t(zapytania().size()); ++i)
            std::printf("  %s: x %.2f\n", kNazwy[i],
                        lata[1].wszystkieZamkniete[i].dProcesor / std::max(1e-6, lata[0].wszystkieZamkniete[i].dProcesor));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
