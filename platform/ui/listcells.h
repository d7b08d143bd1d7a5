#pragma once
// The look and the keys every program's list grids share: each data cell painted completely
// (row colours, the search column's tint, the marked row with its current cell framed, check
// boxes, the sort column's title and its triangle), the marked row kept on the dataset's
// current record, and the search column moved with Shift and an arrow key.

#include "wincolor.h"

#include <QColor>
#include <QString>
#include <Qt>

class QPainter;
class QRect;

namespace fb {
class DataSource;
class Field;
} // namespace fb

namespace ui {

class DBGrid;
struct GridColumn;
struct GridDrawState;

// The colours a program paints its lists in.
struct ListColours {
    WinColor markedFocused;   // the marked row while the grid has the focus
    WinColor markedUnfocused; // and while it has not
    QColor sortTitle;         // the sort column's title
    QColor searchEven;        // the search column's cells on even and odd records
    QColor searchOdd;
    WinColor even;            // the other cells
    WinColor odd;
};

// A check box as the system's frame control draws one: a sunken white square and, when ticked,
// a black tick, centred in the rectangle.
void drawCheckBox(QPainter &canvas, const QRect &rect, bool checked);

// The text a list shows for a field: amounts as the program formats them, the rest as stored.
QString listCellText(const fb::Field &field);

// Paints one data cell of `grid` completely: `checkBox` draws the field's 0/1 as a box. The
// marked row's current cell is written without style, `currentCellPointsLess` points smaller
// than the rest of the row.
void paintListCell(DBGrid *grid, QPainter &canvas, const QRect &rect, GridColumn *column, const GridDrawState &state,
                   int dataColumn, const ListColours &colours, bool ascending, const QString &sortField,
                   const QString &searchField, bool checkBox, int currentCellPointsLess = 0);

// Marks the grid's row of the data source's current record (a browsed, open dataset only).
void markCurrentRow(fb::DataSource *source, DBGrid *grid);

// Shift+Left / Shift+Right: the search column moves to the previous / next visible column whose
// field the dataset has, and the grid selects it.
void moveSearchColumn(int key, Qt::KeyboardModifiers modifiers, DBGrid *grid, QString &searchField);

} // namespace ui
