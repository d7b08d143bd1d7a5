// Transfers at volume: a batch of few and of many marked orders issued with its bank file and
// its posting, the import of a short and a long payroll file, and the order list's first
// screen over few and many open orders.
#include "start.h"
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "transfers/cprzelew.h"
#include "transfers/importprzelewow.h"
#include "transfers/tdmp.h"
#include "transfers/wystawianie.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs one statement on the main database and commits it at once. The retaining commit keeps the
// transaction open, so the next call can go on without starting it again.
void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, sql, parametry);
    dmMain->tsnGlowna->commitRetaining();
}

// A valid account number for a running number.
QString konto(int n)
{
    // Eight fixed digits and `n` padded to sixteen make the 24 digits that follow the check
    // digits.
    const QString bban = QStringLiteral("10901014") + QStringLiteral("%1").arg(n, 16, 10, QLatin1Char('0'));
    int r = 0;
    // The IBAN check: the country letters PL as 2521 and two zeros are appended, and the remainder
    // by 97 is taken digit by digit, since a 30-digit number fits no built-in integer. `r` stays
    // below 97, so no step exceeds 969.
    for (const QChar c : bban + QStringLiteral("252100"))
        r = (r * 10 + c.digitValue()) % 97;
    // For n = 1 the remainder is 91, so the check digits are 98 - 91 = 7, padded to "07". Without
    // the padding the number would be 25 digits long instead of 26.
    return QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + bban;
}

// Shared by kontrahenci(), zamowienia() and importuj(), which all cycle over the same
// counterparties, with IDs 1001 to 1200.
const int kKontrahentow = 200;

// Counterparties with one account each; a tenth of them carry many orders.
void kontrahenci()
{
    for (int i = 1; i <= kKontrahentow; ++i) {
        wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, KOD_POCZT, "
                               "MIEJSCOWOSC, ULICA, BUDYNEK, DODAL, DATA_DODANIA) VALUES (?, 0, 1, 1, ?, ?, ?, ?, '00-950', "
                               "'Warszawa', 'Długa', '1', 'BENCH', CURRENT_TIMESTAMP)"),
                {1000 + i, QStringLiteral("K%1").arg(i), QStringLiteral("K%1").arg(i),
                 QStringLiteral("Kontrahent numer %1 sp. z o.o.").arg(i), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))});
        // The account takes the same ID as its counterparty, which lets zamowienia() use one K for
        // both columns.
        wykonaj(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, 1, ?, 'Bank', 'BENCH', CURRENT_TIMESTAMP)"),
                {1000 + i, 1000 + i, konto(i)});
    }
}

// Inserts `ile` orders in one server-side block, spread evenly over the counterparties. `zaznacz`
// is stored as the mark, and `dniOd` shifts the dates in days. With dniOd = 0, I = 250 gives
// counterparty 1051, issue date 2010-09-08 and a due date 14 days later. IDs come from the
// generator, so repeated calls do not collide, though the FZ numbers start again from 0.
void zamowienia(int ile, int zaznacz, int dniOd)
{
    wykonaj(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE K INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                           "K = 1001 + MOD(I, %2); "
                           "INSERT INTO PR_PRZELEWY (ID, ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, DATA_WYSTAWIENIA, TERMIN_ZAPLATY, "
                           "WARTOSC_CALA, WARTOSC, WPROWADZONY, WN, TRESC1, DODAL, DATA_DODANIA, ZAZNACZ) VALUES ("
                           "GEN_ID(GEN_PR_PRZELEWY_ID, 1), :K, :K, 'FZ ' || :I, DATEADD(%3 + MOD(:I, 300) DAY TO DATE '2010-01-01'), "
                           "DATEADD(%3 + MOD(:I, 300) + 14 DAY TO DATE '2010-01-01'), 123.45, 123.45, 1, '202-' || :K, "
                           "'Zapłata za fakturę FZ ' || :I, 'BENCH', CURRENT_TIMESTAMP, %4); I = I + 1; END END")
                .arg(ile)
                .arg(kKontrahentow)
                .arg(dniOd)
                .arg(zaznacz));
}

// One batch of `ile` marked orders with its file and posting, in seconds.
double wystaw(int ile, const QDate &data, int bank)
{
    // The orders are inserted before the clock starts, so only issuing, the bank file and posting
    // are timed.
    zamowienia(ile, 1, 0);
    QElapsedTimer t;
    t.start();
    wystawianie::Paczka p;
    QString blad;
    // The order is fixed: bWystaw() fills `p`, whose letter the other two steps need to name the
    // batch. The first failure skips the rest, and a posting result below 1 counts as a failure
    // too.
    if (!wystawianie::bWystaw(data, bank, &p, &blad) || !wystawianie::bUtworzZbiorBankowy(data, p.cLitera, bank, nullptr, &blad)
        || wystawianie::iKsieguj(data, p.cLitera, bank, &blad) < 1) {
        std::fprintf(stderr, "issue: %s\n", qPrintable(blad));
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

// Writes a payroll file of `ile` lines, then times reading, checking and saving it. Returns
// seconds, or -1 unless every line was accepted and saved.
double importuj(int ile, const QString &plik)
{
    QFile f(plik);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < ile; ++i) {
        // Cycles through 1 to 200 (i = 200 gives 1 again), so each line names an account that
        // kontrahenci() has inserted.
        const int k = 1 + i % kKontrahentow;
        f.write(QStringLiteral("110,20100315,%1,10901014,0,\"61109010140000071219812874\",\"%2\",\"FIRMA\",\"P%3 NAZWISKO\",0,"
                               "10901014,\"Wynagrodzenie %4\",\"\",\"\",\"51\"\r\n")
                    .arg(10000 + i)
                    .arg(konto(k))
                    .arg(k, 4, 10, QLatin1Char('0'))
                    .arg(i)
                    .toLatin1());
    }
    // Closing flushes the buffered lines, so the timed read finds the whole file.
    f.close();
    QElapsedTimer t;
    t.start();
    QString blad;
    QStringList wiersze;
    QList<importprzelewow::Linia> linie;
    if (importprzelewow::bWczytajPlik(plik, &wiersze, &blad)) {
        // Built once inside the timed part and used for every line, so its cost is spread over the
        // file.
        const importprzelewow::Kartoteka kartoteka;
        for (int i = 0; i < wiersze.size(); ++i) {
            const auto wynik = importprzelewow::sprawdzLinie(wiersze[i], i + 1, kartoteka);
            // The first rejected line ends the loop. `linie` is then shorter than `ile`, and the
            // check below reports the reason kept in `blad`.
            if (!wynik.bDobra) {
                blad = wynik.sPowod;
                break;
            }
            linie.append(wynik.linia);
        }
    }
    // Nothing is saved from a partly accepted file: bZapisz() is reached only when the count
    // matches.
    if (int(linie.size()) != ile || !importprzelewow::bZapisz(linie, &blad)) {
        std::fprintf(stderr, "import: %s\n", qPrintable(blad));
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

// The order list's first screen (30 rows) as the list opens it, median of 7, in ms.
double pierwszyEkran()
{
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        DMP->vOtworzPrzelewy(TDMP::sFiltrOtwarte(), QStringLiteral("a.TERMIN_ZAPLATY ASC"));
        // The eof() test ends the loop early on a list of fewer than 30 rows.
        for (int r = 0; r < 30 && !DMP->quePrzelewy->eof(); ++r)
            DMP->quePrzelewy->next();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // Closed after the time is taken, so every round opens the query anew and closing is not
        // counted.
        DMP->quePrzelewy->close();
    }
    std::sort(ms.begin(), ms.end());
    // With seven sorted samples this is index 3, the middle one, so a single slow round does not
    // move the result.
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"A batch of transfers with its file and posting, the payroll file import, the order list's first screen, at few and many.",
                                    {{"few", "orders of the small batch", 100}, {"many", "orders of the large batch", 1000},
                                     {"list-few", "open orders of the short list", 1000}, {"list-many", "open orders of the long list", 30000}}});
    // The numbers are positions in the option list above, so reordering that list changes what
    // each variable receives.
    const int iMalo = start.number(0), iDuzo = start.number(1), iListaMalo = start.number(2), iListaDuzo = start.number(3);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    CPrzelew przelewy;
    // Must come before any orders or import lines, which refer to these counterparties and
    // accounts.
    kontrahenci();
    // The bank file names its payer: the company's name and address, as an office fills them in.
    fb::executeImmediate(*dmMain->dbRodzic, *dmMain->tsnRodzic,
                         QStringLiteral("UPDATE AD_FIRMA SET NAZWA = 'Zakład Usług Komunalnych', ULICA = 'Polna', BUDYNEK = '3', "
                                        "KOD_POCZT = '00-001', MIEJSCOWOSC = 'Warszawa' WHERE ID = 0"),
                         {});
    // The new name and address are committed, and the transaction opened again, before
    // vPobierzFirme(0) is called for the same company ID.
    dmMain->tsnRodzic->commit();
    dmMain->tsnRodzic->start();
    dmMain->vPobierzFirme(0);
    const QString pliki = QDir(folder).filePath(QStringLiteral("pliki"));
    QDir().mkpath(pliki);
    // ID 900 ties the setup together: it is the bank passed to wystaw() and the SLOWNIK_ID of
    // account 131 below. The path stored with it is the directory just created.
    wykonaj(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, SCIEZKA_PRZELEWOW, DODAL, DATA_DODANIA) "
                           "VALUES (900, '61 1090 1014 0000 0712 1981 2874', '1', 'Bank firmy', 1, 0, ?, 'BENCH', CURRENT_TIMESTAMP)"),
            {pliki});
    wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, "
                           "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA, SLOWNIK_NALEZY, SLOWNIK_ID) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, "
                           "'Bank', '131', '131', 0, 0, 1, 1, 'BENCH', CURRENT_TIMESTAMP, 1, 900)"));
    // Account 202 is the one the orders name in WN, as in '202-1001'.
    wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, "
                           "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, "
                           "'Dostawcy', '202', '202', 0, 0, 1, 1, 'BENCH', CURRENT_TIMESTAMP)"));
    wykonaj(QStringLiteral("UPDATE RE_PARAMETRY SET KSIEGOWAC_PRZELEWY = 1, ID_KODU_DOK_PRZELEWU = 1"));
    // Called after the update and before the first batch, so that the changed posting settings are
    // in place when orders are issued.
    DMP->vWczytajParametry();

    // Each batch gets a date of its own. The larger one runs with the smaller one's orders still
    // in the table.
    const double dMalo = wystaw(iMalo, QDate(2010, 3, 10), 900);
    const double dDuzo = wystaw(iDuzo, QDate(2010, 3, 11), 900);
    if (dMalo < 0 || dDuzo < 0)
        return 1;
    // A ratio below the growth in size means a lower cost per order: 0.5 s for 100 and 4 s for
    // 1000 prints 8.00 for x10.
    std::printf("issue with bank file and posting: %.3f s for %d orders, %.3f s for %d (ratio %.2f for x%.0f)\n", dMalo, iMalo, dDuzo,
                iDuzo, dDuzo / dMalo, double(iDuzo) / iMalo);

    const double dImpMalo = importuj(iMalo, QDir(folder).filePath(QStringLiteral("imp1.txt")));
    const double dImpDuzo = importuj(iDuzo, QDir(folder).filePath(QStringLiteral("imp2.txt")));
    if (dImpMalo < 0 || dImpDuzo < 0)
        return 1;
    std::printf("import: %.3f s for %d lines, %.3f s for %d (ratio %.2f for x%.0f)\n", dImpMalo, iMalo, dImpDuzo, iDuzo,
                dImpDuzo / dImpMalo, double(iDuzo) / iMalo);

    // Clears what the batches and imports left, so that the list holds exactly the number of
    // orders printed below.
    wykonaj(QStringLiteral("DELETE FROM PR_PRZELEWY"));
    zamowienia(iListaMalo, 0, 0);
    const double dEkranMalo = pierwszyEkran();
    // Only the difference is added, 29000 with the defaults, to reach the longer list. This needs
    // `list-many` to be no smaller than `list-few`, as the block inserts nothing for a negative
    // count.
    zamowienia(iListaDuzo - iListaMalo, 0, 0);
    const double dEkranDuzo = pierwszyEkran();
    std::printf("order list, first screen, median of 7: %.2f ms at %d open orders, %.2f ms at %d (ratio %.2f)\n", dEkranMalo,
                iListaMalo, dEkranDuzo, iListaDuzo, dEkranDuzo / dEkranMalo);
    return 0;
}
