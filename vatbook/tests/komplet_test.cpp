// The completeness check of a period's invoices: zero and missing ledger documents, receipts
// on an invoice marked incomplete and complete invoices without receipts, the receipts read
// from the source the parameters name.

#include "faktury.h"

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

struct Zrodlo {
    const char *nazwa;
    bool zXq;
};

class KompletnoscFZ : public ::testing::TestWithParam<Zrodlo> {};

TEST_P(KompletnoscFZ, FourInvoicesGiveTheFourFindingsInOrder)
{
    Faktury f;
    const bool zXq = GetParam().zXq;
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = ?"), {zXq ? 1 : 0});
    const int mag = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    // A ledger document with postings, one without (sums zero) and a long number.
    const int pelny = f.dokument(3);
    f.dekret(pelny, 1, QStringLiteral("401"), QStringLiteral("130"), QStringLiteral("10.00"));
    const int zerowy = f.dokument(3);
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'Z1/000123/03/2010', SUMA_WINIEN = 0, SUMA_MA = 0 WHERE ID = ?"),
          {zerowy});
    auto faktura = [&](const char *nr, int dok, int komplet) {
        const int id = f.faktura(false, rej, QString::fromLatin1(nr), 3);
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_DOKUMENTU_JV = ?, KOMPLET_PZ = ?, NETTO_REJ = 100, BRUTTO_REJ = 123 "
                             "WHERE ID = ?"),
              {dok > 0 ? QVariant(dok) : QVariant(), komplet, id});
        return id;
    };
    // In reverse order of the findings, so the order is the check's, not the keys'.
    const int brakPz = faktura("D/4", pelny, 1);
    const int niekompletna = faktura("C/3", pelny, 0);
    const int bezDok = faktura("B/2", 0, 0);
    const int zero = faktura("A/1", zerowy, 0);
    const int dobra = faktura("E/5", pelny, 1);
    f.przyjecie(zXq, mag, 7, QStringLiteral("80.00"), niekompletna);
    f.przyjecie(zXq, mag, 8, QStringLiteral("20.50"), niekompletna);
    f.przyjecie(zXq, mag, 9, QStringLiteral("100.00"), dobra);
    // A receipt of the other source does not count for the complete invoice.
    f.przyjecie(!zXq, mag, 10, QStringLiteral("100.00"), brakPz);
    // Another period is not checked.
    f.faktura(false, rej, QStringLiteral("X/9"), 4);

    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_FAKTURY, NR_FAKTURY, COALESCE(NR_DOKUMENTU_JV, '<null>'), "
                                       "COALESCE(ID_DOKUMENTU_JV, 0), CAST(BRUTTO_FAKTURY AS NUMERIC(15,2)), "
                                       "CAST(NETTO_FAKTURY AS NUMERIC(15,2)), COALESCE(NR_PZ, -1), "
                                       "IIF(NETTO_PZ IS NULL, 'brak', CAST(CAST(NETTO_PZ AS NUMERIC(15,2)) AS VARCHAR(20))), '[' || UWAGA || ']' FROM RE_KOMPLET_FZ(3)")),
              (QStringList{
                  QStringLiteral("%1 A/1 Z1/000123/03/2010 %2 123.00 100.00 -1 brak [ Zerowy dokument w JV]").arg(zero).arg(zerowy),
                  QStringLiteral("%1 B/2 ------ 0 123.00 100.00 -1 brak [Brak dokumentu JV !]").arg(bezDok),
                  QStringLiteral("%1 C/3  0 123.00 100.00 7 80.00 [Sa PZ-tki  a  Faktura NIEKOMPLETNA ?]").arg(niekompletna),
                  QStringLiteral("%1 C/3  0 123.00 100.00 8 20.50 [Sa PZ-tki  a  Faktura NIEKOMPLETNA ?]").arg(niekompletna),
                  QStringLiteral("%1 D/4 <null> 0 123.00 100.00 0 0.00 [Kompletna faktura a brak PZ-tek !]").arg(brakPz)}));

    // Unlinking the complete invoice's receipt lists it too.
    f.sql(QStringLiteral("UPDATE %1 SET ID_FAKTURY = -1 WHERE ID_FAKTURY = ?").arg(zXq ? "XQ_DOKUMENTY" : "RE_PZ"), {dobra});
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_FAKTURY FROM RE_KOMPLET_FZ(3) WHERE UWAGA STARTING WITH 'Kompletna'")),
              (QStringList{QStringLiteral("D/4"), QStringLiteral("E/5")}));
}

INSTANTIATE_TEST_SUITE_P(Zrodla, KompletnoscFZ, ::testing::Values(Zrodlo{"ownReceipts", false}, Zrodlo{"stockDocuments", true}),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Sales invoices: the two ledger-document findings only, whatever receipts name them.
TEST(KompletnoscFS, OnlyTheLedgerDocumentFindings)
{
    Faktury f;
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    const int zerowy = f.dokument(3);
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = 0, SUMA_MA = 0 WHERE ID = ?"), {zerowy});
    const int a = f.faktura(true, rej, QStringLiteral("S/1"), 3);
    const int b = f.faktura(true, rej, QStringLiteral("S/2"), 3);
    f.sql(QStringLiteral("UPDATE DOK_FS SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {zerowy, a});
    // A link to a document that is gone counts as missing.
    f.sql(QStringLiteral("UPDATE DOK_FS SET ID_DOKUMENTU_JV = 999999 WHERE ID = ?"), {b});
    f.przyjecie(false, f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi")), 1, QStringLiteral("5.00"), a);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_FAKTURY, UWAGA FROM RE_KOMPLET_FS(3)")),
              (QStringList{QStringLiteral("S/1  Zerowy dokument w JV"), QStringLiteral("S/2 Brak dokumentu JV !")}));
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT COUNT(*) FROM RE_KOMPLET_FS(4)")), QStringList{QStringLiteral("0")});
}

} // namespace

#include "vatbook/crejestr.h"
#include "vatbook/tfrmkontrolna.h"

#include <ui/mdi.h>

#include <QCoreApplication>
#include <QTableWidget>

namespace {

// The check's window lists a period's findings; a period without any says so and opens nothing.
TEST(KompletnoscOkno, ListsTheFindingsOrSaysThereAreNone)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    const int rej = f.rejestr(1, QStringLiteral("Zakupy"));
    f.faktura(false, rej, QStringLiteral("K/1"), 3);
    CRejestr::vKontrolaKompletnosci(nullptr, true, 3);
    ASSERT_TRUE(frmKontrolna);
    EXPECT_EQ(frmKontrolna->caption(), QStringLiteral("Kontrola kompletności -Rejestr zakupu"));
    ASSERT_EQ(frmKontrolna->grdKontrola->rowCount(), 1);
    EXPECT_EQ(frmKontrolna->grdKontrola->item(0, 0)->text(), QStringLiteral("K/1"));
    EXPECT_EQ(frmKontrolna->grdKontrola->item(0, 1)->text(), QStringLiteral("------"));
    EXPECT_EQ(frmKontrolna->grdKontrola->item(0, 6)->text(), QStringLiteral("Brak dokumentu JV !"));
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmKontrolna);

    CRejestr::vKontrolaKompletnosci(nullptr, false, 3);
    EXPECT_FALSE(frmKontrolna);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uwag !"));
}

} // namespace
