/*
 * Lets a window pick a ledger account, passing the choice back through the window's tag. The call
 * returns while the chart is still open, and the result is read when the chart is destroyed. Just
 * one chart can be open at a time, so a second request is ignored.
 */
#include "wyborkonta.h"

#include "bases/qzbazy.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmplankont.h"

#include <fb/field.h>
#include <fb/sql.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QPointer>
#include <QWidget>

namespace vat {

void vWybierzKonto(QWidget *okno, const QString &sSymbol, const std::function<void(int, const QString &, const QString &)> &wybrane)
{
    if (!okno || !dmFinanse || frmPlanKont)
        return;
    // Cleared first, so that an ID left from an earlier pick is not taken for a choice after a
    // cancel.
    qz::vUstawTag(okno, 0);
    // The picker narrows to the symbol's beginning; one no account begins with shows the whole chart.
    QString sPoczatek = sSymbol.trimmed();
    if (!sPoczatek.isEmpty()) {
        try {
            auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("select first 1 1 from JV_PLANKONT where ID > 0 and NAZWA_WYSWIETLANA starting with ?"),
                                      {sPoczatek});
            if (s->eof())
                sPoczatek.clear();
            s->close();
        } catch (const std::exception &) {
            sPoczatek.clear();
        }
    }
    dmFinanse->vPlanKontTekst(okno, QStringLiteral("NAZWA_WYSWIETLANA"), sPoczatek);
    // The chart may not have opened, and then there is nothing to wait for.
    if (!frmPlanKont)
        return;
    // The guarded pointer turns null if the window goes before the chart does.
    QPointer<QWidget> o(okno);
    QObject::connect(frmPlanKont, &QObject::destroyed, okno, [o, wybrane] {
        // The window the account was picked for comes back to the front.
        if (auto *m = qobject_cast<ui::MdiChild *>(o.data()); m && m->isMdiChild())
            m->bringToFront();
        const int id = o ? qz::iTag(o) : 0;
        // A tag still at 0 means that no account was chosen.
        if (id <= 0)
            return;
        try {
            auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("select NAZWA_WYSWIETLANA, NAZWA from JV_PLANKONT where ID = ?"), {id});
            if (!s->eof())
                wybrane(id, s->field(0).asString().trimmed(), s->field(1).asString().trimmed());
            s->close();
        } catch (const std::exception &e) {
            ui::MessageBox::show(o, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        }
    });
}

} // namespace vat
