// An installation made with Administrator's windows alone, from an empty folder, is one JV
// opens, logs in to and backs up.
#include "shell/tfrmwelcome.h"
#include "jv/tmainform.h"

#include "administrator/tdmsql.h"
#include "administrator/tfrmbaza.h"
#include "administrator/tfrmloguj.h"
#include "administrator/tfrmmain.h"
#include "administrator/tfrmsukces.h"
#include "administrator/tfrmwelcome.h"
#include "administrator/tfrmwizardpage.h"

#include "testing/responder.h"
#include "testing/testenv.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <fb/sql.h>
#include <sys/installation.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kHasloAdmina = QStringLiteral("Pierwsze-1a");
const QString kHasloSerwera = QStringLiteral("serwer-1");

// Administrator's first run, as a person does it: the missing configuration, the wizard's
// pages, the success page and the first login.
void zrobInstalacjeOknami(const QString &install)
{
    TdmSql module;
    dmSql = &module;
    module.vUstawSciezkeInstalacji(install);
    module.sHasloAdministratoraStartowe.clear();
    {
        auto main = std::make_unique<TfrmMain>(nullptr, TfrmMain::Start::WindowOnly);
        main->show();
        {
            testenv::Responder boxes;
            boxes.answer(testenv::Button::Yes);
            main->actBrakConfigExecute();
        }
        ASSERT_NE(frmWelcome, nullptr);
        frmWelcome->btnDalej->click();
        ASSERT_NE(frmBaza, nullptr);
        frmBaza->edtHaslo->setText(kHasloSerwera);
        frmBaza->edtHasloAdmina->setText(kHasloAdmina);
        frmBaza->edtHasloAdminaPowtorz->setText(kHasloAdmina);
        {
            testenv::Responder boxes;
            frmBaza->btnDalej->click();
            ASSERT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
        }
        ASSERT_NE(frmSukces, nullptr);
        auto login = testenv::whenDialogShown(QStringLiteral("frmLoguj"), [](QDialog *d) {
            auto *w = static_cast<TfrmLoguj *>(d);
            w->edtHaslo->setText(kHasloAdmina);
            QTest::keyClick(w->edtHaslo, Qt::Key_Return);
        });
        {
            testenv::Responder boxes;
            frmSukces->btnKoniec->click();
        }
        EXPECT_TRUE(login.fired());
        EXPECT_TRUE(module.bZalogowany);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<WizardPage *>(w))
            delete w;
    module.vRozlaczAdmin();
    dmSql = nullptr;
}

TEST(WizardInstallation, JvLogsInAndBacksUp)
{
    qunsetenv("KELM_ADMIN_PASSWORD");
    qunsetenv("KELM_SYSDBA_PASSWORD");
    testenv::TempFolder folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    const QString install = folder.file(QStringLiteral("Księgi"));
    zrobInstalacjeOknami(install);
    if (HasFatalFailure())
        return;

    // JV finds the installation through the settings the wizard wrote.
    testenv::Responder boxes;
    boxes.setFallback(testenv::Button::No);
    boxes.allowUnusedAnswers();
    auto okno = std::make_unique<jv::TMainForm>();
    ASSERT_FALSE(okno->bZakonczony()) << qPrintable(boxes.texts().join('|'));
    okno->show();
    ASSERT_NE(shell::frmWelcome, nullptr) << qPrintable(boxes.texts().join('|'));
    // The new company database is older than the program: the first login asks the database
    // administrator's password, backs the database up and upgrades it.
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        auto *okno = static_cast<TfrmHasloSysdba *>(d);
        okno->edtHaslo->setText(kHasloSerwera);
        okno->actOkExecute();
    });
    shell::TfrmWelcome *w = shell::frmWelcome;
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(QStringLiteral("ADMIN")));
    w->edtHaslo->setText(kHasloAdmina);
    w->dtpData->setDate(QDate::currentDate());
    w->btnLogujClick();
    for (int i = 0; i < 100 && okno->iStanLogowania == 1000; ++i)
        QApplication::processEvents();
    ASSERT_NE(dmMain, nullptr) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(dmMain->sPlikBazy, QDir(install).filePath(QStringLiteral("firma%1.fdb").arg(QDate::currentDate().year())));

    EXPECT_TRUE(haslo.fired());

    // A backup from the session, with the database administrator's password the wizard kept.
    EXPECT_EQ(sys::sysdbaPassword(), kHasloSerwera);
    const int przed = boxes.count();
    EXPECT_EQ(dmMain->iUtworzKopieBazyDanych(true, sys::sysdbaPassword()), 1)
        << qPrintable(boxes.texts().mid(przed).join('|'));
    {
        fb::Database db;
        db.setDatabaseName(QDir(install).filePath(QStringLiteral("admin.gdb")));
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1250")});
        db.open();
        fb::Transaction tr(&db);
        fb::Sql sql(&db, &tr);
        sql.setSql(QStringLiteral("SELECT SCIEZKA FROM AD_BACKUP ORDER BY ID"));
        sql.execQuery();
        QStringList kopie;
        for (; !sql.eof(); sql.next())
            kopie << sql.field(0).asString();
        sql.close();
        // The one before the upgrade and the one from the session, both files on disk.
        ASSERT_EQ(kopie.size(), 2) << qPrintable(kopie.join('|'));
        for (const QString &kopia : kopie)
            EXPECT_GT(QFileInfo(kopia).size(), 0) << qPrintable(kopia);
        tr.commit();
    }

    okno->bBrakPolaczenia = true;
    okno->close();
    okno.reset();
    QApplication::processEvents();
}

} // namespace
