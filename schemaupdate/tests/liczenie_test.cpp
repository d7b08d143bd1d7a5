// The check at login: the version read, the steps counted, the boxes shown.

#include "baza.h"

#include "schemaupdate/cupdate.h"
#include "testing/installation.h"
#include "testing/responder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Stan = CUpdate::Stan;

// Equal to the version of the last step in the history, so with this program every step above the
// database's version is due.
const QString kProgram = QStringLiteral("4.1.17.05");

// One row of the table below. The expected number is positive when steps are due, 0 when the
// database is current or newer than the program, and -1 when its version cannot be read.
struct Przypadek {
    const char *nazwa;
    QVariant wersjaBazy; // QVariant() writes NULL
    const char *wersjaProgramu;
    int oczekiwane;
    Stan stan;
    // Left null in the cases without steps due, and the test then skips the comparison of the
    // first and last step.
    const char *pierwszy = nullptr; // first and last step due
    const char *ostatni = nullptr;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.nazwa; }

class Liczenie : public ::testing::TestWithParam<Przypadek> {};

// The constructor alone does the work under test: it reads the version, counts the steps and shows
// a box if needed. No upgrade is run here.
TEST_P(Liczenie, CountsTheStepsBetweenTheDatabaseAndTheProgram)
{
    const Przypadek &p = GetParam();
    testenv::TempFolder folder;
    const QString sciezka = testy::baza(folder, p.wersjaBazy);
    // Has to exist before the CUpdate below, because the boxes are shown from its constructor.
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), sciezka, QLatin1String(p.wersjaProgramu));
    EXPECT_EQ(u.iLiczbaAktualizacji, p.oczekiwane);
    EXPECT_EQ(u.stan(), p.stan);
    // Counting adds nothing to the results: before a run they hold just the heading.
    EXPECT_EQ(u.sWynikiAktualizacji, QStringLiteral("WYNIKI AKTUALIZACJI :\n\n"));
    const QList<CUpdateNode *> kroki = u.krokiDoWykonania();
    // The list cannot have -1 elements, so the count for an unreadable version becomes 0 here. The
    // ASSERT also protects first() and last() below.
    ASSERT_EQ(kroki.size(), std::max(p.oczekiwane, 0));
    if (p.pierwszy) {
        EXPECT_EQ(kroki.first()->sWersja, QLatin1String(p.pierwszy));
        EXPECT_EQ(kroki.last()->sWersja, QLatin1String(p.ostatni));
    }
    // A box appears in just two of the states tested here, a database newer than the program and
    // an unreadable version; in the others the login must stay silent.
    if (p.stan == Stan::Nowsza) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
        EXPECT_EQ(boxes.last().buttons, testenv::Buttons::Ok);
        // Both versions are quoted as they were given, with their points, and not as the numbers
        // they are compared by.
        EXPECT_EQ(boxes.last().text, QStringLiteral("Wersja bazy danych[") + p.wersjaBazy.toString()
                                         + QStringLiteral("]\njest wyższa niż wersja programu[")
                                         + QLatin1String(p.wersjaProgramu)
                                         + QStringLiteral("].\n\n\nProgram może działać niepoprawnie"));
    } else if (p.stan == Stan::BrakWersji) {
        ASSERT_EQ(boxes.count(), 1);
        // Only the beginning is fixed, with the path of the database; the reason that follows
        // depends on the case. The whole text must also be available from sKomunikat().
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie można odczytać wersji bazy danych : ") + sciezka))
            << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().text, u.sKomunikat());
    } else {
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wersje, Liczenie,
    ::testing::Values(
        Przypadek{"Equal", QStringLiteral("4.1.17.05"), "4.1.17.05", 0, Stan::Aktualna},
        Przypadek{"FourBehind", QStringLiteral("4.1.16.21"), "4.1.17.05", 4, Stan::DoAktualizacji, "4.1.16.29", "4.1.17.05"},
        // A step at the database's version is done; one at the program's version is due.
        Przypadek{"BoundsOfTheRange", QStringLiteral("4.1.16.29"), "4.1.16.30", 1, Stan::DoAktualizacji, "4.1.16.30", "4.1.16.30"},
        Przypadek{"NewDatabase", QStringLiteral("4.1.12.02"), "4.1.17.05", 29, Stan::DoAktualizacji, "4.1.12.20", "4.1.17.05"},
        Przypadek{"BeforeTheFirstStep", QStringLiteral("4.0.05.01"), "4.1.17.05", 156, Stan::DoAktualizacji, "4.0.05.20", "4.1.17.05"},
        Przypadek{"ProgramBehindTheHistory", QStringLiteral("4.1.12.02"), "4.1.14.09", 10, Stan::DoAktualizacji, "4.1.12.20", "4.1.14.09"},
        Przypadek{"DatabaseNewer", QStringLiteral("4.1.17.05"), "4.1.16.30", 0, Stan::Nowsza},
        Przypadek{"EmptyVersion", QStringLiteral(""), "4.1.17.05", -1, Stan::BrakWersji},
        Przypadek{"BlankVersion", QStringLiteral("   "), "4.1.17.05", -1, Stan::BrakWersji},
        Przypadek{"NullVersion", QVariant(), "4.1.17.05", -1, Stan::BrakWersji},
        Przypadek{"NotANumber", QStringLiteral("4.1.x.05"), "4.1.17.05", -1, Stan::BrakWersji}),
    [](const ::testing::TestParamInfo<Przypadek> &i) { return std::string(i.param.nazwa); });

TEST(LiczenieBezTabeli, MissingVersionTableCountsEveryStepAndTheTable)
{
    for (const char *program : {"4.1.17.05", "4.0.06.02"}) {
        testenv::TempFolder folder;
        const QString sciezka = testy::bazaBezWersji(folder);
        testenv::Responder boxes;
        CUpdate u(nullptr, QString(), sciezka, QLatin1String(program));
        EXPECT_EQ(u.iLiczbaAktualizacji, 157) << program;
        EXPECT_FALSE(u.bTabelaWersji());
        EXPECT_EQ(u.sWersjaBazy(), QStringLiteral("4.0.05.01"));
        EXPECT_EQ(boxes.count(), 0);
    }
}

// A missing row is not treated like a missing table: the version counts as unreadable, the result
// is -1, and no upgrade from the beginning is offered.
TEST(LiczenieBezTabeli, MissingRowZeroCannotBeRead)
{
    testenv::TempFolder folder;
    const QString sciezka = testy::baza(folder, {}, true);
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), sciezka, kProgram);
    EXPECT_EQ(u.iLiczbaAktualizacji, -1);
    EXPECT_EQ(u.stan(), Stan::BrakWersji);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Brak wiersza parametrów (ID = 0)"))) << boxes.last().text.toStdString();
}

TEST(Polaczenie, UnreachableDatabaseGivesMinusOneAndItsOwnMessage)
{
    testenv::TempFolder folder;
    // Two ways to fail: a file that does not exist, and a server name with port 1 on the local
    // machine. Both must end in the same state and quote the full name in the message.
    for (const QString &nazwa : {folder.file(QStringLiteral("brak.fdb")), QStringLiteral("127.0.0.1/1:") + folder.file(QStringLiteral("x.fdb"))}) {
        testenv::Responder boxes;
        CUpdate u(nullptr, QStringLiteral("haslo"), nazwa, kProgram);
        EXPECT_EQ(u.iLiczbaAktualizacji, -1);
        EXPECT_EQ(u.stan(), Stan::BrakPolaczenia);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie można ustanowić połączenia z bazą danych : ") + nazwa))
            << boxes.last().text.toStdString();
        // The constructor was given this password, and a connection error shown to the user must
        // not repeat it.
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("haslo")));
        // Nothing to run: the run neither connects nor shows anything.
        EXPECT_EQ(u.iAktualizuj(QStringLiteral("x")), -1);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(u.sWynikiAktualizacji, QStringLiteral("WYNIKI AKTUALIZACJI :\n\n"));
    }
}

// The installation's database stands at step 127 of 156, which leaves 29. Unlike the small
// databases of the other tests, this one is read with the rights of the application's account.
TEST(Polaczenie, CompanyDatabaseOfANewInstallationHas29StepsDue)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    testenv::Responder boxes;
    // The application's account, as the programs connect.
    CUpdate u(nullptr, QString(), inst.companyDb, kProgram);
    EXPECT_EQ(u.sWersjaBazy(), QStringLiteral("4.1.12.02"));
    EXPECT_EQ(u.iLiczbaAktualizacji, 29);
    EXPECT_TRUE(u.bTabelaWersji());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST(WersjaNumer, DigitsWithoutPoints)
{
    EXPECT_EQ(CUpdate::iWersjaNumer(QStringLiteral("4.1.16.21")), 411621);
    EXPECT_EQ(CUpdate::iWersjaNumer(QStringLiteral("4.0.05.01")), 400501);
    EXPECT_EQ(CUpdate::iWersjaNumer(QStringLiteral("4.1.17.05")), 411705);
    for (const char *zla : {"", ".", "4.1.x.05", "4.1.17.05a", " 4.1.17.05", "4.1 .17.05", "4,1,17,05"})
        EXPECT_THROW(CUpdate::iWersjaNumer(QLatin1String(zla)), std::invalid_argument) << zla;
}

TEST(Historia, HoldsThe156StepsInOrderWithTheirScripts)
{
    testenv::TempFolder folder;
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), testy::baza(folder, QStringLiteral("4.1.17.04")), kProgram);
    const QList<CUpdateNode *> &h = u.historia();
    ASSERT_EQ(h.size(), 156);
    EXPECT_EQ(h.first()->sWersja, QStringLiteral("4.0.05.20"));
    EXPECT_EQ(h.first()->sZasob, QStringLiteral("UPD_400520"));
    EXPECT_EQ(h[151]->sWersja, QStringLiteral("4.1.16.21"));
    // Index 126 is step 127, the version of the creation scripts; the 29 steps after it are those
    // due for a new database.
    EXPECT_EQ(h[126]->sWersja, QStringLiteral("4.1.12.02"));
    EXPECT_EQ(h[152]->sWersja, QStringLiteral("4.1.16.29"));
    EXPECT_EQ(h[153]->sWersja, QStringLiteral("4.1.16.30"));
    EXPECT_EQ(h[154]->sWersja, QStringLiteral("4.1.17.04"));
    EXPECT_EQ(h.last()->sWersja, QStringLiteral("4.1.17.05"));
    EXPECT_EQ(h.last()->sZasob, QStringLiteral("UPD_411705"));
    for (int i = 0; i < h.size(); ++i) {
        EXPECT_EQ(h[i]->iNumer, i + 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\.\\d\\.\\d\\d\\.\\d\\d$")).match(h[i]->sWersja).hasMatch())
            << h[i]->sWersja.toStdString();
        // remove() changes the text it is called on, so it works on a copy and leaves the step's
        // version as it was.
        EXPECT_EQ(h[i]->sZasob, QStringLiteral("UPD_") + QString(h[i]->sWersja).remove(QLatin1Char('.')));
        if (i > 0) {
            // Strictly less, so the same version cannot appear twice in the history.
            EXPECT_LT(CUpdate::iWersjaNumer(h[i - 1]->sWersja), CUpdate::iWersjaNumer(h[i]->sWersja));
        }
    }
}

} // namespace
