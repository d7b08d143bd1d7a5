/*
 * Lists the posting texts and opens that list either for browsing or as a picker. The window
 * builds its own editor, and the editor's dataset supplies the rows, so the first sort order is
 * taken from the editor's statement. The launchers share one helper that asks whether the list may
 * open before it builds a window, and they hand exceptions to slowniki::vBlad instead of letting
 * them reach the caller.
 */
#include "tfrmdekrettresc.h"

#include "oknaslownikowe.h"
#include "tdmfinanse.h"
#include "tfrmdekrettrescdane.h"

#include "corelib/cdane.h"
#include "dictionaries/uruchamianie.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

#include <QLineEdit>

namespace {
const QString kKlasa = QStringLiteral("TfrmDekretTresc");
}

TfrmDekretTresc::TfrmDekretTresc(QWidget *owner, bool choice) : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    setCaption(QStringLiteral("Treści dekretacji."));
    // Called here and not left to the base constructor, because a virtual call made there would
    // not reach this class's version.
    vUstawOkno();
}

TfrmDekretTresc::~TfrmDekretTresc() = default;

// The cast is not checked at run time, so the editor given to vPodlaczDane must stay a
// TfrmDekretTrescDane.
TfrmDekretTrescDane *TfrmDekretTresc::dane() const
{
    return static_cast<TfrmDekretTrescDane *>(frmDane.data());
}

void TfrmDekretTresc::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    auto *edytor = new TfrmDekretTrescDane(this, QStringLiteral("GEN_JV_DEKRETY_TRESC_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("NUMER"), QStringLiteral("Numer zdarzenia"), 110),
                         ui::GridColumn(QStringLiteral("DOMYSLNE"), QStringLiteral("Domyślne"), 70),
                         ui::GridColumn(QStringLiteral("TRESC"), QStringLiteral("Treść"), 340),
                         ui::GridColumn(QStringLiteral("KONTO_WN"), QStringLiteral("Konto WN"), 110),
                         ui::GridColumn(QStringLiteral("KONTO_MA"), QStringLiteral("Konto MA"), 110)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("NUMER");
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox = QStringLiteral("DOMYSLNE,");
    sTekst.clear();
    sUserTekst.clear();
    vCzysc();
    iAktywacja = -1000;
}

// --- launchers ---------------------------------------------------------------------------

namespace {

TfrmDekretTresc *otworzTresci(QWidget *owner, bool choice)
{
    if (!kartoteka::bMoznaOtworzyc(kKlasa))
        return nullptr;
    auto *okno = new TfrmDekretTresc(owner, choice);
    kartoteka::vPokaz(okno, okno->grdGrid, owner);
    return okno;
}

} // namespace

void TdmFinanse::vDekretyTrescMDI(QObject *)
{
    try {
        otworzTresci(nullptr, false);
    } catch (const std::exception &e) {
        slowniki::vBlad("vDekretyTrescMDI", e, nullptr);
    }
}

void TdmFinanse::vDekretyTrescModalne(QWidget *wlasciciel, int, int)
{
    try {
        otworzTresci(wlasciciel, true);
    } catch (const std::exception &e) {
        slowniki::vBlad("vDekretyTrescModalne", e, wlasciciel);
    }
}

void TdmFinanse::vDekretyTrescTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc)
{
    try {
        TfrmDekretTresc *okno = otworzTresci(wlasciciel, true);
        // The list is already open at this point: a missing field name or value only skips the
        // positioning.
        if (!okno || sPole.isEmpty() || sWartosc.isEmpty() || !okno->dane())
            return;
        fb::Query *q = okno->dane()->queDane;
        if (q->active() && q->findField(sPole))
            q->locate(sPole, sWartosc, fb::LocateOptions{true, false});
    } catch (const std::exception &e) {
        slowniki::vBlad("vDekretyTrescTekst", e, wlasciciel);
    }
}
