// The RB-27 and RB-28 lines computed on the server: account lists matched item by item, the
// turnover and balance of either side, lines written again at each computation, and the new
// report taking the newest report's parameters.

#include "testing/ksiegi.h"

#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;

// 130-01 in division 75312, paragraph 3110; 30-01 in division 80101, paragraph 4210 (its
// account text stands inside 130-01's); periods 1 and 2.
struct Sprawozdania : Ksiegi {
    Sprawozdania()
    {
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '75312', 'D1', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (902, '80101', 'D2', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (901, '3110', 'P1', 'TEST', CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA) VALUES (902, '4210', 'P2', 'TEST', CURRENT_TIMESTAMP)"));
        konto(QStringLiteral("30"));
        klasyfikuj(konto(QStringLiteral("130-01"), idKonta(QStringLiteral("130"))), 901);
        klasyfikuj(konto(QStringLiteral("30-01"), idKonta(QStringLiteral("30"))), 902);
        const int styczen = dokument(1);
        dekret(styczen, 1, QStringLiteral("130-01"), QStringLiteral("490"), QStringLiteral("100.00"));
        dekret(styczen, 2, QStringLiteral("30-01"), QStringLiteral("490"), QStringLiteral("8.00"));
        const int luty = dokument(2);
        dekret(luty, 1, QStringLiteral("490"), QStringLiteral("130-01"), QStringLiteral("40.00"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                           "(1, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES "
                           "(1, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
    }
    void klasyfikuj(int konto, int klasa)
    {
        sql(QStringLiteral("UPDATE JV_PLANKONT SET DZIAL_ID = ?, PARAGRAF_ID = ? WHERE ID = ?"), {klasa, klasa, konto});
    }
    QStringList rb28(const QString &plan, int spraw = 1)
    {
        return wiersze(QStringLiteral("SELECT PARAGRAF, \"PLAN\", PARAGRAF_SPRAW FROM JV_SPRAWOZDANIE_RB(?, 2, ?, NULL, NULL, NULL, NULL)"),
                       {spraw, plan});
    }
};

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
        const QStringList zapisane = s.wiersze(QStringLiteral("SELECT \"PLAN\" FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = 1 AND KLASYFIKACJA = '75312-3110'"));
        EXPECT_EQ(zapisane, p.zapisany ? QStringList{QString::fromUtf8(p.zapisany)} : QStringList{}) << p.lista;
    }
    // Without a report nothing is written and the classification's name comes back, the
    // negative balance as it is.
    EXPECT_EQ(s.rb28(QStringLiteral("130-01SM,"), 0), (QStringList{"75312-3110 -60.00 753123110"}));
    EXPECT_EQ(s.boxes.count(), 0);
}

TEST(SprawozdaniaRB, ComputingAgainLeavesTheSecondComputationsLinesOnly)
{
    Sprawozdania s;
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
    EXPECT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = 1")).toInt(), 0);
}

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
    Sprawozdania s;
    auto nowy = [&](const char *tabela, int id, const QVariant &parametry) {
        s.sql(QStringLiteral("INSERT INTO %1 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY, PARAMETRY) VALUES "
                             "(?, 2, 'R', CURRENT_TIMESTAMP, 0, ?)").arg(QLatin1String(tabela)),
              {id, parametry});
        return s.wartosc(QStringLiteral("SELECT PARAMETRY FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {id});
    };
    // No report has parameters yet: it stays empty.
    EXPECT_TRUE(nowy("JV_SPRAW_RB28", 2, QVariant()).isNull());
    nowy("JV_SPRAW_RB28", 3, QStringLiteral("130NW,;201SM,;;;;"));
    nowy("JV_SPRAW_RB28", 4, QStringLiteral("131NW,;;;;;"));
    EXPECT_EQ(nowy("JV_SPRAW_RB28", 5, QVariant()).toString(), "131NW,;;;;;");
    // Each kind keeps its own.
    EXPECT_TRUE(nowy("JV_SPRAW_RB27", 2, QVariant()).isNull());
}

} // namespace
