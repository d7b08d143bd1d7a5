#pragma once
// The small drawings the suite's pictures are made of. Each motif paints itself into a
// 16 x 16 box at the origin; the caller scales the painter to the size it needs, so the same
// green plus serves a button face, a pop-up menu icon and a square icon button.

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace motif {

using Motif = std::function<void(QPainter &)>;

// Colours of the suite's icons. Ink is not pure black: black is the transparent colour of
// the pop-up menu icons, so no motif may paint it.
namespace colour {
inline const QColor ink{0x24, 0x24, 0x24};
inline const QColor green{0x2e, 0x9e, 0x3a};
inline const QColor red{0xd3, 0x2f, 0x2f};
inline const QColor orange{0xf0, 0x8a, 0x24};
inline const QColor blue{0x2f, 0x6f, 0xd0};
inline const QColor darkBlue{0x1f, 0x3f, 0x7a};
inline const QColor yellow{0xf5, 0xc5, 0x42};
inline const QColor grey{0x8c, 0x8c, 0x8c};
inline const QColor paper{0xfc, 0xfc, 0xfc};
} // namespace colour

// The font of all lettering; DejaVu ships with every Debian desktop and server image.
QString fontFamily();

// Draws `m` into `box` of the painter's current coordinates.
void paintIn(QPainter &p, const QRectF &box, const Motif &m);
// `m` shrunk into `box` of the 16 x 16 box, to build one motif from others.
Motif placed(const QRectF &box, Motif m);
// Several motifs painted in order, the last on top.
Motif layered(std::initializer_list<Motif> parts);

Motif cross(const QColor &c);
Motif plus(const QColor &c);
Motif tick(const QColor &c);
Motif pencil(const QColor &body);
Motif printer();
Motif diskette();
Motif disketteStack();
Motif page();
Motif twoPages();
Motif magnifier();
Motif doubleArrow(bool right);
Motif circularArrow(const QColor &c);
Motif recycle();
Motif info();
Motif gear(const QColor &c);
Motif gears();
Motif form();
Motif list();
Motif keys();
Motif globe();
Motif calculator();
Motif treeBranch(bool atLeaf);
Motif database(const QColor &c);
Motif rightArrow(const QColor &c);
Motif tickedBox();
Motif eraser();
Motif padlock();
Motif pointer();
Motif funnel(const QColor &c);
Motif grid(const QColor &lines);
Motif question();
Motif calendar();
Motif digitsLetters();
Motif openFolder();
Motif returnArrow();
Motif hand();
Motif noEntry();
Motif diagram();
Motif coins();
Motif scales();
Motif letters(const QString &text, const QColor &c, int pixelSize = 8);

// The filter-condition editor's tools: rows of a condition list and what happens to them.
Motif bracketList(const QColor &bracket);
Motif rowTakenOut();
Motif listFieldMarked();
Motif rowIntoBracket();

// Main-menu tile motifs.
Motif banknotes();
Motif databases();
Motif documents();
Motif tools();
Motif tiles();
Motif people();
Motif cubes();
Motif house();
Motif tree();
Motif blackboard();
Motif box();
Motif computer();
Motif report();

} // namespace motif
