// The year's presentations up to a period: accumulated turnovers with synthetic subtotals (W20),
// each account's months (W22), one account's (W23) and each synthetic account's once (W28).
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Postings fall in January and March with none in February, and account 300 has none at all. This
// lets the tests check both the months and the accounts that must be left out.
class PrezentacjeTest : public Wydruki {
protected:
    void SetUp() override
    {
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        d.konto(QStringLiteral("201-01"), d.konto(QStringLiteral("201")));
        d.konto(QStringLiteral("300-01"), d.konto(QStringLiteral("300"))); // no turnover
        const int s1 = d.dokument(1, QStringLiteral("RK/1/01"));
        // Over the year 130 gets 10 + 100 + 5 = 115 debit, and 201-01 the same 115 credit. In
        // March alone 130 has 105.
        d.dekret(s1, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("10.00"));
        const int m = d.dokument(3, QStringLiteral("RK/1/03"));
        d.dekret(m, 1, QStringLiteral("130-01"), QStringLiteral("201-01"), QStringLiteral("100.00"));
        d.dekret(m, 2, QStringLiteral("130-02"), QStringLiteral("201-01"), QStringLiteral("5.00"));
        zaloguj();
    }
    // The presentation window's query up to March; its current row on `konto` when given.
    Wynik drukujPrezentacje(int numer, const char *nazwa, const QString &konto = {})
    {
        TfrmPrezentacjaStanow okno;
        okno.query->setSql(QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(:OKRES,:KSIEG,:NAZWA_WYS,:START,:AGR,:TYP_DOK) "));
        okno.query->paramByName(QStringLiteral("OKRES")) = 3;
        okno.query->paramByName(QStringLiteral("KSIEG")) = -1;
        // The remaining parameters are cleared to null. All six have to be set before the query is
        // opened.
        for (const char *p : {"NAZWA_WYS", "START", "AGR", "TYP_DOK"})
            okno.query->paramByName(QString::fromLatin1(p)).clear();
        okno.query->open();
        // With no account given the condition fails at once, so only first() has an effect.
        // Otherwise the loop stops on the matching row, which the print then finds as the current
        // one.
        for (okno.query->first(); !konto.isEmpty() && !okno.query->eof(); okno.query->next())
            if (okno.query->fieldByName(QStringLiteral("KONTO")).asString() == konto)
                break;
        return drukuj(&okno, okno.query, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("PARAMS_END")}, numer,
                      s.folder.file(QString::fromLatin1(nazwa)));
    }
};

TEST_F(PrezentacjeTest, AccumulatedTurnoversCarryASubtotalASyntheticAccount)
{
    const Wynik w = drukujPrezentacje(20, "w20.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("Prezentacja stanów rocznych w okresie"))) << t.toStdString();
    // Both accounts of 130 add up here: 110 from 130-01 and 5 from 130-02.
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM 130\\s+115,00\\s+0,00")));
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM 201\\s+0,00\\s+115,00")));
    // An account without turnover brings neither a line nor a subtotal of its synthetic account.
    EXPECT_FALSE(t.contains(QStringLiteral("Konto 300-01")));
    EXPECT_FALSE(t.contains(QStringLiteral("RAZEM 300")));
    EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+115,00\\s+115,00")));
}

TEST_F(PrezentacjeTest, EachAccountListsItsMonthsWithTurnoverOrOnlyTheCurrentLinesAccount)
{
    struct Przypadek { int numer; const char *konto; bool inne; };
    // Form 22 starts from the first row and lists the accounts with turnover. Form 23 is limited
    // to the account of the current row, here 130-02, so 130-01 must be missing.
    for (const Przypadek &p : {Przypadek{22, "", true}, Przypadek{23, "130-02", false}}) {
        SCOPED_TRACE(p.numer);
        // Queued anew for each form, before the print that asks the question.
        responder.answer(testenv::Button::No);
        const Wynik w = drukujPrezentacje(p.numer, "w22.pdf", QString::fromLatin1(p.konto));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("Prezentacja stanów rocznych podział na miesiące do okresu"))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Konto 130-01")), p.inne);
        EXPECT_TRUE(t.contains(QStringLiteral("Konto 130-02")));
        EXPECT_FALSE(t.contains(QStringLiteral("Konto 300-01")));
        if (p.inne) {
            // 130-01: January and March; February had no turnover.
            EXPECT_TRUE(ma(t, QStringLiteral("Konto 130-01\\s+Styczeń[^\\n]*10,00[\\s\\S]*?Marzec[^\\n]*100,00\\s+0,00\\s+110,00")))
                << t.toStdString();
            // The class [^K] ends the search at the next capital K, at the latest that of the next
            // "Konto", so February is looked for among this account's months only.
            EXPECT_FALSE(ma(t, QStringLiteral("Konto 130-01\\s+[^K]*Luty")));
        }
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST_F(PrezentacjeTest, ASyntheticAccountsMonthsPrintOnceUnderItsHeading)
{
    const Wynik w = drukujPrezentacje(28, "w28.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("Prezentacja stanów rocznych syntetycznie podział na miesiące. Zakres do"))) << t.toStdString();
    EXPECT_TRUE(ma(t, QStringLiteral("130\\s+Konto 130\\s")));
    // March of 130 (105 debit, 115 accumulated) once, though 130 has two accounts.
    int marcow = 0;
    // The iterator moves only through next(), which is why the loop calls it in its step. 105 is
    // 100 + 5 from both accounts of 130, so a second match would mean the block was printed again
    // for the second account.
    for (auto it = QRegularExpression(QStringLiteral("Marzec \\S+\\s+105,00\\s+0,00\\s+115,00")).globalMatch(t); it.hasNext(); it.next())
        ++marcow;
    EXPECT_EQ(marcow, 1) << t.toStdString();
    // 300 has no months up to March: no heading.
    EXPECT_FALSE(t.contains(QStringLiteral("Konto 300")));
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

} // namespace
