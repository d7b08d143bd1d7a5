/*
 * Builds the main menu as a flat table of rows and returns it by value. Small helpers turn
 * literals into PozycjaMenu rows, and zbuduj strings them together in display order. A row's
 * handler receives the TMainForm when the item is picked and usually passes it on as the owner of
 * the window it opens. Handlers read the global module pointers at that moment, so the table can
 * be built before those modules exist. Action names tie the rows to other code: przelacznik and
 * the module hooks in moduly.cpp look actions up by them.
 */
#include "menuglowne.h"

#include "tmainform.h"

#include <corelib/cdane.h>
#include <counterparties/tdmkontr.h>
#include <dictionaries/tdmkartoteka.h>
#include <ledger/core/tdmfinanse.h>
#include <statements/czestawienia.h>
#include <stockroom/cmaterialowka.h>
#include <stockroom/tdmm.h>
#include <transfers/cprzelew.h>
#include <ui/messagebox.h>
#include <vatbook/crejestr.h>
#include <vatbook/tdm.h>

#include <QAction>

namespace jv {

namespace {

using shell::PozycjaMenu;
using Rodzaj = PozycjaMenu::Rodzaj;
using Uruchom = std::function<void(TMainForm &)>;

// One chord made of Ctrl, Alt and a key. The modifier bits lie above the key codes, so the values
// combine without overlap: Qt::Key_M is 0x4D and gives 0x0C00004D, Ctrl+Alt+M. The table already
// uses A, K, M, P, Q, R, S and U. A letter given to two enabled actions of one window becomes
// ambiguous in Qt, and neither action is triggered.
QKeySequence ctrlAlt(int kod)
{
    return QKeySequence(Qt::CTRL | Qt::ALT | kod);
}

// The full form of a command row. The menu path and the action name come as UTF-8 literals and are
// decoded here, while the text arrives as a ready QString. The name is the key by which the window
// finds the action later, so it has to be unique in the table and stay the same as in the code
// that looks it up.
PozycjaMenu akcja(const char *menu, const char *nazwa, const QString &tekst, const QKeySequence &klawisz = {},
                  Uruchom uruchom = {})
{
    PozycjaMenu p;
    p.sMenu = QString::fromUtf8(menu);
    p.sAkcja = QString::fromUtf8(nazwa);
    p.sTekst = tekst;
    p.klawisz = klawisz;
    // An empty std::function tests false, so a row without a handler keeps the default p.uruchom
    // instead of a wrapper around nothing. For the others, dlaOkna adapts a handler that takes a
    // TMainForm to the type the row stores.
    if (uruchom)
        p.uruchom = shell::dlaOkna<TMainForm>(std::move(uruchom));
    return p;
}

// The short form for a row with a handler but no shortcut. A lambda converts to Uruchom and not to
// QKeySequence, so a lambda as fourth argument selects this overload and a key sequence selects
// the one above. The handler has no default here, which keeps calls with three arguments
// unambiguous.
PozycjaMenu akcja(const char *menu, const char *nazwa, const QString &tekst, Uruchom uruchom)
{
    // The explicit empty QKeySequence leads to the overload with five parameters. Without it the
    // call would match this function again and recurse without end.
    return akcja(menu, nazwa, tekst, QKeySequence(), std::move(uruchom));
}

// A row that is not a command. It gets no action name, shortcut or handler, so it can't be looked
// up by name. Besides separators it makes the Napis row, the line of dashes inside the VAT
// dictionaries submenu.
PozycjaMenu inna(Rodzaj rodzaj, const char *menu, const QString &tekst = {})
{
    PozycjaMenu p;
    p.rodzaj = rodzaj;
    p.sMenu = QString::fromUtf8(menu);
    p.sTekst = tekst;
    return p;
}

// A separator belongs to the menu it names, so it has to be placed between the rows of that same
// menu to divide them.
PozycjaMenu separator(const char *menu)
{
    return inna(Rodzaj::Separator, menu);
}

// A checkable action flips its mark before it runs; the handlers decide (only while the
// window is visible), so the automatic flip is taken back first.
Uruchom przelacznik(const QString &nazwa, void (TMainForm::*przelacz)())
{
    // The lambda is stored in the table and runs long after this call returns, so it captures the
    // name and the method pointer by value. The action is looked up on every click; nazwa must be
    // the name of an existing row, because the result is used without a test.
    return [nazwa, przelacz](TMainForm &o) {
        QAction *a = o.akcja(nazwa);
        // With the bar's mark on, a click has already turned it off when this runs; the negation
        // turns it on again, and the handler starts from the state before the click. setChecked
        // emits toggled but not triggered, so undoing the flip is not another click.
        a->setChecked(!a->isChecked());
        (o.*przelacz)();
    };
}

// A dictionaries' MDI launcher, once the library's module is created at login.
Uruchom kartoteka(void (TdmKartoteka::*uruchom)(QObject *))
{
    // Only the method pointer is captured. dmKartoteka is read at the click, so a row made before
    // login works once the module is there. The launchers take a QObject pointer, to which the
    // address of the main window converts.
    return [uruchom](TMainForm &o) {
        if (dmKartoteka)
            (dmKartoteka->*uruchom)(&o);
    };
}

// The whole table in one initializer list. The position of a row is its position in the menu, so
// moving a row moves the item. Lambdas and method pointers are only stored here; no module is
// called while the table is being built, and a handler must not rely on anything that existed at
// that time.
std::vector<PozycjaMenu> zbuduj()
{
    const char *system = "&System";
    const char *jv = "&JV";
    const char *zest = "&Zestawienia JV";
    const char *rozr = "&Rozrachunki";
    const char *kart = "&Kartoteki";
    // This path and slowniki repeat the text of their parent menu before the slash, ampersand
    // included. Changing the text of &Kartoteki or &VAT therefore means changing two constants
    // each, or the submenu's path no longer begins with its parent's.
    const char *bankowe = "&Kartoteki/&Bankowe";
    const char *fakt = "Faktury";
    const char *vat = "&VAT";
    const char *slowniki = "&VAT/Słowniki";
    const char *prz = "Przelewy";
    const char *spr = "Sprawozdania";
    const char *widok = "Widok";
    const char *okno = "&Okno";
    const char *pomoc = "&Pomoc";
    // Decodes a literal as UTF-8, which the Polish letters need. An ampersand in the text marks
    // the mnemonic: "Wylo&guj" underlines the g.
    auto t = [](const char *s) { return QString::fromUtf8(s); };

    std::vector<PozycjaMenu> m = {
        akcja(system, "actLogowanie", t("&Logowanie"), [](TMainForm &o) { o.actLogowanieExecute(); }),
        akcja(system, "actWyjscie", t("&Wyjście"), [](TMainForm &o) { o.actWyjscieExecute(); }),
        akcja(system, "actMinimalizacja", t("&Minimalizuj na pasek"), ctrlAlt(Qt::Key_M),
              [](TMainForm &o) { o.showMinimized(); }),
        akcja(system, "actWyloguj", t("Wylo&guj"), [](TMainForm &o) { o.bWyloguj(); }),
        akcja(system, "actSystemUstawienia", t("&Ustawienia systemu"), ctrlAlt(Qt::Key_U),
              [](TMainForm &o) {
                  // dmFinanse can still be null when the item is picked, and then the click does
                  // nothing. The same test in the rows below has the same effect. The window is
                  // passed as the owner of the modal dialog.
                  if (dmFinanse)
                      dmFinanse->vUstawieniaModalne(&o);
              }),
        akcja(system, "actSystemUstawieniaJV", t("Ustawienia JV"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vUstawieniaJVModalne(&o);
              }),
        akcja(system, "actSystemArch", t("Archiwizacja danych"), ctrlAlt(Qt::Key_A),
              [](TMainForm &o) {
                  // The copy needs both the window's dane and dmMain; if either is missing, the
                  // command ends without doing anything.
                  if (o.dane && dmMain)
                      dmMain->iUtworzKopieBazyDanych(true, QString());
              }),
        akcja(system, "actSystemPrzywroc", t("Przywróć bazę danych"), [](TMainForm &o) { o.vPrzywrocBaze(); }),

        akcja(jv, "actPlanKont", t("&Plan Kont"), ctrlAlt(Qt::Key_P), [](TMainForm &o) { dmFinanse->vPlanKontMDI(&o); }),
        akcja(jv, "actDokumentyKsiegowe", t("Dokumenty &Księgowe"), ctrlAlt(Qt::Key_K),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vDokumentyMDI(&o);
              }),
        akcja(jv, "actLataObr", t("&Lata obrachunkowe"), kartoteka(&TdmKartoteka::RokObrachunkowyMDI)),
        akcja(jv, "actKodyDok", t("Kody &dokumentów"), kartoteka(&TdmKartoteka::KodyDokMDI)),
        akcja(jv, "actJVDzialy", t("Dzial&y"), kartoteka(&TdmKartoteka::DzialMDI)),
        akcja(jv, "actParagrafy", t("&Paragrafy"), kartoteka(&TdmKartoteka::ParagrafMDI)),
        akcja(jv, "actMiejscaKosztow", t("&Miejsca Kosztów"), kartoteka(&TdmKartoteka::MiejsceKosztowMDI)),
        akcja(jv, "actJVDekretyTresc", t("&Treści dekretacji"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vDekretyTrescMDI(&o);
              }),
        akcja(jv, "actSchematAgr", t("Schematy agregacji"), kartoteka(&TdmKartoteka::SchematAgrMDI)),
        akcja(jv, "actSchematBudzzet", t("Schematy zestawień budżetowych"), kartoteka(&TdmKartoteka::SchematBudzetMDI)),
        separator(jv),
        akcja(jv, "actJVPrzeniesienie", t("Tablica prze&niesień księgowych"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vPrzeniesienieMDI(&o);
              }),
        akcja(jv, "actJVRozlKoszt", t("Algorytmy rozliczenia kosztów"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vAlgRozlMDI(&o);
              }),
        akcja(jv, "actJVWydzialy", t("&Zadania finansowo-księgowe"),
              [](TMainForm &o) {
                  // The finanse row in moduly.cpp finds this action by the name actJVWydzialy and
                  // enables or disables it from dmFinanse->bPokazZadanie. It does the same to
                  // actJVDzialy and actParagrafy with bPokazParagraf. Renaming one of the three
                  // here alone would leave it outside that switch.
                  if (dmFinanse)
                      dmFinanse->vZadanieMDI(&o);
              }),
        separator(jv),
        akcja(jv, "actTranImport", t("Import dokumentów i dekretów"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vTranImportModalne(&o);
              }),
        akcja(jv, "actJVAdmin", t("Administrator JV"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vAdministratorJV(&o);
              }),

        akcja(zest, "actAnalizyAgregacja", t("Stany i obroty wg. &agregacji (kody dok.)"),
              [](TMainForm &o) { dmFinanse->vPrezentacjaStanowMDI(&o); }),
        akcja(zest, "actAnalizyAgregacjaFast", t("Stany i obroty wg. &agregacji ( szybkie )"), ctrlAlt(Qt::Key_S),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vPrezentacjaFastMDI(&o);
              }),
        akcja(zest, "actAnalizyAgregacjaFastAgr", t("Pełna agregacja ( stany i obroty)"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vPrezentacjaAgrFastMDI(&o);
              }),
        akcja(zest, "actAnalizyDzienniki", t("&Dzienniki"), [](TMainForm &o) { dmFinanse->vDziennikiMDI(&o); }),
        akcja(zest, "actAnalizyPrezentacjaRok", t("Prezentacja stanów rocznych"),
              [](TMainForm &o) { dmFinanse->vPrezentacjaStanowRokMDI(&o); }),
        separator(zest),
        akcja(zest, "actAnalizySaldaSynt", t("Salda kont syntetycznych"),
              [](TMainForm &o) { dmFinanse->vSaldaKontSyntetycznychMDI(&o); }),
        akcja(zest, "actAnalizySaldaAnal", t("Salda kont analitycznych"),
              [](TMainForm &o) { dmFinanse->vSaldaKontAnalitycznychMDI(&o); }),
        akcja(zest, "actAnalizyStanyObrotSynt", t("Stany i obroty kont syntetycznych"),
              [](TMainForm &o) { dmFinanse->vObrotyKontSyntetycznychMDI(&o); }),
        akcja(zest, "actAnalizyStanyObrotAnal", t("Stany i obroty kont analitycznych"),
              [](TMainForm &o) { dmFinanse->vObrotyKontAnalitycznychMDI(&o); }),
        akcja(zest, "actJVWykazDekretow", t("Wykaz dekretów na kontach"),
              [](TMainForm &o) { dmFinanse->vWykazDekretowMDI(&o); }),
        akcja(zest, "actAnalizyKontoSaldoMiesiac", t("Salda &kont w miesiącu"),
              [](TMainForm &o) { dmFinanse->vSaldoMiesiacMDI(&o, QString(), QString(), dmMain->PobierzOkresJV()); }),
        akcja(zest, "actAnalizyPrezentacjaZadanie", t("Prezentacja wg zadań"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vPrezentacjaZadanieMDI(&o);
              }),
        separator(zest),
        akcja(zest, "actAnalizyBudzet", t("Zestawienia budżetowe"), [](TMainForm &o) { dmFinanse->vPrezentacjaBudzetMDI(&o); }),

        akcja(rozr, "actRozrachunki", t("&Rozrachunki w systemie"), ctrlAlt(Qt::Key_R),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vRozrachunkiMDI(&o);
              }),
        akcja(rozr, "actRozrachunkiNaDzien", t("Rozrachunki na &dzień"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vRozrachunkiNaDzienMDI(&o);
              }),
        akcja(rozr, "actRozrachunkiPrzeterminowane", t("Rozrachunki &przeterminowane"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vRozrachunkiPrzeterminowaneMDI(&o);
              }),
        akcja(rozr, "actRozrachunkiParagraf", t("Rozrachunki wg paragra&fów"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vRozrachunkiParagrafMDI(&o);
              }),
        separator(rozr),
        akcja(rozr, "actRozrachunkiKompensata", t("&Kompensaty wykaz"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vKompensataMDI(&o);
              }),
        akcja(rozr, "actRozrachunkiKompensataTworz", t("Kompensaty &tworzenie"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vKompensataRozlMDI(&o);
              }),
        separator(rozr),
        akcja(rozr, "actRozrachunkiOdsetki", t("&Odsetki"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vOdsetkiWykazMDI(&o);
              }),
        akcja(rozr, "actRozrachunkiTabOdsetek", t("&Tabela odsetek"),
              [](TMainForm &o) {
                  if (dmFinanse)
                      dmFinanse->vOdsetkiMDI(&o);
              }),

        akcja(kart, "actSchemOp", t("&Schematy operacji"), kartoteka(&TdmKartoteka::SchematOperacjiMDI)),
        akcja(kart, "actKontrahenci", t("&Kontrahenci"), [](TMainForm &o) {
                  if (dmKontr)
                      dmKontr->KontrahentMDI(&o);
              }),
        akcja(bankowe, "actBanki", t("&Banki"), kartoteka(&TdmKartoteka::BankMDI)),
        akcja(bankowe, "actBankSchemat", t("Słownik &przelewów bankowych"), kartoteka(&TdmKartoteka::BankSchematMDI)),
        akcja(kart, "actUS", t("&Urzędy skarbowe"), [](TMainForm &o) { dmMain->vUSMDI(&o); }),
        akcja(kart, "actMagazyny", t("&Magazyny"),
              [](TMainForm &) {
                  // The window is left unnamed because vMagazynyMDI takes no owner. The call is
                  // static, yet it is made only when DMM is set.
                  if (DMM)
                      CMaterialowka::vMagazynyMDI();
              }),
        akcja(kart, "actFIltry", t("&Filtry systemowe"), [](TMainForm &o) { dmMain->vFiltrMDI(&o); }),
        akcja(kart, "actAdresat", t("&Adresaci korespondecnji"), kartoteka(&TdmKartoteka::AdresatMDI)),
        separator(kart),
        akcja(kart, "actWaluty", t("&Waluty"), kartoteka(&TdmKartoteka::WalutyMDI)),
        akcja(kart, "actWalutyKurs", t("Kursy walu&t"), kartoteka(&TdmKartoteka::WalutyKursMDI)),

        akcja(fakt, "actFakturyZakupu", t("Wprowadzanie faktur &zakupu"),
              [](TMainForm &o) {
                  // The CRejestr launchers are static and need no object of their own; DM is
                  // tested as the sign that the module behind them is ready. With DM null the item
                  // does nothing.
                  if (DM)
                      CRejestr::vFZMDI(&o);
              }),
        akcja(fakt, "actFakturySprzedazy", t("Wprowadzanie faktur &sprzedaży"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vFSMDI(&o);
              }),
        separator(fakt),
        akcja(fakt, "actFakturyRejZak", t("Faktury wg rejestrów zakupu"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vRejestrVatZakMDI(&o);
              }),
        akcja(fakt, "actFakturyRejSprz", t("Faktury wg rejestrów sprzedaży"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vRejestrVatSprzMDI(&o);
              }),
        separator(fakt),
        akcja(fakt, "actFakturyZestawienieFaktur", t("R1 - Zestawienie faktur"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vZestawieniaFakturyMDI(&o);
              }),
        akcja(fakt, "actFakturyZestawieniaPZ", t("R2 - Zestawienie PZ "),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vZestawieniaMDI(&o);
              }),

        akcja(vat, "actVatWyborZest", t("Zestawienia"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vWyborZestawienMDI(&o);
              }),
        separator(vat),
        akcja(slowniki, "actVatSlownikiRejestrow", t("Slownik rejestrow"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vSlownikRejestrowMDI(&o);
              }),
        inna(Rodzaj::Napis, slowniki, t("------------------")),
        akcja(slowniki, "actVatSlownikiGrupy", t("Grupy"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vGrupyRejestruMDI(&o);
              }),
        akcja(slowniki, "actVatSlownikiStawki", t("Stawki VAT"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vStawkiVatMDI(&o);
              }),
        akcja(slowniki, "actVatTabDekretacji", t("Tablice dekretacji"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vSlownikDekretyMDI(&o);
              }),
        akcja(vat, "actVatParametry", t("Parametry"),
              [](TMainForm &o) {
                  // This row is in &VAT again after the rows of its dictionaries submenu. The menu
                  // argument decides where a row goes, not the rows next to it.
                  if (DM)
                      CRejestr::vParametryMDI(&o);
              }),
        separator(vat),
        akcja(vat, "actVATZamkRej", t("Zamknięcie rejestru VAT"),
              [](TMainForm &o) {
                  if (DM)
                      CRejestr::vZamkniecieRejestruMDI(&o);
              }),

        akcja(prz, "actPrzelewyWystawianie", t("Wystawianie przelewów"), [](TMainForm &o) { CPrzelew::vPrzelewyMDI(&o); }),
        akcja(prz, "actPrzelewyParametry", t("Parametry"), [](TMainForm &o) { CPrzelew::vParametryPrzelewyMDI(&o); }),

        akcja(spr, "actSprawozAlgorytmy", t("Algorytmy"), [](TMainForm &o) { CZestawienia::vAlgorytmyMDI(&o); }),
        separator(spr),
        akcja(spr, "actSprawozVat7", t("VAT-7"), [](TMainForm &o) { CRejestr::vVAT7MDI(&o); }),
        akcja(spr, "actSprawozCIT2", t("CIT-2"), [](TMainForm &o) { CRejestr::vCIT2MDI(&o); }),
        akcja(spr, "actSprawozBilans", t("Bilans"), [](TMainForm &o) { CZestawienia::vBilansMDI(&o); }),
        separator(spr),
        akcja(spr, "actSprawozRB", t("Sprawozdania &RB"), [](TMainForm &o) { dmFinanse->vSprawozdanieRBMDI(&o); }),
        akcja(spr, "actSprawozWydrukSzablo", t("&Wydruki wg szablonów"), [](TMainForm &o) { CZestawienia::vSzablonyWydrukiMDI(&o); }),

        akcja(widok, "actPasekNaw", t("Pasek nawigacyjny"),
              przelacznik(QStringLiteral("actPasekNaw"), &TMainForm::actPasekNawExecute)),
        akcja(widok, "actPasekOkno", t("Pasek okien"),
              przelacznik(QStringLiteral("actPasekOkno"), &TMainForm::actPasekOknoExecute)),

        // The three items of the window menu carry no command.
        akcja(okno, "WindowMinimizeItem", t("&Minimize All"), [](TMainForm &o) { o.WindowMinimizeItemClick(); }),
        akcja(okno, "WindowArrangeItem", t("&Arrange All"), [](TMainForm &o) { o.WindowArrangeItemClick(); }),
        akcja(okno, "Zamknijwszystkie1", t("&Zamknij wszystkie"), [](TMainForm &o) { o.Zamknijwszystkie1Click(); }),

        akcja(pomoc, "actPomoc", t("&Pomoc"), QKeySequence(Qt::Key_F1), [](TMainForm &o) { o.actPomocExecute(); }),
        akcja(pomoc, "actOProgramie", t("O programie"), [](TMainForm &o) { o.actOProgramieExecute(); }),
        akcja(pomoc, "Temp1", t("Temp"), [](TMainForm &o) { o.Temp1Click(); }),

        // The year-turn window on demand: a shortcut without a menu item.
        akcja("", "actTestowana", QString(), ctrlAlt(Qt::Key_Q),
              [](TMainForm &o) {
                  // The empty menu path and empty text leave Ctrl+Alt+Q as the way to this
                  // command. It needs both dane and dmMain, like the backup, and is ignored while
                  // either is missing.
                  if (o.dane && dmMain)
                      dmMain->vAktualizacjaBazaModalne(&o, true);
              }),
    };
    // Marks the two rows made with przelacznik, which relies on checkable actions. The match is on
    // the exact name: actPasekNaw gets true, actLogowanie and the nameless separators get false. A
    // new toggle has to be added here as well as in the table, and a renamed one changed in its
    // row, in the argument of przelacznik and here.
    for (PozycjaMenu &p : m)
        p.bZaznaczana = p.sAkcja == QLatin1String("actPasekNaw") || p.sAkcja == QLatin1String("actPasekOkno");
    return m;
}

} // namespace

// Builds a new table on each call and keeps nothing between calls, so a caller may change its copy
// freely. It touches no module and may be called before login.
std::vector<PozycjaMenu> pozycjeMenuGlownego()
{
    return zbuduj();
}

} // namespace jv
