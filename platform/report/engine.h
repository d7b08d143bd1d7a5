#pragma once
// Lays a report out into pages. The run streams over the master rows: each finished page goes
// to the page store at once, so memory does not grow with the report, and a preview can show
// the first pages while the rest are still being laid out (run it in steps).
//
// Order on a page: page header (on the first page only when the report says so), the title
// band on the first page, the column header, then groups, detail and sub-detail rows; the page
// footer sits at the bottom of every page (on the last one when the report says so), its child
// band right under it. At the end of the data: the open groups' footers, then the summary.

#include "page.h"
#include "report.h"

#include <functional>
#include <vector>

namespace report {

// While set, the layout tells it each text it lays out wider or taller than its control's place
// at its font, as "report/band/control: \"text\" needs W x H px, has W x H": a text the page
// cuts at that place's edge (or at its foot). For checks over every printout; empty: none.
using LayoutProbe = std::function<void(const QString &)>;
// Sets the probe and returns the one set before.
LayoutProbe setLayoutProbe(LayoutProbe probe);

class Engine {
public:
    Engine(Report &report, PageStore &store);
    ~Engine();

    // Clears the store and lays out the first band(s). Throws what a handler throws.
    void start();
    // Lays out up to `rows` further master rows; false once the report is finished.
    bool step(int rows = 200);
    // start() and every step.
    void run();
    bool finished() const { return m_phase == Phase::Done; }
    // 0..100, by the master rows laid out against those fetched.
    int progress() const;

private:
    enum class Phase { Idle, Rows, Done };
    struct Group {
        Band *header;
        QVariant key;
        bool open = false;
    };

    void startPage(bool first);
    void endPage(bool last);
    bool printBand(Band *band, bool furniture);
    void emitBand(Band *band, qreal y);
    void emitControl(Control *c, qreal x, qreal y);
    // Tells the layout probe of a text that does not fit `room`, its control's place.
    void checkFit(const Control *c, const QString &text, const QRectF &room, bool wrap) const;
    void printRow();
    void finish();
    qreal footerReserve() const;
    qreal bodyBottom() const;

    Report &m_report;
    PageStore &m_store;
    Phase m_phase = Phase::Idle;
    Page m_page;
    bool m_pageOpen = false;
    bool m_bodyOnPage = false;  // a band of the body took room on this page
    bool m_rowsOnPage = false;  // a row (or group, summary) printed on this page
    qreal m_y = 0;
    qint32 m_line = 0;
    bool m_noDataPrinted = false;

    Band *m_title = nullptr, *m_pageHeader = nullptr, *m_columnHeader = nullptr;
    Band *m_detail = nullptr, *m_summary = nullptr, *m_pageFooter = nullptr;
    std::vector<Band *> m_subDetails;
    std::vector<Group> m_groups;
};

} // namespace report
