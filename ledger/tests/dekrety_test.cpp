// Postings added through the ledger's interface, removed by a column's text and counted on an
// account; the texts a refusal by the database reaches the user in.

#include "ksiegi.h"

#include "ledger/core/cibwyjatek.h"

#include <fb/error.h>
#include <fb/sql.h>

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

const QDateTime kBrak;

int nowyDokument()
{
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    return dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
}

TEST(DekretyJV, AccountsBySymbolAndTheirMissingAnalyticAccounts)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("00123"), QStringLiteral("Hurtownia Zbyszko"));
    const int dok = nowyDokument();
    ASSERT_GT(dok, 0);
    struct Przypadek {
        const char *nazwa, *wn, *ma;
        const char *oczekiwane; // NAZWA_WN ID_WN>0 NAZWA_MA ID_MA>0
    };
    const Przypadek przypadki[] = {
        {"both accounts known", "130", "490", "130 1 490 1"},
        {"settlement analytic made and bound", "201-00123", "490", "201-00123 1 490 1"},
        {"no synthetic account 202", "202-7", "490", "202-7 0 490 1"},
        {"one-sided debit", "130", "", "130 1 null 0"},
    };
    for (const Przypadek &p : przypadki) {
        const int id = dmFinanse->iDodajDekret(nullptr, dok, QLatin1String(p.wn), QLatin1String(p.ma), 12.34,
                                               QStringLiteral("Zakup"), kBrak, kBrak, QString(), 0, QString());
        ASSERT_GT(id, 0) << p.nazwa << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA_WN, SIGN(ID_KONTO_WN), COALESCE(NAZWA_MA, 'null'), SIGN(ID_KONTO_MA) "
                                           "FROM JV_DEKRETY WHERE ID = ?"), {id}).value(0),
                  QLatin1String(p.oczekiwane)) << p.nazwa;
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_NAD, COALESCE(NUMER, ''), SLOWNIK_NALEZY, SLOWNIK_ID, NAZWA, ROZRACHUNKOWE, DOZ_KSIEG "
                                       "FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00123'")),
              QStringList{QStringLiteral("%1  2 %2 Hurtownia Zbyszko 1 1").arg(k.idKonta(QStringLiteral("201"))).arg(kontr)});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTR = ?"), {kontr}).toInt(), 1);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT LP FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{"1", "2", "3", "4"}));
}

TEST(DekretyJV, DatesCountBetween1980And2043)
{
    Ksiegi k;
    const int dok = nowyDokument();
    struct Przypadek {
        QDateTime operacja, platnosc;
        const char *wynik; // operation date, payment date
    };
    const QDateTime d(QDate(2011, 3, 5), QTime(0, 0));
    const QList<Przypadek> przypadki = {
        {kBrak, kBrak, "%1-03-10 null"},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), kBrak, "%1-03-10 null"},
        {d, d, "2011-03-05 2011-03-05"},
        {QDateTime(QDate(1979, 12, 31), QTime(0, 0)), kBrak, "%1-03-10 null"},
        {QDateTime(QDate(2044, 1, 1), QTime(0, 0)), QDateTime(QDate(2044, 1, 1), QTime(0, 0)), "%1-03-10 null"},
    };
    for (const Przypadek &p : przypadki) {
        const int id = dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 1, QString(),
                                               p.operacja, p.platnosc, QString(), 0, QString());
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT CAST(DATA_OP_GOSP AS DATE), COALESCE(CAST(CAST(DATA_PLATNOSCI AS DATE) AS "
                                           "VARCHAR(10)), 'null') FROM JV_DEKRETY WHERE ID = ?"), {id}).value(0),
                  QString(QLatin1String(p.wynik)).arg(ksiegi::kRok));
    }
}

TEST(DekretyJV, LineNumbersCountTheGeneratedPostings)
{
    Ksiegi k;
    const int dok = nowyDokument();
    dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 1, QString(), kBrak, kBrak, QString(), 0, QString());
    dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("401-12"), QStringLiteral("490"), 1, QString(), kBrak, kBrak, QString(), 0, QString());
    const int id = dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 100.10, QString(),
                                           kBrak, kBrak, QString(), 0, QString());
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT LP FROM JV_DEKRETY WHERE ID = ?"), {id}).toInt(), 4);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT CAST(KWOTA AS VARCHAR(20)) FROM JV_DEKRETY WHERE ID = ?"), {id}).toString(), QStringLiteral("100.10"));
}

TEST(DekretyJV, RefusedForAMissingOrBookedDocumentAndInAClosedMonth)
{
    Ksiegi k;
    EXPECT_EQ(dmFinanse->iDodajDekret(nullptr, 999999, QStringLiteral("130"), QString(), 1, QString(), kBrak, kBrak, QString(), 0, QString()), -1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie znaleziono dokumentu księgowego!!"));
    const int dok = nowyDokument();
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    EXPECT_EQ(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QString(), 1, QString(), kBrak, kBrak, QString(), 0, QString()), -1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Dokument księgowy jest już zaksięgowany. Nie można wykonać operacji"));
    const int dok2 = nowyDokument();
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1 WHERE ID = 3"));
    EXPECT_EQ(dmFinanse->iDodajDekret(nullptr, dok2, QStringLiteral("130"), QString(), 1, QString(), kBrak, kBrak, QString(), 0, QString()), -1);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Error updating dmFinanse->iDodajDekret(...) \n\nMiesiąc jest już zamknięty."));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok2}).toInt(), 0);
}

TEST(DekretyJV, DeletedByTheTextOfAColumn)
{
    Ksiegi k;
    const int dok = nowyDokument();
    auto dodaj = [&](const char *rach) {
        dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 1, QString(), kBrak, kBrak,
                                QLatin1String(rach), 0, QString());
    };
    dodaj("FV/1/2011");
    dodaj("FV/1/2011 ");
    dodaj("FV/2/2011");
    dodaj("FV/1/2011");
    EXPECT_EQ(dmFinanse->iUsunDekretyTekst(dok, QString(), QStringLiteral("FV/1/2011")), 0);
    EXPECT_EQ(dmFinanse->iUsunDekretyTekst(dok, QStringLiteral("NR_RACH; DELETE"), QStringLiteral("x")), 0);
    EXPECT_EQ(dmFinanse->iUsunDekretyTekst(dok, QStringLiteral("NR_RACH"), QStringLiteral("FV/1/2011")), 2);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT LP, NR_RACH FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP"), {dok}),
              (QStringList{QStringLiteral("1 FV/1/2011 "), QStringLiteral("2 FV/2/2011")}));
    EXPECT_EQ(dmFinanse->iUsunDekretyTekst(dok, QString(), QString()), 2) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("0.00 0.00")});
    dodaj("FV/3");
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    EXPECT_EQ(dmFinanse->iUsunDekretyTekst(dok, QString(), QString()), 0);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 1);
}

TEST(DekretyJV, CountedOnAnAccountAndItsAnalyticAccounts)
{
    Ksiegi k;
    const int dok = k.dokument();
    k.dekret(dok, 1, QStringLiteral("401-12"), QStringLiteral("401-13"), QStringLiteral("1.00"));
    const int k401 = k.idKonta(QStringLiteral("401"));
    EXPECT_EQ(dmFinanse->iIloscDekretowNaKoncie(k401, 1), 1);
    EXPECT_EQ(dmFinanse->iIloscDekretowNaKoncie(k401, 0), 2);
}

TEST(WyjatkiBazy, TheStoredMessageOfANamedException)
{
    Ksiegi k;
    CIBWyjatek w(dmFinanse, dmMain->dbGlowna, dmMain->tsnGlowna);
    EXPECT_EQ(w.sTekstWyjatku(std::runtime_error("zwykły błąd")), QStringLiteral("zwykły błąd"));
    EXPECT_EQ(w.sTekstWyjatku(fb::Error({335544517}, -836, QStringLiteral("jedna linia"))), QStringLiteral("jedna linia"));
    EXPECT_EQ(w.sTekstWyjatku(fb::Error({335544517}, -836, QStringLiteral("exception 5\nNIEZNANY\ntekst"))),
              QStringLiteral("exception 5\nNIEZNANY\ntekst"));
    const int dok = k.dokument();
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    try {
        k.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok});
        FAIL() << "a booked document was deleted";
    } catch (const fb::Error &e) {
        EXPECT_EQ(w.sTekstWyjatku(e), QStringLiteral("Dokument jest już zaksięgowany"));
    }
}

} // namespace
