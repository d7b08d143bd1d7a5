#pragma once
// A data-aware grid: one row per row of a data source's dataset and one column per entry of
// its column collection (all fields of the dataset when the collection is empty). The grid's
// current row is the dataset's current row, both ways: moving in the grid (keys, clicks,
// the wheel turned into arrow keys) moves the dataset, and moving the dataset moves the grid.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTableView>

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
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    fb::DataSource *dataSource() const;
    void setDataSource(fb::DataSource *source);
    fb::DataSet *dataSet() const;

    // The column collection, in display order.
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    int addColumn(const QString &fieldName, const QString &title = {}, int width = 64);
    void clearColumns();
    // The field shown in a grid column (index into the visible columns), or null.
    fb::Field *columnField(int column) const;

    // Marks the dataset's current row as the grid's selected row.
    void selectCurrentRow();
    // The grid row (0-based) of the dataset's current row, -1 without one.
    int currentRow() const;

private:
    class Model;
    void rebuild();
    void followDataSet();
    void currentChangedByUser(const QModelIndex &current);

    Model *m_model;
    QList<GridColumn> m_columns;
    int m_syncing = 0;
};

} // namespace ui
