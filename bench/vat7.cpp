// The VAT-7 computation over a month of many VAT lines against a bare GROUP BY of the same lines
// plus the presentation call it makes, with the seeded parameters and one account row.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/session/sesja.h"
#include "ledger/core/cfinanse.h"
#include "vatbook/crejestr.h"
#include "vatbook/vat7.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Runs one statement on the session's main transaction and makes it permanent. commitRetaining
// commits but keeps the transaction open, so the next call and both measured readings carry on in
// the same one.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, parametry);
    sesjaMain()->tsnGlowna->commitRetaining();
}

// Adds ile documents with one VAT line each in a single EXECUTE BLOCK, so the loop runs on the
// server and is committed once. strona picks the table pair and goes in as text, because a table
// name cannot be a bound parameter. The documents name register 900 and contractor 900001, which
// main inserts beforehand.
void linie(const char *strona, int ile, int grupa)
{
    const QString s = QString::fromLatin1(strona);
    // The rate is 1 + MOD(I, 3) and the net 100.01 + MOD(I, 7): I = 8 gives rate 3 and net 101.01.
    // With one group per call, the generated lines of a side fall into three groups. VAT period 3
    // must match the 3 in bare and in the obliczVAT7 call, or the two sides would not read these
    // lines.
    wykonaj(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; BEGIN "
                           "WHILE (I < %1) DO BEGIN ID = GEN_ID(GEN_DOK_%2_ID, 1); "
                           "INSERT INTO DOK_%2 (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, "
                           "DATA_WYSTAWIENIA, DATA_WPLYNIECIA, SPOSOB_ZAPLATY, KONTO_GOT, AUTO_DEKRETACJA, DOKUMENT_WALUTOWY, "
                           "KOREKTA, DODAL, DATA_DODANIA) VALUES (:ID, 3, 3, 900, 'B/' || :ID, 900001, '2010-03-10', '2010-03-10', "
                           "'P', '130', 0, 0, 0, 'BENCH', CURRENT_TIMESTAMP); "
                           "INSERT INTO RE_%2 (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                           "VALUES (GEN_ID(GEN_RE_%2_ID, 1), :ID, %3, 1 + MOD(:I, 3), '2', 100.01 + MOD(:I, 7), 22, 122); "
                           "I = I + 1; END END")
                .arg(ile)
                .arg(s)
                .arg(grupa));
}

// The bare reading of the same rows: the two groupings and the presentation call.
void bare()
{
    for (const char *t : {"FS", "FZ"}) {
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("select r.ID_GRUPA, r.ID_STAWKA_VAT, sum(r.NETTO), sum(r.VAT), sum(r.BRUTTO) from RE_%1 r "
                                                 "join DOK_%1 d on d.ID = r.ID_FAKTURY where d.ID_OKRESU_VAT = 3 "
                                                 "group by r.ID_GRUPA, r.ID_STAWKA_VAT")
                                      .arg(QLatin1String(t)));
        // The empty body still fetches every row, so the measured time covers delivering the
        // result and not just opening the cursor.
        for (; !s->eof(); s->next()) {
        }
        s->close();
    }
    auto p = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("select * from JV_PREZENTACJA_AGR(3, 2, '', NULL, NULL, NULL)"));
    for (; !p->eof(); p->next()) {
    }
    p->close();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The VAT-7 computation over a month of many VAT lines against a bare GROUP BY of them.",
                                    {{"sales", "sales VAT lines", 10000}, {"purchases", "purchase VAT lines", 5000}}, false, 9});
    const int iSprzedaz = start.number(0), iZakup = start.number(1), iRundy = start.rounds();
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    CRejestr rejestr;
    wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, KOD_JV, DODAL, DATA_DODANIA) "
                           "VALUES (900001, 0, 1, 1, 'Hurtownia', 'Hurtownia', '000001', 'BENCH', CURRENT_TIMESTAMP)"));
    wykonaj(QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, NUMER, OPIS) VALUES (900, 1, 1, 1, 'Bench')"));
    // One account row, so the computation reads the ledger's presentation as the bare side does.
    wykonaj(QStringLiteral("INSERT INTO RE_VAT7_PAR (ID, ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, ID_KONTA, STRONA) "
                           "SELECT 900, 0, 0, '------', '+', 43, MIN(ID), 'MW' FROM JV_PLANKONT WHERE ID > 0 AND NAZWA_WYSWIETLANA > ''"));
    linie("FS", iSprzedaz, 13);
    linie("FZ", iZakup, 1);
    std::vector<double> oblicz, goly, ilorazy;
    for (int r = 0; r < iRundy; ++r) {
        QElapsedTimer t;
        double a = 0, b = 0;
        for (int kolejnosc = 0; kolejnosc < 2; ++kolejnosc) {
            // Each round runs both sides once and swaps which goes first: round 0 starts with the
            // computation, round 1 with the bare reading. Whatever the first side leaves in the
            // caches therefore does not favour the same side each time.
            if ((r + kolejnosc) % 2 == 0) {
                t.start();
                const vat::WynikVAT7 w = vat::obliczVAT7(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, 3, 2010);
                a = t.nsecsElapsed() / 1e6;
                // The clock is read before this check, so the check is not timed. A failed
                // computation ends the benchmark without a result line.
                if (!w.bOk) {
                    std::fprintf(stderr, "%s\n", qPrintable(w.sBlad));
                    return 1;
                }
            } else {
                t.start();
                bare();
                b = t.nsecsElapsed() / 1e6;
            }
        }
        oblicz.push_back(a);
        goly.push_back(b);
        // The ratio is taken within a round, so a slow spell that hits both sides largely cancels
        // out. It need not equal the quotient of the two summarised times.
        ilorazy.push_back(a / b);
    }
    std::printf("VAT-7 of a month, %d sales and %d purchase lines, %d rounds: computation %s ms, bare GROUP BY and presentation %s ms, "
                "ratio %s\n",
                iSprzedaz, iZakup, iRundy, bench::tekst(bench::rozrzut(oblicz), "%.1f").c_str(),
                bench::tekst(bench::rozrzut(goly), "%.1f").c_str(), bench::tekst(bench::rozrzut(ilorazy), "%.2f").c_str());
    return 0;
}
