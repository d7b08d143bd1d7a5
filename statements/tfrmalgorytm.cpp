/*
 * Shows a set of algorithms beside the components of the current one, and lets the user add,
 * change or delete either through two small editor windows. All three windows work on the shared
 * datasets of DMZ: the list writes their SQL conditions and opens them, while an editor puts the
 * current row into insert or edit state and ties its fields to it. Before opening another window
 * the list disables itself and notes in iPowrot what to refresh; the editors enable it again on
 * closing, and FormActivate acts on the number and resets it. With bWybor set the list is a
 * picker: one set, no changes, and the chosen ID handed to its owner.
 */
#include "tfrmalgorytm.h"

#include "okna.h"
#include "procedurki.h"
#include "tdmz.h"
#include "tfrmimportalgorytmow.h"
#include "tfrmtypyalgorytmow.h"
#include "tfrmzestawienie.h"
#include "wydrukizestawien.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "corelib/printing/tfrmpreview.h"
#include "ledger/core/tdmfinanse.h"

#include <ui/dialogparts.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <report/report.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// The list opened last. Each new one keeps its predecessor in m_poprzedni and puts it back here on
// closing, so a picker can lie over a working list.
TfrmAlgorytm *frmAlgorytm = nullptr;
// Set by the editor's constructor and cleared in closing(), but only while it still points to that
// same editor.
TfrmAlgorytmDane *frmAlgorytmDane = nullptr;
TfrmAlgorytmDane2 *frmAlgorytmDane2 = nullptr;

namespace {

// One name for the window, its rights checks and its saved grid layout; the three have to agree.
const QString kKlasa = QStringLiteral("TfrmAlgorytm");

// The button takes its text, hint and enabled state from the action and triggers it when clicked,
// so handlers are connected to actions alone.
QToolButton *przycisk(QWidget *rodzic, QAction *a, const QString &nazwa)
{
    auto *b = ui::named(new QToolButton(rodzic), nazwa);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// The actions of one grid take their keys only while that grid has the focus.
QAction *akcjaSiatki(QWidget *siatka, const QString &nazwa, const QString &tekst, const QKeySequence &klawisz,
                     const QString &podpowiedz = {})
{
    auto *a = new QAction(tekst, siatka);
    a->setObjectName(nazwa);
    a->setShortcut(klawisz);
    // Both grids of the list use Insert, F2 and Ctrl+Delete. With window-wide shortcuts Qt would
    // find these keys ambiguous and trigger neither action.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setToolTip(podpowiedz.isEmpty() ? tekst : podpowiedz);
    // The shortcut's context is taken from the widgets the action has been added to; being the
    // grid's child is not enough for that.
    siatka->addAction(a);
    return a;
}

// Leaves an open dataset alone, so its current row and the data already read stay as they are.
void vOtworz(fb::Query *q)
{
    if (!q->active())
        q->open();
}

// A Yes/No/Cancel save question on closing an editor whose row is still being edited:
// true when the window may close.
bool bPytanieZamkniecia(QWidget *okno, fb::DataSet *q, const QString &sPytanie, const std::function<bool()> &zapisz)
{
    // Also the way out after a successful save or a cancel: the row is no longer being edited, so
    // closing raises no question.
    if (!q || !q->isEditing())
        return true;
    switch (ui::question(okno, QString(), sPytanie, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        // A failed check or save leaves the window open with the row still in edit state, so the
        // user can correct it.
        return zapisz() && !q->isEditing();
    case ui::MessageBox::Button::No:
        // The edit is dropped before the window closes; the dataset is shared and would otherwise
        // stay in edit state behind the list.
        q->cancel();
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The list window

TfrmAlgorytm::TfrmAlgorytm(QWidget *owner, bool bWybor_, int iIdAlgorytmu_, int iIdTypu_)
    : ui::MdiChild(kKlasa), bWybor(bWybor_), iIdAlgorytmu(iIdAlgorytmu_), iIdTypu(iIdTypu_), m_owner(owner)
{
    m_lista.sSortuj = QStringLiteral("CZESC_DZIAL_NUMER_cal");
    m_lista.bRosnaco = false;
    setCaption(QStringLiteral("Algorytmy"));
    // Remembers the list underneath before taking its place; closing() and the destructor step
    // back to it.
    m_poprzedni = frmAlgorytm;
    frmAlgorytm = this;

    cmbTypy = ui::named(new QComboBox(this), QStringLiteral("cmbTypy"));
    cmbTypy->setMinimumWidth(260);
    actTypy = ui::namedAction(this, QStringLiteral("actTypy"), QStringLiteral("Sł.z"), {},
                              QStringLiteral("Słownik zestawów algorytmów"));
    actImport = ui::namedAction(this, QStringLiteral("actImport"), QStringLiteral("Import"), {},
                                QStringLiteral("Import Algorytmów ze zb.DOS-u do wybranego zestawu"));
    actOblicz = ui::namedAction(this, QStringLiteral("actOblicz"), QStringLiteral("Oblicz"), {},
                                QStringLiteral("Oblicz / wydrukuj wartości algorytmów dla wybranego okresu"));
    actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), {},
                                QStringLiteral("Drukuj algorytmy danego zestawu"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    spbTypy = przycisk(this, actTypy, QStringLiteral("spbTypy"));
    spbImportAlgorytmow = przycisk(this, actImport, QStringLiteral("spbImportAlgorytmow"));
    btnOblicz = przycisk(this, actOblicz, QStringLiteral("btnOblicz"));
    spbDrukujAlgorytm = przycisk(this, actDrukuj, QStringLiteral("spbDrukujAlgorytm"));

    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Zestaw algorytmów:"), this));
    gora->addWidget(cmbTypy);
    for (QToolButton *b : {spbTypy, spbImportAlgorytmow, btnOblicz, spbDrukujAlgorytm})
        gora->addWidget(b);
    gora->addStretch(1);
    actHelp = ui::namedAction(this, QStringLiteral("actHelp"), QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1),
                              QStringLiteral("F1 - pomoc"));
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("HTML/J_V.html"));
    });
    btnHelp = przycisk(this, actHelp, QStringLiteral("btnHelp"));
    ui::setListFaces(dmMain ? sesjaMain()->PobierzFiltry() : nullptr, {{btnHelp, 5}});
    gora->addWidget(btnHelp);

    pnlAlgorytm = ui::named(new QWidget(this), QStringLiteral("pnlAlgorytm"));
    grdAlg = ui::named(new ui::DBGrid(pnlAlgorytm), QStringLiteral("grdAlg"));
    grdAlg->setDataSource(DMZ->dscAlg);
    grdAlg->setColumns({ui::GridColumn(QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 50),
                        ui::GridColumn(QStringLiteral("CZESC_DZIAL_NUMER_cal"), QStringLiteral("Dział.Nr"), 60),
                        ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 240),
                        ui::GridColumn(QStringLiteral("WZOR"), QStringLiteral("Wzór"), 160),
                        ui::GridColumn(QStringLiteral("WARUNEK"), QStringLiteral("Warunek")),
                        ui::GridColumn(QStringLiteral("ZAOKRAGLAJ"), QStringLiteral("Zaokr.")),
                        ui::GridColumn(QStringLiteral("ID")), ui::GridColumn(QStringLiteral("ID_TYP")),
                        ui::GridColumn(QStringLiteral("WARTOSC"))});
    pnlAlg = ui::named(new QWidget(pnlAlgorytm), QStringLiteral("pnlAlg"));
    actDodaj = akcjaSiatki(grdAlg, QStringLiteral("actDodaj"), QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert));
    actModyfikuj = akcjaSiatki(grdAlg, QStringLiteral("actModyfikuj"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2));
    actUsun = akcjaSiatki(grdAlg, QStringLiteral("actUsun"), QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    UsunCalyZestaw = akcjaSiatki(grdAlg, QStringLiteral("UsunCalyZestaw"), QStringLiteral("Usuń cały zestaw"), {});
    ListaKolumn = akcjaSiatki(grdAlg, QStringLiteral("ListaKolumn"), QStringLiteral("Lista kolumn"),
                              QKeySequence(Qt::CTRL | Qt::Key_L));
    popAlg = ui::named(new QMenu(this), QStringLiteral("popAlg"));
    popAlg->addAction(actDodaj);
    popAlg->addAction(actModyfikuj);
    popAlg->addAction(actUsun);
    QAction *pmiKasuj = popAlg->addAction(QStringLiteral("Kasuj cały zestaw"));
    pmiKasuj->setObjectName(QStringLiteral("pmiKasujCalyZestaw"));
    // The menu entry has its own caption but triggers the same action, so the rights check and the
    // question exist in one place.
    connect(pmiKasuj, &QAction::triggered, UsunCalyZestaw, &QAction::trigger);
    popAlg->addAction(ListaKolumn);
    ui::keepAccessLetters(popAlg);
    // The left grid shows popAlg, which holds an entry that is not one of the grid's own actions;
    // the component grid needs no menu object and lists its actions directly.
    grdAlg->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdAlg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popAlg->popup(grdAlg->viewport()->mapToGlobal(p)); });
    auto *algPrzyciski = new QHBoxLayout(pnlAlg);
    algPrzyciski->setContentsMargins(0, 0, 0, 0);
    // Faces are given by position, so the buttons must be passed in the order add, change, delete,
    // and no more than the three that kObrazy has numbers for.
    auto obrazy = [](std::initializer_list<QToolButton *> przyciski, QHBoxLayout *rzad) {
        // Add, change and delete wear the shared list's faces 2, 3 and 1.
        const int kObrazy[] = {2, 3, 1};
        int i = 0;
        for (QToolButton *b : przyciski) {
            ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{b, kObrazy[i++]}});
            rzad->addWidget(b);
        }
    };
    obrazy({przycisk(pnlAlg, actDodaj, QStringLiteral("btnDodaj")), przycisk(pnlAlg, actModyfikuj, QStringLiteral("btnModyfikuj")),
            przycisk(pnlAlg, actUsun, QStringLiteral("btnUsun"))},
           algPrzyciski);
    algPrzyciski->addStretch(1);
    auto *lewy = new QVBoxLayout(pnlAlgorytm);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->addWidget(grdAlg, 1);
    lewy->addWidget(pnlAlg);

    pnlTabela = ui::named(new QWidget(this), QStringLiteral("pnlTabela"));
    grdAlgSklad = ui::named(new ui::DBGrid(pnlTabela), QStringLiteral("grdAlgSklad"));
    grdAlgSklad->setDataSource(DMZ->dscAlgSklad);
    grdAlgSklad->setColumns({ui::GridColumn(QStringLiteral("SKLADNIK"), QStringLiteral("Składnik"), 60),
                             ui::GridColumn(QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("Konto"), 90),
                             ui::GridColumn(QStringLiteral("ALGORYTM_SKLADOWY"), QStringLiteral("Algorytm"), 60),
                             ui::GridColumn(QStringLiteral("STRONA"), QStringLiteral("Strona"), 120),
                             ui::GridColumn(QStringLiteral("NAZWA_KONTA"), QStringLiteral("Nazwa konta"), 160), ui::GridColumn(QStringLiteral("ID")),
                             ui::GridColumn(QStringLiteral("WARTOSC"))});
    pnlOpis = ui::named(new QWidget(pnlTabela), QStringLiteral("pnlOpis"));
    actDodajOpis = akcjaSiatki(grdAlgSklad, QStringLiteral("actDodajOpis"), QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert));
    actModyfikujOpis =
        akcjaSiatki(grdAlgSklad, QStringLiteral("actModyfikujOpis"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2));
    actUsunOpis = akcjaSiatki(grdAlgSklad, QStringLiteral("actUsunOpis"), QStringLiteral("Usuń"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    grdAlgSklad->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *opisPrzyciski = new QHBoxLayout(pnlOpis);
    opisPrzyciski->setContentsMargins(0, 0, 0, 0);
    obrazy({przycisk(pnlOpis, actDodajOpis, QStringLiteral("btnDodajOpis")),
            przycisk(pnlOpis, actModyfikujOpis, QStringLiteral("btnModyfikujOpis")),
            przycisk(pnlOpis, actUsunOpis, QStringLiteral("btnUsunOpis"))},
           opisPrzyciski);
    opisPrzyciski->addStretch(1);
    auto *prawy = new QVBoxLayout(pnlTabela);
    prawy->setContentsMargins(0, 0, 0, 0);
    prawy->addWidget(grdAlgSklad, 1);
    prawy->addWidget(pnlOpis);

    auto *podzial = new QSplitter(this);
    podzial->addWidget(pnlAlgorytm);
    podzial->addWidget(pnlTabela);
    podzial->setStretchFactor(0, 3);
    podzial->setStretchFactor(1, 2);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(podzial, 1);

    connect(actDodaj, &QAction::triggered, this, [this] { btnDodajClick(); });
    connect(actModyfikuj, &QAction::triggered, this, [this] { btnModyfikujClick(); });
    connect(actUsun, &QAction::triggered, this, [this] { btnUsunClick(); });
    connect(UsunCalyZestaw, &QAction::triggered, this, [this] { UsunCalyZestawExecute(); });
    connect(actDodajOpis, &QAction::triggered, this, [this] { btnDodajOpisClick(); });
    connect(actModyfikujOpis, &QAction::triggered, this, [this] { btnModyfikujOpisClick(); });
    connect(actUsunOpis, &QAction::triggered, this, [this] { btnUsunOpisClick(); });
    connect(actTypy, &QAction::triggered, this, [this] { spbTypyClick(); });
    connect(actImport, &QAction::triggered, this, [this] { spbImportAlgorytmowClick(); });
    connect(actOblicz, &QAction::triggered, this, [this] { btnObliczClick(); });
    connect(actDrukuj, &QAction::triggered, this, [this] { spbDrukujAlgorytmClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(ListaKolumn, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, QString());
    });
    // activated comes only from the user's choice, not from setCurrentIndex or addItem, so filling
    // the box in vWczytajZestawy does not load the list on its own.
    connect(cmbTypy, &QComboBox::activated, this, [this] { cmbTypyChange(); });
    connect(grdAlg, &QAbstractItemView::doubleClicked, this, [this] {
        // In a picker a double click means the choice: it notes that a row was taken and closes,
        // and closing() passes on the ID. On an empty list nothing counts as chosen.
        if (bWybor) {
            bWybrano = !bPusta();
            close();
        } else {
            btnModyfikujClick();
        }
    });
    connect(grdAlgSklad, &QAbstractItemView::doubleClicked, this, [this] { btnModyfikujOpisClick(); });
    connect(grdAlg, &ui::DBGrid::titleClicked, this, [this](int kolumna) {
        // The index may lead to no column, hence the null test before its field name is used.
        if (const ui::GridColumn *k = grdAlg->column(kolumna))
            vKliknietoTytul(k->fieldName);
    });

    // A picker is bound to the set it was opened for, so neither the set nor the dictionary of
    // sets can be changed from it.
    cmbTypy->setEnabled(!bWybor);
    spbTypy->setEnabled(!bWybor);
    // The components follow the current algorithm while this window exists.
    DMZ->queAlg->afterScroll = [](fb::DataSet &) {
        // Goes through the global pointer and not through this window: the hook belongs to the
        // shared dataset, and once a picker has closed it must serve the list underneath.
        if (frmAlgorytm)
            frmAlgorytm->vPokazSkladniki();
    };
    // The sets come first, because they settle iIdTypu, which the algorithm query puts into its
    // condition.
    vWczytajZestawy();
    vWczytajAlgorytmy();
    resize(880, 570);
}

// Repeats the step back in case closing() has not made it; if it has, the pointer no longer equals
// this window and nothing changes.
TfrmAlgorytm::~TfrmAlgorytm()
{
    if (frmAlgorytm == this)
        frmAlgorytm = m_poprzedni;
    // The hook is removed with the last list only. While an earlier one is left, it still needs
    // its components to follow the current row.
    if (DMZ && !frmAlgorytm)
        DMZ->queAlg->afterScroll = nullptr;
}

QPoint TfrmAlgorytm::pozycjaEdytora(QWidget *panel) const
{
    // Over the list's panel, its lower part: the rows being edited stay in sight above it.
    const QPoint ramka = subWindow() ? subWindow()->pos() : QPoint();
    // Takes x from the panel and y from 170 pixels above the lower edge. A frame at (100, 50) that
    // is 600 high, with the panel starting at 530, puts the editor at (630, 480).
    const int wysokosc = subWindow() ? subWindow()->height() : height();
    return ramka + QPoint(panel->mapTo(this, QPoint(0, 0)).x(), wysokosc - 170);
}

// A closed dataset counts as empty, so a caller that has passed this test may read fields of the
// current row.
bool TfrmAlgorytm::bPusta() const
{
    return !DMZ->queAlg->active() || DMZ->queAlg->isEmpty();
}

QString TfrmAlgorytm::sNazwaZestawu() const
{
    return cmbTypy->currentText();
}

// Fills the combo box and idTypow in step: entry i of the one belongs to entry i of the other, and
// cmbTypyChange depends on it. Afterwards the first set is selected, whichever was selected
// before.
void TfrmAlgorytm::vWczytajZestawy()
{
    vOtworz(DMZ->queTyp);
    cmbTypy->clear();
    idTypow.clear();
    fb::Query *q = DMZ->queTyp;
    for (q->first(); !q->eof(); q->next()) {
        const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
        // A picker skips the other sets, leaving its own as the single entry.
        if (bWybor && id != iIdTypu)
            continue;
        cmbTypy->addItem(q->fieldByName(QStringLiteral("NAZWA")).asString());
        idTypow << id;
    }
    if (!idTypow.isEmpty()) {
        cmbTypy->setCurrentIndex(0);
        iIdTypu = idTypow.first();
    } else {
        // No set to show: an empty list.
        iIdTypu = 0;
    }
}

void TfrmAlgorytm::vWczytajAlgorytmy()
{
    fb::Query *q = DMZ->queAlg;
    q->close();
    q->sql()[1] = QStringLiteral("where ID_TYP =") + QString::number(iIdTypu);
    q->sql()[2] = QStringLiteral("ORDER BY CZESC ASC, DZIAL  ASC, NUMER ASC");
    q->open();
    // Puts the cursor on the algorithm the window was opened for; cmbTypyChange sets the ID to 0,
    // so later sets start at their first row.
    if (iIdAlgorytmu > 0)
        q->locate(QStringLiteral("ID"), iIdAlgorytmu);
    // Called outright so that a set without algorithms also gets its component grid emptied.
    vPokazSkladniki();
}

// Keeps the component grid on the current algorithm. It runs on each scroll of the list and after
// reloads, so it first makes sure there is something to do.
void TfrmAlgorytm::vPokazSkladniki()
{
    fb::Query *q = DMZ->queAlgSklad;
    // Reopening the query now would lose the component row that is being edited.
    if (q->isEditing())
        return;
    // With no current algorithm the condition asks for ID 0, which gives an empty grid and not the
    // components shown last.
    const int id = bPusta() ? 0 : DMZ->queAlg->fieldByName(QStringLiteral("ID")).asInteger();
    const QString sWarunek = QStringLiteral("where ID_ALGORYTMU = ") + QString::number(id);
    // The condition in the SQL tells which algorithm is shown. If it is the same and the query is
    // open, the grid keeps its place.
    if (q->active() && q->sql().value(1) == sWarunek)
        return;
    q->close();
    q->sql()[1] = sWarunek;
    // The component editor looks account names up only in an open chart of accounts, so it is
    // opened here, ahead of any edit.
    vOtworz(DMZ->quePlanKont);
    q->open();
}

void TfrmAlgorytm::cmbTypyChange()
{
    const int i = cmbTypy->currentIndex();
    if (i < 0 || i >= idTypow.size())
        return;
    iIdTypu = idTypow[i];
    // The remembered algorithm belongs to the previous set; looking for it in the new one would be
    // pointless.
    iIdAlgorytmu = 0;
    vWczytajAlgorytmy();
}

void TfrmAlgorytm::vKliknietoTytul(const QString &sPole)
{
    // The part, section and number sort together; any other column of the table on its own.
    // A column that cannot order the list leaves the order as it was.
    const bool bNumer = sPole == QLatin1String("CZESC_DZIAL_NUMER_cal");
    fb::Query *q = DMZ->queAlg;
    const fb::Field *pole = q->findField(sPole);
    // A calculated field does not exist in the table and cannot stand in ORDER BY. The combined
    // number is calculated too, but it is let through because it is replaced below by its three
    // real columns.
    if (sPole.isEmpty() || (!bNumer && (!pole || pole->kind() != fb::FieldKind::Data)))
        return;
    m_lista.okno = this;
    m_lista.vLiniaSortowania(q, 2);
    m_lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            return QStringLiteral(" ORDER BY ")
                   + (bNumer ? QStringList{m_lista.sPorzadek(QStringLiteral("CZESC"), false), m_lista.sPorzadek(QStringLiteral("DZIAL"), false),
                                           m_lista.sPorzadek(QStringLiteral("NUMER"), false)}
                                   .join(QStringLiteral(", "))
                             : m_lista.sPorzadek(sPole, false));
        },
        [q] {
            q->close();
            q->open();
            return true;
        });
    // The query has been opened again, so the current algorithm may be another one and the
    // components have to follow.
    vPokazSkladniki();
}

void TfrmAlgorytm::btnDodajClick()
{
    // A picker returns before the rights are checked, so no message about them appears there.
    if (bWybor || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    if (iIdTypu <= 0) {
        ui::showMessage(this, QStringLiteral("Wybierz zestaw algorytmów"));
        return;
    }
    setEnabled(false);
    // The component buttons disappear while the header editor lies over the lower part of the
    // window; the editor's closing() shows them again.
    pnlOpis->hide();
    // Tells FormActivate that an editor was open: repaint the list and bring the components up to
    // date, without reading the algorithms again.
    iPowrot = 3;
    auto *e = new TfrmAlgorytmDane(this, 0);
    zestawienia::vPokaz(e, mainWindow(), pozycjaEdytora(pnlAlgorytm));
}

void TfrmAlgorytm::btnModyfikujClick()
{
    if (bWybor)
        return;
    // An empty list is reported before the rights are checked, since there is nothing to change in
    // either case.
    if (bPusta()) {
        ui::showMessage(this, QStringLiteral("Dopisz algorytm"));
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    setEnabled(false);
    pnlOpis->hide();
    iPowrot = 3;
    auto *e = new TfrmAlgorytmDane(this, 1);
    zestawienia::vPokaz(e, mainWindow(), pozycjaEdytora(pnlAlgorytm));
}

void TfrmAlgorytm::btnUsunClick()
{
    if (bWybor || bPusta() || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral(" Usunąć algorytm wraz ze składnikami tego algorytmu?")))
        return;
    try {
        // The components are closed before their algorithm goes; vPokazSkladniki at the end finds
        // the query closed and opens it for the row that is then current.
        DMZ->queAlgSklad->close();
        DMZ->queAlg->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // Undoes the failed work but keeps the transaction going, so the open datasets remain
        // usable. The list is then read again to show what the database really holds.
        dmMain->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
        vWczytajAlgorytmy();
    }
    vPokazSkladniki();
}

void TfrmAlgorytm::UsunCalyZestawExecute()
{
    if (bWybor || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Czy chcesz usunąć cały zestaw algorytmów ?")))
        return;
    if (bPusta())
        return;
    // Both datasets are closed while the rows behind them are removed by a separate statement.
    DMZ->queAlgSklad->close();
    DMZ->queAlg->close();
    // One statement in one piece of work: the set's algorithms go together or none does
    // (their components and balance-sheet bindings follow them by the database's rules).
    try {
        DMZ->vUsunAlgorytmyZestawu(iIdTypu);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    // Runs after success and failure alike, because the list was closed above and has to be opened
    // in either case.
    vWczytajAlgorytmy();
}

void TfrmAlgorytm::btnDodajOpisClick()
{
    if (bWybor)
        return;
    // A component belongs to an algorithm, so without one there is nothing to attach it to.
    if (bPusta()) {
        ui::showMessage(this, QStringLiteral("Dopisz algorytm"));
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    setEnabled(false);
    // The counterpart of hiding pnlOpis: while a component is edited the algorithm buttons are out
    // of sight, until that editor closes.
    pnlAlg->hide();
    iPowrot = 3;
    auto *e = new TfrmAlgorytmDane2(this, 0);
    zestawienia::vPokaz(e, mainWindow(), pozycjaEdytora(pnlTabela));
}

void TfrmAlgorytm::btnModyfikujOpisClick()
{
    if (bWybor)
        return;
    // Tests the component query itself, as an algorithm may well have no components yet.
    if (!DMZ->queAlgSklad->active() || DMZ->queAlgSklad->isEmpty()) {
        ui::showMessage(this, QStringLiteral("Dopisz składnik"));
        return;
    }
    if (!zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    setEnabled(false);
    pnlAlg->hide();
    iPowrot = 3;
    auto *e = new TfrmAlgorytmDane2(this, 1);
    zestawienia::vPokaz(e, mainWindow(), pozycjaEdytora(pnlTabela));
}

void TfrmAlgorytm::btnUsunOpisClick()
{
    fb::Query *q = DMZ->queAlgSklad;
    if (bWybor || !q->active() || q->isEmpty() || !zestawienia::bPrawoUsuwania(this, kKlasa))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć składnik algorytmu ?")))
        return;
    try {
        q->deleteRecord();
        zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        // The deletion is undone without ending the transaction, as for an algorithm.
        dmMain->tsnGlowna->rollbackRetaining();
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
}

void TfrmAlgorytm::spbTypyClick()
{
    if (bWybor)
        return;
    setEnabled(false);
    // The sets may have been changed in the dictionary, so on return the combo box and the list
    // are both read again.
    iPowrot = 1;
    auto *s = new TfrmTypyAlgorytmow(this, true);
    zestawienia::vPokaz(s, mainWindow(), {}, true);
}

void TfrmAlgorytm::spbImportAlgorytmowClick()
{
    if (bWybor || !zestawienia::bPrawoZmiany(this, kKlasa))
        return;
    if (iIdTypu <= 0) {
        ui::showMessage(this, QStringLiteral("Wybierz zestaw algorytmów"));
        return;
    }
    setEnabled(false);
    // Import can change the whole set: FormActivate reads the algorithms again and then shows both
    // grids, which stay hidden until then.
    iPowrot = 4;
    grdAlg->hide();
    grdAlgSklad->hide();
    auto *o = new TfrmImportAlgorytmow(this);
    zestawienia::vPokaz(o, mainWindow(), {}, true);
}

void TfrmAlgorytm::btnObliczClick()
{
    if (iIdTypu <= 0) {
        ui::showMessage(this, QStringLiteral("Wybierz zestaw algorytmów"));
        return;
    }
    // FormActivate has no branch for 2 and merely resets it: calculating calls for no reload here.
    // A picker may calculate too, as there is no test of bWybor.
    iPowrot = 2;
    setEnabled(false);
    auto *o = new TfrmZestawienie(this, iIdTypu, true);
    zestawienia::vPokaz(o, mainWindow(), {}, true);
}

void TfrmAlgorytm::spbDrukujAlgorytmClick()
{
    // The window is disabled just for the length of the call, so no return number is needed.
    setEnabled(false);
    zestawienia::vPodgladAlgorytmow(this);
    setEnabled(true);
}

void TfrmAlgorytm::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // A window can be shown many times, but its tab and activation hook are to be added once, and
    // not before it has a main window.
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

// Called by the activation hook and directly by the closing editors. The number says where the
// user returns from: 1 the dictionary of sets, 3 an editor, 4 the import.
void TfrmAlgorytm::FormActivate()
{
    switch (iPowrot) {
    case 1:
        // Same order as in the constructor: the set is settled first, then its algorithms are
        // read.
        vWczytajZestawy();
        vWczytajAlgorytmy();
        break;
    case 3:
        grdAlg->viewport()->update();
        vPokazSkladniki();
        break;
    case 4:
        vWczytajAlgorytmy();
        grdAlg->show();
        grdAlgSklad->show();
        break;
    default:
        break;
    }
    // Reset so that a plain switch back to this window reloads nothing and the cursor stays where
    // it was.
    iPowrot = 0;
}

void TfrmAlgorytm::closing()
{
    if (dmMain)
        dmMain->vZapiszGrid(grdAlg, kKlasa);
    if (bWybor && m_owner) {
        // Has to come before queAlg is closed, since the chosen ID is read from its current row. 0
        // tells the owner that nothing was chosen.
        zestawienia::vUstawTag(m_owner, bWybrano && !bPusta() ? DMZ->queAlg->fieldByName(QStringLiteral("ID")).asInteger() : 0);
        m_owner->setEnabled(true);
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    // The datasets are shared, so for a list underneath this also closes its data. Its condition
    // was overwritten by this window and is written anew when it reloads below.
    DMZ->queAlg->close();
    DMZ->queAlgSklad->close();
    if (frmAlgorytm == this)
        frmAlgorytm = m_poprzedni;
    // The working window a picker was opened over follows its own algorithm again.
    if (frmAlgorytm && frmAlgorytm != this)
        frmAlgorytm->vWczytajAlgorytmy();
}

// ---------------------------------------------------------------------------------------------
// The header editor

TfrmAlgorytmDane::TfrmAlgorytmDane(TfrmAlgorytm *lista, int iTryb_)
    : ui::MdiChild(QStringLiteral("TfrmAlgorytmDane")), iTryb(iTryb_), m_lista(lista)
{
    // From here until closing() the current row of queAlg is in insert or edit state, and the
    // editor's fields write into it. The constructor starts that state itself, so the list must
    // have a current row when iTryb is not 0.
    frmAlgorytmDane = this;
    setOwnerForm(lista);
    setCaption(iTryb == 0 ? QStringLiteral("Algorytmy-Dopis") : QStringLiteral("Algorytmy-Zmiana"));
    fb::Query *q = DMZ->queAlg;
    // Makes a field tied to a column of the current algorithm, with its length limited while
    // typing.
    auto pole = [this](const QString &nazwa, const QString &kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit(this), nazwa);
        e->setMaxLength(dlugosc);
        ui::FieldLink::attach(e, DMZ->dscAlg, kolumna);
        return e;
    };
    if (iTryb == 0) {
        q->append();
        // A new algorithm starts with 0 in its three position numbers and the formula "0", so none
        // of the four is empty if the user leaves it alone.
        q->fieldByName(QStringLiteral("CZESC")).setValue(0);
        q->fieldByName(QStringLiteral("DZIAL")).setValue(0);
        q->fieldByName(QStringLiteral("NUMER")).setValue(0);
        q->fieldByName(QStringLiteral("WZOR")).setValue(QStringLiteral("0"));
        // The new row has no components yet: the component grid follows it, as on a scroll.
        if (lista)
            lista->vPokazSkladniki();
    } else {
        q->edit();
    }
    // The limit of 4 goes with bSprawdzDane, which demands exactly four characters. The nine
    // digits allowed for the position numbers, at most 999999999, fit a 32-bit integer.
    edtSymbol = pole(QStringLiteral("edtSymbol"), QStringLiteral("SYMBOL"), 4);
    edtNazwa = pole(QStringLiteral("edtNazwa"), QStringLiteral("NAZWA"), 50);
    edtCzesc = pole(QStringLiteral("edtCzesc"), QStringLiteral("CZESC"), 9);
    edtDzial = pole(QStringLiteral("edtDzial"), QStringLiteral("DZIAL"), 9);
    edtNumer = pole(QStringLiteral("edtNumer"), QStringLiteral("NUMER"), 9);
    edtWzor = pole(QStringLiteral("edtWzor"), QStringLiteral("WZOR"), 100);

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj"));
    connect(actZapisz, &QAction::triggered, this, [this] {
        // Closes only after a successful save. The row has then left edit state, so canClose asks
        // nothing.
        if (vZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        // Cancelling first is what spares the user the save question: canClose finds no edit in
        // progress.
        DMZ->queAlg->cancel();
        close();
    });

    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Symbol"), edtSymbol);
    formularz->addRow(QStringLiteral("Nazwa algorytmu"), edtNazwa);
    auto *pozycja = new QHBoxLayout;
    for (QLineEdit *e : {edtCzesc, edtDzial, edtNumer}) {
        e->setMaximumWidth(60);
        pozycja->addWidget(e);
    }
    pozycja->addStretch(1);
    formularz->addRow(QStringLiteral("Część/Dział.numer"), pozycja);
    formularz->addRow(QStringLiteral("Wzór"), edtWzor);
    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    // The panel must be able to take the focus, because bSprawdzDane moves it there to end typing
    // in a field.
    pnlDol->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout(pnlDol);
    dol->addStretch(1);
    dol->addWidget(przycisk(pnlDol, actZapisz, QStringLiteral("btnZapisz")));
    dol->addWidget(przycisk(pnlDol, actAnuluj, QStringLiteral("btnAnuluj")));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(formularz);
    uklad->addWidget(pnlDol);
    resize(lista ? lista->pnlAlgorytm->width() : 500, 180);
    (iTryb == 0 ? edtSymbol : edtNazwa)->setFocus();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

// Brings the typed values into the row, then collects the faults and shows them together. True
// means the save may go on.
bool TfrmAlgorytmDane::bSprawdzDane()
{
    fb::Query *q = DMZ->queAlg;
    // Taking the focus away from the field being typed in makes it finish its editing before the
    // values are read.
    pnlDol->setFocus();
    if (!q->isEditing())
        q->edit();
    // Must come before the tests below, which read the dataset and not the widgets.
    ui::FieldLink::updateAll(q);
    zestawienia::ListaBledow bledy;
    if (q->fieldByName(QStringLiteral("SYMBOL")).asString().size() != 4)
        bledy.dodaj(QStringLiteral(".Błędny Symbol !\n"));
    if (q->fieldByName(QStringLiteral("WZOR")).asString().isEmpty())
        bledy.dodaj(QStringLiteral(".Brak wzoru !\n"));
    // The place of the fault follows, so that a long formula need not be read through.
    if (const QString sBlad = zestawienia::sBladSkladniWzoru(edtWzor->text()); !sBlad.isEmpty())
        bledy.dodaj(QStringLiteral(".Niepoprawna składnia wzoru !\n   ") + sBlad + QLatin1Char('\n'));
    return bledy.bPokaz(this, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"));
}

bool TfrmAlgorytmDane::vZapisz()
{
    try {
        if (!bSprawdzDane())
            return false;
        fb::Query *q = DMZ->queAlg;
        // The ID is drawn at saving and for new rows only, so an abandoned entry uses up no number
        // and a changed row keeps its own.
        if (q->state() == fb::DataSetState::Insert) {
            q->fieldByName(QStringLiteral("ID")).setValue(
                dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_ZE_ALGORYTM_ID,1) AS ILE FROM RDB$DATABASE")));
            // A new algorithm joins the set selected in the list; without a list it gets 0.
            q->fieldByName(QStringLiteral("ID_TYP")).setValue(m_lista ? m_lista->iIdTypu : 0);
        }
        return DMZ->bZapiszAlgorytm();
    } catch (const std::exception &e) {
        // Errors are shown here and turned into false, so neither the save action nor canClose has
        // to deal with exceptions.
        ui::error(this, QStringLiteral("Błąd zapisu danych"), TdmMain::sOpisBledu(e));
        return false;
    }
}

bool TfrmAlgorytmDane::canClose()
{
    return bPytanieZamkniecia(this, DMZ->queAlg, QStringLiteral("Czy Zapisać zmiany w Algorytmie ?"), [this] { return vZapisz(); });
}

// The list is enabled again and its buttons shown before it is refreshed.
void TfrmAlgorytmDane::closing()
{
    if (m_lista) {
        m_lista->setEnabled(true);
        m_lista->pnlOpis->show();
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmAlgorytmDane == this)
        frmAlgorytmDane = nullptr;
    // Refreshes the list at once, without waiting for its activation; that call resets iPowrot, so
    // an activation that follows finds 0 and does nothing.
    if (m_lista)
        m_lista->FormActivate();
}

// ---------------------------------------------------------------------------------------------
// The component editor

QStringList TfrmAlgorytmDane2::strony()
{
    // The first two characters are the code: the constructor finds the current item by comparing
    // them with STRONA. They have to stay at the front and differ from one another; the rest is
    // for the user to read.
    return {QStringLiteral("MW -Miesięczne WN"), QStringLiteral("MM -Miesięczne MA"), QStringLiteral("NW Narast.WN"),
            QStringLiteral("NM Narast.MA"),      QStringLiteral("SW Saldo Pocz.WN"),  QStringLiteral("SM Saldo Pocz.MA"),
            QStringLiteral("KW Saldo Końc.WN"),  QStringLiteral("KM Saldo Końc.MA"),  QStringLiteral("BW Bilans WN"),
            QStringLiteral("BM Bilans MA")};
}

TfrmAlgorytmDane2::TfrmAlgorytmDane2(TfrmAlgorytm *lista, int iTryb_)
    : ui::MdiChild(QStringLiteral("TfrmAlgorytmDane2")), iTryb(iTryb_), m_lista(lista)
{
    frmAlgorytmDane2 = this;
    setOwnerForm(lista);
    setCaption(iTryb == 0 ? QStringLiteral("Algorytmy-Składniki-Dopis") : QStringLiteral("Algorytmy-Składniki-Zmiana"));
    fb::Query *q = DMZ->queAlgSklad;
    // Read from the algorithm query, whose current row is the one the component is being added to.
    const int idAlg = DMZ->queAlg->fieldByName(QStringLiteral("ID")).asInteger();
    if (iTryb == 0) {
        q->append();
        q->fieldByName(QStringLiteral("ID_ALGORYTMU")).setValue(idAlg);
    } else {
        q->edit();
    }
    auto pole = [this](const QString &nazwa, const QString &kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit(this), nazwa);
        e->setMaxLength(dlugosc);
        ui::FieldLink::attach(e, DMZ->dscAlgSklad, kolumna);
        return e;
    };
    edtSkladnik = pole(QStringLiteral("edtSkladnik"), QStringLiteral("SKLADNIK"), 4);
    edtKonto = pole(QStringLiteral("edtKonto"), QStringLiteral("NAZWA_WYSWIETLANA"), 30);
    edtAlgSkladowy = pole(QStringLiteral("edtAlgSkladowy"), QStringLiteral("ALGORYTM_SKLADOWY"), 4);
    cmbStrona = ui::named(new QComboBox(this), QStringLiteral("cmbStrona"));
    cmbStrona->addItems(strony());
    cmbStrona->setMaxVisibleItems(10);
    const QString sKod = q->fieldByName(QStringLiteral("STRONA")).asString();
    // Starts with no side selected, and an empty or unknown code leaves it so; otherwise the first
    // item would look like the stored choice.
    cmbStrona->setCurrentIndex(-1);
    for (int i = 0; i < cmbStrona->count(); ++i)
        if (!sKod.isEmpty() && cmbStrona->itemText(i).left(2) == sKod)
            cmbStrona->setCurrentIndex(i);
    connect(cmbStrona, &QComboBox::activated, this, [this](int i) {
        fb::Query *s = DMZ->queAlgSklad;
        // A choice is written only while the row is being edited; at other times the field is left
        // alone.
        if (i < 0 || !s->isEditing())
            return;
        s->fieldByName(QStringLiteral("STRONA")).setText(cmbStrona->itemText(i));
    });
    lblNazwaKonta = ui::named(new QLabel(this), QStringLiteral("lblNazwaKonta"));
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj"));
    actPlanKont = ui::namedAction(this, QStringLiteral("actPlanKont"), QStringLiteral("..."), {}, QStringLiteral("Plan  kont"));
    actPlanKont->setIconText(QStringLiteral("...")); // a button takes the icon text, which drops the dots
    btnPlanKont = przycisk(this, actPlanKont, QStringLiteral("btnPlanKont"));
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (vZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        DMZ->queAlgSklad->cancel();
        close();
    });
    connect(actPlanKont, &QAction::triggered, this, [this] { btnPlanKontClick(); });
    // textEdited reacts to each key and editingFinished to leaving the field. Text set by the
    // program raises neither, so filling the field from the row does not start the clearing.
    connect(edtAlgSkladowy, &QLineEdit::textEdited, this, [this] { edtAlgSkladowyChange(); });
    connect(edtAlgSkladowy, &QLineEdit::editingFinished, this, [this] { edtAlgSkladowyChange(); });
    connect(edtKonto, &QLineEdit::editingFinished, this, [this] { vNazwaKonta(); });

    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Składnik"), edtSkladnik);
    auto *konto = new QHBoxLayout;
    konto->addWidget(edtKonto);
    konto->addWidget(btnPlanKont);
    formularz->addRow(QStringLiteral("Konto:"), konto);
    formularz->addRow(QStringLiteral("Alg. składowy :"), edtAlgSkladowy);
    formularz->addRow(QStringLiteral("Strona"), cmbStrona);
    formularz->addRow(QString(), lblNazwaKonta);
    pnlDol = ui::named(new QWidget(this), QStringLiteral("pnlDol"));
    pnlDol->setFocusPolicy(Qt::StrongFocus);
    auto *dol = new QHBoxLayout(pnlDol);
    dol->addStretch(1);
    dol->addWidget(przycisk(pnlDol, actZapisz, QStringLiteral("btnZapisz")));
    dol->addWidget(przycisk(pnlDol, actAnuluj, QStringLiteral("btnAnuluj")));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(formularz);
    uklad->addWidget(pnlDol);
    resize(430, 200);
    // A side has a meaning only for an account, so it is locked for a component that takes its
    // value from another algorithm.
    cmbStrona->setEnabled(q->fieldByName(QStringLiteral("ALGORYTM_SKLADOWY")).asString().isEmpty());
    vNazwaKonta();
    edtSkladnik->setFocus();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

void TfrmAlgorytmDane2::vNazwaKonta()
{
    // Brings the typed mask into the row first, since the lookup reads it from there.
    ui::FieldLink::updateAll(DMZ->queAlgSklad);
    const QString sMaska = DMZ->queAlgSklad->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
    QString sNazwa;
    // With no mask, or with the chart closed, the name stays empty and the label is cleared, so no
    // name of an earlier account is left.
    if (!sMaska.isEmpty() && DMZ->quePlanKont->active())
        sNazwa = DMZ->quePlanKont->lookup(QStringLiteral("NAZWA_WYSWIETLANA"), {sMaska}, QStringLiteral("NAZWA")).toString();
    lblNazwaKonta->setText(sNazwa);
}

// Keeps the two kinds of component apart: as soon as a sub-algorithm is typed, the account and its
// side are dropped and the side is locked. Emptying the field unlocks the side.
void TfrmAlgorytmDane2::edtAlgSkladowyChange()
{
    // Signals that come while the window is not on screen, before it is shown or once it is
    // hidden, must not alter the row.
    if (!isVisible())
        return;
    fb::Query *q = DMZ->queAlgSklad;
    if (edtAlgSkladowy->text().trimmed().isEmpty()) {
        cmbStrona->setEnabled(true);
        return;
    }
    if (q->isEditing()) {
        q->fieldByName(QStringLiteral("ALGORYTM_SKLADOWY")).setValue(edtAlgSkladowy->text());
        q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).clear();
        q->fieldByName(QStringLiteral("STRONA")).clear();
        // The widgets are emptied along with the row, or the old mask would stay visible and could
        // be written back by the next updateAll.
        edtKonto->clear();
        cmbStrona->setCurrentIndex(-1);
        lblNazwaKonta->clear();
    }
    cmbStrona->setEnabled(false);
}

void TfrmAlgorytmDane2::btnPlanKontClick()
{
    if (!dmFinanse)
        return;
    // The choice comes back later, through Tag and the activation of this window, and the flag
    // tells FormActivate to expect it. Tag is set to 0 first, so that leaving without a choice
    // cannot bring back an earlier one.
    bPlanKont = true;
    Tag = 0;
    dmFinanse->vPlanKontModalne(this);
}

void TfrmAlgorytmDane2::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // Connects the activation hook once, and only when the window has its main window, as the list
    // does.
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

void TfrmAlgorytmDane2::FormActivate()
{
    // Most activations have nothing to do with the chart of accounts and must leave the row alone.
    if (!bPlanKont)
        return;
    bPlanKont = false;
    if (Tag <= 0)
        return;
    fb::Query *q = DMZ->queAlgSklad;
    vOtworz(DMZ->quePlanKont);
    // The chosen ID is turned into an account by moving the shared chart to its row; if it is not
    // found there, the component stays as it was.
    if (!DMZ->quePlanKont->locate(QStringLiteral("ID"), Tag))
        return;
    if (!q->isEditing())
        q->edit();
    // The reverse of edtAlgSkladowyChange: an account pushes out the sub-algorithm, and the side
    // can be chosen again.
    q->fieldByName(QStringLiteral("ALGORYTM_SKLADOWY")).clear();
    q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA"))
        .setValue(DMZ->quePlanKont->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString());
    cmbStrona->setEnabled(true);
    vNazwaKonta();
}

bool TfrmAlgorytmDane2::bSprawdzDane()
{
    fb::Query *q = DMZ->queAlgSklad;
    // Ends typing in the current field, as in the header editor; here that may also run
    // edtAlgSkladowyChange or vNazwaKonta before the row is checked.
    pnlDol->setFocus();
    if (!q->isEditing())
        q->edit();
    ui::FieldLink::updateAll(q);
    const QString sSkladnik = q->fieldByName(QStringLiteral("SKLADNIK")).asString();
    const QString sKonto = q->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
    const QString sSkladowy = q->fieldByName(QStringLiteral("ALGORYTM_SKLADOWY")).asString();
    zestawienia::ListaBledow bledy;
    if (edtSkladnik->text().isEmpty())
        bledy.dodaj(QStringLiteral(".Brak składnika !\n"));
    if (sSkladnik.size() != 4)
        bledy.dodaj(QStringLiteral(".Skladnik niepoprawny !\n"));
    bool bLiczba = false;
    // Reads the three characters after the letter: "K012" gives 12 and passes, "K000" and "K100"
    // fall outside 1 to 99, and "K1x" is not a number.
    const int n = sSkladnik.mid(1, 3).toInt(&bLiczba);
    if (!bLiczba || n < 1 || n > 99)
        bledy.dodaj(QStringLiteral("Nieprawidłowy symbol algorytmu(001-099)"));
    // A component needs a source for its value, either an account mask or another algorithm.
    if (sKonto.isEmpty() && sSkladowy.isEmpty())
        bledy.dodaj(QStringLiteral(".Brak konta albo algorytmu !\n"));
    // For an account the side decides which of its totals is read, so it may not be left open.
    if (!sKonto.isEmpty() && q->fieldByName(QStringLiteral("STRONA")).isNull())
        bledy.dodaj(QStringLiteral(".Brak informacji co sumować !\n"));
    if (!sSkladowy.isEmpty()) {
        // Compared as text, which follows the numbers while both symbols have one letter and three
        // digits. In A609 the component A600 is accepted, A609 and A610 are refused; hence no
        // algorithm can reach itself through its components.
        if (sSkladowy >= DMZ->queAlg->fieldByName(QStringLiteral("SYMBOL")).asString())
            bledy.dodaj(QStringLiteral(".Algorytm składowy nie może być >= od Symbolu Algorytmu !\n"));
        if (!edtAlgSkladowy->text().startsWith(QLatin1Char('A')) || edtAlgSkladowy->text().size() != 4)
            bledy.dodaj(QStringLiteral(".Algorytm składowy niepoprawny !\n"));
    }
    return bledy.bPokaz(this, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n"));
}

// Returns true only when the row has been posted and bZatwierdz has succeeded; after a failed
// check or an exception the editor stays open.
bool TfrmAlgorytmDane2::vZapisz()
{
    fb::Query *q = DMZ->queAlgSklad;
    try {
        if (!bSprawdzDane())
            return false;
        // As for algorithms, a new component gets its ID at saving, from a generator of its own.
        if (q->state() == fb::DataSetState::Insert)
            q->fieldByName(QStringLiteral("ID")).setValue(
                dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID,1) AS ILE FROM RDB$DATABASE")));
        q->post();
        return zestawienia::bZatwierdz(this);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), TdmMain::sOpisBledu(e));
        return false;
    }
}

bool TfrmAlgorytmDane2::canClose()
{
    return bPytanieZamkniecia(this, DMZ->queAlgSklad, QStringLiteral("Czy Zapisać zmiany w Składnikach Algorytmu ?"),
                              [this] { return vZapisz(); });
}

// Gives the list back in the same order as the header editor does, except that here the algorithm
// buttons were hidden and are shown again.
void TfrmAlgorytmDane2::closing()
{
    if (m_lista) {
        m_lista->setEnabled(true);
        m_lista->pnlAlg->show();
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmAlgorytmDane2 == this)
        frmAlgorytmDane2 = nullptr;
    // With iPowrot at 3 this repaints the list and checks that the components belong to the
    // current algorithm.
    if (m_lista)
        m_lista->FormActivate();
}
