// The keyboard's way through a menu that the road tests take: an item with a letter of its own
// is chosen by it, one whose letter another item shares (where the letter only moves between
// them) or that has none by the arrows, a submenu's item by its path; a right-click menu the
// same, also when it comes up a moment after the menu key.
#include "testing/menuklawisze.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A control whose right-click menu runs its own loop, as the windows' grids do; `opoznienie`
// brings it up that many milliseconds after the menu key.
class PoleZMenu : public QWidget {
public:
    explicit PoleZMenu(QWidget *rodzic) : QWidget(rodzic)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(100, 40);
        menu.addAction(QStringLiteral("&Kopiuj"));
        menu.addAction(QStringLiteral("&Kasuj"));
        QMenu *pozostale = menu.addMenu(QStringLiteral("&Pozostałe operacje"));
        pozostale->addAction(QStringLiteral("&Aktualizuj SP_KONTR"));
        for (QAction *a : menu.actions() + pozostale->actions())
            QObject::connect(a, &QAction::triggered, [this, a] { wybrane << klawiatura::bezLiter(a->text()); });
    }

    QMenu menu;
    QStringList wybrane;
    int opoznienie = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        const QPoint gdzie = e->globalPos();
        if (opoznienie)
            QTimer::singleShot(opoznienie, this, [this, gdzie] { menu.exec(gdzie); });
        else
            menu.exec(gdzie);
    }
};

struct OknoZMenu {
    OknoZMenu()
    {
        QMenu *plik = okno.menuBar()->addMenu(QStringLiteral("&Plik"));
        for (const char *p : {"&Dodaj", "&Drukuj", "Bez litery", "&Łącz"})
            plik->addAction(QString::fromUtf8(p));
        QMenu *inne = plik->addMenu(QStringLiteral("&Inne"));
        inne->addAction(QStringLiteral("&Eksport"));
        inne->addAction(QStringLiteral("Import"));
        plik->addSeparator();
        plik->addAction(QStringLiteral("&Wyjście\tCtrl+Q"));
        QMenu *zrodla = okno.menuBar()->addMenu(QStringLiteral("&Źródła"));
        zrodla->addAction(QStringLiteral("&Bank"));
        for (QMenu *m : {plik, inne, zrodla})
            for (QAction *a : m->actions())
                if (!a->menu() && !a->isSeparator())
                    QObject::connect(a, &QAction::triggered, [this, a] { wybrane << klawiatura::bezLiter(a->text()); });
        auto *srodek = new QWidget(&okno);
        auto *l = new QVBoxLayout(srodek);
        pole = new PoleZMenu(srodek);
        l->addWidget(pole);
        okno.setCentralWidget(srodek);
        okno.resize(400, 300);
        okno.show();
        klawiatura::kliknijW(pole);
    }

    QMainWindow okno;
    PoleZMenu *pole = nullptr;
    QStringList wybrane;
};

TEST(MenuKeys, TheItemIsChosenByItsOwnLetterOrByTheArrowsWhereTheLetterIsNotItsAlone)
{
    struct PrzypadekMenu {
        const char *menu, *pozycja, *wybrane;
        bool literami;
    } przypadki[] = {
        {"Plik", "Łącz", "Łącz", true},
        {"Plik", "Wyjście", "Wyjście", true},
        // "&Dodaj" and "&Drukuj" share D: the letter would only move between them.
        {"Plik", "Drukuj", "Drukuj", false},
        {"Plik", "Dodaj", "Dodaj", false},
        {"Plik", "Bez litery", "Bez litery", false},
        {"Plik", "Inne › Eksport", "Eksport", true},
        {"Plik", "Inne › Import", "Import", false},
        {"Źródła", "Bank", "Bank", true},
    };
    OknoZMenu o;
    for (const PrzypadekMenu &p : przypadki) {
        const QString pozycja = QString::fromUtf8(p.pozycja);
        o.wybrane.clear();
        bool literami = !p.literami;
        EXPECT_TRUE(klawiatura::zMenu(&o.okno, QString::fromUtf8(p.menu), pozycja, &literami)) << p.pozycja;
        EXPECT_EQ(o.wybrane, QStringList{QString::fromUtf8(p.wybrane)}) << p.pozycja;
        EXPECT_EQ(literami, p.literami) << p.pozycja;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << p.pozycja;
    }
}

TEST(MenuKeys, AMissingMenuOrItemChoosesNothingAndLeavesNoMenuOpen)
{
    OknoZMenu o;
    for (const auto &[menu, pozycja] : {std::pair{"Plik", "Zapisz"}, std::pair{"Plik", "Inne › Zapisz"},
                                        std::pair{"Edycja", "Dodaj"}, std::pair{"Plik", "Dodaj › Coś"}}) {
        EXPECT_FALSE(klawiatura::zMenu(&o.okno, QString::fromUtf8(menu), QString::fromUtf8(pozycja))) << pozycja;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << pozycja;
    }
    EXPECT_EQ(o.wybrane, QStringList());
}

TEST(MenuKeys, ARightClickMenuByTheMenuKeyAlsoWhenItComesUpLate)
{
    OknoZMenu o;
    for (int opoznienie : {0, 300}) {
        o.pole->opoznienie = opoznienie;
        o.pole->wybrane.clear();
        EXPECT_TRUE(klawiatura::zMenu(o.pole, QStringLiteral("Kasuj"))) << opoznienie;
        EXPECT_TRUE(klawiatura::zMenu(o.pole, QStringLiteral("Pozostałe operacje › Aktualizuj SP_KONTR"))) << opoznienie;
        EXPECT_FALSE(klawiatura::zMenu(o.pole, QStringLiteral("Wklej"))) << opoznienie;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << opoznienie;
        EXPECT_EQ(o.pole->wybrane, (QStringList{QStringLiteral("Kasuj"), QStringLiteral("Aktualizuj SP_KONTR")})) << opoznienie;
    }
    EXPECT_EQ(o.wybrane, QStringList()) << "the main window's menus are left alone";
}

} // namespace
