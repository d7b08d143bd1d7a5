// The message-box service and the test responder that answers it.
#include "testing/responder.h"
#include "qtprint.h"

#include <ui/messagebox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::MessageBox;
using Button = ui::MessageBox::Button;
using Buttons = ui::MessageBox::Buttons;
using Icon = ui::MessageBox::Icon;

// Queued answers are handed out first in, first out. Two are queued and three boxes are shown, so
// No goes to the first, Retry to the second, and the third falls back to its default button. What
// was recorded is read only after all three calls.
TEST(Responder, RecordsEveryBoxAndAnswersInOrder)
{
    QWidget owner;
    // The owner is recorded by its object name, which is why this one is given a name. A box shown
    // with a null owner is recorded with an empty name instead, as the second box checks.
    owner.setObjectName(QStringLiteral("frmPlanKont"));
    testenv::Responder boxes;
    boxes.answer(Button::No).answer(Button::Retry);

    EXPECT_EQ(MessageBox::show(&owner, QStringLiteral("Ostrzeżenie"), QStringLiteral("Czy usunąć konto?"),
                               Icon::Question, Buttons::YesNo),
              Button::No);
    EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("Błąd"), QStringLiteral("Brak połączenia"), Icon::Error,
                               Buttons::RetryCancel),
              Button::Retry);
    // Queue used up: the box's default button answers.
    EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("Pytanie"), QStringLiteral("Zapisać?"), Icon::Question,
                               Buttons::YesNoCancel, Button::Cancel),
              Button::Cancel);

    // This has to stop the test on a wrong count, because the lines below index the list and call
    // last() on it.
    ASSERT_EQ(boxes.count(), 3);
    const testenv::RecordedBox &first = boxes.boxes()[0];
    EXPECT_EQ(first.caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(first.text, QStringLiteral("Czy usunąć konto?"));
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.defaultButton, Button::Yes); // none asked: the first button of the set
    EXPECT_EQ(first.answer, Button::No);
    EXPECT_EQ(first.parentName, QStringLiteral("frmPlanKont"));
    EXPECT_EQ(boxes.boxes()[1].icon, Icon::Error);
    EXPECT_EQ(boxes.boxes()[1].parentName, QString());
    EXPECT_EQ(boxes.last().defaultButton, Button::Cancel);
    EXPECT_EQ(boxes.last().answer, Button::Cancel);
    // Both queued answers were consumed. One still waiting when the responder goes out of scope
    // would fail the test by itself.
    EXPECT_EQ(boxes.pending(), 0);

    boxes.clear();
    EXPECT_EQ(boxes.count(), 0);
}

// A fallback stands in when no answer is queued, but only if the box offers that button. With No
// as the fallback, question() returns No and confirm() turns it into false, while the warning,
// which has just OK, is answered and recorded as Ok and reports no failure.
TEST(Responder, FallbackAnswersOnlyWhereTheBoxHasThatButton)
{
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    EXPECT_EQ(ui::question(nullptr, QStringLiteral("Pytanie"), QStringLiteral("Na pewno?")), Button::No);
    EXPECT_FALSE(ui::confirm(nullptr, QStringLiteral("Pytanie"), QStringLiteral("Na pewno?")));
    ui::warning(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Tylko OK"));
    EXPECT_EQ(boxes.last().answer, Button::Ok);
    EXPECT_EQ(boxes.last().icon, Icon::Warning);
}

// Each helper is shown once and the records are then compared by position, so the order of the
// calls must match the indexes below. The Yes fallback is what makes confirm() return true.
TEST(Responder, ConvenienceBoxesCarryTheirIconsAndCaptions)
{
    // showMessage() takes no caption, so its box is headed by the application's display name. The
    // name is set for the whole process and is not put back at the end of the test.
    QApplication::setApplicationDisplayName(QStringLiteral("System JV"));
    testenv::Responder boxes;
    boxes.setFallback(Button::Yes);
    ui::showMessage(QStringLiteral("Zostałeś wylogowany z systemu "));
    ui::information(nullptr, QStringLiteral("Wylogowany"), QStringLiteral("info"));
    ui::error(nullptr, QStringLiteral("Błąd"), QStringLiteral("err"));
    EXPECT_TRUE(ui::confirm(nullptr, QStringLiteral("Ostrzeżenie"), QStringLiteral("Koniec?")));

    ASSERT_EQ(boxes.count(), 4);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("System JV"));
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::None);
    EXPECT_EQ(boxes.boxes()[0].buttons, Buttons::Ok);
    EXPECT_EQ(boxes.boxes()[1].icon, Icon::Information);
    EXPECT_EQ(boxes.boxes()[2].icon, Icon::Error);
    EXPECT_EQ(boxes.boxes()[3].icon, Icon::Question);
    EXPECT_EQ(boxes.boxes()[3].buttons, Buttons::YesNo);
}

// Responders stack: the newest one alive gets the boxes, and its destructor hands them back to the
// one before. The inner block decides when that happens, so the outer responder counts one box,
// not two.
TEST(Responder, NestedResponderTakesOverAndGivesBack)
{
    testenv::Responder outer;
    {
        testenv::Responder inner;
        ui::showMessage(QStringLiteral("wewnątrz"));
        EXPECT_EQ(inner.count(), 1);
    }
    ui::showMessage(QStringLiteral("na zewnątrz"));
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, QStringLiteral("na zewnątrz"));
}

// Yes is queued for a box that has just OK and Cancel. The responder reports the mismatch and the
// box is still answered, with its default OK.
TEST(Responder, AnswerThatTheBoxCannotGiveFailsTheTest)
{
    // The macro passes when its statement raises exactly one non-fatal failure containing the
    // given words. So the comparison inside must hold, and the rejected Yes must not be reported a
    // second time as unused when the responder is destroyed at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            testenv::Responder boxes;
            boxes.answer(Button::Yes);
            EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("x"), QStringLiteral("y"), Icon::None, Buttons::OkCancel),
                      Button::Ok);
        },
        "is not a button of the box");
}

TEST(Responder, UnusedAnswersFailTheTestUnlessAllowed)
{
    // The report comes from the responder's destructor, so the object has to live and die inside
    // the macro's block; declared outside it, its failure would count against this test.
    EXPECT_NONFATAL_FAILURE(
        {
            testenv::Responder boxes;
            boxes.answer(Button::Yes);
        },
        "answers never used");
    // Here the same leftover answer stands outside the macro, so any report from the destructor
    // would fail the test directly.
    testenv::Responder relaxed;
    relaxed.answer(Button::Yes);
    relaxed.allowUnusedAnswers();
}

TEST(Responder, BoxWithoutResponderIsAnsweredWithItsDefaultInTests)
{
    // No Responder here: the test binary's own fallback answers instead of a dialog waiting.
    EXPECT_TRUE(MessageBox::hasResponder());
    // No is asked for as the default although Yes is the first button of the set, so the result
    // shows that the requested default is honoured and not just the first button.
    EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("Pytanie"), QStringLiteral("bez odpowiadającego"),
                               Icon::Question, Buttons::YesNoCancel, Button::No),
              Button::No);
}

// With a responder in place the answer comes without any window being made. The absence is checked
// three ways: no dialog reached the watcher, none is modal afterwards, and no message box exists
// among the top-level widgets, hidden ones included.
TEST(Responder, NoDialogAppearsWhileInstalled)
{
    testenv::Responder boxes;
    bool dialogSeen = false;
    // Should a dialog appear after all, rejecting it lets show() return, so the test fails on the
    // checks below and does not hang.
    auto watch = testenv::whenDialogShown([&](QDialog *d) {
        dialogSeen = true;
        d->reject();
    });
    MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"), QStringLiteral("tekst"), Icon::Warning, Buttons::YesNo);
    // Gives events still waiting in the queue a chance to bring up a dialog before the watcher is
    // asked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.fired());
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox *>(w), nullptr) << "a message box widget was created";
}

// Each button set is shown as a real dialog and one button is clicked from inside its loop. In the
// OkCancel, YesNo and AbortRetryIgnore cases the pressed button is not the default, so a box that
// merely returned its default would fail.
TEST(MessageBoxDialog, ShowsPolishButtonsAndReturnsThePressedOne)
{
    struct Case {
        Buttons buttons;
        // The first text must be that of the default button, as no default is asked for below; the
        // order of the rest is free, because the lists are sorted before they are compared.
        QStringList texts;
        Button press;
    };
    const Case cases[] = {
        {Buttons::Ok, {"OK"}, Button::Ok},
        {Buttons::OkCancel, {"OK", "Anuluj"}, Button::Cancel},
        {Buttons::YesNo, {"&Tak", "&Nie"}, Button::No},
        {Buttons::YesNoCancel, {"&Tak", "&Nie", "Anuluj"}, Button::Yes},
        {Buttons::AbortRetryIgnore, {"&Przerwij", "P&onów", "&Ignoruj"}, Button::Ignore},
        {Buttons::RetryCancel, {"P&onów", "Anuluj"}, Button::Retry},
    };
    // While this object lives, boxes open as real dialogs and are not answered by the test
    // binary's fallback.
    testenv::RealMessageBoxes real;
    for (const Case &c : cases) {
        QStringList seen;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultText;
        // The handler must be set before show(), which blocks until the box is closed. It copies
        // what it sees into the locals, and the checks run once show() has returned.
        auto watch = testenv::whenDialogShown([&](QDialog *d) {
            auto *box = qobject_cast<QMessageBox *>(d);
            if (!box) {
                ADD_FAILURE() << "not a QMessageBox";
                d->reject();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QAbstractButton *target = nullptr;
            for (QAbstractButton *b : box->findChild<QDialogButtonBox *>()->buttons()) {
                seen << b->text();
                // The button is found by its label with the access-key ampersand included, so the
                // service's own label and the text in the dialog have to be identical.
                if (b->text() == MessageBox::buttonLabel(c.press))
                    target = b;
            }
            // If no label matches, the box is closed anyway, so that a wrong label ends in a
            // failed comparison and not in a loop that goes on for good.
            if (target)
                target->click();
            else
                box->reject();
        });
        // The text holds tags on purpose: the box must carry them exactly as given, neither
        // stripped nor escaped.
        const Button got = MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"), QStringLiteral("<b>nie HTML</b>"),
                                            Icon::Warning, c.buttons);
        EXPECT_TRUE(watch.fired());
        EXPECT_EQ(got, c.press) << qPrintable(c.texts.join(","));
        // The platform's button layout decides the order on screen, so both lists are sorted and
        // just the set of labels is compared.
        std::sort(seen.begin(), seen.end());
        QStringList expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(defaultText, c.texts.front());
        EXPECT_EQ(title, QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(text, QStringLiteral("<b>nie HTML</b>"));
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}

// A letter without Alt is enough. It follows the ampersand in the label, not the first letter:
// Retry is "P&onów", so it answers to O, while P belongs to "&Przerwij".
TEST(MessageBoxDialog, AnAccessLetterAloneAnswersItsButton)
{
    const struct {
        Buttons buttons;
        Qt::Key key;
        Button expected;
    } cases[] = {
        {Buttons::YesNo, Qt::Key_T, Button::Yes},
        {Buttons::YesNo, Qt::Key_N, Button::No},
        {Buttons::YesNoCancel, Qt::Key_N, Button::No},
        {Buttons::AbortRetryIgnore, Qt::Key_O, Button::Retry},
        {Buttons::AbortRetryIgnore, Qt::Key_I, Button::Ignore},
    };
    testenv::RealMessageBoxes real;
    for (const auto &c : cases) {
        auto watch = testenv::whenDialogShown([&](QDialog *d) {
            QTest::keyClick(d, c.key);
            // A key that clicks a button holds it down until the click lands; one that clicks
            // nothing would leave the box open.
            bool bWcisniety = false;
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                bWcisniety = bWcisniety || b->isDown();
            if (!bWcisniety)
                d->reject();
        });
        EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("Archiwum bazy danych"), QStringLiteral("x"), Icon::Question,
                                   c.buttons),
                  c.expected)
            << int(c.key);
        EXPECT_TRUE(watch.fired());
    }
}

// In both sets the default is another button, Yes or OK, so a result of Cancel can come only from
// the Esc key.
TEST(MessageBoxDialog, EscapeAnswersCancelWhereTheBoxHasIt)
{
    testenv::RealMessageBoxes real;
    for (Buttons set : {Buttons::YesNoCancel, Buttons::OkCancel}) {
        auto watch = testenv::whenDialogShown([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        EXPECT_EQ(MessageBox::show(nullptr, QStringLiteral("t"), QStringLiteral("x"), Icon::Question, set),
                  Button::Cancel);
        EXPECT_TRUE(watch.fired());
    }
}

// The watcher also serves dialogs that are not message boxes. It is given the object name to wait
// for, then fills the field and clicks the button from inside exec(), and the handle afterwards
// tells whether it acted and on which dialog.
TEST(DialogHandler, ActsOnTheNextModalDialog)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmHasloSysdba"));
    auto *edt = new QLineEdit(&dlg);
    edt->setObjectName(QStringLiteral("edtHaslo"));
    auto *btn = new QPushButton(QStringLiteral("OK"), &dlg);
    // The button ends the dialog only through this connection; without it the click in the handler
    // would leave exec() running.
    QObject::connect(btn, &QPushButton::clicked, &dlg, &QDialog::accept);
    (new QVBoxLayout(&dlg))->addWidget(edt);

    auto watch = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("edtHaslo"))->setText(QStringLiteral("tajne"));
        d->findChild<QPushButton *>()->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(watch.fired());
    EXPECT_EQ(watch.dialogName(), QStringLiteral("frmHasloSysdba"));
    EXPECT_EQ(edt->text(), QStringLiteral("tajne"));
}

// Two handlers wait at once. The one for dlgB is set first yet leaves dlgA to the unnamed one, and
// dlgB is then taken by the named one alone, so each dialog is handled once. The two return
// different results, which shows who closed which.
TEST(DialogHandler, HandlersTakeDialogsInTurnAndSkipOthers)
{
    QDialog first, second;
    first.setObjectName(QStringLiteral("dlgA"));
    second.setObjectName(QStringLiteral("dlgB"));
    QStringList order;
    auto onlyB = testenv::whenDialogShown(QStringLiteral("dlgB"), [&](QDialog *d) { order << "B:" + d->objectName(); d->accept(); });
    auto any = testenv::whenDialogShown([&](QDialog *d) { order << "any:" + d->objectName(); d->reject(); });
    EXPECT_EQ(first.exec(), QDialog::Rejected);
    EXPECT_EQ(second.exec(), QDialog::Accepted);
    EXPECT_EQ(order, (QStringList{"any:dlgA", "B:dlgB"}));
}

// A handler lasts as long as the handle returned for it. The first handle dies at the end of the
// block, before the dialog opens, so its accept() must not run.
TEST(DialogHandler, EndsWithItsHandle)
{
    QDialog dlg;
    bool acted = false;
    {
        auto watch = testenv::whenDialogShown([&](QDialog *d) { acted = true; d->accept(); });
    }
    // With the handle gone a later dialog is not touched; close it from here instead.
    auto closer = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
    // Rejected means that the later handler closed the dialog; Accepted would mean that the
    // dropped one was still active.
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_FALSE(acted);
}

// A box's title bar has room for its whole caption, however short its text.
TEST(MessageBoxDialog, IsWideEnoughForItsWholeCaption)
{
    testenv::RealMessageBoxes real;
    // The caption is far longer than the text and the single button, so the width cannot come from
    // the box's contents alone.
    const QString caption = QStringLiteral("Wystawienie przelewów do banku - potwierdzenie wystawienia paczki");
    // Stays zero if the handler does not run, in which case the comparison at the end fails.
    int width = 0;
    auto watch = testenv::whenDialogShown([&](QDialog *d) {
        width = d->width();
        d->reject();
    });
    MessageBox::show(nullptr, caption, QStringLiteral("Tak?"), Icon::Question, Buttons::Ok);
    // Measured in the application's font and compared strictly, so the box must be at least a
    // pixel wider than the caption's text.
    EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(caption));
}
