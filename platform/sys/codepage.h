#pragma once
// Single-byte code pages of the files the programs exchange: Windows-1250 (log, exports,
// bank files) and the DOS edition's Latin-2 (852) and Mazovia. A character a code page lacks
// becomes '?', both ways.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace sys {

enum class CodePage {
    Windows1250,
    Latin2,  // DOS code page 852
    Mazovia, // Polish DOS code page: 437 with Polish letters in 18 places
};

QByteArray encode(const QString &text, CodePage cp);
// The first character of `text` that the code page has no place for (a surrogate pair whole),
// or an empty string when it holds them all.
QString firstCharacterOutside(const QString &text, CodePage cp);
QString decode(const QByteArray &bytes, CodePage cp);
// Re-encodes bytes of one code page in another (DOS tables to and from Windows-1250).
QByteArray convert(const QByteArray &bytes, CodePage from, CodePage to);

QByteArray toCp1250(const QString &text);
QString fromCp1250(const QByteArray &bytes);
QByteArray toCp852(const QString &text);
QString fromCp852(const QByteArray &bytes);
QByteArray toMazovia(const QString &text);
QString fromMazovia(const QByteArray &bytes);

// The letter standard of a DOS edition's file, as its settings store it (0, 1, 2). Only the
// 18 Polish letters are translated; every other byte passes unchanged, read as Windows-1250.
enum class PolishLetters { None = 0, Mazovia = 1, Latin2 = 2 };
// Bytes of a DOS file to text: the standard's codes of the 18 letters become those letters.
QString fromDosLetters(const QByteArray &bytes, PolishLetters standard);
// Text to the bytes of a DOS file: the 18 letters become the standard's codes, with None the
// plain letters (Ź and ź become X and x, Ż and ż Z and z).
QByteArray toDosLetters(const QString &text, PolishLetters standard);

// Whether the bytes of a DOS file's text read as Polish text in the standard: nothing that a
// wrong standard gives and no Polish text holds, that is no character above ASCII other than the
// 18 letters and the signs Polish texts use (§ ° „ ” « » – —), no byte the standard cannot read
// (it would be stored as '?'), and no capital Polish letter right after a small letter.
bool readsAsPolish(const QByteArray &bytes, PolishLetters standard);

// The texts of one DOS file checked against the letter standard of the settings, before any of
// them is written: whether they read as Polish text in it, and if not, the first other standard
// (none, Mazovia, Latin-2) they all read cleanly in, with a text that shows it.
struct LetterCheck {
    bool clean = true;                      // every text reads as Polish text in the setting
    std::optional<PolishLetters> cleanIn;   // when not: the standard that reads them all cleanly
    QString asRead;                         // when not: the first text that does not, as read
    QString asReadCleanly;                  // that text in cleanIn
};
LetterCheck checkLetters(const QList<QByteArray> &texts, PolishLetters setting);
// The standard's name as the settings show it, with its code page.
QString letterStandardName(PolishLetters standard);
// The question to ask before a DOS file whose check was not clean is read: names the file, the
// setting's standard and the one that reads the file cleanly, or says that none does and that
// letters would be stored as '?'. "Tak" reads by the standard the question names (cleanIn, or the
// setting when none reads cleanly); "Nie" writes nothing.
QString letterQuestion(const QString &fileName, PolishLetters setting, const LetterCheck &check);

} // namespace sys
