/*
 * Draws the button pictures of the record bar and returns them as icons. stepPicture clears a
 * 32-pixel square and chooses the shapes, for which triangle and star work out the corner points.
 * The coordinates are fixed for that size, and first and last, like previous and next, mirror each
 * other about x = 16.
 */
#include "navigation_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace veltra::record_stepper {
namespace {

constexpr int kSize = 32;
const QColor kBlue(0, 0, 160);

// A triangle pointing right (towards +x) or left, its base at x = base.
QPolygonF triangle(double base, double tip, double top, double bottom) {
    return QPolygonF({QPointF(base, top), QPointF(tip, (top + bottom) / 2), QPointF(base, bottom)});
}

// Ten points 36 degrees apart take the outer and inner radius in turn. Y grows downward, so -90
// degrees is the top: centre (22, 10) with radius 8 starts at (22, 2).
void star(QPainter& p, QPointF centre, double outer, double inner) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    p.drawPolygon(points);
}

} // namespace

QIcon stepPicture(StepPicture which) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    switch (which) {
    case StepPicture::First: // a triangle pointing right against a bar
        p.drawPolygon(triangle(6, 20, 7, 25));
        p.drawRect(QRectF(22, 7, 4, 18));
        break;
    case StepPicture::Previous:
        p.drawPolygon(triangle(9, 23, 7, 25));
        break;
    case StepPicture::Next:
        p.drawPolygon(triangle(23, 9, 7, 25));
        break;
    case StepPicture::Last: // a bar, then a triangle pointing left
        p.drawRect(QRectF(6, 7, 4, 18));
        p.drawPolygon(triangle(26, 12, 7, 25));
        break;
    case StepPicture::New:
        star(p, QPointF(22, 10), 8, 3.5);
        p.drawPolygon(triangle(18, 4, 14, 28));
        break;
    }
    return QIcon(pixmap);
}

} // namespace veltra::record_stepper
