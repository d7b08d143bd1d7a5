// The RB reports' printouts: the working lists with their chapter sums.
#include "rozliczenia.h"

#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

QString sklej(const QStringList &t) { return t.join(QLatin1Char('|')); }

struct Rb : Baza {
    Rb()
    {
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (7, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB28 (ID, ID_OKRESU, NAZWA, DATA_POWSTANIA, ZAKSIEGOWANY) VALUES (8, 2, 'Luty', CURRENT_TIMESTAMP, 0)"));
        rb27(1, QStringLiteral("75601 0350"), QStringLiteral("75601"), QStringLiteral("0350"), {"100.00", "10.00", "1.00", "20.00", "30.00", "5.00"});
        rb27(2, QStringLiteral("75601 0500"), QStringLiteral("75601"), QStringLiteral("0500"), {"50.00", "5.00", nullptr, "7.00", "8.00", "1.50"});
        rb27(3, QStringLiteral("75615 0310"), QStringLiteral("75615"), QStringLiteral("0310"), {"30.00", "3.00", "0.50", "4.00", "6.00", "0.25"});
        rb28(1, QStringLiteral("80101 4210"), QStringLiteral("80101"), QStringLiteral("4210"), {"200.00", "20.00", "150.00", "12.00", "2.00", "1.00", "140.00"});
        rb28(2, QStringLiteral("80101 4300"), QStringLiteral("80101"), QStringLiteral("4300"), {"300.00", "30.00", "250.00", "13.00", "3.00", "1.00", "240.00"});
    }
    void rb27(int id, const QString &k, const QString &dzial, const QString &rozdzial, std::vector<const char *> kwoty)
    {
        QVariantList p{id, k, dzial, rozdzial};
        for (const char *a : kwoty)
            p << (a ? QVariant(QString::fromLatin1(a)) : QVariant());
        sql(QStringLiteral("INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, \"PLAN\", NALICZENIA, "
                           "POTRACENIA, DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO) VALUES (?, 7, ?, ?, ?, CAST(? AS NUMERIC(15,2)), "
                           "CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                           "CAST(? AS NUMERIC(15,2)))"),
            p);
    }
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
    const QString t27 = sklej(s27[0]);
    EXPECT_TRUE(t27.contains(QStringLiteral("RB-27 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH|W ROKU ")
                             + dmRep->sRokObrachunkowy() + QStringLiteral(" do dnia ") + dmRep->sOstatniDzienMiesiaca(2)));
    // 75601: two lines summed (a null deduction adds nothing), then 75615 alone.
    EXPECT_TRUE(t27.contains(QStringLiteral("|75601 0500|50,00|5,00|7,00|8,00|1,50|150,00|15,00|1,00|27,00|38,00|6,50|75615 0310|")))
        << t27.toStdString();
    EXPECT_TRUE(t27.contains(QStringLiteral("|0,25|30,00|3,00|0,50|4,00|6,00|0,25|KONIEC WYDRUKU")));

    auto r28 = raport(QStringLiteral("Tfrm300"), q.get(), Rb::linie(1, 8), {}, true);
    const QString t28 = sklej(strony(*r28)[0]);
    EXPECT_TRUE(t28.contains(QStringLiteral("RB-28 SPRAWOZDANIE MIESIĘCZNE/ROCZNE Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH")));
    // Nothing under "Zobowiązania wobec U. S." in the rows, 0,00 in the chapter's sums.
    EXPECT_TRUE(t28.contains(QStringLiteral("|80101 4300|300,00|30,00|250,00|13,00|3,00|1,00|240,00|500,00|50,00|400,00|25,00|5,00|0,00|2,00|380,00|")))
        << t28.toStdString();
}

} // namespace
