// A window's Esc and Enter from the keyboard: Enter takes the cursor on from every kind of
// control, presses the button it stands on and leaves a check box as it was; a control's open
// list or a date being typed keeps Esc and Enter for itself.
#include "testing/klawiatura.h"

#include <ui/dateedit.h>
#include <ui/mdi.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;

// An editor with one control of each kind, in this order.
class Editor : public ui::MdiChild {
public:
    explicit Editor(const ui::WindowKeys &keys, bool named = true) : ui::MdiChild(QStringLiteral("TfrmEdytor"))
    {
        auto *l = new QVBoxLayout(this);
        auto add = [l](QWidget *w) {
            l->addWidget(w);
            return w;
        };
        text = static_cast<QLineEdit *>(add(new QLineEdit(this)));
        combo = static_cast<QComboBox *>(add(new QComboBox(this)));
        combo->addItems({QStringLiteral("Przychód"), QStringLiteral("Rozchód"), QStringLiteral("Zwrot")});
        date = static_cast<ui::DateEdit *>(add(new ui::DateEdit(QDate(2026, 3, 15), this)));
        check = static_cast<QCheckBox *>(add(new QCheckBox(QStringLiteral("Księgować"), this)));
        memo = static_cast<QPlainTextEdit *>(add(new QPlainTextEdit(this)));
        memo->setTabChangesFocus(true);
        picker = static_cast<QPushButton *>(add(new QPushButton(QStringLiteral("..."), this)));
        save = static_cast<QPushButton *>(add(new QPushButton(QStringLiteral("Zapisz"), this)));
        last = static_cast<QLineEdit *>(add(new QLineEdit(this)));
        connect(save, &QPushButton::clicked, this, [this] { ++saved; });
        connect(picker, &QPushButton::clicked, this, [this] { ++picked; });
        ui::WindowKeys k = keys;
        if (named) {
            k.passedBy = {picker};
            k.movesOnFrom = {memo};
        }
        ui::installWindowKeys(this, k);
    }
    QLineEdit *text, *last;
    QComboBox *combo;
    ui::DateEdit *date;
    QCheckBox *check;
    QPlainTextEdit *memo;
    QPushButton *picker, *save;
    int saved = 0, picked = 0, asked = 0;

protected:
    bool canClose() override
    {
        ++asked;
        return true;
    }
};

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = new ui::MdiMainWindow;
        main->resize(800, 700);
        main->show();
        QApplication::setActiveWindow(main);
    }
    void TearDown() override
    {
        main->closeAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete main;
    }
    Editor *open(const ui::WindowKeys &keys = {}, bool named = true)
    {
        auto *e = new Editor(keys, named);
        e->showAsMdiChild(main);
        window = e;
        // The cursor is put into the first field once the window is up.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return e;
    }
    ui::MdiMainWindow *main = nullptr;
    QPointer<Editor> window;
};


// Enter and the keypad's Enter move on from each kind of field; the field keeps what it holds.
TEST_F(WindowKeys, EnterMovesOnFromEveryField)
{
    Editor *e = open();
    struct Case {
        const char *name;
        QWidget *from;
        QWidget *to;
    };
    const Case cases[] = {
        {"text", e->text, e->combo}, {"closed combo", e->combo, e->date}, {"date", e->date, e->check},
        {"check box", e->check, e->memo}, {"memo named to move on", e->memo, e->save}, {"last field", e->last, e->text},
    };
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        for (const Case &c : cases) {
            const bool keypad = m == Qt::KeypadModifier;
            SCOPED_TRACE(std::string(c.name) + (keypad ? " (keypad)" : ""));
            e->combo->setCurrentIndex(1);
            e->check->setChecked(false);
            e->memo->setPlainText(QStringLiteral("Zapłata"));
            klawiatura::kliknijW(c.from);
            klawisz(keypad ? Qt::Key_Enter : Qt::Key_Return, m);
            EXPECT_EQ(fokus(), c.to);
            EXPECT_EQ(e->combo->currentIndex(), 1);
            EXPECT_FALSE(e->check->isChecked()) << "Enter does not tick";
            EXPECT_EQ(e->memo->toPlainText(), QStringLiteral("Zapłata")) << "no new line";
            EXPECT_EQ(e->picked + e->saved, 0) << "the picker is passed by, not pressed";
        }
    }
    EXPECT_EQ(e->asked, 0);
}

// A date typed in part is taken whole by Enter, which then moves on; Esc drops what was typed
// and leaves the window open.
TEST_F(WindowKeys, ADateBeingTypedIsTakenByEnterAndDroppedByEsc)
{
    Editor *e = open();
    klawiatura::kliknijW(e->date);
    klawiatura::pisz(QStringLiteral("5.1"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(e->date->date(), QDate(2026, 1, 5));
    EXPECT_EQ(fokus(), e->check);

    klawiatura::kliknijW(e->date);
    klawiatura::pisz(QStringLiteral("7.2"));
    klawisz(Qt::Key_Escape);
    ASSERT_TRUE(window);
    EXPECT_EQ(e->asked, 0);
    EXPECT_EQ(e->date->date(), QDate(2026, 1, 5));
    EXPECT_EQ(fokus(), e->date);
}

// With a combo's list open, Enter chooses the item the arrows reached and Esc closes the list
// on the choice it had; the window keeps the cursor in the combo and stays open. A date's
// calendar dropped down takes Esc and Enter the same way.
TEST_F(WindowKeys, AnOpenListOrCalendarKeepsEnterAndEscForItself)
{
    Editor *e = open();
    const struct {
        const char *name;
        Qt::Key key;
        int chosen;
    } cases[] = {{"Enter", Qt::Key_Return, 2}, {"Esc", Qt::Key_Escape, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        e->combo->setCurrentIndex(0);
        klawiatura::kliknijW(e->combo);
        ASSERT_TRUE(klawiatura::zListy(2, c.key));
        ASSERT_TRUE(window);
        EXPECT_EQ(e->asked, 0) << "the window is not asked to close";
        EXPECT_EQ(e->combo->currentIndex(), c.chosen);
        EXPECT_EQ(fokus(), e->combo);
    }
    // The date's calendar dropped down (by its arrow) keeps Esc too.
    klawiatura::kliknijW(e->date);
    QTest::mouseClick(e->date, Qt::LeftButton, {}, QPoint(e->date->width() - 6, e->date->height() / 2));
    ASSERT_TRUE(QApplication::activePopupWidget()) << "the arrow drops the calendar down";
    klawisz(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(e->asked, 0);
    EXPECT_EQ(e->date->date(), QDate(2026, 3, 15));
    // Enter there takes the day the arrows reached and leaves the cursor in the date.
    QTest::mouseClick(e->date, Qt::LeftButton, {}, QPoint(e->date->width() - 6, e->date->height() / 2));
    ASSERT_TRUE(QApplication::activePopupWidget());
    klawisz(Qt::Key_Right);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(e->date->date(), QDate(2026, 3, 16));
    EXPECT_EQ(fokus(), e->date);
    // With the lists closed again Esc is the window's.
    klawiatura::kliknijW(e->combo);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// Enter on a push button presses it and leaves the cursor there, also while the window's Enter
// does not move on; a picker's button reached by Tab is pressed too.
TEST_F(WindowKeys, EnterPressesTheFocusedButton)
{
    bool movesOn = true;
    ui::WindowKeys keys;
    keys.enterWhen = [&movesOn] { return movesOn; };
    Editor *e = open(keys);
    klawiatura::kliknijW(e->save, Qt::TabFocusReason);
    ASSERT_EQ(fokus(), e->save);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(e->saved, 1);
    EXPECT_EQ(fokus(), e->save);
    klawiatura::kliknijW(e->picker, Qt::TabFocusReason);
    klawisz(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(e->picked, 1);

    movesOn = false;
    klawiatura::kliknijW(e->text);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), e->text) << "Enter stays while the window says so";
    klawiatura::kliknijW(e->save, Qt::TabFocusReason);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(e->saved, 2);
    // Enter with Ctrl or Shift is not the window's.
    klawiatura::kliknijW(e->save, Qt::TabFocusReason);
    klawisz(Qt::Key_Return, Qt::ControlModifier);
    klawisz(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(e->saved, 2);
}

// In a window that gives Enter a meaning of its own (an action on Enter, as a list's "Wybierz"),
// and in one with no window keys at all, Enter on a focused push or tool button presses that
// button, not the window's action; Enter elsewhere is still the action's.
TEST_F(WindowKeys, EnterOnAFocusedButtonPressesItEvenWhereTheWindowHasAnActionOnEnter)
{
    ui::installButtonKeys();
    auto *w = new ui::MdiChild(QStringLiteral("TfrmLista"));
    auto *l = new QVBoxLayout(w);
    auto *field = new QLineEdit(w);
    auto *push = new QPushButton(QStringLiteral("Dekretuj"), w);
    auto *tool = new QToolButton(w);
    tool->setText(QStringLiteral("Drukuj"));
    tool->setFocusPolicy(Qt::StrongFocus);
    for (QWidget *c : {static_cast<QWidget *>(field), static_cast<QWidget *>(push), static_cast<QWidget *>(tool)})
        l->addWidget(c);
    int chosen = 0, posted = 0, printed = 0;
    auto *choose = new QAction(w);
    choose->setShortcut(QKeySequence(Qt::Key_Return));
    choose->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(choose);
    QObject::connect(choose, &QAction::triggered, [&] { ++chosen; });
    QObject::connect(push, &QPushButton::clicked, [&] { ++posted; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++printed; });
    w->showAsMdiChild(main);
    QCoreApplication::processEvents();

    klawiatura::kliknijW(push, Qt::TabFocusReason);
    klawisz(Qt::Key_Return);
    klawiatura::kliknijW(tool, Qt::TabFocusReason);
    klawisz(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(chosen, 0) << "the button's key, not the window's";
    klawiatura::kliknijW(field);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(posted + printed, 2);
}

// Esc closes through the window's question unless the window leaves Esc to an action of its
// own; a text box of several lines not named to move on keeps Enter as a new line.
TEST_F(WindowKeys, EscClosesUnlessLeftToTheWindowAndAMemoKeepsItsEnter)
{
    ui::WindowKeys keys;
    keys.escapeCloses = false;
    Editor *e = open(keys, false);
    klawiatura::kliknijW(e->text);
    klawisz(Qt::Key_Escape);
    ASSERT_TRUE(window);
    EXPECT_EQ(e->asked, 0);
    klawiatura::kliknijW(e->memo);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), e->memo);
    EXPECT_EQ(e->memo->toPlainText(), QStringLiteral("\n"));
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    e = open();
    klawiatura::kliknijW(e->text);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

} // namespace
