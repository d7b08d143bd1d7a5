#include "gridcolumn.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace ui {

QFont GridFont::toQFont() const
{
    QFont f = QGuiApplication::font();
    if (QFontDatabase::hasFamily(name))
        f.setFamily(name);
    // A negative height is the character height in pixels at 96 dpi; a positive one the cell height.
    const int pixels = height < 0 ? -height : (height * 4 + 2) / 5;
    if (pixels > 0)
        f.setPointSizeF(pixels * 72.0 / 96.0);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

} // namespace ui
