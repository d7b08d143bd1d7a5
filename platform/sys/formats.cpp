/*
 * Writes dates, times and numbers by mask strings, reads typed dates and amounts back, and picks
 * Polish plural forms. Date output ends in appendFormatted(), which walks the mask and calls
 * itself for letters that stand for a whole format. Numbers arrive as digit strings;
 * formatDigits() chooses the mask section and rounds, and applySection() lays the digits out. The
 * short date format is shared state behind a mutex: it gives the default layout, the separator and
 * the field order parseDate() expects, so changing it affects both output and input.
 */
#include "formats.h"
#include "digits_p.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace sys {

namespace {

// Polish names, fixed: the program's texts never follow the operating system's locale.
const char *const kShortDayNames[] = {"N", "Pn", "Wt", "Śr", "Cz", "Pt", "So"};
// Sunday comes first because the index is dayOfWeek() % 7, which turns Qt's 7 for Sunday into 0.
const char *const kLongDayNames[] = {"niedziela", "poniedziałek", "wtorek", "środa",
                                     "czwartek", "piątek", "sobota"};
const char *const kShortMonthNames[] = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                        "lip", "sie", "wrz", "paź", "lis", "gru"};
const char *const kLongMonthNames[] = {"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec",
                                       "lipiec", "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

const QString kLongTimeFormat = QStringLiteral("hh:nn:ss");
const QString kShortTimeFormat = QStringLiteral("hh:nn");
const QString kLongDateFormat = QStringLiteral("d mmmm yyyy");

// Guards g_shortDateFormat. It is not recursive, so shortDateFormat() must not be called while it
// is held; callers get a copy and format without the lock.
QMutex g_mutex;
QString g_shortDateFormat = QStringLiteral("dd/mm/yyyy");

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

char upperAscii(QChar c)
{
    const char16_t u = c.unicode();
    return static_cast<char>(u >= 'a' && u <= 'z' ? u - 32 : u);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

QString pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// The first non-letter, non-quote character of a date format outside quotes.
QChar separatorOf(const QString &format)
{
    // "dd.mm.yyyy" gives '.'. Spaces are passed over, and a format without a separator, such as
    // "ddmmyyyy", falls back to '/'.
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (!isAsciiLetter(c) && !c.isSpace())
            return c;
    }
    return QLatin1Char('/');
}

bool startsWithCi(const QString &s, int at, const char *token)
{
    return s.mid(at).startsWith(QLatin1String(token), Qt::CaseInsensitive);
}

// Whether the format holds an am/pm marker outside quotes (then h counts 1..12).
bool uses12HourClock(const QString &format)
{
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the format plain text, so no marker can follow.
            if (end < 0)
                return false;
            i = end;
        } else if (startsWithCi(format, i, "am/pm") || startsWithCi(format, i, "a/p")
                   || startsWithCi(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Declared ahead because it and appendShortDate() call each other.
void appendFormatted(QString &out, const QString &format, const QDate &date, const QTime &time,
                     QChar dateSep, int depth);

void appendShortDate(QString &out, const QDate &date, const QTime &time, QChar dateSep, int depth)
{
    // The format is read anew, but the separator is handed down from the outermost call, so nested
    // formats use the same one.
    appendFormatted(out, shortDateFormat(), date, time, dateSep, depth + 1);
}

void appendFormatted(QString &out, const QString &format, const QDate &date, const QTime &time,
                     QChar dateSep, int depth)
{
    // The outermost call has depth 0. If the short format is itself "c", depths 1 and 2 still run
    // and depth 3 returns at once.
    if (depth > 2) // a short date format naming itself ("c", "ddddd") must not recurse for ever
        return;
    const bool twelveHour = uses12HourClock(format);
    // The last letter group, kept across separators: in "hh:mm" the colon leaves it at 'H', which
    // marks the mm as minutes.
    char lastToken = ' ';
    int i = 0;
    const int n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (isQuote(c)) {
            int end = format.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the format as text, and i then passes n and ends
            // the loop.
            if (end < 0)
                end = n;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            // A slash stands for the session's separator: with "dd.mm.yyyy" set, "yyyy/mm" gives
            // "2024.03".
            out += dateSep;
            ++i;
            continue;
        }
        if (!isAsciiLetter(c)) {
            out += c; // ':' included: the time separator is always ':'
            ++i;
            continue;
        }
        char token = upperAscii(c);
        // am/pm markers first: they start with 'a', which is no specifier of its own.
        if (token == 'A') {
            // Judged by the 24-hour value, so midnight is am and noon is pm. The first letter of
            // the marker decides the case, except for "ampm", which gives capitals.
            const int hour = time.hour();
            if (startsWithCi(format, i, "am/pm")) {
                const bool upper = format[i].isUpper();
                out += hour < 12 ? (upper ? QStringLiteral("AM") : QStringLiteral("am"))
                                 : (upper ? QStringLiteral("PM") : QStringLiteral("pm"));
                i += 5;
            } else if (startsWithCi(format, i, "a/p")) {
                const bool upper = format[i].isUpper();
                out += hour < 12 ? (upper ? QStringLiteral("A") : QStringLiteral("a"))
                                 : (upper ? QStringLiteral("P") : QStringLiteral("p"));
                i += 3;
            } else if (startsWithCi(format, i, "ampm")) {
                out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                i += 4;
            } else {
                // An 'a' that opens no marker is copied as text.
                out += c;
                ++i;
            }
            lastToken = 'A';
            continue;
        }
        int count = 1;
        while (i + count < n && upperAscii(format[i + count]) == token)
            ++count;
        // In "dd/mm/yyyy hh:mm" the first mm follows D and precedes Y, so it is the month; the
        // second follows H and becomes minutes. Three or more letters ask for a month name and are
        // left alone.
        if (token == 'M' && count <= 2) {
            // Minutes right after an hour, or right before seconds ("hh:mm", "mm:ss").
            if (lastToken == 'H') {
                token = 'N';
            } else {
                // Looks past separators to the next letter. A quote stops the search, so the mm in
                // "mm' min 'ss" stays a month.
                int j = i + count;
                while (j < n && !isAsciiLetter(format[j]) && !isQuote(format[j]))
                    ++j;
                if (j < n && upperAscii(format[j]) == 'S')
                    token = 'N';
            }
        }
        switch (token) {
        case 'D':
            // One or two letters give the number, three or four the name, five the session's short
            // date, and more the long date.
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += pad(date.day(), 2);
            else if (count == 3)
                out += QString::fromUtf8(kShortDayNames[date.dayOfWeek() % 7]);
            else if (count == 4)
                out += QString::fromUtf8(kLongDayNames[date.dayOfWeek() % 7]);
            else if (count == 5)
                appendShortDate(out, date, time, dateSep, depth);
            else
                appendFormatted(out, kLongDateFormat, date, time, dateSep, depth + 1);
            break;
        case 'M':
            if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += pad(date.month(), 2);
            else if (count == 3)
                out += QString::fromUtf8(kShortMonthNames[date.month() - 1]);
            else
                out += QString::fromUtf8(kLongMonthNames[date.month() - 1]);
            break;
        case 'Y':
            // The year 2024 is "24" for one or two letters and "2024" from three on.
            out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case 'H': {
            int hour = time.hour();
            // The remainder turns 13 into 1 but also 12 and 0 into 0, which a 12-hour clock shows
            // as 12.
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += count == 1 ? QString::number(hour) : pad(hour, 2);
            break;
        }
        case 'N':
            out += count == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            break;
        case 'S':
            out += count == 1 ? QString::number(time.second()) : pad(time.second(), 2);
            break;
        case 'Z':
            // Seven milliseconds are "7" for "z" and "007" for "zzz".
            out += count <= 2 ? QString::number(time.msec()) : pad(time.msec(), 3);
            break;
        case 'T':
            appendFormatted(out, count == 1 ? kShortTimeFormat : kLongTimeFormat, date, time, dateSep, depth + 1);
            break;
        case 'C':
            appendShortDate(out, date, time, dateSep, depth);
            // Midnight counts as "no time given", so a plain date is written without 00:00:00.
            if (time != QTime(0, 0)) {
                out += QLatin1Char(' ');
                appendFormatted(out, kLongTimeFormat, date, time, dateSep, depth + 1);
            }
            break;
        default:
            // Letters with no meaning here are copied, the whole run at once.
            out += format.mid(i, count);
            break;
        }
        lastToken = token;
        i += count;
    }
}

QString formatParts(const QString &format, const QDate &date, const QTime &time)
{
    // Has to come first: an invalid date has month 0, and the month tables are read at month - 1.
    if (!date.isValid())
        return {};
    const QTime t = time.isValid() ? time : QTime(0, 0);
    QString out;
    // An empty format means "c": the short date, with the time unless it is midnight.
    appendFormatted(out, format.isEmpty() ? QStringLiteral("c") : format, date, t, dateSeparator(), 0);
    return out;
}

// Day, month and year positions of a date format: "dd/mm/yyyy" gives "DMY".
QString fieldOrder(const QString &format)
{
    // A letter counts at its first place only, so "yyyy-mm-dd" gives "YMD". Missing letters are
    // added at the end, "mm/yyyy" giving "MYD", so parseDate() has three fields to walk.
    QString order;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        const QChar u = QLatin1Char(upperAscii(c));
        if ((u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y')) && !order.contains(u))
            order += u;
    }
    for (const char f : {'D', 'M', 'Y'})
        if (!order.contains(QLatin1Char(f)))
            order += QLatin1Char(f);
    return order;
}

// Accepts the digits 0 to 9 only, so a sign fails. The length is checked before the loop, and with
// the 2 to 4 digits the callers allow, the int cannot overflow. digitCount includes leading zeros:
// "05" counts 2.
std::optional<int> parseNumberPart(const QString &part, int maxDigits, int *digitCount = nullptr)
{
    const QString p = part.trimmed();
    if (p.isEmpty() || p.size() > maxDigits)
        return std::nullopt;
    int v = 0;
    for (const QChar c : p) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (digitCount)
        *digitCount = static_cast<int>(p.size());
    return v;
}

// Takes "8:05", "8:05:30" or "8:05:30.250". The ranges are left to QTime, which refuses "24:00"
// and "8:60".
std::optional<QTime> parseTimeText(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto h = parseNumberPart(parts[0], 2);
    const auto m = parseNumberPart(parts[1], 2);
    int sec = 0, ms = 0;
    if (parts.size() == 3) {
        const QStringList secParts = parts[2].split(QLatin1Char('.'));
        if (secParts.size() > 2)
            return std::nullopt;
        const auto s = parseNumberPart(secParts[0], 2);
        if (!s)
            return std::nullopt;
        sec = *s;
        if (secParts.size() == 2) {
            const auto z = parseNumberPart(secParts[1], 3);
            if (!z)
                return std::nullopt;
            ms = *z;
        }
    }
    if (!h || !m)
        return std::nullopt;
    const QTime t(*h, *m, sec, ms);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// ---- number masks ----

enum class TokKind { Zero, Hash, Point, Literal };

// A digit place or the decimal point is one token with empty text; only a Literal carries text.
struct Tok {
    TokKind kind;
    QString text; // literal text
};

// One part of a mask between semicolons. The comma is a flag and not a token, because its exact
// place before the point does not matter.
struct Section {
    std::vector<Tok> toks;
    bool thousands = false; // ',' before the decimal point
};

std::vector<QString> splitSections(const QString &mask)
{
    // Begins with one section, so even an empty mask yields one and formatDigits() may read
    // sections[0]. Quotes are copied along for parseSection() to strip, and a semicolon inside
    // them does not split.
    std::vector<QString> sections(1);
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (isQuote(c)) {
            int end = mask.indexOf(c, i + 1);
            if (end < 0)
                end = static_cast<int>(mask.size()) - 1;
            sections.back() += mask.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

Section parseSection(const QString &text)
{
    Section s;
    bool seenPoint = false;
    // Neighbouring texts are joined, so two literals have a digit place or the point between them.
    // applySection() relies on this when it measures the size of a group.
    auto literal = [&](const QString &t) {
        if (!s.toks.empty() && s.toks.back().kind == TokKind::Literal)
            s.toks.back().text += t;
        else
            s.toks.push_back({TokKind::Literal, t});
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isQuote(c)) {
            int end = text.indexOf(c, i + 1);
            if (end < 0)
                end = static_cast<int>(text.size());
            literal(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0')) {
            s.toks.push_back({TokKind::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            s.toks.push_back({TokKind::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            // Only the first point counts; later ones are dropped, as is a comma after the point.
            if (!seenPoint)
                s.toks.push_back({TokKind::Point, {}});
            seenPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!seenPoint)
                s.thousands = true;
        } else {
            literal(QString(c));
        }
    }
    return s;
}

// Both '0' and '#' count, so "0.0#" has 2 places. The callers round to this number before laying
// out the digits.
int fractionPlaces(const Section &s)
{
    int n = 0;
    bool afterPoint = false;
    for (const Tok &t : s.toks) {
        if (t.kind == TokKind::Point)
            afterPoint = true;
        else if (afterPoint && (t.kind == TokKind::Zero || t.kind == TokKind::Hash))
            ++n;
    }
    return n;
}

// Tells a section with digit places or a point from one of mere text, which gets no minus.
bool hasPlaceholders(const Section &s)
{
    for (const Tok &t : s.toks)
        if (t.kind != TokKind::Literal)
            return true;
    return false;
}

// Expects digits already rounded to the section's places; an empty intPart stands for zero. The
// sign comes from writeMinus alone, not from digits.negative.
QString applySection(const Section &s, detail::DigitText digits, bool writeMinus, bool commaDecimal)
{
    QString prefix, suffix;
    int first = -1, last = -1, point = -1;
    for (int i = 0; i < static_cast<int>(s.toks.size()); ++i) {
        if (s.toks[static_cast<std::size_t>(i)].kind != TokKind::Literal) {
            if (first < 0)
                first = i;
            last = i;
        }
        if (s.toks[static_cast<std::size_t>(i)].kind == TokKind::Point && point < 0)
            point = i;
    }
    if (first < 0) { // no placeholders: the section is its text
        QString out;
        for (const Tok &t : s.toks)
            out += t.text;
        return out;
    }
    // Text outside the first and last place is written whatever the digits are; text between
    // places depends on how many digits there are.
    for (int i = 0; i < first; ++i)
        prefix += s.toks[static_cast<std::size_t>(i)].text;
    for (int i = last + 1; i < static_cast<int>(s.toks.size()); ++i)
        suffix += s.toks[static_cast<std::size_t>(i)].text;
    const int intEnd = point >= 0 ? point : last + 1;

    // Whole part: placeholders counted from the right; a literal between placeholders
    // is written only when the digits reach past it.
    struct Sep { int pos; QString text; };
    // pos is the number of digit places to the right of the text: the space in "### ##0" has pos
    // 3. Walking from the right leaves the leftmost text last in the list.
    std::vector<Sep> seps;
    int placeholders = 0;
    int firstZeroFromRight = -1; // placeholders at and right of the leftmost '0'
    for (int i = intEnd - 1; i >= first; --i) {
        const Tok &t = s.toks[static_cast<std::size_t>(i)];
        if (t.kind == TokKind::Literal) {
            seps.push_back({placeholders, t.text});
        } else {
            ++placeholders;
            if (t.kind == TokKind::Zero)
                firstZeroFromRight = placeholders;
        }
    }
    std::string intDigits = digits.intPart;
    // Zeros are filled in only up to the leftmost '0': 5 becomes "05" in "#00".
    const int minInt = firstZeroFromRight > 0 ? firstZeroFromRight : 0;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');
    const int nInt = static_cast<int>(intDigits.size());

    // Text between the whole-number places sets the grouping and makes the comma flag irrelevant;
    // the flag is used only when there is no such text.
    if (!seps.empty()) {
        // Digits beyond the mask keep its leftmost grouping going.
        const Sep leftmost = seps.back();
        // In "### ##0" the only space is at 3, so the group is 3 - 0 = 3. For 1234567, with 7
        // digits, another space is added at 6, which gives "1 234 567".
        const int next = seps.size() > 1 ? seps[seps.size() - 2].pos : 0;
        const int group = leftmost.pos - next > 0 ? leftmost.pos - next : leftmost.pos;
        // The group is 0 when the only text stands right before the point, as in "0' '.00"; the
        // loop would then never advance.
        if (group > 0)
            for (int p = leftmost.pos + group; p < nInt; p += group)
                seps.push_back({p, leftmost.text});
    } else if (s.thousands) {
        const QString sep = commaDecimal ? QStringLiteral(" ") : QStringLiteral(",");
        // With 7 digits the separators fall at 3 and 6; a number of 3 digits gets none.
        for (int p = 3; p < nInt; p += 3)
            seps.push_back({p, sep});
    }

    QString whole;
    // Builds the number from its last digit leftwards. A separator goes in just before the digit
    // at its position, so one the digits do not reach is left out: 123 in "### ##0" is "123".
    for (int p = 0; p < nInt; ++p) {
        for (const Sep &sp : seps)
            if (sp.pos == p)
                whole.prepend(sp.text);
        whole.prepend(QLatin1Char(intDigits[static_cast<std::size_t>(nInt - 1 - p)]));
    }

    // Fraction: '0' places always written, '#' places only up to the last non-zero digit.
    std::string frac = digits.fracPart;
    int minFrac = 0, idx = 0;
    if (point >= 0)
        for (int i = point + 1; i <= last; ++i) {
            const Tok &t = s.toks[static_cast<std::size_t>(i)];
            if (t.kind == TokKind::Zero || t.kind == TokKind::Hash) {
                ++idx;
                if (t.kind == TokKind::Zero)
                    minFrac = idx;
            }
        }
    // Trims only, down to the rightmost '0' place: with "0.0#", 2.50 ends in one decimal, 5, and
    // 2.00 keeps one 0. Zeros that the mask requires must already be in fracPart.
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0')
        frac.pop_back();
    QString fraction;
    // When no decimals are left, the decimal sign goes too: "0.##" writes 5 as "5".
    if (!frac.empty() && point >= 0) {
        fraction += commaDecimal ? QLatin1Char(',') : QLatin1Char('.');
        int j = 0;
        for (int i = point + 1; i <= last; ++i) {
            const Tok &t = s.toks[static_cast<std::size_t>(i)];
            if (t.kind == TokKind::Literal) {
                // Text between decimal places appears only if another digit follows it.
                if (j < static_cast<int>(frac.size()))
                    fraction += t.text;
            } else if (j < static_cast<int>(frac.size())) {
                fraction += QLatin1Char(frac[static_cast<std::size_t>(j++)]);
            } else {
                ++j;
            }
        }
    }
    // The minus stands next to the digits, after the leading text: -5 in "'zł '0.00" gives "zł
    // -5,00" with a decimal comma.
    QString out = prefix;
    if (writeMinus)
        out += QLatin1Char('-');
    out += whole;
    out += fraction;
    out += suffix;
    return out;
}

// Serves the empty mask: no grouping and no rounding, only trailing zeros dropped, so 12.50 gives
// "12,5" with a decimal comma.
QString generalFormat(const detail::DigitText &d, bool commaDecimal)
{
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    out += d.intPart.empty() ? QStringLiteral("0") : QString::fromStdString(d.intPart);
    std::string frac = d.fracPart;
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty()) {
        out += commaDecimal ? QLatin1Char(',') : QLatin1Char('.');
        out += QString::fromStdString(frac);
    }
    return out;
}

QString formatDigits(const QString &mask, const detail::DigitText &value, bool commaDecimal)
{
    if (mask.isEmpty())
        return generalFormat(value, commaDecimal);
    const std::vector<QString> texts = splitSections(mask);
    std::vector<Section> sections;
    for (const QString &t : texts)
        sections.push_back(parseSection(t));
    // The value's sign and zero-ness after rounding to the positive section's places.
    detail::DigitText rounded = value;
    detail::roundDigits(rounded, fractionPlaces(sections[0]));
    // Judged after rounding, so that -0.004 with "0.00;(0.00);'brak'" counts as zero and is
    // written "brak", not as a negative amount.
    const bool isZero = rounded.intPart.empty() && rounded.fracPart.find_first_not_of('0') == std::string::npos;
    std::size_t index = 0;
    // An empty section counts as missing: "0.00;;'brak'" writes -5 through the first section, with
    // a minus.
    if (isZero && sections.size() > 2 && !texts[2].isEmpty())
        index = 2;
    else if (!isZero && rounded.negative && sections.size() > 1 && !texts[1].isEmpty())
        index = 1;
    const Section &section = sections[index];
    // Starts again from the unrounded value: the chosen section may have more places than the
    // first, whose rounding would have lost digits.
    detail::DigitText d = value;
    detail::roundDigits(d, fractionPlaces(section));
    // Only the first section gets an automatic minus. A negative section has to show the sign
    // itself, as "0.00;(0.00)" does by writing -5 in brackets.
    const bool minus = index == 0 && d.negative && hasPlaceholders(section);
    d.negative = false;
    return applySection(section, d, minus, commaDecimal);
}

} // namespace

QString shortDateFormat()
{
    QMutexLocker lock(&g_mutex);
    return g_shortDateFormat;
}

void setShortDateFormat(const QString &format)
{
    QMutexLocker lock(&g_mutex);
    // An empty format restores the default. Stored as it is, it would make dates come out blank,
    // since the "c" it stands for leads back to this same format.
    g_shortDateFormat = format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format;
}

QChar dateSeparator()
{
    return separatorOf(shortDateFormat());
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return formatParts(format, value.date(), value.time());
}

QString formatDate(const QString &format, const QDate &value)
{
    return formatParts(format, value, QTime(0, 0));
}

QString formatTime(const QString &format, const QTime &value)
{
    if (!value.isValid())
        return {};
    // The day of a time-only value, as a date-time holding only a time has it.
    return formatParts(format, QDate(1899, 12, 30), value);
}

std::optional<QDate> parseDate(const QString &text, const QString &format)
{
    const QString fmt = format.isEmpty() ? shortDateFormat() : format;
    const QString order = fieldOrder(fmt);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The separators of the given format and of the session are both accepted beside '/', '-' and
    // '.', so the typed text need not match the format exactly.
    const QChar ownSep = separatorOf(fmt);
    const QChar sessionSep = dateSeparator();
    QStringList parts;
    QString current;
    for (const QChar c : t) {
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == ownSep || c == sessionSep) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    int day = 0, month = 0, year = QDate::currentDate().year();
    int k = 0;
    for (const QChar f : order) {
        // k stays where it is, so the two parts go to day and month in the format's order: "3-5"
        // is 5 March under "yyyy-mm-dd".
        if (f == QLatin1Char('Y') && parts.size() == 2)
            continue; // day and month only: this year
        const QString &part = parts[k++];
        if (f == QLatin1Char('Y')) {
            int digits = 0;
            const auto y = parseNumberPart(part, 4, &digits);
            // Three digits are a slip (a rate, "3,9876", typed into a date), not a year 876.
            if (!y || digits == 3)
                return std::nullopt;
            // Up to two digits are placed in a century: 49 is 2049 and 50 is 1950. Four digits are
            // taken as typed.
            year = digits <= 2 ? (*y >= 50 ? 1900 + *y : 2000 + *y) : *y;
        } else {
            const auto v = parseNumberPart(part, 2);
            if (!v)
                return std::nullopt;
            (f == QLatin1Char('D') ? day : month) = *v;
        }
    }
    const QDate d(year, month, day);
    // QDate refuses days the month does not have, such as 30 February.
    if (!d.isValid() || year < 1)
        return std::nullopt;
    return d;
}

QString dateToStr(const QDate &d)
{
    if (!d.isValid())
        return {};
    return formatDate(shortDateFormat(), d);
}

QString dateTimeToStr(const QDateTime &value)
{
    return formatDateTime(QStringLiteral("c"), value);
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const auto d = parseDate(t);
        if (!d)
            return std::nullopt;
        // Midnight matches dateTimeToStr(), which leaves the time out at midnight.
        return QDateTime(*d, QTime(0, 0));
    }
    // The time starts after the last space before the first colon: "5.03.2024 12:30" splits into
    // "5.03.2024" and "12:30". Without such a space the text is a time alone and gets the day
    // formatTime() uses.
    const int space = t.lastIndexOf(QLatin1Char(' '), colon);
    const auto time = parseTimeText(t.mid(space + 1));
    if (!time)
        return std::nullopt;
    if (space < 0)
        return QDateTime(QDate(1899, 12, 30), *time);
    const auto d = parseDate(t.left(space));
    if (!d)
        return std::nullopt;
    return QDateTime(*d, *time);
}

QString formatNumber(const QString &mask, const Decimal &value, bool commaDecimal)
{
    return formatDigits(mask, detail::digitsOf(value), commaDecimal);
}

QString formatNumber(const QString &mask, double value, bool commaDecimal)
{
    // NaN and the infinities have no digits to lay out, so they are answered before digitsOf() is
    // asked.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return formatDigits(mask, detail::digitsOf(value), commaDecimal);
}

QString formatDecimal(const Decimal &value, int decimals)
{
    // A negative count means the value's own scale. Two decimals give the mask "### ##0.00", whose
    // '0' places keep trailing zeros; with none the point is left out.
    const int n = decimals < 0 ? value.scale() : decimals;
    // The mask's leftmost group repeats for digits beyond it, so one group stands for any size.
    QString mask = QStringLiteral("### ##0");
    if (n > 0)
        mask += QLatin1Char('.') + QString(n, QLatin1Char('0'));
    return formatNumber(mask, value);
}

QString pluralForm(qint64 n, const QString &one, const QString &few, const QString &many)
{
    // Negated as unsigned, because the smallest qint64 has no positive counterpart and -n would
    // overflow.
    const quint64 a = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    if (a == 1)
        return one;
    const quint64 units = a % 10, tens = a % 100;
    // The last digit decides, except in 12 to 14: 2, 24 and 102 take few, while 0, 5, 12, 21 and
    // 113 take many.
    return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
}

QString countOf(qint64 n, const QString &one, const QString &few, const QString &many)
{
    return QString::number(n) + QLatin1Char(' ') + pluralForm(n, one, few, many);
}

std::optional<Decimal> parseAmount(const QString &text, int scale)
{
    const auto d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    // A value that rescaled() rejects by throwing is reported like unreadable text, so the caller
    // has one failure to handle.
    try {
        return d->rescaled(scale);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace sys
