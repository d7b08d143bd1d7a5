#pragma once
// Entry helpers for numbers, amounts and dates in line edits. The rules are pure functions
// from the edit's state and the key to the new state, so windows can combine and test them;
// installKeyRule applies a rule to a QLineEdit through an event filter.
//
// A rule sees the keys that change text: printable characters, Backspace and Delete. Enter,
// Escape, Tab, navigation keys and shortcuts (Ctrl/Alt) always go on to the edit and the window.

#include <sys/decimal.h>

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace ui {

struct KeyInput {
    QString text;
    int caret = 0;
    int selectionStart = -1; // -1: nothing selected
    int selectionLength = 0;
    QChar ch;                // the typed character; '\b' for Backspace; null for Delete
    int key = 0;             // Qt::Key of the press

    bool hasSelection() const { return selectionStart >= 0 && selectionLength > 0; }
    bool isBackspace() const;
    bool isDelete() const;
    bool isDigit() const { return ch.isDigit() && ch.unicode() < 128; }
};

// The edit's new text and caret; `accepted` lets the key go on to the edit afterwards
// (which then inserts or deletes as it normally does), otherwise the key is consumed.
struct KeyOutcome {
    QString text;
    int caret = 0;
    bool accepted = false;

    static KeyOutcome accept(const KeyInput &in) { return {in.text, in.caret, true}; }
    static KeyOutcome reject(const KeyInput &in) { return {in.text, in.caret, false}; }
    static KeyOutcome replace(const QString &text, int caret) { return {text, caret, false}; }
    bool operator==(const KeyOutcome &o) const
    { return text == o.text && caret == o.caret && accepted == o.accepted; }
};

using KeyRule = std::function<KeyOutcome(const KeyInput &)>;
// Text to put into the edit when the user leaves it (the text itself for no change).
using ExitRule = std::function<QString(const QString &)>;

// What the edit would hold if it processed the key itself (selection replaced, Backspace and
// Delete applied): lets a rule check the result before accepting.
KeyOutcome applyKey(const KeyInput &in);

// Numbers: digits, an optional decimal separator and an optional leading minus.
struct NumberRule {
    int decimals = 2;                      // digits allowed after the separator; 0: whole numbers; -1: any
    bool allowNegative = true;
    QChar separator = QLatin1Char(',');    // what a typed '.' or ',' is written as
    int integerDigits = -1;                // digits allowed before the separator; -1: any
};
KeyOutcome numberKey(const KeyInput &in, const NumberRule &rule);

// Fixed templates such as "__-__-____": `pattern` holds `slot` where a digit goes and literal
// characters elsewhere. Digits overwrite the slot at (or after) the caret, jumping over
// literals; Backspace empties the slot before the caret, Delete the one at it; a selection is
// emptied first. Other characters are refused.
struct TemplateRule {
    QString pattern;
    QChar slot = QLatin1Char('_');
};
KeyOutcome templateKey(const KeyInput &in, const TemplateRule &rule);
// The template overwritten place by place with `text` as far as it reaches, literals kept.
QString overlayTemplate(const TemplateRule &rule, const QString &text);
// Every empty slot replaced by the character at the same place of `filler`.
QString fillTemplate(const TemplateRule &rule, const QString &text, const QString &filler);
bool templateEmpty(const TemplateRule &rule, const QString &text);
bool templateComplete(const TemplateRule &rule, const QString &text);

// The template of a date format ("dd/mm/yyyy" -> "__/__/____"); the separator '/' becomes
// the process's date separator.
TemplateRule dateTemplate(const QString &format, QChar slot = QLatin1Char('_'));

// An edit mask as the forms write it ("99-999;1;*": 0 a digit that must be typed, 9 one that
// may be, L/l a letter, A/a a letter or digit, C/c any character, each required or optional;
// > and < the case; \ takes the next character as it stands; after the first ';' whether the
// literals are kept with the text, after the second the blank character, '_' when none) in
// QLineEdit's notation. QLineEdit keeps the literals in its text in any case.
QString editMask(const QString &mask);

// Attaches a rule (and optionally a rule for leaving) to a line edit, replacing one attached
// before. Changes made by a rule count as typed (textEdited is emitted, undo works).
void installKeyRule(QLineEdit *edit, KeyRule rule, ExitRule exitRule = {});
void removeKeyRule(QLineEdit *edit);
bool hasKeyRule(const QLineEdit *edit);

// Whole or decimal numbers.
void setNumberEdit(QLineEdit *edit, const NumberRule &rule);
// Amounts typed with a comma or a point, at most `scale` decimals.
void setAmountEdit(QLineEdit *edit, int scale = 2);
std::optional<sys::Decimal> amountValue(const QLineEdit *edit, int scale = 2);
// Writes the amount as "-1234,56" (scale decimals, comma separator).
void setAmountValue(QLineEdit *edit, const sys::Decimal &value, int scale = 2);

// Amounts and quantities as the windows show them: a comma before exactly `scale` decimals,
// no grouping ("-1234,50"); grids add the blanks between thousands through their masks.
QString polishNumber(const sys::Decimal &value, int scale);
// An edit that holds exactly what a column of that scale stores: digits, one comma (a typed
// point is written as one), at most `scale` decimals (a further one is refused, never rounded
// away), a minus where allowed, and with `integerDigits` of 0 or more at most that many digits
// before the comma: a further one is refused with a message naming the limit (numberLimitText),
// and so is a longer number pasted, when the edit is left. On leaving, what was typed is written
// in full ("12" -> "12,00").
void setDecimalEdit(QLineEdit *edit, int scale, bool allowNegative = true, int integerDigits = -1);
// What an edit of that many digits before the comma and after it says of a longer number, and
// the largest number it holds ("9 999,99").
QString numberLimitText(int integerDigits, int scale);
QString largestNumberText(int integerDigits, int scale);
// The value of such an edit (blanks between groups and either separator are read); nothing
// when empty, no number of that scale or longer than its digits before the comma.
std::optional<sys::Decimal> decimalValue(const QLineEdit *edit, int scale);
void setDecimalValue(QLineEdit *edit, const sys::Decimal &value, int scale);

// Dates in a fixed template of the given format (the short date format when empty); the edit
// starts as the empty template.
void setDateEdit(QLineEdit *edit, const QString &format = {});
// The date held by a date edit; nothing while it is incomplete or not a date.
std::optional<QDate> dateValue(const QLineEdit *edit);
void setDateValue(QLineEdit *edit, const QDate &date);

// A date typed freely into a line edit that shows dates in `format` (the short date format when
// empty), as into ui::DateEdit: digits and separators only, a complete date shown is replaced
// by the first key typed, and on leaving the edit what was typed is written out in full in the
// format (the parts left out taken from today). A text that already reads as a date and time,
// or is no date, is left as it stands for the field to judge.
KeyOutcome typedDateKey(const KeyInput &in, const QString &format);
QString typedDateExit(const QString &text, const QString &format, const QDate &today);
void setTypedDateEdit(QLineEdit *edit, const QString &format = {});

} // namespace ui
