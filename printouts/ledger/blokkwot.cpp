/*
 * Turns a data row into ten amounts held by position and prepares them for adding up. The order of
 * the names from pola fixes the index of each amount, and the later steps depend on it: even
 * indexes are debit, the odd one after each is its credit. doSumy chains the steps: it reads the
 * row, applies the two-sided rule to indexes 6 to 9, then nets indexes 0 and 1. Callers can then
 * accumulate the result with operator+=.
 */
#include "blokkwot.h"

#include "printouts/tdmrep.h"

#include <fb/dataset.h>
#include <fb/field.h>
#include <report/report.h>
#include <sys/formats.h>

namespace blok {

std::array<QString, 10> pola(bool bZBO, const QString &sPoczWn, const QString &sPoczMa, const QString &sKonWn,
                             const QString &sKonMa)
{
    return {QStringLiteral("BO_WN"),
            QStringLiteral("BO_MA"),
            QStringLiteral("MIES_WN"),
            QStringLiteral("MIES_MA"),
            bZBO ? QStringLiteral("NARAST_WN") : QStringLiteral("NARAST_WN_BO"),
            bZBO ? QStringLiteral("NARAST_MA") : QStringLiteral("NARAST_MA_BO"),
            sPoczWn,
            sPoczMa,
            sKonWn,
            sKonMa};
}

Kwoty wiersz(fb::DataSet *ds, const std::array<QString, 10> &nazwy)
{
    Kwoty k;
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        // A column that the query does not have counts like a null one, and a null dataset gives
        // the default block.
        fb::Field *f = ds ? ds->findField(nazwy[i]) : nullptr;
        if (f && !f->isNull())
            k[i] = f->asDecimal();
    }
    return k;
}

void vNettoBO(Kwoty &k)
{
    // 100 and 30 become 70 and 0, while 30 and 100 become 0 and 70. Equal amounts take this branch
    // and leave 0 on both sides.
    if (k[0] >= k[1]) {
        k[0] = k[0] - k[1];
        k[1] = sys::Decimal();
    } else {
        k[1] = k[1] - k[0];
        k[0] = sys::Decimal();
    }
}

Kwoty doSumy(fb::DataSet *ds, const std::array<QString, 10> &nazwy)
{
    Kwoty k = wiersz(ds, nazwy);
    fb::Field *d = ds ? ds->findField(QStringLiteral("SALDO_DWUSTRONNE")) : nullptr;
    // Both debit amounts go before both credit amounts here, so the indexes run 6, 8, 7, 9. A
    // missing or null flag is passed as 0.
    TdmRep::vUstawSaldoDwustronne(d && !d->isNull() ? d->asInteger() : 0, k[6], k[8], k[7], k[9]);
    vNettoBO(k);
    return k;
}

void vPersaldo(const sys::Decimal &a, const sys::Decimal &b, report::Label *lblWn, report::Label *lblMa,
               const QString &sMaska)
{
    lblWn->caption = QStringLiteral("0.00");
    lblMa->caption = QStringLiteral("0.00");
    // Only two non-zero amounts are netted: 120 and 50 show 70 on the debit side. A single amount
    // stays on its own side with its sign, and equal amounts leave both labels at "0.00".
    if (!a.isZero() && !b.isZero()) {
        if (a > b)
            lblWn->caption = sys::formatNumber(sMaska, a - b);
        else if (b > a)
            lblMa->caption = sys::formatNumber(sMaska, b - a);
    } else if (!a.isZero()) {
        lblWn->caption = sys::formatNumber(sMaska, a);
    } else if (!b.isZero()) {
        lblMa->caption = sys::formatNumber(sMaska, b);
    }
}

Kwoty &operator+=(Kwoty &a, const Kwoty &b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
    return a;
}

} // namespace blok
