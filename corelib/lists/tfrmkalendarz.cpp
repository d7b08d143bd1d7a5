/*
 * Shows a month calendar in a small window and gives back the chosen day, through data() or by
 * writing it into a bound field. The three constructors differ in how they find the start date,
 * and vUtworz then builds the window. Choosing and cancelling set m_wybrano and go through done(),
 * which writes the field at most once. A window that is not modal also closes when it loses
 * activation, and it deletes itself; a modal one stays alive so that its caller can read the date.
 */
#include "tfrmkalendarz.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCalendarWidget>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

TfrmKalendarz *frmKalendarz = nullptr;

namespace {

const QColor kTloTytulu(38, 89, 135); // 8870182 as a Windows colour value

} // namespace

void TfrmKalendarz::vPrzygotujKalendarz(QCalendarWidget *kalendarz, const QColor &tloTytulu)
{
    kalendarz->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    kalendarz->setFirstDayOfWeek(Qt::Monday);
    kalendarz->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalendarz->setGridVisible(false);
    // Weekends in the same black as the other days, as printed calendars in offices have them.
    QTextCharFormat zwykly;
    zwykly.setForeground(Qt::black);
    kalendarz->setWeekdayTextFormat(Qt::Saturday, zwykly);
    QTextCharFormat niedziela;
    niedziela.setForeground(QColor(128, 0, 0));
    kalendarz->setWeekdayTextFormat(Qt::Sunday, niedziela);
    // The title bar is reached by the object name Qt gives it inside QCalendarWidget. If no such
    // child is found, the title keeps its default colours and the rest of the setup still applies.
    if (QWidget *tytul = kalendarz->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        tytul->setAutoFillBackground(true);
        QPalette p = tytul->palette();
        p.setColor(QPalette::Window, tloTytulu);
        p.setColor(QPalette::Button, tloTytulu);
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::WindowText, Qt::white);
        tytul->setPalette(p);
        for (QToolButton *b : tytul->findChildren<QToolButton *>())
            b->setPalette(p);
    }
}

TfrmKalendarz::TfrmKalendarz(QWidget *owner) : QDialog(owner)
{
    vUtworz(QDate::currentDate());
}

TfrmKalendarz::TfrmKalendarz(QWidget *owner, const QDate &start) : QDialog(owner)
{
    // An invalid date, such as a default QDate, opens the calendar on today.
    vUtworz(start.isValid() ? start : QDate::currentDate());
}

// The field is kept as a plain pointer, so it must outlive the window until done() has run. An
// empty format keeps the default one of m_format.
TfrmKalendarz::TfrmKalendarz(QWidget *owner, const QString &sFormatDaty, fb::Field *pole) : QDialog(owner)
{
    m_pole = pole;
    if (!sFormatDaty.isEmpty())
        m_format = sFormatDaty;
    QDate start = QDate::currentDate();
    // A field that is null, holds no valid date or throws while being read leaves start at today,
    // so the window opens in each of these cases.
    try {
        if (pole && !pole->isNull() && pole->asDate().isValid())
            start = pole->asDate();
    } catch (const std::exception &) {
    }
    vUtworz(start);
}

TfrmKalendarz::~TfrmKalendarz()
{
    if (frmKalendarz == this)
        frmKalendarz = nullptr;
}

void TfrmKalendarz::vUtworz(const QDate &start)
{
    setObjectName(QStringLiteral("frmKalendarz"));
    setWindowTitle(QStringLiteral("Wybierz datę"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    calKalendarz = ui::named(new QCalendarWidget(this), QStringLiteral("calKalendarz"));
    ui::keepMenuLetters(calKalendarz);
    vPrzygotujKalendarz(calKalendarz, kTloTytulu);
    calKalendarz->setSelectedDate(start);

    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, &TfrmKalendarz::actWybierzExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmKalendarz::actAnulujExecute);
    // Enter on a day and a double click on a day; a click on the title or the arrows is no choice.
    connect(calKalendarz, &QCalendarWidget::activated, this, [this] { actWybierzExecute(); });

    btnCancel = ui::named(new QPushButton(QStringLiteral("Anuluj")), QStringLiteral("btnCancel"));
    btnApply = ui::named(new QPushButton(QStringLiteral("Wybierz")), QStringLiteral("btnApply"));
    // With autoDefault on, QDialog could let Enter press one of the buttons; without it Enter
    // stays with the calendar and chooses the focused day.
    btnCancel->setAutoDefault(false);
    btnApply->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    connect(btnApply, &QPushButton::clicked, actWybierz, &QAction::trigger);

    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnCancel);
    dol->addWidget(btnApply);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(calKalendarz);
    uklad->addLayout(dol);
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    calKalendarz->setFocus();
}

QDate TfrmKalendarz::data() const
{
    return calKalendarz->selectedDate();
}

void TfrmKalendarz::actWybierzExecute()
{
    m_wybrano = true;
    done(QDialog::Accepted);
}

void TfrmKalendarz::actAnulujExecute()
{
    m_wybrano = false;
    done(QDialog::Rejected);
}

// Clicking elsewhere closes a picker without writing its field.
void TfrmKalendarz::changeEvent(QEvent *e)
{
    // Losing activation counts only after the window has been active once, so events during its
    // opening do not close it. m_zamkniete stops a second close when hiding the window itself
    // takes the activation away.
    if (e->type() == QEvent::ActivationChange && !isModal()) {
        if (isActiveWindow())
            m_bylAktywny = true;
        else if (m_bylAktywny && isVisible() && !m_zamkniete) {
            m_wybrano = false;
            done(QDialog::Rejected);
        }
    }
    QDialog::changeEvent(e);
}

void TfrmKalendarz::done(int r)
{
    if (m_zamkniete) {
        QDialog::done(r);
        return;
    }
    // Set before the field is written and the window hidden, since both can lead back into this
    // class. A later call goes straight to QDialog::done and cannot write the field again.
    m_zamkniete = true;
    if (m_wybrano && m_pole)
        vZapiszPole();
    m_pole = nullptr;
    QDialog::done(r);
    // The modal caller still owns its window and may ask data() after exec(). Otherwise the
    // deletion is deferred, because done() runs inside signals and events of this same object.
    if (!isModal()) {
        // The focus goes back to where the user was typing.
        if (ui::MdiMainWindow *glowne = ui::MdiMainWindow::current()) {
            glowne->activateWindow();
            if (ui::MdiChild *okno = glowne->activeMdiChild())
                if (QWidget *w = okno->focusWidget())
                    w->setFocus();
        }
        deleteLater();
    }
}

// Puts the dataset into edit state if needed and sets the field, without posting: the record stays
// open in its editor. The state is checked again after edit() because that call may leave it
// unchanged.
void TfrmKalendarz::vZapiszPole()
{
    // A dataset that cannot enter edit state keeps its field as it was.
    try {
        fb::DataSet *zbior = m_pole->dataSet();
        if (!zbior)
            return;
        if (zbior->state() != fb::DataSetState::Edit && zbior->state() != fb::DataSetState::Insert)
            zbior->edit();
        if (zbior->state() != fb::DataSetState::Edit && zbior->state() != fb::DataSetState::Insert)
            return;
        const QDate d = data();
        // A timestamp gets the chosen day at midnight, so 5 March becomes 5 March 00:00 and an
        // earlier time of day is lost. Types other than date and timestamp get text in m_format.
        if (m_pole->type() == fb::FieldType::Date)
            m_pole->setAsDate(d);
        else if (m_pole->type() == fb::FieldType::Timestamp)
            m_pole->setAsDateTime(QDateTime(d, QTime(0, 0)));
        else
            m_pole->setAsString(sys::formatDate(m_format, d));
    } catch (const std::exception &) {
    }
}
