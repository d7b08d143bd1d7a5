/*
 * Describes the program's libraries as data: each row carries its slot, names, progress mark and a
 * factory, and building the table creates no module. A module object is made only when its row's
 * factory is called, and its raw pointer goes straight into Modul. The loading and teardown lists
 * name the same slots, so a slot added to one belongs in the other.
 */
#include "moduly.h"

#include "corelib/session/sesja.h"
#include <counterparties/tdmkontr.h>
#include <dictionaries/tdmkartoteka.h>
#include <fb/database.h>
#include <ledger/core/cfinanse.h>
#include <ledger/core/cjv.h>
#include <printouts/crep.h>
#include <stockroom/cmaterialowka.h>

namespace xq {

using shell::Modul;
using shell::OpisModulu;
using shell::Slot;

std::vector<OpisModulu> opisyModulow()
{
    // The gauge moves once each library is loaded.
    auto wiersz = [](Slot slot, const char *pole, const char *klasa, const char *biblioteka, const char *komentarz,
                     bool bZPostepem, std::function<std::unique_ptr<shell::IModul>(ui::Gauge *)> utworz, int iPo) {
        OpisModulu o{slot,        QString::fromUtf8(pole), QString::fromUtf8(klasa), QString::fromUtf8(biblioteka), -1,
                     QString::fromUtf8(komentarz), bZPostepem, std::move(utworz), {}};
        // The marks rise down the table: kontrahent follows rep's 10 with 48, so a new row needs a
        // value between its neighbours'.
        o.iProcentPo = iPo;
        return o;
    };
    return {
        wiersz(Slot::rep, "rep", "CRep", "printouts", " Moduł wydruki", true,
               [](ui::Gauge *postep) { return std::make_unique<Modul<CRep>>(new CRep(postep)); }, 10),
        wiersz(Slot::kontrahent, "kontrahent", "CKontrahent", "counterparties", " Biblioteka obsługi kontrahentów", true,
               [](ui::Gauge *postep) {
                   // The register's analytic accounts are made by the ledger's account class, as in JV.
                   TdmKontr::vUstawDodajKonto(&CJV::iDodajKontoKontrahenta);
                   // The account hook is set before the register is constructed, and only when
                   // this factory runs.
                   return std::make_unique<Modul<CKontrahent>>(new CKontrahent(postep));
               },
               48),
        wiersz(Slot::kartoteka, "kartoteka", "CKartoteka", "dictionaries", " Biblioteka obsługi Slownikow", true,
               [](ui::Gauge *postep) { return std::make_unique<Modul<CKartoteka>>(new CKartoteka(postep)); }, 55),
        wiersz(Slot::finanse, "finanse", "CFinanse", "ledger", " Moduł JV", true,
               [](ui::Gauge *postep) { return std::make_unique<Modul<CFinanse>>(new CFinanse(postep)); }, 64),
        wiersz(Slot::materialowka, "materialowka", "CMaterialowka", "stockroom", " Moduł XQ", false,
               [](ui::Gauge *) { return std::make_unique<Modul<CMaterialowka>>(new CMaterialowka()); }, 85),
    };
}

std::vector<Slot> kolejnoscUsuwania()
{
    // Not the loading order reversed: rep, first in the table, goes last, while the other slots
    // keep their loading order.
    return {Slot::kontrahent, Slot::kartoteka, Slot::finanse, Slot::materialowka, Slot::rep};
}

} // namespace xq
