#pragma once
// A generated year of postings for the benchmarks: 2,000 analytic accounts under 60 synthetic
// ones and booked documents of ten postings each, loaded in bulk with the ledger's triggers off
// and their effects written by set-based statements.
#include "zaksiegowane.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace rok {

constexpr int kSyntetyczne = 60;
constexpr int kAnalityczne = 2000;
constexpr int kNaDokument = 10;
constexpr int kPierwszeKonto = 10000;

struct Baza {
    fb::Database db;
    fb::Transaction tr{&db};

    explicit Baza(const QString &plik)
    {
        db.setDatabaseName(plik);
        // The database's owner: the bulk load switches the tables' triggers.
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        tr.start();
    }
    void sql(const QString &tekst, const QVariantList &wartosci = {})
    {
        fb::executeImmediate(db, tr, tekst, wartosci);
    }
    void zatwierdz()
    {
        tr.commit();
        tr.start();
    }
};

inline QString symbolSyntetyczny(int s)
{
    // 100, 113, ... 867: a few of class 2 among them.
    return QString::number(100 + s * 13);
}

inline void planKont(Baza &b)
{
    for (int s = 0; s < kSyntetyczne; ++s) {
        const QString symbol = symbolSyntetyczny(s);
        b.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, "
                             "BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                             "VALUES (?, 0, 1, ?, ?, ?, ?, 1, ?, 1, 'BENCH', CURRENT_TIMESTAMP)"),
              {kPierwszeKonto + s, QStringLiteral("Konto ") + symbol, symbol, symbol, symbol.startsWith(QLatin1Char('2')) ? 1 : 0,
               symbol.startsWith(QLatin1Char('2')) ? 1 : 0});
    }
    for (int a = 0; a < kAnalityczne; ++a) {
        const int s = a % kSyntetyczne;
        const QString numer = QStringLiteral("%1").arg(a / kSyntetyczne + 1, 3, 10, QLatin1Char('0'));
        const QString symbol = symbolSyntetyczny(s) + QLatin1Char('-') + numer;
        b.sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, "
                             "BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                             "VALUES (?, ?, 0, ?, ?, ?, 0, 1, 0, 1, 'BENCH', CURRENT_TIMESTAMP)"),
              {kPierwszeKonto + kSyntetyczne + a, kPierwszeKonto + s, QStringLiteral("Analityka ") + symbol, symbol, numer});
    }
    b.zatwierdz();
}

inline QStringList aktywneWyzwalacze(Baza &b)
{
    QStringList out;
    fb::Sql s(&b.db, &b.tr);
    s.setSql(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN ('JV_DEKRETY', "
                            "'JV_DOKUMENTY') AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s.execQuery();
    while (s.open() && !s.eof()) {
        out << s.field(0).asString();
        s.next();
    }
    s.close();
    return out;
}

// Documents od..do-1 (0-based) with their postings, each batch one statement run in the server
// (the postings given their document's number, index and period, which the triggers would copy):
// those before iStyczen in January, the others spread over February to December; with bRowno
// all of them spread evenly over the twelve months; with iGrudzien those before it in December
// and the others spread over January to November. The accounts
// and amounts are spread by fixed arithmetic, so every run builds the same year.
inline void dokumenty(Baza &b, int od, int doN, int iStyczen, bool bRowno = false, int iGrudzien = 0)
{
    const QStringList wyzwalacze = aktywneWyzwalacze(b);
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(w));
    b.zatwierdz();
    constexpr int kPaczka = 5000;
    for (int start = od; start < doN; start += kPaczka) {
        const int koniec = std::min(doN, start + kPaczka);
        b.sql(QStringLiteral(
                  "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, NA_DOK INTEGER = ?, KONTA INTEGER = ?, PIERWSZE INTEGER = ?, "
                  "  STYCZEN INTEGER = ?, ROWNO INTEGER = ?, GRUDZIEN INTEGER = ?) AS "
                  "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE J INTEGER; DECLARE VARIABLE DOK INTEGER; "
                  "DECLARE VARIABLE OKRES INTEGER; DECLARE VARIABLE WN INTEGER; DECLARE VARIABLE MA INTEGER; "
                  "DECLARE VARIABLE DATA TIMESTAMP; "
                  "BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                  "  OKRES = IIF(GRUDZIEN > 0, IIF(I < GRUDZIEN, 12, MOD(I, 11) + 1), "
                  "    IIF(ROWNO = 1, MOD(I, 12) + 1, IIF(I < STYCZEN, 1, MOD(I, 11) + 2))); "
                  "  DATA = DATEADD(MOD(I, 28) DAY TO CAST('2010-' || LPAD(OKRES, 2, '0') || '-01' AS TIMESTAMP)); "
                  "  DOK = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
                  "  INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
                  "    DATA_WPROWADZENIA, DATA_KSIEGOWANIA, ZAKSIEGOWANY, KOMPLETNY, DODAL, DATA_DODANIA) "
                  "  VALUES (:DOK, :OKRES, 5, 'PK/' || (:I + 1), :DOK, '0', :I + 1, :DATA, :DATA, :DATA, 1, 1, 'BENCH', :DATA); "
                  "  J = 0; WHILE (J < NA_DOK) DO BEGIN "
                  "    WN = MOD(I * 7919 + J * 104729, KONTA); MA = MOD(WN + 1 + MOD(I * 31 + J * 17, KONTA - 1), KONTA); "
                  "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, "
                  "      KWOTA, DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA, DOK_NUMER, DOK_INDEKS, DOK_OKRES) "
                  "    VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), :DOK, :OKRES, :J + 1, 'Dekret', :PIERWSZE + :WN, "
                  "      (SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = :PIERWSZE + :WN), :PIERWSZE + :MA, "
                  "      (SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = :PIERWSZE + :MA), "
                  "      (MOD(:I * 131 + :J * 977, 100000) + 1) / 100.00, :DATA, 1, 'BENCH', :DATA, 'PK/' || (:I + 1), :I + 1, :OKRES); "
                  "    J = J + 1; END "
                  "  I = I + 1; END END"),
              {start, koniec, kNaDokument, kAnalityczne, kPierwszeKonto + kSyntetyczne, iStyczen, bRowno ? 1 : 0, iGrudzien});
        b.zatwierdz();
    }
    // What the document rules would have kept: the balance and off-balance sums of each new
    // document, from its postings in one statement.
    b.sql(QStringLiteral(
              "MERGE INTO JV_DOKUMENTY K USING (SELECT D.ID_DOKUMENTU, "
              "SUM(IIF(D.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, D.KWOTA, 0)) AS S_WN, "
              "SUM(IIF(D.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, D.KWOTA, 0)) AS S_MA, "
              "SUM(IIF(D.ID_KONTO_WN > 0 AND W.BILANSOWE <> 1, D.KWOTA, 0)) AS S_WN_P, "
              "SUM(IIF(D.ID_KONTO_MA > 0 AND M.BILANSOWE <> 1, D.KWOTA, 0)) AS S_MA_P "
              "FROM JV_DEKRETY D JOIN JV_PLANKONT W ON W.ID = D.ID_KONTO_WN JOIN JV_PLANKONT M ON M.ID = D.ID_KONTO_MA "
              "WHERE D.DODAL = 'BENCH' GROUP BY D.ID_DOKUMENTU) S ON K.ID = S.ID_DOKUMENTU "
              "WHEN MATCHED THEN UPDATE SET SUMA_WINIEN = S.S_WN, SUMA_MA = S.S_MA, SUMA_WINIEN_P = S.S_WN_P, SUMA_MA_P = S.S_MA_P"));
    bench::obrotyZaksiegowane(b.db, b.tr);
    b.zatwierdz();
    for (const QString &w : wyzwalacze)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(w));
    b.zatwierdz();
}

} // namespace rok
