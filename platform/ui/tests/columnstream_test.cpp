// The column collection's stored form: streams checked byte by byte against worked examples,
// read back whole, and a reader that refuses anything cut short or malformed without failing.
#include <ui/columnstream.h>
#include <ui/wincolor.h>

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The length takes a single byte, counted in bytes rather than letters: ss("ID") gives 02 49 44,
// and ss("") a lone zero byte.
QByteArray ss(const char *s) // a length-prefixed name
{
    QByteArray b(s);
    return char(b.size()) + b;
}

// The bytes before the first item: signature, class name, an empty component name, then the
// property name and the tag that opens a collection. An empty collection is just this followed by
// tail().
QByteArray head()
{
    return QByteArray("TPF0") + ss("TColumnsWrapper") + ss("") + ss("Columns") + char(0x0E);
}

QByteArray tail()
{
    return QByteArray(3, '\0'); // end of the collection, of the properties, of the children
}

// Sets three properties only. The expected stream names just these three, so it also pins that
// properties left at their defaults are not written.
ui::GridColumn simpleColumn()
{
    ui::GridColumn c;
    c.fieldName = QStringLiteral("ID");
    c.title = QStringLiteral("Nr");
    c.width = 30;
    return c;
}

// Sets values that need other stored forms than simpleColumn does: a false flag, names for the
// alignment and colour, a set of styles, a letter outside ASCII and numbers too large for one
// byte. The font's colour and height stay at their defaults, yet the expected stream holds them,
// so a font that is present is written with them.
ui::GridColumn fullColumn()
{
    ui::GridColumn c;
    c.fieldName = QStringLiteral("KWOTA");
    c.title = QStringLiteral("Kwota zł");
    c.width = 300;
    c.visible = false;
    c.alignment = Qt::AlignRight;
    c.color = ui::wincolor::clWindow;
    ui::GridFont f;
    f.charset = 238;
    f.name = QStringLiteral("Tahoma");
    f.style = ui::fsBold;
    c.font = f;
    c.titleColor = 13165025;
    return c;
}

TEST(ColumnStream, WritesTheWorkedExamplesByteForByte)
{
    // The order of the properties is part of the check. Width 30 fits in one byte, after tag 0x02.
    const QByteArray simple = head() + char(0x01)
        + ss("FieldName") + char(0x06) + ss("ID")
        + ss("Title.Caption") + char(0x06) + ss("Nr")
        + ss("Width") + char(0x02) + char(30)
        + char(0x00) + tail();
    EXPECT_EQ(ui::saveColumns({simpleColumn()}).toHex(' '), simple.toHex(' '));

    // Numbers take the smallest form that holds them, low byte first: 300 is 0x012C, so tag 0x03
    // and 2c 01, while 13165025 is 0x00C8E1E1, so tag 0x04 and e1 e1 c8 00. The caption's length
    // is spelled out as 8 because ss() would count the UTF-8 form of its last letter as two bytes.
    // The set of styles ends with an empty name, and the tag for Visible is itself the value
    // false.
    const QByteArray full = head() + char(0x01)
        + ss("Alignment") + char(0x07) + ss("taRightJustify")
        + ss("Color") + char(0x07) + ss("clWindow")
        + ss("FieldName") + char(0x06) + ss("KWOTA")
        + ss("Font.Charset") + char(0x07) + ss("EASTEUROPE_CHARSET")
        + ss("Font.Color") + char(0x07) + ss("clWindowText")
        + ss("Font.Height") + char(0x02) + char(-11)
        + ss("Font.Name") + char(0x06) + ss("Tahoma")
        + ss("Font.Style") + char(0x0B) + ss("fsBold") + char(0x00)
        + ss("Title.Caption") + char(0x06) + char(8) + QByteArray("Kwota z") + char(0xB3) // "ł" in code page 1250
        + ss("Title.Color") + char(0x04) + QByteArray::fromHex("e1e1c800")
        + ss("Width") + char(0x03) + QByteArray::fromHex("2c01")
        + ss("Visible") + char(0x08)
        + char(0x00) + tail();
    EXPECT_EQ(ui::saveColumns({fullColumn()}).toHex(' '), full.toHex(' '));

    EXPECT_EQ(ui::saveColumns({}), head() + tail()) << "an empty collection";
}

TEST(ColumnStream, ReadsBackWhatItWrites)
{
    // Fills properties the other two columns leave alone, so that the round trip covers them as
    // well.
    ui::GridColumn rest;
    rest.fieldName = QStringLiteral("RODZAJ");
    rest.pickList = {QStringLiteral("Przychód"), QStringLiteral("Rozchód")};
    rest.buttonStyle = ui::ButtonStyle::Ellipsis;
    rest.dropDownRows = 12;
    rest.expanded = false;
    rest.readOnly = true;
    rest.popupMenu = QStringLiteral("popGrid");
    rest.imeMode = QStringLiteral("imClose");
    rest.titleAlignment = Qt::AlignHCenter;
    ui::GridFont tf;
    tf.color = 0x123456; // no name: written as a number
    tf.height = -13;
    tf.style = ui::fsItalic | ui::fsUnderline | ui::fsStrikeOut;
    rest.titleFont = tf;
    // Beyond 32767, the most a signed two-byte number holds.
    rest.width = 70000;                      // four bytes
    rest.title = QStringLiteral("Rodzaj \u20AC\u0416"); // the Cyrillic letter is not in code page 1250

    const QList<ui::GridColumn> columns{simpleColumn(), fullColumn(), rest};
    const auto back = ui::loadColumns(ui::saveColumns(columns));
    // Must be an ASSERT: the lines below dereference the result.
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE((*back)[i] == columns[i]) << "column " << i;
}

// The stream is built by hand because it uses forms that the byte-for-byte examples do not show
// the writer producing. The wide string's length counts characters, so 2 stands for four bytes.
// The unknown property has to be passed over with all ten bytes of its value, or the reader would
// take one of them for the next name.
TEST(ColumnStream, ReadsTheOtherValueFormsOfTheProperties)
{
    // Item indexes, long and wide strings, a numeric colour, a font size instead of a
    // height, a property it does not know (passed over) and a position prefix.
    QByteArray s = QByteArray("TPF0") + char(0xF2) + char(0x02) + char(3) + ss("TColumnsWrapper") + ss("grd")
        + ss("Tag") + char(0x02) + char(5)
        + ss("Columns") + char(0x0E)
        + char(0x02) + char(0) + char(0x01)
        + ss("FieldName") + char(0x0C) + QByteArray::fromHex("04000000") + QByteArray("NAZW")
        + ss("Title.Caption") + char(0x12) + QByteArray::fromHex("02000000") + QByteArray::fromHex("41010000") // "Ł", NUL
        + ss("Color") + char(0x04) + QByteArray::fromHex("f5f5c800")
        + ss("Font.Size") + char(0x02) + char(10)
        + ss("Obscure.Thing") + char(0x05) + QByteArray(10, '\x01')
        + char(0x00) + tail();
    const auto cols = ui::loadColumns(s);
    ASSERT_TRUE(cols.has_value());
    ASSERT_EQ(cols->size(), 1);
    EXPECT_EQ((*cols)[0].fieldName, QStringLiteral("NAZW"));
    // The NUL belongs to the text and must not end it.
    EXPECT_EQ((*cols)[0].title, QString(QChar(0x0141)) + QChar(0));
    EXPECT_EQ((*cols)[0].color, 13170165);
    ASSERT_TRUE((*cols)[0].font.has_value());
    // The stream gives a size of 10 and no height; 10 points at 96 dots per inch are 13.3 pixels,
    // kept as a negative whole number.
    EXPECT_EQ((*cols)[0].font->height, -13);
}

TEST(ColumnStream, RefusesEveryCutAndSurvivesDamage)
{
    const QByteArray real = ui::saveColumns({simpleColumn(), fullColumn()});
    // The loop stops one byte short of the full stream, so a stream lacking only its last end
    // marker must be refused too.
    for (int n = 0; n < real.size(); ++n)
        EXPECT_FALSE(ui::loadColumns(real.left(n)).has_value()) << "cut after " << n << " bytes";

    // Every byte changed in turn: any answer is fine as long as the reader returns.
    for (int i = 0; i < real.size(); ++i)
        for (char v : {'\x00', '\x01', '\x7f', '\xff'}) {
            // A fresh copy each time, so that one changed byte at a time is tested and real stays
            // intact for the checks below.
            QByteArray damaged = real;
            damaged[i] = v;
            (void)ui::loadColumns(damaged);
        }

    // The fixed seed repeats the same noise on every run, so a failure can be reproduced.
    QRandomGenerator rng(20260512);
    for (int i = 0; i < 3000; ++i) {
        QByteArray noise(int(rng.bounded(200)), '\0');
        for (char &c : noise)
            c = char(rng.bounded(256));
        // Every other round gets a valid beginning, so the noise reaches the reading of items
        // instead of failing at the signature.
        if (i % 2)
            noise = head() + noise;
        (void)ui::loadColumns(noise);
    }

    EXPECT_FALSE(ui::loadColumns("TPF1" + real.mid(4)).has_value()) << "another signature";
    QByteArray wrongType = real;
    // Only the first column matches, since the second one's width of 300 has tag 0x03. Should the
    // writer's form change and nothing match, the stream would stay whole, load, and fail the
    // check below.
    wrongType.replace(ss("Width") + char(0x02), ss("Width") + char(0x06)); // a text where a number belongs
    EXPECT_FALSE(ui::loadColumns(wrongType).has_value());
}

// Red is in the lowest byte and blue in the third: 13170165 is 0xC8F5F5, which gives red 245,
// green 245 and blue 200.
TEST(WinColor, ConvertsTheSystemsColourValuesToTheirRgbTriples)
{
    struct Case {
        const char *name;
        ui::WinColor value;
        int r, g, b;
    };
    const Case cases[] = {
        {"even rows", 13170165, 245, 245, 200}, {"odd rows", 13165025, 225, 225, 200},
        {"maroon", 128, 128, 0, 0},            {"dark grey", 5395026, 82, 82, 82},
        {"very light grey", 16119285, 245, 245, 245}, {"light grey", 15461355, 235, 235, 235},
        {"grey", 8421504, 128, 128, 128},      {"yellow", 65535, 255, 255, 0},
        {"grey-green", 6584420, 100, 120, 100}, {"white", 16777215, 255, 255, 255},
        {"blue", 0xFF0000, 0, 0, 255},         {"clWindow", ui::wincolor::clWindow, 255, 255, 255},
    };
    for (const Case &c : cases) {
        const QColor q = ui::toQColor(c.value);
        EXPECT_EQ(q, QColor(c.r, c.g, c.b)) << c.name;
        // Named system colours are negative and skip the way back: clWindow and 16777215 both show
        // as white, and a QColor cannot tell which one it came from.
        if (c.value >= 0) {
            EXPECT_EQ(ui::fromQColor(q), c.value) << c.name;
        }
    }
    EXPECT_EQ(ui::colorIdent(ui::wincolor::clMaroon), QStringLiteral("clMaroon"));
    // Names are found whatever their case, and an unknown one gives no value rather than some
    // default colour.
    EXPECT_EQ(ui::colorFromIdent(QStringLiteral("clbtnface")), ui::wincolor::clBtnFace);
    EXPECT_FALSE(ui::colorFromIdent(QStringLiteral("clPink")).has_value());
}

} // namespace
