// Pictures of the VAT registers' month closing, the statements chooser and the register
// printout's window as a bookkeeper sees them, made by the VAT library's picture program
// (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmwyborzestawien.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/tfrmzestawieniavat.h"

#include "testing/pictures.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// Saves two pictures of the main window: the month closing, then the statements chooser with the
// VAT register printout in front of it. The closing window is closed before the chooser opens,
// while the chooser stays open because its selected entry is what opens the printout window.
KELM_PICTURE(ObrazyRejestrow, ClosingChooserAndRegisterPrintout)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    // February is closed before the window opens, so the picture has a closed month to show.
    f.zamknijVat(2);
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();
    CRejestr::vZamkniecieRejestruMDI(nullptr);
    ASSERT_TRUE(frmZamkniecieRejestru);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zamkniecie-rejestru.png")));
    frmZamkniecieRejestru->close();
    testenv::letPaint();

    CRejestr::vWyborZestawienMDI(nullptr);
    ASSERT_TRUE(frmWyborZestawien);
    // Indexes count from zero: this is the third entry of the first group. If the tree's order
    // changes, the assertion on frmZestawieniaVat fails.
    frmWyborZestawien->tvZestawienia->setCurrentItem(frmWyborZestawien->tvZestawienia->topLevelItem(0)->child(2));
    frmWyborZestawien->vOtworz();
    ASSERT_TRUE(frmZestawieniaVat);
    frmZestawieniaVat->rbWybranyRejestr->setChecked(true);
    // Moved right, so that the chooser's left side stays visible.
    if (QMdiSubWindow *ramka = frmZestawieniaVat->subWindow())
        ramka->move(420, 40);
    testenv::letPaint();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/zestawienia-vat.png")));
    glowne->closeAllChildren();
    testenv::letPaint();
}

} // namespace
