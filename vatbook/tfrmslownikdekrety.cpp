/*
 * Keeps the account templates by which invoices and goods receipts are posted. The chosen side (1
 * purchase, 2 sale) decides which registers and which goods-receipt templates are listed, and the
 * current register decides which invoice templates are. A row is known by the ID in its list's
 * last column, where 0 means that nothing is chosen. A change goes from a button through the right
 * check to the modal editor or a question, then to slownikidane, and the list concerned is read
 * again from the database. Database errors are caught in the method that ran into them and shown
 * there.
 */
#include "tfrmslownikdekrety.h"
#include "listyvat.h"
#include "slownikidane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Reset to null by the destructor, but only while it still points to the window being destroyed.
TfrmSlownikDekrety *frmSlownikDekrety = nullptr;

namespace {

// Serves both as the window's class name for ui::MdiChild and as the key under which its right is
// looked up, so the two must stay the same text.
const QString kKlasa = QStringLiteral("TfrmSlownikDekrety");

// True when the user's level for this window reaches iPoziom; otherwise the refusal is shown here
// and callers simply return. Adding and changing ask for 1, deleting for 3: a user with level 2
// may edit but gets the sBrakUsuwania text on delete.
bool bPrawo(QWidget *okno, int iPoziom)
{
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(kKlasa) >= iPoziom)
        return true;
    ui::error(okno, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji);
    return false;
}

// Builds a read-only list where one whole row is selected at a time, since the buttons below work
// on a row and not on a cell.
QTableWidget *lista(QWidget *rodzic, const char *nazwa, const QStringList &kolumny)
{
    auto *t = ui::named(new QTableWidget(rodzic), QString::fromLatin1(nazwa));
    t->setColumnCount(int(kolumny.size()));
    t->setHorizontalHeaderLabels(kolumny);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    // Tab leaves the table for the next control instead of walking through its cells.
    t->setTabKeyNavigation(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Fills a list from a select; the last column holds the row's ID.
void wypelnij(QTableWidget *t, const listyvat::Wiersze &wiersze)
{
    // The position is kept, not the ID, and must be read before the rows are cleared, which loses
    // it.
    const int w0 = t->currentRow();
    t->setRowCount(0);
    for (const QStringList &r : wiersze) {
        const int w = t->rowCount();
        t->insertRow(w);
        // QStringList::value gives an empty string past the end, so a row shorter than the table
        // leaves blank cells instead of failing.
        for (int i = 0; i < t->columnCount(); ++i)
            t->setItem(w, i, new QTableWidgetItem(r.value(i).trimmed()));
    }
    // After deleting the last of five rows w0 is 4 and four rows remain, so clamp gives 3, the new
    // last row; with no earlier row, -1 becomes 0. The test for rows has to come first, as an
    // empty table would give clamp an upper bound of -1, below its lower one.
    if (t->rowCount() > 0)
        t->setCurrentCell(std::clamp(w0, 0, t->rowCount() - 1), 0);
    t->resizeColumnsToContents();
}

// Gives 0 for an empty list, a missing cell or text that is no number; callers take 0 as no row.
int idWiersza(const QTableWidget *t)
{
    const int w = t->currentRow();
    return w >= 0 && t->item(w, t->columnCount() - 1) ? t->item(w, t->columnCount() - 1)->text().toInt() : 0;
}

} // namespace

// One class serves two kinds of template. Widgets of the other kind are never created and stay
// null, so code that touches a combo must test m_bPZ first. With iId above 0 the stored row is
// read into the fields; if it is not found, they stay as for a new row.
TfrmSlownikDekretyDane::TfrmSlownikDekretyDane(QWidget *owner, bool bPZ, int iRejestr, int iRodzaj, int iId)
    : QDialog(owner), m_bPZ(bPZ), m_iRejestr(iRejestr), m_iRodzaj(iRodzaj), m_iId(iId)
{
    setObjectName(bPZ ? QStringLiteral("frmSlownikDekretyDane2") : QStringLiteral("frmSlownikDekretyDane"));
    setWindowTitle(iId > 0 ? QStringLiteral("Słownik Dekrety-Zmiana") : QStringLiteral("Słownik Dekrety-Dopis"));
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtWn = ui::named(new QLineEdit(this), QStringLiteral("edtWn"));
    edtMa = ui::named(new QLineEdit(this), QStringLiteral("edtMa"));
    edtWn->setMaxLength(30);
    edtMa->setMaxLength(30);
    // A warehouse is named by its number, a feature and a rate by their ID.
    auto combo = [this](const char *nazwa, const listyvat::Wiersze &wiersze, bool bKlucz) {
        // The label comes from the second column and the stored value from the first, kept as a
        // number for features and rates but as text for warehouses. The findData calls below
        // search these stored values.
        auto *c = ui::named(new QComboBox(this), QString::fromLatin1(nazwa));
        for (const QStringList &r : wiersze)
            c->addItem(r.value(1).trimmed(), bKlucz ? QVariant(r.value(0).toInt()) : QVariant(r.value(0)));
        return c;
    };
    if (bPZ) {
        cmbMagazyn = combo("cmbMagazyn", listyvat::magazynySzablonow(), false);
        pola->addRow(QStringLiteral("Mr magazynu"), cmbMagazyn);
    } else {
        cmbCecha = combo("cmbCecha", listyvat::cechy(), true);
        cmbStawka = combo("cmbStawka", listyvat::stawki(), true);
        // Only what the postings sum: any other text would sum nothing.
        cmbTyp = ui::named(new QComboBox(this), QStringLiteral("cmbTyp"));
        cmbTyp->addItems({QStringLiteral("NETTO"), QStringLiteral("VAT"), QStringLiteral("BRUTTO")});
        pola->addRow(QStringLiteral("Cecha"), cmbCecha);
    }
    pola->addRow(QStringLiteral("Szablon konta WN"), edtWn);
    pola->addRow(QStringLiteral("Szablon konta MA"), edtMa);
    // Added after the accounts so that the form reads feature, debit, credit, what is summed,
    // rate, although the combos were created earlier.
    if (!bPZ) {
        pola->addRow(QStringLiteral("Co sumować"), cmbTyp);
        pola->addRow(QStringLiteral("Vat"), cmbStawka);
    }
    if (iId > 0) {
        const QVariantMap w = slownikidane::wiersz(bPZ ? slownikidane::kDekretyPZ : slownikidane::kDekrety, iId);
        if (!w.isEmpty()) {
            edtWn->setText(w.value(QStringLiteral("WZOR_WN")).toString().trimmed());
            edtMa->setText(w.value(QStringLiteral("WZOR_MA")).toString().trimmed());
            if (bPZ) {
                // A stored value that is not in the list makes findData return -1, which leaves
                // the combo with nothing chosen instead of showing a wrong item.
                cmbMagazyn->setCurrentIndex(cmbMagazyn->findData(w.value(QStringLiteral("NR_MAGAZYNU"))));
            } else {
                cmbCecha->setCurrentIndex(cmbCecha->findData(w.value(QStringLiteral("ID_CECHA1"))));
                cmbTyp->setCurrentIndex(cmbTyp->findText(w.value(QStringLiteral("TYP_SUMOWANIA")).toString().trimmed()));
                cmbStawka->setCurrentIndex(cmbStawka->findData(w.value(QStringLiteral("ID_STAWKA_VAT"))));
            }
        }
    }
    uklad->addLayout(pola);
    auto *przyciski = new QHBoxLayout;
    btnZapisz = ui::named(new QPushButton(QStringLiteral("&Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmSlownikDekretyDane::vZapisz);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The keyboard goes through the fields as they stand, from the first one the cursor opens in.
    const QList<QWidget *> kolejnosc = bPZ ? QList<QWidget *>{cmbMagazyn, edtWn, edtMa, btnZapisz, btnAnuluj}
                                           : QList<QWidget *>{cmbCecha, edtWn, edtMa, cmbTyp, cmbStawka, btnZapisz, btnAnuluj};
    // Without this Qt would tab in the order of creation, where both account fields come before
    // the combos. Each pass ties one neighbouring pair.
    for (int i = 1; i < kolejnosc.size(); ++i)
        QWidget::setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
    kolejnosc.first()->setFocus();
}

// Checks the accounts, asks if some are missing, then writes. The lookup is inside the try as
// well, so when it fails nothing is written and the window stays open with what was typed.
void TfrmSlownikDekretyDane::vZapisz()
{
    const QString wn = edtWn->text().trimmed(), ma = edtMa->text().trimmed();
    try {
        // Accounts the chart does not hold (the invoice's own account "F..." aside) are pointed out.
        QStringList konta;
        // Empty accounts are not looked up. A leading F exempts an account in invoice templates
        // only: "F1" is skipped there, but for a goods receipt it is looked up like the others.
        for (const QString &k : {wn, ma})
            if (!k.isEmpty() && !(!m_bPZ && k.startsWith(QLatin1Char('F'))))
                konta << k;
        const QStringList brak = slownikidane::brakujaceKonta(konta);
        if (!brak.isEmpty()
            && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                    QStringLiteral("Kont %1 nie ma w planie kont.\nZapisać szablon mimo to?")
                                        .arg(brak.join(QStringLiteral(", "))),
                                    ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
                   != ui::MessageBox::Button::Yes)
            return;
        // An account left empty is stored as null, not as an empty string.
        const QVariant vWn = wn.isEmpty() ? QVariant() : QVariant(wn), vMa = ma.isEmpty() ? QVariant() : QVariant(ma);
        QVariantMap w{{QStringLiteral("WZOR_WN"), vWn}, {QStringLiteral("WZOR_MA"), vMa}};
        if (m_bPZ) {
            w.insert(QStringLiteral("NR_MAGAZYNU"), cmbMagazyn->currentData());
            // The side, stored as text, is given to a new row only, so changing a template cannot
            // move it to the other side.
            if (m_iId <= 0)
                w.insert(QStringLiteral("RODZAJ"), QString::number(m_iRodzaj));
        } else {
            w.insert(QStringLiteral("ID_CECHA1"), cmbCecha->currentData());
            w.insert(QStringLiteral("TYP_SUMOWANIA"), cmbTyp->currentText());
            w.insert(QStringLiteral("ID_STAWKA_VAT"), cmbStawka->currentData());
            // Likewise the register is set when the row is added and left out of later changes.
            if (m_iId <= 0)
                w.insert(QStringLiteral("ID_REJESTRU"), m_iRejestr);
        }
        // ID 0 asks for a new row. accept() follows only when the write did not throw, and that
        // result is what makes vEdytuj reload the list.
        slownikidane::iZapisz(m_bPZ ? slownikidane::kDekretyPZ : slownikidane::kDekrety, std::max(m_iId, 0), w);
        accept();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano szablonu: ") + CTeksty::sOpisBledu(e));
    }
}

TfrmSlownikDekrety::TfrmSlownikDekrety(QWidget *owner, int)
    : ui::MdiChild(kKlasa, owner)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setCaption(QStringLiteral("Słownik Dekrety"));
    // Esc closes the list; Enter presses the button the cursor stands on and walks no fields.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    setMinimumSize(900, 600);
    auto *uklad = new QVBoxLayout(this);
    cmbRodzaj = ui::named(new QComboBox(this), QStringLiteral("cmbRodzaj"));
    // Filled before the signal is connected further down: the first item added changes the current
    // index, and vOdswiez would then run while the grids are still null.
    cmbRodzaj->addItems({QStringLiteral("Rejestry  -  Zakup       "), QStringLiteral("Rejestry  -  Sprzedaż ")});
    uklad->addWidget(cmbRodzaj);
    grdRejestry = lista(this, "grdRejestry", {QStringLiteral("Numer"), QStringLiteral("Opis"), QStringLiteral("Konto gotówkowe"),
                                              QStringLiteral("Konto rozrachunkowe"), QStringLiteral("Dok.JV"), QStringLiteral("Podrodzaj"),
                                              QStringLiteral("Czy PZ"), QStringLiteral("ID")});
    grdDekrety = lista(this, "grdDekrety", {QStringLiteral("Cecha"), QStringLiteral("Co sumować"), QStringLiteral("Vat"),
                                            QStringLiteral("Szablon konta WN"), QStringLiteral("Szablon konta MA"), QStringLiteral("ID")});
    grdDekretyPZ = lista(this, "grdDekretyPZ", {QStringLiteral("Nr magazynu"), QStringLiteral("Szablon konta WN"),
                                                QStringLiteral("Szablon konta MA"), QStringLiteral("ID")});
    // Makes one row of buttons and stores them in the members passed by reference. The suffix
    // keeps object names apart: "" gives btnDodaj, "PZ" gives btnDodajPZ.
    auto przyciski = [this](QPushButton *&d, QPushButton *&z, QPushButton *&u, const char *sufiks) {
        auto *l = new QHBoxLayout;
        d = ui::named(new QPushButton(QStringLiteral("Dodaj"), this), QStringLiteral("btnDodaj") + QString::fromLatin1(sufiks));
        z = ui::named(new QPushButton(QStringLiteral("Zmień"), this), QStringLiteral("btnZmien") + QString::fromLatin1(sufiks));
        u = ui::named(new QPushButton(QStringLiteral("Usuń"), this), QStringLiteral("btnUsun") + QString::fromLatin1(sufiks));
        l->addWidget(d);
        l->addWidget(z);
        l->addWidget(u);
        l->addStretch();
        return l;
    };
    uklad->addWidget(grdRejestry, 2);
    uklad->addWidget(new QLabel(QStringLiteral("Dekretacja faktur rejestru:"), this));
    uklad->addWidget(grdDekrety, 2);
    uklad->addLayout(przyciski(btnDodaj, btnZmien, btnUsun, ""));
    uklad->addWidget(new QLabel(QStringLiteral("Dekretacja PZ:"), this));
    uklad->addWidget(grdDekretyPZ, 1);
    uklad->addLayout(przyciski(btnDodajPZ, btnZmienPZ, btnUsunPZ, "PZ"));
    connect(cmbRodzaj, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index 0 is purchase and 1 is sale, while the database sides are 1 and 2; reordering the
        // items would swap the sides.
        m_iRodzaj = i + 1;
        vOdswiez();
    });
    connect(grdRejestry, &QTableWidget::currentCellChanged, this, [this] { vDekrety(); });
    connect(btnDodaj, &QPushButton::clicked, this, [this] { vEdytuj(false, true); });
    connect(btnZmien, &QPushButton::clicked, this, [this] { vEdytuj(false, false); });
    connect(btnUsun, &QPushButton::clicked, this, [this] { vUsun(false); });
    connect(btnDodajPZ, &QPushButton::clicked, this, [this] { vEdytuj(true, true); });
    connect(btnZmienPZ, &QPushButton::clicked, this, [this] { vEdytuj(true, false); });
    connect(btnUsunPZ, &QPushButton::clicked, this, [this] { vUsun(true); });
    vOdswiez();
}

// Another instance may have taken the global pointer by now, hence the comparison before it is
// cleared.
TfrmSlownikDekrety::~TfrmSlownikDekrety()
{
    if (frmSlownikDekrety == this)
        frmSlownikDekrety = nullptr;
}

int TfrmSlownikDekrety::iRejestr() const
{
    return idWiersza(grdRejestry);
}

// Registers come first because the invoice templates depend on the current one. vDekrety is called
// outright since an empty register list may send no change signal, and old templates would stay on
// screen. An exception skips the steps after it.
void TfrmSlownikDekrety::vOdswiez()
{
    try {
        wypelnij(grdRejestry, listyvat::listaRejestrowDekretow(m_iRodzaj));
        wypelnij(grdDekretyPZ, listyvat::listaDekretowPZ(m_iRodzaj));
        vDekrety();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// Runs also when the cursor moves in the register list. With no register chosen the query is made
// for ID 0.
void TfrmSlownikDekrety::vDekrety()
{
    try {
        wypelnij(grdDekrety, listyvat::listaDekretow(iRejestr()));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

// The right is tested last, so a refusal is not shown when there is nothing to edit: a change
// needs a current row, and an invoice template needs a register. Goods-receipt templates belong to
// the side and need no register.
void TfrmSlownikDekrety::vEdytuj(bool bPZ, bool bNowy)
{
    const int id = bNowy ? 0 : idWiersza(bPZ ? grdDekretyPZ : grdDekrety);
    if ((!bNowy && id <= 0) || (!bPZ && iRejestr() <= 0) || !bPrawo(this, 1))
        return;
    TfrmSlownikDekretyDane edytor(this, bPZ, iRejestr(), m_iRodzaj, id);
    // A goods-receipt change reloads the whole window, an invoice template only its own list.
    if (edytor.exec() == QDialog::Accepted)
        bPZ ? vOdswiez() : vDekrety();
}

void TfrmSlownikDekrety::vUsun(bool bPZ)
{
    // The ID is taken before the question is asked, so the answer applies to the row that was
    // current at the click.
    const int id = idWiersza(bPZ ? grdDekretyPZ : grdDekrety);
    if (id <= 0 || !bPrawo(this, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Czy chcesz usunąć pozycję ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(bPZ ? slownikidane::kDekretyPZ : slownikidane::kDekrety, id);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Reloaded after a failed delete too, so the list shows what the database really holds.
    bPZ ? vOdswiez() : vDekrety();
}

// The window's tab is removed only while dmMain is set.
void TfrmSlownikDekrety::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
