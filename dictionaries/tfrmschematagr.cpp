/*
 * Sets up the list window of the aggregation schemes and the three calls that open it.
 * Construction runs vUstawOkno, which builds the record editor first, then the grid columns, then
 * joins the two and takes the sort order from the editor's own query. The launchers all go through
 * kartoteka::otworz with the same class key; the last one also moves the editor's dataset to a
 * given number.
 */
#include "tfrmschematagr.h"

#include "tdmkartoteka.h"
#include "tfrmschematagrdane.h"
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

TfrmSchematAgr *frmSchematAgr = nullptr;

namespace {
// The same key goes to the list base and to the launchers below, so a window must be renamed here
// and not at one of the calls.
const QString kKlasa = QStringLiteral("TfrmSchematAgr");
}

TfrmSchematAgr::TfrmSchematAgr(QWidget *owner, bool choice)
    : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    setCaption(QStringLiteral("Schematy agregacji"));
    // Called from a constructor, so this class's own version runs even if a further class
    // overrides it.
    vUstawOkno();
}

TfrmSchematAgr::~TfrmSchematAgr()
{
    // Cleared only when it points at this window, so destroying another instance leaves the
    // pointer to the remaining one intact.
    if (frmSchematAgr == this)
        frmSchematAgr = nullptr;
}

TfrmSchematAgrDane *TfrmSchematAgr::dane() const
{
    // The cast is not checked at run time: frmDane has to hold the editor type that vUstawOkno
    // creates.
    return static_cast<TfrmSchematAgrDane *>(frmDane.data());
}

void TfrmSchematAgr::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    auto *edytor = new TfrmSchematAgrDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("NUMER"), QStringLiteral("Numer"), 60),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 220),
                         ui::GridColumn(QStringLiteral("ZNAK_START"), QStringLiteral("Konto OD"), 70),
                         ui::GridColumn(QStringLiteral("ZNAK_END"), QStringLiteral("Konto DO"), 70),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 250),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90),
                         ui::GridColumn(QStringLiteral("KONTO_SYNT"), QStringLiteral("Konta synt"), 100, false)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("NUMER");
    sPolaCheckbox.clear();
    // Takes the third entry of the statement set in the editor's constructor, ORDER BY NUMER.
    // Reordering those entries there would change what arrives here, and the order has to agree
    // with sSzukana above.
    sSortowanie = edytor->queDane->sql().value(2);
    sTekst.clear();
    sUserTekst.clear();
    edtTekst->clear();
    iAktywacja = -1000;
}

// --- launchers ---------------------------------------------------------------------------

void TdmKartoteka::SchematAgrMDI(QObject *)
{
    kartoteka::otworz<TfrmSchematAgr>("SchematAgrMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::SchematAgrModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmSchematAgr>("SchematAgrModalne", kKlasa, owner, {}, owner, true);
}

// Positions on the scheme's number, the list's search column.
void TdmKartoteka::SchematAgrModalneTekst(QWidget *owner, const QString &sWartosc)
{
    // The lambda holds sWartosc by reference, so it may be run only while this call lasts.
    kartoteka::otworz<TfrmSchematAgr>(
        "SchematAgrModalneTekst", kKlasa, owner,
        [&](TfrmSchematAgr *okno) { kartoteka::vNaWartosci(okno->dane()->queDane, QStringLiteral("NUMER"), sWartosc); },
        owner, true);
}
