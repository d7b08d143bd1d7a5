// The module object's launchers of the statement windows, the month closing's refusal beside
// other windows and the CIT-2 list's saved layout.

#include "faktury.h"

#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmreparametry.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/tfrmzestawieniapodatek.h"
#include "vatbook/tfrmzestawieniavat.h"

#include "corelib/cdane.h"
#include "testing/windowchecks.h"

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

namespace {

// The goods receipts and the parameters wear the button faces (the parameters the library's
// own, their change picture beside its caption); the statements show the pictures beside their
// captions, which keep their access keys.
TEST(ModulVat, TheWindowsButtonsWearTheirFaces)
{
    Faktury f;
    ui::MdiMainWindow glowne;
    glowne.show();
    struct Przypadek {
        const char *nazwa;
        ui::MdiChild *(*otworz)();
        QList<std::pair<const char *, const char *>> twarze;
        QList<std::pair<const char *, int>> ikony;
    };
    const QList<std::pair<const char *, int>> drukujAnuluj = {{"btnDrukuj", 11}, {"btnAnuluj", 0}};
    const Przypadek przypadki[] = {
        {"R1", [] { CRejestr::vZestawieniaFakturyMDI(nullptr); return static_cast<ui::MdiChild *>(frmZestawieniaFaktury); },
         {}, drukujAnuluj},
        {"R2", [] { CRejestr::vZestawieniaMDI(nullptr); return static_cast<ui::MdiChild *>(frmZestawienia); },
         {{"btnHelp", "I_HELP"}}, drukujAnuluj},
        {"R3", [] { CRejestr::vZestawieniaVatMDI(nullptr); return static_cast<ui::MdiChild *>(frmZestawieniaVat); },
         {{"btnPomoc", "I_HELP"}}, drukujAnuluj},
        {"R4", [] { CRejestr::vZestawieniaPodatekMDI(nullptr); return static_cast<ui::MdiChild *>(frmZestawieniaPodatek); },
         {}, drukujAnuluj},
        {"PZ", [] { return static_cast<ui::MdiChild *>(TfrmPZ::otworz(nullptr, 1, -1)); },
         {{"btnUsun", "D_USUN"}, {"btnDodaj", "D_DODAJ"}, {"btnZmien", "D_ZMIEN"}, {"btnHelp", "I_HELP"}}, {}},
        {"Parametry", [] { CRejestr::vParametryMDI(nullptr); return static_cast<ui::MdiChild *>(frmREParametry); },
         {{"btnAnuluj", "D_ANULUJ"}, {"btnZapisz", "D_ZAPISZ"}}, {{"btnModyfikuj", 3}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ui::MdiChild *okno = p.otworz();
        ASSERT_NE(okno, nullptr);
        EXPECT_EQ(testenv::wrongFaces(okno, TdmMain::sPlikPrzyciskow, p.twarze), QStringList());
        EXPECT_EQ(testenv::wrongIcons(okno, dmMain->PobierzPrzyciski(), p.ikony), QStringList());
        zamknijWszystko(glowne);
    }
    // The captions keep their access keys.
    CRejestr::vZestawieniaPodatekMDI(nullptr);
    ASSERT_NE(frmZestawieniaPodatek, nullptr);
    EXPECT_EQ(frmZestawieniaPodatek->btnDrukuj->text(), QStringLiteral("&Drukuj"));
    zamknijWszystko(glowne);
}

} // namespace
