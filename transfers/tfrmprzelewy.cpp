/*
 * Shows the transfer orders as a sortable, searchable grid and lets the user add, change, mark,
 * issue, import and delete them. The rows live in DMP->quePrzelewy, a query shared through the
 * data module, so the grid, the record panel and the click handlers work on the same current
 * record. The filter flag and the sort order held by the window go through actSQLExecute, which
 * reopens the query and returns to the record that was current. The count and sum of marked orders
 * are read separately by vPrzeliczZaznaczone, which has to be called after a change to the marks
 * or amounts. The editor, import, realized and printout windows open as further MDI children while
 * this list is disabled, and the list refuses to close while one of them exists.
 */
#include "tfrmprzelewy.h"
#include "corelib/lists/cstanlisty.h"

#include "tfrmimportprzelewow.h"
#include "tdmp.h"
#include "tfrmprzelewydane.h"
#include "tfrmwystawprzelewy.h"
#include "tfrmzestawienia.h"
#include "tfrmzrealizowane.h"
#include "wystawianie.h"

#include "corelib/cdane.h"
#include "counterparties/tdmkontr.h"
#include "dictionaries/tdmkartoteka.h"

#include <sys/formats.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>
#include <ui/filedialog.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so a non-null value means that a list
// window exists.
TfrmPrzelewy *frmPrzelewy = nullptr;

namespace {

// The grid layout is loaded and saved under this name, so changing it would detach the window from
// the column layouts already stored.
const QString kKlasa = QStringLiteral("TfrmPrzelewy");

// One row of the constructor's column table. The field name is read as Latin-1 and the title as
// UTF-8, so Polish letters belong in the title only.
struct Kolumna {
    const char *pole, *tytul;
    int szerokosc;
};

// Two decimal places, for the record panel and for the total of marked orders alike.
QString sZl(const sys::Decimal &d)
{
    return sys::formatDecimal(d, 2);
}

// A null amount becomes zero with two decimals, so a caller can format the result without testing
// for null. Other values are brought to the same scale.
sys::Decimal kwota(const fb::Field &f)
{
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
}

// Auto-default is switched off because Qt would otherwise let such a button take the Enter key
// inside a dialog, and Enter in the grid is meant to open the order.
QPushButton *przycisk(QWidget *w, const char *nazwa, const QString &tekst)
{
    auto *b = ui::named(new QPushButton(tekst, w), QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    return b;
}

QToolButton *szybki(QWidget *w, const char *nazwa, const QString &tekst, const QString &podpowiedz)
{
    auto *b = ui::named(new QToolButton(w), QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The action is added to the widget itself as well as to the menu, because a shortcut with this
// context works only while the focus is in the widget holding the action or in one of its
// children. With a null menu the action is reachable by its key alone, and an empty key sequence
// gives a menu entry without a shortcut.
QAction *akcja(QWidget *w, QMenu *menu, const char *nazwa, const QString &tekst, const QKeySequence &klawisz)
{
    auto *a = new QAction(tekst, w);
    a->setObjectName(QString::fromLatin1(nazwa));
    a->setShortcut(klawisz);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(a);
    if (menu)
        menu->addAction(a);
    return a;
}

} // namespace

// Builds the controls first, then connects them, and reads the data last, so the first read
// already finds the grid, the labels and the sort order in place. DMP must exist by now, since its
// data source is bound to the grid here. bWybor matters at the end of the window's life: closing()
// then enables the owner form again.
TfrmPrzelewy::TfrmPrzelewy(QWidget *owner, bool bWybor)
    : ui::MdiChild(kKlasa, owner), m_bWybor(bWybor)
{
    setObjectName(QStringLiteral("frmPrzelewy"));
    // sSortuj is an SQL expression with its table alias, while sSzukana is the plain field name of
    // a grid column. The two describe the same column and have to be changed together, as
    // vKliknietoTytul does.
    m_lista.sSortuj = QStringLiteral("a.TERMIN_ZAPLATY");
    m_lista.sSzukana = QStringLiteral("TERMIN_ZAPLATY");
    setCaption(QStringLiteral("Przelewy "));
    resize(900, 600);
    frmPrzelewy = this;
    auto *uklad = new QVBoxLayout(this);

    auto *gora = new QHBoxLayout;
    btnDodaj = przycisk(this, "btnDodaj", QStringLiteral("Dodaj"));
    btnModyfikuj = przycisk(this, "btnModyfikuj", QStringLiteral("Modyfikuj"));
    btnUsun = przycisk(this, "btnUsun", QStringLiteral("Usuń"));
    btnZaznacz = przycisk(this, "btnZaznacz", QStringLiteral("Zaznacz/odznacz"));
    btnWystaw = przycisk(this, "btnWystaw", QStringLiteral("Wystaw przelewy"));
    for (QPushButton *b : {btnDodaj, btnModyfikuj, btnUsun, btnZaznacz, btnWystaw})
        gora->addWidget(b);
    gora->addSpacing(12);
    spbWszystkie = szybki(this, "spbWszystkie", QStringLiteral("Opłacone"), QStringLiteral("Pokaż / Ukryj faktury opłacone"));
    spbWszystkie->setCheckable(true);
    spbZrealizowane = szybki(this, "spbZrealizowane", QStringLiteral("Zrealizowane"), QStringLiteral("Pokaż przelewy zrealizowane"));
    spbKontrahenci = szybki(this, "spbKontrahenci", QStringLiteral("Kontrahenci"), QStringLiteral("Kartoteka kontrahentów"));
    spbBanki = szybki(this, "spbBanki", QStringLiteral("Banki firmy"), QStringLiteral("Dane o banku firmy"));
    spbImport = szybki(this, "spbImport", QStringLiteral("Import"), QStringLiteral("Importuj przelewy z innego systemu:"));
    spbWydruk = szybki(this, "spbWydruk", QStringLiteral("Wydruk"), QStringLiteral("Wydruk faktur nie opłaconych"));
    for (QToolButton *b : {spbWszystkie, spbZrealizowane, spbKontrahenci, spbBanki, spbImport, spbWydruk})
        gora->addWidget(b);
    gora->addStretch();
    // The help button at the right edge opens the page F1 opens.
    btnHelp = ui::helpButton(this, dmMain ? dmMain->PobierzFiltry() : nullptr, QStringLiteral("HTML/Przelewy.html")).button;
    btnHelp->setParent(this);
    gora->addWidget(btnHelp);
    uklad->addLayout(gora);

    grdPrzelewy = ui::named(new ui::DBGrid(this), QStringLiteral("grdPrzelewy"));
    // A column listed here sorts on a title click only if vKliknietoTytul knows its field as well.
    // KONTRAHENT_KONTO and INNA_KWOTA_cal are not known there, so clicking their titles changes
    // nothing.
    const Kolumna kolumny[] = {
        {"ZAZNACZ_cal", "   ", 40},          {"DATA_REALIZACJI", "Dt. realizacji", 80}, {"KOLEJNY", " ", 20},
        {"WPROWADZONY_cal", "  ", 24},       {"NR_FAKTURY", "Nr faktury", 110},         {"SYMBOL_NAZWA", "Symb.", 60},
        {"KONTRAHENT_NAZWA", "Kontrahent", 200}, {"TERMIN_ZAPLATY", "Termin zap.", 92}, {"WARTOSC", "Kwota przelewu", 95},
        {"INNA_KWOTA_cal", "   ", 30},       {"WARTOSC_CALA", "Kwota całkowita", 95},   {"WARTOSC_WYPLACONA", "Kwota wypłacona", 95},
        {"TRESC1", "Treść", 200},             {"KONTRAHENT_KONTO", "Konto kontrahenta", 240}, {"DATA_WYSTAWIENIA", "Dt. wystawienia", 80},
        {"DODAL", "Dodał", 60},              {"DATA_DODANIA", "Dt. dodania", 80},       {"ZMIENIL", "Zmienił", 60},
        {"DATA_ZMIANY", "Dt. zmiany", 80},   {"ID", "ID", 50},
        {"ID_KONTA_BANK", "ID konta", 50},
    };
    for (const Kolumna &k : kolumny)
        grdPrzelewy->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    // The list's colours with its search column; the mark and the other amount's arrow in red
    // bold.
    grdPrzelewy->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                           const ui::GridDrawState &stan) {
        if (!dmMain || !k)
            return;
        // Ordinary cells are left wholly to the shared painting in vKolory. These two columns get
        // their background from it and their text from the code below.
        const bool bZnak = k->fieldName == QLatin1String("ZAZNACZ_cal") || k->fieldName == QLatin1String("INNA_KWOTA_cal");
        if (!bZnak) {
            dmMain->vKolory(grdPrzelewy, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSzukana, m_lista.sSzukana, QString());
            return;
        }
        // Works on a copy, so that clearing the field name does not touch the grid's own column.
        // vKolory then paints a column without a field, and the sign is drawn over it afterwards.
        ui::GridColumn tlo(*k);
        tlo.fieldName.clear();
        dmMain->vKolory(grdPrzelewy, p, r, &tlo, stan, iKolumna, m_lista.bRosnaco, m_lista.sSzukana, m_lista.sSzukana, QString());
        QString tekst;
        fb::DataSet *d = grdPrzelewy->dataSet();
        // The value is fetched for the row being painted, which is usually not the current record.
        // Without a data set or a matching field the text stays empty.
        if (fb::Field *f = d ? d->findField(k->fieldName) : nullptr)
            d->visitRow(stan.row, [&] { tekst = f->asString(); });
        QFont czcionka = grdPrzelewy->font();
        czcionka.setBold(true);
        p.setFont(czcionka);
        // Grey for a disabled grid wins over white for a selected row, and white wins over red.
        // The grid is disabled whenever the list waits for a window opened from it.
        p.setPen(!grdPrzelewy->isEnabled() ? QColor(Qt::gray) : stan.selected ? QColor(Qt::white) : QColor(Qt::red));
        p.drawText(r.adjusted(2, 0, -2, 0), int(Qt::AlignVCenter | Qt::AlignLeft), tekst);
    };
    grdPrzelewy->setDataSource(DMP->dscPrzelewy);

    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    edtTekst = ui::named(new QLineEdit(this), QStringLiteral("edtTekst"));
    edtTekst->setFixedWidth(200);
    // The text shows in capitals, as the search compares.
    connect(edtTekst, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Typing "fv" puts "FV" in the field. Signals are blocked during the replacement, because
        // setText would otherwise raise textChanged again from inside its own handler.
        if (t != t.toUpper()) {
            const QSignalBlocker b(edtTekst);
            edtTekst->setText(t.toUpper());
        }
    });
    btnCzysc = ui::named(new QToolButton(this), QStringLiteral("btnCzysc"));
    btnCzysc->setText(QStringLiteral("X"));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    connect(btnCzysc, &QToolButton::clicked, this, &TfrmPrzelewy::actCzyscExecute);
    szukaj->addWidget(edtTekst);
    szukaj->addWidget(btnCzysc);
    szukaj->addStretch();
    uklad->addLayout(szukaj);
    uklad->addWidget(grdPrzelewy, 1);

    pnlRecord = ui::named(new QWidget(this), QStringLiteral("pnlRecord"));
    auto *rekord = new QGridLayout(pnlRecord);
    rekord->setContentsMargins(4, 2, 4, 2);
    // Makes a value label for the record panel. Its text can be selected with the mouse, so an
    // account or invoice number can be copied from it.
    auto etykieta = [this](const char *nazwa) {
        auto *l = ui::named(new QLabel(pnlRecord), QString::fromLatin1(nazwa));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblNrFaktury = etykieta("lblNrFaktury");
    lblKontrahent = etykieta("lblKontrahent");
    lblKonto = etykieta("lblKonto");
    lblTermin = etykieta("lblTermin");
    lblKwota = etykieta("lblKwota");
    lblKwota->setStyleSheet(QStringLiteral("font-weight: bold"));
    lblTresc = etykieta("lblTresc");
    rekord->addWidget(new QLabel(QStringLiteral("Nr faktury"), pnlRecord), 0, 0);
    rekord->addWidget(lblNrFaktury, 0, 1);
    rekord->addWidget(new QLabel(QStringLiteral("Kontrahent"), pnlRecord), 0, 2);
    rekord->addWidget(lblKontrahent, 0, 3);
    rekord->addWidget(new QLabel(QStringLiteral("Konto"), pnlRecord), 1, 0);
    rekord->addWidget(lblKonto, 1, 1);
    rekord->addWidget(new QLabel(QStringLiteral("Termin zapłaty"), pnlRecord), 1, 2);
    rekord->addWidget(lblTermin, 1, 3);
    rekord->addWidget(new QLabel(QStringLiteral("Kwota"), pnlRecord), 2, 0);
    rekord->addWidget(lblKwota, 2, 1);
    rekord->addWidget(new QLabel(QStringLiteral("Treść"), pnlRecord), 2, 2);
    rekord->addWidget(lblTresc, 2, 3);
    // The caption and the value share one widget, so the whole row can be shown or hidden by a
    // single call once the parameters are loaded.
    pnlParagraf = ui::named(new QWidget(pnlRecord), QStringLiteral("pnlParagraf"));
    auto *par = new QHBoxLayout(pnlParagraf);
    par->setContentsMargins(0, 0, 0, 0);
    par->addWidget(new QLabel(QStringLiteral("Paragraf"), pnlParagraf));
    lblParagraf = ui::named(new QLabel(pnlParagraf), QStringLiteral("lblParagraf"));
    par->addWidget(lblParagraf, 1);
    rekord->addWidget(pnlParagraf, 3, 0, 1, 4);
    rekord->setColumnStretch(3, 1);
    uklad->addWidget(pnlRecord);

    // The figures here start as zero and are filled by vPrzeliczZaznaczone. They cover the marked
    // orders in the database, not the rows visible in the grid.
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(4, 2, 4, 2);
    dol->addWidget(new QLabel(QStringLiteral("Ilość zaznaczonych faktur:"), pnlBottom));
    pnlIlosc = ui::named(new QLabel(QStringLiteral("0"), pnlBottom), QStringLiteral("pnlIlosc"));
    dol->addWidget(pnlIlosc);
    dol->addSpacing(20);
    dol->addWidget(new QLabel(QStringLiteral("Razem:"), pnlBottom));
    pnlRazem = ui::named(new QLabel(QStringLiteral("0,00"), pnlBottom), QStringLiteral("pnlRazem"));
    pnlRazem->setStyleSheet(QStringLiteral("font-weight: bold; color: #a00000"));
    dol->addWidget(pnlRazem);
    dol->addStretch();
    uklad->addWidget(pnlBottom);

    auto *menu = new QMenu(this);
    ui::keepAccessLetters(menu);
    connect(akcja(this, menu, "actDodaj", QStringLiteral("Dodaj przelew"), QKeySequence(Qt::Key_Insert)), &QAction::triggered, this,
            &TfrmPrzelewy::btnDodajClick);
    connect(akcja(this, menu, "actModyfikuj", QStringLiteral("Modyfikuj przelew"), QKeySequence(Qt::Key_F2)), &QAction::triggered,
            this, &TfrmPrzelewy::btnModyfikujClick);
    connect(akcja(this, menu, "actUsun", QStringLiteral("Usuń przelew"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &TfrmPrzelewy::btnUsunClick);
    menu->addSeparator();
    connect(akcja(this, menu, "Zaznaczprzelew1", QStringLiteral("Zaznacz/odznacz przelew"), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, &TfrmPrzelewy::Zaznaczprzelew1Click);
    connect(akcja(this, menu, "Zaznaczwszystkie1", QStringLiteral("Zaznacz wszystkie"), {}), &QAction::triggered, this,
            &TfrmPrzelewy::Zaznaczwszystkie1Click);
    connect(akcja(this, menu, "Odznaczwszystkie1", QStringLiteral("Odznacz wszystkie"), {}), &QAction::triggered, this,
            &TfrmPrzelewy::Odznaczwszystkie1Click);
    connect(akcja(this, menu, "Czeciowaopata1", QStringLiteral("Częściowa opłata"), QKeySequence(Qt::Key_F6)), &QAction::triggered,
            this, &TfrmPrzelewy::Czeciowaopata1Click);
    menu->addSeparator();
    connect(akcja(this, menu, "actWystaw", QStringLiteral("Wystaw przelewy"), QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            &TfrmPrzelewy::btnWystawClick);
    // The position arrives in viewport coordinates, as for other Qt scroll areas, so it is the
    // viewport and not the grid that maps it to the screen. Mapping through the grid would shift
    // the menu by the height of the column titles.
    grdPrzelewy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPrzelewy, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(grdPrzelewy->viewport()->mapToGlobal(p)); });
    connect(grdPrzelewy, &QAbstractItemView::doubleClicked, this, &TfrmPrzelewy::btnModyfikujClick);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmPrzelewy::btnDodajClick);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmPrzelewy::btnModyfikujClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmPrzelewy::btnUsunClick);
    connect(btnZaznacz, &QPushButton::clicked, this, &TfrmPrzelewy::Zaznaczprzelew1Click);
    connect(btnWystaw, &QPushButton::clicked, this, &TfrmPrzelewy::btnWystawClick);
    connect(spbWszystkie, &QToolButton::clicked, this, &TfrmPrzelewy::spbWszystkieClick);
    connect(spbZrealizowane, &QToolButton::clicked, this, &TfrmPrzelewy::spbZrealizowaneClick);
    connect(spbKontrahenci, &QToolButton::clicked, this, &TfrmPrzelewy::spbKontrahenciClick);
    connect(spbBanki, &QToolButton::clicked, this, &TfrmPrzelewy::spbBankiClick);
    connect(spbImport, &QToolButton::clicked, this, &TfrmPrzelewy::spbImportClick);
    connect(spbWydruk, &QToolButton::clicked, this, &TfrmPrzelewy::spbWydrukClick);
    // Keeps the record panel in step with the query when its data or current record changes.
    connect(DMP->dscPrzelewy, &fb::DataSource::dataChanged, this, [this] { vPokazRekord(); });
    // The signal carries a column index, but sorting is decided by field name, so the index is
    // translated at the moment of the click.
    connect(grdPrzelewy, &ui::DBGrid::titleClicked, this,
            [this](int kolumna) { vKliknietoTytul(grdPrzelewy->columnFieldName(kolumna)); });
    m_obsluga.vPodlaczKlawisze(grdPrzelewy, edtTekst);
    // Passes the address of the window's own member, so the key handling and the window look at
    // the same value.
    m_obsluga.klawisze.iWyciszenie = &m_iWyciszenie;
    m_obsluga.klawisze.czysc = [this] { actCzyscExecute(); };
    // Enter in the grid changes the order, as its double click does.
    m_obsluga.klawisze.enter = [this] { btnModyfikujClick(); };
    m_obsluga.klawisze.kolumna = [this](const QString &sPoprzednia) {
        // Shift with an arrow: the neighbouring column sorts ascending and is searched; one that
        // cannot order the list leaves both as they were.
        const QString sNowa = m_lista.sSzukana, sBylo = m_lista.sSortuj;
        // sSzukana already holds the new column when this handler is called, so the previous one
        // is put back first and vKliknietoTytul makes the switch itself. sSortuj is emptied to
        // serve as a test afterwards: if it is still empty, no new order was taken. Moving from
        // TERMIN_ZAPLATY to KONTRAHENT_KONTO, for example, ends with TERMIN_ZAPLATY searched and
        // a.TERMIN_ZAPLATY restored as the order.
        m_lista.sSzukana = sPoprzednia;
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
        if (m_lista.sSortuj.isEmpty())
            m_lista.sSortuj = sBylo;
    };
    // The window filters the events of both controls, and eventFilter hands them to the key
    // handling set up above.
    grdPrzelewy->installEventFilter(this);
    edtTekst->installEventFilter(this);
    connect(akcja(this, menu, "Znajdz1", QStringLiteral("Znajdz"), QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            [this] {
                if (dmMain)
                    dmMain->vZnajdz(this, grdPrzelewy, m_lista.sSzukana);
            });
    connect(akcja(this, menu, "ListaKolumn1", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, &TfrmPrzelewy::ListaKolumn1Click);
    // Esc closes the list, from the grid as from the search field.
    connect(akcja(this, nullptr, "actZamknij", QString(), QKeySequence(Qt::Key_Escape)), &QAction::triggered, this,
            [this] { close(); });

    // The parameters are loaded before the next line looks at iPokazParagraf, which decides
    // whether the paragraph row is shown.
    DMP->vWczytajParametry();
    pnlParagraf->setVisible(DMP->iPokazParagraf == 1);
    actSQLExecute();
    vPrzeliczZaznaczone();
    if (dmMain) {
        // The stored layout is applied after the columns have been added, under the same key that
        // closing() saves it with.
        dmMain->vWczytajGrid(grdPrzelewy, kKlasa, true);
        dmMain->vAddWindowTab(this);
    }
}

// The global pointer is cleared only if it still refers to this window, so a list created later
// does not lose its own registration.
TfrmPrzelewy::~TfrmPrzelewy()
{
    if (frmPrzelewy == this)
        frmPrzelewy = nullptr;
}

// The window is passed along with the required level. The handlers here ask for level 1 to add,
// change, mark, issue or import, and for level 3 to delete. On false they return without a message
// of their own.
bool TfrmPrzelewy::bPrawo(int iPoziom)
{
    return TDMP::bPrawo(this, iPoziom);
}

// Turns a grid field into an SQL sort expression, lets m_lista apply it by reading the list again,
// and moves the quick search to that column only if the read succeeded.
void TfrmPrzelewy::vKliknietoTytul(const QString &sPole)
{
    // Only the list's own columns order it; the others (and a name from a stored layout that is
    // none of them) leave the order as it is.
    static const QHash<QString, QString> wyrazenia{
        {QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("b.PELNA")},
        {QStringLiteral("SYMBOL_NAZWA"), QStringLiteral("b.KOD_JV")},
        {QStringLiteral("ZAZNACZ_cal"), QStringLiteral("a.ZAZNACZ")},
        {QStringLiteral("WPROWADZONY_cal"), QStringLiteral("a.WPROWADZONY")},
    };
    // These fields carry the same name in the table with alias a, so WARTOSC simply becomes
    // a.WARTOSC. Fields taken from another table, or named differently there, belong in the map
    // above.
    static const QStringList wlasne{QStringLiteral("DATA_REALIZACJI"), QStringLiteral("KOLEJNY"), QStringLiteral("NR_FAKTURY"),
                                    QStringLiteral("TERMIN_ZAPLATY"), QStringLiteral("WARTOSC"), QStringLiteral("WARTOSC_CALA"),
                                    QStringLiteral("WARTOSC_WYPLACONA"), QStringLiteral("TRESC1"), QStringLiteral("DATA_WYSTAWIENIA"),
                                    QStringLiteral("DODAL"), QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"),
                                    QStringLiteral("DATA_ZMIANY"), QStringLiteral("ID"), QStringLiteral("ID_KONTA_BANK")};
    QString wyrazenie = wyrazenia.value(sPole);
    if (wyrazenie.isEmpty() && wlasne.contains(sPole))
        wyrazenie = QStringLiteral("a.") + sPole;
    // An empty expression means a field that is in neither list. Returning before m_lista is
    // touched is also what the Shift-and-arrow handler relies on to notice a refused column.
    if (wyrazenie.isEmpty())
        return;
    m_lista.okno = this;
    // The order is the sort expression itself; actSQLExecute says why the list was not read.
    const bool bPosortowano = m_lista.bSortuj(
        wyrazenie, [] { return std::optional<QString>(QString()); },
        [this] {
            // actSQLExecute shows its errors itself and does not throw, so a failure has to be
            // recognised from outside. If the counter stood at 4 before the read and stands at 5
            // after it, a message appeared and the new order counts as failed, even if the query
            // is open.
            const int iKomunikatow = ui::MessageBox::shownCount();
            actSQLExecute();
            return DMP->quePrzelewy->active() && ui::MessageBox::shownCount() == iKomunikatow;
        });
    if (!bPosortowano)
        return;
    // The typed text belonged to the previous search column, so it is dropped. Blocked signals
    // keep the clearing from being taken for a new search.
    m_lista.vUstawSzukana(sPole);
    const QSignalBlocker b(edtTekst);
    edtTekst->clear();
}

// Empties the search state as well as the visible field, then reads the list once. Signals are
// blocked only around the clearing, so it does not start a search of its own.
void TfrmPrzelewy::actCzyscExecute()
{
    m_lista.sTekst.clear();
    m_lista.sUserTekst.clear();
    {
        const QSignalBlocker b(edtTekst);
        edtTekst->clear();
    }
    actSQLExecute();
}

void TfrmPrzelewy::ListaKolumn1Click()
{
    if (dmMain)
        dmMain->vColumnList(m_lista.sSzukana, m_lista.sSzukana);
}

// Keys are handled only while the window is visible and enabled, so the list stays still while a
// window opened from it is at work. An event consumed by the key handling stops here, and the rest
// goes on to the base class.
bool TfrmPrzelewy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == grdPrzelewy || obiekt == edtTekst) && isVisible() && isEnabled() && m_obsluga.klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Reads the list again with the present filter and order and returns to the same order by its ID.
// Errors are shown here and not passed on, so a caller that needs the outcome must check it, as
// vKliknietoTytul does.
void TfrmPrzelewy::actSQLExecute()
{
    fb::Query *q = DMP->quePrzelewy;
    // The ID is taken before the query is reopened, since the current record is lost then. A
    // closed or empty list leaves the value invalid and no search is made.
    const QVariant id = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("ID")).value() : QVariant();
    try {
        // A single blank stands for no restriction, and otherwise only the rows allowed by
        // sFiltrOtwarte are read.
        DMP->vOtworzPrzelewy(bWszystkie ? QStringLiteral(" ") : TDMP::sFiltrOtwarte(),
                             m_lista.sPorzadek(m_lista.sSortuj, false));
        // The order may have dropped out of the list, for instance after the filter changed. The
        // result of the search is ignored, so that is not treated as an error.
        if (id.isValid())
            q->locate(QStringLiteral("ID"), id);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QString(), QStringLiteral("frmPrzelew->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
    }
    // Called on failure too, so the panel does not go on showing a record that is no longer
    // loaded.
    vPokazRekord();
}

// Counts in the table and not in the grid, so marked orders hidden by the current filter are
// included, while those with a realization date are left out. Two marked orders of 100.00 and
// 250.50 give a count of 2 and a sum of 350.50.
void TfrmPrzelewy::vPrzeliczZaznaczone()
{
    // Zeroed before the query, so that after an error the panel shows zeros instead of old
    // figures, and btnWystawClick stops because nothing counts as marked.
    iIloscZaznaczonych = 0;
    sumaZaznaczonych = sys::Decimal(0, 2);
    try {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("select count(*), sum(WARTOSC) from PR_PRZELEWY "
                                                 "where ZAZNACZ = 1 and DATA_REALIZACJI is null"));
        iIloscZaznaczonych = s->field(0).asInteger();
        // SQL returns null for a sum over no rows, so the zero set above stays when nothing is
        // marked.
        if (!s->field(1).isNull())
            sumaZaznaczonych = s->field(1).asDecimal().rescaled(2);
        s->close();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    pnlIlosc->setText(QString::number(iIloscZaznaczonych));
    pnlRazem->setText(sZl(sumaZaznaczonych));
}

// Copies the current record into the labels, or clears them when the query is closed or empty.
void TfrmPrzelewy::vPokazRekord()
{
    fb::Query *q = DMP->quePrzelewy;
    const bool bJest = q->active() && !q->isEmpty();
    auto t = [&](const char *p) { return bJest ? q->fieldByName(QString::fromLatin1(p)).displayText() : QString(); };
    lblNrFaktury->setText(t("NR_FAKTURY"));
    lblKontrahent->setText(t("KONTRAHENT_NAZWA"));
    lblKonto->setText(t("KONTRAHENT_KONTO"));
    lblTermin->setText(t("TERMIN_ZAPLATY"));
    // The amount goes through kwota, so a null shows as zero, whereas a missing record leaves the
    // label blank.
    lblKwota->setText(bJest ? sZl(kwota(q->fieldByName(QStringLiteral("WARTOSC")))) : QString());
    lblTresc->setText(t("TRESC1"));
    lblParagraf->setText(t("PARAGRAF"));
}

// Flips the mark of the current order. A realized order is passed over silently, before the right
// is even checked.
void TfrmPrzelewy::Zaznaczprzelew1Click()
{
    fb::Query *q = DMP->quePrzelewy;
    if (!q->active() || q->isEmpty() || !q->fieldByName(QStringLiteral("DATA_REALIZACJI")).isNull())
        return;
    if (!bPrawo(1))
        return;
    try {
        // Only the value 1 means marked, so an order with another value becomes marked. The second
        // argument is false for this one order and true in the two methods that treat the whole
        // list.
        DMP->vZaznaczPrzelewy(q->fieldByName(QStringLiteral("ZAZNACZ")).asInteger() != 1, false);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Blad"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    vPrzeliczZaznaczone();
}

void TfrmPrzelewy::Zaznaczwszystkie1Click()
{
    if (!bPrawo(1))
        return;
    fb::Query *q = DMP->quePrzelewy;
    try {
        DMP->vZaznaczPrzelewy(true, true);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Blad"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    // Returns to the top of the list after the mass change. The totals do not depend on the
    // cursor, as they come from their own query.
    q->first();
    vPrzeliczZaznaczone();
}

void TfrmPrzelewy::Odznaczwszystkie1Click()
{
    if (!bPrawo(1))
        return;
    fb::Query *q = DMP->quePrzelewy;
    try {
        DMP->vZaznaczPrzelewy(false, true);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Blad"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    q->first();
    vPrzeliczZaznaczone();
}

// Splitting the amount is offered only for an order that is marked and not yet realized. An empty
// list, an unmarked order and a realized one get the same message.
void TfrmPrzelewy::Czeciowaopata1Click()
{
    fb::Query *q = DMP->quePrzelewy;
    if (!q->active() || q->isEmpty() || q->fieldByName(QStringLiteral("ZAZNACZ")).asInteger() != 1
        || !q->fieldByName(QStringLiteral("DATA_REALIZACJI")).isNull()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Faktura nie zaznaczona !"), ui::MessageBox::Icon::Information);
        return;
    }
    if (!bPrawo(1))
        return;
    TfrmPodzialKwoty podzial(this);
    podzial.exec();
    // Recalculated however the dialog was closed, because its result is not examined.
    vPrzeliczZaznaczone();
}

// Checks the right, then that something is marked, then the bank accounts, and only then opens the
// issuing dialog.
void TfrmPrzelewy::btnWystawClick()
{
    if (!bPrawo(1))
        return;
    // The marks are counted afresh, so the decision rests on the database and not on figures shown
    // earlier.
    vPrzeliczZaznaczone();
    if (iIloscZaznaczonych == 0) {
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !"), QStringLiteral("Nie zaznaczono faktur !"), ui::MessageBox::Icon::Error);
        return;
    }
    // A non-empty result is the text of the message about contractors without a bank account, and
    // it stops the issuing of the whole batch.
    if (const QString b = wystawianie::sSprawdzZaznaczone(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak konta bankowego->Kontrahenta:"), b, ui::MessageBox::Icon::Error);
        return;
    }
    {
        // The inner block destroys the dialog before the list is read again.
        TfrmWystawPrzelewy okno(this);
        okno.exec();
    }
    // Whatever the dialog's outcome, the list goes back to open orders sorted ascending by payment
    // date. The flag, the sort expression and the search column are all set before the single read
    // below.
    bWszystkie = false;
    m_lista.sSortuj = QStringLiteral("a.TERMIN_ZAPLATY");
    m_lista.bRosnaco = true;
    m_lista.vUstawSzukana(QStringLiteral("TERMIN_ZAPLATY"));
    edtTekst->clear();
    actSQLExecute();
    vPrzeliczZaznaczone();
}

// Opens the editor in mode 0, for a new order; btnModyfikujClick uses mode 1. A non-null
// frmPrzelewyDane means an editor is already open, and a second one is not created.
void TfrmPrzelewy::btnDodajClick()
{
    if (!bPrawo(1) || frmPrzelewyDane)
        return;
    pnlBottom->hide();
    auto *ed = new TfrmPrzelewyDane(this, 0);
    setEnabled(false);
    // When the list itself sits in no main window, the current MDI window takes the editor
    // instead.
    ed->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Reached from the button, the menu, F2, Enter and a double click, so the conditions are checked
// here and not at the callers. A realized order is refused with a message.
void TfrmPrzelewy::btnModyfikujClick()
{
    fb::Query *q = DMP->quePrzelewy;
    if (!q->active() || q->isEmpty() || frmPrzelewyDane)
        return;
    if (!q->fieldByName(QStringLiteral("DATA_REALIZACJI")).isNull()) {
        ui::MessageBox::show(this, QStringLiteral("Nie można zmieniać"), QStringLiteral("Przelew  juz zrealizowany "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (!bPrawo(1))
        return;
    pnlRecord->hide();
    pnlBottom->hide();
    auto *ed = new TfrmPrzelewyDane(this, 1);
    setEnabled(false);
    ed->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Refuses realized orders, asks for confirmation and leaves the deletion to the data module. The
// totals are refreshed afterwards because the deleted order may have been marked.
void TfrmPrzelewy::btnUsunClick()
{
    fb::Query *q = DMP->quePrzelewy;
    if (!q->active() || q->isEmpty())
        return;
    if (!q->fieldByName(QStringLiteral("DATA_REALIZACJI")).isNull()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Przelew juz zrealizowany "), ui::MessageBox::Icon::Error);
        return;
    }
    if (!bPrawo(3))
        return;
    QString pytanie = QStringLiteral("Czy chcesz usunąć wybrany przelew?");
    // A value other than 1 marks an order created automatically from a purchase invoice, so the
    // question is preceded by a warning saying so.
    if (q->fieldByName(QStringLiteral("WPROWADZONY")).asInteger() != 1)
        pytanie = QStringLiteral("Przelew utworzony automatycznie z faktury ZAKUPU !\n") + pytanie;
    if (!ui::confirm(this, QStringLiteral("Usuwanie"), pytanie))
        return;
    try {
        DMP->vUsunPrzelew();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Blad"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
    vPrzeliczZaznaczone();
}

void TfrmPrzelewy::spbWszystkieClick()
{
    // actSQLExecute reads this flag when it chooses the filter, so it has to change before the
    // call.
    bWszystkie = !bWszystkie;
    actSQLExecute();
}

void TfrmPrzelewy::spbZrealizowaneClick()
{
    if (frmZrealizowane)
        return;
    auto *okno = new TfrmZrealizowane(this);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmPrzelewy::spbKontrahenciClick()
{
    if (dmKontr)
        dmKontr->KontrahentModalne(this, 0);
}

void TfrmPrzelewy::spbBankiClick()
{
    if (dmKartoteka)
        dmKartoteka->BankModalne(this);
}

void TfrmPrzelewy::spbImportClick()
{
    // A user who may not add orders is told so before choosing a file.
    if (!bPrawo(1))
        return;
    const QString sPlik = ui::chooseFileToOpen(this, QStringLiteral("Importuj przelewy z innego systemu:"), DMP->sSciezkaImportu,
                                               QStringLiteral("Wszystkie pliki (*)"));
    // An empty path means that the file choice was cancelled.
    if (!sPlik.isEmpty())
        vImportuj(sPlik);
}

// Checks the right again, since this method takes a path and does not depend on spbImportClick
// having been called first.
void TfrmPrzelewy::vImportuj(const QString &sPlik)
{
    if (!bPrawo(1) || frmImportPrzelewow)
        return;
    auto *okno = new TfrmImportPrzelewow(this, sPlik);
    // Connected before the window is shown. The list and the totals are read again once it closes,
    // whether or not an order was imported. With this window as the context, Qt drops the
    // connection if the list is destroyed first.
    connect(okno, &ui::MdiChild::closed, this, [this] {
        actSQLExecute();
        vPrzeliczZaznaczone();
    });
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmPrzelewy::spbWydrukClick()
{
    if (frmZestawieniaPrzelewow)
        return;
    auto *okno = new TfrmZestawieniaPrzelewow(this, 1);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// These four windows are created with the list as their owner, so it has to outlive them.
bool TfrmPrzelewy::canClose()
{
    return !frmPrzelewyDane && !frmZrealizowane && !frmImportPrzelewow && !frmZestawieniaPrzelewow;
}

// Saves the column layout, gives control back to the owner if the list was opened for selection,
// and releases the shared queries.
void TfrmPrzelewy::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdPrzelewy, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
    if (m_bWybor && ownerForm())
        ownerForm()->setEnabled(true);
    // Pending edits are cancelled before the queries are closed. queKontr and queBanki are only
    // taken out of editing and are not closed here.
    for (fb::Query *q : {DMP->quePrzelewy, DMP->queZrealizowane, DMP->queKontr, DMP->queBanki})
        if (q->isEditing())
            q->cancel();
    DMP->quePrzelewy->close();
    DMP->queZrealizowane->close();
}
