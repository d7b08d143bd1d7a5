#include "testing/responder.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <sys/codepage.h>
#include <sys/settings.h>
#include <ui/failures.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An engine error no window caught ended the program with "terminate called after throwing
// ...". It is shown in Polish with the engine's text below and written to the daily log.
TEST(Failures, AnEscapedEngineErrorIsShownAndLogged)
{
    testenv::TempFolder tf;
    {
        sys::Registry reg(sys::Root::CurrentUser);
        ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
        reg.writeString(QStringLiteral("InstallPath"), tf.path());
    }
    const fb::Error blad({335544344, 335544737}, -902, QStringLiteral("I/O error during \"write\" operation for file \"/x/firma.fdb\"\n"
                                                                       "Error while trying to write to file\nNo space left on device"));
    testenv::Responder boxes;
    boxes.setFallback(testenv::Button::Ok);
    ui::reportUnexpectedFailure(&blad);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd programu"))) << qPrintable(boxes.last().text);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("No space left on device")));

    QFile log(tf.file(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = sys::fromCp1250(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[BŁĄD]Wystąpił nieoczekiwany błąd programu"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("No space left on device\r\n")));
}

} // namespace
