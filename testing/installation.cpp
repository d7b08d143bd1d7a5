/*
 * Builds an installation template once per startData value and gives tests copies of it.
 * installationTemplate() looks in its static map first; on a miss it passes sharedTemplate() two
 * callbacks, which both run createInstallation() and return the paths as a list of strings.
 * copyInstallation() takes the databases from that template, writes a fresh configuration and
 * corrects the registered path, so a test works on its own files.
 */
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

// createInstallation() sets this password and the ledger fixture logs in with it, so both have to
// take it from here.
QString installationAdminPassword()
{
    return QStringLiteral("Admin-test-1");
}

namespace {

// Administrator's creation into `folder`.
Installation createInstallation(const QString &folder, bool startData)
{
    // The creation reads and may copy settings: keep them inside a folder of their own.
    TempFolder settings;
    Installation inst;
    inst.folder = folder;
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
    // The paths come from the creation's own report, so the file names it picks need not be known
    // here.
    inst.configFile = wynik.sPlikKonfiguracji;
    inst.adminDb = wynik.sBazaAdmin;
    inst.companyDb = wynik.sBazaFirmy;
    return inst;
}

// The order is a contract with installationTemplate(), which reads the list back by position.
// nextYearDb is not carried.
QStringList lines(const Installation &inst)
{
    return {inst.folder, inst.configFile, inst.adminDb, inst.companyDb};
}

} // namespace

const Installation &installationTemplate(bool startData)
{
    // An entry is added only after success, so a call that threw leaves the next one to try again.
    static QMap<bool, Installation> made;
    auto it = made.find(startData);
    if (it != made.end())
        return it.value();
    const QString name = startData ? QStringLiteral("s") : QStringLiteral("e");
    const QStringList l = sharedTemplate(
        name, [&](const QString &folder) { return lines(createInstallation(folder, startData)); },
        [&] {
            // Short paths: the registered database's path column holds 60 characters.
            static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kelm-XXXXXX"));
            return lines(createInstallation(root.filePath(name), startData));
        });
    // Guards the indexing l[0] to l[3] below.
    if (l.size() != 4)
        throw std::runtime_error("template installation: the shared template names no databases");
    return made.insert(startData, Installation{l[0], l[1], l[2], l[3]}).value();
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
        // The row is found by the template's path, so t.companyDb must be the very text the
        // creation registered. The block destroys the connection before the caller gets the copy.
        Connection c(inst.adminDb);
        fb::Sql sql(&c.db, &c.tr);
        sql.setSql(QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = :SCIEZKA WHERE SCIEZKA = :STARA"));
        sql.paramByName(QStringLiteral("SCIEZKA")).setValue(inst.companyDb);
        sql.paramByName(QStringLiteral("STARA")).setValue(t.companyDb);
        sql.execQuery();
        sql.close();
        c.tr.commit();
    }
    // Done last, so InstallPath is not set to a folder whose copying or configuration threw.
    if (setInstallPath) {
        sys::Registry reg(sys::Root::CurrentUser);
        if (!reg.openKey(QStringLiteral("\\Software\\Kelm"), true))
            throw std::runtime_error("cannot open the user's settings key");
        reg.writeString(QStringLiteral("InstallPath"), inst.folder);
    }
    return inst;
}

} // namespace testenv
