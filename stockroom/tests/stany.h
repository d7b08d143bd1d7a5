/*
 * Seeds a company database with warehouses, material accounts, items and dated stock documents,
 * and keeps a copy in memory of each position it inserts. Constructing Stany writes the
 * dictionaries; rok() then writes the documents through Zapis, which fills the shared list
 * pozycje. One pair of methods computes expected lines from that list, the other pair selects
 * lines from the stored procedures for the same kind of parameters. Both sides return sorted text
 * lines with equal column order, so a test can compare the lists directly.
 */
#pragma once
// Stock documents written straight into the tables over a few hundred positions of three months
// in two warehouses, with the sums the stock procedures must give made here from the same rows.

#include "testing/ksiegi.h"

#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/sql.h>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace stanymag {

// Fixed-point texts as the engine prints them: the value is counted in 10^-skala.
inline QString liczba(qint64 v, int skala)
{
    // The sign is printed apart because integer division drops it for small values: -50 at skala 2
    // has whole part 0 and must give "-0.50". The fraction is zero-padded, so 5 gives "0.05".
    qint64 p = 1;
    for (int i = 0; i < skala; ++i)
        p *= 10;
    const qint64 a = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3").arg(v < 0 ? QStringLiteral("-") : QString()).arg(a / p).arg(a % p, skala, 10, QLatin1Char('0'));
}

// One position flattened together with the header fields of its document, so the expected sums
// need no join. dokument() fills it by position in a brace list, so the order of the members
// matters.
struct Pozycja {
    int id, dok, mag, indeks, miara, kod, znak, nr;
    QDate data;
    qint64 ilosc;  // 10^-4
    qint64 cena;   // 10^-2
    qint64 wartosc; // 10^-2
    QString seria;  // empty: NULL
    QDate dataPrz;
    int kontr = 0, korekta = 0, kontoJv = 0; // 0: NULL (korekta 0)
};

class Stany : public ksiegi::Ksiegi {
public:
    static constexpr int kA1 = 51, kSto = 52;

    Stany()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'A1', 'Główny')"), {kA1});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, '100', 'Setny')"), {kSto});
        // MATCHING overwrites an account row that already has this ID instead of failing on the
        // key.
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Towary') MATCHING (ID)"));
        const QStringList jm = wiersze(QStringLiteral("SELECT FIRST 2 ID FROM KL_JEDNOSTKI ORDER BY ID"));
        // With a single unit in the table jm2 equals jm1; with none both are 0.
        jm1 = jm.value(0).toInt();
        jm2 = jm.value(1, jm.value(0)).toInt();
        // Item -5 stands outside the range an "all" parameter selects.
        for (const auto &[id, km, symbol] : {std::tuple{61, 1, "S-61"}, {62, 1, "S-62"}, {63, 2, "T-63"}, {64, 2, "T-64"}, {-5, 1, "X-5"}}) {
            sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, ?, ?, ?, ?)"),
                {id, km, jm1, QString::fromLatin1(symbol), QStringLiteral("Pozycja ") + QString::fromLatin1(symbol)});
            kmIndeksu[id] = km;
            symbole[id] = QString::fromLatin1(symbol);
        }
        // "---" is the number expected for warehouse -1, which gets no row in KL_MAGAZYNY here.
        numery = {{kA1, QStringLiteral("A1")}, {kSto, QStringLiteral("100")}, {-1, QStringLiteral("---")}};
    }

    // jm1 is the unit of each item; a position may instead carry jm2.
    int jm1 = 0, jm2 = 0;
    QMap<int, int> kmIndeksu;
    QMap<int, QString> symbole;
    QMap<int, QString> numery;
    QList<Pozycja> pozycje;

    // Documents and positions written through one connection: a few hundred of them.
    struct Zapis {
        explicit Zapis(Stany &s) : s(s), c(s.inst.companyDb) {}
        // The rows stay uncommitted until this object goes out of scope, so other transactions
        // cannot see them before that.
        ~Zapis() { c.tr.commit(); }
        Stany &s;
        testenv::Connection c;
        int nastepny(const char *generator)
        {
            fb::Sql q(&c.db, &c.tr);
            // A generator name is an identifier and cannot be bound as a parameter, so it goes
            // into the text.
            q.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(generator)));
            q.execQuery();
            return q.field(0).asInteger();
        }
        void wykonaj(const QString &tekst, const QVariantList &p)
        {
            fb::Sql q(&c.db, &c.tr);
            q.setSql(tekst);
            for (int i = 0; i < p.size(); ++i)
                q.params()[i].setValue(p[i]);
            q.execQuery();
        }
        // Writes a header and makes it the current document: each later pozycja() call attaches to
        // it until the next dokument(). The period is the month number and the document number is
        // the new ID.
        int dokument(int mag, const QDate &data, int kod, int znak, int kontr = 0, int korekta = 0)
        {
            const int id = nastepny("GEN_XQ_DOKUMENTY_ID");
            wykonaj(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                   "NR_DOKUMENTU, ZNAK, KOREKTA, DATA_DOKUMENTU, ID_KONTRAHENTA) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                    {id, data.month(), mag, kod, id, znak, korekta, QDateTime(data, QTime(0, 0)), kontr ? QVariant(kontr) : QVariant()});
            biezacy = {0, id, mag, 0, 0, kod, znak, id, data, 0, 0, 0, {}, {}};
            biezacy.kontr = kontr;
            biezacy.korekta = korekta;
            return id;
        }
        void pozycja(int indeks, int miara, qint64 ilosc, qint64 cena, qint64 wartosc, const QString &seria, const QDate &prz,
                     int kontoJv = 0)
        {
            // Starts from the header copied in biezacy, so dokument() must have been called first.
            Pozycja p = biezacy;
            p.id = nastepny("GEN_XQ_DOK_POZ_ID");
            p.indeks = indeks;
            p.miara = miara;
            p.ilosc = ilosc;
            p.cena = cena;
            p.wartosc = wartosc;
            p.seria = seria;
            p.dataPrz = prz;
            p.kontoJv = kontoJv;
            // Amounts are bound as decimal text, 12500 as "1.2500", which avoids floating-point
            // rounding.
            wykonaj(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, "
                                   "DATA_PRZ, ID_KONTA_JV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {p.id, p.dok, indeks, miara, liczba(ilosc, 4), liczba(cena, 2), liczba(wartosc, 2),
                     seria.isEmpty() ? QVariant() : QVariant(seria), QDateTime(prz, QTime(0, 0)),
                     kontoJv ? QVariant(kontoJv) : QVariant()});
            s.pozycje << p;
        }
        Pozycja biezacy{};
    };

    // Three months of both warehouses: each month opens with its opening balance (code 0) on
    // the 1st, then receipts and shortages on days spread over the month.
    void rok()
    {
        Zapis z(*this);
        // The fixed seed repeats the same number sequence on each run. nast(n) returns 0 to n-1
        // from the upper bits, and an added or removed call shifts all later values.
        quint32 los = 12345;
        const auto nast = [&](int n) {
            los = los * 1103515245u + 12345u;
            return int((los >> 16) % quint32(n));
        };
        const int indeksy[] = {61, 62, 63, 64};
        const qint64 ceny[] = {125, 250, 310};
        for (int mag : {kA1, kSto})
            for (int mc : {3, 4, 5})
                for (int d = 0; d < 9; ++d) {
                    const bool bo = d == 0;
                    // An opening balance is always a receipt; of the others about one in three is
                    // a shortage.
                    const int znak = bo || nast(3) ? 1 : -1;
                    const QDate data(ksiegi::kRok, mc, bo ? 1 : 1 + nast(QDate(ksiegi::kRok, mc, 1).daysInMonth()));
                    z.dokument(mag, data, bo ? 0 : (znak > 0 ? 1 : 15), znak);
                    for (int k = 0; k < 6; ++k) {
                        // 1 to 20 whole units, and about half the time a fraction in steps of
                        // 0.001.
                        const qint64 ilosc = (1 + nast(20)) * 10000 + (nast(2) ? 0 : nast(1000) * 10);
                        const qint64 cena = ceny[nast(3)];
                        // Quantity times price is in 10^-6; adding 5000 before dividing by 10000
                        // rounds half up to 10^-2. For 1.2350 at 1.25: 12350 * 125 = 1543750,
                        // giving 154, or 1.54.
                        z.pozycja(indeksy[nast(4)], nast(5) ? jm1 : jm2, ilosc, cena, (ilosc * cena + 5000) / 10000,
                                  nast(2) ? QString() : QStringLiteral("S1"), QDate(ksiegi::kRok, mc, 1 + nast(28)));
                    }
                }
        // Outside the "all" ranges: a document of the warehouse -1 and a position of item -5.
        z.dokument(-1, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(61, jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
        // A new document in an ordinary warehouse, so that the item alone puts the next position
        // out of range.
        z.dokument(kA1, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(-5, jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
    }

    // -1 means "all", which still excludes negative IDs; any other parameter must match exactly.
    static bool wZakresie(int v, int p) { return p == -1 ? (v >= 0 && v <= 99999999) : v == p; }

    QStringList oczekiwaneStany(const QDate &od, const QDate &doDnia, int mag, int km, int bezZerowych) const
    {
        using Klucz = std::tuple<int, int, int, int, QString, qint64>;
        QMap<Klucz, std::pair<qint64, qint64>> sumy;
        for (const Pozycja &p : pozycje) {
            const int pkm = kmIndeksu.value(p.indeks);
            // Both dates are inclusive. Items are not filtered, so item -5 counts here, and so
            // does each opening balance within the dates.
            if (!wZakresie(p.mag, mag) || !wZakresie(pkm, km) || p.data < od || p.data > doDnia)
                continue;
            // Price, unit and series belong to the key, so one item can give several lines. A new
            // key starts from zero sums.
            auto &s = sumy[Klucz{p.mag, pkm, p.indeks, p.miara, p.seria, p.cena}];
            s.first += p.ilosc * p.znak;
            s.second += p.wartosc * p.znak;
        }
        QStringList w;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it) {
            const auto &[m, k, indeks, miara, seria, cena] = it.key();
            // Both sums must be zero to drop a line. Rounding can part them: at 1.25, two receipts
            // of 1.0020 are worth 1.25 each, while a shortage of 2.0040 is worth 2.51, leaving
            // quantity 0 and value -0.01.
            if (bezZerowych == 1 && it->first == 0 && it->second == 0)
                continue;
            w << QStringList{numery.value(m), QStringLiteral("0%1").arg(k), symbole.value(indeks), QString::number(miara),
                             seria.isEmpty() ? QStringLiteral("null") : seria, liczba(cena, 2), liczba(it->first, 4),
                             liczba(it->second, 2), QString::number(jm1)}
                     .join(QLatin1Char(' '));
        }
        // The map orders by warehouse ID, the text by number: "100" sorts before "A1" although 51
        // precedes 52.
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList stany(const QDate &od, const QDate &doDnia, int mag, int km, int bezZerowych)
    {
        // Dates are passed as midnight, the same time the documents are stored with, so those of
        // the last day match an inclusive bound.
        QStringList w = wiersze(QStringLiteral("SELECT MAGAZYN_NUMER, KM_SYMBOL, INDEKS_SYMBOL, ID_MIARY, SERIA, CENA, ILOSC, "
                                               "WARTOSC, JM_INDEKSU FROM XQ_STANY_ASORTYMENTOW(?, ?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, km, bezZerowych});
        std::sort(w.begin(), w.end());
        return w;
    }

    // One line per position, without summing; quantity and value stay unsigned and znak has its
    // own column.
    QStringList oczekiwaneObroty(const QDate &od, const QDate &doDnia, int mag, int indeks, int km) const
    {
        QStringList w;
        for (const Pozycja &p : pozycje) {
            const int pkm = kmIndeksu.value(p.indeks);
            if (!wZakresie(p.mag, mag) || !wZakresie(p.indeks, indeks) || !wZakresie(pkm, km) || p.data < od || p.data > doDnia)
                continue;
            // Opening balances count only in the month of od: from 1 March to 30 April the one of
            // 1 March is listed and that of 1 April is left out.
            if (p.kod == 0 && p.data.month() != od.month())
                continue;
            // The series is expected padded to 25 characters, and the bar makes the trailing
            // spaces visible. A NULL series has no bar, since NULL joined with text is NULL in
            // SQL.
            w << QStringList{QString::number(p.id), numery.value(p.mag), symbole.value(p.indeks), QStringLiteral("0%1").arg(pkm),
                             QString::number(p.miara), (p.seria.isEmpty() ? QStringLiteral("null") : p.seria.leftJustified(25) + QLatin1Char('|')),
                             liczba(p.cena, 2), liczba(p.ilosc, 4), liczba(p.wartosc, 2), QString::number(p.dok),
                             QString::number(p.kod), QString::number(p.znak), p.dataPrz.toString(QStringLiteral("d"))}
                     .join(QLatin1Char(' '));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    // Here the item comes before the account, whereas stany() takes the account right after the
    // warehouse.
    QStringList obroty(const QDate &od, const QDate &doDnia, int mag, int indeks, int km)
    {
        QStringList w = wiersze(QStringLiteral("SELECT ID_POZYCJI, MAGAZYN_NR, INDEKS_SYMBOL, KM_SYMBOL, ID_MIARY, SERIA || '|', CENA, "
                                               "ILOSC, WARTOSC, ID_DOKUMENTU, ID_KODU_DOK, ZNAK, EXTRACT(DAY FROM DATA_PRZ) "
                                               "FROM XQ_OBROTY(?, ?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, indeks, km});
        std::sort(w.begin(), w.end());
        return w;
    }
};

} // namespace stanymag
