// The printouts of one account: its postings month by month (W5) and all its transactions with
// a summary a period (W16), whose accumulated turnovers start from the earlier periods.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Prints two reports on one account from a small January to March ledger and checks the text read
// back from the PDFs. SetUp writes accounts, documents and postings into the database and logs in
// last. A test then opens a calling window over a stored procedure through okno(), hands its query
// and a parameter list to drukuj(), and looks at podglad before it reads any text. The expected
// amounts follow from the postings in SetUp, so a change there moves the figures in the tests.
class KontoTest : public Wydruki {
protected:
    // Account 130 gets 10.00 debit in January, 20.00 debit and 5.00 credit in February and 7.00
    // debit in March. Account 140 gets 50.00 debit in January and 50.00 credit in February, which
    // makes its accumulated turnovers equal.
    void SetUp() override
    {
        // Accounts come before postings: dekret() looks a symbol up in the map that konto() fills,
        // and an unknown symbol would give account id 0.
        for (const char *k : {"130", "201", "140", "150"})
            d.konto(QString::fromLatin1(k));
        const int d1 = d.dokument(1, QStringLiteral("RK/1/01"));
        d.dekret(d1, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("10.00"));
        d.dekret(d1, 2, QStringLiteral("140"), QStringLiteral("150"), QStringLiteral("50.00"));
        // Booked after its postings are in, because zaksieguj() updates just the rows that exist
        // when it runs.
        d.zaksieguj(d1);
        const int d2 = d.dokument(2, QStringLiteral("RK/1/02"));
        d.dekret(d2, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("20.00"), QStringLiteral("Druga wpłata"));
        d.dekret(d2, 2, QStringLiteral("201"), QStringLiteral("130"), QStringLiteral("5.00"));
        d.dekret(d2, 3, QStringLiteral("150"), QStringLiteral("140"), QStringLiteral("50.00"));
        d.zaksieguj(d2);
        // Left unbooked, yet its 7.00 is expected in the printouts, which ask with KSIEG -1.
        const int d3 = d.dokument(3, QStringLiteral("RK/1/03"));
        d.dekret(d3, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("7.00"), QStringLiteral("Marcowa"));
        zaloguj();
    }
    // A window over the account's procedure with the window's parameters.
    template <class Okno> std::unique_ptr<Okno> okno(const QString &sql, int konto, int ksieg)
    {
        auto o = std::make_unique<Okno>();
        o->query->setSql(sql);
        o->query->paramByName(QStringLiteral("KONTO")) = konto;
        o->query->paramByName(QStringLiteral("KSIEG")) = ksieg;
        o->query->paramByName(QStringLiteral("TYP_DOK")).clear();
        o->query->open();
        return o;
    }
};

TEST_F(KontoTest, TransactionsOfAMonthStartTheirAccumulatedTurnoversFromTheEarlierPeriods)
{
    // A negative okres stands for all periods from 0 up; stopki holds one pattern for each period
    // summary, in printed order.
    struct Przypadek { const char *nazwa; const char *konto; int okres; QStringList stopki; };
    const Przypadek przypadki[] = {
        // 10 + 20 debit and 5 credit before March.
        {"marzec", "130", 3, {liczby({"7.00", "0.00", "37.00", "5.00", "32.00", "0.00"})}},
        {"wszystkie okresy", "130", -1,
         {liczby({"10.00", "0.00", "10.00", "0.00", "10.00", "0.00"}), liczby({"20.00", "5.00", "30.00", "5.00", "25.00", "0.00"}),
          liczby({"7.00", "0.00", "37.00", "5.00", "32.00", "0.00"})}},
        // Equal accumulated turnovers leave both balance sides at zero.
        {"równe obroty", "140", -1,
         {liczby({"50.00", "0.00", "50.00", "0.00", "50.00", "0.00"}), liczby({"0.00", "50.00", "50.00", "50.00", "0.00", "0.00"})}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const int konto = d.idKonta(QString::fromLatin1(p.konto));
        auto o = okno<TfrmTransakcjeKonta>(
            QStringLiteral("SELECT * FROM JV_TRANSAKCJE_KONTA(:KONTO,:KSIEG,:TYP_DOK) ") +
                (p.okres < 0 ? QStringLiteral("WHERE ID_OKRESU >= 0") : QStringLiteral("WHERE ID_OKRESU = %1").arg(p.okres))
                + QStringLiteral(" ORDER BY ID_OKRESU, NUMER_DOK, LP"),
            konto, -1);
        const QStringList params{QString::number(konto), QStringLiteral("-1"), QString::number(p.okres),
                                 QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")};
        const Wynik w = drukuj(o.get(), o->query, params, 16, plik("w16.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        // Leaves the whole test, not just this case: without a PDF reader the later cases would
        // have no text either.
        if (w.tekst.isNull())
            return;
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("ZESTAWIENIE WSZYSTKICH KSIĘGOWAŃ(TRANSAKCJI)"))) << w.tekst.toStdString();
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("KONTO ") + QString::fromLatin1(p.konto)));
        // This is the account's name, which Dane::konto() builds as "Konto " and the symbol.
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("Konto ") + QString::fromLatin1(p.konto)));
        // Finds a summary heading, then takes six amounts starting on the line below it: the
        // period's debit and credit, the accumulated pair and the balance pair. For March on 130
        // that is 7.00 and 0.00, then 10 + 20 + 7 = 37.00 and 5.00, then 37 - 5 = 32.00 and 0.00.
        // Spaces are allowed inside an amount as thousands separators.
        const QRegularExpression stopka(QStringLiteral("PODSUMOWANIE [^\\n]* : [^\\n]*\\n[^\\n]*?(-?[\\d ]+,\\d\\d(\\s+-?[\\d ]+,\\d\\d){5})"));
        QStringList znalezione;
        for (auto it = stopka.globalMatch(w.tekst); it.hasNext();)
            znalezione << it.next().captured(1).simplified();
        // Equal sizes are asserted, not just expected, since the loop below indexes both lists
        // together.
        ASSERT_EQ(znalezione.size(), p.stopki.size()) << w.tekst.toStdString();
        for (int i = 0; i < p.stopki.size(); ++i)
            EXPECT_TRUE(QRegularExpression(p.stopki[i]).match(znalezione[i]).hasMatch()) << znalezione[i].toStdString();
        EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
}

TEST_F(KontoTest, ATransactionsListWithoutItsPeriodLinePrintsNothing)
{
    const int konto = d.idKonta(QStringLiteral("130"));
    auto o = okno<TfrmTransakcjeKonta>(QStringLiteral("SELECT * FROM JV_TRANSAKCJE_KONTA(:KONTO,:KSIEG,:TYP_DOK)"), konto, -1);
    const Wynik w = drukuj(o.get(), o->query, {QString::number(konto), QStringLiteral("-1"), QStringLiteral("PARAMS_END")}, 16,
                           plik("w16b.pdf"));
    EXPECT_FALSE(w.podglad);
    EXPECT_EQ(responder.last().text, QStringLiteral("Wydruk W16: lista parametrów nie ma wiersza 2."));
}

TEST_F(KontoTest, EachMonthOfThePresentationIsFollowedByThatMonthsPostingsOnly)
{
    const int konto = d.idKonta(QStringLiteral("130"));
    auto o = okno<TfrmPrezentacjaKonto>(QStringLiteral("SELECT * FROM JV_PREZENTACJA_STAN_KONTO(:KONTO,:KSIEG,:TYP_DOK)"), konto, -1);
    const QStringList params{QString::number(konto), QStringLiteral("-1"), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END"),
                             QStringLiteral("Wszystkie dekrety")};
    const Wynik w = drukuj(o.get(), o->query, params, 5, plik("w5.pdf"));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("ZESTAWIENIE KSIĘGOWAŃ NA KONCIE %1").arg(testenv::kInstallationYear)))
        << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("KONTO 130")));
    // The month lines with the month's and accumulated turnovers, each followed by its postings.
    const int luty = int(w.tekst.indexOf(QRegularExpression(liczby({"20.00", "5.00", "30.00", "5.00"}))));
    // Both month lines are found by their turnovers, and their positions mark where February's and
    // March's postings have to lie.
    const int marzec = int(w.tekst.indexOf(QRegularExpression(liczby({"7.00", "0.00", "37.00", "5.00"}))));
    ASSERT_GE(luty, 0) << w.tekst.toStdString();
    // A missing March line gives -1 and fails here too, since luty is at least 0.
    ASSERT_GT(marzec, luty);
    const int druga = int(w.tekst.indexOf(QStringLiteral("Druga wpłata")));
    EXPECT_GT(druga, luty);
    EXPECT_LT(druga, marzec);
    EXPECT_GT(int(w.tekst.indexOf(QStringLiteral("Marcowa"))), marzec);
    // The document has three postings, but the one between 150 and 140 does not touch this
    // account.
    EXPECT_EQ(w.tekst.count(QStringLiteral("RK/1/02")), 2); // both February postings on 130
    EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
}

} // namespace
