#pragma once
// One entry of a data-aware grid's column collection, with every property a user's stored
// layout may carry. Properties left unset (std::nullopt) follow the field or the grid.

#include "wincolor.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct GridFont {
    int charset = 1;                        // DEFAULT_CHARSET
    WinColor color = wincolor::clWindowText;
    int height = -11;                       // negative: character height in pixels at 96 dpi
    QString name = QStringLiteral("MS Sans Serif");
    int style = 0;                          // FontStyle bits
    int pitch = 0;                          // 0 default, 1 variable, 2 fixed

    // The Qt font of it; a face this system lacks falls back to the application's family.
    QFont toQFont() const;
    bool operator==(const GridFont &) const = default;
};

enum class ButtonStyle { Auto, Ellipsis, None };

struct GridColumn {
    GridColumn(const QString &fieldName = {}, const QString &title = {}, int width = 64, bool visible = true)
        : fieldName(fieldName), title(title), width(width), visible(visible) {}

    QString fieldName;
    QString title;      // Title.Caption; the field's display label when empty
    int width = 64;     // pixels
    bool visible = true;

    std::optional<Qt::Alignment> alignment; // the field's alignment when unset
    std::optional<WinColor> color;          // the grid's colour when unset
    std::optional<GridFont> font;           // the grid's font when unset
    std::optional<bool> readOnly;
    QStringList pickList;
    ButtonStyle buttonStyle = ButtonStyle::Auto;
    int dropDownRows = 7;
    bool expanded = true;
    QString imeMode;                        // identifier as stored ("imDontCare" when empty)
    QString imeName;
    QString popupMenu;                      // component name of a pop-up menu

    std::optional<Qt::Alignment> titleAlignment;
    std::optional<WinColor> titleColor;     // the grid's fixed colour when unset
    std::optional<GridFont> titleFont;

    bool operator==(const GridColumn &) const = default;
};

} // namespace ui
