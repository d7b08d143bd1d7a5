/*
 * Shows the VAT register types in a grid that vOdswiez() fills from listyvat::listaTypow(). The
 * window can serve a choice, and closing() then enables the owner it was opened from.
 */
#include "tfrmtyprejestru.h"
#include "listyvat.h"
#include "slownikvat.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QTableWidget>
#include <QVBoxLayout>

TfrmTypRejestru *frmTypRejestru = nullptr;

// The owner is remembered only for a choice; otherwise m_wlasciciel stays null and closing()
// touches no other window.
TfrmTypRejestru::TfrmTypRejestru(QWidget *owner, bool bWybor)
    : ui::MdiChild(QStringLiteral("TfrmTypRejestru"), nullptr), m_wlasciciel(bWybor ? owner : nullptr)
{
    setCaption(QStringLiteral("Słownik :Typy rejestrów"));
    // Esc closes the list; Enter stays the grid's.
    ui::installWindowKeys(this, {.enterMovesOn = false});
    resize(400, 300);
    auto *uklad = new QVBoxLayout(this);
    grdTypy = slownikvat::lista(this, QStringLiteral("grdTypy"),
                                {QStringLiteral("Opis"), QStringLiteral("Aktywny"), QStringLiteral("Rodzaj"), QStringLiteral("ID")});
    uklad->addWidget(grdTypy);
    vOdswiez();
}

TfrmTypRejestru::~TfrmTypRejestru()
{
    if (frmTypRejestru == this)
        frmTypRejestru = nullptr;
}

void TfrmTypRejestru::vOdswiez()
{
    try {
        slownikvat::wypelnij(grdTypy, listyvat::listaTypow());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e));
    }
}

void TfrmTypRejestru::closing()
{
    // The QPointer becomes null by itself when the owner is destroyed first, so this test covers
    // that case too.
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
