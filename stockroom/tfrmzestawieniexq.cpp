/*
 * Collects the choices a stock statement is printed from and hands them to the window that derives
 * from it. The constructor creates the shared controls and fills the lists from the database;
 * vZbuduj then lays them out with the derived window's own controls and adds the window tab that
 * closing() removes. Drukuj leads through vDrukuj to the derived bPrzygotuj, which can use
 * bSprawdzWybory, iMagazyn, iKM and the filter texts. The marked items are kept in DMM2 instead of
 * the window, so every method that changes them ends by redrawing the marks from there.
 */
#include "tfrmzestawieniexq.h"

#include "zestawieniapola.h"

#include "tdmm.h"
#include "tdmm2.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/dateedit.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zestawienia::pola;

// Creates the controls without placing them; a derived constructor has to call vZbuduj afterwards.
// Without dmMain the window still opens, with empty lists and days taken from the computer's
// clock.
TfrmZestawienieXQ::TfrmZestawienieXQ(const QString &sKlasa, QWidget *owner, bool bZDokumentow, int iWariant)
    : ui::MdiChild(sKlasa), iWariant(iWariant), bZDokumentow(bZDokumentow)
{
    m_indeksy.sSortuj = QStringLiteral("NAZWA");
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    if (bZDokumentow) {
        // Only a window opened from the documents window remembers its owner; otherwise m_owner
        // stays null and closing() enables nothing.
        m_owner = owner;
        if (auto *o = qobject_cast<ui::MdiChild *>(owner))
            setOwnerForm(o);
    }
    // The month shown in the documents window, else the working date's.
    QDate dzien = dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
    // The month and year are checked first because they go straight into a QDate. Viewed month 2
    // of 2024 gives 1 February 2024 here, and the two date fields below then open at 1 and 29
    // February.
    if (bZDokumentow && DMM && DMM->iOkresPrzegladany >= 1 && DMM->iOkresPrzegladany <= 12 && DMM->iRokOkresow > 0)
        dzien = QDate(DMM->iRokOkresow, DMM->iOkresPrzegladany, 1);
    if (!dzien.isValid())
        dzien = QDate::currentDate();
    // The warehouse choice heads the focus chain, the days follow it (a day's field keeps Tab
    // for its own parts, so it does not open the chain).
    rgCzyWybranyMagazyn = new Wybor(this, QStringLiteral("rgCzyWybranyMagazyn"), QStringLiteral("Selekcja"),
                                    {QStringLiteral("Wszystkie magazyny"), QStringLiteral("Wybrany magazyn")});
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
    // The list starts disabled because all items are the first choice; the handler of
    // rgCzyWybraneIndeksy enables it for choice 1.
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
    // textEdited comes only from the user's typing, so the setText inside this handler does not
    // call it again. setText also moves the cursor to the end, which is why its position is saved
    // and put back; otherwise a letter inserted in the middle would throw the cursor out of place.
    connect(edtTekst, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typed in capitals, as the item codes are.
        const int k = edtTekst->cursorPosition();
        edtTekst->setText(t.toUpper());
        edtTekst->setCursorPosition(k);
        vSzukajIndeksu(edtTekst->text());
    });
    connect(btnCzysc, &QPushButton::clicked, this, [this] {
        edtTekst->clear();
        grdIndeksy->setFocus();
    });
    // The grid would handle typed keys itself, so the window has to see them first in eventFilter
    // to turn them into a search.
    grdIndeksy->installEventFilter(this);
    grdIndeksy->horizontalHeader()->setSectionsClickable(true);
    // Only the indicator is switched on, not the table's own sorting. Rows therefore stay where
    // they are inserted while the list is filled, and the order changes only through
    // vSortujIndeksy. The indicator set below matches the query, which reads the items by NAZWA
    // ascending.
    grdIndeksy->horizontalHeader()->setSortIndicatorShown(true);
    grdIndeksy->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    connect(grdIndeksy->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) { vSortujIndeksy(i); });

    if (dmMain) {
        if (auto q = otworz(QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU"), {}))
            for (; !q->eof(); q->next()) {
                // m_magazyny runs parallel to the combo box: position i in one is position i in
                // the other, and iMagazyn relies on it. Anything that adds, removes or sorts
                // entries must change both. m_km and cmbKM are tied in the same way for iKM.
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
                // The item's ID travels in the mark cell's user data, so marking and refreshing
                // find the right item whatever order the rows have been sorted into.
                znak->setData(Qt::UserRole, q->field(0).asInteger());
                grdIndeksy->setItem(r, 0, znak);
                grdIndeksy->setItem(r, 1, new KomorkaPl(q->field(1).asString()));
                grdIndeksy->setItem(r, 2, new KomorkaPl(q->field(2).asString()));
            }
    }
    // A combo box selects its first entry by itself when it is filled. Clearing that makes the
    // user choose: "Wybrany magazyn" with nothing picked gives 0 in iMagazyn, which bSprawdzWybory
    // refuses, instead of quietly printing the first warehouse.
    cmbMagazyny->setCurrentIndex(-1);
    cmbKM->setCurrentIndex(-1);
    cmbMagazyny->setVisible(false);
    cmbKM->setVisible(false);
    connect(rgCzyWybranyMagazyn, &Wybor::zmieniony, cmbMagazyny, [this](int i) { cmbMagazyny->setVisible(i == 1); });
    connect(rgCzyWybranyKM, &Wybor::zmieniony, cmbKM, [this](int i) { cmbKM->setVisible(i == 1); });
    connect(rgCzyWybraneIndeksy, &Wybor::zmieniony, grdIndeksy, [this](int i) {
        grdIndeksy->setEnabled(i == 1);
        // isHidden tells whether the grid was hidden on purpose, while isVisible would also be
        // false as long as the window itself is not shown. The search panel thus stays away in a
        // window that hides its grid.
        pnlSzukaj->setVisible(i == 1 && !grdIndeksy->isHidden());
        vOdswiezIndeksy();
    });
    connect(grdIndeksy, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (QTableWidgetItem *it = grdIndeksy->item(r, 0))
            vZaznacz(it->data(Qt::UserRole).toInt());
    });
    grdIndeksy->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::keepActionLetters(grdIndeksy);
    auto *actZaznacz = ui::namedAction(this, QStringLiteral("actZaznacz"), QStringLiteral("Zaznacz indeks"), QKeySequence(Qt::Key_Space));
    // The space bar marks an item only while the grid itself has the focus; with a wider context
    // it would also be taken from the search field, where a blank is an ordinary character.
    actZaznacz->setShortcutContext(Qt::WidgetShortcut);
    grdIndeksy->addAction(actZaznacz);
    connect(actZaznacz, &QAction::triggered, this, [this] {
        if (QTableWidgetItem *it = grdIndeksy->item(grdIndeksy->currentRow(), 0))
            vZaznacz(it->data(Qt::UserRole).toInt());
    });
    auto *actOdznacz = ui::namedAction(this, QStringLiteral("actOdznacz"), QStringLiteral("Odznacz wszystkie"));
    grdIndeksy->addAction(actOdznacz);
    connect(actOdznacz, &QAction::triggered, this, [this] {
        // Setting the count to zero is enough: only the first iLiczbaZaznaczonych entries of the
        // array are ever read here, so the old IDs behind it have no effect.
        if (DMM2)
            DMM2->iLiczbaZaznaczonych = 0;
        vOdswiezIndeksy();
    });

    // The library's current warehouse stands chosen.
    if (DMM && DMM->iIdMagazynu > 0)
        for (std::size_t i = 0; i < m_magazyny.size(); ++i)
            if (m_magazyny[i] == DMM->iIdMagazynu) {
                cmbMagazyny->setCurrentIndex(int(i));
                rgCzyWybranyMagazyn->ustaw(1);
            }
}

TfrmZestawienieXQ::~TfrmZestawienieXQ() = default;

// To be called once, when the derived window's own controls exist, because it installs the
// window's only layout. A date field the statement does not use is hidden, not deleted, so code
// that reads DateTimePickerOd or DateTimePickerDo still finds a valid object.
void TfrmZestawienieXQ::vZbuduj(const QList<QWidget *> &wlasne, int iDaty, const QString &sPodpowiedzDruku, bool bNapisyKlawiszy)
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
    if (!sPodpowiedzDruku.isEmpty())
        btnDrukuj->setToolTip(sPodpowiedzDruku);
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
    }
    // The buttons trigger the actions instead of calling the methods, so a click and its key take
    // the same path and disabling an action would stop both.
    connect(btnDrukuj, &QPushButton::clicked, actDrukuj, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    if (bNapisyKlawiszy)
        dol->addWidget(ui::named(new QLabel(QStringLiteral("Ctr-P"), this), QStringLiteral("lblDrukuj")));
    dol->addStretch(1);
    if (bNapisyKlawiszy)
        dol->addWidget(ui::named(new QLabel(QStringLiteral("Esc"), this), QStringLiteral("lblAnuluj")));
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    move(m_pozycja);
    resize(m_rozmiar);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// The three kinds of result are kept apart: -1 for all warehouses, 0 for a choice not made,
// otherwise an ID. The list is read with ID > 0, so a real warehouse never looks like either of
// the other two.
int TfrmZestawienieXQ::iMagazyn() const
{
    if (rgCzyWybranyMagazyn->indeks() != 1)
        return -1;
    const int i = cmbMagazyny->currentIndex();
    return i >= 0 && i < int(m_magazyny.size()) ? m_magazyny[std::size_t(i)] : 0;
}

int TfrmZestawienieXQ::iKM() const
{
    if (rgCzyWybranyKM->indeks() != 1)
        return -1;
    const int i = cmbKM->currentIndex();
    return i >= 0 && i < int(m_km.size()) ? m_km[std::size_t(i)] : 0;
}

// Searches the used part of the shared list from its start. Without DMM2 nothing counts as marked.
bool TfrmZestawienieXQ::bZaznaczony(int iIdIndeksu) const
{
    if (!DMM2)
        return false;
    for (int i = 0; i < DMM2->iLiczbaZaznaczonych; ++i)
        if (DMM2->iZaznaczoneIndeksy[std::size_t(i)] == iIdIndeksu)
            return true;
    return false;
}

// Works as a switch: an ID found in the list is removed, one not found is added at the end. The
// limit is tested only when adding, so an item can still be unmarked when the list is full.
void TfrmZestawienieXQ::vZaznacz(int iIdIndeksu)
{
    if (!DMM2 || iIdIndeksu <= 0)
        return;
    int &n = DMM2->iLiczbaZaznaczonych;
    n = std::max(n, 0);
    auto &t = DMM2->iZaznaczoneIndeksy;
    const auto koniec = t.begin() + n;
    const auto it = std::find(t.begin(), koniec, iIdIndeksu);
    if (it != koniec) {
        // Closes the gap by moving the later entries one place down, which keeps the order of
        // marking. With 5, 8, 9 marked, unmarking 8 copies 9 over it and the count drops from 3 to
        // 2, leaving 5, 9.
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

int TfrmZestawienieXQ::iKolumnaIndeksow() const
{
    return m_indeksy.sSortuj == QLatin1String("INDEKS") ? 2 : 1;
}

void TfrmZestawienieXQ::vSortujIndeksy(int iKolumna)
{
    // The mark column orders nothing; the sorted column keeps its header's indicator.
    if (iKolumna < 1 || iKolumna > 2) {
        // A click makes the header move its indicator to the mark column before this runs, so it
        // is set back to the column the rows are really ordered by.
        grdIndeksy->horizontalHeader()->setSortIndicator(iKolumnaIndeksow(),
                                                         m_indeksy.bRosnaco ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // Has to come before the direction is read, since the click decides both the sort column and
    // bRosnaco.
    m_indeksy.bKliknieto(iKolumna == 2 ? QStringLiteral("INDEKS") : QStringLiteral("NAZWA"));
    // Sorting moves the rows, so the current item is remembered by its ID and looked up again
    // afterwards. 0 stands for no current row and matches none, as the items are read with ID > 0.
    const int iBiezacy = grdIndeksy->currentRow() >= 0 && grdIndeksy->item(grdIndeksy->currentRow(), 0)
                             ? grdIndeksy->item(grdIndeksy->currentRow(), 0)->data(Qt::UserRole).toInt()
                             : 0;
    const Qt::SortOrder kierunek = m_indeksy.bRosnaco ? Qt::AscendingOrder : Qt::DescendingOrder;
    grdIndeksy->sortItems(iKolumna, kierunek);
    grdIndeksy->horizontalHeader()->setSortIndicator(iKolumna, kierunek);
    // The text was typed for the previous column, so it is dropped. clear() does not raise
    // textEdited, and the current row therefore stays on the remembered item.
    edtTekst->clear();
    for (int r = 0; r < grdIndeksy->rowCount(); ++r)
        if (grdIndeksy->item(r, 0) && grdIndeksy->item(r, 0)->data(Qt::UserRole).toInt() == iBiezacy)
            grdIndeksy->setCurrentCell(r, iKolumna);
}

// Handles the grid's key presses for the search and its key releases for the change of column.
// Returning true keeps the key from the grid, whose own keyboard search would otherwise move the
// current row as well; the remaining keys go on to the base class.
bool TfrmZestawienieXQ::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == grdIndeksy && zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Shift and the keypad flag are ignored so that capitals and keypad digits search too.
        // Ctrl or Alt combinations keep their modifier, fail the tests below and remain free for
        // shortcuts.
        const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const QString t = k->text();
        if (m == Qt::NoModifier && k->key() == Qt::Key_Backspace) {
            QString s = edtTekst->text();
            s.chop(1);
            edtTekst->setText(s);
            // Called directly because setText does not raise textEdited. When the last letter is
            // removed the text is empty and the current row stays where it is.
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
    // Left or Right has moved the grid to the neighbouring column: the list orders by it,
    // ascending, and the search goes on in it.
    if (obiekt == grdIndeksy && zdarzenie->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Read on release because the press has already moved the current cell by then. Sorted by
        // NAZWA, pressing Right from column 1 arrives here with 2 and sorts by INDEKS. The
        // comparison with iKolumnaIndeksow stops a release in the already sorted column from
        // reversing its order.
        const int c = grdIndeksy->currentColumn();
        if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && !k->isAutoRepeat()
            && !(k->modifiers() & Qt::ShiftModifier) && (c == 1 || c == 2) && c != iKolumnaIndeksow())
            vSortujIndeksy(c);
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Goes through the rows from the top and stops at the first match, ignoring case. When nothing
// matches, the current row does not move and the typed text stays.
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

// Rewrites the mark of each row and the counter from the list in DMM2. It must follow every change
// of that list, or the grid shows marks that are no longer true.
void TfrmZestawienieXQ::vOdswiezIndeksy()
{
    for (int r = 0; r < grdIndeksy->rowCount(); ++r)
        if (QTableWidgetItem *it = grdIndeksy->item(r, 0))
            it->setText(bZaznaczony(it->data(Qt::UserRole).toInt()) ? QStringLiteral("X") : QString());
    lblZaznacz->setText(QStringLiteral("Zaznaczono : ") + QString::number(DMM2 ? std::max(DMM2->iLiczbaZaznaczonych, 0) : 0));
}

// Reports one fault at a time, in the order items, account, warehouse. A group the derived window
// has hidden is skipped, since the user could not correct it. Only 0 is refused for account and
// warehouse; -1 means all and passes.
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

// The combo box text, number and name, for one chosen warehouse; empty both for all warehouses and
// for a choice not made.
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

void TfrmZestawienieXQ::vDrukuj()
{
    Wydruk w;
    if (!bPrzygotuj(w))
        return;
    zestawienia::vPodglad(this, w);
}

// Places the window at its first showing only, so one that is hidden and shown again keeps the
// position and size the user gave it.
void TfrmZestawienieXQ::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bUlozone) {
        m_bUlozone = true;
        zestawienia::vUlozWObszarze(this, m_pozycja, m_rozmiar);
    }
}

void TfrmZestawienieXQ::closing()
{
    // m_owner is a QPointer and turns null if the owner was destroyed first, so this test also
    // covers an owner that is already gone.
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
