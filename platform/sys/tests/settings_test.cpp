#include "helpers.h"
#include "sys/files.h"
#include "sys/settings.h"
#include "testing/smallfs.h"
#include "testing/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using sys::Registry;
using sys::RegistryError;
using sys::Root;
using sys::ValueType;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    ~EnvGuard()
    {
        for (const auto &[name, old] : m_old)
            if (old)
                qputenv(name.c_str(), *old);
            else
                qunsetenv(name.c_str());
    }
    void set(const char *name, const QString &value)
    {
        remember(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char *name)
    {
        if (m_old.count(name))
            return;
        m_old[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> m_old;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(Settings, RootsAreSeparateFilesNamedByTheEnvironment)
{
    testenv::TempFolder tf;
    EXPECT_EQ(Registry::rootFile(Root::CurrentUser), tf.userSettings());
    EXPECT_EQ(Registry::rootFile(Root::LocalMachine), tf.machineSettings());

    Registry user(Root::CurrentUser);
    ASSERT_TRUE(user.openKey(QStringLiteral("\\Software\\Kelm"), true));
    user.writeString(QStringLiteral("InstallPath"), QStringLiteral("/opt/kelm"));

    Registry machine(Root::LocalMachine);
    EXPECT_FALSE(machine.openKey(QStringLiteral("\\Software\\Kelm"), false));
    EXPECT_TRUE(QFile::exists(tf.userSettings()));
    EXPECT_FALSE(QFile::exists(tf.machineSettings()));

    ASSERT_TRUE(machine.openKey(QStringLiteral("\\Software\\Kelm"), true));
    machine.writeString(QStringLiteral("InstallPath"), QStringLiteral("/srv/kelm"));
    EXPECT_EQ(user.readString(QStringLiteral("InstallPath")), QStringLiteral("/opt/kelm"));
    EXPECT_EQ(machine.readString(QStringLiteral("InstallPath")), QStringLiteral("/srv/kelm"));
}

TEST(Settings, DefaultPlacesFollowXdgConfigHomeThenHome)
{
    testenv::TempFolder tf;
    EnvGuard env;
    env.unset("KELM_SETTINGS_USER");
    env.unset("KELM_SETTINGS_MACHINE");
    env.set("XDG_CONFIG_HOME", tf.file(QStringLiteral("xdg")));
    EXPECT_EQ(Registry::rootFile(Root::CurrentUser), tf.file(QStringLiteral("xdg/kelm/user.ini")));
    EXPECT_EQ(Registry::rootFile(Root::LocalMachine), tf.file(QStringLiteral("xdg/kelm/machine.ini")));

    // The store makes the missing folders on its first write.
    Registry reg(Root::CurrentUser);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
    reg.writeInteger(QStringLiteral("N"), 1);
    EXPECT_TRUE(QFile::exists(tf.file(QStringLiteral("xdg/kelm/user.ini"))));

    env.unset("XDG_CONFIG_HOME");
    env.set("HOME", tf.file(QStringLiteral("home")));
    EXPECT_EQ(Registry::rootFile(Root::LocalMachine), tf.file(QStringLiteral("home/.config/kelm/machine.ini")));
}

TEST(Settings, ValuesKeepTheirTypes)
{
    testenv::TempFolder tf;
    Registry w;
    ASSERT_TRUE(w.openKey(QStringLiteral("\\Software\\Kelm"), true));
    w.writeString(QStringLiteral("ArchCoDni"), QStringLiteral("5"));
    w.writeInteger(QStringLiteral("Licznik"), -42);
    const QByteArray blob("\0\x01\xff\n=[]", 7);
    w.writeBinaryData(QStringLiteral("Uklad"), blob);

    Registry r; // a second object reads what the first wrote
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), false));
    EXPECT_EQ(r.valueType(QStringLiteral("ArchCoDni")), ValueType::Text);
    EXPECT_EQ(r.valueType(QStringLiteral("Licznik")), ValueType::Integer);
    EXPECT_EQ(r.valueType(QStringLiteral("Uklad")), ValueType::Binary);
    EXPECT_EQ(r.valueType(QStringLiteral("Brak")), ValueType::None);
    EXPECT_EQ(r.readString(QStringLiteral("ArchCoDni")), QStringLiteral("5"));
    EXPECT_EQ(r.readInteger(QStringLiteral("Licznik")), -42);
    EXPECT_EQ(r.readBinaryData(QStringLiteral("Uklad")), blob);

    // A text is no integer, and the other way round, as in the registry the programs expect.
    try {
        r.readInteger(QStringLiteral("ArchCoDni"));
        ADD_FAILURE() << "readInteger of a text value did not throw";
    } catch (const RegistryError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nieprawidłowy typ danych wartości 'ArchCoDni'"));
    }
    EXPECT_THROW(r.readString(QStringLiteral("Licznik")), RegistryError);
    EXPECT_THROW(r.readBinaryData(QStringLiteral("Licznik")), RegistryError);
    EXPECT_THROW(r.readDateTime(QStringLiteral("ArchCoDni")), RegistryError);
    EXPECT_THROW(r.readInteger(QStringLiteral("Brak")), std::runtime_error);
    EXPECT_THROW(r.readBool(QStringLiteral("Brak")), RegistryError);
    EXPECT_EQ(r.readString(QStringLiteral("Brak")), QString());
    EXPECT_TRUE(r.readBinaryData(QStringLiteral("Brak")).isEmpty());

    // Writing another type replaces the type too.
    w.writeInteger(QStringLiteral("ArchCoDni"), 7);
    EXPECT_EQ(r.readInteger(QStringLiteral("ArchCoDni")), 7);
    w.writeBool(QStringLiteral("PasekNaw"), true);
    EXPECT_TRUE(r.readBool(QStringLiteral("PasekNaw")));
}

TEST(Settings, DateTimesAreDayCountsFrom30December1899)
{
    testenv::TempFolder tf;
    struct Case { QDateTime value; double days; };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2003, 5, 7), QTime(18, 0)), 37748.75},
    };
    Registry reg;
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm\\JV"), true));
    for (const Case &c : cases) {
        const QByteArray bin = Registry::dateTimeToBinary(c.value);
        ASSERT_EQ(bin.size(), 8);
        double days = 0;
        std::memcpy(&days, bin.constData(), 8);
        EXPECT_DOUBLE_EQ(days, c.days) << c.value.toString().toStdString();
        reg.writeDateTime(QStringLiteral("LastData"), c.value);
        EXPECT_EQ(reg.valueType(QStringLiteral("LastData")), ValueType::Binary);
        EXPECT_EQ(reg.readDateTime(QStringLiteral("LastData")), c.value);
    }
    const QDateTime withMs(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    reg.writeDateTime(QStringLiteral("LastData"), withMs);
    EXPECT_EQ(reg.readDateTime(QStringLiteral("LastData")), withMs);
    reg.writeBinaryData(QStringLiteral("Krotki"), QByteArray(4, '\0'));
    EXPECT_THROW(reg.readDateTime(QStringLiteral("Krotki")), RegistryError);
}

TEST(Settings, AnyTextAndNameSurvivesTheFile)
{
    testenv::TempFolder tf;
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("Spacje"), QStringLiteral("  z przodu i z tyłu  ")},
        {QStringLiteral("Wiersze"), QStringLiteral("pierwszy\ndrugi\r\ntrzeci\t")},
        {QStringLiteral("Znaki"), QStringLiteral("a=b;c #d [x] 100% %41 \\\\serwer\\baza.gdb")},
        {QStringLiteral("Pusty"), QString()},
        {QStringLiteral("Na=zwa"), QStringLiteral("1")},
        {QStringLiteral("[nawias"), QStringLiteral("2")},
        {QStringLiteral("; nie komentarz"), QStringLiteral("3")},
        {QStringLiteral("@"), QStringLiteral("4")},
        {QString(), QStringLiteral("wartość domyślna")},
        {QStringLiteral("Zażółć"), QStringLiteral("gęślą jaźń")},
    };
    {
        Registry w;
        ASSERT_TRUE(w.openKey(QStringLiteral("\\Software\\Kelm\\Klucz ze spacją ] i %"), true));
        for (const auto &[name, value] : values)
            w.writeString(name, value);
    }
    Registry r;
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm\\Klucz ze spacją ] i %"), false));
    for (const auto &[name, value] : values)
        EXPECT_EQ(r.readString(name), value) << name.toStdString();
    EXPECT_EQ(r.getValueNames().size(), static_cast<qsizetype>(values.size()));
}

TEST(Settings, KeysOpenIgnoringCaseAndRelativeToTheOpenKey)
{
    testenv::TempFolder tf;
    Registry reg;
    EXPECT_FALSE(reg.openKey(QStringLiteral("\\Software\\Kelm"), false));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software")));
    ASSERT_TRUE(reg.openKey(QStringLiteral("Software\\Kelm\\JV"), true));
    EXPECT_EQ(reg.currentPath(), QStringLiteral("\\Software\\Kelm\\JV"));
    reg.writeString(QStringLiteral("InstallPath"), QStringLiteral("/opt"));

    Registry other;
    EXPECT_TRUE(other.keyExists(QStringLiteral("\\Software")));
    ASSERT_TRUE(other.openKey(QStringLiteral("\\SOFTWARE\\kelm"), false));
    EXPECT_EQ(other.currentPath(), QStringLiteral("\\Software\\Kelm")); // case as first written
    ASSERT_TRUE(other.openKey(QStringLiteral("XQ"), true));              // below the open key
    EXPECT_EQ(other.currentPath(), QStringLiteral("\\Software\\Kelm\\XQ"));
    ASSERT_TRUE(other.openKey(QStringLiteral("\\software\\KELM"), false));
    EXPECT_EQ(other.getKeyNames(), (QStringList{QStringLiteral("JV"), QStringLiteral("XQ")}));
    EXPECT_TRUE(other.hasSubKeys());
    EXPECT_TRUE(other.keyExists(QStringLiteral("jv")));
    EXPECT_FALSE(other.keyExists(QStringLiteral("Ustawienia")));

    ASSERT_TRUE(other.openKey(QStringLiteral("\\Software\\Kelm\\jv"), false));
    EXPECT_TRUE(other.valueExists(QStringLiteral("INSTALLPATH")));
    other.writeString(QStringLiteral("installpath"), QStringLiteral("/srv"));
    EXPECT_EQ(reg.readString(QStringLiteral("InstallPath")), QStringLiteral("/srv"));
    EXPECT_EQ(reg.getValueNames(), QStringList{QStringLiteral("InstallPath")}); // name as first written

    reg.closeKey();
    EXPECT_FALSE(reg.hasOpenKey());
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software\\Kelm\\XQ"))); // from the root when none is open
}

TEST(Settings, DeletingValuesAndKeys)
{
    testenv::TempFolder tf;
    Registry reg;
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm\\JV\\Ustawienia"), true));
    reg.writeInteger(QStringLiteral("A"), 1);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm\\XQ"), true));
    reg.writeString(QStringLiteral("B"), QStringLiteral("b"));
    reg.writeString(QStringLiteral("C"), QStringLiteral("c"));

    EXPECT_TRUE(reg.deleteValue(QStringLiteral("b")));
    EXPECT_FALSE(reg.deleteValue(QStringLiteral("b")));
    EXPECT_EQ(reg.getValueNames(), QStringList{QStringLiteral("C")});

    EXPECT_TRUE(reg.deleteKey(QStringLiteral("\\software\\kelm\\jv")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software\\Kelm\\JV")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software\\Kelm\\JV\\Ustawienia")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("\\Software\\Kelm\\XQ")));
    EXPECT_FALSE(reg.deleteKey(QStringLiteral("\\Software\\Kelm\\JV")));
    EXPECT_EQ(reg.readString(QStringLiteral("C")), QStringLiteral("c"));

    // A key deleted under an object that has it open takes no more writes.
    Registry other;
    ASSERT_TRUE(other.deleteKey(QStringLiteral("\\Software\\Kelm\\XQ")));
    EXPECT_FALSE(reg.valueExists(QStringLiteral("C")));
    EXPECT_THROW(reg.writeString(QStringLiteral("C"), QStringLiteral("x")), RegistryError);
    EXPECT_FALSE(other.keyExists(QStringLiteral("\\Software\\Kelm\\XQ")));
}

TEST(Settings, ReadOnlyKeysRefuseWrites)
{
    testenv::TempFolder tf;
    Registry setup(Root::LocalMachine);
    ASSERT_TRUE(setup.openKey(QStringLiteral("\\Software\\Kelm"), true));
    setup.writeString(QStringLiteral("Awaria"), QStringLiteral("hash"));
    const QByteArray before = readAll(tf.machineSettings());

    Registry reg(Root::LocalMachine);
    EXPECT_FALSE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Brak")));
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
    EXPECT_EQ(reg.readString(QStringLiteral("Awaria")), QStringLiteral("hash"));
    EXPECT_THROW(reg.writeString(QStringLiteral("Awaria"), QStringLiteral("x")), RegistryError);
    EXPECT_FALSE(reg.deleteValue(QStringLiteral("Awaria")));
    EXPECT_EQ(readAll(tf.machineSettings()), before);
}

TEST(Settings, ReadsAHandWrittenFile)
{
    testenv::TempFolder tf;
    writeFile(tf.machineSettings(),
              "; ustawienia instalacji\r\n"
              "[software\\kelm]\r\n"
              "InstallPath = /opt/kelm\r\n"
              "ArchCoDni=text:5\r\n"
              "Licznik=int: 12\r\n"
              "# druga uwaga\r\n"
              "[Software\\Kelm\\JV]\r\n"
              "bez znaku rownosci\r\n");
    Registry reg(Root::LocalMachine);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), false));
    EXPECT_EQ(reg.readString(QStringLiteral("InstallPath")), QStringLiteral("/opt/kelm"));
    EXPECT_EQ(reg.readString(QStringLiteral("ArchCoDni")), QStringLiteral("5"));
    EXPECT_EQ(reg.readInteger(QStringLiteral("Licznik")), 12);
    EXPECT_TRUE(reg.keyExists(QStringLiteral("JV")));
    // A write keeps every value already there.
    reg.writeString(QStringLiteral("Baza"), QStringLiteral("firma"));
    Registry again(Root::LocalMachine);
    ASSERT_TRUE(again.openKey(QStringLiteral("\\Software\\Kelm"), false));
    EXPECT_EQ(again.getValueNames().size(), 4);
    EXPECT_EQ(again.readInteger(QStringLiteral("Licznik")), 12);
}

TEST(Settings, ConcurrentWritersInSeveralProcessesLoseNothing)
{
    testenv::TempFolder tf;
    const QString key = QStringLiteral("\\Software\\Kelm\\Wspolny");
    constexpr int kChildren = 4;
    constexpr int kPerWriter = 25;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kChildren; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(systest::selfPath(), {QStringLiteral("--write-settings"), key,
                                       QStringLiteral("p%1_").arg(i), QString::number(kPerWriter)});
        ASSERT_TRUE(p->waitForStarted());
        children.push_back(std::move(p));
    }
    Registry reg;
    ASSERT_TRUE(reg.openKey(key, true));
    for (int i = 0; i < kPerWriter; ++i)
        reg.writeInteger(QStringLiteral("parent_%1").arg(i), i);
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(reg.getValueNames().size(), (kChildren + 1) * kPerWriter);
    for (int c = 0; c < kChildren; ++c)
        for (int i = 0; i < kPerWriter; ++i)
            ASSERT_EQ(reg.readInteger(QStringLiteral("p%1_%2").arg(c).arg(i)), i);
    // Only the store and its lock file are left in the folder.
    const QStringList files = QDir(QFileInfo(tf.userSettings()).path()).entryList(QDir::Files);
    EXPECT_EQ(files, (QStringList{QStringLiteral("user.ini"), QStringLiteral("user.ini.lock")}));
}

ssize_t diskFull(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

// A full disk while a value was saved left user.ini and machine.ini at 0 bytes, InstallPath
// gone with them: the write must fail with a Polish message and the file keep what it held.
TEST(Settings, AFullDiskLeavesTheSettingsAsTheyWere)
{
    testenv::SmallFileSystem fs(64 * 1024);
    const bool realDisk = fs.mounted();
    for (const bool injected : {true, false}) {
        if (!injected && !realDisk) {
            std::printf("no small file system (%s); the injected full disk covers this machine\n", qPrintable(fs.reason()));
            continue;
        }
        SCOPED_TRACE(injected ? "injected full disk" : "full file system");
        testenv::TempFolder tf;
        EnvGuard env;
        const QString folder = injected ? tf.path() : fs.path();
        env.set("KELM_SETTINGS_USER", folder + QStringLiteral("/user.ini"));
        env.set("KELM_SETTINGS_MACHINE", folder + QStringLiteral("/machine.ini"));
        for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
            Registry reg(root);
            ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), true));
            reg.writeString(QStringLiteral("InstallPath"), QStringLiteral("/opt/kelm"));
        }
        const QByteArray userBefore = readAll(folder + QStringLiteral("/user.ini"));
        const QByteArray machineBefore = readAll(folder + QStringLiteral("/machine.ini"));
        ASSERT_FALSE(userBefore.isEmpty());
        if (injected)
            sys::detail::setWriteForTests(&diskFull);
        else
            fs.fill();
        for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
            Registry reg(root);
            ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Kelm"), false));
            try {
                reg.writeString(QStringLiteral("Uzytkownik"), QString(2000, QLatin1Char('u')));
                ADD_FAILURE() << "a write on a full disk reported success";
            } catch (const RegistryError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("brak miejsca na dysku"))) << e.what();
                EXPECT_TRUE(e.message().contains(root == Root::CurrentUser ? QStringLiteral("user.ini")
                                                                           : QStringLiteral("machine.ini")))
                    << e.what();
            }
        }
        sys::detail::setWriteForTests(nullptr);
        EXPECT_EQ(readAll(folder + QStringLiteral("/user.ini")), userBefore);
        EXPECT_EQ(readAll(folder + QStringLiteral("/machine.ini")), machineBefore);
        Registry reg(Root::CurrentUser);
        ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")));
        EXPECT_EQ(reg.readString(QStringLiteral("InstallPath")), QStringLiteral("/opt/kelm"));
        EXPECT_FALSE(reg.valueExists(QStringLiteral("Uzytkownik")));
    }
}

} // namespace
