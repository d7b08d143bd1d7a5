#pragma once
// A data-aware grid: one row per row of a data source's dataset and one column per entry of
// its column collection (all visible fields of the dataset when the collection is empty). The
// grid's current row is the dataset's current row, both ways: moving in the grid (keys, clicks,
// the wheel turned into arrow keys) moves the dataset, and moving the dataset moves the grid.
// Rows are read from the dataset's buffer without moving it and fetched in chunks as the view
// needs them. Whole rows are selected, one at a time; the grid only shows (no editing, no
// sorting of its own).

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <exception>

namespace fb {
class DataSet;
class DataSource;
class Field;
} // namespace fb

namespace ui {

struct GridColumn {
    QString fieldName;
    QString title;      // the field's display label when empty
    int width = 64;     // pixels
    bool visible = true;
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

    // The column collection, in display order. A column the user widens keeps its new width
    // here, so a saved layout has it.
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    int addColumn(const QString &fieldName, const QString &title = {}, int width = 64);
    void clearColumns();
    // The field shown in a grid column (index into the visible columns), or null.
    fb::Field *columnField(int column) const;
    // The field name of a grid column (index into the visible columns), empty outside them.
    QString columnFieldName(int column) const;

    // Marks the dataset's current row as the grid's selected row.
    void selectCurrentRow();
    // The grid row (0-based) of the dataset's current row, -1 without one.
    int currentRow() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Model;
    void rebuild();
    void followDataSet();
    void currentChangedByUser(const QModelIndex &current);
    void sourceStateChanged();
    void sourceDataChanged(fb::Field *field);
    void trackDataSet();
    void applyWidths();
    void sectionResized(int column, int newSize);
    void showFailure(const std::exception &e);
    void fetchEverything();
    int defaultWidth(const fb::Field &field) const;

    Model *m_model;
    QList<GridColumn> m_columns;
    int m_syncing = 0;
    QPointer<fb::DataSource> m_source;
    QPointer<fb::DataSet> m_tracked;
    QMetaObject::Connection m_trackedGone;
    QString m_layoutKey; // fields of the dataset at the last rebuild
    int m_wheel = 0;
};

} // namespace ui
