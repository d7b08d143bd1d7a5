/*
 * Moves one issue position to another receipt date, and so to another stock layer, and refuses if
 * that would push a layer further below zero. Everything runs in one transaction: the position and
 * its document are read and checked, the item is locked, its layers are read, the position is
 * updated and the layers are read again. Comparing the two readings decides between commit and
 * rollback. A refusal comes back as text for the user, and success as an empty string.
 */
#include "datyprzychodu.h"

#include "tdmm.h"
#include "wspolne.h"

#include "corelib/session/sesja.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>

#include <map>
#include <tuple>
#include <ui/failures.h>

namespace {

// Identifies one layer: measure, series, price and receipt date together. It serves as the map key
// by which the readings before and after the update are matched.
struct Warstwa {
    int iMiara = 0;
    // The price is kept as text, empty when the database has null, and parsed back only for the
    // message.
    QString sSeria, sCena;
    QDateTime tPrz;
    // All four fields must take part. Leaving one out would make the map treat different layers as
    // one.
    bool operator<(const Warstwa &o) const
    {
        return std::tie(iMiara, sSeria, sCena, tPrz) < std::tie(o.iMiara, o.sSeria, o.sCena, o.tPrz);
    }
};

// The item's live layers of one warehouse and stock period.
std::map<Warstwa, sys::Decimal> warstwy(fb::Database *db, fb::Transaction *tr, int iMag, int iOkres, int iIndeks)
{
    std::map<Warstwa, sys::Decimal> w;
    // Read on the caller's transaction, so a reading after the update sees the change before it is
    // committed.
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT ID_MIARY, SERIA, CENA, DATA_PRZ, ILOSC FROM XQ_WARSTWY "
                                             "WHERE ID_MAGAZYNU = ? AND ID_OKRESU = ? AND ID_INDEKSU = ?"),
                              {iMag, iOkres, iIndeks});
    // Nulls get fixed values (measure 0, empty price, invalid date, quantity zero), so a layer
    // without a date gets the same key in both readings.
    for (; !q->eof(); q->next())
        w[Warstwa{q->field(0).isNull() ? 0 : q->field(0).asInteger(), q->field(1).asString(),
                  q->field(2).isNull() ? QString() : q->field(2).asDecimal().toString(),
                  q->field(3).isNull() ? QDateTime() : q->field(3).asDateTime()}] =
            q->field(4).isNull() ? sys::Decimal() : q->field(4).asDecimal();
    return w;
}

} // namespace

namespace magazyn {

QString sSeriaZData(const QString &sSeria, const QString &sDataWaznosci)
{
    // The expiry date has to start at offset 15: a series of 4 characters gets 11 spaces, one of
    // 20 is cut to 15, and an empty one becomes 15 spaces.
    return sSeria.left(15).leftJustified(15, QLatin1Char(' ')) + sDataWaznosci.left(10);
}

QString sZmienDatePrzychodu(fb::Database *db, int iIdPozycji, const ZmianaDaty &z, int iPrawo, int iRokBazy,
                            const QString &sUzytkownik, const std::function<bool()> &hasloAwaryjne,
                            const std::function<void(const QString &)> &loguj)
{
    // The right and the date are checked before a transaction exists, so these refusals have
    // nothing to undo.
    if (iPrawo < 1)
        return QStringLiteral("Brak uprawnień do edycji,dopisu ");
    if (!z.tDataPrz.isValid())
        return QStringLiteral("Wprowadź poprawną datę przychodu !");
    fb::Transaction tr(db);
    // With read_committed each statement sees what others have committed by then, so layers read
    // after waiting for the item's lock include the other workstation's issue. The wait ends with
    // an error after 3 seconds.
    tr.setParams({QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                  QStringLiteral("wait"), QStringLiteral("lock_timeout=3")});
    try {
        tr.start();
        // The warehouse and the document code are joined loosely, so a position is still found
        // when either is missing.
        auto q = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT D.ZNAK, D.ZATWIERDZONY, D.ID_DOKUMENTU_JV, D.ID_OKRESU, M.DATA_ZAMKNIECIA, "
                                                 "D.NR_DOKUMENTU, K.KOD, D.ID, D.ID_MAGAZYNU, P.ID_INDEKSU "
                                                 "FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                                 "LEFT JOIN KL_MAGAZYNY M ON M.ID = D.ID_MAGAZYNU "
                                                 "LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK WHERE P.ID = ?"),
                                  {iIdPozycji});
        if (q->eof()) {
            tr.rollback();
            return QStringLiteral("Nie znaleziono pozycji dokumentu.");
        }
        // A sign of 1 or more marks a receipt, whose date is not changed here. A null sign passes
        // like an issue.
        if (!q->field(0).isNull() && q->field(0).asInteger() >= 1) {
            tr.rollback();
            return QStringLiteral("Datę ( Z przychodu ) możemy zmieniać tyko w dokumencie rozchodowym !");
        }
        const bool bZatwierdzony = !q->field(1).isNull() && q->field(1).asInteger() == 1;
        const bool bZaksiegowany = !q->field(2).isNull();
        const int iMcZamk = TDMM::iMiesiacZamkniety(q->field(4).isNull() ? QDateTime() : q->field(4).asDateTime(), iRokBazy);
        // Periods up to the last closed month count as closed: with iMcZamk 3, period 3 is
        // protected and period 4 is not. A null period is not treated as closed.
        const bool bZamkniety = !q->field(3).isNull() && q->field(3).asInteger() <= iMcZamk;
        // Built now for the log, because the query is released before the update.
        const QString sDokument = q->field(6).asString().trimmed() + QLatin1Char(' ') + q->field(5).asString() +
                                  QStringLiteral(" (ID ") + q->field(7).asString() + QLatin1Char(')');
        const int iOkres = q->field(3).isNull() ? 0 : q->field(3).asInteger();
        const int iMag = q->field(8).isNull() ? 0 : q->field(8).asInteger();
        const int iIndeks = q->field(9).isNull() ? 0 : q->field(9).asInteger();
        q.reset();
        const bool bChroniony = bZatwierdzony || bZaksiegowany || bZamkniety;
        // The password is asked only for a protected document, and a caller that gives no
        // hasloAwaryjne is refused. It comes before the item is locked, so other workstations are
        // not kept waiting while the user types.
        if (bChroniony && !(hasloAwaryjne && hasloAwaryjne())) {
            tr.rollback();
            return QStringLiteral("Dokument jest zatwierdzony, zaksięgowany lub z zamkniętego miesiąca:\n"
                                  "zmiana wymaga hasła awaryjnego. Nie dokonano zmian.");
        }
        // The item is locked as every stock writer locks it, so no issue of another workstation
        // takes from the layers between the check and the commit.
        try {
            // The lock lasts until the commit or rollback. An error here, including the timeout,
            // is reported as the item being in use.
            fb::executeQuery(db, &tr, QStringLiteral("SELECT ID FROM KL_INDEKSY WHERE ID = ? WITH LOCK"), {iIndeks});
        } catch (const std::exception &) {
            tr.rollback();
            return QStringLiteral("Ten asortyment jest właśnie zmieniany na innym stanowisku.\nNie dokonano zmian - spróbuj ponownie.");
        }
        // Must be read after the lock and before the update, otherwise the comparison below has no
        // true starting point.
        const auto przed = warstwy(db, &tr, iMag, iOkres, iIndeks);
        const QString sSeria = sSeriaZData(z.sSeria, z.sDataWaznosci);
        // The statement and its value list are chosen by the same flag and must stay in step: with
        // a series it is the third value, before the ID. The user name is cut to 10 characters.
        fb::executeImmediate(*db, tr,
                             z.bSeria ? QStringLiteral("UPDATE XQ_DOK_POZ SET DATA_PRZ = ?, ZMIENIL = ?, DATA_ZMIANY = CURRENT_TIMESTAMP, "
                                                       "SERIA = ? WHERE ID = ?")
                                      : QStringLiteral("UPDATE XQ_DOK_POZ SET DATA_PRZ = ?, ZMIENIL = ?, DATA_ZMIANY = CURRENT_TIMESTAMP "
                                                       "WHERE ID = ?"),
                             z.bSeria ? QVariantList{z.tDataPrz, sUzytkownik.left(10), sSeria, iIdPozycji}
                                      : QVariantList{z.tDataPrz, sUzytkownik.left(10), iIdPozycji});
        // The position moves to the layer of the new receipt date: that layer must hold what it
        // issues, else another layer goes negative in place of the one repaired.
        for (const auto &[w, ilosc] : warstwy(db, &tr, iMag, iOkres, iIndeks)) {
            // A layer that did not exist before counts as zero.
            const auto dawna = przed.find(w);
            const sys::Decimal dawniej = dawna == przed.end() ? sys::Decimal() : dawna->second;
            // Both conditions are needed. A layer going from -5 to -2 is being repaired and
            // passes, 4 to 1 passes, while 0 to -3 or -1 to -4 is refused.
            if (ilosc < dawniej && ilosc < sys::Decimal()) {
                tr.rollback();
                // The shortage shown is the layer's whole negative quantity with its sign turned,
                // so -3 reads as 3 missing. The date uses the session's format if one is set, else
                // the system's short one.
                return TDMM::sStanUjemny() + QStringLiteral("\nW warstwie z przychodu ") +
                       (w.tPrz.isValid() ? sys::formatDate(dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty()
                                                               ? sesjaMain()->PobierzFormatDaty()
                                                               : sys::shortDateFormat(),
                                                           w.tPrz.date())
                                         : QStringLiteral("bez daty")) +
                       QStringLiteral(" (cena ") + sys::formatDecimal(sys::Decimal::parse(w.sCena).value_or(sys::Decimal()), 2) + QStringLiteral(") brakuje ") + sLiczba(-ilosc, 3) +
                       QStringLiteral(". Nie dokonano zmian.");
            }
        }
        tr.commit();
        // Logged after the commit, so the log names no change that was rolled back. Changes to
        // unprotected documents are not logged.
        if (bChroniony && loguj)
            loguj(QStringLiteral("Awaryjna zmiana daty przychodu: dokument %1, pozycja %2, nowa data %3%4")
                      .arg(sDokument)
                      .arg(iIdPozycji)
                      .arg(z.tDataPrz.date().toString(QStringLiteral("yyyy-MM-dd")),
                           z.bSeria ? QStringLiteral(", seria \"") + sSeria + QLatin1Char('"') : QString()));
        return {};
    } catch (const std::exception &e) {
        // The error may come from the start itself, when there is no transaction to roll back.
        if (tr.inTransaction())
            tr.rollback();
        return ui::failureText(e);
    }
}

} // namespace magazyn
