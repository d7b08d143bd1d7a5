#include "columnstream.h"

#include <sys/codepage.h>

#include <QtEndian>
#include <cstring>

namespace ui {

namespace {

enum ValueType : quint8 {
    vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6,
    vaIdent = 7, vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13,
    vaCollection = 14, vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19,
    vaUTF8String = 20, vaDouble = 21,
};

const char kSignature[] = "TPF0";
const char kWrapperClass[] = "TColumnsWrapper";
const char kColumnsProperty[] = "Columns";

struct Charset {
    int value;
    const char *ident;
};
constexpr Charset kCharsets[] = {
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"}, {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

struct Ident {
    int value;
    const char *ident;
};
constexpr Ident kAlignments[] = {{Qt::AlignLeft, "taLeftJustify"}, {Qt::AlignRight, "taRightJustify"},
                                 {Qt::AlignHCenter, "taCenter"}};
constexpr Ident kButtonStyles[] = {{int(ButtonStyle::Auto), "cbsAuto"}, {int(ButtonStyle::Ellipsis), "cbsEllipsis"},
                                   {int(ButtonStyle::None), "cbsNone"}};
constexpr Ident kPitches[] = {{0, "fpDefault"}, {1, "fpVariable"}, {2, "fpFixed"}};
constexpr Ident kStyles[] = {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"},
                             {fsStrikeOut, "fsStrikeOut"}};

template <std::size_t N>
std::optional<int> fromIdent(const Ident (&table)[N], const QString &s)
{
    for (const Ident &i : table)
        if (s.compare(QLatin1String(i.ident), Qt::CaseInsensitive) == 0)
            return i.value;
    return std::nullopt;
}

template <std::size_t N>
const char *toIdent(const Ident (&table)[N], int v)
{
    for (const Ident &i : table)
        if (i.value == v)
            return i.ident;
    return table[0].ident;
}

int horizontal(Qt::Alignment a)
{
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        return Qt::AlignRight;
    if (h & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// --- writing --------------------------------------------------------------------------

class Writer {
public:
    QByteArray out;

    void raw(const char *s, int n) { out.append(s, n); }
    void byte(quint8 b) { out.append(char(b)); }
    void shortString(const QByteArray &s)
    {
        byte(quint8(s.size()));
        out.append(s);
    }
    void name(const char *n) { shortString(QByteArray(n)); }

    void integer(qint64 v)
    {
        if (v >= -128 && v <= 127) {
            byte(vaInt8);
            byte(quint8(qint8(v)));
        } else if (v >= -32768 && v <= 32767) {
            byte(vaInt16);
            char b[2];
            qToLittleEndian(qint16(v), b);
            raw(b, 2);
        } else {
            byte(vaInt32);
            char b[4];
            qToLittleEndian(qint32(v), b);
            raw(b, 4);
        }
    }
    void int32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        raw(b, 4);
    }
    void string(const QString &s)
    {
        const QByteArray ansi = sys::toCp1250(s);
        if (sys::fromCp1250(ansi) == s) {
            if (ansi.size() <= 255) {
                byte(vaString);
                shortString(ansi);
            } else {
                byte(vaLString);
                int32(qint32(ansi.size()));
                out.append(ansi);
            }
            return;
        }
        byte(vaWString);
        int32(qint32(s.size()));
        for (QChar c : s) {
            char b[2];
            qToLittleEndian(quint16(c.unicode()), b);
            raw(b, 2);
        }
    }
    void ident(const QByteArray &s)
    {
        byte(vaIdent);
        shortString(s);
    }
    void boolean(bool b) { byte(b ? vaTrue : vaFalse); }
    void color(WinColor c)
    {
        const QString id = colorIdent(c);
        if (id.isEmpty())
            integer(c);
        else
            ident(id.toLatin1());
    }

    void font(const QByteArray &prefix, const GridFont &f)
    {
        name((prefix + "Charset").constData());
        bool named = false;
        for (const Charset &cs : kCharsets)
            if (cs.value == f.charset) {
                ident(cs.ident);
                named = true;
            }
        if (!named)
            integer(f.charset);
        name((prefix + "Color").constData());
        color(f.color);
        name((prefix + "Height").constData());
        integer(f.height);
        name((prefix + "Name").constData());
        string(f.name);
        if (f.pitch != 0) {
            name((prefix + "Pitch").constData());
            ident(toIdent(kPitches, f.pitch));
        }
        name((prefix + "Style").constData());
        byte(vaSet);
        for (const Ident &s : kStyles)
            if (f.style & s.value)
                name(s.ident);
        byte(0);
    }
};

void writeColumn(Writer &w, const GridColumn &c)
{
    w.byte(vaList);
    if (c.alignment) {
        w.name("Alignment");
        w.ident(toIdent(kAlignments, horizontal(*c.alignment)));
    }
    if (c.buttonStyle != ButtonStyle::Auto) {
        w.name("ButtonStyle");
        w.ident(toIdent(kButtonStyles, int(c.buttonStyle)));
    }
    if (c.color) {
        w.name("Color");
        w.color(*c.color);
    }
    if (c.dropDownRows != 7) {
        w.name("DropDownRows");
        w.integer(c.dropDownRows);
    }
    if (!c.expanded) {
        w.name("Expanded");
        w.boolean(false);
    }
    if (!c.fieldName.isEmpty()) {
        w.name("FieldName");
        w.string(c.fieldName);
    }
    if (c.font)
        w.font("Font.", *c.font);
    if (!c.imeMode.isEmpty() && c.imeMode.compare(QLatin1String("imDontCare"), Qt::CaseInsensitive) != 0) {
        w.name("ImeMode");
        w.ident(c.imeMode.toLatin1());
    }
    if (!c.imeName.isEmpty()) {
        w.name("ImeName");
        w.string(c.imeName);
    }
    if (!c.pickList.isEmpty()) {
        w.name("PickList.Strings");
        w.byte(vaList);
        for (const QString &s : c.pickList)
            w.string(s);
        w.byte(vaNull);
    }
    if (!c.popupMenu.isEmpty()) {
        w.name("PopupMenu");
        w.ident(c.popupMenu.toLatin1());
    }
    if (c.readOnly) {
        w.name("ReadOnly");
        w.boolean(*c.readOnly);
    }
    if (c.titleAlignment) {
        w.name("Title.Alignment");
        w.ident(toIdent(kAlignments, horizontal(*c.titleAlignment)));
    }
    if (!c.title.isEmpty()) {
        w.name("Title.Caption");
        w.string(c.title);
    }
    if (c.titleColor) {
        w.name("Title.Color");
        w.color(*c.titleColor);
    }
    if (c.titleFont)
        w.font("Title.Font.", *c.titleFont);
    w.name("Width");
    w.integer(c.width);
    if (!c.visible) {
        w.name("Visible");
        w.boolean(false);
    }
    w.byte(vaNull);
}

// --- reading --------------------------------------------------------------------------

struct Value {
    quint8 type = vaNull;
    qint64 integer = 0;
    QString text;      // strings and identifiers
    QStringList items; // lists of strings and sets
};

class Reader {
public:
    explicit Reader(const QByteArray &b) : m_b(b) {}

    bool failed() const { return m_failed; }
    int remaining() const { return int(m_b.size()) - m_pos; }

    bool fail()
    {
        m_failed = true;
        return false;
    }

    bool peek(quint8 &b)
    {
        if (m_failed || m_pos >= m_b.size())
            return fail();
        b = quint8(m_b[m_pos]);
        return true;
    }
    bool byte(quint8 &b)
    {
        if (!peek(b))
            return false;
        ++m_pos;
        return true;
    }
    bool bytes(int n, QByteArray *into = nullptr)
    {
        if (m_failed || n < 0 || n > remaining())
            return fail();
        if (into)
            *into = m_b.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    bool expect(const char *s, int n)
    {
        QByteArray got;
        return bytes(n, &got) && (std::memcmp(got.constData(), s, std::size_t(n)) == 0 || fail());
    }
    bool shortString(QByteArray &s)
    {
        quint8 n = 0;
        return byte(n) && bytes(n, &s);
    }
    bool int32(qint32 &v)
    {
        QByteArray b;
        if (!bytes(4, &b))
            return false;
        v = qFromLittleEndian<qint32>(b.constData());
        return true;
    }

    bool value(Value &v, int depth = 0)
    {
        quint8 t = 0;
        if (!byte(t))
            return false;
        v = Value{};
        v.type = t;
        QByteArray b;
        switch (t) {
        case vaInt8:
            if (!bytes(1, &b))
                return false;
            v.integer = qint8(b[0]);
            return true;
        case vaInt16:
            if (!bytes(2, &b))
                return false;
            v.integer = qFromLittleEndian<qint16>(b.constData());
            return true;
        case vaInt32:
            if (!bytes(4, &b))
                return false;
            v.integer = qFromLittleEndian<qint32>(b.constData());
            return true;
        case vaInt64:
            if (!bytes(8, &b))
                return false;
            v.integer = qFromLittleEndian<qint64>(b.constData());
            return true;
        case vaExtended:
            return bytes(10);
        case vaSingle:
            return bytes(4);
        case vaCurrency:
        case vaDate:
        case vaDouble:
            return bytes(8);
        case vaString:
            if (!shortString(b))
                return false;
            v.text = sys::fromCp1250(b);
            return true;
        case vaLString:
        case vaUTF8String: {
            qint32 n = 0;
            if (!int32(n) || !bytes(n, &b))
                return false;
            v.text = t == vaLString ? sys::fromCp1250(b) : QString::fromUtf8(b);
            return true;
        }
        case vaWString: {
            qint32 n = 0;
            if (!int32(n) || n < 0 || n > remaining() / 2 || !bytes(n * 2, &b))
                return fail();
            v.text.resize(n);
            for (int i = 0; i < n; ++i)
                v.text[i] = QChar(qFromLittleEndian<quint16>(b.constData() + 2 * i));
            return true;
        }
        case vaIdent:
            if (!shortString(b))
                return false;
            v.text = QString::fromLatin1(b);
            return true;
        case vaFalse:
        case vaTrue:
        case vaNil:
            return true;
        case vaBinary: {
            qint32 n = 0;
            return int32(n) && bytes(n);
        }
        case vaSet:
            for (;;) {
                if (!shortString(b))
                    return false;
                if (b.isEmpty())
                    return true;
                v.items << QString::fromLatin1(b);
            }
        case vaList:
            if (depth > 8)
                return fail();
            for (;;) {
                quint8 next = 0;
                if (!peek(next))
                    return false;
                if (next == vaNull) {
                    ++m_pos;
                    return true;
                }
                Value item;
                if (!value(item, depth + 1))
                    return false;
                v.items << item.text;
            }
        case vaCollection:
            if (depth > 8)
                return fail();
            return skipCollection(depth + 1);
        default:
            return fail();
        }
    }

    bool skipCollection(int depth)
    {
        for (;;) {
            quint8 next = 0;
            if (!byte(next))
                return false;
            if (next == vaNull)
                return true;
            if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
                --m_pos;
                Value index;
                if (!value(index) || !byte(next))
                    return false;
            }
            if (next != vaList)
                return fail();
            for (;;) {
                QByteArray name;
                if (!shortString(name))
                    return false;
                if (name.isEmpty())
                    break;
                Value v;
                if (!value(v, depth))
                    return false;
            }
        }
    }

    int position() const { return m_pos; }
    void back() { --m_pos; }

private:
    const QByteArray &m_b;
    int m_pos = 0;
    bool m_failed = false;
};

bool isInteger(const Value &v)
{
    return v.type == vaInt8 || v.type == vaInt16 || v.type == vaInt32 || v.type == vaInt64;
}
bool isText(const Value &v)
{
    return v.type == vaString || v.type == vaLString || v.type == vaWString || v.type == vaUTF8String;
}

bool toBool(const Value &v, bool &b)
{
    if (v.type != vaTrue && v.type != vaFalse)
        return false;
    b = v.type == vaTrue;
    return true;
}

bool toColor(const Value &v, WinColor &c)
{
    if (isInteger(v)) {
        c = WinColor(v.integer);
        return true;
    }
    if (v.type == vaIdent) {
        if (const auto named = colorFromIdent(v.text)) {
            c = *named;
            return true;
        }
    }
    return false;
}

bool toAlignment(const Value &v, Qt::Alignment &a)
{
    if (v.type != vaIdent)
        return false;
    const auto i = fromIdent(kAlignments, v.text);
    if (!i)
        return false;
    a = Qt::Alignment(*i);
    return true;
}

// One "Font.xxx" property; false when the value does not fit it. Unknown ones are passed over.
bool applyFont(GridFont &f, const QString &prop, const Value &v)
{
    if (prop == QLatin1String("Charset")) {
        if (isInteger(v)) {
            f.charset = int(v.integer);
            return true;
        }
        if (v.type != vaIdent)
            return false;
        for (const Charset &cs : kCharsets)
            if (v.text.compare(QLatin1String(cs.ident), Qt::CaseInsensitive) == 0) {
                f.charset = cs.value;
                return true;
            }
        return false;
    }
    if (prop == QLatin1String("Color"))
        return toColor(v, f.color);
    if (prop == QLatin1String("Height") || prop == QLatin1String("Size")) {
        if (!isInteger(v))
            return false;
        f.height = prop == QLatin1String("Height") ? int(v.integer) : -int((v.integer * 96 + 36) / 72);
        return true;
    }
    if (prop == QLatin1String("Name")) {
        if (!isText(v))
            return false;
        f.name = v.text;
        return true;
    }
    if (prop == QLatin1String("Pitch")) {
        const auto p = v.type == vaIdent ? fromIdent(kPitches, v.text) : std::nullopt;
        if (!p)
            return false;
        f.pitch = *p;
        return true;
    }
    if (prop == QLatin1String("Style")) {
        if (v.type != vaSet)
            return false;
        f.style = 0;
        for (const QString &s : v.items) {
            const auto bit = fromIdent(kStyles, s);
            if (!bit)
                return false;
            f.style |= *bit;
        }
        return true;
    }
    return true;
}

bool applyProperty(GridColumn &c, const QString &name, const Value &v)
{
    if (name.startsWith(QLatin1String("Font."))) {
        GridFont f = c.font.value_or(GridFont{});
        if (!applyFont(f, name.mid(5), v))
            return false;
        c.font = f;
        return true;
    }
    if (name.startsWith(QLatin1String("Title.Font."))) {
        GridFont f = c.titleFont.value_or(GridFont{});
        if (!applyFont(f, name.mid(11), v))
            return false;
        c.titleFont = f;
        return true;
    }
    if (name == QLatin1String("Alignment") || name == QLatin1String("Title.Alignment")) {
        Qt::Alignment a;
        if (!toAlignment(v, a))
            return false;
        (name == QLatin1String("Alignment") ? c.alignment : c.titleAlignment) = a;
        return true;
    }
    if (name == QLatin1String("ButtonStyle")) {
        const auto s = v.type == vaIdent ? fromIdent(kButtonStyles, v.text) : std::nullopt;
        if (!s)
            return false;
        c.buttonStyle = ButtonStyle(*s);
        return true;
    }
    if (name == QLatin1String("Color") || name == QLatin1String("Title.Color")) {
        WinColor col = 0;
        if (!toColor(v, col))
            return false;
        (name == QLatin1String("Color") ? c.color : c.titleColor) = col;
        return true;
    }
    if (name == QLatin1String("DropDownRows") || name == QLatin1String("Width")) {
        if (!isInteger(v) || v.integer < -100000 || v.integer > 100000)
            return false;
        (name == QLatin1String("Width") ? c.width : c.dropDownRows) = int(v.integer);
        return true;
    }
    if (name == QLatin1String("Expanded"))
        return toBool(v, c.expanded);
    if (name == QLatin1String("Visible"))
        return toBool(v, c.visible);
    if (name == QLatin1String("ReadOnly")) {
        bool b = false;
        if (!toBool(v, b))
            return false;
        c.readOnly = b;
        return true;
    }
    if (name == QLatin1String("FieldName") || name == QLatin1String("ImeName") || name == QLatin1String("Title.Caption")) {
        if (!isText(v))
            return false;
        (name == QLatin1String("FieldName") ? c.fieldName : name == QLatin1String("ImeName") ? c.imeName : c.title) = v.text;
        return true;
    }
    if (name == QLatin1String("ImeMode") || name == QLatin1String("PopupMenu")) {
        if (v.type != vaIdent && v.type != vaNil)
            return false;
        (name == QLatin1String("ImeMode") ? c.imeMode : c.popupMenu) = v.text;
        return true;
    }
    if (name == QLatin1String("PickList.Strings")) {
        if (v.type != vaList)
            return false;
        c.pickList = v.items;
        return true;
    }
    return true;
}

bool readColumns(Reader &r, QList<GridColumn> &columns)
{
    for (;;) {
        quint8 next = 0;
        if (!r.byte(next))
            return false;
        if (next == vaNull)
            return true;
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
            r.back();
            Value index;
            if (!r.value(index) || !r.byte(next))
                return false;
        }
        if (next != vaList)
            return r.fail();
        GridColumn c;
        for (;;) {
            QByteArray name;
            if (!r.shortString(name))
                return false;
            if (name.isEmpty())
                break;
            Value v;
            if (!r.value(v) || !applyProperty(c, QString::fromLatin1(name), v))
                return r.fail();
        }
        columns.append(c);
    }
}

} // namespace

QByteArray saveColumns(const QList<GridColumn> &columns)
{
    Writer w;
    w.raw(kSignature, 4);
    w.name(kWrapperClass);
    w.name("");
    w.name(kColumnsProperty);
    w.byte(vaCollection);
    for (const GridColumn &c : columns)
        writeColumn(w, c);
    w.byte(vaNull); // end of the collection
    w.byte(vaNull); // end of the wrapper's properties
    w.byte(vaNull); // end of its (no) children
    return w.out;
}

std::optional<QList<GridColumn>> loadColumns(const QByteArray &stream)
{
    Reader r(stream);
    if (!r.expect(kSignature, 4))
        return std::nullopt;
    quint8 prefix = 0;
    if (!r.peek(prefix))
        return std::nullopt;
    if ((prefix & 0xF0) == 0xF0) {
        r.byte(prefix);
        if (prefix & 0x02) { // position among the parent's children
            Value position;
            if (!r.value(position) || !isInteger(position))
                return std::nullopt;
        }
    }
    QByteArray className, objectName;
    if (!r.shortString(className) || className.isEmpty() || !r.shortString(objectName))
        return std::nullopt;
    QList<GridColumn> columns;
    bool found = false;
    for (;;) {
        QByteArray name;
        if (!r.shortString(name))
            return std::nullopt;
        if (name.isEmpty())
            break;
        if (name == kColumnsProperty && !found) {
            quint8 t = 0;
            if (!r.byte(t) || t != vaCollection || !readColumns(r, columns))
                return std::nullopt;
            found = true;
        } else {
            Value skipped;
            if (!r.value(skipped))
                return std::nullopt;
        }
    }
    quint8 children = 0;
    if (!found || !r.byte(children) || children != vaNull || r.failed())
        return std::nullopt;
    return columns;
}

} // namespace ui
