// The invoice windows' writing service on a real company database: a step of a unit of work
// that fails takes the steps before it back with it, in the transaction the list and the
// editors share.

#include "faktury.h"

#include "vatbook/edycjafaktury.h"
#include "vatbook/tfrmfaktury.h"
#include "transfers/cprzelew.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Each test starts with the purchase list open and the shared dataset DM->queFZ standing on
// invoice fz, because the service calls take that dataset as their argument. f holds the test
// database and is declared first, so it is destroyed last.
class EdycjaFaktury : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
        rej = f.rejestr(1, QStringLiteral("Zakupy"));
        fz = f.faktura(false, rej, QStringLiteral("FZ/7"), dmMain->PobierzOkresJV());
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PRZELEW = 1"));
        przelewy = std::make_unique<CPrzelew>();
        CRejestr::vFZMDI(nullptr);
        ASSERT_NE(frmFZ, nullptr);
        frmFZ->vWybierzOkres(0);
        ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions, so they are sent by hand. The
        // windows are then gone before the main window and the transfers object are released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
        przelewy.reset();
    }
    int ile(const QString &sql, const QVariantList &p = {}) { return f.wartosc(sql, p).toInt(); }
    int zlecenie()
    {
        const int pr = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_PR_PRZELEWY_ID, 1) FROM RDB$DATABASE")).toInt();
        // The invoice's ID_PRZELEWU is not filled here, so the link runs only from the order to
        // the invoice. Tests pass the order's ID to the service themselves.
        f.sql(QStringLiteral("INSERT INTO PR_PRZELEWY (ID, ID_FAKTURY, NR_FAKTURY, WARTOSC_CALA, WARTOSC) VALUES (?, ?, 'FZ/7', 10, 10)"),
              {pr, fz});
        return pr;
    }

    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    std::unique_ptr<CPrzelew> przelewy;
    int rej = 0, fz = 0;
};

TEST_F(EdycjaFaktury, AnInvoiceWhoseOrderCannotGoStaysWithIt)
{
    const int pr = zlecenie();
    f.sql(QStringLiteral("CREATE EXCEPTION E_TEST_ZLECENIE 'Zlecenie zatrzymane w teście'"));
    // The trigger refuses only the deletion of the order. Both rows must therefore still be there
    // afterwards, whichever of the two the service removes first.
    f.sql(QStringLiteral("CREATE TRIGGER T_TEST_ZLECENIE FOR PR_PRZELEWY BEFORE DELETE AS BEGIN EXCEPTION E_TEST_ZLECENIE; END"));
    EXPECT_ANY_THROW(edycjafaktury::vUsunFakture(DM->queFZ, pr));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {fz}), 1);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ID = ?"), {pr}), 1);

    f.sql(QStringLiteral("DROP TRIGGER T_TEST_ZLECENIE"));
    // The failed attempt may have moved the dataset, so the invoice is looked up again before the
    // second try.
    frmFZ->vWybierzOkres(0);
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
    edycjafaktury::vUsunFakture(DM->queFZ, pr);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {fz}), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY WHERE ID = ?"), {pr}), 0);
}

TEST_F(EdycjaFaktury, ANewOrderWhoseLinkCannotBeWrittenIsNotKept)
{
    const int przed = ile(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY"));
    f.sql(QStringLiteral("CREATE EXCEPTION E_TEST_LINK_PR 'Powiązanie odrzucone w teście'"));
    // Only an update that sets ID_PRZELEWU is refused, so the order itself can be inserted. The
    // count has to fall back to przed, which shows that the insert was undone with the link.
    f.sql(QStringLiteral("CREATE TRIGGER T_TEST_LINK_PR FOR DOK_FZ BEFORE UPDATE AS BEGIN "
                         "IF (NEW.ID_PRZELEWU IS NOT NULL) THEN EXCEPTION E_TEST_LINK_PR; END"));
    edycjafaktury::Przelew p;
    p.iKontrahent = f.idKontrahenta;
    p.sNrFaktury = QStringLiteral("FZ/7");
    p.kwota = sys::Decimal(12200, 2);
    p.tWystawienia = p.tTermin = QDateTime(QDate(ksiegi::kRok, 3, 1), QTime(0, 0));
    EXPECT_ANY_THROW(edycjafaktury::iDodajPrzelew(DM->queFZ, p));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")), przed);
    EXPECT_TRUE(f.wartosc(QStringLiteral("SELECT ID_PRZELEWU FROM DOK_FZ WHERE ID = ?"), {fz}).isNull());
}

} // namespace
