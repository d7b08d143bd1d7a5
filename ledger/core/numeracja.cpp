#include "numeracja.h"

#include "poleceniatransakcji.h"
#include "tdmfinanse.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QElapsedTimer>
#include <QThread>

namespace numeracja {

Oczekiwanie &oczekiwanie()
{
    static Oczekiwanie o;
    return o;
}

void vZablokuj(fb::Database *db, fb::Transaction *tr, int iKodId, bool bNumerRdok, PoleceniaTransakcji *polecenia)
{
    // The code's row when codes number on their own and it exists; the parameters' row is
    // shared by every scope, so it serves the other rules and a code without a row.
    bool bKod = false;
    if (bNumerRdok) {
        auto k = wykonaj(db, tr, polecenia, QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK WHERE ID = ?"), {iKodId});
        bKod = k->field(0).asInteger() > 0;
    }
    const QString sBlokada = bKod ? QStringLiteral("SELECT ID FROM JV_KODY_DOK WHERE ID = ? WITH LOCK")
                                  : QStringLiteral("SELECT ID FROM JV_PARAMETRY WHERE ID = 0 WITH LOCK");
    const QVariantList parametry = bKod ? QVariantList{iKodId} : QVariantList{};
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        try {
            auto s = wykonaj(db, tr, polecenia, sBlokada, parametry);
            while (s->open() && !s->eof())
                s->next();
            return;
        } catch (const fb::Error &e) {
            if (!e.hasCode(fb::codes::lock_conflict) && !e.hasCode(fb::codes::deadlock)
                && !e.hasCode(fb::codes::update_conflict))
                throw;
            if (czas.elapsed() >= oczekiwanie().iCzasMs)
                throw BladDekretu(QStringLiteral("Numer dokumentu nadaje w tej chwili inne stanowisko. Spróbuj ponownie "
                                                 "za chwilę."));
        }
        if (oczekiwanie().przerwa)
            oczekiwanie().przerwa();
        else
            QThread::msleep(20);
    }
}

} // namespace numeracja
