// Settlements by paragraph: the synthetic list's page sums carried from page to page, and the
// items under one paragraph (whatever characters it holds) or under all of them.
#include "rozliczenia.h"

#include <sys/decimal.h>
#include <sys/formats.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Checks the settlement reports by paragraph: the synthetic Tfrm150 over several pages and the
// itemised Tfrm151 for chosen paragraphs. The fixture posts an entry, stamps a paragraph on it and
// then opens the totals query that the reports are given, so postings have to come before the
// query. Amounts are read back from the page texts, either by position after a caption or as
// joined fragments.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

// Every posting goes to 201-00001 against 130, so the tests differ only in amount, paragraph and
// document number.
struct Paragrafy : Baza {
    // The window's query: totals per paragraph without a date limit.
    std::unique_ptr<fb::Query> lista(int start = 1, int znak = 40)
    {
        // Commits what the test has posted before the query is opened; the retaining form keeps
        // the transaction usable for it.
        dmMain->tsnGlowna->commitRetaining();
        auto q = std::make_unique<fb::Query>(dmMain->dbGlowna, dmMain->tsnGlowna);
        q->setSql(QStringList{QStringLiteral("SELECT *  FROM JV_ROZRACHUNKI_PARAGRAF(:DATA_TYP,:OKRES_ID,:DZIEN,:KONTO_START,"
                                             ":KONTO_KONIEC,:SUMA,:START,:ZNAK)"),
                              QString(), QStringLiteral("ORDER BY PARAGRAF COLLATE PXW_PLK")});
        q->paramByName(QStringLiteral("DATA_TYP")).setValue(0);
        q->paramByName(QStringLiteral("OKRES_ID")).setValue(-1);
        q->paramByName(QStringLiteral("DZIEN")).setValue(QDateTime(QDate(kRok, 12, 31), QTime()));
        q->paramByName(QStringLiteral("KONTO_START")).clear();
        q->paramByName(QStringLiteral("KONTO_KONIEC")).clear();
        q->paramByName(QStringLiteral("SUMA")).setValue(1);
        q->paramByName(QStringLiteral("START")).setValue(start);
        q->paramByName(QStringLiteral("ZNAK")).setValue(znak);
        q->open();
        return q;
    }
    // The paragraph is set by an update after the posting and is bound as a parameter, so a text
    // like O'Neil needs no escaping.
    void dekret(const QString &kwota, const QString &paragraf, const QString &rach)
    {
        const int d = t.dekret(QStringLiteral("201-00001"), QStringLiteral("130"), kwota, rach);
        sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = ? WHERE ID = ?"), {paragraf, d});
    }
    // The paragraph goes first and the day fourth from the end; the closing mark ends the lines.
    static QStringList linie(const QString &paragraf) { return {paragraf, QStringLiteral("0"), QStringLiteral("%1/12/31").arg(kRok), QStringLiteral("0"), QStringLiteral("PARAMS_END")}; }
};

// The page's value on the caption's line of a page-sum row, for the first summed column.
QString sumaStrony(const QStringList &t, const QString &napis)
{
    // Captions first, then per column: carried forward, page, running total.
    const int i = int(t.indexOf(QStringLiteral("Z przeniesienia")));
    // The furthest text read is five places after the first caption. A missing or cut-off row
    // gives an empty string, which no amount equals.
    if (i < 0 || i + 5 >= t.size())
        return {};
    // The three captions take offsets 0 to 2 and the first column's values 3 to 5. The page
    // caption is matched with its trailing space; any other caption falls to the running total.
    const int k = napis == QLatin1String("Z przeniesienia") ? 3 : napis == QLatin1String("Suma strony ") ? 4 : 5;
    return t[i + k];
}

TEST(Paragrafy, TheSyntheticListCarriesEachPagesTotalToTheNext)
{
    Paragrafy b;
    sys::Decimal suma;
    // Amounts run from 1.25 to 90.25 and add up to 4095 + 22.50 = 4117.50. Zero padding gives
    // paragraphs 4001 to 4090, so their text order is also their numeric order.
    for (int i = 1; i <= 90; ++i) {
        b.dekret(QStringLiteral("%1.25").arg(i), QStringLiteral("4%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("R%1").arg(i));
        // The second argument is the number of decimals: for i = 1 this is 125 with two of them,
        // 1.25.
        suma += sys::Decimal(i * 100 + 25, 2);
    }
    auto q = b.lista();
    auto r = raport(QStringLiteral("Tfrm150"), q.get(), Paragrafy::linie({}));
    EXPECT_EQ(r->title, QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW ") + dmRep->sRokObrachunkowy());
    const auto s = strony(*r);
    // With a single page the loop over carried sums would have nothing to compare.
    ASSERT_GE(s.size(), 2u);
    // Besides the zero start, this shows that the sums row was found at all, since a missing one
    // would give an empty text.
    EXPECT_EQ(sumaStrony(s[0], QStringLiteral("Z przeniesienia")), QStringLiteral("0,00"));
    // Each later page has to open with exactly the running total that closed the page before.
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_EQ(sumaStrony(s[i], QStringLiteral("Z przeniesienia")), sumaStrony(s[i - 1], QStringLiteral("Razem"))) << i;
    EXPECT_EQ(sumaStrony(s.back(), QStringLiteral("Razem")), sys::formatNumber(QStringLiteral("### ### ##0.00"), suma));
    EXPECT_TRUE(sklej(s.back()).endsWith(QStringLiteral("KONIEC WYDRUKU")));
}

TEST(Paragrafy, OneParagraphsItemsEvenWithAnApostropheAndAllParagraphs)
{
    Paragrafy b;
    b.dekret(QStringLiteral("30.00"), QStringLiteral("O'Neil"), QStringLiteral("A/1"));
    b.dekret(QStringLiteral("20.00"), QStringLiteral("O'Neil"), QStringLiteral("A/2"));
    b.dekret(QStringLiteral("50.00"), QStringLiteral("4210"), QStringLiteral("B/1"));
    b.dekret(QStringLiteral("5.00"), QString(), QStringLiteral("C/1"));
    auto q = b.lista();
    // The paragraph is a variant so that three requests can be told apart: a text, an empty text
    // for items without a paragraph, and no value for all paragraphs.
    struct Przypadek { QVariant paragraf; QStringList jest, brak; };
    const Przypadek przypadki[] = {
        {QStringLiteral("O'Neil"), {QStringLiteral("|A/1|"), QStringLiteral("|A/2|"), QStringLiteral("PODSUMOWANIE O'Neil : |50,00|0,00|50,00|0,00")},
         {QStringLiteral("|B/1|"), QStringLiteral("4210")}},
        {QString(), {QStringLiteral("|C/1|"), QStringLiteral("PODSUMOWANIE  : |5,00|0,00|5,00|0,00")}, {QStringLiteral("|A/1|")}},
        {QVariant(), {QStringLiteral("|A/1|"), QStringLiteral("|B/1|"), QStringLiteral("PODSUMOWANIE 4210 : |50,00|0,00|50,00|0,00")}, {}},
    };
    for (const Przypadek &p : przypadki) {
        // An empty text and no value give identical parameter lines, so the variant passed last is
        // what separates these two cases. O'Neil sums 30 + 20 = 50.
        auto r = raport(QStringLiteral("Tfrm151"), q.get(), Paragrafy::linie(p.paragraf.toString()), p.paragraf);
        // The pages are joined first, so neither the expected nor the forbidden texts depend on
        // where a page breaks.
        QStringList wszystko;
        for (const QStringList &s : strony(*r))
            wszystko << sklej(s);
        const QString t = wszystko.join(QLatin1Char('|'));
        for (const QString &j : p.jest)
            EXPECT_TRUE(t.contains(j)) << j.toStdString() << "\n" << t.toStdString();
        for (const QString &n : p.brak)
            EXPECT_FALSE(t.contains(n)) << n.toStdString();
    }
}

} // namespace
