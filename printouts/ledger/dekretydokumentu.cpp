/*
 * Adds one posting's amount to at most one debit and one credit sum, picked by the row's account
 * ids and balance-sheet flags.
 */
#include "dekretydokumentu.h"

#include <fb/dataset.h>
#include <fb/field.h>

namespace dekrety {

Udzial udzial(fb::DataSet *ds)
{
    Udzial u;
    if (!ds)
        return u;
    fb::Field *kwota = ds->findField(QStringLiteral("KWOTA"));
    if (!kwota || kwota->isNull())
        return u;
    auto liczba = [ds](const char *pole) {
        fb::Field *f = ds->findField(QString::fromLatin1(pole));
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    const sys::Decimal k = kwota->asDecimal();
    // An amount of 100 with both accounts set, B_WN 1 and B_MA null, adds 100 to WnBil and 100 to
    // MaPozab.
    if (liczba("ID_KONTO_WN") > 0)
        u.d[liczba("B_WN") == 1 ? WnBil : WnPozab] += k;
    if (liczba("ID_KONTO_MA") >= 1)
        u.d[liczba("B_MA") == 1 ? MaBil : MaPozab] += k;
    return u;
}

} // namespace dekrety
