#pragma once
// A year of 1,000,000 stock positions over 20 warehouses and 10,000 items at five prices, two
// series: each warehouse's month ten documents of 417 positions spread over its first 27 days,
// every third document an issue. The stock benches read it through the procedures.
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QElapsedTimer>

#include "corelib/session/sesja.h"

#include <QString>
#include <QVariantList>

#include <cstdio>

namespace bench {

constexpr int kMagazyny = 20, kIndeksy = 10000, kDokumentyNaMiesiac = 10, kPozycjiNaDokument = 417;
constexpr int kPierwszyMagazyn = 1001, kPierwszyIndeks = 100001, kMiesiac = 6;

inline void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, tekst, p);
}

inline void generuj(int jm)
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
    sesjaMain()->tsnGlowna->commitRetaining();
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
        sesjaMain()->tsnGlowna->commitRetaining();
    }
}

// Milliseconds to read every row of the statement; the row count through *wiersze.
inline double czytaj(const QString &tekst, const QVariantList &p, int *wiersze)
{
    QElapsedTimer t;
    t.start();
    auto q = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, tekst, p);
    int n = 0;
    for (; !q->eof(); q->next())
        ++n;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *wiersze = n;
    return ms;
}

// Fresh statistics of the indexes the stock statements walk.
inline void odswiezStatystyki(const QString &sBaza)
{
    fb::Database db;
    db.setDatabaseName(sBaza);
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

// The year of the session's company database generated in units `jm`, its size printed, and
// its indexes' statistics made fresh, so the bare statements have their best plans too (the
// procedures name their own).
inline void przygotujRok(int jm, const QString &sBaza)
{
    QElapsedTimer t;
    t.start();
    generuj(jm);
    {
        auto ile = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ"), {});
        std::printf("generated %d positions in %.1f s\n", ile->field(0).asInteger(), t.elapsed() / 1000.0);
    }
    odswiezStatystyki(sBaza);
}

} // namespace bench
