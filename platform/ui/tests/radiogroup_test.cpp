// Tab into a group of radio buttons lands on the chosen one, so that Space there keeps the
// choice: with the toolkit alone it landed on the first button whatever was chosen.
#include <ui/radiogroup.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>


namespace {

// The pointers own nothing: the fields and buttons are children of the window, directly or through
// the group, and go with it when the struct is destroyed.
struct Okno {
    QWidget w;
    QLineEdit *przed = nullptr;
    QLineEdit *za = nullptr;
    // Kept in the order the buttons were made; the index chosen in a test case points into this
    // list, which has three entries for the RadioGroup and two for the plain buttons.
    QList<QRadioButton *> przyciski;
};

// A field, the group, a field: the group either a RadioGroup (a button group) or plain
// exclusive radio buttons of one box.
void zbuduj(Okno &o, bool grupaPrzyciskow)
{
    auto *l = new QVBoxLayout(&o.w);
    o.przed = new QLineEdit(&o.w);
    l->addWidget(o.przed);
    if (grupaPrzyciskow) {
        auto *g = new ui::RadioGroup(QStringLiteral(" Rodzaj "), {QStringLiteral("Winien"), QStringLiteral("Ma"),
                                                                   QStringLiteral("Oba")});
        // The group is made without a parent; adding it to the layout puts it into the window and
        // into the Tab order after the first field.
        l->addWidget(g);
        for (int i = 0; i < g->count(); ++i)
            o.przyciski << g->button(i);
    } else {
        auto *g = new QWidget(&o.w);
        auto *h = new QHBoxLayout(g);
        for (const char *t : {"TAK", "NIE"}) {
            // Radio buttons exclude each other by default when they share a parent, so both are
            // made children of the same box.
            auto *b = new QRadioButton(QString::fromLatin1(t), g);
            h->addWidget(b);
            o.przyciski << b;
        }
        l->addWidget(g);
    }
    // Made last on purpose: Tab follows the order in which widgets join the window, so this field
    // comes after the group.
    o.za = new QLineEdit(&o.w);
    l->addWidget(o.za);
    o.w.show();
    // The focus widget is reported for the active window, so without this the focus checks could
    // see nothing.
    QApplication::setActiveWindow(&o.w);
}

struct Przypadek {
    const char *nazwa;
    bool grupaPrzyciskow;
    int wybrany;
};

class RadioTab : public ::testing::TestWithParam<Przypadek> {
protected:
    // Runs before every case, and the plain test below calls it too, so installing more than once
    // in one process has to work.
    void SetUp() override { ui::installRadioTabStops(); }
};

// One walk forth and back: field, chosen button, field, chosen button, field. Space is pressed on
// the way to show that landing on the button does not alter the choice, and each step starts from
// the widget the last one reached.
TEST_P(RadioTab, TabAndShiftTabLandOnTheChosenButtonAndSpaceKeepsTheChoice)
{
    const Przypadek &p = GetParam();
    Okno o;
    zbuduj(o, p.grupaPrzyciskow);
    o.przyciski[p.wybrany]->setChecked(true);

    o.przed->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), o.przyciski[p.wybrany]) << "Tab from the field before";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(o.przyciski[p.wybrany]->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), o.za) << "the group is one Tab stop";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), o.przyciski[p.wybrany]) << "Shift+Tab from the field after";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), o.przed);
}

// Index 2 of three and index 1 of two are not the first button, so landing on the first would fail
// there; index 0 covers the case where both agree. The names become part of the test names and
// must stay unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(Grupy, RadioTab,
                         ::testing::Values(Przypadek{"ButtonGroupLastChosen", true, 2},
                                           Przypadek{"ButtonGroupFirstChosen", true, 0},
                                           Przypadek{"PlainButtonsSecondChosen", false, 1}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// With no button checked there is no chosen one to land on, and the group must still be reachable
// by Tab, at its first button.
TEST(RadioTabBezWyboru, WithNothingChosenTabLandsOnTheFirstButton)
{
    ui::installRadioTabStops();
    Okno o;
    zbuduj(o, true);
    o.przed->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), o.przyciski[0]);
}

} // namespace
