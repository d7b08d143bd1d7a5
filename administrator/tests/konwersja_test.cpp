// The conversion of a DOS year: DOS folders written by an independent dBase writer, converted
// into a company database made by the creation scripts, the rows checked against the files.

#include "administrator/konwersja.h"
#include "administrator/tdmsql.h"

#include "administrator/tests/plikidos.h"
#include "schemaupdate/cupdate.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/sql.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

namespace {

using plikidos::w;

// Fixture shared by the conversion tests. A test writes DOS files into dos, runs a converter made
// by konwersja() inside wykonaj(), then reads the rows back through the same connection and
// transaction object. The test framework builds a new fixture for each test, so the lists of
// messages start empty and one test's rows are not there in the next.
class Konwersja : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to come first: it fills inst, and the path of the company database the
        // connection opens below is taken from there.
        inst = testenv::copyInstallation(tf, false);
        dos = tf.file(QStringLiteral("dos"));
        QDir().mkpath(dos);
        m.vUstawSciezkeInstalacji(tf.path());
        m.dbBaza->setDatabaseName(inst.companyDb);
        m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
        m.dbBaza->open();
    }

    // Gives a converter on the fixture's connection, transaction and DOS folder. Its callbacks
    // hold this, so it must not outlive the fixture. Several converters made in one test add to
    // the same statusy and logi, which matters where a test counts lines.
    std::unique_ptr<CKonwersja> konwersja(int kodowanie)
    {
        // The number picks the standard the DOS letters are read in: 0 leaves the bytes as
        // Windows-1250, 1 is Mazovia, 2 is Latin-2. It has to agree with the Strona the files were
        // written in, or the conversion stops to ask about the file.
        auto k = std::make_unique<CKonwersja>(m.dbBaza, m.tsnBaza, dos, kodowanie);
        k->status = [this](const QString &s) { statusy << s; };
        k->log = [this](const QString &s) { logi << s; };
        // The DOS files carry full dates but month files are named by number alone, so the year is
        // given here. The tests' dates are written for 2010 and the opening document is expected
        // on 1 January 2010.
        k->iRok = testenv::kInstallationYear;
        return k;
    }

    // Runs the work as the wizard does: one transaction, committed or rolled back.
    bool wykonaj(const std::function<void()> &f)
    {
        // Emptied first, so that the text a test prints or searches after this call cannot be left
        // from an earlier run in the same test.
        blad.clear();
        return bWTransakcji(m.tsnBaza, f, &blad);
    }

    // First column of the first row. With no row it gives an invalid QVariant, which reads as 0 or
    // as an empty text, so a check against 0 does not by itself prove that the row exists. Where
    // that matters, use wiersz() and its size.
    QVariant v(const QString &sql, const QVariantList &p = {})
    {
        auto q = fb::executeQuery(m.dbBaza, m.tsnBaza, sql, p);
        return q->eof() ? QVariant() : q->field(0).value();
    }
    // The first row as a list, empty when the query finds none. Tests assert the list's size
    // before they index it: that proves the row exists and keeps the indexes in range.
    QVariantList wiersz(const QString &sql, const QVariantList &p = {})
    {
        auto q = fb::executeQuery(m.dbBaza, m.tsnBaza, sql, p);
        QVariantList l;
        if (!q->eof())
            for (int i = 0; i < q->fieldCount(); ++i)
                l << q->field(i).value();
        return l;
    }
    // Used for counts and also for reading a single ID; a missing row gives 0.
    int ile(const QString &sql, const QVariantList &p = {}) { return v(sql, p).toInt(); }
    // Looks for the fragment inside any status line. Tests that need a line to match from end to
    // end use statusy.contains() instead.
    bool status(const QString &fragment) const
    {
        for (const QString &s : statusy)
            if (s.contains(fragment))
                return true;
        return false;
    }

    void kontrahent15(plikidos::Strona strona = plikidos::Strona::Latin2)
    {
        plikidos::zapisz(dos, {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
                                QJsonArray{w({"00015", "Odbiorca piętnasty"})}}},
                         strona);
    }

    // The order of these members matters: they are destroyed in reverse, so m with its database
    // connection goes before the temporary folder the installation was copied into.
    testenv::TempFolder tf;
    testenv::Installation inst;
    QString dos;
    TdmSql m;
    // What the status and log callbacks received, in order, from the converters konwersja() made
    // in this test.
    QStringList statusy, logi;
    QString blad;
};

// Checks the static helpers alone, without a database or DOS files. The other tests depend on
// these rules: the account symbols they look up and the bank account numbers they expect come out
// of them.
TEST(KonwersjaZasady, LettersMasksSymbolsAndOffBalanceRules)
{
    // The code page decides which letter a byte is; bytes no letter uses stay as Windows-1250.
    EXPECT_EQ(CKonwersja::sKonwertujZnaki("\x86", 0), QString::fromUtf8("†"));
    // The same byte 0x86 is used for the three standards, so the differing results come from the
    // standard alone.
    EXPECT_EQ(CKonwersja::sKonwertujZnaki("\x86", 1), QStringLiteral("ą"));
    EXPECT_EQ(CKonwersja::sKonwertujZnaki("\x86", 2), QStringLiteral("ć"));
    // A hex escape in a literal runs on through every hex digit after it, so a digit or a letter
    // from A to F typed straight after one of these bytes would change the byte.
    EXPECT_EQ(CKonwersja::sKonwertujZnaki("\x8D\xA0", 1), QStringLiteral("ćŹ"));
    EXPECT_EQ(CKonwersja::sKonwertujZnaki("\x8D\xBD\xBE", 2), QStringLiteral("ŹŻż"));
    // An apostrophe has to come through as one character, not doubled as it would be inside SQL
    // text.
    EXPECT_EQ(TdmSql::sKonwertujZnaki("a'b", 1), QStringLiteral("a'b"));

    // What is not a digit is dropped, then the digits are cut into one group of two and groups of
    // four, with a dash after each of the first six groups as soon as it is full. Six digits thus
    // give "12-3456-" with a dash at the end. The last group takes what is left: of 28 digits, 2 +
    // 5 × 4 = 22 are grouped and the remaining six stay together as "345678".
    const struct {
        const char *wejscie, *wynik;
    } maski[] = {
        {"12 1020 3040 ab 5060 7080 9010 1112", "12-1020-3040-5060-7080-9010-1112"},
        {"123456", "12-3456-"},
        {"12", "12-"},
        {"1234567890123456789012345678", "12-3456-7890-1234-5678-9012-345678"},
        {"brak", ""},
    };
    for (const auto &c : maski)
        EXPECT_EQ(CKonwersja::sMaskaKontaBankowego(QString::fromLatin1(c.wejscie)), QString::fromLatin1(c.wynik)) << c.wejscie;

    // The first three characters are the synthetic account and the rest follows a dash: 20112
    // gives 201-12. A symbol of three characters or fewer gets no dash.
    for (const auto &[dos, symbol] : {std::pair{"201", "201"}, std::pair{"20112", "201-12"}, std::pair{"2011", "201-1"},
                                      std::pair{"20", "20"}})
        EXPECT_EQ(CKonwersja::sSymbolKonta(QString::fromLatin1(dos)), QString::fromLatin1(symbol));

    // Splitting drops the empty piece after a final separator but keeps the empty ones at the
    // start and in the middle. Code that uses the pieces therefore has to cope with empty ones, as
    // the ",," row in the table below checks.
    EXPECT_EQ(CKonwersja::lstPodzielTekst(QStringLiteral("a,b"), QLatin1Char(',')), (QStringList{"a", "b"}));
    EXPECT_EQ(CKonwersja::lstPodzielTekst(QStringLiteral("a,b,"), QLatin1Char(',')), (QStringList{"a", "b"}));
    EXPECT_EQ(CKonwersja::lstPodzielTekst(QStringLiteral(",a,,b"), QLatin1Char(',')), (QStringList{"", "a", "", "b"}));

    // x9x accounts are off-balance but for four; the typed list matches whole accounts only, so
    // 9760 is not 976, and an empty piece marks nothing.
    const struct {
        const char *numer;
        const char *tekst;
        int wynik;
    } bilans[] = {
        {"290", "", 1}, {"490", "", 1}, {"790", "", 1}, {"791", "", 1}, {"190", "", 0}, {"990", "", 0},
        {"591", "", 0}, {"976", "", 1}, {"976", "9760", 1}, {"760", "9760", 1}, {"976", "100, 976", 0},
        {"976", " 976", 0}, {"201", ",,", 1}, {"201", "20", 1},
    };
    // The exceptions among x9x are 290, 490, 790 and 791, while 190, 591 and 990 give 0. Blanks
    // round a typed piece do not count, so "100, 976" marks 976. A piece shorter than the number
    // does not mark it: "20" leaves 201 on the balance.
    for (const auto &c : bilans)
        EXPECT_EQ(CKonwersja::iBilansowe(QString::fromLatin1(c.numer), 1, QString::fromLatin1(c.tekst)), c.wynik)
            << c.numer << " / " << c.tekst;
    // Here the number is a full symbol: 976-01 falls under 976 because a dash follows the typed
    // part, while in 9760 the number simply goes on.
    EXPECT_TRUE(CKonwersja::bWPozabilansowych(QStringLiteral("976-01"), QStringLiteral("976")));
    EXPECT_FALSE(CKonwersja::bWPozabilansowych(QStringLiteral("9760"), QStringLiteral("976")));
}

// The letter-table check lists, per record, every byte above 127 with its code (Polish letters,
// a foreign letter, a byte Windows-1250 has no character for), the text as read and as the
// Mazovia letters convert it; plain text and deleted records give no line.
TEST(KonwersjaLitery, BytesAbove127AreLoggedPerRecordAsReadAndConverted)
{
    // Four records are written and the zero-based index 2 marks the third as deleted. With the
    // plain-text record giving nothing either, two log lines are expected, from the first and the
    // fourth record.
    testenv::TempFolder tf;
    // 'é' and 'ê' are written by cp437 as 0x82 and 0x88 (Latin-2's "ł"); Mazovia reads neither.
    dbfpython::zapiszDbf(tf.file(QStringLiteral("LITERY.DBF")), QStringLiteral("AAAA C(30)"), QStringLiteral("maz"),
                         {QStringLiteral("'Łódź é'"), QStringLiteral("'plain text'"), QStringLiteral("'ê usunięty'"),
                          QStringLiteral("'éê'")},
                         {2});
    // The letter check reads one file from the folder, so connection and transaction may be null
    // here.
    CKonwersja k(nullptr, nullptr, tf.path(), 0);
    QStringList logi;
    k.log = [&](const QString &s) { logi << s; };
    ASSERT_TRUE(k.bSprawdzLitery());
    // Closes each logged entry. For "Łódź é" the entry lists 156, 162 and 166 for Ł, ó and ź and
    // 130 for é. Mazovia has letters for the first three, so the converted text shows them, while
    // 130 stays the character it was read as.
    const QString kreska = QStringLiteral("\n\n-----------------------------------");
    // As read, each byte is its Windows-1250 character (Mazovia's "Ł" 0x9C reads "ś"; 0x88 has
    // none and reads "?").
    EXPECT_EQ(logi, (QStringList{QString::fromUtf8("[ś-156],[˘-162],[¦-166],[‚-130], -- ś˘d¦ ‚ -- Łódź ‚") + kreska,
                                 QString::fromUtf8("[‚-130],[?-136], -- ‚? -- ‚?") + kreska}));

    // No file: said, nothing logged; a damaged file or one without the field is named.
    testenv::TempFolder pusty;
    // brak gets a copy of k's log callback, which writes to this same list, so the lines of the
    // first check have to go before the list is expected to be empty.
    logi.clear();
    CKonwersja brak(nullptr, nullptr, pusty.path(), 0);
    brak.log = k.log;
    // A missing file is reported by the return value false, while a file that is there but cannot
    // be used raises BladKonwersji. The two outcomes must stay apart, and the cases below check
    // the second.
    EXPECT_FALSE(brak.bSprawdzLitery());
    EXPECT_TRUE(logi.isEmpty());
    QFile f(tf.file(QStringLiteral("LITERY.DBF")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The header still counts four records. A record takes 31 bytes, its deletion mark and the 30
    // characters of AAAA, so 20 bytes off the end reach into the last one.
    f.resize(f.size() - 20);
    f.close();
    EXPECT_THROW(
        {
            try {
                k.bSprawdzLitery();
            } catch (const BladKonwersji &e) {
                EXPECT_TRUE(e.sKomunikat.contains(QStringLiteral("LITERY.DBF"))) << qPrintable(e.sKomunikat);
                // Thrown on after the text has been checked, so that EXPECT_THROW still sees the
                // exception and its type.
                throw;
            }
        },
        BladKonwersji);
    // The name is in small letters here and was in capitals above: the file must be found either
    // way. If it were not found, the call would return false without an exception and run into
    // ADD_FAILURE.
    dbfpython::zapiszDbf(pusty.file(QStringLiteral("litery.dbf")), QStringLiteral("BBBB C(10)"), QStringLiteral("maz"),
                         {QStringLiteral("'é'")});
    try {
        brak.bSprawdzLitery();
        ADD_FAILURE() << "a file without AAAA passed";
    } catch (const BladKonwersji &e) {
        // The message has to name the field that was looked for, not the field the file has.
        EXPECT_TRUE(e.sKomunikat.contains(QStringLiteral("AAAA"))) << qPrintable(e.sKomunikat);
    }
}

// Runs the counterparty import with both of its switches on, over three files that belong
// together: the counterparties, their groups joined by DO_GRUP and W_GRODB, and their receivers
// joined by DX_SYM and DO_SYM.
TEST_F(Konwersja, CounterpartiesWithGroupsReceiversAndBankAccounts)
{
    // DO_NAZW is kept at 15 characters on purpose: "Zakład Usług Łó" fills it exactly, while
    // "Hurtownia" leaves room. That difference decides how the two parts of a name are joined. A
    // wider column would make the first case behave as the second.
    const QString kolumny = QStringLiteral(
        "DO_SYM C(20); DO_NAZW C(15); DO_NAZW2 C(50); DO_INFO C(60); DO_KOD C(6); DO_MSC C(30); DO_ADR C(40); "
        "DO_UWAGI C(30); DO_TEL C(30); DO_VAT C(1); DO_KTO C(40); DO_BANK C(30); DO_ADRBANK C(30); DO_OPIS C(40); "
        "DO_NAZWAJV C(40); DO_BLOKADA C(1); DO_TERM N(3,0); DO_RABAT N(3,0); DO_GRUP C(3)");
    plikidos::zapisz(
        dos,
        {{QStringLiteral("Sp_Kontr.dbf"), kolumny,
          QJsonArray{
              w({"00015", "Zakład Usług Łó", "dzkich", "ZUŁ", "90-001", "Łódź", "ul. Żeglarska 5", "725-000-00-00",
                 "42 111", "N", "12 1020 3040 5060 7080 9010 1112", "PKO BP ", "Łódź", "; stały klient", "Zakład JV", "t",
                 14, 5, "G1"}),
              w({"00016", "Hurtownia", " Źródło", "   ", "", "", "", "", "", "", "123456", "", "", "", "", "N", 0, 0,
                 "ZZ"}),
              w({"abc", "Mały", "", "", "", "", "", "", "", "", "", "", "", "", "", "1", QJsonValue(), QJsonValue(), "G1"}),
          }},
         {QStringLiteral("SP_GRODB.DBF"), QStringLiteral("W_GRODB C(3); W_NAZWODB C(30)"),
          QJsonArray{w({"G1", "Dostawcy śląscy"})}},
         {QStringLiteral("SP_ODB.DBF"), QStringLiteral("DX_SYM C(20); DX_PLATNIK C(20); DX_NAZW C(60); DX_TEL C(20); DX_OPIS C(40)"),
          QJsonArray{w({"00016", "P1", "Oddział północ", "1", "Gdańsk"}), w({"ABC", "P2", "Nie ten", "", ""}),
                     w({"abc", "P3", "Ten", "", ""}), w({"00016", "P4", "Oddział południe", "", "Kraków"})}}},
        plikidos::Strona::Mazovia);
    // Set to a value other than 0 so that the last check of this test can tell that the import put
    // the generator back.
    fb::setGenerator(*m.dbBaza, *m.tsnBaza, QStringLiteral("KOD_KONTR_KOD"), 77);
    auto k = konwersja(1);
    ASSERT_TRUE(wykonaj([&] { k->vImportKontrahentow(true, true); })) << blad.toStdString();

    // Rows the conversion adds carry KELM in DODAL, which separates them from counterparties the
    // new database already holds. The tests also use this mark to count and to delete them.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE DODAL = 'KELM'")), 3);
    const int grupa = v(QStringLiteral("SELECT ID FROM KL_KONTAKT_GRUPA WHERE NAZWA = ?"), {QStringLiteral("Dostawcy śląscy")}).toInt();
    EXPECT_GT(grupa, 0);
    // One row holds the columns of the first counterparty, whose DOS record has nearly every field
    // filled. The indexes below follow the order of this column list, so a column added in the
    // middle shifts them.
    const QVariantList a = wiersz(QStringLiteral("SELECT PELNA, SKROT, ID_GRUPA, POCZTA, MIEJSCOWOSC, ULICA, NIP, PLATNIK_VAT, "
                                                 "BLOKADA, TERMIN, RABAT, NAZWA_JV, OPIS, ID, WIDOCZNY, ROLNIK "
                                                 "FROM KL_KONTAKT WHERE KOD_JV = '00015'"));
    ASSERT_EQ(a.size(), 16);
    EXPECT_EQ(a[0].toString(), QStringLiteral("Zakład Usług Łódzkich"));
    EXPECT_EQ(a[1].toString(), QStringLiteral("ZUŁ"));
    EXPECT_EQ(a[2].toInt(), grupa);
    // DO_MSC fills both the post office and the town, so the two columns have the same value.
    EXPECT_EQ(a[3].toString(), QStringLiteral("Łódź"));
    EXPECT_EQ(a[4].toString(), QStringLiteral("Łódź"));
    EXPECT_EQ(a[5].toString(), QStringLiteral("ul. Żeglarska 5"));
    EXPECT_EQ(a[6].toString(), QStringLiteral("725-000-00-00"));
    EXPECT_EQ(a[7].toInt(), 1); // a negative VAT mark is still a mark
    // The lock mark is read regardless of case and in more than one spelling: "t" here and "1" on
    // the counterparty abc both lock, while "N" on 00016 does not.
    EXPECT_EQ(a[8].toInt(), 1);
    EXPECT_EQ(a[9].toInt(), 14);
    EXPECT_EQ(a[10].toInt(), 5);
    EXPECT_EQ(a[11].toString(), QStringLiteral("Zakład JV"));
    // The description is letter-converted like every other text.
    EXPECT_EQ(a[12].toString(), QStringLiteral("PKO BPŁódź; stały klient"));
    EXPECT_EQ(a[14].toInt(), 1);
    EXPECT_EQ(a[15].toInt(), 0);
    // The bank account goes to a table of its own, tied by the counterparty's ID and grouped as
    // the mask test shows.
    EXPECT_EQ(v(QStringLiteral("SELECT KONTO FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {a[13]}).toString(),
              QStringLiteral("12-1020-3040-5060-7080-9010-1112"));

    // A blank short name takes the full name; a group code the group file lacks keeps the
    // counterparty in the group of all. A first part shorter than its field was cut at a
    // blank: the two parts join with one, as the DOS exchange joins them (a first part that
    // fills its field, above, joins directly).
    const QVariantList b = wiersz(QStringLiteral("SELECT SKROT, ID_GRUPA, PLATNIK_VAT, BLOKADA, ID FROM KL_KONTAKT WHERE KOD_JV = '00016'"));
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[0].toString(), QStringLiteral("Hurtownia Źródło"));
    // Its code ZZ has no row in SP_GRODB, so the group is 0.
    EXPECT_EQ(b[1].toInt(), 0);
    // An empty VAT field gives 0, while the "N" of the first counterparty gave 1: what counts is
    // whether something is entered, not what it says.
    EXPECT_EQ(b[2].toInt(), 0);
    EXPECT_EQ(b[3].toInt(), 0);
    EXPECT_EQ(v(QStringLiteral("SELECT KONTO FROM KL_BANK_KONTO WHERE ID_KONTR = ?"), {b[4]}).toString(), QStringLiteral("12-3456-"));
    // P1 and P4 name 00016; the other two receiver rows belong to other symbols.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM KL_ODBIORCA WHERE ID_KONTR = ?"), {b[4]}), 2);
    EXPECT_EQ(v(QStringLiteral("SELECT OPIS FROM KL_ODBIORCA WHERE PLATNIK = 'P1'")).toString(), QStringLiteral("Gdańsk"));
    // Receivers belong to the symbol exactly as written.
    EXPECT_EQ(v(QStringLiteral("SELECT LIST(R.NAZWA) FROM KL_ODBIORCA R JOIN KL_KONTAKT K ON K.ID = R.ID_KONTR "
                               "WHERE K.KOD_JV = 'abc'"))
                  .toString(),
              QStringLiteral("Ten"));
    // This record has no number for the term and the discount, and the import still takes it; its
    // "1" counts as a lock.
    EXPECT_EQ(v(QStringLiteral("SELECT BLOKADA FROM KL_KONTAKT WHERE KOD_JV = 'abc'")).toInt(), 1);
    // GEN_ID with a step of 0 reads the generator without moving it. It held 77 before the import.
    EXPECT_EQ(v(QStringLiteral("SELECT GEN_ID(KOD_KONTR_KOD, 0) FROM RDB$DATABASE")).toInt(), 0);
}

// A tax number longer than the register's column is cut, as the conversion always did, and the
// cut is said on the status list and in the import log.
TEST_F(Konwersja, ATaxNumberCutToItsColumnIsSaid)
{
    // The text is 32 characters long, two more than the column, so the row is expected to hold it
    // without its final "67".
    const QString nip = QStringLiteral("PL 1234567890 1234567890 1234567");
    plikidos::zapisz(dos,
                     {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50); DO_UWAGI C(40)"),
                       QJsonArray{w({"00015", "Odbiorca", "725-000-00-00"}), w({"00016", "Zagraniczny", nip})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] { k->vImportKontrahentow(false, false); })) << blad.toStdString();
    EXPECT_EQ(v(QStringLiteral("SELECT NIP FROM KL_KONTAKT WHERE KOD_JV = '00016'")).toString(), nip.left(30));
    // The message quotes the number as it stood in the file, uncut, and counts records from 1, so
    // that the user can find it and enter it by hand.
    const QString linia = QStringLiteral("rekord 2: numer NIP kontrahenta 00016 „%1” przycięto do 30 znaków.").arg(nip);
    EXPECT_TRUE(status(linia)) << statusy.join(QLatin1Char('\n')).toStdString();
    // One line for one cut. A second would mean that the same record is handled or reported twice.
    EXPECT_EQ(logi.filter(linia).size(), 1) << logi.join(QLatin1Char('\n')).toStdString();
    // The tax number of 00015 fits, so nothing about that counterparty is logged.
    EXPECT_EQ(logi.filter(QStringLiteral("00015")).size(), 0);
}

// A DOS file whose letters the conversion's standard would garble (Mazovia letters read with
// none: "Zak’ad" for "Zakład") is asked about before any of it is written, naming the file and
// the standard that reads it cleanly; Yes reads it so, No or no one to ask writes nothing.
TEST_F(Konwersja, AFileTheStandardWouldGarbleIsAskedAboutBeforeAnyOfItIsWritten)
{
    plikidos::zapisz(dos,
                     {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
                       QJsonArray{w({"00015", "Zakład Usług Łódzkich"}), w({"00016", "Hurtownia Źródło"})}}},
                     plikidos::Strona::Mazovia);
    // The three cases run over the same DOS file and the same database, so each must leave no
    // counterparty rows behind for the next.
    const struct {
        const char *opis;
        int odpowiedz; // -1: no one to ask
    } przypadki[] = {{"read in the standard that reads it", 1}, {"refused", 0}, {"no one to ask", -1}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        // Standard 0 for a file written in Mazovia, which is what makes the converter doubt the
        // file.
        auto k = konwersja(0);
        // The question is collected as well as answered. In the third case the callback stays
        // unset, and the converter has to treat that as a refusal.
        QStringList pytania;
        if (c.odpowiedz >= 0)
            k->pytanie = [&](const QString &s) {
                pytania << s;
                return c.odpowiedz == 1;
            };
        const bool ok = wykonaj([&] { k->vImportKontrahentow(false, false); });
        EXPECT_EQ(ok, c.odpowiedz == 1) << blad.toStdString();
        if (c.odpowiedz >= 0) {
            // Asked once for the file, though both of its records hold Polish letters.
            ASSERT_EQ(pytania.size(), 1);
            EXPECT_TRUE(pytania[0].startsWith(QStringLiteral("Plik SP_KONTR.DBF odczytany według ustawień w standardzie "
                                                             "polskich liter BRAK (Windows-1250) daje")))
                << pytania[0].toStdString();
            EXPECT_TRUE(pytania[0].contains(QStringLiteral("W standardzie Mazovia plik czyta się poprawnie")))
                << pytania[0].toStdString();
        }
        // After Yes the whole file is read in the proposed standard, so both records are checked,
        // not just the first.
        if (c.odpowiedz == 1) {
            EXPECT_EQ(v(QStringLiteral("SELECT PELNA FROM KL_KONTAKT WHERE KOD_JV = '00015'")).toString(),
                      QStringLiteral("Zakład Usług Łódzkich"));
            EXPECT_EQ(v(QStringLiteral("SELECT PELNA FROM KL_KONTAKT WHERE KOD_JV = '00016'")).toString(),
                      QStringLiteral("Hurtownia Źródło"));
            // The list gathers lines from all cases of the loop. One match is right here because
            // the accepting case comes first; with another order or a second accepting case the
            // count would differ.
            EXPECT_EQ(logi.filter(QStringLiteral("polskie litery odczytano w standardzie Mazovia")).size(), 1)
                << logi.join(QLatin1Char('\n')).toStdString();
            // Removes what the accepted case committed. Otherwise the next two cases would find
            // these rows and their count of 0 would fail.
            wykonaj([&] { fb::executeQuery(m.dbBaza, m.tsnBaza, QStringLiteral("DELETE FROM KL_KONTAKT WHERE DODAL = 'KELM'")); });
        } else {
            EXPECT_TRUE(blad.contains(QStringLiteral("polskie litery nie czytają się poprawnie w standardzie BRAK (Windows-1250)")))
                << blad.toStdString();
            EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE DODAL = 'KELM'")), 0);
        }
    }
}

// Covers two imports that add to what the creation scripts already put in the database: document
// codes are matched with existing ones, and chart accounts get their flags, parents and
// counterparties from three DOS files.
TEST_F(Konwersja, DocumentCodesAndChartOfAccounts)
{
    // Values go into the columns in order and a record may stop early, leaving the rest blank.
    // "bo" has an empty name and the counters 1 to 12, RZ only its first counter, XY neither name
    // nor counters.
    QJsonArray kody{w({"bo", "", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), w({"RZ", "Rozliczenia zagraniczne", 3}),
                    w({"XY", ""})};
    plikidos::zapisz(
        dos,
        {{QStringLiteral("KDOK.DBF"),
          QStringLiteral("SYMBOL C(5); NAZWA C(30); NR01 N(5,0); NR02 N(5,0); NR03 N(5,0); NR04 N(5,0); NR05 N(5,0); "
                         "NR06 N(5,0); NR07 N(5,0); NR08 N(5,0); NR09 N(5,0); NR10 N(5,0); NR11 N(5,0); NR12 N(5,0)"),
          kody},
         {QStringLiteral("kpk.dbf"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40); WALUTA C(1); KPK_INF C(1); DAT_ZAL D"),
          QJsonArray{w({"20100015", "Odbiorca piętnasty"}), w({"201", "Rozrachunki z odbiorcami", "", "", "2009-03-01"}),
                     w({"2010100015", "Odbiorca 15 krajowy"}), w({"2011234500015", "Odbiorca 15 grupa"}),
                     w({"131", "Rachunek walutowy", "T"}), w({"13101", "Bank"}), w({"976", "Zobowiązania warunkowe"}),
                     w({"760", "Pozostałe przychody"}), w({"490", "Rozliczenie kosztów"}), w({"190", "Pozabilansowe"}),
                     w({"99901", "Analityka bez syntetyki"}), w({"202", "", "", "T"})}},
         {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"}), w({"202", "N"})}},
         {QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
          QJsonArray{w({"00015", "Odbiorca piętnasty"})}}},
        plikidos::Strona::Latin2);
    // The database comes with document codes of its own, so the test compares with this count and
    // not with a fixed number.
    const int kodyPrzed = ile(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK"));
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        // The counterparties come first because the chart looks up their codes to bind accounts
        // such as 201-00015. In the other order there would be nothing to bind to.
        k->vImportKontrahentow(false, false);
        k->vImportKodowDokumentow();
        // The typed list takes 760 off the balance but leaves 976 on it, since 9760 is another
        // number; the empty pieces mark nothing. The last argument has the counterparty's five
        // characters split from a longer symbol: 2010100015 becomes 201-01-00015.
        k->vImportPlanuKont(QStringLiteral("9760, 760 ,,"), true);
    })) << blad.toStdString();

    // A code the database has keeps its row; only its month counters change.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK")), kodyPrzed + 2);
    // The file's "bo" finds the existing BO regardless of case. The row keeps its ID 4, the kind
    // under which the opening document is looked up in a later test.
    EXPECT_EQ(wiersz(QStringLiteral("SELECT ID, L1, L12 FROM JV_KODY_DOK WHERE KOD = 'BO'")), (QVariantList{4, 1, 12}));
    // RZ is a new code. Its empty second counter stays NULL and is not turned into 0.
    const QVariantList rz = wiersz(QStringLiteral("SELECT ID, OPIS, NUMER, L1, L2 FROM JV_KODY_DOK WHERE KOD = 'RZ'"));
    ASSERT_EQ(rz.size(), 5);
    EXPECT_EQ(rz[1].toString(), QStringLiteral("Rozliczenia zagraniczne"));
    EXPECT_EQ(rz[3].toInt(), 3);
    EXPECT_TRUE(rz[4].isNull());
    // A new code also needs its own generator, named KD_ and the row's ID.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                  {QStringLiteral("KD_%1").arg(rz[0].toInt())}),
              1);
    // A new code with an empty name gets a fixed description in place of an empty one.
    EXPECT_EQ(v(QStringLiteral("SELECT OPIS FROM JV_KODY_DOK WHERE KOD = 'XY'")).toString(), QStringLiteral("NIEZNANY"));

    const int kontr = v(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = '00015'")).toInt();
    // One expected account. slRodzaj is 2 on an account that is settled per counterparty; slNalezy
    // is 2 and slId the counterparty's ID on an account bound to one. nad is the symbol of the
    // account above it, empty for a synthetic account.
    struct Oczekiwane {
        const char *symbol;
        QVariant numer;
        int bil, rozr, wal, slRodzaj, slNalezy, slId, dozKsieg;
        const char *nad;
    };
    // Accounts under 201 and 131 repeat the settlement and currency flags of the account above.
    // 202 has N in KONRR, so it is settled but not per counterparty, and T in KPK_INF, so posting
    // to it is not allowed. 999 is in no file: it is made because 99901 needs it, and its middle
    // digit 9 takes both off the balance. 20100015 stands before 201 in the file and still finds
    // its parent.
    const Oczekiwane konta[] = {
        {"201", "201", 1, 1, 0, 2, 0, 0, 1, ""},
        {"201-00015", "", 1, 1, 0, 0, 2, kontr, 1, "201"},
        {"201-01-00015", "01", 1, 1, 0, 0, 2, kontr, 1, "201"},
        {"201-12345-00015", "", 1, 1, 0, 0, 2, kontr, 1, "201"},
        {"131", "131", 1, 0, 1, 0, 0, 0, 1, ""},
        {"131-01", "01", 1, 0, 1, 0, 0, 0, 1, "131"},
        {"976", "976", 1, 0, 0, 0, 0, 0, 1, ""},
        {"760", "760", 0, 0, 0, 0, 0, 0, 1, ""},
        {"490", "490", 1, 0, 0, 0, 0, 0, 1, ""},
        {"190", "190", 0, 0, 0, 0, 0, 0, 1, ""},
        {"999", "999", 0, 0, 0, 0, 0, 0, 1, ""},
        {"999-01", "01", 0, 0, 0, 0, 0, 0, 1, "999"},
        {"202", "202", 1, 1, 0, 0, 0, 0, 0, ""},
    };
    for (const Oczekiwane &o : konta) {
        // The condition on ID_NAD belongs to the join, not to WHERE: an account without a parent
        // is still returned, with an empty parent symbol, where a WHERE condition would drop it.
        const QVariantList r = wiersz(QStringLiteral("SELECT K.NUMER, K.BILANSOWE, K.ROZRACHUNKOWE, K.WALUTOWE, K.SLOWNIK_RODZAJ, "
                                                     "K.SLOWNIK_NALEZY, K.SLOWNIK_ID, K.DOZ_KSIEG, COALESCE(S.NAZWA_WYSWIETLANA, '') "
                                                     "FROM JV_PLANKONT K LEFT JOIN JV_PLANKONT S ON S.ID = K.ID_NAD AND K.ID_NAD > 0 "
                                                     "WHERE K.NAZWA_WYSWIETLANA = ?"),
                                      {QString::fromLatin1(o.symbol)});
        ASSERT_EQ(r.size(), 9) << o.symbol;
        // Compared as text, so that a NULL number and an empty one count as the same.
        EXPECT_EQ(r[0].toString(), o.numer.toString()) << o.symbol;
        EXPECT_EQ((QVariantList{r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt(), r[5].toInt(), r[6].toInt(), r[7].toInt()}),
                  (QVariantList{o.bil, o.rozr, o.wal, o.slRodzaj, o.slNalezy, o.slId, o.dozKsieg}))
            << o.symbol;
        EXPECT_EQ(r[8].toString(), QString::fromLatin1(o.nad)) << o.symbol;
    }
    // The name made up for a synthetic account that the DOS chart does not have.
    EXPECT_EQ(v(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '999'")).toString(),
              QStringLiteral("KONTO SYNTETYCZNE 999"));
    EXPECT_EQ(v(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '976'")).toString(),
              QStringLiteral("Zobowiązania warunkowe"));
    EXPECT_EQ(v(QStringLiteral("SELECT DATA_ZALOZENIA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201'")).toDateTime().date(),
              QDate(2009, 3, 1));

    // The typed prefixes mark whole accounts and the accounts under them.
    ASSERT_TRUE(wykonaj([&] { k->vKontaPozabilanse(QStringLiteral("201-01, ,976")); })) << blad.toStdString();
    // 201-01 covers 201-01-00015 but not 201-00015, which lacks that middle part. The piece that
    // is just a blank marks nothing, as the unchanged 131 shows.
    EXPECT_EQ(v(QStringLiteral("SELECT BILANSOWE FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-01-00015'")).toInt(), 0);
    EXPECT_EQ(v(QStringLiteral("SELECT BILANSOWE FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00015'")).toInt(), 1);
    EXPECT_EQ(v(QStringLiteral("SELECT BILANSOWE FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '976'")).toInt(), 0);
    EXPECT_EQ(v(QStringLiteral("SELECT BILANSOWE FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '131'")).toInt(), 1);
}

// An analytic account of a per-counterparty account names the counterparty whose code is exactly
// the account's last five characters; only when no code is exactly them, the first counterparty
// whose code is the same regardless of case; with neither, none.
TEST_F(Konwersja, AnAccountNamesItsCounterpartyByTheExactCodeBeforeTheCodeRegardlessOfCase)
{
    // AB001 stands before ab001 in the counterparty file on purpose. A search that ignored case
    // from the start would bind 201-ab001 to AB001 and fail.
    plikidos::zapisz(dos,
                     {{QStringLiteral("kpk.dbf"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
                       QJsonArray{w({"201", "Rozrachunki z odbiorcami"}), w({"201ab001", "Wielkimi i małymi"}),
                                  w({"201AB001", "Wielkimi"}), w({"201aB001", "Mieszane"}), w({"201Cd002", "Tylko inne litery"}),
                                  w({"201zz009", "Bez kontrahenta"})}},
                      {QStringLiteral("konrr.dbf"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"})}},
                      {QStringLiteral("sp_kontr.dbf"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
                       QJsonArray{w({"AB001", "Pierwszy wielkimi"}), w({"ab001", "Drugi małymi"}), w({"cd002", "Trzeci małymi"})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vImportPlanuKont(QString(), false);
    })) << blad.toStdString();
    // The comparison in this query respects case, which lets the test tell the two codes apart.
    auto kontrahent = [&](const char *kod) {
        return v(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = ?"), {QString::fromLatin1(kod)}).toInt();
    };
    // Were both codes to give one ID, the table below would pass without proving which
    // counterparty was chosen.
    ASSERT_NE(kontrahent("AB001"), kontrahent("ab001"));
    const struct {
        const char *konto, *kontrahent;
    } przypadki[] = {
        {"201-ab001", "ab001"}, // exact, though an earlier code is the same regardless of case
        {"201-AB001", "AB001"}, // exact
        {"201-aB001", "AB001"}, // regardless of case: the first such counterparty
        {"201-Cd002", "cd002"}, // regardless of case only
        {"201-zz009", nullptr}, // none
    };
    // An account without a counterparty has 0, the same value a missing row would give.
    for (const auto &p : przypadki)
        EXPECT_EQ(v(QStringLiteral("SELECT SLOWNIK_ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"), {QString::fromLatin1(p.konto)})
                      .toInt(),
                  p.kontrahent ? kontrahent(p.kontrahent) : 0)
            << p.konto;
}

// The binding after the chart leaves the accounts the chart bound as they are and binds the
// accounts under a per-counterparty account that are not bound yet to the first counterparty
// whose code is the rest of the symbol regardless of case, or to none; the account itself is
// marked.
TEST_F(Konwersja, TheBindingBindsOnlyTheAccountsNotBoundYet)
{
    // As above, AB001 comes before ab001, so a second binding by the code regardless of case would
    // move 201-ab001 to the wrong counterparty. CD002 differs from its account in case alone, and
    // zz009 matches nobody.
    plikidos::zapisz(dos,
                     {{QStringLiteral("kpk.dbf"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
                       QJsonArray{w({"201", "Rozrachunki z odbiorcami"}), w({"201ab001", "Małymi"}), w({"201cd002", "Drugi"}),
                                  w({"201zz009", "Bez kontrahenta"})}},
                      {QStringLiteral("konrr.dbf"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"})}},
                      {QStringLiteral("sp_kontr.dbf"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
                       QJsonArray{w({"AB001", "Pierwszy wielkimi"}), w({"ab001", "Drugi małymi"}), w({"CD002", "Trzeci"})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    auto kontrahent = [&](const char *kod) {
        return v(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = ?"), {QString::fromLatin1(kod)}).toInt();
    };
    // The four binding columns of one account in a form that compares in one step. A missing
    // account gives an empty vector and so fails the comparison.
    auto stan = [&](const char *konto) {
        const QVariantList r = wiersz(QStringLiteral("SELECT SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE FROM "
                                                     "JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                      {QString::fromLatin1(konto)});
        // Inside this lambda the name hides the record builder w used for the DOS files.
        std::vector<int> w;
        for (const QVariant &x : r)
            w.push_back(x.toInt());
        return w;
    };
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vImportPlanuKont(QString(), false);
    })) << blad.toStdString();
    // As bound by the chart: the exact code first.
    ASSERT_EQ(stan("201-ab001"), (std::vector<int>{0, 2, kontrahent("ab001"), 1}));
    ASSERT_TRUE(wykonaj([&] {
        // Two accounts left unbound, as the chart leaves accounts it made from other files.
        fb::executeImmediate(*m.dbBaza, *m.tsnBaza,
                             QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 0, SLOWNIK_ID = 0 WHERE NAZWA_WYSWIETLANA "
                                            "IN ('201-cd002', '201-zz009')"));
        // Runs in the same transaction as the update above, so it meets the two accounts already
        // unbound.
        k->vKontaRozrachunkoweKontrahentow();
    })) << blad.toStdString();
    EXPECT_EQ(stan("201-ab001"), (std::vector<int>{0, 2, kontrahent("ab001"), 1}))
        << "bound by the chart to its exact code, not again to the first code regardless of case";
    EXPECT_EQ(stan("201-cd002"), (std::vector<int>{0, 2, kontrahent("CD002"), 1})) << "regardless of case";
    // SLOWNIK_NALEZY goes from 0 back to 2 although no counterparty was found: the account counts
    // as one of a per-counterparty account, with ID 0 for nobody.
    EXPECT_EQ(stan("201-zz009"), (std::vector<int>{0, 2, 0, 1})) << "no such counterparty";
    // The account above carries SLOWNIK_RODZAJ 2 and is itself bound to nobody.
    EXPECT_EQ(stan("201"), (std::vector<int>{2, 0, 0, 1}));
}

// A synthetic account is a settlement account when the settlement file has a live row whose
// account begins with its number, and that first such row alone says whether it is settled per
// counterparty; deleted and empty rows count for nothing, a shorter number matches only itself.
TEST_F(Konwersja, SettlementFlagsComeFromTheFirstLiveRowOfTheSettlementFile)
{
    // The order of the KONRR rows is the point of this test. For 201 the deleted N and the empty
    // row are passed over, then 20100015 with T begins with 201 and decides, so the later N has no
    // effect. For 202 the N comes before the T and decides the other way.
    plikidos::zapisz(
        dos,
        {{QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
          QJsonArray{w({"201", "Odbiorcy"}), w({"20100015", "Odbiorca piętnasty"}), w({"202", "Dostawcy"}), w({"24", "Krótkie"}),
                     w({"240", "Pozostałe rozrachunki"}), w({"23400015", "Pracownik bez syntetyki"}), w({"131", "Bank"}),
                     w({"700", "Sprzedaż"})}},
         {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"),
          QJsonArray{plikidos::usuniety({"201", "N"}), w({"", "T"}), w({"20100015", "T"}), w({"201", "N"}), w({"202", "N"}),
                     w({"202", "T"}), w({"24", "T"}), w({"234", "t"}), plikidos::usuniety({"131", "T"}), w({"245", "N"})}},
         {QStringLiteral("KSO.DBF"), QStringLiteral("SYM_KONTA C(15); KSO_NAZW C(40); CZY_ROZ C(1); BO_WN N(15,2); BO_MA N(15,2)"),
          QJsonArray{w({"245", "Rozrachunki z bilansu", "", 10, 0}), w({"246", "Bez rozrachunków", "", 10, 0})}},
         {QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
          QJsonArray{w({"00015", "Odbiorca piętnasty"})}}},
        plikidos::Strona::Latin2);
    auto k = konwersja(2);
    // The opening balance runs last, after the chart. 245 and 246 are in KSO but not in KPK, so it
    // is the opening balance that has to create them, and they must get their settlement flags by
    // the same rule as accounts from the chart.
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vImportPlanuKont(QString(), false);
        k->vImportBilansuOtwarcia(QString(), QString(), QDate(), QString());
    })) << blad.toStdString();

    const int kontr = v(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE KOD_JV = '00015'")).toInt();
    // An unbound account has 0, so a counterparty ID of 0 would make the bound rows of the table
    // pass for the wrong reason.
    ASSERT_GT(kontr, 0);
    const struct {
        const char *symbol;
        int rozr, slRodzaj, slNalezy, slId;
    } konta[] = {
        {"201", 1, 2, 0, 0},       // the deleted and the empty row skipped, the analytic row first
        {"201-00015", 1, 0, 2, kontr},
        {"202", 1, 0, 0, 0},       // the later row of the same number does not count
        {"24", 1, 2, 0, 0},
        {"240", 0, 0, 0, 0},       // "24" is not its number
        {"234", 1, 2, 0, 0},       // made on the way for its analytic account, "t" as "T"
        {"234-00015", 1, 0, 2, kontr},
        {"131", 0, 0, 0, 0},       // only a deleted row
        {"700", 0, 0, 0, 0},
        {"245", 1, 0, 0, 0},       // made for the opening balance
        {"246", 0, 0, 0, 0},
    };
    // 234 and 234-00015 come from the single chart row 23400015. The settlement flag is set on the
    // account made on the way and on the one below it, and the binding on the lower one.
    for (const auto &o : konta) {
        const QVariantList r = wiersz(QStringLiteral("SELECT ROZRACHUNKOWE, SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID FROM "
                                                     "JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?"),
                                      {QString::fromLatin1(o.symbol)});
        ASSERT_EQ(r.size(), 4) << o.symbol;
        EXPECT_EQ((std::vector<int>{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()}),
                  (std::vector<int>{o.rozr, o.slRodzaj, o.slNalezy, o.slId}))
            << o.symbol;
    }
}

// Budget accounts carry their department, paragraph, cost and analytic paragraph in their
// symbol; the classification reads them into the dictionaries and points the account there.
TEST_F(Konwersja, ParagraphAccountsAreClassifiedIntoTheDictionaries)
{
    // 75502 occurs under two accounts of 130, and "Pierwsze" stands first in the file. The
    // department is still expected to be named "Drugie", because 130-01-75502-3020 comes first in
    // the order of symbols.
    plikidos::zapisz(dos,
                     {{QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(30); NAZW_KONTA C(40)"),
                       QJsonArray{w({"130", "Rachunek bieżący jednostki"}), w({"13075502-3020-01-7", "Pierwsze"}),
                                  w({"13001-75502-3020", "Drugie"}), w({"1303020-3110", "Trzecie"}),
                                  w({"13075312-3110-5", "Czwarte"}), w({"13012", "Piąte"}), w({"14075502-3020", "Inne"})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportPlanuKont(QString(), false);
        // The blanks round the typed account do not count; the accounts under 130 are classified
        // and those under 140 left alone.
        k->vKonwersjaParagrafow(QStringLiteral(" 130 "));
    })) << blad.toStdString();
    // Joins an account's place in the dictionaries into one text: own number, department,
    // paragraph, cost, the cost's paragraph, analytic paragraph, and the analytic paragraph's
    // cost. The COALESCE calls are needed because in SQL one NULL part would make the whole text
    // NULL; a dash stands for a missing link.
    const QString zapytanie = QStringLiteral(
        "SELECT COALESCE(K.NUMER, 'NULL') || '|' || COALESCE(D.KOD_JV, '-') || '|' || COALESCE(P.KOD_JV, '-') || '|' || "
        "COALESCE(PK.KOD_JV, '-') || '|' || COALESCE(PKP.KOD_JV, '-') || '|' || COALESCE(A.KOD_JV, '-') || '|' || "
        "COALESCE(APK.KOD_JV, '-') FROM JV_PLANKONT K LEFT JOIN JV_DZIAL D ON D.ID = K.DZIAL_ID "
        "LEFT JOIN JV_PARAGRAFY P ON P.ID = K.PARAGRAF_ID LEFT JOIN JV_PARAGRAFY_KOSZT PK ON PK.ID = K.PARAGRAF_KOSZT_ID "
        "LEFT JOIN JV_PARAGRAFY PKP ON PKP.ID = PK.PARAGRAF_ID LEFT JOIN JV_PARAGRAFY_ANAL A ON A.ID = K.PARAGRAF_ANAL_ID "
        "LEFT JOIN JV_PARAGRAFY_KOSZT APK ON APK.ID = A.PARAGRAF_KOSZT_ID WHERE K.NAZWA_WYSWIETLANA = ?");
    // In 130-75502-3020-01-7 the parts are department 75502, paragraph 3020, cost 01 under 3020
    // and analytic paragraph 7 under 01, and the account's own number becomes NULL. In
    // 130-01-75502-3020 the 01 stands before the department, so it stays as the account's number.
    const struct {
        const char *symbol, *wynik;
    } konta[] = {
        {"130-75502-3020-01-7", "NULL|75502|3020|01|3020|7|01"},
        {"130-01-75502-3020", "01|75502|3020|-|-|-|-"},
        {"130-3020-3110", "NULL|3020|3020|-|-|-|-"},
        {"130-75312-3110-5", "NULL|75312|3110|5|3110|-|-"},
        {"130-12", "12|-|-|-|-|-|-"},       // nothing classified: the account stays as it was
        {"140-75502-3020", "75502-3020|-|-|-|-|-|-"}, // not under a listed account
    };
    for (const auto &c : konta)
        EXPECT_EQ(v(zapytanie, {QString::fromLatin1(c.symbol)}).toString(), QString::fromLatin1(c.wynik)) << c.symbol;
    // One department row for both accounts that carry it, named after the first met.
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) || '|' || MIN(NAZWA) FROM JV_DZIAL WHERE KOD_JV = '75502'")).toString(),
              QStringLiteral("1|Drugie"));
    // The ledger's settings are one row with ID 0. After the classification it must have the
    // showing of paragraphs switched on.
    EXPECT_EQ(v(QStringLiteral("SELECT POKAZ_PARAGRAF FROM JV_PARAMETRY WHERE ID = 0")).toInt(), 1);
}

// A converted database is brought through the upgrade at JV's first login: the accounts stay
// bound to their counterparties.
TEST_F(Konwersja, ConvertedDatabaseUpgradesWithItsCounterpartyAccountsBound)
{
    plikidos::zapisz(dos,
                     {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
                       QJsonArray{w({"00015", "Odbiorca piętnasty"})}},
                      {QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
                       QJsonArray{w({"201", "Rozrachunki z odbiorcami"}), w({"2010100015", "Odbiorca 15 krajowy"})}},
                      {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    // Options not set here keep the defaults of the structure, so this run asks for the chart with
    // the counterparty part split off, which gives the symbol 201-01-00015 checked below.
    OpcjeKonwersjiJV o;
    o.bPlanKont = true;
    o.bSeparatorKontr = true;
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(o);
    })) << blad.toStdString();
    // The upgrade gets the database by its path and not through m, so the fixture's connection is
    // closed first and opened again for the checks.
    m.dbBaza->close();
    const auto wynik = schemaupdate::aktualizujBaze(inst.companyDb, QString(), QString(), QString(), tf.file(QStringLiteral("bledy.txt")));
    ASSERT_FALSE(wynik.bBledy) << qPrintable(wynik.sRaport);
    m.dbBaza->open();
    // Shows that the upgrade really ran. Had the version stayed at the old value, the binding
    // checked below would say nothing about upgrading.
    EXPECT_NE(v(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString(), QStringLiteral("4.1.12.02"));
    // The join goes through SLOWNIK_ID, so the row is found just when the account still points at
    // an existing counterparty.
    EXPECT_EQ(wiersz(QStringLiteral("SELECT P.SLOWNIK_NALEZY, P.ROZRACHUNKOWE, K.KOD_JV FROM JV_PLANKONT P "
                                    "JOIN KL_KONTAKT K ON K.ID = P.SLOWNIK_ID WHERE P.NAZWA_WYSWIETLANA = '201-01-00015'")),
              (QVariantList{2, 1, QStringLiteral("00015")}));
}

// The accounting data of one DOS year: chart, opening balance with open items, two months of
// documents and the settlement register.
class KonwersjaRoku : public Konwersja {
protected:
    // Writes one full DOS year whose parts depend on one another. The caller supplies the January
    // documents; the other files are fixed. A test that needs a variation writes single files over
    // these afterwards. Changing an amount, a number or a record's place here affects the expected
    // values in several tests.
    void zapiszRok(const QJsonArray &dokumentyStycznia)
    {
        const QString dekrety = QStringLiteral(
            "F_TRDOK C(3); F_TOPER C(10); F_TNRD C(6); F_POZ N(4,0); F_TTRESC C(40); F_WN C(15); F_MA C(15); "
            "F_KW N(15,2); F_TDATA D; F_RA C(20); F_DATAPL D; F_WALUTA C(3); F_KWWAL N(15,2); F_KURS N(10,4); "
            "F_PARAG C(10); F_WYDZ C(5)");
        // F_SWN is wider than the other sums. A field N(15,2) leaves twelve digits before the
        // point, too few for the amounts of thirteen and fourteen digits that other tests put
        // here.
        const QString dokumenty = QStringLiteral("F_RDOK C(3); F_NRD C(6); F_OPER C(10); F_TRESC C(40); F_DATA D; "
                                                 "F_DATAOP D; F_DATAKS D; F_SWN N(18,2); F_SMA N(15,2); F_SWNP N(15,2); "
                                                 "F_SMAP N(15,2)");
        // Bill FV1/10 balances: 100.10 on debit against 50.10 and 50.00 on credit. FV1/09 does
        // not: 300 is open from December and 100 is paid. KSO has an account the chart lacks, 851,
        // and a negative balance on 700. In KTT01 the postings do not follow the order of the
        // documents, and the sixth, XX, belongs to no document. The rows of KRR are shuffled as
        // well.
        plikidos::zapisz(
            dos,
            {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"),
              QJsonArray{w({"00015", "Odbiorca piętnasty"})}},
             {QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
              QJsonArray{w({"201", "Rozrachunki"}), w({"20100015", "Odbiorca"}), w({"131", "Bank"}), w({"700", "Sprzedaż"})}},
             {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"})}},
             {QStringLiteral("KWYDZ.DBF"), QStringLiteral("K_WYDZ C(5); K_NAZWA C(40)"), QJsonArray{w({"abc", "Wydział ABC"})}},
             {QStringLiteral("KSO.DBF"), QStringLiteral("SYM_KONTA C(15); KSO_NAZW C(40); CZY_ROZ C(1); BO_WN N(15,2); BO_MA N(15,2)"),
              QJsonArray{w({"131", "Bank", "", 1500.25, 0}), w({"20100015", "", "R", 300, 0}), w({"700", "", "", -10, 0}),
                         w({"851", "Fundusz", "", 200, 50})}},
             {QStringLiteral("KNRBO.DBF"),
              QStringLiteral("F_KONTO C(15); F_WN C(15); F_MA C(15); F_POZ N(4,0); F_TTRESC C(40); F_KW N(15,2); F_TDATA D; "
                             "F_RA C(20); F_DATAPL D; F_TRDOK C(3); F_TNRD C(6); F_TOPER C(10)"),
              QJsonArray{w({"20100015", "20100015", "131", 1, "Faktura z grudnia", 300, "2009-12-10", "FV1/09", "2010-01-10",
                            "FS", "17", "ANNA"})}},
             {QStringLiteral("KT01.DBF"), dokumenty, dokumentyStycznia},
             {QStringLiteral("KTT01.DBF"), dekrety,
              QJsonArray{
                  w({"wb", "ANNA", "2", 1, "Wpłata część 1", "131", "20100015", 50.1, "2010-01-20", "FV1/10", "2010-01-20"}),
                  w({"wb", "ANNA", "2", 2, "Wpłata część 2", "131", "20100015", 50, "2010-01-21", "FV1/10", "2010-01-21"}),
                  w({"wb", "ANNA", "2", 3, "Wpłata za grudzień", "131", "20100015", 100, "2010-01-20", "FV1/09"}),
                  w({"FS", "ANNA", "1", 1, "Sprzedaż towaru", "20100015", "700", 100.1, "2010-01-05", "FV1/10", "2010-01-19",
                     "EUR", 25, 4.004, "0830", " abc "}),
                  w({"ZZ", "JAN", "3", 1, "Jednostronny", "700", "", 1, "2010-01-30"}),
                  w({"XX", "ANNA", "9", 1, "Bez dokumentu", "131", "700", 5, "2010-01-30"}),
              }},
             {QStringLiteral("KT02.DBF"), dokumenty,
              QJsonArray{w({"PK", "1", "ANNA", "Bez dekretów", "2010-02-01", "2010-02-01", "2010-02-01"})}},
             {QStringLiteral("KRR.DBF"),
              QStringLiteral("F_KONTO C(15); F_RA C(20); F_KW N(15,2); F_WN C(15); F_MA C(15); F_DATAPL D; F_TRDOK C(3); "
                             "F_TNRD C(6); F_POZ N(4,0)"),
              QJsonArray{w({"20100015", "FV1/10", 50, "131", "20100015", "2010-01-21", "wb", "2", 2}),
                         w({"20100015", "FV1/10", 100.1, "20100015", "700", "2010-01-19", "FS", "1", 1}),
                         w({"20100015", "FV1/09", 100, "131", "20100015", "2010-01-20", "wb", "2", 3}),
                         w({"20100015", "FV1/10", 50.1, "131", "20100015", "2010-01-20", "wb", "2", 1})}}},
            plikidos::Strona::Latin2);
    }

    // The first document has three different dates, so that a test can tell which DOS date went to
    // which column. ZZ is a kind the database does not know, and its record stops after the first
    // date, leaving the other dates and the sums blank.
    static QJsonArray stycznia()
    {
        return QJsonArray{w({"FS", "1", "ANNA", "Sprzedaż", "2010-01-05", "2010-01-06", "2010-01-07", 100.1, 100.1, 0, 0}),
                          w({"wb", "2", "ANNA", "Wyciąg bankowy", "2010-01-20", "2010-01-20", "2010-01-20", 200, 200}),
                          w({"ZZ", "3", "JAN", "Nowy rodzaj dokumentu", "2010-01-30"})};
    }

    // The options for a full accounting run: chart, documents and tasks. The rest stay at their
    // defaults.
    OpcjeKonwersjiJV wszystko() const
    {
        OpcjeKonwersjiJV o;
        o.bPlanKont = true;
        o.bDokumenty = true;
        o.bZadania = true;
        return o;
    }
};

// The broad test of a year: one conversion, then the opening balance, the documents, the postings
// and the settlements are checked in turn against the files of zapiszRok().
TEST_F(KonwersjaRoku, YearWithOpeningBalanceDocumentsAndSettlements)
{
    QJsonArray dokumentyStycznia = stycznia();
    zapiszRok(dokumentyStycznia);
    // April kept without March: March is missing, the months after April are yet to come.
    plikidos::zapisz(dos, {{QStringLiteral("KT04.DBF"), QStringLiteral("F_RDOK C(3); F_NRD C(6)"), QJsonArray{}}},
                     plikidos::Strona::Latin2);
    // Latin-2, as the files were written; the same standard is used in the other tests of a DOS
    // year.
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(wszystko());
    })) << blad.toStdString();

    // The opening document: dated 1 January, a posting per side of each balance, the open
    // items of 201-00015 in place of its balance, a negative balance reported and not posted.
    const QVariantList bo = wiersz(QStringLiteral("SELECT ID, NUMER_DOK, INDEKS_RJ, DATA_DOKUMENTU, ID_OKRESU, OPIS FROM "
                                                  "JV_DOKUMENTY WHERE RODZAJ_ID = 4"));
    ASSERT_EQ(bo.size(), 6);
    // Number and index are the ones the converter makes up itself, as no document number was
    // given. A later test gives BO/12 and gets the index 12-12/00.
    EXPECT_EQ(bo[1].toString(), QStringLiteral("BO/00001"));
    EXPECT_EQ(bo[2].toString(), QStringLiteral("0-0/00"));
    EXPECT_EQ(bo[3].toDateTime().date(), QDate(2010, 1, 1));
    // Period 0 is the opening balance; January is period 1.
    EXPECT_EQ(bo[4].toInt(), 0);
    // 851 has both sides, 200 and 50, and so gives two postings. 201-00015 appears once with 300,
    // from the open item in KNRBO and not a second time from its balance in KSO. 700 is absent
    // because its balance is negative. The amounts show four decimals, the scale of the column.
    EXPECT_EQ(v(QStringLiteral("SELECT LIST(COALESCE(NAZWA_WN, '') || '|' || COALESCE(NAZWA_MA, '') || '|' || KWOTA, ';') "
                               "FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP, ID)"),
                {bo[0]})
                  .toString(),
              QStringLiteral("131||1500.2500;851||200.0000;|851|50.0000;201-00015||300.0000"));
    EXPECT_TRUE(status(QStringLiteral("ujemne saldo Wn konta 700 (-10,00)")));
    // An account found only in the opening balance is created, and the user is told.
    EXPECT_TRUE(status(QStringLiteral("Utworzono konto [851]")));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE POZYCJA_DO_LP IS NOT NULL")), 0);
    // The posting of the open item, which has to keep the traces of its original document of the
    // year before.
    const QVariantList otwarta = wiersz(QStringLiteral("SELECT TRESC, ID_KONTO_MA, DOK_PIERW, LP_PIERW, DATA_PIERW, DODAL, NR_RACH "
                                                       "FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND NAZWA_WN = '201-00015'"),
                                        {bo[0]});
    ASSERT_EQ(otwarta.size(), 7);
    EXPECT_EQ(otwarta[0].toString(), QStringLiteral("Faktura z grudnia"));
    // The DOS row also names 131 on the other side. It is not posted, because an opening item
    // touches the settlement account alone.
    EXPECT_EQ(otwarta[1].toInt(), 0);
    // Kind and number of the original document, FS and 17, joined by a dash.
    EXPECT_EQ(otwarta[2].toString(), QStringLiteral("FS-17"));
    EXPECT_EQ(otwarta[3].toString(), QStringLiteral("1"));
    EXPECT_EQ(otwarta[4].toDateTime().date(), QDate(2009, 12, 10));
    EXPECT_EQ(otwarta[5].toString(), QStringLiteral("ANNA"));

    // Documents: kinds found regardless of case or added once, numbered within their kind.
    const QVariantList fs = wiersz(QStringLiteral("SELECT ID, RODZAJ_ID, INDEKS_GL, INDEKS_RDOK, INDEKS_RJ, ID_OKRESU, IMPORT_INFO, "
                                                  "SUMA_WINIEN, SUMA_MA, KOMPLETNY, DODAL, DATA_WPROWADZENIA "
                                                  "FROM JV_DOKUMENTY WHERE NUMER_DOK = 'FS/1'"));
    ASSERT_EQ(fs.size(), 12);
    EXPECT_EQ(fs[1].toInt(), 2);
    // The general index is the document's own ID, and the index below is built from that ID too,
    // so neither can be compared with a fixed number.
    EXPECT_EQ(fs[2].toInt(), fs[0].toInt());
    EXPECT_EQ(fs[3].toInt(), 1);
    EXPECT_EQ(fs[4].toString(), QStringLiteral("A_%1").arg(fs[0].toInt()));
    EXPECT_EQ(fs[5].toInt(), 1);
    // Keeps the DOS kind, number and operator, the three values by which postings are matched to
    // their document.
    EXPECT_EQ(fs[6].toString(), QStringLiteral("JV IMPORTOWANY RD:FS NR:1 OPER:ANNA"));
    // The first argument holds the digits and the second the number of decimals: 1001 with one
    // decimal is 100.1. The comparison is exact, without a floating-point step.
    EXPECT_EQ(fs[7].value<sys::Decimal>(), sys::Decimal(1001, 1));
    EXPECT_EQ(fs[8].value<sys::Decimal>(), sys::Decimal(1001, 1));
    EXPECT_EQ(fs[9].toInt(), 1);
    // 6 January is F_DATAOP, the second of the record's three dates.
    EXPECT_EQ(fs[11].toDateTime().date(), QDate(2010, 1, 6));
    // "wb" is matched with the existing kind 3 regardless of case, while the document number keeps
    // the spelling of the file.
    EXPECT_EQ(v(QStringLiteral("SELECT RODZAJ_ID FROM JV_DOKUMENTY WHERE NUMER_DOK = 'wb/2'")).toInt(), 3);
    const int zz = v(QStringLiteral("SELECT ID FROM JV_KODY_DOK WHERE KOD = 'ZZ'")).toInt();
    EXPECT_GT(zz, 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE RODZAJ_ID = ?"), {zz}), 1);
    // PK/1 comes from KT02, for which no file of postings was written. A document without postings
    // is still taken over, in period 2.
    EXPECT_EQ(v(QStringLiteral("SELECT ID_OKRESU FROM JV_DOKUMENTY WHERE NUMER_DOK = 'PK/1'")).toInt(), 2);

    // Postings: taken by their document wherever they stand, each side looked up in the chart.
    const QVariantList sprzedaz = wiersz(QStringLiteral(
        "SELECT D.NAZWA_WN, D.NAZWA_MA, D.ID_KONTO_WN, D.ID_KONTO_MA, D.KWOTA, D.WALUTA, D.WAL_KWOTA, D.WAL_KURS, D.PARAGRAF, "
        "D.ID_ZADANIE, D.DATA_PLATNOSCI, D.LP FROM JV_DEKRETY D WHERE D.ID_DOKUMENTU = ?"),
        {fs[0]});
    ASSERT_EQ(sprzedaz.size(), 12);
    EXPECT_EQ(sprzedaz[0].toString(), QStringLiteral("201-00015"));
    EXPECT_EQ(sprzedaz[1].toString(), QStringLiteral("700"));
    // The posting holds both the symbol and the ID of its account, and they must point at the same
    // row of the chart.
    EXPECT_EQ(sprzedaz[2].toInt(), ile(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00015'")));
    EXPECT_EQ(sprzedaz[4].value<sys::Decimal>(), sys::Decimal(1001, 1));
    EXPECT_EQ(sprzedaz[5].toString(), QStringLiteral("EUR"));
    EXPECT_EQ(sprzedaz[7].value<sys::Decimal>(), sys::Decimal(4004, 3));
    EXPECT_EQ(sprzedaz[8].toString(), QStringLiteral("0830"));
    // The DOS field holds " abc " with blanks, which have to go before the task is looked up.
    EXPECT_EQ(sprzedaz[9].toInt(), ile(QStringLiteral("SELECT ID FROM JV_ZADANIE WHERE KOD = 'abc'")));
    EXPECT_EQ(sprzedaz[10].toDateTime().date(), QDate(2010, 1, 19));
    // Three postings of one document, though its records stand before those of FS in the file.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU "
                                 "WHERE K.NUMER_DOK = 'wb/2'")),
              3);
    // A posting with one side: the empty side gets account 0 and a NULL name, and no account is
    // made up for it.
    EXPECT_EQ(wiersz(QStringLiteral("SELECT D.ID_KONTO_MA, D.NAZWA_MA FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON "
                                    "K.ID = D.ID_DOKUMENTU WHERE K.NUMER_DOK = 'ZZ/3'")),
              (QVariantList{0, QVariant()}));
    // The record named is that of the posting, the sixth row of KTT01, which is the XX entry.
    EXPECT_TRUE(status(QStringLiteral("1 dekret bez dokumentu w pliku KT01.DBF nie został przeniesiony (rekordy 6)")));
    EXPECT_TRUE(statusy.contains(QStringLiteral("Import dokumentów księgowych i transakcji .......... brak pliku: kt03.dbf")))
        << statusy.join(QLatin1Char('\n')).toStdString();
    // May lies after the last month there is a file for, so its absence is not worth a message.
    EXPECT_FALSE(status(QStringLiteral("kt05.dbf")));

    // Settlements: one bill on one account is paired when its sides agree to the grosz; the
    // open item of the opening balance and the unbalanced bill stay open.
    const QVariantList para = wiersz(QStringLiteral(
        "SELECT COUNT(*), MIN(R.KLUCZ), MAX(R.KLUCZ), MIN(R.DATA_ROZLICZENIA), MIN(R.PAROWANY) FROM JV_ROZRACHUNKI R "
        "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET WHERE D.NR_RACH = 'FV1/10'"));
    // The three postings of the bill share one key, which the equal minimum and maximum show.
    ASSERT_EQ(para.size(), 5);
    EXPECT_EQ(para[0].toInt(), 3);
    EXPECT_GT(para[1].toInt(), 100);
    EXPECT_EQ(para[1], para[2]);
    // The date of settlement is the earliest due date of the three, that of the invoice.
    EXPECT_EQ(para[3].toDateTime().date(), QDate(2010, 1, 19));
    EXPECT_EQ(para[4].toInt(), 1);
    // The December item of 300 and the January payment of 100 do not cancel out, so both rows keep
    // the key -1 and are not paired.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
                                 "WHERE D.NR_RACH = 'FV1/09' AND R.KLUCZ = -1 AND R.PAROWANY = 0")),
              2);
    // Three rows for FV1/10 and two for FV1/09. Postings that do not touch a settlement account
    // add none.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI")), 5);
}

TEST_F(KonwersjaRoku, ItemsOfASettlementAccountBoundToNoCounterpartyNameNone)
{
    // Writes the whole year first; the three files written after it replace their namesakes, so
    // the chart, the settlement file and the January postings are the changed ones.
    zapiszRok(stycznia());
    // 240 settles without counterparties; an advance is posted on it in January.
    plikidos::zapisz(
        dos,
        {{QStringLiteral("KPK.DBF"), QStringLiteral("SYM_KONTA C(15); NAZW_KONTA C(40)"),
          QJsonArray{w({"201", "Rozrachunki"}), w({"20100015", "Odbiorca"}), w({"131", "Bank"}), w({"700", "Sprzedaż"}),
                     w({"240", "Pozostałe rozrachunki"})}},
         {QStringLiteral("KONRR.DBF"), QStringLiteral("KONTO C(10); KONTR C(1)"), QJsonArray{w({"201", "T"}), w({"240", "N"})}},
         {QStringLiteral("KTT01.DBF"),
          QStringLiteral("F_TRDOK C(3); F_TOPER C(10); F_TNRD C(6); F_POZ N(4,0); F_TTRESC C(40); F_WN C(15); F_MA C(15); "
                         "F_KW N(15,2); F_TDATA D; F_RA C(20); F_DATAPL D; F_WALUTA C(3); F_KWWAL N(15,2); F_KURS N(10,4); "
                         "F_PARAG C(10); F_WYDZ C(5)"),
          QJsonArray{w({"wb", "ANNA", "2", 1, "Wpłata część 1", "131", "20100015", 50.1, "2010-01-20", "FV1/10", "2010-01-20"}),
                     w({"FS", "ANNA", "1", 1, "Sprzedaż towaru", "20100015", "700", 100.1, "2010-01-05", "FV1/10",
                        "2010-01-19"}),
                     w({"wb", "ANNA", "2", 2, "Zaliczka", "240", "131", 20, "2010-01-20", "ZAL1", "2010-01-31"})}}},
        plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(wszystko());
    })) << blad.toStdString();
    // MIN passes over NULLs, so a NULL result means that no row of this bill names a counterparty.
    const QVariantList zaliczka = wiersz(QStringLiteral(
        "SELECT COUNT(*), MIN(R.ID_KONTR), MIN(P.SLOWNIK_NALEZY) FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET "
        "JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO WHERE D.NR_RACH = 'ZAL1'"));
    ASSERT_EQ(zaliczka.size(), 3);
    EXPECT_EQ(zaliczka[0].toInt(), 1);
    EXPECT_TRUE(zaliczka[1].isNull()) << zaliczka[1].toString().toStdString();
    // Confirms the premise of the test: 240 is really not an account bound to a counterparty.
    EXPECT_NE(zaliczka[2].toInt(), 2);
    // The bound account's items keep its counterparty.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI R JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO "
                                 "WHERE P.NAZWA_WYSWIETLANA = '201-00015' AND R.ID_KONTR IS DISTINCT FROM P.SLOWNIK_ID")),
              0);
    // Guards the check above, whose count of 0 would also come out if the account had no items at
    // all.
    EXPECT_GT(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI R JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO "
                                 "WHERE P.NAZWA_WYSWIETLANA = '201-00015'")),
              0);
}

TEST_F(KonwersjaRoku, BillsThatDoNotBalanceExactlyStayOpen)
{
    // Just the register is changed. The postings still hold 50.10 and 50.00 and would balance with
    // 100.10; the register's 50.10 + 49.99 = 100.09 does not. The test thus also shows that the
    // pairing goes by the register's amounts.
    zapiszRok(stycznia());
    // The register's two payments of one bill add up to a grosz less than its debit.
    plikidos::zapisz(dos,
                     {{QStringLiteral("KRR.DBF"),
                       QStringLiteral("F_KONTO C(15); F_RA C(20); F_KW N(15,2); F_WN C(15); F_MA C(15); F_DATAPL D; "
                                      "F_TRDOK C(3); F_TNRD C(6); F_POZ N(4,0)"),
                       QJsonArray{w({"20100015", "FV1/10", 100.1, "20100015", "700", "2010-01-19", "FS", "1", 1}),
                                  w({"20100015", "FV1/10", 50.1, "131", "20100015", "2010-01-20", "wb", "2", 1}),
                                  w({"20100015", "FV1/10", 49.99, "131", "20100015", "2010-01-21", "wb", "2", 2})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(wszystko());
    })) << blad.toStdString();
    // Covers the whole table: no row may have a key other than -1 or be marked as paired.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE KLUCZ <> -1 OR PAROWANY <> 0")), 0);
}

// Puts eight faults into the year, one at a time, and expects each to stop the run with a message
// that tells the user where to look. As counterparties and accounting share one transaction here,
// nothing of either may remain.
TEST_F(KonwersjaRoku, RefusedOrDamagedRecordStopsTheRunAndLeavesTheDatabaseAsItWas)
{
    // The new database has accounts and document codes of its own, so the checks after the loop
    // compare with these counts and not with 0.
    const int konta = ile(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT"));
    const int kody = ile(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK"));
    const struct {
        QJsonArray styczen;
        bool bStyczenZamkniety;
        const char *komunikat;
        // Bytes of a written file replaced, as a damaged file holds them.
        const char *plik = nullptr, *z = nullptr, *na = nullptr;
    } przypadki[] = {
        // A document number that is no number names its file, record and field.
        {QJsonArray{w({"FS", "1", "ANNA", "", "2010-01-05"}), w({"FS", "1a", "ANNA", "", "2010-01-05"})}, false,
         "KT01.DBF, rekord 2, pole F_NRD"},
        // A row the database refuses (its month is closed) names its file and record.
        {stycznia(), true, "KT01.DBF, rekord 1: nie można zapisać danych."},
        // An amount beyond the ledger's thirteen integer digits, as the posting paths refuse it.
        {QJsonArray{w({"FS", "1", "ANNA", "Duża", "2010-01-05", "2010-01-05", "2010-01-05", 12345678901234.56, 0, 0, 0})},
         false, "KT01.DBF, rekord 1, pole F_SWN: kwota 12 345 678 901 234,56 nie mieści się w kolumnie kwot"},
        // One grosz above the largest amount the columns hold.
        {QJsonArray{w({"FS", "1", "ANNA", "Duża", "2010-01-05", "2010-01-05", "2010-01-05", 10000000000000.00, 0, 0, 0})},
         false, "KT01.DBF, rekord 1, pole F_SWN: kwota 10 000 000 000 000,00 nie mieści się w kolumnie kwot"},
        // A document date that is no date.
        {QJsonArray{w({"FS", "1", "ANNA", "", "2010-01-09"})}, false, "KT01.DBF jest uszkodzony (rekord 1, pole F_DATA)",
         "KT01.DBF", "20100109", "2010ab09"},
        // A posting's amount that is no number.
        {stycznia(), false, "KTT01.DBF jest uszkodzony (rekord 1, pole F_KW)", "KTT01.DBF", " 50.10", " 5x.10"},
        // An opening balance that is no number.
        {stycznia(), false, "KSO.DBF jest uszkodzony (rekord 1, pole BO_WN)", "KSO.DBF", "1500.25", "15x0.25"},
        // A settlement's due date that is no date.
        {stycznia(), false, "KNRBO.DBF jest uszkodzony (rekord 1, pole F_DATAPL)", "KNRBO.DBF", "20100110", "20101310"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.komunikat);
        // Writes the files again for each case, which also removes the damage done by the case
        // before.
        zapiszRok(p.styczen);
        // The replacement is as long as the text it replaces, so records and fields keep their
        // places and just the one value is bad. The text has to occur first in the field that is
        // meant, since the first match is taken; the blank in " 50.10" keeps it from matching
        // inside a longer number.
        if (p.plik) {
            QFile f(dos + QLatin1Char('/') + QLatin1String(p.plik));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray d = f.readAll();
            const qsizetype at = d.indexOf(p.z);
            ASSERT_GE(at, 0);
            d.replace(at, qstrlen(p.z), p.na);
            // Reading left the position at the end of the file. Without going back the changed
            // bytes would be added after the old ones.
            f.seek(0);
            f.write(d);
        }
        // Done in its own transaction and committed, so that the rollback of the refused
        // conversion leaves it in place. The row with ID 1 is January, which the next case opens
        // again when its flag is false.
        ASSERT_TRUE(wykonaj([&] {
            fb::executeImmediate(*m.dbBaza, *m.tsnBaza, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = ? WHERE ID = 1"),
                                 {p.bStyczenZamkniety ? 1 : 0});
        }));
        auto k = konwersja(2);
        // Both steps run in one transaction, so a fault in the accounting also has to take back
        // the counterparties, which were imported before it without trouble.
        EXPECT_FALSE(wykonaj([&] {
            k->vImportKontrahentow(false, false);
            k->vKonwertujJV(wszystko());
        })) << p.komunikat;
        EXPECT_TRUE(blad.contains(QString::fromUtf8(p.komunikat))) << blad.toStdString();
        // Checked after each case and not once at the end, so that the failing case is the one
        // named in the trace.
        EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE DODAL = 'KELM'")), 0);
    }
    // Opens the months again; the conversion at the end of this test has to succeed in the same
    // database.
    ASSERT_TRUE(wykonaj([&] {
        fb::executeImmediate(*m.dbBaza, *m.tsnBaza, QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 0"));
    }));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")), konta);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_KODY_DOK")), kody);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ZADANIE")), 0);

    // A damaged file: its name and record; nothing stays. The same folder mended converts.
    zapiszRok(stycznia());
    QFile kt(dos + QStringLiteral("/KT01.DBF"));
    ASSERT_TRUE(kt.open(QIODevice::ReadWrite));
    QByteArray bajty = kt.readAll();
    // The last 40 bytes go, while the header still promises the full number of records.
    bajty.chop(40);
    kt.resize(0);
    kt.write(bajty);
    // Closed by hand because kt lives until the end of the test and its buffered bytes might
    // otherwise not be on disk when the converter reads the file.
    kt.close();
    auto k = konwersja(2);
    EXPECT_FALSE(wykonaj([&] { k->vKonwertujJV(wszystko()); }));
    EXPECT_TRUE(blad.contains(QStringLiteral("KT01.DBF jest uszkodzony"))) << blad.toStdString();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_PLANKONT")), konta);
    zapiszRok(stycznia());
    // A new converter is made for the mended folder, so that nothing the failed one may have kept
    // takes part.
    auto ponownie = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        ponownie->vImportKontrahentow(false, false);
        ponownie->vKonwertujJV(wszystko());
    })) << blad.toStdString();
    // The opening document, three of January and one of February.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")), 5);
}

// The largest amount the ledger's columns hold converts to the grosz, in the posting and in its
// document's sums.
TEST_F(KonwersjaRoku, TheLargestAmountTheColumnsHoldConvertsExactly)
{
    // 9999999999999.99 has thirteen digits before the point. One grosz more is the amount refused
    // in the test above, so the two tests together fix the limit from both sides.
    zapiszRok(QJsonArray{w({"FS", "5", "ANNA", "Duża", "2010-01-05", "2010-01-05", "2010-01-05", 9999999999999.99, 0, 0, 0})});
    // The usual F_KW of N(15,2) cannot hold this amount, which takes 16 characters with its point,
    // so KTT01 is written again with a wider field.
    plikidos::zapisz(dos,
                     {{QStringLiteral("KTT01.DBF"),
                       QStringLiteral("F_TRDOK C(3); F_TOPER C(10); F_TNRD C(6); F_POZ N(4,0); F_TTRESC C(40); F_WN C(15); "
                                      "F_MA C(15); F_KW N(18,2); F_TDATA D"),
                       QJsonArray{w({"FS", "ANNA", "5", 1, "Duża", "131", "700", 9999999999999.99, "2010-01-05"})}}},
                     plikidos::Strona::Latin2);
    auto k = konwersja(2);
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(wszystko());
    })) << blad.toStdString();
    QStringList sumy;
    // The sums are cast to two decimals and then to text in the database, so that the comparison
    // sees the digits themselves and no floating-point value comes in between.
    ASSERT_TRUE(wykonaj([&] {
        auto q = fb::executeQuery(m.dbBaza, m.tsnBaza, QStringLiteral("SELECT CAST(CAST(D.SUMA_WINIEN AS NUMERIC(18, 2)) AS VARCHAR(30)), "
                                                                      "CAST(CAST(K.KWOTA AS NUMERIC(18, 2)) AS VARCHAR(30)) "
                                                                      "FROM JV_DOKUMENTY D JOIN JV_DEKRETY K ON K.ID_DOKUMENTU = D.ID "
                                                                      "WHERE D.NUMER_DOK = 'FS/5'"));
        // Each posting of the document adds two texts, so the expected list of two also shows that
        // there is exactly one.
        for (; !q->eof(); q->next())
            sumy << q->field(0).asString() << q->field(1).asString();
    }));
    EXPECT_EQ(sumy, (QStringList{QStringLiteral("9999999999999.99"), QStringLiteral("9999999999999.99")}));
}

// Calls the loading of the opening balance by itself, on a year that already has its chart and a
// posting of the user in period 0, and gives it a document number, a date and a description.
TEST_F(KonwersjaRoku, OpeningBalanceLoadedIntoAnOpenYearReplacesOnlyItsOwnBalances)
{
    zapiszRok(stycznia());
    auto k = konwersja(2);
    OpcjeKonwersjiJV o;
    o.bPlanKont = true;
    ASSERT_TRUE(wykonaj([&] {
        k->vImportKontrahentow(false, false);
        k->vKonwertujJV(o);
    })) << blad.toStdString();
    // A posting of period 0 the user made earlier on the account stays.
    const int konto = ile(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-00015'"));
    // The user's document and its posting have fixed IDs, so that the posting can be found again
    // below. It stands on 201-00015 in period 0, the same account and period the opening balance
    // is about to write.
    ASSERT_TRUE(wykonaj([&] {
        fb::executeImmediate(*m.dbBaza, *m.tsnBaza,
                             QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, "
                                            "INDEKS_RDOK, DATA_WPROWADZENIA, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (5000, 0, 5, "
                                            "'PK/1', 1, 'x', 1, CURRENT_DATE, 0, 'T', CURRENT_DATE)"));
        fb::executeImmediate(*m.dbBaza, *m.tsnBaza,
                             QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, NAZWA_WN, "
                                            "ID_KONTO_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (5000, 5000, 0, 1, ?, "
                                            "'201-00015', 0, 7, CURRENT_DATE, 'T', CURRENT_DATE)"),
                             {konto});
    })) << blad.toStdString();
    auto bo = konwersja(2);
    // The first argument stays empty; the number, date and description that follow are the ones
    // expected in the row below.
    ASSERT_TRUE(wykonaj([&] { bo->vImportBilansuOtwarcia(QString(), QStringLiteral("BO/12"), QDate(2010, 1, 2), QStringLiteral("Bilans")); }))
        << blad.toStdString();
    const QVariantList d = wiersz(QStringLiteral("SELECT ID, INDEKS_GL, INDEKS_RDOK, ID_DOKUM_ZRODL, INDEKS_RJ, DATA_DOKUMENTU, "
                                                 "OPIS, SUMA_WINIEN, SUMA_MA FROM JV_DOKUMENTY WHERE NUMER_DOK = 'BO/12'"));
    ASSERT_EQ(d.size(), 9);
    // The digits of BO/12 go into three indexes and also make up the text 12-12/00.
    EXPECT_EQ((QVariantList{d[1].toInt(), d[2].toInt(), d[3].toInt()}), (QVariantList{12, 12, 12}));
    EXPECT_EQ(d[4].toString(), QStringLiteral("12-12/00"));
    EXPECT_EQ(d[5].toDateTime().date(), QDate(2010, 1, 2));
    EXPECT_EQ(d[6].toString(), QStringLiteral("Bilans"));
    // The document's sums are recomputed: 1500.25 + 300 + 200 on debit, 50 on credit.
    EXPECT_EQ(d[7].value<sys::Decimal>(), sys::Decimal(200025, 2));
    // The -10 of account 700 is missing from both sums, as a negative balance is not posted.
    EXPECT_EQ(d[8].value<sys::Decimal>(), sys::Decimal(50, 0));
    // The posting of the user has survived the loading.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID = 5000")), 1);
    // One posting and not two: the open item of 300 stands in place of the account's balance of
    // 300.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND NAZWA_WN = '201-00015'"), {d[0]}), 1);
}

TEST_F(KonwersjaRoku, DocumentsWithoutTheChartLeaveTheLedgerSettingsAndNumberContinuously)
{
    zapiszRok(stycznia());
    // Read before the run; the row is compared with it as a whole afterwards.
    const QVariantList ustawienia = wiersz(QStringLiteral("SELECT NUMER_RDOK, POKAZ_PARAGRAF, MIES_ROB_JV FROM JV_PARAMETRY WHERE ID = 0"));
    auto k = konwersja(2);
    k->iNumeracja = 0; // the data module's numbering, which only the chart's option sets
    OpcjeKonwersjiJV o;
    o.bDokumenty = true;
    // This option is on, but it takes effect with the chart alone, as the numbers checked below
    // show.
    o.bNumeracjaWRodzaju = true;
    ASSERT_TRUE(wykonaj([&] { k->vKonwertujJV(o); })) << blad.toStdString();
    EXPECT_EQ(wiersz(QStringLiteral("SELECT NUMER_RDOK, POKAZ_PARAGRAF, MIES_ROB_JV FROM JV_PARAMETRY WHERE ID = 0")), ustawienia);
    EXPECT_FALSE(status(QStringLiteral("Import planu kont")));
    // wb/2 is the second document of January but the first of its kind. Numbering within the kind
    // would give it 1; continuous numbering gives 2.
    EXPECT_EQ(wiersz(QStringLiteral("SELECT INDEKS_GL, INDEKS_RDOK FROM JV_DOKUMENTY WHERE NUMER_DOK = 'wb/2'")), (QVariantList{2, 2}));
    // Without the chart the accounts come from the opening balance, made as it meets them.
    EXPECT_EQ(v(QStringLiteral("SELECT P.NAZWA || '|' || P.DODAL FROM JV_DEKRETY D JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU "
                               "JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_WN WHERE K.NUMER_DOK = 'FS/1'"))
                  .toString(),
              QStringLiteral("__BRAK NAZWY Z KSO !!!|ADMIN"));
}

// The child: converts the DOS folder named in the environment into the database named there
// and stops at the point named there (a status line, "*" for the run's start, then the n-th step
// of its gauge); the parent kills it. With "strony" it runs as the wizard's pages do, the
// counterparties in one transaction and the accounting in the next; with "jv" the accounting
// page alone, as the wizard runs it again after it failed.
const char *const kDziecko = "KELM_TEST_KONWERSJA";
// Left unset by the parent when no pages are asked for; the child then runs both steps in one
// transaction.
const char *const kStronyDziecka = "KELM_TEST_KONWERSJA_STRONY";

// The prefix DISABLED_ keeps this out of a normal run. The parent starts the same program with the
// switch that runs disabled tests and a filter for this one.
TEST(KonwersjaDziecko, DISABLED_Dziecko)
{
    // Four parts: database, DOS folder, text of the status line to wait for, and the step to stop
    // at. The paths therefore must not contain the separator.
    const QStringList a = qEnvironmentVariable(kDziecko).split(QLatin1Char('|'));
    ASSERT_EQ(a.size(), 4);
    TdmSql m;
    m.dbBaza->setDatabaseName(a[0]);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
    CKonwersja k(m.dbBaza, m.tsnBaza, a[1], 2);
    k.iRok = testenv::kInstallationYear;
    bool wKroku = a[2] == QLatin1String("*");
    int n = 0;
    // Once the line has been seen the flag stays set, so later status lines do not end the
    // counting.
    k.status = [&](const QString &s) { wKroku = wKroku || s.contains(a[2]); };
    // Counts the steps from that line on. For "Import planu kont|3" the child stops at the third
    // step after a status line with that text. The counter is raised before it is compared and so
    // begins at 1, which means that a step of 0 is not reached and the run goes to its end.
    k.postep = [&](int, int) {
        if (wKroku && ++n == a[3].toInt()) {
            std::fputs("STOP\n", stdout);
            // Output to a pipe is buffered and a killed process loses what it has not written out,
            // so the parent would wait for a word that does not come.
            std::fflush(stdout);
            // Waits for input the parent does not send, which keeps the transaction open and
            // unfinished until the kill.
            std::getchar(); // the parent kills the process here
        }
    };
    OpcjeKonwersjiJV o;
    o.bPlanKont = o.bDokumenty = o.bZadania = true;
    QString blad;
    const QString strony = qEnvironmentVariable(kStronyDziecka);
    // The second page runs only if the first was committed, or if it was left out with "jv".
    // Without pages, both steps stand or fall together.
    const bool ok = !strony.isEmpty()
                        ? (strony == QLatin1String("jv") || bWTransakcji(m.tsnBaza, [&] { k.vImportKontrahentow(false, false); }, &blad))
                              && bWTransakcji(m.tsnBaza, [&] { k.vKonwertujJV(o); }, &blad)
                        : bWTransakcji(m.tsnBaza, [&] {
                              k.vImportKontrahentow(false, false);
                              k.vKonwertujJV(o);
                          }, &blad);
    // The parent waits for this word when it does not kill the child, and reads the 1 as success.
    std::printf("WYNIK %d %s\n", ok ? 1 : 0, qPrintable(blad));
    std::fflush(stdout);
}

// Runs the child and returns what it wrote. With zabij it waits for STOP and kills the process
// there; without it, it waits for the result. The caller has to check the output for the mark,
// since the child may also end before reaching its stopping point.
QByteArray dziecko(const QString &argumenty, bool zabij, const QString &strony = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kDziecko), argumenty);
    if (!strony.isEmpty())
        env.insert(QLatin1String(kStronyDziecka), strony);
    p.setProcessEnvironment(env);
    // Starts the running test program itself a second time, limited to the one test that plays the
    // child.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=KonwersjaDziecko.DISABLED_Dziecko")});
    EXPECT_TRUE(p.waitForStarted());
    QByteArray wyjscie;
    const QByteArray znak = zabij ? QByteArray("STOP\n") : QByteArray("WYNIK");
    // The mark is looked for in the whole output collected so far, because it may arrive split
    // between two reads. The loop also ends when the child does, so a child that fails early does
    // not keep the parent waiting for the mark.
    while (!wyjscie.contains(znak) && p.state() == QProcess::Running)
        if (p.waitForReadyRead(120000))
            wyjscie += p.readAllStandardOutput();
    // A child already gone has no process id, and kill(0) would end the whole process group.
    if (zabij && p.processId() > 0)
        ::kill(pid_t(p.processId()), SIGKILL);
    // The process has to be gone before the caller opens the database again to look at what is
    // left.
    EXPECT_TRUE(p.waitForFinished(60000));
    wyjscie += p.readAllStandardOutput();
    // The error output is added so that a failed check shows the child's messages too.
    return wyjscie + p.readAllStandardError();
}

// Uses the form with one transaction for everything: wherever the child is killed, the database
// must be as created, counterparties included.
TEST_F(KonwersjaRoku, AKilledConversionLeavesTheDatabaseAsCreatedAndARerunCompletes)
{
    zapiszRok(stycznia());
    // Row counts of the tables the conversion writes, as one text. Equal texts before and after
    // mean that no added rows remained.
    auto stan = [this] {
        QStringList l;
        for (const char *t : {"KL_KONTAKT", "JV_PLANKONT", "JV_KODY_DOK", "JV_DOKUMENTY", "JV_DEKRETY", "JV_ROZRACHUNKI",
                              "JV_ZADANIE"})
            l << QString::number(ile(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))));
        return l.join(QLatin1Char(' '));
    };
    const QString przed = stan();
    // Closed while a child works on the database and opened again for each look at it, so the
    // counts come from a fresh connection made after the kill.
    m.dbBaza->close();
    // Three points far apart: early in the chart, among the documents, and in the settlements at
    // the end, when nearly everything has been written but not committed.
    for (const char *punkt : {"Import planu kont|3", "Konwersja pliku|2", "Rozliczanie rozrachunków|2"}) {
        SCOPED_TRACE(punkt);
        const QByteArray w = dziecko(inst.companyDb + QLatin1Char('|') + dos + QLatin1Char('|') + QString::fromUtf8(punkt), true);
        // Without this check a child that ended early for some other reason would also leave the
        // counts unchanged, and the test would pass without a kill.
        ASSERT_TRUE(w.contains("STOP\n")) << w.toStdString();
        m.dbBaza->open();
        EXPECT_EQ(stan(), przed);
        m.dbBaza->close();
    }
    // The step 0 is not reached, so this run completes. It works on the database left by three
    // kills.
    const QByteArray w = dziecko(inst.companyDb + QLatin1Char('|') + dos + QStringLiteral("|-|0"), false);
    ASSERT_TRUE(w.contains("WYNIK 1")) << w.toStdString();
    m.dbBaza->open();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")), 5);
    // The three rows of FV1/10: the settlements were paired as well, not just the documents
    // written.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1")), 3);
}

// The wizard's pages killed: inside the counterparties' page, the database is as created; inside
// the accounting page, first run or run again, it holds the whole counterparties' page and
// nothing of the accounting; the accounting page run again then completes.
TEST_F(KonwersjaRoku, AKilledWizardPageLeavesTheDatabaseAsBeforeThePage)
{
    zapiszRok(stycznia());
    // Eleven counterparties, 00015 to 00025, so that the gauge of this page has enough steps to be
    // stopped at its start, middle and end.
    QJsonArray kontrahenci{w({"00015", "Odbiorca piętnasty"})};
    for (int i = 16; i < 26; ++i)
        kontrahenci.append(w({QStringLiteral("000%1").arg(i), QStringLiteral("Kontrahent %1").arg(i)}));
    plikidos::zapisz(dos, {{QStringLiteral("SP_KONTR.DBF"), QStringLiteral("DO_SYM C(20); DO_NAZW C(50)"), kontrahenci}},
                     plikidos::Strona::Latin2);
    auto stan = [this] {
        QStringList l;
        for (const char *t : {"KL_KONTAKT", "JV_PLANKONT", "JV_KODY_DOK", "JV_DOKUMENTY", "JV_DEKRETY", "JV_ROZRACHUNKI",
                              "JV_ZADANIE"})
            l << QString::number(ile(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))));
        return l;
    };
    const QStringList przed = stan();
    m.dbBaza->close();
    // The star starts the counting at once, so the numbers are steps of the counterparties' page.
    // The eleventh falls on the last of the eleven counterparties, with the page still not
    // committed.
    for (const char *punkt : {"*|1", "*|6", "*|11"}) {
        SCOPED_TRACE(punkt);
        const QByteArray wynik = dziecko(inst.companyDb + QLatin1Char('|') + dos + QLatin1Char('|') + QString::fromUtf8(punkt), true,
                                         QStringLiteral("strony"));
        ASSERT_TRUE(wynik.contains("STOP\n")) << wynik.toStdString();
        m.dbBaza->open();
        EXPECT_EQ(stan(), przed);
        m.dbBaza->close();
    }
    // The expected state after the first page: eleven more rows in KL_KONTAKT, the first table of
    // the list, and the other tables as they were.
    QStringList poKontrahentach = przed;
    poKontrahentach[0] = QString::number(przed[0].toInt() + 11);
    // The order matters. The first entry runs both pages and so commits the counterparties before
    // it is killed in the accounting; the two "jv" entries then repeat the accounting alone on top
    // of them. If "strony" were not first, the counterparties would be missing.
    const struct {
        const char *punkt, *strony;
    } wJV[] = {{"Import planu kont|3", "strony"}, {"Konwersja pliku|2", "jv"}, {"Rozliczanie rozrachunków|2", "jv"}};
    for (const auto &[punkt, strony] : wJV) {
        SCOPED_TRACE(punkt);
        const QByteArray wynik = dziecko(inst.companyDb + QLatin1Char('|') + dos + QLatin1Char('|') + QString::fromUtf8(punkt), true,
                                         QLatin1String(strony));
        ASSERT_TRUE(wynik.contains("STOP\n")) << wynik.toStdString();
        m.dbBaza->open();
        // The same state after each kill: the committed page has stayed whole and the accounting
        // has left no rows.
        EXPECT_EQ(stan(), poKontrahentach);
        m.dbBaza->close();
    }
    // The accounting page alone, now without a stop, on a database where it has been killed three
    // times.
    const QByteArray wynik = dziecko(inst.companyDb + QLatin1Char('|') + dos + QStringLiteral("|-|0"), false, QStringLiteral("jv"));
    ASSERT_TRUE(wynik.contains("WYNIK 1")) << wynik.toStdString();
    m.dbBaza->open();
    // Eleven and no more: the repeated accounting runs did not import the counterparties again.
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT")), przed[0].toInt() + 11);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")), 5);
}

} // namespace
