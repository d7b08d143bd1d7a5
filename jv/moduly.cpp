/*
 * Describes the program's modules to the shell: one row per slot, with names, a progress text, a
 * factory and an optional hook on the main window. A factory makes the module object and wraps it
 * in Modul when it is called, not when the table is built. The finanse hook then adjusts menu
 * actions created from menuglowne.cpp, which it finds by name. A second list gives the order in
 * which the slots are taken down.
 */
#include "moduly.h"

#include "shell/oknoglowne.h"

#include "corelib/session/sesja.h"
#include <counterparties/tdmkontr.h>
#include <dictionaries/tdmkartoteka.h>
#include <fb/database.h>
#include <ledger/core/cfinanse.h>
#include <ledger/core/cjv.h>
#include <ledger/core/tdmfinanse.h>
#include <printouts/crep.h>
#include <statements/czestawienia.h>
#include <stockroom/cmaterialowka.h>
#include <transfers/cprzelew.h>
#include <vatbook/crejestr.h>

#include <QAction>

namespace jv {

using shell::Modul;
using shell::OpisModulu;
using shell::Slot;

// The first four factories pass the progress gauge to the module's constructor; the other four
// ignore it, as their constructors are called without arguments. An empty pair of braces after the
// factory means the row has no hook.
std::vector<OpisModulu> opisyModulow()
{
    // A row without a factory stands for a library not built yet.
    return {
        {Slot::rep, QStringLiteral("rep"), QStringLiteral("CRep"), QStringLiteral("printouts"), 6,
         QStringLiteral(" Moduł wydruki"), true,
         [](ui::Gauge *postep) { return std::make_unique<Modul<CRep>>(new CRep(postep)); }, {}},
        {Slot::kartoteka, QStringLiteral("kartoteka"), QStringLiteral("CKartoteka"), QStringLiteral("dictionaries"), 16,
         QStringLiteral(" Biblioteka słowników i kratotek"), true,
         [](ui::Gauge *postep) { return std::make_unique<Modul<CKartoteka>>(new CKartoteka(postep)); }, {}},
        {Slot::kontrahent, QStringLiteral("kontrahent"), QStringLiteral("CKontrahent"), QStringLiteral("counterparties"),
         32, QStringLiteral(" Biblioteka obsługi kontrahentów"), true,
         [](ui::Gauge *postep) {
             // The register's analytic accounts are made by the ledger's account class.
             TdmKontr::vUstawDodajKonto(&CJV::iDodajKontoKontrahenta);
             // The account function is registered first, so it is already in place while the
             // CKontrahent constructor runs.
             return std::make_unique<Modul<CKontrahent>>(new CKontrahent(postep));
         },
         {}},
        {Slot::finanse, QStringLiteral("finanse"), QStringLiteral("CFinanse"), QStringLiteral("ledger"), 48,
         QStringLiteral(" Moduł JV"), true,
         [](ui::Gauge *postep) { return std::make_unique<Modul<CFinanse>>(new CFinanse(postep)); },
         [](shell::OknoGlowne &okno) {
             // The ledger tasks and the budget classification's dictionaries are offered only
             // where the ledger settings turn them on.
             if (!dmFinanse)
                 return;
             // Two actions share one flag. With bPokazZadanie false and bPokazParagraf true,
             // actJVWydzialy is disabled while actJVDzialy and actParagrafy are enabled.
             const std::pair<const char *, bool> pozycje[] = {{"actJVWydzialy", dmFinanse->bPokazZadanie},
                                                              {"actJVDzialy", dmFinanse->bPokazParagraf},
                                                              {"actParagrafy", dmFinanse->bPokazParagraf}};
             // A name without an action is skipped. The state is set both ways, so running the
             // hook again after a settings change can also enable an item that was disabled
             // before.
             for (const auto &[nazwa, bWlaczona] : pozycje)
                 if (QAction *a = okno.akcja(QString::fromLatin1(nazwa)))
                     a->setEnabled(bWlaczona);
         }},
        {Slot::rejestr, QStringLiteral("rejestr"), QStringLiteral("CRejestr"), QStringLiteral("vatbook"), 64,
         QStringLiteral(" Moduł rejestr VAT"), false,
         [](ui::Gauge *) { return std::make_unique<Modul<CRejestr>>(new CRejestr()); }, {}},
        {Slot::przelew, QStringLiteral("przelew"), QStringLiteral("CPrzelew"), QStringLiteral("transfers"), 80,
         QStringLiteral(" Moduł przelewy bankowe"), false,
         [](ui::Gauge *) { return std::make_unique<Modul<CPrzelew>>(new CPrzelew()); }, {}},
        {Slot::zestawienia, QStringLiteral("zestawienia"), QStringLiteral("CZestawienia"), QStringLiteral("statements"),
         85, QStringLiteral(" Moduł Zestawienia"), false,
         [](ui::Gauge *) { return std::make_unique<Modul<CZestawienia>>(new CZestawienia()); }, {}},
        {Slot::materialowka, QStringLiteral("materialowka"), QStringLiteral("CMaterialowka"),
         QStringLiteral("stockroom"), 90, QStringLiteral(" Moduł Materialowka"), false,
         [](ui::Gauge *) { return std::make_unique<Modul<CMaterialowka>>(new CMaterialowka()); }, {}, 90},
    };
}

// Neither the table's order nor its reverse: kontrahent goes first, finanse before kartoteka, and
// rep, the first row of the table, last. Each of the eight slots stands here once, so a slot added
// to opisyModulow needs a place here too.
std::vector<Slot> kolejnoscUsuwania()
{
    return {Slot::kontrahent, Slot::finanse, Slot::kartoteka, Slot::rejestr,
            Slot::przelew,    Slot::zestawienia, Slot::materialowka, Slot::rep};
}

} // namespace jv
