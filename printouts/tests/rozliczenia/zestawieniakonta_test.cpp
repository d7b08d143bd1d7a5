// One account's settlement statements: the open items with the closing balance (103, 104) and
// every item marked settled or open with the sums of each (124).
#include "rozliczenia.h"

#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }
QString wszystko(const std::vector<QStringList> &s)
{
    QStringList w;
    for (const QStringList &p : s)
        w << sklej(p);
    return w.join(QStringLiteral("||"));
}

// Alfa: a settled pair S/1 of 100 each side, open P/1 300 on the debit and P/2 450 on the credit.
struct Konto : Baza {
    Konto()
    {
        const int s1 = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("S/1"));
        const int s2 = t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("100.00"), QStringLiteral("S/1"));
        t.paruj({t.pozycja(s1, t.a), t.pozycja(s2, t.a)}, QDate(kRok, 3, 2));
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("300.00"), QStringLiteral("P/1"));
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("450.00"), QStringLiteral("P/2"));
    }
    // What the items window shows: every item of the account, without a limit.
    std::unique_ptr<fb::Query> pozycje()
    {
        return zapytanie(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_KONTO(?, 0, NULL, -1)"), {t.a});
    }
    QStringList linie(int typ = 0) const
    {
        return {QString::number(t.a), QString::number(typ), QStringLiteral("30-06-%1").arg(kRok), QStringLiteral("%1-06-30").arg(kRok),
                QStringLiteral("0"), QStringLiteral("PARAMS_END")};
    }
};

TEST(ZestawieniaKonta, OpenItemsWithTheirTotalsAndTheBalanceOnTheLargerSide)
{
    Konto b;
    auto q = b.pozycje();
    // 103 over the window's rows; 104 reads the current account afresh.
    for (const bool wlasne : {false, true}) {
        auto r = raport(QStringLiteral("Tfrm103"), q.get(), b.linie(1), wlasne ? QVariant(b.t.a) : QVariant());
        EXPECT_EQ(r->title, QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA ") + dmRep->sRokObrachunkowy()
                                + QStringLiteral(" NA DZIEŃ 30-06-%1").arg(kRok));
        const auto s = strony(*r);
        ASSERT_EQ(s.size(), 1u);
        const QString t = sklej(s[0]);
        EXPECT_TRUE(t.contains(QStringLiteral("201-00001   Konto 201-00001"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|P/1|"))) << wlasne;
        EXPECT_TRUE(t.contains(QStringLiteral("|P/2|")));
        EXPECT_FALSE(t.contains(QStringLiteral("|S/1|"))) << wlasne;
        EXPECT_TRUE(t.contains(QStringLiteral("|Ogółem|300,00|450,00|0,00|150,00|"))) << t.toStdString();
        // The page sums: nothing carried, the page's and the running totals.
        EXPECT_TRUE(t.contains(QStringLiteral("|Z przeniesienia|Suma strony |Razem|0,00|300,00|300,00|0,00|450,00|450,00|")))
            << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST(ZestawieniaKonta, EveryItemMarkedWithTheSumsOfSettledAndOpen)
{
    Konto b;
    auto q = b.pozycje();
    auto r = raport(QStringLiteral("Tfrm124"), q.get(), b.linie(0), {}, true);
    EXPECT_EQ(r->title, QStringLiteral("WYKAZ WYBRANYCH ROZRACHUNKÓW NA KONCIE 201-00001"));
    const QString t = wszystko(strony(*r));
    EXPECT_EQ(t.count(QStringLiteral("|TAK|")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("|NIE|")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("|Rozliczone|100,00|100,00|0,00|0,00|"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|Nierozliczone|300,00|450,00|0,00|150,00|")));
    EXPECT_TRUE(t.contains(QStringLiteral("|Wszystko|400,00|550,00|0,00|150,00|")));
}

} // namespace

namespace {

// 105: every account with a balance, its open items, its own and its synthetic account's sums.
TEST(ZestawieniaKonta, AllAccountsOpenItemsWithAccountAndSyntheticSums)
{
    Baza b;
    b.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("F/1"));
    b.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("40.00"), QStringLiteral("G/1"));
    b.t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("70.00"), QStringLiteral("H/1"));
    auto q = b.salda();
    auto r = raport(QStringLiteral("Tfrm105"), q.get(),
                    {QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("%1-12-31").arg(kRok), QStringLiteral("0"),
                     QStringLiteral("PARAMS_END")});
    EXPECT_EQ(r->title, QStringLiteral("ZESTAWIENIE ROZRACHUNKÓW DO ROZLICZENIA ") + dmRep->sRokObrachunkowy());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("|100,00|0,00|100,00|0,00|Ogółem 201-00001|"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|0,00|40,00|0,00|40,00|Ogółem 201-00002|")));
    // The synthetic footer adds the accounts' balances, each on its own side.
    EXPECT_TRUE(t.contains(QStringLiteral("|100,00|40,00|100,00|40,00|Ogółem 201|")));
    EXPECT_TRUE(t.contains(QStringLiteral("|70,00|0,00|70,00|0,00|Ogółem 202|")));
    EXPECT_TRUE(t.contains(QStringLiteral("|Z przeniesienia|Suma strony |Razem|0,00|170,00|170,00|0,00|40,00|40,00|0,00|170,00|170,00|0,00|40,00|40,00|")))
        << t.toStdString();
    EXPECT_EQ(strony(*r), s);
}

} // namespace

namespace {

// 102: balances on their larger side, nothing for a zero balance, a net balance per synthetic
// account only when it is not zero.
TEST(ZestawieniaKonta, TheBalancesListNetsEachSyntheticAccount)
{
    Baza b;
    b.t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("80.00"), QStringLiteral("A"));
    b.t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("30.00"), QStringLiteral("B"));
    // 202: 50 against 50 on one account, no balance, no footer.
    b.t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("50.00"), QStringLiteral("C"));
    b.t.dekret(QStringLiteral("130"), QStringLiteral("202-00001"), QStringLiteral("50.00"), QStringLiteral("D"));
    auto q = b.salda();
    auto r = raport(QStringLiteral("Tfrm102"), q.get(),
                    {QStringLiteral("1"), QStringLiteral("31-12-%1").arg(kRok), QStringLiteral("x"), QStringLiteral("0"),
                     QStringLiteral("PARAMS_END")});
    EXPECT_EQ(r->title, QStringLiteral("SALDA KONT ROZRACHUNKOWYCH ") + dmRep->sRokObrachunkowy()
                            + QStringLiteral(" NA DZIEŃ 31-12-%1").arg(kRok));
    const QString t = sklej(strony(*r)[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("|201-00001|Konto 201-00001|80,00|0,00|201-00002|Konto 201-00002|0,00|30,00|80,00|30,00|PERSALDO|50,00|0,00|")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("202-00001")));
    EXPECT_EQ(t.count(QStringLiteral("PERSALDO")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("|Z przeniesienia|Suma strony |Razem|0,00|80,00|80,00|0,00|30,00|30,00|")));
}

} // namespace
