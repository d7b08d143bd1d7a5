#include "sys/codepage.h"

#include <gtest/gtest.h>

using sys::CodePage;

namespace {

const QString kPangram = QStringLiteral("Zażółć gęślą jaźń");
const QString kLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (const int b : list)
        out += static_cast<char>(b);
    return out;
}

TEST(CodePage, PolishLettersSitWhereEachCodePageHasThem)
{
    EXPECT_EQ(sys::toCp1250(kLetters), bytes({0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                              0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF}));
    EXPECT_EQ(sys::toCp852(kLetters), bytes({0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE,
                                             0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD}));
    EXPECT_EQ(sys::toMazovia(kLetters), bytes({0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                               0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1}));
}

TEST(CodePage, PangramRoundTripsThroughEveryCodePage)
{
    for (const CodePage cp : {CodePage::Windows1250, CodePage::Latin2, CodePage::Mazovia}) {
        const QByteArray encoded = sys::encode(kPangram, cp);
        EXPECT_EQ(encoded.size(), kPangram.size());
        EXPECT_FALSE(encoded.contains('?'));
        EXPECT_EQ(sys::decode(encoded, cp), kPangram);
    }
    EXPECT_EQ(sys::fromCp1250(sys::toCp1250(kPangram)), kPangram);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    // The euro sign exists in 1250 but not in the DOS pages; Cyrillic and emoji exist in none.
    const QString text = QStringLiteral("€ ж ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(" ę");
    EXPECT_EQ(sys::toCp1250(text), bytes({0x80, ' ', '?', ' ', '?', ' ', 0xEA}));
    EXPECT_EQ(sys::toCp852(text), bytes({'?', ' ', '?', ' ', '?', ' ', 0xA9}));
    // Bytes that 1250 leaves undefined.
    EXPECT_EQ(sys::fromCp1250(bytes({'a', 0x81, 0x98, 'b'})), QStringLiteral("a??b"));
}

TEST(CodePage, DosTablesConvertToWindows1250)
{
    const QByteArray mazovia = sys::toMazovia(kPangram);
    EXPECT_EQ(sys::convert(mazovia, CodePage::Mazovia, CodePage::Windows1250), sys::toCp1250(kPangram));
    EXPECT_EQ(sys::convert(sys::toCp1250(kPangram), CodePage::Windows1250, CodePage::Latin2), sys::toCp852(kPangram));
    // Mazovia keeps the box drawing and the other letters of 437.
    EXPECT_EQ(sys::fromMazovia(bytes({0xC4, 0xB3, 0x81, 0xE1})), QStringLiteral("─│üß"));
    // ASCII and control characters pass unchanged.
    const QByteArray ascii("Konto 201-01\r\n\t;");
    for (const CodePage cp : {CodePage::Windows1250, CodePage::Latin2, CodePage::Mazovia})
        EXPECT_EQ(sys::encode(sys::decode(ascii, cp), cp), ascii);
}

} // namespace

// The DOS edition's files translate only the 18 Polish letters; any other byte is taken as
// the Windows-1250 byte it is.
TEST(CodePage, DosLetterStandardsTranslateOnlyThePolishLetters)
{
    using sys::PolishLetters;
    const QString letters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const struct {
        PolishLetters standard;
        QByteArray codes;
    } standards[] = {
        {PolishLetters::Mazovia, QByteArray("\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7")},
        {PolishLetters::Latin2, QByteArray("\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE")},
        {PolishLetters::None, QByteArray("ACELNOSXZacelnosxz")},
    };
    for (const auto &s : standards) {
        SCOPED_TRACE(int(s.standard));
        EXPECT_EQ(sys::toDosLetters(letters, s.standard), s.codes);
        if (s.standard != PolishLetters::None) {
            EXPECT_EQ(sys::fromDosLetters(s.codes, s.standard), letters);
        }
    }
    // One byte, three readings.
    EXPECT_EQ(sys::fromDosLetters("\x8D", PolishLetters::Mazovia), QStringLiteral("ć"));
    EXPECT_EQ(sys::fromDosLetters("\x8D", PolishLetters::Latin2), QStringLiteral("Ź"));
    EXPECT_EQ(sys::fromDosLetters("\x8D", PolishLetters::None), QStringLiteral("Ť")); // Windows-1250's own
    // A byte that is no letter of the standard stays the byte it is.
    EXPECT_EQ(sys::fromDosLetters("\xE1 x", PolishLetters::Mazovia), QStringLiteral("á x"));
    EXPECT_EQ(sys::toDosLetters(QStringLiteral("Źródło żółw"), PolishLetters::None), QByteArray("Xrodlo zolw"));
    EXPECT_EQ(sys::toDosLetters(QStringLiteral("O'Neil §"), PolishLetters::Latin2), QByteArray("O'Neil \xA7"));
}

// Texts of a DOS file read in the wrong letter standard give what no Polish text holds; the
// check names the standard that reads every text cleanly, or none when no standard does.
TEST(CodePage, AWrongLetterStandardIsToldWithTheOneThatReadsTheFile)
{
    using sys::PolishLetters;
    const QString tekst = QStringLiteral("Wpłata źródło - zażółć gęślą jaźń, Wiśnia");
    const QByteArray mazovia = sys::toDosLetters(tekst, PolishLetters::Mazovia);
    const QByteArray latin2 = sys::toDosLetters(tekst, PolishLetters::Latin2);
    const QByteArray cp1250 = sys::toCp1250(tekst);
    const QByteArray ascii("Oplata za wode, faktura 12/2010");
    const struct {
        const char *opis;
        QList<QByteArray> teksty;
        PolishLetters ustawienie;
        bool czysty;
        std::optional<PolishLetters> czystyW;
    } przypadki[] = {
        {"Mazovia read as set", {ascii, mazovia}, PolishLetters::Mazovia, true, std::nullopt},
        {"Latin-2 read as set", {latin2}, PolishLetters::Latin2, true, std::nullopt},
        {"Windows-1250 read as set", {cp1250, sys::toCp1250(QStringLiteral("§ 4210 „Zakup” – 20°"))}, PolishLetters::None, true,
         std::nullopt},
        {"letters of no file", {ascii}, PolishLetters::Latin2, true, std::nullopt},
        {"Mazovia read as none", {ascii, mazovia}, PolishLetters::None, false, PolishLetters::Mazovia},
        {"Mazovia read as Latin-2", {mazovia}, PolishLetters::Latin2, false, PolishLetters::Mazovia},
        {"Latin-2 read as none", {latin2}, PolishLetters::None, false, PolishLetters::Latin2},
        {"Latin-2 read as Mazovia", {latin2}, PolishLetters::Mazovia, false, PolishLetters::Latin2},
        {"Windows-1250 read as Mazovia", {cp1250}, PolishLetters::Mazovia, false, PolishLetters::None},
        {"a file of two code pages", {mazovia, latin2}, PolishLetters::Mazovia, false, std::nullopt},
        {"box drawing", {QByteArray("\xC4\xC4\xB3 Suma")}, PolishLetters::Latin2, false, std::nullopt},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        const sys::LetterCheck k = sys::checkLetters(c.teksty, c.ustawienie);
        EXPECT_EQ(k.clean, c.czysty) << k.asRead.toStdString();
        EXPECT_EQ(k.cleanIn, c.czystyW) << k.asRead.toStdString();
        if (c.czystyW) {
            EXPECT_EQ(k.asReadCleanly.toStdString(), tekst.toStdString());
        }
    }
    // What the wrong standard gave is shown as it was read, with the file and both standards.
    const sys::LetterCheck k = sys::checkLetters({mazovia}, PolishLetters::None);
    EXPECT_TRUE(k.asRead.startsWith(QStringLiteral("Wp’ata"))) << k.asRead.toStdString();
    EXPECT_EQ(sys::letterQuestion(QStringLiteral("TRAN01.DBF"), PolishLetters::None, k).toStdString(),
              (QStringLiteral("Plik TRAN01.DBF odczytany według ustawień w standardzie polskich liter BRAK (Windows-1250) "
                             "daje znaki, których nie ma w polskim tekście, np. „") + k.asRead
                  + QStringLiteral("”. W standardzie Mazovia plik czyta się poprawnie: „") + tekst
                  + QStringLiteral("”.\nCzy odczytać plik w standardzie Mazovia? Nie: nic nie zostanie zapisane.")).toStdString());
    // A byte Windows-1250 has no letter for is said, never stored as '?' unasked.
    const sys::LetterCheck q = sys::checkLetters({QByteArray("Wp\x88ta")}, PolishLetters::None);
    EXPECT_FALSE(q.clean);
    EXPECT_EQ(q.cleanIn, PolishLetters::Latin2);
}
