/*
 * Describes the program's main menu as a table of items, each with its menu, action name, text,
 * optional shortcut and a handler that receives the main window. Small factories build the items
 * and wrap the repeated handler shapes: opening a stockroom window and switching a bar on or off.
 * Handlers look up the global modules when they run, not when the table is built, so the table
 * does not depend on them existing yet; a missing module makes the click do nothing.
 */
#include "menuglowne.h"

#include "tmainform.h"

#include <corelib/cdane.h>
#include <counterparties/tdmkontr.h>
#include <dictionaries/tdmkartoteka.h>
#include <ledger/core/tdmfinanse.h>
#include <stockroom/cmaterialowka.h>
#include <stockroom/tdmm.h>
#include <ui/messagebox.h>

#include <QAction>

namespace xq {

namespace {

using shell::PozycjaMenu;
using Rodzaj = PozycjaMenu::Rodzaj;
using Uruchom = std::function<void(TMainForm &)>;

// Joins the modifiers and the key into one combination, so Qt::Key_U gives Ctrl+Alt+U as a single
// stroke.
QKeySequence ctrlAlt(int kod)
{
    return QKeySequence(Qt::CTRL | Qt::ALT | kod);
}

// Builds one item. Texts are decoded as UTF-8 because the labels hold Polish letters. With no
// handler given, p.uruchom keeps its default, and otherwise dlaOkna adapts the TMainForm handler
// to the type the shell stores.
PozycjaMenu akcja(const char *menu, const char *nazwa, const char *tekst, const QKeySequence &klawisz = {},
                  Uruchom uruchom = {})
{
    PozycjaMenu p;
    p.sMenu = QString::fromUtf8(menu);
    p.sAkcja = QString::fromUtf8(nazwa);
    p.sTekst = QString::fromUtf8(tekst);
    p.klawisz = klawisz;
    if (uruchom)
        p.uruchom = shell::dlaOkna<TMainForm>(std::move(uruchom));
    return p;
}

// Lets an item without a shortcut pass its handler as the fourth argument; the explicit empty
// QKeySequence picks the overload above.
PozycjaMenu akcja(const char *menu, const char *nazwa, const char *tekst, Uruchom uruchom)
{
    return akcja(menu, nazwa, tekst, QKeySequence(), std::move(uruchom));
}

// The ledger's import and export of documents: one window behind two items.
void vTranImport(TMainForm &o)
{
    // The module is tested at the click, so the item may stand in the menu while dmFinanse is
    // null.
    if (dmFinanse)
        dmFinanse->vTranImportModalne(&o);
}

// A checkable action flips its mark before it runs; the handlers decide (only while the
// window is visible), so the automatic flip is taken back first.
Uruchom przelacznik(const QString &nazwa, void (shell::OknoGlowne::*przelacz)())
{
    // The name is captured, not the action, because the QAction is looked up in the window only
    // when the item is used. It must therefore match the item's own sAkcja.
    return [nazwa, przelacz](TMainForm &o) {
        QAction *a = o.akcja(nazwa);
        // If the mark was off, the click has set it and this clears it again, so the handler
        // starts from the state before the click. In Qt setChecked emits toggled but not
        // triggered, so a handler connected to triggered is not entered again.
        a->setChecked(!a->isChecked());
        (o.*przelacz)();
    };
}

// A stockroom launcher, once the library's module is created at login.
Uruchom magazyn(void (*uruchom)(QWidget *))
{
    // Captures only the function pointer; DMM is read at each click, so items built before login
    // work once it is set.
    return [uruchom](TMainForm &o) {
        if (DMM)
            uruchom(&o);
    };
}

} // namespace

// Returns a fresh table by value on each call. An item's sAkcja is its key: the toggle handlers
// and the checkable marking below find items by it, so renaming one means changing it in those
// places too.
std::vector<PozycjaMenu> pozycjeMenuGlownego()
{
    // Items refer to their menu by its text, so one constant for each keeps the spelling identical
    // across the entries. The "&" marks the mnemonic letter.
    const char *system = "&System";
    const char *gm = "Gospodarka magazynowa";
    const char *zest = "Zestawienia";
    const char *slow = "Słowniki";
    const char *jv = "JV";
    const char *widok = "Widok";
    const char *okno = "&Okno";
    const char *pomoc = "&Pomoc";

    std::vector<PozycjaMenu> m = {
        akcja(system, "actLogowanie", "&Logowanie", [](TMainForm &o) { o.actLogowanieExecute(); }),
        akcja(system, "actWyjscie", "&Wyjście", [](TMainForm &o) { o.actWyjscieExecute(); }),
        akcja(system, "actWyloguj", "Wylo&guj", [](TMainForm &o) { o.bWyloguj(); }),
        akcja(system, "actSystemUstawienia", "&Ustawienia systemu :  XQ", ctrlAlt(Qt::Key_U),
              magazyn(&CMaterialowka::vParametryMDI)),
        akcja(system, "actUstawieniaOgolne", "Ustawienia ogólne",
              [](TMainForm &o) {
                  // Opened modally with the main window passed along, and only when dmFinanse
                  // exists.
                  if (dmFinanse)
                      dmFinanse->vUstawieniaModalne(&o);
              }),
        akcja(system, "actArchiwizacja", "Achiwizacja danych", ctrlAlt(Qt::Key_A),
              [](TMainForm &o) {
                  // Needs both the window's dane and dmMain; with either one missing no copy is
                  // started.
                  if (o.dane && dmMain)
                      dmMain->iUtworzKopieBazyDanych(true, QString());
              }),
        akcja(system, "actSystemPrzywroc", "Przywróć Bazę Danych", [](TMainForm &o) { o.vPrzywrocBaze(); }),

        akcja(gm, "actXQWprowadzanieDok", "Wprowadzanie dokumentów", magazyn(&CMaterialowka::vDokumentyMDI)),
        akcja(gm, "actXQPrzeniesienieJV", "Tworz dokumenty do JV", magazyn(&CMaterialowka::vDekretacjaMDI)),
        akcja(gm, "actXQExportJVDOS", "Export do  starego JV ( DOS)", &vTranImport),
        akcja(gm, "actXQInwentaryzacja", "Inwentaryzacja", magazyn(&CMaterialowka::vInwentaryzacjaMDI)),
        // Refused while documents or warehouses are open (TMainForm::bOtwarteDokumentyLubMagazyny).
        akcja(gm, "actXQZamkniecieMies", "Zamknięcie miesiąca", magazyn(&CMaterialowka::vZamkniecieMCMDI)),

        akcja(zest, "actXQStanyWMagazynie", "Aktualne stany w magazynie", magazyn(&CMaterialowka::vStanyWMagazynieMDI)),
        akcja(zest, "actXQWyborZestawien", "Wybór zestawień", magazyn(&CMaterialowka::vWyborZestawienMDI)),

        akcja(slow, "actXQIndeksy", "Kartoteka asortymentów", magazyn(&CMaterialowka::vIndeksyMDI)),
        akcja(slow, "actXQJednostkiMiary", "Jednostki miary", magazyn(&CMaterialowka::vJednostkiMiaryMDI)),
        akcja(slow, "actXQKontaMaterialowe", "Konta materiałowe", magazyn(&CMaterialowka::vKontaMaterialoweMDI)),
        akcja(slow, "actXQMagazyny", "&Magazyny", magazyn(&CMaterialowka::vMagazynyMDI)),
        akcja(slow, "actKontrahenci", "&Kontrahenci - Odbiorcy",
              [](TMainForm &o) {
                  // The dictionary and ledger items below go to other modules than the stockroom
                  // ones, so each tests its own global instead of using magazyn().
                  if (dmKontr)
                      dmKontr->KontrahentMDI(&o);
              }),
        akcja(slow, "actXQKodyPrzychodowe", "Kody dokumentów Przychodowych",
              magazyn(&CMaterialowka::vKodyDokumentowPrzychodowychMDI)),
        akcja(slow, "actXQKodyRozchodowe", "Kody dokumentów Rozchodowych",
              magazyn(&CMaterialowka::vKodyDokumentowRozchodowychMDI)),
        akcja(slow, "actXQKontaKosztow", "Konta kosztów", magazyn(&CMaterialowka::vKontaJVMDI)),
        akcja(slow, "actXQTabDekretow", "Tablica dekretacji", magazyn(&CMaterialowka::vTabDekretyMDI)),
        akcja(slow, "actFiltry", "Filtry systemowe",
              [](TMainForm &o) {
                  if (dmMain)
                      dmMain->vFiltrMDI(&o);
              }),

        akcja(jv, "actPlanKont", "Plan Kont",
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vPlanKontMDI(&o);
              }),
        akcja(jv, "actKodyDok", "Kody dokumetów JV",
              [](TMainForm &o) {
                  // This item depends on dmKartoteka, while its neighbours in the same menu need
                  // dmFinanse.
                  if (dmKartoteka)
                      dmKartoteka->KodyDokMDI(&o);
              }),
        akcja(jv, "actDokumentyKsiegowe", "Dokumenty Księgowe",
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vDokumentyMDI(&o);
              }),
        akcja(jv, "actTranImport", "Import/Export dokumetów JV", &vTranImport),

        akcja(widok, "actPasekNaw", "Pasek nawigacji",
              przelacznik(QStringLiteral("actPasekNaw"), &shell::OknoGlowne::actPasekNawExecute)),
        akcja(widok, "actPasekOkno", "Pasek okna",
              przelacznik(QStringLiteral("actPasekOkno"), &shell::OknoGlowne::actPasekOknoExecute)),

        akcja(okno, "WindowMinimizeItem", "&Minimize All", [](TMainForm &o) { o.WindowMinimizeItemClick(); }),
        akcja(okno, "WindowArrangeItem", "&Arrange All", [](TMainForm &o) { o.WindowArrangeItemClick(); }),
        akcja(okno, "Zamknijwszystkie1", "&Zamknij wszystkie", [](TMainForm &o) { o.Zamknijwszystkie1Click(); }),

        akcja(pomoc, "actPomoc", "&Pomoc", QKeySequence(Qt::Key_F1), [](TMainForm &o) { o.actPomocExecute(); }),
        akcja(pomoc, "actOProgramie", "O programie", [](TMainForm &o) { o.actOProgramieExecute(); }),

        akcja("", "actTemp", "Funkcja pomocnicza", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Q),
              [](TMainForm &o) {
                  // The item has an empty menu name and is given Ctrl+Shift+Q; its handler only
                  // shows a warning box and changes nothing.
                  ui::MessageBox::show(&o, QStringLiteral("Komunikat"), QStringLiteral("Unavaliable"),
                                       ui::MessageBox::Icon::Warning);
              }),
    };
    // akcja() takes no checkable flag, so it is set afterwards by name. A new item using
    // przelacznik() must be added to this condition too, since setChecked has no effect on a
    // QAction that is not checkable.
    for (PozycjaMenu &p : m)
        p.bZaznaczana = p.sAkcja == QLatin1String("actPasekNaw") || p.sAkcja == QLatin1String("actPasekOkno");
    return m;
}

} // namespace xq
