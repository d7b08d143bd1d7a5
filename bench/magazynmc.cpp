// The stockroom's month work at two sizes: closing one warehouse's month of 10,000 and of 100,000
// positions (its opening balance rebuilt, then undone between rounds), the posting run of those
// months under 200 rules (the ledger document deleted and the marks cleared between rounds), and
// the completeness check of one month with 500 and with 50,000 items in the dictionary.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "ledger/core/cfinanse.h"
#include "stockroom/dekretacja.h"
#include "stockroom/zamkniecie.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// The warehouse IDs double as the source of their numbers, ID - 900, so 1001 is warehouse 101.
// Month 6 follows the closing date of 31 May that main gives both.
constexpr int kMaly = 1001, kDuzy = 1002, kPierwszyIndeks = 100001, kMiesiac = 6, kKontKosztow = 50;

void sql(const QString &tekst, const QVariantList &p = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, tekst, p);
}

// A warehouse's month of receipts and issues, 100 positions a document: two receipts of fresh
// layers (item, price, day), then an issue taking half of each layer of the first of them.
void miesiac(int mag, int pozycji, int indeksow, int jm, int konto)
{
    // Documents go in threes: D = 0 and 1 are receipts, D = 2 is an issue whose ZR is D - 2 = 0.
    // Items, prices and day are computed from ZR, so the issue names the layers of receipt 0 and
    // takes 5 of each 10. The items shift by 100 a document, so with 500 items document 5 starts
    // again at the first. Codes 1 and 15 are the ones main's rules are written for, and each of
    // the 50 cost accounts occurs twice in a document.
    sql(QStringLiteral(
            "EXECUTE BLOCK (M INTEGER = ?, OKRES INTEGER = ?, DOKS INTEGER = ?, OD INTEGER = ?, N INTEGER = ?, JM INTEGER = ?, "
            "KONTO INTEGER = ?, KONT INTEGER = ?) AS DECLARE VARIABLE D INTEGER = 0; DECLARE VARIABLE K INTEGER; "
            "DECLARE VARIABLE DOK INTEGER; DECLARE VARIABLE ZNAK INTEGER; DECLARE VARIABLE DZIEN DATE; DECLARE VARIABLE ZR INTEGER; BEGIN "
            "WHILE (D < DOKS) DO BEGIN DOK = GEN_ID(GEN_XQ_DOKUMENTY_ID, 1); ZNAK = IIF(MOD(D, 3) = 2, -1, 1); "
            "ZR = IIF(ZNAK = 1, D, D - 2); "
            "DZIEN = DATEADD(MOD(ZR, 27) DAY TO CAST('2010-' || :OKRES || '-1' AS DATE)); "
            "INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
            "KOREKTA, ZATWIERDZONY, BLOKADA, DATA_DOKUMENTU) VALUES (:DOK, :OKRES, :M, 2010, IIF(:ZNAK = 1, 1, 15), :DOK, "
            ":ZNAK, 0, 0, 0, :DZIEN); K = 0; "
            "WHILE (K < 100) DO BEGIN INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY_WPROWADZ, "
            "ILOSC_WPROWADZ, ID_MIARY, ILOSC, CENA, WARTOSC, SERIA, DATA_PRZ, LICZ_CENE, ID_KONTA_JV) VALUES "
            "(GEN_ID(GEN_XQ_DOK_POZ_ID, 1), :DOK, :OD + MOD(:ZR * 100 + :K, :N), :JM, IIF(:ZNAK = 1, 10, 5), :JM, "
            "IIF(:ZNAK = 1, 10, 5), 1 + MOD(:ZR + :K, 7), IIF(:ZNAK = 1, 10, 5) * (1 + MOD(:ZR + :K, 7)) + 0.0033, NULL, :DZIEN, 0, "
            ":KONTO + MOD(:K, :KONT)); "
            "K = K + 1; END D = D + 1; END END"),
        {mag, kMiesiac, pozycji / 100, kPierwszyIndeks, indeksow, jm, konto, kKontKosztow});
    dmMain->tsnGlowna->commitRetaining();
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Names the warehouse and the year but sets no month; the other fields keep their defaults.
magazyn::ParametryZamkniecia parametry(int mag)
{
    magazyn::ParametryZamkniecia p;
    p.iIdMagazynu = mag;
    p.iRokBazy = 2010;
    p.sUzytkownik = QStringLiteral("BENCH");
    return p;
}

} // namespace

// Runs closing, posting and completeness check in turn on the same two months. Each closing and
// posting is undone before the next one, so that every round starts from an open, unposted month.
// A missed goal sets the exit code to 2 and lets the rest run; a failed login, closing, undo or
// posting returns 1 at once.
int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The stockroom's month closing, posting run and completeness check at two sizes."});
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    // Any unit serves, since the positions are entered and stored in the same one.
    const int jm = dmMain->iPobierzGenerator(QStringLiteral("SELECT MIN(ID) AS ILE FROM KL_JEDNOSTKI"));
    sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
    // Both warehouses start as closed up to 31 May 2010, the day before the generated month
    // begins.
    for (int m : {kMaly, kDuzy})
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, BLOKADA_BO) "
                           "VALUES (?, ?, 'Magazyn', DATE '2010-05-31', 0)"),
            {m, QString::number(m - 900)});
    // The chart: the stock and supplier accounts and the cost accounts the positions name.
    const int id4 = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) AS ILE FROM RDB$DATABASE"));
    // The ID is drawn beforehand because the cost accounts below name this account as their
    // parent.
    sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                       "VALUES (?, 0, 1, 'Koszty', '401', '401', 1, 'BENCH', CURRENT_TIMESTAMP)"),
        {id4});
    for (const char *s : {"310", "202"})
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, 'Konto', ?, ?, 1, 'BENCH', CURRENT_TIMESTAMP)"),
            {QString::fromLatin1(s), QString::fromLatin1(s)});
    // GEN_ID with a step of 0 reads the generator without moving it, so konto is the ID the next
    // insert will get. If it stands at 412, the loop below creates accounts 413 to 462, and
    // miesiac reaches them as konto plus 0 to 49. Nothing else may draw from this generator
    // between here and the end of the loop, or the positions would name wrong accounts.
    const int konto = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 0) + 1 AS ILE FROM RDB$DATABASE"));
    for (int k = 0; k < kKontKosztow; ++k)
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                           "VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), ?, 0, 'Koszt', ?, ?, 1, 'BENCH', CURRENT_TIMESTAMP)"),
            {id4, QStringLiteral("401-%1").arg(k + 10), QString::number(k + 10)});
    // 200 rules: two that post every receipt and issue of any warehouse, the rest for
    // warehouses of other numbers, which the run must pass over.
    for (int r = 0; r < 200; ++r) {
        // Even rules are for receipts (code 1), odd ones for issues (code 15). Rules 0 and 1 carry
        // warehouse -1; the others carry 5002 to 5199, which match neither 1001 nor 1002.
        const int kod = r % 2 ? 15 : 1;
        sql(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                           "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), ?, ?, -1, '4', 1, ?, ?)"),
            {kod, r < 2 ? -1 : 5000 + r, kod == 1 ? QStringLiteral("310-ZZ") : QStringLiteral("ABCDEF"),
             kod == 1 ? QStringLiteral("202") : QStringLiteral("310-ZZ")});
    }
    // These are items 100001 to 100500; the count must agree with the 500 passed to miesiac, whose
    // positions wrap around within it.
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, ILE INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN "
                       "WHILE (I < ILE) DO BEGIN INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA) "
                       "VALUES (:OD + :I, 1, :JM, 'I-' || (:OD + :I), 'Asortyment ' || (:OD + :I), 0); I = I + 1; END END"),
        {kPierwszyIndeks, 500, jm});
    // The closing below is not handed this transaction, so the data is committed before it starts.
    dmMain->tsnGlowna->commitRetaining();
    QElapsedTimer t;
    t.start();
    // Both counts are multiples of 300, so no group of two receipts and an issue is cut short: 102
    // documents here and 1,020 in the large month, still exactly tenfold.
    miesiac(kMaly, 10200, 500, jm, konto);
    miesiac(kDuzy, 102000, 500, jm, konto);
    std::printf("generated the two months in %.1f s\n", t.elapsed() / 1000.0);

    constexpr int kRundy = 5;
    int wynik = 0;
    // Closing, undone between rounds; the later rounds also replace the opening balance the
    // earlier one wrote.
    std::vector<double> zm[2], dk[2];
    // Opening positions per size, overwritten each round, so the last round's counts are printed.
    int bo[2] = {0, 0};
    for (int r = 0; r < kRundy; ++r)
        for (int i = 0; i < 2; ++i) {
            // Small and large alternate within a round, which spreads any drift of the machine
            // over both.
            const int mag = i ? kDuzy : kMaly;
            t.restart();
            const magazyn::WynikZamkniecia w = magazyn::zamknijMiesiac(dmMain->dbGlowna, nullptr, parametry(mag));
            // The time is taken before the result is checked, so the counting and the undo below
            // stay out of it.
            zm[i].push_back(ms(t));
            if (!w.bOk) {
                std::fprintf(stderr, "closing: %s\n", qPrintable(w.sBlad));
                return 1;
            }
            auto n = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT COUNT(*) FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"),
                                      {w.iIdBO});
            bo[i] = n->field(0).asInteger();
            n.reset();
            dmMain->tsnGlowna->commitRetaining();
            // Reopens the month so that the next round can close it again; a non-empty result is
            // an error and ends the run.
            const QString s = magazyn::sWycofajZamkniecie(dmMain->dbGlowna, nullptr, mag, 2010);
            if (!s.isEmpty()) {
                std::fprintf(stderr, "undo: %s\n", qPrintable(s));
                return 1;
            }
        }
    const bench::Rozrzut z0 = bench::rozrzut(zm[0]), z1 = bench::rozrzut(zm[1]);
    std::printf("month closing, ms (median of %d, low-high):\n  10,000 positions (%d opening positions):  %s\n"
                "  100,000 positions (%d opening positions): %s\n  growth x%.2f for x10 positions (goal <= x10)\n",
                kRundy, bo[0], bench::tekst(z0, "%.0f").c_str(), bo[1], bench::tekst(z1, "%.0f").c_str(), z1.mediana / z0.mediana);
    // The limit is for ten times the positions: medians of 300 and 2,400 ms give 8 and pass, and
    // exactly 10 still passes.
    if (z1.mediana > 10 * z0.mediana)
        wynik = 2;

    // Posting, undone between rounds.
    magazyn::Reguly reguly = magazyn::wczytajReguly(dmMain->dbGlowna, dmMain->tsnGlowna);
    // One set of parameters serves both warehouses and all rounds: month 6, with the ledger
    // document dated on its last day.
    magazyn::ParametryDekretacji pd;
    pd.iOkres = kMiesiac;
    pd.iKodDokumentuJV = 5;
    pd.tData = QDateTime(QDate(2010, kMiesiac, 30), QTime(0, 0));
    int dekretow[2] = {0, 0};
    for (int r = 0; r < kRundy; ++r)
        for (int i = 0; i < 2; ++i) {
            const int mag = i ? kDuzy : kMaly;
            t.restart();
            // The rules were read once before the loop, so loading them is not part of the time.
            const magazyn::WynikMagazynu w = magazyn::dekretujMagazyn(dmMain->dbGlowna, reguly, mag, QString::number(mag - 900), pd);
            dk[i].push_back(ms(t));
            // A run that succeeds without creating a ledger document counts as failed too, because
            // the count and the cleanup need its ID.
            if (!w.bOk || w.iIdDokumentuJV <= 0) {
                std::fprintf(stderr, "posting: %s\n", qPrintable(w.sBlad));
                return 1;
            }
            auto n = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"),
                                      {w.iIdDokumentuJV});
            dekretow[i] = n->field(0).asInteger();
            n.reset();
            // The marks are cleared first, while the ledger document they point to still exists;
            // afterwards the stock documents are unposted again for the next round.
            sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = ?"), {w.iIdDokumentuJV});
            sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {w.iIdDokumentuJV});
            dmMain->tsnGlowna->commitRetaining();
        }
    const bench::Rozrzut d0 = bench::rozrzut(dk[0]), d1 = bench::rozrzut(dk[1]);
    std::printf("posting run, ms (median of %d, low-high):\n  10,000 positions (%d postings):  %s\n"
                "  100,000 positions (%d postings): %s\n  growth x%.2f for x10 positions (goal <= x10)\n",
                kRundy, dekretow[0], bench::tekst(d0, "%.0f").c_str(), dekretow[1], bench::tekst(d1, "%.0f").c_str(),
                d1.mediana / d0.mediana);
    if (d1.mediana > 10 * d0.mediana)
        wynik = 2;

    // The completeness check of the small month, first with the month's 500 items in the
    // dictionary, then with 49,500 more that the month never names.
    const auto kontrola = [&] {
        // Runs the check eleven times on the small warehouse, restarting the t that main already
        // uses, and returns the median with its spread.
        std::vector<double> v;
        for (int r = 0; r < 11; ++r) {
            t.restart();
            auto q = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT * FROM XQ_KOMPLET_XQ(?, ?)"),
                                      {kMiesiac, kMaly});
            // A selectable procedure produces its rows as they are fetched, so the result is read
            // to the end; stopping at the first row could time just part of the work.
            for (; !q->eof(); q->next()) {
            }
            v.push_back(ms(t));
        }
        return bench::rozrzut(v);
    };
    const bench::Rozrzut k500 = kontrola();
    // Adds items 100501 to 150000, which makes 50,000 in all. This must come after the first
    // measurement, and no position names these items because miesiac stays within the first 500.
    sql(QStringLiteral("EXECUTE BLOCK (OD INTEGER = ?, ILE INTEGER = ?, JM INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; BEGIN "
                       "WHILE (I < ILE) DO BEGIN INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA) "
                       "VALUES (:OD + :I, 1, :JM, 'I-' || (:OD + :I), 'Asortyment ' || (:OD + :I), 0); I = I + 1; END END"),
        {kPierwszyIndeks + 500, 49500, jm});
    dmMain->tsnGlowna->commitRetaining();
    const bench::Rozrzut k50000 = kontrola();
    std::printf("completeness check of a month of 10,000 positions, ms (median of 11, low-high):\n"
                "  500 items: %s\n  50,000 items: %s\n  ratio %.2f (goal <= 1.5)\n",
                bench::tekst(k500, "%.1f").c_str(), bench::tekst(k50000, "%.1f").c_str(), k50000.mediana / k500.mediana);
    // The dictionary grows a hundredfold while the month stays the same, so the time may rise by
    // half at most.
    if (k50000.mediana > 1.5 * k500.mediana)
        wynik = 2;
    return wynik;
}
