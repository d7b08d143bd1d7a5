// Compensation letters: each account's items with its own sums, the amount to book when the
// sides agree and when they do not, and the counterparty's balance after the set-off.
#include "rozliczenia.h"

#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

struct Kompensaty : Baza {
    Kompensaty()
    {
        adres(t.kontrA, QStringLiteral("Alfa Spółka z o.o."), QStringLiteral("30-001"), QStringLiteral("Kraków"),
              QStringLiteral("Długa"), QStringLiteral("5"));
        // Alfa's receivables on 201-00001 and its liabilities on 202-00001.
        const int n1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/1"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 10));
        const int z1 = t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("1000.00"), QStringLiteral("Z/1"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 12));
        const int n2 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("1000.00"), QStringLiteral("F/2"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 10));
        const int z2 = t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("800.00"), QStringLiteral("Z/2"),
                                QDate(kRok, 3, 1), QDate(kRok, 3, 12));
        kompensata(1, {{t.pozycja(n1, t.a), true, QStringLiteral("1000.00"), QStringLiteral("0")},
                       {t.pozycja(z1, t.c), false, QStringLiteral("0"), QStringLiteral("1000.00")}});
        kompensata(2, {{t.pozycja(n2, t.a), true, QStringLiteral("1000.00"), QStringLiteral("0")},
                       {t.pozycja(z2, t.c), false, QStringLiteral("0"), QStringLiteral("800.00")}});
    }
    struct Poz { int rozrachunek; bool naleznosc; QString wn, ma; };
    void kompensata(int id, const std::vector<Poz> &pozycje)
    {
        sql(QStringLiteral("INSERT INTO JV_KOMPENSATA (ID, ID_KONTR, NAZWA, DATA_KOMPENSATA, DODAL, DATA_DODANIA) "
                           "VALUES (?, ?, 'Kompensata', ?, 'TEST', CURRENT_TIMESTAMP)"),
            {id, t.kontrA, QDateTime(QDate(kRok, 3, 31), QTime())});
        for (const Poz &p : pozycje)
            sql(QStringLiteral("INSERT INTO JV_KOMPENSATA_POZ (ID, ID_KOMPENSATA, ID_ROZRACHUNEK, NALEZNOSC, ZOBOWIAZANIE, "
                               "KWOTA_WN, KWOTA_MA) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
                {id * 10 + int(&p - pozycje.data()), id, p.rozrachunek, p.naleznosc ? 1 : 0, p.naleznosc ? 0 : 1, p.wn, p.ma});
    }
};

TEST(Kompensaty, EachLetterBooksItsAmountWithEachAccountsOwnSums)
{
    Kompensaty b;
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_KOMPENSATA"));
    auto r = raport(QStringLiteral("Tfrm125"), q.get(), {}, -1);
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 2u);
    const QString pierwsza = sklej(s[0]), druga = sklej(s[1]);
    const QString dzien = sys::formatDate(dmMain->PobierzFormatDaty(), QDate(kRok, 3, 31));
    for (const QString &t : {pierwsza, druga}) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("Alfa Spółka z o.o.|30-001   Kraków|Długa   5|Kompensata rozrachunków ")
                                 + QString(29, QLatin1Char('.')) + QStringLiteral(" z dnia ") + dzien))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|NASZE NALEZNOSCI|")));
        EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM NALEŻNOŚCI|1 000,00|0,00|SALDO|1 000,00|0,00|"))) << t.toStdString();
        // The balances after the set-off: 2 000,00 owed to us against 1 800,00 we owe.
        EXPECT_TRUE(t.contains(QStringLiteral("Po kompensacie nasze saldo rozrachunków na dzień ") + dzien
                               + QStringLiteral(" wynosi  200,00")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|Na Nasze dobro|200,00|")));
        EXPECT_TRUE(t.contains(QStringLiteral("|Sporządził(a)")));
    }
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("|RAZEM ZOBOWIĄZANIA|0,00|1 000,00|SALDO|0,00|1 000,00|")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie 1 000,00\n")));
    EXPECT_FALSE(pierwsza.contains(QStringLiteral("Uwaga:")));
    // Unequal sides: the smaller amount, with a warning, never a made-up zero.
    EXPECT_TRUE(druga.contains(QStringLiteral("|RAZEM ZOBOWIĄZANIA|0,00|800,00|SALDO|0,00|800,00|")));
    EXPECT_TRUE(druga.contains(QStringLiteral("w kwocie 800,00\nUwaga: należności (1 000,00) i zobowiązania (800,00)")))
        << druga.toStdString();
    EXPECT_FALSE(druga.contains(QStringLiteral("F/1")));

    // 126: the one compensation.
    auto r2 = raport(QStringLiteral("Tfrm125"), q.get(), {}, 2);
    const auto s2 = strony(*r2);
    ASSERT_EQ(s2.size(), 1u);
    EXPECT_TRUE(sklej(s2[0]).contains(QStringLiteral("|Z/2|")));
}

} // namespace
