#include "numeracja.h"

#include "poleceniatransakcji.h"
#include "tdmfinanse.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QElapsedTimer>

namespace numeracja {

Oczekiwanie &oczekiwanie()
{
    static Oczekiwanie o;
    return o;
}

namespace {

bool zajeta(const fb::Error &e)
{
    return e.hasCode(fb::codes::lock_conflict) || e.hasCode(fb::codes::deadlock) || e.hasCode(fb::codes::update_conflict);
}

// Waits in the engine's queue for the holder of the scope's lock to end its transaction, at
// most `iMs` (the engine counts whole seconds, so at least one). True when the holder was done
// within the wait (the lock is then free, or already taken by the next in the queue), false
// when it still holds the lock. The engine reports both a holder that committed meanwhile and
// a wait that ran out as an update conflict; only the time waited tells them apart.
bool bDoczekaj(fb::Database *db, const QString &sBlokada, const QVariantList &parametry, qint64 iMs)
{
    const qint64 iSekundy = qMax<qint64>(1, (iMs + 999) / 1000);
    fb::Transaction czekanie(db);
    czekanie.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("wait"),
                        QStringLiteral("lock_timeout=%1").arg(iSekundy)});
    QElapsedTimer czas;
    czas.start();
    bool bKoniec = true;
    try {
        auto s = fb::executeQuery(db, &czekanie, sBlokada, parametry);
        while (s->open() && !s->eof())
            s->next();
    } catch (const fb::Error &e) {
        if (!zajeta(e))
            throw;
        bKoniec = czas.elapsed() < iSekundy * 1000 - 100;
    }
    czekanie.rollback();
    return bKoniec;
}

} // namespace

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
    // A writer that found the lock taken waits for its holder in the engine's queue (a waiting
    // transaction of its own, which only waits and writes nothing) and tries again the moment the
    // holder is done. Polling instead let the writers that came back first win every time: with
    // four writers at once one of them could miss the lock for the whole wait. The wait counts
    // from the last time the lock changed hands, so only a holder that keeps it for the whole of
    // it gets the refusal.
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        try {
            auto s = wykonaj(db, tr, polecenia, sBlokada, parametry);
            while (s->open() && !s->eof())
                s->next();
            return;
        } catch (const fb::Error &e) {
            if (!zajeta(e))
                throw;
        }
        if (oczekiwanie().przerwa)
            oczekiwanie().przerwa();
        const qint64 iZostalo = oczekiwanie().iCzasMs - czas.elapsed();
        if (iZostalo <= 0 || !bDoczekaj(db, sBlokada, parametry, iZostalo))
            throw BladDekretu(QStringLiteral("Numer dokumentu nadaje w tej chwili inne stanowisko. Spróbuj ponownie "
                                             "za chwilę."));
        czas.restart();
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
