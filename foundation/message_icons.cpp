/*
 * Draws the message icons in code instead of loading image files. messageIconResource maps a style
 * to a resource number, messageIconPixmap paints that number at a given size, and messageIcon
 * gathers two sizes into one icon. Shapes are given as fractions of the side, so one set of
 * coordinates serves every size.
 */
#include "message_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace veltra {
namespace {

// Colours of the sixteen-colour palette the icons are drawn in.
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kGray(128, 128, 128);

void drawBubble(QPainter& p, qreal s) {
    QPainterPath bubble;
    bubble.addEllipse(QRectF(s * 0.06, s * 0.04, s * 0.88, s * 0.70));
    QPainterPath tail;
    tail.moveTo(s * 0.28, s * 0.62);
    tail.lineTo(s * 0.18, s * 0.96);
    tail.lineTo(s * 0.50, s * 0.70);
    tail.closeSubpath();
    // The outline is a 32nd of the side but at least one pixel: 64 gives 2, while 16 gives 1 and
    // not 0.5.
    p.setPen(QPen(kGray, qMax<qreal>(1, s / 32)));
    p.setBrush(kWhite);
    // Uniting the two paths removes the line where the tail meets the ellipse.
    p.drawPath(bubble.united(tail));
}

void drawGlyph(QPainter& p, qreal s, const QRectF& box, const QString& glyph, const QColor& colour) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Cut to whole pixels: 32 gives 17 and 16 gives 8, with 6 as the floor.
    f.setPixelSize(qMax(6, int(s * 0.55)));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, glyph);
}

} // namespace

int messageIconResource(int iconStyle) {
    // Expects the icon part of a style alone; a combined value such as 36 gives 0.
    switch (iconStyle) {
    case 16: return 101;
    case 32: return 102;
    case 48: return 103;
    case 64: return 104;
    default: return 0;
    }
}

QPixmap messageIconPixmap(int resource, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (resource) {
    case 101: {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
        p.setPen(QPen(kWhite, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
        break;
    }
    case 102:
        drawBubble(p, s);
        drawGlyph(p, s, QRectF(s * 0.06, s * 0.04, s * 0.88, s * 0.70), QStringLiteral("?"), kBlue);
        break;
    case 103: {
        QPainterPath triangle;
        triangle.moveTo(s * 0.50, s * 0.04);
        triangle.lineTo(s * 0.96, s * 0.92);
        triangle.lineTo(s * 0.04, s * 0.92);
        triangle.closeSubpath();
        p.setPen(QPen(kBlack, qMax<qreal>(1, s / 32)));
        p.setBrush(kYellow);
        p.drawPath(triangle);
        // The box begins lower than the triangle's tip, which keeps the mark in the wider part.
        drawGlyph(p, s, QRectF(0, s * 0.26, s, s * 0.62), QStringLiteral("!"), kBlack);
        break;
    }
    case 104:
        drawBubble(p, s);
        drawGlyph(p, s, QRectF(s * 0.06, s * 0.04, s * 0.88, s * 0.70), QStringLiteral("i"), kBlue);
        break;
    // An unknown resource returns a fully transparent pixmap of the requested size.
    default:
        break;
    }
    return pixmap;
}

QIcon messageIcon(int resource) {
    QIcon icon;
    // Each size is painted separately, so the small icon is not a scaled copy of the large one.
    icon.addPixmap(messageIconPixmap(resource, 32));
    icon.addPixmap(messageIconPixmap(resource, 16));
    return icon;
}

} // namespace veltra
