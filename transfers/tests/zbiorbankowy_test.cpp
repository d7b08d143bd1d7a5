// The bank payment files as the bank reads them, checked by an independent reader: the two
// layouts field by field, the code page, the line ends, and a file that is written whole or
// not at all.

#include "czytnik.h"

#include "transfers/nrb.h"
#include "transfers/zbiorbankowy.h"

#include "testing/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zbiorbankowy;

namespace {

// The values are chosen to need treatment: a name longer than the 35 characters of a field, double
// quotes inside it, an account written with hyphens, and no flat number. The procedure selects the
// file layout.
Nadawca firma(int procedura)
{
    Nadawca n;
    n.sNazwa = QStringLiteral("Przedsiębiorstwo \"Źródło\" Spółka Akcyjna w Łodzi"); // 48 characters
    n.sUlica = QStringLiteral("Piotrkowska");
    n.sBudynek = QStringLiteral("12");
    n.sLokal = QString();
    n.sKodPoczt = QStringLiteral("90-001");
    n.sMiejscowosc = QStringLiteral("Łódź");
    n.sKonto = QStringLiteral("61-1090-1014-0000-0712-1981-2874");
    n.sNazwaBanku = QStringLiteral("Santander");
    n.iProcedura = procedura;
    return n;
}

// Only the amount, text, flat and paragraph vary. The payee's name is over 35 characters and holds
// both double quotes and a comma, the characters that the two layouts treat differently. kwota
// must be a valid decimal, as the parsed value is dereferenced unchecked.
Przelew przelew(const char *kwota, const QString &tresc, const QString &lokal = {}, const QString &paragraf = {})
{
    Przelew p;
    p.data = QDate(2026, 5, 31);
    p.kwota = *sys::Decimal::parse(QString::fromLatin1(kwota));
    p.sTresc = tresc;
    p.sParagraf = paragraf;
    p.sKontoOdbiorcy = QStringLiteral("27 1140 2004 0000 3002 0135 5387");
    p.sBankOdbiorcy = QStringLiteral("mBank");
    p.odbiorca.bZnaleziony = true;
    p.odbiorca.sPelna = QStringLiteral("Zakład Usług Różnych \"Żuraw\", Michał Gąsior i wsp."); // over 35
    p.odbiorca.sSkrot = QStringLiteral("żuraw");
    p.odbiorca.sKodJv = QStringLiteral("ZUR01");
    p.odbiorca.sKodPoczt = QStringLiteral("31-100");
    p.odbiorca.sMiejscowosc = QStringLiteral("Kraków");
    p.odbiorca.sUlica = QStringLiteral("Wąska");
    p.odbiorca.sBudynek = QStringLiteral("3");
    p.odbiorca.sLokal = lokal;
    return p;
}

QString s(const QJsonValue &v)
{
    return v.toString();
}

// A value that is not an array gives an empty list, so a missing field fails the comparison with
// the expected pieces.
QStringList lista(const QJsonValue &v)
{
    QStringList l;
    for (const QJsonValue &e : v.toArray())
        l << e.toString();
    return l;
}

// The cut at 35 characters falls right after the bar, leaving 15 for the second piece. The comma
// and the bar are there because the first layout blanks them and the quoted one keeps them.
const QString k50 = QStringLiteral("zapłata za fakturę 12/2026, część | pierwsza i ost"); // 50 characters

} // namespace

TEST(ZbiorBankowy, ElixirRecordsFieldByField)
{
    testenv::TempFolder tmp;
    const QString plik = tmp.file(QStringLiteral("P-2026-05-31-A.PLI"));
    // The expected pieces below rest on this length, so an edited text stops the test here.
    ASSERT_EQ(k50.size(), 50);
    QString blad;
    // Three amounts for the whole range: one below a zloty, a common one, and one with seven
    // digits before the point. The third text of 140 characters fills all four pieces.
    ASSERT_TRUE(bZapisz(plik, firma(1),
                        {przelew("9.99", k50, QStringLiteral("7a")), przelew("0.05", QStringLiteral("krótki")),
                         przelew("1234567.89", QString(140, QLatin1Char('x')))},
                        &blad))
        << blad.toStdString();
    const QJsonArray r = przelewy::rekordyZbioru(plik, 1);
    ASSERT_EQ(r.size(), 3);
    const QJsonObject a = r[0].toObject();
    EXPECT_EQ(s(a["data"]), QStringLiteral("20260531"));
    // The amount is written as a whole number of grosze: 9.99 gives 999 and 0.05 gives 5, with no
    // leading zeros.
    EXPECT_EQ(a["grosze"].toInt(), 999) << "grosze from the exact amount";
    EXPECT_EQ(r[1].toObject()["grosze"].toInt(), 5);
    EXPECT_EQ(r[2].toObject()["grosze"].toInteger(), 123456789);
    EXPECT_EQ(s(a["konto_nadawcy"]), QStringLiteral("61109010140000071219812874")) << "hyphens dropped";
    // Taken from the account itself: the eight digits after the two check digits 61.
    EXPECT_EQ(s(a["rozliczeniowy_nadawcy"]), QStringLiteral("10901014"));
    EXPECT_EQ(s(a["konto_odbiorcy"]), QStringLiteral("27114020040000300201355387")) << "spaces dropped";
    // The name is cut at 35 characters and its second piece stays empty: the remaining 13
    // characters are dropped, not carried over. Text is put in capitals and double quotes become
    // apostrophes, since a double quote would end the field.
    EXPECT_EQ(lista(a["nadawca"]), (QStringList{QStringLiteral("PRZEDSIĘBIORSTWO 'ŹRÓDŁO' SPÓŁKA AK"), QString(),
                                                QStringLiteral("PIOTRKOWSKA  12/"), QStringLiteral("90-001  ŁÓDŹ")}))
        << "the company's street line keeps its slash with no flat";
    // The comma of the name would end the field: it becomes a space.
    EXPECT_EQ(lista(a["odbiorca"]), (QStringList{QStringLiteral("ZAKŁAD USŁUG RÓŻNYCH 'ŻURAW'  MICHA"), QString(),
                                                 QStringLiteral("WĄSKA 3/7A"), QStringLiteral("31-100  KRAKÓW")}));
    // Both the comma and the bar turn into blanks of the same width, so the pieces still break at
    // character 35.
    EXPECT_EQ(lista(a["tresc"]), (QStringList{QStringLiteral("ZAPŁATA ZA FAKTURĘ 12/2026  CZĘŚĆ  "),
                                              QStringLiteral(" PIERWSZA I OST"), QString(), QString()}))
        << "a 50-character text: two pieces, then two empty ones";
    // 4 times 35 is 140, so nothing of this text is lost and no piece is empty.
    EXPECT_EQ(lista(r[2].toObject()["tresc"]), QStringList(4, QString(35, QLatin1Char('X'))));

    // The bytes as the bank reads them: code page 1250 and CR LF only.
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bajty = f.readAll();
    // In this code page Ł is A3, Ó is D3 and Ź is 8F, one byte each. In UTF-8 each of them would
    // take two bytes.
    EXPECT_TRUE(bajty.contains("\xA3\xD3\x44\x8F")) << "ŁÓDŹ in code page 1250";
    EXPECT_EQ(bajty.count("\r\n"), 3);
    // As many line feeds as CR LF pairs: no line ends in a bare LF, and the last record is closed
    // too.
    EXPECT_EQ(bajty.count('\n'), 3);
    // Pins the start of the first record as raw bytes, without the reader: the amount and the
    // sender's bank number stand unquoted, and the text fields open with a double quote.
    EXPECT_TRUE(bajty.startsWith("110,20260531,999,10901014,0,\""));
}

TEST(ZbiorBankowy, QuotedRecordsOfTheSecondAndThirdProcedure)
{
    testenv::TempFolder tmp;
    // Both procedures share this layout. They differ in the payee's code before the name and in
    // the number of text pieces, which the conditions below select.
    for (int procedura : {2, 3}) {
        SCOPED_TRACE(procedura);
        const QString plik = tmp.file(QStringLiteral("P-%1.IMP").arg(procedura));
        QString blad;
        ASSERT_TRUE(bZapisz(plik, firma(procedura),
                            {przelew("9.99", k50, QString(), QStringLiteral("4210-0001")), przelew("0.05", k50, {}, QStringLiteral("4210x")),
                             przelew("1000", k50)},
                            &blad))
            << blad.toStdString();
        const QJsonArray r = przelewy::rekordyZbioru(plik, procedura);
        ASSERT_EQ(r.size(), 3);
        const QJsonObject a = r[0].toObject();
        EXPECT_EQ(s(a["kwota"]), QStringLiteral("9.99"));
        EXPECT_EQ(s(r[1].toObject()["kwota"]), QStringLiteral("0.05"));
        // The amount is a decimal with exactly two places here, so "1000" is filled up to 1000.00.
        EXPECT_EQ(s(r[2].toObject()["kwota"]), QStringLiteral("1000.00"));
        EXPECT_EQ(s(a["konto_odbiorcy"]), QStringLiteral("27114020040000300201355387"));
        // Only the payee's account is reduced to digits in this layout. The sender's keeps its
        // hyphens.
        EXPECT_EQ(s(a["konto_nadawcy"]), QStringLiteral("61-1090-1014-0000-0712-1981-2874")) << "as stored";
        EXPECT_EQ(s(a["bank_nadawcy"]), QStringLiteral("SANTANDER"));
        EXPECT_EQ(s(a["nadawca"]), QStringLiteral("PRZEDSIĘBIORSTWO 'ŹRÓDŁO' SPÓŁKA AK"));
        const QString nazwa = QStringLiteral("ZAKŁAD USŁUG RÓŻNYCH 'ŻURAW', MICHA");
        // The code ZUR01 comes on top of the 35 characters of the name, which is cut at the same
        // place in both procedures. The comma stays, as the fields are quoted.
        EXPECT_EQ(lista(a["odbiorca"]),
                  (QStringList{procedura == 3 ? QStringLiteral("ZUR01 ") + nazwa : nazwa, QStringLiteral("31-100  KRAKÓW"),
                               QStringLiteral("WĄSKA 3")}))
            << "no slash without a flat";
        EXPECT_EQ(s(a["skrot"]), QStringLiteral("ŻURAW"));
        const QStringList tresc{QStringLiteral("ZAPŁATA ZA FAKTURĘ 12/2026, CZĘŚĆ |"), QStringLiteral(" PIERWSZA I OST"), QString()};
        // Procedure 3 has three text pieces and procedure 2 has four. The unused ones are written
        // empty.
        EXPECT_EQ(lista(a["tresc"]), procedura == 3 ? tresc : tresc + QStringList{QString()});
        // "4210-0001" is taken apart as "4210-" and "0001", with three question marks put between
        // them.
        EXPECT_EQ(s(a["paragraf"]), QStringLiteral("4210-???0001")) << "nine characters: five, ???, four";
        // With only five characters there is no second part, so no question marks are added. The
        // letter is put in capitals like other text.
        EXPECT_EQ(s(r[1].toObject()["paragraf"]), QStringLiteral("4210X"));
        EXPECT_FALSE(r[2].toObject().contains(QStringLiteral("paragraf"))) << "no paragraph, no paragraph fields";
    }
}

// A record that cannot be written must not leave a file the bank would take as the batch.
TEST(ZbiorBankowy, ARecordThatCannotBeWrittenLeavesNoFile)
{
    testenv::TempFolder tmp;
    const QString plik = tmp.file(QStringLiteral("P-2026-05-31-B.PLI"));
    // The account of the other records with 27 changed to 28: the length is right and only the
    // check digits are wrong.
    Przelew zleKonto = przelew("10.00", QStringLiteral("a"));
    zleKonto.sKontoOdbiorcy = QStringLiteral("28 1140 2004 0000 3002 0135 5387");
    // The dash and the euro sign both exist in code page 1250. The smiling face alone makes this
    // text impossible to write.
    Przelew obcyZnak = przelew("10.00", QStringLiteral("Zapłata – 10 €uro ☺"));
    struct Przypadek {
        const char *nazwa;
        Przelew zly;
        const char *powod;
    } przypadki[] = {
        {"check digits", zleKonto, "ma błędne cyfry kontrolne"},
        {"zero amount", przelew("0.00", QStringLiteral("a")), "nie jest większa od zera"},
        {"character outside the code page", obcyZnak, "nie istnieje w stronie kodowej 1250"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QString blad;
        // The bad record stands between two good ones, so a writer that put records straight into
        // the final file would leave the first one behind.
        EXPECT_FALSE(bZapisz(plik, firma(1), {przelew("1.00", QStringLiteral("a")), p.zly, przelew("2.00", QStringLiteral("b"))},
                             &blad));
        EXPECT_TRUE(blad.contains(QString::fromUtf8(p.powod))) << blad.toStdString();
        EXPECT_TRUE(blad.contains(QStringLiteral("Zakład Usług Różnych"))) << "names the payee";
        EXPECT_FALSE(QFile::exists(plik));
    }
    // An earlier file of the batch stays as it was.
    ASSERT_TRUE(bZapisz(plik, firma(1), {przelew("1.00", QStringLiteral("a"))}, nullptr));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept for a byte comparison: a later failed write has to leave the earlier batch file exactly
    // as it is.
    const QByteArray przed = f.readAll();
    // Closed so that the later open goes by the path again and reads the file which stands there
    // after the second attempt.
    f.close();
    EXPECT_FALSE(bZapisz(plik, firma(1), {przelew("1.00", QStringLiteral("a")), zleKonto}, nullptr));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), przed);
    // The folder holds the one real file. A temporary left over from the failed write would be
    // listed beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("P-2026-05-31-B.PLI")}) << "no temporary left";
}

// A file that cannot be made where the bank's folder says (here a folder stands under its name)
// is refused with the bank folder's message, naming the file, and nothing is left behind.
TEST(ZbiorBankowy, AFileThatCannotBeMadeNamesTheBanksFolder)
{
    testenv::TempFolder tmp;
    const QString plik = tmp.file(QStringLiteral("P-2026-05-31-C.PLI"));
    // A folder under the file's own name cannot be replaced by a file, which makes the write fail
    // without depending on access rights.
    ASSERT_TRUE(QDir().mkpath(plik));
    QString blad;
    EXPECT_FALSE(bZapisz(plik, firma(1), {przelew("1.00", QStringLiteral("a"))}, &blad));
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Brak katalogu dla zbiorów bankowych! \n"))) << blad.toStdString();
    EXPECT_TRUE(blad.contains(QDir::toNativeSeparators(plik))) << blad.toStdString();
    // Only files are listed, so the folder made above does not count and a leftover temporary
    // would be the single entry.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList()) << "no temporary left";
}

// The batch names payees, accounts and amounts: the file is the owner's alone (0600), made new
// or written over an older one that others could read, whatever the process's umask.
TEST(ZbiorBankowy, TheFileIsTheOwnersAlone)
{
    testenv::TempFolder tmp;
    const QString plik = tmp.file(QStringLiteral("P-2026-05-31-A.PLI"));
    // With this mask a file created in the usual way would get 0644, readable by others. The mask
    // belongs to the whole process, so the old value is kept and set again at the end.
    const mode_t maska = ::umask(022);
    // Gives the nine permission bits only. A missing file gives -1, which cannot be taken for
    // 0600.
    const auto tryb = [&plik] {
        struct stat st {};
        return ::stat(QFile::encodeName(plik).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    ASSERT_TRUE(bZapisz(plik, firma(1), {przelew("1.00", QStringLiteral("a"))}, nullptr));
    EXPECT_EQ(tryb(), 0600) << "a new file";
    // Opens the existing file to others, so that the second write has wider rights to take away
    // and not just keep.
    ASSERT_EQ(::chmod(QFile::encodeName(plik).constData(), 0644), 0);
    ASSERT_TRUE(bZapisz(plik, firma(1), {przelew("2.00", QStringLiteral("b"))}, nullptr));
    EXPECT_EQ(tryb(), 0600) << "a file written over one others could read";
    ::umask(maska);
}

TEST(ZbiorBankowy, AccountNumbersAreCheckedByTheirCheckDigits)
{
    // The table covers wrong check digits (62 for 61), two swapped end digits (2847 for 2874), a
    // letter O in place of a zero, and numbers that are too short, too long or empty. The word for
    // digits follows the Polish plural: 22 takes "cyfry", while 0, 25 and 27 take "cyfr".
    struct Przypadek {
        const char *konto;
        const char *blad; // empty: correct
    } przypadki[] = {
        {"61109010140000071219812874", ""},
        {"61 1090 1014 0000 0712 1981 2874", ""},
        {"PL61 1090 1014 0000 0712 1981 2874", ""},
        {"pl61-1090-1014-0000-0712-1981-2874", ""},
        {"62 1090 1014 0000 0712 1981 2874", "ma błędne cyfry kontrolne"},
        {"61 1090 1014 0000 0712 1981 2847", "ma błędne cyfry kontrolne"},
        {"6110901014000007121981287", "ma 25 cyfr zamiast 26"},
        {"611090101400000712198128745", "ma 27 cyfr zamiast 26"},
        {"6110901014000007121981", "ma 22 cyfry zamiast 26"},
        {"61 1090 1014 0000 0712 1981 287O", "zawiera znaki inne niż cyfry"},
        {"", "ma 0 cyfr zamiast 26"},
    };
    // The message is cut to the length of the expected phrase before comparing, so the phrase has
    // to stand at its start and further text may follow it.
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(nrb::sBlad(QString::fromLatin1(p.konto)).left(int(QString::fromUtf8(p.blad).size())), QString::fromUtf8(p.blad))
            << p.konto;
}
