// The program ended by SIGTERM or SIGINT: it closes its session as a logout does and quits.
// The test binary starts itself again as the program with the hidden flag below; the hook
// notices it before main, logs in, leaves work unsaved and runs the event loop until the
// signal comes, then reports what it left behind.
#include "program.h"

#include <corelib/cdane.h>
#include <fb/error.h>
#include <fb/sql.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include "testing/fbserver.h"
#include "administrator/konfiguracja.h"
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <cstdio>
#include <cstdlib>

namespace {

const char kFlaga[] = "--kelm-jv-signalled-program";

void powiedz(const QByteArray &tekst)
{
    std::printf("%s\n", tekst.constData());
    std::fflush(stdout);
}

QVariant wartosc(const QString &baza, const QString &sql)
{
    // A database on the test's server takes the administrator's password the test handed on.
    testenv::Connection c(baza, QStringLiteral("SYSDBA"),
                          baza.contains(QLatin1Char(':')) ? qEnvironmentVariable("KELM_SYSDBA_PASSWORD") : QString());
    fb::Sql s(&c.db, &c.tr);
    s.setSql(sql);
    s.execQuery();
    const QVariant v = s.field(0).value();
    s.close();
    c.tr.commit();
    return v;
}

enum class Chwila { Okno, Modalne, HasloAdministratora };

// The program on the installation the test made (its settings come through the environment).
// Modalne: the signal comes while a modal window runs its own loop over the main window;
// HasloAdministratora: while the login's upgrade asks for the database administrator's password.
int program(Chwila chwila, const QString &firma)
{
    testenv::prepareProcess();
    int argc = 1;
    char nazwa[] = "JV";
    char *argv[] = {nazwa, nullptr};
    QApplication app(argc, argv);
    // As the program's main does, before the first connection.
    jv::TMainForm::vKoniecNaSygnal();
    try {
        testenv::Responder boxes;
        boxes.setFallback(testenv::Button::No);
        boxes.allowUnusedAnswers();
        auto okno = std::make_unique<jv::TMainForm>();
        if (!shell::frmWelcome) {
            powiedz("error=no login window");
            return 3;
        }
        shell::TfrmWelcome *w = shell::frmWelcome;
        bool bHasloPokazane = false;
        std::optional<testenv::DialogHandler> haslo;
        if (chwila == Chwila::HasloAdministratora)
            haslo.emplace(testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&bHasloPokazane](QDialog *) {
                bHasloPokazane = true;
                powiedz("ready");
            }));
        w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(QStringLiteral("ADMIN")));
        w->edtHaslo->setText(testenv::installationAdminPassword());
        w->dtpData->setDate(program::dataPracy());
        if (chwila == Chwila::HasloAdministratora) {
            // As in the program: the login and its dialog run inside the main loop.
            QTimer::singleShot(0, w, [w] { w->btnLogujClick(); });
        } else {
            w->btnLogujClick();
            for (int i = 0; i < 100 && okno->iStanLogowania == 1000; ++i)
                QApplication::processEvents();
        }
        if (chwila != Chwila::HasloAdministratora && (!okno->dane || !dmMain)) {
            powiedz("error=no session: " + boxes.texts().join(QLatin1Char('|')).toUtf8());
            return 3;
        }
        // Work the session has not saved.
        if (chwila != Chwila::HasloAdministratora)
            fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("INSERT INTO T_SYGNAL VALUES (1)"));
        if (chwila == Chwila::Modalne) {
            QTimer::singleShot(0, okno.get(), [&okno] {
                QDialog modalneOkno(okno.get());
                QTimer::singleShot(0, [] { powiedz("ready"); });
                modalneOkno.exec();
                powiedz("modal=closed");
            });
        } else if (chwila == Chwila::Okno) {
            powiedz("ready");
        }
        QApplication::exec();
        if (chwila == Chwila::HasloAdministratora)
            powiedz(QByteArray("dialog=") + (bHasloPokazane ? "shown" : "never"));
        // What the signal left, before anything else tears down.
        powiedz(QByteArray("session=") + (okno->dane ? "open" : "closed"));
        powiedz(QByteArray("dataModule=") + (dmMain ? "alive" : "gone"));
        okno.reset();
        powiedz("rows=" + wartosc(firma, QStringLiteral("SELECT COUNT(*) FROM T_SYGNAL")).toString().toUtf8());
        powiedz("otherConnections="
                + wartosc(firma, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE "
                                                "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"))
                      .toString()
                      .toUtf8());
        return 0;
    } catch (const std::exception &e) {
        powiedz("error=" + fb::errorText(e).toUtf8());
        return 3;
    }
}

struct Hak {
    Hak()
    {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QList<QByteArray> args = f.readAll().split('\0');
        const qsizetype at = args.indexOf(QByteArray(kFlaga));
        if (at < 0)
            return;
        if (at + 2 >= args.size())
            std::_Exit(2);
        const Chwila chwila = args[at + 1] == "modal" ? Chwila::Modalne
                              : args[at + 1].startsWith("sysdba") ? Chwila::HasloAdministratora
                                                         : Chwila::Okno;
        const int rc = program(chwila, QString::fromLocal8Bit(args[at + 2]));
        std::fflush(stdout);
        std::_Exit(rc);
    }
} hak;

TEST(Zakonczenie, ATerminationSignalClosesTheSessionAsALogoutAndEndsTheProgram)
{
    struct Przypadek {
        const char *nazwa;
        int sygnal;
        const char *chwila;
    };
    const Przypadek przypadki[] = {
        {"SIGTERM in the main window", SIGTERM, "plain"},
        {"SIGINT while a modal window is open", SIGINT, "modal"},
        {"SIGTERM while the login asks for the database administrator's password", SIGTERM, "sysdba"},
        {"SIGTERM while the login on a server asks for the database administrator's password", SIGTERM, "sysdba-server"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The installation, its settings and the lock folder reach the program through the
        // environment it inherits.
        const bool bHaslo = QLatin1String(c.chwila).startsWith(QLatin1String("sysdba"));
        const bool bSerwer = QLatin1String(c.chwila) == QLatin1String("sysdba-server");
        testenv::FirebirdServer *serwer = nullptr;
        if (bSerwer) {
            serwer = testenv::loopbackServer();
            if (!serwer)
                continue;
        }
        // An older company database: the login upgrades it and asks for the password first.
        program::Program instalacja(!bHaslo);
        QString firma = instalacja.inst.companyDb;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        if (serwer) {
            const QString plik = serwer->localPath(QStringLiteral("sygnal.fdb"));
            QFile::remove(plik);
            ASSERT_TRUE(QFile::copy(firma, plik));
            QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
            firma = serwer->databaseName(QStringLiteral("sygnal.fdb"));
            instalacja.admin(QStringLiteral("UPDATE AD_BAZY SET SIECIOWA = 1, HOST = ?, SCIEZKA = ? WHERE ID = ?"),
                             {serwer->host(), plik, instalacja.bazaId()});
            srodowisko.insert(QStringLiteral("KELM_APP_PASSWORD"), serwer->appPassword());
            srodowisko.insert(QStringLiteral("KELM_SYSDBA_PASSWORD"), serwer->sysdbaPassword());
            // The administration database on the server too, as an office has it.
            const QString admin = serwer->localPath(QStringLiteral("sygnal-admin.fdb"));
            QFile::remove(admin);
            ASSERT_TRUE(QFile::copy(instalacja.inst.adminDb, admin));
            QFile::setPermissions(admin, QFile::ReadOwner | QFile::WriteOwner);
            RekordKonfiguracji rekord;
            rekord.sHost = serwer->host();
            rekord.sBazaAdmin = admin;
            rekord.bSieciowa = 1;
            ASSERT_TRUE(bZapiszKonfiguracje(instalacja.inst.configFile, rekord));
        }
        {
            testenv::Connection c(firma, QStringLiteral("SYSDBA"), serwer ? serwer->sysdbaPassword() : QString());
            testenv::runScript(c.db, QStringLiteral("CREATE TABLE T_SYGNAL (ID INTEGER);\n"
                                                    "GRANT ALL ON T_SYGNAL TO KELM;\n"));
        }
        QProcess p;
        p.setProcessEnvironment(srodowisko);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFlaga), QString::fromLatin1(c.chwila), firma});
        QStringList linie;
        auto czytaj = [&] {
            while (p.canReadLine())
                linie << QString::fromUtf8(p.readLine()).trimmed();
        };
        while (!linie.contains(QStringLiteral("ready")) && p.waitForReadyRead(120000))
            czytaj();
        ASSERT_TRUE(linie.contains(QStringLiteral("ready"))) << linie.join(QLatin1Char('\n')).toStdString();

        // A program already gone has no process id, and kill(0) would end the whole process group.
        ASSERT_GT(p.processId(), 0) << "the program ended before the signal";
        ::kill(pid_t(p.processId()), c.sygnal);
        const bool skonczyl = p.waitForFinished(120000);
        if (!skonczyl)
            p.kill();
        ASSERT_TRUE(skonczyl) << "the program ignored the signal";
        czytaj();
        linie << QString::fromUtf8(p.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const std::string wyjscie = linie.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by the signal instead of ending\n" << wyjscie;
        EXPECT_EQ(p.exitCode(), 0) << wyjscie;
        if (QLatin1String(c.chwila) == QLatin1String("modal")) {
            EXPECT_TRUE(linie.contains(QStringLiteral("modal=closed"))) << wyjscie;
        }
        if (bHaslo) {
            EXPECT_TRUE(linie.contains(QStringLiteral("dialog=shown"))) << wyjscie;
        }
        EXPECT_TRUE(linie.contains(QStringLiteral("session=closed"))) << wyjscie;
        EXPECT_TRUE(linie.contains(QStringLiteral("dataModule=gone"))) << wyjscie;
        // The unsaved work was rolled back and no connection stays; a fresh connection after
        // the signal shows the engine was kept up for the session's end.
        EXPECT_TRUE(linie.contains(QStringLiteral("rows=0"))) << wyjscie;
        EXPECT_TRUE(linie.contains(QStringLiteral("otherConnections=0"))) << wyjscie;
    }
}

} // namespace
