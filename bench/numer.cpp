// The next document number of a code: the search and a new document through iDodajDokumentJV
// with number -1, with 1,000 documents of the code and again with 200,000, on a database
// writing as an installation does (forced writes on). The first search of a session reads the
// code's numbers up to the first gap; every later one goes on from there.
// Usage: bench_numer [small] [large] [--folder F]   (defaults: 1000 200000)
#include "dokumentyjv.h"
#include "sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Pomiar {
    double pierwsze = 0, szukanie = 0, dokument = 0;
    int numer = 0;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Pomiar zmierz(int iPowtorzenia)
{
    Pomiar p;
    QElapsedTimer t;
    t.start();
    p.numer = dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 5, 3);
    p.pierwsze = t.nsecsElapsed() / 1e6;
    std::vector<double> szukanie, dokument;
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    for (int i = 0; i < iPowtorzenia; ++i) {
        t.restart();
        dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 5, 3);
        szukanie.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString()) < 0)
            return {};
        dokument.push_back(t.nsecsElapsed() / 1e6);
    }
    p.szukanie = mediana(szukanie);
    p.dokument = mediana(dokument);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int iMalo = 1000, iDuzo = 200000;
    QString folder;
    const std::vector<int> liczby = bench::argumenty(argc, argv, &folder);
    if (liczby.size() > 0)
        iMalo = liczby[0];
    if (liczby.size() > 1)
        iDuzo = std::max(iMalo, liczby[1]);
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    dmFinanse->bNumerRdok = true;
    dmFinanse->bNumerOkres = false;
    constexpr int kPowtorzenia = 21;

    bench::dokumenty(0, iMalo);
    // Forced writes on for what is measured, as an installation has them.
    dmMain->tsnGlowna->commit();
    dmMain->dbGlowna->close();
    const bool bSync = QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync"),
                                                                  QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                                  sesja.sBazaFirmy}) == 0;
    dmMain->dbGlowna->open();
    dmMain->tsnGlowna->start();
    const Pomiar malo = zmierz(kPowtorzenia);
    bench::dokumenty(iMalo + kPowtorzenia, iDuzo + kPowtorzenia);
    const Pomiar duzo = zmierz(kPowtorzenia);

    std::printf("forced writes %s\n", bSync ? "on" : "OFF (gfix failed)");
    std::printf("next number of code 5 (median of %d), first search of the session / later search / new document:\n",
                kPowtorzenia);
    std::printf("  %d documents: %.2f ms / %.2f ms / %.2f ms (number %d)\n", iMalo, malo.pierwsze, malo.szukanie,
                malo.dokument, malo.numer);
    std::printf("  %d documents: %.2f ms / %.2f ms / %.2f ms (number %d)\n", iDuzo, duzo.pierwsze, duzo.szukanie,
                duzo.dokument, duzo.numer);
    const double dCzynnik = malo.szukanie > 0 ? duzo.szukanie / malo.szukanie : 0.0;
    const double dCzynnikDok = malo.dokument > 0 ? duzo.dokument / malo.dokument : 0.0;
    std::printf("factor: search %.2f, new document %.2f (goal within 2)\n", dCzynnik, dCzynnikDok);
    return dCzynnik <= 2 && dCzynnikDok <= 2 ? 0 : 2;
}
