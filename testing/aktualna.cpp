#include "aktualna.h"

#include "dbfixture.h"
#include "installation.h"
#include "testenv.h"

#include "schemaupdate/cupdate.h"

#include <sys/codepage.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace testenv {

namespace {

// The installation template's company database brought through every upgrade step, in `katalog`.
QString uaktualnij(const QString &katalog)
{
    const QString plik = katalog + QStringLiteral("/aktualna.fdb");
    const QString plikBledow = katalog + QStringLiteral("/bledy.txt");
    copyDatabaseTo(installationTemplate(true).companyDb, plik);
    const auto w = schemaupdate::aktualizujBaze(plik, QString(), QString(), QString(), plikBledow);
    if (w.bBledy) {
        // The runner names the failed statement in its error file, not in the report.
        QFile bledy(plikBledow);
        const QString szczegoly = bledy.open(QIODevice::ReadOnly) ? sys::fromCp1250(bledy.readAll()) : QString();
        throw std::runtime_error(("the upgrade of the template failed: " + w.sRaport + "\n" + szczegoly).toStdString());
    }
    return plik;
}

} // namespace

QString bazaAktualna()
{
    static const QString sciezka = sharedTemplate(
        QStringLiteral("aktualna"), [](const QString &katalog) { return QStringList{uaktualnij(katalog)}; },
        [] {
            static QTemporaryDir katalog;
            return QStringList{uaktualnij(katalog.path())};
        }).value(0);
    return sciezka;
}

void podstawBazeAktualna(const QString &path)
{
    copyDatabaseTo(bazaAktualna(), path);
}

} // namespace testenv
