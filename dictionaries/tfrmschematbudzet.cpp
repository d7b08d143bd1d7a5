/*
 * Sets up the list window of the budget-control schemes and the calls that open it modally or as
 * an MDI window. vUstawOkno creates the record editor, describes the grid columns for both sides
 * of the comparison, connects the two and starts the list in the order of the editor's query. The
 * launchers share one class key and hand the work to kartoteka::otworz; the text variant also
 * positions the dataset on a scheme number.
 */
#include "tfrmschematbudzet.h"

#include "tdmkartoteka.h"
#include "tfrmschematbudzetdane.h"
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

TfrmSchematBudzet *frmSchematBudzet = nullptr;

namespace {
// Shared by the list base and the launchers, which have to name the window identically.
const QString kKlasa = QStringLiteral("TfrmSchematBudzet");
}

TfrmSchematBudzet::TfrmSchematBudzet(QWidget *owner, bool choice)
    : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    setCaption(QStringLiteral("Schematy kontroli budżetowej"));
    // The call resolves to this class's version, since the object is still under construction.
    vUstawOkno();
}

TfrmSchematBudzet::~TfrmSchematBudzet()
{
    // The test keeps the pointer valid for another open instance when this one is destroyed.
    if (frmSchematBudzet == this)
        frmSchematBudzet = nullptr;
}

TfrmSchematBudzetDane *TfrmSchematBudzet::dane() const
{
    // Unchecked cast: it holds as long as the editor attached in vUstawOkno is a
    // TfrmSchematBudzetDane.
    return static_cast<TfrmSchematBudzetDane *>(frmDane.data());
}

void TfrmSchematBudzet::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // Created before the grid is attached, because vPodlaczDane and the sort order below both need
    // the editor and its query.
    auto *edytor = new TfrmSchematBudzetDane(this);
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("NUMER"), QStringLiteral("Numer"), 60),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 220),
                         ui::GridColumn(QStringLiteral("KOLUMNA_1"), QStringLiteral("Nazwa 1"), 120),
                         ui::GridColumn(QStringLiteral("SALDO_1"), QStringLiteral("Saldo/obroty 1"), 60),
                         ui::GridColumn(QStringLiteral("WN_1"), QStringLiteral("WN 1"), 45),
                         ui::GridColumn(QStringLiteral("SCHEMAT_1"), QStringLiteral("Schemat"), 100, false),
                         ui::GridColumn(QStringLiteral("KOLUMNA_2"), QStringLiteral("Nazwa 2"), 120),
                         ui::GridColumn(QStringLiteral("SALDO_2"), QStringLiteral("Saldo/obroty 2"), 60),
                         ui::GridColumn(QStringLiteral("WN_2"), QStringLiteral("WN 2"), 45),
                         ui::GridColumn(QStringLiteral("SCHEMAT_2"), QStringLiteral("Schemat 2"), 100, false),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("NUMER");
    // Comma-joined field names that have to match the grid columns above; these two hold 0 or 1
    // for the account side.
    sPolaCheckbox = QStringLiteral("WN_1,WN_2");
    // Entry 2 of the editor's statement is its ORDER BY NUMER clause, the same column that
    // sSzukana names; the two should change together.
    sSortowanie = edytor->queDane->sql().value(2);
    sTekst.clear();
    sUserTekst.clear();
    edtTekst->clear();
    iAktywacja = -1000;
}

// --- launchers ---------------------------------------------------------------------------

void TdmKartoteka::SchematBudzetMDI(QObject *)
{
    // Passes no owner and false, where the two modal launchers pass their owner and true.
    kartoteka::otworz<TfrmSchematBudzet>("SchematBudzetMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::SchematBudzetModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmSchematBudzet>("SchematBudzetModalne", kKlasa, owner, {}, owner, true);
}

// Positions on the scheme's number, the list's search column.
void TdmKartoteka::SchematBudzetModalneTekst(QWidget *owner, const QString &sWartosc)
{
    // Captures sWartosc by reference, so the positioning step must not be kept beyond this call.
    kartoteka::otworz<TfrmSchematBudzet>(
        "SchematBudzetModalneTekst", kKlasa, owner,
        [&](TfrmSchematBudzet *okno) { kartoteka::vNaWartosci(okno->dane()->queDane, QStringLiteral("NUMER"), sWartosc); },
        owner, true);
}
