// Start-up: one running copy per user session, the settings a new user gets, the
// configuration record and the messages when the administration database cannot be reached.

#include "program.h"

#include "shell/rekordkonfiguracji.h"
#include "jv/start.h"
#include "jv/ustawienia.h"

#include "administrator/instalacja.h"
#include "administrator/konfiguracja.h"
#include "testing/fbserver.h"

#include <corelib/cdane.h>
#include <sys/codepage.h>
#include <sys/instancelock.h>
#include <sys/settings.h>
#include <ui/mdi.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using testenv::Button;
using testenv::Icon;

// These texts are compared whole with what the message box showed, so a changed space, line break
// or punctuation mark in the program's message fails the tests below.
const QString kJuzUruchomiony = QStringLiteral("Program Kelm JV jest już uruchomiony na tym komputerze!!");
// Expected alone when the configuration or the database file is at fault. The server test appends
// a line break and the reason to it.
const QString kBrakPolaczenia = QStringLiteral(
    "System nie może nawiązać połączenia z bazą danych i zostanie zamknięty.\nUruchom program Administrator aby zmienić "
    "ustawienia globalnej bazy danych systemu.");
const QString kBrakKonfiguracji = QStringLiteral(
    "Nie znaleziono pliku konfiguracyjnego config.kcf.\nUruchom program Administrator SQL, aby rozwiązać problem!."
    "Program zostanie zamknięty!!");

TEST(Start, SecondCopyIsRefusedWithItsWarningAndExitCodeZero)
{
    testenv::TempFolder folder;
    // Set before the lock is constructed, so that code asking for the session's runtime directory
    // gets the temporary folder instead of the real one.
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    // The test plays both copies inside one process: it holds the lock here while
    // iUruchomProgram() tries to start, so the lock has to refuse a second holder even in the
    // process that already has it.
    sys::InstanceLock pierwsza(jv::kNazwaBlokady);
    ASSERT_TRUE(pierwsza.acquire());

    // Has to exist before the program is entered, because it collects the message boxes that the
    // checks read afterwards.
    testenv::Responder boxes;
    // The whole entry: refused before any window exists.
    EXPECT_EQ(jv::iUruchomProgram(), 0);
    // An ASSERT, because the checks after it read last(), which needs a recorded box.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kJuzUruchomiony);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie!"));
    EXPECT_EQ(boxes.last().icon, Icon::Error);
    EXPECT_EQ(ui::MdiMainWindow::current(), nullptr);
    EXPECT_TRUE(pierwsza.isHeld()) << "the running copy keeps its lock";

    // Once the first copy has gone, the next start is let through.
    pierwsza.release();
    sys::InstanceLock druga(jv::kNazwaBlokady);
    EXPECT_TRUE(jv::bJedynaKopia(druga));
    // The count runs over the whole test, so still 1 means that the second start added no warning
    // to the first one.
    EXPECT_EQ(boxes.count(), 1);
}

// One case of the settings copy. The name becomes the ending of the test's name, for which
// googletest accepts letters, digits and underscores.
struct Seeding {
    const char *name;
    bool machineJV;           // the machine-wide key has the program's subkey
    bool userHasUzytkownik;   // the user's key holds its own "Uzytkownik"
};

class SeedingTest : public ::testing::TestWithParam<Seeding> {};

// Fills the machine's key and perhaps the user's, runs the copy once, then reads the user's key
// back. The registry objects used for the preparation live in inner blocks and are gone before the
// copy starts.
TEST_P(SeedingTest, MissingUserValuesComeFromTheMachineKeyAndNoneIsOverwritten)
{
    const Seeding c = GetParam();
    testenv::TempFolder folder;
    {
        sys::Registry m(sys::Root::LocalMachine);
        ASSERT_TRUE(m.openKey(shell::kKluczKelm, true));
        m.writeString(QStringLiteral("InstallPath"), QStringLiteral("/opt/kelm"));
        m.writeString(QStringLiteral("Uzytkownik"), QStringLiteral("MASZYNA"));
        m.writeString(QStringLiteral("ArchCoDni"), QStringLiteral("7"));
        if (c.machineJV) {
            // The subkey is created without values. LastData and WejscieOstatniaData, checked at
            // the end, therefore cannot have been copied from it: the subkey's presence alone
            // makes the copy seed them.
            ASSERT_TRUE(m.createKey(jv::kKluczJV));
        }
    }
    if (c.userHasUzytkownik) {
        sys::Registry u(sys::Root::CurrentUser);
        ASSERT_TRUE(u.openKey(shell::kKluczKelm, true));
        u.writeString(QStringLiteral("Uzytkownik"), QStringLiteral("JA"));
    }

    // The key, the list of values and the seeding flag come from the program's own profile, so
    // dropping InstallPath, ArchCoDni or Uzytkownik from that list fails this test.
    const shell::ProfilProgramu profil = jv::profilJV();
    shell::CRejestrWindows(profil.sKluczProgramu, profil.kopiowaneWartosci, profil.bSiejWejscieOstatniaData)
        .vKopiujUstawienia();

    sys::Registry u(sys::Root::CurrentUser);
    ASSERT_TRUE(u.openKeyReadOnly(shell::kKluczKelm));
    EXPECT_EQ(u.readString(QStringLiteral("InstallPath")), QStringLiteral("/opt/kelm"));
    EXPECT_EQ(u.readString(QStringLiteral("ArchCoDni")), QStringLiteral("7"));
    EXPECT_FALSE(u.valueExists(QStringLiteral("Baza"))) << "a value the machine lacks is not invented";
    // In ownUserKept the machine says MASZYNA and the user JA, and JA must survive. In the other
    // two cases the user has no value and receives MASZYNA.
    EXPECT_EQ(u.readString(QStringLiteral("Uzytkownik")), c.userHasUzytkownik ? QStringLiteral("JA") : QStringLiteral("MASZYNA"));
    u.closeKey();
    if (c.machineJV) {
        ASSERT_TRUE(u.openKeyReadOnly(jv::kKluczJV));
        // The seeded value is the day of the copy; the time of day is left out of the comparison.
        EXPECT_EQ(u.readDateTime(QStringLiteral("LastData")).date(), QDate::currentDate());
        EXPECT_EQ(u.readString(QStringLiteral("WejscieOstatniaData")), QStringLiteral("0"));
    } else {
        EXPECT_FALSE(u.keyExists(jv::kKluczJV)) << "without the machine's subkey nothing is seeded";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedingTest,
                         ::testing::Values(Seeding{"newUserWithProgramKey", true, false},
                                           Seeding{"ownUserKept", true, true},
                                           Seeding{"noProgramKey", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Builds the 416-byte configuration record by hand, independently of the code that writes it: host
// from byte 8, Firebird folder from 208, administration database from 308, network flag at 408,
// little-endian integers at 0, 4 and 412. The texts are copied without a length check, so admin
// may have at most 100 bytes (308 + 100 = 408) before it runs into the flag.
QByteArray rekord(const QByteArray &host, const QByteArray &admin, quint8 siec)
{
    // The zero filling also ends the texts, since the copies below write no terminator of their
    // own.
    QByteArray b(416, '\0');
    qToLittleEndian<qint32>(10, b.data());
    qToLittleEndian<qint32>(100, b.data() + 4);
    std::copy(host.begin(), host.end(), b.begin() + 8);
    std::copy(admin.begin(), admin.end(), b.begin() + 308);
    const QByteArray fb = "/usr/lib/firebird";
    std::copy(fb.begin(), fb.end(), b.begin() + 208);
    b[408] = char(siec);
    qToLittleEndian<qint32>(123, b.data() + 412);
    return b;
}

TEST(Konfiguracja, TheConnectionTextFollowsTheNetworkFlagAndTextsAreCodePage1250)
{
    shell::RekordKonfiguracji lokalna;
    lokalna.vUstawBajty(rekord("serwer", "/dane/admin.fdb", 0));
    EXPECT_EQ(lokalna.sPolaczenie(), QStringLiteral("/dane/admin.fdb")) << "a local record ignores its host";
    EXPECT_EQ(lokalna.sFirebird(), QStringLiteral("/usr/lib/firebird"));

    shell::RekordKonfiguracji sieciowa;
    // The flag is 7 and not 1, so a reader that compares it with 1 would take this record for a
    // local one and lose the "serwer:" prefix.
    sieciowa.vUstawBajty(rekord("serwer", "/dane/admin.fdb", 7));
    EXPECT_EQ(sieciowa.sPolaczenie(), QStringLiteral("serwer:/dane/admin.fdb")) << "any non-zero flag is the network";

    shell::RekordKonfiguracji polska;
    polska.vUstawBajty(rekord("", sys::toCp1250(QStringLiteral("/dane/księgowość.fdb")), 0));
    EXPECT_EQ(polska.sBazaAdmin(), QStringLiteral("/dane/księgowość.fdb"));

    // A field that fills its 100 bytes without a zero ends at the field.
    QByteArray pelny = rekord("", "", 0);
    // Bytes 308 to 407 are all 'a', so no zero inside the field marks the end and the reader has
    // to stop by the field's length, giving exactly 100 letters.
    std::fill(pelny.begin() + 308, pelny.begin() + 408, 'a');
    pelny[408] = 0;
    shell::RekordKonfiguracji dlugi;
    dlugi.vUstawBajty(pelny);
    EXPECT_EQ(dlugi.sBazaAdmin(), QString(100, QLatin1Char('a')));

    // A short file is read over what the record held before.
    shell::RekordKonfiguracji krotki;
    krotki.vUstawBajty(rekord("h", "/stara.fdb", 1));
    // The length 9 is given explicitly because the literal contains zeros. Bytes 0 to 7 repeat the
    // integers 10 and 100, and byte 8 replaces the host's "h" with "X". Byte 9 is still zero from
    // the first record, so the host ends there, while the old path and flag remain and give
    // "X:/stara.fdb".
    krotki.vUstawBajty(QByteArray("\x0a\0\0\0\x64\0\0\0X", 9));
    EXPECT_EQ(krotki.sHost(), QStringLiteral("X"));
    EXPECT_EQ(krotki.sPolaczenie(), QStringLiteral("X:/stara.fdb"));
}

// The ways the installation is damaged before the program starts; the switch in the test carries
// out each of them.
enum class Zepsucie { BrakPliku, KatalogZamiastPliku, KrotkiPlik, BrakBazy, NiedokonczoneTworzenie };

struct Niedostepna {
    const char *name;
    Zepsucie zepsucie;
    // True when another message comes before the one about the connection. For unfinishedCreation
    // that message has its own text, but the same caption and icon as the configuration one.
    bool komunikatKonfiguracji;
};

class NiedostepnaTest : public ::testing::TestWithParam<Niedostepna> {};

// Damages a fresh installation in one way, starts the program and compares the complete list of
// boxes. Because the list must match exactly, a closing question or any other additional box fails
// the test.
TEST_P(NiedostepnaTest, TheProgramEndsWithItsMessagesAndWithoutTheClosingQuestion)
{
    const Niedostepna c = GetParam();
    program::Program p;
    switch (c.zepsucie) {
    case Zepsucie::BrakPliku:
        ASSERT_TRUE(QFile::remove(p.inst.configFile));
        break;
    case Zepsucie::KatalogZamiastPliku:
        ASSERT_TRUE(QFile::remove(p.inst.configFile));
        // A folder now bears the configuration file's name, so a check that the path exists
        // succeeds while opening it as a file fails.
        ASSERT_TRUE(QDir().mkpath(p.inst.configFile));
        break;
    case Zepsucie::KrotkiPlik: {
        // A record cut one byte short (a copy that stopped, a disk that filled up).
        QFile plik(p.inst.configFile);
        // One byte less than the 416 of a full record, the smallest possible cut.
        ASSERT_TRUE(plik.resize(415));
        break;
    }
    case Zepsucie::BrakBazy:
        ASSERT_TRUE(QFile::remove(p.inst.adminDb));
        break;
    case Zepsucie::NiedokonczoneTworzenie: {
        // A creation killed before it finished: its databases were used as if it had.
        QFile znacznik(sPlikZnacznikaTworzenia(p.inst.folder));
        // Opening for writing creates the marker as an empty file; its presence is what counts, as
        // nothing is written into it.
        ASSERT_TRUE(znacznik.open(QIODevice::WriteOnly));
        break;
    }
    }
    p.uruchom();

    QStringList oczekiwane;
    // Tested before the flag, which is also true for this case and would otherwise select the text
    // about config.kcf.
    if (c.zepsucie == Zepsucie::NiedokonczoneTworzenie)
        oczekiwane << QStringLiteral("Tworzenie instalacji w folderze %1 nie zostało dokończone, więc jej bazy danych nie "
                                     "mogą być używane.\nUruchom program Administrator, aby utworzyć instalację ponownie. "
                                     "Program zostanie zamknięty.")
                          .arg(p.inst.folder);
    else if (c.komunikatKonfiguracji)
        oczekiwane << kBrakKonfiguracji;
    oczekiwane << kBrakPolaczenia;
    EXPECT_EQ(p.boxes.texts(), oczekiwane);
    if (c.komunikatKonfiguracji) {
        EXPECT_EQ(p.boxes.boxes().front().caption, QStringLiteral("Komunikat"));
        EXPECT_EQ(p.boxes.boxes().front().icon, Icon::Error);
    }
    // With the administration database missing there is a single box, so the first and the last
    // are the same one.
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("System zostanie zamknięty"));
    EXPECT_EQ(p.boxes.last().icon, Icon::None);
    EXPECT_TRUE(p.okno->bZakonczony());
    EXPECT_TRUE(p.okno->bBrakPolaczenia);
    // After the refusal neither the data modules nor the welcome window may be left behind.
    EXPECT_EQ(p.okno->dane, nullptr);
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_EQ(shell::frmWelcome, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, NiedostepnaTest,
                         ::testing::Values(Niedostepna{"noConfigurationFile", Zepsucie::BrakPliku, true},
                                           Niedostepna{"unreadableConfigurationFile", Zepsucie::KatalogZamiastPliku, true},
                                           Niedostepna{"shortConfigurationFile", Zepsucie::KrotkiPlik, true},
                                           Niedostepna{"administrationDatabaseMissing", Zepsucie::BrakBazy, false},
                                           Niedostepna{"unfinishedCreation", Zepsucie::NiedokonczoneTworzenie, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The administration database on a server that refuses the application account's password,
// and on a server that is not running: the message says which, on a line of its own, and the
// engine's words are in the daily log.
TEST(Start, ARefusedPasswordAndAStoppedServerAreToldApart)
{
    // Without a server to connect to, the test returns here and makes none of its checks.
    testenv::FirebirdServer *serwer = testenv::loopbackServer();
    if (!serwer)
        return;
    struct Przypadek {
        const char *nazwa;
        QString host;
        QString haslo;
        QString powod;
        const char *wDzienniku;
    };
    // Firebird's host/port notation: port 1 on this machine, where no server is expected to
    // listen. The message repeats this text whole, port included.
    const QString martwy = QStringLiteral("127.0.0.1/1");
    // The first two cases reach the running server and differ in the password alone, wrong or
    // empty, yet share one reason. The third has the right password, so the connection is what
    // fails.
    const Przypadek przypadki[] = {
        {"wrong application password", serwer->host(), QStringLiteral("zle-haslo"),
         QStringLiteral("Serwer odrzucił hasło konta aplikacji KELM"), "Your user name and password are not defined"},
        {"no application password", serwer->host(), QString(), QStringLiteral("Serwer odrzucił hasło konta aplikacji KELM"),
         "Your user name and password are not defined"},
        {"stopped server", martwy, serwer->appPassword(), QStringLiteral("Serwer 127.0.0.1/1 nie odpowiada"),
         "Unable to complete network request"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        program::Program p;
        const QString plik = serwer->localPath(QStringLiteral("admin-start.fdb"));
        // The file name is the same in each round, and QFile::copy does not overwrite an existing
        // file.
        QFile::remove(plik);
        ASSERT_TRUE(QFile::copy(p.inst.adminDb, plik));
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
        // This is the administrator's record with plain fields, not shell::RekordKonfiguracji.
        // What the administrator's code writes is thus read by the program's start. The variable
        // hides the function rekord() within the loop.
        RekordKonfiguracji rekord;
        rekord.sHost = c.host;
        rekord.sBazaAdmin = plik;
        // The flag puts the host in front of the path, so the connection goes through the server
        // and not straight to the file.
        rekord.bSieciowa = 1;
        ASSERT_TRUE(bZapiszKonfiguracje(p.inst.configFile, rekord));
        // Kept as a named variable so that it lives until the end of the round, past the start of
        // the program.
        const testenv::EnvVar haslo("KELM_APP_PASSWORD", c.haslo.toUtf8());
        p.uruchom();

        // The configuration itself is sound here, so its message must not appear, and the reason
        // stands in the same box as the connection text.
        ASSERT_EQ(p.boxes.count(), 1) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p.boxes.last().text, kBrakPolaczenia + QLatin1Char('\n') + c.powod);
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("System zostanie zamknięty"));
        EXPECT_TRUE(p.okno->bZakonczony());
        QFile dziennik(p.inst.folder + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                       + QStringLiteral(".txt"));
        ASSERT_TRUE(dziennik.open(QIODevice::ReadOnly));
        const QString wpisy = sys::fromCp1250(dziennik.readAll());
        EXPECT_TRUE(wpisy.contains(QLatin1String(c.wDzienniku))) << wpisy.toStdString();
        // An empty text is contained in every string, so the check would fail for the case without
        // a password.
        if (!c.haslo.isEmpty()) {
            EXPECT_FALSE(wpisy.contains(c.haslo)) << "no password in the log";
        }
    }
}

// The picture tool on an installation whose login is stopped (an administration database
// older than the program needs): no picture of the logged-out window, a non-zero exit and
// the reason on standard error.
TEST(Screenshot, AStoppedLoginSavesNoPictureAndSaysWhy)
{
    program::Program p;
    // Changes the version stored in the database before the tool starts; the program is not
    // started in this process.
    p.admin(QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = '4.1.10.01' WHERE ID = 0"));
    const QString obraz = p.folder.file(QStringLiteral("okno.png"));
    QProcess narzedzie;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    narzedzie.setProcessEnvironment(env);
    narzedzie.start(testenv::binaryFolder() + QStringLiteral("/jv_screenshot"), {obraz, QStringLiteral("ADMIN")});
    ASSERT_TRUE(narzedzie.waitForStarted(30000));
    // The password goes in through standard input and the arguments hold just the picture's path
    // and the user. Closing the channel afterwards gives the tool an end of input, so it cannot
    // wait for more.
    narzedzie.write(testenv::installationAdminPassword().toUtf8() + "\n");
    narzedzie.closeWriteChannel();
    ASSERT_TRUE(narzedzie.waitForFinished(120000));
    const QString bledy = QString::fromLocal8Bit(narzedzie.readAllStandardError());
    // The exit code has a meaning only after a normal exit; a crash must not pass for the orderly
    // refusal expected here.
    EXPECT_EQ(narzedzie.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(narzedzie.exitCode(), 0) << bledy.toStdString();
    EXPECT_FALSE(QFile::exists(obraz));
    EXPECT_TRUE(bledy.contains(QStringLiteral("Logowanie nie powiodło się, obraz nie został zapisany."))) << bledy.toStdString();
    EXPECT_TRUE(bledy.contains(QStringLiteral("Powód: Baza administracyjna jest w wersji 4.1.10.01"))) << bledy.toStdString();
}

// Moves the path from the user's key to the machine's, then starts the program normally. The
// opened database shows that the path was used in this same start, and the last check that it was
// also copied to the user's key.
TEST(Start, InstallPathComesFromTheMachineKeyWhenTheUserHasNone)
{
    program::Program p;
    {
        sys::Registry u(sys::Root::CurrentUser);
        ASSERT_TRUE(u.openKey(shell::kKluczKelm, true));
        ASSERT_TRUE(u.deleteValue(QStringLiteral("InstallPath")));
        sys::Registry m(sys::Root::LocalMachine);
        ASSERT_TRUE(m.openKey(shell::kKluczKelm, true));
        m.writeString(QStringLiteral("InstallPath"), p.inst.folder);
    }
    p.uruchom();
    EXPECT_EQ(p.boxes.count(), 0) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The welcome window shows that the start went through, unlike in the refused starts above,
    // where it stays null.
    ASSERT_NE(shell::frmWelcome, nullptr);
    EXPECT_EQ(p.okno->dbAdmin->databaseName(), p.inst.adminDb);
    sys::Registry u(sys::Root::CurrentUser);
    ASSERT_TRUE(u.openKeyReadOnly(shell::kKluczKelm));
    EXPECT_EQ(u.readString(QStringLiteral("InstallPath")), p.inst.folder);
}

} // namespace
