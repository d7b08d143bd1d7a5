/*
 * Shows VAT register groups by register type and lets the user add or change one. Selecting a node
 * in the type tree refills the grid for that type. Adding and changing, whether started by button,
 * key or double click, open a modal editor that loads and stores one group through slownikidane.
 * The list is read again only after that editor is accepted. Standard exceptions from the database
 * calls are reported in the method that made the call.
 */
#include "tfrmgrupyrejestru.h"
#include "listyvat.h"
#include "slownikidane.h"

#include "corelib/cdane.h"

#include <ui/messagebox.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The window's destructor resets this pointer, so test it for null before use.
TfrmGrupyRejestru *frmGrupyRejestru = nullptr;

namespace {

// Names the window for the base class and is also the key of the rights checks in vDodaj and
// vZmien.
const QString kKlasaGrup = QStringLiteral("TfrmGrupyRejestru");

} // namespace

// With bEdycja the iTyp argument is only a starting value, since the stored group supplies its own
// type.
TfrmGrupyRejestruDane::TfrmGrupyRejestruDane(QWidget *owner, int iTyp, int iGrupa, bool bEdycja)
    : slownikvat::Edytor(owner, QStringLiteral("Zapisać wprowadzone zmiany ?")), m_iTyp(iTyp), m_iGrupa(iGrupa), m_bEdycja(bEdycja)
{
    setObjectName(QStringLiteral("frmGrupyRejestruDane"));
    setWindowTitle(bEdycja ? QStringLiteral("Zmiana") : QStringLiteral("Dopis"));
    setMinimumWidth(420);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    lblTyp = ui::named(new QLabel(this), QStringLiteral("lblTyp"));
    edtOpis = ui::named(new QLineEdit(this), QStringLiteral("edtOpis"));
    edtOpis->setMaxLength(40);
    chbAktywny = ui::named(new QCheckBox(QStringLiteral("Aktywny"), this), QStringLiteral("chbAktywny"));
    pola->addRow(QStringLiteral("Typ rejestru:"), lblTyp);
    pola->addRow(QStringLiteral("Opis:"), edtOpis);
    pola->addRow(QString(), chbAktywny);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski());
    vSledz(edtOpis);
    vSledz(chbAktywny);
    try {
        if (bEdycja) {
            const QVariantMap w = slownikidane::wiersz(slownikidane::kGrupy, iGrupa);
            if (!w.isEmpty()) {
                edtOpis->setText(w.value(QStringLiteral("OPIS")).toString().trimmed());
                chbAktywny->setChecked(w.value(QStringLiteral("AKTYWNY")).toInt() == 1);
                // The tree node need not match the group's type. Changing a group of type 3 while
                // node 0 is current starts with m_iTyp 0 and ends with 3, so the label names the
                // group's real type.
                m_iTyp = w.value(QStringLiteral("ID_TYPU_REJESTRU")).toInt();
            }
        }
        // Has to follow the load, which may have replaced m_iTyp.
        lblTyp->setText(listyvat::sOpisTypu(m_iTyp).trimmed());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
}

// On success m_iGrupa holds the id returned by the save, which vDodaj reads through iGrupa() to
// find the new row.
bool TfrmGrupyRejestruDane::bZapisz()
{
    // A group without a description could not be told apart in the VAT line editor.
    if (edtOpis->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral(" Błąd "), QStringLiteral("Brak opisu"));
        edtOpis->setFocus();
        return false;
    }
    try {
        QVariantMap w{{QStringLiteral("OPIS"), edtOpis->text().trimmed()}, {QStringLiteral("AKTYWNY"), chbAktywny->isChecked() ? 1 : 0}};
        // The type is written only for a new group. A change sends just OPIS and AKTYWNY, so this
        // editor cannot move a group to another type.
        if (!m_bEdycja)
            w.insert(QStringLiteral("ID_TYPU_REJESTRU"), m_iTyp);
        m_iGrupa = slownikidane::iZapisz(slownikidane::kGrupy, m_bEdycja ? m_iGrupa : 0, w);
        return true;
    } catch (const std::exception &e) {
        // Keeps iGrupa() at 0 after a failed add, so it never names a group that was not stored.
        if (!m_bEdycja)
            m_iGrupa = 0;
        ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zapisano grupy: ") + TdmMain::sOpisBledu(e));
        return false;
    }
}

TfrmGrupyRejestru::TfrmGrupyRejestru(QWidget *owner, int)
    : ui::MdiChild(kKlasaGrup, owner)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setCaption(QStringLiteral("Grupy Rejestru"));
    // Esc closes the list; Enter presses the button the cursor stands on and stays the tree's
    // and the grid's.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    resize(520, 500);
    // Without dmMain this answers false and adding is refused. Being a public member, it can be
    // replaced by another check.
    hasloAwaryjne = [this] { return dmMain && dmMain->bOknoAwaria(this); };
    auto *uklad = new QVBoxLayout(this);
    auto *podzial = new QSplitter(this);
    tvTypy = ui::named(new QTreeWidget(podzial), QStringLiteral("tvTypy"));
    tvTypy->setHeaderHidden(true);
    tvTypy->setRootIsDecorated(false);
    grdGrupy = slownikvat::lista(podzial, QStringLiteral("grdGrupy"), {QStringLiteral("Opis"), QStringLiteral("Aktywny"), QStringLiteral("ID")});
    podzial->setStretchFactor(1, 2);
    podzial->setSizes({230, 330});
    uklad->addWidget(podzial, 1);
    auto *przyciski = new QHBoxLayout;
    btnDodaj = ui::named(new QPushButton(QStringLiteral("&Dodaj"), this), QStringLiteral("btnDodaj"));
    btnDodaj->setToolTip(QStringLiteral("Insert - nowa grupa (hasło awaryjne)"));
    btnZmien = ui::named(new QPushButton(QStringLiteral("&Zmień"), this), QStringLiteral("btnZmien"));
    btnZmien->setToolTip(QStringLiteral("F2"));
    przyciski->addWidget(btnDodaj);
    przyciski->addWidget(btnZmien);
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmGrupyRejestru::vDodaj);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmGrupyRejestru::vZmien);
    connect(grdGrupy, &QTableWidget::cellDoubleClicked, this, [this] { vZmien(); });
    connect(tvTypy, &QTreeWidget::currentItemChanged, this, [this] { vOdswiez(); });
    // Must stay last: selecting the first node triggers vOdswiez through the connection above, and
    // that needs grdGrupy to exist. This is also what fills the grid at opening.
    vBudujDrzewoTypow();
}

TfrmGrupyRejestru::~TfrmGrupyRejestru()
{
    // The global may already point to another window, which must not be cleared here.
    if (frmGrupyRejestru == this)
        frmGrupyRejestru = nullptr;
}

void TfrmGrupyRejestru::vBudujDrzewoTypow()
{
    tvTypy->clear();
    try {
        for (const QStringList &r : listyvat::typyRejestru()) {
            auto *w = new QTreeWidgetItem(tvTypy);
            w->setText(0, r.value(1).trimmed());
            // Column 0 of the source row is the type's id, kept on the node for iTyp() to read;
            // column 1 is the visible text.
            w->setData(0, Qt::UserRole, r.value(0).toInt());
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    if (tvTypy->topLevelItemCount() > 0)
        tvTypy->setCurrentItem(tvTypy->topLevelItem(0));
}

int TfrmGrupyRejestru::iTyp() const
{
    const QTreeWidgetItem *w = tvTypy->currentItem();
    // No current node gives 0, the same value as the node for all types.
    return w ? w->data(0, Qt::UserRole).toInt() : 0;
}

void TfrmGrupyRejestru::vOdswiez()
{
    const int iTypRej = iTyp();
    try {
        slownikvat::wypelnij(grdGrupy, listyvat::listaGrup(iTypRej));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
}

void TfrmGrupyRejestru::vDodaj()
{
    // The tax groups shape every return: a new one needs the right and the emergency password.
    if (!slownikvat::bPrawo(this, kKlasaGrup, 1))
        return;
    // An unset function counts as a refusal; calling it empty would throw std::bad_function_call.
    if (!hasloAwaryjne || !hasloAwaryjne()) {
        ui::error(this, QStringLiteral("Błąd."), QStringLiteral("Nie masz uprawnień do dopisu nowej grupy!"));
        return;
    }
    TfrmGrupyRejestruDane edytor(this, iTyp(), 0, false);
    if (edytor.exec() == QDialog::Accepted) {
        if (dmMain)
            dmMain->vZapisLog(QStringLiteral("VAT"), QStringLiteral("Dodano grupę rejestrów VAT %1 (użytkownik %2)")
                                                         .arg(edytor.edtOpis->text().trimmed(), dmMain->PobierzUzytkownik()));
        // The reload comes first because the new row has to be in the grid before it can be
        // selected by its id.
        vOdswiez();
        slownikvat::wybierz(grdGrupy, edytor.iGrupa());
    }
}

// Needs a current row and the same right as adding, but not the emergency password. The type
// passed on is provisional, as the editor takes the stored one.
void TfrmGrupyRejestru::vZmien()
{
    const int id = slownikvat::idWiersza(grdGrupy);
    if (grdGrupy->currentRow() < 0 || !slownikvat::bPrawo(this, kKlasaGrup, 1))
        return;
    TfrmGrupyRejestruDane edytor(this, iTyp(), id, true);
    if (edytor.exec() == QDialog::Accepted)
        vOdswiez();
}

void TfrmGrupyRejestru::keyPressEvent(QKeyEvent *e)
{
    // Combinations such as Ctrl+Insert fall through to the base class, as do all keys not handled
    // here.
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Insert:
            vDodaj();
            return;
        case Qt::Key_F2:
            vZmien();
            return;
        default:
            break;
        }
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmGrupyRejestru::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
