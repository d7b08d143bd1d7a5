// The bar of window tabs: numbered captions of repeated windows, an editor taking its list's
// place while it is open, the bar's height following its rows, choosing a tab, and the
// recall of an open window by class name.

#include "testing/pulpit.h"

#include "corelib/session/cokno.h"

#include "testing/responder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using pulpit::Pulpit;

QStringList zakladki(const Pulpit &p) { return p.tabWindowControl->tabs(); }

QString wybrana(const Pulpit &p)
{
    const ui::TabControl *tab = p.tabWindowControl;
    return tab->tabIndex() >= 0 ? tab->tabText(tab->tabIndex()) : QString();
}

TEST(OknaTab, RepeatedWindowsAreNumberedAboveEveryNumberInTheBar)
{
    Pulpit p;
    ui::MdiChild *a1 = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    ui::MdiChild *a2 = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    ui::MdiChild *b1 = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    ui::MdiChild *b2 = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));

    EXPECT_EQ(a1->caption(), "Plan kont");
    EXPECT_EQ(a2->caption(), "Plan kont[2]");
    EXPECT_EQ(b1->caption(), "Kontrahenci");
    // Only the second of its class, yet numbered above the highest number of the bar.
    EXPECT_EQ(b2->caption(), "Kontrahenci[3]");
    EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Plan kont[2]", "Kontrahenci", "Kontrahenci[3]"}));
    EXPECT_EQ(wybrana(p), "Kontrahenci[3]");

    const auto &okna = dmMain->okna();
    ASSERT_EQ(okna.size(), 4u);
    const int numery[] = {1, 2, 1, 3};
    const char *nazwy[] = {"frmPlanKont", "frmPlanKont_1", "frmKontrahenci", "frmKontrahenci_1"};
    for (std::size_t i = 0; i < okna.size(); ++i) {
        EXPECT_EQ(okna[i]->iNumer, numery[i]) << i;
        EXPECT_EQ(okna[i]->sNazwaFormy, nazwy[i]) << i;
        EXPECT_TRUE(okna[i]->bPokazany) << i;
    }

    // Registering a window again adds no second entry.
    dmMain->vAddWindowTab(a1);
    EXPECT_EQ(dmMain->okna().size(), 4u);

    p.zamknij(a2);
    EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Kontrahenci", "Kontrahenci[3]"}));
    EXPECT_EQ(dmMain->okna().size(), 3u);
}

// A window that renames itself (a new document saved under its number) is found under its
// new name in the bar, still the chosen tab.
TEST(OknaTab, ATabFollowsItsWindowsNewCaption)
{
    Pulpit p;
    p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    ui::MdiChild *dokument = p.otworz(QStringLiteral("TfrmDokumentyDane"), QStringLiteral("Nowy dokument księgowy"));
    dokument->setCaption(QStringLiteral("Dokument księgowy : PK/00001"));
    EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Dokument księgowy : PK/00001"}));
    EXPECT_EQ(wybrana(p), "Dokument księgowy : PK/00001");
}

TEST(OknaTab, EditorTakesItsListsTabWhileOpen)
{
    Pulpit p;
    p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    ui::MdiChild *lista = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    lista->setEnabled(false); // waits for its editor
    ui::MdiChild *edytor = p.otworz(QStringLiteral("TfrmKontrahentEdycja"), QStringLiteral("Edycja kontrahenta"), lista);

    EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Edycja kontrahenta"}));
    EXPECT_EQ(wybrana(p), "Edycja kontrahenta");
    EXPECT_FALSE(dmMain->okna()[1]->bPokazany);

    p.zamknij(edytor);
    EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Kontrahenci"}));
    EXPECT_EQ(wybrana(p), "Kontrahenci");
    // The list is usable and in front again.
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(p.glowne->activeMdiChild(), lista);
}

TEST(OknaTab, BarIsAsHighAsItsRowsAndItsPanelFollows)
{
    Pulpit p;
    QList<ui::MdiChild *> okna;
    for (const char *tytul : {"Plan kont", "Kontrahenci", "Dokumenty księgowe", "Rejestr VAT sprzedaży",
                              "Rejestr VAT zakupów", "Wyciągi bankowe"})
        okna.append(p.otworz(QStringLiteral("TfrmOkno%1").arg(okna.size()), QString::fromUtf8(tytul)));
    EXPECT_EQ(p.tabWindowControl->height(), 25);
    EXPECT_EQ(p.pnlZakladki->height(), 25);

    // A width at which the six tabs wrap to three rows.
    int szerokosc = 1000;
    while (szerokosc > 10 && p.tabWindowControl->rowCountFor(szerokosc) != 3)
        --szerokosc;
    ASSERT_EQ(p.tabWindowControl->rowCountFor(szerokosc), 3);
    p.tabWindowControl->resize(szerokosc, p.tabWindowControl->height());
    dmMain->vRefreshWindowTab(QStringLiteral("Kontrahenci"));
    EXPECT_EQ(p.tabWindowControl->height(), 75);
    EXPECT_EQ(p.pnlZakladki->height(), 75);
    EXPECT_EQ(wybrana(p), "Kontrahenci");

    // An unknown caption selects the first tab.
    dmMain->vRefreshWindowTab(QStringLiteral("Nie ma takiego"));
    EXPECT_EQ(p.tabWindowControl->tabIndex(), 0);

    // With every window closed the empty bar keeps one row.
    p.glowne->closeAllChildren();
    pulpit::usunZamkniete();
    EXPECT_EQ(p.tabWindowControl->count(), 0);
    EXPECT_EQ(p.tabWindowControl->height(), 25);
    EXPECT_EQ(p.pnlZakladki->height(), 25);
}

TEST(OknaTab, ChoosingATabBringsItsWindowForward)
{
    Pulpit p;
    dmMain->UstalZalogowany(true);
    ui::MdiChild *a = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    ASSERT_EQ(zakladki(p).size(), 2);

    QTest::mouseClick(p.tabWindowControl, Qt::LeftButton, {}, p.tabWindowControl->tabRect(0).center());
    EXPECT_EQ(p.glowne->activeMdiChild(), a);
    EXPECT_EQ(p.pnlOkno->text(), "Plan kont");
}

TEST(OknaTab, ChoosingATabFollowsOnlyALoggedInSession)
{
    Pulpit p;
    ui::MdiChild *a = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    ui::MdiChild *b = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    p.tabWindowControl->setTabIndex(0);
    dmMain->vUstalTabOkno();
    EXPECT_EQ(p.glowne->activeMdiChild(), b);

    dmMain->UstalZalogowany(true);
    dmMain->vUstalTabOkno();
    EXPECT_EQ(p.glowne->activeMdiChild(), a);
}

TEST(OknaTab, NoWindowLeftGivesTheBareProgramCaption)
{
    Pulpit p;
    dmMain->UstalZalogowany(true);
    p.zamknij(p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont")));
    dmMain->vUstalTabOkno();
    EXPECT_EQ(p.glowne->windowTitle(), "System JV ");
    EXPECT_EQ(p.tabWindowControl->minimumHeight(), 22);
}

TEST(OknaTab, BarWorksOnlyOnceHandedOver)
{
    Pulpit p(false);
    p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    EXPECT_TRUE(dmMain->okna().empty());

    p.tabWindowControl->addTab(QStringLiteral("pozostałość"));
    dmMain->UstalTabOkno(p.tabWindowControl);
    EXPECT_EQ(p.tabWindowControl->count(), 0);
    dmMain->UstalTabOkno(nullptr);
    EXPECT_EQ(dmMain->PobierzTabOkno(), p.tabWindowControl);
}

TEST(OknaTab, RecallWithoutAnOpenWindowShowsNothing)
{
    Pulpit p;
    testenv::Responder boxes;
    p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    EXPECT_FALSE(dmMain->bPrzywolajOkno(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Okno jest już otwarte")));
    // Class names compare exactly.
    EXPECT_FALSE(dmMain->bPrzywolajOkno(QStringLiteral("TFRMPLANKONT"), QStringLiteral("Okno jest już otwarte")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(OknaTab, RecallShowsTheMessageAndBringsTheWindowForward)
{
    Pulpit p;
    testenv::Responder boxes;
    ui::MdiChild *a = p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
    p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));

    EXPECT_TRUE(dmMain->bPrzywolajOkno(QStringLiteral("TfrmPlanKont"), QStringLiteral("Okno jest już otwarte")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Okno jest już otwarte");
    EXPECT_EQ(p.glowne->activeMdiChild(), a);
}

TEST(OknaTab, RecallOfAWaitingWindowEndsOnTheWindowItWaitsFor)
{
    Pulpit p;
    testenv::Responder boxes;
    ui::MdiChild *lista = p.otworz(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Kontrahenci"));
    lista->setEnabled(false);
    ui::MdiChild *edytor = p.otworz(QStringLiteral("TfrmKontrahentEdycja"), QStringLiteral("Edycja kontrahenta"), lista);
    p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));

    EXPECT_TRUE(dmMain->bPrzywolajOkno(QStringLiteral("TfrmKontrahenci"), QStringLiteral("Okno jest już otwarte")));
    EXPECT_EQ(p.glowne->activeMdiChild(), edytor);
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace

// A tab goes with its window however the window goes: closed by code or by its frame without
// saying so to the bar, or deleted with the list that owned it (the interest table's editor
// left "Tabela odsetek nowa wartość w nowym okresie" in the bar).
TEST(OknaTab, ATabGoesWithItsWindowHoweverTheWindowGoes)
{
    enum class Jak { Zamkniete, RamkaZamknieta, Usuniete };
    for (const Jak jak : {Jak::Zamkniete, Jak::RamkaZamknieta, Jak::Usuniete}) {
        SCOPED_TRACE(int(jak));
        Pulpit p;
        p.otworz(QStringLiteral("TfrmPlanKont"), QStringLiteral("Plan kont"));
        ui::MdiChild *lista = p.otworz(QStringLiteral("TfrmOdsetki"), QStringLiteral("Tabela odsetek"));
        lista->setEnabled(false);
        auto *edytor = new ui::MdiChild(QStringLiteral("TfrmOdsetkiDane"));
        edytor->setCaption(QStringLiteral("Tabela odsetek nowa wartość w nowym okresie"));
        edytor->setOwnerForm(lista);
        edytor->showAsMdiChild(p.glowne);
        dmMain->vAddWindowTab(edytor);
        ASSERT_EQ(zakladki(p), QStringList({"Plan kont", "Tabela odsetek nowa wartość w nowym okresie"}));
        switch (jak) {
        case Jak::Zamkniete: edytor->close(); break;
        case Jak::RamkaZamknieta: edytor->subWindow()->close(); break;
        case Jak::Usuniete: delete edytor; break;
        }
        pulpit::usunZamkniete();
        EXPECT_EQ(zakladki(p), QStringList({"Plan kont", "Tabela odsetek"}));
        EXPECT_EQ(dmMain->okna().size(), 2u);
        lista->setEnabled(true);
    }
}
