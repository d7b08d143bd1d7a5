// The stock of items over a date range and the positions of a range, against sums made here over
// a few hundred positions of three months in two warehouses.

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmindeksyzestanem.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/wydrukstanow.h"

#include "testing/dbfixture.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include <fb/sql.h>

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Fixed-point texts as the engine prints them: the value is counted in 10^-skala.
QString liczba(qint64 v, int skala)
{
    qint64 p = 1;
    for (int i = 0; i < skala; ++i)
        p *= 10;
    const qint64 a = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3").arg(v < 0 ? QStringLiteral("-") : QString()).arg(a / p).arg(a % p, skala, 10, QLatin1Char('0'));
}

struct Pozycja {
    int id, dok, mag, indeks, miara, kod, znak, nr;
    QDate data;
    qint64 ilosc;  // 10^-4
    qint64 cena;   // 10^-2
    qint64 wartosc; // 10^-2
    QString seria;  // empty: NULL
    QDate dataPrz;
};

class Stany : public ksiegi::Ksiegi {
public:
    static constexpr int kA1 = 51, kSto = 52;

    Stany()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'A1', 'Główny')"), {kA1});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, '100', 'Setny')"), {kSto});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (2, '02', 'Towary') MATCHING (ID)"));
        const QStringList jm = wiersze(QStringLiteral("SELECT FIRST 2 ID FROM KL_JEDNOSTKI ORDER BY ID"));
        jm1 = jm.value(0).toInt();
        jm2 = jm.value(1, jm.value(0)).toInt();
        // Item -5 stands outside the range an "all" parameter selects.
        for (const auto &[id, km, symbol] : {std::tuple{61, 1, "S-61"}, {62, 1, "S-62"}, {63, 2, "T-63"}, {64, 2, "T-64"}, {-5, 1, "X-5"}}) {
            sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, ?, ?, ?, ?)"),
                {id, km, jm1, QString::fromLatin1(symbol), QStringLiteral("Pozycja ") + QString::fromLatin1(symbol)});
            kmIndeksu[id] = km;
            symbole[id] = QString::fromLatin1(symbol);
        }
        numery = {{kA1, QStringLiteral("A1")}, {kSto, QStringLiteral("100")}, {-1, QStringLiteral("---")}};
    }

    int jm1 = 0, jm2 = 0;
    QMap<int, int> kmIndeksu;
    QMap<int, QString> symbole;
    QMap<int, QString> numery;
    QList<Pozycja> pozycje;

    // Documents and positions written through one connection: a few hundred of them.
    struct Zapis {
        explicit Zapis(Stany &s) : s(s), c(s.inst.companyDb) {}
        ~Zapis() { c.tr.commit(); }
        Stany &s;
        testenv::Connection c;
        int nastepny(const char *generator)
        {
            fb::Sql q(&c.db, &c.tr);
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
        int dokument(int mag, const QDate &data, int kod, int znak)
        {
            const int id = nastepny("GEN_XQ_DOKUMENTY_ID");
            wykonaj(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                   "NR_DOKUMENTU, ZNAK, KOREKTA, DATA_DOKUMENTU) VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?)"),
                    {id, data.month(), mag, kod, id, znak, QDateTime(data, QTime(0, 0))});
            biezacy = {0, id, mag, 0, 0, kod, znak, id, data, 0, 0, 0, {}, {}};
            return id;
        }
        void pozycja(int indeks, int miara, qint64 ilosc, qint64 cena, qint64 wartosc, const QString &seria, const QDate &prz)
        {
            Pozycja p = biezacy;
            p.id = nastepny("GEN_XQ_DOK_POZ_ID");
            p.indeks = indeks;
            p.miara = miara;
            p.ilosc = ilosc;
            p.cena = cena;
            p.wartosc = wartosc;
            p.seria = seria;
            p.dataPrz = prz;
            wykonaj(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, "
                                   "DATA_PRZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {p.id, p.dok, indeks, miara, liczba(ilosc, 4), liczba(cena, 2), liczba(wartosc, 2),
                     seria.isEmpty() ? QVariant() : QVariant(seria), QDateTime(prz, QTime(0, 0))});
            s.pozycje << p;
        }
        Pozycja biezacy{};
    };

    // Three months of both warehouses: each month opens with its opening balance (code 0) on
    // the 1st, then receipts and shortages on days spread over the month.
    void rok()
    {
        Zapis z(*this);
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
                    const int znak = bo || nast(3) ? 1 : -1;
                    const QDate data(ksiegi::kRok, mc, bo ? 1 : 1 + nast(QDate(ksiegi::kRok, mc, 1).daysInMonth()));
                    z.dokument(mag, data, bo ? 0 : (znak > 0 ? 1 : 15), znak);
                    for (int k = 0; k < 6; ++k) {
                        const qint64 ilosc = (1 + nast(20)) * 10000 + (nast(2) ? 0 : nast(1000) * 10);
                        const qint64 cena = ceny[nast(3)];
                        z.pozycja(indeksy[nast(4)], nast(5) ? jm1 : jm2, ilosc, cena, (ilosc * cena + 5000) / 10000,
                                  nast(2) ? QString() : QStringLiteral("S1"), QDate(ksiegi::kRok, mc, 1 + nast(28)));
                    }
                }
        // Outside the "all" ranges: a document of the warehouse -1 and a position of item -5.
        z.dokument(-1, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(61, jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
        z.dokument(kA1, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(-5, jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
    }

    static bool wZakresie(int v, int p) { return p == -1 ? (v >= 0 && v <= 99999999) : v == p; }

    QStringList oczekiwaneStany(const QDate &od, const QDate &doDnia, int mag, int km, int bezZerowych) const
    {
        using Klucz = std::tuple<int, int, int, int, QString, qint64>;
        QMap<Klucz, std::pair<qint64, qint64>> sumy;
        for (const Pozycja &p : pozycje) {
            const int pkm = kmIndeksu.value(p.indeks);
            if (!wZakresie(p.mag, mag) || !wZakresie(pkm, km) || p.data < od || p.data > doDnia)
                continue;
            auto &s = sumy[Klucz{p.mag, pkm, p.indeks, p.miara, p.seria, p.cena}];
            s.first += p.ilosc * p.znak;
            s.second += p.wartosc * p.znak;
        }
        QStringList w;
        for (auto it = sumy.cbegin(); it != sumy.cend(); ++it) {
            const auto &[m, k, indeks, miara, seria, cena] = it.key();
            if (bezZerowych == 1 && it->first == 0 && it->second == 0)
                continue;
            w << QStringList{numery.value(m), QStringLiteral("0%1").arg(k), symbole.value(indeks), QString::number(miara),
                             seria.isEmpty() ? QStringLiteral("null") : seria, liczba(cena, 2), liczba(it->first, 4),
                             liczba(it->second, 2), QString::number(jm1)}
                     .join(QLatin1Char(' '));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList stany(const QDate &od, const QDate &doDnia, int mag, int km, int bezZerowych)
    {
        QStringList w = wiersze(QStringLiteral("SELECT MAGAZYN_NUMER, KM_SYMBOL, INDEKS_SYMBOL, ID_MIARY, SERIA, CENA, ILOSC, "
                                               "WARTOSC, JM_INDEKSU FROM XQ_STANY_ASORTYMENTOW(?, ?, ?, ?, ?)"),
                                {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), mag, km, bezZerowych});
        std::sort(w.begin(), w.end());
        return w;
    }

    QStringList oczekiwaneObroty(const QDate &od, const QDate &doDnia, int mag, int indeks, int km) const
    {
        QStringList w;
        for (const Pozycja &p : pozycje) {
            const int pkm = kmIndeksu.value(p.indeks);
            if (!wZakresie(p.mag, mag) || !wZakresie(p.indeks, indeks) || !wZakresie(pkm, km) || p.data < od || p.data > doDnia)
                continue;
            if (p.kod == 0 && p.data.month() != od.month())
                continue;
            w << QStringList{QString::number(p.id), numery.value(p.mag), symbole.value(p.indeks), QStringLiteral("0%1").arg(pkm),
                             QString::number(p.miara), (p.seria.isEmpty() ? QStringLiteral("null") : p.seria.leftJustified(25) + QLatin1Char('|')),
                             liczba(p.cena, 2), liczba(p.ilosc, 4), liczba(p.wartosc, 2), QString::number(p.dok),
                             QString::number(p.kod), QString::number(p.znak), p.dataPrz.toString(QStringLiteral("d"))}
                     .join(QLatin1Char(' '));
        }
        std::sort(w.begin(), w.end());
        return w;
    }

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

TEST(StanyMagazynu, StockOfItemsMatchesTheSumsOfThePositions)
{
    Stany s;
    s.rok();
    ASSERT_GT(s.pozycje.size(), 300);
    struct Przypadek {
        const char *opis;
        QDate od, doDnia;
        int mag, km, bez;
    } przypadki[] = {
        {"warehouse 100, one month", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 4, 30), Stany::kSto, -1, 0},
        {"all warehouses, three months, one account", QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), -1, 1, 1},
        {"days across a month's end, both ends included", QDate(ksiegi::kRok, 3, 15), QDate(ksiegi::kRok, 4, 10), Stany::kA1, 2, 1},
        {"one day", QDate(ksiegi::kRok, 5, 1), QDate(ksiegi::kRok, 5, 1), -1, -1, 0},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwaneStany(p.od, p.doDnia, p.mag, p.km, p.bez);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.stany(p.od, p.doDnia, p.mag, p.km, p.bez), oczekiwane) << p.opis;
    }
}

TEST(StanyMagazynu, PositionsOfARangeTakeOnlyTheFirstMonthsOpeningBalance)
{
    Stany s;
    s.rok();
    struct Przypadek {
        const char *opis;
        QDate od, doDnia;
        int mag, indeks, km;
    } przypadki[] = {
        {"one item, March to May", QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), Stany::kA1, 61, -1},
        {"everything of April", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 4, 30), -1, -1, -1},
        {"warehouse 100, one account, April to May", QDate(ksiegi::kRok, 4, 1), QDate(ksiegi::kRok, 5, 31), Stany::kSto, -1, 2},
    };
    for (const Przypadek &p : przypadki) {
        const QStringList oczekiwane = s.oczekiwaneObroty(p.od, p.doDnia, p.mag, p.indeks, p.km);
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.opis;
        EXPECT_EQ(s.obroty(p.od, p.doDnia, p.mag, p.indeks, p.km), oczekiwane) << p.opis;
    }
    // The series comes padded to its full width; the opening balances of April and May repeat
    // stock March's already counts.
    const QStringList marzecMaj = s.obroty(QDate(ksiegi::kRok, 3, 1), QDate(ksiegi::kRok, 5, 31), -1, -1, -1);
    const int boMarca = int(std::count_if(s.pozycje.cbegin(), s.pozycje.cend(), [](const Pozycja &p) { return p.kod == 0 && p.data.month() == 3; }));
    EXPECT_EQ(marzecMaj.filter(QRegularExpression(QStringLiteral(" 0 1 \\d+$"))).size(), boMarca);
}

// Receipt days do not split a group; the zero filter drops only rows whose quantity and value are
// both 0; every result row is handed out, also the ones summing to nothing.
TEST(StanyMagazynu, GroupsJoinReceiptDaysAndTheZeroFilterKeepsALeftOverValue)
{
    Stany s;
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3), d5(ksiegi::kRok, 3, 5);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, QStringLiteral("Z"), d3);
        z.dokument(Stany::kSto, d5, 1, 1);
        z.pozycja(61, s.jm1, 20000, 250, 500, {}, d5);
        z.dokument(Stany::kSto, d5, 15, -1);
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, QStringLiteral("Z"), d3);
    }
    const QDate od(ksiegi::kRok, 3, 1), doDnia(ksiegi::kRok, 3, 31);
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, -1, 1),
              (QStringList{QStringLiteral("100 01 S-61 %1 null 2.50 12.0000 30.00 %1").arg(s.jm1),
                           QStringLiteral("100 01 S-62 %1 null 3.33 0.0000 0.01 %1").arg(s.jm1)}));
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, -1, 0).size(), 3) << "without the filter the empty group is listed too";
    EXPECT_EQ(s.wiersze(QStringLiteral("SELECT COUNT(*) FROM XQ_STAN_INDEKSU(3, ?, 61)"), {Stany::kSto}),
              QStringList{QStringLiteral("2")})
        << "the layers keep their receipt days apart";
    EXPECT_EQ(s.stany(od, doDnia, Stany::kA1, -1, 0), QStringList()) << "another warehouse";
    EXPECT_EQ(s.stany(od, doDnia, Stany::kSto, 2, 0).size(), 1) << "only the account's items";
}

// The picker of what the warehouse holds in the working month: an item of two prices on two
// rows, a group with a value left listed and an empty one not, another month's documents left
// out; choosing hands the item back, closing without a choice hands back 0.
TEST(StanyMagazynu, ThePickerListsWhatTheWarehouseHoldsInTheWorkingMonth)
{
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3), d20(ksiegi::kRok, 3, 20);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 30000, 333, 1000, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, d20, 1, 1);
        z.pozycja(61, s.jm1, 10000, 300, 300, {}, d20);
        z.dokument(Stany::kSto, d20, 15, -1);
        z.pozycja(62, s.jm1, 30000, 333, 999, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, QDate(ksiegi::kRok, 4, 2), 1, 1);
        z.pozycja(64, s.jm1, 10000, 100, 100, {}, QDate(ksiegi::kRok, 4, 2));
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    ASSERT_EQ(DMM->iMcBiezacy, 3);
    const auto wiersze = [](fb::Query *q) {
        QStringList w;
        for (q->first(); !q->eof(); q->next())
            w << q->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString() + QLatin1Char(' ') +
                     q->fieldByName(QStringLiteral("CENA")).asDecimal().toString();
        return w;
    };
    int wybrany = -1;
    auto *okno = new TfrmIndeksyZeStanem(nullptr, 62, true);
    okno->poZamknieciu = [&](int id) { wybrany = id; };
    okno->showAsMdiChild(glowne.get());
    EXPECT_EQ(okno->queStany->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(), 62) << "the item given stands current";
    EXPECT_EQ(wiersze(okno->queStany), (QStringList{QStringLiteral("S-61 2.50"), QStringLiteral("S-61 3.00"), QStringLiteral("S-62 3.33")}));
    okno->vSortuj(QStringLiteral("CENA"));
    okno->vSortuj(QStringLiteral("CENA"));
    EXPECT_EQ(wiersze(okno->queStany), (QStringList{QStringLiteral("S-62 3.33"), QStringLiteral("S-61 3.00"), QStringLiteral("S-61 2.50")}))
        << "a second click on the column reverses it";
    okno->queStany->locate(QStringLiteral("CENA"), QStringLiteral("3.00"));
    okno->vWybierz();
    QCoreApplication::processEvents();
    EXPECT_EQ(wybrany, 61);

    auto *drugie = new TfrmIndeksyZeStanem(nullptr, 0, true);
    drugie->poZamknieciu = [&](int id) { wybrany = id; };
    drugie->showAsMdiChild(glowne.get());
    drugie->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(wybrany, 0);
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// The current stock of a warehouse: its working month from its closing, the empty groups only
// with "Ze stanami zerowymi", prices sorted as numbers, a row's turnover, and a warehouse closed
// in another year's database refused.
TEST(StanyMagazynu, TheCurrentStockWindow)
{
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 12, 31), QTime(0, 0)), Stany::kA1});
    {
        Stany::Zapis z(s);
        const QDate d3(ksiegi::kRok, 3, 3);
        z.dokument(Stany::kSto, d3, 1, 1);
        z.pozycja(61, s.jm1, 100000, 250, 2500, {}, d3);
        z.pozycja(62, s.jm1, 10000, 1200, 1200, {}, d3);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
        z.dokument(Stany::kSto, d3, 15, -1);
        z.pozycja(63, s.jm1, 10000, 500, 500, {}, d3);
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    auto *okno = new TfrmStanyWMagazynieBezKM(nullptr, true);
    okno->showAsMdiChild(glowne.get());
    EXPECT_EQ(okno->cmbMagazyn->currentText(), QStringLiteral("100 Setny")) << "the session's warehouse in context";
    EXPECT_EQ(okno->lblDataPrzetwarzania->text(), QStringLiteral("Marzec  %1").arg(ksiegi::kRok));
    const auto symbole = [&] {
        QStringList w;
        for (okno->queStany->first(); !okno->queStany->eof(); okno->queStany->next())
            w << okno->queStany->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString();
        return w;
    };
    EXPECT_EQ(symbole(), (QStringList{QStringLiteral("S-61"), QStringLiteral("S-62")})) << "by name, without the empty group";
    okno->cmbZakres->setCurrentIndex(0);
    okno->vWczytaj();
    EXPECT_EQ(symbole().size(), 3) << "Ze stanami zerowymi";
    okno->vSortuj(QStringLiteral("CENA"));
    okno->vSortuj(QStringLiteral("CENA"));
    EXPECT_EQ(symbole(), (QStringList{QStringLiteral("S-62"), QStringLiteral("T-63"), QStringLiteral("S-61")}))
        << "12.00 above 5.00 above 2.50: numbers, not texts";
    okno->queStany->first();
    okno->vObroty();
    ASSERT_TRUE(frmObrotyIndeksu);
    EXPECT_FALSE(okno->isEnabled());
    EXPECT_EQ(frmObrotyIndeksu->lblIndeks->text(), QStringLiteral("S-62"));
    frmObrotyIndeksu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(okno->isEnabled());

    // Printed as M5.2, read back by an independent reader: the rows, the exact total and the
    // footer with the code.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        const QString plik = s.folder.file(QStringLiteral("m52.pdf"));
        QString blad;
        ASSERT_TRUE(wydrukstanow::bEksportuj(okno->cmbMagazyn->currentText(), okno->lblDataPrzetwarzania->text(), okno->wiersze(),
                                             plik, &blad))
            << blad.toStdString();
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), plik, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stany w magazynie: 100 Setny"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Pozycja S-62"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("37,00"))) << "25.00 + 12.00 + 0.00" << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("\\( M5\\.2 \\) +- Drukowano dnia")))) << tekst.toStdString();
    }

    okno->cmbMagazyn->setCurrentIndex(okno->cmbMagazyn->findText(QStringLiteral("A1 Główny")));
    EXPECT_FALSE(okno->bZmienMagazyn());
    EXPECT_TRUE(s.boxes.last().text.startsWith(QStringLiteral("Rok Bazy %1\nRok zamkniecia : %1").arg(ksiegi::kRok)));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

} // namespace
