// The FIFO issue at a year's size: 20 warehouses, 10,000 items, about 100,000 positions over
// twelve months, and one item with 1,000 layers in each month of one warehouse. Measured: an
// issue of that item in month 12 against one in month 1 (rounds side by side), and the
// 1,000th issue of it in one month against the 10th (each issue takes one layer whole).
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The spread positions come to 20 × 416 × 12 = 99,840, and the item with many layers adds 12 ×
// 1,000.
constexpr int kMagazyny = 20, kIndeksy = 10000, kPozycjiNaMiesiac = 416, kWarstwy = 1000;
// kDuzy is 110001, one past the items 100001 to 110000 that the spread positions draw from, so its
// layers come from its own receipts alone.
constexpr int kPierwszyMagazyn = 1001, kPierwszyIndeks = 100001, kDuzy = kPierwszyIndeks + kIndeksy;

void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, tekst, p);
}

// Adds a document header and returns its ID, which also serves as the document number, so no two
// headers made here share one. A znak of 1 is used for receipts and -1 for issues. The date is the
// 28th, valid in every month and later than the receipts' layer days, which end on the 27th. The
// caller commits.
int dokument(int mag, int okres, int znak, int kod)
{
    const int id = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) AS ILE FROM RDB$DATABASE"));
    sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                       "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (?, ?, ?, 2010, ?, ?, ?, 0, 0, 0, ?)"),
        {id, okres, mag, kod, id, znak, QDateTime(QDate(2010, okres, 28), QTime(0, 0))});
    return id;
}

// Fills the empty stockroom in the order the rows refer to each other: material account,
// warehouses, items, then a receipt per warehouse and month with its positions. Each month is
// committed on its own.
void generuj(int kg)
{
    sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
    for (int m = 0; m < kMagazyny; ++m)
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, ?, 'Magazyn', DATE '2009-12-31', 0, 0, 0, 0, 0)"),
            {kPierwszyMagazyn + m, QString::number(m + 1)});
    // The loop runs while I <= ILE, so it adds 10,001 items; the extra last one is kDuzy.
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, ILE INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN "
                       "WHILE (I <= ILE) DO BEGIN INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA) "
                       "VALUES (:OD + :I, 1, :JM, 'I-' || (:OD + :I), 'Asortyment ' || (:OD + :I), 0); I = I + 1; END END"),
        {kPierwszyIndeks, kIndeksy, kg});
    dmMain->tsnGlowna->commitRetaining();
    for (int okres = 1; okres <= 12; ++okres) {
        for (int m = 0; m < kMagazyny; ++m) {
            const int dok = dokument(kPierwszyMagazyn + m, okres, 1, 1);
            // Warehouse m takes the 416 items from offset m × 416, so warehouse 1 gets offsets 416
            // to 831 and the last one ends at 8,319, below the 10,000 where MOD would wrap. The
            // value follows from quantity and price: K = 7 gives a price of 1.7 and, for 10 units,
            // a value of 17.
            sql(QStringLiteral("EXECUTE BLOCK (DOK INTEGER = ?, M INTEGER = ?, ILE INTEGER = ?, OD INTEGER = ?, N INTEGER = ?, "
                               "JM INTEGER = ?, OKRES INTEGER = ?) AS DECLARE VARIABLE K INTEGER = 0; BEGIN "
                               "WHILE (K < ILE) DO BEGIN INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
                               "ILOSC_WPROWADZ, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, LICZ_CENE) VALUES "
                               "(GEN_ID(GEN_XQ_DOK_POZ_ID, 1), :DOK, :OD + MOD(:M * :ILE + :K, :N), :JM, 10, :JM, 10, "
                               "1 + MOD(:K, 50) / 10.0, 10 + MOD(:K, 50), DATEADD(MOD(:K, 27) DAY TO CAST('2010-' || :OKRES || '-1' AS DATE)), 0); "
                               "K = K + 1; END END"),
                {dok, m, kPozycjiNaMiesiac, kPierwszyIndeks, kIndeksy, kg, okres});
        }
        // The item with a layer per receipt: a price of its own for every one.
        const int dok = dokument(kPierwszyMagazyn, okres, 1, 1);
        // Each position holds a quantity of 1, the same as wydaj asks for, so one issue uses up
        // one layer. The days repeat after 27 rows, so about 37 receipts share each day.
        sql(QStringLiteral("EXECUTE BLOCK (DOK INTEGER = ?, ILE INTEGER = ?, I INTEGER = ?, JM INTEGER = ?, OKRES INTEGER = ?) AS "
                           "DECLARE VARIABLE K INTEGER = 0; BEGIN WHILE (K < ILE) DO BEGIN INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, "
                           "ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, LICZ_CENE) "
                           "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), :DOK, :I, :JM, 1, :JM, 1, 1 + :K / 100.0, 1 + :K / 100.0, "
                           "DATEADD(MOD(:K, 27) DAY TO CAST('2010-' || :OKRES || '-1' AS DATE)), 0); K = K + 1; END END"),
            {dok, kWarstwy, kDuzy, kg, okres});
        dmMain->tsnGlowna->commitRetaining();
    }
}

// Times just the call that issues one unit of kDuzy. A non-empty result is the reason for a
// refusal: it goes to stderr, but the time is returned all the same and enters the medians.
double wydaj(int dok, int kg)
{
    QElapsedTimer t;
    t.start();
    const QString s = DMM->sWydajFifo(dok, kDuzy, QStringLiteral("1"), kg, QVariant());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!s.isEmpty())
        std::fprintf(stderr, "issue refused: %s\n", qPrintable(s));
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The FIFO issue at a year's size: month 12 against month 1, the 1,000th layer against the 10th."});
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    // Picks the unit with factor 1 that has the same parent as 'tona'.
    const int kg = dmMain->iPobierzGenerator(QStringLiteral(
        "SELECT ID AS ILE FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = (SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"));
    QElapsedTimer t;
    t.start();
    generuj(kg);
    auto ile = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ"), {});
    std::printf("generated %d positions in %.1f s\n", ile->field(0).asInteger(), t.elapsed() / 1000.0);
    ile.reset();
    CMaterialowka modul;

    // Each measured month gets an issue document of its own; month 6 is kept for the long series
    // of issues.
    const int rw1 = dokument(kPierwszyMagazyn, 1, -1, 7), rw12 = dokument(kPierwszyMagazyn, 12, -1, 7);
    const int rw6 = dokument(kPierwszyMagazyn, 6, -1, 7);
    dmMain->tsnGlowna->commitRetaining();
    // With an odd number of rounds the median is one of the measured times.
    constexpr int kRundy = 21;
    std::vector<double> m1, m12, stosunek;
    for (int i = 0; i < kRundy; ++i) {
        const double a = wydaj(rw1, kg), b = wydaj(rw12, kg);
        m1.push_back(a);
        m12.push_back(b);
        stosunek.push_back(a > 0 ? b / a : 0);
    }
    std::vector<double> czasy;
    for (int i = 0; i < kWarstwy; ++i)
        czasy.push_back(wydaj(rw6, kg));
    // Issues 6 to 15 stand for the 10th and 991 to 1,000 for the 1,000th; ten neighbours keep one
    // slow call from deciding the result.
    const std::vector<double> dziesiata(czasy.begin() + 5, czasy.begin() + 15), tysieczna(czasy.end() - 10, czasy.end());
    const bench::Rozrzut r1 = bench::rozrzut(m1), r12 = bench::rozrzut(m12), rs = bench::rozrzut(stosunek);
    const bench::Rozrzut r10 = bench::rozrzut(dziesiata), r1000 = bench::rozrzut(tysieczna);
    std::printf("FIFO issue of the item with %d layers a month, ms (median of %d, low-high):\n", kWarstwy, kRundy);
    std::printf("  month 1:  %s\n  month 12: %s\n  ratio month 12 / month 1: %s (goal <= 1.5)\n", bench::tekst(r1).c_str(),
                bench::tekst(r12).c_str(), bench::tekst(rs, "%.2f").c_str());
    std::printf("issues of that item in one month, ms (median of 10 around each):\n");
    std::printf("  10th:    %s\n  1000th:  %s\n  ratio 1000th / 10th: %.2f (goal <= 1.5)\n", bench::tekst(r10).c_str(),
                bench::tekst(r1000).c_str(), r10.mediana > 0 ? r1000.mediana / r10.mediana : 0.0);
    // Multiplying by the 10th's median avoids a division by zero. Exit code 2 means a goal was
    // missed, 1 that the login failed.
    const bool ok = rs.mediana <= 1.5 && r1000.mediana <= 1.5 * r10.mediana;
    return ok ? 0 : 2;
}
