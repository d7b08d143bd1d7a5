/*
 * Fills the company database with the rows the invoice tests start from, writing to the tables
 * directly instead of going through the program's windows. The constructor adds one contractor,
 * whose ID every invoice made here carries. Each method that adds a row draws the ID from the
 * table's generator first and returns it, and the caller passes it on: a register's ID to an
 * invoice, an invoice's ID to its lines and receipts.
 */
#include "faktury.h"

namespace faktury {

Faktury::Faktury()
{
    idKontrahenta = kontrahent(QStringLiteral("000001"), QStringLiteral("Hurtownia Wisła"));
    // Postings take the invoice's number as their text unless a test chooses otherwise: texts
    // from the dictionary would wait for a choice in the standard-text window.
    sql(QStringLiteral("UPDATE RE_PARAMETRY SET JAKA_TRESC = '1'"));
    modul = std::make_unique<CRejestr>();
}

Faktury::~Faktury()
{
    // Runs before the base fixture's destructor, so the module goes while the session and database
    // still stand.
    modul.reset();
}

int Faktury::rejestr(int typ, const QString &opis, int rodzaj)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_RE_REJESTRY_ID, 1) FROM RDB$DATABASE")).toInt();
    // The ID doubles as the register's number, which keeps numbers distinct without the caller
    // choosing them.
    sql(QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, NUMER, OPIS) VALUES (?, ?, ?, ?, ?)"),
        {id, rodzaj, typ, id, opis});
    return id;
}

int Faktury::faktura(bool sprzedaz, int rej, const QString &nr, int okresVat, const QString &nrWlasny)
{
    const QString t = sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_%1_ID, 1) FROM RDB$DATABASE").arg(t)).toInt();
    // One period serves as both the accounting and the VAT period. The totals start at 0 and the
    // payment method is 'P', so a test of cash invoices must update the row. An empty nrWlasny is
    // stored as NULL.
    sql(QStringLiteral("INSERT INTO %1 (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, NR_WLASNY, ID_KONTRAHENTA, "
                       "DATA_WYSTAWIENIA, SPOSOB_ZAPLATY, NETTO, VAT, BRUTTO, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP, 'P', 0, 0, 0, 'TEST', CURRENT_TIMESTAMP)")
            .arg(t),
        {id, okresVat, okresVat, rej, nr, nrWlasny.isEmpty() ? QVariant() : QVariant(nrWlasny), idKontrahenta});
    return id;
}

int Faktury::linia(bool sprzedaz, int idFaktury, const QString &netto, const QString &vat, int stawka)
{
    const QString t = sprzedaz ? QStringLiteral("RE_FS") : QStringLiteral("RE_FZ");
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_%1_ID, 1) FROM RDB$DATABASE").arg(t)).toInt();
    // Amounts travel as text and are cast to two decimals, so no binary rounding creeps in: 20.00
    // and 4.60 give a gross of 24.60. Net and VAT are bound twice, once for their own columns and
    // once for the sum.
    sql(QStringLiteral("INSERT INTO %1 (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                       "VALUES (?, ?, ?, ?, '2', CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), "
                       "CAST(? AS NUMERIC(15,2)) + CAST(? AS NUMERIC(15,2)))")
            .arg(t),
        {id, idFaktury, sprzedaz ? 13 : 1, stawka, netto, vat, netto, vat});
    return id;
}

void Faktury::zamknijVat(int okres)
{
    // Sets every period, not just the closed ones: a call with 2 after one with 5 opens 3 to 5
    // again.
    sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = IIF(ID <= ?, 1, 0)"), {okres});
}

int Faktury::magazyn(const QString &nr, const QString &nazwa)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_MAGAZYNY_ID, 1) FROM RDB$DATABASE")).toInt();
    sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, ?, ?)"), {id, nr, nazwa});
    return id;
}

int Faktury::przyjecie(bool zXq, int mag, int nr, const QString &kwota, int idFaktury, int okres)
{
    const QString t = zXq ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_%1_ID, 1) FROM RDB$DATABASE").arg(t)).toInt();
    // The receipt is dated the 5th of month okres, so okres must be 1 to 12. No invoice is stored
    // as -1, not as 0 or NULL.
    sql(QStringLiteral("INSERT INTO %1 (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                       "KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_FAKTURY) VALUES (?, ?, ?, 0, 1, ?, 1, 0, ?, CAST(? AS NUMERIC(15,2)), ?)")
            .arg(t),
        {id, okres, mag, nr, QDateTime(QDate(ksiegi::kRok, okres, 5), QTime(0, 0)), kwota,
         idFaktury > 0 ? QVariant(idFaktury) : QVariant(-1)});
    return id;
}

} // namespace faktury
