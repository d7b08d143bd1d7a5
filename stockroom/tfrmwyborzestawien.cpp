/*
 * Offers the stock statements as a tree and opens the window of the one chosen. Each node carries
 * its number under Qt::UserRole; Enter, a double click and the button all end in btnPrintClick,
 * which turns that number into a window class and a variant. The global pointers of the statement
 * windows tell it which are still there. In mode 1 the chooser disables itself before it shows a
 * statement, and its own closing() enables its owner again.
 */
#include "tfrmwyborzestawien.h"

#include "tdmm.h"
#include "tfrmwydrukdokumentu.h"
#include "tfrmzestawieniedok.h"
#include "tfrmzestawienieindeksy.h"
#include "tfrmzestawieniekosztow.h"
#include "tfrmzestawienieobrotow.h"
#include "tfrmzestawieniestanumagazynu.h"
#include "zestawieniawybor.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QHBoxLayout>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmWyborZestawienXQ *frmWyborZestawienXQ = nullptr;

namespace {

// The number ties a node to bZbudowane and to the switch in btnPrintClick, so a new node needs its
// case in both: without the first it stays grey, without the second it opens nothing.
struct Wezel {
    int iNumer;
    const char *tekst;
};

const Wezel kWezly[] = {
    {1, "( M1 ) ... Wydruk dokumentu "},
    {2, "( M2 ) ... Zestawienie dokumentów w wybranym okresie"},
    {22, "( M2.2 ) ... Zestawienie dokumentów (z Kontem Kosztow) w wybranym okresie"},
    {23, "( M2.3 ) ... Zestawienie dok. PZ (z wartością różną od wartosci faktury"},
    {3, "( M3 ) ... Analiza pobrań / zakupu w/g kontrahentów w wybranym okresie"},
    {4, "( M4 ) ... Zestawienie stanów i obrotów w wybranym okresie (wersja 1)"},
    {44, "( M44 ) ... Zestawienie stanów i obrotów w wybranym okresie (wersja 2)"},
    {5, "( M5 ) ... S t a n y - na wybrany dzień  w/g asortymentów"},
    {55, "( M55 ) ... S t a n y - na wybrany dzień zbiorczo w zakładzie"},
    {6, "( M6 ) ... S t a n y - na wybrany dzień  w/g rodzajów dokumentów"},
    {7, "( M7 ) ... K o s z t y  - Dokumenty w/g kont kosztów "},
    {8, "( M8 ) ... K o s z t y  - Rozdzielnik kosztów materiałowych "},
    {9, "( M9 ) ... Słownik - kartoteka asortymentów "},
};

// The statement windows of the chooser, each class one at a time.
QList<ui::MdiChild *> otwarteZestawienia()
{
    // Built as a separate list, so the caller can close the windows while walking it. The document
    // print is not among them: btnPrintClick refuses a second one instead of closing the first.
    QList<ui::MdiChild *> l;
    for (ui::MdiChild *o : std::initializer_list<ui::MdiChild *>{frmZestawienieDok, frmZestawienieObrotow, frmZestawienieStanuMagazynu,
                                                                  frmZestawienieKosztow, frmZestawienieIndeksy})
        if (o)
            l << o;
    return l;
}

// Whether the statement's window has been built; the others stand in the tree greyed.
bool bZbudowane(int iNumer)
{
    switch (iNumer) {
    case 1: case 2: case 22: case 23: case 3: case 4: case 44: case 5: case 55: case 6: case 7: case 8: case 9:
        return true;
    default:
        return false;
    }
}

} // namespace

TfrmWyborZestawienXQ::TfrmWyborZestawienXQ(QWidget *owner, int iTryb)
    : ui::MdiChild(QStringLiteral("TfrmWyborZestawienXQ")), iTryb(iTryb), m_owner(owner)
{
    // The chooser previews the keys: Enter opens the chosen statement wherever the cursor stands.
    ui::keepEnterInWindow(this);
    // F1 and the help button ("F1 - pomoc") at the top: the stockroom's help page.
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/Magazyn.html"));
    frmWyborZestawienXQ = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Z e s t a w i e n i a  XQ"));
    treeRep = ui::named(new QTreeWidget(this), QStringLiteral("treeRep"));
    treeRep->setHeaderHidden(true);
    auto *korzen = new QTreeWidgetItem(treeRep, {QStringLiteral("Z e s t a w i e n i a   X Q")});
    // 0 marks the root. btnPrintClick ignores numbers up to 0, so pressing Enter right after the
    // chooser opens, with the root selected, does nothing.
    korzen->setData(0, Qt::UserRole, 0);
    for (const Wezel &w : kWezly) {
        auto *n = new QTreeWidgetItem(korzen, {QString::fromUtf8(w.tekst)});
        n->setData(0, Qt::UserRole, w.iNumer);
        if (!bZbudowane(w.iNumer))
            n->setFlags(n->flags() & ~Qt::ItemIsEnabled);
    }
    treeRep->expandAll();
    treeRep->setCurrentItem(korzen);
    // A double click opens a node's statement; Enter, which the tree passes on, reaches the
    // window's own key handler (the tree's activation on Enter would open it a second time,
    // closing what the first one opened).
    connect(treeRep, &QTreeWidget::doubleClicked, this, [this] { btnPrintClick(); });
    auto *btnPrint = ui::named(new QPushButton(QStringLiteral("Wybierz (Enter)"), this), QStringLiteral("btnPrint"));
    auto *btnCancel = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnCancel"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnPrint->setIcon(ui::faceIcon(obrazy, 11));
        btnCancel->setIcon(ui::faceIcon(obrazy, 0));
    }
    // Left without a shortcut because Enter arrives through keyPressEvent; only Escape is bound to
    // an action here.
    auto *actPrint = ui::namedAction(this, QStringLiteral("actPrint"), QStringLiteral("Wybierz"), QKeySequence());
    auto *actCancel = ui::namedAction(this, QStringLiteral("actCancel"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actPrint, &QAction::triggered, this, [this] { btnPrintClick(); });
    connect(actCancel, &QAction::triggered, this, [this] { close(); });
    connect(btnPrint, &QPushButton::clicked, actPrint, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Wybierz zestawienie i naciśnij Enter"), this), 1);
    gora->addWidget(pomoc.button);
    uklad->addLayout(gora);
    uklad->addWidget(treeRep, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnPrint);
    dol->addStretch(1);
    dol->addWidget(btnCancel);
    uklad->addLayout(dol);
    move(0, 0);
    // The tree never narrower than its longest statement's title: a person reads the whole
    // title before choosing, and a small main window shrinks the chooser only down to that.
    treeRep->setMinimumWidth(ui::treeWidthForItems(treeRep));
    resize(620, 600);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmWyborZestawienXQ::~TfrmWyborZestawienXQ()
{
    // Cleared only if it still points here, so that a chooser built before this one was destroyed
    // keeps its pointer.
    if (frmWyborZestawienXQ == this)
        frmWyborZestawienXQ = nullptr;
}

void TfrmWyborZestawienXQ::keyPressEvent(QKeyEvent *e)
{
    // The Enter of the numeric keypad comes with KeypadModifier, which is masked out so that both
    // keys work. Enter with Shift, Ctrl or Alt goes on to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        btnPrintClick();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

bool TfrmWyborZestawienXQ::bWybierz(int iNumer)
{
    // The walk covers the root and greyed nodes as well, so bWybierz(0) selects the root. An
    // unknown number leaves the selection as it was. Nothing is opened here; btnPrintClick does
    // that.
    for (QTreeWidgetItemIterator it(treeRep); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == iNumer) {
            treeRep->setCurrentItem(*it);
            return true;
        }
    return false;
}

void TfrmWyborZestawienXQ::btnPrintClick()
{
    QTreeWidgetItem *w = treeRep->currentItem();
    // A greyed node can still become the current one through bWybierz, so its flag is tested here
    // as well.
    if (!w || !(w->flags() & Qt::ItemIsEnabled))
        return;
    const int iNumer = w->data(0, Qt::UserRole).toInt();
    if (iNumer <= 0)
        return;
    ui::MdiMainWindow *glowne = mainWindow() ? mainWindow() : ui::MdiMainWindow::current();
    if (iNumer == 1) {
        if (iTryb == 0) {
            ui::showMessage(this, QStringLiteral("Wydruk dokumentu możliwy tylko z poziomu magazynu "));
            return;
        }
        // The print takes the document queXQ stands on, so a closed or empty query ends it
        // quietly. The window's pointer is cleared only in its destructor, so a choice made before
        // that is ignored too.
        if (frmWydrukDokumentu || !DMM || !DMM->queXQ->active() || DMM->queXQ->isEmpty())
            return;
        auto *okno = new TfrmWydrukDokumentu(this, DMM->queXQ->fieldByName(QStringLiteral("ID")).asInteger(), 1);
        // Undone by the print window's closing(), which enables its owner.
        setEnabled(false);
        okno->showAsMdiChild(glowne);
        return;
    }
    // Every open statement closes; a window closing is freed only later, so choosing the
    // statement whose window was open just closes it.
    for (ui::MdiChild *o : otwarteZestawienia())
        o->close();
    const bool bZDok = iTryb == 1;
    // Stays null when the needed class is still alive after the closing above. With M7 open,
    // choosing M8 finds frmZestawienieKosztow still set, so M7 closes and M8 has to be chosen
    // again; with M2 open, choosing M8 closes M2 and opens M8 at once.
    ui::MdiChild *okno = nullptr;
    switch (iNumer) {
    // One class serves several nodes, told apart by the last argument: M5 passes 1, M6 passes 2
    // and M55 passes 3. The turnover and document statements below get the node's number itself,
    // such as 44 or 23.
    case 5: case 6: case 55:
        if (!frmZestawienieStanuMagazynu)
            okno = new TfrmZestawienieStanuMagazynu(this, bZDok, iNumer == 5 ? 1 : iNumer == 6 ? 2 : 3);
        break;
    case 7: case 8:
        if (!frmZestawienieKosztow)
            okno = new TfrmZestawienieKosztow(this, bZDok, iNumer == 7 ? 1 : 2);
        break;
    case 4: case 44:
        if (!frmZestawienieObrotow)
            okno = new TfrmZestawienieObrotow(this, bZDok, iNumer);
        break;
    case 2: case 22: case 23: case 3:
        if (!frmZestawienieDok)
            okno = new TfrmZestawienieDok(this, bZDok, iNumer);
        break;
    case 9:
        if (!frmZestawienieIndeksy)
            okno = new TfrmZestawienieIndeksy(this, bZDok);
        break;
    default:
        break;
    }
    if (!okno)
        return;
    // Only mode 1 locks the chooser. From the menu it stays usable beside the statement, so there
    // a new choice can meet an open one.
    if (bZDok)
        setEnabled(false);
    okno->showAsMdiChild(glowne);
}

void TfrmWyborZestawienXQ::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // The placing is done on the first show only; later shows leave the window where the user has
    // moved it.
    if (!m_bUlozone) {
        m_bUlozone = true;
        // Wide enough for the statements' whole names.
        zestawienia::vUlozWObszarze(this, QPoint(0, 0), QSize(620, 600));
    }
}

void TfrmWyborZestawienXQ::closing()
{
    // Only in mode 1 is the owner kept disabled while the chooser is open, so only then is it
    // enabled here. The QPointer is null if the owner has gone first.
    if (iTryb == 1 && m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
