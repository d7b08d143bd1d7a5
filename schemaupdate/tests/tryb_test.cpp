// The run's attachment: in the database's own character set and with forced writes off while
// it runs, the writes put back whatever the run ends with; the result is the same as the
// run in the attachment of the other programs gives.

#include "baza.h"
#include "obraz.h"

#include "schemaupdate/cupdate.h"
#include "testing/responder.h"

#include <fb/database.h>
#include <fb/sql.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testy::zapisWymuszony;

// Opening and closing the database is the whole work: the write mode is kept in the database's own
// header, so it outlasts this short attachment and is what the next run finds.
void ustawZapis(const QString &sciezka, int tryb)
{
    fb::Database db;
    db.setDatabaseName(sciezka);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    // Set before open(), because the mode is handed over as the attachment is made.
    db.setForcedWritesAtOpen(tryb);
    db.open();
    db.close();
}

// What the run's own attachment is, seen from another one: its character set and the
// database's write mode.
struct StanPrzebiegu {
    // -1 is neither a write mode nor a character set the tests expect, so a state that was never
    // read fails the comparisons instead of passing for writes off (0).
    int iZestaw = -1;
    int iZapis = -1;
};

// Works only while the run is still attached, so the tests call it from punktKontrolny.
// MON$DATABASE has a single row, so the cross join merely adds the write mode to each attachment's
// row. Leaving out CURRENT_CONNECTION and the system attachments keeps this connection and the
// engine's own workers from being taken for the run.
StanPrzebiegu stanPrzebiegu(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    StanPrzebiegu w;
    fb::Sql s(&c.db, &c.tr);
    // The newest other attachment is the run's own: the upgrade lock's connection is older.
    s.setSql(QStringLiteral("SELECT a.MON$CHARACTER_SET_ID, d.MON$FORCED_WRITES FROM MON$ATTACHMENTS a CROSS JOIN "
                            "MON$DATABASE d WHERE a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND a.MON$SYSTEM_FLAG = 0 "
                            "ORDER BY a.MON$ATTACHMENT_ID DESC"));
    s.execQuery();
    // Only the first row counts, the attachment with the highest number. With no other attachment
    // both fields stay -1.
    if (!s.eof()) {
        w.iZestaw = s.field(0).asInteger();
        w.iZapis = s.field(1).asInteger();
    }
    return w;
}

// A program whose history ends at the step the tests' own scripts stand in for.
const QString kProgram = QStringLiteral("4.1.17.04");

// Polish letters in rows, in a rewrite by the engine, and in a procedure's text.
const QString kKrokZTekstami = QStringLiteral(
    "INSERT INTO T (ID, NAZWA) VALUES (1, 'Zażółć gęślą jaźń');\n"
    "COMMIT;\n"
    "INSERT INTO T (ID, NAZWA) SELECT 2, CAST(SUBSTRING(NAZWA FROM 1 FOR 6) AS VARCHAR(40)) || ' ŁÓDŹ' FROM T WHERE ID = 1;\n"
    "COMMIT;\n"
    "CREATE PROCEDURE P_TEKST RETURNS (S VARCHAR(40)) AS\n"
    "BEGIN\n"
    "  /* źdźbło */\n"
    "  S = 'Śląsk ' || (SELECT NAZWA FROM T WHERE ID = 2);\n"
    "  SUSPEND;\n"
    "END;\n"
    "COMMIT;\n"
    "CREATE EXCEPTION E_TEKST 'Miesiąc jest już zamknięty';\n"
    "COMMIT;\n");

// What two runs are compared by: the query results laid end to end in wiersze, the state seen from
// inside the run, and the write mode read after it.
struct Wynik {
    QStringList wiersze;
    StanPrzebiegu wTrakcie;
    int iZapisPo = -1;
};

Wynik uruchom(bool bSzybki, const QString &krok)
{
    testenv::TempFolder folder;
    const QString baza = testy::baza(folder, QStringLiteral("4.1.16.30"));
    const QString skrypty = folder.file(QStringLiteral("skrypty"));
    testy::zapiszSkrypt(skrypty, QStringLiteral("UPD_411704"), krok);
    CUpdate::Opcje o;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.sSkrypty = skrypty;
    o.sPlikBledow = folder.file(QStringLiteral("update.txt"));
    o.bRejestr = false;
    o.bTrybSzybki = bSzybki;
    Wynik w;
    // The hook holds w and baza by reference, so both are declared outside the block in which the
    // CUpdate lives. It is called from within iAktualizuj, and the condition lets one point
    // through, after a commit, when the run's attachment is still open to be looked at.
    o.punktKontrolny = [&](const CUpdateNode &, int i, CUpdate::Opcje::Moment m) {
        if (i == 1 && m == CUpdate::Opcje::Moment::PoZatwierdzeniu)
            w.wTrakcie = stanPrzebiegu(baza);
    };
    {
        // The inner block destroys the CUpdate before the database is read back. The 1 returned is
        // the number of steps due, which a failed run returns as well, so bPrzerwana() is checked
        // beside it and the error log is printed when it is set.
        CUpdate u(nullptr, QString(), baza, kProgram, o);
        EXPECT_EQ(u.iAktualizuj(QString()), 1);
        EXPECT_FALSE(u.bPrzerwana()) << testy::plikTekstowy(o.sPlikBledow).toStdString();
    }
    // The order matters to the test that indexes this list: two rows of T, the procedure's result,
    // its source, the exception's message, and the version last.
    w.wiersze = testy::zapytanie(baza, QStringLiteral("SELECT ID, NAZWA FROM T ORDER BY ID"))
                + testy::zapytanie(baza, QStringLiteral("SELECT S FROM P_TEKST"))
                + testy::zapytanie(baza, QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                                        "WHERE RDB$PROCEDURE_NAME = 'P_TEKST'"))
                + testy::zapytanie(baza, QStringLiteral("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS "
                                                        "WHERE RDB$EXCEPTION_NAME = 'E_TEKST'"))
                + testy::zapytanie(baza, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY"));
    w.iZapisPo = zapisWymuszony(baza);
    return w;
}

TEST(TrybAktualizacji, TextsReachTheDatabaseAsInTheOtherProgramsAttachment)
{
    testenv::Responder boxes;
    // Comparing the two lists alone would pass if both runs spoiled the letters in the same way,
    // so the quick run is also held against the literal texts.
    const Wynik szybki = uruchom(true, kKrokZTekstami);
    const Wynik zwykly = uruchom(false, kKrokZTekstami);
    EXPECT_EQ(szybki.wiersze, zwykly.wiersze);
    // An assertion that ends the test, since the indexes 0 to 3 below must exist.
    ASSERT_GE(szybki.wiersze.size(), 4);
    EXPECT_EQ(szybki.wiersze[0], QStringLiteral("1 Zażółć gęślą jaźń"));
    // The engine must count characters, not bytes: the first 6 characters of the first row are
    // "Zażółć", which takes 10 bytes in UTF8. A cut by bytes would break the word.
    EXPECT_EQ(szybki.wiersze[1], QStringLiteral("2 Zażółć ŁÓDŹ"));
    EXPECT_EQ(szybki.wiersze[2], QStringLiteral("Śląsk Zażółć ŁÓDŹ"));
    EXPECT_TRUE(szybki.wiersze[3].contains(QStringLiteral("/* źdźbło */")));
    EXPECT_EQ(szybki.wiersze[szybki.wiersze.size() - 2], QStringLiteral("Miesiąc jest już zamknięty"));
    EXPECT_EQ(szybki.wiersze.last(), QStringLiteral("4.1.17.04"));

    // WIN1250 is the engine's character set 51, UTF8 its 4.
    EXPECT_EQ(szybki.wTrakcie.iZestaw, 51);
    // The quick run works with forced writes off (0), the other one leaves them on (1). Both must
    // show 1 once they are over.
    EXPECT_EQ(szybki.wTrakcie.iZapis, 0);
    EXPECT_EQ(zwykly.wTrakcie.iZestaw, 4);
    EXPECT_EQ(zwykly.wTrakcie.iZapis, 1);
    EXPECT_EQ(szybki.iZapisPo, 1);
    EXPECT_EQ(zwykly.iZapisPo, 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// However the run ends, the database's write mode is the one it had before.
TEST(TrybAktualizacji, ForcedWritesAreAsBeforeWhateverTheRunEndsWith)
{
    // One way for a run to end: the write mode set beforehand, the scripts of the two steps due,
    // and whether the run is expected to stop early.
    struct Przypadek {
        const char *opis;
        int iZapisPrzed;
        const char *krok1630;
        const char *krok1704; // null: no script, a failed step
        bool bPrzerwana;
    };
    // The cases cover a stop at the first step, after some of its work is committed, a stop at the
    // last one, and a missing script. The case that starts at 0 tells putting the old mode back
    // from simply turning the writes on.
    const Przypadek przypadki[] = {
        {"both steps done", 1, "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n",
         "INSERT INTO T (ID, NAZWA) VALUES (2, 'b');\nCOMMIT;\n", false},
        {"the first step fails", 1,
         "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\nINSERT INTO BRAK_TABELI (ID) VALUES (1);\nCOMMIT;\n",
         "INSERT INTO T (ID, NAZWA) VALUES (2, 'b');\nCOMMIT;\n", true},
        {"the last step fails", 1, "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n",
         "INSERT INTO BRAK_TABELI (ID) VALUES (1);\nCOMMIT;\n", true},
        {"the last step's script is missing", 1, "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n", nullptr,
         true},
        {"forced writes were off", 0, "INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n",
         "INSERT INTO T (ID, NAZWA) VALUES (2, 'b');\nCOMMIT;\n", false},
    };
    testenv::Responder boxes;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        testenv::TempFolder folder;
        const QString baza = testy::baza(folder, QStringLiteral("4.1.16.29"));
        ustawZapis(baza, p.iZapisPrzed);
        ASSERT_EQ(zapisWymuszony(baza), p.iZapisPrzed);
        const QString skrypty = folder.file(QStringLiteral("skrypty"));
        testy::zapiszSkrypt(skrypty, QStringLiteral("UPD_411630"), QLatin1String(p.krok1630));
        // A null pointer would become an empty string and so an empty script file. The case needs
        // no file at all, hence the test.
        if (p.krok1704)
            testy::zapiszSkrypt(skrypty, QStringLiteral("UPD_411704"), QLatin1String(p.krok1704));
        // bTrybSzybki is left at its default here, and the 0 expected during the run relies on
        // that default being the mode that turns the writes off.
        CUpdate::Opcje o;
        o.sUzytkownik = QStringLiteral("SYSDBA");
        o.sSkrypty = skrypty;
        o.sPlikBledow = folder.file(QStringLiteral("update.txt"));
        o.bRejestr = false;
        std::optional<int> zapisWTrakcie;
        o.punktKontrolny = [&](const CUpdateNode &, int, CUpdate::Opcje::Moment) {
            // Only the first call opens a connection and looks; later calls find the value set. An
            // empty optional afterwards means the hook was never reached.
            if (!zapisWTrakcie)
                zapisWTrakcie = stanPrzebiegu(baza).iZapis;
        };
        {
            CUpdate u(nullptr, QString(), baza, kProgram, o);
            u.iAktualizuj(QString());
            EXPECT_EQ(u.bPrzerwana(), p.bPrzerwana);
        }
        // Checked before the value is read, as reading an empty optional is undefined. A failure
        // here leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(zapisWTrakcie.has_value());
        EXPECT_EQ(*zapisWTrakcie, 0);
        EXPECT_EQ(zapisWymuszony(baza), p.iZapisPrzed);
        // The mark goes with the writes put back; a run stopped keeps its other progress.
        if (p.bPrzerwana) {
            // Asked only after a stopped run, which keeps the progress table. A run that finishes
            // is expected to drop it, as the next test checks, and the query would then fail for
            // want of the table.
            EXPECT_EQ(testy::zapytanie(baza, QStringLiteral("SELECT COUNT(*) FROM KL_AKTUALIZACJA_POSTEP "
                                                            "WHERE WERSJA = 'ZAPIS_WYMUSZONY'")),
                      QStringList{QStringLiteral("0")});
        }
    }
}

// A run cut off with the writes off (its mark left behind) is followed by one that keeps them
// off while it finishes and puts them back at its end.
TEST(TrybAktualizacji, TheRunAfterACutOffOnePutsTheWritesBack)
{
    testenv::TempFolder folder;
    const QString baza = testy::baza(folder, QStringLiteral("4.1.16.30"));
    const QString skrypty = folder.file(QStringLiteral("skrypty"));
    testy::zapiszSkrypt(skrypty, QStringLiteral("UPD_411704"),
                        QStringLiteral("INSERT INTO T (ID, NAZWA) VALUES (1, 'a');\nCOMMIT;\n"));
    // As a killed run leaves it.
    {
        testenv::Connection c(baza);
        fb::executeImmediate(c.db, c.tr,
                             QStringLiteral("CREATE TABLE KL_AKTUALIZACJA_POSTEP (WERSJA VARCHAR(15) NOT NULL PRIMARY KEY, "
                                            "INSTRUKCJA INTEGER NOT NULL, SKROT CHAR(40) NOT NULL)"));
        // The table has to be committed before the row goes in: the engine does not let a
        // transaction use a table it has itself just created.
        c.tr.commit();
        // The mark sits in the same table as the steps' progress, with its name where a version
        // would be; its 15 characters just fill WERSJA.
        fb::executeImmediate(c.db, c.tr,
                             QStringLiteral("INSERT INTO KL_AKTUALIZACJA_POSTEP VALUES ('ZAPIS_WYMUSZONY', 0, '')"));
        c.tr.commit();
    }
    // The mode alone does not say that a run was cut off: a database found at 0 without the mark
    // is left at 0, as the case "forced writes were off" expects. Mark and mode together make the
    // state under test.
    ustawZapis(baza, 0);
    CUpdate::Opcje o;
    o.sUzytkownik = QStringLiteral("SYSDBA");
    o.sSkrypty = skrypty;
    o.sPlikBledow = folder.file(QStringLiteral("update.txt"));
    o.bRejestr = false;
    {
        CUpdate u(nullptr, QString(), baza, kProgram, o);
        EXPECT_EQ(u.iAktualizuj(QString()), 1);
        EXPECT_FALSE(u.bPrzerwana());
    }
    // The run began with 0 and must end with 1, so it follows the mark and not the mode it found.
    EXPECT_EQ(zapisWymuszony(baza), 1);
    EXPECT_EQ(testy::zapytanie(baza, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                    "WHERE RDB$RELATION_NAME = 'KL_AKTUALIZACJA_POSTEP'")),
              QStringList{QStringLiteral("0")});
}

} // namespace

namespace {

// The whole history on a database with rows for the steps to convert: the same catalogue,
// generators and rows in both attachments.
TEST(TrybAktualizacji, TheWholeHistoryEndsAsInTheOtherProgramsAttachment)
{
    testy::NowaBaza b;
    // The rows go in before either copy is made, so both upgrades start from the same data.
    testy::wstawDane(b.inst.companyDb);
    // Upgrades a copy of the prepared database in the given mode and returns its schema,
    // generators and rows as lines of text. The CUpdate is gone before the copy is read.
    auto obraz = [&](bool bSzybki) {
        const QString baza = testenv::copyDatabase(b.inst.companyDb, b.folder,
                                                   bSzybki ? QStringLiteral("szybki.fdb") : QStringLiteral("zwykly.fdb"));
        CUpdate::Opcje o;
        o.sUzytkownik = QStringLiteral("SYSDBA");
        o.sPlikBledow = b.logBledow;
        o.bRejestr = false;
        o.bTrybSzybki = bSzybki;
        {
            // The qualified testy::kProgram is needed: the plain name is this file's own constant,
            // which ends at 4.1.17.04. No script folder is set either, so the steps do not come
            // from scripts written by the test.
            CUpdate u(nullptr, QString(), baza, testy::kProgram, o);
            u.iAktualizuj(QString());
            EXPECT_FALSE(u.bPrzerwana()) << testy::plikTekstowy(b.logBledow).toStdString();
            EXPECT_EQ(u.iWykonane(), testy::liczbaKrokow(QStringLiteral("4.1.12.02")));
        }
        EXPECT_EQ(testy::zapisWymuszony(baza), 1);
        QStringList l = testy::obrazSchematu(baza, testy::obiektyKrokow()) + testy::obrazGeneratorow(baza)
                        + testy::obrazDanych(baza);
        // The value of this one generator is left out of the comparison; the " = " in the prefix
        // keeps generators with longer names in it.
        l.removeIf([](const QString &s) { return s.startsWith(QLatin1String("generator GEN_KL_AKTUALIZACJA_ID = ")); });
        return l;
    };
    const QStringList szybki = obraz(true);
    const QStringList zwykly = obraz(false);
    // Two empty images would be equal too, so the size and one text with Polish letters are
    // checked before the comparison.
    ASSERT_GT(szybki.size(), 1000);
    EXPECT_TRUE(szybki.filter(QStringLiteral("Usługa serwisowa")).size() > 0);
    // The difference is taken both ways, as each direction shows only the lines the other image
    // lacks. Comparing its text with "" prints those lines when the test fails.
    EXPECT_EQ(testy::tekst(testy::roznica(szybki, zwykly)), "") << "only in the database's own code page";
    EXPECT_EQ(testy::tekst(testy::roznica(zwykly, szybki)), "") << "only in UTF8";
}

} // namespace
