#pragma once
// Outside programs and services a test needs in order to run at all (the PDF reader, the
// loopback server). A test that cannot run for want of one fails: a missing tool never turns
// into a quiet pass. Only a run that sets KELM_TESTS_ALLOW_MISSING_TOOLS (to anything but
// empty or "0") lets such tests be skipped instead, for a developer's machine without them;
// CI never sets it.

#include <QString>
#include <QStringList>

namespace testenv {

bool missingToolsAllowed();

// Records that the running test cannot go on for want of `what`: a failure, or a skip where
// the run allows missing tools; once per test and tool. The caller returns from the test after it.
void reportMissingTool(const QString &what);

// The path of the first of `names` found on PATH; otherwise reports the tool missing as above
// (`package` says where it comes from) and gives an empty text.
QString requireProgram(const QStringList &names, const QString &package);
// True when `path` is an executable file; otherwise reports it missing as above.
bool requireExecutable(const QString &path, const QString &package);

// True when pdftotext is installed; otherwise reports it as above and gives false.
bool requirePdftotext();

// The text pdftotext reads from a PDF file, laid out as on the page (-layout) or in reading
// order (raw). pdftotext is run from its argument list, never through a shell. A null string
// only when pdftotext is missing (reported as above); an empty one when it read nothing. A file
// pdftotext cannot read (an exit status other than 0, or a complaint on its error output)
// fails the running test, and gives an empty text.
enum class PdfLayout { Kept, Raw };
QString pdfText(const QString &file, PdfLayout layout = PdfLayout::Kept);
// pdfText's lines that hold anything, each with its runs of blanks made one.
QStringList pdfLines(const QString &file);
// Those lines as one text, a line feed between them.
QString pdfLinesText(const QString &file);

// The line of a read-back text that holds `wanted`, its runs of blanks made one; "(brak: …)"
// naming it when no line holds it, so that a failed comparison shows what was looked for.
QString lineWith(const QString &text, const QString &wanted);
// The first line holding anything under the line that holds `wanted`: the values of a row of
// boxes printed under their captions; "(brak: …)" as above.
QString lineUnder(const QString &text, const QString &wanted);

// The number of pages pdfinfo gives for a PDF file, -1 when it cannot tell; pdfinfo comes
// with pdftotext and is reported missing the same way (then -1).
int pdfPages(const QString &file);

} // namespace testenv
