// The overdue summary: one row per age bracket over every account of the list.
#include "rozliczenia.h"

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Checks three printouts of overdue settlements against a small ledger whose items have known ages
// on 30 June. The fixture posts the items, lista() opens the procedure with up to five bracket
// limits, and raport() builds the form over that query. strony() then runs the layout and sklej()
// joins a page's texts with a bar, so an expectation can name neighbouring cells in drawing order.
// The limits go in twice, as query parameters and as a text line for the form, and the two must
// agree. Each query is declared before its report and so outlives it.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

struct Przeterminowane : Baza {
    Przeterminowane()
    {
        // Ages on 30 June: 5, 15 and 25 days, and 45 days on both sides on another account.
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("A"),
                 QDate(kRok, 5, 1), QDate(kRok, 6, 25));
        t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), QStringLiteral("200.00"), QStringLiteral("B"),
                 QDate(kRok, 5, 1), QDate(kRok, 6, 15));
        // The first account is debited and the second credited, so swapping them puts these 40,00
        // in the MA column of 201-00001. The last date is the one the age counts from: 5 June to
        // 30 June is 25 days.
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00001"), QStringLiteral("40.00"), QStringLiteral("C"),
                 QDate(kRok, 5, 1), QDate(kRok, 6, 5));
        t.dekret(QStringLiteral("201-00002"), QStringLiteral("130"), QStringLiteral("500.00"), QStringLiteral("D"),
                 QDate(kRok, 4, 1), QDate(kRok, 5, 16));
        // Same payment date as D, so both sides fall in one bracket and are netted there: 500,00
        // less 200,00 leaves the 300,00 expected for more than 30 days.
        t.dekret(QStringLiteral("130"), QStringLiteral("201-00002"), QStringLiteral("200.00"), QStringLiteral("E"),
                 QDate(kRok, 4, 1), QDate(kRok, 5, 16));
    }
    std::unique_ptr<fb::Query> lista(const QVariantList &granice)
    {
        QVariantList p{0, 0, QDateTime(QDate(kRok, 6, 30), QTime())};
        p << granice;
        // The statement has eight placeholders and three are filled already, so unused limits go
        // in as NULL: {10, 20, 30} gives six values and two NULLs. A sixth limit would leave more
        // values than placeholders.
        while (p.size() < 8)
            p << QVariant();
        return zapytanie(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PRZETERMINOWANE(?, ?, ?, ?, ?, ?, ?, ?)"), p);
    }
};

TEST(Przeterminowane, OneRowPerBracketAndAClosingRowOverAll)
{
    Przeterminowane b;
    struct Przypadek { QVariantList granice; QString linia; QStringList wiersze; QString tytul; };
    // linia repeats granice as text, with NULL written for an unused limit; the expected title
    // drops those NULLs.
    const Przypadek przypadki[] = {
        {{10, 20, 30}, QStringLiteral("10,20,30,NULL,NULL"),
         {QStringLiteral("DO 10 DNI |100,00|0,00|100,00|0,00"), QStringLiteral("DO 20 DNI |200,00|0,00|200,00|0,00"),
          QStringLiteral("DO 30 DNI |0,00|40,00|0,00|40,00"), QStringLiteral("PONAD 30 DNI |500,00|200,00|300,00|0,00")},
         QStringLiteral(" PRZETERMINOWANE 10,20,30 ROK ")},
        // Without limits every open item is in the first bracket.
        {{}, QStringLiteral("NULL,NULL,NULL,NULL,NULL"),
         {QStringLiteral("ROZRACHUNKI PRZETERMINOWANE|800,00|240,00|560,00|0,00")},
         QStringLiteral(" PRZETERMINOWANE  BEZ ILOŚCI DNI  ROK ")},
    };
    for (const Przypadek &p : przypadki) {
        auto q = b.lista(p.granice);
        auto r = raport(QStringLiteral("Tfrm114"), q.get(),
                        {QStringLiteral("0"), QString::number(b.t.a), p.linia, QStringLiteral("30-06-%1").arg(kRok),
                         QStringLiteral("PARAMS_END")});
        EXPECT_EQ(r->title, QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ 30-06-%1").arg(kRok) + p.tytul
                                + dmRep->sRokObrachunkowy());
        const auto s = strony(*r);
        ASSERT_EQ(s.size(), 1u);
        const QString t = sklej(s[0]);
        // The closing row nets the grand totals: 800,00 - 240,00 = 560,00 on the debit. Adding up
        // the brackets' own balances would give 600,00 and 40,00 instead. Joining the rows into
        // one string also proves their order and that no text is drawn between them.
        EXPECT_TRUE(t.contains(QStringLiteral("|") + p.wiersze.join(QLatin1Char('|')) + QStringLiteral("| WSZYSTKIE |800,00|240,00|560,00|0,00")))
            << t.toStdString();
        // The preview's table again when printed.
        EXPECT_EQ(strony(*r), s);
    }
}

} // namespace

namespace {

// 112: the bracket captions by the limits, and one footer per synthetic account.
TEST(Przeterminowane, TheAccountsListCaptionsItsBracketsAndSumsEachSyntheticAccount)
{
    Przeterminowane b;
    b.t.dekret(QStringLiteral("202-00001"), QStringLiteral("130"), QStringLiteral("70.00"), QStringLiteral("F"),
               QDate(kRok, 5, 1), QDate(kRok, 6, 20));
    struct Przypadek { QVariantList granice; QString linia; QStringList podpisy; };
    const Przypadek przypadki[] = {
        {{}, QString(), {QStringLiteral("PRZETERMINOWANE ")}},
        {{30}, QStringLiteral("30"), {QStringLiteral("DO 30 DNI"), QStringLiteral("PONAD 30 DNI")}},
        {{10, 20, 30, 40, 50}, QStringLiteral("10,20,30,40,50"),
         {QStringLiteral("DO 10 DNI"), QStringLiteral("DO 20 DNI"), QStringLiteral("DO 30 DNI"), QStringLiteral("DO 40 DNI"),
          QStringLiteral("DO 50 DNI"), QStringLiteral("PONAD 50 DNI")}},
    };
    for (const Przypadek &p : przypadki) {
        auto q = b.lista(p.granice);
        auto r = raport(QStringLiteral("Tfrm112"), q.get(),
                        {QStringLiteral("0"), QString(), p.linia, QStringLiteral("30-06-%1").arg(kRok), QStringLiteral("PARAMS_END")});
        const auto s = strony(*r);
        ASSERT_EQ(s.size(), 1u);
        const QString t = sklej(s[0]);
        // Each caption stands over its own WN and MA columns, so the join puts that pair between
        // captions and the last pair is added after it. The single limit 30 gives |DO 30
        // DNI|WN|MA|PONAD 30 DNI|WN|MA|, one caption more than there are limits.
        EXPECT_TRUE(t.contains(QStringLiteral("|Konto|Nazwa|") + p.podpisy.join(QStringLiteral("|WN|MA|")) + QStringLiteral("|WN|MA|")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM KONTO 201|")));
        EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM KONTO 202|")));
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
    // Without limits every item is in the first bracket: 201's own sums, then 202's.
    auto q = b.lista({});
    auto r = raport(QStringLiteral("Tfrm112"), q.get(),
                    {QStringLiteral("0"), QString(), QString(), QStringLiteral("30-06-%1").arg(kRok), QStringLiteral("PARAMS_END")});
    const QString t = sklej(strony(*r)[0]);
    // Twelve figures are printed even with one bracket in use: the first pair is 100 + 200 + 500 =
    // 800,00 against 40 + 200 = 240,00, and the other five pairs are zero.
    EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM KONTO 201|800,00|240,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|RAZEM KONTO 202|70,00|0,00|")));
    EXPECT_EQ(r->title, QStringLiteral("SALDA ROZRACHUNKÓW PŁATNE NA DZIEŃ 30-06-%1 PRZETERMINOWANE  BEZ ILOŚCI DNI  ROK ").arg(kRok)
                            + dmRep->sRokObrachunkowy());
}

} // namespace

namespace {

// 113 and 117: each account's overdue items under it and their sums; the synthetic line for
// every account only.
TEST(Przeterminowane, TheItemsOfEachAccountWithTheirSums)
{
    Przeterminowane b;
    // One open query serves both cases; the form's second line, empty or filled, is what makes the
    // difference.
    auto q = b.lista({10, 20, 30});
    struct Przypadek { QString konto; bool synt; };
    for (const Przypadek &p : {Przypadek{QString(), true}, Przypadek{QString::number(b.t.a), false}}) {
        auto r = raport(QStringLiteral("Tfrm113"), q.get(),
                        {QStringLiteral("0"), p.konto, QStringLiteral("10,20,30,NULL,NULL"), QStringLiteral("30-06-%1").arg(kRok),
                         QStringLiteral("PARAMS_END")},
                        {}, true);
        QStringList wszystko;
        for (const QStringList &s : strony(*r))
            wszystko << sklej(s);
        const QString t = wszystko.join(QLatin1Char('|'));
        // Alfa: 100 five days overdue, 200 fifteen, 40 credit twenty-five.
        EXPECT_TRUE(t.contains(QStringLiteral("|100,00|0,00|200,00|0,00|0,00|40,00|0,00|0,00|0,00|0,00|0,00|0,00|RAZEM KONTO 201-00001|")))
            << p.konto.toStdString() << t.toStdString();
        // Comparing with synt checks both directions: the line must appear for all accounts and be
        // absent when one account is asked for.
        EXPECT_EQ(t.contains(QStringLiteral("RAZEM KONTO SYNTETYCZNE201")), p.synt);
        EXPECT_EQ(t.contains(QStringLiteral("RAZEM KONTO 201-00002")), p.synt);
        EXPECT_EQ(t.count(QStringLiteral("RAZEM KONTO 201-00001")), 1);
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

} // namespace
