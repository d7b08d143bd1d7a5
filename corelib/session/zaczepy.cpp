// Behaviour every working window gets without doing anything itself: the mouse wheel steps
// through lists one row at a time, the focused entry field is shown in a highlight colour,
// a grid that gets the focus marks its current row, and the main window's caption, the
// caption panel and the selected tab follow the active window.

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/tabcontrol.h>
#include <ui/failures.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QWheelEvent>
#include <exception>

namespace {

// The pale blue of the focused entry field.
const QColor kKolorFokusu(196, 234, 238);

// A grid of exactly the data-aware grid class (a derived grid keeps its own behaviour).
ui::DBGrid *siatka(QWidget *w)
{
    return w && w->metaObject() == &ui::DBGrid::staticMetaObject ? static_cast<ui::DBGrid *>(w) : nullptr;
}

// The control a wheel turn steps through, for the focused widget: a data grid, a combo box
// or a tree, derived classes included. An editable combo box's own line edit stands for
// the combo box. Lookup lists and check lists have no classes of their own here.
QWidget *kontrolkaKola(QWidget *fokus)
{
    if (!fokus)
        return nullptr;
    if (qobject_cast<ui::DBGrid *>(fokus) || qobject_cast<QComboBox *>(fokus) || qobject_cast<QTreeView *>(fokus))
        return fokus;
    if (auto *combo = qobject_cast<QComboBox *>(fokus->parentWidget()); combo && combo->lineEdit() == fokus)
        return combo;
    return nullptr;
}

template <class W>
bool jestKlasy(const QWidget *w)
{
    return w->metaObject() == &W::staticMetaObject;
}

// Whether the control is one of the editable classes (matched by exact class, never a
// derived one) and, for the classes that can be read-only, is not read-only now:
//   data-aware line edit (QLineEdit with a field link)          read-only tested
//   data-aware memo (QPlainTextEdit with a field link)          read-only tested
//   data-aware combo and lookup combo (QComboBox with a link)   read-only tested
//   line edit, masked or not (QLineEdit without a link)         read-only tested
//   memo (QPlainTextEdit or QTextEdit without a link)           read-only tested
//   list box (QListWidget)                                      -
//   combo box (QComboBox without a link)                        -
//   string grid (QTableWidget)                                  -
// Data-aware list boxes have no control here and so never match.
bool edytowalna(const QWidget *w)
{
    const ui::FieldLink *link = ui::FieldLink::of(w);
    const bool linkRO = link && link->isReadOnly();
    if (jestKlasy<QLineEdit>(w))
        return !static_cast<const QLineEdit *>(w)->isReadOnly() && !linkRO;
    if (jestKlasy<QPlainTextEdit>(w))
        return !static_cast<const QPlainTextEdit *>(w)->isReadOnly() && !linkRO;
    if (jestKlasy<QComboBox>(w))
        return !linkRO;
    if (jestKlasy<QTextEdit>(w))
        return !link && !static_cast<const QTextEdit *>(w)->isReadOnly();
    return jestKlasy<QListWidget>(w) || jestKlasy<QTableWidget>(w);
}

// Whether `w` lies in a pop-up window that belongs to `kontrolka` (a combo box's drop-down list).
bool wlasnaLista(const QWidget *kontrolka, const QWidget *w)
{
    const QWidget *okno = w->window();
    if (!okno || okno->windowType() != Qt::Popup || okno == kontrolka->window())
        return false;
    for (const QWidget *p = okno->parentWidget(); p; p = p->parentWidget())
        if (p == kontrolka)
            return true;
    return false;
}

// The text an exception escaping a hook shows (the hooks run inside the event loop, which
// must never see one).
void pokazBlad(const std::exception &e)
{
    ui::showMessage(ui::failureText(e));
}

} // namespace

// The application-wide event filter of AppMessage, and the follower of the main window's
// active working window. A child of the data module.
class TdmMain::Zaczep : public QObject {
public:
    explicit Zaczep(TdmMain *dm) : QObject(dm), m_dm(dm) {}

    // Follows the active window of the main window created last, once per main window.
    void sledzGlowneOkno()
    {
        ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
        if (static_cast<QObject *>(glowne) == m_glowne.data())
            return;
        QObject::disconnect(m_dm->m_formConn);
        m_glowne = glowne;
        if (glowne)
            m_dm->m_formConn = connect(glowne, &ui::MdiMainWindow::activeChildChanged, this,
                                       [this, glowne](ui::MdiChild *) { zmianaOkna(glowne, true); });
    }

    void zmianaFokusu(QWidget *poprzedni, QWidget *aktywny)
    {
        try {
            sledzGlowneOkno();
            m_dm->ControlChange(poprzedni, aktywny);
        } catch (const std::exception &e) {
            pokazBlad(e);
        }
    }

protected:
    bool eventFilter(QObject *cel, QEvent *zdarzenie) override
    {
        // The filter outlives the data module's own destructor by a moment.
        if (dmMain != m_dm)
            return false;
        try {
            return m_dm->AppMessage(cel, zdarzenie);
        } catch (const std::exception &e) {
            pokazBlad(e);
            return true;
        }
    }

private:
    void zmianaOkna(ui::MdiMainWindow *glowne, bool bPonow)
    {
        // A main window being destroyed reports its windows going; it is no longer current.
        if (glowne != ui::MdiMainWindow::current())
            return;
        try {
            m_dm->FormChange(glowne);
            // The form change forgets the focused control. A change of window comes before
            // the change of control it brings, but the two signals arrive in either order:
            // the control that has the focus is taken up again, so it ends highlighted.
            if (QWidget *fokus = QApplication::focusWidget())
                m_dm->ControlChange(nullptr, fokus);
        } catch (const std::exception &e) {
            pokazBlad(e);
        }

        // A window being opened is active before it has registered its tab; once the
        // opening is over it is followed once more.
        ui::MdiChild *aktywne = glowne->activeMdiChild();
        if (!bPonow || !aktywne || !m_dm->m_tab || m_dm->m_tab->tabs().contains(aktywne->caption()))
            return;
        QPointer<ui::MdiMainWindow> g(glowne);
        QPointer<ui::MdiChild> okno(aktywne);
        QMetaObject::invokeMethod(
            this,
            [this, g, okno] {
                if (g && okno && g->activeMdiChild() == okno)
                    zmianaOkna(g, false);
            },
            Qt::QueuedConnection);
    }

    TdmMain *m_dm;
    // Held as an object alone: a main window being destroyed moves the focus, and is no main
    // window any more by then.
    QPointer<QObject> m_glowne;
};

void TdmMain::vPodlaczZaczepyEkranu()
{
    if (!m_zaczep)
        m_zaczep = new Zaczep(this);
    if (!static_cast<bool>(m_focusConn)) {
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            Zaczep *z = m_zaczep;
            m_focusConn = connect(app, &QApplication::focusChanged, z,
                                  [z](QWidget *poprzedni, QWidget *aktywny) { z->zmianaFokusu(poprzedni, aktywny); });
        }
    }
    m_zaczep->sledzGlowneOkno();
}

void TdmMain::vZainstalujAppMessage()
{
    vPodlaczZaczepyEkranu();
    // Installing again moves the filter to the front; it never runs twice for one event.
    QCoreApplication::instance()->installEventFilter(m_zaczep);
    m_appMessage = true;
}

bool TdmMain::AppMessage(QObject *, QEvent *zdarzenie)
{
    if (!zdarzenie || zdarzenie->type() != QEvent::Wheel)
        return false;
    const int iDelta = static_cast<QWheelEvent *>(zdarzenie)->angleDelta().y();
    if (iDelta == 0)
        return false; // a sideways turn is another message
    QWidget *kontrolka = kontrolkaKola(QApplication::focusWidget());
    if (!kontrolka)
        return false;
    // Away from the user is one row up, towards the user one row down.
    QKeyEvent klawisz(QEvent::KeyPress, iDelta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(kontrolka, &klawisz);
    return true;
}

bool TdmMain::bEditControl(QWidget *kontrolka, const QColor &kolor, bool bZapisz)
{
    if (!kontrolka || !kontrolka->isEnabled() || !(kontrolka->focusPolicy() & Qt::TabFocus))
        return false;
    if (edytowalna(kontrolka)) {
        QPalette paleta = kontrolka->palette();
        if (bZapisz)
            m_zapisanyKolor = paleta.color(QPalette::Active, QPalette::Base);
        // A disabled control keeps its own look.
        paleta.setColor(QPalette::Active, QPalette::Base, kolor);
        paleta.setColor(QPalette::Inactive, QPalette::Base, kolor);
        kontrolka->setPalette(paleta);
    }
    return true;
}

void TdmMain::ControlChange(QWidget *, QWidget *aktywny)
{
    // The application losing the focus is no change of control: the control keeps its
    // colour and is still the one to give it back when the focus returns.
    if (!aktywny)
        return;
    // The drop-down list of the highlighted control (a combo box's open list) is part of that
    // control, and the focus coming back from it is no change either: the control keeps its
    // highlight. A combo box rebuilds its open list's palette whenever its own palette
    // changes, and that hands the focus to the list again, which the window it stands in
    // gives back to the combo box: recolouring it on each of these moves never ends.
    if (m_poprzedniaKontrolka && wlasnaLista(m_poprzedniaKontrolka, aktywny))
        return;

    if (ui::DBGrid *grid = siatka(aktywny); grid && grid->dataSet()) {
        if (grid->dataSet()->active())
            grid->selectCurrentRow();
        grid->viewport()->update();
    }
    if (aktywny == m_poprzedniaKontrolka)
        return;
    if (m_poprzedniaKontrolka) {
        if (ui::DBGrid *grid = siatka(m_poprzedniaKontrolka))
            grid->viewport()->update();
        bEditControl(m_poprzedniaKontrolka, m_zapisanyKolor, false);
    }
    bEditControl(aktywny, kKolorFokusu, true);
    m_poprzedniaKontrolka = aktywny;
}

void TdmMain::FormChange(QObject *sender)
{
    if (m_panel)
        m_panel->setText(QString());

    // Only a change reported by the main window itself names the window that became active.
    auto *ekran = qobject_cast<ui::MdiMainWindow *>(sender);
    ui::MdiChild *forma = ekran ? ekran->activeMdiChild() : nullptr;

    if (m_poprzedniaKontrolka)
        bEditControl(m_poprzedniaKontrolka, m_zapisanyKolor, false);
    m_poprzedniaKontrolka = nullptr;

    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (glowne && glowne->mdiChildCount() == 0)
        glowne->setWindowTitle(m_wersja);

    ui::MdiChild *aktywne = glowne ? glowne->activeMdiChild() : nullptr;
    if (!m_tab || !aktywne) {
        if (glowne)
            glowne->setWindowTitle(m_wersja);
        if (m_panel)
            m_panel->setText(QString());
        return;
    }

    const QString sCaption = aktywne->caption();
    for (int i = 0; i < m_tab->count(); ++i) {
        const bool bPasuje = forma ? forma == aktywne : m_tab->tabText(i) == sCaption;
        if (!bPasuje)
            continue;
        glowne->setWindowTitle(m_wersja + QStringLiteral(" [ ") + sCaption + QStringLiteral(" ] "));
        if (m_panel)
            m_panel->setText(QStringLiteral("   ") + sCaption);
        m_tab->setTabIndex(i);
        vRefreshWindowTab(sCaption);
        return;
    }
}
