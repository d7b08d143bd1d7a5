// XQ's login: the databases it offers, a wrong password, what a login remembers, the upgrade
// of an older company database after its backup, and the libraries loaded and freed in XQ's
// order with its gauge.

#include "program.h"

#include "testing/demo.h"

#include "xq/tmainform.h"

#include "shell/ustawienia.h"

#include <corelib/cdane.h>
#include <corelib/session/tfrmhaslosysdba.h>
#include <sys/settings.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testenv::Icon;

TEST(Login, OffersTheDatabasesByNameDescendingAndRemembersXQsOwnValues)
{
    program::Program p;
    const QString firma = p.adminWartosc(QStringLiteral("SELECT NAZWA FROM AD_BAZY")).toString();
    for (const char *nazwa : {"AAA Archiwum", "ZZZ Próba"})
        p.admin(QStringLiteral("INSERT INTO AD_BAZY (ID, NAZWA, SCIEZKA, ROK, AKTYWNY, SIECIOWA, HOST, DODAL, DATA_DODANIA) "
                               "VALUES (GEN_ID(GEN_AD_BAZY_ID, 1), ?, '/brak/x.fdb', 2009, 1, 0, NULL, 'ADMIN', "
                               "CURRENT_TIMESTAMP)"),
                {QString::fromUtf8(nazwa)});
    p.dodajUzytkownika(QStringLiteral("MAGAZYN"), QStringLiteral("Haslo-1"));
    {
        // JV's last database is not XQ's.
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKey(shell::kKluczKelm, true));
        r.writeString(QStringLiteral("Baza"), QStringLiteral("AAA Archiwum"));
    }
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    QStringList bazy;
    for (int i = 0; i < shell::frmWelcome->cmbBaza->count(); ++i)
        bazy << shell::frmWelcome->cmbBaza->itemText(i);
    QStringList malejaco = bazy;
    std::sort(malejaco.begin(), malejaco.end(), std::greater<>());
    EXPECT_EQ(bazy.size(), 3) << "an unknown user lists every active database";
    EXPECT_EQ(bazy, malejaco);
    EXPECT_EQ(bazy.front(), QStringLiteral("ZZZ Próba"));

    shell::frmWelcome->cmbBaza->setCurrentIndex(shell::frmWelcome->cmbBaza->findText(firma));
    p.zaloguj(QStringLiteral("MAGAZYN"), QStringLiteral("Haslo-1"), QDate(testenv::kInstallationYear, 4, 9));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    {
        sys::Registry r(sys::Root::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly(shell::kKluczKelm));
        EXPECT_EQ(r.readString(QStringLiteral("Uzytkownik")), QStringLiteral("MAGAZYN"));
        EXPECT_EQ(r.readString(QStringLiteral("Baza_XQ")), firma);
        EXPECT_EQ(r.readString(QStringLiteral("Baza")), QStringLiteral("AAA Archiwum")) << "JV's value is left alone";
        r.closeKey();
        ASSERT_TRUE(r.openKeyReadOnly(xq::kKluczXQ)) << "the login makes XQ's key";
        EXPECT_EQ(r.readDateTime(QStringLiteral("LastData")).date(), QDate(testenv::kInstallationYear, 4, 9));
    }

    // The next start proposes that database, and that date once the switch is on.
    {
        sys::Registry w(sys::Root::CurrentUser);
        ASSERT_TRUE(w.openKey(xq::kKluczXQ, false));
        w.writeString(QStringLiteral("WejscieOstatniaData"), QStringLiteral("1"));
    }
    p.zamknij();
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(shell::frmWelcome->cmbLogin->currentText(), QStringLiteral("MAGAZYN"));
    EXPECT_EQ(shell::frmWelcome->cmbBaza->currentText(), firma);
    EXPECT_EQ(shell::frmWelcome->dtpData->date(), QDate(testenv::kInstallationYear, 4, 9));
}

// The demo's stock is in the year's database; the login lists the next year's first, so a
// newcomer's XQ would open on an empty warehouse unless the demo starts it in the year's.
TEST(Login, TheDemoStartsInTheYearsDatabaseWhereItsStockIs)
{
    program::Program p(program::zDemo);
    p.uruchom();
    ASSERT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(shell::frmWelcome->cmbBaza->itemText(0), demo::bazaNastepna()) << "the latest first";
    EXPECT_EQ(shell::frmWelcome->cmbBaza->currentText(), demo::bazaRoku());
    p.zamknij();
}

TEST(Login, AWrongPasswordEndsTheSessionAndOffersTheLoginAgain)
{
    program::Program p;
    p.uruchom();
    p.zaloguj(QStringLiteral("ADMIN"), QStringLiteral("nie-to-haslo"));
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.last().text,
              QStringLiteral("Logowanie do systemu nie powiodło się. Niepoprawna nazwa użytkownika lub hasło"));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(p.boxes.last().icon, Icon::Information);
    EXPECT_EQ(p.okno->dane, nullptr);
    EXPECT_EQ(dmMain, nullptr);
    for (int i = 0; i < shell::kLiczbaModulow; ++i)
        EXPECT_EQ(p.okno->modul(shell::Slot(i)), nullptr);
    EXPECT_FALSE(p.okno->menu(QStringLiteral("Gospodarka magazynowa"))->menuAction()->isEnabled());
    EXPECT_TRUE(p.okno->akcja(QStringLiteral("actLogowanie"))->isEnabled());

    // The next try connects again and gets in.
    p.okno->akcja(QStringLiteral("actLogowanie"))->trigger();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
}

TEST(Upgrade, XQUpgradesAnOlderCompanyDatabaseAfterItsBackup)
{
    program::Program p(false);
    const QString przed = p.wersjaFirmy();
    p.uruchom();
    auto haslo = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [](QDialog *d) {
        auto *okno = static_cast<TfrmHasloSysdba *>(d);
        // The password the installation keeps for its database administrator.
        const testenv::EnvVar sysdba("KELM_SYSDBA_PASSWORD", "masterkey");
        okno->edtHaslo->setText(QStringLiteral("masterkey"));
        okno->actOkExecute();
    });
    QString wersjaPodczasKopii;
    auto kopia = testenv::whenDialogShown(QStringLiteral("frmBackupRestore"),
                                          [&](QDialog *) { wersjaPodczasKopii = p.wersjaFirmy(); });
    p.zalogujAdmina();
    EXPECT_TRUE(haslo.fired());
    ASSERT_TRUE(kopia.fired());
    EXPECT_EQ(wersjaPodczasKopii, przed) << "the backup is of the database before the upgrade";
    EXPECT_EQ(p.adminWartosc(QStringLiteral("SELECT COUNT(*) FROM AD_BACKUP")).toInt(), 1);
    EXPECT_NE(p.wersjaFirmy(), przed) << "XQ carries the upgrade scripts itself";
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
}

// The module objects stand in for the libraries (program::podlaczModuly).
using program::Dziennik;

TEST(Modules, LoadWithXQsGaugeAndGoInXQsTeardownOrderBeforeTheSession)
{
    Dziennik d; // outlives the program, whose libraries write into it as they go
    program::Program p;
    p.zalogujZModulami(d);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    // Each entry shows the gauge as the library before it left it.
    EXPECT_EQ(d.wpisy, (QStringList{
                           QStringLiteral("+rep 0 postęp [ Moduł wydruki]"),
                           QStringLiteral("+kontrahent 10 postęp [ Biblioteka obsługi kontrahentów]"),
                           QStringLiteral("+kartoteka 48 postęp [ Biblioteka obsługi Slownikow]"),
                           QStringLiteral("+finanse 55 postęp [ Moduł JV]"),
                           QStringLiteral("+materialowka 64 [ Moduł XQ]"),
                       }));
    EXPECT_EQ(p.okno->cgBiblioteka->progress(), 85);
    EXPECT_TRUE(p.okno->pnlProgress->isHidden());
    for (shell::Slot s : {shell::Slot::rejestr, shell::Slot::przelew, shell::Slot::zestawienia})
        EXPECT_EQ(p.okno->modul(s), nullptr) << "XQ loads no VAT, transfers or statements library";

    d.wpisy.clear();
    EXPECT_TRUE(p.okno->bWyloguj());
    EXPECT_EQ(d.wpisy, (QStringList{QStringLiteral("-kontrahent"), QStringLiteral("-kartoteka"), QStringLiteral("-finanse"),
                                    QStringLiteral("-materialowka"), QStringLiteral("-rep")}))
        << "every module goes while its session still exists";
    EXPECT_EQ(dmMain, nullptr);
    for (int i = 0; i < shell::kLiczbaModulow; ++i)
        EXPECT_EQ(p.okno->modul(shell::Slot(i)), nullptr);
}

// A database marked for the year turn is offered its conversion before the libraries load, so
// that they read what the conversion brought.
TEST(Modules, TheYearTurnIsOfferedBeforeTheLibrariesLoad)
{
    Dziennik d; // outlives the program, whose libraries write into it as they go
    program::Program p;
    p.admin(QStringLiteral("UPDATE AD_BAZY SET SPRAWDZ_BAZA = 1"));
    ui::MessageBox::Responder poprzedni;
    poprzedni = ui::MessageBox::setResponder([&](const ui::MessageBox::BoxInfo &b) {
        if (b.caption == QLatin1String("Potwierdzenie aktualizacji.")) {
            d.wpisy << QStringLiteral("?przełom roku");
            return ui::MessageBox::Button::No;
        }
        return poprzedni(b);
    });
    p.zalogujZModulami(d);
    ui::MessageBox::setResponder(poprzedni);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_FALSE(d.wpisy.isEmpty());
    EXPECT_EQ(d.wpisy.first(), QStringLiteral("?przełom roku")) << qPrintable(d.wpisy.join('|'));
    EXPECT_EQ(d.wpisy.count(QStringLiteral("?przełom roku")), 1);
    // The libraries go while their log still exists.
    EXPECT_TRUE(p.okno->bWyloguj());
}

TEST(Modules, AFailingDeletionIsNamedByItsLibraryAndTheRestWaitsForTheNextTeardown)
{
    Dziennik d; // outlives the program, whose libraries write into it as they go
    program::Program p;
    d.sPsuty = QStringLiteral("finanse");
    p.zalogujZModulami(d);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
    d.wpisy.clear();
    p.boxes.clear();
    EXPECT_TRUE(p.okno->bWyloguj());
    EXPECT_EQ(d.wpisy, (QStringList{QStringLiteral("-kontrahent"), QStringLiteral("-kartoteka")}));
    ASSERT_GE(p.boxes.count(), 1);
    EXPECT_EQ(p.boxes.boxes()[0].text, QStringLiteral("Błąd podczas zamykania modulu : ledger\n\nnie chce odejść"));
}

} // namespace
