// Text helpers and the group-tree helpers of the session.

#include "testing/sesja.h"

#include "testing/responder.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks how TdmMain turns text into numbers, splits and replaces text and shows a warning, and
// how it walks a tree of groups. The text helpers are static and need no session; the warning test
// alone logs nothing in but builds a session and reads the box from a responder. The tree tests
// share one small tree built afresh for each test. There vGrupyDrzewa() fills a list with the
// nodes below a group, and sElementySQL() then uses that list up to make a comma-separated list of
// ids.
struct PrzypadekLiczby {
    const char *nazwa;
    const char *tekst;
    long double wartosc;
};

TEST(Teksty, StringToDouble)
{
    const PrzypadekLiczby przypadki[] = {
        {"empty", "", 0.0L},
        {"thousands_blanks_and_point", "1 234 567.89", 1234567.89L},
        {"decimal_comma", "1234567,89", 1234567.89L},
        {"whole", "42", 42.0L},
        {"negative", "-0.5", -0.5L},
        {"plus", "+3,25", 3.25L},
        {"leading_comma", ",5", 0.5L},
        {"exponent", "1,5E3", 1500.0L},
        {"blank_inside_minus", "- 12", -12.0L},
    };
    for (const PrzypadekLiczby &p : przypadki) {
        // Names the row in a failure message, since every row fails at the same line.
        SCOPED_TRACE(p.nazwa);
        // Both sides are narrowed to double, and the comparison allows a few units in the last
        // place. The exact long double result is checked separately below.
        EXPECT_DOUBLE_EQ(double(TdmMain::dStringToDouble(QString::fromUtf8(p.tekst))), double(p.wartosc));
    }
    // Exact enough for amounts: no binary rounding beyond the long double's own.
    EXPECT_EQ(TdmMain::dStringToDouble(QStringLiteral("0.1")), 0.1L);
}

TEST(Teksty, StringToDoubleRefusesWhatIsNoNumber)
{
    const char *const zle[] = {"abc", "12a", "1.234,56", "1,2,3", "   ", "12\t", "\u00a012", "-", ",", "inf", "nan", "0x10"};
    for (const char *t : zle) {
        SCOPED_TRACE(t);
        EXPECT_THROW(TdmMain::dStringToDouble(QString::fromUtf8(t)), std::invalid_argument);
    }
}

TEST(Teksty, Tokenizer)
{
    // Split at ";" this gives two tokens, "KONTO, 201 " and "300"; the empty stretches at the
    // start, in the middle and at the end yield none.
    const QString tekst = QStringLiteral(";;KONTO, 201 ;;300;");
    EXPECT_TRUE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";"), QStringLiteral("300")));
    EXPECT_TRUE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";"), QStringLiteral("KONTO, 201 ")));
    EXPECT_FALSE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";"), QStringLiteral("konto, 201 "))) << "case counts";
    // A token must match as a whole: "30" is only the start of "300".
    EXPECT_FALSE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";"), QStringLiteral("30")));
    EXPECT_FALSE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";"), QString())) << "there are no empty tokens";
    // Each character of the delimiter text separates on its own, so here the tokens are KONTO, 201
    // and 300.
    EXPECT_TRUE(TdmMain::bStringTokenizer(tekst, QStringLiteral(";, "), QStringLiteral("201")));
    EXPECT_TRUE(TdmMain::bStringTokenizer(QStringLiteral("a;b"), QString(), QStringLiteral("a;b"))) << "no delimiters: one token";
    EXPECT_FALSE(TdmMain::bStringTokenizer(QString(), QStringLiteral(";"), QString()));

    // The whole text is trimmed, the pieces are not.
    EXPECT_EQ(TdmMain::sStringTokenizer(QStringLiteral("  a , b ,c  "), QStringLiteral(",")),
              (QStringList{QStringLiteral("a "), QStringLiteral(" b "), QStringLiteral("c")}));
    EXPECT_EQ(TdmMain::sStringTokenizer(QStringLiteral(",,x,,y,"), QStringLiteral(",")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // Blanks alone as the delimiter set trim to nothing: the trimmed text is one item.
    EXPECT_EQ(TdmMain::sStringTokenizer(QStringLiteral(" a b "), QStringLiteral("  ")), QStringList{QStringLiteral("a b")});
    // Trimming takes the tab and the line break too, not only blanks.
    EXPECT_EQ(TdmMain::sStringTokenizer(QStringLiteral("\ta;b\n"), QStringLiteral(";")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(TdmMain::sStringTokenizer(QString(), QStringLiteral(";")).isEmpty());
}

TEST(Teksty, SplitAtSeparator)
{
    // Empty pieces are dropped as in the tokenizer, but nothing is trimmed: "b c " keeps its last
    // blank.
    EXPECT_EQ(TdmMain::sStringRozbijPoZnaku(QStringLiteral("|a||b c |"), QLatin1Char('|')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b c ")}));
    EXPECT_EQ(TdmMain::sStringRozbijPoZnaku(QStringLiteral("abc"), QLatin1Char('|')), QStringList{QStringLiteral("abc")});
    EXPECT_TRUE(TdmMain::sStringRozbijPoZnaku(QString(), QLatin1Char('|')).isEmpty());
    EXPECT_TRUE(TdmMain::sStringRozbijPoZnaku(QStringLiteral("||"), QLatin1Char('|')).isEmpty());
}

TEST(Teksty, ReplaceTakesPolishLettersAsSingleCharactersAndKeepsTheSource)
{
    const QString zrodlo = QStringLiteral("Łódź, ul. Żółta 1.5");
    // Only the lower-case letter goes, at each place; its capital and the other letters stay.
    EXPECT_EQ(TdmMain::sStringReplace(zrodlo, u'ó', u'o'), QStringLiteral("Łodź, ul. Żołta 1.5"));
    EXPECT_EQ(TdmMain::sStringReplace(zrodlo, u'.', u','), QStringLiteral("Łódź, ul, Żółta 1,5"));
    EXPECT_EQ(zrodlo, QStringLiteral("Łódź, ul. Żółta 1.5"));
}

TEST(Teksty, Warning)
{
    // Locals are destroyed in reverse order, so the responder outlives the session.
    testenv::Responder boxes;
    sesja::Sesja s;
    EXPECT_EQ(dmMain->iOstrzezenie(QStringLiteral("Uwaga"), QStringLiteral("Brak danych"), 5), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Brak danych"));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    EXPECT_EQ(boxes.last().buttons, testenv::Buttons::Ok);
}

// ---- group trees

QTreeWidgetItem *wezel(QTreeWidgetItem *rodzic, int id, const QString &tekst)
{
    // The constructor appends the item to its parent, which then owns it; the order of the calls
    // is therefore the order of the siblings.
    auto *w = new QTreeWidgetItem(rodzic, QStringList{tekst});
    // The id sits in column 0 under Qt::UserRole, the place where the searches below expect it.
    w->setData(0, Qt::UserRole, id);
    return w;
}

// Two top-level groups: 10 (with 11, 12 and 12's child 13) and 20 (with 21); 13 and 21 both
// also appear as 30 further down to show which one is found first.
class Drzewo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The widget owns its top-level items and they own their children, so the raw pointers
        // stay valid as long as drzewo and need no teardown.
        g10 = new QTreeWidgetItem(&drzewo, QStringList{QStringLiteral("Grupa 10")});
        g10->setData(0, Qt::UserRole, 10);
        g11 = wezel(g10, 11, QStringLiteral("Podgrupa 11"));
        g12 = wezel(g10, 12, QStringLiteral("Podgrupa 12 o bardzo długiej nazwie ponad miarę"));
        // The id stored here and at g21 is 30, so no node answers to 13 or 21.
        g13 = wezel(g12, 30, QStringLiteral("Liść"));
        g20 = new QTreeWidgetItem(&drzewo, QStringList{QStringLiteral("Grupa 20")});
        g20->setData(0, Qt::UserRole, 20);
        g21 = wezel(g20, 30, QStringLiteral("Drugi 30"));
    }
    QTreeWidget drzewo;
    QTreeWidgetItem *g10 = nullptr, *g11 = nullptr, *g12 = nullptr, *g13 = nullptr, *g20 = nullptr, *g21 = nullptr;
};

TEST_F(Drzewo, FindNodeInAbsoluteOrder)
{
    // The search goes depth first: 10, 11, 12, 30 under 12, then 20 and 30 under 20.
    EXPECT_EQ(TdmMain::oZnajdzRodzica(12, &drzewo), g12);
    EXPECT_EQ(TdmMain::oZnajdzRodzica(20, &drzewo), g20);
    EXPECT_EQ(TdmMain::oZnajdzRodzica(30, &drzewo), g13) << "a deeper node of an earlier group comes first";
    EXPECT_EQ(TdmMain::oZnajdzRodzica(99, &drzewo), g10) << "none found: the first node";
    QTreeWidget puste;
    EXPECT_EQ(TdmMain::oZnajdzRodzica(1, &puste), nullptr);
}

TEST_F(Drzewo, DescendantsAndTheirInList)
{
    QList<GrupaDrzewa> lista;
    TdmMain::vGrupyDrzewa(g10, lista);
    // The starting group itself is not listed, only what lies below it.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].iId, 11);
    EXPECT_EQ(lista[1].iId, 12);
    EXPECT_EQ(lista[2].iId, 30) << "each node before its descendants";
    // The text is cut after 27 characters, here in the middle of "długiej".
    EXPECT_EQ(lista[1].sTekst, QStringLiteral("Podgrupa 12 o bardzo długie"));
    EXPECT_EQ(lista[1].sTekst.size(), 27);
    // The group's own id is put in front of the listed ones, so the result covers the whole
    // branch.
    EXPECT_EQ(TdmMain::sElementySQL(lista, 10), QStringLiteral("10,11,12,30"));
    EXPECT_TRUE(lista.isEmpty()) << "the records are used up";

    TdmMain::vGrupyDrzewa(g11, lista);
    EXPECT_TRUE(lista.isEmpty()) << "a node without children adds nothing";
    // With nothing in the list the group's own id still remains, so the SQL list is not empty.
    EXPECT_EQ(TdmMain::sElementySQL(lista, 11), QStringLiteral("11"));
}

} // namespace
