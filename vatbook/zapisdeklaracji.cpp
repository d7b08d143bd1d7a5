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

int iZapiszParametr(const QString &sTabela, const QString &sGenerator, int iId, const QVariantMap &wartosci)
{
    // The names come from the windows' own descriptions and fields, never from what was typed.
    if (!fb::isPlainIdentifier(sTabela) || !fb::isPlainIdentifier(sGenerator))
        throw std::logic_error("Niepoprawna nazwa tabeli parametrów.");
    const QStringList kolumny = wartosci.keys();
    for (const QString &k : kolumny)
        if (!fb::isPlainIdentifier(k) || k.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            throw std::logic_error("Niepoprawna kolumna parametrów.");
    try {
        int id = iId;
        if (id == 0)
            id = generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator));
        QString sql;
        if (iId == 0) {
            sql = QStringLiteral("insert into %1 (%2, ID) values (%3?)")
                      .arg(sTabela, kolumny.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(kolumny.size())));
        } else {
            QStringList przypisania;
            for (const QString &k : kolumny)
                przypisania << k + QStringLiteral(" = ?");
            sql = QStringLiteral("update %1 set %2 where ID = ?").arg(sTabela, przypisania.join(QStringLiteral(", ")));
        }
        fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, wartosci.values() + QVariantList{id});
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
