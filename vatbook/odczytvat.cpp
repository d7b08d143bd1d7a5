/*
 * Runs a select and copies its whole result into Qt containers while the transaction is open, so
 * the caller is left with plain data and no cursor. Each reader hands odczyt a lambda; odczyt
 * opens the transaction, applies vUstawOdczyt before any statement runs, calls the lambda and
 * rolls back once it has returned.
 */
#include "odczytvat.h"

#include <fb/database.h>
#include <fb/sql.h>

namespace odczytvat {

void vUstawOdczyt(fb::Transaction &tr)
{
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
}

QList<QVariantList> wiersze(fb::Database *db, const QString &sql, const QVariantList &parametry)
{
    return odczyt(db, [&](fb::Transaction *tr) {
        QList<QVariantList> w;
        auto q = fb::executeQuery(db, tr, sql, parametry);
        for (; !q->eof(); q->next()) {
            QVariantList r;
            for (int i = 0; i < q->fieldCount(); ++i)
                r.append(q->field(i).isNull() ? QVariant() : q->field(i).value());
            w.append(r);
        }
        // Closed here because odczyt rolls the transaction back as soon as the lambda returns.
        q->close();
        return w;
    });
}

QList<QStringList> teksty(fb::Database *db, const QString &sql, const QVariantList &parametry)
{
    return odczyt(db, [&](fb::Transaction *tr) {
        QList<QStringList> w;
        auto q = fb::executeQuery(db, tr, sql, parametry);
        for (; !q->eof(); q->next()) {
            QStringList r;
            for (int i = 0; i < q->fieldCount(); ++i)
                r.append(q->field(i).isNull() ? QString() : q->field(i).asString());
            w.append(r);
        }
        q->close();
        return w;
    });
}

QVariant wartosc(fb::Database *db, const QString &sql, const QVariantList &parametry)
{
    return odczyt(db, [&](fb::Transaction *tr) {
        auto q = fb::executeQuery(db, tr, sql, parametry);
        // eof is tested before field(0) is touched; a missing row and a null column come out
        // alike.
        const QVariant v = q->eof() || q->field(0).isNull() ? QVariant() : q->field(0).value();
        q->close();
        return v;
    });
}

} // namespace odczytvat
