#pragma once
// What the three levels of the paragraph dictionary share: the editors' check of a code
// (required, unique without regard to letter case among the rows of the same parent) and a
// name (required).

#include <QString>
#include <QStringList>

class QLineEdit;

namespace fb {
class Query;
class UpdateSql;
} // namespace fb

namespace kartoteka {

struct BledyKodu {
    int iLinia = 1;     // the header's line; each error takes the next number
    QString sTekst;
    QLineEdit *pierwszy = nullptr;
};

// sPoleNadrzedne names the parent's column (empty for paragraphs), iIDNadrzedny its value.
BledyKodu sprawdzKodINazwe(fb::Query *zbior, const QString &sTabela, const QString &sPoleNadrzedne,
                           int iIDNadrzedny, int iIDRekordu, QLineEdit *edtKod, QLineEdit *edtNazwa);

// KOD_JV of the row `id` of the table, empty when there is none.
QString sKodRodzica(const QString &sTabela, int id);

} // namespace kartoteka
