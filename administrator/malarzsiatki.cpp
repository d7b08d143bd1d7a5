/*
 * Installs a paint callback that draws one grid cell per call: a background picked from selection,
 * search column and row parity, then the field's check box or text, then a frame or a bottom line.
 * The state is consulted at each paint, so a changed search column or check box list shows at the
 * next repaint without reinstalling.
 */
#include "malarzsiatki.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Red sits in the lowest byte and blue in the third, so 13165025 comes out as red 225, green 225,
// blue 200.
QColor kolor(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

void vUstawMalarza(ui::DBGrid *grid, const StanSiatki *stan)
{
    // Both pointers are captured as they are, so the state must outlive the callback held by the
    // grid.
    grid->onDrawColumnCell = [grid, stan](QPainter &p, const QRect &r, int, ui::GridColumn *kolumna,
                                          const ui::GridDrawState &s) {
        fb::DataSet *ds = grid->dataSet();
        fb::Field *pole = ds && kolumna ? ds->findField(kolumna->fieldName) : nullptr;
        const bool szukane = pole && pole->fieldName() == stan->sPoleSzukania;
        QColor tlo, tekst = Qt::black;
        if (s.selected) {
            tlo = grid->hasFocus() ? QColor(0x80, 0, 0) : QColor(0xC0, 0xC0, 0xC0);
            tekst = Qt::white;
        } else if (szukane) {
            tlo = kolor(s.row % 2 == 0 ? 13165025 : 13170165);
        } else {
            tlo = s.row % 2 == 0 ? kolor(16119285) : QColor(Qt::white);
        }
        p.fillRect(r, tlo);
        if (pole) {
            if (stan->polaWyboru.contains(pole->fieldName())) {
                QStyleOptionButton o;
                o.rect = r.adjusted(1, 1, -1, -1);
                // A null value converts to 0 and draws an empty box.
                o.state = QStyle::State_Enabled
                          | (ds->valueAt(s.row, *pole).toInt() > 0 ? QStyle::State_On : QStyle::State_Off);
                QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p);
            } else {
                const QVariant v = ds->valueAt(s.row, *pole);
                if (!v.isNull()) {
                    p.setPen(tekst);
                    const bool liczba = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
                    p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (liczba ? Qt::AlignRight : Qt::AlignLeft),
                               ds->displayTextAt(s.row, *pole));
                }
            }
        }
        if (s.selected && s.focused) {
            p.setPen(Qt::yellow);
            // drawRect paints its outline one pixel past the given width and height; the shrink
            // keeps it inside the cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else {
            p.setPen(kolor(6584420));
            p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    };
}
