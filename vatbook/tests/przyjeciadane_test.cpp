// The goods receipts' and the returns' writing services on a real company database: a
// receipt another workstation assigned meanwhile stays with its invoice, and names that do
// not come from the code never reach a statement.

#include "faktury.h"

#include "vatbook/przyjecia.h"
#include "vatbook/zapisdeklaracji.h"

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

TEST(PrzyjeciaDane, AReceiptAssignedMeanwhileStaysWithItsInvoice)
{
    Faktury f;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    const int pierwsza = f.faktura(false, rej, QStringLiteral("FV/1"), 3);
    const int druga = f.faktura(false, rej, QStringLiteral("FV/2"), 3);
    const int mag = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
    for (const bool zXq : {false, true}) {
        SCOPED_TRACE(zXq);
        const QString tabela = zXq ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
        const int pz = f.przyjecie(zXq, mag, zXq ? 12 : 11, QStringLiteral("50.00"));
        EXPECT_TRUE(przyjecia::bPrzypisz(tabela, pz, pierwsza));
        EXPECT_FALSE(przyjecia::bPrzypisz(tabela, pz, druga));
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_FAKTURY FROM %1 WHERE ID = ?").arg(tabela), {pz}).toInt(), pierwsza);
    }
    EXPECT_THROW(przyjecia::bPrzypisz(QStringLiteral("DOK_FZ"), pierwsza, druga), std::logic_error);
}

TEST(ZapisDeklaracji, AParameterColumnNotANameIsRefusedWithNothingWritten)
{
    Faktury f;
    const int przed = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CIT2_PAR")).toInt();
    EXPECT_THROW(zapisdeklaracji::iZapiszParametr(QStringLiteral("RE_CIT2_PAR"), QStringLiteral("GEN_RE_CIT2_PAR_ID"), 0,
                                                  {{QStringLiteral("POZYCJA) values (1); --"), 1}}),
                 std::logic_error);
    EXPECT_THROW(zapisdeklaracji::vUsunParametr(QStringLiteral("RE_CIT2_PAR where 1=1 or ID"), 1), std::logic_error);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CIT2_PAR")).toInt(), przed);
}

} // namespace
