/*
 * Runs a dictionary's list window and the editor of its rows, both shaped by an OpisSlownika: its
 * SQL, columns, fields, checks and messages. The list reads queDane, narrowed to the current row
 * of queNad where there is a master. Adding or changing disables the list and opens an editor that
 * works directly on the list's own query, so the row stays in edit or insert state there until it
 * is saved or cancelled. Closing the editor enables the list and rereads it; closing a list opened
 * for choosing hands the chosen key to its owner.
 */
#include "slownik.h"
#include "tfrmzestawienieslownikow.h"

#include "tdmm.h"
#include "wspolne.h"

#include "bases/qzbazy.h"
#include "corelib/session/nowyzbior.h"
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/masks.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>
#include <ui/failures.h>

#include <QAction>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hands the new query's data source back through `zrodlo`. The database and transaction are
// attached only where dmMain exists.
fb::Query *zapytanie(QObject *wlasciciel, const QString &sNazwa, fb::DataSource **zrodlo)
{
    fb::Query *q = nowyZbior(wlasciciel, sNazwa, {}, zrodlo);
    if (dmMain)
        dmMain->vPrzydzielDane(q, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    return q;
}

// The button follows its action, so an icon or enabled state set on the action later shows on the
// button too.
QToolButton *przycisk(QWidget *rodzic, QAction *a, const QString &sNazwa)
{
    auto *b = ui::named(new QToolButton(rodzic), sNazwa);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

TfrmSlownikXQ::TfrmSlownikXQ(QWidget *owner, bool wybor, const magazyn::OpisSlownika &opis,
                             const magazyn::OpisSlownika *nadrzedny)
    : ui::MdiChild(opis.sKlasa), bWybor(wybor), m_opis(opis), m_owner(owner)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The master's description is copied, so the caller's need not outlive the window.
    if (nadrzedny)
        m_nad = std::make_unique<magazyn::OpisSlownika>(*nadrzedny);
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(opis.sTytul);
    vBuduj();
    if (dmMain)
        dmMain->vAddWindowTab(this);
    // Opens the queries; vBuduj only prepares them, so it has to run first.
    vOdswiez();
    // A window that keeps its master's rows too opens in the master's grid (the units window
    // in its groups, the cost accounts in their codes), the detail's rows beside it following
    // the master's current row: the arrows choose at once what the detail shows.
    if (grdNad)
        grdNad->setFocus(Qt::OtherFocusReason);
}

TfrmSlownikXQ::~TfrmSlownikXQ() = default;

// Makes the queries, grids, actions and layout without opening any data. The master's query and
// grid exist only with m_nad, so the other methods test for them.
void TfrmSlownikXQ::vBuduj()
{
    queDane = zapytanie(this, QStringLiteral("queDane"), &dscDane);
    m_upd = TdmMain::updTabeli(this, QStringLiteral("updDane"), m_opis.sTabela, m_opis.kolumnyTabeli);
    queDane->setUpdateObject(m_upd);
    grdDane = ui::named(new ui::DBGrid(this), QStringLiteral("grdDane"));
    grdDane->setDataSource(dscDane);
    grdDane->setColumns(m_opis.kolumny);
    grdDane->onDrawColumnCell = [this](QPainter &p, const QRect &r, int i, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdDane, p, r, k, stan, i, true, QString(), QString(), m_opis.sPolaCheckbox);
    };
    if (m_nad) {
        queNad = zapytanie(this, QStringLiteral("queNad"), &dscNad);
        m_updNad = TdmMain::updTabeli(this, QStringLiteral("updNad"), m_nad->sTabela, m_nad->kolumnyTabeli);
        queNad->setUpdateObject(m_updNad);
        grdNad = ui::named(new ui::DBGrid(this), QStringLiteral("grdNad"));
        grdNad->setDataSource(dscNad);
        grdNad->setColumns(m_nad->kolumny);
        // A move in the master reopens the detail for the row moved to.
        queNad->afterScroll = [this](fb::DataSet &) { vOtworzDetal(); };
    }

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert));
    actZmien = akcja("actZmien", QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2));
    actUsun = akcja("actUsun", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actWybierz = akcja("actWybierz", QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10));
    actZamknij = akcja("actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    // The keys keep to the detail's rows wherever the keyboard is: Ins in the units window's
    // groups adds a unit to the group chosen there, in the cost accounts' codes an account of
    // the code; a master's own rows go by its grid's menu.
    connect(actDodaj, &QAction::triggered, this, [this] { vDodaj(); });
    connect(actZmien, &QAction::triggered, this, [this] { vZmien(); });
    connect(actUsun, &QAction::triggered, this, [this] { vUsun(); });
    // The three texts stand for add, change and delete in that order, matching `polecenia` and
    // `nazwy`; with another number of texts the master gets no menu. The actions pass true, so
    // they work on the master's row.
    if (m_nad && m_nad->menuNadrzednego.size() == 3) {
        const QList<std::function<void()>> polecenia{[this] { vDodaj(true); }, [this] { vZmien(true); }, [this] { vUsun(true); }};
        const char *nazwy[] = {"actDodajNad", "actZmienNad", "actUsunNad"};
        for (int i = 0; i < 3; ++i) {
            auto *a = new QAction(m_nad->menuNadrzednego.at(i), grdNad);
            a->setObjectName(QLatin1String(nazwy[i]));
            connect(a, &QAction::triggered, this, polecenia.at(i));
            grdNad->addAction(a);
        }
        setTabOrder(grdNad, grdDane);
    }
    if (m_opis.menuListy.size() == 3) {
        // The menu items trigger the commands instead of calling the methods, so a disabled
        // command does nothing from the menu either. The order of the three arrays has to stay the
        // same.
        const QAction *polecenia[] = {actDodaj, actZmien, actUsun};
        const char *nazwy[] = {"pmiDodaj", "pmiZmien", "pmiUsun"};
        for (int i = 0; i < 3; ++i) {
            // Only the third item, delete, can have Del as a key of its own; the others show the
            // command's key after a tab, as in "Dodaj\tIns".
            const bool bDel = i == 2 && m_opis.bUsunDelZMenu;
            // The item shows its command's key, which stays the command's own; Del is the
            // delete item's own key in the list.
            auto *p = new QAction(m_opis.menuListy.at(i)
                                      + (bDel ? QString() : QLatin1Char('\t') + polecenia[i]->shortcut().toString(QKeySequence::NativeText)),
                                  grdDane);
            p->setObjectName(QLatin1String(nazwy[i]));
            if (bDel) {
                // With the widget context Del deletes only while the list has the keyboard, so it
                // keeps its usual meaning in other controls.
                p->setShortcut(QKeySequence(Qt::Key_Delete));
                p->setShortcutContext(Qt::WidgetShortcut);
            }
            connect(p, &QAction::triggered, polecenia[i], &QAction::trigger);
            grdDane->addAction(p);
        }
        grdDane->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    connect(actWybierz, &QAction::triggered, this, [this] { vPrzyciskWybierz(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    // A double click chooses in a window opened for choosing and edits otherwise.
    connect(grdDane, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? vWybierz() : vZmien(); });
    // Sends the grid's keys through eventFilter first, where Enter gets its meaning.
    grdDane->installEventFilter(this);
    if (grdNad)
        connect(grdNad, &QAbstractItemView::doubleClicked, this, [this] { vZmien(true); });

    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    // Without an image list, or with an empty picture in it, the button keeps just its text.
    auto obraz = [obrazy](QAction *a, int i) {
        if (obrazy && !ui::faceIcon(obrazy, i).isNull())
            a->setIcon(ui::faceIcon(obrazy, i));
    };
    obraz(actZamknij, 0);
    obraz(actUsun, 1);
    obraz(actDodaj, 2);
    obraz(actZmien, 3);
    obraz(actWybierz, 4);
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QHBoxLayout(pnlBottom);
    btnDodaj = przycisk(pnlBottom, actDodaj, QStringLiteral("btnDodaj"));
    btnZmien = przycisk(pnlBottom, actZmien, QStringLiteral("btnZmien"));
    btnUsun = przycisk(pnlBottom, actUsun, QStringLiteral("btnUsun"));
    btnWybierz = przycisk(pnlBottom, actWybierz, QStringLiteral("btnWybierz"));
    btnZamknij = przycisk(pnlBottom, actZamknij, QStringLiteral("btnZamknij"));
    // Only the button is hidden: F10 still works in a window not opened for choosing, and
    // vPrzyciskWybierz makes it edit the row.
    btnWybierz->setVisible(bWybor);
    for (QToolButton *b : {btnDodaj, btnZmien, btnUsun, btnWybierz})
        dol->addWidget(b);
    // Printing is offered only for a positive report number, which the handler keeps by value.
    if (opis().iWydruk > 0) {
        QAction *actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
        obraz(actDrukuj, 11);
        const int iWydruk = opis().iWydruk;
        connect(actDrukuj, &QAction::triggered, this, [this, iWydruk] { TfrmZestawienieSlownikow::vOtworz(this, iWydruk); });
        dol->addWidget(przycisk(pnlBottom, actDrukuj, QStringLiteral("btnDrukuj")));
    }
    dol->addStretch(1);
    dol->addWidget(btnZamknij);

    // A grid under its label, where its dictionary names one.
    auto zEtykieta = [this](ui::DBGrid *grid, const QString &sEtykieta) -> QWidget * {
        if (sEtykieta.isEmpty())
            return grid;
        auto *pnl = new QWidget(this);
        auto *l = new QVBoxLayout(pnl);
        l->setContentsMargins(0, 0, 0, 0);
        auto *lbl = ui::named(new QLabel(sEtykieta, pnl), QStringLiteral("lbl") + grid->objectName());
        lbl->setBuddy(grid);
        l->addWidget(lbl);
        l->addWidget(grid, 1);
        return pnl;
    };
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    if (!m_opis.sNapis.isEmpty()) {
        auto *lblNapis = ui::named(new QLabel(m_opis.sNapis, this), QStringLiteral("lblNapis"));
        QFont f = lblNapis->font();
        f.setBold(true);
        lblNapis->setFont(f);
        lblNapis->setAlignment(Qt::AlignCenter);
        uklad->addWidget(lblNapis);
    }
    if (grdNad) {
        auto *podzial = new QSplitter(this);
        podzial->addWidget(zEtykieta(grdNad, m_nad->sEtykietaSiatki));
        podzial->addWidget(zEtykieta(grdDane, m_opis.sEtykietaSiatki));
        // Index 1 is the detail, which gets the larger share when the window is widened.
        podzial->setStretchFactor(1, 2);
        uklad->addWidget(podzial, 1);
        grdNad->setContextMenuPolicy(Qt::ActionsContextMenu);
    } else {
        uklad->addWidget(zEtykieta(grdDane, m_opis.sEtykietaSiatki), 1);
    }
    uklad->addWidget(pnlBottom);
    setMinimumSize(480, 360);
    resize(620, 480);
}

void TfrmSlownikXQ::vOtworzDetal()
{
    bOtworzDetal(QStringLiteral("%1->actSQLExecute(...) \n\n").arg(objectName()));
}

// Puts the detail's SQL together, opens it and returns whether that worked; on failure the message
// starts with `sBlad`. A failed opening can leave the query closed, which is why the other methods
// test active() before reading it.
bool TfrmSlownikXQ::bOtworzDetal(const QString &sBlad)
{
    try {
        if (queDane->active())
            queDane->close();
        QString s = m_opis.sSelect;
        // Looks at `s` afresh on each call, so the second condition sees a WHERE the first one
        // added. "SELECT ... FROM T a" with the master field ID_G and the condition "a.X = 1"
        // becomes "... WHERE a.ID_G = :NAD AND (a.X = 1)". The description must call the table `a`
        // and write its own WHERE with a blank on both sides.
        const auto bWhere = [&s] { return s.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive); };
        if (!m_opis.sPoleNadrzedne.isEmpty())
            s += (bWhere() ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + QStringLiteral("a.") + m_opis.sPoleNadrzedne
                 + QStringLiteral(" = :NAD");
        // The brackets keep an OR inside the condition from loosening the master's condition
        // before it.
        if (const QString sWarunek = sWarunekListy(); !sWarunek.isEmpty())
            s += (bWhere() ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + sWarunek + QLatin1Char(')');
        queDane->setSql(QStringList{s, sPorzadekListy()});
        // With no current master row the parameter is 0, the value iBiezaceId gives for no row.
        if (!m_opis.sPoleNadrzedne.isEmpty())
            queDane->paramByName(QStringLiteral("NAD")).setValue(iIdNadrzedny());
        queDane->open();
        vMaskiMagazynu(queDane);
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, sBlad + ui::failureText(e));
        return false;
    }
}

// Rereads both levels and goes back to the rows that were current, found by ID. A row that is gone
// is just not found.
void TfrmSlownikXQ::vOdswiez()
{
    // Read before anything is closed: reopening the master also reopens the detail, and its
    // current row would be lost.
    const int iId = iBiezaceId();
    if (queNad) {
        const int iNad = iBiezaceId(true);
        try {
            if (queNad->active())
                queNad->close();
            queNad->setSql(QStringList{m_nad->sSelect, m_nad->sPorzadek});
            queNad->open();
            if (iNad != 0)
                queNad->locate(QStringLiteral("ID"), iNad);
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("%1->actSQLExecute(...) \n\n").arg(objectName()) + ui::failureText(e));
        }
    }
    // Called even though scrolling the master does the same, since a window without a master, or a
    // master that failed to open, gives no such scroll.
    vOtworzDetal();
    if (iId != 0 && queDane->active())
        queDane->locate(QStringLiteral("ID"), iId);
}

// The ID of the current row, with 0 for no row: no such query, a closed or empty one, or a NULL
// key. A real ID therefore must not be 0, and bZapisz refuses a generated one below 1.
int TfrmSlownikXQ::iBiezaceId(bool bNad) const
{
    fb::Query *q = bNad ? queNad : queDane;
    if (!q || !q->active() || q->isEmpty())
        return 0;
    const fb::Field *f = q->findField(QStringLiteral("ID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

int TfrmSlownikXQ::iIdNadrzedny() const
{
    return iBiezaceId(true);
}

// Opens the editor on a new row, of the master when `bNad` is set. A view-only dictionary and a
// missing right both end it here, before the query is touched.
void TfrmSlownikXQ::vDodaj(bool bNad)
{
    if (bNad && !m_nad)
        return;
    if ((bNad ? *m_nad : m_opis).bTylkoPodglad)
        return;
    if (!DMM || !DMM->bPrawo(this, formClassName(), 1))
        return;
    // A new detail row takes its master's key, so without a current master row there is nothing to
    // attach it to.
    if (!bNad && m_nad && iIdNadrzedny() == 0)
        return;
    frmDane = new TfrmSlownikXQDane(this, false, bNad);
    // The editor has just put the shared query into insert state; with the list disabled the user
    // cannot move to another row under it. The editor's closing() enables the list again.
    setEnabled(false);
    frmDane->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Opens the editor on the current row. The right is asked once, before or after the dictionary's
// own refusal as bPrawoPrzedOdmowa says, which decides the message a user with neither sees first.
void TfrmSlownikXQ::vZmien(bool bNad)
{
    if (bNad && !m_nad)
        return;
    fb::Query *q = bNad ? queNad : queDane;
    const magazyn::OpisSlownika &o = bNad ? *m_nad : m_opis;
    if (!q->active() || q->isEmpty()) {
        // A group without rows gets its first one.
        if (!bNad && m_nad)
            vDodaj(false);
        return;
    }
    if (o.bTylkoPodglad)
        return;
    if (o.bPrawoPrzedOdmowa && (!DMM || !DMM->bPrawo(this, formClassName(), 1)))
        return;
    // The refusal is judged on the query's current row; an empty text means the change may go on.
    if (o.odmowaZmiany) {
        const QString s = o.odmowaZmiany(*q);
        if (!s.isEmpty()) {
            ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
            return;
        }
    }
    if (!o.bPrawoPrzedOdmowa && (!DMM || !DMM->bPrawo(this, formClassName(), 1)))
        return;
    frmDane = new TfrmSlownikXQDane(this, true, bNad);
    setEnabled(false);
    frmDane->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Deletes the current row after the right, the dictionary's refusal and the user's answer. With
// bPrawoPrzedOdmowa the right is asked even on an empty list; otherwise an empty list ends it
// first.
void TfrmSlownikXQ::vUsun(bool bNad)
{
    if (bNad && !m_nad)
        return;
    fb::Query *q = bNad ? queNad : queDane;
    const magazyn::OpisSlownika &o = bNad ? *m_nad : m_opis;
    if (o.bTylkoPodglad)
        return;
    if (o.bPrawoPrzedOdmowa && (!DMM || !DMM->bPrawo(this, formClassName(), 3)))
        return;
    if (!q->active() || q->isEmpty())
        return;
    if (o.odmowaUsuniecia) {
        const QString s = o.odmowaUsuniecia(*q);
        if (!s.isEmpty()) {
            ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
            return;
        }
    }
    if (!o.bPrawoPrzedOdmowa && (!DMM || !DMM->bPrawo(this, formClassName(), 3)))
        return;
    // Asked last, so the user confirms only a deletion that nothing above has refused.
    if (ui::MessageBox::show(this, o.sTytulPytaniaUsun, o.sPytanieUsun, ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        dmMain->tsnGlowna->deleteRetained(*q);
    } catch (const std::exception &e) {
        const QString sTekst = fb::errorText(e);
        const QString sPolski = o.bTlumaczBledy ? TDMM::sBladSlownika(sTekst, true) : QString();
        // The dictionary's fixed text comes before everything else. Without one, a failure for
        // which bBladUsuwania returns true gets no message here, and the rest show the Polish
        // translation or, where that is empty, the failure's own text.
        if (!o.sBladUsuwania.isEmpty())
            ui::MessageBox::show(this, QStringLiteral("Uwaga"), o.sBladUsuwania, ui::MessageBox::Icon::Error);
        else if (!bBladUsuwania(e))
            ui::MessageBox::show(this, QStringLiteral("Błąd"), sPolski.isEmpty() ? ui::failureText(e) : sPolski, ui::MessageBox::Icon::Error);
        // Rereads the rows after a failed deletion and returns to the same one by its ID.
        vOdswiez();
    }
}

// Takes the key from the field the dictionary names, which need not be ID, and closes; closing()
// then passes it to the owner. A missing field or a NULL gives 0.
void TfrmSlownikXQ::vWybierz()
{
    if (!bWybor || !queDane->active() || queDane->isEmpty())
        return;
    const fb::Field *f = queDane->findField(m_opis.sNazwaKlucza);
    iWybrany = f && !f->isNull() ? f->asInteger() : 0;
    close();
}

// Serves both the button and F10. Outside choosing it edits the row; in choosing, a dictionary
// with a sWybierzZSiatki text demands that the grid has the keyboard and shows that text if it has
// not.
void TfrmSlownikXQ::vPrzyciskWybierz()
{
    if (!bWybor) {
        vZmien();
        return;
    }
    if (!m_opis.sWybierzZSiatki.isEmpty() && !grdDane->hasFocus()) {
        ui::showMessage(this, m_opis.sWybierzZSiatki);
        return;
    }
    vWybierz();
}

bool TfrmSlownikXQ::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    using E = magazyn::OpisSlownika::Enter;
    // Only the detail's grid is handled, and only where the dictionary gives Enter a meaning; the
    // master's grid does not have this filter.
    if (obiekt == grdDane && zdarzenie->type() == QEvent::KeyPress && m_opis.enter != E::Brak && isEnabled()) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter set to choose still edits when the window was not opened for choosing.
            if (m_opis.enter == E::Wybiera && bWybor)
                vWybierz();
            else
                vZmien();
            // Swallows the key so that the grid does not act on it as well.
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Takes the double clicks that reach the window itself, not those the grids handle. Going through
// the action respects its being disabled.
void TfrmSlownikXQ::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (m_opis.bZmianaNaOknie && e->button() == Qt::LeftButton && actZmien && actZmien->isEnabled()) {
        actZmien->trigger();
        return;
    }
    ui::MdiChild::mouseDoubleClickEvent(e);
}

// Hands over the choice and releases the queries; the order of the steps matters.
void TfrmSlownikXQ::closing()
{
    // The editor goes first because it works on these queries and its own closing() rereads the
    // list; closing them earlier would have them opened again.
    if (frmDane)
        frmDane->close();
    if (bWybor && m_owner) {
        // The key is stored before the owner is enabled, so the owner finds it there once it can
        // work again.
        qz::vUstawTag(m_owner, iWybrany);
        m_owner->setEnabled(true);
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (queDane->active())
        queDane->close();
    if (queNad && queNad->active())
        queNad->close();
}

// ---- editor ----

TfrmSlownikXQDane::TfrmSlownikXQDane(TfrmSlownikXQ *lista, bool edycja, bool bNad)
    : ui::MdiChild(lista->formClassName() + QStringLiteral("Dane")), bEdycja(edycja), m_lista(lista),
      m_opis(bNad ? *lista->opisNadrzednego() : lista->opis())
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    setOwnerForm(lista);
    // No copy is made: the editor's fields belong to the list's query, so cancelling or saving
    // acts on the row the list shows.
    queDane = bNad ? lista->queNad : lista->queDane;
    fb::DataSource *zrodlo = bNad ? lista->dscNad : lista->dscDane;
    setCaption(edycja ? m_opis.sTytulZmiana : m_opis.sTytulDopis);
    auto *formularz = new QFormLayout;
    QHash<QString, QFormLayout *> grupy;
    for (const magazyn::PoleEdytora &p : m_opis.pola) {
        QWidget *w = nullptr;
        using R = magazyn::PoleEdytora::Rodzaj;
        QFormLayout *cel = formularz;
        // The first field of a group makes its frame at that place in the form; later fields with
        // the same group name join it, even when other fields stand between them.
        if (!p.sGrupa.isEmpty()) {
            cel = grupy.value(p.sGrupa);
            if (!cel) {
                auto *ramka = new QGroupBox(p.sGrupa, this);
                cel = new QFormLayout(ramka);
                grupy.insert(p.sGrupa, cel);
                formularz->addRow(ramka);
            }
        }
        if (p.rodzaj == R::Znacznik) {
            auto *c = new QCheckBox(p.sEtykieta, this);
            w = c;
            auto *l = new ui::FieldLink(c, zrodlo, p.sPole);
            // Checked is stored as 1 and unchecked as 0.
            l->setCheckValues(1, 0);
            l->setReadOnly(p.bTylkoOdczyt);
            cel->addRow(QString(), c);
        } else if (p.rodzaj == R::Lista) {
            // A list is not linked to its field. The query's first column is the key kept with
            // each item and the second the text shown; the key is read from the row further down
            // and written back by vPrzeniesListy.
            auto *c = new QComboBox(this);
            w = c;
            if (dmMain) {
                auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, p.sLista, {}, false);
                for (; q && !q->eof(); q->next())
                    c->addItem(q->field(1).asString(), q->field(0).value());
            }
            cel->addRow(p.sEtykieta, c);
        } else {
            auto *e = new QLineEdit(this);
            w = e;
            if (p.iDlugosc > 0)
                e->setMaxLength(p.iDlugosc);
            auto *l = new ui::FieldLink(e, zrodlo, p.sPole);
            l->setReadOnly(p.bTylkoOdczyt);
            // A negative iCyfry leaves a number field an ordinary edit; a negative scale counts as
            // 0.
            if (p.rodzaj == R::Liczba && p.iCyfry >= 0)
                ui::setDecimalEdit(e, std::max(p.iSkala, 0), false, p.iCyfry);
            // textEdited comes only from the user's typing, so the setText here does not call the
            // handler again. setText moves the cursor to the end, hence its return to where it
            // was.
            if (p.bWielkieLitery)
                connect(e, &QLineEdit::textEdited, e, [e](const QString &s) {
                    const int i = e->cursorPosition();
                    e->setText(s.toUpper());
                    e->setCursorPosition(i);
                });
            cel->addRow(p.sEtykieta, e);
        }
        w->setObjectName(QStringLiteral("edt") + p.sPole);
        if (!p.sPodpowiedz.isEmpty())
            w->setToolTip(p.sPodpowiedz);
        // Kept in the description's order; the lookups by field name and the filling and saving of
        // the lists all go through it.
        m_kontrolki.append({p.sPole, w});
    }
    auto *actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    // A refused or failed save leaves the window open with what was typed.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    // Cancelling first takes the query out of edit or insert state, so canClose has nothing left
    // to ask about.
    connect(actAnuluj, &QAction::triggered, this, [this] {
        vAnuluj();
        close();
    });
    auto *dol = new QHBoxLayout;
    auto *btnZapisz = przycisk(this, actZapisz, QStringLiteral("btnZapisz"));
    auto *btnAnuluj = przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr) {
        actZapisz->setIcon(ui::faceIcon(obrazy, 5));
        actAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(formularz);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    // The height grows with the fields: five of them give 120 + 160 = 280.
    resize(430, 120 + 32 * int(m_opis.pola.size()));

    // The row is put into its state before the lists are filled, since they read their keys from
    // it. For a new row the master's key is set before `domyslne` runs, so the defaults can build
    // on it or replace it.
    if (edycja) {
        queDane->edit();
    } else {
        queDane->append();
        if (!m_opis.sPoleNadrzedne.isEmpty())
            queDane->fieldByName(m_opis.sPoleNadrzedne).setValue(lista->iIdNadrzedny());
        if (m_opis.domyslne)
            m_opis.domyslne(*queDane);
    }
    // The lists show the row's key.
    for (const auto &[sPole, w] : m_kontrolki)
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // A NULL or a missing field leaves the list with nothing chosen.
            const fb::Field *f = queDane->findField(sPole);
            c->setCurrentIndex(f && !f->isNull() ? c->findData(f->value()) : -1);
        }
    // Runs after the fields and lists are filled, so the dictionary can adjust controls that
    // already show the row.
    if (m_opis.przygotuj)
        m_opis.przygotuj(*this);
    // Enter goes on to the next field, as in every editor; Esc stays the cancel action's.
    ui::installWindowKeys(this, {.escapeCloses = false});
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmSlownikXQDane::~TfrmSlownikXQDane() = default;

// Null when the field has no control in this editor; the readers below then turn to the query's
// field.
QWidget *TfrmSlownikXQDane::kontrolka(const QString &sPole) const
{
    for (const auto &[p, w] : m_kontrolki)
        if (p == sPole)
            return w;
    return nullptr;
}

// For an edit this is the trimmed text on screen, for a list the chosen item's key and not its
// label, for the rest the field's text.
QString TfrmSlownikXQDane::sTekst(const QString &sPole) const
{
    QWidget *w = kontrolka(sPole);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentIndex() < 0 ? QString() : c->currentData().toString();
    const fb::Field *f = queDane->findField(sPole);
    return f ? f->asString().trimmed() : QString();
}

// Only a list is read from its control; an edit's value comes from the field and may lag behind
// the typing until sBledy has updated the links.
QVariant TfrmSlownikXQDane::wartosc(const QString &sPole) const
{
    if (auto *c = qobject_cast<QComboBox *>(kontrolka(sPole)))
        return c->currentIndex() < 0 ? QVariant() : c->currentData();
    const fb::Field *f = queDane->findField(sPole);
    return f && !f->isNull() ? f->value() : QVariant();
}

// Sets a field and what its control shows. A list only changes its selection here, and the row
// gets the key when vPrzeniesListy runs.
void TfrmSlownikXQDane::vUstaw(const QString &sPole, const QVariant &v)
{
    QWidget *w = kontrolka(sPole);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        c->setCurrentIndex(c->findData(v));
        return;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        fb::Field &f = queDane->fieldByName(sPole);
        // A string goes in as text, as if typed; other types go in as values.
        if (v.typeId() == QMetaType::QString)
            f.setText(v.toString());
        else
            f.setValue(v);
        // The edit does not follow a change made straight in the field, so its link is told to
        // show it again.
        if (ui::FieldLink *l = ui::FieldLink::of(e))
            l->reset();
        return;
    }
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        c->setChecked(v.toInt() == 1);
        return;
    }
    queDane->fieldByName(sPole).setValue(v);
}

void TfrmSlownikXQDane::vPrzeniesListy()
{
    // A list with nothing chosen writes NULL.
    for (const auto &[sPole, w] : m_kontrolki)
        if (auto *c = qobject_cast<QComboBox *>(w))
            queDane->fieldByName(sPole).setValue(c->currentIndex() < 0 ? QVariant() : c->currentData());
}

// Moves the screen's contents into the row and then runs the dictionary's checks, so they judge
// what the user sees. Empty means no errors.
QString TfrmSlownikXQDane::sBledy()
{
    ui::FieldLink::updateAll(queDane);
    vPrzeniesListy();
    const QStringList bledy = m_opis.bledy ? m_opis.bledy(*this) : QStringList();
    if (bledy.isEmpty())
        return {};
    QString s = m_opis.sNaglowekBledow;
    // Each error brings its own punctuation and line end: ") brak kodu" as the first one is shown
    // as "1) brak kodu".
    for (int i = 0; i < bledy.size(); ++i)
        s += QString::number(i + 1) + bledy[i];
    return s;
}

// Saves the row and tells whether the window may close. With nothing being edited it returns true
// at once; a failed check, a refused key or a database error shows its message and returns false.
bool TfrmSlownikXQDane::bZapisz()
{
    if (queDane->state() != fb::DataSetState::Edit && queDane->state() != fb::DataSetState::Insert)
        return true;
    try {
        const QString sBledy = this->sBledy();
        if (!sBledy.isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy, ui::MessageBox::Icon::Warning);
            return false;
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e));
        return false;
    }
    // Noted before the save, because saving can change the query's state.
    const bool bNowy = queDane->state() == fb::DataSetState::Insert;
    const QString sUzytkownik = dmMain ? dmMain->PobierzUzytkownik() : QString();
    const QDateTime tDzis(QDate::currentDate(), QTime(0, 0));
    try {
        if (bNowy) {
            // A generator is not rolled back, so an attempt that fails after this leaves a gap in
            // the IDs. The next attempt on a new row takes another number.
            const int iId = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1, 1) AS ILE FROM RDB$DATABASE").arg(m_opis.sGenerator));
            if (iId <= 0)
                throw std::runtime_error("Nie pobrano identyfikatora");
            queDane->fieldByName(QStringLiteral("ID")).setValue(iId);
            // A new row gets its author and day of adding, a changed one those of the change; the
            // time is stored as midnight.
            if (m_opis.bAudyt) {
                queDane->fieldByName(QStringLiteral("DODAL")).setValue(sUzytkownik);
                queDane->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(tDzis);
            }
        } else if (m_opis.bAudyt) {
            queDane->fieldByName(QStringLiteral("ZMIENIL")).setValue(sUzytkownik);
            queDane->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(tDzis);
        }
        // Runs last before the save, so it can use the new ID and overrule the values set above;
        // an exception from it stops the save like a database error.
        if (m_opis.przedZapisem)
            m_opis.przedZapisem(*this);
        CSesja::vZapiszWiersz(queDane, dmMain->tsnGlowna);
        // Leaves the saved row's ID on the window.
        Tag = queDane->fieldByName(QStringLiteral("ID")).asInteger();
        return true;
    } catch (const std::exception &e) {
        const QString sTekst = fb::errorText(e);
        // Empty unless the dictionary wants its errors translated and a translation is found; the
        // failure's own text is shown then.
        const QString sPolski = m_opis.bTlumaczBledy ? TDMM::sBladSlownika(sTekst, false) : QString();
        if (!sPolski.isEmpty())
            ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"), sPolski, ui::MessageBox::Icon::Error);
        ui::showMessage(this, QStringLiteral("Błąd podczas zapisu\n\n") + (sPolski.isEmpty() ? ui::failureText(e) : sPolski));
        return false;
    }
}

// Does nothing outside edit and insert, so calling it again after a cancel is harmless.
void TfrmSlownikXQDane::vAnuluj()
{
    if (queDane->state() == fb::DataSetState::Edit || queDane->state() == fb::DataSetState::Insert)
        queDane->cancel();
}

// Asks only when a row is still being edited. Yes saves, and a save that fails keeps the window
// open; another answer drops the changes and lets it close.
bool TfrmSlownikXQDane::canClose()
{
    if (queDane->state() != fb::DataSetState::Edit && queDane->state() != fb::DataSetState::Insert)
        return true;
    if (ui::MessageBox::show(this, QString(), m_opis.sPytanieZamknij, ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    vAnuluj();
    return true;
}

void TfrmSlownikXQDane::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (m_lista) {
        // Undoes the setEnabled(false) of vDodaj or vZmien, after which the list is reread to show
        // the saved row.
        m_lista->setEnabled(true);
        m_lista->vOdswiez();
    }
}
