/*
 * Shows the KL_KONTAKT records in a grid beside a tree of groups, either for browsing or, with
 * bWybor set, as a picker that hands an ID back to its caller. The grid runs on one query whose
 * SQL is kept as separate lines: a group, filter, narrowing text or column heading rewrites the
 * condition or order line, and the query is reopened. The group, filter and account dialogs answer
 * later: iStan or m_drzewoZmiana records what is awaited, and vAktywacja picks up the result when
 * the window becomes active again. m_lista holds the sort column, search text and filter shared by
 * the search box, grid and printout.
 */
#include "tfrmkontrahent.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "tdmkontr.h"
#include "tedycjakontrahenta.h"
#include "tfrmgrupadane.h"
#include "tfrmkartotekowe.h"
#include "tfrmraportbank.h"

#include "corelib/cdane.h"
#include "corelib/lists/zawezenie.h"
#include "corelib/dos/cdoswin.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Icon = ui::MessageBox::Icon;
using Buttons = ui::MessageBox::Buttons;
using Button = ui::MessageBox::Button;

const QColor kTlo(226, 226, 226);
// One name serves as the window's class name, the key for the permission checks and the key under
// which the grid is saved on closing, so changing it affects all three.
const QString kKlasa = QStringLiteral("TfrmKontrahent");
const QString kTemat = QStringLiteral("HTML/Kartoteki/Kontr.html");

// Gives an invalid QVariant when the query is null, closed or empty, or when ID is missing or
// null. Callers test isValid() rather than the number, because 0 is a real ID here and must stay
// distinct from "no row".
QVariant vBiezaceId(fb::Query *q)
{
    if (!q || !q->active() || q->isEmpty())
        return {};
    fb::Field *id = q->findField(QStringLiteral("ID"));
    return id && !id->isNull() ? id->value() : QVariant();
}

// Stacks the key caption above its button. The label has no parent until the layout is installed
// in the window. Pass etykieta when the caption must be reached later, as for F10, whose caption
// is hidden together with its button.
QVBoxLayout *kolumnaPrzycisku(QToolButton *przycisk, const QString &sKlawisz, QLabel **etykieta = nullptr)
{
    auto *kolumna = new QVBoxLayout;
    kolumna->setSpacing(0);
    auto *l = new QLabel(sKlawisz);
    l->setAlignment(Qt::AlignCenter);
    kolumna->addWidget(l);
    kolumna->addWidget(przycisk);
    if (etykieta)
        *etykieta = l;
    return kolumna;
}

} // namespace

TfrmKontrahent::TfrmKontrahent(QWidget *owner, bool bWyborOkna)
    : ui::MdiChild(kKlasa), bWybor(bWyborOkna), wolajacy(owner)
{
    // Sorting and searching start on the same column as the ORDER BY of the statement below;
    // GridLocate is given sSzukana together with the sort direction, so the three have to agree.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("SKROT");
    m_lista.sPolaCheckbox = QStringLiteral("PLATNIK_VAT");
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    // One clause part per entry, because later code replaces the condition and the sort order by
    // index (kLiniaWarunku, kLiniaSortowania) and expects "ORDER BY " alone in the entry just
    // before the sort order. Joining, splitting or inserting entries here would make those writes
    // hit the wrong line.
    queData->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("*"), QStringLiteral("FROM"),
                                QStringLiteral("KL_KONTAKT"), QStringLiteral("WHERE"), QStringLiteral("ID > 0 "),
                                QStringLiteral("ORDER BY "), CStanListy::sPoPolsku(QStringLiteral("SKROT ")) + QStringLiteral(" ASC")});
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    if (dmMain && dmKontr) {
        dmMain->vPrzydzielDane(queData, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->vPodstawMaskaDouble(queData, QString());
        dmMain->vPodstawMaskaTime(queData);
        updOwnPlanKont = dmMain->updStworzUpdate(this, dmKontr->updKontr, QStringLiteral("updOwnPlanKont"));
        queData->setUpdateObject(updOwnPlanKont);
    }
    // The widgets must exist before the query opens: a data change runs vPokazInfo, which writes
    // to lblInfo. In turn vZbuduj needs queData and dscData, and vZbudujDrzewo needs tvGrupy, so
    // the order of these steps matters.
    vZbuduj();
    try {
        queData->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKontr->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    vZbudujDrzewo();
    setCaption(QStringLiteral("Kontrahenci"));
    setMinimumSize(900, 600);
    resize(900, 600);
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
    if (dmMain)
        dmMain->vUpdateSQL(this, queData->sql());
}

TfrmKontrahent::~TfrmKontrahent() = default;

// Creates the actions first, since the search bar, buttons and menus built afterwards take them as
// arguments, and the layouts last. The lambdas read the members when they run, so they follow
// later changes of m_lista and of the group condition.
void TfrmKontrahent::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("Ctrl+W - Wybierz"));
    // setShortcuts replaces the whole set, so F10 from the line above has to be repeated here to
    // stay in force.
    actWybierz->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_W)});
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actOdswiez = akcja("actOdswiez", QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Włącz / wyłącz filtr"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - Włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż zastosowany filtr"), {});
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actFokus = akcja("actFokus", QStringLiteral("Drzewko / lista"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actDodajGrupe = akcja("actDodajGrupe", QStringLiteral("Dodaj grupę"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    actDodajPodgrupe = akcja("actDodajPodgrupe", QStringLiteral("Dodaj grupę na następnym poziomie"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
    actZmienGrupe = akcja("actZmienGrupe", QStringLiteral("Zmień grupę"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    actUsunGrupe = akcja("actUsunGrupe", QStringLiteral("Usuń grupę"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    actOdswiezDrzewko = akcja("actOdswiezDrzewko", QStringLiteral("Odśwież drzewko"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    actDrukujBank = akcja("actDrukujBank", QStringLiteral("Drukuj kontrahentów z kontami &bankowymi"), {});
    actDodajDoPlanu = akcja("actDodajDoPlanu", QStringLiteral("Dodaj kontrahentów do planu knt"), {});
    actAktDos = akcja("actAktDos", QStringLiteral("Aktualizacja kontrahentów &DOS"), {});
    actAktFakt = akcja("actAktFakt", QStringLiteral("Aktualizacja kontrahentów &FAKT"), {});
    actAktSpKontr = akcja("actAktSpKontr", QStringLiteral("Aktualizuj SP_KONTR"), {});
    actAktBezNazw = akcja("actAktBezNazw", QStringLiteral("Aktualizacja kontrahentów bez nazw"), {});

    connect(actDodaj, &QAction::triggered, this, &TfrmKontrahent::actDodajExecute);
    connect(actZmien, &QAction::triggered, this, &TfrmKontrahent::actZmienExecute);
    connect(actUsun, &QAction::triggered, this, &TfrmKontrahent::actUsunExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmKontrahent::actDrukujExecute);
    connect(actWybierz, &QAction::triggered, this, &TfrmKontrahent::actWybierzExecute);
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    // An open transaction goes through vZatwierdz before the list is read again. An exception
    // there is swallowed, and the re-query still runs.
    connect(actOdswiez, &QAction::triggered, this, [this] {
        try {
            if (dmMain && dmKontr && dmMain->tsnGlowna->inTransaction())
                dmKontr->vZatwierdz(dmMain->tsnGlowna);
        } catch (const std::exception &) {
        }
        actSQLExecute();
    });
    // Clearing the box emits textChanged. Raising m_szukanie around it makes that handler return
    // at once, so the grid does not jump to another row; this is also why the stored texts are
    // cleared by hand first.
    connect(actCzysc, &QAction::triggered, this, [this] {
        m_lista.sUserTekst.clear();
        m_lista.sTekst.clear();
        ++m_szukanie;
        edtTekst->clear();
        --m_szukanie;
    });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });
    // The state is set before the filter window is started, so the next activation that finds 100
    // takes the chosen filter through vFiltrWybrany.
    connect(actFiltr, &QAction::triggered, this, [this] {
        iStan = 100;
        if (dmMain)
            dmMain->vUserFilterRun(this);
    });
    // A true result from bPrzelacz leads to the filter selection instead of a re-query. Otherwise
    // the toggled state is applied by reading the list again.
    connect(actFiltrOn, &QAction::triggered, this, [this] {
        if (m_lista.m_filtr.bPrzelacz()) {
            actFiltr->trigger();
            return;
        }
        actSQLExecute();
    });
    connect(actShowFilter, &QAction::triggered, this, [this] { m_lista.m_filtr.vPokaz(); });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, kTemat);
    });
    connect(actFokus, &QAction::triggered, this, [this] {
        if (tvGrupy->hasFocus())
            grdGrid->setFocus();
        else
            tvGrupy->setFocus();
    });
    connect(actDodajGrupe, &QAction::triggered, this, [this] { actDodajGrupeExecute(false); });
    connect(actDodajPodgrupe, &QAction::triggered, this, [this] { actDodajGrupeExecute(true); });
    connect(actZmienGrupe, &QAction::triggered, this, &TfrmKontrahent::actZmienGrupeExecute);
    connect(actUsunGrupe, &QAction::triggered, this, &TfrmKontrahent::actUsunGrupeExecute);
    connect(actOdswiezDrzewko, &QAction::triggered, this, &TfrmKontrahent::vZbudujDrzewo);
    connect(actDrukujBank, &QAction::triggered, this, &TfrmKontrahent::actDrukujBankExecute);
    connect(actDodajDoPlanu, &QAction::triggered, this, &TfrmKontrahent::actDodajDoPlanuExecute);
    connect(actAktDos, &QAction::triggered, this, [this] { vWymianaDos(Wymiana::ZDos); });
    connect(actAktFakt, &QAction::triggered, this, [this] { vWymianaDos(Wymiana::ZFakt); });
    connect(actAktSpKontr, &QAction::triggered, this, [this] { vWymianaDos(Wymiana::DoDos); });
    connect(actAktBezNazw, &QAction::triggered, this, [this] { vWymianaDos(Wymiana::Powiazanie); });

    auto *czysc = actCzysc;
    const qz::PasekSzukania pasek = qz::pasekSzukania(this, czysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    edtTekst = pasek.edtTekst;
    chbPodpowiedz = ui::named(new QCheckBox(QStringLiteral("Zawężenie do :"), pnlTop), QStringLiteral("chbPodpowiedz"));
    {
        QPalette pc = chbPodpowiedz->palette();
        pc.setColor(QPalette::WindowText, Qt::red);
        chbPodpowiedz->setPalette(pc);
    }
    chbPodpowiedz->setVisible(false);
    // The box goes in at position 4 of the bar's layout, so this number depends on the order in
    // which qz::pasekSzukania places its widgets.
    if (auto *l = qobject_cast<QHBoxLayout *>(pnlTop->layout()))
        l->insertWidget(4, chbPodpowiedz);
    // Unticking lifts the narrowing made by vZawez: actSQLExecute writes the condition anew from
    // the group and filter, without the CONTAINING part, and hides the box. Ticking needs no
    // action, as vZawez ticks the box itself after its query.
    connect(chbPodpowiedz, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            actSQLExecute();
    });
    // Typing moves the grid to a matching row and does not re-query. Changes made by code
    // (m_szukanie above 0) and those made before the window is shown are ignored.
    connect(edtTekst, &QLineEdit::textChanged, this, [this](const QString &s) {
        if (m_szukanie || !isVisible())
            return;
        m_lista.sUserTekst = s;
        TdmMain::GridLocate(grdGrid, m_lista.sSzukana, s, m_lista.bRosnaco);
    });
    edtTekst->installEventFilter(this);

    tvGrupy = ui::named(new QTreeWidget(this), QStringLiteral("tvGrupy"));
    tvGrupy->setHeaderHidden(true);
    tvGrupy->setMinimumWidth(180);
    tvGrupy->setContextMenuPolicy(Qt::CustomContextMenu);
    // Selection changes count once the window is visible; until then the list keeps the result of
    // the constructor's query.
    connect(tvGrupy, &QTreeWidget::currentItemChanged, this, [this] {
        if (isVisible())
            vZmianaGrupy();
    });

    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40},
                         {QStringLiteral("PLATNIK_VAT"), QStringLiteral("Vat"), 30},
                         {QStringLiteral("SKROT"), QStringLiteral("Skrót"), 150},
                         {QStringLiteral("NIP"), QStringLiteral("NIP"), 100},
                         {QStringLiteral("NAZWA_JV"), QStringLiteral("Nazwa JV"), 150},
                         {QStringLiteral("KOD_JV"), QStringLiteral("Kod JV"), 60},
                         {QStringLiteral("PELNA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 110},
                         {QStringLiteral("ULICA"), QStringLiteral("Ulica"), 120},
                         {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70},
                         {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 80},
                         {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70},
                         {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 80},
                         {QStringLiteral("PESEL"), QStringLiteral("Pesel"), 90, false},
                         {QStringLiteral("REGON"), QStringLiteral("Regon"), 90, false},
                         {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 90, false},
                         {QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 90},
                         {QStringLiteral("ODBIORCA"), QStringLiteral("Odbiorca"), 60},
                         {QStringLiteral("ID_GRUPA"), QStringLiteral("Grupa"), 60}});
    grdGrid->setDataSource(dscData);
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (dmMain)
            dmMain->vKolory(grdGrid, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, m_lista.sPolaCheckbox);
    };
    m_klawisze.vPodlacz(grdGrid, edtTekst, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_szukanie, KlawiszeSiatki::Odczyt::Swobodnie);
    m_klawisze.enter = [this] { bWybor ? actWybierzExecute() : actZmienExecute(); };
    m_klawisze.czysc = [this] { actCzysc->trigger(); };
    grdGrid->installEventFilter(this);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &ui::DBGrid::titleClicked, this, &TfrmKontrahent::grdGridTitleClick);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? actWybierzExecute() : actZmienExecute(); });
    // Runs on data changes, so the panel below the grid follows the current row. vPokazInfo is
    // called even while the window is hidden, so the panel is already filled when it appears.
    connect(dscData, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscData, grdGrid);
        vPokazInfo();
    });

    lblInfo = ui::named(new QLabel(this), QStringLiteral("lblInfo"));
    lblInfo->setFrameShape(QFrame::StyledPanel);
    lblInfo->setMinimumHeight(40);
    lblInfo->setWordWrap(true);

    QToolButton *btnDrukuj = ui::pictureButton(QStringLiteral("btnDrukuj"), actDrukuj, przyciski, 11);
    QToolButton *btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, przyciski, 2);
    QToolButton *btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, przyciski, 1);
    QToolButton *btnModyfikuj = ui::pictureButton(QStringLiteral("btnModyfikuj"), actZmien, przyciski, 3);
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, przyciski, 4);
    auto *dol = new QHBoxLayout;
    dol->setContentsMargins(4, 0, 4, 4);
    dol->addWidget(lblInfo, 1);
    dol->addLayout(kolumnaPrzycisku(btnWybierz, QStringLiteral("F10"), &lblWybierz));
    dol->addLayout(kolumnaPrzycisku(btnDrukuj, QStringLiteral("Ctrl+P")));
    dol->addLayout(kolumnaPrzycisku(btnDodaj, QStringLiteral("Ins")));
    dol->addLayout(kolumnaPrzycisku(btnUsun, QStringLiteral("Ctrl+Del")));
    dol->addLayout(kolumnaPrzycisku(btnModyfikuj, QStringLiteral("F2")));

    PopUp = new QMenu(this);
    ui::keepAccessLetters(PopUp);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    for (QAction *a : {actDodaj, actUsun, actZmien, actDrukuj, actOdswiez, actWybierz})
        PopUp->addAction(a);
    PopUp->addAction(actAktDos);
    PopUp->addAction(actAktFakt);
    QMenu *pozostale = PopUp->addMenu(QStringLiteral("Pozostałe operacje"));
    pozostale->setObjectName(QStringLiteral("pmiPozostale"));
    pozostale->addAction(actAktSpKontr);
    pozostale->addAction(actAktBezNazw);
    pozostale->addAction(actDrukujBank);
    pozostale->addAction(actDodajDoPlanu);
    PopUp->addSeparator();
    PopUp->addAction(actKolumny);
    PopUp->addAction(actExcel);
    PopUp->addAction(actFiltr);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopUp->popup(grdGrid->viewport()->mapToGlobal(pos)); });
    PopUpDrzewo = new QMenu(this);
    ui::keepAccessLetters(PopUpDrzewo);
    PopUpDrzewo->setObjectName(QStringLiteral("PopUpDrzewo"));
    for (QAction *a : {actDodajGrupe, actDodajPodgrupe, actZmienGrupe, actUsunGrupe, actOdswiezDrzewko})
        PopUpDrzewo->addAction(a);
    // The item under the pointer becomes current before the menu opens, because the group actions
    // work on currentItem(). Selecting it also filters the list to that group, through
    // vZmianaGrupy. A click on empty space keeps the former selection.
    connect(tvGrupy, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QTreeWidgetItem *w = tvGrupy->itemAt(pos))
            tvGrupy->setCurrentItem(w);
        PopUpDrzewo->popup(tvGrupy->viewport()->mapToGlobal(pos));
    });

    // Outside picker mode the action is disabled as well as hidden, so F10, F3 and Ctrl+W do
    // nothing there.
    btnWybierz->setVisible(bWybor);
    lblWybierz->setVisible(bWybor);
    actWybierz->setVisible(bWybor);
    actWybierz->setEnabled(bWybor);

    auto *podzial = new QSplitter(this);
    podzial->addWidget(tvGrupy);
    podzial->addWidget(grdGrid);
    podzial->setStretchFactor(1, 1);
    podzial->setSizes({200, 700});
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pnlTop);
    uklad->addWidget(podzial, 1);
    uklad->addLayout(dol);
}

// Fills the panel from the current row and clears it when the query is closed or has no rows, so
// details of a row that is gone do not linger. It reads the fields by name, which relies on the
// query selecting every column.
void TfrmKontrahent::vPokazInfo()
{
    if (!queData->active() || queData->isEmpty()) {
        lblInfo->clear();
        return;
    }
    auto t = [this](const char *pole) { return queData->fieldByName(QLatin1String(pole)).asString(); };
    // The value 1 shows as ticked; any other number shows as unticked.
    auto tak = [this](const char *pole) {
        return queData->fieldByName(QLatin1String(pole)).asInteger() == 1 ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
    };
    QString adres = t("KOD_POCZT") + QLatin1Char(' ') + t("MIEJSCOWOSC") + QStringLiteral(", ") + t("ULICA") + QLatin1Char(' ')
                    + t("BUDYNEK");
    // The flat number is appended only when present: BUDYNEK 5 with LOKAL 12 ends in "5/12", with
    // an empty LOKAL just in "5".
    if (!t("LOKAL").isEmpty())
        adres += QLatin1Char('/') + t("LOKAL");
    lblInfo->setText(t("PELNA") + QStringLiteral("\n") + adres + QStringLiteral("   tel. ") + t("TELEFON")
                     + QStringLiteral("   ") + t("EMAIL") + QStringLiteral("   ") + t("WWW") + QStringLiteral("   NIP: ")
                     + t("NIP") + QStringLiteral("   ") + tak("PLATNIK_VAT") + QStringLiteral("Płatnik VAT  ")
                     + tak("ODBIORCA") + QStringLiteral("Odbiorca  ") + tak("DOSTAWCA") + QStringLiteral("Dostawca"));
}

// Rebuilds the tree in one pass over queGrupyKontr. The query has to return parents before their
// children, because a parent is looked up among the items added so far. An error is reported, and
// the items added up to then stay in the tree.
void TfrmKontrahent::vZbudujDrzewo()
{
    if (!dmKontr)
        return;
    // Without the blocker, clear() and setCurrentItem() would fire vZmianaGrupy, which re-queries
    // the list and moves the cursor of the very query being walked below.
    const QSignalBlocker blokada(tvGrupy);
    tvGrupy->clear();
    try {
        fb::Query *g = dmKontr->queGrupyKontr;
        if (g->active())
            g->close();
        g->open();
        bool bPierwszy = true;
        for (g->first(); !g->eof(); g->next()) {
            const int id = g->fieldByName(QStringLiteral("ID")).asInteger();
            const bool bBezRodzica = g->fieldByName(QStringLiteral("ID_NAD")).isNull();
            auto *w = new QTreeWidgetItem(QStringList{g->fieldByName(QStringLiteral("NAZWA")).asString()});
            w->setData(0, Qt::UserRole, id);
            // The first row becomes the top item even if it names a parent, so topLevelItem(0)
            // exists for later rows. With rows (ID, ID_NAD) of (0, null), (3, 0), (5, 3) and (7,
            // 9), 3 goes under 0 and 5 under 3, while 7 falls back to the top item because no 9
            // was found.
            if (bPierwszy || bBezRodzica) {
                tvGrupy->addTopLevelItem(w);
                if (bPierwszy)
                    tvGrupy->setCurrentItem(w);
                bPierwszy = false;
            } else {
                QTreeWidgetItem *rodzic =
                    TdmMain::oZnajdzRodzica(g->fieldByName(QStringLiteral("ID_NAD")).asInteger(), tvGrupy);
                (rodzic ? rodzic : tvGrupy->topLevelItem(0))->addChild(w);
            }
        }
        g->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKontrahent->vDrzewko(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    tvGrupy->expandAll();
}

// No selection gives 0, the same value as a selected group with ID 0, so callers cannot tell the
// two apart.
int TfrmKontrahent::iWybranaGrupa() const
{
    QTreeWidgetItem *w = tvGrupy->currentItem();
    return w ? w->data(0, Qt::UserRole).toInt() : 0;
}

// Turns the selected branch into the list's condition. The current row's ID is noted before the
// query is reopened, so that actSQLExecute can return to it if the contractor also belongs to the
// new group. An ID already noted is kept.
void TfrmKontrahent::vZmianaGrupy()
{
    actCzysc->trigger();
    if (!m_zapamietaneId.isValid())
        m_zapamietaneId = vBiezaceId(queData);
    QTreeWidgetItem *w = tvGrupy->currentItem();
    if (!w || !dmKontr)
        return;
    const int id = w->data(0, Qt::UserRole).toInt();
    // Keeps the group query on the same group as the tree.
    dmKontr->queGrupyKontr->locate(QStringLiteral("ID"), id);
    QList<GrupaDrzewa> lista;
    TdmMain::vGrupyDrzewa(w, lista);
    // A group's condition is built from its whole subtree, so selecting group 3 also lists the
    // contractors of its subgroups. ID 0 stands for the whole list and needs no subtree; in SQL
    // the comparison >= 0 leaves out rows whose ID_GRUPA is null.
    if (id != 0)
        sWarunekGrupy = QStringLiteral(" ID_GRUPA IN (") + TdmMain::sElementySQL(lista, id) + QStringLiteral(") ");
    else
        sWarunekGrupy = QStringLiteral(" ID_GRUPA >=0 ");
    actSQLExecute();
}

// Reopens the list with the group condition plus the active filter, which also drops any narrowing
// from vZawez; the sort line stays as it was. A valid m_zapamietaneId is the row to return to;
// otherwise the current row is used. It is reset at the end, so it serves one re-query.
void TfrmKontrahent::actSQLExecute()
{
    if (!m_zapamietaneId.isValid())
        m_zapamietaneId = vBiezaceId(queData);
    // The grid is detached while the query closes, reopens and searches for the row, so it does
    // not follow the steps in between. It is attached again below even after an error.
    dscData->setDataSet(nullptr);
    chbPodpowiedz->setVisible(false);
    try {
        queData->close();
        QString sWarunek = sWarunekGrupy;
        if (m_lista.m_filtr.bWlaczony())
            sWarunek += QStringLiteral(" AND ") + m_lista.m_filtr.sWarunek;
        queData->sql()[kLiniaWarunku] = sWarunek;
        queData->open();
        // The remembered row can be missing from the new result, for example after a change of
        // group or a deletion; the list then starts at its first row.
        if (m_zapamietaneId.isValid() && !queData->locate(QStringLiteral("ID"), m_zapamietaneId))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKontr->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    m_zapamietaneId = QVariant();
    dscData->setDataSet(queData);
    vPokazInfo();
}

// Opens the list sorted by the given column and, if there is text, limited to rows containing it.
// With SKROT and "ABC" the condition becomes "ID > 0 AND SKROT CONTAINING :TEKST" and the order
// "SKROT ASC". This replaces the group condition, so the search covers every group until the next
// re-query.
void TfrmKontrahent::vZawez(const QString &sKolumna, const QString &sTekstWpisany)
{
    // The column name becomes part of the statement text, as names cannot be bound as parameters,
    // so one that is empty or refused by bIdentyfikator ends the call here. The typed text goes in
    // as a parameter instead.
    if (sKolumna.isEmpty() || !qz::bIdentyfikator(sKolumna))
        return;
    // A text the database cannot search for opens the list whole.
    const QString sTekstZawezenia = bZawezenieWykonalne(this, sKolumna, sTekstWpisany) ? sTekstWpisany : QString();
    try {
        queData->close();
        queData->sql()[kLiniaSortowania] = sKolumna + QStringLiteral(" ASC");
        // With no text the condition line is left as it stands and only the order changes.
        if (!sTekstZawezenia.isEmpty()) {
            queData->sql()[kLiniaWarunku] = QStringLiteral("ID > 0 AND ") + sKolumna + QStringLiteral(" CONTAINING :TEKST");
            queData->paramByName(QStringLiteral("TEKST")).setValue(sTekstZawezenia);
        }
        queData->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmKontr->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    m_lista.sSortuj = m_lista.sSzukana = sKolumna;
    if (!sTekstZawezenia.isEmpty()) {
        const QSignalBlocker b(chbPodpowiedz);
        chbPodpowiedz->setText(QStringLiteral("Zawężenie do [") + sTekstZawezenia + QStringLiteral("]"));
        chbPodpowiedz->setChecked(true);
        chbPodpowiedz->setVisible(true);
    }
}

// Sorts by the clicked column through bSortujPoKolumnie, which works on a single ORDER BY line.
// Entries "ORDER BY " and "SKROT ASC" are joined for it into "" and "ORDER BY SKROT ASC", then
// split again.
void TfrmKontrahent::grdGridTitleClick(int iDataCol)
{
    if (!dmMain)
        return;
    const QString sPole = grdGrid->dataColumnAt(iDataCol).fieldName;
    actCzysc->trigger();
    // A re-query drops a picker's narrowing; the order goes into one line for the sort helper
    // and back into the statement's two lines afterwards.
    QString sWarunek = sWarunekGrupy;
    if (m_lista.m_filtr.bWlaczony())
        sWarunek += QStringLiteral(" AND ") + m_lista.m_filtr.sWarunek;
    QStringList &linie = queData->sql();
    linie[kLiniaWarunku] = sWarunek;
    linie[kLiniaSortowania - 1].clear();
    linie[kLiniaSortowania] = QStringLiteral("ORDER BY ") + linie[kLiniaSortowania];
    QString sBlad;
    const bool bUdane = dmMain->bSortujPoKolumnie(queData, dscData, sPole, kLiniaSortowania, m_lista.sSortuj, m_lista.bRosnaco,
                                                  QStringLiteral("ID"), &sBlad);
    // Restored before the result is checked, so a failed sort also leaves the two-line form that
    // vZawez relies on when it writes just the column. "ORDER BY " has 9 characters, so "ORDER BY
    // NIP ASC" is cut to "NIP ASC".
    linie[kLiniaSortowania - 1] = QStringLiteral("ORDER BY ");
    if (linie[kLiniaSortowania].startsWith(QLatin1String("ORDER BY ")))
        linie[kLiniaSortowania] = linie[kLiniaSortowania].mid(9);
    // A failure with an empty message ends quietly. In both cases the search column and the
    // controls above the grid stay as they were.
    if (!bUdane) {
        if (!sBlad.isEmpty())
            ui::showMessage(this, QStringLiteral("frmKontrahent->TitleClick(...) \n\n") + sBlad);
        return;
    }
    // The helper has put the new column into sSortuj; the search has to move with it, since typing
    // looks up text in sSzukana using the current sort direction.
    m_lista.sSzukana = m_lista.sSortuj;
    grdGrid->setSelectedIndex(iDataCol);
    dmMain->vGenerateControls(pnlTop, grdGrid, grdGrid->dataColumnAt(iDataCol), m_lista.sPolaCheckbox);
    chbPodpowiedz->setVisible(false);
    // Cells are drawn by vKolory from the sort and search columns in m_lista, which have just
    // changed.
    grdGrid->repaintCells();
}

// Grid events go first to m_klawisze, and those it handles stop here. In the search box a plain
// Delete clears the whole criterion instead of one character; with a modifier held it keeps its
// usual meaning.
bool TfrmKontrahent::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdGrid) {
        if (m_klawisze.bObsluz(event))
            return true;
    } else if (obj == edtTekst && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            actCzysc->trigger();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

// Receives the outcome of windows opened from here. It runs on each activation and does nothing
// unless m_drzewoZmiana or iStan says a result is awaited. Tag carries the ID of the saved group
// or chosen filter; for groups, 0 means nothing was saved, which is why it is zeroed before the
// dialog opens.
void TfrmKontrahent::vAktywacja()
{
    const int iTag = property("Tag").toInt();
    if (m_drzewoZmiana && dmKontr) {
        if (iTag != 0) {
            fb::Query *g = dmKontr->queGrupyKontr;
            // The tree is patched from the group query rather than rebuilt, which keeps the
            // expanded branches and the selection. A group the query cannot find leaves the tree
            // untouched.
            if (g->locate(QStringLiteral("ID"), iTag)) {
                const QString sNazwa = g->fieldByName(QStringLiteral("NAZWA")).asString();
                if (m_drzewoZmiana == 1) {
                    auto *w = new QTreeWidgetItem(QStringList{sNazwa});
                    w->setData(0, Qt::UserRole, iTag);
                    QTreeWidgetItem *rodzic =
                        TdmMain::oZnajdzRodzica(g->fieldByName(QStringLiteral("ID_NAD")).asInteger(), tvGrupy);
                    // A new group whose parent is not in the tree becomes a top-level item.
                    if (rodzic)
                        rodzic->addChild(w);
                    else
                        tvGrupy->addTopLevelItem(w);
                    if (rodzic)
                        rodzic->setExpanded(true);
                } else if (QTreeWidgetItem *w = tvGrupy->currentItem()) {
                    // The edited group is taken to be the current item; the window is disabled
                    // while the dialog is open, so the user cannot move the selection meanwhile.
                    w->setText(0, sNazwa);
                }
            }
        }
        // Cleared after a cancelled dialog too, otherwise a later activation with some other Tag
        // would be read as a group change.
        m_drzewoZmiana = 0;
    }
    if (iStan == 100) {
        iStan = 0;
        vFiltrWybrany(iTag);
    } else if (iStan == 11) {
        // Reset before the run, because its message box can lead to another activation, which must
        // not start the run again. The chosen accounts arrive in lstKonta, so Tag is not used
        // here.
        iStan = 0;
        vUtworzKontaWszystkim();
    }
}

// The ID and the text from PobierzUserDefFilter are handed to the filter object together; the
// re-query then adds its condition to that of the group.
void TfrmKontrahent::vFiltrWybrany(int iIdFiltra)
{
    iStan = 0;
    m_lista.m_filtr.vUstaw(iIdFiltra, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    actSQLExecute();
}

void TfrmKontrahent::actDodajExecute()
{
    vOtworzKarte(false);
}

void TfrmKontrahent::actZmienExecute()
{
    if (!vBiezaceId(queData).isValid())
        return;
    vOtworzKarte(true);
}

// Opens the card for a new record or for the current one; the selected group is passed as well.
// The list is disabled while the card is open because both share queData and dscData, and moving
// to another row would change the record under the card.
void TfrmKontrahent::vOtworzKarte(bool bZmiana)
{
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    try {
        auto *karta = new TEdycjaKontrahenta(this, iWybranaGrupa(), bZmiana, queData, dscData);
        setEnabled(false);
        karta->vPokaz();
    } catch (const std::exception &e) {
        // Without this the window would stay disabled after a failed opening.
        setEnabled(true);
        ui::showMessage(this, QStringLiteral("frmKontrahent->actDodajExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

void TfrmKontrahent::actUsunExecute()
{
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return;
    const QVariant id = vBiezaceId(queData);
    // The row is checked first, so BLOKADA is not read when there is no current record. A non-zero
    // BLOKADA bars deletion with the same message as an empty list.
    if (!id.isValid() || queData->fieldByName(QStringLiteral("BLOKADA")).asInteger() != 0) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Nie można wykonać operacji usuwania ."),
                             Icon::Warning);
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybranego kontrahenta ?"),
                             Icon::Question, Buttons::YesNo)
        != Button::Yes)
        return;
    // The opening statement asks for ID > 0, but a group condition replaces that part, so record 0
    // can appear in the list and has to be refused here.
    if (id.toInt() == 0) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Nie można wykonać operacji usuwania kontrahent '0' wykorzystywany w systemie.\n\n "
                                            "Błąd : "),
                             Icon::Warning);
        return;
    }
    try {
        dmKontr->vUsunKontrahenta(queData);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Nie można wykonać operacji usuwania.\n\n Błąd : ") + TdmMain::sOpisBledu(e),
                             Icon::Warning);
        // After a failed deletion the list is read again, so that it shows what the database
        // holds.
        actSQLExecute();
    }
}

void TfrmKontrahent::actWybierzExecute()
{
    if (!bWybor)
        return;
    // Must be set before close(), because closing() reads it to decide which ID to return. Closing
    // in another way leaves the starting ID as the answer.
    iWynik = 2;
    close();
}

void TfrmKontrahent::actDrukujExecute()
{
    if (!dmMain)
        return;
    lstWydruk.clear();
    // The marker goes in first, before the heading lines for sort order, group and filter. A group
    // with ID 0 adds no line, as it does not narrow the list.
    lstWydruk << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(&lstWydruk, grdGrid, m_lista.sSortuj, m_lista.bRosnaco);
    if (QTreeWidgetItem *w = tvGrupy->currentItem(); w && w->data(0, Qt::UserRole).toInt() > 0)
        lstWydruk << QStringLiteral("Grupa kontrahentów : ") + w->text(0).toUpper();
    m_lista.m_filtr.vDodajDoNaglowka(&lstWydruk);
    dmMain->PrintData(this, queData, &lstWydruk);
}

// Works out the parent from the selection. With group 5 selected under group 3, a sibling gets
// parent 3 and a subgroup gets parent 5. A sibling of a top-level item, or no selection, gives 0.
// An open group window (frmGrupaDane) blocks a second one.
void TfrmKontrahent::actDodajGrupeExecute(bool bPodrzedna)
{
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja) || frmGrupaDane)
        return;
    QTreeWidgetItem *w = tvGrupy->currentItem();
    int iRodzic = 0;
    if (bPodrzedna)
        iRodzic = w ? w->data(0, Qt::UserRole).toInt() : 0;
    else if (w && w->parent())
        iRodzic = w->parent()->data(0, Qt::UserRole).toInt();
    // Both are set before the dialog opens: 1 asks vAktywacja to add an item, and the zeroed Tag
    // keeps a value left from an earlier dialog from being taken for a new group.
    m_drzewoZmiana = 1;
    setProperty("Tag", 0);
    auto *okno = new TfrmGrupaDane(this, false, iRodzic);
    setEnabled(false);
    okno->vPokaz();
}

void TfrmKontrahent::actZmienGrupeExecute()
{
    QTreeWidgetItem *w = tvGrupy->currentItem();
    if (!w || !qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja) || frmGrupaDane || !dmKontr)
        return;
    // The group query must stand on the edited group, since ID_NAD is read from its current row
    // below. If the group is no longer found, nothing opens.
    if (!dmKontr->queGrupyKontr->locate(QStringLiteral("ID"), w->data(0, Qt::UserRole)))
        return;
    m_drzewoZmiana = 2;
    setProperty("Tag", 0);
    const int iRodzic = dmKontr->queGrupyKontr->fieldByName(QStringLiteral("ID_NAD")).asInteger();
    auto *okno = new TfrmGrupaDane(this, true, iRodzic);
    setEnabled(false);
    okno->vPokaz();
}

void TfrmKontrahent::actUsunGrupeExecute()
{
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return;
    QTreeWidgetItem *w = tvGrupy->currentItem();
    if (!w || !dmKontr)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną  grupę kontrahentów ?"),
                             Icon::Question, Buttons::YesNo)
        != Button::Yes)
        return;
    const int id = w->data(0, Qt::UserRole).toInt();
    try {
        // Group 0 is not sent for deletion; it drops through to the same warning as a refusal by
        // bUsunGrupe, which is given the group together with its subtree.
        if (id >= 1) {
            QList<GrupaDrzewa> lista;
            TdmMain::vGrupyDrzewa(w, lista);
            if (dmKontr->bUsunGrupe(id, TdmMain::sElementySQL(lista, id))) {
                // Deleting a tree item also removes its children, so the branch disappears without
                // a rebuild. The group query is then reopened to match.
                delete w;
                dmKontr->queGrupyKontr->close();
                dmKontr->queGrupyKontr->open();
                return;
            }
        }
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Grupa kontrahentów nie może zostać usunięta !"),
                             Icon::Warning);
    } catch (const std::exception &) {
        // Swallowed as the list's other group actions do (rolled back there); the tree shows what
        // the database holds.
    }
}

void TfrmKontrahent::actDrukujBankExecute()
{
    if (!isVisible())
        return;
    ui::MessageBox::show(this, QStringLiteral("Informacja."),
                         QStringLiteral("Ta funkcja drukuje kontrahentów posiadających konta bankowe."), Icon::None);
    TfrmRaportBank::vDrukuj(this, queData);
}

// Runs one of the four exchanges. Three use the same CDosWin method and differ only in its flags,
// while ZFakt has a method of its own. The two that are harder to foresee announce themselves in a
// message first; it informs and offers no way to cancel.
void TfrmKontrahent::vWymianaDos(Wymiana w)
{
    if (!isVisible() || !dmMain)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    if (w == Wymiana::DoDos)
        ui::MessageBox::show(this, QStringLiteral("Informacja."),
                             QStringLiteral("Ta funkcja aktualizuje kontrahentów z trybu Windows do DOS\n.Następuje przegranie i "
                                            "aktualizacja kontrahentów w zbiorze SP_KONTR."),
                             Icon::None);
    else if (w == Wymiana::Powiazanie)
        ui::MessageBox::show(this, QStringLiteral("Informacja."),
                             QStringLiteral("Ta funkcja aktualizuje kontrahentów i konta planu kont zawierające tekst 'DODANE "
                                            "PODCZAS TRAN '.Aktualizacja tabel KL_KONTAKT ; JV_PLANKONT."),
                             Icon::None);
    int iIlosc = 0;
    {
        // Declared before dos, so the progress indicator outlives the object that uses its raw
        // pointer. The block ends both before the result message and the refresh.
        auto cgPostep = CDosWin::cgPostepNaSiatce(grdGrid);
        CDosWin dos(this, dmMain->dbGlowna, dmMain->tsnGlowna);
        switch (w) {
        case Wymiana::ZDos:
            iIlosc = dos.iKontrahentAktualizacja(cgPostep.get(), queData, true, false, false, this);
            break;
        case Wymiana::ZFakt:
            iIlosc = dos.iKontrahentFaktAktualizacja(cgPostep.get(), queData, true, this);
            break;
        case Wymiana::DoDos:
            iIlosc = dos.iKontrahentAktualizacja(cgPostep.get(), queData, true, true, false, this);
            break;
        case Wymiana::Powiazanie:
            iIlosc = dos.iKontrahentAktualizacja(cgPostep.get(), queData, true, true, true, this);
            break;
        }
    }
    // A count of zero or less ends without a message or a refresh.
    if (iIlosc <= 0)
        return;
    ui::MessageBox::show(this, QStringLiteral("Informacja aktualizacji"),
                         (w == Wymiana::ZFakt ? QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu TARVISTODOS :")
                                              : QStringLiteral("Liczba kontrahentów zaktualizowanych z systemu DOS :")) +
                             QString::number(iIlosc),
                         Icon::Warning);
    // The export writes to the DOS side, so the list has nothing new to show; the other exchanges
    // can change its records.
    if (w != Wymiana::DoDos)
        dmMain->vOdswiezDane(queData, dscData);
}

// Gives the account window a pointer to lstKonta, which it fills while this window waits, so the
// list is emptied beforehand and must remain the same object until then. State 11 makes vAktywacja
// continue with vUtworzKontaWszystkim. One account window can be open at a time.
void TfrmKontrahent::actDodajDoPlanuExecute()
{
    if (!isVisible() || frmKartotekowe)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    lstKonta.clear();
    iStan = 11;
    setProperty("Tag", 0);
    auto *okno = new TfrmKartotekowe(this, &lstKonta, 2, true);
    setEnabled(false);
    okno->vPokaz();
}

// Second half of actDodajDoPlanuExecute: makes the accounts for the entries collected in lstKonta.
// The list is emptied on success and on failure, so a choice is not used twice.
void TfrmKontrahent::vUtworzKontaWszystkim()
{
    if (!dmKontr)
        return;
    try {
        dmKontr->vUtworzKontaWszystkim(queData, lstKonta);
    } catch (const std::exception &e) {
        // No account was made: the run is not reported as finished.
        lstKonta.clear();
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return;
    }
    lstKonta.clear();
    // The run was given the list's own query, so the cursor is put back at the start.
    queData->first();
    ui::MessageBox::show(this, QStringLiteral("Koniec."),
                         QStringLiteral("Zakończono dodawanie kontrahentów do struktury planu kont!"), Icon::Warning);
}

// In picker mode the caller is enabled again and gets its answer in its Tag property. With
// iIDStartowe 7, choosing record 42 returns 42, while Escape, or choosing in an empty list,
// returns 7. Outside picker mode the owner is left alone.
void TfrmKontrahent::closing()
{
    if (bWybor && wolajacy) {
        wolajacy->setEnabled(true);
        const QVariant id = vBiezaceId(queData);
        wolajacy->setProperty("Tag", iWynik == 2 && id.isValid() ? id.toInt() : iIDStartowe);
    }
    if (dmMain) {
        dmMain->vZapiszGrid(grdGrid, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
}
