// The month closing of warehouses: the next month's opening balance against layers kept here over
// a few hundred positions, the residues, the refusals, December into the next year's database,
// and a closing cut off at its worst moments.

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrminnabaza.h"
#include "stockroom/tfrmzamkniecie.h"
#include "stockroom/wydanie.h"
#include "stockroom/zamkniecie.h"

#include "testing/dbfixture.h"
#include "testing/prawa.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QFile>
#include <QMap>
#include <QPushButton>

#include <tuple>

#include <gtest/gtest.h>

namespace {

QString liczba(qint64 v, int skala)
{
    qint64 p = 1;
    for (int i = 0; i < skala; ++i)
        p *= 10;
    const qint64 a = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3").arg(v < 0 ? QStringLiteral("-") : QString()).arg(a / p).arg(a % p, skala, 10, QLatin1Char('0'));
}

// A layer as kept here: warehouse, item, series, price (grosze), receipt day.
using Klucz = std::tuple<int, int, QString, qint64, QDate>;
struct Stan {
    qint64 ilosc = 0;   // 10^-4
    qint64 wartosc = 0; // 10^-4
};

class Zamkniecie : public ksiegi::Ksiegi {
public:
    static constexpr int kA1 = 51, kSto = 52;

    Zamkniecie()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, BLOKADA_BO) "
                           "VALUES (?, 'A1', 'Główny', ?, 0)"),
            {kA1, QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0))});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, BLOKADA_BO) "
                           "VALUES (?, '100', 'Setny', ?, 0)"),
            {kSto, QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0))});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Surowce') MATCHING (ID)"));
        jm = wiersze(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).value(0).toInt();
        for (int id : {61, 62, 63, 64})
            sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, ?, ?)"),
                {id, jm, QStringLiteral("S-%1").arg(id), QStringLiteral("Pozycja %1").arg(id)});
        odchylen = konto(QStringLiteral("490-01"), idKonta(QStringLiteral("490")));
    }

    int jm = 0;
    int odchylen = 0;
    QMap<Klucz, Stan> warstwy;

    int dokument(fb::Database &db, fb::Transaction &tr, int mag, int mc, int kod, int znak, const QDate &data)
    {
        const int id = int(fb::generatorNext(db, tr, QStringLiteral("GEN_XQ_DOKUMENTY_ID")));
        fb::executeImmediate(db, tr,
                             QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                            "NR_DOKUMENTU, ZNAK, KOREKTA, DATA_DOKUMENTU) VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?)"),
                             {id, mc, mag, kod, id, znak, QDateTime(data, QTime(0, 0))});
        return id;
    }
    void pozycja(fb::Database &db, fb::Transaction &tr, int dok, int indeks, const QString &ilosc, const QString &cena,
                 const QString &wartosc, const QString &seria, const QDate &prz)
    {
        fb::executeImmediate(db, tr,
                             QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, "
                                            "SERIA, DATA_PRZ) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {dok, indeks, jm, ilosc, cena, wartosc, seria.isEmpty() ? QVariant() : QVariant(seria),
                              QDateTime(prz, QTime(0, 0))});
    }

    // A month of both warehouses: receipts at three prices, and issues that take part of a layer
    // or all of it, a third of its value at a time, so some layers end empty with a grosz left.
    void miesiac(int mc, quint32 &los)
    {
        const auto nast = [&](int n) {
            los = los * 1103515245u + 12345u;
            return int((los >> 16) % quint32(n));
        };
        testenv::Connection c(inst.companyDb);
        const qint64 ceny[] = {125, 333, 1000};
        for (int mag : {kA1, kSto})
            for (int d = 0; d < 8; ++d) {
                const QDate data(ksiegi::kRok, mc, 2 + d * 3);
                const int przyjecie = dokument(c.db, c.tr, mag, mc, 1, 1, data);
                for (int k = 0; k < 6; ++k) {
                    const int indeks = 61 + nast(4);
                    const QString seria = nast(3) ? QString() : QStringLiteral("S1");
                    const qint64 cena = ceny[nast(3)];
                    const qint64 ilosc = (1 + nast(9)) * 10000 + nast(4) * 2500;
                    const qint64 wartosc = (ilosc * cena + 5000) / 10000 * 100;
                    pozycja(c.db, c.tr, przyjecie, indeks, liczba(ilosc, 4), liczba(cena, 2), liczba(wartosc, 4), seria, data);
                    Stan &s = warstwy[Klucz{mag, indeks, seria, cena, data}];
                    s.ilosc += ilosc;
                    s.wartosc += wartosc;
                }
                const int wydanie = dokument(c.db, c.tr, mag, mc, 15, -1, data);
                QList<Klucz> klucze;
                for (auto it = warstwy.cbegin(); it != warstwy.cend(); ++it)
                    if (std::get<0>(it.key()) == mag && it->ilosc > 0)
                        klucze << it.key();
                for (int k = 0; k < 5 && !klucze.isEmpty(); ++k) {
                    const Klucz kl = klucze.takeAt(nast(int(klucze.size())));
                    Stan &s = warstwy[kl];
                    qint64 ilosc, wartosc;
                    if (nast(2)) {
                        ilosc = s.ilosc;
                        // A layer emptied in three issues of a third of its value each.
                        wartosc = s.wartosc / 300 * 100;
                        if (s.wartosc - wartosc == 0)
                            wartosc -= 100;
                    } else {
                        ilosc = s.ilosc / 2 / 10 * 10;
                        wartosc = (ilosc * std::get<3>(kl) + 5000) / 10000 * 100;
                    }
                    pozycja(c.db, c.tr, wydanie, std::get<1>(kl), liczba(ilosc, 4), liczba(std::get<3>(kl), 2), liczba(wartosc, 4),
                            std::get<2>(kl), std::get<4>(kl));
                    s.ilosc -= ilosc;
                    s.wartosc -= wartosc;
                }
            }
        c.tr.commit();
    }

    magazyn::WynikZamkniecia zamknij(int mag, fb::Database *nastepny = nullptr,
                                     const std::function<void(const char *)> &etap = {})
    {
        magazyn::ParametryZamkniecia p;
        p.iIdMagazynu = mag;
        p.iRokBazy = ksiegi::kRok;
        p.sUzytkownik = QStringLiteral("ADMIN");
        p.iIdKontaOdchylen = odchylen;
        return magazyn::zamknijMiesiac(dmMain->dbGlowna, nastepny, p, etap);
    }

    // Positions of a warehouse's documents of one code and month as "item series price quantity
    // value day", sorted.
    static QStringList pozycje(const QString &baza, int mag, int mc, int kod)
    {
        QStringList w;
        testenv::runStatement(baza,
                              QStringLiteral("SELECT P.ID_INDEKSU, COALESCE(P.SERIA, '-'), P.CENA, P.ILOSC, P.WARTOSC, "
                                             "EXTRACT(DAY FROM P.DATA_PRZ) || '.' || EXTRACT(MONTH FROM P.DATA_PRZ) "
                                             "FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                             "WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = ? AND D.ID_KODU_DOK = ?"),
                              {mag, mc, kod}, &w);
        std::sort(w.begin(), w.end());
        return w;
    }

    // What the model says the closing writes: the layers left, and the groszy of emptied ones.
    QStringList oczekiwane(int mag, bool bReszty) const
    {
        QStringList w;
        for (auto it = warstwy.cbegin(); it != warstwy.cend(); ++it) {
            const auto &[m, indeks, seria, cena, prz] = it.key();
            if (m != mag)
                continue;
            const qint64 wartosc2 = (it->wartosc >= 0 ? it->wartosc + 50 : it->wartosc - 50) / 100;
            if (!bReszty && it->ilosc != 0)
                w << QStringLiteral("%1 %2 %3 %4 %5 %6.%7").arg(indeks).arg(seria.isEmpty() ? QStringLiteral("-") : seria,
                                                                  liczba(cena, 2), liczba(it->ilosc, 4), liczba(wartosc2 * 100, 4))
                         .arg(prz.day()).arg(prz.month());
            if (bReszty && it->ilosc == 0 && wartosc2 != 0)
                w << QStringLiteral("%1 %2 %3 %4 %5 %6.%7").arg(indeks).arg(seria.isEmpty() ? QStringLiteral("-") : seria,
                                                                  liczba(cena, 2), liczba(0, 4), liczba(-wartosc2 * 100, 4))
                         .arg(prz.day()).arg(prz.month());
        }
        std::sort(w.begin(), w.end());
        return w;
    }

    // The next month starts from what is in stock: emptied layers are gone.
    void poZamknieciu()
    {
        for (auto it = warstwy.begin(); it != warstwy.end();)
            if (it->ilosc == 0)
                it = warstwy.erase(it);
            else {
                it->wartosc = (it->wartosc >= 0 ? it->wartosc + 50 : it->wartosc - 50) / 100 * 100;
                ++it;
            }
    }

    // The next year's database with the same dictionaries, both at November closed.
    void nastepnyRok(const QString &nastepna)
    {
        testenv::podstawBazeAktualna(nastepna);
        testenv::runStatement(nastepna, QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) "
                                                       "VALUES (1, '01', 'Surowce') MATCHING (ID)"));
        for (int id : {61, 62, 63, 64})
            testenv::runStatement(nastepna, QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, ?, ?)"),
                                  {id, jm, QStringLiteral("S-%1").arg(id), QStringLiteral("Pozycja %1").arg(id)});
        for (const QString &baza : {inst.companyDb, nastepna})
            testenv::runStatement(baza, QStringLiteral("UPDATE OR INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA) "
                                                       "VALUES (?, 'A1', 'Główny', ?) MATCHING (ID)"),
                                  {kA1, QDateTime(QDate(ksiegi::kRok, 11, 30), QTime(0, 0))});
    }

    QString dataZamkniecia(const QString &baza, int mag)
    {
        return testenv::runStatement(baza, QStringLiteral("SELECT EXTRACT(MONTH FROM DATA_ZAMKNIECIA) || '/' || BLOKADA_BO "
                                                          "FROM KL_MAGAZYNY WHERE ID = ?"),
                                     {mag})
            .toString();
    }
};

TEST(ZamkniecieMiesiaca, TheOpeningBalanceCarriesEveryLayerOverThreeMonthsOfTwoWarehouses)
{
    Zamkniecie z;
    quint32 los = 2024;
    int iPozycji = 0;
    int iReszt = 0;
    for (int mc : {3, 4, 5}) {
        z.miesiac(mc, los);
        for (int mag : {Zamkniecie::kA1, Zamkniecie::kSto}) {
            const QStringList bo = z.oczekiwane(mag, false);
            const QStringList rz = z.oczekiwane(mag, true);
            const magazyn::WynikZamkniecia w = z.zamknij(mag);
            ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
            EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, mag, mc + 1, 0), bo) << "month " << mc;
            EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, mag, mc, 100), rz) << "month " << mc;
            EXPECT_EQ(w.sUwagaRZ.isEmpty(), rz.isEmpty());
            EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, mag), QStringLiteral("%1/1").arg(mc));
            // The document's value is the sum of its positions, exactly.
            EXPECT_EQ(z.wiersze(QStringLiteral("SELECT D.WARTOSC - COALESCE((SELECT SUM(P.WARTOSC) FROM XQ_DOK_POZ P "
                                               "WHERE P.ID_DOKUMENTU = D.ID), 0) FROM XQ_DOKUMENTY D WHERE D.ID = ?"),
                                {w.iIdBO}),
                      QStringList{QStringLiteral("0.0000")});
            iPozycji += int(bo.size());
            iReszt += int(rz.size());
        }
        z.poZamknieciu();
    }
    EXPECT_GT(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ")).toInt(), 300);
    EXPECT_GT(iPozycji, 30);
    EXPECT_GT(iReszt, 0);
    // Each month's opening balance appears once: the closing replaced none twice.
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT ID_MAGAZYNU, ID_OKRESU, COUNT(*) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK = 0 "
                                       "GROUP BY 1, 2 HAVING COUNT(*) > 1")),
              QStringList());
}

// The edge cases of one layer's month, each in March of warehouse A1.
TEST(ZamkniecieMiesiaca, LayersBecomeOpeningPositionsResiduesOrNothing)
{
    struct Pozycja {
        int kod, znak;
        const char *ilosc, *wartosc;
        int dzienPrzyjecia;
    };
    struct Przypadek {
        const char *nazwa;
        std::vector<Pozycja> pozycje;
        QStringList bo, rz;
        bool bOk = true;
    } przypadki[] = {
        {"a month without movement", {}, {}, {}},
        {"0.0004 with a grosz left", {{1, 1, "0.0004", "0.0100", 3}}, {}, {"61 - 10.00 0.0000 -0.0100 3.3"}},
        {"quantity and value both gone", {{1, 1, "2.0000", "20.0000", 3}, {15, -1, "2.0000", "20.0000", 3}}, {}, {}},
        {"a negative layer merges into the later one of the same price",
         {{1, 1, "5.0000", "50.0000", 10}, {15, -1, "2.0000", "20.0000", 3}},
         {"61 - 10.00 3.0000 30.0000 10.3"},
         {}},
        {"a quantity of three places and a value of two", {{1, 1, "1.2346", "12.3456", 3}}, {"61 - 10.00 1.2350 12.3500 3.3"}, {}},
        {"negative stock refuses the month", {{15, -1, "1.0000", "10.0000", 3}}, {}, {}, false},
    };
    for (const Przypadek &p : przypadki) {
        Zamkniecie z;
        // An opening balance of April that the closing must replace.
        {
            testenv::Connection c(z.inst.companyDb);
            const int bo = z.dokument(c.db, c.tr, Zamkniecie::kA1, 4, 0, 1, QDate(ksiegi::kRok, 4, 1));
            z.pozycja(c.db, c.tr, bo, 62, QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("9"), {}, QDate(ksiegi::kRok, 1, 1));
            for (const Pozycja &q : p.pozycje) {
                const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, q.kod, q.znak, QDate(ksiegi::kRok, 3, 15));
                z.pozycja(c.db, c.tr, d, 61, QLatin1String(q.ilosc), QStringLiteral("10"), QLatin1String(q.wartosc), {},
                          QDate(ksiegi::kRok, 3, q.dzienPrzyjecia));
            }
            c.tr.commit();
        }
        const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1);
        EXPECT_EQ(w.bOk, p.bOk) << p.nazwa << ": " << w.sBlad.toStdString();
        if (!p.bOk) {
            EXPECT_EQ(w.ujemne, QStringList{QStringLiteral("Istnieje stan ujemny indeks : Pozycja 61\n  Ilość : -1")}) << p.nazwa;
            EXPECT_EQ(w.sBlad, QStringLiteral("Nie może być zamknięty miesiąc : 03.%1 w magazynie A1\n Istnieją stany ujemne")
                                   .arg(ksiegi::kRok));
            EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0),
                      QStringList{QStringLiteral("62 - 1.00 9.0000 9.0000 1.1")});
            EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("2/0"));
            continue;
        }
        EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), p.bo) << p.nazwa;
        EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 3, 100), p.rz) << p.nazwa;
        EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("3/1")) << p.nazwa;
        EXPECT_EQ(z.wiersze(QStringLiteral("SELECT COUNT(*), MIN(WARTOSC), MIN(NR_DOKUMENTU), MIN(EXTRACT(DAY FROM DATA_DOKUMENTU)) "
                                           "FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND ID_OKRESU = 4 AND ID_KODU_DOK = 0"),
                            {Zamkniecie::kA1}),
                  QStringList{QStringLiteral("1 %1 4 1").arg(p.bo.isEmpty() ? QStringLiteral("0.0000") : p.bo.first().section(QLatin1Char(' '), 4, 4))})
            << p.nazwa;
        if (!p.rz.isEmpty()) {
            EXPECT_EQ(w.sUwagaRZ, QStringLiteral("Utworzono dokument RZ (różnie z zaokrądleń ) w magazynie : A1\n"));
            EXPECT_EQ(z.wartosc(QStringLiteral("SELECT ID_KONTA_JV FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {w.iIdRZ}).toInt(), z.odchylen);
        }
    }
}

TEST(ZamkniecieMiesiaca, AMonthOfAnotherYearIsRefused)
{
    Zamkniecie z;
    z.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok - 1, 11, 30), QTime(0, 0)), Zamkniecie::kA1});
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1);
    EXPECT_FALSE(w.bOk);
    EXPECT_EQ(w.sBlad, QStringLiteral("Nie jest to  BAZA  z właściwego Roku !\nSprawdź Daty zamknięcia !!! "));
}

// December: January's opening balance and the warehouse's row in the next year's database, the
// residue in December here; nothing of January in this database.
TEST(ZamkniecieMiesiaca, DecemberWritesJanuaryIntoTheNextYearsDatabase)
{
    Zamkniecie z;
    const QString nastepna = z.folder.file(QStringLiteral("nastepny.fdb"));
    z.nastepnyRok(nastepna);
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 12, 1, 1, QDate(ksiegi::kRok, 12, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("30"), {}, QDate(ksiegi::kRok, 12, 5));
        z.pozycja(c.db, c.tr, d, 62, QStringLiteral("0.0004"), QStringLiteral("10"), QStringLiteral("0.01"), {}, QDate(ksiegi::kRok, 12, 5));
        c.tr.commit();
    }
    testenv::Connection n(nastepna);
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1, &n.db);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(Zamkniecie::pozycje(nastepna, Zamkniecie::kA1, 1, 0), QStringList{QStringLiteral("61 - 10.00 3.0000 30.0000 5.12")});
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 1, 0), QStringList());
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 12, 100),
              QStringList{QStringLiteral("62 - 10.00 0.0000 -0.0100 5.12")});
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("12/1"));
    EXPECT_EQ(z.dataZamkniecia(nastepna, Zamkniecie::kA1), QStringLiteral("12/1"));
    EXPECT_EQ(testenv::runStatement(nastepna, QStringLiteral("SELECT EXTRACT(YEAR FROM DATA_DOKUMENTU) FROM XQ_DOKUMENTY "
                                                             "WHERE ID_KODU_DOK = 0"))
                  .toInt(),
              ksiegi::kRok + 1);
    // Without the next year's database December is not closed.
    z.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 11, 30), QTime(0, 0)), Zamkniecie::kA1});
    EXPECT_FALSE(z.zamknij(Zamkniecie::kA1).bOk);
}

const char *const kZadanie = "KELM_TEST_ZAMKNIECIE";

// The child: closes March (or December) of warehouse A1 of the databases the environment names
// and stops at the named point; the parent kills it there.
TEST(PrzerwaneZamkniecie, DISABLED_Dziecko)
{
    const QString baza = qEnvironmentVariable("KELM_TEST_ZAMK_BAZA");
    const QString nastepna = qEnvironmentVariable("KELM_TEST_ZAMK_NASTEPNA");
    const QByteArray punkt = qgetenv("KELM_TEST_ZAMK_PUNKT");
    ASSERT_FALSE(baza.isEmpty());
    testenv::Connection c(baza);
    std::unique_ptr<testenv::Connection> n;
    if (!nastepna.isEmpty())
        n = std::make_unique<testenv::Connection>(nastepna);
    magazyn::ParametryZamkniecia p;
    p.iIdMagazynu = Zamkniecie::kA1;
    p.iRokBazy = ksiegi::kRok;
    p.sUzytkownik = QStringLiteral("ADMIN");
    const magazyn::WynikZamkniecia w = magazyn::zamknijMiesiac(&c.db, n ? &n->db : nullptr, p, [&](const char *e) {
        if (punkt != e)
            return;
        std::printf("STOP|%s\n", e);
        std::fflush(stdout);
        std::getchar(); // the parent kills the process here
    });
    std::printf("END|%d|%s\n", int(w.bOk), w.sBlad.toUtf8().constData());
}

TEST(PrzerwaneZamkniecie, AProcessKilledBeforeTheCommitLeavesTheMonthAsItWas)
{
    Zamkniecie z;
    quint32 los = 7;
    z.miesiac(3, los);
    {
        testenv::Connection c(z.inst.companyDb);
        const int bo = z.dokument(c.db, c.tr, Zamkniecie::kA1, 4, 0, 1, QDate(ksiegi::kRok, 4, 1));
        z.pozycja(c.db, c.tr, bo, 62, QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("9"), {}, QDate(ksiegi::kRok, 1, 1));
        c.tr.commit();
    }
    const QStringList boPrzed = Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0);
    const QStringList warstwyPrzed = z.wiersze(QStringLiteral("SELECT * FROM XQ_WARSTWY ORDER BY 1, 2, 3, 4, 5, 6, 7"));
    testenv::EnvVar b("KELM_TEST_ZAMK_BAZA", z.inst.companyDb.toUtf8());
    testenv::EnvVar p("KELM_TEST_ZAMK_PUNKT", "BO");
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwaneZamkniecie.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), boPrzed);
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 3, 100), QStringList());
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("2/0"));
    EXPECT_EQ(z.wiersze(QStringLiteral("SELECT * FROM XQ_WARSTWY ORDER BY 1, 2, 3, 4, 5, 6, 7")), warstwyPrzed);
    // The row is free again: the month closes now.
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), z.oczekiwane(Zamkniecie::kA1, false));
}

// Cut between December's two commits: January is written there, December still open here;
// closing December again rebuilds January once.
TEST(PrzerwaneZamkniecie, DecemberCutBetweenTheCommitsIsMendedByClosingAgain)
{
    Zamkniecie z;
    const QString nastepna = z.folder.file(QStringLiteral("nastepny.fdb"));
    z.nastepnyRok(nastepna);
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 12, 1, 1, QDate(ksiegi::kRok, 12, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("30"), {}, QDate(ksiegi::kRok, 12, 5));
        c.tr.commit();
    }
    testenv::EnvVar b("KELM_TEST_ZAMK_BAZA", z.inst.companyDb.toUtf8());
    testenv::EnvVar n("KELM_TEST_ZAMK_NASTEPNA", nastepna.toUtf8());
    testenv::EnvVar p("KELM_TEST_ZAMK_PUNKT", "ROK");
    QString dlaczego;
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwaneZamkniecie.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("11/0"));
    EXPECT_EQ(z.dataZamkniecia(nastepna, Zamkniecie::kA1), QStringLiteral("12/1"));
    testenv::Connection c(nastepna);
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1, &c.db);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(Zamkniecie::pozycje(nastepna, Zamkniecie::kA1, 1, 0), QStringList{QStringLiteral("61 - 10.00 3.0000 30.0000 5.12")});
    EXPECT_EQ(testenv::runStatement(nastepna, QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_KODU_DOK = 0")).toInt(), 1);
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("12/1"));
}

// From the window: the launcher asks right 3 and refuses while the documents window is open;
// one warehouse closes after the question, the emergency undo takes it back, and all warehouses
// with differing months are refused whole.
TEST(ZamkniecieMiesiaca, TheWindowClosesUndoesAndRefuses)
{
    Zamkniecie z;
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    int nieZatwierdzony = 0;
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 1, 1, QDate(ksiegi::kRok, 3, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("0.0004"), QStringLiteral("10"), QStringLiteral("0.01"), {}, QDate(ksiegi::kRok, 3, 5));
        // An approved receipt and a posted one are no matter for the question; neither is the
        // opening balance, nor a transfer in, which the posting leaves to its transfer out.
        for (const char *stan : {"ZATWIERDZONY = 1", "ID_DOKUMENTU_JV = 1"})
            fb::executeImmediate(c.db, c.tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET %1 WHERE ID = ?").arg(QLatin1String(stan)),
                                 {z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 1, 1, QDate(ksiegi::kRok, 3, 6))});
        z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 0, 1, QDate(ksiegi::kRok, 3, 1));
        z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 102, 1, QDate(ksiegi::kRok, 3, 7));
        nieZatwierdzony = d;
        c.tr.commit();
    }
    CMaterialowka::bOknaMagazynoweOtwarte = [] { return true; };
    CMaterialowka::vZamkniecieMCMDI();
    EXPECT_EQ(frmZamkniecieMC, nullptr);
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ"));
    CMaterialowka::bOknaMagazynoweOtwarte = {};
    CMaterialowka::vZamkniecieMCMDI();
    ASSERT_NE(frmZamkniecieMC, nullptr);
    TfrmZamkniecieMC *okno = frmZamkniecieMC;
    ASSERT_TRUE(okno->queMagazyny->locate(QStringLiteral("ID"), Zamkniecie::kA1));
    z.boxes.clear();
    okno->btnZamknijMagazyn->click();
    const QStringList teksty = z.boxes.texts();
    ASSERT_GE(teksty.size(), 3) << teksty.join(QLatin1Char('|')).toStdString();
    // The question names the month's document neither approved nor posted.
    EXPECT_EQ(teksty[0], QStringLiteral("Czy   zamykasz   miesiąc :  03.%1\n\nw   magazynie: Główny"
                                        "\n\nDokumenty ani zatwierdzone, ani zadekretowane do JV : 1\nA1 PZ %2")
                             .arg(ksiegi::kRok)
                             .arg(nieZatwierdzony));
    EXPECT_EQ(teksty[1], QStringLiteral("Utworzono dokument RZ (różnie z zaokrądleń ) w magazynie : A1\n"));
    EXPECT_EQ(teksty.last(), QStringLiteral("Zamknięcie miesiąca P O P R A W N E !"));
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("3/1"));

    // The two warehouses now differ: all of them is refused, nothing closed.
    z.boxes.clear();
    okno->btnZamknijWszystkie->click();
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Nie wszystkie magazyny mają ten sam miesiąc zamknięty\n\n"
                                                  "Jesli zamykamy wszystkie to muszą miec ten sam okres do zamknięcia "));
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kSto), QStringLiteral("2/0"));

    ASSERT_TRUE(okno->queMagazyny->locate(QStringLiteral("ID"), Zamkniecie::kA1));
    z.boxes.clear();
    okno->btnWycofajZamkniecie->click();
    EXPECT_EQ(z.boxes.texts().value(0), QStringLiteral("Czy wycofujesz się z zamknięcia  miesiąca : 03.%1  \n w magazynie: Główny")
                                            .arg(ksiegi::kRok));
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Wycofanie z zamknięcia  miesiąca dokonane..."));
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("2/1"));
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 3, 100), QStringList());
    // Closed again, its residue and its opening balance are rebuilt once.
    z.boxes.clear();
    okno->btnZamknijMagazyn->click();
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Zamknięcie miesiąca P O P R A W N E !"));
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 3, 100).size(), 1);
    okno->close();
    QCoreApplication::processEvents();

    // A user below right 3 is refused.
    z.uzytkownikZPrawami(QStringLiteral("TfrmZamkniecieMC"), 1, 1, 1, 0);
    z.boxes.clear();
    CMaterialowka::vZamkniecieMCMDI();
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Brak uprawnień do edycji,dopisu "));
    glowne->closeAllChildren();
}

} // namespace

namespace {

void baza(const QString &admin, int id, const QString &nazwa, const QString &sciezka, int rok, int aktywna, int sieciowa,
          const QString &host = {})
{
    testenv::runStatement(admin, QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
                          {id, nazwa, sciezka, rok, aktywna, sieciowa, host.isEmpty() ? QVariant() : QVariant(host)});
}

// The next year's database among the administration database's active ones of that year: none
// active refuses; of two of one name the first registered; a network one as host:path.
TEST(ZamkniecieMiesiaca, TheNextYearsDatabaseIsChosenAmongTheActiveOnesOfThatYear)
{
    Zamkniecie z;
    const int rok = ksiegi::kRok + 1;
    baza(z.inst.adminDb, 901, QStringLiteral("Stara"), QStringLiteral("/dane/stara.fdb"), rok, 0, 0);
    baza(z.inst.adminDb, 902, QStringLiteral("Inny rok"), QStringLiteral("/dane/inny.fdb"), rok + 1, 1, 0);
    {
        TfrmInnaBaza d(nullptr, rok, 1);
        EXPECT_EQ(d.cmbBaza->count(), 0);
        EXPECT_EQ(d.lblTytul2->text(), QStringLiteral("Wskaż BAZĘ dla następnego roku"));
        d.btnWybierzClick();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(z.boxes.last().text, QStringLiteral("Brak Bazy na Nowy Rok"));
    }
    baza(z.inst.adminDb, 903, QStringLiteral("Nowa"), QStringLiteral("/dane/nowa.fdb"), rok, 1, 0);
    baza(z.inst.adminDb, 904, QStringLiteral("Nowa"), QStringLiteral("/dane/nowa2.fdb"), rok, 1, 1, QStringLiteral("serwer"));
    baza(z.inst.adminDb, 905, QStringLiteral("Sieć"), QStringLiteral("/dane/siec.fdb"), rok, 1, 1, QStringLiteral("serwer"));
    TfrmInnaBaza d(nullptr, rok, 0);
    EXPECT_EQ(d.lblTytul1->text(), QStringLiteral("WYCOFANIE Z ZAMKNIĘCIA ROKU w magazynie."));
    ASSERT_EQ(d.cmbBaza->count(), 3);
    d.btnWybierzClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.sNazwaBazy(), QStringLiteral("/dane/nowa.fdb"));
    d.cmbBaza->setCurrentIndex(2);
    d.btnWybierzClick();
    EXPECT_EQ(d.sNazwaBazy(), QStringLiteral("serwer:/dane/siec.fdb"));
}

// December from the window: the database chosen in the dialog gets January.
TEST(ZamkniecieMiesiaca, TheWindowClosesDecemberIntoTheChosenDatabase)
{
    Zamkniecie z;
    const QString nastepna = z.folder.file(QStringLiteral("nastepny.fdb"));
    z.nastepnyRok(nastepna);
    baza(z.inst.adminDb, 910, QStringLiteral("Firma następny rok"), nastepna, ksiegi::kRok + 1, 1, 0);
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 12, 1, 1, QDate(ksiegi::kRok, 12, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20"), {}, QDate(ksiegi::kRok, 12, 5));
        c.tr.commit();
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    CMaterialowka::vZamkniecieMCMDI();
    ASSERT_NE(frmZamkniecieMC, nullptr);
    TfrmZamkniecieMC *okno = frmZamkniecieMC;
    ASSERT_TRUE(okno->queMagazyny->locate(QStringLiteral("ID"), Zamkniecie::kA1));
    auto wybor = testenv::whenDialogShown([](QDialog *d) {
        auto *b = qobject_cast<TfrmInnaBaza *>(d);
        ASSERT_TRUE(b);
        b->btnWybierzClick();
    });
    okno->btnZamknijMagazyn->click();
    EXPECT_TRUE(wybor.fired());
    EXPECT_EQ(z.boxes.last().text, QStringLiteral("Zamknięcie miesiąca P O P R A W N E !"));
    EXPECT_EQ(Zamkniecie::pozycje(nastepna, Zamkniecie::kA1, 1, 0), QStringList{QStringLiteral("61 - 10.00 2.0000 20.0000 5.12")});
    okno->close();
    QCoreApplication::processEvents();
    glowne->closeAllChildren();
}

} // namespace

namespace {

// A stock writer on another workstation while the month is being closed: it cannot write into
// the month under the closing, and after the closing the month refuses it as closed.
TEST(ZamkniecieMiesiaca, NobodyWritesIntoTheMonthBeingClosed)
{
    Zamkniecie z;
    int wydanie = 0;
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 1, 1, QDate(ksiegi::kRok, 3, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("40"), {}, QDate(ksiegi::kRok, 3, 5));
        wydanie = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 15, -1, QDate(ksiegi::kRok, 3, 20));
        c.tr.commit();
    }
    testenv::Connection inne(z.inst.companyDb);
    magazyn::Blokady b;
    b.iRokBazy = ksiegi::kRok;
    const auto wydaj = [&] {
        return magazyn::sWydajFifo(&inne.db, b, QStringLiteral("INNY"), wydanie, 61, QStringLiteral("1"), z.jm, QVariant());
    };
    auto modul = std::make_unique<CMaterialowka>();
    QString wTrakcie, usuniecie;
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1, nullptr, [&](const char *) {
        wTrakcie = wydaj();
        // Deleting a document of the month in the session's shared transaction is refused too.
        usuniecie = DMM->sUsunDokumenty({wydanie}, [&] {
            fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID = ?"), {wydanie});
        });
        dmMain->tsnGlowna->rollbackRetaining();
    });
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    EXPECT_EQ(wTrakcie, QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                                       "Nie zapisano pozycji - spróbuj ponownie."));
    EXPECT_EQ(usuniecie, QStringLiteral("Miesiąc tego magazynu jest właśnie zamykany na innym stanowisku.\n"
                                        "Nie usunięto dokumentu - spróbuj ponownie."));
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {wydanie}).toInt(), 1);
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), QStringList{QStringLiteral("61 - 10.00 4.0000 40.0000 5.3")});
    EXPECT_EQ(wydaj(), TDMM::sMiesiacZamkniety());
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {wydanie}).toInt(), 0);
}

} // namespace

namespace {

// The following month's opening balance posted to the ledger: deleting it would leave the ledger
// document with the postings of a document that is gone, so the closing is refused and nothing
// changes. Once the posting is cancelled (or its ledger document gone), the month closes.
TEST(ZamkniecieMiesiaca, APostedOpeningBalanceOfTheNextMonthRefusesTheClosing)
{
    Zamkniecie z;
    int bo = 0;
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 1, 1, QDate(ksiegi::kRok, 3, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("40"), {}, QDate(ksiegi::kRok, 3, 5));
        bo = z.dokument(c.db, c.tr, Zamkniecie::kA1, 4, 0, 1, QDate(ksiegi::kRok, 4, 1));
        z.pozycja(c.db, c.tr, bo, 62, QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("9"), {}, QDate(ksiegi::kRok, 1, 1));
        c.tr.commit();
    }
    const int jv = z.ksiegi::Ksiegi::dokument(4, 5);
    z.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/00007' WHERE ID = ?"), {jv});
    z.dekret(jv, 1, QStringLiteral("490"), {}, QStringLiteral("9.00"));
    z.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {jv, bo});
    const QStringList boPrzed = Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0);

    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1);
    EXPECT_FALSE(w.bOk);
    EXPECT_EQ(w.sBlad, QStringLiteral("Nie może być zamknięty miesiąc : 03.%1 w magazynie A1\n"
                                      " Bilans otwarcia następnego miesiąca jest zadekretowany na dokument JV : PK/00007\n"
                                      " Najpierw anuluj jego dekretację")
                           .arg(ksiegi::kRok));
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM XQ_DOKUMENTY WHERE ID = ?"), {bo}).toInt(), jv);
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), boPrzed);
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {jv}).toInt(), 1);
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("2/0"));

    // The ledger document deleted meanwhile: the mark points at nothing, and the month closes.
    z.sql(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {jv});
    z.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {jv});
    const magazyn::WynikZamkniecia po = z.zamknij(Zamkniecie::kA1);
    ASSERT_TRUE(po.bOk) << po.sBlad.toStdString();
    EXPECT_EQ(Zamkniecie::pozycje(z.inst.companyDb, Zamkniecie::kA1, 4, 0), QStringList{QStringLiteral("61 - 10.00 4.0000 40.0000 5.3")});
}

} // namespace

namespace {

// The undo deletes the month's residue document: not while it is posted to the ledger.
TEST(ZamkniecieMiesiaca, TheUndoLeavesAPostedResidueAndTheMonthClosed)
{
    Zamkniecie z;
    {
        testenv::Connection c(z.inst.companyDb);
        const int d = z.dokument(c.db, c.tr, Zamkniecie::kA1, 3, 1, 1, QDate(ksiegi::kRok, 3, 5));
        z.pozycja(c.db, c.tr, d, 61, QStringLiteral("0.0004"), QStringLiteral("10"), QStringLiteral("0.01"), {}, QDate(ksiegi::kRok, 3, 5));
        c.tr.commit();
    }
    const magazyn::WynikZamkniecia w = z.zamknij(Zamkniecie::kA1);
    ASSERT_TRUE(w.bOk) << w.sBlad.toStdString();
    ASSERT_GT(w.iIdRZ, 0);
    const int jv = z.ksiegi::Ksiegi::dokument(3, 5);
    z.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/00009' WHERE ID = ?"), {jv});
    z.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {jv, w.iIdRZ});

    EXPECT_EQ(magazyn::sWycofajZamkniecie(dmMain->dbGlowna, nullptr, Zamkniecie::kA1, ksiegi::kRok),
              QStringLiteral("Nie można wycofać zamknięcia miesiąca : 03.%1 w magazynie A1\n"
                             " Dokument RZ jest zadekretowany na dokument JV : PK/00009\n"
                             " Najpierw anuluj jego dekretację")
                  .arg(ksiegi::kRok));
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("3/1"));
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {w.iIdRZ}).toInt(), 1);

    z.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {jv});
    EXPECT_EQ(magazyn::sWycofajZamkniecie(dmMain->dbGlowna, nullptr, Zamkniecie::kA1, ksiegi::kRok), QString());
    EXPECT_EQ(z.dataZamkniecia(z.inst.companyDb, Zamkniecie::kA1), QStringLiteral("2/1"));
    EXPECT_EQ(z.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {w.iIdRZ}).toInt(), 0);
}

} // namespace
