#include "zapisdeklaracji.h"

#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <stdexcept>

namespace zapisdeklaracji {

namespace {

// The failed unit of work undone; the first failure is the one told.
void vWycofaj()
{
    try {
        sesjaMain()->tsnGlowna->rollbackRetaining();
    } catch (const std::exception &) {
    }
}

} // namespace

void vZapisz(fb::Query *zbior)
{
    zbior->post();
    sesjaMain()->tsnGlowna->commitRetaining();
}

void vUsun(fb::Query *q)
{
    q->deleteRecord();
    sesjaMain()->tsnGlowna->commitRetaining();
}

void vZablokuj(fb::Query *q, bool bZablokuj)
{
    try {
        q->edit();
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(bZablokuj ? 1 : 0);
        q->post();
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        if (q->isEditing())
            q->cancel();
        throw;
    }
}

int iZapiszParametr(const QString &sGenerator, int iId, const std::function<QString(bool)> &zapis,
                    const std::function<QVariantList(int)> &wartosci)
{
    if (!fb::isPlainIdentifier(sGenerator))
        throw std::logic_error("Niepoprawna nazwa generatora.");
    try {
        int id = iId;
        if (id == 0)
            id = generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator));
        fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, zapis(iId == 0), wartosci(id));
        sesjaMain()->tsnGlowna->commitRetaining();
        return id;
    } catch (...) {
        vWycofaj();
        throw;
    }
}

void vUsunParametr(const QString &sTabela, int iId)
{
    if (!fb::isPlainIdentifier(sTabela))
        throw std::logic_error("Niepoprawna nazwa tabeli.");
    try {
        fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, QStringLiteral("delete from %1 where ID = ?").arg(sTabela), {iId});
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        vWycofaj();
        throw;
    }
}

} // namespace zapisdeklaracji
