/*
 * Runs the installation script to make a demo installation with two company databases, then gives
 * a test a copy of its own. zbuduj flattens the result into five paths, the form
 * testenv::sharedTemplate hands on, and szablon turns them back into an Installation by position.
 * kopia copies the three databases, then rewrites what still names the template: the
 * configuration, the register's path columns, the user's settings and the bank's payment folder. A
 * failed script or a missing database is thrown as std::runtime_error.
 */
#include "testing/demo.h"

#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include "administrator/konfiguracja.h"

#include <fb/client.h>
#include <sys/settings.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace demo {

namespace {

const QString kFolderInstalacji = QStringLiteral("instalacja");

// The script's run as scripts/demo.sh runs it, with the demo's defaults for the test's year.
testenv::Installation zrobInstalacje(const QString &folder)
{
    const QString inst = folder + QLatin1Char('/') + kFolderInstalacji;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELM_BUILD_DIR"), QDir(testenv::binaryFolder() + QStringLiteral("/..")).absolutePath());
    env.insert(QStringLiteral("KELM_DEMO_YEAR"), QString::number(kRok));
    env.insert(QStringLiteral("KELM_DEMO_USER"), uzytkownik());
    env.insert(QStringLiteral("KELM_ADMIN_PASSWORD"), hasloAdmina());
    env.insert(QStringLiteral("KELM_USER_PASSWORD"), hasloUzytkownika());
    env.insert(QStringLiteral("KELM_SYSDBA_PASSWORD"), QStringLiteral("masterkey"));
    // The settings files lie inside the installation, so kopia can read them back from the
    // template's folder later.
    env.insert(QStringLiteral("KELM_SETTINGS_USER"), inst + QStringLiteral("/settings/user.ini"));
    env.insert(QStringLiteral("KELM_SETTINGS_MACHINE"), inst + QStringLiteral("/settings/machine.ini"));
    QProcess skrypt;
    skrypt.setProcessEnvironment(env);
    skrypt.setProcessChannelMode(QProcess::MergedChannels);
    skrypt.start(QStringLiteral("bash"), {QStringLiteral(KELM_ZRODLA "/scripts/demo-instalacja.sh"), inst});
    // Ten minutes at most. A timeout, a crash and a non-zero exit code are three separate cases,
    // and the merged channels put the script's error output into the message too.
    if (!skrypt.waitForFinished(600000) || skrypt.exitStatus() != QProcess::NormalExit || skrypt.exitCode() != 0)
        throw std::runtime_error(("the demo installation: scripts/demo-instalacja.sh failed:\n" + skrypt.readAll()).toStdString());
    testenv::Installation w;
    w.folder = inst;
    w.configFile = inst + QStringLiteral("/config.kcf");
    w.adminDb = inst + QStringLiteral("/admin.fdb");
    // With kRok 2026 these are firma2026.fdb and firma2027.fdb, names the script has to agree
    // with.
    w.companyDb = inst + QStringLiteral("/firma%1.fdb").arg(kRok);
    w.nextYearDb = inst + QStringLiteral("/firma%1.fdb").arg(kRok + 1);
    // An exit code of 0 does not prove that the files have the names expected here, so each is
    // looked for before the template is accepted.
    for (const QString &plik : {w.configFile, w.adminDb, w.companyDb, w.nextYearDb})
        if (!QFile::exists(plik))
            throw std::runtime_error(("the demo installation lacks " + plik).toStdString());
    return w;
}

// The order of this list is a contract with szablon, which reads it by index; change both
// together.
QStringList zbuduj(const QString &folder)
{
    const testenv::Installation i = zrobInstalacje(folder);
    return {i.folder, i.configFile, i.adminDb, i.companyDb, i.nextYearDb};
}

} // namespace

const testenv::Installation &szablon()
{
    // The initialiser runs once per process. If it throws, the static stays unset and the next
    // call runs it again.
    static const testenv::Installation s = [] {
        // The folder in the second function is static so that it outlives the call: its files are
        // the template and must stay until the process ends.
        const QStringList l = testenv::sharedTemplate(QStringLiteral("demo"), zbuduj, [] {
            // Short paths: the register keeps a company database's path in 60 characters.
            static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kelmd-XXXXXX"));
            return zbuduj(root.path());
        });
        // Checked before the indexing below, since a short or empty list would be read past its
        // end.
        if (l.size() != 5)
            throw std::runtime_error("the demo template names no databases");
        testenv::Installation w{l[0], l[1], l[2], l[3]};
        w.nextYearDb = l[4];
        return w;
    }();
    return s;
}

testenv::Installation kopia(const testenv::TempFolder &folder)
{
    // The template is read and never written here, because later copies start from the same files.
    const testenv::Installation &t = szablon();
    testenv::Installation inst;
    inst.folder = folder.path();
    inst.configFile = folder.file(QStringLiteral("config.kcf"));
    inst.adminDb = testenv::copyDatabase(t.adminDb, folder, QStringLiteral("admin.fdb"));
    inst.companyDb = testenv::copyDatabase(t.companyDb, folder, QStringLiteral("firma%1.fdb").arg(kRok));
    inst.nextYearDb = testenv::copyDatabase(t.nextYearDb, folder, QStringLiteral("firma%1.fdb").arg(kRok + 1));
    RekordKonfiguracji rekord;
    QString blad;
    // The record is loaded from the template and saved under the new name, so settings other than
    // the two replaced below carry over unchanged.
    if (!bWczytajKonfiguracje(t.configFile, &rekord, &blad))
        throw std::runtime_error(blad.toStdString());
    rekord.sBazaAdmin = inst.adminDb;
    rekord.sFirebird = fb::Client::systemEngineFolder();
    if (!bZapiszKonfiguracje(inst.configFile, rekord, &blad))
        throw std::runtime_error(blad.toStdString());
    // The register names the copies wherever it named the template's files.
    for (const auto &[stara, nowa] : {std::pair{t.companyDb, inst.companyDb}, std::pair{t.nextYearDb, inst.nextYearDb}})
        for (const char *kolumna : {"SCIEZKA", "SCIEZKA_POP", "SCIEZKA_NAST"})
            testenv::runStatement(inst.adminDb, QStringLiteral("UPDATE AD_BAZY SET %1 = ? WHERE %1 = ?").arg(QLatin1String(kolumna)),
                                  {nowa, stara});
    sys::Registry reg(sys::Root::CurrentUser);
    if (!reg.openKey(QStringLiteral("\\Software\\Kelm"), true))
        throw std::runtime_error("cannot open the user's settings key");
    reg.writeString(QStringLiteral("InstallPath"), inst.folder);
    // The databases the demo's user settings have the programs start in, as the script left them.
    QFile ustawienia(t.folder + QStringLiteral("/settings/user.ini"));
    // A settings file that does not open is passed over without an error, and the copy then gets
    // no starting databases.
    if (ustawienia.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The line "Baza=text:Firma 2026" gives the name Baza and the value "Firma 2026". Lines
        // with other names or another type prefix do not match and are ignored.
        static const QRegularExpression wpis(QStringLiteral("^(Baza|Baza_XQ)=text:(.*)$"));
        while (!ustawienia.atEnd()) {
            const QRegularExpressionMatch m = wpis.match(QString::fromUtf8(ustawienia.readLine()).trimmed());
            if (m.hasMatch())
                reg.writeString(m.captured(1), m.captured(2));
        }
    }
    // The machine-wide texts the demo's installation sets.
    QFile maszyna(t.folder + QStringLiteral("/settings/machine.ini"));
    if (maszyna.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression wpis(QStringLiteral("^(AneksMiejsce)=text:(.*)$"));
        sys::Registry m(sys::Root::LocalMachine);
        // The key is opened inside the file check, so without the template's machine.ini the
        // machine's settings are not touched.
        if (!m.openKey(QStringLiteral("\\Software\\Kelm"), true))
            throw std::runtime_error("cannot open the machine's settings key");
        while (!maszyna.atEnd()) {
            const QRegularExpressionMatch w = wpis.match(QString::fromUtf8(maszyna.readLine()).trimmed());
            if (w.hasMatch())
                m.writeString(w.captured(1), w.captured(2));
        }
    }
    // The company bank writes its payment files into the copy's own folder, as the script gave the
    // template's (the bank keeps the path in 60 characters).
    const QString przelewy = folder.file(QStringLiteral("przelewy"));
    // A path of 60 characters is still written; at 61 neither the folder nor the update is made
    // and the rows stay as copied. Banks without a payment folder keep their NULL.
    if (przelewy.size() <= 60 && QDir().mkpath(przelewy))
        testenv::runStatement(inst.companyDb, QStringLiteral("UPDATE KL_BANKI SET SCIEZKA_PRZELEWOW = ? WHERE SCIEZKA_PRZELEWOW IS NOT NULL"),
                              {przelewy});
    return inst;
}

} // namespace demo
