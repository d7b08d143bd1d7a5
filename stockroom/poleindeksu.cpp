/*
 * Finds which item of a combo a typed text names and turns a combo into a field that reports this
 * when it is left. The field never selects the item itself: it puts the current item's text back
 * and leaves the change to the callback.
 */
#include "poleindeksu.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace magazyn {

// The passes run from strictest to loosest and the first match in each wins. In a list of "A10
// Nut" and "A1 Bolt", "a1" finds index 1 by its code; the prefix pass alone would stop at "A10
// Nut".
int iIndeksWpisany(const QComboBox *c, const QString &sTekst)
{
    const QString t = sTekst.trimmed();
    if (t.isEmpty())
        return -1;
    const QString sKod = t.section(QLatin1Char(' '), 0, 0);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).section(QLatin1Char(' '), 0, 0).compare(sKod, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < c->count(); ++i)
        if (!c->itemText(i).trimmed().isEmpty() && c->itemText(i).startsWith(t, Qt::CaseInsensitive))
            return i;
    return -1;
}

void vPoleIndeksu(QComboBox *c, const std::function<void(int)> &wybrany)
{
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    auto bWTrakcie = std::make_shared<bool>(false);
    QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, c, [c, wybrany, bWTrakcie] {
        if (*bWTrakcie)
            return;
        const int iBiezacy = c->currentIndex();
        const QString sBiezacy = iBiezacy >= 0 ? c->itemText(iBiezacy) : QString();
        const QString sTekst = c->currentText();
        // Case and outer blanks do not make a change, so the item's own spelling is simply
        // restored.
        if (sTekst.trimmed().compare(sBiezacy.trimmed(), Qt::CaseInsensitive) == 0) {
            c->setEditText(sBiezacy);
            return;
        }
        // A message box shown meanwhile takes the focus: that leaving is not another one.
        *bWTrakcie = true;
        // An emptied field counts as the current item, so clearing it changes nothing.
        const int i = sTekst.trimmed().isEmpty() ? iBiezacy : iIndeksWpisany(c, sTekst);
        c->setEditText(sBiezacy);
        if (i != iBiezacy)
            wybrany(i);
        *bWTrakcie = false;
    });
}

} // namespace magazyn
