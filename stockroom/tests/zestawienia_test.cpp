// The statements' procedures against sums made here over a few hundred positions of three months
// in two warehouses: stock values by document code, the whole company's stock, withdrawals by
// counterparty and positions by cost account.

#include "stany.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace stanymag;

// One document code as the database holds it. zuzycie is compared with 1 wherever it is used, and
// together with the sign it decides whether a position is reported negated.
struct Kod {
    QString symbol;
    int znak, zuzycie;
};

// Each procedure has a pair of methods here: one adds up pozycje in memory, the other asks the
// database, and both return text lines of the same layout, sorted, so a test only compares two
// lists. Codes, names and account symbols are read back from the database by the constructor. A
// test calls rok() and then rozchody() before it asks for anything, and whatever it writes past
// pozycja() is unknown to the expected side.
class Zestawienia : public Stany {
public:
    // MATCHING (ID) overwrites a row that already has the ID, so the three codes end up with these
    // values whether or not the database came with them.
    Zestawienia()
    {
        // The usage codes and an issue outside usage, as a new database holds them.
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                           "VALUES (7, 'RW', 'Wydanie z magazynu', -1, 0, 1, 1) MATCHING (ID)"));
        // An issue like RW, with sign -1, but with the usage flag 0. It is the code that the usage
        // filter -10 has to leave out.
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                           "VALUES (8, 'WZ', 'Wydanie na zew.', -1, 0, 0, 1) MATCHING (ID)"));
        // Usage with a positive sign: the one combination among these three codes whose quantities
        // and values are turned negative in the withdrawals and the cost positions.
        sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK, CZY_FAKTURA, CZY_ZUZYCIE, CZY_DOSTAWCA_ODBIORCA) "
                           "VALUES (21, 'ZW', 'Zwrot', 1, 0, 1, 1) MATCHING (ID)"));
        // The whole table is read back, not just the three rows above, because documents also use
        // codes such as 1. The line is split on blanks, so a symbol containing a blank would shift
        // the sign and the usage flag.
        for (const QString &w : wiersze(QStringLiteral("SELECT ID, KOD, ZNAK, CZY_ZUZYCIE FROM XQ_KODY_DOK"))) {
            const QStringList c = w.split(QLatin1Char(' '));
            kody[c[0].toInt()] = {c[1], c[2].toInt(), c[3].toInt()};
        }
        kontrahenci = {kontrahent(QStringLiteral("00100"), QStringLiteral("Zakład Łódź")),
                       kontrahent(QStringLiteral("00101"), QStringLiteral("Świętokrzyska spółka"))};
        // The same fallback as the expected names need: PELNA where it is filled, NAZWA_JV
        // otherwise.
        for (int k : kontrahenci)
            nazwyKontrahentow[k] = wartosc(QStringLiteral("SELECT COALESCE(PELNA, NAZWA_JV) FROM KL_KONTAKT WHERE ID = ?"), {k}).toString();
        // The order matters to the tests: konta[0] is the single account asked for, and konta[3],
        // with its two-character name, checks the cutting of synthetic accounts.
        konta = {idKonta(QStringLiteral("401-12")), idKonta(QStringLiteral("401-13")), idKonta(QStringLiteral("501-12")),
                 konto(QStringLiteral("40"))};
        for (int k : konta)
            symboleKont[k] = wartosc(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?"), {k}).toString();
    }

    // Keyed by the document code's ID. A code missing from the table reads as an empty Kod with
    // sign 0 and no usage.
    QMap<int, Kod> kody;
    QList<int> kontrahenci, konta;
    QMap<int, QString> nazwyKontrahentow, symboleKont;

    // Withdrawals, returns and sales of three months in both warehouses, with counterparties and
    // cost accounts, corrections among them; some without a counterparty or a cost account.
    void rozchody()
    {
        // The writer lives only as long as this method, so it is gone before a test asks a
        // procedure for results.
        Zapis z(*this);
        // The seed is fixed so that a failing run can be repeated. Every draw moves the state on,
        // so adding or removing one changes all the data after it.
        quint32 los = 777;
        const auto nast = [&](int n) {
            // Unsigned arithmetic wraps at 2^32 by definition. The result comes from the upper
            // bits, as the low bits of such a generator repeat quickly. The first state is
            // 2732865806, its upper half 41700, and 41700 % 5 = 0, so the first document gets
            // kodyRuchu[0], code 7.
            los = los * 1103515245u + 12345u;
            return int((los >> 16) % quint32(n));
        };
        // Code 7 stands twice to be drawn about twice as often as each of the others.
        const int kodyRuchu[] = {7, 7, 21, 8, 1};
        const int indeksy[] = {61, 62, 63, 64};
        // Two warehouses, three months, six documents and five positions make 180 positions.
        for (int mag : {kA1, kSto})
            for (int mc : {3, 4, 5})
                for (int d = 0; d < 6; ++d) {
                    const int kod = kodyRuchu[nast(5)];
                    // About one document in five gets 0, meaning no counterparty; such positions
                    // must not appear among the withdrawals.
                    const int kontr = nast(5) ? kontrahenci[nast(2)] : 0;
                    // The day is drawn from the month's own length, so April never gets a 31st,
                    // which would be an invalid date.
                    const QDate data(ksiegi::kRok, mc, 1 + nast(QDate(ksiegi::kRok, mc, 1).daysInMonth()));
                    z.dokument(mag, data, kod, kody[kod].znak, kontr, nast(6) ? 0 : 1);
                    for (int k = 0; k < 5; ++k) {
                        // Quantities are integers in ten-thousandths and prices in hundredths. The
                        // value is brought back to hundredths, with 5000 added to round halves up:
                        // 1.5000 at 3.33 is 15000 * 333 = 4995000, plus 5000 and divided by 10000
                        // gives 500, that is 5.00.
                        const qint64 ilosc = (1 + nast(9)) * 10000 + nast(1000) * 10;
                        const qint64 cena = 100 + nast(900);
                        z.pozycja(indeksy[nast(4)], nast(4) ? jm1 : jm2, ilosc, cena, (ilosc * cena + 5000) / 10000,
                                  nast(3) ? QString() : QStringLiteral("S2"), data, nast(6) ? konta[nast(4)] : 0);
                    }
                }
    }

    static int zakresOd(int p) { return p == -1 ? 0 : p; }
    static int zakresDo(int p) { return p == -1 ? 99999999 : p; }
    // -10 is no code but a request for all usage codes: 7 and 21 pass, 8 does not. Other values go
    // through the ordinary range check.
    static bool wZakresieKodu(int kod, int p, int zuzycie)
    {
        if (p == -10)
            return kod >= 0 && zuzycie == 1;
        return wZakresie(kod, p);
    }
    // Both ends belong to the period; the cases with the same day twice depend on that.
    bool wOkresie(const Pozycja &p, const QDate &od, const QDate &doDnia) const { return p.data >= od && p.data <= doDnia; }

    // Sums signed values by warehouse, correction flag and code. A group that sums to zero still
    // makes a line, because touching its key creates the entry.
    QStringList oczekiwanyStanMagazynu(const QDate &od, const QDate &doDnia, int mag, int km) const
    {
        QMap<std::tuple<QString, int, int>, qint64> sumy;
        for (const Pozycja &p : pozycje)
            if (wZakresie(p.mag, mag) && wZakresie(kmIndeksu.value(p.indeks), km) && wOkresie(p, od, doDnia))
                sumy[{numery.value(p.mag), p.korekta, p.kod}] += p.wartosc * p.znak;
        QStringList w;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it) {
            const auto &[nr, korekta, kod] = it.key();
            // The fields must follow the SELECT in stanMagazynu(). The correction flag right
            // before the value is also what the pattern in the first test looks for.
            w << QStringList{nr, QString::number(kod), kody[kod].symbol, QString::number(kody[kod].znak), QString::number(korekta),
                             liczba(*it, 2)}
                     .join(QLatin1Char(' '));
        }
        // Text order differs from the map's order, so both sides are sorted the same way. The
        // order in which the procedure returns its rows is therefore not tested.
        std::sort(w.begin(), w.end());
        return w;
    }

    // Both days are passed as midnight timestamps, the last one too.
    QStringList stanMagazynu(const QDate &od, const QDate &doDnia, int mag, int km)
    {
        QStringList w = wiersze(QStringLiteral("SELECT MAGAZYN_NUMER, ID_KODU, KOD, ZNAK, KOREKTA, WARTOSC "
                                               "FROM XQ_STAN_MAGAZYNU(?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, km});
        std::sort(w.begin(), w.end());
        return w;
    }

    // The warehouse is not part of the key, so equal item, unit, series and price from two
    // warehouses fall into one sum. With bezZerowych 1 a line goes only when quantity and value
    // are both zero.
    QStringList oczekiwaneStanyZakladu(const QDate &od, const QDate &doDnia, int km, int bezZerowych) const
    {
        using Klucz = std::tuple<int, int, int, QString, qint64>;
        QMap<Klucz, std::pair<qint64, qint64>> sumy;
        for (const Pozycja &p : pozycje) {
            const int pkm = kmIndeksu.value(p.indeks);
            if (!wZakresie(pkm, km) || !wOkresie(p, od, doDnia))
                continue;
            auto &s = sumy[Klucz{pkm, p.indeks, p.miara, p.seria, p.cena}];
            s.first += p.ilosc * p.znak;
            s.second += p.wartosc * p.znak;
        }
        QStringList w;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it) {
            const auto &[k, indeks, miara, seria, cena] = it.key();
            if (bezZerowych == 1 && it->first == 0 && it->second == 0)
                continue;
            // The account symbol is the number with a 0 in front, 1 becoming 01, which fits
            // one-digit accounts. The item's own unit is expected to be jm1 even where the
            // position was written in jm2.
            w << QStringList{QStringLiteral("0%1").arg(k), symbole.value(indeks), QString::number(miara),
                             seria.isEmpty() ? QStringLiteral("null") : seria, liczba(cena, 2), liczba(it->first, 4),
                             liczba(it->second, 2), QString::number(jm1), QStringLiteral("null")}
                     .join(QLatin1Char(' '));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList stanyZakladu(const QDate &od, const QDate &doDnia, int km, int bezZerowych)
    {
        // The warehouse number is empty, so it is told apart from a NULL by its brackets.
        QStringList w = wiersze(QStringLiteral("SELECT KM_SYMBOL, INDEKS_SYMBOL, ID_MIARY, SERIA, CENA, ILOSC, WARTOSC, JM_INDEKSU, "
                                               "ID_MAGAZYNU FROM XQ_STANY_ZAKLADU(?, ?, ?, ?) WHERE MAGAZYN_NUMER = ''"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), km, bezZerowych});
        std::sort(w.begin(), w.end());
        return w;
    }

    // Lists single positions, not sums. One without a counterparty is left out even when every
    // counterparty is asked for with -1.
    QStringList oczekiwanePobrania(const QDate &od, const QDate &doDnia, int mag, int indeks, int km, int kontr, int kod) const
    {
        QStringList w;
        for (const Pozycja &p : pozycje) {
            // In a const method QMap's operator[] returns a copy, and the const reference keeps
            // that copy alive for this pass of the loop.
            const Kod &k = kody[p.kod];
            if (!wZakresie(p.mag, mag) || !wZakresie(p.indeks, indeks) || !wZakresie(kmIndeksu.value(p.indeks), km) ||
                !wOkresie(p, od, doDnia) || !p.kontr || !wZakresie(p.kontr, kontr) || !wZakresieKodu(p.kod, kod, k.zuzycie))
                continue;
            // A usage position that adds to stock is a return and counts against usage: 2.0000
            // worth 6.66 on code 21 is listed as -2.0000 and -6.66. Issues, and codes outside
            // usage, keep their positive amounts.
            const int s = k.zuzycie == 1 && p.znak > 0 ? -1 : 1;
            // The fields are joined with a bar because counterparty names contain blanks.
            w << QStringList{QString::number(p.id), numery.value(p.mag), nazwyKontrahentow.value(p.kontr), symbole.value(p.indeks),
                             QStringLiteral("0%1").arg(kmIndeksu.value(p.indeks)), liczba(s * p.ilosc, 4), liczba(s * p.wartosc, 2),
                             k.symbol, QString::number(p.znak), QString::number(p.korekta)}
                     .join(QLatin1Char('|'));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList pobrania(const QDate &od, const QDate &doDnia, int mag, int indeks, int km, int kontr, int kod)
    {
        // The line is put together in SQL, where one NULL makes the whole concatenation NULL, so
        // any missing field shows up as a difference.
        QStringList w = wiersze(QStringLiteral("SELECT ID_POZYCJI || '|' || MAGAZYN_NR || '|' || KONTRAHENT_NAZWA || '|' || INDEKS_SYMBOL "
                                               "|| '|' || KM_SYMBOL || '|' || ILOSC || '|' || WARTOSC || '|' || KOD_DOKUMENTU_SYMBOL "
                                               "|| '|' || ZNAK || '|' || KOREKTA FROM XQ_POBRANIA(?, ?, ?, ?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, indeks, km, kontr, kod});
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList oczekiwaneKoszty(const QDate &od, const QDate &doDnia, int mag, int km, int kod, int kp, int agregacja) const
    {
        QStringList w;
        for (const Pozycja &p : pozycje) {
            const Kod &k = kody[p.kod];
            if (!wZakresie(p.mag, mag) || !wZakresie(kmIndeksu.value(p.indeks), km) || !wOkresie(p, od, doDnia) || !p.kontoJv ||
                !wZakresie(p.kontoJv, kp) || !wZakresieKodu(p.kod, kod, k.zuzycie))
                continue;
            // Here the code's sign decides and is printed, whereas oczekiwanePobrania() takes the
            // position's.
            const int s = k.zuzycie == 1 && k.znak > 0 ? -1 : 1;
            const QString konto = symboleKont.value(p.kontoJv);
            // Any agregacja above 0 asks for the first three characters of the display name, as
            // 401 from 401-12; 0 leaves the last field empty. No position ID is listed, so like
            // positions give equal lines, and their number is compared too.
            w << QStringList{QString::number(p.mag), QString::number(p.nr), QString::number(p.indeks), liczba(s * p.ilosc, 4),
                             liczba(s * p.wartosc, 2), QString::number(p.kod), QString::number(k.znak), QString::number(p.korekta),
                             konto, QString::number(k.zuzycie), agregacja > 0 ? konto.left(3) : QString()}
                     .join(QLatin1Char('|'));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList koszty(const QDate &od, const QDate &doDnia, int mag, int km, int kod, int kp, int agregacja)
    {
        // The fourth argument stays at -1 in every case. The aggregate account must come back as
        // an empty string, not NULL, when it isn't asked for, or the whole line would be lost.
        QStringList w = wiersze(QStringLiteral("SELECT ID_MAGAZYNU || '|' || NR_DOKUMENTU || '|' || ID_INDEKSU || '|' || ILOSC || '|' || "
                                               "WARTOSC || '|' || ID_KODU_DOK || '|' || ZNAK || '|' || KOREKTA || '|' || "
                                               "TRIM(NAZWA_WYSWIETLANA) || '|' || CZY_ZUZYCIE || '|' || KONTO_AGREGACJA "
                                               "FROM XQ_KOSZTY(?, ?, ?, -1, ?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, km, kod, kp, agregacja});
        std::sort(w.begin(), w.end());
        return w;
    }
};

const QDate kMarzec(ksiegi::kRok, 3, 1), kKwiecien(ksiegi::kRok, 4, 1), kMaj(ksiegi::kRok, 5, 1);

TEST(ProceduryZestawien, StockValueByWarehouseAndCodeMatchesTheSignedSums)
{
    Zestawienia s;
    s.rok();
    s.rozchody();
    // The 180 positions of rozchody() alone would not reach this, so it also notices a year that
    // was set up too thinly.
    ASSERT_GT(s.pozycje.size(), 400);
    // An item of the account that stands for all of them is outside every range.
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (65, -1, ?, 'W-65', 'Wszystkie')"), {s.jm1});
    // The item was inserted by plain SQL, so the expected side has to be told its account;
    // otherwise value() would return 0 for it instead of -1.
    s.kmIndeksu[65] = -1;
    {
        Stany::Zapis z(s);
        // The date lies inside the first case's 1 to 20 April, so counting this position by
        // mistake would raise a sum by 1000.00.
        z.dokument(Stany::kA1, QDate(ksiegi::kRok, 4, 3), 1, 1);
        z.pozycja(65, s.jm1, 10000, 100000, 100000, {}, QDate(ksiegi::kRok, 4, 3));
    }
    struct Przypadek {
        const char *opis;
        QDate od, doDnia;
        int mag, km;
    } przypadki[] = {
        {"all warehouses, a month to its 20th", kKwiecien, QDate(ksiegi::kRok, 4, 20), -1, -1},
        {"warehouse 100, one account, three months", kMarzec, QDate(ksiegi::kRok, 5, 31), Stany::kSto, 2},
        {"the first of a month: its opening balance and that day", kMaj, kMaj, Stany::kA1, -1},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwanyStanMagazynu(p.od, p.doDnia, p.mag, p.km);
        // Guards against a case that selects nothing, where two empty lists would pass as equal.
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.stanMagazynu(p.od, p.doDnia, p.mag, p.km), oczekiwane) << p.opis;
    }
    // Corrections of a code stand apart from its other documents.
    const QStringList kwiecien = s.stanMagazynu(kKwiecien, QDate(ksiegi::kRok, 4, 30), -1, -1);
    // Looks for the flag 1 directly before the closing value, as in "-1 1 -12.34". A sign of 1
    // followed by the flag 0 does not match.
    EXPECT_FALSE(kwiecien.filter(QRegularExpression(QStringLiteral(" 1 -?\\d+\\.\\d\\d$"))).isEmpty()) << kwiecien.join(u'\n').toStdString();
}

TEST(ProceduryZestawien, TheCompanysStockSumsEveryWarehouseTogether)
{
    Zestawienia s;
    s.rok();
    s.rozchody();
    struct Przypadek {
        const char *opis;
        QDate od, doDnia;
        int km, bez;
    } przypadki[] = {
        {"a month, with the zero lines", kKwiecien, QDate(ksiegi::kRok, 4, 30), -1, 0},
        {"three months, one account, without the zero lines", kMarzec, QDate(ksiegi::kRok, 5, 31), 1, 1},
        {"one day", kMaj, kMaj, -1, 1},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwaneStanyZakladu(p.od, p.doDnia, p.km, p.bez);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.stanyZakladu(p.od, p.doDnia, p.km, p.bez), oczekiwane) << p.opis;
    }
    // A group summing to nothing stays with "Tak" and goes with "Nie"; a left-over value stays.
    {
        Stany::Zapis z(s);
        const QDate d(ksiegi::kRok, 6, 3);
        z.dokument(Stany::kA1, d, 1, 1);
        // Two pieces at 9.99 come into one warehouse and the same leave the other for 19.98, so
        // neither warehouse is at zero but the company is.
        z.pozycja(61, s.jm1, 20000, 999, 1998, {}, d);
        // Three pieces at 3.33 enter at 10.00 and leave at 9.99, which leaves a quantity of zero
        // and a value of 0.01.
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, d);
        z.dokument(Stany::kSto, d, 15, -1);
        z.pozycja(61, s.jm1, 20000, 999, 1998, {}, d);
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, d);
        // A position naming no item (the column allows it) makes no line and hides none of the others.
        z.wykonaj(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                                 "VALUES (?, ?, ?, 1, 1, 1, ?)"),
                  {z.nastepny("GEN_XQ_DOK_POZ_ID"), z.biezacy.dok, s.jm1, QDateTime(d, QTime(0, 0))});
    }
    const QDate czerwiec(ksiegi::kRok, 6, 1), d30(ksiegi::kRok, 6, 30);
    // The full lists are spelled out, so June must hold no other positions. One arg() call fills
    // both %1 markers, the position's unit and the item's.
    EXPECT_EQ(s.stanyZakladu(czerwiec, d30, -1, 0),
              (QStringList{QStringLiteral("01 S-61 %1 null 9.99 0.0000 0.00 %1 null").arg(s.jm1),
                           QStringLiteral("01 S-62 %1 null 3.33 0.0000 0.01 %1 null").arg(s.jm1)}))
        << "the two warehouses' layers meet in one line";
    EXPECT_EQ(s.stanyZakladu(czerwiec, d30, -1, 1), (QStringList{QStringLiteral("01 S-62 %1 null 3.33 0.0000 0.01 %1 null").arg(s.jm1)}));
}

TEST(ProceduryZestawien, WithdrawalsByCounterpartyTakeTheirRangesAndReturnsLessenUsage)
{
    Zestawienia s;
    s.rok();
    s.rozchody();
    const QDate koniec(ksiegi::kRok, 5, 31);
    struct Przypadek {
        const char *opis;
        int mag, indeks, km, kontr, kod;
    } przypadki[] = {
        {"every code", -1, -1, -1, -1, -1},
        {"usage codes: returns negated", -1, -1, -1, -1, -10},
        {"one warehouse, one counterparty, usage", Stany::kSto, -1, -1, 0, -10},
        {"one code, one item, one account", -1, 62, 1, -1, 21},
        {"a code outside usage", -1, -1, -1, -1, 8},
    };
    // The full name, else the ledger's name of the counterparty.
    for (Przypadek p : przypadki) {
        // 0 in the table marks a counterparty whose ID is known only once the fixture exists. The
        // loop works on a copy, so the table stays as written.
        if (p.kontr == 0)
            p.kontr = s.kontrahenci[1];
        const QStringList oczekiwane = s.oczekiwanePobrania(kMarzec, koniec, p.mag, p.indeks, p.km, p.kontr, p.kod);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.pobrania(kMarzec, koniec, p.mag, p.indeks, p.km, p.kontr, p.kod), oczekiwane) << p.opis;
    }
    const QStringList zwroty = s.pobrania(kMarzec, koniec, -1, -1, -1, -1, 21);
    ASSERT_FALSE(zwroty.isEmpty());
    // The pattern skips five fields and wants a minus at the start of the sixth, the quantity. The
    // assertion above keeps an empty list from passing.
    EXPECT_EQ(zwroty.filter(QRegularExpression(QStringLiteral("^[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|-"))).size(), zwroty.size())
        << "every return comes negative";
}

TEST(ProceduryZestawien, PositionsByCostAccountLeaveOutThoseWithoutOne)
{
    Zestawienia s;
    s.rok();
    s.rozchody();
    const QDate koniec(ksiegi::kRok, 5, 31);
    struct Przypadek {
        const char *opis;
        int mag, km, kod, kp, agregacja;
    } przypadki[] = {
        {"every code, no synthetic account", -1, -1, -1, -1, 0},
        {"usage codes with the synthetic account", -1, -1, -10, -1, 3},
        {"one warehouse, one account, one contra account", Stany::kA1, 2, -1, 0, 0},
        {"one code", Stany::kSto, -1, 8, -1, 1},
    };
    for (Przypadek p : przypadki) {
        // As with the counterparties, 0 stands for an account ID known only at run time.
        if (p.kp == 0)
            p.kp = s.konta[0];
        const QStringList oczekiwane = s.oczekiwaneKoszty(kMarzec, koniec, p.mag, p.km, p.kod, p.kp, p.agregacja);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.koszty(kMarzec, koniec, p.mag, p.km, p.kod, p.kp, p.agregacja), oczekiwane) << p.opis;
    }
    // A display name shorter than three characters is its own synthetic account.
    EXPECT_FALSE(s.koszty(kMarzec, koniec, -1, -1, -10, s.konta[3], 3).filter(QRegularExpression(QStringLiteral("\\|40\\|1\\|40$"))).isEmpty());
}

} // namespace
