// The list state under every list window: what title clicks, the search column and the user
// filter leave in it, and the statement lines it gives, read by a real database.
#include "lista.h"

#include "corelib/lists/cstanlisty.h"

#include <fb/field.h>

#include <functional>
#include <gtest/gtest.h>

namespace {

// One road through the list state: kroki is run on a fresh CStanListy, and the remaining members
// are what has to be found in it afterwards.
struct Przypadek {
    const char *nazwa;
    std::function<void(CStanListy &)> kroki;
    bool bRosnaco;
    const char *sSortowanie;
    const char *sSzukana;
    const char *sLiniaZWlasnym; // sLiniaWarunku("a.ROK = 2026")
    const char *sLiniaBezWlasnego;
};

// These fields have no query behind them, which is enough because the sort asks only for their
// kind. A text field is ordered through UPPER and the Polish collation, while a number, or a
// column with no field, is ordered as it stands.
fb::Field tekst(nullptr, QStringLiteral("NAZWA"), fb::FieldType::String);
fb::Field notatka(nullptr, QStringLiteral("OPIS"), fb::FieldType::Memo);
fb::Field kwota(nullptr, QStringLiteral("KWOTA"), fb::FieldType::Decimal);

// What a list goes through, step by step; one row a road.
const Przypadek kPrzypadki[] = {
    {"OpenedListIsAscendingAndUnfiltered", [](CStanListy &) {}, true, "", "", "WHERE a.ROK = 2026 ", ""},
    {"FirstClickOnATextColumnSortsAscendingInPolish",
     [](CStanListy &s) { s.vSortujWedlug(&tekst, QStringLiteral("NAZWA")); }, true,
     "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK ASC", "", "WHERE a.ROK = 2026 ", ""},
    {"ClickOnTheSearchColumnFlipsTheDirection",
     [](CStanListy &s) {
         // The direction flips only because the clicked column is already the search column;
         // without this step the same click sorts ascending, as in the row before.
         s.vUstawSzukana(QStringLiteral("NAZWA"));
         s.vSortujWedlug(&tekst, QStringLiteral("NAZWA"));
     },
     false, "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK DESC", "NAZWA", "WHERE a.ROK = 2026 ", ""},
    {"AnotherColumnAfterADescendingOneIsAscendingAgain",
     [](CStanListy &s) {
         // The first click hits the search column and turns the order descending. KWOTA is not the
         // search column, so the second click starts ascending again, and the search column stays
         // NAZWA.
         s.vUstawSzukana(QStringLiteral("NAZWA"));
         s.vSortujWedlug(&tekst, QStringLiteral("NAZWA"));
         s.vSortujWedlug(&kwota, QStringLiteral("KWOTA"));
     },
     true, "ORDER BY KWOTA ASC", "NAZWA", "WHERE a.ROK = 2026 ", ""},
    {"MemoSortsAsTextAndAColumnWithoutAFieldAsItIs",
     [](CStanListy &s) {
         // The first sort is ascending, as OPIS is not yet the search column. Once it is, the
         // click without a field flips to descending and names the bare column.
         s.vSortujWedlug(&notatka, QStringLiteral("OPIS"));
         s.vUstawSzukana(QStringLiteral("OPIS"));
         s.vSortujWedlug(nullptr, QStringLiteral("OPIS"));
     },
     false, "ORDER BY OPIS DESC", "OPIS", "WHERE a.ROK = 2026 ", ""},
    {"ChoosingASearchColumnForgetsTheTypedText",
     [](CStanListy &s) {
         // The typed text is put in by hand so that vUstawSzukana() has something to clear; the
         // check shared by all rows finds both texts empty.
         s.sUserTekst = QStringLiteral("KOW");
         s.sTekst = QStringLiteral("KOW");
         s.vUstawSzukana(QStringLiteral("KOD"));
     },
     true, "", "KOD", "WHERE a.ROK = 2026 ", ""},
    {"AppliedFilterNarrowsBesideTheListsOwnCondition",
     [](CStanListy &s) { s.m_filtr.vUstaw(7, QStringLiteral("KWOTA > 0")); }, true, "", "",
     "WHERE a.ROK = 2026 AND (KWOTA > 0) ", "WHERE KWOTA > 0"},
    {"FilterSwitchedOffLeavesTheOwnConditionOnly",
     [](CStanListy &s) {
         s.m_filtr.vUstaw(7, QStringLiteral("KWOTA > 0"));
         // vUstaw() leaves the filter switched on, so a single toggle turns it off and its
         // condition drops out of both lines.
         s.m_filtr.bPrzelacz();
     },
     true, "", "", "WHERE a.ROK = 2026 ", ""},
    {"FilterChosenWithoutAConditionIsNoFilter",
     [](CStanListy &s) { s.m_filtr.vUstaw(7, QString()); }, true, "", "", "WHERE a.ROK = 2026 ", ""},
    {"ReopeningKeepsTheFilterButForgetsSortAndSearch",
     [](CStanListy &s) {
         s.m_filtr.vUstaw(3, QStringLiteral("ID < 4"));
         s.vUstawSzukana(QStringLiteral("NAZWA"));
         s.sUserTekst = QStringLiteral("A");
         s.vSortujWedlug(&tekst, QStringLiteral("NAZWA"));
         s.sPolaCheckbox = QStringLiteral("AKTYWNY");
         // The reset empties the search column and the typed text and sets the direction back to
         // ascending. The order line keeps the text of the last sort, still DESC, and filter 3
         // goes on narrowing.
         s.vZerujListe();
     },
     true, "ORDER BY UPPER(NAZWA) COLLATE PXW_PLK DESC", "", "WHERE a.ROK = 2026 AND (ID < 4) ", "WHERE ID < 4"},
};

class StanListy : public ::testing::TestWithParam<Przypadek> {};

TEST_P(StanListy, LeavesTheOrderSearchAndConditionLines)
{
    const Przypadek &p = GetParam();
    CStanListy stan;
    p.kroki(stan);
    EXPECT_EQ(stan.bRosnaco, p.bRosnaco);
    EXPECT_EQ(stan.sSortowanie, QString::fromUtf8(p.sSortowanie));
    EXPECT_EQ(stan.sSzukana, QString::fromUtf8(p.sSzukana));
    EXPECT_TRUE(stan.sUserTekst.isEmpty() && stan.sTekst.isEmpty()) << "no row leaves typed text behind";
    // The filter joins the list's own condition in brackets, so an OR inside it cannot loosen that
    // condition. Alone it stands without brackets, and with neither condition the line is empty.
    EXPECT_EQ(stan.sLiniaWarunku(QStringLiteral("a.ROK = 2026")), QString::fromUtf8(p.sLiniaZWlasnym));
    EXPECT_EQ(stan.sLiniaWarunku(QString()), QString::fromUtf8(p.sLiniaBezWlasnego));
}

// The row's name becomes part of the test's name, so it has to be unique and made only of letters,
// digits and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Przypadki, StanListy, ::testing::ValuesIn(kPrzypadki),
                         [](const ::testing::TestParamInfo<Przypadek> &i) { return std::string(i.param.nazwa); });

// A list that could not be read in the new order goes back to the old one, direction and all.
TEST(StanListyKlik, UndoneClickRestoresTheOrderBeforeIt)
{
    CStanListy stan;
    stan.sSortuj = QStringLiteral("NAZWA");
    // A click on the column already sorted by returns false and turns the direction to descending;
    // a click on another column returns true.
    EXPECT_FALSE(stan.bKliknieto(QStringLiteral("NAZWA")));
    EXPECT_TRUE(stan.bKliknieto(QStringLiteral("KWOTA")));
    // Only the last click is undone: the order returns to NAZWA descending, as the first click
    // left it, and not to the ascending state of the start.
    stan.vCofnijSortowanie();
    EXPECT_EQ(stan.sSortuj, QStringLiteral("NAZWA"));
    EXPECT_FALSE(stan.bRosnaco);
}

TEST(StanListyKlik, StatementLinesAreWrittenOnlyIntoAStatementOfTheirShape)
{
    QStringList trzy{QStringLiteral("SELECT * FROM T"), QString(), QStringLiteral("ORDER BY ID")};
    EXPECT_TRUE(CStanListy::bWpiszLinie(trzy, 2, QStringLiteral("ORDER BY KWOTA DESC")));
    EXPECT_EQ(trzy[2], QStringLiteral("ORDER BY KWOTA DESC"));
    QStringList jedna{QStringLiteral("SELECT * FROM T ORDER BY ID")};
    EXPECT_FALSE(CStanListy::bWpiszLinie(jedna, 2, QStringLiteral("ORDER BY KWOTA DESC")));
    EXPECT_EQ(jedna, QStringList{QStringLiteral("SELECT * FROM T ORDER BY ID")});
    // Index 3 is the first one past a statement of three lines.
    EXPECT_FALSE(CStanListy::bWpiszLinie(trzy, 3, QStringLiteral("x")));
}

// The names mix capital, small and Polish letters, so an order by bytes or by case would show at
// once. The amounts include -1 and 0, which a filter on positive amounts has to leave out.
const char *kSkrypt = R"SQL(
CREATE TABLE T_LISTA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), KWOTA NUMERIC(15,2));
INSERT INTO T_LISTA VALUES (1, 'żaba', 5);
INSERT INTO T_LISTA VALUES (2, 'Zebra', -1);
INSERT INTO T_LISTA VALUES (3, 'łąka', 12.5);
INSERT INTO T_LISTA VALUES (4, 'Lody', 0);
INSERT INTO T_LISTA VALUES (5, 'Ćma', 3);
INSERT INTO T_LISTA VALUES (6, 'cebula', 7);
INSERT INTO T_LISTA VALUES (7, 'źrebię', 1);
)SQL";

// The lines the state gives, run by the engine: Polish order without regard to case, and the
// filter narrowing beside the list's own condition.
TEST(StanListyBaza, OrderAndFilterLinesReadThePolishOrderFromTheDatabase)
{
    // The empty line in the middle of the statement is the place for the condition; without it the
    // lines written below would land in the wrong position or be refused.
    lista::Lista l(QStringLiteral("stanlisty"), QString::fromUtf8(kSkrypt),
                   QStringLiteral("SELECT a.ID, a.NAZWA, a.KWOTA FROM T_LISTA a\n\nORDER BY a.ID"));
    auto nazwy = [&] {
        QStringList n;
        for (l.queLista->first(); !l.queLista->eof(); l.queLista->next())
            n << l.queLista->fieldByName(QStringLiteral("NAZWA")).asString();
        return n;
    };
    // The query is closed before its lines change and opened again afterwards, so each reading
    // runs the new statement. The assertions return only from this lambda, so the test itself goes
    // on after one fails.
    auto czytaj = [&](const CStanListy &s, const QString &sWlasny) {
        l.queLista->close();
        ASSERT_TRUE(CStanListy::bWpiszLinie(l.queLista->sql(), 1, s.sLiniaWarunku(sWlasny)));
        ASSERT_TRUE(CStanListy::bWpiszLinie(l.queLista->sql(), 2, s.sSortowanie));
        l.queLista->open();
    };

    CStanListy stan;
    stan.vSortujWedlug(l.queLista->findField(QStringLiteral("NAZWA")), QStringLiteral("a.NAZWA"));
    czytaj(stan, QString());
    // Each accented letter follows its plain one, so Ćma comes after cebula and źrebię before
    // żaba, with capitals making no difference.
    EXPECT_EQ(nazwy(), QStringList({"cebula", "Ćma", "Lody", "łąka", "Zebra", "źrebię", "żaba"}));

    // Making the sorted column the search column lets the next sort flip it to descending.
    stan.vUstawSzukana(QStringLiteral("a.NAZWA"));
    stan.vSortujWedlug(l.queLista->findField(QStringLiteral("NAZWA")), QStringLiteral("a.NAZWA"));
    stan.m_filtr.vUstaw(4, QStringLiteral("a.KWOTA > 0"));
    czytaj(stan, QStringLiteral("a.ID > 1"));
    // The list's own condition drops żaba, whose ID is 1, and the filter drops Zebra at -1 and
    // Lody at 0. The other four come in reverse alphabetical order.
    EXPECT_EQ(nazwy(), QStringList({"źrebię", "łąka", "Ćma", "cebula"}));

    stan.m_filtr.bPrzelacz();
    // With the filter off and no condition of its own the list gets an empty condition line, which
    // also overwrites the one left from the reading before.
    czytaj(stan, QString());
    EXPECT_EQ(nazwy().size(), 7) << "the filter switched off narrows nothing";
}

} // namespace
