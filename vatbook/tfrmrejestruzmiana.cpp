/*
 * Shows the current invoice's number and register and lets the user pick another register, with
 * the invoice dataset itself holding the choice. The first pick puts the row into editing; from
 * then on the edit state tells saving, leaving and closing whether there is something to write or
 * cancel. Only vZapisz passes the change on to edycjafaktury, and it closes the window without
 * writing if nothing was picked.
 */
#include "tfrmrejestruzmiana.h"
#include "listyvat.h"
#include "edycjafaktury.h"
#include "slownikvat.h"
#include "tdm.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TfrmRejestruZmiana::TfrmRejestruZmiana(QWidget *owner, int iRodzaj, int)
    : QDialog(owner), m_faktury(iRodzaj == 1 ? DM->queFZ : DM->queFS)
{
    setObjectName(QStringLiteral("frmRejestruZmiana"));
    setWindowTitle(QStringLiteral("Zmiana  Rejestru VAT w fakturze :"));
    setMinimumWidth(420);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    edtNrFaktury = ui::named(new QLineEdit(this), QStringLiteral("edtNrFaktury"));
    edtNrFaktury->setEnabled(false);
    cmbRejestr = ui::named(new QComboBox(this), QStringLiteral("cmbRejestr"));
    cmbRejestr->setMaxVisibleItems(10);
    pola->addRow(QStringLiteral("Nr faktury:"), edtNrFaktury);
    pola->addRow(QStringLiteral("Rejestr VAT:"), cmbRejestr);
    uklad->addLayout(pola);
    auto *przyciski = new QHBoxLayout;
    btnZapisz = ui::named(new QPushButton(QStringLiteral("&Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnZapisz->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    przyciski->addStretch();
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    uklad->addLayout(przyciski);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmRejestruZmiana::vZapisz);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmRejestruZmiana::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this, &TfrmRejestruZmiana::vZapisz);
    // activated comes only from the user, so setting the combo from code below does not put the
    // invoice into editing.
    connect(cmbRejestr, &QComboBox::activated, this, &TfrmRejestruZmiana::vWybierz);
    try {
        // Only the registers of the invoice's side, in their numbers' order.
        slownikvat::wypelnij(cmbRejestr, listyvat::rejestry(iRodzaj == 1 ? 1 : 2));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
    if (m_faktury->active() && !m_faktury->isEmpty()) {
        edtNrFaktury->setText(m_faktury->fieldByName(QStringLiteral("NR_FAKTURY")).asString());
        const fb::Field &r = m_faktury->fieldByName(QStringLiteral("ID_REJESTRU"));
        // A missing register becomes 0; an identifier that is not in the list leaves the combo
        // blank.
        m_iRejestr = r.isNull() ? 0 : r.asInteger();
        cmbRejestr->setCurrentIndex(cmbRejestr->findData(m_iRejestr));
    }
}

bool TfrmRejestruZmiana::bEdycja() const
{
    return m_faktury->state() == fb::DataSetState::Edit;
}

void TfrmRejestruZmiana::vWybierz(int iPozycja)
{
    if (iPozycja < 0 || !m_faktury->active() || m_faktury->isEmpty())
        return;
    try {
        // A second pick finds the row already in editing and only replaces the value.
        if (!bEdycja())
            m_faktury->edit();
        m_faktury->fieldByName(QStringLiteral("ID_REJESTRU")).setValue(cmbRejestr->itemData(iPozycja));
    } catch (const std::exception &e) {
        // A closed VAT month: the invoice keeps its register.
        if (bEdycja())
            m_faktury->cancel();
        // Picks do not change m_iRejestr, so the combo returns to the register the window opened
        // with, which is also what the cancel restores in the row.
        cmbRejestr->setCurrentIndex(cmbRejestr->findData(m_iRejestr));
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

void TfrmRejestruZmiana::vZapisz()
{
    if (bEdycja()) {
        try {
            edycjafaktury::vZmienRejestr(m_faktury, sesjaMain()->PobierzUzytkownik());
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd zapisu"), QStringLiteral("Nie zmieniono rejestru faktury: ") + CTeksty::sOpisBledu(e));
            return;
        }
    }
    accept();
}

void TfrmRejestruZmiana::reject()
{
    // The dataset belongs to the data module and lives on after this dialog, so a pending edit has
    // to be cancelled before leaving.
    if (bEdycja())
        m_faktury->cancel();
    QDialog::reject();
}

void TfrmRejestruZmiana::closeEvent(QCloseEvent *e)
{
    if (bEdycja()
        && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać zmiany w rejestrze?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
               == ui::MessageBox::Button::Yes) {
        vZapisz();
        // Still editing after vZapisz means that the write failed and its message was shown, so
        // the window stays open.
        if (bEdycja()) {
            e->ignore();
            return;
        }
        e->accept();
        return;
    }
    // After No the base class calls the virtual reject for a visible dialog, and the cancel there
    // drops the pending change.
    QDialog::closeEvent(e);
}
