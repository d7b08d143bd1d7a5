// The budget statement by scheme (W40 by summing key, W41 by paragraph): a subtotal wherever a
// paragraph's rows stand together, a thin separator after a single row, the scheme's captions.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Counts the matches of a regular expression that do not overlap, so characters such as brackets
// or dots in wzor act as pattern signs.
int ile(const QString &tekst, const QString &wzor)
{
    int n = 0;
    // hasNext does not move the iterator. The next() in the loop header does, and without it the
    // loop would not end.
    for (auto it = QRegularExpression(wzor).globalMatch(tekst); it.hasNext(); it.next())
        ++n;
    return n;
}

class BudzetTest : public Wydruki {
protected:
    void SetUp() override
    {
        // The test looks for this name and both column captions in the printed text. The ID 1 is
        // also the first row of the parameter list in drukujBudzet.
        s.firma(QStringLiteral("INSERT INTO JV_SCHEMAT_BUDZET (ID, NAZWA, KOLUMNA_1, KOLUMNA_2, DODAL, DATA_DODANIA) "
                               "VALUES (1, 'Schemat próbny', 'Wydatki', 'Plan', 'TEST', CURRENT_TIMESTAMP)"));
        zaloguj();
    }
    // The budget window's rows: summing keys interleaving paragraph 750-4010 with 801-4010.
    Wynik drukujBudzet(int numer)
    {
        QStringList wiersze;
        // Each delta is s1 less s2, as in 100.00 - 40.00 = 60.00. Keep that when changing rows,
        // since the expected sums include the third column.
        const struct { const char *klucz, *paragraf, *s1, *s2, *delta; } dane[] = {
            {"130-01", "750-4010", "100.00", "40.00", "60.00"}, {"130-02", "750-4010", "20.00", "5.00", "15.00"},
            {"130-03", "801-4010", "10.00", "10.00", "0.00"},   {"130-04", "750-4010", "1.00", "1.00", "0.00"},
            {"130-05", "750-4010", "2.00", "0.00", "2.00"}};
        // Each row is a SELECT from the one-row table RDB$DATABASE. The arg call with several
        // values fills both places of %1 in one pass.
        for (const auto &w : dane)
            wiersze << QStringLiteral("SELECT CAST('%1' AS VARCHAR(40)) AS PARAGRAF_SUM, CAST('Konto %1' AS VARCHAR(60)) AS NAZWA, "
                                      "CAST('%2' AS VARCHAR(40)) AS PARAGRAF, CAST(%3 AS NUMERIC(15,2)) AS STRONA_1, "
                                      "CAST(%4 AS NUMERIC(15,2)) AS STRONA_2, CAST(%5 AS NUMERIC(15,2)) AS DELTA FROM RDB$DATABASE")
                           .arg(QString::fromLatin1(w.klucz), QString::fromLatin1(w.paragraf), QString::fromLatin1(w.s1),
                                QString::fromLatin1(w.s2), QString::fromLatin1(w.delta));
        TfrmPrezentacjaBudzet okno;
        // The union is wrapped as b so that the sort line can name B.PARAGRAF_SUM. UNION ALL keeps
        // equal rows, which a plain UNION would merge.
        okno.query->setSql({QStringLiteral("SELECT b.* FROM (") + wiersze.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") b"),
                            QStringLiteral("ORDER BY B.PARAGRAF_SUM")});
        okno.query->open();
        const QStringList params{QStringLiteral("1"), QStringLiteral("Marzec"), QStringLiteral("0"), QStringLiteral("PARAMS_END"),
                                 QStringLiteral("SORT_END")};
        return drukuj(&okno, okno.query, params, numer, s.folder.file(QStringLiteral("w%1.pdf").arg(numer)));
    }
};

TEST_F(BudzetTest, AParagraphGetsASubtotalWhereverItsRowsStandTogether)
{
    struct Przypadek { int numer; QStringList razem; int ileRazem; };
    // By key the rows 130-01 and 130-02 give 120, 45 and 75, then 130-04 and 130-05 give 3, 1 and
    // 2. By paragraph all four stand together: 120 + 3 = 123, 45 + 1 = 46, 75 + 2 = 77.
    const Przypadek przypadki[] = {
        // By key: 750-4010 twice, split by 801-4010's single row.
        {40, {"Razem : 750-4010\\s+120,00\\s+45,00\\s+75,00", "Razem : 750-4010\\s+3,00\\s+1,00\\s+2,00"}, 2},
        // By paragraph: one subtotal.
        {41, {"Razem : 750-4010\\s+123,00\\s+46,00\\s+77,00"}, 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.numer);
        const Wynik w = drukujBudzet(p.numer);
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("Schemat próbny w okresie Marzec"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Wydatki")));
        EXPECT_TRUE(t.contains(QStringLiteral("Plan")));
        for (const QString &r : p.razem)
            EXPECT_EQ(ile(t, r), 1) << r.toStdString() << "\n" << t.toStdString();
        // The colon keeps the grand total out of this count, so a subtotal too many fails here
        // even if the expected ones are present.
        EXPECT_EQ(ile(t, QStringLiteral("Razem : ")), p.ileRazem);
        EXPECT_FALSE(t.contains(QStringLiteral("Razem : 801-4010")));
        // The grand total takes in the single row of 801-4010 that has no subtotal: 123 + 10 =
        // 133, 46 + 10 = 56, 77 + 0 = 77.
        EXPECT_EQ(ile(t, QStringLiteral("Razem\\s+133,00\\s+56,00\\s+77,00")), 1);
    }
}

} // namespace
