// Date pickers: the picker of a record editor's date field, the modal date and the calendar
// dropped down under a filter value.

#include "testing/sesja.h"

#include "corelib/cdane.h"
#include "corelib/lists/tfrmkalendarz.h"
#include "corelib/filters/tmycalendar.h"

#include "testing/responder.h"

#include <fb/query.h>
#include <sys/formats.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Finishes the deletion of windows closed with deleteLater. The DeferredDelete events are sent
// explicitly because processEvents alone leaves them queued when no event loop runs, and the
// checks for a null frmKalendarz or a missing TMyCalendar would then look too early.
void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A record of the administration database with a date column, put into edit state.
struct Rekord {
    // Uses dmMain's database and transaction, so a login must come first. The row with the lowest
    // ID is opened but left in browse state; the first test relies on that to see whether the
    // picker starts an edit.
    explicit Rekord(sesja::Sesja &s) : q(dmMain->dbRodzic, dmMain->tsnRodzic)
    {
        q.setSql(QStringLiteral("SELECT ID, DATA_DODANIA, NIP FROM AD_URZAD_SKARBOWY WHERE ID = (SELECT MIN(ID) FROM AD_URZAD_SKARBOWY)"));
        q.setUpdateObject(dmMain->updUS);
        q.open();
    }
    fb::Query q;
};

// The session is declared first and therefore destroyed last, after the main window. The edit
// belongs to that window, which deletes it.
class Kalendarz : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.zalogujAdmina());
        glowne.show();
        edycja = new QLineEdit(&glowne);
    }
    void TearDown() override
    {
        // Covers a test that stopped at a failed ASSERT with the picker still open. After a normal
        // close the pointer is null and the delete does nothing.
        delete frmKalendarz;
        usunZamkniete();
    }
    sesja::Sesja s;
    ui::MdiMainWindow glowne;
    QLineEdit *edycja = nullptr;
};

TEST_F(Kalendarz, AChosenDayGoesIntoTheFieldAndCancelLeavesIt)
{
    Rekord r(s);
    fb::Field &pole = r.q.fieldByName(QStringLiteral("DATA_DODANIA"));
    const QDateTime przed = pole.asDateTime();

    // Cancelled: nothing written, the dataset not even put into edit state.
    dmMain->vPokazKalendarz(edycja, &pole);
    ASSERT_NE(frmKalendarz, nullptr);
    EXPECT_EQ(frmKalendarz->calKalendarz->selectedDate(), przed.date());
    frmKalendarz->actAnuluj->trigger();
    usunZamkniete();
    EXPECT_EQ(frmKalendarz, nullptr);
    EXPECT_EQ(r.q.state(), fb::DataSetState::Browse);
    EXPECT_EQ(pole.asDateTime(), przed);

    dmMain->vPokazKalendarz(edycja, &pole);
    ASSERT_NE(frmKalendarz, nullptr);
    // A second request reuses the open picker.
    TfrmKalendarz *otwarty = frmKalendarz;
    // The picker is compared by address, so a second window built with the same content would fail
    // here.
    dmMain->TestKalendarza(edycja, &pole);
    EXPECT_EQ(frmKalendarz, otwarty);
    frmKalendarz->calKalendarz->setSelectedDate(QDate(2024, 2, 29));
    // The key goes to the calendar's inner view, found by the object name Qt gives it, because
    // that view handles the keyboard rather than the QCalendarWidget around it.
    QTest::keyClick(frmKalendarz->calKalendarz->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")),
                    Qt::Key_Return);
    usunZamkniete();
    EXPECT_EQ(frmKalendarz, nullptr);
    EXPECT_EQ(r.q.state(), fb::DataSetState::Edit);
    EXPECT_EQ(pole.asDate(), QDate(2024, 2, 29));
    // The choice is only in the edit buffer at this point. Cancelling drops it, so 29 February
    // 2024 is not posted.
    r.q.cancel();
}

TEST_F(Kalendarz, ANullOrTextFieldOpensAtTodayAndGetsTheSessionsFormat)
{
    Rekord r(s);
    fb::Field &nip = r.q.fieldByName(QStringLiteral("NIP"));
    // NIP can be cleared only in edit state. Clearing it gives the picker a text field with no
    // value to start from.
    r.q.edit();
    nip.clear();
    dmMain->vPokazKalendarz(edycja, &nip);
    ASSERT_NE(frmKalendarz, nullptr);
    EXPECT_EQ(frmKalendarz->calKalendarz->selectedDate(), QDate::currentDate());
    frmKalendarz->calKalendarz->setSelectedDate(QDate(2023, 5, 7));
    frmKalendarz->actWybierz->trigger();
    usunZamkniete();
    // The expected text is built with the session's own date format, so the check holds whichever
    // format is set.
    EXPECT_EQ(nip.asString(), sys::formatDate(dmMain->PobierzFormatDaty(), QDate(2023, 5, 7)));
    r.q.cancel();
}

TEST_F(Kalendarz, TheModalPickerStartsTodayForNoDateAndEscReturnsNoDate)
{
    QDate pokazana;
    // The handler has to be registered before tWyborData, since the modal call returns only when
    // the dialog has closed. It notes the day shown at opening and then presses Esc.
    auto esc = testenv::whenDialogShown(QStringLiteral("frmKalendarz"), [&](QDialog *d) {
        pokazana = d->findChild<QCalendarWidget *>(QStringLiteral("calKalendarz"))->selectedDate();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(dmMain->tWyborData(&glowne, QDateTime()).isValid());
    // Without this check a dialog that never opened would also give an invalid date, and pokazana
    // would hold nothing from the picker.
    ASSERT_TRUE(esc.fired());
    EXPECT_EQ(pokazana, QDate::currentDate());

    auto wybierz = testenv::whenDialogShown(QStringLiteral("frmKalendarz"), [&](QDialog *d) {
        pokazana = d->findChild<QCalendarWidget *>(QStringLiteral("calKalendarz"))->selectedDate();
        d->findChild<QCalendarWidget *>(QStringLiteral("calKalendarz"))->setSelectedDate(QDate(2022, 12, 31));
        d->findChild<QAction *>(QStringLiteral("actWybierz"))->trigger();
    });
    EXPECT_EQ(dmMain->tWyborData(&glowne, QDateTime(QDate(2022, 6, 15), QTime(0, 0))).date(), QDate(2022, 12, 31));
    EXPECT_EQ(pokazana, QDate(2022, 6, 15));
}

// A bookkeeper's calendar reads in Polish even on a machine set to English.
TEST_F(Kalendarz, MonthAndDayNamesArePolishWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, which is kept here to be put back
    // at the end. The inner block destroys the window before that happens.
    const QLocale poprzedni;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        TfrmKalendarz okno(&glowne, QDate(2024, 5, 12));
        okno.show();
        auto *miesiac = okno.calKalendarz->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(miesiac, nullptr);
        EXPECT_EQ(miesiac->text().toLower(), QStringLiteral("maj"));
        // Day 1 is Monday in QLocale. Cutting to three lower-case letters accepts both "pon" and
        // "pon.", as locale data may add the dot.
        EXPECT_EQ(okno.calKalendarz->locale().dayName(1, QLocale::ShortFormat).toLower().left(3), QStringLiteral("pon"));
        EXPECT_EQ(okno.calKalendarz->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Wybierz datę"));
    }
    QLocale::setDefault(poprzedni);
}

TEST_F(Kalendarz, TheDropDownPutsTodayIntoAnEditThatHoldsNoDate)
{
    // "abc" cannot be read as a date, so the drop-down is expected to start at today and to write
    // today into the edit at once, before any day is chosen.
    edycja->setText(QStringLiteral("abc"));
    dmMain->MyCalendarDropDown(edycja, edycja->text());
    auto *kal = glowne.findChild<TMyCalendar *>(QString::fromLatin1(TMyCalendar::kNazwa));
    ASSERT_NE(kal, nullptr);
    EXPECT_EQ(edycja->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(kal->selectedDate(), QDate::currentDate());
    // Esc closes it and leaves the text as it was.
    QTest::keyClick(kal, Qt::Key_Escape);
    usunZamkniete();
    EXPECT_EQ(glowne.findChild<TMyCalendar *>(QString::fromLatin1(TMyCalendar::kNazwa)), nullptr);
    EXPECT_EQ(edycja->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));

    // Enter on a day writes that day.
    edycja->setText(QStringLiteral("03-04-2021"));
    dmMain->MyCalendarDropDown(edycja, edycja->text());
    kal = glowne.findChild<TMyCalendar *>(QString::fromLatin1(TMyCalendar::kNazwa));
    ASSERT_NE(kal, nullptr);
    // The text is read day first: 03-04-2021 is 3 April, not 4 March.
    EXPECT_EQ(kal->selectedDate(), QDate(2021, 4, 3));
    kal->setSelectedDate(QDate(2021, 4, 9));
    QTest::keyClick(kal->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
    usunZamkniete();
    EXPECT_EQ(edycja->text(), QStringLiteral("09-04-2021"));
}

} // namespace
