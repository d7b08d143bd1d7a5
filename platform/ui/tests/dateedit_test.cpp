// The date field driven with the keyboard as a person types dates.
#include "qtprint.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <ui/dateedit.h>

#include <sys/formats.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A window with a field before the date, so the date is reached with Tab as in a dialog.
struct Window {
    QWidget w;
    QLineEdit *before = new QLineEdit(&w);
    QLabel *label = new QLabel(QStringLiteral("&Data dokumentu:"), &w);
    ui::DateEdit *date = new ui::DateEdit(QDate(2026, 12, 16), &w);
    QLineEdit *after = new QLineEdit(&w);
    Window()
    {
        label->setBuddy(date);
        auto *l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(label);
        l->addWidget(date);
        l->addWidget(after);
        w.show();
        QApplication::setActiveWindow(&w);
        before->setFocus();
        QApplication::processEvents();
    }
    // Tab into the date, the keys, then Tab out.
    void type(const QString &keys)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(date, keys);
        QTest::keyClick(date, Qt::Key_Tab);
    }
};

TEST(DateEdit, ATypedPolishDateIsTheDate)
{
    struct Case { const char *typed; QDate expected; };
    const Case cases[] = {
        {"05.01.2026", QDate(2026, 1, 5)},  {"05/01/2026", QDate(2026, 1, 5)}, {"05-01-2026", QDate(2026, 1, 5)},
        {"05012026", QDate(2026, 1, 5)},    {"5.1.2026", QDate(2026, 1, 5)},   {"31.12.2026", QDate(2026, 12, 31)},
        {"28.2", QDate(2026, 2, 28)},       {"7", QDate(2026, 12, 7)},         {"01.03.27", QDate(2027, 3, 1)},
        {"29.02.2028", QDate(2028, 2, 29)}, {"05..01.2026", QDate(2026, 1, 5)},
        // letters are no part of a date
        {"3a1.1x.2026", QDate(2026, 1, 31)},
    };
    for (const Case &c : cases) {
        Window win;
        testenv::Responder boxes;
        win.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(win.date->date(), c.expected) << c.typed;
        EXPECT_EQ(win.date->text(), win.date->date().toString(QStringLiteral("dd/MM/yyyy"))) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), win.after) << c.typed;
        EXPECT_EQ(boxes.count(), 0) << c.typed;
    }
}

// A date that does not exist became another one without a word (32-01-2026 the 3rd of January,
// 15-13-2026 the 15th of January) or quietly left the old date. It is refused by the field's
// label, the date before stays and the focus with it.
TEST(DateEdit, ADateThatDoesNotExistIsRefusedByTheFieldsLabel)
{
    for (const char *typed : {"32-01-2026", "15-13-2026", "29-02-2026", "31.04.2026", "00.01.2026"}) {
        SCOPED_TRACE(typed);
        Window win;
        testenv::Responder boxes;
        win.type(QString::fromLatin1(typed));
        EXPECT_EQ(win.date->date(), QDate(2026, 12, 16));
        EXPECT_EQ(win.date->text(), QStringLiteral("16/12/2026"));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Pole „Data dokumentu”: data %1 nie istnieje. Wpisz datę, która "
                                                    "istnieje w kalendarzu.")
                                         .arg(QString::fromLatin1(typed)));
        // Left before its year, the typing is refused the same, and the focus stays in the field.
        win.date->setFocus();
        QTest::keyClicks(win.date, QString::fromLatin1(typed).left(5));
        QTest::keyClick(win.date, Qt::Key_Tab);
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(QApplication::focusWidget(), win.date);
        EXPECT_EQ(win.date->date(), QDate(2026, 12, 16));
    }
}

TEST(DateEdit, TheDateCountsAsSoonAsTheYearIsTypedAndEscapeDropsATyping)
{
    Window win;
    QSignalSpy changed(win.date, &QDateEdit::dateChanged);
    QTest::keyClick(win.before, Qt::Key_Tab);
    QTest::keyClicks(win.date, QStringLiteral("0501"));
    EXPECT_TRUE(win.date->typing());
    EXPECT_EQ(win.date->findChild<QLineEdit *>()->text(), QStringLiteral("05/01/")) << "the typed parts, the separators put in";
    EXPECT_EQ(win.date->date(), QDate(2026, 1, 5)) << "the date follows what is typed";
    QTest::keyClicks(win.date, QStringLiteral("202"));
    EXPECT_EQ(win.date->date(), QDate(2026, 1, 5)) << "a year being typed is no year yet";
    QTest::keyClicks(win.date, QStringLiteral("7"));
    EXPECT_FALSE(win.date->typing());
    EXPECT_EQ(win.date->date(), QDate(2027, 1, 5));
    EXPECT_EQ(win.date->text(), QStringLiteral("05/01/2027"));
    EXPECT_EQ(changed.count(), 3) << "the fifth of December, of January, then of 2027";

    QTest::keyClicks(win.date, QStringLiteral("17.0"));
    QTest::keyClick(win.date, Qt::Key_Backspace);
    EXPECT_EQ(win.date->findChild<QLineEdit *>()->text(), QStringLiteral("17/"));
    QTest::keyClick(win.date, Qt::Key_Escape);
    EXPECT_FALSE(win.date->typing());
    EXPECT_EQ(win.date->date(), QDate(2027, 1, 5));
    EXPECT_EQ(win.date->text(), QStringLiteral("05/01/2027"));

    // Enter takes the typing too, and the arrow keys still step the date.
    QTest::keyClicks(win.date, QStringLiteral("3.3"));
    QTest::keyClick(win.date, Qt::Key_Return);
    EXPECT_EQ(win.date->date(), QDate(2027, 3, 3));
    QTest::keyClick(win.date, Qt::Key_Up);
    EXPECT_NE(win.date->date(), QDate(2027, 3, 3)) << "the arrow keys step the date";
}

TEST(DateEdit, TheSessionsFormatIsShownAndTyped)
{
    const QString was = sys::shortDateFormat();
    sys::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    {
        Window win;
        EXPECT_EQ(win.date->text(), QStringLiteral("2026-12-16"));
        win.type(QStringLiteral("2027.1.2"));
        EXPECT_EQ(win.date->date(), QDate(2027, 1, 2));
        EXPECT_EQ(win.date->text(), QStringLiteral("2027-01-02"));
    }
    sys::setShortDateFormat(was);
}

// The calendar from the keyboard: F4 or Alt+Down drops it down at the date shown (a date being
// typed taken first), the arrows walk the days, Enter, F4 or Alt+Up takes the day reached and Esc
// leaves the date as it was; the cursor is back in the field after each. A read-only field
// keeps its calendar shut.
TEST(DateEdit, TheCalendarIsOpenedAndLeftByKeys)
{
    struct Case {
        const char *name;
        Qt::Key opens;
        Qt::KeyboardModifiers opensWith;
        QList<Qt::Key> walk;
        Qt::Key leaves;
        Qt::KeyboardModifiers leavesWith;
        QDate expected;
    };
    const Case cases[] = {
        {"F4, Right, Enter", Qt::Key_F4, Qt::NoModifier, {Qt::Key_Right}, Qt::Key_Return, Qt::NoModifier, QDate(2026, 12, 17)},
        {"Alt+Down, Down, Left, keypad Enter", Qt::Key_Down, Qt::AltModifier, {Qt::Key_Down, Qt::Key_Left}, Qt::Key_Enter,
         Qt::KeypadModifier, QDate(2026, 12, 22)},
        {"F4, Up, Esc", Qt::Key_F4, Qt::NoModifier, {Qt::Key_Up}, Qt::Key_Escape, Qt::NoModifier, QDate(2026, 12, 16)},
        {"Alt+Down, Left, Esc", Qt::Key_Down, Qt::AltModifier, {Qt::Key_Left, Qt::Key_Left}, Qt::Key_Escape, Qt::NoModifier,
         QDate(2026, 12, 16)},
        {"F4, Left, F4", Qt::Key_F4, Qt::NoModifier, {Qt::Key_Left}, Qt::Key_F4, Qt::NoModifier, QDate(2026, 12, 15)},
        {"Alt+Down, Up, Alt+Up", Qt::Key_Down, Qt::AltModifier, {Qt::Key_Up}, Qt::Key_Up, Qt::AltModifier, QDate(2026, 12, 9)},
        {"Alt+Down, PageDown, Enter", Qt::Key_Down, Qt::AltModifier, {Qt::Key_PageDown}, Qt::Key_Return, Qt::NoModifier,
         QDate(2027, 1, 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window win;
        QTest::keyClick(win.before, Qt::Key_Tab);
        ASSERT_EQ(klawiatura::fokus(), win.date);
        klawiatura::klawisz(c.opens, c.opensWith);
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup) << "the calendar drops down";
        ASSERT_TRUE(popup->isAncestorOf(klawiatura::fokus())) << "the keys go to the calendar";
        EXPECT_EQ(win.date->calendarWidget()->selectedDate(), QDate(2026, 12, 16)) << "it opens at the date shown";
        for (const Qt::Key k : c.walk)
            klawiatura::klawisz(k);
        klawiatura::klawisz(c.leaves, c.leavesWith);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the calendar is taken up";
        EXPECT_EQ(win.date->date(), c.expected);
        EXPECT_EQ(win.date->text(), c.expected.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(klawiatura::fokus(), win.date);
    }

    Window win;
    QTest::keyClick(win.before, Qt::Key_Tab);
    // A date being typed is the date the calendar opens at.
    klawiatura::pisz(QStringLiteral("3.2"));
    klawiatura::klawisz(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget());
    EXPECT_EQ(win.date->calendarWidget()->selectedDate(), QDate(2026, 2, 3));
    klawiatura::klawisz(Qt::Key_Escape);
    EXPECT_EQ(win.date->date(), QDate(2026, 2, 3)) << "Esc in the calendar keeps the date typed before it";
    EXPECT_FALSE(win.date->typing());

    win.date->setReadOnly(true);
    for (const auto &[key, mod] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        klawiatura::klawisz(key, mod);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a read-only date keeps its calendar shut";
        EXPECT_EQ(win.date->date(), QDate(2026, 2, 3));
    }
}

TEST(DateEdit, TheCalendarIsPolishAndNamesEveryDayWhole)
{
    ui::DateEdit d(QDate(2026, 12, 16));
    QCalendarWidget *c = d.calendarWidget();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(c->locale().language(), QLocale::Polish);
    c->resize(c->minimumSizeHint().expandedTo(c->minimumSize()));
    c->show();
    QApplication::processEvents();
    auto *view = c->findChild<QTableView *>();
    ASSERT_TRUE(view);
    const QFontMetrics fm(view->horizontalHeader()->font());
    const int need = fm.horizontalAdvance(c->locale().dayName(7, QLocale::ShortFormat));
    for (int col = 0; col < 7; ++col)
        EXPECT_GE(view->columnWidth(col), need) << "column " << col;
}

} // namespace
