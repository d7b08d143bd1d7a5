// The exchange with the DOS edition's and the invoicing system's dBase files: counterparties
// both ways, the chart of accounts both ways and the open settlement items. Every file read is
// made by another writer (python3-dbf), every file written is read back by it.

#include "testing/ksiegi.h"

#include "corelib/dos/cdoswin.h"
#include "testing/dbfpython.h"
#include "testing/dbfixture.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tfrmplankont.h"
#include "ledger/settlements/tfrmrozrachunki.h"
#include "ledger/admin/tfrmustawieniajv.h"

#include <fb/query.h>
#include <ui/gauge.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QRadioButton>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;
using namespace dbfpython;

// Makes a Python string literal of a text, as the records are handed to the Python writer as
// source. Nothing is escaped, so the text may hold neither an apostrophe nor a backslash.
QString q(const QString &s)
{
    return QStringLiteral("'") + s + QStringLiteral("'");
}

// Names and widths of the eighteen fields. The records give their values by position, so a field
// added or moved here needs the same change in rekordKontr and in each place that passes its own
// remainder.
const QString kSpKontr = QStringLiteral(
    "DO_SYM C(5); DO_NAZW C(40); DO_NAZW2 C(64); DO_NAZWAJV C(40); DO_INFO C(15); DO_KOD C(6); DO_MSC C(30); "
    "DO_ADR C(40); DO_UWAGI C(40); DO_TEL C(20); DO_VAT C(1); DO_BLOKADA C(1); DO_TERM N(3,0); DO_RABAT N(5,2); "
    "DO_BANK C(30); DO_ADRBANK C(30); DO_OPIS C(30); DO_KTO C(40)");

// One SP_KONTR record: code, the two name parts, ledger name, short name, the rest by default.
QString rekordKontr(const QString &kod, const QString &n1, const QString &n2 = {}, const QString &nazwaJV = {},
                    const QString &info = {}, const QString &reszta = QStringLiteral("'00-950','Łódź','Długa 5','','','','',14,0,'','','',''"))
{
    // The first five values are quoted here; the remainder is taken as finished source. It has to
    // hold all thirteen values from DO_KOD to DO_KTO in order, numbers without quotes, as the
    // default does.
    return QStringList{q(kod), q(n1), q(n2), q(nazwaJV), q(info), reszta}.join(QLatin1Char(','));
}

// Turns the counterparty exchange on in the parameters. The standard is 0 for none, 1 for Mazovia
// and 2 for Latin 852, and it must match the code page the test file is written in unless a
// mismatch is what is being tested. Codes are set to five characters, so a longer one has no place
// in the DOS register.
void wlaczKontrahentow(Ksiegi &k, const QString &sciezka, int standard)
{
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 1, SCIEZKA_DOS_KONTR = ?, STANDART_ZNAK_KONTR = ?, "
                         "KOD_KONTR_DLUGOSC = 5 WHERE ID = 0"),
          {sciezka, standard});
}

// Builds a new object on the program's own connection and transaction for each call. The tests
// change the parameters by SQL between two calls and expect the next call to go by the new values.
// An object must not outlive the Ksiegi fixture whose database it uses.
std::unique_ptr<CDosWin> dos()
{
    return std::make_unique<CDosWin>(nullptr, dmMain->dbGlowna, dmMain->tsnGlowna);
}

TEST(DosSciezka, TheSwitchThePathAndItsCaseDecideWhetherAnUpdateRuns)
{
    Ksiegi k;
    // The name on disk is in lower case on purpose; further down the parameters name the same file
    // in capitals.
    const QString plik = k.folder.file(QStringLiteral("sp_kontr.dbf"));
    zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"), {rekordKontr(QStringLiteral("00001"), QStringLiteral("Firma"))});

    // Switched off: nothing runs, nothing is asked or shown.
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 0);
    EXPECT_EQ(k.boxes.count(), 0);

    // The stored name in another case still finds the file, and the path is kept.
    const QString inna = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    // On a file system that tells case apart this exact path does not exist, so the import has to
    // search the folder for the name without regard to case. It may not write the name it found
    // back into the parameters.
    wlaczKontrahentow(k, inna, 2);
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 1);
    EXPECT_EQ(k.boxes.count(), 0);
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT SCIEZKA_DOS_KONTR FROM KL_PARAMETRY WHERE ID = 0")).toString(), inna);

    // A path to nothing is refused in its box.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET SCIEZKA_DOS_KONTR = ? WHERE ID = 0"), {k.folder.file(QStringLiteral("brak/SP_KONTR.DBF"))});
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 0);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd ścieżki"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Podana ścieżka jest nieprawidłowa lub plik nie istnieje"));

    // Asked for a path: the dialog opens; cancelled, the same box, nothing stored.
    auto dialog = testenv::whenDialogShown([](QDialog *d) { d->reject(); });
    // The third argument asks for the file in a dialog instead of taking the stored path.
    // Cancelling ends like a wrong path, with 0 and the same box.
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, true, false, false), 0);
    EXPECT_TRUE(dialog.fired());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Podana ścieżka jest nieprawidłowa lub plik nie istnieje"));
}

TEST(DosKontrahenci, ImportAddsNewCodesRenamesPlaceholdersAndLeavesTheRest)
{
    // The same content runs through both letter standards. Each entry pairs the code page the
    // Python writer uses with the number the parameters must hold for it, so the expected Polish
    // names are the same in both passes.
    const struct {
        const char *nazwa;
        QString kodowa;
        int standard;
    } standardy[] = {{"Latin-2", QStringLiteral("cp852"), 2}, {"Mazovia", QStringLiteral("maz"), 1}};
    for (const auto &st : standardy) {
        SCOPED_TRACE(st.nazwa);
        Ksiegi k;
        k.kontrahent(QStringLiteral("00002"), QStringLiteral("Stały"));
        // The text is the mark of a counterparty created only as a placeholder. It tells the
        // import that this one may be renamed, whereas 00002, which has an ordinary name, must
        // keep it.
        const int zast = k.kontrahent(QStringLiteral("00003"), QStringLiteral("DODANE PODCZAS TRAN __ BEZ KONTRAHENTA"));
        const int konto = k.konto(QStringLiteral("201-00003"), k.idKonta(QStringLiteral("201")), 1, 1, 0);
        // Binds the account to the placeholder: dictionary 2 is that of the counterparties and
        // SLOWNIK_ID names the one meant. Through this link the account must be renamed together
        // with its counterparty.
        k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ?, NAZWA = 'DODANE' WHERE ID = ?"), {zast, konto});
        const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
        // The records cover one case each: a full one, a known code, a placeholder, the code 00000
        // that is never taken, a code given twice, a deleted record and one with overlong texts.
        // The last argument lists the records to mark as deleted, counted from 0, so 6 is the
        // seventh, code 00005.
        zapiszDbf(plik, kSpKontr, st.kodowa,
                  {rekordKontr(QStringLiteral("00001"), QStringLiteral("Hurtownia Żółw"), QStringLiteral("Spółka z o.o."),
                               QStringLiteral("Hurtownia JV"), QString(),
                               QStringLiteral("'00-950','Łódź','Długa 5','PL 123-456-32-18','','1','t',30,5,'Bank Śląski',' Katowice','stały','PL12 3456 7890 1234 5678 9012 3456'")),
                   rekordKontr(QStringLiteral("00002"), QStringLiteral("Inna nazwa")),
                   rekordKontr(QStringLiteral("00003"), QStringLiteral("Zakład Ćma"), QStringLiteral("Łąka"), QString()),
                   rekordKontr(QStringLiteral("00000"), QStringLiteral("Nigdy")),
                   rekordKontr(QStringLiteral("00004"), QStringLiteral("Pierwszy")),
                   rekordKontr(QStringLiteral("00004"), QStringLiteral("Drugi")),
                   rekordKontr(QStringLiteral("00005"), QStringLiteral("Usunięty")),
                   rekordKontr(QStringLiteral("00006"), QString(40, QLatin1Char('X')), QStringLiteral("YZ"), QString(), QStringLiteral("Krótka"),
                               QStringLiteral("'','','','%1','','','X',0,0,'','','',''").arg(QString(40, QLatin1Char('9'))))},
                  {6});
        wlaczKontrahentow(k, plik, st.standard);
        const int przed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt();

        // New 00001, 00004 (the later record) and 00006; 00003 renamed.
        EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 4) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        // The result was 4 but the table grows by 3 only: the renamed placeholder counts as a
        // change without adding a row. The repeated code 00004 counts once.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt(), przed + 3);
        // The joined columns show how fields are carried over. An empty short name is replaced by
        // the full name, DO_MSC fills both the post office and the town, and a DO_BLOKADA of t
        // blocks while X does not. DO_BANK, DO_ADRBANK and DO_OPIS go together into OPIS, and the
        // 40 nines of the tax number end at 30.
        EXPECT_EQ(k.wiersze(QStringLiteral(
                      "SELECT KOD_JV, SKROT, PELNA, NAZWA_JV, KOD_POCZT, POCZTA, MIEJSCOWOSC, ULICA, NIP, PLATNIK_VAT, BLOKADA, "
                      "TERMIN, DODAL, COALESCE(CAST(OPIS AS VARCHAR(200)), '-') FROM KL_KONTAKT WHERE KOD_JV IN ('00001', '00004', '00006') "
                      "ORDER BY KOD_JV")),
                  (QStringList{
                      QStringLiteral("00001 Hurtownia Żółw Spółka z o.o. Hurtownia Żółw Spółka z o.o. Hurtownia JV 00-950 Łódź Łódź Długa 5 "
                                     "PL 123-456-32-18 1 1 30 KELM Bank ŚląskiKatowicestały"),
                      QStringLiteral("00004 Drugi Drugi null 00-950 Łódź Łódź Długa 5 null 0 0 14 KELM -"),
                      // a first part that fills its field joins without a blank; texts cut to their columns
                      QStringLiteral("00006 Krótka %1YZ null null null null null %2 0 0 0 KELM -")
                          .arg(QString(40, QLatin1Char('X')), QString(30, QLatin1Char('9')))}));
        // The number loses its PL prefix and its blanks and is stored as two digits followed by
        // groups of four, so PL12 3456 becomes 12-3456. It is not made the default account.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT b.KONTO, b.DOMYSLNE FROM KL_BANK_KONTO b JOIN KL_KONTAKT c ON c.ID = b.ID_KONTR "
                                           "WHERE c.KOD_JV = '00001'")),
                  QStringList{QStringLiteral("12-3456-7890-1234-5678-9012-3456 0")});
        // The ordinary counterparty is left alone; the placeholder and its account take the DOS names.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT SKROT FROM KL_KONTAKT WHERE KOD_JV = '00002'")).toString(), QStringLiteral("Stały"));
        // The first name part is shorter than its field, so the two are joined with a blank. The
        // file gives no ledger name here, and the renaming uses the joined name for it, whereas
        // the new counterparty 00004 keeps a null there.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SKROT, PELNA, NAZWA_JV, ZMIENIL FROM KL_KONTAKT WHERE ID = ?"), {zast}),
                  QStringList{QStringLiteral("Zakład Ćma Łąka Zakład Ćma Łąka Zakład Ćma Łąka NAPRAWA")});
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA, ZMIENIL FROM JV_PLANKONT WHERE ID = ?"), {konto}),
                  QStringList{QStringLiteral("Zakład Ćma Łąka NARPRAWA")});

        // A second pass finds everything in place.
        EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 0);
    }
}

// What the import takes only in part or leaves out is said at its end, the outcome kept: a tax
// number longer than its column is cut, a record whose payment term fits no whole number of
// days is left out, and a header naming another code page than the setting is named.
TEST(DosKontrahenci, WhatTheImportCutOrLeftOutIsSaidAtItsEnd)
{
    Ksiegi k;
    const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    // The term is widened to twelve digits so that the file can hold 99999999999. That is a valid
    // number in the file but far above 2147483647, the largest 32-bit integer.
    QString struktura = kSpKontr;
    struktura.replace(QStringLiteral("DO_TERM N(3,0)"), QStringLiteral("DO_TERM N(12,0)"));
    // 32 characters long: it fits the 40 of DO_UWAGI and loses its last two in the 30 of the tax
    // number's column.
    const QString nip = QStringLiteral("PL 1234567890 1234567890 1234567");
    zapiszDbf(plik, struktura, QStringLiteral("maz"),
              {rekordKontr(QStringLiteral("00001"), QStringLiteral("Zwykły")),
               rekordKontr(QStringLiteral("00002"), QStringLiteral("Długi NIP"), {}, {}, {},
                           QStringLiteral("'00-950','Łódź','Długa 5','%1','','','',14,0,'','','',''").arg(nip)),
               rekordKontr(QStringLiteral("00003"), QStringLiteral("Wieczny termin"), {}, {}, {},
                           QStringLiteral("'00-950','Łódź','Długa 5','','','','',99999999999,0,'','','',''"))});
    // Marked 852 by the program that wrote it, the letters being Mazovia as the setting says.
    testenv::runPython(QStringLiteral("import sys\nf = open(sys.argv[1], 'r+b'); f.seek(29); f.write(bytes([0x64])); f.close()\n"),
                       {plik});
    // The setting says Mazovia while the header now says 852. The setting must win, since the
    // letters were written as Mazovia; the header is worth a remark only.
    wlaczKontrahentow(k, plik, 1);
    // Two of three records come in. A shortened tax number does not keep its record out, a term
    // that cannot be stored does.
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 2);
    // All remarks are gathered into one box at the end instead of stopping the import at each
    // record.
    ASSERT_EQ(k.boxes.count(), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Import kontrahentów"));
    // The remark on the file comes first, then the records left out, then the values cut, so
    // record 3 is named before record 2. Records are counted from 1 here.
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral("Zaimportowano kontrahentów: 2. Uwagi:\n"
                             "Nagłówek pliku SP_KONTR.DBF wskazuje polskie litery w standardzie Latin (852), a w ustawieniach "
                             "wybrano standard Mazovia: litery odczytano według ustawień.\n"
                             "Rekord 3 (kod 00003) nie został zaimportowany: termin płatności 99 999 999 999 nie jest liczbą "
                             "całkowitą dni, jaką mieści kartoteka.\n"
                             "Rekord 2 (kod 00002): numer NIP „%1” przycięto do 30 znaków.")
                  .arg(nip));
    // Shows that the remarks match the database: 00003 is absent and 00002 holds the first 30
    // characters. An empty tax number is turned into an empty text, hence the blank at the end of
    // the first row.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KOD_JV, PELNA, COALESCE(NIP, '') FROM KL_KONTAKT WHERE KOD_JV IN ('00001', "
                                       "'00002', '00003') ORDER BY KOD_JV")),
              (QStringList{QStringLiteral("00001 Zwykły "), QStringLiteral("00002 Długi NIP ") + nip.left(30)}));
}

// A file the setting's letter standard would garble is asked about before anything is added,
// naming the file and the standard that reads it cleanly: Yes reads it so, No adds nothing.
TEST(DosKontrahenci, AStandardThatWouldGarbleTheFileIsAskedAboutFirst)
{
    // Each case pairs the code page the file is written in with a standard that does not fit it,
    // and names the standard the question should propose.
    const struct {
        const char *nazwa;
        QString kodowa;
        int standard;
        const char *czytelny;
        Button odpowiedz;
    } przypadki[] = {
        {"Mazovia under none, read as Mazovia", QStringLiteral("maz"), 0, "Mazovia", Button::Yes},
        {"852 under Mazovia, read as 852", QStringLiteral("cp852"), 1, "Latin (852)", Button::Yes},
        {"852 under none, refused", QStringLiteral("cp852"), 0, "Latin (852)", Button::No},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Ksiegi k;
        const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
        // The record holds Polish letters in several fields. With plain letters alone the file
        // would read the same under each standard and there would be nothing to ask about.
        zapiszDbf(plik, kSpKontr, c.kodowa,
                  {rekordKontr(QStringLiteral("00001"), QStringLiteral("Hurtownia Żółw"), QStringLiteral("Spółka z o.o."))});
        wlaczKontrahentow(k, plik, c.standard);
        const int przed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt();
        // Queued before the call, since the question comes up in the middle of the import and has
        // to be answered there.
        k.boxes.answer(c.odpowiedz);
        EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), c.odpowiedz == Button::Yes ? 1 : 0);
        ASSERT_FALSE(k.boxes.texts().isEmpty());
        // The first box is the question; a later one may carry the remarks of an import that went
        // on.
        const QString pytanie = k.boxes.texts().first();
        EXPECT_TRUE(pytanie.startsWith(QStringLiteral("Plik SP_KONTR.DBF odczytany według ustawień w standardzie polskich liter")))
            << pytanie.toStdString();
        EXPECT_TRUE(pytanie.contains(QStringLiteral("W standardzie %1 plik czyta się poprawnie").arg(QLatin1String(c.czytelny))))
            << pytanie.toStdString();
        if (c.odpowiedz == Button::Yes) {
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT PELNA FROM KL_KONTAKT WHERE KOD_JV = '00001'")).toString(),
                      QStringLiteral("Hurtownia Żółw Spółka z o.o."));
            // A second column is checked as well, to show that the proposed standard is used for
            // the whole record and not for the name alone.
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT MIEJSCOWOSC FROM KL_KONTAKT WHERE KOD_JV = '00001'")).toString(),
                      QStringLiteral("Łódź"));
        } else {
            // A refusal returns 0 and must leave the number of counterparties as it was before the
            // question.
            EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt(), przed);
        }
    }
}

TEST(DosKontrahenci, ADamagedFileIsNamedAndAddsNothing)
{
    Ksiegi k;
    const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"),
              {rekordKontr(QStringLiteral("00001"), QStringLiteral("Dobra")), rekordKontr(QStringLiteral("00002"), QStringLiteral("Zła"))});
    // The second record's term is no number.
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray d = f.readAll();
    // The term is three characters wide and right-aligned, so 14 is stored as a blank and the
    // digits. The last such place in the file belongs to the second record.
    const int at = d.lastIndexOf(" 14");
    ASSERT_GT(at, 0);
    // Three bytes replace three. A different length would shift everything behind them and damage
    // the record layout rather than this one field.
    d.replace(at, 3, "1x4");
    // Reading moved the position to the end of the file. Writing has to start at 0 again, or the
    // changed content would be added behind the old one.
    f.seek(0);
    f.write(d);
    f.close();
    wlaczKontrahentow(k, plik, 2);
    const int przed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt();
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Plik SP_KONTR.DBF jest uszkodzony (rekord 2, pole DO_TERM)"));
    // The first record is sound and yet not added: a damaged file brings in nothing, not the part
    // before the damage.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt(), przed);
}

// A counterparty whose bank account the register refuses comes in with neither, is named by
// its record and code at the end, and the rest of the file comes in.
TEST(DosKontrahenci, ACounterpartyWhoseBankAccountIsRefusedLeavesNothingOfItself)
{
    Ksiegi k;
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'Konto bankowe odrzucone'"));
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // The trigger lets the database itself refuse an account beginning with 99. The counterparty
    // has then been accepted and only its second half fails, which is the case where a
    // half-imported entry could remain.
    k.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_BANKU FOR KL_BANK_KONTO BEFORE INSERT AS BEGIN "
                         "IF (NEW.KONTO STARTING WITH '99') THEN EXCEPTION TEST_ODMOWA; END"));
    const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    // Takes the default remainder and changes only its last value, DO_KTO, so the three records
    // differ in nothing that matters but the account.
    const auto zKontem = [](const char *konto) {
        return QStringLiteral("'00-950','Łódź','Długa 5','','','','',14,0,'','','','%1'").arg(QLatin1String(konto));
    };
    zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"),
              {rekordKontr(QStringLiteral("00001"), QStringLiteral("Pierwsza"), {}, {}, {}, zKontem("11222233334444555566667777")),
               rekordKontr(QStringLiteral("00002"), QStringLiteral("Odrzucona"), {}, {}, {}, zKontem("99222233334444555566667777")),
               rekordKontr(QStringLiteral("00003"), QStringLiteral("Trzecia"), {}, {}, {}, zKontem("33222233334444555566667777"))});
    wlaczKontrahentow(k, plik, 2);
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, false, false, false), 2);
    ASSERT_FALSE(k.boxes.texts().isEmpty());
    const QString uwagi = k.boxes.last().text;
    // The record number and the code come first, then the reason. The next check finds the text of
    // the database's own exception in the same box.
    EXPECT_TRUE(uwagi.startsWith(QStringLiteral("Zaimportowano kontrahentów: 2. Uwagi:\nRekord 2 (kod 00002) nie został zaimportowany: ")))
        << uwagi.toStdString();
    EXPECT_TRUE(uwagi.contains(QStringLiteral("Konto bankowe odrzucone"))) << uwagi.toStdString();
    // The outer join would show a counterparty that came in without its account as a row with a
    // dash. Its complete absence proves that the counterparty was taken back too.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT c.KOD_JV, COALESCE(b.KONTO, '-') FROM KL_KONTAKT c LEFT JOIN KL_BANK_KONTO b ON "
                                       "b.ID_KONTR = c.ID WHERE c.KOD_JV IN ('00001', '00002', '00003') ORDER BY 1")),
              (QStringList{QStringLiteral("00001 11-2222-3333-4444-5555-6666-7777"),
                           QStringLiteral("00003 33-2222-3333-4444-5555-6666-7777")}));
}

TEST(DosKontrahenci, RelinkOffersEachPlaceholderWhoseCodeTheFileHas)
{
    Ksiegi k;
    const QString nazwa = QStringLiteral("DODANE PODCZAS TRAN __ BEZ KONTRAHENTA");
    const int a = k.kontrahent(QStringLiteral("00011"), nazwa);
    const int b = k.kontrahent(QStringLiteral("00012"), nazwa);
    // Six characters, one more than the code length in the DOS file, so no record there can match
    // it and no question may appear for it.
    const int dlugi = k.kontrahent(QStringLiteral("000013"), nazwa);
    // The fixture fills SKROT and NAZWA_JV but leaves PELNA null. The placeholder text is copied
    // there, so that all three names are alike, as in a real placeholder.
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = NAZWA_JV WHERE ID IN (?, ?, ?)"), {a, b, dlugi});
    const QString plik = k.folder.file(QStringLiteral("SP_KONTR.DBF"));
    // Both placeholders' codes are in the file. The third record has a code no placeholder uses,
    // so it must be neither offered nor added.
    zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"),
              {rekordKontr(QStringLiteral("00011"), QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Alfa JV")),
               rekordKontr(QStringLiteral("00012"), QStringLiteral("Gamma")),
               rekordKontr(QStringLiteral("00001"), QStringLiteral("Obcy"))});
    // The file's letters are 852, the standard of the counterparties' DOS file.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET STANDART_ZNAK_KONTR = 2 WHERE ID = 0"));
    // The answers are used up in order: Yes goes to 00011 and No to 00012. A question about the
    // six-character code would be a third box.
    k.boxes.answer(Button::Yes).answer(Button::No);
    // Asked for the path: the dialog is answered with the file.
    auto dialog = testenv::whenDialogShown([plik](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_NE(fd, nullptr);
        // The file is picked in the dialog itself, and accepting it ends the modal loop in which
        // the import is waiting.
        fd->selectFile(plik);
        d->accept();
    });
    // Asks for the path and runs in the relinking mode, which the last two arguments select
    // together. Only the placeholder answered with Yes counts, so the result is 1.
    EXPECT_EQ(dos()->iKontrahentAktualizacja(nullptr, nullptr, true, true, true), 1);
    ASSERT_EQ(k.boxes.count(), 2); // the six-character code is not offered
    EXPECT_EQ(k.boxes.boxes()[0].caption, QStringLiteral("Powiązanie."));
    EXPECT_EQ(k.boxes.boxes()[0].text, QStringLiteral("Czy chcesz powiązać numer 00011 z kontrahentem o nazwie Alfa Beta?"));
    // The accepted placeholder takes its names from the file, the ledger name included. The
    // refused one keeps the placeholder text in both columns and can be offered again.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KOD_JV, SKROT, NAZWA_JV FROM KL_KONTAKT WHERE ID IN (?, ?) ORDER BY ID"), {a, b}),
              (QStringList{QStringLiteral("00011 Alfa Beta Alfa JV"), QStringLiteral("00012 %1 %1").arg(nazwa)}));
    // A chosen path is never stored.
    EXPECT_TRUE(k.wartosc(QStringLiteral("SELECT COALESCE(SCIEZKA_DOS_KONTR, '') FROM KL_PARAMETRY WHERE ID = 0")).toString().isEmpty());
}

// The invoicing system has a layout of its own, with eleven fields and codes of up to eight
// characters, so its codes must first be brought to the ledger's five.
const QString kFakt = QStringLiteral("SYM_KONTR C(8); NAZ_KONTR C(40); NAZ_KONT1 C(40); KOD_POCZT C(6); MIEJSC C(30); K_ULICA C(30); "
                                     "K_REGON C(20); K_TEL C(20); K_TLX C(20); BANK C(40); NR_KONTA C(40)");

TEST(DosFakt, AddsUnknownPaddedCodesOnceAndNeverChangesOne)
{
    Ksiegi k;
    k.kontrahent(QStringLiteral("00008"), QStringLiteral("Znany"));
    const QString plik = k.folder.file(QStringLiteral("kontr.dbf"));
    // Gives a record with all values fixed except the code, the name and the account, in the order
    // of the eleven fields above.
    const auto r = [](const QString &kod, const QString &nazwa, const QString &konto = {}) {
        return QStringList{q(kod), q(nazwa), q(QStringLiteral("cd")), q(QStringLiteral("30-001")), q(QStringLiteral("Kraków")),
                           q(QStringLiteral("Rynek 1")), q(QStringLiteral("676-00-00-000")), q(QStringLiteral("12 34")),
                           q(QStringLiteral("56")), q(QStringLiteral("PKO")), q(konto)}
            .join(QLatin1Char(','));
    };
    // The code 7 is padded to 00007 and so meets the fourth record, which wins as the later one.
    // The code 123456 is too long and is left out, 8 becomes the known 00008 and is skipped, and a
    // record without a code has nothing to be filed under. One addition remains.
    zapiszDbf(plik, kFakt, QStringLiteral("cp852"),
              {r(QStringLiteral("7"), QStringLiteral("Wcześniejszy")), r(QStringLiteral("123456"), QStringLiteral("Za długi")),
               r(QStringLiteral("8"), QStringLiteral("Zmieniony")), r(QStringLiteral("00007"), QStringLiteral("Późniejszy"), QStringLiteral("11 2222 3333")),
               r(QString(), QStringLiteral("Bez kodu"))});
    // Switched off: nothing.
    EXPECT_EQ(dos()->iKontrahentFaktAktualizacja(nullptr, nullptr, false), 0);
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_FAKT = 1, SCIEZKA_DOS_FAKT = ?, STANDART_ZNAK_FAKT = 2 WHERE ID = 0"), {plik});
    EXPECT_EQ(dos()->iKontrahentFaktAktualizacja(nullptr, nullptr, false), 1);
    EXPECT_EQ(k.boxes.count(), 0);
    // The new row shows the later record's values, with the continuation cd only in the full name,
    // and is marked as added by IMPORT. The known 00008 keeps its old name and its nulls: this
    // import fills in nothing for an existing counterparty.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT KOD_JV, SKROT, PELNA, NAZWA_JV, MIEJSCOWOSC, NIP, FAX, DODAL, PLATNIK_VAT, "
                                       "CAST(OPIS AS VARCHAR(50)) FROM KL_KONTAKT WHERE KOD_JV IN ('00007', '00008') ORDER BY KOD_JV")),
              (QStringList{QStringLiteral("00007 Późniejszy Późniejszy cd Późniejszy Kraków 676-00-00-000 56 IMPORT 1 PKO"),
                           QStringLiteral("00008 Znany null Znany null null null TEST 0 null")}));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT b.KONTO FROM KL_BANK_KONTO b JOIN KL_KONTAKT c ON c.ID = b.ID_KONTR WHERE c.KOD_JV = '00007'")),
              QStringList{QStringLiteral("11-2222-3333-")});
    // An empty result is the sign that a code does not fit and its record is to be passed over.
    EXPECT_EQ(CDosWin::sKodFakt(QStringLiteral("123456")), QString());
}

// The layout of the DOS chart. DAT_ZAL, KPK_INF and WALUTA decide the date and the flags of an
// imported account, and the import also has to manage without the fields after the first two.
const QString kKpk = QStringLiteral("SYM_KONTA C(24); NAZW_KONTA C(40); DAT_ZAL D; KPK_INF C(1); WALUTA C(1); KPK_OP C(1); "
                                    "KPK_ROB C(1); PLAN_WN N(14,2); PLAN_MA N(14,2)");

// The default remainder stands for the seven fields after the name: no date, four empty flags and
// two zero plans. A caller with its own remainder must give all seven.
QString rekordKpk(const QString &sym, const QString &nazwa, const QString &reszta = QStringLiteral("None,'','','','',0,0"))
{
    return q(sym) + QLatin1Char(',') + q(nazwa) + QLatin1Char(',') + reszta;
}

TEST(DosPlanKont, SymbolsAndBalanceGroups)
{
    // Each row is checked in both directions. The DOS symbol has no separator, the ledger puts a
    // dash after the third character, so 20101 and 201-01 stand for the same account, while
    // symbols of up to three characters are alike on both sides. The last column is the balance
    // flag: 0 for 090, 991 and 09, and 1 for the others, including 290 and 790, which only contain
    // the same digits.
    const struct {
        QString dos, jv;
        int bilansowe;
    } przypadki[] = {
        {"201", "201", 1}, {"20101", "201-01", 1}, {"201ABC", "201-ABC", 1}, {"090", "090", 0}, {"991", "991", 0},
        {"490", "490", 1}, {"290", "290", 1}, {"790", "790", 1}, {"79101", "791-01", 1}, {"09", "09", 0}, {"7", "7", 1},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.dos.toStdString());
        EXPECT_EQ(CDosWin::sSymbolJV(c.dos), c.jv);
        EXPECT_EQ(CDosWin::sSymbolDos(c.jv), c.dos);
        EXPECT_EQ(CDosWin::iBilansowe(c.jv), c.bilansowe);
    }
}

TEST(DosPlanKont, BringsTheChartAndTheFileIntoStepBothWays)
{
    Ksiegi k;
    // An account the ledger has and the file lacks. It must reach the file as 20101 under the name
    // the fixture gave it.
    k.konto(QStringLiteral("201-01"), k.idKonta(QStringLiteral("201")), 1, 1, 0);
    const QString plik = k.folder.file(QStringLiteral("KPK.DBF"));
    // Six records. Those for 401 and 201 are in the ledger already, so they add nothing, and 40101
    // stands before 401 to show that the order in the file does not matter for finding the account
    // above.
    zapiszDbf(plik, kKpk, QStringLiteral("maz"),
              {rekordKpk(QStringLiteral("40101"), QStringLiteral("Zużycie materiałów")), // before its synthetic
               rekordKpk(QStringLiteral("401"), QStringLiteral("Amortyzacja")),
               rekordKpk(QStringLiteral("201"), QStringLiteral("Rozrachunki")),
               rekordKpk(QStringLiteral("201ABC"), QString()),
               rekordKpk(QStringLiteral("702"), QString(), QStringLiteral("dbf.Date(2009, 5, 6),'T','T','','',0,0")),
               rekordKpk(QStringLiteral("090"), QStringLiteral("Pozabilansowe"))});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ?, STANDART_ZNAK_JV = 1 WHERE ID = 0"), {plik});
    const int przed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt();
    const QStringList doplikuPrzed = {QStringLiteral("201"), QStringLiteral("401")};

    const int n = dos()->iPlanKontAktualizacja(nullptr, nullptr, false);
    const int dodaneDoKsiag = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt() - przed;
    EXPECT_EQ(dodaneDoKsiag, 4); // 401-01, 201-ABC, 702, 090
    // The joins turn the links into readable text: the account above through ID_NAD, and the
    // counterparty only where the account belongs to dictionary 2. A dash means that there is
    // none.
    const QString konta = QStringLiteral(
        "SELECT a.NAZWA_WYSWIETLANA, a.NUMER, a.NAZWA, COALESCE(n.NAZWA_WYSWIETLANA, '-'), a.SYNTETYCZNE, a.SLOWNIK_NALEZY, "
        "a.ROZRACHUNKOWE, a.BILANSOWE, a.WALUTOWE, a.DOZ_KSIEG, CAST(a.DATA_ZALOZENIA AS DATE), a.DODAL, "
        "COALESCE(c.KOD_JV || ' ' || c.SKROT, '-') FROM JV_PLANKONT a LEFT JOIN JV_PLANKONT n ON n.ID = a.ID_NAD AND a.ID_NAD > 0 "
        "LEFT JOIN KL_KONTAKT c ON c.ID = a.SLOWNIK_ID AND a.SLOWNIK_NALEZY = 2 WHERE a.DODAL = 'IMPORT' ORDER BY a.NAZWA_WYSWIETLANA");
    // The account 201-ABC takes its dictionary and its settlement flag from 201, and as that
    // dictionary holds counterparties, a counterparty ABC is created for it. An empty name becomes
    // three asterisks. The flags T of 702 give WALUTOWE 1 and DOZ_KSIEG 0, where empty flags give
    // 0 and 1.
    EXPECT_EQ(k.wiersze(konta),
              // an empty opening date in a file that has the field stays empty
              (QStringList{QStringLiteral("090 090 Pozabilansowe - 1 0 0 0 0 1 null IMPORT -"),
                           QStringLiteral("201-ABC ABC *** 201 0 2 1 1 0 1 null IMPORT ABC KONTR ABC"),
                           QStringLiteral("401-01 01 Zużycie materiałów 401 0 0 0 1 0 1 null IMPORT -"),
                           QStringLiteral("702 702 *** - 1 0 0 1 1 0 2009-05-06 IMPORT -")}));

    // The ledger's accounts the file lacked are appended, the file's own records kept.
    const QList<QJsonObject> rekordy = czytajDbf(plik, true);
    QStringList symbole;
    for (const QJsonObject &r : rekordy)
        symbole << r.value(QStringLiteral("sym_konta")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("nazw_konta")).toString();
    // Rows with an ID of 0 or less are left out of the count, as they are not written to the file.
    const int wKsiegach = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE ID > 0")).toInt();
    EXPECT_EQ(rekordy.size(), wKsiegach);
    // The result counts both directions. The file began with 6 records and now has one for each
    // account, so the number appended is the ledger's count less 6, and the 4 accounts brought
    // into the ledger are added to that.
    EXPECT_EQ(n, dodaneDoKsiag + wKsiegach - 6);
    EXPECT_TRUE(symbole.contains(QStringLiteral("20101 Konto 201-01"))) << symbole.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(symbole.contains(QStringLiteral("40101 Zużycie materiałów")));
    EXPECT_EQ(symbole.count(QStringLiteral("40101 Zużycie materiałów")), 1); // imported accounts are not written back
    // An appended record must also fill the fields the ledger has no value for: zero in the plan
    // and an empty flag.
    for (const QJsonObject &r : rekordy)
        if (r.value(QStringLiteral("sym_konta")).toString() == QLatin1String("20101")) {
            EXPECT_EQ(r.value(QStringLiteral("plan_wn")).toString().toDouble(), 0.0);
            EXPECT_EQ(r.value(QStringLiteral("kpk_inf")).toString(), QString());
        }

    // Both sides in step: a second run adds nothing and leaves the file as it is.
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact bytes are kept, so the second run may not even rewrite the file with the same
    // records.
    const QByteArray zawartosc = f.readAll();
    // Closed before the import opens the same file again; the object is reused afterwards to read
    // the result.
    f.close();
    EXPECT_EQ(dos()->iPlanKontAktualizacja(nullptr, nullptr, false), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), zawartosc);
}

TEST(DosPlanKont, AFileWithoutTheOptionalFieldsOrWithABadDate)
{
    Ksiegi k;
    const QString plik = k.folder.file(QStringLiteral("kpk.dbf"));
    // The file has just the symbol and the name. The helper leaves a comma behind the name when
    // its remainder is empty, and chopping one character removes it, so the record has exactly two
    // values.
    zapiszDbf(plik, QStringLiteral("SYM_KONTA C(24); NAZW_KONTA C(40)"), QStringLiteral("cp852"),
              {rekordKpk(QStringLiteral("300"), QStringLiteral("Rozliczenie zakupu"), QString()).chopped(1)});
    EXPECT_EQ(dos()->iPlanKontAktualizacja(nullptr, nullptr, false), 0); // switched off
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ?, STANDART_ZNAK_JV = 2 WHERE ID = 0"), {plik});
    // More than 1, because besides the one imported account the result counts the ledger's own
    // accounts written to the file.
    EXPECT_GT(dos()->iPlanKontAktualizacja(nullptr, nullptr, false), 1);
    // Without the fields the defaults hold: no currency, postings allowed and today as the opening
    // date. This differs from a file that has the date field but leaves it empty, where the date
    // stays null.
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT WALUTOWE, DOZ_KSIEG, CAST(DATA_ZALOZENIA AS DATE) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '300'")),
              QStringList{QStringLiteral("0 1 ") + QDate::currentDate().toString(Qt::ISODate)});

    // 31 February in the file: named, nothing added on either side.
    const QString zly = k.folder.file(QStringLiteral("zly/KPK.DBF"));
    // The damaged file has a folder of its own, so it can bear a name that differs from the first
    // file's only in case.
    QDir().mkpath(QFileInfo(zly).absolutePath());
    zapiszDbf(zly, kKpk, QStringLiteral("cp852"),
              {rekordKpk(QStringLiteral("301"), QStringLiteral("a")), rekordKpk(QStringLiteral("302"), QStringLiteral("b"))});
    QFile f(zly);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray d = f.readAll();
    // The last b in the file is the name of the second account, so it marks the first byte of that
    // record's name field.
    const int at = d.lastIndexOf('b');
    // The name is 40 characters wide and the date follows it directly. Eight characters replace
    // the eight of the empty date, so the layout stays intact and only the day is impossible.
    d.replace(at + 40, 8, "20090231");
    f.seek(0);
    f.write(d);
    f.close();
    const QByteArray uszkodzony = d;
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET SCIEZKA_DOS_JV = ? WHERE ID = 0"), {zly});
    const int przed = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt();
    EXPECT_EQ(dos()->iPlanKontAktualizacja(nullptr, nullptr, false), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Plik KPK.DBF jest uszkodzony (rekord 2, pole DAT_ZAL)"));
    // The account 301 of the first record is sound but is not added either.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")).toInt(), przed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The ledger has accounts this file lacks, and still not one is appended: the second direction
    // does not start after a damaged file.
    EXPECT_EQ(f.readAll(), uszkodzony);
}

// A record the ledger refuses is named with its file, its record and its account, the rest
// of the file imported; under a counterparty-bound synthetic its counterparty goes with it.
TEST(DosPlanKont, ARecordTheLedgerRefusesIsNamedAndLeavesNothingOfItself)
{
    Ksiegi k;
    k.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA 'Konto odrzucone'"));
    k.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA TO PUBLIC"));
    // Refuses just one account, the middle record of the file, so the records before and after it
    // show whether the import goes on.
    k.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_KONTA FOR JV_PLANKONT BEFORE INSERT AS BEGIN "
                         "IF (NEW.NAZWA_WYSWIETLANA = '201-ABC') THEN EXCEPTION TEST_ODMOWA; END"));
    const QString plik = k.folder.file(QStringLiteral("KPK.DBF"));
    zapiszDbf(plik, kKpk, QStringLiteral("cp852"),
              {rekordKpk(QStringLiteral("402"), QStringLiteral("Usługi obce")), rekordKpk(QStringLiteral("201ABC"), QString()),
               rekordKpk(QStringLiteral("403"), QStringLiteral("Podatki"))});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ?, STANDART_ZNAK_JV = 2 WHERE ID = 0"), {plik});
    // Importing 201-ABC first needs a counterparty ABC. The count taken here shows afterwards
    // whether that counterparty was taken back with the refused account.
    const int kontrahentow = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt();
    // The result is not compared, as it also includes the accounts written to the file. The number
    // imported is read from the box instead.
    dos()->iPlanKontAktualizacja(nullptr, nullptr, false);
    ASSERT_FALSE(k.boxes.texts().isEmpty());
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Import planu kont"));
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Zaimportowano konta: 2. Uwagi:\n"
                                                  "Plik KPK.DBF, rekord 2 (konto 201-ABC): konto nie zostało zaimportowane, "
                                                  "baza danych je odrzuciła."));
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE DODAL = 'IMPORT' ORDER BY 1")),
              (QStringList{QStringLiteral("402"), QStringLiteral("403")}));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")).toInt(), kontrahentow);
}

// The exchange record is the counterparty layout with two fields more; DO_TYP tells the DOS
// program whether the record is an addition, 1, or a change, 2.
const QString kStruKon = kSpKontr + QStringLiteral("; DO_TYP N(1,0); DO_JAK N(2,0)");

// The values are passed under the column names of the counterparty table. Several are chosen to
// strain the DOS layout: a full name longer than its first field, a short name longer than 15
// characters, and an address kept in three parts with the last one empty.
QVariantMap kontrahentDoWyslania()
{
    return {{QStringLiteral("ID"), 77},
            {QStringLiteral("KOD_JV"), QStringLiteral("00123")},
            // 55 characters with the last blank within the first 40 at position 33
            {QStringLiteral("PELNA"), QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Żuraw-Import Sp. z")},
            {QStringLiteral("NAZWA_JV"), QStringLiteral("Żuraw")},
            {QStringLiteral("SKROT"), QStringLiteral("ŻURAW IMPORT SPÓŁKA")},
            {QStringLiteral("KOD_POCZT"), QStringLiteral("00-950")},
            {QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Łódź")},
            {QStringLiteral("ULICA"), QStringLiteral("Długa")},
            {QStringLiteral("BUDYNEK"), QStringLiteral("5")},
            {QStringLiteral("LOKAL"), QString()},
            {QStringLiteral("TERMIN"), 21},
            {QStringLiteral("NIP"), QStringLiteral("123-456-32-18")},
            {QStringLiteral("PLATNIK_VAT"), 1},
            {QStringLiteral("TELEFON"), QString()}};
}

TEST(DosEksportKontrahenta, TheExchangeProgramsAnswers)
{
    const struct {
        const char *nazwa;
        bool zmiana;
        QString odpowiedzi;
        int wynik;
        QStringList typy; // DO_TYP of each send
        QString komunikat;
        bool plikZostaje;
    } przypadki[] = {
        {"taken", false, "11", 1, {"1"}, {}, false},
        {"not handled", false, "0", 0, {"1"}, "Operacja nie powiodła się!", true},
        {"no access", false, "13", 0, {"1"}, "Nie można uzyskać dostępu do zbioru!", true},
        {"exists on an add", false, "12", 0, {"1"}, "Pozycja o numerze [00123] już istnieje w bazie danych!", true},
        {"a change it lacks goes as an add", true, "12,11", 1, {"2", "1"}, {}, false},
        {"a change answered twice", true, "12,12", 0, {"2", "1"}, "Pozycja o numerze [00123] już istnieje w bazie danych!", true},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Ksiegi k;
        const QString folder = k.folder.file(QStringLiteral("dos"));
        QDir().mkpath(folder);
        // Only the structure is written, with no records. It is the template for the exchange
        // file, and its lower-case name must be found like the capitals in the next test.
        zapiszDbf(QDir(folder).filePath(QStringLiteral("stru_kon.dbf")), kStruKon, QStringLiteral("cp852"), {});
        auto d = dos();
        d->bAktKontr = true;
        // The folder is set with its closing slash, as the class puts file names directly behind
        // it.
        d->sKatalogKontr = folder + QLatin1Char('/');
        d->iStandartKontr = 2;
        d->sProgramKontr = programKontr(k.folder.path(), c.odpowiedzi);
        EXPECT_EQ(d->iEksportRekordu(nullptr, QStringLiteral("SP_KONTR"), c.zmiana, QStringLiteral("00123"), kontrahentDoWyslania()), c.wynik);
        const QList<QJsonObject> w = wymiany(folder);
        QStringList typy;
        for (const QJsonObject &o : w)
            typy << QString::number(o.value(QStringLiteral("do_typ")).toInt());
        EXPECT_EQ(typy, c.typy);
        if (c.komunikat.isEmpty()) {
            EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Błąd"));
            EXPECT_EQ(k.boxes.last().text, c.komunikat);
        }
        // The file is called K followed by the code. It is removed only when the record was taken;
        // after a failure it stays, so that it can still be passed on.
        EXPECT_EQ(QFile::exists(QDir(folder).filePath(QStringLiteral("K00123.DBF"))), c.plikZostaje);
        // Stops here if nothing was sent, since taking the first element of an empty list is not
        // allowed.
        ASSERT_FALSE(w.isEmpty());
        const QJsonObject r = w.first();
        EXPECT_EQ(r.value(QStringLiteral("plik")).toString(), QStringLiteral("K00123.DBF"));
        EXPECT_EQ(r.value(QStringLiteral("do_sym")).toString(), QStringLiteral("00123"));
        // Forty characters would end inside Żuraw-Import, so the name is cut at the blank before
        // that word and the rest goes to DO_NAZW2 whole.
        EXPECT_EQ(r.value(QStringLiteral("do_nazw")).toString(), QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe"));
        EXPECT_EQ(r.value(QStringLiteral("do_nazw2")).toString(), QStringLiteral("Żuraw-Import Sp. z"));
        EXPECT_EQ(r.value(QStringLiteral("do_nazwajv")).toString(), QStringLiteral("Żuraw"));
        EXPECT_EQ(r.value(QStringLiteral("do_msc")).toString(), QStringLiteral("Łódź"));
        // Street and building are joined with a blank; the empty flat number adds nothing behind
        // them.
        EXPECT_EQ(r.value(QStringLiteral("do_adr")).toString(), QStringLiteral("Długa 5"));
        EXPECT_EQ(r.value(QStringLiteral("do_term")).toInt(), 21);
        // The layout has no field for the tax number, so it travels in DO_UWAGI, the same field
        // from which the import takes it.
        EXPECT_EQ(r.value(QStringLiteral("do_uwagi")).toString(), QStringLiteral("123-456-32-18"));
        EXPECT_EQ(r.value(QStringLiteral("do_vat")).toString(), QStringLiteral("1"));
        // Cut to the 15 characters of DO_INFO, which here fall after the second letter of the last
        // word.
        EXPECT_EQ(r.value(QStringLiteral("do_info")).toString(), QStringLiteral("ŻURAW IMPORT SP"));
        EXPECT_EQ(r.value(QStringLiteral("do_jak")).toInt(), 0);
    }
}

TEST(DosEksportKontrahenta, NothingIsSentWithoutTheSwitchTheTemplateOrTheProgram)
{
    Ksiegi k;
    const QString folder = k.folder.file(QStringLiteral("dos"));
    QDir().mkpath(folder);
    auto d = dos();
    d->sKatalogKontr = folder + QLatin1Char('/');
    d->sProgramKontr = programKontr(k.folder.path(), QStringLiteral("11"));
    // Folder and program are set, but the switch is still off, and that alone stops the sending
    // without a word.
    EXPECT_EQ(d->iEksportRekordu(nullptr, QStringLiteral("SP_KONTR"), false, QStringLiteral("00123"), kontrahentDoWyslania()), 0);
    EXPECT_EQ(k.boxes.count(), 0); // switched off

    d->bAktKontr = true;
    // The folder is there and the template is not. Without it the fields of the exchange file are
    // unknown, so the message names the folder searched.
    EXPECT_EQ(d->iEksportRekordu(nullptr, QStringLiteral("SP_KONTR"), false, QStringLiteral("00123"), kontrahentDoWyslania()), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Nie znaleziono pliku struktury wymiany [%1/]!").arg(folder));

    zapiszDbf(QDir(folder).filePath(QStringLiteral("STRU_KON.DBF")), kStruKon, QStringLiteral("cp852"), {});
    // The code becomes part of the file's name, and this one contains a path that leads out of the
    // folder. It is refused before anything is written.
    EXPECT_EQ(d->iEksportRekordu(nullptr, QStringLiteral("SP_KONTR"), false, QStringLiteral("../x"), kontrahentDoWyslania()), 0);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Kod kontrahenta [../x] nie może stanowić nazwy pliku wymiany!"));

    // No program in this installation: the file is written and left, and the message says so.
    d->sProgramKontr.clear();
    EXPECT_EQ(d->iEksportRekordu(nullptr, QStringLiteral("SP_KONTR"), false, QStringLiteral("00123"), kontrahentDoWyslania()), 0);
    const QString plik = QDir(folder).filePath(QStringLiteral("K00123.DBF"));
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral("Kontrahent 00123 nie został przekazany do systemu DOS: Program wymiany z systemem DOS nie jest "
                             "ustawiony w instalacji.\nPlik wymiany pozostał w folderze: ") + plik);
    // The file left behind must be complete, so that it can be passed on by hand: one record, sent
    // as an addition.
    const QList<QJsonObject> r = czytajDbf(plik);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("do_typ")).toInt(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("do_sym")).toString(), QStringLiteral("00123"));
}

TEST(DosEksportKontrahenta, CounterpartiesTheDosRegisterLacksAreSentOneByOne)
{
    Ksiegi k;
    k.kontrahent(QStringLiteral("00001"), QStringLiteral("Jest w DOS"));
    k.kontrahent(QStringLiteral("00002"), QStringLiteral("Brak w DOS"));
    // A code of six characters does not fit DO_SYM, so this counterparty is missing from the DOS
    // file and is still not sent.
    k.kontrahent(QStringLiteral("000003"), QStringLiteral("Za długi kod"));
    const QString folder = k.folder.file(QStringLiteral("dos"));
    QDir().mkpath(folder);
    const QString plik = QDir(folder).filePath(QStringLiteral("SP_KONTR.DBF"));
    zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"), {rekordKontr(QStringLiteral("00001"), QStringLiteral("Jest"))});
    zapiszDbf(QDir(folder).filePath(QStringLiteral("STRU_KON.DBF")), kStruKon, QStringLiteral("cp852"), {});
    wlaczKontrahentow(k, plik, 2);
    // The helper has just switched the exchange on; only its path, standard and code length are
    // wanted here. The switch goes off before the object is built, so the object starts with it
    // off.
    k.sql(QStringLiteral("UPDATE KL_PARAMETRY SET AKT_DOS_KONTR = 0 WHERE ID = 0"));
    auto d = dos();
    d->sProgramKontr = programKontr(k.folder.path(), QStringLiteral("11"));
    // Chosen by hand, switched off: the mode switches itself on for its run.
    auto dialog = testenv::whenDialogShown([plik](QDialog *dl) {
        auto *fd = qobject_cast<QFileDialog *>(dl);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(plik);
        dl->accept();
    });
    // The same method with its fourth argument set and its fifth not: instead of reading
    // counterparties it sends those whose code the chosen file lacks. The code 00001 is in the
    // file and 000003 is too long, so just one goes.
    EXPECT_EQ(d->iKontrahentAktualizacja(nullptr, nullptr, true, true, false), 1) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<QJsonObject> w = wymiany(folder);
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].value(QStringLiteral("do_sym")).toString(), QStringLiteral("00002"));
    EXPECT_EQ(w[0].value(QStringLiteral("do_nazwajv")).toString(), QStringLiteral("Brak w DOS"));
    // The switch was on only while the method ran. Left on, it would let later sends through
    // against the parameters.
    EXPECT_FALSE(d->bAktKontr);
}

} // namespace

namespace {

TEST(DosEksportKNR, EveryOpenItemGoesToWinknrAndTheProgramTakesIt)
{
    Ksiegi k;
    const int konto = k.konto(QStringLiteral("201-05"), k.idKonta(QStringLiteral("201")), 1, 1, 2);
    // Ties the settlement account to a counterparty, as its dictionary requires.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ? WHERE ID = ?"), {k.kontrahent(QStringLiteral("05"), QStringLiteral("Hurtownia")), konto});
    const int dok = k.dokument(3, 5);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'KP/17', DATA_DOKUMENTU = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 9), QTime(0, 0)), dok});
    // Three postings with positions of one, two and three digits. The first touches the settlement
    // account on the WN side, the second on the MA side and the third on both, while 130 and 490
    // bring no settlement item of their own.
    const int d7 = k.dekret(dok, 7, QStringLiteral("201-05"), QStringLiteral("130"), QStringLiteral("100.00"), QStringLiteral("FV/9"));
    const int d42 = k.dekret(dok, 42, QStringLiteral("490"), QStringLiteral("201-05"), QStringLiteral("30.50"));
    const int d123 = k.dekret(dok, 123, QStringLiteral("201-05"), QStringLiteral("201-05"), QStringLiteral("5.00"));
    // Only the first posting gets a payment date, so the others show how an item without one is
    // written.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET TRESC = 'Zapłata żółw', DATA_PLATNOSCI = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 4, 1), QTime(0, 0)), d7});
    Q_UNUSED(d42);
    Q_UNUSED(d123);
    const QString folder = k.folder.file(QStringLiteral("rr"));
    QDir().mkpath(folder);
    // The chart of fields for the exchange file, holding one old record with values no real item
    // has. That record serves only to show that the records of this file are not carried over.
    zapiszDbf(QDir(folder).filePath(QStringLiteral("KNR.DBF")),
              QStringLiteral("F_TMCX C(2); F_TDATA D; F_TOPER C(2); F_TRDOK C(2); F_TNRD C(8); F_POZ C(3); F_TTRESC C(40); "
                             "F_KONTO C(24); F_WN C(24); F_MA C(24); F_KW N(14,2); F_RA C(20); F_DATAPL D"),
              QStringLiteral("cp852"), {QStringLiteral("'1',None,'XX','YY','1','001','stary','1','','',1,'',None")});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_KNR = 1, SCIEZKA_DOS_KNR = ?, STANDART_ZNAK_JV = 2 WHERE ID = 0"),
          {QDir(folder).filePath(QStringLiteral("KNR.DBF"))});
    // The expected number is counted in the database under the key of the open items rather than
    // written down, since one posting can give more than one item.
    const int otwarte = k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ = -1")).toInt();
    // Guards the test itself: with fewer than three open items the comparisons below would prove
    // little.
    ASSERT_GE(otwarte, 3);

    auto d = dos();
    d->sProgramKNR = programKNR(k.folder.path(), true);
    EXPECT_EQ(d->iEksportKNR(nullptr, nullptr, nullptr), otwarte);
    EXPECT_EQ(k.boxes.count(), 0) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("winknr.dbf"))));
    QFile log(QDir(folder).filePath(QStringLiteral("knr.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList rekordy;
    for (const QByteArray &l : log.readAll().split('\n')) {
        // The log ends with a line break, so splitting it leaves an empty last part that is no
        // record.
        if (l.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(l).object();
        QStringList w;
        // The thirteen values are put in a fixed order and joined with bars, so the positions used
        // below refer to this list: 5 is the posting's position, 8 and 9 the two accounts, 10 the
        // amount, 12 the payment date. A null is written as a dash to keep it apart from an empty
        // text.
        for (const char *p : {"f_tmcx", "f_tdata", "f_toper", "f_trdok", "f_tnrd", "f_poz", "f_ttresc", "f_konto", "f_wn", "f_ma",
                              "f_kw", "f_ra", "f_datapl"})
            w << (o.value(QLatin1String(p)).isNull() ? QStringLiteral("-") : o.value(QLatin1String(p)).toString());
        rekordy << w.join(QLatin1Char('|'));
    }
    // Document KP/17 of 9 March with posting 7 gives month 3, number 17 without its prefix, and
    // position 007 filled up to three digits. The account loses its dash and stands on the WN side
    // only, so the MA column is empty.
    const QString dzien = QStringLiteral("%1-03-09").arg(ksiegi::kRok);
    // The file's own record is gone; an item without a payment date keeps an empty one.
    EXPECT_TRUE(rekordy.contains(QStringLiteral("3|%1|TE|%2|17|007|Zapłata żółw|20105|20105||100.0|FV/9|%3-04-01")
                                     .arg(dzien, k.wartosc(QStringLiteral("SELECT LEFT(KOD, 2) FROM JV_KODY_DOK WHERE ID = 5")).toString())
                                     .arg(ksiegi::kRok)))
        << rekordy.join(QLatin1Char('\n')).toStdString();
    int z42 = 0, z123 = 0;
    for (const QString &r : rekordy) {
        const QStringList p = r.split(QLatin1Char('|'));
        // Posting 42 has the settlement account on the MA side, so the WN column is the empty one
        // this time.
        if (p[5] == QLatin1String("042")) {
            ++z42;
            EXPECT_EQ(p.mid(8, 3), (QStringList{QString(), QStringLiteral("20105"), QStringLiteral("30.5")}));
            EXPECT_EQ(p[12], QStringLiteral("-"));
        }
        if (p[5] == QLatin1String("123")) {
            ++z123;
            EXPECT_EQ(p.mid(8, 2), (QStringList{QStringLiteral("20105"), QStringLiteral("20105")}));
        }
    }
    EXPECT_EQ(z42, 1);
    // At least one, as a posting with the settlement account on both sides may be open as more
    // than one item. The total is settled by the next check.
    EXPECT_GE(z123, 1);
    EXPECT_EQ(rekordy.size(), otwarte);
}

TEST(DosEksportKNR, AFileTheProgramLeavesOrNoProgramIsSaidAndTheCountStands)
{
    Ksiegi k;
    const QString folder = k.folder.file(QStringLiteral("rr"));
    QDir().mkpath(folder);
    zapiszDbf(QDir(folder).filePath(QStringLiteral("knr.dbf")), QStringLiteral("F_TMCX C(2); F_KW N(14,2)"), QStringLiteral("cp852"), {});
    auto d = dos();
    d->sKatalogKNR = folder + QLatin1Char('/');
    // The folder is set but the switch is off: nothing is written and nothing said.
    EXPECT_EQ(d->iEksportKNR(nullptr, nullptr, nullptr), 0); // switched off
    EXPECT_EQ(k.boxes.count(), 0);

    d->bAktKNR = true;
    d->sProgramKNR = programKNR(k.folder.path(), false);
    const QString plik = QDir(folder).filePath(QStringLiteral("winknr.dbf"));
    // No open items gives a count of 0, but the file is written and the program started all the
    // same, which the message proves.
    EXPECT_EQ(d->iEksportKNR(nullptr, nullptr, nullptr), 0); // no open items: an empty file all the same
    EXPECT_EQ(k.boxes.last().text, plik + QStringLiteral("\nOperacja nie powiodła się!"));
    // The file must be a readable table without records, not an empty or missing one.
    EXPECT_TRUE(czytajDbf(plik).isEmpty());

    d->sProgramKNR.clear();
    EXPECT_EQ(d->iEksportKNR(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral("Pozycje rozrachunków nie zostały przekazane do systemu DOS: Program wymiany z systemem DOS nie jest "
                             "ustawiony w instalacji.\nPlik wymiany pozostał w folderze: ") + plik);
}

} // namespace

namespace {

// The windows and the start-up that run the exchanges.
struct Pulpit : Ksiegi {
    // The parent of the windows under test, owned by this fixture and deleted in its destructor.
    ui::MdiMainWindow *glowne = nullptr;
    Pulpit()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    // Closes the children, carries out their postponed deletion and only then deletes the main
    // window. All of this happens before the base fixture and its database go.
    ~Pulpit()
    {
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
};

// Prepares the answer to the next file dialog. It has to be called before the action that opens
// the dialog, because the action does not return until the dialog is closed, and the result must
// be kept until then. The path is copied into the handler, which runs later.
testenv::DialogHandler wybierzPlik(const QString &plik)
{
    return testenv::whenDialogShown([plik](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(plik);
        d->accept();
    });
}

TEST(DosZaczepy, TheStartUpAndTheChartWindowBringTheChartUpToDate)
{
    Pulpit k;
    const QString plik = k.folder.file(QStringLiteral("KPK.DBF"));
    zapiszDbf(plik, kKpk, QStringLiteral("cp852"), {rekordKpk(QStringLiteral("40199"), QStringLiteral("Przy starcie"))});
    // The program's start with its gauge; switched off nothing is shown.
    ui::Gauge postep;
    // The old object is destroyed before the new one is built. Assigning directly would build the
    // second while the first still exists, which is not how a program start looks.
    k.finanse.reset();
    k.finanse = std::make_unique<CFinanse>(&postep);
    EXPECT_EQ(k.boxes.count(), 0);
    // The exchange is switched on between two starts, so the second start is the one that has to
    // read the file.
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ? WHERE ID = 0"), {plik});
    k.finanse.reset();
    k.finanse = std::make_unique<CFinanse>(&postep);
    ASSERT_GE(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Informacja aktualizacji"));
    EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Liczba pozycji planu kont zaktualizowanych z systemu DOS :")));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401-99'")).toInt(), 1);

    // The chart's own action asks for the file whatever the switch says.
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 0 WHERE ID = 0"));
    // A second file in its own folder, so it cannot be confused with the path still stored in the
    // parameters.
    const QString drugi = k.folder.file(QStringLiteral("inny/kpk.dbf"));
    QDir().mkpath(QFileInfo(drugi).absolutePath());
    zapiszDbf(drugi, kKpk, QStringLiteral("cp852"), {rekordKpk(QStringLiteral("40198"), QStringLiteral("Z okna"))});
    dmFinanse->vPlanKontMDI(nullptr);
    auto *plan = qobject_cast<TfrmPlanKont *>(k.glowne->findMdiChild(QStringLiteral("TfrmPlanKont")));
    ASSERT_NE(plan, nullptr);
    // The action must be available although the switch has just been set to 0.
    EXPECT_TRUE(plan->actAktDos->isEnabled());
    k.boxes.clear();
    auto dialog = wybierzPlik(drugi);
    plan->actAktDos->trigger();
    EXPECT_TRUE(dialog.fired());
    ASSERT_EQ(k.boxes.count(), 1);
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Informacja aktualizacji"));
    // The file began with one record, which was imported, and the others were appended from the
    // ledger. The count shown, 1 plus the rest, therefore equals the number of records the file
    // has now.
    const int wDos = int(czytajDbf(drugi).size());
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Liczba pozycji planu kont zaktualizowanych z systemu DOS :%1").arg(wDos));
    // The window's own dataset must already contain the new account, so the action has to read the
    // list again after the import.
    ASSERT_TRUE(plan->queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), QVariantList{QStringLiteral("401-98")}));
}

TEST(DosZaczepy, TheSettlementsBrowserExportsTheOpenItems)
{
    Pulpit k;
    const int konto = k.konto(QStringLiteral("201-05"), k.idKonta(QStringLiteral("201")), 1, 1, 2);
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_ID = ? WHERE ID = ?"), {k.kontrahent(QStringLiteral("05"), QStringLiteral("Hurtownia")), konto});
    k.dekret(k.dokument(3, 5), 1, QStringLiteral("201-05"), QStringLiteral("130"), QStringLiteral("12.00"), QStringLiteral("FV/1"));
    const QString folder = k.folder.file(QStringLiteral("rr"));
    QDir().mkpath(folder);
    // The template has just three fields. The export fills those it finds and must not fail over
    // the ones that are absent.
    zapiszDbf(QDir(folder).filePath(QStringLiteral("knr.dbf")), QStringLiteral("F_KONTO C(24); F_KW N(14,2); F_RA C(20)"), QStringLiteral("cp852"), {});
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_KNR = 1, SCIEZKA_DOS_KNR = ? WHERE ID = 0"),
          {QDir(folder).filePath(QStringLiteral("KNR.DBF"))});
    dmFinanse->vRozrachunkiMDI(qApp);
    QCoreApplication::processEvents();
    auto *p = qobject_cast<TfrmRozrachunki *>(k.glowne->findMdiChild(QStringLiteral("TfrmRozrachunki")));
    ASSERT_NE(p, nullptr);
    // Looked up by its object name among the window's children, so the test depends on that name
    // staying as it is.
    QAction *eksport = p->findChild<QAction *>(QStringLiteral("actAktDos"));
    ASSERT_NE(eksport, nullptr);
    EXPECT_EQ(eksport->text(), QStringLiteral("Aktualizacja rozrachunków DOS"));
    EXPECT_EQ(eksport->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    k.boxes.clear();
    eksport->trigger();
    // No exchange program in this installation: the file stays, the count stands beside it.
    ASSERT_EQ(k.boxes.count(), 2) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(k.boxes.boxes()[0].text.startsWith(QStringLiteral("Pozycje rozrachunków nie zostały przekazane do systemu DOS")));
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Informacja aktualizacji."));
    // The count is told even though the handing over failed, because the item was written to the
    // file. For a single item the sentence uses the singular.
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Wyeksportowano 1 pozycję rozrachunków do zbioru winknr.dbf"));
    const QList<QJsonObject> r = czytajDbf(QDir(folder).filePath(QStringLiteral("winknr.dbf")));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("f_konto")).toString(), QStringLiteral("20105"));
    EXPECT_EQ(r[0].value(QStringLiteral("f_ra")).toString(), QStringLiteral("FV/1"));
}

} // namespace

namespace {

// The switches decide which files the programs read and write: the settings window saves
// their change only for the administrator, and everything else for anyone with the right.
TEST(DosUstawienia, OnlyTheAdministratorChangesTheDosSwitches)
{
    Ksiegi k;
    // A user with every right to this window who is still not the administrator, so a refusal can
    // only come from the rule for the switches.
    k.uzytkownikZPrawami(QStringLiteral("TfrmUstawieniaJV"), 1, 1, 1, 1);
    // Finds a button by its object name, which is made of the column and the value it stands for.
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    const auto przelacznik = [](QWidget &o, const char *nazwa) {
        auto *r = o.findChild<QRadioButton *>(QLatin1String(nazwa));
        EXPECT_NE(r, nullptr) << nazwa;
        return r;
    };
    auto *o = new TfrmUstawieniaJV(nullptr);
    przelacznik(*o, "AKT_DOS_JV_1")->click();
    k.boxes.clear();
    o->actZapisz->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ustawienia wymiany z systemem DOS może zmienić tylko administrator."));
    // A refused save must write nothing, so the switch still has its old value in the database.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT AKT_DOS_JV FROM JV_PARAMETRY WHERE ID = 0")).toInt(), 0);
    // Put back, the other settings save.
    przelacznik(*o, "AKT_DOS_JV_0")->click();
    // Changed together with the switch put back: saving must work again as soon as the switches
    // equal what is stored.
    przelacznik(*o, "NUMER_RDOK_0")->click();
    o->actZapisz->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT NUMER_RDOK FROM JV_PARAMETRY WHERE ID = 0")).toInt(), 0);
    // The window is created without a parent and outlives both saves, so the test deletes it
    // itself.
    delete o;
}

} // namespace

namespace {

// The child: runs the import named in the environment on the database named there and stops
// where the environment says: at the first record, half way through the file, at its last
// record, or once the import has returned; the parent kills it there.
const char *const kBazaDziecka = "KELM_TEST_DOS_BAZA";
// KPK runs the chart of accounts; any other value runs the counterparties.
const char *const kRodzajDziecka = "KELM_TEST_DOS_RODZAJ";
// Where to stop: pierwszy, polowa or ostatni for a record, plik for the chart's way back to the
// file, po for after the return. Without it the child stops half way.
const char *const kPunktDziecka = "KELM_TEST_DOS_PUNKT";

// Tells the parent that the point has been reached and then waits for input that never comes. The
// parent keeps the channel open, so the child stands still with its transaction as it is.
void stopDziecka()
{
    std::printf("STOP\n");
    // Output to a pipe is held back in a buffer. Without the flush the parent would wait for a
    // word that the child has not sent.
    std::fflush(stdout);
    std::getchar(); // the parent kills the process here
}

// The prefix keeps it out of ordinary runs. The parent starts the same program with the option for
// disabled tests and a filter for this one name.
TEST(DosPrzerwanie, DISABLED_Dziecko)
{
    const QString baza = qEnvironmentVariable(kBazaDziecka);
    // Started by hand without its environment the child fails here, before it opens any database.
    ASSERT_FALSE(baza.isEmpty());
    const QString punkt = qEnvironmentVariable(kPunktDziecka, QStringLiteral("polowa"));
    // The child has a connection and a transaction of its own, which die with the process. The
    // parent's fixture is untouched by the kill.
    testenv::Connection c(baza);
    CDosWin dos(nullptr, &c.db, &c.tr);
    ui::Gauge postep;
    // The child stops once only, since the gauge may pass the same value again in the chart's
    // second half.
    bool bZatrzymany = false;
    // The chart's second half, the ledger to the file, starts the gauge from 0 anew.
    int iNajwyzej = 0;
    bool bDrugaPolowa = false;
    // The gauge is the way into the middle of the import: its signal is handled at once, inside
    // the import's own loop, so stopping in the handler stops the import at that record.
    QObject::connect(&postep, &QProgressBar::valueChanged, [&](int v) {
        // A return to 0 after a higher value marks the start of the second half. The 0 at the very
        // beginning does not count, as nothing higher has been seen yet.
        bDrugaPolowa = bDrugaPolowa || (v == 0 && iNajwyzej > 0);
        iNajwyzej = std::max(iNajwyzej, v);
        if (punkt == QLatin1String("plik")) {
            // The import committed, the ledger's first account looked up for the file.
            if (bDrugaPolowa && v > 0 && !bZatrzymany) {
                bZatrzymany = true;
                stopDziecka();
            }
            return;
        }
        // Translates the point into a gauge value: with a maximum of 40, polowa stops at 20 and
        // ostatni at 40. For po the value is -1, which is no record's position, so the import runs
        // through.
        const int iGdzie = punkt == QLatin1String("pierwszy") ? 1
                           : punkt == QLatin1String("ostatni") ? postep.maximum()
                           : punkt == QLatin1String("polowa")  ? postep.maximum() / 2
                                                               : -1;
        if (v == iGdzie && !bZatrzymany) {
            bZatrzymany = true;
            stopDziecka();
        }
    });
    if (qEnvironmentVariable(kRodzajDziecka) == QLatin1String("KPK"))
        dos.iPlanKontAktualizacja(&postep, nullptr, false);
    else
        dos.iKontrahentAktualizacja(&postep, nullptr, false, false, false);
    if (punkt == QLatin1String("po"))
        stopDziecka();
    // Reached only if no stop ended the child. The parent looks for STOP, so a child that gets
    // this far without one fails the test.
    std::printf("DONE\n");
}

// Killed anywhere in an import, the database holds what it held before or the whole import,
// never a part of it; killed once the import has returned, it keeps the whole import. The
// chart killed after its import, before the ledger's accounts reach the file, keeps the import
// and the file as it was, and the next run brings the file into step.
TEST(DosPrzerwanie, AnImportKilledHalfWayLeavesNothing)
{
    for (const QString &rodzaj : {QStringLiteral("SP_KONTR"), QStringLiteral("KPK")}) {
        // The counts after a complete import. The point po fills it, and the later points of the
        // same kind compare with it, so po has to stay first in the list.
        QString pelny;
        QStringList punkty = {QStringLiteral("po"), QStringLiteral("pierwszy"), QStringLiteral("polowa"), QStringLiteral("ostatni")};
        // Only the chart writes back to the file after its import, so only there does this point
        // exist.
        if (rodzaj == QLatin1String("KPK"))
            punkty << QStringLiteral("plik");
        for (const QString &punkt : std::as_const(punkty)) {
            SCOPED_TRACE((rodzaj + QLatin1Char(' ') + punkt).toStdString());
            // A new database for each point. All start from the same content, which is what makes
            // the counts of different points comparable.
            Ksiegi k;
            QStringList rekordy;
            const QString plik = k.folder.file(rodzaj + QStringLiteral(".DBF"));
            if (rodzaj == QLatin1String("KPK")) {
                // Forty accounts from 401-00 to 401-39, enough for the first, the middle and the
                // last record to lie well apart.
                for (int i = 0; i < 40; ++i)
                    rekordy << rekordKpk(QStringLiteral("401%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Konto %1").arg(i));
                zapiszDbf(plik, kKpk, QStringLiteral("cp852"), rekordy);
                k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET AKT_DOS_JV = 1, SCIEZKA_DOS_JV = ? WHERE ID = 0"), {plik});
            } else {
                for (int i = 0; i < 40; ++i)
                    rekordy << rekordKontr(QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')), QStringLiteral("Firma %1").arg(i));
                zapiszDbf(plik, kSpKontr, QStringLiteral("cp852"), rekordy);
                wlaczKontrahentow(k, plik, 2);
            }
            // Puts the three row counts into one text, so a single comparison covers
            // counterparties, bank accounts and the chart. RDB$DATABASE has exactly one row and
            // serves only to carry the selection.
            const QString stan = QStringLiteral("SELECT (SELECT COUNT(*) FROM KL_KONTAKT) || ' ' || (SELECT COUNT(*) FROM KL_BANK_KONTO) "
                                                "|| ' ' || (SELECT COUNT(*) FROM JV_PLANKONT) FROM RDB$DATABASE");
            const QString przed = k.wartosc(stan).toString();
            const auto zawartosc = [&] {
                QFile f(plik);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            // Kept to show at the point plik that the import alone has not touched the file.
            const QByteArray plikPrzed = zawartosc();
            QProcess dziecko;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The child works on the same database file as this fixture, so the parent can look at
            // what the kill left behind.
            env.insert(QLatin1String(kBazaDziecka), k.inst.companyDb);
            env.insert(QLatin1String(kRodzajDziecka), rodzaj);
            env.insert(QLatin1String(kPunktDziecka), punkt);
            dziecko.setProcessEnvironment(env);
            // Starts this very test program again with a filter that leaves only the child's test.
            dziecko.start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=DosPrzerwanie.DISABLED_Dziecko")});
            ASSERT_TRUE(dziecko.waitForStarted());
            QByteArray wyjscie;
            // The word may arrive in pieces, so the output is collected until it is complete. The
            // loop also ends when the child does, and the check below then reports its error
            // output.
            while (!wyjscie.contains("STOP") && dziecko.state() == QProcess::Running)
                if (dziecko.waitForReadyRead(120000))
                    wyjscie += dziecko.readAllStandardOutput();
            // The process number is 0 once the child has ended, and a kill with 0 would hit the
            // whole process group, this test included. SIGKILL cannot be caught, so the child has
            // no chance to roll back or tidy up, and undoing the work is left to the database.
            if (dziecko.processId() > 0)
                ::kill(pid_t(dziecko.processId()), SIGKILL);
            // The child must be gone before the database is read, so that its connection is no
            // longer open.
            EXPECT_TRUE(dziecko.waitForFinished(60000));
            ASSERT_TRUE(wyjscie.contains("STOP")) << (wyjscie + dziecko.readAllStandardError()).toStdString();
            const QString po = k.wartosc(stan).toString();
            if (punkt == QLatin1String("po")) {
                // Makes sure that the import did something; otherwise equal counts at the other
                // points would prove nothing.
                EXPECT_NE(po, przed) << "the import committed before the kill";
                pelny = po;
                if (rodzaj == QLatin1String("KPK")) {
                    EXPECT_EQ(czytajDbf(plik, true).size(), k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE ID > 0")).toInt());
                }
            } else if (punkt == QLatin1String("ostatni")) {
                // At the last record the commit may or may not have happened yet. Both whole
                // states are accepted, and a count anywhere between them is an error.
                EXPECT_TRUE(po == przed || po == pelny) << po.toStdString();
            } else if (punkt == QLatin1String("plik")) {
                EXPECT_EQ(po, pelny);
                // The ledger has the import, but not one account has been appended to the file.
                EXPECT_EQ(zawartosc(), plikPrzed);
                const QString pliku = k.wartosc(stan).toString();
                dos()->iPlanKontAktualizacja(nullptr, nullptr, false);
                // The accounts are in the ledger already, so the repeated run adds nothing there
                // and only completes the file, as the next check shows.
                EXPECT_EQ(k.wartosc(stan).toString(), pliku);
                EXPECT_EQ(czytajDbf(plik, true).size(), k.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT WHERE ID > 0")).toInt());
            } else {
                // Stopped at the first record or in the middle, the work was not committed, so the
                // counts must be exactly those from before.
                EXPECT_EQ(po, przed);
            }
        }
    }
}

} // namespace
