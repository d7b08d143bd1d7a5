// How an upgrade script is cut into statements.

#include "schemaupdate/cupdate.h"

#include "testing/testenv.h"

#include <sys/codepage.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using schemaupdate::rozbierzSkrypt;
using L = QStringList;

// One row of the table: the script's lines, the statements expected in order, each as its own list
// of lines, and the lines expected back as not run. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct Przypadek {
    const char *nazwa;
    QStringList linie;
    QList<QStringList> instrukcje;
    QStringList pominiete;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const Przypadek &p, std::ostream *os) { *os << p.nazwa; }

class Czytanie : public ::testing::TestWithParam<Przypadek> {};

// Both results are compared, so a line that moves from one to the other is noticed. COMMIT lines,
// blank lines, comment lines and a lone "/" belong in neither.
TEST_P(Czytanie, CutsStatementsAtCommitLines)
{
    const Przypadek &p = GetParam();
    const schemaupdate::Skrypt s = rozbierzSkrypt(p.linie);
    EXPECT_EQ(s.instrukcje, p.instrukcje);
    EXPECT_EQ(s.pominiete, p.pominiete);
}

// One procedure held line by line, so that a case can put a comment line and a "/" between its
// lines and expect the five back as a single statement. The semicolons inside must not cut it.
const QString kProcedura1 = QStringLiteral("CREATE OR ALTER PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS");
const QString kProcedura2 = QStringLiteral("BEGIN");
const QString kProcedura3 = QStringLiteral("  B = :A + 1; /* kept */");
const QString kProcedura4 = QStringLiteral("  SUSPEND;");
const QString kProcedura5 = QStringLiteral("END;");

// Lines gather until a COMMIT; line closes them into a statement, and what is still open at the
// end goes to pominiete. So "A;", "COMMIT;", "B;", "C;" gives one statement holding "A;", with
// "B;" and "C;" left over. The lambda at the end names each test after its row, so a failure shows
// the case and not an index.
INSTANTIATE_TEST_SUITE_P(
    Linie, Czytanie,
    ::testing::Values(
        Przypadek{"OneStatementPerCommit",
                  {"ALTER TABLE T ADD A INTEGER;", "COMMIT;", "UPDATE T SET A = 0;", "COMMIT;"},
                  {L{"ALTER TABLE T ADD A INTEGER;"}, L{"UPDATE T SET A = 0;"}},
                  {}},
        Przypadek{"CommitInAnyCaseAndWithBlanksAround",
                  {"A;", "commit;", "B;", "  Commit;\t", "C;", "\tCOMMIT;  "},
                  {L{"A;"}, L{"B;"}, L{"C;"}},
                  {}},
        // Only the exact word with its semicolon ends a statement; anything else is text.
        Przypadek{"CommitLookalikesStayInTheStatement",
                  {"A;", "COMMIT ;", "COMMIT", "COMMIT WORK;", "COMMIT;"},
                  {L{"A;", "COMMIT ;", "COMMIT", "COMMIT WORK;"}},
                  {}},
        Przypadek{"BodiesKeepTheirSemicolonsAndBlockComments",
                  {kProcedura1, kProcedura2, kProcedura3, "  // a line comment, dropped", kProcedura4, "/", kProcedura5, "COMMIT;"},
                  {L{kProcedura1, kProcedura2, kProcedura3, kProcedura4, kProcedura5}},
                  {}},
        Przypadek{"BlankAndCommentLinesSkippedLinesKeptAsTheyStand",
                  {"", "   ", "// naglowek", "  UPDATE T", "     SET A = 1;  ", "\t", " / ", "COMMIT;"},
                  {L{"  UPDATE T", "     SET A = 1;  "}},
                  {}},
        Przypadek{"LinesAfterTheLastCommitAreNotRun",
                  {"A;", "COMMIT;", "B;", "C;"},
                  {L{"A;"}},
                  {"B;", "C;"}},
        Przypadek{"NoCommitRunsNothing", {"A;", "B;"}, {}, {"A;", "B;"}},
        Przypadek{"CommitWithNothingCollectedIsNoStatement",
                  {"COMMIT;", "A;", "COMMIT;", "COMMIT;", "// x", "COMMIT;"},
                  {L{"A;"}},
                  {}},
        // A "//" inside a line is no comment: only a line starting with it is.
        Przypadek{"SlashesInsideALineStay",
                  {"INSERT INTO T VALUES ('http://x');", "COMMIT;"},
                  {L{"INSERT INTO T VALUES ('http://x');"}},
                  {}}),
    [](const ::testing::TestParamInfo<Przypadek> &i) { return std::string(i.param.nazwa); });

TEST(LinieSkryptu, LineEndsByteOrderMarkAndCodePage)
{
    // CR LF counts as one break, and the break after the last line adds no empty line.
    EXPECT_EQ(schemaupdate::linieSkryptu("A;\r\nCOMMIT;\r\n"), (QStringList{"A;", "COMMIT;"}));
    EXPECT_EQ(schemaupdate::linieSkryptu("A;\nB;\rC;"), (QStringList{"A;", "B;", "C;"}));
    // The three bytes of the byte order mark must go, or they would stick to the first line's
    // text. The character after \xBF must not be a hex digit, because the escape would swallow it:
    // S is fine, the A of the other samples would not be.
    EXPECT_EQ(schemaupdate::linieSkryptu("\xEF\xBB\xBFSELECT 1;\r\n"), (QStringList{"SELECT 1;"}));
    // An empty line in the middle stays a line (the reader skips it).
    EXPECT_EQ(schemaupdate::linieSkryptu("A;\r\n\r\nB;"), (QStringList{"A;", "", "B;"}));
    // The same text is given in UTF-8 and in Windows-1250 and must come out equal. In Windows-1250
    // the "ż" after "Za" is the single byte BF, which is not valid UTF-8 there, so the bytes
    // themselves tell the two apart.
    const QString polskie = QStringLiteral("UPDATE T SET NAZWA = 'Zażółć gęślą jaźń';");
    EXPECT_EQ(schemaupdate::linieSkryptu(polskie.toUtf8()), QStringList{polskie});
    EXPECT_EQ(schemaupdate::linieSkryptu(sys::toCp1250(polskie)), QStringList{polskie});
}

TEST(WczytajSkrypt, FromAFolderAndFromResources)
{
    testenv::TempFolder folder;
    // A script is asked for by its bare name; in a folder its file carries the .sql ending.
    QFile f(folder.file(QStringLiteral("UPD_411704.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("A;\r\nCOMMIT;\r\n");
    // Closed before the read, so that the buffered bytes are on disk.
    f.close();
    QStringList linie;
    ASSERT_TRUE(schemaupdate::wczytajSkrypt(folder.path(), QStringLiteral("UPD_411704"), &linie));
    EXPECT_EQ(linie, (QStringList{"A;", "COMMIT;"}));
    // A script missing from the folder and a folder that does not exist both give false, not an
    // empty script.
    EXPECT_FALSE(schemaupdate::wczytajSkrypt(folder.path(), QStringLiteral("UPD_411630"), &linie));
    EXPECT_FALSE(schemaupdate::wczytajSkrypt(QStringLiteral(":/brak"), QStringLiteral("UPD_411704"), &linie));
    // The program's own scripts, as far as they exist, are under the engine's prefix.
    const QStringList wRepozytorium = QDir(QStringLiteral(KELM_UPGRADE_SOURCE)).entryList({QStringLiteral("UPD_*.sql")});
    const QStringList wZasobach = QDir(CUpdate::sPrefiksZasobow()).entryList();
    // Equal counts, together with each repository script being found below, leave no room for a
    // stale extra resource.
    EXPECT_EQ(wZasobach.size(), wRepozytorium.size());
    for (const QString &plik : wRepozytorium) {
        // Resources are named without the ending: UPD_411704.sql is looked up as UPD_411704.
        const QString zasob = QFileInfo(plik).completeBaseName();
        EXPECT_TRUE(wZasobach.contains(zasob)) << zasob.toStdString();
        // An empty folder name selects the program's own scripts. Only the loading is checked
        // here, not the contents.
        EXPECT_TRUE(schemaupdate::wczytajSkrypt({}, zasob, &linie)) << zasob.toStdString();
    }
}

} // namespace
