#pragma once
// How the console's lists of the rights windows paint their cells: 0/1 columns as check
// boxes, rows in alternating shades, the search column highlighted, the marked row in the
// selection colour.

#include <QString>
#include <QStringList>

namespace ui {
class DBGrid;
}

struct StanSiatki {
    QStringList polaWyboru;  // fields drawn as check boxes
    QString sPoleSzukania;   // highlighted column
};

// Installs the painter on a grid; the state is read at every paint.
void vUstawMalarza(ui::DBGrid *grid, const StanSiatki *stan);
