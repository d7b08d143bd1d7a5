// The set's printout laid out into pages: every text it prints fits the place it is given, an
// algorithm's formula of half the column's length too (it takes the rest of its line).

#include "statements/wydrukizestawien.h"

#include <report/engine.h>
#include <report/page.h>
#include <report/report.h>

#include <gtest/gtest.h>

namespace {

TEST(WydrukAlgorytmow, EveryTextFitsItsPlaceAFormulaOfFiftyCharactersToo)
{
    zestawienia::AlgorytmWydruku a;
    a.sSymbol = QStringLiteral("A100");
    a.sPozycja = QStringLiteral("12.34.567");
    a.sNazwa = QStringLiteral("Zobowiązania wobec dostawców");
    a.sWzor = QStringLiteral("IF(K001>K002,K001-K002,0)+S(10,19)*(K020-K021)/2.5");
    ASSERT_EQ(a.sWzor.size(), 50);
    a.skladniki = {{QStringLiteral("K001"), QString(), QStringLiteral("201-01-0001"), QStringLiteral("KM -Saldo Końc.MA"),
                    QStringLiteral("Rozrachunki z dostawcami")},
                   {QStringLiteral("K002"), QStringLiteral("A099"), QString(), QString(), QString()}};
    std::unique_ptr<report::Report> rep = zestawienia::raportAlgorytmow(QStringLiteral("Sprawozdanie miesięczne"), {a});
    report::PageStore strony;
    report::Engine(*rep, strony).run();
    ASSERT_EQ(strony.count(), 1);
    const auto strona = strony.page(0);
    bool bWzor = false;
    for (const report::Item &it : strona->items) {
        if (it.kind != report::Item::Kind::Text)
            continue;
        bWzor = bWzor || it.text == a.sWzor;
        EXPECT_LE(report::textWidth(strona->fonts.value(it.font), it.text), it.rect.width() + 1) << it.text.toStdString();
    }
    EXPECT_TRUE(bWzor) << "the formula prints whole";
}

} // namespace
