/*
 * Turns Windows colour numbers into Qt colours and identifiers, and back. Two constant tables hold
 * the data: one pairs values with names and is searched from its start in both directions, the
 * other gives the colour a system index resolves to. A system value is replaced by its table
 * colour before the bytes are split, so the way back from a QColor gives a plain number, not the
 * system value it began as.
 */
#include "wincolor.h"

#include <array>
#include <utility>

namespace ui {

namespace {

struct Named {
    WinColor value;
    const char *ident;
};

// WinColor is signed, so the 0xFF0000nn values need the cast: without it the braces would reject
// them as narrowing.
constexpr Named kNamed[] = {
    {wincolor::clBlack, "clBlack"}, {wincolor::clMaroon, "clMaroon"}, {wincolor::clGreen, "clGreen"},
    {wincolor::clOlive, "clOlive"}, {wincolor::clNavy, "clNavy"}, {wincolor::clPurple, "clPurple"},
    {wincolor::clTeal, "clTeal"}, {wincolor::clGray, "clGray"}, {wincolor::clSilver, "clSilver"},
    {wincolor::clRed, "clRed"}, {wincolor::clLime, "clLime"}, {wincolor::clYellow, "clYellow"},
    {wincolor::clBlue, "clBlue"}, {wincolor::clFuchsia, "clFuchsia"}, {wincolor::clAqua, "clAqua"},
    {wincolor::clWhite, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {WinColor(0xFF000000), "clScrollBar"}, {WinColor(0xFF000001), "clBackground"},
    {WinColor(0xFF000002), "clActiveCaption"}, {WinColor(0xFF000003), "clInactiveCaption"},
    {WinColor(0xFF000004), "clMenu"}, {wincolor::clWindow, "clWindow"}, {WinColor(0xFF000006), "clWindowFrame"},
    {WinColor(0xFF000007), "clMenuText"}, {wincolor::clWindowText, "clWindowText"},
    {WinColor(0xFF000009), "clCaptionText"}, {WinColor(0xFF00000A), "clActiveBorder"},
    {WinColor(0xFF00000B), "clInactiveBorder"}, {WinColor(0xFF00000C), "clAppWorkSpace"},
    {wincolor::clHighlight, "clHighlight"}, {wincolor::clHighlightText, "clHighlightText"},
    {wincolor::clBtnFace, "clBtnFace"}, {WinColor(0xFF000010), "clBtnShadow"},
    {wincolor::clGrayText, "clGrayText"}, {wincolor::clBtnText, "clBtnText"},
    {WinColor(0xFF000013), "clInactiveCaptionText"}, {WinColor(0xFF000014), "clBtnHighlight"},
    {WinColor(0xFF000015), "cl3DDkShadow"}, {WinColor(0xFF000016), "cl3DLight"},
    {WinColor(0xFF000017), "clInfoText"}, {WinColor(0xFF000018), "clInfoBk"},
    {wincolor::clNone, "clNone"}, {wincolor::clDefault, "clDefault"},
};

// The classic light scheme's system colours, as 0x00BBGGRR, by index.
constexpr std::array<WinColor, 25> kSystem = {
    0xC8C8C8, 0x000000, 0x6A240A, 0x808080, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080,
    0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF};

} // namespace

QColor toQColor(WinColor c)
{
    // Neither value has 0xFF as its top byte, so without this test clNone would come out white and
    // clDefault black.
    if (c == wincolor::clNone || c == wincolor::clDefault)
        return QColor(Qt::transparent);
    quint32 v = quint32(c);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // clBtnFace, 0xFF00000F, has index 15 and becomes 0xC8D0D4, that is red 212, green 208,
        // blue 200. An index past 24 gives black.
        const quint32 index = v & 0xFFu;
        v = index < kSystem.size() ? quint32(kSystem[index]) : 0u;
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

WinColor fromQColor(const QColor &c)
{
    // A colour may be held as HSV or another model, so it is brought to RGB first. Alpha is
    // dropped.
    const QColor rgb = c.toRgb();
    return WinColor(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QString colorIdent(WinColor c)
{
    // Only the exact number matches: 0xC8D0D4 has no name, though clBtnFace looks the same.
    for (const Named &n : kNamed)
        if (n.value == c)
            return QString::fromLatin1(n.ident);
    return {};
}

std::optional<WinColor> colorFromIdent(const QString &ident)
{
    for (const Named &n : kNamed)
        if (ident.compare(QLatin1String(n.ident), Qt::CaseInsensitive) == 0)
            return n.value;
    // An empty optional keeps an unknown name apart from clBlack, whose value is 0.
    return std::nullopt;
}

} // namespace ui
