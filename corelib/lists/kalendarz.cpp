// Date pickers of the record editors and of the filter value entry.

#include "corelib/cdane.h"

#include "tfrmkalendarz.h"
#include "corelib/filters/tmycalendar.h"

#include <fb/field.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QLineEdit>
#include <sys/formats.h>

namespace {

// The height of the main window's frame above its client area.
int iRamkaGlownego(QWidget *glowne)
{
    return glowne ? glowne->frameGeometry().height() - glowne->geometry().height() : 0;
}

} // namespace

// One modeless window is shared through frmKalendarz. The control and the field are used only when
// the window is created here; while it exists, a call just shows it and brings it to the front.
void TdmMain::vPokazKalendarz(QWidget *kontrolka, fb::Field *pole)
{
    try {
        if (!frmKalendarz) {
            frmKalendarz = new TfrmKalendarz(kontrolka, PobierzFormatDaty(), pole);
            if (kontrolka) {
                const QPoint p = kontrolka->mapToGlobal(QPoint(0, 0));
                frmKalendarz->move(p.x(),
                                   p.y() + kontrolka->height() + 50 - iRamkaGlownego(ui::MdiMainWindow::current()));
            }
        }
        if (!frmKalendarz->isVisible())
            frmKalendarz->show();
        frmKalendarz->raise();
        frmKalendarz->activateWindow();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("vPokazKalendarz(...)") + sOpisBledu(e));
    }
}

void TdmMain::TestKalendarza(QWidget *kontrolka, fb::Field *pole)
{
    vPokazKalendarz(kontrolka, pole);
}

QDateTime TdmMain::tWyborData(QObject *wlasciciel, const QDateTime &tStart)
{
    // Day 0 of the calendar (30 December 1899) and before means "no date".
    const QDate zero(1899, 12, 30);
    // An invalid start, or one meaning "no date", opens the calendar on today.
    const QDate start = tStart.isValid() && tStart.date() > zero ? tStart.date() : QDate::currentDate();
    auto *rodzic = qobject_cast<QWidget *>(wlasciciel);
    if (!rodzic)
        rodzic = ui::MdiMainWindow::current();
    TfrmKalendarz okno(rodzic, start);
    okno.setModal(true);
    // Centred by sizeHint, because the dialog has not been shown yet and its actual size is not
    // settled.
    if (rodzic)
        okno.move(rodzic->frameGeometry().center() - QPoint(okno.sizeHint().width() / 2, okno.sizeHint().height() / 2));
    // Accepting without a chosen day counts as cancelling: both return an invalid QDateTime, which
    // callers have to test for. A chosen day comes back at midnight.
    if (okno.exec() == QDialog::Accepted && okno.bWybrano())
        return QDateTime(okno.data(), QTime(0, 0));
    return {};
}

void TdmMain::MyCalendarDropDown(QWidget *kontrolka, const QString &sTekst)
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    // The calendar is placed inside the main window or, without one, the control's own window;
    // with neither, nothing is opened.
    QWidget *rodzic = glowne ? static_cast<QWidget *>(glowne) : (kontrolka ? kontrolka->window() : nullptr);
    if (!rodzic)
        return;
    auto *kalendarz = new TMyCalendar(rodzic, sTekst);
    kalendarz->UstalKontrolke(kontrolka);
    // Text that is not a date becomes today's date, so the filter value is always a date.
    auto *edycja = qobject_cast<QLineEdit *>(kontrolka);
    // The calendar standing on today is not enough to rewrite the text, since the user may have
    // typed today's date; only text that does not parse is replaced.
    if (edycja && kalendarz->data() == QDate::currentDate() && !sys::parseDate(sTekst.trimmed()))
        edycja->setText(sys::formatDate(kalendarz->formatDaty(), kalendarz->data()));
    // The position goes through global coordinates because the control may be nested at any depth
    // in the parent: five pixels below its lower edge.
    if (kontrolka)
        kalendarz->move(rodzic->mapFromGlobal(kontrolka->mapToGlobal(QPoint(0, kontrolka->height() + 5))));
    kalendarz->show();
    kalendarz->raise();
    kalendarz->setFocus();
    kalendarz->resize(kalendarz->sizeHint());
}
