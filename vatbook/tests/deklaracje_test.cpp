// The box totals of the VAT-7 and CIT-2 returns: both VAT-7 layouts, whole złoty rounded
// (never truncated), the CIT-2 chain, and the datasets that show and store them.

#include "faktury.h"

#include "vatbook/deklaracje.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

sys::Decimal d(const char *t)
{
    return *sys::Decimal::parse(QString::fromLatin1(t));
}

QString t(const sys::Decimal &w)
{
    return w.rescaled(2).toString();
}

TEST(DeklaracjeVat, Vat7TotalsByTheYearsLayout)
{
    // C20 alone is output turnover in both layouts.
    for (int rok : {2009, 2010})
        EXPECT_EQ(t(vat::sumyVAT7(rok, {{20, d("100")}}).sum40), QStringLiteral("100.00")) << rok;
    // C39 is output tax in 2009; C38 is not counted twice.
    const vat::SumyVAT7 s2009 = vat::sumyVAT7(2009, {{38, d("10")}, {39, d("7")}, {25, d("3")}});
    EXPECT_EQ(t(s2009.sum41), QStringLiteral("10.00"));
    EXPECT_EQ(t(s2009.sum40), QStringLiteral("10.00"));
    // 2009: the excess is cut by C53 and C54 only; the refund adds C56.
    const vat::SumyVAT7 nadwyzka = vat::sumyVAT7(2009, {{25, d("900")}, {44, d("300")}, {51, d("50")}, {53, d("10")}, {54, d("5")}});
    EXPECT_EQ(t(nadwyzka.sum41), QStringLiteral("900.00"));
    EXPECT_EQ(t(nadwyzka.sum50), QStringLiteral("350.00"));
    EXPECT_EQ(t(nadwyzka.sum53), QStringLiteral("535.00"));
    const vat::SumyVAT7 zwrot = vat::sumyVAT7(2009, {{25, d("100")}, {44, d("300")}, {54, d("40")}, {56, d("25")}});
    EXPECT_EQ(t(zwrot.sum55), QStringLiteral("225.00"));
    // Later years: equal tax and input give no excess and the refund box C59 alone.
    const vat::SumyVAT7 rowne = vat::sumyVAT7(2011, {{26, d("500")}, {47, d("500")}, {59, d("12")}});
    EXPECT_EQ(t(rowne.sum53), QStringLiteral("0.00"));
    EXPECT_EQ(t(rowne.sum55), QStringLiteral("12.00"));
}

TEST(DeklaracjeVat, WholeZlotyAreRoundedNotTruncated)
{
    struct Przypadek {
        const char *c20, *c21, *sum40;
    };
    const Przypadek tabela[] = {{"99.99", "0", "100.00"}, {"99.49", "0", "99.00"}, {"99.25", "0.25", "100.00"}, {"0.49", "0", "0.00"}};
    for (const Przypadek &p : tabela)
        EXPECT_EQ(t(vat::sumyVAT7(2012, {{20, d(p.c20)}, {21, d(p.c21)}}).sum40), QString::fromLatin1(p.sum40)) << p.c20;
}

TEST(DeklaracjeVat, Cit2Chain)
{
    const vat::SumyCIT2 strata = vat::sumyCIT2({{19, d("1000")}, {21, d("1500")}});
    EXPECT_EQ(t(strata.sum22), QStringLiteral("0.00"));
    EXPECT_EQ(t(strata.sum23), QStringLiteral("500.00"));
    EXPECT_EQ(t(strata.sum26), QStringLiteral("500.00"));

    const vat::SumyCIT2 s = vat::sumyCIT2({{19, d("1000.40")}, {37, d("19")}});
    EXPECT_EQ(t(s.sum22), QStringLiteral("1000.40"));
    EXPECT_EQ(t(s.sum25), QStringLiteral("1000.40"));
    EXPECT_EQ(t(s.sum35), QStringLiteral("1000.00"));
    EXPECT_EQ(t(s.sum38), QStringLiteral("190.00"));
    EXPECT_EQ(t(s.sum40), QStringLiteral("190.00"));
    EXPECT_EQ(t(s.sum42), QStringLiteral("190.00"));
    EXPECT_EQ(t(s.sum43), QStringLiteral("190.00"));
    // Income reduced by deductions below zero gives no base.
    EXPECT_EQ(t(vat::sumyCIT2({{19, d("100")}, {27, d("300")}}).sum35), QStringLiteral("0.00"));
}

TEST(DeklaracjeVat, TheDatasetsShowTheTotalsAndStoreTheComputedCit2Boxes)
{
    Faktury f;
    f.sql(QStringLiteral("INSERT INTO RE_VAT7 (ID, ROK, MC, KOREKTA, BLOKADA, C20, C21) VALUES (1, 2012, 3, 2, 1, 99.50, 0.10)"));
    DM->queVAT7->open();
    EXPECT_EQ(t(DM->queVAT7->fieldByName(QStringLiteral("Sum40")).asDecimal()), QStringLiteral("100.00"));
    EXPECT_EQ(DM->queVAT7->fieldByName(QStringLiteral("OpisKorekta")).asString(), QStringLiteral("Korekta"));
    EXPECT_EQ(DM->queVAT7->fieldByName(QStringLiteral("OpisBlokada")).asString(), QStringLiteral("Tak"));
    DM->queVAT7->close();

    f.sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, DATA_DO, BLOKADA, P19, P21, P37, P48) VALUES (1, '2012-03-31', 0, 3000, 1000, 19, 77)"));
    DM->queCIT2->open();
    DM->queCIT2->edit();
    DM->queCIT2->fieldByName(QStringLiteral("P20")).setValue(QVariant::fromValue(d("0")));
    DM->queCIT2->post();
    dmMain->tsnGlowna->commit();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(P22 AS NUMERIC(15,2)), CAST(P35 AS NUMERIC(15,2)), CAST(P38 AS NUMERIC(15,2)), "
                                       "CAST(P48 AS NUMERIC(15,2)) FROM RE_CIT2 WHERE ID = 1")),
              QStringList{QStringLiteral("2000.00 2000.00 380.00 77.00")})
        << "the box without a rule keeps what it holds";
}

} // namespace
