// The journal printouts: the registers' summary (W24), the journal of the chosen registers
// (W25) with its accumulated columns carried in from the earlier periods, and the month's
// journal by document (W26) with its closing block of turnovers.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// The fixture spreads postings over the opening balance, two earlier months and March, so that
// period sums and accumulated sums differ. The window's query returns March alone, so what the
// printouts carry in from earlier periods cannot come from its rows.
class DziennikiTest : public Wydruki {
protected:
    void SetUp() override
    {
        d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("201"));
        d.konto(QStringLiteral("990"), 0, 0); // off-balance
        // The number runs on through all documents of the year, because the lambda below keeps
        // hold of this one counter.
        int nr = 0;
        // Gives the postings of a document their journal numbers. It has to be called after the
        // document's postings are entered, as the window's query leaves out postings without a
        // number.
        auto wDzienniku = [&](int dokument) {
            for (const QString &id : s.firmaWartosc(QStringLiteral("SELECT LIST(ID) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dokument})
                                          .toString()
                                          .split(QLatin1Char(',')))
                s.firma(QStringLiteral("UPDATE JV_DEKRETY SET NR_DZIENNIKA = ? WHERE ID = ?"), {++nr, id.toInt()});
        };
        // Period 0 holds the opening balance. W26 shows its 1000.00 apart from the turnovers of
        // the months.
        const int bo = d.dokument(0, QStringLiteral("BO/1"));
        d.dekret(bo, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1000.00"));
        wDzienniku(bo);
        const int a1 = d.dokument(1, QStringLiteral("RK/1/01"));
        d.dekret(a1, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("10.00"));
        wDzienniku(a1);
        // Two documents of one number and equal sums in two registers: both count.
        const int a2 = d.dokument(2, QStringLiteral("RK/1/02"));
        d.dekret(a2, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("30.00"));
        wDzienniku(a2);
        const int b2 = d.dokument(2, QStringLiteral("RK/1/02"));
        // Moving this document to register 102 takes its 30.00 out of a journal of register 101
        // alone, while number and sums stay equal to those of a2.
        s.firma(QStringLiteral("UPDATE JV_DOKUMENTY SET RODZAJ_ID = 102 WHERE ID = ?"), {b2});
        d.dekret(b2, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("30.00"));
        wDzienniku(b2);
        const int m1 = d.dokument(3, QStringLiteral("RK/1/03"));
        // March comes to 100 + 50 = 150 debit and 100 + 20 = 120 credit on balance accounts. Off
        // balance it has 20 debit from the next document and 50 credit from this one.
        d.dekret(m1, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("100.00"), QStringLiteral("Pierwszy"));
        d.dekret(m1, 2, QStringLiteral("130"), QStringLiteral("990"), QStringLiteral("50.00"), QStringLiteral("Drugi"));
        wDzienniku(m1);
        const int m2 = d.dokument(3, QStringLiteral("RK/2/03"));
        d.dekret(m2, 1, QStringLiteral("990"), QStringLiteral("201"), QStringLiteral("20.00"));
        wDzienniku(m2);
        // A short and a full-length number, to show on W26 that the first is filled up with zeros
        // to five digits.
        s.firma(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 7 WHERE ID = ?"), {m1});
        s.firma(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 12345 WHERE ID = ?"), {m2});
        // The journal is printed for closed months.
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID <= 3, 1, 0)"));
        zaloguj();
    }
    // The journals window's query of the month's postings with a journal number.
    Wynik drukujDziennik(int numer, const QString &rejestry, const QString &warunek, const char *nazwa)
    {
        // The condition is appended after the query's own WHERE, so it has to begin with "and".
        // Left empty, it lets in the postings of all registers.
        TfrmDzienniki okno(QStringLiteral(
            "select a.id, a.numer_dok, e.kod, a.data_dokumentu, a.data_wprowadzenia, a.data_ksiegowania, b.id_konto_wn, "
            "b.id_konto_ma, b.lp, b.nazwa_wn, c.bilansowe as b_wn, b.kwota, b.nazwa_ma, d.bilansowe as b_ma, b.tresc, "
            "b.nr_rach, b.nr_dziennika, b.data_op_gosp from jv_dokumenty a join jv_dekrety b on b.id_dokumentu = a.id "
            "left join jv_plankont c on c.id = b.id_konto_wn left join jv_plankont d on d.id = b.id_konto_ma "
            "join jv_kody_dok e on e.id = a.rodzaj_id where a.id_okresu = 3 and b.nr_dziennika is not null ")
            + warunek + QStringLiteral(" order by a.numer_dok, b.lp"));
        // The choice of registers travels apart from the query's condition, so a test that limits
        // one has to limit the other in the same way.
        const QStringList params{QStringLiteral("3"), rejestry, QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END"),
                                 QStringLiteral("Okres : Marzec")};
        return drukuj(&okno, okno.query, params, numer, s.folder.file(QString::fromLatin1(nazwa)));
    }
};

// Prints W25 for all registers and for one. The columns go in pairs, debit and credit, first for
// the month and then accumulated, with the balance accounts before the off-balance ones.
TEST_F(DziennikiTest, TheJournalCarriesTheEarlierPeriodsIntoItsAccumulatedColumnsEachDocumentOnce)
{
    struct Przypadek {
        const char *nazwa; const char *rejestry; const char *warunek; const char *naglowek; QStringList przeniesienie, razem;
    };
    // All registers carry in 1000 + 10 + 30 + 30 = 1070, and March brings this to 1070 + 150 =
    // 1220 debit and 1070 + 120 = 1190 credit. Register 101 lacks one of the 30.00 and carries in
    // 1040, which ends at 1190 and 1160.
    const Przypadek przypadki[] = {
        // Opening balance 1000, January 10, February 30 + 30 in two registers.
        {"wszystkie", "WSZYSTKO", "", "WSZYSTKIE REJESTRY",
         {"0.00", "0.00", "1 070.00", "1 070.00", "0.00", "0.00", "0.00", "0.00"},
         {"150.00", "120.00", "1 220.00", "1 190.00", "20.00", "50.00", "20.00", "50.00"}},
        {"kasa", "101", "and a.rodzaj_id in (101)", "WYBRANE DZIENNIKI REJESTRU [RK]",
         {"0.00", "0.00", "1 040.00", "1 040.00", "0.00", "0.00", "0.00", "0.00"},
         {"150.00", "120.00", "1 190.00", "1 160.00", "20.00", "50.00", "20.00", "50.00"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        responder.answer(testenv::Button::No);
        const Wynik w = drukujDziennik(25, QString::fromLatin1(p.rejestry), QString::fromLatin1(p.warunek), "w25.pdf");
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        // The pattern accepts whatever else the period's name holds after Marzec, up to the
        // closing bracket.
        EXPECT_TRUE(ma(t, QStringLiteral("DZIENNIKI ZA MIESIĄC \\[Marzec[^\\]]*\\] ROK %1").arg(testenv::kInstallationYear))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(p.naglowek)));
        EXPECT_TRUE(ma(t, QStringLiteral("Z przeniesienia lub poprzenie okresy\\s+") + liczby(p.przeniesienie))) << t.toStdString();
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + liczby(p.razem)));
        // The second posting of a document shows no document data.
        EXPECT_EQ(t.count(QStringLiteral("RK/1/03")), 1);
        EXPECT_TRUE(t.contains(QStringLiteral("Drugi")));
        EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST_F(DziennikiTest, AJournalOfNoRegisterOrOfAWrongListPrintsNothing)
{
    struct Przypadek { const char *rejestry; const char *tekst; };
    // NIC means that no register was chosen. The second text is not a list of numbers and would
    // change the sense of a condition it was pasted into, so it must be refused with the row
    // named.
    for (const Przypadek &p : {Przypadek{"NIC", "Wydruk W25: nie wybrano żadnego rejestru."},
                               Przypadek{"101) OR (1=1", "Wydruk W25: wiersz 1 listy parametrów"}}) {
        SCOPED_TRACE(p.rejestry);
        responder.clear();
        const Wynik w = drukujDziennik(25, QString::fromLatin1(p.rejestry), {}, "w25b.pdf");
        EXPECT_FALSE(w.podglad);
        ASSERT_GE(responder.count(), 1);
        EXPECT_TRUE(responder.last().text.startsWith(QString::fromUtf8(p.tekst))) << responder.last().text.toStdString();
    }
}

// A month that is not closed has no journal yet: each journal printout says so and shows no
// preview, naming the month, or saying that no month is closed at all.
TEST_F(DziennikiTest, AMonthNotYetClosedPrintsNoJournal)
{
    struct Przypadek { const char *zamkniete; const char *tekst; };
    // The first field is an SQL condition on the period. ID < 3 leaves March open while earlier
    // periods are closed, and ID < 0 leaves every period open, which calls for the other message.
    for (const Przypadek &p : {Przypadek{"ID < 3", "miesiąc [Marzec"},
                               Przypadek{"ID < 0", "dziennik obejmuje tylko miesiące zamknięte, a żaden miesiąc roku nie jest jeszcze zamknięty."}}) {
        // Replaces the closing of periods up to March that SetUp made.
        s.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(%1, 1, 0)").arg(QLatin1String(p.zamkniete)));
        for (const int numer : {24, 25, 26}) {
            SCOPED_TRACE(numer);
            // Clears the message of the printout before, which would otherwise satisfy the check
            // even if this one stayed silent.
            responder.clear();
            const Wynik w = drukujDziennik(numer, QStringLiteral("WSZYSTKO"), {}, "otwarty.pdf");
            EXPECT_FALSE(w.podglad);
            ASSERT_GE(responder.count(), 1);
            const QString oczekiwany = QStringLiteral("Wydruk W%1: ").arg(numer) + QString::fromUtf8(p.tekst);
            EXPECT_TRUE(responder.last().text.startsWith(oczekiwany)) << responder.last().text.toStdString();
        }
    }
}

// Prints W26 and follows its closing block, where each line builds on those above it.
TEST_F(DziennikiTest, TheMonthByDocumentNumbersFiveDigitsAndClosesWithTheYearsTurnovers)
{
    responder.answer(testenv::Button::No);
    const Wynik w = drukujDziennik(26, QStringLiteral("WSZYSTKO"), {}, "w26.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    const QString &t = w.tekst;
    EXPECT_TRUE(ma(t, QStringLiteral("00007\\s+RK\\s")) ) << t.toStdString();
    EXPECT_TRUE(ma(t, QStringLiteral("12345\\s+RK\\s")));
    EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + liczby({"150.00", "120.00", "20.00", "50.00"})));
    // The earlier months give 10 + 30 + 30 = 70.00. The opening balance is left out here and has
    // its own line further down.
    EXPECT_TRUE(ma(t, QStringLiteral("Obroty miesiący poprzednich\\s+") + liczby({"70.00", "70.00", "0.00", "0.00"})));
    EXPECT_TRUE(ma(t, QStringLiteral("Obroty aktualnego miesiąca\\s+") + liczby({"150.00", "120.00", "20.00", "50.00"})));
    // 70 + 150 = 220 debit and 70 + 120 = 190 credit. The off-balance amounts are those of March,
    // as the earlier months have none.
    EXPECT_TRUE(ma(t, QStringLiteral("Narastająco za aktualny miesiąc\\s+") + liczby({"220.00", "190.00", "20.00", "50.00"})));
    EXPECT_TRUE(ma(t, QStringLiteral("Bilans otwarcia\\s+") + liczby({"1 000.00", "1 000.00", "0.00", "0.00"})));
    // With the opening balance added the year stands at 220 + 1000 = 1220 and 190 + 1000 = 1190,
    // the same totals that W25 reaches in its accumulated columns.
    EXPECT_TRUE(ma(t, QStringLiteral("Łącznie\\s+") + liczby({"1 220.00", "1 190.00", "20.00", "50.00"})));
    EXPECT_EQ(t.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

TEST_F(DziennikiTest, TheRegistersSummaryTotalsTheMonthOfEachDocumentCode)
{
    responder.answer(testenv::Button::No);
    const Wynik w = drukujDziennik(24, QStringLiteral("WSZYSTKO"), {}, "w24.pdf");
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    // The expected totals are summed from the rows of the stored procedure for period 3, so this
    // test compares the footer with the procedure and not with fixed amounts.
    QStringList sumy;
    // The names stand in the order of the printed columns, because the sums are joined into one
    // pattern and matched from left to right.
    for (const char *k : {"BIL_WN", "BIL_MA", "BIL_NARAST_WN", "BIL_NARAST_MA", "P_BIL_WN", "P_BIL_MA", "P_BIL_NARAST_WN", "P_BIL_NARAST_MA"})
        sumy << s.firmaWartosc(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS VARCHAR(30)) FROM JV_DZIENNIKI_ZEST_SYNT(3)")
                                   .arg(QString::fromLatin1(k)))
                    .toString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("SYNTETYCZNE ZESTAWIENIE DZIENNIKÓW ROK %1 W OKRESIE[").arg(testenv::kInstallationYear)))
        << w.tekst.toStdString();
    EXPECT_TRUE(ma(w.tekst, QStringLiteral("Razem\\s+") + liczby(sumy))) << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("RAPORT KASOWY")));
}

} // namespace
