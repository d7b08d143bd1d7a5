#pragma once
// The suite's date field. It shows its date in the session's date format (the installation's
// setting) with a Polish calendar to drop down, and takes a date typed as a person writes it:
// "05.01.2026", "05/01/2026", "5-1-2026" or the digits straight through ("05012026"), the parts
// in the order of the format. What is typed replaces the date shown; a day and month without a
// year take the year of the date shown. The date follows the typing wherever what is typed
// names one; when the typing ends (the year complete, Enter, Tab, leaving the field) the date is
// shown in full, and a text that is no date (31.02.2026) brings the old date back. Escape drops
// what was typed. F4 or Alt+Down drops the calendar down; there the arrows walk the days, Enter
// (or F4, Alt+Up) takes the day reached and Escape leaves the date as it was.

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <optional>

class QCalendarWidget;

namespace ui {

// Free-form date entry over the parts of a date format, for any date field.
// The entry with `ch` typed at its end, or a null string when the character cannot go there
// (a letter, a thirteenth month, a fourth part). A part that reaches its width is followed by
// the format's separator, so that a separator typed next changes nothing.
QString dateEntryAdd(const QString &entry, QChar ch, const QString &format);
// The date an entry names, the parts it leaves out taken from `fallback` (month and year, or
// the year only; a two-digit year is 20yy); nothing when it names no date.
std::optional<QDate> dateEntryValue(const QString &entry, const QString &format, const QDate &fallback);
// The entry has every part, the year at its full width.
bool dateEntryComplete(const QString &entry, const QString &format);

// The refusal of a typed date that does not exist ("32-01-2026", "29-02-2026"), naming the
// field by its label when it has one.
QString missingDateText(const QString &label, const QString &typed);

// A calendar drawn in Polish, weeks from Monday, wide enough for every day's name.
void preparePolishCalendar(QCalendarWidget *calendar);

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    explicit DateEdit(const QDate &date, QWidget *parent = nullptr);

    // A typing is in progress (what is shown is the typed text, not yet the date).
    bool typing() const { return m_typing; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setUp();
    // Sees the calendar's keys (Esc, F4, Alt+Up) and the date it drops down at.
    void watchCalendar();
    // The calendar dropped down under the field, as its arrow drops it (not on a field that is
    // read-only).
    void showCalendar();
    QString entryFormat() const;
    void showEntry();
    void followEntry();
    // False when what was typed is no date: it is refused and the date before comes back.
    bool commitTyping();
    void dropTyping();
    void showDate();

    bool m_typing = false;
    bool m_refused = false; // a digit that no date has there was typed
    QString m_entry;
    QString m_typed; // every digit and separator as typed, the refused ones among them
    QDate m_before;
    QDate m_calendarFrom;
};

} // namespace ui
