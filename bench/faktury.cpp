// Invoices at volume: deleting a ledger document (whose deletion unlinks its invoices) among
// few and many invoices, and posting a small and a large batch of invoices against the posting
// interface alone writing the same documents and postings, in paired rounds (both batches in
// every round, the order alternating).
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/session/sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "vatbook/crejestr.h"
#include "vatbook/dekretacja.h"
#include "vatbook/tdm.h"
#include "vatbook/tfrmfaktury.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Unlike a bare execution, this commits after every statement, so a time taken around it includes
// the commit.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, parametry);
    sesjaMain()->tsnGlowna->commitRetaining();
}

// Gives the first column of the first row as an integer, or 0 when the query returns no row.
int liczba(const QString &sql)
{
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql);
    const int w = s->eof() ? 0 : s->field(0).asInteger();
    s->close();
    return w;
}

// Invoices of period 3 made by the server, half purchase and half sales, one VAT line each.
void faktury(int ile, int rej, int kontr)
{
    // Each of the two tables gets ile / 2 invoices, so an odd number loses one: 1001 makes 500
    // purchases and 500 sales.
    for (const char *t : {"FZ", "FS"}) {
        const QString s = QString::fromLatin1(t);
        // The table names differ between the passes and cannot be bound as parameters, so the text
        // is filled in with arg(). ID_DOKUMENTU_JV is left out and stays NULL, which is how
        // usuwanie() and the batch posting find unposted invoices. The line of 100 net, 22 VAT and
        // 122 gross sets the amounts the plain interface writes in main.
        wykonaj(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; BEGIN "
                               "WHILE (I < %1) DO BEGIN ID = GEN_ID(GEN_DOK_%2_ID, 1); "
                               "INSERT INTO DOK_%2 (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, "
                               "DATA_WYSTAWIENIA, DATA_WPLYNIECIA, SPOSOB_ZAPLATY, KONTO_GOT, AUTO_DEKRETACJA, DOKUMENT_WALUTOWY, "
                               "KOREKTA, DODAL, DATA_DODANIA) VALUES (:ID, 3, 3, %3, 'B/' || :ID, %4, '2010-03-10', '2010-03-10', "
                               "'P', '130', 0, 0, 0, 'BENCH', CURRENT_TIMESTAMP); "
                               "INSERT INTO RE_%2 (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                               "VALUES (GEN_ID(GEN_RE_%2_ID, 1), :ID, %5, 1, '2', 100, 22, 122); I = I + 1; END END")
                    .arg(ile / 2)
                    .arg(s)
                    .arg(rej)
                    .arg(kontr)
                    .arg(s == QLatin1String("FZ") ? 1 : 13));
    }
}

// The median time of deleting an empty ledger document linked to an invoice, in ms.
double usuwanie(int proby)
{
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    std::vector<double> ms;
    for (int i = 0; i < proby; ++i) {
        // Each try makes its own document, outside the timed part.
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 1, QString(), 0, data, data, QString(), QString());
        // Links the purchase invoice with the lowest ID among those without a ledger document, so
        // the deletion has one invoice to unlink.
        wykonaj(QStringLiteral("UPDATE DOK_FZ SET ID_DOKUMENTU_JV = ? WHERE ID = (SELECT MIN(ID) FROM DOK_FZ WHERE ID_DOKUMENTU_JV IS NULL)"),
                {dok});
        QElapsedTimer t;
        t.start();
        // The figure covers the delete, whatever it sets off in the invoice tables, and the commit
        // inside wykonaj.
        wykonaj(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok});
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // For 31 tries this is index 15, the sixteenth smallest; at least one try is needed.
    return ms[ms.size() / 2];
}

// Rows the session's connection has read so far, as the engine counts them.
qint64 odczytaneWiersze()
{
    // A transaction of its own for every reading: the MON$ tables are frozen at their first use in
    // a transaction, so a longer one would go on returning the same counters.
    fb::Transaction tr(sesjaMain()->dbGlowna);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    qint64 n = 0;
    {
        // Indexed and sequential reads are added up, for this connection alone; the counters run
        // from the start of the connection, so a caller needs the difference of two readings.
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, &tr, QStringLiteral(
            "SELECT r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r "
            "ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        n = s->field(0).asInt64();
    }
    // The block above has already released the cursor when the transaction ends.
    tr.commit();
    return n;
}

// The median time of the purchase list's first screen of period 3 (30 rows), as the open list
// reads its month again, in ms; the rows the engine read for the last one in `wiersze`.
double pierwszyEkran(qint64 *wiersze)
{
    ui::MdiMainWindow glowne;
    glowne.resize(1280, 900);
    glowne.show();
    CRejestr::vFZMDI(nullptr);
    // There would be nothing to compare without the list, so the whole program ends here rather
    // than returning a time.
    if (!frmFZ) {
        std::fprintf(stderr, "the purchase list did not open\n");
        std::exit(1);
    }
    // Period 3 is the one faktury() puts its invoices in.
    frmFZ->vWybierzOkres(3);
    fb::Query *q = DM->queFZ;
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        // Goes back to the first row, so that each pass begins from the same position and not from
        // where the last one stopped scrolling.
        q->first();
        // Both counter readings lie outside the timed stretch, so their own queries do not
        // lengthen it.
        const qint64 przed = odczytaneWiersze();
        QElapsedTimer t;
        t.start();
        frmFZ->vFiltruj();
        // Stops at 30 rows or at the end of a shorter month; the rows read are thus those needed
        // for a screen, not for the list.
        for (int r = 0; r < 30 && !q->eof(); ++r)
            q->next();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        *wiersze = odczytaneWiersze() - przed;
    }
    // Closes the list so that the next call opens a new one in its own main window; the events let
    // the closing finish before glowne is destroyed.
    glowne.closeAllChildren();
    QApplication::processEvents();
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Deleting a ledger document among few and many invoices, and invoices posted in a batch against the posting interface alone.",
                                    {{"few", "invoices of the small case", 1000}, {"many", "invoices of the large case", 70000},
                                     {"posted-small", "invoices posted in the small batch", 500},
                                     {"posted-large", "invoices posted in the large batch", 5000}},
                                    false, 5});
    const int iMalo = start.number(0), iDuzo = start.number(1), iPartiaMala = start.number(2), iPartiaDuza = start.number(3);
    const int iRundy = start.rounds();
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    CRejestr rejestr;
    // The first free ID, 1 in an empty table.
    const int kontr = liczba(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT"));
    wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, KOD_JV, DODAL, DATA_DODANIA) "
                           "VALUES (?, 0, 1, 1, 'Hurtownia', 'Hurtownia', '000001', 'BENCH', CURRENT_TIMESTAMP)"),
            {kontr});
    // A fixed register ID, shared by the posting patterns below and by all the generated invoices.
    const int rej = 900;
    wykonaj(QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, NUMER, OPIS) VALUES (?, 1, 1, 1, 'Zakupy')"), {rej});
    // Together with the next pattern this gives an invoice two postings: the gross amount on the
    // WN side and the net on the MA side, 122 and 100 for the generated line.
    wykonaj(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                           "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'F', NULL)"),
            {rej});
    wykonaj(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                           "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, 0, 'NETTO', NULL, '490')"),
            {rej});
    // The postings go to 130 and 490, which the chart holds as synthetic accounts.
    for (const char *symbol : {"130", "490"})
        wykonaj(QStringLiteral("UPDATE OR INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                               "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, ?, ?, 1, 1, 'BENCH', "
                               "CURRENT_TIMESTAMP) MATCHING (NAZWA_WYSWIETLANA)"),
                {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});
    // Called once the register, its patterns and the accounts are in the database.
    DM->vWczytajParametry();
    // Set after the parameters are read, so that the loading cannot overwrite it.
    DM->sJakaTresc = QStringLiteral("1");

    // Deleting a ledger document among few invoices, then among many.
    faktury(iMalo, rej, kontr);
    qint64 iWierszeMalo = 0, iWierszeDuzo = 0;
    // The small case is measured in full, list and deletion, before the tables grow; the order
    // cannot be turned round in one database.
    const double dEkranMalo = pierwszyEkran(&iWierszeMalo);
    const double dMalo = usuwanie(31);
    // Tops the tables up to the large number, by default with 69,000 more, which makes 35,000
    // purchases and as many sales.
    faktury(iDuzo - iMalo, rej, kontr);
    const double dEkranDuzo = pierwszyEkran(&iWierszeDuzo);
    const double dDuzo = usuwanie(31);
    // The counts are halved here because the list shows purchases alone, while the deletion below
    // is set against all the invoices.
    std::printf("a month's purchase list, first screen, median of 7: %.2f ms at %d invoices in the month, %.2f ms at %d (ratio %.2f); "
                "rows read %lld and %lld\n",
                dEkranMalo, iMalo / 2, dEkranDuzo, iDuzo / 2, dEkranDuzo / dEkranMalo, iWierszeMalo, iWierszeDuzo);
    std::printf("deleting a ledger document, median of 31: %.2f ms at %d invoices, %.2f ms at %d (ratio %.2f)\n", dMalo, iMalo, dDuzo,
                iDuzo, dDuzo / dMalo);

    // Batch posting: each invoice in a transaction of its own through CDekretacja, against the
    // posting interface writing the same document and two postings in one transaction each;
    // a small and a large batch in every round, each of invoices not posted before.
    std::vector<int> ids;
    // Every round uses up fresh invoices for both batches: 5 rounds of 500 and 5000 need 27,500,
    // out of the 35,000 purchases of the default run.
    const int iPotrzeba = iRundy * (iPartiaMala + iPartiaDuza);
    {
        // The IDs are collected before any posting starts, so the search for unposted invoices is
        // not part of the measured time.
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("SELECT FIRST %1 ID FROM DOK_FZ WHERE ID_DOKUMENTU_JV IS NULL ORDER BY ID").arg(iPotrzeba));
        for (; !s->eof(); s->next())
            ids.push_back(s->field(0).asInteger());
        s->close();
    }
    // Checked up front, because the batches index ids without a bound. With 50,000 invoices asked
    // for, just 25,000 are purchases and the default rounds stop here.
    if (int(ids.size()) < iPotrzeba) {
        std::fprintf(stderr, "not enough invoices: %d needed, %d there\n", iPotrzeba, int(ids.size()));
        return 1;
    }
    CDekretacja d;
    // Besides the whole large batch, each tenth of it, summed over the rounds: a cost growing
    // with the invoices posted before shows as later tenths slower than earlier ones.
    const int iDziesiata = std::max(1, iPartiaDuza / 10);
    std::vector<double> dziesiateF(10, 0.0), dziesiateI(10, 0.0);
    // Invoice 1234 of a batch of 5000 falls in tenth 2. The limit of 9 puts a remainder in the
    // last tenth: of 25 invoices with tenths of 2, numbers 18 to 24 all land there.
    auto dolicz = [&](std::vector<double> &d, int i, double ms) { d[std::size_t(std::min(9, i / iDziesiata))] += ms; };
    // Runs on through all batches and rounds, so no invoice is posted twice.
    std::size_t iNastepna = 0;
    // Set by the first posting that fails; it ends the batch and then the rounds.
    bool bBlad = false;
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    // Measures one batch both ways, one after the other and with the same number of documents, so
    // that the two times of a round come from the same conditions.
    const auto partia = [&](int n, bool bDuza, bench::Czas *faktury, bench::Czas *interfejs) {
        QElapsedTimer k;
        *faktury = bench::zmierz([&] {
            for (int i = 0; i < n && !bBlad; ++i) {
                k.start();
                // A result of 0 or less counts as failure, and the index moves on either way.
                bBlad = d.iDekretuj(false, ids[iNastepna++]) <= 0;
                if (bDuza)
                    dolicz(dziesiateF, i, double(k.nsecsElapsed()) / 1e6);
            }
        });
        *interfejs = bench::zmierz([&] {
            for (int i = 0; i < n; ++i) {
                k.start();
                // One transaction for each document, matching the invoice posting, which also
                // commits invoice by invoice.
                fb::Transaction tr(sesjaMain()->dbGlowna);
                const int dok = dmFinanse->iWstawDokumentJV(sesjaMain()->dbGlowna, &tr, 3, -1, 1, QString(), data, data, QString(), QString());
                // 12200 with two decimal places is 122.00, the gross of a generated invoice; the
                // second posting carries its net, 100.00.
                dmFinanse->iWstawDekret(sesjaMain()->dbGlowna, &tr, dok, QStringLiteral("130"), QString(), sys::Decimal(12200, 2),
                                        QStringLiteral("Faktura: B"), data, QDateTime(), QStringLiteral("B"), 0, QString());
                dmFinanse->iWstawDekret(sesjaMain()->dbGlowna, &tr, dok, QString(), QStringLiteral("490"), sys::Decimal(10000, 2),
                                        QStringLiteral("Faktura: B"), data, QDateTime(), QStringLiteral("B"), 0, QString());
                // Inside the timed part, since writing the commit is a share of the cost being
                // compared.
                tr.commit();
                if (bDuza)
                    dolicz(dziesiateI, i, double(k.nsecsElapsed()) / 1e6);
            }
        });
    };
    bench::Wzrost faktury, interfejs;
    std::vector<double> ilorazMaly, ilorazDuzy;
    for (int r = 0; r < iRundy && !bBlad; ++r) {
        bench::Czas fm, im, fd, id;
        // The round number decides which batch goes first, so that warm caches or a growing
        // database do not favour the same size every time.
        bench::para(r, [&] { partia(iPartiaMala, false, &fm, &im); }, [&] { partia(iPartiaDuza, true, &fd, &id); });
        faktury.dodaj(fm, fd);
        interfejs.dodaj(im, id);
        // Dividing within the round takes out what slowed both ways alike, such as other load on
        // the machine.
        ilorazMaly.push_back(fm.sciana / im.sciana);
        ilorazDuzy.push_back(fd.sciana / id.sciana);
        std::fprintf(stderr, "round %d (%s first): invoice posting %.2f / %.2f s, interface alone %.2f / %.2f s, load %s\n", r + 1,
                     bench::najpierwMaly(r) ? "small" : "large", fm.sciana, fd.sciana, im.sciana, id.sciana,
                     bench::obciazenie().c_str());
    }
    // After a failed posting the last round is incomplete, so no medians are printed.
    if (bBlad)
        return 1;
    std::printf("posting %d and %d invoices, %d paired rounds, medians (lowest-highest), %s, load %s:\n", iPartiaMala,
                iPartiaDuza, iRundy, bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)), bench::obciazenie().c_str());
    std::printf("  the invoice posting:  %s\n", bench::opisWzrostu(faktury, "%.2f").c_str());
    std::printf("  the interface alone:  %s\n", bench::opisWzrostu(interfejs, "%.2f").c_str());
    // Sets growth against growth: if the invoice posting takes 12 times as long for the large
    // batch and the interface 10 times, the figure is 1.20, the part of the growth not explained
    // by the interface.
    std::printf("  the posting's growth / the interface's growth, round by round: x%s wall, x%s processor\n",
                bench::tekst(faktury.wzgledem(interfejs), "%.2f").c_str(), bench::tekst(faktury.wzgledem(interfejs, true), "%.2f").c_str());
    std::printf("  the invoice posting / the interface alone: %s (%d invoices), %s (%d)\n",
                bench::tekst(bench::rozrzut(ilorazMaly), "%.2f").c_str(), iPartiaMala,
                bench::tekst(bench::rozrzut(ilorazDuzy), "%.2f").c_str(), iPartiaDuza);
    // The pairs hold pointers, so the vectors of tenths are not copied.
    for (const auto &[nazwa, czasy] : {std::pair{"the invoice posting", &dziesiateF}, std::pair{"the interface alone", &dziesiateI}}) {
        // Each figure is a sum, not a mean: with 5 rounds and tenths of 500 it covers 2,500
        // documents. Level figures across the row mean that the cost does not rise with the
        // invoices already posted.
        std::printf("each tenth (%d) of the large batch through %s, ms summed over the rounds:", iDziesiata, nazwa);
        for (double ms : *czasy)
            std::printf(" %.0f", ms);
        std::printf("\n");
    }
    // The figures are just reported here; no goal is tested, so a completed run ends with 0
    // whatever the ratios.
    return 0;
}
