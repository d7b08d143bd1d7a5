/*
 * Builds the dialog in which the user ticks the grid columns to print and copies the ticks into
 * the caller's vector. The constructor fills the list from that vector and connects itemChanged
 * afterwards, so filling the list writes nothing back. From then on a tick changed by mouse, key
 * or action goes through itemChanged to zapiszZaznaczenia. Both ways of closing run through done,
 * which stores the marks a last time and lets go of the vector.
 */
#include "tfrmdynamicpole.h"

#include <ui/dbgrid.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Selected item maroon (grey without focus) in bold white; the rest alternate white and a
// light grey, the text 5 pixels from the left edge, after its check box.
class PoleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row without calling the base class, so the style's own selection, icon and
    // focus frame do not appear.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The parent is the list passed when the delegate is made. It supplies the focus state and
        // the style; without it a selected row is grey and no check box is drawn.
        const auto *list = qobject_cast<const QListWidget *>(parent());
        const bool selected = option.state & QStyle::State_Selected;
        QColor tlo = (index.row() % 2 == 0) ? QColor(255, 255, 255) : QColor(245, 245, 245);
        QColor pioro = Qt::black;
        QFont f = option.font;
        if (selected) {
            tlo = list && list->hasFocus() ? QColor(128, 0, 0) : QColor(82, 82, 82);
            pioro = Qt::white;
            f.setBold(true);
        }
        // The painter is shared by all rows of the view, so pen and font have to be put back
        // before the next row is drawn.
        p->save();
        p->fillRect(option.rect, tlo);
        QStyleOptionButton box;
        // The box is a square with 2 pixels free above and below: a row 20 pixels high gives a
        // side of 16.
        const int s = option.rect.height() - 4;
        box.rect = QRect(option.rect.left() + 2, option.rect.top() + 2, s, s);
        box.state = QStyle::State_Enabled
                    | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        if (list)
            list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, list);
        p->setPen(pioro);
        p->setFont(f);
        // For a row starting at x 0 and 20 pixels high the box covers 2 to 17, so the text starts
        // at 22.
        p->drawText(option.rect.adjusted(box.rect.right() + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

} // namespace

TfrmDynamicPole::TfrmDynamicPole(QWidget *owner, std::vector<int> *marks, ui::DBGrid *grid)
    : QDialog(owner), m_marks(marks)
{
    setObjectName(QStringLiteral("frmDynamicPole"));
    setWindowTitle(QStringLiteral("Wybór pól wydruku domyślnego ..."));
    auto *uklad = new QVBoxLayout(this);

    actOk = new QAction(QStringLiteral("&Drukuj"), this);
    actOk->setObjectName(QStringLiteral("actOk"));
    actOk->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    actAnuluj = new QAction(QStringLiteral("Anuluj"), this);
    actAnuluj->setObjectName(QStringLiteral("actAnuluj"));
    actAnuluj->setShortcut(QKeySequence(Qt::Key_Escape));
    actZaznaczWszystko = new QAction(QStringLiteral("Zaznacz wszystko"), this);
    actZaznaczWszystko->setObjectName(QStringLiteral("actZaznaczWszystko"));
    actZaznaczWszystko->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    actZaznaczNic = new QAction(QStringLiteral("Brak zaznaczenia"), this);
    actZaznaczNic->setObjectName(QStringLiteral("actZaznaczNic"));
    actZaznaczNic->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    actZaznaczOdwroc = new QAction(QStringLiteral("Odwróć zaznaczenie"), this);
    actZaznaczOdwroc->setObjectName(QStringLiteral("actZaznaczOdwroc"));
    actZaznaczOdwroc->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    for (QAction *a : {actOk, actAnuluj, actZaznaczWszystko, actZaznaczNic, actZaznaczOdwroc}) {
        // The window context lets the shortcuts work whichever child has the focus, and addAction
        // is needed because an action's shortcut is live only once a widget carries the action.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(actOk, &QAction::triggered, this, &TfrmDynamicPole::actOkExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmDynamicPole::actAnulujExecute);
    connect(actZaznaczWszystko, &QAction::triggered, this, &TfrmDynamicPole::actZaznaczWszystkoExecute);
    connect(actZaznaczNic, &QAction::triggered, this, &TfrmDynamicPole::actZaznaczNicExecute);
    connect(actZaznaczOdwroc, &QAction::triggered, this, &TfrmDynamicPole::actZaznaczOdwrocExecute);

    btnDrukuj = new QToolButton(this);
    btnDrukuj->setObjectName(QStringLiteral("btnDrukuj"));
    btnDrukuj->setDefaultAction(actOk);
    btnDrukuj->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnDrukuj->setToolTip(QStringLiteral("Ctrl+P - Drukuj"));
    uklad->addWidget(btnDrukuj, 0, Qt::AlignLeft);

    chlPole = new QListWidget(this);
    chlPole->setObjectName(QStringLiteral("chlPole"));
    chlPole->setItemDelegate(new PoleDelegate(chlPole));
    // The filter sits on the list itself, not on its viewport, because key presses are delivered
    // to the list.
    chlPole->installEventFilter(this);
    uklad->addWidget(chlPole);

    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    popMenu->addActions({actOk, actAnuluj, actZaznaczWszystko, actZaznaczNic, actZaznaczOdwroc});
    chlPole->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the reported point is in viewport coordinates, hence the mapping through
    // the viewport. popup returns at once and does not wait for a choice.
    connect(chlPole, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popMenu->popup(chlPole->viewport()->mapToGlobal(at)); });

    // Row i stands for column i, the same index the marks use, so the list must not be sorted or
    // filtered. Without a grid it stays empty.
    if (grid) {
        const QList<ui::GridColumn> kolumny = grid->columns();
        for (int i = 0; i < kolumny.size(); ++i) {
            auto *item = new QListWidgetItem(kolumny[i].title + QStringLiteral("     [") + kolumny[i].fieldName
                                                 + QStringLiteral("]"),
                                             chlPole);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Columns beyond the end of the marks start unticked, and only the value 1 counts as
            // ticked: marks {1, 0} over three columns give ticked, unticked, unticked.
            const bool zaznaczony = !m_marks || (i < int(m_marks->size()) && (*m_marks)[std::size_t(i)] == 1);
            item->setCheckState(zaznaczony ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (chlPole->count() > 0)
        chlPole->setCurrentRow(0);
    // The list has the keyboard; Tab and Shift+Tab go between it and Drukuj, which is a
    // stop of the chain like any button and prints on Enter as on Space.
    btnDrukuj->setFocusPolicy(Qt::StrongFocus);
    // A tool button reacts to Space by itself; Enter is added in eventFilter.
    btnDrukuj->installEventFilter(this);
    setTabOrder(chlPole, btnDrukuj);
    chlPole->setFocus();
    // Ticking an item stores its mark at once.
    connect(chlPole, &QListWidget::itemChanged, this, [this](QListWidgetItem *) { zapiszZaznaczenia(); });
    resize(420, 460);
}

TfrmDynamicPole::~TfrmDynamicPole() = default;

void TfrmDynamicPole::zapiszZaznaczenia()
{
    // The pointer is null when the caller gave no marks, and again once done has run.
    if (!m_marks)
        return;
    // The shorter of list and vector sets the limit; the vector is the caller's and is not resized
    // here.
    for (int i = 0; i < chlPole->count() && i < int(m_marks->size()); ++i)
        (*m_marks)[std::size_t(i)] = chlPole->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

bool TfrmDynamicPole::eventFilter(QObject *o, QEvent *e)
{
    if (o == btnDrukuj && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            actOk->trigger();
            return true;
        }
    }
    if (o == chlPole && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter toggles the current row just as Space does, instead of closing the dialog. The
        // change raises itemChanged, which stores the marks.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)
            && chlPole->currentItem()) {
            QListWidgetItem *item = chlPole->currentItem();
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            // The key is consumed here, otherwise the view would handle Space as well and toggle
            // the same item back.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmDynamicPole::actOkExecute() { done(QDialog::Accepted); }
void TfrmDynamicPole::actAnulujExecute() { done(QDialog::Rejected); }

void TfrmDynamicPole::actZaznaczWszystkoExecute()
{
    // Items whose state really changes raise itemChanged, so the marks are already stored when the
    // loop ends.
    for (int i = 0; i < chlPole->count(); ++i)
        chlPole->item(i)->setCheckState(Qt::Checked);
}

void TfrmDynamicPole::actZaznaczNicExecute()
{
    for (int i = 0; i < chlPole->count(); ++i)
        chlPole->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmDynamicPole::actZaznaczOdwrocExecute()
{
    for (int i = 0; i < chlPole->count(); ++i) {
        QListWidgetItem *item = chlPole->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Stores the marks for Accepted and Rejected alike, so cancelling does not bring back the earlier
// choice.
void TfrmDynamicPole::done(int result)
{
    zapiszZaznaczenia();
    // Cleared before the base class announces the result, so a late itemChanged can no longer
    // write into a vector the caller may have released.
    m_marks = nullptr;
    QDialog::done(result);
}
