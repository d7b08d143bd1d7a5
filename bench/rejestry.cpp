// The VAT registers at volume: the register printout's figures (R3) of a month against a bare
// select of the month's headers and lines, at a small and a large month; the completeness
// check of a month of invoices with receipts against a bare join of the same rows; and the
// month closing posting a small and a large month of receipts, in paired rounds (both months
// in every round, the order alternating), each closing's transaction rolled back.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/session/sesja.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "vatbook/crejestr.h"
#include "vatbook/rejestrvat.h"
#include "vatbook/tdm.h"
#include "vatbook/zamkniecievat.h"

#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs one statement on the session's main transaction and commits it at once. The commit is what
// lets wszystkie and the closings, which work on transactions of their own, see the seeded rows.
// The transaction stays usable, so calls can follow each other without a new start.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, parametry);
    sesjaMain()->tsnGlowna->commitRetaining();
}

// Purchase invoices of a month made by the server, three VAT lines each (two groups, two
// deduction kinds); with receipts, one receipt per invoice in the library's own table.
void faktury(int ile, int okres, int rej, int kontr, bool zPrzyjeciem)
{
    // The numbers are written into the block's text, so no parameters are bound; the colon names
    // are variables of the block itself. ID is drawn before the inserts because the header, its
    // three lines and the optional receipt all refer to it. The lines' net values, 100 + 100.01 +
    // 99.99, add up to the header's 300. The dates stay in March 2010 whatever okres is: the
    // period columns place an invoice in its month. The receipt text has its own %1 filled in
    // before it replaces %5.
    wykonaj(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; BEGIN "
                           "WHILE (I < %1) DO BEGIN ID = GEN_ID(GEN_DOK_FZ_ID, 1); "
                           "INSERT INTO DOK_FZ (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, ID_KONTRAHENTA, "
                           "DATA_WYSTAWIENIA, DATA_WPLYNIECIA, SPOSOB_ZAPLATY, KONTO_GOT, AUTO_DEKRETACJA, DOKUMENT_WALUTOWY, "
                           "KOREKTA, KOMPLET_PZ, NETTO_REJ, BRUTTO_REJ, DODAL, DATA_DODANIA) VALUES (:ID, %2, %2, %3, 'R/' || :ID, %4, "
                           "'2010-03-10', '2010-03-10', 'P', '130', 0, 0, 0, 0, 300, 366, 'BENCH', CURRENT_TIMESTAMP); "
                           "INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                           "VALUES (GEN_ID(GEN_RE_FZ_ID, 1), :ID, 1, 1, '2', 100, 22, 122); "
                           "INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                           "VALUES (GEN_ID(GEN_RE_FZ_ID, 1), :ID, 1, 2, '3', 100.01, 7, 107.01); "
                           "INSERT INTO RE_FZ (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                           "VALUES (GEN_ID(GEN_RE_FZ_ID, 1), :ID, 2, 1, '2', 99.99, 22, 121.99); "
                           "%5 I = I + 1; END END")
                .arg(ile)
                .arg(okres)
                .arg(rej)
                .arg(kontr)
                .arg(zPrzyjeciem ? QStringLiteral("INSERT INTO RE_PZ (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, "
                                                  "NR_DOKUMENTU, ZNAK, KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_FAKTURY) VALUES "
                                                  "(GEN_ID(GEN_RE_PZ_ID, 1), %1, 900, 1, 1, :ID, 1, 0, '2010-03-05', 300, :ID);")
                                       .arg(okres)
                                 : QString()));
}

// Receipts of a month without an invoice or a ledger document.
void przyjecia(int ile, int okres)
{
    // The date pattern puts a zero before the month, so okres must be a single digit: 2 gives
    // 2010-02-05. The document number is okres * 100000 + I, for example 200007 for the eighth
    // receipt of month 2, which keeps the months' numbers apart up to 100000 receipts each. The
    // value grows by 1 with each receipt, from 12.34. ID_FAKTURY of -1 stands for no invoice.
    wykonaj(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                           "INSERT INTO RE_PZ (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                           "KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_FAKTURY) VALUES (GEN_ID(GEN_RE_PZ_ID, 1), %2, 900, 2, 1, "
                           "%2 * 100000 + :I, 1, 0, '2010-0%2-05', 12.34 + :I, -1); I = I + 1; END END")
                .arg(ile)
                .arg(okres));
}

// Times each call of f separately and returns the median in milliseconds, so a slow first run or a
// single disturbance does not move the figure. razy must be at least 1, as an empty list has no
// middle element.
double mediana(int razy, const std::function<void()> &f)
{
    std::vector<double> ms;
    for (int i = 0; i < razy; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With 9 runs this is index 4, the true middle; an even count would give the upper of the two
    // middle values.
    return ms[ms.size() / 2];
}

// Every row of a select fetched on a read transaction of its own.
int wszystkie(const QString &sql, const QVariantList &parametry = {})
{
    fb::Transaction tr(sesjaMain()->dbGlowna);
    // A read-only, read committed transaction sees the rows wykonaj has already committed, and
    // nowait keeps lock waits out of the timing.
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto s = fb::executeQuery(sesjaMain()->dbGlowna, &tr, sql, parametry);
    int n = 0;
    for (; !s->eof(); s->next()) {
        // The values are thrown away, but reading them makes the bare select pay for getting every
        // column and not only for stepping through the rows.
        for (int i = 0; i < s->fieldCount(); ++i)
            s->field(i).value();
        ++n;
    }
    s->close();
    tr.commit();
    return n;
}

// The left join repeats a header for each of its lines, so 500 generated invoices come back as
// 1500 rows. Both placeholders take the same month: faktury writes one period into both columns,
// so with 4 the lower bound drops month 3 and the upper bound drops month 5.
QString naglowkiILinie()
{
    return QStringLiteral("SELECT a.*, k.PELNA, k.NIP, d.NUMER_DOK, l.* FROM DOK_FZ a JOIN KL_KONTAKT k ON k.ID = a.ID_KONTRAHENTA "
                          "LEFT JOIN JV_DOKUMENTY d ON d.ID = a.ID_DOKUMENTU_JV LEFT JOIN RE_FZ l ON l.ID_FAKTURY = a.ID "
                          "WHERE a.ID > 0 AND a.ID_OKRESU_VAT >= ? AND a.ID_OKRESU <= ?");
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The VAT register printout's figures, the completeness check and the month closing, at a small and a large month.",
                                    {{"small", "invoices of the small month", 500}, {"large", "invoices of the large month", 5000},
                                     {"receipts-small", "goods receipts of the small month", 200},
                                     {"receipts-large", "goods receipts of the large month", 2000}},
                                    false, 5});
    // The indexes follow the order of the options listed above, so a new option put between them
    // shifts these numbers.
    const int iMalo = start.number(0), iDuzo = start.number(1), iPzMalo = start.number(2), iPzDuzo = start.number(3);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    CRejestr rejestr;
    // The closing's questions are answered yes; other boxes are printed.
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        if (box.buttons == ui::MessageBox::Buttons::YesNo)
            return ui::MessageBox::Button::Yes;
        // Boxes go to stderr, which leaves stdout to the results.
        std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });
    const int kontr = 900;
    wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, NIP, KOD_JV, DODAL, "
                           "DATA_DODANIA) VALUES (?, 0, 1, 1, 'Hurtownia', 'Hurtownia', 'Hurtownia Wisła', '525-000-11-22', "
                           "'000900', 'BENCH', CURRENT_TIMESTAMP)"),
            {kontr});
    const int rej = 900;
    wykonaj(QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, NUMER, OPIS) VALUES (?, 1, 1, 99, 'Zakupy bench')"),
            {rej});
    // Warehouse 900 is written as a literal in the SQL of faktury and przyjecia, so this ID has to
    // change together with theirs. The posting template below refers to the warehouse by its
    // number M90 and not by the ID.
    wykonaj(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (900, 'M90', 'Bench')"));
    wykonaj(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                           "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M90', '130', '490')"));
    wykonaj(QStringLiteral("UPDATE RE_PARAMETRY SET PROCENT_ROZLICZANY = 50, CZY_PZ_Z_XQ = 0"));
    // The receipts' template posts to 130 and 490, which the chart holds as synthetic accounts.
    for (const char *symbol : {"130", "490"})
        wykonaj(QStringLiteral("UPDATE OR INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                               "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, ?, ?, 1, 1, 'BENCH', "
                               "CURRENT_TIMESTAMP) MATCHING (NAZWA_WYSWIETLANA)"),
                {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});

    // Months: 3 small, 4 large (register printout), 5 large with receipts (completeness).
    faktury(iMalo, 3, rej, kontr, false);
    faktury(iDuzo, 4, rej, kontr, false);
    // This count is fixed, not an option, and the completeness result prints 2000 as literal text;
    // change both together.
    faktury(2000, 5, rej, kontr, true);
    {
        // Month 5's invoices are posted, so the check lists their receipts only.
        const QDateTime data(QDate(2010, 5, 10), QTime(0, 0));
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 5, -1, 1, QString(), 0, data, data, QString(), QString());
        // Equal debit and credit sums are written straight into the document, which all invoices
        // of month 5 then share.
        wykonaj(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 1, SUMA_MA = 1 WHERE ID = ?"), {dok});
        wykonaj(QStringLiteral("UPDATE DOK_FZ SET ID_DOKUMENTU_JV = ? WHERE ID_OKRESU = 5"), {dok});
    }
    // Months 1 and 2 get receipts only, so the closings work on other months than the invoice
    // measurements.
    przyjecia(iPzMalo, 1);
    przyjecia(iPzDuzo, 2);

    for (int okres : {3, 4}) {
        const int ile = okres == 3 ? iMalo : iDuzo;
        int wierszy = 0;
        const double dGoly = mediana(9, [&] { wierszy = wszystkie(naglowkiILinie(), {okres, okres}); });
        size_t faktur = 0;
        // The register is built and loaded anew inside the timed call, so no run profits from
        // figures loaded by the one before.
        const double dR3 = mediana(9, [&] {
            CRejestrVat r(1, okres);
            r.vWczytaj(sesjaMain()->dbGlowna);
            faktur = r.faktury.size();
        });
        std::printf("R3 of a month of %d invoices (%zu listed, %d lines): %.1f ms, bare select of headers and lines %.1f ms "
                    "(ratio %.2f), medians of 9\n",
                    ile, faktur, wierszy, dR3, dGoly, dR3 / dGoly);
    }

    int rowsK = 0, rowsJ = 0;
    const double dKomplet = mediana(7, [&] { rowsK = wszystkie(QStringLiteral("SELECT * FROM RE_KOMPLET_FZ(5)")); });
    // Each invoice of month 5 was given one receipt, so the left joins return one row per seeded
    // invoice. Both row counts are printed, to show whether the two statements are comparable.
    const double dJoin = mediana(7, [&] {
        rowsJ = wszystkie(QStringLiteral("SELECT F.ID, F.NR_FAKTURY, F.NETTO_REJ, F.BRUTTO_REJ, D.NUMER_DOK, P.ID, P.NR_DOKUMENTU, "
                                         "P.WARTOSC FROM DOK_FZ F LEFT JOIN JV_DOKUMENTY D ON D.ID = F.ID_DOKUMENTU_JV "
                                         "LEFT JOIN RE_PZ P ON P.ID_FAKTURY = F.ID WHERE F.ID_OKRESU = 5"));
    });
    std::printf("RE_KOMPLET_FZ over 2000 invoices with receipts: %.1f ms (%d rows), bare join of the same rows %.1f ms (%d rows) "
                "(ratio %.2f), medians of 7\n",
                dKomplet, rowsK, dJoin, rowsJ, dKomplet / dJoin);

    // The closing of month 1 (the small month) and of month 2 (the large one, month 1 marked
    // closed first, untimed) in one transaction each, rolled back, so every round closes the
    // same months again.
    const auto zamknij = [&](int iMiesiac, bench::Czas *czas) {
        fb::Transaction tr(sesjaMain()->dbGlowna);
        tr.start();
        // For month 2 this marks month 1 as closed. It runs before the timed call, so its cost
        // stays out of the result, and inside the same transaction, so the rollback removes the
        // mark too.
        if (iMiesiac > 1)
            fb::executeImmediate(*sesjaMain()->dbGlowna, tr, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = 1 WHERE ID > 0 AND ID < ?"),
                                 {iMiesiac});
        CZamkniecieVat::Zamkniecie z;
        *czas = bench::zmierz([&] { z = CZamkniecieVat::zamknijMiesiac(sesjaMain()->dbGlowna, &tr, iMiesiac); });
        // Without the rollback the next round would find the month already closed and its receipts
        // posted. The counts in z are plain results and outlive it.
        tr.rollback();
        // One posting is expected for each receipt. A difference is reported, but the run goes on
        // and the time still counts.
        if (z.iDekretow != z.iPrzyjec)
            std::fprintf(stderr, "month %d: %d postings for %d receipts\n", iMiesiac, z.iDekretow, z.iPrzyjec);
        return z.iPrzyjec;
    };
    bench::Wzrost zamkniecie;
    int iPrzyjecMalo = 0, iPrzyjecDuzo = 0;
    for (int r = 0; r < start.rounds(); ++r) {
        bench::Czas m, d;
        // The round number decides which month runs first. Each closing writes to its own
        // variable, so m is the small month and d the large one in either order.
        bench::para(r, [&] { iPrzyjecMalo = zamknij(1, &m); }, [&] { iPrzyjecDuzo = zamknij(2, &d); });
        zamkniecie.dodaj(m, d);
        std::fprintf(stderr, "round %d (%s first): %.3f / %.3f s, load %s\n", r + 1, bench::najpierwMaly(r) ? "small" : "large",
                     m.sciana, d.sciana, bench::obciazenie().c_str());
    }
    // The spreads are taken over wall times in seconds; the factor 1e3 below turns their medians
    // into milliseconds.
    const bench::Rozrzut rm = bench::rozrzut(bench::Wzrost::sciany(zamkniecie.maly)),
                         rd = bench::rozrzut(bench::Wzrost::sciany(zamkniecie.duzy));
    // The time per receipt divides by the receipts the closing found: a median of 0.5 s over 200
    // receipts gives 2.5 ms. The lower limit of 1 avoids a division by zero when none were found.
    // The growth factor uses the requested counts instead, 2000 / 200 = 10 by default.
    std::printf("month closing posting %d and %d receipts (%d and %d found), %d paired rounds, medians (lowest-highest), load %s:\n"
                "  %s\n  per receipt %.3f ms / %.3f ms (for x%.1f receipts)\n",
                iPzMalo, iPzDuzo, iPrzyjecMalo, iPrzyjecDuzo, start.rounds(), bench::obciazenie().c_str(),
                bench::opisWzrostu(zamkniecie).c_str(), rm.mediana * 1e3 / std::max(1, iPrzyjecMalo),
                rd.mediana * 1e3 / std::max(1, iPrzyjecDuzo), double(iPzDuzo) / iPzMalo);
    return 0;
}
