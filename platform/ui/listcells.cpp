/*
 * Paints the cells of list grids and handles the marked row and the search column. Painting a cell
 * reads the field for the row being drawn, picks ink and background by state, then draws the
 * content and finally the frame or row line over it. It also writes back to the grid: the column's
 * title colour and the sort marker are brought up to date while its cells are painted. The search
 * column is only a field name owned by the caller, which the key handler changes and the next
 * painting reads.
 */
#include "listcells.h"

#include "dbgrid.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>

#include <QApplication>
#include <algorithm>
#include <QPainter>

namespace ui {

namespace {

constexpr WinColor kWhite = 16777215;
constexpr WinColor kLightGrey = 15461355;
constexpr WinColor kVeryLightGrey = 16119285;
constexpr WinColor kGrey = 8421504;
constexpr WinColor kBlack = 0;
constexpr WinColor kYellow = 65535;
constexpr WinColor kRowLine = 6584420;

// Reads a field as a check-box value. A missing field, a null or a value that will not convert
// counts as 0, so a bad value cannot throw out of the painting.
int flagOf(const fb::Field *field)
{
    if (!field || field->isNull())
        return 0;
    try {
        return field->asInteger();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

void drawCheckBox(QPainter &canvas, const QRect &r, bool checked)
{
    // The box is at most 13 pixels and shrinks with the cell: a cell of 20 by 10 gives a side of
    // 10, placed 5 pixels from the left. Below 5 pixels nothing is drawn.
    const int side = std::max(0, std::min({r.width(), r.height(), 13}));
    if (side < 5)
        return;
    const QRect box(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    canvas.save();
    canvas.fillRect(box, Qt::white);
    canvas.setPen(QColor(128, 128, 128));
    canvas.drawLine(box.topLeft(), box.topRight());
    canvas.drawLine(box.topLeft(), box.bottomLeft());
    canvas.setPen(QColor(64, 64, 64));
    canvas.drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1));
    canvas.drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -1));
    // The light edges come last because they share the bottom left and top right corners with the
    // dark outer lines and must win there.
    canvas.setPen(QColor(212, 208, 200));
    canvas.drawLine(box.bottomLeft(), box.bottomRight());
    canvas.drawLine(box.topRight(), box.bottomRight());
    if (checked) {
        QPen pen(Qt::black);
        pen.setWidth(2);
        canvas.setPen(pen);
        const QPoint centre = box.center();
        // For a side of 13, s is 3 and the tick runs through (-3, 0), (-1, 3) and (3, -3) from the
        // centre. The lower limit of 2 keeps it visible in the smallest boxes.
        const int s = std::max(2, side / 4);
        const QPoint points[] = {centre + QPoint(-s, 0), centre + QPoint(-s / 2, s), centre + QPoint(s, -s)};
        canvas.drawPolyline(points, 3);
    }
    canvas.restore();
}

QString listCellText(const fb::Field &field)
{
    if (field.isNull())
        return {};
    return field.type() == fb::FieldType::Decimal ? field.displayText() : field.text();
}

void paintListCell(DBGrid *grid, QPainter &canvas, const QRect &rect, GridColumn *column, const GridDrawState &state,
                   int dataColumn, const ListColours &colours, bool ascending, const QString &sortField,
                   const QString &searchField, bool checkBox, int currentCellPointsLess)
{
    if (!grid || !column)
        return;
    QFont font = grid->font();
    QColor ink = toQColor(wincolor::clWindowText);
    if (column->font) {
        // Only the family, size and colour come from the column's font; bold, italic and the other
        // styles stay those of the grid.
        const QFont f = column->font->toQFont();
        font.setFamily(f.family());
        font.setPointSizeF(f.pointSizeF());
        ink = toQColor(column->font->color);
    }
    // The focus must be on the grid itself; while a child widget such as a cell editor holds it,
    // the row gets the unfocused colour.
    const WinColor marked = QApplication::focusWidget() == grid ? colours.markedFocused : colours.markedUnfocused;

    fb::DataSet *set = grid->dataSet();
    fb::Field *field = set ? set->findField(column->fieldName) : nullptr;
    // The row's values, read without moving the dataset.
    bool empty = true;
    QString text;
    int flag = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (field) {
        // The field shows this row's values only during the visit, so they are copied into locals.
        // If the visit does not run the function, the cell stays empty with flag 0.
        set->visitRow(state.row, [&] {
            empty = field->isNull();
            flag = flagOf(field);
            if (!empty)
                text = listCellText(*field);
        });
        // Vertical bits are dropped, since the text's height in the cell is worked out below.
        alignment = (column->alignment ? *column->alignment : field->alignment) & Qt::AlignHorizontal_Mask;
        if (column->fieldName == sortField) {
            column->titleColor = fromQColor(colours.sortTitle);
            grid->setSortMarker({dataColumn, ascending, 1});
        } else {
            column->titleColor = grid->fixedColor;
            // Only a marker standing on this very column is removed. Without the test, painting
            // any other column would wipe the marker the sort column has just set.
            if (grid->sortMarker().column == dataColumn)
                grid->setSortMarker({});
        }
    }

    // Records count from one here: row 0 is odd, row 1 even.
    const bool even = (state.row + 1) % 2 == 0;
    const bool currentColumn = grid->selectedIndex() == dataColumn;
    int shift = 0;
    QColor background;
    // The order decides: a disabled grid hides the marking, and the marking hides the search tint.
    // The column's own font colour survives only in the search column's branch, as the other
    // branches set the ink themselves.
    if (!grid->isEnabled()) {
        ink = toQColor(kGrey);
        background = toQColor(even ? kVeryLightGrey : kLightGrey);
    } else if (state.selected) {
        background = toQColor(marked);
        ink = toQColor(kWhite);
        if (currentColumn) {
            font.setBold(false);
            font.setItalic(false);
            font.setUnderline(false);
            font.setStrikeOut(false);
            // Never below 4 points: 10 less 2 gives 8, but 5 less 3 gives 4.
            if (currentCellPointsLess > 0)
                font.setPointSizeF(std::max(4.0, font.pointSizeF() - currentCellPointsLess));
            if (alignment & Qt::AlignRight)
                shift = -8;
        }
    } else if (field && column->fieldName == searchField) {
        background = even ? colours.searchEven : colours.searchOdd;
    } else {
        ink = toQColor(kBlack);
        background = toQColor(even ? colours.even : colours.odd);
    }
    canvas.fillRect(rect, background);

    if (field && checkBox) {
        // Null values reach this branch too and give an unticked box; a negative number is also
        // unticked.
        drawCheckBox(canvas, rect.adjusted(1, 1, -1, -1), flag > 0);
    } else if (field && !empty) {
        canvas.setFont(font);
        canvas.setPen(ink);
        const QFontMetrics fm(font);
        const int width = fm.horizontalAdvance(text);
        // Left-aligned text starts 3 pixels in. In a cell 100 wide at left 0, right-aligned text
        // 40 wide starts at 57, or at 49 in the marked row's current cell, where shift is -8.
        int x = rect.left() + 3;
        if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            x = rect.left() + rect.width() - width - 3 + shift;
        const int y = rect.top() + (rect.height() - fm.height()) / 2;
        canvas.save();
        // Long text is cut at the cell's edge; unclipped it would run over neighbouring cells.
        // drawText takes the baseline, hence the added ascent.
        canvas.setClipRect(rect);
        canvas.drawText(x, y + fm.ascent(), text);
        canvas.restore();
    }

    if (state.selected && currentColumn) {
        // Drawn after the text so that the frame stays whole. The pen set here remains on the
        // painter after the return.
        canvas.setPen(toQColor(kYellow));
        canvas.setBrush(Qt::NoBrush);
        const QPoint points[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
        canvas.drawPolyline(points, 5);
    } else {
        canvas.setPen(toQColor(kRowLine));
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

void markCurrentRow(fb::DataSource *source, DBGrid *grid)
{
    fb::DataSet *set = source ? source->dataSet() : nullptr;
    if (!set || !set->active() || set->state() != fb::DataSetState::Browse || !grid)
        return;
    if (grid->isRowSelected(grid->currentRow())) {
        grid->repaintCells();
        return;
    }
    // With multiple selection an unselected current row is left alone, so moving through the
    // records does not alter the rows the user picked.
    if (!grid->multiSelect()) {
        grid->selectCurrentRow();
        grid->repaintCells();
    }
}

void moveSearchColumn(int key, Qt::KeyboardModifiers modifiers, DBGrid *grid, QString &searchField)
{
    if (!grid || !(modifiers & Qt::ShiftModifier) || (key != Qt::Key_Left && key != Qt::Key_Right))
        return;
    fb::DataSet *set = grid->dataSet();
    const int count = grid->dataColumnCount();
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (grid->dataColumnAt(i).fieldName == searchField) {
            index = i;
            break;
        }
    // A column counts only when it is visible and its field exists in the dataset; with no dataset
    // none does and the search column stays put.
    auto usable = [&](int i) {
        const GridColumn c = grid->dataColumnAt(i);
        return c.visible && set && set->findField(c.fieldName);
    };
    int next = index;
    if (key == Qt::Key_Left) {
        for (int i = index - 1; i >= 0; --i)
            if (usable(i)) {
                next = i;
                break;
            }
    } else {
        // With columns A, hidden B and C and the search on A, Right gives index 2. There is no
        // wrapping at either end. When no column shows searchField, index is -1 and Right starts
        // from column 0.
        for (int i = index + 1; i < count; ++i)
            if (usable(i)) {
                next = i;
                break;
            }
    }
    if (next != index)
        searchField = grid->dataColumnAt(next).fieldName;
    grid->setSelectedIndex(next);
    grid->repaintCells();
}

} // namespace ui
