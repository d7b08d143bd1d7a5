// Stock of items of one warehouse's working month in a year of 1,000,000 positions over 20
// warehouses and 10,000 items: XQ_STANY_ASORTYMENTOW against a bare SUM ... GROUP BY of the same
// positions in the same database, paired rounds.
// Usage: bench_stany [--folder F]
#include "pomiar.h"
#include "sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kMagazyny = 20, kIndeksy = 10000, kDokumentyNaMiesiac = 10, kPozycjiNaDokument = 417;
constexpr int kPierwszyMagazyn = 1001, kPierwszyIndeks = 100001, kMiesiac = 6;

void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, tekst, p);
}

void generuj(int jm)
{
    sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
    sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'KM') MATCHING (ID)"));
    for (int m = 0; m < kMagazyny; ++m)
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, ?, 'Magazyn', DATE '2009-12-31', 0, 0, 0, 0, 0)"),
            {kPierwszyMagazyn + m, QString::number(m + 100)});
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, ILE INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN "
                       "WHILE (I < ILE) DO BEGIN INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA) "
                       "VALUES (:OD + :I, 1 + MOD(:I, 2), :JM, 'I-' || (:OD + :I), 'Asortyment ' || (:OD + :I), 0); I = I + 1; END END"),
        {kPierwszyIndeks, kIndeksy, jm});
    dmMain->tsnGlowna->commitRetaining();
    for (int okres = 1; okres <= 12; ++okres) {
        for (int m = 0; m < kMagazyny; ++m)
            sql(QStringLiteral(
                    "EXECUTE BLOCK (M INTEGER = ?, OKRES INTEGER = ?, DOKS INTEGER = ?, ILE INTEGER = ?, OD INTEGER = ?, "
                    "N INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE D INTEGER = 0; DECLARE VARIABLE K INTEGER; "
                    "DECLARE VARIABLE DOK INTEGER; DECLARE VARIABLE ZNAK INTEGER; DECLARE VARIABLE DZIEN DATE; BEGIN "
                    "WHILE (D < DOKS) DO BEGIN DOK = GEN_ID(GEN_XQ_DOKUMENTY_ID, 1); ZNAK = IIF(MOD(D, 3) = 2, -1, 1); "
                    "DZIEN = DATEADD((D * 27) / DOKS DAY TO CAST('2010-' || :OKRES || '-1' AS DATE)); "
                    "INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                    "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (:DOK, :OKRES, :M, 2010, IIF(:ZNAK = 1, 1, 15), :DOK, "
                    ":ZNAK, 0, 0, 0, :DZIEN); K = 0; "
                    "WHILE (K < ILE) DO BEGIN INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
                    "ILOSC_WPROWADZ, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, DATA_PRZ, LICZ_CENE) VALUES "
                    "(GEN_ID(GEN_XQ_DOK_POZ_ID, 1), :DOK, :OD + MOD(:M * 7919 + :D * :ILE + :K, :N), :JM, 10, :JM, 10, "
                    "1 + MOD(:K, 5), 10 * (1 + MOD(:K, 5)), IIF(MOD(:K, 4) = 0, 'S1', NULL), :DZIEN, 0); "
                    "K = K + 1; END D = D + 1; END END"),
                {kPierwszyMagazyn + m, okres, kDokumentyNaMiesiac, kPozycjiNaDokument, kPierwszyIndeks, kIndeksy, jm});
        dmMain->tsnGlowna->commitRetaining();
    }
}

// Milliseconds to read every row of the statement; the row count through *wiersze.
double czytaj(const QString &tekst, const QVariantList &p, int *wiersze)
{
    QElapsedTimer t;
    t.start();
    auto q = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, tekst, p);
    int n = 0;
    for (; !q->eof(); q->next())
        ++n;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *wiersze = n;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    bench::argumenty(argc, argv, &folder);
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    const int jm = dmMain->iPobierzGenerator(QStringLiteral("SELECT MIN(ID) AS ILE FROM KL_JEDNOSTKI"));
    QElapsedTimer t;
    t.start();
    generuj(jm);
    {
        auto ile = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ"), {});
        std::printf("generated %d positions in %.1f s\n", ile->field(0).asInteger(), t.elapsed() / 1000.0);
    }
    // Fresh index statistics, so the bare statement has its best plan too (the procedure names
    // its own).
    {
        fb::Database db;
        db.setDatabaseName(sesja.sBazaFirmy);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        fb::Transaction tr(&db);
        tr.start();
        for (const char *indeks : {"FK_XQ_DOK_POZ_DOK", "XQ_DOKUMENTY_MAG_DATA", "XQ_DOKUMENTY_MAG_OKRES", "PK_XQ_DOKUMENTY",
                                   "PK_KL_INDEKSY"})
            fb::executeImmediate(db, tr, QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(indeks)));
        tr.commit();
        db.close();
    }

    const QVariantList p{QDateTime(QDate(2010, kMiesiac, 1), QTime(0, 0)), QDateTime(QDate(2010, kMiesiac, 30), QTime(0, 0)),
                         kPierwszyMagazyn + 7};
    const QString procedura = QStringLiteral("SELECT * FROM XQ_STANY_ASORTYMENTOW(?, ?, ?, -1, 0)");
    const QString goly = QStringLiteral(
        "SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK) "
        "FROM XQ_DOKUMENTY A JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID "
        "WHERE A.DATA_DOKUMENTU BETWEEN ? AND ? AND A.ID_MAGAZYNU = ? GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA");
    // The same groups with what the procedure hands out besides its sums: the item's name, code
    // and unit and the account's symbol, one look-up of each per group.
    const QString zNazwami = QStringLiteral(
        "SELECT G.*, I.NAZWA, I.INDEKS, I.ID_MIARY, K.KM FROM (") + goly + QStringLiteral(
        ") G (ID_INDEKSU, ID_MIARY, SERIA, CENA, ILOSC, WARTOSC) JOIN KL_INDEKSY I ON I.ID = G.ID_INDEKSU "
        "LEFT JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM");
    constexpr int kRundy = 21;
    std::vector<double> mp, mg, mn, stosunek, stosunekN;
    int wp = 0, wg = 0, wn = 0;
    czytaj(procedura, p, &wp);
    czytaj(goly, p, &wg);
    czytaj(zNazwami, p, &wn);
    for (int i = 0; i < kRundy; ++i) {
        const double a = czytaj(goly, p, &wg), b = czytaj(procedura, p, &wp), c = czytaj(zNazwami, p, &wn);
        mg.push_back(a);
        mp.push_back(b);
        mn.push_back(c);
        stosunek.push_back(a > 0 ? b / a : 0);
        stosunekN.push_back(c > 0 ? b / c : 0);
    }
    const bench::Rozrzut rp = bench::rozrzut(mp), rg = bench::rozrzut(mg), rn = bench::rozrzut(mn);
    const bench::Rozrzut rs = bench::rozrzut(stosunek), rsn = bench::rozrzut(stosunekN);
    std::printf("stock of one warehouse's month (%d groups from %d), ms (median of %d, low-high):\n", wp, wg, kRundy);
    std::printf("  bare SUM ... GROUP BY:             %s\n  the same with the names joined:    %s\n"
                "  XQ_STANY_ASORTYMENTOW:             %s\n  ratio to the bare statement: %s (goal <= 1.5)\n"
                "  ratio to the one with names:  %s\n",
                bench::tekst(rg).c_str(), bench::tekst(rn).c_str(), bench::tekst(rp).c_str(), bench::tekst(rs, "%.2f").c_str(),
                bench::tekst(rsn, "%.2f").c_str());
    return wp == wg && wp == wn && rs.mediana <= 1.5 ? 0 : 2;
}
