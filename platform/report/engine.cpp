/*
 * Turns a report's bands into pages of positioned items. start() sorts the bands by type and opens
 * page one, step() feeds rows through printRow(), and finish() closes the groups and the last
 * page. Bands pass through printBand(), which breaks the page where needed and hands them to
 * emitBand() and emitControl(); these add items to m_page at the running height m_y. The page
 * number and the end-of-data and new-page flags are kept in the report, not here.
 */
#include "engine.h"

#include <fb/dataset.h>

#include <algorithm>
#include <utility>

namespace report {

namespace {

// One probe for all engines, handed out by reference so that setLayoutProbe() can swap it in
// place.
LayoutProbe &probe()
{
    static LayoutProbe p;
    return p;
}

} // namespace

LayoutProbe setLayoutProbe(LayoutProbe p)
{
    return std::exchange(probe(), std::move(p));
}

Engine::Engine(Report &report, PageStore &store) : m_report(report), m_store(store) {}

Engine::~Engine()
{
    m_report.m_running = false;
}

int Engine::progress() const
{
    if (m_phase == Phase::Done)
        return 100;
    const int count = m_report.recordCount();
    if (count <= 0)
        return 0;
    // Record 50 of 200 gives 25. The last record would give 100 while the closing bands are still
    // to print, so the value stops at 99 until the phase is Done.
    return std::clamp(m_report.recordNumber() * 100 / count, 0, 99);
}

// Goes by `enabled` alone: the room stays reserved on a page where the footer's beforePrint leaves
// it out, so the body's height does not depend on that handler.
qreal Engine::footerReserve() const
{
    qreal h = 0;
    if (m_pageFooter && m_pageFooter->enabled) {
        h += m_pageFooter->height;
        if (m_pageFooter->child && m_pageFooter->child->enabled)
            h += m_pageFooter->child->height;
    }
    return h;
}

// Measured from the top edge of the page. With a top margin of 40, a printable height of 1000 and
// a footer of 60 the body ends at 980, and the footer printed there by endPage() ends at 1040, the
// end of the printable area.
qreal Engine::bodyBottom() const
{
    return mmToPixels(m_report.marginTopMm) + m_report.printableHeight() - footerReserve();
}

void Engine::start()
{
    m_store.clear();
    m_report.m_running = true;
    m_report.m_dataFinished = false;
    m_report.m_newPageRequested = false;
    m_report.m_pageNumber = 0;
    m_report.m_fedRows = 0;
    m_line = 0;
    m_noDataPrinted = false;
    // Band pointers and groups are collected afresh, so a second run sees bands added or removed
    // since. For the single types the first band wins; sub-details and groups keep the report's
    // order, which makes the first group the outermost.
    m_title = m_pageHeader = m_columnHeader = m_detail = m_summary = m_pageFooter = nullptr;
    m_subDetails.clear();
    m_groups.clear();
    for (Band *b : m_report.bands()) {
        switch (b->type()) {
        case BandType::Title: if (!m_title) m_title = b; break;
        case BandType::PageHeader: if (!m_pageHeader) m_pageHeader = b; break;
        case BandType::ColumnHeader: if (!m_columnHeader) m_columnHeader = b; break;
        case BandType::Detail: if (!m_detail) m_detail = b; break;
        case BandType::SubDetail: m_subDetails.push_back(b); break;
        case BandType::GroupHeader: m_groups.push_back(Group{b, {}, false}); break;
        case BandType::Summary: if (!m_summary) m_summary = b; break;
        case BandType::PageFooter: if (!m_pageFooter) m_pageFooter = b; break;
        // These are reached through their group header's groupFooter and their parent's child
        // pointer.
        case BandType::GroupFooter: case BandType::Child: break;
        }
    }

    // Only a dataset can make the report count as empty here; one fed by onNeedData, or with no
    // source of rows, always gets its first page.
    bool empty = false;
    if (fb::DataSet *ds = m_report.dataSet) {
        if (!ds->active())
            ds->open();
        ds->first();
        empty = ds->eof();
    }
    if (empty && !m_report.printIfEmpty) {
        m_phase = Phase::Done;
        m_report.m_running = false;
        return;
    }
    startPage(true);
    printBand(m_title, false);
    printBand(m_columnHeader, false);
    m_phase = Phase::Rows;
}

bool Engine::step(int rows)
{
    // Starts by itself only from Idle. A finished engine lays out again only through start() or
    // run().
    if (m_phase == Phase::Idle)
        start();
    for (int i = 0; i < rows && m_phase == Phase::Rows; ++i) {
        if (fb::DataSet *ds = m_report.dataSet) {
            // The end is noticed one round after the last row: with 3 rows, step(3) prints them
            // and still returns true, and the next call finishes.
            if (ds->eof()) {
                finish();
                break;
            }
            printRow();
            ds->next();
            // Set before the closing bands print, so their handlers already find the data
            // finished; the last row itself printed with the flag still false.
            if (ds->eof())
                m_report.m_dataFinished = true;
        } else if (m_report.onNeedData) {
            if (!m_report.onNeedData(m_report)) {
                m_report.m_dataFinished = true;
                finish();
                break;
            }
            // Counted before printing, so the count is 1 while the first row's bands print.
            ++m_report.m_fedRows;
            printRow();
        } else {
            // A report without rows prints its detail band once.
            if (!m_noDataPrinted) {
                // Set before printing: if a handler throws, a further step() goes on to finish
                // instead of printing the detail again.
                m_noDataPrinted = true;
                printRow();
            }
            m_report.m_dataFinished = true;
            finish();
        }
    }
    return m_phase != Phase::Done;
}

void Engine::run()
{
    start();
    while (step(1000)) {
    }
}

void Engine::printRow()
{
    // The outermost group whose key changed closes every group inside it and reopens them.
    std::size_t changed = m_groups.size();
    std::vector<QVariant> keys(m_groups.size());
    // All keys are read, also past the first change, because each reopened group stores its own.
    // With groups year and month, going from (2023, 5) to (2024, 5) gives changed = 0, so the
    // month group reopens too although its key is the same.
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        Band *h = m_groups[i].header;
        keys[i] = h->groupKey ? h->groupKey() : QVariant();
        if (changed == m_groups.size() && (!m_groups[i].open || keys[i] != m_groups[i].key))
            changed = i;
    }
    // Inner footers come first. The source already stands on the new row here, so a footer that
    // reads the current record sees the next group's first row. The test before the decrement
    // keeps the unsigned index from wrapping at 0.
    for (std::size_t i = m_groups.size(); i-- > changed;) {
        if (m_groups[i].open)
            printBand(m_groups[i].header->groupFooter, false);
        m_groups[i].open = false;
    }
    for (std::size_t i = changed; i < m_groups.size(); ++i) {
        m_groups[i].key = keys[i];
        // Open only once its header is down: a header that itself moves to a new page is not
        // repeated there before it prints.
        printBand(m_groups[i].header, false);
        m_groups[i].open = true;
    }

    printBand(m_detail, false);

    for (Band *sub : m_subDetails) {
        // Runs before the dataset is looked at, so the handler can still choose or prepare it for
        // this master row.
        if (sub->onMasterRow)
            sub->onMasterRow(*sub);
        fb::DataSet *ds = sub->dataSet;
        if (!ds)
            continue;
        // A dataset already open is only rewound below, not reopened.
        if (!ds->active())
            ds->open();
        for (ds->first(); !ds->eof(); ds->next())
            printBand(sub, false);
    }
}

void Engine::finish()
{
    for (std::size_t i = m_groups.size(); i-- > 0;) {
        if (m_groups[i].open)
            printBand(m_groups[i].header->groupFooter, false);
        m_groups[i].open = false;
    }
    // Rows or a feeding handler have set this by now; an empty dataset printed because of
    // printIfEmpty gets here without it.
    m_report.m_dataFinished = true;
    printBand(m_summary, false);
    endPage(true);
    m_phase = Phase::Done;
    m_report.m_running = false;
}

// The page state is reset before any band prints, as printBand() places bands by m_y. The bands
// here go in as furniture, which never breaks the page; otherwise a header could start pages
// without end.
void Engine::startPage(bool first)
{
    ++m_report.m_pageNumber;
    m_page = Page{};
    m_page.size = m_report.pageSizePx();
    m_pageOpen = true;
    m_bodyOnPage = false;
    m_rowsOnPage = false;
    m_y = mmToPixels(m_report.marginTopMm);
    if (!first || m_report.firstPageHeader)
        printBand(m_pageHeader, true);
    // On the first page start() prints the column header itself, after the title, and no group is
    // open yet.
    if (!first) {
        printBand(m_columnHeader, true);
        for (const Group &g : m_groups)
            if (g.open && g.header->repeatOnNewPage)
                printBand(g.header, true);
    }
}

void Engine::endPage(bool last)
{
    if (!m_pageOpen)
        return;
    if (m_pageFooter && (!last || m_report.lastPageFooter)) {
        // Moves to the room kept by footerReserve(), however short the body ended.
        m_y = bodyBottom();
        printBand(m_pageFooter, true);
    }
    // Page controls are placed from the corner of the page, not from the margins.
    for (Control *c : m_report.pageControls())
        emitControl(c, 0, 0);
    if (m_report.pageFrame) {
        Item frame;
        frame.kind = Item::Kind::Rect;
        frame.rect = QRectF(mmToPixels(m_report.marginLeftMm), mmToPixels(m_report.marginTopMm),
                            m_report.printableWidth(), m_report.printableHeight());
        m_page.items.push_back(frame);
    }
    m_store.append(m_page);
    m_page = Page{};
    m_pageOpen = false;
}

bool Engine::printBand(Band *band, bool furniture)
{
    if (!band)
        return false;
    bool print = band->enabled;
    // Called before the height is measured, so a handler may resize the band or clear `print`. It
    // runs once, ahead of a page break the band may cause, and so before the new page's header.
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (!print) {
        if (band->afterPrint)
            band->afterPrint(*band, false);
        return false;
    }
    if (!furniture) {
        // A break is wanted only below a printed row. The title and column header do not count, so
        // a first group with forceNewPage stays under them, and a request made too early waits.
        const bool wantsBreak = m_rowsOnPage && (m_report.m_newPageRequested || band->forceNewPage);
        // A band taller than the body would never fit; with m_bodyOnPage false it prints on the
        // fresh page anyway instead of breaking forever. The 0.01 absorbs rounding, so a band that
        // fits exactly stays.
        if (m_bodyOnPage && (wantsBreak || m_y + band->height > bodyBottom() + 0.01)) {
            // A break for lack of room also serves a pending request, so no second break follows.
            m_report.m_newPageRequested = false;
            endPage(false);
            startPage(false);
        }
        // Set after the break, because startPage() clears both flags.
        m_bodyOnPage = true;
        if (band->type() != BandType::Title && band->type() != BandType::ColumnHeader)
            m_rowsOnPage = true;
    }
    // Items of one band share this number.
    ++m_line;
    emitBand(band, m_y);
    m_y += band->height;
    if (band->afterPrint)
        band->afterPrint(*band, true);
    // A child is a band of its own: it may move to the next page without its parent, and is
    // skipped when the parent does not print.
    if (band->child)
        printBand(band->child, furniture);
    return true;
}

void Engine::emitBand(Band *band, qreal y)
{
    const qreal x = mmToPixels(m_report.marginLeftMm);
    const qreal w = m_report.printableWidth();
    // Items go in the order fill, controls, frame, so that the fill lies beneath the rest. White
    // gets no item.
    if (band->color.isValid() && band->color != QColor(Qt::white)) {
        Item fill;
        fill.kind = Item::Kind::Fill;
        fill.rect = QRectF(x, y, w, band->height);
        fill.color = band->color;
        fill.line = m_line;
        m_page.items.push_back(fill);
    }
    for (Control *c : band->controls())
        emitControl(c, x, y);
    auto edge = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        Item line;
        line.kind = Item::Kind::Line;
        line.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        line.penWidth = band->frameWidth;
        line.line = m_line;
        m_page.items.push_back(line);
    };
    if (band->frameTop) edge(x, y, x + w, y);
    if (band->frameBottom) edge(x, y + band->height, x + w, y + band->height);
    if (band->frameLeft) edge(x, y, x, y + band->height);
    if (band->frameRight) edge(x + w, y, x + w, y + band->height);
}

void Engine::emitControl(Control *c, qreal x, qreal y)
{
    if (!c->enabled)
        return;
    QRectF r(x + c->left, y + c->top, c->width, c->height);
    if (auto *s = dynamic_cast<Shape *>(c)) {
        Item it;
        it.penWidth = s->penWidth;
        it.color = s->penColor;
        it.line = m_line;
        switch (s->kind) {
        case Shape::Kind::HorizontalLine:
            it.kind = Item::Kind::Line;
            it.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case Shape::Kind::VerticalLine:
            it.kind = Item::Kind::Line;
            it.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        case Shape::Kind::Rectangle:
            it.kind = Item::Kind::Rect;
            it.rect = r;
            break;
        }
        m_page.items.push_back(it);
        return;
    }
    PrintContext ctx{&m_report, m_report.m_pageNumber};
    const QString text = c->printText(ctx);
    // The set width gives way to the widest line plus a spare pixel; the left edge stays, whatever
    // the alignment.
    if (c->autoSize && !c->wordWrap) {
        qreal widest = 0;
        for (const QString &l : text.split(QLatin1Char('\n')))
            widest = std::max(widest, textWidth(c->font, l));
        r.setWidth(widest + 1);
    }
    if (c->color.isValid() && c->color.alpha() > 0) {
        Item fill;
        fill.kind = Item::Kind::Fill;
        fill.rect = r;
        fill.color = c->color;
        fill.line = m_line;
        m_page.items.push_back(fill);
    }
    if (text.isEmpty())
        return;
    Item it;
    it.kind = Item::Kind::Text;
    it.rect = r;
    it.text = text;
    it.font = qint16(m_page.fontIndex(c->font));
    // A clipped memo comes already broken into the lines that fit; wrapping it again on the
    // output device could push a line out of its height.
    const auto *memo = dynamic_cast<const Memo *>(c);
    const bool wrap = c->wordWrap && !(memo && memo->clipToHeight);
    it.flags = quint16(int(c->alignment) | (wrap ? int(Qt::TextWordWrap) : 0));
    it.color = c->textColor;
    it.line = m_line;
    m_page.items.push_back(it);
    if (probe())
        checkFit(c, text, r, wrap);
}

// Breaks the text as the output will and allows one pixel over. Three lines of 15 px need 45: a
// room of 44 passes, one of 40 is reported.
void Engine::checkFit(const Control *c, const QString &text, const QRectF &room, bool wrap) const
{
    const QStringList lines = wrap ? wrapText(c->font, text, room.width()) : text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString &l : lines)
        width = std::max(width, textWidth(c->font, l));
    const qreal height = lines.size() * lineHeight(c->font);
    if (width <= room.width() + 1 && height <= room.height() + 1)
        return;
    const QObject *band = c->parent();
    probe()(QStringLiteral("%1/%2/%3: \"%4\" needs %5 x %6 px, has %7 x %8")
                .arg(m_report.objectName(), band ? band->objectName() : QString(), c->objectName(), text)
                .arg(qRound(width))
                .arg(qRound(height))
                .arg(qRound(room.width()))
                .arg(qRound(room.height())));
}

} // namespace report
