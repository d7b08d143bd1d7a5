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

void vDosunLiczniki(fb::Database *db, fb::Transaction *tr, qint64 iDokumentId, int iKodId, qint64 iNumer,
                    PoleceniaTransakcji *polecenia)
{
    // One statement a counter: the step is what it lacks to the value, 0 when it stands there
    // or above. Two sessions stepping it at once may leave it one above, never below.
    const auto dosun = [&](const QString &sLicznik, qint64 iWartosc) {
        wykonaj(db, tr, polecenia,
                QStringLiteral("SELECT GEN_ID(%1, MAXVALUE(CAST(? AS BIGINT) - GEN_ID(%1, 0), 0)) FROM RDB$DATABASE").arg(sLicznik),
                {iWartosc});
    };
    dosun(QStringLiteral("KOD_JV_DOK_KOD"), iDokumentId);
    if (iKodId < 0 || iNumer <= 0)
        return;
    auto k = wykonaj(db, tr, polecenia, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                     {QStringLiteral("KD_%1").arg(iKodId)});
    if (k->field(0).asInteger() > 0)
        dosun(QStringLiteral("KD_%1").arg(iKodId), iNumer);
}

} // namespace numeracja
