#include "codepage.h"

#include <QHash>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace sys {

namespace {

constexpr char16_t kUndefined = 0xFFFF;

struct Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
};

// Decodes each byte once through iconv; a byte the code page leaves undefined stays kUndefined.
void fillFromIconv(Table &t, const char *iconvName)
{
    for (int b = 0; b < 256; ++b)
        t.toUnicode[static_cast<std::size_t>(b)] = b < 0x80 ? static_cast<char16_t>(b) : kUndefined;
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        qWarning("Brak konwersji znaków %s w systemie", iconvName);
        return;
    }
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8];
        char *inp = &in;
        char *outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && outLeft == sizeof out - 2) {
            const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(out[0])
                                                     | (static_cast<unsigned char>(out[1]) << 8));
            t.toUnicode[static_cast<std::size_t>(b)] = u;
        }
    }
    iconv_close(cd);
}

void buildReverse(Table &t)
{
    // Lowest byte wins when two bytes decode alike.
    for (int b = 255; b >= 0; --b) {
        const char16_t u = t.toUnicode[static_cast<std::size_t>(b)];
        if (u != kUndefined)
            t.fromUnicode.insert(u, static_cast<char>(b));
    }
}

Table makeTable(CodePage cp)
{
    Table t;
    switch (cp) {
    case CodePage::Windows1250:
        fillFromIconv(t, "CP1250");
        break;
    case CodePage::Latin2:
        fillFromIconv(t, "CP852");
        break;
    case CodePage::Mazovia: {
        fillFromIconv(t, "CP437");
        struct { unsigned char byte; char16_t ch; } const polish[] = {
            {0x86, u'ą'}, {0x8D, u'ć'}, {0x8F, u'Ą'}, {0x90, u'Ę'}, {0x91, u'ę'}, {0x92, u'ł'},
            {0x95, u'Ć'}, {0x98, u'Ś'}, {0x9C, u'Ł'}, {0x9E, u'ś'}, {0xA0, u'Ź'}, {0xA1, u'Ż'},
            {0xA2, u'ó'}, {0xA3, u'Ó'}, {0xA4, u'ń'}, {0xA5, u'Ń'}, {0xA6, u'ź'}, {0xA7, u'ż'},
        };
        for (const auto &p : polish)
            t.toUnicode[p.byte] = p.ch;
        break;
    }
    }
    buildReverse(t);
    return t;
}

const Table &table(CodePage cp)
{
    static const Table cp1250 = makeTable(CodePage::Windows1250);
    static const Table cp852 = makeTable(CodePage::Latin2);
    static const Table mazovia = makeTable(CodePage::Mazovia);
    switch (cp) {
    case CodePage::Latin2:
        return cp852;
    case CodePage::Mazovia:
        return mazovia;
    case CodePage::Windows1250:
        break;
    }
    return cp1250;
}

} // namespace

QByteArray encode(const QString &text, CodePage cp)
{
    const Table &t = table(cp);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one '?'
        const auto it = t.fromUnicode.constFind(u);
        out += it != t.fromUnicode.cend() ? it.value() : '?';
    }
    return out;
}

QString firstCharacterOutside(const QString &text, CodePage cp)
{
    const Table &t = table(cp);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80)
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return text.mid(i, 2);
        if (!t.fromUnicode.contains(u))
            return text.mid(i, 1);
    }
    return {};
}

QString decode(const QByteArray &bytes, CodePage cp)
{
    const Table &t = table(cp);
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const char16_t u = t.toUnicode[static_cast<unsigned char>(c)];
        out += QChar(u == kUndefined ? u'?' : u);
    }
    return out;
}

QByteArray convert(const QByteArray &bytes, CodePage from, CodePage to)
{
    if (from == to)
        return bytes;
    return encode(decode(bytes, from), to);
}

QByteArray toCp1250(const QString &text) { return encode(text, CodePage::Windows1250); }
QString fromCp1250(const QByteArray &bytes) { return decode(bytes, CodePage::Windows1250); }
QByteArray toCp852(const QString &text) { return encode(text, CodePage::Latin2); }
QString fromCp852(const QByteArray &bytes) { return decode(bytes, CodePage::Latin2); }
QByteArray toMazovia(const QString &text) { return encode(text, CodePage::Mazovia); }
QString fromMazovia(const QByteArray &bytes) { return decode(bytes, CodePage::Mazovia); }

namespace {

// The 18 letters with their codes in each standard; None writes the plain letter.
struct PolishLetter {
    char16_t letter;
    unsigned char mazovia;
    unsigned char latin2;
    char plain;
};
constexpr PolishLetter kPolishLetters[] = {
    {u'Ą', 0x8F, 0xA4, 'A'}, {u'Ć', 0x95, 0x8F, 'C'}, {u'Ę', 0x90, 0xA8, 'E'}, {u'Ł', 0x9C, 0x9D, 'L'},
    {u'Ń', 0xA5, 0xE3, 'N'}, {u'Ó', 0xA3, 0xE0, 'O'}, {u'Ś', 0x98, 0x97, 'S'}, {u'Ź', 0xA0, 0x8D, 'X'},
    {u'Ż', 0xA1, 0xBD, 'Z'}, {u'ą', 0x86, 0xA5, 'a'}, {u'ć', 0x8D, 0x86, 'c'}, {u'ę', 0x91, 0xA9, 'e'},
    {u'ł', 0x92, 0x88, 'l'}, {u'ń', 0xA4, 0xE4, 'n'}, {u'ó', 0xA2, 0xA2, 'o'}, {u'ś', 0x9E, 0x98, 's'},
    {u'ź', 0xA6, 0xAB, 'x'}, {u'ż', 0xA7, 0xBE, 'z'},
};

unsigned char dosCode(const PolishLetter &l, PolishLetters standard)
{
    switch (standard) {
    case PolishLetters::Mazovia:
        return l.mazovia;
    case PolishLetters::Latin2:
        return l.latin2;
    case PolishLetters::None:
        break;
    }
    return static_cast<unsigned char>(l.plain);
}

} // namespace

QString fromDosLetters(const QByteArray &bytes, PolishLetters standard)
{
    QString out;
    out.reserve(bytes.size());
    const Table &cp1250 = table(CodePage::Windows1250);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = cp1250.toUnicode[b];
        if (b >= 0x80 && standard != PolishLetters::None) {
            for (const PolishLetter &l : kPolishLetters) {
                if (dosCode(l, standard) == b) {
                    u = l.letter;
                    break;
                }
            }
        }
        out += u == kUndefined ? QChar(u'?') : QChar(u);
    }
    return out;
}

QByteArray toDosLetters(const QString &text, PolishLetters standard)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const PolishLetter *hit = nullptr;
        for (const PolishLetter &l : kPolishLetters)
            if (l.letter == ch.unicode())
                hit = &l;
        out += hit ? QByteArray(1, static_cast<char>(dosCode(*hit, standard))) : encode(QString(ch), CodePage::Windows1250);
    }
    return out;
}

namespace {

bool polishLetter(char16_t u)
{
    for (const PolishLetter &l : kPolishLetters)
        if (l.letter == u)
            return true;
    return false;
}

bool polishSign(char16_t u)
{
    static const char16_t signs[] = {u'§', u'°', u'„', u'”', u'«', u'»', u'–', u'—'};
    for (const char16_t s : signs)
        if (s == u)
            return true;
    return false;
}

QString shown(const QString &text)
{
    const QString t = text.simplified();
    return t.size() > 60 ? t.left(60) + QStringLiteral("…") : t;
}

} // namespace

bool readsAsPolish(const QByteArray &bytes, PolishLetters standard)
{
    const Table &cp1250 = table(CodePage::Windows1250);
    QChar before;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = cp1250.toUnicode[b];
        if (b >= 0x80 && standard != PolishLetters::None)
            for (const PolishLetter &l : kPolishLetters)
                if (dosCode(l, standard) == b)
                    u = l.letter;
        if (u == kUndefined)
            return false;
        if (u >= 0x80 && !polishLetter(u) && !polishSign(u))
            return false;
        const QChar ch(u);
        if (polishLetter(u) && ch.isUpper() && before.isLetter() && before.isLower())
            return false;
        before = ch;
    }
    return true;
}

LetterCheck checkLetters(const QList<QByteArray> &texts, PolishLetters setting)
{
    LetterCheck check;
    const QByteArray *wrong = nullptr;
    for (const QByteArray &t : texts)
        if (!readsAsPolish(t, setting)) {
            wrong = &t;
            break;
        }
    if (!wrong)
        return check;
    check.clean = false;
    check.asRead = shown(fromDosLetters(*wrong, setting));
    // None first: the DOS pages read as Windows-1250 give signs no text holds, while a DOS
    // standard leaves most Windows-1250 letters as they are and would look clean.
    for (const PolishLetters other : {PolishLetters::None, PolishLetters::Mazovia, PolishLetters::Latin2}) {
        if (other == setting)
            continue;
        bool all = true;
        for (const QByteArray &t : texts)
            if (!readsAsPolish(t, other)) {
                all = false;
                break;
            }
        if (all) {
            check.cleanIn = other;
            check.asReadCleanly = shown(fromDosLetters(*wrong, other));
            break;
        }
    }
    return check;
}

QString letterStandardName(PolishLetters standard)
{
    switch (standard) {
    case PolishLetters::Mazovia:
        return QStringLiteral("Mazovia");
    case PolishLetters::Latin2:
        return QStringLiteral("Latin (852)");
    case PolishLetters::None:
        break;
    }
    return QStringLiteral("BRAK (Windows-1250)");
}

QString letterQuestion(const QString &fileName, PolishLetters setting, const LetterCheck &check)
{
    if (check.cleanIn)
        return QStringLiteral("Plik %1 odczytany według ustawień w standardzie polskich liter %2 daje znaki, których nie ma "
                              "w polskim tekście, np. „%3”. W standardzie %4 plik czyta się poprawnie: „%5”.\n"
                              "Czy odczytać plik w standardzie %4? Nie: nic nie zostanie zapisane.")
            .arg(fileName, letterStandardName(setting), check.asRead, letterStandardName(*check.cleanIn), check.asReadCleanly);
    return QStringLiteral("Plik %1 nie czyta się poprawnie w żadnym standardzie polskich liter (Mazovia, Latin (852), BRAK): "
                          "według ustawień, w standardzie %2, daje znaki, których nie ma w polskim tekście, np. „%3”; litery, "
                          "których nie można odczytać, zostaną zapisane jako „?”.\n"
                          "Czy mimo to odczytać plik w standardzie %2? Nie: nic nie zostanie zapisane.")
        .arg(fileName, letterStandardName(setting), check.asRead);
}

} // namespace sys
