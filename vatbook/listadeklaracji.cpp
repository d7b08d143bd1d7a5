/*
 * Runs a window that lists tax returns from one query and guards its commands: a row must be
 * there, then come the right and a confirmation before zapisdeklaracji changes the data. Deleting
 * and locking are free functions that take the right check as a callback, and the class passes its
 * own bPrawo(). A derived list builds itself in a fixed order: przycisk() for its buttons,
 * vZakonczUklad(), then akcja() and separator().
 */
#include "listadeklaracji.h"
#include "zapisdeklaracji.h"

#include "corelib/cdane.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <ui/dialogparts.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vat {

namespace {

bool bJestDeklaracja(QWidget *okno, fb::Query *q)
{
    if (!q->isEmpty())
        return true;
    ui::MessageBox::show(okno, QString(), QStringLiteral("Brak deklaracji"), ui::MessageBox::Icon::Information);
    return false;
}

} // namespace

void vUsunDeklaracje(QWidget *okno, fb::Query *q, const Prawo &prawo, const QString &sPytanie)
{
    if (!bJestDeklaracja(okno, q))
        return;
    if (q->fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1) {
        ui::MessageBox::show(okno, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return;
    }
    // The question is asked only once the right is granted; `prawo` tells the user about a refusal
    // itself, so nothing is shown here.
    if (!prawo(3) || !ui::confirm(okno, QStringLiteral("Ostrzeżenie"), sPytanie))
        return;
    try {
        zapisdeklaracji::vUsun(q);
    } catch (const std::exception &e) {
        ui::MessageBox::show(okno, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

void vBlokujDeklaracje(QWidget *okno, fb::Query *q, bool bZablokuj, const Prawo &prawo,
                       const std::function<QString()> &okres)
{
    if (!bJestDeklaracja(okno, q) || !prawo(1))
        return;
    // The period is asked for only after the empty check, so `okres` can read the current row.
    const QString sOkres = okres();
    if (!ui::confirm(okno, QStringLiteral("Ostrzeżenie"),
                     bZablokuj ? QStringLiteral("Zablokować zmiany w deklaracji za %1?").arg(sOkres)
                               : QStringLiteral("Odblokować deklarację za %1? Będzie ją można zmieniać i usunąć.").arg(sOkres)))
        return;
    try {
        zapisdeklaracji::vZablokuj(q, bZablokuj);
    } catch (const std::exception &e) {
        ui::MessageBox::show(okno, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

ListaDeklaracji::ListaDeklaracji(const QString &sKlasa, QWidget *owner, fb::Query *zbior)
    : ui::MdiChild(sKlasa, owner), m_zbior(zbior), m_sKlasa(sKlasa)
{
    resize(640, 500);
    auto *uklad = new QVBoxLayout(this);
    m_przyciski = new QHBoxLayout;
    uklad->addLayout(m_przyciski);
}

QPushButton *ListaDeklaracji::przycisk(const char *nazwa, const QString &tekst)
{
    auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    m_przyciski->addWidget(b);
    return b;
}

void vPomocDeklaracji(QWidget *okno, QBoxLayout *przyciski)
{
    auto *b = ui::named(new QPushButton(QStringLiteral("Pomoc"), okno), QStringLiteral("btnHelp"));
    b->setToolTip(QStringLiteral("F1 - pomoc"));
    b->setAutoDefault(false);
    ui::setListFaces(dmMain ? sesjaMain()->PobierzFiltry() : nullptr, {{b, 5}});
    przyciski->addWidget(b);
    auto *a = new QAction(QStringLiteral("Pomoc"), okno);
    a->setObjectName(QStringLiteral("actHelp"));
    a->setShortcut(QKeySequence(Qt::Key_F1));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    okno->addAction(a);
    QObject::connect(a, &QAction::triggered, okno, [okno] {
        if (dmMain)
            dmMain->ShowHelpWindow(okno, QStringLiteral("HTML/RejestrVAT.html"));
    });
    // The button triggers the action, so a click and F1 take one path.
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
}

// A button made after this would land behind the help button, and a menu item or separator made
// before it would reach a null DBGrid1.
void ListaDeklaracji::vZakonczUklad()
{
    m_przyciski->addStretch();
    vPomocDeklaracji(this, m_przyciski);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cast relies on the QVBoxLayout set in the constructor; the stretch of 1 gives the grid
    // the spare height.
    static_cast<QVBoxLayout *>(layout())->addWidget(DBGrid1, 1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QAction *ListaDeklaracji::akcja(const QString &sTekst, const QKeySequence &klawisz, const std::function<void()> &f, bool bWMenu)
{
    auto *a = new QAction(sTekst, this);
    if (!klawisz.isEmpty()) {
        a->setShortcut(klawisz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The window holds the action so that its key works wherever the focus is inside it; the grid
    // holds the same action so that its pop-up menu shows it. With an empty key the action simply
    // has no shortcut.
    addAction(a);
    if (bWMenu)
        DBGrid1->addAction(a);
    connect(a, &QAction::triggered, this, [f] { f(); });
    return a;
}

void ListaDeklaracji::separator()
{
    auto *a = new QAction(this);
    a->setSeparator(true);
    DBGrid1->addAction(a);
}

bool ListaDeklaracji::bPrawo(int iPoziom)
{
    // Rights are ordered, a higher one including the lower: with right 1, bPrawo(1) passes and
    // bPrawo(3) is refused with the message about deleting. Without dmMain there is no session to
    // ask and the answer is yes.
    if (!dmMain || uprawnieniaMain()->iPobierzUprawnienieOkna(m_sKlasa) >= iPoziom)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

bool ListaDeklaracji::bMoznaOtworzyc(bool bNowa)
{
    if (edytor())
        return false;
    if (bNowa)
        return bPrawo(1);
    // An existing return opens without a right check, so that it can be viewed; the editor's
    // bMoznaZmieniac() refuses the changes later.
    if (m_zbior->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Dopisz deklarację"), ui::MessageBox::Icon::Information);
        return false;
    }
    return true;
}

void ListaDeklaracji::vPokazEdytor(ui::MdiChild *ed, const QRect &geometria)
{
    // EdytorDeklaracji::closing() enables the list again; an editor of another kind shown through
    // here would have to do the same.
    setEnabled(false);
    ed->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    if (ed->subWindow())
        ed->subWindow()->setGeometry(geometria);
}

void ListaDeklaracji::vUsun(const QString &sPytanie)
{
    vUsunDeklaracje(this, m_zbior, [this](int iPoziom) { return bPrawo(iPoziom); }, sPytanie);
}

void ListaDeklaracji::vBlokada(bool bZablokuj, const std::function<QString()> &okres)
{
    vBlokujDeklaracje(this, m_zbior, bZablokuj, [this](int iPoziom) { return bPrawo(iPoziom); }, okres);
}

bool ListaDeklaracji::canClose()
{
    // closing() closes the query, which would take the rows from under an open editor.
    return !edytor();
}

void ListaDeklaracji::closing()
{
    m_zbior->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

} // namespace vat
