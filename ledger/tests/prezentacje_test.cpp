// The year presentations against the postings: a ledger of a few hundred postings over the
// whole year, with no month, the opening balance, three and eleven months closed (the states
// of the closed months stored as the month close stores them), and every figure of the four
// presentation procedures worked out here from the posting rows (amounts in whole grosze).

#include "testing/ksiegi.h"

#include "testing/dbfixture.h"

#include <fb/sql.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using Grosze = qint64;

// One row of the chart. wczytaj() fills the fields by position, so their order has to match its
// SELECT. idNad is 0 for an account with no parent.
struct Konto {
    int id = 0, idNad = 0, bilansowe = 1, rozrachunkowe = 0, dwustronne = 0;
    QString symbol, nazwa;
};

// One posting with the kind code of its document. wn and ma hold account IDs, 0 for a side left
// empty, and the amount is in grosze. The fields are filled by position in wczytaj().
struct Dekret {
    int wn = 0, ma = 0, okres = 0, zaksiegowany = 0, rodzaj = 0;
    Grosze kwota = 0;
};

// The cumulated sums include both the opening balance and the month. The other figures are derived
// by subtracting from them, so whoever fills a Sumy has to keep that.
struct Sumy {
    Grosze boWn = 0, boMa = 0, miesWn = 0, miesMa = 0, narWn = 0, narMa = 0;
    bool jest = false; // a posting up to the period, whatever it counts
    // Adds amounts only. jest is left as it was, since the aggregations choose accounts by it
    // before they add them up.
    void dodaj(const Sumy &s)
    {
        boWn += s.boWn;
        boMa += s.boMa;
        miesWn += s.miesWn;
        miesMa += s.miesMa;
        narWn += s.narWn;
        narMa += s.narMa;
    }
    // The opening balance needs no test of its own: amounts are positive and also counted in the
    // cumulation, so it can't be non-zero while the cumulation is zero.
    bool obroty() const { return miesWn || miesMa || narWn || narMa; }
};

// Nets only when both sides have an amount: 500 and 200 give 300 and 0, 200 and 500 give 0 and
// 300, 400 and 400 give 0 and 0. A single side passes through unchanged.
std::pair<Grosze, Grosze> netto(Grosze wn, Grosze ma)
{
    if (wn != 0 && ma != 0)
        return wn > ma ? std::make_pair(wn - ma, Grosze(0)) : std::make_pair(Grosze(0), ma > wn ? ma - wn : 0);
    return {wn, ma};
}

// The opening balance nets with the debit side winning a tie: equal sides give 0 and 0.
std::pair<Grosze, Grosze> nettoBo(Grosze wn, Grosze ma)
{
    if (wn != 0 && ma != 0)
        return wn >= ma ? std::make_pair(wn - ma, Grosze(0)) : std::make_pair(Grosze(0), ma - wn);
    return {wn, ma};
}

// Writes the whole number of grosze, so 12.34 appears as 1234. This is the form wynik() reads
// amounts in, and no rounding enters the comparison.
QString zl(Grosze g) { return QString::number(g); }

// Takes what stands before the first dash, but at most five characters. 130-75312 gives 130, and
// the aggregation key 75312, which has no dash, stays whole.
QString syntetyka(const QString &symbol)
{
    const int kreska = symbol.indexOf(QLatin1Char('-'));
    return symbol.left(kreska >= 0 ? std::min<int>(kreska, 5) : 5);
}

// The twelve figures of a row after the opening balance, in the procedures' column order.
QStringList figury(const Sumy &s)
{
    const auto bo = nettoBo(s.boWn, s.boMa);
    // The balance before the month is the cumulation less the month. With 900 and 300 cumulated,
    // of which the month is 100 and 300, it is 800 and 0, and the balance after the month is 600
    // and 0.
    const auto pocz = netto(s.narWn - s.miesWn, s.narMa - s.miesMa);
    const auto kon = netto(s.narWn, s.narMa);
    return {zl(bo.first),           zl(bo.second),          zl(s.miesWn),    zl(s.miesMa),     zl(s.narWn),     zl(s.narMa),
            zl(s.narWn - s.boWn),   zl(s.narMa - s.boMa),   zl(pocz.first),  zl(pocz.second),  zl(kon.first),   zl(kon.second)};
}

// The order has to match that of figury(), since rows are compared as joined text. The list also
// tells wynik() which columns are amounts.
const QStringList kFigury = {"BO_WN",        "BO_MA",        "MIES_WN",       "MIES_MA",       "NARAST_WN",    "NARAST_MA",
                             "NARAST_WN_BO", "NARAST_MA_BO", "SALDO_POCZ_WN", "SALDO_POCZ_MA", "SALDO_KON_WN", "SALDO_KON_MA"};

// okres is the last period counted, -1 meaning the whole year. ksieg is 1 for booked postings, 0
// for unbooked ones and -1 for both.
struct Kryterium {
    int okres, ksieg;
};

// The parameter is the last closed month and picks both the database and the postings to compare
// with. The databases are built once for the suite and shared by its tests, so a test must leave
// no committed change in them.
class PrezentacjeTest : public ::testing::TestWithParam<int> {
protected:
    static inline testenv::TempFolder *folder = nullptr;
    static inline std::map<int, QString> bazy; // by the last closed month
    // One list serves all databases, because zbuduj() gives the accounts the same IDs in each of
    // them.
    static inline std::vector<Konto> konta;
    // Kept for each closed month separately, since the generated postings differ from one database
    // to another.
    static inline std::map<int, std::vector<Dekret>> dekrety;

    static void SetUpTestSuite() { zbudujBazy({-1, 0, 3, 11}); }
    // A database for each last closed month (-1: none).
    static void zbudujBazy(std::initializer_list<int> miesiace)
    {
        folder = new testenv::TempFolder;
        for (int zamkniety : miesiace) {
            // The name uses the month plus one, so -1 gives prezentacje0.fdb and 11 gives
            // prezentacje12.fdb.
            const QString baza = folder->file(QStringLiteral("prezentacje%1.fdb").arg(zamkniety + 1));
            ASSERT_TRUE(QFile::copy(ksiegi::bazaAktualna(), baza));
            // QFile::copy() carries over the source's permissions, so a copy of a read-only
            // database has to be made writable before it is opened.
            QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
            testenv::Connection c(baza);
            zbuduj(c, zamkniety);
            // The rows are committed and a new transaction started, so the postings are read back
            // as any later connection will see them.
            c.tr.commit();
            c.tr.start();
            wczytaj(c, zamkniety);
            c.tr.commit();
            bazy[zamkniety] = baza;
        }
    }
    static void TearDownTestSuite()
    {
        // The folder goes with its databases. dekrety has to be cleared because wczytaj() appends
        // to it: a second suite using the same month would otherwise have each posting twice.
        // konta can stay, being filled only while empty and the same everywhere.
        delete folder;
        folder = nullptr;
        bazy.clear();
        dekrety.clear();
    }

    // Fills an empty ledger in a fixed order: accounts, documents with postings, a scheme, the
    // stored states, and last the mark of the closed month.
    static void zbuduj(testenv::Connection &c, int zamkniety)
    {
        // IDs are counted here from 901 and not taken from a generator, so every database gives an
        // account the same ID.
        int id = 900;
        QMap<QString, int> ids;
        // An empty nad makes a synthetic account. Otherwise the parent must have been added
        // already, since ids.value() gives 0 for an unknown symbol. NUMER is the part after the
        // last dash, 75312 for 130-75312, and the whole symbol for a synthetic account.
        auto konto = [&](const QString &symbol, const QString &nad, int bil) {
            ids[symbol] = ++id;
            const bool synt = nad.isEmpty();
            fb::executeImmediate(
                c.db, c.tr,
                QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, "
                               "BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, SLOWNIK_ID, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 1, 0, 'TEST', CURRENT_TIMESTAMP)"),
                {id, synt ? 0 : ids.value(nad), synt ? 1 : 0, QStringLiteral("Konto ") + symbol, symbol,
                 synt ? symbol : symbol.mid(symbol.lastIndexOf(QLatin1Char('-')) + 1), bil});
        };
        // Symbols long enough for a stretch from the fifth character; an off-balance account;
        // an account without postings.
        konto(QStringLiteral("130"), {}, 1);
        for (const char *a : {"130-75312", "130-75313", "130-80101"})
            konto(QLatin1String(a), QStringLiteral("130"), 1);
        konto(QStringLiteral("201"), {}, 1);
        for (const char *a : {"201-75312", "201-80101", "201-05"})
            konto(QLatin1String(a), QStringLiteral("201"), 1);
        konto(QStringLiteral("401"), {}, 1);
        for (const char *a : {"401-75312", "401-75313"})
            konto(QLatin1String(a), QStringLiteral("401"), 1);
        konto(QStringLiteral("490"), {}, 1);
        // The symbol suggests another parent than 490, which it really hangs from. It never gets a
        // posting, so it is expected only in the year states, with zero sums.
        konto(QStringLiteral("701-00000"), QStringLiteral("490"), 1);
        konto(QStringLiteral("990"), {}, 0);
        konto(QStringLiteral("990-75312"), QStringLiteral("990"), 0);

        // The accounts postings are drawn from. 201 and 490 are synthetic and still take postings
        // directly. The empty entry leaves one side of a posting without an account.
        const QStringList zKsiegowaniem = {QStringLiteral("130-75312"), QStringLiteral("130-75313"), QStringLiteral("130-80101"),
                                           QStringLiteral("201-75312"), QStringLiteral("201-80101"), QStringLiteral("401-75312"),
                                           QStringLiteral("401-75313"), QStringLiteral("490"),       QStringLiteral("990-75312"),
                                           QStringLiteral("201"),       QString()};
        const int kody[] = {3, 5, 7, 2};
        // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
        // can be repeated with the same ledger.
        std::mt19937 los(34106);
        fb::Sql dok(&c.db, &c.tr), dek(&c.db, &c.tr);
        dok.setSql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                  "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), "
                                  "?, ?, ?, 0, '0', ?, ?, ?, 'TEST', CURRENT_TIMESTAMP) RETURNING ID"));
        // The amount is bound as a whole number of grosze and divided in the statement, so 12345
        // is stored as 123.45 without passing through floating point.
        dek.setSql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                                  "NAZWA_MA, KWOTA, DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES "
                                  "(GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, ?, 'Dekret', ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)) / 100, ?, ?, "
                                  "'TEST', CURRENT_TIMESTAMP)"));
        int numer = 0;
        // Periods 0 to 12; a closed month's postings are all booked, as the month close leaves them.
        for (int d = 0; d < 78; ++d) {
            // 78 documents over 13 periods make six for each period, and with four postings each,
            // 312 postings in all.
            const int okres = d % 13;
            // Period 0 has no month of its own and is dated in January. The day is 1, 8, 15 or 22,
            // which exists in every month.
            const QDateTime data(QDate(ksiegi::kRok, std::max(1, okres), 1 + int(los() % 4) * 7), QTime(0, 0));
            // The values stand in the order of the statement's parameters and are bound by index.
            const QVariantList w = {okres, kody[los() % 4], QStringLiteral("T/%1").arg(++numer), numer, data, data};
            for (int i = 0; i < w.size(); ++i)
                dok.params()[i].setValue(w[i]);
            dok.execQuery();
            // The returned ID has to be read before close(), which ends the result.
            const int idDok = dok.field(0).asInteger();
            dok.close();
            for (int lp = 1; lp <= 4; ++lp) {
                QString wn = zKsiegowaniem[los() % zKsiegowaniem.size()];
                QString ma = zKsiegowaniem[los() % zKsiegowaniem.size()];
                // A posting needs at least one account, so when both draws are empty the credit
                // side becomes 490. The same account can be drawn for both sides and then counts
                // on each.
                if (wn.isEmpty() && ma.isEmpty())
                    ma = QStringLiteral("490");
                // In an open period about two of three postings are booked. In a closed one no
                // number is drawn at all, so the sequence shifts and databases with different
                // closed months hold different postings.
                const int ksieg = okres <= zamkniety ? 1 : int(los() % 3 != 0);
                // An empty side is stored as account 0 with a null symbol.
                const QVariantList p = {idDok, okres, lp, wn.isEmpty() ? 0 : ids.value(wn), wn.isEmpty() ? QVariant() : QVariant(wn),
                                        ma.isEmpty() ? 0 : ids.value(ma), ma.isEmpty() ? QVariant() : QVariant(ma),
                                        Grosze(1 + los() % 99999), data, ksieg};
                for (int i = 0; i < p.size(); ++i)
                    dek.params()[i].setValue(p[i]);
                dek.execQuery();
                dek.close();
            }
        }
        // A scheme: synthetic numbers as keys, leaving out the accounts of division 75312.
        fb::executeImmediate(c.db, c.tr,
                             QStringLiteral("INSERT INTO JV_SCHEMAT_AGR (ID, NUMER, NAZWA, ZNAK_START, ZNAK_END, START_1, END_1, "
                                            "WARTOSC_1, START_2, END_2, WARTOSC_2, DODAL, DATA_DODANIA) VALUES (77, '77', 'Bez 75312', "
                                            "1, 3, 5, 9, '75312', 0, 4, '130-', 'TEST', CURRENT_TIMESTAMP)"));
        // The states are generated from the postings, so this comes after all of them. The
        // procedure is run by selecting from it. With -1 nothing is closed and no state is stored,
        // while 0 stores the opening balance.
        if (zamkniety >= 0) {
            fb::Sql s(&c.db, &c.tr);
            s.setSql(QStringLiteral("SELECT REKORD FROM JV_STANKONT_GENERUJ(?)"));
            s.params()[0].setValue(zamkniety);
            s.execQuery();
            s.close();
        }
        // Set after the states, so that the closed month is recorded only once they are there. -1
        // is written as it is.
        fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE JV_PARAMETRY SET MIESIAC_ZAMK = ? WHERE ID = 0"), {zamkniety});
    }

    static void wczytaj(testenv::Connection &c, int zamkniety)
    {
        // The accounts are the same in every database, so the first one read serves for all.
        if (konta.empty()) {
            fb::Sql s(&c.db, &c.tr);
            s.setSql(QStringLiteral("SELECT ID, COALESCE(ID_NAD, 0), BILANSOWE, ROZRACHUNKOWE, COALESCE(SALDO_DWUSTRONNE, 0), "
                                    "NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE ID > 0"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                konta.push_back({s.field(0).asInteger(), s.field(1).asInteger(), s.field(2).asInteger(), s.field(3).asInteger(),
                                 s.field(4).asInteger(), s.field(5).asString(), s.field(6).asString()});
                s.next();
            }
            s.close();
            // The expected rows are built in this order and compared in order with the procedure's
            // rows. Comparing UTF-8 bytes avoids locale rules, and the ID settles equal symbols.
            std::sort(konta.begin(), konta.end(), [](const Konto &a, const Konto &b) {
                return a.symbol != b.symbol ? a.symbol.toUtf8() < b.symbol.toUtf8() : a.id < b.id;
            });
        }
        fb::Sql s(&c.db, &c.tr);
        // The kind code belongs to the document, hence the join. The amount is multiplied before
        // the cast, so it arrives as whole grosze.
        s.setSql(QStringLiteral("SELECT D.ID_KONTO_WN, D.ID_KONTO_MA, D.ID_OKRESU, D.ZAKSIEGOWANY, K.RODZAJ_ID, "
                                "CAST(D.KWOTA * 100 AS BIGINT) FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU"));
        s.execQuery();
        std::vector<Dekret> &l = dekrety[zamkniety];
        while (s.open() && !s.eof()) {
            l.push_back({s.field(0).asInteger(), s.field(1).asInteger(), s.field(2).asInteger(), s.field(3).asInteger(),
                         s.field(4).asInteger(), s.field(5).value().toLongLong()});
            s.next();
        }
        s.close();
    }

    // An account's figures from its postings: the opening balance, the month (none for period
    // 0 and the whole year) and the cumulation from the opening balance.
    static Sumy sumy(int zamkniety, int konto, Kryterium k, const QList<int> &rodzaje = {})
    {
        // 100 lies beyond the last period, 12, so -1 takes in the whole year.
        const int limit = k.okres < 0 ? 100 : k.okres;
        Sumy o;
        for (const Dekret &d : dekrety[zamkniety]) {
            if (d.okres > limit || (d.wn != konto && d.ma != konto))
                continue;
            // Set before the booking and kind filters. An account whose postings are all filtered
            // out still counts as present, which the plain aggregation relies on.
            o.jest = true;
            // Only 0 and 1 filter; -1 lets booked and unbooked postings through.
            if ((k.ksieg == 0 || k.ksieg == 1) && d.zaksiegowany != k.ksieg)
                continue;
            if (!rodzaje.isEmpty() && !rodzaje.contains(d.rodzaj))
                continue;
            // The sides are tested separately, so a posting with the same account on both adds to
            // both sums.
            const Grosze wn = d.wn == konto ? d.kwota : 0;
            const Grosze ma = d.ma == konto ? d.kwota : 0;
            o.narWn += wn;
            o.narMa += ma;
            if (d.okres == 0) {
                o.boWn += wn;
                o.boMa += ma;
            }
            // For period 3 the periods 0 to 3 are cumulated and only 3 counts as the month. For 0
            // and -1 the month stays zero.
            if (d.okres == k.okres && k.okres > 0) {
                o.miesWn += wn;
                o.miesMa += ma;
            }
        }
        return o;
    }

    // Runs a procedure and gives each row as its values joined by spaces. Columns named in kwoty
    // are read as whole grosze and a null becomes the word null. No ORDER BY is added, so the
    // procedure's own row order is checked too.
    static QStringList wynik(int zamkniety, const QString &procedura, const QStringList &kolumny, const QStringList &kwoty,
                             const QVariantList &wartosci)
    {
        QStringList lista;
        for (const QString &k : kolumny)
            lista << (kwoty.contains(k) ? QStringLiteral("CAST(%1 * 100 AS BIGINT)").arg(k) : k);
        // Each call opens its own connection, so it sees committed data only.
        testenv::Connection c(bazy[zamkniety]);
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral("SELECT %1 FROM %2").arg(lista.join(QStringLiteral(", ")), procedura));
        for (int i = 0; i < wartosci.size(); ++i)
            s.params()[i].setValue(wartosci[i]);
        s.execQuery();
        QStringList out;
        while (s.open() && !s.eof()) {
            QStringList w;
            for (int i = 0; i < s.fieldCount(); ++i)
                w << (s.field(i).isNull() ? QStringLiteral("null") : s.field(i).asString());
            out << w.join(QLatin1Char(' '));
            s.next();
        }
        s.close();
        c.tr.commit();
        return out;
    }

    // Seven periods by three booking choices give 21 criteria. The periods fall before, on and
    // after the closed months: with three months closed, 3 can be read from stored states, while 4
    // adds an open month.
    static std::vector<Kryterium> kryteria()
    {
        std::vector<Kryterium> l;
        for (int okres : {-1, 0, 1, 3, 4, 11, 12})
            for (int ksieg : {-1, 0, 1})
                l.push_back({okres, ksieg});
        return l;
    }
};

TEST_P(PrezentacjeTest, FastFiguresOfEveryAccountAndOfOneSyntheticAccount)
{
    const int zamkniety = GetParam();
    QStringList kol = {"ID"};
    kol << kFigury << "SYNTETYKA";
    for (const Kryterium &k : kryteria())
        for (int bil : {-1, 1}) {
            SCOPED_TRACE(QStringLiteral("period %1, booking %2, balance %3").arg(k.okres).arg(k.ksieg).arg(bil).toStdString());
            QStringList oczekiwane, syntetyczne;
            // The result is used without a check, so the chart has to contain 201.
            const int id201 = std::find_if(konta.begin(), konta.end(), [](const Konto &a) { return a.symbol == "201"; })->id;
            for (const Konto &a : konta) {
                const Sumy s = sumy(zamkniety, a.id, k);
                // An account without turnovers up to the period gives no row, nor does one whose
                // balance mark differs from the one asked for. A bil of -1 takes both marks.
                if (!s.obroty() || (bil >= 0 && a.bilansowe != bil))
                    continue;
                const QString w = (QStringList{QString::number(a.id)} << figury(s) << syntetyka(a.symbol)).join(' ');
                oczekiwane << w;
                // The list for one synthetic account holds the account itself and those directly
                // under it. It is picked by the parent link, not by the symbol.
                if (a.id == id201 || a.idNad == id201)
                    syntetyczne << w;
            }
            // A first argument of 0 asks for all accounts, and an ID for that synthetic account
            // only.
            EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_FAST(0, ?, ?, ?)"), kol, kFigury, {k.okres, k.ksieg, bil}),
                      oczekiwane);
            EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_FAST(?, ?, ?, ?)"), kol, kFigury, {id201, k.okres, k.ksieg, bil}),
                      syntetyczne);
        }
}

TEST_P(PrezentacjeTest, YearStatesOfEveryAccountWithAndWithoutCodes)
{
    const int zamkniety = GetParam();
    const QStringList kol = {"ID", "KONTO", "NAZWA", "SUM_WN", "SUM_MA", "BILANSOWE", "ROZRACHUNKOWE", "SYNTETYKA"};
    for (const Kryterium &k : kryteria())
        for (const QString &kody : {QString(), QStringLiteral("3,7")}) {
            SCOPED_TRACE(QStringLiteral("period %1, booking %2, codes %3").arg(k.okres).arg(k.ksieg).arg(kody).toStdString());
            // The same codes as in the text given to the procedure; the two have to be changed
            // together.
            const QList<int> rodzaje = kody.isEmpty() ? QList<int>{} : QList<int>{3, 7};
            QStringList oczekiwane;
            // No account is left out here. One without sums, such as 701-00000, gives a row with 0
            // and 0 and a null in the last column.
            for (const Konto &a : konta) {
                const Sumy s = sumy(zamkniety, a.id, k, rodzaje);
                oczekiwane << QStringList{QString::number(a.id), a.symbol, a.nazwa, zl(s.narWn), zl(s.narMa),
                                          QString::number(a.bilansowe), QString::number(a.rozrachunkowe),
                                          s.narWn || s.narMa ? syntetyka(a.symbol) : QStringLiteral("null")}
                                  .join(' ');
            }
            EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_STAN_ROK(?, ?, ?)"), kol, {"SUM_WN", "SUM_MA"},
                            {k.okres, k.ksieg, kody.isEmpty() ? QVariant() : QVariant(kody)}),
                      oczekiwane);
        }
}

TEST_P(PrezentacjeTest, AggregatesByAStretchOfTheSymbolOrByTheWholeSymbol)
{
    const int zamkniety = GetParam();
    QStringList kol = {"ID", "KONTO", "NAZWA"};
    kol << kFigury << "BILANSOWE" << "SALDO_DWUSTRONNE" << "SYNTETYKA";
    // start counts from 1. With 5 and 5 the key of 130-75312 is 75312, with 1 and 3 it is 130, and
    // with 0 and 0 the whole symbol is the key. Symbols of three characters have nothing at the
    // fifth, so 201 and 490 fall together under an empty key.
    struct Grupowanie {
        int start, dlugosc;
        QString przedrostek, kody;
    } grupowania[] = {{0, 0, {}, {}}, {1, 3, {}, {}}, {5, 5, {}, {}}, {0, 0, QStringLiteral("13"), {}}, {1, 3, {}, QStringLiteral("5, 2")}};
    for (const Kryterium &k : kryteria())
        for (const Grupowanie &g : grupowania) {
            SCOPED_TRACE(QStringLiteral("period %1, booking %2, from %3 for %4, prefix %5, codes %6")
                             .arg(k.okres).arg(k.ksieg).arg(g.start).arg(g.dlugosc).arg(g.przedrostek, g.kody).toStdString());
            const bool agreguj = g.start > 0 && g.dlugosc > 0;
            // The text has a space after the comma, which the procedure has to accept. The list
            // here holds the same two codes.
            const QList<int> rodzaje = g.kody.isEmpty() ? QList<int>{} : QList<int>{5, 2};
            // The pointers lead into konta, which must not change while the list is in use.
            std::vector<std::pair<QString, const Konto *>> wgKlucza;
            // Accounts are taken by jest and not by their amounts. One whose postings are all
            // filtered out adds nothing to the sums, yet it can still be the first of its key and
            // so give the row its ID and marks.
            for (const Konto &a : konta)
                if (a.symbol.startsWith(g.przedrostek) && sumy(zamkniety, a.id, k, rodzaje).jest)
                    wgKlucza.push_back({agreguj ? a.symbol.mid(g.start - 1, g.dlugosc) : a.symbol, &a});
            // A stable sort keeps the symbol order within a key, so the first account of a group
            // is the one with the lowest symbol.
            std::stable_sort(wgKlucza.begin(), wgKlucza.end(),
                             [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
            QStringList oczekiwane;
            // Each pass handles one run of equal keys: j stops at the first different key and i
            // continues from there.
            for (size_t i = 0; i < wgKlucza.size();) {
                const Konto *pierwsze = wgKlucza[i].second;
                Sumy s;
                size_t j = i;
                for (; j < wgKlucza.size() && wgKlucza[j].first == wgKlucza[i].first; ++j)
                    s.dodaj(sumy(zamkniety, wgKlucza[j].second->id, k, rodzaje));
                // A group is judged by its total, so it is left out when nothing in it counts.
                if (s.obroty())
                    oczekiwane << (QStringList{QString::number(pierwsze->id), wgKlucza[i].first,
                                               agreguj ? wgKlucza[i].first : pierwsze->nazwa}
                                   << figury(s) << QString::number(pierwsze->bilansowe) << QString::number(pierwsze->dwustronne)
                                   << syntetyka(wgKlucza[i].first))
                                      .join(' ');
                i = j;
            }
            EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_AGR(?, ?, ?, ?, ?, ?)"), kol, kFigury,
                            {k.okres, k.ksieg, g.przedrostek.isEmpty() ? QVariant() : QVariant(g.przedrostek), g.start, g.dlugosc,
                             g.kody.isEmpty() ? QVariant() : QVariant(g.kody)}),
                      oczekiwane);
        }
}

TEST_P(PrezentacjeTest, FastAggregatesWithSyntheticAccountsAndDetails)
{
    const int zamkniety = GetParam();
    QStringList kol = {"ID", "AGREGACJA", "AGREGACJA_SUM", "KONTO", "NAZWA"};
    kol << kFigury << "BILANSOWE" << "SALDO_DWUSTRONNE" << "SYNTETYKA";
    auto idSymbolu = [](const char *s) {
        return std::find_if(konta.begin(), konta.end(), [&](const Konto &a) { return a.symbol == QLatin1String(s); })->id;
    };
    // Parents are passed as a list of IDs separated by commas, not as symbols.
    const QString synt = QStringLiteral("%1,%2").arg(idSymbolu("130")).arg(idSymbolu("401"));
    // Here koniec is the last character of the stretch, not a length: 5 to 9 takes five
    // characters. synt limits the accounts to those under the given parents, and bil is the
    // balance mark, -1 for either.
    struct Agregacja {
        int start, koniec;
        QString synt;
        int bil;
    } agregacje[] = {{0, 0, {}, 1}, {0, 0, {}, -1}, {5, 9, {}, -1}, {5, 9, synt, 1}, {1, 3, {}, 0}};
    for (const Kryterium &k : kryteria())
        for (const Agregacja &g : agregacje)
            for (int szczegoly : {0, 1}) {
                SCOPED_TRACE(QStringLiteral("period %1, booking %2, from %3 to %4, synthetic %5, balance %6, details %7")
                                 .arg(k.okres).arg(k.ksieg).arg(g.start).arg(g.koniec).arg(g.synt).arg(g.bil).arg(szczegoly)
                                 .toStdString());
                const QStringList synty = g.synt.split(',', Qt::SkipEmptyParts);
                QStringList oczekiwane;
                // Without a stretch each account is its own row, marked 1 in AGREGACJA_SUM. The
                // details switch changes nothing, so both its values expect the same rows.
                if (g.start <= 0 && g.koniec <= 0) {
                    for (const Konto &a : konta) {
                        const Sumy s = sumy(zamkniety, a.id, k);
                        if (s.obroty() && (g.bil < 0 || a.bilansowe == g.bil))
                            oczekiwane << (QStringList{QString::number(a.id), a.symbol, "1", a.symbol, a.nazwa}
                                           << figury(s) << QString::number(a.bilansowe) << QString::number(a.dwustronne)
                                           << syntetyka(a.symbol))
                                              .join(' ');
                    }
                } else {
                    std::vector<std::pair<QString, const Konto *>> wgKlucza;
                    // A symbol shorter than the stretch's end is left out: for 5 to 9 both 201-05
                    // and 490 fall away. With parents given, synthetic accounts drop out too,
                    // since their own parent is 0. Unlike the plain aggregation, this one takes
                    // only accounts with turnovers.
                    for (const Konto &a : konta)
                        if (a.symbol.size() >= g.koniec && (g.bil < 0 || a.bilansowe == g.bil) &&
                            (synty.isEmpty() || synty.contains(QString::number(a.idNad))) && sumy(zamkniety, a.id, k).obroty())
                            wgKlucza.push_back({a.symbol.mid(g.start - 1, g.koniec - g.start + 1), &a});
                    std::stable_sort(wgKlucza.begin(), wgKlucza.end(),
                                     [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
                    for (size_t i = 0; i < wgKlucza.size();) {
                        Sumy s;
                        size_t j = i;
                        for (; j < wgKlucza.size() && wgKlucza[j].first == wgKlucza[i].first; ++j) {
                            const Konto &a = *wgKlucza[j].second;
                            const Sumy c = sumy(zamkniety, a.id, k);
                            s.dodaj(c);
                            // With details on, the accounts of a key come first, marked 0, and the
                            // total marked 1 follows them.
                            if (szczegoly)
                                oczekiwane << (QStringList{QString::number(a.id), wgKlucza[i].first, "0", a.symbol, a.nazwa}
                                               << figury(c) << QString::number(a.bilansowe) << QString::number(a.dwustronne)
                                               << syntetyka(a.symbol))
                                                  .join(' ');
                        }
                        // The total belongs to no single account, so its ID is -1 and both marks
                        // are 0. The name's text has to match the procedure's spelling letter by
                        // letter.
                        if (s.obroty())
                            oczekiwane << (QStringList{"-1", wgKlucza[i].first, "1", wgKlucza[i].first,
                                                       QStringLiteral("AGREAGACJA : ") + wgKlucza[i].first}
                                           << figury(s) << "0" << "0" << syntetyka(wgKlucza[i].first))
                                              .join(' ');
                        i = j;
                    }
                }
                // The fourth argument, the scheme, is NULL, so the stretch and the parents given
                // here are the ones in force.
                EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_AGR_FAST(?, ?, ?, NULL, ?, ?, ?, ?)"), kol, kFigury,
                                {k.okres, k.ksieg, g.bil, g.start, g.koniec, g.synt.isEmpty() ? QVariant() : QVariant(g.synt),
                                 szczegoly}),
                          oczekiwane);
            }
}

TEST_P(PrezentacjeTest, ASchemeLeavesOutTheAccountsItsConditionsName)
{
    const int zamkniety = GetParam();
    QStringList kol = {"ID", "AGREGACJA", "AGREGACJA_SUM", "KONTO", "NAZWA"};
    kol << kFigury;
    for (const Kryterium &k : kryteria()) {
        SCOPED_TRACE(QStringLiteral("period %1, booking %2").arg(k.okres).arg(k.ksieg).toStdString());
        // The map adds up the accounts of a key and keeps the keys sorted, which is the order the
        // rows are expected in.
        std::map<QString, Sumy> klucze;
        // The fifth to ninth characters decide: 130-75312 is left out and 130-75313 stays. A short
        // symbol such as 490 has nothing there and stays as well. What is left is summed by its
        // first three characters.
        for (const Konto &a : konta)
            if (sumy(zamkniety, a.id, k).obroty() && a.symbol.mid(4, 5) != QLatin1String("75312"))
                klucze[a.symbol.left(3)].dodaj(sumy(zamkniety, a.id, k));
        QStringList oczekiwane;
        for (const auto &[klucz, s] : klucze)
            if (s.obroty())
                oczekiwane << (QStringList{"-1", klucz, "1", klucz, QStringLiteral("AGREAGACJA : ") + klucz} << figury(s)).join(' ');
        // The scheme's positions and synthetic accounts replace what the call gives.
        EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_AGR_FAST(?, ?, -1, 77, 5, 9, '1', 0)"), kol, kFigury,
                        {k.okres, k.ksieg}),
                  oczekiwane);
    }
}

// The cases that need a closed month with postings.
class PrezentacjeZamknieteTest : public PrezentacjeTest {
protected:
    // Hides the base class's version, so only databases with month 3 already closed are built. The
    // changed state below belongs to period 3 and exists only in those.
    static void SetUpTestSuite() { zbudujBazy({3, 11}); }
};

// The closed months come from the stored states: a state changed by hand shows in every year
// figure read through it, and not where postings are read (unbooked only, a code list).
TEST_P(PrezentacjeZamknieteTest, ClosedMonthsAreReadFromTheStoredStates)
{
    const int zamkniety = GetParam();
    const Konto &a = *std::find_if(konta.begin(), konta.end(), [](const Konto &k) { return k.symbol == "130-75312"; });
    // The change, the reads and the rollback all happen in this one connection. wynik() can't be
    // used here, because its own connection wouldn't see an uncommitted change.
    testenv::Connection c(bazy[zamkniety]);
    // Adds one whole unit, which is 100 grosze, to a single stored state. Figures read through the
    // states must therefore exceed the postings by exactly 100.
    fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE JV_STANKONT SET NARAST_WN = NARAST_WN + 1 WHERE ID_OKRES = 3 AND ID_KONTO = ?"),
                         {a.id});
    // The account's ID is the only parameter, whether it stands among the procedure's arguments or
    // in the WHERE clause. No row gives -1, which can't be mistaken for a sum.
    auto jedna = [&](const QString &sql) {
        fb::Sql s(&c.db, &c.tr);
        s.setSql(sql);
        s.params()[0].setValue(a.id);
        s.execQuery();
        const qint64 w = s.eof() ? -1 : s.field(0).value().toLongLong();
        s.close();
        return w;
    };
    const Sumy wszystkie = sumy(zamkniety, a.id, {3, -1});
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_FAST(0, 3, -1, -1) WHERE ID = ?")),
              wszystkie.narWn + 100);
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_FAST(?, 3, 1, -1)")),
              sumy(zamkniety, a.id, {3, 1}).narWn + 100);
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(SUM_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_STAN_ROK(3, -1, NULL) WHERE ID = ?")),
              wszystkie.narWn + 100);
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_AGR(3, -1, NULL, 0, 0, NULL) "
                                   "WHERE ID = ?")),
              wszystkie.narWn + 100);
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(NARAST_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_AGR_FAST(3, -1, -1, NULL, 0, 0, NULL, 0) "
                                   "WHERE ID = ?")),
              wszystkie.narWn + 100);
    // The four codes are all the kinds zbuduj() uses, so the sum equals that of all postings. Only
    // the missing 100 shows that the postings were read and not the states.
    const Sumy kody = sumy(zamkniety, a.id, {3, -1}, {2, 3, 5, 7});
    EXPECT_EQ(jedna(QStringLiteral("SELECT CAST(SUM_WN * 100 AS BIGINT) FROM JV_PREZENTACJA_STAN_ROK(3, -1, '2,3,5,7') WHERE ID = ?")),
              kody.narWn);
    // Closed months hold no unbooked postings, so these come from the open periods alone. MAX with
    // COALESCE gives 0 when the procedure returns no row.
    const Sumy nieksiegowane = sumy(zamkniety, a.id, {12, 0});
    EXPECT_EQ(jedna(QStringLiteral("SELECT COALESCE(MAX(CAST(NARAST_WN * 100 AS BIGINT)), 0) FROM JV_PREZENTACJA_FAST(?, 12, 0, -1)")),
              nieksiegowane.narWn);
    // Takes the changed state back, so the other tests on this database find it as it was built.
    c.tr.rollback();
}

// One account period by period, and a synthetic account with every account below it: the
// month's turnovers, the cumulation and the balances before and after the month.
TEST_P(PrezentacjeTest, MonthByMonthOfOneAccountOrOfASyntheticAccountWithItsAccounts)
{
    const int zamkniety = GetParam();
    const QStringList kol = {"ID", "OKRES_ID", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA", "SALDO_WN", "SALDO_MA", "SALDO_WN_K",
                             "SALDO_MA_K"};
    // Every column after ID and OKRES_ID is an amount.
    const QStringList kwoty = kol.mid(2);
    int sprawdzone = 0;
    for (const Konto &a : konta) {
        for (int synt : {0, 1}) {
            // An account with a parent is tested alone only. Those without one are tested both
            // alone and with their accounts.
            if (synt == 1 && a.idNad != 0)
                continue;
            // The account and, for a synthetic account, everything below it by the parent links.
            QSet<int> zbior{a.id};
            // Goes through the chart again until a pass adds nothing, so accounts at any depth are
            // found whatever order they are listed in. Without the synthetic flag the set stays at
            // the one account.
            for (bool dalej = synt == 1; dalej;) {
                dalej = false;
                for (const Konto &b : konta)
                    if (zbior.contains(b.idNad) && !zbior.contains(b.id)) {
                        zbior.insert(b.id);
                        dalej = true;
                    }
            }
            for (int ksieg : {-1, 0, 1})
                for (const QString &kody : {QString(), QStringLiteral("3,7")}) {
                    SCOPED_TRACE(QStringLiteral("%1 synthetic %2 booking %3 codes %4").arg(a.symbol).arg(synt).arg(ksieg).arg(kody).toStdString());
                    QStringList oczekiwane;
                    Grosze narWn = 0, narMa = 0;
                    // The cumulation is carried from period to period, so the periods have to be
                    // taken in rising order from the opening balance.
                    for (int okres = 0; okres <= 12; ++okres) {
                        Grosze wn = 0, ma = 0;
                        for (const Dekret &d : dekrety[zamkniety]) {
                            if (d.okres != okres || ((ksieg == 0 || ksieg == 1) && d.zaksiegowany != ksieg) ||
                                (!kody.isEmpty() && d.rodzaj != 3 && d.rodzaj != 7))
                                continue;
                            // A posting between two accounts of the set counts on both sides;
                            // nothing is cancelled out within the group.
                            wn += zbior.contains(d.wn) ? d.kwota : 0;
                            ma += zbior.contains(d.ma) ? d.kwota : 0;
                        }
                        // A period without turnovers gives no row and leaves the cumulation as it
                        // was.
                        if (!wn && !ma)
                            continue;
                        // The balance before the month has to be taken before the month is added.
                        // With 500 and 200 cumulated and a month of 0 and 400, it is 300 and 0
                        // before, and with 500 and 600 cumulated it is 0 and 100 after.
                        const Grosze przedWn = narWn > narMa ? narWn - narMa : 0, przedMa = narWn > narMa ? 0 : narMa - narWn;
                        narWn += wn;
                        narMa += ma;
                        oczekiwane << QStringList{QString::number(okres), QString::number(okres), zl(wn), zl(ma), zl(narWn), zl(narMa),
                                                  zl(przedWn), zl(przedMa), zl(narWn > narMa ? narWn - narMa : 0),
                                                  zl(narWn > narMa ? 0 : narMa - narWn)}
                                          .join(' ');
                    }
                    // Counts the expected rows over all the combinations, for the check at the
                    // end.
                    sprawdzone += int(oczekiwane.size());
                    EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_MIESIAC(?, ?, ?, ?)"), kol, kwoty,
                                    {a.symbol, ksieg, kody.isEmpty() ? QVariant() : QVariant(kody), synt}),
                              oczekiwane);
                }
        }
    }
    // Two empty lists compare as equal, so this makes sure that a good number of rows was really
    // compared.
    EXPECT_GT(sprawdzone, 100);
}

// The aggregation under its second name gives the same rows for the same arguments.
TEST_P(PrezentacjeTest, TheSecondAggregationGivesTheFirstsRows)
{
    const int zamkniety = GetParam();
    QStringList kol = {"ID", "KONTO", "NAZWA"};
    kol << kFigury << "BILANSOWE" << "SALDO_DWUSTRONNE" << "SYNTETYKA";
    for (const Kryterium &k : kryteria())
        for (const QVariantList &arg : {QVariantList{k.okres, k.ksieg, QVariant(), 0, 0, QVariant()},
                                        QVariantList{k.okres, k.ksieg, QStringLiteral("13"), 1, 3, QStringLiteral("5,2")}}) {
            // The first procedure's rows are the expected value here; their figures are checked
            // against the postings in the aggregation test above.
            const QStringList agr = wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_AGR(?, ?, ?, ?, ?, ?)"), kol, kFigury, arg);
            EXPECT_EQ(wynik(zamkniety, QStringLiteral("JV_PREZENTACJA_SPD(?, ?, ?, ?, ?, ?)"), kol, kFigury, arg), agr);
            // Narrower criteria may rightly give no rows. The whole year with both kinds of
            // booking and no prefix may not, or the comparison would prove nothing.
            if (k.okres == 12 && k.ksieg == -1 && arg[2].isNull()) {
                EXPECT_FALSE(agr.isEmpty());
            }
        }
}

// GoogleTest doesn't allow a minus sign in a test name, so -1 gets a word. The other months give
// names such as ClosedTo3.
std::string nazwaMiesiaca(const ::testing::TestParamInfo<int> &i)
{
    return i.param < 0 ? std::string("NothingClosed") : "ClosedTo" + std::to_string(i.param);
}

// The values have to match the months for which SetUpTestSuite() builds databases. For any other,
// bazy would give an empty path and dekrety an empty list.
INSTANTIATE_TEST_SUITE_P(MiesiaceZamkniete, PrezentacjeTest, ::testing::Values(-1, 0, 3, 11), nazwaMiesiaca);
// Instantiated separately, because a derived fixture doesn't take over its base's parameters. It
// leaves out -1 and 0, where no state of period 3 is stored.
INSTANTIATE_TEST_SUITE_P(MiesiaceZamkniete, PrezentacjeZamknieteTest, ::testing::Values(3, 11), nazwaMiesiaca);

} // namespace
