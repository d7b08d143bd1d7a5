// XQ's start-up: its own single-instance lock beside JV's, the settings a new user gets, and
// a configuration file that is missing or cut short.

#include "program.h"

#include "xq/start.h"

#include "shell/ustawienia.h"

#include <corelib/cdane.h>
#include <sys/instancelock.h>
#include <sys/settings.h>
#include <ui/mdi.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testenv::Icon;

// Both locks are held inside the test's own process, so the start routine meets the same situation
// as a second copy without another program being launched.
TEST(Start, ASecondXQIsRefusedWhileJVRunningBesideItIsNot)
{
    testenv::TempFolder folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    // JV's lock, as a running JV holds it.
    sys::InstanceLock jv(QStringLiteral("MyApp"));
    ASSERT_TRUE(jv.acquire());
    // Takes the name that the start itself tries, so while this is held the call below has to give
    // up.
    sys::InstanceLock pierwsza(xq::kNazwaBlokady);
    ASSERT_TRUE(pierwsza.acquire()) << "a running JV does not block XQ";

    testenv::Responder boxes;
    // A refusal still returns 0, so only the recorded message box tells it from a normal run.
    EXPECT_EQ(xq::iUruchomProgram(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Program Kelm XQ jest już uruchomiony na tym komputerze!!"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie!"));
    EXPECT_EQ(boxes.last().icon, Icon::Error);
    EXPECT_EQ(ui::MdiMainWindow::current(), nullptr) << "refused before any window exists";
    EXPECT_TRUE(jv.isHeld());

    // Released by hand because the object lives to the end of the test, and the same name could
    // not be taken again before that.
    pierwsza.release();
    sys::InstanceLock druga(xq::kNazwaBlokady);
    EXPECT_TRUE(xq::bJedynaKopia(druga)) << "once the first copy has gone the next start goes on";
    // The count is still the one from the refusal; a successful check shows no box.
    EXPECT_EQ(boxes.count(), 1);
}

TEST(Start, ANewUserGetsXQsValuesFromTheMachineAndKeepsHisOwn)
{
    testenv::TempFolder folder;
    {
        sys::Registry m(sys::Root::LocalMachine);
        ASSERT_TRUE(m.openKey(shell::kKluczKelm, true));
        // Each value carries its own name, such as "maszyna-Awaria", so a value copied under the
        // wrong name would show.
        for (const char *n : {"InstallPath", "Awaria", "Uzytkownik", "Baza_XQ", "ArchCoDni", "Baza"})
            m.writeString(QString::fromLatin1(n), QStringLiteral("maszyna-") + QString::fromLatin1(n));
        ASSERT_TRUE(m.createKey(xq::kKluczXQ));
        sys::Registry u(sys::Root::CurrentUser);
        ASSERT_TRUE(u.openKey(shell::kKluczKelm, true));
        // Clashes on purpose with "maszyna-Uzytkownik" above, to show which side wins.
        u.writeString(QStringLiteral("Uzytkownik"), QStringLiteral("JA"));
    }
    // Key, value list and switch come from XQ's real profile, so a change to that profile is
    // tested here too.
    const shell::ProfilProgramu profil = xq::profilXQ();
    shell::CRejestrWindows(profil.sKluczProgramu, profil.kopiowaneWartosci, profil.bSiejWejscieOstatniaData)
        .vKopiujUstawienia();

    sys::Registry u(sys::Root::CurrentUser);
    ASSERT_TRUE(u.openKeyReadOnly(shell::kKluczKelm));
    for (const char *n : {"InstallPath", "Awaria", "Baza_XQ", "ArchCoDni"})
        EXPECT_EQ(u.readString(QString::fromLatin1(n)), QStringLiteral("maszyna-") + QString::fromLatin1(n)) << n;
    EXPECT_EQ(u.readString(QStringLiteral("Uzytkownik")), QStringLiteral("JA")) << "a user's own value is kept";
    EXPECT_FALSE(u.valueExists(QStringLiteral("Baza"))) << "JV's last database is JV's to copy";
    u.closeKey();
    ASSERT_TRUE(u.openKeyReadOnly(xq::kKluczXQ));
    // Nothing above wrote this value, so the copying step sets it itself; only the date part is
    // compared.
    EXPECT_EQ(u.readDateTime(QStringLiteral("LastData")).date(), QDate::currentDate());
    EXPECT_FALSE(u.valueExists(QStringLiteral("WejscieOstatniaData")));
}

// A missing file and one a byte short of its record: the configuration message, then the
// connection's, and the program ends without its closing question.
TEST(Start, AMissingOrShortConfigurationFileEndsTheProgram)
{
    // -1 is no size but means the file is removed; 0 leaves it empty and 415 cuts it to that many
    // bytes.
    for (const int rozmiar : {-1, 0, 415}) {
        SCOPED_TRACE(rozmiar);
        // A new installation for each pass, damaged before the start reads it.
        program::Program p;
        if (rozmiar < 0) {
            ASSERT_TRUE(QFile::remove(p.inst.configFile));
        } else {
            QFile plik(p.inst.configFile);
            ASSERT_TRUE(plik.resize(rozmiar));
        }
        p.uruchom();
        // The whole list is compared, so an extra box or a changed order fails as well.
        EXPECT_EQ(p.boxes.texts(),
                  (QStringList{QStringLiteral("Nie znaleziono pliku konfiguracyjnego config.kcf.\nUruchom program "
                                              "Administrator SQL, aby rozwiązać problem!.Program zostanie zamknięty!!"),
                               QStringLiteral("System nie może nawiązać połączenia z bazą danych i zostanie zamknięty.\n"
                                              "Uruchom program Administrator aby zmienić ustawienia globalnej bazy danych "
                                              "systemu.")}));
        EXPECT_TRUE(p.okno->bZakonczony());
        EXPECT_EQ(p.okno->dane, nullptr);
        // The start stopped before the login window was made.
        EXPECT_EQ(shell::frmWelcome, nullptr);
    }
}

} // namespace
