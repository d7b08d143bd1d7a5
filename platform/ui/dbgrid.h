#pragma once
// A data-aware grid: one row per row of a data source's dataset and one column per entry of
// its column collection (all visible fields of the dataset when the collection is empty). The
// grid's current row is the dataset's current row, both ways: moving in the grid (keys, clicks,
// the wheel turned into arrow keys) moves the dataset, and moving the dataset moves the grid.
// Rows are read from the dataset's buffer without moving it and fetched in chunks as the view
// needs them. Whole rows are selected, one at a time; the grid only shows (no editing, no
// sorting of its own).

#include "gridcolumn.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <exception>
#include <functional>

class QPainter;

namespace fb {
class DataSet;
class DataSource;
class Field;
} // namespace fb

namespace ui {

// What the painter knows of a cell besides its place.
struct GridDrawState {
    int row = -1;          // display row, 0-based (record number - 1)
    bool selected = false; // the row is marked (the grid's selection)
    bool focused = false;  // the cell is the grid's current cell and the grid has the focus
};

// The sort marker of the title row: a triangle outline at the right of one column's title.
struct SortMarker {
    int column = -1;       // data column, -1 none
    bool ascending = true; // point up when ascending
    int rightInset = 1;    // pixels between the title's right edge and R
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    // Rows fetched at a time when the view reaches the last fetched row.
    static constexpr int fetchChunk = 100;

    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    fb::DataSource *dataSource() const;
    void setDataSource(fb::DataSource *source);
    fb::DataSet *dataSet() const;

    // A column is never narrower than its title, nor (up to widestFit pixels) than the widest
    // text of the rows on its first screen, measured once when the rows first arrive after a
    // collection is set; a column the user resizes keeps the size given.
    static constexpr int widestFit = 600;

    // The title of a column given none whose field has no display label: the words a program
    // gives for the field's name (its table of titles), else the name itself.
    using FieldTitles = std::function<QString(const QString &fieldName)>;
    static void setFieldTitles(FieldTitles titles);
    static QString fieldTitle(const fb::Field &field);

    // The column collection, in display order. A column the user widens keeps its new width
    // here, so a saved layout has it.
    const QList<GridColumn> &columns() const { return m_columns; }
    // Sets the collection; the first collection a grid gets is its design-time one, which
    // restoreDefaultColumns brings back.
    void setColumns(const QList<GridColumn> &columns);
    // Replaces the collection with a user's layout, keeping the design-time one.
    void applyLayout(const QList<GridColumn> &columns);
    void restoreDefaultColumns();
    const QList<GridColumn> &designColumns() const { return m_design; }
    // A collection entry by its data column index, for changing it in place (title caption,
    // colour, visibility); call columnsChanged() after changes that alter the layout.
    GridColumn *column(int dataColumn);
    void columnsChanged();
    // Moves a collection entry to another place.
    void moveColumn(int from, int to);
    int addColumn(const QString &fieldName, const QString &title = {}, int width = 64);
    void clearColumns();
    // The field shown in a grid column (index into the visible columns), or null.
    fb::Field *columnField(int column) const;
    // The field name of a grid column (index into the visible columns), empty outside them.
    QString columnFieldName(int column) const;
    // Data column index (entry of the collection; with no collection, the default column's
    // index) of a visible grid column, and back; -1 when there is none.
    int dataColumn(int column) const;
    int visibleColumn(int dataColumn) const;
    // The data columns shown: collection entries, or the default columns when it is empty.
    int dataColumnCount() const;
    GridColumn dataColumnAt(int dataColumn) const;

    // The data column of the current cell, and moving the current cell to one.
    int selectedIndex() const;
    void setSelectedIndex(int dataColumn);
    // Whether a display row is marked.
    bool isRowSelected(int row) const;
    bool multiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection
                                      || selectionMode() == QAbstractItemView::ExtendedSelection; }

    // Painting.
    using DrawColumnCell = std::function<void(QPainter &, const QRect &, int dataColumn, GridColumn *,
                                              const GridDrawState &)>;
    DrawColumnCell onDrawColumnCell;
    WinColor color = wincolor::clWindow;     // background of cells the handler does not paint
    WinColor fixedColor = wincolor::clBtnFace; // title row
    const SortMarker &sortMarker() const { return m_sortMarker; }
    // Sets the marker; the column it marks widens, as the grid opened it, to its title and the
    // marker side by side.
    void setSortMarker(const SortMarker &marker);
    // Where the title row of `column` (a grid column) within the title cell `section` draws the
    // sort marker (empty when the column is not sorted) and the title's text: the text ends
    // before the marker and gives way to it, cut with "..." when the column is too narrow.
    QRect sortMarkerRect(int column, const QRect &section) const;
    QRect titleTextRect(int column, const QRect &section) const;
    // Point size of the grid's font and of its title row's font; nothing when already so.
    void setFontSize(int points);
    // Repaints the cells and the title row.
    void repaintCells();

signals:
    // A click on a column's title (data column index).
    void titleClicked(int dataColumn);

public:

    // Marks the dataset's current row as the grid's selected row.
    void selectCurrentRow();
    // The grid row (0-based) of the dataset's current row, -1 without one.
    int currentRow() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Model;
    class Delegate;
    class Header;
    void rebuild();
    void followDataSet();
    void currentChangedByUser(const QModelIndex &current);
    void sourceStateChanged();
    void sourceDataChanged(fb::Field *field);
    void trackDataSet();
    void applyWidths();
    int titleWidth(int column) const;
    int dataWidth(int column) const;
    void measureFirstScreen();
    void measureWhenRowsArrive();
    void forgetFirstScreen();
    void sectionResized(int column, int newSize);
    void showFailure(const std::exception &e);
    void fetchEverything();
    int defaultWidth(const fb::Field &field) const;

    Model *m_model;
    QList<GridColumn> m_columns;
    QList<GridColumn> m_design;
    bool m_hasDesign = false;
    SortMarker m_sortMarker;
    int m_syncing = 0;
    QPointer<fb::DataSource> m_source;
    QPointer<fb::DataSet> m_tracked;
    QMetaObject::Connection m_trackedGone;
    QString m_layoutKey; // fields of the dataset at the last rebuild
    QHash<QString, QString> m_widestText; // field name: the widest text of its first screen
    bool m_firstScreenMeasured = false;
    int m_wheel = 0;
};

} // namespace ui
