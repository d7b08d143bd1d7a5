// Document numbers, the next free sequence number, and documents made, copied and deleted
// through the ledger's interface.

#include "testing/ksiegi.h"

#include "ledger/core/numeracja.h"

#include "testing/dbfixture.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using ksiegi::Ksiegi;

// The ledger with the documents of code 5 numbered by the given rule, from the code's first
// position.
struct Numerowane : Ksiegi {
    Numerowane(bool bRdok, bool bOkres)
    {
        dmFinanse->bNumerRdok = bRdok;
        dmFinanse->bNumerOkres = bOkres;
        sql(QStringLiteral("SET GENERATOR KD_5 TO 0"));
    }
    // Documents of code 5 in the period numbered od to doN, written by the database in one
    // statement.
    void dodaj(int od, int doN, int iOkres = 3)
    {
        sql(QStringLiteral(
            "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, OKRES INTEGER = ?) AS DECLARE VARIABLE I INTEGER; "
            "BEGIN I = OD; WHILE (I <= DO_N) DO BEGIN "
            "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
            "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), :OKRES, "
            "5, 'T', 0, '0', :I, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP); I = I + 1; END END"),
            {od, doN, iOkres});
    }
};

// A figure the engine keeps for a connection, read in a transaction of its own.
qint64 statystyka(fb::Database *db, const QString &zapytanie)
{
    fb::Transaction tr(db);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    qint64 n = 0;
    {
        auto s = fb::executeQuery(db, &tr, zapytanie);
        n = s->field(0).asInt64();
    }
    tr.commit();
    return n;
}

// Rows the connection read, as the engine counts them (the session's by default).
qint64 odczyty(fb::Database *db = dmMain->dbGlowna)
{
    return statystyka(db, QStringLiteral(
        "SELECT r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r "
        "ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

// Pages the engine fetched for the session's connection.
qint64 pobraneStrony()
{
    return statystyka(dmMain->dbGlowna, QStringLiteral(
        "SELECT i.MON$PAGE_FETCHES FROM MON$ATTACHMENTS a JOIN MON$IO_STATS i ON i.MON$STAT_ID = a.MON$STAT_ID "
        "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

TEST(NumerDokumentu, MasksAndTheDefaultForm)
{
    struct Przypadek {
        const char *maska, *kod;
        int numer, okres, rok;
        const char *wynik;
    };
    const Przypadek przypadki[] = {
        {"K;/;CCC;/;MM;/;RR;", "PK", 7, 3, 2011, "PK/007/03/11"},
        {"K;/;CCC;/;MM;/;RR", "PK", 7, 3, 2011, "PK/007/03/"},   // no ";" after the year token
        {"KK;/;CCC;/;MM;/;RR ;", "PK", 1, 1, 2011, "PK/001/01/2011"}, // "RR " gives four digits
        {"", "BO", 12, 3, 2011, "BO/00012"},
        {"", "BO", 123456, 3, 2011, "BO/123456"},
        {"N;", "PK", 5, 3, 2011, "5"},
        {"CC;", "PK", 5, 3, 2011, "05"},
        {"CC;", "PK", 1234, 3, 2011, "1234"}, // padding never cuts the number
        {"M;", "PK", 1, 9, 2011, "09"},
        {"M;", "PK", 1, 10, 2011, "10"},
        {"M;", "PK", 1, 0, 2011, "00"},
        {"c;k;", "PK", 1, 0, 2011, "ck"}, // lower case is literal text
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(sNumerWgMaski(QLatin1String(p.maska), QLatin1String(p.kod), p.numer, p.okres, p.rok), QLatin1String(p.wynik))
            << p.maska << " " << p.numer;
}

TEST(NumerDokumentu, TheLowestGapAfterTheStartIsFilledFirst)
{
    struct Przypadek {
        QList<int> numery;
        int start, wynik;
    };
    const Przypadek przypadki[] = {
        {{1, 2, 4, 5}, 1, 3}, {{1, 2, 4, 5}, 3, 6}, {{}, 1, 1}, {{}, 0, 1}, {{3, 4}, 0, 5}, {{1, 5}, 0, 2}, {{1, 2, 3}, 9, 4},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(iWolnyNumer(p.numery, p.start), p.wynik) << p.start;
}

TEST(DokumentyJV, NumberedByCodeAndPeriodInTheDatabase)
{
    Ksiegi k;
    for (int n : {1, 2, 4, 5})
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = ? WHERE ID = ?"), {n, k.dokument(3, 5)});
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 3 WHERE ID = ?"), {k.dokument(4, 5)});
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 1"));
    dmFinanse->bNumerRdok = true;
    dmFinanse->bNumerOkres = false;
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 6); // the 3 of April fills the gap
    dmFinanse->bNumerOkres = true;
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3);
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 6), 1);
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 1, 3), 1);
    dmFinanse->sMaskaDok = QStringLiteral("K;/;CCC;/;MM;/;RR;");
    EXPECT_EQ(dmFinanse->sDokumentNumer(-1, 5, 3), QStringLiteral("PK/003/03/%1").arg(ksiegi::kRok % 100));
    EXPECT_EQ(dmFinanse->sDokumentNumer(15, 5, 12), QStringLiteral("PK/015/12/%1").arg(ksiegi::kRok % 100));
}

// The search remembers where a code's numbers were seen without a gap: whatever opens a gap
// since (a deletion, a number or code changed, by this session or another) is seen at once,
// and a deletion another session has not committed yet leaves its number taken.
TEST(DokumentyJV, TheNextNumberFollowsDeletionsAndChangesOfOtherSessions)
{
    Numerowane k(true, false);
    QMap<int, int> dok; // number -> document
    auto nowy = [&](int n) {
        dok[n] = k.dokument(3, 5);
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = ? WHERE ID = ?"), {n, dok[n]});
    };
    auto nastepny = [] { return dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3); };
    for (int n = 1; n <= 5; ++n)
        nowy(n);
    EXPECT_EQ(nastepny(), 6);
    EXPECT_EQ(nastepny(), 6) << "the second search, from what the first saw";
    nowy(6);
    nowy(7);
    EXPECT_EQ(nastepny(), 8) << "numbers added since";
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok[3]});
    EXPECT_EQ(nastepny(), 3) << "a deletion by another session";
    nowy(3);
    EXPECT_EQ(nastepny(), 8);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 20 WHERE ID = ?"), {dok[2]});
    EXPECT_EQ(nastepny(), 2) << "a number changed";
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 2 WHERE ID = ?"), {dok[2]});
    EXPECT_EQ(nastepny(), 8);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET RODZAJ_ID = 1 WHERE ID = ?"), {dok[4]});
    EXPECT_EQ(nastepny(), 4) << "a code changed";
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET RODZAJ_ID = 5 WHERE ID = ?"), {dok[4]});
    EXPECT_EQ(nastepny(), 8);
    {
        testenv::Connection c(k.inst.companyDb);
        fb::executeImmediate(c.db, c.tr, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok[5]});
        EXPECT_EQ(nastepny(), 8) << "a deletion not yet committed";
        c.tr.commit();
    }
    EXPECT_EQ(nastepny(), 5);
    // The start position of the code's counter still counts positions, not numbers.
    nowy(5);
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok[2]});
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 3"));
    EXPECT_EQ(nastepny(), 8) << "1 3 4 5 6 7 from the fourth position";
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 1"));
    EXPECT_EQ(nastepny(), 2);
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 40"));
    EXPECT_EQ(nastepny(), 8);
}

// The search reads a few rows whatever the number of documents, also the first time after
// documents came in without a search (another session, an import), and the first after a
// deletion, which gives the deleted number; the runs it trusts are the database's own.
TEST(DokumentyJV, TheNextNumberReadsAFewRowsAtAnyNumberOfDocuments)
{
    Numerowane k(true, false);
    auto szukaj = [&](qint64 *czytane) {
        const qint64 przed = odczyty();
        const int n = dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3);
        *czytane = odczyty() - przed;
        return n;
    };
    qint64 czytane = 0;
    k.dodaj(1, 3000);
    EXPECT_EQ(szukaj(&czytane), 3001);
    EXPECT_GE(czytane, 3000) << "the first search of all walks the numbers once";
    k.dodaj(3001, 6000);
    EXPECT_EQ(szukaj(&czytane), 6001);
    EXPECT_LE(czytane, 100) << "numbers added after the run lengthen it";
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND INDEKS_RDOK = 1500"));
    EXPECT_EQ(szukaj(&czytane), 1500) << "the gap a deletion opened";
    EXPECT_LE(czytane, 100);
    k.dodaj(1500, 1500);
    EXPECT_EQ(szukaj(&czytane), 6001);
    EXPECT_LE(czytane, 100) << "the gap filled again, the run above it goes on";
    // Two gaps: the lower first, then the upper, then the end.
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND INDEKS_RDOK IN (4000, 2000)"));
    EXPECT_EQ(szukaj(&czytane), 2000);
    EXPECT_LE(czytane, 100);
    k.dodaj(2000, 2000);
    EXPECT_EQ(szukaj(&czytane), 4000);
    k.dodaj(4000, 4000);
    EXPECT_EQ(szukaj(&czytane), 6001);
    // A number held twice, and one deleted of the two, leave no gap.
    k.dodaj(6001, 6001);
    k.dodaj(6001, 6002);
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = (SELECT MAX(ID) FROM JV_DOKUMENTY WHERE INDEKS_RDOK = 6001)"));
    EXPECT_EQ(szukaj(&czytane), 6003);
    EXPECT_LE(czytane, 100);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_NUMERY_ZWOLNIONE WHERE RODZAJ_ID = 5 AND ID_OKRESU = -1")).toInt(), 0)
        << "what the search looked at is gone";
}

// Deletions one after another, each gap filled by a new document before the next deletion
// with no search in between: the numbers above the gaps stay known.
TEST(DokumentyJV, GapsFilledOneAfterAnotherKeepTheNumbersAboveThemKnown)
{
    Numerowane k(true, false);
    k.dodaj(1, 3000);
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3001);
    for (int iUsuniety : {1000, 1500, 2000, 500}) {
        k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE INDEKS_RDOK = ?"), {iUsuniety});
        EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), iUsuniety);
        k.dodaj(iUsuniety, iUsuniety);
    }
    const qint64 przed = odczyty();
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3001);
    EXPECT_LE(odczyty() - przed, 100);
}

// The heads the ledger writes move the code's counter to the highest number issued under the
// code and the main counter to the highest document, so the repair of the numbering finds both in
// step; with the counter kept a number deleted below it is not given again, the counters are
// never lowered, and the search still reads a few rows at any number of documents.
TEST(DokumentyJV, TheHeadsTheLedgerWritesKeepTheCountersInStep)
{
    Numerowane k(true, false);
    k.dodaj(1, 3000);
    k.sql(QStringLiteral("SET GENERATOR KD_5 TO 3000"));
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    const auto licznik = [&](const char *nazwa) {
        return k.wartosc(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(nazwa))).toLongLong();
    };
    const auto numer = [&](int id) { return k.wartosc(QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(); };
    const auto glowka = [&](int iNumer = -1) {
        return dmFinanse->iDodajDokumentJV(nullptr, 3, iNumer, 5, QString(), 0, data, data, QString(), QString());
    };
    const int a = glowka();
    EXPECT_EQ(numer(a), 3001);
    EXPECT_EQ(licznik("KD_5"), 3001);
    EXPECT_EQ(licznik("KOD_JV_DOK_KOD"), a);
    qint64 przed = odczyty();
    const int b = glowka();
    EXPECT_LE(odczyty() - przed, 100) << "the next number with the counter kept";
    EXPECT_EQ(numer(b), 3002);
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND INDEKS_RDOK = 1500"));
    przed = odczyty();
    const int c = glowka();
    EXPECT_LE(odczyty() - przed, 100) << "the next number after a deletion below the counter";
    EXPECT_EQ(numer(c), 3003) << "the number deleted below the counter stays free";
    // A head given a lower number of its own leaves both counters where they stand.
    k.sql(QStringLiteral("SET GENERATOR KOD_JV_DOK_KOD TO %1").arg(c + 50));
    const int d = glowka(1500);
    EXPECT_EQ(numer(d), 1500);
    EXPECT_EQ(licznik("KD_5"), 3003);
    EXPECT_EQ(licznik("KOD_JV_DOK_KOD"), c + 50);
    // The top number deleted is given again: the search gives the number after the highest.
    k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {c});
    EXPECT_EQ(numer(glowka()), 3003);
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The rows read stay few above, but the pages fetched must not grow with the scope either: the
// index of the code or period alone, used as a filter beside the walk, reads all its entries.
// Documents of the scope and of another period beside them, in every scope of numbering: a later
// search and one after a deletion at 1,000 documents and at 20,000.
TEST(DokumentyJV, TheNextNumberFetchesAsManyPagesAtTwentyTimesTheDocuments)
{
    struct Zakres {
        bool bRodzaj, bOkres;
        const char *nazwa;
    };
    const Zakres zakresy[] = {{true, false, "by code"}, {true, true, "by code and period"}, {false, true, "by period"}};
    for (const Zakres &z : zakresy) {
        SCOPED_TRACE(z.nazwa);
        Numerowane k(z.bRodzaj, z.bOkres);
        auto strony = [&](int iOczekiwany) {
            const qint64 przed = pobraneStrony();
            EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), iOczekiwany);
            return pobraneStrony() - przed;
        };
        // Later search, then the search after a deletion, the number then taken again.
        auto zmierz = [&](int iNastepny, int iUsuniety, qint64 *pLater, qint64 *pUsun) {
            dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3);
            *pLater = strony(iNastepny);
            k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE INDEKS_RDOK = ?"), {iUsuniety});
            // The deleted record's versions are cleaned by the first reader; that is not the search's cost.
            k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY"));
            *pUsun = strony(iUsuniety);
            k.dodaj(iUsuniety, iUsuniety);
        };
        // The other period's numbers lie above this period's, so they never give the next number.
        qint64 iMaloPozniej = 0, iMaloUsun = 0, iDuzoPozniej = 0, iDuzoUsun = 0;
        k.dodaj(1, 1000);
        k.dodaj(50001, 50500, 4);
        zmierz(1001, 500, &iMaloPozniej, &iMaloUsun);
        k.dodaj(1001, 20000);
        k.dodaj(50501, 60000, 4);
        zmierz(20001, 10000, &iDuzoPozniej, &iDuzoUsun);
        EXPECT_LE(iDuzoPozniej, iMaloPozniej + 10) << iMaloPozniej << " pages at 1,000 documents";
        EXPECT_LE(iDuzoUsun, iMaloUsun + 10) << iMaloUsun << " pages at 1,000 documents";
    }
}

TEST(DokumentyJV, AHeadInAnOpenPeriodAndNoneInAClosedOne)
{
    Ksiegi k;
    const QDateTime data(QDate(ksiegi::kRok, 3, 5), QTime(0, 0));
    const int id = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QStringLiteral("XQ"), 0, data, data,
                                               QStringLiteral("Wydanie"), QString());
    ASSERT_GT(id, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_OKRESU, RODZAJ_ID, PODRODZAJ, NUMER_DOK, INDEKS_RDOK, INDEKS_RJ, OPIS, "
                                       "COALESCE(IMPORT_INFO, 'null'), KOMPLETNY, ZAKSIEGOWANY, DODAL FROM JV_DOKUMENTY "
                                       "WHERE ID = ?"), {id}),
              QStringList{QStringLiteral("3 5 XQ PK/00001 1 %1 Wydanie null 0 0 ADMIN").arg(id)});
    const int id15 = dmFinanse->iDodajDokumentJV(nullptr, 3, 15, 5, QString(), 0, data, data, QString(), QStringLiteral("§ 4210"));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT INDEKS_RDOK, NUMER_DOK, IMPORT_INFO FROM JV_DOKUMENTY WHERE ID = ?"), {id15}),
              QStringList{QStringLiteral("15 PK/00015 § 4210")});

    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 4"));
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->iDodajDokumentJV(nullptr, 4, -1, 5, QString(), 0, data, data, QString(), QString()), -1);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd dopisu dokumentu JV"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Wybrany miesiąc jest już zamknięty"));
    // A code that does not exist: the database refuses, in its own words.
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->iDodajDokumentJV(nullptr, 3, 1, 999, QString(), 0, data, data, QString(), QString()), -1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd dopisu dokumentu JV"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 999")).toInt(), 0);
}

TEST(DokumentyJV, ADatabaseDeclaringTheHeadsNumbersUniqueGivesANewHeadTheNextOne)
{
    // A head already holds the numbers the next one would take.
    struct Przypadek {
        const char *indeks;
        const char *kolumna;
        QString oczekiwany; // the new head's INDEKS_GL, INDEKS_RJ, INDEKS_RDOK: %1 its ID
    };
    const Przypadek przypadki[] = {
        {"JV_DOKUMENTY_INDEKSY", "INDEKS_GL", QStringLiteral("8 %1 1")},
        {"JV_DOKUMENTY_INDEKS_RJ", "INDEKS_RJ", QStringLiteral("%1 5-8 8")},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.indeks);
        Ksiegi k;
        k.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON JV_DOKUMENTY (%2)").arg(QLatin1String(c.indeks), QLatin1String(c.kolumna)));
        k.sql(QStringLiteral("SET GENERATOR KOD_JV_DOK_KOD TO 7"));
        k.sql(QStringLiteral("SET GENERATOR KD_5 TO 7"));
        const int iNastepny = k.wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
        k.sql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                             "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (?, 3, 5, 'X', ?, ?, 0, "
                             "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
              {iNastepny + 100, iNastepny, QString::number(iNastepny)});
        const QDateTime data(QDate(ksiegi::kRok, 3, 5), QTime(0, 0));
        const int id = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        ASSERT_EQ(id, iNastepny) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.count(), 0);
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT INDEKS_GL, INDEKS_RJ, INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {id}),
                  QStringList{c.oczekiwany.arg(id)});
    }
}

TEST(DokumentyJV, ACopyTakesThePostingsAndTheRulesMakeItsTransfersOnce)
{
    Ksiegi k;
    const int zrodlo = k.dokument(2);
    k.dekret(zrodlo, 1, QStringLiteral("401-12"), QStringLiteral("490"), QStringLiteral("40.00"));
    k.dekret(zrodlo, 3, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("2.50"));
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {zrodlo});
    const int kopia = dmFinanse->iKlonujDokument(zrodlo, 0);
    ASSERT_GT(kopia, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString lista = QStringLiteral("SELECT LP, NAZWA_WN, COALESCE(NAZWA_MA, ''), KWOTA, ZAKSIEGOWANY FROM JV_DEKRETY "
                                         "WHERE ID_DOKUMENTU = ? ORDER BY LP");
    EXPECT_EQ(k.wiersze(lista, {kopia}),
              (QStringList{QStringLiteral("1 401-12 490 40.00 0"), QStringLiteral("2 501-12  40.00 0"),
                           QStringLiteral("3 130 490 2.50 0")}));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_OKRESU, ZAKSIEGOWANY, SUMA_WINIEN, SUMA_MA, KOMPLETNY, CAST(DATA_DOKUMENTU AS DATE) "
                                       "FROM JV_DOKUMENTY WHERE ID = ?"), {kopia}),
              QStringList{QStringLiteral("3 0 82.50 42.50 0 %1-03-15").arg(ksiegi::kRok)});
}

TEST(DokumentyJV, DeletionAsksAndLeavesABookedDocument)
{
    Ksiegi k;
    const int wolny = k.dokument();
    const int zaksiegowany = k.dokument();
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {zaksiegowany});
    k.boxes.answer(testenv::Button::No);
    EXPECT_EQ(dmFinanse->iUsunDokumentJV(nullptr, wolny), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Czy chcesz usunąć ten dokument księgowy?"));
    EXPECT_EQ(dmFinanse->iUsunDokumentJV(nullptr, zaksiegowany), 0);
    EXPECT_EQ(dmFinanse->iUsunDokumentJV(nullptr, wolny), 1);
    EXPECT_EQ(dmFinanse->iUsunDokumentJV(nullptr, wolny), 0); // already gone
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID FROM JV_DOKUMENTY WHERE ID IN (?, ?)"), {wolny, zaksiegowany}),
              QStringList{QString::number(zaksiegowany)});
}

} // namespace

namespace {

// Documents written in one transaction and not committed yet: each takes the number after the
// one before, as the caller's transaction sees them; other sessions still see the numbers free,
// and a rollback leaves them free.
TEST(DokumentyJV, DocumentsOfOneUncommittedTransactionTakeNumbersInTurn)
{
    Numerowane k(true, true);
    for (int n : {1, 2})
        k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = ? WHERE ID = ?"), {n, k.dokument(3, 5)});
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3);
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    {
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        const int a = dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        const int b = dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        QStringList numery;
        auto q = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID IN (?, ?) ORDER BY ID"),
                                  {a, b});
        for (; !q->eof(); q->next())
            numery << q->field(0).asString();
        q.reset();
        EXPECT_EQ(numery, (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
        EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(&c.db, &c.tr, 5, 3), 5);
        EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3) << "not committed, not seen by others";
        c.tr.rollback();
    }
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3) << "rolled back, free again";
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 3 WHERE ID = ?"), {k.dokument(3, 5)});
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 4);
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A writer making many heads in one transaction (an import, a posting run) reads a few rows for
// each number after the first, as a search of its own would: the run of numbers it walked is
// kept in its transaction, so a rollback takes the run back with its documents, and after a
// commit the next search of anyone walks on from its end.
TEST(DokumentyJV, AWritersNumbersReadAFewRowsEachAndItsRunGoesWithItsTransaction)
{
    Numerowane k(true, false);
    k.dodaj(1, 3000);
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
    auto glowki = [&](int ile) {
        QStringList numery;
        for (int i = 0; i < ile; ++i) {
            const int id = dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
            auto q = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID = ?"), {id});
            numery << q->field(0).asString();
        }
        return numery;
    };
    EXPECT_EQ(glowki(1), QStringList{QStringLiteral("3001")}) << "the first walks the numbers once";
    qint64 przed = odczyty(&c.db);
    const QStringList numery = glowki(40);
    const qint64 czytane = odczyty(&c.db) - przed;
    EXPECT_EQ(numery.first(), QStringLiteral("3002"));
    EXPECT_EQ(numery.last(), QStringLiteral("3041"));
    EXPECT_LT(czytane, 40 * 100) << "each later number walked the 3,000 numbers again";

    c.tr.rollback();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_NUMERY_CIAGLE WHERE NUMER_DO > 3000")).toInt(), 0)
        << "a run that counts rolled-back numbers";
    EXPECT_EQ(glowki(41).first(), QStringLiteral("3001")) << "rolled back with its documents";
    c.tr.commit();
    przed = odczyty(dmMain->dbGlowna);
    EXPECT_EQ(dmFinanse->iZnajdzNumerDokumentu(nullptr, 0, 5, 3), 3042);
    EXPECT_LT(odczyty(dmMain->dbGlowna) - przed, 200) << "the committed run was not the writer's";
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Two transactions numbering one scope at once, under each numbering rule: the second waits
// for the first one's commit and takes the number after it; while the first holds on past the
// wait, the second is refused with nothing written.
TEST(DokumentyJV, TwoTransactionsNumberingAtOnceTakeTwoNumbers)
{
    struct Regula {
        const char *nazwa;
        bool bRdok, bOkres;
    };
    for (const Regula &r : {Regula{"by code and month", true, true}, Regula{"by code over the year", true, false},
                            Regula{"over the year", false, false}}) {
        SCOPED_TRACE(r.nazwa);
        Numerowane k(r.bRdok, r.bOkres);
        const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
        testenv::Connection c1(k.inst.companyDb, QStringLiteral("KELM"));
        testenv::Connection c2(k.inst.companyDb, QStringLiteral("KELM"));
        const int a = dmFinanse->iWstawDokumentJV(&c1.db, &c1.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        int proby = 0;
        numeracja::oczekiwanie().przerwa = [&] {
            if (proby++ == 0)
                c1.tr.commit();
        };
        const int b = dmFinanse->iWstawDokumentJV(&c2.db, &c2.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        c2.tr.commit();
        EXPECT_EQ(proby, 1) << "the second waited for the first";
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT INDEKS_RDOK FROM JV_DOKUMENTY WHERE ID IN (?, ?) ORDER BY ID"), {a, b}),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

        // The first holds its number past the wait: the second is refused and writes nothing.
        dmFinanse->iWstawDokumentJV(&c1.db, &c1.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        numeracja::oczekiwanie().przerwa = [] {};
        numeracja::oczekiwanie().iCzasMs = 50;
        try {
            dmFinanse->iWstawDokumentJV(&c2.db, &c2.tr, 3, -1, 5, QString(), data, data, QString(), QString());
            ADD_FAILURE() << "numbered while another transaction held the numbering";
        } catch (const BladDekretu &e) {
            EXPECT_TRUE(e.tekst().contains(QStringLiteral("inne stanowisko"))) << e.tekst().toStdString();
        }
        c2.tr.commit();
        c1.tr.commit();
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), 3);
        numeracja::oczekiwanie().przerwa = nullptr;
        numeracja::oczekiwanie().iCzasMs = 10000;
    }
}

const char *const kZadanieNumeracji = "KELM_TEST_NUMERACJA";
constexpr int kDokumentowRazem = 1000;

// One of the processes numbering into one database: on its own session, `ile` documents of
// code 5 in March written into the database named on the standard input, two to a transaction,
// started when the parent says so. Writes "ODMOWY n" with the documents the numbering refused.
void numerujWBazie(const QString &baza, int ile)
{
    testenv::Connection c(baza, QStringLiteral("KELM"));
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    int odmowy = 0;
    for (int i = 0; i < ile; i += 2) {
        try {
            for (int j = i; j < qMin(i + 2, ile); ++j)
                dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
            c.tr.commit();
        } catch (const BladDekretu &e) {
            odmowy += qMin(i + 2, ile) - i;
            std::fprintf(stderr, "%s\n", e.tekst().toLocal8Bit().constData());
            c.tr.rollback();
        }
    }
    std::printf("ODMOWY %d\n", odmowy);
}

TEST(ProcesyNumeracji, DISABLED_Dziecko)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanieNumeracji));
    Ksiegi k;
    dmFinanse->bNumerRdok = true;
    dmFinanse->bNumerOkres = true;
    // The wait for one holder is the programs' own: a writer the machine's load keeps from its
    // commit for a while is waited for, as a busy workstation is in an office.
    std::printf("GOTOWE\n");
    std::fflush(stdout);
    char linia[4096] = {};
    ASSERT_TRUE(std::fgets(linia, sizeof linia, stdin));
    numerujWBazie(QString::fromLocal8Bit(linia).trimmed(), qEnvironmentVariableIntValue(kZadanieNumeracji));
    std::printf("KONIEC\n");
    std::fflush(stdout);
}

// Two and then four programs on their own connections post documents of one code and month at
// the same time, 1,000 in all: every document gets a number of its own, the numbers run without
// a gap, and none is refused because the others kept taking the numbering in turn.
TEST(ProcesyNumeracji, WritersNumberingAtOnceNeverShareANumberNorGiveUp)
{
    for (const int n : {2, 4}) {
        SCOPED_TRACE(n);
        Numerowane k(true, true);
        std::vector<std::unique_ptr<QProcess>> dzieci;
        for (int i = 0; i < n; ++i) {
            auto &d = dzieci.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(kZadanieNumeracji), QString::number(kDokumentowRazem / n));
            d->setProcessEnvironment(env);
            d->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=ProcesyNumeracji.DISABLED_Dziecko")});
            ASSERT_TRUE(d->waitForStarted());
        }
        std::vector<QByteArray> wyjscia(n);
        for (int i = 0; i < n; ++i) {
            while (!wyjscia[i].contains("GOTOWE") && dzieci[i]->state() == QProcess::Running)
                if (dzieci[i]->waitForReadyRead(120000))
                    wyjscia[i] += dzieci[i]->readAllStandardOutput();
            ASSERT_TRUE(wyjscia[i].contains("GOTOWE")) << wyjscia[i].constData() << dzieci[i]->readAllStandardError().constData();
        }
        // All at once, when each is ready.
        for (auto &d : dzieci) {
            d->write(k.inst.companyDb.toLocal8Bit() + '\n');
            d->waitForBytesWritten();
        }
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(dzieci[i]->waitForFinished(600000));
            wyjscia[i] += dzieci[i]->readAllStandardOutput();
            ASSERT_TRUE(wyjscia[i].contains("KONIEC")) << wyjscia[i].constData() << dzieci[i]->readAllStandardError().constData();
            EXPECT_TRUE(wyjscia[i].contains("ODMOWY 0\n")) << wyjscia[i].constData() << dzieci[i]->readAllStandardError().constData();
        }
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND ID_OKRESU = 3")).toInt(),
                  kDokumentowRazem);
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT INDEKS_RDOK, COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND ID_OKRESU = 3 "
                                           "GROUP BY INDEKS_RDOK HAVING COUNT(*) > 1")),
                  QStringList())
            << "numbers held twice";
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT MAX(INDEKS_RDOK) FROM JV_DOKUMENTY WHERE RODZAJ_ID = 5 AND ID_OKRESU = 3")).toInt(),
                  kDokumentowRazem);
    }
}

} // namespace
