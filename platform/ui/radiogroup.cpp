/*
 * Builds a set of exclusive radio buttons whose ids in the button group are the item positions, so
 * the id Qt reports serves as item index, key into the value list and argument of itemClicked. A
 * user's click and setItemIndex both end in itemClicked, while showIndex changes the display
 * silently. Separately, an application-wide event filter passes Tab focus from an unchecked radio
 * button to the checked one beside it, and it acts on QRadioButtons outside this class too.
 */
#include "radiogroup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    QHBoxLayout *row = nullptr;
    QGridLayout *grid = nullptr;
    if (columns <= 0)
        row = new QHBoxLayout(this);
    else
        grid = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        // The explicit id matters: without it Qt hands out negative ids, and itemIndex could no
        // longer be used as a position.
        m_group->addButton(b, i);
        // Without a row, columns is above zero, so the division holds: with 3 columns, item 4 goes
        // to row 1, column 1.
        if (row)
            row->addWidget(b);
        else
            grid->addWidget(b, i / columns, i % columns);
    }
    if (row)
        row->addStretch(1);
    // idClicked follows clicks but not setChecked, which keeps showIndex silent and makes
    // setItemIndex emit by hand.
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::count() const
{
    return int(m_group->buttons().size());
}

QRadioButton *RadioGroup::button(int i) const
{
    return qobject_cast<QRadioButton *>(m_group->button(i));
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

QString RadioGroup::itemText() const
{
    QAbstractButton *b = m_group->checkedButton();
    return b ? b->text() : QString();
}

void RadioGroup::setItemIndex(int i)
{
    if (QAbstractButton *b = m_group->button(i)) {
        b->setChecked(true);
        emit itemClicked(i);
    }
}

void RadioGroup::showIndex(int i)
{
    if (QAbstractButton *b = m_group->button(i)) {
        b->setChecked(true);
    } else if (QAbstractButton *c = m_group->checkedButton()) {
        // An exclusive group cannot show "none" while one of its buttons is checked.
        m_group->setExclusive(false);
        c->setChecked(false);
        // Exclusivity must come back, or later clicks could leave several buttons checked.
        m_group->setExclusive(true);
    }
}

void RadioGroup::setValues(const QVariantList &values)
{
    m_values = values;
}

QVariant RadioGroup::value(int i) const
{
    if (i < 0 || i >= count())
        return {};
    // The value list may be shorter than the items: with values {10, 20}, item 2 yields 2.
    return i < m_values.size() ? m_values[i] : QVariant(i);
}

int RadioGroup::indexOf(const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return -1;
    const QString s = v.toString().trimmed();
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (value(i).toString().trimmed().compare(s, Qt::CaseInsensitive) == 0)
            found = i; // the last one, as the groups always chose
    return found;
}

namespace {

// The checked button among those exclusive with `b`, or null.
QAbstractButton *chosenBeside(QAbstractButton *b)
{
    // A button group overrides the parent's auto-exclusive siblings, which are searched only for
    // ungrouped buttons.
    if (QButtonGroup *g = b->group())
        return g->exclusive() ? g->checkedButton() : nullptr;
    if (!b->autoExclusive() || !b->parentWidget())
        return nullptr;
    for (auto *o : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (o->autoExclusive() && !o->group() && o->isCheckable() && o->isChecked())
            return o;
    return nullptr;
}

class RadioTabStops : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto *b = qobject_cast<QRadioButton *>(obj);
        if (!b || b->isChecked())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        QAbstractButton *chosen = chosenBeside(b);
        if (!chosen || chosen == b || !chosen->isEnabled() || !chosen->isVisibleTo(b->window()))
            return false;
        // The button Tab reached never takes the focus: the chosen one does, and becomes the
        // group's one Tab stop as it takes it.
        chosen->setFocus(reason);
        // Swallows the event for the unchecked button. The FocusIn that setFocus sends to the
        // chosen one passes this filter, since that button is checked.
        return true;
    }
};

} // namespace

void installRadioTabStops()
{
    // The application owns the filter and the QPointer clears itself when it dies, so a repeated
    // call adds no second filter.
    static QPointer<RadioTabStops> filter;
    if (filter || !qApp)
        return;
    filter = new RadioTabStops(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui
