// The aggregation printouts: one line a key (W33), each key's accounts and its total line
// (W34), and the key of the current line only (W35), whatever characters the key holds.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Both keys are made to tell the two sides apart: every posting debits an account under A'1 and
// credits one under B22, so A'1 shows turnover on the debit side alone and B22 on the credit side
// alone.
class AgregacjeTest : public Wydruki {
protected:
    void SetUp() override
    {
        // The apostrophe would end a quoted SQL text early if the key were pasted into a statement
        // unescaped. The id returned here ties the two accounts below to this key.
        const int a = d.konto(QStringLiteral("A'1"));
        d.konto(QStringLiteral("A'1-01"), a);
        d.konto(QStringLiteral("A'1-02"), a);
        const int b = d.konto(QStringLiteral("B22"));
        d.konto(QStringLiteral("B22-01"), b);
        d.konto(QStringLiteral("B22-02"), b);
        const int m = d.dokument(3, QStringLiteral("RK/1/03"));
        // With the next posting, 100.00 + 40.00 gives 140.00 for each key, the amount the tests
        // look for.
        d.dekret(m, 1, QStringLiteral("A'1-01"), QStringLiteral("B22-01"), QStringLiteral("100.00"));
        d.dekret(m, 2, QStringLiteral("A'1-02"), QStringLiteral("B22-02"), QStringLiteral("40.00"));
        zaloguj();
    }
    // The window's three lines of SQL, run for the keys alone, keys of characters 1 to 3.
    Wynik drukujAgregacje(int numer, const char *nazwa)
    {
        TfrmPrezentacjaAgrFast okno;
        okno.query->setSql({QStringLiteral("select * from JV_PREZENTACJA_AGR_FAST( :OKRES,:KSIEG,:BILANS,:SCHEMAT_ID,:START,:END,:SYNT,:POKAZ_SZCZEGOL ) A"),
                            QString(), QStringLiteral("ORDER BY A.AGREGACJA")});
        // Values go in by position, so their order must follow the placeholders: OKRES 3, START 1,
        // END 3, SYNT null. A'1 and B22 are three characters long and so fall within 1 to 3.
        const QVariantList wartosci{3, -1, -1, 0, 1, 3, QVariant(), 0};
        for (int i = 0; i < wartosci.size(); ++i)
            okno.query->params()[i] = wartosci[i];
        okno.query->open();
        // The rows are sorted by AGREGACJA, so the current line is A'1. W35 prints the key of this
        // line, and its test relies on that.
        okno.query->first();
        // The answer has to be set before drukuj, which returns with the printing already done.
        responder.answer(testenv::Button::Yes);
        return drukuj(&okno, okno.query, {QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, numer,
                      s.folder.file(QString::fromLatin1(nazwa)));
    }
};

TEST_F(AgregacjeTest, EachKeysAccountsPrintBeforeItsTotalAndTheFooterSumsTheAccounts)
{
    const Wynik w = drukujAgregacje(34, "w34.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("Zestawienie obrotów i sald księgi głównej wg agregacji w okresie"))) << t.toStdString();
    const int a1 = int(t.indexOf(QStringLiteral("Konto A'1-01"))), a2 = int(t.indexOf(QStringLiteral("Konto A'1-02")));
    const int ra = int(t.indexOf(QStringLiteral("RAZEM A'1"))), b1 = int(t.indexOf(QStringLiteral("Konto B22-01")));
    const int rb = int(t.indexOf(QStringLiteral("RAZEM B22")));
    // indexOf gives -1 for a missing text. With a1 found, the rising chain below also proves that
    // the other four were found.
    ASSERT_GE(a1, 0) << t.toStdString();
    EXPECT_LT(a1, a2);
    EXPECT_LT(a2, ra);
    EXPECT_LT(ra, b1);
    EXPECT_LT(b1, rb);
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM A'1\\s+0,00\\s+0,00\\s+140,00\\s+0,00")));
    // The footer adds the four account lines, not the total lines.
    EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+0,00\\s+0,00\\s+140,00\\s+140,00\\s+140,00\\s+140,00")));
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

TEST_F(AgregacjeTest, TheCurrentLinesKeyPrintsAloneEvenWithAnApostropheInIt)
{
    const Wynik w = drukujAgregacje(35, "w35.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("RAZEM A'1"))) << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Konto A'1-02")));
    // No posting sets B22 against itself, so its symbol could come only from a line of the other
    // key.
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("B22")));
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Razem\\s+0,00\\s+0,00\\s+140,00\\s+0,00")));
}

TEST_F(AgregacjeTest, TheGeneralPrintoutHasOneLineAKey)
{
    const Wynik w = drukujAgregacje(33, "w33.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("A'1\\s+0,00\\s+0,00\\s+140,00\\s+0,00"))) << w.tekst.toStdString();
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("B22\\s+0,00\\s+0,00\\s+0,00\\s+140,00")));
    // An account symbol here would mean that the key's line had been broken down into its
    // accounts.
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("A'1-01")));
}

} // namespace
