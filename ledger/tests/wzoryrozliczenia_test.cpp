// The cost-allocation expressions and account patterns: what the check refuses, what an
// expression is worth, and which accounts a pattern takes and builds.

#include "ledger/admin/wzoryrozliczenia.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenie;

// The text is read with a decimal point whatever the locale, then held to two places; "-6" gives
// -6.00.
sys::Decimal zl(const char *s) { return sys::Decimal::fromDouble(QByteArray(s).toDouble(), 2); }

TEST(WzoryRozliczenia, TheCheckRefusesWithTheFirstFailure)
{
    struct Przypadek {
        const char *wzor;
        int pozycji;
        const char *blad;
    };
    // An empty blad means the expression is accepted. That includes an empty expression, a bare
    // number, a trailing sign and K0: with 3 positions K4 is refused as above the range, but K0 is
    // not. Characters in messages are counted from 1, so the '*' of "K1*2" is at position 3. In
    // S(9,4) both checks fail, 4 > 3 and 9 > 4, and the message is that of the second.
    const Przypadek przypadki[] = {
        {"K1+K2-K3", 3, ""},
        {"S(1,3)", 3, ""},
        {"", 3, ""},
        {"12", 3, ""},
        {"K1+", 3, ""},
        {"K0", 3, ""},
        {" K1 + K2 ", 3, ""},
        {"K4", 3, "Wartość pola przekracza zakres zmiennych"},
        {"K1*2", 3, "Znaleziono niedozwolony znak '*' na pozycji nr 3 S!"},
        {"KS", 3, "Niepoprawny format kwoty"},
        {"S(3,1)", 3, "Wartość początkowa sumy nie może być większa od końcowej"},
        {"S(1,4)", 3, "Wartość końcowa sumy z poza zakresu danych"},
        // Of several failures of one sum the last one checked speaks.
        {"S(4,1)", 3, "Wartość początkowa sumy nie może być większa od końcowej"},
        {"S(4,9)", 3, "Wartość końcowa sumy z poza zakresu danych"},
        {"S(9,4)", 3, "Wartość początkowa sumy nie może być większa od końcowej"},
        {"S(1,2", 3, "Niepoprawna kolejność przecinków i nawiasów!"},
        {"S((1,2)", 3, "Niepoprawna ilość przecinków, bądź nawiasów "},
        {"S(,2)", 3, "Niepoprawna kolejność przecinków i nawiasów!"},
        {"S(K,2)", 3, "Niepoprawny format kwoty"},
        {"-K1", 3, "Brak składnika przed znakiem '-'."},
        {"K1+-K2", 3, "Brak składnika przed znakiem '-'."},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wzor);
        EXPECT_EQ(sSprawdzWzor(QString::fromUtf8(p.wzor), p.pozycji), QString::fromUtf8(p.blad));
    }
}

TEST(WzoryRozliczenia, AnExpressionIsWorthItsVariablesLeftToRight)
{
    const QHash<int, sys::Decimal> k{{1, zl("100.00")}, {2, zl("30.50")}, {3, zl("0.50")}};
    // A variable that is not in the table is worth 0.00.
    auto zmienna = [&](int n) { return k.value(n, sys::Decimal(0, 2)); };
    struct Przypadek {
        const char *wzor, *oper;
        double operand, wartosc;
    };
    // K1+K2-K3 is 100.00 + 30.50 - 0.50 = 130, and S(1,3) adds all three to 131. A sum whose start
    // is past its end is worth 0. The operation is applied to the finished sum: "/" with 4 gives
    // 25, while "brak" ignores the operand.
    const Przypadek przypadki[] = {
        {"K1+K2-K3", "brak", 1, 130.0},
        {"S(1,3)", "brak", 1, 131.0},
        {"S(3,1)", "brak", 1, 0},
        {"K1", "/", 4, 25.0},
        {"K1", "brak", 4, 100.0},
        {"K1", "*", 0, 100.0},  // a NULL operand reaches here as 1.0, a 0 one leaves the sum
        {"K1", "*", 2, 200.0},
        {"12", "brak", 1, 0},
        {"K1+", "brak", 1, 100.0},
        {"K0", "brak", 1, 0},
        {"", "*", 3, 0},
        {" K1 - K 2", "brak", 1, 69.5},  // what the check accepts is read the same, spaces or not
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wzor);
        EXPECT_DOUBLE_EQ(dObliczWzor(QString::fromUtf8(p.wzor), QString::fromUtf8(p.oper), p.operand, zmienna), p.wartosc);
    }
}

TEST(WzoryRozliczenia, PatternsTakeAndBuildAccounts)
{
    // The same account and pattern go to two functions with different rules: wskaznik is the
    // answer expected from bKontoWskaznikaPasuje, wejscie the one from bARKSprawdzKONTO.
    struct Przypadek {
        const char *nazwa, *konto, *wzor;
        bool wskaznik, wejscie;
    };
    // For the first function a star stands for any character and letters are compared as they are,
    // so 501-12 does not fit 501-EF. For the second, letters stand for the account's characters
    // and the lengths must agree, so 501-1 and 501-123 are refused. A case with an empty name is
    // known by the account and pattern in its trace.
    const Przypadek przypadki[] = {
        {"stars match any character", "501", "5**", true, true},
        {"past the pattern nothing is compared", "599-01", "5**", true, false},
        {"letters take the account's characters", "501-12", "501-EF", false, true},
        {"", "501-99", "501-EF", false, true},
        {"the account is as long as the pattern", "501-1", "501-EF", false, false},
        {"", "501-123", "501-EF", false, false},
        {"another synthetic account", "502-12", "501-EF", false, false},
        {"stars are dropped from the input pattern", "501-01", "5**-01", true, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + " / " + p.wzor + " " + p.nazwa);
        EXPECT_EQ(bKontoWskaznikaPasuje(QString::fromUtf8(p.konto), QString::fromUtf8(p.wzor)), p.wskaznik);
        EXPECT_EQ(bARKSprawdzKONTO(QString::fromUtf8(p.konto), QString::fromUtf8(p.wzor)), p.wejscie);
    }
    // A letter is replaced by the account's character at the letter's place: E is the fifth and F
    // the sixth, which in 501-12 are 1 and 2. Other characters are kept, so a pattern without
    // letters comes back unchanged.
    EXPECT_EQ(sKontoWyjsciowe(QStringLiteral("501-12"), QStringLiteral("401-EF")), QStringLiteral("401-12"));
    EXPECT_EQ(sKontoWyjsciowe(QStringLiteral("501-12"), QStringLiteral("401")), QStringLiteral("401"));
    // The letter table has Q before P.
    const QString dlugie = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    // The account is the alphabet itself, so the result tells which place was read: P takes the
    // 17th character and Q the 16th.
    EXPECT_EQ(sKontoWyjsciowe(dlugie, QStringLiteral("P")), QStringLiteral("Q"));
    EXPECT_EQ(sKontoWyjsciowe(dlugie, QStringLiteral("Q")), QStringLiteral("P"));
    // A letter past the account's end is dropped.
    EXPECT_EQ(sKontoWyjsciowe(QStringLiteral("501"), QStringLiteral("401-EF")), QStringLiteral("401-"));
}

TEST(WzoryRozliczenia, OperationTypesReadTheirColumn)
{
    // The eight amounts all differ, so a type that reads a neighbouring column gives a wrong
    // figure.
    WierszKonta w{zl("1"), zl("2"), zl("10"), zl("4"), zl("5"), zl("6"), zl("7"), zl("8")};
    struct Przypadek {
        const char *typ, *kwota;
    };
    // The first eight types each return one field in the row's order. RW matches MW less MM, 10 -
    // 4 = 6, and RM is the same with the sign turned. BR and the unknown XX give 0.
    const Przypadek przypadki[] = {{"BW", "1"}, {"BM", "2"},  {"MW", "10"}, {"MM", "4"}, {"NW", "5"}, {"NM", "6"},
                                   {"KW", "7"}, {"KM", "8"},  {"RW", "6"},  {"RM", "-6"}, {"BR", "0"}, {"XX", "0"}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.typ);
        EXPECT_EQ(dWartoscKolumny(w, QString::fromUtf8(p.typ)), zl(p.kwota));
    }
}

} // namespace
