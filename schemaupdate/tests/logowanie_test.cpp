// The login's use of the engine on a new installation, with the scripts the program carries.

#include "baza.h"

#include "schemaupdate/cupdate.h"
#include "testing/installation.h"
#include "testing/responder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(Logowanie, NewCompanyDatabaseIsBroughtUpByTheCarriedScripts)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    testenv::Responder boxes;
    const QString program = QStringLiteral("4.1.17.05");
    // The steps after the creation version, from the history itself.
    int due = 0;
    for (const QString &w : CUpdate::wersjeHistorii())
        if (CUpdate::iWersjaNumer(w) > CUpdate::iWersjaNumer(QStringLiteral("4.1.12.02"))
            && CUpdate::iWersjaNumer(w) <= CUpdate::iWersjaNumer(program))
            ++due;
    int applied = 0;
    {
        CUpdate u(nullptr, QString(), inst.companyDb, program);
        ASSERT_EQ(u.iLiczbaAktualizacji, due);
        const QList<CUpdateNode *> kroki = u.krokiDoWykonania();
        // As far as the scripts exist: the run goes through them in order and stops at the
        // first step the program does not carry yet.
        int carried = 0;
        while (carried < kroki.size()
               && QFileInfo::exists(CUpdate::sPrefiksZasobow() + QLatin1Char('/') + kroki[carried]->sZasob))
            ++carried;
        EXPECT_EQ(u.iAktualizuj(QString()), due);
        applied = u.iWykonane();
        EXPECT_EQ(applied, carried) << u.sWynikiAktualizacji.toStdString();
        EXPECT_FALSE(u.sWynikiAktualizacji.contains(QStringLiteral("z błędami"))) << u.sWynikiAktualizacji.toStdString();
        EXPECT_FALSE(QFile::exists(inst.folder + QStringLiteral("/log/update.txt")));
        if (applied > 0) {
            EXPECT_EQ(testy::wersjaBazy(inst.companyDb), kroki[applied - 1]->sWersja);
        }
    }
    CUpdate po(nullptr, QString(), inst.companyDb, program);
    EXPECT_EQ(po.iLiczbaAktualizacji, due - applied);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
