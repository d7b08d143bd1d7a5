// An installation is whole or absent: the command-line creation killed at chosen steps
// leaves a folder that is either complete or said to be unfinished, a rerun says so and
// replaces it when asked, and paths that cannot be stored are refused before anything is made.

#include "administrator/aktualizacjaadmin.h"
#include "administrator/instalacja.h"
#include "administrator/konfiguracja.h"
#include "administrator/tdmsql.h"

#include "testing/dbfixture.h"
#include "testing/smallfs.h"
#include "testing/testenv.h"

#include <fb/sql.h>
#include <sys/installation.h>
#include <sys/passwords.h>
#include <sys/process.h>
#include <sys/settings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kHaslo = QStringLiteral("pierwsze-1");

QString program()
{
    return testenv::binaryFolder() + QStringLiteral("/Administrator");
}

QStringList argumenty(const QString &folder, bool zastap = false)
{
    QStringList a{QStringLiteral("--create-installation"), folder, QStringLiteral("--year"), QStringLiteral("2012"),
                  QStringLiteral("--no-start-data")};
    if (zastap)
        a << QStringLiteral("--replace");
    return a;
}

QProcessEnvironment srodowisko()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELM_ADMIN_PASSWORD"), kHaslo);
    return env;
}

// Runs the creation and sends SIGKILL once the n-th copy of `linia` has been printed
// (0: never). Returns the lines seen.
QStringList utworzIZabij(const QString &folder, const QString &linia, int ktora)
{
    QProcess p;
    p.setProcessEnvironment(srodowisko());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program(), argumenty(folder));
    EXPECT_TRUE(p.waitForStarted(30000));
    QStringList widziane;
    int ile = 0;
    while (p.state() == QProcess::Running || p.canReadLine()) {
        if (!p.canReadLine() && !p.waitForReadyRead(120000))
            break;
        while (p.canReadLine()) {
            const QString l = QString::fromUtf8(p.readLine()).trimmed();
            widziane << l;
            if (ktora > 0 && l == linia && ++ile == ktora) {
                ::kill(pid_t(p.processId()), SIGKILL);
                p.waitForFinished(30000);
                return widziane;
            }
        }
    }
    p.waitForFinished(120000);
    return widziane;
}

// A folder that claims to be finished really is: configuration, both databases at their
// places, the administration database at the console's version, the company database
// registered with its periods.
void sprawdzGotowa(const QString &folder)
{
    RekordKonfiguracji r;
    ASSERT_TRUE(bWczytajKonfiguracje(QDir(folder).filePath(QStringLiteral("config.kcf")), &r));
    const QString firma = QDir(folder).filePath(QStringLiteral("firma2012.fdb"));
    ASSERT_TRUE(QFileInfo::exists(firma));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.tworzenie")}, QDir::Files).isEmpty());
    testenv::Connection a(r.sPolaczenie());
    fb::Sql sql(&a.db, &a.tr);
    sql.setSql(QStringLiteral("SELECT (SELECT WARTOSC FROM AD_PARAMETRY WHERE ID = 0), "
                              "(SELECT COUNT(*) FROM AD_BAZY WHERE SCIEZKA = :S) FROM RDB$DATABASE"));
    sql.paramByName(QStringLiteral("S")).setValue(firma);
    sql.execQuery();
    EXPECT_EQ(sql.field(0).asString(), sWersjaDocelowaAdmin());
    EXPECT_EQ(sql.field(1).asInteger(), 1);
    sql.close();
    testenv::Connection c(firma);
    fb::Sql okresy(&c.db, &c.tr);
    okresy.setSql(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ROK = 2012"));
    okresy.execQuery();
    EXPECT_EQ(okresy.field(0).asInteger(), 13);
}

} // namespace

// Asked for help, the program prints what it takes and ends without opening a window (no
// display is given: a window would fail to open or wait for ever).
TEST(WierszPolecen, HelpPrintsTheUsageAndOpensNoWindow)
{
    for (const char *opcja : {"--help", "-h"}) {
        SCOPED_TRACE(opcja);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program(), {QLatin1String(opcja)});
        ASSERT_TRUE(p.waitForFinished(30000)) << "the program went on instead of printing its usage";
        EXPECT_EQ(p.exitCode(), 0);
        const QString wyjscie = QString::fromLocal8Bit(p.readAllStandardOutput());
        EXPECT_TRUE(wyjscie.startsWith(QStringLiteral("Użycie: Administrator"))) << wyjscie.toStdString();
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("--create-installation FOLDER"))) << wyjscie.toStdString();
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("--create-year-database FOLDER --year RRRR"))) << wyjscie.toStdString();
        if (p.state() != QProcess::NotRunning)
            p.kill();
    }
}

// Killed at each chosen step, the folder is complete or says it is unfinished; a rerun
// without --replace refuses and says how to replace it, with --replace it completes.
TEST(WholeOrAbsent, KilledCreationIsCompleteOrSaidToBeUnfinished)
{
    struct Punkt {
        const char *linia;
        int ktora;
    };
    const std::vector<Punkt> punkty{
        {"NADAWANIE UPRAWNIEŃ .......... OK", 1},              // inside the administration database
        {"NADAWANIE UPRAWNIEŃ .......... OK", 2},              // inside the company database
        {"Rejestracja bazy firmy .......... OK", 1},           // before the administration upgrade
        {"Aktualizacja bazy administracyjnej .......... OK", 1}, // before the files are put in place
        {"Przeniesienie baz danych na miejsce .......... OK", 1}, // before the settings and configuration
    };
    for (const Punkt &p : punkty) {
        SCOPED_TRACE(std::string(p.linia) + " #" + std::to_string(p.ktora));
        testenv::TempFolder tmp;
        const QString folder = tmp.file(QStringLiteral("inst"));
        const QStringList widziane = utworzIZabij(folder, QString::fromUtf8(p.linia), p.ktora);
        ASSERT_TRUE(widziane.contains(QString::fromUtf8(p.linia))) << qPrintable(widziane.join('|'));

        QString opis;
        const StanInstalacji stan = stanInstalacji(folder, &opis);
        if (stan == StanInstalacji::Gotowa) {
            sprawdzGotowa(folder);
            continue;
        }
        EXPECT_EQ(stan, StanInstalacji::Niedokonczona);
        EXPECT_TRUE(opis.contains(QStringLiteral("nie zostało dokończone"))) << qPrintable(opis);
        const sys::ProcessResult ponownie =
            sys::runProcess(program(), argumenty(folder), {{QStringLiteral("KELM_ADMIN_PASSWORD"), kHaslo}}, QString(), 120000);
        EXPECT_EQ(ponownie.exitCode, 1);
        const QString bledy = QString::fromUtf8(ponownie.stdErr);
        EXPECT_TRUE(bledy.contains(QStringLiteral("nie zostało dokończone"))) << qPrintable(bledy);
        EXPECT_TRUE(bledy.contains(QStringLiteral("--replace"))) << qPrintable(bledy);
        EXPECT_EQ(stanInstalacji(folder), StanInstalacji::Niedokonczona) << "a refused rerun changes nothing";
    }

    // The last kill point's folder, replaced.
    testenv::TempFolder tmp;
    const QString folder = tmp.file(QStringLiteral("inst"));
    utworzIZabij(folder, QStringLiteral("Rejestracja bazy firmy .......... OK"), 1);
    ASSERT_EQ(stanInstalacji(folder), StanInstalacji::Niedokonczona);
    const sys::ProcessResult r =
        sys::runProcess(program(), argumenty(folder, true), {{QStringLiteral("KELM_ADMIN_PASSWORD"), kHaslo}}, QString(), 120000);
    ASSERT_TRUE(r.succeeded()) << r.stdErr.toStdString();
    EXPECT_EQ(stanInstalacji(folder), StanInstalacji::Gotowa);
    EXPECT_FALSE(QFileInfo::exists(sPlikZnacznikaTworzenia(folder)));
    sprawdzGotowa(folder);

    // A finished installation is not replaced without being asked to.
    const sys::ProcessResult znowu =
        sys::runProcess(program(), argumenty(folder), {{QStringLiteral("KELM_ADMIN_PASSWORD"), kHaslo}}, QString(), 120000);
    EXPECT_EQ(znowu.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(znowu.stdErr).contains(QStringLiteral("jest już instalacja")));
}

OpcjeInstalacji opcjeMalej()
{
    OpcjeInstalacji o;
    o.iRok = 2012;
    o.bDaneStartowe = false;
    o.bAktualizujBazeAdmin = false;
    o.sHasloAdministratora = kHaslo;
    return o;
}

// A kill between writing config.kcf and removing the marker left an installation JV worked on
// while Administrator called it unfinished. Stopped after each of the last steps, the folder
// never has both, and is unfinished until the configuration stands.
TEST(WholeOrAbsent, TheConfigurationComesOnlyAfterTheMarkerIsGone)
{
    for (const char *krok : {"bazy na miejscu", "ustawienia", "znacznik usunięty", ""}) {
        SCOPED_TRACE(krok);
        testenv::TempFolder tmp;
        const QString folder = tmp.file(QStringLiteral("inst"));
        OpcjeInstalacji o = opcjeMalej();
        o.zatrzymaj = [&](const QString &k) { return k == QString::fromUtf8(krok); };
        QString blad;
        const bool ok = utworzInstalacje(folder, o, &blad);
        EXPECT_EQ(ok, !*krok) << qPrintable(blad);
        const bool konfiguracja = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("config.kcf")));
        const bool znacznik = QFileInfo::exists(sPlikZnacznikaTworzenia(folder));
        EXPECT_FALSE(konfiguracja && znacznik);
        EXPECT_EQ(konfiguracja, !*krok);
        EXPECT_EQ(stanInstalacji(folder), *krok ? StanInstalacji::Niedokonczona : StanInstalacji::Gotowa);
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("firma2012.fdb"))));
    }
}

// --replace deleted the company database with what had been entered in it. The databases that
// stood there are moved aside whole, and the run says where.
TEST(WholeOrAbsent, ReplacingMovesTheOldDatabasesAsideAndSaysWhere)
{
    testenv::TempFolder tmp;
    const QString folder = tmp.file(QStringLiteral("inst"));
    const QString firma = QDir(folder).filePath(QStringLiteral("firma2012.fdb"));
    QString blad;
    ASSERT_TRUE(utworzInstalacje(folder, opcjeMalej(), &blad)) << qPrintable(blad);
    {
        // What a user entered after logging in.
        testenv::Connection c(firma);
        testenv::runScript(c.db, QStringLiteral("CREATE TABLE T_WPIS (ID INTEGER);\nINSERT INTO T_WPIS VALUES (1);\n"));
    }
    // Killed once more while replacing, then replaced for good: nothing of the first run is lost.
    for (const char *krok : {"bazy na miejscu", ""}) {
        SCOPED_TRACE(krok);
        OpcjeInstalacji o = opcjeMalej();
        o.bZastap = true;
        o.zatrzymaj = [&](const QString &k) { return k == QString::fromUtf8(krok); };
        QStringList linie;
        o.postep = [&](const QString &l) { linie << l; };
        WynikInstalacji w;
        EXPECT_EQ(utworzInstalacje(folder, o, &blad, &w), !*krok) << qPrintable(blad);
        ASSERT_EQ(w.slOdlozone.size(), 2) << qPrintable(w.slOdlozone.join('|'));
        for (const QString &l : w.slOdlozone)
            EXPECT_TRUE(linie.contains(l)) << qPrintable(l);
    }
    const QStringList odlozone =
        QDir(folder).entryList({QStringLiteral("firma2012.zastapiona-*.fdb")}, QDir::Files, QDir::Name);
    ASSERT_EQ(odlozone.size(), 2) << qPrintable(QDir(folder).entryList().join('|'));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("admin.zastapiona-*.fdb")}, QDir::Files).size(), 2);
    auto wpisane = [](const QString &baza) {
        testenv::Connection c(baza);
        fb::Sql sql(&c.db, &c.tr);
        sql.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_WPIS'"));
        sql.execQuery();
        return sql.field(0).asInteger();
    };
    // The first replacement moved the books aside; the second moved the interrupted run's copy.
    int zWpisem = 0;
    for (const QString &n : odlozone)
        zWpisem += wpisane(QDir(folder).filePath(n));
    EXPECT_EQ(zWpisem, 1);
    EXPECT_EQ(wpisane(firma), 0);
    EXPECT_EQ(stanInstalacji(folder), StanInstalacji::Gotowa);
}

// On a 4 MB disk the creation spun inside the engine for ever; on 6 MB it aborted with the
// engine's exception; both left working files. It is refused at once, in Polish, with nothing made.
TEST(WholeOrAbsent, AFullDiskIsRefusedBeforeAnythingIsMade)
{
    struct Przypadek {
        const char *nazwa;
        qint64 rozmiar;  // a real small disk of that size; 0: an injected figure of 5 MB free
    };
    for (const Przypadek &p : {Przypadek{"injected 5 MB free", 0}, Przypadek{"4 MB disk", 4 << 20},
                               Przypadek{"6 MB disk", 6 << 20}}) {
        SCOPED_TRACE(p.nazwa);
        testenv::TempFolder tmp;
        std::unique_ptr<testenv::SmallFileSystem> dysk;
        QString miejsce = tmp.path();
        if (p.rozmiar) {
            dysk = std::make_unique<testenv::SmallFileSystem>(p.rozmiar);
            if (!dysk->mounted()) {
                std::printf("no small file system (%s); the injected figure covers this machine\n",
                            qPrintable(dysk->reason()));
                continue;
            }
            miejsce = dysk->path();
        }
        const QString folder = miejsce + QStringLiteral("/inst");
        OpcjeInstalacji o = opcjeMalej();
        if (!p.rozmiar)
            o.wolneMiejsce = [](const QString &) { return qint64(5) << 20; };
        QString blad;
        EXPECT_FALSE(utworzInstalacje(folder, o, &blad));
        EXPECT_TRUE(blad.startsWith(QStringLiteral("Brak miejsca na dysku w folderze "))) << qPrintable(blad);
        EXPECT_TRUE(blad.contains(QStringLiteral("Zwolnij miejsce na dysku"))) << qPrintable(blad);
        EXPECT_EQ(QDir(miejsce).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  p.rozmiar ? QStringList() : QStringList{QStringLiteral("settings")})
            << "nothing is left behind";
        if (p.rozmiar) {
            // The command line ends with the message and exit code 1, not an abort.
            const sys::ProcessResult r = sys::runProcess(program(), argumenty(folder),
                                                         {{QStringLiteral("KELM_ADMIN_PASSWORD"), kHaslo}}, QString(), 120000);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(QString::fromUtf8(r.stdErr).startsWith(QStringLiteral("Brak miejsca na dysku"))) << r.stdErr.toStdString();
            EXPECT_TRUE(QDir(miejsce).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        }
    }
}

// The disk fills while the databases are written (another program takes the room): the
// creation stops at the next statement with the message of a full disk, before the engine
// runs into it, and nothing of it stays, at either database.
TEST(WholeOrAbsent, ADiskFillingDuringTheCreationStopsItAndLeavesNothing)
{
    for (const int poIlu : {40, 2000}) {
        SCOPED_TRACE(poIlu);
        testenv::TempFolder tmp;
        const QString folder = tmp.path() + QStringLiteral("/inst");
        OpcjeInstalacji o = opcjeMalej();
        int zapytania = 0;
        o.wolneMiejsce = [&](const QString &) { return ++zapytania > poIlu ? qint64(3) << 20 : qint64(200) << 20; };
        QString blad;
        EXPECT_FALSE(utworzInstalacje(folder, o, &blad));
        EXPECT_GT(zapytania, poIlu) << "asked while the scripts ran";
        EXPECT_TRUE(blad.contains(QStringLiteral("Brak miejsca na dysku w folderze "))) << qPrintable(blad);
        EXPECT_TRUE(blad.contains(QStringLiteral("wolne jest 3.0 MB"))) << qPrintable(blad);
        EXPECT_EQ(stanInstalacji(folder), StanInstalacji::Brak);
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.fdb"), QStringLiteral("*.tworzenie"), QStringLiteral("*.kcf"),
                                          QStringLiteral("*.niedokonczone")},
                                         QDir::Files),
                  QStringList());
    }
}

// The books were created 0660 in a 0755 folder: anyone of the owner's group could read and
// change them. They are the owner's alone unless the installation names a group to share them.
TEST(WholeOrAbsent, TheBooksAreTheOwnersUnlessTheInstallationNamesAGroup)
{
    const struct group *wlasna = ::getgrgid(::getegid());
    ASSERT_NE(wlasna, nullptr);
    struct Przypadek {
        const char *nazwa;
        QString grupa;
        mode_t folder, plik;
        gid_t gid;
    };
    const Przypadek przypadki[] = {
        {"no group named", QString(), 0700, 0600, ::getegid()},
        {"the owner's group shares them", QString::fromLocal8Bit(wlasna->gr_name), 0770, 0660, wlasna->gr_gid},
        {"a group that does not exist", QStringLiteral("brak-takiej-grupy"), 0700, 0600, ::getegid()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        testenv::TempFolder tmp;
        if (!p.grupa.isEmpty()) {
            sys::Registry reg(sys::Root::LocalMachine);
            ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
            reg.writeString(QStringLiteral("GrupaPlikow"), p.grupa);
        }
        const QString folder = tmp.file(QStringLiteral("inst"));
        QString blad;
        ASSERT_TRUE(utworzInstalacje(folder, opcjeMalej(), &blad)) << qPrintable(blad);
        auto tryb = [](const QString &sciezka, gid_t *gid = nullptr) {
            struct stat st {};
            EXPECT_EQ(::stat(QFile::encodeName(sciezka).constData(), &st), 0) << qPrintable(sciezka);
            if (gid)
                *gid = st.st_gid;
            return st.st_mode & 0777;
        };
        gid_t gid = 0;
        EXPECT_EQ(tryb(folder, &gid), p.folder);
        EXPECT_EQ(gid, p.gid);
        for (const char *plik : {"admin.fdb", "firma2012.fdb"}) {
            EXPECT_EQ(tryb(QDir(folder).filePath(QLatin1String(plik)), &gid), p.plik) << plik;
            EXPECT_EQ(gid, p.gid) << plik;
        }
        EXPECT_EQ(tryb(QDir(folder).filePath(QStringLiteral("config.kcf"))), mode_t(0600));
    }
}

// A company database path the register cannot hold is refused before the folder exists.
TEST(WholeOrAbsent, TooLongCompanyPathIsRefusedBeforeAnythingIsMade)
{
    testenv::TempFolder tmp;
    qunsetenv("KELM_ADMIN_PASSWORD");
    const QString folder = tmp.file(QStringLiteral("nowa"));
    struct Case {
        const char *name;
        int length;
        bool refusedForLength;
    };
    for (const Case &c : {Case{"61 characters", 61, true}, Case{"60 characters", 60, false}}) {
        SCOPED_TRACE(c.name);
        OpcjeInstalacji o;
        o.sSciezkaFirmy = QStringLiteral("/k/") + QString(c.length - 7, QLatin1Char('x')) + QStringLiteral(".fdb");
        ASSERT_EQ(o.sSciezkaFirmy.size(), c.length);
        QString blad;
        EXPECT_FALSE(utworzInstalacje(folder, o, &blad));
        // Without a first password the 60-character path gets as far as that check.
        EXPECT_EQ(blad.contains(QStringLiteral("mieści najwyżej 60")), c.refusedForLength) << qPrintable(blad);
        EXPECT_FALSE(QDir(folder).exists());
    }
}

// Administrator's copy of machine-wide settings to the user: the emergency password stays
// machine-wide, and a clear one is hashed where it stands; the user's file is the owner's only.
TEST(Secrets, NeverCopiedToTheUserAndHashedWhereTheyStand)
{
    testenv::TempFolder tmp;
    {
        sys::Registry maszyna(sys::Root::LocalMachine);
        ASSERT_TRUE(maszyna.openKey(QStringLiteral("\\Software\\Kelm"), true));
        maszyna.writeString(QStringLiteral("Awaria"), QStringLiteral("jawne-haslo"));
        maszyna.writeString(QStringLiteral("InstallPath"), tmp.path());
        sys::Registry uzytkownik(sys::Root::CurrentUser);
        ASSERT_TRUE(uzytkownik.openKey(QStringLiteral("\\Software\\Kelm"), true));
        uzytkownik.writeString(QStringLiteral("HasloAdministratora"), QStringLiteral("stare-jawne"));
    }
    { TdmSql m; }
    sys::Registry maszyna(sys::Root::LocalMachine);
    ASSERT_TRUE(maszyna.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
    const QString awaria = maszyna.readString(QStringLiteral("Awaria"));
    EXPECT_TRUE(sys::isPasswordHash(awaria));
    EXPECT_TRUE(sys::passwordMatches(awaria, QStringLiteral("jawne-haslo")));
    sys::Registry uzytkownik(sys::Root::CurrentUser);
    ASSERT_TRUE(uzytkownik.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
    EXPECT_EQ(uzytkownik.readString(QStringLiteral("InstallPath")), tmp.path()); // ordinary values are copied
    EXPECT_FALSE(uzytkownik.valueExists(QStringLiteral("Awaria")));
    EXPECT_TRUE(sys::passwordMatches(uzytkownik.readString(QStringLiteral("HasloAdministratora")), QStringLiteral("stare-jawne")));
    for (const QString &plik : {tmp.machineSettings(), tmp.userSettings()}) {
        const QFileDevice::Permissions p = QFileInfo(plik).permissions();
        EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << qPrintable(plik);
    }
    QFile f(tmp.machineSettings());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("jawne-haslo"));
}
