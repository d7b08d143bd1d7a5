// The postings on accounts by paragraph and task (W36): accounts ordered and grouped by the
// paragraph their symbol's characters give, each paragraph closed with its sums and balances.
#include "ksiegowe.h"

#include "printouts/ledger/tfrmwyborparagraf.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Sets up account 130 with three analytic accounts in two paragraphs, all posted against 201. In
// 130-034210 the characters 7 to 10 are 4210; the other two symbols give 4010.
class ParagrafyTest : public Wydruki {
protected:
    void SetUp() override
    {
        const int k130 = d.konto(QStringLiteral("130"));
        // Characters 7 to 10 of the symbols hold the paragraph.
        for (const char *k : {"130-034210", "130-014010", "130-024010"})
            d.konto(QString::fromLatin1(k), k130);
        d.konto(QStringLiteral("201"));
        const int m = d.dokument(3, QStringLiteral("RK/1/03"));
        // The third argument is the debit account, the fourth the credit one. Paragraph 4010 thus
        // gets 100 debit and 30 credit from two different accounts, and 4210 gets 5 + 5 debit on a
        // single account.
        d.dekret(m, 1, QStringLiteral("130-014010"), QStringLiteral("201"), QStringLiteral("100.00"));
        d.dekret(m, 2, QStringLiteral("201"), QStringLiteral("130-024010"), QStringLiteral("30.00"));
        d.dekret(m, 3, QStringLiteral("130-034210"), QStringLiteral("201"), QStringLiteral("5.00"));
        d.dekret(m, 4, QStringLiteral("130-034210"), QStringLiteral("201"), QStringLiteral("5.00"));
        zaloguj();
    }
    // Prints form 36 for the given range of symbol characters, answering the range dialog on the
    // way.
    Wynik drukujParagrafy(int od, int doZnaku)
    {
        // The handler has to be in place before drukuj is called, because the dialog opens during
        // the print. It fills in both ends of the range and triggers the save action.
        auto zakres = testenv::whenDialogShown(QStringLiteral("frmWyborParagraf"), [od, doZnaku](QDialog *dlg) {
            auto *w = static_cast<TfrmWyborParagraf *>(dlg);
            w->edtZnakOd->setText(QString::number(od));
            w->edtZnakDo->setText(QString::number(doZnaku));
            w->actZapisz->trigger();
        });
        TfrmWykazDekretow okno;
        // The condition on KONTO leaves out the lines of 201, the other side of every posting, so
        // the totals hold the 130 accounts alone.
        okno.query->setSql({QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE KONTO STARTING WITH '130-'"),
                            QStringLiteral("ORDER BY KONTO")});
        // The condition is passed as a text parameter and is repeated as the first entry of
        // params. The second entry is its caption, which the test looks for on the page in
        // capitals.
        okno.query->paramByName(QStringLiteral("par")) = QStringLiteral(" a.ID>0 ");
        okno.query->open();
        const QStringList params{QStringLiteral(" a.ID>0 "), QStringLiteral(" Wszystkie dokumenty "), QString(), QStringLiteral("0"),
                                 QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")};
        Wynik w = drukuj(&okno, okno.query, params, 36, s.folder.file(QStringLiteral("w36.pdf")));
        // Fails the test if the print went through without ever asking for the range.
        EXPECT_TRUE(zakres.fired());
        return w;
    }
};

TEST_F(ParagrafyTest, AccountsFollowTheirParagraphCharactersAndEachParagraphClosesWithItsBalances)
{
    struct Przypadek { const char *nazwa; int dwustronne; const char *saldo; };
    // One-sided, the paragraph's balance is netted: 100 - 30 = 70 debit and nothing on credit.
    // Two-sided, each account keeps its own side: 100 debit from 130-014010 and 30 credit from
    // 130-024010.
    const Przypadek przypadki[] = {
        {"jednostronne", 0, "W RAMACH PARAGRAFU 4010\\s+100,00\\s+30,00\\s+70,00\\s+0,00"},
        {"dwustronne", 1, "W RAMACH PARAGRAFU 4010\\s+100,00\\s+30,00\\s+100,00\\s+30,00"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case writes the setting explicitly, so neither depends on what the one before left.
        // The commit keeps the transaction open for the window's query that follows.
        s.firma(QStringLiteral("UPDATE JV_PLANKONT SET SALDO_DWUSTRONNE = ? WHERE NUMER = '130' AND SYNTETYCZNE = 1"), {p.dwustronne});
        dmMain->tsnGlowna->commitRetaining();
        const Wynik w = drukujParagrafy(7, 10);
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        // A null text ends the whole test here, later cases included, with only the preview
        // checked.
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("ZESTAWIENIE DEKRETÓW NA KONTACH Z UWZGLĘDNIENIEM ZADAŃ I PARAGRAFÓW"))) << t.toStdString();
        // 4010's accounts before 4210's, though 130-03 comes first by its symbol.
        const int p1 = int(t.indexOf(QStringLiteral("130-014010"))), p3 = int(t.indexOf(QStringLiteral("130-034210")));
        // indexOf gives -1 for a missing text, which would pass the comparison below; the first
        // position is therefore checked on its own.
        ASSERT_GE(p1, 0);
        EXPECT_LT(p1, p3);
        EXPECT_TRUE(ma(t, QString::fromLatin1(p.saldo))) << t.toStdString();
        // The same in both cases: 5 + 5 = 10 on one account with no credit, so there is nothing to
        // net.
        EXPECT_TRUE(ma(t, QStringLiteral("W RAMACH PARAGRAFU 4210\\s+10,00\\s+0,00\\s+10,00\\s+0,00")));
        // Two postings on 130-03 get their account line; the single ones none.
        EXPECT_TRUE(ma(t, QStringLiteral("RAZEM W RAMACH \\[ 130-034210 \\]\\s+10,00\\s+0,00")));
        EXPECT_FALSE(t.contains(QStringLiteral("[ 130-014010 ]")));
        // 100 + 10 = 110 debit and 30 credit over both paragraphs.
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+110,00\\s+30,00")));
        EXPECT_TRUE(t.contains(QStringLiteral("WSZYSTKIE DOKUMENTY")));
    }
}

} // namespace
