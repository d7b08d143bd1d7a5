#pragma once
// Administration databases for the console's tests: one made by the real creation once per
// test binary, and a connection of the test's own to a database.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/tdmsql.h"

#include "testing/testenv.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace bazaadmin {

// An administration database made by the real creation, the built-in administrator's first
// password `haslo`; at the creation's version, or with bAktualna brought to the program's
// version by the real upgrade. Made once per test binary for each password and version; empty
// when the creation failed (the test has failed then).
inline QString szablon(const QString &haslo, bool bAktualna)
{
    static std::map<std::pair<QString, bool>, std::pair<std::unique_ptr<QTemporaryDir>, QString>> gotowe;
    auto &[folder, path] = gotowe[{haslo, bAktualna}];
    if (!path.isEmpty())
        return path;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    testenv::TempFolder settings;
    TdmSql *previous = dmSql;
    {
        TdmSql module;
        dmSql = &module;
        module.vUstawSciezkeInstalacji(folder->path());
        module.bPokazujKomunikaty = false;
        module.sHasloAdministratoraStartowe = haslo;
        const QString target = folder->filePath(QStringLiteral("admin.fdb"));
        if (module.bUtworzAdmin(true, QString(), QString(), target, QString())) {
            if (bAktualna) {
                const QString wersja = ::sWersjaBazyAdmin(*module.dbAdmin, *module.tsnTransakcja);
                const WynikAktualizacjiAdmin w = aktualizujBazeAdmin(*module.dbAdmin, *module.tsnTransakcja, wersja);
                EXPECT_FALSE(w.bPrzerwana) << qPrintable(w.sKomunikat());
            }
            module.vRozlaczAdmin();
            path = target;
        } else {
            ADD_FAILURE() << "administration database not created: " << qPrintable(module.sBladTworzenia);
        }
    }
    dmSql = previous;
    return path;
}

// A connection to the database at `path` as `user` (SYSDBA by default), in UTF-8; what it
// reads and writes is committed at once.
struct Baza {
    explicit Baza(const QString &path, const QString &user = QStringLiteral("SYSDBA"))
    {
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=") + user, QStringLiteral("lc_ctype=UTF8")});
        tr.setDefaultDatabase(&db);
        db.setDefaultTransaction(&tr);
        db.open();
    }
    ~Baza()
    {
        if (tr.inTransaction())
            tr.commit();
        db.close();
    }
    Baza(const Baza &) = delete;
    Baza &operator=(const Baza &) = delete;
    // The first column of the first row, null when there is none.
    QVariant value(const QString &sql)
    {
        fb::Sql q(&db, &tr);
        q.setSql(sql);
        q.execQuery();
        const QVariant v = q.eof() ? QVariant() : q.field(0).value();
        q.close();
        tr.commit();
        return v;
    }
    void exec(const QString &sql)
    {
        fb::executeImmediate(db, tr, sql);
        tr.commit();
    }
    fb::Database db;
    fb::Transaction tr;
};

} // namespace bazaadmin
