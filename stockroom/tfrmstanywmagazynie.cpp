/*
 * Lists the current stock of a chosen warehouse for its open month, with sorting, a quick search,
 * printing and a way into an item's turnover. Choosing a warehouse goes through bZmienMagazyn,
 * which works out month and year from the closing date and then calls vWczytaj to read the list. A
 * title click or Shift with an arrow goes through vKliknietoTytul, which reorders the list by
 * reading it again. m_lista holds the sort and search columns, m_obsluga handles the typing and
 * keys, and iMagazyn, iMiesiac and iRok carry the current choice between the methods.
 */
#include "tfrmstanywmagazynie.h"

#include "tdmm.h"
#include "poleszukania.h"
#include "tfrmobrotyindeksu.h"
#include "wspolne.h"
#include "wydrukstanow.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

// Holds the latest window; the destructor clears it only if it still points to the window being
// destroyed.
TfrmStanyWMagazynieBezKM *frmStanyWMagazynie = nullptr;

TfrmStanyWMagazynieBezKM::TfrmStanyWMagazynieBezKM(QWidget *owner, bool bKontekst)
    : ui::MdiChild(QStringLiteral("TfrmStanyWMagazynieBezKM")), m_owner(owner)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // Both columns need a value before the first read at the end of the constructor, since
    // vWczytaj builds its ORDER BY from sSortuj.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("INDEKS_NAZWA");
    frmStanyWMagazynie = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Stany w magazynie"));
    cmbMagazyn = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyn"));
    cmbZakres = ui::named(new QComboBox(this), QStringLiteral("cmbZakres"));
    // The order of the two entries is part of the logic: vWczytaj turns index 1 into ZAKRES 1 and
    // any other index into 0. The list therefore starts without zero stocks.
    cmbZakres->addItems({QStringLiteral("Ze stanami zerowymi"), QStringLiteral("Bez stanów zerowych")});
    cmbZakres->setCurrentIndex(1);
    lblDataPrzetwarzania = ui::named(new QLabel(this), QStringLiteral("lblDataPrzetwarzania"));
    lblDataPrzetwarzania->setToolTip(QStringLiteral("Aktualna data przetwarzania "));
    queStany = new fb::Query(this);
    queStany->setObjectName(QStringLiteral("queProcStanuMagAsort"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queStany, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    dscStany = new fb::DataSource(this);
    dscStany->setDataSet(queStany);
    grdStany = ui::named(new ui::DBGrid(this), QStringLiteral("grdStany"));
    grdStany->setDataSource(dscStany);
    grdStany->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The field names do double duty: besides naming the data, a clicked column's name is put into
    // the ORDER BY of vWczytaj. A new column must therefore be one the procedure returns, or be
    // refused as JM_opis is.
    grdStany->setColumns({ui::GridColumn(QStringLiteral("INDEKS_SYMBOL"), QStringLiteral("Symbol Indeksu"), 110),
                          ui::GridColumn(QStringLiteral("INDEKS_NAZWA"), QStringLiteral("Nazwa indeksu"), 300),
                          ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilośc"), 100),
                          ui::GridColumn(QStringLiteral("JM_opis"), QStringLiteral("j.miary"), 50),
                          ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 90),
                          ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 110)});
    // The unit's column orders nothing; a title click empties the quick search.
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    // Focus goes back to the grid, so the keyboard works on the list again right after clearing.
    connect(btnCzysc, &QToolButton::clicked, this, [this] {
        m_obsluga.vCzysc();
        grdStany->setFocus();
    });
    m_obsluga.vPodlaczSiatke(grdStany, edtTekst, [this](ui::GridColumn *k) {
        // vWczytaj puts "s." before the sort column, but JM_opis is an alias from the joined unit
        // table, so a sort by it would not name a column of the procedure.
        if (k->fieldName == QLatin1String("JM_opis"))
            return;
        // The text typed so far belonged to the old column and would make no sense in the new one.
        m_obsluga.vCzysc();
        vKliknietoTytul(k->fieldName);
    }, CObslugaListy::Strzalka::NaSortowanej);
    m_obsluga.klawisze.enter = [this] { vObroty(); };
    // Shift with an arrow: the neighbouring column sorts ascending and is searched.
    m_obsluga.klawisze.kolumna = [this](const QString &) {
        // The new column is read from m_lista, not from the handler's argument, and is copied
        // before the search is cleared.
        const QString sNowa = m_lista.sSzukana;
        m_obsluga.vCzysc();
        if (sNowa == QLatin1String("JM_opis"))
            return;
        // With the sort column emptied, the new one can't be taken for a repeated click on the
        // same title.
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
    };
    // The search field's keys pass through this window's eventFilter, which offers them to the
    // list handler before the field sees them.
    edtTekst->installEventFilter(this);
    auto *actObroty = ui::namedAction(this, QStringLiteral("actObroty"), QStringLiteral("Obroty indeksu"), QKeySequence(Qt::Key_Return));
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actObroty, &QAction::triggered, this, [this] { vObroty(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(grdStany, &QAbstractItemView::doubleClicked, this, [this] { vObroty(); });
    auto *btnObroty = ui::named(new QPushButton(QStringLiteral("Obroty indeksu"), this), QStringLiteral("btnObroty"));
    btnObroty->setToolTip(QStringLiteral("Pokaż obroty indeksu"));
    auto *btnZamknij = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnZamknij"));
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { vDrukuj(); });
    connect(btnObroty, &QPushButton::clicked, actObroty, &QAction::trigger);
    connect(btnZamknij, &QPushButton::clicked, actZamknij, &QAction::trigger);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Wybierz magazyn:"), this));
    gora->addWidget(cmbMagazyn, 1);
    gora->addWidget(new QLabel(QStringLiteral("Data przetwarzania:"), this));
    gora->addWidget(lblDataPrzetwarzania);
    gora->addWidget(new QLabel(QStringLiteral("Zakres"), this));
    gora->addWidget(cmbZakres);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnObroty);
    dol->addWidget(btnZamknij);
    auto *szukaj = new QHBoxLayout;
    auto *lblSzukaj = new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this);
    lblSzukaj->setBuddy(edtTekst);
    szukaj->addWidget(lblSzukaj);
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    szukaj->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("PRZEGLĄDANIE AKTUALNYCH STANÓW"), this));
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(grdStany, 1);
    uklad->addLayout(dol);
    move(0, 0);
    resize(900, 600);

    // Warehouse ids and combo entries are added in step, so entry i of the combo belongs to
    // m_magazyny[i]. bZmienMagazyn relies on this; an entry added to one side alone would select
    // the wrong warehouse.
    if (dmMain)
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 "
                                                       "ORDER BY NR_MAGAZYNU"),
                                        {}, false))
            for (; !q->eof(); q->next()) {
                m_magazyny.push_back(q->field(0).asInteger());
                cmbMagazyn->addItem(q->field(1).asString() + QLatin1Char(' ') + q->field(2).asString());
            }
    int iWybor = 0;
    // Opened in context, the window starts on DMM's warehouse: with ids 3, 7, 9 and DMM at 7,
    // entry 1 is selected. An id that isn't in the list leaves the first entry.
    if (bKontekst && DMM)
        for (std::size_t i = 0; i < m_magazyny.size(); ++i)
            if (m_magazyny[i] == DMM->iIdMagazynu)
                iWybor = int(i);
    cmbMagazyn->setCurrentIndex(m_magazyny.empty() ? -1 : iWybor);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the
    // selection above reads nothing by itself. Closing waits for the event loop, so the window is
    // not closed inside its own combo's signal.
    connect(cmbMagazyn, &QComboBox::activated, this, [this] {
        if (!bZmienMagazyn())
            QTimer::singleShot(0, this, [this] { close(); });
    });
    connect(cmbZakres, &QComboBox::activated, this, [this] { vWczytaj(); });
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    // The first read is started by hand here. A refusal must not close the window while it is
    // still being constructed, hence the zero timer; with this as its context it is dropped if the
    // window goes first. With no warehouses the window stays open and empty.
    if (!m_magazyny.empty() && !bZmienMagazyn())
        QTimer::singleShot(0, this, [this] { close(); });
}

TfrmStanyWMagazynieBezKM::~TfrmStanyWMagazynieBezKM()
{
    if (frmStanyWMagazynie == this)
        frmStanyWMagazynie = nullptr;
}

// Takes over the warehouse selected in the combo and reads its list. False means the warehouse
// can't be shown with this database, and both callers then close the window. True does not promise
// rows: vWczytaj reports its own read errors and returns nothing.
bool TfrmStanyWMagazynieBezKM::bZmienMagazyn()
{
    const int i = cmbMagazyn->currentIndex();
    if (i < 0 || i >= int(m_magazyny.size()) || !dmMain || !DMM)
        return false;
    // Set before the year is checked, so after a refusal iMagazyn already names the new warehouse
    // while the grid still shows the old one; closing the window ends that state.
    iMagazyn = m_magazyny[std::size_t(i)];
    // Stays invalid when the closing date is null or no row is found, and goes to TDMM::zamkniecie
    // like that.
    QDateTime tZamkniecia;
    if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID = ?"), {iMagazyn}, false))
        if (!q->eof() && !q->field(0).isNull())
            tZamkniecia = q->field(0).asDateTime();
    const TDMM::Zamkniecie z = TDMM::zamkniecie(tZamkniecia, DMM->iRokBazy);
    // The month after the closing must lie in the database's year. If the database is for 2023 and
    // the current year comes out as 2024, the warehouse is refused with a message.
    if (!z.bWlasciwyRok || z.iRokBiezacy != DMM->iRokBazy) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Rok Bazy ") + QString::number(DMM->iRokBazy) + QStringLiteral("\nRok zamkniecia : ") +
                                 QString::number(z.iRokZamkniecia) +
                                 QStringLiteral("\nJesteś na BAZIE z innego roku\nWybierz BAZĘ z właściwym rokiem"));
        return false;
    }
    iMiesiac = z.iMcBiezacy;
    iRok = z.iRokBiezacy;
    // This text is also the date that vDrukuj passes to the print preview, so a change here shows
    // on paper too.
    lblDataPrzetwarzania->setText(sNazwaMiesiaca(iMiesiac, 'D', 3) + QStringLiteral("  ") + QString::number(iRok));
    vWczytaj();
    return true;
}

void TfrmStanyWMagazynieBezKM::vWczytaj()
{
    // Without a valid month the dates below could not be built, so nothing is read before a
    // warehouse has been accepted.
    if (iMiesiac < 1)
        return;
    const QDate od(iRok, iMiesiac, 1);
    // The sort column comes from the grid's fixed columns; texts in the Polish order, numbers as
    // numbers.
    const QString &sPole = m_lista.sSortuj;
    const bool bTekst = sPole == QLatin1String("INDEKS_SYMBOL") || sPole == QLatin1String("INDEKS_NAZWA");
    // A column name can't be passed as a query parameter, so the order goes into the SQL as text.
    const QString sPorzadek = m_lista.sPorzadek(QStringLiteral("s.") + sPole, bTekst);
    try {
        if (queStany->active())
            queStany->close();
        // Symbol and price follow the chosen column, so rows with equal values keep a steady order
        // between reads. The left join keeps a stock row whose unit is missing, with an empty
        // symbol.
        queStany->setSql({QStringLiteral("SELECT s.*, j.SYMBOL AS JM_opis FROM XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, -1, :ZAKRES) s "
                                         "LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY ORDER BY ") +
                          sPorzadek + QStringLiteral(", s.INDEKS_SYMBOL, s.CENA")});
        // The range runs from the first to the last day of the month, both at midnight. For
        // February 2024 that is 1 to 29 February, as daysInMonth knows leap years.
        queStany->paramByName(QStringLiteral("OD")).setValue(QDateTime(od, QTime(0, 0)));
        queStany->paramByName(QStringLiteral("DO")).setValue(QDateTime(QDate(iRok, iMiesiac, od.daysInMonth()), QTime(0, 0)));
        queStany->paramByName(QStringLiteral("MAG")).setValue(iMagazyn);
        queStany->paramByName(QStringLiteral("ZAKRES")).setValue(cmbZakres->currentIndex() == 1 ? 1 : 0);
        queStany->open();
        vMaskiMagazynu(queStany);
    } catch (const std::exception &e) {
        // The error ends here, so a failed read leaves the window open and another warehouse,
        // range or column can be tried.
        ui::showMessage(this, QStringLiteral("frmStanyWMagazynie->grdTitleClick() \n\n") + ui::failureText(e));
    }
}

// Lets m_lista decide the new order and read the list through vWczytaj. The window is handed over
// first, as m_lista.okno.
void TfrmStanyWMagazynieBezKM::vKliknietoTytul(const QString &sPole)
{
    m_lista.okno = this;
    // The quick search goes over the sort column.
    if (m_lista.bSortuj(sPole, [] { return std::optional<QString>(QString()); },
                        ui::ListCore::przeczytajBezKomunikatu([this] { vWczytaj(); })))
        m_lista.sSzukana = sPole;
}

void TfrmStanyWMagazynieBezKM::vObroty()
{
    // Besides needing a current row, this allows one turnover window at a time, whichever window
    // opened it.
    if (!queStany->active() || queStany->isEmpty() || frmObrotyIndeksu)
        return;
    // The turnover gets the same warehouse, month and year as the list. It also gets this window
    // as its owner, and the window is disabled meanwhile so that the list can't be changed
    // underneath.
    auto *o = new TfrmObrotyIndeksu(this, queStany->fieldByName(QStringLiteral("ID_INDEKSU")).asInteger(), iMagazyn, iMiesiac, iRok);
    setEnabled(false);
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Copies the open list for printing, in the order and range shown on screen. It moves the dataset
// that the grid uses, so afterwards the first row is the current one. A list that isn't open gives
// no rows.
std::vector<wydrukstanow::Wiersz> TfrmStanyWMagazynieBezKM::wiersze()
{
    std::vector<wydrukstanow::Wiersz> w;
    if (!queStany->active())
        return w;
    // A null number is printed as zero, so the print needs no case for missing values.
    const auto liczba = [this](const char *n) {
        const fb::Field &f = queStany->fieldByName(QLatin1String(n));
        return f.isNull() ? sys::Decimal() : f.asDecimal();
    };
    for (queStany->first(); !queStany->eof(); queStany->next())
        w.push_back({queStany->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString(),
                     queStany->fieldByName(QStringLiteral("INDEKS_NAZWA")).asString(),
                     queStany->fieldByName(QStringLiteral("JM_opis")).asString(), liczba("ILOSC"), liczba("CENA"), liczba("WARTOSC")});
    queStany->first();
    return w;
}

void TfrmStanyWMagazynieBezKM::vDrukuj()
{
    // The combo's text serves as the warehouse heading, with number and name as filled in by the
    // constructor.
    wydrukstanow::vPodglad(this, cmbMagazyn->currentText(), lblDataPrzetwarzania->text(), wiersze());
}

bool TfrmStanyWMagazynieBezKM::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Keys are handled only while the window is visible and enabled, so nothing reacts during
    // construction or while the turnover window has it disabled. The list handler is asked first;
    // the key table comes second and just for events of the search field.
    if (isVisible() && isEnabled()
        && (m_obsluga.bObsluz(obiekt, zdarzenie) || (obiekt == edtTekst && m_obsluga.klawisze.bObsluz(zdarzenie))))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmStanyWMagazynieBezKM::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain) {
        // The grid is saved while it still has its columns and data, before the tab is removed and
        // the query closed.
        oknaMain()->vZapiszGrid(grdStany, QStringLiteral("TfrmStanyWMagazynieBezKM"));
        oknaMain()->vRemoveWindowTab(this);
    }
    if (queStany->active())
        queStany->close();
}
