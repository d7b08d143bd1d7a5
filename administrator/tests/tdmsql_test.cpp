// The data module's start values and its small services.

#include "administrator/tdmsql.h"

#include "testing/installation.h"
#include "testing/testenv.h"

#include <sys/settings.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DataModule, InstallFolderComesFromTheUsersInstallPath)
{
    testenv::TempFolder folder;
    {
        TdmSql m; // no key at all: the current folder
        EXPECT_EQ(m.sSciezkaInstalacji, QDir::currentPath());
        EXPECT_EQ(m.sPlikKonfiguracji, QDir::currentPath() + QStringLiteral("/config.kcf"));
        EXPECT_EQ(m.sUzytkownik, QStringLiteral("ADMIN"));
        EXPECT_EQ(m.iRok, QDate::currentDate().year());
        EXPECT_FALSE(m.bZalogowany);
        EXPECT_FALSE(m.dbAdmin->connected());
        EXPECT_FALSE(m.dbBaza->connected());
        EXPECT_EQ(m.sZnacznikCzasu.size(), 15);
        EXPECT_EQ(m.sPlikLoguImportu(), m.sSciezkaInstalacji + QStringLiteral("/import") + m.sZnacznikCzasu + QStringLiteral(".txt"));
    }
    sys::Registry user(sys::Root::CurrentUser);
    ASSERT_TRUE(user.openKey(QStringLiteral("\\Software\\Kelm"), true));
    {
        TdmSql m; // the key without the value: an empty folder
        EXPECT_EQ(m.sSciezkaInstalacji, QString());
        EXPECT_EQ(m.sPlikKonfiguracji, QStringLiteral("/config.kcf"));
    }
    // A machine-wide value reaches a user who has none.
    sys::Registry machine(sys::Root::LocalMachine);
    ASSERT_TRUE(machine.openKey(QStringLiteral("\\Software\\Kelm"), true));
    machine.writeString(QStringLiteral("InstallPath"), folder.path());
    {
        TdmSql m;
        EXPECT_EQ(m.sSciezkaInstalacji, folder.path());
    }
    user.writeString(QStringLiteral("InstallPath"), QStringLiteral("/elsewhere"));
    TdmSql m;
    EXPECT_EQ(m.sSciezkaInstalacji, QStringLiteral("/elsewhere"));
}

TEST(DataModule, GeneratorValuesAreConsecutiveAndImportLogIsAppended)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, false);
    TdmSql m;
    m.vUstawSciezkeInstalacji(folder.path());
    m.dbBaza->setDatabaseName(inst.companyDb);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
    const qint64 a = m.sPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID")).toLongLong();
    const qint64 b = m.sPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID")).toLongLong();
    EXPECT_EQ(b, a + 1);
    EXPECT_GT(a, 100);
    EXPECT_ANY_THROW(m.sPobierzGenerator(QStringLiteral("GEN_X; DROP TABLE KL_KONTAKT")));
    m.vDopiszLogImportu(QStringLiteral("pierwsza"));
    m.vDopiszLogImportu(QStringLiteral("PONOWIENIE PRÓBY..."));
    QFile f(m.sPlikLoguImportu());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("pierwsza\r\nPONOWIENIE PR\xD3" "BY...\r\n"));
}

TEST(DataModule, ApplicationAccountConnectsToTheAdministrationDatabase)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    TdmSql m;
    QString error;
    ASSERT_TRUE(m.bPolaczAdmin(inst.adminDb, &error)) << error.toStdString();
    EXPECT_EQ(m.dbAdmin->param(QStringLiteral("user_name")), QStringLiteral("KELM"));
    m.queUzytkownicy->open();
    EXPECT_EQ(m.queUzytkownicy->recordCount(), 1);
    EXPECT_EQ(m.queUzytkownicy->fieldByName(QStringLiteral("LOGIN")).value().toString(), QStringLiteral("ADMIN"));
    m.queBazy->open();
    EXPECT_EQ(m.queBazy->fieldByName(QStringLiteral("SCIEZKA")).value().toString(), inst.companyDb);
    // The console's update objects write through the application account too.
    m.queParametry->open();
    m.queParametry->edit();
    m.queParametry->fieldByName(QStringLiteral("WARTOSC")).setValue(QStringLiteral("e:\\raporty"));
    m.queParametry->post();
    m.tsnTransakcja->commitRetaining();
    m.vRozlaczAdmin();
    EXPECT_FALSE(m.dbAdmin->connected());
    EXPECT_FALSE(m.bPolaczAdmin(folder.file(QStringLiteral("none.fdb")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
