/*
 * Lists interest per account from the procedure JV_ODSETKI_WYKAZ and turns the listed amounts into
 * an accounting document. The account tree, the range pages and the view choice all lead to
 * vPrzelicz, which rebuilds the list with the parameters that vUstawParametry reads from them.
 * Opening the document panel disables the grid and stops vPrzelicz, so the rows stay put while
 * iUtworzDokument is being prepared. The choosers of document code and account hand an ID back in
 * Tag, and FormActivate sorts it by iKodPowrotu, which therefore has to be set before a chooser
 * opens.
 */
#include "tfrmodsetkiwykaz.h"

#include "podgladenterem.h"
#include "zapisodsetek.h"
#include "corelib/lists/cstanlisty.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "dictionaries/tdmkartoteka.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points to the window created last; the destructor clears it only when it still points to the
// window being destroyed.
TfrmOdsetkiWykaz *frmOdsetkiWykaz = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmOdsetkiWykaz");

// A free function, because its result goes to the base constructor, before any member of this
// window exists.
TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = false;
    o.bKsiegowanie = false;
    o.bBilans = false;
    o.bKodyDok = false;
    o.bSyntetyczne = false;
    o.bPodglad = true;
    o.bLiniaWarunku = true;
    return o;
}

// The procedure's date parameters get midnight of the day, so no time of day slips into the range.
QDateTime dzien(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Without dmMain there is no chosen date format, and the year-month-day form is used.
QString sData(const QDate &d)
{
    return sys::formatDate(dmMain ? dmMain->PobierzFormatDaty() : QStringLiteral("yyyy-mm-dd"), d);
}

} // namespace

TfrmOdsetkiWykaz::TfrmOdsetkiWykaz() : TfrmZestawienieJV(kKlasa, opcje())
{
    frmOdsetkiWykaz = this;
    setCaption(QStringLiteral("Wykaz odsetek."));
    sTematPomocy = QStringLiteral("HTML/J_V/OdsetkiWykaz.html");
    // The same heading serves for errors on opening, rebuilding and sorting, as all three run the
    // same query.
    sKomunikatOtwarcia = QStringLiteral("frmOdsetkiWykaz->actSQL(...) \n\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = sKomunikatOtwarcia;
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KONTO"));
    sPolaCheckbox.clear();
    // The program's date, which need not be the computer's, sets the starting ranges here; the
    // computer's serves only without dmMain.
    const QDate dzis = dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate();
    // The button is tested because it comes from the base and may not have been made.
    if (btnPodglad)
        btnPodglad->setObjectName(QStringLiteral("btnModyfikuj"));
    actPodglad->setText(QStringLiteral("Podgląd odsetek"));
    actPodglad->setToolTip(QStringLiteral("F2 - Edytuj"));

    // The left panel: accounts, the two ranges, the view.
    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    treeKonta = ui::named(new QTreeWidget(pnlLeft), QStringLiteral("treeKonta"));
    treeKonta->setHeaderHidden(true);
    treeKonta->setFocusPolicy(Qt::StrongFocus);
    lewy->addWidget(treeKonta, 1);
    m_lewy = treeKonta;

    pgZakres = ui::named(new QTabWidget(pnlLeft), QStringLiteral("pgZakres"));
    auto *rzeczywiste = ui::named(new QWidget(pgZakres), QStringLiteral("tsRzeczywiste"));
    auto *r = new QGridLayout(rzeczywiste);
    r->addWidget(new QLabel(QStringLiteral("Rozrachunki rozliczone w okresie"), rzeczywiste), 0, 0, 1, 3);
    // The starting range goes back 30 days from the program's date: on 31 March it runs from 1
    // March to 31 March.
    dtpDataOd = ui::named(new ui::DateEdit(dzis.addDays(-30), rzeczywiste), QStringLiteral("dtpDataOd"));
    dtpDataDo = ui::named(new ui::DateEdit(dzis, rzeczywiste), QStringLiteral("dtpDataDo"));
    r->addWidget(new QLabel(QStringLiteral("Data od :"), rzeczywiste), 1, 0);
    r->addWidget(dtpDataOd, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("Data do :"), rzeczywiste), 2, 0);
    r->addWidget(dtpDataDo, 2, 1);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    actOdsetkiRzecz = ui::namedAction(this, QStringLiteral("actOdsetkiRzecz"), QStringLiteral("Przelicz"),
                                      QKeySequence(Qt::CTRL | Qt::Key_G), QStringLiteral("Ctrl+G - Przelicz"));
    btnOdsetkiRzecz = ui::pictureButton(QStringLiteral("btnOdsetkiRzecz"), actOdsetkiRzecz, przyciski, 37);
    // The button was made without a parent and is put on the page, which then owns it.
    btnOdsetkiRzecz->setParent(rzeczywiste);
    r->addWidget(btnOdsetkiRzecz, 1, 2, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("Ctrl+G"), rzeczywiste), 3, 2);
    pgZakres->addTab(rzeczywiste, QStringLiteral("&Rzeczywiste"));
    auto *planowane = ui::named(new QWidget(pgZakres), QStringLiteral("tsPlanowane"));
    auto *p = new QVBoxLayout(planowane);
    calData = ui::named(new QCalendarWidget(planowane), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setSelectedDate(dzis);
    calData->setGridVisible(false);
    p->addWidget(calData);
    pgZakres->addTab(planowane, QStringLiteral("&Planowane"));
    lewy->addWidget(pgZakres);
    rgWidok = ui::named(new ui::RadioGroup(QStringLiteral(" Widok odsetek "),
                                           {QStringLiteral("Podstawowy"), QStringLiteral("Szczegółowy")}, 2, pnlLeft),
                        QStringLiteral("rgWidok"));
    rgWidok->showIndex(0);
    lewy->addWidget(rgWidok);
    // Wide enough for the calendar on its page to name every day whole.
    pnlLeft->setMinimumWidth(335);
    splLeft->setSizes({335, 800});

    // Details of the current row, shown in the detailed view.
    gbxSzczegol = ui::named(new QGroupBox(QStringLiteral(" Szczegóły naliczonych odsetek "), pnlPodglad),
                            QStringLiteral("gbxSzczegol"));
    auto *sz = new QGridLayout(gbxSzczegol);
    // Each pair holds a caption and the column it shows; the column name also makes up the
    // editor's object name, as in edtSTOPA.
    const std::pair<const char *, const char *> szczegoly[] = {
        {"Numer rachunku ", "NUMER_RACH"}, {"Data od", "DATA_OD"}, {"Data do", "DATA_DO"},
        {"Stopa", "STOPA"}, {"Data płatności", "DATA_PLATNOSCI"}, {"Ilość dni", "ILOSC_DNI"}};
    int i = 0;
    for (const auto &[opis, pole] : szczegoly) {
        auto *e = ui::named(new QLineEdit(gbxSzczegol), QStringLiteral("edt") + QString::fromLatin1(pole));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // The link makes the editor follow the current row of the list, so moving in the grid
        // needs no code here.
        new ui::FieldLink(e, dscData, QString::fromLatin1(pole));
        // Three pairs go into a row, each taking two columns. The fifth, with i = 4, gets row 1,
        // its caption in column 2 and its editor in column 3.
        sz->addWidget(new QLabel(QString::fromUtf8(opis), gbxSzczegol), i / 3, (i % 3) * 2);
        sz->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    auto *podglad = new QVBoxLayout(pnlPodglad);
    podglad->setContentsMargins(0, 0, 0, 0);
    podglad->addWidget(gbxSzczegol);
    vPokazPodglad(false);

    // The document panel floats over the grid while it is open. Ctrl+K is its key here: the
    // statement frame's choice of document codes, which this list does not offer, gives it up.
    actKodDok->setShortcut(QKeySequence());
    actDokument = ui::namedAction(this, QStringLiteral("actDokument"), QStringLiteral("Utwórz dokument księgowy"),
                                  QKeySequence(Qt::CTRL | Qt::Key_K), QStringLiteral("Ctrl+K - Utwórz dokument księgowy"));
    // This action and the next belong to the window, not to the panel, so their keys can arrive
    // while the panel is closed; the handlers test for that.
    actKod = ui::namedAction(this, QStringLiteral("actKod"), QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    actKonto = ui::namedAction(this, QStringLiteral("actKonto"), QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actOdsetkiDokWybor = ui::namedAction(this, QStringLiteral("actOdsetkiDokWybor"), QStringLiteral("Utwórz"),
                                         QKeySequence(Qt::Key_F10));
    pnlDokument = ui::named(new QFrame(this), QStringLiteral("pnlDokument"));
    pnlDokument->setFrameShape(QFrame::Panel);
    pnlDokument->setFrameShadow(QFrame::Raised);
    pnlDokument->setAutoFillBackground(true);
    auto *dok = new QGridLayout(pnlDokument);
    edtKod = ui::named(new QLineEdit(pnlDokument), QStringLiteral("edtKod"));
    edtKonto = ui::named(new QLineEdit(pnlDokument), QStringLiteral("edtKonto"));
    edtOpis = ui::named(new QLineEdit(pnlDokument), QStringLiteral("edtOpis"));
    edtOpis->setMaxLength(255);
    // pictureButton is given no parent in these calls, so the panel is set as parent afterwards
    // and owns the button.
    auto przyciskPanelu = [&](const char *nazwa, QAction *a, ui::ImageList *obrazy, int obraz) {
        QToolButton *b = ui::pictureButton(QString::fromLatin1(nazwa), a, obrazy, obraz);
        b->setParent(pnlDokument);
        return b;
    };
    btnKod = przyciskPanelu("btnKod", actKod, srednie, 0);
    btnKonto = przyciskPanelu("btnKonto", actKonto, srednie, 0);
    // This action has no key of its own. Esc belongs to actAnuluj, and two enabled actions with
    // the same key in one window would be ambiguous to Qt, which would then trigger neither.
    auto *actZamknijPanel = new QAction(this);
    connect(actZamknijPanel, &QAction::triggered, this, [this] { vUkryjPanelDokumentu(); });
    btnZastosuj = przyciskPanelu("btnZastosuj", actOdsetkiDokWybor, przyciski, 40);
    btnAnulujDok = przyciskPanelu("btnAnuluj", actZamknijPanel, przyciski, 0);
    dok->addWidget(new QLabel(QStringLiteral("Rodzaj dokumentu"), pnlDokument), 0, 0);
    dok->addWidget(edtKod, 0, 1);
    dok->addWidget(btnKod, 0, 2);
    dok->addWidget(new QLabel(QStringLiteral("Ctrl+Shift+K"), pnlDokument), 0, 3);
    dok->addWidget(new QLabel(QStringLiteral("Konto przeciwstawne"), pnlDokument), 1, 0);
    dok->addWidget(edtKonto, 1, 1);
    dok->addWidget(btnKonto, 1, 2);
    dok->addWidget(new QLabel(QStringLiteral("Ctrl+Shift+P"), pnlDokument), 1, 3);
    dok->addWidget(new QLabel(QStringLiteral("Opis dokumentu"), pnlDokument), 2, 0);
    dok->addWidget(edtOpis, 2, 1, 1, 3);
    auto *przyciskiDok = new QHBoxLayout;
    przyciskiDok->addStretch();
    przyciskiDok->addWidget(new QLabel(QStringLiteral("F10"), pnlDokument));
    przyciskiDok->addWidget(btnZastosuj);
    przyciskiDok->addWidget(new QLabel(QStringLiteral("Esc"), pnlDokument));
    przyciskiDok->addWidget(btnAnulujDok);
    dok->addLayout(przyciskiDok, 3, 0, 1, 4);
    // The panel is in no layout: it keeps this size, and vUstawPanel alone places it.
    pnlDokument->resize(520, 150);
    // A child not hidden explicitly would appear together with the window.
    pnlDokument->hide();

    // The tool bar gets the document button before printing.
    const qz::PrzyciskKlawisza dokument = qz::przycisk(pnlBottom, actDokument, QStringLiteral("btnDokument"),
                                                       QStringLiteral("lblDokument"), QStringLiteral("Ctrl+K"),
                                                       przyciski, 41);
    btnDokument = dokument.przycisk;
    if (QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbDokument"), {dokument})) {
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    vPozycjeMenu({actPodglad, actOdswiez}, {actDokument});

    lblBrakStawek = ui::named(new QLabel(QStringLiteral("Tabela odsetek jest pusta: odsetki nie zostaną naliczone. "
                                                        "Wpisz stawki w oknie „Tabela odsetek” (menu Rozrachunki)."),
                                         this),
                              QStringLiteral("lblBrakStawek"));
    lblBrakStawek->setWordWrap(true);
    lblBrakStawek->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; padding: 4px; }"));
    // vPoOtwarciu shows the label when the rate table turns out to be empty.
    lblBrakStawek->hide();
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(0, lblBrakStawek);

    connect(treeKonta, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) {
        // There is no current item when the tree is emptied, and the account chosen last is then
        // kept.
        if (!w)
            return;
        // The number stored with the item is the account's ID, or 0 for the root, which stands for
        // all accounts.
        sKontoRoz = QString::number(w->data(0, Qt::UserRole).toInt());
        vPrzelicz();
    });
    connect(pgZakres, &QTabWidget::currentChanged, this, [this] { vPrzelicz(); });
    connect(calData, &QCalendarWidget::clicked, this, [this] { vPrzelicz(); });
    // Enter on a day the arrows reached takes it as a click does.
    connect(calData, &QCalendarWidget::activated, this, [this] { vPrzelicz(); });
    connect(actOdsetkiRzecz, &QAction::triggered, this, [this] { vPrzelicz(); });
    connect(rgWidok, &ui::RadioGroup::itemClicked, this, [this] {
        // The details are shown or hidden before the recalculation; the same choice also decides
        // the SUMA parameter.
        vPokazPodglad(bSzczegolowy());
        vPrzelicz();
    });
    // A second Ctrl+K must not open the panel again, because vPokazPanelDokumentu clears the
    // fields already typed.
    connect(actDokument, &QAction::triggered, this, [this] {
        if (isVisible() && !bPanelDokumentu())
            vPokazPanelDokumentu();
    });
    connect(actKod, &QAction::triggered, this, [this] {
        if (!bPanelDokumentu() || !dmKartoteka)
            return;
        // Set before the chooser opens, as the window may be activated again before the call
        // returns. 3 marks a document code, 4 an account.
        iKodPowrotu = 3;
        dmKartoteka->KodyDokModalne(this);
    });
    connect(actKonto, &QAction::triggered, this, [this] {
        if (!bPanelDokumentu() || !dmFinanse)
            return;
        iKodPowrotu = 4;
        // The text typed so far goes along to the chart of accounts.
        dmFinanse->vPlanKontTekst(this, QStringLiteral("NAZWA_WYSWIETLANA"), edtKonto->text());
    });
    connect(actOdsetkiDokWybor, &QAction::triggered, this, [this] {
        if (bPanelDokumentu())
            iUtworzDokument();
    });
    // Qt sends editingFinished also when the focus leaves an unchanged field. isModified() limits
    // the search to typed text, since setText() and clear() reset that flag. The -1 asks for a
    // search by text instead of by ID.
    connect(edtKod, &QLineEdit::editingFinished, this, [this] {
        if (edtKod->isModified() && bPanelDokumentu())
            vSzukajKodu(-1);
    });
    connect(edtKonto, &QLineEdit::editingFinished, this, [this] {
        if (edtKonto->isModified() && bPanelDokumentu())
            vSzukajKonta(-1);
    });
    // Esc closes the document panel first and only then the window.
    disconnect(actAnuluj, &QAction::triggered, nullptr, nullptr);
    // With the earlier connections of the signal removed, this handler alone decides what Esc
    // does, and one press never does both.
    connect(actAnuluj, &QAction::triggered, this, [this] {
        if (bPanelDokumentu())
            vUkryjPanelDokumentu();
        else
            close();
    });

    // The column names have to match those the procedure returns. ID and NUMER are in the grid but
    // hidden.
    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Konto"), 150},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 250},
                         {QStringLiteral("NUMER"), QStringLiteral("Numer"), 60, false},
                         {QStringLiteral("WN"), QStringLiteral("Kwota WN"), 80},
                         {QStringLiteral("MA"), QStringLiteral("Kwota MA"), 80},
                         {QStringLiteral("ODSETKI_WN"), QStringLiteral("Odsetki WN"), 80},
                         {QStringLiteral("ODSETKI_MA"), QStringLiteral("Odsetki MA"), 80},
                         {QStringLiteral("STOPA"), QStringLiteral("Stopa %"), 70},
                         {QStringLiteral("NUMER_RACH"), QStringLiteral("Numer rach"), 120},
                         {QStringLiteral("DATA_OD"), QStringLiteral("Data od"), 75},
                         {QStringLiteral("DATA_DO"), QStringLiteral("Data do"), 75},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płatności"), 75},
                         {QStringLiteral("DATA_ROZLICZENIA"), QStringLiteral("Data rozliczenia"), 75}});
    vPodgladEnterem(this);
    vUruchom();
    // Selecting the root here starts no recalculation: the tree's signals are blocked while it is
    // filled, and vPrzelicz ignores a window not yet visible.
    vWypelnijDrzewo();
}

TfrmOdsetkiWykaz::~TfrmOdsetkiWykaz()
{
    if (frmOdsetkiWykaz == this)
        frmOdsetkiWykaz = nullptr;
}

// The pointer tests let these three questions be asked before the controls exist; the answer is
// then no.
bool TfrmOdsetkiWykaz::bSzczegolowy() const { return rgWidok && rgWidok->itemIndex() == 1; }
bool TfrmOdsetkiWykaz::bPlanowane() const { return pgZakres && pgZakres->currentIndex() == 1; }
// isHidden() looks at the panel's own state. isVisible() would also say no whenever the whole
// window is hidden, and the panel would then pass for closed.
bool TfrmOdsetkiWykaz::bPanelDokumentu() const { return pnlDokument && !pnlDokument->isHidden(); }

QString TfrmOdsetkiWykaz::sWywolanie() const
{
    // The five names are bound in vUstawParametry; renaming or adding one here needs the same
    // change there.
    return QStringLiteral("SELECT * FROM JV_ODSETKI_WYKAZ(:KONTO,:ROZ,:DATA_1,:DATA_2,:SUMA)");
}

void TfrmOdsetkiWykaz::vUstawParametry()
{
    // A text that is no number reads as 0, the value that the tree's root carries.
    queData->paramByName(QStringLiteral("KONTO")).setAsInteger(sKontoRoz.toInt());
    // Planned interest for 15 June sends ROZ 0, that day as DATA_1 and a null DATA_2. The other
    // page sends ROZ 1 with both ends of its range.
    if (bPlanowane()) {
        queData->paramByName(QStringLiteral("ROZ")).setAsInteger(0);
        queData->paramByName(QStringLiteral("DATA_1")).setValue(dzien(calData->selectedDate()));
        // The parameter may still hold the end date of an earlier run, so it has to be cleared.
        queData->paramByName(QStringLiteral("DATA_2")).clear();
    } else {
        queData->paramByName(QStringLiteral("ROZ")).setAsInteger(1);
        queData->paramByName(QStringLiteral("DATA_1")).setValue(dzien(dtpDataOd->date()));
        queData->paramByName(QStringLiteral("DATA_2")).setValue(dzien(dtpDataDo->date()));
    }
    // The basic view asks for sums with 1, the detailed one for single entries with 0.
    queData->paramByName(QStringLiteral("SUMA")).setAsInteger(bSzczegolowy() ? 0 : 1);
}

void TfrmOdsetkiWykaz::vPrzelicz()
{
    // Signals that arrive while the window is being built stop here. So do changes made with the
    // panel open, which would otherwise replace the rows about to be posted.
    if (!isVisible() || bPanelDokumentu())
        return;
    vPrzebuduj();
}

void TfrmOdsetkiWykaz::vPoOtwarciu()
{
    if (!lblBrakStawek || !queData)
        return;
    // The count runs in the list's own transaction, so it sees the same rates as the list. If it
    // fails, the table is taken as not empty, and no warning appears on a mere read error.
    bool bPusta = false;
    try {
        auto s = TdmMain::sqlOtworz(queData->database(), queData->transaction(),
                                    QStringLiteral("SELECT COUNT(*) FROM JV_ODSETKI"), {}, false);
        bPusta = s && !s->eof() && s->field(0).asInteger() == 0;
    } catch (const std::exception &) {
        bPusta = false;
    }
    lblBrakStawek->setVisible(bPusta);
}

void TfrmOdsetkiWykaz::vPodglad()
{
    if (!rgWidok)
        return;
    // The index of the other view: the command switches back and forth between 0 and 1.
    const int iInny = bSzczegolowy() ? 0 : 1;
    if (bPanelDokumentu()) {
        // The view item follows, the list waits until the panel closes.
        rgWidok->showIndex(iInny);
        vPokazPodglad(iInny == 1);
        return;
    }
    // Everything else is left to the itemClicked handler, which shows or hides the details and
    // recalculates.
    rgWidok->setItemIndex(iInny);
}

void TfrmOdsetkiWykaz::vWypelnijDrzewo()
{
    // Without the blocker, clearing the tree and choosing the root at the end would each send
    // currentItemChanged.
    const QSignalBlocker cisza(treeKonta);
    treeKonta->clear();
    auto *korzen = new QTreeWidgetItem(treeKonta, {QStringLiteral("Wszystkie")});
    // The 0 stored here reaches the procedure as KONTO through sKontoRoz when the root is chosen.
    korzen->setData(0, Qt::UserRole, 0);
    if (dmMain) {
        // An error is reported but leaves the root and the accounts read so far, so the tree still
        // gets its current item below.
        try {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            // Only accounts flagged both as settlement and as synthetic accounts become branches;
            // each keeps its ID for the query.
            s.setSql(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT "
                                    "WHERE ROZRACHUNKOWE = 1 AND SYNTETYCZNE = 1"));
            for (s.execQuery(); !s.eof(); s.next()) {
                auto *w = new QTreeWidgetItem(korzen, {s.field(1).asString() + QStringLiteral("   ") + s.field(2).asString()});
                w->setData(0, Qt::UserRole, s.field(0).asInteger());
            }
            s.close();
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral(" Wystąpił błąd podczas próby otwarcia kont syntetyczno-rozrachunkowych \n")
                                      + TdmMain::sOpisBledu(e));
        }
    }
    treeKonta->expandAll();
    treeKonta->setCurrentItem(korzen);
}

void TfrmOdsetkiWykaz::vPokazPanelDokumentu()
{
    // Disabling both panels keeps the user from changing the rows, the filter or the sorting while
    // the document is being described. The left panel stays enabled, and vPrzelicz holds back its
    // changes.
    pnlClient->setEnabled(false);
    pnlTop->setEnabled(false);
    edtKod->clear();
    edtKonto->clear();
    edtOpis->clear();
    // Placed before it is shown, so that it does not appear in one spot and jump to another.
    vUstawPanel();
    pnlDokument->show();
    // The panel shares its parent with the areas it covers, so it has to be raised above them.
    pnlDokument->raise();
    edtKod->setFocus();
}

void TfrmOdsetkiWykaz::vUkryjPanelDokumentu()
{
    pnlDokument->hide();
    // Enabled before the focus is set, because a disabled grid would not take it.
    pnlClient->setEnabled(true);
    pnlTop->setEnabled(true);
    grdGrid->setFocus();
}

void TfrmOdsetkiWykaz::vUstawPanel()
{
    // The grid's corner is translated into the window's coordinates, which the panel's position
    // uses. With the grid's centre at (500, 400), the 520 by 150 panel goes to (240, 325).
    const QRect siatka(grdGrid->mapTo(this, QPoint(0, 0)), grdGrid->size());
    pnlDokument->move(siatka.center() - QPoint(pnlDokument->width() / 2, pnlDokument->height() / 2));
}

void TfrmOdsetkiWykaz::resizeEvent(QResizeEvent *event)
{
    TfrmZestawienieJV::resizeEvent(event);
    // A resize can come before the panel has been made. A hidden panel is moved as well.
    if (pnlDokument)
        vUstawPanel();
}

// Looks the code up by ID when iId is positive, as after the chooser, and otherwise by the text in
// the field. A hit fills the field and keeps the ID for the document; a miss opens the chooser.
void TfrmOdsetkiWykaz::vSzukajKodu(int iId)
{
    auto s = dmMain ? TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                         iId > 0 ? QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE ID = ?")
                                                 : QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK WHERE KOD = ?"),
                                         {iId > 0 ? QVariant(iId) : QVariant(edtKod->text())}, false)
                    : nullptr;
    // A row whose code is blank counts as not found.
    if (s && !s->eof() && !s->field(1).asString().trimmed().isEmpty()) {
        edtKod->setText(s->field(1).asString());
        // With the flag down, leaving the field does not start the same search again.
        edtKod->setModified(false);
        // The document is made from this ID, not from the text shown.
        iIDKoduDok = s->field(0).asInteger();
        return;
    }
    actKod->trigger();
}

// Works as vSzukajKodu does, but keeps no ID: iUtworzDokument looks the account up again by the
// text in the field.
void TfrmOdsetkiWykaz::vSzukajKonta(int iId)
{
    auto s = dmMain ? TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                         iId > 0 ? QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?")
                                                 : QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT "
                                                                  "WHERE NAZWA_WYSWIETLANA = ?"),
                                         {iId > 0 ? QVariant(iId) : QVariant(edtKonto->text())}, false)
                    : nullptr;
    if (s && !s->eof() && !s->field(0).asString().trimmed().isEmpty()) {
        edtKonto->setText(s->field(0).asString());
        edtKonto->setModified(false);
        return;
    }
    actKonto->trigger();
}

void TfrmOdsetkiWykaz::FormActivate()
{
    // The chooser leaves the picked ID in Tag. Without a positive one, as when nothing was picked,
    // the fields stay as they are.
    if (iKodPowrotu == 3 && Tag > 0)
        vSzukajKodu(Tag);
    else if (iKodPowrotu == 4 && Tag > 0)
        vSzukajKonta(Tag);
    // Cleared so that a later activation for another reason does not take the same Tag again.
    iKodPowrotu = 0;
    // The frame's own return from the filter chooser; the list is not reopened here.
    const bool bFiltr = iAktywacja == 100;
    if (bFiltr)
        btnFiltrOn->setIcon(QIcon());
    // The call names TfrmQZZest and not the direct base TfrmZestawienieJV, so a version defined
    // there would be passed over.
    TfrmQZZest::FormActivate();
}

// Returns the new document's ID, or -1 after any refusal or failure. The right, the code, the
// account and the rows are checked in that order, and nothing is written until all of them have
// passed.
int TfrmOdsetkiWykaz::iUtworzDokument()
{
    // Shows the message and gives back -1, so that each refusal below is a single return.
    auto blad = [this](const QString &sTekst) {
        ui::MessageBox::show(this, QStringLiteral("Dokument JV"), sTekst, ui::MessageBox::Icon::Error);
        return -1;
    };
    if (!dmMain || !dmFinanse)
        return -1;
    // Writing a document is adding: the view right alone does not let anyone post.
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return -1;
    fb::Database *db = queData->database();
    fb::Transaction *tr = queData->transaction();
    if (!db || !tr)
        return -1;
    // The code and the counter account as the database holds them, whatever the fields show.
    QString sKonto;
    {
        // The braces around the two lookups end both of them before the writing starts.
        auto kod = TdmMain::sqlOtworz(db, tr, QStringLiteral("SELECT ID FROM JV_KODY_DOK WHERE ID = ?"), {iIDKoduDok}, false);
        if (iIDKoduDok <= 0 || !kod || kod->eof())
            return blad(QStringLiteral("Wybierz rodzaj dokumentu z listy kodów dokumentów."));
        auto konto = TdmMain::sqlOtworz(db, tr,
                                        QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                        {edtKonto->text().trimmed()}, false);
        if (edtKonto->text().trimmed().isEmpty() || !konto || konto->eof())
            return blad(QStringLiteral("Wybierz konto przeciwstawne z planu kont."));
        // The name is taken from the table's row, so the document carries the account as stored
        // and not as typed.
        sKonto = konto->field(0).asString();
    }
    using Odsetki = odsetki::OdsetkiKonta;
    QList<Odsetki> wiersze;
    sys::Decimal sumaWn(0, 2), sumaMa(0, 2);
    if (queData->active()) {
        // The walk moves the query's current row. The position is kept and restored, and the
        // controls are disconnected meanwhile, so the grid does not scroll through every row.
        const int iWiersz = queData->recNo();
        queData->disableControls();
        for (queData->first(); !queData->eof(); queData->next()) {
            Odsetki o{queData->fieldByName(QStringLiteral("KONTO")).asString(),
                      queData->fieldByName(QStringLiteral("NUMER_RACH")).asString(),
                      queData->fieldByName(QStringLiteral("ODSETKI_WN")).asDecimal(),
                      queData->fieldByName(QStringLiteral("ODSETKI_MA")).asDecimal()};
            // A row is dropped only when both amounts are zero: 0.00 and 0.00 goes, 12.50 and 0.00
            // stays. The loop's header still moves on to the next row.
            if (o.wn.isZero() && o.ma.isZero())
                continue;
            sumaWn += o.wn;
            sumaMa += o.ma;
            wiersze << o;
        }
        queData->setRecNo(iWiersz);
        queData->enableControls();
    }
    // Tested before the panel is hidden, so with nothing to post the panel stays open with what
    // was typed. An error in the writing itself comes after the panel has closed.
    if (wiersze.isEmpty())
        return blad(QStringLiteral("Na liście nie ma naliczonych odsetek: dokument nie został utworzony."));
    vUkryjPanelDokumentu();
    // The document gets the program's date, not a date from the chosen range.
    const QDateTime data = dmMain->PobierzProgramData();
    const QString sDzien = QStringLiteral("Odsetki na dzień ...");
    int iDokument = -1;
    try {
        iDokument = odsetki::iDokumentOdsetek(db, tr, iIDKoduDok, edtOpis->text(), data, wiersze, sKonto, sDzien);
    } catch (const BladDekretu &e) {
        // An error of the posting rules brings its own text; other exceptions go through
        // sOpisBledu.
        return blad(QStringLiteral("Dokument nie został utworzony.\n\n") + e.tekst());
    } catch (const std::exception &e) {
        return blad(QStringLiteral("Dokument nie został utworzony.\n\n") + TdmMain::sOpisBledu(e));
    }
    ui::MessageBox::show(this, QStringLiteral("Dokument JV"), QStringLiteral("Został utwozony dokument w systemie JV"),
                         ui::MessageBox::Icon::Warning);
    return iDokument;
}

void TfrmOdsetkiWykaz::vDrukuj()
{
    if (!isVisible() || bPanelDokumentu() || !lstParametryWydruku)
        return;
    // The list is filled anew each time: the view flag, the title, the PARAMS_END mark, then the
    // sort order and the filter condition. The report gets them in this sequence, so a new
    // parameter belongs before the mark.
    lstParametryWydruku->clear();
    *lstParametryWydruku << (bSzczegolowy() ? QStringLiteral("1") : QStringLiteral("0"));
    // The planned page gives a title with one day, the other page a title with both ends of the
    // range; the detailed view adds its note to either.
    QString sTytul = bPlanowane() ? QStringLiteral("WYKAZ PLANOWANYCH ODSETEK NA DZIEŃ ") + sData(calData->selectedDate())
                                  : QStringLiteral("WYKAZ NALICZONYCH ODSETEK W OKRESIE ") + sData(dtpDataOd->date())
                                        + QStringLiteral(" DO ") + sData(dtpDataDo->date());
    if (bSzczegolowy())
        sTytul += QStringLiteral(" ( WIDOK SZCZEGÓŁOWY )");
    *lstParametryWydruku << sTytul << QStringLiteral("PARAMS_END");
    if (dmMain)
        dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    *lstParametryWydruku << m_filtr.sWarunek;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

void TfrmOdsetkiWykaz::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

void TfrmOdsetkiWykaz::vDrzewko()
{
    if (!isVisible())
        return;
    // The same command leads both ways: from the tree to the grid, and from anywhere else to the
    // tree.
    if (treeKonta->hasFocus())
        grdGrid->setFocus();
    else
        treeKonta->setFocus();
}

// --- launcher ----------------------------------------------------------------------------

void TdmFinanse::vOdsetkiWykazMDI(QObject *)
{
    // The right to view is asked before the window is built, because its constructor already reads
    // the database.
    if (!dmMain || !dmMain->bPrawoPodgladu(kKlasa))
        return;
    try {
        auto *okno = new TfrmOdsetkiWykaz;
        // The grid's settings are read under the class name before the window is shown, so it does
        // not change before the user's eyes.
        dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        // The frame exists only once the window has been placed in the main window, hence the test
        // after showing it.
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        // The message has no parent window, as the error may come from the constructor and leave
        // no window to own it.
        ui::showMessage(QStringLiteral("dmFinanse->vOdsetkiWykazMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
