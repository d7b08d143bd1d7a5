// The DOS exchange's shared helpers and its reading of the administrator's switches.

#include "corelib/dos/cdoswin.h"
#include "testing/sesja.h"
#include "testing/testenv.h"

#include <fb/query.h>
#include <fb/updatesql.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(CDosWin, ConvertsOnlyThePolishLettersAndBlanksApostrophes)
{
    // The same byte means different letters in the two standards, so a text can be read only with
    // the right number: \x8D is ć under 1 and Ź under 2. The literal with \x88 is broken in two
    // because the hex escape would otherwise swallow the "ad" that follows.
    const struct {
        QByteArray dos;
        int standard;
        QString text;
    } fromDos[] = {
        {"O'Neil", 0, QStringLiteral("O Neil")},
        {"\x8D", 1, QStringLiteral("ć")},  // Mazovia
        {"\x8D", 2, QStringLiteral("Ź")},  // Latin-2
        {"\x86wiczenie", 1, QStringLiteral("ąwiczenie")},
        {"\x86wiczenie", 2, QStringLiteral("ćwiczenie")},
        {"Zak\x88" "ad", 2, QStringLiteral("Zakład")},
    };
    for (const auto &c : fromDos) {
        SCOPED_TRACE(c.dos.toStdString());
        EXPECT_EQ(CDosWin::sKonwersja(c.dos, c.standard), c.text);
    }
    // Standard 0 writes plain letters without Polish marks, so ó becomes o and ł becomes l.
    EXPECT_EQ(CDosWin::sKonwersjaDos(QStringLiteral("Źródło żółw"), 0), QByteArray("Xrodlo zolw"));
    // The apostrophe survives on the way to DOS; it is blanked only when reading from DOS. The ć
    // becomes \x8D, the reverse of the Mazovia row above.
    EXPECT_EQ(CDosWin::sKonwersjaDos(QStringLiteral("O'Neil ćma"), 1), QByteArray("O'Neil \x8Dma"));
}

TEST(CDosWin, BankAccountMaskAndFolderOfAPath)
{
    // Only digits count, so the PL and the blanks fall away. The digits are grouped two first and
    // then by four, with a dash after each group except the last of a full 26-digit number. A
    // shorter number therefore keeps its final dash, as "12-" does, and a text with no digits
    // gives an empty result.
    EXPECT_EQ(CDosWin::sMaskaBank(QStringLiteral("PL 12 3456 7890 1234 5678 9012 3456")),
              QStringLiteral("12-3456-7890-1234-5678-9012-3456"));
    EXPECT_EQ(CDosWin::sMaskaBank(QStringLiteral("12")), QStringLiteral("12-"));
    EXPECT_EQ(CDosWin::sMaskaBank(QStringLiteral("1234567890123456789012")), QStringLiteral("12-3456-7890-1234-5678-9012-"));
    EXPECT_EQ(CDosWin::sMaskaBank(QStringLiteral("brak")), QString());

    // The file name is matched at the end of the path without regard to case, and the folder keeps
    // its closing separator, of either kind. A path ending in another file name gives an empty
    // text: kontr.dbf is not SP_KONTR.DBF.
    EXPECT_EQ(CDosWin::sKatalog(QStringLiteral("c:\\dos\\sp_kontr.dbf"), QStringLiteral("SP_KONTR.DBF")),
              QStringLiteral("c:\\dos\\"));
    EXPECT_EQ(CDosWin::sKatalog(QStringLiteral("/srv/dos/KPK.DBF"), QStringLiteral("KPK.DBF")), QStringLiteral("/srv/dos/"));
    EXPECT_EQ(CDosWin::sKatalog(QStringLiteral("c:\\dos\\kontr.dbf"), QStringLiteral("SP_KONTR.DBF")), QString());
}

TEST(CDosWin, ReadsTheSwitchesPathsAndStandardsOfTheCompany)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    // Both parameter rows are written before the CDosWin object is made, because its constructor
    // is what reads them; nothing else is called before the fields are checked.
    s.firma(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 1, SCIEZKA_DOS_KONTR = '/dos/ks/Sp_Kontr.dbf', "
                           "STANDART_ZNAK_KONTR = 1, STANDART_ZNAK_FAKT = 2 WHERE ID = 0"));
    s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 0, SCIEZKA_DOS_JV = '/dos/ks/KPK.DBF', "
                           "AKT_DOS_KNR = 1, SCIEZKA_DOS_KNR = '/dos/rr/knr.dbf', STANDART_ZNAK_JV = 2, "
                           "AKT_KONTR_PK_RAZEM = 1 WHERE ID = 0"));
    fb::Transaction tr(dmMain->dbGlowna);
    CDosWin dos(nullptr, dmMain->dbGlowna, &tr);
    EXPECT_TRUE(dos.bAktKontr);
    EXPECT_EQ(dos.sKatalogKontr, QStringLiteral("/dos/ks/"));
    EXPECT_EQ(dos.iStandartKontr, 1);
    EXPECT_EQ(dos.iStandartFakt, 2);
    EXPECT_FALSE(dos.bAktJV); // switched off: its path is not taken
    EXPECT_TRUE(dos.sSciezkaJV.isEmpty());
    EXPECT_TRUE(dos.bAktKNR);
    EXPECT_EQ(dos.sKatalogKNR, QStringLiteral("/dos/rr/"));
    // The character standard is read although the JV switch is off; the switch holds back only the
    // path.
    EXPECT_EQ(dos.iStandartJV, 2);
    EXPECT_TRUE(dos.bKontrPKRazem);
    EXPECT_EQ(dos.iCzasOczekiwania, 1000);
    EXPECT_GT(dos.iPobierzGenerator(QStringLiteral("GEN_KL_KONTAKT_ID")), 0);
    // An unknown generator gives 0 and no exception, and so does a name carrying further statement
    // text. Callers therefore have to take 0 as "no number".
    EXPECT_EQ(dos.iPobierzGenerator(QStringLiteral("GEN_NIE_MA")), 0);
    EXPECT_EQ(dos.iPobierzGenerator(QStringLiteral("GEN_X; DROP TABLE KL_PARAMETRY")), 0);
}

TEST(CDosWin, CopiesAFieldByKindIntoItsColumn)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    testenv::TempFolder tf;
    dbf::Table src = dbf::Table::create({{QStringLiteral("NAZWA"), dbf::Type::Character, 60, 0},
                                         {QStringLiteral("KOD"), dbf::Type::Numeric, 6, 0}});
    const int r = src.append();
    // The bytes are Mazovia, with \xA2 for ó and \x92 for ł. Together they are 66 long, more than
    // the 60 of the source field, so that the text is too long for the column as well.
    src.setRaw(r, QStringLiteral("NAZWA"), QByteArray("Sp\xA2\x92ka 'Zak\x92" "ad' ") + QByteArray(50, 'x'));
    src.setNumber(r, QStringLiteral("KOD"), sys::Decimal::fromInt(42));

    fb::Transaction tr(dmMain->dbGlowna);
    fb::Query q(dmMain->dbGlowna, &tr);
    q.sql() << QStringLiteral("SELECT FIRST 1 ID, POCZTA, ID_GRUPA FROM KL_KONTAKT");
    fb::UpdateSql::Table kontakt;
    kontakt.name = QStringLiteral("KL_KONTAKT");
    kontakt.columns = QStringList{QStringLiteral("POCZTA"), QStringLiteral("ID_GRUPA")};
    // The update object names the table and the two columns to be written, and is set before the
    // query is opened for the appended row.
    q.setUpdateObject(fb::UpdateSql::forTable(&q, QStringLiteral("updKontakt"), kontakt));
    q.open();
    q.append();
    CDosWin::vPodstawPole(q, QStringLiteral("POCZTA"), src, r, QStringLiteral("NAZWA"), 's', 1);
    const int width = q.fieldByName(QStringLiteral("POCZTA")).size;
    ASSERT_GT(width, 0);
    // Both apostrophes have become blanks, which gives the doubled blanks around "Zakład". The
    // comparison is cut to the column's width because the copied text is cut there too.
    const QString expected = QStringLiteral("Spółka  Zakład  ") + QString(50, QLatin1Char('x'));
    EXPECT_EQ(q.fieldByName(QStringLiteral("POCZTA")).asString(), expected.left(width));
    // A field missing from the DOS table leaves the column NULL without an error, while a missing
    // target column, tried next, throws.
    CDosWin::vPodstawPole(q, QStringLiteral("ID_GRUPA"), src, r, QStringLiteral("BRAK_POLA"), 'i', 1);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("ID_GRUPA")).isNull());
    EXPECT_THROW(CDosWin::vPodstawPole(q, QStringLiteral("NIE_MA_KOLUMNY"), src, r, QStringLiteral("KOD"), 'i', 1),
                 std::exception);
    // The appended row is dropped and never posted, so the company's table stays as it was.
    q.cancel();
}

TEST(CDosWin, RunsTheConfiguredExchangeProgramWithoutAShell)
{
    testenv::TempFolder tf;
    // Running a program needs neither a database nor a transaction, so null pointers are enough
    // here.
    CDosWin dos(nullptr, nullptr, nullptr);
    QString powod;
    // An empty command is refused and the reason is handed back through the last argument.
    EXPECT_FALSE(dos.bUruchomProgram(QString(), QStringLiteral("WINKNR"), tf.path(), 5000, &powod));
    EXPECT_EQ(powod, QStringLiteral("Program wymiany z systemem DOS nie jest ustawiony w instalacji."));

    // The parameter text arrives as one argument, whatever it holds.
    QFile skrypt(tf.file(QStringLiteral("wymiana.sh")));
    ASSERT_TRUE(skrypt.open(QIODevice::WriteOnly));
    // The script writes to a relative name, so finding the file in the temporary folder also
    // proves which working folder the program was given. printf %s adds no newline, which lets the
    // bytes be compared exactly.
    skrypt.write("printf %s \"$1\" > wynik.txt\n");
    skrypt.close();
    const QString program = QStringLiteral("/bin/sh \"%1\"").arg(skrypt.fileName());
    // Here the folder ends in a slash and in the other calls it does not; both forms are accepted.
    ASSERT_TRUE(dos.bUruchomProgram(program, QStringLiteral("K00042; rm -rf /"), tf.path() + QLatin1Char('/'), 5000, &powod))
        << powod.toStdString();
    QFile wynik(tf.file(QStringLiteral("wynik.txt")));
    ASSERT_TRUE(wynik.open(QIODevice::ReadOnly));
    EXPECT_EQ(wynik.readAll(), QByteArray("K00042; rm -rf /"));

    // A non-zero exit code counts as failure and is quoted in the reason. The quotes have to keep
    // "exit 11" together as one argument: sh -c exit 11 would run a bare exit and end with 0.
    EXPECT_FALSE(dos.bUruchomProgram(QStringLiteral("/bin/sh -c \"exit 11\""), QStringLiteral("WINKNR"), tf.path(), 5000, &powod));
    EXPECT_EQ(powod, QStringLiteral("Program wymiany z systemem DOS zakończył się kodem 11."));
}

} // namespace
