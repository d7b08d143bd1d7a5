// Damaged or wrong database files at login: each gets a Polish message naming the file and
// what to do, while the engine's own text goes to the daily log.

#include "program.h"

#include "administrator/konfiguracja.h"

#include <corelib/cdane.h>
#include <fb/client.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

enum class Usterka { UszkodzonaFirma, FirmaJakoAdmin, NowszaAdmin };

// Garbage over the first pages, as a failed disk or a half-copied file leaves them.
void zepsuj(const QString &plik)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray smieci(3 * 8192, '\0');
    for (int i = 0; i < smieci.size(); ++i)
        smieci[i] = char((i * 131 + 7) & 0xFF);
    f.write(smieci);
}

QString dziennik(const program::Program &p)
{
    QFile f(QDir(p.inst.folder).filePath(QStringLiteral("log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                         + QStringLiteral(".txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

struct Przypadek {
    const char *nazwa;
    Usterka usterka;
    const char *poczatek;  // the Polish message starts so
    const char *coZrobic;  // and says what to do
    bool plikFirmy;        // it names the company database (else the administration database)
};

class UszkodzoneTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(UszkodzoneTest, APolishMessageNamesTheFileAndTheEngineTextGoesToTheLog)
{
    const Przypadek c = GetParam();
    program::Program p;
    switch (c.usterka) {
    case Usterka::UszkodzonaFirma:
        zepsuj(p.inst.companyDb);
        break;
    case Usterka::FirmaJakoAdmin: {
        RekordKonfiguracji r;
        r.sArchiwum = QStringLiteral("Archiwum");
        r.sFirebird = fb::Client::systemEngineFolder();
        r.sBazaAdmin = p.inst.companyDb;
        ASSERT_TRUE(bZapiszKonfiguracje(p.inst.configFile, r));
        break;
    }
    case Usterka::NowszaAdmin:
        p.admin(QStringLiteral("UPDATE AD_PARAMETRY SET WARTOSC = '99.01.01' WHERE ID = 0"));
        break;
    }
    p.boxes.setFallback(testenv::Button::Ok);
    p.uruchom();
    if (shell::frmWelcome)
        p.zalogujAdmina();
    ASSERT_GE(p.boxes.count(), 1) << "a failure without a word";
    const QString tekst = p.boxes.boxes().front().text;
    EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(c.poczatek))) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_TRUE(tekst.contains(QString::fromUtf8(c.coZrobic))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(c.plikFirmy ? p.inst.companyDb : p.inst.adminDb)) << qPrintable(tekst);
    for (const char *angielski : {"error", "Error", "Dynamic SQL", "->", "(...)"})
        EXPECT_FALSE(tekst.contains(QLatin1String(angielski))) << angielski << ": " << qPrintable(tekst);
    if (c.usterka != Usterka::NowszaAdmin) {
        EXPECT_FALSE(dziennik(p).isEmpty()) << "the engine's text is kept in the daily log";
    }
    EXPECT_TRUE(dmMain == nullptr || !dmMain->PobierzZalogowany());
    p.zamknij();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UszkodzoneTest,
    ::testing::Values(
        Przypadek{"damagedCompanyDatabase", Usterka::UszkodzonaFirma, "Baza danych firmy", "kopii", true},
        Przypadek{"companyDatabaseAsAdministrationDatabase", Usterka::FirmaJakoAdmin, "Plik", "konfiguracj", true}),
    [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
