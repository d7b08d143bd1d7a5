/*
 * Turns exceptions that escape event handlers, or the whole program, into a message and a daily
 * log entry. Application::notify passes what it catches to reportUnexpectedFailure, which logs
 * first and then shows a box, or writes to standard error without a QApplication. The box wording
 * comes from failureText, which consults one process-wide describer before its own fallbacks. The
 * terminate path shows no box and takes effect only once installTerminateHandler has run.
 */
#include "failures.h"
#include "enginetext.h"
#include "application.h"
#include "messagebox.h"

#include <fb/error.h>
#include <sys/codepage.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ui {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // Caught by reference, so the object keeps its derived type and failureText can still
        // recognise an fb::Error.
        reportUnexpectedFailure(&e);
    } catch (...) {
        reportUnexpectedFailure(nullptr);
    }
    return false;
}

namespace {

QString unexpectedFailureHeading()
{
    return QStringLiteral("Wystąpił nieoczekiwany błąd programu; ostatnia operacja nie została dokończona. "
                          "Opis błędu zapisano w dzienniku programu (folder log instalacji).");
}

} // namespace

QString unexpectedFailureText(const std::exception *e)
{
    QString text = unexpectedFailureHeading();
    if (e)
        text += QStringLiteral("\n\n") + fb::errorText(*e);
    return text;
}

namespace {

FailureDescriber &describer()
{
    // Created on first use and empty until set; failureText takes an empty function as no
    // describer.
    static FailureDescriber installed;
    return installed;
}

} // namespace

FailureDescriber setFailureDescriber(FailureDescriber d)
{
    return std::exchange(describer(), std::move(d));
}

QString failureText(const std::exception &e)
{
    if (const FailureDescriber &d = describer()) {
        const QString text = d(e);
        // An empty answer means the describer declines, and the fallbacks below apply.
        if (!text.isEmpty())
            return text;
    }
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    if (!fe)
        return QString::fromUtf8(e.what());
    return engineFailureText(*fe, [](const QString &category, const QString &text) {
        logFailure(QLatin1Char('[') + category + QStringLiteral("] ") + text);
    });
}

void logFailure(const QString &text)
{
    const QString folder = installationFolder() + QStringLiteral("/log");
    // mkdir makes one level only, so the installation folder itself must exist.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(folder + QLatin1Char('/') + now.date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    QString line = now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" : [BŁĄD]") + text + QLatin1Char('\n');
    // Inner breaks are converted too: "a\nb" ends up as "a\r\nb\r\n", with the time on its first
    // line only.
    line.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    file.write(sys::toCp1250(line));
}

void reportUnexpectedFailure(const std::exception *e)
{
    const QString text = unexpectedFailureText(e);
    logFailure(text);
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        showMessage(e ? unexpectedFailureHeading() + QStringLiteral("\n\n") + failureText(*e) : text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

namespace {

[[noreturn]] void onTerminate()
{
    QString text;
    // Terminate can also be reached with no exception in flight; the pointer is then null and
    // rethrowing it would be invalid.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            text = unexpectedFailureText(&e);
        } catch (...) {
            text = unexpectedFailureText(nullptr);
        }
    } else {
        text = unexpectedFailureText(nullptr);
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    logFailure(text);
    // A terminate handler must not return.
    std::abort();
}

} // namespace

void installTerminateHandler()
{
    std::set_terminate(onTerminate);
}

} // namespace ui
