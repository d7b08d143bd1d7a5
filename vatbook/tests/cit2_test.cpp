// The CIT-2 computation: boxes from the ledger accounts of the return's last period through the
// parameters, faulty parameters refused first, and the advances of earlier months from the
// return the company filed last for the month before.

#include "faktury.h"

#include "vatbook/cit2.h"

#include <fb/transaction.h>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

struct Cit2 : Faktury {
    void parametr(int poz, const QString &konto, const char *strona, const char *znak = "+")
    {
        sql(QStringLiteral("INSERT INTO RE_CIT2_PAR (ID, ID_KONTA, STRONA, ZNAK, POZYCJA) VALUES (GEN_ID(GEN_RE_CIT2_PAR_ID, 1), ?, ?, ?, ?)"),
            {idKonta(konto), QString::fromLatin1(strona), QString::fromLatin1(znak), poz});
    }
    void deklaracja(int okresDo, int korekta, const char *p43)
    {
        sql(QStringLiteral("INSERT INTO RE_CIT2 (ID, ID_OKRESU_OD, ID_OKRESU_DO, KOREKTA, BLOKADA, P43) "
                           "VALUES (GEN_ID(GEN_RE_CIT2_ID, 1), 1, ?, ?, 0, ?)"),
            {okresDo, korekta, QString::fromLatin1(p43)});
    }
    vat::WynikCIT2 licz(int okres)
    {
        dmMain->tsnGlowna->commitRetaining();
        return vat::obliczCIT2(dmMain->dbGlowna, dmMain->tsnGlowna, okres);
    }
};

QString pole(const vat::WynikCIT2 &w, int n)
{
    return w.pola.count(n) ? w.pola.at(n).toString() : QStringLiteral("brak");
}

} // namespace

TEST(DeklaracjaCIT2, BoxesFromTheAccountsOfTheLastPeriod)
{
    Cit2 c;
    c.sql(QStringLiteral("DELETE FROM RE_CIT2_PAR"));
    const int dok = c.dokument(3);
    c.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401-12"), QStringLiteral("1000.25"));
    c.dekret(dok, 2, QStringLiteral("501-12"), QStringLiteral("201"), QStringLiteral("300.10"));
    c.konto(QStringLiteral("4010"));
    c.dekret(dok, 3, QStringLiteral("201"), QStringLiteral("4010"), QStringLiteral("5.00"));
    c.parametr(19, QStringLiteral("401"), "MM");     // revenue: 401 and its analytics, not 4010
    c.parametr(20, QStringLiteral("501"), "MW");
    c.parametr(20, QStringLiteral("201"), "NM", "-"); // a second row of the same box
    const vat::WynikCIT2 w = c.licz(3);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(pole(w, 19), QStringLiteral("1000.25"));
    EXPECT_EQ(pole(w, 20), QStringLiteral("0.00")) << "300.10 less the 300.10 credited to 201";
    EXPECT_EQ(pole(w, 24), QStringLiteral("0.00")) << "a box no row names";
    EXPECT_EQ(pole(w, 22), QStringLiteral("brak")) << "totals are the dataset's";
    EXPECT_EQ(pole(w, 41), QStringLiteral("0.00"));

    c.parametr(21, QStringLiteral("201"), "XX");
    const vat::WynikCIT2 z = c.licz(3);
    EXPECT_FALSE(z.bOk);
    EXPECT_EQ(z.sBlad, QStringLiteral("Bledna nazwa pola !!"));
}

// The computation takes twenty parameters; a twenty-first stops it before anything is summed.
TEST(DeklaracjaCIT2, TwentyParametersAreTakenATwentyFirstIsRefused)
{
    Cit2 c;
    c.sql(QStringLiteral("DELETE FROM RE_CIT2_PAR"));
    const int dok = c.dokument(3);
    c.dekret(dok, 1, QStringLiteral("201"), QStringLiteral("401"), QStringLiteral("10.00"));
    for (int i = 0; i < 20; ++i)
        c.parametr(19, QStringLiteral("401"), "MM");
    const vat::WynikCIT2 w = c.licz(3);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(pole(w, 19), QStringLiteral("200.00")) << "twenty rows of 10.00";
    c.parametr(20, QStringLiteral("401"), "MM");
    const vat::WynikCIT2 z = c.licz(3);
    EXPECT_FALSE(z.bOk);
    EXPECT_EQ(z.sBlad, QStringLiteral("za mala tablica na parametry"));
    EXPECT_TRUE(z.pola.empty());
}

// A correction filed for the month before must be the advance carried over, not the first
// return found.
TEST(DeklaracjaCIT2, AdvancesOfEarlierMonthsComeFromTheLatestReturnOfTheMonthBefore)
{
    Cit2 c;
    c.deklaracja(2, 1, "100.00");
    c.deklaracja(2, 2, "150.00");
    c.deklaracja(2, 1, "90.00");
    c.deklaracja(1, 1, "40.00");
    dmMain->tsnGlowna->commitRetaining();
    struct Przypadek {
        int okres;
        const char *zaliczki;
    } przypadki[] = {{3, "150.00"}, {2, "40.00"}, {1, "0.00"}, {5, "0.00"}};
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(vat::zaliczkiPoprzednie(dmMain->dbGlowna, dmMain->tsnGlowna, p.okres).toString(), QString::fromLatin1(p.zaliczki))
            << p.okres;
}
