/*
 * Builds warehouse statements and dictionary printouts: a window's bPrzygotuj runs a query for the
 * chosen criteria and turns the sorted rows into a zestawienia::Wydruk of typed lines, which
 * vDrukuj hands to vPodglad. TfrmZestawienieXQ holds the shared criteria and the item picker; its
 * subclasses create their own choices, pass them to vZbuduj and supply bPrzygotuj. Windows that
 * need none of those criteria derive from ui::MdiChild directly. Totals rest on the ORDER BY of
 * the query, since a group is a run of neighbouring rows with one key. The marked items live in
 * DMM2, outside the windows.
 */
#include "tfrmzestawienia.h"

#include "tdmm.h"
#include "tdmm2.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

// These point to the window of each kind built last. A constructor overwrites its pointer, and the
// destructor resets it only if it still points to the dying window, so an older window going away
// does not erase a newer one.
TfrmZestawienieStanuMagazynu *frmZestawienieStanuMagazynu = nullptr;
TfrmZestawienieKosztow *frmZestawienieKosztow = nullptr;
TfrmZestawienieDok *frmZestawienieDok = nullptr;
TfrmZestawienieIndeksy *frmZestawienieIndeksy = nullptr;

using sys::Decimal;
using zestawienia::Kolumna;
using zestawienia::Rodzaj;
using zestawienia::Wybor;
using zestawienia::Wydruk;

namespace zestawienia {

// A button's id in the group is its position in pozycje, and that number is what indeks() returns
// and what the statements compare with or pass to a query. Reordering the captions therefore
// changes the meaning of the choice for the code that reads it.
Wybor::Wybor(QWidget *parent, const QString &sNazwa, const QString &sTytul, const QStringList &pozycje, int iDomyslna)
    : QGroupBox(sTytul, parent), m_grupa(new QButtonGroup(this))
{
    setObjectName(sNazwa);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(6, 2, 6, 2);
    uklad->setSpacing(0);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *b = new QRadioButton(pozycje[i], this);
        m_grupa->addButton(b, i);
        uklad->addWidget(b);
    }
    // The initial choice is set before any outside code can be connected to zmieniony, so its
    // signal reaches nobody. Whoever creates a Wybor must itself give dependent fields the
    // visibility that fits iDomyslna.
    ustaw(iDomyslna);
    // idClicked comes from user clicks and not from setChecked, which is why ustaw emits zmieniony
    // on its own. The two paths do not overlap, so a change is reported once.
    connect(m_grupa, &QButtonGroup::idClicked, this, &Wybor::zmieniony);
}

void vUlozWObszarze(ui::MdiChild *okno, const QPoint &pozycja, const QSize &rozmiar)
{
    // The work waits for the next turn of the event loop, when the window may already have its
    // subwindow frame. With okno as the context object, the call is dropped if the window is
    // destroyed before then.
    QTimer::singleShot(0, okno, [okno, pozycja, rozmiar] {
        QMdiSubWindow *ramka = okno->subWindow();
        if (!ramka)
            return;
        // rozmiar is the size wanted for the content, so the frame's own excess is added. With a
        // frame of 448 x 330 around content of 440 x 300 the excess is 8 x 30, and a wanted 360 x
        // 420 gives a frame of 368 x 450.
        ramka->resize(rozmiar + (ramka->size() - okno->size()));
        ramka->move(pozycja);
    });
}

// Gives -1 when no button is checked. Most readers test for one particular index, so -1 falls into
// their other branch; where the index picks an array element, it is clamped first.
int Wybor::indeks() const
{
    return m_grupa->checkedId();
}

// An index with no button changes nothing and emits nothing. A valid index emits even when that
// button was already checked, so calling this also brings dependent fields back in line with the
// choice.
void Wybor::ustaw(int i)
{
    if (QAbstractButton *b = m_grupa->button(i)) {
        b->setChecked(true);
        emit zmieniony(i);
    }
}

} // namespace zestawienia

namespace {

// The amount is brought to two places before formatting, so the mask gets a number of the scale it
// prints. sCena does the same with a shorter mask for narrower columns.
QString sKwota(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), d.rescaled(2));
}

QString sCena(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2));
}

// Prints at most three places, while the statements carry quantities at four. Where the printed
// parts must add up to a printed total, the caller rescales to three before summing, as M3 and M4
// do.
QString sIlosc(const Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.###"), d.rescaled(3));
}

QString sDzien(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// A NULL becomes zero of the given scale. skala matters in that case alone; a value present keeps
// the scale it has in the field, so callers that need a fixed scale rescale it themselves.
Decimal dec(const fb::Sql &q, const char *pole, int skala = 2)
{
    const fb::SqlField f = q.fieldByName(QLatin1String(pole));
    return f.isNull() ? Decimal(0, skala) : f.asDecimal();
}

// The blanks are cut because these texts serve as group keys as well as cells: a code padded with
// spaces would otherwise differ from the same code without them.
QString txt(const fb::Sql &q, const char *pole)
{
    return q.fieldByName(QLatin1String(pole)).asString().trimmed();
}

// NULL gives 0, which is also what an outer join without a match yields here. The streaming
// statements use 0 as "no group open yet", so they rely on real ids being other than 0.
int num(const fb::Sql &q, const char *pole)
{
    const fb::SqlField f = q.fieldByName(QLatin1String(pole));
    return f.isNull() ? 0 : f.asInteger();
}

// Both ends of a period are bound as midnight of their day, the end day included. A query that
// compares them with a column holding a time of day would stop at the start of the last day.
QDateTime polnoc(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Gives null without a session, and callers treat a null result as a failed query, so the pointer
// is tested before eof() throughout. Parameters are bound by position: the list must follow the
// order in which the placeholders stand in the text.
std::unique_ptr<fb::Sql> otworz(const QString &sql, const QVariantList &parametry)
{
    if (!dmMain)
        return nullptr;
    return CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, parametry, true);
}

// Unit factors of a printout, each pair asked once; a unit of another family gives 0 after the
// message naming the item and the warehouse, once per row, as the stock printouts do.
class Przeliczniki {
public:
    // Turns a quantity in the row's unit into the item's own unit by multiplying by a factor kept
    // at four places. If the factor for a pair is 0.001, a row of 2500 gives 2.5000. Equal units
    // get the factor 1 without asking dPrzelicznikJM. The cache lives as long as the object, and
    // bPrzygotuj makes a new one for a printout, so changed factors are seen at the next one.
    Decimal ilosc(const Decimal &ilosc, int iMiara, int iMiaraIndeksu, const QString &sIndeks, const QString &sMagazyn)
    {
        const auto klucz = qMakePair(iMiara, iMiaraIndeksu);
        auto it = m_czynniki.find(klucz);
        if (it == m_czynniki.end())
            it = m_czynniki.insert(klucz, iMiara == iMiaraIndeksu ? Decimal(1, 0)
                                                                  : Decimal::fromDouble(dPrzelicznikJM(iMiara, iMiaraIndeksu), 4));
        // The zero factor stays in the cache like any other, so the units are not looked up again
        // although the message returns with the next such row. Callers still add the row's value:
        // the money totals stay complete and just the quantity misses this row.
        if (it->isZero()) {
            ui::showMessage(QStringLiteral("Indeks : ") + sIndeks + QStringLiteral(" Mag. ") + sMagazyn +
                            QStringLiteral("\nJednostki miary nie są tego samego typu !\nPrzelicznie ilości dla tego indeksu nie "
                                           "jest możliwe"));
            return Decimal(0, 4);
        }
        return (ilosc * *it).rescaled(4);
    }

private:
    QMap<QPair<int, int>, Decimal> m_czynniki;
};

// A text cell of the item picker, ordered as Polish is.
class KomorkaPl : public QTableWidgetItem {
public:
    explicit KomorkaPl(const QString &t) : QTableWidgetItem(t) {}
    // QTableWidget::sortItems compares cells through this operator, which makes a click on a
    // header follow Polish order, with Ł after L, instead of character codes. Case is ignored. The
    // collator is static because building one per comparison would be costly in a long item list.
    bool operator<(const QTableWidgetItem &o) const override
    {
        static const QCollator kolator = [] {
            QCollator k(QLocale(QLocale::Polish, QLocale::Poland));
            k.setCaseSensitivity(Qt::CaseInsensitive);
            return k;
        }();
        return kolator.compare(text(), o.text()) < 0;
    }
};

// Cells are matched to w.kolumny by position, so empty strings hold the places of unused columns.
// Headline rows pass fewer cells than there are columns.
QStringList komorki(std::initializer_list<QString> l)
{
    return QStringList(l);
}

} // namespace

// ---- the shared criteria ----

TfrmZestawienieXQ::TfrmZestawienieXQ(const QString &sKlasa, QWidget *owner, bool bZDokumentow, int iWariant)
    : ui::MdiChild(sKlasa), iWariant(iWariant), bZDokumentow(bZDokumentow)
{
    // The starting order is by name in three places that must agree: this field, the ORDER BY of
    // the item query below and the sort indicator on column 1. The list is not sorted again after
    // loading, so a change in one place would make the header show a false order.
    m_indeksy.sSortuj = QStringLiteral("NAZWA");
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The owner is remembered only for a window opened from the documents. closing() enables
    // m_owner again, and with any other opener there is nothing to give back.
    if (bZDokumentow) {
        m_owner = owner;
        if (auto *o = qobject_cast<ui::MdiChild *>(owner))
            setOwnerForm(o);
    }
    // The month shown in the documents window, else the working date's.
    QDate dzien = dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
    // The month is taken over only if the fields form a real date. With iRokOkresow 2024 and
    // iOkresPrzegladany 2 the day becomes 1 February 2024, and the pickers below show 1 to 29
    // February.
    if (bZDokumentow && DMM && DMM->iOkresPrzegladany >= 1 && DMM->iOkresPrzegladany <= 12 && DMM->iRokOkresow > 0)
        dzien = QDate(DMM->iRokOkresow, DMM->iOkresPrzegladany, 1);
    if (!dzien.isValid())
        dzien = QDate::currentDate();
    // The warehouse choice heads the focus chain, the days follow it (a day's field keeps Tab
    // for its own parts, so it does not open the chain).
    rgCzyWybranyMagazyn = new Wybor(this, QStringLiteral("rgCzyWybranyMagazyn"), QStringLiteral("Selekcja"),
                                    {QStringLiteral("Wszystkie magazyny"), QStringLiteral("Wybrany magazyn")});
    // The length of the month is asked of its first day, so leap years come out right without a
    // table.
    const QDate pierwszy(dzien.year(), dzien.month(), 1);
    DateTimePickerOd = ui::named(new ui::DateEdit(pierwszy, this), QStringLiteral("DateTimePickerOd"));
    DateTimePickerDo = ui::named(new ui::DateEdit(QDate(dzien.year(), dzien.month(), pierwszy.daysInMonth()), this),
                                 QStringLiteral("DateTimePickerDo"));

    cmbMagazyny = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyny"));
    rgCzyWybranyKM = new Wybor(this, QStringLiteral("rgCzyWybranyKM"), QStringLiteral("Konto materiałowe"),
                               {QStringLiteral("Wszystkie KM"), QStringLiteral("Wybrane KM")});
    cmbKM = ui::named(new QComboBox(this), QStringLiteral("cmbKM"));
    rgCzyWybraneIndeksy = new Wybor(this, QStringLiteral("rgCzyWybraneIndeksy"), QString(),
                                    {QStringLiteral("Wszystkie asortymenty"), QStringLiteral("Wybrane asortymenty")});
    grdIndeksy = ui::named(new QTableWidget(0, 3, this), QStringLiteral("grdIndeksy"));
    grdIndeksy->setHorizontalHeaderLabels({QString(), QStringLiteral("Nazwa"), QStringLiteral("Indeks")});
    grdIndeksy->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIndeksy->setSelectionMode(QAbstractItemView::SingleSelection);
    grdIndeksy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIndeksy->verticalHeader()->hide();
    // The mark and the code at their widths; the name takes what the window leaves.
    grdIndeksy->setColumnWidth(0, 24);
    grdIndeksy->setColumnWidth(2, 93);
    grdIndeksy->horizontalHeader()->setStretchLastSection(false);
    grdIndeksy->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Disabled to match the default "all items" choice, since the signal of that choice was
    // emitted before the handler below was connected.
    grdIndeksy->setEnabled(false);
    lblZaznacz = ui::named(new QLabel(QStringLiteral("Zaznacz asortymenty..."), this), QStringLiteral("lblZaznacz"));
    pnlSzukaj = ui::named(new QWidget(this), QStringLiteral("pnlSzukaj"));
    edtTekst = ui::named(new QLineEdit(pnlSzukaj), QStringLiteral("edtTekst"));
    edtTekst->setToolTip(QStringLiteral("Szukaj w kolumnie, według której posortowano listę"));
    btnCzysc = ui::named(new QPushButton(QStringLiteral("Wyczyść"), pnlSzukaj), QStringLiteral("btnCzysc"));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    auto *szukaj = new QHBoxLayout(pnlSzukaj);
    szukaj->setContentsMargins(0, 0, 0, 0);
    szukaj->addWidget(new QLabel(QStringLiteral("Szukaj:"), pnlSzukaj));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    pnlSzukaj->hide();
    // textEdited reports typing alone, so the setText inside does not call this handler again.
    // setText moves the cursor to the end, hence the saved position: a letter typed in the middle
    // would otherwise throw the cursor out of place.
    connect(edtTekst, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typed in capitals, as the item codes are.
        const int k = edtTekst->cursorPosition();
        edtTekst->setText(t.toUpper());
        edtTekst->setCursorPosition(k);
        vSzukajIndeksu(edtTekst->text());
    });
    // The focus goes back to the grid because the keys typed there keep searching through
    // eventFilter.
    connect(btnCzysc, &QPushButton::clicked, this, [this] {
        edtTekst->clear();
        grdIndeksy->setFocus();
    });
    grdIndeksy->installEventFilter(this);
    grdIndeksy->horizontalHeader()->setSectionsClickable(true);
    grdIndeksy->horizontalHeader()->setSortIndicatorShown(true);
    grdIndeksy->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    connect(grdIndeksy->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) { vSortujIndeksy(i); });

    if (dmMain) {
        // m_magazyny and the combo are filled in the same loop and must stay parallel: iMagazyn()
        // uses the combo's index to look up the id. Sorting the combo or adding a line to one of
        // them alone would select the wrong warehouse. m_km and cmbKM follow the same rule.
        if (auto q = otworz(QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {}))
            for (; !q->eof(); q->next()) {
                m_magazyny.push_back(q->field(0).asInteger());
                cmbMagazyny->addItem(q->field(1).asString() + QLatin1Char(' ') + q->field(2).asString());
            }
        if (auto q = otworz(QStringLiteral("SELECT ID, KM, OPIS FROM KL_KONTA_MATERIALOWE WHERE ID > 0 ORDER BY KM"), {}))
            for (; !q->eof(); q->next()) {
                m_km.push_back(q->field(0).asInteger());
                cmbKM->addItem(q->field(1).asString() + QLatin1Char('-') + q->field(2).asString());
            }
        if (auto q = otworz(QStringLiteral("SELECT ID, NAZWA, INDEKS FROM KL_INDEKSY WHERE ID > 0 ORDER BY ")
                                + CStanListy::sPorzadekSql(QStringLiteral("NAZWA"), true, true), {}))
            for (; !q->eof(); q->next()) {
                const int r = grdIndeksy->rowCount();
                grdIndeksy->insertRow(r);
                auto *znak = new QTableWidgetItem;
                // The id is stored in the mark cell, not derived from the row number, so it
                // travels with the row when the list is sorted. Marking, searching for the current
                // item and drawing the marks all read it from here.
                znak->setData(Qt::UserRole, q->field(0).asInteger());
                grdIndeksy->setItem(r, 0, znak);
                grdIndeksy->setItem(r, 1, new KomorkaPl(q->field(1).asString()));
                grdIndeksy->setItem(r, 2, new KomorkaPl(q->field(2).asString()));
            }
    }
    // A combo selects its first entry when filled. Clearing that makes "chosen warehouse" without
    // a pick give 0 in iMagazyn(), which bSprawdzWybory refuses, instead of quietly taking the
    // first one.
    cmbMagazyny->setCurrentIndex(-1);
    cmbKM->setCurrentIndex(-1);
    cmbMagazyny->setVisible(false);
    cmbKM->setVisible(false);
    connect(rgCzyWybranyMagazyn, &Wybor::zmieniony, cmbMagazyny, [this](int i) { cmbMagazyny->setVisible(i == 1); });
    connect(rgCzyWybranyKM, &Wybor::zmieniony, cmbKM, [this](int i) { cmbKM->setVisible(i == 1); });
    // isHidden() tells whether the grid was hidden explicitly, and it works before the window is
    // shown, when isVisible() would be false for everything. A statement that hides the grid thus
    // does not get the search bar either.
    connect(rgCzyWybraneIndeksy, &Wybor::zmieniony, grdIndeksy, [this](int i) {
        grdIndeksy->setEnabled(i == 1);
        pnlSzukaj->setVisible(i == 1 && !grdIndeksy->isHidden());
        vOdswiezIndeksy();
    });
    connect(grdIndeksy, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (QTableWidgetItem *it = grdIndeksy->item(r, 0))
            vZaznacz(it->data(Qt::UserRole).toInt());
    });
    grdIndeksy->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::keepActionLetters(grdIndeksy);
    // The widget context confines the space bar to the focused grid, so a space typed in the
    // search field stays text. eventFilter leaves the space out of its search for the same reason.
    auto *actZaznacz = ui::namedAction(this, QStringLiteral("actZaznacz"), QStringLiteral("Zaznacz indeks"), QKeySequence(Qt::Key_Space));
    actZaznacz->setShortcutContext(Qt::WidgetShortcut);
    grdIndeksy->addAction(actZaznacz);
    connect(actZaznacz, &QAction::triggered, this, [this] {
        if (QTableWidgetItem *it = grdIndeksy->item(grdIndeksy->currentRow(), 0))
            vZaznacz(it->data(Qt::UserRole).toInt());
    });
    auto *actOdznacz = ui::namedAction(this, QStringLiteral("actOdznacz"), QStringLiteral("Odznacz wszystkie"));
    grdIndeksy->addAction(actOdznacz);
    // Setting the count to 0 is enough: bZaznaczony and vZaznacz look only at the first
    // iLiczbaZaznaczonych entries, and what is left behind them is overwritten by later marks.
    connect(actOdznacz, &QAction::triggered, this, [this] {
        if (DMM2)
            DMM2->iLiczbaZaznaczonych = 0;
        vOdswiezIndeksy();
    });

    // The library's current warehouse stands chosen.
    if (DMM && DMM->iIdMagazynu > 0)
        for (std::size_t i = 0; i < m_magazyny.size(); ++i)
            if (m_magazyny[i] == DMM->iIdMagazynu) {
                // ustaw(1) emits zmieniony, whose handler shows the combo, so this must come after
                // the connections above. If the current warehouse is not among those loaded, the
                // choice stays at all warehouses.
                cmbMagazyny->setCurrentIndex(int(i));
                rgCzyWybranyMagazyn->ustaw(1);
            }
}

TfrmZestawienieXQ::~TfrmZestawienieXQ() = default;

// Lays out the window and must be called by a subclass after it has created its own choices, which
// are passed in wlasne in the order they should appear. iDaty says which days are offered: 2 the
// start and the end, 1 the end as a "state at" day, 0 none. A hidden picker still holds its date.
// Subclasses hide what they do not need after this call.
void TfrmZestawienieXQ::vZbuduj(const QList<QWidget *> &wlasne, int iDaty)
{
    auto *uklad = new QVBoxLayout(this);
    auto *daty = new QHBoxLayout;
    if (iDaty == 2) {
        daty->addWidget(new QLabel(QStringLiteral("Wystawione od:"), this));
        daty->addWidget(DateTimePickerOd);
        daty->addWidget(new QLabel(QStringLiteral("do:"), this));
    } else {
        DateTimePickerOd->hide();
        if (iDaty == 1)
            daty->addWidget(new QLabel(QStringLiteral("Stan na dzień :"), this));
    }
    if (iDaty > 0)
        daty->addWidget(DateTimePickerDo);
    else
        DateTimePickerDo->hide();
    daty->addStretch(1);
    uklad->addLayout(daty);
    auto *srodek = new QHBoxLayout;
    auto *lewa = new QVBoxLayout;
    lewa->addWidget(rgCzyWybranyMagazyn);
    lewa->addWidget(cmbMagazyny);
    lewa->addWidget(rgCzyWybranyKM);
    lewa->addWidget(cmbKM);
    for (QWidget *w : wlasne)
        lewa->addWidget(w);
    lewa->addStretch(1);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(rgCzyWybraneIndeksy);
    prawa->addWidget(grdIndeksy, 1);
    prawa->addWidget(pnlSzukaj);
    prawa->addWidget(lblZaznacz);
    srodek->addLayout(lewa);
    srodek->addLayout(prawa, 1);
    uklad->addLayout(srodek, 1);

    auto *actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj (Ctrl+P)"), this), QStringLiteral("btnDrukuj"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    // A click goes through the action, so the button and the shortcut run the same code.
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    // This sets the window itself. showEvent applies the same m_pozycja and m_rozmiar once more to
    // the subwindow frame, so a subclass that wants other values has to change the members as well
    // as resize.
    move(m_pozycja);
    resize(m_rozmiar);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// Three results are kept apart: -1 for all warehouses, 0 for "chosen warehouse" with none picked,
// and a positive id. The list is loaded with ID > 0, so 0 cannot be a real warehouse. The value
// goes to the stored procedures as it stands, which is why bSprawdzWybory must refuse 0 first.
int TfrmZestawienieXQ::iMagazyn() const
{
    if (rgCzyWybranyMagazyn->indeks() != 1)
        return -1;
    const int i = cmbMagazyny->currentIndex();
    return i >= 0 && i < int(m_magazyny.size()) ? m_magazyny[std::size_t(i)] : 0;
}

// Follows the same three results as iMagazyn(): -1 for all accounts, 0 for a missing pick,
// otherwise the id found at the combo's index in m_km.
int TfrmZestawienieXQ::iKM() const
{
    if (rgCzyWybranyKM->indeks() != 1)
        return -1;
    const int i = cmbKM->currentIndex();
    return i >= 0 && i < int(m_km.size()) ? m_km[std::size_t(i)] : 0;
}

// The list is scanned from the start for each question. That holds up because vZaznacz limits it
// to kMaksZaznaczonych entries; with a much longer list the statements, which ask once per row,
// would slow down.
bool TfrmZestawienieXQ::bZaznaczony(int iIdIndeksu) const
{
    if (!DMM2)
        return false;
    for (int i = 0; i < DMM2->iLiczbaZaznaczonych; ++i)
        if (DMM2->iZaznaczoneIndeksy[std::size_t(i)] == iIdIndeksu)
            return true;
    return false;
}

// Switches the mark: a marked item is unmarked, another one is added at the end. The limit is
// tested only on adding, so unmarking still works with a full list. vOdswiezIndeksy then redraws
// the marks and the counter.
void TfrmZestawienieXQ::vZaznacz(int iIdIndeksu)
{
    if (!DMM2 || iIdIndeksu <= 0)
        return;
    int &n = DMM2->iLiczbaZaznaczonych;
    // A negative count is raised to 0 before it is used, because t.begin() + n would otherwise
    // point before the array.
    n = std::max(n, 0);
    auto &t = DMM2->iZaznaczoneIndeksy;
    const auto koniec = t.begin() + n;
    const auto it = std::find(t.begin(), koniec, iIdIndeksu);
    if (it != koniec) {
        // The later entries move one place left to close the gap: from 5, 8, 9 with 8 unmarked, 9
        // moves over 8 and the count falls to 2. Copying forward is right here, since the target
        // lies before the source.
        std::copy(it + 1, koniec, it);
        --n;
    } else if (n >= TDMM2::kMaksZaznaczonych) {
        // The turnover statement words it as the others do not.
        ui::MessageBox::show(this, QStringLiteral("Kontrola danych."),
                             formClassName() == QLatin1String("TfrmZestawienieObrotow")
                                 ? QStringLiteral("Nie możesz zaznaczyć więcej niż 100 indeksow !!!")
                                 : QStringLiteral("Nie możesz zaznczyć więcej niż 100 indeksow !!!"));
        return;
    } else {
        t[std::size_t(n++)] = iIdIndeksu;
    }
    vOdswiezIndeksy();
}

// Gives the grid column of the current order: 2 for the code, 1 for anything else. The search uses
// it too, so typed letters are matched against the column the list is sorted by.
int TfrmZestawienieXQ::iKolumnaIndeksow() const
{
    return m_indeksy.sSortuj == QLatin1String("INDEKS") ? 2 : 1;
}

void TfrmZestawienieXQ::vSortujIndeksy(int iKolumna)
{
    // The mark column orders nothing; the sorted column keeps its header's indicator.
    if (iKolumna < 1 || iKolumna > 2) {
        // The header has already moved its arrow to the clicked column by the time this runs, so
        // it is put back where the list is really sorted.
        grdIndeksy->horizontalHeader()->setSortIndicator(iKolumnaIndeksow(),
                                                         m_indeksy.bRosnaco ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    m_indeksy.bKliknieto(iKolumna == 2 ? QStringLiteral("INDEKS") : QStringLiteral("NAZWA"));
    // The current item is remembered by id, because its row number changes with the sort. With no
    // current row the value is 0, which matches no loaded item, and the loop at the end selects
    // nothing.
    const int iBiezacy = grdIndeksy->currentRow() >= 0 && grdIndeksy->item(grdIndeksy->currentRow(), 0)
                             ? grdIndeksy->item(grdIndeksy->currentRow(), 0)->data(Qt::UserRole).toInt()
                             : 0;
    const Qt::SortOrder kierunek = m_indeksy.bRosnaco ? Qt::AscendingOrder : Qt::DescendingOrder;
    grdIndeksy->sortItems(iKolumna, kierunek);
    grdIndeksy->horizontalHeader()->setSortIndicator(iKolumna, kierunek);
    // The search text belonged to the previous column and would no longer describe the selected
    // row.
    edtTekst->clear();
    for (int r = 0; r < grdIndeksy->rowCount(); ++r)
        if (grdIndeksy->item(r, 0) && grdIndeksy->item(r, 0)->data(Qt::UserRole).toInt() == iBiezacy)
            grdIndeksy->setCurrentCell(r, iKolumna);
}

// Lets the user search by typing straight into the grid. Shift and the keypad flag are masked out,
// so capitals and keypad digits count as plain characters, while combinations with Ctrl or Alt
// pass on to the shortcuts. A handled key returns true, which keeps the table's own keyboard
// search from moving the row a second time.
bool TfrmZestawienieXQ::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdIndeksy && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const QString t = k->text();
        if (m == Qt::NoModifier && k->key() == Qt::Key_Backspace) {
            QString s = edtTekst->text();
            s.chop(1);
            // setText does not raise textEdited, so the search has to be called by hand here and
            // below. When the last character is removed the text is empty, and the current row
            // stays where it is.
            edtTekst->setText(s);
            vSzukajIndeksu(s);
            return true;
        }
        // The space bar marks the item; other printable characters search.
        if (m == Qt::NoModifier && t.size() == 1 && t.at(0).isPrint() && !t.at(0).isSpace()) {
            edtTekst->setText(edtTekst->text() + t.toUpper());
            vSzukajIndeksu(edtTekst->text());
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Moves to the first row, from the top, whose cell in the sorted column starts with the text.
// Without a match the current row is kept, so a mistyped letter does not lose the place; an empty
// text, which would match every row, is ignored.
void TfrmZestawienieXQ::vSzukajIndeksu(const QString &sTekst)
{
    if (sTekst.isEmpty())
        return;
    for (int r = 0; r < grdIndeksy->rowCount(); ++r) {
        const QTableWidgetItem *it = grdIndeksy->item(r, iKolumnaIndeksow());
        if (it && it->text().startsWith(sTekst, Qt::CaseInsensitive)) {
            grdIndeksy->setCurrentCell(r, iKolumnaIndeksow());
            grdIndeksy->scrollToItem(it);
            return;
        }
    }
}

// Redraws the marks from DMM2 instead of changing single cells, so the grid is right after a
// toggle, after clearing and after a switch of the choice. The count is floored at 0, as the
// shared field may be negative.
void TfrmZestawienieXQ::vOdswiezIndeksy()
{
    for (int r = 0; r < grdIndeksy->rowCount(); ++r)
        if (QTableWidgetItem *it = grdIndeksy->item(r, 0))
            it->setText(bZaznaczony(it->data(Qt::UserRole).toInt()) ? QStringLiteral("X") : QString());
    lblZaznacz->setText(QStringLiteral("Zaznaczono : ") + QString::number(DMM2 ? std::max(DMM2->iLiczbaZaznaczonych, 0) : 0));
}

// Checks the shared criteria before a query is built and shows one message, for the first thing
// missing. A choice the statement has hidden is skipped by isHidden(), so hiding a group in a
// constructor also takes it out of the checks.
bool TfrmZestawienieXQ::bSprawdzWybory()
{
    QString sBlad;
    if (!rgCzyWybraneIndeksy->isHidden() && rgCzyWybraneIndeksy->indeks() == 1 && (!DMM2 || DMM2->iLiczbaZaznaczonych <= 0))
        sBlad = QStringLiteral("Nie zaznaczono Indeksów");
    else if (!rgCzyWybranyKM->isHidden() && iKM() == 0)
        sBlad = QStringLiteral("Nie wybrano Konta materialowego");
    else if (!rgCzyWybranyMagazyn->isHidden() && iMagazyn() == 0)
        sBlad = QStringLiteral("Nie wybrano magazynu");
    if (sBlad.isEmpty())
        return true;
    ui::showMessage(this, sBlad);
    return false;
}

// The text comes from the combo as "number name", and is empty for all warehouses or a missing
// pick.
QString TfrmZestawienieXQ::sFiltrMagazynu() const
{
    return iMagazyn() > 0 ? cmbMagazyny->currentText() : QString();
}

QString TfrmZestawienieXQ::sFiltrKM() const
{
    return iKM() > 0 ? QStringLiteral("  -Wybrane KM : ") + cmbKM->currentText() : QString();
}

QString TfrmZestawienieXQ::sOkres() const
{
    return QStringLiteral("za okres: ") + sDzien(DateTimePickerOd->date()) + QStringLiteral(" - ") + sDzien(DateTimePickerDo->date());
}

// The common frame of printing: bPrzygotuj fills a fresh Wydruk, and the preview opens only if it
// returned true. On false the half-filled object is dropped, so a bPrzygotuj may stop at any
// point; telling the user why is its own task.
void TfrmZestawienieXQ::vDrukuj()
{
    Wydruk w;
    if (!bPrzygotuj(w))
        return;
    zestawienia::vPodglad(this, w);
}

void TfrmZestawienieXQ::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // The placing is done on the first show alone. A window hidden and shown again keeps the
    // position and size the user gave it.
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, m_pozycja, m_rozmiar);
    }
}

// Gives the opener back its input and takes the tab away. m_owner was set only for a window opened
// from the documents; for the others the first step is skipped.
void TfrmZestawienieXQ::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

// ---- stock as at a day: M5, M6, M55 ----

TfrmZestawienieStanuMagazynu::TfrmZestawienieStanuMagazynu(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieStanuMagazynu"), owner, bZDokumentow, iWariant)
{
    frmZestawienieStanuMagazynu = this;
    // The marks are shared through DMM2, so without this a new window would start with the items
    // marked in an earlier one.
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Asortymenty w układzie ( Mag, KM , Symboli indeksów )"),
                         QStringLiteral("Asortymenty w układzie ( Mag, KM,  Nazwy asortymentu )")});
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo  ( Magazynami,KM, indeksami )"), QStringLiteral("  Sumarycznie ( Magazynami,KM )")});
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    rgZerowe = new Wybor(this, QStringLiteral("rgZerowe"), QStringLiteral("Czy drukować  asortymenty ze stanami zerowymi   ?"),
                         {QStringLiteral("Tak"), QStringLiteral("Nie")});
    // The default follows iCzyKM: 1 there selects "Tak", any other value, or no DMM, selects
    // "Nie".
    rgDrukKM = new Wybor(this, QStringLiteral("rgDrukKM"), QStringLiteral("Czy drukować podsumowania KM?"),
                         {QStringLiteral("Tak"), QStringLiteral("Nie")}, DMM && DMM->iCzyKM == 1 ? 0 : 1);
    vZbuduj({rgUklad, rgCzySumar, rgStrona, rgZerowe, rgDrukKM}, 1);
    static const char *const tytuly[] = {"", "Zestawienie Stanu Magazynu w/g asortymentów",
                                         "Zestawienie Stanu Magazynu w/g rodzajów dokumentów", "Zestawienie calego zakładu"};
    // The empty first entry lets the variant number serve as the index. A number outside 1 to 3
    // takes the first title.
    setCaption(QString::fromUtf8(tytuly[iWariant >= 1 && iWariant <= 3 ? iWariant : 1]));
    // Variant 2 prints document types and has no item lines, so what concerns items is hidden.
    // This comes after vZbuduj, once the groups are in the layout, and it also makes
    // bSprawdzWybory skip the test for marked items.
    const bool bPozycje = iWariant != 2;
    rgUklad->setVisible(bPozycje);
    rgCzySumar->setVisible(bPozycje);
    rgZerowe->setVisible(bPozycje);
    rgCzyWybraneIndeksy->setVisible(bPozycje);
    grdIndeksy->setVisible(bPozycje);
    lblZaznacz->setVisible(bPozycje);
    rgStrona->setVisible(iWariant != 3);
}

TfrmZestawienieStanuMagazynu::~TfrmZestawienieStanuMagazynu()
{
    if (frmZestawienieStanuMagazynu == this)
        frmZestawienieStanuMagazynu = nullptr;
}

// Returns a warning listing the warehouses closed too early for the chosen day, or an empty text.
// It is meant for the statement over all warehouses; with one chosen it returns at once. A
// warehouse with no closing date is passed over.
QString TfrmZestawienieStanuMagazynu::sOstrzezenie() const
{
    if (iMagazyn() != -1)
        return {};
    // The month before the chosen day's, as year * 12 + month, so a January looks at December
    // of the year before.
    const QDate dzien = DateTimePickerDo->date();
    const int iPoprzedni = dzien.year() * 12 + dzien.month() - 1;
    QString s;
    if (auto q = otworz(QStringLiteral("SELECT NR_MAGAZYNU, DATA_ZAMKNIECIA FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {}))
        for (; !q->eof(); q->next()) {
            if (q->field(1).isNull())
                continue;
            const QDate z = q->field(1).asDateTime().date();
            // For a day in March 2024 iPoprzedni is 2024 * 12 + 3 - 1 = 24290. A warehouse closed
            // in January 2024 gives 24289 and is listed, one closed in February gives 24290 and is
            // not. For a day in January 2024 the limit is 24288, the same number as December 2023.
            if (z.year() * 12 + z.month() < iPoprzedni)
                s += QStringLiteral("Magazyn : ") + q->field(0).asString() + QLatin1Char('\n');
        }
    return s.isEmpty() ? s : QStringLiteral("Magazyny które mogą być nie uwzględnione w zestawieniu za ten okres bo NIE były ZAMKNIĘTE \n") + s;
}

// Prepares two kinds of printout from one window. Variant 2 streams document types and returns
// from its own branch; the others read the layers into memory and group them by nested loops. The
// period runs from the first of the chosen day's month to that day.
bool TfrmZestawienieStanuMagazynu::bPrzygotuj(Wydruk &w)
{
    const bool bPozycje = iWariant != 2;
    // This runs before bSprawdzWybory, so the contradiction between a summary and marked items is
    // reported even if nothing has been marked yet. Variant 2 hides both choices and skips the
    // test.
    if (bPozycje && rgCzySumar->indeks() == 1 && rgCzyWybraneIndeksy->indeks() == 1) {
        ui::showMessage(this, QStringLiteral("Jeśli sumarycznie to muszą być zaznaczone Wszystkie asortymenty"));
        return false;
    }
    if (!bSprawdzWybory())
        return false;
    const QDate dzien = DateTimePickerDo->date();
    const QDate od(dzien.year(), dzien.month(), 1);
    const QString sOstrz = sOstrzezenie();
    // The warning informs but does not stop the printout.
    if (!sOstrz.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), sOstrz, ui::MessageBox::Icon::Warning);

    const bool bWszystkie = iMagazyn() == -1;
    w.sOkres = QStringLiteral("na dzień: ") + sDzien(dzien);
    QString sFiltr = bWszystkie ? QStringLiteral("Wszystkie magazyny") : QStringLiteral(" Magazyn: ") + sFiltrMagazynu();

    if (iWariant == 2) {
        w.sKod = QStringLiteral("M6");
        w.sTytul = QStringLiteral("Stan w magazynie na dzień: ") + sDzien(dzien);
        w.sOkres = QLatin1Char(' ') + sDzien(dzien);
        w.filtry << (bWszystkie ? QStringLiteral("Wszystkie magazyny") : QStringLiteral(" Wybrany magazyn: ") + sFiltrMagazynu()) + sFiltrKM();
        w.kolumny = {{QString(), 0}, {QStringLiteral("Rodzaj dokumentu:"), 20}, {QString(), 70}, {QStringLiteral("Wartość"), 420, true},
                     {QString(), 560}};
        // Warehouses come first, because the loop closes a warehouse when its number changes.
        // Within one, ZNAK DESC puts the receipts before the issues. The values are bound in the
        // order start, day, warehouse, account.
        auto q = otworz(QStringLiteral("SELECT s.*, w.NAZWA_MAGAZYNU, k.OPIS FROM XQ_STAN_MAGAZYNU(?, ?, ?, ?) s "
                                       "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU LEFT JOIN XQ_KODY_DOK k ON k.ID = s.ID_KODU "
                                       "ORDER BY s.MAGAZYN_NUMER, s.ZNAK DESC, s.ID_KODU, s.KOREKTA"),
                        {polnoc(od), polnoc(dzien), iMagazyn(), iKM()});
        if (!q)
            return false;
        if (q->eof()) {
            ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
            return false;
        }
        Decimal razemMag(0, 2), razem(0, 2);
        QString sMag, sNazwa;
        bool bPierwszy = true;
        // Prints the total under the number still held in sMag and resets it. It has to be called
        // before sMag takes the next warehouse's number, or the total would carry the wrong name.
        const auto stopka = [&] {
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QStringLiteral("R a z e m  magazyn: ") + sMag, QString(), sKwota(razemMag)}));
            razemMag = Decimal(0, 2);
        };
        for (; !q->eof(); q->next()) {
            const QString nr = txt(*q, "MAGAZYN_NUMER");
            // bPierwszy is tested separately because sMag starts empty: a first row with an empty
            // warehouse number would otherwise open no headline.
            if (bPierwszy || nr != sMag) {
                if (!bPierwszy)
                    stopka();
                sMag = nr;
                sNazwa = txt(*q, "NAZWA_MAGAZYNU");
                // The last argument asks for a new page. It is false for the first warehouse, so
                // the printout does not open with an empty page.
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + nr + QStringLiteral("   ") + sNazwa}), false,
                         !bPierwszy && rgStrona->indeks() == 0);
                bPierwszy = false;
            }
            // The sign goes into the first column and the amount is printed without it: with ZNAK
            // -1 a WARTOSC of -150.00 shows as "-" and 150.00. The totals below take the stored
            // value, so that row lowers them by 150.00.
            const int znak = num(*q, "ZNAK");
            const Decimal wartosc = dec(*q, "WARTOSC");
            w.vDodaj(Rodzaj::Wiersz, komorki({znak < 0 ? QStringLiteral("-") : QStringLiteral("+"), txt(*q, "KOD"),
                                              num(*q, "KOREKTA") == 1 ? QStringLiteral("      ( K o r e k t y )") : txt(*q, "OPIS"),
                                              sKwota(znak < 0 ? -wartosc : wartosc)}));
            razemMag += wartosc;
            razem += wartosc;
        }
        // The loop closes a warehouse on seeing the next one, so the last is closed here. The eof
        // test above has made sure there was at least one row.
        stopka();
        w.vDodaj(Rodzaj::Podsumowanie,
                 komorki({QString(), QStringLiteral("R a z e m  stan na dzień : ") + sDzien(dzien), QString(), sKwota(razem)}));
        w.vDodaj(Rodzaj::Koniec, {});
        return true;
    }

    // M5 by warehouse, M55 the whole company; one line per layer under item, account and
    // warehouse groups.
    const bool bZaklad = iWariant == 3;
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bKM = rgDrukKM->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const int iZaznaczonych = DMM2 ? DMM2->iLiczbaZaznaczonych : 0;
    w.sKod = bZaklad ? QStringLiteral("M55") : QStringLiteral("M5");
    w.sTytul = bZaklad ? QStringLiteral("Stan we wszystich magazynach") : QStringLiteral("Zestawienie stanów");
    if (bWybrane)
        sFiltr += iZaznaczonych == 1 ? QStringLiteral("  -Wybrany asortyment- ") : QStringLiteral("  -Wybrane asortymenty- ");
    w.filtry << sFiltr + sFiltrKM();
    w.kolumny = {{QStringLiteral("Lp"), 0},      {QStringLiteral("Indeks"), 30},       {QStringLiteral("Nazwa"), 120},
                 {QStringLiteral("Ilość"), 330, true}, {QStringLiteral("J.m"), 440},  {QStringLiteral("Cena"), 480, true},
                 {QStringLiteral("Wartość"), 580, true}};
    const QString sPorzadek = rgUklad->indeks() == 0 ? QStringLiteral("s.INDEKS_SYMBOL") : QStringLiteral("s.INDEKS_NAZWA");
    const QString sZrodlo = bZaklad ? QStringLiteral("XQ_STANY_ZAKLADU(:OD, :DO, :KM, :ZER)")
                                    : QStringLiteral("XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, :KM, :ZER)");
    // The markers are bound by position, so the list follows the text of sZrodlo. XQ_STANY_ZAKLADU
    // has no :MAG, hence the warehouse is added only for the other source; adding it for both
    // would shift the account and the zero switch by one place.
    QVariantList p{polnoc(od), polnoc(dzien)};
    if (!bZaklad)
        p << iMagazyn();
    p << iKM() << rgZerowe->indeks();
    // The sort order carries the grouping below: warehouse, account, item, then the layers by
    // price, unit and series. ID_KM and ID_INDEKSU stand after their texts so that two accounts or
    // items with the same name do not mix their rows. The item column is one of two constants,
    // since a column name cannot be bound.
    auto q = otworz(QStringLiteral("SELECT s.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS JM_INDEKSU_OPIS, w.NAZWA_MAGAZYNU FROM ") + sZrodlo +
                        QStringLiteral(" s LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = s.JM_INDEKSU "
                                       "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU ORDER BY s.MAGAZYN_NUMER, s.KM_SYMBOL, s.ID_KM, ") +
                        sPorzadek + QStringLiteral(", s.ID_INDEKSU, s.CENA, s.ID_MIARY, s.SERIA"),
                    p);
    if (!q)
        return false;
    // One row of the query, copied because the loops below look ahead for the end of a group
    // before printing it. The rows are added with a braced list, so the order of the fields here
    // must match the order of the values there; two swapped texts would still compile.
    struct Warstwa {
        int mag, km, indeks, miara, jmIndeksu;
        QString sMag, sNazwaMag, sKM, sSymbol, sNazwa, sSeria, sJm, sJmIndeksu;
        Decimal ilosc, cena, wartosc;
    };
    std::vector<Warstwa> warstwy;
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        // The marks exist in memory and not in the database, so the rows are filtered here. The
        // test for an empty result comes after this, and also catches marked items that have no
        // stock.
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        warstwy.push_back({num(*q, "ID_MAGAZYNU"), num(*q, "ID_KM"), indeks, num(*q, "ID_MIARY"), num(*q, "JM_INDEKSU"),
                           txt(*q, "MAGAZYN_NUMER"), txt(*q, "NAZWA_MAGAZYNU"), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                           txt(*q, "INDEKS_NAZWA"), txt(*q, "SERIA"), txt(*q, "JM_OPIS"), txt(*q, "JM_INDEKSU_OPIS"),
                           dec(*q, "ILOSC", 4), dec(*q, "CENA"), dec(*q, "WARTOSC")});
    }
    if (warstwy.empty()) {
        ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
        return false;
    }
    Przeliczniki przeliczniki;
    // razemKM and razemMag are reset when their group ends, razem runs through the whole
    // statement. iloscRazem adds quantities across items and is printed only when a single item is
    // marked.
    Decimal razemKM(0, 2), razemMag(0, 2), razem(0, 2), iloscRazem(0, 4);
    int iMagazynow = 0, lp = 0;
    // Three nested runs share the vector: i to kMag a warehouse, j to kKM an account in it, a to
    // kInd an item in that. Each end is exclusive and becomes the next start. With rows of items
    // 7, 7, 9 in one account, the first pass takes rows 0 and 1 and prints a "Razem:" line, the
    // second takes row 2 without one.
    for (std::size_t i = 0; i < warstwy.size();) {
        // A warehouse (M55: the whole company as one).
        const Warstwa &pm = warstwy[i];
        std::size_t kMag = i;
        while (kMag < warstwy.size() && (bZaklad || warstwy[kMag].mag == pm.mag))
            ++kMag;
        // The running number restarts with a warehouse. In the whole-company statement this is
        // skipped, so the numbers go on through it and no warehouse headline appears.
        if (!bZaklad) {
            lp = 0;
            if (bSzczegoly)
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + pm.sMag + QStringLiteral("   ") + pm.sNazwaMag}), true,
                         iMagazynow > 0 && rgStrona->indeks() == 0);
        }
        for (std::size_t j = i; j < kMag;) {
            const Warstwa &pk = warstwy[j];
            std::size_t kKM = j;
            while (kKM < kMag && warstwy[kKM].km == pk.km)
                ++kKM;
            if (bKM)
                w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Konto  Materiałowe : ") + pk.sKM}));
            for (std::size_t a = j; a < kKM;) {
                const Warstwa &pi = warstwy[a];
                std::size_t kInd = a;
                Decimal iloscInd(0, 4), wartoscInd(0, 2);
                while (kInd < kKM && warstwy[kInd].indeks == pi.indeks) {
                    const Warstwa &x = warstwy[kInd];
                    // Only the totals use the converted quantity. The line itself shows the
                    // layer's own quantity and unit, so an item held in two units prints both, and
                    // their sum appears in the item's unit.
                    const Decimal przel = przeliczniki.ilosc(x.ilosc, x.miara, x.jmIndeksu, x.sSymbol, x.sMag);
                    iloscInd += przel;
                    wartoscInd += x.wartosc;
                    iloscRazem += przel;
                    razemKM += x.wartosc;
                    razemMag += x.wartosc;
                    razem += x.wartosc;
                    if (bSzczegoly) {
                        // The first layer carries the number, code and name of the item. The
                        // following ones leave these empty and show their series in the name
                        // column.
                        if (kInd == a)
                            w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), x.sSymbol, x.sNazwa, sIlosc(x.ilosc),
                                                              x.sJm, sCena(x.cena), sKwota(x.wartosc)}));
                        else
                            w.vDodaj(Rodzaj::Wiersz,
                                     komorki({QString(), QString(), x.sSeria, sIlosc(x.ilosc), x.sJm, sCena(x.cena), sKwota(x.wartosc)}));
                    }
                    ++kInd;
                }
                // A single layer would be repeated word for word, so the item's total needs at
                // least two.
                if (bSzczegoly && kInd - a >= 2)
                    w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem:"), sIlosc(iloscInd), pi.sJmIndeksu,
                                                      QString(), sKwota(wartoscInd)}));
                a = kInd;
            }
            // Printed in the summary form too, where these lines are what is left of an account.
            // The reset below stands outside the condition, because razemKM is added to even when
            // accounts are not printed.
            if (bKM)
                w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem Konto Materiałowe : ") + pk.sKM, QString(),
                                                  QString(), QString(), sKwota(razemKM)}));
            razemKM = Decimal(0, 2);
            j = kKM;
        }
        if (!bZaklad) {
            ++iMagazynow;
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("R a z e m   M a g a z y n : ") + pm.sMag +
                                                  QStringLiteral("  ") + pm.sNazwaMag,
                                              QString(), QString(), QString(), sKwota(razemMag)}),
                     true);
        }
        razemMag = Decimal(0, 2);
        i = kMag;
    }
    // The closing band sums what the statement holds only when every warehouse is in it.
    if (bWszystkie) {
        // A sum of quantities makes sense for one item only, as different items have different
        // units. With a single item marked, every remaining layer is of that item, so the unit can
        // be taken from the first.
        const bool bJeden = bWybrane && iZaznaczonych == 1;
        w.vDodaj(Rodzaj::Podsumowanie,
                 komorki({QString(),
                          bZaklad ? QStringLiteral("R a z e m   wszystkie  magazyny:")
                                  : QStringLiteral("R a z e m   wszystkie  magazyny   Ilość mag. ") + QString::number(iMagazynow),
                          QString(), bJeden ? sIlosc(iloscRazem) : QString(), bJeden ? warstwy.front().sJmIndeksu : QString(), QString(),
                          sKwota(razem)}));
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}

// ---- M5 of one warehouse ----

TfrmZestawienieStanuMagazynuBZK *frmZestawienieStanuMagazynuBZK = nullptr;

// The short form of the stock statement: the caller gives the warehouse, and the window asks only
// for the order and the day. bWlaczWlasciciela tells whether closing() should enable the owner
// again.
TfrmZestawienieStanuMagazynuBZK::TfrmZestawienieStanuMagazynuBZK(QWidget *owner, bool bWlaczWlasciciela, int iMagazyn,
                                                                 int iZapas)
    : ui::MdiChild(QStringLiteral("TfrmZestawienieStanuMagazynuBZK")), iMagazyn(iMagazyn), iZapas(iZapas),
      m_bWlaczWlasciciela(bWlaczWlasciciela)
{
    frmZestawienieStanuMagazynuBZK = this;
    if (bWlaczWlasciciela)
        m_owner = owner;
    setCaption(QStringLiteral("Stan magazynu w/g asortymentów"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The last day of the working date's month.
    QDate dzien = dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
    if (!dzien.isValid())
        dzien = QDate::currentDate();
    // The order heads the focus chain and the day ends it: a day's field keeps Tab for its own
    // parts.
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Asortymenty w układzie ( Mag, KM , Symboli indeksów )"),
                         QStringLiteral("Asortymenty w układzie ( Mag, KM,  Nazwy asortymentu )")});
    auto *actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj (Ctrl+P)"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Wydruk asortymentami"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    DateTimePickerDo = ui::named(new ui::DateEdit(QDate(dzien.year(), dzien.month(), dzien.daysInMonth()), this),
                                 QStringLiteral("DateTimePickerDo"));
    DateTimePickerDo->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    auto *uklad = new QVBoxLayout(this);
    auto *daty = new QHBoxLayout;
    daty->addWidget(new QLabel(QStringLiteral("Stan na dzień :"), this));
    daty->addWidget(DateTimePickerDo);
    daty->addStretch(1);
    uklad->addLayout(daty);
    uklad->addWidget(rgUklad);
    uklad->addStretch(1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    setMinimumSize(300, 200);
    // The size grows with the content but is not below 350 x 200. showEvent later passes this
    // result on to the frame, in contrast to the fixed sizes of the other windows.
    resize(sizeHint().expandedTo(QSize(350, 200)));
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawienieStanuMagazynuBZK::~TfrmZestawienieStanuMagazynuBZK()
{
    if (frmZestawienieStanuMagazynuBZK == this)
        frmZestawienieStanuMagazynuBZK = nullptr;
}

// Gives the same lines as the detailed M5, but reads the query once without storing it. A group is
// closed when the next row shows another key, so its totals and names have to be kept in variables
// until then, and the last groups are closed after the loop.
bool TfrmZestawienieStanuMagazynuBZK::bPrzygotuj(Wydruk &w)
{
    const QDate dzien = DateTimePickerDo->date();
    const QDate od(dzien.year(), dzien.month(), 1);
    w.sKod = QStringLiteral("M5");
    w.sTytul = QStringLiteral("Zestawienie stanów");
    w.sOkres = QStringLiteral("na dzień: ") + sDzien(dzien);
    w.filtry << QString();
    w.bStopkaWlasna = true;
    w.sStopkaLewa = TDMM2::sStopkaWydruku();
    w.kolumny = {{QStringLiteral("Lp"), 0},      {QStringLiteral("Indeks"), 30},       {QStringLiteral("Nazwa"), 120},
                 {QStringLiteral("Ilość"), 330, true}, {QStringLiteral("J.m"), 440},  {QStringLiteral("Cena"), 480, true},
                 {QStringLiteral("Wartość"), 580, true}};
    // The warehouse given, every account, zero lines left out.
    const QString sPorzadek = rgUklad->indeks() == 1 ? QStringLiteral("s.INDEKS_NAZWA") : QStringLiteral("s.INDEKS_SYMBOL");
    // The procedure is the one used by M5. The account and the zero switch are fixed in the text,
    // so three values are bound: start, day and warehouse.
    auto q = otworz(QStringLiteral("SELECT s.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS JM_INDEKSU_OPIS, w.NAZWA_MAGAZYNU "
                                   "FROM XQ_STANY_ASORTYMENTOW(:OD, :DO, :MAG, -1, 1) s "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = s.JM_INDEKSU "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = s.ID_MAGAZYNU ORDER BY s.MAGAZYN_NUMER, s.KM_SYMBOL, ") +
                        sPorzadek + QStringLiteral(", s.ID_INDEKSU, s.CENA, s.ID_MIARY, s.SERIA"),
                    {polnoc(od), polnoc(dzien), iMagazyn});
    if (!q)
        return false;
    if (q->eof()) {
        ui::showMessage(this, QStringLiteral("Błędna data lub brak danych !"));
        return false;
    }
    Przeliczniki przeliczniki;
    Decimal razemMag(0, 2);
    int lp = 0;
    QString sMag;
    int iMag = 0, iIndeks = 0, iWierszy = 0;
    Decimal iloscInd(0, 4), wartoscInd(0, 2);
    QString sJmIndeksu;
    bool bPierwszy = true;
    // Prints the item's total from two rows up, but resets the sums and the counter in either
    // case. It can thus be called at the end of any item without asking how many rows it had.
    const auto stopkaIndeksu = [&] {
        if (iWierszy >= 2)
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("Razem:"), sIlosc(iloscInd), sJmIndeksu, QString(),
                                              sKwota(wartoscInd)}));
        iloscInd = Decimal(0, 4);
        wartoscInd = Decimal(0, 2);
        iWierszy = 0;
    };
    const auto stopkaMagazynu = [&] {
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QStringLiteral("R a z e m   M a g a z y n : ") + sMag, QString(), QString(),
                                          QString(), sKwota(razemMag)}),
                 true);
        razemMag = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int mag = num(*q, "ID_MAGAZYNU"), indeks = num(*q, "ID_INDEKSU");
        const QString sSymbol = txt(*q, "INDEKS_SYMBOL");
        if (bPierwszy || mag != iMag) {
            if (!bPierwszy) {
                // The item's total goes before the warehouse's, and both before iMag and sMag
                // change, because they print the values of the group that is ending.
                stopkaIndeksu();
                stopkaMagazynu();
            }
            iMag = mag;
            sMag = txt(*q, "MAGAZYN_NUMER");
            lp = 0;
            w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + sMag + QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU")}),
                     true);
            // 0 marks that no item is open. If item 12 ends one warehouse and begins the next, it
            // is taken as new and gets a number and a full line; and the test below does not close
            // it a second time.
            iIndeks = 0;
        }
        const Decimal ilosc = dec(*q, "ILOSC", 4), wartosc = dec(*q, "WARTOSC");
        if (bPierwszy || indeks != iIndeks) {
            if (!bPierwszy && iIndeks != 0)
                stopkaIndeksu();
            iIndeks = indeks;
            sJmIndeksu = txt(*q, "JM_INDEKSU_OPIS");
            w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), sSymbol, txt(*q, "INDEKS_NAZWA"), sIlosc(ilosc),
                                              txt(*q, "JM_OPIS"), sCena(dec(*q, "CENA")), sKwota(wartosc)}));
        } else {
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), txt(*q, "SERIA"), sIlosc(ilosc), txt(*q, "JM_OPIS"),
                                              sCena(dec(*q, "CENA")), sKwota(wartosc)}));
        }
        // Cleared after both tests of the row, since the item test needs to know as well that this
        // is the first one.
        bPierwszy = false;
        ++iWierszy;
        iloscInd += przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "JM_INDEKSU"), sSymbol, sMag);
        wartoscInd += wartosc;
        razemMag += wartosc;
    }
    // The eof test above guarantees a row, so an item and a warehouse are still open here and are
    // closed from the inside out.
    stopkaIndeksu();
    stopkaMagazynu();
    return true;
}

void TfrmZestawienieStanuMagazynuBZK::vDrukuj()
{
    Wydruk w;
    if (!bPrzygotuj(w))
        return;
    zestawienia::vPodglad(this, w);
}

void TfrmZestawienieStanuMagazynuBZK::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, QPoint(300, 0), size());
    }
}

void TfrmZestawienieStanuMagazynuBZK::closing()
{
    // Both are needed: the flag says the owner was handed over, and the pointer that it is there.
    if (m_bWlaczWlasciciela && m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

// ---- costs: M7 documents by cost account, M8 the cost distribution ----

TfrmZestawienieKosztow::TfrmZestawienieKosztow(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieKosztow"), owner, bZDokumentow, iWariant)
{
    frmZestawienieKosztow = this;
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    // The starting choice is usage. For the distribution it is also the final one: the group is
    // hidden at the end of the constructor, and bPrzygotuj keeps the code for usage in that
    // variant.
    rgCzyWybranyDok = new Wybor(this, QStringLiteral("rgCzyWybranyDok"), QStringLiteral("Jakie dokumenty"),
                                {QStringLiteral("Wszystkie rodzje dokumentów"), QStringLiteral("Wybrany rodzaj "), QStringLiteral("Z u ż y c i e")},
                                2);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    rgCzyWybraneKP = new Wybor(this, QStringLiteral("rgCzyWybraneKP"), QStringLiteral("Jakie konta przeciwstawne"),
                               {QStringLiteral("Wszystkie "), QStringLiteral("Wybrane KP")});
    cmbKP = ui::named(new QComboBox(this), QStringLiteral("cmbKP"));
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-dokumentami"), QStringLiteral("  Sumarycznie")}, iWariant == 2 ? 1 : 0);
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    // m_kody runs parallel to cmbRodzaj and m_kp to cmbKP. The index of the combo is used to read
    // the id, so neither combo may be sorted or extended on its own.
    if (auto q = otworz(QStringLiteral("SELECT ID, KOD FROM XQ_KODY_DOK ORDER BY KOD"), {}))
        for (; !q->eof(); q->next()) {
            m_kody.push_back(q->field(0).asInteger());
            cmbRodzaj->addItem(q->field(1).asString());
        }
    // The contra accounts assigned to warehouses and codes, each once.
    if (auto q = otworz(QStringLiteral("SELECT DISTINCT p.ID, p.NAZWA_WYSWIETLANA FROM XQ_KONTA_JV k JOIN JV_PLANKONT p ON p.ID = k.ID_KONTA_JV "
                                       "ORDER BY p.NAZWA_WYSWIETLANA"),
                        {}))
        for (; !q->eof(); q->next()) {
            m_kp.push_back(q->field(0).asInteger());
            cmbKP->addItem(q->field(1).asString());
        }
    cmbRodzaj->setCurrentIndex(-1);
    cmbKP->setCurrentIndex(-1);
    // Hidden by hand, because the choices above had their starting value before the handlers below
    // were connected.
    cmbRodzaj->hide();
    cmbKP->hide();
    connect(rgCzyWybranyDok, &Wybor::zmieniony, cmbRodzaj, [this](int i) { cmbRodzaj->setVisible(i == 1); });
    connect(rgCzyWybraneKP, &Wybor::zmieniony, cmbKP, [this](int i) { cmbKP->setVisible(i == 1); });
    vZbuduj({rgCzyWybranyDok, cmbRodzaj, rgCzyWybraneKP, cmbKP, rgCzySumar, rgStrona}, 2);
    setCaption(iWariant == 2 ? QStringLiteral("Rozdzielnik kosztów materiałowych") : QStringLiteral("Dokumenty w/g kont kosztów"));
    // The distribution covers usage alone.
    rgCzyWybranyDok->setVisible(iWariant != 2);
}

TfrmZestawienieKosztow::~TfrmZestawienieKosztow()
{
    if (frmZestawienieKosztow == this)
        frmZestawienieKosztow = nullptr;
}

// Collects the criteria, reads the rows of XQ_KOSZTY into memory and prints them in one of two
// arrangements: M7 by warehouse and then account, M8 by account and then warehouse. They are
// stored because the grouping looks ahead.
bool TfrmZestawienieKosztow::bPrzygotuj(Wydruk &w)
{
    if (!bSprawdzWybory())
        return false;
    // -1 stands for all contra accounts. A chosen one without a pick stops the printout here,
    // since bSprawdzWybory knows only the shared criteria.
    int iKP = -1;
    if (rgCzyWybraneKP->indeks() == 1) {
        const int i = cmbKP->currentIndex();
        if (i < 0 || i >= int(m_kp.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano Konta przeciwstawnego"));
            return false;
        }
        iKP = m_kp[std::size_t(i)];
    }
    // iKod is -10 for usage, -1 for all kinds, or the id of a document kind. It starts at -10, and
    // the distribution leaves it there, as both branches below are closed to variant 2.
    int iKod = -10;
    if (iWariant != 2 && rgCzyWybranyDok->indeks() == 0)
        iKod = -1;
    else if (iWariant != 2 && rgCzyWybranyDok->indeks() == 1) {
        const int i = cmbRodzaj->currentIndex();
        if (i < 0 || i >= int(m_kody.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano rodzaju dokumentu"));
            return false;
        }
        iKod = m_kody[std::size_t(i)];
    }
    const bool bM8 = iWariant == 2;
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const bool bWszystkie = iMagazyn() == -1;
    // The fourth argument is fixed in the text, so the fourth bound value, the account, lands in
    // the fifth place; after it come the document kind and the contra account. The two sort orders
    // match the two groupings below: changing one without the other would break groups into pieces
    // with separate totals.
    auto q = otworz(QStringLiteral("SELECT k.*, i.INDEKS AS INDEKS_SYMBOL, i.NAZWA AS INDEKS_NAZWA, km.KM AS KM_SYMBOL, j.SYMBOL AS JM_OPIS, "
                                   "w.NR_MAGAZYNU, w.NAZWA_MAGAZYNU, d.KOD AS KOD_DOK, p.NAZWA AS KP_NAZWA "
                                   "FROM XQ_KOSZTY(?, ?, ?, -1, ?, ?, ?, ?) k LEFT JOIN KL_INDEKSY i ON i.ID = k.ID_INDEKSU "
                                   "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = k.ID_MIARY "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = k.ID_MAGAZYNU LEFT JOIN XQ_KODY_DOK d ON d.ID = k.ID_KODU_DOK "
                                   "LEFT JOIN JV_PLANKONT p ON p.ID = k.ID_KONTA_JV ORDER BY ") +
                        (bM8 ? QStringLiteral("k.NAZWA_WYSWIETLANA, w.NR_MAGAZYNU, k.ID_MAGAZYNU")
                             : QStringLiteral("w.NR_MAGAZYNU, k.ID_MAGAZYNU, k.NAZWA_WYSWIETLANA")) +
                        QStringLiteral(", k.DATA_DOKUMENTU, k.NR_DOKUMENTU"),
                    {polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date()), iMagazyn(), iKM(), iKod, iKP, bM8 ? 3 : 0});
    if (!q)
        return false;
    // A row of the query held for grouping. It is filled with a braced list, so the fields and the
    // values below must keep the same order; eleven neighbouring fields are an int and texts that
    // the compiler could not tell apart if two texts were swapped.
    struct Pozycja {
        int mag;
        QString sMag, sNazwaMag, sKonto, sKontoNazwa, sSynt, sKod, sKM, sSymbol, sNazwa, sJm;
        int nr, znak, zuzycie, korekta;
        Decimal ilosc, cena, wartosc;
    };
    std::vector<Pozycja> poz;
    for (; !q->eof(); q->next()) {
        // The marked items alone, in both statements.
        if (bWybrane && !bZaznaczony(num(*q, "ID_INDEKSU")))
            continue;
        poz.push_back({num(*q, "ID_MAGAZYNU"), txt(*q, "NR_MAGAZYNU"), txt(*q, "NAZWA_MAGAZYNU"), txt(*q, "NAZWA_WYSWIETLANA"),
                       txt(*q, "KP_NAZWA"), txt(*q, "KONTO_AGREGACJA"), txt(*q, "KOD_DOK"), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                       txt(*q, "INDEKS_NAZWA"), txt(*q, "JM_OPIS"), num(*q, "NR_DOKUMENTU"), num(*q, "ZNAK"), num(*q, "CZY_ZUZYCIE"),
                       num(*q, "KOREKTA"), dec(*q, "ILOSC", 4), dec(*q, "CENA"), dec(*q, "WARTOSC")});
    }
    w.sOkres = sOkres();
    QString sFiltr;
    // M7 keeps the first three characters of the combo's text, so "12 Skład" becomes "12" after
    // trimming. M8 prints the number with the name.
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrany magazyn: ") + (bM8 ? sFiltrMagazynu() : sFiltrMagazynu().left(3).trimmed());
    if (!bM8) {
        if (iKod == -10)
            sFiltr += QStringLiteral("  -Wybrany rodzaj dok.: ZUŻYCIE  ");
        else if (iKod >= 0)
            sFiltr += QStringLiteral("  -Wybrany rodzaj dok.: ") + cmbRodzaj->currentText();
    }
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    sFiltr += sFiltrKM();
    if (iKP > 0)
        sFiltr += QStringLiteral("  -Wybrane KP : ") + cmbKP->currentText();
    w.filtry << sFiltr;
    // Totals of one level. wartosc takes every row; pobrania and zwroty take usage rows alone,
    // split by the sign. A withdrawal of 100.00 with znak -1 and a return of -20.00 with znak 1
    // give 80.00, of which 100.00 withdrawn and -20.00 returned.
    struct Sumy {
        Decimal wartosc{0, 2}, pobrania{0, 2}, zwroty{0, 2};
        void dodaj(const Pozycja &p)
        {
            wartosc += p.wartosc;
            if (p.zuzycie == 1)
                (p.znak < 0 ? pobrania : zwroty) += p.wartosc;
        }
    };
    // Cuts the range from od up to doIdx into runs of equal keys and calls f with the start and
    // the exclusive end of each. Keys A, A, B give f(0, 2) and f(2, 3). A run has at least one
    // row, so f may read its first. Equal keys that are not neighbours form separate runs, so the
    // order of poz must suit the key.
    const auto grupy = [&](std::size_t od, std::size_t doIdx, const std::function<QString(const Pozycja &)> &klucz,
                           const std::function<void(std::size_t, std::size_t)> &f) {
        for (std::size_t i = od; i < doIdx;) {
            std::size_t k = i;
            const QString s = klucz(poz[i]);
            while (k < doIdx && klucz(poz[k]) == s)
                ++k;
            f(i, k);
            i = k;
        }
    };

    if (!bM8) {
        w.sKod = QStringLiteral("M7");
        w.sTytul = QStringLiteral("Zestawienie dokumentów wg kont kosztów");
        w.kolumny = {{QStringLiteral("Rodzaj"), 0},      {QStringLiteral("Nr dok."), 35},  {QStringLiteral("KM"), 90},
                     {QStringLiteral("Indeks"), 115},    {QStringLiteral("Ilość"), 200, true}, {QStringLiteral("J.m"), 270},
                     {QStringLiteral("Cena"), 300, true}, {QStringLiteral("Wartość"), 360, true}, {QStringLiteral("Nazwa asortymentu"), 446}};
        Sumy razem;
        bool bPierwszy = true;
        // Adds two lines, or three when there are returns. The closing total below counts back by
        // the same rule, so a line added here has to be allowed for there.
        const auto linieSum = [&](const QString &sNapis, const Sumy &s) {
            w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), sNapis, QString(), QString(), QString(), sKwota(s.wartosc)}));
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QStringLiteral("w tym pobrania:"), QString(), QString(), QString(),
                                              sKwota(s.pobrania)}));
            // Returns come negated, so the line shows whenever there are any.
            if (!s.zwroty.isZero())
                w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QStringLiteral("w tym zwroty:"), QString(), QString(),
                                                  QString(), sKwota(s.zwroty)}));
        };
        // Warehouses on the outside, accounts inside. The headline of a run is taken from its
        // first row, which stands for the rest because they share the key.
        grupy(0, poz.size(), [](const Pozycja &p) { return QString::number(p.mag); }, [&](std::size_t i, std::size_t k) {
            w.vDodaj(Rodzaj::Naglowek, komorki({QStringLiteral("Magazyn : ") + poz[i].sMag + QStringLiteral("   ") + poz[i].sNazwaMag}), true,
                     !bPierwszy && rgStrona->indeks() == 0);
            bPierwszy = false;
            Sumy mag;
            grupy(i, k, [](const Pozycja &p) { return p.sKonto; }, [&](std::size_t a, std::size_t b) {
                w.vDodaj(Rodzaj::Naglowek, komorki({poz[a].sKonto + QStringLiteral("   ") + poz[a].sKontoNazwa}));
                Sumy konto;
                for (std::size_t x = a; x < b; ++x) {
                    const Pozycja &p = poz[x];
                    // One row is added to the three levels at the same moment, so the totals agree
                    // whether or not the detailed lines are printed.
                    konto.dodaj(p);
                    mag.dodaj(p);
                    razem.dodaj(p);
                    if (bSzczegoly)
                        w.vDodaj(Rodzaj::Wiersz, komorki({p.sKod + (p.korekta == 1 ? QStringLiteral("/K") : QString()), QString::number(p.nr),
                                                          p.sKM, p.sSymbol, sIlosc(p.ilosc), p.sJm, sCena(p.cena), sKwota(p.wartosc),
                                                          p.sNazwa}));
                }
                linieSum(poz[a].sKonto + QStringLiteral("  Razem  konto:"), konto);
            });
            linieSum(QStringLiteral("R a z e m   m a g a z y n  ") + poz[i].sMag, mag);
        });
        if (bWszystkie) {
            linieSum(QStringLiteral("R  A  Z  E  M  wszystkie magazyny:"), razem);
            // linieSum writes its first line as an ordinary footer; here that line becomes the
            // closing band. It lies two lines from the end, or three with returns, so this must
            // run before the Koniec line is added.
            w.linie[w.linie.size() - (razem.zwroty.isZero() ? 2 : 3)].rodzaj = Rodzaj::Podsumowanie;
            w.vDodaj(Rodzaj::Koniec, {});
        }
        return true;
    }

    w.sKod = QStringLiteral("M8");
    w.sTytul = QStringLiteral("Rozdzielnik kosztów materiałowych");
    w.kolumny = {{QStringLiteral("K o n t o  k o s z t ó w"), 0}, {QStringLiteral("Magazyn"), 150}, {QString(), 195},
                 {QString(), 235},  {QString(), 285}, {QStringLiteral("Pobrania:"), 380, true},
                 {QStringLiteral("Zwroty"), 490, true}, {QStringLiteral("Zużycie"), 600, true}};
    // One line of the three amounts. The unused middle columns are filled with empty cells, so the
    // sums stand under the same headings as the detailed lines.
    const auto linia = [&](Rodzaj r, const QString &a, const QString &b, const Sumy &s, bool bSzary = false) {
        w.vDodaj(r, komorki({a, b, QString(), QString(), QString(), sKwota(s.pobrania), sKwota(s.zwroty), sKwota(s.wartosc)}), bSzary);
    };
    Sumy razem;
    // Three levels here: the aggregation account, the cost account, and the warehouse. The rows
    // are sorted by the account's displayed name, so accounts of one aggregation have to be
    // neighbours in that order to fall under one total.
    grupy(0, poz.size(), [](const Pozycja &p) { return p.sSynt; }, [&](std::size_t i, std::size_t k) {
        Sumy synt;
        grupy(i, k, [](const Pozycja &p) { return p.sKonto; }, [&](std::size_t a, std::size_t b) {
            if (bSzczegoly)
                w.vDodaj(Rodzaj::Naglowek, komorki({poz[a].sKonto + QStringLiteral("   ") + poz[a].sKontoNazwa}));
            Sumy konto;
            grupy(a, b, [](const Pozycja &p) { return QString::number(p.mag); }, [&](std::size_t c, std::size_t d) {
                Sumy mag;
                for (std::size_t x = c; x < d; ++x) {
                    const Pozycja &p = poz[x];
                    // The four totals are fed from the same row, so the warehouse lines add up to
                    // the account, the accounts to the aggregation and those to the final sum.
                    for (Sumy *s : {&mag, &konto, &synt, &razem})
                        s->dodaj(p);
                    if (bSzczegoly) {
                        const bool bPobranie = p.znak < 0;
                        w.vDodaj(Rodzaj::Wiersz, komorki({QString(), p.sMag, p.sKod, QString::number(p.nr), p.sSymbol,
                                                          bPobranie ? sKwota(p.wartosc) : QString(), bPobranie ? QString() : sKwota(p.wartosc),
                                                          sKwota(p.wartosc)}));
                    }
                }
                // Printed in both forms: in the summary these lines are the content, in the
                // detailed form they close the documents of a warehouse.
                linia(Rodzaj::Wiersz, poz[c].sKonto, poz[c].sMag, mag);
            });
            linia(Rodzaj::Stopka, QStringLiteral("Razem Konto : ") + poz[a].sKonto, QString(), konto);
        });
        linia(Rodzaj::Stopka, QStringLiteral("Razem : ") + poz[i].sSynt, QString(), synt, true);
    });
    linia(Rodzaj::Podsumowanie, QStringLiteral("R A Z E M :"), QString(), razem);
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}

// ---- withdrawals and purchases by counterparty: M3 ----

TfrmZestawienieDok::TfrmZestawienieDok(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieDok"), owner, bZDokumentow, iWariant)
{
    frmZestawienieDok = this;
    lblZaznacz->setText(QStringLiteral("Zaznacz indeksy ..."));
    const bool bPobrania = iWariant == 3;
    rgCzyWybranyDok = new Wybor(this, QStringLiteral("rgCzyWybranyDok"), QStringLiteral("Jakie dokumenty"),
                                {QStringLiteral("Wszystkie rodzje dokumentów"), QStringLiteral("Wybrany rodzaj "), QStringLiteral("Z u ż y c i e")},
                                bPobrania ? 2 : 0);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    // The kind and its range of numbers sit in one panel, so a single handler shows or hides them
    // together. The range has no meaning without a kind, and bDokumenty applies it only then.
    auto *pnlRodzaj = ui::named(new QWidget(this), QStringLiteral("pnlRodzaj"));
    spOd = ui::named(new QSpinBox(pnlRodzaj), QStringLiteral("spOd"));
    spDo = ui::named(new QSpinBox(pnlRodzaj), QStringLiteral("spDo"));
    for (QSpinBox *sp : {spOd, spDo})
        sp->setRange(0, 99999999);
    // The range is widened first, because a spin box starts with 99 as its maximum and would cut
    // this value down to it.
    spDo->setValue(9999);
    auto *zakres = new QHBoxLayout(pnlRodzaj);
    zakres->setContentsMargins(0, 0, 0, 0);
    zakres->addWidget(cmbRodzaj);
    zakres->addWidget(new QLabel(QStringLiteral("Od-Do"), pnlRodzaj));
    zakres->addWidget(spOd);
    zakres->addWidget(spDo);
    rgCzyWybranyKontrahent = new Wybor(this, QStringLiteral("rgCzyWybranyKontrahent"), QStringLiteral("Selekcja"),
                                       {QStringLiteral("Wszyscy Kontrahenci"), QStringLiteral("Wybrany Kontrahent")});
    cmbKontrahent = ui::named(new QComboBox(this), QStringLiteral("cmbKontrahent"));
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk w układzie : Nr dokumentu"), QStringLiteral("Wydruk w układzie : Daty dokumentu")});
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-pozycjami"), QStringLiteral("  Sumarycznie")}, bPobrania ? 1 : 0);
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    if (auto q = otworz(QStringLiteral("SELECT ID, KOD FROM XQ_KODY_DOK ORDER BY KOD"), {}))
        for (; !q->eof(); q->next()) {
            m_kody.push_back(q->field(0).asInteger());
            cmbRodzaj->addItem(q->field(1).asString());
        }
    // The counterparties the stock documents name.
    if (auto q = otworz(QStringLiteral("SELECT c.ID, COALESCE(c.SKROT, c.NAZWA_JV) FROM KL_KONTAKT c WHERE EXISTS "
                                       "(SELECT 1 FROM XQ_DOKUMENTY d WHERE d.ID_KONTRAHENTA = c.ID) ORDER BY 2"),
                        {}))
        for (; !q->eof(); q->next()) {
            // Parallel to cmbKontrahent, like m_kody to cmbRodzaj: the index of the chosen entry
            // finds the id.
            m_kontrahenci.push_back(q->field(0).asInteger());
            cmbKontrahent->addItem(q->field(1).asString());
        }
    cmbRodzaj->setCurrentIndex(-1);
    cmbKontrahent->setCurrentIndex(-1);
    pnlRodzaj->hide();
    cmbKontrahent->hide();
    connect(rgCzyWybranyDok, &Wybor::zmieniony, pnlRodzaj, [pnlRodzaj](int i) { pnlRodzaj->setVisible(i == 1); });
    connect(rgCzyWybranyKontrahent, &Wybor::zmieniony, cmbKontrahent, [this](int i) { cmbKontrahent->setVisible(i == 1); });
    vZbuduj({rgCzyWybranyDok, pnlRodzaj, rgCzyWybranyKontrahent, cmbKontrahent, rgUklad, rgCzySumar, rgStrona}, 2);
    // The statements of this window do not filter by account. Hidden and left at "all", the choice
    // passes bSprawdzWybory.
    rgCzyWybranyKM->hide();
    static const char *const tytuly[] = {"Zestawienie dokumentów", "Zestawienie PZ z wartością różną od wartości faktury",
                                         "Zestawienie pobrań"};
    setCaption(QString::fromUtf8(tytuly[bPobrania ? 2 : iWariant == 23 ? 1 : 0]));
    // Marked items only in M3; the receipts against invoices take the period and the warehouse.
    for (QWidget *o : std::initializer_list<QWidget *>{rgCzyWybraneIndeksy, grdIndeksy, lblZaznacz})
        o->setVisible(bPobrania);
    // These two serve the document lists, variants 2 and 22. The withdrawals are sorted by item,
    // and the receipts against invoices by number.
    rgUklad->setVisible(iWariant == 2 || iWariant == 22);
    rgStrona->setVisible(iWariant == 2 || iWariant == 22);
    if (iWariant == 23)
        for (QWidget *o : std::initializer_list<QWidget *>{rgCzyWybranyDok, rgCzyWybranyKontrahent, rgCzySumar})
            o->hide();
    // vZbuduj has already used the common size, so the window is resized again. m_rozmiar is
    // changed too, because showEvent applies it to the frame.
    if (iWariant == 23) {
        m_rozmiar = QSize(360, 420);
        resize(m_rozmiar);
    }
}

TfrmZestawienieDok::~TfrmZestawienieDok()
{
    if (frmZestawienieDok == this)
        frmZestawienieDok = nullptr;
}

// Turns the choices into a document code and a counterparty id, then passes them to the statement
// of the variant. Variant 23 has its choices hidden and ignores what they hold.
bool TfrmZestawienieDok::bPrzygotuj(Wydruk &w)
{
    // -1 stands for all kinds and -10 for usage. A chosen kind replaces this value below; until
    // its index is checked, the -10 set here for it is provisional.
    int iKod = rgCzyWybranyDok->indeks() == 0 || iWariant == 23 ? -1 : -10;
    if (iWariant != 23 && rgCzyWybranyDok->indeks() == 1) {
        const int i = cmbRodzaj->currentIndex();
        if (i < 0 || i >= int(m_kody.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano rodzaju dokumentu"));
            return false;
        }
        iKod = m_kody[std::size_t(i)];
    }
    if (!bSprawdzWybory())
        return false;
    int iKontr = -1;
    if (iWariant != 23 && rgCzyWybranyKontrahent->indeks() == 1) {
        const int i = cmbKontrahent->currentIndex();
        if (i < 0 || i >= int(m_kontrahenci.size())) {
            ui::showMessage(this, QStringLiteral("Nie wybrano kontrahenta"));
            return false;
        }
        iKontr = m_kontrahenci[std::size_t(i)];
    }
    return iWariant == 3 ? bPobrania(w, iKod, iKontr) : bDokumenty(w, iKod, iKontr);
}

// Prints the M3 statement while reading: items on the outside, counterparties inside, documents as
// lines. Two sets of totals run side by side and are closed when the id of their group changes, so
// the query must sort by item and then by counterparty.
bool TfrmZestawienieDok::bPobrania(Wydruk &w, int iKod, int iKontr)
{
    const bool bSzczegoly = rgCzySumar->indeks() == 0;
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    // The two fixed arguments stand between the warehouse and the counterparty. The counterparty
    // is bound before the document kind, the reverse of the order in which this method receives
    // them.
    auto q = otworz(QStringLiteral("SELECT p.*, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS INDEKS_JM_OPIS FROM XQ_POBRANIA(?, ?, ?, -1, -1, ?, ?) p "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = p.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = p.INDEKS_JM "
                                   "ORDER BY p.INDEKS_NAZWA, p.ID_INDEKSU, p.KONTRAHENT_NAZWA, p.ID_KONTRAHENTA, p.DATA_DOKUMENTU, "
                                   "p.NR_DOKUMENTU, p.ID_POZYCJI"),
                    {polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date()), iMagazyn(), iKontr, iKod});
    if (!q)
        return false;
    w.sKod = QStringLiteral("M3");
    w.sTytul = QStringLiteral("Zestawienie pobrań");
    w.sOkres = QStringLiteral("w okresie: ") + sDzien(DateTimePickerOd->date()) + QStringLiteral(" - ") + sDzien(DateTimePickerDo->date());
    if (iKontr > 0)
        w.filtry << QStringLiteral("-Kontrahent : ") + cmbKontrahent->currentText();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrane Magazyn : ") + sFiltrMagazynu();
    sFiltr += iKod == -1 ? QStringLiteral("   Wszystkie Dokumenty")
                         : iKod == -10 ? QStringLiteral("  ZUŻYCIE") : QStringLiteral("   Dokumenty : ") + cmbRodzaj->currentText();
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    w.filtry << sFiltr;
    w.kolumny = {{QStringLiteral("Lp"), 0},         {QStringLiteral("K.M"), 30},          {QStringLiteral("Indeks"), 60},
                 {QStringLiteral("Nazwa"), 150},    {QStringLiteral("I l o ś ć"), 330, true}, {QStringLiteral("J.m"), 420},
                 {bSzczegoly ? QStringLiteral("Cena") : QString(), 450, true}, {QStringLiteral("W a r t o ś ć"), 560, true}};
    Przeliczniki przeliczniki;
    int lp = 1;
    int iIndeks = 0, iKontrBiez = 0;
    bool bPierwszy = true;
    QString sJmIndeksu, sKontrNazwa;
    Decimal iloscInd(0, 4), wartoscInd(0, 2), iloscKontr(0, 4), wartoscKontr(0, 2);
    // Prints under sKontrNazwa, which still holds the name from the last row added. The loop
    // therefore closes a counterparty before it takes over the name of the current row.
    const auto stopkaKontr = [&] {
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), sKontrNazwa, sIlosc(iloscKontr), sJmIndeksu, QString(),
                                          sKwota(wartoscKontr)}));
        iloscKontr = Decimal(0, 4);
        wartoscKontr = Decimal(0, 2);
    };
    // The last counterparty of an item is closed first, as its sums belong above the item's.
    const auto stopkaIndeksu = [&] {
        stopkaKontr();
        w.vDodaj(Rodzaj::Stopka, komorki({QString(), QString(), QString(), QStringLiteral("Razem indeks:"), sIlosc(iloscInd), sJmIndeksu,
                                          QString(), sKwota(wartoscInd)}));
        iloscInd = Decimal(0, 4);
        wartoscInd = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        // An item not marked prints nothing and adds nothing.
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        const int kontr = num(*q, "ID_KONTRAHENTA");
        // A new item also starts a new counterparty, even if the id is the same as before. Both
        // closings are done by stopkaIndeksu, so the other branch is reached only inside one item.
        if (bPierwszy || indeks != iIndeks) {
            if (!bPierwszy)
                stopkaIndeksu();
            iIndeks = indeks;
            iKontrBiez = kontr;
            sJmIndeksu = txt(*q, "INDEKS_JM_OPIS");
            w.vDodaj(Rodzaj::Naglowek, komorki({QString::number(lp++) + QLatin1Char('.'), txt(*q, "KM_SYMBOL"), txt(*q, "INDEKS_SYMBOL"),
                                                txt(*q, "INDEKS_NAZWA")}));
            bPierwszy = false;
        } else if (kontr != iKontrBiez) {
            stopkaKontr();
            iKontrBiez = kontr;
        }
        sKontrNazwa = txt(*q, "KONTRAHENT_NAZWA");
        const Decimal ilosc = dec(*q, "ILOSC", 4);
        const Decimal wartosc = dec(*q, "WARTOSC");
        // Rounding to three places happens before adding, at the precision sIlosc prints, so the
        // totals are sums of quantities as they appear.
        const Decimal przel =
            przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "INDEKS_JM"), txt(*q, "INDEKS_SYMBOL"), txt(*q, "MAGAZYN_NR"))
                .rescaled(3);
        iloscInd += przel;
        iloscKontr += przel;
        wartoscInd += wartosc;
        wartoscKontr += wartosc;
        if (bSzczegoly)
            w.vDodaj(Rodzaj::Wiersz,
                     komorki({QString(), QString(), txt(*q, "KOD_DOKUMENTU_SYMBOL") + (num(*q, "KOREKTA") == 1 ? QStringLiteral(" K") : QString()),
                              QString::number(num(*q, "NR_DOKUMENTU")) + QStringLiteral("   ") +
                                  sDzien(q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date()),
                              sIlosc(ilosc), txt(*q, "JM_OPIS"), sCena(dec(*q, "CENA")), sKwota(wartosc)}));
    }
    // If the marks left no row, no group was opened and there is nothing to close; the printout
    // then holds just its end line.
    if (!bPierwszy)
        stopkaIndeksu();
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}

// Prints three lists of documents: M2 with a headline per document, M2.2 with the positions merged
// into full lines, and M2.3 with receipts set against invoices. The documents come from one query,
// the positions from a second one with the same filter, joined in memory by the document's id.
bool TfrmZestawienieDok::bDokumenty(Wydruk &w, int iKod, int iKontr)
{
    const bool bM22 = iWariant == 22, bM23 = iWariant == 23;
    const bool bSzczegoly = bM23 || rgCzySumar->indeks() == 0;
    const bool bWszystkie = iMagazyn() == -1;
    // One filter for the documents and their positions, every value bound.
    QString sWarunek = QStringLiteral(" WHERE w.ID > 0 AND a.DATA_DOKUMENTU BETWEEN ? AND ?");
    // The text and the list grow together: each condition with a marker adds its value at once.
    // Both queries use sWarunek once and no marker besides, so the same p serves both.
    QVariantList p{polnoc(DateTimePickerOd->date()), polnoc(DateTimePickerDo->date())};
    if (iMagazyn() > 0) {
        sWarunek += QStringLiteral(" AND a.ID_MAGAZYNU = ?");
        p << iMagazyn();
    }
    // In SQL a comparison with NULL is not true, so receipts without an invoice value do not
    // appear in this list.
    if (bM23)
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK = 1 AND a.WARTOSC <> a.WARTOSC_FAKTURY");
    else if (iKod >= 0) {
        // The numbers from the two spin boxes are inclusive, and they apply to a chosen kind
        // alone.
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK = ? AND a.NR_DOKUMENTU BETWEEN ? AND ?");
        p << iKod << spOd->value() << spDo->value();
    } else if (iKod == -10)
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK > 0 AND k.CZY_ZUZYCIE = 1");
    else
        sWarunek += QStringLiteral(" AND a.ID_KODU_DOK > 0");
    if (iKontr > 0) {
        sWarunek += QStringLiteral(" AND a.ID_KONTRAHENTA = ?");
        p << iKontr;
    }
    const QString sZrodlo = QStringLiteral(" FROM XQ_DOKUMENTY a JOIN KL_MAGAZYNY w ON w.ID = a.ID_MAGAZYNU "
                                           "LEFT JOIN XQ_KODY_DOK k ON k.ID = a.ID_KODU_DOK ");
    const QString sPorzadek = bM23 ? QStringLiteral("a.NR_DOKUMENTU")
                                   : rgUklad->indeks() == 0 ? QStringLiteral("a.ZNAK DESC, a.NR_DOKUMENTU")
                                                            : QStringLiteral("a.DATA_DOKUMENTU, a.ZNAK DESC, a.NR_DOKUMENTU");
    // Rows of a warehouse must be neighbours for the totals below, so it leads the sort. The
    // document's id at the end gives documents with equal keys a fixed order from one printout to
    // the next.
    auto q = otworz(QStringLiteral("SELECT a.ID, a.ID_MAGAZYNU, w.NR_MAGAZYNU, w.NAZWA_MAGAZYNU, a.ID_KODU_DOK, k.KOD, a.KOREKTA, "
                                   "a.NR_DOKUMENTU, a.DATA_DOKUMENTU, a.ZNAK, a.WARTOSC, a.WARTOSC_FAKTURY, mm.NR_MAGAZYNU AS NR_MM, "
                                   "COALESCE(c.PELNA, c.NAZWA_JV) AS KONTRAHENT") +
                        sZrodlo +
                        QStringLiteral("LEFT JOIN KL_KONTAKT c ON c.ID = a.ID_KONTRAHENTA LEFT JOIN KL_MAGAZYNY mm ON mm.ID = a.ID_MAGAZYNU_MM") +
                        sWarunek + QStringLiteral(" ORDER BY w.NR_MAGAZYNU, a.ID_MAGAZYNU, ") + sPorzadek + QStringLiteral(", a.ID"),
                    p);
    if (!q)
        return false;
    // The positions of the same documents, merged in M2.2 by account, item, unit, series, price
    // and cost account.
    QMap<int, QList<QStringList>> pozycje;
    if (bSzczegoly && !bM23) {
        const QString sPola = QStringLiteral("b.ID_DOKUMENTU, km.KM, i.INDEKS, i.NAZWA, j.SYMBOL, b.SERIA, b.CENA, pk.NAZWA_WYSWIETLANA");
        // In M2.2 two lines of one item at 5.00 with quantities 2 and 3 become one line of 5 worth
        // 25.00. The ids are grouped along with the texts, so different items or units that share
        // a name are not merged. The numbers in ORDER BY mean columns of sPola: document, code,
        // series, price; inserting a column there shifts them.
        auto qp = otworz(QStringLiteral("SELECT ") + sPola + (bM22 ? QStringLiteral(", SUM(b.ILOSC), SUM(b.WARTOSC)") : QStringLiteral(", b.ILOSC, b.WARTOSC")) +
                             sZrodlo +
                             QStringLiteral("JOIN XQ_DOK_POZ b ON b.ID_DOKUMENTU = a.ID LEFT JOIN KL_INDEKSY i ON i.ID = b.ID_INDEKSU "
                                            "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = b.ID_MIARY "
                                            "LEFT JOIN JV_PLANKONT pk ON pk.ID = b.ID_KONTA_JV") +
                             sWarunek +
                             (bM22 ? QStringLiteral(" GROUP BY ") + sPola + QStringLiteral(", b.ID_INDEKSU, b.ID_MIARY, b.ID_KONTA_JV ORDER BY 1, 3, 6, 7")
                                   : QStringLiteral(" ORDER BY b.ID_DOKUMENTU, b.ID")),
                         p);
        if (!qp)
            return false;
        // The list holds the columns without the document id, so entry n comes from field n + 1:
        // the quantity is poz[7] from field 8, the value poz[8] from field 9. The amounts are
        // stored already formatted, and the totals are taken from the documents, not from these
        // texts.
        for (; !qp->eof(); qp->next())
            pozycje[qp->field(0).asInteger()] << QStringList{qp->field(1).asString(), qp->field(2).asString(), qp->field(3).asString(),
                                                            qp->field(4).asString(), qp->field(5).asString().trimmed(),
                                                            sCena(qp->field(6).isNull() ? Decimal() : qp->field(6).asDecimal()),
                                                            qp->field(7).asString().trimmed(),
                                                            sIlosc(qp->field(8).isNull() ? Decimal() : qp->field(8).asDecimal()),
                                                            sKwota(qp->field(9).isNull() ? Decimal() : qp->field(9).asDecimal())};
    }

    w.sKod = bM23 ? QStringLiteral("M2.3") : bM22 ? QStringLiteral("M2.2") : QStringLiteral("M2");
    w.sTytul = bM23 ? QStringLiteral("Różnice wartości :  PZ  i Faktury") : QStringLiteral("Zestawienie dokumentów");
    w.sOkres = sOkres();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral(" Magazyn: ") + sFiltrMagazynu();
    if (!bM23 && iKod >= 0)
        sFiltr += QStringLiteral("   Dokumenty : ") + cmbRodzaj->currentText() + QStringLiteral("    Od:") + QString::number(spOd->value()) +
                  QStringLiteral(" - ") + QString::number(spDo->value());
    else if (!bM23 && iKod == -10)
        sFiltr += QStringLiteral("   Dokumenty : ZUŻYCIE");
    if (iKontr > 0)
        w.filtry << QStringLiteral(" Kontrahent : ") + cmbKontrahent->currentText();
    // The line is left out when it would be empty, as for all warehouses and all kinds.
    if (!sFiltr.isEmpty())
        w.filtry << sFiltr;
    if (bM23)
        w.kolumny = {{QStringLiteral("Lp"), 0},     {QStringLiteral("R.d"), 30},   {QStringLiteral("Nr.dok."), 70},
                     {QStringLiteral("Data"), 120}, {QString(), 190},              {QStringLiteral("Wartość PZ"), 420, true},
                     {QStringLiteral("Wartość faktury"), 520, true}, {QStringLiteral("Różnica"), 620, true}};
    else if (bM22)
        w.kolumny = {{QStringLiteral("Mag."), 0},  {QStringLiteral("Nr.dok."), 30}, {QStringLiteral("Data"), 95},
                     {QStringLiteral("Konto kosztów"), 155}, {QStringLiteral("KM"), 240}, {QStringLiteral("Indeks"), 265},
                     {QStringLiteral("Ilość"), 345, true}, {QStringLiteral("J.m"), 410}, {QStringLiteral("Cena"), 440, true},
                     {QStringLiteral("Wartość"), 500, true}, {QStringLiteral("Nazwa asortymentu"), 572}};
    else
        w.kolumny = {{QStringLiteral("Lp"), 0},    {QStringLiteral("R.d"), 30},    {QStringLiteral("Nr.dok."), 70},
                     {QStringLiteral("Data"), 120}, {QStringLiteral("Nazwa asortymentu"), 190}, {QStringLiteral("Ilość"), 400, true},
                     {QStringLiteral("J.m"), 470},  {QStringLiteral("Cena"), 500, true}, {QStringLiteral("Wartość"), 580, true}};

    // Two levels of totals: those ending in Mag are reset with a warehouse, the others run to the
    // end. M2.3 uses the receipt totals for the value of its documents and fills the invoice
    // totals next to them.
    Decimal przychodMag(0, 2), rozchodMag(0, 2), przychod(0, 2), rozchod(0, 2), fakturyMag(0, 2), faktury(0, 2);
    int iMagBiez = 0, lp = 1, iMagazynow = 0;
    QString sMag;
    const auto stopkaMagazynu = [&] {
        if (bM23)
            w.vDodaj(Rodzaj::Stopka, {QString(), QStringLiteral("R a z e m  magazyn : ") + sMag, QString(), QString(), QString(),
                                      sKwota(przychodMag), sKwota(fakturyMag), sKwota(fakturyMag - przychodMag)}, true);
        else {
            w.vDodaj(Rodzaj::Stopka, {QStringLiteral("R a z e m  magazyn : ") + sMag, QString(), QString(), QString(),
                                      QStringLiteral("Razem dok.przychodowe:"), QString(), QString(), QString(), sKwota(przychodMag)}, true);
            w.vDodaj(Rodzaj::Wiersz, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dok.rozchodowe:"), QString(),
                                      QString(), QString(), sKwota(rozchodMag)}, true);
        }
        // One assignment resets the three sums, so that the next warehouse starts from zero.
        przychodMag = rozchodMag = fakturyMag = Decimal(0, 2);
    };
    for (; !q->eof(); q->next()) {
        const int iMag = num(*q, "ID_MAGAZYNU");
        // 0 means no warehouse is open yet. The filter admits w.ID > 0 alone, so no real warehouse
        // is mistaken for it.
        if (iMag != iMagBiez) {
            if (iMagBiez)
                stopkaMagazynu();
            iMagBiez = iMag;
            sMag = txt(*q, "NR_MAGAZYNU");
            lp = 1;
            w.vDodaj(Rodzaj::Naglowek, {QStringLiteral("Magazyn : ") + sMag + QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU")}, true,
                     iMagazynow > 0 && !bM23 && rgStrona->indeks() == 0);
            ++iMagazynow;
        }
        const int iDok = num(*q, "ID"), iKodDok = num(*q, "ID_KODU_DOK");
        const Decimal wartosc = dec(*q, "WARTOSC").rescaled(2);
        const QString sKod = txt(*q, "KOD") + (num(*q, "KOREKTA") == 1 ? QStringLiteral("/K") : QString());
        const QString sNr = QString::number(num(*q, "NR_DOKUMENTU"));
        const QString sData = sDzien(q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date());
        if (bM23) {
            const Decimal faktura = dec(*q, "WARTOSC_FAKTURY").rescaled(2);
            przychodMag += wartosc;
            przychod += wartosc;
            fakturyMag += faktura;
            faktury += faktura;
            // The difference is the invoice less the receipt: a receipt of 1000.00 against an
            // invoice of 1050.00 shows 50.00, a smaller invoice gives a negative amount. The
            // footers subtract in the same direction.
            w.vDodaj(Rodzaj::Wiersz, {QString::number(lp++) + QLatin1Char('.'), sKod, sNr, sData, txt(*q, "KONTRAHENT"), sKwota(wartosc),
                                      sKwota(faktura), sKwota(faktura - wartosc)});
            continue;
        }
        // Issues to the issues; any other to the warehouse's receipts and, but for an opening
        // balance, to the statement's.
        if (num(*q, "ZNAK") < 1) {
            rozchodMag += wartosc;
            rozchod += wartosc;
        } else {
            przychodMag += wartosc;
            if (iKodDok != 0)
                przychod += wartosc;
        }
        QString sOpis;
        if (iKodDok == 101)
            sOpis = QStringLiteral("Przesunięto na magazyn : ") + txt(*q, "NR_MM") + QStringLiteral("  ");
        else if (iKodDok == 102)
            sOpis = QStringLiteral("Przesunięto z magazynu: ") + txt(*q, "NR_MM") + QStringLiteral("  ");
        sOpis += txt(*q, "KONTRAHENT");
        // M2.2 has no headline for a document, since its lines repeat the warehouse, the number
        // and the day. In the summary form of M2 the value stands here, as no closing line
        // follows.
        if (!bM22)
            w.vDodaj(Rodzaj::Naglowek, {QString::number(lp) + QLatin1Char('.'), sKod, sNr, sData, sOpis, QString(), QString(), QString(),
                                        bSzczegoly ? QString() : sKwota(wartosc)});
        ++lp;
        if (!bSzczegoly)
            continue;
        // value() gives an empty list for a document without positions and adds nothing to the
        // map; only the closing line is printed for it.
        for (const QStringList &poz : pozycje.value(iDok)) {
            // poz: account, item code, item name, unit, series, price, cost account, quantity, value
            if (bM22)
                w.vDodaj(Rodzaj::Wiersz, {sMag, sKod + QLatin1Char(' ') + sNr, sData, poz[6], poz[0], poz[1], poz[7], poz[3], poz[5], poz[8],
                                          poz[2]});
            else
                w.vDodaj(Rodzaj::Wiersz, {QString(), QString(), poz[1], QString(), poz[2], poz[7], poz[3], poz[5], poz[8]});
        }
        if (bM22)
            w.vDodaj(Rodzaj::Stopka, {QString(), QString(), QString(), QStringLiteral("Razem dokument: ") + sKod + QLatin1Char(' ') + sNr,
                                      QString(), QString(), QString(), QString(), QString(), sKwota(wartosc)});
        else
            w.vDodaj(Rodzaj::Stopka, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dokument:"), QString(), QString(),
                                      QString(), sKwota(wartosc)});
    }
    // Closes the last warehouse. With no documents iMagBiez is still 0, and no empty footer
    // appears.
    if (iMagBiez)
        stopkaMagazynu();
    // With one warehouse chosen its own footer already says everything, so the total over all of
    // them is left out.
    if (bWszystkie) {
        if (bM23)
            w.vDodaj(Rodzaj::Podsumowanie, {QString(), QStringLiteral("R a z e m  wszystkie magazyny  :"), QString(), QString(), QString(),
                                            sKwota(przychod), sKwota(faktury), sKwota(faktury - przychod)});
        else {
            w.vDodaj(Rodzaj::Podsumowanie, {QStringLiteral("R a z e m  wszystkie magazyny  :"), QString(), QString(), QString(),
                                            QStringLiteral("Razem dok.przychodowe:"), QString(), QString(), QString(), sKwota(przychod)});
            w.vDodaj(Rodzaj::Podsumowanie, {QString(), QString(), QString(), QString(), QStringLiteral("Razem dok.rozchodowe:"), QString(),
                                            QString(), QString(), sKwota(rozchod)});
        }
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}

// ---- the item list: M9 ----

TfrmZestawienieIndeksy::TfrmZestawienieIndeksy(QWidget *owner, bool bZDokumentow)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieIndeksy"), owner, bZDokumentow, 0)
{
    frmZestawienieIndeksy = this;
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk asortymentów w układzie indeksów"), QStringLiteral("Wydruk asortymentów w układzie nazwy"),
                         QStringLiteral("Wydruk asortymentów w układzie SWW")},
                        1);
    rgID = new Wybor(this, QStringLiteral("rgID"), QStringLiteral("Czy wydrukować ID asortymentu"), {QStringLiteral("Nie"), QStringLiteral("Tak")});
    // With 0 for the days both pickers are hidden. The label goes in with the choices, as vZbuduj
    // accepts any widgets for the left side.
    vZbuduj({new QLabel(QStringLiteral("Wydruk kartoteki asortymentów"), this), rgUklad, rgID}, 0);
    rgCzyWybranyMagazyn->hide();
    rgCzyWybraneIndeksy->hide();
    grdIndeksy->hide();
    lblZaznacz->hide();
    setCaption(QStringLiteral("Wydruk asortymentow"));
    // The smaller window is set after vZbuduj, which used the common values. The members must
    // change as well, or showEvent would bring the common size back.
    m_pozycja = QPoint(300, 100);
    m_rozmiar = QSize(370, 340);
    move(m_pozycja);
    resize(m_rozmiar);
}

TfrmZestawienieIndeksy::~TfrmZestawienieIndeksy()
{
    if (frmZestawienieIndeksy == this)
        frmZestawienieIndeksy = nullptr;
}

// Prints the item register with one line per item and no totals. The account is the single
// criterion and is tested here, because the other shared choices are hidden.
bool TfrmZestawienieIndeksy::bPrzygotuj(Wydruk &w)
{
    if (iKM() == 0) {
        ui::showMessage(this, QStringLiteral("Nie wybrano Konta materiałowego"));
        return false;
    }
    // The order is chosen from constants by the index, as a column name cannot be bound as a
    // value. Further down the index is clamped to 0 to 2, so -1 from a group without a checked
    // button would sort by the code.
    static const char *const porzadki[] = {"i.INDEKS", "UPPER(i.NAZWA)", "i.SWW"};
    QVariantList p;
    QString sWarunek;
    if (iKM() > 0) {
        sWarunek = QStringLiteral(" AND i.ID_KM = ?");
        p << iKM();
    }
    // The outer joins keep items that have no account or no unit; an inner join would drop them
    // from the register. The list is sorted by account first, while the running number goes on
    // across accounts.
    auto q = otworz(QStringLiteral("SELECT i.ID, i.INDEKS, i.NAZWA, i.SWW, km.KM, j.SYMBOL FROM KL_INDEKSY i "
                                   "LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = i.ID_KM LEFT JOIN KL_JEDNOSTKI j ON j.ID = i.ID_MIARY "
                                   "WHERE i.ID > 0") +
                        sWarunek + QStringLiteral(" ORDER BY i.ID_KM, ") + QLatin1String(porzadki[std::clamp(rgUklad->indeks(), 0, 2)]) +
                        QStringLiteral(", i.ID"),
                    p);
    if (!q)
        return false;
    w.sKod = QStringLiteral("M9");
    w.sTytul = QStringLiteral("Kartoteka asortymentów");
    if (iKM() > 0)
        w.filtry << sFiltrKM();
    w.kolumny = {{QStringLiteral("Lp"), 0},   {QStringLiteral("K.m."), 40},  {QStringLiteral("Indeks"), 75}, {QStringLiteral("J.m."), 175},
                 {QStringLiteral("Nazwa"), 215}, {QStringLiteral("SWW"), 520}, {QStringLiteral("ID"), 640, true}};
    const bool bID = rgID->indeks() == 1;
    int lp = 0;
    // The cells follow the headings and not the SELECT: the account from field 4 comes before the
    // code from field 1. The id column stays in place and is left empty when the user does not
    // want it.
    for (; !q->eof(); q->next())
        w.vDodaj(Rodzaj::Wiersz, komorki({QString::number(++lp) + QLatin1Char('.'), q->field(4).asString(), q->field(1).asString(),
                                          q->field(5).asString(), q->field(2).asString(), q->field(3).asString(),
                                          bID ? QString::number(q->field(0).asInteger()) : QString()}));
    w.vDodaj(Rodzaj::Koniec, {});
    return true;
}

// ---- turnover: M4 and M44 ----

TfrmZestawienieObrotow *frmZestawienieObrotow = nullptr;

TfrmZestawienieObrotow::TfrmZestawienieObrotow(QWidget *owner, bool bZDokumentow, int iWariant)
    : TfrmZestawienieXQ(QStringLiteral("TfrmZestawienieObrotow"), owner, bZDokumentow, iWariant)
{
    frmZestawienieObrotow = this;
    // Starts without marks, since the list in DMM2 may still hold those of another window.
    if (DMM2)
        DMM2->iLiczbaZaznaczonych = 0;
    rgCzySumar = new Wybor(this, QStringLiteral("rgCzySumar"), QStringLiteral("Wydruk:"),
                           {QStringLiteral("  Szczegółowo-dokumentami"), QStringLiteral("  Sumarycznie ( Magazynami,KM, indeksami )"),
                            QStringLiteral("  Sumarycznie ( Magazynami,KM )")});
    rgUklad = new Wybor(this, QStringLiteral("rgUklad"), QStringLiteral("Układ"),
                        {QStringLiteral("Wydruk w układzie : Mag, KM, Symbol-indeksu"), QStringLiteral("Wydruk w układzie : Mag, KM, Nazwa-indeksu")});
    rgStrona = new Wybor(this, QStringLiteral("rgStrona"), QStringLiteral("Szczegóły wydruku:"),
                         {QStringLiteral("Każdy magazyn od nowej strony"), QStringLiteral("Magazyny bez wysuwu strony")}, 1);
    vZbuduj({rgCzySumar, rgUklad, rgStrona}, 2);
    setCaption(QStringLiteral("Zestawienie obrotów"));
}

TfrmZestawienieObrotow::~TfrmZestawienieObrotow()
{
    if (frmZestawienieObrotow == this)
        frmZestawienieObrotow = nullptr;
}

// Reads the turnover once and keeps balances on five levels: the price group, the item, the
// account, the warehouse and the whole. A change of key closes the levels below it from the inside
// out. The opening balance is worked out from rows dated before the start day, and the closing one
// from the other three figures.
bool TfrmZestawienieObrotow::bPrzygotuj(Wydruk &w)
{
    if (!bSprawdzWybory())
        return false;
    const QDate od = DateTimePickerOd->date(), doDnia = DateTimePickerDo->date();
    // The period's data start on the first of the start month: its opening balance and the days
    // before the start date make the opening.
    const QDate pierwszy(od.year(), od.month(), 1);
    const bool bM44 = iWariant == 44;
    const int iSumar = rgCzySumar->indeks();
    const bool bWybrane = rgCzyWybraneIndeksy->indeks() == 1;
    const bool bWszystkie = iMagazyn() == -1;
    const bool bKM = DMM && DMM->iCzyKM == 1;
    // The sort decides the groups: warehouse, account, item, then unit, series and price. Price
    // groups are opened on a change of price, so rows of one price in two separate places form two
    // groups. The account is bound after the fixed fourth argument.
    auto q = otworz(QStringLiteral("SELECT o.*, k.KOD AS RODZAJ, j.SYMBOL AS JM_OPIS, ji.SYMBOL AS INDEKS_JM_OPIS, w.NAZWA_MAGAZYNU "
                                   "FROM XQ_OBROTY(?, ?, ?, -1, ?) o LEFT JOIN XQ_KODY_DOK k ON k.ID = o.ID_KODU_DOK "
                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = o.ID_MIARY LEFT JOIN KL_JEDNOSTKI ji ON ji.ID = o.INDEKS_JM "
                                   "LEFT JOIN KL_MAGAZYNY w ON w.ID = o.ID_MAGAZYNU ORDER BY o.MAGAZYN_NR, o.ID_MAGAZYNU, o.KM_SYMBOL, "
                                   "o.ID_KM, ") +
                        (rgUklad->indeks() == 0 ? QStringLiteral("o.INDEKS_SYMBOL") : QStringLiteral("o.INDEKS_NAZWA")) +
                        QStringLiteral(", o.ID_INDEKSU, o.ID_MIARY, o.SERIA, o.CENA, o.DATA_DOKUMENTU, o.ID_POZYCJI"),
                    {polnoc(pierwszy), polnoc(doDnia), iMagazyn(), iKM()});
    if (!q)
        return false;
    w.sKod = bM44 ? QStringLiteral("M44") : QStringLiteral("M4");
    w.sTytul = QStringLiteral("Zestawienie obrotów");
    w.bPoziomo = bM44;
    w.sOkres = sOkres();
    QString sFiltr;
    if (iMagazyn() > 0)
        sFiltr += QStringLiteral("  -Wybrane Magazyn : ") + sFiltrMagazynu();
    if (bWybrane)
        sFiltr += QStringLiteral("  -Wybrane asortymenty- ");
    sFiltr += sFiltrKM();
    if (!sFiltr.isEmpty())
        w.filtry << sFiltr;
    if (bM44)
        w.kolumny = {{QStringLiteral("Lp."), 0},       {QStringLiteral("K.M"), 30},          {QStringLiteral("Indeks"), 60},
                     {QStringLiteral("Nazwa"), 140},   {QStringLiteral("I l o ś ć"), 300, true}, {QStringLiteral("J.m"), 385},
                     {QStringLiteral("Cena"), 425, true}, {QStringLiteral("Wartość"), 480, true},
                     {QStringLiteral("BO Ilość"), 550, true}, {QStringLiteral("Wartość"), 612, true},
                     {QStringLiteral("Przych. Ilość"), 680, true}, {QStringLiteral("Wartość"), 742, true},
                     {QStringLiteral("Rozch. Ilość"), 810, true}, {QStringLiteral("Wartość"), 872, true},
                     {QStringLiteral("St.koń. Ilość"), 940, true}, {QStringLiteral("Wartość"), 1000, true}};
    else
        w.kolumny = {{QStringLiteral("Lp"), 0},        {QStringLiteral("K.M"), 30},           {QStringLiteral("Indeks"), 60},
                     {QStringLiteral("Nazwa"), 150},   {QStringLiteral("I l o ś ć"), 330, true}, {QStringLiteral("J.m"), 420},
                     {QStringLiteral("Cena"), 450, true}, {QStringLiteral("W a r t o ś ć"), 560, true}};

    // Four balances of a level: opening, receipts, issues; the closing follows from them.
    struct Bilans {
        // Index 0 is the opening, 1 the receipts, 2 the issues. The issues are stored as positive
        // numbers and subtracted at the end: an opening of 10, receipts of 5 and issues of 3 leave
        // 12.
        Decimal ilosc[3] = {Decimal(0, 4), Decimal(0, 4), Decimal(0, 4)};
        Decimal wartosc[3] = {Decimal(0, 2), Decimal(0, 2), Decimal(0, 2)};
        Decimal iloscKon() const { return (ilosc[0] + ilosc[1] - ilosc[2]).rescaled(3); }
        Decimal wartoscKon() const { return (wartosc[0] + wartosc[1] - wartosc[2]).rescaled(2); }
    };
    static const char *const kNapisy4[] = {"BO :", "Przych.:", "Rozch.:", "     St.koń.:"};
    // A balance block: M4 four lines, M44 one line of column pairs.
    const auto blok = [&](Rodzaj r, const QString &sNapis, const Bilans &b, bool bIlosci, const QString &sJm, const QString &sCenaBloku,
                          bool bSzary = false) {
        // M44 writes one row of 16 cells to match its columns: eight leading ones, three pairs of
        // quantity and value, and the closing pair. Without bIlosci the quantities are left empty
        // but keep their places.
        if (bM44) {
            QStringList k{QString(), QString(), QString(), sNapis, QString(), bIlosci ? sJm : QString(), sCenaBloku, QString()};
            for (int i = 0; i < 3; ++i)
                k << (bIlosci ? sIlosc(b.ilosc[i]) : QString()) << sKwota(b.wartosc[i]);
            k << (bIlosci ? sIlosc(b.iloscKon()) : QString()) << sKwota(b.wartoscKon());
            w.vDodaj(r, k, bSzary);
            return;
        }
        // M4 prints the caption on its own line, if there is one, and then four lines of balances.
        // The unit and the price appear on the closing line alone. bIlosci is false for accounts,
        // warehouses and the whole, where the units of different items would be mixed.
        if (!sNapis.isEmpty())
            w.vDodaj(r, komorki({QString(), QString(), QString(), sNapis}), bSzary);
        for (int i = 0; i < 4; ++i) {
            const bool bKon = i == 3;
            const Decimal il = bKon ? b.iloscKon() : b.ilosc[i];
            const Decimal wa = bKon ? b.wartoscKon() : b.wartosc[i];
            w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), QString(), QString::fromUtf8(kNapisy4[i]),
                                              bIlosci ? sIlosc(il) : QString(), bKon && bIlosci ? sJm : QString(),
                                              bKon ? sCenaBloku : QString(), sKwota(wa)}),
                     bSzary);
        }
    };

    Przeliczniki przeliczniki;
    Bilans razem;
    // A zero id means that no group of that level is open; bPierwszy and bGrupa do the same for
    // the warehouse and the price group. iGrupCen counts the price groups printed for the current
    // item.
    int iMagBiez = 0, iKMBiez = 0, iIndBiez = 0, lp = 0, iGrupCen = 0;
    bool bPierwszy = true, bGrupa = false;
    QString sMag, sKM, sJmIndeksu, sJmGrupy;
    Decimal cenaGrupy;
    Bilans mag, km, ind, grupa;
    // Prints the balance of a price group in the unit of its own rows. When only accounts are
    // summed, the block is left out but the group is still reset, so its figures do not run into
    // the next one.
    const auto zamknijGrupe = [&] {
        if (!bGrupa)
            return;
        if (iSumar != 2) {
            blok(Rodzaj::Stopka, QString(), grupa, true, sJmGrupy, sCena(cenaGrupy));
            ++iGrupCen;
        }
        grupa = Bilans();
        bGrupa = false;
    };
    // The item's total appears from the second price group on; with one group it would repeat the
    // block just printed. The group has to be closed first, because that is what raises iGrupCen.
    const auto zamknijIndeks = [&] {
        zamknijGrupe();
        if (iIndBiez && iSumar != 2 && iGrupCen > 1)
            blok(Rodzaj::Stopka, QStringLiteral("Razem indeks:"), ind, true, sJmIndeksu, QString());
        ind = Bilans();
        iGrupCen = 0;
        iIndBiez = 0;
    };
    // Closes the item below before its own total. With marked items alone the account's total is
    // not printed, as it would cover only part of the account; the reset happens in any case.
    const auto zamknijKM = [&] {
        zamknijIndeks();
        if (!bWybrane && bKM && iKMBiez)
            blok(Rodzaj::Stopka, QStringLiteral("magazyn: ") + sMag + QStringLiteral("  Razem  KM: ") + sKM, km, false, QString(), QString());
        km = Bilans();
        iKMBiez = 0;
    };
    // The outermost closing: it runs through account, item and price group. It may be called on
    // the first row too, because the flags of the open groups are then unset and nothing is
    // printed.
    const auto zamknijMagazyn = [&] {
        zamknijKM();
        if (!bWybrane && !bPierwszy)
            blok(Rodzaj::Stopka, QStringLiteral("Razem magazyn: ") + sMag, mag, false, QString(), QString(), true);
        mag = Bilans();
    };
    const auto dodaj = [](Bilans &b, int i, const Decimal &il, const Decimal &wa, int znak) {
        b.ilosc[i] += znak < 0 ? -il : il;
        b.wartosc[i] += znak < 0 ? -wa : wa;
    };
    for (; !q->eof(); q->next()) {
        const int indeks = num(*q, "ID_INDEKSU");
        if (bWybrane && !bZaznaczony(indeks))
            continue;
        const int iMag = num(*q, "ID_MAGAZYNU"), iKMw = num(*q, "ID_KM");
        if (bPierwszy || iMag != iMagBiez) {
            // Called while sMag and sKM still name the ending group. The new names are taken over
            // afterwards.
            zamknijMagazyn();
            iMagBiez = iMag;
            sMag = txt(*q, "MAGAZYN_NR");
            lp = 0;
            w.vDodaj(Rodzaj::Naglowek,
                     komorki({QStringLiteral("Magazyn : ") + sMag + (bM44 ? QStringLiteral("   ") + txt(*q, "NAZWA_MAGAZYNU") : QString())}), true,
                     !bPierwszy && rgStrona->indeks() == 0);
            bPierwszy = false;
        }
        // After a change of warehouse iKMBiez is 0, so the same account in the next warehouse is
        // opened again and gets a total of its own.
        if (iKMw != iKMBiez) {
            zamknijKM();
            iKMBiez = iKMw;
            sKM = txt(*q, "KM_SYMBOL");
        }
        const Decimal cena = dec(*q, "CENA");
        if (indeks != iIndBiez) {
            zamknijIndeks();
            iIndBiez = indeks;
            sJmIndeksu = txt(*q, "INDEKS_JM_OPIS");
            if (iSumar != 2)
                w.vDodaj(Rodzaj::Naglowek, komorki({QString::number(++lp) + QLatin1Char('.'), sKM, txt(*q, "INDEKS_SYMBOL"),
                                                    txt(*q, "INDEKS_NAZWA") + (bM44 ? QString() : QStringLiteral("  ") + txt(*q, "SERIA"))}));
        }
        // A new item has closed the group, so bGrupa is false and the same price in the next item
        // starts a new one. Inside an item the change of price alone decides.
        if (!bGrupa || cena != cenaGrupy) {
            zamknijGrupe();
            bGrupa = true;
            cenaGrupy = cena;
            sJmGrupy = txt(*q, "JM_OPIS");
        }
        const Decimal ilosc = dec(*q, "ILOSC", 4), wartosc = dec(*q, "WARTOSC");
        // The price group adds the row's own quantity, the levels above it the converted one,
        // since the rows of an item may be in different units. It is rounded to three places, as
        // it is printed.
        const Decimal przel =
            przeliczniki.ilosc(ilosc, num(*q, "ID_MIARY"), num(*q, "INDEKS_JM"), txt(*q, "INDEKS_SYMBOL"), sMag).rescaled(3);
        const int znak = num(*q, "ZNAK");
        const QDate data = q->fieldByName(QStringLiteral("DATA_DOKUMENTU")).asDateTime().date();
        const bool bBO = num(*q, "ID_KODU_DOK") == 0;
        // The query starts at the first of the month. With a start day of 10 March, a receipt of
        // 20 dated 4 March and an issue of 8 dated 5 March add 12 to the opening, while a receipt
        // of 12 March counts as turnover. Rows with code 0 go to the opening whatever their date,
        // and with a plus sign.
        if (bBO || data < od) {
            const int s = bBO ? 1 : znak;
            grupa.ilosc[0] += s < 1 ? -ilosc : ilosc;
            grupa.wartosc[0] += s < 1 ? -wartosc : wartosc;
            for (Bilans *b : {&ind, &km, &mag, &razem})
                dodaj(*b, 0, przel, wartosc, s < 1 ? -1 : 1);
        } else {
            // The sign picks the column and is not applied to the amount, because iloscKon and
            // wartoscKon subtract the issues themselves.
            const int i = znak < 1 ? 2 : 1;
            grupa.ilosc[i] += ilosc;
            grupa.wartosc[i] += wartosc;
            for (Bilans *b : {&ind, &km, &mag, &razem})
                dodaj(*b, i, przel, wartosc, 1);
            // Single documents are printed only in the most detailed form, and only those inside
            // the period. The earlier ones are visible just through the opening balance.
            if (iSumar == 0)
                w.vDodaj(Rodzaj::Wiersz, komorki({QString(), QString(), txt(*q, "RODZAJ") + (num(*q, "KOREKTA") == 1 ? QStringLiteral(" Kor") : QString()),
                                                  QString::number(num(*q, "NR_DOKUMENTU")) + QStringLiteral("   ") + sDzien(data),
                                                  sIlosc(ilosc), txt(*q, "JM_OPIS"), sCena(cena), sKwota(wartosc)}));
        }
    }
    // The last groups have no following row to close them. If there was no row at all, this prints
    // nothing.
    zamknijMagazyn();
    if (bWszystkie) {
        // razem was fed from the rows that passed the mark test, so with marked items this band
        // covers those and not the whole stock.
        blok(Rodzaj::Podsumowanie, QStringLiteral("R A Z E M :   BO na dzień: ") + sDzien(od), razem, false, QString(), QString());
        w.vDodaj(Rodzaj::Koniec, {});
    }
    return true;
}

// ---- the dictionary printouts ----

TfrmZestawienieSlownikow *frmZestawienieSlownikow = nullptr;

TfrmZestawienieSlownikow::TfrmZestawienieSlownikow(QWidget *owner, int iRodzaj, bool bWlaczWlasciciela)
    : ui::MdiChild(QStringLiteral("TfrmZestawienieSlownikow")), iRodzaj(iRodzaj)
{
    frmZestawienieSlownikow = this;
    // m_owner is kept only if the caller wants it enabled again on closing. The owner form is set
    // either way.
    if (bWlaczWlasciciela)
        m_owner = owner;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    // The caption and the title inside differ for the warehouses.
    static const char *const podpisy[] = {"", "Wydruk Slownika Kont Kosztów", "Wydruk Tablicy Dekretacji", "Wydruk Słownika magzynów"};
    static const char *const tytuly[] = {"", "Wydruk Slownika Kont Kosztów", "Wydruk Tablicy Dekretacji", "Wydruk Słownika magazynów"};
    // The number is brought into 1 to 3 before it serves as an index, so the empty first entry is
    // not used. bPrzygotuj reads the unclamped iRodzaj, where anything but 1 and 2 prints the
    // warehouses.
    setCaption(QString::fromUtf8(podpisy[std::clamp(iRodzaj, 1, 3)]));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    auto *actDrukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj (Ctrl+P)"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Wydruk rodzajami dokumentów"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(ui::named(new QLabel(QString::fromUtf8(tytuly[std::clamp(iRodzaj, 1, 3)]), this), QStringLiteral("lblTytul")));
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addStretch(1);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    move(300, 100);
    resize(360, 130);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawienieSlownikow::~TfrmZestawienieSlownikow()
{
    if (frmZestawienieSlownikow == this)
        frmZestawienieSlownikow = nullptr;
}

// Keeps one dictionary window at a time. If one is open it comes to the front as it is, even when
// another iRodzaj was asked for. Otherwise the owner is disabled while the new window is open; the
// true passed to the constructor is what makes closing() enable it again, so the two belong
// together.
void TfrmZestawienieSlownikow::vOtworz(QWidget *owner, int iRodzaj)
{
    if (frmZestawienieSlownikow) {
        frmZestawienieSlownikow->bringToFront();
        return;
    }
    auto *okno = new TfrmZestawienieSlownikow(owner, iRodzaj, true);
    if (owner)
        owner->setEnabled(false);
    auto *o = qobject_cast<ui::MdiChild *>(owner);
    // The window goes to the owner's main window if it has one, otherwise to the current one; a
    // null owner ends in the second case.
    okno->showAsMdiChild(o && o->mainWindow() ? o->mainWindow() : ui::MdiMainWindow::current());
}

void TfrmZestawienieSlownikow::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, QPoint(300, 100), QSize(360, 130));
    }
}

// Fills one of three dictionary printouts from its own query. The lines need no totals, so they
// are written straight from the rows. An empty dictionary is no error: the end line is printed all
// the same.
bool TfrmZestawienieSlownikow::bPrzygotuj(Wydruk &w)
{
    w.sKod.clear();
    w.bDataWNaglowku = true;
    // The cost accounts carry the letterhead, the other two only their title.
    w.bPieczatka = iRodzaj == 1;
    if (iRodzaj == 1) {
        w.sTytul = QStringLiteral("Tablica kont kosztów");
        w.kolumny = {{QStringLiteral("Kod dok."), 0}, {QStringLiteral("Magazyn"), 60}, {QStringLiteral("Konto kosztów"), 140}, {QString(), 280}};
        // The document codes lead and the assignments are joined to them from outside, so a code
        // without any account still gets its headline.
        auto q = otworz(QStringLiteral("SELECT k.ID, k.KOD, k.OPIS, j.ID_MAGAZYNU, m.NR_MAGAZYNU, p.NAZWA_WYSWIETLANA, p.NAZWA "
                                       "FROM XQ_KODY_DOK k LEFT JOIN XQ_KONTA_JV j ON j.ID_KODU_DOK = k.ID "
                                       "LEFT JOIN KL_MAGAZYNY m ON m.ID = j.ID_MAGAZYNU LEFT JOIN JV_PLANKONT p ON p.ID = j.ID_KONTA_JV "
                                       "ORDER BY k.ID, m.NR_MAGAZYNU, p.NAZWA_WYSWIETLANA, j.ID"),
                        {});
        if (!q)
            return false;
        // The starting value must differ from any real id, so that the first row opens a headline.
        int iKod = -999999;
        for (; !q->eof(); q->next()) {
            if (q->field(0).asInteger() != iKod) {
                iKod = q->field(0).asInteger();
                w.vDodaj(Rodzaj::Naglowek, {q->field(1).asString() + QStringLiteral("   ") + q->field(2).asString()}, true);
            }
            // An empty ID_MAGAZYNU is what the outer join gives for a code with no assignment, so
            // there is no line to print under its headline. An assignment to all warehouses is
            // different: it holds -1 and prints "Wszystkie".
            if (q->field(3).isNull())
                continue;
            w.vDodaj(Rodzaj::Wiersz, {QString(), q->field(3).asInteger() == -1 ? QStringLiteral("Wszystkie") : q->field(4).asString(),
                                      q->field(5).asString(), q->field(6).asString()});
        }
    } else if (iRodzaj == 2) {
        w.sTytul = QStringLiteral("Tablica dekretacji");
        w.kolumny = {{QStringLiteral("Mag."), 0},         {QStringLiteral("Kod dok."), 40}, {QStringLiteral("KM"), 95},
                     {QStringLiteral("Konto badane"), 130}, {QString(), 330},              {QStringLiteral("WN"), 350},
                     {QStringLiteral("MA"), 540}};
        auto q = otworz(QStringLiteral("SELECT t.ID_MAGAZYNU, m.NR_MAGAZYNU, k.KOD, km.KM, t.KTO_BADANE, t.ZNAK, t.KTO_WN, t.KTO_MA "
                                       "FROM XQ_TAB_DEKRETY t LEFT JOIN XQ_KODY_DOK k ON k.ID = t.ID_KODU_DOK "
                                       "LEFT JOIN KL_MAGAZYNY m ON m.ID = t.ID_MAGAZYNU LEFT JOIN KL_KONTA_MATERIALOWE km ON km.ID = t.ID_KM "
                                       "WHERE t.ID > 0 ORDER BY t.ID_MAGAZYNU, t.ID_KODU_DOK, t.ID"),
                        {});
        if (!q)
            return false;
        // A negative warehouse id prints as "--", because such a rule has no warehouse number of
        // its own to show. ZNAK 1 gives "+", anything else "-".
        for (; !q->eof(); q->next())
            w.vDodaj(Rodzaj::Wiersz, {q->field(0).asInteger() < 0 ? QStringLiteral("--") : q->field(1).asString(), q->field(2).asString(),
                                      q->field(3).asString(), q->field(4).asString(),
                                      q->field(5).asInteger() == 1 ? QStringLiteral("+") : QStringLiteral("-"), q->field(6).asString(),
                                      q->field(7).asString()});
    } else {
        w.sTytul = QStringLiteral("Magazyny");
        w.kolumny = {{QStringLiteral("Lp."), 0}, {QStringLiteral("Symbol"), 40}, {QStringLiteral("Magazyn"), 100}};
        auto q = otworz(QStringLiteral("SELECT NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {});
        if (!q)
            return false;
        // The running number starts at 1 with every printout.
        int lp = 0;
        for (; !q->eof(); q->next())
            w.vDodaj(Rodzaj::Wiersz, {QString::number(++lp) + QLatin1Char('.'), q->field(0).asString(), q->field(1).asString()});
    }
    w.vDodaj(Rodzaj::Koniec, {QStringLiteral("Koniec wydruku")});
    return true;
}

void TfrmZestawienieSlownikow::vDrukuj()
{
    Wydruk w;
    if (bPrzygotuj(w))
        zestawienia::vPodglad(this, w);
}

// Undoes what vOtworz did to the owner. Without the first step the opener would stay disabled
// after this window is gone.
void TfrmZestawienieSlownikow::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
