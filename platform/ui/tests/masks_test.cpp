// Entry rules for numbers, amounts and dates, and the filter that applies them to line edits.
#include <ui/masks.h>
#include "qtprint.h"

#include "testing/responder.h"

#include <sys/formats.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using ui::KeyInput;
using ui::KeyOutcome;

namespace {

// Builds the input a key press would give. For ASCII letters and digits Qt's key code equals the
// upper-case character, so 'a' gets Qt::Key_A; a null character gets key 0. A selStart of -1 means
// that nothing is selected.
KeyInput typed(const QString &text, int caret, QChar ch, int selStart = -1, int selLen = 0)
{
    KeyInput in;
    in.text = text;
    in.caret = caret;
    in.ch = ch;
    in.key = ch.isNull() ? 0 : int(ch.toUpper().unicode());
    in.selectionStart = selStart;
    in.selectionLength = selLen;
    return in;
}

// Backspace arrives with the character '\b' as well as its key code. The code typed() derives from
// that character is not Qt's, so it is replaced.
KeyInput backspace(const QString &text, int caret, int selStart = -1, int selLen = 0)
{
    KeyInput in = typed(text, caret, QLatin1Char('\b'), selStart, selLen);
    in.key = Qt::Key_Backspace;
    return in;
}

// Delete is given no character, so a rule can know it only by its key code.
KeyInput del(const QString &text, int caret, int selStart = -1, int selLen = 0)
{
    KeyInput in = typed(text, caret, QChar(), selStart, selLen);
    in.key = Qt::Key_Delete;
    return in;
}

// What a rule answers. From numberKey() and templateKey(), accepted means that the edit may carry
// out the key itself and the text is still the old one. Not accepted means that the key goes no
// further and the edit is to hold this text and caret, changed or not.
struct Expect {
    QString text;
    int caret;
    bool accepted;
};

void check(const KeyOutcome &got, const Expect &e, const char *what)
{
    EXPECT_EQ(got.text, e.text) << what;
    EXPECT_EQ(got.caret, e.caret) << what;
    EXPECT_EQ(got.accepted, e.accepted) << what;
}

} // namespace

// Unlike the rules, applyKey() returns the text after the key. With "234" selected in "12345", a 9
// gives "1" + "9" + "5" and the caret stands at 2, behind the new digit. A caret of 9 in "12" is
// first brought back to the end, so the 3 lands at index 2 and the caret at 3.
TEST(Masks, ApplyKeyShowsWhatTheEditWouldHold)
{
    struct Case { const char *what; KeyInput in; Expect out; };
    const Case cases[] = {
        {"insert in the middle", typed("1256", 2, '3'), {"12356", 3, true}},
        {"replace a selection", typed("12345", 4, '9', 1, 3), {"195", 2, true}},
        {"backspace", backspace("123", 2), {"13", 1, true}},
        {"backspace at start", backspace("123", 0), {"123", 0, true}},
        {"backspace selection", backspace("123", 3, 0, 2), {"3", 0, true}},
        {"delete", del("123", 1), {"13", 1, true}},
        {"delete at end", del("123", 3), {"123", 3, true}},
        {"caret past the end", typed("12", 9, '3'), {"123", 3, true}},
    };
    for (const Case &c : cases)
        check(ui::applyKey(c.in), c.out, c.what);
}

TEST(Masks, NumberRuleTable)
{
    ui::NumberRule amount;              // two decimals, negative, comma
    // The values are, in order, the decimals allowed, whether a minus is allowed, the separator
    // and the most digits before it.
    ui::NumberRule whole{0, false, ','};
    // Decimals of -1 set no limit, unlike 0, which refuses the separator itself.
    ui::NumberRule anyDecimals{-1, true, '.'};
    // Fifteen digits in all, two of them decimals, leave thirteen before the comma.
    ui::NumberRule price{2, false, ',', 13}; // NUMERIC(15,2)

    struct Case { const char *what; const ui::NumberRule *rule; KeyInput in; Expect out; };
    // A key is judged by the text it would produce. A comma after the 1 of "1234" would leave
    // three decimals and is refused, while a 9 over the selected "25" of "1,25" gives "1,9" and
    // passes. The other separator is rewritten by the rule itself, hence "12," with the caret at 3
    // and accepted false. The digit limit counts only what stands before the comma: a full
    // thirteen still take a decimal, but no further digit in front. Character 0x0663 is a digit in
    // Unicode, yet only 0 to 9 count here.
    const Case cases[] = {
        {"digit accepted", &amount, typed("12", 2, '3'), {"12", 2, true}},
        {"letter refused", &amount, typed("12", 2, 'a'), {"12", 2, false}},
        {"blank refused", &amount, typed("12", 2, ' '), {"12", 2, false}},
        {"comma accepted as is", &amount, typed("12", 2, ','), {"12", 2, true}},
        {"point written as comma", &amount, typed("12", 2, '.'), {"12,", 3, false}},
        {"point in the middle", &amount, typed("1234", 2, '.'), {"12,34", 3, false}},
        {"second separator refused", &amount, typed("12,5", 4, ','), {"12,5", 4, false}},
        {"point after a typed point refused", &amount, typed("12.5", 4, '.'), {"12.5", 4, false}},
        {"third decimal refused", &amount, typed("1,25", 4, '7'), {"1,25", 4, false}},
        {"digit before decimals still fine", &amount, typed("1,25", 0, '7'), {"1,25", 0, true}},
        {"separator leaving three decimals refused", &amount, typed("1234", 1, ','), {"1234", 1, false}},
        {"selected decimals may be retyped", &amount, typed("1,25", 4, '9', 2, 2), {"1,25", 4, true}},
        {"minus at the start", &amount, typed("12", 0, '-'), {"12", 0, true}},
        {"minus elsewhere refused", &amount, typed("12", 1, '-'), {"12", 1, false}},
        {"second minus refused", &amount, typed("-12", 0, '-'), {"-12", 0, false}},
        {"digit before the minus refused", &amount, typed("-12", 0, '5'), {"-12", 0, false}},
        {"minus replacing a selection at 0", &amount, typed("-12", 3, '-', 0, 3), {"-12", 3, true}},
        {"backspace always passes", &amount, backspace("1,2", 2), {"1,2", 2, true}},
        {"delete always passes", &amount, del("1,2", 0), {"1,2", 0, true}},
        {"whole: separator refused", &whole, typed("12", 2, ','), {"12", 2, false}},
        {"whole: minus refused", &whole, typed("12", 0, '-'), {"12", 0, false}},
        {"whole: digit", &whole, typed("12", 1, '0'), {"12", 1, true}},
        {"any decimals: comma written as point", &anyDecimals, typed("3", 1, ','), {"3.", 2, false}},
        {"any decimals: many digits", &anyDecimals, typed("3.14159", 7, '2'), {"3.14159", 7, true}},
        {"non-ASCII digit refused", &amount, typed("1", 1, QChar(0x0663)), {"1", 1, false}},
        {"price: thirteenth digit", &price, typed("123456789012", 12, '3'), {"123456789012", 12, true}},
        {"price: fourteenth digit refused", &price, typed("1234567890123", 13, '4'), {"1234567890123", 13, false}},
        {"price: decimals after thirteen digits", &price, typed("1234567890123,4", 15, '5'), {"1234567890123,4", 15, true}},
        {"price: a digit before the comma of a full number refused", &price, typed("1234567890123,4", 0, '9'),
         {"1234567890123,4", 0, false}},
    };
    for (const Case &c : cases)
        check(ui::numberKey(c.in, *c.rule), c.out, c.what);
}

TEST(Masks, TemplateRuleTable)
{
    // The second value marks an empty place; the other characters of the pattern are separators
    // that stay put.
    const ui::TemplateRule date{QStringLiteral("**-**-****"), QLatin1Char('*')};
    struct Case { const char *what; KeyInput in; Expect out; };
    // No row is accepted: the template rule does every edit itself, so the text keeps its ten
    // places. Typing overwrites, then steps over a separator: 2 at index 1 leaves the caret at 3.
    // Backspace at 3 finds the separator at 2, so it empties index 1 and stops there. Delete
    // empties a place and leaves the caret alone. A selection is emptied before the digit goes in,
    // so 7 over "05" gives "7*". A short "12" is first completed to "12-**-****", which puts the 3
    // at index 3.
    const Case cases[] = {
        {"first digit", typed("**-**-****", 0, '1'), {"1*-**-****", 1, false}},
        {"second digit jumps the separator", typed("1*-**-****", 1, '2'), {"12-**-****", 3, false}},
        {"caret on a separator writes after it", typed("12-**-****", 2, '0'), {"12-0*-****", 4, false}},
        {"month jumps to the year", typed("12-0*-****", 4, '5'), {"12-05-****", 6, false}},
        {"last digit", typed("12-05-201*", 9, '0'), {"12-05-2010", 10, false}},
        {"no room at the end", typed("12-05-2010", 10, '1'), {"12-05-2010", 10, false}},
        {"overwrites a filled place", typed("12-05-2010", 0, '3'), {"32-05-2010", 1, false}},
        {"letter refused", typed("12-05-2010", 0, 'x'), {"12-05-2010", 0, false}},
        {"backspace empties the place before", backspace("12-05-2010", 2), {"1*-05-2010", 1, false}},
        {"backspace over a separator", backspace("12-05-2010", 3), {"1*-05-2010", 1, false}},
        {"backspace at the start", backspace("12-05-2010", 0), {"12-05-2010", 0, false}},
        {"delete empties the place at the caret", del("12-05-2010", 3), {"12-*5-2010", 3, false}},
        {"delete on a separator takes the next place", del("12-05-2010", 2), {"12-*5-2010", 2, false}},
        {"delete a selection", del("12-05-2010", 10, 0, 10), {"**-**-****", 0, false}},
        {"digit replaces a selection", typed("12-05-2010", 5, '7', 3, 2), {"12-7*-2010", 4, false}},
        {"short text is completed by the template", typed("12", 2, '3'), {"12-3*-****", 4, false}},
        {"separators restored", typed("12/05/2010", 0, '1'), {"12-05-2010", 1, false}},
    };
    for (const Case &c : cases)
        check(ui::templateKey(c.in, date), c.out, c.what);
}

TEST(Masks, TemplateHelpers)
{
    const ui::TemplateRule date{QStringLiteral("**-**-****"), QLatin1Char('*')};
    // The text is laid over the pattern place by place: missing places stay empty, separators come
    // from the pattern, and whatever runs past its end is cut off.
    EXPECT_EQ(ui::overlayTemplate(date, QStringLiteral("15")), QStringLiteral("15-**-****"));
    EXPECT_EQ(ui::overlayTemplate(date, QStringLiteral("15/03/2011xyz")), QStringLiteral("15-03-2011"));
    // Only the empty places are taken from the last argument, so the typed day 15 survives and
    // 03-2011 comes from the default.
    EXPECT_EQ(ui::fillTemplate(date, QStringLiteral("15-**-****"), QStringLiteral("03-03-2011")),
              QStringLiteral("15-03-2011"));
    EXPECT_TRUE(ui::templateEmpty(date, QStringLiteral("**-**-****")));
    // A text with nothing in it counts as empty too, not just the bare pattern.
    EXPECT_TRUE(ui::templateEmpty(date, QString()));
    EXPECT_FALSE(ui::templateEmpty(date, QStringLiteral("1*-**-****")));
    EXPECT_TRUE(ui::templateComplete(date, QStringLiteral("15-03-2011")));
    EXPECT_FALSE(ui::templateComplete(date, QStringLiteral("15-03-201*")));
    // There is no empty mark in "15-03", but it is shorter than the pattern and so not complete.
    EXPECT_FALSE(ui::templateComplete(date, QStringLiteral("15-03")));

    EXPECT_EQ(ui::dateTemplate(QStringLiteral("yyyy-mm-dd")).pattern, QStringLiteral("____-__-__"));
    // A day or month written with one letter still gets two places, so that 12 can be typed.
    EXPECT_EQ(ui::dateTemplate(QStringLiteral("d.m.yy")).pattern, QStringLiteral("__.__.__"));
}

// The forms' edit masks behave in a QLineEdit as on the forms: 9 may be left blank, 0 must be
// typed, the blank character shown where nothing is typed, a literal letter kept as it stands.
TEST(Masks, FormEditMasksTypeAsOnTheForms)
{
    // The display shows the blanks, while text() drops them and keeps the separators: "44-***"
    // reads as "44-". The third part of a mask names the blank character, and "_" stands in when
    // there is none. Places marked 9 leave an edit complete even when empty, whereas "00/00" with
    // one digit typed is not.
    const struct {
        const char *mask, *typed, *display, *text;
        bool complete;
    } cases[] = {
        {"99-999;1;*", "", "**-***", "-", true},
        {"99-999;1;*", "44100", "44-100", "44-100", true},
        {"99-999;1;*", "44", "44-***", "44-", true},
        {"00/00", "1", "1_/__", "1/", false},
        {"\\A-00;0; ", "12", "A-12", "A-12", true},
        {">LL", "ab", "AB", "AB", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        QLineEdit edit;
        edit.setInputMask(ui::editMask(QString::fromUtf8(c.mask)));
        edit.show();
        edit.setFocus();
        // Typing starts at the caret, so it is put at the beginning first; false moves it without
        // selecting.
        edit.home(false);
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.display));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit.hasAcceptableInput(), c.complete);
    }
}

TEST(Masks, FilterAppliesRulesToTypedKeys)
{
    QLineEdit edit;
    edit.show();
    ui::setAmountEdit(&edit);
    QSignalSpy edited(&edit, &QLineEdit::textEdited);

    // Traced key by key: the minus, 1 and 2 go in, x is refused, the point is written as a comma,
    // 5 goes in, a is refused, 6 is the second decimal and 7 would be a third. That leaves
    // "-12,56".
    QTest::keyClicks(&edit, QStringLiteral("-12x.5a67"));
    EXPECT_EQ(edit.text(), QStringLiteral("-12,56"));
    EXPECT_GT(edited.count(), 0); // the rule's own change counts as typed
    // A Decimal is given as its digits and the number of decimals among them, so -1256 with 2 is
    // -12.56.
    EXPECT_EQ(ui::amountValue(&edit), sys::Decimal(-1256, 2));

    // Keys the rule does not see still work: Backspace through the rule, Home and Ctrl+A around it.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("-12,5"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("12,5"));
    // With Ctrl held, A is a command and not a letter, so the rule has to let it by. The 7 then
    // replaces the whole selected text.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_EQ(edit.text(), QStringLiteral("7"));

    // Undo takes back a change the rule made.
    QTest::keyClicks(&edit, QStringLiteral("."));
    EXPECT_EQ(edit.text(), QStringLiteral("7,"));
    // The comma was put in by the rule, not by the edit, so it must have been made as an undoable
    // change. Setting the whole text with setText() would have cleared the undo history.
    edit.undo();
    EXPECT_EQ(edit.text(), QStringLiteral("7"));

    // 0.5 has one decimal, but an amount is written with two.
    ui::setAmountValue(&edit, sys::Decimal(5, 1));
    EXPECT_EQ(edit.text(), QStringLiteral("0,50"));
    edit.setText(QStringLiteral("1 234.5"));
    // Reading is more lenient than typing: the space between thousands is skipped and a point
    // serves as the separator, giving 1234.50.
    EXPECT_EQ(ui::amountValue(&edit), sys::Decimal(123450, 2));
    edit.setText(QStringLiteral("-"));
    // A minus alone has to be allowed while typing, since every negative amount begins with it,
    // but it is no value yet.
    EXPECT_FALSE(ui::amountValue(&edit).has_value());
}

TEST(Masks, RemovedRuleLeavesTheEditAlone)
{
    QLineEdit edit;
    edit.show();
    ui::setNumberEdit(&edit, ui::NumberRule{0, false, ','});
    QTest::keyClicks(&edit, QStringLiteral("1a2"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    // From here on the letter that was refused a moment ago goes in, and the text already there is
    // kept.
    ui::removeKeyRule(&edit);
    QTest::keyClicks(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("12b"));
}

TEST(Masks, ExitRuleRunsWhenTheEditIsLeft)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *other = new QLineEdit(&form);
    form.show();
    const ui::TemplateRule date{QStringLiteral("**-**-****"), QLatin1Char('*')};
    // Starts from the bare pattern, which is what the exit rule recognises as nothing typed.
    edit->setText(date.pattern);
    // One function handles each key and the other gives the text to hold when the edit is left.
    // Both copy date, because the edit belongs to form, which is destroyed after that local
    // variable.
    ui::installKeyRule(
        edit, [date](const KeyInput &in) { return ui::templateKey(in, date); },
        [date](const QString &text) {
            // An untouched field stays empty on leaving. The default date only completes one that
            // was begun.
            return ui::templateEmpty(date, text) ? text : ui::fillTemplate(date, text, QStringLiteral("03-03-2011"));
        });
    // The exit rule runs on the loss of focus, and widgets gain and lose focus only inside an
    // active window.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("15"));
    EXPECT_EQ(edit->text(), QStringLiteral("15-**-****"));
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("15-03-2011"));
}

TEST(Masks, DateEditFollowsTheFormat)
{
    // The format is shared by the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which go on after a failure; an ASSERT would return before the
    // restoring line.
    const QString saved = sys::shortDateFormat();
    sys::setShortDateFormat(QStringLiteral("dd-mm-yyyy"));
    QLineEdit edit;
    edit.show();
    // Called without a format, it takes the one just set and puts the blank template into the
    // edit.
    ui::setDateEdit(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("__-__-____"));
    EXPECT_FALSE(ui::dateValue(&edit).has_value());
    // The a is refused and the separators are stepped over, so eight digits fill the date. The
    // format puts the day first, which makes 12-05 the twelfth of May.
    QTest::keyClicks(&edit, QStringLiteral("1205a2010"));
    EXPECT_EQ(edit.text(), QStringLiteral("12-05-2010"));
    EXPECT_EQ(ui::dateValue(&edit), QDate(2010, 5, 12));
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.text(), QStringLiteral("12-05-2010")); // full: nothing more goes in

    // All places are filled, but February has no 31st day, so there is no value: a complete
    // template is not enough.
    edit.setText(QStringLiteral("31-02-2010"));
    EXPECT_FALSE(ui::dateValue(&edit).has_value());

    // A second call replaces the earlier rule and its template, and the value is now written and
    // read in the new format.
    ui::setDateEdit(&edit, QStringLiteral("yyyy-mm-dd"));
    ui::setDateValue(&edit, QDate(2011, 3, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("2011-03-05"));
    EXPECT_EQ(ui::dateValue(&edit), QDate(2011, 3, 5));
    // An invalid QDate stands for no date and brings back the blank template.
    ui::setDateValue(&edit, QDate());
    EXPECT_EQ(edit.text(), QStringLiteral("____-__-__"));
    sys::setShortDateFormat(saved);
}

// A price field holds what its NUMERIC(15,2) column holds: typing a sixteen-digit price stops at
// thirteen digits with one message naming the limit, the decimals go on; a longer number pasted
// is named when the field is left and is no value of it.
TEST(Masks, ADecimalEditRefusesDigitsItsColumnCannotHoldAndSaysItsLimit)
{
    // Set up before the first key so that the messages are recorded and answered instead of
    // waiting for a user.
    testenv::Responder boxes;
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *other = new QLineEdit(&form);
    // Two decimals, no minus and thirteen digits before the comma.
    ui::setDecimalEdit(edit, 2, false, 13);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    // The fourteenth, fifteenth and sixteenth keys are each refused with a message of their own,
    // hence three texts below.
    QTest::keyClicks(edit, QStringLiteral("1234567890123456"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890123"));
    ASSERT_EQ(boxes.texts().size(), 3) << "one for each refused digit";
    EXPECT_EQ(boxes.texts().front(),
              QStringLiteral("Liczba w tym polu może mieć najwyżej 13 cyfr przed przecinkiem: największa to 9 999 999 999 999,99."));
    // The comma and the decimals are not counted among the thirteen digits, so a field that
    // refused the last three keys still takes these.
    QTest::keyClicks(edit, QStringLiteral(",45"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890123,45"));
    EXPECT_EQ(ui::decimalValue(edit, 2), sys::Decimal::parse(QStringLiteral("1234567890123.45")));
    // Forgets the three messages so that the next comparison sees only the one given on leaving.
    boxes.clear();
    // setText() does not pass through the key rule, so fourteen digits get in, as they would from
    // a paste. The check on leaving is what notices them.
    edit->setText(QStringLiteral("12345678901234"));
    other->setFocus();
    // Runs what the change of focus may have queued before the messages are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{ui::numberLimitText(13, 2)});
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901234")) << "kept for the user to mend";
    // The text stays in the field, but a number its column cannot hold is not handed on as a
    // value.
    EXPECT_EQ(ui::decimalValue(edit, 2), std::nullopt);
    // The largest number is built from both arguments: eleven nines in groups of three, then three
    // decimals.
    EXPECT_EQ(ui::numberLimitText(11, 3), QStringLiteral("Liczba w tym polu może mieć najwyżej 11 cyfr przed przecinkiem: największa to 99 999 999 999,999."));
    // Polish takes "cyfry" after 3 but "cyfr" after 11 and 13, so the noun has to follow the
    // number.
    EXPECT_EQ(ui::numberLimitText(3, 2), QStringLiteral("Liczba w tym polu może mieć najwyżej 3 cyfry przed przecinkiem: największa to 999,99."));
}
