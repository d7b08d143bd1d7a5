// Importing a tran file of another system: documents formed from consecutive records, the
// whole file checked first and written in one transaction.

#include "testing/ksiegi.h"

#include "ledger/admin/tfrmkelmtran.h"
#include "ledger/admin/tranimport.h"

#include "dictionaries/tdmkartoteka.h"

#include "testing/dbfixture.h"
#include "testing/dbfpython.h"
#include "testing/klawiatura.h"
#include "testing/pictures.h"
#include "testing/testenv.h"

#include <ui/windowpicture.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// One record of a tran file as the tests write it. Dates are "yymmdd" text or empty. `strona` is 1
// for the Wn side and 2 for the Ma side. Neighbouring records with the same code and number make
// one document.
struct Rekord {
    QString kod, numer, data, tresc, konto;
    int strona;
    // `kwota` goes into the Python script without quotes, so it has to be a valid number such as
    // "100.00"; the other texts here are quoted. `paragraf` is written only when the file is to
    // have the PARAG column.
    QString kwota, znak, nrRach, dataReal, paragraf;
};

// The file written by another writer (python3-dbf), by default in Windows-1250 as another
// system leaves it; "maz" writes Mazovia letters. naglowek, when given, replaces the header's
// code-page byte afterwards, as DOS programs mark their files.
QString zapiszTran(const QString &sciezka, const QVector<Rekord> &rekordy, bool zParagrafem = true,
                   const QString &kodowa = QStringLiteral("cp1250"), int naglowek = -1)
{
    // The table is opened as code page 437 for Mazovia, and each text goes through the script's
    // maz() function, which supplies the Mazovia letters. Without a header byte of its own such a
    // file is therefore marked as 437.
    const bool maz = kodowa == QLatin1String("maz");
    QString skrypt = dbfpython::mazoviaPython() + QStringLiteral(
        "t = dbf.Table(sys.argv[1], 'SYM_DOK C(3); NR_DOK C(8); DATA C(6); TRESC C(40); SYM_KONTA C(20); "
        "STRONA N(1,0); KWOTA N(18,2); ZNAK C(1); NR_RACH C(20); DATA_REAL C(6)%1', dbf_type='db3', codepage='%2')\n"
        "t.open(dbf.READ_WRITE)\n")
                         .arg(zParagrafem ? QStringLiteral("; PARAG C(10)") : QString(),
                              maz ? QStringLiteral("cp437") : kodowa);
    for (const Rekord &r : rekordy) {
        // Texts are put between apostrophes as they are, without escaping, so a record must not
        // hold an apostrophe, a backslash or a line break, or the script would no longer parse.
        const auto q = [maz](const QString &s) {
            return (maz ? QStringLiteral("maz('") : QStringLiteral("'")) + s + (maz ? QStringLiteral("')") : QStringLiteral("'"));
        };
        QStringList pola = {q(r.kod), q(r.numer), q(r.data), q(r.tresc), q(r.konto), QString::number(r.strona),
                            r.kwota, q(r.znak), q(r.nrRach), q(r.dataReal)};
        // The number of values has to match the columns declared above, so the paragraph is left
        // out together with its column.
        if (zParagrafem)
            pola << q(r.paragraf);
        skrypt += QStringLiteral("t.append((%1))\n").arg(pola.join(QLatin1Char(',')));
    }
    skrypt += QStringLiteral("t.close()\n");
    // Byte 29 of a dBase header names the code page. It is replaced only after the table is
    // closed, so that the writer cannot put its own mark back; the letters themselves stay as
    // written. With -1 the step is skipped.
    if (naglowek >= 0)
        skrypt += QStringLiteral("f = open(sys.argv[1], 'r+b'); f.seek(29); f.write(bytes([%1])); f.close()\n").arg(naglowek);
    // The path goes in as an argument and not inside the script text, so its characters need no
    // quoting.
    testenv::runPython(skrypt, {sciezka});
    return sciezka;
}

// The bytes of a file as they lie on the disk.
QByteArray bajty(const QString &plik)
{
    // A file that cannot be opened gives an empty array, the same as an empty file, so check the
    // size before reading a byte at a fixed place.
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A day of March in the fiscal year, written as in the file: with kRok at 2009, day 5 gives
// "090305". The day is not checked, so it must be between 1 and 31.
QString dzienTran(int d)
{
    return QStringLiteral("%1%2%3").arg(ksiegi::kRok % 100, 2, 10, QLatin1Char('0')).arg(3, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

// Counts the documents of the whole ledger, those of the test books included, so tests compare it
// with the count taken before the import.
int dokumenty(Ksiegi &k)
{
    return k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
}

// tran07.dbf of two postings of `tekst` written in `kodowa`, its header's code-page byte
// `naglowek` (-1: as the writer marks it), imported under the ledger's letter standard
// `standard`; the question, when `bPytanie`, answered `odpowiedz`, the file kept. Unless
// refused, the import takes one document and its postings hold `tekst` as typed. What the
// message boxes said goes to `teksty`.
void importujLitery(const QString &tekst, const QString &kodowa, int naglowek, int standard, bool bPytanie, Button odpowiedz,
                    QStringList *teksty)
{
    Ksiegi k;
    // The letter standard has to be set before the import reads the file: 0 is none, 1 Mazovia and
    // 2 Latin (852).
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET STANDART_ZNAK_JV = ? WHERE ID = 0"), {standard});
    const QString plik = zapiszTran(k.folder.file(QStringLiteral("tran07.dbf")),
                                    {{"PK", "1", dzienTran(15), tekst, "130", 1, "1.00", "", "", "", ""},
                                     {"PK", "1", dzienTran(15), tekst, "490", 2, "1.00", "", "", "", ""}},
                                    false, kodowa, naglowek);
    // Checks the prepared file itself: if the header byte had not been replaced, the cases about
    // headers would prove nothing.
    if (naglowek >= 0) {
        ASSERT_EQ(quint8(bajty(plik).at(29)), quint8(naglowek));
    }
    const int przed = dokumenty(k);
    TfrmKelmTran o(nullptr);
    // Without a question the import goes ahead and `odpowiedz` has no effect; with one, only Yes
    // lets it through.
    const bool importowany = !bPytanie || odpowiedz == Button::Yes;
    if (bPytanie)
        k.boxes.answer(odpowiedz);
    // Queued after the answer to the letters question, because that question comes first. A
    // refused import does not get as far as offering the file for deletion, so no second answer is
    // queued for it.
    if (importowany)
        k.boxes.answer(Button::No); // the file is kept
    // Both records carry the key PK/1, so an accepted file gives one document and a refused one
    // gives none.
    EXPECT_EQ(o.iImportujTran(plik), importowany ? 1 : 0);
    *teksty = k.boxes.texts();
    EXPECT_EQ(dokumenty(k), przed + (importowany ? 1 : 0));
    if (importowany) {
        // Both postings were given the same text, so DISTINCT leaves one line when both were read
        // correctly. A letter misread in either of them gives a different list.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT DISTINCT e.TRESC FROM JV_DEKRETY e JOIN JV_DOKUMENTY d ON d.ID = e.ID_DOKUMENTU "
                                           "WHERE d.OPIS STARTING WITH ' Dokument TRAN'")),
                  QStringList{tekst});
    }
}

// A document ends where the code or number changes, not where a key is new to the file. The five
// records have the keys PK/11, PK/11, FZ/7, PK/11 and XX/3, so they form four documents, and PK/11
// appears twice because FZ/7 stands between.
TEST(TranImport, FormsADocumentAtEveryChangeOfKeyAndPostsEachRecord)
{
    Ksiegi k;
    const QString plik = zapiszTran(k.folder.file(QStringLiteral("tran05.DBF")),
                                    {
                                        {"PK", "11", dzienTran(15), "Przeksięgowanie", "130", 1, "100.00", "", "", "", "4210"},
                                        {"PK", "11", dzienTran(15), "Przeksięgowanie", "490", 2, "100.00", "+", "", "", ""},
                                        {"FZ", "7", dzienTran(16), "Zakup", "40112", 1, "50.00", "-", "FV/1", dzienTran(31), ""},
                                        {"PK", "11", "", "Znowu PK", "490", 2, "1.25", "", "", "", ""},
                                        {"XX", "3", dzienTran(17), "Nieznany kod", "501", 1, "2.00", "", "", "", ""},
                                    });
    const int przed = dokumenty(k);
    TfrmKelmTran o(nullptr);
    // The answers are used in the order in which the boxes appear: the unknown code during the
    // import, the file afterwards.
    k.boxes.answer(Button::No)  // "XX" is not added: the built-in code IN
        .answer(Button::No);    // the file is kept
    EXPECT_EQ(o.iImportujTran(plik), 4);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Komunikat.Sukces"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : 4"));
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_EQ(dokumenty(k), przed + 4);

    // The "05" in the description comes from the name tran05.DBF. The unknown code XX ends up with
    // kind 0, and the record without a date gives a document whose date is null.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT d.OPIS, d.RODZAJ_ID, CAST(d.DATA_DOKUMENTU AS DATE) FROM JV_DOKUMENTY d "
                                       "WHERE d.OPIS STARTING WITH ' Dokument TRAN' ORDER BY d.ID")),
              (QStringList{QStringLiteral(" Dokument TRAN 05 PK/11 5 %1-03-15").arg(ksiegi::kRok),
                           QStringLiteral(" Dokument TRAN 05 FZ/7 1 %1-03-16").arg(ksiegi::kRok),
                           QStringLiteral(" Dokument TRAN 05 PK/11 5 null"),
                           QStringLiteral(" Dokument TRAN 05 XX/3 0 %1-03-17").arg(ksiegi::kRok)}));
    // Shows each posting with its Wn and Ma account, a dash standing for a side left empty, so one
    // line tells which side a record went to. Missing values become empty text and leave the
    // blanks seen in the expected lines.
    const QString dekrety = QStringLiteral(
        "SELECT COALESCE(w.NAZWA_WYSWIETLANA, '-'), COALESCE(m.NAZWA_WYSWIETLANA, '-'), e.KWOTA, COALESCE(e.NR_RACH, ''), "
        "COALESCE(CAST(CAST(e.DATA_PLATNOSCI AS DATE) AS VARCHAR(10)), ''), COALESCE(e.PARAGRAF, '') "
        "FROM JV_DEKRETY e JOIN JV_DOKUMENTY d ON d.ID = e.ID_DOKUMENTU "
        "LEFT JOIN JV_PLANKONT w ON w.ID = e.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = e.ID_KONTO_MA "
        "WHERE d.OPIS STARTING WITH ' Dokument TRAN' ORDER BY e.ID");
    // Side 1 goes to Wn and side 2 to Ma. The sign "-" turns 50.00 into -50.00, while "+" and an
    // empty sign keep the amount. The symbol 40112 of the file becomes account 401-12.
    EXPECT_EQ(k.wiersze(dekrety),
              (QStringList{QStringLiteral("130 - 100.00   4210"), QStringLiteral("- 490 100.00   "),
                           QStringLiteral("401-12 - -50.00 FV/1 %1-03-31 ").arg(ksiegi::kRok),
                           // the chart's transfer rule 401 -> 501 acts on imported postings too
                           QStringLiteral("501-12 - -50.00 FV/1 %1-03-31 ").arg(ksiegi::kRok),
                           QStringLiteral("- 490 1.25   "), QStringLiteral("501 - 2.00   ")}));
}

// An unknown code the person asks to add is not added: the import says so before the document
// goes under the built-in code IN, instead of counting it a success under the code asked for.
TEST(TranImport, AnUnknownCodeAskedToBeAddedIsSaidNotToBeAdded)
{
    Ksiegi k;
    // The import reaches this module through the global pointer, so it is set before the window
    // exists. Being declared earlier, the module is also destroyed later than the window.
    TdmKartoteka kartoteka(nullptr);
    dmKartoteka = &kartoteka;
    const QString plik = zapiszTran(k.folder.file(QStringLiteral("tran06.DBF")),
                                    {{"XY", "3", dzienTran(17), "Nieznany kod", "501", 1, "2.00", "", "", "", ""},
                                     {"XY", "3", dzienTran(17), "Nieznany kod", "490", 2, "2.00", "", "", "", ""}});
    const QString kody = QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK");
    const QString przed = k.wartosc(kody).toString();
    TfrmKelmTran o(nullptr);
    // Three answers are needed here, one more than when the person declines, because the notice
    // that the code was not added is a box of its own.
    k.boxes.answer(Button::Yes)  // add "XY"
        .answer(Button::Ok)      // the code was not added
        .answer(Button::No);     // the file is kept
    EXPECT_EQ(o.iImportujTran(plik), 1);
    const QStringList t = k.boxes.texts();
    // The question is searched for by its full text instead of a fixed position, so a box shown
    // before it does not break the test.
    const int pytanie = t.indexOf(QStringLiteral(
        "Nie znaleziono kodu dokumentu.XY\nCzy chcesz dopisać ?\nWybierz TAK aby dopisać, lub NIE aby użyć kodu INNY"));
    ASSERT_GE(pytanie, 0) << t.join(QLatin1Char('|')).toStdString();
    // Makes sure there is a box after the question before it is read by index.
    ASSERT_GT(t.size(), pytanie + 1);
    EXPECT_EQ(t[pytanie + 1], QStringLiteral("Nie dopisano kodu dokumentu XY.\nKody dokumentów dopisuje się w słowniku kodów "
                                             "dokumentów; dokument otrzyma kod IN (Inny)."));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : 1"));
    // Despite the answer Yes the dictionary of codes has as many entries as before.
    EXPECT_EQ(k.wartosc(kody).toString(), przed);
    // Kind 0 is the same fallback that an unknown code gets when the person answers No.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT d.RODZAJ_ID FROM JV_DOKUMENTY d WHERE d.OPIS STARTING WITH ' Dokument TRAN'")),
              QStringList{QStringLiteral("0")});
}

// Nothing of a file stays when any of it cannot be imported (a date outside the fiscal year
// included), and the message names where.
TEST(TranImport, AFileThatCannotBeImportedWholeLeavesTheLedgerAsItWas)
{
    // In each case the first record is good by itself and the trouble comes later, so an import
    // that wrote as it read would leave something behind. In the case of the side sums, each
    // 6000000000000.00 fits the 13 digits allowed, but the two together make 12000000000000.00,
    // which has 14.
    const struct {
        const char *name;
        QVector<Rekord> rekordy;
        // Only the beginning of the message is compared, so a case may give just the part that
        // names the record and the reason.
        QString komunikat;
    } przypadki[] = {
        {"31 February",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""},
          {"PK", "2", QStringLiteral("%1").arg(ksiegi::kRok % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("0231"), "b", "490", 2, "1.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: rekord 2, pole DATA ma niepoprawną wartość")},
        {"a number that is no number",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""}, {"PK", "1a", dzienTran(15), "b", "490", 2, "1.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: rekord 2, pole NR_DOK ma niepoprawną wartość")},
        {"an amount the ledger refuses, of a code the ledger lacks",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""},
          {"XY", "2", dzienTran(15), "b", "490", 2, "1.00", "", "", "", ""},
          {"XY", "2", dzienTran(15), "c", "490", 2, "99999999999999.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: rekord 3, kwota 99999999999999,00 nie mieści się w kolumnie kwot (najwyżej 13 cyfr "
                        "przed przecinkiem i 2 po przecinku). Nic nie zostało zapisane.")},
        {"a document whose side sums past the column",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""},
          {"PK", "2", dzienTran(15), "b", "130", 1, "6000000000000.00", "", "", "", ""},
          {"PK", "2", dzienTran(15), "c", "130", 1, "6000000000000.00", "", "", "", ""},
          {"PK", "2", dzienTran(15), "d", "490", 2, "12000000000000.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: dokument PK/2 (rekord 2): suma strony Wn sięga w rekordzie 3 kwoty "
                        "12000000000000,00, która nie mieści się w kolumnie sum dokumentu (najwyżej 13 cyfr przed "
                        "przecinkiem i 2 po przecinku). Nic nie zostało zapisane.")},
        {"a document of the year before",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""},
          {"PK", "2", QStringLiteral("%1").arg((ksiegi::kRok - 1) % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("1231"), "b", "490",
           2, "1.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: rekord 2, data 31/12/%1 nie należy do roku obrachunkowego %2. Nic nie zostało "
                        "zapisane.")
             .arg(ksiegi::kRok - 1)
             .arg(ksiegi::kRok)},
        {"a posting of the year after in a document of this year",
         {{"PK", "1", dzienTran(15), "a", "130", 1, "1.00", "", "", "", ""},
          {"PK", "1", QStringLiteral("%1").arg((ksiegi::kRok + 1) % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("0102"), "b", "490",
           2, "1.00", "", "", "", ""}},
         QStringLiteral("Plik tran01.dbf: rekord 2, data 02/01/%1 nie należy do roku obrachunkowego %2.")
             .arg(ksiegi::kRok + 1)
             .arg(ksiegi::kRok)},
        {"an account whose synthetic account the chart lacks",
         {{"PK", "1", dzienTran(15), "a", "40177", 1, "1.00", "", "", "", ""},
          {"PK", "1", dzienTran(15), "b", "70015", 2, "1.00", "", "", "", ""}},
         QStringLiteral("Import przerwany na rekordzie 2, nic nie zostało zapisane:\nKonta 700-15 (strona Ma) nie ma w "
                        "planie kont i nie można go dodać: brak konta syntetycznego 700.")},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        // New books for each case, so the counts taken below belong to this file alone.
        Ksiegi k;
        const QString plik = zapiszTran(k.folder.file(QStringLiteral("tran01.dbf")), c.rekordy, false);
        const int przed = dokumenty(k);
        const int dekretyPrzed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt();
        // The chart is counted too, because an import may add accounts. In the last case 401-77
        // comes before the record that fails on 700-15, and it must not stay in the chart.
        const int kontaPrzed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt();
        TfrmKelmTran o(nullptr);
        EXPECT_EQ(o.iImportujTran(plik), 0);
        // The size is unsigned, so with fewer than two boxes the index below would wrap around to
        // a huge number. The assertion ends the case before that.
        ASSERT_GE(k.boxes.boxes().size(), 2u);
        // The reason stands in the last box but one; the closing box with the number of imported
        // documents follows even after a refusal.
        EXPECT_TRUE(k.boxes.boxes()[k.boxes.boxes().size() - 2].text.startsWith(c.komunikat))
            << k.boxes.boxes()[k.boxes.boxes().size() - 2].text.toStdString();
        EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : 0"));
        EXPECT_EQ(dokumenty(k), przed);
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt(), dekretyPrzed);
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt(), kontaPrzed);
        EXPECT_TRUE(QFile::exists(plik)); // not offered for deletion
        // Refused before any code is offered for adding.
        EXPECT_FALSE(k.boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Nie znaleziono kodu dokumentu")))
            << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

// The Polish letters of a tran file are read by the standard of the ledger's DOS files, whatever
// byte its header carries; a header naming another code page than the setting is said before
// the import and again with its result, and No imports nothing.
TEST(TranImport, PolishLettersFollowTheSettingAndAnotherHeaderCodePageIsSaid)
{
    const QString polskie = QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ");
    // `kodowa` says which letters are really in the file, `naglowek` what its header claims and
    // `standard` what the ledger is set to. A question is expected only when the header names a
    // Polish code page other than the setting. Both 0x64 and 0x1F stand for 852, so neither raises
    // one under standard 2.
    const struct {
        const char *name;
        QString kodowa;
        int naglowek; // -1: as the writer marks it
        int standard;
        bool pytanie;
        Button odpowiedz;
    } przypadki[] = {
        {"852 marked 0x64", QStringLiteral("cp852"), -1, 2, false, Button::Yes},
        {"852 marked 0x1F", QStringLiteral("cp852"), 0x1F, 2, false, Button::Yes},
        {"Mazovia marked as 437", QStringLiteral("maz"), -1, 1, false, Button::Yes},
        {"Mazovia marked as Mazovia", QStringLiteral("maz"), 0x69, 1, false, Button::Yes},
        {"Windows-1250 without a standard", QStringLiteral("cp1250"), -1, 0, false, Button::Yes},
        {"852 under the Mazovia setting, imported", QStringLiteral("maz"), 0x64, 1, true, Button::Yes},
        {"852 under the Mazovia setting, refused", QStringLiteral("maz"), 0x64, 1, true, Button::No},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        QStringList teksty;
        // A failed assertion only leaves the helper, not this test, and `teksty` might then be
        // unfilled. The macro stops the test in that case.
        ASSERT_NO_FATAL_FAILURE(importujLitery(polskie, c.kodowa, c.naglowek, c.standard, c.pytanie, c.odpowiedz, &teksty));
        const bool importowany = !c.pytanie || c.odpowiedz == Button::Yes;
        // The files under this remark hold Mazovia letters with a header that says 852. Answering
        // Yes must bring the text in unharmed, which shows that the setting decides and not the
        // header.
        const QString uwaga = QStringLiteral("Nagłówek pliku tran07.dbf wskazuje polskie litery w standardzie Latin (852), "
                                             "a w ustawieniach wybrano standard Mazovia");
        if (c.pytanie) {
            ASSERT_FALSE(teksty.isEmpty());
            EXPECT_TRUE(teksty.first().startsWith(uwaga)) << teksty.first().toStdString();
            if (importowany) {
                // The remark is repeated in the closing box, so it still stands beside the result
                // once the first question is gone.
                EXPECT_TRUE(teksty.last().contains(uwaga)) << teksty.last().toStdString();
            }
        } else {
            // Looks for the bare opening words, so a remark about any other pair of standards
            // would be caught too.
            EXPECT_FALSE(teksty.join(QLatin1Char('\n')).contains(QStringLiteral("Nagłówek pliku")))
                << teksty.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A file whose header names no Polish code page is read by the setting; when the setting reads
// it garbled (signs no Polish text holds, letters that would be stored as '?'), the import asks
// before anything is written, naming the file and the standard that reads it cleanly.
TEST(TranImport, LettersAWrongSettingWouldGarbleAreAskedAboutFirst)
{
    const QString polskie = QStringLiteral("Wpłata źródło zażółć ĄĆĘŁŃÓŚŹŻ");
    const struct {
        const char *name;
        QString kodowa;
        int naglowek; // -1: as the writer marks it (Mazovia through 437: 0x01)
        int standard;
        // A null pointer marks the case in which the setting already reads the file well; the
        // helper is then told to expect no question.
        const char *czytelny; // the standard the question names; none: no question
        Button odpowiedz;
    } przypadki[] = {
        {"Mazovia marked 0x01 under no standard, read as Mazovia", QStringLiteral("maz"), -1, 0, "Mazovia", Button::Yes},
        {"Mazovia marked 0x00 under no standard, refused", QStringLiteral("maz"), 0, 0, "Mazovia", Button::No},
        {"852 marked 0x00 under no standard", QStringLiteral("cp852"), 0, 0, "Latin (852)", Button::Yes},
        {"852 marked 0x00 under Mazovia", QStringLiteral("cp852"), 0, 1, "Latin (852)", Button::Yes},
        {"Mazovia marked 0x00 under Mazovia", QStringLiteral("maz"), 0, 1, nullptr, Button::Yes},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        QStringList teksty;
        // In the cases with a question and Yes, the helper finds the text intact in the ledger
        // although the setting would misread it. The file was therefore read in the standard the
        // question offered, not in the one that was set.
        ASSERT_NO_FATAL_FAILURE(importujLitery(polskie, c.kodowa, c.naglowek, c.standard, c.czytelny != nullptr, c.odpowiedz, &teksty));
        // The case without a question carries Yes, so this single comparison serves both kinds of
        // case.
        const bool importowany = c.odpowiedz == Button::Yes;
        if (c.czytelny) {
            ASSERT_FALSE(teksty.isEmpty());
            EXPECT_TRUE(teksty.first().startsWith(QStringLiteral("Plik tran07.dbf odczytany według ustawień w standardzie "
                                                                 "polskich liter ")))
                << teksty.first().toStdString();
            // The question quotes the whole text as the other standard reads it, so the person can
            // judge by the letters before answering.
            EXPECT_TRUE(teksty.first().contains(QStringLiteral("W standardzie %1 plik czyta się poprawnie: „%2”")
                                                    .arg(QLatin1String(c.czytelny), polskie)))
                << teksty.first().toStdString();
            if (importowany) {
                // After Yes the closing box names the standard that was used, because it differs
                // from the one in the settings.
                EXPECT_TRUE(teksty.last().contains(
                    QStringLiteral("Polskie litery pliku odczytano w standardzie %1.").arg(QLatin1String(c.czytelny))))
                    << teksty.last().toStdString();
            }
        } else {
            EXPECT_FALSE(teksty.join(QLatin1Char('|')).contains(QStringLiteral("standardzie polskich liter")))
                << teksty.join(QLatin1Char('|')).toStdString();
        }
    }
}

// A symbol longer than three characters is split after the third, so "20112" becomes "201-12",
// while "201" and the shorter "13" stay whole. Dates are read as yymmdd, "090228" being 28
// February 2009.
TEST(TranImport, SymbolsAndDatesOfTheFile)
{
    EXPECT_EQ(tran::sSymbol(QStringLiteral("201")), QStringLiteral("201"));
    EXPECT_EQ(tran::sSymbol(QStringLiteral("20112")), QStringLiteral("201-12"));
    EXPECT_EQ(tran::sSymbol(QStringLiteral("13")), QStringLiteral("13"));
    // Separates "no date given" from "a wrong date". Empty text returns a null date and sets this
    // flag, while 31 February and the too short "0902" return no value at all.
    bool pusta = false;
    EXPECT_EQ(tran::tData(QStringLiteral("090228"), &pusta), QDate(2009, 2, 28));
    EXPECT_EQ(tran::tData(QStringLiteral("090231"), &pusta), std::nullopt);
    EXPECT_EQ(tran::tData(QStringLiteral("0902"), &pusta), std::nullopt);
    EXPECT_EQ(tran::tData(QString(), &pusta), QDate());
    EXPECT_TRUE(pusta);
}

// A file with columns but no records is not an error: no documents are made and the file is still
// offered for deletion, here with the answer Yes.
TEST(TranImport, AnEmptyFileCreatesNothingAndMayBeDeleted)
{
    Ksiegi k;
    const QString plik = zapiszTran(k.folder.file(QStringLiteral("TRAN02.DBF")), {});
    TfrmKelmTran o(nullptr);
    k.boxes.answer(Button::Yes);
    EXPECT_EQ(o.iImportujTran(plik), 0);
    // The question about deleting is the first box of all, so no complaint about the empty file
    // came before it.
    EXPECT_EQ(k.boxes.boxes().front().text, QStringLiteral("Usunąć plik tran ") + plik);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : 0"));
    EXPECT_FALSE(QFile::exists(plik));
}

// The DOS edition's empty exchange structure, as its own files have it.
QString struktura(const QString &folder)
{
    // The name matters: the export window finds the structure under this name when it lies in the
    // same folder as the chosen operator file.
    const QString sciezka = QDir(folder).filePath(QStringLiteral("S_TRANS.DBF"));
    // Only the columns are created, with no records. Their order counts, because czytajEksport
    // prints them in table order and tests pick a value by position, such as 2 for NR_POZ and 3
    // for DATA.
    testenv::runPython(QStringLiteral("import dbf, sys\n"
                                      "t = dbf.Table(sys.argv[1], 'SYM_DOK C(3); NR_DOK C(8); NR_POZ C(4); DATA C(6); TRESC C(40); "
                                      "SYM_KONTA C(20); STRONA N(1,0); KWOTA N(14,2); ZNAK C(1); NR_RACH C(20); "
                                      "DATA_REAL C(6); DATA_OG D', dbf_type='db3', codepage='cp1250')\n"
                                      "t.open(dbf.READ_WRITE); t.close()\n"),
                       {sciezka});
    return sciezka;
}

// The export file as another reader sees it: one line per record.
QStringList czytajEksport(const QString &plik)
{
    // Values are stripped of padding and joined with "|", and a missing one becomes empty text.
    // Amounts are printed as Python numbers, so 100.00 comes out as "100.0".
    const QByteArray wynik = testenv::runPython(
        QStringLiteral("import dbf, sys\n"
                       "t = dbf.Table(sys.argv[1]); t.open()\n"
                       "for r in t:\n"
                       "    print('|'.join(str(r[f]).strip() if r[f] is not None else '' for f in t.field_names))\n"),
        {plik});
    return QString::fromUtf8(wynik).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One record is written per side that has an account: the first posting has both sides and gives
// two records, the second only Wn and the third only Ma, which makes four in all.
TEST(TranEksport, WritesEverySideWithAnAccountIntoACopyOfTheStructure)
{
    Ksiegi k;
    const int kontr = k.kontrahent(QStringLiteral("05"), QStringLiteral("Hurtownia"));
    const int konto = k.konto(QStringLiteral("201-05"), k.idKonta(QStringLiteral("201")), 1, 1, 2);
    // Ties the account 201-05 to the contractor's entry. In the expected records only this account
    // carries the invoice number FV/9, although both postings of the document were given it.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ? WHERE ID = ?"), {kontr, konto});
    const int kp = k.dokument(3, 5);
    // The number "KP/17" is split at the slash into the code KP and the number 17. The second
    // document, numbered just "77", is expected with an empty code.
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/17', DATA_DOKUMENTU = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 9), QTime(0, 0)), kp});
    k.dekret(kp, 1, QStringLiteral("201-05"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("FV/9"));
    k.dekret(kp, 2, QStringLiteral("490"), QString(), QStringLiteral("-100.00"), QStringLiteral("FV/9"));
    const int bezKodu = k.dokument(3, 5);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = '77', DATA_DOKUMENTU = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), bezKodu});
    k.dekret(bezKodu, 1, QString(), QStringLiteral("130"), QStringLiteral("5.50"));

    testenv::TempFolder dos;
    const QString s = struktura(dos.path());
    // The name is built from TRAN, the month in two digits and the operator's code, so month 3 and
    // AB give TRAN03AB.DBF.
    const QString plik = tran::sNazwaPliku(dos.path(), 3, QStringLiteral("AB"));
    EXPECT_EQ(QFileInfo(plik).fileName(), QStringLiteral("TRAN03AB.DBF"));
    EXPECT_EQ(tran::iEksportuj(dmMain->dbGlowna, 3, s, plik, sys::PolishLetters::None, std::nullopt), 4);

    QStringList rekordy = czytajEksport(plik);
    // Sorted so that the comparison does not depend on the order of writing. The record without a
    // code comes last, because its line begins with "|", which sorts after the letter K.
    rekordy.sort();
    const QString yy = QStringLiteral("%1").arg(ksiegi::kRok % 100, 2, 10, QLatin1Char('0'));
    // The expected DATA_OG is read back from the ledger, as the helper that made the postings
    // chose the date, not this test.
    const QString og = k.wartosc(QStringLiteral("SELECT CAST(CAST(MIN(DATA_OP_GOSP) AS DATE) AS VARCHAR(10)) FROM JV_DEKRETY "
                                                "WHERE ID_DOKUMENTU = ?"), {kp}).toString();
    const QString d9 = yy + QStringLiteral("0309"), d10 = yy + QStringLiteral("0310");
    // The account loses its dash, so 201-05 is written as 20105. The amount keeps its own minus
    // and ZNAK repeats it, as in "-100.0" followed by "-".
    const QStringList oczekiwane = {
        QStringList{"KP", "17", "1", d9, "Dekret", "130", "2", "100.0", "+", "", "", og}.join(QLatin1Char('|')),
        QStringList{"KP", "17", "1", d9, "Dekret", "20105", "1", "100.0", "+", "FV/9", "", og}.join(QLatin1Char('|')),
        QStringList{"KP", "17", "2", d9, "Dekret", "490", "1", "-100.0", "-", "", "", og}.join(QLatin1Char('|')),
        QStringList{"", "77", "1", d10, "Dekret", "130", "2", "5.5", "+", "", "", og}.join(QLatin1Char('|')),
    };
    EXPECT_EQ(rekordy, oczekiwane)
        << rekordy.join(QLatin1Char('\n')).toStdString();
}

// The export writes its Polish letters in the setting's standard, and a structure whose header
// names another code page is marked with the setting's; one marked 852 otherwise (0x1F) keeps
// its mark and now holds 852 letters under it. The bytes are looked at on the disk.
TEST(TranEksport, PolishLettersInTheSettingsStandardUnderAMatchingHeader)
{
    const QString polskie = QStringLiteral("Zażółć gęślą jaźń");
    // `naglowekWzoru` is the code-page byte put into the template, `naglowek` the byte expected in
    // the exported file and `litery` the text expected on the disk. With no standard the letters
    // lose their marks, ż becoming z and ź becoming x, and the header byte becomes 0.
    const struct {
        const char *name;
        int naglowekWzoru;
        sys::PolishLetters standard;
        int naglowek;
        QByteArray litery;
    } przypadki[] = {
        {"852 template marked 0x1F", 0x1F, sys::PolishLetters::Latin2, 0x1F, QByteArray("Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4")},
        {"852 template, Mazovia setting", 0x64, sys::PolishLetters::Mazovia, 0x69,
         QByteArray("Za\xa7\xa2\x92\x8d g\x91\x9el\x86 ja\xa6\xa4")},
        {"Windows-1250 template, 852 setting", 0xC8, sys::PolishLetters::Latin2, 0x64,
         QByteArray("Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4")},
        {"no standard", 0x1F, sys::PolishLetters::None, 0x00, QByteArray("Zazolc gesla jaxn")},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        Ksiegi k;
        const int d = k.dokument(3, 5);
        k.dekret(d, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
        // The text is set with a direct update, so both sides of the posting carry the Polish
        // letters into the file.
        k.sql(QStringLiteral("UPDATE JV_DEKRETY SET TRESC = ? WHERE ID_DOKUMENTU = ?"), {polskie, d});
        testenv::TempFolder dos;
        const QString s = struktura(dos.path());
        {
            // The file object lives in a block of its own, so the changed byte is written and the
            // template closed before the export opens it.
            QFile f(s);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(29);
            f.write(QByteArray(1, char(c.naglowekWzoru)));
        }
        const QString plik = tran::sNazwaPliku(dos.path(), 3, QStringLiteral("AB"));
        EXPECT_EQ(tran::iEksportuj(dmMain->dbGlowna, 3, s, plik, c.standard, std::nullopt), 2);
        const QByteArray b = bajty(plik);
        // The header byte is read at a fixed place, so the file has to be longer than the 32 bytes
        // of the first header part; otherwise the test stops here.
        ASSERT_GT(b.size(), 32);
        EXPECT_EQ(quint8(b.at(29)), quint8(c.naglowek));
        // The posting has two sides and so two records, each with the same text. The bytes are
        // printed in hexadecimal on failure, as they are not readable text.
        EXPECT_EQ(b.count(c.litery), 2) << b.toHex().toStdString();
    }
    // The table's bytes are those of the code page as Python's own codec writes them.
    EXPECT_EQ(testenv::runPython(QStringLiteral("import sys\nsys.stdout.buffer.write('Zażółć gęślą jaźń'.encode('cp852'))\n"), {}),
              QByteArray("Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4"));
}

// In this mode the whole month goes out as a single document. The two ledger documents have three
// sides with accounts, and these become positions 1, 2 and 3 of PK/5, dated on the 31st.
TEST(TranEksport, OneDocumentModeAndAFileNotYetCollected)
{
    Ksiegi k;
    const int a = k.dokument(3, 5), b = k.dokument(3, 1);
    k.dekret(a, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    k.dekret(b, 1, QStringLiteral("130"), QString(), QStringLiteral("2.00"));
    testenv::TempFolder dos;
    const QString s = struktura(dos.path());

    TfrmKelmTran o(nullptr);
    o.pgTran->setCurrentWidget(o.tbsEksport);
    // No such operator file is made in this test; the operator is put into the list by hand below.
    o.edtOper->setText(QStringLiteral("oper.dbf"));
    o.edtTran->setText(s);
    o.edtEksportDir->setText(dos.path() + QLatin1Char('/'));
    o.cmbOper->addItem(QStringLiteral("AB"));
    // The number stored with the item is the month that is exported; the name is only what the
    // person sees.
    o.cmbOkres->addItem(QStringLiteral("Marzec"), 3);
    o.bJedenDokument = true;
    o.sJedenRodzaj = QStringLiteral("PK");
    o.sJedenNumer = QStringLiteral("5");
    o.tJedenData = QDate(ksiegi::kRok, 3, 31);
    // The folder was entered with a closing slash, and the name must not come out with two.
    EXPECT_EQ(o.sNazwaPlikuEksportu(), dos.path() + QStringLiteral("/TRAN03AB.DBF"));
    o.actEksport->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zakończono eksport do systemu DOS "));
    QStringList pozycje;
    for (const QString &r : czytajEksport(o.sNazwaPlikuEksportu())) {
        const QStringList p = r.split(QLatin1Char('|'));
        // Both source documents appear under the one code and number set above, in place of their
        // own.
        EXPECT_EQ(p.mid(0, 2), (QStringList{QStringLiteral("PK"), QStringLiteral("5")}));
        EXPECT_EQ(p[3], QStringLiteral("%1").arg(ksiegi::kRok % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("0331"));
        pozycje << p[2];
    }
    // The positions run on across the two documents instead of starting again at 1 for the second.
    EXPECT_EQ(pozycje, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // The DOS edition has not taken the file yet: a second export is refused and changes nothing.
    const QDateTime zapisany = QFileInfo(o.sNazwaPlikuEksportu()).lastModified();
    // The file of the first export is still in the folder, and that is how the window knows it has
    // not been collected.
    o.actEksport->trigger();
    ASSERT_GE(k.boxes.boxes().size(), 2u);
    // The refusal comes in the last box but one, because the closing message is shown after it as
    // well.
    EXPECT_EQ(k.boxes.boxes()[k.boxes.boxes().size() - 2].text, QStringLiteral("Dane nie zostały pobrane do systemu JV DOS"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zakończono eksport do systemu DOS "));
    // An unchanged time of writing shows that the waiting file was not written again.
    EXPECT_EQ(QFileInfo(o.sNazwaPlikuEksportu()).lastModified(), zapisany);
}

// A file that cannot be written, here in a folder that is not there, is named in its own box.
TEST(TranEksport, AFileThatCannotBeWrittenIsNamed)
{
    Ksiegi k;
    const int a = k.dokument(3, 5);
    k.dekret(a, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    testenv::TempFolder dos;
    TfrmKelmTran o(nullptr);
    o.edtTran->setText(struktura(dos.path()));
    o.cmbOkres->addItem(QStringLiteral("Marzec"), 3);
    // The folder "brak" is never created, so the file cannot be opened for writing.
    const QString plik = dos.path() + QStringLiteral("/brak/TRAN03AB.DBF");
    // A failure is told by a negative result, which keeps it apart from a count of records, where
    // zero is possible.
    EXPECT_LT(o.iEksportujTran(plik), 0);
    ASSERT_FALSE(k.boxes.boxes().empty());
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd tworzenia pliku."));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie udało się utworzyć pliku ") + plik);
    EXPECT_FALSE(QFile::exists(plik));
}

// The operator's code comes from a DOS file: "/../../poza/ZLY" wrote the export outside its
// folder. A code that names another folder is refused in Polish and nothing is written.
TEST(TranEksport, AnOperatorCodeThatNamesAnotherFolderIsRefused)
{
    Ksiegi k;
    const int a = k.dokument(3, 5);
    k.dekret(a, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("1.00"));
    // The export folder lies several levels below this one, so a file that lands above the export
    // folder still falls inside the tree searched at the end.
    testenv::TempFolder gora;
    const QString dos = gora.file(QStringLiteral("a/b/dos"));
    ASSERT_TRUE(QDir().mkpath(dos) && QDir().mkpath(gora.file(QStringLiteral("a/poza"))));
    const QString s = struktura(dos);
    // The codes try a path with slashes, one with a backslash and a line break inside the name.
    // The check therefore has to cover more than the separator of the system the test runs on.
    for (const QString &kod : {QStringLiteral("/../../poza/ZLY"), QStringLiteral("..\\ZLY"), QStringLiteral("A\nB")}) {
        SCOPED_TRACE(kod.toStdString());
        TfrmKelmTran o(nullptr);
        o.pgTran->setCurrentWidget(o.tbsEksport);
        o.edtOper->setText(QStringLiteral("oper.dbf"));
        o.edtTran->setText(s);
        o.edtEksportDir->setText(dos + QLatin1Char('/'));
        o.cmbOper->addItem(kod);
        o.cmbOkres->addItem(QStringLiteral("Marzec"), 3);
        k.boxes.clear();
        o.actEksport->trigger();
        // Exactly one box: the refusal is not followed by the message that the export has ended.
        ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd eksportu"));
        EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Kod operatora „") + kod.trimmed() + QStringLiteral("” z pliku")))
            << k.boxes.last().text.toStdString();
        // Searches the whole tree for anything that looks like an export. The template S_TRANS.DBF
        // is not caught, because the pattern TRAN* requires the name to begin with those letters.
        QDirIterator pliki(gora.path(), {QStringLiteral("*ZLY*"), QStringLiteral("TRAN*")}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(pliki.hasNext()) << pliki.next().toStdString();
    }
}

// The export tab as a person at the keyboard reaches it: Alt+D opens it with the cursor at the
// operator file, Ctrl+O there chooses the operator file (the import's own file stays as it
// was), the structure beside it is found, and Ctrl+E writes the month for the first operator.
TEST(TranOkno, TheExportTabFromTheKeyboard)
{
    Ksiegi k;
    // The test never chooses a month in the window, so the posting is put into the program's
    // current period, the one expected to be exported.
    const int iOkres = dmMain->PobierzOkresJV();
    const int d = k.dokument(iOkres, 5);
    k.dekret(d, 1, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("12.34"));
    testenv::TempFolder dos;
    struktura(dos.path());
    // KS is written before AB, which lets the test see that the first record of the operator file
    // is the one chosen, not the first by alphabet.
    testenv::runPython(QStringLiteral("import dbf, sys, os\n"
                                      "o = dbf.Table(os.path.join(sys.argv[1], 'OPER.DBF'), 'W_OPER C(2)', dbf_type='db3', "
                                      "codepage='cp1250')\n"
                                      "o.open(dbf.READ_WRITE); o.append(('KS',)); o.append(('AB',)); o.close()\n"),
                       {dos.path()});

    TfrmKelmTran o(nullptr);
    o.show();
    // Keys go to whatever holds the focus, so the window must be shown and active, and its events
    // handled, before the first key is sent.
    QApplication::setActiveWindow(&o);
    o.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(klawiatura::fokus(), o.edtPath);
    klawiatura::klawisz(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(o.pgTran->currentWidget(), o.tbsEksport);
    EXPECT_EQ(klawiatura::fokus(), o.edtOper) << "the tab opens at its first field";

    const QString oper = QDir(dos.path()).filePath(QStringLiteral("OPER.DBF"));
    QString filtr;
    // Prepared before Ctrl+O is pressed, because the dialog opens and has to be served while that
    // key press is still being handled.
    auto wybor = testenv::whenDialogShown(QStringLiteral("QFileDialog"), [&](QDialog *dlg) {
        // The filter is copied while the dialog is open, since the dialog cannot be relied on to
        // exist once the key press returns.
        filtr = static_cast<QFileDialog *>(dlg)->selectedNameFilter();
        // This is the object name of the name field in Qt's own file dialog; if it is not found,
        // the typing goes to whatever has the focus.
        auto *nazwa = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nazwa)
            nazwa->setFocus();
        klawiatura::pisz(oper);
        klawiatura::klawisz(Qt::Key_Return);
        // If the typed name did not close the dialog, it is cancelled here. Otherwise the key
        // press would not return and the test would hang.
        if (dlg->isVisible())
            dlg->reject();
    });
    klawiatura::klawisz(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(wybor.fired());
    EXPECT_TRUE(filtr.startsWith(QStringLiteral("Pliki operatorow JV"))) << filtr.toStdString();
    EXPECT_TRUE(o.edtPath->text().isEmpty()) << "the import's file is not the operator file";
    // Paths are compared in cleaned form, so a doubled slash or a "." inside one of them makes no
    // difference.
    EXPECT_EQ(QDir::cleanPath(o.edtOper->text()), QDir::cleanPath(oper));
    EXPECT_EQ(o.cmbOper->currentText(), QStringLiteral("KS"));
    EXPECT_EQ(QDir::cleanPath(o.edtTran->text()), QDir::cleanPath(QDir(dos.path()).filePath(QStringLiteral("S_TRANS.DBF"))));
    EXPECT_EQ(klawiatura::fokus(), o.cmbOper) << "the cursor goes on to the operator";

    k.boxes.clear();
    klawiatura::klawisz(Qt::Key_E, Qt::ControlModifier);
    // The only box is the closing message, so the keyboard path raised no question or warning on
    // the way.
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Zakończono eksport do systemu DOS ")});
    const QString plik = tran::sNazwaPliku(dos.path(), iOkres, QStringLiteral("KS"));
    ASSERT_TRUE(QFile::exists(plik)) << plik.toStdString();
    // The single posting has an account on each side, hence two records.
    EXPECT_EQ(czytajEksport(plik).size(), 2);

    // Back on the import tab the cursor is in the file's path again.
    klawiatura::klawisz(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(o.pgTran->currentWidget(), o.tbsImport);
    EXPECT_EQ(klawiatura::fokus(), o.edtPath);
}

KELM_PICTURE(TranObrazy, OknoPrzeniesieniaDokumentow)
{
    Ksiegi k;
    // No question is expected in this run, but if one appears it is answered No instead of
    // stopping the pictures.
    k.boxes.setFallback(Button::No);
    testenv::TempFolder dos;
    const QString s = struktura(dos.path());
    ui::WindowPictures obrazy(testenv::pictureFolder());
    TfrmKelmTran o(nullptr);
    // The path is only there to be seen in the picture; no such file is made.
    o.edtPath->setText(dos.path() + QStringLiteral("/tran05.dbf"));
    o.show();
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("tran-import"));
    o.pgTran->setCurrentWidget(o.tbsEksport);
    // The panels are switched and the fields filled by hand, so the picture does not need an
    // operator file.
    o.pnlOper->hide();
    o.pnlEksport->show();
    o.cmbOper->addItem(QStringLiteral("AB"));
    o.cmbOkres->addItem(QStringLiteral("Marzec"), 3);
    o.edtEksportDir->setText(dos.path());
    o.edtTran->setText(s);
    ui::WindowPictures::settle(400);
    obrazy.save(&o, QStringLiteral("tran-eksport"));
    // The dialog has the window as its parent and both live on the stack. Declared later, it is
    // destroyed first; the other way round the parent would delete an object it does not own on
    // the heap.
    TfrmKelmTranDokDane d(&o);
    d.vInicjuj();
    d.show();
    ui::WindowPictures::settle(400);
    obrazy.save(&d, QStringLiteral("tran-naglowek"));
}

// The environment variable that marks a process as the child. The parent passes the name to
// killChildAtStop, and the child refuses to run without it.
const char *const kZadanie = "KELM_TEST_TRAN_PRZERWIJ";
// Used by both processes: the child writes this many documents and the parent expects either this
// many new ones or none.
constexpr int kDokumentow = 150;

// The child: writes a tran file of kDokumentow documents of two postings each and imports it;
// at a share of the writing drawn at random (or at its end) it says where its database is and
// how many documents and postings it held, and goes on; the parent kills it there.
TEST(PrzerwanyImportTran, DISABLED_Dziecko)
{
    // The DISABLED_ prefix keeps this test out of an ordinary run; the check also stops it when
    // someone turns on disabled tests without the parent.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kZadanie));
    auto *k = new Ksiegi; // never freed: the process is killed with it
    QVector<Rekord> rekordy;
    // Two records per document, 300 in all, of the same amount on opposite sides. Each whole
    // document therefore has two postings and balances, which is what the parent checks.
    for (int i = 1; i <= kDokumentow; ++i) {
        const QString numer = QString::number(i);
        rekordy.append({"PK", numer, dzienTran(15), "Przeksięgowanie", "130", 1, "10.00", "", "", "", ""});
        rekordy.append({"PK", numer, dzienTran(15), "Przeksięgowanie", "490", 2, "10.00", "", "", "", ""});
    }
    const QString plik = zapiszTran(k->folder.file(QStringLiteral("tran05.DBF")), rekordy, false);
    // Counted before the import begins, so that the parent can subtract what the test books
    // already held.
    const int dokumentow = dokumenty(*k);
    const int dekretow = k->wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt();
    TfrmKelmTran *o = new TfrmKelmTran(nullptr);
    k->boxes.setFallback(Button::No); // the file is kept
    // The stop is said at a share of the writing drawn at random; the writing goes on.
    const int prog = QRandomGenerator::global()->bounded(1, 100);
    // The values are captured by copy, since the handler runs from inside the import.
    QObject::connect(o->cgProgress, &QProgressBar::valueChanged, [=](int wartosc) {
        static bool powiedziane = false;
        // The drawn share lies between 1 and 99. The test is "not below" instead of "equal",
        // because progress may skip values: with a share of 40 and steps of 39 and then 42, the
        // line is printed at 42. A value of 100 or more is left to the line printed after the
        // import.
        if (powiedziane || wartosc < prog || wartosc >= 100)
            return;
        // Set before printing, so later progress signals do not send a second line from here.
        powiedziane = true;
        // Four parts divided by "|": the word STOP, the database path, the documents and the
        // postings before the import. The parent reads them by position, so both sides must change
        // together.
        std::printf("STOP|%s|%d|%d\n", qPrintable(k->inst.companyDb), dokumentow, dekretow);
        // Output to a pipe is held back in a buffer; without the flush the parent would learn of
        // the stop too late or not at all.
        std::fflush(stdout);
    });
    o->iImportujTran(plik);
    // Reached when the import finished before the kill. The line is needed when the progress never
    // reported a value from the drawn share up to 99, as the parent would otherwise wait for
    // nothing.
    std::printf("STOP|%s|%d|%d\n", qPrintable(k->inst.companyDb), dokumentow, dekretow);
    std::fflush(stdout);
    std::getchar(); // the import ended before the kill: the parent kills the process here
}

// Killed anywhere in an import: the file's documents are there whole, each with its two
// postings and balanced, or none of them is; nothing the database held before is lost.
TEST(PrzerwanyImportTran, AKilledImportLeavesEveryDocumentOfTheFileOrNone)
{
    QString dlaczego;
    // Starts the child, waits for its STOP line and kills it. An empty result means the child did
    // not get that far, and `dlaczego` then holds the reason.
    const QList<QByteArray> pola = testenv::killChildAtStop(QStringLiteral("PrzerwanyImportTran.DISABLED_Dziecko"), kZadanie, &dlaczego);
    ASSERT_FALSE(pola.isEmpty()) << dlaczego.toStdString();
    // The parts are read by index below, so their number is checked first; the one at 0 is the
    // word STOP.
    ASSERT_EQ(pola.size(), 4);
    // The child printed the path with qPrintable, which uses the local 8-bit encoding, so it is
    // decoded the same way.
    const QString baza = QString::fromLocal8Bit(pola[1]);
    const int przed = pola[2].toInt(), dekretowPrzed = pola[3].toInt();
    const int nowe = testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt() - przed;
    // The kill may fall before or after the commit, so both 0 and 150 are right; any number
    // between them means that part of the file was kept.
    EXPECT_TRUE(nowe == 0 || nowe == kDokumentow) << nowe;
    // With 150 new documents there must be 300 new postings, and with none not a single one, so
    // postings without their document would show up here.
    EXPECT_EQ(testenv::runStatement(baza, QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt(), dekretowPrzed + 2 * nowe);
    QStringList niepelne;
    // Lists the documents that do not have exactly two postings or whose Wn and Ma sums differ.
    // The LEFT JOIN keeps documents without postings in the result, where their count of 0 reports
    // them. The query covers the documents held before the import as well.
    testenv::runStatement(baza, QStringLiteral("SELECT D.ID FROM JV_DOKUMENTY D LEFT JOIN JV_DEKRETY K ON K.ID_DOKUMENTU = D.ID "
                                               "WHERE D.ID > 0 GROUP BY D.ID HAVING COUNT(K.ID) <> 2 "
                                               "OR SUM(IIF(K.NAZWA_WN <> '', K.KWOTA, 0)) <> SUM(IIF(K.NAZWA_MA <> '', K.KWOTA, 0))"),
                          {}, &niepelne);
    EXPECT_EQ(niepelne, QStringList());
    // The killed child had no chance to clean up after itself, so its folder is removed here,
    // after the last query on the database.
    testenv::removeKilledChildFolder(baza);
}

} // namespace
