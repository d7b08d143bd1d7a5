/*
 * Shows checkable items in columns whose width follows the widget. Adding an item or resizing the
 * list recomputes the grid, and a changed item is reported by its row unless the list is just
 * being filled.
 */
#include "tchecklista.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

TCheckLista::TCheckLista(int iKolumny, QWidget *parent)
    : QListWidget(parent), m_kolumny(std::max(1, iKolumny))
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *p) {
        if (!m_wypelnianie)
            emit klikniecieZaznaczenia(row(p));
    });
}

void TCheckLista::vDodaj(const QString &sTekst, bool bZaznaczony)
{
    // Giving the new item its flags and check state emits itemChanged; the flag keeps that from
    // being reported as a tick.
    m_wypelnianie = true;
    auto *p = new QListWidgetItem(sTekst, this);
    p->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    p->setCheckState(bZaznaczony ? Qt::Checked : Qt::Unchecked);
    m_wypelnianie = false;
    vUstawSiatke();
}

bool TCheckLista::bZaznaczony(int i) const
{
    // A row outside the list has no item and counts as not ticked.
    const QListWidgetItem *p = item(i);
    return p && p->checkState() == Qt::Checked;
}

void TCheckLista::vZaznacz(int i, bool bZaznaczony)
{
    // The filling flag is not raised here, so a state that really changes is reported through
    // klikniecieZaznaczenia too.
    if (QListWidgetItem *p = item(i))
        p->setCheckState(bZaznaczony ? Qt::Checked : Qt::Unchecked);
}

QStringList TCheckLista::zaznaczone() const
{
    QStringList wynik;
    for (int i = 0; i < count(); ++i)
        if (bZaznaczony(i))
            wynik << item(i)->text();
    return wynik;
}

QStringList TCheckLista::pozycje() const
{
    QStringList wynik;
    for (int i = 0; i < count(); ++i)
        wynik << item(i)->text();
    return wynik;
}

void TCheckLista::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    vUstawSiatke();
}

void TCheckLista::vUstawSiatke()
{
    // Columns share the width; the list scrolls sideways when they run out of rows.
    const int szer = std::max(40, viewport()->width() / m_kolumny - 1);
    const int wys = fontMetrics().height() + 6;
    setGridSize(QSize(szer, wys));
}
