// The turnover and balance statements: the general ledger's statement (W19) with its synthetic
// subtotals, the accounts' "Razem" against the synthetic accounts' "Syntetycznie", and the
// accumulated turnovers with or without the opening balance.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Checks the turnover statements against a ledger small enough to add up by hand. SetUp builds
// synthetic accounts with analytic ones below them, an opening balance in period 0 and four
// postings in March, then logs in. The tests queue answers to the questions a print asks, open a
// calling window for period 3 and search the PDF's text for rows of amounts. Amount pairs run in
// the order opening balance, month, accumulated turnover, balance before and closing balance. The
// figures depend on one another through the totals, so one changed posting alters several tests.
class ObrotyTest : public Wydruki {
protected:
    void SetUp() override
    {
        // The synthetic account is created first, since its id is the parent of the analytic ones;
        // the nested calls below rely on the same order.
        const int k130 = d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("130-01"), k130);
        d.konto(QStringLiteral("130-02"), k130);
        d.konto(QStringLiteral("140-01"), d.konto(QStringLiteral("140")));
        const int k202 = d.konto(QStringLiteral("202"), 0, 1, 1); // two-sided
        d.konto(QStringLiteral("202-01"), k202, 1, 1);
        d.konto(QStringLiteral("202-02"), k202, 1, 1);
        // 300-01 is the other side of all four March postings: 200.00 credit less 80.00 debit
        // closes it at 120.00 credit.
        d.konto(QStringLiteral("300-01"), d.konto(QStringLiteral("300")));
        d.konto(QStringLiteral("990-01"), d.konto(QStringLiteral("990")));
        // The opening balance of 140-01: 500 debit and 200 credit.
        const int bo = d.dokument(0, QStringLiteral("BO/1"));
        // 990-01 takes the opposite sides, so the opening balances agree: 500 - 200 = 300.00 debit
        // on 140-01 and 300.00 credit on 990-01.
        d.dekret(bo, 1, QStringLiteral("140-01"), QStringLiteral("990-01"), QStringLiteral("500.00"));
        d.dekret(bo, 2, QStringLiteral("990-01"), QStringLiteral("140-01"), QStringLiteral("200.00"));
        // None of the documents is booked; the statements are asked for with KSIEG -1 and still
        // show them. March turnovers come to 100 + 40 + 100 + 40 = 280.00 on each side.
        const int m = d.dokument(3, QStringLiteral("RK/1/03"));
        d.dekret(m, 1, QStringLiteral("130-01"), QStringLiteral("300-01"), QStringLiteral("100.00"));
        d.dekret(m, 2, QStringLiteral("300-01"), QStringLiteral("130-02"), QStringLiteral("40.00"));
        d.dekret(m, 3, QStringLiteral("202-01"), QStringLiteral("300-01"), QStringLiteral("100.00"));
        d.dekret(m, 4, QStringLiteral("300-01"), QStringLiteral("202-02"), QStringLiteral("40.00"));
        zaloguj();
    }
    // Runs the statement's procedure for period 3 and prints the given entry from its window. The
    // window is local, which is enough because drukuj() has finished with it and its query before
    // it returns.
    Wynik drukujZestawienie(int numer, const char *nazwa)
    {
        TfrmPrezentacjaStanow okno;
        okno.query->setSql(QStringLiteral("SELECT * FROM JV_PREZENTACJA_AGR(:OKRES,:KSIEG,:NAZWA_WYS,:START,:AGR,:TYP_DOK) "));
        okno.query->paramByName(QStringLiteral("OKRES")) = 3;
        okno.query->paramByName(QStringLiteral("KSIEG")) = -1;
        // These four are cleared one by one, so the query is opened with no value set for them.
        for (const char *p : {"NAZWA_WYS", "START", "AGR", "TYP_DOK"})
            okno.query->paramByName(QString::fromLatin1(p)).clear();
        okno.query->open();
        const QStringList params{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")};
        return drukuj(&okno, okno.query, params, numer, s.folder.file(QString::fromLatin1(nazwa)));
    }
};

TEST_F(ObrotyTest, TheStatementSumsAccountsInRazemAndNetsSyntheticAccountsInSyntetycznie)
{
    // The answers are queued before the print, in the order the boxes appear: Yes takes the
    // opening balance into the accumulated turnovers, No goes to the second question.
    responder.answer(testenv::Button::Yes).answer(testenv::Button::No);
    const Wynik w = drukujZestawienie(19, "w19.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    // Exactly two boxes, so neither answer is left over and no further question came up.
    EXPECT_EQ(responder.count(), 2);
    EXPECT_EQ(responder.texts().first(), QStringLiteral("Pokazywać obroty narastające łącznie z Bilansem Otwarcia?"));
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("Zestawienie obrotów i sald księgi głównej w okresie"))) << t.toStdString();
    // 140-01 prints its opening balance as the ledger gives it; its accumulated turnover
    // holds the whole opening entry.
    EXPECT_TRUE(ma(t, QStringLiteral("Konto 140-01\\s+") + liczby({"300.00", "0.00", "0.00", "0.00", "500.00", "200.00"})))
        << t.toStdString();
    // Synthetic subtotals of two accounts; a single account (140, 300, 990) has none.
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM 130\\s+") + liczby({"0.00", "0.00", "100.00", "40.00", "100.00", "40.00", "0.00",
                                                                  "0.00", "100.00", "40.00"})))
        << t.toStdString();
    // The net of 130: 100.00 debit less 40.00 credit.
    EXPECT_TRUE(ma(t, QStringLiteral("Persaldo :\\s+") + liczby({"60.00"})));
    EXPECT_TRUE(ma(t, QStringLiteral("RAZEM 202\\s+")));
    // Only 140-01 lies under 140, so a subtotal would repeat its line.
    EXPECT_FALSE(t.contains(QStringLiteral("RAZEM 140")));
    // Closing balances: "Razem" adds the accounts (500/500), "Syntetycznie" the synthetic
    // accounts netted, 130 to 60 debit while two-sided 202 keeps 100 and 40 (460/460).
    const QString razem = QStringLiteral("Razem\\s+") + liczby({"300.00", "300.00", "280.00", "280.00", "980.00", "980.00"})
                          + QStringLiteral("\\s+[-\\d ,]+\\s+[-\\d ,]+\\s+") + liczby({"500.00", "500.00"});
    // The accumulated 980.00 is the 700.00 of opening entries plus the 280.00 of March. The fourth
    // pair is matched as any amounts. Closing debits are 100 + 100 + 300 = 500.00 and credits 40 +
    // 40 + 120 + 300 = 500.00, account by account.
    EXPECT_TRUE(ma(t, razem)) << t.toStdString();
    // Just the last pair differs from Razem: 130 counts as 60.00 debit in place of 100.00 and
    // 40.00, so both sides fall by 40.00. That leaves 60 + 100 + 300 debit and 40 + 120 + 300
    // credit.
    EXPECT_TRUE(ma(t, QStringLiteral("Syntetycznie\\s+") + liczby({"300.00", "300.00", "280.00", "280.00", "980.00", "980.00"})
                          + QStringLiteral("\\s+[-\\d ,]+\\s+[-\\d ,]+\\s+") + liczby({"460.00", "460.00"})));
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

TEST_F(ObrotyTest, WithoutTheOpeningBalanceTheAccumulatedTurnoversLeaveItOut)
{
    // The first No is the one that matters here: it leaves the opening entries out of the
    // accumulated turnovers.
    responder.answer(testenv::Button::No).answer(testenv::Button::No);
    const Wynik w = drukujZestawienie(19, "w19b.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("bez BO"))) << w.tekst.toStdString();
    // The account with only an opening balance still prints; its accumulated turnover is 0.
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Konto 140-01\\s+") + liczby({"300.00", "0.00", "0.00", "0.00", "0.00", "0.00"})))
        << w.tekst.toStdString();
    // The accumulated pair is now equal to the month's, 980 - 700 = 280.00, while the opening
    // balance columns keep their 300.00.
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Razem\\s+") + liczby({"300.00", "300.00", "280.00", "280.00", "280.00", "280.00"})));
}

// Opens a window over a turnover procedure for period 3. The procedure's name is put into the SQL
// text because a name cannot be passed as a parameter; the other values are. The caller owns the
// window and must keep it alive while its query is printed.
template <class Okno> std::unique_ptr<Okno> oknoObrotow(const char *procedura)
{
    auto o = std::make_unique<Okno>();
    o->query->setSql(QStringLiteral("SELECT * FROM %1(:OKRES,:KSIEG,:TYP_DOK)").arg(QString::fromLatin1(procedura)));
    o->query->paramByName(QStringLiteral("OKRES")) = 3;
    o->query->paramByName(QStringLiteral("KSIEG")) = -1;
    o->query->paramByName(QStringLiteral("TYP_DOK")).clear();
    o->query->open();
    return o;
}

TEST_F(ObrotyTest, SyntheticStatesAndTurnoversSumTheAmountsAsTheyStand)
{
    responder.answer(testenv::Button::No);
    auto o = oknoObrotow<TfrmObrotySynt>("JV_OBROTY_SYNTETYCZNYCH");
    const Wynik w = drukuj(o.get(), o->query, {QStringLiteral("3"), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")}, 7,
                           s.folder.file(QStringLiteral("w7.pdf")));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    // The expected totals are summed by the database from the same procedure with the same
    // arguments as the window's query, so this test compares the printout with its source and not
    // with figures worked out by hand.
    QStringList sumy;
    // The names stand in the order of the printed columns, because liczby() joins the amounts into
    // one pattern in list order. COALESCE gives 0 when there is nothing to sum, and the cast
    // yields text that can be parsed as a decimal.
    for (const char *k : {"BO_WN", "BO_MA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA", "SALDO_WN_P", "SALDO_MA_P",
                          "SALDO_WN_K", "SALDO_MA_K"})
        sumy << s.firmaWartosc(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS VARCHAR(30)) FROM JV_OBROTY_SYNTETYCZNYCH(3, -1, NULL)")
                                   .arg(QString::fromLatin1(k)))
                    .toString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("KSIĘGA GŁÓWNA - Wykaz stanów i obrotów kont syntetycznych w okresie"))) << w.tekst.toStdString();
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Razem\\s+") + liczby(sumy))) << w.tekst.toStdString();
    EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

TEST_F(ObrotyTest, AnalyticStatesListEachAccountsPostingsAndNetTheOneSidedSyntheticAccounts)
{
    // One question is answered here, against two for the W19 statement.
    responder.answer(testenv::Button::No);
    auto o = oknoObrotow<TfrmObrotyAnal>("JV_OBROTY_ANALITYCZNYCH");
    const Wynik w = drukuj(o.get(), o->query, {QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")},
                           8, s.folder.file(QStringLiteral("w8.pdf")));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(t.contains(QStringLiteral("KSIĘGA GŁÓWNA - Wykaz stanów i obrotów kont analitycznych w okresie"))) << t.toStdString();
    // 130-01's posting of March under it, then its amounts again.
    EXPECT_TRUE(ma(t, QStringLiteral("Konto 130-01[\\s\\S]*?300-01\\s+100,00[\\s\\S]*?RK/1/03[\\s\\S]*?Saldo kon MA")));
    // The closing pair: one-sided 130 netted to 60 debit, two-sided 202 keeps both sides.
    EXPECT_TRUE(ma(t, QStringLiteral("Razem konto syntetyczne 130\\s+Persaldo :\\s+60,00\\s+0.00\\s+0.00\\s+0.00\\s+")
                          + liczby({"100.00", "40.00", "100.00", "40.00"}) + QStringLiteral("\\s+0.00\\s+0.00\\s+60,00\\s+0.00")))
        << t.toStdString();
    // Persaldo is 100 - 40 = 60.00, but the closing pair at the end of the next line keeps 100,00
    // and 40,00, as the account is two-sided. The dots in 0.00 are not escaped, so they match the
    // decimal comma.
    EXPECT_TRUE(ma(t, QStringLiteral("Razem konto syntetyczne 202\\s+Persaldo :\\s+60,00\\s+0.00[^\\n]*\\n[^\\n]*100,00\\s+40,00\\s*\\n")));
    // 140-01 has only its opening balance: its line, no postings, no account footer after it.
    EXPECT_TRUE(ma(t, QStringLiteral("Konto 140-01\\s+") + QStringLiteral("300,00\\s+0,00\\s+0,00\\s+0,00\\s+500,00\\s+200,00\\s+[\\d,]+\\s+[\\d,]+\\s+[\\d,]+\\s+[\\d,]+\\s+Razem konto syntetyczne 140")))
        << t.toStdString();
    // The same totals as the W19 statement gives for these postings: 460.00 on each side once 130
    // is netted.
    EXPECT_TRUE(ma(t, QStringLiteral("Syntetycznie\\s+") + liczby({"300.00", "300.00", "280.00", "280.00", "980.00", "980.00"})
                          + QStringLiteral("\\s+[-\\d ,]+\\s+[-\\d ,]+\\s+") + liczby({"460.00", "460.00"})));
    // The closing line appears once, however many accounts and postings come before it.
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

} // namespace
