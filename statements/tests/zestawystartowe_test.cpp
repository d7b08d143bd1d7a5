// The balance sheet and the profit and loss account a new company database starts with: their
// algorithms, bindings and template rows as seeded, and over a ledger of a few hundred postings
// on every account they read, every algorithm against a computation made here from the posting
// rows by masks and sides, and the balance sheet balancing.

#include "statements/czestawienia.h"
#include "statements/procedurki.h"
#include "statements/tdmz.h"

#include "testing/ksiegi.h"

#include <fb/query.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

using ksiegi::Ksiegi;

// The parse result is dereferenced at once, so the text has to be a plain number, as the amounts
// in KWOTA are.
sys::Decimal dec(const QString &t)
{
    return *sys::Decimal::parse(t);
}

// Works on the seeded tables alone, with no postings. The counts pin the extent of the seed, the
// joins its consistency, and the loop puts each formula through the program's own syntax check.
TEST(ZestawyStartowe, TheSeededSetsBindingsAndTemplateRows)
{
    Ksiegi k;
    CZestawienia modul;
    // wiersze gives one text per row with the columns joined by a blank, so "5 126" reads as set 5
    // holding 126 algorithms.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_TYP, COUNT(*) FROM ZE_ALGORYTM GROUP BY ID_TYP ORDER BY 1")),
              (QStringList{QStringLiteral("5 126"), QStringLiteral("7 48")}));
    // Every binding of the list, with its identifier; position 30 takes the row 31 had twice,
    // 25 and 28 algorithms of their own.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR")).toInt(), 114);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT P.ID, P.POZYCJA, A.SYMBOL FROM ZE_BILANS_PAR P JOIN ZE_ALGORYTM A ON A.ID = P.ID_ALGORYTMU "
                                       "WHERE P.ID IN (38, 160, 187, 188, 263, 264, 265, 272) ORDER BY P.ID")),
              (QStringList{QStringLiteral("38 9 A609"), QStringLiteral("160 1 A695"), QStringLiteral("187 30 A680"),
                           QStringLiteral("188 31 A631"), QStringLiteral("263 148 A841"), QStringLiteral("264 149 A842"),
                           QStringLiteral("265 147 A840"), QStringLiteral("272 156 A850")}));
    // As many distinct algorithms as there are bindings, 114 of each, means that no algorithm is
    // bound twice.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(DISTINCT ID_ALGORYTMU) FROM ZE_BILANS_PAR")).toInt(), 114)
        << "no algorithm serves two positions";
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_BILANS_PAR P JOIN ZE_ALGORYTM A ON A.ID = P.ID_ALGORYTMU "
                                       "WHERE A.ID_TYP <> 5")).toInt(),
              0);
    // A step of 0 reads the generator without moving it. It has to stand at 272 or above, the
    // highest identifier sampled above, or a new binding could be given a number already taken.
    EXPECT_GE(k.wartosc(QStringLiteral("SELECT GEN_ID(GEN_ZE_BILANS_PAR_ID, 0) FROM RDB$DATABASE")).toInt(), 272);
    // The sum counts the rows whose two algorithms are the same. Being equal to the row count, 48
    // of 48 and 121 of 121, it also shows that neither column is null, since a null comparison
    // would add 0.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID_SZABLONU, COUNT(*), SUM(IIF(ID_ALG1 = ID_ALG2, 1, 0)) FROM ZE_SZABLONY_WIERSZE "
                                       "GROUP BY 1 ORDER BY 1")),
              (QStringList{QStringLiteral("2 48 48"), QStringLiteral("4 121 121")}));
    // Checking ID_ALG1 is enough here, because the query above has shown ID_ALG2 to be equal to it
    // in each row.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE R JOIN ZE_SZABLONY S ON S.ID = R.ID_SZABLONU "
                                       "JOIN ZE_ALGORYTM A ON A.ID = R.ID_ALG1 WHERE A.ID_TYP <> S.ID_TYPU")).toInt(),
              0);
    // Every formula well formed, within its column, over components it has; every
    // sub-algorithm of the same set and of a lower symbol.
    for (const QString &w : k.wiersze(QStringLiteral("SELECT ID_TYP, SYMBOL, WZOR FROM ZE_ALGORYTM ORDER BY ID"))) {
        // The formula is the third part of the split, which holds as long as no formula contains a
        // blank; one that did would be cut there and checked only in part.
        const QStringList p = w.split(QLatin1Char(' '));
        EXPECT_EQ(zestawienia::iSprawdzWzor(p.value(2)), 1) << w.toStdString();
        EXPECT_LE(p.value(2).size(), 33) << w.toStdString();
    }
    // Requiring a lower symbol rules out cycles: A600 may serve A609 but not the reverse. It also
    // means that a pass in ascending symbol order meets a sub-algorithm before the algorithm that
    // uses it.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM_SKLAD S JOIN ZE_ALGORYTM A ON A.ID = S.ID_ALGORYTMU "
                                       "WHERE S.ALGORYTM_SKLADOWY IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZE_ALGORYTM B WHERE "
                                       "B.ID_TYP = A.ID_TYP AND B.SYMBOL = S.ALGORYTM_SKLADOWY AND B.SYMBOL < A.SYMBOL)")).toInt(),
              0);
    // A component that names an account must also say which side to read, and its mask is a plain
    // beginning of a symbol, without an asterisk.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM_SKLAD WHERE NAZWA_WYSWIETLANA IS NOT NULL AND "
                                       "(STRONA IS NULL OR POSITION('*' IN NAZWA_WYSWIETLANA) > 0)")).toInt(),
              0);
}

// Per account and period: debit and credit totals of the posting rows.
struct Ksiega {
    // The outer key is the account symbol, the inner one the period, with 0 for the opening
    // balance; first is debit, second is credit. An account without postings has no entry.
    std::map<QString, std::map<int, std::pair<sys::Decimal, sys::Decimal>>> konta;

    explicit Ksiega(Ksiegi &k)
    {
        // A posting may lack one side. The '-' put in its place keeps four parts in each row, so
        // p[3] is the amount whichever side is absent.
        for (const QString &w : k.wiersze(QStringLiteral("SELECT ID_OKRESU, COALESCE(NAZWA_WN, '-'), COALESCE(NAZWA_MA, '-'), KWOTA FROM JV_DEKRETY"))) {
            const QStringList p = w.split(QLatin1Char(' '));
            const int o = p[0].toInt();
            // Hands back a reference into the nested map, creating the period's pair on first use.
            // A std::map keeps its references valid on insertion, so adding through it is sound.
            auto para = [&](const QString &konto) -> std::pair<sys::Decimal, sys::Decimal> & {
                auto &m = konta[konto];
                auto it = m.find(o);
                if (it == m.end())
                    it = m.emplace(o, std::pair{sys::Decimal(0, 2), sys::Decimal(0, 2)}).first;
                return it->second;
            };
            // A row with both accounts adds one amount to the debit of the first and the credit of
            // the second, which is why the whole ledger balances.
            if (p[1] != QLatin1String("-"))
                para(p[1]).first += dec(p[3]);
            if (p[2] != QLatin1String("-"))
                para(p[2]).second += dec(p[3]);
        }
    }
    // One side code's value of an account up to the period.
    sys::Decimal wartosc(const QString &konto, const QString &kod, int okres) const
    {
        // at() throws for an account that has no postings; suma below passes only symbols it takes
        // from konta itself.
        const auto &m = konta.at(konto);
        // Both ends of the period range count: 0 to 3 takes the opening balance and three months,
        // 0 to 0 the opening balance alone.
        auto suma = [&](int od, int doo, bool wn) {
            sys::Decimal s(0, 2);
            for (const auto &[o, p] : m)
                if (o >= od && o <= doo)
                    s += wn ? p.first : p.second;
            return s;
        };
        // A net balance lies on one side only. Debits of 100 against credits of 130 give r = -30,
        // so the debit side reads 0 and the credit side 30.
        auto netto = [&](int od, int doo, bool wn) {
            const sys::Decimal r = suma(od, doo, true) - suma(od, doo, false), zero(0, 2);
            return wn ? (r > zero ? r : zero) : (r < zero ? -r : zero);
        };
        // The code's last letter picks the side and its first the kind of value: N for gross
        // totals up to the period, K for the net balance up to it, B for the net opening balance.
        const bool wn = kod.endsWith(QLatin1Char('W'));
        if (kod.startsWith(QLatin1Char('N')))
            return suma(0, okres, wn);
        if (kod.startsWith(QLatin1Char('K')))
            return netto(0, okres, wn);
        if (kod.startsWith(QLatin1Char('B')))
            return netto(0, 0, wn);
        // An unexpected code marks the test as failed without stopping it; the zero just lets the
        // sum go on.
        ADD_FAILURE() << "a side the seeds do not use: " << kod.toStdString();
        return sys::Decimal(0, 2);
    }
    // The sum over the posted accounts whose symbol begins with the mask (as the mask test
    // reads it: a shorter account padded with '-').
    sys::Decimal suma(const QString &maska, const QString &kod, int okres) const
    {
        sys::Decimal s(0, 2);
        for (const auto &[konto, m] : konta) {
            QString k = konto;
            // The padding lets a mask that ends in a dash take in the synthetic account too: for
            // the mask "201-" the account "201" becomes "201-" and matches, while for "201-1" it
            // becomes "201--" and does not.
            while (k.size() < maska.size())
                k += QLatin1Char('-');
            if (k.startsWith(maska))
                s += wartosc(konto, kod, okres);
        }
        return s;
    }
};

// Builds accounts for the seeded masks, posts random amounts between them, then computes each set
// twice: by the program through DMZ and by policz from the posting totals. The two must agree
// algorithm by algorithm, and for set 5 the totals of both sides must meet as well.
TEST(ZestawyStartowe, OverALedgerEveryAlgorithmAgreesTheBalanceSheetBalancesAndTheResultsMeet)
{
    Ksiegi k;
    CZestawienia modul;
    // An account for every mask the seeds read (an analytic one under its synthetic one where
    // the mask names one), then postings between them in the opening balance and three months.
    QStringList konta;
    // Holds the symbols already in the chart, so that dodaj creates none of them a second time.
    std::set<QString> istniejace;
    for (const QString &w : k.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT")))
        istniejace.insert(w);
    auto dodaj = [&](const QString &symbol) {
        if (istniejace.count(symbol))
            return;
        // For "201-1" d is 3 and the parent "201" is created first, because the new account needs
        // its identifier. Without a dash d is -1 and the account is made with parent 0.
        const int d = int(symbol.indexOf(QLatin1Char('-')));
        if (d > 0 && !istniejace.count(symbol.left(d))) {
            k.konto(symbol.left(d));
            istniejace.insert(symbol.left(d));
        }
        k.konto(symbol, d > 0 ? k.idKonta(symbol.left(d)) : 0);
        istniejace.insert(symbol);
    };
    for (const QString &maska : k.wiersze(QStringLiteral("SELECT DISTINCT NAZWA_WYSWIETLANA FROM ZE_ALGORYTM_SKLAD WHERE NAZWA_WYSWIETLANA IS NOT NULL"))) {
        // A short beginning stands for a synthetic account of three digits under it.
        const QString symbol = maska.size() < 3 ? maska + QString(3 - maska.size(), QLatin1Char('1')) : maska;
        // By this point a mask of "4" has become the account "411" and "40" has become "401";
        // longer masks are taken as they are.
        dodaj(symbol);
        konta << symbol;
    }
    // Two masks can lead to one account, as "4" and "411" do; left twice in the list, it would be
    // drawn twice as often.
    konta.removeDuplicates();
    // With a fixed seed std::mt19937 yields the same numbers on every run, so a failure can be
    // repeated.
    std::mt19937 los(20100331);
    for (int okres = 0; okres <= 3; ++okres) {
        const int d = k.dokument(okres);
        for (int lp = 1; lp <= 75; ++lp) {
            const QString wn = konta[int(los() % konta.size())], ma = konta[int(los() % konta.size())];
            // Skips a posting from an account to itself. Its number lp stays unused, so a period
            // may hold fewer than 75 rows.
            if (wn == ma)
                continue;
            // The whole part runs from 1 to 90000, so no amount is zero; the second number is
            // padded to two digits, 7 giving ".07" and not ".7".
            k.dekret(d, lp, wn, ma, QStringLiteral("%1.%2").arg(los() % 90000 + 1).arg(los() % 100, 2, 10, QLatin1Char('0')));
        }
    }
    // Built after the last posting, since the constructor reads the table once and keeps the
    // totals.
    const Ksiega ksiega(k);

    // Either podalgorytm is given or maska and strona are; the query below writes '-' for whatever
    // is absent.
    struct Skladnik {
        QString maska, strona, podalgorytm;
    };
    struct Alg {
        QString wzor;
        std::map<int, Skladnik> skladniki;
    };
    for (const int zestaw : {5, 7}) {
        SCOPED_TRACE(zestaw);
        std::map<QString, Alg> alg;
        // The join returns a row per component, so symbol and formula repeat and are simply stored
        // again. An algorithm enters the map through its components, and policz needs to find it
        // there.
        for (const QString &w : k.wiersze(QStringLiteral("SELECT A.SYMBOL, A.WZOR, S.SKLADNIK, COALESCE(S.NAZWA_WYSWIETLANA, '-'), "
                                                         "COALESCE(S.STRONA, '-'), COALESCE(S.ALGORYTM_SKLADOWY, '-') FROM ZE_ALGORYTM A "
                                                         "JOIN ZE_ALGORYTM_SKLAD S ON S.ID_ALGORYTMU = A.ID WHERE A.ID_TYP = ?"),
                                          {zestaw})) {
            const QStringList p = w.split(QLatin1Char(' '));
            Alg &a = alg[p[0]];
            a.wzor = p[1];
            // Drops the leading letter to get the number the formula uses: "K012" becomes 12.
            a.skladniki[p[2].mid(1).toInt()] = {p[3], p[4], p[5]};
        }
        // The values here: a formula is sums of component ranges or single components joined by
        // + and -, as the seeds write them.
        std::map<QString, sys::Decimal> oczekiwane;
        // Follows sub-algorithms by recursion and keeps each result, so one that is used several
        // times is worked out once. It ends because a sub-algorithm has a lower symbol than its
        // user.
        std::function<sys::Decimal(const QString &)> policz = [&](const QString &symbol) -> sys::Decimal {
            if (auto it = oczekiwane.find(symbol); it != oczekiwane.end())
                return it->second;
            const Alg &a = alg.at(symbol);
            auto skladnik = [&](int n) {
                const Skladnik &s = a.skladniki.at(n);
                return s.podalgorytm != QLatin1String("-") ? policz(s.podalgorytm) : ksiega.suma(s.maska, s.strona, 3).rescaled(4);
            };
            sys::Decimal v(0, 4);
            // Group 1 is the sign, 2 and 3 the ends of a range, 4 a single component.
            // "S(1,3)-K005" thus adds components 1, 2 and 3 and takes away component 5.
            static const QRegularExpression wyraz(QStringLiteral("([+-]?)(?:S\\((\\d+),(\\d+)\\)|K(\\d{3}))"));
            auto it = wyraz.globalMatch(a.wzor);
            while (it.hasNext()) {
                const auto m = it.next();
                sys::Decimal czesc(0, 4);
                if (m.captured(4).isEmpty())
                    for (int n = m.captured(2).toInt(); n <= m.captured(3).toInt(); ++n)
                        czesc += skladnik(n);
                else
                    czesc = skladnik(m.captured(4).toInt());
                // The first term usually has no sign; anything but a minus adds.
                v = m.captured(1) == QLatin1String("-") ? v - czesc : v + czesc;
            }
            return oczekiwane[symbol] = v;
        };
        fb::Query *q = DMZ->queAlgorytm;
        q->close();
        q->sql()[1] = QStringLiteral(" where ID_TYP =%1").arg(zestaw);
        q->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
        q->open();
        // ASSERT and not EXPECT: the comparisons below mean nothing if the calculation did not
        // succeed.
        ASSERT_EQ(zestawienia::iWyliczAlgorytmy(1, 3, 2), 1);
        EXPECT_TRUE(DMZ->bledyObliczen.isEmpty()) << DMZ->bledyObliczen.join(QLatin1Char('|')).toStdString();
        for (const QString &w : k.wiersze(QStringLiteral("SELECT SYMBOL, WZOR FROM ZE_ALGORYTM WHERE ID_TYP = ? ORDER BY SYMBOL"), {zestaw})) {
            const QString symbol = w.section(QLatin1Char(' '), 0, 0);
            // Results are keyed by the number in the symbol, 695 for "A695", and a missing one
            // counts as zero. Both values are brought to four decimals before they are compared.
            EXPECT_EQ(DMZ->WartosciAlgorytmow.value(symbol.mid(1).toInt(), sys::Decimal(0, 4)).rescaled(4), policz(symbol))
                << symbol.toStdString() << " " << w.toStdString();
        }
        if (zestaw == 5) {
            // Both sides' totals meet.
            const sys::Decimal aktywa = DMZ->WartosciAlgorytmow.value(695) + DMZ->WartosciAlgorytmow.value(690);
            const sys::Decimal pasywa = DMZ->WartosciAlgorytmow.value(825) + DMZ->WartosciAlgorytmow.value(860);
            EXPECT_EQ(aktywa, pasywa);
            // Without this the balance would also be met by a calculation that gave zero on both
            // sides.
            EXPECT_NE(aktywa, sys::Decimal(0, 4));
            // A696 and A861 are computed as algorithms of their own and have to give the same
            // totals as the sums made here.
            EXPECT_EQ(DMZ->WartosciAlgorytmow.value(696), aktywa);
            EXPECT_EQ(DMZ->WartosciAlgorytmow.value(861), pasywa);
        }
    }
}

} // namespace
