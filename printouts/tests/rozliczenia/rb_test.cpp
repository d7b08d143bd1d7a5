// The RB reports' printouts: the working lists with their chapter sums.
#include "rozliczenia.h"

#include "testing/responder.h"

#include <fb/sql.h>

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Checks the RB-27 and RB-28 printouts: working lists that sum each chapter, and official forms
// with addressee, signature and unit data. The fixture stores an RB-27 report under id 7 and an
// RB-28 report under id 8, and linie() names kind and id to the form. Settings, extra rows and
// dialog answers are prepared before raport() builds the form. strony() then lays the report out
// and skips empty texts, so an empty cell is simply missing from the string that sklej() joins.
QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

struct Rb : Baza {
    Rb()
    {
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (7, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (8, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        // The five-digit code goes into DZIAL and the four-digit one into ROZDZIAL. No column is
        // given 756 by itself, though the forms are expected to print it in front of 75601.
        rb27(1, QStringLiteral("75601 0350"), QStringLiteral("75601"), QStringLiteral("0350"), {"100.00", "10.00", "1.00", "20.00", "30.00", "5.00"});
        rb27(2, QStringLiteral("75601 0500"), QStringLiteral("75601"), QStringLiteral("0500"), {"50.00", "5.00", nullptr, "7.00", "8.00", "1.50"});
        rb27(3, QStringLiteral("75615 0310"), QStringLiteral("75615"), QStringLiteral("0310"), {"30.00", "3.00", "0.50", "4.00", "6.00", "0.25"});
        rb28(1, QStringLiteral("80101 4210"), QStringLiteral("80101"), QStringLiteral("4210"), {"200.00", "20.00", "150.00", "12.00", "2.00", "1.00", "140.00"});
        rb28(2, QStringLiteral("80101 4300"), QStringLiteral("80101"), QStringLiteral("4300"), {"300.00", "30.00", "250.00", "13.00", "3.00", "1.00", "240.00"});
    }
    // Adds one line to report 7. kwoty must hold six amounts in the column order of the INSERT,
    // since they fill the last six of its ten placeholders; nullptr stores NULL.
    void rb27(int id, const QString &k, const QString &dzial, const QString &rozdzial, std::vector<const char *> kwoty)
    {
        QVariantList p{id, k, dzial, rozdzial};
        for (const char *a : kwoty)
            p << (a ? QVariant(QString::fromLatin1(a)) : QVariant());
        // PLAN is a reserved word in Firebird, hence the quotes. The amounts are bound as text and
        // cast in the statement, so they become exact decimals without passing through a double.
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", NALICZENIA, "
                           "POTRACENIA, DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO) VALUES (?, 7, ?, ?, ?, CAST(? AS NUMERIC(15,2)), "
                           "CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                           "CAST(? AS NUMERIC(15,2)))"),
            p);
    }
    // Adds one line to report 8, with seven amounts for the last seven of eleven placeholders. The
    // constructor uses ids 1 and 2, so the test that adds more lines starts at 100.
    void rb28(int id, const QString &k, const QString &dzial, const QString &rozdzial, std::vector<const char *> kwoty)
    {
        QVariantList p{id, k, dzial, rozdzial};
        for (const char *a : kwoty)
            p << QString::fromLatin1(a);
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", ZAANGAZOWANIE, "
                           "WYKONANIE, ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY) VALUES (?, 8, ?, ?, ?, "
                           "CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                           "CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
            p);
    }
    static QStringList linie(int rodzaj, int id) { return {QString::number(rodzaj), QString::number(id), QStringLiteral("2"), QStringLiteral("PARAMS_END")}; }
};

TEST(Rb, TheWorkingListsSumEachChapter)
{
    Rb b;
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_SPRAW_RB27"));
    auto r27 = raport(QStringLiteral("Tfrm302"), q.get(), Rb::linie(0, 7), {}, true);
    const auto s27 = strony(*r27);
    ASSERT_EQ(s27.size(), 1u);
    // The row 75601 0500 shows five figures and not six, because its NULL deduction leaves an
    // empty cell. In the sums that follow, the plan is 100 + 50 = 150,00 and the deduction stays
    // 1,00.
    const QString t27 = sklej(s27[0]);
    EXPECT_TRUE(t27.contains(QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH|W ROKU ")
                             + dmRep->sRokObrachunkowy() + QStringLiteral(" do dnia ") + dmRep->sOstatniDzienMiesiaca(2)));
    // 75601: two lines summed (a null deduction adds nothing), then 75615 alone.
    EXPECT_TRUE(t27.contains(QStringLiteral("|75601 0500|50,00|5,00|7,00|8,00|1,50|150,00|15,00|1,00|27,00|38,00|6,50|75615 0310|")))
        << t27.toStdString();
    EXPECT_TRUE(t27.contains(QStringLiteral("|0,25|30,00|3,00|0,50|4,00|6,00|0,25|KONIEC WYDRUKU")));

    // The RB-27 query is handed over again, yet the rows expected are those of report 8, so the
    // choice of report rests on linie() and not on the query.
    auto r28 = raport(QStringLiteral("Tfrm300"), q.get(), Rb::linie(1, 8), {}, true);
    const QString t28 = sklej(strony(*r28)[0]);
    EXPECT_TRUE(t28.contains(QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH")));
    // Nothing under "Zobowiązania wobec U. S." in the rows, 0,00 in the chapter's sums.
    EXPECT_TRUE(t28.contains(QStringLiteral("|80101 4300|300,00|30,00|250,00|13,00|3,00|1,00|240,00|500,00|50,00|400,00|25,00|5,00|0,00|2,00|380,00|")))
        << t28.toStdString();
}

} // namespace

namespace {

// The addressee dialog answered with the dictionary's first addressee, or cancelled.
testenv::DialogHandler adresat(bool wybierz)
{
    // wybierz is copied into the lambda, which runs later, when the form being built opens the
    // dialog; the handler therefore has to exist before raport() is called.
    return testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [wybierz](QDialog *d) {
        d->done(wybierz ? 6 : 2);
    });
}

// Counts pages, not occurrences: contains() adds at most 1 per page, even if the text stands there
// twice. Comparing the result with 1 or with the number of pages tells a single signature from one
// on every page.
int strona(const std::vector<QStringList> &s, const QString &tekst)
{
    int n = 0;
    for (const QStringList &p : s)
        n += int(p.join(QLatin1Char('|')).contains(tekst));
    return n;
}

// RB-27 in a fiscal year named 2012, as at the end of February: the 29th.
TEST(RbFormularze, TheRevenueFormForFebruaryOfALeapYear)
{
    Rb b;
    b.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET NAZWA = '2012' WHERE ID = 0"));
    // Unset, the unit kind line reads as for a local-government unit.
    b.sql(QStringLiteral("UPDATE JV_PARAMETRY SET JEDNOSTKA_BUDZ = NULL WHERE ID = 0"));
    b.sql(QStringLiteral("INSERT INTO KL_ADRESAT (ID, NAZWA, KOD_POCZT, POCZTA, DODAL, DATA_DODANIA) VALUES "
                         "(1, 'Regionalna Izba Obrachunkowa', '31-000', 'Kraków', 'TEST', CURRENT_TIMESTAMP)"));
    dmMain->tsnGlowna->commitRetaining();
    // The fixture built its module before the year was renamed, so it is built again. The reset
    // comes first because assigning alone would construct the new CRep while the old one still
    // existed.
    b.modul.reset();
    b.modul = std::make_unique<CRep>();
    ASSERT_EQ(dmRep->sRokObrachunkowy(), QStringLiteral("2012"));
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_SPRAW_RB27"));
    auto d = adresat(true);
    auto r = raport(QStringLiteral("Tfrm303"), q.get(), Rb::linie(0, 7), {}, true);
    EXPECT_TRUE(d.fired());
    const auto s = strony(*r);
    ASSERT_EQ(s.size(), 1u);
    const QString t = sklej(s[0]);
    EXPECT_TRUE(t.startsWith(QStringLiteral("MINISTERTSTWO FINANSÓW ul. Świętokrzyska 12 , 00-916 Warszawa|")));
    EXPECT_TRUE(t.contains(QStringLiteral("|za okres od początku roku do dnia  29 lutego 2012|"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Regionalna Izba Obrachunkowa\n31-000 Kraków")));
    EXPECT_TRUE(t.contains(QStringLiteral("| JEDNOSTEK SAMORZĄDU TERYTORIALNEGO |")));
    // The specimen's own words, its slips included, and the marks of its footnotes.
    EXPECT_TRUE(t.contains(QStringLiteral("|samorządowej jednostki budżetowej / jednostki samorządu terytorialnego|1)|")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|ogóem|")));
    EXPECT_TRUE(t.contains(QStringLiteral("|Skutki obniżenia górnych stawek obliczone za okres sprawozda wczy 3)|")));
    // Division and chapter on the chapter's first line only, then its sums under its code.
    EXPECT_TRUE(t.contains(QStringLiteral("|756|75601|0350|100,00|10,00|1,00|20,00|30,00|5,00|0500|50,00|5,00|7,00|8,00|1,50|75601|150,00|")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("|756|75615|0310|")));
    EXPECT_TRUE(t.contains(QStringLiteral("Główny Księgowy / Skarbnik")));
    EXPECT_TRUE(t.contains(dmMain->PobierzProgramData().toString(QStringLiteral("yyyy-MM-dd"))));
}

// Where each RB-28 form signs: 301 once on the last page, 305 on every page, 306 once after
// the last chapter, its totals line just before it when asked for.
TEST(RbFormularze, EachExpenditureFormSignsWhereItsSpecimenDoes)
{
    Rb b;
    // Sixty further chapters, 81000 to 81059, with one line each make the form run over several
    // pages. On a single page, signing once at the end and signing on every page would look the
    // same.
    for (int i = 0; i < 60; ++i)
        b.rb28(100 + i, QStringLiteral("8%1 4210").arg(1000 + i), QStringLiteral("8%1").arg(1000 + i), QStringLiteral("4210"),
               {"10.00", "1.00", "5.00", "2.00", "0", "0", "4.00"});
    b.sql(QStringLiteral("UPDATE JV_PARAMETRY SET JEDNOSTKA_BUDZ = '0' WHERE ID = 0"));
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_SPRAW_RB28"));
    const QString podpis = QStringLiteral("Kierownik jednostki / Przewodniczący Zarządu");
    {
        auto d = adresat(false);
        auto r = raport(QStringLiteral("Tfrm301"), q.get(), Rb::linie(1, 8), {}, true);
        const auto s = strony(*r);
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(strona(s, podpis), 1);
        EXPECT_TRUE(sklej(s.back()).contains(podpis));
        // With the setting at '0' this line is gone, while NULL prints it in the February test.
        // The lower-case unit line checked below is a different text, as contains() is
        // case-sensitive.
        EXPECT_FALSE(sklej(s[0]).contains(QStringLiteral(" JEDNOSTEK SAMORZĄDU TERYTORIALNEGO ")));
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("Zobowiązania wg stanu na konie okr. spraw.")));
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("|Wydatki zrealizowane\n w ramach funduszu \nsołeckiego 2)|")));
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("\no finansach publicznych) 2)|")));
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("jednostki samorządu terytorialnego|1)|")));
        // The chapter 80101 of two paragraphs: the sums of both.
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("|801|80101|4210|200,00|20,00|150,00|12,00|4300|300,00|30,00|250,00|13,00|80101|500,00|50,00|400,00|25,00|")))
            << sklej(s[0]).toStdString();
    }
    {
        auto d = adresat(false);
        auto r = raport(QStringLiteral("Tfrm305"), q.get(), Rb::linie(1, 8), {}, true);
        const auto s = strony(*r);
        EXPECT_EQ(strona(s, podpis), int(s.size()));
        // Sections: 801 holds the chapters 80101 and 81000 ...; the costs in column 12.
        EXPECT_TRUE(sklej(s[0]).contains(QStringLiteral("|Koszty|")));
    }
    for (const bool suma : {false, true}) {
        // The answer decides whether the totals line is printed, so it is set before the form is
        // built. Both answers are run because the signature must stand exactly once either way.
        b.boxes.answer(suma ? testenv::Button::Yes : testenv::Button::No);
        auto d = adresat(false);
        auto r = raport(QStringLiteral("Tfrm306"), q.get(), Rb::linie(1, 8), {}, true);
        const auto s = strony(*r);
        EXPECT_EQ(strona(s, QStringLiteral("Kierownik jednostki")), 1);
        const QString ostatnia = sklej(s.back());
        // The stored lines add up to this: 200 + 300 + 60 × 10 = 1 100,00, then 50 + 60 = 110,00,
        // 400 + 300 = 700,00 and 25 + 120 = 145,00.
        const QString razem = QStringLiteral("|1 100,00|110,00|700,00|145,00|");
        // With the footnote straight after them, the totals are proven to close the table;
        // comparing with suma also proves that they are absent after No.
        EXPECT_EQ(ostatnia.contains(razem + QStringLiteral("1) niepotrzebne skreślić")), suma) << ostatnia.toStdString();
        // A second run gives the same totals.
        EXPECT_EQ(strony(*r), s);
    }
}

} // namespace

namespace {

// RB-28S: one line per chapter, nothing under §; RB-27 of 2010: the chapter's six sums.
TEST(RbFormularze, TheChapterFormAndTheRevenueFormOf2010)
{
    Rb b;
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_SPRAW_RB28"));
    auto d = adresat(false);
    auto r = raport(QStringLiteral("Tfrm304"), q.get(), Rb::linie(1, 8), {}, true);
    const QString t = sklej(strony(*r)[0]);
    // Paragraphs 4210 and 4300 fold into one line: 200 + 300, 20 + 30, 150 + 250 and 12 + 13. The
    // footnote right behind it shows that no other chapter or total is drawn in between.
    EXPECT_TRUE(t.contains(QStringLiteral("|801|80101|500,00|50,00|400,00|25,00|1) niepotrzebne skreślić"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Rb - 28S MIESIĘCZNE/ROCZNE     SPRAWOZDANIE 1)")));
    EXPECT_FALSE(t.contains(QStringLiteral("|4210|")));

    auto d2 = adresat(false);
    auto r27 = raport(QStringLiteral("Tfrm307"), q.get(), Rb::linie(0, 7), {}, true);
    const QString t27 = sklej(strony(*r27)[0]);
    EXPECT_TRUE(t27.contains(QStringLiteral("|756|75601|0350|100,00|10,00|1,00|20,00|30,00|5,00|0500|50,00|5,00|7,00|8,00|1,50|75601|150,00|15,00|1,00|27,00|38,00|6,50|")))
        << t27.toStdString();
    EXPECT_TRUE(t27.contains(QStringLiteral("|Kierownik jednostki")));
}

// The unit's REGON and its voivodeship's name and symbol from the administration database.
TEST(RbFormularze, TheUnitsRegonAndTerritory)
{
    Rb b;
    fb::executeImmediate(*dmMain->dbRodzic, *dmMain->tsnRodzic,
                         QStringLiteral("UPDATE AD_FIRMA SET REGON = '123456785', WOJEWODZTWO_ID = 4"));
    dmMain->tsnRodzic->commitRetaining();
    auto id = fb::executeQuery(dmMain->dbRodzic, dmMain->tsnRodzic, QStringLiteral("SELECT FIRST 1 ID FROM AD_FIRMA"));
    // Called after the commit and with the row's id, so that it meets the changed values. The
    // administration database has its own transaction, which is why tsnRodzic is committed here
    // and not tsnGlowna.
    dmMain->vPobierzFirme(id->field(0).asInteger());
    id.reset();
    auto q = b.zapytanie(QStringLiteral("SELECT * FROM JV_SPRAW_RB27"));
    for (const char *klasa : {"Tfrm303", "Tfrm307"}) {
        auto d = adresat(false);
        auto r = raport(QString::fromLatin1(klasa), q.get(), Rb::linie(0, 7), {}, true);
        const QString t = sklej(strony(*r)[0]);
        EXPECT_TRUE(t.contains(QStringLiteral("|123456785|"))) << klasa << t.left(900).toStdString();
        // The row was given id 4, so a form printing WOJEWODZTWO_ID in place of the symbol would
        // fail here.
        EXPECT_TRUE(t.contains(QStringLiteral("|06|"))) << klasa;
        if (QByteArray(klasa) == "Tfrm303") {
            EXPECT_TRUE(t.contains(QStringLiteral("|LUBELSKIE|")));
        }
    }
}

} // namespace
