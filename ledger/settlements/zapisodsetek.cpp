/*
 * Writes interest rates and the ledger document for calculated interest. A rate is posted first,
 * then the whole chain of periods is read back in the same transaction, and the row is committed
 * or undone by the result. The document is built as a head, the postings per account and the
 * counter postings, then committed. The commits are retaining, so the caller's transaction stays
 * usable, but they also commit whatever else was pending in it.
 */
#include "zapisodsetek.h"

#include "ledger/core/tdmfinanse.h"
#include "corelib/cdane.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace odsetki {

// Walks the periods by start date and compares each start with the end before it: 31 January
// followed by 1 February gives 1 and passes, a shared day gives 0 and a skipped day gives 2. An
// empty table or a single row passes.
bool bLancuchCiagly(fb::Database *db, fb::Transaction *tr)
{
    fb::Sql s(db, tr);
    s.setSql(QStringLiteral("SELECT DATA_OD, DATA_DO FROM JV_ODSETKI ORDER BY DATA_OD, ID"));
    bool bCiagly = true;
    bool bPierwszy = true;
    QVariant poprzedniKoniec;
    for (s.execQuery(); !s.eof() && bCiagly; s.next()) {
        const QDate od = s.field(0).asDateTime().date();
        if (!bPierwszy) {
            // An open end is allowed on the last entry only.
            bCiagly = poprzedniKoniec.isValid() && poprzedniKoniec.toDate().daysTo(od) == 1;
        }
        // An invalid QVariant marks an open end, so any row that follows it breaks the chain.
        poprzedniKoniec = s.field(1).isNull() ? QVariant() : QVariant(s.field(1).asDateTime().date());
        bPierwszy = false;
    }
    s.close();
    return bCiagly;
}

bool bZapiszStawke(fb::Query *q, const QString &sUzytkownik, bool *pbWyslany)
{
    *pbWyslany = false;
    fb::Transaction *tr = q->transaction();
    // Read before post(), which ends the insert state.
    const bool bNowy = q->state() == fb::DataSetState::Insert;
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    // Only this save is undone when the chain breaks; the rest of the main transaction stays as
    // the other windows left it.
    fb::Savepoint sp(*tr);
    if (bNowy) {
        // Firebird generators stand outside transactions, so a number drawn for a row that is
        // later undone is not given out again.
        const int iNowy = dmMain ? dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_JV_ODSETKI_ID, 1) AS ILE FROM RDB$DATABASE"))
                                 : -1;
        // Thrown before the row is posted, so *pbWyslany is still false; this is also the way out
        // when dmMain is null.
        if (iNowy <= 0)
            throw std::runtime_error("Nie można nadać identyfikatora nowej stawce odsetkowej.");
        q->fieldByName(QStringLiteral("ID")).setValue(iNowy);
        q->fieldByName(QStringLiteral("DODAL")).setValue(sUzytkownik);
        q->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis);
    } else {
        q->fieldByName(QStringLiteral("ZMIENIL")).setValue(sUzytkownik);
        q->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis);
    }
    q->post();
    *pbWyslany = true;
    // The check runs in the transaction that posted the row and so sees it before any commit.
    if (!bLancuchCiagly(q->database(), tr)) {
        sp.rollback();
        return false;
    }
    sp.release();
    tr->commitRetaining();
    return true;
}

void vUsunStawke(fb::Query *q)
{
    fb::Transaction *t = q->transaction();
    try {
        q->deleteRecord();
        if (t)
            t->commitRetaining();
    } catch (...) {
        // Undoes everything not yet committed in this transaction, not just the deletion.
        if (t && t->active())
            t->rollbackRetaining();
        throw;
    }
}

int iDokumentOdsetek(fb::Database *db, fb::Transaction *tr, int iKodDok, const QString &sOpis, const QDateTime &tData,
                     const QList<OdsetkiKonta> &wiersze, const QString &sKonto, const QString &sDzien)
{
    sys::Decimal sumaWn(0, 2), sumaMa(0, 2);
    for (const OdsetkiKonta &o : wiersze) {
        sumaWn += o.wn;
        sumaMa += o.ma;
    }
    // The head and every posting land together or not at all.
    fb::Savepoint sp(*tr);
    // The head comes first because each posting needs its ID.
    const int iDokument = dmFinanse->iWstawDokumentJV(db, tr, dmMain->PobierzOkresJV(), -1, iKodDok, QString(), tData, tData, sOpis,
                                                      QString());
    for (const OdsetkiKonta &o : wiersze) {
        const QString sTresc = QStringLiteral("Odsetki konta ") + o.sKonto;
        if (!o.wn.isZero())
            dmFinanse->iWstawDekret(db, tr, iDokument, o.sKonto, QString(), o.wn, sTresc, tData, QDateTime(), o.sRach, 0, QString());
        // Interest owed on a liability raises it: its credit side.
        if (!o.ma.isZero())
            dmFinanse->iWstawDekret(db, tr, iDokument, QString(), o.sKonto, o.ma, sTresc, tData, QDateTime(), o.sRach, 0, QString());
    }
    // Debit and credit totals are countered separately, never netted. Accounts with wn 10.00 and
    // 5.00 and one ma of 3.00 give sKonto a credit of 15.00 and a debit of 3.00.
    if (!sumaWn.isZero())
        dmFinanse->iWstawDekret(db, tr, iDokument, QString(), sKonto, sumaWn, sDzien, tData, QDateTime(), QString(), 0, QString());
    if (!sumaMa.isZero())
        dmFinanse->iWstawDekret(db, tr, iDokument, sKonto, QString(), sumaMa, sDzien, tData, QDateTime(), QString(), 0, QString());
    sp.release();
    tr->commitRetaining();
    return iDokument;
}

} // namespace odsetki
