// The data module's order interface as purchase invoices use it: exact amounts, nothing
// committed by the interface itself, changes that keep what batches paid, and refusals that
// undo only their own row.

#include "przelewy.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>

#include <gtest/gtest.h>

using namespace przelewy;

namespace {

// Month comes before day: dzien(3, 15) is midnight on 15 March of the ledger year ksiegi::kRok.
QDateTime dzien(int m, int d)
{
    return QDateTime(QDate(ksiegi::kRok, m, d), QTime(0, 0));
}

struct Dostawca {
    int kontrahent, konto;
};

// The counterparty has to exist first, because the account is attached to its id. The name carries
// Polish letters, so the list check below also covers their way through the database.
Dostawca dostawca(Przelewy &p)
{
    const int k = p.kontrahent(QStringLiteral("K1"), QStringLiteral("Hurtownia Łąka sp. z o.o."));
    return {k, p.kontoBankowe(k, kKontoA)};
}

// Adds an order for the fixed invoice id 55 and leaves it uncommitted. It returns the new id, or
// -1 when the interface refuses. The parsed amount is dereferenced unchecked, so kwota must be a
// valid decimal such as "1234.56".
int dodaj(const Dostawca &d, const char *kwota, const QString &nr = QStringLiteral("FZ 7/2026"))
{
    return DMP->iDodajPrzelew(55, d.kontrahent, d.konto, nr, QStringLiteral("202-K1"), dzien(3, 1), dzien(3, 15),
                              *sys::Decimal::parse(QString::fromLatin1(kwota)), QString(), QStringLiteral("Zapłata ") + nr);
}

} // namespace

TEST(DanePrzelewow, AnInvoicesOrderIsExactAndWaitsForTheCallersCommit)
{
    Przelewy p;
    const Dostawca d = dostawca(p);
    const int id = dodaj(d, "1234.56");
    ASSERT_GT(id, 0);
    // An id has been handed out, yet this count reads 0: p.wartosc does not see the uncommitted
    // row. Once the commit below is done, the same row can be read.
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")).toInt(), 0) << "the caller commits";
    dmMain->tsnGlowna->commitRetaining();
    // NULLs are turned into visible text: a new order has no paid amount ('null') and no mark
    // (-1). Amounts come back with four decimals, so 1234.56 reads 1234.5600 both as the open
    // amount and as the total.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID_FAKTURY, WARTOSC, WARTOSC_CALA, IIF(WARTOSC_WYPLACONA IS NULL, 'null', '?'), WPROWADZONY, "
                                       "COALESCE(ZAZNACZ, -1), DODAL FROM PR_PRZELEWY WHERE ID = ?"),
                        {id}),
              QStringList{QStringLiteral("55 1234.5600 1234.5600 null 0 -1 ") + dmMain->PobierzUzytkownik()});
    // The list shows it with its counterparty and no split mark.
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("KONTRAHENT_NAZWA")).asString(),
              QStringLiteral("Hurtownia Łąka sp. z o.o."));
    // Three blanks, not an empty string, are the computed column's value for an order that is not
    // split.
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("INNA_KWOTA_cal")).asString(), QStringLiteral("   "));
}

TEST(DanePrzelewow, AnOrderHeldOpenByAWindowIsNotOverwritten)
{
    Przelewy p;
    const Dostawca d = dostawca(p);
    const int id = dodaj(d, "100.00");
    DMP->quePrzelewy->locate(QStringLiteral("ID"), id);
    // Adding and changing work through this same dataset, so a row a window is editing would be
    // lost if either went ahead.
    DMP->quePrzelewy->edit();
    DMP->quePrzelewy->fieldByName(QStringLiteral("TRESC1")).setValue(QStringLiteral("w edycji"));
    p.boxes.clear();
    EXPECT_EQ(dodaj(d, "5.00"), -1);
    EXPECT_EQ(DMP->iZmienPrzelew(id, 0, d.kontrahent, d.konto, QStringLiteral("X"), QString(), dzien(3, 1), dzien(3, 2),
                                 sys::Decimal(500, 0), QString(), QString()),
              -1);
    ASSERT_EQ(p.boxes.count(), 2);
    // The boxes come in call order: dodaj first, then iZmienPrzelew. The texts differ only in the
    // trailing blank of the second, which must stay for the two refusals to be told apart.
    EXPECT_EQ(p.boxes.boxes()[0].text, QStringLiteral("Otwarty zbior PR_PRZELEWY"));
    EXPECT_EQ(p.boxes.boxes()[1].text, QStringLiteral("Otwarty zbior PR_PRZELEWY "));
    // Neither refusal cancelled or posted the open edit: the typed text is still in the row
    // buffer.
    EXPECT_EQ(DMP->quePrzelewy->fieldByName(QStringLiteral("TRESC1")).asString(), QStringLiteral("w edycji"));
    DMP->quePrzelewy->cancel();
}

// A changed invoice must not pay again what a batch already paid.
TEST(DanePrzelewow, AChangeKeepsThePaidPartAndRefusesATotalBelowIt)
{
    Przelewy p;
    const Dostawca d = dostawca(p);
    Zamowienie z;
    z.kontrahent = d.kontrahent;
    z.konto = d.konto;
    z.kwota = QStringLiteral("1000.00");
    z.wyplacona = QStringLiteral("400.00");
    const int id = p.przelew(z);
    // Only the total varies between calls. The 99 passed here never reaches ID_FAKTURY, which the
    // rows below still read as 0.
    auto zmien = [&](const char *kwota) {
        return DMP->iZmienPrzelew(id, 99, d.kontrahent, d.konto, QStringLiteral("FZ 8"), QStringLiteral("202-K1"), dzien(3, 1),
                                  dzien(3, 20), *sys::Decimal::parse(QString::fromLatin1(kwota)), QString(),
                                  QStringLiteral("Zapłata FZ 8"));
    };
    // The new total is split against what was paid: 1200.00 - 400.00 leaves 800.00 open.
    EXPECT_EQ(zmien("1200.00"), id);
    dmMain->tsnGlowna->commitRetaining();
    const QString sql = QStringLiteral("SELECT WARTOSC_CALA, WARTOSC_WYPLACONA, WARTOSC, COALESCE(ID_FAKTURY, 0), WPROWADZONY "
                                       "FROM PR_PRZELEWY WHERE ID = ?");
    EXPECT_EQ(p.wiersze(sql, {id}), QStringList{QStringLiteral("1200.0000 400.0000 800.0000 0 0")})
        << "the invoice stays unchanged, the order becomes automatic";

    p.boxes.clear();
    // One grosz below the 400.00 already paid is enough for a refusal. The commit that follows
    // shows that nothing of the refused change was left pending.
    EXPECT_EQ(zmien("399.99"), -1);
    ASSERT_EQ(p.boxes.count(), 1);
    EXPECT_TRUE(p.boxes.last().text.contains(QStringLiteral("mniejsza od kwoty już wypłaconej"))) << p.boxes.last().text.toStdString();
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(p.wiersze(sql, {id}), QStringList{QStringLiteral("1200.0000 400.0000 800.0000 0 0")});
    // The boundary itself is accepted: 400.00 - 400.00 leaves 0 open, and the call still returns
    // the order's id.
    EXPECT_EQ(zmien("400.00"), id) << "the whole amount paid already: nothing left to transfer";

    dmMain->tsnGlowna->commitRetaining();
    // A paid order is outside the open orders.
    p.sql(QStringLiteral("UPDATE PR_PRZELEWY SET DATA_REALIZACJI = CURRENT_DATE, KOLEJNY = 'A' WHERE ID = ?"), {id});
    dmMain->tsnGlowna->commitRetaining();
    // Closing the dataset drops the rows it holds, so the next change has to look the order up
    // after the update.
    DMP->quePrzelewy->close();
    EXPECT_EQ(zmien("1500.00"), -1);
}

TEST(DanePrzelewow, ARefusedRowUndoesOnlyItselfNotTheCallersEarlierWork)
{
    Przelewy p;
    const Dostawca d = dostawca(p);
    // This row is still uncommitted when the next one fails. Rolling back the whole transaction on
    // the failure would lose it.
    const int pierwszy = dodaj(d, "10.00");
    ASSERT_GT(pierwszy, 0);
    // An invoice number longer than the column: the database refuses the row.
    EXPECT_EQ(dodaj(d, "20.00", QString(40, QLatin1Char('N'))), -1);
    // The failed row must not leave the dataset in edit state, or the next call would be refused
    // as an open set, as in the test above.
    EXPECT_FALSE(DMP->quePrzelewy->isEditing());
    dmMain->tsnGlowna->commitRetaining();
    // The commit keeps exactly the first row: the refused 20.00 left no trace and the 10.00
    // survived.
    EXPECT_EQ(p.wiersze(QStringLiteral("SELECT ID, WARTOSC FROM PR_PRZELEWY")),
              QStringList{QString::number(pierwszy) + QStringLiteral(" 10.0000")});
}

TEST(DanePrzelewow, ParametersAreReadFromTheVatParametersAndTheLedgerSettings)
{
    Przelewy p;
    // Written before parametry, the last call ahead of the checks on DMP's fields.
    p.sql(QStringLiteral("UPDATE JV_PARAMETRY SET POKAZ_PARAGRAF = 1"));
    p.parametry(1, 5, QStringLiteral("Faktury:"));
    EXPECT_EQ(DMP->iKsiegowacPrzelewy, 1);
    EXPECT_EQ(DMP->iIdKoduDokPrzelewu, 5);
    EXPECT_EQ(DMP->sTrescPrzelewowGrupowanych, QStringLiteral("Faktury:"));
    // No line of this test sets 202: it comes from the settings the fixture starts with.
    EXPECT_EQ(DMP->sSyntetykaPrzelewow, QStringLiteral("202"));
    EXPECT_EQ(DMP->iPokazParagraf, 1);
}
