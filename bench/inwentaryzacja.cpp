// Inventories of 2,000 and 20,000 positions: the book stock fetched onto the positions and the
// P+ and P- documents made from the differences (half the items a surplus, half a shortage
// over two layers), each in paired rounds of a warehouse of its own; ten times the positions
// should cost at most ten times as much.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "stockroom/inwentaryzacja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPierwszyIndeks = 500001, kRundy = 5;

void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, tekst, p);
}

// A warehouse holding `n` items in March, each in two receipts of 5 at one price (two layers).
void magazyn(int iMag, int n, int jm)
{
    sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, CZY_SERIA, "
                       "BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, ?, 'Magazyn', DATE '2009-12-31', 1, 0, 0, 0, 0)"),
        {iMag, QString::number(iMag % 1000)});
    for (int d = 0; d < 2; ++d)
        sql(QStringLiteral("EXECUTE BLOCK (M INTEGER = ?, ILE INTEGER = ?, OD INTEGER = ?, JM INTEGER = ?, DZIEN DATE = ?) AS "
                           "DECLARE VARIABLE K INTEGER = 0; DECLARE VARIABLE DOK INTEGER; BEGIN "
                           "DOK = GEN_ID(GEN_XQ_DOKUMENTY_ID, 1); "
                           "INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                           "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (:DOK, 3, :M, 2010, 1, :DOK, 1, 0, 0, 0, :DZIEN); "
                           "WHILE (K < ILE) DO BEGIN INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
                           "ILOSC_WPROWADZ, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, LICZ_CENE) VALUES "
                           "(GEN_ID(GEN_XQ_DOK_POZ_ID, 1), :DOK, :OD + :K, :JM, 5, :JM, 5, 1 + MOD(:K, 7), 5 * (1 + MOD(:K, 7)), "
                           ":DZIEN, 0); K = K + 1; END END"),
            {iMag, n, kPierwszyIndeks, jm, QDateTime(QDate(2010, 3, 2 + d), QTime(0, 0))});
    dmMain->tsnGlowna->commitRetaining();
}

struct Czasy {
    double pobranie = 0, dokumenty = 0;
};

Czasy runda(int iMag, int n, int jm)
{
    magazyn(iMag, n, jm);
    magazyn::Opis o;
    o.iIdMagazynu = iMag;
    o.tData = QDate(2010, 3, 15);
    int inw = 0;
    magazyn::sZapiszOpis(dmMain->dbGlowna, 0, o, &inw);
    int ile = 0;
    const QString s = magazyn::sUtworzPozycjeASN(dmMain->dbGlowna, QStringLiteral("ADMIN"), inw, magazyn::UkladASN::KMIndeks, false, &ile);
    if (!s.isEmpty() || ile != n)
        std::fprintf(stderr, "sheets: %s (%d positions)\n", qPrintable(s), ile);
    // Counted: even items one above the book, odd ones 7 below it (5 from the older layer, 2 from the next).
    sql(QStringLiteral("UPDATE XQ_INWENTARYZACJA_POZ SET ILOSC_WPROWADZ = IIF(MOD(ID_INDEKSU, 2) = 0, ILOSC + 1, ILOSC - 7) "
                       "WHERE ID_INWENTARYZACJI = ?"),
        {inw});
    dmMain->tsnGlowna->commitRetaining();
    Czasy c;
    QElapsedTimer t;
    t.start();
    const QString s2 = magazyn::sPobierzStanKsiegowy(dmMain->dbGlowna, QStringLiteral("ADMIN"), inw);
    c.pobranie = double(t.nsecsElapsed()) / 1e6;
    if (!s2.isEmpty())
        std::fprintf(stderr, "fetch: %s\n", qPrintable(s2));
    magazyn::sZamknij(dmMain->dbGlowna, inw, QDate(2010, 3, 20));
    magazyn::Blokady b;
    b.iRokBazy = 2010;
    magazyn::UstawieniaPR u;
    u.iRokBazy = 2010;
    t.restart();
    const magazyn::WynikPR w = magazyn::utworzDokumentyPR(dmMain->dbGlowna, b, u, QStringLiteral("ADMIN"), inw);
    c.dokumenty = double(t.nsecsElapsed()) / 1e6;
    if (!w.sBlad.isEmpty() || !w.braki.isEmpty())
        std::fprintf(stderr, "documents: %s (%lld short)\n", qPrintable(w.sBlad), static_cast<long long>(w.braki.size()));
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Inventories at two sizes: the book stock fetched and the P+ and P- documents made from the differences.",
                                    {{"small", "positions of the small inventory", 2000}, {"large", "positions of the large inventory", 20000}}});
    const int maly = start.number(0), duzy = start.number(1);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    const int jm = dmMain->iPobierzGenerator(QStringLiteral("SELECT MIN(ID) AS ILE FROM KL_JEDNOSTKI"));
    sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, ILE INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN "
                       "WHILE (I < ILE) DO BEGIN INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA) "
                       "VALUES (:OD + :I, 1, :JM, 'I-' || (:OD + :I), 'Asortyment ' || (:OD + :I), 0); I = I + 1; END END"),
        {kPierwszyIndeks, duzy, jm});
    dmMain->tsnGlowna->commitRetaining();
    std::printf("%s\n", bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)));

    std::vector<double> pm, pd, dm, dd, wp, wd;
    for (int r = 0; r < kRundy; ++r) {
        const Czasy a = runda(2001 + 2 * r, maly, jm);
        const Czasy b = runda(2002 + 2 * r, duzy, jm);
        pm.push_back(a.pobranie);
        pd.push_back(b.pobranie);
        dm.push_back(a.dokumenty);
        dd.push_back(b.dokumenty);
        wp.push_back(a.pobranie > 0 ? b.pobranie / a.pobranie : 0);
        wd.push_back(a.dokumenty > 0 ? b.dokumenty / a.dokumenty : 0);
        std::printf("round %d: fetch %.0f / %.0f ms, P+ P- %.0f / %.0f ms\n", r + 1, a.pobranie, b.pobranie, a.dokumenty, b.dokumenty);
    }
    const bench::Rozrzut rwp = bench::rozrzut(wp), rwd = bench::rozrzut(wd);
    std::printf("inventory of %d and %d positions, ms (median of %d, low-high):\n", maly, duzy, kRundy);
    std::printf("  book stock fetch:   %s  /  %s   growth %s (goal <= 10)\n", bench::tekst(bench::rozrzut(pm)).c_str(),
                bench::tekst(bench::rozrzut(pd)).c_str(), bench::tekst(rwp, "%.2f").c_str());
    std::printf("  P+ and P- made:     %s  /  %s   growth %s (goal <= 10)\n", bench::tekst(bench::rozrzut(dm)).c_str(),
                bench::tekst(bench::rozrzut(dd)).c_str(), bench::tekst(rwd, "%.2f").c_str());
    const double wzrost = double(duzy) / double(maly);
    return rwp.mediana <= wzrost && rwd.mediana <= wzrost ? 0 : 2;
}
