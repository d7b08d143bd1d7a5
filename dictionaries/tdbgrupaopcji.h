#pragma once
// A titled group of radio buttons bound to one field of a data source, as the schemes'
// editors use it: each item stands for a stored value; the item whose value the field holds
// is chosen (none when the field holds another value), and choosing an item puts the dataset
// into edit and writes its value at once.

#include <ui/radiogroup.h>

#include <QStringList>
#include <QVariantList>

namespace fb {
class DataSource;
} // namespace fb

class TDBGrupaOpcji : public ui::RadioGroup {
    Q_OBJECT
public:
    // Items side by side in `iKolumny` columns.
    TDBGrupaOpcji(const QString &sTytul, const QStringList &pozycje, const QVariantList &wartosci, int iKolumny,
                  QWidget *parent = nullptr);

    void vPodlacz(fb::DataSource *zrodlo, const QString &sPole);
    // Chooses an item as the user does (writes the field); -1 shows the field again.
    void setItemIndex(int i);
    // Shows the field's value again.
    void vPokazPole();
};
