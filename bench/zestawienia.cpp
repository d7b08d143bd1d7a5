// The evaluation of a statement set over the balance rows of one period, at two chart sizes:
// the rows indexed once, then every algorithm's components summed by mask and its formula
// evaluated. The database call itself is the presentation procedure's (bench_obroty).

#include "start.h"
#include "statements/procedurki.h"
#include "statements/wzor.h"

#include "pomiar.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace {

struct Skladnik {
    QString maska;
    // Looked up from the two-letter code while the set is built, so the timed sums work with a
    // plain index.
    int kolumna;
};
// The order of skladniki matters: raz numbers the components from 1, and the formula refers to
// them by that number.
struct Algorytm {
    std::vector<Skladnik> skladniki;
    zestawienia::Wzor wzor;
};

// 126 algorithms as a balance sheet has them: three account components over synthetic
// beginnings (one with a wildcard) and a formula over them.
std::vector<Algorytm> zestaw()
{
    std::vector<Algorytm> wynik;
    const char *kody[] = {"KW", "KM", "NW", "NM", "SW", "SM"};
    for (int i = 0; i < 126; ++i) {
        Algorytm a;
        for (int k = 0; k < 3; ++k) {
            // Always 0 to 59, the same sixty beginnings, 100 to 690, that raz gives its accounts.
            // For i = 10 the three values are 10, 23 and 36, so the masks are 200, 330 and 460-*1.
            const int synt = (i * 7 + k * 13) % 60;
            QString maska = QStringLiteral("%1").arg(100 + synt * 10);
            if (k == 2)
                maska += QStringLiteral("-*1");
            // The codes rotate with i and k: algorithm 4 takes SW, SM and, wrapping round, KW.
            a.skladniki.push_back({maska, zestawienia::Salda::iKolumna(QString::fromLatin1(kody[(i + k) % 6]))});
        }
        zestawienia::BladWzoru blad;
        // Parsed here, outside the clock, so a round pays for evaluating formulas but not for
        // reading them.
        a.wzor = std::move(*zestawienia::Wzor::parsuj(QStringLiteral("(K001-K002)+K003*2/3"), &blad));
        wynik.push_back(std::move(a));
    }
    return wynik;
}

// One timed run over a chart of konta accounts, in milliseconds. The sum of all formula results
// goes out through kontrolna, so the work has a visible result that can be compared between
// rounds.
double raz(int konta, const std::vector<Algorytm> &algorytmy, sys::Decimal &kontrolna)
{
    // The fixed seed gives a size the same rows in the same shuffled order in every round, so its
    // check sum has to repeat.
    std::mt19937 los(42);
    std::vector<std::pair<QString, std::array<sys::Decimal, zestawienia::kLiczbaKolumn>>> wiersze;
    wiersze.reserve(std::size_t(konta));
    for (int i = 0; i < konta; ++i) {
        std::array<sys::Decimal, zestawienia::kLiczbaKolumn> k;
        for (auto &d : k)
            d = sys::Decimal(std::int64_t(los() % 10'000'000), 2);
        // Account 125 becomes 150-00003: 125 % 60 = 5 picks the beginning, 125 / 60 + 1 = 3 the
        // analytic number. More accounts therefore mean more analytics under the same beginnings:
        // 8 or 9 each at 500 accounts, 83 or 84 at 5000.
        wiersze.push_back({QStringLiteral("%1-%2").arg(100 + (i % 60) * 10).arg(i / 60 + 1, 5, 10, QLatin1Char('0')), k});
    }
    std::shuffle(wiersze.begin(), wiersze.end(), los);

    // Started once the rows exist, so generating and shuffling them stay out of the result.
    const auto t0 = std::chrono::steady_clock::now();
    zestawienia::Salda salda;
    for (const auto &[konto, k] : wiersze)
        salda.dodaj(konto, k);
    // Runs once, between the last row added and the first sum asked for.
    salda.uporzadkuj();
    sys::Decimal suma(0, 4);
    for (const Algorytm &a : algorytmy) {
        // A fresh map for each algorithm, so no component carries over from the one before.
        std::map<int, sys::Decimal> w;
        int n = 0;
        for (const Skladnik &s : a.skladniki)
            w[++n] = salda.suma(s.maska, s.kolumna);
        zestawienia::BladWzoru blad;
        // A formula that yields no value adds nothing to the check sum and does not stop the run.
        if (auto v = a.wzor.oblicz([&](int i) { return w[i]; }, &blad))
            suma += *v;
    }
    const auto t1 = std::chrono::steady_clock::now();
    kontrolna = suma;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The evaluation of a statement set by account masks at two chart sizes.",
                                    {{"small", "accounts of the small chart", 500}, {"large", "accounts of the large chart", 5000}},
                                    false, 5, {}, false},
                       bench::Application::Core);
    const int maly = start.number(0), duzy = start.number(1), rundy = start.rounds();
    // Built once and shared read-only by both sizes, so they evaluate identical formulas.
    const std::vector<Algorytm> algorytmy = zestaw();
    std::vector<double> a, b, iloraz;
    for (int r = 0; r < rundy; ++r) {
        sys::Decimal ka, kb;
        double ta = 0, tb = 0;
        // Alternating order, so neither size always runs on a warm cache.
        if (r % 2) {
            tb = raz(duzy, algorytmy, kb);
            ta = raz(maly, algorytmy, ka);
        } else {
            ta = raz(maly, algorytmy, ka);
            tb = raz(duzy, algorytmy, kb);
        }
        a.push_back(ta);
        b.push_back(tb);
        iloraz.push_back(tb / ta);
        std::printf("round %d: %d accounts %.3f ms, %d accounts %.3f ms, ratio %.2f (check %s / %s)\n", r + 1, maly, ta,
                    duzy, tb, tb / ta, qPrintable(ka.toString()), qPrintable(kb.toString()));
    }
    std::printf("%d accounts: %s ms\n", maly, bench::tekst(bench::rozrzut(a)).c_str());
    std::printf("%d accounts: %s ms\n", duzy, bench::tekst(bench::rozrzut(b)).c_str());
    // With the default sizes the large chart has ten times the accounts, so a ratio of 10 is
    // growth in proportion to the chart. The goal is only printed; the exit code does not depend
    // on it.
    std::printf("ratio: %s (goal at most 10)\n", bench::tekst(bench::rozrzut(iloraz), "%.2f").c_str());
    return 0;
}
