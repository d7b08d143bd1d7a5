/*
 * Places the inventory windows on first showing, moves the focus on Enter and turns typed dates
 * and amounts into values and back. The placement keeps a flag, so it happens once per window. The
 * date helpers all take their pattern from sFormatDaty, so a date is shown in the same format it
 * is first read in. The remaining helpers work only on the widget or text they are given.
 */
#include "oknainwentaryzacji.h"

#include "corelib/session/sesja.h"

#include <sys/formats.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>

namespace {

// One filter object serves all the fields of a window and, as the window's child, is deleted with
// it.
class EnterDalej : public QObject {
public:
    explicit EnterDalej(QWidget *okno) : QObject(okno) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // The keypad's Enter carries KeypadModifier, so that one is let through; Enter with Shift,
        // Ctrl or Alt stays with the control.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
            return false;
        // While the list is dropped down Enter has to choose the item in it, so the key is passed
        // on.
        if (auto *c = qobject_cast<QComboBox *>(o); c && c->view() && c->view()->isVisible())
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return false;
        // The focus chain is a ring: the walk skips controls that are disabled, hidden or closed
        // to Tab and ends at `w` itself when no other control will do. The key is swallowed even
        // then.
        QWidget *n = w->nextInFocusChain();
        while (n && n != w && !((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisibleTo(w->window())))
            n = n->nextInFocusChain();
        if (n)
            n->setFocus(Qt::TabFocusReason);
        return true;
    }
};

} // namespace

void vEnterPrzechodziDalej(QWidget *okno)
{
    auto *filtr = new EnterDalej(okno);
    // Only edits and combos that already exist get the filter, so this has to be called once the
    // window's controls are built.
    for (QLineEdit *e : okno->findChildren<QLineEdit *>())
        e->installEventFilter(filtr);
    for (QComboBox *c : okno->findChildren<QComboBox *>())
        c->installEventFilter(filtr);
}

void OknoInwentaryzacji::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // Without an MDI subwindow there is nothing to place yet, so the flag stays down and a later
    // showing tries again.
    if (m_bUmieszczone || !subWindow())
        return;
    // The subwindow's size less the widget's own is the frame: a design of 800x600 in a frame
    // adding 10x30 gives 810x630.
    m_bUmieszczone = true;
    // Never smaller than its controls need: a font wider than the design's would cut them.
    subWindow()->resize(m_rozmiar.expandedTo(minimumSizeHint()) + (subWindow()->size() - size()));
    subWindow()->move(m_miejsce);
}

namespace inwentura {

const QString kKlasa = QStringLiteral("TfrmInwentaryzacja");

QString sFormatDaty()
{
    return dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : QStringLiteral("yyyy-mm-dd");
}

QDate dataZTekstu(const QString &s)
{
    if (const auto d = sys::parseDate(s.trimmed(), sFormatDaty()))
        return *d;
    if (const auto d = sys::parseDate(s.trimmed()))
        return *d;
    return {};
}

void vPoleDaty(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        const QDate d = dataZTekstu(e->text());
        if (d.isValid()) {
            const QString s = sys::formatDate(sFormatDaty(), d);
            if (s != e->text())
                e->setText(s);
        }
    });
}

QPushButton *przycisk(QWidget *okno, const QString &nazwa, const QString &tekst, QAction *a)
{
    auto *b = ui::named(new QPushButton(tekst, okno), nazwa);
    if (a)
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

std::optional<sys::Decimal> kwota(const QLineEdit *e, int iMiejsca)
{
    // "1 234,5" at two places loses its blank, becomes "1234.5" and is rounded to 2 places.
    QString s = e->text().trimmed();
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return sys::Decimal(0, iMiejsca);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto d = sys::Decimal::parse(s);
    if (!d)
        return std::nullopt;
    return d->rounded(iMiejsca);
}

QString sEdycja(const sys::Decimal &d) { return d.toString(QLatin1Char(',')); }

void vZablokuj(QLineEdit *e, bool bZablokowany)
{
    // Both colours come from the application's palette, so unlocking does not bring back a colour
    // the edit had before.
    e->setReadOnly(bZablokowany);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(bZablokowany ? QPalette::ToolTipBase : QPalette::Base));
    e->setPalette(p);
}

QString sTekstPolecenia(const QString &sTekst, const QKeySequence &klawisz)
{
    if (klawisz.isEmpty())
        return sTekst;
    return sTekst + QStringLiteral(" (") +
           (klawisz == QKeySequence(Qt::Key_Return) ? QStringLiteral("Enter") : klawisz.toString(QKeySequence::NativeText)) +
           QLatin1Char(')');
}

} // namespace inwentura
