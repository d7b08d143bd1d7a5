#pragma once
// The item field of the stock editors: a list of items whose text starts with the item's code,
// in which the item is typed by its code (or the start of its text) and taken when the field is
// left, whatever the pace of typing; the list still drops down to choose from.

#include <functional>

class QString;

class QComboBox;

namespace magazyn {

// Makes `c` such a field. When the field is left with a text that is not the current item's,
// `wybrany` runs with the index of the item the text names (the whole text, else the code
// alone, else the first item whose text starts with it), or with -1 when it names none; the
// field then shows the current item again. An item chosen from the list comes as before,
// through the combo's activated signal.
void vPoleIndeksu(QComboBox *c, const std::function<void(int)> &wybrany);

// The index of the item `sTekst` names in `c`, as above; -1 when none.
int iIndeksWpisany(const QComboBox *c, const QString &sTekst);

} // namespace magazyn
