/*
 * Shows the VAT rates in a grid and lets the user add, change or delete them. The grid is rebuilt
 * from listyvat::listaStawek on each refresh, and the ID text in column 6 ties a grid row to its
 * database row: iBiezaca reads it back before a change or a deletion. Adding and changing run the
 * modal TfrmStawkiVatDane, which checks its fields and writes the row through slownikidane; the
 * grid is refreshed once the dialog is accepted. Rights are checked before a dialog opens or a
 * deletion is confirmed, at level 1 for adding and changing and level 3 for deleting.
 */
#include "tfrmstawkivat.h"
#include "listyvat.h"
#include "slownikidane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/error.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmStawkiVat *frmStawkiVat = nullptr;

namespace {

// Serves both as the window's class name given to ui::MdiChild and as the key under which the
// user's rights are looked up, so changing it affects both.
const QString kKlasa = QStringLiteral("TfrmStawkiVat");

// Compares the user's right to this window with iPoziom and shows the refusal itself, so callers
// just return on false. Levels of 3 and up get the message about deleting, lower ones the message
// about adding and editing.
bool bPrawo(QWidget *okno, int iPoziom)
{
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(kKlasa) >= iPoziom)
        return true;
    ui::error(okno, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji);
    return false;
}

} // namespace

// Builds the fields first and then, for a change, fills them from the row iStawka. A new rate
// comes with iStawka 0 and starts with blank fields and the active box unchecked.
TfrmStawkiVatDane::TfrmStawkiVatDane(QWidget *owner, int iStawka, bool bEdycja)
    : slownikvat::Edytor(owner, QStringLiteral("Zapisać wprowadzone zmiany ?")), m_iStawka(iStawka), m_bEdycja(bEdycja)
{
    setObjectName(QStringLiteral("frmStawkiVatDane"));
    setWindowTitle(bEdycja ? QStringLiteral("Stawki Vat-Zmiana") : QStringLiteral("Stawki Vat-Dopis"));
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    // Creates one labelled edit and limits its length while typing, so bSprawdzDane has no length
    // checks of its own.
    auto pole = [this, pola](const QString &etykieta, const char *nazwa, int dlugosc) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setMaxLength(dlugosc);
        pola->addRow(etykieta, e);
        return e;
    };
    edtSymbol = pole(QStringLiteral("Symbol"), "edtSymbol", 7);
    edtStawka = pole(QStringLiteral("Stawka"), "edtStawka", 6);
    edtOpis = pole(QStringLiteral("Opis"), "edtOpis", 20);
    edtKolejny = pole(QStringLiteral("Kolejny nr"), "edtKolejny", 6);
    edtKodFiskalny = pole(QStringLiteral("Kod fiskalny"), "edtKodFiskalny", 1);
    chbAktywny = new QCheckBox(QStringLiteral("Aktywny"), this);
    chbAktywny->setObjectName(QStringLiteral("chbAktywny"));
    pola->addRow(QString(), chbAktywny);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski());
    for (QLineEdit *e : {edtSymbol, edtStawka, edtOpis, edtKolejny, edtKodFiskalny})
        vSledz(e);
    vSledz(chbAktywny);
    if (bEdycja) {
        try {
            const QVariantMap w = slownikidane::wiersz(slownikidane::kStawki, iStawka);
            if (!w.isEmpty()) {
                auto tekst = [&w](const char *k) { return w.value(QLatin1String(k)).toString().trimmed(); };
                const QVariant stawka = w.value(QStringLiteral("STAWKA"));
                edtSymbol->setText(tekst("SYMBOL"));
                // A null rate shows as an empty field rather than as zero. Other rates get two
                // places and a decimal comma, so 8 appears as 8,00; bSprawdzDane and bZapisz turn
                // the comma back into a dot before parsing.
                edtStawka->setText(stawka.isNull() ? QString() : stawka.value<sys::Decimal>().rescaled(2).toString(QLatin1Char(',')));
                edtOpis->setText(tekst("OPIS"));
                edtKolejny->setText(tekst("KOLEJNY"));
                edtKodFiskalny->setText(tekst("KOD_FISKALNY"));
                chbAktywny->setChecked(w.value(QStringLiteral("AKTYWNY")).toInt() == 1);
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
        }
    }
}

// Stops at the first field refused, after its message: symbol, rate, description, then sequence
// number. The fiscal code is optional and isn't checked.
bool TfrmStawkiVatDane::bSprawdzDane()
{
    if (edtSymbol->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("BŁĄD  ! Nie są poprawne dane"), QStringLiteral("Brak wstawionego symbolu"));
        return false;
    }
    const std::optional<sys::Decimal> stawka = sys::Decimal::parse(edtStawka->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    // The rate must be at least 0 and below 100 with no more than two significant decimal places.
    // Rescaling to two places changes a value such as 7,125, so the comparison refuses it, while
    // 7,5 equals 7,50 and passes. The test for a failed parse must stay first, because the later
    // ones dereference the result.
    if (!stawka || *stawka < sys::Decimal(0, 0) || *stawka >= sys::Decimal(100, 0) || stawka->rescaled(2) != *stawka) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             edtStawka->text().trimmed().isEmpty() ? QStringLiteral("Brak Stawki VAT !!")
                                                                  : QStringLiteral("Stawka VAT musi być liczbą od 0 do 99,99."),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    if (edtOpis->text().trimmed().isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Brak Opisu!!"), ui::MessageBox::Icon::Warning);
        return false;
    }
    // Starts as true so that an empty sequence number passes; toInt clears it only when the text
    // isn't a whole number that fits an int.
    bool bLiczba = true;
    if (!edtKolejny->text().trimmed().isEmpty())
        edtKolejny->text().trimmed().toInt(&bLiczba);
    if (!bLiczba) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Kolejny nr musi być liczbą całkowitą."),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    return true;
}

bool TfrmStawkiVatDane::bZapisz()
{
    if (!bSprawdzDane())
        return false;
    // Dereferencing without a test relies on bSprawdzDane having just parsed the same text in the
    // same way. Keep the two expressions alike when changing either.
    const sys::Decimal stawka = sys::Decimal::parse(edtStawka->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')))->rescaled(2);
    const QString kolejny = edtKolejny->text().trimmed();
    const QString kod = edtKodFiskalny->text().trimmed();
    try {
        // The key returned by iZapisz is kept in m_iStawka. An empty sequence number or fiscal
        // code is written as null, not as 0 or an empty string.
        m_iStawka = slownikidane::iZapisz(slownikidane::kStawki, m_bEdycja ? m_iStawka : 0,
                                          {{QStringLiteral("SYMBOL"), edtSymbol->text().trimmed()},
                                           {QStringLiteral("STAWKA"), QVariant::fromValue(stawka)},
                                           {QStringLiteral("OPIS"), edtOpis->text().trimmed()},
                                           {QStringLiteral("AKTYWNY"), chbAktywny->isChecked() ? 1 : 0},
                                           {QStringLiteral("KOLEJNY"), kolejny.isEmpty() ? QVariant() : QVariant(kolejny.toInt())},
                                           {QStringLiteral("KOD_FISKALNY"), kod.isEmpty() ? QVariant() : QVariant(kod)}});
        return true;
    } catch (const std::exception &e) {
        if (!m_bEdycja)
            m_iStawka = 0;
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano stawki VAT: ") + CTeksty::sOpisBledu(e));
        return false;
    }
}

TfrmStawkiVat::TfrmStawkiVat(QWidget *owner, int)
    : ui::MdiChild(kKlasa, owner)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setCaption(QStringLiteral("Słownik-Stawki VAT"));
    // Esc closes the list; Enter presses the button the cursor stands on and stays the grid's.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    setMinimumSize(500, 510);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Stawki VAT :"), this));
    grdStawki = ui::named(new QTableWidget(this), QStringLiteral("grdStawki"));
    grdStawki->setColumnCount(8);
    grdStawki->setHorizontalHeaderLabels({QStringLiteral("Kolejny nr"), QStringLiteral("Symbol"), QStringLiteral("Stawka"),
                                          QStringLiteral("Opis"), QStringLiteral("Kod fiskalny"), QStringLiteral("Aktywny"),
                                          QStringLiteral("ID"), QStringLiteral("Klasa stawki")});
    // Cells can't be edited in place; changes go through TfrmStawkiVatDane, where the values are
    // checked.
    grdStawki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStawki->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStawki->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStawki->verticalHeader()->setVisible(false);
    // Tab leaves the list for the buttons; the arrows move within it.
    grdStawki->setTabKeyNavigation(false);
    uklad->addWidget(grdStawki);
    auto *przyciski = new QHBoxLayout;
    btnDodaj = ui::named(new QPushButton(QStringLiteral("&Dodaj"), this), QStringLiteral("btnDodaj"));
    btnZmien = ui::named(new QPushButton(QStringLiteral("&Zmień"), this), QStringLiteral("btnZmien"));
    btnUsun = ui::named(new QPushButton(QStringLiteral("&Usuń"), this), QStringLiteral("btnUsun"));
    btnDodaj->setToolTip(QStringLiteral("Insert"));
    btnZmien->setToolTip(QStringLiteral("F2"));
    btnUsun->setToolTip(QStringLiteral("Ctrl+Del"));
    przyciski->addWidget(btnDodaj);
    przyciski->addWidget(btnZmien);
    przyciski->addWidget(btnUsun);
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmStawkiVat::vDodaj);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmStawkiVat::vZmien);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmStawkiVat::vUsun);
    // The clicked row isn't passed on: the click has already made it current, and vZmien finds it
    // through iBiezaca.
    connect(grdStawki, &QTableWidget::cellDoubleClicked, this, [this] { vZmien(); });
    vOdswiez();
}

TfrmStawkiVat::~TfrmStawkiVat()
{
    // Clears the global pointer only if it still names this window, so destroying one instance
    // doesn't wipe a pointer to another.
    if (frmStawkiVat == this)
        frmStawkiVat = nullptr;
}

// Rebuilds the grid and puts the cursor back on a rate by its ID, since row positions may shift
// between reads. A negative iStawka means the rate that is current now.
void TfrmStawkiVat::vOdswiez(int iStawka)
{
    // Must be read before the rows are cleared, because iBiezaca takes the ID from the grid
    // itself.
    const int iPoprzednia = iStawka >= 0 ? iStawka : iBiezaca();
    grdStawki->setRowCount(0);
    try {
        const QList<QStringList> wiersze = listyvat::listaStawek();
        for (const QStringList &r : wiersze) {
            const int w = grdStawki->rowCount();
            grdStawki->insertRow(w);
            // Each source row needs at least eight strings in the order of the column headings.
            // Column 5 turns 1 into Tak and other values into Nie, and column 2 is formatted as a
            // rate. Column 6 must remain a plain number, as iBiezaca converts its text back to the
            // ID.
            for (int i = 0; i < 8; ++i) {
                QString t;
                if (i == 5)
                    t = r.at(i).toInt() == 1 ? QStringLiteral("Tak") : QStringLiteral("Nie");
                else if (i == 2 && !r.at(i).isEmpty())
                    t = sys::Decimal::parse(r.at(i)).value_or(sys::Decimal()).rescaled(2).toString(QLatin1Char(','));
                else
                    t = r.at(i).trimmed();
                auto *k = new QTableWidgetItem(t);
                if (i == 0 || i == 2 || i == 6)
                    k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdStawki->setItem(w, i, k);
            }
            if (r.at(6).toInt() == iPoprzednia)
                grdStawki->setCurrentCell(w, 1);
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    // Reached when the wanted ID isn't in the new list, for instance after its deletion or on the
    // first fill; the first row then becomes current. An empty list leaves no current row.
    if (grdStawki->currentRow() < 0 && grdStawki->rowCount() > 0)
        grdStawki->setCurrentCell(0, 1);
    grdStawki->resizeColumnsToContents();
}

// Returns -1 without a current row, not 0, because 0 can be the ID of a listed rate, as vUsun
// shows.
int TfrmStawkiVat::iBiezaca() const
{
    const int w = grdStawki->currentRow();
    return w >= 0 && grdStawki->item(w, 6) ? grdStawki->item(w, 6)->text().toInt() : -1;
}

void TfrmStawkiVat::vDodaj()
{
    if (!bPrawo(this, 1))
        return;
    TfrmStawkiVatDane edytor(this, 0, false);
    if (edytor.exec() == QDialog::Accepted)
        vOdswiez();
}

void TfrmStawkiVat::vZmien()
{
    const int id = iBiezaca();
    if (id < 0 || !bPrawo(this, 1))
        return;
    TfrmStawkiVatDane edytor(this, id, true);
    if (edytor.exec() == QDialog::Accepted)
        vOdswiez(id);
}

void TfrmStawkiVat::vUsun()
{
    const int id = iBiezaca();
    if (id < 0)
        return;
    // The rate with ID 0 can't be deleted whatever the user's rights, so this comes before the
    // rights check and the question.
    if (id == 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga !! "), QStringLiteral("Nie dozwolone kasowanie tej pozycji"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!bPrawo(this, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Usuwanie"), QStringLiteral("Czy chcesz usuną pozycję ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(slownikidane::kStawki, id);
    } catch (const fb::Error &e) {
        // A rate named by VAT lines or description lines stays.
        ui::error(this, QStringLiteral("Usuwanie"),
                  e.hasCode(fb::codes::foreign_key) ? QStringLiteral("Stawka jest używana w fakturach lub opisach rejestrów - nie można jej usunąć.")
                                                    : CTeksty::sOpisBledu(e));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Runs after a failed deletion too, so the grid shows what the database now holds.
    vOdswiez();
}

// The shortcuts match exact modifiers, so Delete without Ctrl removes nothing. A handled key
// returns at once; the rest go on to ui::MdiChild.
void TfrmStawkiVat::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        vDodaj();
        return;
    }
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        vZmien();
        return;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier) {
        vUsun();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmStawkiVat::closing()
{
    // The window's tab is removed only while dmMain is set; otherwise oknaMain isn't called at
    // all.
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
