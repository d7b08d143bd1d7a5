// Postings added through the ledger's interface, removed by a column's text and counted on an
// account; the texts a refusal by the database reaches the user in.

#include "testing/ksiegi.h"

#include "ledger/core/cibwyjatek.h"

#include "testing/dbfixture.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <thread>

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
              (QStringList{"1", "2", "3"}));
}

// A posting stands on the accounts it names or is not written: a symbol the chart lacks is made
// under its synthetic account, and when that account is missing too, or the symbol cannot name
// an analytic account, both forms refuse it with the symbol and the cause, leaving no posting
// and no account made for its other side.
TEST(DekretyJV, APostingWhoseAccountCannotBeMadeIsRefusedWithNothingWritten)
{
    Ksiegi k;
    const int dok = nowyDokument();
    ASSERT_GT(dok, 0);
    const QString sBrak = QStringLiteral(" nie ma w planie kont i nie można go dodać: ");
    struct Przypadek {
        const char *nazwa, *wn, *ma;
        const char *nowe;     // the analytic account made: "symbol ID_NAD's synthetic NUMER"; null: none
        const char *odmowa;   // null: written
    };
    const Przypadek przypadki[] = {
        {"analytic made under its synthetic", "401-77", "490", "401-77 401 77", nullptr},
        {"credit analytic made", "130", "501-5", "501-5 501 5", nullptr},
        {"no synthetic for the debit", "202-7", "490", nullptr, "Konta 202-7 (strona Wn) nie ma w planie kont i nie można go "
                                                                  "dodać: brak konta syntetycznego 202."},
        {"no synthetic for the credit, debit not made either", "401-78", "221-5", nullptr,
         "Konta 221-5 (strona Ma) nie ma w planie kont i nie można go dodać: brak konta syntetycznego 221."},
        {"one-sided on a missing synthetic", "", "700-1", nullptr, "brak konta syntetycznego 700."},
        {"no analytic number", "401-", "490", nullptr, "symbol nie ma numeru analitycznego po koncie syntetycznym 401"},
        {"too short for a synthetic", "40", "490", nullptr, "brak konta syntetycznego 40."},
        {"spaces only", "130", "   ", nullptr, "Symbol konta po stronie Ma składa się z samych spacji."},
        {"no account on either side", "", "", nullptr, "Dekret nie ma konta ani po stronie Wn, ani po stronie Ma."},
    };
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    const QString sKonta = QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT");
    const QString sDekrety = QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY");
    for (const Przypadek &p : przypadki) {
        const QString wn = QString::fromUtf8(p.wn), ma = QString::fromUtf8(p.ma);
        const int iKont = k.wartosc(sKonta).toInt();
        const int iDekretow = k.wartosc(sDekrety).toInt();
        const qsizetype iOkien = k.boxes.texts().size();

        // Committing form: a box and -1.
        const int id = dmFinanse->iDodajDekret(nullptr, dok, wn, ma, 12.34, QStringLiteral("Zakup"), kBrak, kBrak,
                                               QString(), 0, QString());
        if (!p.odmowa) {
            ASSERT_GT(id, 0) << p.nazwa << k.boxes.texts().join(QLatin1Char('|')).toStdString();
            const QStringList nowe = QString::fromUtf8(p.nowe).split(QLatin1Char(' '));
            const int idKonta = k.idKonta(nowe[0]);
            EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_NAD, NUMER, SYNTETYCZNE FROM JV_PLANKONT WHERE ID = ?"), {idKonta}),
                      QStringList{QStringLiteral("%1 %2 0").arg(k.idKonta(nowe[1])).arg(nowe[2])}) << p.nazwa;
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID = ? AND ? IN (ID_KONTO_WN, ID_KONTO_MA)"),
                                {id, idKonta}).toInt(), 1) << p.nazwa;
            EXPECT_EQ(k.boxes.texts().size(), iOkien) << p.nazwa;
            continue;
        }
        EXPECT_EQ(id, -1) << p.nazwa;
        ASSERT_EQ(k.boxes.texts().size(), iOkien + 1) << p.nazwa;
        EXPECT_TRUE(k.boxes.last().text.contains(QString::fromUtf8(p.odmowa))) << p.nazwa << ": " << k.boxes.last().text.toStdString();
        EXPECT_EQ(k.wartosc(sKonta).toInt(), iKont) << p.nazwa;
        EXPECT_EQ(k.wartosc(sDekrety).toInt(), iDekretow) << p.nazwa;

        // Non-committing form: thrown, with the caller's earlier work in its transaction, which
        // it can roll back or carry on with.
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        const int dok2 = dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
        const int d1 = dmFinanse->iWstawDekret(&c.db, &c.tr, dok2, QStringLiteral("130"), QStringLiteral("490"),
                                               sys::Decimal(100, 2), QString(), kBrak, kBrak, QString(), 0, QString());
        try {
            dmFinanse->iWstawDekret(&c.db, &c.tr, dok2, wn, ma, sys::Decimal(1234, 2), QString(), kBrak, kBrak, QString(), 0,
                                    QString());
            ADD_FAILURE() << p.nazwa << ": not refused";
        } catch (const BladDekretu &e) {
            EXPECT_TRUE(e.tekst().contains(QString::fromUtf8(p.odmowa))) << p.nazwa << ": " << e.tekst().toStdString();
        }
        EXPECT_EQ(k.boxes.texts().size(), iOkien + 1) << p.nazwa << ": the caller reports";
        auto s = fb::executeQuery(&c.db, &c.tr, QStringLiteral("SELECT COUNT(*), MIN(ID) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok2});
        EXPECT_EQ(s->field(0).asInteger(), 1) << p.nazwa;
        EXPECT_EQ(s->field(1).asInteger(), d1) << p.nazwa;
        s.reset();
        c.tr.rollback();
        EXPECT_EQ(k.wartosc(sKonta).toInt(), iKont) << p.nazwa;
        EXPECT_EQ(k.wartosc(sDekrety).toInt(), iDekretow) << p.nazwa;
    }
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

// An amount the column cannot hold to the grosz is refused with its own figures, never stored
// rounded; one that fits goes in exactly.
TEST(DekretyJV, AnAmountOutsideTheColumnIsRefusedNamingIt)
{
    Ksiegi k;
    const int dok = nowyDokument();
    struct Przypadek {
        const char *nazwa;
        double dKwota;
        std::optional<sys::Decimal> kwota; // the exact form when set
        const char *zapisana;              // null: refused
        const char *wTekscie;              // how the refusal names it
    };
    const Przypadek przypadki[] = {
        {"sixteen digits", 12345678901234.56, {}, nullptr, "12345678901234,56"},
        {"one grosz above ten trillion", 10000000000000.01, {}, nullptr, "10000000000000,01"},
        {"the largest that fits", 9999999999999.99, {}, "9999999999999.99", nullptr},
        {"negative, largest", -9999999999999.99, {}, "-9999999999999.99", nullptr},
        {"a binary near-half rounds as written", 1.005, {}, "1.01", nullptr},
        {"no number", std::nan(""), {}, nullptr, "nan"},
        {"exact, three decimals", 0, sys::Decimal(4, 3), nullptr, "0,004"},
        {"exact, sixteen digits", 0, sys::Decimal(1000000000000000, 2), nullptr, "10000000000000,00"},
        {"exact, fits", 0, sys::Decimal(123456789012345, 2), "1234567890123.45", nullptr},
        {"exact, trailing zeros", 0, sys::Decimal(12300, 4), "1.23", nullptr},
    };
    int iZapisane = 0;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const int iPudla = k.boxes.count();
        const int id = p.kwota ? dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), *p.kwota,
                                                         QString(), kBrak, kBrak, QString(), 0, QString())
                               : dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), p.dKwota,
                                                         QString(), kBrak, kBrak, QString(), 0, QString());
        if (p.zapisana) {
            ASSERT_GT(id, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
            ++iZapisane;
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT CAST(KWOTA AS VARCHAR(30)) FROM JV_DEKRETY WHERE ID = ?"), {id}).toString(),
                      QLatin1String(p.zapisana));
            EXPECT_EQ(k.boxes.count(), iPudla);
        } else {
            EXPECT_EQ(id, -1);
            ASSERT_EQ(k.boxes.count(), iPudla + 1);
            EXPECT_EQ(k.boxes.last().text,
                      QStringLiteral("Kwota %1 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem i 2 po "
                                     "przecinku).").arg(QLatin1String(p.wTekscie)));
        }
    }
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), iZapisane);
}

// The amount columns hold 13 digits before the point whoever writes: a row written straight in
// the table is refused by the database itself, and the refusal reads in Polish with the amount.
TEST(DekretyJV, TheDatabaseRefusesAnAmountBeyondTheColumnFromAnyWriter)
{
    Ksiegi k;
    struct Przypadek {
        const char *kwota;
        const char *wTekscie; // null: stored
    };
    const Przypadek przypadki[] = {
        {"9999999999999.99", nullptr},
        {"10000000000000.00", "10000000000000,00"},
        {"-10000000000000.00", "-10000000000000,00"},
        {"12345678901234.56", "12345678901234,56"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kwota);
        const int dok = k.dokument();
        try {
            k.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("490"), QLatin1String(p.kwota));
            EXPECT_EQ(p.wTekscie, nullptr) << "stored";
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT CAST(SUMA_WINIEN AS VARCHAR(30)) FROM JV_DOKUMENTY WHERE ID = ?"), {dok})
                          .toString(),
                      QLatin1String(p.kwota));
        } catch (const fb::Error &e) {
            ASSERT_NE(p.wTekscie, nullptr) << e.message().toStdString();
            EXPECT_EQ(TdmMain::sPobierzWyjatekSQL(e),
                      QStringLiteral("Kwota %1 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem i 2 po "
                                     "przecinku).").arg(QLatin1String(p.wTekscie)));
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 0);
        }
    }
}

// Postings that each fit may together pass what the document's sums hold: the posting that
// would take the sum past the limit is refused whole, the document keeps the sum it had.
TEST(DekretyJV, APostingThatWouldTakeTheDocumentsSumPastTheLimitIsRefusedWhole)
{
    Ksiegi k;
    const int dok = nowyDokument();
    const sys::Decimal najwieksza(999'999'999'999'999, 2);
    ASSERT_GT(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), najwieksza, QString(), kBrak,
                                      kBrak, QString(), 0, QString()),
              0)
        << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    k.boxes.clear();
    EXPECT_EQ(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(1, 2), QString(),
                                      kBrak, kBrak, QString(), 0, QString()),
              -1);
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_TRUE(k.boxes.last().text.contains(
        QStringLiteral("Kwota 10000000000000,00 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem")))
        << k.boxes.last().text.toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COUNT(*), CAST(MAX(D.SUMA_WINIEN) AS VARCHAR(30)) FROM JV_DEKRETY P "
                                       "JOIN JV_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU WHERE D.ID = ?"),
                        {dok}),
              QStringList{QStringLiteral("1 9999999999999.99")});
}

// The non-committing form leaves the whole document to its caller's transaction: a rollback
// takes the head, the postings and the account made for them.
TEST(DekretyJV, TheCallersTransactionCarriesADocumentAndItsPostingsWhole)
{
    Ksiegi k;
    const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
    testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
    const int dok = dmFinanse->iWstawDokumentJV(&c.db, &c.tr, 3, -1, 5, QString(), data, data, QString(), QString());
    const int d1 = dmFinanse->iWstawDekret(&c.db, &c.tr, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(1050, 2),
                                           QString(), kBrak, kBrak, QString(), 0, QString());
    const int d2 = dmFinanse->iWstawDekret(&c.db, &c.tr, dok, QStringLiteral("401-77"), QString(), sys::Decimal(1050, 2),
                                           QString(), kBrak, kBrak, QString(), 0, QString());
    EXPECT_GT(d1, 0);
    EXPECT_GT(d2, 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 0) << "nothing committed";
    c.tr.rollback();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID IN (?, ?)"), {d1, d2}).toInt(), 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401-77'")).toInt(), 0);
    EXPECT_THROW(dmFinanse->iWstawDekret(&c.db, &c.tr, 999999, QStringLiteral("130"), QString(), sys::Decimal(1, 0), QString(),
                                         kBrak, kBrak, QString(), 0, QString()),
                 BladDekretu);
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A caller writing many postings into one document numbers them from a hint: the lines follow
// the document's existing ones without a gap, and a hint another writer has taken meanwhile is
// replaced by the next free number instead of clashing.
TEST(DekretyJV, HintedLineNumbersStayUniqueAndDense)
{
    Ksiegi k;
    const int dok = nowyDokument();
    ASSERT_GT(dok, 0);
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 1.0, QString(), kBrak, kBrak,
                                          QString(), 0, QString()), 0);
    {
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        int iLp = 0;
        for (int i = 0; i < 3; ++i)
            dmFinanse->iWstawDekret(&c.db, &c.tr, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(100 + i, 2),
                                    QString(), kBrak, kBrak, QString(), 0, QString(), iLp);
        EXPECT_EQ(iLp, 6) << "lines 3, 4 and 5 written after the two there";
        // A hint pointing at a line already there.
        int iStary = 4;
        dmFinanse->iWstawDekret(&c.db, &c.tr, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(200, 2), QString(),
                                kBrak, kBrak, QString(), 0, QString(), iStary);
        EXPECT_EQ(iStary, 7);
        c.tr.commit();
    }
    // Another writer took the hinted line in the meantime.
    ASSERT_GT(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 1.0, QString(), kBrak, kBrak,
                                      QString(), 0, QString()), 0);
    {
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        int iLp = 7;
        dmFinanse->iWstawDekret(&c.db, &c.tr, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(300, 2), QString(),
                                kBrak, kBrak, QString(), 0, QString(), iLp);
        EXPECT_EQ(iLp, 9);
        c.tr.commit();
    }
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT LP), MIN(LP), MAX(LP) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"),
                        {dok}),
              QStringList{QStringLiteral("8 8 1 8")});
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A document that cannot be read gets no posting (it would have no period): the one message
// is the failed read's, and nothing is tried after it.
TEST(DekretyJV, NothingIsWrittenWhenTheDocumentCannotBeRead)
{
    Ksiegi k;
    const int dok = nowyDokument();
    k.sql(QStringLiteral("REVOKE SELECT ON JV_DOKUMENTY FROM KELM"));
    dmMain->dbGlowna->close();
    dmMain->dbGlowna->open();
    const int id = dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 5, QString(), kBrak,
                                           kBrak, QString(), 0, QString());
    k.sql(QStringLiteral("GRANT SELECT ON JV_DOKUMENTY TO KELM"));
    EXPECT_EQ(id, -1);
    ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("dmFinanse->iDodajDekret(...) \n\n"))) << k.boxes.last().text.toStdString();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt(), 0);
}

// Two sessions adding postings to one document at the same moment: every posting has a line
// number of its own and the document's sums hold all of them.
TEST(DekretyJV, TwoSessionsAtOnceNeverShareALineNumber)
{
    Ksiegi k;
    const int dok = nowyDokument();
    constexpr int kIle = 200;
    auto sesja = [&] {
        testenv::Connection c(k.inst.companyDb, QStringLiteral("KELM"));
        fb::Query q(&c.db, &c.tr);
        for (int i = 0; i < kIle; ++i)
            dmFinanse->iDodajDekret(&q, dok, QStringLiteral("130"), QStringLiteral("490"), sys::Decimal(100, 2), QString(),
                                    kBrak, kBrak, QString(), 0, QString());
    };
    std::thread a(sesja), b(sesja);
    a.join();
    b.join();
    EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT LP), MIN(LP), MAX(LP) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}),
              QStringList{QStringLiteral("400 400 1 400")});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SUMA_WINIEN, SUMA_MA, KOMPLETNY FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("400.00 400.00 1")});
    // The database itself keeps the pair unique.
    EXPECT_THROW(k.sql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, ID_KONTO_MA, KWOTA) "
                                      "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 3, 7, 0, 0, 1)"), {dok}),
                 fb::Error);
}

// Transfer postings of both sides take the numbers after their posting, one each, and a
// deletion closes the gap without two postings ever sharing a number.
TEST(DekretyJV, TransferPostingsOfBothSidesNumberOneAfterAnother)
{
    Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO JV_PRZENIESIENIE (ID, KONTO_WE, WE_WN, KONTO_WY_1, WY_1_WN, DODAL, DATA_DODANIA, AKTYWNY, "
                         "WYLACZ_5_NA_4) VALUES (GEN_ID(GEN_JV_PRZENIESIENIE_ID, 1), '490', 'MA', '130', 'MA', 'TEST', "
                         "CURRENT_TIMESTAMP, 1, 0)"));
    const int dok = nowyDokument();
    const int pierwszy = dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("401-12"), QStringLiteral("490"), 3, QString(),
                                                 kBrak, kBrak, QString(), 0, QString());
    ASSERT_GT(pierwszy, 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("401-12"), QStringLiteral("490"), 4, QString(), kBrak, kBrak,
                                      QString(), 0, QString()), 0);
    const QString sql = QStringLiteral("SELECT LP, COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA FROM JV_DEKRETY "
                                       "WHERE ID_DOKUMENTU = ? ORDER BY LP");
    EXPECT_EQ(k.wiersze(sql, {dok}),
              (QStringList{"1 401-12 490 3.00", "2 501-12  3.00", "3  130 3.00", "4 401-12 490 4.00", "5 501-12  4.00",
                           "6  130 4.00"}));
    k.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID = ?"), {pierwszy});
    EXPECT_EQ(k.wiersze(sql, {dok}), (QStringList{"1 401-12 490 4.00", "2 501-12  4.00", "3  130 4.00"}));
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

// The deletes of the posting service work inside the caller's piece of work: nothing goes until
// the caller commits, a rollback brings everything back, and a booked document keeps its postings
// and its head whatever the caller asks.
TEST(DekretyJV, DeletedInTheCallersTransactionOnly)
{
    Ksiegi k;
    const int dok = k.dokument();
    k.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("5.00"), QStringLiteral("PZ - 7"));
    k.dekret(dok, 2, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("5.00"), QStringLiteral("PZ - 7"));
    k.dekret(dok, 3, QStringLiteral("130"), QStringLiteral("401"), QStringLiteral("5.00"), QStringLiteral("PZ - 7"));
    k.dekret(dok, 4, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("6.00"), QStringLiteral("PZ - 7"));
    k.dekret(dok, 5, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("5.00"), QStringLiteral("PZ - 8"));
    const QString sLp = QStringLiteral("SELECT LIST(LP, ' ') FROM (SELECT LP FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP)");
    const QString sWszystkie = k.wartosc(sLp, {dok}).toString();
    fb::Database *db = dmMain->dbGlowna;

    TdmFinanse::WyborDekretow ostatni;
    ostatni.nrRach = QStringLiteral("PZ - 7");
    ostatni.kwota = sys::Decimal(500, 2);
    ostatni.nazwaWn = QStringLiteral("130");
    ostatni.nazwaMa = QStringLiteral("490");
    ostatni.bTylkoOstatni = true;
    TdmFinanse::WyborDekretow rachunek;
    rachunek.nrRach = QStringLiteral("PZ - 7");
    struct Przypadek {
        const char *nazwa;
        TdmFinanse::WyborDekretow wybor;
        int iUsuniete;
        const char *zostaja; // the line numbers left (renumbered), seen inside the transaction
    };
    const Przypadek przypadki[] = {
        {"the last posting matching every field", ostatni, 1, "1 2 3 4"},
        {"every posting of a bill number", rachunek, 4, "1"},
        {"every posting", TdmFinanse::WyborDekretow(), 5, ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        fb::Transaction tr(db);
        tr.start();
        EXPECT_EQ(dmFinanse->iUsunDekrety(db, &tr, dok, p.wybor), p.iUsuniete);
        auto w = fb::executeQuery(db, &tr, sLp, {dok});
        EXPECT_EQ(w->field(0).isNull() ? QString() : w->field(0).asString(), QLatin1String(p.zostaja));
        w.reset();
        // Another connection sees nothing gone until the caller commits.
        EXPECT_EQ(k.wartosc(sLp, {dok}).toString(), sWszystkie);
        tr.rollback();
        EXPECT_EQ(k.wartosc(sLp, {dok}).toString(), sWszystkie);
    }

    // The head goes with its postings, in the caller's transaction too.
    {
        fb::Transaction tr(db);
        tr.start();
        EXPECT_TRUE(dmFinanse->bUsunDokumentJV(db, &tr, dok));
        EXPECT_FALSE(dmFinanse->bUsunDokumentJV(db, &tr, dok));
        tr.rollback();
    }
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);

    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    fb::Transaction tr(db);
    tr.start();
    try {
        dmFinanse->iUsunDekrety(db, &tr, dok, rachunek);
        ADD_FAILURE() << "postings deleted from a booked document";
    } catch (const BladDekretu &e) {
        EXPECT_EQ(e.tekst(), dmFinanse->sDokumentZaksiegowany);
    }
    EXPECT_THROW(dmFinanse->bUsunDokumentJV(db, &tr, dok), BladDekretu);
    EXPECT_EQ(dmFinanse->iUsunDekrety(db, &tr, dok + 1000), 0) << "a missing document has no postings";
    tr.commit();
    EXPECT_EQ(k.wartosc(sLp, {dok}).toString(), sWszystkie);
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
    // Any other refusal of the engine reaches the user in Polish, its words the log.
    EXPECT_EQ(w.sTekstWyjatku(fb::Error({335544779}, -802, QStringLiteral("some refusal\nof the engine"))),
              QStringLiteral("Baza danych odmówiła wykonania operacji (kod błędu 335544779, kod SQL -802). Opis błędu zapisano "
                             "w dzienniku programu."));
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
