// The company database's version history: a database made by the creation scripts (4.1.12.02)
// and upgraded through every step due has exactly the current schema, which the reference
// scripts in schema/reference describe; the data the steps carry over survives them.

#include "schemaupdate/cupdate.h"
#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

#include "obraz.h"

namespace {

using namespace testy;

TEST(HistoriaSchematu, TheCreationScriptsStartAtTheCreationVersion)
{
    NowaBaza b;
    testenv::Connection c(b.inst.companyDb);
    EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("4.1.12.02")});
}

// Compares the upgraded database with the reference in both directions, then runs the upgrade once
// more to show that the first run recorded its end version. The expected number of steps comes
// from liczbaKrokow, but the first and last versions are literals and have to follow the history
// when steps are added.
TEST(HistoriaSchematu, ANewDatabaseUpgradedHasTheCurrentSchema)
{
    NowaBaza b;
    const schemaupdate::WynikAktualizacji w = b.aktualizuj();
    // Stops here on an error, with the error log as the message, because everything below reads a
    // database that must have gone through all its steps.
    ASSERT_FALSE(w.bBledy) << plikTekstowy(b.logBledow).toStdString();
    EXPECT_EQ(w.sWersjaPrzed, QStringLiteral("4.1.12.02"));
    const int due = liczbaKrokow(QStringLiteral("4.1.12.02"));
    EXPECT_EQ(w.iDoWykonania, due);
    EXPECT_EQ(w.iWykonane, due);
    // Counts the success lines in the report, one for each step. The leading space and the line
    // end are part of the searched text, so a line carrying anything after these words is not
    // counted.
    EXPECT_EQ(w.sRaport.count(QStringLiteral(" wykonana poprawnie.\n")), due) << w.sRaport.toStdString();
    // A run without errors must not even create the error file, so its mere existence is a failure
    // and its text is printed.
    EXPECT_FALSE(QFile::exists(b.logBledow)) << plikTekstowy(b.logBledow).toStdString();
    {
        // The block ends this connection before the schema images are taken and before the second
        // run opens the same database.
        testenv::Connection c(b.inst.companyDb);
        EXPECT_EQ(wiersze(c.db, c.tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
                  QStringList{QStringLiteral("4.1.17.05")});
        const QStringList log = wiersze(
            c.db, c.tr, QStringLiteral("SELECT WERSJA, IIF(OPIS_BLAD IS NULL, 'ok', 'errors') FROM KL_AKTUALIZACJA ORDER BY ID"));
        // Has to be an ASSERT: first() and last() below may not be called on an empty list.
        ASSERT_EQ(log.size(), due);
        EXPECT_EQ(log.first(), QStringLiteral("4.1.12.20 ok"));
        EXPECT_EQ(log.last(), QStringLiteral("4.1.17.05 ok"));
        EXPECT_EQ(log.filter(QStringLiteral(" errors")), QStringList());
    }

    const QSet<QString> zTrescia = obiektyKrokow();
    // Both images are taken with this same set, so a set that came out too short would affect them
    // alike and the differences could still be empty. The lower bound catches that.
    EXPECT_GE(zTrescia.size(), 40);
    const QStringList wynik = obrazSchematu(b.inst.companyDb, zTrescia);
    const QStringList wzor = obrazSchematu(bazaWzorcowa(), zTrescia);
    // One call of roznica shows only what the first list has beyond the second, so each comparison
    // needs both orders. Comparing the text with "" makes a failure print the differing lines
    // themselves.
    EXPECT_EQ(tekst(roznica(wynik, wzor)), "") << "in the upgraded database only";
    EXPECT_EQ(tekst(roznica(wzor, wynik)), "") << "in the reference only";

    // Nothing is left for a second run.
    const schemaupdate::WynikAktualizacji drugi = b.aktualizuj();
    EXPECT_EQ(drugi.iDoWykonania, 0);
    EXPECT_EQ(drugi.iWykonane, 0);
    EXPECT_FALSE(drugi.bBledy);
}

// A database older than the first step goes through steps 1 to 127 to the schema of the
// creation scripts, and on through the rest to the current one.
TEST(HistoriaSchematu, AnOldDatabaseGoesThroughTheWholeHistory)
{
    // This database has two uses: its folder also holds the old database, and its own company
    // database is never upgraded in this test, so it shows the schema as the creation scripts
    // leave it.
    NowaBaza nowa;
    const QString stara = bazaStara(nowa.folder);
    {
        testenv::Connection c(stara);
        // The group goes in first because both counterparties below name it in ID_GRUPA. It is its
        // own parent, with ID_NAD equal to its ID.
        wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_KONTAKT_GRUPA (ID, NAZWA, ID_NAD) VALUES (0, 'Wszystkie', 0)"));
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, BANK_KONTO, NAZWA_BANKU, "
                             "DODAL, DATA_DODANIA) VALUES (5, 0, 1, 0, 'Dostawca', '00005', '12 3456', 'Bank Spółdzielczy', "
                             "'TEST', CURRENT_TIMESTAMP)"));
        // The counterpart of row 5: no account and no bank name are given, so the move of the
        // accounts must not make a row for it. The check on KL_BANK_KONTO below expects the
        // account of 5 alone.
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, DODAL, DATA_DODANIA) "
                             "VALUES (6, 0, 1, 0, 'Bez konta', '00006', 'TEST', CURRENT_TIMESTAMP)"));
        // The upgrade works on a connection of its own and sees only committed rows.
        c.tr.commit();
    }
    const QString log = nowa.folder.file(QStringLiteral("stara.txt"));
    const schemaupdate::WynikAktualizacji w =
        schemaupdate::aktualizujBaze(stara, QString(), QString(), QStringLiteral("4.1.12.02"), log);
    ASSERT_FALSE(w.bBledy) << plikTekstowy(log).toStdString();
    // With an empty lower bound liczbaKrokow counts from the beginning of the history up to and
    // including 4.1.12.02.
    EXPECT_EQ(w.iWykonane, liczbaKrokow(QString(), QStringLiteral("4.1.12.02")));
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("4.1.12.02")});

    const QSet<QString> zTrescia = obiektyKrokow();
    const QStringList przed = obrazSchematu(stara, zTrescia);
    const QStringList tworzona = obrazSchematu(nowa.inst.companyDb, zTrescia);
    // Differences that bezZnanychRoznic knows are taken out first, in both directions. The test of
    // a new database above compares without this filter, so a difference accepted here is still
    // reported there if a new database shows it.
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(przed, tworzona))), "") << "in the upgraded old database only";
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(tworzona, przed))), "") << "in the new database only";

    // The bank account moved to the counterparty's accounts; the accounting parameters moved
    // to their own table with the values the steps gave them.
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT ID_KONTR, DOMYSLNE, KONTO, NAZWA FROM KL_BANK_KONTO")),
              QStringList{QStringLiteral("5 1 12 3456 Bank Spółdzielczy")});
    // One text for each row, with the values in the order of the SELECT: MIES_ROB_JV is 1,
    // MIESIAC_ZAMK 0, NUMER_RDOK and POKAZ_PARAGRAF 1, and the last three 0.
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT MIES_ROB_JV, MIESIAC_ZAMK, NUMER_RDOK, POKAZ_PARAGRAF, STANDART_ZNAK_JV, "
                                             "SEPARATOR_PRZED_KONTR, AKT_KONTR_PK_RAZEM FROM JV_PARAMETRY WHERE ID = 0")),
              QStringList{QStringLiteral("1 0 1 1 0 0 0")});

    const schemaupdate::WynikAktualizacji dalej = schemaupdate::aktualizujBaze(stara, QString(), QString(), kProgram, log);
    ASSERT_FALSE(dalej.bBledy) << plikTekstowy(log).toStdString();
    EXPECT_EQ(dalej.iWykonane, liczbaKrokow(QStringLiteral("4.1.12.02")));
    const QStringList po = obrazSchematu(stara, zTrescia);
    const QStringList wzor = obrazSchematu(bazaWzorcowa(), zTrescia);
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(po, wzor))), "") << "in the upgraded old database only";
    EXPECT_EQ(tekst(bezZnanychRoznic(roznica(wzor, po))), "") << "in the reference only";
    EXPECT_EQ(zapytanie(stara, QStringLiteral("SELECT COUNT(*) FROM KL_AKTUALIZACJA")), QStringList{QString::number(liczbaKrokow())});
}

// The rows are put in while the database still has the creation schema and are read back after the
// upgrade. The expected texts therefore depend on both wstawDane and the steps, and a change to
// either has to be matched here.
TEST(HistoriaSchematu, TheStepsCarryTheDataOver)
{
    NowaBaza b;
    wstawDane(b.inst.companyDb);
    const schemaupdate::WynikAktualizacji w = b.aktualizuj();
    ASSERT_FALSE(w.bBledy) << plikTekstowy(b.logBledow).toStdString();
    const QString &db = b.inst.companyDb;

    // Accounts bound to an existing counterparty keep their binding and number whatever their
    // symbol's form; the others are bound by the code after the synthetic part.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, SLOWNIK_ID, COALESCE(NUMER, '<null>'), TEMP_NW FROM JV_PLANKONT "
                                           "WHERE ID > 1000 ORDER BY ID")),
              (QStringList{QStringLiteral("1001 15 <null> 201-00015"), QStringLiteral("1002 15 01 201-01-00015"),
                           QStringLiteral("1003 16 01 201-0100016"), QStringLiteral("1004 16 <null> 201-00016"),
                           QStringLiteral("1005 0 00099 201-00099"), QStringLiteral("1006 15 <null> 202-00015"),
                           QStringLiteral("1007 -1 <null> 130-00015")}));
    // The query has no WHERE, so it also shows that the table holds exactly one row: a second one
    // would make the list longer.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ROZ_SYNT_KARTOTEKA, PRZENIES_4_NA_130, WYSWIETL_ZATWIERDZIL_SPRAWDZIL, "
                                           "NUMER_OKRES, SPOSOB_KSIEGOWANIA FROM JV_PARAMETRY")),
              QStringList{QStringLiteral("0 0 0 0 0")});
    // DISTINCT gives a single "0" only if every account has that value; one account left NULL or
    // set otherwise adds a row and fails the test.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT NALEZ_ZOB FROM JV_PLANKONT")), QStringList{QStringLiteral("0")});

    // The query has no COALESCE, so the "<null>" for the empty side of 102 comes from the way the
    // helper prints a row. That side has to stay NULL and must not become an empty text.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, TRESC, KONTO_WN, KONTO_MA FROM JV_DEKRETY_TRESC ORDER BY ID")),
              (QStringList{QStringLiteral("101 Zapłata 201-00015 201-00016"),
                           QStringLiteral("102 Jednostronny 201-01-00015 <null>")}));

    // Postings sharing a line number in a document are numbered again in their order.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, LP FROM JV_DEKRETY WHERE ID_DOKUMENTU = 70 ORDER BY ID")),
              (QStringList{QStringLiteral("701 1"), QStringLiteral("702 2"), QStringLiteral("703 3")}));

    // The booked postings' turnovers by account and period, one-sided ones without their empty side.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID_OKRESU, ID_KONTO, ZRODLO, WN, MA FROM JV_OBROTY_ZAKSIEGOWANE ORDER BY 1, 2")),
              (QStringList{QStringLiteral("4 1001 0 4.00 2.50"), QStringLiteral("4 1007 0 2.50 0.00")}));

    // Ledger amounts to two places, negative ones too.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT STAWKA FROM JV_ODSETKI ORDER BY ID")),
              (QStringList{QStringLiteral("2.34"), QStringLiteral("-1.24")}));

    // Invoices: the name's continuation joins the name, prices keep their value at four
    // places, descriptions keep their first 100 characters.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT NAZWA, COALESCE(NAZWA_CD, '<null>'), CENA, CHAR_LENGTH(OPIS), "
                                           "SUBSTRING(OPIS FROM 99 FOR 2) FROM FAK_ASORTYMENT WHERE ID = 50")),
              QStringList{QStringLiteral("Usługa serwisowa <null> 12.3400 100 bb")});
    // The scales differ by column: both prices and the quantity come out with four places, while
    // NETTO stays at two. A short description passes unchanged.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT NAZWA, CENA, CENA_PO_RABACIE, ILOSC, NETTO, OPIS "
                                           "FROM FAK_FAKTURY_POZYCJE WHERE ID = 60")),
              QStringList{QStringLiteral("Abonament 9.9900 8.5000 2.5000 19.98 krótki opis")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT OKRES_Z_DATY, OKRES_VAT_Z_DATY, CIENIOWANIE FROM FAK_USTAWIENIA")),
              QStringList{QStringLiteral("2 1 0")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, POLE FROM FAK_DATY ORDER BY ID")),
              (QStringList{QStringLiteral("1 DATA_WYSTAWIENIA"), QStringLiteral("2 DATA_SPRZEDAZY"),
                           QStringLiteral("3 DATA_ZAPLATY")}));

    // Bank schemes: the four of the table and one for a bank on a procedure without a row.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, NAZWA, AKTYWNY FROM KL_BANK_SCHEMAT ORDER BY ID")),
              (QStringList{QStringLiteral("0 BRAK 1"), QStringLiteral("1 ELIXIR 1"), QStringLiteral("2 VIDEOTEL 1"),
                           QStringLiteral("3 VIDEOTEL(2) 1"), QStringLiteral("4 PROCEDURA 4 1")}));
    // The banks keep their procedure numbers. Bank 2 has procedure 4, which is why the list above
    // needs a scheme with ID 4.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID, PROCEDURA FROM KL_BANKI ORDER BY ID")),
              (QStringList{QStringLiteral("1 1"), QStringLiteral("2 4")}));
    // An increment of 0 reads the generator without moving it. At 10 it stands above the highest
    // scheme ID, 4, so the next number drawn with an increment of 1 is 11 and cannot meet an
    // existing row.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT GEN_ID(GEN_KL_BANK_SCHEMAT_ID, 0) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("10")});
    // If the row is missing the list is empty, so this checks that the row with ID 0 exists.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT ID FROM KL_BANK_KONTO WHERE ID = 0")), QStringList{QStringLiteral("0")});
    // DISTINCT runs over the pair of columns, so a single "1 1" means that every row has both of
    // them set to 1.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT CIENIOWANIE, DRUKOWAC_KP FROM XQ_KODY_DOK")),
              QStringList{QStringLiteral("1 1")});
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT DISTINCT SPB_LICZENIA_CENY FROM KL_MAGAZYNY")),
              QStringList{QStringLiteral("0")});

    // The application's account may use what the steps create.
    EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE) FROM RDB$USER_PRIVILEGES "
                                           "WHERE RDB$USER = 'KELM' AND RDB$RELATION_NAME IN ('KL_GENERATOR', "
                                           "'KL_ROZBIJ_PO_ZNAKU', 'JV_PREZENTACJA_BUDZET', 'PR_PRZELEWY_GRUPOWANIE', "
                                           "'GEN_JV_SCHEMAT_BUDZET_ID', 'GEN_KL_BANK_SCHEMAT_ID') ORDER BY 1")),
              (QStringList{QStringLiteral("GEN_JV_SCHEMAT_BUDZET_ID G"), QStringLiteral("GEN_KL_BANK_SCHEMAT_ID G"),
                           QStringLiteral("JV_PREZENTACJA_BUDZET X"), QStringLiteral("KL_GENERATOR X"),
                           QStringLiteral("KL_ROZBIJ_PO_ZNAKU X"), QStringLiteral("PR_PRZELEWY_GRUPOWANIE X")}));
    // The system table has a row for each privilege, so select, insert, update and delete together
    // make 4; a missing grant gives 3.
    for (const char *tabela : {"JV_SCHEMAT_BUDZET", "FAK_DATY", "KL_BANK_SCHEMAT"})
        EXPECT_EQ(zapytanie(db, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'KELM' "
                                               "AND RDB$RELATION_NAME = '%1' AND RDB$PRIVILEGE IN ('S', 'I', 'U', 'D')")
                                    .arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("4")})
            << tabela;
}

} // namespace

namespace {

using namespace testy;

// The scripts of the program with one of them changed, in a folder the engine reads.
QString skryptyZmienione(const testenv::TempFolder &folder, const QString &zasob,
                         const std::function<QString(QString)> &zmiana)
{
    // The copy lies in the test's temporary folder, so every database object with its own folder
    // gets its own set of scripts.
    const QString cel = folder.file(QStringLiteral("skrypty"));
    QDir().mkpath(cel);
    // Every script is copied, not just the changed one, so that the folder holds a complete set
    // and the other steps run as they normally do.
    for (const QString &z : QDir(CUpdate::sPrefiksZasobow()).entryList()) {
        QFile f(CUpdate::sPrefiksZasobow() + QLatin1Char('/') + z);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read script " + z).toStdString());
        QString t = QString::fromUtf8(f.readAll());
        if (z == zasob) {
            // Keeps the text from before the change for the comparison below. A replacement whose
            // pattern no longer occurs in the script would otherwise run the real step, and the
            // case would prove nothing.
            const QString przed = t;
            t = zmiana(t);
            if (t == przed)
                throw std::runtime_error(("the change left " + z + " as it was").toStdString());
        }
        // The resource names have no extension, which is why they can be compared with names such
        // as UPD_411318; the files in the folder get .sql.
        QFile o(QDir(cel).filePath(z + QStringLiteral(".sql")));
        if (!o.open(QIODevice::WriteOnly) || o.write(t.toUtf8()) < 0)
            throw std::runtime_error("cannot write a script");
    }
    return cel;
}

// Ignores the script it is given and returns a lone comment line, so the step still has a script
// to read but no statement to run.
QString bezInstrukcji(const QString &)
{
    return QStringLiteral("// emptied\r\n");
}

// The proof fails when a step does nothing or leaves part of its work out: it is run with
// the changed scripts and must report a difference from the reference schema or from the
// rows the real steps leave.
TEST(HistoriaSchematu, TheProofSeesAStepThatDoesNothing)
{
    // The baseline for the rows: the same data taken through the unchanged scripts. The schema has
    // its own baseline, the reference database, so a case may show up in either of them.
    NowaBaza prawdziwa;
    wstawDane(prawdziwa.inst.companyDb);
    ASSERT_FALSE(prawdziwa.aktualizuj().bBledy) << plikTekstowy(prawdziwa.logBledow).toStdString();
    // Both data images start from the rows of wstawDane, so a difference between them comes from
    // the changed step.
    const QStringList daneWzoru = obrazDanych(prawdziwa.inst.companyDb);
    const QSet<QString> zTrescia = obiektyKrokow();
    const QStringList wzor = obrazSchematu(bazaWzorcowa(), zTrescia);

    struct Przypadek {
        const char *opis;
        const char *zasob;
        std::function<QString(QString)> zmiana;
    };
    // The cases cover different kinds of omission: procedures and a check constraint belong to the
    // schema, while the skipped data step can show in the rows even if the schema comes out equal.
    const Przypadek przypadki[] = {
        {"a redefined procedure left out", "UPD_411318", bezInstrukcji},
        {"a redefined procedure left out", "UPD_411630", bezInstrukcji},
        {"a data step left out", "UPD_411325",
         [](QString t) {
             // Cuts the script at its first UPDATE: the statements before it stay, and that one
             // and everything after it go.
             const int i = t.indexOf(QLatin1String("UPDATE "));
             return t.left(i) + QStringLiteral("// no data\r\n");
         }},
        {"a check constraint left out", "UPD_411621",
         [](QString t) { return t.replace(QStringLiteral(" CHECK (AKTYWNY = 0 OR AKTYWNY = 1)"), QString()); }},
    };
    for (const Przypadek &p : przypadki) {
        // The resource name is needed in the trace because two cases share the same description.
        SCOPED_TRACE(std::string(p.zasob) + ": " + p.opis);
        // A new database for each case, so that one omission cannot hide or cause the difference
        // found in another.
        NowaBaza b;
        wstawDane(b.inst.companyDb);
        const QString skrypty = skryptyZmienione(b.folder, QLatin1String(p.zasob), p.zmiana);
        // The changed run must finish without errors. A step that fails is reported anyway; this
        // test is about omissions that the run itself does not notice.
        ASSERT_FALSE(b.aktualizuj(skrypty).bBledy) << plikTekstowy(b.logBledow).toStdString();
        const QStringList schemat = obrazSchematu(b.inst.companyDb, zTrescia);
        const QStringList dane = obrazDanych(b.inst.companyDb);
        // Adds up four one-way differences, two for the schema and two for the rows. A changed
        // line counts twice, once on each side, and a missing one counts once, so any omission
        // that shows gives more than 0.
        const int roznice = int(roznica(schemat, wzor).size() + roznica(wzor, schemat).size()
                                + roznica(dane, daneWzoru).size() + roznica(daneWzoru, dane).size());
        EXPECT_GT(roznice, 0);
    }
}

} // namespace
