#include "dateedit.h"

#include "accesskeys.h"
#include "application.h"
#include "fieldlink.h"
#include "messagebox.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

namespace ui {

namespace {

struct EntryFormat {
    QString order;                        // "dmy", "ymd", ...
    QChar separator = QLatin1Char('.');
    int width(int part) const { return order.at(part) == QLatin1Char('y') ? 4 : 2; }
};

EntryFormat entryFormatOf(const QString &format)
{
    EntryFormat f;
    bool separatorSeen = false;
    for (const QChar c : format) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y')) {
            if (!f.order.contains(l))
                f.order += l;
        } else if (!separatorSeen && !c.isLetter()) {
            f.separator = c;
            separatorSeen = true;
        }
    }
    if (f.order.size() != 3)
        f.order = QStringLiteral("dmy");
    return f;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(',')
        || c == QLatin1Char(' ');
}

QStringList entryParts(const QString &entry)
{
    QStringList parts{QString()};
    for (const QChar c : entry) {
        if (isSeparator(c))
            parts << QString();
        else
            parts.last() += c;
    }
    return parts;
}

// A part may be `digits`: a day is 1..31, a month 1..12, as far as typed.
bool partFits(QChar field, const QString &digits)
{
    const int v = digits.toInt();
    if (field == QLatin1Char('d'))
        return digits.size() == 1 || (v >= 1 && v <= 31);
    if (field == QLatin1Char('m'))
        return digits.size() == 1 || (v >= 1 && v <= 12);
    return true;
}

// The keys that drop a date field's calendar down: F4, Alt+Down.
bool dropsCalendar(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers m = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F4 && m == Qt::NoModifier) || (key->key() == Qt::Key_Down && m == Qt::AltModifier);
}

// The keys that take an open calendar up with the day the arrows reached: F4, Alt+Up.
bool takesCalendarUp(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers m = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F4 && m == Qt::NoModifier) || (key->key() == Qt::Key_Up && m == Qt::AltModifier);
}

// No second digit can follow: "5" is the fifth day, "2" the second month.
bool partClosed(QChar field, const QString &digits)
{
    if (digits.size() != 1)
        return false;
    const int v = digits.toInt();
    return (field == QLatin1Char('d') && v > 3) || (field == QLatin1Char('m') && v > 1);
}

} // namespace

QString dateEntryAdd(const QString &entry, QChar ch, const QString &format)
{
    const EntryFormat f = entryFormatOf(format);
    QStringList parts = entryParts(entry);
    const int last = int(parts.size()) - 1;
    if (isSeparator(ch)) {
        if (parts.last().isEmpty())
            return entry.isEmpty() ? QString() : entry; // nothing to close yet, or closed already
        if (last >= 2)
            return QString();
        return entry + f.separator;
    }
    if (!ch.isDigit() || ch.unicode() >= 128)
        return QString();
    QString next = entry;
    int part = last;
    if (parts.last().size() >= f.width(part)) {
        if (part >= 2)
            return QString();
        next += f.separator;
        ++part;
        parts << QString();
    }
    const QString digits = parts.last() + ch;
    if (!partFits(f.order.at(part), digits))
        return QString();
    next += ch;
    if ((digits.size() >= f.width(part) || partClosed(f.order.at(part), digits)) && part < 2)
        next += f.separator;
    return next;
}

bool dateEntryComplete(const QString &entry, const QString &format)
{
    const EntryFormat f = entryFormatOf(format);
    const QStringList parts = entryParts(entry);
    return parts.size() == 3 && parts.at(2).size() == f.width(2);
}

std::optional<QDate> dateEntryValue(const QString &entry, const QString &format, const QDate &fallback)
{
    const EntryFormat f = entryFormatOf(format);
    QStringList parts = entryParts(entry);
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    if (parts.isEmpty())
        return std::nullopt;
    const QDate base = fallback.isValid() ? fallback : QDate::currentDate();
    int day = -1, month = base.month(), year = base.year();
    // Parts left out are the last ones of the format: a day and month without their year.
    for (int i = 0; i < 3; ++i) {
        const QChar field = f.order.at(i);
        if (i >= parts.size()) {
            if (field == QLatin1Char('d'))
                return std::nullopt;
            continue;
        }
        const QString &p = parts.at(i);
        bool ok = false;
        int v = p.toInt(&ok);
        if (!ok || p.isEmpty())
            return std::nullopt;
        if (field == QLatin1Char('y')) {
            if (p.size() <= 2)
                v += 2000;
            else if (p.size() != 4)
                return std::nullopt;
            year = v;
        } else if (field == QLatin1Char('m')) {
            month = v;
        } else {
            day = v;
        }
    }
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString missingDateText(const QString &label, const QString &typed)
{
    const QString data = QStringLiteral("data %1 nie istnieje. Wpisz datę, która istnieje w kalendarzu.").arg(typed);
    return label.isEmpty() ? data.at(0).toUpper() + data.mid(1) : QStringLiteral("Pole „%1”: ").arg(label) + data;
}

void preparePolishCalendar(QCalendarWidget *calendar)
{
    if (!calendar)
        return;
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    calendar->setLocale(pl);
    calendar->setFirstDayOfWeek(Qt::Monday);
    keepMenuLetters(calendar);
    // The day names' column is as wide as the longest name ("niedz."), so none is elided.
    if (auto *view = calendar->findChild<QTableView *>()) {
        const QFontMetrics fm(view->horizontalHeader()->font());
        int widest = 0;
        for (int d = 1; d <= 7; ++d)
            widest = qMax(widest, fm.horizontalAdvance(pl.dayName(d, QLocale::ShortFormat)));
        const int column = widest + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 4;
        const int header = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader
                               ? 0 : view->verticalHeader()->sizeHint().width();
        calendar->setMinimumWidth(qMax(calendar->minimumWidth(), 7 * column + header + 2 * view->frameWidth() + 4));
    }
}

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent) { setUp(); }

DateEdit::DateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent) { setUp(); }

void DateEdit::setUp()
{
    setCalendarPopup(true);
    applyDateFormat(this);
    watchCalendar();
}

QString DateEdit::entryFormat() const { return displayFormat(); }

void DateEdit::showEntry()
{
    // Shown without the spin box reading it: it is no date yet.
    QLineEdit *le = lineEdit();
    const QSignalBlocker blocker(le);
    le->setText(m_entry);
    le->setCursorPosition(int(m_entry.size()));
    update();
}

void DateEdit::showDate()
{
    QLineEdit *le = lineEdit();
    const QString text = textFromDateTime(dateTime());
    if (le->text() != text) {
        const QSignalBlocker blocker(le);
        le->setText(text);
    }
}

void DateEdit::followEntry()
{
    // The date follows the typing wherever the typed part names one, so a window that reads the
    // date on a key of its own (Enter caught before the field sees it) reads what is typed.
    // A year still being typed is not the year yet ("20" of "2026").
    QString entry = m_entry;
    if (!dateEntryComplete(entry, entryFormat())) {
        const QStringList parts = entryParts(entry);
        if (parts.size() == 3)
            entry.chop(parts.at(2).size());
    }
    const std::optional<QDate> d = dateEntryValue(entry, entryFormat(), m_before);
    if (d && *d != date())
        setDate(*d);
    showEntry();
}

bool DateEdit::commitTyping()
{
    if (!m_typing)
        return true;
    m_typing = false;
    const std::optional<QDate> d = m_refused ? std::nullopt : dateEntryValue(m_entry, entryFormat(), m_before);
    const QString typed = m_typed;
    m_entry.clear();
    m_typed.clear();
    m_refused = false;
    setDate(d ? *d : m_before);
    showDate();
    // A day or month that no date has is refused in words, never rolled into another date.
    if (!d && typed.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        warning(window(), applicationCaption(), missingDateText(labelOf(this), typed));
        return false;
    }
    return true;
}

void DateEdit::dropTyping()
{
    if (!m_typing)
        return;
    m_typing = false;
    m_entry.clear();
    m_typed.clear();
    m_refused = false;
    if (date() != m_before)
        setDate(m_before);
    showDate();
}

void DateEdit::watchCalendar()
{
    QCalendarWidget *calendar = calendarWidget();
    if (!calendar)
        return;
    calendar->window()->installEventFilter(this);
    if (auto *days = calendar->findChild<QTableView *>())
        days->installEventFilter(this);
}

void DateEdit::showCalendar()
{
    commitTyping();
    if (isReadOnly())
        return;
    // The field drops its calendar down when its arrow is pressed, and only then: the keys press
    // that arrow.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    if (!arrow.isValid())
        return;
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    QCalendarWidget *calendar = calendarWidget();
    QWidget *popup = calendar ? calendar->window() : nullptr;
    if (popup && watched == popup && event->type() == QEvent::Show) {
        m_calendarFrom = date();
        // The days take the keys, however the calendar dropped down: it may open with no control
        // of its own to focus (the dates of a return's pages), the keys staying in the field.
        calendar->setFocus(Qt::PopupFocusReason);
    }
    if (popup && watched != popup && event->type() == QEvent::KeyPress && popup->isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        if (escape || takesCalendarUp(key)) {
            // Up again with the day the arrows reached, as Enter takes it, or, after Esc, with the
            // date the field had when the calendar dropped down.
            popup->hide();
            if (escape && m_calendarFrom.isValid() && date() != m_calendarFrom)
                setDate(m_calendarFrom);
            key->accept();
            return true;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (dropsCalendar(event) && calendarPopup()) {
        showCalendar();
        event->accept();
        return;
    }
    if (isReadOnly() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        commitTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString t = event->text();
    const QChar ch = t.size() == 1 ? t.at(0) : QChar();
    if (!ch.isNull() && (ch.isDigit() || isSeparator(ch))) {
        if (!m_typing) {
            if (isSeparator(ch)) { // a separator before any digit changes nothing
                event->accept();
                return;
            }
            m_typing = true;
            m_before = date();
            m_entry.clear();
            m_typed.clear();
            m_refused = false;
        }
        m_typed += ch;
        const QString next = dateEntryAdd(m_entry, ch, entryFormat());
        if (!next.isNull()) {
            m_entry = next;
            followEntry();
            if (dateEntryComplete(m_entry, entryFormat()))
                commitTyping();
        } else if (ch.isDigit()) {
            m_refused = true; // a 32nd day, a 13th month: told when the typing ends
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        if (!m_typing) {
            m_typing = true;
            m_before = date();
            m_entry = lineEdit()->text();
            m_typed = m_entry;
            m_refused = false;
        }
        m_entry.chop(1);
        m_typed.chop(1);
        // The refused digit may be the one taken back.
        QString entry;
        m_refused = false;
        for (const QChar c : std::as_const(m_typed)) {
            const QString next = dateEntryAdd(entry, c, entryFormat());
            if (!next.isNull())
                entry = next;
            else if (c.isDigit())
                m_refused = true;
        }
        followEntry();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_typing) {
        dropTyping();
        event->accept();
        return;
    }
    if (!ch.isNull() && ch.isPrint()) { // letters are no part of a date
        event->accept();
        return;
    }
    // Enter after a date that does not exist goes no further than the refusal.
    if (!commitTyping()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the field, as in any other field, instead of walking its day, month and year;
    // a date that does not exist keeps the focus in the field.
    if (!commitTyping())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    commitTyping();
    QDateEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    commitTyping();
    QDateEdit::mousePressEvent(event);
}

void DateEdit::wheelEvent(QWheelEvent *event)
{
    commitTyping();
    QDateEdit::wheelEvent(event);
}

} // namespace ui
