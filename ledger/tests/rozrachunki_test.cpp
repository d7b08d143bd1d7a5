// Settlement items: what the posting rule makes of postings on settlement accounts, and the
// database's settlement procedures (rebuild and reset, settling by bill number, the items of
// one account as at a moment, the pairing candidates, the lists by account, as at a day and
// by paragraph).

#include "rozrachunki_fixture.h"

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using rozrachunki::Konta;

QString dzien(int m, int d) { return QDate(ksiegi::kRok, m, d).toString(Qt::ISODate); }

TEST(PozycjeRozrachunkow, ThePostingRuleMakesOneItemPerSettlementSide)
{
    Ksiegi k;
    Konta t(k);
    // Two different settlement accounts give two items: a debit of 100.00 on the first and a
    // credit of 100.00 on the second.
    const int dwa = t.dekret(QStringLiteral("201-00001"), QStringLiteral("201-00002"), QStringLiteral("100.00"), QStringLiteral("FV/1"));
    // The same account on both sides gives a single item carrying 40.00 on either side, not two
    // items.
    const int jedno = t.dekret(QStringLiteral("201-00001"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("FV/2"));
    // Neither 130 nor 490 keeps settlements, so this posting must add no row to the three
    // expected.
    const int bez = t.dekret(QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("5.00"), QString());
    // KLUCZ -1 with PAROWANY 0 is the open state in which items are born; pairing gives them a
    // positive key and 1.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_DEKRET, ID_KONTO, ID_KONTR, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
                                       "RACH_PAR, PAROWANY, CAST(DATA_OPERACJI AS DATE), DODAL FROM JV_ROZRACHUNKI "
                                       "WHERE ID_DEKRET IN (?, ?, ?) ORDER BY ID"), {dwa, jedno, bez}),
              (QStringList{
                  QStringLiteral("%1 %2 %3 1 0 100.00 0.00 -1 FV/1 0 %4 TEST").arg(dwa).arg(t.a).arg(t.kontrA).arg(dzien(3, 1)),
                  QStringLiteral("%1 %2 %3 0 1 0.00 100.00 -1 FV/1 0 %4 TEST").arg(dwa).arg(t.b).arg(t.kontrB).arg(dzien(3, 1)),
                  QStringLiteral("%1 %2 %3 1 1 40.00 40.00 -1 FV/2 0 %4 TEST").arg(jedno).arg(t.a).arg(t.kontrA).arg(dzien(3, 1))}));
}

// An item's counterparty is the one its account is bound to; an account bound to nothing, or
// to another dictionary, takes postings all the same and its items name no counterparty, both
// when the posting makes them and when they are rebuilt.
TEST(PozycjeRozrachunkow, TheItemsCounterpartyIsTheAccountsBoundOne)
{
    struct Przypadek {
        const char *nazwa;
        int slownik;          // the account's SLOWNIK_NALEZY
        int wpis;             // its SLOWNIK_ID: -2 stands for counterparty B, -3 for a missing one
        const char *kontrahent; // the item's ID_KONTR: "B", "0" or "none"
    };
    const Przypadek przypadki[] = {
        {"bound to nothing (the default)", 0, -1, "none"},
        {"bound to a bank whose number is also a counterparty's", 1, -2, "none"},
        {"bound to counterparty B", 2, -2, "B"},
        {"bound to the placeholder counterparty", 2, 0, "0"},
        {"bound to a counterparty that is not there", 2, -3, "none"},
    };
    for (const Przypadek &p : przypadki) {
        Ksiegi k;
        Konta t(k);
        const int s234 = k.konto(QStringLiteral("234"), 0, 1, 1, 0);
        const int konto = k.konto(QStringLiteral("234-01"), s234, 1);
        // The IDs are known at run time, so the markers of the table are resolved here; 999999 has
        // to be a number that no counterparty has.
        const int wpis = p.wpis == -2 ? t.kontrB : p.wpis == -3 ? 999999 : p.wpis;
        // The binding must be in place before the posting, because the item takes its counterparty
        // from the account when it is made.
        k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = ?, SLOWNIK_ID = ? WHERE ID = ?"), {p.slownik, wpis, konto});
        const int d = t.dekret(QStringLiteral("234-01"), QStringLiteral("201-00001"), QStringLiteral("12.50"), QStringLiteral("L/1"));
        const QString oczekiwany = QLatin1String(p.kontrahent) == QLatin1String("B") ? QString::number(t.kontrB)
                                                                                     : QLatin1String(p.kontrahent);
        // COALESCE keeps apart 'none', an item whose counterparty is NULL, and '0', the item of
        // the placeholder counterparty.
        const QString pytanie = QStringLiteral("SELECT COALESCE(CAST(ID_KONTR AS VARCHAR(12)), 'none'), KWOTA_WN FROM JV_ROZRACHUNKI "
                                               "WHERE ID_DEKRET = ? AND ID_KONTO = ?");
        EXPECT_EQ(k.wiersze(pytanie, {d, konto}), QStringList{oczekiwany + QStringLiteral(" 12.50")}) << p.nazwa;
        // Items are made in two ways, by the posting and by the rebuild, and the two have to
        // agree. This call rebuilds the one account, the next one, with 0, rebuilds the accounts
        // together; the question asked afterwards stays the same.
        k.wiersze(QStringLiteral("SELECT ID FROM JV_ROZRACHUNKI_GENERUJ(?, -1, 0, NULL)"), {konto});
        EXPECT_EQ(k.wiersze(pytanie, {d, konto}), QStringList{oczekiwany + QStringLiteral(" 12.50")}) << p.nazwa << " rebuilt";
        k.wiersze(QStringLiteral("SELECT ID FROM JV_ROZRACHUNKI_GENERUJ(0, -1, 0, NULL)"));
        EXPECT_EQ(k.wiersze(pytanie, {d, konto}), QStringList{oczekiwany + QStringLiteral(" 12.50")}) << p.nazwa << " all rebuilt";
    }
}

// A change of a posting reopens the partners of its items (found within their account) and
// a deletion does too; the other postings' pairings stay.
TEST(PozycjeRozrachunkow, ChangesAndDeletionReopenThePartners)
{
    struct Przypadek {
        const char *nazwa, *zmiana; // zmiana on the posting d1; empty: the posting is deleted
        const char *pozycjeD1;      // d1's items afterwards ("" when gone)
    };
    // The item follows its posting: a new amount or bill number shows in the reopened item, while
    // moving the posting to 130, which keeps no settlements, or deleting it removes the item. With
    // no row left the join gives an empty string, hence the empty expectation.
    const Przypadek przypadki[] = {
        {"amount changed", "UPDATE JV_DEKRETY SET KWOTA = 90 WHERE ID = ?", "FV/1 90.00 0.00 -1 0 open"},
        {"account changed", "UPDATE JV_DEKRETY SET ID_KONTO_WN = (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '130'), "
                            "NAZWA_WN = '130' WHERE ID = ?", ""},
        {"bill number changed", "UPDATE JV_DEKRETY SET NR_RACH = 'FV/9' WHERE ID = ?", "FV/9 100.00 0.00 -1 0 open"},
        {"deleted", "DELETE FROM JV_DEKRETY WHERE ID = ?", ""},
    };
    for (const Przypadek &p : przypadki) {
        Ksiegi k;
        Konta t(k);
        // d1 and d2 form the pair that the change touches. d3 and d4 are a second pair on the same
        // account and show that the reopening goes by pair and not by the whole account.
        const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("FV/1"));
        const int d2 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QString());
        const int d3 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("FV/3"));
        const int d4 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("30.00"), QStringLiteral("FV/3"));
        // The partner took the bill number when paired; reopened it gets its own posting's back.
        k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET RACH_PAR = 'FV/1' WHERE ID = ?"), {t.pozycja(d2, t.a)});
        t.paruj({t.pozycja(d1, t.a), t.pozycja(d2, t.a)}, QDate(ksiegi::kRok, 3, 5));
        t.paruj({t.pozycja(d3, t.a), t.pozycja(d4, t.a)}, QDate(ksiegi::kRok, 3, 6));
        k.sql(QLatin1String(p.zmiana), {d1});
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR, KWOTA_WN, KWOTA_MA, KLUCZ, PAROWANY, "
                                           "COALESCE(CAST(DATA_ROZLICZENIA AS DATE), 'open') FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"),
                            {d1}).join(QLatin1Char('|')),
                  QLatin1String(p.pozycjeD1)) << p.nazwa;
        // The partner d2 loses its key, flag and date, and the FV/1 it took over for the pairing
        // gives way to the missing number of its own posting.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COALESCE(RACH_PAR, 'none'), KLUCZ, PAROWANY, COALESCE(CAST(DATA_ROZLICZENIA AS DATE), 'open') "
                                           "FROM JV_ROZRACHUNKI WHERE ID_DEKRET = ?"), {d2}),
                  QStringList{QStringLiteral("none -1 0 open")}) << p.nazwa;
        // The second pair is still settled on 6 March, the day it was given above.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT PAROWANY, CAST(DATA_ROZLICZENIA AS DATE) FROM JV_ROZRACHUNKI "
                                           "WHERE ID_DEKRET IN (?, ?)"), {d3, d4}),
                  (QStringList{QStringLiteral("1 %1").arg(dzien(3, 6)), QStringLiteral("1 %1").arg(dzien(3, 6))})) << p.nazwa;
    }
}

TEST(PozycjeRozrachunkow, SettlingByBillNumberPairsBalancedGroupsOnly)
{
    Ksiegi k;
    Konta t(k);
    // fv/1 and FV/1 are one bill in two spellings: 100.00 against 100.00 balances, and the later
    // operation date, 9 March, becomes the settlement date.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("fv/1"), QDate(ksiegi::kRok, 3, 1));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("FV/1"), QDate(ksiegi::kRok, 3, 9));
    // One grosz short, 100.00 against 99.99, leaves the bill open; there is no tolerance.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("FV/2"));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("99.99"), QStringLiteral("FV/2"));
    // A lone item of 0.00 counts as balanced, since both sums are 0, and is settled on its own
    // date.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("0.00"), QStringLiteral("ZERO"), QDate(ksiegi::kRok, 3, 4));
    // 50.00 against 50.00 would balance as well, but items without a bill number do not form a
    // group and stay open.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QString());
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("50.00"), QString());
    // Another account's items of the same bill stay out of it.
    t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("FV/1"));

    // The procedure reports the bill in capitals, one row per settled bill; the items keep the
    // spelling they had, as the next check shows.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR, CAST(DATA_ROZ AS DATE) FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {t.a}),
              (QStringList{QStringLiteral("FV/1 %1").arg(dzien(3, 9)), QStringLiteral("ZERO %1").arg(dzien(3, 4))}));
    EXPECT_EQ(t.stany(t.a), (QStringList{
                                QStringLiteral("fv/1 100.00 0.00 k 1 %1").arg(dzien(3, 9)),
                                QStringLiteral("FV/1 0.00 100.00 k 1 %1").arg(dzien(3, 9)),
                                QStringLiteral("FV/2 100.00 0.00 -1 0 open"),
                                QStringLiteral("FV/2 0.00 99.99 -1 0 open"),
                                QStringLiteral("ZERO 0.00 0.00 k 1 %1").arg(dzien(3, 4)),
                                QStringLiteral("null 50.00 0.00 -1 0 open"),
                                QStringLiteral("null 0.00 50.00 -1 0 open")}));
    // One key for FV/1 and another for ZERO: bills settled in the same run do not share a key.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND KLUCZ > 0"), {t.a}).toInt(), 2);
    // Both spellings of the bill have to end up under the same key.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(DISTINCT KLUCZ) FROM JV_ROZRACHUNKI WHERE RACH_PAR = 'fv/1' OR RACH_PAR = 'FV/1' AND ID_KONTO = ?"), {t.a}).toInt(), 1);
    EXPECT_EQ(t.stany(t.b), QStringList{QStringLiteral("FV/1 100.00 0.00 -1 0 open")});
    // A second run finds nothing left to settle.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {t.a}), QStringList());
}

// Settling by bill number on a mixed account gives what the grouping of its open items says:
// the items of each bill (case ignored) that balances settled on its latest operation date
// under one key of their own, keys rising in bill order, and nothing else changed.
TEST(PozycjeRozrachunkow, SettlingByBillNumberMatchesTheGroupingOfOpenItems)
{
    Ksiegi k;
    Konta t(k);
    // The mix holds spellings that differ in case, a blank and an empty number, FV/1 as the
    // beginning of FV/10, and a letter outside ASCII.
    const QStringList rachunki{QStringLiteral("fv/1"), QStringLiteral("FV/1"), QStringLiteral("FV/2"), QStringLiteral("a/7"),
                               QStringLiteral("A/7"), QStringLiteral(" "), QString(), QStringLiteral("FV/10"), QStringLiteral("Ż/3")};
    // Pairs of a debit and a credit on each bill (the credit written in capitals), several pairs
    // a bill; FV/2 gets one grosz more.
    for (int j = 0; j < 30; ++j) {
        // Nine numbers over 30 rounds: the first three come up four times, the other six three
        // times.
        const QString rach = rachunki[j % rachunki.size()];
        // Amounts run 10, 15, 20, 25 and start again. The debit and the credit of a round are
        // equal, so a bill balances however many rounds it gets.
        const QString kwota = QString::number(10 + (j % 4) * 5) + QStringLiteral(".00");
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), kwota, rach, QDate(ksiegi::kRok, 3, 1 + j % 27));
        // Debits fall in March and credits in April, so the settlement date of a balanced bill
        // comes from a credit. For FV/10 the rounds 7, 16 and 25 give 8, 25 and 14 April, and the
        // 25th is the date expected.
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), kwota, rach.toUpper(), QDate(ksiegi::kRok, 4, 1 + (j * 5) % 28));
    }
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("0.01"), QStringLiteral("FV/2"));
    // One pair settled earlier stays as it is.
    const int p1 = k.wartosc(QStringLiteral("SELECT MIN(ID) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND RACH_PAR = 'a/7'"), {t.a}).toInt();
    // This is the debit of round 3, 25.00. Settling it alone takes it out of the open items, so
    // A/7 is left with 25.00 more in credit than in debit and no longer balances.
    t.paruj({p1}, QDate(ksiegi::kRok, 2, 1));
    // The expectation is worked out by plain grouping, before the run changes the items. FV/1,
    // FV/10 and Ż/3 balance here; FV/2 is off by 0.01, A/7 by 25.00, and blank numbers are left
    // out.
    const QString grupy = QStringLiteral(
        "SELECT UPPER(RACH_PAR), CAST(MAX(DATA_OPERACJI) AS DATE), COUNT(*) FROM JV_ROZRACHUNKI "
        "WHERE ID_KONTO = ? AND KLUCZ = -1 AND RACH_PAR IS NOT NULL AND TRIM(RACH_PAR) <> '' "
        "GROUP BY 1 HAVING SUM(KWOTA_WN) = SUM(KWOTA_MA) ORDER BY 1");
    const QStringList oczekiwane = k.wiersze(grupy, {t.a});
    // The complement of the groups above: items of other accounts, items with a key, without a
    // number or on a bill that does not balance. Their state is stored now and has to be the same
    // after the run.
    const QStringList przedInne = k.wiersze(
        QStringLiteral("SELECT ID, KLUCZ, PAROWANY, COALESCE(CAST(DATA_ROZLICZENIA AS DATE), 'open') FROM JV_ROZRACHUNKI "
                       "WHERE ID_KONTO <> ? OR KLUCZ <> -1 OR RACH_PAR IS NULL OR TRIM(RACH_PAR) = '' "
                       "OR UPPER(RACH_PAR) NOT IN (SELECT UPPER(X.RACH_PAR) FROM JV_ROZRACHUNKI X WHERE X.ID_KONTO = ? "
                       "AND X.KLUCZ = -1 AND X.RACH_PAR IS NOT NULL AND TRIM(X.RACH_PAR) <> '' GROUP BY 1 "
                       "HAVING SUM(X.KWOTA_WN) = SUM(X.KWOTA_MA)) ORDER BY ID"),
        {t.a, t.a});
    // With fewer than two settled bills the check that keys rise in bill order would prove
    // nothing.
    ASSERT_GE(oczekiwane.size(), 2);
    // Step 0 reads the last key given out. Keys drawn by the run lie above it, while open items
    // (-1) and the pair settled earlier lie at or below it, which is how the later queries tell
    // the two groups apart.
    const int kluczPrzed = k.wartosc(QStringLiteral("SELECT GEN_ID(KOD_JV_KLUCZ_ROZ, 0) FROM RDB$DATABASE")).toInt();

    QStringList zwrocone;
    for (const QString &w : k.wiersze(QStringLiteral("SELECT RACH_PAR, CAST(DATA_ROZ AS DATE) FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {t.a}))
        zwrocone << w;
    // Drops the trailing count, because the procedure returns the bill and the date without it.
    QStringList bezLiczby;
    for (const QString &w : oczekiwane)
        bezLiczby << w.section(QLatin1Char(' '), 0, -2);
    EXPECT_EQ(zwrocone, bezLiczby);
    // Each settled bill: its items under one key, the keys new and rising in bill order.
    const QStringList klucze = k.wiersze(
        QStringLiteral("SELECT UPPER(RACH_PAR), CAST(MAX(DATA_ROZLICZENIA) AS DATE), COUNT(*), MIN(KLUCZ) - CAST(? AS INTEGER), COUNT(DISTINCT KLUCZ), "
                       "MIN(PAROWANY) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND KLUCZ > ? GROUP BY 1 ORDER BY 1"),
        {kluczPrzed, t.a, kluczPrzed});
    // Appended are the key's distance from the last key before the run, the number of distinct
    // keys and the lowest PAROWANY: the first bill ends in '1 1 1', the second in '2 1 1'. A gap
    // in the keys or an item left unpaired would show.
    QStringList oczekiwaneKlucze;
    for (int i = 0; i < oczekiwane.size(); ++i)
        oczekiwaneKlucze << oczekiwane[i] + QStringLiteral(" %1 1 1").arg(i + 1);
    EXPECT_EQ(klucze, oczekiwaneKlucze);
    // What the run did not settle, to be compared with the list stored before it; an item settled
    // by mistake would be missing here.
    const QStringList poInne = k.wiersze(
        QStringLiteral("SELECT ID, KLUCZ, PAROWANY, COALESCE(CAST(DATA_ROZLICZENIA AS DATE), 'open') FROM JV_ROZRACHUNKI "
                       "WHERE KLUCZ <= ? ORDER BY ID"),
        {kluczPrzed});
    EXPECT_EQ(poInne, przedInne);
}

// One procedure does two jobs, chosen by its last argument: with a date it reopens items that
// exist, with NULL it makes them again from the postings. The order of the steps matters, as the
// reset needs the pairings that the rebuild destroys.
TEST(PozycjeRozrachunkow, ResetFromADateAndRebuildWithoutOne)
{
    Ksiegi k;
    Konta t(k);
    // d1 and d2 run between the same two accounts and give an item on either of them; d3 and d4
    // give one item apiece. That makes four items on 201-00001 and two on 201-00002, six together,
    // which are the numbers the rebuilds return below.
    const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("201-00002"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d2 = t.dekret(QStringLiteral("201-00002"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"));
    const int d3 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("60.00"), QStringLiteral("B"));
    const int d4 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("60.00"), QStringLiteral("B"));
    t.paruj({t.pozycja(d1, t.a), t.pozycja(d2, t.a)}, QDate(ksiegi::kRok, 3, 2));
    t.paruj({t.pozycja(d3, t.a), t.pozycja(d4, t.a)}, QDate(ksiegi::kRok, 3, 20));
    t.paruj({t.pozycja(d1, t.b), t.pozycja(d2, t.b)}, QDate(ksiegi::kRok, 3, 25));

    // Pairs settled on the given day or later are reopened, the day itself included: the pair of
    // 20 March goes, the one of 2 March stays. The ID column carries the number of items touched,
    // here 2.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID, NR_RACH FROM JV_ROZRACHUNKI_GENERUJ(?, -1, 0, ?)"),
                        {t.a, QDateTime(QDate(ksiegi::kRok, 3, 20), QTime(0, 0))}),
              QStringList{QStringLiteral("2  WYKONANO ")});
    EXPECT_EQ(t.stany(t.a), (QStringList{QStringLiteral("A 100.00 0.00 k 1 %1").arg(dzien(3, 2)),
                                         QStringLiteral("A 0.00 100.00 k 1 %1").arg(dzien(3, 2)),
                                         QStringLiteral("B 60.00 0.00 -1 0 open"), QStringLiteral("B 0.00 60.00 -1 0 open")}));
    // The pair on the other account was settled on 25 March, after the date given, and still
    // stays, because the call named one account.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND PAROWANY = 1"), {t.b}).toInt(), 2);

    // Without a date the account's items are made again from its postings, all open; the
    // other side's items are neither lost nor doubled.
    k.sql(QStringLiteral("INSERT INTO KL_LOG (STR) VALUES ('x')"));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID FROM JV_ROZRACHUNKI_GENERUJ(?, -1, 0, NULL)"), {t.a}), QStringList{QStringLiteral("4")});
    // The order in which the items are made again is not part of the rule, so both lists are
    // compared in sorted form.
    QStringList poOdbudowie = t.stany(t.a);
    poOdbudowie.sort();
    EXPECT_EQ(poOdbudowie, (QStringList{QStringLiteral("A 0.00 100.00 -1 0 open"), QStringLiteral("A 100.00 0.00 -1 0 open"),
                                        QStringLiteral("B 0.00 60.00 -1 0 open"), QStringLiteral("B 60.00 0.00 -1 0 open")}));
    // Tells rebuilt items from original ones: those made by the posting rule bear 'TEST', as the
    // first test shows.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT DODAL FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? ROWS 1"), {t.a}), QStringList{QStringLiteral("KELM")});
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND PAROWANY = 1"), {t.b}).toInt(), 2);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ?"), {t.b}).toInt(), 2);
    // The rebuild empties the log table: the row put in just before it is gone.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_LOG")).toInt(), 0);

    // All accounts at once: every settlement side of every posting.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID FROM JV_ROZRACHUNKI_GENERUJ(0, -1, 0, NULL)")), QStringList{QStringLiteral("6")});
    // Unlike the rebuild of one account, this one undoes the pairing on 201-00002 too: six items,
    // open without exception.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ = -1 AND PAROWANY = 0")).toInt(), 6);
}

TEST(PozycjeRozrachunkow, TheLogNumbersItsRowsAndDatesThem)
{
    Ksiegi k;
    k.sql(QStringLiteral("INSERT INTO KL_LOG (STR) VALUES ('a')"));
    k.sql(QStringLiteral("INSERT INTO KL_LOG (STR) VALUES ('b')"));
    // The inserts name neither ID nor date, so the database has to fill in both: two distinct
    // positive numbers and the current day.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COUNT(DISTINCT ID), MIN(ID) > 0, COUNT(*) FROM KL_LOG WHERE DATA_DODANIA = CURRENT_DATE")),
              QStringList{QStringLiteral("2 true 2")});
}

// The items of one account as at a moment: settled after it, an item shows open.
TEST(PozycjeRozrachunkow, OneAccountAsAtAMoment)
{
    Ksiegi k;
    Konta t(k);
    const int dok2 = k.dokument(2);
    // Taken from the calendar, so the test holds in a leap year as well.
    const QDate koniecLutego(ksiegi::kRok, 2, QDate(ksiegi::kRok, 2, 1).daysInMonth());
    const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("X"),
                            QDate(ksiegi::kRok, 2, 3), QDate(ksiegi::kRok, 2, 10), dok2);
    const int d2 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("10.00"), QStringLiteral("X"),
                            QDate(ksiegi::kRok, 2, 4), QDate(ksiegi::kRok, 2, 11), dok2);
    const int d3 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("20.00"), QStringLiteral("Y"),
                            QDate(ksiegi::kRok, 2, 5), QDate(), dok2);
    const int d4 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("20.00"), QStringLiteral("Y"),
                            QDate(ksiegi::kRok, 2, 6), QDate(), dok2);
    // Z joins a posting of March with one of February, which makes it the pair that shows the
    // difference between the two end-of-period cases.
    const int d5 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("Z"),
                            QDate(ksiegi::kRok, 3, 2));
    const int d6 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("30.00"), QStringLiteral("Z"),
                            QDate(ksiegi::kRok, 2, 7), QDate(), dok2);
    // X is settled on the last day of February, Y and Z a day later, on 1 March; the cut-offs
    // below fall just before, on and after these days.
    t.paruj({t.pozycja(d1, t.a), t.pozycja(d2, t.a)}, koniecLutego);
    t.paruj({t.pozycja(d3, t.a), t.pozycja(d4, t.a)}, koniecLutego.addDays(1));
    t.paruj({t.pozycja(d5, t.a), t.pozycja(d6, t.a)}, koniecLutego.addDays(1));

    struct Przypadek {
        const char *nazwa;
        int typ;
        QDate data;
        int okres;
        const char *wynik; // RACH_PAR ROZLICZONY KLUCZ>0 per item in ID order
    };
    // Type 1 keeps items whose operation date is not past the cut-off, so the March item of Z is
    // missing and one Z row remains. Type 2 does the same by payment date, and items without one
    // drop out, which leaves X. Type 3 takes a period number in place of a date.
    const Przypadek przypadki[] = {
        {"no cut-off", 0, QDate(), -1, "X 1 k|X 1 k|Y 1 k|Y 1 k|Z 1 k|Z 1 k"},
        {"operation date before the settlement", 1, koniecLutego.addDays(-1), -1, "X 0 -|X 0 -|Y 0 -|Y 0 -|Z 0 -"},
        {"operation date on it", 1, koniecLutego, -1, "X 1 k|X 1 k|Y 0 -|Y 0 -|Z 0 -"},
        {"payment date", 2, koniecLutego, -1, "X 1 k|X 1 k"},
        // Settled on the last day of February counts; the day after only when every posting of
        // the key lies in February or before.
        {"end of February", 3, QDate(), 2, "X 1 k|X 1 k|Y 1 k|Y 1 k|Z 0 -"},
        {"end of March", 3, QDate(), 3, "X 1 k|X 1 k|Y 1 k|Y 1 k|Z 1 k|Z 1 k"},
    };
    for (const Przypadek &p : przypadki) {
        // The inner IIF answers '-' for an item shown open in full, with key -1 and no settlement
        // date; '?' would give away one that is open by key but still carries the date.
        QStringList w = k.wiersze(QStringLiteral("SELECT RACH_PAR, ROZLICZONY, IIF(KLUCZ > 0, 'k', IIF(KLUCZ = -1 AND DATA_ROZLICZENIA IS NULL, '-', '?')) "
                                                 "FROM JV_ROZRACHUNKI_KONTO(?, ?, ?, ?) ORDER BY ID"),
                                  {t.a, p.typ, p.data.isValid() ? QVariant(QDateTime(p.data, QTime(0, 0))) : QVariant(), p.okres});
        EXPECT_EQ(w.join(QLatin1Char('|')), QLatin1String(p.wynik)) << p.nazwa;
    }
    // The procedure also returns the posting behind the item: d1 is number 1 in document T of
    // period 2, with bill X and 10.00.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KWOTA_WN, KWOTA_MA, OKRES_ID, DEKRET_LP, DEKRET_NR_RACH, DEKRET_NUMER_DOK, DEKRET_KWOTA "
                                       "FROM JV_ROZRACHUNKI_KONTO(?, 0, NULL, -1) WHERE DEKRET_ID = ?"), {t.a, d1}),
              QStringList{QStringLiteral("10.00 0.00 2 1 X T 10.00")});
}

TEST(PozycjeRozrachunkow, PairingCandidatesOffsetTheReference)
{
    Ksiegi k;
    Konta t(k);
    const int ref = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("R"));
    // The reference is a debit of 1000.00. A credit offsets it, and so does the negative debit
    // below, which lowers the reference's own side.
    const int ma400 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("400.00"), QStringLiteral("C1"));
    const int wnMinus50 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("-50.00"), QStringLiteral("C2"));
    // N1 to N4 must stay out: a further debit adds to the reference, a negative credit does the
    // same, 0.00 offsets nothing, and the last one lies on another account.
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("300.00"), QStringLiteral("N1"));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("-20.00"), QStringLiteral("N2"));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("0.00"), QStringLiteral("N3"));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("400.00"), QStringLiteral("N4"));
    const int zero = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("0.00"), QStringLiteral("R0"));
    // STRONA_P is 1 for the item on the opposite side and 0 for the negative one on the
    // reference's own side. LP 2 and 3 are the places of the two postings in the document.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_ROZ = TEMP, ID_DEKRET, RACHUNEK, WARTOSC, STRONA_P, STRONA_WN, STRONA_MA, LP, NUMER_DOK "
                                       "FROM JV_ROZRACHUNKI_PODPOWIEDZ(?, 1, -1)"), {t.pozycja(ref, t.a)}),
              (QStringList{QStringLiteral("true %1 C1 400.00 1 0 1 2 T").arg(ma400),
                           QStringLiteral("true %1 C2 -50.00 0 1 0 3 T").arg(wnMinus50)}));
    // A reference of 0.00 has nothing to offset and gets no candidates, although open items with
    // amounts stand on its account.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_ROZ FROM JV_ROZRACHUNKI_PODPOWIEDZ(?, 1, -1)"), {t.pozycja(zero, t.a)}), QStringList());
}

// An account's row splits its sums into settled and unsettled parts. The cut-off decides two
// things at once: which items count, and whether their pairing has happened yet.
TEST(PozycjeRozrachunkow, AccountTotalsByCutOff)
{
    Ksiegi k;
    Konta t(k);
    const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"),
                            QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 15));
    const int d2 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("A"),
                            QDate(ksiegi::kRok, 3, 3), QDate(ksiegi::kRok, 3, 15));
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("25.00"), QStringLiteral("B"),
             QDate(ksiegi::kRok, 3, 10));
    t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("7.00"), QStringLiteral("C"));
    t.paruj({t.pozycja(d1, t.a), t.pozycja(d2, t.a)}, QDate(ksiegi::kRok, 3, 5));
    struct Przypadek {
        const char *nazwa;
        int konto, typ;
        QDate data;
        const char *wynik; // per account: KONTO WN MA WN_ROZ MA_ROZ WN_NIEROZ MA_NIEROZ WN_SALDO MA_SALDO
    };
    // On 201-00001 the debits are 100.00 + 25.00 = 125.00 against 100.00 in credit, a balance of
    // 25.00 in debit. With a cut-off of 4 March the 25.00 of 10 March is not there yet, and the
    // pair settled on 5 March still counts as unsettled: 100.00 on both sides, balance 0.00. By
    // payment date the 25.00 item drops out because it has none.
    const Przypadek przypadki[] = {
        {"all, no cut-off", -1, 0, QDate(), "201-00001 125.00 100.00 100.00 100.00 25.00 0.00 25.00 0.00|"
                                            "201-00002 0.00 7.00 0.00 0.00 0.00 7.00 0.00 7.00"},
        {"operation date before the settlement", -1, 1, QDate(ksiegi::kRok, 3, 4),
         "201-00001 100.00 100.00 0.00 0.00 100.00 100.00 0.00 0.00|201-00002 0.00 7.00 0.00 0.00 0.00 7.00 0.00 7.00"},
        {"one synthetic account and those below it", t.k.idKonta(QStringLiteral("201")), 1, QDate(ksiegi::kRok, 3, 31),
         "201-00001 125.00 100.00 100.00 100.00 25.00 0.00 25.00 0.00|201-00002 0.00 7.00 0.00 0.00 0.00 7.00 0.00 7.00"},
        {"one account, payment date", t.a, 2, QDate(ksiegi::kRok, 3, 15), "201-00001 100.00 100.00 100.00 100.00 0.00 0.00 0.00 0.00"},
        {"end of period 2: nothing", -1, 3, QDate(), ""},
    };
    for (const Przypadek &p : przypadki) {
        // The period is filled in for type 3 alone; the other types get -1. Period 2 gives no
        // account at all, as the postings stand in a document of period 3.
        const QStringList w = k.wiersze(QStringLiteral("SELECT KONTO, WN, MA, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ, WN_SALDO, MA_SALDO "
                                                       "FROM JV_ROZRACHUNKI_WYKAZ(?, ?, ?, ?) ORDER BY KONTO"),
                                        {p.konto, p.typ, p.data.isValid() ? QVariant(QDateTime(p.data, QTime(0, 0))) : QVariant(),
                                         p.typ == 3 ? 2 : -1});
        EXPECT_EQ(w.join(QLatin1Char('|')), QLatin1String(p.wynik)) << p.nazwa;
    }
    // A paired item without a settlement date counts as settled with no cut-off only, and
    // one on neither side adds nothing once a cut-off applies.
    k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET DATA_ROZLICZENIA = NULL WHERE ID = ?"), {t.pozycja(d1, t.a)});
    // Under the cut-off d1's 100.00, now without a date, goes over to the unsettled debits, 100.00
    // + 25.00 = 125.00, and d2's credit, now on no side, vanishes from the sums. Without a cut-off
    // the settled figures stay at 100.00 and 100.00.
    k.sql(QStringLiteral("UPDATE JV_ROZRACHUNKI SET STRONA_MA = 0 WHERE ID = ?"), {t.pozycja(d2, t.a)});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ FROM JV_ROZRACHUNKI_WYKAZ(?, 0, NULL, -1)"), {t.a}),
              QStringList{QStringLiteral("100.00 100.00 25.00 0.00")});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ FROM JV_ROZRACHUNKI_WYKAZ(?, 1, ?, -1)"),
                        {t.a, QDateTime(QDate(ksiegi::kRok, 3, 31), QTime(0, 0))}),
              QStringList{QStringLiteral("0.00 0.00 125.00 0.00")});
    // Every account's row of the whole list without a cut-off sums as its own list does.
    const QString kolumny = QStringLiteral("ID, COALESCE(ID_KONTR, 0), WN, MA, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ, WN_SALDO, MA_SALDO");
    // ORDER BY ID matches the loop below, which takes the accounts in the order in which Konta
    // made them.
    const QStringList wszystkie = k.wiersze(QStringLiteral("SELECT %1 FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1) ORDER BY ID").arg(kolumny));
    QStringList pojedynczo;
    for (int konto : {t.a, t.b})
        pojedynczo << k.wiersze(QStringLiteral("SELECT %1 FROM JV_ROZRACHUNKI_WYKAZ(?, 0, NULL, -1) WHERE ID = ?").arg(kolumny),
                                {konto, konto});
    EXPECT_EQ(wszystkie, pojedynczo);
}

// Two dates decide: the payment date says whether an item is due by the day, the settlement date
// whether it is still open on it.
TEST(PozycjeRozrachunkow, ItemsOpenAtADay)
{
    Ksiegi k;
    Konta t(k);
    const QDate dzien15(ksiegi::kRok, 3, 15);
    const int d1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("TEGO"),
                            QDate(ksiegi::kRok, 3, 1), dzien15);
    const int d2 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("20.00"), QStringLiteral("PO"),
                            QDate(ksiegi::kRok, 3, 1), dzien15);
    t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("30.00"), QStringLiteral("OTWARTY"),
             QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 3, 14));
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("40.00"), QStringLiteral("BEZ"), QDate(ksiegi::kRok, 3, 1));
    t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("POZNIEJ"),
             QDate(ksiegi::kRok, 3, 1), dzien15.addDays(1));
    // Settled on the day itself, TEGO no longer counts as open; PO, settled a day later, still
    // does.
    t.paruj({t.pozycja(d1, t.a)}, dzien15);
    t.paruj({t.pozycja(d2, t.a)}, dzien15.addDays(1));
    const QVariant dzien(QDateTime(dzien15, QTime(0, 0)));
    // OTWARTY fell due on the 14th and PO falls due on the 15th, so both are listed. POZNIEJ is
    // due on the 16th and BEZ has no due date, so neither appears.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR, KONTO_KONTO, KWOTA_WN, DOK_NUMER_DOK, OKRES_ID FROM JV_ROZRACHUNKI_NA_DZIEN(?, NULL, NULL) "
                                       "ORDER BY DATA_PLATNOSCI, RACH_PAR"), {dzien}),
              (QStringList{QStringLiteral("OTWARTY 201-00002 30.00 T 3"), QStringLiteral("PO 201-00001 20.00 T 3")}));
    // The two further arguments are the first and the last account of a range, both included.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_NA_DZIEN(?, ?, ?)"), {dzien, QStringLiteral("201-00002"), QStringLiteral("201-00002")}),
              QStringList{QStringLiteral("OTWARTY")});
    // Without a day the due date plays no part: BEZ and POZNIEJ come up, while TEGO and PO, being
    // settled, do not. The upper account on its own keeps 201-00002 out.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_NA_DZIEN(NULL, NULL, ?) ORDER BY RACH_PAR"), {QStringLiteral("201-00001")}),
              (QStringList{QStringLiteral("BEZ"), QStringLiteral("POZNIEJ")}));
}

// What happened after the day does not count on it: a compensation and a payment written later,
// with the due dates of the items they offset, are neither listed nor offset anything, while the
// items they settle later stay open on the day.
TEST(PozycjeRozrachunkow, ItemsWrittenAfterTheDayDoNotCountOnIt)
{
    Ksiegi k;
    Konta t(k);
    // Hides the file's function of the same name inside this test, because t.dekret and t.paruj
    // take a QDate and not its text.
    const auto dzien = [](int m, int d) { return QDate(ksiegi::kRok, m, d); };
    // The postings go into the fixture's March document although they are dated in January; the
    // list goes by the operation date and not by the document's period.
    const int fs = t.dekret(QStringLiteral("201-00001"), QStringLiteral("700"), QStringLiteral("500.00"), QStringLiteral("FS/1"),
                            dzien(1, 5), dzien(1, 10));
    const int fz = t.dekret(QStringLiteral("400"), QStringLiteral("202-00001"), QStringLiteral("1230.00"), QStringLiteral("FZ/1"),
                            dzien(1, 5), dzien(1, 11));
    // The compensation of 31 January takes the offset items' due dates.
    const int kp = t.dekret(QStringLiteral("202-00001"), QStringLiteral("201-00001"), QStringLiteral("300.00"), QStringLiteral("KP/1"),
                            dzien(1, 31), dzien(1, 10));
    // A payment of 20 January written with the bill's due date.
    const int wb = t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("200.00"), QStringLiteral("FZ/1"),
                            dzien(1, 20), dzien(1, 11));
    // The compensation has an item on 202-00001 and another on 201-00001, so it closes two bills,
    // one on either account and under separate keys.
    t.paruj({t.pozycja(kp, t.c), t.pozycja(fz, t.c)}, dzien(1, 31));
    t.paruj({t.pozycja(kp, t.a), t.pozycja(fs, t.a)}, dzien(1, 31));
    // The payment is settled by itself, so it is closed from 20 January while FZ/1 stays open in
    // full.
    t.paruj({t.pozycja(wb, t.c)}, dzien(1, 20));
    const QString sql = QStringLiteral("SELECT RACH_PAR, KWOTA_WN, KWOTA_MA FROM JV_ROZRACHUNKI_NA_DZIEN(?, NULL, NULL) "
                                       "ORDER BY KONTO_KONTO, RACH_PAR, KWOTA_WN");
    // SUM over no rows is NULL, and so is the joined text; toString turns it into the empty string
    // expected for 31 January.
    const QString sumy = QStringLiteral("SELECT SUM(KWOTA_WN) || ' ' || SUM(KWOTA_MA) FROM JV_ROZRACHUNKI_NA_DZIEN(?, NULL, NULL)");
    struct Przypadek {
        QDate dzien;
        QStringList wiersze;
        const char *sumy;
    };
    // Up to 30 January both bills stand in full, 500.00 and 1230.00: the 300.00 of KP/1 is not
    // written yet, though its due date of 10 January has passed. On the 31st both pairs are
    // settled and the list is empty.
    const Przypadek przypadki[] = {
        {dzien(1, 16), {QStringLiteral("FS/1 500.00 0.00"), QStringLiteral("FZ/1 0.00 1230.00")}, "500.00 1230.00"},
        // The payment counts from its own day; it is settled on it, so it is not listed then.
        {dzien(1, 20), {QStringLiteral("FS/1 500.00 0.00"), QStringLiteral("FZ/1 0.00 1230.00")}, "500.00 1230.00"},
        {dzien(1, 30), {QStringLiteral("FS/1 500.00 0.00"), QStringLiteral("FZ/1 0.00 1230.00")}, "500.00 1230.00"},
        {dzien(1, 31), {}, ""},
    };
    for (const Przypadek &p : przypadki) {
        // Names the day in a failure message, as the same checks run for several days.
        SCOPED_TRACE(p.dzien.toString(Qt::ISODate).toStdString());
        const QVariant d(QDateTime(p.dzien, QTime(0, 0)));
        EXPECT_EQ(k.wiersze(sql, {d}), p.wiersze);
        EXPECT_EQ(k.wartosc(sumy, {d}).toString(), QLatin1String(p.sumy));
    }
    // An operation later in the day itself still counts on that day.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET DATA_OP_GOSP = ? WHERE ID = ?"), {QDateTime(dzien(1, 16), QTime(15, 30)), kp});
    // The day is passed as midnight, yet the operation at 15:30 belongs to it, so the comparison
    // goes by calendar day. Both items of KP/1 appear, being due on 10 January and not settled by
    // the 16th.
    EXPECT_EQ(k.wiersze(sql, {QDateTime(dzien(1, 16), QTime(0, 0))}),
              (QStringList{QStringLiteral("FS/1 500.00 0.00"), QStringLiteral("KP/1 0.00 300.00"), QStringLiteral("FZ/1 0.00 1230.00"),
                           QStringLiteral("KP/1 300.00 0.00")}));
}

// Sums by a key cut out of the posting's PARAGRAF, then the items behind one key. The two
// procedures have to agree on what is open and on what belongs to a key.
TEST(PozycjeRozrachunkow, TotalsByParagraphKey)
{
    Ksiegi k;
    Konta t(k);
    auto zParagrafem = [&](const char *paragraf, const char *kwota, bool sparowany) {
        const int d = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QLatin1String(kwota), QStringLiteral("P"));
        // PARAGRAF goes in before the pairing, since a change of a posting can reopen its items
        // and the pairing would be lost. A null pointer becomes SQL NULL and not an empty string.
        k.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = ? WHERE ID = ?"), {paragraf ? QVariant(QLatin1String(paragraf)) : QVariant(), d});
        if (sparowany)
            t.paruj({t.pozycja(d, t.a)}, QDate(ksiegi::kRok, 3, 10));
    };
    // 4210, 42100 and 4219 share their first three characters and 42 is shorter than three; a key
    // with an apostrophe and one that is NULL complete the set.
    zParagrafem("4210", "10.00", false);
    zParagrafem("42100", "20.00", false);
    zParagrafem("4219", "30.00", false);
    zParagrafem("42", "40.00", false);
    zParagrafem("O'Neil", "5.00", false);
    zParagrafem(nullptr, "6.00", false);
    zParagrafem("4300", "7.00", true);
    struct Przypadek {
        const char *nazwa;
        QVariant start, dlugosc;
        const char *wynik;
    };
    // Start 1 and length 3 cut the key like a substring: 10.00 + 20.00 + 30.00 = 60.00 under 421,
    // while the shorter 42 remains a key of its own. The 7.00 of 4300 is missing from both cases
    // because it is settled.
    const Przypadek przypadki[] = {
        {"whole paragraph", QVariant(), QVariant(),
         "null 6.00 6.00|42 40.00 40.00|4210 10.00 10.00|42100 20.00 20.00|4219 30.00 30.00|O'Neil 5.00 5.00"},
        {"three characters", 1, 3, "null 6.00 6.00|42 40.00 40.00|421 60.00 60.00|O'N 5.00 5.00"},
    };
    for (const Przypadek &p : przypadki) {
        // NULLS FIRST fixes the place of the group without a paragraph, so that the joined text
        // can be compared as a whole.
        const QStringList w = k.wiersze(QStringLiteral("SELECT COALESCE(PARAGRAF, 'null'), WN, WN_SALDO FROM JV_ROZRACHUNKI_PARAGRAF(0, -1, NULL, NULL, NULL, 1, ?, ?) "
                                                       "ORDER BY PARAGRAF NULLS FIRST"), {p.start, p.dlugosc});
        EXPECT_EQ(w.join(QLatin1Char('|')), QLatin1String(p.wynik)) << p.nazwa;
    }
    // Settled after the day, the paired item counts unsettled under a cut-off and is listed.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT WN_ROZ, WN_NIEROZ FROM JV_ROZRACHUNKI_PARAGRAF(1, -1, ?, NULL, NULL, 1, NULL, NULL) WHERE PARAGRAF = '4300'"),
                        {QDateTime(QDate(ksiegi::kRok, 3, 9), QTime(0, 0))}),
              QStringList{QStringLiteral("0.00 7.00")});
    // The last argument chooses the match: 0 takes the paragraph as a whole, 1, as in the next
    // query, takes it as a beginning. The item settled on 10 March is listed because the cut-off
    // is the 9th.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT PARAGRAF, WN FROM JV_ROZRACHUNKI_PARAGRAF_POZ(0, -1, ?, NULL, NULL, '4300', 0)"),
                        {QDateTime(QDate(ksiegi::kRok, 3, 9), QTime(0, 0))}),
              QStringList{QStringLiteral("4300 7.00")});
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT PARAGRAF FROM JV_ROZRACHUNKI_PARAGRAF_POZ(0, -1, NULL, NULL, NULL, '421', 1) ORDER BY PARAGRAF")),
              (QStringList{QStringLiteral("4210"), QStringLiteral("42100"), QStringLiteral("4219")}));
    // A NULL key selects the items without a paragraph and not the whole list, hence the single
    // 6.00.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT WN FROM JV_ROZRACHUNKI_PARAGRAF_POZ(0, -1, NULL, NULL, NULL, NULL, 0)")),
              QStringList{QStringLiteral("6.00")});
}

// The budget report's mode: accounts by a list of prefixes; a prefix counts only when a
// separator follows it.
TEST(PozycjeRozrachunkow, BudgetModeMatchesAccountsByPrefixList)
{
    Ksiegi k;
    Konta t(k);
    // One item under 201 and one under 202, alike in amount and paragraph, so the rows can differ
    // by account alone.
    for (const char *konto : {"201-00001", "202-00001"}) {
        const int d = t.dekret(QLatin1String(konto), QStringLiteral("130"), QStringLiteral("10.00"), QStringLiteral("P"));
        k.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = '4210' WHERE ID = ?"), {d});
    }
    struct Przypadek {
        const char *lista, *wynik;
    };
    // A letter serves as a separator just as the comma does. In '201N202' the closing 202 has
    // nothing after it and does not count, so its account is missing; in '2W' the prefix 2 covers
    // both accounts. KONTO_SYNT returns the prefix that matched. No item stands on 130, so that
    // list gives nothing.
    const Przypadek przypadki[] = {
        {"201,202,", "201-00001 201|202-00001 202"},
        {"201N202", "201-00001 201"},
        {"202S", "202-00001 202"},
        {"2W", "201-00001 2|202-00001 2"},
        {"130,", ""},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList w = k.wiersze(QStringLiteral("SELECT KONTO, KONTO_SYNT FROM JV_ROZRACHUNKI_PARAGRAF_POZ(100, 3, NULL, ?, NULL, '42', 1) "
                                                       "ORDER BY KONTO"), {QLatin1String(p.lista)});
        EXPECT_EQ(w.join(QLatin1Char('|')), QLatin1String(p.wynik)) << p.lista;
    }
    // The postings belong to period 3, so a list that matched above finds nothing when asked for
    // period 2.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KONTO FROM JV_ROZRACHUNKI_PARAGRAF_POZ(100, 2, NULL, '201,', NULL, '42', 1)")), QStringList());
}

} // namespace
