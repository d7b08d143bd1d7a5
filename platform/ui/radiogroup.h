#pragma once
// A titled group of radio buttons, one of them chosen (or none). Each item may stand for a
// value (by default its index); a FieldLink binds the group to a field, which then takes the
// chosen item's value and shows as the item whose value it holds.

#include <QGroupBox>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QButtonGroup;
class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // columns <= 0: the items side by side in one row followed by free space; otherwise a grid
    // of that many columns, filled row by row.
    RadioGroup(const QString &title, const QStringList &items, int columns = 0, QWidget *parent = nullptr);

    int count() const;
    QRadioButton *button(int i) const;
    // -1 when nothing is chosen.
    int itemIndex() const;
    // The chosen item's text, empty when nothing is chosen.
    QString itemText() const;
    // Chooses an item as a click does (itemClicked follows); an index out of range does nothing.
    void setItemIndex(int i);
    // Shows an item as chosen without it counting as a choice; -1 shows none.
    void showIndex(int i);

    void setValues(const QVariantList &values);
    // The value of item i: the one set, or the index itself.
    QVariant value(int i) const;
    // The item standing for a value (compared as trimmed text without regard to case), -1 for none.
    int indexOf(const QVariant &v) const;

signals:
    void itemClicked(int i);

private:
    QButtonGroup *m_group;
    QVariantList m_values;
};

// Tab and Shift+Tab into a group of exclusive radio buttons land on the chosen one, as a person
// expects (the toolkit lands on the button focused last, the first one at first, so that Space
// there would change the choice). Installed for the whole application (setUpPolish does this).
void installRadioTabStops();

} // namespace ui
