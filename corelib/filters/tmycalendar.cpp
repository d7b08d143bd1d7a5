/*
 * The calendar lives for a single choice. Its constructor takes the starting day from the text it
 * is given and begins watching mouse presses across the application. Activating a day, Esc, a
 * right click and a press outside all end in vZamknij, which removes that watch, passes focus back
 * and schedules the object's deletion.
 */
#include "tmycalendar.h"

#include "corelib/lists/tfrmkalendarz.h"

#include <sys/formats.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

TMyCalendar::TMyCalendar(QWidget *owner, const QString &sTekst) : QCalendarWidget(owner)
{
    setObjectName(QString::fromLatin1(kNazwa));
    TfrmKalendarz::vPrzygotujKalendarz(this, QColor(128, 0, 128)); // clPurple
    // Text that is empty, unreadable or not a real date falls back to today.
    const auto data = sys::parseDate(sTekst.trimmed());
    m_data = data && data->isValid() ? *data : QDate::currentDate();
    setSelectedDate(m_data);
    connect(this, &QCalendarWidget::activated, this, [this] { vZamknij(true); });
    // Clicks anywhere else in the program close it, as the calendar holds the mouse.
    qApp->installEventFilter(this);
}

void TMyCalendar::vZamknij(bool bWpisz)
{
    // deleteLater leaves the object alive until the event loop runs, so a second close in between
    // must do nothing.
    if (m_zamkniety)
        return;
    m_zamkniety = true;
    qApp->removeEventFilter(this);
    if (bWpisz)
        if (auto *edycja = qobject_cast<QLineEdit *>(m_kontrolka.data()))
            edycja->setText(sys::formatDate(m_format, selectedDate()));
    hide();
    if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current()) {
        glowne->activateWindow();
        if (ui::MdiChild *okno = glowne->activeMdiChild()) {
            if (QWidget *w = okno->focusWidget())
                w->setFocus();
            okno->update();
        }
    }
    // Focused after the window's own focus widget, so the control ends up with the focus.
    if (m_kontrolka)
        m_kontrolka->setFocus();
    deleteLater();
}

void TMyCalendar::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        vZamknij(false);
        return;
    }
    QCalendarWidget::keyPressEvent(e);
}

void TMyCalendar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        vZamknij(false);
        return;
    }
    QCalendarWidget::mousePressEvent(e);
}

bool TMyCalendar::eventFilter(QObject *obj, QEvent *e)
{
    if (!m_zamkniety && e->type() == QEvent::MouseButtonPress) {
        auto *w = qobject_cast<QWidget *>(obj);
        const bool wewnatrz = w && (w == this || isAncestorOf(w));
        auto *mysz = static_cast<QMouseEvent *>(e);
        if (!wewnatrz || mysz->button() == Qt::RightButton) {
            vZamknij(false);
            // Swallowing the press keeps the closing click from also acting on what lies under it.
            return true;
        }
    }
    return QCalendarWidget::eventFilter(obj, e);
}
