// The computation of algorithm sets over a ledger: every value against a sum taken in the test
// straight from the posting rows.

#include "statements/czestawienia.h"
#include "statements/procedurki.h"
#include "statements/tdmz.h"

#include "testing/ksiegi.h"

#include <fb/query.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

sys::Decimal dec(const QString &t)
{
    return *sys::Decimal::parse(t);
}

// Debit and credit totals per account and period, read back from the posting rows (the rules'
// own postings included).
struct Obroty {
    std::map<QString, std::map<int, std::pair<sys::Decimal, sys::Decimal>>> konta;

    explicit Obroty(ksiegi::Ksiegi &k)
    {
        // Each row comes back as one string with its columns joined by spaces. COALESCE puts '-'
        // where a posting has no account on one side, so the amount stays the fourth part.
        for (const QString &w : k.wiersze(QStringLiteral(
                 "SELECT ID_OKRESU, COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA FROM JV_DEKRETY"))) {
            const QStringList p = w.split(QLatin1Char(' '));
            const int okres = p[0].toInt();
            const sys::Decimal kwota = dec(p[3]);
            if (p[1] != QLatin1String("-"))
                para(p[1], okres).first += kwota;
            if (p[2] != QLatin1String("-"))
                para(p[2], okres).second += kwota;
        }
    }
    std::pair<sys::Decimal, sys::Decimal> &para(const QString &konto, int okres)
    {
        // operator[] creates the account on first use. The period is emplaced with zeros at two
        // decimals, so the sums start from a set scale rather than from a default-built Decimal.
        auto &m = konta[konto];
        auto it = m.find(okres);
        if (it == m.end())
            it = m.emplace(okres, std::pair{sys::Decimal(0, 2), sys::Decimal(0, 2)}).first;
        return it->second;
    }
    // One column of the side codes for an account: periods od..do, netted or one side.
    sys::Decimal kolumna(const QString &konto, const QString &kod, int okres) const
    {
        // Suppose period 1 has 100 debit and 30 credit, and period 2 has 90 credit. For okres 2,
        // MM gives 90, NW 100, NM 120, SW 70 (periods 0 to 1), KW 0 and KM 20, since 100 - 120 is
        // -20. An account without postings gives zero.
        const auto it = konta.find(konto);
        if (it == konta.end())
            return sys::Decimal(0, 2);
        auto suma = [&](int od, int doo, bool wn) {
            sys::Decimal s(0, 2);
            for (const auto &[o, p] : it->second)
                if (o >= od && o <= doo)
                    s += wn ? p.first : p.second;
            return s;
        };
        // The balance lands on one side: a debit surplus under a W code, a credit surplus, turned
        // positive, under the other. The opposite side gets zero, not a negative amount.
        auto netto = [&](int od, int doo, bool wn) {
            const sys::Decimal r = suma(od, doo, true) - suma(od, doo, false);
            const sys::Decimal zero(0, 2);
            return wn ? (r > zero ? r : zero) : (r < zero ? -r : zero);
        };
        const bool wn = kod.endsWith(QLatin1Char('W'));
        if (kod == QLatin1String("MW") || kod == QLatin1String("MM") || kod == QLatin1String("RW") || kod == QLatin1String("RM"))
            return suma(okres, okres, wn);
        if (kod.startsWith(QLatin1Char('N')))
            return suma(0, okres, wn);
        if (kod.startsWith(QLatin1Char('S')))
            return netto(0, okres - 1, wn);
        if (kod.startsWith(QLatin1Char('K')))
            return netto(0, okres, wn);
        // Reached by whatever code matched nothing above, so a code such as XX must not be passed
        // in; its expected value is written by hand in the test.
        return netto(0, 0, wn); // BW, BM
    }
    sys::Decimal suma(const std::set<QString> &kontaMaski, const QString &kod, int okres) const
    {
        // Balances are netted per account before they are added, so accounts do not offset one
        // another: a debit balance of 50 on 401-12 and a credit balance of 20 on 401-13 make KW 50
        // and KM 20, not KW 30.
        sys::Decimal s(0, 2);
        for (const QString &konto : kontaMaski)
            s += kolumna(konto, kod, okres);
        return s;
    }
};

// A third at four decimals, halves away from zero.
sys::Decimal trzecia(const sys::Decimal &d)
{
    // Works on the integer mantissa: 2.00 becomes 20000, q is 6666 and r is 2, and since 2 * 2 >=
    // 3 the result goes up to 0.6667. 1.00 leaves r at 1 and stays 0.3333. For a negative amount r
    // is zero or negative as well, hence the absolute value and the step of -1.
    const std::int64_t m = d.rescaled(4).mantissa();
    const std::int64_t q = m / 3, r = m % 3;
    return sys::Decimal(q + (2 * (r < 0 ? -r : r) >= 3 ? (m < 0 ? -1 : 1) : 0), 4);
}

// Writes one algorithm set as plain rows and runs the computation over it, so formulas and
// components can be stored that the editors would refuse. It keeps a reference to the ledger,
// which must outlive it.
class Zestaw {
public:
    Zestaw(ksiegi::Ksiegi &k, int id) : m_k(k), m_id(id)
    {
        k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (?, ?, 'TEST')"), {id, id});
    }
    int algorytm(const QString &symbol, const QString &wzor)
    {
        // Set 50 gets the IDs 5001, 5002 and so on, set 51 starts at 5101; 100 algorithms fit
        // before two neighbouring sets would meet.
        const int id = ++m_ostatni + m_id * 100;
        m_k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, WZOR) VALUES (?, ?, ?, ?, ?)"),
                {id, m_id, symbol, symbol, wzor});
        return id;
    }
    void konto(int alg, const QString &skladnik, const QString &maska, const QString &strona)
    {
        m_k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, STRONA) "
                               "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?)"),
                {alg, skladnik, maska, strona});
    }
    void podalgorytm(int alg, const QString &skladnik, const QString &symbol)
    {
        // The reference is the symbol as text, not an ID, so it may name an algorithm that is
        // added later or does not exist at all.
        m_k.sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, ALGORYTM_SKLADOWY) "
                               "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?)"),
                {alg, skladnik, symbol});
    }
    // As a statement window opens the set before computing it.
    int wylicz(int okres, int ksiegowany = 2)
    {
        fb::Query *q = DMZ->queAlgorytm;
        // queAlgorytm is shared through DMZ and may still be open from the previous run, so it is
        // closed before its text changes. Entry 0 of the text stays as it is.
        q->close();
        q->sql()[1] = QStringLiteral(" where ID_TYP =%1").arg(m_id);
        // The order matters to the results: an algorithm can use only values already computed, so
        // A004 finds A001 and A002 while A005 does not find A006.
        q->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
        q->open();
        q->last();
        return zestawienia::iWyliczAlgorytmy(1, okres, ksiegowany);
    }

private:
    ksiegi::Ksiegi &m_k;
    int m_id;
    int m_ostatni = 0;
};

// A few hundred postings over the fixture's chart in periods 1 to 3, from a fixed sequence.
void ksieguj(ksiegi::Ksiegi &k)
{
    const QString konta[] = {QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("401-12"),
                             QStringLiteral("401-13"), QStringLiteral("490"), QStringLiteral("990")};
    // A linear congruential generator with a fixed seed. Unsigned overflow wraps by definition,
    // and the high bits are taken because the low bits of such a sequence repeat quickly.
    unsigned x = 12345;
    auto los = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int okres = 1; okres <= 3; ++okres) {
        for (int d = 0; d < 4; ++d) {
            const int dok = k.dokument(okres);
            for (int lp = 1; lp <= 20; ++lp) {
                const QString &wn = konta[los(6)];
                QString ma = konta[los(6)];
                if (ma == wn)
                    ma = konta[(los(5) + 1) % 6];
                // The second part is padded to two digits: 7 becomes .07, where without the
                // padding it would read as 70 hundredths.
                const QString kwota = QStringLiteral("%1.%2").arg(los(100000)).arg(los(100), 2, 10, QLatin1Char('0'));
                k.dekret(dok, lp, wn, ma, kwota);
            }
        }
    }
}

TEST(Obliczenia, EveryValueIsTheSumOfItsPostings)
{
    ksiegi::Ksiegi k;
    CZestawienia modul;
    ksieguj(k);
    // Reads the rows once, so it must come after ksieguj; the period loop below takes its expected
    // figures from this copy.
    const Obroty obroty(k);

    // Which accounts each mask takes, written out by hand.
    const std::set<QString> k130{QStringLiteral("130")}, k201{QStringLiteral("201")},
        k401{QStringLiteral("401-12"), QStringLiteral("401-13")}, k40113{QStringLiteral("401-13")},
        kWszystkie{QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("401-12"), QStringLiteral("401-13"),
                   QStringLiteral("490"), QStringLiteral("990"), QStringLiteral("501-12")},
        k4{QStringLiteral("401-12"), QStringLiteral("401-13"), QStringLiteral("490")};

    Zestaw z(k, 50);
    int a = z.algorytm(QStringLiteral("A001"), QStringLiteral("K001-K002"));
    z.konto(a, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
    z.konto(a, QStringLiteral("K002"), QStringLiteral("201"), QStringLiteral("KM"));
    a = z.algorytm(QStringLiteral("A002"), QStringLiteral("K001+K002*2"));
    // A mask works as a prefix, so 401 takes 401-12 and 401-13; the star in 4*1-13 stands in for
    // the 0, which leaves only 401-13.
    z.konto(a, QStringLiteral("K001"), QStringLiteral("401"), QStringLiteral("NW"));
    z.konto(a, QStringLiteral("K002"), QStringLiteral("4*1-13"), QStringLiteral("MM"));
    a = z.algorytm(QStringLiteral("A003"), QStringLiteral("S(1,4)/3"));
    z.konto(a, QStringLiteral("K001"), QStringLiteral("1"), QStringLiteral("SW"));
    z.konto(a, QStringLiteral("K002"), QStringLiteral("2"), QStringLiteral("SM"));
    z.konto(a, QStringLiteral("K003"), QStringLiteral("4"), QStringLiteral("MW"));
    z.konto(a, QStringLiteral("K004"), QStringLiteral("4"), QStringLiteral("RM"));
    a = z.algorytm(QStringLiteral("A004"), QStringLiteral("K001+K002"));
    z.podalgorytm(a, QStringLiteral("K001"), QStringLiteral("A001"));
    z.podalgorytm(a, QStringLiteral("K002"), QStringLiteral("A002"));
    // A later symbol is not computed yet.
    a = z.algorytm(QStringLiteral("A005"), QStringLiteral("K001+1"));
    z.podalgorytm(a, QStringLiteral("K001"), QStringLiteral("A006"));
    a = z.algorytm(QStringLiteral("A006"), QStringLiteral("K001-K002"));
    z.konto(a, QStringLiteral("K001"), QStringLiteral("*"), QStringLiteral("NW"));
    z.konto(a, QStringLiteral("K002"), QStringLiteral("*"), QStringLiteral("NM"));
    // Faults: each algorithm counts 0 (or without the faulty part) and the run goes on.
    a = z.algorytm(QStringLiteral("A007"), QStringLiteral("K001/(K002"));
    // K001/(K002 has 10 characters, so the missing bracket is reported at 11, one past the end.
    z.konto(a, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("RW"));
    a = z.algorytm(QStringLiteral("A008"), QStringLiteral("K001+5"));
    z.konto(a, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("XX"));
    a = z.algorytm(QStringLiteral("A009"), QStringLiteral("K001/K002"));
    // K002 has no component and counts as 0; the division is reported at character 5, the slash.
    z.konto(a, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
    a = z.algorytm(QStringLiteral("A010"), QStringLiteral("K001+K002+K003+K004+K005+K006"));
    z.konto(a, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("BW"));
    z.konto(a, QStringLiteral("K002"), QStringLiteral("130"), QStringLiteral("BM"));
    z.konto(a, QStringLiteral("K003"), QStringLiteral("201"), QStringLiteral("SW"));
    z.konto(a, QStringLiteral("K004"), QStringLiteral("201"), QStringLiteral("NM"));
    z.konto(a, QStringLiteral("K005"), QStringLiteral("990"), QStringLiteral("KW"));
    z.konto(a, QStringLiteral("K006"), QStringLiteral("990"), QStringLiteral("KM"));

    // Symbols that are no numbers: named, the rest of the algorithm counts as far as it can.
    a = z.algorytm(QStringLiteral("A011"), QStringLiteral("K001+K002+7"));
    z.konto(a, QStringLiteral("K1x0"), QStringLiteral("130"), QStringLiteral("KW"));
    z.podalgorytm(a, QStringLiteral("K002"), QStringLiteral("Abc"));
    z.algorytm(QStringLiteral("Axyz"), QStringLiteral("1"));

    // Period 1 has only period 0 before it, while period 3 has earlier turnover to carry. Both
    // passes expect the same list of faults, so a run must start with an empty bledyObliczen.
    for (int okres : {1, 3}) {
        SCOPED_TRACE(okres);
        ASSERT_EQ(z.wylicz(okres), 1);
        // A missing key also reads as 0, so v(7) and v(9) hold whether the faulty algorithm stored
        // zero or nothing.
        auto v = [&](int n) { return DMZ->WartosciAlgorytmow.value(n, sys::Decimal(0, 4)); };
        auto s = [&](const std::set<QString> &m, const char *kod) {
            return obroty.suma(m, QString::fromLatin1(kod), okres);
        };
        const sys::Decimal a1 = s(k130, "KW") - s(k201, "KM");
        const sys::Decimal a2 = s(k401, "NW") + s(k40113, "MM") * sys::Decimal(2, 0);
        EXPECT_EQ(v(1), a1);
        EXPECT_EQ(v(2), a2);
        EXPECT_EQ(v(3), trzecia(s(k130, "SW") + s(k201, "SM") + s(k4, "MW") + s(k4, "RM")));
        EXPECT_EQ(v(4), a1 + a2);
        EXPECT_EQ(v(5), dec(QStringLiteral("1")));
        EXPECT_EQ(v(6), s(kWszystkie, "NW") - s(kWszystkie, "NM"));
        EXPECT_EQ(v(7), sys::Decimal(0, 4));
        EXPECT_EQ(v(8), dec(QStringLiteral("5")));
        EXPECT_EQ(v(9), sys::Decimal(0, 4));
        EXPECT_EQ(v(10), s(k130, "BW") + s(k130, "BM") + s(k201, "SW") + s(k201, "NM") + s({QStringLiteral("990")}, "KW") +
                             s({QStringLiteral("990")}, "KM"));
        // The K002 entry of A011 comes before the K1x0 one, though K1x0 was inserted first.
        EXPECT_EQ(DMZ->bledyObliczen,
                  (QStringList{QStringLiteral("Wzór A007, znak 11: brak nawiasu zamykającego"),
                               QStringLiteral("A008: Błędna nazwa pola STRONA!! XX (składnik K001)"),
                               QStringLiteral("Wzór A009, znak 5: dzielenie przez zero"),
                               QStringLiteral("Nieprawidłowy symbol algorytmu : A011 (składnik K002 wskazuje \"Abc\")"),
                               QStringLiteral("Nieprawidłowy symbol algorytmu : A011 (składnik \"K1x0\")"),
                               QStringLiteral("Nieprawidłowy symbol algorytmu : Axyz")}));
        // Both K001 and K002 count as 0 in A011, which leaves the 7.
        EXPECT_EQ(v(11), dec(QStringLiteral("7")));
    }

    // A set without algorithms computes nothing.
    Zestaw pusty(k, 51);
    // The loop above left values in the shared map, so the check after this one also shows that a
    // run over an empty set clears them.
    EXPECT_EQ(pusty.wylicz(3), 0);
    EXPECT_TRUE(DMZ->WartosciAlgorytmow.isEmpty());
}

} // namespace
