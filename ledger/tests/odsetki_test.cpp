// Interest on overdue settlement items: the worked cases of the rules and a ledger of a few
// hundred items under ten rate entries, every row of both modes and both views checked against
// the same interest worked out here in whole grosze (so the comparison is exact).

#include "testing/ksiegi.h"

#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/sql.h>

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Grosze = qint64;

// Amounts are whole grosze, so no sum here passes through floating point. A positive klucz marks
// the item as paired: pozycja() derives PAROWANY from klucz > 0, and the settled mode skips items
// whose klucz is 0 or less.
struct Pozycja {
    int konto = 0;
    Grosze wn = 0, ma = 0;
    int klucz = -1;
    QString rach;   // empty: no bill number
    QDate plat;     // null: no payment date
    QDate rozl;     // null: open
};

// Both days belong to the entry. A null doDnia leaves it open-ended, and such an entry earns
// nothing in wyliczone(). As an example, setne = 1000 is 10.00%.
struct Stawka {
    QDate od, doDnia;
    Grosze setne = 0; // the yearly rate in hundredths of a per cent
};

// The sign is written apart from the digits because integer division would lose it: -50 / 100 is
// 0, yet the text must be "-0.50". The remainder is padded to two digits, so 305 gives "3.05".
// Rates in hundredths use the same form.
QString kwota(Grosze g)
{
    const Grosze a = g < 0 ? -g : g;
    return QStringLiteral("%1%2.%3").arg(g < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// An invalid date prints as "null", the same word wykaz() writes for a NULL column, so both sides
// compare as plain text.
QString data(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("null"); }

// The ledger's tables written straight, one connection for all rows.
class Baza {
public:
    explicit Baza(ksiegi::Ksiegi &k) : c(k.inst.companyDb) {}
    // Everything is written and read in one transaction, so wykaz() sees the inserted rows before
    // this commit. The commit runs in the destructor body, while the connection member still
    // exists.
    ~Baza() { c.tr.commit(); }

    // The ID is drawn before the insert because callers need it: as idNad of child accounts, in
    // the items, and in the expected rows. An idNad of 0 makes a synthetic account with no parent;
    // another value makes an analytic one.
    int konto(const QString &symbol, int nalezZob, int idNad = 0)
    {
        // RDB$DATABASE is Firebird's one-row system table, so this select yields exactly one
        // generator value.
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                               "ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, NALEZ_ZOB, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, 1, 1, 1, ?, 'TEST', CURRENT_TIMESTAMP)"),
                {id, idNad, idNad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, symbol, nalezZob});
        return id;
    }
    void pozycja(const Pozycja &p)
    {
        // Amounts travel as decimal text and are cast in SQL, which keeps them exact. The side
        // flags test for non-zero rather than positive, so a reversal of -500.00 is still flagged
        // on its side, and an item with both amounts has both flags set. Empty bill numbers and
        // invalid dates go in as NULL.
        wykonaj(QStringLiteral("INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
                               "RACH_PAR, PAROWANY, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), ?, ?, ?, CAST(? AS NUMERIC(15,2)), "
                               "CAST(? AS NUMERIC(15,2)), ?, ?, ?, ?, '2010-01-01', ?, 'TEST', CURRENT_TIMESTAMP)"),
                {p.konto, p.wn != 0 ? 1 : 0, p.ma != 0 ? 1 : 0, kwota(p.wn), kwota(p.ma), p.klucz,
                 p.rach.isEmpty() ? QVariant() : QVariant(p.rach), p.klucz > 0 ? 1 : 0,
                 p.plat.isValid() ? QVariant(p.plat.startOfDay()) : QVariant(),
                 p.rozl.isValid() ? QVariant(p.rozl.startOfDay()) : QVariant()});
    }
    void stawka(const Stawka &s)
    {
        // The rate is bound as text like the amounts, so 1300 hundredths arrives as 13.00. The
        // start date must be valid; the end date may be null.
        wykonaj(QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_JV_ODSETKI_ID, 1), ?, ?, CAST(? AS NUMERIC(15,2)), 'TEST', CURRENT_TIMESTAMP)"),
                {s.od.startOfDay(), s.doDnia.isValid() ? QVariant(s.doDnia.startOfDay()) : QVariant(), kwota(s.setne)});
    }
    // Every row of the procedure as "ID NUMER RACH WN MA ODS_WN ODS_MA STOPA OD DO PLAT ROZL DNI".
    QStringList wykaz(int konto, int rozliczony, const QDate &d1, const QDate &d2, int sumowanie)
    {
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT * FROM JV_ODSETKI_WYKAZ(?, ?, ?, ?, ?)"));
        // The meaning of the dates depends on the mode. With rozliczony 0, d1 is the as-at day and
        // the callers leave d2 null; with rozliczony 1 they are the start and end of the
        // settlement period. sumowanie 1 asks for totals per account instead of detail rows.
        const QVariantList p{konto, rozliczony, d1.isValid() ? QVariant(d1.startOfDay()) : QVariant(),
                             d2.isValid() ? QVariant(d2.startOfDay()) : QVariant(), sumowanie};
        for (int i = 0; i < p.size(); ++i)
            s.params()[i].setValue(p[i]);
        QStringList out;
        for (s.execQuery(); !s.eof(); s.next()) {
            // NULL and an empty string must stay distinct: a total row has "null" as its key but
            // an empty bill number, which shows up as two spaces in a row.
            auto tekst = [&](const char *pole) {
                const auto f = s.fieldByName(QString::fromLatin1(pole));
                return f.isNull() ? QStringLiteral("null") : f.asString();
            };
            // The value is brought to two decimals and its mantissa taken as whole grosze, so it
            // goes through the same kwota() as the expected text. 3.01 becomes 301 and then
            // "3.01".
            auto grosze = [&](const char *pole) {
                const auto f = s.fieldByName(QString::fromLatin1(pole));
                return f.isNull() ? QStringLiteral("null") : kwota(f.asDecimal().rescaled(2).mantissa());
            };
            auto dzien = [&](const char *pole) {
                const auto f = s.fieldByName(QString::fromLatin1(pole));
                return f.isNull() ? QStringLiteral("null") : data(f.asDateTime().date());
            };
            // The order of these columns is relied on elsewhere: EdgeCasesOfDaysGroupsAndSides
            // splits the row on spaces and picks columns 2, 5, 6 and 12. A bill number containing
            // a space would shift them.
            out << QStringList{tekst("ID"), tekst("NUMER"), tekst("NUMER_RACH"), grosze("WN"), grosze("MA"),
                               grosze("ODSETKI_WN"), grosze("ODSETKI_MA"), grosze("STOPA"), dzien("DATA_OD"),
                               dzien("DATA_DO"), dzien("DATA_PLATNOSCI"), dzien("DATA_ROZLICZENIA"), tekst("ILOSC_DNI")}
                       .join(QLatin1Char(' '));
        }
        s.close();
        // Sorting as text, as wyliczone() also does, makes the comparison independent of the order
        // in which the procedure returns rows. Duplicate rows are kept and so still count.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    testenv::Connection c;
    // Values are bound by position, so the list must follow the order of the question marks in the
    // statement.
    void wykonaj(const QString &sql, const QVariantList &p)
    {
        fb::Sql s(&c.db, &c.tr);
        s.setSql(sql);
        for (int i = 0; i < p.size(); ++i)
            s.params()[i].setValue(p[i]);
        s.execQuery();
        s.close();
    }
    // For queries known to return a row: the first column is read without an end-of-data check,
    // and before the statement is closed.
    QVariant wartosc(const QString &sql)
    {
        fb::Sql s(&c.db, &c.tr);
        s.setSql(sql);
        s.execQuery();
        const QVariant v = s.field(0).value();
        s.close();
        return v;
    }
};

// The rules worked out here. Accounts: ID -> NALEZ_ZOB (1 receivable, 2 liability).
QStringList wyliczone(const std::vector<Pozycja> &pozycje, const std::vector<Stawka> &stawki, const QMap<int, int> &strona,
                      int rozliczony, const QDate &d1, const QDate &d2, int sumowanie)
{
    // plat is the latest due date on the account's own side; koniec is the latest settlement date
    // and is filled in the settled mode only.
    struct Grupa {
        Grosze wn = 0, ma = 0;
        QDate plat, koniec;
    };
    // Key: account, pairing key, bill number ("\x01" for none; mode 1 has none).
    QMap<std::tuple<int, int, QString>, Grupa> grupy;
    for (const Pozycja &p : pozycje) {
        // The map doubles as the account filter: an item on an account missing from it is ignored,
        // which is how the ledger test narrows the expectation to 201 and its children.
        if (!strona.contains(p.konto))
            continue;
        if (rozliczony == 1) {
            // The period is open at its start and closed at its end, so a settlement on d1 is out
            // and one on d2 is in. Items with no due date, or settled no later than it, drop out
            // before netting. A payment without a due date therefore does not reduce its invoice:
            // 1000.00 paired with such a payment still nets to 1000.00.
            if (p.klucz <= 0 || !p.plat.isValid() || !p.rozl.isValid() || !(p.plat < p.rozl) || !(p.rozl > d1) || p.rozl > d2)
                continue;
        } else if (p.rozl.isValid()) {
            continue;
        }
        // The marker keeps items without a bill apart from every named bill. In the settled mode
        // all items share it, so items of one account and key net together whatever bills they
        // carry.
        const QString rach = rozliczony == 1 ? QStringLiteral("\x01") : (p.rach.isEmpty() ? QStringLiteral("\x01") : p.rach);
        Grupa &g = grupy[{p.konto, p.klucz, rach}];
        // Only positive amounts are added, so a reversal changes neither side. Debit 1000.00 with
        // credit -500.00 still leaves 1000.00.
        if (p.wn > 0)
            g.wn += p.wn;
        if (p.ma > 0)
            g.ma += p.ma;
        const bool naleznosc = strona[p.konto] == 1;
        // Due dates are read from the side that creates the debt: debit for a receivable, credit
        // for a liability. An invoice due 1 March with a part payment dated 2 March thus keeps 1
        // March. Among several invoices the latest date wins.
        if (((naleznosc && p.wn > 0) || (!naleznosc && p.ma > 0)) && p.plat.isValid() && (!g.plat.isValid() || p.plat > g.plat))
            g.plat = p.plat;
        if (rozliczony == 1 && (!g.koniec.isValid() || p.rozl > g.koniec))
            g.koniec = p.rozl;
    }
    struct Suma {
        Grosze wn = 0, ma = 0, own = 0, oma = 0;
    };
    QMap<int, Suma> sumy;
    QStringList out;
    for (auto it = grupy.cbegin(); it != grupy.cend(); ++it) {
        const auto &[konto, klucz, rach] = it.key();
        const Grupa &g = it.value();
        const bool naleznosc = strona[konto] == 1;
        // Netting is turned so that an amount still owed is positive on either kind of account; a
        // paid or overpaid group gives zero or less and is dropped.
        const Grosze netto = naleznosc ? g.wn - g.ma : g.ma - g.wn;
        if (netto <= 0)
            continue;
        const QDate koniec = rozliczony == 1 ? g.koniec : d1;
        // The net amount joins the account's total before the dates are checked, so a group that
        // earns nothing, for want of a due date for example, still counts in the WN or MA of the
        // total row.
        Suma &s = sumy[konto];
        (naleznosc ? s.wn : s.ma) += netto;
        if (!g.plat.isValid() || !koniec.isValid())
            continue;
        for (const Stawka &st : stawki) {
            if (!st.doDnia.isValid())
                continue;
            // daysTo() leaves out its starting day, hence the step back to the day before the
            // entry begins. Due 20 March and as at 10 April, with a new rate from 1 April: 20 to
            // 31 March gives 11 days, 31 March to 10 April gives 10, together the 21 days between
            // the two dates.
            const QDate od = std::max(g.plat, st.od.addDays(-1));
            const QDate doDnia = std::min(koniec, st.doDnia);
            const qint64 dni = od.daysTo(doDnia);
            if (dni <= 0)
                continue;
            // netto [grosze] x rate [hundredths] x days / 36600 in grosze: / 3 660 000, half up.
            const Grosze ods = (2 * netto * st.setne * dni + 3660000) / 7320000;
            (naleznosc ? s.own : s.oma) += ods;
            // Totals add up interest already rounded per entry, so they equal the sum of the
            // detail rows: 3.01 + 3.55 = 6.56. An entry whose interest rounds to zero gives no
            // detail row.
            if (sumowanie == 1 || ods <= 0)
                continue;
            // The printed start is the entry's real first day or the due date, not the shifted day
            // used for counting. A row from 2010-04-01 to 2010-04-10 therefore shows 10 days,
            // while one starting on its due date, 2010-03-20 to 2010-03-31, shows 11.
            out << QStringList{QString::number(konto), QString::number(klucz),
                               rach == QStringLiteral("\x01") ? QStringLiteral("null") : rach,
                               kwota(naleznosc ? netto : 0), kwota(naleznosc ? 0 : netto), kwota(naleznosc ? ods : 0),
                               kwota(naleznosc ? 0 : ods), kwota(st.setne), data(std::max(g.plat, st.od)), data(doDnia),
                               data(g.plat), data(koniec), QString::number(dni)}
                       .join(QLatin1Char(' '));
        }
    }
    // An account gets a total row only if some interest was earned on it, however much is
    // outstanding.
    if (sumowanie == 1)
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it)
            if (it->own > 0 || it->oma > 0)
                out << QStringList{QString::number(it.key()), QStringLiteral("null"), QString(), kwota(it->wn), kwota(it->ma),
                                   kwota(it->own), kwota(it->oma), QStringLiteral("null"), QStringLiteral("null"),
                                   QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("null")}
                           .join(QLatin1Char(' '));
    std::sort(out.begin(), out.end());
    return out;
}

QDate d(int y, int m, int dd) { return QDate(y, m, dd); }

// GoogleTest builds a new fixture object for each test, so accounts and rates do not carry over
// through k. Being a member, k also outlives the Baza local to the test body.
class OdsetkiWykaz : public ::testing::Test {
protected:
    ksiegi::Ksiegi k{false};
};

// The worked example: 1000.00 due 20 March, as at 10 April, 10% to the end of March, 13% after.
TEST_F(OdsetkiWykaz, TheWorkedExampleGivesTwoEntriesAndTheirTotal)
{
    // By the formula in wyliczone(), 100000 x 1000 x 11 / 3 660 000 is 300.55, rounded to 301
    // grosze, and 100000 x 1300 x 10 / 3 660 000 is 355.19, rounded to 355.
    Baza b(k);
    const int nal = b.konto(QStringLiteral("201"), 1);
    b.stawka({d(2010, 1, 1), d(2010, 3, 31), 1000});
    b.stawka({d(2010, 4, 1), d(2010, 12, 31), 1300});
    b.pozycja({nal, 100000, 0, -1, QStringLiteral("FV/1"), d(2010, 3, 20), {}});
    const QString id = QString::number(nal);
    EXPECT_EQ(b.wykaz(0, 0, d(2010, 4, 10), {}, 0),
              (QStringList{id + " -1 FV/1 1000.00 0.00 3.01 0.00 10.00 2010-03-20 2010-03-31 2010-03-20 2010-04-10 11",
                           id + " -1 FV/1 1000.00 0.00 3.55 0.00 13.00 2010-04-01 2010-04-10 2010-03-20 2010-04-10 10"}));
    EXPECT_EQ(b.wykaz(0, 0, d(2010, 4, 10), {}, 1),
              QStringList{id + " null  1000.00 0.00 6.56 0.00 null null null null null null"});
}

// The cases each checked by its interest on the receivable account (0.00: no row at all).
TEST_F(OdsetkiWykaz, EdgeCasesOfDaysGroupsAndSides)
{
    // The expected rows are shortened to bill, interest on both sides and days. A leading N stands
    // for bill "A" in the open mode and for no bill in the settled mode.
    struct Przypadek {
        const char *nazwa;
        std::vector<Pozycja> pozycje; // account 0 = the receivable one, 1 = the liability one
        int rozliczony;
        QDate d1, d2;
        QStringList oczekiwane; // "konto ods_wn ods_ma dni" of the detail rows
    };
    // The two rates differ so that a day counted under the wrong entry changes the amount. Due 31
    // March and as at 5 April gives no days in the first entry and 5 in the second, hence 10.00;
    // due 1 April gives 4 days and 8.00.
    const std::vector<Stawka> stawki{{d(2010, 1, 1), d(2010, 3, 31), 3660}, {d(2010, 4, 1), d(2010, 12, 31), 7320}};
    // 1000.00 at 36.60% earns 1.00 a day; at 73.20% 2.00 a day.
    const std::vector<Przypadek> przypadki{
        {"due on an entry's first day earns no extra day",
         {{0, 100000, 0, -1, "A", d(2010, 4, 1), {}}}, 0, d(2010, 4, 5), {}, {"N 8.00 0.00 4"}},
        {"due on the previous entry's last day earns the same",
         {{0, 100000, 0, -1, "A", d(2010, 3, 31), {}}}, 0, d(2010, 4, 5), {}, {"N 10.00 0.00 5"}},
        {"as-at equal to the due date earns nothing", {{0, 100000, 0, -1, "A", d(2010, 3, 10), {}}}, 0, d(2010, 3, 10), {}, {}},
        {"as-at before the due date earns nothing", {{0, 100000, 0, -1, "A", d(2010, 3, 10), {}}}, 0, d(2010, 3, 1), {}, {}},
        {"no due date earns nothing", {{0, 100000, 0, -1, "A", {}, {}}}, 0, d(2010, 3, 20), {}, {}},
        {"days before the first entry earn nothing",
         {{0, 100000, 0, -1, "A", d(2009, 12, 1), {}}}, 0, d(2010, 1, 3), {}, {"N 3.00 0.00 3"}},
        {"days after the last entry earn nothing",
         {{0, 100000, 0, -1, "A", d(2010, 12, 30), {}}}, 0, d(2011, 1, 20), {}, {"N 2.00 0.00 1"}},
        {"a paid group yields nothing",
         {{0, 100000, 0, -1, "A", d(2010, 3, 1), {}}, {0, 0, 100000, -1, "A", d(2010, 3, 2), {}}}, 0, d(2010, 3, 20), {}, {}},
        {"a part payment leaves the rest",
         {{0, 100000, 0, -1, "A", d(2010, 3, 1), {}}, {0, 0, 40000, -1, "A", d(2010, 3, 2), {}}}, 0, d(2010, 3, 11), {},
         {"N 6.00 0.00 10"}},
        {"negative amounts count on neither side",
         {{0, 100000, 0, -1, "A", d(2010, 3, 1), {}}, {0, 0, -50000, -1, "A", d(2010, 3, 2), {}}}, 0, d(2010, 3, 11), {},
         {"N 10.00 0.00 10"}},
        {"an item without a bill number stays in its own group",
         {{0, 100000, 0, -1, "A", d(2010, 3, 1), {}}, {0, 0, 100000, -1, "", d(2010, 3, 2), {}}}, 0, d(2010, 3, 11), {},
         {"N 10.00 0.00 10"}},
        {"a liability earns on its credit side",
         {{1, 0, 100000, -1, "Z", d(2010, 3, 1), {}}, {1, 100000, 0, -1, "Y", d(2010, 3, 1), {}}}, 0, d(2010, 3, 11), {},
         {"Z 0.00 10.00 10"}},
        {"a settled pair earns to its settlement date",
         {{0, 100000, 0, 7, "A", d(2010, 3, 1), d(2010, 3, 6)}, {0, 0, 100000, 7, "A", {}, d(2010, 3, 6)}},
         1, d(2010, 3, 5), d(2010, 3, 31), {"N 5.00 0.00 5"}},
        {"a pair settled on the period's start is left out",
         {{0, 100000, 0, 7, "A", d(2010, 3, 1), d(2010, 3, 5)}}, 1, d(2010, 3, 5), d(2010, 3, 31), {}},
        {"a pair settled on the period's end is taken",
         {{0, 100000, 0, 7, "A", d(2010, 3, 1), d(2010, 3, 31)}}, 1, d(2010, 3, 5), d(2010, 3, 31), {"N 30.00 0.00 30"}},
        {"open items are not read for settled pairs",
         {{0, 100000, 0, -1, "A", d(2010, 3, 1), {}}}, 1, d(2010, 2, 1), d(2010, 3, 31), {}},
    };
    // The rate entries are shared by all cases, so they are written once; accounts and items are
    // added per case.
    Baza b(k);
    for (const Stawka &s : stawki)
        b.stawka(s);
    int numer = 0;
    for (const Przypadek &p : przypadki) {
        // Each case on accounts of its own under a parent of its own, which the call names.
        const QString nad = QStringLiteral("7%1").arg(++numer, 2, 10, QLatin1Char('0'));
        const int rodzic = b.konto(nad, 0);
        // The order matters: the konto of a case's item, 0 or 1, is an index into this array.
        const int konta[2] = {b.konto(nad + QStringLiteral("-1"), 1, rodzic), b.konto(nad + QStringLiteral("-2"), 2, rodzic)};
        // Taken by value, since the index is replaced by the real account ID while the table of
        // cases is const.
        for (Pozycja poz : p.pozycje) {
            poz.konto = konta[poz.konto];
            b.pozycja(poz);
        }
        QStringList wynik;
        for (const QString &w : b.wykaz(rodzic, p.rozliczony, p.d1, p.d2, 0)) {
            const QStringList c = w.split(QLatin1Char(' '));
            // Settled rows carry no bill number, so a fixed N stands in for it; open rows show the
            // bill itself, which proves which group earned the interest.
            wynik << (p.rozliczony == 1 ? QStringLiteral("N") : c[2]) + QLatin1Char(' ') + c[5] + QLatin1Char(' ') + c[6] +
                         QLatin1Char(' ') + c[12];
        }
        QStringList oczekiwane;
        for (QString o : p.oczekiwane) {
            if (p.rozliczony == 0 && o.startsWith(QLatin1Char('N')))
                o.replace(0, 1, QStringLiteral("A"));
            oczekiwane << o;
        }
        EXPECT_EQ(wynik, oczekiwane) << p.nazwa;
    }
}

// Both kinds of item would qualify if a rate existed: the first is open and overdue, the second
// was settled on 20 March, inside the period asked for. The totals view must be empty too, not a
// row with zero interest.
TEST_F(OdsetkiWykaz, AnEmptyRateTableYieldsNothing)
{
    Baza b(k);
    const int nal = b.konto(QStringLiteral("201"), 1);
    b.pozycja({nal, 100000, 0, -1, QStringLiteral("A"), d(2010, 3, 1), {}});
    b.pozycja({nal, 100000, 0, 3, QStringLiteral("B"), d(2010, 3, 1), d(2010, 3, 20)});
    for (int s : {0, 1}) {
        EXPECT_TRUE(b.wykaz(0, 0, d(2010, 4, 1), {}, s).isEmpty());
        EXPECT_TRUE(b.wykaz(0, 1, d(2010, 3, 1), d(2010, 4, 1), s).isEmpty());
    }
}

// A few hundred items on two synthetic accounts and their analytic ones, ten rate entries (one
// left open-ended), keys, bill numbers, part payments, reversals and missing dates: every row of
// both modes and both views equals the interest worked out here; the account filter takes an
// account and its direct children only.
TEST_F(OdsetkiWykaz, EveryRowOfALedgerEqualsTheInterestWorkedOutHere)
{
    Baza b(k);
    // Account -> its side; the synthetic 201 and 202 with three analytic accounts each, and one
    // account a level deeper, which a filter on 201 leaves out.
    QMap<int, int> strona, pod201;
    const int s201 = b.konto(QStringLiteral("201"), 1);
    const int s202 = b.konto(QStringLiteral("202"), 2);
    strona[s201] = pod201[s201] = 1;
    strona[s202] = 2;
    std::vector<int> konta{s201, s202};
    for (int i = 1; i <= 3; ++i) {
        const int n = b.konto(QStringLiteral("201-%1").arg(i), 1, s201);
        const int z = b.konto(QStringLiteral("202-%1").arg(i), 2, s202);
        strona[n] = pod201[n] = 1;
        strona[z] = 2;
        konta.push_back(n);
        konta.push_back(z);
    }
    // konta[2] is 201-1: the two synthetic accounts come first and the loop pushes the 201 child
    // before the 202 one. The grandchild goes into strona but not into pod201.
    const int wnuk = b.konto(QStringLiteral("201-1-1"), 1, konta[2]);
    strona[wnuk] = 1;
    konta.push_back(wnuk);
    std::vector<Stawka> stawki;
    QDate od(2009, 1, 1);
    // The fixed seed gives the same ledger on every run. Adding, removing or reordering a draw
    // changes all the data after it.
    std::mt19937 los(20240611);
    for (int i = 0; i < 10; ++i) {
        // Closed entries last 41 to 90 days, both ends included, and the next one starts on the
        // following day, so rates neither overlap nor leave gaps. The tenth has no end date.
        const QDate doDnia = i == 9 ? QDate() : od.addDays(40 + int(los() % 50));
        stawki.push_back({od, doDnia, 500 + Grosze(los() % 2000)});
        if (doDnia.isValid())
            od = doDnia.addDays(1);
        b.stawka(stawki.back());
    }
    std::vector<Pozycja> pozycje;
    const QDate start(2009, 1, 1);
    for (int i = 0; i < 400; ++i) {
        Pozycja p;
        p.konto = konta[los() % konta.size()];
        const Grosze kw = Grosze(los() % 500000) + 1;
        // Kinds 0 to 5 are debits and 6 to 9 credits; 9 is a reversal with a negative credit, and
        // 5 also carries a small credit of up to 9.99 on the same item.
        const int rodzaj = int(los() % 10);
        (rodzaj < 6 ? p.wn : p.ma) = rodzaj == 9 ? -kw : kw;
        if (rodzaj == 5)
            p.ma = Grosze(los() % 1000);
        p.plat = los() % 12 == 0 ? QDate() : start.addDays(int(los() % 500));
        // Sixty possible bill numbers for 400 items make groups with several items likely, so
        // netting and the choice of due date are exercised.
        p.rach = los() % 6 == 0 ? QString() : QStringLiteral("FV/%1").arg(los() % 60);
        if (los() % 2 == 0) {
            // A key's items share their settlement date, as the pairing writes them.
            p.klucz = 1 + int(los() % 80);
            // The date is computed from key and account instead of drawn, so items sharing both
            // get the same one. It may fall before an item's due date, and the settled mode then
            // has to leave that item out.
            p.rozl = start.addDays((p.klucz * 37 + p.konto * 11) % 560);
        }
        pozycje.push_back(p);
        b.pozycja(p);
    }
    int wierszy = 0;
    for (int sumowanie : {0, 1}) {
        for (const auto &[d1, d2] : {std::pair{QDate(2009, 3, 1), QDate(2010, 6, 30)}, std::pair{QDate(2009, 9, 15), QDate(2009, 12, 31)}}) {
            const QStringList w = b.wykaz(0, 1, d1, d2, sumowanie);
            EXPECT_EQ(w, wyliczone(pozycje, stawki, strona, 1, d1, d2, sumowanie)) << "settled, view " << sumowanie;
            wierszy += w.size();
        }
        for (const QDate &d1 : {QDate(2009, 6, 30), QDate(2010, 8, 1)}) {
            // The settled calls pass 0 as the account and these pass -1; both are expected to
            // cover every account.
            const QStringList w = b.wykaz(-1, 0, d1, {}, sumowanie);
            EXPECT_EQ(w, wyliczone(pozycje, stawki, strona, 0, d1, {}, sumowanie)) << "planned, view " << sumowanie;
            wierszy += w.size();
        }
        // One synthetic account: itself and its analytic accounts, not the grandchild.
        EXPECT_EQ(b.wykaz(s201, 0, QDate(2010, 8, 1), {}, sumowanie),
                  wyliczone(pozycje, stawki, pod201, 0, QDate(2010, 8, 1), {}, sumowanie));
    }
    // Comparing two empty lists would also succeed, so this makes sure the whole-ledger calls
    // really returned rows. Rows from the 201 filter are not counted.
    EXPECT_GT(wierszy, 200) << "the ledger should give many rows";
}

} // namespace
