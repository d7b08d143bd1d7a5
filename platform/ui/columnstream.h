#pragma once
// A grid's column collection as a binary component stream, the form users' layouts are
// stored in: the signature "TPF0", a wrapper object whose one property is the collection,
// and for each column a list of named, typed property values ("FieldName", "Width",
// nested "Title.Caption", "Font.Height", identifiers such as clWindow and taRightJustify,
// sets for "Font.Style"). Integers are little-endian and take the smallest of 1, 2 or 4
// bytes; texts are in code page 1250 (or UTF-16 when they hold characters it lacks).

#include "gridcolumn.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace ui {

QByteArray saveColumns(const QList<GridColumn> &columns);

// The columns of a stream; nothing for a stream that is malformed or cut short anywhere.
// Properties it does not know are passed over by their value type.
std::optional<QList<GridColumn>> loadColumns(const QByteArray &stream);

} // namespace ui
