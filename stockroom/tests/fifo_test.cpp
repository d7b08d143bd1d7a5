// The FIFO issue plan and the split of a receipt into two prices, in exact decimals.

#include "stockroom/fifo.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using magazyn::Warstwa;
using sys::Decimal;

Decimal d(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s));
}

Warstwa warstwa(const char *ilosc, const char *cena, int dzien, const char *przelicznik = "1", int grupa = 2,
                const char *seria = "")
{
    Warstwa w;
    w.iIdMiary = 1;
    w.ilosc = d(ilosc);
    w.cena = d(cena);
    w.tDataPrzyjecia = QDateTime(QDate(2010, 3, dzien), QTime(0, 0));
    w.przelicznik = d(przelicznik);
    w.iGrupa = grupa;
    w.sSeria = QString::fromLatin1(seria);
    return w;
}

QStringList czesci(const magazyn::PlanWydania &p)
{
    QStringList l;
    for (const auto &c : p.czesci)
        l << QStringLiteral("%1 @ %2 = %3").arg(c.ilosc.toString(), c.warstwa.cena.toString(), c.wartosc.toString());
    return l;
}

TEST(WydanieFifo, WholeLayersOldestFirstThenPartOfTheNext)
{
    // Given out of order: the receipt date decides, an empty layer is passed over.
    const std::vector<Warstwa> w = {warstwa("8", "4.00", 9), warstwa("4", "1.00", 3), warstwa("0", "9.99", 4),
                                    warstwa("3", "2.50", 5)};
    const auto plan = magazyn::planWydania(w, d("10"), d("1"), 2);
    ASSERT_TRUE(plan.bWykonalny()) << plan.sBlad.toStdString();
    EXPECT_EQ(czesci(plan), (QStringList{QStringLiteral("4.000 @ 1.00 = 4.00"), QStringLiteral("3.000 @ 2.50 = 7.50"),
                                         QStringLiteral("3.000 @ 4.00 = 12.00")}));
}

TEST(WydanieFifo, KilogramsAgainstLayersInGramsAndTiesByPriceThenSeries)
{
    const std::vector<Warstwa> w = {warstwa("800", "0.03", 3, "0.001", 2, "B"), warstwa("500", "0.02", 3, "0.001"),
                                    warstwa("300", "0.03", 3, "0.001", 2, "A")};
    const auto plan = magazyn::planWydania(w, d("1.2"), d("1"), 2);
    ASSERT_TRUE(plan.bWykonalny());
    EXPECT_EQ(czesci(plan), (QStringList{QStringLiteral("500.000 @ 0.02 = 10.00"), QStringLiteral("300.000 @ 0.03 = 9.00"),
                                         QStringLiteral("400.000 @ 0.03 = 12.00")}));
    EXPECT_EQ(plan.czesci[2].warstwa.sSeria, QStringLiteral("B"));
    EXPECT_EQ(plan.stan, d("1.600"));
    // A part of a layer is valued half away from zero: 1/3 kg of a 1.00 layer in grams.
    const auto trzecia = magazyn::planWydania({warstwa("1000", "0.01", 3, "0.001")}, d("0.335"), d("1"), 2);
    EXPECT_EQ(czesci(trzecia), QStringList{QStringLiteral("335.000 @ 0.01 = 3.35")});
}

// Refusals plan nothing: above the stock (with the stock named), a unit of another group or
// without a size anywhere among the live layers, a quantity that is not positive.
TEST(WydanieFifo, RefusalsPlanNothing)
{
    struct Wiersz {
        const char *opis;
        std::vector<Warstwa> warstwy;
        const char *ilosc;
        QString blad;
    };
    const QString przelicznik = QStringLiteral("Błąd w wyliczeniu przelicznika J.miary\n Nie utworzono pozycji");
    const Wiersz wiersze[] = {
        {"above stock", {warstwa("4", "1.00", 3), warstwa("0.5", "1.00", 4)}, "5",
         QStringLiteral("Brak żądanej ilości na stanie !\nStan : 4,500")},
        {"later layer of another group", {warstwa("4", "1.00", 3), warstwa("4", "1.00", 4, "1", 1)}, "2", przelicznik},
        {"layer without a size", {warstwa("4", "1.00", 3), warstwa("4", "1.00", 4, "0")}, "2", przelicznik},
        {"nothing asked", {warstwa("4", "1.00", 3)}, "0", QStringLiteral("Wprowadź ilość !")},
    };
    for (const Wiersz &w : wiersze) {
        const auto plan = magazyn::planWydania(w.warstwy, d(w.ilosc), d("1"), 2);
        EXPECT_EQ(plan.sBlad, w.blad) << w.opis;
        EXPECT_TRUE(plan.czesci.empty()) << w.opis;
    }
    // A layer of another group that is already empty does not stand in the way.
    EXPECT_TRUE(magazyn::planWydania({warstwa("4", "1.00", 3), warstwa("0", "1.00", 4, "1", 1)}, d("2"), d("1"), 2)
                    .bWykonalny());
}

// Taking what there is: a request above the stock plans every live layer whole, and the stock
// in the requested unit is what goes.
TEST(WydanieFifo, ShortOfTheRequestEveryLayerGoesWholeWhenTheCallerTakesWhatThereIs)
{
    const std::vector<Warstwa> w = {warstwa("300", "0.03", 5, "0.001"), warstwa("0", "9.99", 2, "0.001"),
                                    warstwa("500", "0.02", 3, "0.001")};
    const auto plan = magazyn::planWydania(w, d("2"), d("1"), 2, true);
    ASSERT_TRUE(plan.bWykonalny()) << plan.sBlad.toStdString();
    EXPECT_TRUE(plan.bNiepelne);
    EXPECT_EQ(czesci(plan), (QStringList{QStringLiteral("500.000 @ 0.02 = 10.00"), QStringLiteral("300.000 @ 0.03 = 9.00")}));
    EXPECT_EQ(plan.stan, d("0.800"));
    const auto pelny = magazyn::planWydania(w, d("0.8"), d("1"), 2, true);
    EXPECT_FALSE(pelny.bNiepelne) << "exactly the stock is no shortage";
    const auto pusty = magazyn::planWydania({}, d("1"), d("1"), 2, true);
    EXPECT_TRUE(pusty.bWykonalny() && pusty.bNiepelne && pusty.czesci.empty());
}

// Hundreds of receipts and issues against an independent computation in whole thousandths and
// grosze: every issue takes what the oldest layers hold, and values add up to the grosz.
TEST(WydanieFifo, AgreesWithAnIndependentComputationOverManyIssues)
{
    std::mt19937 los(20101);
    struct Moja {
        std::int64_t tysieczne; // quantity in thousandths
        std::int64_t grosze;    // price
        int dzien;
    };
    std::vector<Moja> moje;
    std::vector<Warstwa> warstwy;
    for (int i = 0; i < 300; ++i) {
        const Moja m{std::int64_t(los() % 20000) + 1, std::int64_t(los() % 100000) + 1, int(los() % 28) + 1};
        moje.push_back(m);
    }
    for (int issue = 0; issue < 300; ++issue) {
        warstwy.clear();
        for (const Moja &m : moje)
            warstwy.push_back(warstwa(Decimal(m.tysieczne, 3).toString().toLatin1().constData(),
                                      Decimal(m.grosze, 2).toString().toLatin1().constData(), m.dzien));
        std::int64_t stan = 0;
        for (const Moja &m : moje)
            stan += m.tysieczne;
        const std::int64_t chce = std::int64_t(los() % 30000) + 1;
        const auto plan = magazyn::planWydania(warstwy, Decimal(chce, 3), d("1"), 2);
        if (chce > stan) {
            EXPECT_FALSE(plan.bWykonalny());
            continue;
        }
        ASSERT_TRUE(plan.bWykonalny()) << plan.sBlad.toStdString();
        // Independently: oldest day first, then the lower price; the order of receipts breaks
        // no ties here because equal day and price make the same parts.
        std::vector<std::size_t> kolej(moje.size());
        for (std::size_t i = 0; i < kolej.size(); ++i)
            kolej[i] = i;
        std::stable_sort(kolej.begin(), kolej.end(), [&](std::size_t a, std::size_t b) {
            return moje[a].dzien != moje[b].dzien ? moje[a].dzien < moje[b].dzien : moje[a].grosze < moje[b].grosze;
        });
        std::int64_t reszta = chce;
        std::size_t k = 0;
        std::int64_t sumaWartosci = 0, sumaPlanu = 0;
        for (std::size_t i : kolej) {
            if (reszta == 0 || moje[i].tysieczne == 0)
                continue;
            const std::int64_t biore = std::min(reszta, moje[i].tysieczne);
            const std::int64_t iloczyn = biore * moje[i].grosze; // grosze × 1000
            const std::int64_t wartosc = (iloczyn + 500) / 1000;
            ASSERT_LT(k, plan.czesci.size());
            EXPECT_EQ(plan.czesci[k].ilosc, Decimal(biore, 3)) << "issue " << issue << " part " << k;
            EXPECT_EQ(plan.czesci[k].warstwa.cena, Decimal(moje[i].grosze, 2));
            EXPECT_EQ(plan.czesci[k].wartosc, Decimal(wartosc, 2));
            sumaWartosci += wartosc;
            sumaPlanu += plan.czesci[k].wartosc.rescaled(2).mantissa();
            moje[i].tysieczne -= biore;
            reszta -= biore;
            ++k;
        }
        EXPECT_EQ(k, plan.czesci.size());
        EXPECT_EQ(sumaPlanu, sumaWartosci);
        std::erase_if(moje, [](const Moja &m) { return m.tysieczne == 0; });
        if (issue % 3 == 0)
            moje.push_back(Moja{std::int64_t(los() % 20000) + 1, std::int64_t(los() % 100000) + 1, int(los() % 28) + 1});
    }
}

TEST(WydanieFifo, ReceiptValueSplitIntoTwoPrices)
{
    struct Wiersz {
        const char *ilosc, *wartosc;
        bool potrzebny;
        const char *q1, *p1, *q2, *p2;
    };
    const Wiersz wiersze[] = {
        {"3", "10.00", true, "2", "3.33", "1", "3.34"},
        {"1.5", "1.00", true, "0.5", "0.66", "1", "0.67"},
        {"4", "10.00", false, "", "", "", ""},
    };
    for (const Wiersz &w : wiersze) {
        const magazyn::Podzial p = magazyn::podzialNaDwieCeny(d(w.ilosc), d(w.wartosc));
        EXPECT_EQ(p.bPotrzebny, w.potrzebny) << w.ilosc;
        if (!w.potrzebny)
            continue;
        EXPECT_EQ(p.ilosc1, d(w.q1));
        EXPECT_EQ(p.cena1, d(w.p1));
        EXPECT_EQ(p.ilosc2, d(w.q2));
        EXPECT_EQ(p.cena2, d(w.p2));
        EXPECT_EQ(p.wartosc1 + p.wartosc2, d(w.wartosc)) << "the two positions give the value";
    }
}

} // namespace
