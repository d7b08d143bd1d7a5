// The run: steps from scripts of the test's own, the version record, the upgrade log, the
// error log and the report.

#include "baza.h"

#include "schemaupdate/cupdate.h"
#include "testing/responder.h"

#include <fb/catalogue.h>
#include <sys/codepage.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A program whose history ends at the step the tests' own scripts stand in for.
const QString kProgram = QStringLiteral("4.1.17.04");
// The report starts with this heading even when no step was run, so a run with nothing to tell
// leaves exactly this text.
const QString kNaglowek = QStringLiteral("WYNIKI AKTUALIZACJI :\n\n");

// The two descriptions stay QVariant so that a NULL column can be told from an empty text: a step
// without errors is expected to have NULL in bledy.
struct WierszLogu {
    int id;
    QString wersja;
    QDateTime data;
    QVariant zmiany, bledy;
};

// Ordered by ID, so the position in the vector is the order in which the steps were logged,
// repeated attempts included.
std::vector<WierszLogu> logAktualizacji(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT ID, WERSJA, DATA_AKT, OPIS_ZMIAN, OPIS_BLAD FROM KL_AKTUALIZACJA ORDER BY ID"));
    std::vector<WierszLogu> w;
    for (s.execQuery(); !s.eof(); s.next())
        w.push_back({s.field(0).asInteger(), s.field(1).asString(), s.field(2).asDateTime(), s.field(3).value(),
                     s.field(4).value()});
    return w;
}

// One "ID NAZWA" text per row, for example "1 pierwsza". T lets the same ID in twice, so a
// statement run twice would show up as a repeated line.
QStringList wierszeT(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT ID, NAZWA FROM T ORDER BY ID"));
    QStringList w;
    for (s.execQuery(); !s.eof(); s.next())
        w << s.field(0).asString() + QLatin1Char(' ') + s.field(1).asString();
    return w;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a count of 0
// does not prove that the log exists.
QByteArray plik(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database two steps behind (4.1.16.30 and 4.1.17.04 due), its installation folder set
// so the error log lands in folder/log.
struct Przebieg {
    // The order of the fields matters: baza, skrypty and logBledow are initialised from folder,
    // which therefore comes first and is destroyed last.
    testenv::TempFolder folder;
    QString baza = testy::baza(folder, QStringLiteral("4.1.16.29"));
    QString skrypty = folder.file(QStringLiteral("skrypty"));
    QString logBledow = folder.file(QStringLiteral("log/update.txt"));
    Przebieg() { testy::ustawInstalacje(folder.path()); }

    // Only the script folder is set. The path of the error log is left to the run, which must find
    // it through the installation folder set in the constructor.
    CUpdate::Opcje opcje() const
    {
        CUpdate::Opcje o;
        o.sSkrypty = skrypty;
        return o;
    }
};

// Each insert has its own COMMIT, so the first one survives the failure of the second. The failing
// statement spans two lines to show that the descriptions keep its first line only, while the
// error log has both.
const QString kZlyKrok = QStringLiteral(
    "// 4.1.16.30\n"
    "INSERT INTO T (ID, NAZWA) VALUES (1, 'pierwsza');\n"
    "COMMIT;\n"
    "INSERT INTO BRAK_TABELI (ID, NAZWA)\n"
    "  VALUES (2, 'zażółć');\n"
    "COMMIT;\n"
    "INSERT INTO T (ID, NAZWA) VALUES (3, 'trzecia');\n"
    "COMMIT;\n");

// The UPDATE needs row 1 from an earlier attempt. On an empty T it changes nothing and the script
// leaves only row 2.
const QString kDobryKrok = QStringLiteral(
    "UPDATE T SET NAZWA = 'poprawiona' WHERE ID = 1;\n"
    "COMMIT;\n"
    "INSERT INTO T (ID, NAZWA) VALUES (2, 'druga');\n"
    "COMMIT;\n");

// Four passes over the same database, each with a new CUpdate as at a new login: a failure, a
// second try that fails at the same place, a run with the mended script, and a check that nothing
// is left. Each pass depends on what the one before it left behind.
TEST(Uruchomienie, FailingStatementStopsTheStepAndTheRunAndKeepsTheVersion)
{
    Przebieg p;
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), kZlyKrok);
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"),
                        QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (4, 'czwarta');\nCOMMIT;\n"));
    testenv::Responder boxes;
    {
        CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
        ASSERT_EQ(u.iLiczbaAktualizacji, 2);
        // The value returned is the number of steps due, not of steps done: it is 2 here although
        // iWykonane() is 0.
        EXPECT_EQ(u.iAktualizuj(QString()), 2);
        EXPECT_EQ(u.sWynikiAktualizacji,
                  kNaglowek + QStringLiteral("Aktualizacja do wersji 4.1.16.30 wykonana z błędami.\n"
                                             "Pozostałe aktualizacje nie zostały wykonane; zostaną ponowione "
                                             "przy następnym logowaniu.\n"));
        EXPECT_EQ(u.iWykonane(), 0);
        EXPECT_TRUE(u.bPrzerwana());
        // Each statement is kept as its first line followed by an empty one. Joined with CR LF for
        // the log table, this gives the "\r\n\r\n" ending expected below.
        EXPECT_EQ(u.opisZmian(), (QStringList{"INSERT INTO T (ID, NAZWA) VALUES (1, 'pierwsza');", ""}));
        EXPECT_EQ(u.opisBledow(), (QStringList{"INSERT INTO BRAK_TABELI (ID, NAZWA)", ""}));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // The statement before the failure is committed; nothing after it ran, the later step
    // neither; the version stays where it was.
    EXPECT_EQ(wierszeT(p.baza), QStringList{"1 pierwsza"});
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.16.29"));

    const auto log = logAktualizacji(p.baza);
    // The failed step gets a row of its own; the step that was not reached gets none.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].id, 1);
    EXPECT_EQ(log[0].wersja, QStringLiteral("4.1.16.30"));
    EXPECT_EQ(log[0].data.date(), QDate::currentDate());
    // Only the day is recorded, so the time part is midnight.
    EXPECT_EQ(log[0].data.time(), QTime(0, 0));
    EXPECT_EQ(log[0].zmiany.toString(), QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (1, 'pierwsza');\r\n\r\n"));
    EXPECT_EQ(log[0].bledy.toString(), QStringLiteral("INSERT INTO BRAK_TABELI (ID, NAZWA)\r\n\r\n"));

    // One error-log entry in code page 1250 with CR LF: the stamp (day before month), the
    // engine's message, the statement's lines as written.
    const QByteArray bajty = plik(p.logBledow);
    ASSERT_FALSE(bajty.isEmpty()) << p.logBledow.toStdString();
    // The log holds statements and engine messages: it is its owner's only.
    const QFileDevice::Permissions prawa = QFile::permissions(p.logBledow);
    EXPECT_TRUE(prawa.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Any one of the four group and other bits is enough to fail this, while the check above it
    // needs both of the owner's bits.
    EXPECT_FALSE(prawa & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
        << std::hex << int(prawa);
    EXPECT_EQ(bajty.count("ErrorHandled : "), 1);
    // The bytes themselves are compared, so the encoding is checked too: "zażółć" is 6 bytes in
    // code page 1250 and 10 in UTF-8.
    EXPECT_TRUE(bajty.contains(sys::toCp1250(QStringLiteral("INSERT INTO BRAK_TABELI (ID, NAZWA)\r\n  VALUES (2, 'zażółć');\r\n"))));
    EXPECT_FALSE(bajty.contains("pierwsza"));
    const QString tekst = sys::fromCp1250(bajty);
    // Looks for a line feed with something other than a carriage return before it, so one bare LF
    // anywhere after the first character fails the check.
    EXPECT_FALSE(tekst.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    // Anchored at both ends, so the file must be this one entry and nothing more: an empty line,
    // the stamp, a message naming the table, an empty line, and the statement. The three groups
    // are the year, the day and the month, in that order.
    const QRegularExpressionMatch m = QRegularExpression(
        QStringLiteral("^\r\nErrorHandled : (\\d{4})-(\\d\\d)-(\\d\\d) \\d\\d:\\d\\d:\\d\\d\r\n"
                       "[^\r\n][\\s\\S]*BRAK_TABELI[\\s\\S]*[^\r\n]\r\n\r\n"
                       "INSERT INTO BRAK_TABELI \\(ID, NAZWA\\)\r\n  VALUES \\(2, 'zażółć'\\);\r\n$"))
                                          .match(tekst);
    ASSERT_TRUE(m.hasMatch()) << tekst.toStdString();
    const QDate dzis = QDate::currentDate();
    EXPECT_EQ(m.captured(1).toInt(), dzis.year());
    EXPECT_EQ(m.captured(2).toInt(), dzis.day());
    EXPECT_EQ(m.captured(3).toInt(), dzis.month());

    // The next login finds both steps still due and tries the failed one again, from the
    // statement that failed: the one committed before it is not run twice.
    {
        CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
        // Still 2: the version moves only when a step is finished, so the half-done step and the
        // one after it are both due.
        ASSERT_EQ(u.iLiczbaAktualizacji, 2);
        u.iAktualizuj(QString());
        EXPECT_TRUE(u.bPrzerwana());
    }
    // Running the first insert again would not fail, as T has no unique key; it would leave "1
    // pierwsza" twice. A single line shows that the run took up at the failed statement.
    EXPECT_EQ(wierszeT(p.baza), QStringList{"1 pierwsza"});
    EXPECT_EQ(plik(p.logBledow).count("ErrorHandled : "), 2);
    EXPECT_EQ(logAktualizacji(p.baza).size(), 2u);

    // Once the script is mended the run goes through both steps; the mended script is not the
    // one whose progress was kept, so it runs from its first statement.
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), kDobryKrok);
    {
        CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
        ASSERT_EQ(u.iLiczbaAktualizacji, 2);
        EXPECT_EQ(u.iAktualizuj(QString()), 2);
        EXPECT_EQ(u.sWynikiAktualizacji, kNaglowek + QStringLiteral("Aktualizacja do wersji 4.1.16.30 wykonana poprawnie.\n"
                                                                    "Aktualizacja do wersji 4.1.17.04 wykonana poprawnie.\n"));
        EXPECT_EQ(u.iWykonane(), 2);
        EXPECT_FALSE(u.bPrzerwana());
    }
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.17.04"));
    // Row 1 was left by the first pass and is renamed by the mended script, row 2 is that script's
    // insert, and row 4 comes from the second step, which had not run until now.
    EXPECT_EQ(wierszeT(p.baza), (QStringList{"1 poprawiona", "2 druga", "4 czwarta"}));
    const auto log2 = logAktualizacji(p.baza);
    // One row from each of the two failed passes and one for each of the two steps now done make
    // 4. The log is only added to, so the new rows are at indexes 2 and 3.
    ASSERT_EQ(log2.size(), 4u);
    EXPECT_EQ(log2[2].wersja, QStringLiteral("4.1.16.30"));
    EXPECT_EQ(log2[2].zmiany.toString(), QStringLiteral("UPDATE T SET NAZWA = 'poprawiona' WHERE ID = 1;\r\n\r\n"
                                                        "INSERT INTO T (ID, NAZWA) VALUES (2, 'druga');\r\n\r\n"));
    EXPECT_TRUE(log2[2].bledy.isNull());
    EXPECT_EQ(log2[3].id, 4);
    EXPECT_EQ(log2[3].wersja, QStringLiteral("4.1.17.04"));
    // The count stays at the 2 entries of the failed passes: a run without errors writes nothing
    // to the error log.
    EXPECT_EQ(plik(p.logBledow).count("ErrorHandled : "), 2);

    CUpdate po(nullptr, QString(), p.baza, kProgram, p.opcje());
    EXPECT_EQ(po.iLiczbaAktualizacji, 0);
}

TEST(Uruchomienie, DefinitionFailingAtCommitIsUndoneAndNotCarriedIntoLaterStatements)
{
    // The unique index is built when its definition commits, and fails there.
    Przebieg p;
    // The two rows share ID 1 and are committed separately, so they are in place when the unique
    // index is built and make it impossible.
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), QStringLiteral(
        "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n"
        "INSERT INTO T (ID, NAZWA) VALUES (1, 'b');\nCOMMIT;\n"
        "CREATE UNIQUE INDEX T_ID_UNIKALNY ON T (ID);\nCOMMIT;\n"));
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"),
                        QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (4, 'czwarta');\nCOMMIT;\n"));
    testenv::Responder boxes;
    {
        CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
        u.iAktualizuj(QString());
        EXPECT_TRUE(u.bPrzerwana());
        // The error comes up at the COMMIT, yet the statement blamed is the CREATE that the COMMIT
        // was meant to carry out.
        EXPECT_EQ(u.opisBledow(), (QStringList{"CREATE UNIQUE INDEX T_ID_UNIKALNY ON T (ID);", ""}));
    }
    testenv::Connection c(p.baza);
    fb::Catalogue k(c.db, c.tr);
    // No index at all may be listed for T. A definition still pending in the transaction would
    // fail again at the next commit, and neither the log row checked below nor anything else could
    // be written through it.
    EXPECT_TRUE(k.indexes(QStringLiteral("T")).empty());
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.16.29"));
    EXPECT_EQ(wierszeT(p.baza), (QStringList{"1 a", "1 b"}));
    const auto log = logAktualizacji(p.baza);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bledy.toString(), QStringLiteral("CREATE UNIQUE INDEX T_ID_UNIKALNY ON T (ID);\r\n\r\n"));
}

TEST(Uruchomienie, StepIsDoneWhenOnlyItsLogRowCannotBeWritten)
{
    Przebieg p;
    {
        testenv::Connection c(p.baza);
        // Without the table the insert of the log row must fail for each step, while the steps'
        // own statements do not need it.
        fb::executeImmediate(c.db, c.tr, QStringLiteral("DROP TABLE KL_AKTUALIZACJA"));
        c.tr.commit();
    }
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), kDobryKrok);
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"), QStringLiteral("DELETE FROM T WHERE ID = 2;\nCOMMIT;\n"));
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
    u.iAktualizuj(QString());
    EXPECT_EQ(u.iWykonane(), 2);
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.17.04"));
    // One error entry naming the table for each of the 2 steps. The step's work and its version
    // are kept all the same, so a failed log row does not bring the step back at the next login.
    EXPECT_EQ(plik(p.logBledow).count("KL_AKTUALIZACJA"), 2);
}

TEST(Uruchomienie, MissingScriptIsAFailedStepThatStaysDue)
{
    Przebieg p;
    // Only the second step gets a script. It could run by itself, so an empty T afterwards shows
    // that the missing first script stopped the run before it.
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"),
                        QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (4, 'czwarta');\nCOMMIT;\n"));
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
    ASSERT_EQ(u.iLiczbaAktualizacji, 2);
    u.iAktualizuj(QString());
    EXPECT_EQ(u.sWynikiAktualizacji,
              kNaglowek + QStringLiteral("Aktualizacja do wersji 4.1.16.30 nie wykonana: brak skryptu UPD_411630.\n"
                                         "Pozostałe aktualizacje nie zostały wykonane; zostaną ponowione "
                                         "przy następnym logowaniu.\n"));
    EXPECT_TRUE(u.bPrzerwana());
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.16.29"));
    EXPECT_TRUE(wierszeT(p.baza).isEmpty());
    // Unlike a failing statement, a missing script leaves no row in the upgrade log; the script's
    // name is found in the error log and in the report.
    EXPECT_TRUE(logAktualizacji(p.baza).empty());
    EXPECT_TRUE(plik(p.logBledow).contains("UPD_411630"));
}

TEST(Uruchomienie, StatementsReachTheEngineAsWritten)
{
    // Colons of a body and of a block, a select that runs a procedure to its end, block
    // comments, comment lines inside a body, and statements over several lines.
    Przebieg p;
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), QStringLiteral(
        "CREATE OR ALTER PROCEDURE WSTAW_T (N INTEGER)\n"
        "RETURNS (ILE INTEGER)\n"
        "AS\n"
        "DECLARE VARIABLE I INTEGER = 0;\n"
        "BEGIN\n"
        "  /* one row per number */\n"
        "  WHILE (I < :N) DO\n"
        "  BEGIN\n"
        "    // dropped by the reader, or the body would not compile\n"
        "    I = I + 1;\n"
        "    INSERT INTO T (ID, NAZWA) VALUES (:I, 'p:' || :I);\n"
        "  END\n"
        "  ILE = :I;\n"
        "  SUSPEND;\n"
        "END;\n"
        "commit;\n"
        "SELECT ILE FROM WSTAW_T(3);\n"
        "COMMIT;\n"
        "DROP PROCEDURE WSTAW_T;\n"
        "COMMIT;\n"
        "EXECUTE BLOCK AS\n"
        "DECLARE X INTEGER = 10;\n"
        "BEGIN\n"
        "  INSERT INTO T (ID, NAZWA) VALUES (:X, 'blok');\n"
        "END\n"
        "/\n"
        "COMMIT;\n"
        "ALTER TABLE T ADD NOWA INTEGER;\n"
        "COMMIT;\n"
        "UPDATE T SET NOWA = ID * 2;\n"
        "COMMIT;\n"
        "INSERT INTO T (ID, NAZWA) VALUES (99, 'never: no COMMIT after it');\n"));
    // The second step needs a script or the run would stop there; this one matches no row and so
    // leaves T as the first step made it.
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"), QStringLiteral("UPDATE T SET NAZWA = NAZWA WHERE 1 = 0;\nCOMMIT;\n"));
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
    u.iAktualizuj(QString());
    EXPECT_FALSE(u.bPrzerwana()) << plik(p.logBledow).toStdString();
    EXPECT_EQ(u.iWykonane(), 2);
    EXPECT_EQ(wierszeT(p.baza), (QStringList{"1 p:1", "2 p:2", "3 p:3", "10 blok"}));
    testenv::Connection c(p.baza);
    fb::Catalogue k(c.db, c.tr);
    EXPECT_TRUE(k.columnExists(QStringLiteral("T"), QStringLiteral("NOWA")));
    EXPECT_FALSE(k.procedures().contains(QStringLiteral("WSTAW_T")));
    fb::Sql s(&c.db, &c.tr);
    s.setSql(QStringLiteral("SELECT SUM(NOWA) FROM T"));
    s.execQuery();
    // NOWA is twice the ID in each of the four rows: 2 + 4 + 6 + 20 = 32.
    EXPECT_EQ(s.field(0).asInteger(), 32);
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.17.04"));
}

TEST(Uruchomienie, WithoutVersionTableTheTableIsMadeAndTheHistoryStartsAtItsFirstStep)
{
    testenv::TempFolder folder;
    testy::ustawInstalacje(folder.path());
    const QString baza = testy::bazaBezWersji(folder);
    const QString skrypty = folder.file(QStringLiteral("skrypty"));
    // Of the whole history only the first step has a script here, so the run does that one and
    // stops at the second, 4.0.05.27.
    testy::zapiszSkrypt(skrypty, QStringLiteral("UPD_400520"),
                        QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (1, 'pierwszy krok');\nCOMMIT;\n"));
    testenv::Responder boxes;
    CUpdate::Opcje o;
    o.sSkrypty = skrypty;
    CUpdate u(nullptr, QString(), baza, kProgram, o);
    ASSERT_EQ(u.iLiczbaAktualizacji, 157);
    // Again the number due, 157, although only one step is carried out.
    EXPECT_EQ(u.iAktualizuj(QString()), 157);
    EXPECT_TRUE(u.bTabelaWersji());
    // Only the beginning of the report is compared; the lines after the missing script are left
    // open.
    EXPECT_TRUE(u.sWynikiAktualizacji.startsWith(
        kNaglowek + QStringLiteral("Aktualizacja do wersji 4.0.05.20 wykonana poprawnie.\n"
                                   "Aktualizacja do wersji 4.0.05.27 nie wykonana: brak skryptu UPD_400527.\n")))
        << u.sWynikiAktualizacji.toStdString();
    EXPECT_EQ(testy::wersjaBazy(baza), QStringLiteral("4.0.05.20"));
    EXPECT_EQ(wierszeT(baza), QStringList{"1 pierwszy krok"});

    testenv::Connection c(baza);
    fb::Catalogue k(c.db, c.tr);
    QStringList kolumny;
    for (const fb::ColumnDescription &d : k.columns(QStringLiteral("KL_PARAMETRY")))
        kolumny << d.name;
    // Compared as an ordered list, so the order of the columns is fixed as well as their names.
    EXPECT_EQ(kolumny, (QStringList{"ID", "WERSJA", "MIES_ROB_JV", "ARCH_DNI", "SCIEZKA_KOPER", "AKT_DOS_KONTR",
                                    "SCIEZKA_DOS_KONTR", "AKT_DOS_FAKT", "SCIEZKA_DOS_FAKT", "AKT_DOS_JV",
                                    "SCIEZKA_DOS_JV", "DODAL", "DATA_DODANIA", "ZMIENIL", "DATA_ZMIANY"}));
    EXPECT_EQ(k.primaryKey(QStringLiteral("KL_PARAMETRY")), QStringList{"ID"});
    EXPECT_TRUE(k.generators().contains(QStringLiteral("GEN_KL_PARAMETRY_ID")));
    fb::Sql s(&c.db, &c.tr);
    // The row with ID 0 must be there with its starting values, not just an empty table. The field
    // numbers below follow the order of this SELECT.
    s.setSql(QStringLiteral("SELECT MIES_ROB_JV, ARCH_DNI, AKT_DOS_JV, DODAL, DATA_DODANIA FROM KL_PARAMETRY WHERE ID = 0"));
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 1);
    EXPECT_EQ(s.field(1).asInteger(), 5);
    EXPECT_EQ(s.field(2).asInteger(), 0);
    EXPECT_EQ(s.field(3).asString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(s.field(4).asDateTime(), QDateTime(QDate(2009, 5, 20), QTime(0, 0), Qt::UTC));
    s.close();

    // The next login reads the table the run made: the step done stays done.
    CUpdate po(nullptr, QString(), baza, kProgram, o);
    // A run that had not kept the version would count 157 steps again.
    EXPECT_EQ(po.iLiczbaAktualizacji, 154);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST(Uruchomienie, NothingDueRunsNothing)
{
    testenv::TempFolder folder;
    const QString baza = testy::baza(folder, QStringLiteral("4.1.17.04"));
    testenv::Responder boxes;
    // The version is read here, while the file still exists; the file is removed only afterwards.
    // An attempt to connect in iAktualizuj would then fail and show up as -1 and a message box, as
    // in the next test.
    CUpdate u(nullptr, QString(), baza, kProgram);
    // Even a database gone since the check is not touched: the run does not connect.
    QFile::remove(baza);
    EXPECT_EQ(u.iAktualizuj(QString()), 0);
    EXPECT_EQ(u.sWynikiAktualizacji, kNaglowek);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Uruchomienie, AdministratorConnectionFailingStopsBeforeAnyStep)
{
    Przebieg p;
    testenv::Responder boxes;
    CUpdate u(nullptr, QString(), p.baza, kProgram, p.opcje());
    ASSERT_EQ(u.iLiczbaAktualizacji, 2);
    // Removed between the check and the run, so the steps due are already counted and it is the
    // run's own connection that fails.
    ASSERT_TRUE(QFile::remove(p.baza));
    // -1 sets a failed connection apart from 0, which means that nothing was due.
    EXPECT_EQ(u.iAktualizuj(QStringLiteral("tajne")), -1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(
        QStringLiteral("Nie można połączyć się z bazą danych jako administrator serwera : ") + p.baza));
    // The text passed to iAktualizuj must not find its way into the message shown to the user.
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("tajne")));
    EXPECT_EQ(u.sWynikiAktualizacji, kNaglowek);
}

TEST(Uruchomienie, UpgradeOfAPathWithoutALogin)
{
    Przebieg p;
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411630"), kDobryKrok);
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411704"), QStringLiteral("DELETE FROM T WHERE ID = 2;\nCOMMIT;\n"));
    // Without a version given the program's own counts, whose history goes one step further.
    testy::zapiszSkrypt(p.skrypty, QStringLiteral("UPD_411705"), QStringLiteral("UPDATE T SET NAZWA = NAZWA WHERE 1 = 0;\nCOMMIT;\n"));
    testenv::Responder boxes;
    const schemaupdate::WynikAktualizacji w = schemaupdate::aktualizujBaze(p.baza, QString(), p.skrypty);
    EXPECT_EQ(w.iDoWykonania, 3);
    EXPECT_EQ(w.iWykonane, 3);
    EXPECT_FALSE(w.bBledy);
    EXPECT_EQ(w.sWersjaPrzed, QStringLiteral("4.1.16.29"));
    EXPECT_EQ(testy::wersjaBazy(p.baza), QStringLiteral("4.1.17.05"));
    // T starts empty, so the UPDATE in kDobryKrok finds no row 1. Its insert adds row 2, and the
    // next step deletes it. An empty table is therefore the result of the steps having run, which
    // the count of 3 confirms.
    EXPECT_TRUE(wierszeT(p.baza).isEmpty());
    // The tool leaves the settings alone.
    EXPECT_FALSE(sys::Registry(sys::Root::CurrentUser).keyExists(QStringLiteral("\\Software\\Kelm\\JV")));
}

} // namespace
