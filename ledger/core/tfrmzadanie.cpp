/*
 * Builds the task list window and the three TdmFinanse entry points that open it. The window's
 * constructor runs vUstawOkno, which creates the editor that owns the query and gives the grid its
 * columns. The launchers all go through otworzZadania, which may refuse to open a window and then
 * returns null. Exceptions caught in a launcher end in slowniki::vBlad, so these do not reach the
 * caller.
 */
#include "tfrmzadanie.h"

#include "oknaslownikowe.h"
#include "tdmfinanse.h"
#include "tfrmzadaniedane.h"

#include "corelib/cdane.h"
#include "dictionaries/uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

#include <QLineEdit>

namespace {
const QString kKlasa = QStringLiteral("TfrmZadanie");
}

TfrmZadanie::TfrmZadanie(QWidget *owner, bool choice) : TfrmQZGrid(owner, choice, kKlasa)
{
    setCaption(QStringLiteral("Zadania finansowo-księgowe"));
    vUstawOkno();
}

TfrmZadanie::~TfrmZadanie() = default;

TfrmZadanieDane *TfrmZadanie::dane() const
{
    // The cast is unchecked: it rests on frmDane holding the TfrmZadanieDane that vUstawOkno
    // creates. An empty frmDane gives null, which vZadanieModalneTekst tests for.
    return static_cast<TfrmZadanieDane *>(frmDane.data());
}

void TfrmZadanie::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    auto *edytor = new TfrmZadanieDane(this, QStringLiteral("GEN_JV_ZADANIE_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("KOD"), QStringLiteral("Kod"), 80),
                         ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 300),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 80),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 80),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("KOD");
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox.clear();
    sTekst.clear();
    sUserTekst.clear();
    vCzysc();
    iAktywacja = -1000;
}

// --- launchers ---------------------------------------------------------------------------

namespace {

TfrmZadanie *otworzZadania(QWidget *owner, bool choice)
{
    // Asked before the window is constructed, so a refusal costs no query and leaves nothing to
    // delete.
    if (!kartoteka::bMoznaOtworzyc(kKlasa))
        return nullptr;
    auto *okno = new TfrmZadanie(owner, choice);
    kartoteka::vPokaz(okno, okno->grdGrid, owner);
    return okno;
}

} // namespace

void TdmFinanse::vZadanieMDI(QObject *)
{
    try {
        otworzZadania(nullptr, false);
    } catch (const std::exception &e) {
        slowniki::vBlad("vZadanieMDI", e, nullptr);
    }
}

void TdmFinanse::vZadanieModalne(QWidget *wlasciciel)
{
    try {
        otworzZadania(wlasciciel, true);
    } catch (const std::exception &e) {
        slowniki::vBlad("vZadanieModalne", e, wlasciciel);
    }
}

void TdmFinanse::vZadanieModalneTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc)
{
    try {
        TfrmZadanie *okno = otworzZadania(wlasciciel, true);
        // Three cases leave the window as it opened: opening was refused, no text was given to
        // look for, or there is no editor to take the query from.
        if (!okno || sWartosc.isEmpty() || !okno->dane())
            return;
        fb::Query *q = okno->dane()->queDane;
        // An exact match without regard to case; no move when nothing matches.
        if (q->active() && q->findField(sPole))
            q->locate(sPole, sWartosc, fb::LocateOptions{true, false});
    } catch (const std::exception &e) {
        slowniki::vBlad("vZadanieModalneTekst", e, wlasciciel);
    }
}
