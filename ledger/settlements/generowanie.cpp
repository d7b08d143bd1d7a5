/*
 * Has the ledger module generate settlement items anew for an account and a day, then commits them
 * on the query's own transaction and lets the caller refresh its view through the przebuduj
 * callback. A negative count means failure, with the reason in sBladRozrachunkow.
 */
#include "generowanie.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"

#include "corelib/session/teksty.h"

#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QDateTime>

void vGenerujRozrachunki(QWidget *okno, fb::Query *dane, int iKonto, const QDate &dzien,
                         const std::function<void()> &przebuduj)
{
    CJVAdmin *admin = dmFinanse->objAdmin;
    // An invalid day is passed on as a null QDateTime.
    const int n = admin->iGenerujRozrachunki(dane, iKonto, dzien.isValid() ? QDateTime(dzien, QTime(0, 0)) : QDateTime());
    if (n < 0) {
        ui::error(okno, QStringLiteral("Błąd"), QStringLiteral("Nie wyzerowano parowań rozrachunków.\n\n") + admin->sBladRozrachunkow);
        return;
    }
    // With zero items there is nothing to commit or rebuild, and only the count is shown.
    if (n > 0) {
        try {
            dane->transaction()->commitRetaining();
        } catch (const std::exception &e) {
            dane->transaction()->rollbackRetaining();
            ui::error(okno, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano zmian rozrachunków.\n\n") + CTeksty::sOpisBledu(e));
        }
        przebuduj();
    }
    ui::showMessage(okno, QStringLiteral("WYGENEROWANO NA NOWO ") + QString::number(n) + QStringLiteral(" ROZRACHUNKOW"));
}
