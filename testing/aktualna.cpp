#include "aktualna.h"

#include "dbfixture.h"
#include "installation.h"

#include "schemaupdate/cupdate.h"

#include <sys/codepage.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace testenv {

QString bazaAktualna()
{
    static QTemporaryDir katalog;
    static const QString sciezka = [] {
        const QString plik = katalog.filePath(QStringLiteral("aktualna.fdb"));
        copyDatabaseTo(installationTemplate(true).companyDb, plik);
        const auto w = schemaupdate::aktualizujBaze(plik, QString(), QString(), QString(),
                                                     katalog.filePath(QStringLiteral("bledy.txt")));
        if (w.bBledy) {
            // The runner names the failed statement in its error file, not in the report.
            QFile bledy(katalog.filePath(QStringLiteral("bledy.txt")));
            const QString szczegoly = bledy.open(QIODevice::ReadOnly) ? sys::fromCp1250(bledy.readAll()) : QString();
            throw std::runtime_error(("the upgrade of the template failed: " + w.sRaport + "\n" + szczegoly).toStdString());
        }
        return plik;
    }();
    return sciezka;
}

void podstawBazeAktualna(const QString &path)
{
    copyDatabaseTo(bazaAktualna(), path);
}

} // namespace testenv
