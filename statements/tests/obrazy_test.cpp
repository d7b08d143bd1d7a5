// Pictures of the statements' windows as a bookkeeper sees them, made by the statements
// library's picture program (scripts/pictures.sh): the algorithms with their components, the
// balance sheet being computed, the templates with their printouts and one printout's values.

#include "statements/czestawienia.h"
#include "statements/szablony.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmbilans.h"
#include "statements/tfrmszablony.h"

#include "testing/ksiegi.h"
#include "testing/pictures.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

void pokaz()
{
    // One pass may not be enough: handling an event, such as a layout, can post others, such as
    // repaints. The passes do not wait, so nothing that needs time to elapse is sure to be shown.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// A month of postings for the seeded balance sheet.
void dane(ksiegi::Ksiegi &k)
{
    const int d = k.dokument(3);
    k.dekret(d, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("12500.00"));
    k.dekret(d, 2, QStringLiteral("201"), QStringLiteral("130"), QStringLiteral("4321.09"));
    k.dekret(d, 3, QStringLiteral("501"), QStringLiteral("130"), QStringLiteral("860.40"));
}

KELM_PICTURE(ObrazyZestawien, TheAlgorithmsTheBalanceSheetAndTheTemplates)
{
    const QString folder = testenv::pictureFolder();
    ksiegi::Ksiegi k;
    CZestawienia modul;
    dane(k);
    // The postings of dane lie in period 3, so the windows are set to the same period before the
    // first one opens.
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();

    CZestawienia::vAlgorytmyMDI(qApp);
    ASSERT_NE(frmAlgorytm, nullptr);
    // Moves the list to A652, the algorithm whose components the first picture shows and the
    // component editor then works on.
    DMZ->queAlg->locate(QStringLiteral("SYMBOL"), QStringLiteral("A652"));
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/algorytmy.png")));
    frmAlgorytm->actModyfikujOpis->trigger();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/algorytm-skladnik.png")));
    // The pointer is tested because nothing above has asserted that the editor opened.
    if (frmAlgorytmDane2)
        frmAlgorytmDane2->actAnuluj->trigger();
    pokaz();
    frmAlgorytm->close();
    pokaz();

    CZestawienia::vBilansMDI(qApp);
    ASSERT_NE(frmBilans, nullptr);
    frmBilans->actDodaj->trigger();
    ASSERT_NE(frmBilansDane, nullptr);
    frmBilansDane->DBLookupComboBox1->setCurrentIndex(2);
    // setCurrentIndex from code does not emit the combo's activated signal, so the handler is
    // called by hand before the data is fetched.
    frmBilansDane->DBLookupComboBox1Click();
    frmBilansDane->actPobierz->trigger();
    frmBilansDane->PageControl1->setCurrentIndex(1);
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/bilans.png")));
    frmBilansDane->actAnuluj->trigger();
    pokaz();
    frmBilans->close();
    pokaz();

    CZestawienia::vSzablonyWydrukiMDI(qApp);
    ASSERT_NE(frmSzablony, nullptr);
    DMZ->queSzablony->locate(QStringLiteral("ID"), 4);
    frmSzablony->btnDodajWydruk->trigger();
    ASSERT_NE(frmWydrukiWiersze, nullptr);
    DMZ->queWydruki->edit();
    // The printout is dated to the last day of the month that holds the postings.
    DMZ->queWydruki->fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(ksiegi::kRok, 3, 31), QTime()));
    // A second connection to the database of dbGlowna. It is opened and its transaction started
    // before btnPobierz is triggered, and it is committed and closed only after the windows have
    // been closed.
    dmMain->dbPop->setDatabaseName(dmMain->dbGlowna->databaseName());
    dmMain->dbPop->open();
    dmMain->tsnPop->start();
    frmWydrukiWiersze->btnPobierz->trigger();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/wydruk-z-szablonu.png")));
    frmWydrukiWiersze->close();
    pokaz();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/szablony.png")));
    frmSzablony->close();
    pokaz();
    dmMain->tsnPop->commit();
    dmMain->dbPop->close();
}

} // namespace
