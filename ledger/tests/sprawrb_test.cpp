// The RB-27 and RB-28 lines computed on the server: account lists matched item by item, the
// turnover and balance of either side, lines written again at each computation, and the new
// report taking the newest report's parameters.

#include "testing/ksiegi.h"
#include "testing/klawiatura.h"
#include "testing/menuklawisze.h"
#include "ledger/tests/rozrachunki_fixture.h"

#include "ledger/analyses/tfrmsprawrb.h"
#include "ledger/analyses/tfrmsprawrbdane.h"
#include "ledger/analyses/tfrmsprawrbparam.h"
#include "ledger/analyses/tfrmsprawrbpoz.h"
#include "corelib/lists/tfrmcolumns.h"

#include <sys/decimal.h>

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ksiegi::Ksiegi;

// 130-01 in division 75312, paragraph 3110; 30-01 in division 80101, paragraph 4210 (its
// account text stands inside 130-01's); periods 1 and 2.
struct Sprawozdania : Ksiegi {
    // Up to period 2 these postings leave 130-01 with 100.00 on the debit side and 40.00 on the
    // credit side, so a debit balance of 60.00, and 30-01 with 8.00 on the debit side only. Nearly
    // all the literal amounts expected below derive from these three postings. The two reports
    // take their IDs from the generators, and the tests address them as report 1.
    Sprawozdania()
    {
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '75312', 'D1', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (902, '80101', 'D2', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '3110', 'P1', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (902, '4210', 'P2', 'TEST', CURRENT_TIMESTAMP)"));
        // The parent account 30 has to exist before 30-01 is added, because idKonta looks it up by
        // symbol. 130, 490 and the periods are used without being created here, so they come with
        // the base fixture.
        konto(QStringLiteral("30"));
        klasyfikuj(konto(QStringLiteral("130-01"), idKonta(QStringLiteral("130"))), 901);
        klasyfikuj(konto(QStringLiteral("30-01"), idKonta(QStringLiteral("30"))), 902);
        const int styczen = dokument(1);
        dekret(styczen, 1, QStringLiteral("130-01"), QStringLiteral("490"), QStringLiteral("100.00"));
        dekret(styczen, 2, QStringLiteral("30-01"), QStringLiteral("490"), QStringLiteral("8.00"));
        const int luty = dokument(2);
        dekret(luty, 1, QStringLiteral("490"), QStringLiteral("130-01"), QStringLiteral("40.00"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                           "(GEN_ID(GEN_JV_SPRAW_RB28_ID, 1), 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                           "(GEN_ID(GEN_JV_SPRAW_RB27_ID, 1), 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    }
    // One number serves for both the division and the paragraph. This works because the
    // constructor gives a matching division and paragraph the same ID, 901 or 902; an account that
    // needs an unrelated pair, or only one of the two, has to be updated by its own statement.
    void klasyfikuj(int konto, int klasa)
    {
        sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = ?, PARAGRAF_ID = ? WHERE ID = ?"), {klasa, klasa, konto});
    }
    // Computes RB-28 for period 2 with only the plan list filled, and gives each line back as its
    // columns joined by spaces. Selecting from the procedure also stores the lines under the
    // report with the given ID; passing 0 computes without storing, and then the first column
    // carries the separator and a negative amount is kept.
    QStringList rb28(const QString &plan, int spraw = 1)
    {
        return wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\", PARAGRAF_SPRAW FROM JV_SPRAWOZDANIE_RB(?, 2, ?, NULL, NULL, NULL, NULL)"),
                       {spraw, plan});
    }
};

// Runs the lists one after another against the same report, so a case also shows that the lines of
// the case before it are gone. The last two letters of an item choose the figure: N for turnover
// or S for balance, then W for debit or M for credit. For 130-01 that makes NW 100.00, NM 40.00,
// SW 100.00 - 40.00 = 60.00, and SM -60.00, which a stored report shows as 0.00.
TEST(SprawozdaniaRB, ListItemsNameWholeAccountTextsWithTheirSideAndKind)
{
    Sprawozdania s;
    struct {
        const char *lista;
        QStringList wiersze; // of JV_SPRAWOZDANIE_RB; the stored plan after it
        const char *zapisany;
    } przypadki[] = {
        {"130-01NW,", {"753123110 100.00 753123110"}, "100.00"},
        {"130-01NM,", {"753123110 40.00 753123110"}, "40.00"},
        {"130-01SW,", {"753123110 60.00 753123110"}, "60.00"},
        {"130-01SM,", {"753123110 0.00 753123110"}, "0.00"},
        {"130-01nw,", {"753123110 100.00 753123110"}, "100.00"},
        // 30-01 stands inside "130-01NW," but is not an item of it; nor is 130-0.
        {"130-010NW,130-0NW,", {}, nullptr},
        {"130-01NW,30-01NW,", {"753123110 100.00 753123110", "801014210 8.00 801014210"}, "100.00"},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(s.rb28(QString::fromUtf8(p.lista)), p.wiersze) << p.lista;
        // Reads the stored line of 130-01's classification only. The list that matches nothing
        // expects no row here, although the case before it stored 100.00: a computation without a
        // result must still remove the earlier lines.
        const QStringList zapisane = s.wiersze(QStringLiteral("SELECT \"PLAN\" FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1 AND KLASYFIKACJA = '75312-3110'"));
        EXPECT_EQ(zapisane, p.zapisany ? QStringList{QString::fromUtf8(p.zapisany)} : QStringList{}) << p.lista;
    }
    // Without a report nothing is written and the classification's name comes back, the
    // negative balance as it is.
    EXPECT_EQ(s.rb28(QStringLiteral("130-01SM,"), 0), (QStringList{"75312-3110 -60.00 753123110"}));
    // The whole computation happens on the server, so no message may have been shown on the way.
    EXPECT_EQ(s.boxes.count(), 0);
}

TEST(SprawozdaniaRB, ComputingAgainLeavesTheSecondComputationsLinesOnly)
{
    Sprawozdania s;
    // A line that no computation produced, with a classification no account has. It must disappear
    // with the first computation, so that the final query finds computed lines alone.
    s.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA) VALUES (GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), 1, 'ręczna')"));
    s.rb28(QStringLiteral("130-01NW,"));
    s.rb28(QStringLiteral("130-01NW,30-01NW,"));
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\" FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1 "
                                       "ORDER BY KLASYFIKACJA")),
              (QStringList{"75312-3110 75312 3110 100.00", "80101-4210 80101 4210 8.00"}));
}

TEST(SprawozdaniaRB, RB27LinesNeedPlanChargesOrDeductions)
{
    Sprawozdania s;
    // Amounts due 100 (debit turnover), income received 40 (credits under 130-01), no plan.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\", NALICZENIA, POTRACENIA, DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO, "
                                       "PARAGRAF_SPRAW FROM JV_SPRAWOZDANIE_RB27(1, 2, NULL, '130-01NW,', NULL, '130-01NM,30-01NW,')")),
              (QStringList{"75312-3110 0.00 100.00 0.00 40.00 40.00 60.00 753123110"}));
    // Income only gives no line.
    EXPECT_TRUE(s.wiersze(QStringLiteral("SELECT PARAGRAF FROM JV_SPRAWOZDANIE_RB27(1, 2, NULL, NULL, NULL, '130-01NM,')")).isEmpty());
    // The first computation stored one line for this report. Zero here means that the second one,
    // which returned nothing, removed it.
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = 1")).toInt(), 0);
}

// The separator is on in the fixture's settings, so the first query gives names with a dash.
// PARAGRAF is the same code without the dash whatever the setting, and with the separator off the
// name becomes equal to it.
TEST(SprawozdaniaRB, ClassificationNamesFollowTheSeparatorSetting)
{
    Sprawozdania s;
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT NAZWA, PARAGRAF FROM JV_DZIAL_PAR_WYKAZ(0) ORDER BY NAZWA")),
              (QStringList{"75312-3110 753123110", "80101-4210 801014210"}));
    s.sql(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_SEPARATOR = 0 WHERE ID = 0"));
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT NAZWA FROM JV_DZIAL_PAR_WYKAZ(0) ORDER BY NAZWA")),
              (QStringList{"753123110", "801014210"}));
}

TEST(SprawozdaniaRB, ANewReportTakesTheNewestParametersOfItsKind)
{
    // Report 1 of either kind, put in by the fixture, has no parameters. That is why the first
    // report added here finds nothing to take over and stays null.
    Sprawozdania s;
    // Inserts a report and reads its parameters back from the table. Where null was inserted, a
    // text that comes back can only have been filled in by the database itself, which is what this
    // test is about; no window or client code takes part.
    auto nowy = [&](const char *tabela, int id, const QVariant &parametry) {
        s.sql(QStringLiteral("INSERT INTO %1 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY, PARAMETRY) VALUES "
                             "(?, 2, 'R', CURRENT_TIMESTAMP, 0, ?)").arg(QLatin1String(tabela)),
              {id, parametry});
        return s.wartosc(QStringLiteral("SELECT PARAMETRY FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id});
    };
    // No report has parameters yet: it stays empty.
    EXPECT_TRUE(nowy("JV_SPRAW_RB28", 2, QVariant()).isNull());
    // Two reports with different texts, so that report 5 shows which one it copies: it has to be
    // the text of report 4, not that of report 3.
    nowy("JV_SPRAW_RB28", 3, QStringLiteral("130NW,;201SM,;;;;"));
    nowy("JV_SPRAW_RB28", 4, QStringLiteral("131NW,;;;;;"));
    EXPECT_EQ(nowy("JV_SPRAW_RB28", 5, QVariant()).toString(), "131NW,;;;;;");
    // Each kind keeps its own.
    EXPECT_TRUE(nowy("JV_SPRAW_RB27", 2, QVariant()).isNull());
}

// Every column but the liabilities, over classifications of one to four parts, with and
// without the separator, against the same figures summed here from the postings.
TEST(SprawozdaniaRB, ColumnsOfEveryClassificationAgainstThePostings)
{
    Sprawozdania s;
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 901, '01', 'K', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_ANAL (ID, PARAGRAF_KOSZT_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 901, 'A7', 'A', 'TEST', CURRENT_TIMESTAMP)"));
    // One account with the parts of its classification. A null QVariant leaves that part out, so a
    // classification may have from one part to four. Both forms of the name are written out by
    // hand instead of being built here, so that the test does not repeat the rule it checks.
    struct Klasa {
        const char *konto;
        QVariant dzial, paragraf, koszt, anal;
        const char *z, *bez; // the classification's name with and without the separator
    };
    // Every row has a classification of its own, different also from those of 130-01 and 30-01,
    // with the separator and without it. The expected lines below depend on that, as they are
    // assigned by name and not added up.
    const Klasa klasy[] = {
        {"130-02", 901, QVariant(), QVariant(), QVariant(), "75312", "75312"},
        {"30-02", QVariant(), 902, QVariant(), QVariant(), "4210", "4210"},
        {"130-03", 902, 901, 901, QVariant(), "80101-3110-01", "80101311001"},
        {"130-04", 902, 901, 901, 901, "80101-3110-01-A7", "80101311001A7"},
        {"30-03", QVariant(), QVariant(), 901, QVariant(), "01", "01"},
    };
    for (const Klasa &k : klasy) {
        const int id = s.konto(QLatin1String(k.konto), s.idKonta(QString::fromLatin1(k.konto).section('-', 0, 0)));
        s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = ?, PARAGRAF_ID = ?, PARAGRAF_KOSZT_ID = ?, PARAGRAF_ANAL_ID = ? WHERE ID = ?"),
              {k.dzial, k.paragraf, k.koszt, k.anal, id});
    }
    // The position number also goes into the amount, so that figures taken from the wrong account
    // or side show up. For 130-02, period 1 has 10 + 11 = 21.25 on the debit side and 3 + 12 =
    // 15.50 on the credit side, and period 2 has 41.25 and 28.50. Up to period 2 that is 62.50
    // against 44.00, a debit balance of 18.50. The postings of period 3 are there to be left out.
    int lp = 10;
    for (int okres : {1, 2, 3}) {
        const int d = s.dokument(okres);
        for (const Klasa &k : klasy) {
            ++lp;
            s.dekret(d, lp, QLatin1String(k.konto), QStringLiteral("490"), QString::number(10 * okres + lp) + QStringLiteral(".25"));
            ++lp;
            s.dekret(d, lp, QStringLiteral("490"), QLatin1String(k.konto), QString::number(3 * okres + lp) + QStringLiteral(".50"));
        }
    }
    // The lists stand in the order of the report's columns: plan, commitment, execution,
    // liabilities, costs. The empty fourth one keeps the indexes in step with the columns; the
    // procedure gets NULL in its place, and the loop over 0, 1, 2 and 4 skips it.
    const QStringList listy{QStringLiteral("130-01NW,130-02SW,30-02NM,130-04SM,"), QStringLiteral("130-03SM,30-01NW,30-03NW,"),
                            QStringLiteral("130-01NM,130-03NW,130-04SW,"), QString(), QStringLiteral("30-02SW,130-02NM,")};
    // Each account's turnovers up to period 2, both sides.
    QMap<QString, QPair<sys::Decimal, sys::Decimal>> obroty;
    // The turnovers are summed straight from the postings and do not go through the report
    // procedure, so the two sides of the comparison are independent. Account symbols and amounts
    // contain no space, which is what makes it possible to split the joined row again.
    for (const QString &w : s.wiersze(QStringLiteral(
             "SELECT P.NAZWA_WYSWIETLANA, COALESCE((SELECT SUM(KWOTA) FROM JV_DEKRETY WHERE ID_KONTO_WN = P.ID AND ID_OKRESU <= 2), 0), "
             "COALESCE((SELECT SUM(KWOTA) FROM JV_DEKRETY WHERE ID_KONTO_MA = P.ID AND ID_OKRESU <= 2), 0) FROM JV_PLANKONT P "
             "WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL"))) {
        const QStringList k = w.split(' ');
        obroty[k[0]] = {*sys::Decimal::parse(k[1]), *sys::Decimal::parse(k[2])};
    }
    // The expected figure of one account in one column. An item is its account text followed by
    // two letters, and the text must equal the whole symbol. Balances keep their sign, because the
    // procedure is called below with report 0, where nothing is raised to zero. An account that is
    // not in the list gives 0.
    auto kolumna = [&](const QString &lista, const QString &konto) {
        const auto [wn, ma] = obroty.value(konto);
        sys::Decimal suma;
        for (const QString &pozycja : lista.split(',', Qt::SkipEmptyParts))
            if (pozycja.left(pozycja.size() - 2) == konto) {
                const QString l = pozycja.right(2);
                suma = suma + (l == "NW" ? wn : l == "NM" ? ma : l == "SW" ? wn - ma : ma - wn);
            }
        return suma;
    };
    // The setting changes the names and with them the order of the lines, but not the figures. So
    // the same lists are computed under both settings and compared with expectations that are
    // built anew each time.
    for (const bool bSeparator : {true, false}) {
        s.sql(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_SEPARATOR = ? WHERE ID = 0"), {bSeparator ? 1 : 0});
        // Keyed by the classification's name, so the expected lines come out sorted by name. The
        // procedure's rows are compared in the order they arrive, so this also checks the order it
        // returns them in.
        QMap<QString, QStringList> oczekiwane;
        const QList<QPair<QString, QString>> wszystkie = {
            {QStringLiteral("130-01"), bSeparator ? QStringLiteral("75312-3110") : QStringLiteral("753123110")},
            {QStringLiteral("30-01"), bSeparator ? QStringLiteral("80101-4210") : QStringLiteral("801014210")}};
        QList<QPair<QString, QString>> konta = wszystkie;
        for (const Klasa &k : klasy)
            konta.append({QLatin1String(k.konto), QLatin1String(bSeparator ? k.z : k.bez)});
        for (const auto &[konto, nazwa] : konta) {
            QStringList w{nazwa};
            for (int c : {0, 1, 2, 4}) {
                const QString t = kolumna(listy[c], konto).toString();
                // A sum that nothing was added to prints without decimals, while the database
                // gives 0.00, so the missing zeros are appended here.
                w << (t.contains('.') ? t : t + QStringLiteral(".00"));
            }
            // Plain assignment is enough as long as no two accounts share a classification. With a
            // second account in one of them, the later figures would replace the earlier ones
            // instead of being added.
            oczekiwane[nazwa] = w;
        }
        // A classification with zero in all four columns gives no line in the report, so it is
        // left out of the expectation as well.
        QStringList spodziewane;
        for (const QStringList &w : oczekiwane)
            if (w[1] != "0.00" || w[2] != "0.00" || w[3] != "0.00" || w[4] != "0.00")
                spodziewane << w.join(' ');
        const QStringList wynik = s.wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\", ZAANGAZOWANIE, WYKONANIE, KOSZTY FROM "
                                                           "JV_SPRAWOZDANIE_RB(0, 2, ?, ?, ?, NULL, ?)"),
                                            {listy[0], listy[1], listy[2], listy[4]});
        EXPECT_EQ(wynik, spodziewane) << (bSeparator ? "with" : "without") << " the separator";
        // Keeps the comparison above from passing on two nearly empty lists.
        EXPECT_GE(wynik.size(), 6);
    }
}

// A closed month's figures come from its account states and the later months' from their
// postings: closing January changes no line of either report for February nor of RB-28's own
// for January.
TEST(SprawozdaniaRB, ClosedMonthsGiveTheSameLinesFromTheirStates)
{
    Sprawozdania s;
    // The lists mix both sides, turnovers and balances, so that closed and open months are
    // compared for each pair of letters used. For February 130-01 gives 100.00, 60.00, 40.00 and
    // -60.00; for January, before its credit posting, it gives 100.00, 100.00, 0.00 and -100.00.
    const QString sql = QStringLiteral("SELECT PARAGRAF, \"PLAN\", ZAANGAZOWANIE, WYKONANIE, KOSZTY FROM JV_SPRAWOZDANIE_RB(0, ?, "
                                       "'130-01NW,30-01NM,', '130-01SW,30-01SW,', '130-01NM,', NULL, '30-01NW,130-01SM,')");
    const QString sql27 = QStringLiteral("SELECT PARAGRAF, \"PLAN\", NALICZENIA, POTRACENIA, DOCHODY_OTRZ FROM JV_SPRAWOZDANIE_RB27(1, ?, "
                                         "'30-01NW,', '130-01SW,', '130-01NM,', '130-01NM,')");
    // Taken while no month is closed, so these lines come from the postings alone. The literal
    // checks that follow make sure that the later comparison starts from correct figures and not
    // merely from equal ones.
    const QStringList luty = s.wiersze(sql, {2}), styczen = s.wiersze(sql, {1}), luty27 = s.wiersze(sql27, {2});
    ASSERT_EQ(luty, (QStringList{"75312-3110 100.00 60.00 40.00 -60.00", "80101-4210 0.00 8.00 0.00 8.00"}));
    ASSERT_EQ(styczen, (QStringList{"75312-3110 100.00 100.00 0.00 -100.00", "80101-4210 0.00 8.00 0.00 8.00"}));
    ASSERT_EQ(luty27, (QStringList{"75312-3110 0.00 60.00 40.00 40.00", "80101-4210 8.00 0.00 0.00 0.00"}));
    // Closing takes two steps: the settings name January as the last closed month, and the
    // procedure then writes its account states. The rows the procedure returns are not needed;
    // selecting from it is what runs it.
    s.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIESIAC_ZAMK = 1 WHERE ID = 0"));
    s.wiersze(QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(1)"));
    // Without a stored state that has a debit turnover, the three comparisons below would not show
    // that the closed month is read from its states.
    ASSERT_GT(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_STANKONT WHERE ID_OKRES = 1 AND NARAST_WN <> 0")).toInt(), 0);
    EXPECT_EQ(s.wiersze(sql, {2}), luty);
    EXPECT_EQ(s.wiersze(sql, {1}), styczen);
    EXPECT_EQ(s.wiersze(sql27, {2}), luty27);
}

// Without the separator a name is its parts' codes run together: "12" (a division alone) comes
// before "123" (division 1, paragraph 23) in either report, and each keeps its own figures.
TEST(SprawozdaniaRB, WithoutTheSeparatorEveryClassificationKeepsItsFigures)
{
    // The names are chosen so that one is the beginning of the other once the separator is gone: 1
    // and 23 run together to 123, while 12 stands alone. A computation that confused the two, or
    // expected them in another order, would put 7.00 and 5.00 on the wrong lines or lose one of
    // them.
    Sprawozdania s;
    s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (903, '1', 'D3', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (904, '12', 'D4', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (903, '23', 'P3', 'TEST', CURRENT_TIMESTAMP)"));
    const int a = s.konto(QStringLiteral("130-06"), s.idKonta(QStringLiteral("130")));
    const int b = s.konto(QStringLiteral("130-07"), s.idKonta(QStringLiteral("130")));
    s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 903, PARAGRAF_ID = 903 WHERE ID = ?"), {a});
    // Only the division is set; the paragraph stays null, so the name is just 12.
    s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 904 WHERE ID = ?"), {b});
    const int d = s.dokument(1);
    s.dekret(d, 1, QStringLiteral("130-06"), QStringLiteral("490"), QStringLiteral("7.00"));
    s.dekret(d, 2, QStringLiteral("130-07"), QStringLiteral("490"), QStringLiteral("5.00"));
    s.sql(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_SEPARATOR = 0 WHERE ID = 0"));
    const QStringList oczekiwane{QStringLiteral("12 5.00"), QStringLiteral("123 7.00")};
    // The query has no ORDER BY, so the order of the rows is part of what is checked. The
    // fixture's own accounts are not in the list, so their classifications bring no lines here.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\" FROM JV_SPRAWOZDANIE_RB(0, 2, '130-06NW,130-07NW,', NULL, NULL, NULL, NULL)")),
              oczekiwane);
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\" FROM JV_SPRAWOZDANIE_RB27(1, 2, '130-06NW,130-07NW,', NULL, NULL, NULL)")),
              oczekiwane);
}

// Classification names whose order in the Polish collation is the reverse of their order by
// character code (a dash, a Polish letter, a letter's case): every classification keeps its
// figures in RB-28 and RB-27, whichever of the two orders the computation walks in.
TEST(SprawozdaniaRB, EveryFigureLandsWhateverTheOrderOfTheClassificationNames)
{
    // Two classifications whose names the two orders sort differently. By character code 1-23
    // comes before 12, ą1 after b1, and B1 before a1; the Polish collation puts them the other way
    // round. A null paragraph means that classification A has a division only, like B.
    struct Przypadek {
        const char *nazwa;
        const char *dzialA, *paragrafA, *dzialB; // classification A: division and paragraph; B: division only
        const char *klasaA, *klasaB;             // their names
    } przypadki[] = {
        {"dash", "1", "23", "12", "1-23", "12"},
        {"polish letter", "ą1", nullptr, "b1", "ą1", "b1"},
        {"case", "a1", nullptr, "B1", "a1", "B1"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fresh fixture for each case, as the rows added below use the same IDs 903 and 904
        // every time.
        Sprawozdania s;
        s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (903, ?, 'D3', 'TEST', CURRENT_TIMESTAMP)"),
              {QString::fromUtf8(p.dzialA)});
        s.sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (904, ?, 'D4', 'TEST', CURRENT_TIMESTAMP)"),
              {QString::fromUtf8(p.dzialB)});
        if (p.paragrafA)
            s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (903, ?, 'P3', 'TEST', CURRENT_TIMESTAMP)"),
                  {QString::fromUtf8(p.paragrafA)});
        const int a = s.konto(QStringLiteral("130-06"), s.idKonta(QStringLiteral("130")));
        const int b = s.konto(QStringLiteral("130-07"), s.idKonta(QStringLiteral("130")));
        s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 903, PARAGRAF_ID = ? WHERE ID = ?"),
              {p.paragrafA ? QVariant(903) : QVariant(), a});
        s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = 904 WHERE ID = ?"), {b});
        const int d = s.dokument(1);
        s.dekret(d, 1, QStringLiteral("130-06"), QStringLiteral("490"), QStringLiteral("7.00"));
        s.dekret(d, 2, QStringLiteral("130-07"), QStringLiteral("490"), QStringLiteral("5.00"));
        // The fixture's two accounts are listed too, so the pair under test is computed among
        // other classifications and a figure that slips to a neighbouring line is noticed.
        const QString lista = QStringLiteral("130-06NW,130-07NW,130-01NW,30-01NW,");
        QStringList oczekiwane{QStringLiteral("75312-3110 100.00"), QStringLiteral("80101-4210 8.00"),
                               QString::fromUtf8(p.klasaA) + QStringLiteral(" 7.00"), QString::fromUtf8(p.klasaB) + QStringLiteral(" 5.00")};
        // Only the figure belonging to each name matters here, not the order of the lines. So the
        // expected and the stored lines are both sorted by character code before they are
        // compared.
        std::sort(oczekiwane.begin(), oczekiwane.end());
        // The computation is started by the select, and its returned rows are ignored. What is
        // compared is the content of the table the procedure stores into, chosen by the
        // procedure's name. A figure that failed to find its line would be missing there or show
        // as zero.
        for (const char *procedura : {"JV_SPRAWOZDANIE_RB(1, 2, ?, NULL, NULL, NULL, NULL)", "JV_SPRAWOZDANIE_RB27(1, 2, ?, NULL, NULL, NULL)"}) {
            SCOPED_TRACE(procedura);
            s.wiersze(QStringLiteral("SELECT PARAGRAF FROM ") + QString::fromLatin1(procedura), {lista});
            const QString tabela = QString::fromLatin1(procedura).contains(QLatin1String("RB27")) ? QStringLiteral("JV_SPRAW_RB27_POZ")
                                                                                                    : QStringLiteral("JV_SPRAW_RB28_POZ");
            QStringList zapisane = s.wiersze(QStringLiteral("SELECT KLASYFIKACJA, \"PLAN\" FROM ") + tabela + QStringLiteral(" WHERE ID_SPRAW = 1"));
            std::sort(zapisane.begin(), zapisane.end());
            EXPECT_EQ(zapisane, oczekiwane);
        }
    }
}

// RB-27's columns for every classification against the postings summed here: plan, amounts
// due and deductions from each classified account's turnovers up to the period by the lists'
// letters, the income received from every posting whose account symbol begins with a listed
// account text, two accounts summed in one classification, and the stored lines as returned.
TEST(SprawozdaniaRB, RB27ColumnsOfEveryClassificationAgainstThePostings)
{
    Sprawozdania s;
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 901, '01', 'K', 'TEST', CURRENT_TIMESTAMP)"));
    s.sql(QStringLiteral("INSERT INTO JV_PARAGRAFY_ANAL (ID, PARAGRAF_KOSZT_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, 901, 'A7', 'A', 'TEST', CURRENT_TIMESTAMP)"));
    // As in the RB-28 test, with one more text: the division and paragraph codes run together,
    // without the cost and analytical parts. So 80101-3110-01 and 80101-3110-01-A7 both have
    // 801013110, and a classification with neither code has an empty text.
    struct Klasa {
        const char *konto;
        QVariant dzial, paragraf, koszt, anal;
        const char *z, *bez; // the classification's name with and without the separator
        const char *spraw;   // division and paragraph codes
    };
    const Klasa klasy[] = {
        {"130-01", 901, 901, QVariant(), QVariant(), "75312-3110", "753123110", "753123110"},
        {"30-01", 902, 902, QVariant(), QVariant(), "80101-4210", "801014210", "801014210"},
        // Beside 130-01 in its classification.
        {"130-05", 901, 901, QVariant(), QVariant(), "75312-3110", "753123110", "753123110"},
        {"130-02", 901, QVariant(), QVariant(), QVariant(), "75312", "75312", "75312"},
        {"30-02", QVariant(), 902, QVariant(), QVariant(), "4210", "4210", "4210"},
        {"130-03", 902, 901, 901, QVariant(), "80101-3110-01", "80101311001", "801013110"},
        {"130-04", 902, 901, 901, 901, "80101-3110-01-A7", "80101311001A7", "801013110"},
        {"30-03", QVariant(), QVariant(), 901, QVariant(), "01", "01", ""},
    };
    // 130-01 and 30-01 exist already from the fixture and are only looked up, the rest are created
    // under the account named before the dash. All of them then get their four parts set, nulls
    // included, so what the fixture set for the two is written over with the same values.
    for (const Klasa &k : klasy) {
        const QString symbol = QLatin1String(k.konto);
        const int id = s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {symbol}).toInt()
                           ? s.idKonta(symbol)
                           : s.konto(symbol, s.idKonta(symbol.section('-', 0, 0)));
        s.sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = ?, PARAGRAF_ID = ?, PARAGRAF_KOSZT_ID = ?, PARAGRAF_ANAL_ID = ? WHERE ID = ?"),
              {k.dzial, k.paragraf, k.koszt, k.anal, id});
    }
    // Two position numbers are used for each account and period, the odd one for the debit posting
    // and the even one for the credit. The fixture's postings count as well: up to period 2,
    // 130-01 has 100.00 + 21.25 + 47.25 = 168.50 on the debit side and 40.00 + 15.50 + 34.50 =
    // 90.00 on the credit side.
    int lp = 10;
    for (int okres : {1, 2, 3}) {
        const int d = s.dokument(okres);
        for (const Klasa &k : klasy) {
            lp += 2;
            s.dekret(d, lp - 1, QLatin1String(k.konto), QStringLiteral("490"), QString::number(10 * okres + lp - 1) + QStringLiteral(".25"));
            s.dekret(d, lp, QStringLiteral("490"), QLatin1String(k.konto), QString::number(3 * okres + lp) + QStringLiteral(".50"));
        }
    }
    // Plan, amounts due, deductions, income received; 130-0 names no account, so it takes nothing.
    const QStringList listy{QStringLiteral("130-01NW,130-02SW,30-02NM,130-04SM,130-05NW,"),
                            QStringLiteral("130-03SM,30-01NW,30-03NW,130-01NM,130-05SW,130-02NW,"),
                            QStringLiteral("130-01NM,130-03NW,130-04SW,130-0NW,"),
                            QStringLiteral("130-01NM,30-01SM,130-05NW,130-02SW,30-03NM,130-04NW,")};
    // The postings up to period 2, summed by each side's account symbol.
    QMap<QString, sys::Decimal> wn, ma;
    // Each posting is added twice, once to its debit account and once to its credit account, so
    // one pass fills both maps. Accounts outside the classifications, such as 490, get sums too;
    // they do no harm, since they are not asked for.
    for (const QString &w : s.wiersze(QStringLiteral("SELECT NAZWA_WN, NAZWA_MA, KWOTA FROM JV_DEKRETY WHERE ID_OKRESU <= 2"))) {
        const QStringList k = w.split(' ');
        wn[k[0]] = wn.value(k[0]) + *sys::Decimal::parse(k[2]);
        ma[k[1]] = ma.value(k[1]) + *sys::Decimal::parse(k[2]);
    }
    // Plan, amounts due and deductions go by whole account texts, so 130-0 in the deductions list
    // equals no symbol and adds nothing. The two amounts are passed in instead of being looked up,
    // because the income column uses the same letters over sums that are gathered in another way.
    auto poLiterach = [](const QString &lista, const QString &konto, const sys::Decimal &w, const sys::Decimal &m) {
        sys::Decimal suma;
        for (const QString &pozycja : lista.split(',', Qt::SkipEmptyParts))
            if (pozycja.left(pozycja.size() - 2) == konto) {
                const QString l = pozycja.right(2);
                suma = suma + (l == "NW" ? w : l == "NM" ? m : l == "SW" ? w - m : m - w);
            }
        return suma;
    };
    // Every posting whose side's symbol begins with the account text.
    auto dochod = [&](const QMap<QString, sys::Decimal> &strona, const QString &tekst) {
        // The text is compared with the start of the symbol and not searched for anywhere in it.
        // So 30-01 does not take the postings of 130-01, although its text stands inside that
        // symbol.
        sys::Decimal suma;
        for (auto it = strona.cbegin(); it != strona.cend(); ++it)
            if (it.key().startsWith(tekst))
                suma = suma + it.value();
        return suma;
    };
    // The database returns amounts with two decimals, while a sum that started from nothing may
    // have fewer, so every figure is brought to two before it is compared as text.
    auto tekst = [](const sys::Decimal &d) { return d.rescaled(2).toString(); };
    const sys::Decimal zero;
    for (const bool bSeparator : {true, false}) {
        s.sql(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_SEPARATOR = ? WHERE ID = 0"), {bSeparator ? 1 : 0});
        struct Sumy {
            sys::Decimal plan, nal, pot, doch;
            QString spraw;
        };
        QMap<QString, Sumy> sumy;
        for (const Klasa &k : klasy) {
            const QString konto = QLatin1String(k.konto);
            // A reference into the map, so 130-05 adds to the sums 130-01 has already left under
            // the same name. The text of codes is simply overwritten, which is harmless because
            // both accounts have the same one.
            Sumy &x = sumy[QLatin1String(bSeparator ? k.z : k.bez)];
            x.plan = x.plan + poLiterach(listy[0], konto, wn.value(konto), ma.value(konto));
            x.nal = x.nal + poLiterach(listy[1], konto, wn.value(konto), ma.value(konto));
            x.pot = x.pot + poLiterach(listy[2], konto, wn.value(konto), ma.value(konto));
            x.doch = x.doch + poLiterach(listy[3], konto, dochod(wn, konto), dochod(ma, konto));
            x.spraw = QLatin1String(k.spraw);
        }
        QStringList spodziewane;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it) {
            const Sumy &x = it.value();
            // Decided on the raw sums, before negative ones are raised to zero. A line with a
            // single negative figure therefore stays and shows 0.00, and income alone does not
            // keep a line.
            if (x.plan == zero && x.nal == zero && x.pot == zero)
                continue;
            // Negative figures are raised to zero only after the whole classification is summed.
            // The balance is taken from the raw sums and raised separately. For 130-04 the
            // turnovers are 92.50 and 74.00, so its plan by SM is -18.50 and shows 0.00, its
            // deductions by SW are 18.50, and its income is 92.50; with nothing due, the balance
            // would be -92.50 and shows 0.00 too.
            const QString doch = tekst(std::max(x.doch, zero));
            spodziewane << QStringList{it.key(), tekst(std::max(x.plan, zero)), tekst(std::max(x.nal, zero)), tekst(std::max(x.pot, zero)),
                                       doch, doch, tekst(std::max(x.nal - x.doch, zero)), x.spraw}
                               .join(' ')
                               .trimmed();
        }
        QStringList wynik;
        // A classification without division and paragraph codes ends its row with an empty column,
        // which leaves a space at the end. Both sides are trimmed, so the comparison does not
        // depend on how an empty column is joined.
        for (const QString &w : s.wiersze(
                 QStringLiteral("SELECT PARAGRAF, \"PLAN\", NALICZENIA, POTRACENIA, DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO, PARAGRAF_SPRAW "
                                "FROM JV_SPRAWOZDANIE_RB27(1, 2, ?, ?, ?, ?)"),
                 {listy[0], listy[1], listy[2], listy[3]}))
            wynik << w.trimmed();
        EXPECT_EQ(wynik, spodziewane) << (bSeparator ? "with" : "without") << " the separator";
        EXPECT_GE(wynik.size(), 6);
        // Some figure is clamped at 0 and some balance of due against received is positive.
        EXPECT_TRUE(std::any_of(sumy.cbegin(), sumy.cend(), [&](const Sumy &x) { return x.plan < zero || x.nal - x.doch < zero; }));
        // Together with the check before it, this proves that the chosen amounts reach both
        // outcomes. Without it, a change to the lists could leave the raising to zero or the
        // subtraction untested while the comparison still passed.
        EXPECT_TRUE(std::any_of(sumy.cbegin(), sumy.cend(), [&](const Sumy &x) { return x.nal - x.doch > zero && x.doch > zero; }));
        // The stored lines have to equal the returned ones, column for column. The two codes are
        // joined with COALESCE, as in SQL joining a null to a text gives null, and the whole
        // column would be lost for 75312 or 4210.
        QStringList zapisane;
        for (const QString &w : s.wiersze(QStringLiteral(
                 "SELECT KLASYFIKACJA, \"PLAN\", NALICZENIA, POTRACENIA, DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO, "
                 "COALESCE(DZIAL, '') || COALESCE(ROZDZIAL, '') FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = 1 ORDER BY KLASYFIKACJA")))
            zapisane << w.trimmed();
        EXPECT_EQ(zapisane, spodziewane) << (bSeparator ? "with" : "without") << " the separator";
    }
}

// The liabilities column from the open settlement items of each classification's paragraph,
// against the same figures computed here from the items themselves.
TEST(SprawozdaniaRB, LiabilitiesSumTheOpenItemsOfTheParagraphByTheListsLetters)
{
    Sprawozdania s;
    rozrachunki::Konta t(s);
    const int styczen = s.dokument(1), luty = s.dokument(2), marzec = s.dokument(3);
    // A posting with its two accounts, its amount, the paragraph key written into it afterwards,
    // and the document that decides its period.
    struct Pozycja {
        const char *wn, *ma, *kwota, *paragraf;
        int dokument;
    };
    QList<int> dekrety;
    for (const Pozycja &p : {Pozycja{"201-00001", "130", "50.00", "753123110", styczen},
                             Pozycja{"130", "201-00001", "20.00", "753123110", luty},
                             Pozycja{"130", "201-00002", "70.00", "753123110", styczen},
                             Pozycja{"201-00002", "130", "15.00", "753123110", luty},
                             Pozycja{"202-00001", "130", "9.00", "801014210", luty},
                             Pozycja{"130", "201-00001", "11.00", "801014210", styczen},
                             // Past the report's period, and a paragraph beginning with the key.
                             Pozycja{"201-00001", "130", "400.00", "753123110", marzec},
                             Pozycja{"201-00002", "130", "300.00", "7531231100", luty}}) {
        const int d = t.dekret(QLatin1String(p.wn), QLatin1String(p.ma), QLatin1String(p.kwota), QStringLiteral("R"),
                               QDate(ksiegi::kRok, 1, 10), QDate(), p.dokument);
        // The paragraph is set on the posting itself, since the liabilities are grouped by the
        // posting's paragraph and not by how the account is classified. The key is written without
        // a separator, as division and paragraph run together.
        s.sql(QStringLiteral("UPDATE JV_DEKRETY SET PARAGRAF = ? WHERE ID = ?"), {QLatin1String(p.paragraf), d});
        dekrety << d;
    }
    // Settled within February: no longer open; settled in March: still open at the end of February.
    t.paruj({t.pozycja(dekrety[0], t.a), t.pozycja(dekrety[1], t.a)}, QDate(ksiegi::kRok, 2, 20));
    // The two settlement dates fall on either side of the end of February. For a February report
    // the pair of 50.00 and 20.00 is closed, while the pair of 70.00 and 15.00, settled on 10
    // March, still counts.
    t.paruj({t.pozycja(dekrety[2], t.b), t.pozycja(dekrety[3], t.b)}, QDate(ksiegi::kRok, 3, 10));
    // One item for each of the eight postings: only the settlement account's side opens an item,
    // the side on 130 does not.
    ASSERT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI")).toInt(), 8);

    // The items as they stand: paragraph, account, debit, credit, open at the end of February.
    struct Stan {
        QString paragraf, konto;
        sys::Decimal wn, ma;
    };
    QList<Stan> otwarte;
    // The last day of February in the fixture's year, with the 29th in a leap year. An item
    // settled on that day itself no longer counts as open.
    const QDate koniecLutego(ksiegi::kRok, 2, 28 + (QDate::isLeapYear(ksiegi::kRok) ? 1 : 0));
    // An item that has no settlement date gets a date far in the past. This keeps seven fields in
    // the joined row, so the indexes used after the split stay right; whether such an item is open
    // is decided by its PAROWANY field.
    for (const QString &w : s.wiersze(QStringLiteral(
             "SELECT D.PARAGRAF, P.NAZWA_WYSWIETLANA, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0), D.ID_OKRESU, R.PAROWANY, "
             "COALESCE(CAST(R.DATA_ROZLICZENIA AS DATE), '1900-01-01') FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
             "JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO"))) {
        const QStringList k = w.split(QLatin1Char(' '));
        const bool otwarta = k[5] == "0" || QDate::fromString(k[6], Qt::ISODate) > koniecLutego;
        if (k[4].toInt() <= 2 && otwarta)
            otwarte.append({k[0], k[1], *sys::Decimal::parse(k[2]), *sys::Decimal::parse(k[3])});
    }
    // The list's first account text an account begins with, and its two letters.
    auto oczekiwane = [&](const QString &lista) {
        // An account takes the first item whose text its symbol begins with, and later items are
        // ignored. So the order of the list matters: with 201-00001SW before 201NM, the open
        // credit of 11.00 on 201-00001 counts as -11.00, and with the two swapped it counts as
        // 11.00.
        QMap<QString, sys::Decimal> sumy;
        for (const Stan &st : otwarte) {
            for (const QString &pozycja : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString tekst = pozycja.left(pozycja.size() - 2), litery = pozycja.right(2);
                if (!st.konto.startsWith(tekst))
                    continue;
                const sys::Decimal z = litery == "NW" ? st.wn : litery == "NM" ? st.ma : litery == "SW" ? st.wn - st.ma : st.ma - st.wn;
                sumy[st.paragraf] = sumy.value(st.paragraf) + z;
                break;
            }
        }
        // Only the two full paragraph keys are kept. The 300.00 posted to 7531231100 is left out,
        // which shows that a key has to match as a whole and not just at its beginning.
        QStringList w;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it)
            if (it.key() == "753123110" || it.key() == "801014210")
                w << it.key() + QLatin1Char(' ') + it.value().toString();
        return w;
    };
    // A list of forty items is longer than the settlement items' own prefix list takes.
    QString dluga;
    // Each of these items is 11 characters long and matches no account, so together with the last
    // one the list has 39 x 11 + 6 = 435 characters. The only item that counts stands at the very
    // end: a list cut short anywhere would give no liabilities at all.
    for (int i = 0; i < 39; ++i)
        dluga += QStringLiteral("999-%1NW,").arg(i, 4, 10, QLatin1Char('0'));
    dluga += QStringLiteral("201SM,");
    ASSERT_GT(dluga.size(), 300);
    for (const QString &lista : {QStringLiteral("201NW,"), QStringLiteral("201NM,"), QStringLiteral("201SW,"), QStringLiteral("201SM,"),
                                 QStringLiteral("201-00001SW,201NM,"), QStringLiteral("201NM,201-00001SW,"), QStringLiteral("201-00002SM,202NW,"), QStringLiteral("20SW,"), dluga}) {
        // The names are stripped of their separator so that they can be compared with the keys
        // written into the postings. Lines without liabilities are filtered out here, and the
        // expected list drops its zero sums in the same way.
        const QStringList w = s.wiersze(QStringLiteral("SELECT REPLACE(PARAGRAF, '-', ''), ZOBOWIAZANIA FROM JV_SPRAWOZDANIE_RB(0, 2, NULL, NULL, "
                                                       "NULL, ?, NULL) WHERE ZOBOWIAZANIA <> 0 ORDER BY 1"),
                                        {lista});
        QStringList bezZer;
        for (const QString &o : oczekiwane(lista))
            if (!o.endsWith(" 0.00"))
                bezZer << o;
        EXPECT_EQ(w, bezZer) << lista.toStdString();
        // Two empty results would be equal as well, so each list must bring at least one figure.
        EXPECT_FALSE(w.isEmpty()) << lista.toStdString();
    }
    // Past years' and this year's liabilities stay 0; the line is stored with the liabilities.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT PARAGRAF FROM JV_SPRAWOZDANIE_RB(1, 2, NULL, NULL, NULL, '201SM,', NULL)")).size(), 2);
    // For 201SM the open items give 70.00 - 15.00 = 55.00 for the first paragraph and 11.00 for
    // the second. The amounts are cut out of the computed expectation, because the stored names
    // carry the separator and the keys do not.
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT KLASYFIKACJA, ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ FROM JV_SPRAW_RB28_POZ "
                                       "WHERE ID_SPRAW = 1 ORDER BY 1")),
              (QStringList{"75312-3110 " + oczekiwane("201SM,").value(0).section(' ', 1) + " 0.00 0.00",
                           "80101-4210 " + oczekiwane("201SM,").value(1).section(' ', 1) + " 0.00 0.00"}));
}

// Adds a main window to the test data, so that the report list can be opened as a child window the
// way the application opens it. The window is a member of the derived struct, so it is destroyed
// before the base fixture and the data the child windows were reading.
struct OknaRB : Sprawozdania {
    ui::MdiMainWindow glowne;
    OknaRB()
    {
        glowne.resize(1280, 900);
        glowne.show();
        QApplication::setActiveWindow(&glowne);
    }
    // The children are closed here while the main window and the test data still exist. No event
    // loop runs in the destructor, so deletions put off until later have to be carried out by
    // hand; otherwise the windows would outlive the data they use.
    ~OknaRB()
    {
        for (ui::MdiChild *o : glowne.mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the list through the same entry the application uses and returns the global pointer to
    // it. The pointer may be null if the window did not open, for instance when the user has no
    // right to look, so callers check it first.
    TfrmSprawRB *lista()
    {
        dmFinanse->vSprawozdanieRBMDI(qApp);
        QCoreApplication::processEvents();
        return frmSprawRB;
    }
};

// Creating and changing need the right to add and change; deleting and booking the right to
// delete: a user who may only look is refused with the session's text.
TEST(SprawozdaniaRBOkna, TheListAsksForTheRightOfEachAction)
{
    // The rights are given in the order look, add, change, delete. The first user lacks only the
    // right to delete, the second may only look. The list is closed and opened again between the
    // two, so that it starts under the second user's rights.
    OknaRB s;
    s.uzytkownikZPrawami(QStringLiteral("TfrmSprawRB"), 1, 1, 1, 0);
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    s.boxes.clear();
    o->vUsun();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().caption, "Brak uprawnień");
    EXPECT_EQ(s.boxes.last().text, dmMain->sBrakUsuwania);
    o->vZaksieguj();
    // Booking is refused as well, with a second message, although this user may add and change.
    // The query after it confirms that the report has stayed unbooked.
    EXPECT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_SPRAW_RB28 WHERE ID = 1")).toInt(), 0);
    o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s.uzytkownikZPrawami(QStringLiteral("TfrmSprawRB"), 1, 0, 0, 0);
    o = s.lista();
    ASSERT_NE(o, nullptr);
    s.boxes.clear();
    o->vNowa();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, dmMain->sBrakDopisuEdycji);
    // The refusal must come before the editor is created, and the list has to stay usable; it
    // would be left disabled if it had been locked in preparation for an editor that did not open.
    EXPECT_EQ(frmSprawRBDane, nullptr);
    EXPECT_TRUE(o->isEnabled());
    dmMain->UstalUzytkownikID(0);
}

// Ctrl+B from the grid and from the quick search shows the notice about the import and
// changes nothing; the pop-up menu offers the same action.
TEST(SprawozdaniaRBOkna, CtrlBShowsTheImportNoticeFromEveryField)
{
    OknaRB s;
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->PopUp->actions().contains(o->actBestia));
    EXPECT_EQ(o->actBestia->text(), "Generowanie SJOBestia");
    // The key is sent to the widget itself, so this also shows that neither the grid nor the
    // search field keeps the shortcut to itself. The casts give the two different widget types one
    // common type, which a list in braces needs.
    for (QWidget *pole : {static_cast<QWidget *>(o->grdGrid), static_cast<QWidget *>(o->edtTekst)}) {
        s.boxes.clear();
        pole->setFocus();
        QTest::keyClick(pole, Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(s.boxes.count(), 1) << pole->objectName().toStdString();
        EXPECT_EQ(s.boxes.last().caption, "Informacja SJO Besti@");
        EXPECT_EQ(s.boxes.last().text, "Import SJOBesti@ będzie dostępny od 05.2011.");
    }
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28")).toInt(), 1);
}

// The window is captioned " SprawozdanieRB "; its pop-up menu lists adding, changing and
// deleting first, then printing, booking, refreshing and the import; the tool bar's delete
// button under "Ctrl+Del" asks before it deletes.
TEST(SprawozdaniaRBOkna, TheMenuAndTheDeleteButtonAsTheWindowShowsThem)
{
    OknaRB s;
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->caption(), QStringLiteral(" SprawozdanieRB "));
    // Each entry is the visible text and its shortcut with a bar between them, and a lone dash is
    // a separator. The comparison covers the order too, so a new action has to be added here at
    // its proper place.
    EXPECT_EQ(klawiatura::pozycjeWidoczne(o->PopUp),
              (QStringList{QStringLiteral("Nowe sprawozdanie|"), QStringLiteral("Zmien sprawozdanie|"),
                           QStringLiteral("Usuń sprawozdanie|Ctrl+Del"), QStringLiteral("Drukuj|Ctrl+P"),
                           QStringLiteral("Zaksięguj sprawozdanie|Ctrl+K"), QStringLiteral("Odśwież|F5"),
                           QStringLiteral("Generowanie SJOBestia|Ctrl+B"), QStringLiteral("-"), QStringLiteral("Lista kolumn|Ctrl+L"),
                           QStringLiteral("Przeniesienie do Excela|Ctrl+E"), QStringLiteral("Filtr|Ctrl+F")}));
    ASSERT_NE(o->btnUsun, nullptr);
    EXPECT_TRUE(o->btnUsun->isVisible());
    auto *lbl = o->findChild<QLabel *>(QStringLiteral("lblUsun"));
    ASSERT_TRUE(lbl);
    EXPECT_EQ(lbl->text(), QStringLiteral("Ctrl+Del"));
    s.boxes.clear();
    // The answer is queued before the click, because the question appears and is answered while
    // the click is still being handled.
    s.boxes.answer(testenv::Button::No);
    QTest::mouseClick(o->btnUsun, Qt::LeftButton);
    EXPECT_EQ(s.boxes.texts(), QStringList{QStringLiteral("Usunąć wybrane sprawozdanie ?")});
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28")).toInt(), 1);
}

TEST(SprawozdaniaRBOkna, ABookedReportIsNeitherDeletedNorBookedAgain)
{
    OknaRB s;
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    // Gives the report one stored line with a plan of 100.00, so the later checks can tell whether
    // a refused computation or deletion has touched it.
    s.rb28(QStringLiteral("130-01NW,"));
    s.boxes.clear();
    s.boxes.answer(testenv::Button::Yes);
    o->vZaksieguj();
    EXPECT_EQ(s.boxes.last().text, "Zaksięgować wybrane sprawozdanie Luty");
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_SPRAW_RB28 WHERE ID = 1")).toInt(), 1);
    // Booked: asked nothing again; deleting asks, then refuses, and the report stays.
    s.boxes.clear();
    o->vZaksieguj();
    EXPECT_EQ(s.boxes.count(), 0);
    s.boxes.answer(testenv::Button::Yes);
    o->vUsun();
    // Two messages: the question whether to delete, answered with the queued Yes, and then the
    // refusal. The check for booking comes after the question, so the order of the two is fixed
    // here.
    ASSERT_EQ(s.boxes.count(), 2);
    EXPECT_EQ(s.boxes.last().text, "Sprawozdanie jest już zaksięgowane. Nie można usunąć.");
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28")).toInt(), 1);
    // The editor of a booked report computes nothing; saving has nothing to write.
    TfrmSprawRBDane d(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 1, true, 1);
    EXPECT_FALSE(d.bEdycja);
    s.boxes.clear();
    // The list given would change the plan from 100.00 to 40.00 if it were computed. The call
    // returns false with one message, while saving returns true and adds no message, since having
    // nothing to write is not an error; the stored 100.00 is checked last.
    EXPECT_FALSE(d.bWylicz({QStringLiteral("130-01NM,")}));
    EXPECT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, "Sprawozdanie jest już zaksięgowane.");
    EXPECT_TRUE(d.bZapisz());
    EXPECT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT \"PLAN\" FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1")), QStringList{"100.00"});
    // An unbooked report goes with its lines.
    s.sql(QStringLiteral("UPDATE JV_SPRAW_RB28 SET ZAKSIEGOWANY = 0 WHERE ID = 1"));
    // The booking was taken back by a statement the list knows nothing of. Its dataset has to be
    // read again, or it would still hold the row as booked.
    dmMain->vOdswiezDane(o->queData, o->dscDane);
    s.boxes.answer(testenv::Button::Yes);
    o->vUsun();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28_POZ")).toInt(), 0);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28")).toInt(), 0);
}

// The editor opens at the area's top left corner; its pop-up menu computes and prints; the
// arrows walk the amounts in reading order and stop at the first and the last; Ctrl+S on a
// booked report closes it with nothing changed.
TEST(SprawozdaniaRBOkna, TheEditorsPlaceMenuArrowsAndBookedSave)
{
    OknaRB s;
    for (const char *k : {"'75312-3110'", "'80101-4210'"})
        s.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, \"PLAN\") VALUES "
                             "(GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), 1, %1, 5)")
                  .arg(QLatin1String(k)));
    // The report is booked only after its two lines are in, and the editor is opened on it in that
    // state. Everything checked below, the menu, the arrow keys and the save, therefore happens in
    // a booked report.
    s.sql(QStringLiteral("UPDATE JV_SPRAW_RB28 SET ZAKSIEGOWANY = 1 WHERE ID = 1"));
    // Another window already open takes the area's free corner.
    auto *inne = new ui::MdiChild(QStringLiteral("TInne"));
    inne->resize(200, 200);
    inne->showAsMdiChild(&s.glowne);
    auto *d = new TfrmSprawRBDane(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 1, true, 1);
    d->vPokaz(&s.glowne);
    QCoreApplication::processEvents();
    ASSERT_NE(d->subWindow(), nullptr);
    EXPECT_EQ(d->subWindow()->pos(), QPoint(0, 0));

    s.boxes.clear();
    // The signal stands for a right click in the table, and the helper then picks the computing
    // entry from the menu that opens. The refusal shows that the entry really leads to the
    // computation.
    ASSERT_TRUE(klawiatura::wMenu([d] { emit d->tblPozycje->customContextMenuRequested(QPoint(5, 5)); },
                                  QStringLiteral("Wylicz sprawozdanie"), d->tblPozycje, d->pmMenu));
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, "Sprawozdanie jest już zaksięgowane.");
    QStringList pozycje;
    for (const QAction *a : d->pmMenu->actions())
        pozycje << a->text() + QLatin1Char('|') + a->shortcut().toString();
    EXPECT_EQ(pozycje, (QStringList{"&Wylicz sprawozdanie|Ctrl+R", "&Drukuj|Ctrl+P"}));

    ASSERT_EQ(d->tblPozycje->rowCount(), 2);
    // Column 0 holds the classification and columns 1 to 7 the amounts, so the arrows below are
    // expected to stay within 1 to 7.
    ASSERT_EQ(d->tblPozycje->columnCount(), 8);
    // Row and column before the key, the key, and row and column after it. Right from the last
    // amount of row 0 goes on to the first amount of row 1, and Left goes back the same way. Up in
    // the first row jumps to its first amount and Down in the last row to its last one: from (0,
    // 4) Up leads to (0, 1), and from (1, 4) Down to (1, 7).
    const struct {
        int w, k;
        Qt::Key klawisz;
        int doW, doK;
    } ruchy[] = {
        {0, 7, Qt::Key_Right, 1, 1}, {1, 1, Qt::Key_Left, 0, 7}, {1, 7, Qt::Key_Right, 1, 7}, {0, 1, Qt::Key_Left, 0, 1},
        {0, 4, Qt::Key_Up, 0, 1},    {1, 4, Qt::Key_Down, 1, 7}, {0, 4, Qt::Key_Down, 1, 4},  {1, 3, Qt::Key_Up, 0, 3},
        {0, 2, Qt::Key_Right, 0, 3},
    };
    d->tblPozycje->setFocus();
    for (const auto &r : ruchy) {
        d->tblPozycje->setCurrentCell(r.w, r.k);
        QTest::keyClick(d->tblPozycje, r.klawisz);
        // Column and row are packed into a point so that one comparison covers both and a failure
        // prints the two together. The column is the x and the row the y, on both sides.
        EXPECT_EQ(QPoint(d->tblPozycje->currentColumn(), d->tblPozycje->currentRow()), QPoint(r.doK, r.doW))
            << "from " << r.w << "," << r.k << " key " << r.klawisz;
    }

    s.boxes.clear();
    // Saving may close and delete the window, after which the plain pointer must not be used. The
    // guarded pointer becomes null in that case, and a window that is still there has to be
    // closed.
    QPointer<TfrmSprawRBDane> okno(d);
    QTest::keyClick(d->tblPozycje, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull() || okno->isClosed());
    EXPECT_EQ(s.boxes.count(), 0);
    EXPECT_EQ(s.ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT \"PLAN\" FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1")),
              (QStringList{"5.00", "5.00"}));
}

// Printing from an empty list says there is no report to print instead of opening a printout
// that has no report to read.
TEST(SprawozdaniaRBOkna, PrintingAnEmptyListSaysSo)
{
    OknaRB s;
    // The lines are deleted before the reports, since they refer to them through ID_SPRAW.
    s.sql(QStringLiteral("DELETE FROM JV_SPRAW_RB28_POZ"));
    s.sql(QStringLiteral("DELETE FROM JV_SPRAW_RB28"));
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    dmMain->vOdswiezDane(o->queData, o->dscDane);
    ASSERT_TRUE(o->queData->isEmpty());
    s.boxes.clear();
    o->vDrukuj();
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.boxes.last().text, "Lista sprawozdań jest pusta: nie ma sprawozdania do wydruku.");
}

// A new report saved twice is inserted once; its lines computed, corrected and saved with the
// header; an amount that is not a number saves nothing.
TEST(SprawozdaniaRBOkna, TheEditorSavesHeaderAndLinesTogether)
{
    OknaRB s;
    // Gives the existing report a parameter text, so that the check after the first save can tell
    // that the new report has taken it over.
    s.sql(QStringLiteral("UPDATE JV_SPRAW_RB28 SET PARAMETRY = 'wzor;;;;;' WHERE ID = 1"));
    // The ID -1 stands for a report that has not been stored yet. The first save inserts it and
    // puts the real ID into iSprawozdanie, which turns the second save into an update; hence two
    // reports in the table, the fixture's and this one.
    TfrmSprawRBDane d(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, -1, false, 0);
    d.edtNazwa->setText(QStringLiteral("Marzec"));
    // The combo box shows the periods by their position, and aOkresy holds the period at each
    // position. Searching it for 3 finds the right entry wherever that stands in the list.
    d.cmbOkres->setCurrentIndex(int(d.aOkresy.indexOf(3)));
    ASSERT_TRUE(d.bZapisz()) << s.boxes.texts().join('|').toStdString();
    const int id = d.iSprawozdanie;
    EXPECT_GT(id, 1);
    ASSERT_TRUE(d.bZapisz()) << s.boxes.texts().join('|').toStdString();
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28")).toInt(), 2);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB28 WHERE ID = ?"), {id}).toString(), "wzor;;;;;");
    s.boxes.clear();
    // The five lists are stored as the report's parameters in place of the inherited text, each
    // followed by a semicolon. In period 3 nothing new is posted to 130-01, so its balance is
    // still 100.00 - 40.00 = 60.00, shown with a decimal comma.
    ASSERT_TRUE(d.bWylicz({QStringLiteral("130-01SW,"), QString(), QString(), QString(), QString()}))
        << s.boxes.texts().join('|').toStdString();
    EXPECT_EQ(s.boxes.last().text, "WYGENEROWANO SPRAWOZDANIE\n ILOŚĆ POZYCJI : 1");
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT PARAMETRY FROM JV_SPRAW_RB28 WHERE ID = ?"), {id}).toString(), "130-01SW,;;;;;");
    ASSERT_EQ(d.tblPozycje->rowCount(), 1);
    EXPECT_EQ(d.tblPozycje->item(0, 1)->text(), "60,00");
    // A valid change stands next to an invalid one and a changed name. When the save fails on the
    // text that is not a number, the name in the database must still be the old one: header and
    // lines are written together or not at all. After the correction, the amount with its space
    // and comma is stored as 1234.50.
    d.tblPozycje->item(0, 1)->setText(QStringLiteral("1 234,50"));
    d.tblPozycje->item(0, 2)->setText(QStringLiteral("abc"));
    d.edtNazwa->setText(QStringLiteral("Marzec poprawiony"));
    s.boxes.clear();
    EXPECT_FALSE(d.bZapisz());
    ASSERT_EQ(s.boxes.count(), 1);
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT NAZWA FROM JV_SPRAW_RB28 WHERE ID = ?"), {id}).toString(), "Marzec");
    d.tblPozycje->item(0, 2)->setText(QStringLiteral("0,00"));
    ASSERT_TRUE(d.bZapisz());
    EXPECT_EQ(s.ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT R.NAZWA, P.\"PLAN\" FROM JV_SPRAW_RB28 R JOIN JV_SPRAW_RB28_POZ P "
                                                       "ON P.ID_SPRAW = R.ID WHERE R.ID = ?"),
                                        {id}),
              QStringList{"Marzec poprawiony 1234.50"});
}

// The dialog as a person uses it: an unticked row shows no side or value; Space ticks the row
// and shows the tab's preset, which is what is stored; a choice changed from the keyboard is
// stored as shown; reopened on the stored text, the row shows the same.
TEST(SprawozdaniaRBOkna, TheParametersShowWhatTheyStoreFromTheFirstTick)
{
    OknaRB s;
    // Finds the row by the account symbol, as its position depends on the accounts in the
    // database. It gives -1 when the account is not listed, which the first caller checks for.
    auto wiersz = [](QTableWidget *t, const QString &konto) {
        for (int w = 0; w < t->rowCount(); ++w)
            if (t->item(w, 0)->text() == konto)
                return w;
        return -1;
    };
    // Reads what a person would see in a row: the side and the value, or an empty text when either
    // choice is missing or hidden. Visibility is asked relative to the table, so the answer is
    // right even for a tab that is not in front, as with the costs tab further down.
    auto pokazane = [](QTableWidget *t, int w) {
        auto *strona = qobject_cast<QComboBox *>(t->cellWidget(w, 1));
        auto *obroty = qobject_cast<QComboBox *>(t->cellWidget(w, 2));
        if (!strona || !obroty || !strona->isVisibleTo(t) || !obroty->isVisibleTo(t))
            return QString();
        return strona->currentText() + QLatin1Char('/') + obroty->currentText();
    };
    auto p = std::make_unique<TfrmSprawRBParam>(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 0);
    p->show();
    QApplication::setActiveWindow(p.get());
    // Tabs: plan (WN/NARAST.), execution (MA/SALDO), costs (WN/SALDO).
    const struct { int zakladka; const char *preset, *litery; } przypadki[] = {
        {0, "WN/NARAST.", "NW"}, {2, "MA/SALDO", "SM"}, {4, "WN/SALDO", "SW"}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.zakladka);
        p->pgcZakladki->setCurrentIndex(c.zakladka);
        QTableWidget *t = p->tabele[c.zakladka];
        const int w = wiersz(t, QStringLiteral("130-01"));
        ASSERT_GE(w, 0);
        QCoreApplication::processEvents();
        // Checked on each tab before anything is ticked there, so that a choice seen afterwards
        // can only have come with the tick.
        for (int r = 0; r < t->rowCount(); ++r)
            EXPECT_EQ(pokazane(t, r), QString()) << "an unticked row shows a choice: " << t->item(r, 0)->text().toStdString();
        t->setFocus();
        t->setCurrentCell(w, 0);
        QTest::keyClick(t, Qt::Key_Space);
        QCoreApplication::processEvents();
        ASSERT_EQ(t->item(w, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(pokazane(t, w), QString::fromLatin1(c.preset));
        // The stored letters stand in the opposite order to the display: first N or S for the
        // value, then W or M for the side. So MA/SALDO on the screen is SM in the text. Reading
        // the text right after the tick shows that the preset counts without being touched.
        EXPECT_EQ(p->sTekstZakladki(c.zakladka), QStringLiteral("130-01") + QLatin1String(c.litery) + QLatin1Char(','));
    }
    // On the execution tab the side goes to WN and the value to NARAST. from the keyboard.
    QTableWidget *t = p->tabele[2];
    const int w = wiersz(t, QStringLiteral("130-01"));
    // Up selects the entry before the current one. In both boxes the preset of this tab is the
    // second entry, so one key press each turns MA into WN and SALDO into NARAST.
    for (int kolumna : {1, 2}) {
        auto *c = qobject_cast<QComboBox *>(t->cellWidget(w, kolumna));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Up);
    }
    EXPECT_EQ(pokazane(t, w), "WN/NARAST.");
    QTest::keyClick(t, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p->iWynik, 6);
    // One text per tab, in the tabs' order. The second and the fourth tab were left alone and give
    // empty texts, which have to keep their places, since the position is the only thing that
    // tells which column a text belongs to.
    EXPECT_EQ(p->K, (QStringList{"130-01NW,", "", "130-01NW,", "", "130-01SW,"}));
    // Unticked: the choice goes with the tick.
    const QString tekst = TfrmSprawRBParam::sParametry(p->K, 1);
    auto q = std::make_unique<TfrmSprawRBParam>(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 0);
    // The text is read in before the window is shown, so the rows have to take their ticks and
    // choices while they are still hidden.
    q->vWczytajParametry(tekst);
    q->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(pokazane(q->tabele[2], w), "WN/NARAST.");
    EXPECT_EQ(pokazane(q->tabele[4], wiersz(q->tabele[4], QStringLiteral("130-01"))), "WN/SALDO");
    q->tabele[2]->setCurrentCell(w, 0);
    q->tabele[2]->setFocus();
    q->pgcZakladki->setCurrentIndex(2);
    QTest::keyClick(q->tabele[2], Qt::Key_Space);
    // Unticking hides the choice and also takes the account out of the tab's text, so that what is
    // no longer shown is not stored either.
    EXPECT_EQ(pokazane(q->tabele[2], w), QString());
    EXPECT_EQ(q->sTekstZakladki(2), QString());
}

// The dialog's fixed size and buttons; every tab lists the classified accounts by their symbols,
// the liabilities tab has the synthetic settlement accounts among them, in the same order, and
// no other tab has them.
TEST(SprawozdaniaRBOkna, TheParametersWindowAndItsLiabilitiesTabWithTheSettlementAccountsInTheirPlace)
{
    OknaRB s;
    TfrmSprawRBParam p(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 0);
    auto konta = [&](int z) {
        QStringList l;
        for (int w = 0; w < p.tabele[z]->rowCount(); ++w)
            l << p.tabele[z]->item(w, 0)->text();
        return l;
    };
    // A fixed 450 by 750 window, its three buttons with the session's pictures 7, 14 and 0.
    EXPECT_EQ(p.minimumSize(), QSize(450, 750));
    EXPECT_EQ(p.maximumSize(), QSize(450, 750));
    for (const auto &[nazwa, obraz] : {std::pair{"btnZastosuj", 7}, std::pair{"btnCzysc", 14}, std::pair{"btnAnuluj", 0}}) {
        auto *b = p.findChild<QToolButton *>(QLatin1String(nazwa));
        ASSERT_NE(b, nullptr) << nazwa;
        // Icons cannot be compared directly, so both are drawn at 16 pixels and the images
        // compared.
        EXPECT_EQ(b->icon().pixmap(16).toImage(), dmMain->PobierzPrzyciski()->icon(obraz).pixmap(16).toImage()) << nazwa;
    }
    // The tabs: 140 pixels wide, the active one maroon, the others light grey.
    p.show();
    QCoreApplication::processEvents();
    QTabBar *pasek = p.pgcZakladki->tabBar();
    const QImage obraz = pasek->grab().toImage();
    for (int z : {0, 1}) {
        const QRect r = pasek->tabRect(z);
        EXPECT_EQ(r.width(), 140) << z;
        // The colour is read two pixels in from the lower left corner of the tab, away from the
        // border and the caption. The first tab is the active one because the window has just been
        // opened.
        EXPECT_EQ(QColor(obraz.pixel(r.left() + 2, r.bottom() - 2)), z == 0 ? QColor(0x80, 0, 0) : QColor(0xE2, 0xE2, 0xE2)) << z;
    }
    EXPECT_EQ(konta(0), (QStringList{"130-01", "30-01"}));
    // The accounts are sorted as text, character by character, so 201 comes after 130-01 and
    // before 30-01. If the settlement accounts were simply appended, 201 would be last.
    EXPECT_EQ(konta(3), (QStringList{"130-01", "201", "30-01"}));
    EXPECT_EQ(konta(4), konta(0));
}

// The parameter text read back ticks the same accounts with the same side and value.
TEST(SprawozdaniaRBOkna, ParametersRoundTripThroughTheStoredText)
{
    OknaRB s;
    TfrmSprawRBParam p(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 0);
    int w13001 = -1;
    for (int w = 0; w < p.tabele[1]->rowCount(); ++w)
        if (p.tabele[1]->item(w, 0)->text() == "130-01")
            w13001 = w;
    ASSERT_GE(w13001, 0);
    p.vZaznacz(1, w13001, true);
    // Entry 1 for the side is MA and entry 0 for the value is NARAST., which together give NM. The
    // first tab's row is ticked further down without a choice, so it keeps that tab's preset and
    // gives NW.
    qobject_cast<QComboBox *>(p.tabele[1]->cellWidget(w13001, 1))->setCurrentIndex(1);
    qobject_cast<QComboBox *>(p.tabele[1]->cellWidget(w13001, 2))->setCurrentIndex(0);
    p.vZaznacz(0, w13001, true);
    p.vZastosuj();
    EXPECT_EQ(p.K, (QStringList{"130-01NW,", "130-01NM,", "", "", ""}));
    const QString tekst = TfrmSprawRBParam::sParametry(p.K, 1);
    // Each of the five texts is followed by a semicolon, the empty ones too, so the text always
    // has five of them and can be taken apart by position.
    EXPECT_EQ(tekst, "130-01NW,;130-01NM,;;;;");
    TfrmSprawRBParam q(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, 0);
    // What is appended stands after the fifth semicolon, beyond the last of the five texts, and
    // names an account that does not exist. It must neither disturb the reading nor find its way
    // into the result.
    q.vWczytajParametry(tekst + QStringLiteral("nieznane-99SW,"));
    q.vZastosuj();
    EXPECT_EQ(q.K, p.K);
    // RB-27 stores four texts only.
    EXPECT_EQ(TfrmSprawRBParam::sParametry({"a", "b", "c", "d", "e"}, 0), "a;b;c;d;");
}

// A line added by hand: its classification from the codes, picked or typed; saved with the
// report, with amounts 0; a booked report takes no line and loses none.
TEST(SprawozdaniaRBOkna, ALineAddedByHandAndDeleted)
{
    OknaRB s;
    {
        TfrmSprawRBPoz poz(nullptr);
        // The dash appears only when both codes are given; with one of them missing the name is
        // the other code alone, and with both missing it is empty. The label is read right after
        // the codes are set, so it has to follow the fields at once.
        const struct {
            const char *dzial, *paragraf, *klasyfikacja;
        } przypadki[] = {{"75312", "3110", "75312-3110"}, {"", "3110", "3110"}, {"75312", "", "75312"}, {"", "", ""}};
        for (const auto &p : przypadki) {
            poz.edtDzial->setText(QLatin1String(p.dzial));
            poz.edtParagraf->setText(QLatin1String(p.paragraf));
            EXPECT_EQ(poz.lblKlasyfikacja->text(), QLatin1String(p.klasyfikacja)) << p.dzial << "|" << p.paragraf;
        }
        EXPECT_EQ(poz.edtDzial->maxLength(), 5);
        // A picker's return: the chosen row's code.
        poz.iWyborSlownika = 12;
        // The picker leaves the ID of the chosen row in Tag, and the window turns it into a code
        // when it is activated again: 902 is the paragraph 4210. The marker of the pending choice
        // must then go back to 0, or the next activation would fill the field once more.
        poz.Tag = 902;
        poz.FormActivate();
        EXPECT_EQ(poz.edtParagraf->text(), "4210");
        EXPECT_EQ(poz.iWyborSlownika, 0);
    }

    TfrmSprawRBDane *d = new TfrmSprawRBDane(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, -1, false, 0);
    d->showAsMdiChild(&s.glowne);
    d->edtNazwa->setText(QStringLiteral("Ręczne"));
    d->cmbOkres->setCurrentIndex(int(d->aOkresy.indexOf(2)));
    // Adds a line the way a person does: the action opens the small window, the two codes are
    // typed, and it is saved or cancelled. If the window did not open, nothing more is done, and
    // the checks after the calls will show the missing line. The closed window is deleted before
    // the next call, so that each call works on a window of its own.
    auto dodaj = [&](const QString &dzial, const QString &paragraf, bool zapisz) {
        d->actDodaj->trigger();
        QCoreApplication::processEvents();
        if (!d->frmPozycja)
            return;
        d->frmPozycja->edtDzial->setText(dzial);
        d->frmPozycja->edtParagraf->setText(paragraf);
        (zapisz ? d->frmPozycja->actZapisz : d->frmPozycja->actAnuluj)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The report has not been saved yet, and a line needs its ID, so adding the first line has to
    // store the header first. The code with Polish letters has four characters and must reach the
    // database unchanged.
    dodaj(QStringLiteral("Łódź"), QStringLiteral("3110"), true);
    ASSERT_GT(d->iSprawozdanie, 1) << "the new report was saved first";
    dodaj(QStringLiteral("80101"), QStringLiteral("4210"), true);
    // Filled in but cancelled, so no line with 99999 may appear among the stored ones.
    dodaj(QStringLiteral("99999"), QString(), false);
    EXPECT_EQ(s.ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT KLASYFIKACJA, DZIAL, ROZDZIAL, COALESCE(PARAGRAF, 'null'), \"PLAN\", KOSZTY "
                                                       "FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = ? ORDER BY KLASYFIKACJA"),
                                        {d->iSprawozdanie}),
              (QStringList{"80101-4210 80101 4210 null 0.00 0.00", "Łódź-3110 Łódź 3110 null 0.00 0.00"}));
    ASSERT_EQ(d->tblPozycje->rowCount(), 2);
    EXPECT_EQ(d->tblPozycje->currentRow(), 0) << "the new line is current";

    // Deleting the current line: at once, the other line current.
    d->tblPozycje->setCurrentCell(0, 3);
    d->actUsun->trigger();
    EXPECT_EQ(s.ksiegi::Ksiegi::wiersze(QStringLiteral("SELECT KLASYFIKACJA FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = ?"), {d->iSprawozdanie}),
              QStringList{"Łódź-3110"});
    EXPECT_EQ(d->tblPozycje->rowCount(), 1);
    EXPECT_EQ(d->tblPozycje->currentRow(), 0);
    // The ID is kept because closing deletes the window, and it is needed to book the report and
    // open it again.
    const int id = d->iSprawozdanie;
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Booked: neither added nor deleted.
    s.sql(QStringLiteral("UPDATE JV_SPRAW_RB28 SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {id});
    d = new TfrmSprawRBDane(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna, 1, id, true, 0);
    d->showAsMdiChild(&s.glowne);
    s.boxes.clear();
    d->actDodaj->trigger();
    EXPECT_EQ(d->frmPozycja, nullptr);
    // Called directly, past the action and its window, to show that the method itself refuses a
    // booked report. Together with the two actions this makes the three messages counted below.
    EXPECT_FALSE(d->bDodajPozycje(QStringLiteral("1"), QStringLiteral("1"), QString()));
    // A current line is set, so that the deletion is refused because the report is booked and not
    // because there is nothing to delete.
    d->tblPozycje->setCurrentCell(0, 1);
    d->actUsun->trigger();
    ASSERT_EQ(s.boxes.count(), 3);
    EXPECT_EQ(s.boxes.last().text, "Sprawozdanie jest już zaksięgowane.");
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = ?"), {id}).toInt(), 1);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The report's lines exported from the list, read back by Python's own CSV reader in code
// page 1250: every column of every line, as the database holds them.
TEST(SprawozdaniaRBOkna, TheLinesExportReadsBackAsTheDatabaseHoldsThem)
{
    OknaRB s;
    s.rb28(QStringLiteral("130-01NW,30-01SW,"));
    // A line made to be hard to export: its name contains the delimiter, quotation marks and
    // Polish letters, and its amounts include a fraction and a negative value. PARAGRAF is left
    // null, so an empty field is covered too.
    s.sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", KOSZTY) VALUES "
                         "(GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), 1, 'Łódź; \"ręczna\"', 'Łódź', '3110', 1234.5, -7.25)"));
    TfrmSprawRB *o = s.lista();
    ASSERT_NE(o, nullptr);
    const QString plik = s.folder.path() + QStringLiteral("/rb28.txt");
    // Set up before the action is triggered, because the dialog appears while the action is still
    // running, and the steps have to be carried out from inside it. Rejecting the dialog at the
    // end is what lets the action return.
    auto dialog = testenv::whenDialogShown(QStringLiteral("frmColumns"), [&](QDialog *okno) {
        auto *k = static_cast<TfrmColumns *>(okno);
        k->edtSciezka->setText(plik);
        k->chbAll->setChecked(true);
        // Setting the box from code does not count as a click in Qt, so the handler that marks the
        // columns is called explicitly.
        k->chbAllClick();
        k->btnEksportClick();
        k->reject();
    });
    o->actExcel->trigger();
    ASSERT_TRUE(dialog.fired());
    // Each exported row ends with a delimiter, so the reader sees one more field, which has to be
    // empty and is cut off. The rest is joined with bars, a character none of the values contains,
    // and comes back in the same form as the rows read from the table.
    const QByteArray odczyt = testenv::runPython(
        QStringLiteral("import csv, sys\n"
                       "with open(sys.argv[1], encoding='cp1250', newline='') as f:\n"
                       "    for row in csv.reader(f, delimiter=';'):\n"
                       "        assert row[-1] == '', row\n"
                       "        print('|'.join(row[:-1]))\n"),
        {plik});
    QStringList wiersze = QString::fromUtf8(odczyt).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(wiersze.isEmpty());
    const QStringList naglowek = wiersze.takeFirst().split(QLatin1Char('|'));
    EXPECT_EQ(naglowek, (QStringList{"ID", "ID_SPRAW", "KLASYFIKACJA", "DZIAL", "ROZDZIAL", "PARAGRAF", "PLAN", "ZAANGAZOWANIE",
                                     "WYKONANIE", "ZOBOWIAZANIA", "ZOBOWIAZANIA_UBIEG", "ZOBOWIAZANIA_BIEZ", "KOSZTY"}));
    // The same lines straight from the table, in the file's order.
    const QStringList zBazy = s.ksiegi::Ksiegi::wiersze(
                          QStringLiteral("SELECT ID || '|' || ID_SPRAW || '|' || KLASYFIKACJA || '|' || COALESCE(DZIAL, '') || '|' || "
                                         "COALESCE(ROZDZIAL, '') || '|' || COALESCE(PARAGRAF, '') || '|' || \"PLAN\" || '|' || ZAANGAZOWANIE "
                                         "|| '|' || WYKONANIE || '|' || ZOBOWIAZANIA || '|' || ZOBOWIAZANIA_UBIEG || '|' || ZOBOWIAZANIA_BIEZ "
                                         "|| '|' || KOSZTY FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1"));
    ASSERT_EQ(zBazy.size(), 3);
    // Sorts both lists by the ID before the first bar, compared as a number, so that 10 comes
    // after 9. Neither the export nor the query promises an order, and only the content is to be
    // compared.
    auto poId = [](QStringList l) {
        std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.section('|', 0, 0).toInt() < b.section('|', 0, 0).toInt(); });
        return l;
    };
    EXPECT_EQ(poId(wiersze), poId(zBazy));
    // Both sides could agree and still lack the difficult line, so its name is looked for once
    // more in its original form.
    EXPECT_TRUE(wiersze.join('\n').contains(QStringLiteral("Łódź; \"ręczna\""))) << wiersze.join('\n').toStdString();
}

} // namespace
