#pragma once
// Colours as layouts and the painter give them: Windows colour values 0x00BBGGRR, or a
// system colour 0xFF0000nn (clWindow, clBtnFace, ...), with their identifiers.

#include <QColor>
#include <QString>
#include <optional>

namespace ui {

using WinColor = qint32;

namespace wincolor {
constexpr WinColor clBlack = 0x000000;
constexpr WinColor clMaroon = 0x000080;
constexpr WinColor clGreen = 0x008000;
constexpr WinColor clOlive = 0x008080;
constexpr WinColor clNavy = 0x800000;
constexpr WinColor clPurple = 0x800080;
constexpr WinColor clTeal = 0x808000;
constexpr WinColor clGray = 0x808080;
constexpr WinColor clSilver = 0xC0C0C0;
constexpr WinColor clRed = 0x0000FF;
constexpr WinColor clLime = 0x00FF00;
constexpr WinColor clYellow = 0x00FFFF;
constexpr WinColor clBlue = 0xFF0000;
constexpr WinColor clFuchsia = 0xFF00FF;
constexpr WinColor clAqua = 0xFFFF00;
constexpr WinColor clWhite = 0xFFFFFF;
constexpr WinColor clSystem = WinColor(0xFF000000);
constexpr WinColor clWindow = WinColor(0xFF000005);
constexpr WinColor clWindowText = WinColor(0xFF000008);
constexpr WinColor clHighlight = WinColor(0xFF00000D);
constexpr WinColor clHighlightText = WinColor(0xFF00000E);
constexpr WinColor clBtnFace = WinColor(0xFF00000F);
constexpr WinColor clGrayText = WinColor(0xFF000011);
constexpr WinColor clBtnText = WinColor(0xFF000012);
constexpr WinColor clNone = 0x1FFFFFFF;
constexpr WinColor clDefault = 0x20000000;
} // namespace wincolor

// The one conversion between the two: red is the low byte. System colours take the values
// of the classic light desktop scheme, so a list looks the same on every workstation.
QColor toQColor(WinColor c);
WinColor fromQColor(const QColor &c);

// "clWindow", "clMaroon", ... for the colours that have a name; empty for the others.
QString colorIdent(WinColor c);
std::optional<WinColor> colorFromIdent(const QString &ident);

} // namespace ui
