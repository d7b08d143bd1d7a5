/*
 * Checks and rewrites what is typed into line edits that hold numbers, amounts and dates. A
 * KeyRuleFilter attached to the edit turns a key press into a KeyInput, hands it to the edit's
 * rule and acts on the KeyOutcome by replacing the text, passing the key on or consuming it. An
 * optional exit rule gets the text when focus leaves and may write it out in full. Date formats
 * and digit limits are kept as dynamic properties on the edit, where the value functions find
 * them. Pasted or programmatically set text bypasses the key rules, so decimalValue and dateValue
 * check it again.
 */
#include "masks.h"

#include <QStringList>

#include "dateedit.h"
#include "messagebox.h"

#include <sys/formats.h>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace ui {

// Either mark is enough, so an input built with only the character set works like one from a real
// key press. Delete has no such second mark, because its character is null.
bool KeyInput::isBackspace() const
{
    return key == Qt::Key_Backspace || ch == QLatin1Char('\b');
}

bool KeyInput::isDelete() const
{
    return key == Qt::Key_Delete;
}

// A preview for rules to check. Its result has both the changed text and accepted set, so a rule
// must not return it as it is: keyPress would put the text in and then let the edit process the
// same key again.
KeyOutcome applyKey(const KeyInput &in)
{
    QString t = in.text;
    // Out-of-range positions are pulled into the text, since QString::insert past the end would
    // pad the gap with spaces.
    int caret = std::clamp(in.caret, 0, int(t.size()));
    // With a selection, Backspace and Delete remove just the selected part, and a character takes
    // its place: "1234" with "23" selected and '9' typed gives "194" with the caret at 2.
    if (in.hasSelection()) {
        const int start = std::clamp(in.selectionStart, 0, int(t.size()));
        const int len = std::clamp(in.selectionLength, 0, int(t.size()) - start);
        t.remove(start, len);
        caret = start;
        if (!in.isBackspace() && !in.isDelete() && !in.ch.isNull()) {
            t.insert(caret, in.ch);
            ++caret;
        }
        return {t, caret, true};
    }
    if (in.isBackspace()) {
        if (caret > 0) {
            t.remove(caret - 1, 1);
            --caret;
        }
    } else if (in.isDelete()) {
        if (caret < t.size())
            t.remove(caret, 1);
    } else if (!in.ch.isNull()) {
        t.insert(caret, in.ch);
        ++caret;
    }
    return {t, caret, true};
}

// ---- numbers

namespace {

// Judges the whole text, not the last character, and lets unfinished numbers through: "", "-" and
// "12," all match, because typing has to pass through them. The minus can stand only at the front,
// and there can be one separator at most.
bool validNumberText(const QString &text, const NumberRule &rule)
{
    static const QRegularExpression shape(QStringLiteral("^(-?)(\\d*)(?:([.,])(\\d*))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    if (!m.captured(1).isEmpty() && !rule.allowNegative)
        return false;
    // Negative limits mean no limit, here and for the decimals below.
    if (rule.integerDigits >= 0 && m.capturedLength(2) > rule.integerDigits)
        return false;
    if (m.capturedLength(3) > 0) {
        // With no decimals allowed the separator itself is refused, not just the digits after it.
        if (rule.decimals == 0)
            return false;
        if (rule.decimals > 0 && m.capturedLength(4) > rule.decimals)
            return false;
    }
    return true;
}

} // namespace

KeyOutcome numberKey(const KeyInput &in, const NumberRule &rule)
{
    // Deletions go to the edit without a look at what they leave.
    if (in.isBackspace() || in.isDelete())
        return KeyOutcome::accept(in);
    const bool separator = in.ch == QLatin1Char('.') || in.ch == QLatin1Char(',');
    if (!in.isDigit() && !separator && in.ch != QLatin1Char('-'))
        return KeyOutcome::reject(in);

    KeyInput typed = in;
    // The preview is made with the rule's separator, so its text can be put into the edit
    // directly. A '.' typed after "12" under a comma rule comes back as the replacement "12,",
    // while a typed ',' is accepted and inserted by the edit.
    if (separator)
        typed.ch = rule.separator;
    const KeyOutcome result = applyKey(typed);
    if (!validNumberText(result.text, rule))
        return KeyOutcome::reject(in);
    if (separator && in.ch != rule.separator)
        return KeyOutcome::replace(result.text, result.caret); // written as the rule's separator
    return KeyOutcome::accept(in);
}

// ---- templates

QString overlayTemplate(const TemplateRule &rule, const QString &text)
{
    QString t = rule.pattern;
    const int n = std::min(t.size(), text.size());
    for (int i = 0; i < n; ++i) {
        // Text is matched by position, so whatever stands at a literal's place is dropped: "12.3"
        // over "__-__" gives "12-3_". Text beyond the pattern is ignored.
        if (rule.pattern.at(i) == rule.slot)
            t[i] = text.at(i);
    }
    return t;
}

QString fillTemplate(const TemplateRule &rule, const QString &text, const QString &filler)
{
    QString t = overlayTemplate(rule, text);
    for (int i = 0; i < t.size(); ++i) {
        // A filler shorter than the pattern leaves the slots beyond its end empty.
        if (rule.pattern.at(i) == rule.slot && t.at(i) == rule.slot && i < filler.size())
            t[i] = filler.at(i);
    }
    return t;
}

bool templateEmpty(const TemplateRule &rule, const QString &text)
{
    return overlayTemplate(rule, text) == rule.pattern;
}

// Complete means that no slot is empty, not that the slots hold digits or a sensible value;
// dateValue leaves that to the parser.
bool templateComplete(const TemplateRule &rule, const QString &text)
{
    if (text.size() < rule.pattern.size())
        return false;
    const QString t = overlayTemplate(rule, text);
    for (int i = 0; i < t.size(); ++i) {
        if (rule.pattern.at(i) == rule.slot && t.at(i) == rule.slot)
            return false;
    }
    return true;
}

// Apart from the refusals, every outcome is a replacement, so the edit never inserts or deletes by
// itself and the text keeps the pattern's length and literals. Digits are overwritten in place;
// nothing shifts left or right.
KeyOutcome templateKey(const KeyInput &in, const TemplateRule &rule)
{
    const bool erase = in.isBackspace() || in.isDelete();
    if (!erase && !in.isDigit())
        return KeyOutcome::reject(in);

    const QString &p = rule.pattern;
    const int n = int(p.size());
    auto isSlot = [&](int i) { return i >= 0 && i < n && p.at(i) == rule.slot; };
    // Also brings text that did not come from this rule back into the template's shape before the
    // key is applied.
    QString t = overlayTemplate(rule, in.text);
    int caret = std::clamp(in.caret, 0, n);

    if (in.hasSelection()) {
        const int start = std::clamp(in.selectionStart, 0, n);
        const int end = std::clamp(in.selectionStart + in.selectionLength, 0, n);
        // Only slots are emptied, so literals inside the selection survive. A typed digit then
        // carries on below from the start of the selection.
        for (int i = start; i < end; ++i) {
            if (isSlot(i))
                t[i] = rule.slot;
        }
        caret = start;
        if (erase)
            return KeyOutcome::replace(t, caret);
    } else if (in.isBackspace()) {
        // Steps back over literals to the nearest slot and leaves the caret on it: in "12-3_" with
        // the caret at 3, Backspace skips the '-' and gives "1_-3_" with the caret at 1.
        int pos = caret - 1;
        while (pos >= 0 && !isSlot(pos))
            --pos;
        if (pos < 0)
            return KeyOutcome::replace(t, caret);
        t[pos] = rule.slot;
        return KeyOutcome::replace(t, pos);
    } else if (in.isDelete()) {
        // Delete skips literals forwards in the same way, but the caret stays where it was, so
        // repeated presses on an emptied slot change nothing more.
        int pos = caret;
        while (pos < n && !isSlot(pos))
            ++pos;
        if (pos < n)
            t[pos] = rule.slot;
        return KeyOutcome::replace(t, caret);
    }

    int pos = caret;
    while (pos < n && !isSlot(pos))
        ++pos;
    if (pos >= n)
        return KeyOutcome::replace(t, caret); // no room left: the digit is dropped
    t[pos] = in.ch;
    caret = pos + 1;
    // The caret moves on past literals, so it already stands at the next slot: a second digit
    // typed into "1_-__" leaves it at 3, behind the '-'.
    while (caret < n && !isSlot(caret))
        ++caret;
    return KeyOutcome::replace(t, caret);
}

// ---- dates

namespace {

// One piece of a date format: either a field with its width or a single literal character.
struct DatePart {
    QChar field; // 'd', 'm', 'y', or null for a literal
    int width = 0;
    QString literal;
};

// Splits a format into fields and literals. dateTemplate and setDateValue both build on this list,
// which keeps the written digits on the template's slots.
QList<DatePart> dateParts(const QString &format)
{
    QList<DatePart> parts;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) {
            int j = i;
            while (j < format.size() && format.at(j).toLower() == c)
                ++j;
            const int run = j - i;
            DatePart part;
            part.field = c;
            // Widths are fixed whatever the length of the run, because a template cannot grow:
            // "d.m.yyyy" gets two places each for day and month. A year has two places only when
            // written as exactly "yy", otherwise four.
            part.width = c == QLatin1Char('y') ? (run == 2 ? 2 : 4) : 2;
            parts.append(part);
            i = j;
        } else {
            DatePart part;
            part.literal = c == QLatin1Char('/') ? QString(sys::dateSeparator()) : QString(format.at(i));
            parts.append(part);
            ++i;
        }
    }
    return parts;
}

const char *const kFormatProperty = "kelmDateFormat";

QString effectiveFormat(const QLineEdit *edit)
{
    // An edit without the property and one with an empty format both end up with the short date
    // format, looked up at each call.
    const QString f = edit->property(kFormatProperty).toString();
    return f.isEmpty() ? sys::shortDateFormat() : f;
}

} // namespace

// Translates character by character. '0' and '9' change places, since in Qt '9' is the required
// digit and '0' the optional one: "99-999;1;*" becomes "00-000;*". The middle section is not read.
QString editMask(const QString &mask)
{
    const QStringList sections = mask.split(QLatin1Char(';'));
    const QString blank = sections.size() > 2 && !sections.at(2).isEmpty() ? sections.at(2).left(1) : QStringLiteral("_");
    static const QString kQtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString out;
    const QString &m = sections.at(0);
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        switch (c.unicode()) {
        case '0': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        case 'c': out += QLatin1Char('x'); break;
        case '#': out += QLatin1Char('#'); break;
        case '>':
        case '<':
            // "<>" ends case conversion, which Qt writes as '!'. Both characters are consumed
            // together, or the '>' would switch to upper case.
            if (i + 1 < m.size() && c == QLatin1Char('<') && m.at(i + 1) == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += c;
            }
            break;
        case '\\':
            // The escaped character is escaped for Qt too, whether it needs it or not. A backslash
            // at the very end has nothing to escape and is dropped.
            if (i + 1 < m.size()) {
                ++i;
                out += QLatin1Char('\\');
                out += m.at(i);
            }
            break;
        default:
            // Characters that are plain literals in the source mask but have a meaning in Qt's,
            // such as 'H' or 'N', must be escaped to stay literals.
            if (kQtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QLatin1Char(';') + blank;
}

TemplateRule dateTemplate(const QString &format, QChar slot)
{
    TemplateRule rule;
    rule.slot = slot;
    for (const DatePart &part : dateParts(format))
        rule.pattern += part.field.isNull() ? part.literal : QString(part.width, slot);
    return rule;
}

// ---- the event filter

namespace {

// Holds the rules for one line edit. The edit is its parent, so the filter and the rules in it go
// when the edit does.
class KeyRuleFilter : public QObject {
public:
    KeyRuleFilter(QLineEdit *edit, KeyRule rule, ExitRule exitRule)
        : QObject(edit), m_rule(std::move(rule)), m_exit(std::move(exitRule))
    {
        // findFilter recognises the filter by this name alone and casts without a further check,
        // so no other child of the edit may carry it.
        setObjectName(QStringLiteral("kelmKeyRule"));
    }

    static void applyAsTyped(QLineEdit *edit, const QString &text, int caret)
    {
        // Replacing the whole text also fits an edit whose maximum length is already used up, as
        // with a date template, where inserting one more character would not.
        if (edit->text() != text) {
            // Through the edit's own editing, so the change is undoable and signals textEdited.
            edit->selectAll();
            if (text.isEmpty())
                edit->del();
            else
                edit->insert(text);
        }
        // Set last, because insert leaves the caret at the end of the new text.
        edit->setCursorPosition(caret);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(obj);
        if (!edit)
            return false;
        if (event->type() == QEvent::KeyPress)
            return keyPress(edit, static_cast<QKeyEvent *>(event));
        // The filter runs before the edit handles the event, so the edit's own focus-out handling
        // already finds the rewritten text. The reason for losing focus is not looked at.
        if (event->type() == QEvent::FocusOut && m_exit && !edit->isReadOnly()) {
            const QString changed = m_exit(edit->text());
            if (changed != edit->text())
                applyAsTyped(edit, changed, int(changed.size()));
        }
        return false;
    }

private:
    bool keyPress(QLineEdit *edit, QKeyEvent *ke)
    {
        if (!m_rule || edit->isReadOnly())
            return false;
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        KeyInput in;
        in.key = ke->key();
        // Backspace and Delete are picked out first, because the text they report is not printable
        // and the test below would pass them on without asking the rule.
        if (in.key == Qt::Key_Backspace) {
            in.ch = QLatin1Char('\b');
        } else if (in.key == Qt::Key_Delete) {
            in.ch = QChar();
        } else {
            const QString t = ke->text();
            if (t.isEmpty() || !t.at(0).isPrint())
                return false;
            in.ch = t.at(0);
        }
        in.text = edit->text();
        in.caret = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            in.selectionStart = edit->selectionStart();
            in.selectionLength = int(edit->selectedText().size());
        }
        // A rule may open a message box, as setDecimalEdit's does, and the edit can be destroyed
        // while that runs. The key then counts as handled, so that it is not delivered to an edit
        // that is gone.
        QPointer<QLineEdit> guard(edit);
        const KeyOutcome out = m_rule(in);
        if (!guard)
            return true;
        // An accepted or refused key comes back with text and caret unchanged, so the edit is left
        // alone here and keeps its selection.
        if (out.text != in.text || out.caret != in.caret)
            applyAsTyped(edit, out.text, out.caret);
        return !out.accepted;
    }

    KeyRule m_rule;
    ExitRule m_exit;
};

KeyRuleFilter *findFilter(QLineEdit *edit)
{
    for (QObject *child : edit->children()) {
        if (child->objectName() == QLatin1String("kelmKeyRule"))
            return static_cast<KeyRuleFilter *>(child);
    }
    return nullptr;
}

} // namespace

// The filter is deleted at once together with its rules, so a rule must not call this, or
// installKeyRule, on its own edit while it runs.
void removeKeyRule(QLineEdit *edit)
{
    if (!edit)
        return;
    if (KeyRuleFilter *f = findFilter(edit)) {
        edit->removeEventFilter(f);
        delete f;
    }
}

bool hasKeyRule(const QLineEdit *edit)
{
    return edit && findFilter(const_cast<QLineEdit *>(edit));
}

void installKeyRule(QLineEdit *edit, KeyRule rule, ExitRule exitRule)
{
    if (!edit)
        return;
    // Without this an earlier filter would stay active beside the new one, and both would handle
    // the same key.
    removeKeyRule(edit);
    auto *f = new KeyRuleFilter(edit, std::move(rule), std::move(exitRule));
    edit->installEventFilter(f);
}

void setNumberEdit(QLineEdit *edit, const NumberRule &rule)
{
    installKeyRule(edit, [rule](const KeyInput &in) { return numberKey(in, rule); });
}

void setAmountEdit(QLineEdit *edit, int scale)
{
    NumberRule rule;
    rule.decimals = scale;
    rule.allowNegative = true;
    rule.separator = QLatin1Char(',');
    setNumberEdit(edit, rule);
}

std::optional<sys::Decimal> amountValue(const QLineEdit *edit, int scale)
{
    if (!edit)
        return std::nullopt;
    return sys::parseAmount(edit->text(), scale);
}

// Goes through setText, which bypasses the key rule, does not emit textEdited and clears the undo
// history.
void setAmountValue(QLineEdit *edit, const sys::Decimal &value, int scale)
{
    if (edit)
        edit->setText(value.rescaled(scale).toString(QLatin1Char(',')));
}

QString polishNumber(const sys::Decimal &value, int scale)
{
    return value.rescaled(scale).toString(QLatin1Char(','));
}

namespace {

// Reads grouped numbers with either separator: "1 234,5" is parsed as "1234.5". Both the plain and
// the no-break blank are taken out.
std::optional<sys::Decimal> decimalFromText(QString t, int scale)
{
    t = t.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    const auto d = sys::Decimal::parse(t);
    // The test below goes to the column's scale and back and compares. At scale 2, 1,234 returns
    // as 1,230 and is refused, while 1,230 returns unchanged and is kept.
    if (!d)
        return std::nullopt;
    // A value with more decimals than the column keeps is no value of it: refused, not rounded.
    if (d->scale() > scale && d->rescaled(scale).rescaled(d->scale()).mantissa() != d->mantissa())
        return std::nullopt;
    return sys::parseAmount(t, scale);
}

const char *const kIntegerDigitsProperty = "kelmIntegerDigits";

// The digits before the separator of a number as typed ("-1 234,5" has 4), as the key rule
// counts them.
int integerDigitsOf(const QString &text)
{
    int n = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            break;
        // Leading zeros count too, as they do in validNumberText: "007" uses three places.
        if (c.isDigit())
            ++n;
    }
    return n;
}

// The limit comes from the edit's property, so decimalValue applies the same one as the key rule.
// An edit without the property, or with a negative limit, has none.
bool beyondLimit(const QLineEdit *edit, const QString &text)
{
    const QVariant limit = edit->property(kIntegerDigitsProperty);
    return limit.isValid() && limit.toInt() >= 0 && integerDigitsOf(text) > limit.toInt();
}

} // namespace

QString numberLimitText(int integerDigits, int scale)
{
    return QStringLiteral("Liczba w tym polu może mieć najwyżej %1 przed przecinkiem: największa to %2.")
        .arg(sys::countOf(integerDigits, QStringLiteral("cyfrę"), QStringLiteral("cyfry"), QStringLiteral("cyfr")),
             largestNumberText(integerDigits, scale));
}

QString largestNumberText(int integerDigits, int scale)
{
    QString largest;
    for (int i = 0; i < integerDigits; ++i) {
        // A blank goes in wherever the number of digits still to come is a multiple of three: with
        // four digits that is after the first, giving "9 999". No digits at all give "0", so 0 and
        // 2 make "0,99".
        if (i > 0 && (integerDigits - i) % 3 == 0)
            largest += QLatin1Char(' ');
        largest += QLatin1Char('9');
    }
    if (largest.isEmpty())
        largest = QStringLiteral("0");
    if (scale > 0)
        largest += QLatin1Char(',') + QString(scale, QLatin1Char('9'));
    return largest;
}

std::optional<sys::Decimal> decimalValue(const QLineEdit *edit, int scale)
{
    if (!edit || beyondLimit(edit, edit->text()))
        return std::nullopt;
    return decimalFromText(edit->text(), scale);
}

void setDecimalValue(QLineEdit *edit, const sys::Decimal &value, int scale)
{
    if (edit)
        edit->setText(polishNumber(value, scale));
}

void setDecimalEdit(QLineEdit *edit, int scale, bool allowNegative, int integerDigits)
{
    if (!edit)
        return;
    NumberRule rule;
    rule.decimals = scale;
    rule.allowNegative = allowNegative;
    rule.separator = QLatin1Char(',');
    rule.integerDigits = integerDigits;
    edit->setProperty(kIntegerDigitsProperty, integerDigits);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The rules and the delayed message hold the edit weakly, since the message may be due after
    // the edit is gone.
    QPointer<QLineEdit> guard(edit);
    const auto tell = [guard, integerDigits, scale] {
        if (guard)
            MessageBox::show(guard->window(), QStringLiteral("Uwaga"), numberLimitText(integerDigits, scale), MessageBox::Icon::Warning);
    };
    installKeyRule(
        edit,
        [rule, tell](const KeyInput &in) {
            const KeyOutcome out = numberKey(in, rule);
            if (!out.accepted && rule.integerDigits >= 0) {
                // The key is tried again without the digit limit to find out why it was refused.
                // With four digits allowed, a '5' after "1234" passes the second time and brings
                // the message; a letter fails both times and stays silent. A typed point is
                // unaccepted in both tries, being written as a comma, so it brings no message
                // either.
                NumberRule unlimited = rule;
                unlimited.integerDigits = -1;
                // Refused only for the digits before the comma: the user is told the limit.
                if (numberKey(in, unlimited).accepted)
                    tell();
            }
            return out;
        },
        [scale, integerDigits, tell, guard](const QString &t) {
            if (integerDigits >= 0 && guard && beyondLimit(guard, t)) {
                // A longer number pasted: said once the focus has gone where it was going.
                QTimer::singleShot(0, guard, tell);
                return t;
            }
            // Text that is no number of this scale, such as a lone "-", stays as typed;
            // decimalValue then returns nothing for it.
            const auto d = decimalFromText(t, scale);
            return d ? polishNumber(*d, scale) : t;
        });
}

void setDateEdit(QLineEdit *edit, const QString &format)
{
    if (!edit)
        return;
    // Must come before effectiveFormat, which reads this property, as do dateValue and
    // setDateValue later.
    edit->setProperty(kFormatProperty, format);
    const TemplateRule rule = dateTemplate(effectiveFormat(edit));
    edit->setMaxLength(int(rule.pattern.size()));
    edit->setText(rule.pattern);
    edit->setCursorPosition(0);
    installKeyRule(edit, [rule](const KeyInput &in) { return templateKey(in, rule); });
}

std::optional<QDate> dateValue(const QLineEdit *edit)
{
    if (!edit)
        return std::nullopt;
    const QString format = effectiveFormat(edit);
    const TemplateRule rule = dateTemplate(format);
    // Half-filled text such as "12-__-2024" never reaches the parser.
    if (!templateComplete(rule, edit->text()))
        return std::nullopt;
    return sys::parseDate(edit->text(), format);
}

void setDateValue(QLineEdit *edit, const QDate &date)
{
    if (!edit)
        return;
    const QString format = effectiveFormat(edit);
    if (!date.isValid()) {
        edit->setText(dateTemplate(format).pattern);
        edit->setCursorPosition(0);
        return;
    }
    QString text;
    for (const DatePart &part : dateParts(format)) {
        if (part.field.isNull()) {
            text += part.literal;
            continue;
        }
        int v = part.field == QLatin1Char('d') ? date.day()
              : part.field == QLatin1Char('m') ? date.month()
                                               : date.year();
        // Fields are padded with zeros to the slot width: 2005 becomes "05" in a two-digit year
        // and "2005" in a four-digit one.
        if (part.field == QLatin1Char('y') && part.width == 2)
            v %= 100;
        text += QStringLiteral("%1").arg(v, part.width, 10, QLatin1Char('0'));
    }
    edit->setText(text);
}

// Builds the entry from its end, so the caret's position and a partial selection play no part,
// except that Backspace and Delete are left to the edit.
KeyOutcome typedDateKey(const KeyInput &in, const QString &format)
{
    const QString f = format.isEmpty() ? sys::shortDateFormat() : format;
    if (in.isBackspace() || in.isDelete())
        return KeyOutcome::accept(in);
    if (in.ch.isNull())
        return KeyOutcome::reject(in);
    // A whole date shown, or all of the text selected, is typed over; otherwise the typing goes on
    // at its end.
    const bool over = (in.hasSelection() && in.selectionLength >= in.text.size())
                   || (dateEntryComplete(in.text, f) && sys::parseDate(in.text, f).has_value())
                   || in.text.trimmed().isEmpty();
    const QString entry = over ? QString() : in.text;
    const QString next = dateEntryAdd(entry, in.ch, f);
    // Null from dateEntryAdd is the sign that the character does not fit.
    if (next.isNull()) {
        // A digit that no date has there (a 32nd day, a 13th month) stays as typed, so that the
        // field refuses the date in words instead of it becoming another one.
        if (in.ch.isDigit() && in.ch.unicode() < 128 && !dateEntryComplete(entry, f))
            return KeyOutcome::replace(entry + in.ch, int(entry.size()) + 1);
        return KeyOutcome::reject(in);
    }
    return KeyOutcome::replace(next, int(next.size()));
}

QString typedDateExit(const QString &text, const QString &format, const QDate &today)
{
    const QString f = format.isEmpty() ? sys::shortDateFormat() : format;
    // Text that can already be read is returned untouched, not reformatted; only what is left goes
    // to dateEntryValue.
    if (text.trimmed().isEmpty() || sys::parseDate(text, f) || sys::parseDateTime(text))
        return text;
    const std::optional<QDate> d = dateEntryValue(text, f, today);
    return d ? sys::formatDate(f, *d) : text;
}

void setTypedDateEdit(QLineEdit *edit, const QString &format)
{
    installKeyRule(edit, [format](const KeyInput &in) { return typedDateKey(in, format); },
                   [format](const QString &t) { return typedDateExit(t, format, QDate::currentDate()); });
}

} // namespace ui
