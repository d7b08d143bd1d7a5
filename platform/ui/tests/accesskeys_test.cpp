// Access letters of menus: one for every item, unique at its level, the words kept.
#include "qtprint.h"

#include <ui/accesskeys.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(AccessLetters, EveryCaptionGetsALetterOfItsOwnAndKeepsItsWords)
{
    struct Case { const char *name; QStringList given, expected; };
    const Case cases[] = {
        {"a marked letter stays",
         {"&Plan Kont", "Dokumenty &Księgowe"}, {"&Plan Kont", "Dokumenty &Księgowe"}},
        {"a caption without one gets a word's first free letter",
         {"&System", "&Zestawienia JV", "Faktury", "Przelewy", "Sprawozdania", "Widok", "&Pomoc"},
         {"&System", "&Zestawienia JV", "&Faktury", "P&rzelewy", "Spr&awozdania", "&Widok", "&Pomoc"}},
        {"a letter taken before moves to a free one",
         {"Kompensaty &tworzenie", "&Tabela odsetek"}, {"Kompensaty &tworzenie", "Tabela &odsetek"}},
        {"the same words twice",
         {"Stany i obroty wg. &agregacji (kody dok.)", "Stany i obroty wg. &agregacji ( szybkie )"},
         {"Stany i obroty wg. &agregacji (kody dok.)", "&Stany i obroty wg. agregacji ( szybkie )"}},
        {"later words when the first is taken", {"&Salda", "Salda kont"}, {"&Salda", "Salda &kont"}},
        {"a plain ampersand is no marker", {"A && B", "&Arkusz"}, {"A && &B", "&Arkusz"}},
        {"Polish letters only when no Latin one is free", {"&Ab", "Ąb"}, {"&Ab", "Ą&b"}},
    };
    for (const Case &c : cases) {
        QStringList given, expected;
        for (const QString &s : c.given)
            given << s;
        EXPECT_EQ(ui::withAccessLetters(given), c.expected) << c.name;
    }
}

TEST(AccessLetters, AMenuBarAndItsSubmenusAreLetteredLevelByLevel)
{
    QMenuBar bar;
    QMenu *faktury = bar.addMenu(QStringLiteral("Faktury"));
    bar.addMenu(QStringLiteral("&Finanse"));
    faktury->addAction(QStringLiteral("Zakup"));
    faktury->addSeparator();
    faktury->addAction(QStringLiteral("Zakup korekta"));
    QMenu *sub = faktury->addMenu(QStringLiteral("Zestawienia"));
    sub->addAction(QStringLiteral("R1"));
    ui::assignAccessLetters(&bar);
    EXPECT_EQ(faktury->title(), QStringLiteral("F&aktury")) << "F is the next menu's own";
    EXPECT_EQ(faktury->actions().at(0)->text(), QStringLiteral("&Zakup"));
    EXPECT_EQ(faktury->actions().at(2)->text(), QStringLiteral("Zakup &korekta"));
    EXPECT_EQ(sub->title(), QStringLiteral("Z&estawienia"));
    EXPECT_EQ(sub->actions().at(0)->text(), QStringLiteral("&R1"));
    EXPECT_EQ(ui::accessLetter(QStringLiteral("A && &B")), QLatin1Char('b'));
}

// A window's pop-up menu takes items after it is built and renames them; each time it opens,
// every item has a letter of its own, and a button sharing an item's action shows no marker.
TEST(AccessLetters, APopUpMenuLettersTheItemsItHoldsWhenItOpens)
{
    QWidget window;
    QMenu menu(&window);
    ui::keepAccessLetters(&menu);
    auto *dodaj = menu.addAction(QStringLiteral("&Dodaj"));
    auto *drukuj = menu.addAction(QStringLiteral("&Drukuj"));
    QToolButton button(&window);
    button.setDefaultAction(drukuj);
    auto *filtr = menu.addAction(QStringLiteral("Filtr"));
    emit menu.aboutToShow();
    EXPECT_EQ(dodaj->text(), QStringLiteral("&Dodaj"));
    EXPECT_EQ(drukuj->text(), QStringLiteral("D&rukuj"));
    EXPECT_EQ(filtr->text(), QStringLiteral("&Filtr"));
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj"));
    filtr->setText(QStringLiteral("Filtr włącz"));
    auto *kolumny = menu.addAction(QStringLiteral("Lista kolumn"));
    emit menu.aboutToShow();
    EXPECT_EQ(filtr->text(), QStringLiteral("&Filtr włącz"));
    EXPECT_EQ(kolumny->text(), QStringLiteral("&Lista kolumn"));
}

} // namespace

namespace {

// A grid's right-click menu is made of its own actions: they are lettered as they are added and
// renamed, those of its submenu too, a button sharing one shows no marker, and a control that
// shows no such menu keeps its actions' texts.
TEST(AccessLetters, AControlsOwnRightClickMenuLettersItsActions)
{
    QWidget window;
    QWidget grid(&window);
    ui::keepActionLetters(&grid);
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *dodaj = new QAction(QStringLiteral("Dodaj indeks\tIns"), &grid);
    grid.addAction(dodaj);
    auto *drukuj = new QAction(QStringLiteral("Drukuj"), &grid);
    grid.addAction(drukuj);
    QToolButton button(&window);
    button.setDefaultAction(drukuj);
    auto *funkcje = new QMenu(QStringLiteral("Funkcje dodatkowe"), &grid);
    auto *filtr = funkcje->addAction(QStringLiteral("Filtr"));
    grid.addAction(funkcje->menuAction());
    EXPECT_EQ(dodaj->text(), QStringLiteral("&Dodaj indeks\tIns"));
    EXPECT_EQ(drukuj->text(), QStringLiteral("D&rukuj"));
    EXPECT_EQ(funkcje->menuAction()->text(), QStringLiteral("&Funkcje dodatkowe"));
    EXPECT_EQ(filtr->text(), QStringLiteral("&Filtr"));
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj"));
    dodaj->setText(QStringLiteral("Dopisz"));
    EXPECT_EQ(dodaj->text(), QStringLiteral("&Dopisz"));

    // The policy set after the actions: the texts are lettered when the control is shown.
    QWidget other(&window);
    ui::keepActionLetters(&other);
    auto *usun = new QAction(QStringLiteral("Usuń"), &other);
    other.addAction(usun);
    EXPECT_EQ(usun->text(), QStringLiteral("Usuń")) << "no right-click menu of actions yet";
    other.setContextMenuPolicy(Qt::ActionsContextMenu);
    window.show();
    EXPECT_EQ(usun->text(), QStringLiteral("&Usuń"));
}

} // namespace
