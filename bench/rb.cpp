// The RB-28 report over a generated year (the turnover bench's chart and postings), every
// analytic account classified under one of C budget classifications (C = 100 and 1,000), every
// posting carrying its debit account's paragraph and one open settlement item, five account
// lists of forty items each. RB-28 computed without writing, every row fetched, against one
// bare GROUP BY of the year's postings by account, both sides; beside it the liabilities as
// they were read before, the settlement items' budget mode called once per classification
// (up to 100,000 postings), the report without a liabilities list, and one bare GROUP BY of
// the open items. Best of three rounds.
#include "start.h"
#include "rok.h"
#include "sesja.h"

#include <fb/sql.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using namespace rok;

double zmierz(rok::Baza &b, const QString &zapytanie, const QVariantList &parametry, int *iWiersze)
{
    double najlepszy = 1e9;
    for (int runda = 0; runda < 3; ++runda) {
        QElapsedTimer t;
        t.start();
        int n = 0;
        fb::Sql s(&b.db, &b.tr);
        s.setSql(zapytanie);
        for (int i = 0; i < parametry.size(); ++i)
            s.params()[i].setValue(parametry[i]);
        s.execQuery();
        while (s.open() && !s.eof()) {
            ++n;
            s.next();
        }
        s.close();
        najlepszy = std::min(najlepszy, t.nsecsElapsed() / 1e9);
        if (iWiersze)
            *iWiersze = n;
    }
    b.zatwierdz();
    return najlepszy;
}

// Every analytic account under classification (division a mod C, paragraph 1); each posting's
// paragraph the key of its debit account's classification.
void klasyfikuj(rok::Baza &b, int iKlasy)
{
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = NULL, PARAGRAF_ID = NULL"));
    b.sql(QStringLiteral("DELETE FROM JV_DZIAL WHERE ID >= 100000"));
    b.sql(QStringLiteral("UPDATE OR INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (100000, '4210', 'P', "
                         "'BENCH', CURRENT_TIMESTAMP) MATCHING (ID)"));
    b.sql(QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
                         "INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (100000 + :I, LPAD(:I, 5, '0'), 'D', "
                         "'BENCH', CURRENT_TIMESTAMP); I = I + 1; END END"),
          {iKlasy});
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 100000 + MOD(ID - ?, ?), PARAGRAF_ID = 100000 WHERE ID >= ?"),
          {kPierwszeKonto + kSyntetyczne, iKlasy, kPierwszeKonto + kSyntetyczne});
    b.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = LPAD(MOD(ID_KONTO_WN - ?, ?), 5, '0') || '4210' WHERE DODAL = 'BENCH'"),
          {kPierwszeKonto + kSyntetyczne, iKlasy});
    b.zatwierdz();
}

QString lista(int iPrzesuniecie, const char *litery)
{
    QString l;
    for (int i = 0; i < 40; ++i) {
        const int a = (iPrzesuniecie + i * 47) % kAnalityczne;
        l += symbolSyntetyczny(a % kSyntetyczne) + QLatin1Char('-') +
             QStringLiteral("%1").arg(a / kSyntetyczne + 1, 3, 10, QLatin1Char('0')) + QLatin1String(litery) + QLatin1Char(',');
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The RB-28 report over a generated year against bare GROUP BYs of its postings and open items.",
                                    {{"postings", "postings of the year", 100000}}});
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int iDekrety = start.number(0);
    const QString folder = start.folder();
    try {
        bench::przygotuj(folder);
        const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
        WynikInstalacji inst;
        if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
            throw std::runtime_error("no installation");
        rok::Baza b(inst.sBazaFirmy);
        planKont(b);
        const int iDokumenty = std::max(12, iDekrety / kNaDokument);
        dokumenty(b, 0, iDokumenty, iDokumenty / 12);
        // One open item a posting, on its debit account, the engine's own rules bypassed.
        b.sql(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_DEKRET, ID_KONTO, KWOTA_WN, KWOTA_MA, KLUCZ, PAROWANY, DATA_OPERACJI, "
                             "DODAL, DATA_DODANIA) SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), D.ID, D.ID_KONTO_WN, "
                             "IIF(MOD(D.ID, 2) = 0, D.KWOTA, 0), IIF(MOD(D.ID, 2) = 0, 0, D.KWOTA), -1, 0, D.DATA_OP_GOSP, 'BENCH', "
                             "CURRENT_TIMESTAMP FROM JV_DEKRETY D WHERE D.DODAL = 'BENCH'"));
        b.zatwierdz();
        const QVariantList listy{lista(0, "NW"), lista(7, "NM"), lista(13, "SW"), lista(29, "SM"), lista(3, "SM")};
        int n = 0;
        const double dGrupowanie =
            zmierz(b, QStringLiteral("SELECT ID_KONTO_WN + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"), {}, nullptr) +
            zmierz(b, QStringLiteral("SELECT ID_KONTO_MA + 0, SUM(KWOTA) FROM JV_DEKRETY GROUP BY 1"), {}, nullptr);
        std::printf("%d postings and open items, five 40-item lists (wall-clock s, best of 3):\n", iDokumenty * kNaDokument);
        std::printf("  bare GROUP BY of the year's postings, both sides: %.3f\n", dGrupowanie);
        double dRB[2] = {0, 0};
        const int klasy[2] = {100, 1000};
        for (int k = 0; k < 2; ++k) {
            klasyfikuj(b, klasy[k]);
            QVariantList p{0, 12};
            p << listy;
            dRB[k] = zmierz(b, QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), p, &n);
            std::printf("  %d classifications: RB-28 %.3f (%d rows, x %.2f the GROUP BY)", klasy[k], dRB[k], n,
                        dRB[k] / std::max(1e-6, dGrupowanie));
            // The liabilities as read before: the settlement items' budget mode once per classification.
            // (a walk over every item for each classification: measured up to 100,000 postings)
            if (iDekrety > 100000) {
                std::printf("\n");
                continue;
            }
            const double dPrzed = zmierz(
                b,
                QStringLiteral("EXECUTE BLOCK (L VARCHAR(120) = ?) RETURNS (N INTEGER) AS DECLARE VARIABLE K VARCHAR(60); "
                               "DECLARE VARIABLE W NUMERIC(18,2); BEGIN N = 0; FOR SELECT REPLACE(NAZWA, '-', '') FROM "
                               "JV_DZIAL_PAR_WYKAZ(0) INTO :K DO FOR SELECT WN FROM JV_ROZRACHUNKI_PARAGRAF_POZ(100, 12, NULL, :L, NULL, "
                               ":K, 1) INTO :W DO N = N + 1; SUSPEND; END"),
                {listy[3].toString().left(120)}, nullptr);
            std::printf("; liabilities read per classification before: %.3f\n", dPrzed);
        }
        std::printf("  x10 classifications: RB-28 x %.2f\n", dRB[1] / std::max(1e-6, dRB[0]));
        // RB-27 at both sizes: it writes its lines into a report of its own.
        b.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                             "(900001, 12, 'Bench', CURRENT_TIMESTAMP, 0)"));
        b.zatwierdz();
        double d27[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            klasyfikuj(b, klasy[k]);
            QVariantList p{900001, 12, listy[0], listy[1], listy[2], listy[3]};
            d27[k] = zmierz(b, QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB27(?, ?, ?, ?, ?, ?)"), p, &n);
            std::printf("  %d classifications: RB-27 %.3f (%d rows, x %.2f the GROUP BY)\n", klasy[k], d27[k], n,
                        d27[k] / std::max(1e-6, dGrupowanie));
        }
        std::printf("  x10 classifications: RB-27 x %.2f\n", d27[1] / std::max(1e-6, d27[0]));
        // The same without a liabilities list: the accounts' pass alone.
        QVariantList bez{0, 12, listy[0], listy[1], listy[2], QVariant(), listy[4]};
        const double dBez = zmierz(b, QStringLiteral("SELECT * FROM JV_SPRAWOZDANIE_RB(?, ?, ?, ?, ?, ?, ?)"), bez, &n);
        std::printf("  1000 classifications without the liabilities list: RB-28 %.3f (%d rows, x %.2f the GROUP BY)\n", dBez, n,
                    dBez / std::max(1e-6, dGrupowanie));
        // The open items' own yardstick: one bare GROUP BY of the items by their posting's paragraph and account.
        const double dPozycje = zmierz(b, QStringLiteral("SELECT D.PARAGRAF, R.ID_KONTO, SUM(R.KWOTA_WN), SUM(R.KWOTA_MA) FROM "
                                                         "JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET GROUP BY 1, 2"),
                                       {}, nullptr);
        std::printf("  bare GROUP BY of the open items by paragraph and account: %.3f\n", dPozycje);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
