/*
 * Opens the stockroom's windows as children of the program's main window and holds the lifetime of
 * the two data modules they work on. Dictionary windows go through vSlownik and vPokaz, which ask
 * the right, reuse or make the window, load its grid layout and show it. The other launchers spell
 * out the same steps, because some first refuse while a window using the shared datasets is open.
 * An open window is found through a global pointer per window, so the launchers can be static. DMM
 * must exist before a launcher guarded by bWolno does anything.
 */
#include "cmaterialowka.h"
#include "slowniki.h"
#include "tdmm.h"
#include "tfrmstanywmagazynie.h"
#include "tdmm2.h"
#include "tfrmdokxq.h"
#include "tfrmdokumentyglowka.h"
#include "tfrminwentaryzacja.h"
#include "tfrmparametry.h"
#include "tfrmwyborzestawien.h"
#include "tfrmdekretacja.h"
#include "tfrmtabdekrety.h"
#include "tfrmzamkniecie.h"
#include "tfrmzestawieniestanumagazynubzk.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <fb/database.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

CMaterialowka::CMaterialowka()
{
    // Neither module gets an owner, so the destructor alone has to delete them.
    DMM = new TDMM(nullptr);
    DMM2 = new TDMM2(nullptr);
}

CMaterialowka::CMaterialowka(fb::Database *baza, fb::Transaction *transakcja)
{
    // DMM is left as it was. While it is null, bWolno answers false and the launchers guarded by
    // it do nothing.
    DMM2 = new TDMM2(nullptr, transakcja, baza);
}

CMaterialowka::~CMaterialowka()
{
    // The globals are cleared after the delete because bWolno tests DMM: a launcher called after
    // logout then returns quietly instead of reaching a deleted module.
    delete DMM;
    DMM = nullptr;
    delete DMM2;
    DMM2 = nullptr;
}

namespace {

// Gate of the launchers. The window's class name is the key of the right, so it must match the
// name under which rights are stored.
bool bWolno(const QString &sKlasa)
{
    // Without a session or data module there is nothing to ask, so this refusal shows no box.
    if (!dmMain || !DMM)
        return false;
    // Level 0 already opens the window for viewing; -1 leads to the box below. Stricter levels are
    // left to the launcher or to the window itself.
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(sKlasa) >= 0)
        return true;
    // What is missing is the right to see the window at all, and the box says so.
    ui::MessageBox::show(nullptr, QStringLiteral("Brak uprawnień"), uprawnieniaMain()->sBrakPodgladu, ui::MessageBox::Icon::Error);
    return false;
}

template <class Okno>
void vPokaz(QPointer<TfrmSlownikXQ> &wskaznik, const QString &sKlasa, ui::DBGrid *(*siatka)(Okno *),
            const std::function<Okno *()> &utworz)
{
    // The right is asked again even when the window is already open.
    if (!bWolno(sKlasa))
        return;
    // Must be read before the pointer is filled below, since afterwards a new window and an old
    // one look alike. It decides whether the window is moved to the corner; one the user has
    // placed stays where it is.
    const bool bNowe = !wskaznik;
    if (bNowe)
        wskaznik = utworz();
    // A null siatka means the window has no layout to load. The cast holds only if utworz makes an
    // Okno and nothing else stores another type in this pointer.
    if (siatka && dmMain)
        oknaMain()->vWczytajGrid(siatka(static_cast<Okno *>(wskaznik.data())), sKlasa, false);
    wskaznik->showAsMdiChild(ui::MdiMainWindow::current());
    // A dictionary opens at the top left corner, not where the area finds room beside the
    // windows already open.
    if (bNowe && wskaznik && wskaznik->subWindow())
        wskaznik->subWindow()->move(0, 0);
}

ui::DBGrid *siatkaListy(TfrmSlownikXQ *o)
{
    // The dictionary's main grid, for windows without groups.
    return o->grdDane;
}

// A dictionary with groups keeps the layout of its groups' grid.
ui::DBGrid *siatkaGrup(TfrmSlownikXQ *o)
{
    return o->grdNad;
}

void vSlownik(QPointer<TfrmSlownikXQ> &wskaznik, const magazyn::OpisSlownika &opis, ui::DBGrid *(*siatka)(TfrmSlownikXQ *),
              const magazyn::OpisSlownika *nad = nullptr)
{
    // The description's class name serves as both the right's key and the layout's key. The lambda
    // holds references, which is enough because vPokaz runs it before returning, while the
    // caller's temporary description still lives.
    vPokaz<TfrmSlownikXQ>(wskaznik, opis.sKlasa, siatka, [&] { return new TfrmSlownikXQ(nullptr, false, opis, nad); });
}

} // namespace

void CMaterialowka::vMagazynyMDI(QWidget *)
{
    // The month closing reads frmMagazyny too and refuses while this window is open.
    vSlownik(frmMagazyny, magazyn::opisMagazynow(), &siatkaListy);
}

void CMaterialowka::vIndeksyMDI(QWidget *)
{
    // This dictionary has a class of its own, so its key is given here instead of coming from a
    // description.
    vPokaz<TfrmSlownikXQ>(frmIndeksy, QStringLiteral("TfrmIndeksy"), &siatkaListy,
                          [] { return new TfrmIndeksy(nullptr, false); });
}

void CMaterialowka::vKontaMaterialoweMDI(QWidget *)
{
    vSlownik(frmKontaMaterialowe, magazyn::opisKontMaterialowych(), &siatkaListy);
}

void CMaterialowka::vJednostkiMiaryMDI(QWidget *)
{
    // Kept in a named variable because its address is passed on to the window's constructor.
    const magazyn::OpisSlownika grupy = magazyn::opisGrupJednostek();
    vSlownik(frmJednostkiMiary, magazyn::opisJednostek(), &siatkaGrup, &grupy);
}

void CMaterialowka::vKodyDokumentowPrzychodowychMDI(QWidget *)
{
    // One window for both signs: an open one is shown as it was opened.
    vSlownik(frmKodyDokumentow, magazyn::opisKodow(1), &siatkaListy);
}

void CMaterialowka::vKodyDokumentowRozchodowychMDI(QWidget *)
{
    vSlownik(frmKodyDokumentow, magazyn::opisKodow(-1), &siatkaListy);
}

void CMaterialowka::vKontaJVMDI(QWidget *)
{
    // Unlike the other dictionaries, an open window is not brought forward: the user gets the
    // message, and this comes before the right is asked.
    if (frmKontaJV) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"),
                             QStringLiteral("Przed uruchomieniem Parametrów Kont Przeciwstawnych\n Proszę zamknąć inne okna XQ"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    const magazyn::OpisSlownika kody = magazyn::opisKodowDlaKont();
    // The null grid function makes vPokaz skip the layout.
    vSlownik(frmKontaJV, magazyn::opisKontJV(), nullptr, &kody);
}


void CMaterialowka::vDokumentyMDI(QWidget *)
{
    if (!bWolno(QStringLiteral("TfrmDokXQ")))
        return;
    // queXQ is shared through DMM, so an active query means some window is already working on it,
    // even if the documents window is closed. DMM can be used here because bWolno has required it.
    if (DMM->queXQ->active() || frmDokXQ) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Otwarte okna korzystajace z dokumetów XQ"));
        return;
    }
    try {
        auto *okno = new TfrmDokXQ(nullptr);
        if (dmMain)
            oknaMain()->vWczytajGrid(okno->grdDok, QStringLiteral("TfrmDokXQ"), false);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
    } catch (const std::exception &) {
        // The window could not be made; the program goes on without it.
    }
}


void CMaterialowka::vParametryMDI(QWidget *)
{
    if (!bWolno(QStringLiteral("TfrmParametry")))
        return;
    // The result of new is dropped and the next step goes through frmParametry, so the constructor
    // has to store the window in that pointer. The launchers below rely on the same.
    if (!frmParametry)
        new TfrmParametry(nullptr);
    frmParametry->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vStanyWMagazynieMDI(QWidget *)
{
    if (!bWolno(QStringLiteral("TfrmStanyWMagazynieBezKM")))
        return;
    if (!frmStanyWMagazynie)
        new TfrmStanyWMagazynieBezKM(nullptr, false);
    // The layout is loaded at each call, also for a window already open.
    if (dmMain)
        oknaMain()->vWczytajGrid(frmStanyWMagazynie->grdStany, QStringLiteral("TfrmStanyWMagazynieBezKM"), false);
    frmStanyWMagazynie->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vWyborZestawienMDI(QWidget *)
{
    if (!bWolno(QStringLiteral("TfrmWyborZestawienXQ")))
        return;
    if (!frmWyborZestawienXQ)
        new TfrmWyborZestawienXQ(nullptr, 0);
    frmWyborZestawienXQ->showAsMdiChild(ui::MdiMainWindow::current());
}

// Empty until the program sets it. Calling an empty std::function throws, so the month closing
// tests it first.
std::function<bool()> CMaterialowka::bOknaMagazynoweOtwarte;

void CMaterialowka::vZamkniecieMCMDI(QWidget *)
{
    if (!dmMain || !DMM || !bWolno(QStringLiteral("TfrmZamkniecieMC")))
        return;
    // bWolno let levels 0 to 2 through, so the edit right is checked separately: a user with level
    // 1 gets this message, not the one about viewing.
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmZamkniecieMC")) < 3) {
        ui::MessageBox::show(nullptr, QStringLiteral("Brak uprawnień"), DMM->sBrakUprawnienEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    // Checked before looking for an open closing window, so that one is not brought forward either
    // while something here still uses documents or warehouses. Active datasets count as well as
    // windows.
    if (frmDokXQ || DMM->queXQ->active() || (bOknaMagazynoweOtwarte && bOknaMagazynoweOtwarte()) || frmMagazyny
        || DMM->queMagazyny->active()) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Przed zamknieciem prosze zamknąć inne okna XQ"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (!frmZamkniecieMC)
        new TfrmZamkniecieMC(nullptr);
    frmZamkniecieMC->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vDekretacjaMDI(QWidget *)
{
    // The window opens to be looked at; its posting run asks for the change right.
    if (!dmMain || !DMM || !bWolno(QStringLiteral("TfrmDekretacja")))
        return;
    if (!frmDekretacja)
        new TfrmDekretacja(nullptr, false, 0);
    frmDekretacja->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vTabDekretyMDI(QWidget *)
{
    if (!bWolno(QStringLiteral("TfrmTabDekrety")))
        return;
    if (!frmTabDekrety)
        new TfrmTabDekrety(nullptr, 0);
    frmTabDekrety->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vInwentaryzacjaMDI(QWidget *owner)
{
    if (!bWolno(QStringLiteral("TfrmInwentaryzacja")))
        return;
    // The inventory's documents go through the data module's document datasets.
    if (frmDokXQ || frmDokumentyGlowka || DMM->queXQ->active()) {
        ui::MessageBox::show(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Przed inwentaryzacja prosze zamknąć inne okna XQ"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // The layout is loaded only when the window is made; reopening keeps the columns as the user
    // has them.
    if (!frmInwentaryzacja) {
        auto *okno = new TfrmInwentaryzacja(owner);
        if (dmMain)
            oknaMain()->vWczytajGrid(okno->grdInwent, QStringLiteral("TfrmInwentaryzacja"), false);
    }
    frmInwentaryzacja->showAsMdiChild(ui::MdiMainWindow::current());
}

void CMaterialowka::vZestawienieStanuMagazynuBZK(QWidget *owner, int iMagazyn, int iZapas)
{
    // The warehouse and the second number reach only a new window. With warehouse 5 open, a call
    // for 7 shows 5 again.
    if (!frmZestawienieStanuMagazynuBZK)
        new TfrmZestawienieStanuMagazynuBZK(owner, true, iMagazyn, iZapas);
    // An open one comes to the front as it is.
    frmZestawienieStanuMagazynuBZK->showAsMdiChild(ui::MdiMainWindow::current());
}
