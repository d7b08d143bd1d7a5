#pragma once
// The settlement printouts' fixture: the ledger's company database with settlement accounts of
// counterparties (ledger/tests/rozrachunki_fixture.h), the printout module, report forms built
// as the selection window builds them, and their pages as texts.

#include "ledger/tests/rozrachunki_fixture.h"

#include "printouts/crep.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"
#include "printouts/tests/wydruki.h"

#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace rozliczenia {

using ksiegi::kRok;

struct Baza : ksiegi::Ksiegi {
    rozrachunki::Konta t{*this};
    std::unique_ptr<CRep> modul = std::make_unique<CRep>();

    // A query of the session's connection, as a calling window holds it.
    std::unique_ptr<fb::Query> zapytanie(const QString &sql, const QVariantList &parametry = {})
    {
        dmMain->tsnGlowna->commitRetaining();
        auto q = std::make_unique<fb::Query>(dmMain->dbGlowna, dmMain->tsnGlowna);
        q->setSql(sql);
        for (int i = 0; i < parametry.size(); ++i)
            q->params()[i].setValue(parametry[i]);
        q->open();
        return q;
    }
    // The balances list of every settlement account, as the balances window runs it.
    std::unique_ptr<fb::Query> salda(int typDaty = 0, const QDate &dzien = QDate(kRok, 12, 31), int okres = -1)
    {
        return zapytanie(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(0, ?, ?, ?) ORDER BY KONTO"),
                         {typDaty, QDateTime(dzien, QTime(0, 0)), okres});
    }
    void adres(int kontrahent, const QString &pelna, const QString &kod, const QString &miasto, const QString &ulica,
               const QString &budynek)
    {
        sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = ?, KOD_POCZT = ?, MIEJSCOWOSC = ?, ULICA = ?, BUDYNEK = ? "
                           "WHERE ID = ?"),
            {pelna, kod, miasto, ulica, budynek, kontrahent});
    }
};

// The form built and given its lines as the selection window does; the report handed over.
inline std::unique_ptr<report::Report> raport(const QString &klasa, fb::Query *query, QStringList params,
                                              const QVariant &argument = {}, bool doKonstruktora = false)
{
    ArgumentyWydruku a;
    a.query = query;
    a.argument = argument;
    a.params = doKonstruktora ? &params : nullptr;
    std::unique_ptr<TfrmWydruk> f(utworzFormularz(klasa, a));
    if (!f)
        throw std::runtime_error("no form " + klasa.toStdString());
    if (!doKonstruktora)
        f->vPodstawParametry(&params);
    std::unique_ptr<report::Report> r(f->takeReport());
    // The form's queries must outlive the layout: keep the form with the report.
    f.release()->setParent(r.get());
    return r;
}

// The texts of every page, laid out in the order they were drawn.
inline std::vector<QStringList> strony(report::Report &r)
{
    report::PageStore store;
    report::Engine(r, store).run();
    std::vector<QStringList> out;
    for (int i = 0; i < store.count(); ++i) {
        QStringList t;
        for (const report::Item &it : store.page(i)->items)
            if (it.kind == report::Item::Kind::Text && !it.text.isEmpty())
                t << it.text;
        out.push_back(t);
    }
    return out;
}

// A PDF's text and page count as the other printout tests read them.

} // namespace rozliczenia
