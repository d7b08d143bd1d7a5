// The built-in administrator's login: the password check and the rewrite of an older
// database's clear-text password as a hash.

#include "tdmsql.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/passwords.h>

bool TdmSql::bSprawdzHasloAdministratora(const QString &sHaslo)
{
    bZalogowany = false;
    if (sHaslo.isEmpty())
        return false;
    fb::Sql sql(dbAdmin, tsnTransakcja);
    sql.setSql(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = 0"));
    sql.execQuery();
    const bool bPuste = sql.eof() || sql.field(0).isNull();
    const QString zapisane = bPuste ? QString() : sql.field(0).asString();
    sql.close();
    if (bPuste)
        return false;
    QString skrot;
    if (!sys::provePassword(zapisane, sHaslo, [&skrot](const QString &s) { skrot = s; }))
        return false;
    bZalogowany = true;
    if (!skrot.isEmpty()) {
        // A column still too short for the hash (before the administration upgrade ran)
        // refuses it; the clear text then stays until the next login.
        try {
            fb::Sql zmiana(dbAdmin, tsnTransakcja);
            zmiana.setSql(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = :HASLO WHERE ID = 0"));
            zmiana.paramByName(QStringLiteral("HASLO")).setValue(skrot);
            zmiana.execQuery();
            zmiana.close();
            tsnTransakcja->commitRetaining();
        } catch (const std::exception &) {
            try {
                tsnTransakcja->rollbackRetaining();
            } catch (const std::exception &) {
            }
        }
    }
    return true;
}
