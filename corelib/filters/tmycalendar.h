#pragma once
// The month calendar dropped down under a filter value's edit box. Enter or a double click on
// a day writes that day into the edit box as "dd-mm-yyyy"; Esc, a right click or a click
// outside it closes it and leaves the text as it was. It frees itself once hidden.

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>
#include <QString>

class TMyCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    TMyCalendar(QWidget *owner, const QString &sTekst);

    static constexpr const char *kNazwa = "calRozwijany";

    // The control it drops down from; its text when it was not a date is today's date.
    void UstalKontrolke(QWidget *kontrolka) { m_kontrolka = kontrolka; }
    QWidget *kontrolka() const { return m_kontrolka; }
    QDate data() const { return m_data; }
    QString formatDaty() const { return m_format; }
    // Hides the calendar, hands the focus back and frees it; with bWpisz the selected day
    // goes into the control first.
    void vZamknij(bool bWpisz);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QPointer<QWidget> m_kontrolka;
    QDate m_data;
    QString m_format = QStringLiteral("dd-mm-yyyy");
    bool m_zamkniety = false;
};
