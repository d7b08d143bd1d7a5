// Compensation letters: the items by account with the sums of their kind so far, the amount to
// book when the sides agree and when they do not, and the counterparty's balance after the set-off.
#include "rozliczenia.h"

#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Renders the compensation letter Tfrm125 over freshly posted ledger data and checks the texts of
// each printed page. The fixture posts receivables and liabilities for one counterparty and stores
// letters that set them off; a test then opens a query on the stored letters, runs the report and
// joins each page's texts with "|". An expected fragment therefore pins whole cells and the order
// of their neighbours. The last argument of the report call picks the letters: -1 for both of the
// fixture's, an id for that one. The balance texts come from the postings, so changing an amount
// in the fixture moves the expectations of both tests.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

// Letter 1 sets 1000.00 against 1000.00 and letter 2 sets 1000.00 against 800.00, so one has an
// amount to book and the other has none. Together they leave 2000.00 on 201-00001 and 1800.00 on
// 202-00001.
struct Kompensaty : Baza {
    Kompensaty()
    {
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
        // Alfa's receivables on 201-00001 and its liabilities on 202-00001.
        const int n1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 10));
        // A liability stands on the credit side, so the accounts are given the other way round
        // than for the receivables.
        const int z1 = t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("1000.00"), QStringLiteral("Z/1"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 12));
        const int n2 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/2"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 10));
        // The 800.00 is what makes the second letter unequal, and it is also the source of the
        // 200,00 balance that both letters print.
        const int z2 = t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("800.00"), QStringLiteral("Z/2"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 12));
        // A posting touches two accounts, so the item is looked up by the posting and the account
        // together.
        kompensata(1, {{t.pozycja(n1, t.a), true, QStringLiteral("1000.00"), QStringLiteral("0")},
                       {t.pozycja(z1, t.c), false, QStringLiteral("0"), QStringLiteral("1000.00")}});
        kompensata(2, {{t.pozycja(n2, t.a), true, QStringLiteral("1000.00"), QStringLiteral("0")},
                       {t.pozycja(z2, t.c), false, QStringLiteral("0"), QStringLiteral("800.00")}});
    }
    // One line of a letter. The amounts are texts cast to NUMERIC(15,2) by the statement, so no
    // binary floating point touches them.
    struct Poz { int rozrachunek; bool naleznosc; QString wn, ma; };
    // Stores a letter dated 31 March and then its lines. Line ids are the letter's id times ten
    // plus the index, so letter 3's fourth line is 33; an eleventh line of letter 1 would get 20,
    // the id of letter 2's first.
    void kompensata(int id, const std::vector<Poz> &pozycje)
    {
        sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                           "VALUES (?, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
            {id, t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
        // The loop variable has to stay a reference: the line's index is worked out from its
        // address within the vector.
        for (const Poz &p : pozycje)
            sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, "
                               "KWOTA_WN, KWOTA_MA) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
                {id * 10 + int(&p - pozycje.data()), id, p.rozrachunek, p.naleznosc ? 1 : 0, p.naleznosc ? 0 : 1, p.wn, p.ma});
    }
};

// Both letters have the same receivables and the same balance, so the shared checks run over both
// pages and the differing ones follow for each page.
TEST(Kompensaty, EachLetterBooksItsAmountOnlyWhenTheSidesAgree)
{
    Kompensaty b;
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_KOMPENSATA"));
    auto r = raport(QStringLiteral("Tfrm125"), q.get(), {}, -1);
    const auto s = strony(*r);
    // Stops here on a wrong count, because both pages are indexed next.
    ASSERT_EQ(s.size(), 2u);
    const QString pierwsza = sklej(s[0]), druga = sklej(s[1]);
    // Formatted with the program's own date format, so the expectation follows that setting.
    const QString dzien = sys::formatDate(dmMain->PobierzFormatDaty(), QDate(kRok, 3, 31));
    for (const QString &t : {pierwsza, druga}) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("Alfa Spółka z o.o.|30-001   Kraków|Długa   5|Kompensata rozrachunków ")
                                 + QString(29, QLatin1Char('.')) + QStringLiteral(" z dnia ") + dzien))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|NASZE NALEZNOSCI|")));
        EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM NALEŻNOŚCI|1 000,00|0,00|SALDO|1 000,00|0.00|"))) << t.toStdString();
        // The balances after the set-off: 2 000,00 owed to us against 1 800,00 we owe.
        EXPECT_TRUE(t.contains(QStringLiteral("Po kompensacie nasze saldo rozrachunków na dzień ") + dzien
                               + QStringLiteral(" wynosi  200,00")))
            << t.toStdString();
        // 1000 + 1000 - 1000 - 800 = 200. A positive balance is worded in our favour; the next
        // test has the negative case, worded in theirs.
        EXPECT_TRUE(t.contains(QStringLiteral("|Na Nasze dobro|200,00|")));
        EXPECT_TRUE(t.contains(QStringLiteral("|Sporządził(a)")));
    }
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("|RAZEM ZOBOWIĄZANIA|0,00|1 000,00|SALDO|0.00|1 000,00|")));
    // 1000 against 1000 agree, so the whole amount is to be booked. The line break in the pattern
    // shows that nothing follows the amount.
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 1 000,00\n")));
    // Unequal sides leave nothing that both could book.
    EXPECT_TRUE(druga.contains(QStringLiteral("|RAZEM ZOBOWIĄZANIA|0,00|800,00|SALDO|0.00|800,00|")));
    EXPECT_TRUE(druga.contains(QStringLiteral("w kwocie 0.00\n\nW przypadku"))) << druga.toStdString();
    // F/1 belongs to letter 1, so finding it here would mean that items leak from one letter to
    // the next.
    EXPECT_FALSE(druga.contains(QStringLiteral("F/1")));

    // 126: the one compensation.
    auto r2 = raport(QStringLiteral("Tfrm125"), q.get(), {}, 2);
    // The same open query serves the second run; the id alone narrows it to one page.
    const auto s2 = strony(*r2);
    ASSERT_EQ(s2.size(), 1u);
    EXPECT_TRUE(sklej(s2[0]).contains(QStringLiteral("|Z/2|")));
}

// Items in the order of their payment dates within each kind, so one account's items may stand in
// two groups; each footer sums its kind over the compensation so far; the balance after the
// set-off reads only the first receivable and the first liability account.
TEST(Kompensaty, FootersSumTheirKindSoFarAndTheBalanceReadsTheFirstAccounts)
{
    Kompensaty b;
    // A second receivable account under 201, tied by the update below to the same counterparty, so
    // that one letter can hold items of two receivable accounts.
    const int d = b.konto(QStringLiteral("201-00003"), b.idKonta(QStringLiteral("201")), 1);
    b.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {b.t.kontrA, d});
    // The posting date is fixed and the payment day varies, so the payment dates alone set the
    // order of the items.
    const auto dekret = [&b](const char *wn, const char *ma, const char *kwota, const char *rach, int dzien) {
        return b.t.dekret(QString::fromLatin1(wn), QString::fromLatin1(ma), QString::fromLatin1(kwota),
                          QString::fromLatin1(rach), QDate(kRok, 3, 1), QDate(kRok, 3, dzien));
    };
    // Payment days 10, 11 and 12 alternate between 201-00001, 201-00003 and 201-00001, which
    // splits the first account's items into two groups.
    const int n1 = dekret("201-00001", "130", "100.00", "A/1", 10);
    const int n2 = dekret("201-00003", "130", "300.00", "D/1", 11);
    const int n3 = dekret("201-00001", "130", "200.00", "A/2", 12);
    const int z1 = dekret("130", "202-00001", "600.00", "Z/3", 13);
    b.kompensata(3, {{b.t.pozycja(n1, b.t.a), true, QStringLiteral("100.00"), QStringLiteral("0")},
                     {b.t.pozycja(n2, d), true, QStringLiteral("300.00"), QStringLiteral("0")},
                     {b.t.pozycja(n3, b.t.a), true, QStringLiteral("200.00"), QStringLiteral("0")},
                     {b.t.pozycja(z1, b.t.c), false, QStringLiteral("0"), QStringLiteral("600.00")}});
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_KOMPENSATA"));
    auto r = raport(QStringLiteral("Tfrm125"), q.get(), {}, 3);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    const QString glowa = QStringLiteral("|NASZE NALEZNOSCI|Numer rachunku|");
    const int a1 = t.indexOf(QStringLiteral("|A/1|")), d1 = t.indexOf(QStringLiteral("|D/1|")),
              a2 = t.indexOf(QStringLiteral("|A/2|")), z = t.indexOf(QStringLiteral("|Z/3|"));
    // indexOf gives -1 for a missing text, so the chain proves that the four items are present as
    // well as ordered. The footer checks below rely on these positions.
    ASSERT_TRUE(a1 > 0 && d1 > a1 && a2 > d1 && z > a2) << t.toStdString();
    // Three headings for A/1, D/1 and A/2; gathering the items by account would give two.
    EXPECT_EQ(t.count(glowa), 3) << t.toStdString();
    // Each footer closes its group, before the next group's items.
    const int f1 = t.indexOf(QStringLiteral("|RAZEM NALEŻNOŚCI|100,00|0,00|SALDO|100,00|0.00|")),
              f2 = t.indexOf(QStringLiteral("|RAZEM NALEŻNOŚCI|400,00|0,00|SALDO|400,00|0.00|")),
              f3 = t.indexOf(QStringLiteral("|RAZEM NALEŻNOŚCI|600,00|0,00|SALDO|600,00|0.00|")),
              f4 = t.indexOf(QStringLiteral("|RAZEM ZOBOWIĄZANIA|0,00|600,00|SALDO|0.00|600,00|"));
    // The receivable footers run 100, 100 + 300 = 400 and 400 + 200 = 600, and the liability
    // footer starts its own sum at 600.
    EXPECT_TRUE(f1 > a1 && f1 < d1 && f2 > d1 && f2 < a2 && f3 > a2 && f3 < z && f4 > z) << t.toStdString();
    // 600 of receivables against 600 of liabilities agree, so the full sum is to be booked.
    EXPECT_TRUE(t.contains(QStringLiteral("w kwocie 600,00\n"))) << t.toStdString();
    // With the fixture's letters 201-00001 holds 2 300,00 and 202-00001 2 400,00; 201-00003's
    // 300,00 is not read.
    EXPECT_TRUE(t.contains(QStringLiteral(" wynosi  -100,00|Na Wasze dobro|100,00|"))) << t.toStdString();
}

} // namespace
