#pragma once
// What the document printouts share: the postings of one document with both accounts' flags
// and names, and the four sums split by side and by balance-sheet kind.

#include <sys/decimal.h>

#include <QString>

namespace fb {
class DataSet;
}

namespace dekrety {

// One parameter: the document. Left joins keep a posting with one side only.
inline QString sSqlDekretow()
{
    return QStringLiteral(
        "select a.*,\n"
        "b.rozrachunkowe as r_wn,b.bilansowe as b_wn,b.nazwa as wn,\n"
        "c.rozrachunkowe as r_ma,c.bilansowe as b_ma,c.nazwa as ma\n"
        "from JV_DEKRETY a\n"
        "left join jv_plankont b on a.id_konto_wn = b.id\n"
        "left join jv_plankont c on a.id_konto_ma = c.id\n"
        "where a.id_dokumentu = ?\n"
        "ORDER BY a.LP");
}

// The sum columns in print order, with the captions they print under.
enum Strona { WnBil, MaBil, WnPozab, MaPozab };
inline const char *const kNapisySum[] = {"Suma WN", "Suma MA", "Suma WN pozab.", "Suma MA pozab."};

// The side sums a posting row adds to: its amount once on the debit side when it has a debit
// account and once on the credit side when it has a credit account, balance-sheet or not by
// that account. An empty amount adds nothing.
struct Udzial {
    sys::Decimal d[4];
};
Udzial udzial(fb::DataSet *ds);

} // namespace dekrety
