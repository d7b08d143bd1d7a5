#pragma once
// An administration database as the oldest installations the console upgrades from keep it:
// no version row, none of the later tables, columns and rights, and passwords in clear text in
// an 8-character column. Made from a database the creation scripts made, in place.

#include "testing/dbfixture.h"

#include <fb/sql.h>

#include <QString>

namespace starabaza {

inline void vCofnijDoNajstarszej(const QString &sciezka, const QString &hasloAdmina)
{
    testenv::Connection c(sciezka);
    testenv::runScript(c.db, QStringLiteral(
        "DROP TABLE AD_BAZA_WORK;\n"
        "DROP GENERATOR GEN_AD_BAZA_WORK_ID;\n"
        "ALTER TABLE AD_FILTR_POZ DROP ZNAK_OD, DROP ZNAK_DO;\n"
        "ALTER TABLE AD_BAZY DROP SPRAWDZ_BAZA, DROP SCIEZKA_POP, DROP SCIEZKA_NAST;\n"
        "ALTER TABLE AD_FIRMA DROP PESEL, DROP NAZWISKO, DROP IMIE, DROP IMIE_2, DROP DATA_URODZENIA;\n"
        "DROP DOMAIN STR_PESEL;\n"
        "DELETE FROM AD_UPRAWNIENIA_WORK WHERE UPRAWNIENIE_ID > 20;\n"
        "DELETE FROM AD_UPRAWNIENIA WHERE ID > 20;\n"
        "DELETE FROM AD_PARAMETRY WHERE ID = 0;\n"
        "ALTER TABLE AD_UZYTKOWNICY DROP HASLO;\n"
        "ALTER TABLE AD_UZYTKOWNICY ADD HASLO STR_SIZE_8;\n"));
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(QStringLiteral("UPDATE AD_UZYTKOWNICY SET HASLO = :HASLO WHERE ID = 0"));
    sql.paramByName(QStringLiteral("HASLO")).setValue(hasloAdmina);
    sql.execQuery();
    sql.close();
    c.tr.commit();
}

} // namespace starabaza
