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
// ...". It is shown in Polish and written, with the engine's words, to the daily log.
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
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("No space left on device"))) << qPrintable(boxes.last().text);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Brak miejsca na dysku"))) << qPrintable(boxes.last().text);

    QFile log(tf.file(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = sys::fromCp1250(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[BŁĄD]Wystąpił nieoczekiwany błąd programu"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("No space left on device\r\n")));
}

// A box's text for a failure in a program without the session's describer (Administrator):
// the program's own words stand, a trigger's exception is its stored message, and any other
// refusal one Polish sentence; the engine's words are in the daily log only.
TEST(Failures, ABoxSaysAFailureInPolishAndTheLogKeepsTheEnginesWords)
{
    testenv::TempFolder tf;
    {
        sys::Registry reg(sys::Root::CurrentUser);
        ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
        reg.writeString(QStringLiteral("InstallPath"), tf.path());
    }
    const fb::Error wlasny(QStringLiteral("Baza danych nie jest otwarta."));
    const fb::Error wyjatek({335544517, 335544848}, -836,
                            QStringLiteral("exception 8\nE_ZAMKNIETY\nMiesiąc jest zamknięty.\nAt trigger 'T_DOK_BD' line: 1, col: 164"),
                            QStringLiteral("E_ZAMKNIETY"), QStringLiteral("Miesiąc jest zamknięty."));
    const fb::Error obcy({335544779}, -802, QStringLiteral("some refusal\nof the engine"));
    const struct {
        const char *nazwa;
        const fb::Error &blad;
        QString tekst;
    } przypadki[] = {
        {"the program's own", wlasny, QStringLiteral("Baza danych nie jest otwarta.")},
        {"a trigger's exception", wyjatek, QStringLiteral("Miesiąc jest zamknięty.")},
        {"any other", obcy, QStringLiteral("Baza danych odmówiła wykonania operacji (kod błędu 335544779, kod SQL -802). Opis "
                                           "błędu zapisano w dzienniku programu.")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(ui::failureText(p.blad), p.tekst);
    }
    QFile log(tf.file(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString zapis = sys::fromCp1250(log.readAll());
    EXPECT_TRUE(zapis.contains(QStringLiteral("At trigger 'T_DOK_BD'"))) << qPrintable(zapis);
    EXPECT_TRUE(zapis.contains(QStringLiteral("some refusal"))) << qPrintable(zapis);

    // A session's describer speaks first; without its answer the sentence above stands.
    ui::FailureDescriber przed = ui::setFailureDescriber([](const std::exception &) { return QStringLiteral("Zdanie sesji."); });
    EXPECT_EQ(ui::failureText(obcy), QStringLiteral("Zdanie sesji."));
    ui::setFailureDescriber([](const std::exception &) { return QString(); });
    EXPECT_EQ(ui::failureText(wyjatek), QStringLiteral("Miesiąc jest zamknięty."));
    ui::setFailureDescriber(std::move(przed));
}

} // namespace
