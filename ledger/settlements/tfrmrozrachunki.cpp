/*
 * Lists the settlement accounts with their balances, read from the procedure JV_ROZRACHUNKI_WYKAZ,
 * and starts the pairing, settling, resetting, export and printing of them. A click in the account
 * tree, the group tree or the date controls first changes shared state (sKontoRoz, sWarunekGrupy,
 * iTypDaty) and then rebuilds the list. The overrides sWywolanie, sWarunekOkna and vUstawParametry
 * turn that state into the query's text, condition and parameters, so they have to agree with one
 * another. iKodPowrotu and the fingerprint m_stanPozycji decide in FormActivate whether coming
 * back to the window reads the list again.
 */
#include "tfrmrozrachunki.h"

#include "podgladenterem.h"

#include "corelib/lists/cstanlisty.h"
#include "generowanie.h"
#include "tfrmwyborrozrachunekdata.h"

#include "corelib/cdane.h"
#include "corelib/dos/cdoswin.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmRozrachunki *frmRozrachunki = nullptr;

namespace {

// A missing item gives 0, the same value the "Wszystkie" nodes carry, so no node and the top node
// both mean no restriction.
int iStan(const QTreeWidgetItem *w) { return w ? w->data(0, Qt::UserRole).toInt() : 0; }

// The group and every group below it, depth first.
void vGrupy(const QTreeWidgetItem *w, QStringList &ids)
{
    // The group itself goes in before its children. Group 5 with children 7 and 8, where 7 has a
    // child 9, gives 5, 7, 9, 8.
    ids << QString::number(iStan(w));
    for (int i = 0; i < w->childCount(); ++i)
        vGrupy(w->child(i), ids);
}

} // namespace

// The order of the body matters: the trees exist before vDrzewa fills them, starting values are
// set before the signals are connected, and vUruchom comes last.
TfrmRozrachunki::TfrmRozrachunki()
    : TfrmZestawienieJV(QStringLiteral("TfrmRozrachunki"), Opcje{false, false, false, false, false, true, true})
{
    frmRozrachunki = this;
    setCaption(QStringLiteral(" Rozrachunki "));
    sKomunikatOtwarcia = QStringLiteral("frmRozrachunki->actSQL(...) \n\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = sKomunikatOtwarcia;
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sPolaCheckbox.clear();
    // The sort field, the searched field and the starting ORDER BY all name KONTO; change them
    // together, or the list would start in another order than its sort state says.
    sPoleSortowania = QStringLiteral("KONTO");
    sSzukana = sPoleSortowania;
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KONTO"));
    actPodglad->setText(QStringLiteral("Podgląd rozrachunków"));
    actPodglad->setToolTip(QStringLiteral("F2 - Edytuj"));
    btnPodglad->setObjectName(QStringLiteral("btnModyfikuj"));
    // A second name for the same button, not a second widget: hiding or disabling one does it to
    // the other.
    btnModyfikuj = btnPodglad;

    // The left panel: account tree and counterparty groups, the cut-off.
    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    pgZakres = ui::named(new QTabWidget(pnlLeft), QStringLiteral("pgZakres"));
    treeKonta = ui::named(new QTreeWidget(pgZakres), QStringLiteral("treeKonta"));
    treeKontr = ui::named(new QTreeWidget(pgZakres), QStringLiteral("treeKontr"));
    for (QTreeWidget *t : {treeKonta, treeKontr}) {
        t->setHeaderHidden(true);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    pgZakres->addTab(treeKonta, QStringLiteral("Plan kont"));
    pgZakres->addTab(treeKontr, QStringLiteral("Grupy kontr."));
    lewy->addWidget(pgZakres, 1);
    pnlOkres = ui::named(new QWidget(pnlLeft), QStringLiteral("pnlOkres"));
    auto *okres = new QVBoxLayout(pnlOkres);
    okres->setContentsMargins(2, 2, 2, 2);
    okres->addWidget(new QLabel(QStringLiteral("Stan na koniec miesiąca"), pnlOkres));
    cmbOkres = ui::named(new QComboBox(pnlOkres), QStringLiteral("cmbOkres"));
    okres->addWidget(cmbOkres);
    lewy->addWidget(pnlOkres);
    calData = ui::named(new QCalendarWidget(pnlLeft), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    lewy->addWidget(calData);
    rgData = ui::named(new TQZGrupaWyboru(pnlLeft), QStringLiteral("rgData"));
    rgData->setTitle(QStringLiteral(" Wybór daty "));
    // The positions are the values of iTypDaty: 0 no date, 1 operation date, 2 payment date, 3 end
    // of month. The number goes to the procedure as DATA_TYP, and both iOkresIndeks and vDrukuj
    // test it, so a new choice can't be put in between without changing them.
    rgData->vUstawPozycje({QStringLiteral("Brak"), QStringLiteral("Data operacji"), QStringLiteral("Data płatości"),
                           QStringLiteral("Koniec miesiąca")}, 2);
    rgData->setItemIndex(0);
    lewy->addWidget(rgData);
    pnlLeft->setMinimumWidth(250);
    m_lewy = treeKonta;
    // Matches the starting choice 0; the handler of rgData swaps this panel and the calendar when
    // choice 3 is taken or left.
    pnlOkres->hide();

    if (dmMain) {
        try {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            // The combo keeps no IDs, and its row index is later sent as I_OKRES. Index and ID
            // agree while the periods run from 0 without a gap, which is why the rows are ordered
            // by ID: period 3 is the fourth row, index 3.
            s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID >= 0 AND ID <= 12 ORDER BY ID"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                cmbOkres->addItem(s.field(1).asString());
                s.next();
            }
        } catch (const std::exception &) {
            // Without periods only the other cut-offs are offered.
        }
        // Has to follow the filling, as an index set on an empty combo is ignored.
        cmbOkres->setCurrentIndex(dmMain->PobierzOkresJV());
        calData->setSelectedDate(dmMain->PobierzProgramData().date());
    }
    vDrzewa();

    // Own actions and buttons.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actPlatnosc = ui::namedAction(this, QStringLiteral("actPlatnosc"), QStringLiteral("Parowanie zapisów"), QKeySequence(Qt::Key_F3));
    actRozlicz = ui::namedAction(this, QStringLiteral("actRozlicz"), QStringLiteral("Auto-generuj rozrachunki"),
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    actWyzeruj = ui::namedAction(this, QStringLiteral("actWyzeruj"), QStringLiteral("Wyzerowanie zapisów"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // F5 here shows every account again: the frame's own refresh gives up its key and pop-up item.
    actOdswiez->setShortcut(QKeySequence());
    PopUp->removeAction(actOdswiez);
    // This action takes the object name actOdswiez, while the member actOdswiez is still the
    // frame's own action. F5 has to be cleared there first, since Qt runs neither of two enabled
    // actions that share a key in one window.
    actOdswiezWszystko = ui::namedAction(this, QStringLiteral("actOdswiez"), QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    const QList<qz::PrzyciskKlawisza> wlasne{
        qz::przycisk(pnlBottom, actRozlicz, QStringLiteral("btnPrzelicz"), QStringLiteral("lblPrzelicz"), QStringLiteral("Ctrl+R"),
                     przyciski, 34),
        qz::przycisk(pnlBottom, actWyzeruj, QStringLiteral("btnWyzeruj"), QStringLiteral("lblWyzeruj"),
                     QStringLiteral("Ctrl+Del"), przyciski, 7)};
    // The buttons are taken by position, so the order of the list above decides which is which.
    btnPrzelicz = wlasne[0].przycisk;
    btnWyzeruj = wlasne[1].przycisk;
    QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbRozrachunki"), wlasne);
    pasek->setParent(pnlBottom);
    // The strip goes in as the second item of the bottom row. If the panel's layout is not a
    // horizontal box, the strip stays a child of the panel without a place in its layout.
    if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
        dol->insertWidget(1, pasek);
    btnAnuluj->hide();
    lblAnuluj->hide();
    // The items' and the pairing's commands about printing, the settling of all after the separator.
    vPozycjeMenu({actPodglad, actOdswiezWszystko}, {actPlatnosc});
    PopUp->insertAction(actKolumny, actRozlicz);
    // The handlers test visibility themselves, so an action triggered while the window is hidden
    // does nothing.
    connect(actPlatnosc, &QAction::triggered, this, [this] { if (isVisible()) vPlatnosc(); });
    connect(actRozlicz, &QAction::triggered, this, [this] { if (isVisible()) vRozlicz(); });
    connect(actWyzeruj, &QAction::triggered, this, [this] { if (isVisible()) vWyzeruj(); });
    // The open items for the DOS edition's settlements program.
    actAktDos = ui::namedAction(this, QStringLiteral("actAktDos"), QStringLiteral("Aktualizacja rozrachunków DOS"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    PopUp->addAction(actAktDos);
    connect(actAktDos, &QAction::triggered, this, [this] {
        if (!isVisible())
            return;
        int iIlosc = 0;
        // The export tells its own failures; whatever else escapes it is told here.
        try {
            // Declared before the exporter, which gets a bare pointer to it: locals are destroyed
            // in reverse order, so the progress object outlives its user.
            auto cgPostep = CDosWin::cgPostepNaSiatce(grdGrid);
            CDosWin dos(this, dmMain->dbGlowna, dmMain->tsnGlowna);
            iIlosc = dos.iEksportKNR(this, cgPostep.get(), queData);
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("AKTUALIZACJA DOS ") + TdmMain::sOpisBledu(e));
            return;
        }
        // Zero or less ends without a message here.
        if (iIlosc > 0)
            ui::warning(this, QStringLiteral("Informacja aktualizacji."),
                        QStringLiteral("Wyeksportowano %1 rozrachunków do zbioru winknr.dbf")
                            .arg(sys::countOf(iIlosc, QStringLiteral("pozycję"), QStringLiteral("pozycje"), QStringLiteral("pozycji"))));
    });
    // The compensation register over this window; a key only, no button or menu item. The
    // frame's document-code key, which this window has no use for, gives Ctrl+K up.
    actKodDok->setShortcut(QKeySequence());
    actKompensata = ui::namedAction(this, QStringLiteral("actKompensata"), QStringLiteral("Kompensaty"),
                                    QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(actKompensata, &QAction::triggered, this, [this] {
        if (isVisible() && dmFinanse)
            dmFinanse->vKompensataModal(this);
    });
    connect(actOdswiezWszystko, &QAction::triggered, this, [this] {
        // Only the account goes back to all; the date choice and the group condition stay as they
        // were.
        sKontoRoz = QStringLiteral("0");
        vPrzebuduj();
    });
    connect(rgData, &TQZGrupaWyboru::kliknieto, this, [this] {
        // Stored before the rebuild, because vUstawParametry and iOkresIndeks read iTypDaty and
        // not the radio group. It is stored for a hidden window too, so the next opening of the
        // list uses it.
        iTypDaty = rgData->itemIndex();
        pnlOkres->setVisible(iTypDaty == 3);
        calData->setVisible(iTypDaty != 3);
        if (isVisible())
            vPrzebuduj();
    });
    connect(calData, &QCalendarWidget::clicked, this, [this] { if (isVisible()) vPrzebuduj(); });
    // Enter on a day the arrows reached takes it as a click does.
    connect(calData, &QCalendarWidget::activated, this, [this] { if (isVisible()) vPrzebuduj(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so setting
    // the period in code does not rebuild the list.
    connect(cmbOkres, &QComboBox::activated, this, [this] { if (isVisible()) vPrzebuduj(); });
    connect(treeKonta, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *w) {
        sKontoRoz = QString::number(iStan(w));
        vPrzebuduj();
    });
    connect(treeKontr, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *w) {
        // The top node gets a range instead of a list of IDs, so it also takes counterparties
        // whose group number has no node in the tree. A null ID_GRUPA meets neither form of the
        // condition.
        if (!w->parent()) {
            sWarunekGrupy = QStringLiteral(" b.ID_GRUPA >=0 ");
        } else {
            // A group stands for its whole branch: group 4 with children 6 and 9 gives "b.ID_GRUPA
            // IN (4,6,9)". The list can't be empty, as the clicked group is always in it. The
            // prefix b is the alias sWywolanie gives to KL_KONTAKT.
            QStringList ids;
            vGrupy(w, ids);
            sWarunekGrupy = QStringLiteral(" b.ID_GRUPA IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(") ");
        }
        vPrzebuduj();
    });

    // The first text of each entry is a field name in the procedure's result. ID is also what the
    // preview, the pairing and the settling use to name the account, so the query must keep
    // returning it.
    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("NUMER"), QStringLiteral("Symbol"), 60, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Konto"), 150},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 260},
                         {QStringLiteral("WN_SALDO"), QStringLiteral("Saldo WN"), 75},
                         {QStringLiteral("MA_SALDO"), QStringLiteral("Saldo MA"), 75},
                         {QStringLiteral("WN_NIEROZ"), QStringLiteral("Nieroz. WN"), 75},
                         {QStringLiteral("MA_NIEROZ"), QStringLiteral("Nieroz. MA"), 75},
                         {QStringLiteral("WN_ROZ"), QStringLiteral("Roz. WN"), 75},
                         {QStringLiteral("MA_ROZ"), QStringLiteral("Roz. MA"), 75},
                         {QStringLiteral("WN"), QStringLiteral("Wszystko WN"), 75},
                         {QStringLiteral("MA"), QStringLiteral("Wszystko MA"), 75}});
    vPodgladEnterem(this);
    // Last, because reading the list needs what was built above: vUstawParametry uses calData and
    // cmbOkres without testing them. A virtual call made from here reaches this class's overrides,
    // but not those of a class derived from it.
    vUruchom();
}

TfrmRozrachunki::~TfrmRozrachunki()
{
    // Cleared only while it still points here, so destroying an older window does not wipe the
    // pointer to a newer one.
    if (frmRozrachunki == this)
        frmRozrachunki = nullptr;
}

// The two trees are read in separate try blocks, so a failure of one leaves the other filled.
// Failing accounts are reported, failing groups are not; in both cases the "Wszystkie" node is
// already there.
void TfrmRozrachunki::vDrzewa()
{
    treeKonta->clear();
    auto *wszystkie = new QTreeWidgetItem(treeKonta, {QStringLiteral("Wszystkie")});
    wszystkie->setData(0, Qt::UserRole, 0);
    auto *grupy = new QTreeWidgetItem(treeKontr, {QStringLiteral("Wszystkie")});
    grupy->setData(0, Qt::UserRole, 0);
    if (!dmMain)
        return;
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        // The accounts form a flat list under "Wszystkie": their own hierarchy is not read.
        s.setSql(QStringLiteral(" SELECT ID,NAZWA_WYSWIETLANA,NAZWA FROM JV_PLANKONT WHERE ROZRACHUNKOWE=1 AND SYNTETYCZNE=1"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            auto *w = new QTreeWidgetItem(wszystkie, {s.field(1).asString() + QStringLiteral("   ") + s.field(2).asString()});
            w->setData(0, Qt::UserRole, s.field(0).asInteger());
            s.next();
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral(" Wystąpił błąd podczas próby otwarcia kont syntetyczno-rozrachunkowych \n") +
                                  TdmMain::sOpisBledu(e));
    }
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        // Ordering by the parent's ID puts top groups before those below them. Group 1 with parent
        // 0 is read before group 5 with parent 1, so node 1 exists when 5 looks for it.
        s.setSql(QStringLiteral("select a.* from kl_kontakt_grupa a where id>0 order by a.id_nad,") + CStanListy::sPoPolsku(QStringLiteral("a.nazwa")));
        s.execQuery();
        while (s.open() && !s.eof()) {
            const int id = s.fieldByName(QStringLiteral("ID")).asInteger();
            const int nad = s.fieldByName(QStringLiteral("ID_NAD")).asInteger();
            QTreeWidgetItem *rodzic = grupy;
            // The search covers what has been read so far, and a parent of 0 matches the top node
            // itself. When the parent is not in the tree at that moment, the group lands directly
            // under "Wszystkie".
            for (QTreeWidgetItemIterator it(treeKontr); *it; ++it)
                if (iStan(*it) == nad) {
                    rodzic = *it;
                    break;
                }
            auto *w = new QTreeWidgetItem(rodzic, {s.fieldByName(QStringLiteral("NAZWA")).asString()});
            w->setData(0, Qt::UserRole, id);
            s.next();
        }
    } catch (const std::exception &) {
        // Without groups the group page offers "Wszystkie" only.
    }
    treeKonta->expandAll();
    treeKontr->expandAll();
    // Selecting in code does not emit itemClicked, so no rebuild starts here. It also gives
    // vDrukuj a node whose text it can print.
    treeKonta->setCurrentItem(wszystkie);
    treeKontr->setCurrentItem(grupy);
}

// -1 means that the cut-off is not a period; it is also the result when choice 3 is set but the
// combo is empty.
int TfrmRozrachunki::iOkresIndeks() const { return iTypDaty == 3 ? cmbOkres->currentIndex() : -1; }

QString TfrmRozrachunki::sWywolanie() const
{
    // The group page joins the counterparties with a comma, that is without a join condition; the
    // condition comes from sWarunekOkna. Both methods must test the page in the same way, or every
    // account would be repeated for each counterparty. The procedure stands first, so its columns
    // precede those of KL_KONTAKT in the result.
    if (pgZakres && pgZakres->currentIndex() == 1)
        return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(:KONTO_ROZ,:DATA_TYP,:DATA_OPER,:I_OKRES), KL_KONTAKT b");
    return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(:KONTO_ROZ,:DATA_TYP,:DATA_OPER,:I_OKRES) ");
}

QString TfrmRozrachunki::sWarunekOkna() const
{
    // Binds each account to its own counterparty, so accounts without a matching one are left out
    // on this page.
    if (pgZakres && pgZakres->currentIndex() == 1)
        return QStringLiteral(" WHERE (ID_KONTR=b.id and ") + sWarunekGrupy + QStringLiteral(") ");
    return QString();
}

void TfrmRozrachunki::vUstawParametry()
{
    queData->paramByName(QStringLiteral("KONTO_ROZ")).setAsInteger(sKontoRoz.toInt());
    queData->paramByName(QStringLiteral("DATA_TYP")).setAsInteger(iTypDaty);
    const int iOkresWybrany = iOkresIndeks();
    // Period and date exclude each other. The fourth period gives a null DATA_OPER and I_OKRES 3;
    // a calendar day gives that day at midnight and I_OKRES -1. The day is sent for choice 0 too,
    // where DATA_TYP tells the procedure which kind of date was chosen.
    if (iOkresWybrany >= 0)
        queData->paramByName(QStringLiteral("DATA_OPER")).clear();
    else
        queData->paramByName(QStringLiteral("DATA_OPER")).setValue(QDateTime(calData->selectedDate(), QTime(0, 0)));
    queData->paramByName(QStringLiteral("I_OKRES")).setAsInteger(iOkresWybrany);
}

// True when the user's level for this window is at least iPoziom; otherwise the given text is
// shown and the caller has to stop. This window asks for level 1 to open or settle an account and
// level 3 to reset.
bool TfrmRozrachunki::bPrawo(int iPoziom, const QString &sTekst)
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmRozrachunki")) >= iPoziom)
        return true;
    ui::error(ui::MdiMainWindow::current(), QStringLiteral("Brak uprawnień"), sTekst);
    return false;
}

void TfrmRozrachunki::vPodglad()
{
    // The right is tested last because the test may show a message: with no row to open, nothing
    // is said.
    if (!dmFinanse || !queData->active() || queData->isEmpty() || !bPrawo(1, dmMain->sBrakDopisuEdycji))
        return;
    // Set before the modal window opens, so that the activation on the way back finds it and reads
    // the list again.
    iKodPowrotu = 2;
    dmFinanse->vRozrachunkiDaneModalne(this, queData->fieldByName(QStringLiteral("ID")).asInteger(), 0, iTypDaty,
                                       QDateTime(calData->selectedDate(), QTime(0, 0)), iOkresIndeks());
}

void TfrmRozrachunki::vPlatnosc()
{
    if (!dmFinanse || !queData->active() || queData->isEmpty())
        return;
    iKodPowrotu = 3;
    dmFinanse->vRozrachunkParujModalne(this, queData->fieldByName(QStringLiteral("ID")).asInteger());
}

// A fingerprint of the settlements, compared as text. GEN_ID with step 0 reads a generator without
// advancing it, and the row count catches deletions, which generators don't show: "120/45/118"
// becomes "120/45/117" when one row goes. RDB$DATABASE has exactly one row, so one record comes
// back.
QString TfrmRozrachunki::sStanPozycji() const
{
    try {
        auto s = TdmMain::sqlOtworz(queData->database(), queData->transaction(),
                                    QStringLiteral("SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 0), GEN_ID(KOD_JV_KLUCZ_ROZ, 0), "
                                                   "(SELECT COUNT(*) FROM JV_ROZRACHUNKI) FROM RDB$DATABASE"),
                                    {}, false);
        if (s && !s->eof())
            return s->field(0).asString() + QLatin1Char('/') + s->field(1).asString() + QLatin1Char('/')
                   + s->field(2).asString();
    } catch (const std::exception &) {
        // Unknown: the next activation reads the list again.
    }
    return QString();
}

// The state that belongs to the rows just read; FormActivate compares the current one with it.
void TfrmRozrachunki::vPoOtwarciu() { m_stanPozycji = sStanPozycji(); }

void TfrmRozrachunki::FormActivate()
{
    // After the preview or the pairing the list is read again without comparing fingerprints: a
    // change that draws no new number and keeps the row count would not show there.
    if (iKodPowrotu == 2 || iKodPowrotu == 3) {
        // Cleared before the rebuild, so an activation arriving during it does not take the same
        // code again.
        iKodPowrotu = 0;
        vPrzebuduj();
    } else if (iKodPowrotu == 0 && isVisible() && queData->active() && sStanPozycji() != m_stanPozycji) {
        // Postings written meanwhile, here or by another user: the balances follow them.
        vPrzebuduj();
    }
    // Other codes cause no rebuild here and are dropped, so the frame's own activation runs with
    // 0.
    iKodPowrotu = 0;
    TfrmZestawienieJV::FormActivate();
}

void TfrmRozrachunki::vWyzeruj()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !bPrawo(3, dmMain->sBrakUsuwania))
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Wyzerować parowania rozrachunków dla wszystkich kont ?")))
        return;
    // The reset is agreed to: a cancelled date dialog only leaves it without a date, and
    // without a date every pairing of the listed accounts goes.
    const QDate dzien = TfrmWyborRozrachunekData::wybierz(this, calData->selectedDate()).value_or(QDate());
    // An invalid date stands for no date and widens the reset, so it needs a second consent; with
    // a day chosen this question is skipped.
    if (!dzien.isValid() &&
        !ui::confirm(this, QStringLiteral("Potwierdzenie"),
                     QStringLiteral("Bez daty wszystkie parowania i podziały rozrachunków wyświetlonych kont zostaną usunięte,\n"
                                    "a rozrachunki utworzone na nowo z dekretów. Kontynuować?")))
        return;
    // The rebuild is passed as a callback instead of being called after this line. It captures
    // this window, so the window must still exist when it runs.
    vGenerujRozrachunki(this, queData, -1, dzien, [this] { vPrzebuduj(); });
}

// Settles the listed accounts in one call after two questions. The result has four outcomes: an
// exception is reported and the list read again, a negative number is reported and the list left
// alone, 0 rebuilds silently, and a positive number is shown as the count of accounts before the
// rebuild.
void TfrmRozrachunki::vRozlicz()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !queData->active() || queData->isEmpty())
        return;
    if (!bPrawo(1, dmMain->sBrakDopisuEdycji))
        return;
    if (ui::question(this, QStringLiteral("Rozlicz rozrachunki."), QStringLiteral("Rozliczyć wszystkie wyświetlone rozrachunki?")) !=
        ui::MessageBox::Button::Yes)
        return;
    // Answering no does not cancel the settling; it goes on without the zero balances.
    const bool bZerowe = ui::confirm(this, QStringLiteral("Salda zerowe."), QStringLiteral("Rozliczać rozrachunki z zerowymi saldami?"));
    // The accounts are taken first: settling changes what the list's procedure would give.
    QList<int> konta;
    // Keeps the grid from following the loop through the rows. It must be paired with
    // enableControls below, or the grid would stay frozen.
    queData->disableControls();
    const int iWiersz = queData->recNo();
    for (queData->first(); !queData->eof(); queData->next())
        konta << queData->fieldByName(QStringLiteral("ID")).asInteger();
    // The loop ends past the last row, so the user's row is set again; a number of 0 or less names
    // no row to return to.
    if (iWiersz > 0)
        queData->setRecNo(iWiersz);
    queData->enableControls();
    CJVAdmin *admin = dmFinanse->objAdmin;
    int iKont = 0;
    try {
        // A failure that escapes as an exception is told apart from a refusal, which comes back as
        // a negative number with its reason in sBladRozrachunkow.
        iKont = admin->iRozliczKontaZatwierdz(queData, konta, bZerowe, dmMain->PobierzUzytkownik(), dmMain->PobierzProgramData());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Rozlicz rozrachunki."), QStringLiteral("Nie zapisano zmian rozrachunków.\n\n") + TdmMain::sOpisBledu(e));
        vPrzebuduj();
        return;
    }
    if (iKont < 0) {
        ui::error(this, QStringLiteral("Rozlicz rozrachunki."),
                  QStringLiteral("Nie rozliczono rozrachunków; żadne konto nie zostało zmienione.\n\n") + admin->sBladRozrachunkow);
        return;
    }
    if (iKont > 0)
        ui::warning(this, QStringLiteral("Rozlicz rozrachunki."),
                    QStringLiteral("Liczba kont na których rozliczono rozrachunki ") + QString::number(iKont));
    vPrzebuduj();
}

void TfrmRozrachunki::vDrukuj()
{
    // The list is kept between printouts, so without this the lines of the previous one would stay
    // in front. The first values are told apart by position alone: date choice, day in the
    // program's format, day as yyyy-MM-dd, period index, then the PARAMS_END mark. A new value
    // among them would shift those after it.
    lstParametryWydruku->clear();
    *lstParametryWydruku << QString::number(iTypDaty)
                         << (dmMain ? sys::formatDate(dmMain->PobierzFormatDaty(), calData->selectedDate())
                                    : calData->selectedDate().toString(Qt::ISODate))
                         << calData->selectedDate().toString(QStringLiteral("yyyy-MM-dd"))
                         << QString::number(cmbOkres->currentIndex()) << QStringLiteral("PARAMS_END");
    if (dmMain)
        dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    const QTreeWidgetItem *wezel = treeKonta->currentItem();
    *lstParametryWydruku << QStringLiteral("Konto w ramach :") + (wezel ? wezel->text(0) : QString());
    static const QStringList daty{QStringLiteral("Wybrana data : Brak daty"),
                                  QStringLiteral("Wybrana data : Data operacji gospodarczej."),
                                  QStringLiteral("Wybrana data : Data płatności.")};
    // Also guards the index: choice 3, the end of a month, has no text in the list and adds no
    // line.
    if (iTypDaty >= 0 && iTypDaty < 3)
        *lstParametryWydruku << daty[iTypDaty];
    // The filter's description is copied line by line into the parameters, so the temporary list
    // can go at once; a null result adds nothing.
    if (m_filtr.iId > 0 && dmMain)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}
