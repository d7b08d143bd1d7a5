/*
 * Edits the warehouse dictionary in a grid that cannot be typed into, with a two-field entry panel
 * shown only while a row is added or changed. m_iEdycja holds the mode: btnDodajClick and
 * btnModyfikujClick set it and open the panel, while a successful save or a cancel puts it back to
 * -1 and closes it. Rows are read through listyvat and written or deleted through slownikidane,
 * and after a save or a delete the grid is refilled from the database, not patched. Closing the
 * window during an entry may go through the same save as the button, so a refused save makes
 * canClose answer false.
 */
#include "tfrmmagazynyrejestru.h"
#include "listyvat.h"
#include "slownikidane.h"

#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/error.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmMagazynyRejestru *frmMagazynyRejestru = nullptr;

namespace {

// Used both as the class name given to MdiChild and as the key under which the user's rights are
// looked up, so changing it changes which rights apply.
const QString kKlasa = QStringLiteral("TfrmMagazyny");

// Compares the user's level for this window with the level asked for and shows the refusal itself,
// so a caller has only to return. Adding and changing ask for 1, deleting for 3: a user with level
// 2 passes the first check and gets the deletion message at the second.
bool bPrawo(QWidget *okno, int iPoziom)
{
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(kKlasa) >= iPoziom)
        return true;
    ui::error(okno, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji);
    return false;
}

} // namespace

TfrmMagazynyRejestru::TfrmMagazynyRejestru(QWidget *owner)
    : ui::MdiChild(kKlasa, owner)
{
    setObjectName(QStringLiteral("frmMagazynyRejestru"));
    setCaption(QStringLiteral("Magazyny"));
    setMinimumSize(420, 400);
    ui::installWindowKeys(this, {});
    auto *uklad = new QVBoxLayout(this);
    DBGrid1 = ui::named(new QTableWidget(this), QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(3);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Nr magazynu"), QStringLiteral("Nazwa magazynu"), QStringLiteral("ID")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    // Tab then leaves the grid for the next control instead of walking through the cells.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    uklad->addWidget(DBGrid1);
    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    auto *pola = new QFormLayout(pnlDane);
    edtPozycja = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtPozycja"));
    // The length is the one limit set on typing; the number is handled as text, so letters are
    // accepted too.
    edtPozycja->setMaxLength(3);
    DBEdit1 = ui::named(new QLineEdit(pnlDane), QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(40);
    pola->addRow(QStringLiteral("Nr magazynu:"), edtPozycja);
    pola->addRow(QStringLiteral("Nazwa magazynu:"), DBEdit1);
    uklad->addWidget(pnlDane);
    auto *przyciski = new QHBoxLayout;
    auto przycisk = [this, przyciski](const QString &t, const char *n) {
        auto *b = ui::named(new QPushButton(t, this), QString::fromLatin1(n));
        przyciski->addWidget(b);
        return b;
    };
    btnDodaj = przycisk(QStringLiteral("&Dodaj"), "btnDodaj");
    btnModyfikuj = przycisk(QStringLiteral("&Modyfikuj"), "btnModyfikuj");
    btnUsun = przycisk(QStringLiteral("&Usuń"), "btnUsun");
    btnZapisz = przycisk(QStringLiteral("&Zapisz"), "btnZapisz");
    btnAnuluj = przycisk(QStringLiteral("&Anuluj"), "btnAnuluj");
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnZapisz, "D_ZAPISZ"},
                                                   {btnModyfikuj, "D_ZMIEN"},
                                                   {btnDodaj, "D_DODAJ"},
                                                   {btnUsun, "D_USUN"},
                                                   {btnAnuluj, "D_ANULUJ"}});
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmMagazynyRejestru::btnDodajClick);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmMagazynyRejestru::btnModyfikujClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmMagazynyRejestru::btnUsunClick);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { btnZapiszClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmMagazynyRejestru::btnAnulujClick);
    vPokazEdycje(false);
    vOdswiez();
}

TfrmMagazynyRejestru::~TfrmMagazynyRejestru()
{
    // Cleared only when it points to this very window, so another window stored there in the
    // meantime stays registered.
    if (frmMagazynyRejestru == this)
        frmMagazynyRejestru = nullptr;
}

// Refills the grid and puts the cursor on the row with the given ID. Without a match the first row
// is taken, so a filled grid has a current row for changing and deleting. A read error is shown
// and leaves the rows added up to then.
void TfrmMagazynyRejestru::vOdswiez(int iId)
{
    DBGrid1->setRowCount(0);
    try {
        // The reserved row standing for every warehouse (ID -1) is not edited here.
        const QList<QStringList> wiersze = listyvat::listaMagazynow();
        for (const QStringList &r : wiersze) {
            const int w = DBGrid1->rowCount();
            DBGrid1->insertRow(w);
            // The ID is kept as text in column 2, and changing and deleting read it back from
            // there, so the order number, name, ID must hold. Each record needs at least these
            // three values.
            for (int i = 0; i < 3; ++i)
                DBGrid1->setItem(w, i, new QTableWidgetItem(r.at(i).trimmed()));
            if (r.at(2).toInt() == iId)
                DBGrid1->setCurrentCell(w, 0);
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    if (DBGrid1->currentRow() < 0 && DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

// Switches between list and entry: the save and cancel buttons are visible exactly when the other
// three are not. The grid is disabled during an entry, so the current row cannot be moved by hand.
// m_iEdycja is not touched here; callers set it themselves.
void TfrmMagazynyRejestru::vPokazEdycje(bool bWidoczna)
{
    // Has to be read before setVisible: afterwards it would merely repeat bWidoczna, and the focus
    // would never return to the list.
    const bool bBylaWidoczna = !pnlDane->isHidden();
    pnlDane->setVisible(bWidoczna);
    btnZapisz->setVisible(bWidoczna);
    btnAnuluj->setVisible(bWidoczna);
    btnDodaj->setVisible(!bWidoczna);
    btnUsun->setVisible(!bWidoczna);
    btnModyfikuj->setVisible(!bWidoczna);
    DBGrid1->setEnabled(!bWidoczna);
    if (bWidoczna)
        edtPozycja->setFocus();
    else if (bBylaWidoczna)
        // The entry closed (saved or cancelled) with the cursor on a button it hides: back to the list.
        DBGrid1->setFocus();
}

void TfrmMagazynyRejestru::btnDodajClick()
{
    // The rights check comes last, so its refusal appears only when the click would otherwise have
    // started an entry.
    if (bEdycja() || !bPrawo(this, 1))
        return;
    m_iEdycja = 0;
    edtPozycja->clear();
    DBEdit1->clear();
    vPokazEdycje(true);
}

// Fills the entry from the grid's texts, not from a fresh read, so it shows the row as it was at
// the last vOdswiez. The ID must be positive, because 0 stands for a new row and a negative value
// for no editing.
void TfrmMagazynyRejestru::btnModyfikujClick()
{
    const int w = DBGrid1->currentRow();
    if (bEdycja() || w < 0 || !bPrawo(this, 1))
        return;
    m_iEdycja = DBGrid1->item(w, 2)->text().toInt();
    edtPozycja->setText(DBGrid1->item(w, 0)->text());
    DBEdit1->setText(DBGrid1->item(w, 1)->text());
    vPokazEdycje(true);
}

// Deletes the current row after the rights check and a confirmation. Whether the warehouse is in
// use is learnt from the database's foreign key error, not checked beforehand; the fb::Error
// handler stands first because it can ask for that code.
void TfrmMagazynyRejestru::btnUsunClick()
{
    const int w = DBGrid1->currentRow();
    if (bEdycja() || w < 0 || !bPrawo(this, 3))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany magazyn?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        slownikidane::vUsun(slownikidane::kMagazyny, DBGrid1->item(w, 2)->text().toInt());
    } catch (const fb::Error &e) {
        ui::error(this, QStringLiteral("Usuwanie"),
                  e.hasCode(fb::codes::foreign_key) ? QStringLiteral("Magazyn ma dokumenty lub szablony - nie można go usunąć.")
                                                    : CTeksty::sOpisBledu(e));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Usuwanie"), CTeksty::sOpisBledu(e));
    }
    // Runs after a failed deletion too, so the grid again shows what the database holds.
    vOdswiez();
}

bool TfrmMagazynyRejestru::btnZapiszClick()
{
    if (!bEdycja())
        return true;
    QStringList bledy;
    if (edtPozycja->text().trimmed().isEmpty())
        bledy << QStringLiteral(".Brak NR_MAGAZYNU !\n");
    if (DBEdit1->text().trimmed().isEmpty())
        bledy << QStringLiteral(".Brak nazwy magazynu !\n");
    if (!bledy.isEmpty()) {
        // The messages start with a dot so that a number can be put before them. With both fields
        // empty the lines begin "1.Brak NR_MAGAZYNU" and "2.Brak nazwy"; with only the name
        // missing, its line gets number 1.
        QString t = QStringLiteral(" Błędy: \n");
        for (int i = 0; i < bledy.size(); ++i)
            t += QString::number(i + 1) + bledy.at(i);
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), t);
        return false;
    }
    // Starts as 0 for a new row; the value iZapisz returns replaces it and is the ID vOdswiez
    // looks for.
    int id = m_iEdycja;
    try {
        id = slownikidane::iZapisz(slownikidane::kMagazyny, id,
                                   {{QStringLiteral("NR_MAGAZYNU"), edtPozycja->text().trimmed()},
                                    {QStringLiteral("NAZWA_MAGAZYNU"), DBEdit1->text().trimmed()}});
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd podczas zapisu\n") + CTeksty::sOpisBledu(e));
        // m_iEdycja and the panel are left as they are, so the user can correct the text and save
        // again.
        return false;
    }
    m_iEdycja = -1;
    vPokazEdycje(false);
    vOdswiez(id);
    return true;
}

// The typed text stays in the hidden fields, since both ways into an entry overwrite it. Nothing
// was written, so the grid is not reread.
void TfrmMagazynyRejestru::btnAnulujClick()
{
    if (!bEdycja())
        return;
    m_iEdycja = -1;
    vPokazEdycje(false);
}

// Yes lets the window close only if the save succeeds; any other answer drops the entry and allows
// closing.
bool TfrmMagazynyRejestru::canClose()
{
    if (!bEdycja())
        return true;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany  ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return btnZapiszClick();
    btnAnulujClick();
    return true;
}

void TfrmMagazynyRejestru::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
