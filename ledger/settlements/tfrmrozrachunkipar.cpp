/*
 * Pairs settlement items of one account by hand, in two modes of one window. The list mode shows
 * the account's items from queDane; picking an unpaired one creates objRozrachunek, the engine for
 * that item, and switches to pairing mode, where quePodp supplies candidates and the engine
 * collects the prepared pairings. Only generating has the engine save them; cancelling throws the
 * engine away. The class name of the owner decides who ends the transaction: when TfrmDekretDane
 * opened the window, that is left to it, otherwise this window ends it itself. iLiczbaZmian tells
 * the owner whether anything changed, and bNiezapisane makes closing ask about work not yet saved.
 */
#include "tfrmrozrachunkipar.h"

#include "crozrachunekoper.h"
#include "tfrmwyborrozrachunekdata.h"

#include "corelib/cdane.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRozrachunkiPar *frmRozrachunkiPar = nullptr;

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");
// Base widths of the candidate columns, by column number, so they must stay in step with the
// headings of grsPodp. The sorted column is shown 20 wider, for example 100 instead of 80 for
// column 0, and goes back to the width given here when another is chosen.
const QList<int> kSzerokosciPodp{80, 100, 70, 70, 150, 50, 40, 40, 40, 500};

QString sKwota(const sys::Decimal &d) { return sys::formatNumber(kMaska, d); }
QString sKwotaDluga(const sys::Decimal &d) { return TdmFinanse::sKwotaSumy(d); }
// An invalid date gives an empty cell.
QString sDzien(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

// Builds an empty read-only grid in which one whole row is selected at a time; the width at index
// i goes to column i.
QTableWidget *siatka(QWidget *rodzic, const char *nazwa, const QStringList &naglowki, const QList<int> &szerokosci)
{
    auto *s = ui::named(new QTableWidget(0, naglowki.size(), rodzic), QLatin1String(nazwa));
    s->setHorizontalHeaderLabels(naglowki);
    s->setSelectionBehavior(QAbstractItemView::SelectRows);
    s->setSelectionMode(QAbstractItemView::SingleSelection);
    s->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->verticalHeader()->hide();
    for (int i = 0; i < szerokosci.size(); ++i)
        s->setColumnWidth(i, szerokosci[i]);
    return s;
}

// Puts a new item in the cell, and the grid owns it from then on. It replaces an item already
// there together with its extra data, so UserRole values and check marks must be set after this
// call.
void komorka(QTableWidget *s, int w, int k, const QString &t, bool prawo = false)
{
    auto *p = new QTableWidgetItem(t);
    p->setTextAlignment(prawo ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
    s->setItem(w, k, p);
}

} // namespace

// Builds both modes at once, loads the list, and may go straight into pairing. The dekret argument
// is used only for the owner TfrmDekretDane, to find the item of the posting being edited.
TfrmRozrachunkiPar::TfrmRozrachunkiPar(QWidget *owner, int konto, int dekret, const QDateTime &tData)
    : TfrmQZZest(owner, false, QStringLiteral("TfrmRozrachunkiPar")), frmWlasciciel(owner), iKonto(konto),
      iDekret(dekret), dtData(tData)
{
    frmRozrachunkiPar = this;
    // The candidates start out ordered by payment date, the field that vSortujPodpowiedzi ties to
    // column 0.
    m_podpowiedzi.sSortuj = QStringLiteral("DATA_PLATNOSCI");
    // Kept as text and compared with the exact name TfrmDekretDane in several methods, so renaming
    // that class, or deriving another from it, changes who ends the transaction.
    sKlasaWlasciciela = owner ? QString::fromLatin1(owner->metaObject()->className()) : QString();
    setMinimumSize(900, 600);
    setCaption(QStringLiteral("Parowanie rozrachunków na koncie "));
    tabTop->hide();
    pnlRadioGroup->hide();
    lblDrukuj->hide();
    btnDrukuj->hide();
    // The list reads in the shared tsnDek transaction. The candidates query and the saving use
    // queDane->transaction(), so they all work in the same one and see each other's changes.
    if (dmFinanse)
        queDane->setTransaction(dmFinanse->tsnDek);

    // List mode: the account, the settled choice and the list's actions at the left.
    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(2, 2, 2, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Konto"), pnlLeft));
    edtKonto = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtKonto"));
    edtKonto->setReadOnly(true);
    lewy->addWidget(edtKonto);
    lewy->addWidget(new QLabel(QStringLiteral("Nazwa"), pnlLeft));
    edtNazwa = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtNazwa"));
    edtNazwa->setReadOnly(true);
    lewy->addWidget(edtNazwa);
    rgRozliczony = ui::named(new TQZGrupaWyboru(pnlLeft), QStringLiteral("rgRozliczony"));
    // The order of these choices is the index into the conditions in vSQL: 0 settled, 1 open, 2
    // all. The list starts with the open items, the ones that can be paired.
    rgRozliczony->vUstawPozycje({QStringLiteral("Rozliczone"), QStringLiteral("Nierozliczone"), QStringLiteral("Wszystkie")}, 1);
    rgRozliczony->setItemIndex(1);
    lewy->addWidget(rgRozliczony);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    auto przycisk = [&](QWidget *rodzic, QAction *a, const char *nazwa, const char *etykieta, const QString &klawisz, int obraz) {
        return qz::przycisk(rodzic, a, QLatin1String(nazwa), QLatin1String(etykieta), klawisz, przyciski, obraz);
    };
    actPrzelicz = ui::namedAction(this, QStringLiteral("actPrzelicz"), QStringLiteral("Przelicz rozrachunki"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F3));
    actWyzeruj = ui::namedAction(this, QStringLiteral("actWyzeruj"), QStringLiteral("Wyzeruj rozrachunki"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+L takes a prepared pairing out here; the column list keeps only its menu item.
    actKolumny->setShortcut(QKeySequence());
    actOdswiez->setText(QStringLiteral("Odśwież dane"));
    // The window prints nothing: neither its key nor its menu item.
    actDrukuj->setVisible(false);
    actDrukuj->setEnabled(false);
    actWybierzParuj = actTemp1;
    actWybierzParuj->setText(QStringLiteral("Wybierz paruj"));
    actWybierzParuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    btnTemp1->show();
    lblTemp1->show();
    lblTemp1->setText(QStringLiteral("Ctrl+W"));
    btnParuj = btnTemp1;
    btnParuj->setToolTip(QStringLiteral("Ctrl+W - Wybierz paruj"));
    // The button shows its picture as the others do, not a bare caption.
    if (przyciski && przyciski->count() > 4) {
        actWybierzParuj->setIcon(przyciski->icon(4));
        btnParuj->setIcon(przyciski->icon(4));
        btnParuj->setIconSize(przyciski->pixmap(4).size());
        btnParuj->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    const QList<qz::PrzyciskKlawisza> lista{
        przycisk(pnlLeft, actOdswiez, "btnOdswiez", "lblOdswiez", QStringLiteral("F5"), 36),
        przycisk(pnlLeft, actPrzelicz, "btnPrzelicz", "lblPrzelicz", QStringLiteral("Ctrl+F3"), 48),
        przycisk(pnlLeft, actWyzeruj, "btnWyzeruj", "lblWyzeruj", QStringLiteral("Ctrl+Del"), 7)};
    // The indices follow the order of the entries in lista; moving an entry there without changing
    // these would mix up the buttons.
    btnOdswiez = lista[0].przycisk;
    btnPrzelicz = lista[1].przycisk;
    btnWyzeruj = lista[2].przycisk;
    lewy->addWidget(qz::pasekPrzyciskow(QStringLiteral("tlbToolbarLewy"), lista));
    // The item's own editing is not offered here: the key and its menu items do nothing.
    actEdycjaRoz = ui::namedAction(this, QStringLiteral("actEdycjaRoz"), QStringLiteral("Edycja rozrachunku"),
                                   QKeySequence(Qt::Key_F2));
    // The items' list in its frame.
    gbxRozrachunki = ui::named(new QGroupBox(QStringLiteral(" Powstałe i istniejące rozrachunki ")), QStringLiteral("gbxRozrachunki"));
    // The group box takes the grid's place in the splitter while the grid is still in it. Only
    // afterwards is the grid moved into the box; the other way round, indexOf would no longer find
    // it.
    splBottom->insertWidget(splBottom->indexOf(grdGrid), gbxRozrachunki);
    auto *ukladRozrachunki = new QVBoxLayout(gbxRozrachunki);
    ukladRozrachunki->setContentsMargins(2, 2, 2, 2);
    ukladRozrachunki->addWidget(grdGrid);
    // The list's pop-up menu: the item's editing and deleting, which do nothing here, then the
    // refresh, settling and reset as the buttons do, and the pick below them. Closing is Esc's.
    pmiUsun = new QAction(QStringLiteral("Usuń"), this);
    pmiUsun->setObjectName(QStringLiteral("pmiUsun"));
    if (ui::ImageList *popup = dmMain ? dmMain->PobierzPopUp() : nullptr; popup && !popup->icon(1).isNull())
        pmiUsun->setIcon(popup->icon(1));
    pmiTemp1->setText(actWybierzParuj->text());
    pmiTemp1->setVisible(true);
    // Takes these actions out of the menu so they can be put back in the order wanted here.
    for (QAction *a : {actAnuluj, actOdswiez, pmiTemp1})
        PopUp->removeAction(a);
    // Read after the removal, so it is an entry that stays. The new items go above it; in an empty
    // menu it is null, and Qt then appends them.
    QAction *pierwsza = PopUp->actions().value(0);
    PopUp->insertActions(pierwsza, {actEdycjaRoz, pmiUsun, actOdswiez, actPrzelicz, actWyzeruj});
    PopUp->insertSeparator(pierwsza);
    PopUp->insertAction(pierwsza, pmiTemp1);
    lewy->addStretch(1);
    pnlLeft->setMinimumWidth(230);
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    const qz::PrzyciskKlawisza zapisz = przycisk(pnlBottom, actZapisz, "btnZapisz", "lblZapisz", QStringLiteral("Ctrl+S"), 5);
    btnZapisz = zapisz.przycisk;
    QWidget *pasekZapisu = qz::pasekPrzyciskow(QStringLiteral("tlbMain"), {zapisz});
    pasekZapisu->setParent(pnlBottom);
    if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
        dol->insertWidget(1, pasekZapisu);

    // Pairing mode: the candidates and the engine's figures and prepared pairings below.
    pnlPodp = ui::named(new QWidget(pnlPodglad), QStringLiteral("pnlPodp"));
    auto *podp = new QVBoxLayout(pnlPodp);
    podp->setContentsMargins(2, 2, 2, 2);
    auto *gbxPodpLeft = ui::named(new QGroupBox(QStringLiteral(" Rozrachunki do rozliczenia "), pnlPodp), QStringLiteral("gbxPodpLeft"));
    auto *ukladPodp = new QVBoxLayout(gbxPodpLeft);
    grsPodp = siatka(gbxPodpLeft, "grsPodp",
                     {QStringLiteral("Data pł."), QStringLiteral("Nr rach."), QStringLiteral("Kwota "), QStringLiteral("Kwota par."),
                      QStringLiteral("Nr dokumentu"), QStringLiteral("LP"), QStringLiteral("Przec."), QStringLiteral("WN"),
                      QStringLiteral("MA"), QStringLiteral("Opis")},
                     kSzerokosciPodp);
    ukladPodp->addWidget(grsPodp);
    podp->addWidget(gbxPodpLeft, 1);
    auto *gbxWirtualne = ui::named(new QGroupBox(QStringLiteral(" Rozrachunki w trakcie rozliczania "), pnlPodp),
                                   QStringLiteral("gbxWirtualne"));
    auto *ukladWirt = new QVBoxLayout(gbxWirtualne);
    auto *panel5 = ui::named(new QWidget(gbxWirtualne), QStringLiteral("Panel5"));
    auto *figury = new QHBoxLayout(panel5);
    // Makes a captioned read-only amount. It starts at 0.00, the same text vWypelnijWirt writes
    // when no item is being paired.
    auto kwota = [&](const QString &opis, const char *nazwa) {
        figury->addWidget(new QLabel(opis, panel5));
        auto *e = ui::named(new QLineEdit(QStringLiteral("0.00"), panel5), QLatin1String(nazwa));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        figury->addWidget(e);
        return e;
    };
    edtKwota = kwota(QStringLiteral("Kwota WN"), "edtKwota");
    edtKwotaWyk = kwota(QStringLiteral("Wykorzystano"), "edtKwotaWyk");
    edtKwotaPoz = kwota(QStringLiteral("Pozostało"), "edtKwotaPoz");
    figury->addWidget(new QLabel(QStringLiteral("Strona "), panel5));
    lblStrona = ui::named(new QLabel(panel5), QStringLiteral("lblStrona"));
    figury->addWidget(lblStrona);
    figury->addWidget(new QLabel(QStringLiteral("Info"), panel5));
    lblInfo = ui::named(new QLabel(panel5), QStringLiteral("lblInfo"));
    figury->addWidget(lblInfo);
    figury->addWidget(new QLabel(QStringLiteral("Nr. rachunku"), panel5));
    lblRach = ui::named(new QLabel(panel5), QStringLiteral("lblRach"));
    figury->addWidget(lblRach);
    ukladWirt->addWidget(panel5);
    actPrzygotujRoz = ui::namedAction(this, QStringLiteral("actPrzygotujRoz"), QStringLiteral("Przygotuj rozrachunek"),
                                      QKeySequence(Qt::CTRL | Qt::Key_R));
    actCofnijRoz = ui::namedAction(this, QStringLiteral("actCofnijRoz"), QStringLiteral("Wyklucz rozrachunek"),
                                   QKeySequence(Qt::CTRL | Qt::Key_L), QStringLiteral("Cofnij rozrachunek"));
    actCzyscRoz = ui::namedAction(this, QStringLiteral("actCzyscRoz"), QString(), QKeySequence(Qt::CTRL | Qt::Key_U),
                                  QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actGenereujRoz = ui::namedAction(this, QStringLiteral("actGenereujRoz"), QStringLiteral("&Generuj rozrachunki"),
                                     QKeySequence(Qt::CTRL | Qt::Key_G));
    actAnulujRoz = ui::namedAction(this, QStringLiteral("actAnulujRoz"), QStringLiteral("&Anuluj rozrachunki"),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G));
    auto *przyciskiPar = new QHBoxLayout;
    // Each button with its key written beside it, as on the window's other buttons.
    auto tekstowy = [&](QAction *a, const char *nazwa, const QString &tekst, const QString &sKlawisz = QString()) {
        auto *b = ui::named(new QToolButton(gbxWirtualne), QLatin1String(nazwa));
        b->setDefaultAction(a);
        b->setText(tekst);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        przyciskiPar->addWidget(b);
        // The label is named after the button with the first three letters replaced: btnCofnijRoz
        // gives lblCofnijRoz.
        if (!sKlawisz.isEmpty())
            przyciskiPar->addWidget(ui::named(new QLabel(sKlawisz, gbxWirtualne), QStringLiteral("lbl") + QLatin1String(nazwa).mid(3)));
        return b;
    };
    btnPrzygotujRoz = tekstowy(actPrzygotujRoz, "btnPrzygotujRoz", QStringLiteral("R->"), QStringLiteral("Ctrl+R"));
    btnCofnijRoz = tekstowy(actCofnijRoz, "btnCofnijRoz", QStringLiteral(" <-L  "), QStringLiteral("Ctrl+L"));
    tekstowy(actCzyscRoz, "btnCzyscRoz", QStringLiteral("Ctrl+U"));
    przyciskiPar->addStretch(1);
    btnGenerujRoz = tekstowy(actGenereujRoz, "btnGenerujRoz", QStringLiteral("&Generuj rozrachunki"), QStringLiteral("Ctrl+G"));
    btnAnulujRoz = tekstowy(actAnulujRoz, "btnAnulujRoz", QStringLiteral("&Anuluj rozrachunki"), QStringLiteral("Shift+Ctrl+G"));
    ukladWirt->addLayout(przyciskiPar);
    grsWirt = siatka(gbxWirtualne, "grsWirt",
                     {QStringLiteral("Roz NR"), QStringLiteral("Dekret"), QStringLiteral("Strona"), QStringLiteral("Rach."),
                      QStringLiteral("Kwota"), QStringLiteral("Data pl."), QStringLiteral("Data oper."), QStringLiteral("Data roz."),
                      QStringLiteral("Opis"), QStringLiteral("Opis kontr.")},
                     {50, 50, 50, 100, 80, 80, 80, 80, 200, 200});
    // Hidden until there is a prepared pairing to show; vWypelnijWirt brings it up.
    grsWirt->hide();
    ukladWirt->addWidget(grsWirt, 1);
    podp->addWidget(gbxWirtualne, 1);
    auto *dolny = new QVBoxLayout(pnlPodglad);
    dolny->setContentsMargins(0, 0, 0, 0);
    dolny->addWidget(pnlPodp);
    // Both grids pass their key presses through eventFilter, which gives Enter and Delete their
    // meaning there.
    grsPodp->installEventFilter(this);
    grsWirt->installEventFilter(this);
    // The pairing grids' pop-up menu: over the prepared pairings it takes one out, over the
    // candidates it prepares one.
    auto *popPodp = ui::named(new QMenu(this), QStringLiteral("popPodp"));
    ui::keepAccessLetters(popPodp);
    auto *pmiOdswiezPodp = popPodp->addAction(QStringLiteral("Odśwież"));
    pmiOdswiezPodp->setObjectName(QStringLiteral("pmiOdswiezPodp"));
    // Reading the candidates again loses no prepared pairing, since the engine holds them and
    // their amounts are subtracted anew.
    connect(pmiOdswiezPodp, &QAction::triggered, this, [this] {
        if (bTrybParowania())
            vWypelnijPodpowiedzi();
    });
    popPodp->addAction(actPrzygotujRoz);
    popPodp->addAction(actCofnijRoz);
    popPodp->addAction(actGenereujRoz);
    popPodp->addAction(actAnulujRoz);
    popPodp->addAction(actEdycjaRoz);
    for (QTableWidget *siatkaPar : {grsPodp, grsWirt}) {
        siatkaPar->setContextMenuPolicy(Qt::CustomContextMenu);
        // The actions that do not fit the clicked grid are disabled only while the menu is open;
        // exec returns when it closes. They must be enabled again, because a disabled action also
        // loses its shortcut, and Ctrl+R and Ctrl+L would stop working.
        connect(siatkaPar, &QWidget::customContextMenuRequested, this, [this, siatkaPar, popPodp](const QPoint &p) {
            actPrzygotujRoz->setEnabled(siatkaPar != grsWirt);
            actCofnijRoz->setEnabled(siatkaPar == grsWirt);
            actEdycjaRoz->setEnabled(siatkaPar == grsWirt);
            popPodp->exec(siatkaPar->viewport()->mapToGlobal(p));
            actPrzygotujRoz->setEnabled(true);
            actCofnijRoz->setEnabled(true);
            actEdycjaRoz->setEnabled(true);
        });
    }
    // Tab leaves the candidates and the prepared pairings for the next control; the arrows
    // move between their cells.
    grsPodp->setTabKeyNavigation(false);
    grsWirt->setTabKeyNavigation(false);
    connect(grsPodp, &QTableWidget::cellDoubleClicked, this, [this] { vPrzygotujRoz(); });
    grsPodp->horizontalHeader()->setSectionsClickable(true);
    grsPodp->horizontalHeader()->setSortIndicatorShown(true);
    grsPodp->horizontalHeader()->setSortIndicator(iKolumnaPodpowiedzi, Qt::AscendingOrder);
    // The sorted column is widened by 20 to leave room for the sort mark beside its heading.
    grsPodp->setColumnWidth(iKolumnaPodpowiedzi, kSzerokosciPodp[iKolumnaPodpowiedzi] + 20);
    connect(grsPodp->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int k) { vSortujPodpowiedzi(k); });

    // The shortcuts of both modes exist all the time, so each handler checks the mode itself:
    // settling and resetting belong to the list, the next five to pairing.
    connect(actPrzelicz, &QAction::triggered, this, [this] { if (isVisible() && !bTrybParowania()) vPrzelicz(); });
    connect(actWyzeruj, &QAction::triggered, this, [this] { if (isVisible() && !bTrybParowania()) vWyzeruj(); });
    connect(actPrzygotujRoz, &QAction::triggered, this, [this] { if (bTrybParowania()) vPrzygotujRoz(); });
    connect(actCofnijRoz, &QAction::triggered, this, [this] { if (bTrybParowania()) vCofnijRoz(); });
    connect(actCzyscRoz, &QAction::triggered, this, [this] { if (bTrybParowania()) vCzyscRoz(); });
    connect(actGenereujRoz, &QAction::triggered, this, [this] { if (bTrybParowania()) vGenerujRoz(); });
    connect(actAnulujRoz, &QAction::triggered, this, [this] { if (bTrybParowania()) vAnulujRoz(); });
    connect(actZapisz, &QAction::triggered, this, [this] { if (isVisible()) vZapisz(); });
    // Esc cancels a pairing first; only in the list it closes the window.
    actAnuluj->disconnect(this);
    // Connected after the disconnect above, which drops the action's connections to this window
    // and would take this one too.
    connect(actAnuluj, &QAction::triggered, this, [this] {
        if (bTrybParowania())
            vAnulujRoz();
        else
            close();
    });
    // The index of the choice is read inside vSQL, so reading the list again is enough.
    connect(rgRozliczony, &TQZGrupaWyboru::kliknieto, this, [this] { if (isVisible()) vSQL(); });

    // The account.
    if (dmMain)
        if (std::unique_ptr<fb::Sql> k{dmMain->objUtworzTIBSQL(
                true, QStringLiteral("SELECT NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE ID=") + QString::number(iKonto))}) {
            if (!k->eof()) {
                edtKonto->setText(k->field(0).asString());
                edtNazwa->setText(k->field(1).asString());
                setCaption(QStringLiteral("Parowanie rozrachunków na koncie ") + edtKonto->text());
            }
        }
    // From the posting editor the window offers saving but no reset, as that transaction is not
    // its own; from elsewhere it is the other way round. vWyzeruj checks the owner again, since
    // its shortcut works without the button.
    const bool bEdytorDekretu = sKlasaWlasciciela == QLatin1String("TfrmDekretDane");
    btnWyzeruj->setVisible(!bEdytorDekretu);
    btnZapisz->setVisible(bEdytorDekretu);
    // A hidden button takes its key's label with it.
    for (const auto &[nazwa, widoczny] : {std::pair{"lblWyzeruj", !bEdytorDekretu}, std::pair{"lblZapisz", bEdytorDekretu}})
        if (auto *etykieta = findChild<QLabel *>(QLatin1String(nazwa)))
            etykieta->setVisible(widoczny);

    grdGrid->setColumns({{QStringLiteral("KLUCZ"), QStringLiteral("Klucz"), 60},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Nr dokumentu"), 120},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Nr. rach"), 80},
                         {QStringLiteral("RACH_PAR"), QStringLiteral("Rach. parowany"), 120},
                         {QStringLiteral("STRONA_WN"), QStringLiteral("WN"), 40},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 80},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 80},
                         {QStringLiteral("STRONA_MA"), QStringLiteral("MA"), 40},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data pł."), 75},
                         {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data oper."), 75},
                         {QStringLiteral("PAROWANY"), QStringLiteral("Parowany"), 60},
                         {QStringLiteral("DATA_ROZLICZENIA"), QStringLiteral("Data rozl."), 75},
                         {QStringLiteral("OPIS"), QStringLiteral("Opis"), 300},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść dekretu"), 800}});
    sPolaCheckbox = QStringLiteral("STRONA_WN,STRONA_MA,PAROWANY,");
    sSzukana = QStringLiteral("RACH_PAR");
    queDane->setSql({QStringLiteral("select a.*,c.numer_dok,b.nr_rach,b.LP,b.TRESC "),
                     QStringLiteral("from jv_rozrachunki a,jv_dekrety b,jv_dokumenty c"),
                     QStringLiteral("where (b.id=a.id_dekret and b.id_dokumentu = c.id) "),
                     QStringLiteral(" AND (ID_KONTO = :KONTO) "), QStringLiteral(" AND (a.KLUCZ=-1)"),
                     QStringLiteral(" ORDER BY RACH_PAR ASC ")});
    vTryb(false);
    vSQL();
    // Opened for a posting, the window goes straight to pairing that posting's item if it is in
    // the list and its KLUCZ is below 1. The list must already be read, since locate searches the
    // rows of queDane and vWybierzParuj takes the current one.
    if (bEdytorDekretu && iDekret > 0 && queDane->locate(QStringLiteral("ID_DEKRET"), iDekret) &&
        queDane->fieldByName(QStringLiteral("KLUCZ")).asInteger() < 1)
        vWybierzParuj();
    // Leaves 100 free in each direction but keeps the minimum size: a width of 1280 gives 1180,
    // and 950 gives 900.
    if (dmMain && dmMain->PobierzSzerokosc() > 0)
        resize(std::max(900, dmMain->PobierzSzerokosc() - 100), std::max(600, dmMain->PobierzWysokosc() - 100));
}

// The global pointer is cleared only if no later window has taken it over.
TfrmRozrachunkiPar::~TfrmRozrachunkiPar()
{
    if (frmRozrachunkiPar == this)
        frmRozrachunkiPar = nullptr;
}

// The mode is not stored: it is read from the visibility of the preview panel. Qt reports a child
// as not visible until its window is shown, so this is false during construction even after
// vTryb(true).
bool TfrmRozrachunkiPar::bTrybParowania() const { return pnlPodp && pnlPodglad->isVisible(); }

// Swaps the list controls for the pairing panel or back and moves the focus to match. When
// entering pairing, objRozrachunek must already exist, because the figures are filled from it
// here.
void TfrmRozrachunkiPar::vTryb(bool bParowanie)
{
    vPokazPodglad(bParowanie);
    grdGrid->setVisible(!bParowanie);
    grdGrid->setEnabled(!bParowanie);
    gbxRozrachunki->setVisible(!bParowanie);
    pnlLeft->setVisible(!bParowanie);
    pnlTop->setVisible(!bParowanie);
    // Picking an item is the list's: while one is paired its button and key label go.
    btnParuj->setVisible(!bParowanie);
    lblTemp1->setVisible(!bParowanie);
    if (bParowanie) {
        vWypelnijWirt();
        grsPodp->setFocus();
    } else {
        grdGrid->setFocus();
    }
}

// Reads the list again for the chosen settled state and returns to the row that was current. If
// that row no longer meets the condition, as an open item does after switching to settled ones, it
// is not found.
void TfrmRozrachunkiPar::vSQL()
{
    // Taken before the query is closed, as there is no current row afterwards; 0 means there was
    // none, and then nothing is searched for.
    const int iId = qz::iIDBiezacy(queDane, 0);
    QStringList &sql = queDane->sql();
    static const QStringList warunki{QStringLiteral(" AND (a.KLUCZ > 0) "), QStringLiteral(" AND (a.KLUCZ <= 0) "), QString()};
    // A positive KLUCZ marks a paired item, zero or less an open one. An index outside the list
    // falls back to the open items.
    sql[4] = warunki.value(rgRozliczony->itemIndex(), warunki[1]);
    queDane->disableControls();
    try {
        queDane->close();
        queDane->paramByName(QStringLiteral("KONTO")).setAsInteger(iKonto);
        queDane->open();
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(queDane, QString());
            dmMain->vPodstawMaskaTime(queDane);
        }
        if (iId > 0)
            queDane->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &) {
        // The list shows what it could read.
    }
    // Outside the try block, so the grid is connected again after a failed read as well.
    queDane->enableControls();
}

// Does nothing while pairing, so the list and its current row stay put under the item being
// paired.
void TfrmRozrachunkiPar::vOdswiez()
{
    if (!bTrybParowania())
        vSQL();
}

// Compares the user's right for this window with the level needed and shows the caller's text when
// it is too low. Pairing and settling ask for 1, resetting for 3, so a user with level 1 can pair
// but not reset.
bool TfrmRozrachunkiPar::bPrawo(int iPoziom, const QString &sTekst)
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmRozrachunkiPar")) >= iPoziom)
        return true;
    ui::error(this, QStringLiteral("Brak uprawnień"), sTekst);
    return false;
}

// Starts pairing the current row. It refuses an empty list, an item already paired and a user
// without the right, then builds the engine, switches the mode and loads the candidates, in that
// order, because both later steps read the engine.
void TfrmRozrachunkiPar::vWybierzParuj()
{
    if (!queDane->active() || queDane->isEmpty())
        return;
    if (queDane->fieldByName(QStringLiteral("KLUCZ")).asInteger() >= 1) {
        ui::warning(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Rozrachunek jest już sparowany!"));
        return;
    }
    if (!bPrawo(1, dmMain->sBrakDopisuEdycji))
        return;
    objRozrachunek = std::make_unique<CRozrachunekOper>(queDane, dmFinanse ? dmFinanse->updRozPar : nullptr,
                                                        dmMain->PobierzUzytkownik());
    // Without a positive id the engine has no item to work on, so the window stays in the list.
    if (objRozrachunek->iID <= 0)
        return;
    vTryb(true);
    vWypelnijPodpowiedzi();
}

// Loads the candidates for the picked item from JV_ROZRACHUNKI_PODPOWIEDZ. Row w of the grid and
// entry w of m_podpId describe the same candidate, so both are emptied and filled together. The
// query stays open afterwards, because vPrzygotujRoz goes back to its rows.
void TfrmRozrachunkiPar::vWypelnijPodpowiedzi()
{
    grsPodp->setRowCount(0);
    m_podpId.clear();
    if (!objRozrachunek)
        return;
    try {
        // Uses the connection and transaction of the list, so pairings written there but not yet
        // committed are taken into account.
        quePodp = std::make_unique<fb::Query>(queDane->database(), queDane->transaction());
        // The field is one of the sorting columns' own names, never typed text.
        quePodp->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PODPOWIEDZ(?, ?, -1) ORDER BY ")
                        + m_podpowiedzi.sPorzadek(m_podpowiedzi.sSortuj, false));
        // The parameters go by position: first the item's id, then its side as 1 for WN and 0 for
        // MA.
        quePodp->params()[0].setValue(objRozrachunek->iID);
        quePodp->params()[1].setValue(objRozrachunek->bStronaWn ? 1 : 0);
        quePodp->open();
        for (quePodp->first(); !quePodp->eof(); quePodp->next()) {
            auto t = [this](const char *p) {
                fb::Field *f = quePodp->findField(QLatin1String(p));
                return f && !f->isNull() ? f->asString() : QString();
            };
            const int w = grsPodp->rowCount();
            grsPodp->insertRow(w);
            const int id = quePodp->fieldByName(QStringLiteral("ID_ROZ")).asInteger();
            m_podpId << id;
            const sys::Decimal wartosc = quePodp->fieldByName(QStringLiteral("WARTOSC")).asDecimal().rescaled(2);
            fb::Field &platnosc = quePodp->fieldByName(QStringLiteral("DATA_PLATNOSCI"));
            komorka(grsPodp, w, 0, platnosc.isNull() ? QString() : sys::formatDateTime(dmMain->PobierzFormatDaty(), platnosc.asDateTime()));
            komorka(grsPodp, w, 1, t("RACHUNEK"));
            komorka(grsPodp, w, 2, sKwota(wartosc), true);
            // What is left of a candidate is its value less the amounts already prepared from it:
            // 500.00 with 200.00 prepared shows 300.00. Sorting or refreshing therefore keeps the
            // state of the pairing.
            const sys::Decimal doParowania = wartosc - objRozrachunek->dSumaPozycji(id);
            komorka(grsPodp, w, 3, sKwota(doParowania), true);
            // The exact amount is stored beside the text, and later calculations read it from here
            // rather than parse the formatted cell.
            grsPodp->item(w, 3)->setData(Qt::UserRole, QVariant::fromValue(doParowania));
            komorka(grsPodp, w, 4, t("NUMER_DOK"));
            komorka(grsPodp, w, 5, t("LP"));
            // "The other side" shows as a ticked box, not as a figure.
            komorka(grsPodp, w, 6, QString());
            if (t("STRONA_P").trimmed() == QLatin1String("1")) {
                QTableWidgetItem *przec = grsPodp->item(w, 6);
                przec->setData(Qt::CheckStateRole, Qt::Checked);
                // Without this a click would change the tick, though it only shows data.
                przec->setFlags(przec->flags() & ~Qt::ItemIsUserCheckable);
            }
            komorka(grsPodp, w, 7, t("STRONA_WN"));
            komorka(grsPodp, w, 8, t("STRONA_MA"));
            komorka(grsPodp, w, 9, t("OPIS"));
        }
    } catch (const std::exception &) {
        // The grid keeps what it could fill.
    }
    // Selects the first candidate, so a filled grid is ready for Enter.
    if (grsPodp->rowCount() > 0)
        grsPodp->selectRow(0);
}

// Orders the candidates by the clicked column through a new read of the query. Only columns found
// in kPola sort; the remaining amount in column 3, for one, is worked out in this window and is no
// field of the procedure.
void TfrmRozrachunkiPar::vSortujPodpowiedzi(int iKolumna)
{
    static const QHash<int, QString> kPola{{0, QStringLiteral("DATA_PLATNOSCI")}, {1, QStringLiteral("RACHUNEK")},
                                           {2, QStringLiteral("WARTOSC")},        {4, QStringLiteral("NUMER_DOK")},
                                           {5, QStringLiteral("LP")},             {9, QStringLiteral("OPIS")}};
    QHeaderView *naglowek = grsPodp->horizontalHeader();
    const QString sPole = kPola.value(iKolumna);
    if (sPole.isEmpty()) {
        // A column that does not sort leaves the order and its mark as they were.
        naglowek->setSortIndicator(iKolumnaPodpowiedzi, bPodpRosnaco() ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // Recorded before the read below, because vWypelnijPodpowiedzi takes its ORDER BY from
    // m_podpowiedzi.
    m_podpowiedzi.bKliknieto(sPole);
    // The old column gets its base width back while iKolumnaPodpowiedzi still names it. Going from
    // column 0 to column 5 sets column 0 from 100 to 80 and column 5 from 50 to 70; a second click
    // on the same column ends at the same width.
    grsPodp->setColumnWidth(iKolumnaPodpowiedzi, kSzerokosciPodp.value(iKolumnaPodpowiedzi));
    iKolumnaPodpowiedzi = iKolumna;
    grsPodp->setColumnWidth(iKolumna, kSzerokosciPodp.value(iKolumna) + 20);
    naglowek->setSortIndicator(iKolumna, bPodpRosnaco() ? Qt::AscendingOrder : Qt::DescendingOrder);
    vWypelnijPodpowiedzi();
}

// Redraws the figures and the prepared pairings wholly from the engine, so it must follow every
// change to it. Without an engine the amounts go to 0.00 and the grid is hidden.
void TfrmRozrachunkiPar::vWypelnijWirt()
{
    if (!objRozrachunek) {
        edtKwota->setText(QStringLiteral("0.00"));
        edtKwotaWyk->setText(QStringLiteral("0.00"));
        edtKwotaPoz->setText(QStringLiteral("0.00"));
        lblStrona->clear();
        lblInfo->clear();
        grsWirt->hide();
        return;
    }
    CRozrachunekOper &o = *objRozrachunek;
    edtKwota->setText(sKwotaDluga(o.dKwota));
    edtKwotaWyk->setText(sKwotaDluga(o.dWykorzystano));
    edtKwotaPoz->setText(sKwotaDluga(o.dPozostalo));
    lblStrona->setText(o.bStronaWn ? QStringLiteral("WN") : QStringLiteral("MA"));
    lblInfo->setText(o.sOpis);
    lblRach->setText(o.sRachPar);
    // Rows are rebuilt in the order of lstPozycje, so a row number is also the index of its
    // pairing; vCofnijRoz depends on that.
    grsWirt->setRowCount(0);
    for (const CRozrachunekPoz *p : o.lstPozycje) {
        const int w = grsWirt->rowCount();
        grsWirt->insertRow(w);
        komorka(grsWirt, w, 0, QString::number(p->iIDRoz));
        komorka(grsWirt, w, 1, QString::number(p->iIDDekret));
        komorka(grsWirt, w, 2, p->bStronaWn ? QStringLiteral("WN") : QStringLiteral("MA"));
        komorka(grsWirt, w, 3, p->sRachunek);
        komorka(grsWirt, w, 4, sKwota(p->dKwota), true);
        komorka(grsWirt, w, 5, sDzien(p->dtDataPlatnosci));
        komorka(grsWirt, w, 6, sDzien(p->dtDataOperacji));
        // The settling date shown is the later of the two operation dates: for 05-03-2024 and
        // 12-03-2024 it is 12-03-2024.
        komorka(grsWirt, w, 7, sDzien(qMax(p->dtDataOperacji, p->dtDataOperacjiPar)));
        komorka(grsWirt, w, 8, p->sOpis);
        komorka(grsWirt, w, 9, p->sOpisPar);
    }
    // Only shows the grid and does not hide it when the list is empty, so it does not vanish
    // during pairing.
    if (!o.lstPozycje.isEmpty())
        grsWirt->show();
}

// Prepares a pairing of the picked item with the current candidate for as much as both still
// allow. The engine records it, the candidate's remaining amount drops by the same value, and the
// figures are redrawn; saving is left to vGenerujRoz.
void TfrmRozrachunkiPar::vPrzygotujRoz()
{
    if (!objRozrachunek || !quePodp || grsPodp->rowCount() == 0 || grsPodp->currentRow() < 0)
        return;
    const int w = grsPodp->currentRow();
    const sys::Decimal c = grsPodp->item(w, 3)->data(Qt::UserRole).value<sys::Decimal>();
    const sys::Decimal r = objRozrachunek->dPozostalo;
    // Stops when the picked item is used up or the candidate has nothing left, so a pairing of
    // zero is not added.
    if (r <= sys::Decimal(0, 2) || c.isZero())
        return;
    // At most what remains of the picked item, with the candidate's sign.
    const sys::Decimal modulC = c.isNegative() ? -c : c;
    // With 300.00 remaining, a candidate of 500.00 gives 300.00 and keeps 200.00; one of -500.00
    // gives -300.00 and keeps -200.00; one of 120.00 is used whole and keeps 0.00.
    const sys::Decimal x = r < modulC ? (c.isNegative() ? -r : r) : c;
    // The engine is handed the query itself, so the query must stand on the candidate's row; the
    // filling loop left it at its end.
    if (!quePodp->locate(QStringLiteral("ID_ROZ"), m_podpId.value(w)))
        return;
    objRozrachunek->vDodajPozycje(quePodp.get(), x);
    const sys::Decimal reszta = c - x;
    grsPodp->item(w, 3)->setText(sKwota(reszta));
    // The text and the stored amount are changed together, as the next pairing starts from the
    // stored one.
    grsPodp->item(w, 3)->setData(Qt::UserRole, QVariant::fromValue(reszta));
    vWypelnijWirt();
}

// Takes the selected prepared pairing out of the engine and gives its amount back to the candidate
// it came from.
void TfrmRozrachunkiPar::vCofnijRoz()
{
    if (!objRozrachunek || grsWirt->rowCount() == 0)
        return;
    // With no current row the first pairing is taken.
    const int w = std::max(0, grsWirt->currentRow());
    const CRozrachunekPoz *p = objRozrachunek->lstPozycje.value(w);
    if (!p)
        return;
    // The amount is copied before the removal, after which p is not used again.
    const sys::Decimal x = p->dKwota;
    // Positions are numbered from 1 here, so grid row 0 is passed as 1. The result is the id of
    // the candidate's item; zero or less means there is nothing to give back.
    const int id = objRozrachunek->iUsunPozycje(w + 1);
    if (id <= 0)
        return;
    // The candidate may be absent from the grid; then only the prepared pairings are redrawn.
    const int wiersz = m_podpId.indexOf(id);
    if (wiersz >= 0) {
        // Adds the amount with its sign: 200.00 left and 300.00 taken out give 500.00, and -200.00
        // with -300.00 gives -500.00.
        const sys::Decimal nowa = grsPodp->item(wiersz, 3)->data(Qt::UserRole).value<sys::Decimal>() + x;
        grsPodp->item(wiersz, 3)->setText(sKwota(nowa));
        grsPodp->item(wiersz, 3)->setData(Qt::UserRole, QVariant::fromValue(nowa));
    }
    vWypelnijWirt();
    // Keeps the grid in place when its last pairing has just been removed, since vWypelnijWirt
    // shows it only for a list with entries.
    grsWirt->show();
}

// Drops all prepared pairings but stays with the same item. The engine is emptied first, because
// the candidates' remaining amounts are computed from what it holds; they then come back in full.
void TfrmRozrachunkiPar::vCzyscRoz()
{
    if (!objRozrachunek)
        return;
    objRozrachunek->vCzyscPozycje();
    vWypelnijPodpowiedzi();
    vWypelnijWirt();
}

// Has the engine save the prepared pairings, ends the transaction if it belongs to this window,
// and returns to a freshly read list. Saving may succeed in part: with 2 of 3 saved, the two are
// kept and a message gives both numbers.
void TfrmRozrachunkiPar::vGenerujRoz()
{
    if (!objRozrachunek || objRozrachunek->lstPozycje.isEmpty())
        return;
    // The count and, below, the error text are copied now, because the engine is gone before the
    // message is shown.
    const int iPrzygotowane = objRozrachunek->lstPozycje.size();
    const int iZapisane = objRozrachunek->iZapiszParowanie();
    const QString sBlad = objRozrachunek->sBlad;
    // Counts the saves that changed something, not the pairings in them; the owner only needs to
    // know whether the number is above zero.
    if (iZapisane > 0)
        ++iLiczbaZmian;
    // Under the posting editor the pairings stay in its open transaction, to be kept or dropped
    // with the posting.
    const bool bWlasnaTransakcja = sKlasaWlasciciela != QLatin1String("TfrmDekretDane");
    if (bWlasnaTransakcja && iZapisane > 0) {
        try {
            CJVAdmin::vZakonczRozrachunki(queDane->transaction(), true);
            // The same transaction also held any settling or reset made earlier in this window, so
            // nothing is left to ask about at closing.
            bNiezapisane = false;
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano parowań.\n\n") + TdmMain::sOpisBledu(e));
        }
    }
    objRozrachunek.reset();
    quePodp.reset();
    vTryb(false);
    vSQL();
    if (iZapisane < iPrzygotowane)
        ui::error(this, QStringLiteral("Błąd"),
                  QStringLiteral("Zapisano %1 z %2 parowań; pozostałe nie zostały zapisane.\n\n").arg(iZapisane).arg(iPrzygotowane) + sBlad);
}

// Leaves pairing without saving: the prepared pairings go with the engine. The engine is dropped
// before vWypelnijWirt, which then clears the figures instead of drawing the old ones.
void TfrmRozrachunkiPar::vAnulujRoz()
{
    objRozrachunek.reset();
    quePodp.reset();
    vWypelnijWirt();
    vTryb(false);
}

// Lets the administration object settle the whole account. A negative result is a failure with its
// text in sBladRozrachunkow; a positive one leaves changes in the open transaction, so
// bNiezapisane is set for closing to ask about.
void TfrmRozrachunkiPar::vPrzelicz()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !bPrawo(1, dmMain->sBrakDopisuEdycji))
        return;
    CJVAdmin *admin = dmFinanse->objAdmin;
    const int n = admin->iRozliczRozrachunki(queDane, iKonto, false, false, dmMain->PobierzUzytkownik(), dmMain->PobierzProgramData());
    if (n < 0) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie rozliczono rozrachunków.\n\n") + admin->sBladRozrachunkow);
        return;
    }
    if (n > 0)
        bNiezapisane = true;
    vSQL();
}

// Resets the account's pairings from a chosen day, or all of them, after confirmation. It is
// refused under the posting editor. The result stays in the open transaction until it is saved or
// dropped.
void TfrmRozrachunkiPar::vWyzeruj()
{
    if (sKlasaWlasciciela == QLatin1String("TfrmDekretDane")) {
        ui::error(this, QStringLiteral("Informacja."), sKomunikat);
        return;
    }
    if (!dmFinanse || !dmFinanse->objAdmin || !bPrawo(3, dmMain->sBrakUsuwania))
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Wyzerować parowania rozrachunków na tym koncie?")))
        return;
    // The dialog has three outcomes: no value means it was cancelled, an invalid date means no day
    // was given and everything is reset, and a valid date limits the reset. The second, stronger
    // question is asked only for the full reset.
    const std::optional<QDate> dzien = TfrmWyborRozrachunekData::wybierz(this, dmMain->PobierzProgramData().date());
    if (!dzien)
        return;
    if (!dzien->isValid() &&
        !ui::confirm(this, QStringLiteral("Potwierdzenie"),
                     QStringLiteral("Bez daty wszystkie parowania i podziały rozrachunków tego konta zostaną usunięte,\n"
                                    "a rozrachunki utworzone na nowo z dekretów. Kontynuować?")))
        return;
    CJVAdmin *admin = dmFinanse->objAdmin;
    // A chosen day is passed as its midnight, so 1 March 2024 becomes 2024-03-01 00:00; a null
    // moment stands for the reset without a day.
    const int n = admin->iGenerujRozrachunki(queDane, iKonto, dzien->isValid() ? QDateTime(*dzien, QTime(0, 0)) : QDateTime());
    if (n < 0) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie wyzerowano parowań rozrachunków.\n\n") + admin->sBladRozrachunkow);
        return;
    }
    // With zero entries generated nothing is marked as changed and the list is not read again, but
    // the message still appears.
    if (n > 0) {
        ++iLiczbaZmian;
        bNiezapisane = true;
        vSQL();
    }
    // Polish needs three noun forms after a number, as in 1 zapis, 3 zapisy and 5 zapisów, so all
    // three are given.
    ui::warning(this, QStringLiteral("Informacja."),
                QStringLiteral("Wygenerowano ") +
                    sys::countOf(n, QStringLiteral("zapis rozrachunkowy"), QStringLiteral("zapisy rozrachunkowe"), QStringLiteral("zapisów rozrachunkowych")) +
                    QLatin1Char('.'));
}

// Saves and closes. Under the posting editor it only tells the owner through Tag whether pairings
// changed; otherwise it ends the transaction first, and if that fails the window stays open so the
// user can try again.
void TfrmRozrachunkiPar::vZapisz()
{
    if (sKlasaWlasciciela == QLatin1String("TfrmDekretDane")) {
        if (frmWlasciciel)
            frmWlasciciel->setProperty("Tag", iLiczbaZmian > 0 ? 1 : 0);
    } else {
        try {
            CJVAdmin::vZakonczRozrachunki(queDane->transaction(), true);
            // Must be cleared before close(), or closing() would ask about changes already saved.
            bNiezapisane = false;
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano zmian rozrachunków.\n\n") + TdmMain::sOpisBledu(e));
            return;
        }
        if (iLiczbaZmian > 0 && frmWlasciciel)
            frmWlasciciel->setProperty("Tag", 1);
    }
    close();
}

// Runs on every way out, whether through vZapisz, Esc or the window's own close button.
void TfrmRozrachunkiPar::closing()
{
    // Settling and resets not yet saved are the user's to keep or to drop.
    if (bNiezapisane && sKlasaWlasciciela != QLatin1String("TfrmDekretDane")) {
        const bool bZapisz = ui::confirm(this, QStringLiteral("Potwierdzenie"),
                                         QStringLiteral("Zapisać zmiany rozrachunków wprowadzone w tym oknie?"));
        // Either answer ends the transaction, with the answer passed on as keep or drop. A failure
        // is reported but does not stop the closing.
        try {
            CJVAdmin::vZakonczRozrachunki(queDane->transaction(), bZapisz);
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
        }
        bNiezapisane = false;
    }
    // The owner is enabled again and told in Tag whether anything changed: 1 after at least one
    // counted change, otherwise 0.
    if (frmWlasciciel) {
        frmWlasciciel->setEnabled(true);
        frmWlasciciel->setProperty("Tag", iLiczbaZmian >= 1 ? 1 : 0);
    }
    // The engine and the candidates query are released before the base class closes, as the query
    // works on the connection and transaction of queDane.
    objRozrachunek.reset();
    quePodp.reset();
    TfrmQZZest::closing();
}

// Makes Enter on the candidates prepare a pairing and Delete on the prepared ones take one out.
// Returning true keeps the key from the grid, so it is not handled twice; other events go to the
// base class.
bool TfrmRozrachunkiPar::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if (obiekt == grsPodp && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            vPrzygotujRoz();
            return true;
        }
        if (obiekt == grsWirt && k->key() == Qt::Key_Delete) {
            vCofnijRoz();
            return true;
        }
    }
    return TfrmQZZest::eventFilter(obiekt, zdarzenie);
}
