/*
 * Seeds the database for transfer tests and keeps the session's loaded state in step with it. The
 * row helpers return the id they wrote, and those ids chain: a counterparty's id goes into its
 * bank account, and both go into the order. Company data and transfer parameters are held in
 * memory too, so the methods that change them write the table first and then reload.
 */
#include "przelewy.h"

#include "testing/dbfixture.h"

#include <fb/transaction.h>

namespace przelewy {

Przelewy::Przelewy()
{
    modul = std::make_unique<CPrzelew>();
    // A test that needs other company data calls daneFirmy again; the later call overwrites the
    // same row.
    daneFirmy(QStringLiteral("Zakład Usług Komunalnych"), QStringLiteral("Polna"), QStringLiteral("3"), QStringLiteral("00-001"),
              QStringLiteral("Warszawa"));
}

void Przelewy::daneFirmy(const QString &nazwa, const QString &ulica, const QString &budynek, const QString &kodPoczt,
                         const QString &miejscowosc)
{
    testenv::runStatement(inst.adminDb,
                          QStringLiteral("UPDATE AD_FIRMA SET NAZWA = ?, ULICA = ?, BUDYNEK = ?, KOD_POCZT = ?, MIEJSCOWOSC = ? "
                                         "WHERE ID = 0"),
                          {nazwa, ulica, budynek, kodPoczt, miejscowosc});
    // The session's snapshot of the administration database is taken anew, as at a login.
    if (dmMain->tsnRodzic->active())
        dmMain->tsnRodzic->commit();
    // Runs whether or not a transaction was active, so the reload below always reads inside a new
    // one.
    dmMain->tsnRodzic->start();
    // Takes the same ID 0 that the UPDATE wrote; the two must stay equal.
    dmMain->vPobierzFirme(0);
}

Przelewy::~Przelewy()
{
    // Releases the module while the Ksiegi base is still whole, since the base destructor runs
    // after this body.
    modul.reset();
}

int Przelewy::kontrahent(const QString &kod, const QString &pelna, const QString &skrot, const QString &kodPoczt,
                         const QString &miejscowosc, const QString &ulica, const QString &budynek, const QString &lokal)
{
    // An empty table gives 1. The number is not reserved, so the insert must follow before the
    // next one is asked for.
    const int id = wartosc(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
    // An empty skrot falls back to kod, NAZWA_JV takes the first 40 characters of pelna, and an
    // empty lokal is stored as NULL.
    sql(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, KOD_POCZT, "
                       "MIEJSCOWOSC, ULICA, BUDYNEK, LOKAL, DODAL, DATA_DODANIA) "
                       "VALUES (?, 0, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {id, skrot.isEmpty() ? kod : skrot, pelna.left(40), pelna, kod, kodPoczt, miejscowosc, ulica, budynek,
         lokal.isEmpty() ? QVariant() : QVariant(lokal)});
    return id;
}

int Przelewy::kontoBankowe(int kontrahent, const QString &konto, const QString &nazwa)
{
    const int id = wartosc(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANK_KONTO")).toInt();
    sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, 0, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {id, kontrahent, konto, nazwa});
    return id;
}

// KOD_JV is the new id as text, so each bank gets a distinct code without the caller choosing one.
int Przelewy::bank(const QString &konto, int procedura, int grupowanie, const QString &folder, const QString &nazwa)
{
    const int id = wartosc(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANKI")).toInt();
    sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, SCIEZKA_PRZELEWOW, DODAL, "
                       "DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {id, konto, QString::number(id), nazwa, procedura, grupowanie, folder});
    return id;
}

int Przelewy::przelew(const Zamowienie &z)
{
    // Must come before the local wartosc below, which hides the query method of that name.
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_PR_PRZELEWY_ID, 1) FROM RDB$DATABASE")).toInt();
    const sys::Decimal cala = *sys::Decimal::parse(z.kwota);
    const sys::Decimal wyplacona = z.wyplacona.isEmpty() ? sys::Decimal(0, 2) : *sys::Decimal::parse(z.wyplacona);
    // With kwota 100.00 and wyplacona 30.00 this gives 70.00; a filled z.wartosc is taken as it
    // stands, even if it disagrees. Amounts that are given must parse.
    const sys::Decimal wartosc = z.wartosc.isEmpty() ? cala - wyplacona : *sys::Decimal::parse(z.wartosc);
    // The issue date is 14 days before termin, so 20 March gives 6 March. An empty wyplacona
    // counts as zero in the subtraction but is stored as NULL.
    sql(QStringLiteral("INSERT INTO PR_PRZELEWY (ID, ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, DATA_WYSTAWIENIA, TERMIN_ZAPLATY, "
                       "WARTOSC_CALA, WARTOSC_WYPLACONA, WARTOSC, WPROWADZONY, WN, TRESC1, DODAL, DATA_DODANIA, ZAZNACZ, PARAGRAF) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP, ?, ?)"),
        {id, z.kontrahent, z.konto, z.nrFaktury, QDateTime(z.termin.addDays(-14), QTime(0, 0)), QDateTime(z.termin, QTime(0, 0)),
         cala.toString(), z.wyplacona.isEmpty() ? QVariant() : QVariant(wyplacona.toString()), wartosc.toString(), z.wn,
         z.tresc, z.zaznacz, z.paragraf.isEmpty() ? QVariant() : QVariant(z.paragraf)});
    return id;
}

void Przelewy::parametry(int ksiegowac, int kodDok, const QString &trescGrupowanych)
{
    // There is no WHERE, so an empty RE_PARAMETRY stays empty.
    sql(QStringLiteral("UPDATE RE_PARAMETRY SET KSIEGOWAC_PRZELEWY = ?, ID_KODU_DOK_PRZELEWU = ?, "
                       "TRESC_PRZELEWOW_GRUPOWANYCH = ?, TRESC_PRZELEWOW = 'Zapłata ', SYNTETYKA_PRZELEWOW = '202'"),
        {ksiegowac, kodDok, trescGrupowanych});
    // Without this reload DMP would keep the parameters it read earlier.
    DMP->vWczytajParametry();
}

} // namespace przelewy
