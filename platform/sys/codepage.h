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

} // namespace sys
