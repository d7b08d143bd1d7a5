// Settling and pairing of settlement items, the administration engine's settlement work.
#include "ledger/core/cjvadmin.h"

#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>

#include <QList>

namespace {

// The core's posting settles through the engine's hook (CJVAdmin::iRozliczPoDekrecie).
[[maybe_unused]] const bool kRozliczanieUstawione = (CJVAdmin::vUstawRozliczanie(&CJVAdmin::iRozliczRozrachunki), true);

} // namespace

// Settles each listed account inside one outer savepoint and commits once at the end, so a failure
// on the third account undoes the first two as well. Returns how many accounts had something
// settled, not how many items: results of 3, 0 and 2 give 2. An error gives -1 with the text in
// sBladRozrachunkow, while a failed commit comes out as an exception, so a caller has to handle
// both.
int CJVAdmin::iRozliczKontaZatwierdz(fb::Query *zbior, const QList<int> &konta, bool bParuj, const QString &sUzytkownik,
                                     const QDateTime &tData)
{
    fb::Transaction *tr = zbior->transaction();
    int iKont = 0;
    {
        fb::Savepoint punkt(*tr);
        for (int konto : konta) {
            // bOtworz is false because reopening the dataset for each account would be wasted work
            // before the commit.
            const int n = iRozliczRozrachunki(zbior, konto, false, bParuj, sUzytkownik, tData);
            // Leaving before release() drops the work of the earlier accounts, and the transaction
            // itself is neither committed nor rolled back here.
            if (n < 0)
                return -1;
            if (n > 0)
                ++iKont;
        }
        punkt.release();
    }
    vZakonczRozrachunki(tr, true);
    return iKont;
}

// Ends the settlement work with a retaining commit or rollback, which keeps the transaction's
// context, so datasets open in it stay usable.
void CJVAdmin::vZakonczRozrachunki(fb::Transaction *tr, bool bZatwierdz)
{
    if (!bZatwierdz) {
        tr->rollbackRetaining();
        return;
    }
    try {
        tr->commitRetaining();
    } catch (...) {
        try {
            tr->rollbackRetaining();
        } catch (const std::exception &) {
            // The commit's failure is the one to tell.
        }
        // Rethrows the commit's exception, since the inner handler has already finished with any
        // failure of the rollback.
        throw;
    }
}

// Runs the settling procedure for one account and, with bParuj, pairs what is left. The result is
// the number of rows the procedure returned plus the number of items paired: 4 rows and 2 paired
// items give 6. Nothing is committed here; the caller ends the transaction.
int CJVAdmin::iRozliczRozrachunki(fb::Query *zbior, int iKontoId, bool bOtworz, bool bParuj, const QString &sUzytkownik,
                                  const QDateTime &tData)
{
    fb::Database *db = zbior && zbior->database() ? zbior->database() : m_db;
    // Working in the dataset's own transaction lets the procedure see changes not yet committed
    // there; the engine's connection serves when there is no dataset or it has no database.
    fb::Transaction *tr = zbior && zbior->database() ? zbior->transaction() : m_tr;
    sBladRozrachunkow.clear();
    int iIle = 0;
    try {
        // Settling and pairing land together or not at all, whatever else the transaction holds.
        fb::Savepoint punkt(*tr);
        auto sql = fb::executeQuery(db, tr, QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {iKontoId});
        // The selectable procedure does its work as its rows are fetched, so the loop has to run
        // to the end even though the values are not used.
        while (sql && !sql->eof()) {
            ++iIle;
            sql->next();
        }
        sql.reset();
        if (bParuj)
            iIle += iParujKonto(db, tr, iKontoId, sUzytkownik, tData);
        punkt.release();
    } catch (const std::exception &e) {
        sBladRozrachunkow = sTekstBledu(e);
        return -1;
    }
    // The work is already released at this point, so a failed reopening leaves only its text in
    // sBladRozrachunkow and the count is still returned. A non-negative result may thus come with
    // an error text.
    if (bOtworz && zbior) {
        try {
            zbior->close();
            zbior->open();
        } catch (const std::exception &e) {
            sBladRozrachunkow = sTekstBledu(e);
        }
    }
    return iIle;
}

// Pairing alone, without the settling procedure; 0 means that the account did not qualify, -1 that
// an error was caught and its text kept.
int CJVAdmin::iParujRozrachunkiKonta(fb::Query *zbior, int iKontoId, const QString &sUzytkownik, const QDateTime &tData)
{
    fb::Database *db = zbior && zbior->database() ? zbior->database() : m_db;
    fb::Transaction *tr = zbior && zbior->database() ? zbior->transaction() : m_tr;
    sBladRozrachunkow.clear();
    try {
        fb::Savepoint punkt(*tr);
        const int iIle = iParujKonto(db, tr, iKontoId, sUzytkownik, tData);
        punkt.release();
        return iIle;
    } catch (const std::exception &e) {
        sBladRozrachunkow = sTekstBledu(e);
        return -1;
    }
}

// Gives all open items of an account up to the day one common key, provided that they offset each
// other completely. It has no savepoint or handler of its own, so both callers wrap it in theirs.
int CJVAdmin::iParujKonto(fb::Database *db, fb::Transaction *tr, int iKontoId, const QString &sUzytkownik,
                          const QDateTime &tData)
{
    const QDateTime tDzien(tData.date(), QTime(0, 0));
    {
        auto stan = fb::executeQuery(db, tr,
                                     QStringLiteral("SELECT WN_SALDO, MA_SALDO, WN_NIEROZ, MA_NIEROZ FROM "
                                                    "JV_ROZRACHUNKI_WYKAZ(?, 1, ?, -1) WHERE ID = ?"),
                                     {iKontoId, tDzien, iKontoId});
        if (!stan || stan->eof())
            return 0;
        const sys::Decimal zero(0, 2);
        // Both balances must be zero and the unsettled sides equal but not zero: 150.00 against
        // 150.00 goes on, 150.00 against 100.00 or 0.00 against 0.00 ends with nothing paired.
        if (stan->field(0).asDecimal() != zero || stan->field(1).asDecimal() != zero ||
            stan->field(2).asDecimal() != stan->field(3).asDecimal() || stan->field(2).asDecimal() == zero)
            return 0;
    }
    // The open items up to the date must offset each other themselves: a key's items balance.
    const QString sWarunek = QStringLiteral(" FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND KLUCZ = -1 AND DATA_OPERACJI <= ?");
    auto suma = fb::executeQuery(db, tr,
                                 QStringLiteral("SELECT COUNT(*), SUM(KWOTA_WN), SUM(KWOTA_MA), MAX(DATA_OPERACJI)") + sWarunek,
                                 {iKontoId, tDzien});
    // SUM gives NULL when there is no amount to add, so that is ruled out before the two sides are
    // compared.
    if (!suma || suma->eof() || suma->field(0).asInteger() <= 0 || suma->field(1).isNull() || suma->field(2).isNull() ||
        suma->field(1).asDecimal() != suma->field(2).asDecimal())
        return 0;
    const int iPozycji = suma->field(0).asInteger();
    // The items count as settled on the day of the latest operation among them, not on the day the
    // pairing was asked for.
    const QDateTime tRozl(suma->field(3).asDateTime().date(), QTime(0, 0));
    suma.reset();
    // A generator does not go back with a rollback, so an undone pairing leaves a gap in the key
    // numbers.
    const qint64 iKlucz = fb::generatorNext(*db, *tr, QStringLiteral("KOD_JV_KLUCZ_ROZ"));
    if (iKlucz <= 0)
        return 0;
    // The update takes its condition from the same text as the sum, cut from WHERE on, so it marks
    // by the same rule the rows were added up by. A change to the condition must keep its two
    // parameters in this order.
    fb::executeImmediate(*db, *tr,
                         QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, DATA_ROZLICZENIA = ?, "
                                        "ZMIENIL = ?, DATA_ZMIANY = CURRENT_DATE") + sWarunek.mid(sWarunek.indexOf(QLatin1String(" WHERE"))),
                         {iKlucz, tRozl, sUzytkownik.left(10), iKontoId, tDzien});
    return iPozycji;
}

// Regenerates items for one account, or for the accounts listed in the open dataset when iKontoId
// is negative; with neither, the list stays empty and the result is 0. All accounts share one
// savepoint, and the caller commits.
int CJVAdmin::iGenerujRozrachunki(fb::Query *zbior, int iKontoId, const QDateTime &tData)
{
    fb::Database *db = zbior && zbior->database() ? zbior->database() : m_db;
    fb::Transaction *tr = zbior && zbior->database() ? zbior->transaction() : m_tr;
    sBladRozrachunkow.clear();
    // An invalid date, or one up to 30 December 1899, counts as no day and goes to the procedure
    // as NULL.
    const bool bData = tData.isValid() && tData.date() > QDate(1899, 12, 30);
    const QVariant data = bData ? QVariant(QDateTime(tData.date(), QTime(0, 0))) : QVariant();
    QList<int> konta;
    if (iKontoId >= 0)
        konta << iKontoId;
    else if (zbior && zbior->active()) {
        zbior->disableControls();
        for (zbior->first(); !zbior->eof(); zbior->next())
            konta << zbior->fieldByName(QStringLiteral("ID")).asInteger();
        zbior->enableControls();
    }
    int iIle = 0;
    try {
        fb::Savepoint punkt(*tr);
        for (int konto : konta) {
            if (!bData) {
                // A rebuild would take away the items a compensation still to be posted stands on.
                auto uzyte = fb::executeQuery(
                    db, tr,
                    QStringLiteral("SELECT FIRST 1 P.NAZWA_WYSWIETLANA, K.NUMER FROM JV_KOMPENSATA_POZ Z "
                                   "JOIN JV_KOMPENSATA K ON K.ID = Z.ID_KOMPENSATA "
                                   "JOIN JV_ROZRACHUNKI R ON R.ID = Z.ID_ROZRACHUNEK "
                                   "JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO "
                                   "WHERE COALESCE(K.ZAKSIEGOWANY, 0) = 0 AND K.ID_DOKUMENT IS NULL AND (? <= 0 OR R.ID_KONTO = ?)"),
                    {konto, konto});
                // The refusal comes before this account is regenerated, and leaving without
                // release() also takes back the accounts done earlier in the loop. With a day
                // given the check is skipped.
                if (uzyte && !uzyte->eof()) {
                    sBladRozrachunkow = QStringLiteral("Rozrachunki konta %1 są użyte w niezaksięgowanej kompensacie %2.\n"
                                                       "Nie można wygenerować ich na nowo.")
                                            .arg(uzyte->field(0).asString(), uzyte->field(1).asString());
                    return -1;
                }
            }
            auto sql = fb::executeQuery(db, tr, QStringLiteral("SELECT ID FROM JV_ROZRACHUNKI_GENERUJ(?, -1, 0, ?)"),
                                        {konto, data});
            // The first row's ID column is added up as a number of items made, not used as a key.
            if (sql && !sql->eof() && !sql->field(0).isNull())
                iIle += sql->field(0).asInteger();
        }
        punkt.release();
    } catch (const std::exception &e) {
        sBladRozrachunkow = sTekstBledu(e);
        return -1;
    }
    return iIle;
}
