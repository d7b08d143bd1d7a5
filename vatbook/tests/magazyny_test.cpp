// The VAT library's warehouses editor: the numbered checks, a new warehouse stored with its
// generator's ID, a change, the question on closing mid-edit, and deletion within the rights.

#include "faktury.h"

#include "vatbook/crejestr.h"
#include "vatbook/tfrmmagazynyrejestru.h"

#include <ui/mdi.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include "testing/windowchecks.h"
#include "corelib/cdane.h"
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// One window scenario in sequence: the M07 row stored in the first half is the one the refused
// change must leave alone and the one deleted at the end, so the steps can't be reordered.
TEST(MagazynyRejestru, AddChangeCheckAndDelete)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    CRejestr::vMagazynyMDI(nullptr);
    ASSERT_TRUE(frmMagazynyRejestru);
    TfrmMagazynyRejestru &m = *frmMagazynyRejestru;
    EXPECT_EQ(m.DBGrid1->rowCount(), 0) << "the reserved all-warehouses row is not listed";
    EXPECT_EQ(testenv::wrongFaces(&m, TdmMain::sPlikPrzyciskow,
                                  {{"btnZapisz", "D_ZAPISZ"}, {"btnModyfikuj", "D_ZMIEN"}, {"btnDodaj", "D_DODAJ"},
                                   {"btnUsun", "D_USUN"}, {"btnAnuluj", "D_ANULUJ"}}),
              QStringList());

    m.btnDodaj->click();
    EXPECT_FALSE(m.pnlDane->isHidden());
    // Both fields are still empty, so both faults are listed. Once the number is filled in, the
    // name fault moves up from 2 to 1, which shows that the numbering counts only the faults
    // found.
    m.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak NR_MAGAZYNU !\n2.Brak nazwy magazynu !\n"));
    m.edtPozycja->setText(QStringLiteral("M07"));
    m.btnZapisz->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Błędy: \n1.Brak nazwy magazynu !\n"));
    m.DBEdit1->setText(QStringLiteral("Magazyn Łódź"));
    m.btnZapisz->click();
    EXPECT_TRUE(m.pnlDane->isHidden());
    // The ID > 0 condition keeps the reserved row out of the result, so the list holds just the
    // new warehouse.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0")),
              QStringList{QStringLiteral("M07 Magazyn Łódź")});

    // Closing mid-change asks; No keeps the stored row.
    m.btnModyfikuj->click();
    m.DBEdit1->setText(QStringLiteral("Inna"));
    // The answer is set before close(), because the question is asked while that call runs.
    f.boxes.answer(Button::No);
    EXPECT_TRUE(m.close());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy Zapisać zmiany  ?"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0")).toString(), QStringLiteral("Magazyn Łódź"));
    glowne.closeAllChildren();
    // No event loop runs here, so deferred deletions have to be flushed by hand. From here on m
    // must not be used, and the next part goes through frmMagazynyRejestru again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CRejestr::vMagazynyMDI(nullptr);
    ASSERT_TRUE(frmMagazynyRejestru);
    f.uzytkownikZPrawami(QStringLiteral("TfrmMagazyny"), 1, 1, 1, 0);
    frmMagazynyRejestru->btnUsun->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    // Only the last argument differs from the refused attempt, 1 instead of 0, so it alone decides
    // whether deletion goes ahead.
    f.uzytkownikZPrawami(QStringLiteral("TfrmMagazyny"), 1, 1, 1, 1);
    f.boxes.answer(Button::Yes);
    frmMagazynyRejestru->btnUsun->click();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_MAGAZYNY WHERE ID > 0")).toInt(), 0);
    glowne.closeAllChildren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
