/*
 * Turns stored pages into drawings, printouts and export files. paintPage draws the items of a
 * page and serves the PDF, SVG and printer paths, which differ only in how they set up the device
 * and its scale. CSV and plain text rebuild rows from the text items through groupedTexts, and
 * HTML writes the items out as positioned boxes. exportPages runs create, write and commit in that
 * order, and an error on the way returns before the commit. Sizes stay in page pixels at 96 per
 * inch until a painter's transform changes them.
 */
#include "render.h"

#include <sys/codepage.h>
#include <sys/files.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <map>

namespace report {

// Items are drawn in list order, so a fill must come before the text it lies behind. The save and
// restore pair gives the caller back its pen, brush and font.
void paintPage(QPainter &painter, const Page &page)
{
    painter.save();
    for (const Item &it : page.items) {
        switch (it.kind) {
        case Item::Kind::Fill:
            painter.fillRect(it.rect, it.color);
            break;
        case Item::Kind::Line: {
            QPen pen(it.color, it.penWidth);
            // Qt's default square cap would lengthen the line by half the pen width at each end;
            // the flat cap stops at the item's corners.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        }
        case Item::Kind::Rect:
            painter.setPen(QPen(it.color, it.penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(it.rect);
            break;
        case Item::Kind::Text:
            // The index is checked because -1 means no font; the painter then keeps the font it
            // had.
            if (it.font >= 0 && it.font < page.fonts.size())
                painter.setFont(page.fonts[it.font]);
            painter.setPen(it.color);
            painter.drawText(it.rect, int(it.flags), it.text);
            break;
        }
    }
    painter.restore();
}

QString exportExtension(ExportFormat f)
{
    switch (f) {
    case ExportFormat::Pdf: return QStringLiteral("PDF");
    case ExportFormat::Csv: return QStringLiteral("CSV");
    case ExportFormat::Text: return QStringLiteral("TXT");
    case ExportFormat::Html: return QStringLiteral("HTML");
    case ExportFormat::Svg: return QStringLiteral("SVG");
    }
    return {};
}

namespace {

// Sorting by printed line and then by top makes the map run in reading order. Tops are rounded to
// whole pixels, so texts of one line at 99.8 and 100.3 share row 100 in spite of small
// differences.
struct LineKey {
    qint32 line;
    int top;
    bool operator<(const LineKey &o) const { return line != o.line ? line < o.line : top < o.top; }
};

// Text items grouped by printed line and row within it, each group sorted left to right.
std::map<LineKey, std::vector<const Item *>> groupedTexts(const Page &page)
{
    std::map<LineKey, std::vector<const Item *>> rows;
    // The rows point into page.items, so the page must outlive the map; the exports hold its
    // shared_ptr while they read the rows.
    for (const Item &it : page.items)
        if (it.kind == Item::Kind::Text)
            rows[LineKey{it.line, int(std::lround(it.rect.top()))}].push_back(&it);
    // The stable sort keeps the item order for texts with the same left edge.
    for (auto &[key, items] : rows)
        std::stable_sort(items.begin(), items.end(),
                         [](const Item *a, const Item *b) { return a->rect.left() < b->rect.left(); });
    return rows;
}

QString csvField(const QString &v)
{
    QString q = v;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString htmlEscape(const QString &s) { return s.toHtmlEscaped(); }

// Returns false in every case, so a caller can set the message and leave in one statement; error
// may be null.
bool fail(QString *error, const QString &fileName, const QString &why)
{
    if (error)
        *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(fileName, why);
    return false;
}

// Sets the orientation or drawing size for a whole document; A4 in pixels stands in when the store
// has no first page to give.
QSizeF firstPageSize(const PageStore &pages)
{
    auto p = pages.page(0);
    return p ? p->size : QSizeF(794, 1123);
}

} // namespace

// Uses the same rows as the CSV and text exports, but leaves the texts as they are: no quotes, and
// line breaks kept.
QVector<QStringList> pageLines(const Page &page)
{
    QVector<QStringList> lines;
    for (const auto &[key, items] : groupedTexts(page)) {
        QStringList fields;
        for (const Item *it : items)
            fields << it->text;
        lines.push_back(fields);
    }
    return lines;
}

bool exportPages(const PageStore &pages, ExportFormat format, const QString &fileName, QString *error)
{
    // Written straight to a temporary beside the file, which takes its name only when every
    // byte and the sync succeeded: a full disk leaves the old file and says so.
    sys::AtomicFile out(fileName);
    if (!out.create(error))
        return false;

    switch (format) {
    case ExportFormat::Pdf: {
        QPdfWriter pdf(&out);
        // Makes one painter unit one page pixel, so paintPage needs no scaling. At the writer's
        // default of 1200 a 794 px page would shrink to 0.66 inch.
        pdf.setResolution(96);
        const QSizeF size = firstPageSize(pages);
        const bool landscape = size.width() > size.height();
        // The zero margins put the origin at the sheet's corner, from which item positions are
        // measured. The layout has to be set before the painter opens the first page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        pdf.setCreator(QStringLiteral("Kelm"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return fail(error, fileName, QStringLiteral("nie można rozpocząć dokumentu PDF"));
        for (int i = 0; i < pages.count(); ++i) {
            auto page = pages.page(i);
            if (!page)
                return fail(error, fileName, QStringLiteral("strona %1 jest nieczytelna").arg(i + 1));
            // The painter's begin has already opened the first page; a call for it too would leave
            // a blank sheet in front.
            if (i > 0)
                pdf.newPage();
            paintPage(painter, *page);
        }
        // Ending the painter writes the rest of the document to the file, so it must come before
        // the commit.
        painter.end();
        break;
    }
    case ExportFormat::Csv:
    case ExportFormat::Text: {
        QString text;
        for (int i = 0; i < pages.count(); ++i) {
            auto page = pages.page(i);
            if (!page)
                return fail(error, fileName, QStringLiteral("strona %1 jest nieczytelna").arg(i + 1));
            for (const auto &[key, items] : groupedTexts(*page)) {
                QString line;
                if (format == ExportFormat::Csv) {
                    QStringList fields;
                    // A line break inside a field becomes a space, so one printed row stays one
                    // line of the file.
                    for (const Item *it : items)
                        fields << csvField(QString(it->text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
                    line = fields.join(QLatin1Char(';'));
                } else {
                    // Columns of about one average character of the data font (6 px).
                    for (const Item *it : items) {
                        // A text at 120 px belongs in column 20: a line of 8 characters gets 12
                        // spaces first, while one already 23 long gets a single space so the texts
                        // do not run together.
                        const int column = int(std::lround(it->rect.left() / 6.0));
                        if (line.size() < column)
                            line += QString(column - line.size(), QLatin1Char(' '));
                        else if (!line.isEmpty())
                            line += QLatin1Char(' ');
                        line += QString(it->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
                    }
                }
                text += line + QStringLiteral("\r\n");
            }
            // The form feed stands between pages, not after the last one; CSV rows run on without
            // a page mark.
            if (format == ExportFormat::Text && i + 1 < pages.count())
                text += QStringLiteral("\f\r\n");
        }
        out.write(sys::toCp1250(text));
        break;
    }
    case ExportFormat::Html: {
        QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                                      "<title>Wydruk</title></head>\n<body style=\"background:#888\">\n");
        for (int i = 0; i < pages.count(); ++i) {
            auto page = pages.page(i);
            if (!page)
                return fail(error, fileName, QStringLiteral("strona %1 jest nieczytelna").arg(i + 1));
            // The relative position makes this box the origin for the absolutely placed items
            // inside it.
            html += QStringLiteral("<div style=\"position:relative;background:#fff;margin:8px auto;"
                                   "width:%1px;height:%2px\">\n")
                        .arg(qRound(page->size.width())).arg(qRound(page->size.height()));
            for (const Item &it : page->items) {
                const QRectF &r = it.rect;
                if (it.kind == Item::Kind::Text) {
                    // pixelSize() is -1 for a font sized in points; the size written is then 12
                    // px.
                    const QFont f = it.font >= 0 ? page->fonts[it.font] : QFont();
                    const char *align = (it.flags & Qt::AlignRight) ? "right"
                                        : (it.flags & Qt::AlignHCenter) ? "center" : "left";
                    // The last arg call fills %6 to %10 in one pass, so a printed text that itself
                    // holds something like %1 is not taken for a placeholder.
                    html += QStringLiteral("<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;"
                                           "font-family:'%4',sans-serif;font-size:%5px;%6%7text-align:%8;"
                                           "white-space:%9\">%10</div>\n")
                                .arg(r.left(), 0, 'f', 1).arg(r.top(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
                                .arg(f.family()).arg(f.pixelSize() > 0 ? f.pixelSize() : 12)
                                .arg(f.bold() ? QStringLiteral("font-weight:bold;") : QString(),
                                     f.italic() ? QStringLiteral("font-style:italic;") : QString(),
                                     QString::fromLatin1(align),
                                     (it.flags & Qt::TextWordWrap) ? QStringLiteral("normal") : QStringLiteral("pre"),
                                     htmlEscape(it.text));
                } else if (it.kind == Item::Kind::Fill) {
                    html += QStringLiteral("<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;"
                                           "height:%4px;background:%5\"></div>\n")
                                .arg(r.left(), 0, 'f', 1).arg(r.top(), 0, 'f', 1)
                                .arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1).arg(it.color.name());
                } else {
                    // A line may run leftwards or upwards, which gives a negative size, hence
                    // normalized(). It becomes a box at least one pen thick with half-pen borders:
                    // a level 100 px line with pen 1 is 100 by 1, filled by two borders of 0.5.
                    const QRectF box = it.kind == Item::Kind::Line ? r.normalized() : r;
                    html += QStringLiteral("<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;"
                                           "height:%4px;border:%5px solid %6;box-sizing:border-box\"></div>\n")
                                .arg(box.left(), 0, 'f', 1).arg(box.top(), 0, 'f', 1)
                                .arg(std::max(box.width(), it.penWidth), 0, 'f', 1)
                                .arg(std::max(box.height(), it.penWidth), 0, 'f', 1)
                                .arg(it.kind == Item::Kind::Line ? it.penWidth / 2 : it.penWidth, 0, 'f', 1)
                                .arg(it.color.name());
                }
            }
            html += QStringLiteral("</div>\n");
        }
        html += QStringLiteral("</body></html>\n");
        out.write(html.toUtf8());
        break;
    }
    case ExportFormat::Svg: {
        const QSizeF size = firstPageSize(pages);
        const int gap = 10;
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setResolution(96);
        const int n = std::max(1, pages.count());
        // Size and view box use the same units, so the scale is 1. Each page takes its height plus
        // the gap: three A4 pages need 3 * (1123 + 10) = 3399 px.
        svg.setSize(QSize(qRound(size.width()), qRound(n * (size.height() + gap))));
        svg.setViewBox(QRectF(0, 0, size.width(), n * (size.height() + gap)));
        svg.setTitle(QStringLiteral("Wydruk"));
        QPainter painter;
        if (!painter.begin(&svg))
            return fail(error, fileName, QStringLiteral("nie można rozpocząć rysunku SVG"));
        for (int i = 0; i < pages.count(); ++i) {
            auto page = pages.page(i);
            if (!page)
                return fail(error, fileName, QStringLiteral("strona %1 jest nieczytelna").arg(i + 1));
            // Restored after each page so the shifts do not add up; the third page starts at 2 *
            // 1133 = 2266.
            painter.save();
            painter.translate(0, i * (size.height() + gap));
            painter.fillRect(QRectF(QPointF(0, 0), page->size), Qt::white);
            paintPage(painter, *page);
            painter.restore();
        }
        painter.end();
        break;
    }
    }
    return out.commit(error);
}

bool printPages(const PageStore &pages, QPrinter &printer, int from, int to, QString *error)
{
    // Must come before the clamps below: with no pages their upper bound of 0 would lie under the
    // lower bound of 1, which std::clamp does not allow.
    if (pages.count() == 0)
        return true;
    // Without a printer in the system the printer falls back to a PDF file; with no file named
    // the pages would go nowhere while nothing failed.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        if (error)
            *error = QStringLiteral("Nie można drukować: w systemie nie ma żadnej drukarki, a nie wybrano pliku, do "
                                    "którego miałby trafić wydruk.");
        return false;
    }
    // Of 10 pages, 0 to 99 becomes 1 to 10, and 8 to 3 becomes page 8 alone.
    from = std::clamp(from, 1, pages.count());
    to = std::clamp(to, from, pages.count());
    const QSizeF size = firstPageSize(pages);
    printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the paper's corner instead of the printable area's, to match the item
    // positions.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Nie można rozpocząć drukowania na drukarce %1.").arg(printer.printerName());
        return false;
    }
    // At 600 dots per inch this is 6.25, so a 794 px page spans 4962.5 dots.
    const qreal scale = printer.resolution() / 96.0;
    for (int i = from; i <= to; ++i) {
        auto page = pages.page(i - 1);
        if (!page)
            continue;
        if (i > from)
            printer.newPage();
        // Without the save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, *page);
        painter.restore();
    }
    painter.end();
    return true;
}

} // namespace report
