// The company database's stock procedures: the layers of one item in one warehouse and month,
// and the value of one document.

#include "testing/ksiegi.h"

#include "schemaupdate/cupdate.h"
#include "testing/dbfixture.h"
#include "testing/installation.h"

#include <fb/sql.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the warehouse side of a company database: two selectable stock procedures, the rows the
// schema upgrade must leave behind, and FIFO issuing through the application's own module. The
// first fixture inserts the rows a document needs, then writes documents and positions by plain
// SQL, so the procedures are measured against known figures. The second builds on it with a live
// module, one receipt of three layers and an empty issue document, which the issuing call fills
// and the tests read back. The seeding test uses neither fixture and upgrades an installation of
// its own.
class Procedury : public ksiegi::Ksiegi {
public:
    Procedury()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'P1', 'P')"), {kMag});
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'P2', 'Q')"), {kInny});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        // Both codes carry ZNAK 1, yet the tests write issues under code 2 with -1 on the
        // document. The layers therefore have to follow the document's sign, not the code's.
        for (int kod : {1, 2})
            sql(QStringLiteral("UPDATE OR INSERT INTO XQ_KODY_DOK (ID, KOD, OPIS, ZNAK) VALUES (?, ?, 'test', 1) "
                               "MATCHING (ID)"),
                {kod, QStringLiteral("K%1").arg(kod)});
        // The item and every position share this unit, so it must be read before the item is
        // inserted.
        idJm = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI ORDER BY ID")).toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'T-1', 'Śruba')"),
            {kIndeks, idJm});
    }

    // kInny exists so that a movement in another warehouse can be shown not to count.
    static constexpr int kMag = 31, kInny = 32, kIndeks = 41;
    int idJm = 0;

    // The generator value serves both as ID and as NR_DOKUMENTU, so documents made here never
    // share a number. The znak given here decides whether the positions add to the stock (1) or
    // lower it (-1).
    int dokument(int mag, int okres, int znak, int kod = 1)
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                           "NR_DOKUMENTU, ZNAK, KOREKTA) VALUES (?, ?, ?, 0, ?, ?, ?, 0)"),
            {id, okres, mag, kod, id, znak});
        return id;
    }
    // Amounts travel as text, so 2.50 is never rounded through a binary float. The value is not
    // computed from quantity and price: the caller keeps them consistent, as in 10 x 2.50 = 25.00.
    // Quantities stay positive on issues too. The receipt day always falls in March, whatever
    // month the document belongs to.
    void pozycja(int dok, const char *ilosc, const char *cena, const char *wart, int dzien, const QString &seria = {})
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOK_POZ_ID, 1) FROM RDB$DATABASE")).toInt();
        // An empty series is bound as NULL, not as an empty string.
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, "
                           "DATA_PRZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, dok, kIndeks, idJm, QString::fromLatin1(ilosc), QString::fromLatin1(cena), QString::fromLatin1(wart),
             seria.isEmpty() ? QVariant() : QVariant(seria),
             QDateTime(QDate(ksiegi::kRok, 3, dzien), QTime(0, 0))});
    }
    // Each layer comes back as day, price, quantity and value in one string. Only the day of the
    // receipt date is shown, which is enough because all receipts here are in March. Ordering by
    // date and price keeps the comparison stable.
    QStringList warstwy(int okres, int mag = kMag)
    {
        return wiersze(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_PRZYJECIA), CENA, ILOSC, WARTOSC "
                                      "FROM XQ_STAN_INDEKSU(?, ?, ?) ORDER BY DATA_PRZYJECIA, CENA"),
                       {okres, mag, kIndeks});
    }
};

// Signed sums per layer: an issue from a layer lowers it, one of an unknown receipt date makes
// its own negative layer, receipt days apart stay apart; other months and warehouses do not count.
TEST(ProceduryMagazynu, LayersOfAnItemAreSignedSumsPerReceipt)
{
    Procedury p;
    const int pz = p.dokument(Procedury::kMag, 3, 1);
    p.pozycja(pz, "10", "2.50", "25.00", 3);
    p.pozycja(pz, "2", "2.50", "5.00", 5);
    const int rw = p.dokument(Procedury::kMag, 3, -1, 2);
    // Same day and price as the first receipt, so the two net out: 10 - 4 = 6 units and 25.00 -
    // 10.00 = 15.00.
    p.pozycja(rw, "4", "2.50", "10.00", 3);
    p.pozycja(rw, "1", "7.00", "7.00", 9);
    p.pozycja(p.dokument(Procedury::kMag, 4, 1), "100", "1.00", "100.00", 3);
    // Matches the first layer in day, price and month; if the warehouse were ignored, 6 units
    // would become 106.
    p.pozycja(p.dokument(Procedury::kInny, 3, 1), "100", "2.50", "250.00", 3);
    EXPECT_EQ(p.warstwy(3), (QStringList{QStringLiteral("3 2.50 6.0000 15.00"), QStringLiteral("5 2.50 2.0000 5.00"),
                                         QStringLiteral("9 7.00 -1.0000 -7.00")}));
    EXPECT_EQ(p.warstwy(5), QStringList()) << "a month without documents has no layers";
}

TEST(ProceduryMagazynu, DocumentValueIsTheSumOfItsPositionsInItsWarehouseAndMonth)
{
    Procedury p;
    const int dok = p.dokument(Procedury::kMag, 3, 1);
    p.pozycja(dok, "3", "3.33", "9.99", 3);
    p.pozycja(dok, "1", "0.01", "0.01", 3);
    const int pusty = p.dokument(Procedury::kMag, 3, 1);
    const QString zapytanie = QStringLiteral("SELECT ID, WARTOSC FROM XQ_WARTOSC_DOK(?, ?, ?)");
    // The arguments run warehouse, document, month, while XQ_STAN_INDEKSU takes month, warehouse,
    // item. The sum is 9.99 + 0.01 = 10.
    EXPECT_EQ(p.wiersze(zapytanie, {Procedury::kMag, dok, 3}), QStringList{QStringLiteral("%1 10.0000").arg(dok)});
    EXPECT_EQ(p.wiersze(zapytanie, {Procedury::kMag, pusty, 3}), QStringList()) << "no positions, no row";
    EXPECT_EQ(p.wiersze(zapytanie, {Procedury::kMag, dok, 4}), QStringList()) << "another month";
    EXPECT_EQ(p.wiersze(zapytanie, {Procedury::kInny, dok, 3}), QStringList()) << "another warehouse";
}

} // namespace

namespace {

// A company database made without the start data still gets, through the upgrade, the rows the
// program refers to by identifier, and the code generator passes them.
TEST(ProceduryMagazynu, ReservedRowsAreSeededWithoutStartData)
{
    // Declared first, so it outlives the error file and the connection opened inside it.
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, false);
    const auto w = schemaupdate::aktualizujBaze(inst.companyDb, QString(), QString(), QString(),
                                                folder.file(QStringLiteral("bledy.txt")));
    QFile bledy(folder.file(QStringLiteral("bledy.txt")));
    // The error file is opened and read only when the assertion fails, to put its text in the
    // message.
    ASSERT_FALSE(w.bBledy) << (bledy.open(QIODevice::ReadOnly) ? bledy.readAll().toStdString() : std::string());
    testenv::Connection c(inst.companyDb);
    const auto wiersze = [&](const QString &sql) {
        QStringList l;
        fb::Sql q(&c.db, &c.tr);
        q.setSql(sql);
        for (q.execQuery(); !q.eof(); q.next()) {
            QStringList kol;
            for (int i = 0; i < q.fieldCount(); ++i)
                kol << q.field(i).asString();
            l << kol.join(QLatin1Char(' '));
        }
        return l;
    };
    EXPECT_EQ(wiersze(QStringLiteral("SELECT ID, KOD, ZNAK FROM XQ_KODY_DOK ORDER BY ID")),
              (QStringList{QStringLiteral("0 BO 1"), QStringLiteral("1 PZ 1"), QStringLiteral("14 P+ 1"),
                           QStringLiteral("15 P- -1"), QStringLiteral("100 RZa 1"), QStringLiteral("101 M- -1"),
                           QStringLiteral("102 M+ 1")}));
    // DISTINCT folds all codes into one row, so a single code with other flags would add a second
    // row and fail the test.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT DISTINCT CIENIOWANIE, DRUKOWAC_KP FROM XQ_KODY_DOK")),
              QStringList{QStringLiteral("1 1")})
        << "as the earlier steps left every code";
    EXPECT_EQ(wiersze(QStringLiteral("SELECT ID, NR_MAGAZYNU, SPB_LICZENIA_CENY FROM KL_MAGAZYNY")),
              QStringList{QStringLiteral("-1 --- 0")});
    EXPECT_EQ(wiersze(QStringLiteral("SELECT ID, KM FROM KL_KONTA_MATERIALOWE WHERE ID < 0")),
              QStringList{QStringLiteral("-1 --")});
    // Reading the generator also advances it: 103 means it stood at 102, the highest seeded ID, so
    // the next code cannot collide.
    EXPECT_EQ(wiersze(QStringLiteral("SELECT GEN_ID(GEN_XQ_KODY_DOK_ID, 1) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("103")});
}

} // namespace

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"

#include "testing/dbfixture.h"

namespace {

class Wydanie : public Procedury {
public:
    Wydanie()
    {
        // The year is open: the warehouses were closed with December of the year before.
        sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ?"), {QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        modul = std::make_unique<CMaterialowka>();
        const int pz = dokument(kMag, 3, 1);
        // The layers are entered out of date order (9, 3, 5), so an issue that followed entry
        // order would give other rows. Together they hold 15 units.
        pozycja(pz, "8", "4.00", "32.00", 9);
        pozycja(pz, "4", "1.00", "4.00", 3);
        pozycja(pz, "3", "2.50", "7.50", 5);
        rw = dokument(kMag, 3, -1, 2);
    }
    // The module goes first, before the base class is torn down.
    ~Wydanie() { modul.reset(); }
    std::unique_ptr<CMaterialowka> modul;
    int rw = 0;

    // Columns run quantity, price, value, day, unlike warstwy. Sorting by date alone is enough
    // because the three layers have different days.
    QStringList pozycjeRw()
    {
        return wiersze(QStringLiteral("SELECT ILOSC, CENA, WARTOSC, EXTRACT(DAY FROM DATA_PRZ) FROM XQ_DOK_POZ "
                                      "WHERE ID_DOKUMENTU = ? ORDER BY DATA_PRZ"),
                       {rw});
    }
};

TEST(WydanieMagazynu, FifoIssueWritesOnePositionPerLayerAtItsPrice)
{
    Wydanie w;
    // An empty result means success. The 10 units come as 4 + 3 + 3, leaving 5 of the 8 in the
    // last layer; used-up layers stay listed with zeros.
    EXPECT_EQ(DMM->sWydajFifo(w.rw, Procedury::kIndeks, QStringLiteral("10"), w.idJm, QVariant()), QString());
    EXPECT_EQ(w.pozycjeRw(), (QStringList{QStringLiteral("4.0000 1.00 4.0000 3"), QStringLiteral("3.0000 2.50 7.5000 5"),
                                          QStringLiteral("3.0000 4.00 12.0000 9")}));
    EXPECT_EQ(w.warstwy(3), (QStringList{QStringLiteral("3 1.00 0.0000 0.00"), QStringLiteral("5 2.50 0.0000 0.00"),
                                         QStringLiteral("9 4.00 5.0000 20.00")}));
}

// Above the stock: every layer goes whole at its price, and the warning names what went.
TEST(WydanieMagazynu, AnIssueAboveTheStockIssuesWhatThereIs)
{
    Wydanie w;
    QString brak;
    // Running short is not an error: the result stays empty and the shortage is reported through
    // the last argument.
    EXPECT_EQ(DMM->sWydajFifo(w.rw, Procedury::kIndeks, QStringLiteral("15.5"), w.idJm, QVariant(), &brak), QString());
    EXPECT_EQ(brak, QStringLiteral("Brak żądanej ilości na stanie !\nWydano tylko : 15,00  "));
    EXPECT_EQ(w.pozycjeRw(), (QStringList{QStringLiteral("4.0000 1.00 4.0000 3"), QStringLiteral("3.0000 2.50 7.5000 5"),
                                          QStringLiteral("8.0000 4.00 32.0000 9")}));
    EXPECT_EQ(w.warstwy(3), (QStringList{QStringLiteral("3 1.00 0.0000 0.00"), QStringLiteral("5 2.50 0.0000 0.00"),
                                         QStringLiteral("9 4.00 0.0000 0.00")}));
}

// Another workstation in the middle of an issue of the same item holds its row: the second
// issue waits briefly, is refused with nothing written, and once the first has committed the
// stock it read is gone, so it can never take the same units.
TEST(WydanieMagazynu, TwoWorkstationsIssuingTheLastUnitsOneWins)
{
    Wydanie w;
    // Leaves 5 units, all in the layer of day 9 at 4.00, which the rest of the test relies on.
    ASSERT_EQ(DMM->sWydajFifo(w.rw, Procedury::kIndeks, QStringLiteral("10"), w.idJm, QVariant()), QString());
    {
        // A second connection has its own transaction, so its lock really conflicts with the
        // module's work.
        testenv::Connection inne(w.inst.companyDb);
        fb::Sql blokada(&inne.db, &inne.tr);
        // WITH LOCK holds the item's row until this transaction ends, which keeps the issue below
        // out.
        blokada.setSql(QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE ID = ? WITH LOCK"));
        blokada.params()[0].setValue(Procedury::kIndeks);
        blokada.execQuery();
        const QString odmowa = DMM->sWydajFifo(w.rw, Procedury::kIndeks, QStringLiteral("5"), w.idJm, QVariant());
        EXPECT_TRUE(odmowa.contains(QStringLiteral("innym stanowisku"))) << odmowa.toStdString();
        // The other workstation takes the last 5 and commits.
        fb::Sql wstaw(&inne.db, &inne.tr);
        // Uses the day and price of the remaining layer, so that layer drops from 5 to 0 instead
        // of a new negative one appearing.
        wstaw.setSql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, "
                                    "DATA_PRZ) VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, 5, 4.00, 20.00, ?)"));
        wstaw.params()[0].setValue(w.rw);
        wstaw.params()[1].setValue(Procedury::kIndeks);
        wstaw.params()[2].setValue(w.idJm);
        wstaw.params()[3].setValue(QDateTime(QDate(ksiegi::kRok, 3, 9), QTime(0, 0)));
        wstaw.execQuery();
        // The commit both releases the item's row and makes the 5 units taken visible to the next
        // issue.
        inne.tr.commit();
    }
    QString brak;
    EXPECT_EQ(DMM->sWydajFifo(w.rw, Procedury::kIndeks, QStringLiteral("5"), w.idJm, QVariant(), &brak), QString());
    EXPECT_EQ(brak, QStringLiteral("Brak żądanej ilości na stanie !\nWydano tylko : 0,00  "));
    // 15 - 10 - 5 = 0. Had the refused issue written its 5 units, the sum would be -5.
    EXPECT_EQ(w.wiersze(QStringLiteral("SELECT SUM(ILOSC) FROM XQ_STAN_INDEKSU(3, ?, ?)"), {Procedury::kMag, Procedury::kIndeks}),
              QStringList{QStringLiteral("0.0000")})
        << "the stock never goes below zero";
}

} // namespace
