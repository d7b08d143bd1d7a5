/*
 * Finds the outside programs a test leans on, runs the PDF readers, and turns their output into
 * text, lines and a page count to compare. A finder that comes up empty goes through
 * reportMissingTool, which marks the running test failed or skipped; control then returns, so each
 * caller hands back an empty, false or -1 result and the test itself must stop. What was already
 * reported is kept in function statics, one list for the test now running.
 */
#include "testing/tools.h"

#include <sys/process.h>

#include <gtest/gtest.h>

#include <string>

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace testenv {

namespace {

const char kAllowMissing[] = "KELM_TESTS_ALLOW_MISSING_TOOLS";

// The program's path, or empty after reporting it missing.
QString program(const QString &name) { return requireProgram({name}, QStringLiteral("poppler-utils")); }

// What the reader wrote. A reader that failed, or that complained of the file (poppler's
// readers say "Syntax Error", "Couldn't read xref table" and the like on standard error, some
// of them exiting 0), fails the test: a file it could not read is never taken for an empty one.
QString output(const QString &path, const QStringList &args)
{
    const sys::ProcessResult r = sys::runProcess(path, args, {}, {}, 120000);
    const QString skarga = QString::fromUtf8(r.stdErr).trimmed();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which gtest allows only in
    // void functions.
    EXPECT_TRUE(r.succeeded() && skarga.isEmpty())
        << path.toStdString() << ' ' << args.join(QLatin1Char(' ')).toStdString() << ": "
        << (r.started && r.finished && !r.crashed ? "exit status " + std::to_string(r.exitCode) : r.errorText.toStdString())
        << "\n" << skarga.toStdString();
    if (!r.succeeded())
        return QStringLiteral("");
    QString text = QString::fromUtf8(r.stdOut);
    // Output of no bytes may convert to a null string, and null is kept to mean that the program
    // is missing.
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

} // namespace

bool missingToolsAllowed()
{
    const QByteArray v = qgetenv(kAllowMissing);
    // Unset and empty both mean no; anything other than "0" means yes, even "false".
    return !v.isEmpty() && v != "0";
}

void reportMissingTool(const QString &what)
{
    static const ::testing::TestInfo *test = nullptr;
    static QStringList reported;
    const ::testing::TestInfo *current = ::testing::UnitTest::GetInstance()->current_test_info();
    // The address of the TestInfo tells one test from the next, so a new test starts with an empty
    // list.
    if (current != test) {
        test = current;
        reported.clear();
    }
    if (reported.contains(what))
        return;
    reported << what;
    if (missingToolsAllowed()) {
        // GTEST_MESSAGE_ records a result without the return statement that GTEST_SKIP and FAIL
        // carry.
        GTEST_MESSAGE_(("skipped: " + what.toStdString() + " is not available").c_str(),
                       ::testing::TestPartResult::kSkip);
    } else {
        // Fatal, so that a fixture's SetUp that reports it keeps the test body from running.
        GTEST_MESSAGE_((what.toStdString() + " is not available, and this test cannot run without it (install it with "
                        "scripts/install-deps.sh, or set " + kAllowMissing + "=1 to let such tests be skipped)")
                           .c_str(),
                       ::testing::TestPartResult::kFatalFailure);
    }
}

QString requireProgram(const QStringList &names, const QString &package)
{
    for (const QString &name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    // This text is also the key for reporting once: "pdfinfo (poppler-utils)" and "pdftotext
    // (poppler-utils)" count as two tools.
    reportMissingTool(names.join(QStringLiteral(" / ")) + QStringLiteral(" (") + package + QLatin1Char(')'));
    return {};
}

bool requireExecutable(const QString &path, const QString &package)
{
    if (QFileInfo(path).isExecutable())
        return true;
    reportMissingTool(path + QStringLiteral(" (") + package + QLatin1Char(')'));
    return false;
}

bool requirePdftotext()
{
    return !program(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString &file, PdfLayout layout)
{
    const QString path = program(QStringLiteral("pdftotext"));
    if (path.isEmpty())
        return {};
    QStringList args;
    if (layout == PdfLayout::Kept)
        args << QStringLiteral("-layout");
    // The "-" in place of an output file makes pdftotext write to standard output.
    args << file << QStringLiteral("-");
    return output(path, args);
}

QStringList pdfLines(const QString &file)
{
    QStringList lines;
    for (const QString &l : pdfText(file).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    return lines;
}

QString pdfLinesText(const QString &file) { return pdfLines(file).join(QLatin1Char('\n')); }

QString lineWith(const QString &text, const QString &wanted)
{
    // The line is simplified before the search but `wanted` is not: "Razem   5" is found by "Razem
    // 5", never by a text with two blanks in a row.
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (l.simplified().contains(wanted))
            return l.simplified();
    return QStringLiteral("(brak: ") + wanted + QLatin1Char(')');
}

QString lineUnder(const QString &text, const QString &wanted)
{
    const QStringList l = text.split(QLatin1Char('\n'));
    for (int i = 0; i < l.size(); ++i)
        if (l[i].simplified().contains(wanted)) {
            for (int j = i + 1; j < l.size(); ++j)
                if (!l[j].trimmed().isEmpty())
                    return l[j].simplified();
            // Only the first line holding `wanted` counts; with nothing but blank lines under it,
            // the search ends in "(brak: …)".
            break;
        }
    return QStringLiteral("(brak: ") + wanted + QLatin1Char(')');
}

int pdfPages(const QString &file)
{
    const QString path = program(QStringLiteral("pdfinfo"));
    if (path.isEmpty())
        return -1;
    for (const QString &l : output(path, {file}).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return -1;
}

} // namespace testenv
