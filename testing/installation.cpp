#include "testing/installation.h"
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include "administrator/instalacja.h"
#include "administrator/konfiguracja.h"

#include <fb/client.h>
#include <fb/sql.h>
#include <sys/settings.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <stdexcept>

namespace testenv {

QString installationAdminPassword()
{
    return QStringLiteral("Admin-test-1");
}

const Installation &installationTemplate(bool startData)
{
    // Short paths: the registered database's path column holds 60 characters.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kelm-XXXXXX"));
    static QMap<bool, Installation> made;
    auto it = made.find(startData);
    if (it != made.end())
        return it.value();
    // The creation reads and may copy settings: keep them inside a folder of their own.
    TempFolder settings;
    Installation inst;
    inst.folder = root.filePath(startData ? QStringLiteral("s") : QStringLiteral("e"));
    OpcjeInstalacji opcje;
    opcje.iRok = kInstallationYear;
    opcje.bDaneStartowe = startData;
    opcje.sHasloAdministratora = installationAdminPassword();
    opcje.bZastap = true;
    // The administration database stays at its creation version, where the console's
    // first-login upgrade starts from.
    opcje.bAktualizujBazeAdmin = false;
    QString blad;
    WynikInstalacji wynik;
    if (!utworzInstalacje(inst.folder, opcje, &blad, &wynik))
        throw std::runtime_error(("template installation: " + blad).toStdString());
    inst.configFile = wynik.sPlikKonfiguracji;
    inst.adminDb = wynik.sBazaAdmin;
    inst.companyDb = wynik.sBazaFirmy;
    return made.insert(startData, inst).value();
}

Installation copyInstallation(const TempFolder &folder, bool startData, bool setInstallPath)
{
    const Installation &t = installationTemplate(startData);
    Installation inst;
    inst.folder = folder.path();
    inst.configFile = folder.file(QStringLiteral("config.kcf"));
    inst.adminDb = copyDatabase(t.adminDb, folder, QStringLiteral("admin.fdb"));
    inst.companyDb = copyDatabase(t.companyDb, folder, QStringLiteral("firma.fdb"));
    RekordKonfiguracji rekord;
    rekord.sArchiwum = QStringLiteral("Archiwum");
    rekord.sFirebird = fb::Client::systemEngineFolder();
    rekord.sBazaAdmin = inst.adminDb;
    QString blad;
    if (!bZapiszKonfiguracje(inst.configFile, rekord, &blad))
        throw std::runtime_error(blad.toStdString());
    {
        Connection c(inst.adminDb);
        fb::Sql sql(&c.db, &c.tr);
        sql.setSql(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = :SCIEZKA WHERE SCIEZKA = :STARA"));
        sql.paramByName(QStringLiteral("SCIEZKA")).setValue(inst.companyDb);
        sql.paramByName(QStringLiteral("STARA")).setValue(t.companyDb);
        sql.execQuery();
        sql.close();
        c.tr.commit();
    }
    if (setInstallPath) {
        sys::Registry reg(sys::Root::CurrentUser);
        if (!reg.openKey(QStringLiteral("\\Software\\Kelm"), true))
            throw std::runtime_error("cannot open the user's settings key");
        reg.writeString(QStringLiteral("InstallPath"), inst.folder);
    }
    return inst;
}

} // namespace testenv
