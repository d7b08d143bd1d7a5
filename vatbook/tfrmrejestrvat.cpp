/*
 * Browses the invoices of one side, purchase or sales, by VAT period and register, with the lines
 * and totals of the current invoice below. A choice in the tree, register list or column titles
 * changes the filter or sort state, which vOdswiezFaktury builds into the shared statement before
 * reading it again; moving to another invoice re-reads only its lines. The statement belongs to
 * the data module and is addressed by line number, so the constructor saves the select line it
 * extends and closing puts it back. Invoices taken up for a register change are checked before the
 * window may close.
 */
#include "tfrmrejestrvat.h"
#include "listyvat.h"
#include "edycjafaktury.h"
#include "odczytvat.h"
#include "obliczenia.h"
#include "slownikvat.h"
#include "tdm.h"
#include "tfrmrejestrdane.h"
#include "tfrmrejestruzmiana.h"

#include "corelib/cdane.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmRejestrVatZak *frmRejestrVatZak = nullptr;
TfrmRejestrVatSprz *frmRejestrVatSprz = nullptr;

namespace {

// The invoice statement's lines: the select list's second line, the filter and the order.
constexpr int kLiniaKolumn = 1;
// These are zero-based positions in the statement kept by the data module, where each part has a
// line to itself. Moving a line there without changing these constants would overwrite the wrong
// part of the query.
constexpr int kLiniaWarunku = 5;
constexpr int kLiniaFiltru = 6;
constexpr int kLiniaPorzadku = 8;

// Describes one grid column. Field names are read as Latin-1 and titles as UTF-8, which the Polish
// letters in the titles need.
struct Kolumna {
    const char *pole;
    const char *tytul;
    int szerokosc;
};

} // namespace

// Builds the controls and connections first, then changes the closed statement, then fills the
// register list, and leaves the period tree to the end: selecting its node starts the first read,
// which needs all of these.
TfrmRejestrVat::TfrmRejestrVat(QWidget *owner, int rodzaj)
    : ui::MdiChild(rodzaj == 1 ? QStringLiteral("TfrmRejestrVatZak") : QStringLiteral("TfrmRejestrVatSprz"), owner), iRodzaj(rodzaj)
{
    m_lista.sSortuj = QStringLiteral("ID");
    const bool bZakup = iRodzaj == 1;
    setCaption(bZakup ? QStringLiteral("VAT_ Zakup") : QStringLiteral("VAT_Sprzedaż"));
    resize(900, 600);
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto *naglowek = new QLabel(bZakup ? QStringLiteral("Z A K U P") : QStringLiteral("SPRZEDAŻ"), this);
    QFont f = naglowek->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    naglowek->setFont(f);
    gora->addWidget(naglowek);
    gora->addSpacing(20);
    rgCzyWybranyRejestr = ui::named(new ui::RadioGroup(QString(), {QStringLiteral("Wszystkie rejestry"), QStringLiteral("Wybrany rejestr")}, 2, this),
                                    QStringLiteral("rgCzyWybranyRejestr"));
    rgCzyWybranyRejestr->showIndex(0);
    gora->addWidget(rgCzyWybranyRejestr);
    cmbRejestru = ui::named(new QComboBox(this), QStringLiteral("cmbRejestru"));
    cmbRejestru->setMinimumWidth(220);
    cmbRejestru->hide();
    gora->addWidget(cmbRejestru);
    gora->addStretch();
    auto *pnlClose = ui::named(new QWidget(this), QStringLiteral("pnlClose"));
    {
        auto *l = new QHBoxLayout(pnlClose);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Zamknięty m-c VAT"), pnlClose));
        lblClose = ui::named(new QLabel(pnlClose), QStringLiteral("lblClose"));
        QFont fz = lblClose->font();
        fz.setBold(true);
        lblClose->setFont(fz);
        l->addWidget(lblClose);
    }
    gora->addWidget(pnlClose);
    uklad->addLayout(gora);

    auto *podzial = new QSplitter(this);
    treeOkresy = ui::named(new QTreeWidget(podzial), QStringLiteral("treeOkresy"));
    treeOkresy->setHeaderHidden(true);
    auto *prawa = new QWidget(podzial);
    auto *uPrawa = new QVBoxLayout(prawa);
    uPrawa->setContentsMargins(0, 0, 0, 0);
    grdFaktury = ui::named(new ui::DBGrid(prawa), QStringLiteral("grdFaktury"));
    uPrawa->addWidget(grdFaktury, 3);
    auto *dol = new QHBoxLayout;
    auto *pozycje = new QVBoxLayout;
    pozycje->addWidget(new QLabel(QStringLiteral("Pozycje:"), prawa));
    grdRejestr = ui::named(new ui::DBGrid(prawa), QStringLiteral("grdRejestr"));
    pozycje->addWidget(grdRejestr);
    dol->addLayout(pozycje, 3);
    auto *pnlWartosci = ui::named(new QWidget(prawa), QStringLiteral("pnlWartosci"));
    {
        auto *l = new QFormLayout(pnlWartosci);
        auto kwota = [pnlWartosci](const char *nazwa) {
            auto *e = ui::named(new QLineEdit(pnlWartosci), QString::fromLatin1(nazwa));
            e->setEnabled(false);
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(130);
            return e;
        };
        edtNetto = kwota("edtNetto");
        edtVat = kwota("edtVat");
        edtBrutto = kwota("edtBrutto");
        l->addRow(QStringLiteral("Netto"), edtNetto);
        l->addRow(QStringLiteral("VAT"), edtVat);
        l->addRow(QStringLiteral("Brutto"), edtBrutto);
    }
    dol->addWidget(pnlWartosci, 0, Qt::AlignTop);
    uPrawa->addLayout(dol, 2);
    podzial->setStretchFactor(1, 4);
    podzial->setSizes({160, 740});
    uklad->addWidget(podzial, 1);

    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    {
        auto *l = new QHBoxLayout(pnlBottom);
        l->setContentsMargins(0, 0, 0, 0);
        btnModyfikujRejestr = ui::named(new QPushButton(QStringLiteral("Zmień rejestr VAT"), pnlBottom), QStringLiteral("btnModyfikujRejestr"));
        btnModyfikujRejestr->setToolTip(QStringLiteral("Zmień w fakturze Rejestr VAT"));
        btnModyfikuj = ui::named(new QPushButton(QStringLiteral("Zmień grupę pozycji"), pnlBottom), QStringLiteral("btnModyfikuj"));
        btnModyfikuj->setToolTip(QStringLiteral("Zmień opis Grupy pozycji w fakturze"));
        auto *btnHelp = ui::named(new QPushButton(QStringLiteral("Pomoc"), pnlBottom), QStringLiteral("btnHelp"));
        connect(btnHelp, &QPushButton::clicked, ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html")), &QAction::trigger);
        l->addWidget(btnModyfikujRejestr);
        l->addWidget(btnModyfikuj);
        l->addStretch();
        l->addWidget(btnHelp);
    }
    uklad->addWidget(pnlBottom);

    const std::vector<Kolumna> naglowki = {
        {"KOREKTA_CAL", "Kor.", 30},
        {"INNY_OKRES_VAT_CAL", " ", 20},
        {"NR_FAKTURY", "Nr faktury", 110},
        {"NR_WLASNY", "Nr własny", 70},
        {"KONTRAHENT_NAZWA", "Kontrahent", 170},
        {"DATA_WYSTAWIENIA", "Dat.wystaw.", 80},
        {bZakup ? "DATA_WPLYNIECIA" : "DATA_SPRZEDAZY", bZakup ? "Data.wpływu" : "Dat.sprzedaży", 80},
        {"REJESTR_OPIS", bZakup ? "Rejstr " : "Rejestr", 120},
        {"NETTO_REJ", "Netto", 90},
        {"VAT_REJ", "VAT", 80},
        {"BRUTTO_REJ", "Brutto", 90},
        {"KONTRAHENT_NIP", "NIP", 100},
    };
    for (const Kolumna &k : naglowki)
        grdFaktury->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    const std::vector<Kolumna> pozycjeKolumny = {
        {"ODLICZANIE", "Odlicz.", 50}, {"VAT_SYMBOL", "VAT %", 60}, {"CECHA1", "Cecha", 70}, {"NETTO", "Netto", 90},
        {"VAT", "VAT", 80},            {"BRUTTO", "Brutto", 90},   {"GRUPA_OPIS", "Grupa", 220},
    };
    for (const Kolumna &k : pozycjeKolumny)
        grdRejestr->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    grdFaktury->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRejestr->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFaktury->setDataSource(bZakup ? DM->dscFZ : DM->dscFS);
    grdRejestr->setDataSource(bZakup ? DM->dscRFZ : DM->dscRFS);
    grdFaktury->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdFaktury, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSortuj, QString());
    };
    grdRejestr->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdRejestr, p, r, k, stan, iKolumna, true, QStringLiteral("ID"), QStringLiteral("ID"), QString());
    };
    connect(grdFaktury, &ui::DBGrid::titleClicked, this, [this](int i) { vKliknietoTytul(grdFaktury->dataColumnAt(i).fieldName); });

    ZmienfakturzeRejestrVAT1 = new QAction(QStringLiteral("Zmień w fakturze Rejestr VAT"), grdFaktury);
    ZmienfakturzeRejestrVAT1->setObjectName(QStringLiteral("ZmienfakturzeRejestrVAT1"));
    grdFaktury->addAction(ZmienfakturzeRejestrVAT1);
    grdFaktury->setContextMenuPolicy(Qt::ActionsContextMenu);
    Zmiepozycj1 = new QAction(QStringLiteral("Zmień opis Grupy  pozycji"), grdRejestr);
    Zmiepozycj1->setObjectName(QStringLiteral("Zmiepozycj1"));
    // F2 works only while the focus is in the lines grid, so it does not act from the invoice
    // list.
    Zmiepozycj1->setShortcut(QKeySequence(Qt::Key_F2));
    Zmiepozycj1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdRejestr->addAction(Zmiepozycj1);
    grdRejestr->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ZmienfakturzeRejestrVAT1, &QAction::triggered, this, &TfrmRejestrVat::vZmienRejestr);
    connect(btnModyfikujRejestr, &QPushButton::clicked, this, &TfrmRejestrVat::vZmienRejestr);
    connect(grdFaktury, &QAbstractItemView::doubleClicked, this, &TfrmRejestrVat::vZmienRejestr);
    connect(Zmiepozycj1, &QAction::triggered, this, &TfrmRejestrVat::vZmienPozycje);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmRejestrVat::vZmienPozycje);
    connect(grdRejestr, &QAbstractItemView::doubleClicked, this, &TfrmRejestrVat::vZmienPozycje);
    auto *actZamknij = new QAction(this);
    actZamknij->setShortcut(QKeySequence(Qt::Key_Escape));
    actZamknij->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actZamknij);
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    // A null pole reports a change of the row or data as a whole, which needs other lines; a
    // change in one named field needs only the totals. bSzczegoly is false while the list is being
    // re-read or closed, so the lines are not read at each step of it.
    connect(bZakup ? DM->dscFZ : DM->dscFS, &fb::DataSource::dataChanged, this, [this](fb::Field *pole) {
        if (!pole && bSzczegoly)
            vLinie();
        vWartosci();
    });
    connect(rgCzyWybranyRejestr, &ui::RadioGroup::itemClicked, this, [this](int i) {
        // Index 1 asks for one register. std::max turns a combo with nothing selected into
        // position 0, and if the list is empty vWybierzRejestr finds that position out of range
        // and goes back to all registers.
        vWybierzRejestr(i == 1 ? std::max(0, cmbRejestru->currentIndex()) : -1);
    });
    connect(cmbRejestru, &QComboBox::activated, this, [this](int i) { vWybierzRejestr(i); });
    connect(treeOkresy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) { vOkresZmieniony(w); });

    DM->vWczytajParametry();
    lblClose->setText(DM->sOstatniOkresVat.isEmpty() ? QStringLiteral("brak") : DM->sOstatniOkresVat);
    // The register of each invoice and whether its VAT period is not its bookkeeping one come
    // with the invoices while this window shows them.
    fb::Query *q = faktury();
    // The dataset is closed before its text is changed, and the untouched line is kept for closing
    // and the destructor to restore.
    q->close();
    m_sPierwszaLinia = q->sql()[kLiniaKolumn];
    // IS DISTINCT FROM treats null as a comparable value: periods 5 and null give '*', two nulls
    // give an empty mark. The three added names must match the field names of the grid's columns.
    q->sql()[kLiniaKolumn] = m_sPierwszaLinia
                             + QStringLiteral(", IIF(COALESCE(a.KOREKTA, 0) <> 0, 'K', '') AS KOREKTA_CAL, "
                                              "IIF(a.ID_OKRESU_VAT IS DISTINCT FROM a.ID_OKRESU, '*', '') AS INNY_OKRES_VAT_CAL, "
                                              "(SELECT r.OPIS FROM RE_REJESTRY r WHERE r.ID = a.ID_REJESTRU) AS REJESTR_OPIS");
    q->sql()[kLiniaWarunku] = QStringLiteral("a.id >0 ");
    q->sql()[kLiniaPorzadku] = QStringLiteral("a.ID");
    sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU_VAT > 0");
    try {
        slownikvat::wypelnij(cmbRejestru, listyvat::rejestry(iRodzaj));
        // Keeps the identifiers in combo order, so vWybierzRejestr can use a combo position
        // directly as an index.
        for (int i = 0; i < cmbRejestru->count(); ++i)
            lstIdRejestrow << cmbRejestru->itemData(i).toInt();
        cmbRejestru->setCurrentIndex(cmbRejestru->count() > 0 ? 0 : -1);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    vBudujDrzewoOkresow();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmRejestrVat::~TfrmRejestrVat()
{
    // A window freed without closing still gives the invoice statement back.
    if (DM && faktury()->sql().size() > kLiniaKolumn && faktury()->sql()[kLiniaKolumn] != m_sPierwszaLinia) {
        // Reached only if the line still differs, so after a normal close the dataset is not
        // closed a second time. The test of DM covers a data module pointer that is already null.
        faktury()->close();
        faktury()->sql()[kLiniaKolumn] = m_sPierwszaLinia;
    }
}

TfrmRejestrVatZak::~TfrmRejestrVatZak()
{
    if (frmRejestrVatZak == this)
        frmRejestrVatZak = nullptr;
}

TfrmRejestrVatSprz::~TfrmRejestrVatSprz()
{
    if (frmRejestrVatSprz == this)
        frmRejestrVatSprz = nullptr;
}

fb::Query *TfrmRejestrVat::faktury() const
{
    return iRodzaj == 1 ? DM->queFZ : DM->queFS;
}

fb::Query *TfrmRejestrVat::linie() const
{
    return iRodzaj == 1 ? DM->queRFZ : DM->queRFS;
}

// Returns 0 for a closed or empty list and for a null ID; the editing methods take 0 or less as no
// invoice.
int TfrmRejestrVat::iFaktura() const
{
    fb::Query *q = faktury();
    if (!q->active() || q->isEmpty())
        return 0;
    const fb::Field &f = q->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

// The nodes are read inside a transaction supplied by odczyt. Selecting the period reported by the
// main data module is what then loads the invoices; if the tree has no node for it, they are not
// read here.
void TfrmRejestrVat::vBudujDrzewoOkresow()
{
    treeOkresy->clear();
    try {
        odczytvat::odczyt(dmMain->dbGlowna, [this](fb::Transaction *tr) { CTeksty::vDrzewoOkresow(treeOkresy, dmMain->dbGlowna, tr); });
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    vWybierzOkres(dmMain ? dmMain->PobierzOkresJV() : 0);
}

void TfrmRejestrVat::vWybierzOkres(int iOkres)
{
    QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(iOkres, treeOkresy);
    if (!w)
        return;
    // setCurrentItem emits nothing for the node that is already current, so the handler is called
    // directly; for another node the signal calls it.
    if (treeOkresy->currentItem() == w)
        vOkresZmieniony(w);
    else
        treeOkresy->setCurrentItem(w);
}

// Turns the picked node into the period filter and re-reads the list. Both forms of the filter
// start with "and", because the text follows the fixed condition on the statement line above it.
void TfrmRejestrVat::vOkresZmieniony(QTreeWidgetItem *wezel)
{
    if (!wezel)
        return;
    const int id = wezel->data(0, Qt::UserRole).toInt();
    if (id != 0) {
        QList<GrupaDrzewa> lista;
        TdmMain::vGrupyDrzewa(wezel, lista);
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU_VAT IN (") + TdmMain::sElementySQL(lista, id) + QLatin1Char(')');
    } else {
        // The root is the opening balance: every month of the year, never period 0.
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU_VAT > 0");
    }
    vOdswiezFaktury();
}

// Accepts any position: one outside the list, such as -1, means all registers. With identifiers 4
// and 9 in the list, position 1 sets iWybranyRejestr to 9 and position 2 sets it to 0, which adds
// no register filter.
void TfrmRejestrVat::vWybierzRejestr(int iPozycja)
{
    const bool bWybrany = iPozycja >= 0 && iPozycja < lstIdRejestrow.size();
    {
        // The blockers keep these settings from reaching the handlers that call this method, so
        // one choice causes one read.
        const QSignalBlocker b(rgCzyWybranyRejestr);
        rgCzyWybranyRejestr->showIndex(bWybrany ? 1 : 0);
    }
    cmbRejestru->setVisible(bWybrany);
    if (bWybrany) {
        const QSignalBlocker b(cmbRejestru);
        cmbRejestru->setCurrentIndex(iPozycja);
    }
    iWybranyRejestr = bWybrany ? lstIdRejestrow[iPozycja] : 0;
    vOdswiezFaktury();
}

// Maps a grid column to the expression to sort by, or to an empty text if the column cannot be
// sorted. NR_FAKTURY becomes a.NR_FAKTURY, KONTRAHENT_NAZWA becomes b.PELNA and REJESTR_OPIS gives
// nothing. The result goes into the statement as text, so only names listed here are let through.
QString TfrmRejestrVat::sWyrazenie(const QString &sPole) const
{
    if (sPole == QLatin1String("KONTRAHENT_NAZWA"))
        return QStringLiteral("b.PELNA");
    if (sPole == QLatin1String("KONTRAHENT_NIP"))
        return QStringLiteral("b.NIP");
    if (sPole == QLatin1String("KOREKTA_CAL"))
        return QStringLiteral("a.KOREKTA");
    static const QStringList kKolumny = {QStringLiteral("ID"),         QStringLiteral("NR_FAKTURY"), QStringLiteral("NR_WLASNY"),
                                         QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("DATA_WPLYNIECIA"),
                                         QStringLiteral("DATA_SPRZEDAZY"), QStringLiteral("NETTO_REJ"), QStringLiteral("VAT_REJ"),
                                         QStringLiteral("BRUTTO_REJ")};
    // The register and other-period marks order nothing; nor does a name the list lacks.
    return kKolumny.contains(sPole) ? QStringLiteral("a.") + sPole : QString();
}

// Rebuilds the filter and order lines and reads the list again, staying on the same invoice if it
// is still in the result. If the new statement fails, the previous text is put back and opened; if
// that fails too, the dataset stays closed and no invoice is current. The message reports the
// first error.
void TfrmRejestrVat::vOdswiezFaktury()
{
    fb::Query *q = faktury();
    // Taken before the close, since iFaktura gives 0 for a closed dataset.
    const int iId = iFaktura();
    const QStringList sPoprzednie = q->sql();
    bSzczegoly = false;
    try {
        q->close();
        // Built from the tree's and the combo's identifiers only.
        q->sql()[kLiniaFiltru] =
            sFiltrOkresu + (iWybranyRejestr > 0 ? QStringLiteral(" AND a.ID_REJESTRU = ") + QString::number(iWybranyRejestr) : QString());
        const QString sWyr = sWyrazenie(m_lista.sSortuj);
        // Equal sort values would leave the order of their rows open, so a.ID breaks the tie; it
        // is not repeated when it is the sort itself.
        q->sql()[kLiniaPorzadku] = m_lista.sPorzadek(sWyr.isEmpty() ? QStringLiteral("a.ID") : sWyr, false)
                                   + (sWyr == QLatin1String("a.ID") ? QString() : QStringLiteral(", a.ID"));
        q->open();
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        q->close();
        q->sql() = sPoprzednie;
        try {
            q->open();
        } catch (const std::exception &) {
        }
        ui::showMessage((iRodzaj == 1 ? QStringLiteral("frmFZ->actSQLExecute(...) \n\n") : QStringLiteral("frmFS->actSQLExecute(...) \n\n"))
                        + TdmMain::sOpisBledu(e));
    }
    // The signals did not read the lines during the re-read, so they are read once here, for the
    // row that is finally current.
    bSzczegoly = true;
    vLinie();
    vWartosci();
}

void TfrmRejestrVat::vKliknietoTytul(const QString &sPole)
{
    if (sWyrazenie(sPole).isEmpty())
        return;
    m_lista.okno = this;
    // The re-read builds the order from the sort column; a failed one puts the statement
    // back itself and says so.
    const bool bPosortowano = m_lista.bSortuj(
        sPole, [] { return std::optional<QString>(QString()); },
        [this] {
            // vOdswiezFaktury handles its own errors, and after one the old statement may be open
            // again, so an active dataset alone does not prove success. The message count has to
            // be unchanged as well.
            const int iKomunikatow = ui::MessageBox::shownCount();
            vOdswiezFaktury();
            return faktury()->active() && ui::MessageBox::shownCount() == iKomunikatow;
        });
    if (bPosortowano)
        m_lista.iZaznaczKolumne(grdFaktury, sPole);
}

void TfrmRejestrVat::vLinie()
{
    fb::Query *l = linie();
    try {
        // The new parameter takes effect with the next open, so the query is closed first; without
        // an invoice the parameter is 0.
        l->close();
        l->paramByName(QStringLiteral("ID_FAKTURY")).setValue(iFaktura());
        l->open();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
}

void TfrmRejestrVat::vWartosci()
{
    fb::Query *q = faktury();
    auto kwota = [q](const char *pole) {
        if (!q->active() || q->isEmpty())
            return QString();
        const fb::Field &f = q->fieldByName(QString::fromLatin1(pole));
        // A null amount stays blank, so it can be told from a stored zero, which is shown as 0.00.
        return f.isNull() ? QString() : sys::formatNumber(QStringLiteral("#0.00"), f.asDecimal());
    };
    edtNetto->setText(kwota("NETTO_REJ"));
    edtVat->setText(kwota("VAT_REJ"));
    edtBrutto->setText(kwota("BRUTTO_REJ"));
}

// The invoice is noted before the dialog opens, so it is checked at closing even if the change is
// then cancelled. The list is re-read afterwards, and with a register filter set a moved invoice
// drops out of it.
void TfrmRejestrVat::vZmienRejestr()
{
    const int id = iFaktura();
    if (id <= 0) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral(" Brak faktury ! Zmiana niemożliwa"));
        return;
    }
    if (!slownikvat::bPrawo(this, formClassName(), 1))
        return;
    // Every invoice moved is checked again when the window closes, however many there are.
    if (!lstZmienione.contains(id))
        lstZmienione << id;
    pnlBottom->hide();
    TfrmRejestruZmiana okno(this, iRodzaj, id);
    okno.exec();
    pnlBottom->show();
    bSzczegoly = false;
    vOdswiezFaktury();
}

void TfrmRejestrVat::vZmienPozycje()
{
    const int id = iFaktura();
    if (id <= 0) {
        ui::error(this, QStringLiteral("Błąd"),
                  iRodzaj == 1 ? QStringLiteral(" Brak faktury ! Zmiana niemożliwa") : QStringLiteral(" Brak faktury ! Zmiana niemozliwa"));
        return;
    }
    fb::Query *l = linie();
    if (!l->active() || l->isEmpty()) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral(" Brak pozycji VAT w fakturze ! Zmiana niemożliwa"));
        return;
    }
    if (!slownikvat::bPrawo(this, formClassName(), 1))
        return;
    const fb::Field &r = faktury()->fieldByName(QStringLiteral("ID_REJESTRU"));
    const int iPozycja = l->fieldByName(QStringLiteral("ID")).asInteger();
    pnlBottom->hide();
    {
        // The description, rate and amounts stay; the group and classification may change.
        TfrmRejestrDane okno(this, iRodzaj, iPozycja, id, r.isNull() ? 0 : r.asInteger(), false, 1);
        // The dialog is destroyed at the end of this block, and its connections with it, before
        // the lines are closed and read again.
        okno.exec();
    }
    // The invoice's own totals are recalculated here for sales only; a purchase keeps the totals
    // it has.
    if (iRodzaj == 2)
        vPrzeliczWartosci();
    pnlBottom->show();
    vLinie();
    l->locate(QStringLiteral("ID"), iPozycja);
}

// Adds up the lines and passes the sums on to be stored as the invoice's totals; an invoice
// without lines gives 0.00 for all three. The loop leaves the lines at their end, so the caller
// has to find its line again.
void TfrmRejestrVat::vPrzeliczWartosci()
{
    fb::Query *q = faktury();
    fb::Query *l = linie();
    if (!q->active() || q->isEmpty())
        return;
    try {
        sys::Decimal netto(0, 2), vat(0, 2), brutto(0, 2);
        auto kwota = [l](const char *pole) {
            const fb::Field &f = l->fieldByName(QString::fromLatin1(pole));
            return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal();
        };
        if (!l->active())
            vLinie();
        // Rounded to the grosz after every line, as the sales register adds them up.
        for (l->first(); !l->eof(); l->next()) {
            // Rounding each time can differ from rounding the final sum: two lines of 10.004 give
            // 10.00 and then 20.00, while 20.008 rounded once would be 20.01.
            netto = (netto + kwota("NETTO")).rescaled(2);
            vat = (vat + kwota("VAT")).rescaled(2);
            brutto = (brutto + kwota("BRUTTO")).rescaled(2);
        }
        if (!edycjafaktury::bZapiszWartosci(q, netto, vat, brutto))
            return;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano wartości rejestru faktury: ") + TdmMain::sOpisBledu(e));
    }
    vWartosci();
}

// Returns true when the query reports no line at odds with the type of the invoice's register. Its
// first row holds the invoice number and then the figure that must be 0; no row counts as
// agreement. A failed read returns false, so an invoice that could not be checked keeps the window
// open.
bool TfrmRejestrVat::bSprawdzTypRejestru(int iIdFaktury)
{
    try {
        // Read from the database, so an invoice the current filter hides is checked too.
        const QList<QStringList> w = listyvat::liniePozaTypemRejestru(iRodzaj == 1, iIdFaktury);
        const bool bZgodne = w.isEmpty() || w.first().value(1).toInt() == 0;
        const QString sNr = w.isEmpty() ? QString() : w.first().value(0);
        if (bZgodne)
            return true;
        ui::error(this, QStringLiteral("Uwaga"),
                  QStringLiteral(" Niezgodny TYP REJESTRU VAT z GRUPAMI rejestrów !!!\n Faktura :") + sNr
                      + QStringLiteral("\n\n Popraw rejestr w fakturze lub grupy rejestru w pozycjach."));
        return false;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
        return false;
    }
}

bool TfrmRejestrVat::canClose()
{
    // Stops at the first invoice that fails, so one attempt to close shows one message. The list
    // is not emptied, so the next attempt checks the invoices from the start.
    for (int id : std::as_const(lstZmienione))
        if (!bSprawdzTypRejestru(id))
            return false;
    return true;
}

void TfrmRejestrVat::closing()
{
    // Cleared first, because closing the invoices may signal a change, and the handler would then
    // open the lines again.
    bSzczegoly = false;
    linie()->close();
    fb::Query *q = faktury();
    q->close();
    // The next window extends the line it finds here, so leaving the added columns in place would
    // make it add them a second time.
    q->sql()[kLiniaKolumn] = m_sPierwszaLinia;
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
