#pragma once
// The VAT-7 and CIT-2 returns and their parameters as their windows write them, in the
// session's current-year transaction the returns' datasets share: each change committed
// retaining here, so the lists see it at once; a failure is thrown to the window, which shows
// it and reads its rows again. The taxpayer's header of a return is read here too
// (vat::daneFirmy, declared with the editors).

#include <QString>
#include <QVariantMap>

namespace fb {
class Query;
}

namespace zapisdeklaracji {

// The return being edited in `zbior` posted and committed; a failed post is thrown with the
// return still open for correction.
void vZapisz(fb::Query *zbior);
// The list's current return deleted and committed.
void vUsun(fb::Query *q);
// The current return locked (or unlocked) and committed; on a failure the change is
// cancelled and thrown.
void vZablokuj(fb::Query *q, bool bZablokuj);

// A parameter row of table sTabela written with the columns given: a new one (iId 0) with an
// ID from the generator sGenerator. Committed; rolled back on failure, which is thrown. The
// row's ID.
int iZapiszParametr(const QString &sTabela, const QString &sGenerator, int iId, const QVariantMap &wartosci);
// The parameter row iId of table sTabela deleted and committed; rolled back on failure, which
// is thrown.
void vUsunParametr(const QString &sTabela, int iId);

// The next identifier of a return's generator, drawn for a return being added; 0 or less when
// none could be drawn (told by the session).
int iNowyIdentyfikator(const QString &sGenerator);
// The VAT-7 returns' dataset opened in the order of their months.
void vOtworzDeklaracjeVAT7(fb::Query *q);
// The rows the VAT-7 and CIT-2 parameters windows show, ordered by position.
QString sParametryVAT7();
QString sParametryCIT2();

} // namespace zapisdeklaracji
