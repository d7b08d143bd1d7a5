// The settings defaults every check writes where values are missing.

#include "baza.h"

#include "schemaupdate/cupdate.h"
#include "testing/responder.h"

#include <sys/passwords.h>
#include <sys/settings.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// These paths name no root. The same path is looked up under CurrentUser and under LocalMachine,
// so each call has to say which root it means.
const QString kKelm = QStringLiteral("\\Software\\Kelm");
const QString kJV = QStringLiteral("\\Software\\Kelm\\JV");

// Runs the engine's check on an up-to-date database, as every login does.
void zaloguj(const testenv::TempFolder &folder)
{
    const QString baza = testy::baza(folder, QStringLiteral("4.1.17.04"));
    // The responder must exist before CUpdate is constructed, since it counts the boxes raised
    // meanwhile. A count of 0 proves that the check asks the user nothing.
    testenv::Responder boxes;
    // Constructing the object is the whole check: iAktualizuj is not called, so the values the
    // tests read afterwards were written by the constructor.
    CUpdate u(nullptr, QString(), baza, QStringLiteral("4.1.17.05"));
    EXPECT_EQ(boxes.count(), 0);
}

// Returns "<brak>" when the key or the value is missing, which keeps a missing value apart from
// one stored as empty text.
QString odczytaj(sys::Root root, const QString &klucz, const QString &nazwa)
{
    sys::Registry r(root);
    if (!r.openKeyReadOnly(klucz) || !r.valueExists(nazwa))
        return QStringLiteral("<brak>");
    // EXPECT rather than ASSERT, because ASSERT works only in functions returning void. A value of
    // another type fails here, so the integer in the next test is read with readInteger.
    EXPECT_EQ(r.valueType(nazwa), sys::ValueType::Text) << nazwa.toStdString();
    return r.readString(nazwa);
}

void zapisz(sys::Root root, const QString &klucz, const QString &nazwa, const QString &wartosc)
{
    sys::Registry r(root);
    ASSERT_TRUE(r.openKey(klucz, true));
    r.writeString(nazwa, wartosc);
}

TEST(Rejestr, FirstLoginSeedsTheUsersKeysAndLeavesAMissingMachineKeyAlone)
{
    testenv::TempFolder folder;
    zaloguj(folder);
    using R = sys::Root;
    EXPECT_EQ(odczytaj(R::CurrentUser, kKelm, QStringLiteral("Uzytkownik")), QStringLiteral("ADMIN"));
    // Empty text is the expected default here; a value never written would read "<brak>".
    EXPECT_EQ(odczytaj(R::CurrentUser, kKelm, QStringLiteral("Baza")), QString());
    EXPECT_EQ(odczytaj(R::CurrentUser, kKelm, QStringLiteral("ArchCoDni")), QStringLiteral("5"));
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("PasekNaw")), QStringLiteral("true"));
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("PasekOkno")), QStringLiteral("true"));
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("LastData")), QString());
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("WejscieOstatniaData")), QStringLiteral("0"));
    // No installation default of the emergency password: none is made up.
    EXPECT_EQ(odczytaj(R::CurrentUser, kKelm, QStringLiteral("Awaria")), QStringLiteral("<brak>"));
    // The login fills the machine-wide key only where it already exists, and here nothing has made
    // it.
    EXPECT_FALSE(sys::Registry(R::LocalMachine).keyExists(kKelm));
    EXPECT_FALSE(sys::Registry(R::CurrentUser).keyExists(QStringLiteral("\\Software\\Kelm\\XQ")));
}

TEST(Rejestr, ExistingValuesStayInBothRoots)
{
    testenv::TempFolder folder;
    using R = sys::Root;
    zapisz(R::CurrentUser, kKelm, QStringLiteral("uzytkownik"), QStringLiteral("JAN")); // names ignore case
    zapisz(R::CurrentUser, kJV, QStringLiteral("PasekNaw"), QStringLiteral("false"));
    // This write also creates the machine-wide key, which is what makes the login fill the other
    // values under it.
    zapisz(R::LocalMachine, kKelm, QStringLiteral("ArchCoDni"), QStringLiteral("14"));
    {
        sys::Registry r(R::CurrentUser);
        // The false is enough because the write of PasekNaw has already made this key. zapisz
        // cannot be used, as it writes text only.
        ASSERT_TRUE(r.openKey(kJV, false));
        r.writeInteger(QStringLiteral("WejscieOstatniaData"), 1); // another type is still a value
    }
    zaloguj(folder);
    EXPECT_EQ(odczytaj(R::CurrentUser, kKelm, QStringLiteral("Uzytkownik")), QStringLiteral("JAN"));
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("PasekNaw")), QStringLiteral("false"));
    // Gaps are filled value by value: PasekNaw beside it keeps its "false" while this one gets the
    // default.
    EXPECT_EQ(odczytaj(R::CurrentUser, kJV, QStringLiteral("PasekOkno")), QStringLiteral("true"));
    {
        sys::Registry r(R::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly(kJV));
        EXPECT_EQ(r.readInteger(QStringLiteral("WejscieOstatniaData")), 1);
    }
    // The machine-wide key exists: its gaps are filled, its values kept.
    EXPECT_EQ(odczytaj(R::LocalMachine, kKelm, QStringLiteral("ArchCoDni")), QStringLiteral("14"));
    EXPECT_EQ(odczytaj(R::LocalMachine, kKelm, QStringLiteral("Uzytkownik")), QStringLiteral("ADMIN"));
    EXPECT_EQ(odczytaj(R::LocalMachine, kKelm, QStringLiteral("Baza")), QString());
    EXPECT_FALSE(sys::Registry(R::LocalMachine).keyExists(kJV));
}

TEST(Rejestr, EmergencyPasswordDefaultIsStoredAsAHashOnlyWhereMissing)
{
    testenv::TempFolder folder;
    using R = sys::Root;
    // The stored text need not be a real hash, only come back unchanged. With the user's value
    // absent, one login covers both the kept and the filled case.
    zapisz(R::LocalMachine, kKelm, QStringLiteral("Awaria"), QStringLiteral("istniejacy-skrot"));
    qputenv("KELM_EMERGENCY_PASSWORD", "Awaria-testowa-9");
    zaloguj(folder);
    // Unset at once, because the variable belongs to the whole process and the first test expects
    // no Awaria value when it is absent.
    qunsetenv("KELM_EMERGENCY_PASSWORD");
    EXPECT_EQ(odczytaj(R::LocalMachine, kKelm, QStringLiteral("Awaria")), QStringLiteral("istniejacy-skrot"));
    const QString zapisany = odczytaj(R::CurrentUser, kKelm, QStringLiteral("Awaria"));
    EXPECT_TRUE(sys::isPasswordHash(zapisany)) << zapisany.toStdString();
    EXPECT_TRUE(sys::passwordMatches(zapisany, QStringLiteral("Awaria-testowa-9")));
}

} // namespace
