#include "windowchecks.h"

#include "responder.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"

#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/shortcutprobe.h>
#include <ui/firstfield.h>
#include <ui/accesskeys.h>
#include <ui/helpwindow.h>
#include <ui/buttonlibrary.h>
#include <ui/windowkeys.h>

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTextBrowser>
#include <QTreeView>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <vector>

namespace testenv {

namespace {

// Signals held for a check that presses keys: each object once (a second hold would give back
// the first one's state), and given back only to the objects still alive, as a key may close a
// window whose objects go while they are held.
class HeldSignals {
public:
    HeldSignals() = default;
    HeldSignals(const HeldSignals &) = delete;
    HeldSignals &operator=(const HeldSignals &) = delete;
    ~HeldSignals()
    {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            if (it->first)
                it->first->blockSignals(it->second);
    }
    void hold(QObject *o)
    {
        if (!o || m_seen.contains(o))
            return;
        m_seen.insert(o);
        m_objects.emplace_back(o, o->blockSignals(true));
    }

private:
    std::vector<std::pair<QPointer<QObject>, bool>> m_objects;
    QSet<QObject *> m_seen;
};

// ---- messages -------------------------------------------------------------------------------

QMutex g_lock;
QStringList g_messages;
int g_watchers = 0;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker l(&g_lock);
        g_messages << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}

// ---- what a control is ----------------------------------------------------------------------

QString describe(const QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w->parentWidget()))
        text = g->title();
    QString d = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    if (!text.isEmpty())
        d += QStringLiteral(" (") + text.trimmed() + QLatin1Char(')');
    return d;
}

// Widgets that are parts of another control (a combo's editor, a spin box's edit, a grid's
// viewport, a calendar's buttons) are reached with their control.
bool isPartOfControl(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QCalendarWidget *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractScrollArea *>(p)
            || (p->isWindow() && p != window))
            return true;
    return false;
}

bool takesTab(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// An input control the keyboard must reach: edits, combos, check boxes, radio buttons and
// grids always; buttons and read-only edits when they take Tab (a toolbar's buttons answer
// their shortcuts instead).
bool isInputControl(const QWidget *w)
{
    // A mark neither the mouse nor the keyboard can change only shows a value.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->focusPolicy() == Qt::NoFocus)
        return false;
    // So does a list that chooses nothing and takes no focus: it is a text to read.
    if (auto *v = qobject_cast<const QAbstractItemView *>(w);
        v && v->selectionMode() == QAbstractItemView::NoSelection && w->focusPolicy() == Qt::NoFocus)
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly() || takesTab(w);
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly() || takesTab(w);
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly() || takesTab(w);
    if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)
        || qobject_cast<const QAbstractItemView *>(w))
        return true;
    if (qobject_cast<const QAbstractButton *>(w))
        return takesTab(w);
    return false;
}

bool usable(const QWidget *w, const QWidget *window)
{
    return w->isEnabled() && w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// Radio buttons of one group are one stop: Tab reaches the group, the arrows choose in it.
const QObject *stopOf(const QWidget *w)
{
    if (auto *r = qobject_cast<const QRadioButton *>(w)) {
        if (r->group())
            return r->group();
        if (r->autoExclusive())
            return r->parentWidget();
    }
    return w;
}

QWidget *focused()
{
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

void activate(QWidget *window)
{
    QWidget *top = window->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    QCoreApplication::processEvents();
}

QWidget *firstControl(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && takesTab(w) && usable(w, window) && !w->focusProxy())
            return w;
    return nullptr;
}

// ---- text widths ------------------------------------------------------------------------------

QString plain(const QString &text)
{
    if (Qt::mightBeRichText(text)) {
        QTextDocument d;
        d.setHtml(text);
        return d.toPlainText();
    }
    return text;
}

QSize textSize(const QFont &font, const QString &text, bool mnemonic)
{
    return QFontMetrics(font).size(mnemonic ? Qt::TextShowMnemonic : 0, text);
}

void addCut(QStringList &out, const QWidget *w, const QString &text, int needs, int has, const char *what = "px")
{
    out << QStringLiteral("%1: \"%2\" (needs %3 %4, has %5)")
               .arg(describe(w), text)
               .arg(needs)
               .arg(QString::fromLatin1(what))
               .arg(has);
}

void checkLabel(QStringList &out, const QLabel *l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const QString text = plain(l->text());
    const int margin = l->margin() * 2 + qMax(0, l->indent()) ;
    const QRect room = l->contentsRect().adjusted(0, 0, -margin, -l->margin() * 2);
    const bool mnemonic = l->buddy() != nullptr;
    if (l->wordWrap()) {
        const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, room.width(), 100000),
                                                                 Qt::TextWordWrap | int(l->alignment()), text);
        if (need.height() > room.height() + 1)
            addCut(out, l, text, need.height(), room.height(), "px of height");
        return;
    }
    const QSize need = textSize(l->font(), text, mnemonic);
    if (need.width() > room.width() + 1)
        addCut(out, l, text, need.width(), room.width());
    else if (need.height() > room.height() + 2)
        addCut(out, l, text, need.height(), room.height(), "px of height");
}

void checkButton(QStringList &out, const QAbstractButton *b)
{
    if (b->text().isEmpty())
        return;
    const QString text = b->text();
    const QSize textNeed = textSize(b->font(), text, true);
    int room = b->width();
    int icon = 0;
    if (!b->icon().isNull())
        icon = b->iconSize().width() + 4;
    if (auto *c = qobject_cast<const QCheckBox *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = text;
        room = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).width();
    } else if (auto *r = qobject_cast<const QRadioButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(r);
        opt.text = text;
        room = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, r).width();
    } else if (auto *p = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(p);
        opt.text = text;
        if (p->autoDefault() || p->isDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p).width();
        if (p->menu())
            room -= p->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, p);
    } else if (auto *t = qobject_cast<const QToolButton *>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return;
        if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            icon = 0;
        if (t->toolButtonStyle() == Qt::ToolButtonTextOnly)
            icon = 0;
        room = t->width() - 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        if (t->popupMode() == QToolButton::MenuButtonPopup)
            room -= t->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, t);
    }
    const int need = textNeed.width() + icon;
    if (need > room + 1)
        addCut(out, b, QString(text).remove(QLatin1Char('&')), need, room);
    // A button squeezed lower than its text's line shows its text cut at the foot (or none).
    else if (textNeed.height() > b->height())
        addCut(out, b, QString(text).remove(QLatin1Char('&')), textNeed.height(), b->height(), "px of height");
}

void checkTabs(QStringList &out, const QTabBar *bar)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
            continue;
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.rect = bar->tabRect(i);
        opt.text = bar->tabText(i);
        opt.shape = bar->shape();
        opt.icon = bar->tabIcon(i);
        opt.iconSize = bar->iconSize();
        opt.documentMode = bar->documentMode();
        if (i == bar->currentIndex())
            opt.state |= QStyle::State_Selected;
        const int room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar).width();
        const int need = textSize(bar->font(), bar->tabText(i), true).width();
        if (need > room + 1)
            addCut(out, bar, QString(bar->tabText(i)).remove(QLatin1Char('&')), need, room);
    }
    // A tab the bar shows only once its scroll arrows are pressed is one a person never finds.
    const QList<QToolButton *> arrows = bar->findChildren<QToolButton *>();
    if (std::any_of(arrows.begin(), arrows.end(), [bar](const QToolButton *t) { return t->isVisibleTo(bar); })) {
        QStringList hidden;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                hidden << QString(bar->tabText(i)).remove(QLatin1Char('&'));
        out << QStringLiteral("%1: tabs behind scroll arrows (%2)").arg(describe(bar), hidden.join(QStringLiteral(", ")));
    }
}

void checkHeader(QStringList &out, const QHeaderView *h, const QWidget *window)
{
    if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(window) || !h->model())
        return;
    auto *grid = qobject_cast<const ui::DBGrid *>(h->parentWidget());
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
            continue;
        const QString title = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (title.isEmpty())
            continue;
        QFont f = h->font();
        int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        if (grid) {
            // The data grid draws its titles itself, in the title font, in the room its sort
            // marker leaves.
            const QRect section(0, 0, h->sectionSize(i), h->height());
            margins = h->sectionSize(i) - grid->titleTextRect(i, section).width();
            const ui::GridColumn c = grid->dataColumnAt(grid->dataColumn(i));
            if (c.titleFont) {
                const int points = f.pointSize();
                f = c.titleFont->toQFont();
                f.setPointSize(points);
            }
        } else if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i) {
            margins += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
        }
        const int need = QFontMetrics(f).horizontalAdvance(title) + margins;
        if (need > h->sectionSize(i) + 1)
            out << QStringLiteral("%1 column %2: \"%3\" (needs %4 px, has %5)")
                       .arg(describe(h->parentWidget()))
                       .arg(i)
                       .arg(title)
                       .arg(need)
                       .arg(h->sectionSize(i));
    }
}

// The items of a list (a list of operations to tick) its first screen shows: each, its check box
// and icon with it, fits the list's width. A list that wraps its items' words shows them whole
// on more lines.
// Whether `w` is a part of Qt's own file dialog, whose lists and trees are the toolkit's.
bool inToolkitDialog(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const QFileDialog *>(p))
            return true;
    return false;
}

void checkListItems(QStringList &out, const QListView *list)
{
    const QAbstractItemModel *model = list->model();
    if (!model || list->viewMode() != QListView::ListMode || list->isWrapping() || list->wordWrap())
        return;
    const QRect screen = list->viewport()->rect();
    const int has = screen.width();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        const QModelIndex i = model->index(r, list->modelColumn(), list->rootIndex());
        if (list->isRowHidden(r))
            continue;
        const QRect place = list->visualRect(i);
        if (place.top() > screen.bottom())
            break;
        if (place.bottom() < screen.top())
            continue;
        const int need = list->sizeHintForIndex(i).width();
        if (need > has + 1)
            out << QStringLiteral("%1 item %2: \"%3\" (needs %4 px, has %5)")
                       .arg(describe(list))
                       .arg(r + 1)
                       .arg(i.data(Qt::DisplayRole).toString())
                       .arg(need)
                       .arg(has);
    }
}

// The items of a tree's first screen, its expanded branches included: each must show whole
// between its indentation and the tree's right edge (or its column's, when narrower), without
// being scrolled to.
void checkTreeItems(QStringList &out, const QTreeView *tree)
{
    const QAbstractItemModel *model = tree->model();
    if (!model || tree->wordWrap())
        return;
    const QRect screen = tree->viewport()->rect();
    const int right = std::min(screen.width(), tree->columnViewportPosition(0) + tree->columnWidth(0));
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            if (tree->isRowHidden(r, parent))
                continue;
            const QRect place = tree->visualRect(i);
            if (place.isValid() && place.bottom() >= screen.top() && place.top() <= screen.bottom()) {
                const int need = tree->sizeHintForIndex(i).width();
                const int has = right - place.left();
                if (need > has + 1)
                    out << QStringLiteral("%1 item \"%2\" (needs %3 px, has %4)")
                               .arg(describe(tree), i.data(Qt::DisplayRole).toString())
                               .arg(need)
                               .arg(has);
            }
            if (tree->isExpanded(i))
                walk(i);
        }
    };
    walk(tree->rootIndex());
}

// The cells of a data grid's first screen: each text as the list painters draw it, 3 px in
// from each side in the grid's (or the column's) font. Check-box columns draw a box, not text.
void checkCells(QStringList &out, const ui::DBGrid *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (!model || !grid->isVisible())
        return;
    const QStringList boxes = grid->property("polaCheckbox").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QRect screen = grid->viewport()->rect();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
            continue;
        const ui::GridColumn column = grid->dataColumnAt(grid->dataColumn(c));
        if (boxes.contains(column.fieldName))
            continue;
        QFont f = grid->font();
        if (column.font) {
            const QFont own = column.font->toQFont();
            f.setFamily(own.family());
            f.setPointSizeF(own.pointSizeF());
        }
        const QFontMetrics fm(f);
        for (int r = grid->rowAt(screen.top()); r >= 0 && r < model->rowCount(); ++r) {
            if (grid->rowViewportPosition(r) > screen.bottom())
                break;
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int need = fm.horizontalAdvance(text) + 6;
            // A text wider than the grid ever widens a column for is read by widening it by hand.
            if (need > grid->columnWidth(c) + 1 && need + 2 <= ui::DBGrid::widestFit) {
                out << QStringLiteral("%1 column %2, row %3: \"%4\" (needs %5 px, has %6)")
                           .arg(describe(grid))
                           .arg(c)
                           .arg(r + 1)
                           .arg(text)
                           .arg(need)
                           .arg(grid->columnWidth(c));
                break; // one cut cell tells the column
            }
        }
    }
}

} // namespace

// ---- QtMessages ---------------------------------------------------------------------------------

QtMessages::QtMessages()
{
    QMutexLocker l(&g_lock);
    if (g_watchers++ == 0) {
        g_messages.clear();
        g_previous = qInstallMessageHandler(keepMessage);
    }
}

QtMessages::~QtMessages()
{
    QMutexLocker l(&g_lock);
    if (--g_watchers == 0)
        qInstallMessageHandler(g_previous);
}

QStringList QtMessages::all() const
{
    QMutexLocker l(&g_lock);
    return g_messages;
}

QStringList QtMessages::containing(const QString &part) const
{
    QStringList found;
    for (const QString &m : all())
        if (m.contains(part))
            found << m;
    return found;
}

void QtMessages::clear()
{
    QMutexLocker l(&g_lock);
    g_messages.clear();
}

// ---- checks -----------------------------------------------------------------------------------

QStringList unreachableByTab(QWidget *window)
{
    std::vector<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (isInputControl(w) && usable(w, window) && !isPartOfControl(w, window))
            controls.push_back(w);
    if (controls.empty())
        return {};

    activate(window);
    QWidget *first = firstControl(window);
    if (!first)
        return {QStringLiteral("no control of the window takes Tab")};
    first->setFocus(Qt::TabFocusReason);
    QSet<const QWidget *> visited;
    QWidget *now = focused();
    int standing = 0;
    const int limit = int(controls.size()) * 3 + 20;
    for (int i = 0; i < limit && now && window->isAncestorOf(now); ++i) {
        visited.insert(now);
        QTest::keyClick(now, Qt::Key_Tab);
        QWidget *next = focused();
        if (next == first)
            break;
        // A control that keeps Tab for itself (a grid moving between its cells) ends the chain
        // once it has kept a few.
        standing = next == now ? standing + 1 : 0;
        if (standing > 3)
            break;
        now = next;
    }

    QSet<const QObject *> reachedStops;
    for (const QWidget *v : visited) {
        for (const QWidget *p = v; p && p != window; p = p->parentWidget())
            reachedStops.insert(stopOf(p));
        if (v->focusProxy())
            reachedStops.insert(stopOf(v->focusProxy()));
    }
    QStringList missing;
    QSet<const QObject *> told;
    for (QWidget *w : controls) {
        const QObject *stop = stopOf(w);
        if (reachedStops.contains(stop) || reachedStops.contains(w) || told.contains(stop))
            continue;
        // A control whose focus goes to another one is reached with it.
        if (w->focusProxy() && reachedStops.contains(stopOf(w->focusProxy())))
            continue;
        told.insert(stop);
        missing << describe(w);
    }
    return missing;
}

QStringList ambiguousShortcuts(QWidget *window, QWidget *mainWindow)
{
    std::vector<QObject *> owners;
    QList<QKeySequence> keys;
    auto collect = [&](QWidget *root) {
        if (!root)
            return;
        for (QAction *a : root->findChildren<QAction *>()) {
            if (std::find(owners.begin(), owners.end(), a) != owners.end())
                continue;
            owners.push_back(a);
            for (const QKeySequence &k : a->shortcuts())
                if (!k.isEmpty() && !keys.contains(k))
                    keys << k;
        }
        for (QShortcut *s : root->findChildren<QShortcut *>()) {
            if (std::find(owners.begin(), owners.end(), s) != owners.end())
                continue;
            owners.push_back(s);
            if (!s->key().isEmpty() && !keys.contains(s->key()))
                keys << s->key();
        }
    };
    collect(window);
    if (mainWindow && mainWindow != window)
        collect(mainWindow);

    HeldSignals blocked;
    for (QObject *o : owners)
        blocked.hold(o);

    QtMessages messages;
    QStringList ambiguous;
    QPointer<QWidget> target = window;
    activate(window);
    for (const QKeySequence &k : keys) {
        if (!target)
            break;
        QWidget *w = focused();
        if (!w || !(w == window || window->isAncestorOf(w))) {
            if (QWidget *f = firstControl(window))
                f->setFocus(Qt::OtherFocusReason);
            w = focused();
        }
        if (!w)
            w = window;
        messages.clear();
        QTest::keySequence(w, k);
        QCoreApplication::processEvents();
        if (!messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty())
            ambiguous << k.toString(QKeySequence::NativeText);
    }
    return ambiguous;
}

QStringList buttonsDeafToEnter(QWidget *window)
{
    // A window no longer on the screen (a choice that has closed itself) takes no keys; one that
    // takes Enter for itself wherever the cursor stands runs its work on the key.
    if (!window->isVisible() || ui::keepsEnter(window))
        return {};
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            continue;
        if (!takesTab(b) || !usable(b, window) || isPartOfControl(b, window) || inToolkitDialog(b))
            continue;
        // A button that opens its menu is pressed to show the menu, which runs a loop of its own.
        if (auto *p = qobject_cast<QPushButton *>(b); p && p->menu())
            continue;
        if (auto *t = qobject_cast<QToolButton *>(b); t && (t->menu() || (t->defaultAction() && t->defaultAction()->menu())))
            continue;
        buttons << b;
    }
    if (buttons.isEmpty())
        return {};
    // Nothing a press would run runs: every button's and action's signals are held, and a key
    // that reaches an action through its shortcut is handed to the probe.
    QList<QObject *> quiet;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        quiet << b;
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QAction *a : top->findChildren<QAction *>())
            quiet << a;
    for (QAction *a : window->findChildren<QAction *>())
        quiet << a;
    HeldSignals held;
    for (QObject *o : quiet)
        held.hold(o);
    const ui::ShortcutProbe before = ui::setShortcutProbe([](QAction *) {});
    QStringList out;
    activate(window);
    // The keyboard goes back where it was once the buttons are tried.
    QPointer<QWidget> focusBefore = focused();
    for (QAbstractButton *b : buttons) {
        QPointer<QAbstractButton> button(b);
        b->setFocus(Qt::TabFocusReason);
        if (focused() != b)
            continue;
        // A press is seen as the change of a check state: the button's own, or its action's.
        auto *t = qobject_cast<QToolButton *>(b);
        QPointer<QAction> action = t ? t->defaultAction() : nullptr;
        const bool wasCheckable = action ? action->isCheckable() : b->isCheckable();
        const bool wasChecked = action ? action->isChecked() : b->isChecked();
        if (action)
            action->setCheckable(true);
        else
            b->setCheckable(true);
        const bool hadAction = action;
        QTest::keyClick(b, Qt::Key_Return);
        if (!button || (hadAction && !action))
            break;
        const bool pressed = (action ? action->isChecked() : b->isChecked()) != wasChecked;
        if (action) {
            action->setChecked(wasChecked);
            action->setCheckable(wasCheckable);
        } else {
            b->setChecked(wasChecked);
            b->setCheckable(wasCheckable);
        }
        if (!pressed)
            out << describe(b) + QStringLiteral(": Enter does not press it");
    }
    ui::setShortcutProbe(before);
    if (focusBefore && window->isVisible())
        focusBefore->setFocus(Qt::OtherFocusReason);
    return out;
}

namespace {

// The choice a combo box shows ("Luty 202" of "Luty 2026"): its text fits the box's text field.
// So does each of its items when chosen: the widest is measured, as the box shows it once it
// is chosen. A box filled after it was sized shows the later items cut.
void checkComboText(QStringList &out, const QComboBox *c)
{
    const QFontMetrics fm(c->font());
    QString text = c->currentText();
    int need = fm.horizontalAdvance(text);
    for (int i = 0; i < c->count(); ++i) {
        const QString item = c->itemText(i);
        if (const int w = fm.horizontalAdvance(item); w > need) {
            need = w;
            text = item;
        }
    }
    if (text.isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.currentText = text;
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    // A line edit draws a little inside its field; the box's own painting uses the field whole.
    const int room = field.width() - (c->isEditable() ? 4 : 0);
    if (need > room + 1)
        addCut(out, c, text, need, room);
    else if (fm.height() > field.height() + 2)
        addCut(out, c, text, fm.height(), field.height(), "px of height");
}

// A read-only field (a strip showing the current row) is read, not scrolled: its text shows
// whole in it.
void checkShownText(QStringList &out, const QLineEdit *e)
{
    const QString text = e->displayText();
    if (text.isEmpty() || e->echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect field = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    // The edit draws its text a couple of pixels in from each side of its field.
    const int room = field.width() - m.left() - m.right() - 4;
    const int need = QFontMetrics(e->font()).horizontalAdvance(text);
    if (need > room + 1)
        addCut(out, e, text, need, room);
}

// A control that stands partly outside the control that holds it (or its window) is cut by it:
// a field under the window's foot, a strip under a grid's edge.
void checkInside(QStringList &out, const QWidget *w, const QWidget *window)
{
    const QWidget *parent = w->parentWidget();
    if (!parent || w == window || w->isWindow() || w->width() <= 0 || w->height() <= 0)
        return;
    // What a scroll area shows, it shows scrolled; a splitter's handles and a tool bar's
    // extension are the toolkit's.
    for (const QWidget *p = parent; p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p->parentWidget()) || qobject_cast<const QAbstractScrollArea *>(p))
            return;
    if (qobject_cast<const QAbstractScrollArea *>(parent))
        return;
    const QRect inParent = w->geometry();
    const QRect room = parent->rect();
    if (room.adjusted(-1, -1, 1, 1).contains(inParent))
        return;
    const QRect shown = inParent.intersected(room);
    out << QStringLiteral("%1: outside %2 (at %3,%4 %5x%6 in %7x%8, %9x%10 shown)")
               .arg(describe(w), parent == window ? QStringLiteral("its window") : describe(parent))
               .arg(inParent.x())
               .arg(inParent.y())
               .arg(inParent.width())
               .arg(inParent.height())
               .arg(room.width())
               .arg(room.height())
               .arg(shown.width())
               .arg(shown.height());
}

} // namespace

QStringList wrongFaces(const QWidget *window, const QString &libraryName,
                       const QList<std::pair<const char *, const char *>> &faces)
{
    QStringList wrong;
    const ui::ButtonLibrary library(libraryName);
    if (!library.loaded())
        return {QStringLiteral("the button library %1 does not load: %2").arg(libraryName, library.errorString())};
    for (const auto &[name, picture] : faces) {
        const QString nazwa = QString::fromLatin1(name);
        const auto *b = window->findChild<const QAbstractButton *>(nazwa);
        if (!b) {
            wrong << nazwa + QStringLiteral(": no such button");
            continue;
        }
        const QImage expected = library.image(picture).convertToFormat(QImage::Format_ARGB32);
        const QImage shown = b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        if (expected.isNull())
            wrong << nazwa + QStringLiteral(": the library has no picture %1").arg(QLatin1String(picture));
        else if (shown != expected)
            wrong << nazwa + QStringLiteral(": its face is not %1").arg(QLatin1String(picture));
        const auto *t = qobject_cast<const QToolButton *>(b);
        if (!b->text().isEmpty() && !(t && t->toolButtonStyle() == Qt::ToolButtonIconOnly))
            wrong << nazwa + QStringLiteral(": writes \"%1\" beside its face").arg(b->text());
    }
    return wrong;
}

QStringList wrongIcons(const QWidget *window, const ui::ImageList *pictures, const QList<std::pair<const char *, int>> &icons)
{
    QStringList wrong;
    for (const auto &[name, index] : icons) {
        const QString nazwa = QString::fromLatin1(name);
        const auto *b = window->findChild<const QAbstractButton *>(nazwa);
        if (!b) {
            wrong << nazwa + QStringLiteral(": no such button");
            continue;
        }
        const QIcon expected = ui::faceIcon(pictures, index);
        if (expected.isNull()) {
            wrong << nazwa + QStringLiteral(": the button list has no picture %1").arg(index);
            continue;
        }
        const QSize size = expected.availableSizes().value(0, QSize(16, 16));
        if (b->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32)
            != expected.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
            wrong << nazwa + QStringLiteral(": its icon is not picture %1's").arg(index);
        if (b->text().isEmpty())
            wrong << nazwa + QStringLiteral(": has no caption beside its icon");
    }
    return wrong;
}

QStringList cutTexts(QWidget *window)
{
    QStringList out;
    QList<QWidget *> all = window->findChildren<QWidget *>();
    all.prepend(window);
    for (QWidget *w : all) {
        if (w != window && (!w->isVisibleTo(window) || isPartOfControl(w, window)))
            continue;
        if (!inToolkitDialog(w))
            checkInside(out, w, window);
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(out, l);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(out, b);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            checkTabs(out, t);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            checkComboText(out, c);
        else if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly())
            checkShownText(out, e);
    }
    // Titles of grids and lists, whose header is a part of the view.
    for (QHeaderView *h : window->findChildren<QHeaderView *>())
        if (h->parentWidget() && h->parentWidget()->isVisibleTo(window))
            checkHeader(out, h, window);
    // The items of lists.
    out << cutListItems(window);
    // The cells of the data grids' first screen.
    for (ui::DBGrid *g : window->findChildren<ui::DBGrid *>())
        if (g->isVisibleTo(window))
            checkCells(out, g);
    // The tab bars of page controls sit inside them as parts.
    for (QTabBar *t : window->findChildren<QTabBar *>())
        if (t->isVisibleTo(window) && qobject_cast<QTabWidget *>(t->parentWidget()))
            checkTabs(out, t);
    out.removeDuplicates();
    return out;
}

QStringList sameFaces(QWidget *window)
{
    struct Face {
        QToolButton *button;
        QImage image;
    };
    QList<Face> faces;
    QStringList out;
    for (QToolButton *b : window->findChildren<QToolButton *>()) {
        // A bar's picture wide enough to carry its caption ("Podgląd"); a field's small picker
        // button stands beside the field it picks for.
        if (!b->isVisibleTo(window) || isPartOfControl(b, window) || inToolkitDialog(b) || b->icon().isNull()
            || b->toolButtonStyle() != Qt::ToolButtonIconOnly || b->iconSize().width() < 48)
            continue;
        const QImage image = b->icon().pixmap(b->iconSize()).toImage();
        for (const Face &f : faces)
            if (f.image == image && f.button->parentWidget() == b->parentWidget() && f.button->defaultAction() != b->defaultAction()
                && (f.button->defaultAction() || b->defaultAction()))
                out << QStringLiteral("%1 and %2: one picture for two actions (%3, %4)")
                           .arg(describe(f.button), describe(b),
                                f.button->defaultAction() ? f.button->defaultAction()->text() : f.button->text(),
                                b->defaultAction() ? b->defaultAction()->text() : b->text());
        faces << Face{b, image};
    }
    return out;
}

QStringList cutListItems(QWidget *window)
{
    QStringList out;
    QList<QListView *> lists = window->findChildren<QListView *>();
    if (auto *self = qobject_cast<QListView *>(window))
        lists.prepend(self);
    for (QListView *l : lists) {
        if (!l->isVisibleTo(window) || isPartOfControl(l, window))
            continue;
        // The lists of Qt's own file dialog are the toolkit's.
        if (!inToolkitDialog(l))
            checkListItems(out, l);
    }
    return out;
}

QStringList cutTreeItems(QWidget *window)
{
    QStringList out;
    QList<QTreeView *> trees = window->findChildren<QTreeView *>();
    if (auto *self = qobject_cast<QTreeView *>(window))
        trees.prepend(self);
    for (QTreeView *t : trees)
        if (t->isVisibleTo(window) && !isPartOfControl(t, window) && !inToolkitDialog(t))
            checkTreeItems(out, t);
    return out;
}

// ---- print previews ---------------------------------------------------------------------------

QWidget *shownPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
            return w;
    return nullptr;
}

namespace {

// The widget a key for `window` goes to: the focused control inside it, or the window.
QWidget *keyTarget(QWidget *window)
{
    QWidget *f = focused();
    return f && (f == window || window->isAncestorOf(f)) ? f : window;
}

void waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
}

} // namespace

QStringList usePreview(QWidget *preview, const QString &pdfFile)
{
    QStringList out;
    QPointer<QWidget> p = preview;
    Responder boxes;
    // The window system makes a new window the active one a moment after it is shown.
    waitUntil([&] { return !p || QApplication::activeWindow() == p; }, 1000);
    if (!p)
        return {QStringLiteral("the preview closed by itself")};
    if (!p->isEnabled())
        out << QStringLiteral("the preview is disabled");
    if (QApplication::activeWindow() != p)
        out << QStringLiteral("the preview is not the active window");
    // "Podgląd wydruku : " goes on with what the preview shows.
    if (const QString tytul = p->windowTitle().trimmed(); tytul.endsWith(QLatin1Char(':')))
        out << QStringLiteral("the preview's caption \"%1\" names nothing after its colon").arg(tytul);
    if (auto *bar = p->findChild<QWidget *>(QStringLiteral("tlbRaport")); bar && !bar->isEnabled())
        out << QStringLiteral("the preview's tool bar is disabled");
    for (const char *name : {"actPrint", "actSavePDF", "actCancel"})
        if (auto *a = p->findChild<QAction *>(QLatin1String(name)); !a || !a->isEnabled())
            out << QStringLiteral("the preview's action %1 is missing or disabled").arg(QLatin1String(name));
    if (QApplication::activeWindow() == p) {
        const QWidget *f = focused();
        if (!f || f->objectName() != QLatin1String("QRPreview"))
            out << QStringLiteral("the preview opened with the keyboard on %1, not on its page").arg(f ? describe(f) : QStringLiteral("nothing"));
        for (const QString &control : unreachableByTab(p))
            out << QStringLiteral("Tab in the preview never reaches %1").arg(control);
    }

    QFile::remove(pdfFile);
    bool dialogSeen = false;
    auto dialog = whenDialogShown(QStringLiteral("SaveDialogPDF"), [&](QDialog *d) {
        dialogSeen = true;
        if (auto *fd = qobject_cast<QFileDialog *>(d))
            fd->selectFile(pdfFile);
        d->accept();
    });
    QTest::keyClick(keyTarget(p), Qt::Key_F, Qt::ControlModifier);
    waitUntil([&] { return dialogSeen; }, 2000);
    dialog.cancel();
    if (!dialogSeen)
        out << QStringLiteral("Ctrl+F opened no file dialog");
    else if (!QFile::exists(pdfFile))
        out << QStringLiteral("Ctrl+F wrote no PDF file");
    else if (testenv::pdfText(pdfFile).trimmed().isEmpty())
        out << QStringLiteral("pdftotext reads no text from the PDF Ctrl+F wrote");

    if (p && p->isVisible()) {
        waitUntil([&] { return !p || QApplication::activeWindow() == p; }, 1000);
        if (p && QApplication::activeWindow() != p)
            out << QStringLiteral("the preview is not the active window after its PDF was saved");
    }
    if (p && p->isVisible()) {
        QTest::keyClick(keyTarget(p), Qt::Key_Escape);
        waitUntil([&] { return !p || !p->isVisible(); }, 1000);
    }
    if (p && p->isVisible()) {
        out << QStringLiteral("Esc does not close the preview");
        p->close();
    }
    return out;
}

QStringList previewFromKey(QWidget *window, const QKeySequence &key, const QString &pdfFile, bool *opened)
{
    QStringList out;
    bool seen = false;
    Responder boxes;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *preview = shownPreview()) {
            watch.stop();
            seen = true;
            out << usePreview(preview, pdfFile);
            return;
        }
        // A choice of printout or its options, taken as offered.
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->accept();
    });
    watch.start();
    activate(window);
    QTest::keySequence(keyTarget(window), key);
    // A window that shows its preview later (from a queued call) is given a moment.
    waitUntil([&] { return seen; }, 300);
    watch.stop();
    if (QWidget *left = shownPreview())
        left->close();
    if (opened)
        *opened = seen;
    return out;
}

// ---- keys from every field ------------------------------------------------------------------

namespace {

// Catches every shortcut Qt delivers while it lives, and every key a working window claims
// for one of its own actions, so that none of them runs.
class KeyCatcher : public QObject {
public:
    KeyCatcher()
    {
        qApp->installEventFilter(this);
        m_before = ui::setShortcutProbe([this](QAction *a) {
            if (!got)
                got = a;
        });
    }
    ~KeyCatcher() override
    {
        qApp->removeEventFilter(this);
        ui::setShortcutProbe(std::move(m_before));
    }
    void reset()
    {
        got = nullptr;
        ambiguous = false;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        if (static_cast<QShortcutEvent *>(e)->isAmbiguous())
            ambiguous = true;
        else if (!got)
            got = qobject_cast<QAction *>(o);
        return true;
    }
    QAction *got = nullptr;
    bool ambiguous = false;

private:
    ui::ShortcutProbe m_before;
};

bool isField(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// Whether a field uses the key for its own editing: typing, moving and deleting in its text,
// stepping a number, date or list, and the standard editing keys (copy, paste, undo, words).
bool isEditingKey(const QWidget *field, const QKeySequence &key)
{
    const QKeyCombination c = key[0];
    const Qt::KeyboardModifiers mods = c.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int k = c.key();
    if (mods == Qt::NoModifier) {
        if (k < Qt::Key_Escape)
            return true;
        switch (k) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
        case Qt::Key_Backspace: case Qt::Key_Delete:
            return true;
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            return qobject_cast<const QAbstractSpinBox *>(field) || qobject_cast<const QComboBox *>(field);
        default:
            break;
        }
    }
    for (QKeySequence::StandardKey s : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                        QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::DeleteEndOfWord,
                                        QKeySequence::DeleteStartOfWord, QKeySequence::MoveToNextWord,
                                        QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
                                        QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
                                        QKeySequence::SelectEndOfLine, QKeySequence::DeleteCompleteLine})
        if (QKeySequence::keyBindings(s).contains(key))
            return true;
    return false;
}

QString ownerName(const QAction *a)
{
    for (QObject *o = a->parent(); o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o); w && (w->isWindow() || qobject_cast<const ui::MdiChild *>(w)))
            return w->objectName();
    return QStringLiteral("?");
}

} // namespace

QStringList keysFromFields(QWidget *window)
{
    struct Own {
        QAction *action;
        QKeySequence key;
    };
    std::vector<Own> own;
    for (QAction *a : window->findChildren<QAction *>()) {
        if (!a->isEnabled() || !a->associatedObjects().contains(window) || a->shortcutContext() == Qt::WidgetShortcut)
            continue;
        for (const QKeySequence &k : a->shortcuts())
            if (k.count() == 1)
                own.push_back({a, k});
    }
    std::vector<QWidget *> fields;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (isField(w) && usable(w, window) && !isPartOfControl(w, window) && w->focusPolicy() != Qt::NoFocus)
            fields.push_back(w);
    if (own.empty() || fields.empty())
        return {};

    QStringList out;
    QPointer<QWidget> guard = window;
    activate(window);
    KeyCatcher caught;
    for (QWidget *field : fields) {
        for (const Own &o : own) {
            // A window that has closed (a dialog an earlier key ended) takes no more keys.
            if (!guard || !guard->isVisible())
                return out;
            field->setFocus(Qt::TabFocusReason);
            QWidget *target = focused();
            if (!target || !(target == field || field->isAncestorOf(target) || field->focusProxy() == target))
                break; // the field takes no focus now
            if (isEditingKey(field, o.key))
                continue;
            caught.reset();
            {
                HeldSignals quiet;
                quiet.hold(field);
                QTest::keySequence(target, o.key);
            }
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            const QString where = o.key.toString(QKeySequence::NativeText) + QStringLiteral(" in ") + describe(field);
            bool ownGot = false;
            if (caught.got)
                for (const Own &x : own)
                    ownGot = ownGot || (x.action == caught.got && x.key == o.key);
            if (caught.ambiguous)
                out << where + QStringLiteral(": ambiguous");
            else if (!caught.got)
                out << where + QStringLiteral(": does nothing (%1)").arg(o.action->objectName());
            else if (!ownGot)
                out << where + QStringLiteral(": runs %1 of %2 instead of %3")
                                   .arg(caught.got->objectName(), ownerName(caught.got), o.action->objectName());
        }
    }
    return out;
}

QStringList previewOfPrintKey(QWidget *window, const QString &pdfFile)
{
    const QKeySequence print(QStringLiteral("Ctrl+P"));
    bool has = false;
    for (QAction *a : window->findChildren<QAction *>())
        has = has || (a->isEnabled() && a->shortcuts().contains(print) && a->associatedObjects().contains(window));
    if (!has)
        return {};
    QStringList out;
    for (const QString &s : previewFromKey(window, print, pdfFile))
        out << QStringLiteral("Ctrl+P: ") + s;
    return out;
}

// ---- the walk ---------------------------------------------------------------------------------

namespace {

QString itemText(const QAction *a)
{
    QString t = a->text();
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

QMdiArea *areaOf(QMainWindow *main) { return main->findChild<QMdiArea *>(); }

QList<QMdiSubWindow *> subWindows(QMainWindow *main)
{
    QMdiArea *area = areaOf(main);
    return area ? area->subWindowList() : QList<QMdiSubWindow *>{};
}

// While `watch` runs, every modal dialog that comes up on top of `modalBefore` is cancelled,
// `seen` (when given) looking at it first.
void cancelNewModals(QTimer &watch, const QPointer<QWidget> &modalBefore, const std::function<void(QWidget *)> &seen = {})
{
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&watch, &modalBefore, seen] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m == modalBefore)
            return;
        if (seen) {
            watch.stop();
            seen(m);
            watch.start();
        }
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
    });
}

// Runs `open` again, with every dialog it shows cancelled at once, and notes each working window
// of a class closed before (`closedAt`, its frame's size then) that comes back at another size.
void reopenAndCompare(QMainWindow *main, const QString &name, const std::function<void()> &open,
                      const QList<QPair<QString, QSize>> &closedAt, QStringList &sizeFaults)
{
    const QList<QMdiSubWindow *> before = subWindows(main);
    QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    QTimer watch;
    cancelNewModals(watch, modalBefore);
    watch.start();
    open();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    watch.stop();
    for (QMdiSubWindow *s : subWindows(main)) {
        auto *child = s->widget() ? qobject_cast<ui::MdiChild *>(s->widget()) : nullptr;
        if (before.contains(s) || !child)
            continue;
        for (const auto &[klass, size] : closedAt)
            if (klass == child->formClassName() && s->size() != size)
                sizeFaults << QStringLiteral("%1: %2 closed at %3x%4, opened again at %5x%6")
                                  .arg(name, klass)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(s->width())
                                  .arg(s->height());
    }
    for (QMdiSubWindow *s : subWindows(main))
        if (!before.contains(s)) {
            if (s->widget())
                s->widget()->close();
            s->close();
        }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `open` and hands each window it opens to `check` while it is open: every modal dialog
// that comes up on top of the one up before (then cancelled) and every new working window of
// `main` (then closed). True when a window opened.
bool openAndCheck(QMainWindow *main, const QString &name, const std::function<void()> &open,
                  const std::function<void(const OpenedWindow &)> &check, QStringList *sizeFaults = nullptr)
{
    const QList<QMdiSubWindow *> before = subWindows(main);
    QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    bool dialogSeen = false;
    QTimer watch;
    cancelNewModals(watch, modalBefore, [&](QWidget *m) {
        if (dialogSeen)
            return;
        dialogSeen = true;
        QCoreApplication::processEvents();
        check({name, m, true});
    });
    watch.start();
    open();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    watch.stop();
    bool windowSeen = false;
    for (QMdiSubWindow *s : subWindows(main)) {
        if (before.contains(s) || !s->widget())
            continue;
        windowSeen = true;
        check({name, s->widget(), false});
    }
    QList<QPair<QString, QSize>> closedAt;
    for (QMdiSubWindow *s : subWindows(main))
        if (!before.contains(s)) {
            auto *child = qobject_cast<ui::MdiChild *>(s->widget());
            const QSize size = s->size();
            if (s->widget())
                s->widget()->close();
            // A window that asked and stayed open is no window closed.
            if (child && child->isClosed())
                closedAt << qMakePair(child->formClassName(), size);
            s->close();
        }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sizeFaults && !closedAt.isEmpty())
        reopenAndCompare(main, name, open, closedAt, *sizeFaults);
    return dialogSeen || windowSeen;
}

void walkMenu(QMainWindow *main, QMenu *menu, const QString &path,
              const std::function<void(const OpenedWindow &)> &check,
              const std::function<void(const QString &)> &itemDone, QStringList &opened, QStringList *sizeFaults)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled() || !a->isVisible())
            continue;
        const QString name = path + QLatin1Char('/') + itemText(a);
        if (QMenu *sub = a->menu()) {
            walkMenu(main, sub, name, check, itemDone, opened, sizeFaults);
            continue;
        }
        if (a->isCheckable())
            continue;
        if (openAndCheck(main, name, [a] { a->trigger(); }, check, sizeFaults))
            opened << name;
        if (itemDone)
            itemDone(name);
    }
}

} // namespace

QStringList walkMenuWindows(QMainWindow *main, const QStringList &skipMenus,
                            const std::function<void(const OpenedWindow &)> &check,
                            const std::function<void(const QString &)> &itemDone, QStringList *sizeFaults)
{
    QStringList opened;
    for (QAction *a : main->menuBar()->actions()) {
        QMenu *m = a->menu();
        if (!m || !a->isEnabled() || skipMenus.contains(itemText(a)))
            continue;
        walkMenu(main, m, itemText(a), check, itemDone, opened, sizeFaults);
    }
    return opened;
}

QStringList walkKeyWindows(QMainWindow *main, const OpenedWindow &w, const QList<QKeySequence> &keys,
                           const std::function<void(const OpenedWindow &)> &check)
{
    QStringList opened;
    QPointer<QWidget> window = w.window;
    for (const QKeySequence &key : keys) {
        if (!window || !window->isVisible())
            break;
        bool bound = false;
        for (const QAction *a : window->findChildren<QAction *>())
            bound = bound || (a->isEnabled() && a->shortcuts().contains(key) && a->associatedObjects().contains(window.data()));
        if (!bound)
            continue;
        const QString name = w.path + QStringLiteral(" > ") + key.toString(QKeySequence::NativeText);
        const bool seen = openAndCheck(main, name, [&] {
            QCoreApplication::processEvents();
            QWidget *target = window->window()->focusWidget();
            if (!target || (target != window && !window->isAncestorOf(target)))
                target = window;
            klawiatura::kliknijW(target);
            QTest::keySequence(target, key);
        }, check);
        if (seen)
            opened << name;
    }
    return opened;
}

// --- fields, titles and menus --------------------------------------------------------------

QStringList focusOutsideFields(QWidget *window)
{
    QStringList out;
    if (!window || ui::holdsGrid(window))
        return out;
    QWidget *first = ui::firstEditableField(window);
    if (!first)
        return out;
    QApplication::processEvents(); // the window's first-field rule runs once it is shown
    QWidget *focus = window->window()->focusWidget();
    const bool inWindow = focus && (focus == window || window->isAncestorOf(focus));
    if (!inWindow || !ui::isEditableField(focus))
        out << QStringLiteral("focus on %1, first field %2")
                   .arg(focus && inWindow ? describe(focus) : QStringLiteral("nothing of the window"), describe(first));
    return out;
}

namespace {

bool looksLikeFieldName(const QString &title, const QString &field, bool knowsNoFields)
{
    static const QRegularExpression upperWithUnderscore(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    const QString t = title.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return false;
    if (upperWithUnderscore.match(t).hasMatch())
        return true;
    // Written as the field is named, where a person's title would have a blank, a lower-case
    // word or a point: "OpisBlokada", "KWOTA" for the column KWOTA.
    if (field.isEmpty()) {
        // A table that knows no field names: one upper-case word of plain letters, as a
        // column is named ("NUMER", "PODRODZAJ"); a person's capitals keep the Polish letters.
        static const QRegularExpression upperWord(QStringLiteral("^[A-Z]{4,}$"));
        return knowsNoFields && upperWord.match(t).hasMatch();
    }
    return t == field && t.size() > 3
        && (t == t.toUpper() || (t.at(0).isUpper() && t.mid(1).contains(QRegularExpression(QStringLiteral("[A-Z]")))));
}

} // namespace

QStringList fieldNameTitles(QWidget *window, const QStringList &allowed)
{
    QStringList out;
    if (!window)
        return out;
    // Data grids, and the tables a window fills itself (which know no field names).
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window) || !grid->model() || grid->horizontalHeader()->isHidden())
            continue;
        auto *dbGrid = qobject_cast<ui::DBGrid *>(grid);
        const QHeaderView *h = grid->horizontalHeader();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!looksLikeFieldName(title, dbGrid ? dbGrid->columnFieldName(c) : QString(), !dbGrid))
                continue;
            const QString entry = grid->objectName() + QStringLiteral(": ") + title;
            if (!allowed.contains(entry))
                out << entry;
        }
    }
    return out;
}

namespace {

void menuLevel(const QList<QAction *> &actions, const QString &path, QStringList &out)
{
    QHash<QChar, QString> taken;
    for (QAction *a : actions) {
        // A line of dashes is a divider drawn as text, no item to choose.
        if (a->isSeparator() || !a->text().contains(QRegularExpression(QStringLiteral("[\\w]"))))
            continue;
        const QString item = (path.isEmpty() ? QString() : path + QLatin1Char('/')) + itemText(a);
        const QChar letter = ui::accessLetter(a->text());
        if (letter.isNull())
            out << item + QStringLiteral(": no access letter");
        else if (taken.contains(letter))
            out << item + QStringLiteral(": letter %1 also %2").arg(letter, taken.value(letter));
        else
            taken.insert(letter, item);
        if (a->menu())
            menuLevel(a->menu()->actions(), item, out);
    }
}

} // namespace

QStringList menuLetterFaults(QMainWindow *main)
{
    QStringList out;
    if (main && main->menuBar())
        menuLevel(main->menuBar()->actions(), QString(), out);
    return out;
}

QStringList popupLetterFaults(QWidget *window)
{
    QStringList out;
    if (!window)
        return out;
    const QList<QMenu *> menus = window->findChildren<QMenu *>();
    QSet<const QMenu *> submenus;
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (const QAction *a : bar->actions())
            if (a->menu())
                submenus.insert(a->menu());
    for (const QMenu *m : menus)
        for (const QAction *a : m->actions())
            if (a->menu())
                submenus.insert(a->menu());
    // The controls whose right-click menu is made of their own actions; Qt's file dialogs
    // letter none of theirs.
    QList<QWidget *> controls;
    QList<QWidget *> all = window->findChildren<QWidget *>();
    all.prepend(window);
    for (QWidget *w : all) {
        if (w->contextMenuPolicy() != Qt::ActionsContextMenu || w->actions().isEmpty())
            continue;
        bool inFileDialog = false;
        for (QWidget *p = w; p && !inFileDialog; p = p->parentWidget())
            inFileDialog = qobject_cast<QFileDialog *>(p) != nullptr;
        if (inFileDialog)
            continue;
        controls << w;
        for (const QAction *a : w->actions())
            if (a->menu())
                submenus.insert(a->menu());
    }
    for (QWidget *w : controls)
        menuLevel(w->actions(), w->objectName().isEmpty() ? QStringLiteral("right-click menu") : w->objectName(), out);
    for (QMenu *m : menus) {
        // A menu bar's menus are checked with the bar; a submenu with the menu that holds it.
        if (submenus.contains(m))
            continue;
        // As it is when it opens: a menu may give its items their letters or texts then.
        emit m->aboutToShow();
        const QString name = m->objectName().isEmpty() ? QStringLiteral("pop-up menu") : m->objectName();
        menuLevel(m->actions(), name, out);
    }
    return out;
}

const char kNoHelp[] = "F1 shows no help";

const QList<QKeySequence> kOpeningKeys{QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2),
                                       QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                       QKeySequence(Qt::CTRL | Qt::Key_R)};

bool isToolkitDialog(const QWidget *window)
{
    return qobject_cast<const QFileDialog *>(window) || qobject_cast<const QMessageBox *>(window) ||
           qobject_cast<const QProgressDialog *>(window) || qobject_cast<const QColorDialog *>(window) ||
           qobject_cast<const QFontDialog *>(window) || qobject_cast<const QInputDialog *>(window);
}

QString windowCaption(const QWidget *window)
{
    QString caption = window->windowTitle();
    if (caption.trimmed().isEmpty())
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(window->parentWidget()))
            caption = sub->windowTitle();
    return caption.remove(QStringLiteral("[*]")).simplified();
}

bool namesCaption(const QString &pageText, const QString &caption)
{
    // The dots and colon a caption ends in are not part of its name.
    QString name = caption;
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back() == QLatin1Char(':') || name.back().isSpace()))
        name.chop(1);
    if (name.isEmpty())
        return false;
    const QString text = pageText.simplified();
    if (text.contains(name))
        return true;
    // A caption that ends in what the window shows (an account, a date, a register): the page
    // names the caption's fixed beginning, up to a colon or a dash.
    for (const QString &stop : {QStringLiteral(" : "), QStringLiteral(": "), QStringLiteral(" - "), QStringLiteral(" \u2013 ")}) {
        const qsizetype at = name.indexOf(stop);
        if (at > 0) {
            const QString fixed = name.left(at).trimmed();
            if (fixed.size() >= 6 && text.contains(fixed))
                return true;
        }
    }
    return false;
}

namespace {

// What the help shows after a person asked for the help of `w` (helpFaultAfterF1).
QString helpShownFor(const OpenedWindow &w, QString *page)
{
    QCoreApplication::processEvents();
    ui::HelpWindow *help = ui::HelpWindow::instance();
    QString fault;
    if (!help || !help->isVisible())
        fault = QString::fromLatin1(kNoHelp);
    else if (!help->pageFound())
        fault = QStringLiteral("no page for the topic \"%1\"").arg(help->topic());
    else if (help->browser()->toPlainText().trimmed().isEmpty())
        fault = QStringLiteral("an empty page %1").arg(help->pageFile());
    else if (help->topic().trimmed().isEmpty())
        fault = QStringLiteral("F1 opens the contents, not the window's page");
    else if (const QString caption = windowCaption(w.window); !namesCaption(help->browser()->toPlainText(), caption))
        fault = QStringLiteral("the page %1 does not name the window \"%2\"").arg(help->topic(), caption);
    else if (page)
        *page = help->pageFile();
    delete help;
    QCoreApplication::processEvents();
    return fault;
}

} // namespace

QString helpFaultAfterF1(const OpenedWindow &w, QString *page)
{
    QCoreApplication::processEvents();
    QWidget *target = w.window->window()->focusWidget();
    if (!target || (target != w.window && !w.window->isAncestorOf(target)))
        target = w.window;
    klawiatura::kliknijW(target);
    QTest::keyClick(target, Qt::Key_F1);
    return helpShownFor(w, page);
}

QString helpFaultAfterButton(const OpenedWindow &w, QString *page)
{
    QAbstractButton *button = nullptr;
    for (QAbstractButton *b : w.window->findChildren<QAbstractButton *>(QStringLiteral("btnHelp")))
        if (b->isVisibleTo(w.window) && b->isEnabled())
            button = b;
    if (!button)
        return QStringLiteral("no help button");
    klawiatura::kliknijW(w.window);
    button->click();
    return helpShownFor(w, page);
}

} // namespace testenv
