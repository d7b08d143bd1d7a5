/*
 * Opens the library's windows, each launcher passing a chain of checks and stopping at the first
 * that fails. The data modules must exist, a window already open is mostly just brought forward,
 * clashing windows are refused with a warning, and the view right is asked before anything is
 * created. The global window pointers are the shared state: they tell whether a window exists, and
 * isMdiChild() whether it is shown. Three templates hold the common paths for invoice lists,
 * ordinary windows and VAT registers, while launchers with other rules write out their own. The
 * launchers' QObject argument is not used.
 */
#include "crejestr.h"
#include "tdm.h"
#include "tdm2.h"
#include "tfrmfaktury.h"
#include "tfrmgrupyrejestru.h"
#include "tfrmkontrolna.h"
#include "tfrmmagazynyrejestru.h"
#include "tfrmodchyleniapz.h"
#include "tfrmrejestrvat.h"
#include "tfrmreparametry.h"
#include "tfrmslownikdekrety.h"
#include "tfrmslownikrejestrow.h"
#include "tfrmstawkivat.h"
#include "tfrmtyprejestru.h"
#include "tfrmwyborzestawien.h"
#include "tfrmcit2.h"
#include "tfrmvat7.h"
#include "tfrmzamkniecierejestru.h"
#include "tfrmzestawienia.h"
#include "tfrmzestawieniafaktury.h"
#include "tfrmzestawieniapodatek.h"
#include "tfrmzestawieniavat.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

namespace {

// One list per side; the two sides share nothing but must not be open together.
template <class Okno>
void vPokazListe(Okno *&globalny, bool bSprzedaz)
{
    if (!DM || !dmMain)
        return;
    const QString klasa = bSprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ");
    fb::Query *inna = bSprzedaz ? DM->queFZ : DM->queFS;
    // The dataset is asked, not a window pointer, so whatever holds the other side's invoices open
    // blocks the list. When this list already exists the test is passed over, because then it only
    // has to come forward.
    if (inna->active() && !globalny) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             bSprzedaz ? QStringLiteral("Zamknij okna z fakturami zakupu")
                                       : QStringLiteral("Zamknij okna z fakturami sprzedaży"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // The register window of the same side shows the same invoices.
    if (ui::MdiChild *rejestr = bSprzedaz ? static_cast<ui::MdiChild *>(frmRejestrVatSprz) : static_cast<ui::MdiChild *>(frmRejestrVatZak);
        rejestr && !globalny) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             bSprzedaz ? QStringLiteral("Zamknij -> REJESTR VAT Sprzedaży") : QStringLiteral("Zamknij ->  REJESTR VAT Zakupu"),
                             ui::MessageBox::Icon::Warning);
        rejestr->bringToFront();
        return;
    }
    // The right is asked on every call, even when the list is already open.
    if (!uprawnieniaMain()->bPrawoPodgladu(klasa))
        return;
    if (!globalny) {
        globalny = new Okno(nullptr, 0);
    }
    oknaMain()->vWczytajGrid(globalny->grdFaktury, klasa, true);
    // A list that was just created, or exists without being shown, goes into the MDI area at its
    // top left corner; one already there keeps its place.
    if (!globalny->isMdiChild()) {
        globalny->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = globalny->subWindow())
            ramka->move(0, 0);
    } else {
        globalny->bringToFront();
    }
}

} // namespace

CRejestr::CRejestr()
{
    // The new modules are not stored here: they are reached, and deleted in the destructor,
    // through the globals DM and DM2.
    new TDM(nullptr);
    new TDM2(nullptr);
    vRejestrInicjacja();
}

// The number is ignored; both constructors do the same work.
CRejestr::CRejestr(int)
    : CRejestr()
{
}

CRejestr::~CRejestr()
{
    // The windows go before the data modules, so that their destructors can still reach DM and
    // DM2. Deleting a null pointer does nothing, so windows that were not opened need no test.
    delete frmRejestrVatZak;
    delete frmRejestrVatSprz;
    delete frmCIT2Dane;
    delete frmCIT2;
    delete frmVAT7Dane;
    delete frmVAT7;
    delete DM;
    // With DM null the launchers return at their first test, so a menu action after logout opens
    // nothing.
    DM = nullptr;
    delete DM2;
    DM2 = nullptr;
}

void CRejestr::vFZMDI(QObject *)
{
    vPokazListe(frmFZ, false);
}

void CRejestr::vFSMDI(QObject *)
{
    vPokazListe(frmFS, true);
}

void CRejestr::vZamkniecieRejestruMDI(QObject *)
{
    if (!DM || !dmMain)
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    // This must come before the count of open windows: the window itself is one of them, so with
    // it alone open the count is 1 and the launcher would warn instead of bringing it forward.
    if (frmZamkniecieRejestru && frmZamkniecieRejestru->isMdiChild()) {
        frmZamkniecieRejestru->bringToFront();
        return;
    }
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmZamkniecieRejestru")))
        return;
    // An object left from before but not shown is used again rather than replaced.
    if (!frmZamkniecieRejestru)
        frmZamkniecieRejestru = new TfrmZamkniecieRejestru(nullptr, 0);
    frmZamkniecieRejestru->showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = frmZamkniecieRejestru->subWindow())
        ramka->move(0, 0);
    oknaMain()->vAddWindowTab(frmZamkniecieRejestru);
}

namespace {

// The frame around the window's designed size (a window shown in the MDI area otherwise
// takes its smallest).
void vRozmiar(ui::MdiChild *okno, QSize rozmiar)
{
    // The frame is larger than the window by its borders and title bar, and that difference is
    // added to the size asked for. With a frame of 420 x 340 around a window of 400 x 300, asking
    // for 560 x 500 makes the frame 580 x 540. An invalid size, such as the default QSize(),
    // leaves the frame alone.
    if (QMdiSubWindow *ramka = okno->subWindow(); ramka && rozmiar.isValid())
        ramka->resize(rozmiar + (ramka->size() - okno->size()));
}

// A statement window opened without an owner, in its list mode (0) or its choice mode (1):
// there is no window to enable again when it closes. An open one is brought to the front.
template <class Okno>
void vPokazOkno(Okno *&globalny, const QString &klasa, QSize rozmiar = QSize(), int iTryb = 0)
{
    if (!DM || !dmMain)
        return;
    // The right is not asked again for an open window.
    if (globalny && globalny->isMdiChild()) {
        globalny->bringToFront();
        return;
    }
    if (!uprawnieniaMain()->bPrawoPodgladu(klasa))
        return;
    // The mode counts only at creation. The list and choice launchers of a statement share one
    // global, so a window already open in mode 0 is brought forward in mode 0 even when mode 1 is
    // asked for.
    if (!globalny)
        globalny = new Okno(nullptr, iTryb);
    // Showing comes first, because the position and the size are set on the frame the window then
    // has.
    globalny->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = globalny->subWindow())
        ramka->move(0, 0);
    vRozmiar(globalny, rozmiar);
    oknaMain()->vAddWindowTab(globalny);
}

} // namespace

void CRejestr::vWyborZestawienMDI(QObject *)
{
    vPokazOkno(frmWyborZestawien, QStringLiteral("TfrmWyborZestawien"));
}

void CRejestr::vZestawieniaVatMDI(QObject *)
{
    vPokazOkno(frmZestawieniaVat, QStringLiteral("TfrmZestawieniaVat"));
}

void CRejestr::vZestawieniaFakturyMDI(QObject *)
{
    vPokazOkno(frmZestawieniaFaktury, QStringLiteral("TfrmZestawieniaFaktury"));
}

void CRejestr::vZestawieniaMDI(QObject *)
{
    vPokazOkno(frmZestawienia, QStringLiteral("TfrmZestawienia"));
}

void CRejestr::vZestawieniaPodatekMDI(QObject *)
{
    vPokazOkno(frmZestawieniaPodatek, QStringLiteral("TfrmZestawieniaPodatek"));
}

void CRejestr::vZestawieniaModalne(QObject *)
{
    vPokazOkno(frmZestawienia, QStringLiteral("TfrmZestawienia"), QSize(), 1);
}

void CRejestr::vZestawieniaPodatekModalne(QObject *)
{
    vPokazOkno(frmZestawieniaPodatek, QStringLiteral("TfrmZestawieniaPodatek"), QSize(), 1);
}

void CRejestr::vZestawieniaFakturyModalne(QObject *)
{
    vPokazOkno(frmZestawieniaFaktury, QStringLiteral("TfrmZestawieniaFaktury"), QSize(), 1);
}

void CRejestr::vVAT7MDI(QObject *)
{
    if (!DM || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmVAT7")))
        return;
    if (!frmVAT7)
        frmVAT7 = new TfrmVAT7(nullptr);
    // There is no separate branch for an open window: an existing one goes through showAsMdiChild
    // again.
    frmVAT7->showAsMdiChild(ui::MdiMainWindow::current());
}

void CRejestr::vOdchyleniaModalne(QWidget *owner)
{
    if (!DM || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmOdchylenia_PZ")))
        return;
    // exec() returns only when the window is closed, so the window can be a local object; the
    // global is set beforehand for code that runs meanwhile.
    TfrmOdchylenia_PZ okno(owner);
    frmOdchylenia_PZ = &okno;
    okno.exec();
}

void CRejestr::vKontrolaKompletnosci(QWidget *owner, bool bZakup, int iOkres)
{
    if (!DM || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmKontrolna")))
        return;
    // An earlier check's window is closed first, since its findings may concern another period or
    // side.
    if (frmKontrolna)
        frmKontrolna->close();
    auto *okno = new TfrmKontrolna(owner, bZakup ? 1 : 0, iOkres);
    // The findings are loaded before anything is shown. On false the window is deleted with the
    // owner still enabled and the global not pointing at it.
    if (!okno->bWczytaj()) {
        delete okno;
        return;
    }
    frmKontrolna = okno;
    // Disabled only now, after the last early return; earlier, an owner could stay disabled with
    // no window to enable it again.
    if (owner)
        owner->setEnabled(false);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(0, 0);
    oknaMain()->vAddWindowTab(okno);
}

void CRejestr::vStawkiVatMDI(QObject *)
{
    vPokazOkno(frmStawkiVat, QStringLiteral("TfrmStawkiVat"));
}

void CRejestr::vCIT2MDI(QObject *)
{
    if (!DM || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmCIT2")))
        return;
    if (!frmCIT2)
        frmCIT2 = new TfrmCIT2(nullptr);
    // The grid is prepared before the window is shown, and again on each call.
    oknaMain()->vWczytajGrid(frmCIT2->DBGrid1, QStringLiteral("TfrmCIT2"), true);
    frmCIT2->showAsMdiChild(ui::MdiMainWindow::current());
}

void CRejestr::vSlownikDekretyMDI(QObject *)
{
    // Refused only while this dictionary does not exist yet; an existing one goes on to vPokazOkno
    // and is brought forward. vSlownikRejestrowMDI makes the mirror test, so whichever opens first
    // keeps the other out.
    if (frmSlownikRejestrow && !frmSlownikDekrety) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Zamknij okna korzystające ze Słownika rejestrów"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    vPokazOkno(frmSlownikDekrety, QStringLiteral("TfrmSlownikDekrety"));
}

void CRejestr::vMagazynyMDI(QObject *)
{
    if (!DM || !dmMain)
        return;
    if (frmMagazynyRejestru && frmMagazynyRejestru->isMdiChild()) {
        frmMagazynyRejestru->bringToFront();
        return;
    }
    // The right is asked under the name TfrmMagazyny, which is not the window's class name, so the
    // two must not be unified without changing the rights as well.
    if (!uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmMagazyny")))
        return;
    if (!frmMagazynyRejestru)
        frmMagazynyRejestru = new TfrmMagazynyRejestru(nullptr);
    frmMagazynyRejestru->showAsMdiChild(ui::MdiMainWindow::current());
    oknaMain()->vAddWindowTab(frmMagazynyRejestru);
}

void CRejestr::vSlownikRejestrowMDI(QObject *)
{
    // The two dictionaries show and change the same registers.
    if (frmSlownikDekrety && !frmSlownikRejestrow) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Zamknij okna korzystające ze Słownik rejestrów"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    vPokazOkno(frmSlownikRejestrow, QStringLiteral("TfrmSlownikRejestrow"), QSize(890, 600));
}

void CRejestr::vGrupyRejestruMDI(QObject *)
{
    vPokazOkno(frmGrupyRejestru, QStringLiteral("TfrmGrupyRejestru"), QSize(560, 500));
}

void CRejestr::vTypRejestruMDI(QObject *)
{
    vPokazOkno(frmTypRejestru, QStringLiteral("TfrmTypRejestru"), QSize(400, 300));
}

void CRejestr::vTypRejestruModalne(QWidget *owner)
{
    if (!DM || !dmMain || !uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmTypRejestru")))
        return;
    // A new window for each call, apart from the one in frmTypRejestru. Unlike vOdchyleniaModalne
    // this does not wait: the call returns with the window open and only the owner is blocked.
    auto *okno = new TfrmTypRejestru(owner, true);
    if (owner)
        owner->setEnabled(false);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    vRozmiar(okno, QSize(400, 300));
    oknaMain()->vAddWindowTab(okno);
}

void CRejestr::vParametryMDI(QObject *)
{
    if (!DM || !dmMain)
        return;
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    // Tested before the count of windows for the same reason as in vZamkniecieRejestruMDI.
    if (frmREParametry && frmREParametry->isMdiChild()) {
        frmREParametry->bringToFront();
        return;
    }
    if (glowne && glowne->mdiChildCount() > 0) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Przed uruchomieniem zamknij wszystkie okna w systemie"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (!uprawnieniaMain()->bPrawoPodgladu(QStringLiteral("TfrmREParametry")))
        return;
    if (!frmREParametry)
        frmREParametry = new TfrmREParametry(nullptr, false);
    frmREParametry->showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = frmREParametry->subWindow())
        ramka->move(0, 0);
    vRozmiar(frmREParametry, QSize(560, 560));
    oknaMain()->vAddWindowTab(frmREParametry);
}

namespace {

template <class Okno, class Lista>
void vPokazRejestr(Okno *&globalny, Lista *lista, bool bSprzedaz)
{
    if (!DM || !dmMain)
        return;
    if (globalny && globalny->isMdiChild()) {
        globalny->bringToFront();
        return;
    }
    fb::Query *inna = bSprzedaz ? DM->queFZ : DM->queFS;
    // Unlike in vPokazListe, this test also applies to a register that exists but is not shown.
    if (inna->active()) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             bSprzedaz ? QStringLiteral("Zamknij okna z fakturami zakupu") : QStringLiteral("Zamknij okna z fakturami sprzedaży"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // The list given is the one of the same side. It is brought forward after the warning, so the
    // user can close it and try again.
    if (lista) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             bSprzedaz ? QStringLiteral("Zamknij -> Faktury Sprzedazy ") : QStringLiteral("Zamknij -> Faktury Zakupu "),
                             ui::MessageBox::Icon::Warning);
        lista->bringToFront();
        return;
    }
    if (!uprawnieniaMain()->bPrawoPodgladu(bSprzedaz ? QStringLiteral("TfrmRejestrVatSprz") : QStringLiteral("TfrmRejestrVatZak")))
        return;
    if (!globalny)
        globalny = new Okno(nullptr, false);
    globalny->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = globalny->subWindow())
        ramka->move(0, 0);
    vRozmiar(globalny, QSize(900, 600));
}

} // namespace

void CRejestr::vRejestrVatZakMDI(QObject *)
{
    // The second argument is the list that excludes this register: frmFZ here, frmFS for sales.
    vPokazRejestr(frmRejestrVatZak, frmFZ, false);
}

void CRejestr::vRejestrVatSprzMDI(QObject *)
{
    vPokazRejestr(frmRejestrVatSprz, frmFS, true);
}
