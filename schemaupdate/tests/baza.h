#pragma once
// Small company databases for the engine's tests: the domains the version table needs, the
// upgrade log, a table T for the scripts to write into, and the version table at a chosen
// version (or none). The application's account KELM gets its rights, as in a real database.

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/sql.h>
#include <sys/settings.h>

#include <QDir>
#include <QFile>
#include <QVariant>

namespace testy {

inline QString skryptPodstawowy()
{
    return QStringLiteral(
        "CREATE DOMAIN STR_SIZE_10 AS VARCHAR(10);\n"
        "CREATE DOMAIN STR_SIZE_15 AS VARCHAR(15);\n"
        "CREATE DOMAIN STR_SIZE_128 AS VARCHAR(128);\n"
        "CREATE DOMAIN MY_INT AS INTEGER;\n"
        "CREATE DOMAIN MY_TIME AS TIMESTAMP;\n"
        "CREATE DOMAIN MY_BLOB AS BLOB SUB_TYPE 1 SEGMENT SIZE 80;\n"
        "CREATE DOMAIN \"BOOLEAN\" AS INTEGER DEFAULT 0 NOT NULL CHECK (VALUE = 1 OR VALUE = 0);\n"
        "CREATE TABLE KL_AKTUALIZACJA (ID MY_INT NOT NULL, WERSJA STR_SIZE_15, DATA_AKT MY_TIME,\n"
        "  OPIS_ZMIAN MY_BLOB, OPIS_BLAD MY_BLOB, CONSTRAINT PK_KL_AKTUALIZACJA PRIMARY KEY (ID));\n"
        "CREATE GENERATOR GEN_KL_AKTUALIZACJA_ID;\n"
        "CREATE TABLE T (ID INTEGER, NAZWA VARCHAR(40));\n"
        "GRANT ALL ON KL_AKTUALIZACJA TO KELM;\n"
        "GRANT ALL ON T TO KELM;\n");
}

// Without the version table.
inline QString bazaBezWersji(const testenv::TempFolder &folder)
{
    static const QString wzor = testenv::templateFromScript(QStringLiteral("schemaupdate-bez-wersji"), skryptPodstawowy());
    return testenv::copyDatabase(wzor, folder, QStringLiteral("firma.fdb"));
}

// With KL_PARAMETRY and its row 0 at `wersja` (a null QVariant writes NULL; `bezWiersza`
// leaves the table empty).
inline QString baza(const testenv::TempFolder &folder, const QVariant &wersja, bool bezWiersza = false)
{
    static const QString wzor = testenv::templateFromScript(
        QStringLiteral("schemaupdate-z-wersja"),
        skryptPodstawowy()
            + QStringLiteral("CREATE TABLE KL_PARAMETRY (ID INTEGER NOT NULL PRIMARY KEY, WERSJA STR_SIZE_15);\n"
                             "GRANT ALL ON KL_PARAMETRY TO KELM;\n"));
    const QString sciezka = testenv::copyDatabase(wzor, folder, QStringLiteral("firma.fdb"));
    if (!bezWiersza) {
        testenv::Connection c(sciezka);
        fb::executeImmediate(c.db, c.tr, QStringLiteral("INSERT INTO KL_PARAMETRY (ID, WERSJA) VALUES (0, ?)"), {wersja});
        c.tr.commit();
    }
    return sciezka;
}

inline QString wersjaBazy(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0"));
    s.execQuery();
    return s.fieldByName(QStringLiteral("WERSJA")).asString();
}

// A folder of scripts, each written as UTF-8 with CR LF line ends as in the repository.
inline void zapiszSkrypt(const QString &folder, const QString &zasob, const QString &tekst)
{
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(zasob + QStringLiteral(".sql")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString t = tekst;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    f.write(t.toUtf8());
}

// Points the installation folder of the test's settings at `folder`, so the error log
// goes to folder/log/update.txt.
inline void ustawInstalacje(const QString &folder)
{
    sys::Registry r(sys::Root::CurrentUser);
    r.openKey(QStringLiteral("\\Software\\Kelm"), true);
    r.writeString(QStringLiteral("InstallPath"), folder);
}

} // namespace testy
