// The next document number of a code: the search and a new document through iDodajDokumentJV
// with number -1, with 1,000 documents of the code and again with 200,000, on a database
// writing as an installation does (forced writes on): the first search after the documents
// came in without a search, later searches, and the search after a document in the middle was
// deleted, which must give its number.
#include "start.h"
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
    double pierwsze = 0, szukanie = 0, dokument = 0, poUsunieciu = 0;
    int numer = 0, numerPoUsunieciu = 0, usuniety = 0;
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
    // A gap opened in the middle is the next number; the document then fills it again. Each
    // round deletes another number, so no round finds what the previous one left.
    int iNajwyzszy = 0;
    {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT MAX(INDEKS_RDOK) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5"));
        iNajwyzszy = s->field(0).asInteger();
    }
    std::vector<double> poUsunieciu;
    p.usuniety = p.numerPoUsunieciu = iNajwyzszy / 2;
    for (int i = 0; i < iPowtorzenia; ++i) {
        const int iUsuniety = iNajwyzszy / 2 + i * 7;
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                             QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND INDEKS_RDOK = ?"), {iUsuniety});
        dmMain->tsnGlowna->commit();
        t.restart();
        const int iDany = dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 5, 3);
        poUsunieciu.push_back(t.nsecsElapsed() / 1e6);
        if (iDany != iUsuniety) {
            p.usuniety = iUsuniety;
            p.numerPoUsunieciu = iDany;
        }
        if (dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString()) < 0)
            return {};
    }
    p.poUsunieciu = mediana(poUsunieciu);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The next document number of a code with few and with many documents of the code.",
                                    {{"small", "documents of the code first", 1000}, {"large", "documents of the code then", 200000}}});
    const int iMalo = start.number(0), iDuzo = std::max(iMalo, start.number(1));
    const QString folder = start.folder();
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
    std::printf("next number of code 5 (median of %d), first search / later search / new document / search after a "
                "deletion:\n", kPowtorzenia);
    for (const auto &[ile, p] : {std::pair{iMalo, malo}, std::pair{iDuzo, duzo}})
        std::printf("  %d documents: %.2f ms / %.2f ms / %.2f ms / %.2f ms (number %d; %d deleted, %d given%s)\n", ile,
                    p.pierwsze, p.szukanie, p.dokument, p.poUsunieciu, p.numer, p.usuniety, p.numerPoUsunieciu,
                    p.usuniety == p.numerPoUsunieciu ? ", each round" : "");
    auto czynnik = [](double a, double b) { return a > 0 ? b / a : 0.0; };
    const double dCzynnik = czynnik(malo.szukanie, duzo.szukanie);
    const double dCzynnikDok = czynnik(malo.dokument, duzo.dokument);
    const double dCzynnikPierwsze = czynnik(malo.pierwsze, duzo.pierwsze);
    const double dCzynnikUsun = czynnik(malo.poUsunieciu, duzo.poUsunieciu);
    std::printf("factor: first search %.2f, search %.2f, new document %.2f, after a deletion %.2f (goal within 2)\n",
                dCzynnikPierwsze, dCzynnik, dCzynnikDok, dCzynnikUsun);
    const bool bNumery = malo.numerPoUsunieciu == malo.usuniety && duzo.numerPoUsunieciu == duzo.usuniety;
    if (!bNumery)
        std::printf("the deleted number was NOT given\n");
    return bNumery && dCzynnik <= 2 && dCzynnikDok <= 2 && dCzynnikPierwsze <= 2 && dCzynnikUsun <= 2 ? 0 : 2;
}
