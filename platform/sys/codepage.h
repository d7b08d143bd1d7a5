#pragma once
// Single-byte code pages of the files the programs exchange: Windows-1250 (log, exports,
// bank files) and the DOS edition's Latin-2 (852) and Mazovia. A character a code page lacks
// becomes '?', both ways.

#include <QByteArray>
#include <QString>

namespace sys {

enum class CodePage {
    Windows1250,
    Latin2,  // DOS code page 852
    Mazovia, // Polish DOS code page: 437 with Polish letters in 18 places
};

QByteArray encode(const QString &text, CodePage cp);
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

} // namespace sys
