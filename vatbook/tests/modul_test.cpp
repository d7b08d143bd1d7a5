// The module object's launchers of the statement windows, the month closing's refusal beside
// other windows and the CIT-2 list's saved layout.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/tfrmzestawieniapodatek.h"

#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

void zamknijWszystko(ui::MdiMainWindow &glowne)
{
    glowne.closeAllChildren();
    QCoreApplication::processEvents();
}

// Each launcher opens its window once: a second call brings the same one to the front. The
// choice-mode launchers give their window no owner, so closing it enables nothing.
TEST(ModulVat, TheStatementLaunchersOpenOneWindowEach)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.show();
    struct Przypadek {
        const char *nazwa;
        void (*uruchom)(QObject *);
        ui::MdiChild *(*okno)();
    };
    const Przypadek przypadki[] = {
        {"R4", CRejestr::vZestawieniaPodatekMDI, [] { return static_cast<ui::MdiChild *>(frmZestawieniaPodatek); }},
        {"R4 wybór", CRejestr::vZestawieniaPodatekModalne, [] { return static_cast<ui::MdiChild *>(frmZestawieniaPodatek); }},
        {"R2 wybór", CRejestr::vZestawieniaModalne, [] { return static_cast<ui::MdiChild *>(frmZestawienia); }},
        {"R1 wybór", CRejestr::vZestawieniaFakturyModalne, [] { return static_cast<ui::MdiChild *>(frmZestawieniaFaktury); }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        p.uruchom(nullptr);
        ui::MdiChild *okno = p.okno();
        ASSERT_NE(okno, nullptr);
        EXPECT_TRUE(okno->isMdiChild());
        p.uruchom(nullptr);
        EXPECT_EQ(p.okno(), okno);
        EXPECT_EQ(glowne.mdiChildCount(), 1);
        okno->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(p.okno(), nullptr);
        EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        zamknijWszystko(glowne);
    }

    // Without its view right the window stays closed.
    f.uzytkownikZPrawami(QStringLiteral("TfrmZestawieniaPodatek"), 0, 0, 0, 0);
    CRejestr::vZestawieniaPodatekMDI(nullptr);
    EXPECT_EQ(frmZestawieniaPodatek, nullptr);
}

TEST(ModulVat, TheMonthClosingOpensOnlyAlone)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.show();
    CRejestr::vZestawieniaPodatekMDI(nullptr);
    ASSERT_NE(frmZestawieniaPodatek, nullptr);
    CRejestr::vZamkniecieRejestruMDI(nullptr);
    EXPECT_EQ(frmZamkniecieRejestru, nullptr);
    ASSERT_FALSE(f.boxes.texts().isEmpty());
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"));
    zamknijWszystko(glowne);
    CRejestr::vZamkniecieRejestruMDI(nullptr);
    EXPECT_NE(frmZamkniecieRejestru, nullptr);
    zamknijWszystko(glowne);
}

// The list keeps the order a user gave its columns from one opening to the next.
TEST(ModulVat, TheCit2ListKeepsItsColumnLayout)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.show();
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    const QString pierwsza = frmCIT2->DBGrid1->columns().at(0).fieldName;
    frmCIT2->DBGrid1->moveColumn(0, 2);
    const QString poPrzesunieciu = frmCIT2->DBGrid1->columns().at(0).fieldName;
    ASSERT_NE(poPrzesunieciu, pierwsza);
    // Closed by the user: the window is the active one.
    frmCIT2->bringToFront();
    QCoreApplication::processEvents();
    ASSERT_EQ(glowne.activeMdiChild(), frmCIT2);

    frmCIT2->subWindow()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(frmCIT2, nullptr);
    CRejestr::vCIT2MDI(nullptr);
    ASSERT_NE(frmCIT2, nullptr);
    EXPECT_EQ(frmCIT2->DBGrid1->columns().at(0).fieldName, poPrzesunieciu);
    EXPECT_EQ(frmCIT2->DBGrid1->columns().at(2).fieldName, pierwsza);
    zamknijWszystko(glowne);
}

} // namespace
