// Inventories of 2,000 and 20,000 positions: the book stock fetched onto the positions and the
// P+ and P- documents made from the differences (half the items a surplus, half a shortage
// over two layers), each in paired rounds (both sizes in every round, the order alternating) of
// a warehouse of its own, wall and processor time; ten times the positions should cost at most
// ten times as much.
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

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPierwszyIndeks = 500001;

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
    bench::Czas pobranie, dokumenty;
    // The yardsticks: the two reads the fetch makes, bare (the positions and the month's grouped
    // book stock), and the positions the P+ and P- write, by two prepared INSERTs in one
    // transaction rolled back (a surplus one position, a shortage one a layer).
    bench::Czas odczyt, zapis;
    bench::Licznik lPobranie, lDokumenty;
    // What the reads after the P+ and P- cleaned.
    bench::Licznik lSprzatniete;
    // The P+ and P- run's seconds to the end of each tenth of its positions (surpluses first,
    // then shortages), and the last one to its return (the commit).
    std::vector<double> dziesiate;
};

bench::Czas odczyt(int inw, int iMag)
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    const bench::Czas c = bench::zmierz([&] {
        auto q = fb::executeQuery(dmMain->dbGlowna, &tr,
                                  QStringLiteral("SELECT ID, ID_INDEKSU, ID_MIARY_WPROWADZ, CENA, SERIA, ILOSC, WARTOSC, NR_POZYCJI "
                                                 "FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ?"),
                                  {inw});
        for (; !q->eof(); q->next())
            for (int i = 0; i < q->fieldCount(); ++i)
                q->field(i).value();
        q.reset();
        magazyn::stanKsiegowy(dmMain->dbGlowna, &tr, iMag, QDate(2010, 3, 15), magazyn::UkladASN::Brak);
    });
    tr.commit();
    return c;
}

bench::Czas zapis(int iMag, int n, int jm)
{
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    tr.start();
    int dok[2] = {0, 0};
    for (int z = 0; z < 2; ++z) {
        dok[z] = 800000 + 2 * iMag + z;
        fb::executeImmediate(*db, tr, QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                                     "NR_DOKUMENTU, ZNAK, KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) "
                                                     "VALUES (?, 3, ?, 2010, 1, ?, ?, 0, 0, 0, DATE '2010-03-20')"),
                             {dok[z], iMag, dok[z], z == 0 ? 1 : -1});
    }
    fb::Sql s(db, &tr);
    s.setSql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, ILOSC_WPROWADZ, PRZELICZNIK, "
                            "ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ, DODAL, DATA_DODANIA, LICZ_CENE) "
                            "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'ADMIN', CURRENT_DATE, 0)"));
    const auto pozycja = [&](int d, int k, int ilosc, const QDateTime &przyjecie) {
        const int cena = 1 + k % 7;
        const QVariantList v{d, kPierwszyIndeks + k, jm, ilosc, jm, ilosc, cena, ilosc * cena, przyjecie};
        for (int i = 0; i < v.size(); ++i)
            s.params()[i].setValue(v[i]);
        s.execQuery();
        s.close();
    };
    const bench::Czas c = bench::zmierz([&] {
        // As the run writes them: the surpluses (even item identifiers) first, then the shortages.
        for (int k = 0; k < n; ++k)
            if ((kPierwszyIndeks + k) % 2 == 0)
                pozycja(dok[0], k, 1, QDateTime(QDate(2010, 3, 20), QTime(0, 0)));
        for (int k = 0; k < n; ++k)
            if ((kPierwszyIndeks + k) % 2 != 0) {
                pozycja(dok[1], k, 5, QDateTime(QDate(2010, 3, 2), QTime(0, 0)));
                pozycja(dok[1], k, 2, QDateTime(QDate(2010, 3, 3), QTime(0, 0)));
            }
    });
    tr.rollback();
    // A rollback this large leaves its record versions behind: they are read away here,
    // untimed, so that the P+ and P- do not pay for cleaning them.
    for (const QString &q : {QStringLiteral("SELECT COUNT(*) FROM XQ_WARSTWY WHERE ID_MAGAZYNU = ? AND ID_OKRESU = 3"),
                             QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU IN (?, ?)"),
                             QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID IN (?, ?)")})
        fb::executeQuery(db, dmMain->tsnGlowna, q, q.contains(QLatin1String("ID_MAGAZYNU")) ? QVariantList{iMag} : QVariantList{dok[0], dok[1]});
    dmMain->tsnGlowna->commitRetaining();
    return c;
}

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
    // The counting's older record versions are read away untimed, as for the P+ and P-.
    fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                     QStringLiteral("SELECT COUNT(*) FROM XQ_INWENTARYZACJA_POZ WHERE ID_INWENTARYZACJI = ?"), {inw});
    dmMain->tsnGlowna->commitRetaining();
    Czasy c;
    QString s2;
    bench::Licznik l = bench::licznik(dmMain->dbGlowna);
    c.pobranie = bench::zmierz([&] { s2 = magazyn::sPobierzStanKsiegowy(dmMain->dbGlowna, QStringLiteral("ADMIN"), inw); });
    c.lPobranie = bench::licznik(dmMain->dbGlowna) - l;
    c.odczyt = odczyt(inw, iMag);
    if (!s2.isEmpty())
        std::fprintf(stderr, "fetch: %s\n", qPrintable(s2));
    magazyn::sZamknij(dmMain->dbGlowna, inw, QDate(2010, 3, 20));
    magazyn::Blokady b;
    b.iRokBazy = 2010;
    magazyn::UstawieniaPR u;
    u.iRokBazy = 2010;
    c.zapis = zapis(iMag, n, jm);
    magazyn::WynikPR w;
    l = bench::licznik(dmMain->dbGlowna);
    QElapsedTimer zegar;
    const int iDziesiata = std::max(1, n / 10);
    const auto poPozycji = [&](int i) {
        if (i % iDziesiata == 0)
            c.dziesiate.push_back(double(zegar.nsecsElapsed()) / 1e9);
    };
    c.dokumenty = bench::zmierz([&] {
        zegar.start();
        w = magazyn::utworzDokumentyPR(dmMain->dbGlowna, b, u, QStringLiteral("ADMIN"), inw, poPozycji);
    });
    c.dziesiate.push_back(c.dokumenty.sciana);
    c.lDokumenty = bench::licznik(dmMain->dbGlowna) - l;
    // The versions the run left (the items' locks, the layers it lowered, the headers' values)
    // read away untimed, so that the next measurement, of either size, does not clean them.
    c.lSprzatniete = bench::sprzatnij(dmMain->dbGlowna, {QStringLiteral("KL_INDEKSY"), QStringLiteral("XQ_WARSTWY"),
                                                        QStringLiteral("XQ_DOKUMENTY"), QStringLiteral("XQ_INWENTARYZACJA")});
    if (!w.sBlad.isEmpty() || !w.braki.isEmpty())
        std::fprintf(stderr, "documents: %s (%lld short)\n", qPrintable(w.sBlad), static_cast<long long>(w.braki.size()));
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Inventories at two sizes: the book stock fetched and the P+ and P- documents made from the differences.",
                                    {{"small", "positions of the small inventory", 2000}, {"large", "positions of the large inventory", 20000}},
                                    false, 5});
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

    const int rundy = start.rounds();
    bench::Wzrost pobranie, dokumenty, odczyty, zapisy;
    for (int r = 0; r < rundy; ++r) {
        Czasy a, b;
        bench::para(r, [&] { a = runda(2001 + 2 * r, maly, jm); }, [&] { b = runda(2002 + 2 * r, duzy, jm); });
        pobranie.dodaj(a.pobranie, b.pobranie);
        dokumenty.dodaj(a.dokumenty, b.dokumenty);
        odczyty.dodaj(a.odczyt, b.odczyt);
        zapisy.dodaj(a.zapis, b.zapis);
        std::printf("round %d (%s first): fetch %.0f / %.0f ms, P+ P- %.0f / %.0f ms, load %s\n", r + 1,
                    bench::najpierwMaly(r) ? "small" : "large", a.pobranie.sciana * 1e3, b.pobranie.sciana * 1e3,
                    a.dokumenty.sciana * 1e3, b.dokumenty.sciana * 1e3, bench::obciazenie().c_str());
        std::printf("  per position, fetch: %s / %s\n  per position, P+ P-: %s / %s\n", bench::naJednostke(a.lPobranie, maly).c_str(),
                    bench::naJednostke(b.lPobranie, duzy).c_str(), bench::naJednostke(a.lDokumenty, maly).c_str(),
                    bench::naJednostke(b.lDokumenty, duzy).c_str());
        std::printf("  versions left by the P+ and P- and cleaned by the reads after them: %lld / %lld\n",
                    static_cast<long long>(a.lSprzatniete.sprzatniete), static_cast<long long>(b.lSprzatniete.sprzatniete));
        for (const Czasy *c : {&a, &b}) {
            std::printf("  P+ P- of %d positions, ms a tenth, then the commit:", c == &a ? maly : duzy);
            double przed = 0;
            for (double d : c->dziesiate) {
                std::printf(" %.0f", (d - przed) * 1e3);
                przed = d;
            }
            std::printf("\n");
        }
    }
    const bench::Rozrzut rwp = pobranie.wzrost(), rwd = dokumenty.wzrost();
    std::printf("inventory of %d and %d positions, %d paired rounds, medians (low-high), goal growth <= %.0f:\n", maly, duzy, rundy,
                double(duzy) / double(maly));
    std::printf("  book stock fetch: %s\n", bench::opisWzrostu(pobranie).c_str());
    std::printf("  P+ and P- made:   %s\n", bench::opisWzrostu(dokumenty).c_str());
    std::printf("  the fetch's two reads, bare: %s\n", bench::opisWzrostu(odczyty).c_str());
    std::printf("  the P+ and P- positions by prepared INSERTs: %s\n", bench::opisWzrostu(zapisy).c_str());
    std::printf("  growth of the fetch / of its reads: x%s wall, x%s processor; of the P+ and P- / of their INSERTs: x%s wall, x%s "
                "processor\n",
                bench::tekst(pobranie.wzgledem(odczyty), "%.2f").c_str(), bench::tekst(pobranie.wzgledem(odczyty, true), "%.2f").c_str(),
                bench::tekst(dokumenty.wzgledem(zapisy), "%.2f").c_str(), bench::tekst(dokumenty.wzgledem(zapisy, true), "%.2f").c_str());
    const double wzrost = double(duzy) / double(maly);
    return rwp.mediana <= wzrost && rwd.mediana <= wzrost ? 0 : 2;
}
