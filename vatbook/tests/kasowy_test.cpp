// The cash-document prompt: a typed number is sought as the cash code's symbol + "/" + six
// digits; a missing one may be started anew; the purchase list posts a cash invoice into the
// document chosen.

#include "faktury.h"

#include "ledger/core/tfrmdokumentydane.h"
#include "vatbook/dekretacja.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmpodajnrkasowego.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Both tests start with the cash register switched on, the symbol KP and one March document
// numbered KP/000012, so typing 12 finds it and 13 or 14 does not.
class Kasowy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parameters are loaded first, so that the two settings below have the last word.
        DM->vWczytajParametry();
        DM->sSymbolKasowego = QStringLiteral("KP");
        DM->iCzyRejestrKasowy = 1;
        kasowy = f.dokument(3);
        f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/000012' WHERE ID = ?"), {kasowy});
    }
    Faktury f;
    int kasowy = 0;
};

TEST_F(Kasowy, ThePromptFindsTheDocumentOrOffersANewOne)
{
    QWidget wlasciciel;
    // Blank, not a number, a missing number refused, then the existing one.
    auto dialog = testenv::whenDialogShown([](QDialog *d) {
        auto *p = qobject_cast<TfrmPodajNrKasowego *>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->parentWidget()->isEnabled()) << "the owner waits";
        p->btnZapisz->click();
        p->edtNumer->setText(QStringLiteral("1a"));
        p->btnZapisz->click();
        p->edtNumer->setText(QStringLiteral("13"));
        p->btnZapisz->click();
        EXPECT_EQ(p->edtNumer->text(), QStringLiteral("000013"));
        EXPECT_TRUE(p->isVisible()) << "No keeps the prompt for another number";
        p->edtNumer->setText(QStringLiteral("12"));
        p->btnZapisz->click();
    });
    // Queued before the prompt opens and used up in order: Ok for the blank number, Ok for "1a",
    // No for the missing 13. The fourth attempt, 12, finds its document and has no answer waiting.
    f.boxes.answer(Button::Ok).answer(Button::Ok).answer(Button::No);
    // The outcome comes back in DM->iNrKasowy: the document's ID when found, 0 when a new one is
    // to be started, -1 when the prompt is cancelled. The three calls in this test cover one each.
    vPodajNrKasowy(&wlasciciel);
    EXPECT_EQ(DM->iNrKasowy, kasowy);
    EXPECT_TRUE(wlasciciel.isEnabled());
    const QStringList teksty = f.boxes.texts();
    ASSERT_GE(teksty.size(), 3);
    EXPECT_EQ(teksty[0], QStringLiteral("Wstaw numer"));
    EXPECT_EQ(teksty[1], QStringLiteral("Wstaw poprawny numer"));
    EXPECT_EQ(teksty[2], QStringLiteral("Brak rejestru kasowego   KP/000013\nCzy założyć kolejny numer rejestru kasowego ?"));

    auto nowy = testenv::whenDialogShown([](QDialog *d) {
        auto *p = static_cast<TfrmPodajNrKasowego *>(d);
        // Number 14 is missing as 13 was, but this time the question is answered Yes.
        p->edtNumer->setText(QStringLiteral("14"));
        p->btnZapisz->click();
    });
    f.boxes.answer(Button::Yes);
    vPodajNrKasowy(&wlasciciel);
    EXPECT_EQ(DM->iNrKasowy, 0) << "a new cash document";

    auto anuluj = testenv::whenDialogShown([](QDialog *d) { static_cast<TfrmPodajNrKasowego *>(d)->btnAnuluj->click(); });
    vPodajNrKasowy(&wlasciciel);
    EXPECT_EQ(DM->iNrKasowy, -1);
}

TEST_F(Kasowy, ThePurchaseListPostsACashInvoiceIntoTheChosenDocument)
{
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    const int rej = f.rejestr(1, QStringLiteral("Kasa"));
    // The register's single posting rule sums the gross amount, which is why one posting of 24.60
    // is expected further down.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', '490', 'F')"),
          {rej});
    const int fz = f.faktura(false, rej, QStringLiteral("K/1"), 3);
    // The fixture makes invoices with method 'P'; 'G' and a cash account turn this one into a cash
    // invoice.
    f.sql(QStringLiteral("UPDATE DOK_FZ SET SPOSOB_ZAPLATY = 'G', KONTO_GOT = '130' WHERE ID = ?"), {fz});
    f.linia(false, fz, QStringLiteral("20.00"), QStringLiteral("4.60"));
    // Month 3 matches both the invoice's period and the cash document's.
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
    // Set again now that the list is open, so the prompt gets these values whatever the steps in
    // between did to them.
    DM->iCzyRejestrKasowy = 1;
    DM->sSymbolKasowego = QStringLiteral("KP");
    auto dialog = testenv::whenDialogShown([](QDialog *d) {
        auto *p = static_cast<TfrmPodajNrKasowego *>(d);
        p->edtNumer->setText(QStringLiteral("12"));
        p->btnZapisz->click();
    });
    // Works on the row located above. The invoice has no document yet, so the prompt appears, and
    // the document found for 12 is then written to the invoice.
    frmFZ->vDekretacja();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM DOK_FZ WHERE ID = ?"), {fz}).toInt(), kasowy)
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // 20.00 net and 4.60 VAT make one posting of 24.60, with the invoice's number as its
    // reference.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(KWOTA AS NUMERIC(15,2)), NR_RACH FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {kasowy}),
              QStringList{QStringLiteral("24.60 K/1")});

    // A second cash invoice in the same document; the posted one opens it for its own postings.
    const int drugi = f.faktura(false, rej, QStringLiteral("K/2"), 3);
    f.sql(QStringLiteral("UPDATE DOK_FZ SET SPOSOB_ZAPLATY = 'G', KONTO_GOT = '130' WHERE ID = ?"), {drugi});
    f.linia(false, drugi, QStringLiteral("10.00"), QStringLiteral("2.30"));
    // Posted directly, with the cash document given as an argument, so no prompt is involved. The
    // document now holds postings of both K/1 and K/2.
    ASSERT_EQ(CDekretacja().iDekretuj(false, drugi, kasowy), kasowy);
    frmFZ->vFiltruj();
    // The list has just been filtered again, so the first invoice is located anew before the call
    // that acts on the current row.
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), fz));
    // The invoice now has its document, so the same call opens the document window instead of
    // asking for a number.
    frmFZ->vDekretacja();
    ASSERT_NE(frmDokumentyDane, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    fb::Query *dekrety = frmDokumentyDane->queDataDek;
    QStringList rachunki;
    // Walks the window's own query, not the table: K/2 is in the document too, so finding K/1
    // alone proves the window is limited to the invoice it was opened from.
    for (dekrety->first(); !dekrety->eof(); dekrety->next())
        rachunki << dekrety->fieldByName(QStringLiteral("NR_RACH")).asString();
    EXPECT_EQ(rachunki, QStringList{QStringLiteral("K/1")});
    // The child windows are closed while the main window and the fixture still exist, and the
    // events this queues are run before either is destroyed.
    glowne->closeAllChildren();
    QApplication::processEvents();
}

} // namespace
