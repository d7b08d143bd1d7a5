// Settlement printouts over many accounts, at 500 accounts with 10,000 items and at 5,000 with
// 100,000 (twenty open items an account, every account with a balance): the balance
// confirmations of every account laid out into pages, in paired rounds (each round logs in on
// both installations in turn, the order alternating, and lays the letters out twice on each,
// the faster counting), with the pages the engine read and fetched for them; and every
// account's open items (W105) laid out and written to PDF (once; pages a second and the memory
// it took).
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "printouts/crep.h"
#include "printouts/formularze.h"
#include "printouts/tfrmwydruk.h"

#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

struct Wynik {
    int strony = 0;
    qint64 odczyty = 0, pobrania = 0;
    double pdf = 0;
    int stronyPdf = 0;
    double mb = 0;
};

// The process's resident and peak resident memory, in MB.
double pamiec(const char *pole)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(pole))
            return l.mid(int(qstrlen(pole))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Pages the session's connection read from the file and fetched from its cache so far.
std::pair<qint64, qint64> strony()
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    std::pair<qint64, qint64> w;
    {
        auto s = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral(
            "SELECT i.MON$PAGE_READS, i.MON$PAGE_FETCHES FROM MON$ATTACHMENTS a JOIN MON$IO_STATS i "
            "ON i.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        w = {s->field(0).asInt64(), s->field(1).asInt64()};
    }
    tr.commit();
    return w;
}

// The accounts' open items as the balances window lists them; with `przebiegi` above 1 the
// whole list that many times over, one pass after another.
std::unique_ptr<fb::Query> listaKont(int przebiegi = 1)
{
    auto lista = std::make_unique<fb::Query>(dmMain->dbGlowna, dmMain->tsnGlowna);
    if (przebiegi <= 1)
        lista->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1) ORDER BY KONTO"));
    else
        lista->setSql(QStringLiteral("WITH RECURSIVE P (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM P WHERE N < %1) "
                                     "SELECT W.* FROM P CROSS JOIN JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1) W ORDER BY P.N, W.KONTO")
                          .arg(przebiegi));
    lista->open();
    return lista;
}

// A new installation in `folder` with `n` items on n / 20 accounts; W105 to PDF measured once.
// The session is logged out again.
bool przygotujBaze(const QString &folder, int n, bench::Sesja *s, Wynik *w)
{
    if (!bench::zaloguj(folder, s))
        return false;
    fb::Database &db = *dmMain->dbGlowna;
    fb::Transaction &tr = *dmMain->tsnGlowna;
    const int iKont = n / 20;
    fb::executeImmediate(db, tr, QStringLiteral(
        "EXECUTE BLOCK (K INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; DECLARE VARIABLE S INTEGER; BEGIN "
        "  S = GEN_ID(GEN_JV_PLANKONT_ID, 1); "
        "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
        "  VALUES (:S, 0, 1, 'Rozrachunki', '209', '209', 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
        "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
        "  VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, 'Kasa', '139', '139', 0, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
        "  WHILE (I < K) DO BEGIN "
        "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA, SLOWNIK_ID) "
        "    VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), :S, 0, 'Konto ' || :I, '209-' || LPAD(:I, 5, '0'), LPAD(:I, 5, '0'), 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP, NULL); "
        "    I = I + 1; END END"), {iKont});
    tr.commitRetaining();
    constexpr int kPaczka = 5000;
    for (int od = 0; od < n; od += kPaczka) {
        fb::executeImmediate(db, tr, QStringLiteral(
            "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, K INTEGER = ?) AS "
            "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE DOK INTEGER; DECLARE VARIABLE KONTO VARCHAR(20); "
            "DECLARE VARIABLE KID INTEGER; DECLARE VARIABLE KASA INTEGER; BEGIN "
            "  SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '139' INTO :KASA; "
            "  I = OD; WHILE (I < DO_N) DO BEGIN "
            "    IF (MOD(I, 100) = 0) THEN BEGIN DOK = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
            "      INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
            "        DATA_WPROWADZENIA, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (:DOK, 3, 5, 'PS/' || LPAD(:I / 100, 6, '0'), :DOK, '0', "
            "        :I / 100 + 1, DATE '2010-03-10', DATE '2010-03-10', 0, 'BENCH', DATE '2010-03-10'); END "
            "    KONTO = '209-' || LPAD(MOD(I, :K), 5, '0'); "
            "    SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = :KONTO INTO :KID; "
            "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
            "      DATA_OP_GOSP, DATA_PLATNOSCI, NR_RACH, DODAL, DATA_DODANIA) "
            "    VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), :DOK, 3, MOD(:I, 100) + 1, 'Dekret', :KID, :KONTO, :KASA, '139', "
            "      10 + MOD(:I, 997), DATE '2010-03-01' + MOD(:I, 28), DATE '2010-03-15' + MOD(:I, 28), 'FV/' || (:I / 2), "
            "      'BENCH', DATE '2010-03-10'); "
            "    I = I + 1; END END"), {od, std::min(n, od + kPaczka), iKont});
        tr.commitRetaining();
    }
    CRep modul;
    auto lista = listaKont();
    {
        const double przed = pamiec("VmRSS:");
        lista->close();
        lista->open();
        ArgumentyWydruku a;
        a.query = lista.get();
        std::unique_ptr<TfrmWydruk> f(utworzFormularz(QStringLiteral("Tfrm105"), a));
        QStringList linie{QStringLiteral("0"), QStringLiteral("31-12-2010"), QStringLiteral("2010-12-31"), QStringLiteral("0"),
                          QStringLiteral("PARAMS_END")};
        f->vPodstawParametry(&linie);
        QElapsedTimer t;
        t.start();
        report::PageStore store;
        report::Engine(*f->rep(), store).run();
        QString blad;
        if (!report::exportPages(store, report::ExportFormat::Pdf, QDir(folder).filePath(QStringLiteral("w105.pdf")), &blad))
            std::fprintf(stderr, "%s\n", qPrintable(blad));
        w->pdf = t.nsecsElapsed() / 1e9;
        w->stronyPdf = store.count();
        w->mb = pamiec("VmHWM:") - przed;
    }
    lista.reset();
    s->dane.reset();
    return true;
}

// The confirmations of every account laid out into pages on the installation, the faster of
// two runs in one login: seconds, pages, and the engine's page reads and fetches of that run.
bool potwierdzenia(bench::Sesja *s, double *sekundy, Wynik *w, int przebiegi = 1)
{
    if (!bench::zalogujPonownie(s))
        return false;
    {
        CRep modul;
        auto lista = listaKont(przebiegi);
        *sekundy = 1e30;
        for (int runda = 0; runda < 2; ++runda) {
            ArgumentyWydruku a;
            a.query = lista.get();
            std::unique_ptr<TfrmWydruk> f(utworzFormularz(QStringLiteral("Tfrm109"), a));
            QStringList linie{QStringLiteral("0"), QStringLiteral("31-12-2010"), QStringLiteral("2010-12-31"), QStringLiteral("0"),
                              QStringLiteral("PARAMS_END")};
            // The question of the day is left unanswered: as at the program date.
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->done(2);
            });
            f->vPodstawParametry(&linie);
            const auto przed = strony();
            QElapsedTimer t;
            t.start();
            report::PageStore store;
            report::Engine(*f->rep(), store).run();
            const double sek = t.nsecsElapsed() / 1e9;
            const auto po = strony();
            if (sek < *sekundy) {
                *sekundy = sek;
                w->odczyty = po.first - przed.first;
                w->pobrania = po.second - przed.second;
            }
            w->strony = store.count();
        }
    }
    s->dane.reset();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Balance confirmations of every settlement account and the open-item printout at two sizes.",
                                    {{"small", "settlement items of the small installation", 10000},
                                     {"large", "settlement items of the large installation", 100000}},
                                    false, 5});
    const int rundy = start.rounds();
    const std::vector<int> n{start.number(0), start.number(1)};
    const QString folder = start.folder();
    bench::Sesja sesje[2];
    Wynik w[2];
    for (int i = 0; i < 2; ++i)
        if (!przygotujBaze(QDir(folder).filePath(QStringLiteral("n%1").arg(n[i])), n[i], &sesje[i], &w[i]))
            return 1;
    // The yardstick: the small installation's letters as many times over as the large one has
    // accounts more, so the same number of pages from the smaller database.
    const int przebiegi = std::max(1, n[1] / std::max(1, n[0]));
    Wynik wMiara;
    std::vector<double> czasy[3], ilorazy, ilorazyMiary;
    for (int runda = 0; runda < rundy; ++runda) {
        double c[3] = {0, 0, 0};
        for (int j = 0; j < 3; ++j) {
            const int k = runda % 2 == 0 ? j : 2 - j;
            if (!(k == 2 ? potwierdzenia(&sesje[0], &c[2], &wMiara, przebiegi) : potwierdzenia(&sesje[k], &c[k], &w[k])))
                return 1;
        }
        std::printf("round %d: %.3f s at %d items, %.3f s at %d (%.2f); %.3f s for the small one %d times over (%.2f)\n", runda + 1,
                    c[0], n[0], c[1], n[1], c[1] / c[0], c[2], przebiegi, c[1] / c[2]);
        std::fflush(stdout);
        for (int k = 0; k < 3; ++k)
            czasy[k].push_back(c[k]);
        ilorazy.push_back(c[1] / c[0]);
        ilorazyMiary.push_back(c[1] / c[2]);
    }
    std::printf("\n%d paired rounds, medians (lowest-highest)\n", rundy);
    std::printf("| figure | %d accounts, %d items | %d accounts, %d items | factor |\n|---|---|---|---|\n", n[0] / 20, n[0],
                n[1] / 20, n[1]);
    std::printf("| confirmations (W109) laid out, %d / %d pages | %s s | %s s | %s |\n", w[0].strony, w[1].strony,
                bench::tekst(bench::rozrzut(czasy[0])).c_str(), bench::tekst(bench::rozrzut(czasy[1])).c_str(),
                bench::tekst(bench::rozrzut(ilorazy), "%.2f").c_str());
    std::printf("| the small one's letters %d times over, %d pages: the large one against it | %s s | | %s |\n", przebiegi,
                wMiara.strony, bench::tekst(bench::rozrzut(czasy[2])).c_str(), bench::tekst(bench::rozrzut(ilorazyMiary), "%.2f").c_str());
    std::printf("| pages the confirmations read from the file / fetched | %lld / %lld | %lld / %lld | %.2f / %.2f |\n",
                w[0].odczyty, w[0].pobrania, w[1].odczyty, w[1].pobrania, double(w[1].odczyty) / std::max<qint64>(1, w[0].odczyty),
                double(w[1].pobrania) / std::max<qint64>(1, w[0].pobrania));
    std::printf("| every account's open items (W105) to PDF | %.3f s, %d pages, %.1f pages/s | %.3f s, %d pages, %.1f pages/s | %.2f |\n",
                w[0].pdf, w[0].stronyPdf, w[0].stronyPdf / w[0].pdf, w[1].pdf, w[1].stronyPdf, w[1].stronyPdf / w[1].pdf,
                (w[1].stronyPdf / w[1].pdf) / (w[0].stronyPdf / w[0].pdf));
    std::printf("| memory taken by W105 (peak above the start) | %.1f MB | %.1f MB | |\n", w[0].mb, w[1].mb);
    return 0;
}
