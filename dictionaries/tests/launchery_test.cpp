// The dictionaries' data module and launchers: the period check other libraries use, a new
// window at every call, and the view right checked before a picker takes its owner.

#include "slowniki.h"

#include "dictionaries/tfrmadresat.h"
#include "dictionaries/tfrmkody_dok.h"
#include "dictionaries/tfrmrok_obrachunkowy.h"
#include "dictionaries/tfrmwaluta.h"
#include "dictionaries/tfrmwalutakurs.h"

#include "testing/responder.h"

#include <ui/gauge.h>

#include <functional>

namespace {

TEST(Launchery, PeriodCheckAnswersTheIdOfAnExistingPeriodOnly)
{
    slowniki::Biurko b;
    // The three years must give identical answers, so the year plays no part in the result.
    for (int rok : {0, 2024, -1}) {
        // Period 0 exists, so 0 is a real answer and a missing period has to be told by -1.
        // Callers must not test the result as true or false.
        EXPECT_EQ(dmKartoteka->iIDOkresu(rok, 0), 0);
        EXPECT_EQ(dmKartoteka->iIDOkresu(rok, 12), 12);
        EXPECT_EQ(dmKartoteka->iIDOkresu(rok, 13), -1);
    }
}

TEST(Launchery, DataModuleReportsItsStartUpOnTheGaugeAndGoesWithTheFacade)
{
    // A bare desktop is used because the test creates and destroys the facade itself.
    pulpit::Pulpit p;
    ASSERT_TRUE(p.sesja.zalogujAdmina());
    ui::Gauge postep;
    QList<int> kroki;
    // Connected before the facade is built, so that the first step is not missed. The signal comes
    // only when the value changes, so a repeated value would not show up in the list.
    QObject::connect(&postep, &QProgressBar::valueChanged, [&](int v) { kroki << v; });
    {
        // The block sets the facade's lifetime: the global data module pointer is set while it
        // lives and must be null once it is gone.
        CKartoteka k(&postep);
        ASSERT_TRUE(dmKartoteka);
        EXPECT_TRUE(dmKartoteka->queKody->active());
        EXPECT_TRUE(dmKartoteka->queRok->active());
        EXPECT_FALSE(dmKartoteka->queDzial->active());
    }
    EXPECT_EQ(dmKartoteka, nullptr);
    // Eight steps of 11 reach 88, and the ninth goes straight to 100 instead of 99.
    EXPECT_EQ(kroki, (QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
}

TEST(Launchery, EveryCallOpensANewWindow)
{
    slowniki::Biurko b;
    const std::function<void()> wolania[] = {[] { dmKartoteka->WalutyMDI(); }, [] { dmKartoteka->WalutyKursMDI(); },
                                            [] { dmKartoteka->AdresatMDI(); }, [] { dmKartoteka->KodyDokMDI(); },
                                            [] { dmKartoteka->RokObrachunkowyMDI(); }};
    // Both calls are made before anything is counted, so a launcher that brought its first window
    // forward would give 1 instead of 2.
    for (const auto &otworz : wolania) {
        otworz();
        otworz();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(b.p.okna<TfrmWaluta>().size(), 2);
    EXPECT_EQ(b.p.okna<TfrmWalutaKurs>().size(), 2);
    EXPECT_EQ(b.p.okna<TfrmAdresat>().size(), 2);
    EXPECT_EQ(b.p.okna<TfrmKody_Dok>().size(), 2);
    EXPECT_EQ(b.p.okna<TfrmRok_Obrachunkowy>().size(), 2);
}

TEST(Launchery, PickerRefusedByTheViewRightLeavesItsOwnerEnabled)
{
    // The desktop is prepared in two stages, because JAN has to be logged in before utworz() runs.
    slowniki::Biurko b(false);
    sesja::Sesja &s = b.p.sesja;
    const int jan = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("tajne1"));
    ASSERT_TRUE(s.zaloguj(jan, QStringLiteral("tajne1")));
    b.utworz();
    // No flag at all: level -1 on every dictionary window.
    for (const char *klasa : {"TfrmWaluta", "TfrmKody_Dok", "TfrmAdresat", "TfrmRok_Obrachunkowy"}) {
        s.dodajPrawaOkna(jan, QString::fromLatin1(klasa), 0, 0, 0, 0);
    }
    pulpit::Okno *wolajacy = b.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    testenv::Responder boxes;
    const std::function<void()> wolania[] = {[&] { dmKartoteka->WalutyModalneTekst(wolajacy, QStringLiteral("EUR")); },
                                            [&] { dmKartoteka->KodyDokModalne(wolajacy); },
                                            [&] { dmKartoteka->AdresatModalneTekst(wolajacy, QStringLiteral("NAZWA"), QStringLiteral("x")); },
                                            [&] { dmKartoteka->RokObrachunkowyModalne(wolajacy); }};
    for (const auto &otworz : wolania) {
        // Cleared so that the count of 1 belongs to this launcher alone.
        boxes.clear();
        otworz();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, "Brak uprawnień");
        EXPECT_EQ(boxes.last().text, " Nie masz uprawnień do podglądu tego okna.");
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
        // A picker that disabled its owner before checking the right would leave it locked, with
        // no window open to release it.
        EXPECT_TRUE(wolajacy->isEnabled());
    }
    QCoreApplication::processEvents();
    // The one window left is the caller, so no refused picker stayed behind.
    EXPECT_EQ(b.p.glowne->mdiChildCount(), 1);
}

} // namespace
