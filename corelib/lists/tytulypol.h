#pragma once
// Titles of grid columns that a window gives no title: the Polish words for the suite's field
// names ("DATA_DODANIA" -> "Data dodania"), so that no grid shows a field name as its title.

#include <QString>

// The title of a field name, empty for a name the table does not hold.
QString sTytulPola(const QString &sPole);
// Makes the table the grids' titles of untitled columns (done when the session module is made).
void vUstawTytulyPol();
