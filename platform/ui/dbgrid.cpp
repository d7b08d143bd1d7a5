/*
 * Shows the rows of a dataset in a Qt table view and keeps the view's current row and the
 * dataset's record in step, in both directions. The model reads row texts from the dataset's
 * buffer and caches them, while the delegate and the header paint cells and titles from the column
 * entries. A signal of the data source leads either to a rebuild of the columns, when the dataset
 * or its layout key has changed, or to a repaint followed by followDataSet. A move made by the
 * user goes the other way, through currentChangedByUser to the dataset. Changes the grid makes
 * itself run with m_syncing raised, so that its own handlers do not take them for the user's.
 */
#include "dbgrid.h"
#include "accesskeys.h"
#include "failures.h"
#include "messagebox.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cstdlib>
#include <vector>

namespace ui {

namespace {

// What the grid's columns depend on: whether the dataset is open and its fields as they are
// shown. A change of it (reopened with other fields, labels changed) rebuilds the columns.
QString layoutKey(const fb::DataSet *ds)
{
    if (!ds || !ds->active())
        return {};
    // The leading word keeps an open dataset without fields apart from a closed one, whose key is
    // empty.
    QString key = QStringLiteral("open");
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const fb::Field *f = ds->field(i);
        // The two control characters mark where a name and a label begin; without them name "AB"
        // with label "C" would give the same key as name "A" with label "BC". Visibility is part
        // of the key because a hidden field has no default column.
        key += QChar(0x1f) + f->fieldName() + QChar(0x1e) + f->label() + (f->visible ? QChar('+') : QChar('-'));
    }
    return key;
}

} // namespace

// Rows come from the dataset's buffer through DataSet::visitRow, so painting never moves the
// dataset. Fields are looked up by name at each use: a dataset reopened while its controls
// were disabled has new field objects before the grid hears of it.
class DBGrid::Model : public QAbstractTableModel {
public:
    // One column as the view shows it. Hidden entries of the collection get none, so view columns
    // and collection entries are numbered differently: with entries 0, 1 and 2 and entry 1 hidden,
    // view column 1 carries collectionIndex 2.
    struct Column {
        QString fieldName;
        QString title;
        int width = 64;
        int collectionIndex = -1; // entry of the grid's collection, -1 for a default column
        GridColumn own;           // a default column's own entry
    };

    explicit Model(DBGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    fb::DataSet *openSet() const
    {
        fb::DataSet *ds = m_grid->dataSet();
        return ds && ds->active() ? ds : nullptr;
    }

    // Takes over a new set of columns together with the row count of the moment. Resetting the
    // model drops the view's current row and selection, which is why rebuild ends with
    // followDataSet. A fetch that failed earlier may be tried again from here on.
    void reset(QList<Column> columns)
    {
        beginResetModel();
        m_columns = std::move(columns);
        fb::DataSet *ds = openSet();
        m_rows = ds ? ds->displayRowCount() : 0;
        m_cache.clear();
        m_fetchFailed = false;
        endResetModel();
    }

    // Brings the row count to the dataset's; rows arrive and leave at the end, and the whole
    // grid is repainted after a change, so which rows moved does not matter.
    void syncRows()
    {
        // Only the difference is announced: going from 50 rows to 80 inserts rows 50 to 79, going
        // back removes the same ones. m_rows must change between the begin and end calls, as Qt
        // expects of a model. The text cache is left alone; when the source reports a change,
        // refreshAll has emptied it before this runs.
        fb::DataSet *ds = openSet();
        const int n = ds ? ds->displayRowCount() : 0;
        if (n > m_rows) {
            beginInsertRows({}, m_rows, n - 1);
            m_rows = n;
            endInsertRows();
        } else if (n < m_rows) {
            beginRemoveRows({}, n, m_rows - 1);
            m_rows = n;
            endRemoveRows();
        }
    }

    void refreshAll()
    {
        // The cache goes even when there is nothing to announce. Without rows or columns there is
        // no valid corner index to emit, hence the test.
        m_cache.clear();
        if (m_rows > 0 && !m_columns.isEmpty())
            emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    }

    void refreshRow(int row)
    {
        // The whole cache is dropped though only one row is announced; the other rows are simply
        // read again when they are next painted.
        m_cache.clear();
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    }

    const Column &column(int c) const { return m_columns[c]; }
    Column &column(int c) { return m_columns[c]; }

    // The collection entry behind a model column (the default column's own one without a collection).
    GridColumn *entry(int c)
    {
        // The pointer leads into the grid's collection or the model's own list, so it must not be
        // kept across a rebuild or a change of either list.
        if (c < 0 || c >= m_columns.size())
            return nullptr;
        Column &col = m_columns[c];
        if (col.collectionIndex >= 0 && col.collectionIndex < m_grid->m_columns.size())
            return &m_grid->m_columns[col.collectionIndex];
        return &col.own;
    }

    fb::Field *field(int c) const
    {
        if (c < 0 || c >= m_columns.size())
            return nullptr;
        // Null when the dataset has no field of that name; the column then stays, with empty
        // cells, left alignment and its field name as title unless it has one of its own.
        fb::DataSet *ds = m_grid->dataSet();
        return ds ? ds->findField(m_columns[c].fieldName) : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole) {
            const QStringList &texts = rowTexts(index.row());
            return index.column() < texts.size() ? texts[index.column()] : QString();
        }
        if (role == Qt::TextAlignmentRole) {
            const fb::Field *f = field(index.column());
            const Qt::Alignment h = f ? (f->alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
            return QVariant::fromValue(Qt::Alignment(h | Qt::AlignVCenter));
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole) {
            const Column &c = m_columns[section];
            if (!c.title.isEmpty())
                return c.title;
            if (const fb::Field *f = field(section))
                return DBGrid::fieldTitle(*f);
            return c.fieldName;
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        // After a failed fetch the answer stays no until the next reset, which also ends the loop
        // in moveCursor that fetches as long as this says yes.
        if (parent.isValid() || m_fetchFailed)
            return false;
        fb::DataSet *ds = openSet();
        // Rows the dataset fetched on its own (a search that read on and stayed put) count too.
        return ds && ((!ds->allFetched() && !ds->unidirectional()) || ds->displayRowCount() > m_rows);
    }

    void fetchMore(const QModelIndex &parent) override
    {
        fb::DataSet *ds = openSet();
        if (parent.isValid() || !ds)
            return;
        try {
            if (!ds->allFetched() && !ds->unidirectional())
                ds->fetchRows(fetchChunk);
        } catch (const std::exception &e) {
            // Asked again at every scroll otherwise; the next reset tries once more.
            m_fetchFailed = true;
            m_grid->showFailure(e);
        }
        // Done after a failure too, so rows that arrived before it still appear. The counter keeps
        // signals raised by the insertion from being taken for the user's.
        ++m_grid->m_syncing;
        syncRows();
        --m_grid->m_syncing;
        m_grid->measureWhenRowsArrive();
    }

private:
    // The texts of a whole row, read in one visit of the row.
    const QStringList &rowTexts(int row) const
    {
        // The reference returned points into the cache and holds only until the cache is next
        // changed.
        auto it = m_cache.constFind(row);
        if (it != m_cache.constEnd())
            return *it;
        // Keeps the cache bounded during long scrolling: it is emptied as a whole once it holds
        // more than 2048 rows, so it never exceeds 2049.
        if (m_cache.size() > 2048)
            m_cache.clear();
        QStringList texts;
        if (fb::DataSet *ds = openSet()) {
            // The fields are looked up once per row, in column order. A missing one stays in the
            // list as null and yields an empty text, so that the texts keep their columns'
            // positions.
            std::vector<const fb::Field *> fields;
            fields.reserve(std::size_t(m_columns.size()));
            for (const Column &c : m_columns)
                fields.push_back(ds->findField(c.fieldName));
            try {
                ds->visitRow(row, [&] {
                    for (const fb::Field *f : fields)
                        texts << (f ? f->displayText() : QString());
                });
            } catch (const std::exception &) {
                // A failing calculation or get-text handler leaves the rest of the row empty.
            }
        }
        // Pads a row that was cut short by an exception or could not be visited, so there is one
        // text per column. The padded row is cached like any other and is not read again until the
        // cache is emptied.
        while (texts.size() < m_columns.size())
            texts << QString();
        return *m_cache.insert(row, texts);
    }

    DBGrid *m_grid;
    QList<Column> m_columns;
    int m_rows = 0;
    mutable QHash<int, QStringList> m_cache;
    bool m_fetchFailed = false;
};

// Hands every data cell to the grid's painting handler, which paints it completely.
class DBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        GridColumn *entry = m_grid->m_model->entry(index.column());
        // Without a handler, or without an entry to give it, the cell gets the column's colour, or
        // else the grid's, and Qt's usual painting on top. The focus state is taken away there
        // because whole rows are chosen and no single cell should carry a focus frame.
        if (!m_grid->onDrawColumnCell || !entry) {
            painter->fillRect(option.rect, toQColor(entry && entry->color ? *entry->color : m_grid->color));
            QStyleOptionViewItem plain(option);
            plain.state &= ~QStyle::State_HasFocus;
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        GridDrawState state;
        state.row = index.row();
        state.selected = m_grid->isRowSelected(index.row());
        state.focused = index == m_grid->currentIndex() && m_grid->hasFocus();
        // The clip keeps the handler from drawing into neighbouring cells, and the save and
        // restore pair undoes whatever pens, fonts or clips it leaves behind. The handler is given
        // the collection's column number, not the view's, so hidden columns do not shift it.
        painter->save();
        painter->setClipRect(option.rect);
        m_grid->onDrawColumnCell(*painter, option.rect, m_grid->dataColumn(index.column()), entry, state);
        painter->restore();
    }

private:
    DBGrid *m_grid;
};

// The title row: each column's title colour, font and alignment, and the sort marker.
class DBGrid::Header : public QHeaderView {
public:
    explicit Header(DBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        const GridColumn *c = m_grid->m_model->entry(logicalIndex);
        painter->save();
        painter->fillRect(rect, toQColor(c && c->titleColor ? *c->titleColor : m_grid->fixedColor));
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        QFont f = font();
        QColor ink(Qt::black);
        // A title takes its face and colour from the column but its size from the header, so
        // setFontSize scales the titles with their own fonts as well. titleWidth builds its font
        // the same way; the two must stay alike or titles are cut.
        if (c && c->titleFont) {
            f = c->titleFont->toQFont();
            f.setPointSize(font().pointSize());
            ink = toQColor(c->titleFont->color);
        }
        painter->setFont(f);
        painter->setPen(ink);
        const Qt::Alignment h = c && c->titleAlignment ? (*c->titleAlignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
        const QRect text = m_grid->titleTextRect(logicalIndex, rect);
        painter->drawText(text, int(h | Qt::AlignVCenter),
                          QFontMetrics(f).elidedText(
                              m_grid->m_model->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString(),
                              Qt::ElideRight, text.width()));
        if (const QRect mark = m_grid->sortMarkerRect(logicalIndex, rect); !mark.isEmpty()) {
            const bool up = m_grid->m_sortMarker.ascending;
            // An ascending marker has its base at the bottom and its tip at the top, a descending
            // one the reverse. The fourth point repeats the first, because a polyline does not
            // close itself.
            const int base = up ? mark.bottom() : mark.top(), tip = up ? mark.top() : mark.bottom();
            const QPoint pts[] = {{mark.right(), base}, {mark.center().x(), tip}, {mark.left(), base},
                                  {mark.right(), base}};
            painter->setPen(Qt::black);
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(pts, 4);
        }
        painter->restore();
    }

private:
    DBGrid *m_grid;
};

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new Model(this))
{
    setHorizontalHeader(new Header(this));
    // A grid's right-click menu of its own actions gives each item a letter, as a pop-up menu does.
    keepActionLetters(this);
    // A header view created by hand is not clickable by default, unlike the one a table view makes
    // for itself; without this sectionClicked would not come and titleClicked would not be
    // emitted.
    horizontalHeader()->setSectionsClickable(true);
    setItemDelegate(new Delegate(this));
    // Must come before the connection to selectionModel() below, since setting a model gives the
    // view a new selection model.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are chosen, so Tab goes on to the window's next control instead of walking cells.
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    // The low minimum lets the row height follow the font alone; otherwise the style's own minimum
    // could make rows taller. A font 15 px high gives rows of 19 px.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentChangedByUser(current); });
    // Fires for widths set by the program as well as for a dragged border; sectionResized tells
    // them apart by m_syncing.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { sectionResized(column, newSize); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const int data = dataColumn(column);
        if (data >= 0)
            emit titleClicked(data);
    });
}

DBGrid::~DBGrid()
{
    // Cuts the connections while the grid's members still exist. Qt would do so only in QObject's
    // destructor, after they are gone, and a signal arriving in between would run a handler on
    // them.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_trackedGone)
        disconnect(m_trackedGone);
}

fb::DataSource *DBGrid::dataSource() const
{
    return m_source;
}

void DBGrid::setDataSource(fb::DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &fb::DataSource::stateChanged, this, [this] { sourceStateChanged(); });
        connect(source, &fb::DataSource::dataChanged, this, [this](fb::Field *f) { sourceDataChanged(f); });
        connect(source, &QObject::destroyed, this, [this] { rebuild(); });
    }
    rebuild();
}

fb::DataSet *DBGrid::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DBGrid::setColumns(const QList<GridColumn> &columns)
{
    forgetFirstScreen();
    // The first set of columns given becomes the design that restoreDefaultColumns brings back;
    // later calls replace the columns shown but not the design.
    if (!m_hasDesign) {
        m_design = columns;
        m_hasDesign = true;
    }
    m_columns = columns;
    rebuild();
}

void DBGrid::applyLayout(const QList<GridColumn> &columns)
{
    forgetFirstScreen();
    // When no design has been recorded, the columns present before the layout, for example those
    // added one by one with addColumn, are kept as the design.
    if (!m_hasDesign) {
        m_design = m_columns;
        m_hasDesign = true;
    }
    m_columns = columns;
    rebuild();
}

void DBGrid::restoreDefaultColumns()
{
    forgetFirstScreen();
    m_columns = m_design;
    rebuild();
}

GridColumn *DBGrid::column(int dataColumn)
{
    // With a collection the number counts hidden entries too; without one it is the view's column.
    // The model holds copies of title and width, so changes made to a collection entry through the
    // pointer reach the view with columnsChanged. A default column's entry lasts only until the
    // next rebuild makes new ones.
    if (!m_columns.isEmpty())
        return dataColumn >= 0 && dataColumn < m_columns.size() ? &m_columns[dataColumn] : nullptr;
    return m_model->entry(dataColumn);
}

void DBGrid::columnsChanged()
{
    // The rebuild resets the model, after which followDataSet starts again at the first column, so
    // the selected column is remembered here and put back by its collection number.
    const int selected = selectedIndex();
    rebuild();
    if (selected >= 0)
        setSelectedIndex(selected);
    horizontalHeader()->viewport()->update();
}

void DBGrid::moveColumn(int from, int to)
{
    // Both numbers are positions in the collection, hidden entries included; without a collection
    // nothing moves. Moving 0 to 2 in A, B, C gives B, C, A.
    if (from < 0 || to < 0 || from >= m_columns.size() || to >= m_columns.size() || from == to)
        return;
    m_columns.move(from, to);
    rebuild();
}

int DBGrid::dataColumn(int column) const
{
    if (column < 0 || column >= m_model->columnCount())
        return -1;
    // With entry 1 of three hidden, view column 1 gives 2. Default columns have no collection
    // entry and keep their own number.
    const int c = m_model->column(column).collectionIndex;
    return c >= 0 ? c : column;
}

int DBGrid::visibleColumn(int dataColumn) const
{
    // The reverse of dataColumn: a hidden entry is not found and gives -1, which setSelectedIndex
    // takes as nothing to do.
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (this->dataColumn(i) == dataColumn)
            return i;
    return -1;
}

int DBGrid::dataColumnCount() const
{
    return m_columns.isEmpty() ? m_model->columnCount() : int(m_columns.size());
}

GridColumn DBGrid::dataColumnAt(int dataColumn) const
{
    if (!m_columns.isEmpty())
        return dataColumn >= 0 && dataColumn < m_columns.size() ? m_columns[dataColumn] : GridColumn{};
    return dataColumn >= 0 && dataColumn < m_model->columnCount() ? m_model->column(dataColumn).own : GridColumn{};
}

int DBGrid::selectedIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? dataColumn(current.column()) : -1;
}

void DBGrid::setSelectedIndex(int dataColumn)
{
    const int column = visibleColumn(dataColumn);
    if (column < 0)
        return;
    // Keeps the row the view is on, or takes the dataset's row when the view has none yet.
    // NoUpdate below moves the current cell without touching the row selection, and the counter
    // keeps the move from being sent to the dataset.
    const int row = currentIndex().isValid() ? currentIndex().row() : currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    ++m_syncing;
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
    --m_syncing;
    viewport()->update();
}

bool DBGrid::isRowSelected(int row) const
{
    return row >= 0 && selectionModel()->isRowSelected(row, {});
}

void DBGrid::setSortMarker(const SortMarker &marker)
{
    if (marker.column == m_sortMarker.column && marker.ascending == m_sortMarker.ascending
        && marker.rightInset == m_sortMarker.rightInset)
        return;
    // The marker takes room from its title, so the widths are worked out anew: the newly marked
    // column may widen, and the one that lost the marker may return to its earlier width.
    m_sortMarker = marker;
    applyWidths();
    horizontalHeader()->viewport()->update();
}

namespace {

// The sort marker: a triangle 12 px wide and 12 px high, 4 px in from R, 2 px below the title's
// top; the title's text keeps 3 px from it.
constexpr int markerWidth = 12, markerRight = 4, markerTop = 2, markerGap = 3, titleInset = 3;

} // namespace

QRect DBGrid::sortMarkerRect(int column, const QRect &section) const
{
    // The test for a negative marker column is needed because dataColumn also gives -1 for a
    // column out of range, and the two would match.
    if (m_sortMarker.column < 0 || m_sortMarker.column != dataColumn(column))
        return {};
    // For a section at 0 that is 100 px wide, with no inset, the marker spans pixels 84 to 96: 4
    // px in from 100, and one pixel more than 12 so that its corners lie 12 px apart.
    const int r = section.x() + section.width() - m_sortMarker.rightInset;
    return QRect(r - markerRight - markerWidth, section.top() + markerTop, markerWidth + 1, markerWidth + 1);
}

QRect DBGrid::titleTextRect(int column, const QRect &section) const
{
    // In a 100 px section the text runs from pixel 3 to 96, or to 80 when the marker begins at 84,
    // which leaves pixels 81 to 83 as the gap. Both the painting and titleWidth use this
    // rectangle, so the width reserved is the width drawn in.
    QRect text = section.adjusted(titleInset, 0, -titleInset, 0);
    if (const QRect mark = sortMarkerRect(column, section); !mark.isEmpty())
        text.setRight(std::min(text.right(), mark.left() - markerGap - 1));
    return text;
}

void DBGrid::setFontSize(int points)
{
    if (points <= 0)
        return;
    // The grid and its header are checked separately because either may already have the size. Row
    // heights follow through changeEvent; the widths are recomputed once at the end, from the
    // remembered texts, without reading rows again.
    bool changed = false;
    if (font().pointSize() != points) {
        QFont f = font();
        f.setPointSize(points);
        setFont(f);
        changed = true;
    }
    if (horizontalHeader()->font().pointSize() != points) {
        QFont f = horizontalHeader()->font();
        f.setPointSize(points);
        horizontalHeader()->setFont(f);
        changed = true;
    }
    if (changed)
        applyWidths();
}

void DBGrid::repaintCells()
{
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int DBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    // The first column added makes the collection non-empty, and from then on the default columns
    // made from the dataset's fields no longer appear. The number returned is the position in the
    // collection.
    m_columns.append(GridColumn{fieldName, title, width, true});
    rebuild();
    return int(m_columns.size()) - 1;
}

void DBGrid::clearColumns()
{
    m_columns.clear();
    rebuild();
}

fb::Field *DBGrid::columnField(int column) const
{
    return m_model->field(column);
}

QString DBGrid::columnFieldName(int column) const
{
    return column >= 0 && column < m_model->columnCount() ? m_model->column(column).fieldName : QString();
}

int DBGrid::currentRow() const
{
    fb::DataSet *ds = dataSet();
    return ds ? ds->displayRow() : -1;
}

void DBGrid::selectCurrentRow()
{
    // Selects the dataset's row without moving the view's current cell, unlike followDataSet,
    // which moves both.
    const int row = currentRow();
    const int columns = m_model->columnCount();
    if (row < 0 || row >= m_model->rowCount() || columns == 0)
        return;
    ++m_syncing;
    selectionModel()->select(QItemSelection(m_model->index(row, 0), m_model->index(row, columns - 1)),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    --m_syncing;
    viewport()->update();
}

namespace {
DBGrid::FieldTitles &fieldTitles()
{
    // One lookup shared by every grid, created at first use so that it does not depend on the
    // order in which static objects are initialised.
    static DBGrid::FieldTitles titles;
    return titles;
}
} // namespace

void DBGrid::setFieldTitles(FieldTitles titles) { fieldTitles() = std::move(titles); }

QString DBGrid::fieldTitle(const fb::Field &field)
{
    // A label set on the field itself wins, then the shared lookup, and field.label() when that
    // knows no title for the name.
    if (field.displayLabel.isEmpty() && fieldTitles()) {
        const QString t = fieldTitles()(field.fieldName());
        if (!t.isEmpty())
            return t;
    }
    return field.label();
}

int DBGrid::defaultWidth(const fb::Field &field) const
{
    // With digits 7 px wide, a field of width 10 needs 74 px; a title of 60 px needs 68, so the
    // column gets 74.
    const int text = field.width() * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 4;
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(fieldTitle(field)) + 8;
    return std::max(text, title);
}

void DBGrid::trackDataSet()
{
    fb::DataSet *ds = dataSet();
    // m_tracked is also what the source's handlers compare with to notice that another dataset has
    // been put behind the same source, so it changes only here, together with the connection to
    // the dataset.
    if (ds == m_tracked)
        return;
    if (m_trackedGone)
        disconnect(m_trackedGone);
    m_tracked = ds;
    // A dataset destroyed under its data source says nothing to it.
    if (ds)
        m_trackedGone = connect(ds, &QObject::destroyed, this, [this] { rebuild(); });
}

void DBGrid::rebuild()
{
    // A counter and not a flag, since applyWidths raises it again inside and must not end the
    // silence early.
    ++m_syncing;
    trackDataSet();
    fb::DataSet *ds = dataSet();
    QList<Model::Column> columns;
    if (!m_columns.isEmpty()) {
        // i is stored as the collectionIndex, the only link from a view column back to its entry
        // once hidden ones are skipped.
        for (int i = 0; i < m_columns.size(); ++i) {
            const GridColumn &c = m_columns[i];
            if (c.visible)
                columns.append(Model::Column{c.fieldName, c.title, c.width, i, {}});
        }
    } else if (ds && ds->active()) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            const fb::Field *f = ds->field(i);
            if (f->visible) {
                const int w = defaultWidth(*f);
                GridColumn own;
                own.fieldName = f->fieldName();
                own.width = w;
                columns.append(Model::Column{f->fieldName(), QString(), w, -1, own});
            }
        }
    }
    // Remembered for the source's handlers, which rebuild only when the key differs. The steps
    // after it depend on their order: measuring reads cells through the reset model, and the
    // widths use what was measured.
    m_layoutKey = layoutKey(ds);
    m_model->reset(columns);
    if (!m_firstScreenMeasured)
        measureFirstScreen();
    applyWidths();
    --m_syncing;
    followDataSet();
}

void DBGrid::applyWidths()
{
    ++m_syncing;
    // The widest of three wins: with a column width of 64, a title needing 80 and data needing
    // 120, the column is shown at 120. Because sectionResized ignores changes made under
    // m_syncing, the column's stored width stays 64.
    for (int i = 0; i < m_model->columnCount(); ++i)
        setColumnWidth(i, std::max({m_model->column(i).width, titleWidth(i), dataWidth(i)}));
    --m_syncing;
}

void DBGrid::forgetFirstScreen()
{
    // Makes the next rebuild measure again, so columns newly put in place get widths from the data
    // even where the user had dragged the old ones.
    m_widestText.clear();
    m_firstScreenMeasured = false;
}

namespace {

QFont cellFont(const QFont &gridFont, const GridColumn *c)
{
    // Only the family and the size come from the column's font; weight and slant stay the grid's.
    QFont f = gridFont;
    if (c && c->font) {
        const QFont own = c->font->toQFont();
        f.setFamily(own.family());
        f.setPointSizeF(own.pointSizeF());
    }
    return f;
}

} // namespace

void DBGrid::measureFirstScreen()
{
    const int rows = m_model->rowCount();
    if (rows <= 0 || !m_model->openSet())
        return;
    // The rows a screen shows; before the grid is laid out, as many as a list window shows.
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // A viewport 400 px high with rows of 19 px gives 22 rows, the last one partly visible. A
    // viewport of three rows or less is taken as not laid out yet.
    const int screen = viewport()->height() > 3 * rowHeight ? viewport()->height() / rowHeight + 1 : 40;
    // Measured once the screen's rows are fetched (or all the list has).
    if (rows < screen && !m_model->openSet()->allFetched())
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QFontMetrics fm(cellFont(font(), m_model->entry(c)));
        QString widest;
        int most = 0;
        for (int r = 0; r < std::min(rows, screen); ++r) {
            const QString text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            const int w = fm.horizontalAdvance(text);
            if (w > most) {
                most = w;
                widest = text;
            }
        }
        // The text is kept rather than its width, so that dataWidth can measure it anew after a
        // font change. The field name as key lets the entry survive a reordering of the columns.
        if (!widest.isEmpty())
            m_widestText.insert(m_model->column(c).fieldName, widest);
    }
    // Not reached while rows are still missing, so measureWhenRowsArrive tries again as they come
    // in; an empty list counts as not measured.
    m_firstScreenMeasured = true;
}

int DBGrid::dataWidth(int column) const
{
    const auto it = m_widestText.constFind(m_model->column(column).fieldName);
    if (it == m_widestText.constEnd())
        return 0;
    // The painters draw a cell's text 3 px in from each side.
    const QFontMetrics fm(cellFont(font(), m_model->entry(column)));
    // A text of 100 px asks for 108, unless the upper limit is smaller: one very long text must
    // not take up the whole grid.
    return std::min(widestFit, fm.horizontalAdvance(*it) + 8);
}

int DBGrid::titleWidth(int column) const
{
    // A title is never cut: a column narrower than its title in this font shows it whole.
    const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title.isEmpty())
        return 0;
    QFont f = horizontalHeader()->font();
    if (const GridColumn *c = m_model->entry(column); c && c->titleFont) {
        const int points = f.pointSize();
        f = c->titleFont->toQFont();
        f.setPointSize(points);
    }
    // The sorted column's title keeps its text and the marker side by side.
    const QRect section(0, 0, 1000, 20);
    // The 1000 px section is only a ruler: its width less that of the text rectangle is what
    // insets and marker take up. That is 6 px without the marker and 22 with it at no inset, so a
    // title of 50 px needs 58 or 74.
    return QFontMetrics(f).horizontalAdvance(title) + 2 + section.width() - titleTextRect(column, section).width();
}

void DBGrid::sectionResized(int column, int newSize)
{
    // Under m_syncing the grid is setting widths itself; recording those would turn a widening for
    // title or data into the column's own width.
    if (m_syncing || column < 0 || column >= m_model->columnCount())
        return;
    Model::Column &c = m_model->column(column);
    c.width = newSize;
    // Once dragged, the column no longer widens for its data, or the next applyWidths would undo a
    // narrowing. The title's width still holds as the lower limit.
    m_widestText.remove(c.fieldName);
    if (c.collectionIndex >= 0 && c.collectionIndex < m_columns.size())
        m_columns[c.collectionIndex].width = newSize;
}

void DBGrid::sourceStateChanged()
{
    // The pointer is compared first because another dataset may have the very same fields. A
    // rebuild ends in followDataSet by itself, so nothing more is needed after it.
    if (dataSet() != m_tracked || layoutKey(dataSet()) != m_layoutKey) {
        rebuild();
        return;
    }
    m_model->refreshAll();
    followDataSet();
}

void DBGrid::sourceDataChanged(fb::Field *field)
{
    if (dataSet() != m_tracked || layoutKey(dataSet()) != m_layoutKey) {
        rebuild();
        return;
    }
    // A change to a single field concerns the current record only, so one row is repainted and the
    // position is left alone; a null field means that rows or position may have changed.
    if (field) {
        m_model->refreshRow(currentRow());
        return;
    }
    m_model->refreshAll();
    followDataSet();
}

void DBGrid::measureWhenRowsArrive()
{
    if (m_firstScreenMeasured)
        return;
    // Widths are adjusted once, when the measuring succeeds; rows fetched after that do not make
    // the columns jump during scrolling.
    measureFirstScreen();
    if (m_firstScreenMeasured)
        applyWidths();
}

void DBGrid::followDataSet()
{
    ++m_syncing;
    // The row count comes first: the dataset may already stand on a row the model does not have
    // yet, and the test below would then clear the selection.
    m_model->syncRows();
    measureWhenRowsArrive();
    const int row = currentRow();
    if (row >= 0 && row < m_model->rowCount() && m_model->columnCount() > 0) {
        const QModelIndex current = currentIndex();
        const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
        // The selection is checked as well as the current cell, since the right row can be current
        // without being selected. The column the user was in is kept.
        if (target != current || !selectionModel()->isRowSelected(row, {}))
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Rows just added are laid out first, or the scroll range would not reach them yet.
        executeDelayedItemsLayout();
        scrollTo(target);
    } else if (currentIndex().isValid() || selectionModel()->hasSelection()) {
        // The dataset has no row to show, so the current cell is dropped along with the selection.
        selectionModel()->clear();
    }
    --m_syncing;
}

void DBGrid::currentChangedByUser(const QModelIndex &current)
{
    if (m_syncing || !current.isValid())
        return;
    fb::DataSet *ds = dataSet();
    // Moving sideways within the row, or arriving where the dataset already stands, needs no move
    // of the dataset.
    if (!ds || !ds->active() || current.row() == currentRow())
        return;
    // View rows count from 0 and record numbers from 1, so row 4 asks for record 5.
    try {
        // While a new row is being inserted the grid's rows after it already count it, as
        // they will once the row is posted on leaving it.
        ds->setRecNo(current.row() + 1);
    } catch (const std::exception &e) {
        showFailure(e);
    }
    // Back on the dataset's row when it could not go there.
    followDataSet();
}

void DBGrid::fetchEverything()
{
    fb::DataSet *ds = dataSet();
    if (!ds || !ds->active() || ds->unidirectional())
        return;
    try {
        ds->fetchAll();
    } catch (const std::exception &e) {
        showFailure(e);
    }
    // Runs after a failed fetch too, so End still reaches the last row that did arrive.
    ++m_syncing;
    m_model->syncRows();
    --m_syncing;
}

QModelIndex DBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    switch (cursorAction) {
    case MoveHome:
    case MoveEnd:
        // Whole rows are the grid's unit, so Home and End go to the first and the last row.
        if (cursorAction == MoveEnd)
            fetchEverything();
        if (m_model->rowCount() > 0 && m_model->columnCount() > 0)
            return m_model->index(cursorAction == MoveHome ? 0 : m_model->rowCount() - 1, column);
        return current;
    case MoveDown:
    case MovePageDown: {
        // With rows 0 to 49 fetched, Down on row 49 stays there at first; the loop below fetches
        // more and asks again, which gives row 50. Page Down fetches as soon as it lands on the
        // last row, since the page may have been cut short there. The loop ends when a row further
        // on is found or canFetchMore says no, after a failure too.
        QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
        // At the last fetched row the next rows are fetched before moving on.
        while (next.isValid() && next.row() == m_model->rowCount() - 1
               && (cursorAction == MovePageDown || next.row() == current.row())
               && m_model->canFetchMore({})) {
            m_model->fetchMore({});
            next = QTableView::moveCursor(cursorAction, modifiers);
        }
        return next;
    }
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void DBGrid::wheelEvent(QWheelEvent *event)
{
    // A purely sideways turn scrolls the view as usual and does not touch the current row.
    if (event->angleDelta().y() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // The wheel moves the current row as the arrow keys do, one row a notch.
    m_wheel += event->angleDelta().y();
    // Qt reports 120 units a notch, and finer devices send less at a time. Three steps of 40 make
    // one row, and a turn of -300 moves two rows down and leaves -60 for the next event.
    while (std::abs(m_wheel) >= 120) {
        const bool up = m_wheel > 0;
        m_wheel += up ? -120 : 120;
        // Sent as a key press so that the wheel takes the arrow keys' path: moveCursor fetches
        // rows at the end and currentChangedByUser moves the dataset.
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        keyPressEvent(&key);
    }
    event->accept();
}

void DBGrid::changeEvent(QEvent *event)
{
    // The row height is fixed rather than taken from the contents, so it has to be set again with
    // each font, by the same sum as in the constructor.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QTableView::changeEvent(event);
}

// The current row's colour follows the focus, so the whole row is painted again, not only the
// current cell as the view would.
void DBGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void DBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void DBGrid::showFailure(const std::exception &e)
{
    MessageBox::show(window(), applicationCaption(), failureText(e), MessageBox::Icon::Error);
}

} // namespace ui
