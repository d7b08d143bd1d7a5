// The suite's own drawings: simple shapes, painted fresh at every build.
#include "motifs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace motif {

using namespace colour;

QString fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

void paintIn(QPainter &p, const QRectF &box, const Motif &m)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 16.0, box.height() / 16.0);
    m(p);
    p.restore();
}

Motif placed(const QRectF &box, Motif m)
{
    return [box, m](QPainter &p) { paintIn(p, box, m); };
}

Motif layered(std::initializer_list<Motif> parts)
{
    std::vector<Motif> all(parts);
    return [all](QPainter &p) {
        for (const Motif &m : all)
            m(p);
    };
}

namespace {

QPen pen(const QColor &c, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    return QPen(c, width, Qt::SolidLine, cap, Qt::RoundJoin);
}

// A stroke with a darker rim, so light colours still read on a light face.
void rimmedStroke(QPainter &p, const QPainterPath &path, const QColor &c, qreal width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(c.darker(160), width + 1.2));
    p.drawPath(path);
    p.setPen(pen(c, width));
    p.drawPath(path);
}

void filled(QPainter &p, const QPainterPath &path, const QColor &fill, const QColor &rim, qreal rimWidth = 0.8)
{
    p.setPen(pen(rim, rimWidth));
    p.setBrush(fill);
    p.drawPath(path);
}

void rect(QPainter &p, const QRectF &r, const QColor &fill, const QColor &rim, qreal rimWidth = 0.8)
{
    QPainterPath path;
    path.addRect(r);
    filled(p, path, fill, rim, rimWidth);
}

void line(QPainter &p, QPointF a, QPointF b, const QColor &c, qreal width)
{
    p.setPen(pen(c, width));
    p.drawLine(a, b);
}

void text(QPainter &p, const QRectF &r, const QString &s, const QColor &c, int pixelSize, bool bold)
{
    QFont f(fontFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

QPainterPath arrowHead(QPointF tip, qreal angleDeg, qreal size)
{
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF dir(qCos(a), -qSin(a));
    const QPointF side(-dir.y(), dir.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - dir * size + side * size * 0.7);
    head.lineTo(tip - dir * size - side * size * 0.7);
    head.closeSubpath();
    return head;
}

void pageShape(QPainter &p, const QRectF &r)
{
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    filled(p, path, paper, grey.darker(130));
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    filled(p, corner, QColor(0xdd, 0xdd, 0xdd), grey.darker(130), 0.6);
}

void textLines(QPainter &p, qreal left, qreal right, qreal top, qreal step, int count, const QColor &c)
{
    for (int i = 0; i < count; ++i)
        line(p, QPointF(left, top + i * step), QPointF(right - (i % 2) * 1.5, top + i * step), c, 0.8);
}

QPainterPath gearPath(QPointF centre, qreal outer, qreal inner, int teeth)
{
    QPainterPath path;
    const int points = teeth * 4;
    for (int i = 0; i < points; ++i) {
        const qreal a = 2 * M_PI * i / points;
        const qreal r = (i % 4 < 2) ? outer : inner;
        const QPointF pt = centre + QPointF(qCos(a) * r, qSin(a) * r);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, inner * 0.4, inner * 0.4);
    return path.subtracted(hole);
}

void cylinder(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal lid = r.height() * 0.28;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + lid / 2);
    body.lineTo(r.left(), r.bottom() - lid / 2);
    body.arcTo(QRectF(r.left(), r.bottom() - lid, r.width(), lid), 180, 180);
    body.lineTo(r.right(), r.top() + lid / 2);
    body.arcTo(QRectF(r.left(), r.top(), r.width(), lid), 0, -180);
    filled(p, body, c, c.darker(170));
    QPainterPath top;
    top.addEllipse(QRectF(r.left(), r.top(), r.width(), lid));
    filled(p, top, c.lighter(130), c.darker(170));
}

void isoCube(QPainter &p, QPointF top, qreal s, const QColor &c)
{
    const QPointF l(-s, s * 0.5), rr(s, s * 0.5), d(0, s);
    QPolygonF lid{top, top + rr, top + d, top + l};
    QPolygonF left{top + l, top + d, top + d + d, top + l + d};
    QPolygonF right{top + d, top + rr, top + rr + d, top + d + d};
    p.setPen(pen(c.darker(180), 0.6));
    p.setBrush(c.lighter(140));
    p.drawPolygon(lid);
    p.setBrush(c);
    p.drawPolygon(left);
    p.setBrush(c.darker(125));
    p.drawPolygon(right);
}

void person(QPainter &p, QPointF head, qreal s, const QColor &c)
{
    p.setPen(pen(c.darker(170), 0.6));
    p.setBrush(QColor(0xf2, 0xc9, 0x9c));
    p.drawEllipse(head, s * 0.9, s * 0.9);
    QPainterPath body;
    body.moveTo(head.x() - s * 2, head.y() + s * 4.2);
    body.quadTo(head.x() - s * 2, head.y() + s * 1.2, head.x(), head.y() + s * 1.2);
    body.quadTo(head.x() + s * 2, head.y() + s * 1.2, head.x() + s * 2, head.y() + s * 4.2);
    body.closeSubpath();
    filled(p, body, c, c.darker(170), 0.6);
}

} // namespace

Motif cross(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath path;
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 12.5);
        path.moveTo(12.5, 3.5);
        path.lineTo(3.5, 12.5);
        rimmedStroke(p, path, c, 2.8);
    };
}

Motif plus(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath path;
        path.addRect(QRectF(2.5, 6.5, 11, 3));
        path.addRect(QRectF(6.5, 2.5, 3, 11));
        filled(p, path.simplified(), c, c.darker(170));
    };
}

Motif tick(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath path;
        path.moveTo(2.8, 8.5);
        path.lineTo(6.3, 12.2);
        path.lineTo(13.2, 3.8);
        rimmedStroke(p, path, c, 2.6);
    };
}

Motif pencil(const QColor &body)
{
    return [body](QPainter &p) {
        p.save();
        p.translate(8.5, 7.5);
        p.rotate(-45);
        rect(p, QRectF(-4.5, -1.8, 9, 3.6), body, body.darker(170));
        rect(p, QRectF(4.5, -1.8, 2.2, 3.6), QColor(0xe8, 0x8c, 0xa0), QColor(0x90, 0x40, 0x50));
        QPainterPath tip;
        tip.moveTo(-4.5, -1.8);
        tip.lineTo(-7.8, 0);
        tip.lineTo(-4.5, 1.8);
        tip.closeSubpath();
        filled(p, tip, QColor(0xf0, 0xd8, 0xa8), QColor(0x90, 0x70, 0x40));
        QPainterPath lead;
        lead.moveTo(-6.6, -0.65);
        lead.lineTo(-7.8, 0);
        lead.lineTo(-6.6, 0.65);
        lead.closeSubpath();
        filled(p, lead, ink, ink, 0.3);
        p.restore();
    };
}

Motif printer()
{
    return [](QPainter &p) {
        rect(p, QRectF(4, 1.5, 8, 5), paper, grey.darker(140));
        rect(p, QRectF(1.5, 6, 13, 6), QColor(0xb4, 0xb8, 0xc0), QColor(0x50, 0x54, 0x5c));
        rect(p, QRectF(4, 10, 8, 4.5), paper, grey.darker(140));
        textLines(p, 5, 11, 11.8, 1.4, 2, grey);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawEllipse(QPointF(12.5, 8), 0.8, 0.8);
    };
}

Motif diskette()
{
    return [](QPainter &p) {
        QPainterPath body;
        body.moveTo(1.5, 1.5);
        body.lineTo(12.5, 1.5);
        body.lineTo(14.5, 3.5);
        body.lineTo(14.5, 14.5);
        body.lineTo(1.5, 14.5);
        body.closeSubpath();
        filled(p, body, blue, darkBlue);
        rect(p, QRectF(4.5, 1.5, 7, 4.5), QColor(0xd0, 0xd4, 0xdc), darkBlue, 0.6);
        rect(p, QRectF(9, 2.2, 1.6, 3), darkBlue, darkBlue, 0.3);
        rect(p, QRectF(3.5, 8.5, 9, 6), paper, darkBlue, 0.6);
        textLines(p, 4.7, 11.3, 10.3, 1.6, 3, grey);
    };
}

Motif disketteStack()
{
    return layered({placed(QRectF(0, 0, 11, 11), diskette()), placed(QRectF(5, 5, 11, 11), diskette())});
}

Motif page()
{
    return [](QPainter &p) {
        pageShape(p, QRectF(3, 1.5, 10, 13));
        textLines(p, 4.8, 11, 6, 1.8, 4, grey);
    };
}

Motif twoPages()
{
    return layered({placed(QRectF(-1.5, -1, 13, 13), page()), placed(QRectF(3.5, 3.5, 13, 13), page())});
}

Motif magnifier()
{
    return [](QPainter &p) {
        line(p, QPointF(9.5, 9.5), QPointF(14, 14), QColor(0x70, 0x50, 0x30), 2.4);
        p.setPen(pen(QColor(0x40, 0x40, 0x48), 1.4));
        p.setBrush(QColor(0xcf, 0xe6, 0xf8));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    };
}

Motif doubleArrow(bool right)
{
    return [right](QPainter &p) {
        QPainterPath path;
        for (qreal x : {3.0, 8.0}) {
            if (right) {
                path.moveTo(x, 3.5);
                path.lineTo(x + 4.5, 8);
                path.lineTo(x, 12.5);
            } else {
                path.moveTo(16 - x, 3.5);
                path.lineTo(16 - x - 4.5, 8);
                path.lineTo(16 - x, 12.5);
            }
        }
        rimmedStroke(p, path, blue, 2.0);
    };
}

Motif circularArrow(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 60);
        arc.arcTo(QRectF(2.5, 2.5, 11, 11), 60, 270);
        rimmedStroke(p, arc, c, 2.0);
        filled(p, arrowHead(QPointF(12.6, 2.2), 20, 3.6), c, c.darker(170), 0.6);
    };
}

Motif recycle()
{
    return [](QPainter &p) {
        QPainterPath upper;
        upper.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 200);
        upper.arcTo(QRectF(2.5, 2.5, 11, 11), 200, -190);
        rimmedStroke(p, upper, green, 1.9);
        filled(p, arrowHead(QPointF(14, 8.5), -80, 3.2), green, green.darker(170), 0.6);
        QPainterPath lower;
        lower.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 20);
        lower.arcTo(QRectF(2.5, 2.5, 11, 11), 20, -190);
        rimmedStroke(p, lower, blue, 1.9);
        filled(p, arrowHead(QPointF(2, 7.5), 100, 3.2), blue, blue.darker(170), 0.6);
    };
}

Motif info()
{
    return [](QPainter &p) {
        p.setPen(pen(darkBlue, 0.8));
        p.setBrush(blue);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
        p.drawRoundedRect(QRectF(7, 7, 2, 5.5), 0.5, 0.5);
    };
}

Motif gear(const QColor &c)
{
    return [c](QPainter &p) { filled(p, gearPath(QPointF(8, 8), 7, 5, 8), c, c.darker(170)); };
}

Motif gears()
{
    return layered({placed(QRectF(0, 0, 11, 11), gear(grey)), placed(QRectF(6.5, 6.5, 9.5, 9.5), gear(orange))});
}

Motif form()
{
    return [](QPainter &p) {
        rect(p, QRectF(2, 1.5, 12, 13), paper, grey.darker(130));
        for (int i = 0; i < 3; ++i) {
            line(p, QPointF(3.5, 4 + i * 3.5), QPointF(6, 4 + i * 3.5), grey, 0.8);
            rect(p, QRectF(7, 3 + i * 3.5, 5.5, 2), QColor(0xe4, 0xee, 0xfa), blue, 0.5);
        }
    };
}

Motif list()
{
    return [](QPainter &p) {
        rect(p, QRectF(1.5, 1.5, 13, 13), paper, grey.darker(130));
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawRect(QRectF(3, 3.3 + i * 2.8, 1.6, 1.6));
            line(p, QPointF(6, 4.1 + i * 2.8), QPointF(12.8 - (i % 2) * 2, 4.1 + i * 2.8), ink, 0.8);
        }
    };
}

Motif keys()
{
    auto key = [](QPainter &p, const QColor &c) {
        QPainterPath shaft;
        shaft.moveTo(6.5, 8);
        shaft.lineTo(14.5, 8);
        shaft.moveTo(12, 8);
        shaft.lineTo(12, 10.5);
        shaft.moveTo(14, 8);
        shaft.lineTo(14, 10);
        rimmedStroke(p, shaft, c, 1.5);
        QPainterPath ring;
        ring.addEllipse(QPointF(4, 8), 3, 3);
        ring.addEllipse(QPointF(4, 8), 1.1, 1.1);
        ring.setFillRule(Qt::OddEvenFill);
        filled(p, ring, c, c.darker(170), 0.6);
    };
    return [key](QPainter &p) {
        p.save();
        p.translate(0, -2.5);
        key(p, QColor(0xc0, 0xc4, 0xcc));
        p.restore();
        p.save();
        p.translate(16, 18.5);
        p.rotate(180);
        key(p, QColor(0xe0, 0xb0, 0x30));
        p.restore();
    };
}

Motif globe()
{
    return [](QPainter &p) {
        p.setPen(pen(darkBlue, 0.8));
        p.setBrush(QColor(0x6c, 0xaa, 0xe8));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(darkBlue, 0.6));
        p.drawEllipse(QPointF(8, 8), 3, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        QPainterPath land;
        land.moveTo(4, 4.5);
        land.quadTo(7, 3, 7.5, 6);
        land.quadTo(5.5, 8.5, 3.5, 7);
        land.closeSubpath();
        p.drawPath(land);
    };
}

Motif calculator()
{
    return [](QPainter &p) {
        QPainterPath body;
        body.addRoundedRect(QRectF(2.5, 1, 11, 14), 1.2, 1.2);
        filled(p, body, QColor(0x60, 0x66, 0x70), QColor(0x30, 0x34, 0x3a));
        rect(p, QRectF(4, 2.5, 8, 3), QColor(0xc8, 0xe6, 0xc0), QColor(0x30, 0x34, 0x3a), 0.5);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setPen(Qt::NoPen);
                p.setBrush(r == 2 && c == 2 ? orange : paper);
                p.drawRect(QRectF(4 + c * 2.9, 7 + r * 2.6, 2, 1.7));
            }
    };
}

Motif treeBranch(bool atLeaf)
{
    return [atLeaf](QPainter &p) {
        p.setPen(pen(grey.darker(130), 0.8, Qt::FlatCap));
        p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
        p.drawLine(QPointF(3.5, 8), QPointF(7, 8));
        p.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
        rect(p, QRectF(1.5, 1.5, 4, 3), QColor(0xf5, 0xd5, 0x80), QColor(0x90, 0x70, 0x20), 0.6);
        rect(p, QRectF(7, 6.5, 4, 3), QColor(0xf5, 0xd5, 0x80), QColor(0x90, 0x70, 0x20), 0.6);
        rect(p, QRectF(7, 11, 4, 3), QColor(0xf5, 0xd5, 0x80), QColor(0x90, 0x70, 0x20), 0.6);
        paintIn(p, atLeaf ? QRectF(10, 9, 6.5, 6.5) : QRectF(7, 0, 6.5, 6.5), plus(green));
    };
}

Motif database(const QColor &c)
{
    return [c](QPainter &p) {
        cylinder(p, QRectF(2.5, 1.5, 11, 4.5), c);
        cylinder(p, QRectF(2.5, 5.5, 11, 4.5), c);
        cylinder(p, QRectF(2.5, 9.5, 11, 5), c);
    };
}

Motif rightArrow(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath path;
        path.moveTo(1.5, 6);
        path.lineTo(8.5, 6);
        path.lineTo(8.5, 2.5);
        path.lineTo(14.5, 8);
        path.lineTo(8.5, 13.5);
        path.lineTo(8.5, 10);
        path.lineTo(1.5, 10);
        path.closeSubpath();
        filled(p, path, c, c.darker(170));
    };
}

Motif tickedBox()
{
    return [](QPainter &p) {
        rect(p, QRectF(2, 3, 11, 11), paper, QColor(0x40, 0x48, 0x58), 1.0);
        paintIn(p, QRectF(3, 0, 13, 13), tick(green));
    };
}

Motif eraser()
{
    return [](QPainter &p) {
        p.save();
        p.translate(8, 8.5);
        p.rotate(-35);
        QPainterPath whole;
        whole.addRoundedRect(QRectF(-6, -3, 12, 6), 1, 1);
        filled(p, whole, QColor(0x4a, 0x7c, 0xd8), darkBlue);
        QPainterPath end;
        end.addRoundedRect(QRectF(-6, -3, 5, 6), 1, 1);
        filled(p, end, QColor(0xf4, 0xa0, 0xb0), QColor(0x90, 0x40, 0x50));
        p.restore();
        line(p, QPointF(1.5, 14.5), QPointF(8, 14.5), grey, 0.8);
    };
}

Motif padlock()
{
    return [](QPainter &p) {
        QPainterPath shackle;
        shackle.moveTo(4.8, 8);
        shackle.lineTo(4.8, 5);
        shackle.arcTo(QRectF(4.8, 1.5, 6.4, 6.4), 180, -180);
        shackle.lineTo(11.2, 8);
        rimmedStroke(p, shackle, QColor(0xb8, 0xbc, 0xc4), 1.5);
        QPainterPath body;
        body.addRoundedRect(QRectF(2.5, 7, 11, 8), 1, 1);
        filled(p, body, QColor(0xe0, 0xb0, 0x30), QColor(0x80, 0x60, 0x10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x50, 0x3c, 0x10));
        p.drawEllipse(QPointF(8, 10.3), 1.2, 1.2);
        p.drawRect(QRectF(7.5, 10.5, 1, 2.6));
    };
}

Motif pointer()
{
    return [](QPainter &p) {
        QPainterPath arrow;
        arrow.moveTo(4, 1.5);
        arrow.lineTo(4, 13);
        arrow.lineTo(6.8, 10.3);
        arrow.lineTo(8.8, 14.6);
        arrow.lineTo(10.6, 13.8);
        arrow.lineTo(8.6, 9.6);
        arrow.lineTo(12.2, 9.6);
        arrow.closeSubpath();
        filled(p, arrow, paper, ink, 0.9);
    };
}

Motif funnel(const QColor &c)
{
    return [c](QPainter &p) {
        QPainterPath path;
        path.moveTo(1.5, 2);
        path.lineTo(14.5, 2);
        path.lineTo(9.5, 8.5);
        path.lineTo(9.5, 14);
        path.lineTo(6.5, 12.5);
        path.lineTo(6.5, 8.5);
        path.closeSubpath();
        filled(p, path, c, c.darker(180));
    };
}

Motif grid(const QColor &lines)
{
    return [lines](QPainter &p) {
        rect(p, QRectF(1.5, 1.5, 13, 13), paper, lines, 0.9);
        rect(p, QRectF(1.5, 1.5, 13, 3), lines.lighter(150), lines, 0.9);
        p.setPen(pen(lines, 0.7, Qt::FlatCap));
        for (qreal y : {7.7, 11.1})
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        for (qreal x : {5.8, 10.2})
            p.drawLine(QPointF(x, 1.5), QPointF(x, 14.5));
    };
}

Motif question()
{
    return [](QPainter &p) {
        p.setPen(pen(darkBlue, 0.8));
        p.setBrush(blue);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        text(p, QRectF(1.5, 1.5, 13, 13), QStringLiteral("?"), paper, 11, true);
    };
}

Motif calendar()
{
    return [](QPainter &p) {
        rect(p, QRectF(1.5, 2.5, 13, 12), paper, grey.darker(150));
        rect(p, QRectF(1.5, 2.5, 13, 3.2), red, red.darker(160));
        line(p, QPointF(4.5, 1), QPointF(4.5, 4), ink, 1.0);
        line(p, QPointF(11.5, 1), QPointF(11.5, 4), ink, 1.0);
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                p.setBrush(r == 1 && c == 2 ? red : grey);
                p.drawRect(QRectF(3 + c * 2.7, 7 + r * 2.4, 1.6, 1.4));
            }
    };
}

Motif digitsLetters()
{
    return [](QPainter &p) {
        text(p, QRectF(0, 0, 16, 8), QStringLiteral("12"), blue, 7, true);
        text(p, QRectF(0, 8, 16, 8), QStringLiteral("AB"), ink, 7, true);
    };
}

Motif openFolder()
{
    return [](QPainter &p) {
        QPainterPath back;
        back.moveTo(1.5, 13.5);
        back.lineTo(1.5, 3);
        back.lineTo(5.5, 3);
        back.lineTo(7, 4.5);
        back.lineTo(13, 4.5);
        back.lineTo(13, 13.5);
        back.closeSubpath();
        filled(p, back, QColor(0xd8, 0xa8, 0x30), QColor(0x80, 0x60, 0x10));
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4, 7.5);
        front.lineTo(15, 7.5);
        front.lineTo(12.8, 13.5);
        front.closeSubpath();
        filled(p, front, yellow, QColor(0x80, 0x60, 0x10));
    };
}

Motif returnArrow()
{
    return [](QPainter &p) {
        QPainterPath stem;
        stem.moveTo(13, 2.5);
        stem.lineTo(13, 10);
        stem.lineTo(5, 10);
        rimmedStroke(p, stem, green, 2.2);
        filled(p, arrowHead(QPointF(1.5, 10), 180, 4), green, green.darker(170), 0.6);
    };
}

Motif hand()
{
    return [](QPainter &p) {
        const QColor skin(0xf2, 0xc9, 0x9c), rim(0x8a, 0x5a, 0x30);
        QPainterPath finger;
        finger.addRoundedRect(QRectF(1, 5, 8, 2.6), 1.2, 1.2);
        filled(p, finger, skin, rim, 0.7);
        QPainterPath palm;
        palm.addRoundedRect(QRectF(6.5, 5.5, 7.5, 8), 2, 2);
        filled(p, palm, skin, rim, 0.7);
        line(p, QPointF(8.5, 9), QPointF(12.5, 9), rim, 0.6);
        line(p, QPointF(8.5, 11.2), QPointF(12.5, 11.2), rim, 0.6);
        rect(p, QRectF(14, 6, 1.5, 7), QColor(0x4a, 0x7c, 0xd8), darkBlue, 0.5);
    };
}

Motif noEntry()
{
    return [](QPainter &p) {
        p.setPen(pen(red.darker(160), 0.8));
        p.setBrush(red);
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 6.6, 9, 2.8));
    };
}

Motif diagram()
{
    return [](QPainter &p) {
        line(p, QPointF(8, 5), QPointF(8, 8), ink, 0.8);
        line(p, QPointF(4, 8), QPointF(12, 8), ink, 0.8);
        line(p, QPointF(4, 8), QPointF(4, 10.5), ink, 0.8);
        line(p, QPointF(12, 8), QPointF(12, 10.5), ink, 0.8);
        rect(p, QRectF(5, 1.5, 6, 3.5), QColor(0xc6, 0xdc, 0xf6), darkBlue, 0.7);
        rect(p, QRectF(1, 10.5, 6, 3.5), QColor(0xc6, 0xf0, 0xc8), green.darker(150), 0.7);
        rect(p, QRectF(9, 10.5, 6, 3.5), QColor(0xc6, 0xf0, 0xc8), green.darker(150), 0.7);
    };
}

Motif coins()
{
    return [](QPainter &p) {
        const QColor gold(0xe8, 0xb8, 0x30);
        for (int i = 0; i < 4; ++i) {
            p.setPen(pen(gold.darker(170), 0.6));
            p.setBrush(i % 2 ? gold : gold.lighter(115));
            p.drawEllipse(QRectF(2, 11.5 - i * 2.4, 9, 3.5));
        }
        p.setPen(pen(QColor(0x90, 0x90, 0x98), 0.6));
        p.setBrush(QColor(0xd0, 0xd4, 0xdc));
        p.drawEllipse(QRectF(9, 9.5, 6, 5.5));
    };
}

Motif scales()
{
    return [](QPainter &p) {
        const QColor metal(0x90, 0x78, 0x40);
        line(p, QPointF(8, 2), QPointF(8, 13.5), metal, 1.2);
        line(p, QPointF(5, 14), QPointF(11, 14), metal, 1.4);
        line(p, QPointF(2.5, 4), QPointF(13.5, 4), metal, 1.0);
        for (qreal x : {3.0, 13.0}) {
            line(p, QPointF(x, 4), QPointF(x - 2, 9), metal, 0.5);
            line(p, QPointF(x, 4), QPointF(x + 2, 9), metal, 0.5);
            QPainterPath pan;
            pan.moveTo(x - 2.6, 9);
            pan.lineTo(x + 2.6, 9);
            pan.arcTo(QRectF(x - 2.6, 7.5, 5.2, 3.5), 0, -180);
            filled(p, pan, yellow, metal, 0.6);
        }
    };
}

Motif letters(const QString &s, const QColor &c, int pixelSize)
{
    return [s, c, pixelSize](QPainter &p) { text(p, QRectF(-2, 0, 20, 16), s, c, pixelSize, true); };
}

Motif bracketList(const QColor &bracket)
{
    return [bracket](QPainter &p) {
        for (int i = 0; i < 3; ++i)
            rect(p, QRectF(5.5, 2.5 + i * 4, 9, 2.6), paper, grey.darker(140), 0.6);
        QPainterPath br;
        br.moveTo(4.5, 2.5);
        br.lineTo(2.5, 2.5);
        br.lineTo(2.5, 13.2);
        br.lineTo(4.5, 13.2);
        rimmedStroke(p, br, bracket, 1.2);
    };
}

Motif rowTakenOut()
{
    return [](QPainter &p) {
        for (int i : {0, 2})
            rect(p, QRectF(1.5, 2.5 + i * 4, 9, 2.6), paper, grey.darker(140), 0.6);
        rect(p, QRectF(4.5, 6.5, 9, 2.6), QColor(0xfa, 0xd8, 0xd8), red.darker(130), 0.6);
        paintIn(p, QRectF(9.5, 9.5, 6.5, 6.5), cross(red));
    };
}

Motif listFieldMarked()
{
    return [](QPainter &p) {
        for (int i = 0; i < 3; ++i)
            rect(p, QRectF(2, 2.5 + i * 4, 12, 2.6), i == 1 ? QColor(0x9c, 0xc4, 0xf4) : paper,
                 i == 1 ? darkBlue : grey.darker(140), i == 1 ? 0.9 : 0.6);
    };
}

Motif rowIntoBracket()
{
    return [](QPainter &p) {
        QPainterPath br;
        br.moveTo(10, 3);
        br.lineTo(8, 3);
        br.lineTo(8, 13);
        br.lineTo(10, 13);
        rimmedStroke(p, br, green, 1.1);
        rect(p, QRectF(9.5, 6.7, 5.5, 2.6), paper, grey.darker(140), 0.6);
        line(p, QPointF(1, 8), QPointF(5, 8), blue, 1.2);
        filled(p, arrowHead(QPointF(7.5, 8), 0, 2.6), blue, blue.darker(170), 0.5);
    };
}

Motif banknotes()
{
    return [](QPainter &p) {
        const QColor note(0x9c, 0xd0, 0x90);
        for (int i = 0; i < 2; ++i) {
            rect(p, QRectF(1 + i * 1.5, 2 + i * 2, 12, 6.5), note, note.darker(170), 0.6);
            p.setPen(pen(note.darker(160), 0.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(7 + i * 1.5, 5.25 + i * 2), 1.6, 1.6);
        }
        paintIn(p, QRectF(5, 6, 11, 10), coins());
    };
}

Motif databases()
{
    return layered({placed(QRectF(0, 0, 9, 10), database(QColor(0x7a, 0xa8, 0xe0))),
                    placed(QRectF(7, 0, 9, 10), database(QColor(0xe0, 0xa0, 0x50))),
                    placed(QRectF(3.5, 6, 9, 10), database(QColor(0x80, 0xc0, 0x80)))});
}

Motif documents()
{
    return layered({placed(QRectF(0, 0, 11, 12), page()), placed(QRectF(2.5, 2, 11, 12), page()),
                    placed(QRectF(5, 4, 11, 12), page())});
}

Motif tools()
{
    return [](QPainter &p) {
        p.save();
        p.translate(8, 8);
        p.rotate(45);
        rect(p, QRectF(-1, -7, 2, 8), QColor(0xc8, 0x40, 0x30), QColor(0x70, 0x20, 0x10), 0.6);
        rect(p, QRectF(-0.5, 1, 1, 6), QColor(0xc0, 0xc4, 0xcc), QColor(0x60, 0x64, 0x6c), 0.5);
        p.rotate(-90);
        QPainterPath wrench;
        wrench.addRect(QRectF(-1, -4.5, 2, 11));
        wrench.addEllipse(QPointF(0, -5.5), 2.6, 2.6);
        QPainterPath jaw;
        jaw.addRect(QRectF(-0.9, -9, 1.8, 3.6));
        filled(p, wrench.simplified().subtracted(jaw), QColor(0xa8, 0xac, 0xb4), QColor(0x50, 0x54, 0x5c), 0.6);
        p.restore();
    };
}

Motif tiles()
{
    return [](QPainter &p) {
        const QColor colours[4] = {blue, green, orange, red};
        for (int i = 0; i < 4; ++i) {
            QPainterPath t;
            t.addRoundedRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6), 1, 1);
            filled(p, t, colours[i], colours[i].darker(170), 0.6);
        }
    };
}

Motif people()
{
    return [](QPainter &p) {
        person(p, QPointF(5.5, 4.5), 1.5, blue);
        person(p, QPointF(10.5, 6.5), 1.6, green);
    };
}

Motif cubes()
{
    return [](QPainter &p) {
        isoCube(p, QPointF(5, 4.5), 3.3, QColor(0xc8, 0x9c, 0x60));
        isoCube(p, QPointF(11, 4.5), 3.3, QColor(0xc8, 0x9c, 0x60));
        isoCube(p, QPointF(8, 1), 3.3, QColor(0xd8, 0xb0, 0x70));
    };
}

Motif house()
{
    return [](QPainter &p) {
        rect(p, QRectF(3, 7, 10, 7.5), QColor(0xf0, 0xe0, 0xc0), QColor(0x80, 0x60, 0x40));
        QPainterPath roof;
        roof.moveTo(1.5, 7.5);
        roof.lineTo(8, 1.5);
        roof.lineTo(14.5, 7.5);
        roof.closeSubpath();
        filled(p, roof, red, red.darker(160));
        rect(p, QRectF(7, 10, 2.6, 4.5), QColor(0x90, 0x60, 0x30), QColor(0x50, 0x30, 0x10), 0.5);
        rect(p, QRectF(4.2, 8.6, 2, 2), QColor(0xc6, 0xe2, 0xf8), QColor(0x50, 0x30, 0x10), 0.5);
    };
}

Motif tree()
{
    return [](QPainter &p) {
        p.setPen(pen(grey.darker(140), 0.8, Qt::FlatCap));
        p.drawLine(QPointF(3, 3.5), QPointF(3, 12.5));
        p.drawLine(QPointF(3, 8), QPointF(8, 8));
        p.drawLine(QPointF(3, 12.5), QPointF(8, 12.5));
        p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 12.5));
        p.drawLine(QPointF(9.5, 12.5), QPointF(11.5, 12.5));
        const QColor node(0x7a, 0xa8, 0xe0);
        rect(p, QRectF(1, 1.5, 4, 3), node, darkBlue, 0.6);
        rect(p, QRectF(7.5, 6.5, 4, 3), node, darkBlue, 0.6);
        rect(p, QRectF(7.5, 11, 2.5, 3), node, darkBlue, 0.6);
        rect(p, QRectF(11.5, 11, 4, 3), QColor(0xa0, 0xd8, 0x90), green.darker(150), 0.6);
    };
}

Motif blackboard()
{
    return [](QPainter &p) {
        rect(p, QRectF(1, 2, 14, 10), QColor(0x2c, 0x5a, 0x3a), QColor(0x8a, 0x5a, 0x30), 1.2);
        text(p, QRectF(1, 2, 14, 10), QStringLiteral("a+b"), paper, 5, false);
        line(p, QPointF(4, 12), QPointF(3, 15), QColor(0x8a, 0x5a, 0x30), 0.9);
        line(p, QPointF(12, 12), QPointF(13, 15), QColor(0x8a, 0x5a, 0x30), 0.9);
    };
}

Motif box()
{
    return [](QPainter &p) {
        isoCube(p, QPointF(8, 2), 6, QColor(0xc8, 0x9c, 0x60));
        line(p, QPointF(5, 3.5), QPointF(11, 6.5), QColor(0xf0, 0xe0, 0xb0), 1.0);
    };
}

Motif computer()
{
    return [](QPainter &p) {
        rect(p, QRectF(2, 1.5, 12, 8.5), QColor(0xd8, 0xdc, 0xe0), QColor(0x50, 0x54, 0x5c));
        rect(p, QRectF(3.2, 2.7, 9.6, 6.1), QColor(0x4a, 0x8c, 0xd8), QColor(0x30, 0x34, 0x3a), 0.5);
        rect(p, QRectF(6.5, 10, 3, 1.5), QColor(0xb0, 0xb4, 0xb8), QColor(0x50, 0x54, 0x5c), 0.5);
        rect(p, QRectF(1.5, 12, 13, 2.8), QColor(0xd8, 0xdc, 0xe0), QColor(0x50, 0x54, 0x5c), 0.6);
        p.setPen(pen(QColor(0x70, 0x74, 0x7c), 0.5, Qt::FlatCap));
        for (int i = 0; i < 6; ++i)
            p.drawLine(QPointF(3 + i * 2, 13), QPointF(3.8 + i * 2, 13));
    };
}

Motif report()
{
    return [](QPainter &p) {
        pageShape(p, QRectF(2.5, 1, 11, 14));
        line(p, QPointF(4, 4), QPointF(9, 4), ink, 0.9);
        const QColor bars[3] = {blue, green, orange};
        const qreal heights[3] = {4, 6.5, 3};
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(bars[i]);
            p.drawRect(QRectF(4.5 + i * 2.7, 13 - heights[i], 2, heights[i]));
        }
        line(p, QPointF(4, 13.2), QPointF(12, 13.2), ink, 0.6);
    };
}

} // namespace motif
