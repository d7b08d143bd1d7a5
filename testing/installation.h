#pragma once
// An installation for tests: the administration database and a company database made once
// per test binary by Administrator's non-interactive creation (the real creation scripts),
// copied into a test's temporary folder with a configuration file pointing at the copies.

#include <QString>

namespace testenv {

class TempFolder;

// The fiscal year of the template company database and the built-in administrator's
// first password in the template administration database.
constexpr int kInstallationYear = 2010;
QString installationAdminPassword();

struct Installation {
    QString folder;      // the install folder (holds config.kcf)
    QString configFile;  // folder + "/config.kcf"
    QString adminDb;     // path of the administration database
    QString companyDb;   // path of the company database (registered in AD_BAZY)
    QString nextYearDb = {}; // the next year's company database, where the installation has one
};

// The template, built on first use in this process; startData chooses the company
// database made with or without the start-data scripts. Throws std::runtime_error when the
// creation fails (its message names the import log).
const Installation &installationTemplate(bool startData = true);

// Copies the template's two databases into `folder` (admin.fdb, firma.fdb), writes its
// config.kcf and points the AD_BAZY row at the copy. With setInstallPath the current user's
// InstallPath (in the folder's own settings root) names the folder too.
Installation copyInstallation(const TempFolder &folder, bool startData = true, bool setInstallPath = true);

} // namespace testenv
