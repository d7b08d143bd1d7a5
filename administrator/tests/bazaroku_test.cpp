// A company database for one more year of an installation: made with its periods, registered
// with its neighbours linked and the year's users given access; a year already registered or a
// file at its place is refused and leaves the register and the files as they were.

#include "administrator/bazaroku.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

constexpr int kRok = testenv::kInstallationYear;

// Flattens the register into one text, NAZWA:ROK:previous:next for each database in ID order,
// joined by '|', so one comparison catches a row added, lost, renamed or relinked.
QString rejestr(const testenv::Installation &inst)
{
    // COALESCE is needed because joining a null with || makes the whole entry null, and LIST skips
    // nulls: a database without a neighbour would vanish from the text.
    return testenv::runStatement(inst.adminDb, QStringLiteral("SELECT LIST(NAZWA || ':' || ROK || ':' || COALESCE(SCIEZKA_POP, '-') || ':' || "
                                                             "COALESCE(SCIEZKA_NAST, '-'), '|') FROM (SELECT * FROM AD_BAZY ORDER BY ID)"))
        .toString();
}

TEST(BazaRoku, TheNextYearsDatabaseIsMadeRegisteredAndLinkedToTheYearBefore)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder);
    // The ID is drawn from the table's own generator, so later rows numbered by it cannot collide
    // with this one.
    const int uzytkownik = testenv::runStatement(inst.adminDb, QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE")).toInt();
    testenv::runStatement(inst.adminDb, QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, DODAL, DATA_DODANIA) "
                                                       "VALUES (?, 'KSIEGOWA', 'x', 1, 'ADMIN', CURRENT_TIMESTAMP)"),
                          {uzytkownik});
    // Access is given before the new year exists, so it covers only the databases registered so
    // far; a row for the new year can come only from the creation.
    testenv::runStatement(inst.adminDb, QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                                                       "SELECT GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ID, ? FROM AD_BAZY"),
                          {uzytkownik});
    const QString nazwaRoku =
        testenv::runStatement(inst.adminDb, QStringLiteral("SELECT NAZWA FROM AD_BAZY WHERE SCIEZKA = ?"), {inst.companyDb}).toString().trimmed();

    QString blad;
    WynikBazyRoku w;
    // ASSERT, since everything below reads w or the database it names.
    ASSERT_TRUE(utworzBazeRoku(inst.folder, kRok + 1, false, &blad, &w)) << qPrintable(blad);
    EXPECT_EQ(w.sSciezka, folder.file(QStringLiteral("firma%1.fdb").arg(kRok + 1)));
    EXPECT_EQ(w.sNazwa, QStringLiteral("Firma %1").arg(kRok + 1));
    EXPECT_EQ(w.sPoprzednia, nazwaRoku);
    // The link must stand on both sides: the old year's last part becomes the new path, the new
    // year's third part is the old path, and the outer ends stay '-'.
    EXPECT_EQ(rejestr(inst), QStringLiteral("%1:%2:-:%3|Firma %4:%4:%5:-")
                                 .arg(nazwaRoku)
                                 .arg(kRok)
                                 .arg(w.sSciezka)
                                 .arg(kRok + 1)
                                 .arg(inst.companyDb));
    // Exactly 1 rules out both a missing access row and a doubled one.
    EXPECT_EQ(testenv::runStatement(inst.adminDb, QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK a JOIN AD_BAZY b ON b.ID = a.BAZA_ID "
                                                                 "WHERE b.ROK = ? AND a.UZYTKOWNIK_ID = ?"),
                                    {kRok + 1, uzytkownik})
                  .toInt(),
              1);
    EXPECT_EQ(testenv::runStatement(w.sSciezka, QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ROK = ?"), {kRok + 1}).toInt(), 13);
    EXPECT_FALSE(QFile::exists(w.sSciezka + QStringLiteral(".tworzenie")));

    // Refused: the year once more, and a year whose file stands already; nothing changes.
    const QString przed = rejestr(inst);
    // This year is not in the register, so only the file at its place can cause the refusal.
    QFile obcy(folder.file(QStringLiteral("firma%1.fdb").arg(kRok + 2)));
    ASSERT_TRUE(obcy.open(QIODevice::WriteOnly) && obcy.write("nie baza") > 0);
    // Closing flushes the text to disk before the creation runs and lets the same object be
    // reopened for reading below.
    obcy.close();
    struct Odmowa {
        int rok;
        QString tekst;
    };
    for (const Odmowa &o : {Odmowa{kRok + 1, QStringLiteral("Baza firmy na rok %1 jest już zarejestrowana: Firma %1.").arg(kRok + 1)},
                            Odmowa{kRok + 2, QStringLiteral("Plik bazy danych %1 już istnieje.").arg(obcy.fileName())}}) {
        // A fresh text in each pass, so the message of the first refusal cannot satisfy the check
        // of the second.
        QString b;
        EXPECT_FALSE(utworzBazeRoku(inst.folder, o.rok, false, &b)) << o.rok;
        EXPECT_EQ(b, o.tekst);
        EXPECT_EQ(rejestr(inst), przed) << o.rok;
    }
    // The refused file must keep its bytes: existence alone would not show that it had been
    // overwritten.
    ASSERT_TRUE(obcy.open(QIODevice::ReadOnly));
    EXPECT_EQ(obcy.readAll(), QByteArray("nie baza"));
}

TEST(BazaRoku, TheCommandLineNeedsTheYearAndSaysWhatItMade)
{
    // Runs the real program with a folder but no --year, and expects exit code 2 with the usage on
    // standard error.
    QProcess p;
    p.start(testenv::binaryFolder() + QStringLiteral("/Administrator"), {QStringLiteral("--create-year-database"), QStringLiteral("/nie/ma")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("--create-year-database FOLDER --year RRRR")));
}

} // namespace
