#pragma once
// Drawing laid-out pages: on any painter (the preview, the printer), and into the export files.
// Every file is written whole through a temporary file in the target's folder; a failure leaves
// the target as it was and returns false with the reason.

#include "page.h"

#include <QString>

class QPainter;
class QPrinter;

namespace report {

// Draws one page in page pixels; the caller sets the painter's transform (zoom, resolution).
void paintPage(QPainter &painter, const Page &page);

enum class ExportFormat { Pdf, Csv, Text, Html, Svg };
// Extension of the format, upper case, without the point ("PDF").
QString exportExtension(ExportFormat f);

// PDF with the fonts embedded and the texts as text; CSV with one line per printed line, every
// field quoted (inner quotes doubled) and separated by ";"; plain text laid out in columns;
// HTML with the pages one under the other; SVG with the pages one under the other.
bool exportPages(const PageStore &pages, ExportFormat format, const QString &fileName, QString *error);

// Prints pages from..to (1-based, inclusive; clamped) on the printer. A printer that leads
// nowhere (no printer in the system and no file chosen) is refused with the reason.
bool printPages(const PageStore &pages, QPrinter &printer, int from, int to, QString *error);

// The printed lines of a page as texts in reading order, for CSV and text (fields of a line).
QVector<QStringList> pageLines(const Page &page);

} // namespace report
