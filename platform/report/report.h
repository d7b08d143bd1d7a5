#pragma once
// Banded reports: a report holds bands of the usual kinds, each band holds controls placed in
// pixels at 96 per inch, and the report is laid out row by row over a dataset (or over rows a
// handler supplies) into pages of drawing items (see page.h, engine.h).
//
// Ownership: a report owns its bands, a band its controls. Whoever shows a report in the
// preview hands the report over to it (report::PreviewWidget does not free it; the preview
// window of the session library does, see its header).

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace fb {
class DataSet;
class Field;
}

namespace report {

class Band;
class Report;

// The one sans face the printouts are drawn with; "Arial" and the other faces the report
// layouts name map to it.
QString printFamily();
// A font of the print family, `pixels` high (negative heights as layouts give them count too).
QFont printFont(int pixels, bool bold = false, bool italic = false, bool underline = false);
// Points to pixels at 96 per inch.
int pointsToPixels(qreal points);
// Millimetres to pixels at 96 per inch.
qreal mmToPixels(qreal mm);
// Colours as the layouts give them: 0x00BBGGRR.
QColor fromBgr(quint32 bgr);

// Texts are measured on one fixed device of 96 pixels per inch, whatever screen or printer is
// attached, so a layout breaks its lines the same way in the preview, on paper and in tests.
QPaintDevice *referenceDevice();
qreal textWidth(const QFont &font, const QString &text);
qreal lineHeight(const QFont &font);
// The text broken into lines no wider than `width` (at its line feeds, then between words; a
// word wider than the line is broken between characters).
QStringList wrapText(const QFont &font, const QString &text, qreal width);

// What a control reads while it is laid out.
struct PrintContext {
    Report *report = nullptr;
    int pageNumber = 0;
};

class Control : public QObject {
    Q_OBJECT
public:
    explicit Control(Band *band);
    Band *band() const;

    qreal left = 0, top = 0, width = 64, height = 17;
    QFont font;
    QColor color;               // background; invalid: transparent
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = true;       // width follows the text
    bool wordWrap = false;
    bool enabled = true;

    // The text printed, after the print handler; empty for shapes.
    virtual QString printText(const PrintContext &ctx) const { return {}; }
    virtual bool isShape() const { return false; }
    void setGeometry(qreal l, qreal t, qreal w, qreal h) { left = l; top = t; width = w; height = h; }
};

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(Band *band, const QString &caption = {});
    QString caption;
    // May replace the text about to print.
    std::function<void(Label &, QString &text)> onPrint;
    QString printText(const PrintContext &ctx) const override;
};

// A field of a dataset: its display text, or the mask applied (number masks for numbers,
// date formats for dates and times); the print handler may replace it.
class DBText : public Control {
    Q_OBJECT
public:
    DBText(Band *band, fb::DataSet *dataSet = nullptr, const QString &fieldName = {});
    fb::DataSet *dataSet = nullptr;
    QString fieldName;
    QString mask;
    std::function<void(DBText &, QString &text)> onPrint;
    fb::Field *field() const; // null when the dataset has no such field
    QString printText(const PrintContext &ctx) const override;
};

class SysData : public Control {
    Q_OBJECT
public:
    enum class Kind { PageNumber, Date, Time, DateTime, ReportTitle, RecordNumber, RecordCount };
    SysData(Band *band, Kind kind);
    Kind kind;
    QString prefix;     // printed before the value ("Strona ")
    QString dateFormat; // for Date and DateTime; the process's short format when empty
    QString printText(const PrintContext &ctx) const override;
};

class Memo : public Control {
    Q_OBJECT
public:
    explicit Memo(Band *band, const QStringList &lines = {});
    QStringList lines;
    // A memo of fixed height: its text is wrapped to the width and only the lines that fit
    // whole in the height print; the rest is cut.
    bool clipToHeight = false;
    QString printText(const PrintContext &ctx) const override;
};

class Shape : public Control {
    Q_OBJECT
public:
    enum class Kind { HorizontalLine, VerticalLine, Rectangle };
    Shape(Band *band, Kind kind);
    Kind kind;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    bool isShape() const override { return true; }
};

enum class BandType {
    Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail,
    GroupFooter, Summary, PageFooter, Child
};

class Band : public QObject {
    Q_OBJECT
public:
    Band(Report *report, BandType type, qreal height);
    Report *report() const;
    BandType type() const { return m_type; }

    qreal height;
    QColor color = Qt::white;
    bool enabled = true;
    // Lines drawn along the band's edges.
    bool frameTop = false, frameBottom = false, frameLeft = false, frameRight = false;
    qreal frameWidth = 1;
    // Starts a new page before the band (not on an empty page).
    bool forceNewPage = false;

    // Before the band prints; setting `print` false suppresses it.
    std::function<void(Band &, bool &print)> beforePrint;
    // After the band's turn, told whether it printed.
    std::function<void(Band &, bool printed)> afterPrint;

    // A band printed right after this one whenever this one prints (a child band).
    Band *child = nullptr;

    // Group headers: the key of the group (a change starts a new group) and the footer band
    // closing it. Groups nest in the order their headers were added to the report.
    std::function<QVariant()> groupKey;
    Band *groupFooter = nullptr;
    // Group headers: printed again at the top of every further page while the group is open
    // (after the page and column headers), so a long group keeps its heading on each page.
    bool repeatOnNewPage = false;

    // Sub-detail bands: its rows are those of `dataSet`, walked after each master row once
    // `onMasterRow` (when set) has prepared them.
    fb::DataSet *dataSet = nullptr;
    std::function<void(Band &)> onMasterRow;

    // Controls, in the order they were added (and are drawn).
    const std::vector<Control *> &controls() const { return m_controls; }
    template <class T, class... Args> T *add(Args &&...args)
    {
        auto *c = new T(this, std::forward<Args>(args)...);
        return c;
    }
    void removeControl(Control *c);
    qreal width() const; // the report's printable width

private:
    friend class Control;
    BandType m_type;
    std::vector<Control *> m_controls;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    // Page: A4 as a rule, in millimetres; geometry of bands and controls in pixels.
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal marginLeftMm = 10, marginTopMm = 10, marginRightMm = 10, marginBottomMm = 10;
    bool pageFrame = false;       // a thin line around the printable area
    bool firstPageHeader = true;  // the page header prints on the first page too
    bool lastPageFooter = true;   // the page footer prints on the last page too
    bool printIfEmpty = true;     // an empty dataset still gives a page with its headers
    QFont font;                   // the report's default font

    QString title;
    int tag = 0;

    // The master rows: a dataset, or a handler giving one row a call (true while there is one).
    fb::DataSet *dataSet = nullptr;
    std::function<bool(Report &)> onNeedData;

    // Controls placed on the page itself, outside every band, in page pixels (a footer line in
    // the bottom margin). Drawn on every page.
    const std::vector<Control *> &pageControls() const { return m_pageControls; }
    template <class T, class... Args> T *addPageControl(Args &&...args)
    {
        auto *c = new T(pageBand(), std::forward<Args>(args)...);
        m_pageControls.push_back(c);
        return c;
    }

    Band *addBand(BandType type, qreal height);
    const std::vector<Band *> &bands() const { return m_bands; }
    Band *firstBand(BandType type) const;
    void removeBand(Band *b);

    // Page geometry in pixels.
    QSizeF pageSizePx() const;
    qreal printableWidth() const;
    qreal printableHeight() const;

    // While the report is being laid out.
    bool running() const { return m_running; }
    int pageNumber() const { return m_pageNumber; }
    int recordNumber() const;   // of the master dataset (1-based), or rows fed so far
    int recordCount() const;    // rows of the master dataset fetched, or rows fed so far
    // True once the last master row has printed (the data is at its end).
    bool dataFinished() const { return m_dataFinished; }
    // Asks for a new page before the next band.
    void newPage() { m_newPageRequested = true; }

private:
    friend class Engine;
    Band *pageBand();
    std::vector<Band *> m_bands;
    std::vector<Control *> m_pageControls;
    Band *m_pageBand = nullptr;
    bool m_running = false;
    bool m_dataFinished = false;
    bool m_newPageRequested = false;
    int m_pageNumber = 0;
    int m_fedRows = 0;
};

} // namespace report
