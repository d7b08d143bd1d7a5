/*
 * Lets the user pick a purchase invoice for the current receipt and shows the receipts already
 * tied to an invoice. The picker keeps its state in three places: the period condition, the
 * incomplete-only switch and the sort and search columns of m_lista. Changing any of them ends in
 * bWczytaj, which builds the SQL anew from all three and tries to return to the same invoice.
 * Moving through the list refreshes the details panel, and a confirmed choice goes to the
 * poWyborze callback before the window closes. The receipts window is opened from the picker,
 * which stays disabled until that window's closing enables it again.
 */
#include "tfrmfzg.h"

#include "poleszukania.h"
#include "tdmm.h"
#include "zestawieniawybor.h"
#include "wspolne.h"

#include "corelib/cdane.h"
#include "corelib/session/teksty.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The columns of the invoice list and what orders the statement by each: the look-ups by their
// joined tables' columns, every other by the invoice's own column.
struct KolumnaFZ {
    // pole is the field name as the grid and the data set know it; wyrazenie is the SQL put into
    // ORDER BY, so its prefixes a, b and j must match the table aliases in bWczytaj.
    const char *pole, *wyrazenie;
    // Handed to sPorzadek with the expression, so that text columns can be ordered differently
    // from numbers and dates.
    bool bTekst;
};
// This table also decides what may be sorted at all: a grid column without an entry here ignores
// its title click. For KOREKTA_cal the entry orders by the stored a.KOREKTA, not by the letter
// shown in the cell.
constexpr KolumnaFZ kKolumnyFZ[] = {
    {"KOMPLET_PZ", "a.KOMPLET_PZ", false},          {"KOREKTA_cal", "a.KOREKTA", false},
    {"NR_FAKTURY", "a.NR_FAKTURY", true},
    {"NR_WLASNY", "a.NR_WLASNY", true},             {"NUMER_DOK_look", "j.NUMER_DOK", true},
    {"KONTRAHENT_NAZWA", "b.PELNA", true},          {"KONTRAHENT_NIP", "b.NIP", true},
    {"DATA_WYSTAWIENIA", "a.DATA_WYSTAWIENIA", false}, {"DATA_WPLYNIECIA", "a.DATA_WPLYNIECIA", false},
    {"NETTO_REJ", "a.NETTO_REJ", false},            {"VAT_REJ", "a.VAT_REJ", false},
    {"BRUTTO_REJ", "a.BRUTTO_REJ", false},          {"ID", "a.ID", false},
    {"DOKUMENT_WALUTOWY", "a.DOKUMENT_WALUTOWY", false}, {"AUTO_DEKRETACJA", "a.AUTO_DEKRETACJA", false},
    {"SPOSOB_ZAPLATY", "a.SPOSOB_ZAPLATY", true},   {"TERMIN_ZAPLATY", "a.TERMIN_ZAPLATY", false},
    {"DATA_DODANIA", "a.DATA_DODANIA", false},      {"DODAL", "a.DODAL", true},
    {"ZMIENIL", "a.ZMIENIL", true},                 {"DATA_ZMIANY", "a.DATA_ZMIANY", false},
    {"ID_DOKUMENTU_JV", "a.ID_DOKUMENTU_JV", false}, {"ID_PRZELEWU", "a.ID_PRZELEWU", false},
};

// The picture of an incomplete invoice: a red disc with a white mark.
QPixmap obrazNiekompletnej()
{
    // The disc fills the 14 by 14 picture bar half a pixel on each side. The mark is centred on x
    // = 7: a bar from y 2.5 to 8.5 and a dot from 10 to 12, both 2 wide.
    QPixmap obraz(14, 14);
    // A new pixmap holds undefined pixels, so the corners around the disc must be made transparent
    // before painting.
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 2.5, 2, 6));
    p.drawRect(QRectF(6, 10, 2, 2));
    return obraz;
}

// Reads a field of the given row by index, so painting needs no move of the current record, which
// would run afterScroll and rewrite the details. A field the data set lacks gives a null QVariant,
// which callers see as empty.
QVariant wartoscWiersza(const fb::DataSet &d, int iWiersz, const char *pole)
{
    const fb::Field *f = d.findField(QLatin1String(pole));
    return f ? d.valueAt(iWiersz, *f) : QVariant();
}

// Looks the field up by its exact name, case included. The result points into the constant table,
// so it stays valid; nullptr means an unknown column, which vKliknietoTytul ignores and bWczytaj
// replaces with NR_FAKTURY.
const KolumnaFZ *kolumnaFZ(const QString &sPole)
{
    for (const KolumnaFZ &k : kKolumnyFZ)
        if (sPole == QLatin1String(k.pole))
            return &k;
    return nullptr;
}

} // namespace

// Builds the window from the query outwards and ends with the first read. That read has to stay
// last, since it uses the grid, the details panel and the period tree. glowka may be null or some
// other widget: it becomes the owner form only if it is an MdiChild, while closing enables
// whatever was passed.
TfrmFZG::TfrmFZG(QWidget *glowka)
    : ui::MdiChild(QStringLiteral("TfrmFZG")), m_glowka(glowka)
{
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NR_FAKTURY");
    // Comma-separated field names. vRysuj passes them on for painting check boxes, and
    // vKliknietoTytul hides the search field when one of these columns is searched.
    m_lista.sPolaCheckbox = QStringLiteral("AUTO_DEKRETACJA,DOKUMENT_WALUTOWY");
    if (auto *o = qobject_cast<ui::MdiChild *>(glowka))
        setOwnerForm(o);
    setCaption(QStringLiteral("PZ->Faktury Zakupu"));
    // F1 and the help button ("F1 - pomoc"): the stockroom's help page.
    const ui::ActionButton pomoc = ui::helpButton(this, dmMain ? sesjaMain()->PobierzFiltry() : nullptr,
                                                  QStringLiteral("HTML/Magazyn.html"));
    // Creates a query with its data source, both owned by the window, and binds the query to the
    // session's main database and transaction. The source comes back through the pointer, the
    // query as the result.
    auto zapytanie = [this](const char *nazwa, fb::DataSource **zrodlo) {
        auto *q = new fb::Query(this);
        q->setObjectName(QLatin1String(nazwa));
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        *zrodlo = new fb::DataSource(this);
        (*zrodlo)->setDataSet(q);
        return q;
    };
    queFZ = zapytanie("queFZ", &dscFZ);
    grdFZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdFZ"));
    grdFZ->setDataSource(dscFZ);
    grdFZ->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::GridColumn korekta(QStringLiteral("KOREKTA_cal"), QStringLiteral("Kor."), 30);
    korekta.alignment = Qt::AlignHCenter;
    // The column needs a font of its own before the colour and style below can be set through it.
    korekta.font = ui::GridFont{};
    korekta.font->color = ui::wincolor::clRed;
    korekta.font->style = ui::fsBold;
    grdFZ->setColumns({ui::GridColumn(QStringLiteral("KOMPLET_PZ"), QStringLiteral("PZ"), 30), korekta,
                       ui::GridColumn(QStringLiteral("NR_FAKTURY"), QStringLiteral("Nr Faktury"), 110),
                       ui::GridColumn(QStringLiteral("NR_WLASNY"), QStringLiteral("Nr wlasny"), 90),
                       ui::GridColumn(QStringLiteral("NUMER_DOK_look"), QStringLiteral("Dok .JV"), 70),
                       ui::GridColumn(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent"), 180),
                       ui::GridColumn(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("NIP"), 100),
                       ui::GridColumn(QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("Data wystaw."), 90),
                       ui::GridColumn(QStringLiteral("DATA_WPLYNIECIA"), QStringLiteral("Data wpływu"), 90),
                       ui::GridColumn(QStringLiteral("DOKUMENT_WALUTOWY"), QStringLiteral("Walutowy"), 60),
                       ui::GridColumn(QStringLiteral("AUTO_DEKRETACJA"), QStringLiteral("Dekrety"), 60),
                       ui::GridColumn(QStringLiteral("NETTO_REJ"), QStringLiteral("Netto"), 90),
                       ui::GridColumn(QStringLiteral("VAT_REJ"), QStringLiteral("VAT"), 80),
                       ui::GridColumn(QStringLiteral("BRUTTO_REJ"), QStringLiteral("Brutto"), 90),
                       ui::GridColumn(QStringLiteral("SPOSOB_ZAPLATY"), QStringLiteral("Sposób zapłaty"), 60),
                       ui::GridColumn(QStringLiteral("TERMIN_ZAPLATY"), QStringLiteral("Termin zapłaty."), 90),
                       ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                       ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70),
                       ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                       ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90),
                       ui::GridColumn(QStringLiteral("ID_DOKUMENTU_JV"), QStringLiteral("Id dok. JV"), 60),
                       ui::GridColumn(QStringLiteral("ID_PRZELEWU"), QStringLiteral("Przelew"), 50),
                       ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50)});
    m_niekompletna = obrazNiekompletnej();
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    // Title clicks arrive with the column object; only its field name is passed on, as the sort
    // and search state is kept by name.
    m_obsluga.vPodlaczSiatke(grdFZ, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); });
    grdFZ->onDrawColumnCell = [this](QPainter &p, const QRect &r, int i, ui::GridColumn *k, const ui::GridDrawState &stan) {
        vRysuj(p, r, i, k, stan);
    };
    m_obsluga.klawisze.enter = [this] { vWybierz(); };
    m_obsluga.klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Shift with an arrow: the neighbouring column sorts ascending and is searched.
    m_obsluga.klawisze.kolumna = [this](const QString &) {
        // The column to use is read from m_lista.sSzukana, not from the argument. It is copied
        // first because vKliknietoTytul assigns to that same member. Clearing sSortuj keeps the
        // move from counting as a second click on the sorted column, which would turn the order
        // round.
        const QString sNowa = m_lista.sSzukana;
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
    };
    // Keys typed into the search field search as those typed into the list.
    edtTekst->installEventFilter(this);
    // Set before pnlRecord exists, which is why vOdswiezSzczegoly tests that pointer.
    queFZ->afterScroll = [this](fb::DataSet &) { vOdswiezSzczegoly(); };
    // The current invoice's details, read-only, beside the list.
    pnlRecord = ui::named(new QWidget(this), QStringLiteral("pnlRecord"));
    {
        auto *siatka = new QGridLayout(pnlRecord);
        siatka->setContentsMargins(0, 0, 0, 0);
        // Fields of the details panel with their captions. A field named here must also be
        // returned by the SELECT in bWczytaj, otherwise its label stays blank.
        const struct {
            const char *pole, *etykieta;
        } szczegoly[] = {{"NR_FAKTURY", "Nr faktury:"},     {"NR_WLASNY", "Nr własny:"},       {"NUMER_DOK_look", "Dok. JV:"},
                         {"KONTRAHENT_NAZWA", "Kontrahent:"}, {"KONTRAHENT_NIP", "NIP:"},        {"SPOSOB_ZAPLATY", "Sposób zapłaty:"},
                         {"DATA_WYSTAWIENIA", "Data wystawienia:"}, {"DATA_WPLYNIECIA", "Data wpływu:"},
                         {"TERMIN_ZAPLATY", "Termin zapłaty:"}, {"NETTO_REJ", "Netto:"},         {"VAT_REJ", "VAT:"},
                         {"BRUTTO_REJ", "Brutto:"}};
        // Three caption and value pairs to a row: for i = 4 the row is 4 / 3 = 1, the caption goes
        // to column (4 % 3) * 2 = 2 and the value to column 3.
        int i = 0;
        for (const auto &sz : szczegoly) {
            auto *wartosc = new QLabel(pnlRecord);
            wartosc->setObjectName(QStringLiteral("lbl_") + QLatin1String(sz.pole));
            wartosc->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // The map from field name to label is what vOdswiezSzczegoly fills and sSzczegol
            // reads.
            m_szczegoly.insert(QLatin1String(sz.pole), wartosc);
            siatka->addWidget(new QLabel(QString::fromUtf8(sz.etykieta), pnlRecord), i / 3, (i % 3) * 2);
            siatka->addWidget(wartosc, i / 3, (i % 3) * 2 + 1);
            ++i;
        }
        // The value columns 1, 3 and 5 share the spare width; the captions keep their own.
        siatka->setColumnStretch(1, 1);
        siatka->setColumnStretch(3, 1);
        siatka->setColumnStretch(5, 1);
    }
    btnSzczegoly = ui::named(new QToolButton(this), QStringLiteral("btnSzczegoly"));
    btnSzczegoly->setText(QStringLiteral("Szczegóły"));
    btnSzczegoly->setToolTip(QStringLiteral("Ukryj / pokaż szczegóły"));
    btnSzczegoly->setCheckable(true);
    btnSzczegoly->setChecked(true);
    connect(btnSzczegoly, &QToolButton::toggled, this, &TfrmFZG::vPokazSzczegoly);
    treeOkresy = ui::named(new QTreeWidget(this), QStringLiteral("treeOkresy"));
    treeOkresy->setHeaderHidden(true);
    treeOkresy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (dmMain) {
        try {
            CTeksty::vDrzewoOkresow(treeOkresy, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        } catch (const std::exception &) {
            // Without periods the list shows every period.
        }
    }
    // Starts on the node found for the current month, or for 0 when DMM is absent. If nothing is
    // found, no item is chosen here and the signal blocker is not needed.
    if (QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(DMM ? DMM->iMcBiezacy : 0, treeOkresy)) {
        const QSignalBlocker cisza(treeOkresy);
        treeOkresy->setCurrentItem(w);
    }
    // Connected only after the starting node is set, so building the tree reads no list; the
    // constructor's last call does the first read.
    connect(treeOkresy, &QTreeWidget::currentItemChanged, this, [this] { vWybierzOkres(); });
    spbNiekomplet = ui::named(new QPushButton(QStringLiteral("FZ"), this), QStringLiteral("spbNiekomplet"));
    spbNiekomplet->setToolTip(QStringLiteral("Faktury niekompletne/pokaż/ukryj"));
    connect(spbNiekomplet, &QPushButton::clicked, this, [this] { vPrzelaczNiekompletne(); });
    lblNiekomplet = ui::named(new QLabel(this), QStringLiteral("lblNiekomplet"));
    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10));
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(grdFZ, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });
    // The list's menu: its columns (the sort and search column stays shown) and a fresh read.
    auto *actKolumny = ui::namedAction(this, QStringLiteral("actKolumny"), QStringLiteral("Lista kolumn"),
                                       QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    auto *actOdswiez = ui::namedAction(this, QStringLiteral("actOdswiez"), QStringLiteral("Odśwież listę"), QKeySequence());
    connect(actOdswiez, &QAction::triggered, this, [this] { vOdswiez(); });
    auto *actPZ = ui::namedAction(this, QStringLiteral("actPZ"), QStringLiteral("PZ-tki przypisane do faktury"), QKeySequence());
    connect(actPZ, &QAction::triggered, this, [this] { vPokazPZ(); });
    grdFZ->addAction(actPZ);
    grdFZ->addAction(actKolumny);
    grdFZ->addAction(actOdswiez);
    grdFZ->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz (F10)"), this), QStringLiteral("btnWybierz"));
    auto *btnZamknij = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnZamknij"));
    // The buttons trigger the actions instead of calling the methods, so a click and its shortcut
    // key take the same path.
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    connect(btnZamknij, &QPushButton::clicked, actZamknij, &QAction::trigger);
    auto *gora = new QHBoxLayout;
    gora->addWidget(spbNiekomplet);
    gora->addWidget(lblNiekomplet, 1);
    gora->addWidget(btnSzczegoly);
    gora->addWidget(pomoc.button);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    auto *podzial = new QSplitter(Qt::Horizontal, this);
    podzial->addWidget(treeOkresy);
    podzial->addWidget(grdFZ);
    // When the window is resized the list takes the extra width and the tree keeps its own. The
    // starting sizes add up to the window's width: 165 + 585 = 750.
    podzial->setStretchFactor(0, 0);
    podzial->setStretchFactor(1, 1);
    podzial->setSizes({165, 585});
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnZamknij);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(pnlRecord);
    uklad->addWidget(podzial, 1);
    uklad->addLayout(dol);
    resize(750, 600);
    // Paired with vRemoveWindowTab in closing.
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    // Sets the period condition and reads the list, so m_sFiltrOkresu is filled before the first
    // SQL is built.
    vWybierzOkres();
}

TfrmFZG::~TfrmFZG() = default;

// Places the window on its first showing only; a later showing leaves it where the user moved it.
void TfrmFZG::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bUlozone) {
        m_bUlozone = true;
        // In the working area's top-left corner at its own size.
        zestawienia::vUlozWObszarze(this, QPoint(0, 0), QSize(750, 600));
    }
}

// Reads again with the period, switch and order as they stand. The text passed on is only the
// heading of a possible error message.
void TfrmFZG::vOdswiez()
{
    bWczytaj(QStringLiteral("frmFZG->actSQLExecute(...) \n\n"));
}

// The one place where the invoice list is read. It returns true once the query is open, and false
// after showing the error itself, headed by sBlad, so callers need not report it again. After a
// failure the query may be left closed, which is why the other methods test active() before they
// touch a field.
bool TfrmFZG::bWczytaj(const QString &sBlad)
{
    // The current invoice must be remembered before the query is closed. 0 stands for no row and
    // cannot clash with a listed one, as the SELECT takes only IDs above 0.
    const int iId = queFZ->active() && !queFZ->isEmpty() ? queFZ->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // The order comes from the list's own columns, never from typed text.
    const KolumnaFZ *k = kolumnaFZ(m_lista.sSortuj);
    // NR_FAKTURY is in the table, so k is not null when the ORDER BY is built, even if sSortuj is
    // empty or unknown.
    if (!k)
        k = kolumnaFZ(QStringLiteral("NR_FAKTURY"));
    try {
        if (queFZ->active())
            queFZ->close();
        // The parts are joined in order, and the opening WHERE a.ID > 0 lets each later condition
        // start with AND. With no period chosen and the switch on, it continues AND a.ID_OKRESU >
        // 0 AND a.KOMPLET_PZ = 0. The left joins keep invoices that have no contractor or JV
        // document. The final a.ID gives rows with equal sort values a fixed order.
        queFZ->setSql({QStringLiteral("SELECT a.*, CASE WHEN a.KOREKTA = 1 THEN 'K' ELSE ' ' END AS KOREKTA_cal, b.PELNA AS KONTRAHENT_NAZWA, b.NIP AS KONTRAHENT_NIP, "
                                      "b.KOD_JV AS KONTRAHENT_KOD_JV, j.NUMER_DOK AS NUMER_DOK_look FROM DOK_FZ a "
                                      "LEFT JOIN KL_KONTAKT b ON b.ID = a.ID_KONTRAHENTA "
                                      "LEFT JOIN JV_DOKUMENTY j ON j.ID = a.ID_DOKUMENTU_JV WHERE a.ID > 0"),
                       m_sFiltrOkresu,
                       bNiekompletne ? QStringLiteral(" AND a.KOMPLET_PZ = 0") : QString(),
                       QStringLiteral(" ORDER BY ") + m_lista.sPorzadek(QLatin1String(k->wyrazenie), k->bTekst)
                           + QStringLiteral(", a.ID")});
        queFZ->open();
        vMaskiMagazynu(queFZ);
        // If the remembered invoice falls outside the new conditions, it is not found and the list
        // simply does not return to it.
        if (iId > 0)
            queFZ->locate(QStringLiteral("ID"), iId);
        // Called directly as well as from afterScroll, so that an empty result also blanks the
        // labels.
        vOdswiezSzczegoly();
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, sBlad + ui::failureText(e));
        return false;
    }
}

// Sorts by the column and then makes it the searched one, for title clicks and for the Shift and
// arrow keys. The quick search text is dropped first, since it was typed for the previous column.
void TfrmFZG::vKliknietoTytul(const QString &sPole)
{
    // Only the list's own columns order it.
    if (!kolumnaFZ(sPole))
        return;
    m_obsluga.vCzysc();
    m_lista.okno = this;
    // The list is read in sSortuj's order; a read that fails says so itself.
    bool bKlik = true;
    // The sort core calls the last function to read the list. Its first read is reported as a
    // title click; any further read in the same sort carries the refresh heading, because bKlik is
    // cleared after the first.
    const bool bPosortowano = m_lista.bSortuj(
        sPole, [] { return std::optional<QString>(QString()); },
        [&] {
            const bool b = bWczytaj(bKlik ? QStringLiteral("frmFZG->grdTitleClick() \n\n")
                                          : QStringLiteral("frmFZG->actSQLExecute(...) \n\n"));
            bKlik = false;
            return b;
        });
    // Leaving here keeps the previous search column and the visibility of its field.
    if (!bPosortowano)
        return;
    m_lista.sSzukana = sPole;
    // Nothing is typed to find a check box: the search field hides while one is searched.
    edtTekst->setVisible(!TdmMain::bPoleCheckbox(m_lista.sPolaCheckbox, sPole));
    // Marks the new column and repaints the cells, so that the colours of the old sort and search
    // columns go too.
    ui::ListCore::iZaznaczKolumne(grdFZ, sPole);
    grdFZ->repaintCells();
}

// Clears the typed text before reading, and leaves the sort and search columns as they are.
void TfrmFZG::vCzyscSzukanie()
{
    m_obsluga.vCzysc();
    vOdswiez();
}

// Keys are handled here only while the window is visible and enabled, so nothing is searched or
// chosen while the receipts window holds it disabled. The list core looks at the event first; what
// it leaves from the search field goes to the same key handlers, and the rest to the base class.
bool TfrmFZG::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (isVisible() && isEnabled()
        && (m_obsluga.bObsluz(obiekt, zdarzenie) || (obiekt == edtTekst && m_obsluga.klawisze.bObsluz(zdarzenie))))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Turns the chosen tree node into an SQL condition and reads the list. The tree helpers gather the
// numbers for the node; a result of 5,6 would give AND a.ID_OKRESU IN (5,6). The condition keeps
// its leading space, as it is appended to the WHERE clause.
void TfrmFZG::vWybierzOkres()
{
    // The periods are the tree's own numbers, read from the database as integers.
    QTreeWidgetItem *w = treeOkresy->currentItem();
    // toInt gives 0 for missing or non-numeric data, so no item and a node without a number both
    // lead to the branch for all periods.
    const int iOkres = w ? w->data(0, Qt::UserRole).toInt() : 0;
    if (iOkres != 0) {
        QList<GrupaDrzewa> lista;
        TdmMain::vGrupyDrzewa(w, lista);
        m_sFiltrOkresu = QStringLiteral(" AND a.ID_OKRESU IN (") + TdmMain::sElementySQL(lista, iOkres) + QLatin1Char(')');
    } else {
        m_sFiltrOkresu = QStringLiteral(" AND a.ID_OKRESU > 0");
    }
    vOdswiez();
}

// Paints one cell. The completeness and correction columns are drawn here over a plain ground;
// other cells, and the cases those two leave out, go to dmMain->vKolory. Rows below 0 and an empty
// list take no special path, as there is no value to read.
void TfrmFZG::vRysuj(QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan)
{
    if (!dmMain || !k)
        return;
    const QString &sPole = k->fieldName;
    const bool bWiersz = queFZ->active() && !queFZ->isEmpty() && stan.row >= 0;
    // The field name is emptied on a copy of the column, so vKolory paints the background without
    // a value while the real column stays untouched. The sort mark is then drawn with the real
    // column.
    const auto tlo = [&] {
        // The cell's ground as the list paints it, then the sort column's title.
        ui::GridColumn puste = *k;
        puste.fieldName.clear();
        dmMain->vKolory(grdFZ, p, r, &puste, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana,
                        m_lista.sPolaCheckbox);
        dmMain->vRysujSort(grdFZ, k, iKolumna, m_lista.bRosnaco, m_lista.sSortuj);
    };
    if (bWiersz && sPole == QLatin1String("KOMPLET_PZ")) {
        // Blank for a complete invoice, the picture for an incomplete one.
        tlo();
        const QVariant v = wartoscWiersza(*queFZ, stan.row, "KOMPLET_PZ");
        // A null is left blank like a complete invoice; only a stored 0 gets the picture. The
        // offset is 14 / 2 - 1 = 6 because QRect::center rounds down: in a cell 20 wide starting
        // at 0 the centre is 9, the picture covers 3 to 16, and 3 pixels remain on each side.
        if (!v.isNull() && v.toInt() == 0)
            p.drawPixmap(r.center() - QPoint(m_niekompletna.width() / 2 - 1, m_niekompletna.height() / 2 - 1), m_niekompletna);
        return;
    }
    if (bWiersz && sPole == QLatin1String("KOREKTA_cal") && sPole != m_lista.sSzukana && !stan.selected && grdFZ->isEnabled()) {
        // A correction's mark in red; the marked row and the search column paint it as the list does.
        tlo();
        // The painter is shared with the cells drawn after this one, so its font and pen must be
        // put back.
        p.save();
        QFont f = grdFZ->font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(ui::toQColor(ui::wincolor::clRed));
        p.drawText(r, Qt::AlignCenter, wartoscWiersza(*queFZ, stan.row, "KOREKTA_cal").toString().trimmed());
        p.restore();
        return;
    }
    // A copy, so the addition below holds for this cell alone: the same column can show a box in
    // one row and a number in the next. The payment code is trimmed before it is compared with P,
    // so padding does not matter.
    QString sCheckbox = m_lista.sPolaCheckbox;
    // A transfer's payment shows its transfer as a box, any other the transfer's number.
    if (bWiersz && sPole == QLatin1String("ID_PRZELEWU")
        && wartoscWiersza(*queFZ, stan.row, "SPOSOB_ZAPLATY").toString().trimmed() == QLatin1String("P"))
        sCheckbox += QStringLiteral(",ID_PRZELEWU");
    dmMain->vKolory(grdFZ, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, sCheckbox);
}

// Opens the receipts of the current invoice and does nothing when there is none. The ID and number
// are read here and handed over, so the new window does not depend on this list's position.
void TfrmFZG::vPokazPZ()
{
    if (!queFZ->active() || queFZ->isEmpty())
        return;
    auto *okno = new TfrmXQPZ(this, queFZ->fieldByName(QStringLiteral("ID")).asInteger(),
                              queFZ->fieldByName(QStringLiteral("NR_FAKTURY")).asString());
    // Undone by TfrmXQPZ::closing, which makes the two calls a pair.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Serves both the button and direct calls, so the button is brought into line with the panel.
void TfrmFZG::vPokazSzczegoly(bool bPokaz)
{
    pnlRecord->setVisible(bPokaz);
    {
        // Without the blocker setChecked could emit toggled, which is connected to this very
        // method.
        const QSignalBlocker b(btnSzczegoly);
        btnSzczegoly->setChecked(bPokaz);
    }
    // The labels are not updated while the panel is hidden, so they may still belong to an earlier
    // row.
    if (bPokaz)
        vOdswiezSzczegoly();
}

// Fills each label from the current row, or empties it when there is no row or no such field.
void TfrmFZG::vOdswiezSzczegoly()
{
    // isVisibleTo asks whether the panel would show if the window did. isVisible would be false
    // during the constructor's read, and the labels would stay empty until the next refresh.
    if (!pnlRecord || !pnlRecord->isVisibleTo(this))
        return;
    const bool bWiersz = queFZ->active() && !queFZ->isEmpty();
    for (auto it = m_szczegoly.cbegin(); it != m_szczegoly.cend(); ++it) {
        const fb::Field *f = bWiersz ? queFZ->findField(it.key()) : nullptr;
        it.value()->setText(f ? TdmMain::sTekstKomorki(*f) : QString());
    }
}

// An unknown field gives a null label and so an empty text. With the panel hidden the text is that
// of the last refresh, not necessarily of the current row.
QString TfrmFZG::sSzczegol(const QString &sPole) const
{
    const QLabel *l = m_szczegoly.value(sPole);
    return l ? l->text() : QString();
}

// The switch is kept apart from the period condition, so it stays in force when another period is
// chosen.
void TfrmFZG::vPrzelaczNiekompletne()
{
    bNiekompletne = !bNiekompletne;
    lblNiekomplet->setText(bNiekompletne ? QStringLiteral("Faktury niekompletne") : QString());
    vOdswiez();
}

// Asks for confirmation and hands the invoice to poWyborze. The window closes on each path: after
// an empty list, after No, and after a callback that threw.
void TfrmFZG::vWybierz()
{
    if (!queFZ->active() || queFZ->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Pusty zbiór faktur !"), ui::MessageBox::Icon::Error);
        close();
        return;
    }
    // The receipt's number comes from the current row of DMM's query and is used only in the
    // question; without DMM it is left empty.
    const QString sNr = DMM ? DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asString() : QString();
    // The question is put before poWyborze is tested, so with no callback set a Yes just closes
    // the window.
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy PZ o numerze : ") + sNr + QStringLiteral(" \n przypisać do tej faktury ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            == ui::MessageBox::Button::Yes
        && poWyborze) {
        // An invoice without a contractor passes 0 as the contractor's ID. All three values must
        // be read before close(), since closing closes the query.
        const fb::Field &k = queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA"));
        try {
            poWyborze(queFZ->fieldByName(QStringLiteral("ID")).asInteger(), k.isNull() ? 0 : k.asInteger(),
                      queFZ->fieldByName(QStringLiteral("NR_FAKTURY")).asString());
        } catch (const std::exception &e) {
            ui::showMessage(this, ui::failureText(e));
        }
    }
    close();
}

// Gives control back to the widget the picker was opened for, then removes the tab and closes the
// query if a failed read has not already left it closed.
void TfrmFZG::closing()
{
    if (m_glowka)
        m_glowka->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (queFZ->active())
        queFZ->close();
}

// Loads the receipts once, in the constructor. A failed read is reported and the window still
// opens with its number in the caption, so it has to be closed by the user to free the picker.
TfrmXQPZ::TfrmXQPZ(TfrmFZG *picker, int iIdFaktury, const QString &sNrFaktury)
    : ui::MdiChild(QStringLiteral("TfrmXQPZ")), m_picker(picker)
{
    if (picker)
        setOwnerForm(picker);
    setCaption(QStringLiteral("PZ-tki do faktury : ") + sNrFaktury);
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    quePZ = new fb::Query(this);
    quePZ->setObjectName(QStringLiteral("quePZ"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(quePZ, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    dscPZ = new fb::DataSource(this);
    grdPZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdPZ"));
    grdPZ->setDataSource(dscPZ);
    grdPZ->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPZ->setColumns({ui::GridColumn(QStringLiteral("MAGAZYN_opis"), QStringLiteral("Mag."), 45),
                       ui::GridColumn(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr PZ"), 60),
                       ui::GridColumn(QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data PZ"), 90),
                       ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 90)});
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(grdPZ);
    resize(360, 220);
    try {
        // Takes only documents of kind 1 that carry this invoice's ID. The join is an inner one,
        // so a receipt whose warehouse is missing from KL_MAGAZYNY is not listed. MAGAZYN_opis
        // holds the warehouse's number.
        quePZ->setSql({QStringLiteral("select a.ID_KODU_DOK,a.NR_DOKUMENTU,a.ID_FAKTURY,a.ID_MAGAZYNU,a.DATA_DOKUMENTU,a.WARTOSC,"
                                      "b.ID,b.NR_MAGAZYNU as MAGAZYN_opis from XQ_DOKUMENTY a,KL_MAGAZYNY b"),
                       QStringLiteral(" where a.ID_KODU_DOK=1 AND a.ID_FAKTURY=:FAKTURA AND a.ID_MAGAZYNU=b.ID")});
        quePZ->paramByName(QStringLiteral("FAKTURA")).setValue(iIdFaktury);
        quePZ->open();
        vMaskiMagazynu(quePZ);
        // An invoice's few receipts, all of them in view.
        quePZ->fetchAll();
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
    // The grid's source is linked only now, after the rows are fetched, so the grid does not
    // follow the query while it loads.
    dscPZ->setDataSet(quePZ);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmXQPZ::~TfrmXQPZ() = default;

// The other half of TfrmFZG::vPokazPZ: without setEnabled(true) here the picker would stay
// disabled after this window is gone.
void TfrmXQPZ::closing()
{
    if (m_picker)
        m_picker->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (quePZ->active())
        quePZ->close();
}
