/*
 * Holds the working parts of a report: fonts and text measures, the controls that make their text
 * at print time, and the bands and page geometry. A report owns its bands and a band its controls
 * as QObject children, while m_bands and m_controls list them in order of creation; a removal has
 * to update both sides. A control's printText draws on its own properties, its data set or the
 * PrintContext handed in. Measures are taken at a fixed 96 per inch, so line breaks do not depend
 * on the screen.
 */
#include "report.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <sys/formats.h>

#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace report {

// The choice is made on the first call and kept for the whole run; the first candidate installed
// wins. Qt's font database needs the application object to exist by then.
QString printFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"Liberation Sans", "DejaVu Sans"})
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

QFont printFont(int pixels, bool bold, bool italic, bool underline)
{
    QFont f(printFamily());
    // Negative sizes count by their amount, so -13 gives 13. Zero becomes 1, since Qt refuses a
    // pixel size of 0.
    f.setPixelSize(std::max(1, std::abs(pixels)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

QPaintDevice *referenceDevice()
{
    // Only the resolution of this image matters, not its single pixel: 96 / 0.0254 rounds to 3780
    // dots per metre. It is static, so the pointer stays valid for callers, who must not delete
    // it.
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(96 / 0.0254);
        i.setDotsPerMeterX(dotsPerMetre);
        i.setDotsPerMeterY(dotsPerMetre);
        return i;
    }();
    return &device;
}

qreal textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font, referenceDevice()).horizontalAdvance(text);
}

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font, referenceDevice()).height();
}

// Fills each line with as many words as fit. Every paragraph yields at least one line, so empty
// text gives one empty line and blank lines survive; spaces at the start of a line are dropped.
QStringList wrapText(const QFont &font, const QString &text, qreal width)
{
    QStringList out;
    const QFontMetricsF fm(font, referenceDevice());
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (int i = 0; i < words.size(); ++i) {
            QString word = words[i];
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(tried) <= width || (line.isEmpty() && word.isEmpty())) {
                line = tried;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line.clear();
            // A word wider than the line goes on in pieces.
            while (word.size() > 1 && fm.horizontalAdvance(word) > width) {
                // At least one character goes out per piece, so the loop ends even when the width
                // is less than one character. With 10 px characters and a width of 35, a word of 8
                // splits into 3 and 3, and the last 2 start the line that the next word may join.
                int n = 1;
                while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= width)
                    ++n;
                out << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        out << line;
    }
    return out;
}

// 9 points are 12 px.
int pointsToPixels(qreal points) { return qRound(points * 96.0 / 72.0); }
qreal mmToPixels(qreal mm) { return mm * 96.0 / 25.4; }

QColor fromBgr(quint32 bgr)
{
    // Red is in the lowest byte: 0x0000ff is pure red and 0xff0000 pure blue. Bits above the 24th
    // are ignored.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// --- controls --------------------------------------------------------------------------

Control::Control(Band *band) : QObject(band)
{
    // Taken once at creation, so a report font set later does not reach controls that already
    // exist.
    font = band && band->report() ? band->report()->font : printFont(12);
    if (band)
        band->m_controls.push_back(this);
}

Band *Control::band() const { return static_cast<Band *>(parent()); }

Label::Label(Band *band, const QString &c) : Control(band), caption(c) {}

QString Label::printText(const PrintContext &) const
{
    // Works on a local text, and the handler runs last, after the caption has been taken over.
    QString text = caption;
    if (onPrint)
        onPrint(const_cast<Label &>(*this), text);
    return text;
}

DBText::DBText(Band *band, fb::DataSet *ds, const QString &name)
    : Control(band), dataSet(ds), fieldName(name)
{
}

fb::Field *DBText::field() const
{
    // Looked up by name on each call, so no field pointer is kept while the data set is closed and
    // reopened.
    return dataSet && dataSet->active() ? dataSet->findField(fieldName) : nullptr;
}

QString DBText::printText(const PrintContext &) const
{
    QString text;
    // Without a field or a row the text stays empty, but onPrint below still runs and can supply
    // one.
    if (fb::Field *f = field(); f && !(dataSet->isEmpty())) {
        if (f->isNull()) {
            text.clear();
        } else if (!mask.isEmpty() && f->isNumeric()) {
            // Exact types go through the decimal value, because a binary float cannot hold a
            // fraction such as 0.1 exactly.
            text = (f->type() == fb::FieldType::Decimal || f->type() == fb::FieldType::BigInt
                    || f->type() == fb::FieldType::Integer || f->type() == fb::FieldType::SmallInt)
                       ? sys::formatNumber(mask, f->asDecimal())
                       : sys::formatNumber(mask, f->asFloat());
        } else if (!mask.isEmpty() && (f->type() == fb::FieldType::Date || f->type() == fb::FieldType::Timestamp)) {
            text = sys::formatDateTime(mask, f->asDateTime());
        } else {
            text = f->displayText();
        }
    }
    if (onPrint)
        onPrint(const_cast<DBText &>(*this), text);
    return text;
}

SysData::SysData(Band *band, Kind k) : Control(band), kind(k) {}

QString SysData::printText(const PrintContext &ctx) const
{
    const QString fmt = dateFormat.isEmpty() ? sys::shortDateFormat() : dateFormat;
    QString value;
    switch (kind) {
    case Kind::PageNumber: value = QString::number(ctx.pageNumber); break;
    case Kind::Date: value = sys::formatDate(fmt, QDate::currentDate()); break;
    case Kind::Time: value = sys::formatTime(QStringLiteral("hh:nn:ss"), QTime::currentTime()); break;
    case Kind::DateTime:
        value = sys::formatDateTime(fmt + QStringLiteral(" hh:nn:ss"), QDateTime::currentDateTime());
        break;
    case Kind::ReportTitle: value = ctx.report ? ctx.report->title : QString(); break;
    case Kind::RecordNumber: value = ctx.report ? QString::number(ctx.report->recordNumber()) : QString(); break;
    case Kind::RecordCount: value = ctx.report ? QString::number(ctx.report->recordCount()) : QString(); break;
    }
    return prefix + value;
}

Memo::Memo(Band *band, const QStringList &l) : Control(band), lines(l)
{
    autoSize = false;
    wordWrap = true;
}

QString Memo::printText(const PrintContext &) const
{
    const QString text = lines.join(QLatin1Char('\n'));
    if (!clipToHeight)
        return text;
    QStringList shown = wrapText(font, text, width);
    // The 0.01 absorbs rounding in the height: with 14 px lines, 41.995 still counts as 3 lines. A
    // height of 50 gives 3 as well, and the lines beyond that are cut.
    const int fit = std::max(0, int((height + 0.01) / lineHeight(font)));
    while (shown.size() > fit)
        shown.removeLast();
    return shown.join(QLatin1Char('\n'));
}

Shape::Shape(Band *band, Kind k) : Control(band), kind(k)
{
    autoSize = false;
}

// --- bands and report ------------------------------------------------------------------

Band::Band(Report *report, BandType type, qreal h) : QObject(report), height(h), m_type(type) {}

Report *Band::report() const { return static_cast<Report *>(parent()); }

// Only a control found in this band's list is deleted, so null or another band's control does
// nothing.
void Band::removeControl(Control *c)
{
    auto it = std::find(m_controls.begin(), m_controls.end(), c);
    if (it != m_controls.end()) {
        m_controls.erase(it);
        delete c;
    }
}

qreal Band::width() const { return report() ? report()->printableWidth() : 0; }

Report::Report(QObject *parent) : QObject(parent), font(printFont(12)) {}

// The bands, the page band included, go with the QObject children.
Report::~Report() = default;

Band *Report::addBand(BandType type, qreal height)
{
    auto *b = new Band(this, type, height);
    m_bands.push_back(b);
    return b;
}

Band *Report::firstBand(BandType type) const
{
    for (Band *b : m_bands)
        if (b->type() == type)
            return b;
    return nullptr;
}

void Report::removeBand(Band *b)
{
    auto it = std::find(m_bands.begin(), m_bands.end(), b);
    if (it == m_bands.end())
        return;
    m_bands.erase(it);
    // Other bands may still point to the removed one as child or group footer; those links are
    // cleared before the delete, or they would dangle.
    for (Band *other : m_bands) {
        if (other->child == b)
            other->child = nullptr;
        if (other->groupFooter == b)
            other->groupFooter = nullptr;
    }
    delete b;
}

// Made on the first call and kept out of m_bands, so firstBand does not find it and removeBand
// ignores it.
Band *Report::pageBand()
{
    // Holder of the page's own controls; never printed as a band.
    if (!m_pageBand)
        m_pageBand = new Band(this, BandType::Child, 0);
    return m_pageBand;
}

QSizeF Report::pageSizePx() const
{
    QSizeF mm = pageSize.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    return QSizeF(mmToPixels(mm.width()), mmToPixels(mm.height()));
}

qreal Report::printableWidth() const
{
    // Rounded to whole pixels: A4 with 10 mm side margins gives 793.70 - 75.59 = 718.11, so 718.
    return std::round(pageSizePx().width() - mmToPixels(marginLeftMm) - mmToPixels(marginRightMm));
}

qreal Report::printableHeight() const
{
    return pageSizePx().height() - mmToPixels(marginTopMm) - mmToPixels(marginBottomMm);
}

// A data set that is set but closed gives 0. Without one, this and recordCount both return
// m_fedRows, so number and total are equal.
int Report::recordNumber() const
{
    if (dataSet)
        return dataSet->active() ? dataSet->recNo() : 0;
    return m_fedRows;
}

int Report::recordCount() const
{
    if (dataSet)
        return dataSet->active() ? dataSet->recordCount() : 0;
    return m_fedRows;
}

} // namespace report
