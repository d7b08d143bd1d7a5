// The set's printout laid out into pages: every text it prints shows whole in the place it is
// given, a name or formula longer than its column going on in further lines of it, and no text
// lies over another.

#include "statements/wydrukizestawien.h"

#include <report/engine.h>
#include <report/page.h>
#include <report/report.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Lays the algorithm list out into a page store and measures each printed text twice: its lines
// against the rectangle it was given, and the area it covers against that of the other texts.
// Wrapping, widths and line heights come from the report library's own functions and the font
// stored with the page. The texts are collected in one pass over the page, and the counts and the
// overlaps are checked after it.
TEST(WydrukAlgorytmow, EveryTextShowsWholeInItsPlaceTheLongestNamesAndFormulasToo)
{
    struct Przypadek {
        const char *nazwa;
        const char *wzor;
    } przypadki[] = {
        {"Zobowiązania wobec dostawców", "IF(K001>K002,K001-K002,0)+S(10,19)*(K020-K021)/2.5"},
        // The longest a name and a formula may be (50 and 100 characters).
        {"Zobowiązania z tytułu dostaw i usług powyżej roku",
         "IF(K001>K002,K001-K002,0)+S(10,19)*(K020-K021)/2.5+IF(K003>K004,K003-K004,0)+S(20,29)*(K030-K031)/4"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        zestawienia::AlgorytmWydruku a;
        a.sSymbol = QStringLiteral("A100");
        a.sPozycja = QStringLiteral("12.34.567");
        a.sNazwa = QString::fromUtf8(p.nazwa);
        a.sWzor = QString::fromUtf8(p.wzor);
        // The size counts UTF-16 units, so a Polish letter counts as one character here and not as
        // its two UTF-8 bytes.
        ASSERT_LE(a.sNazwa.size(), 50);
        ASSERT_LE(a.sWzor.size(), 100);
        // One component is an account mask with a side and a name, the other just the symbol of
        // another algorithm, so a line with empty columns is laid out too.
        a.skladniki = {{QStringLiteral("K001"), QString(), QStringLiteral("201-01-0001"), QStringLiteral("KM -Saldo Końc.MA"),
                        QStringLiteral("Rozrachunki z dostawcami")},
                       {QStringLiteral("K002"), QStringLiteral("A099"), QString(), QString(), QString()}};
        // The same algorithm goes in twice: if the first one's long texts take extra lines, the
        // second has to move down, or the overlap check fails.
        std::unique_ptr<report::Report> rep = zestawienia::raportAlgorytmow(QStringLiteral("Sprawozdanie miesięczne"), {a, a});
        report::PageStore strony;
        report::Engine(*rep, strony).run();
        // Only page 0 is examined below, so nothing may flow onto a second page.
        ASSERT_EQ(strony.count(), 1);
        const auto strona = strony.page(0);
        QStringList wydrukowane;
        QList<QRectF> zajete; // where each text's lines are drawn
        QList<QString> teksty;
        for (const report::Item &it : strona->items) {
            if (it.kind != report::Item::Kind::Text)
                continue;
            wydrukowane << it.text;
            const QFont czcionka = strona->fonts.value(it.font);
            // A text without the wrap flag is measured as a single line and has to fit its width
            // whole.
            const QStringList wiersze = (it.flags & Qt::TextWordWrap) ? report::wrapText(czcionka, it.text, it.rect.width())
                                                                       : QStringList{it.text};
            // One unit of slack absorbs fractions in the font measures.
            for (const QString &w : wiersze)
                EXPECT_LE(report::textWidth(czcionka, w), it.rect.width() + 1) << it.text.toStdString();
            EXPECT_LE(wiersze.size() * report::lineHeight(czcionka), it.rect.height() + 1)
                << it.text.toStdString() << ": " << wiersze.size() << " lines";
            qreal szerokosc = 0;
            for (const QString &w : wiersze)
                szerokosc = std::max(szerokosc, report::textWidth(czcionka, w));
            // The covered area is that of the text and not of its box. A right-aligned text is
            // measured back from the right edge: in a box ending at 500, a text 80 wide starts at
            // 420.
            const qreal x = (it.flags & Qt::AlignRight) ? it.rect.right() - szerokosc : it.rect.left();
            zajete << QRectF(x, it.rect.top(), szerokosc, wiersze.size() * report::lineHeight(czcionka));
            teksty << it.text;
        }
        // Whole strings are compared, so a name cut short or split between items would not be
        // counted.
        for (const QString &t : {a.sNazwa, a.sWzor})
            EXPECT_EQ(wydrukowane.count(t), 2) << t.toStdString() << " prints whole on each algorithm's line";
        for (int i = 0; i < zajete.size(); ++i)
            for (int j = i + 1; j < zajete.size(); ++j)
                EXPECT_FALSE(zajete[i].adjusted(0, 0, -1, -1).intersects(zajete[j].adjusted(0, 0, -1, -1)))
                    << teksty[i].toStdString() << " lies over " << teksty[j].toStdString();
    }
}

} // namespace
