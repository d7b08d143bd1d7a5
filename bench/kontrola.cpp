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
#include <QProgressBar>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Settlement accounts, items, closed months, journal numbers and states, set-based with the
// triggers off, as the rules and the month close would have left them.
void uzupelnij(rok::Baza &b)
{
    const QStringList w = rok::aktywneWyzwalacze(b);
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    b.zatwierdz();
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET ROZRACHUNKOWE = 1 WHERE SYNTETYCZNE = 0 AND MOD(ID, 20) < 7 AND DODAL = 'BENCH'"));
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
    b.sql(QStringLiteral("MERGE INTO JV_DEKRETY D USING (SELECT ID, ROW_NUMBER() OVER (ORDER BY ID_OKRESU, ID) AS N FROM JV_DEKRETY "
                         "WHERE ID_OKRESU BETWEEN 1 AND 11) S ON D.ID = S.ID WHEN MATCHED THEN UPDATE SET NR_DZIENNIKA = S.N"));
    b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 11, 1, 0)"));
    b.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 12, MIESIAC_ZAMK = 11, NUMER_RDOK = 0 WHERE ID = 0"));
    b.zatwierdz();
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
    b.zatwierdz();
    fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(11)")).reset();
    b.zatwierdz();
}

double odczyt(rok::Baza &b, const QString &sql)
{
    QElapsedTimer t;
    t.start();
    auto s = fb::executeQuery(&b.db, &b.tr, sql);
    while (!s->eof())
        s->next();
    return t.nsecsElapsed() / 1e9;
}

struct Kontrola {
    const char *nazwa;
    std::function<void(CJVAdmin &, QListWidget *, QProgressBar *)> wykonaj;
    const char *wzorzec; // the bare GROUP BY over the same rows
};

const Kontrola kKontrole[] = {
    {"document sums", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaDokumentow(l, p, false); },
     "SELECT ID_DOKUMENTU, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_DOKUMENTU"},
    {"settlement items", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaRozrachunkow(l, p, false); },
     "SELECT ID_DEKRET, ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI GROUP BY ID_DEKRET, ID_KONTO"},
    {"double settlement postings", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaPodwojnychRozrachunkow(l); },
     "SELECT ID_DOKUMENTU, COUNT(*) FROM JV_DEKRETY GROUP BY ID_DOKUMENTU"},
    {"account states", [](CJVAdmin &a, QListWidget *l, QProgressBar *p) { a.vKontrolaStanuKont(l, p, false); },
     "SELECT ID_KONTO_WN, ID_OKRESU, SUM(KWOTA) FROM JV_DEKRETY GROUP BY ID_KONTO_WN, ID_OKRESU"},
    {"journal numbers", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaDziennikow(l); },
     "SELECT NR_DZIENNIKA, COUNT(*) FROM JV_DEKRETY GROUP BY NR_DZIENNIKA"},
    {"settlement keys", [](CJVAdmin &a, QListWidget *l, QProgressBar *) { a.vKontrolaKluczy(l); },
     "SELECT KLUCZ, COUNT(*) FROM JV_ROZRACHUNKI GROUP BY KLUCZ"},
};

} // namespace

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
        std::vector<std::vector<double>> mediany(rozmiary.size());
        for (std::size_t r = 0; r < rozmiary.size(); ++r) {
            WynikInstalacji inst;
            const QString miejsce = QDir(folder).filePath(QStringLiteral("rok%1").arg(r));
            if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
                return 1;
            rok::Baza b(inst.sBazaFirmy);
            rok::planKont(b);
            QElapsedTimer t;
            t.start();
            rok::dokumenty(b, 0, rozmiary[r] / rok::kNaDokument, 0, true);
            uzupelnij(b);
            auto ile = fb::executeQuery(&b.db, &b.tr, QStringLiteral("SELECT (SELECT COUNT(*) FROM JV_DEKRETY), "
                                                                     "(SELECT COUNT(*) FROM JV_ROZRACHUNKI) FROM RDB$DATABASE"));
            std::printf("\nyear of %d postings and %d items, generated in %.1f s\n", ile->field(0).asInteger(), ile->field(1).asInteger(),
                        t.nsecsElapsed() / 1e9);
            ile.reset();
            std::fflush(stdout);
            CJVAdmin admin(nullptr, &b.db, &b.tr);
            for (const Kontrola &k : kKontrole) {
                std::vector<double> czasy, wzorce, ilorazy;
                QStringList linie;
                for (int runda = 0; runda < rundy; ++runda) {
                    double c = 0, w = 0;
                    for (int i = 0; i < 2; ++i) {
                        if ((runda % 2 == 0) == (i == 0)) {
                            QListWidget lista;
                            QProgressBar pasek;
                            QElapsedTimer z;
                            z.start();
                            k.wykonaj(admin, &lista, &pasek);
                            c = z.nsecsElapsed() / 1e9;
                            linie.clear();
                            for (int j = 0; j < lista.count() && j < 3; ++j)
                                linie << lista.item(j)->text();
                        } else {
                            w = odczyt(b, QString::fromLatin1(k.wzorzec));
                        }
                    }
                    czasy.push_back(c);
                    wzorce.push_back(w);
                    ilorazy.push_back(c / w);
                }
                const bench::Rozrzut rc = bench::rozrzut(czasy);
                mediany[r].push_back(rc.mediana);
                std::printf("  %-28s %s s, bare GROUP BY %s s, ratio %s   [%s]\n", k.nazwa, bench::tekst(rc).c_str(),
                            bench::tekst(bench::rozrzut(wzorce)).c_str(), bench::tekst(bench::rozrzut(ilorazy), "%.2f").c_str(),
                            qPrintable(linie.join(QStringLiteral(" | ")).left(100)));
                std::fflush(stdout);
            }
        }
        if (rozmiary.size() > 1) {
            std::printf("\ngrowth from %d to %d postings:", rozmiary.front(), rozmiary.back());
            for (std::size_t i = 0; i < mediany.back().size(); ++i)
                std::printf(" %s × %.1f;", kKontrole[i].nazwa, mediany.back()[i] / mediany.front()[i]);
            std::printf("\n");
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
