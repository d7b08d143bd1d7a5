// Pictures of the goods receipts of an invoice with their editor, the picker of the materials
// program's receipts, the month posting and the goods receipt statement's window, made by the
// VAT library's picture program (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmprzeniespz.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmpz2.h"
#include "vatbook/tfrmpzdane.h"
#include "vatbook/tfrmzestawienia.h"

#include "testing/pictures.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Fills a database with goods receipts and saves four pictures of the main window as PNG files:
// the invoice's receipts with the editor, the month posting, the receipt picker and the statement
// window. The stages share one main window and run in order, with the windows of one closed before
// the next begins. The picker comes after a parameter is switched on, so the list is opened again
// for it. Before each grab letPaint() gives the windows time to draw themselves.
KELM_PICTURE(ObrazyPZ, ReceiptsEditorPickerMonthPostingAndStatement)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    const int m1 = f.magazyn(QStringLiteral("M01"), QStringLiteral("Magazyn główny"));
    const int m2 = f.magazyn(QStringLiteral("M02"), QStringLiteral("Hurtownia"));
    const int fz = f.faktura(false, f.rejestr(1, QStringLiteral("Zakupy")), QStringLiteral("FV/2010/03/117"), 3);
    f.przyjecie(false, m1, 14, QStringLiteral("12345.67"), fz, 3);
    f.przyjecie(false, m2, 15, QStringLiteral("890.10"), fz, 3);
    // The 0 stands where the other two receipts carry the invoice's number, so this one belongs to
    // no invoice.
    f.przyjecie(false, m1, 16, QStringLiteral("77.00"), 0, 3);
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();

    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_TRUE(lista);
    // Fixed positions keep the windows in the same place from one run to the next.
    if (QMdiSubWindow *ramka = lista->subWindow())
        ramka->move(0, 0);
    lista->vZmien();
    ASSERT_TRUE(frmPZDane);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/pz-faktury-edytor.png")));
    frmPZDane->close();
    // Lets the editor finish closing before the list, its opener, is used again.
    testenv::letPaint();

    lista->btnDekretacja->click();
    ASSERT_TRUE(frmPrzeniesPZ);
    if (QMdiSubWindow *ramka = frmPrzeniesPZ->subWindow())
        ramka->move(300, 200);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/pz-przeniesienie.png")));
    frmPrzeniesPZ->close();
    testenv::letPaint();
    lista->close();
    testenv::letPaint();

    // Changed only now, with the first list closed, so that the list opened below works under the
    // new setting and vDodaj() leads to the picker. The receipts added with true are the ones
    // meant for it.
    f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = 1"));
    f.przyjecie(true, m1, 31, QStringLiteral("1500.00"), 0, 3);
    f.przyjecie(true, m2, 32, QStringLiteral("240.00"), 0, 3);
    lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_TRUE(lista);
    lista->vDodaj();
    ASSERT_TRUE(frmPZ2);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/pz-wybor.png")));
    // Closes the picker and the list together, so neither appears behind the statement window.
    glowne->closeAllChildren();
    testenv::letPaint();

    CRejestr::vZestawieniaMDI(nullptr);
    ASSERT_TRUE(frmZestawienia);
    frmZestawienia->rbWybranyMagazyn->setChecked(true);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zestawienia-pz.png")));
    glowne->closeAllChildren();
    testenv::letPaint();
}

} // namespace
