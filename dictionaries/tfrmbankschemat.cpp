/*
 * Lists the transfer schemes and lets a bank's editor choose one. Unlike the bank list, it creates
 * its record editor at once, in vUstawOkno, and takes its data and sorting from that editor's
 * query. The launchers open it stand-alone or for choosing, and the last one also passes a scheme
 * name to start from.
 */
#include "tfrmbankschemat.h"

#include "tdmkartoteka.h"
#include "tfrmbankschematdane.h"
#include "uruchamianie.h"

#include "corelib/cdane.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

TfrmBankSchemat *frmBankSchemat = nullptr;

namespace {
const QString kKlasa = QStringLiteral("TfrmBankSchemat");
}

// The virtual call in the body runs this class's vUstawOkno, even if a class derived from this one
// overrides it.
TfrmBankSchemat::TfrmBankSchemat(QWidget *owner, bool choice)
    : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    setCaption(QStringLiteral("Schematy przelewów bankowych"));
    vUstawOkno();
}

TfrmBankSchemat::~TfrmBankSchemat()
{
    if (frmBankSchemat == this)
        frmBankSchemat = nullptr;
}

// The cast is unchecked and relies on frmDane holding the TfrmBankSchematDane made in vUstawOkno;
// a null pointer stays null.
TfrmBankSchematDane *TfrmBankSchemat::dane() const
{
    return static_cast<TfrmBankSchematDane *>(frmDane.data());
}

// The order matters: the editor has to exist before vPodlaczDane can attach it and before its SQL
// is read for the sorting.
void TfrmBankSchemat::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    auto *edytor = new TfrmBankSchematDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), 60),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nawa"), 200),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 300),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90, false),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80, false),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90, false)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("NAZWA");
    sPolaCheckbox = QStringLiteral("AKTYWNY");
    // Index 2 is the third entry of the query's SQL text, so the sort clause must stay in that
    // place when the query in the editor is changed.
    sSortowanie = edytor->queDane->sql().value(2);
    sTekst.clear();
    sUserTekst.clear();
    edtTekst->clear();
    iAktywacja = -1000;
}

// --- launchers ---------------------------------------------------------------------------

void TdmKartoteka::BankSchematMDI(QObject *)
{
    kartoteka::otworz<TfrmBankSchemat>("BankSchematMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::BankSchematModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmBankSchemat>("BankSchematModalne", kKlasa, owner, {}, owner, true);
}

void TdmKartoteka::BankSchematModalneTekst(QWidget *owner, const QString &sNazwa)
{
    kartoteka::otworz<TfrmBankSchemat>(
        "BankSchematModalneTekst", kKlasa, owner,
        [&](TfrmBankSchemat *okno) { kartoteka::vNaWartosci(okno->dane()->queDane, QStringLiteral("NAZWA"), sNazwa); },
        owner, true);
}
